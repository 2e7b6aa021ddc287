/*
 * Checks how the student list and the popup of classes, tutors and schools are filled from stored
 * students, and how a picked day reaches a text field. Before each test row init stores the same
 * eight students in a new database; the test then picks a year group, whose students ListFuellSch
 * and PopFuellSch read. Both return whether the read worked and give a count besides the widget's
 * contents: the list's by reference, the popup's in the global g.AnzTut. ScriptedDialogs has to be
 * set up before a call that shows a message or the day dialog, as it holds the expected answers.
 */
#include "shell/Dialogs.h"
#include "shell/StudentLists.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/ui/TextList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <utility>

using namespace globalsModule;

class TestStudentLists : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls init and cleanup around each data row, not once per function, so a test may
    // drop a table without harming the next.
    void init();
    void cleanup();
    void studentListInFoldedOrder();
    void studentListOfEmptyYearGroup();
    void popupEntries_data();
    void popupEntries();
    void failedReadKeepsListAndPopup();
    void pickedDay_data();
    void pickedDay();

  private:
    void student(const QString& jhrg, qint64 nr, const QString& name, const QString& vorname,
                 const QVariantMap& extra = {});
    TestProgram* program_ = nullptr;
};

// Entries of extra go in last and replace a column of the same name, so a caller can add Klasse or
// Tutor and also override a standard column.
void TestStudentLists::student(const QString& jhrg, qint64 nr, const QString& name,
                               const QString& vorname, const QVariantMap& extra) {
    QVariantMap row{{"Jahrgang", jhrg}, {"SchNummer", nr}, {"Name", name}, {"Vorname", vorname}};
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    program_->insert("Schueler", row);
}

// The stored order is not alphabetical, so a list left in that order fails. popupEntries needs the
// odd values: a tutor of blanks and an empty class give no entry, while "9a" and "9a " stay two
// entries.
void TestStudentLists::init() {
    program_ = new TestProgram;
    program_->openDatabase();
    student("Abi25", 1, "Müller", "Hans", {{"Tutor", "Bec"}, {"SchSchule", "GaS"}});
    student("Abi25", 2, "Mai", "Eva", {{"Tutor", "Bec"}, {"SchSchule", "Real, Nord"}});
    student("Abi25", 3, "Muehlbauer", "Max", {{"Tutor", "  "}});
    student("Abi25", 4, "von der Heide", "Anna", {{"Tutor", "Kra"}});
    student("Abi25", 5, "de Vries", "Lea", {{"Tutor", "Dor, Alt"}});
    student("SEKI25", 1, "Zahn", "Ole", {{"Klasse", "9a"}});
    student("SEKI25", 2, "Adam", "Pia", {{"Klasse", "9a "}});
    student("SEKI25", 3, "Berg", "Ida", {{"Klasse", ""}});
}

void TestStudentLists::cleanup() {
    delete program_;
    program_ = nullptr;
}

// Row 99 must be gone afterwards, since the filler replaces rows instead of adding to them. The
// count starts at -1 so that one left unwritten is noticed.
void TestStudentLists::studentListInFoldedOrder() {
    QVERIFY(setYearGroup("Abi25"));
    TextList list;
    list.rows()->setHeadings({"", "Name", "Vorn."});
    TextRows::Rows old = list.rows()->newRows();
    old.add({u"99", u"old", u"row"});
    list.rows()->setRows(std::move(old));
    qint64 count = -1;
    QVERIFY(ListFuellSch(&list, count));
    QCOMPARE(count, qint64(5));
    QStringList rows;
    for (int i = 0; i < list.rows()->rowCount(); ++i)
        rows << list.rows()->text(i, 0) + "|" + list.rows()->text(i, 1) + "|" +
                    list.rows()->text(i, 2);
    // Heide (particle dropped), Mai, Muehlbauer, Müller (as Mueller), Vries.
    QCOMPARE(rows, (QStringList{"4|v.d.Heide|Anna", "2|Mai|Eva", "3|Muehlbauer|Max",
                                "1|Müller|Hans", "5|de Vries|Lea"}));
}

// A year group without students is no failure: the call returns true, writes 0 and clears the old
// row.
void TestStudentLists::studentListOfEmptyYearGroup() {
    QVERIFY(setYearGroup("Leer"));
    TextList list;
    list.rows()->setHeadings({"", "Name", "Vorn."});
    TextRows::Rows old = list.rows()->newRows();
    old.add({u"99"});
    list.rows()->setRows(std::move(old));
    qint64 count = -1;
    QVERIFY(ListFuellSch(&list, count));
    QCOMPARE(count, qint64(0));
    QCOMPARE(list.rows()->rowCount(), 0);
}

// anzTut counts just the class or tutor entries and so marks where they end. For the upper school
// with a short name, entries 1 to 3 are tutors, 4 is schuleKurz and the stored schools follow from
// 5, which is why GaS stands twice.
void TestStudentLists::popupEntries_data() {
    QTest::addColumn<QString>("jhrg");
    QTest::addColumn<bool>("seki");
    QTest::addColumn<QString>("schuleKurz");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<qint64>("anzTut");

    QTest::newRow("lower secondary")
        << "SEKI25" << true << "GaS"
        << QStringList{"alle Schüler", "9a", "9a ", "Klasse 9", "Klasse 10", "ESA", "MSA"}
        << qint64(2);
    QTest::newRow("lower secondary without students")
        << "SEKI26" << true << ""
        << QStringList{"alle Schüler", "Klasse 9", "Klasse 10", "ESA", "MSA"} << qint64(0);
    // A comma inside a value stays one entry, so positions after it do not shift.
    QTest::newRow("upper school") << "Abi25" << false << "GaS"
                                  << QStringList{"alle Schüler", "Bec", "Dor, Alt",  "Kra",
                                                 "GaS",          "GaS", "Real, Nord"}
                                  << qint64(3);
    // An empty short name keeps its place as an empty entry, so the schools still start at 5.
    QTest::newRow("upper school without short name")
        << "Abi25" << false << ""
        << QStringList{"alle Schüler", "Bec", "Dor, Alt", "Kra", "", "GaS", "Real, Nord"}
        << qint64(3);
}

void TestStudentLists::popupEntries() {
    QFETCH(QString, jhrg);
    QFETCH(bool, seki);
    QFETCH(QString, schuleKurz);
    QFETCH(QStringList, entries);
    QFETCH(qint64, anzTut);
    QVERIFY(setYearGroup(jhrg, !seki, seki, false));
    g.schuleKurz = schuleKurz;
    QComboBox popup;
    QSignalSpy changed(&popup, &QComboBox::currentIndexChanged);
    QVERIFY(PopFuellSch(&popup));
    QStringList shown;
    for (int i = 0; i < popup.count(); ++i) shown << popup.itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(g.AnzTut, anzTut);
    QCOMPARE(popup.currentIndex(), 0);
    // The owner's change handler filters by the first entry once.
    QCOMPARE(changed.count(), 1);
}

// With the table gone both fillers return false and leave the five rows and the entry "alt" in
// place. The count does change: the first call set it to 5, the failed one must bring it to 0.
void TestStudentLists::failedReadKeepsListAndPopup() {
    QVERIFY(setYearGroup("Abi25", true, false, false));
    TextList list;
    list.rows()->setHeadings({"", "Name", "Vorn."});
    qint64 count = 0;
    QVERIFY(ListFuellSch(&list, count));
    QComboBox popup;
    popup.addItem("alt");
    program_->exec("DROP TABLE Schueler");
    ScriptedDialogs dialogs;
    const QString missing = "Datenbankfehler: Es fehlt die Tabelle 'Schueler'.";
    dialogs.expectMessage(missing).expectMessage(missing);
    QVERIFY(!ListFuellSch(&list, count));
    QCOMPARE(list.rows()->rowCount(), 5);
    QCOMPARE(count, qint64(0));
    // Classes and schools are read together: one message for the popup.
    program_->nextAction();
    // Attached after "alt" is added, because a first entry already moves the index from -1 to 0
    // and would be counted.
    QSignalSpy changed(&popup, &QComboBox::currentIndexChanged);
    QVERIFY(!PopFuellSch(&popup));
    QCOMPARE(popup.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dialogs.messages().size(), 2);
}

// shownOn is the day the dialog must open on: the field's own, even when written short as
// 5.3.2022, or today if the field is empty or holds no day.
void TestStudentLists::pickedDay_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QDate>("shownOn");
    QTest::addColumn<QDate>("answer");  // invalid: "kein Datum"
    QTest::addColumn<QString>("result");

    const QDate today = QDate::currentDate();
    QTest::newRow("empty field, day chosen") << "" << today << QDate(2021, 6, 7) << "07.06.2021";
    QTest::newRow("field with a day")
        << "5.3.2022" << QDate(2022, 3, 5) << QDate(2022, 3, 9) << "09.03.2022";
    QTest::newRow("no day in the field") << "morgen" << today << QDate(2022, 3, 9) << "09.03.2022";
    QTest::newRow("kein Datum") << "05.03.2022" << QDate(2022, 3, 5) << QDate() << "";
}

void TestStudentLists::pickedDay() {
    QFETCH(QString, field);
    QFETCH(QDate, shownOn);
    QFETCH(QDate, answer);
    QFETCH(QString, result);
    ScriptedDialogs dialogs;
    // The dialog answers in seconds from 1904, and 0 means no date, upon which datum empties the
    // field.
    dialogs.expectDate(answer.isValid() ? Dialogs::secondsFrom1904(answer) : 0);
    QLineEdit edit(field);
    datum(&edit);
    QCOMPARE(edit.text(), result);
    QCOMPARE(dialogs.shown, QStringList{"date: " + shownOn.toString(Qt::ISODate)});
}

// The combo box and line edit need the QApplication that QTEST_MAIN creates; the guiless variant
// would not do here.
QTEST_MAIN(TestStudentLists)
#include "tst_studentlists.moc"
