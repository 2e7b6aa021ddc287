#pragma once

// The preparation-room supervision board "Mündliche Prüfungen - Aufsichten in
// Vorbereitungsräumen": the teacher list with his exam and supervision minutes on the left, six
// day columns of one preparation room beside it, the room popup, the day paging, the save and
// the close button. The window shows the state of PrepRoomBoard and hands its handlers to it.

#include "shell/ui/BaseWindow.h"
#include "supervision/PrepRoomBoard.h"

#include <QPoint>
#include <QStringList>

class AutoButton;
class QComboBox;
class QLabel;
class QPainter;
class QTableWidget;

class mndlPrfAufs : public BaseWindow {
    Q_OBJECT
  public:
    mndlPrfAufs();

    // The accessor: the open board, or a new one.
    static mndlPrfAufs* get();

    PrepRoomBoard& board() { return board_; }

    // Controls by their form names; the arrays by index 0 to 5.
    QTableWidget* LehrerList() const;
    QTableWidget* TageList(int index) const;
    QLabel* Tag(int index) const;
    QLabel* TageText() const;
    QLabel* text() const;
    QLabel* speich() const;
    QComboBox* PopupMenu1() const;
    QLabel* StaticText3() const;
    QLabel* text1() const;
    AutoButton* AutoButton1() const;
    AutoButton* Speichern() const;
    AutoButton* Taglinks() const;
    AutoButton* Tagerechts() const;

    // Handlers. A drag's handler returns what the drag carries; a drop's handler gets the
    // texts and the point in the list's own coordinates.
    void LehrerList_Open();
    void LehrerList_Change();
    QStringList LehrerList_DragRow(int row);
    void LehrerList_DropObject();
    // The background of a teacher row: light for even rows that are not selected.
    void LehrerList_CellBackgroundPaint(QPainter* g, QSize cell, int row);
    void TageList_Open(int index);
    // The background of a slot row: light red for a busy mark.
    void TageList_CellBackgroundPaint(int index, QPainter* g, QSize cell, int row);
    void TageList_DropObject(int index, const QStringList& texts, QPoint pos);
    QStringList TageList_DragRow(int index);
    void TageList_CellClick(int index, int row);
    void PopupMenu1_Change();
    void AutoButton1_Action();
    void Speichern_Action();
    void Taglinks_Action();
    void Tagerechts_Action();

  protected:
    void Event_Open() override;

  private:
    void connectHandlers();
    // Show the board's state: labels, rows, busy marks; the teacher list's minutes.
    void showColumns();
    // Shows the board after a room change or paging; lists the board cleared lose their
    // selections.
    void showAfter(int clearingsBefore);
    void showFigures();
    // The popup on the board's rooms (read again after a room was removed) and on the shown
    // room, without a change.
    void showRooms();

    PrepRoomBoard board_;
};
