/*
 * Lets the user combine oral exam students of one or more courses into sequences or group exams,
 * fifteen blocks of up to three members each. Choosing courses makes loadChoice ask the builder
 * for students and stored blocks, then refill the student list, the grid and the marks. Clicking a
 * grid field places the selected student there, and emptying a field takes its member out; both go
 * through the builder, whose marks then decide which students appear in bold. Saving hands over to
 * the builder as well, so the fields are a display of its state. The two mode buttons share one
 * builder flag and reload the same choice under the other mode.
 */
#include "oral/ui/PruefungsgruppenAbi.h"

#include "oral/SekiGroupBuilder.h"
#include "oral/ui/MemberFieldEvents.h"
#include "shell/Dialogs.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>

using oral::AbiGroupBuilder;

namespace {

// One block of the grid: caption, number label and clear button (left, top), and the tops of
// its member fields at the block's left. The hidden third field of blocks 1 to 6 is parked
// at left 808, 12 wide.
struct BlockPlace {
    // Top left corners in the form's coordinates; the sizes are fixed in the functions that build
    // the controls.
    QPoint caption, number, clear;
    // Equals the caption's x in every row of the table, so fields and caption line up.
    int left;
    // Visible fields of a block stand 19 apart and are 18 high, which leaves a gap of one pixel.
    // Example: block 7 has 178, 197 and 216.
    int fieldTops[3];
};

// Inside the member functions the plain name kBlocks means the class's block count; in this
// namespace it means the table below, which is why the count is written with its class name here.
constexpr int kParkedLeft = 808;

// clang-format off
const BlockPlace kBlocks[PruefungsgruppenAbi::kBlocks] = {
    {{366,  18}, {438,  18}, {483,  19}, 366, { 35,  54,  25}},
    {{519,  17}, {591,  17}, {636,  16}, 519, { 34,  53,  45}},
    {{673,  18}, {745,  18}, {790,  17}, 673, { 34,  53,  65}},
    {{366,  87}, {438,  87}, {483,  87}, 366, {105, 124, 124}},
    {{519,  87}, {591,  87}, {636,  87}, 519, {105, 124,  85}},
    {{673,  87}, {745,  87}, {790,  87}, 673, {105, 124, 105}},
    {{366, 159}, {438, 161}, {483, 159}, 366, {178, 197, 216}},
    {{519, 159}, {591, 161}, {636, 159}, 519, {178, 197, 216}},
    {{673, 159}, {745, 159}, {790, 161}, 673, {177, 196, 215}},
    {{366, 246}, {438, 246}, {481, 246}, 366, {264, 283, 302}},
    {{519, 246}, {591, 248}, {636, 246}, 519, {264, 283, 302}},
    {{673, 246}, {745, 246}, {790, 245}, 673, {263, 282, 301}},
    {{366, 333}, {438, 333}, {483, 333}, 366, {351, 370, 389}},
    {{519, 333}, {591, 333}, {636, 332}, 519, {351, 370, 389}},
    {{673, 331}, {745, 331}, {790, 332}, 673, {351, 370, 389}},
};
// clang-format on

// Blocks 1 to 6 take two students.
bool parked(int field) {
    // slotOf and blockOf both count from 1. Field 5 is the third slot of block 2 and is parked;
    // field 20 is the third slot of block 7 and stays visible.
    return PruefungsgruppenAbi::slotOf(field) == 3 && PruefungsgruppenAbi::blockOf(field) <= 6;
}

// Derives the place from the index alone. Field 22 is slot 2 of block 8, so it takes row 7 of the
// table: left 519, top 197. A parked field is still created, because loops over all fields and
// over a block's three slots look it up too.
form::Control memberField(int i) {
    const BlockPlace& b = kBlocks[PruefungsgruppenAbi::blockOf(i) - 1];
    const int top = b.fieldTops[PruefungsgruppenAbi::slotOf(i) - 1];
    form::Look look = form::px(11);
    if (parked(i))
        return {"Gruppe2", i, form::Kind::Field, {}, {kParkedLeft, top, 12, 18}, {}, look.hidden()};
    return {"Gruppe2", i, form::Kind::Field, {}, {b.left, top, 133, 18}, {}, look};
}

// Captions are indexed by block from 1, unlike the number labels and clear buttons, which count
// from 0. Caption 8, number label 7 and clear button 7 belong to the same block.
form::Control caption(int block) {
    const QPoint p = kBlocks[block - 1].caption;
    return {"Folge",
            block,
            form::Kind::Label,
            {},
            {p.x(), p.y(), 68, 15},
            QStringLiteral("Gruppe ") + QString::number(block),
            form::px(11).bold().colour(0x0000FF)};
}

// Starts empty. It later shows the header number of a loaded block, and Gruppe2_MouseDown reads
// that number back from the label, so its text is data and must remain a plain number or empty.
form::Control numberLabel(int i) {
    const QPoint p = kBlocks[i].number;
    return {"gru2",
            i,
            form::Kind::Label,
            {},
            {p.x(), p.y(), 33, 15},
            {},
            form::px(11).colour(0x000000).right().disabled()};
}

form::Control clearButton(int i) {
    const QPoint p = kBlocks[i].clear;
    return {"loes",
            i,
            form::Kind::PictureButton,
            {},
            {p.x(), p.y(), 16, 16},
            {},
            form::picture(Pictures::loesch)};
}

// Each member field, caption, number label and clear button must be listed exactly once, as the
// constructor and the handlers look them up by name and index over the full ranges.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    const Qt::Edges bottom = Qt::LeftEdge | Qt::BottomEdge;
    // Holding both top and bottom edges makes the two lists take up a change of the window's
    // height, while the hints below them keep to the bottom edge.
    const Qt::Edges grows = Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge;
    const On box = "RoundRectangle2";
    QList<Control> c;
    // Positions come from the index, so the order of the numbers in these lists does not move a
    // field.
    auto fields = [&c](std::initializer_list<int> indices) {
        for (const int i : indices) c << memberField(i);
    };
    auto numbers = [&c](std::initializer_list<int> indices) {
        for (const int i : indices) c << numberLabel(i);
    };
    // clang-format off
    c << Control{"s", 2, K::Label, {}, {163, 452, 185, 77},
                 QStringLiteral("Setzen: Schüler anklicken und dann das Feld einer Folge.\r"
                                "Zurücknehmen = 'x' oder Textfeld in der Folge löschen."),
                 px(11).bold().colour(0xFF0000).centred().wraps().lock(bottom)}
      << Control{"SchBox",  -1, K::Table, {}, {163, 35, 185, 401}, "\tName\tVorn.",
                 widths({0, 100}).hideFirstColumn().sortable().lock(grows)}
      << Control{"KursBox", -1, K::Table, {}, {13, 13, 140, 424}, "\tKurs\tLhr",
                 widths({0, 80}).hideFirstColumn().multiSelect().lock(grows)};
    fields({21, 22}); c << caption(8);
    fields({0});      c << caption(1);
    fields({4, 3});   c << caption(2);
    fields({6, 7});   c << caption(3);
    fields({10, 9});  c << caption(4);
    fields({12, 13}); c << caption(5);
    fields({16, 15}); c << caption(6);
    fields({19, 18}); c << caption(7);
    fields({24, 25}); c << caption(9);
    fields({26});

    fields({27, 28, 29}); c << caption(10);
    fields({32, 31, 30}); c << caption(11);
    fields({33, 34, 35}); c << caption(12);
    fields({38, 37, 36}); c << caption(13);
    fields({41, 40, 39}); c << caption(14);
    fields({44, 43, 42}); c << caption(15);
    c << Control{"Fachnam", -1, K::Label, {}, {165, 8, 183, 20}, "Ohne Titel",
                 bold().underline().colour(0xD2060B)};
    numbers({0, 1, 2, 4, 5});

    numbers({7, 8, 10, 11, 13, 14});
    fields({20, 23, 2, 5, 8, 14, 17, 11, 1});
    numbers({3, 12, 9, 6});
    for (int i = 0; i < PruefungsgruppenAbi::kBlocks; ++i) c << clearButton(i);
    // Controls that name the box still give their places in the form's coordinates: Sichern at
    // left 714 lies within the box, which spans 368 to 767.
    c << Control{"RoundRectangle2", -1, K::RoundRectangle, {}, {368, 421, 399, 100}, {},
                 fill(0xFFFFBF)}
      << Control{"Sichern", -1, K::Bevel, box, {714, 462, 33, 33}, {}, picture(Pictures::DataIn)}
      << Control{"s", 0, K::Label, box, {707, 498, 51, 16}, "sichern",
                 px(11).bold().colour(0x0000FF).centred().wraps()}
      << Control{"TextFolgeGruppe", -1, K::Label, box, {372, 452, 324, 81},
                 QStringLiteral("Bitte beachten:   Beim Sichern werden alle Prüfungsfolgen des "
                                "Kurses neu aufgebaut. Bei allen Prüfungsfolgen werden dabei "
                                "bereits eingetragene Prüfungszeiten gelöscht!"),
                 px(11).bold().colour(0xFF0000).centred().wraps()}
      << Control{"s", 1, K::Label, box, {372, 429, 74, 21}, "In Arbeit:",
                 bold().colour(0x0000FF).centred()}
      << Control{"ZeigeFolge", -1, K::Check, box, {447, 429, 133, 22}}
      << Control{"ZeigeGruppe", -1, K::Check, box, {584, 429, 154, 22}}
      << Control{"InfoKomp1", -1, K::Canvas, box, {741, 430, 20, 20}, {},
                 picture(Pictures::InfominiRot2)}
      << Control{"AutoButton1", -1, K::PictureButton, {}, {787, 491, 29, 22}, {},
                 picture(Pictures::Exit1)}
      << Control{"s", 18, K::Label, {}, {13, 453, 138, 68},
                 QStringLiteral("Um Schüler unterschied-\rlicher Kurse gemeinsam zu verplanen, "
                                "können auch mehrere Kurse gleichzeitig ausgewählt werden."),
                 px(9).bold().colour(0x000000).centred().wraps().lock(bottom)};
    // clang-format on
    return c;
}

// A cell of the student list: drawn dark red while its row's subject cell is bold (the
// exam stands in a block), else black.
class StudentCell : public QTableWidgetItem {
  public:
    using QTableWidgetItem::QTableWidgetItem;
    // The colour is worked out at each paint instead of being stored, so one font change in column
    // 2 recolours the whole row. Asking the subject cell for its font uses another role and
    // therefore does not recurse into this branch. A cell outside a table has no row to look at
    // and answers as a plain item.
    QVariant data(int role) const override {
        if (role != Qt::ForegroundRole || !tableWidget()) return QTableWidgetItem::data(role);
        const QTableWidgetItem* subject = tableWidget()->item(row(), 2);
        const bool placed = subject && subject->font().bold();
        return QBrush(placed ? QColor(128, 0, 0) : QColor(0, 0, 0));
    }
};

// Reads the exam number from the hidden first column. A missing cell or a text that is no number
// gives 0.
qint64 examOf(const QTableWidget* list, int row) {
    const QTableWidgetItem* cell = list->item(row, 0);
    return cell ? cell->text().toLongLong() : 0;
}

void setUpList(QTableWidget* list) {
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setGridStyle(Qt::DotLine);
    list->setDragEnabled(false);
    list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
}

}  // namespace

PruefungsgruppenAbi::PruefungsgruppenAbi() {
    setWindowTitle(QStringLiteral(" Mündliche Prüfungen - Prüfungsfolgen, Prüfungsgruppen"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Has to come first: all accessors used below find controls that this call creates.
    buildForm(formTable());
    setContentSize(kWidth, kHeight, false);
    content()->setMinimumSize(64, 64);
    content()->setMaximumSize(32000, 32000);
    // Takes the same design size as setContentSize, since the edge distances refer to the layout
    // at that size.
    form::keepEdgeLocks(content(), QSize(kWidth, kHeight));

    setUpList(SchBox());
    setUpList(KursBox());
    // A heading click sorts; a refill shows the fill's order again.
    SchBox()->horizontalHeader()->setSortIndicatorShown(true);
    // Column -1 means that no heading carries the sort arrow.
    SchBox()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    for (AutoButton* b : controls<AutoButton>(QStringLiteral("loes")))
        b->setFocusPolicy(Qt::NoFocus);
    AutoButton1()->setFocusPolicy(Qt::NoFocus);
    ZeigeFolge()->setFocusPolicy(Qt::NoFocus);
    ZeigeGruppe()->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < kFields; ++i) {
        // A name can be dragged out of a field, which takes its member back.
        if (!Gruppe2(i)->isHidden()) Gruppe2(i)->setDragEnabled(true);
        // Ties each field to its handlers, with the index captured by value so that every field
        // reports its own. Hidden fields are included, as loes_Action and the loading of blocks
        // write to them as well.
        new MemberFieldEvents(
            Gruppe2(i),
            {[this, i] { return Gruppe2_MouseDown(i); }, [this, i] { Gruppe2_TextChange(i); },
             [this, i] { Gruppe2_DragExit(i); }, &AbiGroupBuilder::countsAsEmpty});
    }
    // Comes last, so none of the settings above can run a handler.
    connectHandlers();
    // The window has no context menu.
}

PruefungsgruppenAbi* PruefungsgruppenAbi::get() {
    return windows::get<PruefungsgruppenAbi>();
}

// The accessors look up by the literal names and indices of formTable, so renaming a control means
// changing both places. The labels called s exist for 0, 1, 2 and 18.
QLabel* PruefungsgruppenAbi::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
QTableWidget* PruefungsgruppenAbi::SchBox() const {
    return control<QTableWidget>(QStringLiteral("SchBox"));
}
QTableWidget* PruefungsgruppenAbi::KursBox() const {
    return control<QTableWidget>(QStringLiteral("KursBox"));
}
QLineEdit* PruefungsgruppenAbi::Gruppe2(int index) const {
    return control<QLineEdit>(QStringLiteral("Gruppe2"), index);
}
QLabel* PruefungsgruppenAbi::Folge(int index) const {
    return control<QLabel>(QStringLiteral("Folge"), index);
}
QLabel* PruefungsgruppenAbi::Fachnam() const {
    return control<QLabel>(QStringLiteral("Fachnam"));
}
QLabel* PruefungsgruppenAbi::gru2(int index) const {
    return control<QLabel>(QStringLiteral("gru2"), index);
}
AutoButton* PruefungsgruppenAbi::loes(int index) const {
    return control<AutoButton>(QStringLiteral("loes"), index);
}
QFrame* PruefungsgruppenAbi::RoundRectangle2() const {
    return control<QFrame>(QStringLiteral("RoundRectangle2"));
}
QPushButton* PruefungsgruppenAbi::Sichern() const {
    return control<QPushButton>(QStringLiteral("Sichern"));
}
QLabel* PruefungsgruppenAbi::TextFolgeGruppe() const {
    return control<QLabel>(QStringLiteral("TextFolgeGruppe"));
}
class_iOS_Button* PruefungsgruppenAbi::ZeigeFolge() const {
    return control<class_iOS_Button>(QStringLiteral("ZeigeFolge"));
}
class_iOS_Button* PruefungsgruppenAbi::ZeigeGruppe() const {
    return control<class_iOS_Button>(QStringLiteral("ZeigeGruppe"));
}
Canvas* PruefungsgruppenAbi::InfoKomp1() const {
    return control<Canvas>(QStringLiteral("InfoKomp1"));
}
AutoButton* PruefungsgruppenAbi::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}

// Joins the controls' signals to the handlers, except for the member fields, which the constructor
// wires separately.
void PruefungsgruppenAbi::connectHandlers() {
    connect(KursBox(), &QTableWidget::itemSelectionChanged, this,
            &PruefungsgruppenAbi::KursBox_Change);
    // The clicked column is dropped: a click on either heading sorts by the same keys, and only
    // the direction is passed on. A reset to column -1 is no request to sort.
    connect(SchBox()->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                if (column >= 0) SchBox_Sort(order);
            });
    // A cell's colour follows its row's subject cell.
    connect(SchBox()->model(), &QAbstractItemModel::dataChanged, SchBox()->viewport(),
            [this] { SchBox()->viewport()->update(); });
    for (int i = 0; i < kBlocks; ++i)
        connect(loes(i), &AutoButton::Action, this, [this, i] { loes_Action(i); });
    connect(Sichern(), &QPushButton::clicked, this, &PruefungsgruppenAbi::Sichern_Action);
    connect(ZeigeFolge(), &class_iOS_Button::ValueChanged, this,
            &PruefungsgruppenAbi::ZeigeFolge_ValueChanged);
    connect(ZeigeGruppe(), &class_iOS_Button::ValueChanged, this,
            &PruefungsgruppenAbi::ZeigeGruppe_ValueChanged);
    connect(InfoKomp1(), &Canvas::MouseDown, this, &PruefungsgruppenAbi::InfoKomp1_MouseDown);
    connect(AutoButton1(), &AutoButton::Action, this, &PruefungsgruppenAbi::AutoButton1_Action);
}

// Both lists must load before anything else is set up; if either read fails, the window refuses to
// open. The captions are built as "Gruppe 1" and so on, so they are reworded here to "Folge 1" to
// match the starting mode.
void PruefungsgruppenAbi::Event_Open() {
    if (!SchBox_Open() || !KursBox_Open()) {
        refuseOpening();
        return;
    }
    ZeigeFolge_Open();
    ZeigeGruppe_Open();
    Fachnam()->setText(QString());
    builder_.GruppZeige = false;
    ZeigeFolge()->setValue(true);
    for (int block = 1; block <= kBlocks; ++block)
        Folge(block)->setText(QStringLiteral("Folge ") + QString::number(block));
    globalsModule::WindowToCenter(this);
}

// Loads for whatever course selection stands, which is none while the course list is still empty.
bool PruefungsgruppenAbi::SchBox_Open() {
    return loadChoice();
}

// Reads before touching the table, so a failed read keeps the old rows. The key goes into the
// hidden first column, from which chosenCourses and KursBox_Change take it back.
bool PruefungsgruppenAbi::KursBox_Open() {
    const auto courses = oral::readAbiCourses();
    if (!courses) return false;
    form::refill(KursBox(), [&] {
        KursBox()->setRowCount(int(courses->size()));
        for (int r = 0; r < courses->size(); ++r) {
            const oral::AbiCourse& c = (*courses)[r];
            KursBox()->setItem(r, 0, new QTableWidgetItem(QString::number(c.key)));
            KursBox()->setItem(r, 1, new QTableWidgetItem(c.kurs));
            KursBox()->setItem(r, 2, new QTableWidgetItem(c.lehrer));
        }
    });
    return true;
}

// If the new choice cannot be loaded, the selection goes back to the courses whose students are
// still shown, so list and grid keep matching.
void PruefungsgruppenAbi::KursBox_Change() {
    if (loadChoice()) return;
    // Without this, restoring the selection would report a change and start another load for each
    // step.
    const QSignalBlocker block(KursBox());
    KursBox()->clearSelection();
    for (int r = 0; r < KursBox()->rowCount(); ++r)
        if (shownCourses_.contains(KursBox()->item(r, 0)->text().toLongLong()))
            KursBox()->selectionModel()->select(
                KursBox()->model()->index(r, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Rebuilds the courses from the table's cells, in the column order that KursBox_Open writes: key,
// course, teacher.
QList<oral::AbiCourse> PruefungsgruppenAbi::chosenCourses() const {
    QList<oral::AbiCourse> chosen;
    for (const int r : form::selectedRows(KursBox()))
        chosen.append({KursBox()->item(r, 0)->text().toLongLong(), KursBox()->item(r, 1)->text(),
                       KursBox()->item(r, 2)->text()});
    return chosen;
}

// The one path by which a choice reaches the window, used on opening, course change, mode change
// and after saving. The load comes first, so on failure the lists, the blocks and shownCourses_
// stay as they were and the caller gets false. The messages follow the display, and mixed subjects
// take precedence over too many students.
bool PruefungsgruppenAbi::loadChoice() {
    const QList<oral::AbiCourse> chosen = chosenCourses();
    const auto loaded = builder_.load(chosen);
    if (!loaded) return false;
    shownCourses_.clear();
    for (const oral::AbiCourse& c : chosen) shownCourses_ << c.key;
    // The students must be listed before the blocks are shown, because showBlocks ends by marking
    // rows of this list.
    showStudents();
    showBlocks(loaded->blocks);
    if (loaded->fill == AbiGroupBuilder::Fill::MixedSubjects)
        Dialogs::message(oral::SekiGroupBuilder::kNotOneSubject);
    else if (builder_.tooMany())
        Dialogs::message(AbiGroupBuilder::kTooMany);
    return true;
}

// Fills the list in the builder's order and takes the sort arrow away, since that order need not
// match an earlier heading click. The new cells carry no bold font, so the marks have to be set
// again afterwards.
void PruefungsgruppenAbi::showStudents() {
    QTableWidget* list = SchBox();
    {
        const QSignalBlocker header(list->horizontalHeader());
        list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    form::refill(list, [&] {
        const QList<oral::AbiStudentRow>& rows = builder_.rows();
        list->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            list->setItem(r, 0, new StudentCell(QString::number(rows[r].exam)));
            list->setItem(r, 1, new StudentCell(rows[r].name));
            list->setItem(r, 2, new StudentCell(rows[r].subject));
        }
    });
}

// Brings the bold subject cells into line with the builder. Rows are matched by exam number, not
// by position, so this also works after sorting.
void PruefungsgruppenAbi::showMarks() {
    QTableWidget* list = SchBox();
    for (int r = 0; r < list->rowCount(); ++r) {
        QTableWidgetItem* subject = list->item(r, 2);
        if (!subject) continue;
        const bool marked = builder_.isMarked(examOf(list, r));
        // Skips cells that are already right; each font change reports changed data and repaints
        // the list.
        if (subject->font().bold() == marked) continue;
        QFont f = subject->font();
        f.setBold(marked);
        subject->setFont(f);
    }
}

// Places the first selected student who is not yet in a block; with no such student the press
// changes nothing. The block's header number goes along, read from its label, where an empty label
// gives 0. Example: field 4 lies in block 2, so the number comes from gru2(1).
bool PruefungsgruppenAbi::Gruppe2_MouseDown(int index) {
    QTableWidget* list = SchBox();
    for (int r = 0; r < list->rowCount(); ++r) {
        const qint64 exam = examOf(list, r);
        if (!list->item(r, 1) || !list->item(r, 1)->isSelected() || builder_.isMarked(exam))
            continue;
        Gruppe2(index)->setText(list->item(r, 1)->text());
        // Clearing the selection keeps the next press on another field from picking up a further
        // student unasked.
        list->clearSelection();
        builder_.place(index, exam, gru2(blockOf(index) - 1)->text().toLongLong());
        showMarks();
        break;
    }
    return false;
}

// Acts just on a field that has become empty; other edits of the text leave the builder untouched.
// While showBlocks is writing, the guard keeps its emptying from removing members that were just
// loaded.
void PruefungsgruppenAbi::Gruppe2_TextChange(int index) {
    if (showing_ || !AbiGroupBuilder::countsAsEmpty(Gruppe2(index)->text())) return;
    builder_.takeOut(index);
    showMarks();
}

// Emptying the text is enough, as the field's text change then takes the member out.
void PruefungsgruppenAbi::Gruppe2_DragExit(int index) {
    Gruppe2(index)->setText(QString());
}

// Here index counts blocks from 0: button 4 empties fields 12, 13 and 14. In the first six blocks
// this includes the hidden third field. The builder learns of it through the text changes, one
// field at a time.
void PruefungsgruppenAbi::loes_Action(int index) {
    for (int k = 0; k < AbiGroupBuilder::kSlots; ++k)
        Gruppe2(AbiGroupBuilder::kSlots * index + k)->setText(QString());
}

// Empties numbers, builder and fields together. Unlike showBlocks it does not raise showing_, so
// it depends on the builder being emptied before the fields.
void PruefungsgruppenAbi::LoescheEintrag() {
    for (int i = 0; i < kBlocks; ++i) gru2(i)->setText(QString());
    builder_.LoescheEintrag();
    // The table is empty first, so the emptied fields leave the marks alone.
    for (int i = 0; i < kFields; ++i) Gruppe2(i)->setText(QString());
}

// Writes the loaded blocks into an emptied grid, so blocks that are not in the list end up blank.
// The guard is released on leaving the function, by whichever way.
void PruefungsgruppenAbi::showBlocks(const QList<oral::AbiLoadedBlock>& blocks) {
    // The builder holds the blocks already: emptying the fields takes nobody back.
    const QScopedValueRollback<bool> showing(showing_, true);
    for (int i = 0; i < kBlocks; ++i) gru2(i)->setText(QString());
    for (int i = 0; i < kFields; ++i) Gruppe2(i)->setText(QString());
    // Blocks are numbered from 1 and slots from 0: block 8 with k = 1 fills field 3 * 7 + 1 = 22.
    // A slot without a positive exam number is vacant and its field stays empty.
    for (const oral::AbiLoadedBlock& b : blocks) {
        gru2(b.block - 1)->setText(QString::number(b.header));
        for (int k = 0; k < AbiGroupBuilder::kSlots; ++k)
            if (b.exams[k] > 0)
                Gruppe2(AbiGroupBuilder::kSlots * (b.block - 1) + k)->setText(b.names[k]);
    }
    showMarks();
}

// A failed save returns before the reload, which would otherwise replace the arrangement on screen
// with the stored one. A result of 0 needs no reload either.
void PruefungsgruppenAbi::Sichern_Action() {
    const auto left = builder_.FolgenSichern();
    // Where shown numbers were left as stored, the blocks show what is stored now.
    if (!left || *left == 0) return;
    if (!loadChoice()) return;
}

void PruefungsgruppenAbi::ZeigeFolge_ValueChanged() {
    changeMode(ZeigeFolge(), false);
}

void PruefungsgruppenAbi::ZeigeGruppe_ValueChanged() {
    changeMode(ZeigeGruppe(), true);
}

// The flag is set before loading, so that the load runs in the new mode. If it fails, flag and
// button are both put back, and the blocks shown still fit the mode.
void PruefungsgruppenAbi::changeMode(class_iOS_Button* pressed, bool groups) {
    const bool was = builder_.GruppZeige;
    builder_.GruppZeige = groups;
    if (!loadChoice()) {
        builder_.GruppZeige = was;
        pressed->setValue(!pressed->Value());
        return;
    }
    // A button that has just gone off has nothing to switch over; the other button and the wording
    // change when one goes on.
    if (!pressed->Value()) return;
    (groups ? ZeigeFolge() : ZeigeGruppe())->setValue(false);
    showMode(groups);
}

// Swaps the words inside the texts already shown, so a text that has the wanted wording stays as
// it is. The design texts in formTable must keep these exact words, or the swap finds nothing. The
// search minds upper and lower case, and it replaces each occurrence, two in each of the two
// hints.
void PruefungsgruppenAbi::showMode(bool groups) {
    const QString sequences = QStringLiteral("Prüfungsfolgen");
    const QString groupExams = QStringLiteral("Gruppenprüfungen");
    const QString folge = QStringLiteral("Folge");
    const QString gruppe = QStringLiteral("Gruppe");
    TextFolgeGruppe()->setText(TextFolgeGruppe()->text().replace(groups ? sequences : groupExams,
                                                                 groups ? groupExams : sequences));
    s(2)->setText(s(2)->text().replace(groups ? folge : gruppe, groups ? gruppe : folge));
    for (int block = 1; block <= kBlocks; ++block)
        Folge(block)->setText((groups ? gruppe : folge) + QLatin1Char(' ') +
                              QString::number(block));
}

// Sorts by name and subject and moves the cells themselves, so the exam number and the bold mark
// travel with their student and no marking is needed afterwards.
void PruefungsgruppenAbi::SchBox_Sort(Qt::SortOrder order) {
    QTableWidget* list = SchBox();
    const int count = list->rowCount();
    QList<std::pair<QString, QString>> keys;
    QList<QList<QTableWidgetItem*>> taken(count);
    // Noted before the cells are taken out, while the old row numbers still hold.
    const int selected = form::firstSelectedRow(list);
    for (int r = 0; r < count; ++r) {
        keys.append({list->item(r, 1) ? list->item(r, 1)->text() : QString(),
                     list->item(r, 2) ? list->item(r, 2)->text() : QString()});
        // takeItem hands the cell over to the caller, so each one taken here must be put back
        // below.
        for (int c = 0; c < list->columnCount(); ++c) taken[r] << list->takeItem(r, c);
    }
    // Entry r holds the old row that moves to row r. With the order 2, 0, 1, old row 2 comes
    // first, and a student selected in old row 0 is found again in row 1.
    const QList<int> sorted = AbiGroupBuilder::sortOrder(keys, order == Qt::DescendingOrder);
    const QSignalBlocker block(list);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < list->columnCount(); ++c) list->setItem(r, c, taken[sorted[r]][c]);
    list->clearSelection();
    if (selected >= 0) list->selectRow(int(sorted.indexOf(selected)));
}

void PruefungsgruppenAbi::ZeigeFolge_Open() {
    ZeigeFolge()->Initialize(0, QStringLiteral("Prüfungsfolgen"), false, Qt::black,
                             QColor(239, 0, 0));
}

void PruefungsgruppenAbi::ZeigeGruppe_Open() {
    ZeigeGruppe()->Initialize(0, QStringLiteral("Gruppenprüfungen"), false, Qt::black,
                              QColor(239, 0, 0));
}

// One list entry becomes one line of the message.
QString PruefungsgruppenAbi::helpText() {
    return QStringList{
        QString(),
        QStringLiteral("Prüfungsfolgen:"),
        QStringLiteral("Prüfungsfolgen (Kopplungen) legen fest, in welcher Zeilenfolge die "
                       "Schüler geprüft werden."),
        QStringLiteral("Es können 2er-Folgen und 3er-Folgen gebildet werden. Beim Setzen der "
                       "Prüfungen in den Plan"),
        QStringLiteral("wird automatisch die gesamte Kopplung gesetzt."),
        QString(),
        QStringLiteral("Gruppenprüfungen:"),
        QStringLiteral("Es können 2er-Gruppen und 3er-Gruppen gebildet werden. Die Schüler werden "
                       "gemeinsam"),
        QStringLiteral("geprüft. Beim Setzen der Prüfungen in den Plan wird automatisch die "
                       "gesamte Gruppe gesetzt"),
        QStringLiteral("und entsprechend gkennzeichnet."),
        QString(),
        QStringLiteral("Soll eine kursübergreifende Folge/Gruppe gebildet werden, dann können Sie "
                       "auch zwei oder drei Kurse auswählen und die Schüler gemeinsam verplanen."),
        QString(),
        QStringLiteral("Achtung! Beim Sichern müssen die Prüfungszeiten aller Prüfungsfolgen bzw. "
                       "aller"),
        QStringLiteral("Gruppenprüfungen des Kurses gelöscht werden."),
        QStringLiteral("Wenn das ein Problem ist, können Sie Prüfungsfolgen und -gruppen auch in "
                       "'mündliche Prüfungen' festlegen."),
    }
        .join(QLatin1Char('\n'));
}

void PruefungsgruppenAbi::InfoKomp1_MouseDown() {
    globalsModule::ShowMessage(helpText());
}

// Does not save or ask first; placements reach storage through Sichern_Action.
void PruefungsgruppenAbi::AutoButton1_Action() {
    close();
}
