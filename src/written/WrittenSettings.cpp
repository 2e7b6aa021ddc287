#include "written/WrittenSettings.h"

#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"

#include <algorithm>

namespace written {

using globalsModule::g;

std::optional<MasterRooms> readSettings() {
    // The master rooms report their own failure: they are read before the unit.
    const auto rooms = examsettings::masterRooms(QStringLiteral("s"));
    if (!rooms) return std::nullopt;
    const auto areas = examsettings::masterRooms(QStringLiteral("a"));
    if (!areas) return std::nullopt;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const bool ok = globalsModule::LeseRaeume(QStringLiteral("s")) &&
                    globalsModule::LeseRaeume(QStringLiteral("as")) &&
                    globalsModule::LeseAufsichtZeiten();
    if (!read.commit() || !ok) return std::nullopt;
    return MasterRooms{*rooms, *areas};
}

bool removeSupervisionTimes(const QStringList& times) {
    if (times.isEmpty()) return true;
    QStringList rest;
    for (const QString& entry : std::as_const(g.ZeitenA))
        if (!entry.isEmpty() && std::none_of(times.begin(), times.end(), [&](const QString& t) {
                return entry.compare(t, Qt::CaseInsensitive) == 0;
            }))
            rest << entry;
    if (!examsettings::storeZeiten(QStringLiteral("AufsZeiten"), rest.join(QLatin1Char(';')),
                                   false))
        return false;
    g.ZeitenA = rest;
    return true;
}

bool saveStartTime(const QString& typed) {
    const QString time = typed.trimmed();
    // Checked before anything is stored, as the courses would take it too.
    if (!time.isEmpty() && !DatumZeit::isTimeOfDay(time)) {
        Dialogs::message(DatumZeit::timeRefusal());
        return false;
    }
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
