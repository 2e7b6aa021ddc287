/*
 * Edits couplings of an exam room and a deliberation room under one name, on a form with a list of
 * rooms, a list of couplings and a block of edit rows. Reads and writes go through RoomCouplings;
 * the widgets hold the working state, so a typed row exists nowhere else until Eintrag_Action
 * hands it over. A room selected in the left list is copied into a field by clicking that field,
 * which eventFilter notices. Refills read first and touch the widgets after the read has
 * succeeded, so a failed read leaves the old contents visible.
 */
#include "oral/ui/Raumkoppl.h"

#include "menus/ui/ContextMenu.h"
#include "oral/RoomCouplings.h"
#include "shell/Dialogs.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Besides the colour, couplings in the room list carry a bold font, and it is the bold font that
// PLang_MouseDown tests; changing the colour has no effect on behaviour.
const QColor kCouplingText(255, 102, 102);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// The rows are not evenly spaced: one pixel lower from row 8 on, closer from row 15 on.
int rowTop(int row) {
    // Indexed from row 15, so the table needs one entry for each row from 15 up to kRows - 1. The
    // steps show the uneven spacing: row 7 is at 197, row 8 at 221 (24 lower), row 14 at 359 and
    // row 15 at 380 (21 lower).
    static const int lower[] = {380, 403, 425, 447};
    if (row <= 7) return 36 + 23 * row;
    if (row <= 14) return 37 + 23 * row;
    return lower[row - 15];
}

// The "+" and "=" labels of a row; rows 14 to 18 number the "=" first.
int plusIndex(int row) {
    // Rows 0 to 13 give 0 to 13; from row 14 on the odd numbers follow, so row 14 gives 29 and row
    // 18 gives 37.
    return row <= 13 ? row : 29 + 2 * (row - 14);
}
// Fills the numbers plusIndex leaves free: rows 0 to 13 give 14 to 27, row 14 gives 28 and row 18
// gives 36. Together the two functions use 0 to 37 once each, which must stay so because both
// signs share the control name "s" and differ by index alone.
int equalsIndex(int row) {
    return row <= 13 ? 14 + row : 28 + 2 * (row - 14);
}

// The names and indexes given here are the keys by which the accessors find the controls, so a
// renamed entry needs the same change in its accessor.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    const Look heading = bold().centred().colour(0x0000FF);
    const Look list = hideFirstColumn();
    const QString help = QStringLiteral(
        "Raum (links) anklicken und dann das Feld für den Prüfungs- bzw. Besprechungsraum. Bei "
        "den Besprechungsräumen können auch neue Räume eingegeben und auf diese Weise definiert "
        "werden.");
    // clang-format off
    QList<Control> table = {
        {"PruefRaeume",   -1, K::List,          {}, {20, 34, 141, 396},  "\tName",   list},
        {"Kopplungen",    -1, K::List,          {}, {673, 35, 140, 395}, "\tName",   list},
        {"PushButton1",   -1, K::PushButton,    {}, {20, 442, 141, 20},  "Änderung rückgängig", px(11)},
        {"KopplLoeschen", -1, K::PictureButton, {}, {678, 440, 26, 26},  {},         picture(Pictures::DataDel)},
        {"Eintrag",       -1, K::PictureButton, {}, {677, 484, 26, 26},  {},         picture(Pictures::DataIn)},
        {"AutoButton4",   -1, K::PictureButton, {}, {787, 489, 29, 22},  {},         picture(Pictures::Exit1)},
        {"st",             0, K::Label,         {}, {585, 480, 82, 32},  "Änderungen\rsichern", px(11).bold().right()},
        {"st",             1, K::Label,         {}, {29, 9, 122, 19},    "Räume",    heading},
        {"st",             2, K::Label,         {}, {681, 9, 125, 19},   "Raumkopplungen", heading},
        {"st",             3, K::Label,         {}, {711, 442, 102, 20}, "Kopplung löschen", px(11)},
        {"st",             4, K::Label,         {}, {520, 4, 147, 31},   "neue interne Bezeichnung der Raumkopplung", px(11).centred().wraps()},
        {"st",             5, K::Label,         {}, {189, 8, 108, 20},   "Prüfungsraum", centred()},
        {"st",             6, K::Label,         {}, {166, 470, 381, 58}, help,       px(11).bold().centred().colour(0xD2060B).wraps()},
        {"st",             8, K::Label,         {}, {344, 8, 136, 20},   "Besprechungsraum", centred()},
    };
    // clang-format on
    const Look sign = bold().centred().colour(0x0209A2);
    // Adds the five controls of a row at one common height: exam room, plus sign, deliberation
    // room, equals sign, coupling name. The exam room is read-only and can be filled just by
    // clicking, while the other two fields also take typing.
    for (int i = 0; i < Raumkoppl::kRows; ++i) {
        const int top = rowTop(i);
        table.append({"PLang", i, K::Field, {}, {174, top, 136, 22}, {}, readOnly()});
        table.append({"s", plusIndex(i), K::Label, {}, {315, top, 24, 21}, "+", sign});
        table.append({"BLang", i, K::Field, {}, {344, top, 136, 22}});
        table.append({"s", equalsIndex(i), K::Label, {}, {492, top, 24, 21}, "=", sign});
        table.append({"Kopp", i, K::Field, {}, {528, top, 130, 22}});
    }
    return table;
}

// The colour sits in the field's palette and not in its text, so it outlasts clear() and setText()
// until the next call here.
void setTextColour(QLineEdit* field, const QColor& colour) {
    QPalette p = field->palette();
    p.setColor(QPalette::Text, colour);
    field->setPalette(p);
}

}  // namespace

Raumkoppl::Raumkoppl() {
    setWindowTitle(QStringLiteral(" mündliche Prüfungen - Raumkopplungen"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Has to come before everything below that uses an accessor, since the accessors look up
    // controls created here.
    buildForm(formTable());
    setContentSize(833, 529);
    for (QTreeWidget* list : {PruefRaeume(), Kopplungen()})
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The name fields get no filter because a click on them copies nothing.
    for (int i = 0; i < kRows; ++i) {
        PLang(i)->installEventFilter(this);
        BLang(i)->installEventFilter(this);
    }
    setTabOrder();
    connectHandlers();
    ContextMenu::install(this);
}

Raumkoppl* Raumkoppl::get() {
    return windows::get<Raumkoppl>();
}

QTreeWidget* Raumkoppl::PruefRaeume() const {
    return control<QTreeWidget>(QStringLiteral("PruefRaeume"));
}
QTreeWidget* Raumkoppl::Kopplungen() const {
    return control<QTreeWidget>(QStringLiteral("Kopplungen"));
}
QLineEdit* Raumkoppl::PLang(int index) const {
    return control<QLineEdit>(QStringLiteral("PLang"), index);
}
QLineEdit* Raumkoppl::BLang(int index) const {
    return control<QLineEdit>(QStringLiteral("BLang"), index);
}
QLineEdit* Raumkoppl::Kopp(int index) const {
    return control<QLineEdit>(QStringLiteral("Kopp"), index);
}
QLabel* Raumkoppl::st(int index) const {
    return control<QLabel>(QStringLiteral("st"), index);
}
QLabel* Raumkoppl::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
QPushButton* Raumkoppl::PushButton1() const {
    return control<QPushButton>(QStringLiteral("PushButton1"));
}
AutoButton* Raumkoppl::AutoButton4() const {
    return control<AutoButton>(QStringLiteral("AutoButton4"));
}
AutoButton* Raumkoppl::Eintrag() const {
    return control<AutoButton>(QStringLiteral("Eintrag"));
}
AutoButton* Raumkoppl::KopplLoeschen() const {
    return control<AutoButton>(QStringLiteral("KopplLoeschen"));
}

// The member hides the static QWidget::setTabOrder of the same name, which is why the call in the
// last loop is qualified.
void Raumkoppl::setTabOrder() {
    // Rows 14 to 18 run backwards: name, deliberation room, exam room; the undo button
    // stands between rows 14 and 15.
    QList<QWidget*> order{Kopplungen(), PruefRaeume()};
    for (int i = 0; i <= 13; ++i) order << PLang(i) << BLang(i) << Kopp(i);
    for (int i = 14; i < kRows; ++i) {
        order << Kopp(i) << BLang(i) << PLang(i);
        if (i == 14) order << PushButton1();
    }
    // Links neighbours pairwise, so the order in the list is the tab order; a control left out of
    // the list is not placed by this loop.
    for (int k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

void Raumkoppl::connectHandlers() {
    connect(PushButton1(), &QPushButton::clicked, this, &Raumkoppl::PushButton1_Action);
    connect(AutoButton4(), &AutoButton::Action, this, &Raumkoppl::AutoButton4_Action);
    connect(Eintrag(), &AutoButton::Action, this, &Raumkoppl::Eintrag_Action);
    connect(KopplLoeschen(), &AutoButton::Action, this, &Raumkoppl::KopplLoeschen_Action);
}

bool Raumkoppl::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to the press alone. The second press of a double click arrives as a different event
    // type and does not copy again.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < kRows; ++i) {
            if (watched == PLang(i)) PLang_MouseDown(i);
            if (watched == BLang(i)) BLang_MouseDown(i);
        }
    }
    // The click goes on to the field, which takes the focus.
    return BaseWindow::eventFilter(watched, event);
}

void Raumkoppl::Event_Open() {
    // One read for the couplings of the list and of the edit rows; a failure opens nothing.
    const auto couplings = RoomCouplings::readCouplings();
    // The rooms are read only if the couplings could be read, and the couplings are shown only
    // after both reads succeeded.
    if (!couplings || !PruefRaeume_Open()) {
        refuseOpening();
        return;
    }
    showCouplings(*couplings);
    showEditRows(*couplings);
    globalsModule::WindowToCenter(this);
}

bool Raumkoppl::PruefRaeume_Open() {
    return RaumListUpdate();
}

// A list whose read fails keeps the rows it shows.
bool Raumkoppl::RaumListUpdate() {
    // Read before the refill starts, so that a failure returns with the old rows still in place.
    const auto rooms = RoomCouplings::readRooms();
    if (!rooms) return false;
    QTreeWidget* list = PruefRaeume();
    form::refill(list, [&] {
        for (const RoomCouplings::Room& room : *rooms) {
            auto* row = new QTreeWidgetItem(list, {QString::number(room.number), room.name});
            QFont font = row->font(1);
            // More than decoration: PLang_MouseDown recognises a coupling by this bold font in
            // column 1 and refuses it as an exam room.
            font.setBold(room.coupling);
            row->setFont(1, font);
            // Couplings stand out bold and light red among the black rooms.
            for (int c = 0; c < 2; ++c)
                row->setForeground(c, room.coupling ? kCouplingText : kBlack);
        }
    });
    return true;
}

bool Raumkoppl::KopplListUpdate() {
    const auto couplings = RoomCouplings::readCouplings();
    if (!couplings) return false;
    showCouplings(*couplings);
    return true;
}

// Column 0 is hidden but needed: KopplLoeschen_Action takes the number of the coupling to delete
// from it.
void Raumkoppl::showCouplings(const QList<RoomCouplings::Coupling>& couplings) {
    QTreeWidget* list = Kopplungen();
    form::refill(list, [&] {
        for (const RoomCouplings::Coupling& c : couplings)
            new QTreeWidgetItem(list, {QString::number(c.number), c.name});
    });
}

void Raumkoppl::LoescheKopplungen() {
    // The text colours stay as they are.
    for (int i = 0; i < kRows; ++i) {
        BLang(i)->clear();
        PLang(i)->clear();
        Kopp(i)->clear();
    }
}

bool Raumkoppl::KopplungenUpdate() {
    const auto couplings = RoomCouplings::readCouplings();
    if (!couplings) return false;
    showEditRows(*couplings);
    return true;
}

void Raumkoppl::showEditRows(const QList<RoomCouplings::Coupling>& couplings) {
    LoescheKopplungen();
    // Stops at whichever runs out first. With 5 couplings rows 5 to 18 stay empty from the
    // clearing above; with 25 the last 6 appear in the list but get no edit row.
    for (int i = 0; i < kRows && i < couplings.size(); ++i) {
        const RoomCouplings::Coupling& c = couplings[i];
        PLang(i)->setText(c.examRoom);
        BLang(i)->setText(c.deliberationRoom);
        Kopp(i)->setText(c.name);
        // Set in both cases, because a field that was blue for an earlier coupling would otherwise
        // stay blue for the new one.
        setTextColour(BLang(i), c.deliberationIsRoleB ? kBlue : kBlack);
    }
}

void Raumkoppl::PLang_MouseDown(int index) {
    const QTreeWidgetItem* row = form::firstSelectedRow(PruefRaeume());
    // Without a selected room, or with a coupling selected, the row keeps its contents.
    if (!row || row->font(1).bold()) return;
    PLang(index)->setText(row->text(1));
    // Starts the coupling's name for the user to complete: room "101" gives "101+". A name already
    // typed in this row is replaced.
    Kopp(index)->setText(row->text(1) + QLatin1Char('+'));
}

void Raumkoppl::BLang_MouseDown(int index) {
    // Takes the selected row whether bold or not, and leaves the name field alone.
    if (const QTreeWidgetItem* row = form::firstSelectedRow(PruefRaeume()))
        BLang(index)->setText(row->text(1));
}

void Raumkoppl::PushButton1_Action() {
    // Undo means reading the stored couplings again: whatever was typed since is replaced, and
    // after a failed read it stays.
    if (!KopplungenUpdate()) return;
}

void Raumkoppl::AutoButton4_Action() {
    close();
}

void Raumkoppl::Eintrag_Action() {
    QList<RoomCouplings::EditRow> rows;
    // Passes the texts of all rows, empty ones included, exactly as they stand in the fields.
    for (int i = 0; i < kRows; ++i)
        rows.append({PLang(i)->text(), BLang(i)->text(), Kopp(i)->text()});
    // Each step runs only if the one before succeeded. The edit rows are not refilled, so after
    // saving they still show what was entered.
    if (!RoomCouplings::save(rows)) return;
    if (!KopplListUpdate()) return;
    if (!RaumListUpdate()) return;
}

void Raumkoppl::KopplLoeschen_Action() {
    const QTreeWidgetItem* line = form::firstSelectedRow(Kopplungen());
    if (!line) return;
    const QString name = line->text(1);
    if (!Dialogs::twoButton(
            QStringLiteral("Soll die Raumkopplung ") + name +
                QStringLiteral(" wirklich gelöscht werden?"),
            QStringLiteral(
                "Achtung! Die Raumkopplung wird NICHT in den Prüfungen der Schüler gelöscht."),
            QStringLiteral("Löschen"), QStringLiteral("Abbruch")))
        return;
    // Number and name both come from the selected line, the number from its hidden column.
    if (!RoomCouplings::remove(line->text(0).toLongLong(), name)) return;
    // One read serves both the edit rows and the list, so they show the same state. Refilling the
    // rows also discards unsaved entries in them.
    const auto couplings = RoomCouplings::readCouplings();
    if (!couplings) return;
    showEditRows(*couplings);
    showCouplings(*couplings);
    if (!RaumListUpdate()) return;
}
