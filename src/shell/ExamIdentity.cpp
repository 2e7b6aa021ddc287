#include "shell/ExamIdentity.h"

#include "shell/globalsModule.h"

namespace globalsModule {

namespace {

// Surname and first name of the first stored row of each student number in the year group,
// taken as they are read: a course list brings two hundred thousand students.
std::optional<QHash<qint64, QStringList>> namesOf(const QString& yearGroup) {
    QHash<qint64, QStringList> names;
    if (!visitStudentNamesOf(
            yearGroup, [&names](qint64 number, const QString& surname, const QString& firstName) {
                if (!names.contains(number)) names.insert(number, {surname, firstName});
            }))
        return std::nullopt;
    return names;
}

template <typename Students>
QHash<qint64, QStringList> firstNames(const Students& students) {
    QHash<qint64, QStringList> names;
    for (const auto& s : students)
        if (!names.contains(s.number)) names.insert(s.number, {s.surname, s.firstName});
    return names;
}

}  // namespace

QHash<qint64, QStringList> identityNames(const QList<StudentRow>& students) {
    return firstNames(students);
}

QHash<qint64, QStringList> identityNames(const NamedStudents& students) {
    return firstNames(students);
}

QHash<qint64, db::Identity> examIdentitiesNow(db::RowIdentity::Reading& reading,
                                              const QList<qint64>& numbers) {
    const db::RowIdentity::Stored stored =
        reading.read(numbers, QStringLiteral("Jahrgang = ?"), {g.Jhrg});
    QHash<qint64, db::Identity> now;
    for (const qint64 n : numbers) now.insert(n, stored.at(n));
    return now;
}

const db::RowIdentity& examIdentity() {
    // Student numbers are running numbers too: a student deleted and a new one added get the
    // same number, and with his subjects her exam gets his exam number. Their names tell them
    // apart: those of the first stored row of the number in the exam's year group.
    static const db::RowIdentity exams(
        QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"),
        {QStringLiteral("SchNummer"), QStringLiteral("Fach"), QStringLiteral("PruefNrSch1"),
         QStringLiteral("PruefNrSch2"), QStringLiteral("PruefNrSch3"),
         QStringLiteral("PruefNrSch4"), QStringLiteral("PruefNrSch5")},
        QStringLiteral("Eine angezeigte Prüfung"), QStringLiteral("Angezeigte Prüfungen"),
        db::RowIdentity::Lookup{QStringLiteral("Jahrgang"), QStringLiteral("SchNummer"), 2,
                                namesOf});
    return exams;
}

}  // namespace globalsModule
