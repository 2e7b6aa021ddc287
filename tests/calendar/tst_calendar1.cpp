// The year calendar: its form, the twelve month grids, the marks of weekends, public holidays,
// school holidays and school dates, the year and month buttons, and how it is opened and closed.

#include "calendar/DayMarks.h"
#include "calendar/ui/Calendar1.h"
#include "menus/ui/MenuDispatch.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/ShowMSG.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Shows whole years in the year calendar and compares the marks on its 444 day buttons with
// expected dates. The buttons form twelve blocks of 37, one per month, so an index gives the month
// and the weekday column, and the caption gives the day. The tests write holiday and school-date
// files, open the window with Calendar1::get(), choose a date or year, and let daysMarked()
// translate buttons back into day texts. Files must be written before the year is loaded, because
// redrawing the same year does not read the school dates again.
QDate day(const char* text) {
    return DatumZeit::readDay(QString::fromLatin1(text));
}

void write(const QString& path, const QByteArray& bytes) {
    // The folder of the school dates may not exist yet, and opening a file for writing does not
    // create folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Opening with WriteOnly empties an existing file, which lets a test replace a list it wrote
    // earlier.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The shown days of the year that carry mark, as day texts, in calendar order.
QStringList daysMarked(const Calendar1* c, const QString& mark) {
    // The buttons carry only a day number, so the year has to come from the window.
    const int year = c->whichDate().year();
    QStringList days;
    for (int i = 0; i < Calendar1::kDayButtons; ++i) {
        const QPushButton* b = c->BevelButton1(i);
        // A hidden button may still hold a number of another year. In February 2026 button 65
        // keeps the caption 23 and would count that day twice.
        if (!b->isHidden() && markOf(b) == mark)
            days << DatumZeit::dayText(QDate(year, i / 37 + 1, b->text().toInt()));
    }
    return days;
}

// The same for Monday to Friday only: weekends carry their mark anyway.
QStringList weekdaysMarked(const Calendar1* c, const QString& mark) {
    QStringList days;
    // dayOfWeek() counts Monday as 1 and Sunday as 7, so up to 5 means Monday to Friday.
    for (const QString& d : daysMarked(c, mark))
        if (DatumZeit::readDay(d).dayOfWeek() <= 5) days << d;
    return days;
}

void showYear(Calendar1* c, int year) {
    c->PopupYear()->setCurrentIndex(year - 1904);
    // After a year is shown whichDate() stands on 1 December, whatever month was asked for. Tests
    // may therefore take only the year from it.
    QCOMPARE(c->whichDate(), QDate(year, 12, 1));
}

// Returns a list instead of one index, so that no button down and several buttons down can both be
// told apart from the normal case.
QList<int> pressedMonths(const Calendar1* c) {
    QList<int> pressed;
    for (int i = 0; i < 12; ++i)
        if (c->Mon(i)->isChecked()) pressed << i;
    return pressed;
}

}  // namespace

// There is no cleanup() slot here, and grid() expects a popup without a choice in each of its
// rows. A window must therefore not outlive the test that opened it.
class TestCalendar1 : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();

    void form();
    void formPlaces_data();
    void formPlaces();
    void dayButtonShowsMarkAndNumber();
    void grid_data();
    void grid();
    void easterText_data();
    void easterText();
    void holidayMarks_data();
    void holidayMarks();
    void hiddenWeekendCellKeepsItsMark();
    void redrawIsStable();
    void schoolDatesLoadOnYearChangeOnly();
    void monthButtons_data();
    void monthButtons();
    void openedFromHelpMenuAndClosedByADay();
    void yearOutsideThePopup_data();
    void yearOutsideThePopup();
    void helpText();
};

void TestCalendar1::initTestCase() {
    globalsModule::setProgramFolder(QStringLiteral(QUINTARA_SOURCE_DIR));
    // Green is needed here for the school dates. Without its picture markOf() would skip the
    // comparison and answer "?" for such a day.
    QVERIFY(Pictures::rosa() && Pictures::gelb() && Pictures::gruen());
}

void TestCalendar1::form() {
    TestProgram program;
    // Constructed directly, the window has an empty year popup and blank day buttons; get() is
    // what fills the popup.
    Calendar1 c;  // as built, before the window's logic runs
    QCOMPARE(c.windowTitle(), QStringLiteral("Kalender"));
    QCOMPARE(c.content()->size(), QSize(920, 434));
    QCOMPARE(c.minimumSize(), c.maximumSize());
    QCOMPARE(c.content()->palette().color(QPalette::Window), QColor(255, 247, 211));

    const QList<QWidget*> made =
        c.content()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // 444 day buttons, 168 weekday captions, 12 month buttons and 5 vertical lines are 629. The
    // year popup, the horizontal line and the info icon complete the 632.
    QCOMPARE(made.size(), 632);
    // Twelve months with 37 cells each give 444, and twelve months with seven captions above and
    // seven below give 168.
    QCOMPARE(c.controls<QPushButton>(QStringLiteral("BevelButton1")).size(), 444);
    QCOMPARE(c.controls<QLabel>(QStringLiteral("StaticText1")).size(), 168);
    QCOMPARE(c.controls<QPushButton>(QStringLiteral("Mon")).size(), 12);
    QCOMPARE(c.controls<QFrame>(QStringLiteral("Separator2")).size(), 5);
    // The first and the last made: day button 38 comes after the info icon.
    QCOMPARE(made.first(), c.PopupYear());
    // Child widgets are listed in the order they were created, which is also the order in which
    // they are stacked and so part of the form.
    QCOMPARE(made.at(1), c.BevelButton1(0));
    QCOMPARE(made.at(630), c.InfoKomp1());
    QCOMPARE(made.at(631), c.BevelButton1(38));
    QCOMPARE(made.indexOf(c.Separator2(4)) + 1, made.indexOf(c.Separator2(0)));
    QCOMPARE(c.PopupYear()->count(), 0);

    // The weekend columns carry the pink mark from the start; Monday to Friday nothing.
    const QList<int> pinkUpToApril = {0,  6,  7,  13,  14,  20,  21,  27,  28,  34,  35,  37, 43,
                                      44, 50, 51, 57,  58,  64,  65,  71,  72,  74,  80,  81, 87,
                                      88, 94, 95, 101, 102, 108, 109, 111, 117, 118, 124, 125};
    // November's block starts at 37 * 10 = 370. Its Sundays are 370, 377 and so on, its Saturdays
    // 376, 383 and so on.
    const QList<int> pinkNovember = {370, 376, 377, 383, 384, 390, 391, 397, 398, 404, 405};
    QList<int> pink;
    for (int i = 0; i < 444; ++i) {
        const QPushButton* b = c.BevelButton1(i);
        QVERIFY(b->text().isEmpty() && !b->isHidden());
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        const QString mark = markOf(b);
        // Any picture other than pink fails here, with the name of the mark in the message.
        QVERIFY2(mark.isEmpty() || mark == QStringLiteral("rosa"), qPrintable(mark));
        if (!mark.isEmpty()) pink << i;
    }
    // Each block has six Sunday and five Saturday cells, so 12 * 11 = 132.
    QCOMPARE(pink.size(), 132);
    // Three full months give 33 entries; the other five are the first weekend cells of April,
    // whose block starts at 111.
    QCOMPARE(pink.mid(0, 38), pinkUpToApril);
    QCOMPARE(pink.mid(pink.indexOf(370), 11), pinkNovember);
    // 36 and 38 are Monday cells of January and February. 220 is cell 35 of June, a Sunday, and
    // 221 the Monday after it.
    QVERIFY(!pink.contains(36) && !pink.contains(38) && pink.contains(220) && !pink.contains(221));

    for (int i = 0; i < 12; ++i) {
        QVERIFY(c.Mon(i)->isCheckable() && !c.Mon(i)->isChecked());
        QCOMPARE(c.Mon(i)->focusPolicy(), Qt::NoFocus);
        QVERIFY(c.Mon(i)->font().bold());
    }
    QCOMPARE(c.Mon(0)->text(), QStringLiteral("Januar"));
    QCOMPARE(c.Mon(2)->text(), QStringLiteral("März"));
    QCOMPARE(c.Mon(11)->text(), QStringLiteral("Dezember"));
    QCOMPARE(c.StaticText1(0)->text(), QStringLiteral("So"));
    // A caption's index is 14 per month, plus 7 below the grid, plus the weekday from Sunday as 0.
    // 159 is 14 * 11 + 5, the Friday above December.
    QCOMPARE(c.StaticText1(159)->text(), QStringLiteral("Fr"));
    QCOMPARE(c.Separator2(4)->frameShape(), QFrame::VLine);
    QCOMPARE(c.Separator6()->frameShape(), QFrame::HLine);
}

// The index is -1 for a control that exists only once. An invalid colour means that the row checks
// the place alone.
void TestCalendar1::formPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QColor>("colour");
    // A default QColor is invalid, which is how formPlaces() recognises a row without a colour.
    const QColor none;
    const QColor red(255, 0, 2), blue(5, 17, 255), darkRed(210, 6, 11);
    // clang-format off
    QTest::newRow("January 1")         << "BevelButton1" << 0   << QRect(17, 89, 19, 17)   << none;
    // The index is 37 per month plus the cell, so 36 is January's last cell, a Monday in the sixth
    // row.
    QTest::newRow("January cell 36")   << "BevelButton1" << 36  << QRect(38, 184, 19, 17)  << none;
    QTest::newRow("February cell 0")   << "BevelButton1" << 37  << QRect(172, 89, 19, 17)  << none;
    QTest::newRow("made last")         << "BevelButton1" << 38  << QRect(192, 89, 19, 17)  << none;
    QTest::newRow("March cell 36")     << "BevelButton1" << 110 << QRect(342, 184, 19, 17) << none;
    QTest::newRow("April Monday")      << "BevelButton1" << 126 << QRect(491, 127, 19, 17) << none;
    QTest::newRow("April Saturday")    << "BevelButton1" << 131 << QRect(591, 127, 19, 17) << none;
    // June's cell 0 stands at x 767, but the Sunday four rows below stands at 768. Places cannot
    // be worked out from a fixed column width, so they are pinned one by one.
    QTest::newRow("June cell 0")       << "BevelButton1" << 185 << QRect(767, 89, 19, 17)  << none;
    QTest::newRow("June row 4 Sunday") << "BevelButton1" << 213 << QRect(768, 165, 19, 17) << none;
    QTest::newRow("June cell 35")      << "BevelButton1" << 220 << QRect(768, 184, 19, 17) << none;
    QTest::newRow("June cell 36")      << "BevelButton1" << 221 << QRect(788, 184, 19, 17) << none;
    // July opens the lower half of the window: the same x as January, with y 283 instead of 89.
    QTest::newRow("July cell 0")       << "BevelButton1" << 222 << QRect(17, 283, 19, 17)  << none;
    QTest::newRow("October cell 0")    << "BevelButton1" << 333 << QRect(470, 283, 19, 17) << none;
    QTest::newRow("September Monday")  << "BevelButton1" << 297 << QRect(342, 283, 19, 17) << none;
    QTest::newRow("December cell 35")  << "BevelButton1" << 442 << QRect(767, 378, 19, 17) << none;
    QTest::newRow("December cell 36")  << "BevelButton1" << 443 << QRect(788, 378, 19, 17) << none;
    QTest::newRow("January So")        << "StaticText1"  << 0   << QRect(15, 70, 20, 20)   << red;
    QTest::newRow("February Mo above") << "StaticText1"  << 15  << QRect(193, 70, 24, 20)  << blue;
    QTest::newRow("February Mo below") << "StaticText1"  << 22  << QRect(193, 205, 20, 20) << blue;
    QTest::newRow("April Sa above")    << "StaticText1"  << 48  << QRect(591, 70, 20, 20)  << darkRed;
    // The Saturday captions above and below April differ in colour, so both are listed.
    QTest::newRow("April Sa below")    << "StaticText1"  << 55  << QRect(591, 205, 20, 20) << red;
    QTest::newRow("June So")           << "StaticText1"  << 70  << QRect(768, 70, 20, 20)  << red;
    QTest::newRow("August So below")   << "StaticText1"  << 105 << QRect(171, 398, 20, 20) << red;
    QTest::newRow("September Mi")      << "StaticText1"  << 115 << QRect(379, 262, 20, 20) << blue;
    QTest::newRow("December Mo above") << "StaticText1"  << 155 << QRect(789, 262, 20, 20) << blue;
    QTest::newRow("December Mo below") << "StaticText1"  << 162 << QRect(788, 398, 20, 20) << blue;
    QTest::newRow("December Sa below") << "StaticText1"  << 167 << QRect(888, 398, 20, 20) << red;
    QTest::newRow("Januar")            << "Mon"          << 0   << QRect(42, 48, 99, 18)   << none;
    QTest::newRow("Juli")              << "Mon"          << 6   << QRect(41, 241, 100, 18) << none;
    QTest::newRow("Dezember")          << "Mon"          << 11  << QRect(788, 241, 98, 18) << none;
    QTest::newRow("leftmost line")     << "Separator2"   << 4   << QRect(166, 41, 1, 377)  << none;
    QTest::newRow("line 0")            << "Separator2"   << 0   << QRect(464, 41, 5, 377)  << none;
    QTest::newRow("line 1")            << "Separator2"   << 1   << QRect(314, 41, 5, 377)  << none;
    QTest::newRow("half-years")        << "Separator6"   << -1  << QRect(17, 225, 890, 6)  << none;
    QTest::newRow("info icon")         << "InfoKomp1"    << -1  << QRect(883, 9, 25, 25)   << none;
    QTest::newRow("year popup")        << "PopupYear"    << -1  << QRect(424, 9, 90, 20)   << none;
    // clang-format on
}

void TestCalendar1::formPlaces() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, place);
    QFETCH(QColor, colour);
    TestProgram program;
    Calendar1 c;
    QWidget* w = c.control(name, index);
    // Stops before the geometry is read if no control has this name and index.
    QVERIFY(w);
    QCOMPARE(w->geometry(), place);
    if (colour.isValid()) QCOMPARE(w->palette().color(QPalette::WindowText), colour);
}

void TestCalendar1::dayButtonShowsMarkAndNumber() {
    // 19 x 17 pixels leave no room beside the picture: both must still show.
    TestProgram program;
    Calendar1 c;
    // Button 35 is a Sunday cell and carries the pink mark from the start; the test adds a
    // two-digit number to it.
    QPushButton* b = c.BevelButton1(35);
    b->setText(QStringLiteral("28"));
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    const QImage shown = b->grab().toImage();
    // One pixel inside the picture serves as the reference colour; the count below accepts exact
    // matches only.
    const QColor pink = imageOf(Pictures::rosa()).pixelColor(6, 6);
    int markPixels = 0, textPixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor p = shown.pixelColor(x, y);
            if (p == pink) ++markPixels;
            // Lightness runs from 0 to 255, so below 80 means the dark strokes of the digits.
            if (p.lightness() < 80) ++textPixels;
        }
    }
    // The limits ask only whether picture and number are both present. How many pixels the digits
    // cover depends on the font.
    QVERIFY2(markPixels > 5, qPrintable(QString::number(markPixels)));
    QVERIFY2(textPixels > 5, qPrintable(QString::number(textPixels)));
}

// firstButton is an index over the whole year: 37 for each month before, plus the weekday of the
// 1st. March 2025 starts on a Saturday: 74 + 6 = 80, and its 31 days reach 110, the last cell of
// the block.
void TestCalendar1::grid_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstButton");
    QTest::addColumn<int>("length");
    QTest::newRow("January 2023, Sunday") << 2023 << 1 << 0 << 31;
    QTest::newRow("March 2025, Saturday") << 2025 << 3 << 80 << 31;
    QTest::newRow("February 2024") << 2024 << 2 << 41 << 29;
    QTest::newRow("February 2026, Sunday") << 2026 << 2 << 37 << 28;
    QTest::newRow("December 2039") << 2039 << 12 << 411 << 31;
}

void TestCalendar1::grid() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstButton);
    QFETCH(int, length);
    TestProgram program;
    Calendar1* c = Calendar1::get();
    QCOMPARE(c->PopupYear()->count(), 136);
    // A year already chosen here would mean that the window of an earlier row is still in use.
    QCOMPARE(c->PopupYear()->currentIndex(), -1);
    // The day within the month does not matter; the 10th is just a date in the month under test.
    c->GetDate(QDate(year, month, 10));
    QCOMPARE(c->PopupYear()->currentText(), QString::number(year));
    const int block = 37 * (month - 1);
    for (int i = block; i < block + 37; ++i) {
        const bool inMonth = i >= firstButton && i < firstButton + length;
        // Cells before the 1st and after the last day are hidden, and only the visible ones have
        // their captions compared.
        QCOMPARE(c->BevelButton1(i)->isHidden(), !inMonth);
        if (inMonth) QCOMPARE(c->BevelButton1(i)->text(), QString::number(i - firstButton + 1));
    }
}

void TestCalendar1::easterText_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("easter");
    // The text has no leading zero in the day, so Datumplusx() has to accept "5.04.2015" as well
    // as "31.03.2024".
    QTest::newRow("April, one digit") << 2015 << "5.04.2015";
    QTest::newRow("March") << 2024 << "31.03.2024";
    // The plain Gauss formula yields 26 April for 1981 and 25 April for 1954. Its two exceptions
    // move both Sundays one week earlier.
    QTest::newRow("26 April becomes 19") << 1981 << "19.04.1981";
    QTest::newRow("25 April becomes 18") << 1954 << "18.04.1954";
}

void TestCalendar1::easterText() {
    QFETCH(int, year);
    QFETCH(QString, easter);
    QCOMPARE(Calendar1::Ostersonntag(year), easter);
    // One day after "5.04.2015" is "06.04.2015", now with two digits; one day after "31.03.2024"
    // crosses into April. The other movable holidays depend on such steps.
    QCOMPARE(Calendar1::Datumplusx(easter, 1),
             DatumZeit::dayText(DatumZeit::readDay(easter).addDays(1)));
}

// Pink is listed for Monday to Friday only, as weekends have it anyway. A public holiday on a
// weekend is therefore missing from that column.
void TestCalendar1::holidayMarks_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QByteArray>("holidays");
    QTest::addColumn<QByteArray>("dates");  // "Termine <year>.txt"
    QTest::addColumn<QStringList>("pink");  // Monday to Friday
    QTest::addColumn<QStringList>("yellow");
    QTest::addColumn<QStringList>("green");
    QTest::addColumn<QStringList>("weekend");  // days that keep the pink weekend mark

    // Shared by three rows, since the period runs across the turn of the year and has to be marked
    // in both years.
    const QByteArray christmas = "Ferien 2024/25\n2024;Weihnachten;23.12.2024;06.01.2025\n";
    // Ascension Day is 39 days after Easter and Whit Monday 50, giving 14 and 25 May. 3 October
    // and 26 December 2015 are Saturdays and so not in the weekday list.
    QTest::newRow("2015: Easter on the 5th of April")
        << 2015 << QByteArray() << QByteArray()
        << QStringList{"01.01.2015", "03.04.2015", "06.04.2015", "01.05.2015",
                       "14.05.2015", "25.05.2015", "25.12.2015"}
        << QStringList{} << QStringList{} << QStringList{"05.04.2015", "03.10.2015"};
    // 3 October 1994 is a Monday and carries no mark. New Year's Day, 1 May and 25 December fall
    // on a weekend that year.
    QTest::newRow("1994: no Unity Day")
        << 1994 << QByteArray() << QByteArray()
        << QStringList{"01.04.1994", "04.04.1994", "12.05.1994", "23.05.1994", "26.12.1994"}
        << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("1995: Unity Day")
        << 1995 << QByteArray() << QByteArray()
        << QStringList{"14.04.1995", "17.04.1995", "01.05.1995", "25.05.1995",
                       "05.06.1995", "03.10.1995", "25.12.1995", "26.12.1995"}
        << QStringList{} << QStringList{} << QStringList{};
    // 25 and 26 December move from pink to yellow because the school holidays cover them; the 28th
    // and 29th stay pink as a weekend.
    QTest::newRow("Christmas holidays shown as 2024")
        << 2024 << christmas << QByteArray()
        << QStringList{"01.01.2024", "29.03.2024", "01.04.2024", "01.05.2024",
                       "09.05.2024", "20.05.2024", "03.10.2024"}
        << QStringList{"23.12.2024", "24.12.2024", "25.12.2024", "26.12.2024",
                       "27.12.2024", "30.12.2024", "31.12.2024"}
        << QStringList{} << QStringList{"28.12.2024", "29.12.2024"};
    // The entry begins with 2024, but the dates decide: 1 to 6 January 2025 are marked, apart from
    // the weekend in between.
    QTest::newRow("Christmas holidays shown as 2025")
        << 2025 << christmas << QByteArray()
        << QStringList{"18.04.2025", "21.04.2025", "01.05.2025", "29.05.2025",
                       "09.06.2025", "03.10.2025", "25.12.2025", "26.12.2025"}
        << QStringList{"01.01.2025", "02.01.2025", "03.01.2025", "06.01.2025"} << QStringList{}
        << QStringList{"04.01.2025", "05.01.2025"};
    // Green covers both other marks: 3 October would be pink and 27 December yellow. The range
    // from 15 to 18 March leaves its Saturday and Sunday pink.
    QTest::newRow("school dates over holidays")
        << 2024 << christmas
        << QByteArray(
               "Termine 2024\nKonferenz;15.03.2024;18.03.2024\nFeiertag;03.10.2024\n"
               "Zeugnisse;27.12.2024\n")
        << QStringList{"01.01.2024", "29.03.2024", "01.04.2024",
                       "01.05.2024", "09.05.2024", "20.05.2024"}
        << QStringList{"23.12.2024", "24.12.2024", "25.12.2024",
                       "26.12.2024", "30.12.2024", "31.12.2024"}
        << QStringList{"15.03.2024", "18.03.2024", "03.10.2024", "27.12.2024"}
        << QStringList{"16.03.2024", "17.03.2024"};
    // Blank lines, short lines, two-digit years, no dates, an end before the start, bytes
    // that are no UTF-8 and text after the year: only the sound entries mark.
    QTest::newRow("bad lines")
        << 2024
        << QByteArray(
               "Ferien\n\n2024;Kurz\n2024;Herbst;21.10.24;25.10.24\n2024;x;kein Datum\n"
               "2024;R\xfc\x63kw\xe4rts;10.06.2024;07.06.2024\n2024;Tag;05.11.2024x\n")
        << QByteArray("Termine\n;;\nA;12.02.24\nB;13.02.2024 \xff\nC;14.02.2024\n")
        << QStringList{"01.01.2024", "29.03.2024", "01.04.2024", "01.05.2024", "09.05.2024",
                       "20.05.2024", "03.10.2024", "25.12.2024", "26.12.2024"}
        << QStringList{"10.06.2024"} << QStringList{"14.02.2024"} << QStringList{};
}

// The files must exist before get() opens the window. In the row "bad lines" an end before the
// start leaves the start day alone: 10.06.2024 to 07.06.2024 marks 10 June, while dates with
// two-digit years mark nothing.
void TestCalendar1::holidayMarks() {
    QFETCH(int, year);
    QFETCH(QByteArray, holidays);
    QFETCH(QByteArray, dates);
    QFETCH(QStringList, pink);
    QFETCH(QStringList, yellow);
    QFETCH(QStringList, green);
    QFETCH(QStringList, weekend);
    TestProgram program;
    if (!holidays.isEmpty()) write(program.path(QStringLiteral("Ferien.txt")), holidays);
    // The school dates lie in the shared folder "Termine" beside the program folder.
    if (!dates.isEmpty())
        write(QDir(program.root()).filePath(QStringLiteral("Termine/Termine %1.txt").arg(year)),
              dates);
    Calendar1* c = Calendar1::get();
    c->GetDate(QDate(year, 6, 1));
    QCOMPARE(weekdaysMarked(c, QStringLiteral("rosa")), pink);
    // Yellow and green are compared over all shown days, so a school holiday or school date
    // marking a weekend would fail here.
    QCOMPARE(daysMarked(c, QStringLiteral("gelb")), yellow);
    QCOMPARE(daysMarked(c, QStringLiteral("gruen")), green);
    const QStringList pinkDays = daysMarked(c, QStringLiteral("rosa"));
    // Days inside a holiday or date range are listed here to show that the range left their
    // weekend mark in place.
    for (const QString& d : weekend) QVERIFY2(pinkDays.contains(d), qPrintable(d));
    // Every Saturday and Sunday keeps its mark.
    for (int i = 0; i < Calendar1::kDayButtons; ++i)
        if ((i % 37) % 7 == 0 || (i % 37) % 7 == 6)
            QCOMPARE(markOf(c->BevelButton1(i)), QStringLiteral("rosa"));
}

void TestCalendar1::hiddenWeekendCellKeepsItsMark() {
    // February's cell 28 (button 65) shows the 23rd in 2025 and is hidden in 2026, when
    // Monday the 23rd is a school-holiday and a school date; in 2027 it shows Sunday the 28th.
    TestProgram program;
    write(program.path(QStringLiteral("Ferien.txt")), "Ferien\n2026;Winter;23.02.2026\n");
    // This list lies in the program folder itself; the shared folder "Termine" is the other place
    // where the dates are found.
    write(program.path(QStringLiteral("Termine 2026.txt")), "Termine\nTag;23.02.2026\n");
    Calendar1* c = Calendar1::get();
    c->GetDate(day("01.02.2025"));
    // February 2025 starts on a Saturday, button 43, so button 65 shows 65 - 43 + 1 = 23.
    QCOMPARE(c->BevelButton1(65)->text(), QStringLiteral("23"));
    showYear(c, 2026);
    QVERIFY(c->BevelButton1(65)->isHidden());
    // The old caption equals the marked day, which is what makes this cell a test: a search by
    // caption alone would find it too.
    QCOMPARE(c->BevelButton1(65)->text(), QStringLiteral("23"));
    QCOMPARE(markOf(c->BevelButton1(65)), QStringLiteral("rosa"));
    // Button 59 is the real 23rd: February 2026 starts on button 37, and 37 + 22 = 59. The school
    // date covers the school holiday.
    QCOMPARE(markOf(c->BevelButton1(59)), QStringLiteral("gruen"));
    showYear(c, 2027);
    // February 2027 starts on a Monday, button 38, which makes button 65 the 28th.
    QCOMPARE(c->BevelButton1(65)->text(), QStringLiteral("28"));
    QCOMPARE(markOf(c->BevelButton1(65)), QStringLiteral("rosa"));
}

void TestCalendar1::redrawIsStable() {
    TestProgram program;
    write(program.path(QStringLiteral("Ferien.txt")),
          "Ferien\n2024;Ostern;25.03.2024;05.04.2024\n2024;Sommer;22.07.2024;30.08.2024\n");
    // The same date is entered twice and may give only one mark; the second entry also has an end
    // date and marks three days.
    write(program.path(QStringLiteral("Termine 2024.txt")),
          "Termine\nA;15.03.2024\nA;15.03.2024\nB;10.09.2024;12.09.2024\n");
    Calendar1* c = Calendar1::get();
    c->GetDate(day("01.01.2024"));
    QStringList before;
    for (const char* mark : {"rosa", "gelb", "gruen"})
        before << daysMarked(c, QString::fromLatin1(mark));
    QCOMPARE(daysMarked(c, QStringLiteral("gruen")),
             (QStringList{"15.03.2024", "10.09.2024", "11.09.2024", "12.09.2024"}));

    // Neither showing the same year again nor pressing a month button may add or lose a mark.
    c->GetDate(day("01.01.2024"));
    c->Mon(4)->click();
    QStringList after;
    for (const char* mark : {"rosa", "gelb", "gruen"})
        after << daysMarked(c, QString::fromLatin1(mark));
    QCOMPARE(after, before);
}

void TestCalendar1::schoolDatesLoadOnYearChangeOnly() {
    TestProgram program;
    const QString dates2024 = program.path(QStringLiteral("Termine 2024.txt"));
    // The second date lies in the next year. It shows no mark in 2024 but matters once 2025 is
    // shown.
    write(dates2024, "Termine\nA;15.03.2024\nB;07.01.2025\n");
    write(program.path(QStringLiteral("Ferien.txt")), "Ferien\n2025;Winter;03.02.2025\n");
    Calendar1* c = Calendar1::get();
    c->GetDate(day("10.05.2024"));
    QCOMPARE(daysMarked(c, QStringLiteral("gruen")), QStringList{"15.03.2024"});

    // The same year again reads no school dates: the changed file shows only later.
    write(dates2024, "Termine\nA;19.03.2024\n");
    // Only a change of the year loads the list, so 15 March stays although the file now names the
    // 19th.
    c->GetDate(day("10.05.2024"));
    QCOMPARE(daysMarked(c, QStringLiteral("gruen")), QStringList{"15.03.2024"});

    // A year without a file keeps the list; of it only that year's dates mark. Monday to
    // Friday lose the marks of the year before.
    showYear(c, 2025);
    QCOMPARE(daysMarked(c, QStringLiteral("gruen")), QStringList{"07.01.2025"});
    QCOMPARE(daysMarked(c, QStringLiteral("gelb")), QStringList{"03.02.2025"});
    // This is a Friday cell, so no weekend mark replaces the old green one. An empty result shows
    // that the redraw cleared it.
    QCOMPARE(markOf(c->BevelButton1(93)), QString());  // 15 March 2024, 14 March 2025

    showYear(c, 2024);
    // Coming back to 2024 counts as a change of year, so the file is read and its new date
    // appears.
    QCOMPARE(daysMarked(c, QStringLiteral("gruen")), QStringList{"19.03.2024"});
    QVERIFY(daysMarked(c, QStringLiteral("gelb")).isEmpty());

    // From the Help menu while another year shows: back to the current year, loaded anew.
    const int thisYear = QDate::currentDate().year();
    // The search moves at most two days on, from a Saturday to Monday the 5th. A weekend day would
    // keep its pink mark and never turn green.
    QDate date(thisYear, 3, 3);
    while (date.dayOfWeek() > 5) date = date.addDays(1);
    write(program.path(QStringLiteral("Termine %1.txt").arg(thisYear)),
          QByteArray("Termine\nA;") + DatumZeit::dayText(date).toLatin1());
    c->GetDate(QDate::currentDate());
    QCOMPARE(c->whichDate(), QDate(thisYear, 12, 1));
    QCOMPARE(daysMarked(c, QStringLiteral("gruen")), QStringList{DatumZeit::dayText(date)});
}

// altMon holds the index of the pressed month and is also 0 when none is down, so 0 can mean
// January or nothing.
void TestCalendar1::monthButtons_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("pressed");
    QTest::addColumn<int>("altMon");
    // Opened in March (altMon 2).
    QTest::newRow("the shown month's button lets go") << QList<int>{2} << QList<int>{} << 0;
    // The first click releases March and sets altMon to 0. The second finds a different index
    // there and presses March again.
    QTest::newRow("and stays down at the second click") << QList<int>{2, 2} << QList<int>{2} << 2;
    QTest::newRow("another month") << QList<int>{4} << QList<int>{4} << 4;
    QTest::newRow("one down at a time") << QList<int>{4, 7} << QList<int>{7} << 7;
    QTest::newRow("the pressed one again") << QList<int>{4, 4} << QList<int>{} << 0;
    // Releasing March leaves altMon at 0, which is January's index. The click on January is
    // therefore taken as a click on the pressed month and lets go.
    QTest::newRow("January while altMon is 0") << QList<int>{2, 0} << QList<int>{} << 0;
}

void TestCalendar1::monthButtons() {
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, pressed);
    QFETCH(int, altMon);
    TestProgram program;
    Calendar1* c = Calendar1::get();
    c->GetDate(day("15.03.2024"));
    QCOMPARE(c->altMon(), 2);
    for (int month : clicks) QTest::mouseClick(c->Mon(month), Qt::LeftButton);
    QCOMPARE(pressedMonths(c), pressed);
    QCOMPARE(c->altMon(), altMon);
    // The month buttons change only which button is down; the shown year and its grid stay as they
    // were.
    QCOMPARE(c->whichDate(), day("01.12.2024"));
    // March's block starts at 74 and 1 March 2024 is a Friday, column 5; 14 cells further on is
    // the 15th.
    QCOMPARE(c->BevelButton1(37 * 2 + 5 + 14)->text(), QStringLiteral("15"));
}

void TestCalendar1::openedFromHelpMenuAndClosedByADay() {
    TestProgram program;
    // The menu reaches the calendar through this hook, so it has to be set before the menu entry
    // is chosen.
    MenuDispatch::services().showCalendar = Calendar1::openAt;
    QVERIFY(MenuDispatch::choose(QStringLiteral("HilfeKalender"), nullptr));
    Calendar1* c = windows::find<Calendar1>();
    QVERIFY(c && c->isVisible());
    const QDate today = QDate::currentDate();
    // Opened from the menu, the calendar takes today's date: its year in the popup and its month
    // as the pressed button.
    QCOMPARE(c->PopupYear()->currentText(), QString::number(today.year()));
    QCOMPARE(c->altMon(), today.month() - 1);

    // The same window again; another year group leaves it open.
    QVERIFY(windows::open(QStringLiteral("Calendar1")));
    QCOMPARE(windows::find<Calendar1>(), c);
    // Closing the windows that belong to a year group succeeds and must leave the calendar alone.
    QVERIFY(windows::closeYearGroupWindows());
    QCOMPARE(windows::find<Calendar1>(), c);

    // Cell 20 of May is visible in any year: the 1st lies in cells 0 to 6, so this cell shows a
    // day from 15 to 21.
    QTest::mouseClick(c->BevelButton1(37 * 4 + 20), Qt::LeftButton);
    QTRY_VERIFY(!windows::find<Calendar1>());
}

// The two limits themselves are listed beside the years outside them, to show that the range
// includes 1904 and 2039.
void TestCalendar1::yearOutsideThePopup_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("shown");
    QTest::newRow("before 1904") << day("10.05.1850") << 1904;
    QTest::newRow("1904") << day("01.01.1904") << 1904;
    QTest::newRow("2039") << day("31.12.2039") << 2039;
    QTest::newRow("after 2039") << day("10.06.2100") << 2039;
}

void TestCalendar1::yearOutsideThePopup() {
    QFETCH(QDate, date);
    QFETCH(int, shown);
    TestProgram program;
    Calendar1* c = Calendar1::get();
    // The answer belongs to the year shown, not to the date passed in: 10.05.1850 gives the
    // seconds of 1 December 1904.
    QCOMPARE(c->GetDate(date), Dialogs::secondsFrom1904(QDate(shown, 12, 1)));
    QCOMPARE(c->PopupYear()->currentText(), QString::number(shown));
    QVERIFY(c->isVisible());
}

void TestCalendar1::helpText() {
    TestProgram program;
    Calendar1* c = Calendar1::get();
    c->GetDate(day("01.01.2024"));
    // The icon is 25 pixels square, so the point lies well inside it.
    QTest::mouseClick(c->InfoKomp1(), Qt::LeftButton, {}, QPoint(10, 10));
    ShowMSG* msg = windows::find<ShowMSG>();
    QVERIFY(msg && msg->isVisible());
    const QString text = msg->message()->text();
    QCOMPARE(text, Calendar1::helpText());
    // An empty first line, then four paragraphs with one empty line between them.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // One empty line, 16 lines of text and 3 empty lines between the paragraphs make 20.
    QCOMPARE(lines.size(), 1 + 16 + 3);
    QCOMPARE(lines.first(), QString());
    QCOMPARE(lines.indexOf(QString(), 1), 7);
    QCOMPARE(lines.lastIndexOf(QString()), 16);
    // The line breaks are part of the text, so wrapping it differently moves this line and the
    // empty ones.
    QCOMPARE(lines.at(4), QStringLiteral(" Jahr einzutragen), müsssen entweder im Programmordner "
                                         "'Quintara' oder eine"));
    QVERIFY(lines.last().endsWith(QStringLiteral("'von ..., bis...' gelesen.")));
}

QTEST_MAIN(TestCalendar1)
#include "tst_calendar1.moc"
