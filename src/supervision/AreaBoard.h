#pragma once

// What the area supervision board "Aufsichten (zusätzliche Bereiche)" shows and stores: up to
// six area columns of one exam day (oral: areas 'am' over the day grid; written: areas 'as'
// over the supervision times), the teacher list with each teacher's load figure, and the
// supervisions as teacher blocks of the board's kind ('am' or 'as'). Every edit stays here until
// the shown day is saved (save button, another day, paging); the window only shows this state
// and maps points to columns and rows.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class AreaBoard {
  public:
    static constexpr int kColumns = 6;
    // VonList of a drag that started in the teacher list.
    static constexpr int kFromTeacherList = -10;

    // One time row of an area column: the hidden key and the shown "Lhr" hold the same
    // teacher code (empty for a free slot); busy is the bold time cell of the chosen teacher.
    struct Slot {
        QString key;
        QString time;
        QString teacher;
        bool busy = false;
        bool operator==(const Slot&) const = default;
    };
    struct Column {
        QString area;  // the heading; empty for a column that shows no area
        bool shown = true;
        QList<Slot> rows;
    };
    struct TeacherRow {
        QString code;
        QString figure;  // minutes (oral) or count (written); empty for none at opening
    };

    // The board's block kind: "am" oral, "as" written; fixed at opening.
    QString Art;
    // The day the columns hold, as the popup showed it.
    QString letztdat;
    // The area page: 1 the first six areas, 2 the last six.
    int raumwahl = 0;
    // Where the last drag started (an area column 0 to 5, or kFromTeacherList) and its row.
    int VonList = 0;
    int Zeile = 0;

    // The side's areas and the day popup's entries, as they were at opening.
    QStringList areas;
    QStringList days;
    std::array<Column, kColumns> columns;
    QList<TeacherRow> teachers;

    bool oral() const { return Art == QLatin1String("am"); }
    // One supervision in the load figure: the grid's minutes orally, 1 on the written side.
    qint64 step() const;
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
    void DatenLoesch();
    // Removes the busy marks.
    void DatenLoesch1();
    // Fills the labelled columns with the year group's blocks of the board's kind of that day
    // (times matched by value). A failed read is reported once; false then.
    bool Dateneintrag(const QString& popupText);

    // Busy marks for the chosen teacher (empty: none chosen) on the day in the popup: his blocks
    // of any other kind in every year group, matched by time text. A failed read is reported.
    bool markBusy(const QString& teacher, const QString& popupText);

    // A click on a row with the teacher-list row chosen (-1: none). True when it assigned.
    bool click(int column, int row, int teacherRow);
    // What a drag carries and where it started.
    QStringList dragFromTeacherList(int row);
    QStringList dragFromColumn(int column, const QList<int>& selectedRows);
    // A drop of the carried texts on a row of a column (-1: no row). True when it changed
    // something; a move empties the source row (VonList, Zeile), which the window deselects.
    bool dropOnColumn(int column, int row, const QStringList& texts);
    // A drop on the teacher list: a supervision dragged back goes, and its teacher's figure
    // falls one step. True when a row was emptied.
    bool dropOnTeacherList();

    // A row takes a teacher when it is free and has a time.
    bool takesTeacher(int column, int row) const;

  private:
    void setHeadings();
    void addToFigure(int teacherRow, qint64 delta);

    qint64 raster_ = 0;
};
