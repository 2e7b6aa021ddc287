// Speed of the student exam subjects editor on the large school of the test support (150
// students and, with the courses added here, 40 courses in the current year group), offscreen:
// opening the window, and saving one student with his oral exam record and the course recount,
// each against the bare SQL it needs, measured in the same run. Prints medians.

#include "BenchTiming.h"
#include "oral/ui/Pruefungn.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/TextList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <vector>

using bench::bareExec;
using bench::bareSelect;
using bench::median;
using bench::millis;
using bench::report;
using globalsModule::g;

namespace {

// The course recount as bare SQL: one count per course, in one transaction.
void bareRecount() {
    // Takes SQLite's write lock at once, although only reads follow, so the cost of a writing
    // transaction is included.
    bareExec("BEGIN IMMEDIATE");
    // The course numbers are collected first, then counted one by one with a single prepared
    // statement.
    QList<qint64> courses;
    db::Query q = g.PruefungDB.select(
        "SELECT rowid, KursNummer, KursSchZ FROM Kurse WHERE Jahrgang = ? ORDER BY rowid",
        {g.Jhrg});
    while (q.next()) courses << q.integer(1);
    // A student counts for a course that stands in any of the three columns, and only once even if
    // it stands in several. The course number is therefore bound three times after the year group.
    db::Query count = g.PruefungDB.prepare(
        "SELECT count(*) FROM Schueler WHERE Jahrgang = ? AND (KursNummer1 "
        "= ? OR KursNummer2 = ? OR KursNummer3 = ?)");
    for (qint64 c : courses) {
        count.reset();
        count.bindAll({g.Jhrg, c, c, c});
        // The value is fetched and dropped: only the work of counting matters here, and nothing is
        // written back.
        if (count.next()) (void)count.integer(0);
    }
    bareExec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before the QApplication is built, because Qt chooses its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool();
    {
        // The count is asked again after each insert, so the loop fills up to 40 courses whatever
        // number the large school already has, and adds none if there are enough. The braces end
        // the batch before the totals are printed.
        ExamFixture::Batch batch(fixture);
        while (program.count("Kurse", "Jahrgang = ?", {school.current}) < 40)
            fixture.course("Spo", "SPO", {{"KursArt", "G"}});
    }
    std::printf("students %lld, courses %lld, exam records %lld\n\n",
                program.count("Schueler", "Jahrgang = ?", {school.current}),
                program.count("Kurse", "Jahrgang = ?", {school.current}),
                program.count("Pruefungen", "Jahrgang = ?", {school.current}));
    const int runs = 21;

    // Opening: built, filled and shown, then closed.
    {
        std::vector<double> opens, bares;
        for (int i = 0; i < runs; ++i) {
            // The bare reads run directly before each opening, so both figures come from the same
            // state of the machine.
            bares.push_back(millis([&] {
                bareSelect(
                    "SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM "
                    "Kurse WHERE Jahrgang = ? ORDER BY rowid",
                    {g.Jhrg});
                bareSelect(
                    "SELECT rowid, SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang "
                    "= ? ORDER BY Name",
                    {g.Jhrg});
                // A column name cannot be bound as a parameter, so it is put into the text; arg
                // replaces both places of %1 in one go.
                for (const char* column : {"Tutor", "SchSchule"})
                    bareSelect(QStringLiteral("SELECT DISTINCT %1 FROM Schueler WHERE Jahrgang = "
                                              "? ORDER BY %1")
                                   .arg(column),
                               {g.Jhrg});
                bareSelect(
                    "SELECT SchNummer, Name, Vorname, Tutor, SchSchule, Klasse, Stufe, "
                    "Abschl FROM Schueler WHERE Jahrgang = ? ORDER BY Name, rowid",
                    {g.Jhrg});
            }));
            Pruefungn* w = nullptr;
            opens.push_back(millis([&] {
                w = Pruefungn::get();
                w->show();
                // Handles the events waiting after show() inside the timing, so that the opening
                // includes them and not just the construction.
                QCoreApplication::processEvents();
            }));
            // A time only counts if the window really lists all 150 students; otherwise the
            // program ends with 1 instead of reporting a meaningless figure.
            if (!w || w->SchBox1()->rows()->rowCount() != 150) {
                std::printf("opening failed\n");
                return 1;
            }
            w->close();
            // No event loop runs here, and processEvents does not carry out deferred deletions.
            // They are sent by hand, outside the timing, so that windows do not pile up over the
            // rounds.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        report("opening the window", opens, bares);
    }

    // Saving a student whose fourth exam subject has an exam record.
    Pruefungn* w = Pruefungn::get();
    w->show();
    {
        // Takes the lowest rowid, so each start of the program measures the same student.
        // SchNummer 0 is excluded because a record with it belongs to no student.
        db::Query q = g.PruefungDB.select(
            "SELECT SchNummer FROM Pruefungen WHERE Jahrgang = ? AND PrF = 4 AND SchNummer <> 0 "
            "AND PruefArt = 1 ORDER BY rowid LIMIT 1",
            {g.Jhrg});
        if (!q.next()) return 1;
        const QString number = QString::number(q.integer(0));
        // Chosen as a click chooses: the form shows the student.
        chooseRows(w->SchBox1(), number);
        // PF counts from 0, so index 3 is the subject to which the record with PrF = 4 belongs. An
        // empty field gets "Spo", a filled one keeps its text.
        w->PF(3)->setText(w->PF(3)->text().isEmpty() ? QStringLiteral("Spo") : w->PF(3)->text());

        std::vector<double> saves, bares;
        // Twice the usual number of rounds, 42, alternating between the click and its bare
        // counterpart.
        for (int i = 0; i < runs * 2; ++i) {
            saves.push_back(millis([&] { w->Speichern()->click(); }));
            bares.push_back(millis([&] {
                bareSelect(
                    "SELECT rowid FROM Schueler WHERE Jahrgang = ? AND SchNummer = ? ORDER "
                    "BY rowid LIMIT 1",
                    {g.Jhrg, number});
                bareExec("BEGIN IMMEDIATE");
                // Setting columns to their own values makes SQLite write the row while the data
                // stays the same, so each round meets equal conditions. The update of Pruefungen
                // below works the same way.
                bareExec(
                    "UPDATE Schueler SET Name = Name, PF4 = PF4 WHERE Jahrgang = ? AND "
                    "SchNummer = ?",
                    {g.Jhrg, number});
                bareSelect(
                    "SELECT rowid, PruefArt FROM Pruefungen WHERE Jahrgang = ? AND PrF = 4 "
                    "AND SchNummer = ? ORDER BY rowid LIMIT 1",
                    {g.Jhrg, number});
                bareExec(
                    "UPDATE Pruefungen SET Fach = Fach WHERE Jahrgang = ? AND PrF = 4 AND "
                    "SchNummer = ?",
                    {g.Jhrg, number});
                // The commit has to come before bareRecount, which begins a transaction of its
                // own; SQLite refuses a BEGIN inside an open one.
                bareExec("COMMIT");
                bareRecount();
            }));
        }
        report("saving a student and the course recount", saves, bares);
    }
    w->close();
    return 0;
}
