/*
 * Builds a fixed-layout window from a table of controls and keeps it in step with board_, which
 * holds the state. A drop, a click or a popup choice goes through its handler to board_, and when
 * that call reports a change, showColumns redraws the columns from the board, with showCounts
 * beside it where the teachers' counts may have moved. Two things flow the other way without a
 * redraw: the selection in a room list and the text of a field are written into board_.columns as
 * they change. Controls are found by form name and index, so formTable and the accessors must use
 * the same names.
 */
#include "supervision/ui/schrPrfAufs.h"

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
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

using globalsModule::g;
using supervision::ExamRoomBoard;
using supervision::RoomColumn;

namespace {

constexpr int kWidth = 891;
constexpr int kHeight = 563;
constexpr int kRowHeight = 20;
constexpr int kColumns = ExamRoomBoard::kColumns;
// Upper row 0 to 5, lower row 6 to 11.
constexpr std::array<int, 6> kListLeft{134, 258, 382, 507, 630, 754};
// Headings and fields have a left edge for every column, where the lists share six, because the
// two rows do not line up exactly: heading 0 starts at 134 and heading 6, below it, at 138.
constexpr std::array<int, kColumns> kHeadingLeft{134, 262, 386, 510, 634, 758,
                                                 138, 262, 386, 511, 634, 758};
constexpr std::array<int, kColumns> kFieldLeft{207, 331, 455, 579, 703, 827,
                                               207, 331, 456, 580, 703, 825};
// Marks a busy slot on its time cell only. setCell keeps it current, apart from the font and
// colour that show the same state.
constexpr int kBusyRole = Qt::UserRole + 1;

// The twelve columns stand in two rows of six, split at index 6. Column 7, for instance, takes
// kListLeft[7 % 6] = 258 like column 1, but its top is 259 instead of 27.
QList<form::Control> formTable() {
    using namespace form;
    const Look blue = colour(0x0000FF);
    const auto list = [](int i) {
        // The title text starts with a tab, so the first of three columns has an empty title. That
        // column is hidden and carries the slot's code; the visible ones are time and teacher.
        return Control{"RaumList",
                       i,
                       Kind::Table,
                       {},
                       {kListLeft[size_t(i % 6)], i < 6 ? 27 : 259, 112, 198},
                       "\tZeit\tLhr",
                       widths({0, 70}).hideFirstColumn().multiSelect().rowHeight(kRowHeight)};
    };
    const auto heading = [&](int i) {
        return Control{"Raum",
                       i,
                       Kind::Label,
                       {},
                       {kHeadingLeft[size_t(i)], i < 6 ? 5 : 237, 68, 20},
                       {},
                       blue.bold().underline()};
    };
    const auto field = [](int i) {
        return Control{
            "SL", i, Kind::Field, {}, {kFieldLeft[size_t(i)], i < 6 ? 7 : 238, 39, 18}, {}, px(11)};
    };
    QList<Control> table;
    // clang-format off
    table << Control{"LehrerList", -1, Kind::List, {}, {13, 14, 108, 529}, "Lehrer\tAnz.", widths({55}).columnLines()}
          << list(0) << heading(0)
          << Control{"PopupMenu1", -1, Kind::Popup, {}, {361, 525, 137, 20}}
          << Control{"s", 0, Kind::Label, {}, {274, 526, 83, 20}, QStringLiteral("Prüfungstag:"), blue};
    // Columns 0, 10 and 11 are added outside this loop, so each index from 0 to 11 occurs once. A
    // second entry for an index would give two controls the same name and number.
    for (int k = 1; k <= 9; ++k) table << list(k) << heading(k);
    table << Control{"s", 1, Kind::Label, {}, {509, 526, 151, 20}, QStringLiteral("Sichern : neues Datum oder"), blue.px(11)}
          << list(10) << heading(10) << list(11) << heading(11)
          << Control{"RaumLinks", -1, Kind::Bevel, {}, {134, 467, 97, 24}, QStringLiteral("Räume"),
                     bold().picture(Pictures::ArrowButtonLmin)}
          << Control{"RaumRechts", -1, Kind::Bevel, {}, {772, 467, 99, 24}, QStringLiteral("  Räume"),
                     bold().picture(Pictures::ArrowButtonRmin).pictureAtRight()};
    for (int k = 0; k < kColumns; ++k) table << field(k);
    table << Control{"s", 4, Kind::Label, {}, {242, 464, 520, 47},
                     QStringLiteral("Den Lehrer auswählen und dann die Zeiten der Aufsicht am vorgesehenen Tag "
                                    "anklicken. Verschieben per 'drag and drop'. Löschen: In die Lehrerliste "
                                    "zurückschieben.\nDie Eingabe neben der Raumbezeichung ist für das "
                                    "zuständige SL-Mitglied gedacht."),
                     px(11).centred().wraps()}
          << Control{"s", 2, Kind::Label, {}, {718, 503, 97, 53}, QStringLiteral("Räume mit Prüfungen in grüner Schrift."),
                     px(11).centred().wraps().bold().colour(0x008040)}
          << Control{"text1", -1, Kind::Label, {}, {121, 491, 151, 71},
                     QStringLiteral("Farbig gekennzeichnet sind beim Lehrer belegte Zeiten (Sperrungen, andere Aufsichten)"),
                     px(11).centred().wraps().bold().colour(0xE10000)}
          << Control{"AutoButton1", -1, Kind::PictureButton, {}, {840, 520, 29, 22}, {}, picture(Pictures::Exit1)}
          << Control{"Speichern", -1, Kind::PictureButton, {}, {664, 523, 26, 26}, {}, picture(Pictures::DataIn)};
    // clang-format on
    return table;
}

// A cell that was never filled has no item, and item() then returns null. The new item belongs to
// the list once setItem has taken it, so nobody here deletes it.
QTableWidgetItem* itemAt(QTableWidget* list, int row, int column) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    return item;
}

// Plain cells keep the list's own font and colour; a busy row's texts are light red and its
// time bold, with the mark kept as item data beside the style.
void setCell(QTableWidget* list, int row, int column, const QString& text, bool busy) {
    // Each value is compared before it is written, because setText and setData make the model
    // report a change and the view repaint. A redraw of the whole board thus touches just the
    // cells that differ.
    QTableWidgetItem* item = itemAt(list, row, column);
    if (item->text() != text) item->setText(text);
    // Stays an invalid QVariant for a plain cell. Writing that to the role removes an earlier bold
    // font, so a slot that is no longer busy falls back to the list's own font; the brush below
    // works the same way.
    QVariant font;
    if (busy && column == 1) {
        QFont f = list->font();
        f.setBold(true);
        font = f;
    }
    if (item->data(Qt::FontRole) != font) item->setData(Qt::FontRole, font);
    const QVariant brush = busy ? QVariant(QBrush(supervision::kBusyText)) : QVariant();
    if (item->data(Qt::ForegroundRole) != brush) item->setData(Qt::ForegroundRole, brush);
    // A cell without a mark reads as false, so a free slot in a new row gets no entry at all.
    if (column == 1 && item->data(kBusyRole).toBool() != busy) item->setData(kBusyRole, busy);
}

void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    if (p.color(QPalette::WindowText) == colour) return;
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

}  // namespace

// The order matters: connectHandlers looks the controls up by name, so createControls must have
// built them.
schrPrfAufs::schrPrfAufs() {
    setWindowTitle(QStringLiteral("Schriftliche Prüfungen - Aufsichten in den Prüfungsräumen"));
    // With CustomizeWindowHint, Qt shows only the title-bar parts named here. A maximize button is
    // not among them, which fits a layout of fixed pixel positions.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    createControls();
    setContentSize(kWidth, kHeight);
    connectHandlers();
    ContextMenu::install(this);
}

schrPrfAufs* schrPrfAufs::get() {
    return windows::get<schrPrfAufs>();
}

QTreeWidget* schrPrfAufs::LehrerList() const {
    return control<QTreeWidget>(QStringLiteral("LehrerList"));
}
QTableWidget* schrPrfAufs::RaumList(int index) const {
    return control<QTableWidget>(QStringLiteral("RaumList"), index);
}
QLabel* schrPrfAufs::Raum(int index) const {
    return control<QLabel>(QStringLiteral("Raum"), index);
}
QComboBox* schrPrfAufs::PopupMenu1() const {
    return control<QComboBox>(QStringLiteral("PopupMenu1"));
}
QLabel* schrPrfAufs::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
QPushButton* schrPrfAufs::RaumLinks() const {
    return control<QPushButton>(QStringLiteral("RaumLinks"));
}
QPushButton* schrPrfAufs::RaumRechts() const {
    return control<QPushButton>(QStringLiteral("RaumRechts"));
}
QLineEdit* schrPrfAufs::SL(int index) const {
    return control<QLineEdit>(QStringLiteral("SL"), index);
}
QLabel* schrPrfAufs::text1() const {
    return control<QLabel>(QStringLiteral("text1"));
}
AutoButton* schrPrfAufs::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}
AutoButton* schrPrfAufs::Speichern() const {
    return control<AutoButton>(QStringLiteral("Speichern"));
}

// buildForm comes first, since the accessors used below find nothing to set up before it has run.
void schrPrfAufs::createControls() {
    buildForm(formTable());
    QTreeWidget* teachers = LehrerList();
    teachers->setSelectionMode(QAbstractItemView::SingleSelection);
    teachers->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    teachers->header()->setSectionResizeMode(QHeaderView::Fixed);
    teachers->header()->setStretchLastSection(true);
    for (int i = 0; i < kColumns; ++i) {
        QTableWidget* c = RaumList(i);
        c->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Every band is 20 pixels, the heading included, so a drop lands on the row under it.
        QHeaderView* header = c->horizontalHeader();
        header->setFixedHeight(kRowHeight);
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->setSectionResizeMode(1, QHeaderView::Fixed);
        // Lifts the style's minimum width, which would otherwise widen a narrow section beyond the
        // size asked for.
        header->setMinimumSectionSize(0);
        c->setColumnHidden(0, true);
        header->resizeSection(1, 70);
        c->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        c->setGridStyle(Qt::DotLine);
        c->setWordWrap(false);
        // More supervision times than the list's height shows bring its scroll bar, which
        // leaves "Lhr" too narrow for a wide code at its letters' full width.
        SlotLists::keepCodesWhole(c);
        SL(i)->setToolTip(
            i == 0 ? QStringLiteral("Kürzel für zuständiges Schulleitungsmitglied (Einweisung am "
                                    "Prüfungstag)")
                   : QStringLiteral("Kürzel für zuständiges Schulleitungsmitglied"));
    }
}

// Runs once, from the constructor. The lambdas take the column index and the list pointer by
// value, because the loop variables are gone by the time a signal or a drop arrives.
void schrPrfAufs::connectHandlers() {
    QTreeWidget* teachers = LehrerList();
    // The row offered by the drag is ignored: the board already knows the chosen teacher from
    // LehrerList_Change and builds the texts from that.
    RowDrag::makeSource(teachers, [this](QAbstractItemView*, int) { return LehrerList_DragRow(); });
    RowDrag::makeTarget(teachers,
                        [this](const RowDrag::Drop& d) { LehrerList_DropObject(d.drag.texts); });
    connect(teachers, &QTreeWidget::itemSelectionChanged, this, &schrPrfAufs::LehrerList_Change);
    for (int i = 0; i < kColumns; ++i) {
        QTableWidget* c = RaumList(i);
        RowDrag::makeSource(c, [this, i](QAbstractItemView*, int) { return RaumList_DragRow(i); });
        // The last function asks for a row under the point, that is rowAt of 0 or more.
        // RaumList_DropObject repeats the same lookup to get the slot index.
        RowDrag::makeTarget(
            c, [this, i](const RowDrag::Drop& d) { RaumList_DropObject(i, d.drag.texts, d.pos); },
            [c](const RowDrag::Drop& d) { return RowDrag::rowAt(c, d.pos) >= 0; });
        connect(c, &QTableWidget::itemSelectionChanged, this, [this, c, i] {
            // List row r is slotRows[r], the order in which showColumns fills the list. All flags
            // are rewritten at each change, so deselected rows are cleared as well; slotDragRows
            // gets no selection passed to it and depends on the board's own state.
            QList<supervision::Slot>& slotRows = board_.columns[size_t(i)].slotRows;
            for (int r = 0; r < slotRows.size(); ++r)
                slotRows[r].selected = c->selectionModel()->isRowSelected(r, QModelIndex());
        });
        connect(c, &QTableWidget::cellClicked, this,
                [this, i](int row, int) { RaumList_CellClick(i, row); });
        QLineEdit* field = SL(i);
        RowDrag::makeTarget(field,
                            [this, i](const RowDrag::Drop& d) { SL_DropObject(i, d.drag.texts); });
        // This is the one place in the window that stores a field's text. It also runs when
        // showColumns or SL_DropObject sets the text, and then keeps the board equal to the field.
        connect(field, &QLineEdit::textChanged, this,
                [this, i](const QString& text) { board_.columns[size_t(i)].management = text; });
    }
    connect(PopupMenu1(), &QComboBox::currentIndexChanged, this, &schrPrfAufs::PopupMenu1_Change);
    connect(RaumLinks(), &QPushButton::clicked, this, &schrPrfAufs::RaumLinks_Action);
    connect(RaumRechts(), &QPushButton::clicked, this, &schrPrfAufs::RaumRechts_Action);
    connect(Speichern(), &AutoButton::Action, this, &schrPrfAufs::Speichern_Action);
    connect(AutoButton1(), &AutoButton::Action, this, &schrPrfAufs::AutoButton1_Action);
}

// ---------------------------------------------------------------- opening and closing

void schrPrfAufs::Event_Open() {
    // A board whose first load failed does not open: it would store what it never read.
    const QStringList days = ExamRoomBoard::dayEntries(g.sTage);
    if (!board_.open(g.ZeitenA, days)) {
        refuseOpening();
        return;
    }
    // Set only once the board is open, so a refused opening leaves this program-wide switch as it
    // was.
    g.mndl = false;
    showCounts();
    {
        // The board holds the first day already.
        const QSignalBlocker block(PopupMenu1());
        // Adding entries to an empty popup makes Qt choose the first one. Unblocked, that would
        // run PopupMenu1_Change and ask the board to change to a day it already holds.
        PopupMenu1()->addItems(days);
        PopupMenu1()->setCurrentIndex(days.isEmpty() ? -1 : 0);
    }
    showColumns();
    globalsModule::WindowToCenter(this);
}

// The question does not depend on the board's state: nothing here looks at whether there are
// unsaved entries. The dialog's answer is negated, because a true result from this method means
// that the window stays.
bool schrPrfAufs::CancelClose() {
    return !Dialogs::twoButton(QStringLiteral("Sind die Aufsichten gesichert?"),
                               QStringLiteral("(Ungesicherte Eingaben gehen verloren.)"),
                               QStringLiteral("Ja, weiter"), QStringLiteral("Zurück"));
}

void schrPrfAufs::AutoButton1_Action() {
    close();
}

void schrPrfAufs::Speichern_Action() {
    // A save that rolled back leaves the columns as they were.
    if (board_.DatenSpeichern()) showColumns();
}

// ---------------------------------------------------------------- showing the board

void schrPrfAufs::showColumns() {
    // The rooms are read again after one was removed, so columns and pages may change.
    RaumLinks()->setVisible(board_.pagesShown());
    RaumRechts()->setVisible(board_.pagesShown());
    // Hidden columns are filled too, so a column that becomes visible later never shows the rooms
    // or slots of an earlier state.
    for (int i = 0; i < kColumns; ++i) {
        const RoomColumn& column = board_.columns[size_t(i)];
        Raum(i)->setText(column.room);
        setTextColour(Raum(i), column.heading);
        Raum(i)->setVisible(column.visible);
        SL(i)->setVisible(column.visible);
        // Setting an equal text would still move the cursor to the end of the field and drop its
        // undo history.
        if (SL(i)->text() != column.management) SL(i)->setText(column.management);
        QTableWidget* c = RaumList(i);
        c->setVisible(column.visible);
        // Changing the row count or the selection makes the list emit itemSelectionChanged, and
        // the handler from connectHandlers would then overwrite slot.selected with the old
        // selection before the loop below has read it.
        const QSignalBlocker block(c);
        if (c->rowCount() != column.slotRows.size()) c->setRowCount(int(column.slotRows.size()));
        QItemSelection selection;
        for (int r = 0; r < column.slotRows.size(); ++r) {
            const supervision::Slot& slot = column.slotRows[r];
            setCell(c, r, 0, slot.code, slot.busy);
            setCell(c, r, 1, slot.time, slot.busy);
            setCell(c, r, 2, slot.shown, slot.busy);
            // The range runs from hidden column 0 to the last one, because isRowSelected counts a
            // row only when the whole of it is selected.
            if (slot.selected)
                selection.select(c->model()->index(r, 0),
                                 c->model()->index(r, c->columnCount() - 1));
        }
        // The list's own block does not cover its selection model, which is a separate object.
        // With the model silent the view does not learn of the new selection either, hence the
        // explicit viewport update.
        const QSignalBlocker blockSelection(c->selectionModel());
        c->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        c->viewport()->update();
    }
}

// Rebuilds the list when its length differs from the board's, as at the first opening; otherwise
// it rewrites only the count column, which keeps selection and scroll position. That second path
// pairs rows by index and leaves the codes alone, so it relies on an unchanged order of teachers.
// Signals are blocked because clearing the list would otherwise report a lost selection to
// LehrerList_Change.
void schrPrfAufs::showCounts() {
    QTreeWidget* list = LehrerList();
    const QSignalBlocker block(list);
    if (list->topLevelItemCount() != board_.teachers.size()) {
        list->clear();
        for (const supervision::TeacherRow& t : board_.teachers)
            list->addTopLevelItem(new QTreeWidgetItem(QStringList{t.code, t.count}));
        return;
    }
    for (int r = 0; r < board_.teachers.size(); ++r)
        list->topLevelItem(r)->setText(1, board_.teachers[r].count);
}

// ---------------------------------------------------------------- the teacher list

QStringList schrPrfAufs::LehrerList_DragRow() {
    return board_.teacherDragRow();
}

void schrPrfAufs::LehrerList_DropObject(const QStringList& texts) {
    if (!board_.dropOnTeachers(texts)) return;
    showCounts();
    showColumns();
}

// Passes the row's position, which is also the index into board_.teachers, or -1 when no row is
// selected, together with the day chosen in the popup.
void schrPrfAufs::LehrerList_Change() {
    QTreeWidget* list = LehrerList();
    QTreeWidgetItem* row = form::firstSelectedRow(list);
    if (!board_.teacherChanged(row ? list->indexOfTopLevelItem(row) : -1,
                               PopupMenu1()->currentText())) {
        // Not read: the teacher whose marks show stays chosen.
        const int chosen = board_.selectedTeacher;
        // selectedTeacher may be negative when nobody was chosen before; the teacher list is
        // indexed only from 0 up.
        SlotLists::showChosenTeacher(list, chosen >= 0 ? board_.teachers[chosen].code : QString());
        return;
    }
    showColumns();
}

// ---------------------------------------------------------------- the room columns

QStringList schrPrfAufs::RaumList_DragRow(int index) {
    return board_.slotDragRows(index);
}

// Turns the point into a slot index and leaves the decision to the board. A refused drop returns
// false and nothing is redrawn.
void schrPrfAufs::RaumList_DropObject(int index, const QStringList& texts, QPoint pos) {
    if (!board_.dropOnSlot(index, RowDrag::rowAt(RaumList(index), pos), texts)) return;
    showCounts();
    showColumns();
}

void schrPrfAufs::RaumList_CellClick(int index, int row) {
    if (!board_.clickSlot(index, row)) return;
    showCounts();
    showColumns();
}

// The board is not told directly: setText fires textChanged, whose handler stores the new text.
// Without a usable text in the drop, the field keeps what it has.
void schrPrfAufs::SL_DropObject(int index, const QStringList& texts) {
    if (const auto text = ExamRoomBoard::dropOnField(texts)) SL(index)->setText(*text);
}

// ---------------------------------------------------------------- day and pages

void schrPrfAufs::PopupMenu1_Change() {
    if (!board_.changeDay(PopupMenu1()->currentText())) {
        // The save rolled back: the shown day stays, and so does its choice.
        const QSignalBlocker block(PopupMenu1());
        // Signals are blocked because putting the old choice back would otherwise start another
        // changeDay, and with it another save. letztdat is looked up by its text, so the popup's
        // entries must be spelled like the board's day.
        PopupMenu1()->setCurrentIndex(PopupMenu1()->findText(board_.letztdat));
        return;
    }
    showColumns();
}

// Passes a fixed 1, as the right button passes a fixed 2, whatever is showing. A repeated click
// therefore asks for the same again instead of moving on.
void schrPrfAufs::RaumLinks_Action() {
    if (board_.turnTo(1)) showColumns();
}

void schrPrfAufs::RaumRechts_Action() {
    if (board_.turnTo(2)) showColumns();
}
