/*
 * Runs the window that divides the students of a split course between two lists. showPair() fills
 * both lists and remembers the pair in pair_, which saving, ordering by level and refilling go by.
 * Kurs1_DragRow() notes the rows when a drag starts and Kurs1_DropObject() moves them on the drop;
 * such moves change the lists alone until Sichern_Action() hands both over for storing. The
 * outcome of a save, or of an ordering that was not done, goes to settle(), which may refill the
 * lists or close the window.
 */
#include "written/ui/Kurslisten2.h"

#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/RowDrag.h"
#include "written/ui/SchrftlPruefngen.h"
#include "written/ui/Stripes.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

using globalsModule::g;

namespace {

// Name and idx are the keys by which control() finds these entries, so a rename here needs the
// accessor changed too. Controls without an index have -1.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // The hidden first column holds the student number, which dragging and saving read; the text
    // beside it is for display.
    const Look list = hideFirstColumn().multiSelect();
    const Look count = px(12).bold().colour(0x0511FF);
    const Look blue = colour(0x0B06D2);
    // clang-format off
    return {
        // name           idx kind              on  place                 text                                         look
        {"Kurs1",          0, K::Table,         {}, {22, 14, 200, 356},   "\tKurs 1",                                  list},
        {"Kurs1",          1, K::Table,         {}, {237, 14, 200, 356},  "\tKurs 2",                                  list},
        {"AnzK",           0, K::Label,         {}, {20, 370, 39, 20},    {},                                          count},
        {"AnzK",           1, K::Label,         {}, {398, 370, 39, 20},   {},                                          count.right()},
        {"StaticText22",  -1, K::Label,         {}, {86, 381, 164, 40},   "Schüler einzeln per 'drag\nand drop' verteilen", blue},
        {"StaticText221", -1, K::Label,         {}, {262, 380, 116, 20},  "oder nach Niveau",                          blue.centred()},
        {"Niveau",        -1, K::PushButton,    {}, {285, 402, 79, 20},   "ordnen"},
        {"StaticText20",  -1, K::Label,         {}, {86, 435, 70, 20},    "Kurslehrer"},
        {"Kurslehrer2",   -1, K::Field,         {}, {162, 434, 191, 22}},
        {"StaticText21",  -1, K::Label,         {}, {86, 459, 70, 20},    "Kurs"},
        {"Kursname2",     -1, K::Field,         {}, {162, 458, 191, 22}},
        {"StaticText1",   -1, K::Label,         {}, {132, 494, 120, 24},  "Einteilung sichern",                        centred()},
        {"Sichern",       -1, K::Bevel,         {}, {264, 488, 33, 33},   {},                                          picture(Pictures::DataIn)},
        {"AutoButton1",   -1, K::PictureButton, {}, {411, 494, 29, 22},   {},                                          picture(Pictures::Exit1)},
    };
    // clang-format on
}

}  // namespace

Kurslisten2::Kurslisten2() {
    setWindowTitle(QStringLiteral("Geteilte Kurse"));
    // CustomizeWindowHint switches the default title bar hints off, so the wanted ones are listed;
    // the maximise button is left out, as the controls have fixed places.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    buildForm(formTable());
    setContentSize(457, 532);

    // The handlers capture k by value: they run long after the loop and must still know their own
    // list.
    for (int k = 0; k < 2; ++k) {
        QTableWidget* list = Kurs1(k);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setWordWrap(false);
        list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        written::installStripes(list, false);
        // Both lists take rows of the other one (the list's opening); a drag back onto its
        // own list is refused while it moves.
        RowDrag::makeSource(list, [this, k](QAbstractItemView*, int) { return Kurs1_DragRow(k); });
        RowDrag::makeTarget(
            list, [this, k](const RowDrag::Drop&) { Kurs1_DropObject(k); },
            [list](const RowDrag::Drop& drop) { return drop.drag.source != list; });
    }
    connect(Niveau(), &QPushButton::clicked, this, &Kurslisten2::Niveau_Action);
    connect(Sichern(), &QPushButton::clicked, this, &Kurslisten2::Sichern_Action);
    connect(AutoButton1(), &AutoButton::Action, this, &Kurslisten2::AutoButton1_Action);
}

Kurslisten2* Kurslisten2::get() {
    return windows::get<Kurslisten2>();
}

QTableWidget* Kurslisten2::Kurs1(int index) const {
    return control<QTableWidget>(QStringLiteral("Kurs1"), index);
}
QLabel* Kurslisten2::AnzK(int index) const {
    return control<QLabel>(QStringLiteral("AnzK"), index);
}
QLabel* Kurslisten2::StaticText221() const {
    return control<QLabel>(QStringLiteral("StaticText221"));
}
QPushButton* Kurslisten2::Niveau() const {
    return control<QPushButton>(QStringLiteral("Niveau"));
}
QLineEdit* Kurslisten2::Kurslehrer2() const {
    return control<QLineEdit>(QStringLiteral("Kurslehrer2"));
}
QLineEdit* Kurslisten2::Kursname2() const {
    return control<QLineEdit>(QStringLiteral("Kursname2"));
}
QPushButton* Kurslisten2::Sichern() const {
    return control<QPushButton>(QStringLiteral("Sichern"));
}
AutoButton* Kurslisten2::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}

void Kurslisten2::Event_Open() {
    Clearschueler();
    // Empty lists would be stored as the division: without the examinees it does not open.
    if (!leseSchueler()) {
        refuseOpening();
        return;
    }
    globalsModule::WindowToCenter(this);
}

void Kurslisten2::Clearschueler() {
    for (int k = 0; k < 2; ++k) form::refill(Kurs1(k), {});
}

void Kurslisten2::appendRow(int list, const QString& number, const QString& text) {
    QTableWidget* l = Kurs1(list);
    // Taken before the insertion, the row count is the index of the new last row. The table takes
    // ownership of the items.
    const int row = l->rowCount();
    l->insertRow(row);
    l->setItem(row, 0, new QTableWidgetItem(number));
    l->setItem(row, 1, new QTableWidgetItem(text));
}

// The handed-over pair counts for this first filling; later refills go by pair_.
bool Kurslisten2::leseSchueler() {
    return showPair(splitcourses::handedOver());
}

bool Kurslisten2::showPair(const splitcourses::Pair& pair) {
    // The read comes first: if it fails, pair_, both lists and the counts are still as they were.
    const auto shown = splitcourses::readPair(pair);
    if (!shown) return false;
    pair_ = shown->pair;
    Clearschueler();
    for (int k = 0; k < 2; ++k) {
        const QList<splitcourses::Row>& rows = shown->rows[size_t(k)];
        // A course without students shows a blank count rather than 0; addToCount() copes with
        // that.
        AnzK(k)->clear();
        if (rows.isEmpty()) continue;
        for (const splitcourses::Row& r : rows) appendRow(k, r.number, r.text);
        AnzK(k)->setText(QString::number(rows.size()));
    }
    // The noted row numbers belong to the lists just replaced, so a drop must find nothing to
    // move.
    carried_.clear();
    VonListe = -1;
    Kurslehrer2()->setText(g.Lehrer2[1]);
    Kursname2()->setText(g.Kursart2[1] + QLatin1Char(' ') + g.Fach2[1]);
    // A kind ending in 3 is the one that TimeSheet::levelsOf() gives both levels, so only there is
    // something to order by.
    const bool levels = g.AbiOk && g.Kursart2[1].endsWith(QLatin1Char('3'));
    Niveau()->setVisible(levels);
    StaticText221()->setVisible(levels);
    return true;
}

// Notes what is carried and leaves the rows in place until the drop, so a drag given up changes
// nothing and the next one overwrites the notes. The noted row numbers hold only while the source
// list is unchanged.
QStringList Kurslisten2::Kurs1_DragRow(int index) {
    QTableWidget* list = Kurs1(index);
    VonListe = index;
    carried_.clear();
    QStringList numbers;
    for (int row : form::selectedRows(list)) {
        carried_.append({row, list->item(row, 0)->text(), list->item(row, 1)->text()});
        numbers << carried_.last().number;
    }
    return numbers;
}

void Kurslisten2::addToCount(int list, qint64 change) {
    // An empty count reads as 0.
    const qint64 count = AnzK(list)->text().toLongLong() + change;
    AnzK(list)->setText(QString::number(count));
}

void Kurslisten2::Kurs1_DropObject(int index) {
    // Nothing moves when the drop is on the list it came from, no drag was noted (-1) or no row
    // was selected.
    if (index == VonListe || VonListe < 0 || carried_.isEmpty()) return;
    for (const Carried& c : std::as_const(carried_)) appendRow(index, c.number, c.text);
    // From the bottom up, so the noted rows keep their places while others go.
    QList<Carried> leaving = carried_;
    // With rows 1 and 3 leaving, removing 1 first would turn 3 into 2, and the wrong row would go.
    std::sort(leaving.begin(), leaving.end(),
              [](const Carried& a, const Carried& b) { return a.row > b.row; });
    for (const Carried& c : leaving) Kurs1(VonListe)->removeRow(c.row);
    const qint64 moved = carried_.size();
    addToCount(VonListe, -moved);
    addToCount(index, moved);
    // A second drop without a new drag then finds nothing to move.
    carried_.clear();
}

// The numbers come from the hidden column in the order shown. The editor is refreshed before
// settle() runs, as that may close this window.
void Kurslisten2::Sichern_Action() {
    std::array<QStringList, 2> numbers;
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < Kurs1(k)->rowCount(); ++r) numbers[k] << Kurs1(k)->item(r, 0)->text();
    const splitcourses::Outcome outcome = splitcourses::saveDivision(pair_, numbers);
    // The course editor shows what is stored now, whatever the save came to. A failed refill
    // keeps its rows, and the editor fills them again before its next change.
    if (SchrftlPruefngen* editor = SchrftlPruefngen::get())
        static_cast<void>(editor->KursListNeu());
    settle(outcome);
}

void Kurslisten2::settle(splitcourses::Outcome outcome) {
    switch (outcome) {
        case splitcourses::Outcome::CoursesChanged:
            // The pair it showed is no more: nothing here could be stored.
            close();
            return;
        // Refilling drops the moves not yet stored, since they were made on an outdated set of
        // students.
        case splitcourses::Outcome::StudentsChanged:
            // A failed read keeps the lists, and the next save refuses them again.
            static_cast<void>(showPair(pair_));
            return;
        case splitcourses::Outcome::Done:
        // A failed save keeps the lists as arranged, so the division can be saved again.
        case splitcourses::Outcome::Failed:
            return;
    }
}

void Kurslisten2::AutoButton1_Action() {
    close();
}

void Kurslisten2::Niveau_Action() {
    // The ordering gets pair_ and not the rows on screen, so a division made by hand is replaced
    // when it succeeds.
    const splitcourses::Ordering ordered = splitcourses::orderByLevel(pair_);
    if (ordered.outcome != splitcourses::Outcome::Done) {
        settle(ordered.outcome);
        return;
    }
    for (int k = 0; k < 2; ++k) {
        const QList<splitcourses::Row>& rows = ordered.lists[size_t(k)];
        form::refill(Kurs1(k), [&] {
            for (const splitcourses::Row& r : rows) appendRow(k, r.number, r.text);
        });
        AnzK(k)->setText(QString::number(rows.size()));
    }
}
