#pragma once

// "Abiturjahrgänge/Schüler": the upper-school year groups ('Abi' and 'PrL'), the settings of
// the chosen one, its students, and the panels of the two imports.

#include "imports/ImportFile.h"
#include "shell/ui/Windows.h"
#include "yeargroups/ui/YearGroupManager.h"

#include "widgets/ui/AutoButton.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

class JahrgAbi : public YearGroupManager {
    Q_OBJECT
  public:
    JahrgAbi();
    static JahrgAbi* get() { return windows::get<JahrgAbi>(); }

    // Controls, named as the form names them.
    // clang-format off
    QTreeWidget* AbiturList() const { return control<QTreeWidget>(QStringLiteral("AbiturList")); }
    QLabel* AbiJgID() const { return control<QLabel>(QStringLiteral("AbiJgID")); }
    QLineEdit* AbiturJahr() const { return control<QLineEdit>(QStringLiteral("AbiturJahr")); }
    QLineEdit* Schule2() const { return control<QLineEdit>(QStringLiteral("Schule2")); }
    QLineEdit* Schule3() const { return control<QLineEdit>(QStringLiteral("Schule3")); }
    QPlainTextEdit* Abifaecher() const { return control<QPlainTextEdit>(QStringLiteral("Abifaecher")); }
    AutoButton* JgLoeschen() const { return control<AutoButton>(QStringLiteral("JgLoeschen")); }
    AutoButton* AbiFachSpeichern() const { return control<AutoButton>(QStringLiteral("AbiFachSpeichern")); }
    AutoButton* SchSpeichern() const { return control<AutoButton>(QStringLiteral("SchSpeichern")); }
    AutoButton* SchLoeschen() const { return control<AutoButton>(QStringLiteral("SchLoeschen")); }
    AutoButton* AutoButton1() const { return control<AutoButton>(QStringLiteral("AutoButton1")); }
    class_iOS_Button* DatLaden() const { return control<class_iOS_Button>(QStringLiteral("DatLaden")); }
    class_iOS_Button* Hinzu() const { return control<class_iOS_Button>(QStringLiteral("Hinzu")); }
    class_iOS_Button* PP() const { return control<class_iOS_Button>(QStringLiteral("PP")); }
    QFrame* Rectangle1() const { return control<QFrame>(QStringLiteral("Rectangle1")); }
    QFrame* RoundRectangle1() const { return control<QFrame>(QStringLiteral("RoundRectangle1")); }
    QLineEdit* JgBezeichnungAbi() const { return control<QLineEdit>(QStringLiteral("JgBezeichnungAbi")); }
    QLineEdit* AbiJgBezeichnung() const { return control<QLineEdit>(QStringLiteral("AbiJgBezeichnung")); }
    QLineEdit* JgBezeichnungAbi1() const { return control<QLineEdit>(QStringLiteral("JgBezeichnungAbi1")); }
    QPushButton* SchImportAbi() const { return control<QPushButton>(QStringLiteral("SchImportAbi")); }
    QPushButton* SchImport1() const { return control<QPushButton>(QStringLiteral("SchImport1")); }
    QPushButton* SchImport11() const { return control<QPushButton>(QStringLiteral("SchImport11")); }
    QCheckBox* CheckKurse() const { return control<QCheckBox>(QStringLiteral("CheckKurse")); }
    QCheckBox* FachTabelle() const { return control<QCheckBox>(QStringLiteral("FachTabelle")); }
    QComboBox* PopCode1() const { return control<QComboBox>(QStringLiteral("PopCode1")); }
    QLabel* St(int index) const { return control<QLabel>(QStringLiteral("St"), index); }
    QLabel* Label1(int index) const { return control<QLabel>(QStringLiteral("Label1"), index); }
    QRadioButton* semester(int index) const { return control<QRadioButton>(QStringLiteral("semester"), index); }
    // clang-format on

    // Refills the year-group list; a selection it takes away empties the current year group.
    // A list that cannot be read keeps its rows (false).
    [[nodiscard]] bool AbiListUpdate();
    [[nodiscard]] bool AbiturList_Open();
    // The choice: makes the year group current and shows it.
    void AbiturList_Change();
    void AbiFachSpeichern_Action();
    void JgLoeschen_Action();
    void AutoButton1_Action();

    // The load panel of the take-over from the sibling course program: shown while DatLaden
    // is on; Hinzu adds to the current year group, PP plans presentation performances.
    void DatLaden_Open();
    void Hinzu_Open();
    void PP_Open();
    void DatLaden_ValueChanged();
    void Hinzu_ValueChanged();
    void PP_ValueChanged();
    void InfoKomp11_MouseDown();
    void SchImportAbi_Action();
    // The text import: "neu", "hinzufügen" and the help note of its info icon.
    void SchImport1_Action();
    void SchImport11_Action();
    void InfoKomp111_MouseDown();
    // The text import's tables: collected file paths, the rows read from a file and the
    // subject exchange table.
    imports::Table daten;
    imports::Table Schdat;
    imports::Table Fachtausch;

  protected:
    void Event_Open() override;
    // Shows the record of the year group that became current and sets the Abitur or
    // presentation mode; without a record no year-group number is shown that a save could use.
    void showRecord(const std::optional<yeargroups::YearGroupRecord>& record) override;
    void Event_Close() override;

  private:
    // An import ends as a choice of the named year group does: the year-group list is filled
    // anew and that year group chosen in it.
    void showImported(const QString& name);
    void runTextImport(bool add);
};
