// The written-exam course editor: its form and openers, the course list and the details of a
// course, saving a course's placement, one duration for several courses, clearing, splitting
// a course and merging the two parts.

#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "oral/SettingsWindowTest.h"
#include "shell/ui/Startfenster.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/ShowMSG.h"
#include "written/CourseWindowTest.h"
#include "written/ui/SchrftlPruefngen.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

using globalsModule::g;
using namespace settingstest;

namespace {

// These constants hold message texts that more than one place in the tests expects. They are
// compared with what the window shows, so a changed wording in the window has to be changed here
// too.
const QString kMissing = QStringLiteral("Prüfungstag oder Prüfungsraum fehlt.");
const QString kNoDay = QStringLiteral("Das Datum ist nicht für Prüfungen vorgesehen.");
const QString kNoRoom = QStringLiteral("Der Raum ist nicht für Prüfungen vorgesehen.");
// The question is quoted only as far as this word, so what follows it in the dialog does not
// matter to the tests.
const QString kSplitQuestion = QStringLiteral("Soll der Kurs wirklich in zwei Kurse aufgeteilt");
const QString kNoSize = QStringLiteral("Bitte eine Kursgröße angeben.");
const QString kTwo = QStringLiteral("Bitte die zwei zusammengehörenden Kurse auswählen.");
const QString kNoPair = QStringLiteral("Kurse passen nicht zusammen.");

// Makes each matching update of the table fail with the text 'gesperrt', which the window then
// reports as "Datenbankfehler: gesperrt". The default condition 1 is true for each row; a narrower
// one may use OLD and NEW. Inserts and deletes still pass. The trigger is named after the table,
// so a second lock on the same table needs a DROP TRIGGER first.
void lockUpdates(TestProgram& p, const QString& table, const QString& when = "1") {
    p.exec(QStringLiteral("CREATE TRIGGER lock_%1 BEFORE UPDATE ON %1 WHEN %2 BEGIN "
                          "SELECT RAISE(ABORT, 'gesperrt'); END")
               .arg(table, when));
}

// Joins the visible columns of each row with '|', for instance "K1 Deu 2|MÜL|23" for title,
// teacher code and stored examinee count. Column 0, the hidden course number, is left out because
// it depends on the order of insertion.
QStringList listRows(const QTableWidget* list) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out << list->item(r, 1)->text() + "|" + list->item(r, 2)->text() + "|" +
                   list->item(r, 3)->text();
    return out;
}

// Finds a course by the number kept as text in the hidden column 0. The result is -1 when the list
// does not hold the course.
int rowOf(const QTableWidget* list, qint64 key) {
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->text() == QString::number(key)) return r;
    return -1;
}

// Reads the course from the database and not from the window, so it shows what was really stored.
// Columns come joined with '|' and an empty one leaves nothing between the bars: a course without
// placement or duration reads "|||MÜL|".
QString course(qint64 key, const QString& columns = "Tag, Raum, Zeit, LehrerKuerzel, sLaenge") {
    return rows("SELECT " + columns + " FROM Kurse WHERE KursNummer = ?", {key});
}

// The course numbers each student holds in the three written columns, in stored order.
QString written() {
    // One student reads "Fremd|40||", and students are separated by a blank. KursNummer4 is left
    // out, since that column does not make a student a written examinee.
    return rows("SELECT Name, KursNummer1, KursNummer2, KursNummer3 FROM Schueler ORDER BY rowid");
}

// A year group "Abi25" with two written exam days and rooms, and an older year group "Abi24"
// holding the highest course number.
struct School {
    // The order matters: courses and students go to the year group created last. Abi24 therefore
    // comes first with its course 40, and whatever a test adds later belongs to Abi25. Number 40
    // is also what makes a split create course 41.
    explicit School(TestProgram& p) : f(p.openDatabase()) {
        f.yearGroup("Abi24");
        f.course("Mat", "OLD", {{"KursNummer", 40}});
        f.student("Fremd", "Fritz", {{"KursNummer1", 40}});
        f.yearGroup("Abi25")
            .writtenDays({"12.05.2025", "14.05.2025"})
            .rooms("s", {"A101", "Aula"}, 30);
        f.teacher("MÜL", "Müller");
        f.subject("Deu", "Deutsch");
        f.subject("Bio", "Biologie");
    }
    // A course of kind K1 with its number as the course number text.
    qint64 course(const QString& subject, const QString& number, const QVariantMap& extra = {}) {
        // Values in extra replace the defaults of the same name, so a test can pass another
        // KursArt or LehrerKuerzel and keep the rest.
        QVariantMap row{{"KursArt", "K1"}, {"KursNr", number}};
        row.insert(extra);
        const qint64 key = f.course(subject, "MÜL", row);
        // A number the test chose itself is handed back as it was given; otherwise the key from
        // the fixture is used.
        return row.contains("KursNummer") ? row.value("KursNummer").toLongLong() : key;
    }
    // Open to the tests, which add students and further year groups through it directly.
    ExamFixture f;
};

// The year group has to be current before the window is fetched, because the list is filled from
// it on opening. Courses a test wants to see in the list must therefore exist before this call;
// later ones appear only after a refill.
SchrftlPruefngen* open(ExamFixture& f) {
    f.makeCurrent();
    return SchrftlPruefngen::get();
}

}  // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the test of the same name. Each test builds its own TestProgram and School, so no
// data passes from one test or data row to the next.
class TestSchrftlPruefngen : public QObject {
    Q_OBJECT
  private slots:
    void form_data();
    void form();
    void openers_data();
    void openers();
    void reopeningAndClosing();
    void listOrderAndStripes();
    void courseDetails();
    void courseWithoutExaminees();
    void infoAndDatePicker();
    void save_data();
    void save();
    void saveNeedsASelectedCourse();
    void durationForAllAndClearing();
    void split_data();
    void split();
    void splitRefusals();
    void splitRolledBack();
    void merge_data();
    void merge();
    void mergeRefusals();
    void mergeRolledBack();
};

// clang-format off
void TestSchrftlPruefngen::form_data() {
    using coursetest::formRow;
    // The columns must exist before the first row is added. A row gives the control's name, its
    // index within a group of equally named controls or -1 for a single one, its rectangle as x,
    // y, width and height, and the caption if it has one.
    coursetest::formColumns();
    formRow("KursBox", -1, {20, 15, 160, 499});
    formRow("s", 0, {198, 19, 79, 20}, "Kurs:");
    formRow("s", 8, {198, 90, 94, 20}, "Prüfungstag:");
    formRow("s", 10, {198, 180, 114, 20}, "Dauer in Stunden:");
    formRow("Kursname", -1, {316, 18, 190, 22});
    formRow("SchAnzahl", -1, {316, 66, 33, 22});
    formRow("PrfTag", -1, {316, 90, 111, 22});
    formRow("PrfRaum", -1, {316, 114, 111, 22});
    formRow("PrfDauer", -1, {316, 178, 43, 22});
    formRow("KuSchueler", -1, {198, 350, 384, 127});
    formRow("DauerAlle", -1, {494, 180, 84, 22}, "eintragen");
    formRow("s", 2, {371, 175, 118, 31}, "Due Dauer bei allen ausgewählten Kursen");
    formRow("PushButton1", -1, {434, 103, 71, 20}, "löschen");
    formRow("InfoKomp1", -1, {258, 495, 20, 20});
    formRow("Rectangle1", -1, {189, 211, 390, 111});
    formRow("s", 5, {486, 257, 83, 56}, "Die beiden zusammenge-\nhörigen Kurse auswählen.");
    formRow("KurseZeigen", -1, {200, 260, 274, 20}, "geteilte Kurse zeigen / umordnen");
    formRow("Spalten1", -1, {200, 289, 274, 20}, "geteilte Kurse wieder zusammenfassen");
    formRow("s", 3, {375, 228, 108, 20}, "Kursgröße Kurs 1:");
    formRow("Kursgr", -1, {486, 226, 44, 22});
    formRow("Spalten", -1, {200, 228, 163, 20}, "Kurs aufteilen");
    formRow("s", 12, {518, 79, 76, 69}, "Bei Datenein-\ntrag an dieser Stelle erfolgt keine Prüfung auf Überschnei-\ndungen!");
    formRow("AutoButton1", -1, {556, 495, 29, 22});
    formRow("s", 13, {198, 139, 94, 20}, "Beginn:");
    formRow("Zeit1", -1, {316, 138, 111, 22});
    formRow("Sichern", -1, {446, 491, 26, 26});
}
// clang-format on

void TestSchrftlPruefngen::form() {
    // Runs once for each control in the table above, each time with a new window. The checks after
    // the row check concern the window as a whole and are simply repeated.
    TestProgram p;
    School s(p);
    SchrftlPruefngen* w = open(s.f);
    QCOMPARE(w->windowTitle(), QStringLiteral("Schriftliche Prüfungen Kurse - Schüler"));
    QCOMPARE(w->content()->size(), QSize(596, 531));
    coursetest::checkFormRow(w);
    // Thirteen labels, none with the index 4.
    QCOMPARE(w->controls<QLabel>("s").keys(),
             (QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // These three only display what belongs to the selected course. The teacher field is not among
    // them, because saving stores what is typed there.
    QVERIFY(w->Kursname()->isReadOnly() && w->SchAnzahl()->isReadOnly() &&
            w->KuSchueler()->isReadOnly());
    // The hidden column carries the course number, by which the tests identify a row even when two
    // courses have the same title.
    QVERIFY(w->KursBox()->isColumnHidden(0));
    QCOMPARE(w->KursBox()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void TestSchrftlPruefngen::openers_data() {
    QTest::addColumn<QString>("item");  // a menu item, else the start-window button
    QTest::addColumn<bool>("writtenAfter");
    QTest::newRow("Abi_sPruefung") << "Abi_sPruefung" << false;
    QTest::newRow("Kurslisten") << "Kurslisten" << false;
    QTest::newRow("S_Pruefungen") << "S_Pruefungen" << false;
    QTest::newRow("Kurslisten1") << "Kurslisten1" << false;
    QTest::newRow("mKursTeil") << "" << true;
}

void TestSchrftlPruefngen::openers() {
    QFETCH(QString, item);
    QFETCH(bool, writtenAfter);
    TestProgram p;
    School s(p);
    s.f.makeCurrent();
    ScriptedDialogs dialogs;
    // Starts on the other side, where mndl is true, so that a switch to the written side becomes
    // visible. After a menu item it must still be true, after the start-window button it must be
    // false.
    g.mndl = true;
    // An empty item stands for the start-window button, which is clicked directly; the other rows
    // go through the menu dispatch, which must report that it knows the item.
    if (item.isEmpty())
        Startfenster::get()->control<QPushButton>("mKursTeil")->click();
    else
        QVERIFY(MenuDispatch::choose(item, nullptr));
    QVERIFY(windows::find<SchrftlPruefngen>());
    // Only the start-window button switches to the written side.
    QCOMPARE(g.mndl, !writtenAfter);
}

void TestSchrftlPruefngen::reopeningAndClosing() {
    TestProgram p;
    School s(p);
    const qint64 deu = s.course("Deu", "1");
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    QCOMPARE(w->content()->contextMenuPolicy(), Qt::CustomContextMenu);
    coursetest::selectCourses(w, {deu});
    w->PrfRaum()->setText("getippt");
    // Added while the window is open. The list has one row as long as it is not refilled and two
    // once it is, which tells the two ways of opening apart below.
    s.course("Bio", "1");

    // Opened again: the same window, the list not refilled, the typing kept.
    QVERIFY(MenuDispatch::choose("Kurslisten", nullptr));
    QCOMPARE(windows::find<SchrftlPruefngen>(), w);
    QCOMPARE(w->KursBox()->rowCount(), 1);
    QCOMPARE(w->PrfRaum()->text(), QStringLiteral("getippt"));

    // Written context entry 3 in the window itself: a fresh window, filled anew.
    g.mndl = false;
    globalsModule::MenueAuswahl(QStringLiteral("Schriftliche Prüfungen"), w);
    // The window has to be looked up again, since the menu entry replaced the one w pointed to.
    w = windows::find<SchrftlPruefngen>();
    QVERIFY(w);
    QCOMPARE(w->KursBox()->rowCount(), 2);
    QCOMPARE(w->PrfRaum()->text(), QString());

    // The exit button closes without a question, unsaved typing and all.
    w->PrfRaum()->setText("getippt");
    press(w, "AutoButton1");
    QVERIFY(!windows::find<SchrftlPruefngen>());

    // Another year group closes the open window.
    SchrftlPruefngen::get();
    // The new year group becomes the fixture's latest one, so the next call makes Abi26 current
    // instead of Abi25.
    s.f.yearGroup("Abi26");
    s.f.makeCurrent();
    QVERIFY(!windows::find<SchrftlPruefngen>());
}

void TestSchrftlPruefngen::listOrderAndStripes() {
    TestProgram p;
    School s(p);
    // Subject before kind, numbers as text, ties in stored order.
    s.course("Deu", "2", {{"KursSchZ", 23}});
    s.course("Deu", "10", {{"LehrerKuerzel", "ABC"}});
    s.course("Bio", "1", {{"KursArt", "K3"}});
    s.course("Deu", "1", {{"KursArt", "G1"}});
    s.course("Deu", "2", {{"LehrerKuerzel", "ZWE"}});
    SchrftlPruefngen* w = open(s.f);
    QTableWidget* list = w->KursBox();
    QCOMPARE(listRows(list), (QStringList{"K3 Bio 1|MÜL|0", "G1 Deu 1|MÜL|0", "K1 Deu 10|ABC|0",
                                          "K1 Deu 2|MÜL|23", "K1 Deu 2|ZWE|0"}));
    QVERIFY(list->selectedItems().isEmpty());

    // Stripes on unselected even rows; a selected row is no longer striped.
    coursetest::selectCourses(w, {list->item(2, 0)->text().toLongLong()});
    w->resize(w->size());
    const QImage image = list->viewport()->grab().toImage();
    // Takes the colour of one pixel in the count column, at half the height of the row and 8
    // pixels in from the right. The smaller of cell edge and image width is used, so the point
    // stays inside the image when the column reaches past the visible area.
    const auto colourOf = [&](int row) {
        const QRect cell = list->visualRect(list->model()->index(row, 3));
        return QColor(image.pixel(std::min(cell.right(), image.width()) - 8, cell.center().y()));
    };
    QCOMPARE(colourOf(0), QColor(229, 252, 255));
    QCOMPARE(colourOf(1), QColor(Qt::white));
    QVERIFY(colourOf(2) != QColor(229, 252, 255));
    QCOMPARE(colourOf(4), QColor(229, 252, 255));
}

void TestSchrftlPruefngen::courseDetails() {
    TestProgram p;
    School s(p);
    // The start is stored as "9.5" and must be shown as "09.50". No duration is given, so the
    // field must show 0.
    const qint64 deu = s.course(
        "Deu", "2", {{"KursSchZ", 23}, {"Tag", "12.05.2025"}, {"Raum", "Aula"}, {"Zeit", "9.5"}});
    const qint64 bio = s.course("Bio", "1", {{"KursSchZ", 1}, {"sLaenge", QVariant()}});
    // The examinee list takes at most two letters of the first name, a dot and the surname, in
    // stored order. "Mira Sand" becomes "Mi.Sand", a single letter stays as it is, and an empty
    // first name leaves only the dot. Zwei holds the course in two columns but is listed once.
    // Vier holds it only in KursNummer4 and is missing.
    s.f.student("Sand", "Mira", {{"KursNummer1", deu}});
    s.f.student("Berg", "A", {{"KursNummer2", deu}});
    s.f.student("Leer", "", {{"KursNummer3", deu}});
    s.f.student("Zwei", "Jo", {{"KursNummer1", deu}, {"KursNummer3", deu}});
    s.f.student("Ösel", "Özlem", {{"KursNummer2", deu}});
    // Here the Ö consists of O and a combining mark. It has to count as one letter, so the short
    // form keeps O, mark and y; cutting after two code units would lose the y.
    s.f.student("Nfd", QString::fromUtf8("O\xcc\x88ykü"), {{"KursNummer1", deu}});
    s.f.student("Vier", "Vera", {{"KursNummer4", deu}, {"KursNummer1", bio}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    // Opening the year group counts the examinees and stores the result, which would be 6 here.
    // Setting 23 afterwards makes it visible that the window shows the stored number.
    p.exec("UPDATE Kurse SET KursSchZ = 23 WHERE KursNummer = ?", {deu});

    coursetest::selectCourses(w, {deu});
    QCOMPARE(w->Kursname()->text(), QStringLiteral("K1 Deutsch 2"));
    QCOMPARE(w->KursLehrer()->text(), QStringLiteral("MÜL"));
    QCOMPARE(w->SchAnzahl()->text(), QStringLiteral("23"));  // stored, not counted
    QCOMPARE(w->PrfTag()->text(), QStringLiteral("12.05.2025"));
    QCOMPARE(w->PrfRaum()->text(), QStringLiteral("Aula"));
    QCOMPARE(w->Zeit1()->text(), QStringLiteral("09.50"));
    QCOMPARE(w->PrfDauer()->text(), QStringLiteral("0"));
    QCOMPARE(w->KuSchueler()->toPlainText(),
             QString::fromUtf8("Mi.Sand, A.Berg, .Leer, Jo.Zwei, Öz.Ösel, O\xcc\x88y.Nfd"));

    // With several rows selected the topmost is shown; no selection changes nothing.
    coursetest::selectCourses(w, {deu, bio});
    QCOMPARE(w->Kursname()->text(), QStringLiteral("K1 Biologie 1"));
    QCOMPARE(w->KuSchueler()->toPlainText(), QStringLiteral("Ve.Vier"));
    QCOMPARE(w->Zeit1()->text(), QString());
    w->KursBox()->clearSelection();
    QCOMPARE(w->Kursname()->text(), QStringLiteral("K1 Biologie 1"));
    QCOMPARE(course(deu, "KursSchZ") + " " + course(bio, "KursSchZ"), QStringLiteral("23 1"));

    // A subject missing from the master data shows the lookup's message and the code.
    const qint64 phy = s.course("Phy", "1");
    s.f.student("Pan", "Pia", {{"KursNummer1", phy}});
    // The course was added after the window was opened, so the list must be refilled before the
    // course can be selected.
    QVERIFY(w->KursListNeu());
    // The message has to be announced before the selection, because selecting the row already
    // triggers the lookup.
    dialogs.expectMessage("Konnte den Fachnamen zu 'Phy' nicht finden.");
    coursetest::selectCourses(w, {phy});
    QCOMPARE(w->Kursname()->text(), QStringLiteral("K1 Phy 1"));
}

void TestSchrftlPruefngen::courseWithoutExaminees() {
    TestProgram p;
    School s(p);
    const qint64 empty = s.course("Deu", "1", {{"KursSchZ", 5}});
    const qint64 other = s.course("Deu", "2", {{"KursSchZ", 7}});
    // Holding the course in KursNummer4 does not make Vera an examinee, so this course counts as
    // empty like the other one.
    s.f.student("Vier", "Vera", {{"KursNummer4", empty}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);

    // Shown without examinees: 0 is stored, for this course only.
    coursetest::selectCourses(w, {other});
    QCOMPARE(course(other, "KursSchZ"), QStringLiteral("0"));
    // Sets the count back to 7, so that a further write to this course would be noticed in the
    // checks below. The text "alt" serves the same end: it disappears as soon as another course's
    // examinees are shown.
    p.exec("UPDATE Kurse SET KursSchZ = 7 WHERE KursNummer = ?", {other});
    w->KuSchueler()->setPlainText("alt");

    // A failed write: one message, the stored count kept; the fields keep the course they
    // showed, and the list its choice, so that a save stores them for that course.
    lockUpdates(p, "Kurse");
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    coursetest::selectCourses(w, {empty});
    // The 0 comes from the course shown before. The count 5 of the course that could not be shown
    // must not appear.
    QCOMPARE(w->SchAnzahl()->text(), QStringLiteral("0"));
    QCOMPARE(w->KuSchueler()->toPlainText(), QStringLiteral("alt"));
    QCOMPARE(coursetest::selectedCourses(w), QList<qint64>{other});
    QCOMPARE(course(empty, "KursSchZ") + " " + course(other, "KursSchZ"), QStringLiteral("5 7"));
    p.exec("DROP TRIGGER lock_Kurse");

    // A failed read of the examinees is no course without examinees: nothing is written, and
    // nothing of the course is shown.
    p.exec("ALTER TABLE Schueler RENAME TO Weg");
    // Separates two failing actions within one test, each of which is expected to bring its own
    // message.
    p.nextAction();
    // Only the fixed start of the message is given, since the rest is the database's own text
    // about the missing table.
    dialogs.expectMessage("Datenbankfehler: ");
    coursetest::selectCourses(w, {empty});
    QCOMPARE(w->KuSchueler()->toPlainText(), QStringLiteral("alt"));
    QCOMPARE(coursetest::selectedCourses(w), QList<qint64>{other});
    QCOMPARE(course(empty, "KursSchZ") + " " + course(other, "KursSchZ"), QStringLiteral("5 7"));
}

void TestSchrftlPruefngen::infoAndDatePicker() {
    TestProgram p;
    School s(p);
    const qint64 deu = s.course("Deu", "1", {{"Tag", "12.05.2025"}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    press(w, "InfoKomp1");
    QCOMPARE(ShowMSG::get()->message()->text(),
             QStringLiteral("\nPrüfungen:\n\nAn dieser Stelle sollten keine Prüfungszeiten "
                            "eingegeben werden.\nBenutzen Sie 'schriftliches Abitur - Kurse "
                            "setzen', damit sicher gestellt ist,\ndass es keine Überschneidungen "
                            "gibt oder Prüfungstage und -zeiten\neingetragen werden, die dem "
                            "Programm unbekannt sind.\n"));

    // A press in the day field opens the picker on its day; nothing is stored.
    coursetest::selectCourses(w, {deu});
    // The scripted picker answers with the 14th. That it was opened on the field's day, the 12th,
    // is checked afterwards through the recorded dialog, which holds the date in ISO form.
    dialogs.expectDate(day(2025, 5, 14));
    QTest::mouseClick(w->PrfTag(), Qt::LeftButton);
    QCOMPARE(w->PrfTag()->text(), QStringLiteral("14.05.2025"));
    QVERIFY(dialogs.shown.last().contains("2025-05-12"));
    // A picker result of 0 means no day and empties the field. The stored day stays, since only
    // the save button writes.
    dialogs.expectDate(0);
    QTest::mouseClick(w->PrfTag(), Qt::LeftButton);
    QCOMPARE(w->PrfTag()->text(), QString());
    QCOMPARE(course(deu, "Tag"), QStringLiteral("12.05.2025"));
    // Typing follows the day form; a stored value is shown whole.
    w->PrfTag()->setText(" 1.2.25 oder so");
    QCOMPARE(w->PrfTag()->text(), QStringLiteral(" 1.2.25 oder so"));
    w->PrfTag()->clear();
    // Keys pass through the field's input check, which drops the x and leaves "12.05.2025". Text
    // set by the program, as above, is not filtered.
    QTest::keyClicks(w->PrfTag(), "1x2.05.2025");
    QCOMPARE(w->PrfTag()->text(), QStringLiteral("12.05.2025"));
}

void TestSchrftlPruefngen::save_data() {
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // Tag|Raum|Zeit|LehrerKuerzel|sLaenge; empty: unchanged
    // clang-format off
    QTest::newRow("nothing typed") << "MÜL" << "" << "" << "" << "3" << kMissing << "";
    // A save needs a start, or else both day and room. The duration alone, or the day without a
    // room, is not enough.
    QTest::newRow("day only") << "MÜL" << "12.05.2025" << "" << "" << "3" << kMissing << "";
    QTest::newRow("day and room") << "ABC" << "12.05.2025" << "Aula" << "" << "3" << "" << "12.05.2025|Aula||ABC|3";
    // The room is trimmed before it is looked up and stored. The day is not: the row "leading
    // blank" below is refused. A duration of 2.5 is cut to 2.
    QTest::newRow("second day, room trimmed") << "ABC" << "14.05.2025" << " A101 " << "10.15" << "2.5" << "" << "14.05.2025|A101|10.15|ABC|2";
    // Day and room are stored only as a pair. With one of them missing, the course keeps its old
    // "alt" and "R9", and just start, teacher and duration are written. Reading "2,5" stops at the
    // comma and gives 2.
    QTest::newRow("start without room") << "ABC" << "12.05.2025" << "" << "8" << "2,5" << "" << "alt|R9|08.00|ABC|2";
    QTest::newRow("start without day") << "" << "" << "Aula" << "9.5" << "x" << "" << "alt|R9|09.50||0";
    // The fraction is dropped towards zero, so -3.7 becomes -3 and not -4. The start "8.3" is
    // filled up on the right to "08.30", half past eight.
    QTest::newRow("negative duration") << "ABC" << "" << "" << "8.3" << "-3.7" << "" << "alt|R9|08.30|ABC|-3";
    QTest::newRow("no exam day") << "ABC" << "13.05.2025" << "Aula" << "8" << "3" << kNoDay << "";
    QTest::newRow("leading blank") << "ABC" << " 12.05.2025" << "Aula" << "8" << "3" << kNoDay << "";
    QTest::newRow("room in other case") << "ABC" << "12.05.2025" << "aula" << "8" << "3" << kNoRoom << "";
    // Both values are unknown here, but the day is checked first and only its message appears.
    QTest::newRow("day before room") << "ABC" << "13.05.2025" << "X" << "8" << "3" << kNoDay << "";
    // A typed surname is replaced by the teacher's code before it is stored.
    QTest::newRow("teacher name") << "Müller" << "" << "" << "8" << "3" << "" << "alt|R9|08.00|MÜL|3";
    // An unknown name brings a message but does not stop the save; the text is stored as typed.
    QTest::newRow("unknown name") << "Ref." << "" << "" << "8" << "3" << "Konnte den Lehrerkürzel zu 'Ref.' nicht finden." << "alt|R9|08.00|Ref.|3";
    // clang-format on
}

void TestSchrftlPruefngen::save() {
    QFETCH(QString, teacher);
    QFETCH(QString, day);
    QFETCH(QString, room);
    QFETCH(QString, start);
    QFETCH(QString, duration);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    TestProgram p;
    School s(p);
    // "alt" and "R9" belong to neither the exam days nor the rooms of the year group. If they are
    // still there after a save, the placement was left alone.
    const qint64 deu =
        s.course("Deu", "1", {{"Tag", "alt"}, {"Raum", "R9"}, {"Zeit", "07.00"}, {"sLaenge", 5}});
    // The subject Eng is missing from the master data. No lookup message is expected for it,
    // because only the topmost selected course, the Deu one, is shown.
    const qint64 eng = s.course("Eng", "1");
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    const QString before = course(deu);
    coursetest::selectCourses(w, {deu, eng});  // the topmost of them is saved
    QCOMPARE(w->KursBox()->item(0, 0)->text(), QString::number(deu));
    w->KursLehrer()->setText(teacher);
    w->PrfTag()->setText(day);
    w->PrfRaum()->setText(room);
    w->Zeit1()->setText(start);
    w->PrfDauer()->setText(duration);
    if (!message.isEmpty()) dialogs.expectMessage(message);
    press(w, "Sichern");
    QCOMPARE(course(deu), stored.isEmpty() ? before : stored);
    QCOMPARE(course(eng), QStringLiteral("|||MÜL|"));
    // The list is not refilled; the fields keep what was typed.
    QCOMPARE(w->KursBox()->item(0, 2)->text(), QStringLiteral("MÜL"));
    QCOMPARE(w->PrfRaum()->text(), room);
}

void TestSchrftlPruefngen::saveNeedsASelectedCourse() {
    TestProgram p;
    School s(p);
    const qint64 deu = s.course("Deu", "1");
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    // The missing-field check comes first, also with no course selected.
    dialogs.expectMessage(kMissing);
    press(w, "Sichern");
    // With a start the missing-field check passes. As no row is selected, the second press ends
    // without a message.
    w->Zeit1()->setText("8");
    press(w, "Sichern");
    // A course gone since the list was filled is not saved.
    coursetest::selectCourses(w, {deu});
    p.exec("DELETE FROM Kurse");
    // Selecting the course has loaded its empty start into the field, so the start must be typed
    // again to get past the missing-field check.
    w->Zeit1()->setText("8");
    press(w, "Sichern");
    // The table must stay empty: saving updates an existing course and does not create one.
    QCOMPARE(p.count("Kurse"), 0);
    // A failed write: one message, nothing stored.
    s.course("Deu", "1", {{"KursNummer", deu}});
    // The condition blocks only an update that stores the teacher ABC, which is the save pressed
    // below.
    lockUpdates(p, "Kurse", "NEW.LehrerKuerzel = 'ABC'");
    w->KursLehrer()->setText("ABC");
    w->PrfTag()->setText("12.05.2025");
    w->PrfRaum()->setText("Aula");
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    press(w, "Sichern");
    QCOMPARE(course(deu), QStringLiteral("|||MÜL|"));
}

void TestSchrftlPruefngen::durationForAllAndClearing() {
    TestProgram p;
    School s(p);
    const QVariantMap placed{
        {"Tag", "12.05.2025"}, {"Raum", "Aula"}, {"Zeit", "08.00"}, {"sLaenge", 4}};
    // Course b is never selected in this test and shows that both actions keep to the selection.
    const qint64 a = s.course("Deu", "1", placed), b = s.course("Deu", "2", placed),
                 c = s.course("Deu", "3", placed);
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    const QString all =
        "SELECT KursNummer, Tag, Raum, Zeit, LehrerKuerzel, sLaenge FROM Kurse "
        "WHERE Jahrgang = 'Abi25' ORDER BY KursNummer";
    const QString before = rows(all);

    // A failed update in either action leaves every selected course as it was.
    coursetest::selectCourses(w, {a, c});
    // Only the second of the two selected courses is locked. Course a could be updated on its own,
    // so finding it unchanged shows that both updates stand or fall together.
    lockUpdates(p, "Kurse", QStringLiteral("NEW.KursNummer = %1").arg(c));
    w->PrfDauer()->setText("3");
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    press(w, "DauerAlle");
    p.nextAction();
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    press(w, "PushButton1");
    QCOMPARE(rows(all), before);
    p.exec("DROP TRIGGER lock_Kurse");

    w->PrfDauer()->setText("3");
    press(w, "DauerAlle");
    // Read without separators: a has 3, b keeps its 4 and c has 3.
    QCOMPARE(course(a, "sLaenge") + course(b, "sLaenge") + course(c, "sLaenge"),
             QStringLiteral("343"));
    // An empty duration field is no refusal; it stores 0 for each selected course.
    w->PrfDauer()->clear();
    press(w, "DauerAlle");
    QCOMPARE(course(a, "sLaenge") + course(c, "sLaenge"), QStringLiteral("00"));

    // Clearing keeps duration and teacher and shows the topmost course afresh.
    w->PrfTag()->setText("getippt");
    press(w, "PushButton1");
    QCOMPARE(course(a), QStringLiteral("|||MÜL|0"));
    QCOMPARE(course(b), QStringLiteral("12.05.2025|Aula|08.00|MÜL|4"));
    QCOMPARE(course(c), QStringLiteral("|||MÜL|0"));
    // The typed text is gone because the topmost course was loaded again, and its day is now
    // empty.
    QCOMPARE(w->PrfTag()->text(), QString());

    // Nothing selected: nothing changes, nothing is asked.
    w->KursBox()->clearSelection();
    // Course b is the one that still has a placement and a duration of 4, so either action would
    // show on it if it ignored the empty selection.
    press(w, "DauerAlle");
    press(w, "PushButton1");
    QCOMPARE(course(b), QStringLiteral("12.05.2025|Aula|08.00|MÜL|4"));
}

void TestSchrftlPruefngen::split_data() {
    QTest::addColumn<int>("examinees");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<QString>("size");
    // The number of examinees who keep the old course: the size without its fraction, but no more
    // than there are examinees.
    QTest::addColumn<int>("stay");
    QTest::newRow("25 at 12") << 25 << 25 << "12" << 12;
    QTest::newRow("size of all") << 25 << 25 << "25" << 25;
    // Only 4 students hold the course, so a size of 30 keeps all 4 and the new course starts with
    // none. The stored count 9 plays no part.
    QTest::newRow("size beyond") << 4 << 9 << "30" << 4;
    QTest::newRow("fraction") << 5 << 5 << "2.5" << 2;
    QTest::newRow("decimal comma") << 5 << 5 << "2,5" << 2;
    // A size of 0.5 is above zero and therefore accepted, but it is cut to 0, so all three
    // examinees move. A plain "0" is refused, as splitRefusals shows.
    QTest::newRow("below one") << 3 << 3 << "0.5" << 0;
    QTest::newRow("wrong stored count") << 6 << 2 << "4" << 4;
    // A course without examinees can be split too; the result is a second empty course.
    QTest::newRow("no examinees") << 0 << 0 << "3" << 0;
}

void TestSchrftlPruefngen::split() {
    QFETCH(int, examinees);
    QFETCH(int, storedCount);
    QFETCH(QString, size);
    QFETCH(int, stay);
    TestProgram p;
    School s(p);
    // Number 5 lies far below the 40 of the older year group. The new number 41 can thus only come
    // from the highest key of all year groups, not from this course or its own year group.
    const qint64 deu = s.course("Deu", "2",
                                {{"KursNummer", 5},
                                 {"KursSchZ", storedCount},
                                 {"Tag", "12.05.2025"},
                                 {"Raum", "Aula"},
                                 {"Zeit", "08.00"},
                                 {"sLaenge", 4},
                                 {"Stufe", "10"}});
    const qint64 eng = s.course("Eng", "1", {{"KursNummer", 6}});
    // Examinees hold the course in any column, one of them in two; others hold other courses.
    QList<qint64> students;
    for (int i = 0; i < examinees; ++i) {
        // The column changes with the student: 0 uses KursNummer1, 1 uses KursNummer2, 2 uses
        // KursNummer3, 3 starts again with KursNummer1. The check after the split repeats the same
        // formula.
        const QString column = QStringLiteral("KursNummer%1").arg(i % 3 + 1);
        QVariantMap extra{{column, deu}};
        // The first student holds the course in KursNummer1 and KursNummer3. If this student
        // moves, as with the size 0.5, only KursNummer1 gets the new number and KursNummer3 keeps
        // the old one.
        if (i == 0) extra.insert("KursNummer3", deu);
        if (column != "KursNummer1") extra.insert("KursNummer1", eng);
        students << s.f.student(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), "Sa", extra);
    }
    s.f.student("Vier", "Vera", {{"KursNummer4", deu}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    // The stored count is the one that opening the year group counted, or a wrong one.
    p.exec("UPDATE Kurse SET KursSchZ = ? WHERE KursNummer = ?", {storedCount, deu});
    coursetest::selectCourses(w, {deu, eng});  // only the topmost is split
    QCOMPARE(w->KursBox()->item(0, 0)->text(), QString::number(deu));
    w->Kursgr()->setText(size);
    dialogs.expectDecision(kSplitQuestion, Choice::Action);
    press(w, "Spalten");
    QCOMPARE(dialogs.decisions.last().actionCaption, QStringLiteral("Teilen"));
    QCOMPARE(dialogs.decisions.last().cancelCaption, QStringLiteral("Abbruch"));

    // The new course: the highest key of all year groups plus one, no placement, no level.
    const qint64 part = 41;
    QCOMPARE(course(part,
                    "Jahrgang, KursArt, FachKuerzel, KursNr, LehrerKuerzel, sLaenge, Tag, "
                    "Raum, Zeit, Stufe IS NULL, KursSchZ"),
             QStringLiteral("Abi25|K1|Deu|2|MÜL|4||||1|%1").arg(examinees - stay));
    QCOMPARE(course(deu, "Tag, Raum, Zeit, sLaenge, Stufe, KursSchZ"),
             QStringLiteral("12.05.2025|Aula|08.00|4|10|%1").arg(stay));
    // Each student whose own column is not the first holds Eng as well. That is two in three: of
    // 25 students 16, which is 50 / 3 rounded down. The split must not touch this count.
    QCOMPARE(course(eng, "KursSchZ"), QString::number(examinees * 2 / 3));
    // The first examinees in stored order stay; of the others only the first column holding
    // the course changes.
    for (int i = 0; i < examinees; ++i) {
        const QString column = QStringLiteral("KursNummer%1").arg(i % 3 + 1);
        const qint64 now = i < stay ? deu : part;
        QCOMPARE(rows("SELECT " + column + " FROM Schueler WHERE SchNummer = ?", {students[i]}),
                 QString::number(now));
    }
    // With no students, value(0) gives 0, which matches no row, so an empty text is expected.
    QCOMPARE(rows("SELECT KursNummer3 FROM Schueler WHERE SchNummer = ?", {students.value(0)}),
             examinees ? QString::number(deu) : QString());
    // KursNummer4 is not part of the split and keeps the old number.
    QCOMPARE(rows("SELECT KursNummer4 FROM Schueler WHERE Name = 'Vier'"), QString::number(deu));
    // The list is refilled with nothing selected; the field keeps its size.
    QCOMPARE(w->KursBox()->rowCount(), 3);
    QVERIFY(w->KursBox()->selectedItems().isEmpty());
    QCOMPARE(w->Kursgr()->text(), size);
}

void TestSchrftlPruefngen::splitRefusals() {
    TestProgram p;
    School s(p);
    // The count 1 fits the one student below, so neither opening the window nor selecting the
    // course changes it. The comparison with the state before would otherwise fail for a reason
    // unrelated to the split.
    const qint64 deu = s.course("Deu", "1", {{"KursSchZ", 1}});
    s.f.student("Sand", "Mira", {{"KursNummer1", deu}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    const QString before = rows("SELECT * FROM Kurse") + rows("SELECT * FROM Schueler");
    // Cancelled: nothing, no message.
    coursetest::selectCourses(w, {deu});
    w->Kursgr()->setText("1");
    dialogs.expectDecision(kSplitQuestion, Choice::Cancel);
    press(w, "Spalten");
    // The size is checked after the question and before the selection.
    for (const char* size : {"", "0", "-2", "x", ",5"}) {
        w->KursBox()->clearSelection();
        w->Kursgr()->setText(size);
        dialogs.expectDecision(kSplitQuestion, Choice::Action).expectMessage(kNoSize);
        press(w, "Spalten");
    }
    // The selection is still empty from the last pass of the loop, so a valid size now leads to
    // the message about the missing course.
    w->Kursgr()->setText("1");
    dialogs.expectDecision(kSplitQuestion, Choice::Action)
        .expectMessage("Bitte den Kurs auswählen, der aufgeteilt werden soll.");
    press(w, "Spalten");
    // A course gone since the list was filled: nothing is made, the list is refilled.
    coursetest::selectCourses(w, {deu});
    // Moves the course out of the current year group behind the window's back. The list still
    // shows it, but the split looks it up again and finds nothing.
    p.exec("UPDATE Kurse SET Jahrgang = 'Abi24'");
    dialogs.expectDecision(kSplitQuestion, Choice::Action);
    press(w, "Spalten");
    QCOMPARE(w->KursBox()->rowCount(), 0);
    // Only this course goes back to Abi25. The other one, number 40, belonged to Abi24 from the
    // start, so the tables are again as they were.
    p.exec("UPDATE Kurse SET Jahrgang = 'Abi25' WHERE KursNummer = ?", {deu});
    QCOMPARE(rows("SELECT * FROM Kurse") + rows("SELECT * FROM Schueler"), before);
}

void TestSchrftlPruefngen::splitRolledBack() {
    TestProgram p;
    School s(p);
    const qint64 deu = s.course("Deu", "1", {{"KursSchZ", 3}});
    for (const char* name : {"A", "B", "C"}) s.f.student(name, "Xy", {{"KursNummer1", deu}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    const QString before = rows("SELECT * FROM Kurse") + rows("SELECT * FROM Schueler");
    // The last student's move fails: the new course and both counts go with it.
    lockUpdates(p, "Schueler", "OLD.Name = 'C'");
    coursetest::selectCourses(w, {deu});
    w->Kursgr()->setText("1");
    dialogs.expectDecision(kSplitQuestion, Choice::Action)
        .expectMessage("Datenbankfehler: gesperrt");
    press(w, "Spalten");
    QCOMPARE(rows("SELECT * FROM Kurse") + rows("SELECT * FROM Schueler"), before);
    // The list and its choice stay for the next try.
    QCOMPARE(w->KursBox()->rowCount(), 1);
    QCOMPARE(coursetest::selectedCourses(w), QList<qint64>{deu});
}

void TestSchrftlPruefngen::merge_data() {
    // The course higher up in the list survives, whichever row was selected first. Both rows
    // therefore expect the same result.
    QTest::addColumn<bool>("lowerFirst");
    QTest::newRow("upper selected first") << false;
    QTest::newRow("lower selected first") << true;
}

void TestSchrftlPruefngen::merge() {
    QFETCH(bool, lowerFirst);
    TestProgram p;
    School s(p);
    const qint64 upper = s.course("Deu", "1", {{"KursSchZ", 1}, {"Tag", "12.05.2025"}});
    const qint64 other = s.course("Deu", "2");
    // Not neighbours in the list; the teacher codes differ in letter case only.
    const qint64 lower = s.course(
        "Deu", "1",
        {{"KursSchZ", 2}, {"Tag", "14.05.2025"}, {"LehrerKuerzel", "mül"}, {"KursArt", "k1"}});
    s.f.student("A", "Xy", {{"KursNummer1", upper}});
    s.f.student("B", "Xy", {{"KursNummer1", other}, {"KursNummer2", lower}});
    s.f.student("C", "Xy", {{"KursNummer2", lower}, {"KursNummer3", lower}});
    // D holds the lower course only in KursNummer4 and is not counted. The new count of 3 consists
    // of A, B and C, with C counted once despite two columns.
    s.f.student("D", "Xy", {{"KursNummer4", lower}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    // Row 2 confirms the arrangement: the course "K1 Deu 2" stands between the two that belong
    // together.
    QCOMPARE(rowOf(w->KursBox(), lower), 2);
    coursetest::selectCourses(
        w, lowerFirst ? QList<qint64>{lower, upper} : QList<qint64>{upper, lower});
    // Unlike splitting, merging asks no question first, so no decision is scripted.
    press(w, "Spalten1");
    QCOMPARE(p.count("Kurse", "KursNummer = ?", {lower}), 0);
    QCOMPARE(course(upper, "Tag, KursSchZ"), QStringLiteral("12.05.2025|3"));
    QCOMPARE(written(), QStringLiteral("Fremd|40|| A|%1|| B|%2|%1| C||%1|%3 D|||")
                            .arg(upper)
                            .arg(other)
                            .arg(lower));
    QCOMPARE(listRows(w->KursBox()), (QStringList{"K1 Deu 1|MÜL|3", "K1 Deu 2|MÜL|1"}));
}

void TestSchrftlPruefngen::mergeRefusals() {
    TestProgram p;
    School s(p);
    const qint64 a = s.course("Deu", "1"), b = s.course("Deu", "1"), c = s.course("Deu", "1");
    // Each of these four differs from course a in exactly one respect: number, teacher, subject or
    // kind. One difference is enough for a refusal.
    const qint64 number = s.course("Deu", "2"),
                 teacher = s.course("Deu", "1", {{"LehrerKuerzel", "ABC"}});
    const qint64 subject = s.course("Bio", "1"), kind = s.course("Deu", "1", {{"KursArt", "G1"}});
    // The student holds b, so a merge of a and b carried out by mistake would change the student
    // table as well as the courses.
    s.f.student("A", "Xy", {{"KursNummer1", b}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    const QString before = rows("SELECT * FROM Kurse") + rows("SELECT * FROM Schueler");
    // None, one and three courses. Three are refused even though each two of them would fit
    // together.
    for (const QList<qint64>& chosen :
         {QList<qint64>{}, QList<qint64>{a}, QList<qint64>{a, b, c}}) {
        coursetest::selectCourses(w, chosen);
        dialogs.expectMessage(kTwo);
        press(w, "Spalten1");
    }
    for (qint64 odd : {number, teacher, subject, kind}) {
        coursetest::selectCourses(w, {a, odd});
        dialogs.expectMessage(kNoPair);
        press(w, "Spalten1");
        QCOMPARE(form::selectedRows(w->KursBox()).size(), 2);  // the selection stays
    }
    // A course gone since the list was filled leaves no pair.
    coursetest::selectCourses(w, {a, b});
    // The selection still has two rows, but the courses are read again from the current year
    // group, where only b is left.
    p.exec("UPDATE Kurse SET Jahrgang = 'Abi24' WHERE KursNummer = ?", {a});
    dialogs.expectMessage(kNoPair);
    press(w, "Spalten1");
    p.exec("UPDATE Kurse SET Jahrgang = 'Abi25' WHERE KursNummer = ?", {a});
    QCOMPARE(rows("SELECT * FROM Kurse") + rows("SELECT * FROM Schueler"), before);
}

void TestSchrftlPruefngen::mergeRolledBack() {
    TestProgram p;
    School s(p);
    const qint64 a = s.course("Deu", "1", {{"KursSchZ", 1}}), b = s.course("Deu", "1");
    // Course a needs an examinee of its own. It is the topmost selected course, and showing one
    // without examinees would write a 0 and run into the lock before the merge begins.
    s.f.student("A", "Xy", {{"KursNummer1", a}});
    s.f.student("B", "Xy", {{"KursNummer2", b}});
    ScriptedDialogs dialogs;
    SchrftlPruefngen* w = open(s.f);
    const QString before = rows("SELECT * FROM Kurse") + rows("SELECT * FROM Schueler");
    // The count is the last write: its failure takes the moves and the delete back.
    lockUpdates(p, "Kurse");
    coursetest::selectCourses(w, {a, b});
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    press(w, "Spalten1");
    QCOMPARE(rows("SELECT * FROM Kurse") + rows("SELECT * FROM Schueler"), before);
    // The list and its choice stay for the next try.
    QCOMPARE(w->KursBox()->rowCount(), 2);
    // The outer parentheses are needed: without them the macro would take the comma in the braces
    // as the start of another argument.
    QCOMPARE(coursetest::selectedCourses(w), (QList<qint64>{a, b}));
}

// Supplies main with the application object that the widgets need. The .moc file has to be
// included after the class, because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_MAIN(TestSchrftlPruefngen)
#include "tst_schrftlpruefngen.moc"
