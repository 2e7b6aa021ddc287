/*
 * Fills the deployment view from the database and moves its window of day columns. teacherColumns
 * turns stored blocks into a grid indexed by teacher, day column and time row, using lookup tables
 * built before the single query. The paging functions change only the caller's Page, whose labels
 * can then serve as the labels that select the blocks. Both readers return nullopt for a failed
 * read, which differs from an empty list.
 */
#include "supervision/Deployment.h"

#include "scheduling/DatumZeit.h"
#include "shell/BoundValues.h"
#include "shell/globalsModule.h"

#include <QHash>

using globalsModule::g;

namespace Deployment {

std::optional<QStringList> readTeacherCodes() {
    // The plain text order of the database is byte order: no folding of case or umlauts.
    return db::readRows(
        g.PruefungDB, QStringLiteral("SELECT LehrerKuerzel FROM Lehrer ORDER BY LehrerKuerzel"), {},
        [](const db::Query& q) { return q.text(QStringLiteral("LehrerKuerzel")); });
}

std::optional<QList<TeacherColumn>> teacherColumns(const QStringList& teachers,
                                                   const QStringList& labels,
                                                   const QList<QStringList>& times) {
    TeacherColumn empty;
    // One empty string per time row, so every cell exists before a block is written by index.
    for (const QStringList& rows : times) empty << QStringList(rows.size());
    QList<TeacherColumn> columns(teachers.size(), empty);
    // No teachers is a successful empty result, and no query is run for it.
    if (teachers.isEmpty()) return columns;

    QHash<QString, QList<int>> columnsOf;
    // A code given twice keeps both positions, so both of its columns are filled.
    for (int n = 0; n < teachers.size(); ++n) columnsOf[teachers[n]] << n;
    QList<QHash<double, int>> rowOfTime;
    for (const QStringList& rows : times) {
        QHash<double, int> rowOf;
        for (int r = 0; r < rows.size(); ++r) {
            const double value = DatumZeit::hhmmValue(rows[r]);
            // When two rows read as the same number, the first one takes the blocks.
            if (!rowOf.contains(value)) rowOf.insert(value, r);
        }
        rowOfTime << rowOf;
    }

    struct Block {
        QString teacher, day, time, kind;
    };
    // Blocks of every year group and kind, in stored order.
    const auto blocks = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Art FROM SperrungLehrer "
                       "WHERE LehrerKuerzel IN %1 ORDER BY rowid")
            .arg(db::boundList()),
        {db::listValue(teachers)}, [](const db::Query& q) {
            return Block{q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Tag")),
                         q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Art"))};
        });
    if (!blocks) return std::nullopt;
    for (const Block& b : *blocks) {
        const double start = DatumZeit::hhmmValue(b.time);
        const QList<int> of = columnsOf.value(b.teacher);
        // The loop runs on after a match, because the same day may label several columns, each
        // with its own times.
        for (int k = 0; k < labels.size() && k < times.size(); ++k) {
            if (labels[k].isEmpty() || labels[k] != b.day) continue;
            const int r = rowOfTime[k].value(start, -1);
            if (r < 0) continue;
            // Blocks come in rowid order, so overwriting lets the later one win.
            for (int n : of) columns[n][k][r] = b.kind;
        }
    }
    return columns;
}

Page firstPage(const QStringList& days) {
    Page page;
    for (int k = 0; k < kDays && k < days.size(); ++k) page.labels[k] = days[k];
    return page;
}

void pageOn(Page& page, const QStringList& days) {
    const qint64 n = days.size();
    // With 14 days first goes 0, 6, 12 and stays there, since 12 + 6 reaches past the end; with 12
    // days it stops at 6.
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
