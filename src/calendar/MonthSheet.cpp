/*
 * Works out what a month shows without touching a widget: which day number falls on which button,
 * and which mark each day carries. dayMarks picks one month out of yearMarks, so both follow the
 * same precedence between marks. Nothing is kept between calls.
 */
#include "calendar/MonthSheet.h"

#include "scheduling/DatumZeit.h"

#include <algorithm>

namespace calendar {

QDate shownMonth(const QDate& day) {
    const QDate d = day.isValid() ? day : QDate::currentDate();
    return QDate(std::clamp(d.year(), kFirstYear, kLastYear), d.month(), 1);
}

std::array<int, kDayButtons> dayNumbers(int year, int month) {
    std::array<int, kDayButtons> numbers{};
    const QDate first(year, month, 1);
    if (!first.isValid()) return numbers;
    const int column = first.dayOfWeek() % 7;  // Sunday 0 ... Saturday 6
    const int days = first.daysInMonth();
    for (int button = 0; button < kDayButtons; ++button) {
        // 1 May 2012 is a Tuesday, so column is 2: button 2 gets 1 and button 32 gets 31.
        const int day = button - column + 1;
        numbers[std::size_t(button)] = day >= 1 && day <= days ? day : 0;
    }
    return numbers;
}

MonthMarks dayMarks(int year, int month, const YearDays& schoolHolidays) {
    return yearMarks(year, schoolHolidays)[std::size_t(month - 1)];
}

std::array<MonthMarks, 12> yearMarks(int year, const YearDays& schoolHolidays) {
    std::array<MonthMarks, 12> marks{};
    for (const QDate& day : DatumZeit::Feiertagsliste(year))
        marks[std::size_t(day.month() - 1)][std::size_t(day.day())] = DayMark::PublicHoliday;
    // Runs after the public holidays, so a school holiday overwrites them.
    for (std::size_t m = 0; m < 12; ++m)
        for (std::size_t d = 1; d < 32; ++d)
            if (schoolHolidays[m].test(d)) marks[m][d] = DayMark::SchoolHoliday;
    return marks;
}

}  // namespace calendar
