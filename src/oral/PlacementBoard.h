#pragma once

// The state and the engine of the oral placement board (`SetzeMndl`): the teacher occupancy
// table, the seven room columns of the shown day, the exam list, the placed-flag table, and
// the operations that fill, check, draw, move and store them. The board window shows this
// state and forwards its handlers here; it holds no state of its own beyond its controls.
//
// Placing, moving and taking back change only this state; the database is written by
// PruefSpeichern alone. What the board shows always comes from a read that succeeded: the board
// does not open when its first read fails, and a day or page change whose read fails keeps the
// day and page shown before, so that no store writes what a failed read left behind.

#include "oral/ExamBlock.h"
#include "oral/ExamList.h"
#include "oral/Occupancy.h"
#include "oral/PlacedTable.h"
#include "oral/PlacementStore.h"
#include "oral/Refusal.h"
#include "oral/RoomColumn.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace oral {

struct PlacedDay;

class PlacementBoard {
  public:
    static constexpr int kColumns = 7;
    static constexpr qint64 kFromList = -10;

    // Properties of the board.
    qint64 raumwahl = 1;   // position (from 1) in mRaum of the room of column 0
    qint64 vonList = 0;    // drag source: kFromList, or a room column 0 to 6
    qint64 VonZeile = 0;   // the exam list row, or the block's first row in the column
    QString datu;          // the day being stored
    QString letztdat;      // the shown day
    qint64 tag1 = 0;       // position (from 1) of the shown day in mTage
    QStringList mLehrer;   // "" then the teacher codes, ascending
    qint64 LehrerAnz = 0;  // codes in mLehrer, "" not counted
    Occupancy Sperr;       // teacher x day x slot
    PlacedTable rot;       // the placed flags
    QStringList mFaecher;  // the year group's subjects
    int fachIndex = -1;    // the subject popup's position (as the window shows it)
    QString fachText;      // and its text
    RoomColumns Raum1;     // the seven room columns with their labels
    ExamList Pruefung;     // the exam list

    // The rows of every room column, one per entry of the day grid with its time text.
    void createRows();
    // Labels and visibility of the seven columns for the page from raumwahl on.
    void relabel();

    // The occupancy table, from the stored teacher blocks of the kinds 'P', 'S', 'v', 'am'
    // of all year groups. False after a failed read (reported once).
    [[nodiscard]] bool SperrungEinrichten();
    // The row of a teacher code in mLehrer, letter case ignored; 0 for "" and unknown codes.
    qint64 LehrerNr(const QString& code) const;
    // The position (from 1) of a day text in mTage, letter case ignored; -1 when not there.
    qint64 TagNr(const QString& day) const;
    // Marks or frees examiner, co-examiner and chair on the shown day over length rows.
    void SperreLehrer(const QString& ref, const QString& korref, const QString& vors, qint64 start,
                      bool occupied, qint64 length);
    // The teacher check: PastDayEnd, or the first busy role; None when all are free.
    Refusal PruefeZeit(const QString& ref, const QString& korref, const QString& vors, qint64 start,
                       qint64 length) const;

    // The placed-flag table from the year group's placeable exam records with a subject.
    // False after a failed read (reported once; the table stays as it was).
    [[nodiscard]] bool fillPlacedTable();
    // The subject fill of the exam list: mode 0 lists every exam, any other value applies
    // fachIndex and fachText. False after a failed read (reported once; the list stays).
    [[nodiscard]] bool PruefListEintrag(qint64 mode);
    // The teacher fill: position 0 every exam, another position the exams of that examiner.
    [[nodiscard]] bool teacherFill(int position, const QString& teacher);

    // Draws the placed exams of a day into the columns whose labels name their rooms. Does
    // not empty the columns first. False after a failed read (reported once): nothing is
    // drawn then.
    [[nodiscard]] bool PruefungsEintrag(const QString& day);
    // Empties cells 0 and 3 of count rows from start, clears their bold and selection.
    void Raum1Loesch(int column, qint64 start, qint64 count);
    // Empties every room column; times, labels and selection stay.
    void ClearRaum();

    // Places an exam from the list (vonList kFromList, list row VonZeile) or moves it from
    // column vonList (its block from VonZeile) to column at row start. Shows the refusal's
    // messages and returns the refusal; None when the exam was placed or moved.
    Refusal PruefungInRaum(qint64 number, int column, qint64 start);
    // The room check: PastDayEnd, RowTaken, Deliberation or ReadFailed; None when the room
    // takes the block. Shows nothing but a failed read (once, or by the unit it joins).
    Refusal PruefeRaum(int column, qint64 start, qint64 span) const;
    // The deliberation room of a room: RaumB of the first row of that name, any role and year
    // group; empty when there is none, nothing after a failed read (reported once).
    [[nodiscard]] static std::optional<QString> HoleBesprechraum(const QString& room);

    // The header's number for a member record's number, else the number itself; nothing
    // after a failed read (reported once, or by the unit it joins).
    [[nodiscard]] static std::optional<qint64> holePruefnumReal(qint64 number);
    // mFaecher: the distinct non-empty subjects of the year group's exams, ascending. False
    // after a failed read (reported once; mFaecher stays).
    [[nodiscard]] bool FaecherSuchen();

    // Shifts the room columns' texts and bold styles by one column: first > 0 moves columns
    // first to last one to the left, otherwise columns 5 down to 0 one to the right.
    void Verschiebe(qint64 first, qint64 last);

    // Stores all seven room columns under the shown day (letztdat, copied trimmed to datu),
    // with the exam-duty blocks, in one unit of work. False after a rollback, so that a day or
    // page change can stop; the board is unchanged. When it left exams as stored because
    // their numbers now name other exams, or a member of a drawn group or sequence changed
    // meanwhile, it says so once and shows what is stored now.
    [[nodiscard]] bool PruefSpeichern();
    // The exams drawn on the shown day and page since it was read, loaded or placed, with what
    // identified them: the ones a store may take off the day when the columns no longer show
    // them; and the members their group and sequence blocks named.
    const ShownExams& shown() const { return shown_; }
    // Whether a store read the board again since the last call (see PruefSpeichern): the
    // window then shows the exam list anew too.
    bool takeReread() { return std::exchange(reread_, false); }

    // ------------------------------------------------------------ the window's handlers

    // The opening of the controls, in the form's order: the occupancy table (exam list),
    // the rows, rooms, labels and the first day's placements (room columns, drawn once),
    // the subjects (subject filter) and the shown day (day popup: mTageAnz, letztdat, tag1).
    // False after a failed read (reported once): the board cannot open.
    [[nodiscard]] bool openControls();
    // The window's own opening after its controls': false, after "Es sind noch keine
    // Prüfungstage definiert.", when the year group has no oral exam day; the board then
    // closes. Otherwise checks the exam data, rebuilds the exam-duty blocks, fills the
    // placed-flag table and the exam list.
    [[nodiscard]] bool openBoard();

    // A drag starting on the exam list's selected row: its number, recorded as the drag
    // source; nothing for a placed or same-day row or when no row is selected.
    QStringList listDragRow();
    // A drag starting on a row of a room column: the number of the exam drawn there (empty
    // on a free row, which starts no drag); the source is the column and the exam's first
    // row.
    QStringList columnDragRow(int column, int row);
    // A click on a row of a room column: places the exam chosen in the exam list with that
    // row as its start row. False when no placeable exam is chosen (the click only selects).
    bool clickPlace(int column, int row);
    // Texts dropped on a room column at a start row: each number is placed or moved there
    // from the drag source.
    void dropOnColumn(const QStringList& texts, int column, qint64 start);
    // Texts dropped on the exam list: takes back the exam dragged out of a room column (its
    // drawn block emptied, its teachers freed, its list row unmarked and selected). A drop
    // without a number from a room column selects the list's first row only. A failed read
    // (reported once) takes nothing back.
    void takeBack(const QStringList& texts);

    // The day popup's change: stores the shown day, then shows the new one and refills the
    // exam list, in one unit of work. False when the store rolled back or the new day could
    // not be read (reported once): nothing is stored, and the shown day stays with its columns
    // and list.
    [[nodiscard]] bool changeDay(const QString& day);
    // The paging buttons. Each stores the shown page first and then shows its new page, in
    // one unit of work; false when it did nothing (Back and On at their ends), the store
    // rolled back or the new page could not be read: nothing is stored, the page shown stays.
    enum class Page { Back, On, First, Last };
    [[nodiscard]] bool page(Page step);

  private:
    ShownExams shown_;
    bool reread_ = false;

    // What a day or page change replaces, to be put back when its read fails.
    struct Shown {
        RoomColumns columns;
        ShownExams drawn;
        ExamList list;
        QString day;
        qint64 dayPosition;
        qint64 page;
    };
    Shown keep() const;
    void putBack(Shown&& shown);
    // Empties the columns and draws the shown day anew.
    [[nodiscard]] bool redraw();
    // Stores the shown day and then shows another day or page (change), in one unit of work;
    // on a rollback the board is put back as it was.
    [[nodiscard]] bool storeAndShow(const std::function<bool()>& change);
    // After a store that left count exams as stored: says so once, then reads the occupancy
    // table, the placed flags, the shown day and the exam list again.
    void showStored(qsizetype count);

    // Draws one exam's block and records it as shown, with the members its block names.
    void writeBlock(int column, qint64 start, const DisplayRecord& data,
                    const db::Identity& identity, const BlockMembers& members);

    // The steps of PruefungsEintrag after its read (PlacedDay): the rows of each column by the
    // value of their time, and the drawing.
    std::array<QHash<double, QList<int>>, kColumns> rowsByTime() const;
    void drawPlaced(const PlacedDay& day);
};

}  // namespace oral
