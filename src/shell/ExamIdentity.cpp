#include "shell/ExamIdentity.h"

namespace globalsModule {

const db::RowIdentity& examIdentity() {
    // Student numbers are running numbers too: a student deleted and a new one added get the
    // same number, and with his subjects her exam gets his exam number. Their names tell them
    // apart: those of the first stored row of the number in the exam's year group. One pass
    // over the students, grouped by number (a bare column beside min() comes from the row of
    // the minimum); SQLite joins it through an index of its own for the statement, as the
    // table has none. A header (student number 0) has no names.
    static const QString students = QStringLiteral(
        "LEFT JOIN (SELECT SchNummer AS examStudentNumber, Jahrgang AS examStudentYearGroup, "
        "Name AS examStudentSurname, Vorname AS examStudentFirstName, min(rowid) AS "
        "examStudentRow FROM Schueler WHERE SchNummer <> 0 GROUP BY Jahrgang, SchNummer) AS "
        "examStudent ON examStudentNumber = Pruefungen.SchNummer AND examStudentYearGroup = "
        "Pruefungen.Jahrgang");
    static const db::RowIdentity exams(
        QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"),
        {QStringLiteral("SchNummer"), QStringLiteral("Fach"), QStringLiteral("PruefNrSch1"),
         QStringLiteral("PruefNrSch2"), QStringLiteral("PruefNrSch3"),
         QStringLiteral("PruefNrSch4"), QStringLiteral("PruefNrSch5"),
         QStringLiteral("examStudentSurname"), QStringLiteral("examStudentFirstName")},
        QStringLiteral("Eine angezeigte Prüfung"), QStringLiteral("Angezeigte Prüfungen"),
        students);
    return exams;
}

}  // namespace globalsModule
