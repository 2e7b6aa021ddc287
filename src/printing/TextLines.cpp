/*
 * Lays a text out with Qt's text layout and returns each line with its baseline, so that a caller
 * can draw the lines one by one, while the line count it adds up lets the caller reckon the space.
 */
#include "printing/TextLines.h"

#include "shell/Drucken.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace printing {

QList<WrappedLine> wrapLines(QPainter* gr, const QString& text, int wrapWidth, qint64& lineCount) {
    // The same line ends, wrapping and count as WrapText.
    QString s = text.trimmed();
    // The pair goes first, so that "\r\n" ends one line and not two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    s.replace(QLatin1Char('\v'), QLatin1Char('\r'));
    s.replace(QChar::LineSeparator, QLatin1Char('\r'));
    s.replace(QLatin1Char('\r'), QChar::LineSeparator);
    QList<WrappedLine> lines;
    // A blank text adds nothing to lineCount.
    if (s.isEmpty()) return lines;

    QTextLayout layout(s, gr->font(), gr->device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, wrapWidth));
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();

    const double whole = Drucken::textWidth(gr, QString(s).remove(QChar::LineSeparator));
    qint64 estimate = wrapWidth > 0 ? qint64(std::ceil(whole / wrapWidth)) : 1;
    // A text that fits one line counts as two: 100 wide in 480 gives 1, raised to 2, while 1000
    // wide gives 3.
    if (estimate == 1) estimate = 2;
    lineCount += qMax<qint64>(estimate, layout.lineCount());

    // Taking off the first ascent puts the first baseline at 0.
    const double firstAscent = layout.lineAt(0).ascent();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.append({s.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator),
                      line.y() + line.ascent() - firstAscent});
    }
    return lines;
}

}  // namespace printing
