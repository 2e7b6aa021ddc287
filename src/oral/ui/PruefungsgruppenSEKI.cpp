/*
 * Builds and runs the window in which students of the chosen courses are placed into fifteen group
 * boxes. A choice in the course list goes through loadChoice to builder_, which holds the working
 * state, and the student list and the boxes are then drawn from its answer. Pressing a member
 * field places the selected student, and emptying a field, by whatever route, ends in
 * Gruppe2_TextChange, which takes the member out of the builder. The flag showing_ breaks that
 * link while the window itself refills the fields. The lists do not follow the builder by
 * themselves, so code that changes placements must call showMarks afterwards.
 */
#include "oral/ui/PruefungsgruppenSEKI.h"

#include "oral/ui/MemberFieldEvents.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

using globalsModule::g;
using oral::SekiGroupBuilder;

namespace {

// A member field's place and tab index. Fields that a box does not show are parked, hidden
// and disabled, at the right edge; box 1 lies one pixel lower than boxes 2 and 3.
struct FieldPlace {
    // The tab numbers are used for sorting alone, so gaps between them do no harm, but they have
    // to stay distinct: equal ones would leave the focus order to std::sort, which is not stable.
    int left, top, width, height, tab;
};

// clang-format off
const FieldPlace kFields[SekiGroupBuilder::kFields] = {
    {445,  35, 133, 18, 134}, {445,  53, 133, 18, 133}, {886,   6, 11, 18, 267}, {886,  25, 11, 18, 268}, {886,  42, 11, 18, 269},
    {598,  34, 133, 18, 137}, {598,  52, 133, 18, 136}, {886,  65, 11, 18, 270}, {886,  83, 11, 18, 271}, {886, 102, 11, 18, 272},
    {752,  34, 133, 18, 139}, {752,  52, 133, 18, 140}, {886, 129, 11, 12, 273}, {886, 142, 11, 18, 274}, {886, 171, 11, 18, 283},
    {445,  93, 133, 18, 143}, {445, 111, 133, 18, 142}, {445, 129, 133, 18, 280}, {886, 189, 11, 19, 284}, {886, 207, 11, 18, 285},
    {598,  93, 133, 18, 145}, {598, 111, 133, 18, 146}, {598, 129, 133, 18, 281}, {886, 230, 11, 18, 286}, {886, 248, 11, 18, 287},
    {752,  93, 133, 18, 149}, {752, 111, 133, 18, 148}, {752, 129, 133, 18, 282}, {886, 267, 11, 18, 288}, {886, 288, 11, 18, 289},
    {445, 171, 133, 18, 152}, {445, 189, 133, 18, 151}, {445, 207, 133, 18, 215}, {445, 225, 133, 18, 278}, {886, 307, 11, 18, 290},
    {598, 171, 133, 18, 103}, {598, 189, 133, 18, 105}, {598, 207, 133, 18, 217}, {598, 225, 133, 18, 279}, {886, 331, 11, 18, 291},
    {752, 171, 133, 18, 154}, {752, 189, 133, 18, 155}, {752, 207, 133, 18, 157}, {752, 225, 133, 18, 277}, {886, 350, 11, 18, 292},
    {445, 265, 133, 18, 158}, {445, 283, 133, 18, 159}, {445, 301, 133, 18, 160}, {445, 319, 133, 18, 220}, {445, 337, 133, 18, 275},
    {598, 265, 133, 18, 164}, {598, 283, 133, 18, 163}, {598, 301, 133, 18, 162}, {598, 319, 133, 18, 221}, {598, 337, 133, 18, 276},
    {752, 265, 133, 18, 166}, {752, 283, 133, 18, 167}, {752, 301, 133, 18, 168}, {752, 319, 133, 18, 222}, {752, 337, 133, 18, 266},
    {445, 381, 133, 18, 172}, {445, 399, 133, 18, 171}, {445, 417, 133, 18, 170}, {445, 435, 133, 18, 223}, {445, 453, 133, 18, 240},
    {598, 381, 133, 18, 176}, {598, 399, 133, 18, 175}, {598, 417, 133, 18, 174}, {598, 435, 133, 18, 178}, {598, 453, 133, 18, 239},
    {752, 381, 133, 18, 181}, {752, 399, 133, 18, 180}, {752, 417, 133, 18, 179}, {752, 435, 133, 18, 182}, {752, 453, 133, 18, 261},
};

// Per box (index box - 1): the group-number label and the clear button, left and top.
const QPoint kNumberLabels[SekiGroupBuilder::kBoxes] = {
    {517,  18}, {670,  17}, {824,  18}, {517,  75}, {670,  75}, {824,  75}, {517, 154}, {670, 154},
    {824, 152}, {517, 248}, {670, 250}, {824, 248}, {517, 363}, {670, 363}, {824, 361},
};
// The offsets differ by a few pixels from box to box, for example 562,152 for box 7 and 711,154
// for box 8, so the places are listed and not computed.
const QPoint kClearButtons[SekiGroupBuilder::kBoxes] = {
    {562,  19}, {715,  16}, {869,  17}, {562,  75}, {715,  75}, {869,  75}, {562, 152}, {711, 154},
    {869, 154}, {560, 248}, {715, 248}, {869, 247}, {562, 362}, {715, 362}, {869, 362},
};
// clang-format on

constexpr int kPopupTab = 262;  // between member fields 74 and 59, as the form creates them

// The width alone decides: shown fields are 133 wide and parked ones 11, while the heights of
// parked fields vary. Giving a shown field the width 11 would hide and disable it.
bool parked(int field) {
    return kFields[field].width == 11;
}

// A parked field is still a real control with its own index. That keeps the rule of five fields
// for each box, so field / 5 + 1 is the box number even where a box shows two fields: field 10
// belongs to box 3, and so does the parked field 14.
form::Control memberField(int i) {
    const FieldPlace& f = kFields[i];
    form::Look look = form::px(11);
    if (parked(i)) look = look.hidden().disabled();
    return {"Gruppe2", i, form::Kind::Field, {}, {f.left, f.top, f.width, f.height}, {}, look};
}

// The control index and the box number are unrelated here. Box 1 has caption s(14) and box 14 has
// s(6), so a caption cannot be looked up by its box number.
form::Control caption(int index, int box, int left, int top) {
    return {"s",
            index,
            form::Kind::Label,
            {},
            {left, top, 68, 15},
            QStringLiteral("Gruppe ") + QString::number(box),
            form::px(11).bold().colour(0x0000FF)};
}

// Index i belongs to box i + 1. The label starts without text, and showBoxes writes the stored
// group number into it.
form::Control numberLabel(int i) {
    const QPoint p = kNumberLabels[i];
    return {"gru2",
            i,
            form::Kind::Label,
            {},
            {p.x(), p.y(), 33, 15},
            {},
            form::px(11).colour(0x000000).right().disabled()};
}

// The index counts from zero and is passed on unchanged to loes_Action, so button 7 clears box 8.
form::Control clearButton(int i) {
    const QPoint p = kClearButtons[i];
    return {"loes",
            i,
            form::Kind::PictureButton,
            {},
            {p.x(), p.y(), 16, 16},
            {},
            form::picture(Pictures::loesch)};
}

// The fields, number labels and clear buttons are listed in mixed order, yet each index must occur
// exactly once: the constructor, connectHandlers and showBoxes walk through all 75 fields or all
// 15 boxes and use every control they look up.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Controls with this lock keep their distance to the lower edge when the window is resized.
    const Qt::Edges bottom = Qt::LeftEdge | Qt::BottomEdge;
    // Locked at the top and at the bottom, the two lists take up the change in window height.
    const Qt::Edges grows = Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge;
    // Controls given this parent still use window coordinates: the caption "sichern" lies at left
    // 774, far beyond the rectangle's own width of 257.
    const On box = "RoundRectangle1";
    QList<Control> c;
    // Appends the fields in exactly the order given, which need not be ascending.
    auto fields = [&c](std::initializer_list<int> indices) {
        for (const int i : indices) c << memberField(i);
    };
    // clang-format off
    c << Control{"s", 16, K::Label, {}, {202, 483, 158, 74},
                 QStringLiteral("Setzen: Schüler anklicken und dann das Feld einer Gruppe. "
                                "Zurücknehmen = Textfeld in der Gruppe löschen oder 'x'."),
                 px(11).colour(0xFF0000).centred().wraps().lock(bottom)}
      << Control{"SchBox",  -1, K::List, {}, {202, 35, 232, 439}, "\tName\tFach\tKl.\tAb.",
                 widths({0, 100, 50, 41}).hideFirstColumn().sortable().lock(grows)}
      << Control{"KursBox", -1, K::List, {}, {20, 13, 173, 518},  "\tKurs\tLhr\tStufe",
                 widths({0, 80, 40}).hideFirstColumn().multiSelect().lock(grows)};
    // Fields 35 and 36 are the first two of box 8, since 35 / 5 + 1 is 8. Its other fields, 37 to
    // 39, follow further down in the table.
    fields({35, 36}); c << caption(8, 8, 598, 152);
    fields({0});      c << caption(14, 1, 445, 18);
    fields({6, 5});   c << caption(15, 2, 598, 17);
    fields({10, 11}); c << caption(1, 3, 752, 18);
    fields({16, 15}); c << caption(2, 4, 445, 75);
    fields({20, 21}); c << caption(3, 5, 598, 75);
    fields({26, 25}); c << caption(4, 6, 752, 75);
    fields({31, 30}); c << caption(5, 7, 445, 152);
    fields({40, 41}); c << caption(9, 9, 752, 152);
    fields({42});

    fields({45, 46, 47}); c << caption(10, 10, 445, 248);
    fields({52, 51, 50}); c << caption(11, 11, 598, 248);
    fields({55, 56, 57}); c << caption(12, 12, 752, 248);
    fields({62, 61, 60}); c << caption(13, 13, 445, 362);
    fields({67, 66, 65}); c << caption(6, 14, 598, 362);
    fields({68, 72, 71, 70, 73}); c << caption(7, 15, 752, 362);
    // The text is a placeholder that Event_Open empties; Kurseintrag later puts the builder's text
    // here.
    c << Control{"Fachnam", -1, K::Label, {}, {210, 11, 183, 20}, "Ohne Titel",
                 bold().underline().colour(0xD2060B)};
    for (const int i : {0, 1, 2}) c << numberLabel(i);

    for (const int i : {4, 5, 7, 8, 10, 11, 13, 14}) c << numberLabel(i);
    fields({32, 37, 48, 53, 58, 63, 1, 69, 64});
    for (const int i : {3, 12, 9, 6}) c << numberLabel(i);
    for (int i = 0; i <= 8; ++i) c << clearButton(i);

    for (int i = 9; i <= 14; ++i) c << clearButton(i);
    fields({74});
    c << Control{"KursPOP", -1, K::Popup, {}, {20, 541, 173, 20}, {}, lock(bottom)};
    fields({59, 2, 3, 4, 7, 8, 9, 12, 13, 49, 54, 43, 33, 38, 17, 22, 27, 14, 18, 19, 23, 24});

    fields({28, 29, 34, 39, 44});
    c << Control{"s", 18, K::Label, {}, {388, 483, 163, 70},
                 QStringLiteral("Um Schüler unterschiedlicher Kurse in einer gemeinsamen Gruppe zu "
                                "verplanen, können auch mehrere Kurse gleich-\rzeitig ausgewählt "
                                "werden."),
                 px(11).colour(0x000000).wraps().lock(bottom)}
      << Control{"AutoButton1", -1, K::PictureButton, {}, {857, 535, 29, 22}, {},
                 picture(Pictures::Exit1).lock(bottom)}
      << Control{"RoundRectangle1", -1, K::RoundRectangle, {}, {571, 479, 257, 84}, {},
                 fill(0xFFFFBF)}
      << Control{"s", 19, K::Label, box, {774, 534, 51, 16}, "sichern",
                 px(11).bold().colour(0x0000FF).centred()}
      << Control{"TextFolgeGruppe", -1, K::Label, box, {574, 486, 188, 77},
                 QStringLiteral("Bitte beachten:  Beim Sichern werden alle (!) Prüfungsfolgen des "
                                "Kurses neu aufgebaut und bereits eingetragene Prüfungszeiten "
                                "gelöscht!"),
                 px(11).colour(0xFF0000).centred().wraps()}
      << Control{"Eintrag", -1, K::Bevel, box, {782, 499, 33, 33}, {}, picture(Pictures::DataIn)}
      << Control{"AutoButton2", -1, K::PictureButton, {}, {857, 486, 24, 24}, {},
                 picture(Pictures::close).hidden().lock(bottom)};
    // clang-format on
    return c;
}

// A student row sorts by its name with umlauts spelled out and the start of its subject,
// whatever heading was clicked.
class StudentRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The column to sort by is ignored on purpose. Columns 1 and 2 hold name and subject, so a
    // click on any heading gives the same order, and the direction alone can change.
    bool operator<(const QTreeWidgetItem& other) const override {
        return SekiGroupBuilder::sortsBefore(
            SekiGroupBuilder::sortKey(text(1), text(2)),
            SekiGroupBuilder::sortKey(other.text(1), other.text(2)));
    }
};

// The exam key travels as text in the hidden column 0. Text that is no number would give 0, so
// that column must be filled with the key and nothing else.
qint64 examOf(const QTreeWidgetItem* row) {
    return row->text(0).toLongLong();
}

}  // namespace

// The order matters. The controls exist only after buildForm, so every accessor call comes later,
// and the signals are connected last so that the setup itself sets off no handler.
PruefungsgruppenSEKI::PruefungsgruppenSEKI() {
    setWindowTitle(QStringLiteral(" Mündliche Prüfungen - Prüfungsgruppen"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildForm(formTable());
    setContentSize(kWidth, kHeight, false);
    content()->setMinimumSize(64, 64);
    content()->setMaximumSize(32000, 32000);
    // The form's own size is the base for the edge locks, so this follows setContentSize with the
    // same width and height.
    form::keepEdgeLocks(content(), QSize(kWidth, kHeight));

    SchBox()->setSelectionMode(QAbstractItemView::SingleSelection);
    SchBox()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    KursBox()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A heading click sorts; a refill shows the fill's order again.
    SchBox()->header()->setSortIndicatorShown(true);
    // Section -1 means that no heading carries the sort arrow, so the list opens in the order in
    // which it was filled.
    SchBox()->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Parked fields get the event handlers too, because showBoxes and loes_Action write to them as
    // to any other field. Dragging text out is enabled for the shown ones alone.
    for (int i = 0; i < SekiGroupBuilder::kFields; ++i) {
        if (!parked(i)) Gruppe2(i)->setDragEnabled(true);
        new MemberFieldEvents(
            Gruppe2(i),
            {[this, i] { return Gruppe2_MouseDown(i); }, [this, i] { Gruppe2_TextChange(i); },
             [this, i] { Gruppe2_DragExit(i); }, &SekiGroupBuilder::countsAsEmpty});
    }
    AutoButton1()->setFocusPolicy(Qt::NoFocus);
    AutoButton2()->setFocusPolicy(Qt::NoFocus);
    setFocusOrder();
    connectHandlers();
    // The window has no context menu.
}

PruefungsgruppenSEKI* PruefungsgruppenSEKI::get() {
    return windows::get<PruefungsgruppenSEKI>();
}

// This and the following accessors find a control by the name and index used in formTable. A name
// changed there has to be changed here as well, since the compiler does not check the strings.
QLabel* PruefungsgruppenSEKI::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
QTreeWidget* PruefungsgruppenSEKI::SchBox() const {
    return control<QTreeWidget>(QStringLiteral("SchBox"));
}
QTreeWidget* PruefungsgruppenSEKI::KursBox() const {
    return control<QTreeWidget>(QStringLiteral("KursBox"));
}
QLineEdit* PruefungsgruppenSEKI::Gruppe2(int index) const {
    return control<QLineEdit>(QStringLiteral("Gruppe2"), index);
}
QLabel* PruefungsgruppenSEKI::Fachnam() const {
    return control<QLabel>(QStringLiteral("Fachnam"));
}
QLabel* PruefungsgruppenSEKI::gru2(int index) const {
    return control<QLabel>(QStringLiteral("gru2"), index);
}
AutoButton* PruefungsgruppenSEKI::loes(int index) const {
    return control<AutoButton>(QStringLiteral("loes"), index);
}
QComboBox* PruefungsgruppenSEKI::KursPOP() const {
    return control<QComboBox>(QStringLiteral("KursPOP"));
}
AutoButton* PruefungsgruppenSEKI::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}
QFrame* PruefungsgruppenSEKI::RoundRectangle1() const {
    return control<QFrame>(QStringLiteral("RoundRectangle1"));
}
QLabel* PruefungsgruppenSEKI::TextFolgeGruppe() const {
    return control<QLabel>(QStringLiteral("TextFolgeGruppe"));
}
QPushButton* PruefungsgruppenSEKI::Eintrag() const {
    return control<QPushButton>(QStringLiteral("Eintrag"));
}
AutoButton* PruefungsgruppenSEKI::AutoButton2() const {
    return control<AutoButton>(QStringLiteral("AutoButton2"));
}

// Selection and index signals also fire when code changes the widgets, not just on a user's click.
// Handlers that set them back therefore hold a QSignalBlocker while they do so.
void PruefungsgruppenSEKI::connectHandlers() {
    connect(KursBox(), &QTreeWidget::itemSelectionChanged, this,
            &PruefungsgruppenSEKI::KursBox_Change);
    connect(KursPOP(), &QComboBox::currentIndexChanged, this,
            &PruefungsgruppenSEKI::KursPOP_Change);
    connect(SchBox()->header(), &QHeaderView::sortIndicatorChanged, SchBox(),
            [this](int column, Qt::SortOrder order) {
                // The signal also arrives with column -1 when the arrow is removed, and then there
                // is nothing to sort.
                if (column >= 0) SchBox()->sortItems(column, order);
            });
    for (int i = 0; i < SekiGroupBuilder::kBoxes; ++i)
        connect(loes(i), &AutoButton::Action, this, [this, i] { loes_Action(i); });
    connect(AutoButton1(), &AutoButton::Action, this, &PruefungsgruppenSEKI::AutoButton1_Action);
    connect(Eintrag(), &QPushButton::clicked, this, &PruefungsgruppenSEKI::Eintrag_Action);
    connect(AutoButton2(), &AutoButton::Action, this, &PruefungsgruppenSEKI::AutoButton2_Action);
}

// The focus runs by the form's tab indices: the two lists, then the member fields and the
// filter (labels and picture buttons take no focus).
void PruefungsgruppenSEKI::setFocusOrder() {
    // The numbers come from the form: lists 100 and 101, then field 35 with 103 and field 36 with
    // 105. Box 1 is reached by its second field first, because field 1 has 133 and field 0 has
    // 134.
    QList<std::pair<int, QWidget*>> order{
        {100, SchBox()}, {101, KursBox()}, {kPopupTab, KursPOP()}};
    for (int i = 0; i < SekiGroupBuilder::kFields; ++i) order.append({kFields[i].tab, Gruppe2(i)});
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each call links one neighbouring pair, so the pairs have to be set from front to back to
    // form a single chain.
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1].second, order[k].second);
}

// KursPOP_Open runs only when KursBox_Open succeeded. Both fill the course list, so the list
// finally shown is the one for filter item 0.
void PruefungsgruppenSEKI::Event_Open() {
    if (!KursBox_Open() || !KursPOP_Open()) {
        refuseOpening();
        return;
    }
    Fachnam()->setText(QString());
    globalsModule::WindowToCenter(this);
}

// A closed database is reported but still returns true, so the window opens with an empty list.
// False is kept for a read that failed on an open database.
bool PruefungsgruppenSEKI::KursBox_Open() {
    if (!g.PruefungDB.isOpen()) {
        Dialogs::message(QStringLiteral("Could not connect with the database.") +
                         g.PruefungDB.errorMessage());
        return true;
    }
    return fillCourses(oral::kUnordered);
}

bool PruefungsgruppenSEKI::KursPOP_Open() {
    {
        // Adding items to an empty combo box makes the first one current and emits
        // currentIndexChanged. Without the blocker KursPOP_Change would run here and read the
        // courses an extra time.
        const QSignalBlocker block(KursPOP());
        KursPOP()->addItems(oral::sekiCourseFilterItems());
        KursPOP()->setCurrentIndex(0);
    }
    return fillCourses(0);
}

// shownFilter_ moves on only after a successful fill. It thus names the filter whose courses are
// listed, and after a failed read the popup returns to it.
void PruefungsgruppenSEKI::KursPOP_Change() {
    if (fillCourses(KursPOP()->currentIndex())) {
        shownFilter_ = KursPOP()->currentIndex();
        return;
    }
    // Setting the index back would otherwise call this handler again and start another read.
    const QSignalBlocker block(KursPOP());
    KursPOP()->setCurrentIndex(shownFilter_);
}

// The read comes before any change to the list, so on false the old courses are still there. With
// a closed database it does nothing and returns true.
bool PruefungsgruppenSEKI::fillCourses(int filterItem) {
    if (!g.PruefungDB.isOpen()) return true;  // reported once when the list opened
    const auto courses = oral::readSekiCourses(filterItem);
    if (!courses) return false;
    // Refilling drops the selected rows, so KursBox_Change is handed over as well to bring the
    // students and boxes in line with the new list.
    form::refill(
        KursBox(),
        [&] {
            // The order of the texts is fixed: chosenCourses reads key, course, teacher and level
            // back from columns 0 to 3.
            for (const oral::SekiCourse& c : *courses)
                KursBox()->addTopLevelItem(new QTreeWidgetItem(
                    QStringList{QString::number(c.key), c.kurs, c.lehrer, c.stufe}));
        },
        [this] { KursBox_Change(); });
    return true;
}

// The courses are rebuilt from the row texts, so what the list displays is also what the builder
// receives.
QList<oral::SekiCourse> PruefungsgruppenSEKI::chosenCourses() const {
    QList<oral::SekiCourse> chosen;
    for (const QTreeWidgetItem* row : form::selectedRows(KursBox()))
        chosen.append({row->text(0).toLongLong(), row->text(1), row->text(2), row->text(3)});
    return chosen;
}

// With several courses chosen, the first in the order of selectedRows stands for all; without a
// choice the result is empty, and callers must expect that.
std::optional<oral::SekiCourse> PruefungsgruppenSEKI::courseAtSelectionIndex() const {
    const QList<oral::SekiCourse> chosen = chosenCourses();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first();
}

// After a failed load the former choice is restored by course key and not by row position, because
// the rows may have been refilled in between. A shown course that the list no longer contains
// simply stays unselected.
void PruefungsgruppenSEKI::KursBox_Change() {
    if (loadChoice()) return;
    // Clearing and each setSelected would otherwise emit a selection change and load again, once
    // with an empty choice and once more for each restored row.
    const QSignalBlocker block(KursBox());
    KursBox()->clearSelection();
    for (int i = 0; i < KursBox()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = KursBox()->topLevelItem(i);
        if (shownCourses_.contains(row->text(0).toLongLong())) row->setSelected(true);
    }
}

// Nothing on screen or in shownCourses_ changes until the builder has loaded, so KursBox_Change
// can rely on shownCourses_ after a false. An empty choice takes the same path.
bool PruefungsgruppenSEKI::loadChoice() {
    const QList<oral::SekiCourse> chosen = chosenCourses();
    const auto loaded = builder_.load(chosen);
    if (!loaded) return false;
    shownCourses_.clear();
    for (const oral::SekiCourse& c : chosen) shownCourses_ << c.key;
    showStudents();
    showBoxes(loaded->boxes);
    // At most one message appears, after the new contents are in place; mixed subjects take
    // precedence over the note on too many groups.
    if (loaded->fill == SekiGroupBuilder::Fill::MixedSubjects)
        Dialogs::message(SekiGroupBuilder::kNotOneSubject);
    else if (builder_.hiddenGroups())
        Dialogs::message(SekiGroupBuilder::kTooManyGroups);
    return true;
}

// Every label and field is emptied first, because boxes holds just the boxes to be filled and
// leftovers of the former choice would remain in the others. The guard resets showing_ on every
// way out.
void PruefungsgruppenSEKI::showBoxes(const QList<SekiGroupBuilder::LoadedBox>& boxes) {
    // The builder holds the boxes already: emptying the fields takes nobody out.
    const QScopedValueRollback<bool> showing(showing_, true);
    for (int i = 0; i < SekiGroupBuilder::kBoxes; ++i) gru2(i)->setText(QString());
    for (int i = 0; i < SekiGroupBuilder::kFields; ++i) Gruppe2(i)->setText(QString());
    // A member without a name leaves its field empty and keeps its number.
    for (const SekiGroupBuilder::LoadedBox& box : boxes) {
        // Box numbers count from 1, label and field indices from 0. Box 8 writes label 7, and its
        // positions 0 to 4 go to fields 35 to 39, the parked field 39 included.
        gru2(box.box - 1)->setText(QString::number(box.group));
        for (int k = 0; k < SekiGroupBuilder::kPositions; ++k)
            Gruppe2(SekiGroupBuilder::kPositions * (box.box - 1) + k)->setText(box.names[k]);
    }
    showMarks();
}

// The rows are created anew, which loses bold type, colour and selection, so the marks have to be
// applied again at the end. The list owns the rows and deletes them at the next clear.
void PruefungsgruppenSEKI::showStudents() {
    SchBox()->clear();
    QList<QTreeWidgetItem*> items;
    for (const oral::SekiStudentRow& r : builder_.rows())
        items << new StudentRow(
            QStringList{QString::number(r.exam), r.name, r.subject, r.klasse, r.abschl});
    SchBox()->addTopLevelItems(items);
    showMarks();
}

// Font and colour are set only where they differ, which spares the list needless updates, as this
// runs after every placement. Rows whose student was taken out turn back to plain black here.
void PruefungsgruppenSEKI::showMarks() {
    QTreeWidget* list = SchBox();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        const bool marked = builder_.isMarked(examOf(row));
        QFont f = row->font(2);
        if (f.bold() != marked) {
            f.setBold(marked);
            row->setFont(2, f);
        }
        const QBrush colour(marked ? QColor(128, 0, 0) : QColor(0, 0, 0));
        // Column 0 is hidden and holds the key, so colouring starts at 1.
        for (int c = 1; c < list->columnCount(); ++c)
            if (row->foreground(c) != colour) row->setForeground(c, colour);
    }
}

// Places the first selected row whose exam is not marked yet, one student for each press. If
// nothing is selected, or the selected student is already placed, the field stays as it is.
bool PruefungsgruppenSEKI::Gruppe2_MouseDown(int index) {
    QTreeWidget* list = SchBox();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        if (!row->isSelected() || builder_.isMarked(examOf(row))) continue;
        // The text is set before place. A name that counts as empty triggers Gruppe2_TextChange
        // and with it takeOut; in the reverse order that would remove the student just placed.
        Gruppe2(index)->setText(row->text(1));
        row->setSelected(false);
        builder_.place(index, examOf(row));
        showMarks();
        break;
    }
    return false;
}

// Only a field that has become empty takes its member out. Editing part of a name leaves the
// placement in the builder untouched.
void PruefungsgruppenSEKI::Gruppe2_TextChange(int index) {
    if (showing_ || !SekiGroupBuilder::countsAsEmpty(Gruppe2(index)->text())) return;
    builder_.takeOut(index);
    showMarks();
}

// Emptying the text is enough, because the text change then takes the member out of the builder.
void PruefungsgruppenSEKI::Gruppe2_DragExit(int index) {
    Gruppe2(index)->setText(QString());
}

// The index counts from zero: button 7 empties fields 35 to 39. showing_ is not set, so each
// emptied field takes its member out; the group number above the box stays.
void PruefungsgruppenSEKI::loes_Action(int index) {
    for (int k = 0; k < SekiGroupBuilder::kPositions; ++k)
        Gruppe2(SekiGroupBuilder::kPositions * index + k)->setText(QString());
}

// The builder is cleared before the fields. showing_ is not set here, so the emptied fields still
// call takeOut, by then on boxes that have already been cleared.
void PruefungsgruppenSEKI::LoescheEintrag() {
    for (int i = 0; i < SekiGroupBuilder::kBoxes; ++i) gru2(i)->setText(QString());
    builder_.clearBoxes();
    for (int i = 0; i < SekiGroupBuilder::kFields; ++i) Gruppe2(i)->setText(QString());
}

// The builder does the work; the marks are redrawn because it may change which exams count as
// placed.
void PruefungsgruppenSEKI::Korrektur(const std::array<qint64, 5>& exams) {
    builder_.Korrektur(exams);
    showMarks();
}

// The builder's call comes first, since its rows are read afterwards to decide which list rows
// stay. Rows are removed singly and not refilled, so the remaining ones keep their order,
// selection and marks.
void PruefungsgruppenSEKI::Kurseintrag() {
    Fachnam()->setText(builder_.Kurseintrag(courseAtSelectionIndex()));
    QSet<qint64> kept;
    for (const oral::SekiStudentRow& r : builder_.rows()) kept.insert(r.exam);
    QTreeWidget* list = SchBox();
    // Running backwards keeps the indices still to be visited valid: taking row 4 leaves rows 0 to
    // 3 where they are. takeTopLevelItem hands the row over to the caller, hence the delete.
    for (int i = list->topLevelItemCount() - 1; i >= 0; --i)
        if (!kept.contains(examOf(list->topLevelItem(i)))) delete list->takeTopLevelItem(i);
}

void PruefungsgruppenSEKI::AutoButton1_Action() {
    close();
}

// An empty result or a count of 0 ends here and leaves the display alone. Any other count loads
// the chosen courses again, and if that read fails the window keeps showing what it had.
void PruefungsgruppenSEKI::Eintrag_Action() {
    const auto left = builder_.GruppenSichern();
    // Where shown numbers were left as stored, the boxes show what is stored now.
    if (!left || *left == 0) return;
    if (!loadChoice()) return;
}

// Passes the keys of all listed courses, chosen or not, to the repair. The list is read again only
// if the repair succeeded, so that it shows the courses as they are now.
void PruefungsgruppenSEKI::AutoButton2_Action() {
    QList<qint64> keys;
    for (int i = 0; i < KursBox()->topLevelItemCount(); ++i)
        keys << KursBox()->topLevelItem(i)->text(0).toLongLong();
    if (!oral::repairDuplicateCourses(keys)) return;
    if (!fillCourses(oral::kUnordered)) return;
}
