/*
 * Shows a whole year as twelve blocks of day buttons and marks public holidays, school holidays
 * and school dates on them. The form is built from position tables, walked in a fixed creation
 * order. GetDate sets whichDate_ and calls updateYear, which selects the year in the popup; if
 * that is a change, PopupYear_Change clears the old marks, loads the school dates and redraws
 * before the outer call goes on. Each redraw numbers the buttons, then lets FTage1 and ATage1 lay
 * on the marks, the later one winning. Controls are addressed by running index, with the month as
 * the block number.
 */
#include "calendar/ui/Calendar1.h"

#include "calendar/CalendarFiles.h"
#include "calendar/MonthSheet.h"
#include "calendar/ui/CalendarControls.h"
#include "calendar/ui/DayButtonLook.h"
#include "shell/Dialogs.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/Canvas.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 920;
constexpr int kHeight = 434;
constexpr int kMonths = 12;
// Seven weekday labels above the day buttons of a block and seven below.
constexpr int kLabelsPerMonth = 14;

// Where a month block's controls stand. The columns run from Sunday to Saturday; the labels do
// not always line up with the day buttons below them.
struct MonthPlaces {
    // Only horizontal places are kept, by column. The vertical ones are the same for January to
    // June and for July to December, so dayButton and weekdayLabel work them out.
    int dayLefts[7];
    int upperLabelLefts[7];
    int lowerLabelLefts[7];
    int upperLabelWidth;
};

// clang-format off
const MonthPlaces kPlaces[kMonths] = {
    //  day-button columns                    labels above                          labels below                          width above
    {{ 17,  38,  59,  80, 101, 122, 143}, { 15,  38,  58,  80, 102, 123, 144}, { 15,  38,  58,  80, 102, 123, 144}, 20},  // January
    {{172, 192, 212, 232, 252, 272, 292}, {172, 193, 212, 232, 252, 272, 292}, {172, 193, 212, 232, 252, 272, 292}, 24},  // February
    {{321, 342, 362, 382, 402, 422, 442}, {321, 343, 361, 379, 399, 422, 442}, {321, 343, 361, 379, 399, 422, 442}, 20},  // March
    {{471, 491, 511, 531, 551, 571, 591}, {471, 492, 511, 531, 551, 571, 591}, {471, 492, 511, 531, 551, 571, 591}, 20},  // April
    {{620, 640, 660, 680, 700, 720, 740}, {620, 641, 660, 680, 700, 720, 740}, {620, 641, 660, 680, 700, 720, 740}, 20},  // May
    {{767, 788, 808, 828, 848, 868, 888}, {768, 789, 808, 827, 848, 868, 888}, {768, 789, 808, 827, 848, 868, 888}, 20},  // June
    {{ 17,  38,  59,  80, 101, 122, 143}, { 15,  38,  58,  80, 102, 123, 144}, { 15,  38,  58,  80, 102, 123, 144}, 20},  // July
    {{172, 192, 212, 232, 252, 272, 292}, {172, 193, 212, 232, 252, 272, 292}, {171, 193, 212, 232, 252, 272, 292}, 20},  // August
    {{321, 342, 362, 382, 402, 422, 442}, {321, 343, 361, 379, 399, 422, 442}, {321, 343, 361, 379, 399, 422, 442}, 20},  // September
    {{470, 491, 511, 531, 551, 571, 591}, {470, 492, 511, 531, 551, 571, 591}, {470, 492, 511, 531, 551, 571, 591}, 20},  // October
    {{620, 640, 660, 680, 700, 720, 740}, {620, 641, 660, 680, 700, 720, 740}, {620, 641, 660, 680, 700, 720, 740}, 20},  // November
    {{767, 788, 808, 828, 848, 868, 888}, {767, 789, 808, 827, 848, 868, 888}, {767, 788, 808, 827, 848, 868, 888}, 20},  // December
};

// June's Sunday column stands a pixel further right in its last two rows.
const QHash<int, int> kShiftedDayLefts = {{213, 768}, {220, 768}};

struct MonthButton {
    const char* caption;
    int left, top, width;
};
const MonthButton kMonthButtons[kMonths] = {
    {"Januar", 42, 48, 99},  {"Februar", 191, 48, 100}, {"März", 346, 48, 95},       {"April", 491, 48, 99},
    {"Mai", 640, 48, 99},    {"Juni", 791, 48, 95},     {"Juli", 41, 241, 100},      {"August", 196, 241, 95},
    {"September", 346, 241, 95}, {"Oktober", 491, 241, 99}, {"November", 640, 241, 99}, {"Dezember", 788, 241, 98},
};

// Separator2 by index: the vertical lines between the month columns.
const QRect kSeparators[5] = {{464, 41, 5, 377}, {314, 41, 5, 377}, {613, 41, 5, 377},
                              {761, 41, 5, 377}, {166, 41, 1, 377}};

// The order in which the controls are made; later ones lie above earlier ones.
enum class Part { Popup, Days, Labels, Months, Separators, Rule, Info };
// Both ends are included. A part that exists once leaves them at 0 and 0, which makes the loop in
// formTable run exactly once.
struct Run {
    Part part;
    int first = 0, last = 0;
};
// Taken together, the runs name day buttons 0 to 443, labels 0 to 167 and month buttons 0 to 11
// once each. Keep it so when splitting or moving a run: an index left out gets no control, and one
// named twice gets two. Day button 38, the second of February's block, comes last and so lies
// above all the others.
const Run kCreationOrder[] = {
    {Part::Popup}, {Part::Days, 0, 28},
    {Part::Days, 29, 36}, {Part::Labels, 0, 6}, {Part::Months, 0, 11}, {Part::Labels, 7, 9},
    {Part::Labels, 10, 13}, {Part::Days, 37, 37}, {Part::Days, 39, 63},
    {Part::Days, 64, 73}, {Part::Labels, 14, 27}, {Part::Days, 74, 79},
    {Part::Days, 80, 109},
    {Part::Days, 110, 110}, {Part::Labels, 28, 41}, {Part::Days, 111, 125},
    {Part::Days, 126, 147}, {Part::Labels, 42, 49},
    {Part::Labels, 50, 55}, {Part::Days, 148, 171},
    {Part::Days, 172, 184}, {Part::Labels, 56, 69}, {Part::Days, 185, 187},
    {Part::Days, 188, 217},
    {Part::Days, 218, 221}, {Part::Labels, 70, 83}, {Part::Days, 222, 233},
    {Part::Days, 234, 258}, {Part::Labels, 84, 88},
    {Part::Labels, 89, 97}, {Part::Days, 259, 279},
    {Part::Days, 280, 295}, {Part::Labels, 98, 111},
    {Part::Days, 296, 325},
    {Part::Days, 326, 332}, {Part::Labels, 112, 125}, {Part::Days, 333, 341},
    {Part::Days, 342, 369}, {Part::Labels, 126, 127},
    {Part::Labels, 128, 139}, {Part::Days, 370, 387},
    {Part::Days, 388, 406}, {Part::Labels, 140, 150},
    {Part::Labels, 151, 153}, {Part::Days, 407, 433},
    {Part::Days, 434, 443}, {Part::Labels, 154, 167}, {Part::Separators, 4, 4}, {Part::Separators, 0, 3}, {Part::Rule},
    {Part::Info}, {Part::Days, 38, 38},
};
// clang-format on

const char* const kWeekdays[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

// The index is month * kMonthDays + cell, with months from 0. Index 120 is month 3 (April), cell
// 9, which is row 1 and column 2: left 511 from the table, top 89 + 19 = 108.
form::Control dayButton(int index) {
    using namespace form;
    const int month = index / Calendar1::kMonthDays;
    const int cell = index % Calendar1::kMonthDays;
    const int top = (month < 6 ? 89 : 283) + 19 * (cell / 7);
    // The table's column applies unless this very index has a place of its own: 213 is June's cell
    // 28, a Sunday, and stands at 768 instead of 767.
    const int left = kShiftedDayLefts.value(index, kPlaces[month].dayLefts[cell % 7]);
    Look look = px(11);
    // The weekend picture is given once, at building. PopupYear_Change leaves these buttons out
    // when it clears the marks.
    if (calendar::isWeekendColumn(cell)) look = look.picture(Pictures::rosa);
    return {"BevelButton1", index, Kind::Bevel, {}, {left, top, 19, 17}, {}, look};
}

// Label 90 is month 6 (July) with k = 6, the Saturday above the days: top 262, dark red. Label 97
// has k = 13, the same column below them: top 398, plain red.
form::Control weekdayLabel(int index) {
    using namespace form;
    const int month = index / kLabelsPerMonth;
    const int k = index % kLabelsPerMonth;
    const int column = k % 7;
    const bool above = k < 7;
    const MonthPlaces& places = kPlaces[month];
    const int left = above ? places.upperLabelLefts[column] : places.lowerLabelLefts[column];
    const int top = month < 6 ? (above ? 70 : 205) : (above ? 262 : 398);
    // Only the upper labels vary in width; February's are 24 wide.
    const int width = above ? places.upperLabelWidth : 20;
    const unsigned blue = 0x0511FF, red = 0xFF0002, darkRed = 0xD2060B;
    const unsigned rgb = column == 0 ? red : column < 6 ? blue : above ? darkRed : red;
    const QRect place(left, top, width, 20);
    const QString text = QString::fromLatin1(kWeekdays[column]);
    return {"StaticText1", index, Kind::Label, {}, place, text, centred().colour(rgb)};
}

// The caption goes through fromUtf8 because "März" holds a letter outside ASCII.
form::Control monthButton(int index) {
    const MonthButton& m = kMonthButtons[index];
    const QRect place(m.left, m.top, m.width, 18);
    const QString caption = QString::fromUtf8(m.caption);
    return {"Mon", index, form::Kind::Bevel, {}, place, caption, form::bold()};
}

QList<form::Control> formTable() {
    using namespace form;
    QList<Control> controls;
    // The order of this list is the stacking order of the controls, so runs must not be sorted or
    // merged across other parts.
    for (const Run& run : kCreationOrder) {
        for (int i = run.first; i <= run.last; ++i) {
            // clang-format off
            switch (run.part) {
                case Part::Popup:      controls << Control{"PopupYear",  -1, Kind::Popup,     {}, {424, 9, 90, 20}, {}, px(14).bold()}; break;
                case Part::Days:       controls << dayButton(i); break;
                case Part::Labels:     controls << weekdayLabel(i); break;
                case Part::Months:     controls << monthButton(i); break;
                case Part::Separators: controls << Control{"Separator2",  i, Kind::Rectangle, {}, kSeparators[i]}; break;
                case Part::Rule:       controls << Control{"Separator6", -1, Kind::Rectangle, {}, {17, 225, 890, 6}}; break;
                case Part::Info:       controls << Control{"InfoKomp1",  -1, Kind::Canvas,    {}, {883, 9, 25, 25}, {}, picture(Pictures::InfominiRot)}; break;
            }
            // clang-format on
        }
    }
    return controls;
}

// helpText finds the ends of the paragraphs by position in this list. Adding or removing an entry
// shifts them, so the numbers there must follow. Literals standing side by side within one entry
// form a single line.
const QStringList kHelpLines = {
    QStringLiteral("Ferien, Schultermine für den Jahreskalender:"),
    QStringLiteral("Im Jahreskalender können Ferien und Schultermine angezeigt werden."),
    QStringLiteral("Die zugehörigen Dateien 'Ferien.txt' und 'Termine 2012.txt', (hier ist das "
                   "gewünschte"),
    QStringLiteral(" Jahr einzutragen), müsssen entweder im Programmordner 'Quintara' oder eine"),
    QStringLiteral("Ebene höher in einem Ordner 'Termine' liegen, der für alle Programme "
                   "eingerichtet"),
    QStringLiteral("und verwendet werden kann."),
    QStringLiteral("Die Datei 'Termine 2012' ist für Schultermine gedacht."),
    QStringLiteral("Sie kann mit dem Programm 'Dorvanti' eingerichtet und dort exportiert werden "
                   "oder"),
    QStringLiteral("Sie geben die Daten für beide Listen im Programm 'Tessaril' / 'Morvelin' in "
                   "der"),
    QStringLiteral("'Textbearbeitung' ein."),
    QStringLiteral("Format der Ferien ist: 1. Zeile = Name der Liste, 2. Zeile und folgende = "
                   "Ferientermine"),
    QStringLiteral("in der Form 'Jahr; Ferienname; 16.04.2012;20.04.2012', wobei ein oder zwei "
                   "Daten"),
    QStringLiteral("eingetragen werden können. Zwei Daten werden immer als 'von ..., bis...' "
                   "gelesen."),
    QStringLiteral("Format der Schultermine ist: 1. Zeile = Name der Terminliste, 2. Zeile und "
                   "folgende ="),
    QStringLiteral("Termine in der Form 'Terminname;16.04.2012;20.04.2012', wobei ein oder zwei "
                   "Daten"),
    QStringLiteral("eingetragen werden können. Zwei Daten werden auch hier immer als 'von ..., "
                   "bis...' gelesen."),
};

}  // namespace

Calendar1::Calendar1() : dayLook_(new DayButtonLook(this)) {
    setWindowTitle(QStringLiteral("Kalender"));
    QPalette pal = content()->palette();
    pal.setColor(QPalette::Window, QColor(255, 247, 211));
    content()->setPalette(pal);
    content()->setAutoFillBackground(true);

    // The loops and connections below look controls up by name and index, so the form must exist
    // first.
    buildForm(formTable());
    const auto dayButtons = controls<QPushButton>(QStringLiteral("BevelButton1"));
    // Every day button is treated alike below, so the order of this list does not matter.
    days_ = dayButtons.values();
    // as_const keeps the loop from detaching the shared list and copying it.
    for (QPushButton* day : std::as_const(days_)) {
        dayLook_->apply(day);
        connect(day, &QPushButton::clicked, this, [this, day] { BevelButton1_Action(day); });
    }
    for (int i = 0; i < kMonths; ++i) {
        // Mon_Action reads the pressed state, which a button has only when it is checkable.
        Mon(i)->setCheckable(true);
        // clicked comes after Qt has switched the button's pressed state.
        connect(Mon(i), &QPushButton::clicked, this, &Calendar1::Mon_Action);
    }
    // The separators come out of the form as plain frames; shape and shadow turn them into sunken
    // lines.
    for (int i = 0; i < 5; ++i) {
        Separator2(i)->setFrameShape(QFrame::VLine);
        Separator2(i)->setFrameShadow(QFrame::Sunken);
    }
    Separator6()->setFrameShape(QFrame::HLine);
    Separator6()->setFrameShadow(QFrame::Sunken);
    connect(PopupYear(), &QComboBox::currentIndexChanged, this, &Calendar1::PopupYear_Change);
    connect(InfoKomp1(), &Canvas::MouseDown, this, &Calendar1::InfoKomp1_MouseDown);

    setContentSize(kWidth, kHeight);
}

Calendar1* Calendar1::get() {
    return windows::get<Calendar1>();
}

// GetDate already shows the window. raise and activateWindow matter when the calendar was open
// before and lies behind others.
void Calendar1::openAt(const QDate& day) {
    Calendar1* calendar = get();
    calendar->GetDate(day);
    calendar->show();
    calendar->raise();
    calendar->activateWindow();
}

QComboBox* Calendar1::PopupYear() const {
    return control<QComboBox>(QStringLiteral("PopupYear"));
}
QLabel* Calendar1::StaticText1(int index) const {
    return control<QLabel>(QStringLiteral("StaticText1"), index);
}
QPushButton* Calendar1::Mon(int index) const {
    return control<QPushButton>(QStringLiteral("Mon"), index);
}
QFrame* Calendar1::Separator2(int index) const {
    return control<QFrame>(QStringLiteral("Separator2"), index);
}
QFrame* Calendar1::Separator6() const {
    return control<QFrame>(QStringLiteral("Separator6"));
}
Canvas* Calendar1::InfoKomp1() const {
    return control<Canvas>(QStringLiteral("InfoKomp1"));
}

void Calendar1::Event_Open() {
    // Read once per opening; every redraw marks from it. The first draw selects the year, and
    // the year change inside it loads the school dates.
    holidays_ = calendar::readHolidays().value_or(calendar::DayList());
    calendar::fillYearPopup(PopupYear());
    globalsModule::WindowToCenter(this);
}

qint64 Calendar1::GetDate(const QDate& date) {
    whichDate_ = calendar::shownMonth(date);
    // Taken before updateYear, which moves whichDate_ through all the months.
    altMon_ = whichDate_.month() - 1;
    updateYear();
    show();
    return Dialogs::secondsFrom1904(whichDate_);
}

void Calendar1::updateYear() {
    // Read the year first: the popup's handler and the loop below both set whichDate_, and the
    // loop leaves it on 1 December.
    const int year = whichDate_.year();
    // When this changes the year, PopupYear_Change runs inside this call and does a full redraw of
    // its own. In that inner call the index already fits, so no second change is reported and the
    // recursion ends there.
    PopupYear()->setCurrentIndex(year - calendar::kFirstYear);
    for (int month = 1; month <= kMonths; ++month) {
        whichDate_ = QDate(year, month, 1);
        // The callback turns a cell of the month into the running index: March is block 74, so its
        // cell 4 is button 78.
        const int block = kMonthDays * (month - 1);
        calendar::showDayNumbers(year, month,
                                 [this, block](int cell) { return BevelButton1(block + cell); });
    }
    // The order decides which mark is seen. ATage1 comes second, so a school date replaces the
    // icon of a holiday on the same day.
    FTage1(year);
    ATage1(year);
}

template <class Marked>
void Calendar1::markShownDays(int year, const QIcon& icon, Marked marked) {
    // Only the day's own button: a hidden one may still carry the caption of another year.
    for (int month = 1; month <= kMonths; ++month) {
        // 1 March 2012 is a Thursday, so cell 4 holds day 1 and the icon goes to button 37 * 2 + 4
        // = 78. Cells holding 0 are skipped before marked is asked, so it gets months from 1 to 12
        // and real day numbers only.
        const auto numbers = calendar::dayNumbers(year, month);
        for (int cell = 0; cell < kMonthDays; ++cell) {
            const int number = numbers[std::size_t(cell)];
            if (number > 0 && marked(month, number))
                BevelButton1(kMonthDays * (month - 1) + cell)->setIcon(icon);
        }
    }
}

void Calendar1::FTage1(int year) {
    // Worked out once for the year; both passes below read from it. A day has a single mark, so
    // the passes never touch the same button and their order is free.
    const auto marks = calendar::yearMarks(year, holidays_.weekdays(year));
    const auto markOf = [&marks](int month, int day) {
        return marks[std::size_t(month - 1)][std::size_t(day)];
    };
    markShownDays(year, calendar::markIcon(Pictures::rosa()), [&](int month, int day) {
        return markOf(month, day) == calendar::DayMark::PublicHoliday;
    });
    markShownDays(year, calendar::markIcon(Pictures::gelb()), [&](int month, int day) {
        return markOf(month, day) == calendar::DayMark::SchoolHoliday;
    });
}

void Calendar1::ATage1(int year) {
    // weekdays leaves out Saturdays and Sundays, so school dates do not replace the weekend
    // picture.
    const calendar::YearDays dates = schoolDates_.weekdays(year);
    markShownDays(year, calendar::markIcon(Pictures::gruen()), [&dates](int month, int day) {
        return dates[std::size_t(month - 1)].test(std::size_t(day));
    });
}

void Calendar1::PopupYear_Change() {
    const int year = PopupYear()->currentText().toInt();
    // Text that is no number reads as 0 and ends here, before any mark is cleared.
    if (year < calendar::kFirstYear || year > calendar::kLastYear) return;
    // A redraw only adds icons, so the old year's must go first. The remainder gives the cell
    // within the month's block, which tells the column; the running index would not, as 37 is not
    // a multiple of 7.
    for (int i = 0; i < kDayButtons; ++i)
        if (!calendar::isWeekendColumn(i % kMonthDays)) BevelButton1(i)->setIcon(QIcon());
    whichDate_ = QDate(year, 1, 1);
    // Must precede updateYear, whose ATage1 reads the list. When no file can be read for the year,
    // the earlier list stays, and weekdays takes from it only the days that fall in the new year.
    if (auto dates = calendar::readSchoolDates(year)) schoolDates_ = std::move(*dates);
    updateYear();
}

// A day button only closes the window, whichever day it shows; no date is passed on.
void Calendar1::BevelButton1_Action(QPushButton*) {
    close();
}

// The button noted in altMon_ is released along with the others, and only a different pressed one
// is kept. With altMon_ at 4, a click on button 6 leaves 6 alone pressed and noted. The year stays
// the same, so the redraw repeats the days and marks already shown.
void Calendar1::Mon_Action() {
    int taken = 0;
    for (int i = 0; i < kMonths; ++i) {
        if (Mon(i)->isChecked() && i != altMon_)
            taken = i;
        else
            Mon(i)->setChecked(false);
    }
    altMon_ = taken;
    updateYear();
}

bool Calendar1::InfoKomp1_MouseDown(int, int) {
    globalsModule::ShowMessage(helpText());
    return false;
}

// The day is written without a leading zero and the month with one: Easter Sunday of 2012 gives
// "8.04.2012".
QString Calendar1::Ostersonntag(int year) {
    return DatumZeit::Ostersonntag(year).toString(QStringLiteral("d.MM.yyyy"));
}

QString Calendar1::helpText() {
    QString text = QStringLiteral("\n");
    // Each line break is put before its line, so the text does not end in one. The extra break
    // after entry 5 and the one before entry 6 together make an empty line.
    for (qsizetype i = 0; i < kHelpLines.size(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        text += kHelpLines.at(i);
        // Empty lines between the paragraphs.
        if (i == 5 || i == 9 || i == 12) text += QLatin1Char('\n');
    }
    return text;
}
