#include "supervision/AreaBoard.h"

#include "scheduling/DatumZeit.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "supervision/TeacherBlocks.h"

#include <QHash>
#include <QSet>

using globalsModule::g;

namespace {

QString teacherAndTime(const QString& teacher, const QString& time) {
    return teacher + QLatin1Char('\n') + time;
}

}  // namespace

bool AreaBoard::LehrerList_Open(bool oralSide) {
    step_ = oralSide ? g.Raster : 1;
    teachers.clear();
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
    if (!read.commit()) return false;
    for (TeacherRow& row : rows) {
        const qint64 figure = counts.value(row.code) * step_;
        if (figure != 0) row.figure = QString::number(figure);
    }
    teachers = rows;
    return true;
}

bool AreaBoard::open(bool oralSide) {
    Art = oralSide ? QStringLiteral("am") : QStringLiteral("as");
    step_ = oralSide ? g.Raster : 1;
    const bool read = globalsModule::LeseRaeume(Art);
    areas = oralSide ? g.amRaum : g.asRaum;

    // The rows of every column, built once: the day grid or every supervision time.
    const TeacherBlocks::Side side = TeacherBlocks::currentSide(oralSide);
    buildRows(side.times);
    for (int i = 0; i < kColumns; ++i) columns[size_t(i)].shown = i < areas.size();
    setHeadings();

    days.clear();
    for (const QString& day : side.days) {
        const QDate date = DatumZeit::readDay(day);
        if (date.isValid()) days << DatumZeit::dayText(date);
    }
    return read;
}

void AreaBoard::setHeadings() {
    // Page 2 shows the last six areas; with more than twelve the middle ones show nowhere.
    const qsizetype first = raumwahl == 2 ? areas.size() - kColumns : 0;
    for (int i = 0; i < kColumns; ++i) {
        const qsizetype k = first + i;
        columns[size_t(i)].label = k >= 0 && k < areas.size() ? areas[k] : QString();
    }
}

bool AreaBoard::changeDay(const QString& popupText) {
    if (!DatenSpeichern()) return false;
    DatenLoesch();
    letztdat = popupText;
    Dateneintrag(popupText);
    return true;
}

bool AreaBoard::page(int to, const QString& popupText) {
    if (raumwahl == to) return true;
    if (!DatenSpeichern()) return false;
    raumwahl = to;
    setHeadings();
    DatenLoesch();
    Dateneintrag(popupText);
    return true;
}

bool AreaBoard::DatenSpeichern() {
    const QString day = TeacherBlocks::dayOfLabel(letztdat);
    if (day.isEmpty()) return true;
    const std::array<Column, kColumns> before = columns;

    db::UnitOfWork unit(g.PruefungDB);
    // Only the board's kind in the six headed areas goes; a hidden column's empty heading
    // removes the board's blocks without an area.
    QVariantList values{g.Jhrg, day, Art};
    for (const Column& column : columns) values << column.label;
    unit.exec(QStringLiteral("DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Tag = ? "
                             "AND Art = ? AND Raum IN (?, ?, ?, ?, ?, ?)"),
              values);

    // Every block of the year group left on that day counts as taken, and so does each row
    // stored below; day and time are compared as texts.
    QSet<QString> taken;
    db::Query q = unit.select(QStringLiteral("SELECT LehrerKuerzel, vonZeit FROM SperrungLehrer "
                                             "WHERE Jahrgang = ? AND Tag = ?"),
                              {g.Jhrg, day});
    while (unit.next(q))
        taken.insert(teacherAndTime(q.text(QStringLiteral("LehrerKuerzel")),
                                    q.text(QStringLiteral("vonZeit"))));

    qint64 number =
        unit.nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
    db::Query insert = unit.prepare(
        QStringLiteral("INSERT INTO SperrungLehrer "
                       "(SperrNummer, Jahrgang, LehrerKuerzel, Tag, Raum, vonZeit, Art) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (Column& column : columns) {
        for (Slot& slot : column.rows) {
            if (!unit.ok()) break;
            if (slot.teacher.trimmed().isEmpty()) continue;
            const QString key = teacherAndTime(slot.teacher, slot.time);
            if (taken.contains(key)) {
                refuse(slot, day, QStringLiteral("  "));
                continue;
            }
            insert.reset();
            insert.bindAll({number, g.Jhrg, slot.teacher, day, column.label, slot.time, Art});
            if (!insert.exec()) {
                unit.fail();
                break;
            }
            taken.insert(key);
            ++number;
        }
    }
    if (unit.commit()) return true;
    // Nothing was stored: the refusals of this run are undone with it.
    columns = before;
    return false;
}

bool AreaBoard::Dateneintrag(const QString& popupText) {
    const QString day = TeacherBlocks::dayOfLabel(popupText);
    if (day.isEmpty()) return true;
    struct Block {
        QString teacher, area, time;
    };
    const auto blocks = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT LehrerKuerzel, Raum, vonZeit FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Tag = ? AND Art = ? ORDER BY rowid"),
        {g.Jhrg, day, Art}, [](const db::Query& q) {
            return Block{q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Raum")),
                         q.text(QStringLiteral("vonZeit"))};
        });
    if (!blocks) return false;
    for (Column& column : columns) {
        if (column.label.isEmpty()) continue;
        for (const Block& block : *blocks) {
            if (block.area != column.label) continue;
            const double value = DatumZeit::hhmmValue(block.time);
            // A row without a time takes no teacher, so no block lands there either.
            for (Slot& slot : column.rows)
                if (!slot.time.trimmed().isEmpty() && DatumZeit::hhmmValue(slot.time) == value) {
                    slot.key = block.teacher;
                    slot.teacher = block.teacher;
                }
        }
    }
    return true;
}

bool AreaBoard::markBusy(const QString& teacher, const QString& popupText) {
    DatenLoesch1();
    const QString day = TeacherBlocks::dayOfLabel(popupText);
    if (teacher.isEmpty() || day.isEmpty()) return true;
    const auto times = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT vonZeit FROM SperrungLehrer "
                       "WHERE LehrerKuerzel = ? AND Tag = ? AND IFNULL(Art, '') <> ?"),
        {teacher, day, Art}, [](const db::Query& q) { return q.text(QStringLiteral("vonZeit")); });
    if (!times) return false;
    const QSet<QString> busy(times->begin(), times->end());
    for (Column& column : columns) {
        if (column.label.isEmpty()) continue;
        for (Slot& slot : column.rows) slot.busy = busy.contains(slot.time);
    }
    return true;
}
