// The overviews of the oral print window: the preparation-room supervision plans with their
// hand-out lists, the teacher deployment table, the room occupancy grid and the rooms per
// subject, drawn as on the printer and recorded page by page.

#include "OralDocumentPages.h"
#include "printing/OralOverviews.h"
#include "printing/PrepRoomPlans.h"
#include "shell/globalsModule.h"
#include "support/DayGrid.h"
#include "support/ExamFixture.h"
#include "support/PdfFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>
#include <functional>

using globalsModule::g;

namespace {

// These numbers are the first argument of oraldoc::draw and oraldoc::printPdf and choose which
// document is produced, so they must match the numbers the print code uses.
constexpr int kRoomsPerSubject = 3, kOverview = 4, kOccupancy = 5, kPlan = 8, kDeployment = 9,
              kExamRooms = 10;
// The top and left margin of the recorded pages. Expected positions written with T and L move with
// the margins. The deployment table's heights are plain numbers instead, because its y counts from
// the page top.
constexpr int T = 20, L = 10;
// D1 carries most of the exams and blocks, D2 has exams but no supervision blocks, and D3 has
// neither. The page expectations below depend on this difference.
const QString D1 = "12.05.2025", D2 = "13.05.2025", D3 = "14.05.2025";

using Blocks = QList<std::pair<QString, QString>>;

// The margins go in as text. Fields not set here keep their defaults, so a test adds just the
// selection its document reads.
printing::OralSelection margins() {
    printing::OralSelection s;
    s.RandOb = QString::number(T);
    s.RandLi = QString::number(L);
    return s;
}

// What a page of the plans holds: "plan V1 Montag, 12. Mai", "list V1 Montag, 12. Mai 2025"
// or "empty".
QString pageKind(const QStringList& lines) {
    // A plan has its title, then the heading with the day, then the room. mid(18) cuts off
    // "Vorbereitungsraum ", 17 letters and a blank, which leaves "V1"; section takes the day after
    // the bar.
    if (lines.size() >= 3 && lines[1].startsWith("Aufsichtsplan|"))
        return "plan " + lines[2].mid(18) + " " + lines[1].section('|', 1);
    // On a hand-out list the room stands on the second line and the day in the title, so the
    // indices differ from those of the plan. The text after " am " still includes the year.
    if (lines.size() >= 3 && lines[2] == "Ausgabezeiten der Prüfungsaufgaben")
        return "list " + lines[1].mid(18) + " " + lines[0].section(" am ", 1);
    // An unrecognised page yields its first line, so a failed comparison names the page that
    // turned up.
    return lines.isEmpty() ? "empty" : lines.first();
}

// Reduces a document to one word group per page, so that page order, page count and stray empty
// pages are checked in a single comparison.
QStringList kinds(const oraldoc::Pages& pages) {
    QStringList out;
    for (qsizetype p = 0; p < pages.size(); ++p) out << pageKind(pages.lines(p));
    return out;
}

// The vertical rules of a page at x: their lower ends.
QList<double> verticalEnds(const RecordingTarget& page, double x) {
    // Positions are compared exactly, so x must be the sum the drawing code arrives at. One entry
    // is returned per matching rule: a missing or doubled rule changes the length of the list,
    // even where the end is right.
    QList<double> ends;
    for (const RecordingTarget::Line& l : page.lines)
        if (l.line.x1() == x && l.line.x2() == x) ends << qMax(l.line.y1(), l.line.y2());
    // y grows down the page, so the larger of the two values is the lower end, whichever way the
    // line was drawn.
    return ends;
}

// Three oral days, two preparation rooms; exams of every kind in V1 on the first day, a block of
// another year group in V1.
struct PlanSchool {
    // The program has to stand before the fixture: members are initialised in the order of
    // declaration, and f is built from the database that program opens.
    TestProgram program;
    ExamFixture f{program.openDatabase()};

    // The order of the calls matters: records belong to the year group named last before them, and
    // makeCurrent comes after the whole stock is entered.
    PlanSchool() {
        f.subject("Mat", "Mathematik");
        f.subject("Deu", "Deutsch");
        f.subject("Eng", "Englisch");
        f.subject("Bio", "Biologie");
        for (const auto& [code, salutation, name] : {std::tuple{"Ada", "Frau", "Adler"},
                                                     {"Bob", "Herr", "Bauer"},
                                                     {"Cem", "Herr", "Celik"}})
            f.insert("Lehrer",
                     {{"LehrerKuerzel", code}, {"LehrerAnrede", salutation}, {"LehrerName", name}});
        // Cem's block at 10.00 belongs to the older year group. It must be absent from the
        // supervision plan of the current one but present in the overview.
        f.yearGroup("Alt24");
        f.block("Cem", D1, "10.00", "v", "V1");
        f.yearGroup("Abi25")
            .oralDays({D1, D2, D3})
            .rooms("m", {"R1", "R2"})
            .rooms("v", {"V1", "V2"});
        // Builds names such as "Annamann, Anna", so the full name in a list row and the shortened
        // "D. Doramann" of a joint row can be told apart.
        const auto student = [&](const char* first) {
            return f.student(QStringLiteral("%1mann").arg(first), first);
        };
        const auto inV1 = QVariantMap{{"VorbRaum", "V1"}};
        // Anna at 08.45 is entered before Ben at 08.00, so the hand-out list comes out right just
        // when it is sorted by time and not by entry.
        f.exam(student("Anna"), "Mat").set(inV1).committee("Ada").placed(D1, "08.45", "R1");
        f.exam(student("Ben"), "Deu").set(inV1).committee("Bob").placed(D1, "08.00", "R1");
        f.presentation(student("Cara"), "Bio").set(inV1).committee("Ada").placed(D1, "10.00", "R2");
        // A group yields three records in the same room: Dora, Emil and the joint one. The
        // unfiltered list prints all three, at the same time.
        ExamFixture::Exam group = f.group(
            {f.exam(student("Dora"), "Deu").set(inV1), f.exam(student("Emil"), "Deu").set(inV1)});
        group.set(inV1).committee("Bob").placed(D1, "11.00", "R1");
        // In a sequence the candidates follow one another. The joint record and Fritz start at
        // 12.00, and Gina's hand-out at 12.15 corresponds to a start at 12.45.
        ExamFixture::Exam sequence = f.sequence(
            {f.exam(student("Fritz"), "Eng").set(inV1), f.exam(student("Gina"), "Eng").set(inV1)});
        sequence.set(inV1).committee("Cem").placed(D1, "12.00", "R2");
        const auto inV2 = QVariantMap{{"VorbRaum", "V2"}};
        f.exam(student("Hans"), "Mat").set(inV2).committee("Ada").placed(D1, "09.00", "R2");
        f.exam(student("Ida"), "Mat").set(inV2).committee("Ada").placed(D2, "09.00", "R1");
        f.exam(student("Jan"), "Mat").set(inV1).committee("Ada").placed(D2, "10.00", "R1");
        // Three adjoining quarter hours of one teacher, which the plan prints as a single shift
        // from 08.00 to 08.45.
        for (const char* time : {"08.00", "08.15", "08.30"}) f.block("Ada", D1, time, "v", "V1");
        f.block("Bob", D1, "09.00", "v", "V1");
        f.block("Cem", D1, "09.00", "v", "V2");
        f.makeCurrent();
        oraldoc::printSettings();
    }

    // popup is the row of the room menu and room the text it shows. They are passed separately so
    // that a test can make them disagree. The days argument picks the selected rows out of all
    // three oral days.
    printing::OralSelection plan(int popup, const QString& room, const QStringList& days) const {
        printing::OralSelection s = margins();
        s.PopupMenu1 = popup;
        s.PopupMenu1Text = room;
        s.ListTage = oraldoc::rows({D1, D2, D3}, days);
        return s;
    }
};

}  // namespace

// Qt Test calls the private slots in turn and runs a slot once for each row of the slot with the
// same name plus _data. A new test therefore has to be declared here, with its data slot spelled
// to match.
class TestOralOverviews : public QObject {
    Q_OBJECT
  private slots:
    void shifts_data();
    void shifts();
    void handOutTimes_data();
    void handOutTimes();
    void planPages_data();
    void planPages();
    void planContent_data();
    void planContent();
    void longPlanAndList();
    void overview();
    void deployment();
    void deploymentPages();
    void deploymentOfMoreTeachersThanAStatementTakes();
    void occupancyColumns_data();
    void occupancyColumns();
    void occupancyMarks_data();
    void occupancyMarks();
    void occupancyPages();
    void roomsPerSubject();
    void examRooms();
    void pdf();
};

// The input is a list of start times and teacher codes in printing order; the expected shifts add
// an end. All rows assume the quarter-hour grid set in shifts().
void TestOralOverviews::shifts_data() {
    QTest::addColumn<Blocks>("blocks");
    QTest::addColumn<QList<printing::Shift>>("shifts");
    // The end is the start of the last block plus one slot: 08.30 + 15 minutes = 08.45.
    QTest::newRow("contiguous") << Blocks{{"08.00", "A"}, {"08.15", "A"}, {"08.30", "A"}}
                                << QList<printing::Shift>{{"08.00", "08.45", "A"}};
    // The first block ends at 08.15 and the next starts at 09.00, so the same teacher gets two
    // shifts.
    QTest::newRow("gap") << Blocks{{"08.00", "A"}, {"09.00", "A"}}
                         << QList<printing::Shift>{{"08.00", "08.15", "A"},
                                                   {"09.00", "09.15", "A"}};
    QTest::newRow("A-A-B") << Blocks{{"08.00", "A"}, {"08.15", "A"}, {"08.30", "B"}}
                           << QList<printing::Shift>{{"08.00", "08.30", "A"},
                                                     {"08.30", "08.45", "B"}};
    // A's blocks adjoin in time, but B stands between them in the list. Such interleaved blocks
    // stay separate, giving four shifts of one slot.
    QTest::newRow("alternating") << Blocks{{"08.00", "A"},
                                           {"08.00", "B"},
                                           {"08.15", "A"},
                                           {"08.15", "B"}}
                                 << QList<printing::Shift>{{"08.00", "08.15", "A"},
                                                           {"08.00", "08.15", "B"},
                                                           {"08.15", "08.30", "A"},
                                                           {"08.15", "08.30", "B"}};
    // The second block starts at 08.00 and not at 08.15 where the first ends, so a duplicate
    // neither extends the shift nor disappears.
    QTest::newRow("same slot twice")
        << Blocks{{"08.00", "A"}, {"08.00", "A"}}
        << QList<printing::Shift>{{"08.00", "08.15", "A"}, {"08.00", "08.15", "A"}};
    // Codes match regardless of letter case, and "8.15" counts as 08.15. The joined shift keeps
    // the spelling of its first block.
    QTest::newRow("case and short time")
        << Blocks{{"08.00", "Abc"}, {"8.15", "ABC"}, {"08.30", "abc"}}
        << QList<printing::Shift>{{"08.00", "08.45", "Abc"}};
    // 09.45 plus 15 minutes must become 10.00 for the blocks to adjoin; the times are clock times,
    // not decimal numbers.
    QTest::newRow("across the hour") << Blocks{{"09.45", "A"}, {"10.00", "A"}}
                                     << QList<printing::Shift>{{"09.45", "10.15", "A"}};
    QTest::newRow("none") << Blocks{} << QList<printing::Shift>{};
}

void TestOralOverviews::shifts() {
    QFETCH(Blocks, blocks);
    QFETCH(QList<printing::Shift>, shifts);
    // joinShifts receives no slot length, so the day grid has to be set before the call.
    setDayGrid("08.00", "18.00", 15);
    QCOMPARE(printing::joinShifts(blocks), shifts);
}

// The hand-out lies 30 minutes before the exam. The result drops the leading zero of the hour but
// keeps two digits for the minutes.
void TestOralOverviews::handOutTimes_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("handOut");
    QTest::newRow("first slot") << "08.00"
                                << "7.30";
    QTest::newRow("08.45") << "08.45"
                           << "8.15";
    // The subtraction borrows from the hour: 10.15 is 615 minutes, less 30 is 585, which is 9.45.
    QTest::newRow("10.15") << "10.15"
                           << "9.45";
    QTest::newRow("13.50") << "13.50"
                           << "13.20";
    // The start need not lie on a quarter hour: 08.05 gives 7.35.
    QTest::newRow("08.05") << "08.05"
                           << "7.35";
    // An hour without minutes is read as a full hour, so "9" means 9.00 and gives 8.30.
    QTest::newRow("whole hour") << "9"
                                << "8.30";
    // A single digit after the point means tens of minutes: "8.3" is 8.30, not 8.03, and gives
    // 8.00.
    QTest::newRow("one minute digit") << "8.3"
                                      << "8.00";
}

void TestOralOverviews::handOutTimes() {
    QFETCH(QString, start);
    QFETCH(QString, handOut);
    QCOMPARE(printing::handOutTime(start), handOut);
}

void TestOralOverviews::planPages_data() {
    QTest::addColumn<int>("popup");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QStringList>("pages");
    // Plan headings omit the year while list headings carry it, hence the " 2025" added to the
    // list entries below.
    const QString mon = "Montag, 12. Mai", tue = "Dienstag, 13. Mai";
    // A room and day with exams yields a pair of pages, the plan first and its hand-out list next.
    // With several rooms the days of one room stay together.
    QTest::newRow("one room and day") << 1 << "V1" << QStringList{D1}
                                      << QStringList{"plan V1 " + mon, "list V1 " + mon + " 2025"};
    // Every room, a day without exams: no empty page anywhere.
    QTest::newRow("alle") << 0 << "alle" << QStringList{D1, D2, D3}
                          << QStringList{"plan V1 " + mon, "list V1 " + mon + " 2025",
                                         "plan V1 " + tue, "list V1 " + tue + " 2025",
                                         "plan V2 " + mon, "list V2 " + mon + " 2025",
                                         "plan V2 " + tue, "list V2 " + tue + " 2025"};
    // The popup's row 1 shows V2 (the rooms were read again after the window filled it).
    QTest::newRow("the room the popup shows")
        << 1 << "V2" << QStringList{D1}
        << QStringList{"plan V2 " + mon, "list V2 " + mon + " 2025"};
    // Nothing matches the room, yet the document still has one page, which is blank.
    QTest::newRow("a room no longer listed")
        << 3 << "V9" << QStringList{D1} << QStringList{"empty"};
    // D3 is an oral day without exams. As the sole selected day it leaves one blank page, whereas
    // next to other days it adds none.
    QTest::newRow("no exams that day") << 1 << "V1" << QStringList{D3} << QStringList{"empty"};
}

void TestOralOverviews::planPages() {
    QFETCH(int, popup);
    QFETCH(QString, room);
    QFETCH(QStringList, days);
    QFETCH(QStringList, pages);
    PlanSchool school;
    ScriptedDialogs dialogs;
    // A new school is built for each data row, so no row depends on what an earlier one drew or
    // stored.
    QCOMPARE(kinds(oraldoc::draw(kPlan, school.plan(popup, room, days))), pages);
}

void TestOralOverviews::planContent_data() {
    QTest::addColumn<bool>("withoutPresentations");
    QTest::addColumn<QStringList>("rows");
    // Nine records of V1 on the first day, sorted by hand-out time. Hans is missing because he
    // prepares in V2, and Jan because his exam is on the second day.
    QTest::newRow("every record") << false
                                  << QStringList{"7.30|Benmann, Ben|Deutsch|Bob|R1",
                                                 "8.15|Annamann, Anna|Mathematik|Ada|R1",
                                                 "9.30|Caramann, Cara|Biologie|Ada|R2",
                                                 "10.30|Doramann, Dora|Deutsch|Bob|R1",
                                                 "10.30|Emilmann, Emil|Deutsch|Bob|R1",
                                                 "10.30|D. Doramann / E. Emilmann|Deutsch|Bob|R1",
                                                 "11.30|Fritzmann, Fritz|Englisch|Cem|R2",
                                                 "11.30|F. Fritzmann / G. Ginamann|Englisch|Cem|R2",
                                                 "12.15|Ginamann, Gina|Englisch|Cem|R2"};
    // The switch removes more than the presentation. Of the group just the joint row stays, and of
    // the sequence just the single rows: 9 rows less Cara, Dora, Emil and the joint row of Fritz
    // and Gina leaves 5.
    QTest::newRow("without presentation exams")
        << true
        << QStringList{"7.30|Benmann, Ben|Deutsch|Bob|R1", "8.15|Annamann, Anna|Mathematik|Ada|R1",
                       "10.30|D. Doramann / E. Emilmann|Deutsch|Bob|R1",
                       "11.30|Fritzmann, Fritz|Englisch|Cem|R2",
                       "12.15|Ginamann, Gina|Englisch|Cem|R2"};
}

void TestOralOverviews::planContent() {
    QFETCH(bool, withoutPresentations);
    QFETCH(QStringList, rows);
    PlanSchool school;
    ScriptedDialogs dialogs;
    printing::OralSelection s = school.plan(1, "V1", {D1});
    s.CheckBox1 = withoutPresentations;
    const oraldoc::Pages pages = oraldoc::draw(kPlan, s);
    // One page for the plan and one for the list; the indices 0 and 1 below rely on that.
    QCOMPARE(pages.size(), 2);
    // The plan: the blocks of this year group only, joined into shifts.
    const QStringList plan = pages.lines(0);
    // Ada's three blocks make one row and Bob's single block another. Cem's 09.00 block is missing
    // because it belongs to V2. Names come from the teacher records with the salutation in front.
    QCOMPARE(plan.mid(0, 6),
             (QStringList{"Mündliche Abiturprüfungen 2025", "Aufsichtsplan|Montag, 12. Mai",
                          "Vorbereitungsraum V1", "Beginn|Ende|Aufsicht|Bitte abzeichnen",
                          "08.00|08.45|Frau Adler", "09.00|09.15|Herr Bauer"}));
    // The instructions follow directly on the last shift, so their first line is at index 6 after
    // four heading lines and two shifts.
    QCOMPARE(plan[6],
             "Die Prüflinge melden sich zu Beginn ihrer Vorbereitungszeit hier bei der "
             "Aufsicht im");
    QCOMPARE(plan.last(), "ausgegeben.)");
    QCOMPARE(pages.y(0, "Mündliche"), T + 30.0);
    QCOMPARE(pages.y(0, "08.00"), T + 153.0);
    // The shifts lie 18 apart, at 153 and 171, and the instructions start 30 below the last one.
    QCOMPARE(pages.y(0, "Die Prüflinge"), T + 171 + 30.0);
    // The vertical rules end 2 below the last shift, 171 + 2 = 173, so they do not run on through
    // the instructions.
    for (const int x : {30, 90, 150, 350, 550})
        QCOMPARE(verticalEnds(pages[0], L + x), QList<double>{T + 173.0});

    const QStringList list = pages.lines(1);
    QCOMPARE(
        list.mid(0, 4),
        (QStringList{"Mündliche Abiturprüfungen am Montag, 12. Mai 2025", "Vorbereitungsraum V1",
                     "Ausgabezeiten der Prüfungsaufgaben", "Zeit|SchülerIn|Fach|Ref.|Raum"}));
    // Everything after the four heading lines is compared, so an extra line at the end of the list
    // fails as well.
    QCOMPARE(list.mid(4), rows);
    QCOMPARE(pages.y(1, "7.30"), T + 132.0);
}

void TestOralOverviews::longPlanAndList() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25").oralDays({D1}).rooms("v", {"V1"});
    f.teacher("A", "A");
    f.teacher("B", "B");
    {
        // The batch covers the mass entry alone; its scope closes before makeCurrent and before
        // anything is drawn.
        ExamFixture::Batch batch(f);
        for (int i = 0; i < 40; ++i) {
            // 40 quarter hours from 08.00; the last is 480 + 15 * 39 = 1065 minutes, which is
            // 17.45.
            const QString time = DatumZeit::timeText(8 * 60 + 15 * i);
            // The two teachers alternate, so no neighbouring blocks join and the plan keeps 40
            // shifts, enough to overflow a page.
            f.block(i % 2 ? "B" : "A", D1, time, "v", "V1");
            f.exam(f.student("S", QString::number(i)), "Mat")
                .set({{"VorbRaum", "V1"}})
                .placed(D1, time, "R1");
        }
    }
    f.makeCurrent();
    oraldoc::printSettings();
    ScriptedDialogs dialogs;
    dialogs.allowMessages("Datenfehler");
    printing::OralSelection s = margins();
    s.PopupMenu1 = 1;
    s.PopupMenu1Text = "V1";
    s.ListTage = oraldoc::rows({D1}, {D1});
    const oraldoc::Pages pages = oraldoc::draw(kPlan, s);
    QCOMPARE(kinds(pages),
             (QStringList{"plan V1 Montag, 12. Mai", "plan V1 Montag, 12. Mai",
                          "list V1 Montag, 12. Mai 2025", "list V1 Montag, 12. Mai 2025"}));
    // 33 shifts, then 7 under the repeated heading with the instructions; 31 list rows, then 9.
    QCOMPARE(pages.lines(0).size(), 4 + 33);
    // Four heading lines, the seven remaining shifts and eight lines of instructions, which appear
    // on the last page of the plan alone.
    QCOMPARE(pages.lines(1).size(), 4 + 7 + 8);
    QCOMPARE(pages.lines(2).size(), 4 + 31);
    QCOMPARE(pages.lines(3).size(), 4 + 9);
    // 33 shifts end at 153 + 18 * 32, plus 2 for the rule. A 34th would lie at 20 + 153 + 18 * 33
    // = 767 and pass the bottom limit of 762.
    QCOMPARE(verticalEnds(pages[0], L + 30), QList<double>{T + 153 + 18 * 32 + 2.0});
    // List rows are 20 apart, so a page holds fewer of them: the 31st lies at 20 + 132 + 600 = 752
    // and the next would be at 772.
    QCOMPARE(verticalEnds(pages[2], L + 100), QList<double>{T + 132 + 20 * 30 + 2.0});
    // The second list page starts with exam number 31 counted from 0: 08.00 plus 31 * 15 minutes
    // is 15.45.
    QCOMPARE(pages.lines(3)[4].section('|', 0, 0), "15.15");  // 15.45 - 30 minutes
    // The page is 842 high and text may go down to 80 above its foot. The 2 allows for the rules,
    // which end just below the last row.
    for (qsizetype p = 0; p < pages.size(); ++p) QVERIFY(pages.lowest(p) <= 842 - 80 + 2);
}

void TestOralOverviews::overview() {
    PlanSchool school;
    ScriptedDialogs dialogs;
    printing::OralSelection s = school.plan(1, "V2", {D1, D2, D3});
    const oraldoc::Pages pages = oraldoc::draw(kOverview, s);
    // Every preparation room whatever the popup says, one plan a page, no empty page.
    QCOMPARE(kinds(pages), (QStringList{"plan V1 Montag, 12. Mai", "plan V1 Dienstag, 13. Mai",
                                        "plan V2 Montag, 12. Mai", "plan V2 Dienstag, 13. Mai"}));
    // Blocks of every year group, no instructions.
    QCOMPARE(pages.lines(0).mid(4), (QStringList{"08.00|08.45|Frau Adler", "09.00|09.15|Herr Bauer",
                                                 "10.00|10.15|Herr Celik"}));
    // A plan without blocks: its rules end at the second rule under the heads.
    QCOMPARE(pages.lines(1).size(), 4);
    // The same formula as for a filled plan, with no rows: one row would end at 153 + 2 = 155, and
    // 18 less is 137.
    QCOMPARE(verticalEnds(pages[1], L + 550), QList<double>{T + 137.0});
}

void TestOralOverviews::deployment() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    for (const auto& [code, salutation] : {std::pair{"Gru", "Frau"},
                                           {"Non", "Herr"},
                                           {"Seq", "Herr"},
                                           {"Six", "Herr"},
                                           {"Two", "Frau"},
                                           {"Auf", "Herr"}})
        f.insert("Lehrer",
                 {{"LehrerKuerzel", code}, {"LehrerAnrede", salutation}, {"LehrerName", code}});
    // This block must not count for Auf: his row shows 9 blocks, not 10.
    f.yearGroup("Alt24");
    f.block("Auf", D1, "08.00", "v", "V1");
    f.yearGroup("Abi25")
        .oralDays({D1})
        .grid(10, "08.00", "18.00")
        .lengths(20, {10, 10, 20, 20, 30}, 10);
    const auto student = [&] { return f.student("S", "T"); };
    // A group is one exam for its committee, so Gru gets 1 and 20 minutes although three
    // candidates take part.
    f.group({f.exam(student(), "Deu"), f.exam(student(), "Deu"), f.exam(student(), "Deu")})
        .committee("Gru");
    // A sequence counts by candidate: 3 exams of 20 minutes make the hour in Seq's row.
    f.sequence({f.exam(student(), "Eng"), f.exam(student(), "Eng"), f.exam(student(), "Eng")})
        .committee("Seq")
        .placed(D1, "08.00", "R1");
    // None of these six exams has a day or time, yet they count: 6 * 20 minutes = 2 hours. The
    // position in committee() decides the column, here the second.
    for (int i = 0; i < 6; ++i) f.exam(student(), "Mat").committee("", "Six");
    f.exam(student(), "Bio").committee("", "", "Two").placed(D1, "12.00", "R1");
    f.exam(student(), "Bio").committee("", "", "Two");
    // Blocks of three kinds, one of them without a room, all add to the supervision column: 5 + 3
    // + 1 = 9 slots of 10 minutes, or 1h 30'.
    for (int i = 0; i < 5; ++i) f.block("Auf", D1, DatumZeit::timeText(9 * 60 + 10 * i), "v", "V1");
    for (int i = 0; i < 3; ++i)
        f.block("Auf", D1, DatumZeit::timeText(13 * 60 + 10 * i), "am", "A1");
    f.block("Auf", D1, "15.00", "S");
    f.makeCurrent();
    oraldoc::printSettings();
    ScriptedDialogs dialogs;
    printing::OralSelection s = margins();
    // No row is marked as selected. The table takes the whole list in its order, and leaves out
    // Non, who has no duty.
    s.LehrerList = oraldoc::rows({"Gru", "Non", "Seq", "Six", "Two", "Auf"}, {});
    const oraldoc::Pages pages = oraldoc::draw(kDeployment, s);
    QCOMPARE(pages.size(), 1);
    // Empty cells leave no trace in a recorded line, so these texts do not show in which column a
    // number stands. The position check on the count below covers that.
    QCOMPARE(pages.lines(0),
             (QStringList{"Einsatz im mündlichen Abitur 2025",
                          "Ref.|Zeit|Kor.|Zeit|Vors.|Zeit|Aufs.|Zeit", "Frau Gru|1|0h 20'",
                          "Herr Seq|3|1h 0'", "Herr Six|6|2h 0'", "Frau Two|2|0h 40'",
                          "Herr Auf|9|1h 30'"}));
    // y from the page top, x from the left margin.
    QCOMPARE(pages[0].find("Frau Gru").pos, QPointF(L + 25, 100));
    QCOMPARE(pages.y(0, "Herr Auf"), 180.0);
    const RecordingTarget::Text count = pages[0].find("6");
    // The number is centred between the rules at 300 and 330 and cut to a whole point. Both edges
    // include the left margin, hence 2 * L + 630.
    QCOMPARE(count.pos.x(), std::trunc((2 * L + 630 + 1 - count.width) / 2));  // "Kor." column
    // Five rows 20 apart from 100 put the last one at 180, and the rules end 2 below it.
    for (const int x : {20, 220, 250, 300, 330, 380, 410, 460, 490, 540})
        QCOMPARE(verticalEnds(pages[0], L + x), QList<double>{182.0});
}

void TestOralOverviews::deploymentPages() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25").oralDays({D1});
    QStringList teachers;
    for (int i = 0; i < 40; ++i) {
        teachers << QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
        f.teacher(teachers.last(), teachers.last());
        f.block(teachers.last(), D1, "08.00", "v", "V1");
    }
    f.makeCurrent();
    oraldoc::printSettings();
    ScriptedDialogs dialogs;
    printing::OralSelection s = margins();
    s.LehrerList = oraldoc::rows(teachers, {});
    const oraldoc::Pages pages = oraldoc::draw(kDeployment, s);
    QCOMPARE(pages.size(), 2);
    // Rows up to the bottom limit (762) on the first page, the rest from 100 on the next.
    QCOMPARE(pages.lines(0).size(), 2 + 34);
    // The 34th row lies at 100 + 33 * 20 = 760, the last place within 762. The blank before the
    // code is there because these teachers have no salutation.
    QCOMPARE(pages.y(0, " T33"), 760.0);
    QCOMPARE(pages.y(1, " T34"), 100.0);
    QCOMPARE(pages.lines(1)[0], "Einsatz im mündlichen Abitur 2025");
    QCOMPARE(verticalEnds(pages[0], L + 540), QList<double>{762.0});
    // Six teachers remain: 100 + 5 * 20 + 2 = 202.
    QCOMPARE(verticalEnds(pages[1], L + 540), QList<double>{202.0});

    // An empty list: title, heads, both rules and the ten vertical rules to 82.
    s.LehrerList = {};
    const oraldoc::Pages empty = oraldoc::draw(kDeployment, s);
    QCOMPARE(empty.size(), 1);
    QCOMPARE(empty.lines(0).size(), 2);
    QCOMPARE(empty[0].lines.size(), 12);
    QCOMPARE(verticalEnds(empty[0], L + 20), QList<double>{82.0});
}

// More teachers on duty than one statement takes values: a row for each, under his name, read
// in as many statements as a few teachers take; a code the master data lacks is told once and
// printed, and the empty code is never asked for.
void TestOralOverviews::deploymentOfMoreTeachersThanAStatementTakes() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25").oralDays({D1}).grid(15, "08.00", "18.00");
    // One more than the database takes as values of a single statement, so the names cannot all be
    // asked for at once. The number follows the database and is not fixed here.
    const int n = g.PruefungDB.valueLimit() + 1;
    // teachers and rows grow in step, so that the printed table can be compared with rows line by
    // line.
    QStringList teachers{""};
    QStringList rows{"1|0h 15'"};  // the empty code's row: no name
    {
        ExamFixture::Batch batch(f);
        f.block("", D1, "08.00", "v", "V1");
        for (int i = 0; i < n; ++i) {
            const QString code = QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'));
            f.insert("Lehrer",
                     {{"LehrerKuerzel", code}, {"LehrerAnrede", "Frau"}, {"LehrerName", code}});
            // A block on a day that is not an oral day. It must not count, so the expected row
            // stays at 1 and 15 minutes.
            f.block(code, "14.04.2025", "08.00", "ap", "S1");
            f.block(code, D1, "08.00", "v", "V1");
            teachers << code;
            rows << "Frau " + code + "|1|0h 15'";
            // FEH has a block but no teacher record. It stands in the middle of the list, so the
            // names before and after it show whether codes and names still belong together.
            if (i == n / 2) {
                f.block("FEH", D1, "09.00", "v", "V1");
                teachers << "FEH";
                rows << "FEH|1|0h 15'";
            }
        }
    }
    f.makeCurrent();
    oraldoc::printSettings();
    printing::OralSelection s = margins();
    qint64 statements = 0;
    // The database is handed the address of this function, so it has to outlive the time the hook
    // is set.
    const std::function<void()> count = [&] { ++statements; };
    const auto tableOf = [&](const QStringList& listed) {
        s.LehrerList = oraldoc::rows(listed, {});
        // The hook is set just for the drawing, so statements of the fixture are not counted. The
        // counter keeps adding up across calls, and the caller sets it back to 0.
        g.PruefungDB.setStatementHook(&count);
        oraldoc::Pages pages = oraldoc::draw(kDeployment, s);
        g.PruefungDB.setStatementHook(nullptr);
        return pages;
    };
    // The baseline: two ordinary teachers, skipping the empty code at index 0.
    QCOMPARE(tableOf(teachers.mid(1, 2)).size(), 1);
    const qint64 forFew = statements;
    statements = 0;
    // The empty code alone: its row without a name, and no names read.
    QCOMPARE(tableOf({""}).lines(0).mid(2), rows.mid(0, 1));
    QVERIFY(statements < forFew);
    statements = 0;

    // The message has to be announced before the drawing that raises it.
    dialogs.expectMessage("Datenfehler\n\nKonnte den Lehrernamen zu FEH nicht finden.");
    const oraldoc::Pages pages = tableOf(teachers);
    // n + 2 codes cost as many statements as two did, so the number of statements must not grow
    // with the length of the list.
    QCOMPARE(statements, forFew);
    QStringList printed;
    // The title and the heads repeat on each page and are cut off, which leaves one continuous
    // list across the page breaks.
    for (qsizetype p = 0; p < pages.size(); ++p) printed << pages.lines(p).mid(2);
    QCOMPARE(printed, rows);
}

void TestOralOverviews::occupancyColumns_data() {
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QStringList>("heads");
    // A coupling stands for two rooms and gets no column of its own. As the first selected room it
    // puts its exam room in front, R2 and then B1.
    QTest::newRow("coupling first") << QStringList{"K1", "R1"} << QStringList{"R2", "B1", "R1"};
    // After another room the order is the reverse: the deliberation room B1 comes before the exam
    // room R2.
    QTest::newRow("coupling later") << QStringList{"R1", "K1"} << QStringList{"R1", "B1", "R2"};
    // R2 already has a column, so the coupling adds just B1.
    QTest::newRow("exam room selected too") << QStringList{"R2", "K1"} << QStringList{"R2", "B1"};
    // Both couplings use B1, which gets a single column; K2 then adds R3 alone.
    QTest::newRow("shared deliberation room")
        << QStringList{"R1", "K1", "K2"} << QStringList{"R1", "B1", "R2", "R3"};
    // "R1" repeats "r1" in another spelling and adds nothing; the head keeps the spelling that
    // came first.
    QTest::newRow("letter case") << QStringList{"r1", "R1", "k1"} << QStringList{"r1", "B1", "R2"};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestOralOverviews::occupancyColumns() {
    QFETCH(QStringList, rooms);
    QFETCH(QStringList, heads);
    setDayGrid("08.00", "18.00", 15);
    // A coupling maps to its deliberation room first and its exam room second. The lower-case
    // entry serves the row that selects "k1".
    const printing::Couplings couplings{
        {"K1", {"B1", "R2"}}, {"K2", {"B1", "R3"}}, {"k1", {"B1", "R2"}}};
    const printing::Occupancy grid = printing::occupancyGrid(rooms, couplings);
    QCOMPARE(grid.heads, heads);
    // Ten hours of four slots make 40, and the closing time 18.00 is a slot of its own.
    QCOMPARE(grid.times.size(), 41);
    QCOMPARE(grid.cells.size(), heads.size());
}

void TestOralOverviews::occupancyMarks_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("span");
    QTest::addColumn<QStringList>("marks");  // head:slot:text
    QTest::newRow("room") << "R1"
                          << "08.00" << 3 << QStringList{"R1:0:Mat", "R1:1:Mat", "R1:2:Mat"};
    // 10.00 is slot (10 - 8) * 4 = 8. The subject goes to the exam room of the coupling, while its
    // deliberation room gets an X for the same slots.
    QTest::newRow("coupling") << "K1"
                              << "10.00" << 2
                              << QStringList{"R2:8:Mat", "R2:9:Mat", "B1:8:X", "B1:9:X"};
    // 18.00 is the last slot, number 40. The two further slots of the span fall off the end and
    // are dropped.
    QTest::newRow("last slot") << "R1"
                               << "18.00" << 3 << QStringList{"R1:40:Mat"};
    // A time that matches no slot marks nothing; it is not rounded to the nearest one.
    QTest::newRow("off the grid") << "R1"
                                  << "08.07" << 3 << QStringList{};
    QTest::newRow("span 0") << "R1"
                            << "08.00" << 0 << QStringList{};
    // A room that has no column is passed over without touching the others.
    QTest::newRow("room without column") << "R9"
                                         << "08.00" << 2 << QStringList{};
}

void TestOralOverviews::occupancyMarks() {
    QFETCH(QString, room);
    QFETCH(QString, time);
    QFETCH(int, span);
    QFETCH(QStringList, marks);
    setDayGrid("08.00", "18.00", 15);
    const printing::Couplings couplings{{"K1", {"B1", "R2"}}};
    printing::Occupancy grid = printing::occupancyGrid({"R1", "K1"}, couplings);
    printing::EintragRaum(grid, couplings, room, time, "Mat", span);
    QStringList found;
    // The whole grid is searched, column first and then slot, so a mark in a wrong cell is found
    // too.
    for (qsizetype k = 0; k < grid.heads.size(); ++k)
        for (qsizetype r = 0; r < grid.times.size(); ++r)
            if (!grid.cells[k][r].isEmpty())
                found << QStringLiteral("%1:%2:%3").arg(grid.heads[k]).arg(r).arg(grid.cells[k][r]);
    // Marks are collected by column, B1 before R2, while the expectation names R2 first. Sorting
    // both sides takes the order out of the comparison.
    found.sort();
    marks.sort();
    QCOMPARE(found, marks);
}

void TestOralOverviews::occupancyPages() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    QStringList rooms;
    for (int i = 1; i <= 20; ++i) rooms << QStringLiteral("R%1").arg(i);
    f.yearGroup("Abi25")
        .oralDays({D1, D2})
        .grid(10, "08.00", "18.00")
        .rooms("m", rooms)
        .coupling("K1", "R3", "B1");
    f.exam(f.student("A", "A"), "Mat").placed(D1, "08.00", "K1");
    // Both lengths are 0 in the record, yet the exam fills the three slots from 09.00 to 09.20 on
    // the page.
    f.exam(f.student("B", "B"), "Deu")
        .set({{"PLaenge", 0}, {"BLaenge", 0}})
        .placed(D1, "09.00", "R1");
    f.makeCurrent();
    oraldoc::printSettings();
    ScriptedDialogs dialogs;
    printing::OralSelection s = margins();
    s.ListTage = oraldoc::rows({D1, D2}, {D1, D2});
    // R3 is not selected itself; its column and that of B1 come from the coupling K1.
    s.ListRaum = oraldoc::rows(rooms + QStringList{"K1"}, {"R1", "K1"});
    // 61 slots of 10 minutes: 48 rows on a page, 13 on the next, each under the title and heads;
    // the second day, without exams, gets its pages all the same.
    const oraldoc::Pages pages = oraldoc::draw(kOccupancy, s);
    QCOMPARE(pages.size(), 4);
    QCOMPARE(pages.lines(0)[0], "Raumbelegung in den Prüfungen am : 12.05.2025");
    QCOMPARE(pages.lines(0)[1], "R1|B1|R3");
    // R1 is free at 08.00 and leaves no text, so the X belongs to B1 and the subject to R3.
    QCOMPARE(pages.lines(0)[2], "08.00|X|Mat");
    // Index 2 is 08.00, and six slots of 10 minutes later is 09.00 at index 8. The row for 09.30
    // shows that the exam ends after three slots.
    QCOMPARE(pages.lines(0).mid(8, 4),
             (QStringList{"09.00|Deu", "09.10|Deu", "09.20|Deu", "09.30"}));
    QCOMPARE(pages.lines(0).size(), 2 + 48);
    QCOMPARE(pages.lines(1)[1], "R1|B1|R3");
    // 48 rows of 10 minutes are eight hours, so the second page starts at 16.00.
    QCOMPARE(pages.lines(1)[2].section('|', 0, 0), "16.00");
    QCOMPARE(pages.lines(1).size(), 2 + 13);
    QCOMPARE(pages.lines(2)[0], "Raumbelegung in den Prüfungen am : 13.05.2025");
    QCOMPARE(verticalEnds(pages[1], L + 58), QList<double>{T + 82 + 14 * 13.0});
    for (qsizetype p = 0; p < pages.size(); ++p) QVERIFY(pages.lowest(p) <= 842 - 64);

    // 20 room columns: 16 on a page, the other four on the next; a 15-minute day fits.
    setDayGrid("08.00", "18.00", 15);
    s.ListTage = oraldoc::rows({D1, D2}, {D2});
    s.ListRaum = oraldoc::rows(rooms, rooms);
    const oraldoc::Pages wide = oraldoc::draw(kOccupancy, s);
    QCOMPARE(wide.size(), 2);
    QCOMPARE(wide.lines(0)[1].split('|').size(), 16);
    QCOMPARE(wide.lines(1)[1], "R17|R18|R19|R20");
    // With four rooms the last vertical rule stands at 30 + 30 * 5 = 180. One at 210 would belong
    // to a fifth room, which this page does not have.
    QCOMPARE(verticalEnds(wide[1], L + 30 + 30 * 5).size(), 1);
    QCOMPARE(verticalEnds(wide[1], L + 30 + 30 * 6).size(), 0);
}

void TestOralOverviews::roomsPerSubject() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.subject("Mat", "Mathematik");
    f.subject("Deu", "Deutsch");
    f.subject("Bio", "Biologie");
    f.yearGroup("Alt24");
    // An exam of the other year group; neither its subject nor V5 may appear in the table.
    f.exam(f.student("O", "O"), "Eng").set({{"VorbRaum", "V5"}});
    f.yearGroup("Abi25");
    const auto exam = [&](const char* subject, const char* room) {
        f.exam(f.student("S", "T"), subject).set({{"VorbRaum", room}});
    };
    exam("Mat", "V2");
    exam("Mat", "V1");
    // The same subject and room again, which must not give a second row.
    exam("Mat", "V1");
    // A subject whose exam has no room keeps its row, with the name alone.
    exam("Deu", "");
    exam("Bio", "V3");
    // A room without a subject is left out altogether: V9 does not occur in the expected lines.
    exam("", "V9");
    f.makeCurrent();
    oraldoc::printSettings();
    ScriptedDialogs dialogs;
    const oraldoc::Pages pages = oraldoc::draw(kRoomsPerSubject, margins());
    QCOMPARE(pages.size(), 1);
    // Subjects come in alphabetical order, and so do the rooms within one. The name stands beside
    // its first room, so the row of V2 holds just the room.
    QCOMPARE(pages.lines(0),
             (QStringList{"Vorbereitungsräume im mündlichen Abitur 2025", "Fach|Vorbereitungsraum",
                          "Biologie|V3", "Deutsch", "Mathematik|V1", "V2"}));
    QCOMPARE(pages.y(0, "V2"), T + 80 + 3 * 18.0);
    QCOMPARE(verticalEnds(pages[0], L + 195), QList<double>{T + 80 + 3 * 18 + 2.0});

    // Many rooms go on on a new page under the title and heads.
    for (int i = 10; i < 60; ++i) exam("Mat", qPrintable(QStringLiteral("W%1").arg(i)));
    const oraldoc::Pages long_ = oraldoc::draw(kRoomsPerSubject, margins());
    QCOMPARE(long_.size(), 2);
    // 50 rooms join the four rows from before. The 37th row lies at 20 + 80 + 36 * 18 = 748 and
    // the next would be at 766, past the bottom limit.
    QCOMPARE(long_.lines(0).size(), 2 + 37);
    QCOMPARE(long_.lines(1).mid(0, 2), pages.lines(0).mid(0, 2));
    QCOMPARE(long_.y(1, long_.lines(1)[2]), T + 80.0);

    // A year group without exam records: the blank page.
    f.yearGroup("Neu25");
    f.makeCurrent();
    const oraldoc::Pages blank = oraldoc::draw(kRoomsPerSubject, margins());
    QCOMPARE(blank.size(), 1);
    QVERIFY(blank[0].texts.isEmpty() && blank[0].lines.isEmpty());
}

void TestOralOverviews::examRooms() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Alt24").rooms("m", {"R2"});
    // PGW occurs in the older year group alone and still gets a block below, because this document
    // is not limited to the current year group.
    f.exam(f.student("O", "O"), "PGW");
    f.yearGroup("Abi25").rooms("m", {"R1", "R2"});
    f.exam(f.student("S", "T"), "Mat");
    f.makeCurrent();
    oraldoc::printSettings();
    ScriptedDialogs dialogs;
    const oraldoc::Pages pages = oraldoc::draw(kExamRooms, margins());
    QCOMPARE(pages.size(), 1);
    const QStringList block{"Prüfungs- und Besprechungsräume", "Prüfungsraum|Besprechungsraum"};
    // Each subject is listed with all room records of both year groups, so R2, which both have,
    // appears twice.
    QCOMPARE(pages.lines(0), (block + QStringList{"Mat|R1", "Mat|R2", "Mat|R2"} + block +
                              QStringList{"PGW|R1", "PGW|R2", "PGW|R2"}));
    // The sum is 228. The 3 * 18 are the room rows of the first block, so the second block moves
    // down with the number of rooms.
    QCOMPARE(pages.y(0, "PGW"), T + 30 + 74 + 3 * 18 + 50.0);
}

// Here the documents go through the PDF printer into a file instead of being recorded, and the
// page count is checked in the finished file.
void TestOralOverviews::pdf() {
    PlanSchool school;
    ScriptedDialogs dialogs;
    const QString plan = school.program.path("plan.pdf");
    QVERIFY(oraldoc::printPdf(kPlan, school.plan(1, "V1", {D1}), plan));
    QCOMPARE(PdfFile::pages(plan), 2);
    printing::OralSelection s = school.plan(0, "alle", {D1});
    // The plan reads its room from the popup, the occupancy grid from this list, so the selection
    // made by plan() has to be completed first.
    s.ListRaum = oraldoc::rows({"R1", "R2"}, {"R1", "R2"});
    const QString occupancy = school.program.path("occupancy.pdf");
    QVERIFY(oraldoc::printPdf(kOccupancy, s, occupancy));
    QCOMPARE(PdfFile::pages(occupancy), 1);
}

// Supplies the main function that runs the slots. The include after it is needed because a class
// with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestOralOverviews)
#include "tst_oraloverviews.moc"
