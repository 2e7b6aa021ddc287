#pragma once

// "Jahrgänge/Schüler": the lower-secondary year groups ('SEKI'), the settings of the chosen
// one, its students with their class, and the panel of the take-over from the sibling
// lower-secondary program.

#include "shell/ui/Windows.h"
#include "yeargroups/ui/YearGroupManager.h"

#include "widgets/ui/AutoButton.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

class JahrgSEKI : public YearGroupManager {
    Q_OBJECT
  public:
    JahrgSEKI();
    static JahrgSEKI* get() { return windows::get<JahrgSEKI>(); }

    // Controls, named as the form names them.
    // clang-format off
    QTreeWidget* SEKIList() const { return control<QTreeWidget>(QStringLiteral("SEKIList")); }
    QLabel* SEKIJgID() const { return control<QLabel>(QStringLiteral("SEKIJgID")); }
    QLineEdit* SEKIJahr() const { return control<QLineEdit>(QStringLiteral("SEKIJahr")); }
    QLineEdit* Schulform1() const { return control<QLineEdit>(QStringLiteral("Schulform1")); }
    QPlainTextEdit* SEKIFaecher() const { return control<QPlainTextEdit>(QStringLiteral("SEKIFaecher")); }
    QLineEdit* Schule11() const { return control<QLineEdit>(QStringLiteral("Schule11")); }
    QLineEdit* Schule12() const { return control<QLineEdit>(QStringLiteral("Schule12")); }
    QPushButton* SEKIFachSpeichern() const { return control<QPushButton>(QStringLiteral("SEKIFachSpeichern")); }
    QPushButton* SEKIJgLoeschen() const { return control<QPushButton>(QStringLiteral("SEKIJgLoeschen")); }
    QPushButton* SchSpeichern() const { return control<QPushButton>(QStringLiteral("SchSpeichern")); }
    QPushButton* SchLoeschen() const { return control<QPushButton>(QStringLiteral("SchLoeschen")); }
    class_iOS_Button* DatLaden() const { return control<class_iOS_Button>(QStringLiteral("DatLaden")); }
    class_iOS_Button* Hinzu() const { return control<class_iOS_Button>(QStringLiteral("Hinzu")); }
    QFrame* Rectangle1() const { return control<QFrame>(QStringLiteral("Rectangle1")); }
    QFrame* Rectangle2() const { return control<QFrame>(QStringLiteral("Rectangle2")); }
    QLineEdit* JgBezeichnungSEKI() const { return control<QLineEdit>(QStringLiteral("JgBezeichnungSEKI")); }
    QLineEdit* SEKIJgBezeichnung() const { return control<QLineEdit>(QStringLiteral("SEKIJgBezeichnung")); }
    QRadioButton* SEKIKlasse9() const { return control<QRadioButton>(QStringLiteral("SEKIKlasse9")); }
    QRadioButton* SEKIKlasse10() const { return control<QRadioButton>(QStringLiteral("SEKIKlasse10")); }
    QComboBox* Abschl1() const { return control<QComboBox>(QStringLiteral("Abschl1")); }
    QPushButton* SchImportSEKI() const { return control<QPushButton>(QStringLiteral("SchImportSEKI")); }
    AutoButton* AutoButton1() const { return control<AutoButton>(QStringLiteral("AutoButton1")); }
    QLabel* St(int index) const { return control<QLabel>(QStringLiteral("St"), index); }
    QLabel* Label1(int index) const { return control<QLabel>(QStringLiteral("Label1"), index); }
    QRadioButton* Semester(int index) const { return control<QRadioButton>(QStringLiteral("Semester"), index); }
    // clang-format on

    // Refills the year-group list; a selection it takes away empties the current year group.
    // A list that cannot be read keeps its rows (false).
    [[nodiscard]] bool SEKIListUpdate();
    [[nodiscard]] bool SEKIList_Open();
    // The choice: makes the year group current and shows it with its students.
    void SEKIList_Change();
    // Shows the current year group's record; a record that no longer exists, or one that
    // cannot be read, empties the fields.
    void JgUpdate1();
    void SEKIFachSpeichern_Action();
    void SEKIJgLoeschen_Action();
    void AutoButton1_Action();

    // The load panel: shown while DatLaden is on.
    void DatLaden_Open();
    void DatLaden_ValueChanged();
    void Abschl1_Open();
    void Hinzu_Open();
    void Hinzu_ValueChanged();
    // The take-over from the sibling lower-secondary program.
    void SchImportSEKI_Action();

  protected:
    void Event_Open() override;
    void Event_Close() override;
    void showRecord(const std::optional<yeargroups::YearGroupRecord>& record) override;

  private:
    void clearRecord();
};
