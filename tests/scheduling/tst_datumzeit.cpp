/*
 * Checks the conversions between clock texts, slot numbers and day texts, and the movable
 * holidays, against hand-worked tables and two calculations made here with QTime and QDate. The
 * slot functions take the day start and grid from the shared state g, so a test sets these before
 * it calls them. Before each data row `init` calls `resetState`, so a row has to set up what it
 * needs itself. `Feiertage` returns nothing to the tests: it leaves its days in static members,
 * which are read after the call.
 */
#include "scheduling/DatumZeit.h"
#include "shell/globalsModule.h"

#include <QTest>
#include <QTime>

using globalsModule::g;

namespace {

// Both fields have two digits, so texts made here sort as strings in the order of the times.
QString clock(const QTime& t) {
    return t.toString(QStringLiteral("hh.mm"));
}

// `start` is a clock text such as "08.00" and `grid` the slot length in minutes; nothing is
// checked, which lets a row pass grid 0.
void setGrid(const QString& start, qint64 grid) {
    g.mBeginn = start;
    g.Raster = grid;
}

// Easter Sunday by the anonymous Gregorian algorithm, independent of the program's rule.
QDate gregorianEaster(int y) {
    // Divisions are integer divisions throughout. For 2025: a = 11, h = 23, l = 6 and m = 0, so h
    // + l + 114 = 143, which gives month 4 and day 19 + 1 = 20.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, gg = (b - f + 1) / 3, h = (19 * a + b - d - gg + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    // A value of 1 takes the date back a week. In 2049 h = 28 and l = 6 would give 25 April; m =
    // 456 / 451 = 1 makes it 18 April.
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

}  // namespace

// Qt Test pairs a slot with its table through the `_data` suffix, so the two must be renamed
// together. A slot without a table runs once.
class TestDatumZeit : public QObject {
    Q_OBJECT
  private slots:
    void init() { globalsModule::resetState(); }

    void slotsRoundTripForEveryStartAndGrid_data();
    void slotsRoundTripForEveryStartAndGrid();
    void slotNumberOfTime_data();
    void slotNumberOfTime();
    void nextTime_data();
    void nextTime();
    void repairedTime_data();
    void repairedTime();
    void timeOfDay_data();
    void timeOfDay();

    void shiftedDay_data();
    void shiftedDay();
    void normalisedDay_data();
    void normalisedDay();
    void weekdayNames();
    void holidays_data();
    void holidays();
    void easterOfEveryYear();
};

void TestDatumZeit::slotsRoundTripForEveryStartAndGrid_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("grid");
    // Start times in steps of 5 minutes, both ends included, make 25 starts and 75 rows; many
    // starts, such as 07.35, are not on a 10 or 15 minute boundary of the hour.
    for (QTime start(7, 0); start <= QTime(9, 0); start = start.addSecs(5 * 60))
        for (const int grid : {5, 10, 15})
            QTest::addRow("%s/%d", qPrintable(clock(start)), grid) << start << grid;
}

void TestDatumZeit::slotsRoundTripForEveryStartAndGrid() {
    QFETCH(QTime, start);
    QFETCH(int, grid);
    setGrid(clock(start), grid);
    // The number of slots comes from the function under test, so the check below that it exceeds 1
    // keeps the loop from passing on next to nothing.
    const qint64 last = DatumZeit::ZeitnachNr(QStringLiteral("18.00"));
    QVERIFY(last > 1);
    for (qint64 n = 1; n <= last; ++n) {
        // Slots count from 1: slot 1 is the day start itself, hence n - 1 steps.
        const QString expected = clock(start.addSecs((n - 1) * grid * 60));
        const QString time = DatumZeit::NrnachZeit(n);
        QCOMPARE(time, expected);
        QCOMPARE(DatumZeit::ZeitnachNr(time), n);
    }
    // The last slot starts at or before the day's end, the one after it past the end.
    QVERIFY(DatumZeit::NrnachZeit(last) <= QStringLiteral("18.00"));
    // Comparing texts works because hours and minutes have two digits. With start 07.35 and grid
    // 10, slot 63 begins at 17.55 and slot 64 at 18.05.
    QVERIFY(DatumZeit::NrnachZeit(last + 1) > QStringLiteral("18.00"));
}

// From the day start on, the number is the whole steps elapsed plus 1: 16.30 is 510 minutes after
// 08.00, and 510 / 15 + 1 = 35.
void TestDatumZeit::slotNumberOfTime_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("slot");
    QTest::newRow("day start") << "08.00" << 15 << "08.00" << qint64(1);
    QTest::newRow("second") << "08.00" << 15 << "08.15" << qint64(2);
    QTest::newRow("inside a slot") << "08.00" << 15 << "08.25" << qint64(2);
    QTest::newRow("afternoon") << "08.00" << 15 << "16.30" << qint64(35);
    QTest::newRow("day end") << "08.00" << 15 << "18.00" << qint64(41);
    QTest::newRow("typed short") << "08.00" << 15 << "8.15" << qint64(2);
    // Minutes above 59 are counted on: 7 hours and 75 minutes are 08.15.
    QTest::newRow("minutes carry") << "08.00" << 15 << "07.75" << qint64(2);
    QTest::newRow("one step before") << "08.00" << 15 << "07.45" << qint64(0);
    // Slot 0 takes in both 07.50 and 07.40. Plain truncation of -10 / 15 plus 1 would give 1 for
    // 07.50, and rounding down would give -1 for 07.40, so neither formula alone meets these rows.
    QTest::newRow("inside step before") << "08.00" << 15 << "07.50" << qint64(0);
    QTest::newRow("toward zero") << "08.00" << 15 << "07.40" << qint64(0);
    QTest::newRow("two steps before") << "08.00" << 15 << "07.30" << qint64(-1);
    QTest::newRow("odd start") << "07.35" << 10 << "09.05" << qint64(10);
    // Grid 0 has to yield 0 instead of a division by zero.
    QTest::newRow("no grid") << "08.00" << 0 << "10.00" << qint64(0);
}

void TestDatumZeit::slotNumberOfTime() {
    QFETCH(QString, start);
    QFETCH(int, grid);
    QFETCH(QString, time);
    QFETCH(qint64, slot);
    setGrid(start, grid);
    QCOMPARE(DatumZeit::ZeitnachNr(time), slot);
}

// The step is added to the time as it stands, without moving it onto a slot: 07.50 plus 15 minutes
// is 08.05. Midnight is written 24.00 and does not wrap to 00.00.
void TestDatumZeit::nextTime_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("next");
    QTest::newRow("into the hour") << "08.45" << qint64(1) << 15 << "09.00";
    QTest::newRow("past midnight") << "23.45" << qint64(1) << 15 << "24.00";
    QTest::newRow("5-minute grid") << "08.35" << qint64(1) << 5 << "08.40";
    QTest::newRow("off the grid") << "07.50" << qint64(1) << 15 << "08.05";
    QTest::newRow("other grid's time") << "08.20" << qint64(1) << 5 << "08.25";
    QTest::newRow("several steps") << "08.00" << qint64(5) << 15 << "09.15";
    QTest::newRow("typed short") << "8.3" << qint64(1) << 10 << "08.40";
    // With a count of 0 the text comes back unpadded, unlike the results of real steps.
    QTest::newRow("no step, as given") << "8.3" << qint64(0) << 15 << "8.3";
}

void TestDatumZeit::nextTime() {
    QFETCH(QString, time);
    QFETCH(qint64, count);
    QFETCH(int, grid);
    QFETCH(QString, next);
    setGrid(QStringLiteral("11.00"), grid);  // the day start plays no part
    QCOMPARE(DatumZeit::Folgezeit(time, count), next);
}

// The repair only fills up the text and does not judge it, so "830" and an empty text also get
// ".00". A single minute digit counts as tens: "8.5" becomes "08.50".
void TestDatumZeit::repairedTime_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("repaired");
    QTest::newRow("both short") << "8.5"
                                << "08.50";
    QTest::newRow("short hour") << "8.30"
                                << "08.30";
    QTest::newRow("short minutes") << "10.5"
                                   << "10.50";
    // An existing point keeps ".00" from being added, so the minutes stay missing here.
    QTest::newRow("hour and point") << "8."
                                    << "08.";
    QTest::newRow("point and digit") << ".5"
                                     << ".50";
    QTest::newRow("hour only") << "8"
                               << "08.00";
    QTest::newRow("two-digit hour") << "10"
                                    << "10.00";
    QTest::newRow("no point") << "830"
                              << "830.00";
    QTest::newRow("empty") << ""
                           << ".00";
    QTest::newRow("complete") << "08.15"
                              << "08.15";
    QTest::newRow("complete afternoon") << "16.30"
                                        << "16.30";
}

void TestDatumZeit::repairedTime() {
    QFETCH(QString, typed);
    QFETCH(QString, repaired);
    QCOMPARE(DatumZeit::Zeitkorrekt(typed), repaired);
}

// Stricter than the slot calculation: "12.75" is refused, not carried. One minute digit again
// means tens, so "8.3" is 8.30 and passes, while "8.6" would be 8.60 and fails. Blanks around the
// text are accepted, digits outside ASCII are not.
void TestDatumZeit::timeOfDay_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("isTime");
    // clang-format off
    const QList<std::pair<const char*, bool>> cases = {
        {"8", true}, {"10.", true}, {"8.3", true}, {"08.30", true}, {"00.00", true},
        {"23.59", true}, {" 8.15 ", true},
        {"", false}, {"24.00", false}, {"25", false}, {"12.75", false}, {"8.6", false},
        {"12.60", false}, {"25:00.00", false}, {"8:30", false}, {"08.15 Uhr", false},
        {".30", false}, {"123.40", false}, {"0830.00", false}, {"8.305", false},
        {"\u0668.30", false},
    };
    // clang-format on
    for (const auto& [time, isTime] : cases)
        QTest::newRow(time) << QString::fromUtf8(time) << isTime;
}

void TestDatumZeit::timeOfDay() {
    QFETCH(QString, time);
    QFETCH(bool, isTime);
    QCOMPARE(DatumZeit::isTimeOfDay(time), isTime);
}

// A shift of 0 still rewrites the day with two digits, whereas `Folgezeit` leaves its text alone.
// Text that is no day with a four-digit year gives an empty result.
void TestDatumZeit::shiftedDay_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("shifted");
    QTest::newRow("into the new year") << "31.12.2024" << qint64(1) << "01.01.2025";
    QTest::newRow("back to a leap day") << "01.03.2024" << qint64(-1) << "29.02.2024";
    QTest::newRow("no leap day") << "28.02.2023" << qint64(1) << "01.03.2023";
    QTest::newRow("same day, written out") << "5.04.2026" << qint64(0) << "05.04.2026";
    QTest::newRow("a week back over a month") << "03.05.2026" << qint64(-7) << "26.04.2026";
    QTest::newRow("no day") << "32.01.2026" << qint64(1) << "";
    QTest::newRow("two-digit year") << "01.01.26" << qint64(1) << "";
}

void TestDatumZeit::shiftedDay() {
    QFETCH(QString, day);
    QFETCH(qint64, n);
    QFETCH(QString, shifted);
    QCOMPARE(DatumZeit::Datumplusx(day, n), shifted);
}

void TestDatumZeit::normalisedDay_data() {
    // Taken from the system clock so that the row with the short year holds in whatever year the
    // tests run.
    const QString year = QString::number(QDate::currentDate().year());
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("day");
    QTest::newRow("already a day text") << "12.05.2026"
                                        << "12.05.2026";
    QTest::newRow("short digits") << "3.6.2025"
                                  << "03.06.2025";
    QTest::newRow("current year short") << "3.6." + year.right(2) << "03.06." + year;
    // The weekday is dropped without being compared with the date: 12 May 2026 is in fact a
    // Tuesday.
    QTest::newRow("weekday in front") << "Mo, 12.05.2026"
                                      << "12.05.2026";
    QTest::newRow("blank before the year") << "Di. 3.6 2025"
                                           << "03.06.2025";
    QTest::newRow("no day") << "Montag"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDatumZeit::normalisedDay() {
    QFETCH(QString, text);
    QFETCH(QString, day);
    QCOMPARE(DatumZeit::datwandel(text), day);
}

void TestDatumZeit::weekdayNames() {
    // Saturday must be "Sonnabend", not "Samstag".
    const QStringList week{"Montag",  "Dienstag",  "Mittwoch", "Donnerstag",
                           "Freitag", "Sonnabend", "Sonntag"};
    for (int i = 0; i < 7; ++i)  // 1 June 2026 is a Monday
        QCOMPARE(DatumZeit::WoTag(QDate(2026, 6, 1 + i)), week[i]);
    // An invalid date gives no name; QString equality makes no difference between null and empty.
    QCOMPARE(DatumZeit::WoTag(QDate()), QString());
}

// The four days lie 2 days before and 1, 39 and 50 days after Easter Sunday. For 31 March 2024
// that gives 29 March, 1 April, 9 May and 20 May.
void TestDatumZeit::holidays_data() {
    QTest::addColumn<qint64>("year");
    QTest::addColumn<QString>("karfr");
    QTest::addColumn<QString>("ostermo");
    QTest::addColumn<QString>("himmelf");
    QTest::addColumn<QString>("pfingstmo");
    QTest::newRow("March Easter") << qint64(2024) << "29.03.2024"
                                  << "01.04.2024"
                                  << "09.05.2024"
                                  << "20.05.2024";
    QTest::newRow("April Easter") << qint64(2025) << "18.04.2025"
                                  << "21.04.2025"
                                  << "29.05.2025"
                                  << "09.06.2025";
    // In these last two years the date is a week earlier than the uncorrected calculation gives:
    // Easter is 18 April 2049 and 19 April 2076.
    QTest::newRow("25 April moved") << qint64(2049) << "16.04.2049"
                                    << "19.04.2049"
                                    << "27.05.2049"
                                    << "07.06.2049";
    QTest::newRow("26 April moved") << qint64(2076) << "17.04.2076"
                                    << "20.04.2076"
                                    << "28.05.2076"
                                    << "08.06.2076";
}

void TestDatumZeit::holidays() {
    QFETCH(qint64, year);
    DatumZeit::Feiertage(year);
    // QTEST compares with the named column of the current row, so the names must match those in
    // the table.
    QTEST(DatumZeit::Karfr, "karfr");
    QTEST(DatumZeit::Ostermo, "ostermo");
    QTEST(DatumZeit::Himmelf, "himmelf");
    QTEST(DatumZeit::Pfingstmo, "pfingstmo");
}

// Compares only the two days next to Easter, but over 200 years, which include the moved dates of
// 2049 and 2076.
void TestDatumZeit::easterOfEveryYear() {
    for (int year = 1900; year <= 2099; ++year) {
        DatumZeit::Feiertage(year);
        const QDate easter = gregorianEaster(year);
        QCOMPARE(DatumZeit::Ostermo, easter.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(DatumZeit::Karfr, easter.addDays(-2).toString(QStringLiteral("dd.MM.yyyy")));
    }
}

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDatumZeit)
#include "tst_datumzeit.moc"
