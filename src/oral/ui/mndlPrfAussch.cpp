/*
 * Shows the exam committees of one subject as rows of fields and hands reading, saving and
 * carrying over to Committees. Choosing a subject fills the rows and the exam list; the saving
 * handlers gather the rows from the controls, pass them on and copy back what the step changed in
 * them. The controls hold the edited values, while storedAs_ and listedAs_ remember the state that
 * was read, so each must change together with what is shown. When a saving step reports replaced
 * rows, the subject is loaded again. A step that fails during opening refuses the window.
 */
#include "oral/ui/mndlPrfAussch.h"

#include "menus/ui/ContextMenu.h"
#include "printing/CommitteeList.h"
#include "shell/Lookups.h"
#include "shell/ui/PrintDispatch.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/ListRows.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QColor kDarkRed(128, 0, 0);
const QColor kBlack(0, 0, 0);

// Rows stand 25 points apart from 61 down: row 0 is at 61, row 8 at 261 and row 12 at 361.
int rowTop(int row) {
    return 61 + 25 * row;
}

// The exam list sorts by the name as shown and the examiner's first two characters, whatever
// heading was clicked.
class ExamRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree calls this for every sort, and the column asked for plays no part. Rows whose keys
    // differ only in letter case count as equal.
    bool operator<(const QTreeWidgetItem& other) const override {
        return Committees::sortKey(text(1), text(2))
                   .compare(Committees::sortKey(other.text(1), other.text(2)),
                            Qt::CaseInsensitive) < 0;
    }
};

// Each entry gives a name and an index, -1 for a control that stands alone; the accessors below
// find the control by exactly these two. Entries that name Rectangle1 still give their position on
// the same scale as the others: the note at 637, 425 lies inside the rectangle that starts at 633,
// 425.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // A control locked to top and bottom takes up added height, as the lists do; one locked to the
    // bottom alone keeps its size and its distance from the lower edge.
    const Qt::Edges grows = Qt::TopEdge | Qt::BottomEdge;
    const Qt::Edges moves = Qt::BottomEdge;
    const Look list = lock(grows);
    const QString stepOne = QStringLiteral("1. Prüfungs-\raus-\rschüsse sichern");
    const QString stepTwo = QStringLiteral(
        "2. Bei allen Referenten: Die Prüfungsausschüsse\rund den Vorbereitungs-\rraum bei den "
        "zugehöri-\rgen Prüfungen eingetragen");
    const QString stepThree = QStringLiteral(
        "3. Zusätzl. Ausschuss: Den Prüfungs-\rausschuss eingeben und\rsichern. Dann den "
        "Ausschuss auswählen (Pfeil), rechts die\rPrüfungen wählen und hier sichern.");
    const QString note = QStringLiteral(
        "zu 3.: Hier keine Änderungen mehr vornehmen, wenn zu-\rgehörige Prüfungen bereits "
        "gesetzt sind.");
    const QString hint = QStringLiteral(
        "Eintragen: Lehrer (links) anklicken und dann das Feld für Korreferent bzw. Vorsitz.");
    const auto field = [](const char* name, int i, int left) {
        return Control(name, i, K::Field, {}, {left, rowTop(i), 55, 22});
    };
    const auto popup = [](int i) {
        return Control("PopRaum", i, K::Popup, {}, {508, rowTop(i), 106, 20});
    };
    // This hidden label is where a row's committee number lives between loading and saving:
    // showRows writes it, row() reads it back and Eintrag_Action replaces it. Removing it as
    // unused would lose the number.
    const auto id = [](int i) {
        return Control("AusID", i, K::Label, {}, {472, rowTop(i) + 1, 35, 20}, "ID",
                       hidden().disabled());
    };

    // clang-format off
    QList<Control> table = {
        {"LehrerList1", -1, K::List,  {}, {90, 30, 114, 391}, "Lehrer\tPrfng", widths({48}).lock(grows)},
        {"Fachlist",    -1, K::List,  {}, {14, 30, 69, 391},  "Fach",          list},
        {"s",            5, K::Label, {}, {254, 36, 63, 20},  "Referent",      centred()},
        field("Referent", 0, 258),
        {"s",            6, K::Label, {}, {324, 36, 75, 20},  "Korreferent",   centred()},
        field("Korref", 0, 330),
        {"s",            7, K::Label, {}, {406, 36, 53, 20},  "Vorsitz",       centred()},
        field("Vorsitz", 0, 404),
    };
    // clang-format on
    for (int i = 1; i <= 9; ++i)
        table << field("Referent", i, 258) << field("Korref", i, 330) << field("Vorsitz", i, 404);
    for (int i = 0; i <= 9; ++i) table << id(i);
    // The buttons of steps 1 and 3 lie on their captions and move with them.
    // clang-format off
    table << Control{"s",       0, K::Label,         {},  {137, 431, 79, 54}, stepOne, px(11).bold().colour(0xD2060B).wraps().lock(moves)}
          << Control{"Eintrag", -1, K::PictureButton, {},  {190, 448, 26, 26}, {},      picture(Pictures::DataIn).lock(moves)}
          << Control{"s",       8, K::Label,         {},  {216, 390, 249, 31}, hint,   px(11).bold().colour(0x0209A2).wraps()};
    // clang-format on
    for (int i = 0; i <= 9; ++i) table << popup(i);
    // clang-format off
    table << Control{"gleich",   -1, K::PushButton,    {},  {590, 392, 31, 20},  "="}
          << Control{"s",        11, K::Label,         {},  {505, 37, 113, 20},  "Vorbereitungsraum", px(11).colour(0x0511FF).centred()}
          << Control{"s",        12, K::Label,         {},  {500, 390, 82, 31},  "alle Räume wie erster Eintrag", px(11).right().wraps()}
          << Control{"s",        14, K::Label,         {},  {419, 428, 216, 74}, stepThree, px(10).bold().colour(0xD2060B).wraps().lock(moves)}
          << Control{"Eintrag1", -1, K::PictureButton, {},  {597, 448, 26, 26},  {}, picture(Pictures::DataIn).lock(moves)};
    // clang-format on
    for (int i = 10; i <= 12; ++i)
        table << popup(i) << id(i) << field("Vorsitz", i, 404) << field("Korref", i, 330)
              << field("Referent", i, 258);
    // clang-format off
    table << Control{"Fachnam",     -1, K::Label,         {}, {264, 11, 195, 20}, {}, bold().colour(0xD2060B).centred()}
          << Control{"s",            1, K::Label,         {}, {670, 8, 114, 20},  "Prüfungen", colour(0x0000FF).centred()}
          << Control{"Pruefung",    -1, K::List,          {}, {633, 36, 190, 381}, "\tName\tRef.", widths({0, 128}).hideFirstColumn().multiSelect().sortable().lock(grows)}
          << Control{"AutoButton2", -1, K::PictureButton, {}, {85, 467, 30, 27},  {}, picture(Pictures::Print).lock(moves)}
          << Control{"AutoButton3", -1, K::PictureButton, {}, {85, 434, 28, 26},  {}, picture(Pictures::Screen1).lock(moves)};
    // clang-format on
    // The arrow of row 8 stands one point above its row.
    // clang-format off
    for (int i = 0; i < mndlPrfAussch::kRows; ++i)
        table << Control{"radio", i, K::Canvas, {}, {217, i == 8 ? 260 : rowTop(i), 26, 22}, {}, picture(Pictures::ausgang1)};
    // clang-format on
    // clang-format off
    table << Control{"InfoKomp1",       -1, K::Canvas,         {},           {466, 394, 20, 20},  {}, picture(Pictures::InfominiRot2)}
          << Control{"s",               10, K::Label,          {},           {232, 428, 168, 90}, stepTwo, px(10).bold().colour(0xB7060B).wraps().lock(moves)}
          << Control{"s",                4, K::Label,          {},           {90, 8, 111, 20},    "Lehrer / Prüfungen", px(11).centred()}
          << Control{"Separator1",      -1, K::Separator,      {},           {220, 427, 7, 78},   {}, lock(moves)}
          << Control{"Rectangle1",      -1, K::Rectangle,      {},           {633, 425, 132, 76}, {}, fill(0xFFFFB5).lock(moves)}
          << Control{"s",                9, K::Label,          "Rectangle1", {637, 425, 127, 72}, note, px(10).bold().colour(0xD2060B).wraps()}
          << Control{"InfoKomp11",      -1, K::Canvas,         "Rectangle1", {745, 426, 20, 20},  {}, picture(Pictures::InfominiRot2)}
          << Control{"s",                3, K::Label,          {},           {198, 22, 64, 38},   "Einzel-prüfungen zeigen", px(9).colour(0x0000CE).centred().wraps()}
          << Control{"AutoButton4",     -1, K::PictureButton,  {},           {796, 475, 29, 22},  {}, picture(Pictures::Exit1).lock(moves)}
          << Control{"Eintrag12",       -1, K::PictureButton,  {},           {376, 448, 26, 26},  {}, picture(Pictures::DataIn)}
          << Control{"Eintrag13",       -1, K::PictureButton,  {},           {28, 429, 23, 26},   {}, picture(Pictures::DataDel)}
          << Control{"s",               15, K::Label,          {},           {6, 455, 65, 47},    "Bereinigen:\rdoppelte\rAusschüsse\rlöschen", px(9).bold().centred().wraps()}
          << Control{"RoundRectangle1", -1, K::RoundRectangle, {},           {406, 428, 3, 75},   {}, fill(0x000000)};
    // clang-format on
    return table;
}

}  // namespace

// Builds the controls first, because everything after buildForm looks them up by name. No data is
// read here; that waits for Event_Open, which can still refuse the window.
mndlPrfAussch::mndlPrfAussch() {
    setWindowTitle(QStringLiteral(" Mündliche Prüfungen - Prüfungsausschüsse"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    buildForm(formTable());
    setContentSize(kWidth, kHeight, false);
    // The design size is also the smallest size, so the window only grows from it: in width up to
    // kMaxWidth, in height practically without limit. The edge locks are measured from the same
    // size.
    content()->setMinimumSize(kWidth, kHeight);
    content()->setMaximumSize(kMaxWidth, 32000);
    form::keepEdgeLocks(content(), QSize(kWidth, kHeight));

    for (QTreeWidget* list : {Fachlist(), LehrerList1(), Pruefung()}) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->header()->setSectionResizeMode(QHeaderView::Fixed);
    }
    Fachlist()->setSelectionMode(QAbstractItemView::SingleSelection);
    LehrerList1()->setSelectionMode(QAbstractItemView::SingleSelection);
    // QLineEdit has no signal for a mouse press, so the window watches these fields through
    // eventFilter. The Referent fields are left out, as a press on them fills in nothing.
    for (int i = 0; i < kRows; ++i) {
        Korref(i)->installEventFilter(this);
        Vorsitz(i)->installEventFilter(this);
    }
    gleich()->setDefault(false);
    setFocusOrder();
    connectHandlers();
    ContextMenu::install(this);
}

mndlPrfAussch* mndlPrfAussch::get() {
    return windows::get<mndlPrfAussch>();
}

// The accessors look controls up by string at run time, so the compiler does not notice when a
// name here and its entry in formTable drift apart. Change both together.
QTreeWidget* mndlPrfAussch::LehrerList1() const {
    return control<QTreeWidget>(QStringLiteral("LehrerList1"));
}
QTreeWidget* mndlPrfAussch::Fachlist() const {
    return control<QTreeWidget>(QStringLiteral("Fachlist"));
}
QLabel* mndlPrfAussch::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
QLineEdit* mndlPrfAussch::Referent(int index) const {
    return control<QLineEdit>(QStringLiteral("Referent"), index);
}
QLineEdit* mndlPrfAussch::Korref(int index) const {
    return control<QLineEdit>(QStringLiteral("Korref"), index);
}
QLineEdit* mndlPrfAussch::Vorsitz(int index) const {
    return control<QLineEdit>(QStringLiteral("Vorsitz"), index);
}
QLabel* mndlPrfAussch::AusID(int index) const {
    return control<QLabel>(QStringLiteral("AusID"), index);
}
AutoButton* mndlPrfAussch::Eintrag() const {
    return control<AutoButton>(QStringLiteral("Eintrag"));
}
QComboBox* mndlPrfAussch::PopRaum(int index) const {
    return control<QComboBox>(QStringLiteral("PopRaum"), index);
}
QPushButton* mndlPrfAussch::gleich() const {
    return control<QPushButton>(QStringLiteral("gleich"));
}
AutoButton* mndlPrfAussch::Eintrag1() const {
    return control<AutoButton>(QStringLiteral("Eintrag1"));
}
QLabel* mndlPrfAussch::Fachnam() const {
    return control<QLabel>(QStringLiteral("Fachnam"));
}
QTreeWidget* mndlPrfAussch::Pruefung() const {
    return control<QTreeWidget>(QStringLiteral("Pruefung"));
}
AutoButton* mndlPrfAussch::AutoButton2() const {
    return control<AutoButton>(QStringLiteral("AutoButton2"));
}
AutoButton* mndlPrfAussch::AutoButton3() const {
    return control<AutoButton>(QStringLiteral("AutoButton3"));
}
Canvas* mndlPrfAussch::radio(int index) const {
    return control<Canvas>(QStringLiteral("radio"), index);
}
Canvas* mndlPrfAussch::InfoKomp1() const {
    return control<Canvas>(QStringLiteral("InfoKomp1"));
}
QFrame* mndlPrfAussch::Separator1() const {
    return control<QFrame>(QStringLiteral("Separator1"));
}
QFrame* mndlPrfAussch::Rectangle1() const {
    return control<QFrame>(QStringLiteral("Rectangle1"));
}
Canvas* mndlPrfAussch::InfoKomp11() const {
    return control<Canvas>(QStringLiteral("InfoKomp11"));
}
AutoButton* mndlPrfAussch::AutoButton4() const {
    return control<AutoButton>(QStringLiteral("AutoButton4"));
}
AutoButton* mndlPrfAussch::Eintrag12() const {
    return control<AutoButton>(QStringLiteral("Eintrag12"));
}
AutoButton* mndlPrfAussch::Eintrag13() const {
    return control<AutoButton>(QStringLiteral("Eintrag13"));
}
QWidget* mndlPrfAussch::RoundRectangle1() const {
    return control<QWidget>(QStringLiteral("RoundRectangle1"));
}

// Rows 0 to 9 run from examiner to chair with their rooms following as a block. Rows 10 to 12 come
// after the "=" button, each with its room first and then from chair back to examiner.
void mndlPrfAussch::setFocusOrder() {
    QList<QWidget*> order{Pruefung(), LehrerList1(), Fachlist()};
    for (int i = 0; i <= 9; ++i) order << Referent(i) << Korref(i) << Vorsitz(i);
    for (int i = 0; i <= 9; ++i) order << PopRaum(i);
    order << gleich();
    for (int i = 10; i < kRows; ++i) order << PopRaum(i) << Vorsitz(i) << Korref(i) << Referent(i);
    // setTabOrder puts its second widget behind its first, so the chain has to be linked pair by
    // pair from front to back.
    for (int k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

void mndlPrfAussch::connectHandlers() {
    // This signal also comes when the selection becomes empty, which is why Fachlist_Change has a
    // branch for no subject.
    connect(Fachlist(), &QTreeWidget::itemSelectionChanged, this, &mndlPrfAussch::Fachlist_Change);
    connect(Eintrag(), &AutoButton::Action, this, &mndlPrfAussch::Eintrag_Action);
    connect(Eintrag1(), &AutoButton::Action, this, &mndlPrfAussch::Eintrag1_Action);
    connect(Eintrag12(), &AutoButton::Action, this, &mndlPrfAussch::Eintrag12_Action);
    connect(Eintrag13(), &AutoButton::Action, this, &mndlPrfAussch::Eintrag13_Action);
    connect(AutoButton2(), &AutoButton::Action, this, &mndlPrfAussch::AutoButton2_Action);
    connect(AutoButton3(), &AutoButton::Action, this, &mndlPrfAussch::AutoButton3_Action);
    connect(AutoButton4(), &AutoButton::Action, this, &mndlPrfAussch::AutoButton4_Action);
    connect(gleich(), &QPushButton::clicked, this, &mndlPrfAussch::gleich_Action);
    connect(InfoKomp1(), &Canvas::MouseDown, this, &mndlPrfAussch::InfoKomp1_MouseDown);
    connect(InfoKomp11(), &Canvas::MouseDown, this, &mndlPrfAussch::InfoKomp11_MouseDown);
    // The canvases share one signal, so the index captured by value is what tells the handler its
    // row.
    for (int i = 0; i < kRows; ++i)
        connect(radio(i), &Canvas::MouseDown, this, [this, i] { radio_MouseDown(i); });
    QTreeWidget* exams = Pruefung();
    connect(exams->header(), &QHeaderView::sectionClicked, this, [exams](int column) {
        // A second click on the same heading turns the order round.
        QHeaderView* header = exams->header();
        // The first click on a heading sorts ascending, the second descending, the third ascending
        // again; another heading starts ascending. The indicator itself serves as the memory, so
        // hiding it, as showExams does, starts the count afresh.
        const bool again = header->isSortIndicatorShown() &&
                           header->sortIndicatorSection() == column &&
                           header->sortIndicatorOrder() == Qt::AscendingOrder;
        const Qt::SortOrder order = again ? Qt::DescendingOrder : Qt::AscendingOrder;
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, order);
        exams->sortItems(column, order);
    });
}

// Finds the row by comparing the watched object with each field. The handler runs before the field
// has seen the press, so the teacher's code is already in place when the caret is set.
bool mndlPrfAussch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < kRows; ++i) {
            if (watched == Korref(i)) Korref_MouseDown(i);
            if (watched == Vorsitz(i)) Vorsitz_MouseDown(i);
        }
    }
    // The click goes on: the field takes the focus and the caret.
    return BaseWindow::eventFilter(watched, event);
}

// Fills the lists and popups in turn and stops at the first step that fails. refuseOpening does
// not leave the method by itself, so each call needs its return.
void mndlPrfAussch::Event_Open() {
    // The first read or write that fails (reported once) opens nothing.
    if (!LehrerList1_Open() || !Fachlist_Open()) {
        refuseOpening();
        return;
    }
    // One read of the preparation rooms for all thirteen popups.
    const auto rooms = Committees::preparationRooms();
    if (!rooms) {
        refuseOpening();
        return;
    }
    // PopRaum_Open reads rooms_, so the assignment has to come before the loop.
    rooms_ = *rooms;
    for (int i = 0; i < kRows; ++i) PopRaum_Open(i);
    if (!Pruefung_Open()) {
        refuseOpening();
        return;
    }
    // Besides clearing the flags this gives every arrow its unmarked picture; formTable creates
    // the arrows with the picture that stands for a marked row.
    for (int i = 0; i < kRows; ++i) setMarked(i, false);
    // Opening the window is therefore more than a read: it runs the same clean-up as the Eintrag13
    // button.
    if (!Bereinigen()) {
        refuseOpening();
        return;
    }
    globalsModule::WindowToCenter(this);
}

// Changes flag and picture together, so marked_ should not be set anywhere else. It does not touch
// the other rows; keeping at most one row marked is the task of radio_MouseDown.
void mndlPrfAussch::setMarked(int index, bool on) {
    marked_[index] = on;
    radio(index)->setBackdrop(on ? Pictures::ausgang1() : Pictures::ausgangW());
}

// Takes the texts as they stand in the controls, untrimmed, and adds the state remembered from the
// last load or save. The order of the values must match the members of Committees::Row, since
// several of them are plain strings that could be swapped without an error.
Committees::Row mndlPrfAussch::row(int index) const {
    return {Referent(index)->text(),       Korref(index)->text(), Vorsitz(index)->text(),
            PopRaum(index)->currentText(), AusID(index)->text(),  storedAs_.value(index)};
}

// Returns an entry for every row, empty ones included, so that position i in the list is row i of
// the window. The saving handlers depend on this when they copy results back by index.
QList<Committees::Row> mndlPrfAussch::rows() const {
    QList<Committees::Row> all;
    for (int i = 0; i < kRows; ++i) all << row(i);
    return all;
}

// Asks the list's selection and not fach_. The two can differ: after the selection is emptied,
// fach_ still names the subject loaded last.
std::optional<QString> mndlPrfAussch::chosenSubject() const {
    const QTreeWidgetItem* chosen = form::firstSelectedRow(Fachlist());
    if (!chosen) return std::nullopt;
    return chosen->text(0);
}

bool mndlPrfAussch::LehrerList1_Open() {
    return LehrerListUpdate();
}

// A list whose read fails keeps the rows it shows.
bool mndlPrfAussch::LehrerListUpdate() {
    const auto teachers = Committees::teacherLoad();
    if (!teachers) return false;
    QTreeWidget* list = LehrerList1();
    form::refill(list, [&] {
        // A count of 3 appears as "3", while a count of 0 leaves the second column empty.
        for (const Committees::TeacherLoad& t : *teachers)
            new QTreeWidgetItem(list, {t.code, t.count > 0 ? QString::number(t.count) : QString()});
    });
    return true;
}

bool mndlPrfAussch::Fachlist_Open() {
    // The subjects have to be loaded before subjectCodes is asked for them, so a failure ends here
    // with the list untouched.
    if (!Committees::loadSubjects()) return false;
    QTreeWidget* list = Fachlist();
    const QStringList codes = Committees::subjectCodes();
    form::refill(list, [&] {
        for (const QString& code : codes) new QTreeWidgetItem(list, {code});
    });
    return true;
}

// Empties the visible fields together with the committee number, the remembered state and the
// mark. Were one of them left behind, a later save would combine the new subject's texts with the
// previous subject's number or state.
void mndlPrfAussch::clearRows() {
    for (int i = 0; i < kRows; ++i) {
        Referent(i)->clear();
        Korref(i)->clear();
        Vorsitz(i)->clear();
        AusID(i)->clear();
        storedAs_[i].clear();
        PopRaum(i)->setCurrentIndex(0);
        setMarked(i, false);
    }
}

// Runs on a change of selection and is also called directly by the saving handlers, where the
// stored rows replace whatever the fields show. Without a selected subject only the rows are
// emptied; fach_, the caption and the exam list stay.
void mndlPrfAussch::Fachlist_Change() {
    const auto subject = chosenSubject();
    if (!subject) {
        clearRows();
        return;
    }
    const auto view = Committees::loadSubject(*subject);
    if (!view) {
        // The rows and the list keep the subject they show, and so does the subject list.
        form::showChosenRow(Fachlist(), fach_);
        return;
    }
    // Has to come after the read, so that a failure keeps the rows, and before showRows, which
    // writes only the rows it is given. With three committees, rows 3 to 12 would otherwise keep
    // the previous subject's values.
    clearRows();
    fach_ = *subject;
    // If no name is found for the subject, its code serves as the caption.
    Fachnam()->setText(globalsModule::Fachname(fach_).value_or(fach_));
    showRows(view->rows);
    Pruefung()->clearSelection();
    showExams(view->exams);
}

// Writes as many rows as there are in both the list and the window, and relies on clearRows having
// emptied the rest.
void mndlPrfAussch::showRows(const QList<Committees::Row>& rows) {
    for (int i = 0; i < rows.size() && i < kRows; ++i) {
        const Committees::Row& r = rows.at(i);
        Referent(i)->setText(r.ref);
        Korref(i)->setText(r.kor);
        Vorsitz(i)->setText(r.vrs);
        AusID(i)->setText(r.id);
        storedAs_[i] = r.storedAs;
        // The last entry equal to the stored room, letter case aside; else the empty one.
        QComboBox* rooms = PopRaum(i);
        // A room that matches no entry changes nothing in this loop; the empty entry then comes
        // from clearRows, which has set index 0 beforehand.
        for (int k = 0; k < rooms->count(); ++k)
            if (rooms->itemText(k).compare(r.room, Qt::CaseInsensitive) == 0)
                rooms->setCurrentIndex(k);
    }
}

void mndlPrfAussch::PopRaum_Open(int index) {
    QComboBox* rooms = PopRaum(index);
    // Keeps the refilling from being reported as a choice of room; the block ends with the method.
    const QSignalBlocker block(rooms);
    rooms->clear();
    // The empty entry must stay first, because clearRows selects index 0 to mean no room.
    rooms->addItem(QString());
    rooms->addItems(rooms_);
    rooms->setCurrentIndex(0);
}

// Replaces whatever the field holds with the code of the teacher selected on the left. With no
// teacher selected the press changes nothing and the field can be typed in as usual. Nothing is
// stored until one of the saving buttons is pressed.
void mndlPrfAussch::Korref_MouseDown(int index) {
    if (const QTreeWidgetItem* teacher = form::firstSelectedRow(LehrerList1()))
        Korref(index)->setText(teacher->text(0));
}

void mndlPrfAussch::Vorsitz_MouseDown(int index) {
    if (const QTreeWidgetItem* teacher = form::firstSelectedRow(LehrerList1()))
        Vorsitz(index)->setText(teacher->text(0));
}

// Copies the index and not the text, which works because PopRaum_Open fills all popups from the
// same rooms_ in the same order: index 2 is the same room in each. An empty first entry stops
// here, so the button cannot clear the other rooms. Rows without an examiner get the room too.
void mndlPrfAussch::gleich_Action() {
    if (PopRaum(0)->currentText().isEmpty()) return;
    const int chosen = PopRaum(0)->currentIndex();
    for (int i = 1; i < kRows; ++i) PopRaum(i)->setCurrentIndex(chosen);
}

// Each step that fails (reported once) stops: the rows keep what the user typed, and the
// teacher list is not read again. A step that left rows as stored (their committee numbers
// now name other committees) shows the subject as stored now.
void mndlPrfAussch::Eintrag_Action() {
    if (const auto subject = chosenSubject()) {
        fach_ = *subject;
        // A working copy: save updates the number and the remembered state in it, and both are
        // copied back below once the step has succeeded. On a failure the window's own values have
        // not been touched.
        QList<Committees::Row> all = rows();
        const auto replaced = Committees::save(fach_, all);
        if (!replaced) return;
        for (int i = 0; i < kRows; ++i) {
            AusID(i)->setText(all[i].id);
            storedAs_[i] = all[i].storedAs;
        }
        // Reloads only when rows were replaced; otherwise the fields already agree with what was
        // saved, and the marks and the exam selection survive.
        if (*replaced > 0) Fachlist_Change();
    }
    // Saving can change the number of exams per teacher, so the counts are read again, even when
    // no subject was selected.
    if (!LehrerListUpdate()) return;
}

// Only success or failure is passed on; the value inside the result is not used.
bool mndlPrfAussch::Bereinigen() {
    return Committees::cleanUp().has_value();
}

void mndlPrfAussch::Eintrag13_Action() {
    if (!Bereinigen()) return;
    if (!LehrerListUpdate()) return;
}

// Takes back only the remembered states and not the committee numbers, unlike Eintrag_Action. It
// also leaves fach_ alone and works with the selected subject directly.
void mndlPrfAussch::Eintrag12_Action() {
    if (const auto subject = chosenSubject()) {
        QList<Committees::Row> all = rows();
        const auto replaced = Committees::carryToExaminers(*subject, all);
        if (!replaced) return;
        for (int i = 0; i < kRows; ++i) storedAs_[i] = all[i].storedAs;
        if (*replaced > 0) Fachlist_Change();
    }
    if (!LehrerListUpdate()) return;
}

void mndlPrfAussch::Eintrag1_Action() {
    if (const auto subject = chosenSubject()) {
        fach_ = *subject;
        // At most one row is marked, so the first hit is the only one. Without a mark the result
        // is -1 and the method goes straight on to the teacher list.
        const int m = int(marked_.indexOf(true));
        if (m >= 0) {
            // The user's selection at this moment decides, not the one radio_MouseDown made, so
            // exams can be added or dropped in between. The exam number comes from column 0, which
            // is hidden but filled as text.
            QList<qint64> exams;
            for (const QTreeWidgetItem* exam : form::selectedRows(Pruefung()))
                exams << exam->text(0).toLongLong();
            Committees::Row marked = row(m);
            // listedAs_ goes along so that each number can be matched with the identity the exam
            // had when the list was filled.
            const auto replaced = Committees::carryToExams(fach_, marked, exams, listedAs_);
            if (!replaced) return;
            storedAs_[m] = marked.storedAs;
            if (*replaced > 0) Fachlist_Change();
        }
    }
    if (!LehrerListUpdate()) return;
}

bool mndlPrfAussch::Pruefung_Open() {
    return schreibPruefungen(0);
}

// Mode 1 limits the list to the subject in fach_; any other value, such as the 0 used on opening,
// asks for the exams without naming a subject. On a failed read the list stays as it is.
bool mndlPrfAussch::schreibPruefungen(int mode) {
    const auto exams =
        Committees::examList(mode == 1 ? std::optional<QString>(fach_) : std::nullopt);
    if (!exams) return false;
    showExams(*exams);
    return true;
}

void mndlPrfAussch::showExams(const QList<Committees::ListedExam>& exams) {
    QTreeWidget* list = Pruefung();
    // Rebuilt together with the list, so that it covers exactly the exams on show. Eintrag1_Action
    // passes it on, and entries from an earlier subject would no longer belong to any row.
    listedAs_.clear();
    for (const Committees::ListedExam& e : exams) listedAs_.insert(e.number, e.identity);
    form::refill(list, [&] {
        // With the indicator hidden, the next click on any heading counts as a first click and
        // sorts ascending.
        list->header()->setSortIndicatorShown(false);
        for (const Committees::ListedExam& e : exams) {
            // The rows must be of type ExamRow, since a plain item would sort by the text of the
            // clicked column.
            auto* item = new ExamRow(list, {QString::number(e.number), e.name, e.ref});
            QFont font = item->font(1);
            font.setBold(e.bold);
            item->setFont(1, font);
            // Placed exams and groups show dark red in every column.
            for (int c = 0; c < 3; ++c) item->setForeground(c, e.bold ? kDarkRed : kBlack);
        }
    });
}

// Marks one row and selects the exams that carry its committee. The other rows are unmarked first,
// whatever follows; pressing the marked row again only takes its mark away and leaves the exam
// selection alone. A row without an examiner cannot be marked.
void mndlPrfAussch::radio_MouseDown(int index) {
    for (int i = 0; i < kRows; ++i)
        if (i != index) setMarked(i, false);
    if (marked_[index]) {
        setMarked(index, false);
        return;
    }
    const Committees::Row r = row(index);
    const QString ref = r.ref.trimmed();
    if (ref.isEmpty()) return;
    // Asked before the selection is cleared, so a failed read leaves the exams selected as they
    // were, with no row marked.
    const auto carrying = Committees::examsCarrying(fach_, r);
    if (!carrying) return;
    QTreeWidget* list = Pruefung();
    list->clearSelection();
    setMarked(index, true);
    list->setFocus();
    for (int k = 0; k < list->topLevelItemCount(); ++k) {
        QTreeWidgetItem* exam = list->topLevelItem(k);
        // Both conditions must hold. For the examiner "ab", exam 12 listed under "AB" is selected
        // if 12 is among the carrying exams; exam 13 under "CD" is not, even if its number is
        // among them.
        if (exam->text(2).compare(ref, Qt::CaseInsensitive) == 0 &&
            carrying->contains(exam->text(0).toLongLong()))
            exam->setSelected(true);
    }
}

void mndlPrfAussch::InfoKomp1_MouseDown() {
    globalsModule::ShowMessage(Committees::helpText());
}

void mndlPrfAussch::InfoKomp11_MouseDown() {
    globalsModule::ShowMessage(Committees::stepThreeHelpText());
}

void mndlPrfAussch::AutoButton4_Action() {
    close();
}

// Printing and preview share this path and differ only in the flag. The list itself is prepared by
// printing::committeeList, which is handed over as a function for PrintDispatch to call.
void mndlPrfAussch::Druck1(bool preview) {
    PrintDispatch::Job job;
    job.preview = preview;
    job.prepare = printing::committeeList;
    if (!PrintDispatch::run(job)) return;
}

void mndlPrfAussch::AutoButton2_Action() {
    Druck1(false);
}

void mndlPrfAussch::AutoButton3_Action() {
    Druck1(true);
}
