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

const QString kFirstRow = QStringLiteral(
    "(SELECT rowid FROM Kurse WHERE Jahrgang = ? AND KursNummer = ? ORDER BY rowid LIMIT 1)");

void reportReadFailure() {
    Dialogs::message(QStringLiteral("Datenbankfehler: ") + g.PruefungDB.errorMessage());
}

bool failed(const db::Query& q) {
    return !q.isValid() || !q.ok();
}

// A course's fields by its first row in the current year group.
db::Query selectCourse(qint64 key, const QString& columns) {
    return g.PruefungDB.select(QStringLiteral("SELECT rowid AS rid, ") + columns +
                                   QStringLiteral(" FROM Kurse WHERE Jahrgang = ? AND "
                                                  "KursNummer = ? ORDER BY rowid LIMIT 1"),
                               {g.Jhrg, key});
}

// The first count characters as the reader sees them (a decomposed "Ö" is one).
QString firstCharacters(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return text.left(end);
}

// Runs statement once per key, with the year group and the key bound last.
bool updateEach(const QList<qint64>& keys, const QString& statement, const QVariantList& values) {
    db::UnitOfWork unit(g.PruefungDB);
    for (qint64 key : keys) {
        QVariantList bound = values;
        bound << g.Jhrg << key;
        unit.exec(statement, bound);
    }
    return unit.commit();
}

}  // namespace

std::optional<QList<CourseRow>> courseList() {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, KursSchZ "
                       "FROM Kurse WHERE Jahrgang = ? ORDER BY FachKuerzel, KursArt, KursNr, "
                       "rowid"),
        {g.Jhrg});
    QList<CourseRow> rows;
    while (q.next())
        rows.append({q.integer(QStringLiteral("KursNummer")),
                     q.text(QStringLiteral("KursArt")) + QLatin1Char(' ') +
                         q.text(QStringLiteral("FachKuerzel")) + QLatin1Char(' ') +
                         q.text(QStringLiteral("KursNr")),
                     q.text(QStringLiteral("LehrerKuerzel")),
                     QString::number(q.integer(QStringLiteral("KursSchZ")))});
    if (failed(q)) {
        reportReadFailure();
        return std::nullopt;
    }
    return rows;
}

QString examineeEntry(const QString& firstName, const QString& surname) {
    return firstCharacters(firstName, 2) + QLatin1Char('.') + surname;
}

std::optional<CourseDetails> showCourse(qint64 key) {
    qint64 rowid = 0;
    CourseDetails d;
    {
        db::Query q = selectCourse(key, QStringLiteral("KursArt, FachKuerzel, KursNr, "
                                                       "LehrerKuerzel, KursSchZ, Tag, Raum, Zeit, "
                                                       "sLaenge"));
        const bool found = q.next();
        if (failed(q)) {
            reportReadFailure();
            return std::nullopt;
        }
        if (!found) return std::nullopt;
        rowid = q.integer(QStringLiteral("rid"));
        d.name = q.text(QStringLiteral("KursArt")) + QLatin1Char(' ') +
                 globalsModule::Fachname(q.text(QStringLiteral("FachKuerzel"))) + QLatin1Char(' ') +
                 q.text(QStringLiteral("KursNr"));
        d.teacher = q.text(QStringLiteral("LehrerKuerzel"));
        d.count = QString::number(q.integer(QStringLiteral("KursSchZ")));
        d.day = q.text(QStringLiteral("Tag"));
        d.room = q.text(QStringLiteral("Raum"));
        const QString time = q.text(QStringLiteral("Zeit"));
        d.time = time.isEmpty() ? QString() : DatumZeit::Zeitkorrekt(time);
        d.duration = QString::number(q.integer(QStringLiteral("sLaenge")));
    }

    // The examinees and, when there are none, the count of 0 are one unit: a failed read
    // stops it before anything is written.
    db::UnitOfWork unit(g.PruefungDB);
    QStringList entries;
    {
        db::Query q = unit.select(QStringLiteral("SELECT Vorname, Name FROM Schueler WHERE ") +
                                      examineeCondition() + QStringLiteral(" ORDER BY rowid"),
                                  examineeValues(key));
        while (unit.next(q))
            entries << examineeEntry(q.text(QStringLiteral("Vorname")),
                                     q.text(QStringLiteral("Name")));
    }
    if (!unit.ok()) {
        (void)unit.commit();  // reports the failed read once
        return d;
    }
    d.examinees = entries.join(QStringLiteral(", "));
    if (entries.isEmpty()) {
        unit.exec(QStringLiteral("UPDATE Kurse SET KursSchZ = 0 WHERE rowid = ?"), {rowid});
        d.count = QStringLiteral("0");
    }
    (void)unit.commit();
    return d;
}

QString dayAndRoomRefusal(const QString& day, const QString& room, bool& readFailed) {
    readFailed = false;
    const bool examDay = std::any_of(g.sTage.cbegin(), g.sTage.cend(), [&day](const QString& d) {
        return d.compare(day, Qt::CaseInsensitive) == 0;
    });
    if (!examDay) return QStringLiteral("Das Datum ist nicht für Prüfungen vorgesehen.");
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT 1 FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = 's' AND "
                       "RaumName = ? LIMIT 1"),
        {g.Jhrg, room.trimmed()});
    const bool found = q.next();
    if (failed(q)) {
        reportReadFailure();
        readFailed = true;
        return {};
    }
    if (!found) return QStringLiteral("Der Raum ist nicht für Prüfungen vorgesehen.");
    return {};
}

bool saveCourse(std::optional<qint64> key, const CourseEntry& entry) {
    const bool dayAndRoom = !entry.day.isEmpty() && !entry.room.isEmpty();
    if (!dayAndRoom && entry.start.isEmpty()) {
        Dialogs::message(QStringLiteral("Prüfungstag oder Prüfungsraum fehlt."));
        return false;
    }
    if (!key) return false;
    qint64 rowid = 0;
    {
        db::Query q = selectCourse(*key, QStringLiteral("KursNummer"));
        const bool found = q.next();
        if (failed(q)) {
            reportReadFailure();
            return false;
        }
        if (!found) return false;
        rowid = q.integer(QStringLiteral("rid"));
    }
    QString teacher = entry.teacher;
    if (teacher.size() > 3) teacher = globalsModule::LehrerKurz(teacher);

    QString day, room;
    if (dayAndRoom) {
        bool readFailed = false;
        const QString refusal = dayAndRoomRefusal(entry.day, entry.room, readFailed);
        if (readFailed) return false;
        if (!refusal.isEmpty()) {
            Dialogs::message(refusal);
            return false;
        }
        day = DatumZeit::datwandel(entry.day);
        room = entry.room.trimmed();
    }
    const QString start = entry.start.isEmpty() ? QString() : DatumZeit::Zeitkorrekt(entry.start);
    const qint64 hours = globalsModule::leadingWholeNumber(entry.duration);

    db::UnitOfWork unit(g.PruefungDB);
    if (!day.isEmpty() && !room.isEmpty())
        unit.exec(QStringLiteral("UPDATE Kurse SET Tag = ?, Raum = ? WHERE rowid = ?"),
                  {day, room, rowid});
    unit.exec(
        QStringLiteral("UPDATE Kurse SET Zeit = ?, LehrerKuerzel = ?, sLaenge = ? WHERE rowid = ?"),
        {start, teacher, hours, rowid});
    return unit.commit();
}

bool setDuration(const QList<qint64>& keys, const QString& durationText) {
    return updateEach(keys,
                      QStringLiteral("UPDATE Kurse SET sLaenge = ? WHERE rowid = ") + kFirstRow,
                      {globalsModule::leadingWholeNumber(durationText)});
}

bool clearPlacement(const QList<qint64>& keys) {
    return updateEach(
        keys,
        QStringLiteral("UPDATE Kurse SET Tag = '', Raum = '', Zeit = '' WHERE rowid = ") +
            kFirstRow,
        {});
}

bool splitCourse(std::optional<qint64> key, const QString& sizeText) {
    if (!Dialogs::twoButton(
            QStringLiteral("Soll der Kurs wirklich in zwei Kurse aufgeteilt werden?"), {},
            QStringLiteral("Teilen"), QStringLiteral("Abbruch")))
        return false;
    const double size = DatumZeit::hhmmValue(sizeText);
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
    db::Query course = unit.select(
        QStringLiteral("SELECT rowid AS rid, KursArt, FachKuerzel, KursNr, LehrerKuerzel, "
                       "sLaenge FROM Kurse WHERE Jahrgang = ? AND KursNummer = ? ORDER BY rowid "
                       "LIMIT 1"),
        {g.Jhrg, *key});
    // A course gone since the list was filled: nothing to split, nobody to move.
    if (unit.next(course)) {
        const qint64 newKey =
            unit.nextNumber(QStringLiteral("Kurse"), QStringLiteral("KursNummer"));
        const QList<Examinee> examinees = readExaminees(unit, *key);
        const QList<Examinee> moving =
            examinees.size() > stays ? examinees.mid(qsizetype(stays)) : QList<Examinee>();
        const qint64 stayed = examinees.size() - moving.size();
        unit.exec(
            QStringLiteral("INSERT INTO Kurse (Jahrgang, KursNummer, KursArt, FachKuerzel, "
                           "KursNr, LehrerKuerzel, sLaenge, Tag, Raum, Zeit, KursSchZ) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, '', '', '', ?)"),
            {g.Jhrg, newKey, course.value(QStringLiteral("KursArt")),
             course.value(QStringLiteral("FachKuerzel")), course.value(QStringLiteral("KursNr")),
             course.value(QStringLiteral("LehrerKuerzel")),
             course.integer(QStringLiteral("sLaenge")), qint64(moving.size())});
        unit.exec(QStringLiteral("UPDATE Kurse SET KursSchZ = ? WHERE rowid = ?"),
                  {stayed, course.integer(QStringLiteral("rid"))});
        moveExaminees(unit, moving, *key, newKey);
    }
    (void)unit.commit();
    return true;
}

bool mergeCourses(const QList<qint64>& keys) {
    if (keys.size() != 2) {
        Dialogs::message(QStringLiteral("Bitte die zwei zusammengehörenden Kurse auswählen."));
        return false;
    }
    const qint64 survivor = keys[0], removed = keys[1];
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT KursNummer, FachKuerzel, LehrerKuerzel, KursNr, KursArt FROM "
                           "Kurse WHERE Jahrgang = ? AND KursNummer IN (?, ?) ORDER BY rowid"),
            {g.Jhrg, survivor, removed});
        QHash<qint64, QStringList> values;
        while (q.next()) {
            const qint64 k = q.integer(QStringLiteral("KursNummer"));
            if (!values.contains(k))
                values.insert(
                    k,
                    {q.text(QStringLiteral("FachKuerzel")), q.text(QStringLiteral("LehrerKuerzel")),
                     q.text(QStringLiteral("KursNr")), q.text(QStringLiteral("KursArt"))});
        }
        if (failed(q)) {
            reportReadFailure();
            return false;
        }
        // A course gone since the list was filled leaves no pair to merge.
        bool pair = values.contains(survivor) && values.contains(removed);
        for (int i = 0; pair && i < 4; ++i)
            pair = values[survivor][i].compare(values[removed][i], Qt::CaseInsensitive) == 0;
        if (!pair) {
            Dialogs::message(QStringLiteral("Kurse passen nicht zusammen."));
            return false;
        }
    }

    db::UnitOfWork unit(g.PruefungDB);
    moveExaminees(unit, readExaminees(unit, removed), removed, survivor);
    unit.exec(QStringLiteral("DELETE FROM Kurse WHERE Jahrgang = ? AND KursNummer = ?"),
              {g.Jhrg, removed});
    qint64 count = 0;
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT COUNT(*) FROM Schueler WHERE ") + examineeCondition(),
            examineeValues(survivor));
        if (unit.next(q)) count = q.integer(0);
    }
    unit.exec(QStringLiteral("UPDATE Kurse SET KursSchZ = ? WHERE rowid = ") + kFirstRow,
              {count, g.Jhrg, survivor});
    (void)unit.commit();
    return true;
}

}  // namespace writtencourses
