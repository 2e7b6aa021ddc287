#pragma once

// Time texts ("hh.mm"), slot numbers of the day grid and day texts.

#include <QString>

namespace DatumZeit {

// The number a time text reads as: leading numeric part, point as separator; 0 otherwise.
double hhmmValue(const QString& text);
// 60 x the whole part + the two decimals (minute digits of 60 or more carry).
qint64 minuteCount(const QString& text);
// The time text of a minute count: at least two hour digits, a point, two minute digits.
QString timeText(qint64 minutes);

// The time text at which slot n starts (slot 1 = the day start).
QString NrnachZeit(qint64 n);
// The slot number of a time text: (d + R) / R for an offset of d minutes and a grid of R;
// 0 while no grid is set.
qint64 ZeitnachNr(const QString& time);

}  // namespace DatumZeit
