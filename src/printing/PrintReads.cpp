#include "printing/PrintReads.h"

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QSet>
#include <functional>

using globalsModule::g;

namespace printing {

namespace {

bool finished(const db::Query& q) {
    if (q.isValid() && q.ok()) return true;
    reportReadFailure();
    return false;
}

QString marks(qsizetype n) {
    QStringList list;
    for (qsizetype i = 0; i < n; ++i) list << QStringLiteral("?");
    return list.join(QStringLiteral(", "));
}

bool readCourseRows(const QString& filter, const QVariantList& values, QList<CourseRow>& rows) {
    rows.clear();
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, Tag, Zeit, "
                       "Raum, KursSchZ, sLaenge FROM Kurse WHERE Jahrgang = ?") +
            filter + QStringLiteral(" ORDER BY rowid"),
        values);
    while (q.next()) {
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
        rows << c;
    }
    return finished(q);
}

bool readBlockRows(const QString& sql, const QVariantList& values, QList<BlockRow>& rows) {
    rows.clear();
    db::Query q = g.PruefungDB.select(sql, values);
    while (q.next()) {
        rows << BlockRow{q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Tag")),
                         q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Raum")),
                         q.text(QStringLiteral("Art"))};
    }
    return finished(q);
}

// Reads code -> text for the distinct codes; misses are reported with the sentence.
bool readNames(const QString& sqlBefore, const QStringList& codes, QHash<QString, QString>& found,
               const std::function<QString(const db::Query&)>& text,
               const std::function<QString(const QString&)>& missSentence) {
    found.clear();
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& code : codes)
        if (!seen.contains(code)) {
            seen.insert(code);
            distinct << code;
        }
    if (distinct.isEmpty()) return true;
    QVariantList values;
    for (const QString& code : distinct) values << code;
    db::Query q = g.PruefungDB.select(sqlBefore + QStringLiteral(" IN (") + marks(distinct.size()) +
                                          QStringLiteral(") ORDER BY rowid"),
                                      values);
    while (q.next()) {
        const QString code = q.text(0);
        if (!found.contains(code)) found.insert(code, text(q));
    }
    if (!finished(q)) return false;
    for (const QString& code : distinct)
        if (!found.contains(code))
            Dialogs::message(QStringLiteral("Datenfehler\n\n") + missSentence(code));
    return true;
}

}  // namespace

void reportReadFailure() {
    Dialogs::message(QStringLiteral("Datenbankfehler: ") + g.PruefungDB.errorMessage());
}

QString halfYearKind(const QString& kind) {
    if (kind.endsWith(QLatin1Char('3'))) return kind.left(1) + QStringLiteral("1/2");
    return kind;
}

bool readCourses(QList<CourseRow>& rows) {
    return readCourseRows({}, {g.Jhrg}, rows);
}

bool readCourses(const QString& day, const QString& room, QList<CourseRow>& rows) {
    return readCourseRows(QStringLiteral(" AND Tag = ? AND Raum = ?"), {g.Jhrg, day, room}, rows);
}

bool readStudents(QList<StudentRow>& rows) {
    rows.clear();
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT SchNummer, Name, Vorname, KursNummer1, KursNummer2, KursNummer3 "
                       "FROM Schueler WHERE Jahrgang = ? ORDER BY rowid"),
        {g.Jhrg});
    while (q.next()) {
        StudentRow s;
        s.number = q.integer(QStringLiteral("SchNummer"));
        s.name = q.text(QStringLiteral("Name"));
        s.firstName = q.text(QStringLiteral("Vorname"));
        s.courses = {q.integer(QStringLiteral("KursNummer1")),
                     q.integer(QStringLiteral("KursNummer2")),
                     q.integer(QStringLiteral("KursNummer3"))};
        rows << s;
    }
    return finished(q);
}

bool readYearGroupSupervisions(QList<BlockRow>& rows) {
    return readBlockRows(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Art IN ('as', 'ap') ORDER BY Tag, vonZeit, rowid"),
        {g.Jhrg}, rows);
}

bool readSupervisionsOn(const QStringList& days, QList<BlockRow>& rows) {
    rows.clear();
    if (days.isEmpty()) return true;
    QVariantList values;
    for (const QString& day : days) values << day;
    return readBlockRows(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer "
                       "WHERE Art IN ('as', 'ap') AND Tag IN (") +
            marks(days.size()) + QStringLiteral(") ORDER BY rowid"),
        values, rows);
}

bool PrintNames::read(const QStringList& subjectCodes, const QStringList& teacherCodes) {
    // Only three-character codes are subject codes; the others print as they are.
    QStringList subjects;
    for (const QString& code : subjectCodes)
        if (code.size() == 3) subjects << code;
    QStringList teachers;
    for (const QString& code : teacherCodes)
        if (!code.isEmpty()) teachers << code;
    return readNames(
               QStringLiteral("SELECT FachKuerzel, Fachname FROM Faecher WHERE FachKuerzel"),
               subjects, subjects_,
               [](const db::Query& q) { return q.text(QStringLiteral("Fachname")); },
               [](const QString& code) {
                   return QStringLiteral("Konnte den Fachnamen zu '") + code +
                          QStringLiteral("' nicht finden.");
               }) &&
           readNames(
               QStringLiteral("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer WHERE "
                              "LehrerKuerzel"),
               teachers, teachers_,
               [](const db::Query& q) {
                   return q.text(QStringLiteral("LehrerAnrede")) + QLatin1Char(' ') +
                          q.text(QStringLiteral("LehrerName"));
               },
               [](const QString& code) {
                   return QStringLiteral("Konnte den Lehrernamen zu ") + code +
                          QStringLiteral(" nicht finden.");
               });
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
