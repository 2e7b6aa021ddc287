#pragma once

// One month as the calendars show it: a grid of 37 day buttons in seven columns from Sunday to
// Saturday, the first of the month in the first row under its weekday, and the marks of its
// public holidays, school-holiday weekdays and school-date weekdays.

#include <QDate>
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

// Days of a year by month (index 0 = January) and day number.
using YearDays = std::array<std::bitset<32>, 12>;

// The marks of the days of a month, given the Monday-to-Friday school-holiday days of the
// year. A public holiday is marked whatever its weekday; a school-holiday day wins over it.
MonthMarks dayMarks(int year, int month, const YearDays& schoolHolidays);
// The same for the twelve months of the year (index 0 = January).
std::array<MonthMarks, 12> yearMarks(int year, const YearDays& schoolHolidays);

}  // namespace calendar
