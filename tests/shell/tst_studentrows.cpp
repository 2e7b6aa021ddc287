// The reader of stored students that the windows and printouts share: every column at its
// place (or the names alone), the current year group's rows only, the condition and order a
// caller gives, the first stored row of a number stored twice, every year group with the
// current one first, NULL columns, the list order and the list's name columns, and a failed
// read told once.

#include "shell/StudentRows.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using namespace globalsModule;

namespace {

// Number, year group and names of each row.
QStringList names(const QList<StudentRow>& rows) {
    QStringList out;
    for (const StudentRow& s : rows)
        out << QStringList{QString::number(s.number), s.yearGroup, s.surname, s.firstName}.join(
            '|');
    return out;
}

QString everyField(const StudentRow& s) {
    QStringList fields{s.yearGroup, QString::number(s.number),
                       s.surname,   s.firstName,
                       s.form,      s.tutor,
                       s.grade,     s.school,
                       s.target,    QString::number(s.presentation)};
    for (const StudentRow::Subject& subject : s.subjects)
        fields << subject.code << subject.examiner << QString::number(subject.course);
    for (const QString& level : s.levels) fields << level;
    return fields.join('|');
}

}  // namespace

class TestStudentRows : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyColumnAtItsPlace();
    void readsTheYearGroupsRows_data();
    void readsTheYearGroupsRows();
    void firstStoredRowOfEachNumber();
    void everyYearGroupCurrentFirst();
    void listOrderAndCells();
    void failedReadIsToldOnce();

  private:
    void student(const QString& jhrg, qint64 number, const QString& name, const QString& firstName);
    TestProgram* program_ = nullptr;
};

void TestStudentRows::student(const QString& jhrg, qint64 number, const QString& name,
                              const QString& firstName) {
    program_->insert(
        "Schueler",
        {{"Jahrgang", jhrg}, {"SchNummer", number}, {"Name", name}, {"Vorname", firstName}});
}

void TestStudentRows::init() {
    program_ = new TestProgram;
    program_->openDatabase();
    student("Abi24", 3, "Alt", "Anton");
    student("Abi25", 3, "von der Heide", "Anna");
    student("Abi25", 1, "Müller", "Max");
    // The same number again: the first stored row names it.
    student("Abi25", 3, "Zweit", "Zoe");
    student("Abi25", 2, "Mueller", "Max");
    student("Abi24", 4, "Berg", "Ben");
    QVERIFY(setYearGroup("Abi25"));
}

void TestStudentRows::cleanup() {
    delete program_;
    program_ = nullptr;
}

void TestStudentRows::everyColumnAtItsPlace() {
    QVariantMap row{{"Jahrgang", "Abi25"}, {"SchNummer", 9}, {"Name", "Voll"}, {"Vorname", "Vera"},
                    {"Klasse", "9a"},      {"Tutor", "Tut"}, {"Stufe", "09"},  {"SchSchule", "Sch"},
                    {"Abschl", "MSA"},     {"Praes", 2},     {"Niv1", "1"},    {"Niv2", "2"},
                    {"Niv3", "3"}};
    for (int n = 1; n <= 6; ++n) {
        row.insert(QString("PF%1").arg(n), QString("F%1").arg(n));
        row.insert(QString("L%1").arg(n), QString("L%1").arg(n));
        row.insert(QString("KursNummer%1").arg(n), 10 + n);
    }
    program_->insert("Schueler", row);
    // Every column NULL but the year group and the number.
    program_->insert("Schueler", {{"Jahrgang", "Abi25"}, {"SchNummer", 8}});

    const auto read = firstStudentRows({9, 8});
    QVERIFY(read);
    QCOMPARE(everyField(read->value(9)),
             QString("Abi25|9|Voll|Vera|9a|Tut|09|Sch|MSA|2|F1|L1|11|F2|L2|12|F3|L3|13|F4|L4|14|"
                     "F5|L5|15|F6|L6|16|1|2|3"));
    QCOMPARE(everyField(read->value(8)), QString("Abi25|8||||||||0|||0|||0|||0|||0|||0|||0|||"));
    QCOMPARE(read->value(9).rowid,
             g.PruefungDB.scalar("SELECT rowid FROM Schueler WHERE SchNummer = 9")->toLongLong());
    QVERIFY(read->value(9).writes(13));
    QVERIFY(!read->value(9).writes(14));
    QCOMPARE(read->value(9).group(true), QString("9a"));
    QCOMPARE(read->value(9).group(false), QString("Tut"));

    // A read of the names fills the same places with the names and leaves the rest empty.
    const auto named = firstStudentRows({9}, StudentColumns::Names);
    QVERIFY(named);
    QCOMPARE(everyField(named->value(9)),
             QString("Abi25|9|Voll|Vera||||||0|||0|||0|||0|||0|||0|||0|||"));
    QCOMPARE(named->value(9).rowid, read->value(9).rowid);
    // A read of the person takes everything but the subjects and levels.
    const auto person = firstStudentRows({9}, StudentColumns::Person);
    QVERIFY(person);
    QCOMPARE(everyField(person->value(9)),
             QString("Abi25|9|Voll|Vera|9a|Tut|09|Sch|MSA|2|||0|||0|||0|||0|||0|||0|||"));
    QCOMPARE(person->value(9).rowid, read->value(9).rowid);
    // A read of the courses takes the names, class, certificate and the course of each row.
    const auto courses = firstStudentRows({9}, StudentColumns::Courses);
    QVERIFY(courses);
    QCOMPARE(everyField(courses->value(9)),
             QString("Abi25|9|Voll|Vera|9a||||MSA|0|||11|||12|||13|||14|||15|||16|||"));
    QCOMPARE(courses->value(9).rowid, read->value(9).rowid);
}

void TestStudentRows::readsTheYearGroupsRows_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("all in stored order")
        << QString() << QVariantList() << "rowid"
        << QStringList{"3|Abi25|von der Heide|Anna", "1|Abi25|Müller|Max", "3|Abi25|Zweit|Zoe",
                       "2|Abi25|Mueller|Max"};
    QTest::newRow("condition and order")
        << " AND SchNummer < ?" << QVariantList{3} << "SchNummer DESC"
        << QStringList{"2|Abi25|Mueller|Max", "1|Abi25|Müller|Max"};
    QTest::newRow("another year group's student is not read")
        << " AND SchNummer = ?" << QVariantList{4} << "rowid" << QStringList{};
}

void TestStudentRows::readsTheYearGroupsRows() {
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    QFETCH(QString, order);
    QFETCH(QStringList, rows);
    const auto read = readStudentRows(condition, values, order);
    QVERIFY(read);
    QCOMPARE(names(*read), rows);
}

void TestStudentRows::firstStoredRowOfEachNumber() {
    const auto read = firstStudentRows({3, 4, 2, 0, 3});
    QVERIFY(read);
    QCOMPARE(read->size(), 2);
    QCOMPARE(read->value(3).surname, QString("von der Heide"));
    QCOMPARE(read->value(2).surname, QString("Mueller"));
    QVERIFY(firstStudentRows({}).value().isEmpty());
}

void TestStudentRows::everyYearGroupCurrentFirst() {
    const auto read = readStudentRowsCurrentFirst(" AND SchNummer IN (?, ?)", {3, 4});
    QVERIFY(read);
    QCOMPARE(names(*read), (QStringList{"3|Abi25|von der Heide|Anna", "3|Abi25|Zweit|Zoe",
                                        "3|Abi24|Alt|Anton", "4|Abi24|Berg|Ben"}));
    QCOMPARE(firstOfEachNumber(*read).value(3).firstName, QString("Anna"));
}

void TestStudentRows::listOrderAndCells() {
    const auto read = readStudentRows();
    QVERIFY(read);
    QList<QStringList> cells;
    for (const StudentRow& s : inListOrder(*read)) cells << s.listCells();
    // By the folded key without the particle; Müller and Mueller fold alike and keep their
    // stored order.
    QCOMPARE(cells, (QList<QStringList>{{"3", "v.d.Heide", "Anna"},
                                        {"1", "Müller", "Max"},
                                        {"2", "Mueller", "Max"},
                                        {"3", "Zweit", "Zoe"}}));
    // A comma in the surname splits the display name there.
    StudentRow s;
    s.surname = "Ost, West";
    s.firstName = "Nora";
    QCOMPARE(s.listCells(), (QStringList{"0", "Ost", "West, Nora"}));
}

void TestStudentRows::failedReadIsToldOnce() {
    program_->exec("DROP TABLE Schueler");
    ScriptedDialogs dialogs;
    dialogs.allowMessages("Datenbankfehler: ");
    QVERIFY(!readStudentRows());
    program_->nextAction();
    QVERIFY(!firstStudentRows({3}));
    program_->nextAction();
    QVERIFY(!readStudentRowsCurrentFirst());
    QCOMPARE(dialogs.messages(),
             QStringList(3, "Datenbankfehler: Es fehlt die Tabelle 'Schueler'."));
}

QTEST_GUILESS_MAIN(TestStudentRows)
#include "tst_studentrows.moc"
