// What the print windows' selection lists hold and what the windows store: the teacher role
// filter and the supervisors, the student filter entries and the student order, the extra
// texts of a year group's row and the print margins.

#include "printing/Margins.h"
#include "printing/SelectionLists.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "support/AccentedNames.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

using globalsModule::g;
using printing::StudentFilter;

namespace {

// A failed read shows as "<failed>" and not as an empty list, so a comparison with an empty
// expectation cannot pass by mistake.
QStringList names(const std::optional<globalsModule::NamedStudents>& students) {
    QStringList shown;
    if (!students) return {QStringLiteral("<failed>")};
    for (const auto& s : *students) shown << s.surname + QLatin1Char(' ') + s.firstName;
    return shown;
}

// Gives an empty list when the file cannot be opened. Text that ends in a line break yields one
// more, empty, line at the end, which does no harm as long as two results are compared with each
// other.
QStringList prefsLines() {
    QFile file(globalsModule::prefsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

}  // namespace

// Each test starts with a program and mostly a database of its own, filled through ExamFixture.
// The student and teacher lists are read only after makeCurrent, since they depend on the current
// year group.
class TestPrintLists : public QObject {
    Q_OBJECT
  private slots:
    void roleFilter_data();
    void roleFilter();
    void writtenSupervisors();
    void studentOrder_data();
    void studentOrder();
    void studentFilter_data();
    void studentFilter();
    void extraTexts();
    void extraTextSaveFails();
    void marginTexts_data();
    void marginTexts();
    void margins();
};

// The item is the position in the role popup. The expected codes follow the order in which
// roleFilter() adds the teachers, not the alphabet and not the order of the exams.
void TestPrintLists::roleFilter_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("teachers");

    QTest::newRow("alle") << 0 << QStringList{"MUE", "BER", "SCH", "KRA", "ALT", "NEU"};
    // Once each, in the order of Lehrer; ZZZ has no row in Lehrer.
    QTest::newRow("Referenten") << 1 << QStringList{"MUE"};
    // SCH is second in the first exam; ZZZ has the same place in the second exam but is left out,
    // as it is no teacher on record.
    QTest::newRow("Korrefer.") << 2 << QStringList{"SCH"};
    // The exams name KRA first and BER second, but BER was added to Lehrer earlier and so comes
    // first.
    QTest::newRow("Vorsitzende") << 3 << QStringList{"BER", "KRA"};
    // Any block of any kind in any year group; "mue" is not MUE.
    QTest::newRow("Aufsichten") << 4 << QStringList{"BER", "ALT", "NEU"};
}

void TestPrintLists::roleFilter() {
    QFETCH(int, item);
    QFETCH(QStringList, teachers);

    TestProgram program;
    ExamFixture f(program.openDatabase());
    // This order is the one the lists are checked against: BER comes before KRA, and ALT before
    // NEU.
    for (const char* code : {"MUE", "BER", "SCH", "KRA", "ALT", "NEU"}) f.teacher(code);
    f.yearGroup("Abi24");
    // ALT fills all three committee places in the older year group and still must not show under
    // items 1 to 3, which look at the current one only.
    f.exam(f.student("Alt", "Ada"), "Ma").committee("ALT", "ALT", "ALT");
    // These blocks belong to the older year group too, yet ALT, NEU and BER count for item 4. XYZ
    // has a block but no row in Lehrer, so it is left out.
    f.block("ALT", "12.05.2024", "08.00", "P");
    f.block("NEU", "12.05.2024", "08.00", "S");
    f.block("BER", "12.05.2024", "08.15", "v", "V1");
    f.block("mue", "12.05.2024", "08.15", "am");
    f.block("XYZ", "12.05.2024", "08.15", "as");
    // What follows belongs to Abi25. MUE is first in both of Anna's exams and must be listed once.
    f.yearGroup("Abi25");
    const qint64 anna = f.student("Berg", "Anna");
    f.exam(anna, "Ma").committee("MUE", "SCH", "KRA");
    f.exam(anna, "De").committee("MUE", "ZZZ", "BER");
    f.makeCurrent();

    QCOMPARE(printing::roleTeachers(item), std::optional<QStringList>(teachers));
}

void TestPrintLists::writtenSupervisors() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24");
    // A block of another year group: unlike item 4 of the role filter, the written supervisors
    // come from the current year group alone.
    f.block("OTH", "02.04.2024", "08.00", "as");
    f.yearGroup("Abi25");
    // Entered first but expected last, since the result is sorted by code. No teacher is added in
    // this test, so a code needs no row in Lehrer to be listed here.
    f.block("ZED", "01.04.2025", "08.00", "am");  // oral area supervision only
    f.block("ASP", "01.04.2025", "08.00", "as");
    // A second block of ASP, which must not list the code twice.
    f.block("ASP", "01.04.2025", "10.00", "ap");
    // Upper case "AP" counts like "ap", whereas the kinds "P" and "v" of the next two blocks do
    // not count.
    f.block("CAP", "01.04.2025", "10.00", "AP");
    f.block("DUT", "01.04.2025", "10.00", "P");
    f.block("VOR", "01.04.2025", "10.00", "v");
    f.makeCurrent();

    QCOMPARE(printing::writtenSupervisors(), std::optional<QStringList>({"ASP", "CAP", "ZED"}));
}

// The same stored students are read through both lists. The oral order uses surname and first
// name, the written order the surname alone, so the two differ where surnames tie or where one
// begins with the other.
void TestPrintLists::studentOrder_data() {
    QTest::addColumn<QStringList>("stored");   // "surname|first name", in the order stored
    QTest::addColumn<QStringList>("listed");   // the oral list
    QTest::addColumn<QStringList>("written");  // the written list, by surname alone

    // Ö sorts as oe and ü as ue: oels, oeztuerk, ohm. With Ö taken as a plain o, Öztürk would come
    // after Ohm.
    QTest::newRow("umlauts spelled out") << QStringList{"Ohm|Ida", "Öztürk|Can", "Oels|Eva"}
                                         << QStringList{"Oels Eva", "Öztürk Can", "Ohm Ida"}
                                         << QStringList{"Oels Eva", "Öztürk Can", "Ohm Ida"};
    // All three surnames become weiss. The oral list goes on to the first names, Anna, Tom, Udo;
    // the written list has nothing more to compare and keeps the stored order, Udo, Tom, Anna.
    QTest::newRow("ß as ss, spellings mixed") << QStringList{"Weiss|Udo", "Weiß|Tom", "Weiss|Anna"}
                                              << QStringList{"Weiss Anna", "Weiß Tom", "Weiss Udo"}
                                              << QStringList{"Weiss Udo", "Weiß Tom", "Weiss Anna"};
    // The oral keys begin with koemi and kochan, and c sorts before e, so Koch comes first. By
    // surname alone ko is the shorter beginning of koch and comes first.
    QTest::newRow("first-name letters joined without a separator")
        << QStringList{"Ko|Emil", "Koch|Anna"} << QStringList{"Koch Anna", "Ko Emil"}
        << QStringList{"Ko Emil", "Koch Anna"};
    // "de Vries" sorts under d, before Dorn, because e comes before o. A comparison that minds
    // case would put the small d behind all the capital letters.
    QTest::newRow("particle kept, case ignored")
        << QStringList{"Ewert|Jo", "de Vries|Jan", "Dorn|Bo", "Adam|Al"}
        << QStringList{"Adam Al", "de Vries Jan", "Dorn Bo", "Ewert Jo"}
        << QStringList{"Adam Al", "de Vries Jan", "Dorn Bo", "Ewert Jo"};
    // Janik and Jana differ from the fourth letter on and still tie, so no more than three letters
    // of the first name enter the key. J is shorter than Jan and comes first in the oral list; in
    // the written list all three tie.
    QTest::newRow("equal keys keep their stored order")
        << QStringList{"Meyer|Janik", "Meyer|Jana", "Meyer|J"}
        << QStringList{"Meyer J", "Meyer Janik", "Meyer Jana"}
        << QStringList{"Meyer Janik", "Meyer Jana", "Meyer J"};
    QStringList stored, inOrder;
    for (const auto& [name, firstName] : accented::kStudents) stored << name + "|" + firstName;
    // Looks up the first name for each surname of the expected order. A surname in kInOrder that
    // kStudents lacks would drop out unnoticed here, and one that occurs twice in kStudents would
    // appear twice each time it is named, so both tables need the same, distinct surnames.
    for (const QString& name : accented::kInOrder)
        for (const auto& [surname, firstName] : accented::kStudents)
            if (surname == name) inOrder << name + " " + firstName;
    QTest::newRow("letters with diacritics under their base letter")
        << stored << inOrder << inOrder;
}

void TestPrintLists::studentOrder() {
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, written);

    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25");
    // Splits "Öztürk|Can" into surname and first name. The students are added in the order of the
    // row, which is the order that ties must keep.
    for (const QString& s : stored) f.student(s.section('|', 0, 0), s.section('|', 1, 1));
    f.makeCurrent();

    // An empty filter stands for the entry that lists all students.
    QCOMPARE(names(printing::oralStudents({})), listed);
    QCOMPARE(names(printing::writtenStudents({})), written);
}

// The entries are the popup as PopFuellSch must fill it from the students in studentFilter(), and
// position is the entry picked. The text alone does not settle what an entry means, since some
// texts occur twice.
void TestPrintLists::studentFilter_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("entries");  // the popup as filled
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("listed");

    // Positions 1 to 4 are classes, 5 and 6 grades, 7 and 8 the values of Abschl. "Klasse 10"
    // stands at 4 as the name of Dorn's class and at 6 as grade 10, so only the position tells
    // them apart.
    const QStringList lower{"alle Schüler", "10A",       "10a", "9b", "Klasse 10",
                            "Klasse 9",     "Klasse 10", "ESA", "MSA"};
    QTest::newRow("lower: all") << "SEKI" << lower << 0
                                << QStringList{"Alt", "Berg", "Cent", "Dorn", "Eck"};
    QTest::newRow("lower: 10A lists 10a too") << "SEKI" << lower << 1 << QStringList{"Alt", "Berg"};
    QTest::newRow("lower: 10a lists 10A too") << "SEKI" << lower << 2 << QStringList{"Alt", "Berg"};
    // Cent and Dorn have the grade stored as "09", which must match the 9 of the entry.
    QTest::newRow("lower: Klasse 9 by grade")
        << "SEKI" << lower << 5 << QStringList{"Cent", "Dorn"};
    // Grade "10", and the class named like the entry; grade "101" is not "10".
    QTest::newRow("lower: Klasse 10 by grade")
        << "SEKI" << lower << 6 << QStringList{"Alt", "Berg", "Dorn"};
    QTest::newRow("lower: ESA") << "SEKI" << lower << 7 << QStringList{"Berg", "Cent"};
    // Eck's value is stored as "msa" and must be found, though the popup shows MSA once only.
    QTest::newRow("lower: MSA, any letter case")
        << "SEKI" << lower << 8 << QStringList{"Alt", "Eck"};

    // Positions 1 and 2 are form teachers, the rest are schools. Gym stands twice: at 3 as the own
    // school, which takes in students without a school, and at 4 as the school name actually
    // stored.
    const QStringList upper{"alle Schüler", "MUE", "SCH", "Gym", "Gym", "Nachbar", "mue"};
    // A school named like the form teacher counts too.
    QTest::newRow("upper: form teacher")
        << "Abi" << upper << 1 << QStringList{"Alt", "Cent", "Eck"};
    // The own school lists an empty school, not one of blanks.
    QTest::newRow("upper: own school") << "Abi" << upper << 3 << QStringList{"Alt", "Cent"};
    // Alt has no school stored, so only Cent is left, unlike at position 3.
    QTest::newRow("upper: own school stored") << "Abi" << upper << 4 << QStringList{"Cent"};
    QTest::newRow("upper: other school") << "Abi" << upper << 5 << QStringList{"Dorn"};
    // The entry is a school, but students whose form teacher is MUE are listed too, as the letter
    // case does not count: Alt and Cent by form teacher, Eck by school.
    QTest::newRow("upper: school named like a form teacher")
        << "Abi" << upper << 6 << QStringList{"Alt", "Cent", "Eck"};
}

void TestPrintLists::studentFilter() {
    QFETCH(QString, kind);
    QFETCH(QStringList, entries);
    QFETCH(int, position);
    QFETCH(QStringList, listed);

    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Jg25", kind);
    if (kind == QLatin1String("SEKI")) {
        f.student("Alt", "Anna", {{"Klasse", "10a"}, {"Stufe", "10"}, {"Abschl", "MSA"}});
        f.student("Berg", "Ben", {{"Klasse", "10A"}, {"Stufe", "10"}, {"Abschl", "ESA"}});
        f.student("Cent", "Cem", {{"Klasse", "9b"}, {"Stufe", "09"}, {"Abschl", "ESA"}});
        f.student("Dorn", "Dana", {{"Klasse", "Klasse 10"}, {"Stufe", "09"}});
        // An empty class gives no entry in the popup, and grade 101 gives none either.
        f.student("Eck", "Emil", {{"Klasse", ""}, {"Stufe", "101"}, {"Abschl", "msa"}});
    } else {
        f.student("Alt", "Anna", {{"Tutor", "MUE"}, {"SchSchule", ""}});
        // A school of three blanks gives no entry, and Berg is not listed under the own school,
        // which takes a truly empty one.
        f.student("Berg", "Ben", {{"Tutor", "SCH"}, {"SchSchule", "   "}});
        f.student("Cent", "Cem", {{"Tutor", "MUE"}, {"SchSchule", "Gym"}});
        f.student("Dorn", "Dana", {{"Tutor", ""}, {"SchSchule", "Nachbar"}});
        f.student("Eck", "Emil", {{"Tutor", ""}, {"SchSchule", "mue"}});
    }
    f.makeCurrent();

    // The popup the windows fill, and its count of class or form-teacher entries.
    QComboBox popup;
    QVERIFY(globalsModule::PopFuellSch(&popup));
    QStringList filled;
    for (int i = 0; i < popup.count(); ++i) filled << popup.itemText(i);
    QCOMPARE(filled, entries);
    // Has to come after PopFuellSch: g.AnzTut tells how many entries behind the first are classes
    // or form teachers, and so how the position is to be read.
    StudentFilter filter{position, entries.at(position), g.AnzTut, g.SEKIOk};
    QStringList surnames;
    // Cuts at the first blank, which works because no surname in this test contains one.
    for (const QString& n : names(printing::oralStudents(filter))) surnames << n.section(' ', 0, 0);
    QCOMPARE(surnames, listed);
    // The written window lists the same students, by surname.
    surnames.clear();
    for (const QString& n : names(printing::writtenStudents(filter)))
        surnames << n.section(' ', 0, 0);
    QCOMPARE(surnames, listed);
}

void TestPrintLists::extraTexts() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24");
    // Gives the other year group texts of its own, so that an update without a condition on the
    // year group would be noticed below.
    program.exec("UPDATE Jahrgaenge SET Text1 = 'erster', Text2 = 'zweiter' WHERE Jahrgang = ?",
                 {"Abi24"});
    f.yearGroup("Abi25");
    f.makeCurrent();
    const QStringList oral{"Text1", "Text2"};

    // Nothing has been stored for Abi25 yet, and such texts read as empty strings, not as a
    // failure.
    QCOMPARE(printing::yearGroupTexts(oral).value(), QStringList({"", ""}));
    QVERIFY(printing::saveYearGroupTexts(oral, {"Bitte\npünktlich", "Raum 12"}));
    // Saves a single column. Text1 and Text2 from the save before must survive, so only the
    // columns named may be written.
    QVERIFY(printing::saveYearGroupTexts({"Text3"}, {"schriftlich"}));
    QCOMPARE(printing::yearGroupTexts({"Text1", "Text2", "Text3"}).value(),
             QStringList({"Bitte\npünktlich", "Raum 12", "schriftlich"}));
    // The other year group's row is untouched.
    QCOMPARE(program.count("Jahrgaenge",
                           "Jahrgang = 'Abi24' AND Text1 = 'erster' AND Text2 = 'zweiter' AND "
                           "Text3 IS NULL"),
             1);

    // Empty texts are stored as empty texts.
    QVERIFY(printing::saveYearGroupTexts(oral, {QString(), QString()}));
    // In SQL a comparison with '' does not match NULL, so this row is counted only if the null
    // strings were stored as empty texts.
    QCOMPARE(program.count("Jahrgaenge", "Jahrgang = 'Abi25' AND Text1 = '' AND Text2 = ''"), 1);

    // A read that fails gives no texts at all, never empty ones.
    {
        // Holds the database locked until the end of this block. The reads and saves further down
        // need it free again, hence the braces.
        const db::Database holder = program.lockedByAnother();
        dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
        QVERIFY(!printing::yearGroupTexts(oral));
        dialogs.verifyAllConsumed();
    }
    program.nextAction();

    // No current year group: nothing is read or stored.
    QVERIFY(globalsModule::setYearGroup(QString()));
    // Without a year group the read succeeds with one empty text per column, unlike the locked
    // read above, which gives no value. A save, however, must report failure, so that texts are
    // not taken as stored.
    QCOMPARE(printing::yearGroupTexts(oral).value(), QStringList({"", ""}));
    QVERIFY(!printing::saveYearGroupTexts(oral, {"x", "y"}));
    QCOMPARE(program.count("Jahrgaenge", "Text1 = 'x'"), 0);
    // The only message so far is the one of the locked read; the refused save shows none.
    QCOMPARE(dialogs.shown.size(), 1);
}

void TestPrintLists::extraTextSaveFails() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25");
    program.exec("UPDATE Jahrgaenge SET Text1 = 'alt' WHERE Jahrgang = 'Abi25'");
    f.makeCurrent();
    // Makes each update of Jahrgaenge fail inside SQLite with a text that can be recognised in the
    // message. It is created after the setting up, whose own update would otherwise fail as well.
    program.exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Jahrgaenge BEGIN SELECT RAISE(ABORT, 'gesperrt'); "
        "END");

    dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
    QVERIFY(!printing::saveYearGroupTexts({"Text1", "Text2"}, {"neu", "neu"}));
    dialogs.verifyAllConsumed();
    QVERIFY(dialogs.messages().first().contains(QStringLiteral("gesperrt")));
    // Neither column may have changed: Text1 keeps its old value and Text2 was never set.
    QCOMPARE(program.count("Jahrgaenge", "Text1 = 'alt' AND Text2 IS NULL"), 1);
    // A transaction left open after the failure would take in later writes and could keep the
    // database locked.
    QVERIFY(!g.PruefungDB.inTransaction());
}

// The limits are half the page, rounded down, in both directions: on upright A4 842 / 2 = 421 for
// the top and 595 / 2 = 297 for the left. The limit itself is still accepted.
void TestPrintLists::marginTexts_data() {
    QTest::addColumn<QString>("setup");  // the stored page set-up; empty for none
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("taken");  // "top left" as taken; empty when refused
    QTest::addColumn<QString>("message");

    const QString upright = QString();  // A4 upright
    const QString landscape = QStringLiteral(
        "Paper=A4;Width=842;Height=595;Orientation=Landscape;MarginLeft=0;MarginTop=0;"
        "MarginRight=0;MarginBottom=0");
    const QString top =
        QStringLiteral("Der obere Rand muss eine ganze Zahl von -421 bis 421 sein.");
    const QString left =
        QStringLiteral("Der linke Rand muss eine ganze Zahl von -297 bis 297 sein.");
    // Blanks around the number are ignored, so " -3 " is taken as -3.
    QTest::newRow("whole numbers") << upright << "12"
                                   << " -3 "
                                   << "12 -3"
                                   << "";
    QTest::newRow("half the page") << upright << "421"
                                   << "-297"
                                   << "421 -297"
                                   << "";
    // One past the limit of 421 is refused, and the message names the range.
    QTest::newRow("past half the page") << upright << "422"
                                        << "0"
                                        << "" << top;
    QTest::newRow("no printable area") << upright << "900"
                                       << "0"
                                       << "" << top;
    QTest::newRow("decimals") << upright << "12.9"
                              << "0"
                              << "" << top;
    // The top margin is fine and is taken first, so the message is about the left one.
    QTest::newRow("no number") << upright << "0"
                               << "abc"
                               << "" << left;
    QTest::newRow("empty") << upright << "0"
                           << ""
                           << "" << left;
    // Too large for a 64-bit integer, which ends at 19 digits. It must be refused like other bad
    // input and not wrap round to a number in range.
    QTest::newRow("20 digits") << upright << "99999999999999999999"
                               << "0"
                               << "" << top;
    // The page is 595 high here, so the top limit is 297 and 298 is too much, though upright A4
    // would take it. The left margin is not looked at any more.
    QTest::newRow("landscape: the top takes less")
        << landscape << "298"
        << "420"
        << "" << QStringLiteral("Der obere Rand muss eine ganze Zahl von -297 bis 297 sein.");
    // With a width of 842 the left limit is 421, so 420 passes; on upright A4 it would be refused.
    QTest::newRow("landscape: the left takes more") << landscape << "10"
                                                    << "420"
                                                    << "10 420"
                                                    << "";
}

// What a margin field takes: a whole number that keeps at least half the page inside it.
void TestPrintLists::marginTexts() {
    QFETCH(QString, setup);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, taken);
    QFETCH(QString, message);
    TestProgram program;
    ScriptedDialogs dialogs;
    g.gThePrintSettings = setup;
    if (!message.isEmpty()) dialogs.expectMessage(message);
    const auto t = printing::takeMargin(top, printing::MarginSide::Top);
    // The left margin is tried only after the top one was accepted, so two bad fields still give a
    // single message.
    const auto l = t ? printing::takeMargin(left, printing::MarginSide::Left) : std::nullopt;
    // A refusal gives a null string, which QCOMPARE treats as equal to the empty text in the row.
    QCOMPARE(t && l ? QStringLiteral("%1 %2").arg(*t).arg(*l) : QString(), taken);
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.shown.size(), message.isEmpty() ? 0 : 1);
}

void TestPrintLists::margins() {
    TestProgram program;
    // Four different numbers, so that a value written to the wrong side or with top and left
    // swapped shows up.
    g.RaObm = 5;
    g.RaLim = 6;
    g.RaObs = 7;
    g.RaLis = 8;
    g.FontSize = 11;
    // Writes the file once before the change, to have lines to compare with.
    globalsModule::Prefspeichern();
    const QStringList before = prefsLines();

    // The top comes first, then the left. The call must set the margins in use, RaOb and RaLi, as
    // well as the stored pair of the written side.
    printing::saveMargins(printing::Side::Written, 12, -3);
    QCOMPARE(g.RaOb, qint64(12));
    QCOMPARE(g.RaLi, qint64(-3));
    QCOMPARE(g.RaObs, qint64(12));
    QCOMPARE(g.RaLis, qint64(-3));
    // The other side's margins stay as they were.
    QCOMPARE(g.RaObm, qint64(5));
    QCOMPARE(g.RaLim, qint64(6));

    // The preferences file: the side's two lines changed, every other line as before.
    const QStringList after = prefsLines();
    // Also keeps the index valid in both lists during the loop below.
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        // The blank after the key belongs to the comparison, so a longer key with the same
        // beginning is not mistaken for this one.
        if (after.at(i).startsWith(QStringLiteral("#RObs ")))
            QCOMPARE(after.at(i), QStringLiteral("#RObs 12"));
        else if (after.at(i).startsWith(QStringLiteral("#RLis ")))
            QCOMPARE(after.at(i), QStringLiteral("#RLis -3"));
        else
            QCOMPARE(after.at(i), before.at(i));
    }

    // The next start reads them back; a stored margin that leaves no printable area (saved by
    // an older version) counts as 0.
    g.RaObm = g.RaLim = g.RaObs = g.RaLis = 0;
    // The four margins were set to 0 just before, so the 12 and -3 checked below can only come
    // from the file.
    globalsModule::loadPrefs();
    printing::takeStoredMargins(printing::Side::Written);
    QCOMPARE(g.RaOb, qint64(12));
    QCOMPARE(g.RaLi, qint64(-3));
    // More than half of an A4 page in height, so it must not be used.
    g.RaObm = 900;
    // The largest value there is: a check that doubled it or added to it would overflow and might
    // let it pass. It must count as 0 as well.
    g.RaLim = std::numeric_limits<qint64>::max();
    printing::takeStoredMargins(printing::Side::Oral);
    QCOMPARE(g.RaOb, qint64(0));
    QCOMPARE(g.RaLi, qint64(0));
}

QTEST_MAIN(TestPrintLists)
#include "tst_printlists.moc"
