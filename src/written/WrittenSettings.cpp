#include "written/WrittenSettings.h"

#include "oral/ExamSettings.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QStringList>

namespace written {

using globalsModule::g;

bool removeSupervisionTime(const QString& time) {
    QStringList times;
    for (const QString& entry : std::as_const(g.ZeitenA))
        if (!entry.isEmpty() && entry.compare(time, Qt::CaseInsensitive) != 0) times << entry;
    if (!examsettings::storeZeiten(QStringLiteral("AufsZeiten"), times.join(QLatin1Char(';')),
                                   false))
        return false;
    g.ZeitenA = times;
    return true;
}

bool saveStartTime(const QString& typed) {
    const QString time = typed.trimmed();
    db::UnitOfWork unit(g.PruefungDB);
    std::optional<qint64> row;
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {g.Jhrg});
        if (unit.next(q)) row = q.integer(0);
    }
    if (unit.ok() && !row) {
        unit.rollback();
        Dialogs::message(QStringLiteral("Fehler"));
        return false;
    }
    unit.exec(QStringLiteral("UPDATE Jahrgaenge SET sBeginn = ? WHERE rowid = ?"),
              {time, row.value_or(0)});
    // Courses without a time of their own take the common one; an empty one reaches none.
    if (!time.isEmpty())
        unit.exec(QStringLiteral("UPDATE Kurse SET Zeit = ? WHERE Jahrgang = ? AND (Zeit IS NULL "
                                 "OR Zeit = '' OR Zeit = '0')"),
                  {time, g.Jhrg});
    if (!unit.commit()) return false;
    // As the year group's settings load an empty start time.
    g.sBeginn = time.isEmpty() ? QString(13, QLatin1Char(' ')) : time;
    return true;
}

}  // namespace written
