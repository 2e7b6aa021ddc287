#pragma once

// Time texts ("hh.mm"), slot numbers of the day grid and day texts ("dd.MM.yyyy").

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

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

// The time text count grid steps after time, on or off the day grid; count 0 returns time
// as given.
QString Folgezeit(const QString& time, qint64 count);
// Puts back the zeros of a time typed short: "8.5" -> "08.50", "8" -> "08.00".
// "10.5" gives 10.50; a supervision time sorts as text, so globalsModule::completedTime refuses it.
QString Zeitkorrekt(const QString& time);

// What a time field with the fixed mask (two hour places, a point, two minute places) holds
// after text was typed or pasted into it: digits fill the places in order, a third one past the
// point; a typed point ends the hour places; what no place takes is left out. "0830" ->
// "08.30", "25:00" -> "25.00", "7a.3:0" -> "7.30"; "8", "10." and "8.3" stay as they are.
QString throughTimeMask(const QString& text);
// Whether a time text, as a field stores it after its own completion, names a time of day:
// one or two hour digits up to 23, then maybe a point and up to two minute digits up to 59 (one
// digit counts tens, as the slot arithmetic reads 8.3 as 08.30); blanks around it do no harm.
// "8", "10.", "8.3" and "23.59" do; "", "24.00", "12.75", "8.6", "8:30" and "8 Uhr" do not.
bool isTimeOfDay(const QString& time);
// The one message that refuses a typed time that is no time of day.
QString timeRefusal();

// A day text read leniently ("5.04.2026"); an invalid date when it is none.
QDate readDay(const QString& text);
// The day text of a date: "dd.MM.yyyy".
QString dayText(const QDate& day);
// The day text n days after day (n may be negative); empty when day is no day text.
QString Datumplusx(const QString& day, qint64 n);
// A day text from a popup or field in the fixed form (a two-digit current year is widened);
// empty when it holds no day.
QString datwandel(const QString& text);
// The German weekday name ("Sonnabend" for Saturday); empty for an invalid date.
QString WoTag(const QDate& day);
// Easter Sunday of year by Gauss's rule with the constants of 1900 to 2099; no side effects.
QDate Ostersonntag(qint64 year);
// Sets Karfr, Ostermo, Himmelf and Pfingstmo to the holidays of year (1900 to 2099).
void Feiertage(qint64 year);
// The nationwide public holidays of year that the calendars mark, in the calendars' order:
// German Unity Day (from 1995), both days of Christmas, New Year's Day, Ascension Day,
// Easter Monday, Labour Day, Good Friday and Whit Monday. Leaves Feiertage's texts alone.
QList<QDate> Feiertagsliste(qint64 year);

// Easter Monday, Ascension Day, Good Friday and Whit Monday of the year last given to
// Feiertage (day texts).
extern QString Ostermo;
extern QString Himmelf;
extern QString Karfr;
extern QString Pfingstmo;
// Empties the four, as before the first Feiertage (the process-wide reset).
void resetHolidays();

}  // namespace DatumZeit
