#pragma once

// What the area supervision board "Aufsichten (zusätzliche Bereiche)" shows and stores: up to
// six area columns of one exam day (oral: areas 'am' over the day grid; written: areas 'as'
// over the supervision times), the teacher list with each teacher's load figure, and the
// supervisions as teacher blocks of the board's kind ('am' or 'as'). Every edit stays here until
// the shown day is saved (save button, another day, paging); the window only shows this state
// and maps points to columns and rows.

#include "supervision/SlotBoard.h"

class AreaBoard : public SlotBoard {
  public:
    // The board's block kind: "am" oral, "as" written; fixed at opening.
    QString Art;
    // The day the columns hold, as the popup showed it.
    QString letztdat;
    // The area page: 1 the first six areas, 2 the last six.
    int raumwahl = 0;

    // The side's areas and the day popup's entries, as they were at opening.
    QStringList areas;
    QStringList days;

    bool oral() const { return Art == QLatin1String("am"); }
    // The paging buttons show with more than six areas.
    bool pagingShown() const { return areas.size() > kColumns; }

    // The teacher list of the side: every teacher in stored order with his figure, from one
    // grouped read of the year group's blocks. A failed read is reported once; false then.
    bool LehrerList_Open(bool oralSide);
    // The side's kind, its areas (read anew into the shared state) on the first page, the time
    // rows of every column and the popup's days (texts that read as no date left out). False
    // after a failed read (reported). The caller then selects the first day.
    bool open(bool oralSide);

    // A new day chosen in the popup: save the shown day, empty the columns, take the popup's
    // text as the shown day and load it. False when the save rolled back: nothing changed then.
    bool changeDay(const QString& popupText);
    // Paging to page 1 or 2 for the day in the popup: save, relabel, empty, load. Nothing
    // happens when that page is shown. False when the save rolled back: nothing changed then.
    bool page(int to, const QString& popupText);

    // Stores the shown day's columns under letztdat (see AreaBoard.cpp). True when there was
    // nothing to store or the unit was committed; false after a rollback, which leaves the
    // columns as they were before the save.
    bool DatenSpeichern();
    // Empties the teacher cells of all columns.
    void DatenLoesch() { clearCells(); }
    // Fills the labelled columns with the year group's blocks of the board's kind of that day
    // (times matched by value). A failed read is reported once; false then.
    bool Dateneintrag(const QString& popupText);

    // Busy marks for the chosen teacher (empty: none chosen) on the day in the popup: his blocks
    // of any other kind in every year group, matched by time text. A failed read is reported.
    bool markBusy(const QString& teacher, const QString& popupText);

  private:
    void setHeadings();
};
