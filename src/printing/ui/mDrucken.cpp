/*
 * Runs the print window for the oral exams, from building its form to handing over the print job.
 * The constructor only builds and connects the controls; the data is read in Event_Open, where any
 * failed read refuses the opening. From then on the two filter popups refill their lists, and the
 * preview and print buttons meet in Druck1, which takes the margins, gathers the controls into one
 * OralSelection and passes its dispatch to the shared print run. Rooms, days, margins and
 * year-group flags come from the shared state g, so the calls that refresh it have to stand before
 * the lines that read it.
 */
#include "printing/ui/mDrucken.h"

#include "menus/ui/ContextMenu.h"
#include "printing/OralDocuments.h"
#include "printing/SelectionLists.h"
#include "printing/ui/PrintWindowParts.h"
#include "shell/Prefs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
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

// The order is the link between columns and text areas: Event_Open reads value 0 into Zusatztext1
// and value 1 into Zusatztext2, and Speichern_Action saves in the same order. Swapping the names
// here alone would show each stored text in the other area.
const QStringList kTextColumns{QStringLiteral("Text1"), QStringLiteral("Text2")};

// The controls shown only for an Abitur year group.
const char* const kAbiturOnly[] = {
    "StaticText17", "StaticText171", "StaticText1711", "StaticText31", "CheckZusatz",
    "CheckKopie",   "CheckPraes",    "CheckUnterschr", "CheckBox1",    "CheckBox2"};

// One row per control, with its name, index, kind, rectangle, caption and look. The fourteen "dru"
// rows share a name and are told apart by their indexes 0 to 13, which become the ids of the
// choice group and the number in the selection. The rows do not stand in that order, so a new
// choice needs a free index, not a certain place. Choice 10 is built hidden and disabled but still
// holds its number. The names are looked up as strings further down and in readShared, so a
// renamed row must be renamed there too.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Looks used by several rows. They are const, so a row that adds to one, as green.bold() does,
    // gets its own look and leaves the shared one unchanged.
    const Look heading = underline().colour(0x0000FF);
    const Look green = px(11).centred().colour(0x008040);
    const Look selectAll = px(11).picture(Pictures::ArrowButtonOmin);
    const Look list = multiSelect();
    // clang-format off
    return {
        {"StaticText1",    -1, K::Label,         {}, {519, 14, 100, 20},   "Prüfungspläne",                                  heading},
        {"StaticText2",    -1, K::Label,         {}, {517, 234, 113, 20},  "Mitteilungen für:",                              heading},
        {"StaticText3",    -1, K::Label,         {}, {518, 169, 100, 20},  "Protokolle",                                     heading},
        {"ListTage",       -1, K::Table,         {}, {15, 31, 100, 351},   "Tage *)",                                        list},
        {"ListRaum",       -1, K::Table,         {}, {121, 31, 100, 351},  "Räume **)",                                      list},
        {"LehrerList",     -1, K::Table,         {}, {227, 31, 90, 324},   "Lehrer +)",                                      list},
        {"LehrerPopup",    -1, K::Popup,         {}, {226, 364, 90, 20},   "alle\tReferenten\tKorrefer.\tVorsitzende\tAufsichten"},
        {"dru",             0, K::Radio,         {}, {516, 35, 135, 20},   "Gesamtplan *) **)"},
        {"dru",             1, K::Radio,         {}, {516, 57, 135, 20},   "Raumpläne  *) **)"},
        {"dru",             2, K::Radio,         {}, {516, 256, 335, 20},  "Referent / Korreferent / Vorsitz / Aufsicht +)", px(12)},
        {"dru",             6, K::Radio,         {}, {516, 279, 73, 20},   "Prüfling"},
        {"dru",             7, K::Radio,         {}, {516, 189, 120, 20},  "Prüfung  *) **)"},
        {"dru",             8, K::Radio,         {}, {516, 211, 145, 20},  "Vorbereitungsraum  *)",                          px(11)},
        {"SchuelerList",   -1, K::TextList,      {}, {330, 31, 167, 324},  "\tName\tVorn.",                                  widths({0, 80}).hideFirstColumn().multiSelect().sortable()},
        {"RandObn1",       -1, K::Label,         {}, {624, 470, 37, 15},   "oben",                                           green},
        {"RandOb",         -1, K::Field,         {}, {628, 447, 29, 22}},
        {"Randlin1",       -1, K::Label,         {}, {623, 427, 41, 14},   "Ränder",                                         green.underline()},
        {"RandLi",         -1, K::Field,         {}, {628, 489, 29, 22}},
        {"SchWahl",        -1, K::Popup,         {}, {330, 362, 167, 23}},
        {"AllTag",         -1, K::Bevel,         {}, {15, 394, 98, 24},    "  Alle Tage",                                    selectAll},
        {"alleRaum",       -1, K::Bevel,         {}, {120, 394, 99, 24},   " Alle Räume",                                    selectAll},
        {"alleLhr",        -1, K::Bevel,         {}, {225, 394, 90, 24},   " Alle Lehrer",                                   selectAll},
        {"alleSch",        -1, K::Bevel,         {}, {395, 394, 102, 24},  "  Alle Schüler",                                 selectAll},
        {"PopupMenu1",     -1, K::Popup,         {}, {664, 209, 78, 20}},
        {"dru",             3, K::Radio,         {}, {517, 101, 187, 20},  "Fächer-Vorbereitungsräume",                      px(11)},
        {"StaticText14",   -1, K::Label,         {}, {15, 3, 466, 20},     "Bitte   *) Tage,   **) Räume,   +) Lehrer   bzw.   Schüler   auswählen.", bold().centred().colour(0xD2060B)},
        {"RandObn11",      -1, K::Label,         {}, {628, 512, 31, 15},   "links",                                          green},
        {"dru",             9, K::Radio,         {}, {710, 147, 102, 20},  "Lehrereinsatz",                                  px(11)},
        {"StaticText15",   -1, K::Label,         {}, {519, 80, 117, 20},   "Übersichten",                                    heading},
        {"dru",             4, K::Radio,         {}, {517, 124, 211, 20},  "Aufsichten Vorbereitungsräume *)",               px(11)},
        {"StaticText16",   -1, K::Label,         {}, {695, 425, 159, 26},  "Druck entweder mit Logo oder Schulnamen",        px(11).centred().colour(0xB40401).wraps()},
        {"CheckUnterschr", -1, K::CheckBox,      {}, {596, 281, 20, 20}},
        {"CheckKopie",     -1, K::CheckBox,      {}, {642, 306, 61, 20},   "Kopie"},
        {"StaticText17",   -1, K::Label,         {}, {620, 274, 63, 30},   "mit Unter-\nschrift SL",                         px(11).wraps()},
        {"dru",             5, K::Radio,         {}, {517, 147, 154, 20},  "Raumbelegung *) **)",                            px(11)},
        {"CheckPraes",     -1, K::CheckBox,      {}, {682, 281, 16, 16}},
        {"StaticText171",  -1, K::Label,         {}, {708, 274, 153, 30},  "Präsentationsprüfung:\nMeldung im Prüfungsraum",  px(11).wraps()},
        {"dru",            10, K::Radio,         {}, {663, 81, 213, 20},   "Prüfungs- und Besprechungsräume",                px(11).hidden().disabled()},
        {"Zusatztext1",    -1, K::TextArea,      {}, {15, 463, 271, 55}},
        {"Randlin12",      -1, K::Label,         {}, {15, 441, 198, 20},   "Mitteilung Prüflinge: Zusatztext 1",             px(11).bold()},
        {"Zusatztext2",    -1, K::TextArea,      {}, {336, 463, 280, 55}},
        {"Randlin121",     -1, K::Label,         {}, {336, 424, 262, 20},  "Abweichende Mitteilung für Prüfling",            px(11).bold()},
        {"RandObn111",     -1, K::Label,         {}, {293, 459, 33, 15},   "Texte",                                          green.bold()},
        {"StaticText31",   -1, K::Label,         {}, {519, 330, 140, 20},  "Präsentationsprüfung",                           heading},
        {"dru",            11, K::Radio,         {}, {516, 351, 269, 20},  "Vordruck 'Aufgabenstellung und Regelungen'",     px(11)},
        {"CheckBox1",      -1, K::CheckBox,      {}, {749, 210, 19, 20}},
        {"CheckZusatz",    -1, K::Label,         {}, {774, 199, 94, 46},   "ohne Schüler mit Präsentations-\nprüfungen",      px(11).wraps()},
        {"RandObn1111",    -1, K::Label,         {}, {289, 506, 43, 15},   "sichern",                                        green.bold()},
        {"Randlin1211",    -1, K::Label,         {}, {336, 441, 262, 20},  "(Ersetzt 'Meldung im Vorber.-/Prüfungsraum')",   px(11).bold()},
        {"dru",            12, K::Radio,         {}, {663, 35, 106, 20},   "alle Prüfungen",                                 px(11)},
        {"StaticText161",  -1, K::Label,         {}, {769, 32, 96, 33},    "(Nach Fächern, Tag, Zeit geordnet)",             px(9).bold().colour(0x0511FF).wraps()},
        {"CheckBox2",      -1, K::CheckBox,      {}, {788, 350, 20, 20}},
        {"AutoButton2",    -1, K::PictureButton, {}, {768, 484, 30, 28},   {},                                               picture(Pictures::Print)},
        {"AutoButton3",    -1, K::PictureButton, {}, {730, 484, 28, 25},   {},                                               picture(Pictures::Screen1)},
        {"Label1",         -1, K::Label,         {}, {720, 513, 89, 14},   "Zeigen/drucken",                                 px(11).centred()},
        {"dru",            13, K::Radio,         {}, {516, 375, 269, 20},  "Bestätigung Empfang der Themenstellung",         px(11)},
        {"StaticText1711", -1, K::Label,         {}, {813, 349, 60, 61},   "Aufgaben-\nstellung\n= 'siehe Anhang'",          px(11).wraps()},
        {"CheckLogo",      -1, K::Check,         {}, {720, 458, 108, 22}},
        {"Label2",         64, K::Label,         {}, {657, 492, 53, 14},   "Sichern",                                        green.bold()},
        {"BemLaden11",     -1, K::Bevel,         {}, {668, 455, 31, 35},   {},                                               picture(Pictures::txtoutPref)},
        {"AutoButton4",    -1, K::PictureButton, {}, {835, 496, 29, 22},   {},                                               picture(Pictures::Exit1)},
        {"StaticText162",  -1, K::Label,         {}, {316, 395, 77, 20},   "< Auswahl >",                                    px(11).centred().colour(0xB40401)},
        {"Speichern",      -1, K::PictureButton, {}, {298, 478, 26, 26},   {},                                               picture(Pictures::DataIn)},
        {"CheckKopie1",    -1, K::CheckBox,      {}, {536, 306, 83, 20},   "je 1 Seite"},
    };
    // clang-format on
}

}  // namespace

mDrucken::mDrucken() {
    setWindowTitle(QStringLiteral("Drucken - mündliche Prüfungen"));
    // CustomizeWindowHint drops the default title-bar hints, so only the ones named here apply and
    // there is no maximise button. The controls have fixed rectangles and would gain nothing from
    // a larger window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    buildForm(formTable());
    // Has to cover every rectangle of the table: the rightmost control ends at 663 + 213 = 876 and
    // the lowest at 513 + 14 = 527. A control placed beyond 883 by 532 would be cut off.
    setContentSize(883, 532);

    // The pointers are looked up once and used by all later methods, so this must come after
    // buildForm.
    listTage_ = control<QTableWidget>(QStringLiteral("ListTage"));
    listRaum_ = control<QTableWidget>(QStringLiteral("ListRaum"));
    lehrerList_ = control<QTableWidget>(QStringLiteral("LehrerList"));
    schuelerList_ = control<TextList>(QStringLiteral("SchuelerList"));
    lehrerPopup_ = control<QComboBox>(QStringLiteral("LehrerPopup"));
    schWahl_ = control<QComboBox>(QStringLiteral("SchWahl"));
    popupMenu1_ = control<QComboBox>(QStringLiteral("PopupMenu1"));
    zusatztext1_ = control<QPlainTextEdit>(QStringLiteral("Zusatztext1"));
    zusatztext2_ = control<QPlainTextEdit>(QStringLiteral("Zusatztext2"));
    // Text areas scroll up and down only; their lines wrap.
    for (QPlainTextEdit* text : {zusatztext1_, zusatztext2_})
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    printwindow::tintRows(listTage_, printwindow::kDayTint);
    printwindow::tintRows(listRaum_, printwindow::kRoomTint);
    printwindow::tintRows(lehrerList_, printwindow::kTeacherTint);
    printwindow::tintRows(schuelerList_, printwindow::kStudentTint);

    // One exclusive group of the fourteen choices, none chosen at first.
    dru_ = printwindow::choiceGroup(this);
    // Starts with 0 for both margins; Event_Open replaces them with the stored ones. The window is
    // the QObject parent and deletes the object with itself.
    margins_ = new printwindow::MarginFields(this);
    // Works only after the choice group is set, because dru() looks in that group.
    dru(2)->setToolTip(QStringLiteral("Lehrer auswählen"));
    // These two are checked from the start for every year group. Outside an Abitur year group
    // Event_Open hides them, but selection() still reads their state.
    control<QCheckBox>(QStringLiteral("CheckUnterschr"))->setChecked(true);
    control<QCheckBox>(QStringLiteral("CheckPraes"))->setChecked(true);

    // Connected after the form is built, so that the entries and states set up to here run no
    // handler.
    connectHandlers();
    ContextMenu::install(this);
}

mDrucken* mDrucken::get() {
    return windows::get<mDrucken>();
}

// Goes by the group id, which is the index in the form table. An id outside 0 to 13 gives null,
// since button() finds nothing and the cast passes null on.
QRadioButton* mDrucken::dru(int index) const {
    return qobject_cast<QRadioButton*>(dru_->button(index));
}

void mDrucken::connectHandlers() {
    // currentIndexChanged also fires when code changes the index, not only on a user's choice.
    // Whoever fills one of these popups later must block its signals or accept a new read of the
    // list.
    connect(lehrerPopup_, &QComboBox::currentIndexChanged, this, &mDrucken::LehrerPopup_Change);
    connect(schWahl_, &QComboBox::currentIndexChanged, this, &mDrucken::SchWahl_Change);
    // The heading has turned its arrow (or set it ascending on the other name); either name
    // sorts by the student sort key.
    schuelerList_->header()->setSortIndicatorShown(true);
    connect(schuelerList_->header(), &QHeaderView::sectionClicked, this,
            [this] { globalsModule::sortByStudentKey(schuelerList_); });
    // onClick picks the signal by the type of the control, Action for an AutoButton and clicked
    // for a push button, so these lines need not know which kind a row of the form table has.
    printwindow::onClick(this, "AllTag", &mDrucken::AllTag_Action);
    printwindow::onClick(this, "alleRaum", &mDrucken::alleRaum_Action);
    printwindow::onClick(this, "alleLhr", &mDrucken::alleLhr_Action);
    printwindow::onClick(this, "alleSch", &mDrucken::alleSch_Action);
    printwindow::onClick(this, "BemLaden11", &mDrucken::BemLaden11_Action);
    printwindow::onClick(this, "AutoButton2", &mDrucken::AutoButton2_Action);
    printwindow::onClick(this, "AutoButton3", &mDrucken::AutoButton3_Action);
    printwindow::onClick(this, "AutoButton4", &mDrucken::AutoButton4_Action);
    printwindow::onClick(this, "Speichern", &mDrucken::Speichern_Action);
}

// ---------------------------------------------------------------- opening

void mDrucken::Event_Open() {
    // A list or the texts that cannot be read: the window does not open (one message), so
    // that nothing shows empty and no empty text is saved over the stored one.
    ListTage_Open();
    // Evaluated from left to right, so the first failed read skips the others. The day list has no
    // part in the condition because it is filled from g.mTage without a read that could fail.
    if (!ListRaum_Open() || !LehrerList_Open() || !SchuelerList_Open()) return refuseOpening();
    PopupMenu1_Open();
    CheckLogo_Open();

    // The list holds what the filter's change would list for "alle Schüler": the change is
    // not run again. From then on the window reads the entries with the count of its own
    // filling.
    {
        // Adding the first entry to an empty combo box moves its index from -1 to 0 and would fire
        // SchWahl_Change, which reads the students a second time. The inner block ends the
        // blocking on success as well as on a refusal.
        const QSignalBlocker block(schWahl_);
        if (!globalsModule::PopFuellSch(schWahl_)) return refuseOpening();
    }
    filterGroups_ = g.AnzTut;
    const std::optional<QStringList> texts = printing::yearGroupTexts(kTextColumns);
    if (!texts) return refuseOpening();
    // value() gives an empty string if fewer texts came back than columns were asked for, where
    // at() would fail.
    zusatztext1_->setPlainText(texts->value(0));
    zusatztext2_->setPlainText(texts->value(1));
    for (const char* name : kAbiturOnly) control(QString::fromLatin1(name))->setVisible(g.AbiOk);
    // The radio buttons share one name, so kAbiturOnly cannot list them and they are switched by
    // index.
    dru(11)->setVisible(g.AbiOk);
    dru(13)->setVisible(g.AbiOk);
    // Must run before the next line, which takes the margins to show from g.RaOb and g.RaLi.
    printing::takeStoredMargins(printing::Side::Oral);
    margins_->show(g.RaOb, g.RaLi);
    globalsModule::WindowToCenter(this);
}

void mDrucken::ListTage_Open() {
    // Days without a text are left out, so a row number here may differ from the index in g.mTage.
    printwindow::fillRows(listTage_, printwindow::shownDays(g.mTage));
}

bool mDrucken::ListRaum_Open() {
    // Opening refreshes the shared oral rooms for every other reader too.
    if (!globalsModule::LeseRaeume(QStringLiteral("m"))) return false;
    // g.mRaumAnz is used as the last index, not as a count: with 2 the rooms at 0, 1 and 2 are
    // listed, and with -1 the list is empty.
    printwindow::fillRows(listRaum_, g.mRaum.mid(0, g.mRaumAnz + 1));
    return true;
}

bool mDrucken::LehrerList_Open() {
    // Reads for the entry the popup shows at the moment, so list and popup agree from the start.
    return showTeachers();
}

bool mDrucken::SchuelerList_Open() {
    // On a first opening the filter popup has no entries yet, so position 0 goes to the filter
    // with an empty text. Event_Open fills the popup afterwards with its signals blocked.
    return showStudents(0);
}

// "alle" takes position 0, which moves each room one place down: g.vRaum[0] stands at position 1.
// Code that turns PopupMenu1 of the selection back into a room has to subtract that one.
void mDrucken::PopupMenu1_Open() {
    popupMenu1_->addItem(QStringLiteral("alle"));
    popupMenu1_->addItems(g.vRaum);
    popupMenu1_->setCurrentIndex(0);
}

void mDrucken::CheckLogo_Open() {
    control<class_iOS_Button>(QStringLiteral("CheckLogo"))
        ->Initialize(0, QStringLiteral("mit Schullogo"), false, Qt::black, QColor(239, 0, 0));
}

// ---------------------------------------------------------------- lists

void mDrucken::LehrerPopup_Change() {
    // The result matters only to the opening, which it can refuse. On a change a failed read
    // leaves the former teachers listed under the newly chosen entry.
    if (!showTeachers()) return;
}

// Shared by the opening and the popup's change. The popup's position is passed on and not its
// text, so the order of the entries in the form table carries meaning.
bool mDrucken::showTeachers() {
    // A failed read keeps what was listed.
    const auto teachers = printing::roleTeachers(lehrerPopup_->currentIndex());
    // An empty result is a good read and empties the list; only a missing one leaves the old rows.
    if (teachers) printwindow::fillRows(lehrerList_, *teachers);
    return teachers.has_value();
}

void mDrucken::SchWahl_Change() {
    if (!showStudents(schWahl_->currentIndex())) return;
}

// The filter carries the position together with the entry's text and the number of groups noted
// when the popup was filled, so a position is read against the entries it was chosen from. A
// position of -1, with no entry chosen, gives an empty text.
bool mDrucken::showStudents(int position) {
    const printing::StudentFilter filter{position, schWahl_->itemText(position), filterGroups_,
                                         g.SEKIOk};
    // A failed read keeps what was listed.
    const auto students = printing::oralStudents(filter);
    // Leaves before rows and sort arrow are touched, so both still match the former list.
    if (!students) return false;
    // Shown ascending after every fill, by the key the headings sort by.
    TextRows::Rows rows = globalsModule::studentRows(schuelerList_, *students);
    schuelerList_->rows()->setRows(std::move(rows));
    // Section 1 is the name column, since section 0 is hidden. Moving the arrow in code does not
    // send sectionClicked, so the sort handler from connectHandlers does not run here.
    schuelerList_->header()->setSortIndicator(1, Qt::AscendingOrder);
    return true;
}

void mDrucken::AllTag_Action() {
    printwindow::selectAllRows(listTage_);
}

void mDrucken::alleRaum_Action() {
    printwindow::selectAllRows(listRaum_);
}

void mDrucken::alleLhr_Action() {
    printwindow::selectAllRows(lehrerList_);
}

void mDrucken::alleSch_Action() {
    // Selects what the current filter lists; students it left out are not in the list and so not
    // in the selection.
    printwindow::selectAllRows(schuelerList_);
}

// ---------------------------------------------------------------- buttons

printing::OralSelection mDrucken::selection() const {
    // Serves the plain check boxes only. CheckLogo is a class_iOS_Button and is read through
    // Value() instead.
    const auto checked = [this](const char* name) {
        return control<QCheckBox>(QString::fromLatin1(name))->isChecked();
    };
    printing::OralSelection s;
    // Fills the part of the record that both print windows share; the lines after it add what only
    // the oral window has. For the students rowsOf reads the first column, which is the hidden one
    // here, so the record gets its text and not the name on screen.
    printwindow::readShared(this, dru_, s);
    s.Zusatztext2 = zusatztext2_->toPlainText();
    s.CheckLogo = control<class_iOS_Button>(QStringLiteral("CheckLogo"))->Value();
    s.LehrerPopup = lehrerPopup_->currentIndex();
    // Position and text are both kept: position 0 tells "alle" apart from a room, and the text
    // names the room without a look into g.vRaum.
    s.PopupMenu1 = popupMenu1_->currentIndex();
    s.PopupMenu1Text = popupMenu1_->currentText();
    s.CheckUnterschr = checked("CheckUnterschr");
    s.CheckKopie = checked("CheckKopie");
    s.CheckPraes = checked("CheckPraes");
    s.CheckBox1 = checked("CheckBox1");
    s.CheckBox2 = checked("CheckBox2");
    return s;
}

// Common path of preview and print. The margins are taken first, so a refused one stops the run
// before anything is gathered, and the field texts that selection() reads afterwards are good
// margins. RandOben and RandLinks are set before the dispatch is built and run. The selection is
// built anew for each run, so every click prints the state of the controls at that moment.
void mDrucken::Druck1(bool preview) {
    if (!margins_->take()) return;
    RandOben = margins_->top();
    RandLinks = margins_->left();
    printwindow::print(printing::oralDispatch(selection()), preview);
}

void mDrucken::AutoButton3_Action() {
    // True sends the job to the preview first; the print button takes the same path with false.
    Druck1(true);
}

void mDrucken::AutoButton2_Action() {
    Druck1(false);
}

void mDrucken::BemLaden11_Action() {
    // A refused margin ends here, so the stored pair stays as it was and a good top margin is not
    // saved without its left one.
    if (!margins_->take()) return;
    printing::saveMargins(printing::Side::Oral, margins_->top(), margins_->left());
}

void mDrucken::Speichern_Action() {
    // The texts stand in the order of kTextColumns. After a failed save the fields keep what was
    // typed, so the button can be pressed again.
    if (!printing::saveYearGroupTexts(kTextColumns,
                                      {zusatztext1_->toPlainText(), zusatztext2_->toPlainText()}))
        return;
}

void mDrucken::AutoButton4_Action() {
    // Saves nothing itself: margins and texts are written only by their own two buttons.
    close();
}
