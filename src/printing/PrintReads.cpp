#include "printing/PrintReads.h"

#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QSet>
#include <functional>
#include <utility>

using globalsModule::g;

namespace printing {

namespace {

QString marks(qsizetype n) {
    QStringList list;
    for (qsizetype i = 0; i < n; ++i) list << QStringLiteral("?");
    return list.join(QStringLiteral(", "));
}

std::optional<QList<CourseRow>> readCourseRows(const QString& filter, const QVariantList& values) {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, Tag, Zeit, "
                       "Raum, KursSchZ, sLaenge FROM Kurse WHERE Jahrgang = ?") +
            filter + QStringLiteral(" ORDER BY rowid"),
        values, [](const db::Query& q) {
            CourseRow c;
            c.number = q.integer(QStringLiteral("KursNummer"));
            c.kind = q.text(QStringLiteral("KursArt"));
            c.subject = q.text(QStringLiteral("FachKuerzel"));
            c.designation = q.text(QStringLiteral("KursNr"));
            c.teacher = q.text(QStringLiteral("LehrerKuerzel"));
            c.day = q.text(QStringLiteral("Tag"));
            c.time = q.text(QStringLiteral("Zeit"));
            c.room = q.text(QStringLiteral("Raum"));
            c.examinees = q.integer(QStringLiteral("KursSchZ"));
            c.hours = q.integer(QStringLiteral("sLaenge"));
            return c;
        });
}

std::optional<QList<BlockRow>> readBlockRows(const QString& sql, const QVariantList& values) {
    return db::readRows(g.PruefungDB, sql, values, [](const db::Query& q) {
        return BlockRow{q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Tag")),
                        q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Raum")),
                        q.text(QStringLiteral("Art"))};
    });
}

// Reads code -> text for the distinct codes; misses are reported with the sentence.
std::optional<QHash<QString, QString>> readNames(
    const QString& sqlBefore, const QStringList& codes,
    const std::function<QString(const db::Query&)>& text,
    const std::function<QString(const QString&)>& missSentence) {
    QHash<QString, QString> found;
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& code : codes)
        if (!seen.contains(code)) {
            seen.insert(code);
            distinct << code;
        }
    if (distinct.isEmpty()) return found;
    QVariantList values;
    for (const QString& code : distinct) values << code;
    const auto rows = db::readRows(g.PruefungDB,
                                   sqlBefore + QStringLiteral(" IN (") + marks(distinct.size()) +
                                       QStringLiteral(") ORDER BY rowid"),
                                   values, [&text](const db::Query& q) {
                                       return std::pair{q.text(0), text(q)};
                                   });
    if (!rows) return std::nullopt;
    for (const auto& [code, name] : *rows)
        if (!found.contains(code)) found.insert(code, name);
    for (const QString& code : distinct)
        if (!found.contains(code))
            Dialogs::message(QStringLiteral("Datenfehler\n\n") + missSentence(code));
    return found;
}

}  // namespace

QString halfYearKind(const QString& kind) {
    if (kind.endsWith(QLatin1Char('3'))) return kind.left(1) + QStringLiteral("1/2");
    return kind;
}

std::optional<QList<CourseRow>> readCourses() {
    return readCourseRows({}, {g.Jhrg});
}

std::optional<QList<CourseRow>> readCourses(const QString& day, const QString& room) {
    return readCourseRows(QStringLiteral(" AND Tag = ? AND Raum = ?"), {g.Jhrg, day, room});
}

std::optional<QList<StudentRow>> readStudents() {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT SchNummer, Name, Vorname, KursNummer1, KursNummer2, KursNummer3 "
                       "FROM Schueler WHERE Jahrgang = ? ORDER BY rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            StudentRow s;
            s.number = q.integer(QStringLiteral("SchNummer"));
            s.name = q.text(QStringLiteral("Name"));
            s.firstName = q.text(QStringLiteral("Vorname"));
            s.courses = {q.integer(QStringLiteral("KursNummer1")),
                         q.integer(QStringLiteral("KursNummer2")),
                         q.integer(QStringLiteral("KursNummer3"))};
            return s;
        });
}

std::optional<QList<BlockRow>> readYearGroupSupervisions() {
    return readBlockRows(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Art IN ('as', 'ap') ORDER BY Tag, vonZeit, rowid"),
        {g.Jhrg});
}

std::optional<QList<BlockRow>> readSupervisionsOn(const QStringList& days) {
    if (days.isEmpty()) return QList<BlockRow>();
    QVariantList values;
    for (const QString& day : days) values << day;
    return readBlockRows(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer "
                       "WHERE Art IN ('as', 'ap') AND Tag IN (") +
            marks(days.size()) + QStringLiteral(") ORDER BY rowid"),
        values);
}

std::optional<PrintNames> PrintNames::read(const QStringList& subjectCodes,
                                           const QStringList& teacherCodes) {
    // Only three-character codes are subject codes; the others print as they are.
    QStringList subjects;
    for (const QString& code : subjectCodes)
        if (code.size() == 3) subjects << code;
    QStringList teachers;
    for (const QString& code : teacherCodes)
        if (!code.isEmpty()) teachers << code;
    PrintNames names;
    auto subjectNames = readNames(
        QStringLiteral("SELECT FachKuerzel, Fachname FROM Faecher WHERE FachKuerzel"), subjects,
        [](const db::Query& q) { return q.text(QStringLiteral("Fachname")); },
        [](const QString& code) {
            return QStringLiteral("Konnte den Fachnamen zu '") + code +
                   QStringLiteral("' nicht finden.");
        });
    if (!subjectNames) return std::nullopt;
    auto teacherNames = readNames(
        QStringLiteral(
            "SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer WHERE LehrerKuerzel"),
        teachers,
        [](const db::Query& q) {
            return q.text(QStringLiteral("LehrerAnrede")) + QLatin1Char(' ') +
                   q.text(QStringLiteral("LehrerName"));
        },
        [](const QString& code) {
            return QStringLiteral("Konnte den Lehrernamen zu ") + code +
                   QStringLiteral(" nicht finden.");
        });
    if (!teacherNames) return std::nullopt;
    names.subjects_ = std::move(*subjectNames);
    names.teachers_ = std::move(*teacherNames);
    return names;
}

QString PrintNames::Fachname(const QString& code) const {
    const auto found = subjects_.constFind(code);
    if (found == subjects_.cend()) return code;
    if (code.compare(QStringLiteral("PGW"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Pol./Ges./Wirtsch.");
    return *found;
}

QString PrintNames::Fachname2(const QString& code) const {
    const auto found = subjects_.constFind(code);
    if (found == subjects_.cend()) return code;
    if (code.compare(QStringLiteral("PGW"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Pol./Ges./Wirt.");
    if (code.compare(QStringLiteral("Kun"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Bild. Kunst");
    return *found;
}

QString PrintNames::LehrerName(const QString& code) const {
    return teachers_.value(code, code);
}

}  // namespace printing
