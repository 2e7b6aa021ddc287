#pragma once

// One month as the calendars show it: a grid of 37 day buttons in seven columns from Sunday to
// Saturday, the first of the month in the first row under its weekday, and the marks of its
// public holidays and school-holiday weekdays.

#include <QDate>
#include <QStringList>
#include <array>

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

// The marks of the days of a month, indexed by day number (entry 0 unused). A public holiday
// is marked whatever its weekday; a school-holiday day only on Monday to Friday and only when
// it reads as a day of that month and year, and it wins over a public holiday.
std::array<DayMark, 32> dayMarks(int year, int month, const QStringList& schoolHolidays);

}  // namespace calendar
