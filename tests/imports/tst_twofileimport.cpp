/*
 * Runs imports::ImportMorvelin1 against a fresh database and compares the stored rows, written as
 * text with | between the columns. The import asks for a course file and then a student file; both
 * requests are answered by ScriptedDialogs, so no window is needed. The cases cover both files
 * cancelled, a full import with irregular lines, and failures at three different points. After a
 * failure the tables must be as empty as before, and after every test no transaction may be left
 * open.
 */
#include "ImportTestFiles.h"
#include "SiblingFixture.h"
#include "imports/TwoFileImport.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;
using siblingtest::rows;

namespace {

// Passed along with the scripted answers, the course request first and the student request second.
const QString kCourses = QStringLiteral("Wählen Sie die Kursdaten oder 'Abbruch'");
const QString kStudents = QStringLiteral("Wählen Sie die Schülerdaten'");
// The tables that must all be empty after a failed import, the year group's own row included.
const QStringList kTables = {"Jahrgaenge", "Kurse", "Schueler", "Pruefungen"};

}  // namespace

class TestTwoFileImport : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void bothCancelled();
    void twoFilesAndTheCourseSetUp();
    void nothingStoredOnAFailure_data();
    void nothingStoredOnAFailure();

  private:
    // The same year group for all tests. Its name matches the one init() makes current, and its
    // encoding is the one the umlaut in the student file is written in.
    imports::TwoFileInput input() const {
        return {"Abi30", "2030", "Gymnasium Nord", "GN", "WindowsLatin1"};
    }
    std::unique_ptr<TestProgram> program_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
};

// The database is opened before the year group is set, and the guard is replaced by an empty one
// first. If the check fails, Qt Test skips the test function.
void TestTwoFileImport::init() {
    program_ = std::make_unique<TestProgram>();
    program_->openDatabase();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    globalsModule::setYearGroupGuard({});
    QVERIFY(globalsModule::setYearGroup("Abi30", true, false, false));
}

void TestTwoFileImport::cleanup() {
    // Has to come before the reset of program_, while the database is still there to be asked. It
    // covers the failed imports as well as the successful ones.
    QVERIFY(!g.PruefungDB.inTransaction());
    dialogs_.reset();
    program_.reset();
}

void TestTwoFileImport::bothCancelled() {
    // An empty path means cancelled. Cancelling is no failure: the import returns true and still
    // creates the year group, with number 1, a grid of 15, preset times and no subjects.
    dialogs_->expectOpenFile({}, kCourses).expectOpenFile({}, kStudents);
    QVERIFY(imports::ImportMorvelin1(input()));
    QCOMPARE(rows("SELECT JahrgNummer, Jahrgang, Jahr, JhrgArt, Schule, SchuleKurz, Raster, "
                  "mBeginn, mEnde, sBeginn, Faecher FROM Jahrgaenge"),
             QStringList{"1|Abi30|2030|Abi|Gymnasium Nord|GN|15|08.00|18.00|09.00|"});
    for (const QString table : {"Kurse", "Schueler", "Pruefungen"})
        QCOMPARE(program_->count(table), 0);
}

void TestTwoFileImport::twoFilesAndTheCourseSetUp() {
    // Both files in the encoding of the choice (Windows-1252 here); blank lines, a line of
    // separators, missing and surplus fields.
    const QString courses = importtest::writeFile(program_->root(), "kurse.txt",
                                                  "7;GK;Bio;1;Ba\r\n   \r\n;;\r\n"
                                                  "8;LK;Mat;2;Ab;mehr;noch mehr\r\n");
    // A student line has 15 fields: name, first name and tutor, then subject, examiner and course
    // number four times over. Cramer's 16 and 17 are therefore surplus, and PF5 stays NULL.
    const QString students =
        importtest::writeFile(program_->root(), "schueler.txt",
                              "M\xFCller;Anna;Ko;Deu;Ab;0;Mat;Ab;8;Eng;Ko;0;Bio;Ba;7\n"
                              "\n"
                              "Berg;Ben;Ko;deu;Ab;0;Ma;Ba;0\n"
                              "Cramer;Carla;;Deu;Ko;;Mat;;;Eng;Ab;x;Chr;Ko;3;16;17\n");
    dialogs_->expectOpenFile(courses, kCourses).expectOpenFile(students, kStudents);
    QVERIFY(imports::ImportMorvelin1(input()));

    // The order follows the exam subjects of the students, not the course file, which starts with
    // Bio. Berg's deu and Ma are not listed, although each gets a course of its own below.
    QCOMPARE(rows("SELECT Faecher FROM Jahrgaenge"), QStringList{"Deu,Mat,Eng,Bio,Chr"});
    // The set-up's courses follow those of the file: one per subject and examiner without a
    // course, numbered within the subject.
    QCOMPARE(
        rows("SELECT Jahrgang, KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel "
             "FROM Kurse ORDER BY rowid"),
        (QStringList{"Abi30|7|GK|Bio|1|Ba", "Abi30|0||||", "Abi30|8|LK|Mat|2|Ab",
                     "Abi30|9|Krs|Deu|1|Ab", "Abi30|10|Krs|Eng|1|Ko", "Abi30|11|Krs|deu|1|Ab",
                     "Abi30|12|Krs|Ma|1|Ba", "Abi30|13|Krs|Deu|2|Ko", "Abi30|14|Krs|Eng|2|Ab"}));
    // The blank line used up number 2.
    QCOMPARE(rows("SELECT SchNummer, Name, Vorname, Tutor, SchSchule, PF1, L1, KursNummer1, PF2, "
                  "L2, KursNummer2, PF3, L3, KursNummer3, PF4, L4, KursNummer4, PF5 FROM "
                  "Schueler ORDER BY rowid"),
             (QStringList{"1|Müller|Anna|Ko|GN|Deu|Ab|9|Mat|Ab|8|Eng|Ko|10|Bio|Ba|7|NULL",
                          "3|Berg|Ben|Ko|GN|deu|Ab|11|Ma|Ba|12|||0|||0|NULL",
                          "4|Cramer|Carla||GN|Deu|Ko|13|Mat||0|Eng|Ab|14|Chr|Ko|3|NULL"}));
    // Each student gets one exam row for the fourth subject, even Berg, who has none. The exams
    // are numbered without a gap, 1 to 3, while the student numbers run 1, 3, 4.
    QCOMPARE(rows("SELECT PruefNummer, Jahrgang, SchNummer, PruefArt, Fach, PrF, Ref, Korref, "
                  "Tag, PruefNrSch1, PLaenge, BLaenge, PAnzSch FROM Pruefungen ORDER BY rowid"),
             (QStringList{"1|Abi30|1|1|Bio|4|Ba|||0|3|0|1", "2|Abi30|3|1||4||||0|3|0|1",
                          "3|Abi30|4|1|Chr|4|Ko|||0|3|0|1"}));
    // The examinee counts were recounted (exam subjects 1 to 3).
    QCOMPARE(rows("SELECT KursNummer, KursSchZ FROM Kurse WHERE KursNummer IN (7, 8, 9, 12) "
                  "ORDER BY 1"),
             (QStringList{"7|NULL", "8|1", "9|1", "12|1"}));
}

// Each row names the kinds of file that path() turns into real ones, the table whose inserts are
// made to fail, and the one message expected.
void TestTwoFileImport::nothingStoredOnAFailure_data() {
    QTest::addColumn<QString>("courseFile");   // "", "gone" or "good"
    QTest::addColumn<QString>("studentFile");  // "", "long" or "good"
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");
    QTest::newRow("course file gone") << "gone"
                                      << ""
                                      << ""
                                      << "Die Datei konnte nicht gelesen werden.";
    QTest::newRow("line too long")
        << "good"
        << "long"
        << ""
        << "Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.";
    QTest::newRow("failed statement") << "good"
                                      << "good"
                                      << "Pruefungen"
                                      << "Datenbankfehler: gestoppt";
}

void TestTwoFileImport::nothingStoredOnAFailure() {
    QFETCH(QString, courseFile);
    QFETCH(QString, studentFile);
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    const QString root = program_->root();
    // Returns the path for a kind of file. "gone" names a file that is never written, "long" has a
    // second line of 4001 characters, and any other kind gives one file that serves both as course
    // and as student file.
    const auto path = [&](const QString& kind) {
        if (kind == "gone") return QDir(root).filePath("weg.txt");
        if (kind == "long")
            return importtest::writeFile(root, "lang.txt", "A;B\n" + QByteArray(4001, 'x') + "\n");
        return importtest::writeFile(root, "gut.txt", "1;GK;Bio;1;Ba\nAlt;Anna;Ko;Deu;Ab;0\n");
    };
    // The trigger lets the import get as far as its first exam, when other rows have already been
    // written. Its text, gestoppt, has to turn up in the message.
    if (!trigger.isEmpty())
        program_->exec(QString("CREATE TRIGGER kaputt BEFORE INSERT ON %1 BEGIN SELECT "
                               "RAISE(ABORT, 'gestoppt'); END")
                           .arg(trigger));
    dialogs_->expectOpenFile(path(courseFile), kCourses);
    // With the course file gone, no second request is scripted, because the import must give up
    // before asking for the students.
    if (!studentFile.isEmpty()) dialogs_->expectOpenFile(path(studentFile), kStudents);
    dialogs_->expectMessage(message);
    QVERIFY(!imports::ImportMorvelin1(input()));
    // The year group counts too: bothCancelled() shows that the import creates its row even
    // without any data, so that row has to be taken back as well.
    for (const QString& table : kTables) QCOMPARE(program_->count(table), 0);
}

QTEST_GUILESS_MAIN(TestTwoFileImport)
#include "tst_twofileimport.moc"
