/*
 * Lets the user pick one day from a month grid and hands it back as a number of seconds while the
 * caller waits in a nested event loop. GetDate lends result_ the address of a local variable,
 * draws the month through showMonthOf and waits until the window is destroyed; Event_Close writes
 * the answer there. whichDate_ holds the month on show and altMon_ the index of its button. The
 * year and month handlers end in updateMonth, which redraws. A redraw adds marks but takes none
 * away from the day buttons, so weekday marks must be cleared before another month is drawn.
 */
#include "calendar/ui/Calendar.h"

#include "calendar/CalendarFiles.h"
#include "calendar/MonthSheet.h"
#include "calendar/ui/CalendarControls.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using calendar::DayMark;

namespace {

constexpr int kWidth = 263;
constexpr int kHeight = 381;
constexpr int kMonthButtons = 12;

QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // "Mär" holds a letter outside ASCII, so these captions have to go through fromUtf8.
    static const char* const months[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    static const char* const weekdays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    // "Do" stands one pixel right of its column.
    static const int labelLefts[] = {24, 55, 86, 117, 149, 179, 210};
    const unsigned red = 0xFF0002, blue = 0x0511FF, darkRed = 0xD2060B;
    const Look small = px(11).bold();
    // clang-format off
    const auto weekdayLabel = [&](int index, int top, unsigned rgb) {
        // Labels 0 to 6 stand above the day buttons and 7 to 13 below them. Both rows share the
        // columns, so index 8 is a Monday like index 1.
        const int column = index % 7;
        return Control{"StaticText1", index, K::Label, {}, {labelLefts[column], top, 30, 20}, QString::fromUtf8(weekdays[column]), bold().centred().colour(rgb)};
    };

    QList<Control> controls{{"PopupYear", -1, K::Popup, {}, {96, 19, 73, 20}}};
    // The last button, 36, falls in column 1 of row 5: left 24 + 31 = 55, top 136 + 5 * 23 = 251.
    // Rows are 23 apart but 24 high, so neighbours overlap by one pixel.
    for (int i = 0; i < calendar::kDayButtons; ++i)
        controls << Control{"BevelButton1", i, K::Bevel, {}, {24 + 31 * (i % 7), 136 + 23 * (i / 7), 30, 24}, QStringLiteral("1"), bold()};
    for (int i = 0; i < 7; ++i)
        controls << weekdayLabel(i, 113, i == 0 ? red : i == 6 ? darkRed : blue);
    controls << Control{"PushButton4", -1, K::PushButton, {}, {80, 311, 104, 20}, QStringLiteral("kein Datum"), small};
    for (int i = 0; i < kMonthButtons; ++i)
        controls << Control{"Mon", i, K::Bevel, {}, {22 + 37 * (i % 6), 51 + 25 * (i / 6), 36, 24}, QString::fromUtf8(months[i]), bold()};
    for (int i = 7; i < 14; ++i)
        controls << weekdayLabel(i, 276, i == 7 || i == 13 ? red : blue);
    controls << Control{"PrevYearButton",      -1, K::PushButton, {}, {55, 346, 34, 20},  QStringLiteral("<<"), small}
             << Control{"PreviousMonthButton", -1, K::PushButton, {}, {95, 346, 30, 20},  QStringLiteral("<"),  small}
             << Control{"NextMonthButton",     -1, K::PushButton, {}, {144, 346, 30, 20}, QStringLiteral(">"),  small}
             << Control{"NextYearButton",      -1, K::PushButton, {}, {180, 346, 34, 20}, QStringLiteral(">>"), small};
    // clang-format on
    return controls;
}

}  // namespace

Calendar::Calendar() : BaseWindow(false) {
    setWindowTitle(QStringLiteral("Datum wählen"));
    // A movable modal window without close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette pal = content()->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xF7, 0xD3));
    content()->setPalette(pal);
    // A child widget paints the window colour of its palette only with this switched on.
    content()->setAutoFillBackground(true);

    // Has to come before the accessors are used, as they look the controls up by name and index.
    buildForm(formTable());
    const QIcon weekend = calendar::markIcon(Pictures::rosa());
    for (int i = 0; i < calendar::kDayButtons; ++i) {
        QPushButton* day = BevelButton1(i);
        if (calendar::isWeekendColumn(i)) day->setIcon(weekend);
        connect(day, &QPushButton::clicked, this, [this, day] { BevelButton1_Action(day); });
    }
    for (int i = 0; i < kMonthButtons; ++i) {
        // Mon_Action and stepMonth find the chosen month through isChecked, which stays false on a
        // button that is not checkable.
        Mon(i)->setCheckable(true);
        // clicked comes after Qt has switched the button's pressed state.
        connect(Mon(i), &QPushButton::clicked, this, &Calendar::Mon_Action);
    }
    // The Tab key passes over the step buttons.
    for (QPushButton* step :
         {PrevYearButton(), PreviousMonthButton(), NextMonthButton(), NextYearButton()})
        step->setFocusPolicy(Qt::ClickFocus);
    connect(PopupYear(), &QComboBox::currentIndexChanged, this, &Calendar::PopupYear_Change);
    connect(PushButton4(), &QPushButton::clicked, this, &Calendar::PushButton4_Action);
    connect(PrevYearButton(), &QPushButton::clicked, this, &Calendar::PrevYearButton_Action);
    connect(PreviousMonthButton(), &QPushButton::clicked, this,
            &Calendar::PreviousMonthButton_Action);
    connect(NextMonthButton(), &QPushButton::clicked, this, &Calendar::NextMonthButton_Action);
    connect(NextYearButton(), &QPushButton::clicked, this, &Calendar::NextYearButton_Action);

    setContentSize(kWidth, kHeight);
}

Calendar* Calendar::get() {
    return windows::get<Calendar>();
}

QComboBox* Calendar::PopupYear() const {
    return control<QComboBox>(QStringLiteral("PopupYear"));
}
QPushButton* Calendar::BevelButton1(int index) const {
    return control<QPushButton>(QStringLiteral("BevelButton1"), index);
}
QLabel* Calendar::StaticText1(int index) const {
    return control<QLabel>(QStringLiteral("StaticText1"), index);
}
QPushButton* Calendar::PushButton4() const {
    return control<QPushButton>(QStringLiteral("PushButton4"));
}
QPushButton* Calendar::Mon(int index) const {
    return control<QPushButton>(QStringLiteral("Mon"), index);
}
QPushButton* Calendar::PrevYearButton() const {
    return control<QPushButton>(QStringLiteral("PrevYearButton"));
}
QPushButton* Calendar::PreviousMonthButton() const {
    return control<QPushButton>(QStringLiteral("PreviousMonthButton"));
}
QPushButton* Calendar::NextMonthButton() const {
    return control<QPushButton>(QStringLiteral("NextMonthButton"));
}
QPushButton* Calendar::NextYearButton() const {
    return control<QPushButton>(QStringLiteral("NextYearButton"));
}

void Calendar::Event_Open() {
    // updateMonth selects the year by its position, so the popup must be filled before the first
    // draw.
    calendar::fillYearPopup(PopupYear());
    abbr_ = false;
    // Read once per opening; every redraw marks from it.
    holidays_ = calendar::readHolidays().value_or(calendar::DayList());
}

qint64 Calendar::GetDate(const QDate& date) {
    qint64 result = 0;
    // The address stays valid because this call does not return before the window is gone;
    // Event_Close drops it after writing.
    result_ = &result;
    showMonthOf(date);
    // Set before show, since Qt does not apply a change of modality to a window that is already
    // visible.
    setWindowModality(Qt::ApplicationModal);
    globalsModule::WindowToCenter(this);
    QEventLoop loop;
    // The end of the wait hangs on destruction, not on closing: a window that was merely hidden
    // would keep the caller waiting.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    QPointer<Calendar> self = this;
    show();
    raise();
    activateWindow();
    // If the window was destroyed while it was being shown, its quit came before the loop ran and
    // would be lost, so exec would not end. From here on only locals are used, as the object may
    // no longer exist.
    if (self) loop.exec();
    return result;
}

void Calendar::showMonthOf(const QDate& date) {
    whichDate_ = calendar::shownMonth(date);
    // Button indices run from 0 and months from 1: May is month 5 and button 4.
    altMon_ = whichDate_.month() - 1;
    updateMonth();
}

void Calendar::Event_Close() {
    // result_ is null when the window was opened without GetDate. Both flags must be set before
    // close is called, as they decide here between the chosen day and 0.
    if (result_) *result_ = dayChosen_ && !abbr_ ? Dialogs::secondsFrom1904(whichDate_) : 0;
    result_ = nullptr;
}

void Calendar::updateMonth() {
    const int year = whichDate_.year();
    const int month = whichDate_.month();
    for (int i = 0; i < kMonthButtons; ++i) Mon(i)->setIcon(QIcon());
    // Releases no other button; the callers that change the month do that.
    Mon(month - 1)->setChecked(true);
    Mon(month - 1)->setIcon(calendar::markIcon(Pictures::rose()));

    // A different year reports a change, whose handler redraws before this one goes on.
    PopupYear()->setCurrentIndex(year - calendar::kFirstYear);

    calendar::showDayNumbers(year, month, [this](int cell) { return BevelButton1(cell); });
    FTage(whichDate_);
}

// Days marked None are left as they are. That keeps the weekend picture, but it also means an old
// weekday mark survives unless clearWeekdayMarks ran first.
void Calendar::FTage(const QDate& d) {
    const auto marks = calendar::dayMarks(d.year(), d.month(), holidays_.weekdays(d.year()));
    const QIcon holiday = calendar::markIcon(Pictures::rosa());
    const QIcon schoolHoliday = calendar::markIcon(Pictures::gelb());
    // Only the buttons of the shown month: a hidden one keeps the caption of another month.
    const auto numbers = calendar::dayNumbers(d.year(), d.month());
    for (int i = 0; i < calendar::kDayButtons; ++i) {
        const int number = numbers[std::size_t(i)];
        if (number == 0) continue;
        const DayMark mark = marks[std::size_t(number)];
        if (mark == DayMark::PublicHoliday)
            BevelButton1(i)->setIcon(holiday);
        else if (mark == DayMark::SchoolHoliday)
            BevelButton1(i)->setIcon(schoolHoliday);
    }
}

void Calendar::clearWeekdayMarks() {
    const QIcon weekend = calendar::markIcon(Pictures::rosa());
    for (int i = 0; i < calendar::kDayButtons; ++i)
        BevelButton1(i)->setIcon(calendar::isWeekendColumn(i) ? weekend : QIcon());
}

void Calendar::PopupYear_Change() {
    const int year = PopupYear()->currentText().toInt();
    // A text that is no number, such as an empty one, reads as 0 and stops here.
    if (year < calendar::kFirstYear || year > calendar::kLastYear) return;
    clearWeekdayMarks();
    // whichDate_ must carry the new year before the redraw: updateMonth then finds the popup
    // already on that year, so no further change is reported and the two methods do not call each
    // other endlessly.
    whichDate_ = QDate(year, whichDate_.month(), 1);
    updateMonth();
}

void Calendar::BevelButton1_Action(QPushButton* button) {
    // The caption is the day number that the last redraw gave the button, so the date is right
    // only while whichDate_ still names the month drawn.
    whichDate_ = QDate(whichDate_.year(), whichDate_.month(), button->text().toInt());
    dayChosen_ = true;
    close();
}

void Calendar::PushButton4_Action() {
    abbr_ = true;
    close();
}

void Calendar::Mon_Action() {
    clearWeekdayMarks();
    int n = altMon_;
    for (int i = 0; i < kMonthButtons; ++i) {
        // With January shown (altMon_ 0), a click on March leaves buttons 0 and 2 pressed: 2 is
        // taken and 0 released. A click on January itself has switched it off, so nothing is
        // taken, n stays 0 and updateMonth presses it again.
        if (Mon(i)->isChecked() && i != altMon_) {
            whichDate_ = QDate(whichDate_.year(), i + 1, 1);
            n = i;
        } else {
            Mon(i)->setChecked(false);
        }
    }
    altMon_ = n;
    updateMonth();
}

void Calendar::stepYear(int step) {
    const int year = PopupYear()->currentText().toInt() + step;
    if (year < calendar::kFirstYear || year > calendar::kLastYear) return;
    // No marks are cleared here: the new year differs from the popup's, so updateMonth sets off
    // PopupYear_Change, which clears them.
    whichDate_ = QDate(year, whichDate_.month(), 1);
    updateMonth();
}

void Calendar::PrevYearButton_Action() {
    stepYear(-1);
}

void Calendar::NextYearButton_Action() {
    stepYear(1);
}

void Calendar::stepMonth(int step) {
    // The shown month's button is pressed while the window is open.
    int pressed = altMon_;
    for (int i = 0; i < kMonthButtons; ++i) {
        if (Mon(i)->isChecked()) {
            pressed = i;
            break;
        }
    }
    // addMonths carries over the year: January 2012 and a step of -1 give December 2011. Starting
    // from day 1 keeps the day from being cut to a shorter month.
    const QDate target = QDate(whichDate_.year(), pressed + 1, 1).addMonths(step);
    if (target.year() < calendar::kFirstYear || target.year() > calendar::kLastYear) return;
    // A step within the same year reports no change from the popup, so the marks have to be
    // cleared here.
    clearWeekdayMarks();
    whichDate_ = target;
    Mon(pressed)->setChecked(false);
    altMon_ = target.month() - 1;
    Mon(altMon_)->setChecked(true);
    updateMonth();
}

void Calendar::PreviousMonthButton_Action() {
    stepMonth(-1);
}

void Calendar::NextMonthButton_Action() {
    stepMonth(1);
}
