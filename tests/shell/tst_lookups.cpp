/*
 * Checks the lookups that turn codes and numbers into subject, teacher, student, exam and room
 * data, together with the messages shown when nothing is found. Before a test or data row runs, a
 * new program and database are filled with a few rows whose values differ by source, so a name
 * taken from the wrong table, column or year group shows up in the comparison. Student, exam and
 * room lookups depend on the current year group, so a test sets it before it asks. ScriptedDialogs
 * collects the messages while lookups run. The tests keep three outcomes apart: a value found, a
 * miss that gives an answer of its own, and a read that failed.
 */
#include "shell/CodeNames.h"
#include "shell/Lookups.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using namespace globalsModule;

namespace {
// What a lookup gave; "unread" when its read failed.
template <typename T>
QString got(const std::optional<T>& value) {
    // An empty string is a real answer, for instance for an unknown student, so a failed read
    // needs a word of its own to stay distinguishable in a comparison.
    if (!value) return QStringLiteral("unread");
    // The choice is made at compile time because QString::number takes no QString; with a plain
    // if, the other branch would not compile.
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}
}  // namespace

// Qt Test calls init and cleanup around each test function and, for a test with data, around each
// row, so no row sees what an earlier one changed, such as the dropped tables of the last test.
class TestLookups : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void subjectAndTeacherLookups_data();
    void subjectAndTeacherLookups();
    void codeNamesMissRules_data();
    void codeNamesMissRules();
    void studentNameFormats_data();
    void studentNameFormats();
    void studentLookupsFilterByYearGroup();
    void examLookups();
    void coupledRooms();
    void failedReadIsReportedOnceNotAsAMiss();

  private:
    // Owned here: made in init, deleted in cleanup, and null in between.
    TestProgram* program_ = nullptr;
};

// Fills the database the tests share as their starting point. Phy, Chm, Xyz, Abc and student 8 are
// absent on purpose: the tests use them as misses, so adding one of them here would turn expected
// misses into hits.
void TestLookups::init() {
    program_ = new TestProgram;
    program_->openDatabase();
    // PGW is stored as Politik and Kun as Kunst, while some lookups must answer with a print form;
    // the differing stored names show which of the two was used.
    for (const auto& [code, name] : QList<std::pair<QString, QString>>{
             {"PGW", "Politik"}, {"Kun", "Kunst"}, {"Mat", "Mathematik"}, {"Bio", "Biologie"}})
        program_->insert("Faecher", {{"FachKuerzel", code}, {"Fachname", name}});
    program_->insert(
        "Lehrer", {{"LehrerKuerzel", "Mül"}, {"LehrerName", "Müller"}, {"LehrerAnrede", "Frau"}});
    // The empty salutation leads to the expected name " Becker", with its leading blank.
    program_->insert("Lehrer",
                     {{"LehrerKuerzel", "Bec"}, {"LehrerName", "Becker"}, {"LehrerAnrede", ""}});
    // Student 7 exists in both year groups.
    program_->insert("Schueler", {{"Jahrgang", "Abi24"},
                                  {"SchNummer", 7},
                                  {"Name", "von der Heide"},
                                  {"Vorname", "Anna"},
                                  {"Klasse", "10a"},
                                  {"Abschl", "MSA"}});
    // Same number as the student above but another name, so a lookup that ignores the year group
    // gives a visibly wrong student.
    program_->insert(
        "Schueler",
        {{"Jahrgang", "Abi25"}, {"SchNummer", 7}, {"Name", "Vondran"}, {"Vorname", "Tim"}});
    // The exam's Abschl is ESA and its student's is MSA, so a test can tell which of the two rows
    // a value was read from.
    program_->insert("Pruefungen", {{"PruefNummer", 11},
                                    {"Jahrgang", "Abi24"},
                                    {"SchNummer", 7},
                                    {"Fach", "Mat"},
                                    {"Abschl", "ESA"}});
    // K1 is stored for two year groups with different room numbers, 101 and 102 here, 201 and 202
    // below, so that mixing up the groups or the two columns is noticed.
    program_->insert("PruefRaeume", {{"Jahrgang", "Abi24"},
                                     {"RaumKuerzel", "k"},
                                     {"RaumName", "K1"},
                                     {"RaumP", "101"},
                                     {"RaumB", "102"}});
    program_->insert("PruefRaeume", {{"Jahrgang", "Abi25"},
                                     {"RaumKuerzel", "k"},
                                     {"RaumName", "K1"},
                                     {"RaumP", "201"},
                                     {"RaumB", "202"}});
    // Differs from the K1 rows in its RaumKuerzel, m in place of k; coupledRooms expects this row
    // not to count as a coupling.
    program_->insert("PruefRaeume", {{"Jahrgang", "Abi24"},
                                     {"RaumKuerzel", "m"},
                                     {"RaumName", "K2"},
                                     {"RaumP", "x"},
                                     {"RaumB", "y"}});
}

void TestLookups::cleanup() {
    delete program_;
    program_ = nullptr;
}

// The member column must hold a key of the table in subjectAndTeacherLookups: an unknown name
// would yield a null function pointer there, and the call would crash.
void TestLookups::subjectAndTeacherLookups_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");  // empty: none

    QTest::newRow("Fachname found") << "Fachname"
                                    << "Mat"
                                    << "Mathematik"
                                    << "";
    // The answer is not the stored Politik, so the print form wins over the table for this code.
    QTest::newRow("Fachname PGW") << "Fachname"
                                  << "PGW"
                                  << "Pol./Ges./Wirtsch."
                                  << "";
    // A code that is not three characters long is handed back as it is, without a message. The
    // next row shows the same for an empty code.
    QTest::newRow("Fachname not three characters") << "Fachname"
                                                   << "Ma"
                                                   << "Ma"
                                                   << "";
    QTest::newRow("Fachname empty") << "Fachname"
                                    << ""
                                    << ""
                                    << "";
    // Three characters but not stored: the argument comes back as the answer, and the user is
    // told.
    QTest::newRow("Fachname miss") << "Fachname"
                                   << "Phy"
                                   << "Phy"
                                   << "Datenfehler\n\nKonnte den Fachnamen zu 'Phy' nicht finden.";
    QTest::newRow("Fachname2 query respects case")
        << "Fachname2"
        << "pgw"
        << "pgw"
        << "Datenfehler\n\nKonnte den Fachnamen zu 'pgw' nicht finden.";
    // The same code gives Kunst through Fachname, as a row of codeNamesMissRules shows; only the
    // second form has the longer print name.
    QTest::newRow("Fachname2 Kun") << "Fachname2"
                                   << "Kun"
                                   << "Bild. Kunst"
                                   << "";
    QTest::newRow("Fachname2 PGW stored") << "Fachname2"
                                          << "PGW"
                                          << "Pol./Ges./Wirt."
                                          << "";
    // The print form is stored nowhere, so the way back to PGW cannot come from the table.
    QTest::newRow("FachKurz print forms") << "FachKurz"
                                          << "Pol./Ges./Wirt."
                                          << "PGW"
                                          << "";
    QTest::newRow("FachKurz found") << "FachKurz"
                                    << "Biologie"
                                    << "Bio"
                                    << "";
    QTest::newRow("FachKurz short") << "FachKurz"
                                    << "Bio"
                                    << "Bio"
                                    << "";
    // Bild. Kunst is what Fachname2 gives for Kun, yet it is not turned back into the code. The
    // way back holds for the PGW print form above, but not for this one.
    QTest::newRow("FachKurz miss")
        << "FachKurz"
        << "Bild. Kunst"
        << "Bild. Kunst"
        << "Datenfehler\n\nKonnte den Fachkürzel zu 'Bild. Kunst' nicht finden.";
    QTest::newRow("LehrerKurz found") << "LehrerKurz"
                                      << "Müller"
                                      << "Mül"
                                      << "";
    QTest::newRow("LehrerKurz miss")
        << "LehrerKurz"
        << "Schulz"
        << "Schulz"
        << "Datenfehler\n\nKonnte den Lehrerkürzel zu 'Schulz' nicht finden.";
    QTest::newRow("LehrerName found") << "LehrerName"
                                      << "Mül"
                                      << "Frau Müller"
                                      << "";
    QTest::newRow("LehrerName without salutation") << "LehrerName"
                                                   << "Bec"
                                                   << " Becker"
                                                   << "";
    QTest::newRow("LehrerName empty") << "LehrerName"
                                      << ""
                                      << ""
                                      << "";
    // The teacher message has no quotation marks around the code, unlike the subject messages; the
    // texts are compared literally.
    QTest::newRow("LehrerName miss")
        << "LehrerName"
        << "Xyz"
        << "Xyz"
        << "Datenfehler\n\nKonnte den Lehrernamen zu Xyz nicht finden.";
}

// Runs one lookup per row, chosen by name, and checks both its answer and the messages it showed.
void TestLookups::subjectAndTeacherLookups() {
    QFETCH(QString, member);
    QFETCH(QString, argument);
    QFETCH(QString, result);
    QFETCH(QString, message);
    // The five functions share one signature, which lets a row pick one by its name; a lookup with
    // another parameter type would not fit in this table.
    const QHash<QString, std::optional<QString> (*)(const QString&)> members = {
        {"Fachname", Fachname},
        {"Fachname2", Fachname2},
        {"FachKurz", FachKurz},
        {"LehrerKurz", LehrerKurz},
        {"LehrerName", LehrerName}};
    // Must exist before the lookup runs, since a miss shows its message during the call.
    ScriptedDialogs dialogs;
    if (!message.isEmpty()) dialogs.expectMessage(message);
    QCOMPARE(got(members.value(member)(argument)), result);
    // Comparing the whole list also catches a message shown twice, or one shown where the row
    // expects none.
    QCOMPARE(dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

// Rows for CodeNames, which reads names once and then answers from what it read. They differ in
// when a miss is told: at the read, or at the moment a code is asked for.
void TestLookups::codeNamesMissRules_data() {
    QTest::addColumn<bool>("whenAsked");  // else once at read
    QTest::addColumn<bool>("all");        // every stored code, else the codes below
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QStringList>("teachers");
    QTest::addColumn<QStringList>("asked");  // "F code", "F2 code", "L code"
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("toldAtRead");  // the misses, "F code" or "L code", in order
    QTest::addColumn<QStringList>("toldAsked");

    // Phy is asked for twice and told twice; the stored codes Mat and Mül stay silent.
    QTest::newRow("when asked: each time, nothing at read")
        << true << false << QStringList{"Phy", "Mat"} << QStringList{"Xyz", "Mül"}
        << QStringList{"F Phy", "F Phy", "L Xyz", "F Mat", "L Mül"}
        << QStringList{"Phy", "Phy", "Xyz", "Mathematik", "Frau Müller"} << QStringList{}
        << QStringList{"F Phy", "F Phy", "L Xyz"};
    // Of the subjects, Phy and Chm are told once each, although Phy is listed twice; Mat is stored
    // and Ma is too short to be a miss. Of the teachers, Xyz and Abc are told, the empty code is
    // not. Bec is stored but was not among the codes read, so asking for it gives back Bec,
    // without a message.
    QTest::newRow("once at read: each code once, subjects first, in order")
        << false << false << QStringList{"Phy", "Mat", "Chm", "Phy", "Ma"}
        << QStringList{"Xyz", "Mül", "", "Abc", "Xyz"}
        << QStringList{"F Phy", "L Abc", "L ", "F Ma", "F2 Chm", "L Bec"}
        << QStringList{"Phy", "Abc", "", "Ma", "Chm", "Bec"}
        << QStringList{"F Phy", "F Chm", "L Xyz", "L Abc"} << QStringList{};
    // Lower-case pgw gets neither print name nor stored name. It is asked for as F2 but listed as
    // F pgw, because both subject forms share one message text.
    QTest::newRow("print names only for stored codes")
        << true << false << QStringList{"PGW", "Kun", "pgw"} << QStringList{}
        << QStringList{"F PGW", "F2 PGW", "F Kun", "F2 Kun", "F2 pgw"}
        << QStringList{"Pol./Ges./Wirtsch.", "Pol./Ges./Wirt.", "Kunst", "Bild. Kunst", "pgw"}
        << QStringList{} << QStringList{"F pgw"};
    // The two code lists stay empty because readAll takes none; Bio and Bec are found although no
    // list names them.
    QTest::newRow("every stored code, when asked")
        << true << true << QStringList{} << QStringList{}
        << QStringList{"F Bio", "L Bec", "F2 Phy", "L Xyz"}
        << QStringList{"Biologie", " Becker", "Phy", "Xyz"} << QStringList{}
        << QStringList{"F Phy", "L Xyz"};
}

void TestLookups::codeNamesMissRules() {
    QFETCH(bool, whenAsked);
    QFETCH(bool, all);
    QFETCH(QStringList, subjects);
    QFETCH(QStringList, teachers);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, toldAtRead);
    QFETCH(QStringList, toldAsked);
    // Turns the short notation of the rows into full message texts: "F Phy" becomes the subject
    // sentence with 'Phy', and anything not starting with "F " becomes the teacher sentence.
    const auto told = [](const QStringList& misses) {
        QStringList messages;
        for (const QString& miss : misses) {
            const QString code = miss.section(' ', 1);
            messages << QStringLiteral("Datenfehler\n\n") +
                            (miss.startsWith("F ")
                                 ? "Konnte den Fachnamen zu '" + code + "' nicht finden."
                                 : "Konnte den Lehrernamen zu " + code + " nicht finden.");
        }
        return messages;
    };
    ScriptedDialogs dialogs;
    dialogs.allowMessages("Datenfehler");
    const auto rule = whenAsked ? CodeNames::Misses::WhenAsked : CodeNames::Misses::OnceAtRead;
    // Either way the dialogs must already be listening, since the OnceAtRead rule shows its
    // messages inside this call.
    const auto names = all ? CodeNames::readAll(rule) : CodeNames::read(subjects, teachers, rule);
    QVERIFY(names);
    // Checked before anything is asked, so that a message shown too early or too late lands in the
    // wrong comparison.
    QCOMPARE(dialogs.messages(), told(toldAtRead));
    QStringList given;
    for (const QString& ask : asked) {
        // Split at the first blank: "F2 Chm" gives F2 and Chm, and "L " gives L and an empty code.
        const QString member = ask.section(' ', 0, 0), code = ask.section(' ', 1);
        given << (member == "F"    ? names->Fachname(code)
                  : member == "F2" ? names->Fachname2(code)
                                   : names->LehrerName(code));
    }
    QCOMPARE(given, answers);
    // Skips the messages of the read. The cut is right because the comparison above has already
    // ended the test if their number differed.
    QCOMPARE(dialogs.messages().mid(toldAtRead.size()), told(toldAsked));
}

void TestLookups::studentNameFormats_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QStringList>("formats");  // in the order of NameFormat

    // The first, fourth and fifth formats shorten the particle to v.d., the second and third write
    // it out, and the last two drop it.
    QTest::newRow("von der") << "von der Heide"
                             << "Anna" << QStringList{"v.d.Heide, A.",       "Anna von der Heide",
                                                      "von der Heide, Anna", "A. v.d.Heide",
                                                      "v.d.Heide, Anna",     "Heide, Anna",
                                                      "Anna Heide"};
    QTest::newRow("von") << "von Stein"
                         << "Jonas"
                         << QStringList{"v.Stein, J.", "Jonas von Stein", "von Stein, Jonas",
                                        "J. v.Stein",  "v.Stein, Jonas",  "Stein, Jonas",
                                        "Jonas Stein"};
    // This particle has no short form: it stays whole where von would become v., and is still
    // dropped in the last two formats.
    QTest::newRow("de") << "de Vries"
                        << "Lea" << QStringList{"de Vries, L.", "Lea de Vries",  "de Vries, Lea",
                                                "L. de Vries",  "de Vries, Lea", "Vries, Lea",
                                                "Lea Vries"};
    // Capital Von is shortened only in the two formats with an initial. Where von Stein gives
    // "v.Stein, Jonas", this name stays "Von Bülow, Paul", and the last two formats do not drop
    // the particle either.
    QTest::newRow("capital Von") << "Von Bülow"
                                 << "Paul" << QStringList{"v.Bülow, P.",     "Paul Von Bülow",
                                                          "Von Bülow, Paul", "P. v.Bülow",
                                                          "Von Bülow, Paul", "Von Bülow, Paul",
                                                          "Paul Von Bülow"};
    // A particle counts only with a blank after it, so the first letters of Vondran stay
    // untouched.
    QTest::newRow("particle letters without blank")
        << "Vondran"
        << "Tim" << QStringList{"Vondran, T.",  "Tim Vondran",  "Vondran, Tim", "T. Vondran",
                                "Vondran, Tim", "Vondran, Tim", "Tim Vondran"};
    // With no first name the separators remain: the comma, the blank and the point of the missing
    // initial.
    QTest::newRow("no first name")
        << "Kahn"
        << "" << QStringList{"Kahn, .", " Kahn", "Kahn, ", ". Kahn", "Kahn, ", "Kahn, ", " Kahn"};
}

void TestLookups::studentNameFormats() {
    QFETCH(QString, surname);
    QFETCH(QString, firstName);
    QFETCH(QStringList, formats);
    // The index is cast to NameFormat, so the lists depend on the order of its enumerators;
    // inserting or moving one there means reordering every row here.
    for (int f = 0; f < formats.size(); ++f)
        QCOMPARE(studentName(NameFormat(f), surname, firstName), formats.at(f));
}

void TestLookups::studentLookupsFilterByYearGroup() {
    ScriptedDialogs dialogs;                    // none of these shows a message
    QCOMPARE(got(SchuelerName(7)), QString());  // no year group current
    QVERIFY(setYearGroup("Abi24"));
    QCOMPARE(got(SchuelerName(7)), QStringLiteral("v.d.Heide, A."));
    QCOMPARE(got(SchName(7)), QStringLiteral("Anna von der Heide"));
    QCOMPARE(got(SchuelerName2(7)), QStringLiteral("von der Heide, Anna"));
    QCOMPARE(got(SchName3(7)), QStringLiteral("A. v.d.Heide"));
    QCOMPARE(got(SchuelerName4(7)), QStringLiteral("Heide, Anna"));
    QCOMPARE(got(SchuelerName5(7)), QStringLiteral("Anna Heide"));
    // An unknown student gives an empty answer without a message, unlike an unknown subject or
    // teacher code, which comes back unchanged and is told.
    QCOMPARE(got(SchuelerName(8)), QString());

    // Across year groups the current one's student is named, whichever row comes first.
    QCOMPARE(got(SchuelerName3(7)), QStringLiteral("v.d.Heide, Anna"));
    QVERIFY(setYearGroup("Abi25"));
    QCOMPARE(got(SchuelerName3(7)), QStringLiteral("Vondran, Tim"));
    // No student is stored for this year group. SchuelerName3 falls back to a student of another
    // group, while SchuelerName, which filters strictly, finds none.
    QVERIFY(setYearGroup("PrL"));
    QCOMPARE(got(SchuelerName3(7)), QStringLiteral("v.d.Heide, Anna"));
    QCOMPARE(got(SchuelerName(7)), QString());
    QVERIFY(dialogs.shown.isEmpty());
}

void TestLookups::examLookups() {
    ScriptedDialogs dialogs;
    // The test before this one leaves a year group set, so this line also relies on the new
    // program of init starting without one.
    QCOMPARE(got(AbschlPruefung(11)), QString());  // no year group current
    QVERIFY(setYearGroup("Abi24"));
    // ESA comes from the exam row; the student's own row says MSA.
    QCOMPARE(got(AbschlPruefung(11)), QStringLiteral("ESA"));
    QCOMPARE(got(SchuelerNamePruef(11)), QStringLiteral("A. v.d.Heide"));
    QCOMPARE(got(SchuelerNamePruef1(11)), QStringLiteral("Anna Heide"));
    QCOMPARE(got(SchuelerNamePruef(12)), QString());
    QCOMPARE(got(AbschlPruefung(12)), QString());

    // The exam is found by its number in any year group, the student in the current one.
    QVERIFY(setYearGroup("Abi25"));
    QCOMPARE(got(AbschlPruefung(11)), QString());
    // Exam 11 belongs to Abi24 and supplies only student number 7; the name is then looked up in
    // Abi25, which gives Tim Vondran and not Anna.
    QCOMPARE(got(SchuelerNamePruef(11)), QStringLiteral("T. Vondran"));
    QVERIFY(dialogs.shown.isEmpty());
}

void TestLookups::coupledRooms() {
    // The start values would remain visible if the call left an output untouched.
    QString berat = "old", pruef = "old";
    QVERIFY(setYearGroup("Abi25"));
    QVERIFY(HoleKopplRaeume("K1", berat, pruef));
    // The first output takes RaumB and the second RaumP; swapped columns would give 201 here.
    QCOMPARE(berat, QStringLiteral("202"));
    QCOMPARE(pruef, QStringLiteral("201"));
    QVERIFY(setYearGroup("Abi24"));
    QVERIFY(HoleKopplRaeume("K1", berat, pruef));
    QCOMPARE(berat, QStringLiteral("102"));
    QCOMPARE(pruef, QStringLiteral("101"));
    // Only couplings count: K2 is an exam room.
    QVERIFY(HoleKopplRaeume("K2", berat, pruef));
    // The call still returns true: that stands for a read that worked, not for a coupling found.
    // The outputs are cleared, so the rooms of K1 from the call before do not linger.
    QCOMPARE(berat, QString());
    QCOMPARE(pruef, QString());
}

void TestLookups::failedReadIsReportedOnceNotAsAMiss() {
    // Removes the tables after init has filled them, so that the lookups below meet a database
    // error and not merely an empty result.
    for (const QString table : {"Faecher", "Lehrer", "Schueler", "Pruefungen", "PruefRaeume"})
        program_->exec("DROP TABLE " + table);
    QVERIFY(setYearGroup("Abi25"));
    ScriptedDialogs dialogs;
    dialogs.allowMessages("Datenbankfehler: ");
    // Each its own action, so that each says what failed; none is a miss.
    QCOMPARE(got(Fachname("Mat")), "unread");
    program_->nextAction();
    QCOMPARE(got(LehrerKurz("Müller")), "unread");
    program_->nextAction();
    QCOMPARE(got(SchuelerName3(7)), "unread");
    program_->nextAction();
    // Both the exam and the student table are gone, yet the expected message names Pruefungen: the
    // exam is read first, and its failure ends the lookup.
    QCOMPARE(got(SchuelerNamePruef(11)), "unread");
    program_->nextAction();
    QString berat = "old", pruef = "old";
    QVERIFY(!HoleKopplRaeume("K1", berat, pruef));
    // Joined, the two are empty only if both outputs were cleared, which must happen on a failed
    // read too.
    QCOMPARE(berat + pruef, QString());
    // Exactly one message per lookup, in the order of the calls, and none of them the Datenfehler
    // text of a miss.
    QCOMPARE(dialogs.messages(),
             (QStringList{"Datenbankfehler: Es fehlt die Tabelle 'Faecher'.",
                          "Datenbankfehler: Es fehlt die Tabelle 'Lehrer'.",
                          "Datenbankfehler: Es fehlt die Tabelle 'Schueler'.",
                          "Datenbankfehler: Es fehlt die Tabelle 'Pruefungen'.",
                          "Datenbankfehler: Es fehlt die Tabelle 'PruefRaeume'."}));
}

// Starts the tests with a QCoreApplication, so they need no display, and no widget may be created
// in them. The include after it is needed because the class with Q_OBJECT is defined in a source
// file, not in a header.
QTEST_GUILESS_MAIN(TestLookups)
#include "tst_lookups.moc"
