// Every printout: every document of both print windows, the time sheet, the deployment view,
// the committee list and the subject combinations. On long inputs that schools do write (a
// long school name, long names of students, teachers, rooms and subjects, long extra texts,
// ten supervision times, thirty courses in one room, a time sheet cell of 300 characters) no
// text prints over another and none lies off the printable page, page by page, also where the
// page set-up's side margins move a printer's origin; and when its read fails a printout shows
// one message and nothing else: no preview, no printer, no page.

#include "OralDocumentPages.h"
#include "WrittenDocTest.h"
#include "printing/CommitteeList.h"
#include "printing/OralDocuments.h"
#include "printing/WrittenDocuments.h"
#include "shell/globalsModule.h"
#include "shell/ui/PrintDispatch.h"
#include "supervision/DeploymentPrint.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/RecordingTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "written/SubjectCombinations.h"
#include "written/TimeSheet.h"

#include <QImage>
#include <QTest>
#include <functional>
#include <memory>

using globalsModule::g;

namespace {

const QStringList kOralDays{"12.05.2026", "13.05.2026"};
const QString kWrittenDay = QStringLiteral("14.04.2026");
const QStringList kOralRooms{"R1", "R2", "R3", "R4", "Raum B012 Altbau", "K1"};

// A text of n lines "Zeile 1" to "Zeile n".
QString lines(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral("Zeile %1").arg(i);
    return out.join('\n');
}

printing::ListRows all(const QStringList& texts) {
    printing::ListRows rows;
    for (const QString& t : texts) rows.append(t, true);
    return rows;
}

// The school with the long inputs.
struct LongSchool {
    TestProgram program;
    ExamFixture f{program.openDatabase()};
    QStringList students;  // numbers as the lists hold them
    QStringList teachers{"MÜL", "SCHMO", "KRA", "BER"};

    LongSchool() {
        f.yearGroup("Abi26")
            .year(2026)
            .oralDays(kOralDays)
            .writtenDays({kWrittenDay})
            .rooms("m", kOralRooms.mid(0, 5))
            .coupling("K1", "R6", "Besprechungsraum Altbau")
            .rooms("v", {"V01", "Vorbereitungsraum Neubau"})
            .rooms("am", {"Flur Nord"})
            .rooms("s", {"S1", "S2"})
            .rooms("as", {"Aula mit Nebenraum"})
            .supervisionTimes({"07.45", "08.00", "08.30", "09.00", "09.30", "10.00", "10.30",
                               "11.00", "11.30", "12.00"});
        program.exec(
            "UPDATE Jahrgaenge SET Schule = 'Staatliches Gymnasium am Stadtpark Nord-Ost der "
            "Freien und Hansestadt' WHERE Jahrgang = 'Abi26'");
        const QStringList names{"von Hohenzollern-Sigmaringen", "Müllermann", "Krause-Schulz",
                                "Bergmann"};
        for (int i = 0; i < teachers.size(); ++i)
            f.insert("Lehrer", {{"LehrerKuerzel", teachers[i]},
                                {"LehrerAnrede", i % 2 ? "Frau" : "Herr"},
                                {"LehrerName", names[i]}});
        f.subject("Mat", "Mathematik");
        f.subject("Deu", "Deutsch");
        f.subject("Ges", "Gesellschaftswissenschaften und Philosophie im Vergleich");
        oralExams();
        writtenExams();
        timeSheet();
        QImage logo(2500, 2500, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        logo.save(program.path("Logo.png"));
        f.makeCurrent();
        oraldoc::printSettings();  // the program's own: Arial 11
    }

    qint64 student(int i) {
        const qint64 n = f.student(
            QStringLiteral("Müller-Lüdenscheidt-Schnarrenberger %1").arg(i),
            QStringLiteral("Maximiliane Sophie Charlotte Friederike"),
            {{"Tutor", "BER"}, {"KursNummer1", 0}, {"KursNummer2", 0}, {"KursNummer3", 0}});
        students << QString::number(n);
        return n;
    }

    void oralExams() {
        ExamFixture::Batch batch(f);
        const QStringList subjects{"Ges", "Mat", "Deu"};
        // Single exams in every room column of the overall plan, each with the long committee.
        for (int i = 0; i < 12; ++i) {
            const QString room = kOralRooms[i % kOralRooms.size()];
            f.exam(student(i), subjects[i % 3])
                .committee("SCHMO", "MÜL", "KRA")
                .placed(kOralDays[i / 6], QStringLiteral("%1.00").arg(8 + i % 6, 2, 10, QChar('0')),
                        room)
                .set({{"VorbRaum", i % 2 ? "V01" : "Vorbereitungsraum Neubau"}});
        }
        // A group of five with long names in the preparation room's hand-out list.
        QList<ExamFixture::Exam> members;
        for (int i = 12; i < 17; ++i) members << f.exam(student(i), "Ges");
        f.group(members)
            .committee("SCHMO", "MÜL", "KRA")
            .placed(kOralDays[0], "14.00", "R1")
            .set({{"VorbRaum", "V01"}});
        // Presentation exams for the task forms and the receipts.
        for (int i = 17; i < 19; ++i)
            f.presentation(student(i), "Ges")
                .committee("SCHMO", "MÜL", "KRA")
                .placed(kOralDays[1], QStringLiteral("1%1.00").arg(i - 13), "R2");
        // Supervisions of the preparation rooms and the areas.
        for (int slot = 0; slot < 8; ++slot) {
            const QString time = QStringLiteral("%1.%2")
                                     .arg(8 + slot / 4, 2, 10, QChar('0'))
                                     .arg(15 * (slot % 4), 2, 10, QChar('0'));
            f.block(teachers[slot % 4], kOralDays[0], time, "v", "V01");
            f.block(teachers[(slot + 1) % 4], kOralDays[0], time, "am", "Flur Nord");
        }
    }

    void writtenExams() {
        ExamFixture::Batch batch(f);
        // Thirty courses in one room on one day, each with a student who writes it.
        for (int c = 0; c < 30; ++c) {
            const qint64 course = f.course(c % 2 ? "Ges" : "Mat", teachers[c % 4],
                                           {{"KursArt", "G3"},
                                            {"KursNr", QString::number(c + 1)},
                                            {"Tag", kWrittenDay},
                                            {"Raum", "S1"},
                                            {"Zeit", "08.00"},
                                            {"KursSchZ", 1},
                                            {"sLaenge", 4}});
            program.exec("UPDATE Schueler SET KursNummer1 = ? WHERE SchNummer = ?",
                         {course, students[c % students.size()].toLongLong()});
        }
        // A supervisor in the room and in the area at each of the ten times.
        for (const char* time : {"07.45", "08.00", "08.30", "09.00", "09.30", "10.00", "10.30",
                                 "11.00", "11.30", "12.00"}) {
            f.block("SCHMO", kWrittenDay, time, "ap", "S1");
            f.block("SCHMO", kWrittenDay, time, "as", "Aula mit Nebenraum");
        }
        f.insert("SLtng", {{"SLNummer", 1},
                           {"Jahrgang", "Abi26"},
                           {"Tag", kWrittenDay},
                           {"Raum", "S1"},
                           {"SL", "SCHMO"}});
    }

    void timeSheet() {
        const QString cell300 = QString(300, QChar('x'));
        f.insert("DatenSchrftl", {{"Jahrgang", "Abi26"},
                                  {"Fach", "Ges"},
                                  {"Niveau", "gA"},
                                  {"Tag", kWrittenDay},
                                  {"Uebergabe", "8.15 Raum B012"},
                                  {"Ruestzeit", "8.30"},
                                  {"Lesezeit", "15 Min."},
                                  {"Aufgaben", cell300},
                                  {"Bearbeitungszeit1", cell300},
                                  {"Bearbeitungszeit2", "300 Min."}});
        f.insert("DatenSchrftl", {{"Jahrgang", "Abi26"},
                                  {"Fach", "Mat"},
                                  {"Niveau", "eA"},
                                  {"Tag", kWrittenDay},
                                  {"Uebergabe", "8.15 Raum B012"},
                                  {"Ruestzeit", "8.30"},
                                  {"Lesezeit", "15 Min."},
                                  {"Aufgaben", "II.1/II.2→1 III/IV→1"},
                                  {"Bearbeitungszeit1", "Aufg. ohne Hilfsm. 45 Min., Teil 2"},
                                  {"Bearbeitungszeit2", "270 Min."}});
    }

    printing::OralSelection oral(int choice) const {
        printing::OralSelection s;
        s.dru = choice;
        s.ListTage = all(kOralDays);
        s.ListRaum = all(kOralRooms);
        s.LehrerList = all(teachers);
        s.SchuelerList = all(students);
        s.RandOb = s.RandLi = QStringLiteral("0");
        s.CheckLogo = true;
        s.Zusatztext1 = lines(40);
        s.Zusatztext2 = lines(70);
        return s;
    }

    printing::WrittenSelection written(int choice) const {
        printing::WrittenSelection s;
        s.dru = choice;
        s.ListTage = all({kWrittenDay});
        s.ListRaum = all({"S1"});
        s.LehrerList = all(teachers);
        s.SchuelerList = all(students);
        s.RandOb = s.RandLi = QStringLiteral("0");
        s.CheckLogo = true;
        s.CheckAufkl = true;
        s.Zusatztext1 = lines(60);
        return s;
    }

    // The document a row names, read.
    Drucken::Prepared document(const QString& name) {
        if (name.startsWith("oral ")) {
            const printing::Dispatch d = printing::oralDispatch(oral(name.mid(5).toInt()));
            return d.check() ? d.prepare() : std::nullopt;
        }
        if (name.startsWith("written ")) {
            const printing::Dispatch d = printing::writtenDispatch(written(name.mid(8).toInt()));
            return d.check() ? d.prepare() : std::nullopt;
        }
        if (name == "time sheet") return TimeSheet::printDocument("0", "0");
        if (name == "deployment") return DeploymentPrint::prepare(teachers);
        if (name == "committees") return printing::committeeList();
        if (name == "combinations search")
            return written::combinations({QStringLiteral("Abi26"), {"Ges", "Mat", "Deu"}, {}, {}});
        written::Combinations found;
        found.found = true;
        found.lists[3] = QStringList{
            "Ges, Mat, Deu, Bio, Che, Phy, Inf, Kun, Mus, Spo, Eng, Fra, "
            "Spa, Lat, Gri, Phi, Rel, Geo, Wir, The, Psy, Pol"};
        return [found](QPainter*& gr, int w, int h) {
            written::drawCombinations(gr, w, h, found, QDate(2026, 5, 4));
        };
    }
};

// Where the codes of narrow columns stand, which keep a point apart and off the rules: the
// overall plan's management and supervisor columns with the time heads above them, which
// reach for the page's right edge when there are more than seven, and the deployment view's
// teacher heads.
const QRectF kPlanCodes(QPointF(355, 60), QPointF(595, 842));
const QRectF kDeploymentCodes(QPointF(58, 35), QPointF(552, 60));

// One row for each printout: its name as LongSchool::document() takes it.
void documentRows(const QString& combinations) {
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QRectF>("codes");
    for (int choice = 0; choice < printing::kOralDocuments; ++choice)
        QTest::addRow("oral %d %s", choice, printing::oralDocuments()[size_t(choice)].name)
            << QStringLiteral("oral %1").arg(choice) << 11 << QRectF();
    for (const printing::WrittenDocument& d : printing::writtenDocuments())
        QTest::addRow("written %d %s", d.dru, d.name) << QStringLiteral("written %1").arg(d.dru)
                                                      << 11 << (d.dru == 0 ? kPlanCodes : QRectF());
    QTest::newRow("time sheet") << "time sheet" << 12 << QRectF();
    QTest::newRow("deployment view") << "deployment" << 11 << kDeploymentCodes;
    QTest::newRow("committee list") << "committees" << 11 << QRectF();
    QTest::newRow("subject combinations at 12 points") << combinations << 12 << QRectF();
}

// A document drawn as on a printer whose page set-up has these margins left and right: every
// text over another or off the printable page, and every code in the area codes that comes
// within a point of another or of a rule.
QStringList faultsOf(const Drucken::Prepared& prepared, const QRectF& codes, int sides = 0) {
    RecordingPages pages({595, 842}, QMarginsF(sides, 0, sides, 0));
    if (!Drucken::renderOn(pages, *prepared, 595, 842) || pages.pages().isEmpty())
        return {QStringLiteral("no page")};
    QStringList faults = pages.layoutFaults();
    if (!codes.isNull()) faults << pages.crowded(codes, 1);
    return faults;
}

// Runs a printout as a window's button does, into the preview first.
PrintDispatch::Outcome run(LongSchool& school, const QString& document) {
    g.gThePrintSettings = kA4;
    PrintDispatch::Job job;
    job.prepare = [&] { return school.document(document); };
    PrintDispatch::Outcome outcome{};
    static_cast<void>(PrintDispatch::run(job, &outcome));  // the outcome says where it ended
    return outcome;
}

}  // namespace

class TestPrintouts : public QObject {
    Q_OBJECT
  private slots:
    void noTextOverTextNorOffThePage_data() { documentRows("combinations"); }
    void noTextOverTextNorOffThePage();
    void failedReadPrintsNothing_data() { documentRows("combinations search"); }
    void failedReadPrintsNothing();
    void heldFilePrintsNothing();
    // Last: it makes a program of its own.
    void codesKeepApartOnALargeSchool();

  private:
    // One school for all rows, built for the first.
    LongSchool& school() {
        if (!school_) school_ = std::make_unique<LongSchool>();
        return *school_;
    }
    std::unique_ptr<LongSchool> school_;
};

void TestPrintouts::noTextOverTextNorOffThePage() {
    QFETCH(QString, document);
    QFETCH(int, fontSize);
    QFETCH(QRectF, codes);
    LongSchool& s = school();  // before the dialogs: a new program resets the seam
    ScriptedDialogs dialogs;
    oraldoc::printSettings();
    g.FontSize = fontSize;
    const Drucken::Prepared prepared = s.document(document);
    QVERIFY(prepared);
    // Without margins, and with side margins that a printer's origin sits at.
    for (const int sides : {0, 18}) {
        const QStringList faults = faultsOf(prepared, codes, sides);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 pt margins:\n").arg(sides) +
                                              faults.mid(0, 12).join('\n')));
    }
    QVERIFY(dialogs.shown.isEmpty());
}

// A plain large school with its written exams placed and three-character teacher codes: the
// same for the overall plan and the deployment view of all teachers, whose heads are set
// larger from the second page on.
void TestPrintouts::codesKeepApartOnALargeSchool() {
    school_.reset();
    TestProgram program;
    ExamFixture f(program.openDatabase());
    const ExamFixture::LargeSchool school = f.largeSchool();
    QStringList days, rooms;
    for (const QString& day : g.sTage)
        if (!day.isEmpty()) days << day;
    for (qint64 i = 0; i <= g.sRaumAnz; ++i) rooms << g.sRaum[int(i)];
    QCOMPARE(rooms.size(), 4);
    {
        ExamFixture::Batch batch(f);
        int n = 0;
        db::Query courses = g.PruefungDB.select(
            "SELECT KursNummer FROM Kurse WHERE Jahrgang = ? ORDER BY KursNummer",
            {school.current});
        while (courses.next())
            program.exec("UPDATE Kurse SET Tag = ?, Raum = ?, sLaenge = 4 WHERE KursNummer = ?",
                         {days[n % days.size()], rooms[n / days.size() % rooms.size()],
                          courses.value("KursNummer")}),
                ++n;
        for (int d = 0; d < days.size(); ++d)
            for (int r = 0; r < rooms.size(); ++r)
                f.insert("SLtng", {{"SLNummer", 4 * d + r + 1},
                                   {"Jahrgang", school.current},
                                   {"Tag", days[d]},
                                   {"Raum", rooms[r]},
                                   {"SL", school.teachers[(7 * d + r) % school.teachers.size()]}});
    }
    ScriptedDialogs dialogs;
    oraldoc::printSettings();
    printing::WrittenSelection s;
    s.dru = 0;
    for (const QString& day : days) s.ListTage.append(day, true);
    s.RandOb = s.RandLi = QStringLiteral("0");
    const printing::Dispatch plan = printing::writtenDispatch(s);
    QVERIFY(plan.check());
    QStringList faults = faultsOf(plan.prepare(), kPlanCodes);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join('\n')));
    faults = faultsOf(DeploymentPrint::prepare(school.teachers), kDeploymentCodes);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join('\n')));
    QVERIFY(dialogs.shown.isEmpty());
}

// Every table a printout reads is gone: the first read fails, with one message, and nothing
// is shown or printed.
void TestPrintouts::failedReadPrintsNothing() {
    QFETCH(QString, document);
    LongSchool& s = school();
    s.program.nextAction();
    const QStringList tables{"Pruefungen", "Kurse",     "SperrungLehrer", "Schueler",
                             "Lehrer",     "Faecher",   "PruefRaeume",    "DatenSchrftl",
                             "SLtng",      "Jahrgaenge"};
    for (const QString& table : tables)
        s.program.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Weg%1").arg(table));
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Datenbankfehler: ");
        QCOMPARE(run(s, document), PrintDispatch::Outcome::NotRead);
        dialogs.verifyAllConsumed();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(Drucken::print.Seitenzahl, qint64(0));
    }
    s.program.nextAction();
    for (const QString& table : tables)
        s.program.exec(QStringLiteral("ALTER TABLE Weg%1 RENAME TO %1").arg(table));
}

// The exam file held by another program: the same, and once it is free the printout shows.
void TestPrintouts::heldFilePrintsNothing() {
    LongSchool& s = school();
    s.program.nextAction();
    ScriptedDialogs dialogs;
    {
        const db::Database holder = s.program.lockedByAnother();
        dialogs.expectMessage("Datenbankfehler: ");
        QCOMPARE(run(s, "oral 6"), PrintDispatch::Outcome::NotRead);
        dialogs.verifyAllConsumed();
        QCOMPARE(dialogs.shown.size(), 1);
    }
    s.program.nextAction();
    dialogs.expectPreview([] { QVERIFY(Drucken::print.Seitenzahl > 0); });
    QCOMPARE(run(s, "oral 6"), PrintDispatch::Outcome::PreviewClosed);
    dialogs.verifyAllConsumed();
}

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
