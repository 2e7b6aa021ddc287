/*
 * Loads one exam day's area supervisions from SperrungLehrer into the columns and writes the edits
 * back. A successful open comes first, since it sets the kind, the areas and the time rows that
 * the other methods rely on. Day change, paging and plain saving all pass through saveThenShow,
 * which checks the areas, stores the columns and reads the next day in one unit of work, and
 * changes the shown state after the commit. letztdat names the day the columns hold, so saving
 * goes by it and not by the popup's current text.
 */
#include "supervision/AreaBoard.h"

#include "scheduling/DatumZeit.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "supervision/BoardRooms.h"
#include "supervision/TeacherBlocks.h"

#include <QHash>
#include <QSet>

using globalsModule::g;

namespace {

// The line break keeps the two parts apart, so different pairs do not run together into the same
// key.
QString teacherAndTime(const QString& teacher, const QString& time) {
    return teacher + QLatin1Char('\n') + time;
}

}  // namespace

std::optional<QList<SlotBoard::TeacherRow>> AreaBoard::readTeachers(bool oralSide) const {
    // The figure is the number of blocks times this step: three blocks with a Raster of 20 give 60
    // on the oral side, while three written blocks give 3.
    const qint64 step = oralSide ? g.Raster : 1;
    const QString kinds =
        oralSide ? QStringLiteral("'v', 'am', 'P'") : QStringLiteral("'as', 'ap'");
    QList<TeacherRow> rows;
    QHash<QString, qint64> counts;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(QStringLiteral("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid"));
    while (q.next()) rows.append({q.text(QStringLiteral("LehrerKuerzel")), {}, {}});
    db::Query c =
        read.select(QStringLiteral("SELECT LehrerKuerzel, COUNT(*) AS n "
                                   "FROM SperrungLehrer WHERE Jahrgang = ? AND Art IN (") +
                        kinds + QStringLiteral(") GROUP BY LehrerKuerzel"),
                    {g.Jhrg});
    while (c.next())
        counts.insert(c.text(QStringLiteral("LehrerKuerzel")), c.integer(QStringLiteral("n")));
    // Checked before the figures are filled in, so a failed query never passes for teachers
    // without blocks.
    if (!read.commit()) return std::nullopt;
    for (TeacherRow& row : rows) {
        const qint64 figure = counts.value(row.code) * step;
        // A teacher without blocks keeps an empty figure instead of a 0.
        if (figure != 0) row.figure = QString::number(figure);
    }
    return rows;
}

bool AreaBoard::open(bool oralSide) {
    const QString kind = oralSide ? QStringLiteral("am") : QStringLiteral("as");
    const TeacherBlocks::Side side = TeacherBlocks::currentSide(oralSide);
    QStringList dayTexts;
    for (const QString& day : side.days) {
        const QDate date = DatumZeit::readDay(day);
        if (date.isValid()) dayTexts << DatumZeit::dayText(date);
    }
    const QString first = dayTexts.value(0);

    // Must be set before readDay, which filters by it.
    Art = kind;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto teacherRows = readTeachers(oralSide);
    const bool areasRead = teacherRows && globalsModule::LeseRaeume(kind);
    // After a failed step the later reads are skipped, and blocks stays empty, which ends the
    // opening below. The board's areas, teachers and columns are not touched until all reads have
    // succeeded.
    const auto blocks = areasRead ? readDay(first) : std::nullopt;
    if (!read.commit() || !blocks) return false;

    step_ = oralSide ? g.Raster : 1;
    teachers = *teacherRows;
    areas = oralSide ? g.amRaum : g.asRaum;
    // The rows of every column, built once: the day grid or every supervision time.
    buildRows(side.times);
    raumwahl = 1;
    // The labels must stand before Dateneintrag, which finds a block's column by its label.
    setHeadings();
    days = dayTexts;
    letztdat = first;
    Dateneintrag(*blocks);
    return true;
}

void AreaBoard::setHeadings() {
    // Page 2 shows the last six areas; with more than twelve the middle ones show nowhere.
    const qsizetype first = raumwahl == 2 ? areas.size() - kColumns : 0;
    for (int i = 0; i < kColumns; ++i) {
        const qsizetype k = first + i;
        columns[size_t(i)].label = k >= 0 && k < areas.size() ? areas[k] : QString();
        columns[size_t(i)].shown = i < areas.size();
    }
}

bool AreaBoard::saveThenShow(const std::optional<QString>& popupText, int to) {
    db::UnitOfWork unit(g.PruefungDB);
    QStringList shownAreas;
    for (const Column& column : columns) shownAreas << column.label;
    // Read before store writes anything, because store needs to know which of the shown areas are
    // gone.
    const supervision::BoardRooms now(unit, Art, shownAreas);
    const Saved saved = store(unit, now);
    // After an area was removed the shown day is read again too, under the areas as stored now.
    std::optional<QString> load = popupText;
    if (!load && now.anyRemoved()) load = letztdat;
    // With no day to load this is an empty list, not a missing one, so that the check below takes
    // only a failed read as an error.
    const auto blocks = load ? readDay(*load) : std::optional(QList<Block>());
    if (!unit.commit() || !blocks) return false;
    now.settle();
    settle(saved);
    // A plain save with all areas still present keeps the columns as they are.
    if (!load) return true;
    if (now.anyRemoved()) areas = now.rooms();
    // Decided after areas was renewed: if removals leave six areas or fewer there is no second
    // page, and the board goes back to page 1.
    raumwahl = pagingShown() ? to : 1;
    setHeadings();
    // The old day's teachers must go first, since Dateneintrag fills matching slots and does not
    // clear the others.
    DatenLoesch();
    letztdat = *load;
    Dateneintrag(*blocks);
    return true;
}

bool AreaBoard::changeDay(const QString& popupText) {
    return saveThenShow(popupText, raumwahl);
}

bool AreaBoard::page(int to, const QString& popupText) {
    if (raumwahl == to) return true;
    return saveThenShow(popupText, to);
}

bool AreaBoard::DatenSpeichern() {
    if (TeacherBlocks::dayOfLabel(letztdat).isEmpty()) return true;
    return saveThenShow(std::nullopt, raumwahl);
}

SlotBoard::Saved AreaBoard::store(db::UnitOfWork& unit, const supervision::BoardRooms& now) const {
    const QString day = TeacherBlocks::dayOfLabel(letztdat);
    if (day.isEmpty()) return {};

    // Only the supervisions the columns showed and no longer hold go; what no column showed
    // (a second teacher in a slot, a time off the grid, an area of no column) stays, and so does
    // everything of an area that is gone.
    std::array<bool, kColumns> gone{};
    for (int i = 0; i < kColumns; ++i) gone[size_t(i)] = now.removed(columns[size_t(i)].label);
    // The deletion runs before the taken times are read. A teacher moved to another column at the
    // same time would otherwise be refused because of his own old row.
    shownRows(gone).remove(unit, Art);

    // Every block of the year group left on that day counts as taken, and so does each row
    // stored below; day and time are compared as texts.
    QSet<QString> taken;
    db::Query q = unit.select(QStringLiteral("SELECT LehrerKuerzel, vonZeit FROM SperrungLehrer "
                                             "WHERE Jahrgang = ? AND Tag = ?"),
                              {g.Jhrg, day});
    while (unit.next(q))
        taken.insert(teacherAndTime(q.text(QStringLiteral("LehrerKuerzel")),
                                    q.text(QStringLiteral("vonZeit"))));

    // Fetched once and then counted up by hand for each inserted row.
    qint64 number =
        unit.nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
    db::Query insert = unit.prepare(
        QStringLiteral("INSERT INTO SperrungLehrer "
                       "(SperrNummer, Jahrgang, LehrerKuerzel, Tag, Raum, vonZeit, Art) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    Saved saved;
    for (int i = 0; i < kColumns && unit.ok(); ++i) {
        const Column& column = columns[size_t(i)];
        // Skips the whole column of a removed area, so nothing is inserted under a name no board
        // shows any more.
        if (gone[size_t(i)]) continue;
        for (int r = 0; r < column.rows.size() && unit.ok(); ++r) {
            const Slot& slot = column.rows[r];
            // An unchanged slot keeps its stored supervision as it is.
            if (!changed(slot) || slot.teacher.trimmed().isEmpty()) continue;
            const QString key = teacherAndTime(slot.teacher, slot.time);
            if (taken.contains(key)) {
                // A refused slot is noted and skipped; the other slots are still stored.
                saved.refused.append(refusal(i, r, slot, day, QStringLiteral("  ")));
                continue;
            }
            insert.reset();
            insert.bindAll({number, g.Jhrg, slot.teacher, day, column.label, slot.time, Art});
            // A failed insert marks the unit as failed, which ends both loops and makes the later
            // commit return false.
            if (!insert.exec()) unit.fail();
            saved.placed.append({i, r, unit.lastInsertRowId()});
            // Entered at once, so the same teacher at the same time in a later column is refused
            // too.
            taken.insert(key);
            ++number;
        }
    }
    return saved;
}

std::optional<QList<AreaBoard::Block>> AreaBoard::readDay(const QString& popupText) const {
    const QString day = TeacherBlocks::dayOfLabel(popupText);
    // A text that is no day gives an empty list, so the caller shows empty columns instead of
    // reporting a failure.
    if (day.isEmpty()) return QList<Block>();
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT rowid AS id, LehrerKuerzel, Raum, vonZeit FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Tag = ? AND Art = ? ORDER BY rowid"),
        {g.Jhrg, day, Art}, [](const db::Query& q) {
            return Block{q.integer(QStringLiteral("id")), q.text(QStringLiteral("LehrerKuerzel")),
                         q.text(QStringLiteral("Raum")), q.text(QStringLiteral("vonZeit"))};
        });
}

void AreaBoard::Dateneintrag(const QList<Block>& blocks) {
    for (Column& column : columns) {
        if (column.label.isEmpty()) continue;
        // Blocks come in rowid order, so of two blocks for one slot the later one is shown. The
        // earlier one is held by no slot, and saving leaves it stored.
        for (const Block& block : blocks) {
            if (block.area != column.label) continue;
            const double value = DatumZeit::hhmmValue(block.time);
            // A row without a time takes no teacher, so no block lands there either.
            for (Slot& slot : column.rows)
                if (!slot.time.trimmed().isEmpty() && DatumZeit::hhmmValue(slot.time) == value) {
                    slot.key = block.teacher;
                    slot.teacher = block.teacher;
                    slot.stored = {block.id, block.teacher};
                }
        }
    }
}

bool AreaBoard::markBusy(const QString& teacher, const QString& popupText) {
    const QString day = TeacherBlocks::dayOfLabel(popupText);
    QSet<QString> busy;
    // Without a teacher or a day nothing is read, and the empty set clears the marks of the
    // labelled columns.
    if (!teacher.isEmpty() && !day.isEmpty()) {
        const auto times = db::readRows(
            g.PruefungDB,
            QStringLiteral("SELECT vonZeit FROM SperrungLehrer "
                           "WHERE LehrerKuerzel = ? AND Tag = ? AND IFNULL(Art, '') <> ?"),
            {teacher, day, Art},
            [](const db::Query& q) { return q.text(QStringLiteral("vonZeit")); });
        if (!times) return false;
        busy = QSet<QString>(times->begin(), times->end());
    }
    chosenTeacher = teacher;
    DatenLoesch1();
    for (Column& column : columns) {
        if (column.label.isEmpty()) continue;
        // Times are compared as texts here, whereas Dateneintrag compares their values.
        for (Slot& slot : column.rows) slot.busy = busy.contains(slot.time);
    }
    return true;
}
