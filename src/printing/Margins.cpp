/*
 * Checks margins against half the current page. The limit is worked out anew on each call, so test
 * and message follow the page set-up in use.
 */
#include "printing/Margins.h"

#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/PageSetup.h"
#include "shell/globalsModule.h"

using globalsModule::g;

namespace printing {

namespace {

// The largest margin of a side: half the page's width or height.
qint64 largest(MarginSide side) {
    // The set-up in use comes first, then the stored settings text, then A4 in points. For A4 the
    // integer halves are 297 for the left and 421 for the top.
    QPageLayout layout = Drucken::print.pageSetUp;
    if (!layout.isValid() && !g.gThePrintSettings.isEmpty())
        layout = PageSetup::fromString(g.gThePrintSettings);
    const QSize page = layout.isValid() ? Drucken::pageSize(layout) : QSize(595, 842);
    return (side == MarginSide::Top ? page.height() : page.width()) / 2;
}

}  // namespace

bool usableMargin(qint64 margin, MarginSide side) {
    const qint64 most = largest(side);
    // Negative margins shift the content the other way, so the limit holds in both directions.
    return margin >= -most && margin <= most;
}

std::optional<qint64> marginOf(const QString& text, MarginSide side) {
    bool number = false;
    // The flag stays false for empty text, for other characters and for numbers beyond 64 bits.
    const qint64 margin = text.trimmed().toLongLong(&number);
    if (!number || !usableMargin(margin, side)) return std::nullopt;
    return margin;
}

QString marginMessage(MarginSide side) {
    const QString most = QString::number(largest(side));
    return (side == MarginSide::Top ? QStringLiteral("Der obere Rand")
                                    : QStringLiteral("Der linke Rand")) +
           QStringLiteral(" muss eine ganze Zahl von -") + most + QStringLiteral(" bis ") + most +
           QStringLiteral(" sein.");
}

std::optional<qint64> takeMargin(const QString& text, MarginSide side) {
    const std::optional<qint64> margin = marginOf(text, side);
    if (!margin) Dialogs::message(marginMessage(side));
    return margin;
}

}  // namespace printing
