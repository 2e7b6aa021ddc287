// The date picker: its form, the month it shows, the marks of holidays and school holidays,
// the month and year steps, and how it answers through the program's dialogs.

#include "calendar/DayMarks.h"
#include "calendar/ui/Calendar.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/QtDialogs.h"
#include "shell/ui/Windows.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Opens the date picker, presses its buttons and reads the outcome back from captions, hidden
// states and mark pictures. A test sets up a TestProgram first, because the picker reads its
// holiday file from that program's folder when it opens. The helpers turn the 37 day buttons into
// day numbers, and verifyConsistent() checks the rules that hold for whatever month is shown.
// pickWith() goes through the modal dialog and returns its answer in seconds from 1904, with 0 for
// no date. cleanup() closes a picker left open, so the next test starts with a new one.
QDate day(const char* text) {
    return DatumZeit::readDay(QString::fromLatin1(text));
}

// The file is closed when f goes out of scope, so the bytes are on disk once this returns. A
// picker that is already open does not see them. A failed QVERIFY leaves only this helper; the
// calling test runs on.
void writeHolidays(const TestProgram& program, const QByteArray& bytes) {
    QFile f(program.path(QStringLiteral("Ferien.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The indices of the visible day buttons, their captions and their marks, one text each:
// "5:1" for button 5 showing the 1st, "5:1 gelb" with a mark.
QStringList sheet(const Calendar* c) {
    QStringList out;
    // 37 cells are the most a month can need: a first day on Saturday sits on button 6, and 31
    // days then end on button 36.
    for (int i = 0; i < 37; ++i) {
        const QPushButton* b = c->BevelButton1(i);
        // isHidden() asks whether the button itself was hidden, so the result does not depend on
        // the window being on screen, as isVisible() would.
        if (b->isHidden()) continue;
        const QString mark = markOf(b);
        // Button 29 showing the 30th with the yellow mark gives "29:30 gelb"; without a mark the
        // text ends after the caption.
        out << QStringLiteral("%1:%2").arg(i).arg(b->text()) +
                   (mark.isEmpty() ? QString() : QStringLiteral(" ") + mark);
    }
    return out;
}

// The days of the shown month that carry mark.
QList<int> daysMarked(const Calendar* c, const QString& mark) {
    QList<int> days;
    for (int i = 0; i < 37; ++i) {
        const QPushButton* b = c->BevelButton1(i);
        // Hidden buttons keep the caption of an earlier month, so counting them would report days
        // that are not shown. The result rises by itself, since captions rise with the index.
        if (!b->isHidden() && markOf(b) == mark) days << b->text().toInt();
    }
    return days;
}

// Gives nullptr when the shown month lacks the day. The callers click the result unchecked, so
// they must ask for a day the month has.
QPushButton* dayButton(const Calendar* c, int dayNumber) {
    for (int i = 0; i < 37; ++i)
        if (!c->BevelButton1(i)->isHidden() && c->BevelButton1(i)->text().toInt() == dayNumber)
            return c->BevelButton1(i);
    return nullptr;
}

// The month shown is consistent: its button alone is pressed and carries "rose", the popup
// shows its year, and the weekend columns carry their mark.
void verifyConsistent(const Calendar* c) {
    // The picker keeps a month, not a day: whichDate() stands on the 1st whatever day was passed
    // to showMonthOf().
    const QDate shown = c->whichDate();
    QCOMPARE(shown.day(), 1);
    QCOMPARE(c->PopupYear()->currentText(), QString::number(shown.year()));
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(c->Mon(i)->isChecked(), i == shown.month() - 1);
        QCOMPARE(markOf(c->Mon(i)), i == shown.month() - 1 ? QStringLiteral("rose") : QString());
    }
    // Column 0 is Sunday and column 6 Saturday. Hidden cells are checked too, because a weekend
    // cell must keep its mark while hidden: a later month may show it again.
    for (int i = 0; i < 37; ++i)
        if (i % 7 == 0 || i % 7 == 6) QCOMPARE(markOf(c->BevelButton1(i)), QStringLiteral("rosa"));
}

// Runs action once the picker is shown modally by the dialogs; returns what they answered.
qint64 pickWith(const QDate& shown, const std::function<void(Calendar*)>& action) {
    QtDialogs dialogs;
    bool ran = false;
    // The timer is set before pickDate() blocks and fires inside its event loop. Capturing by
    // reference is sound because this frame stays alive until pickDate() returns.
    QTimer::singleShot(0, [&] {
        Calendar* c = windows::find<Calendar>();
        if (!c || !c->isVisible() || !c->isModal()) {
            // Not the picker: close whatever waits, so the test fails instead of hanging.
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            return;
        }
        // Set only after the picker was found visible and modal, so the early return above leaves
        // it false and the check below fails the test.
        ran = true;
        action(c);
    });
    const qint64 answer = dialogs.pickDate(shown);
    // A failing QVERIFY executes a plain return, which does not compile in a function with a
    // result. The lambda returns void and so lets the failure be recorded here.
    [&] { QVERIFY(ran); }();
    return answer;
}

}  // namespace

// QTest runs the private slots in the order declared, with cleanup() after each test function and
// each data row. A slot ending in _data supplies the rows for the slot of the same name.
class TestCalendar : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();

    void form();
    void monthShown_data();
    void monthShown();
    void holidayMarks();
    void marksOfAMonthLeftBehindGo();
    void steps_data();
    void steps();
    void oneMonthButtonPressedAfterAnySequence();
    void dayChosen();
    void noDate();
    void escapeAndReturnDoNothing();
    void closedByTheWindowManagerGivesNoDate();
};

void TestCalendar::initTestCase() {
    // The pictures load once from the program's resources and stay for the run.
    globalsModule::setProgramFolder(QStringLiteral(QUINTARA_SOURCE_DIR));
    // markOf() takes its size from rosa without a null check, so rosa must exist before any mark
    // is read. A missing gruen would be skipped there, and no test here expects that mark.
    QVERIFY(Pictures::rosa() && Pictures::gelb() && Pictures::rose());
    // markOf() returns the first picture that matches. If these two were equal, each yellow day
    // would be reported as "rosa".
    QVERIFY(imageOf(Pictures::rosa()) != imageOf(Pictures::gelb()));
}

void TestCalendar::cleanup() {
    // Closing may delete the window only once the event loop runs, hence the waiting check. A
    // surviving picker would carry its month and its holidays into the next test.
    if (Calendar* c = windows::find<Calendar>()) {
        c->close();
        QTRY_VERIFY(!windows::find<Calendar>());
    }
}

void TestCalendar::form() {
    TestProgram program;
    // Built directly instead of through Calendar::get(), which would already have filled the year
    // popup with its 136 years.
    Calendar c;  // as built, before the window's logic runs
    QCOMPARE(c.windowTitle(), QStringLiteral("Datum wählen"));
    QCOMPARE(c.content()->size(), QSize(263, 381));
    QCOMPARE(c.minimumSize(), c.maximumSize());
    QVERIFY(!(c.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(c.content()->palette().color(QPalette::Window), QColor(0xFF, 0xF7, 0xD3));

    // 37 day buttons, 14 weekday captions and 12 month buttons make 63; the year popup,
    // PushButton4 and the four step buttons bring it to 69.
    QCOMPARE(c.content()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 69);
    QCOMPARE(c.controls<QPushButton>(QStringLiteral("BevelButton1")).size(), 37);
    QCOMPARE(c.controls<QLabel>(QStringLiteral("StaticText1")).size(), 14);
    QCOMPARE(c.controls<QPushButton>(QStringLiteral("Mon")).size(), 12);
    QCOMPARE(c.PopupYear()->count(), 0);
    QCOMPARE(c.PopupYear()->geometry(), QRect(96, 19, 73, 20));

    // Columns are 31 pixels apart and rows 23. Button 13 is row 1, column 6: x is 24 + 6 * 31 =
    // 210 and y is 136 + 23 = 159.
    QCOMPARE(c.BevelButton1(0)->geometry(), QRect(24, 136, 30, 24));
    QCOMPARE(c.BevelButton1(35)->geometry(), QRect(24, 251, 30, 24));
    QCOMPARE(c.BevelButton1(36)->geometry(), QRect(55, 251, 30, 24));
    QCOMPARE(c.BevelButton1(13)->geometry(), QRect(210, 159, 30, 24));
    QCOMPARE(c.Mon(0)->text(), QStringLiteral("Jan"));
    QCOMPARE(c.Mon(2)->text(), QStringLiteral("Mär"));
    QCOMPARE(c.Mon(11)->geometry(), QRect(207, 76, 36, 24));
    // Captions 0 to 6 stand above the grid and 7 to 13 below it, so 4 and 11 share x 149. The two
    // Saturday captions, 6 and 13, have different reds.
    QCOMPARE(c.StaticText1(4)->geometry(), QRect(149, 113, 30, 20));
    QCOMPARE(c.StaticText1(11)->geometry(), QRect(149, 276, 30, 20));
    QCOMPARE(c.StaticText1(6)->palette().color(QPalette::WindowText), QColor(0xD2, 0x06, 0x0B));
    QCOMPARE(c.StaticText1(13)->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x02));
    QCOMPARE(c.StaticText1(13)->text(), QStringLiteral("Sa"));
    QCOMPARE(c.PushButton4()->text(), QStringLiteral("kein Datum"));
    QCOMPARE(c.NextYearButton()->geometry(), QRect(180, 346, 34, 20));

    int weekendMarks = 0;
    for (int i = 0; i < 37; ++i) {
        QCOMPARE(c.BevelButton1(i)->text(), QStringLiteral("1"));
        QCOMPARE(c.BevelButton1(i)->focusPolicy(), Qt::NoFocus);
        if (markOf(c.BevelButton1(i)) == QStringLiteral("rosa")) ++weekendMarks;
    }
    // Six Sundays (0, 7, 14, 21, 28, 35) and five Saturdays (6, 13, 20, 27, 34). Button 36 is a
    // Monday and has no mark.
    QCOMPARE(weekendMarks, 11);
    QCOMPARE(markOf(c.BevelButton1(35)), QStringLiteral("rosa"));
    QCOMPARE(markOf(c.BevelButton1(36)), QString());
    for (int i = 0; i < 12; ++i) {
        QVERIFY(c.Mon(i)->isCheckable() && !c.Mon(i)->isChecked());
        QCOMPARE(c.Mon(i)->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(c.PopupYear()->focusPolicy() & Qt::TabFocus);
    QVERIFY(c.PushButton4()->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(c.PrevYearButton()->focusPolicy() & Qt::TabFocus));
    QVERIFY(!(c.NextMonthButton()->focusPolicy() & Qt::TabFocus));
}

// firstButton is the weekday of the 1st, counted from Sunday as 0, and length is the number of
// days. 1 March 2024 is a Friday, so buttons 5 to 35 show.
void TestCalendar::monthShown_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<int>("firstButton");
    QTest::addColumn<int>("length");
    QTest::newRow("15 March 2024: Friday") << day("15.03.2024") << day("01.03.2024") << 5 << 31;
    QTest::newRow("March 2025: Saturday") << day("20.03.2025") << day("01.03.2025") << 6 << 31;
    QTest::newRow("February 2015: Sunday") << day("10.02.2015") << day("01.02.2015") << 0 << 28;
    QTest::newRow("February 2000") << day("29.02.2000") << day("01.02.2000") << 2 << 29;
    QTest::newRow("February 2023") << day("01.02.2023") << day("01.02.2023") << 3 << 28;
    QTest::newRow("February 2024") << day("28.02.2024") << day("01.02.2024") << 4 << 29;
    // A year outside the popup is moved to the nearest one it offers, while the month stays: May
    // 1850 becomes May 1904. The first button then follows from the new year.
    QTest::newRow("before 1904") << day("10.05.1850") << day("01.05.1904") << 0 << 31;
    QTest::newRow("after 2039") << day("10.06.2100") << day("01.06.2039") << 3 << 30;
}

void TestCalendar::monthShown() {
    QFETCH(QDate, date);
    QFETCH(QDate, shown);
    QFETCH(int, firstButton);
    QFETCH(int, length);
    TestProgram program;
    Calendar* c = Calendar::get();
    // 1904 to 2039 are 136 years, so the popup index is the year minus 1904. Nothing is chosen
    // until showMonthOf() runs.
    QCOMPARE(c->PopupYear()->count(), 136);
    QCOMPARE(c->PopupYear()->itemText(0), QStringLiteral("1904"));
    QCOMPARE(c->PopupYear()->itemText(135), QStringLiteral("2039"));
    QCOMPARE(c->PopupYear()->currentIndex(), -1);

    c->showMonthOf(date);
    QCOMPARE(c->whichDate(), shown);
    verifyConsistent(c);
    for (int i = 0; i < 37; ++i) {
        const bool inMonth = i >= firstButton && i < firstButton + length;
        QCOMPARE(c->BevelButton1(i)->isHidden(), !inMonth);
        // Only visible captions are compared, as hidden buttons may hold an older number.
        if (inMonth) QCOMPARE(c->BevelButton1(i)->text(), QString::number(i - firstButton + 1));
    }
}

void TestCalendar::holidayMarks() {
    TestProgram program;
    Calendar* c = Calendar::get();
    c->showMonthOf(day("01.04.2012"));
    // Easter Sunday is 8 April 2012, so Friday the 6th and Monday the 9th join the weekends.
    QCOMPARE(daysMarked(c, QStringLiteral("rosa")),
             (QList<int>{1, 6, 7, 8, 9, 14, 15, 21, 22, 28, 29}));
    QVERIFY(daysMarked(c, QStringLiteral("gelb")).isEmpty());

    // The file is read once when the picker opens: a file written later shows at the next
    // opening.
    writeHolidays(program, "Ferien\n2012;Weihnachten;21.12.2012;05.01.2013\n");
    // Changing the year keeps the month, April here; the month button then moves on to December.
    c->PopupYear()->setCurrentIndex(2012 - 1904);
    c->Mon(11)->click();
    QCOMPARE(c->whichDate(), day("01.12.2012"));
    QVERIFY(daysMarked(c, QStringLiteral("gelb")).isEmpty());
    c->close();
    c = Calendar::get();
    c->showMonthOf(day("01.12.2012"));
    // The period runs from the 21st, but its weekend days stay pink. The 25th and 26th are public
    // holidays and still turn yellow: school holidays cover them.
    QCOMPARE(daysMarked(c, QStringLiteral("gelb")), (QList<int>{21, 24, 25, 26, 27, 28, 31}));
    QCOMPARE(daysMarked(c, QStringLiteral("rosa")),
             (QList<int>{1, 2, 8, 9, 15, 16, 22, 23, 29, 30}));

    c->NextMonthButton()->click();
    QCOMPARE(c->whichDate(), day("01.01.2013"));
    // The entry begins with 2012, yet its days in January 2013 are marked as well. New Year's Day
    // is yellow here and pink again in 2014, where no entry covers it.
    QCOMPARE(daysMarked(c, QStringLiteral("gelb")), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(markOf(dayButton(c, 5)), QStringLiteral("rosa"));

    c->NextYearButton()->click();
    QCOMPARE(c->whichDate(), day("01.01.2014"));
    QCOMPARE(daysMarked(c, QStringLiteral("gelb")), QList<int>{});
    QCOMPARE(markOf(dayButton(c, 1)), QStringLiteral("rosa"));

    for (int year : {1994, 1995}) {
        c->PopupYear()->setCurrentIndex(year - 1904);
        c->Mon(9)->click();
        QCOMPARE(c->whichDate(), QDate(year, 10, 1));
        // 3 October is a Monday in 1994 and a Tuesday in 1995, so a pink mark can only come from
        // the public holiday, not from the weekend.
        QCOMPARE(markOf(dayButton(c, 3)), year == 1995 ? QStringLiteral("rosa") : QString());
    }
}

void TestCalendar::marksOfAMonthLeftBehindGo() {
    // February 2015 starts on a Sunday, so the hidden button 28 keeps the caption 25 of
    // January; the school-holiday day 25 February must not reach it, nor March's Sunday 29th.
    TestProgram program;
    // An entry without an end date marks just its one day.
    writeHolidays(program, "Ferien\n2015;Winter;25.02.2015\n2015;Ostern;30.03.2015;31.03.2015\n");
    Calendar* c = Calendar::get();
    c->showMonthOf(day("01.01.2015"));
    // 1 January 2015 is a Thursday, button 4, so button 28 shows 28 - 4 + 1 = 25. February fills
    // buttons 0 to 27 and hides this one.
    QCOMPARE(c->BevelButton1(28)->text(), QStringLiteral("25"));
    c->NextMonthButton()->click();
    QCOMPARE(c->BevelButton1(28)->text(), QStringLiteral("25"));
    QVERIFY(c->BevelButton1(28)->isHidden());
    QCOMPARE(markOf(c->BevelButton1(28)), QStringLiteral("rosa"));
    QCOMPARE(daysMarked(c, QStringLiteral("gelb")), QList<int>{25});
    c->NextMonthButton()->click();
    // March 2015 starts on button 0, so positions in the list equal button indices and mid(28)
    // begins with button 28.
    QCOMPARE(sheet(c).mid(28), (QStringList{"28:29 rosa", "29:30 gelb", "30:31 gelb"}));
    QCOMPARE(daysMarked(c, QStringLiteral("gelb")), (QList<int>{30, 31}));
    verifyConsistent(c);

    // Back in February after a year step, no weekday keeps a mark of the months between.
    c->NextYearButton()->click();
    // March 2016 goes back to February 2016, and the year step then returns to February 2015.
    c->PreviousMonthButton()->click();
    c->PrevYearButton()->click();
    QCOMPARE(c->whichDate(), day("01.02.2015"));
    QCOMPARE(daysMarked(c, QStringLiteral("gelb")), QList<int>{25});
    verifyConsistent(c);
}

void TestCalendar::steps_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("< from January")
        << day("01.01.2024") << "PreviousMonthButton" << day("01.12.2023");
    QTest::newRow("> from December") << day("01.12.2023") << "NextMonthButton" << day("01.01.2024");
    QTest::newRow("<<") << day("01.03.2024") << "PrevYearButton" << day("01.03.2023");
    QTest::newRow(">>") << day("01.03.2024") << "NextYearButton" << day("01.03.2025");
    // At the ends of the popup's range a step changes nothing. The month does not wrap either: "<"
    // in January 1904 stays there instead of showing December.
    QTest::newRow("<< at 1904") << day("01.03.1904") << "PrevYearButton" << day("01.03.1904");
    QTest::newRow(">> at 2039") << day("01.03.2039") << "NextYearButton" << day("01.03.2039");
    QTest::newRow("< from January 1904")
        << day("01.01.1904") << "PreviousMonthButton" << day("01.01.1904");
    QTest::newRow("> from December 2039")
        << day("01.12.2039") << "NextMonthButton" << day("01.12.2039");
    QTest::newRow("> from December 2038")
        << day("01.12.2038") << "NextMonthButton" << day("01.01.2039");
}

void TestCalendar::steps() {
    QFETCH(QDate, start);
    QFETCH(QString, button);
    QFETCH(QDate, shown);
    TestProgram program;
    Calendar* c = Calendar::get();
    c->showMonthOf(start);
    c->control<QPushButton>(button)->click();
    QCOMPARE(c->whichDate(), shown);
    verifyConsistent(c);
}

void TestCalendar::oneMonthButtonPressedAfterAnySequence() {
    TestProgram program;
    writeHolidays(program, "Ferien\n2023;Herbst;16.10.2023;27.10.2023\n");
    Calendar* c = Calendar::get();
    c->showMonthOf(day("15.10.2023"));
    // Each expected month follows from the one before it: "<" from January 2022 gives December
    // 2021, and "year 2030" keeps that December. Moving or removing a step changes the dates after
    // it.
    const QList<std::pair<QString, QDate>> sequence = {
        {"Mon 9", day("01.10.2023")},  // the shown month's button: stays
        {"<", day("01.09.2023")},         {"<<", day("01.09.2022")},
        {"Mon 0", day("01.01.2022")},     {"<", day("01.12.2021")},
        {"year 2030", day("01.12.2030")}, {">", day("01.01.2031")},
        {">>", day("01.01.2032")},        {"Mon 11", day("01.12.2032")},
        {"Mon 11", day("01.12.2032")},    {"year 2023", day("01.12.2023")},
        {"Mon 9", day("01.10.2023")},
    };
    for (const auto& [step, expected] : sequence) {
        // The arrows are compared whole, so "<" does not catch "<<". For the others the number
        // follows the word: "Mon 11" is cut after 4 characters and "year 2030" after 5.
        if (step == QStringLiteral("<"))
            c->PreviousMonthButton()->click();
        else if (step == QStringLiteral(">"))
            c->NextMonthButton()->click();
        else if (step == QStringLiteral("<<"))
            c->PrevYearButton()->click();
        else if (step == QStringLiteral(">>"))
            c->NextYearButton()->click();
        else if (step.startsWith(QStringLiteral("Mon")))
            QTest::mouseClick(c->Mon(step.mid(4).toInt()), Qt::LeftButton);
        else
            c->PopupYear()->setCurrentText(step.mid(5));
        QCOMPARE(c->whichDate(), expected);
        verifyConsistent(c);
        const QList<int> yellow = daysMarked(c, QStringLiteral("gelb"));
        // 16 October 2023 is a Monday; the 21st and 22nd are a weekend and stay pink. In the other
        // months no yellow may remain.
        QCOMPARE(yellow, expected == day("01.10.2023")
                             ? (QList<int>{16, 17, 18, 19, 20, 23, 24, 25, 26, 27})
                             : QList<int>{});
    }
}

void TestCalendar::dayChosen() {
    TestProgram program;
    const qint64 answer = pickWith(day("10.01.2024"), [](Calendar* c) {
        c->NextMonthButton()->click();
        QTest::mouseClick(dayButton(c, 29), Qt::LeftButton);
    });
    // The answer is the day clicked in the month stepped to, not the date the picker was opened
    // with.
    QCOMPARE(answer, Dialogs::secondsFrom1904(day("29.02.2024")));
    QVERIFY(!windows::find<Calendar>());
}

void TestCalendar::noDate() {
    TestProgram program;
    // Stepping to another year and month must not turn into an answer: 0 stands for no date.
    QCOMPARE(pickWith(day("10.01.2024"),
                      [](Calendar* c) {
                          c->NextYearButton()->click();
                          c->Mon(6)->click();
                          c->PushButton4()->click();
                      }),
             qint64(0));
    QTRY_VERIFY(!windows::find<Calendar>());
    // The next call starts a new picker, which answers a day again.
    QCOMPARE(pickWith(day("10.01.2024"),
                      [](Calendar* c) { QTest::mouseClick(dayButton(c, 2), Qt::LeftButton); }),
             Dialogs::secondsFrom1904(day("02.01.2024")));
}

void TestCalendar::escapeAndReturnDoNothing() {
    TestProgram program;
    const qint64 answer = pickWith(day("10.05.2024"), [](Calendar* c) {
        // With the focus on this button, Return and Enter would be the keys to press it and end
        // the picker with no date.
        c->PushButton4()->setFocus();
        for (QWidget* target :
             {static_cast<QWidget*>(c), static_cast<QWidget*>(c->PushButton4())}) {
            QTest::keyClick(target, Qt::Key_Escape);
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter);
        }
        // Lets a close that was only queued take effect before the picker is checked.
        QCoreApplication::processEvents();
        QVERIFY(windows::find<Calendar>() == c && c->isVisible());
        // A day has to be chosen at the end, otherwise the modal picker keeps pickDate() waiting.
        QTest::mouseClick(dayButton(c, 17), Qt::LeftButton);
    });
    QCOMPARE(answer, Dialogs::secondsFrom1904(day("17.05.2024")));
}

void TestCalendar::closedByTheWindowManagerGivesNoDate() {
    TestProgram program;
    QCOMPARE(pickWith(day("10.05.2024"),
                      [](Calendar* c) {
                          c->NextMonthButton()->click();
                          // Closing the window directly has to end the modal call as well, with
                          // the same answer as PushButton4.
                          c->close();
                      }),
             qint64(0));
}

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
