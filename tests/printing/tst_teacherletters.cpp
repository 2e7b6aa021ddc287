// The teacher notice letter: which exams give rows and in which order, bold own codes, pages
// per teacher and the page break of long tables; the supervision table with its joined runs,
// its place after the exam table and its own page break; the heading of every page.

#include "OralSchool.h"
#include "printing/OralLetters.h"
#include "printing/PageFlow.h"
#include "scheduling/DatumZeit.h"

#include <QTest>

using globalsModule::g;
using namespace printtest;

namespace {

printing::OralSelection teachers(const QStringList& codes) {
    printing::OralSelection s;
    s.LehrerList = listRows(codes, codes);
    return s;
}

printing::TeacherLetter letterOf(const QString& code) {
    const auto letters = printing::teacherLetters(teachers({code}));
    // A failed read and a teacher without a letter both come back as an empty letter. The row
    // "other kinds" in supervisionRuns relies on this: no letter means no lines and no exam
    // section.
    if (!letters || letters->isEmpty()) return {};
    return letters->first();
}

QStringList dutyTexts(const printing::TeacherLetter& l) {
    QStringList out;
    // Empty roles stay visible as empty fields, so "Mül|||15.04." means an examiner with neither a
    // second code nor a third.
    for (const printing::DutyRow& r : l.duties)
        out << QStringList{r.examinee, r.subject, r.ref, r.korref, r.vors, r.day, r.time, r.room}
                   .join("|");
    return out;
}

QStringList lineTexts(const printing::TeacherLetter& l) {
    QStringList out;
    // A run whose day is no date is reduced to "-", so a test sees its place in the order without
    // depending on its other fields.
    for (const printing::SupervisionLine& r : l.supervision)
        out << (r.dated ? QStringList{r.day, r.from, r.to, r.room}.join("|") : "-");
    return out;
}

int numberedRows(const RecordingTarget& page) {
    int n = 0;
    // The column at x 35 also holds the head "Name, Vorname", so the digit test is what separates
    // numbered rows from the head. A text at that x must not be empty, because its first character
    // is read.
    for (const RecordingTarget::Text& t : page.texts)
        n += qRound(t.pos.x()) == 35 && t.text[0].isDigit();
    return n;
}

// Exams of one student each, placed on the given days one after another from 08.00.
void duties(School& s, const QString& teacher, const QStringList& days, int perDay) {
    ExamFixture::Batch batch(s.f);
    // The exams follow each other in steps of 15 minutes: number 0 starts at 08.00, number 35 at
    // 480 + 525 = 1005 minutes, which is 16.45. The two-digit names repeat from day to day, so
    // rows are told apart by their running number.
    for (const QString& day : days)
        for (int i = 0; i < perDay; ++i)
            s.exam(QStringLiteral("N%1").arg(i, 2, 10, QChar('0')), "A")
                .committee(teacher)
                .placed(day, DatumZeit::timeText(8 * 60 + 15 * i), "R1");
}

}  // namespace

class TestTeacherLetters : public QObject {
    Q_OBJECT
  private slots:
    void dutyRows();
    void boldOwnCode();
    void pagesPerTeacher();
    void longTables_data();
    void longTables();
    void supervisionRuns_data();
    void supervisionRuns();
    void supervisionPlace();
    void supervisionGoesOn();
    void heading();
};

void TestTeacherLetters::dutyRows() {
    School s;
    // The two days lie in different months, and the later one has the smaller day number. Sorting
    // the stored text would put 02.05. before 15.04.
    s.yg.oralDays({"15.04.2026", "02.05.2026"});
    s.exam("Alt", "Anna").committee("Mül", "Sch", "Kra").placed("02.05.2026", "08.00", "R1");
    // The time "9.0" is completed to 09.00 in the row and sorts after the group at 08.00. Mül is
    // here in the second role, which still gives him a row.
    s.exam("Berg", "Ben", "Deu").committee("Sch", "Mül").placed("15.04.2026", "9.0", "R2");
    // A group is examined together and shares one row, with first names cut to initials and "von"
    // to "v." so that three names fit the column.
    s.f.group({s.exam("Cole", "Cem"), s.exam("von Dorn", "Dana"), s.exam("Eck", "Eva")})
        .committee("Mül")
        .placed("15.04.2026", "08.00", "R3");
    // A sequence gives one row per student, and the start moves on: Fay is placed at 07.00 and Gil
    // follows at 07.45. Both come before Alt at 08.00 on the same day.
    s.f.sequence({s.exam("Fay", "Fin"), s.exam("Gil", "Gus")})
        .committee("Kra", "Sch", "Mül")
        .placed("02.05.2026", "07.00", "R4");
    s.exam("Hahn", "Hugo").committee("Mül");  // unplaced: no row, no number
    s.exam("Ihle", "Ida").committee("mül").placed("02.05.2026", "12.00", "R1");  // another code
    s.f.makeCurrent();
    const printing::TeacherLetter l = letterOf("Mül");
    QVERIFY(l.examSection);
    QCOMPARE(l.name, "Herr Mülmann");
    QCOMPARE(dutyTexts(l), QStringList({
                               "C. Cole, D. v.Dorn, E. Eck|Mathematik|Mül|||15.04.|08.00|R3",
                               "Berg, Ben|Deutsch|Sch|Mül||15.04.|09.00|R2",
                               "Fay, Fin|Mathematik|Kra|Sch|Mül|02.05.|07.00|R4",
                               "Gil, Gus|Mathematik|Kra|Sch|Mül|02.05.|07.45|R4",
                               "Alt, Anna|Mathematik|Mül|Sch|Kra|02.05.|08.00|R1",
                           }));

    // Drawn: numbered from 1, a row on a new day 2 lower behind a second rule.
    const oraldoc::Pages rec = draw(2, teachers({"Mül"}));
    QCOMPARE(int(rec.size()), 1);
    const RecordingTarget& p = rec[0];
    // The first row stands at 107 and rows are 20 apart: 107, 127. The change of day adds 2,
    // giving 149, and the rows after it follow at 169 and 189.
    QCOMPARE(qRound(p.find("1. C. Cole").pos.y()), 107);
    QCOMPARE(qRound(p.find("2. Berg").pos.y()), 127);
    QCOMPARE(qRound(p.find("3. Fay").pos.y()), 149);
    QCOMPARE(qRound(p.find("5. Alt").pos.y()), 189);
    int separators = 0;
    // The extra rule of the day change lies at 131, 4 below row 2, and runs from 30 to 550.
    // Exactly one is expected because the rows cover two days.
    for (const RecordingTarget::Line& line : p.lines)
        separators += line.line.y1() == 131 && line.line.x1() == 30 && line.line.x2() == 550;
    QCOMPARE(separators, 1);
    QCOMPARE(p.find("Mathematik").font.pointSizeF(), 11.0);
}

void TestTeacherLetters::boldOwnCode() {
    School s;
    s.exam("Alt", "Anna").committee("Sch", "Kra", "Mül").placed(kDay, "08.00", "R1");
    s.exam("Berg", "Ben").committee("MÜL", "Sch", "mül").placed(kDay, "09.00", "R1");
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(2, teachers({"Mül"}));
    QStringList bold;
    for (const RecordingTarget::Text& t : rec[0].texts)
        if (t.font.bold()) bold << QStringLiteral("%1@%2").arg(t.text).arg(qRound(t.pos.y()));
    // The own code in each role, case aside; the row found by the exact code only.
    QCOMPARE(bold, QStringList({"Mül@107"}));
    QCOMPARE(rec[0].find("Sch").font.bold(), false);
    QCOMPARE(rec[0].find("Berg").text, "");

    // The new row lists the teacher under both spellings. The exact "Mül" brings the row into the
    // letter, and once it is there "MÜL" is set bold as well, so both stand at 127.
    s.exam("Cole", "Cem").committee("Mül", "Sch", "MÜL").placed(kDay, "10.00", "R1");
    const oraldoc::Pages two = draw(2, teachers({"Mül"}));
    bold.clear();
    for (const RecordingTarget::Text& t : two[0].texts)
        if (t.font.bold()) bold << QStringLiteral("%1@%2").arg(t.text).arg(qRound(t.pos.y()));
    QCOMPARE(bold, QStringList({"Mül@107", "Mül@127", "MÜL@127"}));
    QCOMPARE(two[0].find("11").font.bold(), false);
}

void TestTeacherLetters::pagesPerTeacher() {
    School s;
    // Leh is known in the master data but has neither exam nor supervision, so the code yields no
    // letter at all, unlike Sch, whose unplaced exam is enough for a page.
    s.f.teacher("Leh", "Lehmann");
    s.exam("Alt", "Anna").committee("Mül").placed(kDay, "08.00", "R1");
    s.exam("Berg", "Ben").committee("Sch");  // Sch's only exam is unplaced
    s.f.group({s.exam("Cole", "Cem"), s.exam("Dorn", "Dana")}).committee("Kra");
    s.f.makeCurrent();
    // Leh has nothing: no page. Sch and Kra: head and an empty table.
    const oraldoc::Pages rec = draw(2, teachers({"Leh", "Mül", "Sch", "Kra"}));
    QCOMPARE(int(rec.size()), 3);
    QCOMPARE(rec[0].find("Herr").text, "Herr Mülmann");
    QCOMPARE(rec[0].find("Einsatz").text, "Einsatz im mündlichen Abitur 2026");
    QCOMPARE(qRound(rec[0].find("Einsatz").pos.y()), 30);
    QCOMPARE(rec[1].find("Herr").text, "Herr Schmann");
    QCOMPARE(numberedRows(rec[1]), 0);
    QCOMPARE(rec[2].find("Herr").text, "Herr Kramann");
    // The five column rules from the table top to 2 below the head's double rule.
    int columns = 0;
    // Equal x values pick out vertical rules. With the title at 30 the table starts at 60 and the
    // head ends at 87, so the empty table's columns stop at 89.
    for (const RecordingTarget::Line& l : rec[2].lines)
        if (l.line.x1() == l.line.x2()) columns += l.line.y1() == 60 && l.line.y2() == 89;
    QCOMPARE(columns, 5);
}

void TestTeacherLetters::longTables_data() {
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<int>("perDay");
    QTest::addColumn<QList<int>>("rows");
    // A page takes 35 exam rows: the last stands at 107 + 34 * 20 = 787, and the 36th, which would
    // stand at 807, moves to the next page.
    QTest::newRow("36 on one day") << QStringList{kDay} << 36 << QList<int>{35, 1};
    QTest::newRow("75 on three days")
        << QStringList{kDay, kDay2, "14.05.2026"} << 25 << QList<int>{35, 35, 5};
}

void TestTeacherLetters::longTables() {
    QFETCH(QStringList, days);
    QFETCH(int, perDay);
    QFETCH(QList<int>, rows);
    School s;
    // The day has to reach to 18.00 because 36 exams of 15 minutes run well into the afternoon.
    s.yg.oralDays(days).grid(5, "08.00", "18.00");
    duties(s, "Mül", days, perDay);
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(2, teachers({"Mül"}));
    QCOMPARE(int(rec.size()), int(rows.size()));
    int number = 0;
    for (int p = 0; p < int(rec.size()); ++p) {
        QCOMPARE(numberedRows(rec[p]), rows[p]);
        QCOMPARE(rec[p].find("Name, Vorname").text, "Name, Vorname");
        // Numbers go on over the pages.
        QVERIFY(!rec[p].find(QString::number(number + 1) + ". N").text.isEmpty());
        number += rows[p];
    }
    QVERIFY(lowest(rec) <= 842 - 30);
    // The position is checked for the single day alone, where no day change can shift a row. The
    // row after the break stands at 107 again, as under a first heading.
    if (days.size() == 1) QCOMPARE(qRound(rec[1].find("36. ").pos.y()), 107);
}

void TestTeacherLetters::supervisionRuns_data() {
    QTest::addColumn<QStringList>("blocks");  // day time kind room; "*" marks another year group
    QTest::addColumn<int>("grid");
    QTest::addColumn<QStringList>("lines");
    const QString a = "Dienstag, 12. Mai";
    // clang-format off
    QTest::newRow("one slot") << QStringList{"12.05.2026 10.00 v R1"} << 15
        << QStringList{a + "|10.00|10.15|R1"};
    // The blocks are entered out of order, so they must be sorted before neighbours are joined.
    // Four slots of 15 minutes from 10.00 end at 11.00.
    QTest::newRow("four joined") << QStringList{"12.05.2026 10.30 v R1", "12.05.2026 10.00 v R1",
                                                "12.05.2026 10.15 v R1", "12.05.2026 10.45 v R1"}
        << 15 << QStringList{a + "|10.00|11.00|R1"};
    QTest::newRow("a gap") << QStringList{"12.05.2026 10.00 v R1", "12.05.2026 10.30 v R1"} << 15
        << QStringList{a + "|10.00|10.15|R1", a + "|10.30|10.45|R1"};
    QTest::newRow("two rooms") << QStringList{"12.05.2026 10.00 v R1", "12.05.2026 10.15 v R2"}
        << 15 << QStringList{a + "|10.00|10.15|R1", a + "|10.15|10.30|R2"};
    // Rooms are compared without regard to letter case and the kinds "am" and "v" count alike, so
    // the two blocks join. The run then shows the room as the later block spells it.
    QTest::newRow("am and v in one code") << QStringList{"12.05.2026 10.00 am Hof",
                                                         "12.05.2026 10.15 v hof"}
        << 15 << QStringList{a + "|10.00|10.30|hof"};
    QTest::newRow("two days") << QStringList{"13.05.2026 10.00 v R1", "12.05.2026 10.00 v R1"}
        << 15 << QStringList{a + "|10.00|10.15|R1", "Mittwoch, 13. Mai|10.00|10.15|R1"};
    QTest::newRow("month before day") << QStringList{"02.05.2026 10.00 v R1",
                                                     "15.04.2026 10.00 v R1"}
        << 15 << QStringList{"Mittwoch, 15. April|10.00|10.15|R1",
                             "Samstag, 2. Mai|10.00|10.15|R1"};
    QTest::newRow("two year groups") << QStringList{"12.05.2026 10.00 v R1",
                                                    "*12.05.2026 10.15 v R1"}
        << 15 << QStringList{a + "|10.00|10.30|R1"};
    // The end is the start plus one grid step, 10.20 + 15 minutes = 10.35; the start is not moved
    // onto the grid.
    QTest::newRow("10.20 on a 15-minute grid") << QStringList{"12.05.2026 10.20 v R1"} << 15
        << QStringList{a + "|10.20|10.35|R1"};
    // The leading blank makes the day an empty string. Such a block sorts behind the dated ones
    // and forms a run without a date.
    QTest::newRow("an empty day") << QStringList{" 10.00 v R1", "12.05.2026 10.00 v R1"} << 15
        << QStringList{a + "|10.00|10.15|R1", "-"};
    QTest::newRow("other kinds") << QStringList{"12.05.2026 10.00 S R1", "12.05.2026 10.00 P R1"}
        << 15 << QStringList{};
    // clang-format on
}

void TestTeacherLetters::supervisionRuns() {
    QFETCH(QStringList, blocks);
    QFETCH(int, grid);
    QFETCH(QStringList, lines);
    School s;
    s.yg.grid(grid, "08.00", "18.00");
    for (const QString& b : blocks) {
        // The split keeps empty parts, so the entry with a leading blank still has its time, kind
        // and room at indexes 1 to 3.
        const QStringList p = b.split(' ');
        // Entries marked "*" are inserted directly, since block() writes for the fixture's own
        // year group. The mark is cut off the day before it is stored.
        if (p[0].startsWith('*'))
            s.f.insert("SperrungLehrer", {{"SperrNummer", 900},
                                          {"LehrerKuerzel", "Mül"},
                                          {"Jahrgang", "SEK26"},
                                          {"Tag", p[0].mid(1)},
                                          {"vonZeit", p[1]},
                                          {"Raum", p[3]},
                                          {"Art", p[2]}});
        else
            s.f.block("Mül", p[0], p[1], p[2], p[3]);
    }
    s.f.makeCurrent();
    const printing::TeacherLetter l = letterOf("Mül");
    QCOMPARE(lineTexts(l), lines);
    QVERIFY(!l.examSection);
}

void TestTeacherLetters::supervisionPlace() {
    School s;
    s.exam("Alt", "Anna").committee("Mül").placed(kDay2, "08.00", "R1");
    s.f.block("Mül", kDay, "10.00", "v", "R1");  // the table ended on another day
    s.exam("Berg", "Ben").committee("Sch").placed(kDay, "08.00", "R1");
    s.f.block("Sch", kDay, "10.00", "v", "R1");  // the same day
    s.f.block("Kra", kDay, "10.00", "am", "Hof");
    s.f.block("Kra", kDay, "10.15", "am", "Hof");
    s.f.makeCurrent();

    // A letter of supervision alone first in the document: T + 30, 11 points.
    oraldoc::Pages rec = draw(2, teachers({"Kra"}));
    QCOMPARE(int(rec.size()), 1);
    const RecordingTarget::Text title = rec[0].find("Aufsicht Vorbereitungsräume");
    QCOMPARE(title.text, "Aufsicht Vorbereitungsräume bzw. zusätzliche Aufsichtbereiche");
    QCOMPARE(qRound(title.pos.y()), 30);
    QCOMPARE(title.font.pointSizeF(), 11.0);
    QCOMPARE(qRound(rec[0].find("Dienstag").pos.y()), 107);

    rec = draw(2, teachers({"Mül", "Sch", "Kra"}));
    QCOMPARE(int(rec.size()), 3);
    // After a table ending on another day 79 below the section's title, else 77.
    const auto offset = [&](int page) {
        return qRound(rec[page].find("Dienstag").pos.y() -
                      rec[page].find("Aufsicht Vorbereitungsräume").pos.y());
    };
    // 77 is the head's 57 plus one row of 20. The exam table on this page ended on another day, so
    // the first run counts as a day change and drops 2 more.
    QCOMPARE(offset(0), 79);
    QCOMPARE(offset(1), 77);
    // The title of the supervision section lies below the exam table: start 30, head 57, one exam
    // row 20 and a gap of 28 make 135.
    QCOMPARE(qRound(rec[0].find("Aufsicht Vorbereitungsräume").pos.y()), 30 + 57 + 20 + 28);
    // Supervision alone after other letters: a new page in 12 points.
    QCOMPARE(qRound(rec[2].find("Aufsicht Vorbereitungsräume").pos.y()), 30);
    QCOMPARE(rec[2].find("Aufsicht Vorbereitungsräume").font.pointSizeF(), 12.0);
    QCOMPARE(rec[2].find("10.00").text, "10.00");
    QCOMPARE(rec[2].find("10.30").text, "10.30");
}

void TestTeacherLetters::supervisionGoesOn() {
    School s;
    {
        // The batch sits in a block of its own so that it has ended before the year group is made
        // current and the letter is read.
        ExamFixture::Batch batch(s.f);
        for (const QString& day : {kDay, kDay2})
            for (int i = 0; i < 20; ++i)
                s.f.block("Mül", day, DatumZeit::timeText(8 * 60 + 30 * i), "v", "R1");
    }
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(2, teachers({"Mül"}));
    QCOMPARE(int(rec.size()), 2);
    // Texts at x 125 are the day column. The head "Tag" stands there too and is repeated on each
    // of the two pages, so one is taken off.
    const auto runs = [&](int page) {
        int n = 0;
        for (const RecordingTarget::Text& t : rec[page].texts) n += qRound(t.pos.x()) == 125;
        return n - 1;  // the head "Tag"
    };
    // Rows 20 apart from 107 (the second day 2 lower) down to 812, the rest under the head.
    QCOMPARE(runs(0), 36);
    QCOMPARE(runs(1), 4);
    QCOMPARE(qRound(rec[1].find("Aufsicht Vorbereitungsräume").pos.y()), 30);
    QCOMPARE(rec[1].find("Mittwoch").font.pointSizeF(), 11.0);
    QVERIFY(lowest(rec) <= 842 - 30 + 2);
}

void TestTeacherLetters::heading() {
    School s("SEKI");
    s.f.makeCurrent();
    RecordingTarget target;
    QPainter painter(&target);
    Drucken::Texteigenschaft(&painter);
    int y = 100;
    int top = 0;
    QPainter* gr = &painter;
    printing::PageFlow flow(gr, 595, 842, 812, 130);
    // The call changes y and top: from 100 the table starts at 130, and y comes back as 157, the
    // lower edge of the head. A caller must go on from the returned y, with the first row 20 below
    // it.
    printing::StartMitteilungLehrer(flow, 10, "", y, top);
    painter.end();
    QCOMPARE(y, 157);
    QCOMPARE(top, 130);
    QCOMPARE(target.find("Einsatz").text, "Einsatz in den Präsentationsprüfungen");
    // The left margin 10 shifts everything to the right: the name column moves from 35 to 45, and
    // the rules from 30 and 550 to 40 and 560.
    QCOMPARE(target.find("Name, Vorname").pos, QPointF(45, 150));
    QCOMPARE(target.lines.size(), 3);
    QCOMPARE(target.lines[0].line, QLineF(40, 130, 560, 130));
    QCOMPARE(target.lines[2].line, QLineF(40, 157, 560, 157));

    // An unknown code: the lookup's message while the letter is read, the code as its name.
    s.exam("Alt", "Anna").committee("XY").placed(kDay, "08.00", "R1");
    // The message has to be announced before the drawing, because the lookup runs while the letter
    // is read. The failed lookup does not stop the letter.
    s.dialogs.expectMessage("Konnte den Lehrernamen zu XY nicht finden.");
    const oraldoc::Pages rec = draw(2, teachers({"XY"}));
    QCOMPARE(rec[0].texts.at(1).text, "XY");
}

QTEST_MAIN(TestTeacherLetters)
#include "tst_teacherletters.moc"
