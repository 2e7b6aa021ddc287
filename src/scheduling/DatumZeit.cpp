#include "scheduling/DatumZeit.h"

#include "shell/globalsModule.h"

#include <QRegularExpression>
#include <cmath>

namespace DatumZeit {

using globalsModule::g;

double hhmmValue(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

qint64 minuteCount(const QString& text) {
    const double v = hhmmValue(text);
    const double whole = std::floor(v);
    return qint64(whole) * 60 + qint64(std::llround((v - whole) * 100.0));
}

QString timeText(qint64 minutes) {
    if (minutes < 0) minutes = 0;
    return QStringLiteral("%1.%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString NrnachZeit(qint64 n) {
    return timeText(minuteCount(g.mBeginn) + (n - 1) * g.Raster);
}

qint64 ZeitnachNr(const QString& time) {
    const qint64 r = g.Raster;
    if (r <= 0) return 0;
    const qint64 d = minuteCount(time) - minuteCount(g.mBeginn);
    return (d + r) / r;
}

}  // namespace DatumZeit
