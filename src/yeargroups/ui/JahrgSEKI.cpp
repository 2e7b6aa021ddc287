/*
 * Runs the window for the lower-secondary year groups: choosing, saving and deleting them, and
 * loading students from the sibling program. The list selection leads: its change handler makes
 * the chosen name current in the shared state g, and showRecord carries the stored record into the
 * fields. The ID label holds the number of the row a save writes to, so it is filled and cleared
 * together with the fields. After a load or a deletion the list is refilled and the choice settled
 * again; a loaded name without a row goes through makeCurrent, JgUpdate1 and SchUpdate instead.
 */
#include "yeargroups/ui/JahrgSEKI.h"

#include "imports/LowerSiblingImport.h"
#include "menus/ui/ContextMenu.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/WindowHelpers.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using globalsModule::g;
using yeargroups::SchoolLevel;

namespace {

// Name and index together identify a control for the accessors used below, as in St(15) or
// Semester(0). The switches and the Abschl1 popup have no text here; their opening handlers supply
// it.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Positions are those of the window, also for rows on a panel: Hinzu at x 426 lies 149 pixels
    // inside Rectangle2, which begins at x 277.
    const On rect2 = "Rectangle2";
    // This panel lies on Rectangle2 and gives the half-year radios a parent of their own. Qt makes
    // radio buttons with the same parent exclude each other, so placed directly on Rectangle2,
    // choosing "1. Hj" would undo the choice of "Klasse 9" or "Klasse 10".
    const On rect1 = "Rectangle1";
    const Look blueNote = px(10).colour(0x0000FF).centred().wraps();
    // clang-format off
    return {
        // The year groups and the chosen one's settings.
        // name               idx kind              on      place                  text                      look
        {"SEKIList",          -1, K::List,          {},     {41, 33, 176, 94},     "Prüfungsdateiname"},
        {"SEKIJgID",          -1, K::Label,         {},     {225, 33, 33, 20},     "ID",                     hidden().disabled()},
        {"St",                14, K::Label,         {},     {221, 56, 49, 33},     "Datei löschen",          px(11).centred().wraps()},
        {"SEKIJgLoeschen",    -1, K::Bevel,         {},     {230, 91, 32, 32},     {},                       picture(Pictures::DataDelete)},
        {"St",                13, K::Label,         {},     {43, 140, 114, 20},    "Prüfungen im Jahr:",     px(11).bold().colour(0xAC0000)},
        {"SEKIJahr",          -1, K::Field,         {},     {164, 138, 66, 22},    {},                       digits(4)},
        {"St",                12, K::Label,         {},     {44, 169, 114, 20},    "Schulform:",             bold().colour(0x0000FF)},
        {"Schulform1",        -1, K::Field,         {},     {164, 167, 66, 22},    {},                       limit(4)},
        {"St",                18, K::Label,         {},     {43, 191, 48, 20},     "Fächer",                 px(11).colour(0x0000FF)},
        {"SEKIFaecher",       -1, K::TextArea,      {},     {39, 210, 189, 36}},
        {"St",                20, K::Label,         {},     {39, 253, 114, 20},    "Schule (kurz):",         colour(0x0000FF)},
        {"Schule12",          -1, K::Field,         {},     {164, 251, 66, 22},    {},                       limit(4)},
        {"Schule11",          -1, K::Field,         {},     {39, 278, 266, 22}},
        {"St",                19, K::Label,         {},     {39, 297, 48, 20},     "Schule",                 px(11).colour(0x0000FF)},
        {"St",                11, K::Label,         {},     {39, 323, 169, 36},    "Benötigte Fachkürzel,  Jahr, Schule, Schulform speichern", px(11).wraps()},
        {"SEKIFachSpeichern", -1, K::Bevel,         {},     {229, 320, 33, 33},    {},                       picture(Pictures::DataIn)},

        // The students.
        {"SchuelerList",      -1, K::TextList,      {},     {622, 7, 195, 409},    "\tName\tVorn.",           widths({0, 80}).hideFirstColumn().multiSelect().sortable()},
        {"SchNeu1",           -1, K::PushButton,    {},     {337, 264, 97, 20},    "Bereinigen"},
        {"St",                 9, K::Label,         {},     {337, 289, 96, 27},    "doppelte Schüler löschen", px(11).centred().wraps()},
        {"SchNeu",            -1, K::PushButton,    {},     {455, 264, 155, 20},   "neuer Schüler"},
        {"SchLoeschen",       -1, K::Bevel,         {},     {455, 296, 32, 32},    {},                       picture(Pictures::DataDelete)},
        {"St",                 0, K::Label,         {},     {490, 295, 83, 37},    "Schüler löschen/\nspeichern", blueNote},
        {"SchSpeichern",      -1, K::Bevel,         {},     {577, 295, 33, 33},    {},                       picture(Pictures::DataIn)},
        {"St",                 4, K::Label,         {},     {369, 341, 84, 20},    "Schülername",            colour(0x0000FF)},
        {"SchName",           -1, K::Field,         {},     {455, 340, 155, 22}},
        {"St",                 5, K::Label,         {},     {369, 368, 77, 20},    "Vorname",                colour(0x0000FF)},
        {"SchVorname",        -1, K::Field,         {},     {455, 367, 155, 22}},
        {"St",                 6, K::Label,         {},     {369, 396, 77, 20},    "Klasse"},
        {"SchTutor",          -1, K::Field,         {},     {455, 394, 44, 22}},
        {"St",                 8, K::Label,         {},     {507, 393, 48, 27},    "Schüler\nnummer",        blueNote},
        {"SchNummer",         -1, K::Field,         {},     {558, 394, 52, 22},    {},                       readOnly()},
        {"St",                 7, K::Label,         {},     {369, 423, 40, 20},    "Schule"},
        {"Schule1",           -1, K::Field,         {},     {455, 421, 247, 22}},

        // The take-over from the sibling lower-secondary program ("Daten laden").
        {"DatLaden",          -1, K::Check,         {},     {288, 33, 304, 22}},
        {"Rectangle2",        -1, K::Rectangle,     {},     {277, 57, 333, 204},   {},                       fill(0xEEEEEE)},
        {"St",                16, K::Label,         rect2,  {291, 65, 86, 21},     "Daten laden:",           underline()},
        {"Hinzu",             -1, K::Check,         rect2,  {426, 65, 144, 22}},
        {"St",                15, K::Label,         rect2,  {293, 94, 124, 31},    "Neue Bezeichnung im Prüfungsprogramm:", px(11).colour(0xBB0000).wraps()},
        {"JgBezeichnungSEKI", -1, K::Field,         rect2,  {426, 97, 162, 22}},
        {"St",                 1, K::Label,         rect2,  {291, 124, 129, 45},   "Daten aus Jahrgang: (Jahrgangsbezeichnung in 'Tessaril')", px(11).colour(0xFF0000).wraps()},
        {"SEKIJgBezeichnung", -1, K::Field,         rect2,  {426, 133, 80, 22}},
        {"Abschl1",           -1, K::Popup,         rect2,  {521, 134, 67, 20},    {},                       px(12)},
        {"St",                 3, K::Label,         rect2,  {516, 153, 76, 22},    "Prüfungen",              px(11).colour(0x0000FF).centred().wraps()},
        {"St",                 2, K::Label,         rect2,  {291, 172, 59, 15},    "Daten aus:",             px(11)},
        {"SEKIKlasse9",       -1, K::Radio,         rect2,  {293, 191, 79, 20},    "Klasse 9",               px(11)},
        {"SEKIKlasse10",      -1, K::Radio,         rect2,  {377, 191, 80, 20},    "Klasse 10",              px(11)},
        {"Rectangle1",        -1, K::Rectangle,     rect2,  {463, 186, 127, 32},   {},                       fill(0xEEEEEE)},
        {"Semester",           0, K::Radio,         rect1,  {470, 191, 50, 20},    "1. Hj",                  px(11)},
        {"Semester",           1, K::Radio,         rect1,  {532, 191, 50, 20},    "2. Hj",                  px(11)},
        {"SchImportSEKI",     -1, K::PushButton,    rect2,  {293, 219, 154, 20},   "Daten laden"},
        {"RoundRectangle1",   -1, K::RoundRectangle,rect2,  {288, 249, 312, 3},    {},                       fill(0x004080)},

        // The hint and the close button.
        {"InfoKomp211112",    -1, K::Canvas,        {},     {51, 386, 36, 36},     {},                       picture(Pictures::Alertmini)},
        {"Label1",            35, K::Label,         {},     {96, 379, 182, 74},    "Wichtig! \nLöschen Sie nach dem Einrichten einer neuen Datei die Prüfungs-dateien vergangener Jahre.", px(10).bold().colour(0xFF0000).wraps()},
        {"AutoButton1",       -1, K::PictureButton, {},     {791, 433, 29, 22},    {},                       picture(Pictures::Exit1)},
    };
    // clang-format on
}

}  // namespace

// The level given to the base class must be the one the handlers below pass to the store
// functions, or the list and the actions would concern different year groups.
JahrgSEKI::JahrgSEKI() : YearGroupManager(SchoolLevel::Lower) {
    setWindowTitle(QStringLiteral("Jahrgänge/Schüler"));
    // Comes before the connections, which need the finished controls.
    buildForm(formTable());
    connectStudentPanel();
    setContentSize(837, 479);
    ContextMenu::install(this);

    connect(SEKIList(), &QTreeWidget::itemSelectionChanged, this, &JahrgSEKI::SEKIList_Change);
    // Save and delete are of kind Bevel in the form table and report through clicked, while the
    // close button is a PictureButton and reports through Action. A control given another kind in
    // the table needs its connection changed to suit.
    connect(SEKIFachSpeichern(), &QPushButton::clicked, this, &JahrgSEKI::SEKIFachSpeichern_Action);
    connect(SEKIJgLoeschen(), &QPushButton::clicked, this, &JahrgSEKI::SEKIJgLoeschen_Action);
    connect(AutoButton1(), &AutoButton::Action, this, &JahrgSEKI::AutoButton1_Action);
    connect(DatLaden(), &class_iOS_Button::ValueChanged, this, &JahrgSEKI::DatLaden_ValueChanged);
    connect(Hinzu(), &class_iOS_Button::ValueChanged, this, &JahrgSEKI::Hinzu_ValueChanged);
    connect(SchImportSEKI(), &QPushButton::clicked, this, &JahrgSEKI::SchImportSEKI_Action);
}

// The year groups come first; if they cannot be read, the students are not tried. The switches and
// the popup are set up once both lists are there.
void JahrgSEKI::Event_Open() {
    // The controls' opening handlers first, then the window's own. A list that cannot be read
    // keeps the window from opening.
    if (!SEKIList_Open() || !SchuelerList_Open()) {
        refuseOpening();
        return;
    }
    DatLaden_Open();
    Abschl1_Open();
    Hinzu_Open();
    // The whole load panel starts hidden, with the half-year radios nested in it, until DatLaden
    // is switched on.
    Rectangle2()->hide();
    globalsModule::WindowToCenter(this);
}

void JahrgSEKI::Event_Close() {
    // While the program quits, no window is opened again.
    if (windows::quitting()) return;
    // Brings the start window's own list up to date with what was loaded or deleted here.
    Startfenster::get()->SEKIListUpdate();
}

void JahrgSEKI::AutoButton1_Action() {
    close();
}

// SEKIList_Change is passed for a selection that the refill takes away. It then finds no row,
// empties the current year group and clears the fields.
bool JahrgSEKI::SEKIListUpdate() {
    return refillYearGroups(SEKIList(), [this] { SEKIList_Change(); });
}

bool JahrgSEKI::SEKIList_Open() {
    if (!SEKIListUpdate()) return false;
    SEKIJgBezeichnung()->clear();
    // Removes the form's text "ID", since SEKIFachSpeichern_Action hands this label's text to the
    // store as the row number.
    SEKIJgID()->clear();
    return true;
}

// Empties the fields and the row number together, so that no number is left behind that belongs to
// values no longer shown. The shared g.Jahr and g.Schulform are not touched.
void JahrgSEKI::clearRecord() {
    for (QLineEdit* field : {SEKIJahr(), Schulform1(), Schule12(), Schule11()}) field->clear();
    SEKIFaecher()->clear();
    SEKIJgID()->clear();
}

// Without a name the current year group is emptied and the lower-secondary flag set. If
// setYearGroup returns false, the handler leaves before anything is cleared, so the fields keep
// their contents and keepRefusedChoice sees to the list.
void JahrgSEKI::SEKIList_Change() {
    const QTreeWidgetItem* row = form::firstSelectedRow(SEKIList());
    const QString name = row ? row->text(0) : QString();
    if (name.isEmpty()) {
        if (!globalsModule::setYearGroup(QString(), false, true, false)) {
            keepRefusedChoice(SEKIList());
            return;
        }
        // Clearing depends on the missing row, not on the empty name: a selected row without text
        // leaves the fields and students as they were.
        if (!row) {
            clearRecord();
            form::refill(SchuelerList(), {}, [this] { SchuelerList_Change(); });
        }
        return;
    }
    if (!chooseYearGroup(SEKIList(), name)) return;
}

// Shows the record of g.Jhrg anew. The load needs this for a name that has no list row, where no
// selection change leads to showRecord.
void JahrgSEKI::JgUpdate1() {
    if (!yeargroups::databaseConnected(QStringLiteral("Keine Verbindung zur Datenbank."))) return;
    std::optional<yeargroups::YearGroupRecord> record;
    // A record that cannot be read shows none.
    if (!yeargroups::readYearGroup(SchoolLevel::Lower, g.Jhrg, record)) record.reset();
    showRecord(record);
}

void JahrgSEKI::showRecord(const std::optional<yeargroups::YearGroupRecord>& record) {
    if (!record) {
        // Nothing is shown that a save could write into another year group's row.
        clearRecord();
        return;
    }
    // Year and school form go into g as well as into the fields, so that the shared state matches
    // the record on show. Later edits in the fields do not reach g from here.
    g.Jahr = record->year;
    SEKIJahr()->setText(QString::number(record->year));
    SEKIJgID()->setText(QString::number(record->number));
    g.Schulform = record->schoolForm;
    Schulform1()->setText(record->schoolForm);
    Schule11()->setText(record->school);
    Schule12()->setText(record->schoolShort);
    SEKIFaecher()->setPlainText(record->subjects);
}

// The order is that of YearGroupInput: year, school, short name, subjects, school form. Schule11
// holds the school and Schule12 its short name; swapped, both would still compile and be stored in
// the wrong columns.
void JahrgSEKI::SEKIFachSpeichern_Action() {
    yeargroups::saveYearGroup(SchoolLevel::Lower, SEKIJgID()->text(),
                              {SEKIJahr()->text(), Schule11()->text(), Schule12()->text(),
                               SEKIFaecher()->toPlainText(), Schulform1()->text()});
}

void JahrgSEKI::SEKIJgLoeschen_Action() {
    // Only the year group that is chosen here and current is deleted; its rooms stay.
    const QTreeWidgetItem* row = form::firstSelectedRow(SEKIList());
    // After a load the current name may have no row while another one is selected. With "9a"
    // selected and "10b" current, the button does nothing.
    if (g.Jhrg.isEmpty() || !row || row->text(0) != g.Jhrg) return;
    // Held as a copy, so that the name confirmed in the dialog is also the name deleted.
    const QString name = g.Jhrg;
    if (!globalsModule::ConfirmDelete(QStringLiteral("en die Daten ") + name + QStringLiteral(" ")))
        return;
    if (!yeargroups::deleteYearGroup(SchoolLevel::Lower, name)) return;
    // The list no longer contains the name, so the lost selection runs SEKIList_Change, which
    // empties g.Jhrg, the fields and the students. After a deletion that was rolled back this is
    // not reached, and the window stays as it was.
    if (!SEKIListUpdate()) return;
}

void JahrgSEKI::DatLaden_Open() {
    DatLaden()->Initialize(11, QStringLiteral("Schüler laden / hinzufügen"), false, Qt::black,
                           Qt::black);
}

// The panel is shown with an empty target name, so each load from a newly opened panel needs a
// name typed in or set through Hinzu.
void JahrgSEKI::DatLaden_ValueChanged() {
    const bool on = DatLaden()->Value();
    Rectangle2()->setVisible(on);
    if (on)
        JgBezeichnungSEKI()->clear();
    else
        Hinzu()->setValue(false);  // set in code: caption and name field stay
}

void JahrgSEKI::Abschl1_Open() {
    // Holds back the popup's signals until the function ends, so that clearing and filling it does
    // not look like a choice by the user.
    const QSignalBlocker block(Abschl1());
    Abschl1()->clear();
    Abschl1()->addItems({QStringLiteral("alle"), QStringLiteral("ESA"), QStringLiteral("MSA"),
                         QStringLiteral("MSA (Gym)")});
    // Starts on "alle". The load receives the text of the entry, not its index, so rewording an
    // entry changes what SchImportSEKI is given.
    Abschl1()->setCurrentIndex(0);
}

void JahrgSEKI::Hinzu_Open() {
    Hinzu()->Initialize(11, QStringLiteral("Schüler hinzufügen"), false, Qt::black, Qt::black);
}

// Off means a new year group, on means the current one: with g.Jhrg "10b" the target field gets
// "10b". With nothing current the user is told to choose first and the switch is set back. The
// load reads the field, so text typed over the prefilled name counts.
void JahrgSEKI::Hinzu_ValueChanged() {
    if (!Hinzu()->Value()) {
        JgBezeichnungSEKI()->clear();
        St(15)->setText(QStringLiteral("Neue Dateibezeichung im Prüfungsprogramm"));
    } else if (g.Jhrg.isEmpty()) {
        Dialogs::message(QStringLiteral("Bitte zuerst einen Jahrgang wählen."));
        Hinzu()->setValue(false);
    } else {
        St(15)->setText(QStringLiteral("Dateibezeichung im Prüfungsprogramm"));
        JgBezeichnungSEKI()->setText(g.Jhrg);
    }
}

// The panel is read in full before the run, and its target is used again afterwards. Both class
// radios are passed, so "neither chosen" can be recognised; of the half-years only the first is
// passed, so "2. Hj" and no choice both arrive as false.
void JahrgSEKI::SchImportSEKI_Action() {
    const imports::LowerPanel panel{SEKIJgBezeichnung()->text(),
                                    JgBezeichnungSEKI()->text(),
                                    SEKIKlasse9()->isChecked(),
                                    SEKIKlasse10()->isChecked(),
                                    Semester(0)->isChecked(),
                                    SEKIJahr()->text(),
                                    Hinzu()->Value(),
                                    Abschl1()->currentText()};
    if (!imports::SchImportSEKI(panel)) return;
    // The run ends as a choice of the named year group does: the list is filled anew and that
    // year group chosen in it; a name without a year group is made current all the same.
    // A list that cannot be read stays as it was, and so does the current year group.
    QTreeWidget* list = SEKIList();
    // No change handler is passed here, unlike in SEKIListUpdate: the current year group is to be
    // replaced by the loaded one, not emptied in between.
    if (!refillYearGroups(list)) return;
    const auto rows = list->findItems(panel.target, Qt::MatchExactly);
    if (!rows.isEmpty()) {
        // Selects the row as well, and SEKIList_Change then loads the year group, so the steps
        // below are left to names without a row.
        list->setCurrentItem(rows.first());
        return;
    }
    // JgUpdate1 reads by g.Jhrg, so the name must be current first; otherwise the record of the
    // former year group would be shown. If the change is refused, record and students stay
    // untouched.
    if (!yeargroups::makeCurrent(SchoolLevel::Lower, panel.target)) return;
    JgUpdate1();
    if (!SchUpdate()) return;
}
