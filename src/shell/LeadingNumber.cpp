#include "shell/LeadingNumber.h"

#include <QString>

namespace globalsModule {

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

std::optional<double> leadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace()) ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    qsizetype digits = 0;
    for (; i < n && isDigit(text[i]); ++i) ++digits;
    qsizetype end = i;
    if (i < n && text[i] == QLatin1Char('.')) {
        for (++i; i < n && isDigit(text[i]); ++i) ++digits;
        // "7." is 7: the point without decimals stays out of the number.
        end = text[i - 1] == QLatin1Char('.') ? i - 1 : i;
    }
    if (digits == 0) return std::nullopt;
    bool ok = false;
    const double value = text.sliced(start, end - start).toString().toDouble(&ok);
    // Digits beyond any double (hundreds of them) read as the largest magnitude.
    if (!ok) return text[start] == QLatin1Char('-') ? -HUGE_VAL : HUGE_VAL;
    return value;
}

}  // namespace globalsModule
