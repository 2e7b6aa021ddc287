#pragma once

// The oral exam settings window "Mündliche Prüfungen": the current year group's oral exam
// days, exam rooms, preparation rooms and supervision areas, its time grid, day start and end,
// exam time and deliberation times, the push of the lengths into its exam records, and the
// oral room set file. Every change is stored when it is made; closing saves nothing.

#include "oral/OralSettings.h"
#include "shell/ui/BaseWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QAbstractItemView;
class QTreeWidget;
class TextList;
class class_iOS_Button;

class PruefdatenM : public BaseWindow {
    Q_OBJECT
  public:
    PruefdatenM();

    // The accessor: the open window, or a new one, opened and centred; none when its first read
    // fails (reported once).
    static PruefdatenM* get();

    // Controls by their form names; the arrays by index.
    QLabel* s(int index) const;
    QLineEdit* berat1(int index) const;
    class_iOS_Button* RasterButton(int index) const;
    QTreeWidget* TagList() const;
    TextList* RaumList() const;
    TextList* VorberList() const;
    TextList* amRaumList() const;
    QComboBox* RaumName() const;
    QComboBox* vRaumA() const;
    QComboBox* sRaumA() const;
    QLineEdit* Laenge() const;
    QLineEdit* mlBeginn() const;
    QLineEdit* mlEnde() const;
    QLineEdit* Pruefungsart() const;
    QLineEdit* Jahrgang() const;

    // The list refills: the days from the shared list, the rooms of a role read anew. A room
    // list whose read fails (reported once) keeps its rows and says false.
    void TageUpdate();
    [[nodiscard]] bool mRaumUpdate();
    [[nodiscard]] bool vRaumUpdate();
    [[nodiscard]] bool amRaumUpdate();

    // Checks and stores the time settings of the panel (see oral::PruefDatenEintrag) and puts
    // the corrected deliberation times into their fields.
    oral::TimeSave PruefDatenEintrag();

    // Handlers.
    void Datumplus_Action();
    void AutoButton1_Action();
    [[nodiscard]] bool RaumName_Open();
    [[nodiscard]] bool vRaumA_Open();
    [[nodiscard]] bool sRaumA_Open();
    void RaumPlus_Action();
    void VorberPlus_Action();
    void RaumPlus1_Action();
    void AutoButton2_Action();
    void AutoButton7_Action();
    void AutoButton6_Action();
    void BevelButton3_Action();
    void AutoButton5_Action();
    void RasterButton_Open(int index);
    void RasterButton_ValueChanged(int index);
    void AutoButton3_Action();
    void BevelButton1_Action();
    void InfoKomp211_MouseDown();
    void InfoKomp2111_MouseDown();
    void InfoKomp21111_MouseDown();
    void InfoKomp211111_MouseDown();
    void export_Action();
    void import_Action();

  protected:
    void Event_Open() override;

  private:
    [[nodiscard]] bool roomUpdate(const QString& role, QAbstractItemView* list,
                                  const QStringList& reloaded);
};
