/*
 * Runs the window in which upper-school year groups are listed, chosen, saved, deleted and filled
 * by two imports. A form table builds the controls, and the constructor ties their signals to the
 * handlers below. A change of the list selection drives the rest: the choice becomes the current
 * year group in the shared state g, and showRecord puts its stored settings into the fields. Both
 * imports and the deletion refill the list at the end and bring the current year group into line
 * with the outcome. Saving goes by the record number in the ID label, not by the list row.
 */
#include "yeargroups/ui/JahrgAbi.h"

#include "imports/TextImport.h"
#include "imports/UpperSiblingImport.h"
#include "menus/ui/ContextMenu.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/WindowHelpers.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using globalsModule::g;
using yeargroups::SchoolLevel;

namespace {

// The names are the keys by which the class's accessors find their controls, so a renamed row
// needs its accessor changed too. Index -1 marks a name used once; controls that share a name,
// such as St or semester, are told apart by their index, which need not follow the order of the
// rows.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Rows placed on a panel still give window coordinates: the label "Daten laden:" stands at x
    // 300 and Rectangle1 begins at x 288, so it lies 12 pixels inside. Moving a panel means moving
    // its rows as well.
    const On rect1 = "Rectangle1";
    const On round1 = "RoundRectangle1";
    const Look blueNote = px(10).colour(0x0000FF).centred().wraps();
    // clang-format off
    return {
        // The year groups and the chosen one's settings.
        // name               idx kind              on      place                  text                        look
        {"AbiturList",        -1, K::List,          {},     {32, 14, 176, 97},     "Dateiname"},
        {"AbiJgID",           -1, K::Label,         {},     {220, 14, 33, 20},     "ID",                       disabled()},
        {"StaticText8",       -1, K::Label,         {},     {211, 43, 49, 28},     "Datei löschen",            px(11).colour(0x0000FF).centred().wraps()},
        {"JgLoeschen",        -1, K::PictureButton, {},     {220, 76, 26, 26},     {},                         picture(Pictures::DataDel)},
        {"St",                 7, K::Label,         {},     {33, 126, 60, 31},     "Prüfungen im Jahr:",       px(11).bold().colour(0xA40000).wraps()},
        {"AbiturJahr",        -1, K::Field,         {},     {96, 129, 66, 22},     {},                         digits(4)},
        {"St",                16, K::Label,         {},     {169, 123, 103, 39},   "Präsentations-leistungen", wraps()},
        {"St",                10, K::Label,         {},     {36, 162, 47, 30},     "Schul-\nkürzel",           px(11).colour(0x0511FF).wraps()},
        {"Schule2",           -1, K::Field,         {},     {95, 164, 46, 22}},
        {"St",                 8, K::Label,         {},     {36, 199, 47, 20},     "Schule",                   colour(0x0511FF)},
        {"Schule3",           -1, K::Field,         {},     {95, 198, 315, 22}},
        {"St",                 9, K::Label,         {},     {26, 232, 357, 27},    "Schule, Prüfungsjahr, Prüfungfachkürzel des Jahrgangs speichern", px(11).right().wraps()},
        {"AbiFachSpeichern",  -1, K::PictureButton, {},     {386, 227, 26, 26},    {},                         picture(Pictures::DataIn)},
        {"Abifaecher",        -1, K::TextArea,      {},     {32, 264, 378, 74}},

        // The students.
        {"SchuelerList",      -1, K::TextList,      {},     {636, 16, 195, 470},   "\tName\tVorname",           widths({0, 80}).hideFirstColumn().multiSelect().sortable()},
        {"SchNeu",            -1, K::PushButton,    {},     {469, 344, 155, 20},   "neuer Schüler"},
        {"SchLoeschen",       -1, K::PictureButton, {},     {479, 381, 26, 26},    {},                         picture(Pictures::DataDel)},
        {"St",                 0, K::Label,         {},     {504, 375, 83, 37},    "Schüler löschen/\nspeichern", blueNote},
        {"SchSpeichern",      -1, K::PictureButton, {},     {585, 381, 26, 26},    {},                         picture(Pictures::DataIn)},
        {"St",                 2, K::Label,         {},     {383, 421, 84, 20},    "Schülername",              colour(0x0000FF)},
        {"SchName",           -1, K::Field,         {},     {469, 420, 155, 22}},
        {"St",                 3, K::Label,         {},     {383, 448, 77, 20},    "Vorname",                  colour(0x0000FF)},
        {"SchVorname",        -1, K::Field,         {},     {469, 447, 155, 22}},
        {"St",                 4, K::Label,         {},     {383, 476, 77, 20},    "Tutor"},
        {"SchTutor",          -1, K::Field,         {},     {469, 474, 44, 22}},
        {"St",                 1, K::Label,         {},     {521, 473, 48, 27},    "Schüler\nnummer",          blueNote},
        {"SchNummer",         -1, K::Field,         {},     {572, 474, 52, 22},    {},                         readOnly()},
        {"St",                 5, K::Label,         {},     {383, 503, 40, 20},    "Schule"},
        {"Schule1",           -1, K::Field,         {},     {469, 501, 292, 22}},
        {"St",                 6, K::Label,         {},     {469, 535, 140, 21},   "Doppelte Schüler löschen:", px(11)},
        {"SchNeu1",           -1, K::PushButton,    {},     {621, 535, 135, 20},   "Bereinigen"},

        // The take-over from the sibling course program ("Daten laden").
        {"DatLaden",          -1, K::Check,         {},     {292, 16, 304, 22}},
        {"Rectangle1",        -1, K::Rectangle,     {},     {288, 40, 337, 149},   {},                         fill(0xEEEEEE)},
        {"St",                11, K::Label,         rect1,  {300, 46, 86, 21},     "Daten laden:",             underline()},
        {"Hinzu",             -1, K::Check,         rect1,  {450, 46, 144, 22}},
        {"St",                12, K::Label,         rect1,  {302, 69, 137, 31},    "Neue Dateibezeichnung im Prüfungsprogramm:", px(11).colour(0xA20000).wraps()},
        {"JgBezeichnungAbi",  -1, K::Field,         rect1,  {450, 74, 112, 22}},
        {"St",                13, K::Label,         rect1,  {302, 97, 148, 32},    "Jahrgangsbezeichnung im Morvelin:", px(11).colour(0xA10000).wraps()},
        {"AbiJgBezeichnung",  -1, K::Field,         rect1,  {450, 102, 66, 22}},
        {"PP",                -1, K::Check,         rect1,  {302, 129, 294, 22}},
        {"InfoKomp11",        -1, K::Canvas,        rect1,  {598, 130, 20, 20},    {},                         picture(Pictures::InfominiRot2)},
        {"St",                14, K::Label,         rect1,  {300, 155, 56, 35},    "Daten aus Semester",       px(11).wraps()},
        {"semester",           0, K::Radio,         rect1,  {359, 161, 35, 20},    "3"},
        {"semester",           1, K::Radio,         rect1,  {400, 161, 32, 20},    "4"},
        {"semester",           2, K::Radio,         rect1,  {438, 161, 32, 20},    "3",                        hidden()},
        {"SchImportAbi",      -1, K::PushButton,    rect1,  {481, 161, 113, 20},   "Daten laden"},

        // The import from text files.
        {"RoundRectangle1",   -1, K::RoundRectangle,{},     {20, 394, 233, 167},   {},                         fill(0xEEEEEE)},
        {"StaticText22",      -1, K::Label,         round1, {80, 397, 120, 17},    "Import aus Textdatei(en)", px(10).colour(0xFF0000)},
        {"InfoKomp111",       -1, K::Canvas,        round1, {208, 420, 20, 20},    {},                         picture(Pictures::InfominiRot2)},
        {"DateinameLabel",    -1, K::Label,         round1, {42, 445, 45, 27},     "Datei-\nname:",            px(11).wraps()},
        {"JgBezeichnungAbi1", -1, K::Field,         round1, {94, 448, 134, 22}},
        {"SchImport1",        -1, K::PushButton,    round1, {40, 479, 82, 20},     "neu"},
        {"SchImport11",       -1, K::PushButton,    round1, {141, 479, 88, 20},    "hinzufügen"},
        {"CheckKurse",        -1, K::CheckBox,      round1, {40, 507, 98, 20},     "aus Kurslisten",           px(11)},
        {"FachTabelle",       -1, K::CheckBox,      round1, {143, 507, 93, 20},    "Fachtabelle"},
        {"CodierungLabel",    -1, K::Label,         round1, {55, 539, 61, 13},     "Codierung",                px(11)},
        {"PopCode1",          -1, K::Popup,         round1, {125, 532, 82, 22},    "UTF-8\tWindowsLatin1\tMac"},

        // The hint sits in the free band above the text-import panel, so that it covers none
        // of the panel's controls.
        {"InfoKomp211112",    -1, K::Canvas,        {},     {24, 346, 36, 36},     {},                         picture(Pictures::Alertmini)},
        {"Label1",            35, K::Label,         {},     {64, 342, 390, 48},    "Wichtig! \nLöschen Sie nach dem Einrichten einer neuen Datei die Prüfungsdateien vergangener Jahre.", px(10).bold().colour(0xFF0000).centred().wraps()},
        {"AutoButton1",       -1, K::PictureButton, {},     {802, 533, 29, 22},    {},                         picture(Pictures::Exit1)},
    };
    // clang-format on
}

// One row and one column more than asked for, so that indices counted from 1 reach the given
// numbers: table(2, 3) has rows 0 to 2 and columns 0 to 3, 12 empty cells in all. The cells exist
// from the start and can be assigned without appending.
imports::Table table(int rows, int columns) {
    return imports::Table(rows + 1, QStringList(columns + 1));
}

}  // namespace

// Both imports end here after a success. Unlike AbiListUpdate, the refill gets no change handler.
void JahrgAbi::showImported(const QString& name) {
    // A selection the refill drops must not empty the current year group. A list that cannot
    // be read stays as it was, and so does the current year group.
    if (!refillYearGroups(AbiturList())) return;
    // The whole name must match: "Abi24" does not find a row "Abi24b". The search covers the first
    // column, from which AbiturList_Change reads the name.
    const auto rows = AbiturList()->findItems(name, Qt::MatchExactly);
    if (!rows.isEmpty()) {
        // Making the row current also selects it, and the selection change runs AbiturList_Change,
        // which does the loading. A makeCurrent here as well would load everything twice.
        AbiturList()->setCurrentItem(rows.first());
        return;
    }
    // A name without a year group is made current all the same, with no record shown that a
    // save could write into.
    AbiJgID()->clear();
    // The students are updated after a successful change; after a refusal the former year group is
    // still current and there is nothing new to show.
    if (!yeargroups::makeCurrent(SchoolLevel::Upper, name)) return;
    if (!SchUpdate()) return;
}

// The fields are read once, before the import starts. The name chosen at the end is therefore the
// one the import ran under, whatever the field holds by then.
void JahrgAbi::runTextImport(bool add) {
    const imports::TextImportInput input{JgBezeichnungAbi1()->text(), AbiturJahr()->text(),
                                         Schule3()->text(),           Schule2()->text(),
                                         Abifaecher()->toPlainText(), PopCode1()->currentText(),
                                         CheckKurse()->isChecked(),   FachTabelle()->isChecked()};
    // The three tables are members of the window, so they outlive a single run.
    if (imports::ImportText(add, input, {daten, Schdat, Fachtausch})) showImported(input.name);
}

// With the extra row and column of table(), daten starts with 3 by 4 cells, Schdat with 201 by 12
// and Fachtausch with 51 by 4.
JahrgAbi::JahrgAbi()
    : YearGroupManager(SchoolLevel::Upper),
      daten(table(2, 3)),
      Schdat(table(200, 11)),
      Fachtausch(table(50, 3)) {
    setWindowTitle(QStringLiteral("Abiturjahrgänge/Schüler"));
    // The form has to be built before anything is connected, because the accessors look the
    // controls up by name. The year groups are not read until Event_Open, where a failed read can
    // still refuse the window.
    buildForm(formTable());
    connectStudentPanel();
    setContentSize(861, 575);
    ContextMenu::install(this);

    connect(AbiturList(), &QTreeWidget::itemSelectionChanged, this, &JahrgAbi::AbiturList_Change);
    connect(AbiFachSpeichern(), &AutoButton::Action, this, &JahrgAbi::AbiFachSpeichern_Action);
    connect(JgLoeschen(), &AutoButton::Action, this, &JahrgAbi::JgLoeschen_Action);
    connect(AutoButton1(), &AutoButton::Action, this, &JahrgAbi::AutoButton1_Action);
    connect(DatLaden(), &class_iOS_Button::ValueChanged, this, &JahrgAbi::DatLaden_ValueChanged);
    connect(Hinzu(), &class_iOS_Button::ValueChanged, this, &JahrgAbi::Hinzu_ValueChanged);
    connect(PP(), &class_iOS_Button::ValueChanged, this, &JahrgAbi::PP_ValueChanged);
    connect(SchImportAbi(), &QPushButton::clicked, this, &JahrgAbi::SchImportAbi_Action);
    connect(SchImport1(), &QPushButton::clicked, this, &JahrgAbi::SchImport1_Action);
    connect(SchImport11(), &QPushButton::clicked, this, &JahrgAbi::SchImport11_Action);
    // The class has no accessors for the two info icons, so their names here must match the form
    // table.
    connect(control<Canvas>(QStringLiteral("InfoKomp111")), &Canvas::MouseDown, this,
            [this] { InfoKomp111_MouseDown(); });
    connect(control<Canvas>(QStringLiteral("InfoKomp11")), &Canvas::MouseDown, this,
            [this] { InfoKomp11_MouseDown(); });
}

// The check of the two lists stops at the first failure: when the year groups cannot be read, the
// student list is not opened at all.
void JahrgAbi::Event_Open() {
    // The controls' opening handlers first, in the form's order, then the window's own. A list
    // that cannot be read keeps the window from opening.
    if (!AbiturList_Open() || !SchuelerList_Open()) {
        refuseOpening();
        return;
    }
    // The form table gives the three switches no text; their captions come from these calls.
    DatLaden_Open();
    Hinzu_Open();
    PP_Open();
    // The load panel appears when DatLaden is switched on, the St(16) mark when showRecord meets a
    // year group of kind 'PrL'.
    Rectangle1()->hide();
    St(16)->hide();
    globalsModule::WindowToCenter(this);
}

void JahrgAbi::Event_Close() {
    // While the program quits, no window is opened again.
    if (windows::quitting()) return;
    // The start window has its own list of year groups, which may be out of date after an import
    // or a deletion here.
    Startfenster::get()->AbiListUpdate();
}

void JahrgAbi::AutoButton1_Action() {
    close();
}

void JahrgAbi::DatLaden_Open() {
    DatLaden()->Initialize(11, QStringLiteral("Schüler laden / hinzufügen"), false, Qt::black,
                           Qt::black);
}

void JahrgAbi::Hinzu_Open() {
    Hinzu()->Initialize(11, QStringLiteral("Schüler hinzufügen"), false, Qt::black, Qt::black);
}

void JahrgAbi::PP_Open() {
    PP()->Initialize(11, QStringLiteral("Planung: Prüfungstage für Präsentationsleistungen"), false,
                     Qt::black, Qt::black);
}

// Hiding Rectangle1 takes the controls placed on it along, as Qt hides children with their parent.
// Switching on empties the target name, so that a name left from an earlier load is not used again
// unnoticed.
void JahrgAbi::DatLaden_ValueChanged() {
    const bool on = DatLaden()->Value();
    Rectangle1()->setVisible(on);
    if (on)
        JgBezeichnungAbi()->clear();
    else
        Hinzu()->setValue(false);  // set in code: caption and name field stay
}

// Switches the load between a new year group and the current one. With g.Jhrg "Abi24", switching
// on writes "Abi24" into the name field; switching off empties it for a new name. Without a
// current year group there is nothing to add to, so the switch goes back. The field is a prefill:
// SchImportAbi_Action hands over its text, not g.Jhrg.
void JahrgAbi::Hinzu_ValueChanged() {
    if (!Hinzu()->Value()) {
        St(12)->setText(QStringLiteral("Neue Dateibezeichung im Prüfungsprogramm"));
        JgBezeichnungAbi()->clear();
    } else if (g.Jhrg.isEmpty()) {
        Dialogs::message(QStringLiteral("Bitte zuerst einen Jahrgang wählen."));
        Hinzu()->setValue(false);
    } else {
        St(12)->setText(QStringLiteral("Dateibezeichung im Prüfungsprogramm"));
        JgBezeichnungAbi()->setText(g.Jhrg);
    }
}

// The radios keep their indices while the captions change. With PP off, indices 0 and 1 mean
// semesters 3 and 4; with PP on, indices 0, 1 and 2 mean semesters 1, 2 and 3. An index can be
// read only together with PP, so SchImportAbi_Action passes both.
void JahrgAbi::PP_ValueChanged() {
    // The chosen option stays chosen, even when it is hidden.
    const bool on = PP()->Value();
    semester(0)->setText(on ? QStringLiteral("1") : QStringLiteral("3"));
    semester(1)->setText(on ? QStringLiteral("2") : QStringLiteral("4"));
    semester(2)->setVisible(on);
}

void JahrgAbi::InfoKomp11_MouseDown() {
    globalsModule::ShowMessage(
        QStringLiteral("\nPräsentationsleistungen:\n\n... gedacht für die Planung von "
                       "Prüfungstagen zur Abnahme der Präsentationsleistungen in der "
                       "Studienstufe. \nÜbernommen werden die Eingaben zu den "
                       "Präsentationsleistungen für das gewählte Semester im Morvelin.\n\n"
                       "Behandelt werden diese Prüfungen wie die mündlichen Abiturprüfungen."));
}

void JahrgAbi::SchImportAbi_Action() {
    // Stays -1 when no semester is checked, and goes to the import like that.
    int chosen = -1;
    for (int i = 0; i <= 2; ++i)
        if (semester(i)->isChecked()) chosen = i;
    const imports::UpperPanel panel{AbiturJahr()->text(),       JgBezeichnungAbi()->text(),
                                    AbiJgBezeichnung()->text(), chosen,
                                    Hinzu()->Value(),           PP()->Value()};
    // Kept from before the run, because the import can change g.Schule; the comparison below shows
    // whether it did. Schule3 is filled before showImported, so that a record shown there can
    // still replace it with its own school. In the other order the sibling's school would cover
    // the stored one, and the next save would write it into the record.
    const QString school = g.Schule;
    if (!imports::SchImportAbi(panel)) return;
    // The presentation import shows the sibling's school it took; a year group chosen below
    // shows its own.
    if (panel.presentations && g.Schule != school) Schule3()->setText(g.Schule);
    showImported(panel.target);
}

// The handler serves the case that the refill takes the selected row away: AbiturList_Change then
// finds no row and empties the current year group. JgLoeschen_Action relies on this.
bool JahrgAbi::AbiListUpdate() {
    return refillYearGroups(AbiturList(), [this] { AbiturList_Change(); });
}

bool JahrgAbi::AbiturList_Open() {
    if (!AbiListUpdate()) return false;
    // The form table gives this label the text "ID", which AbiFachSpeichern_Action would otherwise
    // pass on as a record number.
    AbiJgID()->clear();
    return true;
}

// An empty choice empties the current year group, a name is handed to chooseYearGroup. When
// setYearGroup returns false, the fields are not touched, so they go on showing what they showed
// before.
void JahrgAbi::AbiturList_Change() {
    const QTreeWidgetItem* row = form::firstSelectedRow(AbiturList());
    const QString name = row ? row->text(0) : QString();
    if (name.isEmpty()) {
        // No choice sets AbiOk all the same.
        if (!globalsModule::setYearGroup(QString(), true, false, false)) {
            keepRefusedChoice(AbiturList());
            return;
        }
        // The fields are emptied when no row is selected. A selected row with an empty name also
        // leaves no year group current, but the fields and students stay as they are.
        if (!row) {
            for (QLineEdit* field : {AbiturJahr(), Schule2(), Schule3()}) field->clear();
            Abifaecher()->clear();
            AbiJgID()->clear();
            form::refill(SchuelerList(), {}, [this] { SchuelerList_Change(); });
        }
        return;
    }
    if (!chooseYearGroup(AbiturList(), name)) return;
}

// Without a record only the number is cleared. Year, school and subjects may still be visible, but
// a save then has no row number to write to.
void JahrgAbi::showRecord(const std::optional<yeargroups::YearGroupRecord>& record) {
    if (!record) {
        AbiJgID()->clear();
        return;
    }
    g.Jahr = record->year;
    AbiturJahr()->setText(QString::number(record->year));
    AbiJgID()->setText(QString::number(record->number));
    Schule3()->setText(record->school);
    Schule2()->setText(record->schoolShort);
    Abifaecher()->setPlainText(record->subjects);
    const bool pl = record->kind == QLatin1String("PrL");
    // The two modes exclude each other, so AbiOk must be the opposite of PLOk; any kind but 'PrL'
    // counts as Abitur. For a 'PrL' record with AbiOk still set, pl is true and equals AbiOk, so
    // the flags become AbiOk false and PLOk true. For an 'Abi' record with AbiOk set and PLOk
    // clear neither test holds, and setKindFlags is not called. SEKIOk is passed through
    // unchanged.
    if (g.PLOk != pl || g.AbiOk == pl) globalsModule::setKindFlags(!pl, g.SEKIOk, pl);
    St(16)->setVisible(pl);
}

// The values follow the field order of YearGroupInput: year, school, short name, subjects, school
// form. All are strings, so the compiler would not notice a swap of Schule3 (school) and Schule2
// (short name). The school form is for the lower secondary and stays empty.
void JahrgAbi::AbiFachSpeichern_Action() {
    yeargroups::saveYearGroup(SchoolLevel::Upper, AbiJgID()->text(),
                              {AbiturJahr()->text(), Schule3()->text(), Schule2()->text(),
                               Abifaecher()->toPlainText(), QString()});
}

void JahrgAbi::JgLoeschen_Action() {
    // Only the year group that is chosen here and current is deleted.
    const QTreeWidgetItem* row = form::firstSelectedRow(AbiturList());
    // Selection and current year group can differ, for example when an import made a name current
    // that has no row. With "Abi24" selected and "Abi25" current, nothing is deleted.
    if (g.Jhrg.isEmpty() || !row || row->text(0) != g.Jhrg) return;
    Decision first;
    first.message = QStringLiteral(
        "Sollen vorhandene Räume und Aufsichtszeiten vorher gespeichert "
        "werden?");
    first.explanation = QStringLiteral("Sie gehen sonst verloren.");
    first.actionCaption = QStringLiteral("Zurück");
    first.cancelCaption = QStringLiteral("Nein weiter");
    // The captions turn the usual sense round: the action button "Zurück" stops, the cancel button
    // "Nein weiter" goes on. Hence Choice::Cancel is the one answer that leads to the deletion.
    if (Dialogs::decide(first) != Choice::Cancel) return;
    // A copy, so that the question and the deletion name the same year group even if g.Jhrg
    // changes in between.
    const QString name = g.Jhrg;
    if (!globalsModule::ConfirmDelete(QStringLiteral("en die Daten ") + name + QStringLiteral(" ")))
        return;
    if (!yeargroups::deleteYearGroup(SchoolLevel::Upper, name)) return;
    // The deleted name is missing from the refilled list, so AbiturList_Change runs without a row
    // and clears g.Jhrg, the fields and the students.
    if (!AbiListUpdate()) return;
}

void JahrgAbi::SchImport1_Action() {
    runTextImport(false);
}

void JahrgAbi::SchImport11_Action() {
    runTextImport(true);
}

void JahrgAbi::InfoKomp111_MouseDown() {
    globalsModule::ShowMessage(
        QStringLiteral("Import der Prüfungsdaten aus einer Gesamtliste oder bei Wahl von "
                       "'Kurslisten' aus einzelnen Kurslisten. \nWenn Fachkürzel angepasst "
                       "werden müssen, ist 'Fachtabelle' zu wählen. Die Austauschtabelle sollte "
                       "im Ordner 'Quintara' liegen."));
}
