#pragma once

// The school-holiday file "Ferien.txt" and the school-dates files "Termine <year>.txt", which
// the school keeps for the calendars. They are looked up in the program folder, else in the
// folder "Termine" beside it, and only ever read, each once when a calendar needs it. A file
// holds its periods as it writes them, so that a file at the bound of the program's reader stays
// small in memory and a month is marked quickly.

#include "calendar/MonthSheet.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace calendar {

// The days that the periods of a calendar file name.
class DayList {
  public:
    // One period: its first day as the file gives it, when it reads as a day; and when the last day
    // is given and both read as days with the last not before the first, the days after the first
    // up to the last day, at most 60 of them.
    void addPeriod(QStringView first, QStringView last);
    // The Monday-to-Friday days of year that the periods name.
    YearDays weekdays(int year) const;

  private:
    struct Period {
        qint64 first = 0;  // Julian day; 0 when the first day names none
        qint64 from = 0;   // the following days, Julian days; none when to < from
        qint64 to = -1;
    };
    QList<Period> periods_;
};

// The file of that name in the program folder, else in the folder "Termine" beside it;
// empty when neither holds a regular file of that name.
QString calendarFile(const QString& name);

// "Ferien.txt": a period on every line, the first line included (it holds the list's name),
// from the third and fourth ";"-separated fields. Nothing when there is no file or it is not
// plain text within the bounds of the program's reader: the calendars then mark no school
// holidays.
[[nodiscard]] std::optional<DayList> readHolidays();
// The school-dates file of year: a period on every line after the first, from the second and
// third fields; nothing by the same rules.
[[nodiscard]] std::optional<DayList> readSchoolDates(int year);

}  // namespace calendar
