#include "yeargroups/ui/JahrgSEKI.h"

#include "menus/ui/ContextMenu.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/WindowHelpers.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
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
using managerform::bold;
using managerform::centred;
using managerform::Control;
using managerform::Kind;
using managerform::look;
using managerform::Look;
using yeargroups::SchoolLevel;

namespace {

QList<Control> form() {
    const QString rect2 = QStringLiteral("Rectangle2");
    const QString rect1 = QStringLiteral("Rectangle1");
    Look idLabel;
    idLabel.hidden = true;
    idLabel.disabled = true;
    Look year;
    year.maxLength = 4;
    Look four;
    four.maxLength = 4;
    Look readOnly;
    readOnly.readOnly = true;
    Look smallCentred = centred(0);
    smallCentred.smallFont = true;
    Look smallRed = look(0, 0xBB0000, true);
    smallRed.smallFont = true;
    Look underlined;
    underlined.underline = true;
    Look hint = bold(10, 0xFF0000);
    hint.wraps = true;

    return {
        // The year groups and the chosen one's settings.
        {"SEKIList", -1, Kind::List, {}, {41, 33, 176, 94}, QStringLiteral("Prüfungsdateiname")},
        {"SEKIJgID", -1, Kind::Label, {}, {225, 33, 33, 20}, QStringLiteral("ID"), idLabel},
        {"St",
         14,
         Kind::Label,
         {},
         {221, 56, 49, 33},
         QStringLiteral("Datei löschen"),
         centred(11)},
        {"SEKIJgLoeschen",
         -1,
         Kind::IconButton,
         {},
         {230, 91, 32, 32},
         {},
         {},
         Pictures::DataDelete},
        {"St",
         13,
         Kind::Label,
         {},
         {43, 140, 114, 20},
         QStringLiteral("Prüfungen im Jahr:"),
         bold(11, 0xAC0000)},
        {"SEKIJahr", -1, Kind::Digits, {}, {164, 138, 66, 22}, {}, year},
        {"St",
         12,
         Kind::Label,
         {},
         {44, 169, 114, 20},
         QStringLiteral("Schulform:"),
         bold(0, 0x0000FF)},
        {"Schulform1", -1, Kind::Field, {}, {164, 167, 66, 22}, {}, four},
        {"St",
         18,
         Kind::Label,
         {},
         {43, 191, 48, 20},
         QStringLiteral("Fächer"),
         look(11, 0x0000FF)},
        {"SEKIFaecher", -1, Kind::TextArea, {}, {39, 210, 189, 36}},
        {"St",
         20,
         Kind::Label,
         {},
         {39, 253, 114, 20},
         QStringLiteral("Schule (kurz):"),
         look(0, 0x0000FF)},
        {"Schule12", -1, Kind::Field, {}, {164, 251, 66, 22}, {}, four},
        {"Schule11", -1, Kind::Field, {}, {39, 278, 266, 22}},
        {"St",
         19,
         Kind::Label,
         {},
         {39, 297, 48, 20},
         QStringLiteral("Schule"),
         look(11, 0x0000FF)},
        {"St",
         11,
         Kind::Label,
         {},
         {39, 323, 169, 36},
         QStringLiteral("Benötigte Fachkürzel,  Jahr, Schule, Schulform speichern"),
         look(11, 0, true)},
        {"SEKIFachSpeichern",
         -1,
         Kind::IconButton,
         {},
         {229, 320, 33, 33},
         {},
         {},
         Pictures::DataIn},

        // The students.
        {"SchuelerList", -1, Kind::List, {}, {622, 7, 195, 409}, QStringLiteral("\tName\tVorn.")},
        {"SchNeu1", -1, Kind::PushButton, {}, {337, 264, 97, 20}, QStringLiteral("Bereinigen")},
        {"St",
         9,
         Kind::Label,
         {},
         {337, 289, 96, 27},
         QStringLiteral("doppelte Schüler löschen"),
         smallCentred},
        {"SchNeu", -1, Kind::PushButton, {}, {455, 264, 155, 20}, QStringLiteral("neuer Schüler")},
        {"SchLoeschen", -1, Kind::IconButton, {}, {455, 296, 32, 32}, {}, {}, Pictures::DataDelete},
        {"St",
         0,
         Kind::Label,
         {},
         {490, 295, 83, 37},
         QStringLiteral("Schüler löschen/\nspeichern"),
         centred(10, 0x0000FF)},
        {"SchSpeichern", -1, Kind::IconButton, {}, {577, 295, 33, 33}, {}, {}, Pictures::DataIn},
        {"St",
         4,
         Kind::Label,
         {},
         {369, 341, 84, 20},
         QStringLiteral("Schülername"),
         look(0, 0x0000FF)},
        {"SchName", -1, Kind::Field, {}, {455, 340, 155, 22}},
        {"St",
         5,
         Kind::Label,
         {},
         {369, 368, 77, 20},
         QStringLiteral("Vorname"),
         look(0, 0x0000FF)},
        {"SchVorname", -1, Kind::Field, {}, {455, 367, 155, 22}},
        {"St", 6, Kind::Label, {}, {369, 396, 77, 20}, QStringLiteral("Klasse")},
        {"SchTutor", -1, Kind::Field, {}, {455, 394, 44, 22}},
        {"St",
         8,
         Kind::Label,
         {},
         {507, 393, 48, 27},
         QStringLiteral("Schüler\nnummer"),
         centred(10, 0x0000FF)},
        {"SchNummer", -1, Kind::Field, {}, {558, 394, 52, 22}, {}, readOnly},
        {"St", 7, Kind::Label, {}, {369, 423, 40, 20}, QStringLiteral("Schule")},
        {"Schule1", -1, Kind::Field, {}, {455, 421, 247, 22}},

        // The take-over from the sibling lower-secondary program ("Daten laden").
        {"DatLaden", -1, Kind::Check, {}, {288, 33, 304, 22}},
        {"Rectangle2", -1, Kind::Frame, {}, {277, 57, 333, 204}, {}, look(0, 0xEEEEEE)},
        {"St",
         16,
         Kind::Label,
         rect2,
         {291, 65, 86, 21},
         QStringLiteral("Daten laden:"),
         underlined},
        {"Hinzu", -1, Kind::Check, rect2, {426, 65, 144, 22}},
        {"St",
         15,
         Kind::Label,
         rect2,
         {293, 94, 124, 31},
         QStringLiteral("Neue Bezeichnung im Prüfungsprogramm:"),
         smallRed},
        {"JgBezeichnungSEKI", -1, Kind::Field, rect2, {426, 97, 162, 22}},
        {"St",
         1,
         Kind::Label,
         rect2,
         {291, 124, 129, 45},
         QStringLiteral("Daten aus Jahrgang: (Jahrgangsbezeichnung in 'Tessaril')"),
         look(11, 0xFF0000, true)},
        {"SEKIJgBezeichnung", -1, Kind::Field, rect2, {426, 133, 80, 22}},
        {"Abschl1", -1, Kind::Popup, rect2, {521, 134, 67, 20}, {}, look(12)},
        {"St",
         3,
         Kind::Label,
         rect2,
         {516, 153, 76, 22},
         QStringLiteral("Prüfungen"),
         centred(11, 0x0000FF)},
        {"St", 2, Kind::Label, rect2, {291, 172, 59, 15}, QStringLiteral("Daten aus:"), look(11)},
        {"SEKIKlasse9",
         -1,
         Kind::Radio,
         rect2,
         {293, 191, 79, 20},
         QStringLiteral("Klasse 9"),
         look(11)},
        {"SEKIKlasse10",
         -1,
         Kind::Radio,
         rect2,
         {377, 191, 80, 20},
         QStringLiteral("Klasse 10"),
         look(11)},
        {"Rectangle1", -1, Kind::Frame, rect2, {463, 186, 127, 32}, {}, look(0, 0xEEEEEE)},
        {"Semester", 0, Kind::Radio, rect1, {470, 191, 50, 20}, QStringLiteral("1. Hj"), look(11)},
        {"Semester", 1, Kind::Radio, rect1, {532, 191, 50, 20}, QStringLiteral("2. Hj"), look(11)},
        {"SchImportSEKI",
         -1,
         Kind::PushButton,
         rect2,
         {293, 219, 154, 20},
         QStringLiteral("Daten laden")},
        {"RoundRectangle1", -1, Kind::RoundFrame, rect2, {288, 249, 312, 3}, {}, look(0, 0x004080)},

        // The hint and the close button.
        {"InfoKomp211112", -1, Kind::Canvas, {}, {51, 386, 36, 36}, {}, {}, Pictures::Alertmini},
        {"Label1",
         35,
         Kind::Label,
         {},
         {96, 379, 182, 74},
         QStringLiteral("Wichtig! \nLöschen Sie nach dem Einrichten einer neuen Datei die "
                        "Prüfungs-dateien vergangener Jahre."),
         hint},
        {"AutoButton1", -1, Kind::PictureButton, {}, {791, 433, 29, 22}, {}, {}, Pictures::Exit1},
    };
}

}  // namespace

JahrgSEKI::JahrgSEKI() : YearGroupManager(SchoolLevel::Lower) {
    setWindowTitle(QStringLiteral("Jahrgänge/Schüler"));
    buildForm(form());
    setContentSize(837, 479);
    ContextMenu::install(this);

    connect(SEKIList(), &QTreeWidget::itemSelectionChanged, this, &JahrgSEKI::SEKIList_Change);
    connect(SEKIFachSpeichern(), &QPushButton::clicked, this, &JahrgSEKI::SEKIFachSpeichern_Action);
    connect(SEKIJgLoeschen(), &QPushButton::clicked, this, &JahrgSEKI::SEKIJgLoeschen_Action);
    connect(AutoButton1(), &AutoButton::Action, this, &JahrgSEKI::AutoButton1_Action);
    connect(DatLaden(), &class_iOS_Button::ValueChanged, this, &JahrgSEKI::DatLaden_ValueChanged);
    connect(Hinzu(), &class_iOS_Button::ValueChanged, this, &JahrgSEKI::Hinzu_ValueChanged);
    connect(SchImportSEKI(), &QPushButton::clicked, this, &JahrgSEKI::SchImportSEKI_Action);
}

QTreeWidget* JahrgSEKI::SEKIList() const {
    return form_.get<QTreeWidget>(QStringLiteral("SEKIList"));
}
QLabel* JahrgSEKI::SEKIJgID() const {
    return form_.get<QLabel>(QStringLiteral("SEKIJgID"));
}
QLineEdit* JahrgSEKI::SEKIJahr() const {
    return form_.get<QLineEdit>(QStringLiteral("SEKIJahr"));
}
QLineEdit* JahrgSEKI::Schulform1() const {
    return form_.get<QLineEdit>(QStringLiteral("Schulform1"));
}
QPlainTextEdit* JahrgSEKI::SEKIFaecher() const {
    return form_.get<QPlainTextEdit>(QStringLiteral("SEKIFaecher"));
}
QLineEdit* JahrgSEKI::Schule11() const {
    return form_.get<QLineEdit>(QStringLiteral("Schule11"));
}
QLineEdit* JahrgSEKI::Schule12() const {
    return form_.get<QLineEdit>(QStringLiteral("Schule12"));
}
QPushButton* JahrgSEKI::SEKIFachSpeichern() const {
    return form_.get<QPushButton>(QStringLiteral("SEKIFachSpeichern"));
}
QPushButton* JahrgSEKI::SEKIJgLoeschen() const {
    return form_.get<QPushButton>(QStringLiteral("SEKIJgLoeschen"));
}
QPushButton* JahrgSEKI::SchSpeichern() const {
    return form_.get<QPushButton>(QStringLiteral("SchSpeichern"));
}
QPushButton* JahrgSEKI::SchLoeschen() const {
    return form_.get<QPushButton>(QStringLiteral("SchLoeschen"));
}
QLabel* JahrgSEKI::St(int index) const {
    return form_.get<QLabel>(QStringLiteral("St"), index);
}
QLabel* JahrgSEKI::Label1(int index) const {
    return form_.get<QLabel>(QStringLiteral("Label1"), index);
}
QRadioButton* JahrgSEKI::Semester(int index) const {
    return form_.get<QRadioButton>(QStringLiteral("Semester"), index);
}
class_iOS_Button* JahrgSEKI::DatLaden() const {
    return form_.get<class_iOS_Button>(QStringLiteral("DatLaden"));
}
class_iOS_Button* JahrgSEKI::Hinzu() const {
    return form_.get<class_iOS_Button>(QStringLiteral("Hinzu"));
}
QFrame* JahrgSEKI::Rectangle1() const {
    return form_.get<QFrame>(QStringLiteral("Rectangle1"));
}
QFrame* JahrgSEKI::Rectangle2() const {
    return form_.get<QFrame>(QStringLiteral("Rectangle2"));
}
QLineEdit* JahrgSEKI::JgBezeichnungSEKI() const {
    return form_.get<QLineEdit>(QStringLiteral("JgBezeichnungSEKI"));
}
QLineEdit* JahrgSEKI::SEKIJgBezeichnung() const {
    return form_.get<QLineEdit>(QStringLiteral("SEKIJgBezeichnung"));
}
QRadioButton* JahrgSEKI::SEKIKlasse9() const {
    return form_.get<QRadioButton>(QStringLiteral("SEKIKlasse9"));
}
QRadioButton* JahrgSEKI::SEKIKlasse10() const {
    return form_.get<QRadioButton>(QStringLiteral("SEKIKlasse10"));
}
QComboBox* JahrgSEKI::Abschl1() const {
    return form_.get<QComboBox>(QStringLiteral("Abschl1"));
}
QPushButton* JahrgSEKI::SchImportSEKI() const {
    return form_.get<QPushButton>(QStringLiteral("SchImportSEKI"));
}
AutoButton* JahrgSEKI::AutoButton1() const {
    return form_.get<AutoButton>(QStringLiteral("AutoButton1"));
}

void JahrgSEKI::Event_Open() {
    // The controls' opening handlers first, then the window's own.
    SEKIList_Open();
    SchuelerList_Open();
    DatLaden_Open();
    Abschl1_Open();
    Hinzu_Open();
    Rectangle2()->hide();
    globalsModule::WindowToCenter(this);
}

void JahrgSEKI::Event_Close() {
    // While the program quits, no window is opened again.
    if (windows::quitting()) return;
    Startfenster::get()->SEKIListUpdate();
}

void JahrgSEKI::AutoButton1_Action() {
    close();
}

void JahrgSEKI::SEKIListUpdate() {
    QTreeWidget* list = SEKIList();
    const QStringList names = yeargroups::yearGroupNames(SchoolLevel::Lower);
    managerform::refill(
        list,
        [&] {
            for (const QString& name : names) list->addTopLevelItem(new QTreeWidgetItem({name}));
        },
        [this] { SEKIList_Change(); });
}

void JahrgSEKI::SEKIList_Open() {
    SEKIListUpdate();
    SEKIJgBezeichnung()->clear();
    SEKIJgID()->clear();
}

void JahrgSEKI::clearRecord() {
    for (QLineEdit* field : {SEKIJahr(), Schulform1(), Schule12(), Schule11()}) field->clear();
    SEKIFaecher()->clear();
    SEKIJgID()->clear();
}

void JahrgSEKI::SEKIList_Change() {
    const QTreeWidgetItem* row = chosenRow(SEKIList());
    const QString name = row ? row->text(0) : QString();
    if (name.isEmpty()) {
        if (!row) {
            clearRecord();
            managerform::refill(
                SchuelerList(), [] {}, [this] { SchuelerList_Change(); });
        }
        globalsModule::setYearGroup(QString(), false, true, false);
        return;
    }
    // A refusal or a failed read (reported) keeps the year group that was current.
    if (!yeargroups::makeCurrent(SchoolLevel::Lower, name)) return;
    JgUpdate1();
    SchUpdate();
}

void JahrgSEKI::JgUpdate1() {
    if (!yeargroups::databaseConnected(QStringLiteral("Keine Verbindung zur Datenbank."))) return;
    const auto record = yeargroups::readYearGroup(SchoolLevel::Lower, g.Jhrg);
    if (!record) {
        // Nothing is shown that a save could write into another year group's row.
        clearRecord();
        return;
    }
    g.Jahr = record->year;
    SEKIJahr()->setText(QString::number(record->year));
    SEKIJgID()->setText(QString::number(record->number));
    g.Schulform = record->schoolForm;
    Schulform1()->setText(record->schoolForm);
    Schule11()->setText(record->school);
    Schule12()->setText(record->schoolShort);
    SEKIFaecher()->setPlainText(record->subjects);
}

void JahrgSEKI::SEKIFachSpeichern_Action() {
    yeargroups::saveYearGroup(SchoolLevel::Lower, SEKIJgID()->text(),
                              {SEKIJahr()->text(), Schule11()->text(), Schule12()->text(),
                               SEKIFaecher()->toPlainText(), Schulform1()->text()});
}

void JahrgSEKI::SEKIJgLoeschen_Action() {
    // Only the year group that is chosen here and current is deleted; its rooms stay.
    const QTreeWidgetItem* row = chosenRow(SEKIList());
    if (g.Jhrg.isEmpty() || !row || row->text(0) != g.Jhrg) return;
    const QString name = g.Jhrg;
    if (!globalsModule::ConfirmDelete(QStringLiteral("en die Daten ") + name + QStringLiteral(" ")))
        return;
    yeargroups::deleteYearGroup(SchoolLevel::Lower, name);
    SEKIListUpdate();
}

void JahrgSEKI::DatLaden_Open() {
    DatLaden()->Initialize(11, QStringLiteral("Schüler laden / hinzufügen"), false, Qt::black,
                           Qt::black);
}

void JahrgSEKI::DatLaden_ValueChanged() {
    const bool on = DatLaden()->Value();
    Rectangle2()->setVisible(on);
    if (on)
        JgBezeichnungSEKI()->clear();
    else
        Hinzu()->setValue(false);  // set in code: caption and name field stay
}

void JahrgSEKI::Abschl1_Open() {
    const QSignalBlocker block(Abschl1());
    Abschl1()->clear();
    Abschl1()->addItems({QStringLiteral("alle"), QStringLiteral("ESA"), QStringLiteral("MSA"),
                         QStringLiteral("MSA (Gym)")});
    Abschl1()->setCurrentIndex(0);
}

void JahrgSEKI::Hinzu_Open() {
    Hinzu()->Initialize(11, QStringLiteral("Schüler hinzufügen"), false, Qt::black, Qt::black);
}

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
