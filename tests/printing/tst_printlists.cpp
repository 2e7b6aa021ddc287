// What the print windows' selection lists hold and what the windows store: the teacher role
// filter and the supervisors, the student filter entries and the student order, the extra
// texts of a year group's row and the print margins.

#include "printing/SelectionLists.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

Q_DECLARE_METATYPE(printing::Side)

using globalsModule::g;
using printing::StudentFilter;

namespace {

QStringList names(const std::optional<QList<printing::StudentRecord>>& students) {
    QStringList shown;
    if (!students) return {QStringLiteral("<failed>")};
    for (const auto& s : *students) shown << s.name + QLatin1Char(' ') + s.firstName;
    return shown;
}

QStringList prefsLines() {
    QFile file(globalsModule::prefsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

}  // namespace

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
    void margins_data();
    void margins();
};

void TestPrintLists::roleFilter_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("teachers");

    QTest::newRow("alle") << 0 << QStringList{"MUE", "BER", "SCH", "KRA", "ALT", "NEU"};
    // Once each, in the order of Lehrer; ZZZ has no row in Lehrer.
    QTest::newRow("Referenten") << 1 << QStringList{"MUE"};
    QTest::newRow("Korrefer.") << 2 << QStringList{"SCH"};
    QTest::newRow("Vorsitzende") << 3 << QStringList{"BER", "KRA"};
    // Any block of any kind in any year group; "mue" is not MUE.
    QTest::newRow("Aufsichten") << 4 << QStringList{"BER", "ALT", "NEU"};
}

void TestPrintLists::roleFilter() {
    QFETCH(int, item);
    QFETCH(QStringList, teachers);

    TestProgram program;
    ExamFixture f(program.openDatabase());
    for (const char* code : {"MUE", "BER", "SCH", "KRA", "ALT", "NEU"}) f.teacher(code);
    f.yearGroup("Abi24");
    f.exam(f.student("Alt", "Ada"), "Ma").committee("ALT", "ALT", "ALT");
    f.block("ALT", "12.05.2024", "08.00", "P");
    f.block("NEU", "12.05.2024", "08.00", "S");
    f.block("BER", "12.05.2024", "08.15", "v", "V1");
    f.block("mue", "12.05.2024", "08.15", "am");
    f.block("XYZ", "12.05.2024", "08.15", "as");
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
    f.block("OTH", "02.04.2024", "08.00", "as");
    f.yearGroup("Abi25");
    f.block("ZED", "01.04.2025", "08.00", "am");  // oral area supervision only
    f.block("ASP", "01.04.2025", "08.00", "as");
    f.block("ASP", "01.04.2025", "10.00", "ap");
    f.block("CAP", "01.04.2025", "10.00", "AP");
    f.block("DUT", "01.04.2025", "10.00", "P");
    f.block("VOR", "01.04.2025", "10.00", "v");
    f.makeCurrent();

    QCOMPARE(printing::writtenSupervisors(), std::optional<QStringList>({"ASP", "CAP", "ZED"}));
}

void TestPrintLists::studentOrder_data() {
    QTest::addColumn<QStringList>("stored");  // "surname|first name", in the order stored
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("umlauts spelled out") << QStringList{"Ohm|Ida", "Öztürk|Can", "Oels|Eva"}
                                         << QStringList{"Oels Eva", "Öztürk Can", "Ohm Ida"};
    QTest::newRow("ß as ss, spellings mixed") << QStringList{"Weiss|Udo", "Weiß|Tom", "Weiss|Anna"}
                                              << QStringList{"Weiss Anna", "Weiß Tom", "Weiss Udo"};
    QTest::newRow("first-name letters joined without a separator")
        << QStringList{"Ko|Emil", "Koch|Anna"} << QStringList{"Koch Anna", "Ko Emil"};
    QTest::newRow("particle kept, case ignored")
        << QStringList{"Ewert|Jo", "de Vries|Jan", "Dorn|Bo", "Adam|Al"}
        << QStringList{"Adam Al", "de Vries Jan", "Dorn Bo", "Ewert Jo"};
    QTest::newRow("equal keys keep their stored order")
        << QStringList{"Meyer|Janik", "Meyer|Jana", "Meyer|J"}
        << QStringList{"Meyer J", "Meyer Janik", "Meyer Jana"};
}

void TestPrintLists::studentOrder() {
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);

    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25");
    for (const QString& s : stored) f.student(s.section('|', 0, 0), s.section('|', 1, 1));
    f.makeCurrent();

    QCOMPARE(names(printing::oralStudents({})), listed);
}

void TestPrintLists::studentFilter_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("entries");  // the popup as filled
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("listed");

    const QStringList lower{"alle Schüler", "10A",       "10a", "9b", "Klasse 10",
                            "Klasse 9",     "Klasse 10", "ESA", "MSA"};
    QTest::newRow("lower: all") << "SEKI" << lower << 0
                                << QStringList{"Alt", "Berg", "Cent", "Dorn", "Eck"};
    QTest::newRow("lower: 10A lists 10a too") << "SEKI" << lower << 1 << QStringList{"Alt", "Berg"};
    QTest::newRow("lower: 10a lists 10A too") << "SEKI" << lower << 2 << QStringList{"Alt", "Berg"};
    QTest::newRow("lower: Klasse 9 by grade")
        << "SEKI" << lower << 5 << QStringList{"Cent", "Dorn"};
    // Grade "10", and the class named like the entry; grade "101" is not "10".
    QTest::newRow("lower: Klasse 10 by grade")
        << "SEKI" << lower << 6 << QStringList{"Alt", "Berg", "Dorn"};
    QTest::newRow("lower: ESA") << "SEKI" << lower << 7 << QStringList{"Berg", "Cent"};
    QTest::newRow("lower: MSA, any letter case")
        << "SEKI" << lower << 8 << QStringList{"Alt", "Eck"};

    const QStringList upper{"alle Schüler", "MUE", "SCH", "Gym", "Gym", "Nachbar", "mue"};
    // A school named like the form teacher counts too.
    QTest::newRow("upper: form teacher")
        << "Abi" << upper << 1 << QStringList{"Alt", "Cent", "Eck"};
    // The own school lists an empty school, not one of blanks.
    QTest::newRow("upper: own school") << "Abi" << upper << 3 << QStringList{"Alt", "Cent"};
    QTest::newRow("upper: own school stored") << "Abi" << upper << 4 << QStringList{"Cent"};
    QTest::newRow("upper: other school") << "Abi" << upper << 5 << QStringList{"Dorn"};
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
        f.student("Eck", "Emil", {{"Klasse", ""}, {"Stufe", "101"}, {"Abschl", "msa"}});
    } else {
        f.student("Alt", "Anna", {{"Tutor", "MUE"}, {"SchSchule", ""}});
        f.student("Berg", "Ben", {{"Tutor", "SCH"}, {"SchSchule", "   "}});
        f.student("Cent", "Cem", {{"Tutor", "MUE"}, {"SchSchule", "Gym"}});
        f.student("Dorn", "Dana", {{"Tutor", ""}, {"SchSchule", "Nachbar"}});
        f.student("Eck", "Emil", {{"Tutor", ""}, {"SchSchule", "mue"}});
    }
    f.makeCurrent();

    // The popup the windows fill, and its count of class or form-teacher entries.
    QComboBox popup;
    globalsModule::PopFuellSch(&popup);
    QStringList filled;
    for (int i = 0; i < popup.count(); ++i) filled << popup.itemText(i);
    QCOMPARE(filled, entries);
    StudentFilter filter{position, entries.at(position), g.AnzTut, g.SEKIOk};
    QStringList surnames;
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
    program.exec("UPDATE Jahrgaenge SET Text1 = 'erster', Text2 = 'zweiter' WHERE Jahrgang = ?",
                 {"Abi24"});
    f.yearGroup("Abi25");
    f.makeCurrent();
    const QStringList oral{"Text1", "Text2"};

    QCOMPARE(printing::yearGroupTexts(oral), QStringList({"", ""}));
    QVERIFY(printing::saveYearGroupTexts(oral, {"Bitte\npünktlich", "Raum 12"}));
    QVERIFY(printing::saveYearGroupTexts({"Text3"}, {"schriftlich"}));
    QCOMPARE(printing::yearGroupTexts({"Text1", "Text2", "Text3"}),
             QStringList({"Bitte\npünktlich", "Raum 12", "schriftlich"}));
    // The other year group's row is untouched.
    QCOMPARE(program.count("Jahrgaenge",
                           "Jahrgang = 'Abi24' AND Text1 = 'erster' AND Text2 = 'zweiter' AND "
                           "Text3 IS NULL"),
             1);

    // Empty texts are stored as empty texts.
    QVERIFY(printing::saveYearGroupTexts(oral, {QString(), QString()}));
    QCOMPARE(program.count("Jahrgaenge", "Jahrgang = 'Abi25' AND Text1 = '' AND Text2 = ''"), 1);

    // No current year group: nothing is read or stored.
    globalsModule::setYearGroup(QString());
    QCOMPARE(printing::yearGroupTexts(oral), QStringList({"", ""}));
    QVERIFY(!printing::saveYearGroupTexts(oral, {"x", "y"}));
    QCOMPARE(program.count("Jahrgaenge", "Text1 = 'x'"), 0);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestPrintLists::extraTextSaveFails() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25");
    program.exec("UPDATE Jahrgaenge SET Text1 = 'alt' WHERE Jahrgang = 'Abi25'");
    f.makeCurrent();
    program.exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Jahrgaenge BEGIN SELECT RAISE(ABORT, 'gesperrt'); "
        "END");

    dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
    QVERIFY(!printing::saveYearGroupTexts({"Text1", "Text2"}, {"neu", "neu"}));
    dialogs.verifyAllConsumed();
    QVERIFY(dialogs.messages().first().contains(QStringLiteral("gesperrt")));
    QCOMPARE(program.count("Jahrgaenge", "Text1 = 'alt' AND Text2 IS NULL"), 1);
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestPrintLists::margins_data() {
    QTest::addColumn<printing::Side>("side");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<qint64>("topSaved");
    QTest::addColumn<qint64>("leftSaved");
    QTest::addColumn<qint64>("topNextStart");  // as the preferences reader takes it back

    using S = printing::Side;
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    QTest::newRow("oral: decimals cut") << S::Oral << "12.9"
                                        << "-3" << 12LL << -3LL << 12LL;
    QTest::newRow("oral: no number") << S::Oral << "abc"
                                     << "" << 0LL << 0LL << 0LL;
    QTest::newRow("written: decimals cut") << S::Written << "12.7"
                                           << "-3.9" << 12LL << -3LL << 12LL;
    QTest::newRow("written: comma, lone sign") << S::Written << "2,5"
                                               << "-" << 2LL << 0LL << 2LL;
    // The reader counts a number at the edge of 64 bits as absent.
    QTest::newRow("written: huge") << S::Written << "99999999999999999999"
                                   << "7abc" << most << 7LL << 0LL;
}

void TestPrintLists::margins() {
    QFETCH(printing::Side, side);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(qint64, topSaved);
    QFETCH(qint64, leftSaved);
    QFETCH(qint64, topNextStart);

    TestProgram program;
    g.RaObm = 5;
    g.RaLim = 6;
    g.RaObs = 7;
    g.RaLis = 8;
    g.FontSize = 11;
    globalsModule::Prefspeichern();
    const QStringList before = prefsLines();

    printing::saveMargins(side, top, left);

    const bool oral = side == printing::Side::Oral;
    QCOMPARE(g.RaOb, topSaved);
    QCOMPARE(g.RaLi, leftSaved);
    QCOMPARE(oral ? g.RaObm : g.RaObs, topSaved);
    QCOMPARE(oral ? g.RaLim : g.RaLis, leftSaved);
    // The other side's margins stay as they were.
    QCOMPARE(oral ? g.RaObs : g.RaObm, qint64(oral ? 7 : 5));

    // The preferences file: the side's two lines changed, every other line as before.
    const QString topKey = oral ? QStringLiteral("#RObm ") : QStringLiteral("#RObs ");
    const QString leftKey = oral ? QStringLiteral("#RLim ") : QStringLiteral("#RLis ");
    const QStringList after = prefsLines();
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after.at(i).startsWith(topKey))
            QCOMPARE(after.at(i), topKey + QString::number(topSaved));
        else if (after.at(i).startsWith(leftKey))
            QCOMPARE(after.at(i), leftKey + QString::number(leftSaved));
        else
            QCOMPARE(after.at(i), before.at(i));
    }
    QVERIFY(after.contains(topKey + QString::number(topSaved)));

    // The next start reads them back.
    g.RaObm = g.RaLim = g.RaObs = g.RaLis = 0;
    globalsModule::loadPrefs();
    printing::takeStoredMargins(side);
    QCOMPARE(g.RaOb, topNextStart);
    QCOMPARE(g.RaLi, leftSaved);
}

QTEST_MAIN(TestPrintLists)
#include "tst_printlists.moc"
