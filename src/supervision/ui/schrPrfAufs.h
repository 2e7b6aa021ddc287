#pragma once

// The exam-room supervision board "Schriftliche Prüfungen - Aufsichten in den Prüfungsräumen":
// the teacher list on the left, twelve room columns of one written exam day beside it (a room
// heading, a school-management field and one slot per supervision time), the day popup and
// the two page buttons. The window shows the state of supervision::ExamRoomBoard and hands its
// handlers to it; the window only maps a point to its column and slot.

#include "shell/ui/BaseWindow.h"
#include "supervision/ExamRoomBoard.h"

#include <QPoint>
#include <QStringList>

class AutoButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class schrPrfAufs : public BaseWindow {
    Q_OBJECT
  public:
    schrPrfAufs();

    // The accessor: the open board, or a new one, opened; nullptr when its opening refused
    // (a failed read of the teachers or rooms).
    static schrPrfAufs* get();

    supervision::ExamRoomBoard& board() { return board_; }

    // Controls by their form names; the arrays by index 0 to 11 (`s`: 0, 1, 2 and 4).
    QTreeWidget* LehrerList() const;
    QTableWidget* RaumList(int index) const;
    QLabel* Raum(int index) const;
    QComboBox* PopupMenu1() const;
    QLabel* s(int index) const;
    QPushButton* RaumLinks() const;
    QPushButton* RaumRechts() const;
    QLineEdit* SL(int index) const;
    QLabel* text1() const;
    AutoButton* AutoButton1() const;
    AutoButton* Speichern() const;

    // Handlers. A drag's handler returns what the drag carries; a drop's handler gets the
    // texts and, on a room list, the point in the list's own coordinates.
    QStringList LehrerList_DragRow();
    void LehrerList_DropObject(const QStringList& texts);
    void LehrerList_Change();
    QStringList RaumList_DragRow(int index);
    void RaumList_DropObject(int index, const QStringList& texts, QPoint pos);
    void RaumList_CellClick(int index, int row);
    void SL_DropObject(int index, const QStringList& texts);
    void PopupMenu1_Change();
    void RaumLinks_Action();
    void RaumRechts_Action();
    void Speichern_Action();
    void AutoButton1_Action();

  protected:
    void Event_Open() override;
    bool CancelClose() override;

  private:
    void createControls();
    void connectHandlers();
    // Shows the board's state: headings, fields and slots of every column, or the counts.
    void showColumns();
    void showCounts();

    supervision::ExamRoomBoard board_;
};
