/*
 * Builds the placement window from a table of controls and shows the state of board_ in it. Drops,
 * day and filter choices and page buttons go to the board first; the window is then redrawn from
 * board_.columns and board_.courses, so the widgets are no source of placement data. A call that
 * stores can make the board read its data again; takeReread() reports this, and some handlers use
 * it to decide how much to redraw. The controls must exist before the handlers are connected, and
 * Event_Open() fills them with signals blocked so that the change handlers stay quiet. The same
 * window also gathers the options for the subject-combination printout.
 */
#include "written/ui/SetzeSchrftl.h"

#include "menus/ui/ContextMenu.h"
#include "printing/ui/PrintWindowParts.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/RowDrag.h"
#include "written/SubjectCombinations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

using globalsModule::g;
using written::PlacementBoard;

namespace {

// Content size that the fixed places below must fit into: the rightmost room list starts at 818
// and is 122 wide, so it ends at 940.
constexpr int kWidth = 957;
constexpr int kHeight = 511;

// Top left corners of the four controls of one room column; their sizes stand in formTable(). The
// position in kColumnPlaces is the control index and also the index into board_.columns. Entries 0
// to 5 form the upper row, 6 to 11 the lower one. The offsets are not quite regular, so they are
// listed and not computed.
struct ColumnPlace {
    QPoint list, room, capacity, occupancy;
};

// clang-format off
constexpr std::array<ColumnPlace, 12> kColumnPlaces{{
    {{168, 37},  {172, 15},  {251, 15},  {248, 193}},
    {{298, 37},  {302, 15},  {381, 15},  {378, 193}},
    {{428, 37},  {432, 15},  {511, 15},  {508, 193}},
    {{558, 37},  {562, 15},  {641, 15},  {641, 193}},
    {{688, 37},  {692, 15},  {771, 15},  {768, 193}},
    {{818, 37},  {822, 15},  {901, 15},  {898, 193}},
    {{168, 247}, {172, 225}, {250, 225}, {248, 403}},
    {{298, 247}, {298, 225}, {377, 225}, {378, 403}},
    {{428, 247}, {432, 225}, {507, 225}, {508, 403}},
    {{558, 247}, {558, 225}, {638, 225}, {638, 403}},
    {{688, 248}, {688, 226}, {768, 226}, {768, 404}},
    {{818, 247}, {818, 225}, {898, 226}, {898, 404}},
}};
// clang-format on

QList<form::Control> formTable() {
    using namespace form;
    // The leading tab leaves the heading of column 0 empty, as that column is hidden. The width
    // lists name only columns 0 to 2; prepareList() lets column 3 take what remains.
    const QString heads = QStringLiteral("\tKurs\tLhr\tSch.");
    // Appends the four controls of room column k under the same index, so that RaumList(k),
    // Raum(k), kapaz(k) and belegung(k) belong together.
    const auto column = [&](int k, QList<Control>& table) {
        const ColumnPlace& p = kColumnPlaces[size_t(k)];
        // clang-format off
        table << Control{"RaumList", k, Kind::Table, {}, {p.list.x(), p.list.y(), 122, 157}, heads, widths({0, 55, 35}).hideFirstColumn()}
              << Control{"Raum",     k, Kind::Label, {}, {p.room.x(), p.room.y(), 68, 20},   {}, colour(0x0000FF).underline()}
              << Control{"kapaz",    k, Kind::Label, {}, {p.capacity.x(), p.capacity.y(), 39, 20}, {}, colour(0x000000).right()}
              << Control{"belegung", k, Kind::Label, {}, {p.occupancy.x(), p.occupancy.y(), 42, 20}, {}, colour(0x008040).centred()};
        // clang-format on
    };
    QList<Control> table;
    // clang-format off
    table << Control{"TagPopUp", -1, Kind::Popup, {}, {626, 471, 136, 20}}
          << Control{"ListBox1", -1, Kind::Table, {}, {13, 15, 142, 443}, heads, widths({0, 55, 40}).hideFirstColumn()};
    // Columns 10 and 11 follow further down, after KursPopup. The two loops together must cover 0
    // to 11, since showColumns() looks up the controls of each column.
    for (int k = 0; k < 10; ++k) column(k, table);
    table << Control{"StaticText1", -1, Kind::Label, {}, {565, 464, 56, 31}, "Prüfungs-\rtag:", colour(0x0000FF).px(11)}
          << Control{"StaticText2", -1, Kind::Label, {}, {570, 438, 256, 20}, "Sichern durch: Neues Datum oder Speichern", colour(0xFF0000).bold().underline().px(11)}
          << Control{"KursPopup",   -1, Kind::Popup, {}, {13, 470, 141, 20}};
    for (int k = 10; k < 12; ++k) column(k, table);
    // Entries that name Rectangle1 still give their places in window coordinates: AutoButton1 at
    // 470, 467 lies inside the rectangle, which reaches from 252 to 519 across and from 424 to 505
    // down.
    table << Control{"RaumRechts",    -1, Kind::Bevel,         {},           {847, 424, 88, 24},  "  Räume", bold().picture(Pictures::ArrowButtonRmin).pictureAtRight()}
          << Control{"RaumLinks",     -1, Kind::Bevel,         {},           {166, 426, 82, 24},  "Räume", bold().picture(Pictures::ArrowButtonLmin)}
          << Control{"StaticText4",   -1, Kind::Label,         {},           {774, 494, 61, 15},  "Speichern", px(11).centred()}
          << Control{"Rectangle1",    -1, Kind::Rectangle,     {},           {252, 424, 267, 81}, {}, fill(0xEEEEEE)}
          << Control{"AutoButton1",   -1, Kind::PictureButton, "Rectangle1", {470, 467, 18, 18},  {}, picture(Pictures::Shared1)}
          << Control{"StaticText9",   -1, Kind::Label,         "Rectangle1", {281, 426, 207, 15}, "Fächer ohne Überschneidungen", colour(0x910401).underline().px(11)}
          << Control{"StaticText8",   -1, Kind::Label,         "Rectangle1", {383, 474, 47, 29},  "für den\r01.02.", px(11).centred()}
          << Control{"CheckBox2",     -1, Kind::CheckBox,      "Rectangle1", {361, 478, 18, 20}}
          << Control{"CheckBox1",     -1, Kind::CheckBox,      "Rectangle1", {281, 478, 18, 20}}
          << Control{"StaticText7",   -1, Kind::Label,         "Rectangle1", {300, 474, 51, 29},  "nicht\rgesetzte", px(11).centred()}
          << Control{"CheckVorschau", -1, Kind::CheckBox,      "Rectangle1", {443, 467, 21, 20}}
          << Control{"StaticText5",   -1, Kind::Label,         "Rectangle1", {445, 447, 49, 20},  "Drucken", px(11).centred()}
          << Control{"FaKo",          -1, Kind::PushButton,    "Rectangle1", {283, 447, 145, 20}, "Fachkombinationen", px(11)}
          << Control{"AutoButton2",   -1, Kind::PictureButton, {},           {914, 475, 29, 22},  {}, picture(Pictures::Exit1)}
          << Control{"speichern",     -1, Kind::PictureButton, {},           {791, 466, 26, 26},  {}, picture(Pictures::DataIn)};
    // clang-format on
    return table;
}

// Changes one role in a copy of the widget's palette and sets the copy, so the other roles keep
// their colours.
void setColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// Common look of the course list and the room lists. It needs the four columns from the form
// table, because column 3 is addressed by number.
void prepareList(QTableWidget* list) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Must come after the call for all sections, which would otherwise set column 3 back to a
    // fixed width.
    list->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    list->setWordWrap(false);
    list->setShowGrid(true);
    list->setGridStyle(Qt::DotLine);
}

}  // namespace

SetzeSchrftl::SetzeSchrftl() {
    setWindowTitle(QStringLiteral("Schriftliche Prüfungen"));
    // Minimise and close buttons, but no maximise button: the controls stand at fixed places.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setContentSize(kWidth, kHeight);
    // connectHandlers() looks the controls up by name, so they have to be built first.
    createControls();
    connectHandlers();
    ContextMenu::install(this);
}

SetzeSchrftl::~SetzeSchrftl() = default;

SetzeSchrftl* SetzeSchrftl::get() {
    return windows::get<SetzeSchrftl>();
}

QTableWidget* SetzeSchrftl::ListBox1() const {
    return control<QTableWidget>(QStringLiteral("ListBox1"));
}
QTableWidget* SetzeSchrftl::RaumList(int index) const {
    return control<QTableWidget>(QStringLiteral("RaumList"), index);
}
QLabel* SetzeSchrftl::Raum(int index) const {
    return control<QLabel>(QStringLiteral("Raum"), index);
}
QLabel* SetzeSchrftl::kapaz(int index) const {
    return control<QLabel>(QStringLiteral("kapaz"), index);
}
QLabel* SetzeSchrftl::belegung(int index) const {
    return control<QLabel>(QStringLiteral("belegung"), index);
}
QComboBox* SetzeSchrftl::TagPopUp() const {
    return control<QComboBox>(QStringLiteral("TagPopUp"));
}
QComboBox* SetzeSchrftl::KursPopup() const {
    return control<QComboBox>(QStringLiteral("KursPopup"));
}
QLabel* SetzeSchrftl::label(const char* name) const {
    return control<QLabel>(QString::fromLatin1(name));
}
QPushButton* SetzeSchrftl::pushButton(const char* name) const {
    return control<QPushButton>(QString::fromLatin1(name));
}
QCheckBox* SetzeSchrftl::checkBox(const char* name) const {
    return control<QCheckBox>(QString::fromLatin1(name));
}

void SetzeSchrftl::createControls() {
    buildForm(formTable());
    prepareList(ListBox1());
    for (int k = 0; k < PlacementBoard::kColumns; ++k) prepareList(RaumList(k));
    // The caption at the left, the arrow at the right end.
    pushButton("RaumRechts")->setLayoutDirection(Qt::RightToLeft);
    pushButton("FaKo")->setAutoDefault(false);
    // Printing starts with the preview chosen, until the user or AutoButton1_Action() changes the
    // box.
    checkBox("CheckVorschau")->setChecked(true);
}

// Makes each list both a drag source and a drop target, then connects the boxes and buttons. This
// runs in the constructor, while the combo boxes are still empty, so filling them later needs
// blocked signals.
void SetzeSchrftl::connectHandlers() {
    QTableWidget* list = ListBox1();
    RowDrag::makeSource(list,
                        [this](QAbstractItemView*, int row) { return ListBox1_DragRow(row); });
    RowDrag::makeTarget(
        list, [this](const RowDrag::Drop& d) { ListBox1_DropObject(d.drag.source, d.drag.texts); });
    for (int k = 0; k < PlacementBoard::kColumns; ++k) {
        QTableWidget* c = RaumList(k);
        // k is captured by value: the handlers run long after the loop has ended and must still
        // know their own column.
        RowDrag::makeSource(
            c, [this, k](QAbstractItemView*, int row) { return RaumList_DragRow(k, row); });
        RowDrag::makeTarget(c, [this, k](const RowDrag::Drop& d) {
            RaumList_DropObject(k, d.drag.source, d.drag.texts);
        });
    }
    connect(TagPopUp(), &QComboBox::currentIndexChanged, this, &SetzeSchrftl::TagPopUp_Change);
    connect(KursPopup(), &QComboBox::currentIndexChanged, this, &SetzeSchrftl::KursPopup_Change);
    connect(pushButton("RaumRechts"), &QPushButton::clicked, this,
            &SetzeSchrftl::RaumRechts_Action);
    connect(pushButton("RaumLinks"), &QPushButton::clicked, this, &SetzeSchrftl::RaumLinks_Action);
    connect(control<AutoButton>(QStringLiteral("speichern")), &AutoButton::Action, this,
            &SetzeSchrftl::speichern_Action);
    connect(control<AutoButton>(QStringLiteral("AutoButton2")), &AutoButton::Action, this,
            &SetzeSchrftl::AutoButton2_Action);
    connect(pushButton("FaKo"), &QPushButton::clicked, this, &SetzeSchrftl::FaKo_Action);
    connect(control<AutoButton>(QStringLiteral("AutoButton1")), &AutoButton::Action, this,
            &SetzeSchrftl::AutoButton1_Action);
}

// ---------------------------------------------------------------- opening and closing

void SetzeSchrftl::Event_Open() {
    g.mndl = false;
    // The course list, the rooms and the first day in one read: an empty board would be
    // stored over the placements, so without them the board does not open.
    const QStringList days = written::dayEntries(g.sTage);
    // With no days, value(0) yields an empty string where an index access would be out of range.
    if (!board_.open(days.value(0))) {
        refuseOpening();
        return;
    }
    showList();
    {
        // Adding items to an empty combo box selects the first one and signals it; unblocked,
        // KursPopup_Change() would ask the board for a filter change during opening.
        const QSignalBlocker block(KursPopup());
        KursPopup()->addItems(written::filterEntries(g.SEKIOk));
        KursPopup()->setCurrentIndex(board_.filter);
    }
    control(QStringLiteral("Rectangle1"))->setVisible(g.AbiOk);
    pushButton("RaumRechts")->setVisible(board_.paged());
    pushButton("RaumLinks")->setVisible(board_.paged());
    showColumns();
    {
        // Blocked for the same reason. Entry 0 is the day the board was opened with; without days
        // the box has no choice, and the label under the check box keeps its text from the form
        // table.
        const QSignalBlocker block(TagPopUp());
        TagPopUp()->addItems(days);
        TagPopUp()->setCurrentIndex(days.isEmpty() ? -1 : 0);
    }
    if (!days.isEmpty()) showDayLabel();
    globalsModule::WindowToCenter(this);
}

// Asks without checking whether the board has changes, and stores nothing itself. The dialog's
// answer is negated: a true answer means the closing is not cancelled.
bool SetzeSchrftl::CancelClose() {
    return !Dialogs::twoButton(QStringLiteral("Sind die Prüfungstermine gesichert?"),
                               QStringLiteral("(Ungesicherte Eingaben gehen verloren.)"),
                               QStringLiteral("Ja, weiter"), QStringLiteral("Zurück"));
}

void SetzeSchrftl::AutoButton2_Action() {
    close();
}

void SetzeSchrftl::speichern_Action() {
    // The reread is asked for only after a successful save. Without one the window already shows
    // the board's state and nothing is redrawn.
    if (board_.DatenSpeichern() && board_.takeReread()) {
        showColumns();
        showList();
    }
}

// ---------------------------------------------------------------- showing the board

void SetzeSchrftl::showColumns() {
    for (int k = 0; k < PlacementBoard::kColumns; ++k) {
        const written::BoardColumn& column = board_.columns[size_t(k)];
        QTableWidget* c = RaumList(k);
        // The four controls of a column appear and vanish together; a hidden column still gets its
        // texts and rows below.
        for (QWidget* w : {static_cast<QWidget*>(c), static_cast<QWidget*>(Raum(k)),
                           static_cast<QWidget*>(kapaz(k)), static_cast<QWidget*>(belegung(k))})
            w->setVisible(column.visible);
        Raum(k)->setText(column.room);
        kapaz(k)->setText(column.capacity);
        belegung(k)->setText(QString::number(column.occupancy));
        setColour(belegung(k), QPalette::WindowText, column.occupancyColour());
        // Clearing the selection and changing the row count would otherwise send the list's
        // signals. The selection goes because the rows may now hold other courses.
        const QSignalBlocker block(c);
        c->clearSelection();
        c->setRowCount(int(column.rows.size()));
        for (int r = 0; r < column.rows.size(); ++r)
            for (int cell = 0; cell < 4; ++cell)
                form::setCell(c, r, cell, column.rows[r][size_t(cell)], false, false, Qt::black);
    }
}

void SetzeSchrftl::showList() {
    QTableWidget* list = ListBox1();
    const QSignalBlocker block(list);
    // The selection is dropped only when the number of rows changes, say from 30 to 12 after a
    // filter change. With an equal count it stays on its row number, and only the cells are
    // rewritten.
    if (list->rowCount() != board_.courses.size()) {
        list->clearSelection();
        list->setRowCount(int(board_.courses.size()));
    }
    for (int r = 0; r < board_.courses.size(); ++r) {
        const written::BoardCourse& row = board_.courses[r];
        const QColor colour = row.colour();
        // Bold applies to the course name in column 1 and italic to the count in column 3, while
        // the colour covers the whole row.
        for (int c = 0; c < 4; ++c)
            form::setCell(list, r, c, row.cells[size_t(c)], c == 1 && row.bold,
                          c == 3 && row.italic, colour);
    }
}

// ---------------------------------------------------------------- drag and drop

qint64 SetzeSchrftl::sourceOf(const QWidget* list) const {
    if (list == ListBox1()) return PlacementBoard::kFromList;
    // The lists are compared by identity, so a drag from RaumList(3) gives 3, the index the board
    // uses for that column.
    for (int k = 0; k < PlacementBoard::kColumns; ++k)
        if (list == RaumList(k)) return k;
    // Any other widget, outside the column numbers 0 to 11.
    return -1000;
}

QStringList SetzeSchrftl::ListBox1_DragRow(int row) {
    return board_.listDragRow(row);
}

void SetzeSchrftl::ListBox1_DropObject(const QWidget* source, const QStringList& texts) {
    board_.dropOnList(sourceOf(source), texts);
    board_.takeReread();  // both lists are shown anew in any case
    showColumns();
    showList();
}

QStringList SetzeSchrftl::RaumList_DragRow(int column, int row) {
    return board_.columnDragRow(column, row);
}

void SetzeSchrftl::RaumList_DropObject(int column, const QWidget* source,
                                       const QStringList& texts) {
    // The source may be the course list or another room column, so all columns are redrawn
    // afterwards, not just the target.
    board_.dropOnColumn(column, sourceOf(source), texts);
    showColumns();
    showList();
}

// ---------------------------------------------------------------- day, filter and pages

void SetzeSchrftl::TagPopUp_Change() {
    if (!board_.changeDay(TagPopUp()->currentText())) {
        // The store or the read failed: the shown day stays, and so does its choice.
        const QSignalBlocker block(TagPopUp());
        // Blocked, because setting the choice back would otherwise call this handler again and
        // start another day change.
        TagPopUp()->setCurrentIndex(TagPopUp()->findText(board_.letztdat));
        return;
    }
    board_.takeReread();  // both lists are shown anew in any case
    showColumns();
    showList();
    showDayLabel();
}

void SetzeSchrftl::showDayLabel() {
    // Six characters keep day and month with their dots: 01.02.2025 becomes 01.02.
    label("StaticText8")->setText(QStringLiteral("für den\n") + board_.letztdat.left(6));
}

void SetzeSchrftl::KursPopup_Change() {
    // The filter is the position in KursPopup, so the order of the entries has to match the
    // board's numbering. After a failure board_.filter still holds the old position, and the
    // choice returns to it.
    if (!board_.changeFilter(KursPopup()->currentIndex())) {
        const QSignalBlocker block(KursPopup());
        KursPopup()->setCurrentIndex(board_.filter);
        return;
    }
    // The filter concerns the course list, which is always redrawn; the columns follow only when
    // the board has read its data again.
    if (board_.takeReread()) showColumns();
    showList();
}

void SetzeSchrftl::RaumRechts_Action() {
    page(2);
}

void SetzeSchrftl::RaumLinks_Action() {
    page(1);
}

// Pages count from 1, the left button asking for 1 and the right one for 2. When pageTo() returns
// false, the window stays as it is.
void SetzeSchrftl::page(qint64 number) {
    if (!board_.pageTo(number)) return;
    showColumns();
    if (board_.takeReread()) showList();
}

// ---------------------------------------------------------------- subject combinations

void SetzeSchrftl::FaKo_Action() {
    // The search reads the stored placements: the board is not saved first.
    printing::Dispatch dispatch;
    // The request is built inside the lambda, so the check boxes and the day are read when the
    // printing calls prepare. The window must still exist then.
    dispatch.prepare = [this] { return written::combinations(combinationRequest()); };
    printwindow::print(dispatch, checkBox("CheckVorschau")->isChecked());
    // The flag lies outside this window and is lowered after each call, whatever the printing left
    // in it.
    Drucken::print.gPrintOkay = false;
}

void SetzeSchrftl::AutoButton1_Action() {
    QCheckBox* preview = checkBox("CheckVorschau");
    preview->setChecked(!preview->isChecked());
}

written::CombinationRequest SetzeSchrftl::combinationRequest() {
    written::CombinationRequest request;
    request.year = g.Jhrg;
    // Entry 0 is skipped, as the codes count from 1: with fachanzahl 3 the entries 1, 2 and 3 are
    // taken.
    request.codes = g.Faechernam.mid(1, g.fachanzahl);
    request.options.unplacedOnly = checkBox("CheckBox1")->isChecked();
    if (checkBox("CheckBox2")->isChecked())
        request.options.leftOutDay = DatumZeit::datwandel(TagPopUp()->currentText());
    // The search calls back into this window, so the request must not outlive it.
    request.abort = [this] { return Abbr(); };
    return request;
}

bool SetzeSchrftl::Abbr() {
    // Since polling lets waiting events through, other handlers of this window can run in the
    // middle of a search.
    return abortKey_.poll();
}
