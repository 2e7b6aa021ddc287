#pragma once

// The school-holiday file "Ferien.txt" and the school-dates files "Termine <year>.txt", which
// the school keeps for the calendars. They are looked up in the program folder, else in the
// folder "Termine" beside it, and only ever read. Every day of a period becomes one day text
// of the list, so the calendars mark days by comparing single days.

#include <QString>
#include <QStringList>

namespace DatumZeit {

// The days of one period: the first day as it is written, then, when the last day is given
// and both read as days with the last not before the first, the days after it up to the last
// day as day texts, at most 60 of them.
QStringList periodDays(const QString& first, const QString& last);

// The file of that name in the program folder, else in the folder "Termine" beside it;
// empty when neither exists.
QString calendarFile(const QString& name);

// Refills feriendat from "Ferien.txt". A file that is missing, cannot be read, is over 5 MB or
// has a line over 4,000 characters leaves the list as it is.
void LeseFerien();
// Refills schuldat1 from the school-dates file of year, by the same rules.
void Leseschuldaten(qint64 year);

}  // namespace DatumZeit
