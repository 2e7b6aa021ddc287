// A student's exam subjects in core: the save of the student with his oral exam records by
// school level and stored kind, what the student record receives, a failed or missing save,
// and the clean-up of nameless and duplicate students.

#include "oral/SettingsWindowTest.h"
#include "oral/StudentSubjects.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using globalsModule::g;
using settingstest::rows;

namespace {

// The tests compare the result as one string: columns are joined by "|", rows by a blank, and NULL
// prints as nothing. Ordering by rowid makes the sequence in which new records were inserted part
// of the expectation.
const QString kExamColumns = QStringLiteral(
    "SELECT PruefNummer, PrF, PruefArt, PLaenge, BLaenge, PAnzSch, GruppNr, PruefNrSch1, Fach, "
    "Ref, Abschl, Tag FROM Pruefungen WHERE SchNummer = ? ORDER BY rowid");

// The form works with the full names and the tables with the codes, so a save has to translate
// "Biologie" to "Bio" through these rows. "Sport und Spiel" is not among them, which the test of
// the student record relies on.
void subjects(ExamFixture& f) {
    f.subject("Mat", "Mathematik");
    f.subject("Deu", "Deutsch");
    f.subject("Eng", "Englisch");
    f.subject("Bio", "Biologie");
    f.subject("PGW", "Politik");
}

// The form of a student with all six rows filled.
oral::StudentEntry entry(qint64 number, bool presentation) {
    oral::StudentEntry e;
    e.number = number;
    e.name = "Alt";
    e.firstName = "Anna";
    e.group = "10a";
    e.school = "Nord";
    e.target = "MSA";
    e.presentation = presentation;
    // Each row holds subject, examiner and course number. Rows 5 and 6 repeat the subjects and
    // examiners of rows 2 and 3, but with their own course numbers, so a stored 5 or 6 tells which
    // row it came from.
    e.rows = {{{"Mathematik", "MUE", "1"},
               {"Deutsch", "BER", "2"},
               {"Englisch", "SCH", "3"},
               {"Biologie", "KRA", "4"},
               {"Deutsch", "BER", "5"},
               {"Englisch", "SCH", "6"}}};
    return e;
}

}  // namespace

// Every test, and every data row of a test, builds its own program and database, so exam numbers
// start afresh and no case depends on another. A save is judged by its outcome, by the rows then
// stored and by the messages announced to ScriptedDialogs beforehand.
class TestStudentSubjects : public QObject {
    Q_OBJECT
  private slots:
    void examRecordsBySave_data();
    void examRecordsBySave();
    void studentRecordBySave_data();
    void studentRecordBySave();
    void missingStudentOrFailureWritesNothing();
    void cleanUp();
    void cleanUpFailureChangesNothing();
};

// clang-format off
void TestStudentSubjects::examRecordsBySave_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("existing");  // the student's stored records before the save
    QTest::addColumn<bool>("praes");
    QTest::addColumn<QList<int>>("filled");  // rows whose subject field holds a name
    QTest::addColumn<QString>("expected");   // PruefNummer|PrF|PruefArt|PLaenge|BLaenge|PAnzSch|GruppNr|PruefNrSch1|Fach|Ref|Abschl|Tag

    // The indexes count from 0, so this fills form rows 1 to 4. Of these, only row 4 leads to an
    // exam record, with PrF 4.
    const QList<int> upper{0, 1, 2, 3};
    // Settings: mLaenge 2, berat(1) 1, BeratPP 2 grid units. Another year group holds number 50.
    QTest::newRow("new single exam, numbered above every year group") << "Abi" << "" << false << upper << "51|4|1|2|1|1|0|0|Bio|KRA|MSA|";
    QTest::newRow("new presentation exam") << "Abi" << "" << true << upper << "51|4|2|2|2|1|0|0|Bio|KRA|MSA|";
    // Rows 1 and 2 are filled and the presentation is ticked, yet without a subject in row 4 there
    // is nothing to examine orally.
    QTest::newRow("row 4 empty: no record") << "PrL" << "" << true << QList<int>{0, 1} << "";
    // The stored lengths 9 and 9 become 2 and 1, the student count 7 becomes 1 and the partner
    // number 5 becomes 0. The day survives, so saving the form does not take a placed exam off its
    // day.
    QTest::newRow("single, placed: lengths renewed, placement kept") << "Abi" << "single" << false << upper << "51|4|1|2|1|1|0|0|Bio|KRA|MSA|12.05.2025";
    // PruefArt goes from 1 to 2 and the consultation length follows the new kind: 9 becomes 2
    // instead of the 1 of a single exam.
    QTest::newRow("single becomes a presentation exam") << "Abi" << "single" << true << upper << "51|4|2|2|2|1|0|0|Bio|KRA|MSA|12.05.2025";
    // The change of kind works in one direction only: a ticked box turns a single exam into a
    // presentation, an unticked one does not turn it back. The lengths 9 and 9 stay too, while
    // student count and partner number are still reset.
    QTest::newRow("presentation unticked keeps kind and lengths") << "Abi" << "presentation" << false << upper << "51|4|2|9|9|1|0|0|Bio|KRA|MSA|12.05.2025";
    // PruefArt is NULL here and prints as the empty field between the two bars.
    QTest::newRow("no kind: kind and lengths kept") << "PrL" << "nokind" << false << upper << "51|4||9|9|1|0|0|Bio|KRA|MSA|12.05.2025";
    // Anna's exam is 51, Ben's 52 and the group's header 53, hence GruppNr 53 and first partner
    // 51. The ticked presentation must not turn the kind 3 into 2, as the record would then no
    // longer match its group.
    QTest::newRow("group member keeps kind, lengths and group") << "Abi" << "group" << true << upper << "51|4|3|4|1|2|53|51|Bio|KRA|MSA|";
    QTest::newRow("sequence member keeps kind, lengths and sequence") << "Abi" << "sequence" << false << upper << "51|4|4|4|2|2|53|51|Bio|KRA|MSA|";
    // In the lower secondary level form row 4 gives PrF 4, row 5 gives PrF 2 and row 6 gives PrF
    // 3, written in that order and numbered 51, 52, 53. The filled row 1 makes no record.
    QTest::newRow("lower secondary: three records in the order 4, 2, 3") << "SEKI" << "" << false << QList<int>{0, 3, 4, 5}
        << "51|4|1|2|1|1|0|0|Bio|KRA|MSA| 52|2|1|2|1|1|0|0|Deu|BER|MSA| 53|3|1|2|1|1|0|0|Eng|SCH|MSA|";
    // The ticked presentation has no effect at this level: the kind stays 1 and the consultation
    // length 1.
    QTest::newRow("lower secondary: only row 6") << "SEKI" << "" << true << QList<int>{5} << "51|3|1|2|1|1|0|0|Eng|SCH|MSA|";
    // Here even the student count 7 and the partner number 5 stay, which a save of the PrF 4
    // record resets. Only Mat and OLD give way to Deu and BER.
    QTest::newRow("lower secondary: second oral exam keeps all but subject and examiner") << "SEKI" << "second" << true << QList<int>{4}
        << "51|2|1|9|9|7|0|5|Deu|BER|MSA|12.05.2025";
    QTest::newRow("upper secondary: rows 5 and 6 make no records") << "Abi" << "" << false << QList<int>{4, 5} << "";
}
// clang-format on

void TestStudentSubjects::examRecordsBySave() {
    QFETCH(QString, kind);
    QFETCH(QString, existing);
    QFETCH(bool, praes);
    QFETCH(QList<int>, filled);
    QFETCH(QString, expected);
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    subjects(f);
    f.yearGroup("Abi24");
    f.exam(f.student("Alt", "Anna"), "Bio").set({{"PruefNummer", 50}});
    // One grid unit is 15 minutes, so an exam of 30 minutes is stored as 2, a consultation of 15
    // as 1 and that of a presentation, 30, as 2.
    f.yearGroup("Jg25", kind).lengths(30, {15, 15, 30, 30, 45}, 30);
    const qint64 anna = f.student("Alt", "Anna"), ben = f.student("Berg", "Ben");
    // These values differ from what a save would compute, so each field of the result shows
    // whether it was kept or written anew.
    const QVariantMap stale{{"PLaenge", 9},     {"BLaenge", 9},        {"PAnzSch", 7},
                            {"PruefNrSch1", 5}, {"Tag", "12.05.2025"}, {"Ref", "OLD"}};
    if (existing == "single") f.exam(anna, "Mat").set(stale);
    if (existing == "presentation") f.presentation(anna, "Mat").set(stale);
    // The second set() overrides the kind with NULL, which is not the same as a kind of 0.
    if (existing == "nokind") f.exam(anna, "Mat").set(stale).set({{"PruefArt", QVariant()}});
    if (existing == "second") f.exam(anna, "Mat").set(stale).set({{"PrF", 2}});
    // The braces evaluate from left to right, so Anna's exam is created before Ben's and gets the
    // lower number. The expected 51 and 53 depend on this order.
    if (existing == "group") f.group({f.exam(anna, "Mat"), f.exam(ben, "Mat")});
    if (existing == "sequence") f.sequence({f.exam(anna, "Mat"), f.exam(ben, "Mat")});
    f.makeCurrent();

    oral::StudentEntry e = entry(anna, praes);
    // Only the subject is emptied; examiner and course number stay in the row. A record must
    // therefore depend on the subject name alone.
    for (int i = 0; i < 6; ++i)
        if (!filled.contains(i)) e.rows[i].subject.clear();
    QCOMPARE(oral::saveStudentSubjects(e), oral::SaveOutcome::Saved);
    QCOMPARE(rows(kExamColumns, {anna}), expected);
    // The other member of a group or sequence is left alone.
    if (existing == "group" || existing == "sequence")
        QCOMPARE(rows("SELECT Fach, Ref FROM Pruefungen WHERE SchNummer = ?", {ben}),
                 QStringLiteral("Mat|"));
}

// clang-format off
void TestStudentSubjects::studentRecordBySave_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    // Name|Vorname|Tutor|Klasse|SchSchule|PF1|L1|KursNummer1|PF2|KursNummer2|PF3|KursNummer3|PF4|KursNummer4|Praes|Abschl|PF5|L5|KursNummer5|PF6|KursNummer6
    QTest::newRow("upper secondary") << "Abi" << "Alt|Anna|10a|9b|Nord|PGW|MUE|12|Deu|7|Eng|0|Sport und Spiel|4|2|ESA|Alt5|X|55|Alt6|66";
    // The form's group lands in Tutor and Klasse keeps 9b. The target and rows 5 and 6 are not
    // taken over: Abschl stays ESA and the columns of PF5 and PF6 keep their old values.
    QTest::newRow("presentation year group") << "PrL" << "Alt|Anna|10a|9b|Nord|PGW|MUE|12|Deu|7|Eng|0|Sport und Spiel|4|2|ESA|Alt5|X|55|Alt6|66";
    // The group lands in Klasse instead and Tutor keeps TUT. The target and rows 5 and 6 are
    // stored as well, so MSA, Deu and Eng replace the old values.
    QTest::newRow("lower secondary") << "SEKI" << "Alt|Anna|TUT|10a|Nord|PGW|MUE|12|Deu|7|Eng|0|Sport und Spiel|4|1|MSA|Deu|BER|5|Eng|6";
}
// clang-format on

void TestStudentSubjects::studentRecordBySave() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    subjects(f);
    f.yearGroup("Jg25", kind);
    // The columns that some year groups must leave alone start with values the form never
    // contains, so an unwanted overwrite shows up in the comparison.
    const qint64 anna = f.student("Old", "Name",
                                  {{"Tutor", "TUT"},
                                   {"Klasse", "9b"},
                                   {"Abschl", "ESA"},
                                   {"PF5", "Alt5"},
                                   {"L5", "X"},
                                   {"KursNummer5", 55},
                                   {"PF6", "Alt6"},
                                   {"KursNummer6", 66}});
    f.makeCurrent();

    oral::StudentEntry e = entry(anna, kind != "SEKI");
    // The table calls this subject "Politik", yet the form's longer wording must also end up as
    // PGW. Course numbers are cut to their leading digits: "12abc" is stored as 12, "7.9" as 7 and
    // an empty field as 0.
    e.rows[0] = {"Pol./Ges./Wirtsch.", "MUE", "12abc"};
    e.rows[1].courseNumber = "7.9";
    e.rows[2].courseNumber = "";
    e.rows[3].subject = "Sport und Spiel";
    // An unknown name is reported for each column it goes to and stored as typed.
    const QString unknown =
        QStringLiteral("Datenfehler\n\nKonnte den Fachkürzel zu 'Sport und Spiel' nicht finden.");
    // The two messages belong to PF4 of the student and to Fach of his exam record with PrF 4.
    dialogs.expectMessage(unknown).expectMessage(unknown);
    QCOMPARE(oral::saveStudentSubjects(e), oral::SaveOutcome::Saved);
    dialogs.verifyAllConsumed();
    QCOMPARE(rows("SELECT Name, Vorname, Tutor, Klasse, SchSchule, PF1, L1, KursNummer1, PF2, "
                  "KursNummer2, PF3, KursNummer3, PF4, KursNummer4, Praes, Abschl, PF5, L5, "
                  "KursNummer5, PF6, KursNummer6 FROM Schueler"),
             expected);
    // Row 4 makes this record at every school level tested here, so the query needs no distinction
    // by kind.
    QCOMPARE(rows("SELECT Fach FROM Pruefungen WHERE PrF = 4"), QStringLiteral("Sport und Spiel"));
}

void TestStudentSubjects::missingStudentOrFailureWritesNothing() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    subjects(f);
    f.yearGroup("Abi25");
    const qint64 anna = f.student("Alt", "Anna");
    const qint64 ben = f.student("Berg", "Ben");
    f.yearGroup("Abi24");
    f.student("Cem", "Can");  // the same number in another year group
    // Cem now carries Ben's number. A save that looked for the number without the year group would
    // find Cem once Ben is deleted, and overwrite him.
    p.exec("UPDATE Schueler SET SchNummer = ? WHERE Name = 'Cem'", {ben});
    f.yearGroup("Abi25");
    f.makeCurrent();

    // A student deleted meanwhile: nothing written, nothing shown.
    p.exec("DELETE FROM Schueler WHERE SchNummer = ? AND Jahrgang = 'Abi25'", {ben});
    QCOMPARE(oral::saveStudentSubjects(entry(ben, false)), oral::SaveOutcome::NotFound);
    QCOMPARE(p.count("Pruefungen"), qint64(0));
    QCOMPARE(rows("SELECT Name FROM Schueler WHERE Jahrgang = 'Abi24'"), QStringLiteral("Cem"));

    // A failed insert after the student's update: the whole save rolls back.
    const QString stored = rows("SELECT * FROM Schueler WHERE SchNummer = ?", {anna});
    // The trigger lets the update of the student pass and aborts only the insert of the exam
    // record. Without a common transaction the name "Neu" would remain stored.
    p.exec(
        "CREATE TRIGGER stop BEFORE INSERT ON Pruefungen BEGIN SELECT RAISE(ABORT, 'forced'); "
        "END");
    dialogs.expectMessage("Datenbankfehler: forced");
    oral::StudentEntry e = entry(anna, false);
    e.name = "Neu";
    QCOMPARE(oral::saveStudentSubjects(e), oral::SaveOutcome::Failed);
    QCOMPARE(rows("SELECT * FROM Schueler WHERE SchNummer = ?", {anna}), stored);
    QCOMPARE(p.count("Pruefungen"), qint64(0));
    // The trigger has to go, or the next failure could come from it instead of from the unreadable
    // subject table.
    p.exec("DROP TRIGGER stop");

    // The subject names cannot be read: the student neither loads nor is stored with a name
    // where his subject's code belongs.
    p.exec("UPDATE Schueler SET PF1 = 'Mat' WHERE SchNummer = ?", {anna});
    const QString withSubject = rows("SELECT * FROM Schueler WHERE SchNummer = ?", {anna});
    // Renaming the table makes every query on Faecher fail, while the tables of students and exams
    // stay usable. A save that ignored the failed lookup could therefore still write.
    p.exec("ALTER TABLE Faecher RENAME TO Gone");
    p.nextAction();
    dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(!oral::loadStudentSubjects(anna));
    p.nextAction();
    dialogs.expectMessage("Datenbankfehler: ");
    // The entry still has the changed name "Neu", so an unchanged row proves that not even the
    // student's own fields were written.
    QCOMPARE(oral::saveStudentSubjects(e), oral::SaveOutcome::Failed);
    QCOMPARE(rows("SELECT * FROM Schueler WHERE SchNummer = ?", {anna}), withSubject);
    QCOMPARE(p.count("Pruefungen"), qint64(0));
}

// The two rules reach differently far. Nameless students go in every year group, so Abi24 loses
// its empty and its NULL name, while duplicates are removed only in the current one. Of 17
// students 11 remain: Abi24 shrinks from 5 to 3 and Abi25 from 12 to 8.
void TestStudentSubjects::cleanUp() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi24");
    f.student("Berg", "Ben");
    f.student("Cem", "Can");
    f.student("Cem", "Can");  // duplicates of another year group stay
    f.student("", "Leer");
    f.student("Null", "Name", {{"Name", QVariant()}});
    f.yearGroup("Abi25");
    f.student("Alt", "Anna");
    const qint64 second = f.student("Alt", "Anna");
    f.student("Alt", "Anna");
    // Ben Berg also exists in Abi24. Equal names in different year groups are no duplicates, so
    // both stay.
    f.student("Berg", "Ben");
    f.student("alt", "Anna");   // letter case counts
    f.student("Alt ", "Anna");  // so does a trailing blank
    f.student("Ernst", "Eva", {{"Vorname", QVariant()}});
    f.student("Ernst", "Eva", {{"Vorname", QVariant()}});  // NULL equals nothing
    // An empty first name, unlike NULL, equals another empty one, so one of the two goes. Only a
    // missing last name makes a student nameless.
    f.student("Fink", "");
    f.student("Fink", "");
    // The apostrophe would end an SQL string literal early if the name were pasted into a
    // statement unescaped.
    f.student("O'Neil", "Ola");
    f.student("O'Neil", "Ola");
    f.exam(second, "Mat");
    f.makeCurrent();

    QVERIFY(oral::cleanUpStudents());
    QCOMPARE(rows("SELECT Jahrgang, Name, Vorname FROM Schueler ORDER BY rowid"),
             QStringLiteral("Abi24|Berg|Ben Abi24|Cem|Can Abi24|Cem|Can Abi25|Alt|Anna "
                            "Abi25|Berg|Ben Abi25|alt|Anna Abi25|Alt |Anna Abi25|Ernst| "
                            "Abi25|Ernst| Abi25|Fink| Abi25|O'Neil|Ola"));
    // The deleted duplicate's exam record stays.
    QCOMPARE(p.count("Pruefungen", "SchNummer = ?", {second}), qint64(1));
}

// A nameless student and a duplicate are both present, so whichever is deleted first runs into the
// trigger. The clean-up must then report the error, return false and leave all three students in
// place.
void TestStudentSubjects::cleanUpFailureChangesNothing() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.student("Alt", "Anna");
    f.student("Alt", "Anna");
    f.student("", "Leer");
    f.makeCurrent();
    const QString before = rows("SELECT Name, Vorname FROM Schueler ORDER BY rowid");
    p.exec(
        "CREATE TRIGGER stop BEFORE DELETE ON Schueler BEGIN SELECT RAISE(ABORT, 'forced'); "
        "END");
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!oral::cleanUpStudents());
    QCOMPARE(rows("SELECT Name, Vorname FROM Schueler ORDER BY rowid"), before);
}

// This main creates no GUI application, and a QWidget constructed in a test would abort the
// program. The functions tested here must therefore work without windows.
QTEST_GUILESS_MAIN(TestStudentSubjects)
#include "tst_studentsubjects.moc"
