/*
 * Ties the examinees in Schueler to the courses in Kurse. A student row has three course columns,
 * and a course is theirs when one of them holds its key. The SQL fragments carry placeholders, and
 * the value lists must match them in number and order. To move examinees, a caller reads them
 * first and passes the list on within the same unit of work.
 */
#include "written/CourseExaminees.h"

#include "shell/globalsModule.h"

namespace writtencourses {

using globalsModule::g;

// Letter case is ignored, so "DE" and "de" are alike; the number takes part only on request.
bool taughtAlike(const globalsModule::CourseRow& a, const globalsModule::CourseRow& b,
                 bool withNumber) {
    const auto same = [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive) == 0;
    };
    return same(a.subject, b.subject) && same(a.teacher, b.teacher) &&
           (!withNumber || same(a.designation, b.designation)) && same(a.kind, b.kind);
}

const db::RowIdentity& courseIdentity() {
    static const db::RowIdentity courses(
        QStringLiteral("Kurse"), QStringLiteral("KursNummer"),
        {QStringLiteral("FachKuerzel"), QStringLiteral("KursArt"), QStringLiteral("KursNr")},
        QStringLiteral("Ein angezeigter Kurs"), QStringLiteral("Angezeigte Kurse"));
    return courses;
}

// Binds the year group, then the key. If no row fits, the subquery is NULL and "rowid = NULL"
// matches nothing, so an update of a missing course changes no row.
QString firstCourseRow() {
    return QStringLiteral(
        "(SELECT rowid FROM Kurse WHERE Jahrgang = ? AND KursNummer = ? ORDER BY rowid LIMIT 1)");
}

namespace {

// The course's key in one of the written exams' course columns, bound three times.
const QString kWritesCourse =
    QStringLiteral("(KursNummer1 = ? OR KursNummer2 = ? OR KursNummer3 = ?)");

}  // namespace

QString examineeCondition() {
    return QStringLiteral("Jahrgang = ? AND ") + kWritesCourse;
}

// Four values for the four placeholders of examineeCondition(): the year group, then the key once
// per column.
QVariantList examineeValues(qint64 key) {
    return {g.Jhrg, key, key, key};
}

std::optional<QList<globalsModule::StudentRow>> readCourseStudents(qint64 key) {
    return globalsModule::readStudentRows(QStringLiteral(" AND ") + kWritesCourse, {key, key, key});
}

// The order by rowid matters because splitCourse cuts this list by position. The course columns
// stay QVariants, so NULL remains distinct from 0.
QList<Examinee> readExaminees(db::UnitOfWork& unit, qint64 key) {
    QList<Examinee> examinees;
    db::Query q = unit.select(QStringLiteral("SELECT rowid AS rid, SchNummer, KursNummer1, "
                                             "KursNummer2, KursNummer3 FROM Schueler WHERE ") +
                                  examineeCondition() + QStringLiteral(" ORDER BY rowid"),
                              examineeValues(key));
    while (unit.next(q))
        examinees.append(
            {q.integer(QStringLiteral("rid")),
             q.integer(QStringLiteral("SchNummer")),
             {q.value(QStringLiteral("KursNummer1")), q.value(QStringLiteral("KursNummer2")),
              q.value(QStringLiteral("KursNummer3"))}});
    return examinees;
}

// Changes the first column that holds from, in the row and in e alike. With columns 7, 12, NULL, a
// move from 12 to 30 updates KursNummer2 and leaves 7, 30, NULL. False means no column held it.
bool moveExaminee(db::UnitOfWork& unit, Examinee& e, qint64 from, qint64 to) {
    // Column names are our own constants.
    static const std::array<QString, 3> columns{QStringLiteral("KursNummer1"),
                                                QStringLiteral("KursNummer2"),
                                                QStringLiteral("KursNummer3")};
    for (int c = 0; c < 3; ++c) {
        QVariant& held = e.courses[c];
        // A NULL would convert to 0, hence the separate test.
        if (held.isNull() || held.toLongLong() != from) continue;
        unit.exec(QStringLiteral("UPDATE Schueler SET %1 = ? WHERE rowid = ?").arg(columns[c]),
                  {to, e.rowid});
        held = to;
        return true;
    }
    return false;
}

// Takes the list by value, as moveExaminee writes the new keys into its entries; the caller's list
// keeps the old ones.
void moveExaminees(db::UnitOfWork& unit, QList<Examinee> examinees, qint64 from, qint64 to) {
    for (Examinee& e : examinees) moveExaminee(unit, e, from, to);
}

}  // namespace writtencourses
