#include "oral/OralFixture.h"
#include "oral/PlacementBoard.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using globalsModule::g;
using oral::PlacementBoard;
using namespace oraltest;

namespace {

// The rows of the list: "number|name|subject|committee[|target]|styles", styles i = placed,
// b = same day, B = columns 1 to 3 bold.
QStringList rows(const oral::ExamList& list) {
    QStringList texts;
    for (const auto& row : list.rows) {
        QString styles;
        if (row.italic) styles += 'i';
        if (row.bold) styles += 'b';
        if (row.boldCells) styles += 'B';
        texts << row.cells.join('|') + '|' + styles;
    }
    return texts;
}

QStringList numbers(const oral::ExamList& list) {
    QStringList n;
    for (const auto& row : list.rows) n << row.cells.first();
    return n;
}

}  // namespace

class TestExamList : public QObject {
    Q_OBJECT
  private slots:
    void studentsInNameOrder();
    void subjectFilter_data();
    void subjectFilter();
    void placedAndSameDayStyles();
    void unreadableShownDay();
    void teacherFill();
    void manyPlaceableExams();
};

void TestExamList::studentsInNameOrder() {
    OralFixture f;
    f.student(3, "Bauer", "Cem");
    f.student(2, "Ärger", "Bob");
    f.student(1, "von Adler", "Anna");
    f.student(4, "Zander", "Zoe");  // no exam: no row
    f.exam(10, {{"SchNummer", 3}, {"PruefArt", 2}, {"Korref", ""}, {"Vors", ""}});
    f.exam(11, {{"SchNummer", 2}, {"Fach", "Deu"}});
    f.exam(12, {{"SchNummer", 1}});
    f.exam(13, {{"SchNummer", 2}, {"Fach", "Mat"}});
    f.exam(14, {{"SchNummer", 9}});                   // no such student
    f.exam(15, {{"SchNummer", 1}, {"GruppNr", 40}});  // a member record
    f.exam(16, {{"SchNummer", 1}, {"Jahrgang", "Abi2025"}});
    f.exam(40, {{"PruefArt", 3}, {"PAnzSch", 1}, {"PruefNrSch1", 15}});
    PlacementBoard b = f.board();
    QVERIFY(b.PruefListEintrag(0));
    QCOMPARE(rows(b.Pruefung),
             QStringList({"12|v.Adler, A.|Bio|Mül Sch : Kle|B", "11|Ärger, B.|Deu|Mül Sch : Kle|B",
                          "13|Ärger, B.|Mat|Mül Sch : Kle|B", "10|Bauer, C.|Bio|Mül  : |",
                          "40|A. v.Adler|Bio|Mül Sch : Kle|"}));

    // Without students the header rows are still listed.
    f.program.exec("DELETE FROM Schueler");
    QVERIFY(b.PruefListEintrag(0));
    QCOMPARE(rows(b.Pruefung), QStringList{"40||Bio|Mül Sch : Kle|"});
}

// Students 1 to 7 in name order, each with one exam of the same number: 1 Deu ESA unplaced,
// 2 Mat MSA placed, 3 Eng ESA, 4 an empty subject MSA, 5 no subject nor target; header 6 Deu
// MSA unplaced and header 7 Eng ESA placed.
void TestExamList::subjectFilter_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");
    const QStringList all{"1", "2", "3", "4", "5", "6", "7"};
    QTest::newRow("Abi: all") << "Abi" << 0 << "alle Prüfng." << all;
    QTest::newRow("Abi: no choice") << "Abi" << -1 << "" << all;
    QTest::newRow("Abi: not placed")
        << "Abi" << 1 << "nicht gesetzt" << QStringList{"1", "3", "4", "5", "6"};
    QTest::newRow("Abi: Deu") << "Abi" << 2 << "Deu" << QStringList{"1", "6"};
    QTest::newRow("Abi: Eng") << "Abi" << 4 << "Eng" << QStringList{"3", "7"};
    QTest::newRow("SEK I: not placed")
        << "SEKI" << 1 << "nicht gesetzt" << QStringList{"1", "3", "4", "5", "6"};
    QTest::newRow("SEK I: Deu") << "SEKI" << 2 << "Deu" << QStringList{"1", "6"};
    QTest::newRow("SEK I: Mat") << "SEKI" << 3 << "Mat" << QStringList{"2"};
    QTest::newRow("SEK I: Sprache, an empty subject included")
        << "SEKI" << 4 << "Sprache" << QStringList{"3", "4", "7"};
    QTest::newRow("SEK I: ESA") << "SEKI" << 5 << "ESA" << QStringList{"1", "3", "7"};
    QTest::newRow("SEK I: MSA") << "SEKI" << 6 << "MSA" << QStringList{"2", "4", "6"};
    QTest::newRow("SEK I: past the entries") << "SEKI" << 7 << "x" << all;
    QTest::newRow("presentations: Deu") << "PrL" << 2 << "Deu" << QStringList{"1", "6"};
    QTest::newRow("presentations: Sprache is a subject")
        << "PrL" << 4 << "Sprache" << QStringList{};
    QTest::newRow("presentations: a quote in the text") << "PrL" << 3 << "Ma't" << QStringList{};
}

void TestExamList::subjectFilter() {
    QFETCH(QString, kind);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    OralFixture f(kind == "Abi", kind == "SEKI");
    const QList<QVariantList> exams{{1, "Deu", "ESA", ""},
                                    {2, "Mat", "MSA", kDay},
                                    {3, "Eng", "ESA", QVariant()},
                                    {4, "", "MSA", ""},
                                    {5, QVariant(), QVariant(), ""}};
    for (const QVariantList& e : exams) {
        const qint64 n = e[0].toLongLong();
        f.student(n, QStringLiteral("S%1").arg(n), "X");
        f.exam(n, {{"SchNummer", n}, {"Fach", e[1]}, {"Abschl", e[2]}, {"Tag", e[3]}});
    }
    f.exam(6, {{"PruefArt", 3}, {"Fach", "Deu"}, {"Abschl", "MSA"}, {"Tag", ""}});
    f.exam(7, {{"PruefArt", 3}, {"Fach", "Eng"}, {"Abschl", "ESA"}, {"Tag", kDay2}});
    PlacementBoard b = f.board();
    b.fachIndex = index;
    b.fachText = text;
    QVERIFY(b.PruefListEintrag(1));
    QCOMPARE(numbers(b.Pruefung), listed);

    // Argument 0 lists every exam whatever the popup shows; the popup keeps its choice.
    QVERIFY(b.PruefListEintrag(0));
    QCOMPARE(numbers(b.Pruefung), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(b.fachIndex, index);
    const int cells = kind == "SEKI" ? 5 : 4;
    QCOMPARE(b.Pruefung.rows.first().cells.size(), cells);
    if (kind == "SEKI") QCOMPARE(b.Pruefung.rows[1].cells[4], QString("M"));
}

void TestExamList::placedAndSameDayStyles() {
    OralFixture f;
    f.student(1, "Adler", "Anna");
    f.student(2, "Bauer", "Ben");
    f.student(3, "Cramer", "Carl");
    f.student(4, "Dorn", "Dana");
    f.student(5, "Ernst", "Eva");
    f.exam(1, {{"SchNummer", 1}});                  // placed on the board, not yet stored
    f.exam(2, {{"SchNummer", 2}, {"Tag", kDay2}});  // stored on another day, then taken back
    f.exam(3, {{"SchNummer", 3}, {"Tag", kDay}});   // stored on the shown day
    f.exam(4, {{"SchNummer", 4}});  // its student is a member of a group on the shown day
    f.exam(5, {{"SchNummer", 5}, {"Tag", kDay2}});  // another day, a member on the shown one
    f.group(20, 3, {4, 0, 5}, {{"Tag", kDay}});     // members 21 and 23
    f.program.exec("UPDATE Pruefungen SET Tag = ? WHERE GruppNr = 20", {kDay});
    f.group(30, 3, {1, 2}, {{"Tag", ""}});  // placed on the board only
    f.group(40, 3, {3}, {{"Tag", ""}});     // a member's student has an exam on the shown day
    f.group(50, 3, {0, 2}, {{"Tag", QVariant()}});
    PlacementBoard b = f.board();
    QVERIFY(b.fillPlacedTable());
    b.rot.setPlaced(1, true);
    b.rot.setPlaced(2, false);
    b.rot.setPlaced(30, true);
    QVERIFY(b.PruefListEintrag(0));
    QCOMPARE(
        rows(b.Pruefung),
        QStringList({"1|Adler, A.|Bio|Mül Sch : Kle|iB", "2|Bauer, B.|Bio|Mül Sch : Kle|B",
                     "3|Cramer, C.|Bio|Mül Sch : Kle|ibB", "4|Dorn, D.|Bio|Mül Sch : Kle|ibB",
                     "5|Ernst, E.|Bio|Mül Sch : Kle|ibB", "20|D. Dorn/E. Ernst|Bio|Mül Sch : Kle|i",
                     "30|A. Adler/B. Bauer|Bio|Mül Sch : Kle|", "40|C. Cramer|Bio|Mül Sch : Kle|ib",
                     "50|/B. Bauer|Bio|Mül Sch : Kle|"}));
    QCOMPARE(b.Pruefung.rows[2].textColour(), QColor(128, 0, 0));
    QCOMPARE(b.Pruefung.rows[0].textColour(), QColor(255, 102, 102));
    QCOMPARE(b.Pruefung.rows[1].textColour(), QColor(0, 0, 0));
    QVERIFY(b.Pruefung.rows[1].placeable() && !b.Pruefung.rows[0].placeable());
}

void TestExamList::unreadableShownDay() {
    OralFixture f;
    f.student(1, "Adler", "Anna");
    f.exam(1, {{"SchNummer", 1}, {"Tag", "Nachtermin"}});
    f.group(20, 3, {1}, {{"Tag", ""}});
    f.program.exec("UPDATE Pruefungen SET Tag = 'Nachtermin' WHERE GruppNr = 20");
    PlacementBoard b = f.board();
    QVERIFY(b.fillPlacedTable());
    b.letztdat = "Nachtermin";
    QVERIFY(b.PruefListEintrag(0));
    // Single rows need a day that reads as a date; header rows compare the text itself.
    QCOMPARE(rows(b.Pruefung),
             QStringList({"1|Adler, A.|Bio|Mül Sch : Kle|iB", "20|A. Adler|Bio|Mül Sch : Kle|ib"}));
}

void TestExamList::teacherFill() {
    OralFixture f(false, true);  // lower secondary: a fifth cell
    f.student(1, "Zander", "Zoe");
    f.student(2, "Adler", "Anna");
    f.exam(1, {{"SchNummer", 1}, {"Tag", kDay2}, {"Abschl", "MSA"}});  // placed by its day
    f.exam(2, {{"SchNummer", 2}, {"Ref", "Abc"}, {"Korref", "Mül"}});  // Mül not examiner
    f.exam(3, {{"SchNummer", 2}, {"Abschl", "ESA"}});  // its student has exam 4 on the day
    f.exam(4, {{"SchNummer", 2}, {"Ref", "Abc"}, {"Tag", kDay}});
    f.exam(5, {{"SchNummer", 9}, {"PruefArt", 2}});  // its student is not in the year group
    f.group(20, 3, {1, 2}, {{"Tag", kDay}});         // placed by rot only
    f.group(30, 3, {1}, {{"Tag", kDay}});
    PlacementBoard b = f.board();
    QVERIFY(b.fillPlacedTable());
    b.rot.setPlaced(20, false);
    b.rot.setPlaced(1, false);  // the stored day decides for single rows

    QVERIFY(b.teacherFill(b.mLehrer.indexOf("Mül"), "Mül"));
    QCOMPARE(rows(b.Pruefung),
             QStringList({"1|Zander, Z.|Bio|Mül Sch : Kle|M|i", "3|Adler, A.|Bio|Mül Sch : Kle|E|b",
                          "5||Bio|Mül Sch : Kle||", "20|Z. Zander/A. Adler|Bio|Mül Sch : Kle||",
                          "30|Z. Zander|Bio|Mül Sch : Kle||i"}));
    QVERIFY(b.teacherFill(b.mLehrer.indexOf("Sch"), "Sch"));  // co-examiner and chair only
    QCOMPARE(rows(b.Pruefung), QStringList{});
    QVERIFY(b.teacherFill(0, "alle Lehrer"));
    QCOMPARE(numbers(b.Pruefung), QStringList({"1", "2", "3", "4", "5", "20", "30"}));
}

void TestExamList::manyPlaceableExams() {
    OralFixture f;
    f.program.exec("BEGIN");
    for (int n = 1; n <= 600; ++n) {
        f.student(n, QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0')), "X");
        f.exam(n, {{"SchNummer", n}, {"Tag", n > 550 ? kDay2 : QString()}});
    }
    f.program.exec("COMMIT");
    PlacementBoard b = f.board();
    QVERIFY(b.fillPlacedTable());
    QCOMPARE(b.rot.count(), qint64(600));
    QCOMPARE(b.rot.number(600), qint64(600));
    QVERIFY(b.PruefListEintrag(0));
    QCOMPARE(b.Pruefung.rows.size(), 600);
    QVERIFY(!b.Pruefung.rows[549].italic);
    QVERIFY(b.Pruefung.rows[599].italic);
    QCOMPARE(b.Pruefung.rows[599].number(), qint64(600));
}

QTEST_GUILESS_MAIN(TestExamList)
#include "tst_examlist.moc"
