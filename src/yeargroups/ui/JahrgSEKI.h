#pragma once

// "Jahrgänge/Schüler": the lower-secondary year groups ('SEKI'), the settings of the chosen
// one, its students with their class, and the panel of the take-over from the sibling
// lower-secondary program.

#include "shell/ui/Windows.h"
#include "yeargroups/ui/YearGroupManager.h"

class AutoButton;
class class_iOS_Button;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

class JahrgSEKI : public YearGroupManager {
    Q_OBJECT
  public:
    JahrgSEKI();
    static JahrgSEKI* get() { return windows::get<JahrgSEKI>(); }

    // Controls, named as the form names them.
    QTreeWidget* SEKIList() const;
    QLabel* SEKIJgID() const;
    QLineEdit* SEKIJahr() const;
    QLineEdit* Schulform1() const;
    QPlainTextEdit* SEKIFaecher() const;
    QLineEdit* Schule11() const;
    QLineEdit* Schule12() const;
    QPushButton* SEKIFachSpeichern() const;
    QPushButton* SEKIJgLoeschen() const;
    QPushButton* SchSpeichern() const;
    QPushButton* SchLoeschen() const;
    QLabel* St(int index) const;
    QLabel* Label1(int index) const;
    QRadioButton* Semester(int index) const;
    class_iOS_Button* DatLaden() const;
    class_iOS_Button* Hinzu() const;
    QFrame* Rectangle1() const;
    QFrame* Rectangle2() const;
    QLineEdit* JgBezeichnungSEKI() const;
    QLineEdit* SEKIJgBezeichnung() const;
    QRadioButton* SEKIKlasse9() const;
    QRadioButton* SEKIKlasse10() const;
    QComboBox* Abschl1() const;
    QPushButton* SchImportSEKI() const;
    AutoButton* AutoButton1() const;

    // Refills the year-group list; a selection it takes away empties the current year group.
    void SEKIListUpdate();
    void JgListUpdate() { SEKIListUpdate(); }
    void SEKIList_Open();
    // The choice: makes the year group current and shows it with its students.
    void SEKIList_Change();
    // Shows the current year group's record; a record that no longer exists empties the fields.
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
    // The take-over itself belongs to the sibling-database import.
    void SchImportSEKI_Action() {}

  protected:
    void Event_Open() override;
    void Event_Close() override;

  private:
    void clearRecord();
};
