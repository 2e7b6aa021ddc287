// The supervision notices and the student letters of the written exams through the written
// dispatcher: rows and their order, the kinds of year group, where notices and letters are
// placed on the pages, and the page ends that a long notice, a long extra text or a letter
// past half the page meet.

#include "WrittenDocTest.h"
#include "printing/SelectionLists.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QImage>
#include <QTest>
#include <functional>

using globalsModule::g;
using namespace writtentest;

namespace {

// Members are initialised in the order they are declared and destroyed in reverse. The fixture f
// needs the database opened by program, so it must stay below it.
struct Written {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    printing::WrittenSelection s;

    explicit Written(const QString& kind = QStringLiteral("Abi"),
                     const QString& school = QStringLiteral("Gym Nord")) {
        f.yearGroup("Abi25", kind).year(2025).rooms("as", {"F1"}).rooms("s", {"S1", "S2"});
        // The year group's start time is stored as '8.00', without the leading zero, so a test
        // that falls back on it also proves that the time is completed to 08.00.
        program.exec("UPDATE Jahrgaenge SET Schule = ?, sBeginn = '8.00' WHERE Jahrgang = 'Abi25'",
                     {school});
        f.insert("Lehrer",
                 {{"LehrerKuerzel", "MÜL"}, {"LehrerAnrede", "Herr"}, {"LehrerName", "Müller"}});
        f.insert("Lehrer",
                 {{"LehrerKuerzel", "SCH"}, {"LehrerAnrede", "Frau"}, {"LehrerName", "Schulz"}});
        f.insert("Lehrer",
                 {{"LehrerKuerzel", "KRA"}, {"LehrerAnrede", "Frau"}, {"LehrerName", "Krause"}});
        f.subject("Deu", "Deutsch");
        f.subject("Mat", "Mathematik");
        f.subject("Eng", "Englisch");
        printType();
    }

    Pages notices(const QStringList& teachers, const QStringList& chosen, int height = 842) {
        // Making the year group current comes last before drawing, so a test first writes its
        // rows, then calls this function. Other fields of s, such as CheckKopie1, may be set
        // beforehand because only dru and the teacher list are replaced here.
        f.makeCurrent();
        s.dru = 3;
        // The first list is what the window offers, the second what is selected in it. They are
        // separate so that a test can leave an offered teacher unselected or change the order of
        // the selection.
        s.LehrerList = rows(teachers, chosen);
        return render(s, 595, height);
    }

    Pages letters(const QList<qint64>& students, int height = 842) {
        f.makeCurrent();
        s.dru = 4;
        QStringList numbers;
        // Students are selected by number as text, in the way the window's list carries its keys.
        // A number that belongs to no student can be passed as well.
        for (qint64 n : students) numbers << QString::number(n);
        s.SchuelerList = rows(numbers, numbers);
        return render(s, 595, height);
    }

    // A student writing the courses of the three written exam subjects.
    qint64 student(const QString& name, const QString& first, const QList<qint64>& courses) {
        // QList::value returns 0 beyond the end, so a student with a single course gets 0 as the
        // number of the other two, and these give no row in the letter.
        return f.student(name, first,
                         {{"KursNummer1", courses.value(0)},
                          {"KursNummer2", courses.value(1)},
                          {"KursNummer3", courses.value(2)}});
    }

    qint64 course(const QString& subject, const QString& day, const QString& time,
                  const QString& room) {
        return f.course(subject, "MÜL", {{"Tag", day}, {"Zeit", time}, {"Raum", room}});
    }
};

}  // namespace

class TestWrittenLetters : public QObject {
    Q_OBJECT
  private slots:
    void noticeRows();
    void noticePlacement_data();
    void noticePlacement();
    void longNotice();
    void noNoticeForTheCourseTeachers_data();
    void noNoticeForTheCourseTeachers();
    void moreTeachersThanAStatementTakes();
    void letterRows_data();
    void letterRows();
    void extraText_data();
    void extraText();
    void secondLetter_data();
    void secondLetter();
    void longExtraText();
    void logoAndMissingStudent();
};

void TestWrittenLetters::noticeRows() {
    Written w;
    // The blocks are stored out of order, with the May day first, so that neither the order of
    // entry nor a comparison of day texts gives the expected rows.
    w.f.block("MÜL", "02.05.2025", "08.00", "ap", "S1");
    w.f.block("MÜL", "14.04.2025", "10.30", "as", "F1");
    w.f.block("MÜL", "kein Tag", "09.00", "as", "F1");
    w.f.block("MÜL", "14.04.2025", "08.00", "ap", "S2");
    w.f.block("MÜL", "14.04.2025", "12.00", "am", "F1");  // oral
    // Kind "S" is no supervision and leaves no row, just like the oral block before it. Both stand
    // at 12.00, a time that would show up clearly in the rows.
    w.f.block("MÜL", "14.04.2025", "12.00", "S");
    const Pages pages = w.notices({"MÜL"}, {"MÜL"});
    QCOMPARE(pages.count(), 1);
    // By month, day and time; a day text that is no date as stored, without a day-change line.
    QCOMPARE(textRows(pages[0]),
             QStringList({"Aufsicht im Abitur 2025", "Herr Müller", "Tag|Zeit|Raum",
                          "Montag, 14. April |08.00|S2", "Montag, 14. April |10.30|F1",
                          "Freitag, 2. Mai |08.00|S1", "kein Tag|09.00|F1"}));
    // Rows are 20 apart from 107. The new day in May adds 2 and lands at 149; "kein Tag" follows
    // at 169, a plain step of 20, since it counts as no day change.
    QCOMPARE(baselines(pages[0], "Montag"), QList<int>({107, 127}));
    QCOMPARE(baselines(pages[0], "Freitag"), QList<int>{149});
    QCOMPARE(baselines(pages[0], "kein Tag"), QList<int>{169});
    int dayLines = 0;
    for (const QLineF& l : pages[0].lines)
        if (qRound(l.x2()) == 240) {
            ++dayLines;
            QCOMPARE(qRound(l.y1()), 151);
        }
    QCOMPARE(dayLines, 1);
}

void TestWrittenLetters::noticePlacement_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("onePerPage");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<QList<int>>>("titles");  // per page
    // A notice with one row takes 177, so three of them start at 30, 207 and 384 on one page.
    const QList<QList<int>> together{{30, 207, 384}};
    // ZZZ has nothing but an oral block and gets no notice. It must not use up a place either: MÜL
    // still starts at 30, as if selected alone.
    QTest::newRow("first without blocks")
        << "Abi" << QStringList{"ZZZ", "MÜL"} << false << 842 << QList<QList<int>>{{30}};
    // The inner list is empty but present: one page is expected, without a title on it.
    QTest::newRow("nobody") << "Abi" << QStringList{"ZZZ"} << false << 842 << QList<QList<int>>{{}};
    QTest::newRow("three on a page")
        << "SEKI" << QStringList{"MÜL", "SCH", "KRA"} << false << 842 << together;
    QTest::newRow("je 1 Seite") << "Abi" << QStringList{"MÜL", "SCH", "KRA"} << true << 842
                                << QList<QList<int>>{{30}, {30}, {30}};
    // A one-row notice leaves the next one at 207; it stays while 207 + 160 is not above the
    // page limit.
    QTest::newRow("page test at equality") << "Abi" << QStringList{"MÜL", "SCH"} << false
                                           << 207 + 160 + 80 << QList<QList<int>>{{30, 207}};
    // The height 446 leaves a limit of 366 after the bottom margin of 80. The second notice would
    // need 207 + 160 = 367, one more than that, so it moves to a new page at 30.
    QTest::newRow("one unit more") << "Abi" << QStringList{"MÜL", "SCH"} << false << 207 + 160 + 79
                                   << QList<QList<int>>{{30}, {30}};
}

void TestWrittenLetters::noticePlacement() {
    QFETCH(QString, kind);
    QFETCH(QStringList, chosen);
    QFETCH(bool, onePerPage);
    QFETCH(int, height);
    QFETCH(QList<QList<int>>, titles);
    Written w(kind);
    w.f.block("ZZZ", "14.04.2025", "08.00", "am", "F1");
    for (const char* t : {"MÜL", "SCH", "KRA"}) w.f.block(t, "14.04.2025", "08.00", "ap", "S1");
    // Set before notices() is called, as the selection is handed to the dispatcher there. When it
    // is true, each notice starts a page of its own.
    w.s.CheckKopie1 = onePerPage;
    const Pages pages = w.notices({"KRA", "MÜL", "SCH", "ZZZ"}, chosen, height);
    QCOMPARE(pages.count(), titles.size());
    const QString title =
        kind == "Abi" ? "Aufsicht im Abitur 2025" : "Aufsicht schriftliche Prüfungen 2025";
    for (int p = 0; p < pages.count(); ++p) QCOMPARE(baselines(pages[p], title), titles[p]);
}

void TestWrittenLetters::longNotice() {
    Written w;
    // Three blocks a day on 15 days: i = 0 is 1 April at 08.00, i = 44 is 15 April at 10.00. These
    // two are the first and last rows checked at the end.
    for (int i = 0; i < 45; ++i)
        w.f.block("MÜL", QStringLiteral("%1.04.2025").arg(1 + i / 3, 2, 10, QLatin1Char('0')),
                  QStringLiteral("%1.00").arg(8 + i % 3, 2, 10, QLatin1Char('0')), "ap", "S1");
    const Pages pages = w.notices({"MÜL"}, {"MÜL"});
    QCOMPARE(pages.count(), 2);
    int rows = 0;
    for (int p = 0; p < 2; ++p) {
        // Each page under the title and the column heads; nothing below the page limit.
        QCOMPARE(textRows(pages[p]).mid(0, 3),
                 QStringList({"Aufsicht im Abitur 2025", "Herr Müller", "Tag|Zeit|Raum"}));
        QVERIFY(lowestText(pages[p]) <= 842 - 80);
        QVERIFY(lowestLine(pages[p]) <= 842 - 80);
        // The title, the name and the column heads take three lines on each page and are not
        // counted. The sum of 45 shows that the page break neither drops nor repeats a row.
        rows += int(textRows(pages[p]).size()) - 3;
    }
    QCOMPARE(rows, 45);
    QCOMPARE(textRows(pages[0]).at(3), QStringLiteral("Dienstag, 1. April |08.00|S1"));
    QCOMPARE(textRows(pages[1]).last(), QStringLiteral("Dienstag, 15. April |10.00|S1"));
}

// "Ref." stands for the teachers of the courses written in a room: the window's teacher list
// keeps it, but it gets no notice and its name is not looked up (no message), however it was
// selected; a teacher of that code taken over from a sibling program gets none either.
void TestWrittenLetters::noNoticeForTheCourseTeachers_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<bool>("inMasterData");
    // In the first and last rows the selection is the full list as read; in the middle one the
    // code is picked by hand, ahead of the real teacher and in capitals.
    QTest::newRow("alle Lehrer") << "Ref." << false << false;
    QTest::newRow("by hand, in other letter case") << "REF." << true << false;
    QTest::newRow("a teacher Referenten") << "Ref." << false << true;
}

void TestWrittenLetters::noNoticeForTheCourseTeachers() {
    QFETCH(QString, code);
    QFETCH(bool, byHand);
    QFETCH(bool, inMasterData);
    Written w;
    // With a master record a name could be found, so the notice must be left out because of the
    // code itself and not because the lookup fails.
    if (inMasterData)
        w.f.insert("Lehrer",
                   {{"LehrerKuerzel", code}, {"LehrerAnrede", "H"}, {"LehrerName", "Referenten"}});
    w.f.block(code, "14.04.2025", "08.00", "ap", "S1");
    w.f.block("MÜL", "14.04.2025", "08.00", "ap", "S2");
    w.f.block(code, "15.04.2025", "08.00", "ap", "S1");
    w.f.makeCurrent();
    // The list is read from the database for the current year group, so makeCurrent has to run
    // first, even though notices() calls it again later.
    const std::optional<QStringList> listed = printing::writtenSupervisors();
    QVERIFY(listed);
    // The code is still offered although it never gets a notice. The brackets around the list keep
    // its comma from splitting the macro's arguments.
    QCOMPARE(*listed, (QStringList{"MÜL", code}));
    const Pages pages = w.notices(*listed, byHand ? QStringList{code, "MÜL"} : *listed);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(textRows(pages[0]), QStringList({"Aufsicht im Abitur 2025", "Herr Müller",
                                              "Tag|Zeit|Raum", "Montag, 14. April |08.00|S2"}));
    // With the code selected first, a skipped entry that still took a place would push this title
    // below 30.
    QCOMPARE(baselines(pages[0], "Aufsicht im Abitur 2025"), QList<int>{30});
}

// More teachers on duty than one statement takes values: every selected teacher gets his notice
// under his name, read in as many statements as a few teachers take; a code the master data
// lacks is told once and printed, and the empty code is never asked for.
void TestWrittenLetters::moreTeachersThanAStatementTakes() {
    Written w;
    // One teacher more than a single statement can bind, so a query with one value per teacher
    // would not fit. The number is taken from the database and not written out, since it depends
    // on the driver.
    const int n = g.PruefungDB.valueLimit() + 1;
    QStringList teachers{""};
    QStringList names;
    {
        ExamFixture::Batch batch(w.f);
        w.f.block("", "14.04.2025", "08.00", "ap", "S1");
        for (int i = 0; i < n; ++i) {
            // Four digits with leading zeros make the codes sort in the order in which they are
            // entered.
            const QString code = QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'));
            w.f.insert("Lehrer",
                       {{"LehrerKuerzel", code}, {"LehrerAnrede", "Frau"}, {"LehrerName", code}});
            w.f.block(code, "14.04.2025", "08.00", "ap", "S1");
            w.f.block(code, "14.04.2025", "10.00", "v", "V1");
            teachers << code;
            names << "Frau " + code;
            // FEH has a block but no master record. It is put in the middle so that the teachers
            // after it show that the missing name does not stop the run.
            if (i == n / 2) {
                w.f.block("FEH", "15.04.2025", "08.00", "as", "F1");
                teachers << "FEH";
                names << "FEH";
            }
        }
    }
    w.f.makeCurrent();
    w.s.dru = 3;
    qint64 statements = 0;
    const std::function<void()> count = [&] { ++statements; };
    const auto noticesOf = [&](const QStringList& chosen) {
        w.s.LehrerList = rows(teachers, chosen);
        // The hook is set around the drawing alone, so statements of the fixture are not counted.
        // It takes a pointer to count, which must stay alive until the hook is taken out again.
        g.PruefungDB.setStatementHook(&count);
        Pages pages = render(w.s, 595, 842);
        g.PruefungDB.setStatementHook(nullptr);
        return pages;
    };
    const Pages few = noticesOf(teachers.mid(1, 2));
    QCOMPARE(few.count(), 1);
    // Two teachers give the measure for the full run. The counter adds up across calls, so it has
    // to be set back to 0 before each new measurement.
    const qint64 forFew = statements;
    statements = 0;
    // The empty code alone: its notice without a name, and no names read.
    QCOMPARE(textRows(noticesOf({""})[0]).mid(0, 2),
             QStringList({"Aufsicht im Abitur 2025", "Tag|Zeit|Raum"}));
    // With just the empty code there is no name to look up, so the statement for the names is
    // skipped and the total stays below that of two teachers.
    QVERIFY(statements < forFew);
    statements = 0;

    w.dialogs.expectMessage("Datenfehler\n\nKonnte den Lehrernamen zu FEH nicht finden.");
    const Pages pages = noticesOf(teachers);
    // The same number of statements for n + 2 entries as for two: the reading must not loop over
    // teachers or split them into portions.
    QCOMPARE(statements, forFew);
    QStringList printed;
    qsizetype notices = 0;
    for (int p = 0; p < pages.count(); ++p) {
        const QStringList lines = textRows(pages[p]);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == "Aufsicht im Abitur 2025") {
                ++notices;
                // The line after a title is the name, except in the notice of the empty code,
                // where the column heads follow at once. That notice is counted but adds no name.
                if (lines[i + 1] != "Tag|Zeit|Raum") printed << lines[i + 1];
            }
    }
    QCOMPARE(notices, teachers.size());
    QCOMPARE(printed, names);
}

void TestWrittenLetters::letterRows_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("school");
    QTest::addColumn<QStringList>("rows");
    // The order expected is March before May and, within one day, by time. Both kinds of year
    // group share these rows; they differ in title and in the form of address.
    const QStringList exams{"Englisch|Freitag, 14. März|08.00 Uhr|R3",
                            "Deutsch|Freitag, 14. März|10.00 Uhr|R1",
                            "Mathematik|Montag, 5. Mai|09.50 Uhr|R2"};
    QTest::newRow("Abi") << "Abi"
                         << "Gym Nord"
                         << QStringList{"Gym Nord  -  Schriftliche Prüfungen im Abitur 2025",
                                        "Anna Alt", "Fach|Tag|Zeit|Prüfungsraum"} +
                                exams +
                                QStringList{
                                    "Bitte melden Sie sich rechtzeitig vor "
                                    "Prüfungsbeginn im Prüfungsraum.",
                                    "Wir wünschen Ihnen viel Erfolg bei den Prüfungen!"};
    // Without a school name the title has to lose the dash along with it. The sentences use "Dich"
    // and "Dir" here, against "Sie" and "Ihnen" for the kind "Abi".
    QTest::newRow("SEKI without a school")
        << "SEKI"
        << ""
        << QStringList{"Schriftliche Prüfungen 2025", "Anna Alt", "Fach|Tag|Zeit|Prüfungsraum"} +
               exams +
               QStringList{
                   "Bitte melde Dich rechtzeitig vor "
                   "Prüfungsbeginn im Prüfungsraum.",
                   "Wir wünschen Dir viel Erfolg bei "
                   "den Prüfungen!"};
}

void TestWrittenLetters::letterRows() {
    QFETCH(QString, kind);
    QFETCH(QString, school);
    QFETCH(QStringList, rows);
    Written w(kind, school);
    // May after March, one day's exams by time, "9.5" completed; exam subject 4 not listed.
    const qint64 anna = w.student(
        "Alt", "Anna",
        {w.course("Mat", "05.05.2025", "9.5", "R2"), w.course("Deu", "14.03.2025", "10.00", "R1"),
         w.course("Eng", "14.03.2025", "08.00", "R3")});
    // The fourth course lies on 1 March, before the other three. If it were listed it would come
    // first and shift every row, so the comparison could not miss it.
    w.program.exec("UPDATE Schueler SET KursNummer4 = ? WHERE SchNummer = ?",
                   {w.course("Mat", "01.03.2025", "08.00", "R9"), anna});
    const Pages pages = w.letters({anna});
    QCOMPARE(pages.count(), 1);
    QCOMPARE(textRows(pages[0]), rows);
    // The letter's head takes 77 from its start at 30, and the first exam row follows 20 below, at
    // 127.
    QCOMPARE(baselines(pages[0], "Englisch"), QList<int>{30 + 77 + 20});
    QVERIFY(pages[0].texts.at(1).font.bold());  // the name
}

void TestWrittenLetters::extraText_data() {
    QTest::addColumn<QString>("extra");
    QTest::addColumn<int>("closing");  // below the report sentence
    QTest::newRow("none") << "" << 16;
    // Blanks do not count as an empty text: the block for the extra text is still set, and the
    // closing sentence stands 24 + 22 + 16 = 62 below instead of 16.
    QTest::newRow("blanks only") << "   " << 24 + 2 * 11 + 16;
    QTest::newRow("one line") << "Bitte Ausweis mitbringen." << 24 + 4 * 11 + 16;
    // Five different line ends separate six lines, with "\r\n" counting as one. That gives 24 + 8
    // * 11 + 16 = 128; a pair read as two ends would add another 11.
    QTest::newRow("line ends") << "Eins\r\nZwei\rDrei\nVier\vFünf\u2028Sechs"
                               << 24 + (6 + 2) * 11 + 16;
}

void TestWrittenLetters::extraText() {
    QFETCH(QString, extra);
    QFETCH(int, closing);
    Written w;
    // The course has no time, so the row must fall back on the year group's start, stored as
    // '8.00' and printed as 08.00.
    const qint64 anna = w.student("Alt", "Anna", {w.course("Deu", "14.03.2025", "", "R1")});
    w.s.Zusatztext1 = extra;
    const Pages pages = w.letters({anna});
    const int report = baselines(pages[0], "Bitte melden").value(0);
    // The distance is taken from the report sentence, so the check does not depend on how high the
    // exam table above it is.
    QCOMPARE(baselines(pages[0], "Wir wünschen").value(0) - report, closing);
    // The year group's start time for a course without one.
    QCOMPARE(textRows(pages[0]).at(3), QStringLiteral("Deutsch|Freitag, 14. März|08.00 Uhr|R1"));
    if (extra.contains("Sechs")) {
        // The first line of the extra text stands 24 - 6 = 18 below the report sentence.
        QCOMPARE(baselines(pages[0], "Eins"), QList<int>{report + 24 - 6});
        QCOMPARE(baselines(pages[0], "Sechs").size(), 1);
    }
}

void TestWrittenLetters::secondLetter_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("onePerPage");
    QTest::addColumn<QList<int>>("titlesPerPage");
    QTest::addColumn<int>("second");
    // The second letter starts at half the page height, in whole numbers, plus the top margin 10:
    // 841 / 2 = 420 gives 430, and 842 / 2 = 421 gives 431.
    QTest::newRow("841 high") << 841 << false << QList<int>{2, 1} << 430;
    QTest::newRow("A4") << 842 << false << QList<int>{2, 1} << 431;
    QTest::newRow("je 1 Seite") << 842 << true << QList<int>{1, 1, 1} << 40;
}

void TestWrittenLetters::secondLetter() {
    QFETCH(int, height);
    QFETCH(bool, onePerPage);
    QFETCH(QList<int>, titlesPerPage);
    QFETCH(int, second);
    Written w;
    const qint64 course = w.course("Deu", "14.03.2025", "08.00", "R1");
    const QList<qint64> students{w.student("Alt", "Anna", {course}),
                                 w.student("Berg", "Ben", {course}),
                                 w.student("Cohn", "Cem", {course})};
    // The margin is cut to a whole number, not rounded: "10.7" counts as 10, so the first title
    // stands at 30 + 10 = 40 and not at 41.
    w.s.RandOb = QStringLiteral("10.7");
    w.s.CheckKopie1 = onePerPage;
    const Pages pages = w.letters(students, height);
    QCOMPARE(pages.count(), titlesPerPage.size());
    const QString title = QStringLiteral("Gym Nord  -  Schriftliche");
    for (int p = 0; p < pages.count(); ++p) {
        QCOMPARE(baselines(pages[p], title).size(), titlesPerPage[p]);
        QCOMPARE(baselines(pages[p], title).value(0), 40);
    }
    // With one letter a page, the second title is on page 1; otherwise it is the last title on
    // page 0. A single page yields 0, which matches no expected value and needs no access to a
    // second page.
    QCOMPARE(pages.count() > 1 ? baselines(pages[onePerPage ? 1 : 0], title).last() : 0, second);
}

void TestWrittenLetters::longExtraText() {
    Written w;
    const qint64 course = w.course("Deu", "14.03.2025", "08.00", "R1");
    const qint64 anna = w.student("Alt", "Anna", {course});
    const qint64 ben = w.student("Berg", "Ben", {course});
    QStringList lines;
    // Thirty lines of 11 take 330. Together with the head and the exam row at 127 the letter
    // passes 421, the middle of the page, where the second letter would have started.
    for (int i = 1; i <= 30; ++i) lines << QStringLiteral("Zeile %1").arg(i);

    // A letter that reaches past half the page: the next one starts a new page.
    w.s.Zusatztext1 = lines.join('\n');
    Pages pages = w.letters({anna, ben});
    QCOMPARE(pages.count(), 2);
    QCOMPARE(baselines(pages[1], "Gym Nord"), QList<int>{30});

    // Longer than the page: the text goes on line by line at the top of the next page and
    // the closing sentence after it; nothing below the page end.
    for (int i = 31; i <= 90; ++i) lines << QStringLiteral("Zeile %1").arg(i);
    // Ninety lines of 11 make 990, more than the whole page height of 842, so the text itself has
    // to break and not just the letter after it.
    w.s.Zusatztext1 = lines.join('\n');
    pages = w.letters({anna});
    QCOMPARE(pages.count(), 2);
    QStringList printed;
    for (int p = 0; p < 2; ++p) {
        QVERIFY(lowestText(pages[p]) <= 842 - 30);
        // The lines are gathered across both pages and compared in order, so one lost, doubled or
        // swapped at the page break is found. Trimming removes blanks around the drawn text.
        for (const PageRecord::Text& t : pages[p].texts)
            if (t.text.startsWith("Zeile")) printed << t.text.trimmed();
    }
    QCOMPARE(printed, lines);
    // The continued text starts at 30, the place where a title would stand; the heading is not
    // repeated on the second page.
    QCOMPARE(baselines(pages[1], "Zeile").value(0), 30);
    QVERIFY(baselines(pages[1], "Wir wünschen").value(0) >
            baselines(pages[1], "Zeile 90").value(0));
}

void TestWrittenLetters::logoAndMissingStudent() {
    Written w;
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The letter picks the picture up from the program's folder under this file name. The save is
    // checked so that a failed write is not mistaken for a letter without a logo.
    QVERIFY(logo.save(w.program.path("Logo.png")));
    // The subject table gets an entry, but for another code, so the lookup of "Abc" finds no match
    // in a table that is not empty.
    w.f.insert("Faecher", {{"FachKuerzel", "Xyz"}, {"Fachname", "X"}});
    const qint64 anna = w.student("Alt", "Anna", {w.course("Abc", "14.03.2025", "08.00", "R1")});
    w.s.CheckLogo = true;
    w.s.RandLi = QStringLiteral("25");
    // The missing subject name is reported once and the letter is printed all the same, with the
    // code "Abc" in the subject column.
    w.dialogs.expectMessage("Konnte den Fachnamen zu 'Abc' nicht finden.");
    // A number without a student gives no letter and takes no place.
    const Pages pages = w.letters({999, anna});
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages[0].pictures.size(), 1);
    // The picture lies at height 10, above the title, which keeps its usual place at 30 with or
    // without a logo.
    QCOMPARE(pages[0].pictures[0].topLeft().toPoint(), QPoint(40, 10));
    // 999 is first in the selection, so a place kept for it would have moved this title down to
    // the middle of the page.
    QCOMPARE(baselines(pages[0], "Gym Nord"), QList<int>{30});
    QCOMPARE(textRows(pages[0]).at(3), QStringLiteral("Abc|Freitag, 14. März|08.00 Uhr|R1"));
}

QTEST_MAIN(TestWrittenLetters)
#include "tst_writtenletters.moc"
