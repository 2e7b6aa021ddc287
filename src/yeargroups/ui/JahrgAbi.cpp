#include "yeargroups/ui/JahrgAbi.h"

#include "menus/ui/ContextMenu.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/WindowHelpers.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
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
using managerform::bold;
using managerform::centred;
using managerform::Control;
using managerform::Kind;
using managerform::Look;
using managerform::look;
using yeargroups::SchoolLevel;

namespace {

QList<Control> form() {
    const QString rect1 = QStringLiteral("Rectangle1");
    const QString round1 = QStringLiteral("RoundRectangle1");
    Look disabled;
    disabled.disabled = true;
    Look yearCaption = bold(11, 0xA40000);
    yearCaption.wraps = true;
    Look year;
    year.maxLength = 4;
    Look saveCaption = look(11, 0, true);
    saveCaption.rightAligned = true;
    Look readOnly;
    readOnly.readOnly = true;
    Look small;
    small.smallFont = true;
    Look smallRed = look(0, 0xA20000, true);
    smallRed.smallFont = true;
    Look underlined;
    underlined.underline = true;
    Look hidden;
    hidden.hidden = true;
    Look hint = centred(10, 0xFF0000);
    hint.bold = true;

    return {
        // The year groups and the chosen one's settings.
        {"AbiturList", -1, Kind::List, {}, {32, 14, 176, 97}, QStringLiteral("Dateiname")},
        {"AbiJgID", -1, Kind::Label, {}, {220, 14, 33, 20}, QStringLiteral("ID"), disabled},
        {"StaticText8",
         -1,
         Kind::Label,
         {},
         {211, 43, 49, 28},
         QStringLiteral("Datei löschen"),
         centred(11, 0x0000FF)},
        {"JgLoeschen", -1, Kind::PictureButton, {}, {220, 76, 26, 26}, {}, {}, Pictures::DataDel},
        {"St",
         7,
         Kind::Label,
         {},
         {33, 126, 60, 31},
         QStringLiteral("Prüfungen im Jahr:"),
         yearCaption},
        {"AbiturJahr", -1, Kind::Digits, {}, {96, 129, 66, 22}, {}, year},
        {"St",
         16,
         Kind::Label,
         {},
         {169, 123, 103, 39},
         QStringLiteral("Präsentations-leistungen"),
         look(0, 0, true)},
        {"St",
         10,
         Kind::Label,
         {},
         {36, 162, 47, 30},
         QStringLiteral("Schul-\nkürzel"),
         look(11, 0x0511FF, true)},
        {"Schule2", -1, Kind::Field, {}, {95, 164, 46, 22}},
        {"St", 8, Kind::Label, {}, {36, 199, 47, 20}, QStringLiteral("Schule"), look(0, 0x0511FF)},
        {"Schule3", -1, Kind::Field, {}, {95, 198, 315, 22}},
        {"St",
         9,
         Kind::Label,
         {},
         {26, 232, 357, 27},
         QStringLiteral("Schule, Prüfungsjahr, Prüfungfachkürzel des Jahrgangs speichern"),
         saveCaption},
        {"AbiFachSpeichern",
         -1,
         Kind::PictureButton,
         {},
         {386, 227, 26, 26},
         {},
         {},
         Pictures::DataIn},
        {"Abifaecher", -1, Kind::TextArea, {}, {32, 264, 378, 74}},

        // The students.
        {"SchuelerList",
         -1,
         Kind::List,
         {},
         {636, 16, 195, 470},
         QStringLiteral("\tName\tVorname")},
        {"SchNeu", -1, Kind::PushButton, {}, {469, 344, 155, 20}, QStringLiteral("neuer Schüler")},
        {"SchLoeschen", -1, Kind::PictureButton, {}, {479, 381, 26, 26}, {}, {}, Pictures::DataDel},
        {"St",
         0,
         Kind::Label,
         {},
         {504, 375, 83, 37},
         QStringLiteral("Schüler löschen/\nspeichern"),
         centred(10, 0x0000FF)},
        {"SchSpeichern", -1, Kind::PictureButton, {}, {585, 381, 26, 26}, {}, {}, Pictures::DataIn},
        {"St",
         2,
         Kind::Label,
         {},
         {383, 421, 84, 20},
         QStringLiteral("Schülername"),
         look(0, 0x0000FF)},
        {"SchName", -1, Kind::Field, {}, {469, 420, 155, 22}},
        {"St",
         3,
         Kind::Label,
         {},
         {383, 448, 77, 20},
         QStringLiteral("Vorname"),
         look(0, 0x0000FF)},
        {"SchVorname", -1, Kind::Field, {}, {469, 447, 155, 22}},
        {"St", 4, Kind::Label, {}, {383, 476, 77, 20}, QStringLiteral("Tutor")},
        {"SchTutor", -1, Kind::Field, {}, {469, 474, 44, 22}},
        {"St",
         1,
         Kind::Label,
         {},
         {521, 473, 48, 27},
         QStringLiteral("Schüler\nnummer"),
         centred(10, 0x0000FF)},
        {"SchNummer", -1, Kind::Field, {}, {572, 474, 52, 22}, {}, readOnly},
        {"St", 5, Kind::Label, {}, {383, 503, 40, 20}, QStringLiteral("Schule")},
        {"Schule1", -1, Kind::Field, {}, {469, 501, 292, 22}},
        {"St",
         6,
         Kind::Label,
         {},
         {469, 535, 140, 21},
         QStringLiteral("Doppelte Schüler löschen:"),
         small},
        {"SchNeu1", -1, Kind::PushButton, {}, {621, 535, 135, 20}, QStringLiteral("Bereinigen")},

        // The take-over from the sibling course program ("Daten laden").
        {"DatLaden", -1, Kind::Check, {}, {292, 16, 304, 22}},
        {"Rectangle1", -1, Kind::Frame, {}, {288, 40, 337, 149}, {}, look(0, 0xEEEEEE)},
        {"St",
         11,
         Kind::Label,
         rect1,
         {300, 46, 86, 21},
         QStringLiteral("Daten laden:"),
         underlined},
        {"Hinzu", -1, Kind::Check, rect1, {450, 46, 144, 22}},
        {"St",
         12,
         Kind::Label,
         rect1,
         {302, 69, 137, 31},
         QStringLiteral("Neue Dateibezeichnung im Prüfungsprogramm:"),
         smallRed},
        {"JgBezeichnungAbi", -1, Kind::Field, rect1, {450, 74, 112, 22}},
        {"St",
         13,
         Kind::Label,
         rect1,
         {302, 97, 148, 32},
         QStringLiteral("Jahrgangsbezeichnung im Morvelin:"),
         look(11, 0xA10000, true)},
        {"AbiJgBezeichnung", -1, Kind::Field, rect1, {450, 102, 66, 22}},
        {"PP", -1, Kind::Check, rect1, {302, 129, 294, 22}},
        {"InfoKomp11", -1, Kind::Canvas, rect1, {598, 130, 20, 20}, {}, {}, Pictures::InfominiRot2},
        {"St",
         14,
         Kind::Label,
         rect1,
         {300, 155, 56, 35},
         QStringLiteral("Daten aus Semester"),
         look(11, 0, true)},
        {"semester", 0, Kind::Radio, rect1, {359, 161, 35, 20}, QStringLiteral("3")},
        {"semester", 1, Kind::Radio, rect1, {400, 161, 32, 20}, QStringLiteral("4")},
        {"semester", 2, Kind::Radio, rect1, {438, 161, 32, 20}, QStringLiteral("3"), hidden},
        {"SchImportAbi",
         -1,
         Kind::PushButton,
         rect1,
         {481, 161, 113, 20},
         QStringLiteral("Daten laden")},

        // The import from text files.
        {"RoundRectangle1", -1, Kind::RoundFrame, {}, {20, 394, 233, 167}, {}, look(0, 0xEEEEEE)},
        {"StaticText22",
         -1,
         Kind::Label,
         round1,
         {80, 397, 120, 17},
         QStringLiteral("Import aus Textdatei(en)"),
         look(10, 0xFF0000)},
        {"InfoKomp111",
         -1,
         Kind::Canvas,
         round1,
         {208, 420, 20, 20},
         {},
         {},
         Pictures::InfominiRot2},
        {"DateinameLabel",
         -1,
         Kind::Label,
         round1,
         {42, 445, 45, 27},
         QStringLiteral("Datei-\nname:"),
         look(11, 0, true)},
        {"JgBezeichnungAbi1", -1, Kind::Field, round1, {94, 448, 134, 22}},
        {"SchImport1", -1, Kind::PushButton, round1, {40, 479, 82, 20}, QStringLiteral("neu")},
        {"SchImport11",
         -1,
         Kind::PushButton,
         round1,
         {141, 479, 88, 20},
         QStringLiteral("hinzufügen")},
        {"CheckKurse",
         -1,
         Kind::CheckBox,
         round1,
         {40, 507, 98, 20},
         QStringLiteral("aus Kurslisten"),
         look(11)},
        {"FachTabelle",
         -1,
         Kind::CheckBox,
         round1,
         {143, 507, 93, 20},
         QStringLiteral("Fachtabelle")},
        {"CodierungLabel",
         -1,
         Kind::Label,
         round1,
         {55, 539, 61, 13},
         QStringLiteral("Codierung"),
         look(11)},
        {"PopCode1",
         -1,
         Kind::Popup,
         round1,
         {125, 532, 82, 22},
         QStringLiteral("UTF-8\tWindowsLatin1\tMac")},

        // The hint sits in the free band above the text-import panel, so that it covers none
        // of the panel's controls.
        {"InfoKomp211112", -1, Kind::Canvas, {}, {24, 346, 36, 36}, {}, {}, Pictures::Alertmini},
        {"Label1",
         35,
         Kind::Label,
         {},
         {64, 342, 390, 48},
         QStringLiteral("Wichtig! \nLöschen Sie nach dem Einrichten einer neuen Datei die "
                        "Prüfungsdateien vergangener Jahre."),
         hint},
        {"AutoButton1", -1, Kind::PictureButton, {}, {802, 533, 29, 22}, {}, {}, Pictures::Exit1},
    };
}

QList<QStringList> table(int rows, int columns) {
    return QList<QStringList>(rows + 1, QStringList(columns + 1));
}

}  // namespace

JahrgAbi::JahrgAbi()
    : YearGroupManager(SchoolLevel::Upper),
      daten(table(2, 3)),
      Schdat(table(200, 11)),
      Fachtausch(table(50, 3)) {
    setWindowTitle(QStringLiteral("Abiturjahrgänge/Schüler"));
    buildForm(form());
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
}

QTreeWidget* JahrgAbi::AbiturList() const {
    return form_.get<QTreeWidget>(QStringLiteral("AbiturList"));
}
QLabel* JahrgAbi::AbiJgID() const {
    return form_.get<QLabel>(QStringLiteral("AbiJgID"));
}
QLineEdit* JahrgAbi::AbiturJahr() const {
    return form_.get<QLineEdit>(QStringLiteral("AbiturJahr"));
}
QLineEdit* JahrgAbi::Schule2() const {
    return form_.get<QLineEdit>(QStringLiteral("Schule2"));
}
QLineEdit* JahrgAbi::Schule3() const {
    return form_.get<QLineEdit>(QStringLiteral("Schule3"));
}
QPlainTextEdit* JahrgAbi::Abifaecher() const {
    return form_.get<QPlainTextEdit>(QStringLiteral("Abifaecher"));
}
AutoButton* JahrgAbi::JgLoeschen() const {
    return form_.get<AutoButton>(QStringLiteral("JgLoeschen"));
}
AutoButton* JahrgAbi::AbiFachSpeichern() const {
    return form_.get<AutoButton>(QStringLiteral("AbiFachSpeichern"));
}
AutoButton* JahrgAbi::SchSpeichern() const {
    return form_.get<AutoButton>(QStringLiteral("SchSpeichern"));
}
AutoButton* JahrgAbi::SchLoeschen() const {
    return form_.get<AutoButton>(QStringLiteral("SchLoeschen"));
}
AutoButton* JahrgAbi::AutoButton1() const {
    return form_.get<AutoButton>(QStringLiteral("AutoButton1"));
}
QLabel* JahrgAbi::St(int index) const {
    return form_.get<QLabel>(QStringLiteral("St"), index);
}
QLabel* JahrgAbi::Label1(int index) const {
    return form_.get<QLabel>(QStringLiteral("Label1"), index);
}
QRadioButton* JahrgAbi::semester(int index) const {
    return form_.get<QRadioButton>(QStringLiteral("semester"), index);
}
class_iOS_Button* JahrgAbi::DatLaden() const {
    return form_.get<class_iOS_Button>(QStringLiteral("DatLaden"));
}
class_iOS_Button* JahrgAbi::Hinzu() const {
    return form_.get<class_iOS_Button>(QStringLiteral("Hinzu"));
}
class_iOS_Button* JahrgAbi::PP() const {
    return form_.get<class_iOS_Button>(QStringLiteral("PP"));
}
QFrame* JahrgAbi::Rectangle1() const {
    return form_.get<QFrame>(QStringLiteral("Rectangle1"));
}
QFrame* JahrgAbi::RoundRectangle1() const {
    return form_.get<QFrame>(QStringLiteral("RoundRectangle1"));
}
QLineEdit* JahrgAbi::JgBezeichnungAbi() const {
    return form_.get<QLineEdit>(QStringLiteral("JgBezeichnungAbi"));
}
QLineEdit* JahrgAbi::AbiJgBezeichnung() const {
    return form_.get<QLineEdit>(QStringLiteral("AbiJgBezeichnung"));
}
QLineEdit* JahrgAbi::JgBezeichnungAbi1() const {
    return form_.get<QLineEdit>(QStringLiteral("JgBezeichnungAbi1"));
}
QPushButton* JahrgAbi::SchImportAbi() const {
    return form_.get<QPushButton>(QStringLiteral("SchImportAbi"));
}
QPushButton* JahrgAbi::SchImport1() const {
    return form_.get<QPushButton>(QStringLiteral("SchImport1"));
}
QPushButton* JahrgAbi::SchImport11() const {
    return form_.get<QPushButton>(QStringLiteral("SchImport11"));
}
QCheckBox* JahrgAbi::CheckKurse() const {
    return form_.get<QCheckBox>(QStringLiteral("CheckKurse"));
}
QCheckBox* JahrgAbi::FachTabelle() const {
    return form_.get<QCheckBox>(QStringLiteral("FachTabelle"));
}
QComboBox* JahrgAbi::PopCode1() const {
    return form_.get<QComboBox>(QStringLiteral("PopCode1"));
}

void JahrgAbi::Event_Open() {
    // The controls' opening handlers first, in the form's order, then the window's own.
    AbiturList_Open();
    SchuelerList_Open();
    DatLaden_Open();
    Hinzu_Open();
    PP_Open();
    Rectangle1()->hide();
    St(16)->hide();
    globalsModule::WindowToCenter(this);
}

void JahrgAbi::Event_Close() {
    // While the program quits, no window is opened again.
    if (windows::quitting()) return;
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

void JahrgAbi::AbiListUpdate() {
    QTreeWidget* list = AbiturList();
    const QStringList names = yeargroups::yearGroupNames(SchoolLevel::Upper);
    managerform::refill(
        list,
        [&] {
            for (const QString& name : names) list->addTopLevelItem(new QTreeWidgetItem({name}));
        },
        [this] { AbiturList_Change(); });
}

void JahrgAbi::AbiturList_Open() {
    AbiListUpdate();
    AbiJgID()->clear();
}

void JahrgAbi::AbiturList_Change() {
    const QTreeWidgetItem* row = chosenRow(AbiturList());
    const QString name = row ? row->text(0) : QString();
    if (name.isEmpty()) {
        if (!row) {
            for (QLineEdit* field : {AbiturJahr(), Schule2(), Schule3()}) field->clear();
            Abifaecher()->clear();
            AbiJgID()->clear();
            managerform::refill(
                SchuelerList(), [] {}, [this] { SchuelerList_Change(); });
        }
        // The written choice sets AbiOk first, whatever was chosen.
        globalsModule::setYearGroup(QString(), true, false, false);
        return;
    }
    // A refusal or a failed read (reported) keeps the year group that was current.
    if (!yeargroups::makeCurrent(SchoolLevel::Upper, name)) return;
    if (!JgUpdate()) SchUpdate();
}

bool JahrgAbi::JgUpdate() {
    if (!yeargroups::databaseConnected(QStringLiteral("Keine Verbindung zur Datenbank.")))
        return false;
    const auto record = yeargroups::readYearGroup(SchoolLevel::Upper, g.Jhrg);
    if (!record) return false;
    g.Jahr = record->year;
    AbiturJahr()->setText(QString::number(record->year));
    AbiJgID()->setText(QString::number(record->number));
    Schule3()->setText(record->school);
    Schule2()->setText(record->schoolShort);
    Abifaecher()->setPlainText(record->subjects);
    const bool pl = record->kind == QLatin1String("PrL");
    if (g.PLOk != pl || g.AbiOk == pl) globalsModule::setKindFlags(!pl, g.SEKIOk, pl);
    St(16)->setVisible(pl);
    SchUpdate();
    return true;
}

void JahrgAbi::AbiFachSpeichern_Action() {
    yeargroups::saveYearGroup(SchoolLevel::Upper, AbiJgID()->text(),
                              {AbiturJahr()->text(), Schule3()->text(), Schule2()->text(),
                               Abifaecher()->toPlainText(), QString()});
}

void JahrgAbi::JgLoeschen_Action() {
    // Only the year group that is chosen here and current is deleted.
    const QTreeWidgetItem* row = chosenRow(AbiturList());
    if (g.Jhrg.isEmpty() || !row || row->text(0) != g.Jhrg) return;
    Decision first;
    first.message = QStringLiteral(
        "Sollen vorhandene Räume und Aufsichtszeiten vorher gespeichert "
        "werden?");
    first.explanation = QStringLiteral("Sie gehen sonst verloren.");
    first.actionCaption = QStringLiteral("Zurück");
    first.cancelCaption = QStringLiteral("Nein weiter");
    if (Dialogs::decide(first) != Choice::Cancel) return;
    const QString name = g.Jhrg;
    if (!globalsModule::ConfirmDelete(QStringLiteral("en die Daten ") + name + QStringLiteral(" ")))
        return;
    yeargroups::deleteYearGroup(SchoolLevel::Upper, name);
    AbiListUpdate();
}
