/*
 * Shows the filtered students on the left, the exam records on the right and one record of the
 * chosen student in between, where it can be changed, deleted or followed by an extra exam. A
 * table of controls builds the window, and Event_Open reads students, exams and rooms or refuses
 * to open. Choosing a student, double-clicking an exam or stepping on leads to
 * schreibeSchPruefung, which fills the form and remembers what identified the record and its
 * members. Saving and deleting hand those identities to the oral functions, and a Replaced outcome
 * goes through showStored, which rereads lists and form.
 */
#include "oral/ui/mndlPruefngen.h"

#include "menus/ui/ContextMenu.h"
#include "oral/StudentSubjects.h"
#include "oral/ui/FilteredStudents.h"
#include "oral/ui/LetterList.h"
#include "oral/ui/PressHook.h"
#include "printing/SelectionLists.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/Lookups.h"
#include "shell/Prefs.h"
#include "shell/TextSort.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/CellBackgroundDelegate.h"
#include "widgets/ui/EdgeLayout.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>
#include <vector>

using globalsModule::g;

namespace {

// The places in formTable are measured in a content area of this size, and the same pair goes to
// setContentSize and to EdgeLayout, so the three have to change together. AutoButton1 starts at
// 943 and is 29 wide, so it ends at 972, 26 pixels before the right edge at 998.
constexpr int kWidth = 998;
constexpr int kHeight = 537;
// Used both to fill the letter grid and to turn a clicked cell back into its letter; with two
// different values a click would pick the wrong letter. At 14 pixels a row, the 30 pixels of
// Alpha's height hold two rows.
constexpr int kLetterColumns = 13;
// Shorter lists go without the letter grid: with 48 students Alpha is hidden, with 49 it is shown.
constexpr int kLetterListFrom = 49;
const QColor kMarked(128, 0, 0);

const QString kHelpTimes = QStringLiteral(
    "\nPrüfungen:\n\nAn dieser Stelle sollten keine Prüfungszeiten eingegeben werden.\nBenutzen "
    "Sie "
    "'mündlichePrüfungen - Prüfungen setzen', damit sicher gestellt ist,\ndass es keine "
    "Überschneidungen gibt oder Prüfungstage und -zeiten\neingetragen werden, die dem Programm "
    "unbekannt sind.\n");
// The rule told here is the one CheckArt_ValueChanged keeps: a group can be chosen only while the
// record is marked as a sequence.
const QString kHelpGroups = QStringLiteral(
    "\nGruppenprüfungen:\n\nAn dieser Stelle kann nur aus einer Gruppenprüfung eine Prüfungfolge "
    "gemacht werden und umgekehrt.\nEine Änderung der Gruppe ist nur in 'Prüfungsfolgen / "
    "Prüfungsgruppen' möglich oder wenn Sie die Gruppe zuerst als Folge definieren und dann \nin "
    "eine Gruppe umwandeln.");

// Ties a control to the window edges it follows. buildForm gets only the control part, through
// controlsOf; the edges are used afterwards, when the constructor attaches the controls to the
// EdgeLayout.
struct Placed {
    form::Control control;
    Qt::Edges edges;
};

// Index -1 stands for a single control, other values for a member of an array. The arrays do not
// start alike: PrF and PrFz count from 0, PrFolge and CheckArt from 1, and the loops over them
// follow that. Both text lists hide their first column, which carries the student's or exam's
// number that numberIn reads.
QList<Placed> formTable() {
    using namespace form;
    using K = Kind;
    // Tied to opposite edges, a control grows with the window; tied to one of them, it keeps its
    // size. So the student list (ltb) gains height, the exam list (all) gains width as well, and
    // the buttons below (lb) go down with the bottom edge.
    const Qt::Edges lt = Qt::LeftEdge | Qt::TopEdge;
    const Qt::Edges lb = Qt::LeftEdge | Qt::BottomEdge;
    const Qt::Edges ltb = lt | Qt::BottomEdge;
    const Qt::Edges all = ltb | Qt::RightEdge;
    const Qt::Edges rb = Qt::RightEdge | Qt::BottomEdge;
    const Look red = colour(0xFF0000);
    const Look blue = colour(0x0000FF);
    const Look small = px(11);
    // The PrFz radios get the group box as their parent because Qt makes radio buttons exclude
    // each other among the children of one parent; beside the PrF radios, a choice in one set
    // would clear the other. Their places still count from the window: the first lies at 348, 423,
    // five pixels inside the box corner at 343, 418.
    const On box = "GroupBox1";
    // clang-format off
    return {
        // name            idx  kind              on   place                 text                         look                                      anchors
        {{"GroupBox1",      -1, K::Rectangle,     {},  {343, 418, 211, 30}},                                                                              lt},
        {{"PrFz",            0, K::Radio,         box, {348, 423, 60, 20},   "1."},                                                                        lt},
        {{"PrFz",            1, K::Radio,         box, {413, 423, 60, 20},   "2."},                                                                        lt},
        {{"PrFz",            2, K::Radio,         box, {483, 423, 60, 20},   "3."},                                                                        lt},
        {{"SchuelerList",   -1, K::TextList,      {},  {20, 29, 209, 419},   "\tName\tVorn.",             widths({0, 110}).hideFirstColumn()},             ltb},
        {{"SchName1",       -1, K::Field,         {},  {343, 29, 228, 22},   {},                          readOnly()},                                     lt},
        {{"SchTutor1",      -1, K::Field,         {},  {635, 30, 71, 22},    {},                          readOnly()},                                     lt},
        {{"S",               0, K::Label,         {},  {253, 30, 83, 20},    "Schülername"},                                                               lt},
        {{"S",              10, K::Label,         {},  {253, 53, 83, 20},    "Vorname"},                                                                   lt},
        {{"S",              16, K::Label,         {},  {585, 31, 47, 20},    "Tutor"},                                                                     lt},
        {{"SchVorname1",    -1, K::Field,         {},  {343, 52, 228, 22},   {},                          readOnly()},                                     lt},
        {{"PruefID",        -1, K::Label,         {},  {723, 33, 37, 17},    "ID",                        right().disabled()},                             lt},
        {{"Refe",           -1, K::Field,         {},  {343, 101, 48, 22}},                                                                               lt},
        {{"S",              17, K::Label,         {},  {253, 102, 57, 20},   "Referent"},                                                                  lt},
        {{"Korr",           -1, K::Field,         {},  {432, 101, 48, 22}},                                                                               lt},
        {{"S",              18, K::Label,         {},  {395, 104, 35, 20},   "Korr."},                                                                     lt},
        {{"PVors",          -1, K::Field,         {},  {522, 102, 48, 22}},                                                                               lt},
        {{"S",              19, K::Label,         {},  {486, 103, 35, 20},   "Vors."},                                                                     lt},
        {{"S",              20, K::Label,         {},  {253, 76, 63, 20},    "Fach"},                                                                      lt},
        {{"Fach",           -1, K::Field,         {},  {343, 75, 228, 22},   {},                          px(14).bold().colour(0x0000FF)},                 lt},
        {{"PrF",             0, K::Radio,         {},  {620, 79, 36, 20},    "1."},                                                                        lt},
        {{"PrF",             1, K::Radio,         {},  {656, 79, 36, 20},    "2."},                                                                        lt},
        {{"PrF",             2, K::Radio,         {},  {692, 79, 36, 20},    "3."},                                                                        lt},
        {{"PrF",             3, K::Radio,         {},  {729, 79, 40, 20},    "4."},                                                                        lt},
        {{"StaticText8",    -1, K::Label,         {},  {585, 82, 27, 14},    "PF:",                       blue},                                           lt},
        {{"S",              23, K::Label,         {},  {253, 129, 30, 20},   "Tag"},                                                                       lt},
        {{"S",               1, K::Label,         {},  {447, 129, 29, 20},   "Zeit"},                                                                      lt},
        {{"S",               2, K::Label,         {},  {607, 129, 35, 20},   "Ort",                       right()},                                        lt},
        {{"Zusatzpr",       -1, K::PushButton,    {},  {566, 422, 181, 20},  "Zusatzprüfung einfügen"},                                                    lt},
        {{"S",               3, K::Label,         {},  {252, 328, 36, 20},   "1.Prf.",                    small},                                          lt},
        {{"PrFolge",         1, K::Field,         {},  {287, 326, 131, 22}},                                                                              lt},
        {{"S",               4, K::Label,         {},  {425, 328, 36, 20},   "2.Prf.",                    small},                                          lt},
        {{"PrFolge",         2, K::Field,         {},  {460, 326, 131, 22}},                                                                              lt},
        {{"PruefZahl",      -1, K::Label,         {},  {241, 457, 106, 20},  "111 Schüler",               red},                                            lb},
        {{"SchPrfZahl",     -1, K::Label,         {},  {252, 372, 102, 20},  "2 Prüfungen",               bold().colour(0x0000FF)},                        lt},
        {{"S",               6, K::Label,         {},  {817, 7, 114, 20},    "Prüfungen",                 blue.centred()},                                 lt},
        {{"S",               7, K::Label,         {},  {73, 7, 90, 20},      "Schüler",                   red.centred()},                                  lt},
        {{"Pruefung",       -1, K::TextList,      {},  {773, 29, 205, 417},  "\tName\tFach",              widths({0, 141}).hideFirstColumn()},             all},
        {{"PopupPF",        -1, K::Popup,         {},  {772, 456, 205, 20},  "alle\tPrüfungen im Fach"},                                                   lb},
        {{"StaticText17",   -1, K::Label,         {},  {252, 418, 87, 26},   "Prüfungsfach:",             px(12).bold()},                                  lt},
        {{"PruefZahl1",     -1, K::Label,         {},  {661, 457, 99, 20},   "111 Prüfungen",             blue.right()},                                   lb},
        {{"PopTage",        -1, K::Popup,         {},  {290, 130, 133, 20}},                                                                              lt},
        {{"PopZeit",        -1, K::Popup,         {},  {478, 130, 91, 20}},                                                                               lt},
        {{"PopRaum",        -1, K::Popup,         {},  {644, 130, 114, 20}},                                                                              lt},
        {{"S",               8, K::Label,         {},  {408, 296, 345, 28},  "Prüfung (rechts) anklicken und dann das Feld für die Prüfung in der Folge. Nur wenn keine der Prüfungen bereits gesetzt ist!", small.centred().wraps()}, lt},
        {{"Loeschen",       -1, K::Bevel,         {},  {303, 486, 32, 32},   {},                          picture(Pictures::DataDelete)},                  lb},
        {{"S",               9, K::Label,         {},  {343, 487, 96, 34},   "Prüfung des\nSchülers löschen", small},                                      lb},
        {{"Aendern",        -1, K::Bevel,         {},  {588, 486, 33, 33},   {},                          picture(Pictures::DataIn)},                      lb},
        {{"S",              11, K::Label,         {},  {481, 481, 102, 39},  "Prüfungsdaten\nsichern:",   bold().colour(0x0000FF)},                        lb},
        {{"weiterPrf",      -1, K::Bevel,         {},  {354, 370, 253, 26},  "  weitere Prüfungen des Schülers", bold().picture(Pictures::ArrowButtonR).pictureAtRight()}, lt},
        {{"S",              12, K::Label,         {},  {580, 153, 61, 33},   "Vorberei-\ntungsraum",      small.right()},                                  lt},
        {{"PopRaum1",       -1, K::Popup,         {},  {644, 158, 114, 20}},                                                                              lt},
        {{"SchSchul",       -1, K::Field,         {},  {635, 53, 127, 22},   {},                          readOnly()},                                     lt},
        {{"S",              14, K::Label,         {},  {585, 54, 43, 20},    "Schule"},                                                                    lt},
        {{"PopupWahl",      -1, K::Popup,         {},  {20, 457, 209, 20}},                                                                               lb},
        {{"S",              15, K::Label,         {},  {408, 195, 352, 56},  "Achtung! Für eine sichere, überschneidungsfreie\nEingabe von Zeit und Ort bitte 'mündliche Prüfungen - Prüfungen setzen' benutzen.", small.bold().colour(0xD2060B).centred().wraps()}, lt},
        {{"aufruf",         -1, K::Label,         {},  {612, 370, 150, 31},  "Aufruf auch durch Doppelklick in 'Prüfungen'.", small.colour(0xD2060B).centred().wraps()}, lt},
        {{"Alpha",          -1, K::CellList,      {},  {23, 489, 199, 30},   {},                          px(11).bold().rowHeight(14)},                    lb},
        {{"InfoKomp1",      -1, K::Canvas,        {},  {633, 492, 25, 25},   {},                          picture(Pictures::InfominiRot)},                 lb},
        {{"LaengeGr",       -1, K::Label,         {},  {253, 154, 82, 31},   "Prüfungslänge (insgesamt)", small.wraps()},                                  lt},
        {{"PruefLaenge",    -1, K::Field,         {},  {343, 158, 36, 20},   {},                          readOnly()},                                     lt},
        {{"PruefBerat",     -1, K::Field,         {},  {501, 158, 36, 20},   {},                          readOnly()},                                     lt},
        {{"S",               5, K::Label,         {},  {598, 328, 36, 20},   "3.Prf.",                    small},                                          lt},
        {{"PrFolge",         3, K::Field,         {},  {630, 326, 131, 22}},                                                                              lt},
        {{"TextArea1",      -1, K::TextArea,      {},  {402, 251, 333, 38},  {},                          px(12).readOnly()},                              lt},
        {{"S",              21, K::Label,         {},  {385, 159, 26, 20},   "Min."},                                                                      lt},
        {{"CheckArt",        2, K::Check,         {},  {251, 223, 142, 22}},                                                                              lt},
        {{"CheckArt",        3, K::Check,         {},  {251, 251, 140, 22}},                                                                              lt},
        {{"CheckArt",        4, K::Check,         {},  {251, 296, 140, 22}},                                                                              lt},
        {{"CheckArt",        1, K::Check,         {},  {251, 196, 140, 22}},                                                                              lt},
        {{"PruefID1",       -1, K::Label,         {},  {349, 276, 37, 17},   "ID",                        colour(0xCECDCB).right().disabled()},            lt},
        {{"InfoKomp11",     -1, K::Canvas,        {},  {740, 257, 25, 25},   {},                          picture(Pictures::InfominiRot)},                 lt},
        {{"BeratGr",        -1, K::Label,         {},  {422, 154, 82, 31},   "Beratungszeit (insgesamt)", small.wraps()},                                  lt},
        {{"S",              22, K::Label,         {},  {542, 159, 26, 20},   "Min."},                                                                      lt},
        {{"LaengeE",        -1, K::Label,         {},  {253, 159, 94, 20},   "Prüfungslänge",             px(12)},                                         lt},
        {{"BeratE",         -1, K::Label,         {},  {421, 160, 90, 20},   "Beratungszeit",             px(12)},                                         lt},
        {{"AutoButton1",    -1, K::PictureButton, {},  {943, 497, 29, 22},   {},                          picture(Pictures::Exit1)},                       rb},
        {{"AutoButton2",    -1, K::PictureButton, {},  {259, 489, 24, 24},   {},                          picture(Pictures::close).hidden()},              lb},
    };
    // clang-format on
}

// Keeps the order of the table, so the constructor can use the one table twice: here for building
// the controls, later for their edges.
QList<form::Control> controlsOf(const QList<Placed>& table) {
    QList<form::Control> controls;
    for (const Placed& p : table) controls << p.control;
    return controls;
}

// The row of the first entry equal to text (letter case ignored), counting the empty row 0;
// 0 when there is none.
int rowOf(const QComboBox* popup, const QString& text) {
    for (int i = 1; i < popup->count(); ++i)
        if (popup->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    // 0 is also the index of the empty entry that fillPopup puts first, so a caller can set the
    // result as it is and the popup then shows nothing for an unknown text.
    return 0;
}

// Gives the popup an empty row 0 before the entries. Clearing the form relies on that row, and the
// save reads it as an empty text. The signals are blocked because clearing and adding entries
// changes the current row, which is no choice by the user.
void fillPopup(QComboBox* popup, const QStringList& entries) {
    const QSignalBlocker block(popup);
    popup->clear();
    popup->addItem(QString());
    popup->addItems(entries);
    popup->setCurrentIndex(0);
}

// The key the exam list sorts by: the shown name folded, then the start of the subject.
QString examListKey(const TextRows& rows, int row) {
    // A row for Adam with the subject Deu sorts by the folded Adam followed by De, so the exams of
    // one name stand together, ordered by the first two characters of the subject.
    return globalsModule::foldLetters(rows.text(row, 1)) + rows.text(row, 2).left(2);
}

// The number in the first column of a row: a student's, or an exam's.
qint64 numberIn(const TextList* list, int row) {
    // The number sits in the row itself, so it stays with its name when the exam list is sorted or
    // refilled; a row's position must not be used to identify a record.
    return globalsModule::leadingWholeNumber(list->rows()->view(row, 0).toString());
}

}  // namespace

// Builds and connects the window but reads no data; that waits for Event_Open, which can still
// refuse the opening. The controls have to be built first, because the accessors used below look
// them up.
mndlPruefngen::mndlPruefngen() {
    setWindowTitle(QStringLiteral("Mündliche Prüfungen"));
    // With CustomizeWindowHint only the hints named here count, so the title bar has a close and a
    // minimise button but none for maximising.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    const QList<Placed> table = formTable();
    buildForm(controlsOf(table));
    setContentSize(kWidth, kHeight, false);
    content()->setMinimumSize(64, 64);
    // Starts from the size the table's places are measured in. It has to exist before the event
    // filter is installed, since the filter hands it the new size at a resize.
    edges_ = std::make_unique<EdgeLayout>(QSize(kWidth, kHeight));
    // Controls on the group box move with it.
    for (const Placed& p : table)
        if (p.control.on.name.isEmpty())
            edges_->attach(control(QString::fromLatin1(p.control.name), p.control.index),
                           p.control.place, p.edges);
    // The content widget's size is what the edges refer to, so its Resize events are watched here
    // and answered in eventFilter.
    content()->installEventFilter(this);
    TextArea1()->setFrameShape(QFrame::NoFrame);
    TextArea1()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fach()->setFrame(false);

    // Even rows light cyan, odd rows white; the list draws the selection and the text itself.
    SchuelerList()->setItemDelegate(new CellBackgroundDelegate(
        [](QPainter* painter, QSize cell, int row, int) {
            painter->fillRect(QRect(QPoint(0, 0), cell), CellBackgroundDelegate::stripe(row));
            return false;
        },
        SchuelerList()));
    connect(SchuelerList(), &TextList::itemSelectionChanged, this,
            &mndlPruefngen::SchuelerList_Change);
    connect(Pruefung(), &QAbstractItemView::doubleClicked, this,
            &mndlPruefngen::Pruefung_DoubleClick);
    // The name takes the rest of the width, the subject keeps its 60 pixels.
    Pruefung()->header()->setStretchLastSection(false);
    Pruefung()->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    Pruefung()->header()->resizeSection(2, 60);
    // QHeaderView sends sectionClicked only for clickable sections, so the sorting connected below
    // depends on this.
    Pruefung()->header()->setSectionsClickable(true);
    connect(Pruefung()->header(), &QHeaderView::sectionClicked, this, [this] {
        // Every heading sorts by name, then by the start of the subject code.
        Pruefung()->rows()->sortBy(examListKey, [](QStringView a, QStringView b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    });
    // currentIndexChanged also fires when code changes the row. chooseStudent counts on that to
    // refill the student list, while Event_Open and the way back in PopupWahl_Change block the
    // signal to keep the handler from running.
    connect(PopupPF(), &QComboBox::currentIndexChanged, this, &mndlPruefngen::PopupPF_Change);
    connect(PopupWahl(), &QComboBox::currentIndexChanged, this, &mndlPruefngen::PopupWahl_Change);
    connect(Alpha(), &SelectCellLB::Open, this, &mndlPruefngen::Alpha_Open);
    connect(Alpha(), &SelectCellLB::CellClick, this,
            [this](qint64 row, qint64 column) { Alpha_CellClick(row, column); });
    // The index handed on is the exam kind itself, 1 to 4, as in prArt_ and in the kinds named in
    // Event_Open.
    for (int i = 1; i <= 4; ++i)
        connect(CheckArt(i), &class_iOS_Button::ValueChanged, this,
                [this, i] { CheckArt_ValueChanged(i); });
    // A press in a sequence field takes over the exam chosen in the right-hand list; the fields
    // count from 1, like their labels.
    for (int i = 1; i <= 3; ++i) new PressHook(PrFolge(i), [this, i] { PrFolge_MouseDown(i); });
    // A placed record keeps its stored placement until the user chooses in one of these.
    for (QComboBox* p : {PopTage(), PopZeit(), PopRaum()})
        connect(p, &QComboBox::activated, this, [this] { placementTouched_ = true; });
    connect(Aendern(), &QPushButton::clicked, this, &mndlPruefngen::Aendern_Action);
    connect(weiterPrf(), &QPushButton::clicked, this, &mndlPruefngen::weiterPrf_Action);
    connect(Zusatzpr(), &QPushButton::clicked, this, &mndlPruefngen::Zusatzpr_Action);
    connect(Loeschen(), &QPushButton::clicked, this, &mndlPruefngen::Loeschen_Action);
    connect(control<Canvas>(QStringLiteral("InfoKomp1")), &Canvas::MouseDown, this,
            &mndlPruefngen::InfoKomp1_MouseDown);
    connect(control<Canvas>(QStringLiteral("InfoKomp11")), &Canvas::MouseDown, this,
            &mndlPruefngen::InfoKomp11_MouseDown);
    connect(control<AutoButton>(QStringLiteral("AutoButton1")), &AutoButton::Action, this,
            &mndlPruefngen::AutoButton1_Action);
    connect(control<AutoButton>(QStringLiteral("AutoButton2")), &AutoButton::Action, this,
            &mndlPruefngen::AutoButton2_Action);
    ContextMenu::install(this);
}

// Defined here, where EdgeLayout is a complete type, as deleting the layout held in edges_
// requires.
mndlPruefngen::~mndlPruefngen() = default;

mndlPruefngen* mndlPruefngen::get() {
    return windows::get<mndlPruefngen>();
}

// clang-format off
TextList* mndlPruefngen::SchuelerList() const { return control<TextList>(QStringLiteral("SchuelerList")); }
TextList* mndlPruefngen::Pruefung() const { return control<TextList>(QStringLiteral("Pruefung")); }
QComboBox* mndlPruefngen::PopupWahl() const { return control<QComboBox>(QStringLiteral("PopupWahl")); }
QComboBox* mndlPruefngen::PopupPF() const { return control<QComboBox>(QStringLiteral("PopupPF")); }
QComboBox* mndlPruefngen::PopTage() const { return control<QComboBox>(QStringLiteral("PopTage")); }
QComboBox* mndlPruefngen::PopZeit() const { return control<QComboBox>(QStringLiteral("PopZeit")); }
QComboBox* mndlPruefngen::PopRaum() const { return control<QComboBox>(QStringLiteral("PopRaum")); }
QComboBox* mndlPruefngen::PopRaum1() const { return control<QComboBox>(QStringLiteral("PopRaum1")); }
SelectCellLB* mndlPruefngen::Alpha() const { return control<SelectCellLB>(QStringLiteral("Alpha")); }
// The index must be one the table gives to this name: S runs from 0 to 12 and from 14 to 23, and
// there is no 13.
QLabel* mndlPruefngen::S(int index) const { return control<QLabel>(QStringLiteral("S"), index); }
QLabel* mndlPruefngen::PruefID() const { return control<QLabel>(QStringLiteral("PruefID")); }
QLabel* mndlPruefngen::PruefID1() const { return control<QLabel>(QStringLiteral("PruefID1")); }
QLabel* mndlPruefngen::PruefZahl() const { return control<QLabel>(QStringLiteral("PruefZahl")); }
QLabel* mndlPruefngen::PruefZahl1() const { return control<QLabel>(QStringLiteral("PruefZahl1")); }
QLabel* mndlPruefngen::SchPrfZahl() const { return control<QLabel>(QStringLiteral("SchPrfZahl")); }
QLabel* mndlPruefngen::aufruf() const { return control<QLabel>(QStringLiteral("aufruf")); }
QLabel* mndlPruefngen::LaengeE() const { return control<QLabel>(QStringLiteral("LaengeE")); }
QLabel* mndlPruefngen::LaengeGr() const { return control<QLabel>(QStringLiteral("LaengeGr")); }
QLabel* mndlPruefngen::BeratE() const { return control<QLabel>(QStringLiteral("BeratE")); }
QLabel* mndlPruefngen::BeratGr() const { return control<QLabel>(QStringLiteral("BeratGr")); }
QLineEdit* mndlPruefngen::SchName1() const { return control<QLineEdit>(QStringLiteral("SchName1")); }
QLineEdit* mndlPruefngen::SchVorname1() const { return control<QLineEdit>(QStringLiteral("SchVorname1")); }
QLineEdit* mndlPruefngen::SchTutor1() const { return control<QLineEdit>(QStringLiteral("SchTutor1")); }
QLineEdit* mndlPruefngen::SchSchul() const { return control<QLineEdit>(QStringLiteral("SchSchul")); }
QLineEdit* mndlPruefngen::Fach() const { return control<QLineEdit>(QStringLiteral("Fach")); }
QLineEdit* mndlPruefngen::Refe() const { return control<QLineEdit>(QStringLiteral("Refe")); }
QLineEdit* mndlPruefngen::Korr() const { return control<QLineEdit>(QStringLiteral("Korr")); }
QLineEdit* mndlPruefngen::PVors() const { return control<QLineEdit>(QStringLiteral("PVors")); }
QLineEdit* mndlPruefngen::PruefLaenge() const { return control<QLineEdit>(QStringLiteral("PruefLaenge")); }
QLineEdit* mndlPruefngen::PruefBerat() const { return control<QLineEdit>(QStringLiteral("PruefBerat")); }
QLineEdit* mndlPruefngen::PrFolge(int index) const { return control<QLineEdit>(QStringLiteral("PrFolge"), index); }
QPlainTextEdit* mndlPruefngen::TextArea1() const { return control<QPlainTextEdit>(QStringLiteral("TextArea1")); }
QRadioButton* mndlPruefngen::PrF(int index) const { return control<QRadioButton>(QStringLiteral("PrF"), index); }
QRadioButton* mndlPruefngen::PrFz(int index) const { return control<QRadioButton>(QStringLiteral("PrFz"), index); }
class_iOS_Button* mndlPruefngen::CheckArt(int index) const { return control<class_iOS_Button>(QStringLiteral("CheckArt"), index); }
QPushButton* mndlPruefngen::weiterPrf() const { return control<QPushButton>(QStringLiteral("weiterPrf")); }
QPushButton* mndlPruefngen::Aendern() const { return control<QPushButton>(QStringLiteral("Aendern")); }
QPushButton* mndlPruefngen::Loeschen() const { return control<QPushButton>(QStringLiteral("Loeschen")); }
QPushButton* mndlPruefngen::Zusatzpr() const { return control<QPushButton>(QStringLiteral("Zusatzpr")); }
// clang-format on

// ---------------------------------------------------------------- opening

void mndlPruefngen::Event_Open() {
    // The controls' opening handlers in the form's order, then the window's own.
    const bool abitur = g.AbiOk;
    // The list type is written out because the braces mix QWidget and QPushButton pointers, from
    // which the loop could not deduce one type. These controls belong to the examination subjects
    // and the extra exam and show only while AbiOk is set.
    for (QWidget* c : std::initializer_list<QWidget*>{
             control(QStringLiteral("GroupBox1")), control(QStringLiteral("StaticText8")),
             Zusatzpr(), control(QStringLiteral("StaticText17")), weiterPrf()})
        c->setVisible(abitur);
    for (int i = 0; i <= 3; ++i) PrF(i)->setVisible(abitur);
    // The first read that fails (reported once) opens nothing. Both lists take the students
    // from one read: a course list brings two hundred thousand.
    auto students = printing::admittedStudents({});
    // View 0 lists the exams of all subjects. The exam list has to use the students here, before
    // Listupdate takes them, and the test on the left keeps an empty result from being
    // dereferenced.
    if (!students || !schreibPruefungen(0, &*students)) {
        refuseOpening();
        return;
    }
    fillPopup(PopTage(), g.mTage);
    // Kept equal to the length of the day list the popup has just been filled from.
    g.mTageAnz = g.mTage.size();
    // Takes the entries from 0 up to and including mZeitenAnz: with mZeitenAnz at 9 these are up
    // to ten times. mid stops at the end of the list, so a shorter one does no harm.
    fillPopup(PopZeit(), g.mZeiten.mid(0, g.mZeitenAnz + 1));
    fillPopup(PopRaum1(), g.vRaum);
    Alpha()->Event_Open();
    // The order fixes what the kinds mean: CheckArt(1) to CheckArt(4) take these names, and a
    // record's kind is the same number. Kind 3 is the group and kind 4 the sequence, on which the
    // labels, the member texts and CheckArt_ValueChanged depend.
    const QStringList kinds{QStringLiteral("Einzelprüfung"), QStringLiteral("Präsentation"),
                            QStringLiteral("Gruppenprüfung"), QStringLiteral("Prüfungsfolge")};
    for (int i = 1; i <= 4; ++i)
        CheckArt(i)->Initialize(0, kinds[i - 1], false, Qt::black, QColor(0, 0, 255));

    g.mndl = true;
    if (!globalsModule::LeseRaeume(QStringLiteral("m"))) {
        refuseOpening();
        return;
    }
    // Nameless rooms are left out, since the popup already has its own empty row. Without a room
    // the window opens all the same after the message, but then no record's room can be found and
    // schreibeSchPruefung treats the records as unplaced.
    QStringList rooms;
    for (const QString& r : g.mRaum)
        if (!r.isEmpty()) rooms << r;
    if (rooms.isEmpty()) Dialogs::message(QStringLiteral("Es sind keine Prüfungsräume definiert."));
    fillPopup(PopRaum(), rooms);
    {
        // The fill chooses the first entry, whose list is read here, so that a failure is seen.
        const QSignalBlocker block(PopupWahl());
        if (!globalsModule::PopFuellSch(PopupWahl())) {
            refuseOpening();
            return;
        }
    }
    // Has to be set before the first Listupdate. Later refills use this copy together with the
    // rows of PopupWahl, which were filled at the same time, and not whatever g.AnzTut holds by
    // then.
    filterGroups_ = g.AnzTut;
    if (!Listupdate(&*students)) {  // which takes the students
        refuseOpening();
        return;
    }
    SchPrfZahl()->clear();
    // No record is shown yet. The group labels lie over those for single exams, so only one pair
    // may be visible; schreibeSchPruefung switches between them.
    for (QWidget* c : {LaengeGr(), BeratGr(), aufruf()}) c->hide();
    globalsModule::WindowToCenter(this);
}

bool mndlPruefngen::eventFilter(QObject* watched, QEvent* event) {
    // Moves the controls and then lets the event go on to the base class, so the content widget
    // still handles its own resize.
    if (watched == content() && event->type() == QEvent::Resize && edges_)
        edges_->apply(content()->size());
    return BaseWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- student list

void mndlPruefngen::PopupWahl_Change() {
    if (Listupdate()) return;
    // The list keeps the students of the filter it was filled for, and so does the popup.
    const QSignalBlocker block(PopupWahl());
    // Back to the row the list was filled for. With the signal blocked this does not start another
    // refill, which could fail again.
    PopupWahl()->setCurrentIndex(filterShown_);
}

// A list whose read fails keeps its rows, and the form what it shows.
bool mndlPruefngen::Listupdate(globalsModule::NamedStudents* yearGroup) {
    TextList* list = SchuelerList();
    // Students already read serve only for the first row, which stands for the whole year group;
    // with another filter the list is read through refill.
    if (yearGroup && PopupWahl()->currentIndex() == 0) {
        // "alle Schüler", from what has just been read.
        printing::putInWrittenOrder(*yearGroup);
        filterShown_ = 0;
        filteredstudents::show(list, *yearGroup);
    } else if (!filteredstudents::refill(list, PopupWahl(), filterGroups_, filterShown_)) {
        return false;
    }
    const int count = list->rows()->rowCount();
    PruefZahl()->setText(QString::number(count) + QStringLiteral(" Schüler"));
    Alpha()->setVisible(count >= kLetterListFrom);
    // The chosen row belonged to the old list, so the form is emptied with it. Callers that want
    // to go on with the same student must note his number before and choose him again afterwards,
    // as showStored does.
    LoeschSch();
    return true;
}

// Used when a save or a deletion comes back as Replaced: what was typed gives way to what is
// stored now. Each step needs the one before it, from the student list and the row chosen in it to
// the form.
void mndlPruefngen::showStored() {
    // Listupdate empties the form and sets shownStudent_ to 0, so the number is kept here to find
    // the student again in the refilled list.
    const qint64 student = shownStudent_;
    // What cannot be read keeps what is shown.
    if (!Listupdate()) return;
    form::showChosenRow(SchuelerList(), QString::number(student));
    if (!schreibPruefungen(0)) return;
    // Comes last because it loads the student's stored records and, with PopupPF on the subject
    // view, narrows the exam list again to the subject it has just put into the form.
    PruefungNeu();
}

void mndlPruefngen::Alpha_Open() {
    letters::fill(Alpha(), kLetterColumns);
}

bool mndlPruefngen::Alpha_CellClick(qint64 row, qint64 column) {
    // Looks in column 1, the shown name. A negative result means that no row fits, and the list
    // then stays where it is scrolled to.
    const int first = letters::mark(SchuelerList(), 1, letters::at(kLetterColumns, row, column));
    if (first >= 0) letters::scrollToThird(SchuelerList(), first);
    return false;
}

// A student hidden by the filter is reached by going back to the first filter row. That change
// runs PopupWahl_Change, which refills the list and empties the form, so a caller has to fill the
// form after this call and not before.
void mndlPruefngen::chooseStudent(qint64 student) {
    const QString key = QString::number(student);
    const auto listed = [&] {
        const TextRows* rows = SchuelerList()->rows();
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->view(r, 0) == key) return true;
        return false;
    };
    if (!listed() && PopupWahl()->currentIndex() != 0) PopupWahl()->setCurrentIndex(0);
    form::showChosenRow(SchuelerList(), key);
}

// ---------------------------------------------------------------- clearing and loading

void mndlPruefngen::LoeschSch1() {
    // Empties only the record's part of the form: the student, records_ and position_ stay, so
    // weiterPrf_Action can put the next record in. The identities go with the fields, because a
    // save must not compare a new record with what identified the last one.
    shownAs_.clear();
    membersShownAs_.clear();
    PruefID()->clear();
    PruefID1()->clear();
    for (QLineEdit* f : {PVors(), Korr(), Refe()}) f->clear();
    for (int i = 1; i <= 4; ++i) CheckArt(i)->setValue(false);
    for (QComboBox* p : {PopTage(), PopZeit(), PopRaum(), PopRaum1()})
        if (p->count() > 0) p->setCurrentIndex(0);
    Fach()->clear();
    for (int i = 1; i <= 3; ++i) PrFolge(i)->clear();
    TextArea1()->clear();
}

// Empties the student's part as well. shownStudent_ turns 0 here, so callers that load a student
// set it after this call. records_ and position_ are not touched; PruefungNeu and
// Pruefung_DoubleClick set them themselves.
void mndlPruefngen::LoeschSch() {
    shownStudent_ = 0;
    LoeschSch1();
    for (QLineEdit* f : {SchName1(), SchVorname1(), SchTutor1()}) f->clear();
    SchPrfZahl()->clear();
}

// Expects a form that has been emptied, since an unknown preparation room, a kind outside 1 to 4
// and an empty member text leave their controls as they are. What it remembers here (zeitNeu_,
// prArt_, the identities) is what Aendern_Action later sends along with the fields.
void mndlPruefngen::schreibeSchPruefung(const globalsModule::ExamRecord& r,
                                        const oral::MemberEntries& members) {
    // The record counts as unplaced until day, time and room have all been found in their popups
    // further down.
    zeitNeu_ = true;
    // Starts anew for the record shown. The setCurrentIndex calls below do not set it, since
    // QComboBox sends activated only for a choice made by the user.
    placementTouched_ = false;
    shownAs_ = r.identity;
    membersShownAs_ = members.identities;
    const QList<std::optional<QString>>& entries = members.texts;
    // The label is also where the save and the deletion read the number of the shown record from,
    // so its text has to begin with it.
    PruefID()->setText(QString::number(r.number));
    // The radios count from 0 and the subject numbers from 1: prf 3 checks PrF(2), which is
    // labelled "3.". A value outside 1 to 4 changes none of them.
    if (r.prf >= 1 && r.prf <= 4) PrF(int(r.prf) - 1)->setChecked(true);
    // Lengths are stored in grid steps and shown in minutes: with Raster at 5, a stored length of
    // 4 appears as 20. The same holds for the deliberation time.
    PruefLaenge()->setText(QString::number(r.examLength * g.Raster));
    PruefBerat()->setText(QString::number(r.deliberation * g.Raster));
    // The code has to stand before the colon, because the save cuts it off there again: "Deu:
    // Deutsch" gives back "Deu". If no name is found, the code stands on both sides.
    Fach()->setText(r.subject + QStringLiteral(": ") +
                    globalsModule::Fachname(r.subject).value_or(r.subject));
    Refe()->setText(r.ref);
    PVors()->setText(r.vors);
    Korr()->setText(r.korref);
    // Kept apart from the check boxes, which the user can change: the save sends both the loaded
    // and the chosen kind.
    prArt_ = r.kind;
    PruefID1()->setText(QString::number(r.group));
    if (prArt_ >= 1 && prArt_ <= 4) {
        CheckArt(int(prArt_))->setValue(true);
        // Kinds 1 and 2 use the plain labels, kinds 3 and 4 those that speak of the total for the
        // whole group or sequence. The pairs share one place on the form, so exactly one of them
        // may show.
        LaengeE()->setVisible(prArt_ < 3);
        BeratE()->setVisible(prArt_ < 3);
        LaengeGr()->setVisible(prArt_ > 2);
        BeratGr()->setVisible(prArt_ > 2);
    }
    if (const int prep = rowOf(PopRaum1(), r.prepRoom); prep > 0) PopRaum1()->setCurrentIndex(prep);
    const QDate day = DatumZeit::readDay(r.day);
    // A day that can be read is compared in the form the popup shows; any other is looked up as
    // the stored text stands.
    const int dayRow = rowOf(PopTage(), day.isValid() ? DatumZeit::dayText(day) : r.day);
    const int timeRow = rowOf(PopZeit(), r.time);
    const int roomRow = rowOf(PopRaum(), r.room);
    // A value the popup does not have gives row 0, the empty entry. So a stored room that is no
    // longer offered is not shown, and the record stays marked as unplaced.
    for (const auto& [popup, row] : {std::pair{PopTage(), dayRow}, std::pair{PopZeit(), timeRow},
                                     std::pair{PopRaum(), roomRow}})
        if (popup->count() > 0) popup->setCurrentIndex(row);
    // One miss is enough to stay unplaced: with day and time found but the room unknown, zeitNeu_
    // remains true and goes to the save as wasUnplaced.
    if (dayRow > 0 && timeRow > 0 && roomRow > 0) zeitNeu_ = false;

    QString text;
    for (int k = 0; k < 5; ++k) {
        // value() gives an empty optional beyond the end of the list, so a record with fewer than
        // five members needs no test of its own.
        const std::optional<QString> entry = entries.value(k);
        if (k < 3) {
            // In a sequence (kind 4) the first three members go into the fields PrFolge 1 to 3.
            // For other kinds they are joined into one text, and a missing member empties its
            // field.
            if (entry && prArt_ == 4)
                PrFolge(k + 1)->setText(*entry);
            else if (entry)
                text += k == 0 ? *entry : QStringLiteral(" / ") + *entry;
            else
                PrFolge(k + 1)->clear();
        } else if (entry && prArt_ == 3) {
            // Only a group has room for a fourth and fifth member. With the members A, B, C and D
            // the text becomes "A / B / C / D".
            text += QStringLiteral(" / ") + *entry;
        }
    }
    if (!text.isEmpty()) TextArea1()->setPlainText(text);
}

void mndlPruefngen::showCount(qint64 count) {
    // One exam gives "1 Prüfung", two give "2 Prüfungen". Zusatzpr_Action reads the number back
    // from the start of this text.
    SchPrfZahl()->setText(QString::number(count) +
                          (count == 1 ? QStringLiteral(" Prüfung") : QStringLiteral(" Prüfungen")));
}

void mndlPruefngen::SchuelerList_Change() {
    PruefungNeu();
}

// A student whose data cannot be read leaves the form as it is, with its student marked again
// in the list, so that the save, the extra exam and the deletion act where the form came from.
void mndlPruefngen::PruefungNeu() {
    const int chosen = form::firstSelectedRow(SchuelerList());
    // Without a chosen row the form keeps what it shows.
    if (chosen < 0) return;
    const qint64 student = numberIn(SchuelerList(), chosen);
    const auto load = oral::loadStudent(student);
    if (!load) {
        form::showChosenRow(SchuelerList(), QString::number(shownStudent_));
        return;
    }
    // The form is emptied only now, after the read has succeeded. shownStudent_ follows below
    // because this call sets it to 0.
    LoeschSch();
    records_.clear();
    position_ = 0;
    shownStudent_ = student;
    if (!load->card) return;
    showCard(*load->card);
    if (load->records.isEmpty()) {
        // An auto-exclusive radio button cannot be unchecked while it is the checked one of its
        // set, so the property is switched off around the change. Otherwise the subject number of
        // the last student would stay marked.
        for (int i = 0; i <= 3; ++i) {
            PrF(i)->setAutoExclusive(false);
            PrF(i)->setChecked(false);
            PrF(i)->setAutoExclusive(true);
        }
        SchPrfZahl()->setText(QStringLiteral("keine Prüfung"));
        if (g.SEKIOk) {
            weiterPrf()->hide();
            aufruf()->hide();
        }
        return;
    }
    // Only the numbers are kept; weiterPrf_Action loads a record when its turn comes, so it shows
    // what is stored at that moment. position_ counts from 1 within this list, and 0 means that
    // there is none.
    for (const globalsModule::ExamRecord& r : load->records) records_ << r.number;
    position_ = 1;
    const qsizetype n = load->records.size();
    showCount(n);
    weiterPrf()->setVisible(n > 1);
    aufruf()->setVisible(n > 1);
    schreibeSchPruefung(load->records.first(), load->firstMembers);
    // Row 1 of PopupPF lists the exams in the shown subject, so the list has to follow the new
    // record. This must come after schreibeSchPruefung, as the subject is taken from the Fach
    // field.
    if (PopupPF()->currentIndex() != 1) return;
    if (!schreibPruefungen(1)) return;
}

void mndlPruefngen::showCard(const globalsModule::StudentRow& card) {
    SchName1()->setText(card.surname);
    SchVorname1()->setText(card.firstName);
    SchTutor1()->setText(card.tutor);
    // The extra exam takes the shown student's subjects, so they follow him.
    SchSchul()->setText(card.school);
    // The radio texts are the codes of the student's first three subjects; the one checked becomes
    // the subject number 1 to 3 in Zusatzpr_Action.
    for (int i = 0; i < 3; ++i) PrFz(i)->setText(card.subjects[size_t(i)].code);
}

void mndlPruefngen::weiterPrf_Action() {
    if (records_.isEmpty()) return;
    // Goes round in a circle: with three records, position 1 leads to 2, 2 to 3 and 3 back to 1.
    // position_ counts from 1 and the list from 0, hence the 1 taken off below.
    const int next = position_ < records_.size() ? position_ + 1 : 1;
    const auto load = oral::loadRecord(records_[next - 1]);
    // A record that cannot be read or is no longer there leaves both the form and the position as
    // they were.
    if (!load || !load->record) return;
    position_ = next;
    LoeschSch1();
    schreibeSchPruefung(*load->record, load->members);
}

// ---------------------------------------------------------------- exam list

void mndlPruefngen::PopupPF_Change() {
    if (!schreibPruefungen(PopupPF()->currentIndex())) return;
}

// Fills the exam list, with view 1 for the exams in the shown subject and any other view for all.
// Passing a year group saves reading the students a second time, as at the opening. On false the
// rows shown before are still there.
bool mndlPruefngen::schreibPruefungen(int view, const globalsModule::NamedStudents* yearGroup) {
    const bool inSubject = view == 1;
    // Read from the form at this moment, so for view 1 the record has to be in the form before the
    // call.
    const QString subject = Fach()->text().left(3);
    const auto rows = yearGroup ? oral::examListRows(inSubject, subject, *yearGroup)
                                : oral::examListRows(inSubject, subject);
    if (!rows) return false;
    TextList* list = Pruefung();
    // Cleared only after the read has succeeded, so that the identities keep matching the rows on
    // display if it fails.
    listedAs_.clear();
    TextRows::Rows shown = list->rows()->newRows();
    // Placed records and headers in bold, dark red.
    std::vector<bool> marked;
    // One flag per row, in the order in which the rows are added. The marks go by position, so
    // they are set together with the new rows, before a click on a heading can sort them.
    marked.reserve(size_t(rows->size()));
    for (const oral::RecordListRow& r : *rows) {
        listedAs_.insert(r.number, r.identity);
        shown.add({QString::number(r.number), r.name, r.subject});
        marked.push_back(r.marked);
    }
    form::refill(list, [&] {
        list->rows()->setRows(std::move(shown));
        list->rows()->mark(marked, 1, kMarked);
    });
    PruefZahl1()->setText(QString::number(list->rows()->rowCount()) + QStringLiteral(" Prüfungen"));
    return true;
}

void mndlPruefngen::Pruefung_DoubleClick() {
    const int chosen = form::firstSelectedRow(Pruefung());
    if (chosen < 0) return;
    // The record and its student are both read before anything is emptied, so a failure in either
    // leaves the form as it was.
    const auto record = oral::loadRecord(numberIn(Pruefung(), chosen));
    if (!record) return;
    // A record that is gone, or one whose kind is 0 or less, has nothing to show in this form, so
    // the form is only emptied.
    if (!record->record || record->record->kind <= 0) {
        LoeschSch();
        return;
    }
    const globalsModule::ExamRecord& r = *record->record;
    const auto student = oral::loadStudent(r.student);
    if (!student) return;
    LoeschSch();
    if (!student->card) return;
    // The record's student becomes the chosen one, so that the save, the extra exam and the
    // deletion question take him.
    chooseStudent(r.student);
    // Has to come after chooseStudent, which may change the filter; the refill that follows
    // empties the form and sets this number to 0.
    shownStudent_ = r.student;
    showCard(*student->card);
    schreibeSchPruefung(r, record->members);
    records_.clear();
    for (const globalsModule::ExamRecord& e : student->records) records_ << e.number;
    // Makes the double-clicked record the current one, so that stepping on continues from it: the
    // third record has index 2 and gets position 3. If it is not among the student's records,
    // indexOf gives -1 and max lifts the result to 1.
    position_ = std::max<int>(1, int(records_.indexOf(r.number)) + 1);
    if (records_.size() > 1) {
        showCount(records_.size());
        weiterPrf()->setVisible(true);
    }
}

// ---------------------------------------------------------------- record form controls

void mndlPruefngen::CheckArt_ValueChanged(int index) {
    // A group can only come from a sequence: unless kind 4 is on, a press on kind 3 is taken back
    // and the other boxes stay as they are.
    if (index == 3 && !CheckArt(4)->Value()) {
        CheckArt(3)->setValue(false);
        return;
    }
    // The four boxes work like radio buttons, so after a permitted choice only the one with this
    // index is on.
    for (int i = 1; i <= 4; ++i) CheckArt(i)->setValue(i == index);
}

// Puts the exam chosen in the right-hand list into one of the three sequence fields. Nothing is
// stored here; that is left to Aendern_Action. Without a chosen row, or if the read fails, the
// field keeps its text.
bool mndlPruefngen::PrFolge_MouseDown(int index) {
    const int chosen = form::firstSelectedRow(Pruefung());
    if (chosen < 0) return false;
    const auto entries = oral::memberEntries({numberIn(Pruefung(), chosen)});
    if (!entries) return false;
    PrFolge(index)->setText(entries->texts.value(0).value_or(QString()));
    // Remembers what identified the exam when it was taken over, so that the save can send it
    // along with the field.
    membersShownAs_.insert(entries->identities);
    return false;
}

// ---------------------------------------------------------------- buttons

void mndlPruefngen::Aendern_Action() {
    const qint64 number = globalsModule::leadingWholeNumber(PruefID()->text());
    // Without a record in the form there is nothing to save; the exam list and the student are
    // then just loaded again.
    if (number > 0) {
        oral::RecordEdit e;
        e.number = number;
        // Carries what identified the record when it was shown. If the outcome is Replaced, the
        // form is reloaded instead of being kept.
        e.shownAs = shownAs_;
        e.group = globalsModule::leadingWholeNumber(PruefID1()->text());
        if (const int chosen = form::firstSelectedRow(SchuelerList()); chosen >= 0)
            e.student = numberIn(SchuelerList(), chosen);
        // Takes back the code that schreibeSchPruefung put before the colon, so "Deu: Deutsch" is
        // saved as "Deu".
        e.subject = Fach()->text().section(QLatin1Char(':'), 0, 0);
        e.day = PopTage()->currentText();
        e.time = PopZeit()->currentText();
        e.room = PopRaum()->currentText();
        // These two go along with day, time and room because an empty popup can have two causes:
        // the user emptied it, or the stored value was not among its entries.
        e.wasUnplaced = zeitNeu_;
        e.placementTouched = placementTouched_;
        e.ref = Refe()->text();
        e.korref = Korr()->text();
        e.vors = PVors()->text();
        e.prepRoom = PopRaum1()->currentText();
        e.loadedKind = prArt_;
        // Looks from the highest kind down and stops at the first box that is on; with none on,
        // chosenKind stays 0.
        for (int i = 4; i >= 1 && e.chosenKind == 0; --i)
            if (CheckArt(i)->Value()) e.chosenKind = i;
        for (int i = 1; i <= 3; ++i) e.sequenceFields[size_t(i - 1)] = PrFolge(i)->text();
        e.memberText = TextArea1()->toPlainText();
        // A number typed is checked against what the exam list shows under it.
        e.membersShownAs = listedAs_;
        // The identities the form holds are put over those of the list: for an exam found in both,
        // insert replaces the value. So what counts is the state in which the form showed it.
        e.membersShownAs.insert(membersShownAs_);
        e.abitur = g.AbiOk;
        // A failed save keeps the form as typed, for the next try.
        const oral::Outcome outcome = oral::saveExamRecord(e);
        if (outcome == oral::Outcome::Failed) return;
        // The stored record is no longer the one shown, so the current state is loaded and the
        // handler ends there, without the refills below.
        if (outcome == oral::Outcome::Replaced) {
            showStored();
            return;
        }
    }
    // A list that cannot be read keeps its rows; the form is emptied all the same.
    static_cast<void>(schreibPruefungen(0));
    PruefungNeu();
}

void mndlPruefngen::Zusatzpr_Action() {
    int n = 0;
    // Turns the checked radio into the subject number: PrFz(0) gives 1 and PrFz(2) gives 3, while
    // 0 is left to mean that none is checked.
    for (int i = 0; i <= 2; ++i)
        if (PrFz(i)->isChecked()) n = i + 1;
    if (n == 0) {
        Dialogs::message(QStringLiteral("Bitte das Prüfungsfach auswählen."));
        return;
    }
    const int chosen = form::firstSelectedRow(SchuelerList());
    if (chosen < 0) {
        // A list that cannot be read keeps its rows; nothing follows either way.
        static_cast<void>(schreibPruefungen(0));
        return;
    }
    // The student comes from the chosen row, not from the form. On failure the handler stops here,
    // before records_ and the count have changed.
    const auto number = oral::addExtraExam(numberIn(SchuelerList(), chosen), n);
    if (!number) return;
    records_ << *number;
    // position_ counts from 1, so the first record of a student who had none moves it off 0.
    if (position_ == 0) position_ = 1;
    // Counts on from the number at the start of the text: "2 Prüfungen" becomes "3 Prüfungen".
    SchPrfZahl()->setText(
        QString::number(globalsModule::leadingWholeNumber(SchPrfZahl()->text()) + 1) +
        QStringLiteral(" Prüfungen"));
    weiterPrf()->setVisible(true);
    // A list that cannot be read keeps its rows; the new exam is shown all the same.
    static_cast<void>(schreibPruefungen(0));
    // The new exam is read back from the store, so that the form also holds its identity, which a
    // later save or deletion needs.
    if (const auto load = oral::loadRecord(*number); load && load->record) {
        LoeschSch1();
        schreibeSchPruefung(*load->record, load->members);
    }
}

void mndlPruefngen::Loeschen_Action() {
    const int chosen = form::firstSelectedRow(SchuelerList());
    // The question names the student of the chosen row and falls back on the form's surname field
    // when no row is chosen.
    const QString name = chosen >= 0 ? SchuelerList()->rows()->text(chosen, 1) : SchName1()->text();
    if (!Dialogs::twoButton(
            QStringLiteral("Soll die Prüfung von ") + name +
                QStringLiteral(" wirklich gelöscht werden?"),
            QStringLiteral("(Bei Prüfungsfolge oder Gruppenprüfung muss der Schüler dort zuvor "
                           "gelöscht werden!)"),
            QStringLiteral("Löschen"), QStringLiteral("Abbruch")))
        return;
    // What is deleted is the record in the form, whichever row is chosen in the exam list. Without
    // a positive number nothing is deleted: the outcome counts as Refused, and the form is emptied
    // and the exam list reread as after a deletion.
    const qint64 number = globalsModule::leadingWholeNumber(PruefID()->text());
    const oral::Outcome outcome =
        number > 0 ? oral::deleteExamRecord(number, shownAs_) : oral::Outcome::Refused;
    // A failed deletion leaves form and lists alone, so the user can try again.
    if (outcome == oral::Outcome::Failed) return;
    if (outcome == oral::Outcome::Replaced) {
        showStored();
        return;
    }
    LoeschSch();
    if (!schreibPruefungen(0)) return;
}

void mndlPruefngen::InfoKomp1_MouseDown() {
    globalsModule::ShowMessage(kHelpTimes);
}

void mndlPruefngen::InfoKomp11_MouseDown() {
    globalsModule::ShowMessage(kHelpGroups);
}

void mndlPruefngen::AutoButton1_Action() {
    close();
}

void mndlPruefngen::AutoButton2_Action() {
    // Takes the students now in the list, so the filter chosen in PopupWahl decides whose records
    // are gone through.
    QList<qint64> students;
    for (int r = 0; r < SchuelerList()->rows()->rowCount(); ++r)
        students << numberIn(SchuelerList(), r);
    if (!oral::removeDoubleSubjectRecords(students)) return;
}
