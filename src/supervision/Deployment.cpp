#include "supervision/Deployment.h"

#include "scheduling/DatumZeit.h"
#include "shell/globalsModule.h"

using globalsModule::g;

namespace Deployment {

bool readTeacherCodes(QStringList& codes) {
    codes.clear();
    // The plain text order of the database is byte order: no folding of case or umlauts.
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT LehrerKuerzel FROM Lehrer ORDER BY LehrerKuerzel"));
    while (q.next()) codes << q.text(QStringLiteral("LehrerKuerzel"));
    if (q.isValid() && q.ok()) return true;
    codes.clear();
    return false;
}

QList<QStringList> teacherColumn(const QString& teacher, const QStringList& labels,
                                 const QList<QStringList>& times) {
    QList<QStringList> kinds;
    for (const QStringList& rows : times) kinds << QStringList(rows.size());

    db::Query q = g.PruefungDB.select(QStringLiteral("SELECT Tag, vonZeit, Art FROM SperrungLehrer "
                                                     "WHERE LehrerKuerzel = ? ORDER BY rowid"),
                                      {teacher});
    while (q.next()) {
        const QString day = q.text(QStringLiteral("Tag"));
        const double start = DatumZeit::hhmmValue(q.text(QStringLiteral("vonZeit")));
        for (int k = 0; k < labels.size() && k < kinds.size(); ++k) {
            if (labels[k].isEmpty() || labels[k] != day) continue;
            const QStringList& rows = times[k];
            for (int r = 0; r < rows.size(); ++r) {
                if (DatumZeit::hhmmValue(rows[r]) != start) continue;
                kinds[k][r] = q.text(QStringLiteral("Art"));
                break;
            }
        }
    }
    if (!q.isValid() || !q.ok()) {
        for (QStringList& column : kinds) column.fill(QString());
    }
    return kinds;
}

Page firstPage(const QStringList& days) {
    Page page;
    for (int k = 0; k < kDays && k < days.size(); ++k) page.labels[k] = days[k];
    return page;
}

void pageOn(Page& page, const QStringList& days) {
    const qint64 n = days.size();
    if (page.first + kDays >= n) return;
    page.first += kDays;
    for (int k = 0; k < kDays; ++k)
        page.labels[k] = page.first + k < n ? days[page.first + k] : QString();
}

void pageBack(Page& page, const QStringList& days) {
    const qint64 n = days.size();
    page.first = std::max<qint64>(page.first - kDays, 0);
    for (int k = 0; k < kDays; ++k)
        if (page.first + k < n) page.labels[k] = days[page.first + k];
}

}  // namespace Deployment
