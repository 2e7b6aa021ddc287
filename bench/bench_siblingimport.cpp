// Taking a year group over from a sibling database into a new year group: the upper school
// (150 students with 12 course enrolments each) and the lower secondary (150 students with 10
// enrolments and 3 exam registrations each). Each is compared with the bare SQL of the same
// work: the sibling's rows selected and the rows the take-over stores inserted through
// prepared statements in one transaction. Prints the medians and their ratio.

#include "BenchTiming.h"
#include "imports/LowerSiblingImport.h"
#include "imports/SiblingDatabase.h"
#include "imports/SiblingFixture.h"
#include "imports/UpperSiblingImport.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bench::median;
using globalsModule::g;

namespace {

// The order and the length matter. The fillers below compute positions with the literal numbers
// 12, 10 and 8, and the lower school names the first two entries, Deu and Mat, directly.
const QStringList kSubjects = {"Deu", "Mat", "Eng", "Bio", "Che", "Phy",
                               "Ges", "PGW", "Kun", "Mus", "Rel", "Spo"};

// Fills an upper-school sibling whose rows depend on the counters alone, so every start of the
// program measures the same data.
void largeUpper(siblingtest::Sibling& s) {
    // The filler writes 4034 rows: 134 for the school, year, teachers, subjects and courses, and
    // 26 for each of the 150 students. One transaction spares a commit for each of them.
    s.exec("BEGIN");
    s.insert("Schule", {{"Schule", "Gymnasium"}, {"SchuleKurz", "G"}});
    s.insert("Jahrgaenge", {{"Jahrgang", "S4"}, {"JahrgFaecher", kSubjects.join(",")}});
    for (int t = 0; t < 60; ++t)
        s.insert("Lehrer", {{"LehrerKuerzel", QString("L%1").arg(t)},
                            {"LehrerName", QString("Lehrer %1").arg(t)},
                            {"LehrerAnrede", "Frau"}});
    for (const QString& code : kSubjects)
        s.insert("Faecher",
                 {{"Fachkuerzel", code}, {"Fachname", code + "name"}, {"FachAufgfeld", "1"}});
    // 60 courses of semester 4, five per subject.
    for (int c = 0; c < 60; ++c)
        s.insert("Kurse", {{"KursNummer", c + 1},
                           {"Jahrgang", "S4"},
                           {"KursSemester", 4},
                           {"Fachkuerzel", kSubjects.at(c % 12)},
                           {"LehrerKuerzel", QString("L%1").arg(c)},
                           {"Kursart", c % 2 ? "GK3" : "LK1"},
                           {"Kursnr", QString::number(c / 12 + 1)}});
    for (int n = 1; n <= 150; ++n) {
        s.insert("Schueler", {{"SchJahrg", "S4"},
                              {"SchNummer", n},
                              {"SchName", QString("Name%1").arg(n)},
                              {"SchVorname", "Vorname"},
                              {"SchTutor", "L1"},
                              {"SchSchule", ""}});
        // The starting subject moves on by one with each student, so the exam subjects are spread
        // evenly. The remainder wraps round the end of the list: student 11 starts at Spo and goes
        // on with Deu, Mat and Eng.
        const int first = n % 12;
        QStringList pf;
        for (int k = 0; k < 4; ++k) pf << kSubjects.at((first + k) % 12);
        s.insert("AbschlussSch1", {{"SchNummer", n},
                                   {"PF1", pf[0]},
                                   {"PF2", pf[1]},
                                   {"PF3", pf[2]},
                                   {"PF4", pf[3]},
                                   {"Praes", n % 3 == 0 ? 1 : 0}});
        // Twelve enrolments: one course of every subject.
        for (int k = 0; k < 12; ++k) {
            // The walk starts at the same subject as the exam subjects, so k = 0 to 3 are the four
            // from PF1 to PF4 and every student has a course in each of them.
            const int subject = (first + k) % 12;
            // Courses lie in blocks of twelve, one per subject, and n % 5 picks the block. Student
            // 7 with k = 0 has subject 7 (PGW) and block 2, which gives course 7 + 24 + 1 = 32.
            // That course was made with c = 31, and 31 % 12 is 7 again. Numbers stay within 1 to
            // 60, and each course gets 30 students.
            s.insert(
                "KurseSch",
                {{"Semester", 4}, {"SchNummer", n}, {"KursNummer", subject + 12 * (n % 5) + 1}});
            s.insert("NotenSch", {{"Fachkuerzel", kSubjects.at(subject)},
                                  {"Semester", 4},
                                  {"SchNummer", n},
                                  {"Niveau", n % 2 ? "1" : "2"}});
        }
    }
    s.exec("COMMIT");
}

// Fills the lower-secondary sibling in the same manner, with 2212 rows in one transaction: 112 for
// the school, year, teachers and courses, and 14 for each student.
void largeLower(siblingtest::Sibling& s) {
    s.exec("BEGIN");
    s.insert("Schule", {{"Schule", "Stadtteilschule"}, {"SchuleKurz", "S"}});
    s.insert("Jahrgaenge", {{"Jahrgang", "J10"}, {"JahrgSchulform", "StS"}});
    for (int t = 0; t < 60; ++t)
        s.insert("Lehrer", {{"LehrerKuerzel", QString("L%1").arg(t)},
                            {"LehrerName", QString("Lehrer %1").arg(t)},
                            {"LehrerAnrede", "Frau"}});
    // The 50 courses cover the first ten subjects, five courses each. Rel and Spo, the last two of
    // the list, get none here.
    for (int c = 0; c < 50; ++c)
        s.insert("Kurse", {{"KursNummer", c + 1},
                           {"Jahrgang", "J10"},
                           {"Stufe", "101"},
                           {"FachKuerzel", kSubjects.at(c % 10)},
                           {"LehrerKuerzel", QString("L%1").arg(c)},
                           {"KursArt", "GK"},
                           {"KursNr", QString::number(c / 10 + 1)}});
    for (int n = 1; n <= 150; ++n) {
        s.insert("Schueler", {{"Jahrgang", "J10"},
                              {"SchNummer", n},
                              {"Name", QString("Name%1").arg(n)},
                              {"Vorname", "Vorname"},
                              {"Klasse", "10a"},
                              {"Prognose", n % 2 ? "MSA" : "ESA"}});
        // The third subject has an index from 2 to 9, so it never repeats Deu or Mat and always
        // has courses. Student 8 gets index 2, Eng, and student 15 gets index 9, Mus.
        for (const QString& subject : {QString("Deu"), QString("Mat"), kSubjects.at(2 + n % 8)})
            s.insert("Pruefungen", {{"KlStufe", "10"},
                                    {"Fach", subject},
                                    {"SchNummer", n},
                                    {"muendl", n % 4 == 0 ? 1 : 0},
                                    {"Abschl", n % 2 ? "MSA" : "ESA"}});
        // Each student takes one whole block of ten courses, and so one course in every subject
        // registered above. Student 8 has block 3, courses 31 to 40, and course 33 (k = 2) is the
        // one in Eng.
        for (int k = 0; k < 10; ++k)
            s.insert("KurseSch",
                     {{"Stufe", "101"}, {"SchNummer", n}, {"KursNummer", k + 10 * (n % 5) + 1}});
    }
    s.exec("COMMIT");
}

// The contents of one table as plain values. Each row holds its values in the order of the
// columns, which lets a row be bound as it is to an insert that names those columns.
struct Table {
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
};

// The rows a take-over stored, read back to insert them bare.
QList<Table> stored(const QStringList& tables) {
    QList<Table> out;
    for (const QString& name : tables) {
        Table t{name, {}, {}};
        // A table name cannot be bound as a parameter, so it is joined to the text. The names come
        // from the fixed list in main.
        db::Query q = g.PruefungDB.select("SELECT * FROM " + name);
        while (q.next()) {
            // The column names are taken along with the first row, so a table without rows comes
            // out with an empty column list.
            if (t.columns.isEmpty())
                for (int i = 0; i < q.columnCount(); ++i) t.columns << q.columnName(i);
            QVariantList row;
            for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
            t.rows << row;
        }
        out << t;
    }
    return out;
}

// The bare work: the sibling's rows selected, the stored rows inserted in one transaction.
void bare(db::Database& sibling, const QStringList& siblingQueries, const QList<Table>& tables) {
    for (const QString& sql : siblingQueries) {
        db::Query q = sibling.select(sql);
        // The empty loop is the work being measured: SQLite produces the rows of a select only as
        // they are stepped through, so preparing the query alone would cost next to nothing.
        while (q.next()) {
        }
    }
    auto& database = g.PruefungDB;
    (void)database.exec("BEGIN");
    for (const Table& t : tables) {
        // One question mark per column, so that three columns give "?,?,?". The insert is prepared
        // once per table and then reset and bound again for each row.
        QStringList marks;
        for (int i = 0; i < t.columns.size(); ++i) marks << "?";
        db::Query insert = database.prepare(QString("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(t.name, t.columns.join(','), marks.join(',')));
        for (const QVariantList& row : t.rows) {
            insert.reset();
            insert.bindAll(row);
            (void)insert.exec();
        }
    }
    (void)database.exec("COMMIT");
}

// Empties the tables entirely, not just one year group. This must happen before every take-over
// and every bare insert, so that both start from the same empty tables.
void clear(const QStringList& tables) {
    for (const QString& table : tables) (void)g.PruefungDB.exec("DELETE FROM " + table);
}

void measure(const char* what, const std::function<void()>& importRun, db::Database& sibling,
             const QStringList& siblingQueries, const QStringList& tables) {
    // This first take-over is not timed. It supplies the rows that the bare side inserts in every
    // run, and it also warms up the caches before the measurement begins.
    clear(tables);
    importRun();
    const QList<Table> rows = stored(tables);
    std::vector<double> imported;
    std::vector<double> plain;
    for (int i = 0; i < 21; ++i) {
        // Clearing comes before the timer starts, and the timer is restarted after the second
        // clearing, so the deletes count for neither side.
        clear(tables);
        QElapsedTimer timer;
        timer.start();
        importRun();
        // Nanoseconds become milliseconds, so 2,500,000 ns is stored as 2.5.
        imported.push_back(double(timer.nsecsElapsed()) / 1e6);
        clear(tables);
        timer.restart();
        bare(sibling, siblingQueries, rows);
        plain.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    qint64 count = 0;
    for (const Table& t : rows) count += t.rows.size();
    // The ratio divides the take-over by the bare SQL, so 2.00 means that the take-over needs
    // twice as long.
    const double a = median(imported);
    const double b = median(plain);
    std::printf("%s: %lld rows stored\n", what, count);
    std::printf(
        "  take-over  median %8.2f ms\n  bare SQL   median %8.2f ms\n  ratio %.2f over %zu "
        "runs\n",
        a, b, a / b, imported.size());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    // These are the tables that are emptied before each run and whose rows are read back for the
    // bare insert. A table missing here would keep its rows from run to run, and its inserts would
    // be absent from the bare side.
    const QStringList tables = {"Jahrgaenge", "Lehrer", "Faecher",
                                "Schueler",   "Kurse",  "Pruefungen"};

    {
        // The block ends the life of the filling object before the program connects to the same
        // file as its sibling database.
        siblingtest::Sibling s(siblingtest::morvelinPath(program.root()),
                               siblingtest::kUpperSchema);
        largeUpper(s);
    }
    if (!imports::connectSibling(g.MorvelinDB, siblingtest::morvelinPath(program.root()))) return 1;
    // The year group is set before the measurement, as the take-overs are called without naming
    // it.
    bench::must(globalsModule::setYearGroup("Abi26"));
    measure(
        "upper school, 150 students x 12 enrolments",
        [] { imports::ImportMorvelin("S4", 4, "2026", false); }, g.MorvelinDB,
        {"SELECT * FROM Schule", "SELECT * FROM Jahrgaenge", "SELECT * FROM Lehrer",
         "SELECT * FROM Faecher", "SELECT * FROM Schueler", "SELECT * FROM AbschlussSch1",
         "SELECT * FROM KurseSch", "SELECT * FROM Kurse", "SELECT * FROM NotenSch"},
        tables);
    // The last thing measure() does to the tables is a bare insert of the rows read back after the
    // first take-over. The count therefore still tells what that take-over stored: 150 students
    // and one exam record for each.
    if (program.count("Schueler") != 150 || program.count("Pruefungen") != 150) {
        std::printf("the upper-school take-over did not store the expected rows\n");
        return 1;
    }

    {
        siblingtest::Sibling s(siblingtest::tessarilPath(program.root()),
                               siblingtest::kLowerSchema);
        largeLower(s);
    }
    if (!imports::connectSibling(g.SEKDB, siblingtest::tessarilPath(program.root()))) return 1;
    bench::must(globalsModule::setYearGroup("N10"));
    // This is the same value that the filler wrote as Stufe into the courses and enrolments of the
    // sibling.
    g.Stufe = "101";
    measure(
        "lower secondary, 150 students x 10 enrolments x 3 registrations",
        [] { imports::ImportSEKI("J10", "alle", "2026", false); }, g.SEKDB,
        {"SELECT * FROM Schule", "SELECT * FROM Jahrgaenge", "SELECT * FROM Lehrer",
         "SELECT * FROM Schueler", "SELECT * FROM Pruefungen", "SELECT * FROM KurseSch",
         "SELECT * FROM Kurse"},
        tables);
    // measure() emptied the tables before its first take-over, so the 150 upper-school students
    // are gone and cannot make this count come out right by themselves.
    if (program.count("Schueler") != 150) {
        std::printf("the lower-secondary take-over did not store the expected rows\n");
        return 1;
    }
    return 0;
}
