#pragma once

// The written exam settings window "Schriftliche Prüfungen": the current year group's written
// exam days, exam rooms with their seats, supervision areas, supervision start times and the
// common start time of the written exams, and the written room set file. Every change is
// stored when it is made; closing saves nothing and asks nothing.

#include "shell/ui/BaseWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class TextList;

class PruefdatenS : public BaseWindow {
    Q_OBJECT
  public:
    PruefdatenS();

    // The accessor: the open window, or a new one, opened and centred.
    static PruefdatenS* get();

    // Controls by their form names; the captions by index.
    QLabel* s(int index) const;
    QTreeWidget* TageList() const;
    TextList* RaumList() const;
    TextList* asRaumList() const;
    QTreeWidget* AufsList() const;
    QComboBox* sRaum1() const;
    QComboBox* sRaumA() const;
    QLineEdit* Kapa() const;
    QLineEdit* von() const;
    QLineEdit* schrBeginn() const;
    QLineEdit* Pruefungsart() const;
    QLineEdit* Jahrgang() const;

    // The list refills: the days from the shared list, rooms and areas read anew (a failed
    // read, reported, keeps the list and says false).
    void TageUpdate();
    [[nodiscard]] bool sRaumUpdate();
    [[nodiscard]] bool asRaumUpdate();

    // Handlers.
    void Datumplus_Action();
    void AutoButton2_Action();
    void sRaum1_Open(const QStringList& rooms);
    void sRaum1_Change();
    void sRaumA_Open(const QStringList& areas);
    void RaumList_Change();
    void RaumPlus_Action();
    void RaumAPlus_Action();
    void AutoButton3_Action();
    void AutoButton7_Action();
    void BevelButton1_Action();
    void AufsPlus_Action();
    void AutoButton4_Action();
    void AutoButton5_Action();
    void AutoButton6_Action();
    void export_Action();
    void Import_Action();

  protected:
    void Event_Open() override;

  private:
    // The lists from the shared state.
    void showRooms();
    void showAreas();
    void showTimes();
    int capacityShownFor_ = 0;  // the popup entry whose capacity the field shows
};
