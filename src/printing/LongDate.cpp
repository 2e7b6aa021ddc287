/*
 * Builds the long date from its own German name tables, so no locale is involved.
 */
#include "printing/LongDate.h"

#include "scheduling/DatumZeit.h"

namespace printing {

QString longDate(const QDate& date) {
    static const char* const weekdays[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                           "Freitag", "Samstag",  "Sonntag"};
    static const char* const months[] = {"Januar",    "Februar", "März",     "April",
                                         "Mai",       "Juni",    "Juli",     "August",
                                         "September", "Oktober", "November", "Dezember"};
    // This check protects the table lookups: an invalid date has weekday and month 0, which would
    // index -1.
    if (!date.isValid()) return {};
    // Qt counts weekdays from Monday = 1 and months from 1, hence the - 1. The names are decoded
    // as UTF-8 because of the umlaut in "März".
    return QString::fromUtf8(weekdays[date.dayOfWeek() - 1]) + QStringLiteral(", ") +
           QString::number(date.day()) + QStringLiteral(". ") +
           QString::fromUtf8(months[date.month() - 1]) + QLatin1Char(' ') +
           QString::number(date.year());
}

QString longDateWithoutYear(const QDate& date) {
    const QString text = longDate(date);
    return text.left(qMax<qsizetype>(0, text.size() - 5));
}

QString longDay(const QString& dayText, bool withYear) {
    const QDate date = DatumZeit::readDay(dayText);
    if (!date.isValid()) return dayText;
    return withYear ? longDate(date) : longDateWithoutYear(date);
}

}  // namespace printing
