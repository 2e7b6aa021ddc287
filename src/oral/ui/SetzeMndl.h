#pragma once

// The oral placement board "Prüfungen setzen": the exams still to place on the left, one
// exam day of up to seven oral exam rooms beside it, one row per time slot. The window shows
// the state of oral::PlacementBoard and hands its handlers to it: placing, moving, taking
// back, the checks, the fills and the store all run in core; the window maps a point to its
// column and row and shows the outcome.

#include "oral/PlacementBoard.h"
#include "shell/ui/BaseWindow.h"

#include <QPoint>
#include <QStringList>
#include <memory>

class AutoButton;
class Canvas;
class EdgeLayout;
class QComboBox;
class QLabel;
class QTableWidget;

class SetzeMndl : public BaseWindow {
    Q_OBJECT
  public:
    SetzeMndl();
    ~SetzeMndl() override;

    // The accessor: the open board, or a new one, opened; nullptr when the opening refused (no
    // oral exam day, or a read that failed), which closes the new board before it is ever shown.
    static SetzeMndl* get();

    // The state the board shows.
    oral::PlacementBoard& board() { return board_; }
    // The window width the present widths and left edges belong to.
    int breite() const { return breite_; }

    // Controls by their form names; the arrays by index 0 to 6.
    QTableWidget* Pruefung() const;
    QTableWidget* Raum1(int index) const;
    QLabel* Raum(int index) const;
    QComboBox* FachPOP() const;
    QComboBox* LehrerPOP() const;
    QComboBox* PruefTage() const;
    AutoButton* button(const char* name) const;
    Canvas* Hilfe() const;

    // Handlers. A drag's handler returns what the drag carries; a drop's handler gets the
    // texts and the point in the target's own coordinates.
    QStringList Pruefung_DragRow();
    void Pruefung_DropObject(const QStringList& texts);
    QStringList Raum1_DragRow(int column, int row);
    void Raum1_DropObject(int column, const QStringList& texts, QPoint pos);
    void Raum1_CellClick(int column, int row);
    void FachPOP_Change();
    void LehrerPOP_Change();
    void PruefTage_Change();
    void Taglinks_Action();
    void Tagrechts_Action();
    void Tagelinks_Action();
    void Tagerechts_Action();
    void Hilfe_MouseDown();
    void Info_Action();
    void Speichern_Action();
    void AutoButton1_Action();
    void Event_Resized();

  protected:
    void Event_Open() override;
    bool CancelClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void connectHandlers();
    void page(oral::PlacementBoard::Page step);
    // Show the board's state: the room columns with their labels, the exam list's rows, or
    // only the list's styles and selection (placing and taking back change no text).
    void showColumns();
    void showList();
    void showListStyles();
    void setListWidths();

    oral::PlacementBoard board_;
    int teacherShown_ = 0;  // the teacher filter's position the list was filled for
    int breite_ = 0;
    std::unique_ptr<EdgeLayout> edges_;
};
