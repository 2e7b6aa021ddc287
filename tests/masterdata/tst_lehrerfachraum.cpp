// The master data window: its form, how it opens and which tab it shows, and what its
// buttons, lists and fields do through the dialogs.

#include "masterdata/ui/LehrerFachRaum.h"
#include "menus/ui/MenuDispatch.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "support/WriterSteps.h"
#include "support/ExamFileLinks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Autolistbox.h"

#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;

namespace {

const QString kMissing = QStringLiteral("Es fehlen notwendige Eingaben");

void fixture(TestProgram& p) {
    p.openDatabase();
    for (const auto& [code, name, salutation] :
         {std::tuple{"MEY", "Meyer", "Herr"}, std::tuple{"KOH", "Köhler", "Frau"},
          std::tuple{"MOL", "Moll", "Herr"}, std::tuple{"MOE", "Möller", "Frau"},
          std::tuple{"VDY", "van Dyk", "Herr"}})
        p.insert("Lehrer",
                 {{"LehrerKuerzel", code}, {"LehrerName", name}, {"LehrerAnrede", salutation}});
    for (const auto& [code, name] : {std::pair{"MAT", "Mathematik"}, std::pair{"Deu", "Deutsch"},
                                     std::pair{"Bio", "Zoologie"}})
        p.insert("Faecher", {{"FachKuerzel", code}, {"Fachname", name}});
    for (const auto& [role, code, name, capacity] :
         {std::tuple{"s", "A1", "Aula", 30}, std::tuple{"v", "V2", "Bibliothek", 0},
          std::tuple{"as", "F1", "Flur", 0}, std::tuple{"x", "X9", "unbekannt", 5}})
        p.insert("Raeume",
                 {{"Art", role}, {"RaumKuerzel", code}, {"RaumName", name}, {"Kapaz", capacity}});
}

// Opens the window on a tab as the program does: through a menu item ("Faecher", "Raum").
LehrerFachRaum* openFromMenu(const char* item) {
    if (!MenuDispatch::choose(QString::fromLatin1(item), nullptr)) return nullptr;
    return windows::find<LehrerFachRaum>();
}

QString fieldText(LehrerFachRaum* w, const char* name) {
    return w->control<QLineEdit>(name)->text();
}

void setField(LehrerFachRaum* w, const char* name, const QString& text) {
    w->control<QLineEdit>(name)->setText(text);
}

void press(LehrerFachRaum* w, const char* name) {
    w->control<QPushButton>(name)->click();
}

void selectTeacher(LehrerFachRaum* w, const QStringList& codes) {
    auto* list = w->control<QTreeWidget>("LehrerList");
    list->clearSelection();
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (codes.contains(list->topLevelItem(r)->text(0)))
            list->topLevelItem(r)->setSelected(true);
}

// Selects the rows as a click and shift-clicks would: the first replaces the selection.
void selectRows(Autolistbox* list, int codeColumn, const QStringList& codes) {
    auto mode = QItemSelectionModel::ClearAndSelect;
    for (int r = 0; r < list->rows()->rowCount(); ++r) {
        if (!codes.contains(list->rows()->text(r, codeColumn))) continue;
        list->selectionModel()->select(list->model()->index(r, 0),
                                       mode | QItemSelectionModel::Rows);
        mode = QItemSelectionModel::Select;
    }
}

QString rows(const QString& sql) {
    return rowTexts(sql).join(' ');
}

// A click on a column heading, as the user makes it.
void clickHeading(QHeaderView* heading, int column) {
    QTest::mouseClick(
        heading->viewport(), Qt::LeftButton, {},
        QPoint(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
               heading->height() / 2));
}

void clickHeading(QTableView* list, int column) {
    clickHeading(list->horizontalHeader(), column);
}

void clickHeading(QTreeView* list, int column) {
    clickHeading(list->header(), column);
}

// The sort arrow a list's heading shows: its column and "+" up or "-" down; empty for none.
QString arrow(const QHeaderView* heading) {
    if (!heading->isSortIndicatorShown()) return {};
    return QString::number(heading->sortIndicatorSection()) +
           (heading->sortIndicatorOrder() == Qt::AscendingOrder ? "+" : "-");
}

QString arrow(const QTableView* list) {
    return arrow(list->horizontalHeader());
}

QString arrow(const QTreeView* list) {
    return arrow(list->header());
}

QString write(const TestProgram& p, const QString& name, const QByteArray& bytes) {
    QFile f(p.path(name));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return f.fileName();
}

// Every entry below folder, hidden ones too, by its path below it; links are listed, not entered.
QStringList tree(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

// The text of the link at path, as it was made.
QString linkText(const QString& path) {
    char target[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(target, int(n)));
}

}  // namespace

class TestLehrerFachRaum : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void formHasEveryControlAtItsPlace_data();
    void formHasEveryControlAtItsPlace();
    void openingState();
    void menusChooseTheTab();
    void teacherEditing();
    void teacherListSortsByNameOnEveryHeading();
    void teacherRename();
    void subjectEditing();
    void roomEditing();
    void roomListArrowShowsItsOrder();
    void roomRename();
    void teacherFile();
    void subjectAndRoomFiles();
    void examFileRefused_data();
    void examFileRefused();
    void exportThroughTooManyLinks_data();
    void exportThroughTooManyLinks();
    void exportGoesWhereTheSystemTakesALink_data();
    void exportGoesWhereTheSystemTakesALink();
    void closeButton();
    void heldFile_data();
    void heldFile();
};

void TestLehrerFachRaum::cleanup() {
    QVERIFY(windows::closeAll());
}

void TestLehrerFachRaum::formHasEveryControlAtItsPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("tab");  // -1: the window itself
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::newRow("TabPanel1") << "TabPanel1" << -1 << -1 << QRect(19, 14, 680, 491) << "";
    QTest::newRow("AutoButton1") << "AutoButton1" << -1 << -1 << QRect(665, 526, 29, 22) << "";
    QTest::newRow("LehrerList") << "LehrerList" << -1 << 0 << QRect(48, 58, 268, 427) << "";
    QTest::newRow("LehrerName") << "LehrerName" << -1 << 0 << QRect(455, 154, 208, 22) << "";
    QTest::newRow("LehrerAendern")
        << "LehrerAendern" << -1 << 0 << QRect(333, 213, 144, 20) << "Kürzel ändern";
    QTest::newRow("nach") << "nach" << -1 << 0 << QRect(620, 213, 42, 22) << "";
    QTest::newRow("St 14") << "St" << 14 << 0 << QRect(591, 442, 62, 31) << "Lehrer speichern:";
    QTest::newRow("LehrerSpeichern")
        << "LehrerSpeichern" << -1 << 0 << QRect(604, 404, 33, 33) << "";
    QTest::newRow("LAnz") << "LAnz" << -1 << 0 << QRect(42, 478, 68, 20) << "   ";
    QTest::newRow("FaecherList") << "FaecherList" << -1 << 1 << QRect(43, 58, 267, 430) << "";
    QTest::newRow("St 6") << "St" << 6 << 1 << QRect(434, 393, 115, 17) << "Codierung (Import):";
    QTest::newRow("St 9") << "St" << 9 << 1 << QRect(587, 443, 74, 30) << "Fach\nspeichern";
    QTest::newRow("FachNeu") << "FachNeu" << -1 << 1 << QRect(576, 369, 100, 20) << "neues Fach";
    QTest::newRow("RaumList") << "RaumList" << -1 << 2 << QRect(39, 55, 304, 430) << "";
    QTest::newRow("Kapa") << "Kapa" << -1 << 2 << QRect(627, 98, 47, 22) << "";
    QTest::newRow("St 30") << "St" << 30 << 2 << QRect(366, 134, 90, 46)
                           << "Raumname (wird noch nicht benutzt)";
    QTest::newRow("RaumArt2") << "RaumArt2" << -1 << 2 << QRect(392, 226, 217, 20) << "";
    QTest::newRow("Rectangle1") << "Rectangle1" << -1 << 2 << QRect(542, 353, 132, 122) << "";
    QTest::newRow("RaumSpeichern on the rectangle")
        << "RaumSpeichern" << -1 << 2 << QRect(594, 399, 30, 30) << "";
    QTest::newRow("St 10") << "St" << 10 << 2 << QRect(572, 434, 74, 37) << "Raum\nspeichern";
}

void TestLehrerFachRaum::formHasEveryControlAtItsPlace() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(int, tab);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    TestProgram p;
    p.openDatabase();
    LehrerFachRaum* w = LehrerFachRaum::get();
    QWidget* control = w->control(name, index);
    QVERIFY(control);
    if (tab >= 0) QVERIFY(w->TabPanel1()->widget(tab)->isAncestorOf(control));
    if (tab >= 0) w->TabPanel1()->setCurrentIndex(tab);
    QCOMPARE(QRect(control->mapTo(w->content(), QPoint(0, 0)), control->size()), rect);
    if (auto* b = qobject_cast<QPushButton*>(control)) QCOMPARE(b->text(), text);
    if (auto* l = qobject_cast<QLabel*>(control)) QCOMPARE(l->text(), text);
}

void TestLehrerFachRaum::openingState() {
    TestProgram p;
    fixture(p);
    LehrerFachRaum* w = LehrerFachRaum::get();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Lehrer - Fächer - Räume"));
    QCOMPARE(w->content()->size(), QSize(719, 568));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->TabPanel1()->currentIndex(), 0);
    QCOMPARE(w->St(34)->text(), QStringLiteral("Kapazität"));
    for (int unused : {11, 22, 28}) QVERIFY(!w->St(unused));

    // Teachers in the database's byte order of the names, no first names.
    auto* teachers = w->control<QTreeWidget>("LehrerList");
    QCOMPARE(column(teachers, 1), (QStringList{"Köhler", "Meyer", "Moll", "Möller", "van Dyk"}));
    QCOMPARE(column(teachers, 2), QStringList(5));
    QCOMPARE(teachers->headerItem()->text(1), QStringLiteral(" Name"));
    QCOMPARE(teachers->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Subjects in the order of their codes; rooms by code with empty capacity cells for 0.
    auto* subjects = w->control<Autolistbox>("FaecherList");
    QCOMPARE(column(subjects, 1), (QStringList{"Bio", "Deu", "MAT"}));
    QCOMPARE(column(subjects, 0), QStringList(3));
    QVERIFY(subjects->isColumnHidden(0));
    // "Kürzel" shows whole next to the sort arrow.
    QHeaderView* heading = subjects->horizontalHeader();
    QVERIFY(heading->isSortIndicatorShown());
    QVERIFY(heading->sectionSize(1) >= heading->sectionSizeHint(1));
    auto* rooms = w->control<Autolistbox>("RaumList");
    QCOMPARE(column(rooms, 0), (QStringList{"s", "as", "v", "x"}));
    QCOMPARE(column(rooms, 3), (QStringList{"30", "", "", "5"}));
    QCOMPARE(rooms->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kurzbez."));
    for (QAbstractItemView* list :
         std::initializer_list<QAbstractItemView*>{teachers, subjects, rooms})
        QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());

    QVERIFY(!w->control<QPushButton>("LehrerSpeichern")->isEnabled());
    QVERIFY(!w->control<QPushButton>("FachSpeichern")->isEnabled());
    QVERIFY(w->control<QPushButton>("RaumSpeichern")->isEnabled());
    QVERIFY(w->St(34)->isHidden());
    QVERIFY(w->control<QLineEdit>("Kapa")->isHidden());
    for (const char* popup : {"PopCode", "PopCode1", "PopCode11"}) {
        QCOMPARE(w->control<QComboBox>(popup)->currentText(), QStringLiteral("UTF-8"));
        QCOMPARE(w->control<QComboBox>(popup)->count(), 3);
    }
    for (const char* popup : {"RaumArt", "RaumArt2"}) {
        QCOMPARE(w->control<QComboBox>(popup)->currentIndex(), 0);
        QCOMPARE(w->control<QComboBox>(popup)->itemText(4),
                 QStringLiteral("Aufsichtsbereich (schr.)"));
    }
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(w->geometry().topLeft(),
             QPoint((screen.width() - w->width()) / 2, (screen.height() - w->height()) / 2));

    // Capacity takes two digits, the subject code three characters.
    auto* kapa = w->control<QLineEdit>("Kapa");
    kapa->show();
    kapa->setFocus();
    QTest::keyClicks(kapa, "1x23");
    QCOMPARE(kapa->text(), QStringLiteral("12"));
    w->TabPanel1()->setCurrentIndex(1);
    QTest::keyClicks(w->control<QLineEdit>("FachKuerzel"), "Math");
    QCOMPARE(fieldText(w, "FachKuerzel"), QStringLiteral("Mat"));
}

void TestLehrerFachRaum::menusChooseTheTab() {
    TestProgram p;
    fixture(p);
    ScriptedDialogs dialogs;
    // A new window opened on "Fächer".
    LehrerFachRaum* w = openFromMenu("Faecher");
    QVERIFY(w);
    QCOMPARE(w->TabPanel1()->currentIndex(), 1);
    QVERIFY(w->isVisible());

    // The same tab again: nothing is refilled, fields and selection stay.
    auto* subjects = w->control<Autolistbox>("FaecherList");
    selectRows(subjects, 1, {"Deu"});
    setField(w, "FachName", "getippt");
    p.insert("Faecher", {{"FachKuerzel", "Eng"}, {"Fachname", "Englisch"}});
    QCOMPARE(openFromMenu("Faecher"), w);
    QCOMPARE(rowCount(subjects), 3);
    QCOMPARE(fieldText(w, "FachName"), QStringLiteral("getippt"));

    // "Räume definieren" switches without refilling the room list.
    p.insert("Raeume", {{"Art", "m"}, {"RaumKuerzel", "N1"}});
    QCOMPARE(openFromMenu("Raum"), w);
    QCOMPARE(w->TabPanel1()->currentIndex(), 2);
    QCOMPARE(rowCount(w->control<Autolistbox>("RaumList")), 4);

    // "Lehrer" and the context menu keep the shown tab.
    QCOMPARE(openFromMenu("Lehrerdat"), w);
    QCOMPARE(w->TabPanel1()->currentIndex(), 2);
    QVERIFY(windows::open("LehrerFachRaum"));
    QCOMPARE(w->TabPanel1()->currentIndex(), 2);

    // Changing to "Fächer" refills the subject list, which drops the selection.
    w->TabPanel1()->setCurrentIndex(1);
    QCOMPARE(column(subjects, 1), (QStringList{"Bio", "Deu", "Eng", "MAT"}));
    QCOMPARE(fieldText(w, "FachName"), QString());

    // A closed window opens afresh.
    w->TabPanel1()->setCurrentIndex(0);
    selectTeacher(w, {"MEY"});
    QCOMPARE(fieldText(w, "LehrerName"), QStringLiteral("Meyer"));
    w->close();
    w = LehrerFachRaum::get();
    QCOMPARE(fieldText(w, "LehrerName"), QString());
    QVERIFY(!w->control<QPushButton>("LehrerSpeichern")->isEnabled());
    QCOMPARE(w->TabPanel1()->currentIndex(), 0);
}

void TestLehrerFachRaum::teacherEditing() {
    TestProgram p;
    fixture(p);
    p.insert("Lehrer", {{"LehrerKuerzel", "MEY"}, {"LehrerName", "Zweiter"}});
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = LehrerFachRaum::get();
    setField(w, "Lehrertitel", "Dr.");

    // Selecting fills the fields from the first stored row of the code.
    selectTeacher(w, {"MEY"});
    QCOMPARE(fieldText(w, "LehrerKuerzel"), QStringLiteral("MEY"));
    QCOMPARE(fieldText(w, "LehrerName"), QStringLiteral("Meyer"));
    QCOMPARE(fieldText(w, "LehrerAnrede"), QStringLiteral("Herr"));
    QVERIFY(w->control<QPushButton>("LehrerSpeichern")->isEnabled());

    // Missing input, listed from the last field to the first; a blank counts as input.
    press(w, "LehrerEinfuegen");
    QCOMPARE(fieldText(w, "LehrerName"), QString());
    setField(w, "LehrerAnrede", " ");
    dialogs.expectDecision(kMissing, Choice::Action);
    press(w, "LehrerSpeichern");
    QCOMPARE(dialogs.decisions.last().explanation,
             QStringLiteral("Eine Eingabe ist erforderlich bei: \n     - Lehrername\n     - "
                            "Lehrerkürzel"));
    QCOMPARE(dialogs.decisions.last().actionCaption, QStringLiteral("OK"));
    QVERIFY(dialogs.decisions.last().cancelCaption.isEmpty());

    // A new code is added with its salutation worked out; the list refills, fields empty.
    setField(w, "LehrerKuerzel", "mey");
    setField(w, "LehrerAnrede", "hr.");
    setField(w, "LehrerName", "Meyer klein");
    press(w, "LehrerSpeichern");
    QCOMPARE(rows("SELECT LehrerAnrede FROM Lehrer WHERE LehrerKuerzel = 'mey'"),
             QStringLiteral("Herr"));
    QCOMPARE(w->control<QTreeWidget>("LehrerList")->topLevelItemCount(), 7);
    QCOMPARE(fieldText(w, "LehrerKuerzel"), QString());
    QCOMPARE(fieldText(w, "Lehrertitel"), QStringLiteral("Dr."));

    // Deleting asks first, also with nothing selected, and removes every row of the codes.
    dialogs.expectDecision("Soll der Lehrer wirklich gelöscht werden?", Choice::Cancel);
    selectTeacher(w, {"MEY", "KOH"});
    press(w, "LehrerLoeschen");
    QCOMPARE(p.count("Lehrer"), 7);
    dialogs.expectDecision("Soll der Lehrer wirklich gelöscht werden?", Choice::Action);
    press(w, "LehrerLoeschen");
    QCOMPARE(column(w->control<QTreeWidget>("LehrerList"), 0),
             (QStringList{"mey", "MOL", "MOE", "VDY"}));
    QCOMPARE(dialogs.decisions.last().explanation,
             QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden."));
    dialogs.expectDecision("Soll der Lehrer", Choice::Action);
    press(w, "LehrerLoeschen");
    QCOMPARE(p.count("Lehrer"), 4);

    // The clean-up keeps the first row of each code.
    p.insert("Lehrer", {{"LehrerKuerzel", "MOL"}, {"LehrerName", "Moll zwei"}});
    press(w, "LehrerAendern1");
    QCOMPARE(column(w->control<QTreeWidget>("LehrerList"), 1),
             (QStringList{"Meyer klein", "Moll", "Möller", "van Dyk"}));
}

void TestLehrerFachRaum::teacherListSortsByNameOnEveryHeading() {
    TestProgram p;
    fixture(p);
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = LehrerFachRaum::get();
    auto* list = w->control<QTreeWidget>("LehrerList");
    const QStringList ascending{"Köhler", "Meyer", "Möller", "Moll", "van Dyk"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // A click sorts up, the next one on the same heading down, with the arrow to match.
    QCOMPARE(arrow(list), QString());
    for (int heading : {0, 2}) {
        clickHeading(list, heading);
        QCOMPARE(column(list, 1), ascending);
        QCOMPARE(arrow(list), QString::number(heading) + "+");
        QVERIFY(list->header()->sectionSize(0) >= list->header()->sectionSizeHint(0));
        clickHeading(list, heading);
        QCOMPARE(column(list, 1), descending);
        QCOMPARE(arrow(list), QString::number(heading) + "-");
    }
    // A refill shows the stored order, without an arrow; the next click sorts up again.
    press(w, "LehrerEinfuegen");
    setField(w, "LehrerKuerzel", "ALT");
    setField(w, "LehrerAnrede", "Frau");
    setField(w, "LehrerName", "Alt");
    press(w, "LehrerSpeichern");
    QCOMPARE(arrow(list), QString());
    clickHeading(list, 2);
    QCOMPARE(column(list, 1).first(), QStringLiteral("Alt"));
    QCOMPARE(arrow(list), QStringLiteral("2+"));
}

void TestLehrerFachRaum::teacherRename() {
    TestProgram p;
    fixture(p);
    QVERIFY(globalsModule::setYearGroup("A"));
    p.insert("Kurse", {{"Jahrgang", "B"}, {"LehrerKuerzel", "MEY"}});
    p.insert("Schueler", {{"Jahrgang", "A"}, {"Tutor", "mey"}});
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = LehrerFachRaum::get();

    dialogs.expectMessage("Bitte das alte und das neue Kürzel angeben.");
    setField(w, "von", "MEY");
    press(w, "LehrerAendern");

    setField(w, "nach", "NEU");
    dialogs.expectDecision("Soll MEY wirklich in NEU geändert werden?", Choice::Cancel);
    press(w, "LehrerAendern");
    QCOMPARE(dialogs.decisions.last().actionCaption, QStringLiteral("Ändern"));
    QCOMPARE(dialogs.decisions.last().cancelCaption, QStringLiteral("Abbruch"));
    QCOMPARE(p.count("Lehrer", "LehrerKuerzel = 'NEU'"), 0);

    dialogs.expectDecision("Soll MEY", Choice::Action)
        .expectMessage("Änderungen wurden durchgeführt.");
    press(w, "LehrerAendern");
    QCOMPARE(rows("SELECT LehrerKuerzel FROM Kurse"), QStringLiteral("NEU"));
    QCOMPARE(rows("SELECT Tutor FROM Schueler"), QStringLiteral("NEU"));
    QVERIFY(column(w->control<QTreeWidget>("LehrerList"), 0).contains("NEU"));
    QCOMPARE(fieldText(w, "von"), QStringLiteral("MEY"));

    // A failure shows the database's message alone and leaves every table as it was.
    p.exec(
        "CREATE TRIGGER stop BEFORE UPDATE ON Schueler BEGIN SELECT RAISE(ABORT, 'forced'); END");
    setField(w, "von", "NEU");
    setField(w, "nach", "ALT");
    dialogs.expectDecision("Soll NEU wirklich in ALT", Choice::Action)
        .expectMessage("Datenbankfehler: forced");
    press(w, "LehrerAendern");
    QCOMPARE(rows("SELECT LehrerKuerzel FROM Kurse"), QStringLiteral("NEU"));
    QCOMPARE(p.count("Lehrer", "LehrerKuerzel = 'NEU'"), 1);
    QCOMPARE(dialogs.messages().last(), QStringLiteral("Datenbankfehler: forced"));
    QCOMPARE(dialogs.messages().count(QStringLiteral("Änderungen wurden durchgeführt.")), 1);
}

void TestLehrerFachRaum::subjectEditing() {
    TestProgram p;
    fixture(p);
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = openFromMenu("Faecher");
    auto* list = w->control<Autolistbox>("FaecherList");

    dialogs.expectDecision(kMissing, Choice::Action);
    press(w, "FachSpeichern");  // still disabled: nothing happens
    QCOMPARE(dialogs.decisions.size(), 0);
    press(w, "FachNeu");
    press(w, "FachSpeichern");
    QCOMPARE(dialogs.decisions.last().explanation,
             QStringLiteral("Eine Eingabe ist erforderlich bei: \n     - Fachname\n     - "
                            "Fachkürzel"));

    setField(w, "FachName", "Physik");
    for (const auto& [code, message] :
         {std::pair{"Ph", "Das Fachkürzel muss dreistellig sein"},
          std::pair{"P/h", "Fehler: Das Fachkürzel darf nicht das Zeichen '/' enthalten."}}) {
        setField(w, "FachKuerzel", code);
        dialogs.expectMessage(message);
        press(w, "FachSpeichern");
    }
    QCOMPARE(p.count("Faecher"), 3);

    // After a save the list is sorted by code again, also after a sort by name.
    list->Event_HeaderPressed(2);
    list->Event_HeaderPressed(2);
    setField(w, "FachKuerzel", "Phy");
    press(w, "FachSpeichern");
    QCOMPARE(column(list, 1), (QStringList{"Bio", "Deu", "MAT", "Phy"}));
    QCOMPARE(arrow(list), QStringLiteral("1+"));

    // Selecting shows the subject; an existing code renames it without a second row.
    selectRows(list, 1, {"MAT"});
    QCOMPARE(fieldText(w, "FachName"), QStringLiteral("Mathematik"));
    setField(w, "FachName", "Mathe");
    press(w, "FachSpeichern");
    QCOMPARE(rows("SELECT Fachname FROM Faecher WHERE FachKuerzel = 'MAT'"),
             QStringLiteral("Mathe"));
    QCOMPARE(fieldText(w, "FachKuerzel"), QString());

    dialogs.expectDecision("Soll das Fach wirklich gelöscht werden?", Choice::Action);
    selectRows(list, 1, {"Bio", "Phy"});
    press(w, "FachLoeschen");
    QCOMPARE(column(list, 1), (QStringList{"Deu", "MAT"}));

    p.insert("Faecher", {{"FachKuerzel", "Deu"}, {"Fachname", "Deutsch 2"}});
    p.insert("Faecher", {{"FachKuerzel", ""}, {"Fachname", "leer"}});
    press(w, "FachNeu1");
    QCOMPARE(column(list, 2), (QStringList{"Deutsch", "Mathe"}));
}

void TestLehrerFachRaum::roomEditing() {
    TestProgram p;
    fixture(p);
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = openFromMenu("Raum");
    auto* list = w->control<Autolistbox>("RaumList");
    auto* role = w->control<QComboBox>("RaumArt");
    auto* kapa = w->control<QLineEdit>("Kapa");

    role->setCurrentIndex(1);
    QVERIFY(!kapa->isHidden() && !w->St(34)->isHidden());
    role->setCurrentIndex(2);
    QVERIFY(kapa->isHidden() && w->St(34)->isHidden());

    // A written exam room loads with its capacity; another role hides it.
    selectRows(list, 1, {"A1"});
    QCOMPARE(role->currentIndex(), 1);
    QCOMPARE(kapa->text(), QStringLiteral("30"));
    QVERIFY(!kapa->isHidden());
    selectRows(list, 1, {"F1"});
    QCOMPARE(role->currentIndex(), 4);
    QCOMPARE(kapa->text(), QStringLiteral("0"));
    QVERIFY(kapa->isHidden());
    // A role of none of the six keeps the popup; the capacity stays hidden.
    selectRows(list, 1, {"X9"});
    QCOMPARE(role->currentIndex(), 4);
    QCOMPARE(fieldText(w, "RaumName"), QStringLiteral("unbekannt"));
    QVERIFY(kapa->isHidden());

    // Saving without a role refuses; the pair of code and role decides add or change.
    press(w, "FachNeu2");
    QCOMPARE(role->currentIndex(), 0);
    setField(w, "RaumKuerzel", "A1");
    dialogs.expectMessage("Biite die Art des Raumes wählen.");
    press(w, "RaumSpeichern");
    role->setCurrentIndex(2);
    press(w, "RaumSpeichern");
    selectRows(list, 0, {"s"});
    setField(w, "RaumName", "Halle");
    setField(w, "Kapa", "");
    press(w, "RaumSpeichern");
    QCOMPARE(rows("SELECT Art, RaumKuerzel, RaumName, Kapaz FROM Raeume WHERE RaumKuerzel = 'A1' "
                  "ORDER BY rowid"),
             QStringLiteral("s|A1|Halle|0 m|A1||0"));
    // The refill dropped the selection and emptied the fields.
    QCOMPARE(fieldText(w, "RaumName"), QString());

    dialogs.expectDecision("Soll den Raum wirklich gelöscht werden?", Choice::Action);
    selectRows(list, 1, {"A1"});  // both roles
    press(w, "Raumloeschen");
    QCOMPARE(column(list, 1), (QStringList{"F1", "V2", "X9"}));

    p.insert("Raeume", {{"Art", "v"}, {"RaumKuerzel", "V2"}, {"RaumName", "Kopie"}});
    p.insert("Raeume", {{"Art", "s"}, {"RaumKuerzel", "V2"}, {"RaumName", "andere Rolle"}});
    press(w, "RaumNeu");
    QCOMPARE(column(list, 2), (QStringList{"Flur", "Bibliothek", "andere Rolle", "unbekannt"}));
}

void TestLehrerFachRaum::roomListArrowShowsItsOrder() {
    TestProgram p;
    fixture(p);
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = openFromMenu("Raum");
    auto* list = w->control<Autolistbox>("RaumList");
    const QStringList byCode{"A1", "F1", "V2", "X9"};

    // The rows stand in code order under the code's ascending arrow; a click turns both.
    QCOMPARE(column(list, 1), byCode);
    QCOMPARE(arrow(list), QStringLiteral("1+"));
    clickHeading(list, 1);
    QCOMPARE(arrow(list), QStringLiteral("1-"));
    QCOMPARE(column(list, 1), (QStringList{"X9", "V2", "F1", "A1"}));
    clickHeading(list, 0);
    clickHeading(list, 0);
    QCOMPARE(arrow(list), QStringLiteral("0-"));
    QCOMPARE(column(list, 0), (QStringList{"x", "v", "s", "as"}));

    // A save and a deletion show the rows in code order again, and the arrow with them.
    press(w, "FachNeu2");
    setField(w, "RaumKuerzel", "B3");
    w->control<QComboBox>("RaumArt")->setCurrentIndex(2);
    press(w, "RaumSpeichern");
    QCOMPARE(column(list, 1), (QStringList{"A1", "B3", "F1", "V2", "X9"}));
    QCOMPARE(arrow(list), QStringLiteral("1+"));
    clickHeading(list, 1);
    QCOMPARE(column(list, 1), (QStringList{"X9", "V2", "F1", "B3", "A1"}));
    dialogs.expectDecision("Soll den Raum wirklich gelöscht werden?", Choice::Action);
    selectRows(list, 1, {"B3"});
    press(w, "Raumloeschen");
    QCOMPARE(column(list, 1), byCode);
    QCOMPARE(arrow(list), QStringLiteral("1+"));
}

void TestLehrerFachRaum::roomRename() {
    TestProgram p;
    fixture(p);
    p.insert("PruefRaeume", {{"Jahrgang", "A"}, {"RaumKuerzel", "s"}, {"RaumName", "A1"}});
    p.insert("Kurse", {{"Jahrgang", "B"}, {"Raum", "A1"}});
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = openFromMenu("Raum");
    w->control<QComboBox>("RaumArt2")->setCurrentIndex(1);

    dialogs.expectMessage("Bitte das alte und das neue Kürzel angeben.");
    setField(w, "nach1", "B1");
    press(w, "RaumAendern");

    setField(w, "von1", "A1");
    dialogs.expectDecision("Soll A1 wirklich in B1 geändert werden?", Choice::Action)
        .expectMessage("Änderungen wurden durchgeführt.");
    press(w, "RaumAendern");
    QCOMPARE(rows("SELECT RaumName FROM PruefRaeume"), QStringLiteral("B1"));
    QCOMPARE(rows("SELECT Raum FROM Kurse"), QStringLiteral("B1"));
    QVERIFY(column(w->control<Autolistbox>("RaumList"), 1).contains("B1"));
}

void TestLehrerFachRaum::teacherFile() {
    TestProgram p;
    fixture(p);
    QDir(p.root()).mkdir("Sicherungskopien");
    g.SicherungsPfad = QDir(p.root()).filePath("Sicherungskopien");
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = LehrerFachRaum::get();

    // Export: cancelling writes nothing; the file is proposed as "AbiLehrer.txt".
    dialogs.expectSaveFile({});
    press(w, "Lehrerexport");
    dialogs.expectSaveFile(p.path("out.txt"));
    press(w, "Lehrerexport");
    QFile exported(p.path("out.txt"));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QVERIFY(exported.readAll().startsWith("KOH;Frau;;K\xC3\xB6hler\nMEY;Herr;;Meyer\n"));
    dialogs.expectSaveFile(p.path("no folder/out.txt")).expectMessage("Die Datei konnte nicht");
    press(w, "Lehrerexport");

    // "Abbruch" makes no backup copy.
    dialogs.expectDecision("Sollen Lehrerdaten wirklich importiert werden?", Choice::Cancel);
    press(w, "LehrerImport1");
    QVERIFY(QDir(g.SicherungsPfad).isEmpty());

    // The backup copy comes before the file is chosen; Word and RTF names are refused.
    dialogs.expectDecision("Sollen Lehrerdaten", Choice::Action)
        .expectMessage("Es wurde eine Sicherungskopie gespeichert.")
        .expectOpenFile(write(p, "Lehrer.docx", "NEU;Herr;;Neu\n"))
        .expectMessage("Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.");
    press(w, "LehrerImport1");
    QVERIFY(!QDir(g.SicherungsPfad).isEmpty());
    QCOMPARE(p.count("Lehrer"), 5);

    // A file that is no text in the chosen encoding is refused as a whole.
    dialogs.expectDecision("Sollen Lehrerdaten", Choice::Action)
        .expectMessage("Sicherungskopie")
        .expectOpenFile(write(p, "Lehrer.txt", "NEU;Herr;;M\xE4yer\n"))
        .expectMessage("Die Datei hat das falsche Format.");
    press(w, "LehrerImport1");
    QCOMPARE(p.count("Lehrer"), 5);

    w->control<QComboBox>("PopCode")->setCurrentIndex(1);
    w->control<QComboBox>("PopCode1")->setCurrentIndex(2);  // the subject tab's choice counts not
    selectTeacher(w, {"MEY"});
    // A copy that cannot take its name is no copy and is told so; the import goes on.
    const QStringList copies =
        QDir(g.SicherungsPfad).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    {
        const CopySteps failing(namingFails);
        dialogs.expectDecision("Sollen Lehrerdaten", Choice::Action)
            .expectMessage("Kopierfehler")
            .expectOpenFile(p.path("Lehrer.txt"));
        press(w, "LehrerImport1");
    }
    QCOMPARE(QDir(g.SicherungsPfad).entryList(QDir::Files | QDir::Hidden, QDir::Name), copies);
    QCOMPARE(rows("SELECT * FROM Lehrer WHERE LehrerKuerzel = 'NEU'"),
             QString::fromUtf8("NEU|Mäyer|Herr"));
    QCOMPARE(fieldText(w, "LehrerKuerzel"), QString());
}

void TestLehrerFachRaum::subjectAndRoomFiles() {
    TestProgram p;
    fixture(p);
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = openFromMenu("Faecher");

    // A cancelled open dialog still refills the list and empties the fields.
    setField(w, "FachName", "getippt");
    p.insert("Faecher", {{"FachKuerzel", "Eng"}, {"Fachname", "Englisch"}});
    dialogs.expectDecision("Sollen Fächerdaten wirklich importiert werden?", Choice::Action)
        .expectOpenFile({});
    press(w, "Fachimport");
    QCOMPARE(fieldText(w, "FachName"), QString());
    QCOMPARE(rowCount(w->control<Autolistbox>("FaecherList")), 4);

    w->control<QComboBox>("PopCode1")->setCurrentIndex(2);
    dialogs.expectDecision("Sollen Fächerdaten", Choice::Action)
        .expectOpenFile(write(p, "Faecher.rtf", "Fr\x8A;Fr\x8Anzisch\r\n\r\nLat;Latein"));
    press(w, "Fachimport");
    QCOMPARE(column(w->control<Autolistbox>("FaecherList"), 2),
             (QStringList{"Zoologie", "Deutsch", "Englisch", QString::fromUtf8("Fränzisch"),
                          "Latein", "Mathematik"}));

    dialogs.expectSaveFile({});
    press(w, "Fachexport");

    // Rooms: read as the room tab's popup says.
    w->TabPanel1()->setCurrentIndex(2);
    w->control<QComboBox>("PopCode11")->setCurrentIndex(1);
    w->control<QComboBox>("RaumArt")->setCurrentIndex(1);
    dialogs.expectDecision("Sollen Räumedaten wirklich importiert werden?", Choice::Action)
        .expectOpenFile(write(p, "Raeume.txt",
                              "s;B\xFC"
                              "1;B\xFChne;40\n;;\n"));
    press(w, "RaumImport");
    QCOMPARE(rows("SELECT Art, RaumKuerzel, RaumName, Kapaz FROM Raeume WHERE rowid > 4"),
             QString::fromUtf8("s|Bü1|Bühne|40 |||0"));
    QCOMPARE(w->control<QComboBox>("RaumArt")->currentIndex(), 0);
    QCOMPARE(rowCount(w->control<Autolistbox>("RaumList")), 6);

    dialogs.expectDecision("Sollen Räumedaten", Choice::Cancel);
    press(w, "RaumImport");
    dialogs.expectSaveFile(p.path("PruefungsRaeume.txt"));
    press(w, "RaumExport");
    QFile exported(p.path("PruefungsRaeume.txt"));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QVERIFY(exported.readAll().startsWith(";;;0\ns;A1;Aula;30\n"));
}

void TestLehrerFachRaum::examFileRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");  // an import's; none for an export
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");  // of a link
    QTest::addColumn<QStringList>("messages");
    const QString saved = QStringLiteral("Es wurde eine Sicherungskopie gespeichert.");
    const QString exam = TextFile::examFileText();
    for (const QString& kind : kExamFileKinds) {
        const auto row = [&](const char* tag, const char* button, const char* question,
                             const char* name, const QStringList& messages) {
            QTest::newRow(qPrintable(QString(tag) + ": " + kind))
                << button << QString::fromUtf8(question) << kind << QString::fromUtf8(name)
                << messages;
        };
        row("teacher import", "LehrerImport1", "Sollen Lehrerdaten", "Lehrer.txt", {saved, exam});
        row("subject import", "Fachimport", "Sollen Fächerdaten", "Faecher.txt", {exam});
        row("room import", "RaumImport", "Sollen Räumedaten", "Raeume.txt", {exam});
        row("teacher export", "Lehrerexport", "", "AbiLehrer.txt", {exam});
        row("subject export", "Fachexport", "", "AbiFächer.txt", {exam});
        row("room export", "RaumExport", "", "PruefungsRaeume.txt", {exam});
        // A Word name is refused by its name first.
        if (kind != QLatin1String("exam file"))
            row("teacher import of a Word name", "LehrerImport1", "Sollen Lehrerdaten",
                "Lehrer.doc",
                {saved,
                 "Die Datei hat das falsche Format. Es muss ein reines "
                 "Text-Format sein."});
    }
}

// Read or written over, the exam file would lose the connection's locks or its place; the window
// goes on as after its other refusals.
void TestLehrerFachRaum::examFileRefused() {
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    TestProgram p;
    fixture(p);
    g.SicherungsPfad = QDir(p.root()).filePath("Sicherungskopien");
    QDir().mkpath(g.SicherungsPfad);
    KeptExamFile exam(p);
    ScriptedDialogs dialogs;
    LehrerFachRaum* w = LehrerFachRaum::get();
    const auto shown = [w] {
        return QList<QStringList>{column(w->control<QTreeWidget>("LehrerList"), 0),
                                  column(w->control<Autolistbox>("FaecherList"), 1),
                                  column(w->control<Autolistbox>("RaumList"), 1)};
    };
    const QList<QStringList> before = shown();
    const QString picked = placeExamFile(p, p.path(name), kind);
    if (question.isEmpty()) {
        dialogs.expectSaveFile(picked);
    } else {
        dialogs.expectDecision(question, Choice::Action);
        if (button == QLatin1String("LehrerImport1")) dialogs.expectMessage(messages.first());
        dialogs.expectOpenFile(picked);
    }
    dialogs.expectMessage(messages.last());
    press(w, qPrintable(button));
    QCOMPARE(exam.changed(), QString());
    QCOMPARE(dialogs.messages(), messages);
    QCOMPARE(windows::find<LehrerFachRaum>(), w);
    QCOMPARE(shown(), before);
}

void TestLehrerFachRaum::exportThroughTooManyLinks_data() {
    addTooLongChainRows();
}

// Links past the system's bound cannot be followed to what they name: an export through them
// writes nothing, not into the exam file's log or a journal beside it, and is told as a file
// that could not be written. Every save after it reaches the file.
void TestLehrerFachRaum::exportThroughTooManyLinks() {
    QFETCH(int, links);
    QFETCH(QString, beside);
    TestProgram p;
    fixture(p);
    KeptExamFile exam(p);
    TooLongChain chain(p, exam, links, beside);
    ScriptedDialogs dialogs;
    dialogs.expectSaveFile(chain.path());
    dialogs.expectMessage("Die Datei konnte nicht geschrieben werden.");
    press(LehrerFachRaum::get(), "Lehrerexport");
    QCOMPARE(dialogs.messages(), QStringList{"Die Datei konnte nicht geschrieben werden."});
    QCOMPARE(chain.changed(), QString());
}

void TestLehrerFachRaum::exportGoesWhereTheSystemTakesALink_data() {
    QTest::addColumn<QString>("target");  // where the link leads below "up/.."
    QTest::addColumn<bool>("decoy");      // a folder where the link's text cleaned of ".." leads
    QTest::newRow("to a new file") << "sub/t.txt" << false;
    QTest::newRow("to a new file, a folder where the cleaned text leads") << "sub/t.txt" << true;
    // Cleaned of "..", the text names the exam file's log.
    QTest::newRow("to the log's name elsewhere") << "Quintara.rbd-wal" << false;
}

// The name chosen is a link in the program folder to "up/../<target>", and "up" a link to
// "deep/x": the system takes ".." to "deep", above the link's target, and the export is written
// there. Nothing is made or written where the text cleaned of ".." leads (a folder "sub" in the
// program folder, or the log of the exam file kept beside it), no hidden file is left, the link
// stays, and the next save reaches the exam file.
void TestLehrerFachRaum::exportGoesWhereTheSystemTakesALink() {
    QFETCH(QString, target);
    QFETCH(bool, decoy);
    TestProgram p;
    fixture(p);
    KeptExamFile exam(p);
    const QDir root(p.root());
    QVERIFY(root.mkpath("deep/x") && root.mkpath("deep/sub"));
    QVERIFY(QFile::link(root.filePath("deep/x"), p.path("up")));
    const QString chosen = p.path("export.txt"), link = "up/../" + target;
    QVERIFY(QFile::link(link, chosen));
    if (decoy) QVERIFY(QDir(p.folder()).mkdir("sub"));
    const QString cleaned = p.path(target);
    const std::optional<FilePath::FileState> cleanedWas = FilePath::stateOf(cleaned);
    QStringList expected = tree(p.root());
    ScriptedDialogs dialogs;
    dialogs.expectSaveFile(chosen);
    press(LehrerFachRaum::get(), "Lehrerexport");
    QCOMPARE(dialogs.messages(), QStringList());
    QFile written(root.filePath("deep/" + target));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("KOH;Frau;;K\xC3\xB6hler\nMEY;Herr;;Meyer\n"));
    expected << "deep/" + target;
    expected.sort();
    QCOMPARE(tree(p.root()), expected);
    QCOMPARE(linkText(chosen), link);
    QCOMPARE(FilePath::stateOf(cleaned), cleanedWas);
    QCOMPARE(exam.changed(), QString());
    p.exec("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('NEU')");
    QCOMPARE(exam.readAfresh("SELECT count(*) FROM Lehrer WHERE LehrerKuerzel = 'NEU'"),
             QVariant(1));
}

void TestLehrerFachRaum::closeButton() {
    TestProgram p;
    p.openDatabase();
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);  // the button's picture
    LehrerFachRaum* w = LehrerFachRaum::get();
    setField(w, "LehrerName", "ungespeichert");
    auto* close = w->findChild<AutoButton*>("AutoButton1");
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!windows::find<LehrerFachRaum>());
}

void TestLehrerFachRaum::heldFile_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QStringList>("fields");  // name=text
    QTest::addColumn<QString>("saveButton");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("stored");  // the new row as the retry stores it
    QTest::newRow("teacher") << 0 << "LehrerEinfuegen"
                             << QStringList{"LehrerKuerzel=NEU", "LehrerAnrede=Herr",
                                            "LehrerName=Neumann"}
                             << "LehrerSpeichern"
                             << "Lehrer"
                             << "NEU|Neumann|Herr";
    QTest::newRow("subject") << 1 << "FachNeu" << QStringList{"FachKuerzel=Phy", "FachName=Physik"}
                             << "FachSpeichern"
                             << "Faecher"
                             << "Phy|Physik";
    QTest::newRow("room") << 2 << "FachNeu2"
                          << QStringList{"RaumKuerzel=R7", "RaumName=Raum sieben"}
                          << "RaumSpeichern"
                          << "Raeume"
                          << "R7|Raum sieben|m|0";
}

void TestLehrerFachRaum::heldFile() {
    QFETCH(int, tab);
    QFETCH(QString, newButton);
    QFETCH(QStringList, fields);
    QFETCH(QString, saveButton);
    QFETCH(QString, table);
    QFETCH(QString, stored);
    TestProgram p;
    fixture(p);
    ScriptedDialogs dialogs;
    HeldFile held(p, dialogs, {"Lehrer", "Faecher", "Raeume"});

    // Opening while the file is held: one message, no window with empty lists.
    QVERIFY2(held.act([] { QVERIFY(!LehrerFachRaum::get()); }), qPrintable(held.why()));
    QCOMPARE(held.messages(), 1);
    QVERIFY(!windows::find<LehrerFachRaum>());
    held.release();
    LehrerFachRaum* w = LehrerFachRaum::get();
    QVERIFY(w);
    const QStringList teachers = column(w->control<QTreeWidget>("LehrerList"), 0);
    const QStringList subjects = column(w->control<Autolistbox>("FaecherList"), 1);

    // A list change under the lock keeps what the lists show.
    held.hold();
    QVERIFY2(held.act([&] { w->TabPanel1()->setCurrentIndex(1); }), qPrintable(held.why()));
    QCOMPARE(column(w->control<Autolistbox>("FaecherList"), 1), subjects);
    w->TabPanel1()->setCurrentIndex(tab);

    // A save under the lock keeps the input and stores nothing.
    press(w, qPrintable(newButton));
    for (const QString& f : fields)
        setField(w, qPrintable(f.section('=', 0, 0)), f.section('=', 1));
    if (table == QLatin1String("Raeume")) w->control<QComboBox>("RaumArt")->setCurrentIndex(2);
    QVERIFY2(held.act([&] { press(w, qPrintable(saveButton)); }), qPrintable(held.why()));
    QCOMPARE(held.messages(), 1);
    for (const QString& f : fields)
        QCOMPARE(fieldText(w, qPrintable(f.section('=', 0, 0))), f.section('=', 1));
    QCOMPARE(column(w->control<QTreeWidget>("LehrerList"), 0), teachers);
    QVERIFY(held.unchanged());

    // Once the file is free, the same press stores what was on screen.
    held.release();
    QVERIFY2(held.act([&] { press(w, qPrintable(saveButton)); }), qPrintable(held.why()));
    QCOMPARE(held.messages(), 0);
    QVERIFY(p.rows(table).contains(stored));
}

QTEST_MAIN(TestLehrerFachRaum)
#include "tst_lehrerfachraum.moc"
