// The overall written exam plan through the written dispatcher: what a day, a room and an
// area print (supervisors by time value, the management member, other year groups' blocks),
// the kinds of year group, the days passed over, its page breaks, after which nothing is drawn
// below the page limit and no row is lost, and the supervision time columns: up to seven where
// they always stood, more between the rule after the management column and the page's right
// edge, each wide enough for its supervisor's code; a plan wider than the printable area is
// drawn smaller, every code and head whole and the heads in one size.

#include "WrittenDocTest.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/RecordingTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;
using namespace writtentest;

namespace {

const QStringList kDays{"14.04.2025", "15.04.2025"};

struct Plan {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};

    explicit Plan(const QString& kind = QStringLiteral("Abi"),
                  const QStringList& times = {"10.30", "08.00"}, const QStringList& areas = {"F1"},
                  const QStringList& days = kDays) {
        f.yearGroup("Other");
        f.yearGroup("Abi25", kind)
            .year(2025)
            .writtenDays(days)
            .rooms("s", {"S1", "S2"})
            .rooms("as", areas)
            .supervisionTimes(times);
        program.exec("UPDATE Jahrgaenge SET Schule = 'Gym Nord' WHERE Jahrgang = 'Abi25'");
        f.subject("Deu", "Deutsch");
        f.subject("Mat", "Mathematik");
        printType();
    }

    void course(const QString& day, const QString& room, const QString& subject = "Deu",
                const QString& nr = "1") {
        f.course(subject, "MÜL",
                 {{"Tag", day}, {"Raum", room}, {"KursNr", nr}, {"KursSchZ", 12}, {"sLaenge", 4}});
    }

    Pages run(const QStringList& listed = kDays, int height = 842) {
        f.makeCurrent();
        printType();
        printing::WrittenSelection s;
        s.dru = 0;
        s.ListTage = rows(listed, {});  // the plan ignores the selection
        return render(s, 595, height);
    }

    // The plan of the listed days as the printer gets it, in the program's own print type
    // (Arial, in points), for a page set-up with these margins and the window's left margin
    // "links"; scale says how much smaller the engine drew it. Nothing when it was not drawn.
    std::unique_ptr<RecordingPages> printedPages(const QMarginsF& margins, int links = 0,
                                                 const QStringList& listed = kDays) {
        f.makeCurrent();
        printType(points, "Arial");
        printing::WrittenSelection s;
        s.dru = 0;
        s.ListTage = rows(listed, {});
        s.RandLi = QString::number(links);
        const printing::Dispatch d = printing::writtenDispatch(s);
        if (!d.check()) return {};
        const Drucken::Prepared document = d.prepare();
        if (!document) return {};
        scale = Drucken::scaleFor(document->extent(), 595, 842, margins);
        auto pages = std::make_unique<RecordingPages>(QSize(595, 842), margins);
        if (!Drucken::renderOn(*pages, *document, 595, 842)) return {};
        return pages;
    }
    // Its first page, for the same margins on every side.
    std::shared_ptr<RecordingTarget> printed(int margins = 0, int links = 0) {
        const auto pages = printedPages(QMarginsF(margins, margins, margins, margins), links);
        return pages ? pages->pages().value(0) : nullptr;
    }
    double scale = 1;
    qint64 points = 11;
};

// n supervision times half an hour apart from 07.30: those from ten o'clock are the widest.
QStringList halfHours(int n) {
    QStringList times;
    for (int i = 0; i < n; ++i)
        times << QStringLiteral("%1.%2")
                     .arg(7 + (i + 1) / 2, 2, 10, QChar('0'))
                     .arg(i % 2 ? 0 : 30, 2, 10, QChar('0'));
    return times;
}

// A plan of the first day with a course in S1 and a supervisor at every time in S1 and F1;
// none anywhere for an empty room code, as before the supervisions are planned.
std::shared_ptr<RecordingTarget> supervisedAtEveryTime(Plan& plan, const QStringList& times,
                                                       int margins = 0, int links = 0,
                                                       const QString& room = "MÜL",
                                                       const QString& area = "KRA") {
    plan.course(kDays[0], "S1");
    for (const QString& time : room.isEmpty() ? QStringList() : times) {
        plan.f.block(room, kDays[0], time, "ap", "S1");
        plan.f.block(area, kDays[0], time, "as", "F1");
    }
    plan.f.insert("SLtng",
                  {{"Jahrgang", "Abi25"}, {"Tag", kDays[0]}, {"Raum", "S1"}, {"SL", "SLB"}});
    return plan.printed(margins, links);
}

// The texts on a baseline from x on, left to right.
QList<RecordingTarget::Text> textsAt(const RecordingTarget& page, int baseline, double x) {
    QList<RecordingTarget::Text> found;
    for (const RecordingTarget::Text& t : page.texts)
        if (qRound(t.pos.y()) == baseline && t.pos.x() >= x) found << t;
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.pos.x() < b.pos.x(); });
    return found;
}

// The codes and heads of the time columns, on a page where the plan stands from the set-up's
// margins and the window's left margin links, drawn at scale: every two on a baseline that come
// closer than a point, and every one within a point of a rule.
QStringList crowdedColumns(const RecordingTarget& page, int margins, int links, double scale) {
    const double gridLeft = margins + (links + 380) * scale;
    return page.crowded(QRectF(QPointF(gridLeft - 25 * scale, margins + 50 * scale),
                               page.printable().bottomRight()),
                        scale);
}

double centre(const RecordingTarget::Text& t) {
    return t.pos.x() + t.width / 2;
}

// The rows below the page head.
QStringList body(const PageRecord& page) {
    return textRows(page).mid(3);
}

}  // namespace

class TestWrittenPlan : public QObject {
    Q_OBJECT
  private slots:
    void head_data();
    void head();
    void emptyPlan();
    void days_data();
    void days();
    void breaks_data();
    void breaks();
    void fewTimesAsBefore_data();
    void fewTimesAsBefore();
    void manyTimes_data();
    void manyTimes();
    void headsInTwoLines_data();
    void headsInTwoLines();
    void closingLinesOnThePage_data();
    void closingLinesOnThePage();
};

void TestWrittenPlan::head_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("Abi") << "Abi" << QStringList{"10.30", "08.00"}
                         << QStringList{"Schriftliche Abiturprüfungen 2025 - Gym Nord",
                                        "Aufsichten", "Tag|Raum|Kurs|Ref.|Prfl.|Stdn|SL|8.00|10.30",
                                        "Aufsichtszeiten:|1.: 8.00|2.: 10.30"};
    QTest::newRow("SEKI") << "SEKI" << QStringList{"08.00"}
                          << QStringList{"Schriftliche Prüfungen 2025 - Gym Nord", "Aufsichten",
                                         "Tag|Raum|Kurs|Ref.|Prfl.|Stdn|8.00",
                                         "Aufsichtszeiten:|1.: 8.00"};
    QTest::newRow("no times") << "Abi" << QStringList{}
                              << QStringList{"Schriftliche Abiturprüfungen 2025 - Gym Nord",
                                             "Aufsichten", "Tag|Raum|Kurs|Ref.|Prfl.|Stdn|SL",
                                             "Aufsichtszeiten:"};
}

void TestWrittenPlan::head() {
    QFETCH(QString, kind);
    QFETCH(QStringList, times);
    QFETCH(QStringList, rows);
    Plan plan(kind, times);
    const Pages pages = plan.run();
    QCOMPARE(pages.count(), 1);
    QCOMPARE(textRows(pages[0]), rows);
}

void TestWrittenPlan::emptyPlan() {
    // No day: the grid from the head's line down to the row base, the legend under it.
    Plan plan;
    const Pages pages = plan.run({});
    const int H = int(lineHeight(10) + 5);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(baselines(pages[0], "Aufsichtszeiten:"), QList<int>{80 + 10 + H});
    int verticals = 0;
    for (const QLineF& l : pages[0].lines) {
        if (qRound(l.x1()) == qRound(l.x2()) && qRound(l.y1()) == 40 && qRound(l.y2()) == 80)
            ++verticals;
    }
    QCOMPARE(verticals, 9);
    QCOMPARE(lowestLine(pages[0]), 80);
}

void TestWrittenPlan::days_data() {
    QTest::addColumn<QStringList>("courses");  // day;room;subject;nr
    QTest::addColumn<QStringList>("blocks");   // teacher;day;time;room;kind;year group
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("one course row") << QStringList{"14.04.2025;S1;Deu;1"} << QStringList{}
                                    << QStringList{"Montag|S1|K Deutsch 1|MÜL|12|4|SLA", "14.04.",
                                                   "Aufsichtszeiten:|1.: 8.00|2.: 10.30"};
    QTest::newRow("rooms in list order, days in list order")
        << QStringList{"15.04.2025;S1;Mat;2", "14.04.2025;S2;Deu;1", "14.04.2025;S1;Deu;3"}
        << QStringList{} << QStringList{"Montag|S1|K Deutsch 3|MÜL|12|4|SLA",
                                        "14.04.",
                                        "S2|K Deutsch 1|MÜL|12|4",
                                        "Dienstag|S1|K Mathematik 2|MÜL|12|4",
                                        "15.04.",
                                        "Aufsichtszeiten:|1.: 8.00|2.: 10.30"};
    QTest::newRow("supervisors by time value, the last one read, any year group")
        << QStringList{"14.04.2025;S1;Deu;1", "14.04.2025;S2;Mat;1"}
        << QStringList{"AAA;14.04.2025;8.00;S1;ap;Abi25",  "BBB;14.04.2025;10.30;S1;ap;Abi25",
                       "CCC;14.04.2025;10.30;S1;ap;Abi25", "DDD;14.04.2025;09.00;S1;ap;Abi25",
                       "EEE;14.04.2025;08.00;S2;ap;Other", "FFF;14.04.2025;08.00;S1;as;Abi25",
                       "GGG;15.04.2025;08.00;S2;ap;Abi25"}
        << QStringList{"Montag|S1|K Deutsch 1|MÜL|12|4|SLA|AAA|CCC", "14.04.",
                       "S2|K Mathematik 1|MÜL|12|4|EEE", "Aufsichtszeiten:|1.: 8.00|2.: 10.30"};
    QTest::newRow("areas after the rooms, ordered by time")
        << QStringList{"14.04.2025;S1;Deu;1", "14.04.2025;S1;Mat;1"}
        << QStringList{"ASB;14.04.2025;10.30;F1;as;Abi25", "ASA;14.04.2025;08.00;F1;as;Other",
                       "APX;14.04.2025;08.00;F1;ap;Abi25"}
        << QStringList{"Montag|S1|K Deutsch 1|MÜL|12|4|SLA", "14.04.", "K Mathematik 1|MÜL|12|4",
                       "Aufsicht|F1|ASA|ASB", "Aufsichtszeiten:|1.: 8.00|2.: 10.30"};
    QTest::newRow("courses only outside the room list")
        << QStringList{"14.04.2025;X9;Deu;1"} << QStringList{"ASA;14.04.2025;08.00;F1;as;Abi25"}
        << QStringList{"Montag|Aufsicht|F1|ASA", "14.04.", "Aufsichtszeiten:|1.: 8.00|2.: 10.30"};
    QTest::newRow("a day without courses, another year group's courses")
        << QStringList{"15.04.2025;S1;Deu;1;Other"}
        << QStringList{"ASA;14.04.2025;08.00;F1;as;Abi25"}
        << QStringList{"Aufsichtszeiten:|1.: 8.00|2.: 10.30"};
}

void TestWrittenPlan::days() {
    QFETCH(QStringList, courses);
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, rows);
    Plan plan;
    for (const QString& c : courses) {
        const QStringList v = c.split(';');
        if (v.size() > 4) {
            plan.f.insert("Kurse", {{"Jahrgang", v[4]},
                                    {"KursNummer", 99},
                                    {"KursArt", "K"},
                                    {"FachKuerzel", v[2]},
                                    {"KursNr", v[3]},
                                    {"Tag", v[0]},
                                    {"Raum", v[1]}});
            continue;
        }
        plan.course(v[0], v[1], v[2], v[3]);
    }
    for (const QString& b : blocks) {
        const QStringList v = b.split(';');
        plan.f.insert("SperrungLehrer", {{"LehrerKuerzel", v[0]},
                                         {"Tag", v[1]},
                                         {"vonZeit", v[2]},
                                         {"Raum", v[3]},
                                         {"Art", v[4]},
                                         {"Jahrgang", v[5]}});
    }
    plan.f.insert("SLtng",
                  {{"Jahrgang", "Other"}, {"Tag", "14.04.2025"}, {"Raum", "S1"}, {"SL", "SLA"}});
    plan.f.insert("SLtng",
                  {{"Jahrgang", "Abi25"}, {"Tag", "14.04.2025"}, {"Raum", "S1"}, {"SL", "SLB"}});
    // A listed text that is no date is passed over.
    const Pages pages = plan.run({"14.04.2025", "kein Tag", "15.04.2025"});
    QCOMPARE(pages.count(), 1);
    QCOMPARE(body(pages[0]), rows);
}

void TestWrittenPlan::breaks_data() {
    QTest::addColumn<int>("courses");  // in S1 on the first day
    QTest::addColumn<int>("areas");    // area rows of the day
    QTest::addColumn<int>("fit");      // rows that fit on a page below the head
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QStringList>("lastPage");
    const QString legend = QStringLiteral("Aufsichtszeiten:|1.: 8.00|2.: 10.30");
    QTest::newRow("inside a room: day header and room head again")
        << 5 << 0 << 4 << 2
        << QStringList{"Montag|S1|K Deutsch 5|MÜL|12|4|SLB|AAA", "14.04.", legend};
    QTest::newRow("after the day's last row: areas without a day header")
        << 4 << 2 << 4 << 2 << QStringList{"Aufsicht|F1|ASA", "Aufsicht|F2|ASA", legend};
    QTest::newRow("between area rows") << 1 << 5 << 3 << 3 << QStringList{legend};
    QTest::newRow("before the closing lines") << 1 << 0 << 2 << 2 << QStringList{legend};
    QTest::newRow("before the legend") << 2 << 0 << 3 << 2 << QStringList{legend};
}

void TestWrittenPlan::breaks() {
    QFETCH(int, courses);
    QFETCH(int, areas);
    QFETCH(int, fit);
    QFETCH(int, pageCount);
    QFETCH(QStringList, lastPage);
    QStringList areaNames;
    for (int i = 1; i <= areas; ++i) areaNames << QStringLiteral("F%1").arg(i);
    Plan plan("Abi", {"10.30", "08.00"}, areaNames);
    for (int i = 1; i <= courses; ++i) plan.course(kDays[0], "S1", "Deu", QString::number(i));
    for (const QString& area : areaNames) plan.f.block("ASA", kDays[0], "08.00", "as", area);
    plan.f.block("AAA", kDays[0], "08.00", "ap", "S1");
    plan.f.insert("SLtng",
                  {{"Jahrgang", "Abi25"}, {"Tag", kDays[0]}, {"Raum", "S1"}, {"SL", "SLB"}});

    // Rows r = 1, 2, ... stand at 80 + r * H; row `fit` is the last one that stands at least
    // 20 above the page limit (page height - 40).
    const int H = int(lineHeight(10) + 5);
    const int height = 140 + fit * H + 1;
    const Pages pages = plan.run(kDays, height);
    QCOMPARE(pages.count(), pageCount);
    QCOMPARE(body(pages[pageCount - 1]), lastPage);
    // Nothing below the page limit; every course and area row printed once.
    int courseRows = 0, areaRows = 0;
    for (int p = 0; p < pages.count(); ++p) {
        QVERIFY2(lowestText(pages[p]) <= height - 40, qPrintable(QString::number(p)));
        QVERIFY2(lowestLine(pages[p]) <= height - 40, qPrintable(QString::number(p)));
        for (const QString& row : body(pages[p])) {
            if (row.contains("K Deutsch")) ++courseRows;
            if (row.contains("Aufsicht|")) ++areaRows;
        }
    }
    QCOMPARE(courseRows, courses);
    QCOMPARE(areaRows, areas);
}

void TestWrittenPlan::fewTimesAsBefore_data() {
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("drawn");  // what stands from x 355 on: text@x/size
    QTest::newRow("two") << halfHours(2)
                         << QStringList{"SL@361/11", "7.30@383/8", "8.00@407/8", "SLB@357/11",
                                        "MÜL@382/9", "MÜL@404/10", "KRA@381/10", "KRA@405/10"};
    QTest::newRow("seven") << halfHours(7)
                           << QStringList{"SL@361/11",       "7.30@383/8",  "8.00@407/8",
                                          "8.30@431/8",      "9.00@454/8",  "9.30@478/8",
                                          "10.00@500/8",     "10.30@524/8", "SLB@357/11",
                                          "MÜL@382/9",       "MÜL@404/10",  "MÜL@428/10",
                                          "MÜL@453/9",       "MÜL@475/10",  "MÜL@499/10",
                                          "MÜL@523/10",      "KRA@381/10",  "KRA@405/10",
                                          "KRA@429/10",      "KRA@452/10",  "KRA@476/10",
                                          "KRA@500/10",      "KRA@524/10",  "6.: 10.00@410/11",
                                          "7.: 10.30@468/11"};
}

// Up to seven times the columns stand where they always stood, 24 apart within the grid.
void TestWrittenPlan::fewTimesAsBefore() {
    QFETCH(QStringList, times);
    QFETCH(QStringList, drawn);
    Plan plan("Abi", times);
    const std::shared_ptr<RecordingTarget> page = supervisedAtEveryTime(plan, times);
    QVERIFY(page);
    QStringList positions;
    for (const RecordingTarget::Text& t : page->texts)
        if (t.pos.x() >= 355 && t.pos.y() > 60)
            positions
                << QStringLiteral("%1@%2/%3").arg(t.text).arg(t.pos.x()).arg(t.font.pointSizeF());
    QCOMPARE(positions, drawn);
    QList<double> verticals;
    for (const RecordingTarget::Line& l : page->lines)
        if (l.line.x1() == l.line.x2() && !verticals.contains(l.line.x1()))
            verticals << l.line.x1();
    QCOMPARE(verticals, (QList<double>{20, 97, 146, 264, 293, 330, 355, 380, 546}));
}

void TestWrittenPlan::manyTimes_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("margins");   // of the page set-up, on every side
    QTest::addColumn<int>("links");     // the window's left margin
    QTest::addColumn<QString>("code");  // of the room's supervisor
    for (int count : {8, 10, 12})
        for (int margins : {0, 10, 18, 27, 36, 57})
            for (int links : {0, 40, 50})
                QTest::addRow("%d times, %d pt set-up margins, links %d", count, margins, links)
                    << count << margins << links << "MÜL";
    // Five letters need wider columns than three.
    for (int margins : {0, 18, 57})
        QTest::addRow("12 times, %d pt set-up margins, links 40, five letters", margins)
            << 12 << margins << 40 << "SCHMO";
}

// The heads of the time columns of a plan's first page, left to right: the texts right of the
// management column's rule between "Aufsichten" and the double line, on a sheet where the plan
// stands from x left, drawn at scale from the top margin.
QList<RecordingTarget::Text> timeHeads(const RecordingTarget& page, double left, int top,
                                       double scale) {
    QList<RecordingTarget::Text> heads;
    for (const RecordingTarget::Text& t : page.texts)
        if (t.pos.x() > left + 380 * scale && t.pos.y() > top + 56 * scale &&
            t.pos.y() < top + 75 * scale)
            heads << t;
    std::stable_sort(heads.begin(), heads.end(),
                     [](const auto& a, const auto& b) { return a.pos.x() < b.pos.x(); });
    return heads;
}

// More times than the grid was laid out for: the grid widens as far as the printable area
// reaches (the printer's origin sits at the set-up's margin) and no nearer the paper's edge than
// 10 units (scaled with the plan) where the set-up has no margins, each column at least as wide as
// its code and its head need at 7 points; a plan wider than the printable area is drawn
// smaller as a whole. Nothing lies past the printable area or over anything else; every head
// shows its whole time and all in one size, each nearest the column it heads; each supervisor
// stands whole in his time's column, a point clear of his neighbours and the rules; and none
// of them prints smaller than 5 points.
void TestWrittenPlan::manyTimes() {
    QFETCH(int, count);
    QFETCH(int, margins);
    QFETCH(int, links);
    QFETCH(QString, code);
    const QStringList times = halfHours(count);
    Plan plan("Abi", times);
    const std::shared_ptr<RecordingTarget> page =
        supervisedAtEveryTime(plan, times, margins, links, code);
    QVERIFY(page);
    const double scale = plan.scale;
    const QRectF printable = page->printable();
    const double left = margins + links * scale;
    const double gridLeft = left + 380 * scale;
    const QStringList faults = page->layoutFaults() + crowdedColumns(*page, margins, links, scale);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    double right = 0;
    for (const RecordingTarget::Line& l : page->lines) right = std::max(right, l.line.x2());
    QVERIFY2(right <= printable.right() + 0.01, qPrintable(QString::number(right)));
    if (margins == 0)
        QVERIFY2(right <= 595 - 10 * scale + 0.01,
                 qPrintable(QStringLiteral("%1 at scale %2").arg(right).arg(scale)));

    const QList<RecordingTarget::Text> heads = timeHeads(*page, left, margins, scale);
    QStringList shown;
    for (const RecordingTarget::Text& head : heads) {
        shown << head.text;
        QCOMPARE(head.size, heads[0].size);
    }
    QStringList whole;
    for (const QString& time : times) whole << (time.startsWith('0') ? time.mid(1) : time);
    QCOMPARE(shown, whole);
    if (code.size() <= 3) QVERIFY2(heads[0].size >= 5, qPrintable(QString::number(heads[0].size)));

    // The room's supervisors on its row, the area's on the area's.
    for (const auto& [rowName, rowCode] :
         {std::pair{QString("S1"), code}, std::pair{QString("F1"), QString("KRA")}}) {
        const QList<RecordingTarget::Text> row =
            textsAt(*page, qRound(page->find(rowName).pos.y()), gridLeft);
        QCOMPARE(row.size(), count);
        for (int k = 0; k < count; ++k) {
            QCOMPARE(row[k].text, rowCode);
            if (rowCode.size() <= 3)
                QVERIFY2(row[k].size >= 5, qPrintable(QString::number(row[k].size)));
            int nearest = 0;
            for (int h = 1; h < count; ++h)
                if (qAbs(centre(row[k]) - centre(heads[h])) <
                    qAbs(centre(row[k]) - centre(heads[nearest])))
                    nearest = h;
            QCOMPARE(nearest, k);
        }
    }
}

void TestWrittenPlan::headsInTwoLines_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("margins");
    QTest::addColumn<int>("links");
    QTest::addColumn<QString>("code");  // of the room's supervisor; none at all when empty
    QTest::newRow("12 times, no margins") << 12 << 0 << 0 << "MÜL";
    QTest::newRow("10 times, 18 pt set-up margins") << 10 << 18 << 0 << "MÜL";
    QTest::newRow("12 times, 57 pt set-up margins, links 50") << 12 << 57 << 50 << "MÜL";
    // No codes to widen the columns: the heads alone, most of five characters, do.
    QTest::newRow("18 times, no supervisor yet, no margins") << 18 << 0 << 0 << "";
    QTest::newRow("16 times, no supervisor yet, 57 pt set-up margins, links 50")
        << 16 << 57 << 50 << "";
}

// Columns too narrow for every head in one line at 7 points: the heads stand in two lines,
// every other one a line higher, each whole and in 7 points (as drawn smaller with the plan),
// a point clear of the heads beside them on their line.
void TestWrittenPlan::headsInTwoLines() {
    QFETCH(int, count);
    QFETCH(int, margins);
    QFETCH(int, links);
    QFETCH(QString, code);
    const QStringList times = halfHours(count);
    Plan plan("Abi", times);
    const std::shared_ptr<RecordingTarget> page =
        supervisedAtEveryTime(plan, times, margins, links, code);
    QVERIFY(page);
    const double scale = plan.scale;
    const QList<RecordingTarget::Text> heads =
        timeHeads(*page, margins + links * scale, margins, scale);
    QCOMPARE(heads.size(), count);
    for (int k = 0; k < count; ++k) {
        const double baseline = margins + (k % 2 ? 63 : 70) * scale;
        QVERIFY2(qAbs(heads[k].pos.y() - baseline) < 0.01, qPrintable(heads[k].text));
        QCOMPARE(heads[k].size, 7 * scale);
    }
    const QStringList faults = page->layoutFaults() + crowdedColumns(*page, margins, links, scale);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestWrittenPlan::closingLinesOnThePage_data() {
    QTest::addColumn<QMarginsF>("margins");   // of the page set-up
    QTest::addColumn<QList<int>>("courses");  // of the days in turn
    QTest::addColumn<int>("points");          // of the print type
    QTest::newRow("one a day, 27 pt top and bottom")
        << QMarginsF(18, 27, 18, 27) << QList<int>{1} << 11;
    QTest::newRow("three and one, 30 pt top and bottom")
        << QMarginsF(18, 30, 18, 30) << QList<int>{3, 1} << 11;
    QTest::newRow("one and three, 36 pt all round")
        << QMarginsF(36, 36, 36, 36) << QList<int>{1, 3} << 11;
    // A row higher than the 20 units a day's date takes under its first row.
    QTest::newRow("one a day, 22 pt print, 18 pt all round")
        << QMarginsF(18, 18, 18, 18) << QList<int>{1} << 22;
}

// A month of days, any of which may begin low on a page: every page's grid closes, and its
// rules end, on the printable page, a full page's under its last row; and every course is
// printed once.
void TestWrittenPlan::closingLinesOnThePage() {
    QFETCH(QMarginsF, margins);
    QFETCH(QList<int>, courses);
    QFETCH(int, points);
    QStringList days;
    for (int d = 1; d <= 30; ++d) days << QStringLiteral("%1.04.2025").arg(d, 2, 10, QChar('0'));
    Plan plan("Abi", halfHours(2), {"F1"}, days);
    plan.points = points;
    int count = 0;
    for (int d = 0; d < days.size(); ++d)
        for (int c = 0; c < courses[d % courses.size()]; ++c, ++count)
            plan.course(days[d], "S1", "Deu", QString::number(c + 1));
    const std::unique_ptr<RecordingPages> pages = plan.printedPages(margins, 0, days);
    QVERIFY(pages);
    QVERIFY(pages->pages().size() > 1);
    const QStringList faults = pages->layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // A full page: a rule across the grid where its column rules end, below all it holds.
    const QList<std::shared_ptr<RecordingTarget>> drawn = pages->pages();
    for (qsizetype p = 0; p + 1 < drawn.size(); ++p) {
        double left = 1e9, right = 0, bottom = 0;
        for (const RecordingTarget::Line& l : drawn[p]->lines) {
            if (l.line.x1() != l.line.x2()) continue;
            left = std::min(left, l.line.x1());
            right = std::max(right, l.line.x1());
            bottom = std::max({bottom, l.line.y1(), l.line.y2()});
        }
        const auto closes = [&](const RecordingTarget::Line& l) {
            return qAbs(l.line.y1() - bottom) < 0.01 && qAbs(l.line.y2() - bottom) < 0.01 &&
                   qAbs(std::min(l.line.x1(), l.line.x2()) - left) < 0.01 &&
                   qAbs(std::max(l.line.x1(), l.line.x2()) - right) < 0.01;
        };
        const QString page = QStringLiteral("page %1").arg(p + 1);
        QVERIFY2(std::any_of(drawn[p]->lines.cbegin(), drawn[p]->lines.cend(), closes),
                 qPrintable(page));
        for (const RecordingTarget::Text& t : drawn[p]->texts)
            QVERIFY2(t.pos.y() < bottom, qPrintable(page + QStringLiteral(": ") + t.text));
    }
    int printed = 0;
    for (const auto& page : pages->pages())
        for (const RecordingTarget::Text& t : page->texts)
            if (t.text.startsWith("K Deutsch")) ++printed;
    QCOMPARE(printed, count);
}

QTEST_MAIN(TestWrittenPlan)
#include "tst_writtenplan.moc"
