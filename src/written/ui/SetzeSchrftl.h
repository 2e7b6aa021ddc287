#pragma once

// The written placement board "Schriftliche Prüfungen": the course list on the left, twelve
// room columns of one written exam day beside it, and the subject-combination panel. The
// window shows the state of written::PlacementBoard and hands its handlers to it.

#include "shell/ui/BaseWindow.h"
#include "written/PlacementBoard.h"
#include "written/SubjectCombinations.h"
#include "written/ui/AbortKey.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;

class SetzeSchrftl : public BaseWindow {
    Q_OBJECT
  public:
    SetzeSchrftl();
    ~SetzeSchrftl() override;

    static SetzeSchrftl* get();

    written::PlacementBoard& board() { return board_; }

    // Controls by their form names; the room-column arrays by index 0 to 11.
    QTableWidget* ListBox1() const;
    QTableWidget* RaumList(int index) const;
    QLabel* Raum(int index) const;
    QLabel* kapaz(int index) const;
    QLabel* belegung(int index) const;
    QComboBox* TagPopUp() const;
    QComboBox* KursPopup() const;
    QLabel* label(const char* name) const;
    QPushButton* pushButton(const char* name) const;
    QCheckBox* checkBox(const char* name) const;

    // Handlers. A drag's handler returns what the drag carries; a drop's handler gets the
    // list the drag started on and its texts.
    QStringList ListBox1_DragRow(int row);
    void ListBox1_DropObject(const QWidget* source, const QStringList& texts);
    QStringList RaumList_DragRow(int column, int row);
    void RaumList_DropObject(int column, const QWidget* source, const QStringList& texts);
    void TagPopUp_Change();
    void KursPopup_Change();
    void RaumRechts_Action();
    void RaumLinks_Action();
    void speichern_Action();
    void AutoButton2_Action();
    void FaKo_Action();
    void AutoButton1_Action();

    // The search the subject combinations' printout makes, as the window's options say.
    written::CombinationRequest combinationRequest();
    // Whether the left-arrow key is down; lets waiting events through first.
    bool Abbr();

  protected:
    void Event_Open() override;
    bool CancelClose() override;

  private:
    void createControls();
    void connectHandlers();
    // The drag source as the board counts it: the course list, a room column, or none.
    qint64 sourceOf(const QWidget* list) const;
    void showColumns();
    void showList();
    void showDayLabel();
    // The page buttons: the other room page, the list too when the store read it again.
    void page(qint64 number);

    written::PlacementBoard board_;
    AbortKey abortKey_;
};
