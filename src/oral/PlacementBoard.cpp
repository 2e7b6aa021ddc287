/*
 * Runs the oral placement board: it draws a day's stored exams into the room columns, checks and
 * carries out placements and takes exams back. Placing and taking back change only memory: the
 * columns, the teacher occupancy in Sperr and the placed flags in rot. The database follows when
 * the day is stored, which also happens before each change of day or page. The drag or click
 * handlers set vonList and VonZeile first, and the placing and taking-back code reads the source
 * from there. Reads are grouped in units, so a failure leaves the board as it was or puts it back.
 */
#include "oral/PlacementBoard.h"

#include "oral/ExamNames.h"
#include "oral/PlacedDay.h"
#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/Dialogs.h"
#include "shell/ExamIdentity.h"
#include "shell/ExamRecord.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"

#include <QSet>
#include <algorithm>

namespace oral {

using globalsModule::examIdentity;
using globalsModule::ExamRecord;
using globalsModule::g;

namespace {

// The last row of the day grid, never past the list.
qint64 lastGridRow() {
    // g.mZeitenAnz is used as the last row index, not as a row count; an empty time list gives -1,
    // so loops up to this row do not run.
    return std::min<qint64>(g.mZeitenAnz, g.mZeiten.size() - 1);
}

}  // namespace

// ---------------------------------------------------------------- board

void PlacementBoard::createRows() {
    // Builds one row per grid time in every column. Cell 2 carries the time text, which rowsByTime
    // later reads to find where a stored exam belongs.
    for (RoomColumn& column : Raum1) {
        column.rows.clear();
        column.selectedRow = -1;
        for (qint64 i = 0; i <= lastGridRow(); ++i) {
            RoomRow row;
            row.cells[2].text = g.mZeiten[i];
            column.rows.append(row);
        }
    }
}

void PlacementBoard::relabel() {
    for (int i = 0; i < kColumns; ++i) {
        // raumwahl counts from 1 and names the room of the first column: with raumwahl 3, column 0
        // shows g.mRaum[2] and column 1 shows g.mRaum[3]. Columns beyond the last room get an
        // empty label and are hidden.
        const qint64 p = raumwahl - 1 + i;
        const bool shown = p >= 0 && p <= g.mRaumAnz && p < g.mRaum.size();
        Raum1[size_t(i)].label = shown ? g.mRaum[p] : QString();
        Raum1[size_t(i)].visible = !Raum1[size_t(i)].label.isEmpty();
    }
}

// Rebuilds the teacher list and the occupancy table from the stored teacher blocks. False means
// that a read failed; the members may then be partly filled, which is why showStored keeps copies
// of them.
bool PlacementBoard::SperrungEinrichten() {
    mLehrer.clear();
    LehrerAnz = 0;
    if (!Pruefen::LehrerSammeln(mLehrer, LehrerAnz)) return false;
    // The day dimension covers the whole day list, so that no day position falls outside.
    const qint64 days = std::max<qint64>(g.mTageAnz, g.mTage.size());
    // Each dimension is one larger than its count: teachers and days are numbered from 1, with
    // teacher row 0 standing for no teacher, while time rows run from 0 to g.mZeitenAnz.
    Sperr.reset(LehrerAnz + 1, days + 1, g.mZeitenAnz + 1);

    // Blocks are matched in memory: teachers by exact code, days by their day text ignoring
    // case, times by their number (8.15 and 08.15 alike); where two entries match, the last
    // one counts.
    QHash<QString, qint64> teacherRow;
    for (qint64 i = 1; i <= LehrerAnz && i < mLehrer.size(); ++i) teacherRow.insert(mLehrer[i], i);
    // Day positions start at 1 so that 0 can mean an unknown day. Grid rows start at 0, so a
    // missing time is marked with -1 instead.
    QHash<QString, qint64> dayPosition;
    for (qsizetype i = 0; i < g.mTage.size(); ++i) {
        const QDate d = DatumZeit::readDay(g.mTage[i]);
        if (d.isValid()) dayPosition.insert(DatumZeit::dayText(d).toCaseFolded(), i + 1);
    }
    QHash<double, qint64> slotRow;
    for (qint64 i = 0; i <= lastGridRow(); ++i)
        slotRow.insert(DatumZeit::hhmmValue(g.mZeiten[i]), i);

    // Many blocks share few day and time texts: each distinct text is looked up once.
    QHash<QString, qint64> dayOf, slotOf;
    // The stored text is only case-folded here, not parsed, so it has to be written the way
    // DatumZeit::dayText writes a day in order to match.
    const auto day = [&](const QString& text) {
        auto it = dayOf.constFind(text);
        if (it == dayOf.cend()) it = dayOf.insert(text, dayPosition.value(text.toCaseFolded(), 0));
        return *it;
    };
    const auto slot = [&](const QString& text) {
        auto it = slotOf.constFind(text);
        if (it == slotOf.cend())
            it = slotOf.insert(text, slotRow.value(DatumZeit::hhmmValue(text), -1));
        return *it;
    };
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q =
        read.select(QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit FROM SperrungLehrer "
                                   "WHERE Art IN ('P', 'S', 'v', 'am') ORDER BY rowid"));
    // Blocks whose teacher, day or time is not on the board are passed over without a message.
    while (q.next()) {
        const qint64 t = teacherRow.value(q.text(0), 0);
        if (t == 0) continue;
        const qint64 d = day(q.text(1));
        if (d == 0) continue;
        const qint64 s = slot(q.text(2));
        if (s >= 0) Sperr.set(t, d, s, true);
    }
    // The loop also ends when a row cannot be read, so only the commit tells a complete read from
    // a broken one.
    return read.commit();
}

// Searches without regard to case. A code that is not in the list yields 0, the same row an absent
// teacher uses, so the result can always serve as a row of Sperr.
qint64 PlacementBoard::LehrerNr(const QString& code) const {
    for (qint64 i = 0; i <= LehrerAnz && i < mLehrer.size(); ++i)
        if (mLehrer[i].compare(code, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

// Gives the position counted from 1, as Sperr numbers its days, or -1 for a day that is not in the
// list. changeDay puts the result into tag1.
qint64 PlacementBoard::TagNr(const QString& day) const {
    for (qsizetype i = 0; i < g.mTage.size(); ++i)
        if (g.mTage[i].compare(day, Qt::CaseInsensitive) == 0) return i + 1;
    return -1;
}

// Marks or frees the rows from start to start + length - 1 for all three roles on the day tag1.
// Start 4 with length 3 covers rows 4, 5 and 6; length 0 covers none, which callers use when no
// drawn block was found.
void PlacementBoard::SperreLehrer(const QString& ref, const QString& korref, const QString& vors,
                                  qint64 start, bool occupied, qint64 length) {
    const qint64 rows[3] = {LehrerNr(ref), LehrerNr(korref), LehrerNr(vors)};
    // Rows outside the table change nothing: the loop stays within it.
    const qint64 last = std::min(start + length - 1, g.mZeitenAnz + 1);
    for (qint64 r = std::max<qint64>(start, 0); r <= last; ++r)
        for (const qint64 t : rows) Sperr.set(t, tag1, r, occupied);
}

// Tests the day's end first, then examiner, co-examiner and chair, and returns the first obstacle
// found. It changes nothing; PruefungInRaum marks the rows only after every check has passed.
Refusal PlacementBoard::PruefeZeit(const QString& ref, const QString& korref, const QString& vors,
                                   qint64 start, qint64 length) const {
    // With g.mZeitenAnz 10, an exam of length 3 may start at row 8, as its last row is 10; length
    // 4 would need row 11 and is refused.
    if (start + length - 1 > g.mZeitenAnz) return Refusal::PastDayEnd;
    const auto busy = [&](const QString& code) {
        const qint64 t = LehrerNr(code);
        for (qint64 r = start; r < start + length; ++r)
            if (Sperr.at(t, tag1, r)) return true;
        return false;
    };
    // An empty examiner is looked up as the no-teacher row; empty other roles are not.
    if (busy(ref)) return Refusal::ExaminerBusy;
    if (!korref.isEmpty() && busy(korref)) return Refusal::CoExaminerBusy;
    if (!vors.isEmpty() && busy(vors)) return Refusal::ChairBusy;
    return Refusal::None;
}

// An exam counts as placed when its record has a day. The entries go into a local table first, so
// a failed read leaves rot untouched.
bool PlacementBoard::fillPlacedTable() {
    PlacedTable filled;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q =
        read.select(QStringLiteral("SELECT PruefNummer, Tag FROM Pruefungen WHERE Jahrgang = ? AND "
                                   "GruppNr = 0 AND Fach <> '' ORDER BY rowid"),
                    {g.Jhrg});
    while (q.next()) filled.append(q.integer(0), !q.text(1).isEmpty());
    if (!read.commit()) return false;
    rot = std::move(filled);
    return true;
}

// Mode 0 passes subject index 0, the index openControls sets together with the text for all exams;
// any other mode keeps the subject chosen last. The list is built from rot, so rot must be filled
// beforehand.
bool PlacementBoard::PruefListEintrag(qint64 mode) {
    return fillBySubject(Pruefung, mode == 0 ? 0 : fachIndex, fachText, letztdat, rot);
}

bool PlacementBoard::teacherFill(int position, const QString& teacher) {
    return fillByTeacher(Pruefung, position, teacher, letztdat, rot);
}

// ---------------------------------------------------------------- drawing

void PlacementBoard::writeBlock(int column, qint64 start, const DisplayRecord& data,
                                const db::Identity& identity, const BlockMembers& members) {
    // Field 0 of the record is the exam number and field 8 its kind. drawBlock returns the members
    // it named, and just these are remembered below.
    const QList<qint64> named = drawBlock(Raum1[size_t(column)], start, data, members.names);
    const qint64 number = data[0].toLongLong();
    shown_.exams.insert(number, identity);
    // The members the block names, as it named them: the store tells once when one of them
    // changed meanwhile (it places them with their header all the same).
    const qint64 kind = data[8].toLongLong();
    if (!ExamRecord::isSequenceKind(kind) && !ExamRecord::isGroupKind(kind)) return;
    // The entry is created if missing and emptied otherwise, so that drawing an exam again leaves
    // no members from its earlier block.
    QHash<qint64, db::Identity>& shownMembers = shown_.members[number];
    shownMembers.clear();
    for (const qint64 member : named) shownMembers.insert(member, members.identities.value(member));
}

// Maps, for each column, the numeric time to the rows showing it. The value is a list because
// several rows may carry the same time; comparing numbers makes differently written texts of one
// time meet.
auto PlacementBoard::rowsByTime() const -> std::array<QHash<double, QList<int>>, kColumns> {
    // The columns share their times: each time text is read once.
    std::array<QHash<double, QList<int>>, kColumns> rowsAt;
    QHash<QString, double> value;
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < Raum1[size_t(i)].rowCount(); ++j) {
            const QString& time = Raum1[size_t(i)].text(j, 2);
            auto v = value.constFind(time);
            if (v == value.cend()) v = value.insert(time, DatumZeit::hhmmValue(time));
            rowsAt[size_t(i)][*v].append(j);
        }
    return rowsAt;
}

// Puts each exam into the columns labelled with its room, at the rows of its time. An exam whose
// room is not on the current page, or whose time is not in the grid, is left out without a
// message. The two sets make each warning appear once, even if an exam matches several rows.
void PlacementBoard::drawPlaced(const PlacedDay& day) {
    const auto rowsAt = rowsByTime();
    QSet<qint64> tooLong;
    QSet<std::pair<qint64, qint64>> clashes;
    for (const PlacedDay::Exam& p : day.exams) {
        const qint64 number = p.data[0].toLongLong();
        const qint64 span = p.data[9].toLongLong();
        for (int i = 0; i < kColumns; ++i) {
            RoomColumn& c = Raum1[size_t(i)];
            if (c.label.compare(p.room, Qt::CaseInsensitive) != 0) continue;
            for (const int j : rowsAt[size_t(i)].value(p.time)) {
                // A span below 1 still takes one row. Row 5 with span 3 ends at row 7, which fits
                // a column of 8 rows but not one of 7; an exam that does not fit is reported and
                // not drawn.
                const qint64 last = j + std::max<qint64>(span, 1) - 1;
                if (last > c.rowCount() - 1) {
                    if (!tooLong.contains(number)) {
                        tooLong.insert(number);
                        Dialogs::message(QStringLiteral("Prüfung ") + p.data[0] +
                                         QStringLiteral(" überschreitet die Tagesprüfungszeit."));
                    }
                    continue;
                }
                // Stored exams may overlap: the later one is drawn over the earlier one.
                for (qint64 r = j; r <= last; ++r) {
                    const qint64 other = c.number(int(r));
                    if (other <= 0 || other == number || clashes.contains({number, other}))
                        continue;
                    clashes.insert({number, other});
                    Dialogs::message(QStringLiteral("Prüfung ") + p.data[0] +
                                     QStringLiteral(" überschneidet sich mit Prüfung ") +
                                     QString::number(other) + QLatin1Char('.'));
                }
                writeBlock(i, j, p.data, p.identity, day.members);
            }
        }
    }
}

// A readable date is first brought into the day text used for the query, since the records are
// selected by exact text. A blank day draws nothing and counts as success. Nothing is cleared
// here; redraw does that before calling.
bool PlacementBoard::PruefungsEintrag(const QString& day) {
    const QDate date = DatumZeit::readDay(day);
    const QString shown = date.isValid() ? DatumZeit::dayText(date) : day;
    if (shown.trimmed().isEmpty()) return true;
    const auto placed = PlacedDay::read(shown);
    if (!placed) return false;
    if (!placed->exams.isEmpty()) drawPlaced(*placed);
    return true;
}

// Empties cells 0 and 3 and removes bold from the whole row, but leaves the time in cell 2 and the
// text in cell 1; takeBack clears cell 1 itself. Rows outside the column are skipped, and a
// selection on an emptied row is dropped.
void PlacementBoard::Raum1Loesch(int column, qint64 start, qint64 count) {
    if (column < 0 || column >= kColumns) return;
    RoomColumn& c = Raum1[size_t(column)];
    for (qint64 r = std::max<qint64>(start, 0); r < start + count && r < c.rowCount(); ++r) {
        auto& cells = c.rows[r].cells;
        cells[0].text.clear();
        cells[3].text.clear();
        for (Cell& cell : cells) cell.bold = false;
        if (c.selectedRow == r) c.selectedRow = -1;
    }
}

void PlacementBoard::ClearRaum() {
    for (RoomColumn& column : Raum1) column.clear();
}

// ---------------------------------------------------------------- placing

std::optional<QString> PlacementBoard::HoleBesprechraum(const QString& room) {
    const auto rooms = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT RaumB FROM PruefRaeume WHERE RaumName = ? ORDER BY rowid LIMIT 1"),
        {room}, [](const db::Query& q) { return q.text(0); });
    if (!rooms) return std::nullopt;
    // An empty string stands for a room without a record as well as one without a deliberation
    // room; nullopt is kept for a failed read.
    return rooms->value(0);
}

// Checks the rows on the board first, which needs no database, and only then whether the
// deliberation room is in use through a coupled room.
Refusal PlacementBoard::PruefeRaum(int column, qint64 start, qint64 span) const {
    if (column < 0 || column >= kColumns) return Refusal::Silent;
    const RoomColumn& c = Raum1[size_t(column)];
    const qint64 last = start + span - 1;
    if (last > g.mZeitenAnz || last > c.rowCount() - 1) return Refusal::PastDayEnd;
    for (qint64 r = std::max<qint64>(start, 0); r <= last; ++r)
        if (!c.isFree(int(r))) return Refusal::RowTaken;

    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const std::optional<QString> b = HoleBesprechraum(c.label);
    // Both cases end here: a failed lookup makes the commit fail and gives ReadFailed, while a
    // room without a deliberation room has nothing more to check.
    if (!b || b->isEmpty()) return read.commit() ? Refusal::None : Refusal::ReadFailed;
    // The stored placements (not the board's unsaved ones) in every room that shares the
    // deliberation room through the year group's couplings.
    db::Query q = read.select(
        QStringLiteral("SELECT p.Zeit, p.PLaenge, p.BLaenge FROM PruefRaeume r JOIN Pruefungen "
                       "p ON p.Raum = r.RaumName WHERE r.Jahrgang = ?1 AND r.RaumB = ?2 AND "
                       "p.Jahrgang = ?1 AND p.Tag = ?3"),
        {g.Jhrg, *b, letztdat});
    QHash<double, qint64> gridRow;
    // Running downwards lets the lowest row win when two rows share a time, because each insert
    // replaces the value before it.
    for (qint64 i = lastGridRow(); i >= 0; --i)
        gridRow.insert(DatumZeit::hhmmValue(g.mZeiten[i]), i);
    bool clash = false;
    while (!clash && q.next()) {
        const auto k = gridRow.constFind(DatumZeit::hhmmValue(q.text(0)));
        if (k == gridRow.cend()) continue;
        // Both ranges include their last row. A stored exam at row 4 with lengths 2 and 1 ends at
        // row 6, so a new one over rows 6 to 8 clashes, while one starting at row 7 does not.
        const qint64 end = *k + q.integer(1) + q.integer(2) - 1;
        clash = start <= end && *k <= last;
    }
    if (!read.commit()) return Refusal::ReadFailed;
    return clash ? Refusal::Deliberation : Refusal::None;
}

// Places an exam from the list or moves it from another spot, depending on vonList and VonZeile,
// which must be set before the call. It first reads and checks everything, then changes columns,
// occupancy and flags together, so a refusal leaves all of them alone. Silent means that nothing
// was done and no message shown.
Refusal PlacementBoard::PruefungInRaum(qint64 number, int column, qint64 start) {
    if (column < 0 || column >= kColumns) return Refusal::Silent;
    RoomColumn& target = Raum1[size_t(column)];
    if (!target.hasRow(start) || !target.text(int(start), 3).isEmpty() || number <= 0)
        return Refusal::Silent;
    // Any vonList that is not a column index means the exam comes from the list.
    const bool fromList = vonList < 0 || vonList >= kColumns;

    // Every read of the placement in one unit: a failure stops it with one message and
    // changes nothing.
    DisplayRecord data;
    db::Identity identity;
    qint64 span = 0;
    QString ref, korref, vors;
    Refusal refusal = Refusal::None;
    BlockMembers members;
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        db::Query q = read.select(QStringLiteral("SELECT ") + drawnColumns() +
                                      QStringLiteral(" FROM Pruefungen WHERE PruefNummer = ? "
                                                     "ORDER BY rowid LIMIT 1"),
                                  {number});
        if (!q.next()) return read.commit() ? Refusal::Silent : Refusal::ReadFailed;
        // The block covers exam and deliberation together: lengths 3 and 1 make a span of 4 rows.
        span = q.integer(QStringLiteral("PLaenge")) + q.integer(QStringLiteral("BLaenge"));
        ref = q.text(QStringLiteral("Ref"));
        korref = q.text(QStringLiteral("Korref"));
        vors = q.text(QStringLiteral("Vors"));
        LeseDatenPruefung(q, data);
        db::RowIdentity::Reading identities = examIdentity().reading(read);
        // A moved exam stays the one drawn first, so that the store still sees whether its
        // number has come to name another exam meanwhile.
        identity = !fromList && shown_.exams.contains(number) ? shown_.exams.value(number)
                                                              : identities.of(q);
        // On a move the old block is still drawn at this point, so its own rows count as taken if
        // the new range touches them.
        refusal = span <= 0 ? Refusal::NoLengths : PruefeRaum(column, start, span);
        // A move makes no teacher check: its own cells are still set for its old rows.
        if (refusal == Refusal::None && fromList)
            refusal = PruefeZeit(ref, korref, vors, start, span);
        if (refusal == Refusal::None)
            if (auto found = examStudentNames(memberNumbers(data)))
                members.names = std::move(*found);
        // Moved, a block keeps the members it named when drawn first.
        const qint64 kind = data[8].toLongLong();
        if (!fromList && shown_.members.contains(number))
            members.identities = shown_.members.value(number);
        else if (refusal == Refusal::None && read.ok() &&
                 (ExamRecord::isGroupKind(kind) || ExamRecord::isSequenceKind(kind)))
            members.identities = globalsModule::examIdentitiesNow(identities, memberNumbers(data));
        // The commit is looked at before the refusal, because a refusal worked out from a broken
        // read would mean nothing.
        if (!read.commit()) return Refusal::ReadFailed;
    }
    if (refusal != Refusal::None) {
        for (const QString& m : refusalMessages(refusal)) Dialogs::message(m);
        return refusal;
    }

    if (fromList) {
        if (VonZeile >= 0 && VonZeile < Pruefung.rows.size()) Pruefung.rows[VonZeile].italic = true;
        // Dropping the selection keeps the next click on a column from placing the same exam
        // again.
        if (Pruefung.selectedRow == VonZeile) Pruefung.selectedRow = -1;
        const int row = Pruefung.find(number);
        if (row >= 0) Pruefung.rows[row].italic = true;
    } else {
        // The block as drawn, not the span read now: the lengths may have changed since.
        const RoomColumn& source = Raum1[size_t(vonList)];
        const qint64 length = source.hasRow(VonZeile) && source.number(int(VonZeile)) == number
                                  ? source.drawnBlockLength(int(VonZeile))
                                  : 0;
        Raum1Loesch(int(vonList), VonZeile, length);
        // The old rows must be freed before the new ones are marked. For a move from rows 4 to 6
        // into rows 6 to 8 of another room, the reverse order would leave row 6 free although the
        // teachers are busy there.
        SperreLehrer(ref, korref, vors, VonZeile, false, length);
    }
    writeBlock(column, start, data, identity, members);
    SperreLehrer(ref, korref, vors, start, true, span);
    rot.setPlaced(number, true);
    return Refusal::None;
}

// ---------------------------------------------------------------- lookups

std::optional<qint64> PlacementBoard::holePruefnumReal(qint64 number) {
    // Turns a member's number into that of its header, under which the block is drawn. With
    // GruppNr 12, exam 45 gives 12; with GruppNr 0, or without a record, it gives 45 itself.
    const auto groups = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT GruppNr FROM Pruefungen WHERE PruefNummer = ? ORDER BY rowid "
                       "LIMIT 1"),
        {number}, [](const db::Query& q) { return q.integer(0); });
    if (!groups) return std::nullopt;
    const qint64 group = groups->value(0);
    return group > 0 ? group : number;
}

bool PlacementBoard::FaecherSuchen() {
    auto subjects = db::readRows(
        g.PruefungDB, QStringLiteral("SELECT DISTINCT Fach FROM Pruefungen WHERE Jahrgang = ?"),
        {g.Jhrg}, [](const db::Query& q) { return q.text(0); });
    if (!subjects) return false;
    // Exams without a subject would otherwise add an empty choice. The list is finished before it
    // replaces mFaecher, so a failed read keeps the old subjects.
    subjects->removeAll(QString());
    std::sort(subjects->begin(), subjects->end());
    mFaecher = *subjects;
    return true;
}

// With a positive first, moves the columns first to last one place left; otherwise moves all
// columns one place right and ignores both arguments. Texts are copied, while bold passes from
// source to target.
void PlacementBoard::Verschiebe(qint64 first, qint64 last) {
    const auto move = [&](int from, int to) {
        if (from < 0 || from >= kColumns || to < 0 || to >= kColumns) return;
        RoomColumn& s = Raum1[size_t(from)];
        RoomColumn& t = Raum1[size_t(to)];
        for (int r = 0; r < s.rowCount() && r < t.rowCount(); ++r)
            for (size_t k = 0; k < 4; ++k) {
                Cell& a = s.rows[r].cells[k];
                Cell& b = t.rows[r].cells[k];
                if (a.bold) {
                    b.bold = true;
                    a.bold = false;
                }
                b.text = a.text;
            }
    };
    if (first > 0) {
        for (qint64 s = first; s <= std::min<qint64>(last, kColumns - 1); ++s)
            move(int(s), int(s - 1));
    } else {
        // Runs from the right so that each column is copied before it is overwritten; the shift to
        // the left goes upwards for the same reason.
        for (int s = kColumns - 2; s >= 0; --s) move(s, s + 1);
    }
}

// ---------------------------------------------------------------- storing

bool PlacementBoard::PruefSpeichern() {
    datu = letztdat.trimmed();
    const auto replaced = storeDay(datu, Raum1, shown_);
    if (!replaced) return false;
    // storeDay reports the exams it found replaced. The store has succeeded by now, so the result
    // stays true even if reading the board again fails.
    if (!replaced->isEmpty()) showStored(replaced->size());
    return true;
}

// Reports the replaced exams and builds the board anew from the database. Because the members are
// overwritten while reading, copies are taken first and put back if any step fails; reread_ stays
// set in either case.
void PlacementBoard::showStored(qsizetype count) {
    Dialogs::message(examIdentity().replacedText(count));
    reread_ = true;
    Shown before = keep();
    const PlacedTable placed = rot;
    const Occupancy occupancy = Sperr;
    const QStringList teachers = mLehrer;
    const qint64 teacherCount = LehrerAnz;
    bool read = false;
    {
        db::UnitOfWork unit(g.PruefungDB, db::Access::Read);
        // The order matters: the list at the end takes its placed marks from rot, which
        // fillPlacedTable has just filled. The chain stops at the first failure.
        read = SperrungEinrichten() && fillPlacedTable() && redraw() && PruefListEintrag(1);
        // commit stands first so that it runs even when a read has already failed.
        read = unit.commit() && read;
    }
    if (read) return;
    // What could not be read keeps what the board showed.
    putBack(std::move(before));
    rot = placed;
    Sperr = occupancy;
    mLehrer = teachers;
    LehrerAnz = teacherCount;
}

// Stores the shown day and then applies a change of day or page, both in one unit. If either
// fails, the columns, list, day and page from before come back and the result is false.
bool PlacementBoard::storeAndShow(const std::function<bool()>& change) {
    Shown before = keep();
    std::optional<QSet<qint64>> replaced;
    bool done = false;
    {
        db::UnitOfWork unit(g.PruefungDB);
        datu = letztdat.trimmed();
        replaced = storeDay(datu, Raum1, shown_);
        // The change may run only after storeDay, which still needs the old day and the old room
        // labels. A true result also implies that replaced holds a value, which the code after the
        // unit relies on.
        done = replaced && change();
        done = unit.commit() && done;
    }
    if (!done) {
        putBack(std::move(before));
        return false;
    }
    // Runs after the change, so it reads the new day or page again, not the one just stored.
    if (!replaced->isEmpty()) showStored(replaced->size());
    return true;
}

// ---------------------------------------------------------------- the window's handlers

bool PlacementBoard::openControls() {
    // The steps depend on each other: the rooms must be loaded before relabel can name the
    // columns, and both labels and rows must stand before PruefungsEintrag, which finds an exam's
    // place by room label and time.
    if (!SperrungEinrichten()) return false;
    // Every column gets its rows before the first day is drawn, once for all seven.
    createRows();
    if (!globalsModule::LeseRaeume(QStringLiteral("m"))) return false;
    raumwahl = 1;
    relabel();
    if (!PruefungsEintrag(g.mTage.value(0))) return false;
    if (g.AbiOk && !FaecherSuchen()) return false;
    fachIndex = 0;
    fachText = QStringLiteral("alle Prüfng.");
    qint64 days = 0;
    for (const QString& day : std::as_const(g.mTage))
        if (!day.isEmpty()) ++days;
    // Empty entries are not counted, so this number can be smaller than the list, which is why
    // SperrungEinrichten takes the larger of the two.
    g.mTageAnz = days;
    letztdat = g.mTage.value(0);
    for (const QString& day : std::as_const(g.mTage))
        if (!day.isEmpty()) {
            letztdat = day;
            break;
        }
    tag1 = 1;
    return true;
}

// Checks that the board can be used and fills the placed table and the list. Without a first day
// it gives up with a message.
bool PlacementBoard::openBoard() {
    g.mndl = true;
    letztdat = g.mTage.value(0);
    if (letztdat.isEmpty()) {
        Dialogs::message(QStringLiteral("Es sind noch keine Prüfungstage definiert."));
        return false;
    }
    const db::Answer lengthsSet = Pruefen::PruefePruefungsDaten();
    if (lengthsSet == db::Answer::Unread) return false;
    // Missing lengths only bring up a reminder and the board still opens; an unreadable answer has
    // already ended the method above.
    if (lengthsSet == db::Answer::No)
        Dialogs::message(
            QStringLiteral("Bitte die Prüfungs- und Beratungszeiten bei den Prüfungen eintragen "
                           "lassen, (in 'Tage, Zeiten, Räume', unten rechts)"));
    // Stops at the first step that fails. The list comes last because it needs the placed flags
    // read just before it.
    return Pruefen::PruefeLehrerSperrung(QStringLiteral("P")) && Pruefen::LehrerPruefSperrung() &&
           fillPlacedTable() && PruefListEintrag(0);
}

// Notes the list row as the source for the drop that follows. Without a placeable row it returns
// nothing and leaves the previous source as it was.
QStringList PlacementBoard::listDragRow() {
    const int row = Pruefung.selectedRow;
    if (row < 0 || row >= Pruefung.rows.size() || !Pruefung.rows[row].placeable()) return {};
    vonList = kFromList;
    VonZeile = row;
    return {Pruefung.rows[row].cells.value(0)};
}

QStringList PlacementBoard::columnDragRow(int column, int row) {
    if (column < 0 || column >= kColumns || !Raum1[size_t(column)].hasRow(row)) return {};
    const RoomColumn& c = Raum1[size_t(column)];
    vonList = column;
    // Whichever row of a block is grabbed, the source becomes its first row, since moving and
    // taking back measure the block from there.
    VonZeile = c.blockStart(row);
    // A free row carries no number: a drop of it would place or take back nothing.
    if (c.isFree(row)) return {};
    return {c.text(row, 0)};
}

// True means that a placeable list row was chosen and a placement tried, not that it succeeded;
// refusals are dealt with in PruefungInRaum.
bool PlacementBoard::clickPlace(int column, int row) {
    const int chosen = Pruefung.selectedRow;
    if (chosen < 0 || chosen >= Pruefung.rows.size() || !Pruefung.rows[chosen].placeable())
        return false;
    vonList = kFromList;
    VonZeile = chosen;
    PruefungInRaum(Pruefung.rows[chosen].number(), column, row);
    return true;
}

void PlacementBoard::dropOnColumn(const QStringList& texts, int column, qint64 start) {
    for (const QString& text : texts)
        if (!text.isEmpty()) PruefungInRaum(cellNumber(text), column, start);
}

// Takes exams dragged out of a column off the board. All reads come first, then the list, flags,
// column and occupancy are changed exam by exam. The stored record is not touched here.
void PlacementBoard::takeBack(const QStringList& texts) {
    const bool fromColumn = vonList >= 0 && vonList < kColumns;
    // What the exams taken back need, read first: a failed read takes nothing back.
    struct Back {
        qint64 number = 0;                                // the header's number for a member
        std::optional<std::array<QString, 3>> committee;  // nothing without a record
    };
    QList<Back> back;
    if (fromColumn) {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        for (const QString& text : texts) {
            const qint64 n = text.isEmpty() ? 0 : cellNumber(text);
            if (n <= 0) continue;
            Back b;
            // A dragged member stands for its whole block, so the header's number is used for
            // everything that follows.
            const std::optional<qint64> number = holePruefnumReal(n);
            if (!number) break;  // the unit has failed: nothing is taken back
            b.number = *number;
            db::Query q = read.select(
                QStringLiteral("SELECT Ref, Korref, Vors FROM Pruefungen WHERE PruefNummer = ? "
                               "ORDER BY rowid LIMIT 1"),
                {b.number});
            if (q.next()) b.committee = std::array<QString, 3>{q.text(0), q.text(1), q.text(2)};
            back.append(b);
        }
        if (!read.commit()) return;
    }

    for (const Back& b : std::as_const(back)) {
        const int row = Pruefung.find(b.number);
        if (row >= 0) {
            Pruefung.rows[row].italic = false;
            Pruefung.rows[row].bold = false;
        }
        rot.setPlaced(b.number, false);
        // An exam the filtered list does not show leaves no row selected, so that the next
        // click places nothing by accident.
        Pruefung.selectedRow = row;
        if (!b.committee) continue;
        // The block as drawn, as a move empties it: the lengths may have changed since.
        RoomColumn& source = Raum1[size_t(vonList)];
        // Must be measured before the rows are emptied below. A number that is not the one drawn
        // at VonZeile gets length 0, so it empties and frees nothing.
        const qint64 length = source.hasRow(VonZeile) && source.number(int(VonZeile)) == b.number
                                  ? source.drawnBlockLength(int(VonZeile))
                                  : 0;
        Raum1Loesch(int(vonList), VonZeile, length);
        for (qint64 r = VonZeile; r < VonZeile + length; ++r) source.rows[r].cells[1].text.clear();
        const auto& [ref, korref, vors] = *b.committee;
        SperreLehrer(ref, korref, vors, VonZeile, false, length);
    }
    // Reached with an empty list when the drag did not start in a column or held no usable number;
    // the selection then returns to the first row, or to none if the list is empty.
    if (back.isEmpty()) Pruefung.selectedRow = Pruefung.rows.isEmpty() ? -1 : 0;
}

// Covers what a change of day or page alters. The placed table, teacher list and occupancy are not
// included, so showStored saves those separately.
PlacementBoard::Shown PlacementBoard::keep() const {
    return {Raum1, shown_, Pruefung, letztdat, tag1, raumwahl};
}

void PlacementBoard::putBack(Shown&& shown) {
    Raum1 = std::move(shown.columns);
    shown_ = std::move(shown.drawn);
    Pruefung = std::move(shown.list);
    letztdat = std::move(shown.day);
    tag1 = shown.dayPosition;
    raumwahl = shown.page;
    // Labels and visibility are worked out from raumwahl, so this has to follow its restoring.
    relabel();
}

// The columns and the remembered identities are dropped together, so that the next store compares
// only with what is drawn from here on.
bool PlacementBoard::redraw() {
    ClearRaum();
    shown_ = {};
    return PruefungsEintrag(letztdat);
}

// The day shown so far is stored under its own date, because letztdat changes only inside the
// callback. The subject filter survives the change, as the list is refilled with mode 1.
bool PlacementBoard::changeDay(const QString& day) {
    return storeAndShow([&] {
        // A time row chosen on the day before means nothing on the next one.
        for (RoomColumn& column : Raum1) column.selectedRow = -1;
        letztdat = day;
        tag1 = TagNr(letztdat);
        return redraw() && PruefListEintrag(1);
    });
}

// Moves the window of rooms by one column or to either end. A step beyond the first or last room
// returns false before anything is stored; First and Last have no such test and store and redraw
// even if the page stays the same.
bool PlacementBoard::page(Page step) {
    switch (step) {
        case Page::Back:
            if (raumwahl <= 1) return false;
            break;
        case Page::On:
            if (raumwahl >= g.mRaumAnz) return false;
            break;
        case Page::First:
        case Page::Last:
            break;
    }
    // The store takes its rooms from the labels, which still show the old page.
    return storeAndShow([&] {
        switch (step) {
            case Page::Back:
                --raumwahl;
                break;
            case Page::On:
                ++raumwahl;
                break;
            case Page::First:
                raumwahl = 1;
                break;
            case Page::Last:
                // With g.mRaumAnz 10 the first column starts at raumwahl 7, which is g.mRaum[6];
                // with 3 the result 0 is raised to 1, the lowest value allowed.
                raumwahl = std::max<qint64>(g.mRaumAnz - 3, 1);
                break;
        }
        relabel();
        if (step == Page::Back) Verschiebe(-1, -6);
        if (step == Page::On) Verschiebe(1, 6);
        return redraw();
    });
}

}  // namespace oral
