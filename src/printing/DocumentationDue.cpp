/*
 * Shifts the day text back a week and then, if need be, off a holiday.
 */
#include "printing/DocumentationDue.h"

#include "scheduling/DatumZeit.h"

namespace printing {

QString documentationDue(const QString& day) {
    const QDate date = DatumZeit::readDay(day);
    if (!date.isValid()) return {};
    const QString moved = DatumZeit::Datumplusx(day, -7);
    // Sets the year's holidays, so it runs before the comparisons below.
    DatumZeit::Feiertage(date.year());
    if (moved == DatumZeit::Ostermo || moved == DatumZeit::Pfingstmo || moved == DatumZeit::Himmelf)
        return DatumZeit::Datumplusx(moved, 1);
    if (moved == DatumZeit::Karfr) return DatumZeit::Datumplusx(moved, 4);
    return moved;
}

}  // namespace printing
