/*
 * Builds and runs a settings form around four lists: exam days, exam rooms with their seats,
 * supervision areas and supervision times. On opening, one settings read supplies the two popups,
 * and the lists are then drawn from the shared state g. The handlers pass an entry or the selected
 * texts to a storing function and redraw the list after success, rooms and areas after a fresh
 * read. The room popup, the room list and the seats field are coupled, and capacityShownFor_
 * remembers which popup entry the seats belong to. Export and import treat rooms, times and areas
 * as one set.
 */
#include "written/ui/PruefdatenS.h"

#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "oral/ui/ExamSettingsUi.h"
#include "shell/Prefs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/TimeTyping.h"
#include "written/WrittenSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using examsettings::Side;
using globalsModule::g;

namespace {

// One row per control. Index -1 marks a name used once, while the captions share the name "s" and
// are told apart by their index, so a new caption needs a free number. The constructor and the
// accessors find controls by these names and by a widget type that has to fit the kind.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Holds the form name of the row that carries BevelButton1, so the two have to change
    // together. Places on a carrier still count from the window: the button's 283, 459 lies 8
    // right of and 8 below the frame's 275, 451.
    const On frame = "RoundRectangle2";
    // The looks are const, so a row that needs a variant, such as heading.wraps() for the
    // supervision caption, derives it without changing the shared look for the other rows.
    const Look heading = px(12).bold().colour(0x0000FF).centred();
    const Look deleteCaption = px(10).bold().wraps();
    const Look small = px(11);
    const Look shown = readOnly();
    // clang-format off
    return {
        // name           idx kind              on     place                 text                         look
        {"s",              2, K::Label,         {},    {42, 29, 102, 21},    "Prüfungstage",              heading},
        {"TageList",      -1, K::List,          {},    {36, 59, 109, 319},   " Tag",                      multiSelect()},
        {"Datumplus",     -1, K::PushButton,    {},    {20, 385, 135, 20},   "Datum hinzufügen"},
        {"s",             14, K::Label,         {},    {46, 444, 63, 51},    "gewähltes Datum löschen\n", deleteCaption},
        {"AutoButton2",   -1, K::PictureButton, {},    {101, 457, 24, 26},   {},                          picture(Pictures::DataDel)},

        {"s",              3, K::Label,         {},    {179, 30, 152, 20},   "Prüfungsräume",             heading},
        {"RaumList",      -1, K::TextList,      {},    {189, 59, 131, 319},  "Raum \tKap.",               widths({89}).multiSelect()},
        {"RaumPlus",      -1, K::PushButton,    {},    {167, 385, 176, 20},  "Raum hinzufügen/ergänzen",  small},
        {"s",              9, K::Label,         {},    {168, 416, 36, 20},   "Raum",                      px(12)},
        {"sRaum1",        -1, K::Popup,         {},    {206, 414, 92, 20}},
        {"Kapa",          -1, K::Field,         {},    {301, 414, 38, 22}},
        {"s",             13, K::Label,         {},    {169, 444, 58, 47},   "gewählten Raum löschen\n",  deleteCaption},
        {"AutoButton3",   -1, K::PictureButton, {},    {223, 457, 24, 26},   {},                          picture(Pictures::DataDel)},
        {"RoundRectangle2",-1, K::RoundRectangle,{},   {275, 451, 131, 38},  {},                          fill(0xFFFFBF).border(0xFF0000)},
        {"BevelButton1",  -1, K::Bevel,         frame, {283, 459, 113, 22},  "Räume definieren",          px(11)},

        {"s",             11, K::Label,         {},    {375, 7, 121, 52},    "Aufsichtsbereiche (zusätzlich zu den Prüfungsräumen)", px(11).bold().colour(0x0000FF).centred().wraps()},
        {"asRaumList",    -1, K::TextList,      {},    {365, 59, 140, 319},  "Raum / Bereich",            multiSelect()},
        {"RaumAPlus",     -1, K::PushButton,    {},    {365, 385, 137, 20},  "Bereich hinzufügen",        small},
        {"s",              8, K::Label,         {},    {365, 416, 45, 20},   "Bereich",                   px(12)},
        {"sRaumA",        -1, K::Popup,         {},    {413, 414, 92, 20}},
        {"s",             16, K::Label,         {},    {426, 444, 63, 50},   "gewählten Bereich löschen\n", deleteCaption},
        {"AutoButton7",   -1, K::PictureButton, {},    {480, 457, 24, 26},   {},                          picture(Pictures::DataDel)},

        {"s",              4, K::Label,         {},    {541, 21, 89, 38},    "Beginn der Aufsichten",     heading.wraps()},
        {"AufsList",      -1, K::List,          {},    {545, 59, 79, 319},   "Beginn",                    multiSelect()},
        {"AufsPlus",      -1, K::PushButton,    {},    {530, 385, 109, 20},  "Zeit hinzufügen",           small},
        {"s",              7, K::Label,         {},    {542, 416, 28, 20},   "Zeit",                      px(12)},
        {"von",           -1, K::Field,         {},    {572, 414, 53, 22}},
        {"s",             15, K::Label,         {},    {537, 444, 74, 51},   "gewählte Aufsichtszeit löschen\n", deleteCaption},
        {"AutoButton4",   -1, K::PictureButton, {},    {609, 457, 24, 26},   {},                          picture(Pictures::DataDel)},

        {"s",              5, K::Label,         {},    {662, 46, 131, 20},   "In Arbeit:",                px(12).bold()},
        {"Pruefungsart",  -1, K::Field,         {},    {662, 70, 186, 20},   {},                          shown},
        {"s",              6, K::Label,         {},    {662, 100, 61, 20},   "Jahrgang",                  px(12)},
        {"Jahrgang",      -1, K::Field,         {},    {730, 100, 116, 20},  {},                          shown},
        {"s",              1, K::Label,         {},    {662, 133, 65, 56},   "Prüfungs-\rbeginn (Uhrzeit)", px(11).bold().wraps()},
        {"schrBeginn",    -1, K::Field,         {},    {662, 186, 50, 22},   {},                          centred()},
        {"AutoButton5",   -1, K::PictureButton, {},    {734, 183, 26, 26},   {},                          picture(Pictures::DataIn)},
        {"s",             12, K::Label,         {},    {759, 183, 95, 30},   "Prüfungsbeginn\rsichern",   px(10).bold().colour(0xFF0000).centred().wraps()},
        {"s",             20, K::Label,         {},    {661, 216, 195, 37},  "Ein abweichender Prüfungsbeginn kann in 'Kurse - Schüler' gesichert werden.", px(9).bold().centred().wraps()},
        {"s",             18, K::Label,         {},    {648, 299, 216, 17},  "Räume, Bereiche, Aufsichtszeiten", px(12).underline().centred()},
        {"s",             19, K::Label,         {},    {638, 325, 101, 46},  "für zukünftige Verwendungen separat speichern", px(11).right().wraps()},
        {"export",        -1, K::Bevel,         {},    {747, 328, 29, 33},   {},                          picture(Pictures::txtout)},
        {"s",             17, K::Label,         {},    {786, 340, 34, 18},   "Laden",                     px(10).bold().right()},
        {"Import",        -1, K::Bevel,         {},    {826, 328, 29, 33},   {},                          picture(Pictures::txtin)},
        {"AutoButton6",   -1, K::PictureButton, {},    {829, 475, 29, 22},   {},                          picture(Pictures::Exit1)},
    };
    // clang-format on
}

// An empty entry, then the codes; the empty one chosen.
void fillPopup(QComboBox* popup, const QStringList& codes) {
    // Clearing and refilling moves the current index, and for sRaum1 that signal runs
    // sRaum1_Change, which would look up capacities and rewrite the seats field in the middle of
    // the fill.
    const QSignalBlocker block(popup);
    popup->clear();
    // The empty entry takes index 0, so the code at position n of the list sits at popup index n +
    // 1. It also means that a popup without any codes still has a valid current entry.
    popup->addItem(QString());
    popup->addItems(codes);
    popup->setCurrentIndex(0);
}

}  // namespace

// The controls exist only once buildForm has run, so the accessors and connections have to come
// after it. The signals are connected last, which keeps the handlers quiet while the form is set
// up.
PruefdatenS::PruefdatenS() {
    setWindowTitle(QStringLiteral("Schriftliche Prüfungen"));
    // With CustomizeWindowHint the title bar gets just the buttons named here: close and minimise,
    // but no maximise, since the controls have fixed places.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    buildForm(formTable());
    setContentSize(886, 520);
    new TimeTyping(von());
    new TimeTyping(schrBeginn());
    // These two fields only display the exam kind and the year group. Without a focus policy
    // neither the Tab key nor a click puts the caret into them.
    for (QLineEdit* field : {Pruefungsart(), Jahrgang()}) {
        field->setFrame(false);
        field->setFocusPolicy(Qt::NoFocus);
    }

    // Both helpers take a member function without parameters, so the checked flag that clicked
    // carries is dropped. The bevel buttons are connected through this one as well.
    const auto button = [this](const char* name, void (PruefdatenS::*handler)()) {
        connect(control<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                handler);
    };
    // Picture buttons are AutoButton controls and report a press with Action, not with clicked,
    // hence the second helper.
    const auto picture = [this](const char* name, void (PruefdatenS::*handler)()) {
        connect(control<AutoButton>(QString::fromLatin1(name)), &AutoButton::Action, this, handler);
    };
    button("Datumplus", &PruefdatenS::Datumplus_Action);
    button("RaumPlus", &PruefdatenS::RaumPlus_Action);
    button("RaumAPlus", &PruefdatenS::RaumAPlus_Action);
    button("AufsPlus", &PruefdatenS::AufsPlus_Action);
    button("BevelButton1", &PruefdatenS::BevelButton1_Action);
    button("export", &PruefdatenS::export_Action);
    button("Import", &PruefdatenS::Import_Action);
    picture("AutoButton2", &PruefdatenS::AutoButton2_Action);
    picture("AutoButton3", &PruefdatenS::AutoButton3_Action);
    picture("AutoButton7", &PruefdatenS::AutoButton7_Action);
    picture("AutoButton4", &PruefdatenS::AutoButton4_Action);
    picture("AutoButton5", &PruefdatenS::AutoButton5_Action);
    picture("AutoButton6", &PruefdatenS::AutoButton6_Action);
    // currentIndexChanged is also sent when code moves the popup, not just on the user's choice.
    // Code that sets the index without wanting a capacity lookup therefore has to block the
    // popup's signals.
    connect(sRaum1(), &QComboBox::currentIndexChanged, this, &PruefdatenS::sRaum1_Change);
    connect(RaumList(), &TextList::itemSelectionChanged, this, &PruefdatenS::RaumList_Change);
    ContextMenu::install(this);
}

PruefdatenS* PruefdatenS::get() {
    return windows::get<PruefdatenS>();
}

// The name has to match the row in formTable, and for the captions the index has to match too. The
// same holds for the accessors that follow.
QLabel* PruefdatenS::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
QTreeWidget* PruefdatenS::TageList() const {
    return control<QTreeWidget>(QStringLiteral("TageList"));
}
TextList* PruefdatenS::RaumList() const {
    return control<TextList>(QStringLiteral("RaumList"));
}
TextList* PruefdatenS::asRaumList() const {
    return control<TextList>(QStringLiteral("asRaumList"));
}
QTreeWidget* PruefdatenS::AufsList() const {
    return control<QTreeWidget>(QStringLiteral("AufsList"));
}
QComboBox* PruefdatenS::sRaum1() const {
    return control<QComboBox>(QStringLiteral("sRaum1"));
}
QComboBox* PruefdatenS::sRaumA() const {
    return control<QComboBox>(QStringLiteral("sRaumA"));
}
QLineEdit* PruefdatenS::Kapa() const {
    return control<QLineEdit>(QStringLiteral("Kapa"));
}
QLineEdit* PruefdatenS::von() const {
    return control<QLineEdit>(QStringLiteral("von"));
}
QLineEdit* PruefdatenS::schrBeginn() const {
    return control<QLineEdit>(QStringLiteral("schrBeginn"));
}
QLineEdit* PruefdatenS::Pruefungsart() const {
    return control<QLineEdit>(QStringLiteral("Pruefungsart"));
}
QLineEdit* PruefdatenS::Jahrgang() const {
    return control<QLineEdit>(QStringLiteral("Jahrgang"));
}

// The show calls copy from g and cannot report a failure, so the read that may fail stands first
// and decides whether the window opens at all.
void PruefdatenS::Event_Open() {
    // One read for the popups and the lists; without it the window does not open.
    const std::optional<written::MasterRooms> master = written::readSettings();
    if (!master) {
        refuseOpening();
        return;
    }
    // The popups fill themselves first, then the window's own opening.
    sRaum1_Open(master->rooms);
    sRaumA_Open(master->areas);

    showRooms();
    showAreas();
    TageUpdate();
    showTimes();
    schrBeginn()->setText(g.sBeginn);
    // The Abitur flag is tested first and wins if both are set. With neither set the field keeps
    // its text.
    if (g.AbiOk)
        Pruefungsart()->setText(QStringLiteral("Schriftliches Abitur ") + QString::number(g.Jahr));
    else if (g.SEKIOk)
        Pruefungsart()->setText(QStringLiteral("Schriftliche Prüfungen ") +
                                QString::number(g.Jahr));
    Jahrgang()->setText(g.Jhrg);
    globalsModule::WindowToCenter(this);
}

// Draws from g.sTage without reading anything, so a change to the days has to have reached g
// before this is called.
void PruefdatenS::TageUpdate() {
    examsettings::showDays(TageList(), g.sTage);
}

// Reads the rooms anew and draws them from g. The return on failure comes before any drawing, so
// the list keeps its rows.
bool PruefdatenS::sRaumUpdate() {
    if (!globalsModule::LeseRaeume(QStringLiteral("s"))) return false;
    showRooms();
    return true;
}

bool PruefdatenS::asRaumUpdate() {
    if (!globalsModule::LeseRaeume(QStringLiteral("as"))) return false;
    showAreas();
    return true;
}

// Room codes and room rows stand in two shared lists, and the loop stops at the end of the shorter
// one: five codes with three rows give three lines. RaumList_Change relies on the column order,
// with the room in column 0 and its seats in column 1.
void PruefdatenS::showRooms() {
    form::refill(RaumList(), [this] {
        TextRows::Rows rows = RaumList()->rows()->newRows();
        for (qsizetype i = 0; i < g.sRaum.size() && i < g.reume.size(); ++i)
            rows.add({g.reume[i][0], g.reume[i][1]});
        RaumList()->rows()->setRows(std::move(rows));
    });
}

void PruefdatenS::showAreas() {
    examsettings::showRows(asRaumList(), g.asRaum);
}

void PruefdatenS::showTimes() {
    examsettings::showRows(AufsList(), g.ZeitenA);
}

// The list itself is handed over together with the side, so no TageUpdate follows here, unlike
// after a removal.
void PruefdatenS::Datumplus_Action() {
    examsettings::addPickedDay(Side::Written, TageList(), 2000);
}

void PruefdatenS::AutoButton2_Action() {
    // The days to remove are identified by the texts the list shows. After a failed removal the
    // list is not redrawn and the selection stays for another try.
    if (examsettings::removeDays(Side::Written, examsettings::selectedTexts(TageList())))
        TageUpdate();
}

void PruefdatenS::sRaum1_Open(const QStringList& rooms) {
    fillPopup(sRaum1(), rooms);
    // The fill ran with signals blocked, so sRaum1_Change has not noted the new entry. Without
    // this line an index from the earlier filling could stay behind and later bring back the wrong
    // room.
    capacityShownFor_ = sRaum1()->currentIndex();
}

void PruefdatenS::sRaumA_Open(const QStringList& areas) {
    fillPopup(sRaumA(), areas);
}

// Shows the seats of the room chosen in the popup. The empty entry counts as 0 seats without a
// read, so choosing it puts "0" into the field. RaumPlus_Action stores the popup's room with the
// field's number, which is why the two have to move together.
void PruefdatenS::sRaum1_Change() {
    const QString code = sRaum1()->currentText();
    const std::optional<qint64> seats = code.isEmpty() ? 0 : globalsModule::LeseKapaz(code);
    if (!seats) {
        // A capacity that could not be read is never shown, to be stored with the room: the
        // popup goes back to the room whose capacity the field shows.
        const QSignalBlocker block(sRaum1());
        // Going back is itself an index change. Unblocked, it would call this handler again and
        // start another read right after the failed one.
        sRaum1()->setCurrentIndex(capacityShownFor_);
        return;
    }
    capacityShownFor_ = sRaum1()->currentIndex();
    Kapa()->setText(QString::number(*seats));
}

// Copies the first selected room of the list into the popup and the seats field, ready to be
// changed and stored again. With several rows selected the others are ignored, and with none the
// popup and the field stay as they are.
void PruefdatenS::RaumList_Change() {
    const int row = form::firstSelectedRow(RaumList());
    if (row < 0) return;
    const QString room = RaumList()->rows()->text(row, 0);
    // The last equal entry stays chosen; the field then shows the year group's capacity.
    {
        // The choice has to stay silent, because sRaum1_Change would look the capacity up by room
        // code and would also move capacityShownFor_ for each match along the way.
        const QSignalBlocker block(sRaum1());
        for (int i = 0; i < sRaum1()->count(); ++i)
            if (sRaum1()->itemText(i).compare(room, Qt::CaseInsensitive) == 0)
                sRaum1()->setCurrentIndex(i);
    }
    capacityShownFor_ = sRaum1()->currentIndex();
    Kapa()->setText(RaumList()->rows()->text(row, 1));
}

// The new room reaches the list by way of the reread, not by adding a row here. If addChosenRoom
// reports false, the list is left alone.
void PruefdatenS::RaumPlus_Action() {
    if (!examsettings::addChosenRoom(sRaum1(), QStringLiteral("s"),
                                     globalsModule::leadingWholeNumber(Kapa()->text())))
        return;
    // The room is already stored at this point, so a failed reread takes nothing back and merely
    // leaves the old rows showing. The result is tested because sRaumUpdate is nodiscard.
    if (!sRaumUpdate()) return;
}

void PruefdatenS::RaumAPlus_Action() {
    // Areas have no seats field on this form, so 0 goes along as their capacity.
    if (!examsettings::addChosenRoom(sRaumA(), QStringLiteral("as"), 0)) return;
    if (!asRaumUpdate()) return;
}

// The refill travels along as a callback that says whether the reread worked, so the shared delete
// routine can serve both lists without knowing this window. AutoButton7_Action does the same for
// the areas.
void PruefdatenS::AutoButton3_Action() {
    examsettings::deleteSelectedRooms(RaumList(), QStringLiteral("s"), QStringLiteral("ap"),
                                      [this] { return sRaumUpdate(); });
}

void PruefdatenS::AutoButton7_Action() {
    examsettings::deleteSelectedRooms(asRaumList(), QStringLiteral("as"), QStringLiteral("as"),
                                      [this] { return asRaumUpdate(); });
}

void PruefdatenS::BevelButton1_Action() {
    // The menu item "Räume" opens the master data window on its rooms tab.
    MenuDispatch::choose(QStringLiteral("Raum"), this);
}

void PruefdatenS::AufsPlus_Action() {
    // Without a time the list is read anew; a stored one is in ZeitenA already, which a
    // failed store leaves as it was.
    if (von()->text().isEmpty()) {
        if (globalsModule::LeseAufsichtZeiten()) showTimes();
        return;
    }
    // The order matters: && stops at the first false, so without a chosen year group no store is
    // attempted. The text goes on as typed.
    if (examsettings::yearGroupChosen() && globalsModule::AufsZeitSpeichern(von()->text()))
        showTimes();
}

void PruefdatenS::AutoButton4_Action() {
    // The times are drawn from g.ZeitenA again without a reread, and only if the removal
    // succeeded.
    if (written::removeSupervisionTimes(examsettings::selectedTexts(AufsList()))) showTimes();
}

void PruefdatenS::AutoButton5_Action() {
    // Nothing needs redrawing on success, since the field already shows the time, and after a
    // failure the typed text stays for another try.
    if (!written::saveStartTime(schrBeginn()->text())) return;
}

void PruefdatenS::AutoButton6_Action() {
    close();
}

// Exports what the three lists show at this moment, not the contents of g. Only the SEKI flag
// selects the SEKI file name; any other state gets the Abitur one. The parts go out as rooms,
// times, areas, the order in which the import takes them back.
void PruefdatenS::export_Action() {
    examsettings::exportRoomSet(
        g.SEKIOk ? QStringLiteral("s Raum Aufsicht SEKI.txt")
                 : QStringLiteral("sRaum Aufsicht Abi.txt"),
        examsettings::roomSetLines(Side::Written, examsettings::shownRoomLines(RaumList()),
                                   examsettings::rowTexts(AufsList()),
                                   examsettings::rowTexts(asRaumList())));
}

void PruefdatenS::Import_Action() {
    // An empty result means there is no set to store, and the handler ends before anything is
    // touched.
    const std::optional<examsettings::RoomSet> set = examsettings::chooseRoomSet(Side::Written);
    // The whole set in one unit (the shared room lists follow it): after a failure nothing of
    // it is stored and the lists stay.
    if (!set || !examsettings::storeRoomSet(Side::Written, *set)) return;
    // The lists show the file's entries as read.
    examsettings::showRoomLines(RaumList(), set->rooms);
    // The second and third part are optional. A set that holds just rooms replaces the room list
    // and leaves the times and areas on show.
    if (set->second) examsettings::showRows(AufsList(), *set->second);
    if (set->third) examsettings::showRows(asRaumList(), *set->third);
}
