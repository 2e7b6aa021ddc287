#pragma once

// One month as the calendars show it: a grid of 37 day buttons in seven columns from Sunday to
// Saturday, the first of the month in the first row under its weekday, and the marks of its
// public holidays, school-holiday weekdays and school-date weekdays.

#include <QDate>
#include <QStringList>
#include <array>
#include <bitset>

namespace calendar {

// The years the calendars offer.
inline constexpr int kFirstYear = 1904;
inline constexpr int kLastYear = 2039;
inline constexpr int kDayButtons = 37;

// The first of the month of day, its year moved into the offered years.
QDate shownMonth(const QDate& day);

// The day number each button shows for the month (button index = row * 7 + column); 0 for a
// button outside the month, which is hidden.
std::array<int, kDayButtons> dayNumbers(int year, int month);

// Columns 0 and 6: the buttons that always carry the weekend mark.
inline bool isWeekendColumn(int button) {
    return button % 7 == 0 || button % 7 == 6;
}

enum class DayMark { None, PublicHoliday, SchoolHoliday };
using MonthMarks = std::array<DayMark, 32>;  // by day number, entry 0 unused

// The marks of the days of a month. A public holiday is marked whatever its weekday; a
// school-holiday day only on Monday to Friday and only when it reads as a day of that month
// and year, and it wins over a public holiday.
MonthMarks dayMarks(int year, int month, const QStringList& schoolHolidays);
// The same for the twelve months of the year (index 0 = January), in one pass over the list.
std::array<MonthMarks, 12> yearMarks(int year, const QStringList& schoolHolidays);

// The Monday-to-Friday days of year that a list of day texts names, per month (index 0 =
// January) by day number. An entry that is no day text of that year names nothing, so a
// two-digit year or anything after the year counts as no day.
std::array<std::bitset<32>, 12> weekdaysListed(int year, const QStringList& days);

}  // namespace calendar
