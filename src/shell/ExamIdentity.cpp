#include "shell/ExamIdentity.h"

namespace globalsModule {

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
        db::RowIdentity::Lookup{QStringLiteral("Schueler"),
                                QStringLiteral("Jahrgang"),
                                QStringLiteral("SchNummer"),
                                {QStringLiteral("Name"), QStringLiteral("Vorname")}});
    return exams;
}

}  // namespace globalsModule
