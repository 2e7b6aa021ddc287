/*
 * Converts a page layout to one line of text and back, checks such text and names a layout for a
 * menu. fromString is forgiving: it skips parts it can't read and falls back to portrait and zero
 * margins. isOwnForm is strict about the same text and asks fromString last, so what it accepts
 * also gives a valid layout. The functions share no state.
 */
#include "shell/PageSetup.h"

#include <QHash>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace PageSetup {

QString toString(const QPageLayout& layout) {
    // The full rectangle is the page as turned, so a landscape A4 writes Width=842 and Height=595.
    // Sizes and margins are rounded to whole points: a margin of 14.17 comes back as 14.
    const QSizeF full = layout.fullRect(QPageLayout::Point).size();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    QStringList parts;
    parts << QStringLiteral("Paper=") + layout.pageSize().key();
    parts << QStringLiteral("Width=") + QString::number(qRound(full.width()));
    parts << QStringLiteral("Height=") + QString::number(qRound(full.height()));
    parts << QStringLiteral("Orientation=") + (layout.orientation() == QPageLayout::Landscape
                                                   ? QStringLiteral("Landscape")
                                                   : QStringLiteral("Portrait"));
    parts << QStringLiteral("MarginLeft=") + QString::number(qRound(m.left()));
    parts << QStringLiteral("MarginTop=") + QString::number(qRound(m.top()));
    parts << QStringLiteral("MarginRight=") + QString::number(qRound(m.right()));
    parts << QStringLiteral("MarginBottom=") + QString::number(qRound(m.bottom()));
    return parts.join(QLatin1Char(';'));
}

QPageLayout fromString(const QString& text) {
    QHash<QString, QString> v;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        // A repeated key overwrites the earlier one, and a part with no key before its "=" is
        // skipped.
        if (eq > 0) v.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    bool okW = false, okH = false;
    const double w = v.value(QStringLiteral("width")).toDouble(&okW);
    const double h = v.value(QStringLiteral("height")).toDouble(&okH);
    if (!okW || !okH || w <= 0 || h <= 0 || w > 100000 || h > 100000) return {};

    const bool landscape = v.value(QStringLiteral("orientation"))
                               .compare(QStringLiteral("Landscape"), Qt::CaseInsensitive) == 0;
    // QPageSize is always portrait; the orientation turns it.
    QSizeF portrait = landscape ? QSizeF(h, w) : QSizeF(w, h);
    // Width=842 and Height=595 with Landscape were swapped to 595 x 842 above; the layout below
    // turns them back. The fuzzy match lets a size that toString rounded still find its standard
    // paper.
    QPageSize size(portrait, QPageSize::Point, v.value(QStringLiteral("paper")),
                   QPageSize::FuzzyOrientationMatch);
    // A missing or unreadable margin gives 0.
    auto margin = [&](const char* key) { return v.value(QString::fromLatin1(key)).toDouble(); };
    QMarginsF margins(margin("marginleft"), margin("margintop"), margin("marginright"),
                      margin("marginbottom"));
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point);
    // In this mode setMargins refuses a margin beyond the page: MarginLeft=700 on a page 595 wide
    // sets all four margins to 0.
    layout.setMode(QPageLayout::StandardMode);
    // Margins that do not fit the page are dropped rather than refusing the set-up.
    if (!layout.setMargins(margins)) layout.setMargins(QMarginsF());
    return layout;
}

bool isOwnForm(const QString& text) {
    static const QStringList numbers{"width",     "height",      "marginleft",
                                     "margintop", "marginright", "marginbottom"};
    QStringList seen;
    // Empty parts are kept, unlike in fromString, so a trailing ";" is refused.
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0) return false;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        if (seen.contains(key)) return false;
        seen << key;
        if (numbers.contains(key)) {
            bool ok = false;
            value.toDouble(&ok);
            if (!ok) return false;
        } else if (key == QLatin1String("orientation")) {
            if (value.compare(QLatin1String("Portrait"), Qt::CaseInsensitive) != 0 &&
                value.compare(QLatin1String("Landscape"), Qt::CaseInsensitive) != 0)
                return false;
        } else if (key == QLatin1String("paper")) {
            // A paper name such as "A4" or "Custom.595x842".
            if (value.size() > 64) return false;
            for (const QChar c : value)
                if (!c.isPrint()) return false;
        } else {
            return false;
        }
    }
    // Width and Height are demanded only here; the other keys may be missing, so
    // "Width=595;Height=842" passes.
    return fromString(text).isValid();
}

QString menuText(const QPageLayout& layout) {
    const QSizeF full = layout.fullRect(QPageLayout::Point).size();
    const double w = full.width();
    const double h = full.height();
    // The longer side alone decides, not the paper's name: 842 points reads as A4, 1191 as A3. An
    // invalid layout measures 0 x 0 and reads as upright A4.
    QString t = (h > 1100 || w > 1100) ? QStringLiteral("DIN A3") : QStringLiteral("DIN A4");
    if (h < w) t += QStringLiteral(", quer");
    return t;
}

}  // namespace PageSetup
