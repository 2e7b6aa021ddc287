#pragma once

// The area supervision board " Aufsichten (zusätzliche Bereiche)": the teacher list with each
// teacher's load figure on the left, up to six area columns of one exam day beside it, the day
// popup, the area paging, the save and the close button. The window shows the state of
// AreaBoard and hands its handlers to it; the window maps points to columns and rows.

#include "shell/ui/BaseWindow.h"
#include "supervision/AreaBoard.h"

#include <QPoint>
#include <QStringList>

class AutoButton;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class Aufsichten : public BaseWindow {
    Q_OBJECT
  public:
    Aufsichten();

    // The accessor: the open board, or a new one for the side that mndl names now.
    static Aufsichten* get();

    AreaBoard& board() { return board_; }

    // Controls by their form names; the arrays by index 0 to 5.
    QTreeWidget* LehrerList() const;
    QTableWidget* RaumList(int index) const;
    QLabel* Raum(int index) const;
    QComboBox* PopupMenu1() const;
    QLabel* StaticText1() const;
    QLabel* StaticText2() const;
    QPushButton* RaumLinks() const;
    QPushButton* RaumRechts() const;
    QLabel* StaticText4() const;
    QLabel* text1() const;
    AutoButton* AutoButton1() const;
    AutoButton* Speichern() const;

    // Handlers. A drag's handler returns what the drag carries; a drop's handler gets the
    // texts and the point in the list's viewport.
    void LehrerList_Open();
    QStringList LehrerList_DragRow(int row);
    void LehrerList_DropObject();
    void LehrerList_Change();
    void RaumList_Open(int index);
    QStringList RaumList_DragRow(int index);
    void RaumList_DropObject(int index, const QStringList& texts, QPoint pos);
    void RaumList_CellClick(int index, int row);
    void PopupMenu1_Change();
    void RaumLinks_Action();
    void RaumRechts_Action();
    void AutoButton1_Action();
    void Speichern_Action();

  protected:
    void Event_Open() override;
    bool CancelClose() override;

  private:
    void connectHandlers();
    void page(int to);
    // Show the board's state: headings, rows, busy marks; the teacher list's figures.
    void showColumns();
    void showFigures();
    // The popup back on the day the columns hold, without a change.
    void showShownDay();

    AreaBoard board_;
};
