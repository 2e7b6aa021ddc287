/*
 * Shows which time slots of each day are blocked for a teacher and stores the manual blocks picked
 * there. Opening fills the teacher list and the day columns; choosing a teacher reads his counts
 * and marks, and the marks become cell fonts and row selections. The painter turns the fonts into
 * row colours, while the selection is what "sperren" reads back and stores for one day. lehrer and
 * marks_ are replaced together after a successful read, so a column is stored for the teacher
 * whose marks it shows.
 */
#include "supervision/ui/LehrerSperren.h"

#include "menus/ui/ContextMenu.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "supervision/ui/SlotLists.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/CellBackgroundDelegate.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

using globalsModule::g;

namespace {

// The content size for which the positions in formTable are written. layoutControls works with the
// difference to it, so a change here needs matching positions there.
constexpr int kWidth = 861;
constexpr int kHeight = 529;

// Left edges of the day columns' controls.
constexpr int kTagLeft[] = {99, 174, 249, 324, 399, 474, 549, 622, 698, 776};
constexpr int kListLeft[] = {98, 173, 248, 323, 398, 473, 548, 623, 698, 776};
// The box and button edges are used twice, by formTable and again by layoutControls on a resize,
// so a column is moved by editing them here.
constexpr int kBoxLeft[] = {107, 182, 258, 333, 409, 484, 560, 635, 710, 788};
constexpr int kButtonLeft[] = {95, 170, 248, 323, 398, 473, 548, 623, 698, 776};

QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    const Look red = colour(0xFF0000);
    const Look dayLabel = px(11).bold().underline().colour(0x0000FF);
    const Look slotLook = multiSelect().hideFirstColumn().widths({0, 0});
    // The two leading tabs leave the first two headings empty: a slot list has three columns, and
    // "Zeit" heads the third, the one that stays visible.
    const auto slotList = [&](int i) {
        return Control{"TagZeit",  i,       K::Table, {}, {kListLeft[i], 61, 68, 383},
                       "\t\tZeit", slotLook};
    };
    const auto tag = [&](int i) {
        return Control{"Tag", i, K::Label, {}, {kTagLeft[i], 39, 68, 20}, {}, dayLabel};
    };
    const auto button = [&](int i) {
        return Control{"sperren", i, K::PushButton, {}, {kButtonLeft[i], 472, 68, 20}, "sperren"};
    };
    const auto box = [&](int i) {
        return Control{"SpTag", i, K::CheckBox, {}, {kBoxLeft[i], 447, 56, 20}, "Tag"};
    };

    // clang-format off
    QList<Control> controls = {
        {"LehrerList", -1, K::List,  {}, {20, 9, 68, 483},   "\tLehrer", hideFirstColumn()},
        slotList(0), tag(0),
        {"s",           0, K::Label, {}, {357, 9, 153, 20},  "Prüfungen als Referent:", red},
    };
    for (int i = 1; i <= 7; ++i) controls << slotList(i) << tag(i);
    controls << QList<Control>{
        {"LehrerNam",  -1, K::Field, {}, {98, 9, 207, 22}},
        {"AnzRef",     -1, K::Field, {}, {519, 9, 40, 22}},
        {"s",           2, K::Label, {}, {577, 9, 83, 20},   "Korreferent:", red},
        {"AnzKor",     -1, K::Field, {}, {665, 9, 40, 22}},
        {"s",           3, K::Label, {}, {725, 9, 52, 20},   "Vorsitz:", red},
        {"AnzVors",    -1, K::Field, {}, {780, 9, 40, 22}},
    };
    for (int i = 0; i <= 7; ++i) controls << button(i);
    for (int i = 0; i <= 7; ++i) controls << box(i);
    // Of the "s" labels this is the one at the bottom edge; layoutControls moves it by its index
    // 1.
    controls << Control{"s", 1, K::Label, {}, {300, 502, 352, 20},
                        "Zum Sperren die Zeiten auswählen und 'sperren' anklicken.",
                        px(11).colour(0xFF0000).centred()};
    for (int i = 8; i <= 9; ++i) controls << slotList(i) << tag(i) << button(i) << box(i);
    controls << Control{"AutoButton1", -1, K::PictureButton, {}, {815, 502, 29, 20}, {},
                        picture(Pictures::Exit1)};
    // clang-format on
    return controls;
}

// Sets the bold and italic flags of the three cells of a row.
void setRowFont(QTableWidget* list, int row, bool bold, bool italic) {
    // The hidden cells must be set too: the painter reads bold from column 0 and italic from
    // column 1. A cell whose font already matches is skipped, which spares a data change.
    for (int c = 0; c < 3; ++c) {
        QTableWidgetItem* item = list->item(row, c);
        if (!item) continue;
        QFont f = item->font();
        if (f.bold() == bold && f.italic() == italic) continue;
        f.setBold(bold);
        f.setItalic(italic);
        item->setFont(f);
    }
}

}  // namespace

LehrerSperren::LehrerSperren() {
    // The side is the one the opener named; the window keeps it while it is open.
    side_ = TeacherBlocks::currentSide(g.mndl);

    setWindowTitle(QStringLiteral("Lehrersperrungen"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The controls must exist before the lines below, because accessors such as LehrerList() and
    // TagZeit() look them up by name.
    buildForm(formTable());
    setContentSize(kWidth, kHeight, false);
    content()->setMinimumSize(64, 64);
    content()->setMaximumSize(32000, 32000);
    // Installed after buildForm, since a resize makes layoutControls look up the controls.
    content()->installEventFilter(this);

    LehrerList()->setSelectionMode(QAbstractItemView::SingleSelection);
    LehrerList()->header()->setSectionResizeMode(QHeaderView::Fixed);
    LehrerList()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int i = 0; i < TeacherBlocks::kColumns; ++i) {
        QTableWidget* list = TagZeit(i);
        CellBackgroundDelegate::install(list, [this, i](QPainter* gr, QSize cell, int row, int) {
            TagZeit_CellBackgroundPaint(i, gr, cell, row);
            return false;
        });
        list->setShowGrid(true);
        list->setGridStyle(Qt::DotLine);
        // Column 1 is hidden but still needed: its font carries the italic flag for the painter.
        list->setColumnHidden(1, true);
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Must follow the call for the whole header, which would set this section back to Fixed.
        list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        list->horizontalHeader()->setSectionsClickable(false);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A click has to take the whole row, because isRowSelected in sperren_Action accepts a row
        // only when all its cells are selected.
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    AutoButton1()->setFocusPolicy(Qt::NoFocus);
    setFocusOrder();
    connectHandlers();
    ContextMenu::install(this);
}

LehrerSperren* LehrerSperren::get() {
    return windows::get<LehrerSperren>();
}

QTreeWidget* LehrerSperren::LehrerList() const {
    return control<QTreeWidget>(QStringLiteral("LehrerList"));
}
QLineEdit* LehrerSperren::LehrerNam() const {
    return control<QLineEdit>(QStringLiteral("LehrerNam"));
}
QLineEdit* LehrerSperren::AnzRef() const {
    return control<QLineEdit>(QStringLiteral("AnzRef"));
}
QLineEdit* LehrerSperren::AnzKor() const {
    return control<QLineEdit>(QStringLiteral("AnzKor"));
}
QLineEdit* LehrerSperren::AnzVors() const {
    return control<QLineEdit>(QStringLiteral("AnzVors"));
}
AutoButton* LehrerSperren::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}
QTableWidget* LehrerSperren::TagZeit(int index) const {
    return control<QTableWidget>(QStringLiteral("TagZeit"), index);
}
QLabel* LehrerSperren::Tag(int index) const {
    return control<QLabel>(QStringLiteral("Tag"), index);
}
QLabel* LehrerSperren::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
QPushButton* LehrerSperren::sperren(int index) const {
    return control<QPushButton>(QStringLiteral("sperren"), index);
}
QCheckBox* LehrerSperren::SpTag(int index) const {
    return control<QCheckBox>(QStringLiteral("SpTag"), index);
}

void LehrerSperren::connectHandlers() {
    // The signal also comes when the selection becomes empty, so the handler has to cope with no
    // chosen row.
    connect(LehrerList(), &QTreeWidget::itemSelectionChanged, this,
            &LehrerSperren::LehrerList_Change);
    for (int i = 0; i < TeacherBlocks::kColumns; ++i) {
        connect(sperren(i), &QPushButton::clicked, this, [this, i] { sperren_Action(i); });
        // A click only: unchecking the box in code selects nothing.
        connect(SpTag(i), &QCheckBox::clicked, this, [this, i] { SpTag_Action(i); });
    }
    connect(AutoButton1(), &AutoButton::Action, this, &LehrerSperren::AutoButton1_Action);
}

void LehrerSperren::setFocusOrder() {
    QList<QWidget*> order{LehrerList()};
    for (int i = 0; i <= 7; ++i) order << TagZeit(i);
    order << LehrerNam() << AnzRef() << AnzKor() << AnzVors();
    for (int i = 0; i <= 7; ++i) order << sperren(i);
    for (int i = 0; i <= 7; ++i) order << SpTag(i);
    for (int i = 8; i <= 9; ++i) order << TagZeit(i) << sperren(i) << SpTag(i);
    // Links neighbours from front to back; each call puts the second widget behind the first, so
    // another order of calls would break the chain. The close button takes no focus and is left
    // out.
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

bool LehrerSperren::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed here; the base class still gets the event and decides the
    // result.
    if (watched == content() && event->type() == QEvent::Resize) layoutControls();
    return BaseWindow::eventFilter(watched, event);
}

void LehrerSperren::layoutControls() {
    // The lists grow with the height, the row of boxes and buttons, the instruction line and
    // the close button keep their distance to the bottom, the close button also to the right.
    const int dh = content()->height() - kHeight;
    // For a content of 900 by 600, dw is 39 and dh is 71: the slot lists become 454 high, the
    // buttons move to y 543 and the close button to 854, 573.
    const int dw = content()->width() - kWidth;
    LehrerList()->resize(68, std::max(0, 483 + dh));
    for (int i = 0; i < TeacherBlocks::kColumns; ++i) {
        // The content may shrink to a height of 64, where dh is -465 and 383 + dh would be -82;
        // the lower limit makes that 0.
        TagZeit(i)->resize(68, std::max(0, 383 + dh));
        SpTag(i)->move(kBoxLeft[i], 447 + dh);
        sperren(i)->move(kButtonLeft[i], 472 + dh);
    }
    s(1)->move(300, 502 + dh);
    AutoButton1()->move(815 + dw, 502 + dh);
}

void LehrerSperren::Event_Open() {
    // Without its teachers the window cannot work: it does not open.
    const auto teachers = TeacherBlocks::readTeachers();
    // This tests whether the read succeeded. A list that was read but has no teachers still opens
    // the window.
    if (!teachers) {
        refuseOpening();
        return;
    }
    LehrerList_Open(*teachers);
    for (int i = 0; i < TeacherBlocks::kColumns; ++i) TagZeit_Open(i);

    const TeacherBlocks::Labels labels = TeacherBlocks::columnLabels(side_.days);
    for (int i = 0; i < TeacherBlocks::kColumns; ++i) Tag(i)->setText(labels.texts[i]);
    // The global day count is written for an oral side; on the written side it keeps its value.
    if (side_.oral) g.mTageAnz = TeacherBlocks::dayCount(side_.days);
    // With labels.shown at 4, columns 0 to 3 stay usable and the list, box and button of the later
    // ones are hidden.
    for (int i = labels.shown; i < TeacherBlocks::kColumns; ++i) {
        TagZeit(i)->hide();
        SpTag(i)->hide();
        sperren(i)->hide();
    }
    globalsModule::WindowToCenter(this);
}

void LehrerSperren::LehrerList_Open(const QList<TeacherBlocks::Teacher>& teachers) {
    QTreeWidget* list = LehrerList();
    // Without the block, clearing the list could run LehrerList_Change in the middle of the
    // refill.
    const QSignalBlocker block(list);
    list->clear();
    QList<QTreeWidgetItem*> rows;
    for (const TeacherBlocks::Teacher& t : teachers)
        rows << new QTreeWidgetItem(QStringList{t.name, t.code});
    list->addTopLevelItems(rows);
    // The refilled list has no chosen row, so the code of an earlier choice must go as well.
    lehrer.clear();
}

void LehrerSperren::TagZeit_Open(int index) {
    QTableWidget* list = TagZeit(index);
    const QSignalBlocker block(list);
    list->clearContents();
    list->setRowCount(int(side_.times.size()));
    // Each cell gets an item because the marks live in the items' fonts, and setRowFont skips a
    // cell without one. Column 2 holds the time that sperren_Action later passes on for storing.
    for (int j = 0; j < side_.times.size(); ++j) {
        list->setItem(j, 0, new QTableWidgetItem(QString::number(j)));
        list->setItem(j, 1, new QTableWidgetItem(QString::number(j)));
        list->setItem(j, 2, new QTableWidgetItem(side_.times[j]));
    }
}

void LehrerSperren::TagZeit_CellBackgroundPaint(int index, QPainter* gr, QSize cell, int row) {
    QTableWidget* list = TagZeit(index);
    if (row >= list->rowCount()) return;
    const QTableWidgetItem* italicCell = list->item(row, 1);
    const QTableWidgetItem* boldCell = list->item(row, 0);
    // White is for a row without marks. Italic is tested before bold, so a row with both flags
    // comes out light red.
    QColor colour(255, 255, 255);
    if (italicCell && italicCell->font().italic())
        colour = QColor(255, 128, 128);
    else if (boldCell && boldCell->font().bold())
        colour = QColor(102, 204, 255);
    // The rectangle starts at 0, 0, so the painter's origin has to be the corner of the cell.
    gr->fillRect(QRect(QPoint(0, 0), cell), colour);
}

void LehrerSperren::LehrerList_Change() {
    const QList<QTreeWidgetItem*> selected = LehrerList()->selectedItems();
    // Only the counts are emptied here; lehrer and marks_ stay as they are and still belong
    // together.
    if (selected.isEmpty()) {
        AnzRef()->clear();
        AnzKor()->clear();
        AnzVors()->clear();
        return;
    }
    const QString code = selected.first()->text(1);
    // The counts stay empty on the written side.
    const auto view = TeacherBlocks::teacherView(side_, g.Jhrg, code);
    if (!view) {
        // Not read: the teacher shown stays chosen, so that "sperren" stores what was read.
        SlotLists::showChosenTeacher(LehrerList(), lehrer, 1);
        return;
    }
    // From here on the read has succeeded, so name, code, counts and marks change together.
    LehrerNam()->setText(selected.first()->text(0));
    lehrer = code;
    AnzRef()->setText(view->counts.ref);
    AnzKor()->setText(view->counts.korref);
    AnzVors()->setText(view->counts.vors);
    // Must come before showMarks, which only adds fonts and selections; otherwise the previous
    // teacher's marks would remain in rows the new one leaves plain.
    SperrLoesch();
    marks_ = view->marks;
    showMarks(marks_);
}

// Resets what the columns show and leaves marks_ alone; the caller replaces that.
void LehrerSperren::SperrLoesch() {
    for (int i = 0; i < TeacherBlocks::kColumns; ++i) {
        SpTag(i)->setChecked(false);
        QTableWidget* list = TagZeit(i);
        list->clearSelection();
        for (int j = 0; j < list->rowCount(); ++j) setRowFont(list, j, false, false);
    }
}

void LehrerSperren::showMarks(const TeacherBlocks::Marks& marks) {
    // Both loops stop at the shorter side: with 12 marks for 10 rows the last two are ignored, and
    // rows beyond the marks stay plain.
    for (int i = 0; i < TeacherBlocks::kColumns && i < marks.size(); ++i) {
        QTableWidget* list = TagZeit(i);
        QItemSelection selection;
        for (int j = 0; j < marks[i].size() && j < list->rowCount(); ++j) {
            const TeacherBlocks::Mark& mark = marks[i][j];
            if (mark.selected)
                selection.select(list->model()->index(j, 0), list->model()->index(j, 2));
            if (mark.bold || mark.italic) setRowFont(list, j, mark.bold, mark.italic);
        }
        // The rows of a column are gathered first and selected in one step, so the list reports
        // one change instead of one for each slot.
        if (!selection.isEmpty())
            list->selectionModel()->select(selection, QItemSelectionModel::Select);
    }
}

void LehrerSperren::sperren_Action(int index) {
    const QString refused = TeacherBlocks::refusal(lehrer);
    if (!refused.isEmpty()) {
        Dialogs::message(refused);
        return;
    }
    QTableWidget* list = TagZeit(index);
    // What the column shows stored: only those manual blocks may go.
    if (marks_.size() <= index) marks_.resize(index + 1);
    // Taken after marks_ has its final size, since resizing could move the element the reference
    // points to.
    QList<TeacherBlocks::Mark>& marks = marks_[index];
    // Gives each row a mark, so that marks[j] below exists even where the teacher's marks were
    // shorter than the column.
    marks.resize(list->rowCount());
    // Each row carries its time, whether it is selected now, and the manual blocks it showed
    // before. A deselected row that had some is thereby told apart from one that had none.
    QList<TeacherBlocks::ManualSlot> rows;
    for (int j = 0; j < list->rowCount(); ++j)
        rows.append({list->item(j, 2)->text(),
                     list->selectionModel()->isRowSelected(j, QModelIndex()), marks[j].manual});
    // The day is taken from the label's text, so the wording set in Event_Open must stay readable
    // for dayOfLabel.
    const auto stored = TeacherBlocks::storeManualBlocks(
        g.Jhrg, lehrer, TeacherBlocks::dayOfLabel(Tag(index)->text()), rows);
    // On failure marks_ and the selection stay, so another click starts from the same state.
    if (!stored) return;
    // Takes over what is now stored, so the next click compares with that and not with the state
    // first read.
    for (int j = 0; j < marks.size() && j < stored->size(); ++j) {
        marks[j].manual = stored->at(j);
        marks[j].selected = !marks[j].manual.isEmpty();
    }
}

// Changes the selection only; nothing is stored until "sperren" is clicked. Unchecking also drops
// rows that were picked one by one.
void LehrerSperren::SpTag_Action(int index) {
    QTableWidget* list = TagZeit(index);
    if (SpTag(index)->isChecked())
        list->selectAll();
    else
        list->clearSelection();
}

void LehrerSperren::AutoButton1_Action() {
    close();
}
