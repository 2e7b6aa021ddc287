/*
 * Formats dates through a fixed German locale and falls back to the stored text for unreadable
 * days.
 */
#include "printing/GermanDate.h"

#include "scheduling/DatumZeit.h"

#include <QLocale>

namespace printing {

QString longDate(const QDate& day) {
    if (!day.isValid()) return {};
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toString(day, QStringLiteral("dddd, d. MMMM yyyy"));
}

QString longDateWithoutYear(const QDate& day) {
    const QString text = longDate(day);
    // "Dienstag, 12. Mai 2026" has 22 characters, of which 17 stay; the lower bound covers the
    // empty text of an invalid date.
    return text.left(qMax<qsizetype>(0, text.size() - 5));
}

QString longDay(const QString& dayText, bool withYear) {
    const QDate day = DatumZeit::readDay(dayText);
    if (!day.isValid()) return dayText;
    return withYear ? longDate(day) : longDateWithoutYear(day);
}

QString normalDay(const QString& dayText) {
    const QDate day = DatumZeit::readDay(dayText);
    return day.isValid() ? DatumZeit::dayText(day) : dayText;
}

}  // namespace printing
