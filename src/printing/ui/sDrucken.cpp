/*
 * Builds the form from a table of control descriptions, then fetches the widgets by name and
 * connects them to the handlers. Opening fills the lists, the text and the margins, partly from
 * the shared state g and partly by reads that can fail and then stop the opening. The student
 * filter refills its list later, using a group count kept from the opening. Both output buttons go
 * through Druck1, which takes the margins, gathers the control states with selection() and hands
 * the resulting dispatch to the preview or the printer. Margins and text are written back only by
 * their own buttons, not by printing or closing.
 */
#include "printing/ui/sDrucken.h"

#include "menus/ui/ContextMenu.h"
#include "printing/SelectionLists.h"
#include "printing/WrittenDocuments.h"
#include "printing/ui/PrintWindowParts.h"
#include "shell/Prefs.h"
#include "shell/StudentLists.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/TextList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <utility>

using globalsModule::g;

namespace {

// Used both for reading at opening and for saving, so the text shown and the text stored belong to
// the same column. The value lists on both sides follow the order of this list.
const QStringList kTextColumn{QStringLiteral("Text3")};

// One row for each control: name, index, kind, rectangle as x, y, width and height, caption and
// look. The names are the keys for control() and onClick(), so a renamed row needs the same change
// there. The "dru" rows share one name and are told apart by their index, which is also the number
// dru() takes.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    const Look heading = underline().colour(0x0000FF);
    const Look green = px(11).colour(0x008040);
    const Look list = multiSelect();
    // clang-format off
    return {
        {"StaticText2",  -1, K::Label,         {}, {503, 70, 100, 20},  "Mitteilung an:",                      heading},
        {"StaticText3",  -1, K::Label,         {}, {500, 166, 100, 20}, "Protokolle",                          heading},
        {"ListTage",     -1, K::Table,         {}, {14, 15, 100, 409},  "Tage *)",                             list},
        {"ListRaum",     -1, K::Table,         {}, {120, 15, 100, 409}, "Räume *)",                            list},
        {"LehrerList",   -1, K::Table,         {}, {228, 15, 84, 409},  "Aufsicht +)",                         list},
        {"dru",           0, K::Radio,         {}, {503, 39, 100, 20},  "Gesamtplan"},
        {"dru",           3, K::Radio,         {}, {503, 92, 100, 20},  "Aufsicht +)"},
        {"dru",           4, K::Radio,         {}, {503, 115, 76, 20},  "Prüfling"},
        {"dru",           5, K::Radio,         {}, {500, 190, 139, 20}, "Prüfungsraum  *)"},
        {"dru",           6, K::Radio,         {}, {500, 340, 139, 20}, "Tischkarten  *)"},
        {"alleRaum",     -1, K::PushButton,    {}, {121, 436, 92, 20},  "alle Räume"},
        {"alleTage",     -1, K::PushButton,    {}, {24, 436, 81, 20},   "alle Tage"},
        {"alleLhr",      -1, K::PushButton,    {}, {227, 436, 83, 20},  "alle Lehrer"},
        {"RandObn1",     -1, K::Label,         {}, {503, 413, 52, 14},  "oben +-",                             green.right()},
        {"RandOb",       -1, K::Field,         {}, {558, 408, 29, 22}},
        {"Randlin1",     -1, K::Label,         {}, {548, 455, 46, 14},  "Ränder",                              green.centred()},
        {"RandLi",       -1, K::Field,         {}, {558, 431, 29, 22}},
        {"CheckSitz",    -1, K::CheckBox,      {}, {525, 235, 156, 20}, "Vordruck Sitzplan"},
        {"CheckSchuel",  -1, K::CheckBox,      {}, {525, 256, 156, 20}, "Schülernamen"},
        {"Randlin11",    -1, K::Label,         {}, {500, 215, 23, 20},  "mit",                                 px(11).colour(0x0000FF)},
        {"CheckProto",   -1, K::CheckBox,      {}, {525, 215, 156, 20}, "Protokoll"},
        {"StaticText4",  -1, K::Label,         {}, {500, 317, 100, 20}, "Tischkarten:",                        heading},
        {"CheckAufkl",   -1, K::CheckBox,      {}, {525, 277, 168, 20}, "Deckblatt Prüfungsmappe",             px(11)},
        {"AutoButton2",  -1, K::PictureButton, {}, {735, 421, 30, 27},  {},                                    picture(Pictures::Print)},
        {"AutoButton3",  -1, K::PictureButton, {}, {697, 422, 28, 26},  {},                                    picture(Pictures::Screen1)},
        {"Randlin12",    -1, K::Label,         {}, {511, 434, 44, 14},  "links",                               green.right()},
        {"SchuelerList", -1, K::TextList,      {}, {324, 14, 167, 383}, "\tName\tVorn.",                       widths({0, 80}).hideFirstColumn().multiSelect()},
        {"SchWahl",      -1, K::Popup,         {}, {324, 403, 167, 23}},
        {"alleLhr1",     -1, K::PushButton,    {}, {324, 436, 167, 20}, "alle Schüler wählen"},
        {"RandObn111",   -1, K::Label,         {}, {777, 176, 55, 35},  "Text sichern",                        px(11).bold().centred().wraps()},
        {"Zusatztext1",  -1, K::TextArea,      {}, {612, 84, 260, 83}},
        {"Randlin121",   -1, K::Label,         {}, {612, 65, 192, 20},  "Mitteilung an Prüflinge: Zusatztext", px(11).bold().centred()},
        {"CheckLogo",    -1, K::CheckBox,      {}, {692, 389, 83, 20},  "Schullogo"},
        {"BemLaden11",   -1, K::Bevel,         {}, {608, 413, 31, 35},  {},                                    picture(Pictures::txtoutPref)},
        {"Label2",       64, K::Label,         {}, {597, 455, 53, 14},  "Sichern",                             green.bold().centred()},
        {"AutoButton4",  -1, K::PictureButton, {}, {841, 436, 29, 22},  {},                                    picture(Pictures::Exit1)},
        {"Speichern",    -1, K::PictureButton, {}, {834, 176, 26, 26},  {},                                    picture(Pictures::DataIn)},
        {"CheckKopie1",  -1, K::CheckBox,      {}, {523, 138, 82, 20},  "je 1 Seite"},
    };
    // clang-format on
}

}  // namespace

sDrucken::sDrucken() {
    setWindowTitle(QStringLiteral("Drucken - schriftliches Abitur"));
    // CustomizeWindowHint switches off the default title bar buttons, so just the hints listed
    // here apply: title, close and minimise, but no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Must come before the lookups below, since control() and choiceGroup() work on the widgets
    // made here.
    buildForm(formTable());
    // Has to enclose the rectangles of the table: the text area ends at 612 + 260 = 872 across and
    // the lowest labels at 455 + 14 = 469 down, which leaves a small border.
    setContentSize(887, 481);

    listTage_ = control<QTableWidget>(QStringLiteral("ListTage"));
    listRaum_ = control<QTableWidget>(QStringLiteral("ListRaum"));
    lehrerList_ = control<QTableWidget>(QStringLiteral("LehrerList"));
    schuelerList_ = control<TextList>(QStringLiteral("SchuelerList"));
    schWahl_ = control<QComboBox>(QStringLiteral("SchWahl"));
    zusatztext1_ = control<QPlainTextEdit>(QStringLiteral("Zusatztext1"));
    // The text area scrolls up and down only; its lines wrap.
    zusatztext1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    printwindow::tintRows(listTage_, printwindow::kDayTint);
    printwindow::tintRows(listRaum_, printwindow::kRoomTint);
    printwindow::tintRows(lehrerList_, printwindow::kTeacherTint);
    printwindow::tintRows(schuelerList_, printwindow::kStudentTint);

    // One exclusive group of the five choices, none chosen at first.
    dru_ = printwindow::choiceGroup(this);
    margins_ = new printwindow::MarginFields(this);
    // These four options start switched on; CheckAufkl and CheckKopie1 are not set here.
    for (const char* name : {"CheckProto", "CheckSitz", "CheckSchuel", "CheckLogo"})
        control<QCheckBox>(QString::fromLatin1(name))->setChecked(true);
    control<QCheckBox>(QStringLiteral("CheckLogo"))->setToolTip(QStringLiteral("2500x2500 "));

    // Comes after the member lookups because connectHandlers() uses schWahl_ directly.
    connectHandlers();
    ContextMenu::install(this);
}

sDrucken* sDrucken::get() {
    return windows::get<sDrucken>();
}

// Gives null for an index without a button, such as 1 or 2, because both the group lookup and the
// cast pass null on. Callers that use the result unchecked must stay with the indexes of the form
// table.
QRadioButton* sDrucken::dru(int index) const {
    return qobject_cast<QRadioButton*>(dru_->button(index));
}

void sDrucken::connectHandlers() {
    // This signal also fires when code fills or resets the box, not just on a choice by the user;
    // SchuelerList_Open() therefore blocks it while filling.
    connect(schWahl_, &QComboBox::currentIndexChanged, this, &sDrucken::SchWahl_Change);
    printwindow::onClick(this, "alleTage", &sDrucken::alleTage_Action);
    printwindow::onClick(this, "alleRaum", &sDrucken::alleRaum_Action);
    printwindow::onClick(this, "alleLhr", &sDrucken::alleLhr_Action);
    printwindow::onClick(this, "alleLhr1", &sDrucken::alleLhr1_Action);
    printwindow::onClick(this, "BemLaden11", &sDrucken::BemLaden11_Action);
    printwindow::onClick(this, "AutoButton2", &sDrucken::AutoButton2_Action);
    printwindow::onClick(this, "AutoButton3", &sDrucken::AutoButton3_Action);
    printwindow::onClick(this, "AutoButton4", &sDrucken::AutoButton4_Action);
    printwindow::onClick(this, "Speichern", &sDrucken::Speichern_Action);
}

// ---------------------------------------------------------------- opening

void sDrucken::Event_Open() {
    // A list or the text that cannot be read: the window does not open (one message), so
    // that nothing shows empty and no empty text is saved over the stored one.
    ListTage_Open();
    ListRaum_Open();
    // The teachers are read first, and if that fails the students are not read at all. The steps
    // that follow, including the change of g.mndl, are reached only when these reads and the text
    // read have succeeded.
    if (!LehrerList_Open() || !SchuelerList_Open()) return refuseOpening();
    const std::optional<QStringList> texts = printing::yearGroupTexts(kTextColumn);
    if (!texts) return refuseOpening();

    // Comes before show(), which puts the shared values g.RaOb and g.RaLi into the fields.
    printing::takeStoredMargins(printing::Side::Written);
    margins_->show(g.RaOb, g.RaLi);
    g.mndl = false;
    // value(0) yields an empty text if the list has no entry, where at(0) would need one.
    zusatztext1_->setPlainText(texts->value(0));
    // The choice and its heading depend on the same flag, so the heading never stands alone.
    // dru(6) is used without a null check and relies on the row with index 6 in the form table.
    dru(6)->setVisible(g.AbiOk);
    control(QStringLiteral("StaticText4"))->setVisible(g.AbiOk);
    globalsModule::WindowToCenter(this);
}

void sDrucken::ListTage_Open() {
    printwindow::fillRows(listTage_, printwindow::shownDays(g.sTage));
}

// g.sRaumAnz serves as the last index here, not as a count: with 4, the five entries 0 to 4 are
// shown, and with -1 none. mid() stops at the end of the list if the index lies beyond it.
void sDrucken::ListRaum_Open() {
    printwindow::fillRows(listRaum_, g.sRaum.mid(0, g.sRaumAnz + 1));
}

// An empty result counts as success and empties the table; only a missing one leaves the rows
// alone and returns false.
bool sDrucken::LehrerList_Open() {
    const auto supervisors = printing::writtenSupervisors();
    if (supervisors) printwindow::fillRows(lehrerList_, *supervisors);
    return supervisors.has_value();
}

bool sDrucken::SchuelerList_Open() {
    // The shared student list, in the shared name order with the short surnames, replaces at
    // once what the filter's change would list for "alle Schüler": that list is not made.
    {
        // Without the block, filling the box would run SchWahl_Change() while filterGroups_ still
        // holds the count of an earlier filling. The inner scope lifts it again before the list is
        // filled, and on the early return too.
        const QSignalBlocker block(schWahl_);
        if (!globalsModule::PopFuellSch(schWahl_)) return false;
    }
    // Copied because g is shared: SchWahl_Change() needs the count that belongs to the entries now
    // in this box, even if g.AnzTut changes later.
    filterGroups_ = g.AnzTut;
    // ListFuellSch() takes this as an argument; the value is not used afterwards.
    qint64 count = 0;
    return globalsModule::ListFuellSch(schuelerList_, count);
}

// ---------------------------------------------------------------- lists

void sDrucken::SchWahl_Change() {
    const int position = schWahl_->currentIndex();
    const printing::StudentFilter filter{position, schWahl_->itemText(position), filterGroups_,
                                         g.SEKIOk};
    // A failed read keeps what was listed.
    const auto students = printing::writtenStudents(filter);
    if (!students) return;
    TextRows::Rows rows = globalsModule::studentRows(schuelerList_, *students);
    schuelerList_->rows()->setRows(std::move(rows));
}

void sDrucken::alleTage_Action() {
    printwindow::selectAllRows(listTage_);
}

void sDrucken::alleRaum_Action() {
    printwindow::selectAllRows(listRaum_);
}

void sDrucken::alleLhr_Action() {
    printwindow::selectAllRows(lehrerList_);
}

// Marks the students, whereas alleLhr_Action() marks the supervisors. It works on the rows now
// listed, so after a filter choice "all" means the students of that filter.
void sDrucken::alleLhr1_Action() {
    printwindow::selectAllRows(schuelerList_);
}

// ---------------------------------------------------------------- buttons

printing::WrittenSelection sDrucken::selection() const {
    const auto checked = [this](const char* name) {
        return control<QCheckBox>(QString::fromLatin1(name))->isChecked();
    };
    printing::WrittenSelection s;
    // Fills the part that does not depend on this window's own check boxes; the five options below
    // are then added to the same object.
    printwindow::readShared(this, dru_, s);
    s.CheckLogo = checked("CheckLogo");
    s.CheckProto = checked("CheckProto");
    s.CheckSitz = checked("CheckSitz");
    s.CheckSchuel = checked("CheckSchuel");
    s.CheckAufkl = checked("CheckAufkl");
    return s;
}

// If take() fails, nothing is printed and the two public margin fields keep the values of the
// previous dispatch. Otherwise they are set before the dispatch is built. Preview and print share
// this path and differ just in the flag handed to print().
void sDrucken::Druck1(bool preview) {
    if (!margins_->take()) return;
    Randoben = margins_->top();
    RandLinks = margins_->left();
    printwindow::print(printing::writtenDispatch(selection()), preview);
}

void sDrucken::AutoButton3_Action() {
    Druck1(true);
}

void sDrucken::AutoButton2_Action() {
    Druck1(false);
}

// Stores the margins under the same side that Event_Open() loads from. Randoben and RandLinks stay
// untouched, as they belong to the last dispatch.
void sDrucken::BemLaden11_Action() {
    if (!margins_->take()) return;
    printing::saveMargins(printing::Side::Written, margins_->top(), margins_->left());
}

void sDrucken::Speichern_Action() {
    // The value list runs parallel to kTextColumn: one column, one text. A further column would
    // need its text added at the same position.
    if (!printing::saveYearGroupTexts(kTextColumn, {zusatztext1_->toPlainText()})) return;
}

// Saves nothing here: margins or text changed since their last save are not written by this
// button.
void sDrucken::AutoButton4_Action() {
    close();
}
