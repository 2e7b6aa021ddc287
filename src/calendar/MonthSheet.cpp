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
        const int day = button - column + 1;
        numbers[std::size_t(button)] = day >= 1 && day <= days ? day : 0;
    }
    return numbers;
}

std::array<DayMark, 32> dayMarks(int year, int month, const QStringList& schoolHolidays) {
    std::array<DayMark, 32> marks{};
    for (const QDate& day : DatumZeit::Feiertagsliste(year))
        if (day.month() == month) marks[std::size_t(day.day())] = DayMark::PublicHoliday;
    for (const QString& entry : schoolHolidays) {
        const QDate day = DatumZeit::readDay(entry);
        if (!day.isValid() || day.year() != year || day.month() != month) continue;
        if (day.dayOfWeek() > 5) continue;
        marks[std::size_t(day.day())] = DayMark::SchoolHoliday;
    }
    return marks;
}

}  // namespace calendar
