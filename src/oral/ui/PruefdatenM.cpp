/*
 * Builds the settings window from one table of controls, fills it from the shared state g and
 * passes each edit on to the examsettings and oral functions. The constructor creates and wires
 * the controls; Event_Open() then loads lists and fields in a fixed order and gives up at the
 * first failed read. Room lists are refilled through roomUpdate(), which reads one role anew and
 * shows the matching list in g. The time fields travel as plain text through PruefDatenEintrag(),
 * which serves both the save button and the push into the exams, and its result decides whether
 * the push may run.
 */
#include "oral/ui/PruefdatenM.h"

#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "oral/ui/ExamSettingsUi.h"
#include "shell/Dialogs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/TimeTyping.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using examsettings::Side;
using globalsModule::g;

namespace {

// Tooltip shared by the plain captions of the panel; caption 3 shows it too, with a hint on the
// 10-minute grid added below it.
const QString kOnlyUnplaced = QStringLiteral("Änderung nur solange keine Prüfungen gesetzt sind.");

// Each row gives a control's name, index, kind, parent, place, text and look. An index of -1 marks
// a single control; other indices make rows of the same name into an array, such as berat1 with 0
// to 5. The accessors and the connections in the constructor find controls by these strings, so
// renaming a row or changing its index compiles and goes wrong only at run time.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Parents are named by rows of this same table. Places on a parent still count from the
    // window's corner: the panel starts at 572, 66 and its caption 9 at 586, 77, which is 14 to
    // the right and 11 below the panel's own corner. Moving the panel therefore means changing the
    // place of each control on it as well.
    const On panel = "Rectangle1";
    const On pushFrame = "RoundRectangle1";
    const On defineFrame = "RoundRectangle2";
    const Look heading = px(12).bold().colour(0x0000FF);
    const Look deleteCaption = px(10).bold().wraps();
    const Look small = px(11);
    // Shared by the exam length and the six deliberation fields, which all take minutes.
    const Look minutes = centred().digits(2);
    // clang-format off
    return {
        // name              idx kind              on           place                  text                                    look
        {"s",                 8, K::Label,         {},          {593, 10, 131, 20},    "In Arbeit:",                           px(12).bold()},
        {"Pruefungsart",     -1, K::Field,         {},          {591, 32, 189, 22}},
        {"Jahrgang",         -1, K::Field,         {},          {796, 32, 89, 22}},

        {"s",                23, K::Label,         {},          {25, 36, 98, 21},      "Prüfungstage",                         heading.centred()},
        {"TagList",          -1, K::List,          {},          {20, 64, 107, 361},    " Tag",                                 multiSelect()},
        {"Datumplus",        -1, K::PushButton,    {},          {9, 442, 124, 20},     "Datum hinzufügen",                     small},
        {"s",                12, K::Label,         {},          {24, 498, 63, 52},     "gewähltes Datum löschen\n",            deleteCaption},
        {"AutoButton1",      -1, K::PictureButton, {},          {86, 504, 24, 26},     {},                                     picture(Pictures::DataDel)},

        {"s",                24, K::Label,         {},          {148, 37, 131, 20},    "Prüfungsräume",                        heading.centred()},
        {"RaumList",         -1, K::TextList,      {},          {146, 64, 135, 364},   "Raum \t",                              multiSelect()},
        {"RaumPlus",         -1, K::PushButton,    {},          {145, 441, 133, 20},   "Raum hinzufügen"},
        {"RaumName",         -1, K::Popup,         {},          {153, 472, 106, 20}},
        {"s",                20, K::Label,         {},          {161, 498, 63, 46},    "gewählten Raum löschen\n",             deleteCaption},
        {"AutoButton2",      -1, K::PictureButton, {},          {222, 504, 24, 26},    {},                                     picture(Pictures::DataDel)},

        {"s",                15, K::Label,         {},          {295, 37, 131, 20},    "Vorbereitungsräume",                   heading},
        {"VorberList",       -1, K::TextList,      {},          {299, 64, 117, 253},   "Vorbereitungsr.",                      multiSelect()},
        {"VorberPlus",       -1, K::PushButton,    {},          {298, 333, 115, 20},   "Raum hinzufügen",                      small},
        {"vRaumA",           -1, K::Popup,         {},          {298, 361, 115, 20}},
        {"s",                11, K::Label,         {},          {298, 391, 84, 29},    "gewählten Raum löschen\n",             deleteCaption},
        {"AutoButton7",      -1, K::PictureButton, {},          {380, 394, 24, 26},    {},                                     picture(Pictures::DataDel)},

        {"s",                 6, K::Label,         {},          {428, 10, 137, 59},    "Aufsichtsbereiche\r(zusätzlich zu den\rVorbereitungsräumen)", px(11).bold().colour(0x0000FF).centred()},
        {"amRaumList",       -1, K::TextList,      {},          {437, 64, 117, 254},   "Aufsichtsbereich",                     multiSelect()},
        {"RaumPlus1",        -1, K::PushButton,    {},          {437, 333, 116, 20},   "Raum hinzufügen",                      small},
        {"sRaumA",           -1, K::Popup,         {},          {439, 362, 114, 20}},
        {"s",                10, K::Label,         {},          {442, 391, 88, 27},    "gewählten Raum löschen\n",             deleteCaption},
        {"AutoButton6",      -1, K::PictureButton, {},          {531, 391, 24, 26},    {},                                     picture(Pictures::DataDel)},

        {"RoundRectangle2",  -1, K::RoundRectangle,{},          {339, 444, 164, 38},   {},                                     fill(0xFFFFBF).border(0xFF0000)},
        {"BevelButton3",     -1, K::Bevel,         defineFrame, {350, 452, 141, 22},   "Räume definieren"},
        {"s",                30, K::Label,         {},          {306, 510, 253, 31},   "Prüfungsräume, Vorbereitungsräume, Aufsichtsbereiche", px(11).bold().wraps()},
        {"s",                28, K::Label,         {},          {306, 547, 125, 24},   "separat sichern (für zu-\rkünftige Verwendungen)", px(10)},
        {"export",           -1, K::PictureButton, {},          {435, 538, 30, 32},    {},                                     picture(Pictures::txtout)},
        {"s",                29, K::Label,         {},          {476, 551, 34, 18},    "laden",                                px(10).centred()},
        {"import",           -1, K::PictureButton, {},          {515, 538, 30, 32},    {},                                     picture(Pictures::txtin)},
        {"s",                17, K::Label,         {},          {158, 547, 70, 27},    "Info Raum-\rkopplungen",               px(10).bold().colour(0xFF0000)},
        {"InfoKomp211",      -1, K::Canvas,        {},          {227, 551, 20, 20},    {},                                     picture(Pictures::InfominiRot2)},

        {"AutoButton5",      -1, K::PictureButton, {},          {868, 547, 29, 22},    {},                                     picture(Pictures::Exit1)},

        // The settings panel.
        {"Rectangle1",       -1, K::Rectangle,     {},          {572, 66, 326, 458},   {},                                     fill(0xFFFFBF)},
        {"s",                 9, K::Label,         panel,       {586, 77, 131, 20},    "Prüfungsraster",                       heading.underline()},
        {"s",                 2, K::Label,         panel,       {586, 101, 165, 22},   "Prüfungsbeginn am Tag"},
        {"mlBeginn",         -1, K::Field,         panel,       {766, 102, 55, 22},    {},                                     centred()},
        {"s",                 5, K::Label,         panel,       {828, 102, 37, 22},    "Uhr"},
        {"s",                 4, K::Label,         panel,       {586, 127, 157, 35},   "Ende der letzten Prüfung (einschließlich Beratung)", wraps()},
        {"mlEnde",           -1, K::Field,         panel,       {766, 135, 55, 22},    {},                                     centred()},
        {"s",                19, K::Label,         panel,       {828, 136, 37, 22},    "Uhr"},
        {"s",                 3, K::Label,         panel,       {586, 168, 96, 39},    "Zeitraster des Quintaras:",            wraps()},
        {"RasterButton",      0, K::Check,         panel,       {693, 175, 40, 22}},
        {"RasterButton",      1, K::Check,         panel,       {734, 175, 41, 22}},
        {"RasterButton",      2, K::Check,         panel,       {778, 175, 48, 22}},
        {"s",                16, K::Label,         panel,       {828, 175, 27, 21},    "Min."},
        {"InfoKomp2111",     -1, K::Canvas,        panel,       {867, 176, 20, 20},    {},                                     picture(Pictures::InfominiRot2)},

        {"s",                 7, K::Label,         panel,       {586, 210, 131, 20},   "Prüfungsumfang",                       heading.underline()},
        {"s",                25, K::Label,         panel,       {586, 230, 158, 21},   "Prüfungszeit pro Prüfling",            underline()},
        {"Laenge",           -1, K::Field,         panel,       {766, 229, 34, 22},    "30",                                   minutes},
        {"s",                27, K::Label,         panel,       {811, 231, 27, 21},    "Min."},
        {"InfoKomp21111",    -1, K::Canvas,        panel,       {867, 230, 20, 20},    {},                                     picture(Pictures::InfominiRot2)},
        {"s",                34, K::Label,         panel,       {582, 258, 302, 51},   "Achtung! Bei 15 Minuten Prüfungsdauer sind Prü-\rfungen in einem 15-Minuten-Raster nur bei den angezeigten minimalen Beratungszeiten darstellbar.\r", px(11).bold().colour(0xFF0000).centred().wraps()},

        {"s",                32, K::Label,         panel,       {586, 309, 104, 19},   "Beratungszeiten",                      underline()},
        {"s",                31, K::Label,         panel,       {712, 325, 41, 18},    "1 Prüfl.",                             px(11)},
        {"s",                21, K::Label,         panel,       {754, 314, 49, 30},    "Präsen-\rtation",                      px(10).centred()},
        {"s",                14, K::Label,         panel,       {586, 341, 123, 22},   "Einzelprüfungen:"},
        {"berat1",            0, K::Field,         panel,       {717, 342, 30, 22},    {},                                     minutes},
        {"berat1",            5, K::Field,         panel,       {763, 342, 30, 22},    {},                                     minutes},
        {"s",                33, K::Label,         panel,       {713, 366, 40, 18},    "2 Prüfl.",                             px(11)},
        {"s",                22, K::Label,         panel,       {758, 366, 44, 18},    "3 Prüfl.",                             px(11)},
        {"s",                18, K::Label,         panel,       {805, 366, 44, 18},    "4 Prüfl.",                             px(11)},
        {"s",                 1, K::Label,         panel,       {853, 366, 40, 18},    "5 Prüfl.",                             px(11)},
        {"s",                13, K::Label,         panel,       {586, 381, 126, 25},   "Gruppenprüfungen:"},
        {"berat1",            1, K::Field,         panel,       {717, 383, 30, 22},    {},                                     minutes},
        {"berat1",            2, K::Field,         panel,       {763, 383, 30, 22},    {},                                     minutes},
        {"berat1",            3, K::Field,         panel,       {810, 383, 30, 22},    {},                                     minutes},
        {"berat1",            4, K::Field,         panel,       {857, 383, 30, 22},    {},                                     minutes},

        {"InfoKomp211112",   -1, K::Canvas,        panel,       {592, 426, 36, 36},    {},                                     picture(Pictures::Alertmini)},
        {"s",                35, K::Label,         panel,       {640, 415, 168, 64},   "Achtung! \rDie Beratungszeiten und die Übernahme der Zeiten in die Prüfungen dürfen nicht fehlen!", px(10).bold().colour(0xFF0000).wraps()},
        {"AutoButton3",      -1, K::PictureButton, panel,       {842, 427, 26, 26},    {},                                     picture(Pictures::DataIn)},
        {"s",                26, K::Label,         panel,       {816, 454, 81, 15},    "Zeiten sichern",                       px(10).bold().centred()},

        {"RoundRectangle1",  -1, K::RoundRectangle,panel,       {588, 479, 266, 36},   {},                                     fill(0xFF0000)},
        {"BevelButton1",     -1, K::Bevel,         pushFrame,   {595, 486, 252, 22},   "Zeiten in die Prüfungen übernehmen"},
        {"InfoKomp211111",   -1, K::Canvas,        panel,       {865, 488, 20, 20},    {},                                     picture(Pictures::InfominiRot2)},
    };
    // clang-format on
}

// The tooltips of the panel's captions and fields.
void setTooltips(PruefdatenM* w) {
    // These are indices of the caption array s, not positions in the table. Caption 3 is left out
    // because it gets its own, longer text below.
    for (int i : {1, 2, 4, 5, 13, 14, 16, 18, 19, 21, 22, 25, 27, 31, 32, 33})
        w->s(i)->setToolTip(kOnlyUnplaced);
    w->s(3)->setToolTip(kOnlyUnplaced + QStringLiteral("\nBei Raster 10' wird die Gruppenprüfung "
                                                       "für 2 Prüflinge auf 50' gesetzt."));
    w->mlBeginn()->setToolTip(
        QStringLiteral("Beginn der ersten Prüfung in der Form \"08.45\", passend zum Raster"));
    w->mlEnde()->setToolTip(QStringLiteral("Ende in der Form \"18.45\", passend zum Raster"));
    w->Laenge()->setToolTip(QStringLiteral(
        "Länge der Einzelprüfung; bei Gruppenprüfungen verlängert sich die Zeit um jeweils 15'."));
    w->berat1(0)->setToolTip(QStringLiteral(
        "Länge der Zeit für die Besprechung der Note\nin Minuten, passend zum Raster"));
    // n is the number of examinees in a group and the field index is one less: n = 2 reaches
    // berat1(1), which stands under "2 Prüfl.", and n = 3 reaches berat1(2).
    for (int n : {2, 3})
        w->berat1(n - 1)->setToolTip(
            QStringLiteral("Länge der Zeit für die Besprechung der Note in Minuten bei %1 "
                           "Prüflingen in einer Gruppenprüfung, passend zum Raster")
                .arg(n));
}

QString minutesText(qint64 units) {
    return QString::number(units * g.Raster);
}

}  // namespace

// Creates and wires the controls but loads no data; that is left to Event_Open(), which can still
// refuse the opening. buildForm() has to come before everything that looks a control up by name,
// which includes the tooltips, the accessors and the connections.
PruefdatenM::PruefdatenM() {
    setWindowTitle(QStringLiteral("Mündliche Prüfungen"));
    // With CustomizeWindowHint the title bar gets just the buttons listed here. There is no
    // maximise button, in keeping with a form whose controls have fixed places.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    buildForm(formTable());
    // Has to enclose the outermost controls of the table: the panel ends at 572 + 326 = 898 on the
    // right, and the lowest caption, 17, ends at 547 + 27 = 574. A row placed further out needs a
    // larger size here.
    setContentSize(914, 594);
    new TimeTyping(mlBeginn());
    new TimeTyping(mlEnde());
    setTooltips(this);
    // A room's second column holds what its line in a room set file carried after the code: it
    // goes back into the next saved file, never on screen nor into the database.
    RaumList()->setColumnHidden(1, true);

    // Three helpers are needed because each control class reports a click through a signal of its
    // own. This one serves the rows of kind PushButton and Bevel, both of which are fetched as
    // QPushButton.
    const auto button = [this](const char* name, void (PruefdatenM::*handler)()) {
        connect(control<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                handler);
    };
    // Serves the rows of kind PictureButton, which are fetched as AutoButton and report through
    // Action.
    const auto picture = [this](const char* name, void (PruefdatenM::*handler)()) {
        connect(control<AutoButton>(QString::fromLatin1(name)), &AutoButton::Action, this, handler);
    };
    // Serves the small info pictures of kind Canvas. The inner lambda captures the handler by
    // value because the connection lives on after this helper has returned; a captured reference
    // would dangle at the first click.
    const auto icon = [this](const char* name, void (PruefdatenM::*handler)()) {
        connect(control<Canvas>(QString::fromLatin1(name)), &Canvas::MouseDown, this,
                [this, handler] { (this->*handler)(); });
    };
    button("Datumplus", &PruefdatenM::Datumplus_Action);
    button("RaumPlus", &PruefdatenM::RaumPlus_Action);
    button("VorberPlus", &PruefdatenM::VorberPlus_Action);
    button("RaumPlus1", &PruefdatenM::RaumPlus1_Action);
    button("BevelButton3", &PruefdatenM::BevelButton3_Action);
    button("BevelButton1", &PruefdatenM::BevelButton1_Action);
    picture("AutoButton1", &PruefdatenM::AutoButton1_Action);
    picture("AutoButton2", &PruefdatenM::AutoButton2_Action);
    picture("AutoButton7", &PruefdatenM::AutoButton7_Action);
    picture("AutoButton6", &PruefdatenM::AutoButton6_Action);
    picture("AutoButton5", &PruefdatenM::AutoButton5_Action);
    picture("AutoButton3", &PruefdatenM::AutoButton3_Action);
    picture("export", &PruefdatenM::export_Action);
    picture("import", &PruefdatenM::import_Action);
    icon("InfoKomp211", &PruefdatenM::InfoKomp211_MouseDown);
    icon("InfoKomp2111", &PruefdatenM::InfoKomp2111_MouseDown);
    icon("InfoKomp21111", &PruefdatenM::InfoKomp21111_MouseDown);
    icon("InfoKomp211111", &PruefdatenM::InfoKomp211111_MouseDown);
    // The index is captured by value, so each of the three buttons reports its own number to the
    // common handler.
    for (int i = 0; i <= 2; ++i)
        connect(RasterButton(i), &class_iOS_Button::ValueChanged, this,
                [this, i] { RasterButton_ValueChanged(i); });
    ContextMenu::install(this);
}

PruefdatenM* PruefdatenM::get() {
    return windows::get<PruefdatenM>();
}

// The accessors look the control up anew on each call and keep no pointer, so they work only once
// buildForm() has run. The index is the one in the table's idx column.
QLabel* PruefdatenM::s(int index) const {
    return control<QLabel>(QStringLiteral("s"), index);
}
// Index 0 is the time for a single exam, 1 to 4 are groups of two to five examinees, and 5 is the
// presentation exam, which the form places beside index 0.
QLineEdit* PruefdatenM::berat1(int index) const {
    return control<QLineEdit>(QStringLiteral("berat1"), index);
}
// Index 0, 1 and 2 stand for a grid of 5, 10 and 15 minutes. RasterButton_Open(), Event_Open() and
// PruefDatenEintrag() each rely on this mapping, so a change has to be made in all three.
class_iOS_Button* PruefdatenM::RasterButton(int index) const {
    return control<class_iOS_Button>(QStringLiteral("RasterButton"), index);
}
QTreeWidget* PruefdatenM::TagList() const {
    return control<QTreeWidget>(QStringLiteral("TagList"));
}
TextList* PruefdatenM::RaumList() const {
    return control<TextList>(QStringLiteral("RaumList"));
}
TextList* PruefdatenM::VorberList() const {
    return control<TextList>(QStringLiteral("VorberList"));
}
TextList* PruefdatenM::amRaumList() const {
    return control<TextList>(QStringLiteral("amRaumList"));
}
QComboBox* PruefdatenM::RaumName() const {
    return control<QComboBox>(QStringLiteral("RaumName"));
}
QComboBox* PruefdatenM::vRaumA() const {
    return control<QComboBox>(QStringLiteral("vRaumA"));
}
QComboBox* PruefdatenM::sRaumA() const {
    return control<QComboBox>(QStringLiteral("sRaumA"));
}
QLineEdit* PruefdatenM::Laenge() const {
    return control<QLineEdit>(QStringLiteral("Laenge"));
}
QLineEdit* PruefdatenM::mlBeginn() const {
    return control<QLineEdit>(QStringLiteral("mlBeginn"));
}
QLineEdit* PruefdatenM::mlEnde() const {
    return control<QLineEdit>(QStringLiteral("mlEnde"));
}
QLineEdit* PruefdatenM::Pruefungsart() const {
    return control<QLineEdit>(QStringLiteral("Pruefungsart"));
}
QLineEdit* PruefdatenM::Jahrgang() const {
    return control<QLineEdit>(QStringLiteral("Jahrgang"));
}

// Each failed step calls refuseOpening() and returns at once, so the fields after it stay unfilled
// and the window is not centred. New steps that show values from g belong after the read that
// supplies them.
void PruefdatenM::Event_Open() {
    // The controls' opening handlers in the form's order, then the window's own. The first read
    // that fails (reported once) opens nothing.
    if (!RaumName_Open() || !vRaumA_Open() || !sRaumA_Open()) {
        refuseOpening();
        return;
    }
    for (int i = 0; i <= 2; ++i) RasterButton_Open(i);

    // Shows the days already held in g and reads nothing itself, so unlike its neighbours it has
    // no result to check.
    TageUpdate();
    // The length, start, end, deliberation times and grid button below are all taken from g, so
    // this read has to succeed before any of them is set.
    if (!globalsModule::LeseRasterangaben()) {
        refuseOpening();
        return;
    }
    // The length is held in grid units; 3 units on a 10-minute grid show as "30". When none is
    // stored the field starts with 15 minutes if g.SEKIOk is set and with 30 otherwise.
    Laenge()->setText(g.mLaenge > 0 ? minutesText(g.mLaenge)
                                    : QString::fromLatin1(g.SEKIOk ? "15" : "30"));
    Pruefungsart()->setText(
        (g.AbiOk ? QStringLiteral("Abiturprüfungen ") : QStringLiteral("Prüfungen ")) +
        QString::number(g.Jahr));
    Jahrgang()->setText(g.Jhrg);
    // The tests run from left to right and stop at the first failure, so the later roles are not
    // read once one has failed.
    if (!amRaumUpdate() || !mRaumUpdate() || !vRaumUpdate()) {
        refuseOpening();
        return;
    }
    mlBeginn()->setText(g.mBeginn);
    // The array in g is used from element 1 on: berat1(0) shows berat[1] and berat1(4) shows
    // berat[5]. The presentation time is held apart in BeratPP and goes into berat1(5).
    for (int i = 0; i <= 4; ++i) berat1(i)->setText(minutesText(g.berat[i + 1]));
    berat1(5)->setText(minutesText(g.BeratPP));
    mlEnde()->setText(g.mEnde);
    // 10 selects button 1 and 15 selects button 2; any other value, 5 included, falls to button 0.
    RasterButton(g.Raster == 10 ? 1 : g.Raster == 15 ? 2 : 0)->setValue(true);
    // A length that ends in 0 is a multiple of ten and fits a 10-minute grid: 30 keeps the button,
    // 15 or 45 hides it unless g.AbiOk is set. The test reads the field's text, so the length has
    // to be filled in before this line.
    RasterButton(1)->setVisible(g.AbiOk || Laenge()->text().endsWith(QLatin1Char('0')));
    // Caption 34 is the warning about 15-minute exams; the others are the captions and fields for
    // groups of four and five. Hiding them does not take them out of use: they are still filled
    // above, and PruefDatenEintrag() still hands on their texts.
    for (QWidget* lowerSecondaryOnly :
         std::initializer_list<QWidget*>{s(34), s(18), s(1), berat1(3), berat1(4)})
        lowerSecondaryOnly->setVisible(g.SEKIOk);
    globalsModule::WindowToCenter(this);
}

// The list follows g.mTage as it stands, so a caller that changes the days has to update that list
// first.
void PruefdatenM::TageUpdate() {
    examsettings::showDays(TagList(), g.mTage);
}

// A list whose read fails keeps its rows.
bool PruefdatenM::roomUpdate(const QString& role, QAbstractItemView* list,
                             const QStringList& reloaded) {
    // The callers pass a reference to the very list in g that belongs to the role, so after this
    // read it gives access to the new rows. Taking the parameter by value would copy the list
    // before the read and show the old rows.
    if (!globalsModule::LeseRaeume(role)) return false;
    examsettings::showRows(list, reloaded);
    return true;
}

// The role and the list in g have to belong together: "m" goes with mRaum, "v" with vRaum and "am"
// with amRaum. A mixed pair would compile and show rows of another role.
bool PruefdatenM::mRaumUpdate() {
    return roomUpdate(QStringLiteral("m"), RaumList(), g.mRaum);
}

bool PruefdatenM::vRaumUpdate() {
    return roomUpdate(QStringLiteral("v"), VorberList(), g.vRaum);
}

bool PruefdatenM::amRaumUpdate() {
    return roomUpdate(QStringLiteral("am"), amRaumList(), g.amRaum);
}

// Collects the texts as typed and leaves all checking to the function of the same name in oral.
// The result is handed back because BevelButton1_Action() must know whether anything was stored
// and whether the input was in order.
oral::TimeSave PruefdatenM::PruefDatenEintrag() {
    oral::TimeFields fields;
    fields.start = mlBeginn()->text();
    fields.end = mlEnde()->text();
    // Only buttons 1 and 2 are asked; in every other case the grid is 5 minutes, so there is no
    // undefined state even if no button is on.
    fields.grid = RasterButton(1)->Value() ? 10 : RasterButton(2)->Value() ? 15 : 5;
    fields.length = Laenge()->text();
    for (int i = 0; i <= 5; ++i) fields.deliberation[i] = berat1(i)->text();
    const oral::TimeSave save = oral::PruefDatenEintrag(fields);
    // Setting a line edit's text drops its undo history and selection and moves the cursor, so
    // only fields whose text was really changed by the check are written.
    for (int i = 0; i <= 5; ++i)
        if (berat1(i)->text() != save.deliberation[i]) berat1(i)->setText(save.deliberation[i]);
    return save;
}

void PruefdatenM::Datumplus_Action() {
    examsettings::addPickedDay(Side::Oral, TagList(), 2013);
}

// The day list allows several rows to be selected, so one press can concern more than one day.
void PruefdatenM::AutoButton1_Action() {
    examsettings::deleteSelectedDays(Side::Oral, TagList());
}

// A false result from this or the next two fills makes Event_Open() refuse the opening.
bool PruefdatenM::RaumName_Open() {
    return examsettings::fillMasterRooms(RaumName(), QStringLiteral("m"));
}

bool PruefdatenM::vRaumA_Open() {
    return examsettings::fillMasterRooms(vRaumA(), QStringLiteral("v"));
}

// The choice of supervision rooms is filled under "a", while adding, deleting and reading the
// chosen ones uses "am". The two keys are passed to different functions and are not
// interchangeable.
bool PruefdatenM::sRaumA_Open() {
    return examsettings::fillMasterRooms(sRaumA(), QStringLiteral("a"));
}

// The new room is not put into the list directly; the role is read anew, so the rows show what is
// stored. If nothing was added the list stays untouched. The refill's result is tested although
// nothing follows, because it is declared nodiscard.
void PruefdatenM::RaumPlus_Action() {
    if (!examsettings::addChosenRoom(RaumName(), QStringLiteral("m"), 0)) return;
    if (!mRaumUpdate()) return;
}

void PruefdatenM::VorberPlus_Action() {
    if (!examsettings::addChosenRoom(vRaumA(), QStringLiteral("v"), 0)) return;
    if (!vRaumUpdate()) return;
}

void PruefdatenM::RaumPlus1_Action() {
    if (!examsettings::addChosenRoom(sRaumA(), QStringLiteral("am"), 0)) return;
    if (!amRaumUpdate()) return;
}

// The deletion is shared by all three room lists, so it gets the refill of this list as a
// callback, whose result tells it whether the new read worked. The third argument is "P" here,
// whereas the two handlers below pass their role a second time.
void PruefdatenM::AutoButton2_Action() {
    examsettings::deleteSelectedRooms(RaumList(), QStringLiteral("m"), QStringLiteral("P"),
                                      [this] { return mRaumUpdate(); });
}

void PruefdatenM::AutoButton7_Action() {
    examsettings::deleteSelectedRooms(VorberList(), QStringLiteral("v"), QStringLiteral("v"),
                                      [this] { return vRaumUpdate(); });
}

void PruefdatenM::AutoButton6_Action() {
    examsettings::deleteSelectedRooms(amRaumList(), QStringLiteral("am"), QStringLiteral("am"),
                                      [this] { return amRaumUpdate(); });
}

void PruefdatenM::BevelButton3_Action() {
    // The menu item "Räume" opens the master data window on its rooms tab.
    MenuDispatch::choose(QStringLiteral("Raum"), this);
}

void PruefdatenM::AutoButton5_Action() {
    close();
}

// The position in this array is the button index, so its order has to match the minutes that
// PruefDatenEintrag() derives from the buttons.
void PruefdatenM::RasterButton_Open(int index) {
    static const char* const captions[] = {"5", "10", "15"};
    RasterButton(index)->Initialize(0, QString::fromLatin1(captions[index]), true, Qt::black,
                                    Qt::black);
}

// Makes the three buttons exclude one another. The reporting button is switched on whatever its
// new value is, so pressing the one that is already on does not leave the grid without a choice:
// index 1 gives off, on, off.
void PruefdatenM::RasterButton_ValueChanged(int index) {
    for (int i = 0; i <= 2; ++i) RasterButton(i)->setValue(i == index);
}

// Stores the times without touching the exams. The result can be dropped because no further step
// depends on it.
void PruefdatenM::AutoButton3_Action() {
    PruefDatenEintrag();
}

// The times are stored before anything is pushed, so the fields on screen cannot differ unnoticed
// from what goes into the exams. There are three ways out: nothing stored, stored but not in
// order, and stored and in order; only the last one reaches the push.
void PruefdatenM::BevelButton1_Action() {
    const oral::TimeSave save = PruefDatenEintrag();
    // A save that stored nothing has said why.
    if (!save.stored) return;
    if (!save.ok) {
        Dialogs::message(QStringLiteral("Bitte die Daten korrigieren."));
        return;
    }
    // Takes no argument and so cannot see the fields of this window; that is why the save has to
    // come first.
    if (!oral::pushLengths()) return;
}

void PruefdatenM::InfoKomp211_MouseDown() {
    globalsModule::ShowMessage(QStringLiteral(
        "Wenn bei einer Prüfung Raumkopplungen notwendig sind, (bei Präsentationsprüfungen ist "
        "i.d.R. ein zusätzlicher Raum notwendig, damit die folgende Prüfung während der "
        "Beratungszeit vorbereitet werden kann), dann lassen sich diese in 'Prüfungs- "
        "/Beratunsgräume koppeln' definieren.\n"));
}

void PruefdatenM::InfoKomp2111_MouseDown() {
    globalsModule::ShowMessage(QStringLiteral(
        "Alle weiteren Angaben müssen zum gewählten Raster passen. Die Rastereinheit entspricht "
        "immer einer Zeile in den Übersichten, ein kleinerer Rasterwert erzeugt dem entsprechend "
        "mehr Zeilen in den Ausdrucken.\n"));
}

void PruefdatenM::InfoKomp21111_MouseDown() {
    globalsModule::ShowMessage(
        QStringLiteral("Bem Setzen der Prüfungen nimmt das Programm als benötigten "
                       "Gesamtzeitumfang die Prüfungszeit + Beratungszeit.\n"));
}

void PruefdatenM::InfoKomp211111_MouseDown() {
    globalsModule::ShowMessage(
        QStringLiteral("\nDie Prüfungslänge und die Beratungszeiten dürfen nicht geändert "
                       "werden, wenn bereits Prüfungen gesetzt wurden.\n"));
}

// The file is made from the rows on screen, not from a new read. The exam rooms go through
// shownRoomLines() because their list has the hidden second column to carry along, while the other
// two lists need only their row texts. g.SEKIOk decides the file name handed over.
void PruefdatenM::export_Action() {
    examsettings::exportRoomSet(
        g.SEKIOk ? QStringLiteral("m Raum Aufsicht SEKI.txt")
                 : QStringLiteral("m Raum Aufsicht Abi.txt"),
        examsettings::roomSetLines(Side::Oral, examsettings::shownRoomLines(RaumList()),
                                   examsettings::rowTexts(VorberList()),
                                   examsettings::rowTexts(amRaumList())));
}

// An empty result from the choice ends the import before anything is dereferenced or stored, and a
// failed store leaves all three lists as they were.
void PruefdatenM::import_Action() {
    const std::optional<examsettings::RoomSet> set = examsettings::chooseRoomSet(Side::Oral);
    // The whole file is stored in one unit; the lists show it only once it is stored.
    if (!set || !examsettings::storeRoomSet(Side::Oral, *set)) return;
    examsettings::showRoomLines(RaumList(), set->rooms);
    // The second and third part of a room set are optional. A file without them leaves the rows of
    // the preparation or supervision list standing instead of emptying them.
    if (set->second) examsettings::showRows(VorberList(), *set->second);
    if (set->third) examsettings::showRows(amRaumList(), *set->third);
}
