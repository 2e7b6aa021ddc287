// Speed of the written-exam documents on the large school of the test support (150 students
// in the current year group, 120 teachers, 10,000 teacher blocks), given 10 written days,
// 20 written rooms and 160 courses on two of the days (4 a room): the previews of the
// student letters for all students and of the supervision notices for all teachers, one a
// page; of the room protocol sets (all four parts) and of the table cards for the 2 days x 20
// rooms. Each against the bare SQL of the same reads, measured in the same run; medians.

#include "BenchTiming.h"
#include "printing/WrittenDocuments.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QGuiApplication>
#include <cstdio>
#include <functional>
#include <vector>

using bench::bareSelect;
using bench::median;
using bench::millis;
using globalsModule::g;

namespace {

printing::ListRows all(const QStringList& texts) {
    printing::ListRows rows;
    for (const QString& t : texts) rows.append(t, true);
    return rows;
}

void compare(const char* what, const printing::WrittenSelection& s,
             const std::function<void()>& bare, int runs = 7) {
    const printing::Dispatch d = printing::writtenDispatch(s);
    if (!d.check()) {
        std::printf("%s: refused\n", what);
        return;
    }
    std::vector<double> ours, sql;
    for (int i = 0; i < runs; ++i) {
        sql.push_back(millis(bare));
        ours.push_back(millis([&] {
            bench::must(Drucken::renderPreview(
                [&](QPainter*& gr, int w, int h) { Drucken::draw(d.prepare(), gr, w, h); }, 595,
                842));
        }));
    }
    std::printf("%-34s %5lld pages %9.1f ms   bare SQL %7.2f ms   ratio %.0f\n", what,
                Drucken::print.Seitenzahl, median(ours), median(sql), median(ours) / median(sql));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    const ExamFixture::LargeSchool school = f.largeSchool();
    const QString yg = school.current;

    QStringList days, rooms;
    for (int d = 0; d < 10; ++d)
        days << QStringLiteral("%1.05.2026").arg(4 + d + 2 * (d / 5), 2, 10, QLatin1Char('0'));
    for (int r = 1; r <= 20; ++r) rooms << QStringLiteral("W%1").arg(r, 2, 10, QLatin1Char('0'));
    QList<qint64> courses;
    {
        ExamFixture::Batch batch(f);
        program.exec(
            "UPDATE Zeiten SET sTage = ?, AufsZeiten = '08.00;10.30;12.00' WHERE Jahrgang = ?",
            {days.join(';'), yg});
        for (int r = 0; r < rooms.size(); ++r)
            f.insert("PruefRaeume", {{"Jahrgang", yg},
                                     {"RaumKuerzel", "s"},
                                     {"RaumName", rooms[r]},
                                     {"Kapaz", 30},
                                     {"RaumNummer", 1000 + r}});
        static const char* const subjects[] = {"Deu", "Mat", "Eng", "Bio",
                                               "Che", "Phy", "Ges", "Kun"};
        for (int c = 0; c < 160; ++c)
            courses << f.course(subjects[c % 8], school.teachers[c % school.teachers.size()],
                                {{"KursArt", c % 3 ? "G2" : "K3"},
                                 {"KursNr", QString::number(c)},
                                 {"Tag", days[c / 80]},
                                 {"Raum", rooms[(c / 4) % 20]},
                                 {"Zeit", "08.00"},
                                 {"sLaenge", 4}});
        for (int p = 0; p < 40; ++p) {
            f.block(school.teachers[p % school.teachers.size()], days[p / 20], "08.00", "ap",
                    rooms[p % 20]);
            f.block(school.teachers[(p + 7) % school.teachers.size()], days[p / 20], "10.30", "ap",
                    rooms[p % 20]);
        }
    }
    // Every student writes three of the new courses.
    program.exec(
        "UPDATE Schueler SET KursNummer1 = ? + (SchNummer * 3) % 160, KursNummer2 = ? + (SchNummer "
        "* "
        "3 + 1) % 160, KursNummer3 = ? + (SchNummer * 3 + 2) % 160 WHERE Jahrgang = ?",
        {courses[0], courses[0], courses[0], yg});
    f.makeCurrent();
    printType();

    QStringList students;
    {
        db::Query q =
            g.PruefungDB.select("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?", {yg});
        while (q.next()) students << q.text(0);
    }
    std::printf("students %lld, teachers %lld, teacher blocks %lld, courses of %s %lld\n\n",
                qint64(students.size()), program.count("Lehrer"), program.count("SperrungLehrer"),
                qPrintable(yg), program.count("Kurse", "Jahrgang = ?", {yg}));

    printing::WrittenSelection s;
    s.ListTage = all(days.mid(0, 2));
    s.ListRaum = all(rooms);
    s.LehrerList = all(school.teachers);
    s.SchuelerList = all(students);
    s.CheckKopie1 = true;
    s.CheckAufkl = true;
    s.Zusatztext1 = QStringLiteral("Bitte bringen Sie Ihren Ausweis mit.");

    s.dru = 4;
    compare("\"Prüfling\", je 1 Seite", s, [&] {
        bareSelect("SELECT * FROM Schueler WHERE Jahrgang = ?", {yg});
        bareSelect("SELECT * FROM Kurse WHERE Jahrgang = ?", {yg});
        bareSelect("SELECT sBeginn FROM Jahrgaenge WHERE Jahrgang = ?", {yg});
        bareSelect("SELECT * FROM Faecher");
    });
    s.dru = 3;
    compare("\"Aufsicht +)\", je 1 Seite", s, [&] {
        bareSelect("SELECT * FROM SperrungLehrer WHERE Jahrgang = ? AND Art IN ('as', 'ap')", {yg});
        bareSelect("SELECT * FROM Lehrer");
    });
    // What a pair reads: its courses and the year group's students, the protocols also the
    // supervision blocks of the day.
    const auto perPair = [&](bool blocks) {
        for (const QString& day : days.mid(0, 2))
            for (const QString& room : rooms) {
                bareSelect("SELECT * FROM Kurse WHERE Jahrgang = ? AND Tag = ? AND Raum = ?",
                           {yg, day, room});
                if (blocks) bareSelect("SELECT * FROM SperrungLehrer WHERE Tag = ?", {day});
                bareSelect("SELECT * FROM Schueler WHERE Jahrgang = ?", {yg});
            }
    };
    s.dru = 5;
    compare("\"Prüfungsraum\", 2 days x 20 rooms", s, [&] { perPair(true); });
    s.dru = 6;
    compare("\"Tischkarten\", 2 days x 20 rooms", s, [&] { perPair(false); });
    return 0;
}
