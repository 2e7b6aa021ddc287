#include "shell/ExamIdentity.h"

namespace globalsModule {

const db::RowIdentity& examIdentity() {
    static const db::RowIdentity exams(
        QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"),
        {QStringLiteral("SchNummer"), QStringLiteral("Fach"), QStringLiteral("PruefNrSch1"),
         QStringLiteral("PruefNrSch2"), QStringLiteral("PruefNrSch3"),
         QStringLiteral("PruefNrSch4"), QStringLiteral("PruefNrSch5")},
        QStringLiteral("Eine angezeigte Prüfung"), QStringLiteral("Angezeigte Prüfungen"));
    return exams;
}

}  // namespace globalsModule
