#pragma once

// "Abiturjahrgänge/Schüler": the upper-school year groups ('Abi' and 'PrL'), the settings of
// the chosen one, its students, and the panels of the two imports.

#include "shell/ui/Windows.h"
#include "yeargroups/ui/YearGroupManager.h"

#include <QList>
#include <QStringList>

class AutoButton;
class class_iOS_Button;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

class JahrgAbi : public YearGroupManager {
    Q_OBJECT
  public:
    JahrgAbi();
    static JahrgAbi* get() { return windows::get<JahrgAbi>(); }

    // Controls, named as the form names them.
    QTreeWidget* AbiturList() const;
    QLabel* AbiJgID() const;
    QLineEdit* AbiturJahr() const;
    QLineEdit* Schule2() const;
    QLineEdit* Schule3() const;
    QPlainTextEdit* Abifaecher() const;
    AutoButton* JgLoeschen() const;
    AutoButton* AbiFachSpeichern() const;
    AutoButton* SchSpeichern() const;
    AutoButton* SchLoeschen() const;
    AutoButton* AutoButton1() const;
    QLabel* St(int index) const;
    QLabel* Label1(int index) const;
    QRadioButton* semester(int index) const;
    class_iOS_Button* DatLaden() const;
    class_iOS_Button* Hinzu() const;
    class_iOS_Button* PP() const;
    QFrame* Rectangle1() const;
    QFrame* RoundRectangle1() const;
    QLineEdit* JgBezeichnungAbi() const;
    QLineEdit* AbiJgBezeichnung() const;
    QLineEdit* JgBezeichnungAbi1() const;
    QPushButton* SchImportAbi() const;
    QPushButton* SchImport1() const;
    QPushButton* SchImport11() const;
    QCheckBox* CheckKurse() const;
    QCheckBox* FachTabelle() const;
    QComboBox* PopCode1() const;

    // Refills the year-group list; a selection it takes away empties the current year group.
    void AbiListUpdate();
    void AbiturList_Open();
    // The choice: makes the year group current and shows it.
    void AbiturList_Change();
    // Shows the current year group's record, sets the Abitur or presentation mode and lists
    // the students; false when there is no such record.
    bool JgUpdate();
    void AbiFachSpeichern_Action();
    void JgLoeschen_Action();
    void AutoButton1_Action();

    // The import panels. Their work belongs to the file and sibling-database imports.
    void DatLaden_Open();
    void Hinzu_Open();
    void PP_Open();
    void DatLaden_ValueChanged() {}
    void Hinzu_ValueChanged() {}
    void PP_ValueChanged() {}
    void InfoKomp11_MouseDown() {}
    void SchImportAbi_Action() {}
    // The text import: "neu", "hinzufügen" and the help note of its info icon.
    void SchImport1_Action();
    void SchImport11_Action();
    void InfoKomp111_MouseDown();
    // The text import's tables: collected file paths, the rows read from a file and the
    // subject exchange table.
    QList<QStringList> daten;
    QList<QStringList> Schdat;
    QList<QStringList> Fachtausch;

  protected:
    void Event_Open() override;
    void Event_Close() override;
};
