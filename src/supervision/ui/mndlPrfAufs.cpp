/*
 * Shows a teacher list beside six day columns of supervision slots for one preparation room and
 * lets slots be filled, moved and cleared by click or drag. The data lives in board_: a handler
 * asks the board for the change and redraws the lists from it, in most cases only if the board
 * reports success. Choosing a teacher has the board mark his busy slots, which the day lists paint
 * red. A drop on the teacher list takes its source column and row from the board. Saving, paging
 * and changing the room also compare board_.clearings before and after, to decide whether
 * selections are dropped.
 */
#include "supervision/ui/mndlPrfAufs.h"

#include "menus/ui/ContextMenu.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "supervision/ui/SlotLists.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/CellBackgroundDelegate.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/RowDrag.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTableWidget>

using globalsModule::g;

namespace {

// The designed size, given both to setContentSize and to keepEdgeLocks; the two have to agree,
// since the locks are worked out from the places designed for this size.
constexpr int kWidth = 845;
constexpr int kHeight = 525;
// Left edges of the day columns, listed because the steps differ (106, 106, 108, 108, 105). Each
// heading sits 4 further right than its list.
constexpr int kListLeft[] = {192, 298, 404, 512, 620, 725};

QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Locked at the top and the bottom, a list stretches with the window; locked at the bottom
    // alone, a control keeps its height and follows the lower edge.
    const Qt::Edges grows = Qt::TopEdge | Qt::BottomEdge;
    const Qt::Edges bottom = Qt::BottomEdge;
    // The heading text starts with a tab, which leaves the hidden first column without a title and
    // puts Zeit and Lhr over columns 1 and 2.
    const auto list = [&](int i) {
        return Control{"TageList",
                       i,
                       K::Table,
                       {},
                       {kListLeft[i], 26, 100, 422},
                       "\tZeit\tLhr",
                       px(11).widths({0, 45}).hideFirstColumn().rowHeight(13).lock(grows)};
    };
    const auto tag = [&](int i) {
        return Control{"Tag",
                       i,
                       K::Label,
                       {},
                       {kListLeft[i] + 4, 7, 96, 18},
                       {},
                       px(12).underline().colour(0x0000FF)};
    };
    QList<Control> c;
    // clang-format off
    c << Control{"LehrerList", -1, K::Table, {}, {13, 26, 169, 437}, "Lhr\tPrüfzeit\tAufsicht",
                 widths({40, 60}).lock(grows)};
    for (int i = 0; i <= 4; ++i) c << list(i) << tag(i);
    // Created hidden; Event_Open decides with board_.pagingShown() whether it appears.
    c << Control{"TageText", -1, K::Label, {}, {643, 456, 43, 19}, "Tage",
                 px(11).bold().colour(0x0000FF).centred().hidden().lock(bottom)}
      << tag(5) << list(5)
      << Control{"text", -1, K::Label, {}, {189, 452, 267, 76},
                 "Den Lehrer auswählen und dann die Zeiten der Aufsicht am vorgesehenen Tag "
                 "anklicken. Verschieben per 'drag and drop'.\nLöschen: In die Lehrerliste "
                 "zurückschieben.",
                 px(11).bold().colour(0x000000).centred().wraps().lock(bottom)}
      << Control{"speich", -1, K::Label, {}, {619, 505, 128, 15}, "---- Speichern ----",
                 px(11).colour(0x000000).centred().lock(bottom)}
      << Control{"PopupMenu1", -1, K::Popup, {}, {20, 473, 149, 20}, {}, lock(bottom)}
      << Control{"StaticText3", -1, K::Label, {}, {20, 491, 149, 29}, "Vorbereitungsraum",
                 bold().colour(0xD2060B).centred().lock(bottom)}
      << Control{"text1", -1, K::Label, {}, {460, 451, 157, 81},
                 "Farbig gekennzeichnet sind beim Lehrer belegte Zeiten (Sperrungen, Prüfungen, "
                 "Aufsichten)",
                 px(11).bold().colour(0xE10000).centred().wraps().lock(bottom)}
      << Control{"AutoButton1", -1, K::PictureButton, {}, {799, 487, 29, 22}, {},
                 picture(Pictures::Exit1).lock(Qt::BottomEdge | Qt::RightEdge)}
      << Control{"Speichern", -1, K::PictureButton, {}, {711, 474, 26, 26}, {},
                 picture(Pictures::DataIn).lock(bottom)}
      << Control{"Taglinks", -1, K::PictureButton, {}, {633, 475, 24, 24}, {},
                 picture(Pictures::ArrowButtonL).lock(bottom)}
      << Control{"Tagerechts", -1, K::PictureButton, {}, {669, 475, 24, 24}, {},
                 picture(Pictures::ArrowButtonR).lock(bottom)};
    // clang-format on
    return c;
}

}  // namespace

mndlPrfAufs::mndlPrfAufs() {
    setWindowTitle(QStringLiteral("Mündliche Prüfungen - Aufsichten in Vorbereitungsräumen"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildForm(formTable());
    setContentSize(kWidth, kHeight, false);
    content()->setMinimumSize(64, 64);
    content()->setMaximumSize(kWidth, 32000);
    form::keepEdgeLocks(content(), QSize(kWidth, kHeight));

    QTableWidget* teachers = LehrerList();
    CellBackgroundDelegate::install(teachers, [this](QPainter* gr, QSize cell, int row, int) {
        LehrerList_CellBackgroundPaint(gr, cell, row);
        return false;
    });
    SlotLists::setUp(teachers);
    // setUp hides the first column, which holds a hidden code in the day lists. Here it is the
    // visible teacher code, so it has to be shown again, and after setUp.
    teachers->setColumnHidden(0, false);
    teachers->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < PrepRoomBoard::kColumns; ++i) {
        QTableWidget* list = TageList(i);
        // i is captured by value: the painter runs long after the loop has ended and has to keep
        // the number of its own column.
        CellBackgroundDelegate::install(list, [this, i](QPainter* gr, QSize cell, int row, int) {
            TageList_CellBackgroundPaint(i, gr, cell, row);
            return false;
        });
        SlotLists::setUp(list);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // Without a focus policy a click on a button leaves the keyboard focus where it was, for
    // example in a list.
    for (AutoButton* b : {AutoButton1(), Speichern(), Taglinks(), Tagerechts()})
        b->setFocusPolicy(Qt::NoFocus);
    connectHandlers();
    ContextMenu::install(this);
}

mndlPrfAufs* mndlPrfAufs::get() {
    return windows::get<mndlPrfAufs>();
}

QTableWidget* mndlPrfAufs::LehrerList() const {
    return control<QTableWidget>(QStringLiteral("LehrerList"));
}
// The index runs from 0 to 5, as formTable creates the lists, and is the same as the index into
// board_.columns.
QTableWidget* mndlPrfAufs::TageList(int index) const {
    return control<QTableWidget>(QStringLiteral("TageList"), index);
}
QLabel* mndlPrfAufs::Tag(int index) const {
    return control<QLabel>(QStringLiteral("Tag"), index);
}
QLabel* mndlPrfAufs::TageText() const {
    return control<QLabel>(QStringLiteral("TageText"));
}
QLabel* mndlPrfAufs::text() const {
    return control<QLabel>(QStringLiteral("text"));
}
QLabel* mndlPrfAufs::speich() const {
    return control<QLabel>(QStringLiteral("speich"));
}
QComboBox* mndlPrfAufs::PopupMenu1() const {
    return control<QComboBox>(QStringLiteral("PopupMenu1"));
}
QLabel* mndlPrfAufs::StaticText3() const {
    return control<QLabel>(QStringLiteral("StaticText3"));
}
QLabel* mndlPrfAufs::text1() const {
    return control<QLabel>(QStringLiteral("text1"));
}
AutoButton* mndlPrfAufs::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}
AutoButton* mndlPrfAufs::Speichern() const {
    return control<AutoButton>(QStringLiteral("Speichern"));
}
AutoButton* mndlPrfAufs::Taglinks() const {
    return control<AutoButton>(QStringLiteral("Taglinks"));
}
AutoButton* mndlPrfAufs::Tagerechts() const {
    return control<AutoButton>(QStringLiteral("Tagerechts"));
}

void mndlPrfAufs::connectHandlers() {
    QTableWidget* teachers = LehrerList();
    RowDrag::makeSource(teachers,
                        [this](QAbstractItemView*, int row) { return LehrerList_DragRow(row); });
    // The details of the drop are not used: LehrerList_DropObject gets the source from the board,
    // and the place where the row lands in the teacher list does not matter.
    RowDrag::makeTarget(teachers, [this](const RowDrag::Drop&) { LehrerList_DropObject(); });
    connect(teachers, &QTableWidget::itemSelectionChanged, this, &mndlPrfAufs::LehrerList_Change);
    QList<QTableWidget*> lists;
    for (int i = 0; i < PrepRoomBoard::kColumns; ++i) lists << TageList(i);
    // The functions are matched to ColumnHandlers by position: drag, drop, click. Reordering that
    // struct means reordering them here.
    SlotLists::connectColumns(lists, board_,
                              {[this](int i) { return TageList_DragRow(i); },
                               [this](int i, const QStringList& texts, QPoint pos) {
                                   TageList_DropObject(i, texts, pos);
                               },
                               [this](int i, int row) { TageList_CellClick(i, row); }});
    // This signal also comes when the program changes the index, so code that fills or sets the
    // popup has to block it, as Event_Open and showRooms do.
    connect(PopupMenu1(), &QComboBox::currentIndexChanged, this, &mndlPrfAufs::PopupMenu1_Change);
    connect(AutoButton1(), &AutoButton::Action, this, &mndlPrfAufs::AutoButton1_Action);
    connect(Speichern(), &AutoButton::Action, this, &mndlPrfAufs::Speichern_Action);
    connect(Taglinks(), &AutoButton::Action, this, &mndlPrfAufs::Taglinks_Action);
    connect(Tagerechts(), &AutoButton::Action, this, &mndlPrfAufs::Tagerechts_Action);
}

// ---------------------------------------------------------------- opening and closing

void mndlPrfAufs::Event_Open() {
    // A board whose first load failed does not open: it would store what it never read.
    if (!board_.open()) {
        refuseOpening();
        return;
    }
    // Fills the lists from what board_.open() has loaded, so it must not move ahead of that call.
    LehrerList_Open();
    for (int i = 0; i < PrepRoomBoard::kColumns; ++i) TageList_Open(i);
    g.mndl = true;
    for (int i = 0; i < PrepRoomBoard::kColumns; ++i)
        TageList(i)->setVisible(board_.columns[size_t(i)].shown);
    // The casts give labels and buttons one common type for the loop. The label speich goes with
    // the paging controls, while the Speichern button stays visible either way.
    for (QWidget* w : {static_cast<QWidget*>(speich()), static_cast<QWidget*>(TageText()),
                       static_cast<QWidget*>(Taglinks()), static_cast<QWidget*>(Tagerechts())})
        w->setVisible(board_.pagingShown());
    {
        // The board holds the first room already.
        const QSignalBlocker block(PopupMenu1());
        // The first item added to an empty combo box becomes the current one and is signalled.
        // Unblocked, this would call PopupMenu1_Change and ask the board for a room change in the
        // middle of opening.
        PopupMenu1()->addItems(board_.rooms);
        // Without rooms the index is -1, so currentText() gives an empty text to the handlers that
        // pass it on.
        PopupMenu1()->setCurrentIndex(board_.rooms.isEmpty() ? -1 : 0);
    }
    // The rows are in the lists already; this call is needed for the day headings.
    showColumns();
    globalsModule::WindowToCenter(this);
}

void mndlPrfAufs::AutoButton1_Action() {
    close();
}

// The count is taken before saving because showAfter compares it with the count afterwards. Taken
// after the call, the two would be equal and no selection would ever be dropped.
void mndlPrfAufs::Speichern_Action() {
    // A save that rolled back leaves the columns as they were.
    const int before = board_.clearings;
    if (board_.AufsSpeichern()) showAfter(before);
}

// ---------------------------------------------------------------- showing the board

void mndlPrfAufs::showColumns() {
    for (int i = 0; i < PrepRoomBoard::kColumns; ++i) {
        Tag(i)->setText(board_.columns[size_t(i)].label);
        // No text colour is passed, since busy slots show by their background here.
        SlotLists::show(TageList(i), board_.columns[size_t(i)].rows);
        // The red background comes from the board's busy flags, not from the items. A flag can
        // change while the texts stay the same, so the repaint is asked for explicitly.
        TageList(i)->viewport()->update();
    }
}

// Rewrites the third column only, leaving the items and the selection in place. It relies on row r
// showing board_.teachers[r], so the list must not be sorted on its own.
void mndlPrfAufs::showFigures() {
    QTableWidget* list = LehrerList();
    for (int r = 0; r < list->rowCount() && r < board_.teachers.size(); ++r)
        list->item(r, 2)->setText(board_.teachers[r].figure);
}

void mndlPrfAufs::showRooms() {
    QComboBox* popup = PopupMenu1();
    // Clearing, refilling and setting the index would each signal a change and lead back through
    // PopupMenu1_Change to this method.
    const QSignalBlocker block(popup);
    QStringList items;
    for (int i = 0; i < popup->count(); ++i) items << popup->itemText(i);
    if (items != board_.rooms) {
        popup->clear();
        popup->addItems(board_.rooms);
    }
    // The room comes from the board, not from the user's choice, so a change that did not happen
    // is undone on screen. If the room is not among the items, findText gives -1 and the popup
    // shows none.
    popup->setCurrentIndex(popup->findText(board_.RaumAlt));
}

// ---------------------------------------------------------------- the teacher list

void mndlPrfAufs::LehrerList_Open() {
    // Keeps row r equal to index r in board_.teachers; LehrerList_Change, showFigures and the row
    // passed on by TageList_CellClick depend on it.
    QTableWidget* list = LehrerList();
    form::refill(list, [&] {
        list->setRowCount(int(board_.teachers.size()));
        for (int r = 0; r < board_.teachers.size(); ++r) {
            const PrepRoomBoard::TeacherRow& t = board_.teachers[r];
            list->setItem(r, 0, new QTableWidgetItem(t.code));
            list->setItem(r, 1, new QTableWidgetItem(t.fixed));
            list->setItem(r, 2, new QTableWidgetItem(t.figure));
        }
    });
}

void mndlPrfAufs::LehrerList_Change() {
    // Without a selected row the board gets an empty code, so taking back the choice goes the same
    // way as making one.
    const int row = form::firstSelectedRow(LehrerList());
    if (!board_.chooseTeacher(row >= 0 ? board_.teachers[row].code : QString(),
                              PopupMenu1()->currentText())) {
        // Not read: the teacher whose marks show stays chosen.
        SlotLists::showChosenTeacher(LehrerList(), board_.chosenTeacher);
        return;
    }
    showColumns();
}

QStringList mndlPrfAufs::LehrerList_DragRow(int row) {
    QTableWidget* list = LehrerList();
    // A negative row stands for no particular row and falls back on the selected one. If nothing
    // is selected it stays negative and is passed to the board like that.
    if (row < 0) row = form::firstSelectedRow(list);
    // Dragging a teacher chooses him, so that his busy times show; a choice that could not be
    // read stops the drag.
    if (row >= 0 && row != form::firstSelectedRow(list)) {
        // selectRow signals at once, so LehrerList_Change has finished when the next line runs.
        // After a failed read it has put the old selection back, and that is how the failure is
        // noticed here; the empty list then means nothing to drag.
        list->selectRow(row);
        if (form::firstSelectedRow(list) != row) return {};
    }
    return board_.dragFromTeacherList(row);
}

void mndlPrfAufs::LehrerList_DropObject() {
    // Column and row are copied first because the board's values need not survive
    // dropOnTeacherList, and the row still has to be deselected afterwards.
    const int column = board_.VonList;
    const int row = board_.Zeile;
    if (!board_.dropOnTeacherList()) return;
    SlotLists::deselect(TageList(column), row);
    showColumns();
    showFigures();
}

// The colour depends on the row alone, so its three cells match: rows 0, 2, 4 are tinted, odd rows
// and selected ones are white.
void mndlPrfAufs::LehrerList_CellBackgroundPaint(QPainter* gr, QSize cell, int row) {
    const bool selected = LehrerList()->selectionModel()->isRowSelected(row, QModelIndex());
    gr->fillRect(QRect(QPoint(), cell),
                 row % 2 == 0 && !selected ? QColor(255, 235, 232) : QColor(Qt::white));
}

// ---------------------------------------------------------------- the day lists

void mndlPrfAufs::TageList_Open(int index) {
    // Refills one column while the list's own signals are silent, so that opening does not look
    // like an action of the user.
    QTableWidget* list = TageList(index);
    const QSignalBlocker block(list);
    list->clearContents();
    SlotLists::show(list, board_.columns[size_t(index)].rows);
}

void mndlPrfAufs::TageList_CellBackgroundPaint(int index, QPainter* gr, QSize cell, int row) {
    const QList<SlotBoard::Slot>& rows = board_.columns[size_t(index)].rows;
    // The list and the board's column can differ in length for a moment, for example during a
    // refill. The check keeps rows[row] inside the column and leaves such a row unpainted.
    if (row >= rows.size()) return;
    gr->fillRect(QRect(QPoint(), cell), rows[row].busy ? QColor(255, 128, 128) : QColor(Qt::white));
}

// Goes by the selected rows; in single selection mode that is at most one.
QStringList mndlPrfAufs::TageList_DragRow(int index) {
    return board_.dragFromColumn(index, form::selectedRows(TageList(index)));
}

void mndlPrfAufs::TageList_DropObject(int index, const QStringList& texts, QPoint pos) {
    // rowAt turns the drop position into a row of the target list, and the board decides whether
    // the drop counts. After a yes all columns are redrawn, as the entry may have come from
    // another day.
    if (!board_.dropOnColumn(index, RowDrag::rowAt(TageList(index), pos), texts)) return;
    showColumns();
    showFigures();
}

void mndlPrfAufs::TageList_CellClick(int index, int row) {
    // The board gets the clicked slot and the row of the selected teacher, so the outcome can
    // depend on both. If it reports no change, nothing is redrawn.
    if (!board_.click(index, row, form::firstSelectedRow(LehrerList()))) return;
    showColumns();
    showFigures();
}

// ---------------------------------------------------------------- room and paging

void mndlPrfAufs::showAfter(int clearingsBefore) {
    // Only whether the count has changed matters, not by how much. An equal count keeps the user's
    // selection; a different one drops it in all day columns, not just in one.
    if (board_.clearings != clearingsBefore)
        for (int i = 0; i < PrepRoomBoard::kColumns; ++i) TageList(i)->clearSelection();
    showRooms();
    showColumns();
}

// The result is not needed, because showAfter runs in either case and showRooms sets the popup
// from the board.
void mndlPrfAufs::PopupMenu1_Change() {
    const int before = board_.clearings;
    // After a save that rolled back the popup goes back to the shown room.
    static_cast<void>(board_.changeRoom(PopupMenu1()->currentText()));
    showAfter(before);
}

// If the board reports false, nothing is redrawn and the selections stay. Tagerechts_Action does
// the same in the other direction.
void mndlPrfAufs::Taglinks_Action() {
    const int before = board_.clearings;
    if (board_.pageBack()) showAfter(before);
}

void mndlPrfAufs::Tagerechts_Action() {
    const int before = board_.clearings;
    if (board_.pageForward()) showAfter(before);
}
