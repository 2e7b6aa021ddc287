/*
 * Shows the placement board for oral exams: a list of exams on the left and a row of room columns
 * into which exams are dragged or clicked. The state and its rules live in board_; the window
 * forwards each gesture to it and then copies the result back into the tables. Selections travel
 * the other way too, from the tables into the board, so redrawing has to set them without raising
 * signals. Event_Open must load the controls' data before it fills the popups, and the board after
 * that. Once it has stored the window's width, resizing rescales the columns from their form
 * positions.
 */
#include "oral/ui/SetzeMndl.h"

#include "menus/ui/ContextMenu.h"
#include "oral/BoardRules.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/CellBackgroundDelegate.h"
#include "widgets/ui/EdgeLayout.h"
#include "widgets/ui/ListColumns.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/RowDrag.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

using globalsModule::g;
using oral::PlacementBoard;

namespace {

// The design geometry in pixels at the form's original size. It is used twice, to build the
// controls and as the base for every later rescaling, so both stay in step when a value changes
// here.
constexpr int kFormHeight = 576;
constexpr int kListWidth = 221;
constexpr int kColumnWidth = 145;
// The left edges step by 148 and later 149 pixels; with columns 145 wide this leaves gaps of 3 or
// 4. The list ends at 228, just before the first column at 230.
constexpr std::array<int, 7> kColumnLeft{230, 378, 526, 674, 823, 972, 1121};
constexpr std::array<int, 7> kLabelLeft{236, 385, 534, 683, 832, 980, 1125};
constexpr std::array<int, 7> kLabelWidth{131, 131, 130, 130, 125, 133, 136};

// Pairs a control with the window edges it is attached to. createControls passes the first part to
// buildForm and both to the edge layout.
struct Placed {
    form::Control control;
    Qt::Edges edges;
};

QList<Placed> formTable() {
    using namespace form;
    const Qt::Edges L = Qt::LeftEdge, T = Qt::TopEdge, R = Qt::RightEdge, B = Qt::BottomEdge;
    const Look blue = colour(0x0000FF);
    // clang-format off
    const auto column = [&](int k) {
        // Four columns, the first two without a heading because createControls hides them.
        // Attached at top and bottom only; the horizontal position and width are set by
        // Event_Resized.
        return Placed{{"Raum1", k, Kind::Table, {}, {kColumnLeft[size_t(k)], 35, kColumnWidth, 491},
                       "\t\tZeit\tPrüfung", px(11).rowHeight(oral::kRowHeight)}, T | B};
    };
    const auto label = [&](int k) {
        // Has no edges at all, since Event_Resized moves the label along with its column.
        return Placed{{"Raum", k, Kind::Label, {}, {kLabelLeft[size_t(k)], 14, kLabelWidth[size_t(k)], 20},
                       {}, blue}, {}};
    };
    // The entries stand in the order in which the controls are created, which is why columns and
    // labels are mixed in among the popups and buttons.
    return {
        {{"Pruefung",    -1, Kind::Table,         {}, {7, 14, kListWidth, 510}, "\tSchüler\tFach\tRef.\t.", hideFirstColumn()}, L | T | B},
        column(0), label(0),
        {{"FachPOP",     -1, Kind::Popup,         {}, {12, 541, 102, 20}},   L | B},
        {{"PruefTage",   -1, Kind::Popup,         {}, {273, 541, 207, 20}},  L | B},
        column(1), label(1), column(2), label(2), column(3), label(3), column(4), label(4),
        {{"LehrerPOP",   -1, Kind::Popup,         {}, {126, 541, 102, 20}},  L | B},
        {{"StaticText1", -1, Kind::Label,         {}, {238, 541, 33, 20},    "Tag:", blue},                L | B},
        {{"StaticText2", -1, Kind::Label,         {}, {674, 540, 54, 20},    "Räume", blue.bold().centred()}, R | B},
        {{"StaticText4", -1, Kind::Label,         {}, {1125, 561, 61, 15},   "Speichern", px(11).centred()}, R | B},
        {{"StaticText5", -1, Kind::Label,         {}, {929, 529, 92, 50},
          "Info zum Einsatz\nder Prüfer\n(Prüfung wählen)", blue.bold().px(9).right()},                   R | B},
        {{"Hilfe",       -1, Kind::Canvas,        {}, {1241, 3, 25, 25},     {}, picture(Pictures::InfominiRot)}, T | R},
        {{"AutoButton1", -1, Kind::PictureButton, {}, {1220, 542, 29, 22},   {}, picture(Pictures::Exit1)},         R | B},
        {{"Speichern",   -1, Kind::PictureButton, {}, {1142, 534, 26, 26},   {}, picture(Pictures::DataIn)},        R | B},
        {{"Taglinks",    -1, Kind::PictureButton, {}, {610, 539, 24, 24},    {}, picture(Pictures::ArrowButtonL)},  R | B},
        {{"Tagrechts",   -1, Kind::PictureButton, {}, {765, 539, 24, 24},    {}, picture(Pictures::ArrowButtonR)},  R | B},
        {{"Tagelinks",   -1, Kind::PictureButton, {}, {642, 539, 32, 24},    {}, picture(Pictures::ArrowButtonLL)}, R | B},
        {{"Tagerechts",  -1, Kind::PictureButton, {}, {729, 539, 32, 24},    {}, picture(Pictures::ArrowButtonRR)}, R | B},
        column(5), column(6),
        {{"Info",        -1, Kind::PictureButton, {}, {888, 537, 29, 29},    {}, picture(Pictures::Irot)},          R | B},
        label(5), label(6),
    };
    // clang-format on
}

// Rows of a striped list: even rows in the list's pale colour unless selected, others white.
CellBackgroundDelegate::Painter stripes(QTableWidget* list, QColor pale) {
    // The painter keeps the table pointer and asks for the selection at each paint, so a selection
    // change needs a repaint but no new painter. Row 0 is pale, row 1 white, and row 0 turns white
    // while selected.
    return [list, pale](QPainter* p, QSize cell, int row, int) {
        const bool selected = list->selectionModel()->isRowSelected(row, QModelIndex());
        p->fillRect(QRect(QPoint(), cell), row % 2 == 0 && !selected ? pale : QColor(Qt::white));
        return false;
    };
}

// Selects one row (none for -1) without reporting it.
void showSelectedRow(QTableWidget* list, int row) {
    // Both blockers are needed: the table's stops itemSelectionChanged, which would write the
    // selection back into the board while the board is being shown, and the selection model's
    // stops its own signals.
    const QSignalBlocker block(list);
    const QSignalBlocker blockSelection(list->selectionModel());
    list->clearSelection();
    // A row past the end is treated like -1, so a board selection that no longer fits the table
    // leaves nothing selected.
    if (row >= 0 && row < list->rowCount()) list->selectRow(row);
    // With the selection model silenced the view does not learn of the change, so the repaint has
    // to be requested here.
    list->viewport()->update();
}

// Returns -1 for no selection, the same convention showSelectedRow and the board's selectedRow
// use.
int selectedRow(const QTableWidget* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

}  // namespace

SetzeMndl::SetzeMndl() {
    setWindowTitle(
        QStringLiteral("Mündliche Prüfungen (Setzen = Prüfung wählen und die Zeit des "
                       "Beginns im vorgesehenen Raum anklicken)"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setContentSize(oral::kFormWidth, kFormHeight, false);
    content()->setMinimumSize(64, 64);
    createControls();
    connectHandlers();
    ContextMenu::install(this);
    // Lets eventFilter see the content area's resize events; it acts on them only once Event_Open
    // has stored a width.
    content()->installEventFilter(this);
}

SetzeMndl::~SetzeMndl() = default;

SetzeMndl* SetzeMndl::get() {
    return windows::get<SetzeMndl>();
}

QTableWidget* SetzeMndl::Pruefung() const {
    return control<QTableWidget>(QStringLiteral("Pruefung"));
}
QTableWidget* SetzeMndl::Raum1(int index) const {
    return control<QTableWidget>(QStringLiteral("Raum1"), index);
}
QLabel* SetzeMndl::Raum(int index) const {
    return control<QLabel>(QStringLiteral("Raum"), index);
}
QComboBox* SetzeMndl::FachPOP() const {
    return control<QComboBox>(QStringLiteral("FachPOP"));
}
QComboBox* SetzeMndl::LehrerPOP() const {
    return control<QComboBox>(QStringLiteral("LehrerPOP"));
}
QComboBox* SetzeMndl::PruefTage() const {
    return control<QComboBox>(QStringLiteral("PruefTage"));
}
// The name must match an entry of the form table exactly, as the compiler cannot check it.
AutoButton* SetzeMndl::button(const char* name) const {
    return control<AutoButton>(QString::fromLatin1(name));
}
Canvas* SetzeMndl::Hilfe() const {
    return control<Canvas>(QStringLiteral("Hilfe"));
}

void SetzeMndl::createControls() {
    const QList<Placed> table = formTable();
    QList<form::Control> controls;
    for (const Placed& p : table) controls << p.control;
    // The controls must exist before the loop below can look them up by name and index and attach
    // them.
    buildForm(controls);
    // Starts from the size the table's positions were measured at; with another base size the
    // attached distances would not match the form.
    edges_ = std::make_unique<EdgeLayout>(QSize(oral::kFormWidth, kFormHeight));
    for (const Placed& p : table)
        edges_->attach(control(QString::fromLatin1(p.control.name), p.control.index),
                       p.control.place, p.edges);

    QTableWidget* list = Pruefung();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The last column takes the width that setListWidths leaves over.
    list->horizontalHeader()->setStretchLastSection(true);
    // One line per row.
    list->setWordWrap(false);
    // The committee in "Ref." names its chair last: condensed further rather than cut there.
    form::setNarrowest(list, 3, form::kNarrowestCodes);
    CellBackgroundDelegate::install(list, stripes(list, QColor(0xFF, 0xEB, 0xE8)));
    for (int k = 0; k < PlacementBoard::kColumns; ++k) {
        QTableWidget* c = Raum1(k);
        c->setSelectionMode(QAbstractItemView::SingleSelection);
        // Raum1_DropObject reads the scroll bar's value as a row number, which holds only while
        // scrolling goes by whole rows.
        c->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        c->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QHeaderView* header = c->horizontalHeader();
        // Makes the heading as high as a row. Drop positions are measured from the heading's top,
        // so this height enters into the row a drop lands on.
        header->setFixedHeight(oral::kRowHeight);
        QFont headingFont = c->font();
        headingFont.setPixelSize(oral::kRowHeight - 3);
        header->setFont(headingFont);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setStretchLastSection(true);
        // Removes the style's lower limit for column widths, so that it cannot override the narrow
        // width set below.
        header->setMinimumSectionSize(0);
        // The two hidden columns are still filled by showColumns.
        c->setColumnHidden(0, true);
        c->setColumnHidden(1, true);
        // The time column is fixed at 45 pixels, and the stretched last column takes the rest of
        // the table's width.
        header->resizeSection(2, 45);
        c->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        CellBackgroundDelegate::install(c, stripes(c, QColor(229, 252, 255)));
    }
}

void SetzeMndl::connectHandlers() {
    QTableWidget* list = Pruefung();
    // A drag carries the texts of a row. The list and the room columns are both source and target,
    // so the same texts can end in either drop handler.
    RowDrag::makeSource(list, [this](QAbstractItemView*, int) { return Pruefung_DragRow(); });
    RowDrag::makeTarget(list,
                        [this](const RowDrag::Drop& d) { Pruefung_DropObject(d.drag.texts); });
    // Keeps the board's selection equal to the table's when the user changes it. Selections set by
    // showSelectedRow do not pass through here.
    connect(list, &QTableWidget::itemSelectionChanged, this,
            [this, list] { board_.Pruefung.selectedRow = selectedRow(list); });
    // The lambdas capture the column number by value, because k changes with the loop and is gone
    // when they run.
    for (int k = 0; k < PlacementBoard::kColumns; ++k) {
        QTableWidget* c = Raum1(k);
        RowDrag::makeSource(
            c, [this, k](QAbstractItemView*, int row) { return Raum1_DragRow(k, row); });
        RowDrag::makeTarget(
            c, [this, k](const RowDrag::Drop& d) { Raum1_DropObject(k, d.drag.texts, d.pos); });
        connect(c, &QTableWidget::itemSelectionChanged, this,
                [this, c, k] { board_.Raum1[size_t(k)].selectedRow = selectedRow(c); });
        connect(c, &QTableWidget::cellClicked, this,
                [this, k](int row, int) { Raum1_CellClick(k, row); });
    }
    connect(FachPOP(), &QComboBox::currentIndexChanged, this, &SetzeMndl::FachPOP_Change);
    connect(LehrerPOP(), &QComboBox::currentIndexChanged, this, &SetzeMndl::LehrerPOP_Change);
    connect(PruefTage(), &QComboBox::currentIndexChanged, this, &SetzeMndl::PruefTage_Change);
    connect(button("Taglinks"), &AutoButton::Action, this, &SetzeMndl::Taglinks_Action);
    connect(button("Tagrechts"), &AutoButton::Action, this, &SetzeMndl::Tagrechts_Action);
    connect(button("Tagelinks"), &AutoButton::Action, this, &SetzeMndl::Tagelinks_Action);
    connect(button("Tagerechts"), &AutoButton::Action, this, &SetzeMndl::Tagerechts_Action);
    connect(button("Info"), &AutoButton::Action, this, &SetzeMndl::Info_Action);
    connect(button("Speichern"), &AutoButton::Action, this, &SetzeMndl::Speichern_Action);
    connect(button("AutoButton1"), &AutoButton::Action, this, &SetzeMndl::AutoButton1_Action);
    connect(Hilfe(), &Canvas::MouseDown, this, &SetzeMndl::Hilfe_MouseDown);
}

// ---------------------------------------------------------------- opening and closing

void SetzeMndl::Event_Open() {
    // The controls' opening, in the form's order; the popups fill without running their
    // change handlers, so nothing is stored before the opening ends.
    QTableWidget* list = Pruefung();
    // Set before anything is shown: showListStyles fills as many columns as the table has, and
    // setListWidths divides the width according to whether there are 4 or 5.
    list->setColumnCount(g.SEKIOk ? 5 : 4);
    // Comes first because the subject and teacher popups below are filled from the board's data.
    if (!board_.openControls()) {
        refuseOpening();
        return;
    }
    {
        // Each blocker has a scope of its own, so the popup reports changes again as soon as it is
        // filled.
        const QSignalBlocker block(FachPOP());
        FachPOP()->addItems(oral::subjectEntries(g.AbiOk, g.SEKIOk, board_.mFaecher));
        FachPOP()->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(PruefTage());
        PruefTage()->addItems(oral::dayEntries(g.mTage));
        // Without any exam day the popup has no current entry, index -1.
        PruefTage()->setCurrentIndex(PruefTage()->count() > 0 ? 0 : -1);
    }
    {
        const QSignalBlocker block(LehrerPOP());
        LehrerPOP()->addItems(oral::teacherEntries(board_.mLehrer));
        LehrerPOP()->setCurrentIndex(0);
    }
    showColumns();

    if (!board_.openBoard()) {
        refuseOpening();
        return;
    }
    showList();
    // From here on eventFilter passes resizes to Event_Resized, which relies on the controls and
    // tables being set up.
    breite_ = content()->width();
    setListWidths();
    globalsModule::WindowToCenter(this);
}

bool SetzeMndl::CancelClose() {
    Decision d;
    d.message = QStringLiteral("Sind die Daten gesichert?");
    d.actionCaption = QStringLiteral("Zurück");
    d.cancelCaption = QStringLiteral("Ja, Ende");
    // Escape and the dialog's close box mean "Zurück": the unsaved placements stay.
    d.escapeIsAction = true;
    // True means the window stays open. "Ja, Ende" is the dialog's cancel button, so only that
    // answer yields false and lets it close.
    return Dialogs::decide(d) != Choice::Cancel;
}

void SetzeMndl::AutoButton1_Action() {
    close();
}

void SetzeMndl::Speichern_Action() {
    // The reread flag is taken only after a successful save. A failed save, or one without a
    // reread, leaves the tables as they are.
    if (board_.PruefSpeichern() && board_.takeReread()) {
        showColumns();
        showList();
    }
}

// ---------------------------------------------------------------- showing the board

void SetzeMndl::showColumns() {
    // Copies the whole board into the tables, hidden columns included. It neither reads nor
    // changes stored data, so it can follow any board operation.
    for (int k = 0; k < PlacementBoard::kColumns; ++k) {
        const oral::RoomColumn& column = board_.Raum1[size_t(k)];
        QTableWidget* c = Raum1(k);
        Raum(k)->setText(column.label);
        c->setVisible(column.visible);
        if (c->rowCount() != column.rowCount()) c->setRowCount(column.rowCount());
        for (int r = 0; r < column.rowCount(); ++r)
            for (int cell = 0; cell < 4; ++cell)
                form::setCell(c, r, cell, column.text(r, cell), column.bold(r, cell), false,
                              Qt::black);
        // Comes after the cells, and without signals, so that the board's own selection is what
        // ends up visible.
        showSelectedRow(c, column.selectedRow);
    }
}

void SetzeMndl::showList() {
    QTableWidget* list = Pruefung();
    // Changing the number of rows can change the selection; unblocked, that would overwrite the
    // board's selected row before showListStyles shows it.
    const QSignalBlocker block(list);
    list->setRowCount(int(board_.Pruefung.rows.size()));
    showListStyles();
}

// Rewrites texts and styles but not the number of rows. On its own it suits changes to existing
// rows, such as placing an exam; when the list itself has changed, showList has to be used.
void SetzeMndl::showListStyles() {
    QTableWidget* list = Pruefung();
    const int columns = list->columnCount();
    for (int r = 0; r < board_.Pruefung.rows.size(); ++r) {
        const oral::ExamListRow& row = board_.Pruefung.rows[r];
        const QColor colour = row.textColour();
        // The row's own bold and italic go to the hidden key column. Of the visible columns, 1 to
        // 3 turn bold together through boldCells, and column 4 stays in normal weight.
        for (int c = 0; c < columns; ++c)
            form::setCell(list, r, c, row.cells.value(c),
                          c == 0 ? row.bold : row.boldCells && c <= 3, c == 0 && row.italic,
                          colour);
    }
    showSelectedRow(list, board_.Pruefung.selectedRow);
}

void SetzeMndl::setListWidths() {
    // The key column stays hidden; the others take their shares of the list's width.
    QTableWidget* list = Pruefung();
    QHeaderView* header = list->horizontalHeader();
    list->setColumnHidden(0, true);
    // Measured inside the scroll bar. At 200 pixels the columns get 100 and 40; with five columns
    // the next gets 40 and the last 20, with four the last gets the remaining 60.
    const int width = list->viewport()->width();
    header->resizeSection(1, width * 50 / 100);
    header->resizeSection(2, width * 20 / 100);
    if (list->columnCount() == 5) header->resizeSection(3, width * 20 / 100);
}

// ---------------------------------------------------------------- the exam list

QStringList SetzeMndl::Pruefung_DragRow() {
    return board_.listDragRow();
}

void SetzeMndl::Pruefung_DropObject(const QStringList& texts) {
    // The board is changed first and shown afterwards. Both sides are redrawn because taking an
    // exam back can affect its column and its row in the list.
    board_.takeBack(texts);
    showColumns();
    showListStyles();
}

// ---------------------------------------------------------------- the room columns

QStringList SetzeMndl::Raum1_DragRow(int column, int row) {
    return board_.columnDragRow(column, row);
}

void SetzeMndl::Raum1_DropObject(int column, const QStringList& texts, QPoint pos) {
    QTableWidget* c = Raum1(column);
    // The point below the column's top edge, which is the heading's.
    const qint64 y = pos.y() - c->horizontalHeader()->geometry().top();
    // The scroll bar's value is the first visible row and y the distance from the heading's top;
    // together they give the starting row, also in a scrolled column.
    board_.dropOnColumn(texts, column, oral::dropStartRow(c->verticalScrollBar()->value(), y));
    showColumns();
    showListStyles();
}

void SetzeMndl::Raum1_CellClick(int column, int row) {
    // False means there is nothing new to show, so the redraw is skipped.
    if (!board_.clickPlace(column, row)) return;
    showColumns();
    showListStyles();
}

// ---------------------------------------------------------------- filters, day and paging

// A fill that could not read keeps the list, and its popup goes back to what the list shows.
void SetzeMndl::FachPOP_Change() {
    // The refill is not handed the filter, so the new choice has to be in the board before the
    // call. The old one is kept here to restore it after a failure.
    const int shownIndex = board_.fachIndex;
    const QString shownText = board_.fachText;
    board_.fachIndex = FachPOP()->currentIndex();
    board_.fachText = FachPOP()->currentText();
    if (board_.PruefListEintrag(1)) {
        showList();
        return;
    }
    board_.fachIndex = shownIndex;
    board_.fachText = shownText;
    // Without the blocker, setting the index back would run this handler again and start another
    // read.
    const QSignalBlocker block(FachPOP());
    FachPOP()->setCurrentIndex(shownIndex);
}

void SetzeMndl::LehrerPOP_Change() {
    // The board receives the choice as arguments, so the window remembers in teacherShown_ which
    // teacher the list shows. It is updated only after success and is what the popup returns to
    // otherwise.
    if (board_.teacherFill(LehrerPOP()->currentIndex(), LehrerPOP()->currentText())) {
        teacherShown_ = LehrerPOP()->currentIndex();
        showList();
        return;
    }
    const QSignalBlocker block(LehrerPOP());
    LehrerPOP()->setCurrentIndex(teacherShown_);
}

void SetzeMndl::PruefTage_Change() {
    if (!board_.changeDay(PruefTage()->currentText())) {
        // The store failed: the shown day stays, and so does its choice.
        const QSignalBlocker block(PruefTage());
        // Goes by the board's day text, so the popup again names the day whose columns are
        // visible.
        PruefTage()->setCurrentIndex(PruefTage()->findText(board_.letztdat));
        return;
    }
    // The result is not needed here, since columns and list are both redrawn in any case.
    board_.takeReread();
    showColumns();
    showList();
}

// Shared by the four arrow buttons. The columns are redrawn after each successful step, the longer
// exam list only when the board reports a reread.
void SetzeMndl::page(PlacementBoard::Page step) {
    if (!board_.page(step)) return;
    showColumns();
    if (board_.takeReread()) showList();
}

void SetzeMndl::Taglinks_Action() {
    page(PlacementBoard::Page::Back);
}
void SetzeMndl::Tagrechts_Action() {
    page(PlacementBoard::Page::On);
}
void SetzeMndl::Tagelinks_Action() {
    page(PlacementBoard::Page::First);
}
void SetzeMndl::Tagerechts_Action() {
    page(PlacementBoard::Page::Last);
}

// ---------------------------------------------------------------- help and deployment

void SetzeMndl::Hilfe_MouseDown() {
    globalsModule::ShowMessage(oral::helpText());
}

void SetzeMndl::Info_Action() {
    const int row = selectedRow(Pruefung());
    // The committee codes come from the "Ref." column, which exists with four and with five
    // columns. Without a selected exam, g.Le keeps its earlier values.
    if (row >= 0) {
        const auto codes = oral::splitCommittee(Pruefung()->item(row, 3)->text());
        for (int i = 0; i < 3; ++i) g.Le[i] = codes[size_t(i)];
    }
    // Opened last, so that the codes in the shared globals are already set when the window starts.
    if (!windows::open(QStringLiteral("mndlEinsatz"))) return;
}

// ---------------------------------------------------------------- resizing

bool SetzeMndl::eventFilter(QObject* watched, QEvent* event) {
    // The width test holds back resizes that arrive while the window is still being built and
    // opened.
    if (watched == content() && event->type() == QEvent::Resize && breite_ > 0) Event_Resized();
    return BaseWindow::eventFilter(watched, event);
}

void SetzeMndl::Event_Resized() {
    const int width = content()->width();
    // Has to run first: it sets heights and vertical positions, which the code below reads back
    // through height() and y() while replacing the horizontal values.
    edges_->apply(content()->size());
    // Widths and left edges from the form's values, so that no pixel is lost on the way back.
    QTableWidget* list = Pruefung();
    list->resize(oral::scaledToWidth(kListWidth, width), list->height());
    for (int k = 0; k < PlacementBoard::kColumns; ++k) {
        QTableWidget* c = Raum1(k);
        c->setGeometry(oral::scaledToWidth(kColumnLeft[size_t(k)], width), c->y(),
                       oral::scaledToWidth(kColumnWidth, width), c->height());
        Raum(k)->move(oral::scaledToWidth(kLabelLeft[size_t(k)], width), Raum(k)->y());
    }
    // Must follow the list's resize, because the shares are taken from its new viewport width.
    setListWidths();
    breite_ = width;
}
