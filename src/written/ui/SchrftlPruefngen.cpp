/*
 * Runs a course editor: a multi-selection list of courses on the left and the fields of one course
 * on the right. KursListNeu fills the list, and a change of selection leads through KursNeu, which
 * reads the first selected course and shows it. Actions that change courses first ask listLoaded,
 * which retries a failed list read, and then hand the course numbers from the hidden first column
 * to the storing functions. Merging and splitting change the set of courses, so they refill the
 * list. shownKeys_ keeps the selection that belongs to the fields, so a failed read can bring it
 * back.
 */
#include "written/ui/SchrftlPruefngen.h"

#include "menus/ui/ContextMenu.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/ListRows.h"
#include "written/CourseEditor.h"
#include "written/SplitCourses.h"
#include "written/ui/DayTyping.h"
#include "written/ui/Kurslisten2.h"
#include "written/ui/Stripes.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

using globalsModule::g;

namespace {

// One row per control, with -1 as the index of a name used once. The heading of KursBox starts
// with a tab, so its first of four columns has no caption; that column is hidden and holds the
// course number which the handlers work with.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Names the row that carries the controls for split courses. Their places still count from the
    // window: KurseZeigen at 200, 260 lies 11 right of and 49 below the panel's corner at 189,
    // 211.
    const On panel = "Rectangle1";
    const Look dark = colour(0x800000);
    // clang-format off
    return {
        // name          idx kind              on     place                 text                      look
        {"KursBox",      -1, K::Table,         {},    {20, 15, 160, 499},   "\tKurs\tLhr\tSch.",      widths({0, 80, 35}).hideFirstColumn().multiSelect()},
        {"s",             0, K::Label,         {},    {198, 19, 79, 20},    "Kurs:"},
        {"s",             6, K::Label,         {},    {198, 42, 79, 20},    "Lehrer:"},
        {"s",             7, K::Label,         {},    {198, 65, 79, 20},    "Prüflinge:"},
        {"s",             8, K::Label,         {},    {198, 90, 94, 20},    "Prüfungstag:",           dark},
        {"s",             9, K::Label,         {},    {198, 114, 94, 20},   "Raum:",                  dark},
        {"s",            10, K::Label,         {},    {198, 180, 114, 20},  "Dauer in Stunden:"},
        {"Kursname",     -1, K::Field,         {},    {316, 18, 190, 22},   {},                       readOnly()},
        {"KursLehrer",   -1, K::Field,         {},    {316, 42, 190, 22}},
        {"SchAnzahl",    -1, K::Field,         {},    {316, 66, 33, 22},    {},                       readOnly()},
        {"PrfTag",       -1, K::Field,         {},    {316, 90, 111, 22}},
        {"PrfRaum",      -1, K::Field,         {},    {316, 114, 111, 22}},
        {"PrfDauer",     -1, K::Field,         {},    {316, 178, 43, 22}},
        {"KuSchueler",   -1, K::TextArea,      {},    {198, 350, 384, 127}, {},                       readOnly()},
        {"s",            11, K::Label,         {},    {198, 325, 94, 20},   "Schüler:",               underline()},
        {"DauerAlle",    -1, K::Bevel,         {},    {494, 180, 84, 22},   "eintragen"},
        {"s",             1, K::Label,         {},    {290, 495, 153, 20},  "Änderungen speichern:",  colour(0xFF0000)},
        {"s",             2, K::Label,         {},    {371, 175, 118, 31},  "Due Dauer bei allen ausgewählten Kursen", px(11).colour(0x0000FF).wraps()},
        {"PushButton1",  -1, K::PushButton,    {},    {434, 103, 71, 20},   "löschen",                px(11)},
        {"InfoKomp1",    -1, K::Canvas,        {},    {258, 495, 20, 20},   {},                       picture(Pictures::InfominiRot2)},
        {"Rectangle1",   -1, K::Rectangle,     {},    {189, 211, 390, 111}, {},                       fill(0xFFFFBF)},
        {"s",             5, K::Label,         panel, {486, 257, 83, 56},   "Die beiden zusammenge-\nhörigen Kurse auswählen.", px(11).colour(0x0000FF).wraps()},
        {"KurseZeigen",  -1, K::PushButton,    panel, {200, 260, 274, 20},  "geteilte Kurse zeigen / umordnen"},
        {"Spalten1",     -1, K::PushButton,    panel, {200, 289, 274, 20},  "geteilte Kurse wieder zusammenfassen"},
        {"s",             3, K::Label,         panel, {375, 228, 108, 20},  "Kursgröße Kurs 1:",      px(11).centred()},
        {"Kursgr",       -1, K::Field,         panel, {486, 226, 44, 22}},
        {"Spalten",      -1, K::PushButton,    panel, {200, 228, 163, 20},  "Kurs aufteilen"},
        {"s",            12, K::Label,         {},    {518, 79, 76, 69},    "Bei Datenein-\ntrag an dieser Stelle erfolgt keine Prüfung auf Überschnei-\ndungen!", px(9).colour(0x910401).wraps()},
        {"AutoButton1",  -1, K::PictureButton, {},    {556, 495, 29, 22},   {},                       picture(Pictures::Exit1)},
        {"s",            13, K::Label,         {},    {198, 139, 94, 20},   "Beginn:"},
        {"Zeit1",        -1, K::Field,         {},    {316, 138, 111, 22}},
        {"Sichern",      -1, K::PictureButton, {},    {446, 491, 26, 26},   {},                       picture(Pictures::DataIn)},
    };
    // clang-format on
}

// Shown by the info picture. It warns that entries made here are not checked for overlaps, as
// caption 12 beside the fields does, so the two texts should change together.
const QString kInfo = QStringLiteral(
    "\nPrüfungen:\n\n"
    "An dieser Stelle sollten keine Prüfungszeiten eingegeben werden.\n"
    "Benutzen Sie 'schriftliches Abitur - Kurse setzen', damit sicher gestellt ist,\n"
    "dass es keine Überschneidungen gibt oder Prüfungstage und -zeiten\n"
    "eingetragen werden, die dem Programm unbekannt sind.\n");

}  // namespace

// The accessors work only after buildForm, so it comes before all other setup. The signals are
// connected near the end, when the list and its columns are ready.
SchrftlPruefngen::SchrftlPruefngen() {
    setWindowTitle(QStringLiteral("Schriftliche Prüfungen Kurse - Schüler"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    buildForm(formTable());
    setContentSize(596, 531);

    QTableWidget* list = KursBox();
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setWordWrap(false);
    // Pins the hidden number column, the course and the teacher to their widths. The last column,
    // the number of examinees, is left out of this.
    for (int c = 0; c < 3; ++c)
        list->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    written::installStripes(list, true);

    new DayTyping(PrfTag());
    // Lets eventFilter see a mouse press on the day field before the field does. Qt asks the
    // filter installed last first, so this window comes before filters set on the field earlier.
    PrfTag()->installEventFilter(this);
    // Neither control takes the focus, so pressing one leaves the caret in the field being edited.
    // The casts give the braced list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(DauerAlle()), static_cast<QWidget*>(InfoKomp1())})
        w->setFocusPolicy(Qt::NoFocus);
    // Each call places its second control directly behind its first, so the calls form a chain and
    // have to run in this order. A new control is added by splitting one link into two.
    setTabOrder(KursBox(), Kursname());
    setTabOrder(Kursname(), KursLehrer());
    setTabOrder(KursLehrer(), SchAnzahl());
    setTabOrder(SchAnzahl(), PrfTag());
    setTabOrder(PrfTag(), PrfRaum());
    setTabOrder(PrfRaum(), PrfDauer());
    setTabOrder(PrfDauer(), KuSchueler());
    setTabOrder(KuSchueler(), PushButton1());
    setTabOrder(PushButton1(), KurseZeigen());
    setTabOrder(KurseZeigen(), Spalten1());
    setTabOrder(Spalten1(), Kursgr());
    setTabOrder(Kursgr(), Spalten());
    setTabOrder(Spalten(), Zeit1());

    connect(list, &QTableWidget::itemSelectionChanged, this, &SchrftlPruefngen::KursBox_Change);
    connect(DauerAlle(), &QPushButton::clicked, this, &SchrftlPruefngen::DauerAlle_Action);
    connect(PushButton1(), &QPushButton::clicked, this, &SchrftlPruefngen::PushButton1_Action);
    connect(InfoKomp1(), &Canvas::MouseDown, this, &SchrftlPruefngen::InfoKomp1_MouseDown);
    connect(KurseZeigen(), &QPushButton::clicked, this, &SchrftlPruefngen::KurseZeigen_Action);
    connect(Spalten1(), &QPushButton::clicked, this, &SchrftlPruefngen::Spalten1_Action);
    connect(Spalten(), &QPushButton::clicked, this, &SchrftlPruefngen::Spalten_Action);
    connect(AutoButton1(), &AutoButton::Action, this, &SchrftlPruefngen::AutoButton1_Action);
    connect(Sichern(), &AutoButton::Action, this, &SchrftlPruefngen::Sichern_Action);
    ContextMenu::install(this);
}

SchrftlPruefngen* SchrftlPruefngen::get() {
    return windows::get<SchrftlPruefngen>();
}

// The name has to match the row in formTable, and the widget type has to fit that row's kind. The
// same holds for the accessors that follow.
QTableWidget* SchrftlPruefngen::KursBox() const {
    return control<QTableWidget>(QStringLiteral("KursBox"));
}
QLabel* SchrftlPruefngen::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
QLineEdit* SchrftlPruefngen::Kursname() const {
    return control<QLineEdit>(QStringLiteral("Kursname"));
}
QLineEdit* SchrftlPruefngen::KursLehrer() const {
    return control<QLineEdit>(QStringLiteral("KursLehrer"));
}
QLineEdit* SchrftlPruefngen::SchAnzahl() const {
    return control<QLineEdit>(QStringLiteral("SchAnzahl"));
}
QLineEdit* SchrftlPruefngen::PrfTag() const {
    return control<QLineEdit>(QStringLiteral("PrfTag"));
}
QLineEdit* SchrftlPruefngen::PrfRaum() const {
    return control<QLineEdit>(QStringLiteral("PrfRaum"));
}
QLineEdit* SchrftlPruefngen::PrfDauer() const {
    return control<QLineEdit>(QStringLiteral("PrfDauer"));
}
QPlainTextEdit* SchrftlPruefngen::KuSchueler() const {
    return control<QPlainTextEdit>(QStringLiteral("KuSchueler"));
}
QPushButton* SchrftlPruefngen::DauerAlle() const {
    return control<QPushButton>(QStringLiteral("DauerAlle"));
}
QPushButton* SchrftlPruefngen::PushButton1() const {
    return control<QPushButton>(QStringLiteral("PushButton1"));
}
Canvas* SchrftlPruefngen::InfoKomp1() const {
    return control<Canvas>(QStringLiteral("InfoKomp1"));
}
QFrame* SchrftlPruefngen::Rectangle1() const {
    return control<QFrame>(QStringLiteral("Rectangle1"));
}
QPushButton* SchrftlPruefngen::KurseZeigen() const {
    return control<QPushButton>(QStringLiteral("KurseZeigen"));
}
QPushButton* SchrftlPruefngen::Spalten1() const {
    return control<QPushButton>(QStringLiteral("Spalten1"));
}
QLineEdit* SchrftlPruefngen::Kursgr() const {
    return control<QLineEdit>(QStringLiteral("Kursgr"));
}
QPushButton* SchrftlPruefngen::Spalten() const {
    return control<QPushButton>(QStringLiteral("Spalten"));
}
AutoButton* SchrftlPruefngen::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}
QLineEdit* SchrftlPruefngen::Zeit1() const {
    return control<QLineEdit>(QStringLiteral("Zeit1"));
}
AutoButton* SchrftlPruefngen::Sichern() const {
    return control<AutoButton>(QStringLiteral("Sichern"));
}

void SchrftlPruefngen::Event_Open() {
    // The list's own opening; an editor without its courses does not open.
    if (!KursListNeu()) {
        refuseOpening();
        return;
    }
    globalsModule::WindowToCenter(this);
}

bool SchrftlPruefngen::eventFilter(QObject* watched, QEvent* event) {
    // The picker first; the field then takes the press as usual (focus, caret).
    if (watched == PrfTag() && event->type() == QEvent::MouseButtonPress) PrfTag_MouseDown();
    return BaseWindow::eventFilter(watched, event);
}

// Gives the course numbers of the selected rows, not the row positions, which can change with a
// refill. The numbers are parsed back from the text of hidden column 0, and no selection gives an
// empty list.
QList<qint64> SchrftlPruefngen::selectedKeys() const {
    QList<qint64> keys;
    for (int row : form::selectedRows(KursBox())) {
        const QTableWidgetItem* item = KursBox()->item(row, 0);
        keys << globalsModule::leadingWholeNumber(item ? item->text() : QString());
    }
    return keys;
}

// Actions on a single course use this one. When several rows are selected, the first key counts
// and the others are ignored, and without a selection the result is empty.
std::optional<qint64> SchrftlPruefngen::firstSelectedKey() const {
    const QList<qint64> keys = selectedKeys();
    if (keys.isEmpty()) return std::nullopt;
    return keys.first();
}

// Fills the list from a fresh read and then marks the courses in keep again. It returns before the
// table is touched if the read fails, and true means that the rows match what was just read.
bool SchrftlPruefngen::KursListNeu(const QList<qint64>& keep) {
    const auto rows = writtencourses::courseList();
    // A failed read keeps the rows shown; what they show may be out of date, so the changes
    // wait until a refill has succeeded.
    listLoaded_ = rows.has_value();
    if (!rows) return false;
    QTableWidget* list = KursBox();
    form::refill(list, [&] {
        list->setRowCount(int(rows->size()));
        for (int r = 0; r < rows->size(); ++r) {
            const globalsModule::CourseRow& row = rows->at(r);
            // The table takes ownership of the items and deletes the ones they replace. Column 0
            // has to be set for every row, because selectKeys reads its item without a check.
            list->setItem(r, 0, new QTableWidgetItem(QString::number(row.number)));
            list->setItem(r, 1, new QTableWidgetItem(row.listed()));
            list->setItem(r, 2, new QTableWidgetItem(row.teacher));
            list->setItem(r, 3, new QTableWidgetItem(QString::number(row.examinees)));
        }
        // Courses may have moved or gone, so the selection is found again by number. With keep
        // holding 7 and 12 and only 7 still listed, just the row of 7 is marked.
        selectKeys(keep);
    });
    return true;
}

// Marks exactly the rows whose course number is in keys; numbers that are not listed are passed
// over.
void SchrftlPruefngen::selectKeys(const QList<qint64>& keys) {
    QTableWidget* list = KursBox();
    // Keeps itemSelectionChanged from starting KursNeu. KursNeu calls this method after a failed
    // read, so unblocked signals would lead straight into another read. The selection model is an
    // object of its own and is not blocked, so the view still follows the new selection.
    const QSignalBlocker block(list);
    list->clearSelection();
    for (int r = 0; r < list->rowCount(); ++r)
        if (keys.contains(globalsModule::leadingWholeNumber(list->item(r, 0)->text())))
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Costs nothing while the list is good, as || then skips the read. After a failed read it tries
// once more and keeps the selection, so a handler that goes on still finds the user's courses
// marked. Callers have to take their keys after this call, since it may rebuild the rows.
bool SchrftlPruefngen::listLoaded() {
    return listLoaded_ || KursListNeu(selectedKeys());
}

// Shows the first selected course in the fields. Without a selection it does nothing, so the
// fields keep the last course shown.
void SchrftlPruefngen::KursNeu() {
    const std::optional<qint64> key = firstSelectedKey();
    if (!key) return;
    const writtencourses::ShownCourse shown = writtencourses::showCourse(*key);
    if (shown.failed) {
        // The fields keep the course they showed, and so does the list's choice: a save then
        // stores them for that course, never for the one that could not be read.
        selectKeys(shownKeys_);
        return;
    }
    // Notes the whole selection, not just the course shown. If 7 and 12 are marked and a later
    // click on 15 cannot be read, both 7 and 12 are marked again.
    shownKeys_ = selectedKeys();
    if (!shown.details) return;
    const writtencourses::CourseDetails& d = *shown.details;
    Kursname()->setText(d.name);
    KursLehrer()->setText(d.teacher);
    SchAnzahl()->setText(d.count);
    PrfTag()->setText(d.day);
    PrfRaum()->setText(d.room);
    Zeit1()->setText(d.time);
    PrfDauer()->setText(d.duration);
    KuSchueler()->setPlainText(d.examinees);
}

void SchrftlPruefngen::KursBox_Change() {
    KursNeu();
}

void SchrftlPruefngen::PrfTag_MouseDown() {
    globalsModule::datum(PrfTag());
}

// Applies the duration in the field to every selected course, whereas the save button writes to
// the first one only. The field already shows the value, so nothing is read again.
void SchrftlPruefngen::DauerAlle_Action() {
    if (!listLoaded()) return;
    if (!writtencourses::setDuration(selectedKeys(), PrfDauer()->text())) return;
}

void SchrftlPruefngen::PushButton1_Action() {
    if (!listLoaded()) return;
    // The placement is cleared for the whole selection. KursNeu then reads the first course again,
    // so the fields do not go on showing values that a later save would write back.
    if (writtencourses::clearPlacement(selectedKeys())) KursNeu();
}

void SchrftlPruefngen::InfoKomp1_MouseDown() {
    globalsModule::ShowMessage(kInfo);
}

// Opens the split course editor for the selected pair or switches an open one to it. The pair has
// to be handed over before the editor is fetched, because the editor takes it from the shared
// slots.
void SchrftlPruefngen::KurseZeigen_Action() {
    if (!listLoaded() || !splitcourses::handOverPair(selectedKeys())) return;
    // Has to be asked before get, which may create the window. Comparing the two pointers
    // afterwards tells an editor that was already open, and needs a new read, from one that has
    // just opened.
    Kurslisten2* open = windows::find<Kurslisten2>();
    Kurslisten2* split = Kurslisten2::get();
    // There is no editor to show if its opening was refused.
    if (!split) return;
    // An open editor shows the new pair, as a new one would; unsaved moves go. When the pair
    // cannot be read it keeps the one it shows.
    if (split == open && !split->leseSchueler()) return;
    // An editor that was open already may be hidden behind other windows, so it is also raised and
    // given the focus.
    split->show();
    split->raise();
    split->activateWindow();
}

void SchrftlPruefngen::Spalten1_Action() {
    // The test order matters: listLoaded may rebuild the rows, and || makes sure that the keys are
    // collected after that and that nothing is merged while the list is out of date.
    if (!listLoaded() || !writtencourses::mergeCourses(selectedKeys())) return;
    // The merge is stored by now. A failed refill clears listLoaded_, so the next action that
    // changes courses has to read the list successfully before it may go on.
    if (!KursListNeu()) return;
}

// Splits the first selected course. The wanted size of course 1 goes on as typed, so judging the
// text is left to splitCourse, and if that reports false the list is not refilled.
void SchrftlPruefngen::Spalten_Action() {
    if (!listLoaded() || !writtencourses::splitCourse(firstSelectedKey(), Kursgr()->text())) return;
    if (!KursListNeu()) return;
}

void SchrftlPruefngen::AutoButton1_Action() {
    close();
}

// Saves the editable fields for the first selected course. KursNeu puts the selection back after a
// failed read, so this is the course the fields belong to and not the one that could not be read.
void SchrftlPruefngen::Sichern_Action() {
    if (!listLoaded()) return;
    // The values are matched by position: teacher, day, room, time, duration. All are strings, so
    // two swapped entries would still compile and end up in the wrong place. Name, count and
    // examinees are read-only here and are not passed on.
    if (!writtencourses::saveCourse(firstSelectedKey(),
                                    {KursLehrer()->text(), PrfTag()->text(), PrfRaum()->text(),
                                     Zeit1()->text(), PrfDauer()->text()}))
        return;
}
