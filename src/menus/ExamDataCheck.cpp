#include "menus/ExamDataCheck.h"

#include "scheduling/Pruefen.h"
#include "shell/globalsModule.h"

#include <QList>

using globalsModule::g;

namespace menus {

bool deleteOrphanedExams() {
    db::UnitOfWork unit(g.PruefungDB);
    // Group header records (student number 0) belong to no student; their members are
    // checked like single exams.
    QList<qint64> orphans;
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid AS id FROM Pruefungen p WHERE p.Jahrgang = ? "
                           "AND p.SchNummer <> 0 AND NOT EXISTS (SELECT 1 FROM Schueler s "
                           "WHERE s.Jahrgang = ? AND s.SchNummer = p.SchNummer)"),
            {g.Jhrg, g.Jhrg});
        while (unit.next(q)) orphans << q.integer(QStringLiteral("id"));
    }
    for (qint64 id : orphans)
        unit.exec(QStringLiteral("DELETE FROM Pruefungen WHERE rowid = ?"), {id});
    // A subject that is not set at all (NULL) is not the empty text and stays.
    unit.exec(QStringLiteral("DELETE FROM Pruefungen WHERE Fach = ''"));
    return unit.commit();
}

bool DatenPruef() {
    // One unit: the deletions and the blocks rebuilt after them commit together, so that a
    // deleted exam never keeps its duty blocks in the file. A failed deletion is undone on its
    // own; the blocks are then rebuilt from the records as they were.
    db::UnitOfWork unit(g.PruefungDB);
    {
        db::Savepoint deletions(unit);
        // A failed deletion was told; its savepoint takes back what it did.
        static_cast<void>(deleteOrphanedExams());
        deletions.end();
    }
    const bool rebuilt = Pruefen::LehrerPruefSperrung();
    return unit.commit() && rebuilt;
}

}  // namespace menus
