// Every written-exam document through the whole print run: the preview, then its print
// button, the printer dialog and the document printed to PDF with as many pages as the
// preview showed. With QUINTARA_PDF_DIR set, the PDFs are kept there to be looked at.

#include "WrittenDocTest.h"
#include "shell/globalsModule.h"
#include "shell/ui/PrintDispatch.h"
#include "support/ExamFixture.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTest>

using globalsModule::g;
using namespace writtentest;

// Qt Test runs printed() once for each row of printed_data(), so each document gets its own
// database, scripted dialogs and PDF. The expected page counts depend on the data printed() sets
// up: a change to its days, rooms, courses or students can change them.
class TestWrittenPrint : public QObject {
    Q_OBJECT
  private slots:
    void printed_data();
    void printed();
};

// dru picks the document in the dispatcher, name becomes the PDF's file name, and pages is checked
// against both the preview and the PDF.
void TestWrittenPrint::printed_data() {
    QTest::addColumn<int>("dru");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");
    QTest::newRow("Gesamtplan") << 0 << "gesamtplan" << 1;
    QTest::newRow("Aufsicht") << 3 << "aufsicht" << 2;
    QTest::newRow("Prüfling") << 4 << "pruefling" << 2;
    // 2 days x 3 rooms: minutes with absence sheet, seating plan, list, cover sheet each.
    QTest::newRow("Prüfungsraum") << 5 << "pruefungsraum" << 6 * 4;
    // Each of the 6 day and room pairs holds one course with 12 writers, and six cards fit a page:
    // 6 x 2 pages.
    QTest::newRow("Tischkarten") << 6 << "tischkarten" << 12;
}

void TestWrittenPrint::printed() {
    QFETCH(int, dru);
    QFETCH(QString, name);
    QFETCH(int, pages);
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    const QStringList days{"14.04.2025", "15.04.2025"};
    const QStringList rooms{"S1", "S2", "S3"};
    f.yearGroup("Abi25")
        .year(2025)
        .writtenDays(days)
        .rooms("s", rooms)
        .rooms("as", {"Flur", "Halle"})
        .supervisionTimes({"08.00", "10.30", "12.00"});
    // Without a WHERE clause this sets every row of the table.
    program.exec("UPDATE Jahrgaenge SET Schule = 'Gymnasium Nord', sBeginn = '08.00'");
    const QStringList teachers{"MEY", "SCH", "KRA", "LOR"};
    for (const QString& t : teachers)
        f.insert("Lehrer",
                 {{"LehrerKuerzel", t}, {"LehrerAnrede", "Frau"}, {"LehrerName", t + "mann"}});
    f.subject("Deu", "Deutsch");
    f.subject("Mat", "Mathematik");
    f.subject("Eng", "Englisch");
    f.subject("Kun", "Kunst");
    f.subject("PGW", "Politik");
    const QStringList subjects{"Deu", "Mat", "Eng", "Kun", "PGW", "Deu"};
    QList<qint64> courses;
    // One course for each day and room: i / 3 picks the day and i % 3 the room, so course 4 (PGW,
    // MEY) is on the second day in S2.
    for (int i = 0; i < 6; ++i)
        courses << f.course(subjects[i], teachers[i % 4],
                            {{"KursArt", i % 2 ? "G2" : "K3"},
                             {"KursNr", QString::number(i + 1)},
                             {"Tag", days[i / 3]},
                             {"Raum", rooms[i % 3]},
                             {"Zeit", "08.00"},
                             {"KursSchZ", 4},
                             {"sLaenge", i % 2 ? 4 : 5}});
    QStringList students;
    // The offsets 0, 1 and 3 give each student three different courses: student 5 takes courses 5,
    // 0 and 2. Each course is thus named 4 times in each of the three fields, 12 in all.
    for (int i = 0; i < 24; ++i)
        students << QString::number(f.student(QStringLiteral("Nachname%1").arg(i),
                                              QStringLiteral("Vorname%1").arg(i),
                                              {{"KursNummer1", courses[i % 6]},
                                               {"KursNummer2", courses[(i + 1) % 6]},
                                               {"KursNummer3", courses[(i + 3) % 6]}}));
    for (int d = 0; d < 2; ++d) {
        f.block("MEY", days[d], "08.00", "ap", "S1");
        f.block("SCH", days[d], "10.30", "ap", "S2");
        f.block("KRA", days[d], "08.00", "as", "Flur");
        f.block("LOR", days[d], "12.00", "as", "Halle");
    }
    f.insert("SLtng", {{"Tag", days[0]}, {"Raum", "S1"}, {"SL", "LOR"}});
    f.makeCurrent();
    printType();
    g.gThePrintSettings = kA4;

    printing::WrittenSelection s;
    s.dru = dru;
    // The first argument of rows() is what the list offers, the second what is selected in it; of
    // the 24 students only the first three are selected.
    s.ListTage = rows(days, days);
    s.ListRaum = rows(rooms, rooms);
    s.LehrerList = rows(teachers, teachers);
    s.SchuelerList = rows(students, students.mid(0, 3));
    s.RandOb = "10";
    s.RandLi = "10";
    s.CheckAufkl = true;
    s.Zusatztext1 = "Bitte bringen Sie Ihren Ausweis und zugelassene Hilfsmittel mit.";

    const QString pdf = program.path(name + ".pdf");
    int previewPages = -1;
    // Both dialog answers must be scripted before run() opens the dialogs. previewPages stays -1
    // if no preview appears, which fails the comparison below.
    dialogs.expectPreview([&] {
        previewPages = int(Drucken::print.Seitenzahl);
        Drucken::print.gPrintOkay = true;  // the preview's print button
    });
    // An output file name ending in .pdf makes QPrinter write a PDF file, so no real printer is
    // needed.
    dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        dynamic_cast<QPrinter*>(device)->setOutputFileName(pdf);
    });
    const printing::Dispatch d = printing::writtenDispatch(s);
    PrintDispatch::Job job;
    job.checkSelections = d.check;
    job.prepare = d.prepare;
    QVERIFY(PrintDispatch::run(job));
    QCOMPARE(previewPages, pages);
    QCOMPARE(PdfFile::pages(pdf), pages);
    if (const QString keep = qEnvironmentVariable("QUINTARA_PDF_DIR"); !keep.isEmpty()) {
        // QFile::copy does not overwrite, so a PDF kept from an earlier run has to go first; it
        // may not exist, so the result is not checked.
        QFile::remove(QDir(keep).filePath(name + ".pdf"));
        QVERIFY(QFile::copy(pdf, QDir(keep).filePath(name + ".pdf")));
    }
}

QTEST_MAIN(TestWrittenPrint)
#include "tst_writtenprint.moc"
