/*
 * Runs the window in which teachers, subjects and rooms are edited, one tab for each. Its controls
 * come from one table and are found again by name, after which signals lead to the handlers. Each
 * tab works in a circle: an update routine reads the database and refills the list, a selected row
 * is looked up again to fill the fields, and a button writes through the masterdata functions and
 * calls the update routine once more. The database therefore stays the source of what is shown.
 * The handlers get success or failure back and, after most failed changes, leave list and fields
 * alone.
 */
#include "masterdata/ui/LehrerFachRaum.h"

#include "masterdata/CodeRename.h"
#include "masterdata/MasterDataFiles.h"
#include "menus/ui/ContextMenu.h"
#include "shell/Backup.h"
#include "shell/Dialogs.h"
#include "shell/FileTypes.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Autolistbox.h"
#include "widgets/ui/ListRows.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>

using globalsModule::g;

namespace {

// Shown from two places: the teacher import's test for Word and RTF files, and readImport() when
// the content is not text.
const QString kTextFile = QStringLiteral(
    "Die Datei hat das falsche Format. Es muss ein reines "
    "Text-Format sein.");
const QString kUnreadable = QStringLiteral("Die Datei konnte nicht gelesen werden.");
const QString kUnwritable = QStringLiteral("Die Datei konnte nicht geschrieben werden.");

// One row describes one control: name, index, kind, what it sits on, its place, its text and its
// look. createControls() and connectHandlers() look controls up by these names, so a name changed
// here has to be changed there too. The labels share the name "St" and differ by index;
// showCapacity() depends on 34 being the capacity label.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // The numbers are the tab positions and follow the order of the captions in the TabPanel1 row.
    // TabPanel1_Change() also counts on the subjects being page 1.
    const On teachers{"TabPanel1", 0};
    const On subjects{"TabPanel1", 1};
    const On rooms{"TabPanel1", 2};
    const On rect1 = "Rectangle1";
    // The wording matters beyond display: readImport() hands the chosen text to
    // encodingFromChoice().
    const QString encodings = QStringLiteral("UTF-8\tWindowsLatin1\tMac");
    // The first role item is empty, so the joined text starts with a tab. Position 0 has to stay
    // the blank one, because roleCode() counts the roles from 1 and RaumArt_Change() tests for 1.
    const QString roles = masterdata::roleItems().join(QLatin1Char('\t'));
    const Look caption = colour(0xFF0000);
    const Look saveCaption = px(11).bold().colour(0xFF0000).centred();
    const Look note = px(10).colour(0x0000FF).centred().wraps();
    const Look groupHeading = px(11).bold().colour(0x008080).centred();
    // clang-format off
    return {
        // name            idx kind              on        place                  text                                   look
        {"TabPanel1",      -1, K::TabPanel,      {},       {19, 14, 680, 491},    "Lehrer\tFächer\tRäume/Bereiche"},
        // Teacher tab
        {"LehrerList",     -1, K::List,          teachers, {48, 58, 268, 427},    "Kürzel\t Name\tVorname",               widths({45, 120}).multiSelect().sortable()},
        {"St",             12, K::Label,         teachers, {333, 60, 100, 20},    "Lehrerkürzel",                        caption},
        {"LehrerKuerzel",  -1, K::Field,         teachers, {455, 59, 80, 22}},
        {"St",              3, K::Label,         teachers, {333, 91, 100, 20},    "Titel",                               caption},
        {"Lehrertitel",    -1, K::Field,         teachers, {455, 90, 80, 22}},
        {"St",              8, K::Label,         teachers, {333, 123, 100, 20},   "Anrede",                              caption},
        {"LehrerAnrede",   -1, K::Field,         teachers, {455, 122, 80, 22}},
        {"St",             13, K::Label,         teachers, {333, 155, 100, 20},   "Name",                                caption},
        {"LehrerName",     -1, K::Field,         teachers, {455, 154, 208, 22}},
        {"LehrerAendern",  -1, K::PushButton,    teachers, {333, 213, 144, 20},   "Kürzel ändern"},
        {"St",              2, K::Label,         teachers, {502, 214, 27, 20},    "von"},
        {"von",            -1, K::Field,         teachers, {537, 213, 42, 22}},
        {"St",              1, K::Label,         teachers, {584, 215, 37, 20},    "in",                                  centred()},
        {"nach",           -1, K::Field,         teachers, {620, 213, 42, 22}},
        {"LehrerAendern1", -1, K::PushButton,    teachers, {333, 280, 144, 20},   "Liste bereinigen"},
        {"St",             18, K::Label,         teachers, {495, 279, 84, 30},    "löscht doppelte Kürzel",              note},
        {"St",             29, K::Label,         teachers, {425, 342, 113, 11},   "Lehrer",                              px(11).bold().colour(0x0000FF).centred()},
        {"LehrerImport1",  -1, K::PushButton,    teachers, {422, 360, 119, 20},   "Importieren"},
        {"St",              0, K::Label,         teachers, {440, 384, 77, 15},    "Codierung",                           groupHeading},
        {"PopCode",        -1, K::Popup,         teachers, {422, 404, 119, 20},   encodings},
        {"Lehrerexport",   -1, K::PushButton,    teachers, {422, 446, 119, 20},   "Exportieren"},
        {"LehrerEinfuegen",-1, K::PushButton,    teachers, {573, 360, 99, 20},    "neuer Lehrer"},
        {"LehrerLoeschen", -1, K::Bevel,         teachers, {355, 404, 32, 32},    {},                                    picture(Pictures::DataDelete)},
        {"St",             16, K::Label,         teachers, {346, 442, 50, 30},    "Lehrer löschen",                      note},
        {"LehrerSpeichern",-1, K::Bevel,         teachers, {604, 404, 33, 33},    {},                                    picture(Pictures::DataIn)},
        {"St",             14, K::Label,         teachers, {591, 442, 62, 31},    "Lehrer speichern:",                   px(10).bold().colour(0xD2060B).centred().wraps()},
        {"LAnz",           -1, K::Label,         teachers, {42, 478, 68, 20},     "   ",                                 caption},
        // Subject tab
        {"FaecherList",    -1, K::AutoList,      subjects, {43, 58, 267, 430},    "\tKürzel\tFachname",                  widths({0, 45}).hideFirstColumn().multiSelect()},
        {"St",             17, K::Label,         subjects, {340, 67, 90, 20},     "Fachkürzel",                          caption},
        {"FachKuerzel",    -1, K::Field,         subjects, {436, 65, 47, 22},     {},                                    limit(3)},
        {"St",             15, K::Label,         subjects, {340, 104, 90, 20},    "Fachname",                            caption},
        {"FachName",       -1, K::Field,         subjects, {436, 103, 212, 22}},
        {"FachNeu1",       -1, K::PushButton,    subjects, {340, 234, 128, 20},   "Liste bereinigen"},
        {"St",             20, K::Label,         subjects, {480, 230, 84, 30},    "löscht doppelte Fächer",              note},
        {"St",             19, K::Label,         subjects, {434, 346, 100, 20},   "Fächerliste",                         groupHeading},
        {"Fachimport",     -1, K::PushButton,    subjects, {423, 369, 134, 20},   "Importieren"},
        {"St",              6, K::Label,         subjects, {434, 393, 115, 17},   "Codierung (Import):",                 groupHeading},
        {"PopCode1",       -1, K::Popup,         subjects, {445, 412, 90, 22},    encodings},
        {"Fachexport",     -1, K::PushButton,    subjects, {423, 449, 134, 20},   "Exportieren"},
        {"FachNeu",        -1, K::PushButton,    subjects, {576, 369, 100, 20},   "neues Fach"},
        {"FachLoeschen",   -1, K::Bevel,         subjects, {351, 400, 32, 32},    {},                                    picture(Pictures::DataDelete)},
        {"St",              4, K::Label,         subjects, {340, 445, 50, 30},    "Fach löschen",                        note},
        {"FachSpeichern",  -1, K::Bevel,         subjects, {609, 400, 30, 30},    {},                                    picture(Pictures::DataIn)},
        {"St",              9, K::Label,         subjects, {587, 443, 74, 30},    "Fach\nspeichern",                     saveCaption},
        // Room tab
        {"RaumList",       -1, K::AutoList,      rooms,    {39, 55, 304, 430},    "Art\tKurzbez.\tRaumname\tKap.",        widths({40, 80, 120}).multiSelect()},
        {"St",             33, K::Label,         rooms,    {366, 65, 90, 20},     "Art",                                 caption},
        {"RaumArt",        -1, K::Popup,         rooms,    {462, 64, 211, 20},    roles},
        {"St",             32, K::Label,         rooms,    {366, 100, 90, 20},    "Raum (kurz)",                         caption},
        {"RaumKuerzel",    -1, K::Field,         rooms,    {462, 98, 59, 22}},
        {"St",             34, K::Label,         rooms,    {554, 100, 67, 20},    "Kapazität",                           caption},
        {"Kapa",           -1, K::Field,         rooms,    {627, 98, 47, 22},     {},                                    digits(2)},
        {"St",             30, K::Label,         rooms,    {366, 134, 90, 46},    "Raumname (wird noch nicht benutzt)",  px(11).colour(0xFF4746).wraps()},
        {"RaumName",       -1, K::Field,         rooms,    {462, 142, 212, 22}},
        {"RaumAendern",    -1, K::PushButton,    rooms,    {366, 192, 118, 20},   "Kürzel ändern"},
        {"St",             36, K::Label,         rooms,    {492, 193, 27, 20},    "von"},
        {"von1",           -1, K::Field,         rooms,    {525, 192, 61, 22}},
        {"St",             35, K::Label,         rooms,    {587, 194, 30, 20},    "in",                                  centred()},
        {"nach1",          -1, K::Field,         rooms,    {616, 192, 63, 22}},
        {"St",             37, K::Label,         rooms,    {366, 226, 27, 20},    "Art"},
        {"RaumArt2",       -1, K::Popup,         rooms,    {392, 226, 217, 20},   roles},
        {"St",             38, K::Label,         rooms,    {616, 214, 77, 46},    "neuer Raum muss bereits definiert sein", px(11).colour(0x000000).wraps()},
        {"St",              5, K::Label,         rooms,    {366, 286, 50, 30},    "Raum löschen",                        note},
        {"Raumloeschen",   -1, K::Bevel,         rooms,    {417, 284, 32, 32},    {},                                    picture(Pictures::DataDelete)},
        {"RaumNeu",        -1, K::PushButton,    rooms,    {498, 284, 128, 20},   "Liste bereinigen"},
        {"St",             21, K::Label,         rooms,    {503, 307, 123, 20},   "löscht doppelte Räume",               px(10).colour(0x0000FF).centred().atTop()},
        {"St",             31, K::Label,         rooms,    {371, 353, 100, 20},   "Raumliste",                           groupHeading},
        {"RaumImport",     -1, K::PushButton,    rooms,    {360, 376, 134, 20},   "Importieren"},
        {"St",              7, K::Label,         rooms,    {371, 400, 115, 17},   "Codierung (Import):",                 groupHeading},
        {"PopCode11",      -1, K::Popup,         rooms,    {382, 419, 90, 22},    encodings},
        {"RaumExport",     -1, K::PushButton,    rooms,    {360, 456, 134, 20},   "Exportieren"},
        {"Rectangle1",     -1, K::Rectangle,     rooms,    {542, 353, 132, 122},  {},                                    fill(0xFFFFBF)},
        {"FachNeu2",       -1, K::PushButton,    rect1,    {556, 365, 100, 20},   "neuer Raum"},
        {"RaumSpeichern",  -1, K::Bevel,         rect1,    {594, 399, 30, 30},    {},                                    picture(Pictures::DataIn)},
        {"St",             10, K::Label,         rect1,    {572, 434, 74, 37},    "Raum\nspeichern",                     saveCaption},
        {"AutoButton1",    -1, K::PictureButton, {},       {665, 526, 29, 22},    {},                                    picture(Pictures::Exit1)},
    };
    // clang-format on
}

// The teacher list orders its rows by name on every heading, whatever column was clicked.
class TeacherRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Column 1 is the name, as LehrerListUpdate() fills it. Qt calls this operator when it sorts
    // the items, so a plain QTreeWidgetItem in the list would be compared by the clicked column
    // instead.
    bool operator<(const QTreeWidgetItem& other) const override {
        return masterdata::compareTeacherNames(text(1), other.text(1)) < 0;
    }
};

// Thin dotted vertical lines between the columns.
class DottedColumnDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is painted first, so that its background does not cover the line.
        QStyledItemDelegate::paint(painter, option, index);
        // The painter is shared with the cells painted afterwards; without save() and restore()
        // they would inherit the dotted grey pen.
        painter->save();
        painter->setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// Sorting only on a heading click: the refill keeps the database's order and shows no arrow.
// The list keeps the order it sorted in: Qt turns the heading's arrow itself when a click
// ends, before it says that the heading was clicked.
constexpr char kSortedBy[] = "sortedBy";  // the column, and whether it was turned round

void sortOnHeadingClick(QTreeWidget* list) {
    // A view does not take ownership of its delegate, so the list is given as the parent and
    // deletes it.
    list->setItemDelegate(new DottedColumnDelegate(list));
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list, [list](int column) {
        const QVariant last = list->property(kSortedBy);
        // A first click on column 1 stores (1, ascending). A second click finds exactly that and
        // turns to descending; a third no longer matches and is ascending again. A click on
        // another column also starts ascending.
        const auto order = last.isValid() && last.toPoint() == QPoint(column, Qt::AscendingOrder)
                               ? Qt::DescendingOrder
                               : Qt::AscendingOrder;
        list->setProperty(kSortedBy, QPoint(column, order));
        list->header()->setSortIndicatorShown(true);
        list->header()->setSortIndicator(column, order);
        list->sortItems(column, order);
    });
}

// Setting an invalid QVariant removes the property, so the next heading click finds no earlier
// order and starts ascending. It belongs after a refill, when the rows are back in the order of
// the query.
void showStoredOrder(QTreeWidget* list) {
    list->setProperty(kSortedBy, QVariant());
    list->header()->setSortIndicatorShown(false);
}

QString cell(const Autolistbox* list, int row, int column) {
    return list->rows()->text(row, column);
}

}  // namespace

LehrerFachRaum::LehrerFachRaum() {
    setWindowTitle(QStringLiteral("Lehrer - Fächer - Räume"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The controls have to exist before connectHandlers(), which looks the buttons up by name and
    // uses the pointers stored by createControls().
    createControls();
    setContentSize(719, 568);
    connectHandlers();
    ContextMenu::install(this);
}

LehrerFachRaum* LehrerFachRaum::get() {
    return windows::get<LehrerFachRaum>();
}

// buildForm() has to run first, since control() finds what it has made. The pointers are kept so
// that the handlers need no look-up by name; buttons that are merely connected and never switched
// on or off are left to connectHandlers().
void LehrerFachRaum::createControls() {
    buildForm(formTable());
    lehrerList_ = control<QTreeWidget>(QStringLiteral("LehrerList"));
    lehrerKuerzel_ = control<QLineEdit>(QStringLiteral("LehrerKuerzel"));
    lehrerAnrede_ = control<QLineEdit>(QStringLiteral("LehrerAnrede"));
    lehrerName_ = control<QLineEdit>(QStringLiteral("LehrerName"));
    von_ = control<QLineEdit>(QStringLiteral("von"));
    nach_ = control<QLineEdit>(QStringLiteral("nach"));
    popCode_ = control<QComboBox>(QStringLiteral("PopCode"));
    lehrerSpeichern_ = control<QPushButton>(QStringLiteral("LehrerSpeichern"));
    faecherList_ = control<Autolistbox>(QStringLiteral("FaecherList"));
    fachKuerzel_ = control<QLineEdit>(QStringLiteral("FachKuerzel"));
    fachName_ = control<QLineEdit>(QStringLiteral("FachName"));
    popCode1_ = control<QComboBox>(QStringLiteral("PopCode1"));
    fachSpeichern_ = control<QPushButton>(QStringLiteral("FachSpeichern"));
    raumList_ = control<Autolistbox>(QStringLiteral("RaumList"));
    raumArt_ = control<QComboBox>(QStringLiteral("RaumArt"));
    raumKuerzel_ = control<QLineEdit>(QStringLiteral("RaumKuerzel"));
    kapa_ = control<QLineEdit>(QStringLiteral("Kapa"));
    raumName_ = control<QLineEdit>(QStringLiteral("RaumName"));
    von1_ = control<QLineEdit>(QStringLiteral("von1"));
    nach1_ = control<QLineEdit>(QStringLiteral("nach1"));
    raumArt2_ = control<QComboBox>(QStringLiteral("RaumArt2"));
    popCode11_ = control<QComboBox>(QStringLiteral("PopCode11"));
    raumSpeichern_ = control<QPushButton>(QStringLiteral("RaumSpeichern"));
    autoButton1_ = control<AutoButton>(QStringLiteral("AutoButton1"));

    sortOnHeadingClick(lehrerList_);
    // Column 1 holds the code in both lists. The subjects are read by name and have to be sorted
    // by it, while the rooms already arrive from roomsByCode() in that order.
    faecherList_->setSortedColumn(1);
    raumList_->setFillOrder(1);
}

// Runs after the controls have been built, so signals sent while popups and tabs were being set up
// do not reach the handlers.
void LehrerFachRaum::connectHandlers() {
    // Takes a control's table name and the handler for its click. The bevels of the table are
    // reached as QPushButton too, so the picture buttons for deleting and saving are connected in
    // the same way as the captioned ones.
    const auto button = [this](const char* name, void (LehrerFachRaum::*handler)()) {
        connect(control<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                handler);
    };
    connect(TabPanel1(), &QTabWidget::currentChanged, this, &LehrerFachRaum::TabPanel1_Change);

    connect(lehrerList_, &QTreeWidget::itemSelectionChanged, this,
            &LehrerFachRaum::LehrerList_Change);
    button("LehrerEinfuegen", &LehrerFachRaum::LehrerEinfuegen_Action);
    button("LehrerSpeichern", &LehrerFachRaum::LehrerSpeichern_Action);
    button("LehrerLoeschen", &LehrerFachRaum::LehrerLoeschen_Action);
    button("LehrerAendern", &LehrerFachRaum::LehrerAendern_Action);
    button("LehrerAendern1", &LehrerFachRaum::LehrerAendern1_Action);
    button("Lehrerexport", &LehrerFachRaum::Lehrerexport_Action);
    button("LehrerImport1", &LehrerFachRaum::LehrerImport1_Action);

    connect(faecherList_, &Autolistbox::Open, this, &LehrerFachRaum::FaecherList_Open);
    connect(faecherList_, &Autolistbox::itemSelectionChanged, this,
            &LehrerFachRaum::FaecherList_Change);
    button("FachNeu", &LehrerFachRaum::FachNeu_Action);
    button("FachSpeichern", &LehrerFachRaum::FachSpeichern_Action);
    button("FachLoeschen", &LehrerFachRaum::FachLoeschen_Action);
    button("FachNeu1", &LehrerFachRaum::FachNeu1_Action);
    button("Fachexport", &LehrerFachRaum::Fachexport_Action);
    button("Fachimport", &LehrerFachRaum::Fachimport_Action);

    connect(raumList_, &Autolistbox::Open, this, &LehrerFachRaum::RaumList_Open);
    connect(raumList_, &Autolistbox::itemSelectionChanged, this, &LehrerFachRaum::RaumList_Change);
    // This signal also comes when code changes the index, so RaumList_Change() and ClearRaum()
    // reach RaumArt_Change() by setting the popup.
    connect(raumArt_, &QComboBox::currentIndexChanged, this, &LehrerFachRaum::RaumArt_Change);
    button("FachNeu2", &LehrerFachRaum::FachNeu2_Action);
    button("RaumSpeichern", &LehrerFachRaum::RaumSpeichern_Action);
    button("Raumloeschen", &LehrerFachRaum::Raumloeschen_Action);
    button("RaumNeu", &LehrerFachRaum::RaumNeu_Action);
    button("RaumAendern", &LehrerFachRaum::RaumAendern_Action);
    button("RaumExport", &LehrerFachRaum::RaumExport_Action);
    button("RaumImport", &LehrerFachRaum::RaumImport_Action);

    connect(autoButton1_, &AutoButton::Action, this, &LehrerFachRaum::AutoButton1_Action);
}

void LehrerFachRaum::Event_Open() {
    // The lists fill themselves in the form's order, then the window's own opening. A list
    // that cannot be read says so once, and the window does not open: it would show lists
    // emptier than what is stored.
    if (!LehrerListUpdate() || !FachlistUpdate() || !RaumlistUpdate()) {
        // The || stops at the first list that fails, so the later ones are not read and add no
        // second message.
        refuseOpening();
        return;
    }
    // Saving a teacher or subject stays off until a row has been shown in the fields or the button
    // for a new entry was pressed. This comes after the fills because the change handlers passed
    // to them can switch the buttons on.
    lehrerSpeichern_->setEnabled(false);
    fachSpeichern_->setEnabled(false);
    // No role is chosen yet, and the capacity is shown only for role "s".
    showCapacity(false);
    globalsModule::WindowToCenter(this);
}

// ---------------------------------------------------------------- shared routines

void LehrerFachRaum::TabPanel1_Change() {
    // Only the subject page is read again when it comes to the front; the other two keep the rows
    // from their last update.
    if (TabPanel1()->currentIndex() != 1) return;
    if (!FachlistUpdate()) return;
}

// Reads before it touches the list, so a failure leaves rows, sort arrow and fields unchanged.
// After a successful read the fields are emptied, which means that a teacher just saved does not
// stay in them.
bool LehrerFachRaum::LehrerListUpdate() {
    const auto teachers = masterdata::teachersByName();
    if (!teachers) return false;  // reported; the list stays as it was
    form::refill(
        lehrerList_,
        [&] {
            // The rows must be TeacherRow objects for the sorting by name. Teacher has no first
            // name, so the third column gets an empty text.
            for (const masterdata::Teacher& t : *teachers)
                lehrerList_->addTopLevelItem(
                    new TeacherRow(QStringList{t.code, t.name, QString()}));
        },
        [this] { LehrerList_Change(); });
    showStoredOrder(lehrerList_);
    lehrerKuerzel_->clear();
    lehrerName_->clear();
    lehrerAnrede_->clear();
    return true;
}

// Returns false before anything is changed when the read fails. Unlike the teachers' update it
// does not clear the fields itself; that is left to FaecherList_Change(), which is handed to the
// refill.
bool LehrerFachRaum::FachlistUpdate() {
    const auto subjects = masterdata::subjectsByName();
    if (!subjects) return false;  // reported; the list stays as it was
    form::refill(
        faecherList_,
        [&] {
            // The rows are gathered apart from the list and handed over in one step; after the
            // move `rows` must not be used again. Column 0 is the hidden one and stays empty,
            // which puts the code in column 1, where FaecherList_Change() and
            // FachLoeschen_Action() read it.
            TextRows::Rows rows = faecherList_->rows()->newRows();
            for (const masterdata::Subject& subject : *subjects)
                rows.add({QString(), subject.code, subject.name});
            faecherList_->rows()->setRows(std::move(rows));
            // Filled in the order of the names; shown in that of the codes, ascending.
            faecherList_->setSortedColumn(1);
            faecherList_->Sort();
        },
        [this] { FaecherList_Change(); });
    return true;
}

bool LehrerFachRaum::RaumlistUpdate() {
    const auto rooms = masterdata::roomsByCode();
    if (!rooms) return false;  // reported; the list stays as it was
    form::refill(
        raumList_,
        [&] {
            TextRows::Rows rows = raumList_->rows()->newRows();
            // The role is shown as its stored code and not as the caption, so that columns 0 and 1
            // can be passed unchanged to findRoom() and deleteRooms(). A capacity of 30 appears as
            // "30", one of 0 as an empty cell.
            for (const masterdata::Room& room : *rooms)
                rows.add({room.role, room.code, room.name,
                          room.capacity > 0 ? QString::number(room.capacity) : QString()});
            raumList_->rows()->setRows(std::move(rows));
        },
        [this] { RaumList_Change(); });
    return true;
}

void LehrerFachRaum::ClearFach() {
    fachKuerzel_->clear();
    fachName_->clear();
}

void LehrerFachRaum::ClearRaum() {
    raumKuerzel_->clear();
    raumName_->clear();
    raumArt_->setCurrentIndex(0);
    // setCurrentIndex() sends no signal when the popup already stands at 0. The direct call makes
    // sure that the capacity is hidden in that case too.
    RaumArt_Change();
    kapa_->clear();
}

// Returns true when nothing is missing; otherwise it shows one dialog that names all the empty
// controls. `fields` and `names` are matched by position, so both have to be given in the same
// order. A text of blanks counts as filled.
bool LehrerFachRaum::CheckMandatoryFields(const QList<QWidget*>& fields, const QStringList& names) {
    QString explanation = QStringLiteral("Eine Eingabe ist erforderlich bei: ");
    bool missing = false;
    // Goes from last to first, so the dialog names the controls in reverse: with both subject
    // fields empty, "Fachname" stands above "Fachkürzel".
    for (qsizetype i = fields.size() - 1; i >= 0; --i) {
        QWidget* w = fields.at(i);
        bool empty = false;
        // What counts as empty depends on the kind of control: no text for a field or popup, no
        // rows for a tree or table. A widget of another kind passes as filled.
        if (auto* field = qobject_cast<QLineEdit*>(w))
            empty = field->text().isEmpty();
        else if (auto* popup = qobject_cast<QComboBox*>(w))
            empty = popup->currentText().isEmpty();
        else if (auto* tree = qobject_cast<QTreeWidget*>(w))
            empty = tree->topLevelItemCount() == 0;
        else if (auto* table = qobject_cast<QTableWidget*>(w))
            empty = table->rowCount() == 0;
        if (empty) {
            // value() gives an empty text when `names` is shorter than `fields`, where at() would
            // be out of range.
            explanation += QStringLiteral("\n     - ") + names.value(i);
            missing = true;
        }
    }
    if (!missing) return true;
    Decision d;
    d.message = QStringLiteral("Es fehlen notwendige Eingaben");
    d.explanation = explanation;
    d.actionCaption = QStringLiteral("OK");
    // The answer is not needed: the dialog only informs, and the caller gets false whichever way
    // it is closed.
    Dialogs::decide(d);
    return false;
}

// Shared by the renaming of teachers and rooms. It is true only after the user has chosen
// "Ändern"; an empty code on either side gives a message instead of the question, and cancelling
// gives false without a further message.
bool LehrerFachRaum::askRename(const QString& oldCode, const QString& newCode) {
    if (oldCode.isEmpty() || newCode.isEmpty()) {
        Dialogs::message(QStringLiteral("Bitte das alte und das neue Kürzel angeben."));
        return false;
    }
    Decision d;
    d.message = QStringLiteral("Soll ") + oldCode + QStringLiteral(" wirklich in ") + newCode +
                QStringLiteral(" geändert werden?");
    d.actionCaption = QStringLiteral("Ändern");
    d.cancelCaption = QStringLiteral("Abbruch");
    return Dialogs::decide(d) == Choice::Action;
}

// The name is only a suggestion for the dialog. The result goes to writeExport(), which takes an
// empty path as nothing chosen.
QString LehrerFachRaum::chooseExportFile(const QString& suggestedName) {
    FileRequest request;
    request.suggestedName = suggestedName;
    return Dialogs::seam().saveFile(request);
}

// `lines` is to be used only when this returns true. Each failure has been told by then, so a
// caller can stop without a message of its own. The encoding is the one picked in the popup of the
// tab that imports.
bool LehrerFachRaum::readImport(const QString& path, QComboBox* encodingChoice,
                                QStringList& lines) {
    switch (masterdata::readImportFile(
        path, masterdata::encodingFromChoice(encodingChoice->currentText()), lines)) {
        case masterdata::ReadResult::Ok:
            return true;
        case masterdata::ReadResult::NotText:
            Dialogs::message(kTextFile);
            return false;
        case masterdata::ReadResult::ExamFile:
            Dialogs::message(TextFile::examFileText());
            return false;
        case masterdata::ReadResult::Unreadable:
            // Leaves the switch for the message below it. The other cases return by themselves, so
            // they cannot run into that message.
            break;
    }
    Dialogs::message(kUnreadable);
    return false;
}

namespace {

// Stays silent after a successful write. For other results the text comes from refusalText(),
// which is given the general message for an unwritable file.
void writeExport(const QString& path, const QStringList& lines) {
    if (path.isEmpty()) return;
    if (const auto written = masterdata::writeFileLines(path, lines);
        written != NewFile::WriteResult::Written)
        Dialogs::message(TextFile::refusalText(written, kUnwritable));
}

// An empty result stands for no file; the three import handlers test for it before they read.
QString chooseImportFile() {
    FileRequest request;
    request.fileType = FileTypes::Text().name;
    return Dialogs::seam().openFile(request);
}

}  // namespace

// ---------------------------------------------------------------- teachers

void LehrerFachRaum::LehrerList_Open() {
    if (!LehrerListUpdate()) return;
}

// Shows the first of the selected rows and empties the fields when none is selected. The teacher
// is read from the database because the list does not hold the salutation. Where two rows share a
// code, a click on either shows the one stored first.
void LehrerFachRaum::LehrerList_Change() {
    const QList<QTreeWidgetItem*> rows = form::selectedRows(lehrerList_);
    if (rows.isEmpty()) {
        lehrerKuerzel_->clear();
        lehrerName_->clear();
        lehrerAnrede_->clear();
        return;
    }
    const auto teacher = masterdata::findTeacher(rows.first()->text(0));
    // A teacher no longer found, or a failed read, leaves the fields as they were.
    if (!teacher) return;
    lehrerKuerzel_->setText(teacher->code);
    lehrerName_->setText(teacher->name);
    lehrerAnrede_->setText(teacher->salutation);
    lehrerSpeichern_->setEnabled(true);
}

// Only prepares the input: nothing is stored until LehrerSpeichern_Action() runs.
void LehrerFachRaum::LehrerEinfuegen_Action() {
    lehrerKuerzel_->clear();
    lehrerAnrede_->clear();
    lehrerName_->clear();
    lehrerKuerzel_->setFocus();
    lehrerSpeichern_->setEnabled(true);
}

// Whether this adds or changes a teacher depends on the typed code and not on the selected row.
// With "AB" selected and the code overtyped as "AC", the teacher "AB" stays and "AC" is added, or
// changed if it exists.
void LehrerFachRaum::LehrerSpeichern_Action() {
    // The order here is code, salutation, name, as in the labels given with it, whereas the
    // Teacher passed to saveTeacher() takes the name before the salutation.
    if (!CheckMandatoryFields({lehrerKuerzel_, lehrerAnrede_, lehrerName_},
                              {QStringLiteral("Lehrerkürzel"), QStringLiteral("Anrede"),
                               QStringLiteral("Lehrername")}))
        return;
    // A save that rolled back keeps the input for the next try.
    if (!masterdata::saveTeacher(
            {lehrerKuerzel_->text(), lehrerName_->text(), lehrerAnrede_->text()}))
        return;
    if (!LehrerListUpdate()) return;
}

void LehrerFachRaum::LehrerLoeschen_Action() {
    if (!globalsModule::ConfirmDelete(QStringLiteral(" der Lehrer"))) return;
    QStringList codes;
    // The codes are collected while the selection still exists, since the refill below replaces
    // the rows. Deletion goes by code, so an unselected row with the same code is removed as well.
    for (QTreeWidgetItem* row : form::selectedRows(lehrerList_)) codes << row->text(0);
    if (!masterdata::deleteTeachers(codes)) return;
    if (!LehrerListUpdate()) return;
}

void LehrerFachRaum::LehrerAendern_Action() {
    const QString oldCode = von_->text();
    const QString newCode = nach_->text();
    if (!askRename(oldCode, newCode)) return;
    // Only a successful rename is confirmed. The list is read again in both cases, which also
    // empties the teacher fields.
    if (masterdata::renameTeacher(oldCode, newCode, g.Jhrg))
        Dialogs::message(QStringLiteral("Änderungen wurden durchgeführt."));
    if (!LehrerListUpdate()) return;
}

// This is the handler of "Liste bereinigen"; despite the similar name it has nothing to do with
// the renaming in LehrerAendern_Action(). It starts without a question.
void LehrerFachRaum::LehrerAendern1_Action() {
    if (!masterdata::cleanUpTeachers()) return;
    if (!LehrerListUpdate()) return;
}

void LehrerFachRaum::Lehrerexport_Action() {
    // The lines are read before the dialog opens, so no file name is asked for when the read has
    // failed.
    const auto lines = masterdata::teacherFileLines();
    if (lines) writeExport(chooseExportFile(QStringLiteral("AbiLehrer.txt")), *lines);
}

void LehrerFachRaum::LehrerImport1_Action() {
    if (!globalsModule::ConfirmImport(QStringLiteral("Lehrer"))) return;
    // Runs after the confirmation and before a file is chosen, so it also happens when the choice
    // is then cancelled. The imports of subjects and rooms have no such step.
    globalsModule::Sicherungskopie();
    const QString path = chooseImportFile();
    if (path.isEmpty()) return;
    // Tested before the file is read, with the same message that readImport() gives for content
    // that is not text.
    if (masterdata::isWordOrRtfFile(path)) {
        Dialogs::message(kTextFile);
        return;
    }
    QStringList lines;
    if (!readImport(path, popCode_, lines)) return;
    // An import that fails is told and stores nothing; the list is read anew either way.
    static_cast<void>(masterdata::importTeachers(masterdata::parseTeacherLines(lines)));
    if (!LehrerListUpdate()) return;
}

// ---------------------------------------------------------------- subjects

void LehrerFachRaum::FaecherList_Open() {
    if (!FachlistUpdate()) return;
}

// Works on the first selected row and reads the code from column 1, as column 0 is the hidden
// empty one. Filling the fields also switches saving on.
void LehrerFachRaum::FaecherList_Change() {
    const QList<int> rows = form::selectedRows(faecherList_);
    if (rows.isEmpty()) {
        ClearFach();
        return;
    }
    const auto subject = masterdata::findSubject(cell(faecherList_, rows.first(), 1));
    if (!subject) return;
    fachKuerzel_->setText(subject->code);
    fachName_->setText(subject->name);
    fachSpeichern_->setEnabled(true);
}

// Empties the fields for a new subject and switches saving on; the database is first touched by
// FachSpeichern_Action().
void LehrerFachRaum::FachNeu_Action() {
    ClearFach();
    fachKuerzel_->setFocus();
    fachSpeichern_->setEnabled(true);
}

void LehrerFachRaum::FachSpeichern_Action() {
    if (!CheckMandatoryFields({fachKuerzel_, fachName_},
                              {QStringLiteral("Fachkürzel"), QStringLiteral("Fachname")}))
        return;
    // The check has to stand here because saveSubject() stores any code it is given. It follows
    // the test for empty fields, so an empty code is reported as missing and not as too short.
    const QString error = masterdata::subjectCodeError(fachKuerzel_->text());
    if (!error.isEmpty()) {
        Dialogs::message(error);
        return;
    }
    if (!masterdata::saveSubject({fachKuerzel_->text(), fachName_->text()})) return;
    if (!FachlistUpdate()) return;
}

void LehrerFachRaum::FachLoeschen_Action() {
    if (!globalsModule::ConfirmDelete(QStringLiteral(" das Fach"))) return;
    QStringList codes;
    // Takes the code of each selected row, not just of the first one that the fields show. The
    // database then removes the subjects by code, duplicates included.
    for (int r : form::selectedRows(faecherList_)) codes << cell(faecherList_, r, 1);
    if (!masterdata::deleteSubjects(codes)) return;
    if (!FachlistUpdate()) return;
}

// Belongs to "Liste bereinigen" on the subject tab; the button for a new subject is FachNeu. The
// clean-up starts at once, without a confirmation.
void LehrerFachRaum::FachNeu1_Action() {
    if (!masterdata::cleanUpSubjects()) return;
    if (!FachlistUpdate()) return;
}

void LehrerFachRaum::Fachexport_Action() {
    // An empty optional means that the read failed; in that case the file dialog does not appear.
    const auto lines = masterdata::subjectFileLines();
    if (lines) writeExport(chooseExportFile(QStringLiteral("AbiFächer.txt")), *lines);
}

void LehrerFachRaum::Fachimport_Action() {
    // Declining is the only way out that leaves list and fields untouched. A cancelled file choice
    // or an unreadable file skips the import but still goes on to the steps at the end.
    if (!globalsModule::ConfirmImport(QStringLiteral("Fächer"))) return;
    const QString path = chooseImportFile();
    QStringList lines;
    // An import that fails is told and stores nothing; the list is read anew either way, and
    // a list that cannot be read keeps its rows while the fields are emptied.
    if (!path.isEmpty() && readImport(path, popCode1_, lines))
        static_cast<void>(masterdata::importSubjects(masterdata::parseSubjectLines(lines)));
    static_cast<void>(FachlistUpdate());
    ClearFach();
}

// ---------------------------------------------------------------- rooms

void LehrerFachRaum::showCapacity(bool visible) {
    // Label 34 is the caption "Kapazität" and has to follow its field. Hiding does not empty the
    // field: RaumSpeichern_Action() still reads the number in it.
    St(34)->setVisible(visible);
    kapa_->setVisible(visible);
}

void LehrerFachRaum::RaumList_Open() {
    if (!RaumlistUpdate()) return;
}

// A room is looked up by code and role together, because the same code may stand in the list once
// for each role. Only the first selected row is shown.
void LehrerFachRaum::RaumList_Change() {
    const QList<int> rows = form::selectedRows(raumList_);
    if (rows.isEmpty()) {
        ClearRaum();
        return;
    }
    const auto room =
        masterdata::findRoom(cell(raumList_, rows.first(), 1), cell(raumList_, rows.first(), 0));
    if (!room) return;
    raumKuerzel_->setText(room->code);
    showCapacity(room->role.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0);
    const QString caption = masterdata::roleCaption(room->role);
    // The popup holds captions, so the stored role is translated before the search: "V" becomes
    // "Vorbereitungsraum" and is found at index 3. Setting the index can call RaumArt_Change(),
    // which agrees with the line above the search, since index 1 is the role "s".
    for (int i = 0; i < raumArt_->count(); ++i) {
        if (raumArt_->itemText(i).compare(caption, Qt::CaseInsensitive) == 0) {
            raumArt_->setCurrentIndex(i);
            break;
        }
    }
    // The field shows a capacity of 0 as "0", while the list leaves that cell empty.
    kapa_->setText(QString::number(room->capacity));
    raumName_->setText(room->name);
    raumSpeichern_->setEnabled(true);
}

// Index 1 is the role "s", the first one after the blank item. For the other roles, the blank item
// and no selection, the capacity is hidden.
void LehrerFachRaum::RaumArt_Change() {
    showCapacity(raumArt_->currentIndex() == 1);
}

// Starts a new room. The name follows the subject tab's buttons, although the button sits on the
// room tab.
void LehrerFachRaum::FachNeu2_Action() {
    // This also sets the role back to the blank item, so a role has to be chosen before
    // RaumSpeichern_Action() accepts the room.
    ClearRaum();
    raumKuerzel_->setFocus();
    raumSpeichern_->setEnabled(true);
}

void LehrerFachRaum::RaumSpeichern_Action() {
    // The blank item and a popup without a selection both become an empty role, which ends in the
    // message.
    const QString role = masterdata::roleCode(raumArt_->currentIndex());
    if (role.isEmpty()) {
        Dialogs::message(QStringLiteral("Biite die Art des Raumes wählen."));
        return;
    }
    // Code and role decide which row is meant: choosing another role for a shown room stores a
    // second room and keeps the first. toLongLong() gives 0 for an empty or unreadable capacity,
    // which the list then shows as an empty cell.
    if (!masterdata::saveRoom(
            {role, raumKuerzel_->text(), raumName_->text(), kapa_->text().toLongLong()}))
        return;
    if (!RaumlistUpdate()) return;
}

void LehrerFachRaum::Raumloeschen_Action() {
    if (!globalsModule::ConfirmDelete(QStringLiteral(" den Raum"))) return;
    QList<masterdata::Room> rooms;
    // deleteRooms() uses only role and code, so name and capacity are left empty. The role is
    // taken as the list shows it, which is the stored text, because the pair is compared exactly.
    for (int r : form::selectedRows(raumList_))
        rooms << masterdata::Room{cell(raumList_, r, 0), cell(raumList_, r, 1), {}, 0};
    if (!masterdata::deleteRooms(rooms)) return;
    if (!RaumlistUpdate()) return;
}

// Cleans the room list in spite of its name; new rooms begin in FachNeu2_Action(). Rooms with the
// same code but different roles both stay, as they are not duplicates.
void LehrerFachRaum::RaumNeu_Action() {
    if (!masterdata::cleanUpRooms()) return;
    if (!RaumlistUpdate()) return;
}

void LehrerFachRaum::RaumAendern_Action() {
    // The role comes from the popup next to the rename fields and not from the one that describes
    // the shown room. The blank item passes an empty role on to renameRoom().
    const QString role = masterdata::roleCode(raumArt2_->currentIndex());
    const QString oldCode = von1_->text();
    const QString newCode = nach1_->text();
    if (!askRename(oldCode, newCode)) return;
    // The success message depends on the result, the refill does not, so the list shows what is
    // stored after a failed rename too.
    if (masterdata::renameRoom(oldCode, newCode, role))
        Dialogs::message(QStringLiteral("Änderungen wurden durchgeführt."));
    if (!RaumlistUpdate()) return;
}

void LehrerFachRaum::RaumExport_Action() {
    // As in the other exports, the content is complete before the user picks a file, and a
    // cancelled choice writes nothing.
    const auto lines = masterdata::roomFileLines();
    if (lines) writeExport(chooseExportFile(QStringLiteral("PruefungsRaeume.txt")), *lines);
}

void LehrerFachRaum::RaumImport_Action() {
    // Nothing has been read or changed up to this point, so declining keeps the list, the
    // selection and the typed fields.
    if (!globalsModule::ConfirmImport(QStringLiteral("Räume"))) return;
    const QString path = chooseImportFile();
    QStringList lines;
    // As the subjects' import: the list is read anew and the fields emptied either way.
    if (!path.isEmpty() && readImport(path, popCode11_, lines))
        static_cast<void>(masterdata::importRooms(masterdata::parseRoomLines(lines)));
    static_cast<void>(RaumlistUpdate());
    ClearRaum();
}

// close() takes the same path through Qt as the close button in the title bar. Input that has not
// been saved is not asked about here.
void LehrerFachRaum::AutoButton1_Action() {
    close();
}
