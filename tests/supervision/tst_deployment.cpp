// What the deployment view reads and prints: the teacher codes, a teacher's block kinds in the
// shown day columns, the paging over the exam days, and the pages of the printed grid.

#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "supervision/Deployment.h"
#include "supervision/DeploymentPrint.h"
#include "supervision/SupervisionTest.h"
#include "support/DayGrid.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/RecordingTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QPainter>
#include <QTest>
#include <memory>

using DeploymentPrint::Item;
using globalsModule::g;
using namespace supervisiontest;

namespace {

const QString kDay1 = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");

// The non-empty cells of a column as "label-index/row:kind".
QStringList filled(const QList<QStringList>& kinds) {
    QStringList out;
    for (int k = 0; k < kinds.size(); ++k)
        for (int r = 0; r < kinds[k].size(); ++r)
            if (!kinds[k][r].isEmpty())
                out << QStringLiteral("%1/%2:%3").arg(k).arg(r).arg(kinds[k][r]);
    return out;
}

QList<Item> itemsOf(const DeploymentPrint::Page& page, Item::Kind kind) {
    QList<Item> items;
    for (const Item& item : page.items)
        if (item.kind == kind) items << item;
    return items;
}

// The texts at x 25 below the heading: the time labels of the page.
QStringList timeLabels(const DeploymentPrint::Page& page) {
    QStringList times;
    for (const Item& item : itemsOf(page, Item::Text))
        if (item.x1 == 25 && item.y1 > 25) times << item.text;
    return times;
}

QStringList columnHeads(const DeploymentPrint::Page& page) {
    QStringList heads;
    for (const Item& item : itemsOf(page, Item::Code))
        if (item.y1 == 55)
            heads << QStringLiteral("%1@%2-%3").arg(item.text).arg(item.x1).arg(item.x2);
    return heads;
}

// The lowest point a page draws at.
int bottom(const DeploymentPrint::Page& page) {
    int y = 0;
    for (const Item& item : page.items)
        y = std::max({y, item.y1, item.kind == Item::Line ? item.y2 : 0});
    return y;
}

// The vertical rules: "x:top-bottom".
QStringList rules(const DeploymentPrint::Page& page) {
    QStringList out;
    for (const Item& item : itemsOf(page, Item::Line))
        if (item.x1 == item.x2)
            out << QStringLiteral("%1:%2-%3").arg(item.x1).arg(item.y1).arg(item.y2);
    return out;
}

QStringList separators(const DeploymentPrint::Page& page) {
    QStringList out;
    for (const Item& item : itemsOf(page, Item::Line))
        if (item.y1 == item.y2) out << QString::number(item.y1);
    return out;
}

}  // namespace

class TestDeployment : public QObject {
    Q_OBJECT
  private slots:
    void teacherCodesInByteOrder();
    void teacherColumnFilling();
    void paging_data();
    void paging();
    void pagesPerDayAndTeachers_data();
    void pagesPerDayAndTeachers();
    void gridPositions_data();
    void gridPositions();
    void cellsOfTheSelectedTeachers();
    void longGridsContinueOnNewPages_data();
    void longGridsContinueOnNewPages();
    void aDayTakesItsFewestPages_data();
    void aDayTakesItsFewestPages();
    void drawnOnTheTarget();
};

void TestDeployment::teacherCodesInByteOrder() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    for (const char* code : {"b", "Ä", "B", "A"}) f.teacher(code);
    QCOMPARE(Deployment::readTeacherCodes(), QStringList({"A", "B", "b", "Ä"}));

    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'Lehrer'.");
    program.exec("DROP TABLE Lehrer");
    QVERIFY(!Deployment::readTeacherCodes());
}

void TestDeployment::teacherColumnFilling() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").oralDays({kDay1});
    f.block("MÜL", kDay1, "09.00", "v");  // another year group's block shows too
    f.yearGroup("Abi25").oralDays({kDay1, kDay2});
    f.block("MÜL", kDay1, "08.00", "P");
    f.block("MÜL", kDay1, "08.00", "S");  // stored later: wins
    f.block("MÜL", kDay2, "8.15", "am");
    f.block("MÜL", kDay2, "07.55", "as");        // no time of the grid
    f.block("MÜL", "14.05.2025", "08.00", "S");  // no label shows the day
    f.block("", kDay2, "08.30", "S");
    f.makeCurrent();

    // Each list has its own rows: the second was made on a shorter grid.
    const QStringList grid = {"08.00", "08.15", "08.30", "08.45", "09.00"};
    const QList<QStringList> times = {grid, grid.mid(0, 3), grid, grid, grid, grid};
    const QStringList labels = {kDay1, kDay2, "", "", "", ""};

    // Read in one go; the same code twice gives the same column.
    const auto read = Deployment::teacherColumns({"MÜL", "mül", "", "MÜL"}, labels, times);
    QVERIFY(read);
    const QList<Deployment::TeacherColumn>& columns = *read;
    QCOMPARE(columns.size(), 4);
    QCOMPARE(filled(columns[0]), QStringList({"0/0:S", "0/4:v", "1/1:am"}));
    QVERIFY(filled(columns[1]).isEmpty());  // codes are compared as typed
    QCOMPARE(filled(columns[2]), QStringList({"1/2:S"}));
    QCOMPARE(columns[3], columns[0]);
    QCOMPARE(columns[0].size(), 6);
    QCOMPARE(columns[0][1].size(), 3);

    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'SperrungLehrer'.");
    program.exec("DROP TABLE SperrungLehrer");
    QVERIFY(!Deployment::teacherColumns({"MÜL", "SCH"}, labels, times));
    QCOMPARE(dialogs.messages().size(), 1);
}

void TestDeployment::paging_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("presses");  // 'r' on, 'l' back
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("labels");

    const QStringList d = dayList(13);
    QTest::newRow("eight: opening") << 8 << "" << 0 << d.mid(0, 6);
    QTest::newRow("eight: on") << 8 << "r" << 6 << QStringList({d[6], d[7], "", "", "", ""});
    QTest::newRow("eight: on twice") << 8 << "rr" << 6 << QStringList({d[6], d[7], "", "", "", ""});
    QTest::newRow("eight: on, back") << 8 << "rl" << 0 << d.mid(0, 6);
    QTest::newRow("eight: back on the first page") << 8 << "rll" << 0 << d.mid(0, 6);
    QTest::newRow("six: on changes nothing") << 6 << "r" << 0 << d.mid(0, 6);
    QTest::newRow("thirteen: on twice")
        << 13 << "rr" << 12 << QStringList({d[12], "", "", "", "", ""});
    QTest::newRow("thirteen: on three times")
        << 13 << "rrr" << 12 << QStringList({d[12], "", "", "", "", ""});
    QTest::newRow("thirteen: back from 13") << 13 << "rrl" << 6 << d.mid(6, 6);
    QTest::newRow("three") << 3 << "r" << 0 << QStringList({d[0], d[1], d[2], "", "", ""});
}

void TestDeployment::paging() {
    QFETCH(int, days);
    QFETCH(QString, presses);
    QFETCH(int, first);
    QFETCH(QStringList, labels);

    const QStringList list = dayList(days);
    Deployment::Page page = Deployment::firstPage(list);
    for (QChar c : presses) {
        if (c == 'r')
            Deployment::pageOn(page, list);
        else
            Deployment::pageBack(page, list);
    }
    QCOMPARE(page.first, first);
    QCOMPARE(page.labels, labels);
}

void TestDeployment::pagesPerDayAndTeachers_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("teachers");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("lastHeads");

    QTest::newRow("no teacher") << 2 << 0 << 2 << QStringList();
    QTest::newRow("15 teachers") << 2 << 15 << 2 << QStringList();
    QTest::newRow("16 teachers") << 2 << 16 << 4 << QStringList({"T16@60-90"});
    QTest::newRow("20 teachers") << 1 << 20 << 2
                                 << QStringList({"T16@60-90", "T17@90-120", "T18@120-150",
                                                 "T19@150-180", "T20@180-210"});
    QTest::newRow("30 teachers") << 2 << 30 << 4 << QStringList();
    QTest::newRow("no exam day") << 0 << 5 << 0 << QStringList();
}

void TestDeployment::pagesPerDayAndTeachers() {
    QFETCH(int, days);
    QFETCH(int, teachers);
    QFETCH(int, pages);
    QFETCH(QStringList, lastHeads);

    TestProgram program;
    program.openDatabase();
    g.mTage = dayList(days);
    setDayGrid("08.00", "18.00", 15);
    const QList<DeploymentPrint::Page> printed =
        DeploymentPrint::layout(teacherCodes(teachers), 842);
    QCOMPARE(printed.size(), pages);
    for (int p = 0; p < printed.size(); ++p) {
        // Every page repeats the day heading, every time row and the six rules.
        const QString day = dayList(days)[p * days / pages];
        QCOMPARE(printed[p].items.first().text, day);
        QCOMPARE(timeLabels(printed[p]).size(), 41);
        QCOMPARE(rules(printed[p]).size(), 6);
        QCOMPARE(printed[p].textSize, p == 0 ? 0.0 : 13.0);
    }
    if (!lastHeads.isEmpty()) QCOMPARE(columnHeads(printed.last()), lastHeads);
    if (teachers == 15) QCOMPARE(columnHeads(printed.first()).last(), QString("T15@480-510"));
}

void TestDeployment::gridPositions_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QString>("lastTime");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<QString>("lastSeparator");
    QTest::addColumn<int>("rulesEnd");

    QTest::newRow("15 minutes") << 15 << 74 << "18.00" << 674 << "682" << 698;
    QTest::newRow("10 minutes") << 10 << 70 << "18.00" << 820 << "826" << 840;
}

void TestDeployment::gridPositions() {
    QFETCH(int, grid);
    QFETCH(int, firstRow);
    QFETCH(QString, lastTime);
    QFETCH(int, lastRow);
    QFETCH(QString, lastSeparator);
    QFETCH(int, rulesEnd);

    TestProgram program;
    program.openDatabase();
    g.mTage = {kDay1};
    setDayGrid("08.00", "18.00", grid);
    const QList<DeploymentPrint::Page> pages = DeploymentPrint::layout({"MÜL"}, 842);
    QCOMPARE(pages.size(), 1);
    const DeploymentPrint::Page& page = pages[0];

    const QList<Item> texts = itemsOf(page, Item::Text);
    QCOMPARE(texts[0].text, kDay1);
    QCOMPARE(QPoint(texts[0].x1, texts[0].y1), QPoint(25, 25));
    QCOMPARE(QPoint(texts[1].x1, texts[1].y1), QPoint(25, firstRow));
    QCOMPARE(QPoint(texts[2].x1, texts[2].y1), QPoint(515, firstRow));
    QCOMPARE(texts.last().text, lastTime);
    QCOMPARE(QPoint(texts.last().x1, texts.last().y1), QPoint(515, lastRow));
    QCOMPARE(columnHeads(page), QStringList({"MÜL@60-90"}));
    QCOMPARE(separators(page).first(), QString("58"));  // the rule under the heads
    QCOMPARE(separators(page).at(1), QString(grid == 15 ? "82" : "76"));
    QCOMPARE(separators(page).last(), lastSeparator);
    QCOMPARE(rules(page),
             QStringList(
                 {"60:42-" + QString::number(rulesEnd), "150:42-" + QString::number(rulesEnd),
                  "240:42-" + QString::number(rulesEnd), "330:42-" + QString::number(rulesEnd),
                  "420:42-" + QString::number(rulesEnd), "510:42-" + QString::number(rulesEnd)}));
}

void TestDeployment::cellsOfTheSelectedTeachers() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").oralDays({kDay1});
    f.block("SCH", kDay1, "10.00", "v");  // another year group counts
    f.yearGroup("Abi25").oralDays({kDay1, kDay2});
    f.block("MÜL", kDay1, "08.00", "P");
    f.block("MÜL", kDay1, "08.00", "S");  // the later of one start wins
    f.block("MÜL", kDay1, "8.15", "am");
    f.block("MÜL", kDay1, "07.55", "as");  // no time of the grid
    f.block("MÜL", kDay2, "09.00", "ap");
    f.block("KRA", kDay1, "09.00", "S");  // not selected
    f.makeCurrent();

    // Cells as "x1 y text" in the order drawn.
    const auto cells = [](const DeploymentPrint::Page& page) {
        QStringList out;
        for (const Item& item : itemsOf(page, Item::Centred))
            if (item.y1 > 55)
                out << QStringLiteral("%1 %2 %3").arg(item.x1).arg(item.y1).arg(item.text);
        return out;
    };
    const QList<DeploymentPrint::Page> pages = DeploymentPrint::layout({"MÜL", "SCH"}, 842);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(cells(pages[0]), QStringList({"60 74 S", "60 98 am", "90 194 v"}));
    QCOMPARE(cells(pages[1]), QStringList({"60 134 ap"}));

    // A failed read prints nothing but is reported.
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'SperrungLehrer'.");
    program.exec("DROP TABLE SperrungLehrer");
    QVERIFY(DeploymentPrint::layout({"MÜL"}, 842).isEmpty());
}

void TestDeployment::longGridsContinueOnNewPages_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("height");

    QTest::newRow("5 minutes on A4") << 5 << 842;
    QTest::newRow("15 minutes on landscape A4") << 15 << 595;
}

void TestDeployment::longGridsContinueOnNewPages() {
    QFETCH(int, grid);
    QFETCH(int, height);

    TestProgram program;
    program.openDatabase();
    g.mTage = {kDay1, kDay2};
    setDayGrid("08.00", "18.00", grid);
    const QList<DeploymentPrint::Page> pages = DeploymentPrint::layout(teacherCodes(3), height);
    QVERIFY(pages.size() > 2);

    QStringList times;
    for (const DeploymentPrint::Page& page : pages) {
        QVERIFY2(bottom(page) <= height, qPrintable(QString::number(bottom(page))));
        QCOMPARE(columnHeads(page).size(), 3);
        QCOMPARE(rules(page).size(), 6);
        // The rules end at the page's last row (and its separator).
        const int lastRow = itemsOf(page, Item::Text).last().y1;
        const int end = rules(page).first().section('-', 1).toInt();
        QVERIFY(end > lastRow && end <= lastRow + 2 * (grid == 5 ? 10 : 12));
        times << timeLabels(page);
    }
    // Every time row of both days is printed once.
    QCOMPARE(times.size(), 2 * (g.mZeitenAnz + 1));
    QCOMPARE(times.first(), QString("08.00"));
    QCOMPARE(times.last(), QString("18.00"));
}

void TestDeployment::aDayTakesItsFewestPages_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<QMarginsF>("margins");  // of the page set-up
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("pagesPerDay");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("cut");  // the head of "WWWWWW" as printed
    const QSize portrait(595, 842), landscape(842, 595);
    const QStringList plain = teacherCodes(3);
    // Set at 9 points to fit their columns, at 11 on a page drawn as laid out.
    const QStringList wide{"WWW", "MWM", "WMW"};
    // Too wide for its column even at 6 points: cut at 6 points as printed, whatever the
    // scale, so it takes the day no further page; it keeps what fits at 6 points as printed.
    const QStringList tooWide{"T01", "WWWWWW", "T03"}, wideAndTooWide{"WWW", "WWWWWW", "WMW"};
    const QMarginsF none, m10(10, 10, 10, 10), m18(18, 18, 18, 18), m36(36, 36, 36, 36),
        m57(57, 57, 57, 57);
    // 61 rows of ten minutes reach 840 below the origin: one page, drawn smaller.
    QTest::newRow("10 minutes, no margins") << 10 << portrait << none << plain << 1 << 1.0 << "";
    QTest::newRow("10 minutes, 10 pt margins")
        << 10 << portrait << m10 << plain << 1 << 822 / 840.0 << "";
    QTest::newRow("10 minutes, 36 pt margins")
        << 10 << portrait << m36 << plain << 1 << 770 / 840.0 << "";
    QTest::newRow("10 minutes, 57 pt margins, wide codes")
        << 10 << portrait << m57 << wide << 1 << 728 / 840.0 << "";
    QTest::newRow("10 minutes, 36 pt margins, a code too wide even at 6 points")
        << 10 << portrait << m36 << tooWide << 1 << 770 / 840.0 << "WWW…";
    QTest::newRow("15 minutes, 36 pt margins, a code too wide even at 6 points")
        << 15 << portrait << m36 << tooWide << 1 << 523 / 550.0 << "WWW…";
    // Its column 28 wide prints 18.6 wide at 559 / 840, 16.0 at 481 / 840: "WW…" at 6 points
    // takes 17.9.
    QTest::newRow("10 minutes, landscape, 18 pt margins, a code too wide even at 6 points")
        << 10 << landscape << m18 << tooWide << 1 << 559 / 840.0 << "WW…";
    QTest::newRow("10 minutes, landscape, 57 pt margins, a code too wide even at 6 points")
        << 10 << landscape << m57 << tooWide << 1 << 481 / 840.0 << "W…";
    QTest::newRow("15 minutes, landscape, 18 pt margins, a code too wide even at 6 points")
        << 15 << landscape << m18 << tooWide << 1 << 559 / 698.0 << "WW…";
    QTest::newRow("15 minutes, landscape, 57 pt margins, a code too wide even at 6 points")
        << 15 << landscape << m57 << tooWide << 1 << 481 / 698.0 << "WW…";
    // Drawn on one page the codes would print under 6 points: two pages as laid out.
    QTest::newRow("10 minutes, landscape, 18 pt margins, wide codes")
        << 10 << landscape << m18 << wide << 2 << 1.0 << "";
    QTest::newRow("15 minutes, landscape, 57 pt margins, wide codes")
        << 15 << landscape << m57 << wide << 1 << 481 / 698.0 << "";
    // 121 rows of five minutes take two pages at any size: as large as two pages allow, the
    // rows broken as the document breaks them (61 rows on a page end of 840).
    QTest::newRow("5 minutes, no margins") << 5 << portrait << none << plain << 2 << 1.0 << "";
    QTest::newRow("5 minutes, no margins, wide codes")
        << 5 << portrait << none << wide << 2 << 1.0 << "";
    QTest::newRow("5 minutes, 36 pt margins")
        << 5 << portrait << m36 << plain << 2 << 770 / 840.0 << "";
    QTest::newRow("5 minutes, 36 pt margins, a code too wide even at 6 points")
        << 5 << portrait << m36 << tooWide << 2 << 770 / 840.0 << "WWW…";
    QTest::newRow("5 minutes, 57 pt margins, wide codes")
        << 5 << portrait << m57 << wide << 2 << 728 / 840.0 << "";
    // Three pages where two would print the codes under 6 points (41 rows on 590).
    QTest::newRow("5 minutes, landscape, 18 pt margins, wide codes")
        << 5 << landscape << m18 << wide << 3 << 559 / 590.0 << "";
    QTest::newRow("5 minutes, landscape, 18 pt margins, wide codes and one too wide")
        << 5 << landscape << m18 << wideAndTooWide << 3 << 559 / 590.0 << "WWW…";
}

// A day's grid taller than the printable page is drawn smaller as a whole, so that it stays
// on one page, as far as no text (a code set smaller to fit its column included) prints under
// 6 points; else it takes the fewest pages it can at 6 points and is drawn as large as they
// allow. A code that fits its column at no size asks nothing: it is cut at 6 points as
// printed, with as many letters as fit there. Nothing lies off the printable page either way.
void TestDeployment::aDayTakesItsFewestPages() {
    QFETCH(int, grid);
    QFETCH(QSize, paper);
    QFETCH(QMarginsF, margins);
    QFETCH(QStringList, codes);
    QFETCH(int, pagesPerDay);
    QFETCH(double, scale);
    QFETCH(QString, cut);
    TestProgram program;
    program.openDatabase();
    printType(11);
    g.mTage = {kDay1, kDay2};
    setDayGrid("08.00", "18.00", grid);
    const Drucken::Prepared document = DeploymentPrint::prepare(codes);
    QVERIFY(document);
    RecordingPages printer(paper, margins);
    QVERIFY(Drucken::renderOn(printer, *document, paper.width(), paper.height()));
    const auto pages = printer.pages();
    QCOMPARE(pages.size(), 2 * pagesPerDay);
    const QStringList faults = printer.layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join('\n')));
    int rows = 0;
    for (const auto& page : pages) {
        QStringList cuts;
        for (const RecordingTarget::Text& t : page->texts) {
            QVERIFY2(t.size >= Drucken::kSmallestText - 0.01,
                     qPrintable(QStringLiteral("%1 at %2 pt").arg(t.text).arg(t.size)));
            if (t.text == "18.00") ++rows;
            if (t.text.endsWith(QChar(0x2026))) {
                cuts << t.text;
                QVERIFY2(std::abs(t.size - Drucken::kSmallestText) <= 0.05,
                         qPrintable(QStringLiteral("%1 at %2 pt").arg(t.text).arg(t.size)));
            }
        }
        // The column head of the code too wide, cut; nothing else.
        QCOMPARE(cuts, cut.isEmpty() ? QStringList() : QStringList{cut});
    }
    QCOMPARE(rows, 2 * 2);  // at both sides of each day's last row
    // The times in the print font, 11 points, drawn at the scale.
    const double size = pages.first()->find("08.00").size;
    QVERIFY2(std::abs(size - 11 * scale) < 0.01, qPrintable(QString::number(size / 11)));
}

void TestDeployment::drawnOnTheTarget() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25").oralDays({kDay1, kDay2});
    f.block("T01", kDay1, "08.00", "P");
    f.block("T16", kDay1, "08.15", "am");
    f.makeCurrent();
    printType(9);

    // 16 teachers on two days drawn in printer mode: the four pages land on one target in
    // the order drawn.
    RecordingTarget target;
    QPainter painter(&target);
    QPainter* gr = &painter;
    Drucken::print.gPrintOkay = true;
    Drucken::draw(DeploymentPrint::prepare(teacherCodes(16)), gr, 595, 842);
    painter.end();
    const auto points = [&](const RecordingTarget::Text& text) {
        return text.font.pointSizeF() * target.logicalDpiY() / 72.0;
    };
    QStringList headings;
    for (const RecordingTarget::Text& t : target.texts)
        if (t.pos == QPointF(25, 25)) headings << t.text;
    QCOMPARE(headings, QStringList({kDay1, kDay1, kDay2, kDay2}));

    // The first page in the preferences' size, the later ones in 13 points.
    const RecordingTarget::Text row = target.find("08.00");
    QCOMPARE(row.pos, QPointF(25, 74));
    QCOMPARE(points(row), 9.0);
    const RecordingTarget::Text kind = target.find("P");
    QCOMPARE(kind.pos.y(), 74.0);
    QVERIFY(std::abs(kind.pos.x() + kind.width / 2 - 75.5) <= 1);  // centred between 60 and 90
    const RecordingTarget::Text head = target.find("T16");
    QCOMPARE(head.pos.y(), 55.0);
    QVERIFY(std::abs(head.pos.x() + head.width / 2 - 75.5) <= 1);
    QCOMPARE(points(head), 13.0);
    QCOMPARE(target.find("am").pos.y(), 98.0);
    QCOMPARE(points(target.find("am")), 13.0);
    // Per page the rule under the heads, 11 separators and the six vertical rules.
    QCOMPARE(target.lines.size(), 4 * (1 + 11 + 6));
}

QTEST_MAIN(TestDeployment)
#include "tst_deployment.moc"
