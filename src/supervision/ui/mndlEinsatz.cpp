/*
 * Shows when up to three chosen teachers are needed on the oral exam days, six days side by side,
 * and prints the grid for selected teachers. Event_Open fills the teacher list and the time rows,
 * then sets page_, and only then reads blocks, because LEintrag works from the times in the lists
 * and the labels of a page. Clicking a field copies a selected teacher into it; the Zeigen button
 * and both arrows then go through showTeachers. That method reads before it changes page_ or the
 * headings, so days and marks stay in step after a failed read. Printing goes by the rows selected
 * in the list, not by the fields.
 */
#include "supervision/ui/mndlEinsatz.h"

#include "menus/ui/ContextMenu.h"
#include "shell/globalsModule.h"
#include "shell/ui/PrintDispatch.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "supervision/DeploymentPrint.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/CellBackgroundDelegate.h"
#include "widgets/ui/RowDrag.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

using globalsModule::g;

namespace {

// The designed size of the content. layoutControls measures each change of height against kHeight,
// so the places in formTable hold exactly at that height.
constexpr int kWidth = 843;
constexpr int kHeight = 615;
// Controls from this top on sit below the lists and keep their distance to the bottom.
constexpr int kBelowLists = 540;

// Serves twice: buildForm creates the controls from it, and layoutControls reads the designed
// places back from it. Moving a control's top across kBelowLists therefore also decides whether it
// follows the bottom edge.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    const Look day = underline().colour(0x0000FF);
    // Widths of the time column and the first two teacher columns; the third teacher column
    // stretches. In a list 119 wide, 119 - 85 = 34 are left for it, less the frame and the scroll
    // bar.
    const Look dayList = widths({45, 20, 20}).px(11).rowHeight(13);
    const Look caption = px(11).bold().colour(0xFF0000);
    // clang-format off
    return {
        {"LehrerList", -1, K::Table,         {},           {16, 15, 53, 519},   "Lhr", multiSelect()},
        {"ZeitenList",  0, K::Table,         {},           {78, 24, 119, 508},  "Zeit\t1\t2\t3", dayList},
        {"TagDatum",    0, K::Label,         {},           {79, 4, 96, 21},     {}, day},
        {"ZeitenList",  1, K::Table,         {},           {203, 24, 120, 509}, "Zeit\t1\t2\t3", dayList},
        {"TagDatum",    1, K::Label,         {},           {209, 4, 96, 21},    {}, day},
        {"ZeitenList",  2, K::Table,         {},           {327, 24, 119, 508}, "Zeit\t1\t2\t3", dayList},
        {"TagDatum",    2, K::Label,         {},           {333, 4, 96, 21},    {}, day},
        {"ZeitenList",  3, K::Table,         {},           {450, 24, 120, 509}, "Zeit\t1\t2\t3", dayList},
        {"TagDatum",    3, K::Label,         {},           {451, 4, 96, 26},    {}, day},
        {"ZeitenList",  4, K::Table,         {},           {575, 24, 120, 508}, "Zeit\t1\t2\t3", dayList},
        {"TagDatum",    4, K::Label,         {},           {580, 4, 96, 21},    {}, day},
        {"Lehrer1",     0, K::Field,         {},           {76, 548, 54, 22}},
        {"st",          0, K::Label,         {},           {20, 549, 57, 20},   "Lehrer 1:", caption},
        {"Lehrer1",     1, K::Field,         {},           {151, 548, 54, 22}},
        {"st",          1, K::Label,         {},           {136, 549, 10, 20},  "2:", caption},
        {"Lehrer1",     2, K::Field,         {},           {225, 547, 54, 22}},
        {"st",          2, K::Label,         {},           {209, 550, 15, 20},  "3:", caption},
        {"TagDatum",    5, K::Label,         {},           {704, 4, 96, 21},    {}, day},
        {"ZeitenList",  5, K::Table,         {},           {699, 24, 120, 510}, "Zeit\t1\t2\t3", dayList},
        {"BevelButton1",-1, K::Bevel,        {},           {287, 547, 89, 22},  "  Zeigen", picture(Pictures::PfeilLi)},
        {"TageText1",  -1, K::Label,         {},           {671, 584, 43, 19},  "Tage:", px(11).bold().colour(0x0000FF).centred()},
        {"st",          4, K::Label,         {},           {392, 579, 190, 33}, "Ausgewählte Lehrer der Liste drucken (auch Mehrfachauswahl)", px(11).centred().wraps()},
        {"AutoButton3",-1, K::PictureButton, {},           {584, 578, 28, 25},  {}, picture(Pictures::Screen1)},
        {"AutoButton2",-1, K::PictureButton, {},           {622, 578, 30, 28},  {}, picture(Pictures::Print)},
        {"Rectangle1", -1, K::Rectangle,     {},           {388, 540, 430, 32}, {}, fill(0xFFFFBF)},
        {"st",          5, K::Label,         "Rectangle1", {405, 544, 398, 24}, "Gezeigt werden nur Prüfungen, die bereits gesichert sind.", bold().colour(0xFF0000).centred()},
        {"AutoButton4",-1, K::PictureButton, {},           {802, 582, 29, 22},  {}, picture(Pictures::Exit1)},
        {"TageText11", -1, K::Label,         {},           {20, 576, 360, 19},  "Auswahl: Lehrer auswählen und dann ein Lehrerfeld anklicken.", px(11).bold()},
        {"Tagelinks",  -1, K::PictureButton, {},           {719, 582, 24, 24},  {}, picture(Pictures::ArrowButtonL)},
        {"Tagerechts", -1, K::PictureButton, {},           {750, 582, 24, 24},  {}, picture(Pictures::ArrowButtonR)},
    };
    // clang-format on
}

}  // namespace

// Controls exist only after buildForm, so all that looks one up by name has to come after that
// call.
mndlEinsatz::mndlEinsatz() {
    setWindowTitle(QStringLiteral("Einsatz im mündlichen Abitur"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildForm(formTable());
    setContentSize(kWidth, kHeight, false);
    // The same minimum and maximum width leaves only the height to the user, which is why
    // layoutControls can ignore the width.
    content()->setMinimumSize(kWidth, 64);
    content()->setMaximumSize(kWidth, 32000);
    content()->installEventFilter(this);

    QTableWidget* teachers = LehrerList();
    CellBackgroundDelegate::install(teachers, [teachers](QPainter* gr, QSize cell, int row, int) {
        // Rows 0, 2, 4 and so on are tinted and the odd ones are white. A selected even row turns
        // white too, so a change of selection changes backgrounds, and connectHandlers has the
        // whole viewport repainted for it.
        const bool selected = teachers->selectionModel()->isRowSelected(row, QModelIndex());
        gr->fillRect(QRect(QPoint(0, 0), cell),
                     row % 2 == 0 && !selected ? QColor(255, 235, 232) : QColor(Qt::white));
        return false;
    });
    // The one column fills the list, however narrow.
    teachers->horizontalHeader()->setMinimumSectionSize(1);
    teachers->horizontalHeader()->setDefaultSectionSize(1);
    teachers->horizontalHeader()->resizeSection(0, 1);
    teachers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    teachers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    teachers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A drag carries the codes of the selected rows; nothing in the view takes it.
    RowDrag::makeSource(teachers);
    for (int k = 0; k < Deployment::kDays; ++k) {
        QTableWidget* list = ZeitenList(k);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->horizontalHeader()->setSectionsClickable(false);
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Has to follow the call above, which sets the mode of all sections at once and would fix
        // this one again.
        list->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
        // The designed widths, narrower than Qt would make a column for its heading.
        list->horizontalHeader()->setMinimumSectionSize(1);
        list->horizontalHeader()->resizeSection(0, 45);
        list->horizontalHeader()->resizeSection(1, 20);
        list->horizontalHeader()->resizeSection(2, 20);
        // A kind wider than its column is cut, not replaced by dots.
        list->setTextElideMode(Qt::ElideNone);
    }
    for (int k = 0; k < 3; ++k) {
        // A line edit takes dropped text by default, and the teacher list is a drag source. With
        // drops off, a dragged row cannot put its codes here; the mouse press seen by eventFilter
        // fills the field instead.
        Lehrer1(k)->setAcceptDrops(false);
        Lehrer1(k)->installEventFilter(this);
    }
    connectHandlers();
    ContextMenu::install(this);
}

mndlEinsatz* mndlEinsatz::get() {
    return windows::get<mndlEinsatz>();
}

// Name and index have to match a row of formTable, where the control comes from; the accessors
// below work the same way.
QTableWidget* mndlEinsatz::LehrerList() const {
    return control<QTableWidget>(QStringLiteral("LehrerList"));
}
QTableWidget* mndlEinsatz::ZeitenList(int index) const {
    return control<QTableWidget>(QStringLiteral("ZeitenList"), index);
}
QLabel* mndlEinsatz::TagDatum(int index) const {
    return control<QLabel>(QStringLiteral("TagDatum"), index);
}
QLineEdit* mndlEinsatz::Lehrer1(int index) const {
    return control<QLineEdit>(QStringLiteral("Lehrer1"), index);
}
QLabel* mndlEinsatz::st(int index) const {
    return control<QLabel>(QStringLiteral("st"), index);
}
QPushButton* mndlEinsatz::BevelButton1() const {
    return control<QPushButton>(QStringLiteral("BevelButton1"));
}
QLabel* mndlEinsatz::TageText1() const {
    return control<QLabel>(QStringLiteral("TageText1"));
}
QLabel* mndlEinsatz::TageText11() const {
    return control<QLabel>(QStringLiteral("TageText11"));
}
QFrame* mndlEinsatz::Rectangle1() const {
    return control<QFrame>(QStringLiteral("Rectangle1"));
}
AutoButton* mndlEinsatz::AutoButton2() const {
    return control<AutoButton>(QStringLiteral("AutoButton2"));
}
AutoButton* mndlEinsatz::AutoButton3() const {
    return control<AutoButton>(QStringLiteral("AutoButton3"));
}
AutoButton* mndlEinsatz::AutoButton4() const {
    return control<AutoButton>(QStringLiteral("AutoButton4"));
}
AutoButton* mndlEinsatz::Tagelinks() const {
    return control<AutoButton>(QStringLiteral("Tagelinks"));
}
AutoButton* mndlEinsatz::Tagerechts() const {
    return control<AutoButton>(QStringLiteral("Tagerechts"));
}

// Runs once, after buildForm, since the senders must exist. The repaint at the end hangs on the
// selection model the list has now; giving the list another model later would need a new
// connection.
void mndlEinsatz::connectHandlers() {
    connect(BevelButton1(), &QPushButton::clicked, this, &mndlEinsatz::BevelButton1_Action);
    connect(AutoButton2(), &AutoButton::Action, this, &mndlEinsatz::AutoButton2_Action);
    connect(AutoButton3(), &AutoButton::Action, this, &mndlEinsatz::AutoButton3_Action);
    connect(AutoButton4(), &AutoButton::Action, this, &mndlEinsatz::AutoButton4_Action);
    connect(Tagelinks(), &AutoButton::Action, this, &mndlEinsatz::Tagelinks_Action);
    connect(Tagerechts(), &AutoButton::Action, this, &mndlEinsatz::Tagerechts_Action);
    // The stripes follow the selection.
    connect(LehrerList()->selectionModel(), &QItemSelectionModel::selectionChanged,
            LehrerList()->viewport(), qOverload<>(&QWidget::update));
}

// Watches two kinds of objects: the content for its size and the three fields for a mouse press.
// The button is not checked, so a right click fills a field as well.
bool mndlEinsatz::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Resize) layoutControls();
    if (event->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < 3; ++k)
            if (watched == Lehrer1(k)) Lehrer1_MouseDown(k);
    }
    // The click goes on to the field.
    return BaseWindow::eventFilter(watched, event);
}

// Starts from the designed places, not the present ones, so repeated resizing cannot drift. With a
// content height of 715, dh is 100: the teacher list becomes 619 high and the first field moves
// from 548 to 648.
void mndlEinsatz::layoutControls() {
    // Only the height changes: the lists stretch, what lies below them keeps its distance to
    // the bottom, the day labels stay at the top.
    const int dh = content()->height() - kHeight;
    // At the smallest content height, 64, dh is -551 and 519 + dh is negative; the bound makes the
    // height 0 instead.
    LehrerList()->resize(53, std::max(0, 519 + dh));
    // The label on Rectangle1 has a top of 544 and would pass the limit, but it names a control it
    // sits on and is skipped; only Rectangle1 itself is moved.
    for (const form::Control& c : formTable()) {
        if (QString::fromLatin1(c.name) == QLatin1String("ZeitenList"))
            ZeitenList(c.index)->resize(c.place.width(), std::max(0, c.place.height() + dh));
        else if (c.on.name.isEmpty() && c.place.top() >= kBelowLists)
            control<QWidget>(QString::fromLatin1(c.name), c.index)
                ->move(c.place.left(), c.place.top() + dh);
    }
}

void mndlEinsatz::Event_Open() {
    // A view that could not read its teachers, or the blocks of the teachers it starts with,
    // would show them as free: it does not open.
    const auto codes = Deployment::readTeacherCodes();
    if (!codes) {
        refuseOpening();
        return;
    }
    LehrerList_Open(*codes);
    // Has to come before LEintrag, which reads the times back from these rows and writes into the
    // cells created here.
    for (int k = 0; k < Deployment::kDays; ++k) ZeitenList_Open(k);

    g.mndl = true;
    const qint64 n = g.mTage.size();
    page_ = Deployment::firstPage(g.mTage);
    showPage();
    // With four exam days, columns 4 and 5 are hidden, and so are the arrows and their caption, as
    // there is nothing to page to. Exactly six days leave all of them visible.
    if (n < Deployment::kDays) {
        for (qint64 k = n; k < Deployment::kDays; ++k) ZeitenList(int(k))->hide();
        Tagelinks()->hide();
        Tagerechts()->hide();
        TageText1()->hide();
    }
    // value() gives an empty text for an entry that does not exist, so fewer than three stored
    // teachers leave the remaining fields empty.
    for (int k = 0; k < 3; ++k) Lehrer1(k)->setText(g.Le.value(k));
    // The first teacher decides whether blocks are read while opening. If that entry is empty,
    // LEintrag is not called, the teacher columns stay blank and the view still opens.
    if (!g.Le.value(0).isEmpty() && !LEintrag({g.Le.value(0), g.Le.value(1), g.Le.value(2)})) {
        refuseOpening();
        return;
    }
    globalsModule::WindowToCenter(this);
}

// The blocker silences the list's own signals, not those of its model, so the view still follows
// the change. The table takes ownership of each item given to setItem.
void mndlEinsatz::LehrerList_Open(const QStringList& codes) {
    QTableWidget* list = LehrerList();
    const QSignalBlocker block(list);
    list->clearContents();
    list->setRowCount(int(codes.size()));
    for (int r = 0; r < codes.size(); ++r) list->setItem(r, 0, new QTableWidgetItem(codes[r]));
}

void mndlEinsatz::ZeitenList_Open(int index) {
    QTableWidget* list = ZeitenList(index);
    const QSignalBlocker block(list);
    list->clearContents();
    list->setRowCount(0);
    // g.mZeitenAnz is used as the last index, not as a count: a value of 10 reads indexes 0 to 10.
    // The second bound keeps the loop inside the list, and an empty list gives -1, so no row is
    // added.
    const qint64 last = std::min<qint64>(g.mZeitenAnz, g.mZeiten.size() - 1);
    for (qint64 i = 0; i <= last; ++i) {
        // Empty times get no row, so a row number is not an index into g.mZeiten. This is why
        // LEintrag passes on the texts of the rows.
        if (g.mZeiten[i].isEmpty()) continue;
        const int r = list->rowCount();
        list->insertRow(r);
        list->setItem(r, 0, new QTableWidgetItem(g.mZeiten[i]));
        // Each teacher cell gets an empty item now, because LEintrag sets texts without checking
        // for a missing item.
        for (int c = 1; c <= 3; ++c) list->setItem(r, c, new QTableWidgetItem());
    }
}

// Writes the headings only. Whoever changes page_ must also have the marks read for its labels, as
// showTeachers does. The labels need an entry for each day column.
void mndlEinsatz::showPage() {
    for (int k = 0; k < Deployment::kDays; ++k) TagDatum(k)->setText(page_.labels[k]);
}

// Empties the texts but keeps the items, which LEintrag needs. Column 0 must not be passed: it
// holds the times that LEintrag reads.
void mndlEinsatz::LLoesch(int column) {
    for (int k = 0; k < Deployment::kDays; ++k) {
        QTableWidget* list = ZeitenList(k);
        for (int r = 0; r < list->rowCount(); ++r)
            if (QTableWidgetItem* item = list->item(r, column)) item->setText(QString());
    }
}

bool mndlEinsatz::LEintrag(const QStringList& teachers) {
    return LEintrag(teachers, page_.labels);
}

// Collects the times of all day lists, reads all teachers in one call and touches the cells only
// after that has succeeded. The result is addressed by teacher, day and row, the rows in the order
// in which the times were collected.
bool mndlEinsatz::LEintrag(const QStringList& teachers, const QStringList& labels) {
    QList<QStringList> times;
    for (int k = 0; k < Deployment::kDays; ++k) {
        QTableWidget* list = ZeitenList(k);
        QStringList rows;
        for (int r = 0; r < list->rowCount(); ++r) rows << list->item(r, 0)->text();
        times << rows;
    }
    // A failed read keeps the columns as they were.
    const auto read = Deployment::teacherColumns(teachers, labels, times);
    if (!read) return false;
    const QList<Deployment::TeacherColumn>& columns = *read;
    // Column 0 holds the time, so teacher n goes to column n + 1: the second field's teacher
    // stands in column 2. More than three teachers would have no column to go to.
    for (int n = 0; n < columns.size(); ++n) {
        const int column = n + 1;
        LLoesch(column);
        for (int k = 0; k < Deployment::kDays; ++k) {
            QTableWidget* list = ZeitenList(k);
            // Bounded by the result, so rows it does not cover stay blank, as LLoesch left them.
            for (int r = 0; r < columns[n][k].size(); ++r)
                if (!columns[n][k][r].isEmpty()) list->item(r, column)->setText(columns[n][k][r]);
        }
    }
    return true;
}

// Changes the field's text only; the day lists keep the earlier teachers until Zeigen or an arrow
// reads the fields. With several rows selected the topmost counts, and with none the field keeps
// its text.
void mndlEinsatz::Lehrer1_MouseDown(int index) {
    const QStringList selected = selectedTeachers();
    if (!selected.isEmpty()) Lehrer1(index)->setText(selected.first());
}

// Gives three entries even when fields are empty, because the position decides the column. Leaving
// out an empty second field would move the third teacher into column 2.
QStringList mndlEinsatz::fieldTeachers() const {
    return {Lehrer1(0)->text(), Lehrer1(1)->text(), Lehrer1(2)->text()};
}

// Passes page_ itself, so the assignment in showTeachers changes nothing and the effect is a fresh
// read of the same days with the present fields.
void mndlEinsatz::BevelButton1_Action() {
    showTeachers(page_);
}

void mndlEinsatz::showTeachers(const Deployment::Page& page) {
    // The days change only with their teachers' blocks read.
    if (!LEintrag(fieldTeachers(), page.labels)) return;
    // Reached only when the marks for the new days are already in the lists, so page_ and the
    // headings now catch up with them.
    page_ = page;
    showPage();
}

// Turns a copy, so that page_ stays on the shown days if the read fails. Turning the page also
// takes over teachers changed in the fields since the last read.
void mndlEinsatz::Tagerechts_Action() {
    Deployment::Page next = page_;
    Deployment::pageOn(next, g.mTage);
    showTeachers(next);
}

void mndlEinsatz::Tagelinks_Action() {
    Deployment::Page next = page_;
    Deployment::pageBack(next, g.mTage);
    showTeachers(next);
}

// Walks the rows from the top, so the codes come in list order whatever the order in which they
// were selected. Lehrer1_MouseDown relies on this for its first teacher.
QStringList mndlEinsatz::selectedTeachers() const {
    QStringList codes;
    const QTableWidget* list = LehrerList();
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->selectionModel()->isRowSelected(r, QModelIndex()))
            codes << list->item(r, 0)->text();
    return codes;
}

void mndlEinsatz::Druck1(bool preview) {
    PrintDispatch::Job job;
    job.preview = preview;
    // The selection is read when this function is called, not when the job is put together. It
    // holds this, so the window has to exist until then.
    job.prepare = [this] { return DeploymentPrint::prepare(selectedTeachers()); };
    if (!PrintDispatch::run(job)) return;
}

void mndlEinsatz::AutoButton3_Action() {
    Druck1(true);
}

void mndlEinsatz::AutoButton2_Action() {
    Druck1(false);
}

void mndlEinsatz::AutoButton4_Action() {
    close();
}
