/*
 * Checks how student rows and their exam records are listed, saved, deleted and cleaned of copies,
 * against a database that is built anew for each test and each data row. A test first adds its own
 * rows through the fixture, then makes a year group current, calls the store and reads the tables
 * back to see what was really written. The current year group is shared state in g, so it has to
 * be set before a call that depends on it. Failures are provoked with triggers or a renamed table,
 * and the message they lead to is scripted before the call. Functions ending in _data supply the
 * rows for the test of the same name.
 */
#include "YearGroupFixture.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/Texts.h"
#include "yeargroups/StudentStore.h"

#include <QTest>
#include <functional>

using globalsModule::g;
using yeargroups::SchoolLevel;
using yeargroups::StudentSave;

// Test data columns hold their values by meta-type, so the enumeration must be declared before
// addColumn and QFETCH can carry a SchoolLevel.
Q_DECLARE_METATYPE(yeargroups::SchoolLevel)
Q_DECLARE_METATYPE(yeargroups::StudentSave)

class TestStudentStore : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void listOrderAndNames();
    void headingOrder_data();
    void headingOrder();
    void newStudentNumbersAcrossYearGroups_data();
    void newStudentNumbersAcrossYearGroups();
    void firstNumbersInAnEmptyDatabase();
    void changedStudent_data();
    void changedStudent();
    void vanishedStudentWritesNothing();
    void saveFailureRollsBack();
    void deletionStaysInTheYearGroup();
    void cleanUp_data();
    void cleanUp();
    void cleanUpFailureRollsBack();
    void cleanUpReadsTheYearGroupOnce();
    void cleanUpNeedsACurrentYearGroup();
    void warningMonths_data();
    void warningMonths();

  private:
    // The condition is pasted into the SQL text, while the values are bound to its placeholders.
    // It should match a single record, since only one value is read back.
    QString examRow(const QString& where, const QVariantList& values = {});
    QList<qint64> listedNumbers();
    // Owned by the test object and valid only between init() and cleanup(); a raw pointer because
    // each test needs a new program, not one per class.
    TestProgram* program_ = nullptr;
};

// Qt Test calls this before every test function and again for every data row. Tests here drop
// rows, add triggers and rename a table, so none may see the database of the one before.
void TestStudentStore::init() {
    program_ = new TestProgram;
    fixture::build(*program_);
}

// Runs after a failed test too, so a check that returns early does not leak the program or carry
// its state into the next test.
void TestStudentStore::cleanup() {
    delete program_;
    program_ = nullptr;
}

// The columns of one exam record, NULL shown as NULL and texts quoted.
QString TestStudentStore::examRow(const QString& where, const QVariantList& values) {
    QStringList columns;
    for (const char* c :
         {"PruefNummer", "Jahrgang",    "SchNummer", "PruefNrSch1", "PruefNrSch2", "PruefNrSch3",
          "PruefNrSch4", "PruefNrSch5", "GruppNr",   "Tag",         "Zeit",        "Raum",
          "Fach",        "Ref",         "Korref",    "Vors",        "Zusatz",      "PrF",
          "PLaenge",     "PAnzSch",     "PruefArt",  "BLaenge",     "VorbRaum",    "Abschl"})
        columns << QString("quote(%1)").arg(c);
    // quote() is what makes the joined text usable: in SQL, one NULL operand would turn the whole
    // concatenation into NULL, whereas quote() yields the word NULL. It also keeps the text '4'
    // apart from the number 4.
    return g.PruefungDB
        .scalar("SELECT " + columns.join(" || ',' || ") + " FROM Pruefungen WHERE " + where, values)
        .value()
        .toString();
}

// Gives the numbers in list order with repeats kept, which is the form removeDuplicates() takes.
// QVERIFY cannot be used here because it returns without a value; qFail only records the failure,
// so the function still returns what it has.
QList<qint64> TestStudentStore::listedNumbers() {
    QList<qint64> numbers;
    if (!yeargroups::listStudents(
            [&](qint64 number, QStringView, QStringView) { numbers << number; }))
        QTest::qFail("the list was not read", __FILE__, __LINE__);
    return numbers;
}

// Surnames are sorted without their particle, and umlauts and sharp s by their spelling: "ten
// Brink" stands between Brandt and Bülow, and Oberg comes before Özil because "ob" precedes "oe".
// Equal surnames are decided by the first name, so Müller, Max precedes Mueller, Mia.
void TestStudentStore::listOrderAndNames() {
    const QList<std::pair<QString, QString>> students = {
        {"Zander", "Zoe"},     {"Weiß", "Willi"},     {"Weise", "Wanda"},
        {"Özil", "Ole"},       {"Oberg", "Olga"},     {"Mueller", "Mia"},
        {"Müller", "Max"},     {"Heidemann", "Hugo"}, {"von der Heide", "Anna"},
        {"von Bülow", "Vera"}, {"ten Brink", "Tim"},  {"Brandt", "Bea"},
        {"Ärger", "Emil"},     {"Kahn", "Karl"},      {"Lang", "Lisa"},
        {"Zander", "Émil"}};
    // Zander gets 10 and each later student the next number, up to Kahn with 23. Lang then takes
    // 24 - 1 = 23 without counting on, and the last Zander gets 24.
    int number = 10;
    for (const auto& [name, firstName] : students)
        // Kahn and Lang share a number: each row keeps its own name.
        fixture::student(*program_, "SEKI24", name == "Lang" ? number - 1 : number++, name,
                         firstName);
    QVERIFY(globalsModule::setYearGroup("SEKI24"));
    QStringList shown;
    // The views do not own their characters, so the texts are copied into strings that outlive the
    // callback.
    const auto listed = [&shown](qint64, QStringView name, QStringView firstName) {
        shown << name.toString() + ", " + firstName.toString();
    };
    QVERIFY(yeargroups::listStudents(listed));
    // Dahl, Dora is not among the students added above; she comes with the fixture's SEKI24. "von"
    // is shown as "v." and "von der" as "v.d.", while "ten" stays written out.
    QCOMPARE(shown,
             (QStringList{"Ärger, Emil", "Brandt, Bea", "ten Brink, Tim", "v.Bülow, Vera",
                          "Dahl, Dora", "v.d.Heide, Anna", "Heidemann, Hugo", "Kahn, Karl",
                          "Lang, Lisa", "Müller, Max", "Mueller, Mia", "Oberg, Olga", "Özil, Ole",
                          "Weise, Wanda", "Weiß, Willi", "Zander, Émil", "Zander, Zoe"}));
    // With no year group current the call still succeeds and reports nobody. The collected names
    // are cleared first, as the callback only appends.
    shown.clear();
    QVERIFY(globalsModule::setYearGroup(""));
    QVERIFY(yeargroups::listStudents(listed));
    QVERIFY(shown.isEmpty());
    QVERIFY(globalsModule::setYearGroup("SEKI24"));
    // A list that cannot be read is no empty list.
    program_->exec("ALTER TABLE Schueler RENAME TO Weg");
    // Messages are scripted before the call that raises them. The list was cleared above and must
    // stay empty, so a failed read may not hand out part of the students.
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'Schueler'.");
    QVERIFY(!yeargroups::listStudents(listed));
    QVERIFY(shown.isEmpty());
}

// Each row gives two students and the order their keys must have. A key behaves like the folded
// surname followed directly by the first two folded letters of the first name, so Müller, Max and
// Mueller, Mara both act as "mueller" plus "ma" and neither comes first.
void TestStudentStore::headingOrder_data() {
    QTest::addColumn<QString>("surnameA");
    QTest::addColumn<QString>("firstA");
    QTest::addColumn<QString>("surnameB");
    QTest::addColumn<QString>("firstB");
    QTest::addColumn<int>("order");  // -1: A before B, 1: B before A, 0: neither
    QTest::newRow("umlaut equals its spelling") << "Müller"
                                                << "Max"
                                                << "Mueller"
                                                << "Mara" << 0;
    QTest::newRow("capital umlaut too") << "Ärger"
                                        << "Xa"
                                        << "aerger"
                                        << "Xa" << 0;
    QTest::newRow("sharp s") << "Weiß"
                             << "Al"
                             << "Weiss"
                             << "Al" << 0;
    // "Anna" and "Anne" differ only in the fourth letter, which no longer counts.
    QTest::newRow("two letters of the first name") << "Lang"
                                                   << "Anna"
                                                   << "Lang"
                                                   << "Anne" << 0;
    // Surname and first name run together: "berger" + "al" against "berg" + "ma" is decided at the
    // fifth letter, e before m. A separator would put the shorter surname Berg first.
    QTest::newRow("no separator") << "Berger"
                                  << "Alex"
                                  << "Berg"
                                  << "Max" << -1;
    QTest::newRow("case ignored") << "alt"
                                  << "Zoe"
                                  << "Alt"
                                  << "Anna" << 1;
    // Unlike the student list, which files this name under Heide, the key takes the shortened name
    // as it stands, so v follows h.
    QTest::newRow("shortened particle sorts under v") << "Heidemann"
                                                      << "B"
                                                      << "v.d.Heide"
                                                      << "A" << -1;
    QTest::newRow("cedilla under its base letter") << "Çelik"
                                                   << "Can"
                                                   << "Cramer"
                                                   << "Carl" << -1;
    // "aberg" follows "abel" because r comes after l. Spelling the ring letter as "aa" would
    // reverse the result.
    QTest::newRow("ring under its base letter") << "Åberg"
                                                << "Anja"
                                                << "Abel"
                                                << "Anton" << 1;
    QTest::newRow("dotless i as i") << "Yılmaz"
                                    << "Ela"
                                    << "yilmaz"
                                    << "Ela" << 0;
    QTest::newRow("first-name letters folded too") << "Lang"
                                                   << "Émile"
                                                   << "Lang"
                                                   << "Eva" << -1;
    // The first two letters are "oe" against "ot", so Özlem comes first. Folding to the plain base
    // letter would give "oz" and the opposite order.
    QTest::newRow("umlaut of a first name spelled out") << "Lang"
                                                        << "Özlem"
                                                        << "Lang"
                                                        << "Otto" << -1;
}

void TestStudentStore::headingOrder() {
    QFETCH(QString, surnameA);
    QFETCH(QString, firstA);
    QFETCH(QString, surnameB);
    QFETCH(QString, firstB);
    QFETCH(int, order);
    const QString a = globalsModule::studentSortKey(surnameA, firstA);
    const QString b = globalsModule::studentSortKey(surnameB, firstB);
    // Both directions are asked, since only two negative answers show that the keys are equal.
    // Sorting also needs a strict order, in which no key is less than itself.
    QCOMPARE(globalsModule::studentKeyLess(a, b), order < 0);
    QCOMPARE(globalsModule::studentKeyLess(b, a), order > 0);
    QVERIFY(!globalsModule::studentKeyLess(a, a));
}

void TestStudentStore::newStudentNumbersAcrossYearGroups_data() {
    QTest::addColumn<SchoolLevel>("level");
    QTest::addColumn<QString>("jhrg");
    QTest::addColumn<QString>("stufe");    // the shared grade-and-half-year code
    QTest::addColumn<QString>("student");  // the new Schueler row as stored
    QTest::addColumn<QString>("exam");
    // The exam record in the column order of examRow(), with %1 for the year group. The new
    // record's own number 91 appears twice, as PruefNummer and as PruefNrSch1, and the other four
    // PruefNrSch columns are 0.
    const QString exam =
        "91,'%1',41,91,0,0,0,0,NULL,'','','','','','','','',4,3,1,"
        "NULL,NULL,NULL,NULL";
    // The group "Ko" goes into Tutor here, and Klasse and Stufe stay NULL although a grade code is
    // set.
    QTest::newRow("upper school") << SchoolLevel::Upper << "PrL25"
                                  << "101"
                                  << "41|PrL25|Neu|Nina|Ko|NULL|NULL|Schule N" << exam.arg("PrL25");
    // For the lower secondary "Ko" goes into Klasse instead, Tutor stays NULL, and the shared code
    // 101 is stored as Stufe 10.
    QTest::newRow("lower secondary")
        << SchoolLevel::Lower << "SEKI24"
        << "101"
        << "41|SEKI24|Neu|Nina|NULL|Ko|10|Schule N" << exam.arg("SEKI24");
    // An empty code is stored as an empty text, not as NULL, which would show as the word NULL in
    // this column.
    QTest::newRow("lower secondary, no grade chosen yet")
        << SchoolLevel::Lower << "SEKI24"
        << ""
        << "41|SEKI24|Neu|Nina|NULL|Ko||Schule N" << exam.arg("SEKI24");
}

void TestStudentStore::newStudentNumbersAcrossYearGroups() {
    QFETCH(SchoolLevel, level);
    QFETCH(QString, jhrg);
    QFETCH(QString, stufe);
    // The highest numbers stand in other year groups.
    fixture::student(*program_, "Abi25", 40, "Hoch", "Hans");
    // New numbers follow the highest of the whole table, not of the current year group: student 40
    // and exam 90 in Abi25 lead to 41 and 91 in PrL25 or SEKI24.
    fixture::exam(*program_, "Abi25", 90, 40);
    QVERIFY(globalsModule::setYearGroup(jhrg));
    g.Stufe = stufe;

    // The first field is the student number as text; left empty, it asks for a new student.
    // Surname, first name, group and school follow.
    QCOMPARE(yeargroups::saveStudent(level, {"", "Neu", "Nina", "Ko", "Schule N"}),
             StudentSave::Added);

    // The columns that may be NULL are wrapped in ifnull, as a single NULL would blank the whole
    // joined text.
    QTEST(g.PruefungDB
              .scalar("SELECT SchNummer || '|' || Jahrgang || '|' || Name || '|' || Vorname || "
                      "'|' || ifnull(Tutor, 'NULL') || '|' || ifnull(Klasse, 'NULL') || '|' || "
                      "ifnull(Stufe, 'NULL') || '|' || SchSchule FROM Schueler WHERE Name = 'Neu'")
              .value()
              .toString(),
          "student");
    QTEST(examRow("SchNummer = 41"), "exam");
    // examRow() reads just one record, so a second one for the new student would only be noticed
    // by this count.
    QCOMPARE(program_->count("Pruefungen", "SchNummer = 41"), qint64(1));
}

void TestStudentStore::firstNumbersInAnEmptyDatabase() {
    // Student and exam numbers are drawn from separate tables. Both are emptied, so that each has
    // no highest number to start from and must begin at 1.
    program_->exec("DELETE FROM Schueler");
    program_->exec("DELETE FROM Pruefungen");
    QVERIFY(globalsModule::setYearGroup("Abi25"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(yeargroups::saveStudent(SchoolLevel::Upper, {"", "Gleich", "Gabi", "", ""}),
                 yeargroups::StudentSave::Added);
    // Saving twice adds two students with consecutive numbers.
    QCOMPARE(program_->count("Schueler", "SchNummer IN (1, 2) AND Name = 'Gleich'"), qint64(2));
    QCOMPARE(program_->count("Pruefungen", "PruefNummer = 1 AND SchNummer = 1"), qint64(1));
    QCOMPARE(program_->count("Pruefungen", "PruefNummer = 2 AND SchNummer = 2"), qint64(1));
}

// Number 7 has no exam record and 8 has one of another subject, both set up by the test; 2 and 4
// come with the fixture. Saving adds a record only when the student has none at all, so 8 gets
// nothing. The test's record 50 is the highest, which makes the added one 51.
void TestStudentStore::changedStudent_data() {
    QTest::addColumn<SchoolLevel>("level");
    QTest::addColumn<QString>("jhrg");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("added");  // the exam record added, empty for none
    QTest::newRow("upper, with a record") << SchoolLevel::Upper << "Abi25" << qint64(2) << "";
    QTest::newRow("upper, only another subject's record")
        << SchoolLevel::Upper << "Abi25" << qint64(8) << "";
    // The record added for an existing upper school student differs from that of a new one:
    // PruefNrSch1, PruefNrSch4 and PruefNrSch5 are NULL, and only PruefNrSch2 and PruefNrSch3 are
    // 0.
    QTest::newRow("upper, without a record")
        << SchoolLevel::Upper << "Abi25" << qint64(7)
        << "51,'Abi25',7,NULL,0,0,NULL,NULL,NULL,'','','','','','','','',4,3,1,NULL,NULL,NULL,NULL";
    QTest::newRow("lower, with a record") << SchoolLevel::Lower << "SEKI24" << qint64(4) << "";
    // The lower secondary enters the record's own number 51 in PruefNrSch1 and sets the other four
    // and GruppNr to 0.
    QTest::newRow("lower, without a record")
        << SchoolLevel::Lower << "SEKI24" << qint64(7)
        << "51,'SEKI24',7,51,0,0,0,0,0,'','','','','','','','',4,3,1,NULL,NULL,NULL,NULL";
}

void TestStudentStore::changedStudent() {
    QFETCH(SchoolLevel, level);
    QFETCH(QString, jhrg);
    QFETCH(qint64, number);
    QFETCH(QString, added);
    fixture::student(*program_, jhrg, 7, "Ohne", "Otto");
    fixture::student(*program_, jhrg, 8, "Anders", "Anton");
    fixture::exam(*program_, jhrg, 50, 8, 2);
    // The same number in another year group is not this student.
    fixture::student(*program_, "PrL25", number, "Fremd", "Fritz", "Xy");
    QVERIFY(globalsModule::setYearGroup(jhrg));
    // Counted after the set-up, so that the difference further down comes from the two saves
    // alone.
    const qint64 exams = program_->count("Pruefungen");

    const QString text = QString::number(number);
    QCOMPARE(yeargroups::saveStudent(level, {text, "Neu", "Nora", "Gr", "S2"}),
             StudentSave::Changed);
    QCOMPARE(yeargroups::saveStudent(level, {text, "Neu", "Nora", "Gr", "S2"}),
             StudentSave::Changed);

    // The number also exists in PrL25 under the name Fremd, so finding Neu shows that the search
    // keeps to the current year group.
    const auto student = yeargroups::findStudent(number);
    QVERIFY(student);
    // The group is stored in Klasse for the lower secondary and in Tutor otherwise, so group() has
    // to be told which one is meant.
    QCOMPARE(student->surname + student->firstName + student->group(level == SchoolLevel::Lower) +
                 student->school,
             QString("NeuNoraGrS2"));
    QCOMPARE(program_->count("Schueler", "Name = 'Fremd' AND Vorname = 'Fritz'"), qint64(1));
    // Saved twice, at most one record is added.
    QCOMPARE(program_->count("Pruefungen"), exams + (added.isEmpty() ? 0 : 1));
    if (!added.isEmpty())
        QCOMPARE(examRow("PruefNummer = (SELECT max(PruefNummer) FROM Pruefungen)"), added);
}

// A save with a number whose row is gone must neither create the student again nor leave an exam
// record without a student, which is why both tables are counted.
void TestStudentStore::vanishedStudentWritesNothing() {
    QVERIFY(globalsModule::setYearGroup("Abi25"));
    program_->exec("DELETE FROM Schueler WHERE SchNummer = 2");
    program_->exec("DELETE FROM Pruefungen WHERE SchNummer = 2");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Der Schüler ist nicht mehr vorhanden.");
    QCOMPARE(yeargroups::saveStudent(SchoolLevel::Upper, {"2", "Berg", "Ben", "", ""}),
             StudentSave::Vanished);
    QCOMPARE(program_->count("Schueler", "SchNummer = 2"), qint64(0));
    QCOMPARE(program_->count("Pruefungen", "SchNummer = 2"), qint64(0));

    // Without a current year group a new student has nowhere to go. The result is its own value,
    // NothingCurrent, and no message is scripted for it.
    QVERIFY(globalsModule::setYearGroup(""));
    QCOMPARE(yeargroups::saveStudent(SchoolLevel::Upper, {"", "Neu", "", "", ""}),
             StudentSave::NothingCurrent);
    QCOMPARE(program_->count("Schueler", "Name = 'Neu'"), qint64(0));
}

void TestStudentStore::saveFailureRollsBack() {
    // Only the exam insert is refused. RAISE(ABORT) undoes just the failing statement, so the
    // missing student row afterwards shows that both writes share one transaction that was rolled
    // back.
    program_->exec(
        "CREATE TRIGGER no_exam BEFORE INSERT ON Pruefungen "
        "BEGIN SELECT RAISE(ABORT, 'voll'); END");
    QVERIFY(globalsModule::setYearGroup("Abi25"));
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: voll");
    QCOMPARE(yeargroups::saveStudent(SchoolLevel::Upper, {"", "Neu", "Nina", "", ""}),
             StudentSave::Failed);
    QCOMPARE(program_->count("Schueler", "Name = 'Neu'"), qint64(0));
}

void TestStudentStore::deletionStaysInTheYearGroup() {
    // Student 1 of Abi25 gets a further exam record, and PrL25 gets a student and an exam with the
    // same number. After the deletion the single student and single exam numbered 1 are those of
    // PrL25, and Abi25 is left with its other student.
    fixture::exam(*program_, "Abi25", 20, 1, 2);
    fixture::student(*program_, "PrL25", 1, "Fremd", "Fritz");
    fixture::exam(*program_, "PrL25", 21, 1);
    QVERIFY(globalsModule::setYearGroup("Abi25"));
    QVERIFY(yeargroups::deleteStudent(1));
    QCOMPARE(program_->count("Schueler", "SchNummer = 1"), qint64(1));
    QCOMPARE(program_->count("Pruefungen", "SchNummer = 1"), qint64(1));
    QCOMPARE(program_->count("Schueler", "Jahrgang = 'PrL25' AND SchNummer = 1"), qint64(1));
    QCOMPARE(program_->count("Schueler", "Jahrgang = 'Abi25'"), qint64(1));
}

// The clean-up walks the given list. If a number still has several rows in the year group, the one
// stored first is deleted and the next list entry is passed over. For the list 10, 11, 10, 11, 10
// this deletes 10a, skips 11, deletes 10b, skips 11 and keeps 10c as the last of its number.
void TestStudentStore::cleanUp_data() {
    // The year group's further rows in stored order, each named by its number and a letter ("n"
    // for no number); all have the same name, so that the list shows them in stored order.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QList<qint64>>("listed");  // the numbers the walk is given
    QTest::addColumn<QStringList>("afterOne");  // the rows left, in stored order
    QTest::addColumn<QStringList>("afterTwo");  // after a second clean-up of the refilled list
    QTest::newRow("two copies") << QStringList{"10a", "10b"} << QList<qint64>{10, 10}
                                << QStringList{"10b"} << QStringList{"10b"};
    // The first entry deletes 10a and the second is skipped; the third still finds 10b and 10c and
    // deletes 10b.
    QTest::newRow("three copies") << QStringList{"10a", "10b", "10c"} << QList<qint64>{10, 10, 10}
                                  << QStringList{"10c"} << QStringList{"10c"};
    // Entries one and three delete 10a and 10b, entries two and four are skipped, so two copies
    // remain. The refilled list 10, 10 then removes 10c, which is why a second clean-up can be
    // needed.
    QTest::newRow("four copies") << QStringList{"10a", "10b", "10c", "10d"}
                                 << QList<qint64>{10, 10, 10, 10} << QStringList{"10c", "10d"}
                                 << QStringList{"10d"};
    // The row below a deleted copy is skipped, whoever it is.
    QTest::newRow("the row below skipped")
        << QStringList{"10a", "11a", "10b", "11b", "10c"} << QList<qint64>{10, 11, 10, 11, 10}
        << QStringList{"11a", "11b", "10c"} << QStringList{"11b", "10c"};
    // 11 has copies in another year group only.
    QTest::newRow("listed numbers without rows here")
        << QStringList{"10a", "10b"} << QList<qint64>{11, 12, 10, 10} << QStringList{"10b"}
        << QStringList{"10b"};
    QTest::newRow("no copies") << QStringList{"10a", "11a", "12a"} << QList<qint64>{10, 11, 12}
                               << QStringList{"10a", "11a", "12a"}
                               << QStringList{"10a", "11a", "12a"};
    // A row without a number is listed as 0 but is no student of that number.
    QTest::newRow("no number") << QStringList{"na", "nb", "0a"} << QList<qint64>{0, 0, 0}
                               << QStringList{"na", "nb", "0a"} << QStringList{"na", "nb", "0a"};
    // A stored 0 is a number like the others and its copies are removed, in contrast to rows where
    // the number is NULL.
    QTest::newRow("number 0") << QStringList{"0a", "0b"} << QList<qint64>{0, 0} << QStringList{"0b"}
                              << QStringList{"0b"};
}

void TestStudentStore::cleanUp() {
    QFETCH(QStringList, stored);
    QFETCH(QList<qint64>, listed);
    for (const QString& row : stored) {
        // Dropping the letter turns "10a" into 10, while "na" becomes an invalid QVariant,
        // standing for NULL. The whole label is kept in SchSchule, so the test can tell which copy
        // survived.
        const QVariant number = row.startsWith('n') ? QVariant() : QVariant(row.chopped(1).toInt());
        program_->insert("Schueler", {{"Jahrgang", "PrL25"},
                                      {"SchNummer", number},
                                      {"Name", "Kopie"},
                                      {"Vorname", "Karl"},
                                      {"SchSchule", row}});
    }
    fixture::exam(*program_, "PrL25", 30, 10);
    // Copies in other year groups, and a student numbered 0 there, stay.
    for (const qint64 number : {10, 10, 11, 11, 0})
        fixture::student(*program_, "SEKI24", number, "Kopie", "Karl");
    // Compares whole rows with their rowid, so a row that was deleted and written again would be
    // noticed as well.
    const auto otherYearGroups = [] {
        return rowTexts("SELECT rowid, * FROM Schueler WHERE Jahrgang <> 'PrL25' ORDER BY rowid");
    };
    const QStringList others = otherYearGroups();
    // The fixture's own PrL25 student is left out by its school name, so only the labelled rows
    // are compared.
    const auto left = [] {
        return rowTexts(
            "SELECT SchSchule FROM Schueler WHERE Jahrgang = 'PrL25' AND SchSchule "
            "<> 'Schule PrL25' ORDER BY rowid");
    };
    QVERIFY(globalsModule::setYearGroup("PrL25"));

    QVERIFY(yeargroups::removeDuplicates(listed));
    QTEST(left(), "afterOne");
    // The second pass reads the list afresh, as the first one describes rows that may be gone.
    QVERIFY(yeargroups::removeDuplicates(listedNumbers()));
    QTEST(left(), "afterTwo");
    QCOMPARE(program_->count("Schueler", "SchNummer = 3"), qint64(1));
    QCOMPARE(otherYearGroups(), others);
    // Removing a copy of student 10 leaves the exam record of that number in place, since the
    // remaining row still needs it.
    QCOMPARE(program_->count("Pruefungen", "SchNummer = 10"), qint64(1));
}

void TestStudentStore::cleanUpFailureRollsBack() {
    for (const qint64 number : {10, 10, 11, 11})
        fixture::student(*program_, "PrL25", number, "Kopie", "Karl");
    // The trigger refuses only number 11, so the deletion for 10 succeeds first and there is
    // something to roll back.
    program_->exec(
        "CREATE TRIGGER kept BEFORE DELETE ON Schueler WHEN old.SchNummer = 11 "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    QVERIFY(globalsModule::setYearGroup("PrL25"));
    const QStringList before = program_->everyRow();
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    // The copy of 10 is deleted first, and comes back with the rollback.
    QVERIFY(!yeargroups::removeDuplicates({10, 10, 11, 11}));
    QCOMPARE(program_->everyRow(), before);
}

// What keeps the clean-up quick at a course list's size: one read of the year group whatever
// the number of students, and a deletion for each copy.
void TestStudentStore::cleanUpReadsTheYearGroupOnce() {
    QVERIFY(globalsModule::setYearGroup("PrL25"));
    int statements = 0;
    // The hook is passed by address, so the function needs a name and must live until the hook is
    // taken off again.
    const std::function<void()> counted = [&statements] { ++statements; };
    // The list is read before the hook is set, and the hook is removed straight after the
    // clean-up, so only the clean-up's own statements count. A failed run gives -1, which can
    // never match a real count.
    const auto statementsOfCleanUp = [&] {
        const QList<qint64> listed = listedNumbers();
        statements = 0;
        g.PruefungDB.setStatementHook(&counted);
        const bool done = yeargroups::removeDuplicates(listed);
        g.PruefungDB.setStatementHook(nullptr);
        return done ? statements : -1;
    };
    const int one = statementsOfCleanUp();
    QVERIFY(one > 0);
    // These 200 students have different numbers, so nothing is deleted and the count must equal
    // that of the nearly empty year group.
    for (qint64 number = 100; number < 300; ++number)
        fixture::student(*program_, "PrL25", number, "Viele", "Vera");
    QCOMPARE(statementsOfCleanUp(), one);
    // Now 100 has two rows and 101 has three. The first 100 is deleted and the 101 below it
    // skipped; near the end of the list another 101 is deleted and the last entry skipped. That
    // makes two deletions, with two rows of 101 left.
    for (const qint64 number : {100, 101, 101})
        fixture::student(*program_, "PrL25", number, "Viele", "Vera");
    const qint64 rows = program_->count("Schueler");
    const int withCopies = statementsOfCleanUp();
    const qint64 deleted = rows - program_->count("Schueler");
    QCOMPARE(deleted, qint64(2));
    QCOMPARE(withCopies, one + int(deleted));
}

void TestStudentStore::cleanUpNeedsACurrentYearGroup() {
    // Gives Abi25 a real copy of number 1, so that the two rows counted at the end show that
    // nothing was removed. The call reports failure here instead of succeeding with nothing to do.
    fixture::student(*program_, "Abi25", 1, "Alt", "Anna");
    QVERIFY(globalsModule::setYearGroup(""));
    QVERIFY(!yeargroups::removeDuplicates({1, 1, 2}));
    QCOMPARE(program_->count("Schueler", "SchNummer = 1"), qint64(2));
}

// The warning period runs from September to January and so wraps around the end of the year; a
// plain check between a first and a last month would not cover it. The rows sit on both sides of
// each edge.
void TestStudentStore::warningMonths_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("warns");
    QTest::newRow("31 August") << QDate(2025, 8, 31) << false;
    QTest::newRow("1 September") << QDate(2025, 9, 1) << true;
    QTest::newRow("31 December") << QDate(2025, 12, 31) << true;
    QTest::newRow("31 January") << QDate(2026, 1, 31) << true;
    QTest::newRow("1 February") << QDate(2026, 2, 1) << false;
    QTest::newRow("March") << QDate(2026, 3, 15) << false;
}

// The day is passed in, so the result does not depend on when the test is run.
void TestStudentStore::warningMonths() {
    QFETCH(QDate, day);
    QTEST(yeargroups::warnsAboutNewStudents(day), "warns");
}

// The guiless main creates a core application and needs no display. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestStudentStore)
#include "tst_studentstore.moc"
