/*
 * Fetches supervision blocks from SperrungLehrer through one shared row reader and shortens course
 * kinds for print. Both queries must select the same five columns, because the reader picks them
 * by name.
 */
#include "printing/PrintReads.h"

#include "shell/BoundValues.h"
#include "shell/Database.h"
#include "shell/globalsModule.h"

using globalsModule::g;

namespace printing {

namespace {

[[nodiscard]] std::optional<QList<BlockRow>> readBlockRows(const QString& sql,
                                                           const QVariantList& values) {
    return db::readRows(g.PruefungDB, sql, values, [](const db::Query& q) {
        return BlockRow{q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Tag")),
                        q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Raum")),
                        q.text(QStringLiteral("Art"))};
    });
}

}  // namespace

QString halfYearKind(const QString& kind) {
    // Only the first character survives in front of "1/2": "G3" becomes "G1/2", and a longer "LK3"
    // becomes "L1/2". Other kinds pass unchanged.
    if (kind.endsWith(QLatin1Char('3'))) return kind.left(1) + QStringLiteral("1/2");
    return kind;
}

std::optional<QList<BlockRow>> readYearGroupSupervisions() {
    return readBlockRows(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Art IN ('as', 'ap') ORDER BY Tag, vonZeit, rowid"),
        {g.Jhrg});
}

std::optional<QList<BlockRow>> readSupervisionsOn(const QStringList& days) {
    // No days means no blocks: the result is an empty list, which callers can tell from the
    // nullopt of a failed read.
    if (days.isEmpty()) return QList<BlockRow>();
    return readBlockRows(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer "
                       "WHERE Art IN ('as', 'ap') AND Tag IN ") +
            db::boundList() + QStringLiteral(" ORDER BY rowid"),
        {db::listValue(days)});
}

}  // namespace printing
