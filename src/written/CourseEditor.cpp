/*
 * Reads and changes the courses in Kurse for the current year group, together with the examinees
 * in Schueler who write them. Saving, splitting and merging check their input first and open a
 * unit of work only for the change itself; the result of commit then tells whether it was stored.
 * Where a key stands in several rows, the row with the lowest rowid is the one read and updated.
 * The SQL fragments for that row and for a course's examinees are shared with the examinee
 * functions, so the bound values must keep their order.
 */
#include "written/CourseEditor.h"

#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/Lookups.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"
#include "written/CourseExaminees.h"

#include <QTextBoundaryFinder>
#include <cmath>
#include <limits>

namespace writtencourses {

using globalsModule::g;

namespace {

// The rowid of a course's first row in the current year group: no row when there is none,
// nothing after a failed read (reported).
[[nodiscard]] std::optional<QList<qint64>> firstRowId(qint64 key) {
    return db::readRows(g.PruefungDB,
                        QStringLiteral("SELECT rowid FROM Kurse WHERE Jahrgang = ? AND "
                                       "KursNummer = ? ORDER BY rowid LIMIT 1"),
                        {g.Jhrg, key}, [](const db::Query& q) { return q.integer(0); });
}

// The first count characters as the reader sees them (a decomposed "Ö" is one).
QString firstCharacters(const QString& text, int count) {
    // Counts grapheme clusters, not QChars: "O" followed by a combining diaeresis takes two QChars
    // but is one step here.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // At the end of the text the finder returns -1, and end keeps the last boundary: "A" with
        // count 2 gives "A".
        if (next < 0) break;
        end = next;
    }
    return text.left(end);
}

// Runs statement once per key, with the year group and the key bound last.
[[nodiscard]] bool updateEach(const QList<qint64>& keys, const QString& statement,
                              const QVariantList& values) {
    // One unit spans all keys, so the courses change together or not at all.
    db::UnitOfWork unit(g.PruefungDB);
    for (qint64 key : keys) {
        QVariantList bound = values;
        // The statement's own placeholders come first and those of firstCourseRow() last; a
        // statement passed in must keep that order.
        bound << g.Jhrg << key;
        unit.exec(statement, bound);
    }
    return unit.commit();
}

}  // namespace

std::optional<QList<globalsModule::CourseRow>> courseList() {
    return globalsModule::readCourseRows({}, {},
                                         QStringLiteral("FachKuerzel, KursArt, KursNr, rowid"));
}

QString examineeEntry(const QString& firstName, const QString& surname) {
    return firstCharacters(firstName, 2) + QLatin1Char('.') + surname;
}

ShownCourse showCourse(qint64 key) {
    // One unit for the course, its subject name, its examinees and, when there are none, the
    // count of 0: a failed read stops it before anything is written, with one message.
    db::UnitOfWork unit(g.PruefungDB);
    const auto found = globalsModule::firstCourseRows({key});
    // Two cases meet here. After a failed read commit returns false, so failed becomes true; for a
    // course that does not exist commit succeeds, and the result is no failure but also no
    // details.
    if (!found || !found->contains(key)) return {!unit.commit(), std::nullopt};
    const globalsModule::CourseRow c = found->value(key);
    CourseDetails d;
    // Without a subject name the subject's code stands in its place.
    d.name = c.kind + QLatin1Char(' ') + globalsModule::Fachname(c.subject).value_or(c.subject) +
             QLatin1Char(' ') + c.designation;
    d.teacher = c.teacher;
    d.count = QString::number(c.examinees);
    d.day = c.day;
    d.room = c.room;
    d.time = c.time.isEmpty() ? QString() : DatumZeit::Zeitkorrekt(c.time);
    d.duration = QString::number(c.hours);

    QStringList entries;
    if (const auto examinees = readCourseStudents(key))
        for (const globalsModule::StudentRow& s : *examinees)
            entries << examineeEntry(s.firstName, s.surname);
    d.examinees = entries.join(QStringLiteral(", "));
    // An empty list can also come from a failed read. Without the ok() test such a failure would
    // set the stored count to 0.
    if (unit.ok() && entries.isEmpty()) {
        unit.exec(QStringLiteral("UPDATE Kurse SET KursSchZ = 0 WHERE rowid = ") + firstCourseRow(),
                  {g.Jhrg, key});
        // The count was taken from the row before the update, so the shown value has to follow.
        d.count = QStringLiteral("0");
    }
    if (!unit.commit()) return {true, std::nullopt};
    return {false, d};
}

std::optional<QString> dayAndRoomRefusal(const QString& day, const QString& room) {
    const bool examDay = std::any_of(g.sTage.cbegin(), g.sTage.cend(), [&day](const QString& d) {
        return d.compare(day, Qt::CaseInsensitive) == 0;
    });
    if (!examDay) return QStringLiteral("Das Datum ist nicht für Prüfungen vorgesehen.");
    // Only existence matters, so a found row is read as a plain true. The room is trimmed just as
    // saveCourse trims it, so the name checked is the name stored.
    const auto rooms = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT 1 FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = 's' AND "
                       "RaumName = ? LIMIT 1"),
        {g.Jhrg, room.trimmed()}, [](const db::Query&) { return true; });
    if (!rooms) return std::nullopt;
    if (rooms->isEmpty()) return QStringLiteral("Der Raum ist nicht für Prüfungen vorgesehen.");
    return QString();
}

bool saveCourse(std::optional<qint64> key, const CourseEntry& entry) {
    // Day and room count only as a pair. A start alone is enough to save, and a day with a start
    // but no room stores the start and leaves the stored day and room as they are. A day without
    // room and start is refused.
    const bool dayAndRoom = !entry.day.isEmpty() && !entry.room.isEmpty();
    if (!dayAndRoom && entry.start.isEmpty()) {
        Dialogs::message(QStringLiteral("Prüfungstag oder Prüfungsraum fehlt."));
        return false;
    }
    if (!key) return false;
    const auto found = firstRowId(*key);
    if (!found || found->isEmpty()) return false;
    const qint64 rowid = found->first();
    QString teacher = entry.teacher;
    // Up to three characters are taken as the code itself; "Sander" is looked up.
    if (teacher.size() > 3) {
        // A name that could not be looked up is never stored as a code.
        const auto code = globalsModule::LehrerKurz(teacher);
        if (!code) return false;
        teacher = *code;
    }

    QString day, room;
    if (dayAndRoom) {
        const std::optional<QString> refusal = dayAndRoomRefusal(entry.day, entry.room);
        // The failed read was already reported, so no second message is shown.
        if (!refusal) return false;
        if (!refusal->isEmpty()) {
            Dialogs::message(*refusal);
            return false;
        }
        // Converted only after the check, which compares the day as typed.
        day = DatumZeit::datwandel(entry.day);
        room = entry.room.trimmed();
    }
    // The repair comes before the check, so a short entry is judged in its repaired form. An empty
    // start skips both, and the update below then clears the stored time.
    const QString start = entry.start.isEmpty() ? QString() : DatumZeit::Zeitkorrekt(entry.start);
    if (!start.isEmpty() && !DatumZeit::isTimeOfDay(start)) {
        Dialogs::message(DatumZeit::timeRefusal());
        return false;
    }
    const qint64 hours = globalsModule::leadingWholeNumber(entry.duration);

    db::UnitOfWork unit(g.PruefungDB);
    // Runs only when a checked pair is present; the second update runs each time. Both lie in one
    // unit, so a failure in either stores neither.
    if (!day.isEmpty() && !room.isEmpty())
        unit.exec(QStringLiteral("UPDATE Kurse SET Tag = ?, Raum = ? WHERE rowid = ?"),
                  {day, room, rowid});
    unit.exec(
        QStringLiteral("UPDATE Kurse SET Zeit = ?, LehrerKuerzel = ?, sLaenge = ? WHERE rowid = ?"),
        {start, teacher, hours, rowid});
    return unit.commit();
}

bool setDuration(const QList<qint64>& keys, const QString& durationText) {
    return updateEach(
        keys, QStringLiteral("UPDATE Kurse SET sLaenge = ? WHERE rowid = ") + firstCourseRow(),
        {globalsModule::leadingWholeNumber(durationText)});
}

bool clearPlacement(const QList<qint64>& keys) {
    return updateEach(
        keys,
        QStringLiteral("UPDATE Kurse SET Tag = '', Raum = '', Zeit = '' WHERE rowid = ") +
            firstCourseRow(),
        {});
}

bool splitCourse(std::optional<qint64> key, const QString& sizeText) {
    if (!Dialogs::twoButton(
            QStringLiteral("Soll der Kurs wirklich in zwei Kurse aufgeteilt werden?"), {},
            QStringLiteral("Teilen"), QStringLiteral("Abbruch")))
        return false;
    // The fraction is cut off further down: 12.9 lets 12 examinees stay. A value beyond the range
    // of qint64 is capped there, because converting it directly would be undefined.
    const double size = DatumZeit::hhmmValue(sizeText);
    // Written as a negation so that a NaN is refused as well.
    if (!(size > 0)) {
        Dialogs::message(QStringLiteral("Bitte eine Kursgröße angeben."));
        return false;
    }
    if (!key) {
        Dialogs::message(QStringLiteral("Bitte den Kurs auswählen, der aufgeteilt werden soll."));
        return false;
    }
    // Positions count from 1: an examinee at a position up to the size stays.
    const qint64 stays = size >= double(std::numeric_limits<qint64>::max())
                             ? std::numeric_limits<qint64>::max()
                             : qint64(std::trunc(size));

    db::UnitOfWork unit(g.PruefungDB);
    // Read as stored, not as a globalsModule::CourseRow: the new course copies NULLs as NULLs.
    db::Query course = unit.select(
        QStringLiteral("SELECT rowid AS rid, KursArt, FachKuerzel, KursNr, LehrerKuerzel, "
                       "sLaenge FROM Kurse WHERE Jahrgang = ? AND KursNummer = ? ORDER BY rowid "
                       "LIMIT 1"),
        {g.Jhrg, *key});
    // A course gone since the list was filled: nothing to split, nobody to move.
    if (unit.next(course)) {
        // Taken inside the unit, so that the number and the row using it belong to the same
        // transaction.
        const qint64 newKey =
            unit.nextNumber(QStringLiteral("Kurse"), QStringLiteral("KursNummer"));
        const QList<Examinee> examinees = readExaminees(unit, *key);
        // With 25 examinees and a size of 15, the first 15 stay and mid(15) yields the other 10.
        // With 12 examinees nobody moves and the new course starts with a count of 0. The
        // comparison also keeps the cast to qsizetype in range.
        const QList<Examinee> moving =
            examinees.size() > stays ? examinees.mid(qsizetype(stays)) : QList<Examinee>();
        const qint64 stayed = examinees.size() - moving.size();
        // Day, room and time start empty: the new course does not inherit the placement of the old
        // one.
        unit.exec(
            QStringLiteral("INSERT INTO Kurse (Jahrgang, KursNummer, KursArt, FachKuerzel, "
                           "KursNr, LehrerKuerzel, sLaenge, Tag, Raum, Zeit, KursSchZ) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, '', '', '', ?)"),
            {g.Jhrg, newKey, course.value(QStringLiteral("KursArt")),
             course.value(QStringLiteral("FachKuerzel")), course.value(QStringLiteral("KursNr")),
             course.value(QStringLiteral("LehrerKuerzel")),
             course.integer(QStringLiteral("sLaenge")), qint64(moving.size())});
        // Uses the rowid read above, so the count lands in the very row that was copied.
        unit.exec(QStringLiteral("UPDATE Kurse SET KursSchZ = ? WHERE rowid = ?"),
                  {stayed, course.integer(QStringLiteral("rid"))});
        moveExaminees(unit, moving, *key, newKey);
    }
    return unit.commit();
}

bool mergeCourses(const QList<qint64>& keys) {
    if (keys.size() != 2) {
        Dialogs::message(QStringLiteral("Bitte die zwei zusammengehörenden Kurse auswählen."));
        return false;
    }
    // The order of the keys decides: the first course keeps its key, day, room and time, while
    // those of the second are lost with its row.
    const qint64 survivor = keys[0], removed = keys[1];
    // Subject, teacher, kind and number must all agree, which the two halves made by splitCourse
    // do as long as neither is changed.
    const auto found = globalsModule::firstCourseRows({survivor, removed});
    if (!found) return false;
    // A course gone since the list was filled leaves no pair to merge.
    if (!found->contains(survivor) || !found->contains(removed) ||
        !taughtAlike(found->value(survivor), found->value(removed), true)) {
        Dialogs::message(QStringLiteral("Kurse passen nicht zusammen."));
        return false;
    }

    db::UnitOfWork unit(g.PruefungDB);
    moveExaminees(unit, readExaminees(unit, removed), removed, survivor);
    // Deletes every row with this key in the year group, not just the first, after its examinees
    // have been moved away.
    unit.exec(QStringLiteral("DELETE FROM Kurse WHERE Jahrgang = ? AND KursNummer = ?"),
              {g.Jhrg, removed});
    qint64 count = 0;
    {
        // Counted again after the move instead of adding the two counts: an examinee who was in
        // both courses is one row and counts once. Courses of 12 and 9 with one examinee in common
        // give 20.
        db::Query q = unit.select(
            QStringLiteral("SELECT COUNT(*) FROM Schueler WHERE ") + examineeCondition(),
            examineeValues(survivor));
        if (unit.next(q)) count = q.integer(0);
    }
    unit.exec(QStringLiteral("UPDATE Kurse SET KursSchZ = ? WHERE rowid = ") + firstCourseRow(),
              {count, g.Jhrg, survivor});
    return unit.commit();
}

}  // namespace writtencourses
