// The dispatchers of the two print windows, run through the shared print run with stand-in
// documents: which document a choice runs, which selections it demands and the messages of a
// refusal, in order, before any preview or printer dialog; the documents printed per day and
// room, in loop order, each pair from a page of its own in the preview as on the printer.

#include "StandInDocuments.h"
#include "printing/OralDocuments.h"
#include "printing/WrittenDocuments.h"
#include "shell/globalsModule.h"
#include "shell/ui/PrintDispatch.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QPrinter>
#include <QTest>

using globalsModule::g;

namespace {

// In the oral window kNothing also follows the message about an empty list, as in kDays, kNothing.
// In the written window an empty list gives its own message alone, and kNothing stands only for a
// choice of -1.
const QString kNothing = QStringLiteral("Was soll gedruckt werden?");
const QString kDays = QStringLiteral("Es sind keine Tage ausgewählt");
const QString kRooms = QStringLiteral("Es sind keine Räume ausgewählt");
const QString kTeachers = QStringLiteral("Es sind keine Lehrer ausgewählt");
const QString kStudents = QStringLiteral("Es sind keine Schüler ausgewählt");

// A list of rows, those named in chosen selected.
printing::ListRows rows(const QStringList& all, const QStringList& chosen) {
    // The order of the list comes from all. With all = R1, R2 and chosen = R2 the rows are R1
    // unselected and R2 selected; a name in chosen that all does not hold is dropped without
    // notice.
    printing::ListRows list;
    for (const QString& r : all) list.append(r, chosen.contains(r));
    return list;
}

// Runs a dispatch as a window's button does, expecting the preview (and then the printer,
// into pdf) or the printer at once when the check passes; nothing else may be shown after the
// expected messages. The number of preview pages goes to previewPages.
bool runDispatch(ScriptedDialogs& dialogs, const printing::Dispatch& d, bool preview, bool passes,
                 const QString& pdf, int& previewPages) {
    // Stays at -1 when no preview opens, so a caller cannot take an older count for a new one.
    previewPages = -1;
    if (passes && preview) {
        dialogs.expectPreview([&] {
            previewPages = int(Drucken::print.Seitenzahl);
            // The end mark takes one entry behind the last page: two pages make three entries.
            QCOMPARE(Drucken::print.p.size(), Drucken::print.Seitenzahl + 1);
            Drucken::print.gPrintOkay = true;  // the preview's print button
        });
    }
    // The preview's callback presses print, so the printer dialog follows whether or not there was
    // a preview. A refused check registers neither dialog.
    if (passes) {
        dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
            dynamic_cast<QPrinter*>(device)->setOutputFileName(pdf);
        });
    }
    // Only check and prepare come from the dispatch; job.document stays unset, since prepare
    // provides what is to be drawn.
    PrintDispatch::Job job;
    job.checkSelections = d.check;
    job.prepare = d.prepare;
    job.preview = preview;
    return PrintDispatch::run(job);
}

}  // namespace

// Both windows are tested the same way: a selection struct is filled from the row, turned into a
// Dispatch and handed to runDispatch. The recorded calls, the messages and the pages of the PDF
// are then compared with the row.
class TestPrintDispatchers : public QObject {
    Q_OBJECT
  private slots:
    void oral_data();
    void oral();
    void written_data();
    void written();
    void writtenPreviewClosed();
};

// The choice is the number put into dru, with -1 for no choice. An empty routine marks a row that
// must be refused, and its messages are listed in the order in which they must appear.
void TestPrintDispatchers::oral_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("selected");  // "day", "room", "teacher", "student"
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("routine");  // empty: none runs

    const QStringList all{"day", "room", "teacher", "student"};
    const QStringList none;
    QTest::newRow("nothing chosen, preview") << -1 << all << true << QStringList{kNothing} << "";
    // The messages come before the printer dialog, which then does not open.
    QTest::newRow("nothing chosen, print") << -1 << all << false << QStringList{kNothing} << "";
    // With both lists empty only the days are reported: the check stops at the first empty list
    // and then adds kNothing.
    QTest::newRow("plan without days: rooms not checked")
        << 0 << none << true << QStringList{kDays, kNothing} << "";
    QTest::newRow("plan without rooms")
        << 0 << QStringList{"day"} << false << QStringList{kRooms, kNothing} << "";
    QTest::newRow("plan") << 0 << QStringList{"day", "room"} << true << QStringList{}
                          << "DruckeQuintara";
    // The selected teacher makes no difference here, as choice 7 asks for days and rooms.
    QTest::newRow("protocols without rooms")
        << 7 << QStringList{"day", "teacher"} << true << QStringList{kRooms, kNothing} << "";
    QTest::newRow("room occupancy checks days only")
        << 5 << QStringList{"day"} << false << QStringList{} << "DruckeRaumbelegung";
    QTest::newRow("preparation plan without days")
        << 8 << QStringList{"room"} << true << QStringList{kDays, kNothing} << "";
    // All lists but the teachers have a selection, so the refusal can come from that one list
    // only. The next row turns this round: a teacher alone is enough.
    QTest::newRow("teacher letters without teachers")
        << 2 << QStringList{"day", "room", "student"} << true << QStringList{kTeachers, kNothing}
        << "";
    QTest::newRow("teacher letters")
        << 2 << QStringList{"teacher"} << false << QStringList{} << "DruckeMittLehrer";
    QTest::newRow("student letters without students")
        << 6 << QStringList{"teacher"} << false << QStringList{kStudents, kNothing} << "";
    QTest::newRow("task form without students")
        << 11 << none << true << QStringList{kStudents, kNothing} << "";
    QTest::newRow("task form") << 11 << QStringList{"student"} << true << QStringList{}
                               << "DruckePraesSch";
    // Choices that must run with all four lists unselected. The routine is a C string, which suits
    // the %s of addRow and becomes a QString when it is streamed into the row.
    for (const auto& [choice, routine] :
         {std::pair{3, "DruckeVorbRaeume"}, std::pair{9, "DruckeEinsatz"},
          std::pair{10, "DruckeRaumUb"}, std::pair{12, "DruckePruefungen"},
          std::pair{13, "DruckeQuittung"}})
        QTest::addRow("%s needs no selection", routine)
            << choice << none << true << QStringList{} << routine;
}

void TestPrintDispatchers::oral() {
    QFETCH(int, choice);
    QFETCH(QStringList, selected);
    QFETCH(bool, preview);
    QFETCH(QStringList, messages);
    QFETCH(QString, routine);

    TestProgram program;
    ScriptedDialogs dialogs;
    StandInDocuments documents;
    printOnA4();
    printing::OralSelection s;
    s.dru = choice;
    // Each list that is needed has one selected row. Of the two days and the two rooms it is the
    // second, so a selected row need not be the first of its list.
    s.ListTage = rows({"11.05.2025", "12.05.2025"},
                      selected.contains("day") ? QStringList{"12.05.2025"} : QStringList{});
    s.ListRaum = rows({"R1", "R2"}, selected.contains("room") ? QStringList{"R2"} : QStringList{});
    s.LehrerList = rows({"MUE"}, selected.contains("teacher") ? QStringList{"MUE"} : QStringList{});
    s.SchuelerList = rows({"7"}, selected.contains("student") ? QStringList{"7"} : QStringList{});
    for (const QString& m : messages) dialogs.expectMessage(m);

    const QString pdf = program.path(QStringLiteral("out.pdf"));
    int previewPages = -1;
    // The expected result follows from the row: "DruckeQuintara" must run and give true, an empty
    // routine must give false.
    const bool passes = !routine.isEmpty();
    QCOMPARE(runDispatch(dialogs, printing::oralDispatch(s), preview, passes, pdf, previewPages),
             passes);
    dialogs.verifyAllConsumed();
    // Compares the full texts and their order, so a message too many or two messages swapped fail
    // here.
    QCOMPARE(dialogs.messages(), messages);
    // The document reads once; the preview and the printer draw what it read.
    QCOMPARE(documents.calls, passes ? QStringList{routine} : QStringList{});
    QCOMPARE(PdfFile::pages(pdf), passes ? 1 : -1);
    if (preview && passes) QCOMPARE(previewPages, 1);
}

// Choices 5 and 6 print once per pair of day and room and need both lists; choices 3 and 4 need a
// teacher or a student, choice 0 needs nothing. Empty calls mark a refusal, and pages is then -1.
void TestPrintDispatchers::written_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("days");   // selected of 01.04.2025, 02.04.2025, 03.04.2025
    QTest::addColumn<QStringList>("rooms");  // selected of R1, R2, R3, R4
    QTest::addColumn<bool>("someone");       // a teacher and a student selected
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QStringList>("messages");
    // An entry holds the routine and, for documents printed per pair, the day and the room. For
    // the protocol sets the digits 1010 go with the four check boxes that written() sets to true,
    // false, true, false. The word "first" may stand on the first pair of a run only.
    QTest::addColumn<QStringList>("calls");  // the reads, once per run
    QTest::addColumn<int>("pages");

    const QString d1 = QStringLiteral("01.04.2025"), d3 = QStringLiteral("03.04.2025");
    const QStringList none;
    // Two days times three rooms give six reads and six pages. R3 and the second day are left out,
    // so the loops must skip unselected rows in the middle of a list, not merely at its end.
    QTest::newRow("protocol sets: days outer, rooms inner")
        << 5 << QStringList{d1, d3} << QStringList{"R1", "R2", "R4"} << false << true
        << QStringList{}
        << QStringList{"DruckeProtok 01.04.2025 R1 1010 first", "DruckeProtok 01.04.2025 R2 1010",
                       "DruckeProtok 01.04.2025 R4 1010",       "DruckeProtok 03.04.2025 R1 1010",
                       "DruckeProtok 03.04.2025 R2 1010",       "DruckeProtok 03.04.2025 R4 1010"}
        << 6;
    // The first selected day and room are not the first of their lists, so "first" must go with
    // the first pair printed and not with the first row.
    QTest::newRow("protocol sets printed at once")
        << 5 << QStringList{d3} << QStringList{"R2", "R3"} << false << false << QStringList{}
        << QStringList{"DruckeProtok 03.04.2025 R2 1010 first", "DruckeProtok 03.04.2025 R3 1010"}
        << 2;
    // One pair must give one page: a new page is due between two pairs, not before the first or
    // after the last.
    QTest::newRow("table cards: one pair, no extra page")
        << 6 << QStringList{d1} << QStringList{"R3"} << false << true << QStringList{}
        << QStringList{"DruckeKarten 01.04.2025 R3 first"} << 1;
    // Rooms are checked before days here, while the oral plan checks days first. The refusal ends
    // at this message, and a teacher and a student being selected does not help.
    QTest::newRow("no room and no day: rooms first")
        << 5 << none << none << true << true << QStringList{kRooms} << none << -1;
    QTest::newRow("rooms but no day")
        << 6 << none << QStringList{"R1"} << true << false << QStringList{kDays} << none << -1;
    // A day, a room, a teacher and a student are all selected, so only the choice of -1 can be the
    // reason for the refusal.
    QTest::newRow("nothing chosen, preview") << -1 << QStringList{d1} << QStringList{"R1"} << true
                                             << true << QStringList{kNothing} << none << -1;
    QTest::newRow("nothing chosen, print") << -1 << QStringList{d1} << QStringList{"R1"} << true
                                           << false << QStringList{kNothing} << none << -1;
    // Days and rooms do not count for choice 3: with both selected it is still refused for want of
    // a teacher.
    QTest::newRow("supervision notices without teachers")
        << 3 << QStringList{d1} << QStringList{"R1"} << false << true << QStringList{kTeachers}
        << none << -1;
    QTest::newRow("students' notices without students")
        << 4 << QStringList{d1} << QStringList{"R1"} << false << false << QStringList{kStudents}
        << none << -1;
    QTest::newRow("overall plan without selections")
        << 0 << none << none << false << true << QStringList{} << QStringList{"DruckeGesamt"} << 1;
    // A selected teacher is enough, though no day and no room is selected.
    QTest::newRow("supervision notices")
        << 3 << none << none << true << false << QStringList{} << QStringList{"DruckeAufs"} << 1;
    QTest::newRow("students' notices")
        << 4 << none << none << true << true << QStringList{} << QStringList{"DruckeSch"} << 1;
}

void TestPrintDispatchers::written() {
    QFETCH(int, choice);
    QFETCH(QStringList, days);
    QFETCH(QStringList, rooms);
    QFETCH(bool, someone);
    QFETCH(bool, preview);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, calls);
    QFETCH(int, pages);

    TestProgram program;
    ScriptedDialogs dialogs;
    StandInDocuments documents;
    printOnA4();
    printing::WrittenSelection s;
    s.dru = choice;
    s.ListTage = rows({"01.04.2025", "02.04.2025", "03.04.2025"}, days);
    s.ListRaum = rows({"R1", "R2", "R3", "R4"}, rooms);
    // One flag selects in both lists, so a row cannot tell a teacher from a student; the rows with
    // false show which of the two lists a choice asks for.
    s.LehrerList = rows({"ASP"}, someone ? QStringList{"ASP"} : QStringList{});
    s.SchuelerList = rows({"7"}, someone ? QStringList{"7"} : QStringList{});
    // Alternating values, so that the digits in the recorded calls differ from those of boxes all
    // on or all off.
    s.CheckProto = true;
    s.CheckAufkl = false;
    s.CheckSitz = true;
    s.CheckSchuel = false;
    for (const QString& m : messages) dialogs.expectMessage(m);

    const QString pdf = program.path(QStringLiteral("out.pdf"));
    int previewPages = -1;
    // A row with reads must pass the check, a row without any must be refused.
    const bool passes = !calls.isEmpty();
    QCOMPARE(runDispatch(dialogs, printing::writtenDispatch(s), preview, passes, pdf, previewPages),
             passes);
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages(), messages);
    QCOMPARE(documents.calls, calls);
    // One page per recorded call: six pairs give a PDF of six pages.
    QCOMPARE(PdfFile::pages(pdf), pages);
    // The preview keeps every pair's pages: it shows what the printer prints.
    if (preview && passes) QCOMPARE(previewPages, pages);
}

void TestPrintDispatchers::writtenPreviewClosed() {
    TestProgram program;
    ScriptedDialogs dialogs;
    StandInDocuments documents;
    printOnA4();
    printing::WrittenSelection s;
    s.dru = 6;
    s.ListTage = rows({"01.04.2025"}, {"01.04.2025"});
    s.ListRaum = rows({"R1", "R2"}, {"R1", "R2"});
    // Closed with its close button: no printer dialog, nothing printed.
    dialogs.expectPreview([] { QCOMPARE(Drucken::print.Seitenzahl, 2); });
    // Built by hand, because runDispatch would press the print button in the preview. Job.preview
    // keeps its default, and a preview is expected from it.
    PrintDispatch::Job job;
    const printing::Dispatch d = printing::writtenDispatch(s);
    job.checkSelections = d.check;
    job.prepare = d.prepare;
    PrintDispatch::Outcome outcome{};
    QVERIFY(!PrintDispatch::run(job, &outcome));
    QCOMPARE(outcome, PrintDispatch::Outcome::PreviewClosed);
    // One day and two rooms make two pairs, both read before the preview opens. Closing it must
    // not lead to further reads.
    QCOMPARE(documents.calls.size(), 2);
}

QTEST_MAIN(TestPrintDispatchers)
#include "tst_printdispatchers.moc"
