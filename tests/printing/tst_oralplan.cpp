// The overall oral exam plan: the cell table of a day built from the records (boxes, marks,
// groups, sequences, the day grid's bounds, room columns and their heads) and its pages
// (column groups of four rooms, days without a grid, text size and row height, the page
// break, the bottom lines under the boxes, the head with logo or school name).

#include "OralSchool.h"

#include <QImage>
#include <QTest>

using globalsModule::g;
using printing::PlanDay;
using namespace printtest;

namespace {

// Rows 1 to count of a room column.
QStringList boxRows(const PlanDay& day, int column, int count) {
    return day.cells.at(column).mid(1, count);
}

QStringList textsAt(const RecordingTarget& page, double x) {
    QStringList out;
    for (const RecordingTarget::Text& t : page.texts)
        if (qAbs(t.pos.x() - x) < 0.5) out << t.text;
    return out;
}

}  // namespace

class TestOralPlan : public QObject {
    Q_OBJECT
  private slots:
    void boxes_data();
    void boxes();
    void roomColumns();
    void sequenceOverlapAndGrid();
    void pagesPerDay_data();
    void pagesPerDay();
    void sizeAndPageBreak_data();
    void sizeAndPageBreak();
    void rulesEndOnTheLastRowsRule_data();
    void rulesEndOnTheLastRowsRule();
    void bottomLines();
    void headWithLogoOrSchool();
};

void TestOralPlan::boxes_data() {
    QTest::addColumn<int>("members");  // 0: a single exam, -1: a presentation exam
    QTest::addColumn<int>("examMinutes");
    QTest::addColumn<int>("deliberation");
    QTest::addColumn<int>("span");  // a group's stored lengths; 0 keeps the fixture's
    QTest::addColumn<QString>("time");
    QTest::addColumn<QStringList>("rows");
    const QString c = QStringLiteral("Mül   Sch  :  Kra");
    // clang-format off
    QTest::newRow("single, span 3") << 0 << 30 << 15 << 0 << "08.00"
        << QStringList{"*A. Alt", "Mathematik", "-" + c, "", ""};
    QTest::newRow("single, span 6") << 0 << 60 << 30 << 0 << "08.00"
        << QStringList{"*A. Alt", "Mathematik", c, "+", "+", "-", ""};
    QTest::newRow("single, span 2") << 0 << 15 << 15 << 0 << "08.00"
        << QStringList{"*A. Alt", "Mathematik", c, ""};
    QTest::newRow("group of two, span 7") << 2 << 30 << 15 << 7 << "08.00"
        << QStringList{"*A. Alt", "*B. Berg", "Mathematik", c, "+", "+", "-", ""};
    QTest::newRow("group of three, span 5") << 3 << 30 << 15 << 5 << "08.00"
        << QStringList{"*A. Alt", "*B. Berg", "*C. Cole", "Mathematik", c, ""};
    QTest::newRow("group of two, span 3") << 2 << 30 << 15 << 3 << "08.00"
        << QStringList{"*A. Alt", "*B. Berg", "-Mathematik", c, ""};
    // The year group's span, not the record's own deliberation.
    QTest::newRow("presentation") << -1 << 30 << 15 << 0 << "08.00"
        << QStringList{"*A. Alt", "Mathematik (P)", "-" + c, ""};
    QTest::newRow("8.15 on 08.15") << 0 << 30 << 15 << 0 << "8.15"
        << QStringList{"", "*A. Alt", "Mathematik", "-" + c, ""};
    QTest::newRow("08.07 off the grid") << 0 << 30 << 15 << 0 << "08.07"
        << QStringList{"", "", "", ""};
    QTest::newRow("empty time") << 0 << 30 << 15 << 0 << ""
        << QStringList{"", "", "", ""};
    // Five member columns: a seventh member count names five.
    QTest::newRow("PAnzSch 7") << 7 << 30 << 15 << 9 << "08.00"
        << QStringList{"*A. Alt", "*B. Berg", "*C. Cole", "*D. Dorn", "*E. Eck", "Mathematik",
                       c, "+", "-", ""};
    // clang-format on
}

void TestOralPlan::boxes() {
    QFETCH(int, members);
    QFETCH(int, examMinutes);
    QFETCH(int, deliberation);
    QFETCH(int, span);
    QFETCH(QString, time);
    QFETCH(QStringList, rows);
    School s;
    s.yg.lengths(examMinutes, {deliberation, 15, 30, 30, 45}, 45);
    const QStringList surnames{"Alt", "Berg", "Cole", "Dorn", "Eck"};
    ExamFixture::Exam e;
    if (members <= 0) {
        e = members == 0 ? s.exam("Alt", "Anna")
                         : s.f.presentation(s.f.student("Alt", "Anna"), "Mat");
    } else {
        QList<ExamFixture::Exam> group;
        for (int m = 0; m < qMin(members, 5); ++m)
            group << s.exam(surnames[m], surnames[m].left(1) + "x");
        e = s.f.group(group);
        e.set({{"PLaenge", span - 1}, {"BLaenge", 1}});
        if (members > 5) e.set({{"PAnzSch", members}});
    }
    e.committee("Mül", "Sch", "Kra").placed(kDay, time, "R1");
    s.f.makeCurrent();
    const PlanDay day = s.day({"R1"});
    QCOMPARE(day.roomColumns(), 1);
    QCOMPARE(boxRows(day, 1, int(rows.size())), rows);
}

void TestOralPlan::roomColumns() {
    School s;
    s.yg.coupling("K1", "R5", "B1");
    s.exam("Alt", "Anna").placed(kDay, "08.00", "R2");
    s.exam("Berg", "Ben").placed(kDay, "08.00", "K1");
    s.exam("Cole", "Cem").placed(kDay, "09.00", "R5");
    s.exam("Dorn", "Dana").placed(kDay2, "08.00", "R1");
    // A room whose only record is a sequence header still has its column, without a box.
    s.f.sequence({s.exam("Eck", "Eva"), s.exam("Fay", "Fin")})
        .set({{"Tag", kDay}, {"Zeit", "10.00"}, {"Raum", "R7"}});
    s.f.makeCurrent();

    const PlanDay day = s.day({"R1", "R2", "K1", "R5", "R7"});
    QCOMPARE(day.roomColumns(), 4);
    QStringList heads;
    for (int c = 1; c <= 4; ++c) heads << day.cells[c][0];
    // R1 has nothing that day; the coupling is headed with its exam room.
    QCOMPARE(heads, QStringList({"R2", "R5", "R5", "R7"}));
    QCOMPARE(day.cells[2][1], "*B. Berg");
    QCOMPARE(day.cells[3][5], "*C. Cole");
    QCOMPARE(day.cells[4].join(""), "R7");
    QCOMPARE(day.dayText, kDay);
    QCOMPARE(day.dateText, "Dienstag, 12. Mai 2026");
    QCOMPARE(s.day({"R3"}).roomColumns(), 0);

    // A listed day in another form is queried in the stored form; one that is no date as it
    // stands, and its head shows it so.
    QCOMPARE(s.day({"R1"}, "13.5.2026").roomColumns(), 1);
    const PlanDay odd = s.day({"R1"}, "Reserve");
    QCOMPARE(odd.roomColumns(), 0);
    QCOMPARE(odd.dateText, "Reserve");
}

void TestOralPlan::sequenceOverlapAndGrid() {
    School s;
    s.yg.grid(15, "08.00", "10.00");  // Z = 8: rows 0 to 9
    s.f.sequence({s.exam("Alt", "Anna"), s.exam("Berg", "Ben"), s.exam("Cole", "Cem")})
        .placed(kDay, "08.00", "R1");
    s.exam("Dorn", "Dana").placed(kDay, "08.00", "R2");
    s.exam("Eck", "Eva", "Deu").placed(kDay, "08.15", "R2");  // overwrites from its start row
    s.exam("Fay", "Fin").placed(kDay, "09.45", "R3");         // clipped at the day's end
    s.f.makeCurrent();
    const PlanDay day = s.day({"R1", "R2", "R3"});
    QCOMPARE(day.cells[0].size(), 10);
    // Three boxes of span 3 one after the other; the header adds nothing.
    QCOMPARE(boxRows(day, 1, 9),
             QStringList({"*A. Alt", "Mathematik", "-     :  ", "*B. Berg", "Mathematik",
                          "-     :  ", "*C. Cole", "Mathematik", "-     :  "}));
    QCOMPARE(boxRows(day, 2, 5), QStringList({"*D. Dorn", "*E. Eck", "Deutsch", "-     :  ", ""}));
    QCOMPARE(boxRows(day, 3, 9),
             QStringList({"", "", "", "", "", "", "", "*F. Fay", "Mathematik"}));
}

void TestOralPlan::pagesPerDay_data() {
    QTest::addColumn<int>("rooms");           // with exams on the first day
    QTest::addColumn<QList<int>>("columns");  // present room columns, page by page
    QTest::newRow("0") << 0 << QList<int>{};
    QTest::newRow("1") << 1 << QList<int>{1};
    QTest::newRow("5") << 5 << QList<int>{4, 1};
    QTest::newRow("9") << 9 << QList<int>{4, 4, 1};
}

void TestOralPlan::pagesPerDay() {
    QFETCH(int, rooms);
    QFETCH(QList<int>, columns);
    School s;
    for (int r = 1; r <= rooms; ++r)
        s.exam("Alt", "Anna").placed(kDay, "08.00", QStringLiteral("R%1").arg(r));
    s.exam("Berg", "Ben").placed(kDay2, "08.00", "R1");
    s.f.makeCurrent();

    // The first day alone: no grid leaves the document's one empty page.
    oraldoc::Pages pages = draw(0, selection({kDay}, School::rooms(9)));
    QCOMPARE(int(pages.size()), qMax(1, int(columns.size())));
    for (int p = 0; p < columns.size(); ++p) {
        const int n = columns[p];
        // Room names in the head row at x 71, 177, 321, 423; time columns at the right.
        QCOMPARE(textsAt(pages[p], 71).size() > 0, true);
        QCOMPARE(qRound(pages[p].find("A. Alt").pos.y()), 40 + 2 * 14 + 7);
        int names = 0;
        for (const RecordingTarget::Text& t : pages[p].texts) names += t.text == "A. Alt";
        QCOMPARE(names, n);
        QCOMPARE(textsAt(pages[p], 71).first(), QStringLiteral("R%1").arg(1 + 4 * p));
    }
    if (rooms == 0) QVERIFY(pages[0].texts.isEmpty());

    // Both days: a day without a grid takes no page, the next one uses the first page.
    pages = draw(0, selection({kDay, kDay2}, School::rooms(9)));
    QCOMPARE(int(pages.size()), int(columns.size()) + 1);
    QVERIFY(pages[int(pages.size()) - 1].find("Mittwoch, 13. Mai 2026").text.size() > 0);
    QVERIFY(lowest(pages) <= 842);
}

void TestOralPlan::sizeAndPageBreak_data() {
    QTest::addColumn<int>("raster");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("firstOnPage2");
    QTest::newRow("Z 48") << 5 << "12.00" << 12.0 << 14 << 1 << "";
    QTest::newRow("Z 49") << 5 << "12.05" << 9.0 << 11 << 1 << "";
    QTest::newRow("5 minutes, 08.00-18.00") << 5 << "18.00" << 9.0 << 11 << 2 << "13.15";
}

void TestOralPlan::sizeAndPageBreak() {
    QFETCH(int, raster);
    QFETCH(QString, end);
    QFETCH(double, size);
    QFETCH(int, rowHeight);
    QFETCH(int, pages);
    QFETCH(QString, firstOnPage2);
    School s;
    s.yg.grid(raster, "08.00", end);
    s.exam("Alt", "Anna").placed(kDay, "08.00", "R1");
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(0, selection({kDay}, {"R1"}));
    QCOMPARE(int(rec.size()), pages);
    const RecordingTarget::Text first = rec[0].find("08.00");
    QCOMPARE(first.font.pointSizeF(), size);
    // G = 40; head row at G + h, its double rule below, slot row 1 at G + 2h + 7.
    QCOMPARE(qRound(rec[0].find("R1").pos.y()), 40 + rowHeight);
    QCOMPARE(qRound(first.pos.y()), 40 + 2 * rowHeight + 7);
    QCOMPARE(qRound(rec[0].find("08.05").pos.y()), 40 + 3 * rowHeight + 7);
    if (pages < 2) return;
    // The row that would pass 752 opens the next page right under the head, no room names.
    QCOMPARE(rec[1].texts.at(2).text, firstOnPage2);
    QCOMPARE(qRound(rec[1].texts.at(2).pos.y()), 40 + rowHeight);
    QVERIFY(rec[1].find("R1").text.isEmpty());
    QVERIFY(rec[0].find("13.10").pos.y() <= 752);
    QVERIFY(lowest(rec) <= 842);
}

void TestOralPlan::rulesEndOnTheLastRowsRule_data() {
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<QMarginsF>("margins");  // of the page set-up
    QTest::addColumn<int>("pages");
    const QMarginsF m57(57, 57, 57, 57);
    QTest::newRow("A4") << QSize(595, 842) << QMarginsF() << 2;
    // The rule that closes a page lies within 2 points of the printable area's lower edge.
    QTest::newRow("A4 landscape, 57 pt margins") << QSize(842, 595) << m57 << 4;
}

// On every page of a day broken over pages, the column rules run down to the rule that ends
// its rows, on the printable page: at a page break the rule where the next row would stand,
// at the day's end the last row's.
void TestOralPlan::rulesEndOnTheLastRowsRule() {
    QFETCH(QSize, paper);
    QFETCH(QMarginsF, margins);
    QFETCH(int, pages);
    School s;
    s.yg.grid(5, "08.00", "18.00");
    for (int r = 1; r <= 4; ++r)
        s.exam("Alt", "Anna").placed(kDay, "08.00", QStringLiteral("R%1").arg(r));
    s.f.makeCurrent();
    const Drucken::Prepared plan =
        printing::oralDocuments()[0].routine(selection({kDay}, School::rooms(4)));
    QVERIFY(plan);
    RecordingPages printer(paper, margins);
    QVERIFY(Drucken::renderOn(printer, *plan, paper.width(), paper.height()));
    QCOMPARE(printer.pages().size(), pages);
    const QStringList faults = printer.layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    for (const auto& page : printer.pages()) {
        double lastRule = 0;
        for (const RecordingTarget::Line& l : page->lines)
            if (l.line.y1() == l.line.y2()) lastRule = std::max(lastRule, l.line.y1());
        QStringList rules;
        for (const RecordingTarget::Line& l : page->lines)
            if (l.line.x1() == l.line.x2() && std::max(l.line.y1(), l.line.y2()) != lastRule)
                rules << QStringLiteral("%1: %2").arg(l.line.x1()).arg(l.line.y2());
        QVERIFY2(rules.isEmpty(),
                 qPrintable(QStringLiteral("last rule %1, rules end at ").arg(lastRule) +
                            rules.join(", ")));
    }
}

void TestOralPlan::bottomLines() {
    School s;
    s.yg.lengths(60, {30, 15, 30, 30, 45}, 15);  // span 6
    s.exam("Alt", "Anna").committee("Mül", "Sch", "Kra").placed(kDay, "08.00", "R1");
    s.exam("Berg", "Ben").placed(kDay, "08.00", "R2");
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(0, selection({kDay}, {"R1", "R2"}));
    // Row r's bottom line at G + (r + 1) h + 9: the segments under the room columns A (62 to
    // 168) and B (168 to 274) only under the box's last row and under free cells.
    const auto segments = [&](int r) {
        QStringList out;
        const double y = 40 + (r + 1) * 14 + 9;
        for (const RecordingTarget::Line& l : rec[0].lines)
            if (l.line.y1() == y && l.line.y2() == y)
                out << QStringLiteral("%1-%2").arg(l.line.x1()).arg(l.line.x2());
        return out;
    };
    for (int r = 1; r <= 5; ++r) QCOMPARE(segments(r), QStringList({"25-62", "274-314"}));
    QCOMPARE(segments(6), QStringList({"25-62", "62-168", "168-274", "274-314"}));
    QCOMPARE(segments(7), QStringList({"25-62", "62-168", "168-274", "274-314"}));
    // The committee line is plain, the name bold.
    QVERIFY(rec[0].find("A. Alt").font.bold());
    QVERIFY(!rec[0].find("Mathematik").font.bold());
    QVERIFY(!rec[0].find("08.15").font.bold());
}

void TestOralPlan::headWithLogoOrSchool() {
    School s;
    s.exam("Alt", "Anna").placed(kDay, "08.00", "R1");
    s.f.makeCurrent();
    g.Schule = QStringLiteral("Gymnasium Nord");
    printing::OralSelection sel = selection({kDay}, {"R1"});
    sel.RandLi = QStringLiteral("20");
    sel.RandOb = QStringLiteral("10");

    oraldoc::Pages rec = draw(0, sel);
    QCOMPARE(rec[0].find("Mündliche").text, "Mündliche Prüfungen im Abitur 2026 - Gymnasium Nord");
    QCOMPARE(rec[0].find("Mündliche").pos.toPoint(), QPoint(50, 40));
    const RecordingTarget::Text date = rec[0].find("Dienstag");
    QCOMPARE(date.text, "Dienstag, 12. Mai 2026");
    QCOMPARE(qRound(date.pos.x() + date.width), 570);
    QVERIFY(rec[0].pictures.isEmpty());

    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QVERIFY(logo.save(s.program.path("Logo.png")));
    sel.CheckLogo = true;
    rec = draw(0, sel);
    QCOMPARE(rec[0].find("Mündliche").text, "Mündliche Prüfungen im Abitur 2026");
    QCOMPARE(rec[0].pictures.size(), 1);
    QCOMPARE(rec[0].pictures[0].target, QRectF(270, 0, 2, 1));  // at x 270 whatever L is

    s.f.yearGroup("PrL26", "PrL").year(2026).oralDays({kDay}).rooms("m", {"R1"});
    s.exam("Berg", "Ben").placed(kDay, "08.00", "R1");
    s.f.makeCurrent();
    sel.CheckLogo = false;
    rec = draw(0, sel);
    QCOMPARE(rec[0].find("Präsentations").text, "Präsentationsprüfungen - Gymnasium Nord");
}

QTEST_MAIN(TestOralPlan)
#include "tst_oralplan.moc"
