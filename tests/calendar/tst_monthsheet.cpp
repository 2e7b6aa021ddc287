/*
 * Checks the date arithmetic behind a month view: Easter and the public holidays derived from it,
 * the mark each day carries, the day number on each button and the range of years on offer. Tables
 * give a year and month with the expected days. Marks are read back through daysMarked(), and
 * school holidays reach calendar::dayMarks() as the weekday bits of a calendar::DayList.
 */
#include "calendar/CalendarFiles.h"
#include "calendar/MonthSheet.h"
#include "scheduling/DatumZeit.h"

#include <QTest>

using calendar::DayMark;

namespace {

QDate day(const char* text) {
    return DatumZeit::readDay(QString::fromLatin1(text));
}

// The days of the month that carry mark.
QList<int> daysMarked(const std::array<DayMark, 32>& marks, DayMark mark) {
    QList<int> days;
    for (int d = 1; d < 32; ++d)
        if (marks[std::size_t(d)] == mark) days << d;
    return days;
}

}  // namespace

class TestMonthSheet : public QObject {
    Q_OBJECT
  private slots:
    void easterSunday_data();
    void easterSunday();
    void holidayListLeavesFeiertageAlone();
    void publicHolidaysOfMonth_data();
    void publicHolidaysOfMonth();
    void dayButtonsOfMonth_data();
    void dayButtonsOfMonth();
    void schoolHolidayWeekdays_data();
    void schoolHolidayWeekdays();
    void yearKeptInOfferedRange_data();
    void yearKeptInOfferedRange();
};

void TestMonthSheet::easterSunday_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("easter");
    // Gauss's rule has two exceptions. For 1954, a is 1954 mod 19 = 16 and d is 28, and the plain
    // formula gives 25 April; as a is over 10, Easter moves a week earlier to the 18th.
    QTest::newRow("25 April with d 28, a > 10") << 1954 << day("18.04.1954");
    // The plain formula gives 26 April, which also moves back a week, to the 19th.
    QTest::newRow("26 April") << 1981 << day("19.04.1981");
    QTest::newRow("early April") << 2012 << day("08.04.2012");
    QTest::newRow("late April") << 2019 << day("21.04.2019");
    QTest::newRow("March") << 2024 << day("31.03.2024");
    // The counterpart to 1954: the formula gives 25 April here too, but d is 29, so the date must
    // stay. Moving back every 25 April would break this row.
    QTest::newRow("25 April kept") << 2038 << day("25.04.2038");
}

void TestMonthSheet::easterSunday() {
    QFETCH(int, year);
    QFETCH(QDate, easter);
    QCOMPARE(DatumZeit::Ostersonntag(year), easter);
}

// Feiertage() leaves its results in shared DatumZeit strings, while Feiertagsliste() returns its
// own list. Calling them for different years, 2025 first, shows whether the second call overwrites
// the first one's strings.
void TestMonthSheet::holidayListLeavesFeiertageAlone() {
    DatumZeit::Feiertage(2025);
    const QList<QDate> days = DatumZeit::Feiertagsliste(2012);
    // The comparison includes the order, which is not that of the calendar: 3 October and
    // Christmas come before New Year.
    QCOMPARE(days, (QList<QDate>{day("03.10.2012"), day("25.12.2012"), day("26.12.2012"),
                                 day("01.01.2012"), day("17.05.2012"), day("09.04.2012"),
                                 day("01.05.2012"), day("06.04.2012"), day("28.05.2012")}));
    QCOMPARE(DatumZeit::Ostermo, QStringLiteral("21.04.2025"));
    QCOMPARE(DatumZeit::Karfr, QStringLiteral("18.04.2025"));
    QCOMPARE(DatumZeit::Himmelf, QStringLiteral("29.05.2025"));
    QCOMPARE(DatumZeit::Pfingstmo, QStringLiteral("09.06.2025"));
}

void TestMonthSheet::publicHolidaysOfMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<int>>("days");
    // Easter Sunday, the 8th, is not marked as a public holiday; only the Friday and Monday around
    // it are.
    QTest::newRow("Good Friday, Easter Monday") << 2012 << 4 << QList<int>{6, 9};
    QTest::newRow("Labour Day, Ascension, Whit Monday") << 2012 << 5 << QList<int>{1, 17, 28};
    // This row and the next pin the first year in which 3 October is marked.
    QTest::newRow("no Unity Day in 1994") << 1994 << 10 << QList<int>{};
    QTest::newRow("Unity Day from 1995") << 1995 << 10 << QList<int>{3};
    QTest::newRow("Christmas") << 2012 << 12 << QList<int>{25, 26};
    QTest::newRow("New Year") << 2013 << 1 << QList<int>{1};
    // Easter 2024 is 31 March, so Easter Monday falls into April and must not appear here.
    QTest::newRow("Good Friday in March") << 2024 << 3 << QList<int>{29};
    // Easter 2008 is 23 March, and 39 days later is 1 May. Two holidays share that day, which is
    // listed once.
    QTest::newRow("Ascension on 1 May") << 2008 << 5 << QList<int>{1, 12};
}

void TestMonthSheet::publicHolidaysOfMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QList<int>, days);
    // No school holidays are passed in, because they would cover public holidays on the same day.
    const auto marks = calendar::dayMarks(year, month, {});
    QCOMPARE(daysMarked(marks, DayMark::PublicHoliday), days);
    QVERIFY(daysMarked(marks, DayMark::SchoolHoliday).isEmpty());
}

// firstButton is the weekday of the 1st counted from Sunday as 0. The rows cover all seven
// starting weekdays, the leap years 2000 and 2024, and both ends of the offered range.
void TestMonthSheet::dayButtonsOfMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstButton");
    QTest::addColumn<int>("length");
    QTest::newRow("Sunday, 28 days") << 2015 << 2 << 0 << 28;
    QTest::newRow("Monday, 31 days") << 2024 << 1 << 1 << 31;
    QTest::newRow("Tuesday, 29 days (2000)") << 2000 << 2 << 2 << 29;
    QTest::newRow("Wednesday, 28 days (2023)") << 2023 << 2 << 3 << 28;
    QTest::newRow("Thursday, 29 days (2024)") << 2024 << 2 << 4 << 29;
    QTest::newRow("Friday, 31 days") << 2024 << 3 << 5 << 31;
    // The longest reach: 6 empty buttons and 31 days fill indexes 0 to 36.
    QTest::newRow("Saturday, 31 days: ends on the last button") << 2025 << 3 << 6 << 31;
    QTest::newRow("Saturday, 30 days") << 2023 << 4 << 6 << 30;
    QTest::newRow("first offered month") << 1904 << 1 << 5 << 31;
    QTest::newRow("last offered month") << 2039 << 12 << 4 << 31;
}

void TestMonthSheet::dayButtonsOfMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstButton);
    QFETCH(int, length);
    const auto numbers = calendar::dayNumbers(year, month);
    for (int b = 0; b < calendar::kDayButtons; ++b) {
        // Buttons before the 1st and after the last day must hold 0. With firstButton 6, button 6
        // shows 1 and button 36 shows 31.
        const bool inMonth = b >= firstButton && b < firstButton + length;
        QCOMPARE(numbers[std::size_t(b)], inMonth ? b - firstButton + 1 : 0);
    }
}

void TestMonthSheet::schoolHolidayWeekdays_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<int>>("yellow");
    QTest::addColumn<QList<int>>("pink");

    // A period over the turn of the year, as the reader lists it.
    QStringList winter;
    // Each day becomes an entry of its own. The same list serves both rows below, so each must
    // pick out only the days of its own year and month.
    for (QDate d = day("21.12.2012"); d <= day("05.01.2013"); d = d.addDays(1))
        winter << DatumZeit::dayText(d);
    // School holidays win over public ones: the 25th and 26th are yellow and pink stays empty. The
    // weekends of the 22nd and 29th carry neither mark.
    QTest::newRow("December: Christmas on weekdays ends yellow")
        << winter << 2012 << 12 << QList<int>{21, 24, 25, 26, 27, 28, 31} << QList<int>{};
    QTest::newRow("January: nothing on Saturday the 5th")
        << winter << 2013 << 1 << QList<int>{1, 2, 3, 4} << QList<int>{};
    // 6 and 9 April stay pink because the list does not contain them.
    QTest::newRow("first day written short")
        << QStringList{"2.4.2012"} << 2012 << 4 << QList<int>{2} << QList<int>{6, 9};
    // 25.02.2015 is a Wednesday, so reading the two-digit year as 2015, or overlooking the
    // trailing x, would give a yellow day.
    QTest::newRow("two-digit year, other year, no dates, empty")
        << QStringList{"25.02.15", "25.02.2014", "", "Ferien", "31.02.2015", "25.02.2015x"} << 2015
        << 2 << QList<int>{} << QList<int>{};
    QTest::newRow("repeated day") << QStringList{"25.02.2015", "25.02.2015"} << 2015 << 2
                                  << QList<int>{25} << QList<int>{};
}

void TestMonthSheet::schoolHolidayWeekdays() {
    QFETCH(QStringList, entries);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QList<int>, yellow);
    QFETCH(QList<int>, pink);
    calendar::DayList list;
    // Each entry is added as a period without an end, which marks its first day alone.
    for (const QString& entry : entries) list.addPeriod(entry, {});
    const auto marks = calendar::dayMarks(year, month, list.weekdays(year));
    QCOMPARE(daysMarked(marks, DayMark::SchoolHoliday), yellow);
    QCOMPARE(daysMarked(marks, DayMark::PublicHoliday), pink);
}

// The result is always the first of a month. Only the year is held within 1904 to 2039 while the
// month is kept: 28.02.1900 becomes 01.02.1904, not January 1904.
void TestMonthSheet::yearKeptInOfferedRange_data() {
    QTest::addColumn<QDate>("given");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("inside") << day("15.03.2024") << day("01.03.2024");
    QTest::newRow("first day") << day("01.01.1904") << day("01.01.1904");
    QTest::newRow("before") << day("28.02.1900") << day("01.02.1904");
    QTest::newRow("after") << day("31.12.2100") << day("01.12.2039");
}

void TestMonthSheet::yearKeptInOfferedRange() {
    QFETCH(QDate, given);
    QFETCH(QDate, shown);
    QCOMPARE(calendar::shownMonth(given), shown);
}

QTEST_GUILESS_MAIN(TestMonthSheet)
#include "tst_monthsheet.moc"
