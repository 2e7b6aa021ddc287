// The reader of stored courses that the course windows and the written documents share: the
// current year group's rows only, the condition and order a caller gives, the first row of a
// key that is stored twice, NULL columns, and a failed read told once.

#include "shell/CourseRows.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using namespace globalsModule;

namespace {

// Joins the ten fields with '|' so one string comparison covers a whole row and a mismatch prints
// readably. The expected constants below must keep this field order. An empty field still leaves
// its separator: with day, time and room empty, the teacher "Bec" is followed by four bars,
// "Bec||||0|0".
QString text(const CourseRow& c) {
    return QStringList{QString::number(c.number),
                       c.kind,
                       c.subject,
                       c.designation,
                       c.teacher,
                       c.day,
                       c.time,
                       c.room,
                       QString::number(c.examinees),
                       QString::number(c.hours)}
        .join('|');
}

QStringList texts(const QList<CourseRow>& rows) {
    QStringList out;
    for (const CourseRow& c : rows) out << text(c);
    return out;
}

// The last two numbers are the examinees and hours, stored by init() as KursSchZ 3 and sLaenge 4.
const QString kMat1 = "5|K2|Mat|M1|Mül|12.05.2025|08.00|A1|3|4";
const QString kDeu = "3|LK|Deu|D1|Bec||||0|0";  // stored with NULLs
// Here Tag is stored as an empty text while Zeit and Raum are left out; both kinds must read as
// empty, and the missing numbers as 0.
const QString kMat2 = "5|K2|Mat|M2|Kra||||0|0";

}  // namespace

class TestCourseRows : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void readsTheYearGroupsRows_data();
    void readsTheYearGroupsRows();
    void firstRowOfEachKey();
    void failedReadIsToldOnce();

  private:
    // Lives from init() to cleanup(), which Qt Test runs around every test function and every data
    // row, so the table dropped in one test is there again for the next.
    TestProgram* program_ = nullptr;
};

// The order of the inserts matters: it gives the rowids that "stored order" and "first row of a
// key" are judged by, M1 before D1 before M2.
void TestCourseRows::init() {
    program_ = new TestProgram;
    program_->openDatabase();
    program_->insert("Kurse", {{"Jahrgang", "Abi25"},
                               {"KursNummer", 5},
                               {"KursArt", "K2"},
                               {"FachKuerzel", "Mat"},
                               {"KursNr", "M1"},
                               {"LehrerKuerzel", "Mül"},
                               {"Tag", "12.05.2025"},
                               {"Zeit", "08.00"},
                               {"Raum", "A1"},
                               {"KursSchZ", 3},
                               {"sLaenge", 4}});
    program_->insert("Kurse", {{"Jahrgang", "Abi25"},
                               {"KursNummer", 3},
                               {"KursArt", "LK"},
                               {"FachKuerzel", "Deu"},
                               {"KursNr", "D1"},
                               {"LehrerKuerzel", "Bec"}});
    // The same key again: a second row that the key lookups pass over.
    program_->insert("Kurse", {{"Jahrgang", "Abi25"},
                               {"KursNummer", 5},
                               {"KursArt", "K2"},
                               {"FachKuerzel", "Mat"},
                               {"KursNr", "M2"},
                               {"LehrerKuerzel", "Kra"},
                               {"Tag", ""}});
    // Number 7 exists only in this other year group, so a reader that forgot to filter by year
    // group would find it in both the condition test and the key test.
    program_->insert("Kurse", {{"Jahrgang", "Abi24"},
                               {"KursNummer", 7},
                               {"KursArt", "K1"},
                               {"FachKuerzel", "Mat"},
                               {"KursNr", "M9"},
                               {"LehrerKuerzel", "Mül"}});
    QVERIFY(setYearGroup("Abi25"));
}

void TestCourseRows::cleanup() {
    delete program_;
    program_ = nullptr;
}

void TestCourseRows::readsTheYearGroupsRows_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("all in stored order")
        << QString() << QVariantList() << "rowid" << QStringList{kMat1, kDeu, kMat2};
    // The condition starts with " AND" because it continues the reader's own one. Descending
    // KursNr puts M2 before M1, the reverse of stored order, so an ignored order would show.
    QTest::newRow("condition and order") << " AND FachKuerzel = ?" << QVariantList{"Mat"}
                                         << "KursNr DESC" << QStringList{kMat2, kMat1};
    QTest::newRow("another year group's course is not read")
        << " AND KursNummer = ?" << QVariantList{7} << "rowid" << QStringList{};
}

void TestCourseRows::readsTheYearGroupsRows() {
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    QFETCH(QString, order);
    QFETCH(QStringList, rows);
    const auto read = readCourseRows(condition, values, order);
    QVERIFY(read);
    QCOMPARE(texts(*read), rows);
}

void TestCourseRows::firstRowOfEachKey() {
    // Five keys give two entries: 5 is asked twice but kept once, 7 belongs to Abi24 and 0 is
    // stored nowhere. Keys without a row are left out of the result.
    const auto read = firstCourseRows({5, 3, 7, 0, 5});
    QVERIFY(read);
    QCOMPARE(read->size(), 2);
    QCOMPARE(text(read->value(5)), kMat1);
    QCOMPARE(text(read->value(3)), kDeu);
}

void TestCourseRows::failedReadIsToldOnce() {
    program_->exec("DROP TABLE Kurse");
    ScriptedDialogs dialogs;
    dialogs.allowMessages("Datenbankfehler: ");
    QVERIFY(!readCourseRows());
    // Only one database message is shown per action, so without this step the second read would
    // fail silently and the list below would hold one message instead of two.
    program_->nextAction();
    QVERIFY(!firstCourseRows({5}));
    QCOMPARE(dialogs.messages(), QStringList(2, "Datenbankfehler: Es fehlt die Tabelle 'Kurse'."));
}

QTEST_GUILESS_MAIN(TestCourseRows)
#include "tst_courserows.moc"
