/*
 * Shows six area columns of time slots beside a teacher list and passes clicks, drags, day changes
 * and paging to board_, which holds the data. The widgets are only a picture of it: a handler lets
 * the board change first and then redraws through showColumns and, where an assignment changed,
 * showFigures. Rows in the widgets and in the board share their index, so neither list may be
 * sorted or filtered by itself. The constructor builds and connects the controls; Event_Open then
 * loads the board and fills them.
 */
#include "supervision/ui/Aufsichten.h"

#include "menus/ui/ContextMenu.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "supervision/ui/SlotLists.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/RowDrag.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

using globalsModule::g;

namespace {

constexpr int kWidth = 890;
constexpr int kHeight = 529;
// One left edge for each column, indexed up to AreaBoard::kColumns in formTable, so a larger count
// needs new entries in both arrays.
constexpr int kListLeft[] = {166, 286, 406, 525, 645, 764};
constexpr int kLabelLeft[] = {166, 290, 410, 530, 649, 768};
const QColor kBusy(255, 102, 102);

// The names and indexes in this table are the keys by which the accessors below find their
// controls, so a rename has to be made in both places. Index -1 stands for a control that exists
// once.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Locking top and bottom lets the lists grow with the window's height; controls locked at the
    // bottom but not at the top move down with it.
    const Qt::Edges grows = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge;
    const Qt::Edges bottom = Qt::BottomEdge | Qt::LeftEdge;
    const Look blue = colour(0x0000FF);
    QList<Control> c;
    // clang-format off
    c << Control{"LehrerList", -1, K::List, {}, {13, 15, 144, 498}, "Lehrer\tAnz.",
                 widths({55}).columnLines().lock(grows)};
    // The tables run from 27 to 27 + 395 = 422 and leave the strip from 428 on to the help text
    // and buttons. The zero-wide first column carries the hidden key, so the time is column 1 and
    // the teacher column 2.
    for (int i = 0; i < AreaBoard::kColumns; ++i)
        c << Control{"RaumList", i, K::Table, {}, {kListLeft[i], 27, 114, 395}, "\tZeit\tLhr",
                     widths({0, 60}).hideFirstColumn().multiSelect().rowHeight(15).lock(grows)};
    for (int i = 0; i < AreaBoard::kColumns; ++i)
        c << Control{"Raum", i, K::Label, {}, {kLabelLeft[i], 5, 68, 20}, {}, blue.underline()};
    c << Control{"PopupMenu1",  -1, K::Popup, {}, {261, 493, 137, 20}, {}, lock(bottom)}
      << Control{"StaticText1", -1, K::Label, {}, {174, 494, 83, 20}, "Prüfungstag:",
                 blue.lock(bottom)}
      << Control{"StaticText2", -1, K::Label, {}, {409, 494, 186, 20},
                 "Sichern durch neues Datum oder:", blue.px(11).lock(bottom)}
      << Control{"RaumLinks",   -1, K::Bevel, {}, {174, 434, 112, 24}, "Räume",
                 bold().picture(Pictures::ArrowButtonLmin).lock(bottom)}
      << Control{"RaumRechts",  -1, K::Bevel, {}, {752, 434, 112, 24}, "  Räume",
                 bold().picture(Pictures::ArrowButtonRmin).pictureAtRight().lock(bottom)}
      << Control{"StaticText4", -1, K::Label, {}, {295, 428, 438, 44},
                 "Den Lehrer auswählen und dann die Zeiten der Aufsichten im vorgesehenen Raum "
                 "anklicken. Verschieben per 'drag and drop'. Löschen: In die Lehrerliste "
                 "zurückschieben.",
                 px(11).colour(0x000000).centred().wraps().lock(bottom)}
      << Control{"text1",       -1, K::Label, {}, {647, 459, 163, 75},
                 "Farbig gekennzeichnet sind beim Lehrer belegte Zeiten (Sperrungen, Prüfungen, "
                 "Aufsichten)",
                 px(11).bold().colour(0xE10000).centred().wraps().lock(Qt::BottomEdge)}
      << Control{"AutoButton1", -1, K::PictureButton, {}, {836, 488, 29, 22}, {},
                 picture(Pictures::Exit1).lock(Qt::BottomEdge | Qt::RightEdge)}
      << Control{"Speichern",   -1, K::PictureButton, {}, {597, 492, 26, 26}, {},
                 picture(Pictures::DataIn).lock(bottom)};
    // clang-format on
    return c;
}

}  // namespace

Aufsichten::Aufsichten() {
    setWindowTitle(QStringLiteral(" Aufsichten (zusätzliche Bereiche)"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildForm(formTable());
    setContentSize(kWidth, kHeight, false);
    content()->setMinimumSize(64, 64);
    content()->setMaximumSize(kWidth, 32000);
    form::keepEdgeLocks(content(), QSize(kWidth, kHeight));

    QTreeWidget* teachers = LehrerList();
    teachers->setSelectionMode(QAbstractItemView::SingleSelection);
    teachers->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    teachers->header()->setSectionResizeMode(QHeaderView::Fixed);
    for (int i = 0; i < AreaBoard::kColumns; ++i) SlotLists::setUp(RaumList(i));
    AutoButton1()->setFocusPolicy(Qt::NoFocus);
    Speichern()->setFocusPolicy(Qt::NoFocus);
    connectHandlers();
    ContextMenu::install(this);
}

Aufsichten* Aufsichten::get() {
    return windows::get<Aufsichten>();
}

QTreeWidget* Aufsichten::LehrerList() const {
    return control<QTreeWidget>(QStringLiteral("LehrerList"));
}
QTableWidget* Aufsichten::RaumList(int index) const {
    return control<QTableWidget>(QStringLiteral("RaumList"), index);
}
QLabel* Aufsichten::Raum(int index) const {
    return control<QLabel>(QStringLiteral("Raum"), index);
}
QComboBox* Aufsichten::PopupMenu1() const {
    return control<QComboBox>(QStringLiteral("PopupMenu1"));
}
QLabel* Aufsichten::StaticText1() const {
    return control<QLabel>(QStringLiteral("StaticText1"));
}
QLabel* Aufsichten::StaticText2() const {
    return control<QLabel>(QStringLiteral("StaticText2"));
}
QPushButton* Aufsichten::RaumLinks() const {
    return control<QPushButton>(QStringLiteral("RaumLinks"));
}
QPushButton* Aufsichten::RaumRechts() const {
    return control<QPushButton>(QStringLiteral("RaumRechts"));
}
QLabel* Aufsichten::StaticText4() const {
    return control<QLabel>(QStringLiteral("StaticText4"));
}
QLabel* Aufsichten::text1() const {
    return control<QLabel>(QStringLiteral("text1"));
}
AutoButton* Aufsichten::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}
AutoButton* Aufsichten::Speichern() const {
    return control<AutoButton>(QStringLiteral("Speichern"));
}

void Aufsichten::connectHandlers() {
    QTreeWidget* teachers = LehrerList();
    RowDrag::makeSource(teachers,
                        [this](QAbstractItemView*, int row) { return LehrerList_DragRow(row); });
    // The teacher list is both ends of a drag. Its drop handler ignores the Drop because board_
    // already knows from VonList and Zeile which row is dragged.
    RowDrag::makeTarget(teachers, [this](const RowDrag::Drop&) { LehrerList_DropObject(); });
    connect(teachers, &QTreeWidget::itemSelectionChanged, this, &Aufsichten::LehrerList_Change);
    QList<QTableWidget*> lists;
    for (int i = 0; i < AreaBoard::kColumns; ++i) lists << RaumList(i);
    SlotLists::connectColumns(lists, board_,
                              {[this](int i) { return RaumList_DragRow(i); },
                               [this](int i, const QStringList& texts, QPoint pos) {
                                   RaumList_DropObject(i, texts, pos);
                               },
                               [this](int i, int row) { RaumList_CellClick(i, row); }});
    connect(PopupMenu1(), &QComboBox::currentIndexChanged, this, &Aufsichten::PopupMenu1_Change);
    connect(RaumLinks(), &QPushButton::clicked, this, &Aufsichten::RaumLinks_Action);
    connect(RaumRechts(), &QPushButton::clicked, this, &Aufsichten::RaumRechts_Action);
    connect(AutoButton1(), &AutoButton::Action, this, &Aufsichten::AutoButton1_Action);
    connect(Speichern(), &AutoButton::Action, this, &Aufsichten::Speichern_Action);
}

// ---------------------------------------------------------------- opening and closing

void Aufsichten::Event_Open() {
    // The side is the one the opener named; the board keeps it while it is open. A board whose
    // first load failed does not open: it would store what it never read.
    if (!board_.open(g.mndl)) {
        refuseOpening();
        return;
    }
    LehrerList_Open();
    for (int i = 0; i < AreaBoard::kColumns; ++i) RaumList_Open(i);
    {
        // The board holds the first day already.
        const QSignalBlocker block(PopupMenu1());
        // Adding to an empty box makes its first entry current and signals that, so the blocker
        // has to be in place before; otherwise PopupMenu1_Change would ask the board for a change
        // of day while opening.
        PopupMenu1()->addItems(board_.days);
        PopupMenu1()->setCurrentIndex(board_.days.isEmpty() ? -1 : 0);
    }
    showColumns();
    globalsModule::WindowToCenter(this);
}

// Asks whenever it is called, whether or not anything was changed. The dialog's answer is negated
// because this method reports whether the closing is to be cancelled.
bool Aufsichten::CancelClose() {
    return !Dialogs::twoButton(QStringLiteral("Sind die Aufsichten gesichert?"),
                               QStringLiteral("(Ungesicherte Eingaben gehen verloren.)"),
                               QStringLiteral("Ja, weiter"), QStringLiteral("Zurück"));
}

void Aufsichten::AutoButton1_Action() {
    close();
}

void Aufsichten::Speichern_Action() {
    // A save that rolled back leaves the columns as they were.
    if (board_.DatenSpeichern()) showColumns();
}

// ---------------------------------------------------------------- showing the board

void Aufsichten::showColumns() {
    // The areas are read again after one was removed, so columns and paging may change.
    RaumLinks()->setVisible(board_.pagingShown());
    RaumRechts()->setVisible(board_.pagingShown());
    // A hidden column gets its text and rows as well, so nothing of an earlier page is left in it
    // when it shows again.
    for (int i = 0; i < AreaBoard::kColumns; ++i) {
        Raum(i)->setVisible(board_.columns[size_t(i)].shown);
        RaumList(i)->setVisible(board_.columns[size_t(i)].shown);
        Raum(i)->setText(board_.columns[size_t(i)].label);
        SlotLists::show(RaumList(i), board_.columns[size_t(i)].rows, kBusy);
    }
}

// Sets just the text of column 1 instead of refilling the list, which keeps the chosen teacher
// selected. The double bound stops at the shorter of list and board.
void Aufsichten::showFigures() {
    QTreeWidget* list = LehrerList();
    for (int r = 0; r < list->topLevelItemCount() && r < board_.teachers.size(); ++r)
        list->topLevelItem(r)->setText(1, board_.teachers[r].figure);
}

// Puts the day box back on the board's day after a change that did not go through. The signal is
// blocked, since it would start PopupMenu1_Change again. findText gives -1 for a day that is not
// in the box, which leaves the box with no choice.
void Aufsichten::showShownDay() {
    const QSignalBlocker block(PopupMenu1());
    PopupMenu1()->setCurrentIndex(PopupMenu1()->findText(board_.letztdat));
}

// ---------------------------------------------------------------- the teacher list

void Aufsichten::LehrerList_Open() {
    QTreeWidget* list = LehrerList();
    list->setHeaderLabels({QStringLiteral("Lehrer"),
                           board_.oral() ? QStringLiteral("Minuten") : QStringLiteral("Anzahl")});
    form::refill(list, [&] {
        // Rows go in in the board's order, because drags, clicks and showFigures use the index of
        // an item as the index into board_.teachers. The tree takes over ownership of the items.
        QList<QTreeWidgetItem*> rows;
        for (const AreaBoard::TeacherRow& t : board_.teachers)
            rows << new QTreeWidgetItem(QStringList{t.code, t.figure});
        list->addTopLevelItems(rows);
    });
}

QStringList Aufsichten::LehrerList_DragRow(int row) {
    QTreeWidget* list = LehrerList();
    // Without a row from the drag the selected one counts; if none is selected the index is -1 and
    // the board returns no texts.
    if (row < 0) row = list->indexOfTopLevelItem(form::firstSelectedRow(list));
    return board_.dragFromTeacherList(row);
}

void Aufsichten::LehrerList_DropObject() {
    const int column = board_.VonList;
    const int row = board_.Zeile;
    // A teacher dropped back on the list he was dragged from ends here, since VonList is then -10;
    // only past this test is column a valid index for RaumList.
    if (!board_.dropOnTeacherList()) return;
    SlotLists::deselect(RaumList(column), row);
    showColumns();
    showFigures();
}

void Aufsichten::LehrerList_Change() {
    const QTreeWidgetItem* chosen = form::firstSelectedRow(LehrerList());
    if (!board_.markBusy(chosen ? chosen->text(0) : QString(), PopupMenu1()->currentText())) {
        // Not read: the teacher whose marks show stays chosen.
        SlotLists::showChosenTeacher(LehrerList(), board_.chosenTeacher);
        return;
    }
    showColumns();
}

// ---------------------------------------------------------------- the area columns

void Aufsichten::RaumList_Open(int index) {
    QTableWidget* list = RaumList(index);
    const QSignalBlocker block(list);
    // Drops the cell items but keeps the row count and the headers. No busy colour is passed to
    // show here; Event_Open calls showColumns afterwards, which draws again with it.
    list->clearContents();
    SlotLists::show(list, board_.columns[size_t(index)].rows);
}

QStringList Aufsichten::RaumList_DragRow(int index) {
    return board_.dragFromColumn(index, form::selectedRows(RaumList(index)));
}

void Aufsichten::RaumList_DropObject(int index, const QStringList& texts, QPoint pos) {
    const int from = board_.VonList;
    if (!board_.dropOnColumn(index, RowDrag::rowAt(RaumList(index), pos), texts)) return;
    // A drag out of the teacher list has a negative start and no column to deselect. After a move,
    // the emptied row Zeile must lose its selection, or the next drag from that column could still
    // include it.
    if (from >= 0) {
        QTableWidget* source = RaumList(from);
        source->selectionModel()->select(source->model()->index(board_.Zeile, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    showColumns();
    showFigures();
}

void Aufsichten::RaumList_CellClick(int index, int row) {
    QTreeWidget* teachers = LehrerList();
    const int chosen = teachers->indexOfTopLevelItem(form::firstSelectedRow(teachers));
    // With no teacher selected chosen is -1, and the board refuses the click as it does for an
    // occupied slot or one without a time.
    if (!board_.click(index, row, chosen)) return;
    showColumns();
    showFigures();
}

// ---------------------------------------------------------------- day and paging

void Aufsichten::PopupMenu1_Change() {
    // The box has already moved on when this runs, so a change the board did not accept is undone
    // in the box; the columns are redrawn in either case.
    if (!board_.changeDay(PopupMenu1()->currentText())) showShownDay();
    showColumns();
}

void Aufsichten::page(int to) {
    if (board_.page(to, PopupMenu1()->currentText())) showColumns();
}

// The two buttons name a target page, 1 or 2, rather than a step, so a second press on the same
// button asks for the same page.
void Aufsichten::RaumLinks_Action() {
    page(1);
}

void Aufsichten::RaumRechts_Action() {
    page(2);
}
