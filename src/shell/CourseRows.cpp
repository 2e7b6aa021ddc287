/*
 * Reads courses of the year group that g.Jhrg holds at the time of the call from the table Kurse.
 * readCourseRows() builds the one SELECT and maps each row by column name; firstCourseRows() calls
 * it with a condition on the course number and reduces the result to one row per number.
 */
#include "shell/CourseRows.h"

#include "shell/BoundValues.h"
#include "shell/Database.h"
#include "shell/globalsModule.h"

namespace globalsModule {

// The blanks are put in even where a part is empty, so an empty kind gives a leading blank.
QString CourseRow::listed() const {
    return kind + QLatin1Char(' ') + subject + QLatin1Char(' ') + designation;
}

QString CourseRow::joined() const {
    return subject + designation;
}

std::optional<QList<CourseRow>> readCourseRows(const QString& condition, const QVariantList& values,
                                               const QString& order) {
    // Condition and order enter the SQL as text, so they must not carry input; values belong in
    // the bound list. The year group takes position 1, which makes values[0] position 2.
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, Tag, Zeit, "
                       "Raum, KursSchZ, sLaenge FROM Kurse WHERE Jahrgang = ?%1 ORDER BY %2")
            .arg(condition, order),
        QVariantList{g.Jhrg} + values, [](const db::Query& q) {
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

// The default order by rowid makes the first row seen the lowest rowid, and the contains() test
// keeps later rows with the same number from replacing it. An empty list of keys still runs the
// query.
std::optional<QHash<qint64, CourseRow>> firstCourseRows(const QList<qint64>& keys) {
    const auto rows = readCourseRows(QStringLiteral(" AND KursNummer IN %1").arg(db::boundList()),
                                     {db::listValue(keys)});
    if (!rows) return std::nullopt;
    QHash<qint64, CourseRow> first;
    for (const CourseRow& c : *rows)
        if (!first.contains(c.number)) first.insert(c.number, c);
    return first;
}

}  // namespace globalsModule
