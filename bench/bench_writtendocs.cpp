// Speed of the written-exam documents on the large school of the test support, given 10 written
// days, 20 written rooms and 160 courses on two of the days (4 a room), every student of the
// current year group writing three of them, and two room supervisions a room and day. The
// previews of the student letters for all students and of the supervision notices for all
// teachers, one a page, on that school; the previews of the room protocol sets (all four parts)
// and of the table cards for the 2 days x every room on that school and on the school twice,
// four and eight times as large (students, teacher blocks, written rooms, courses and room
// supervisions in proportion), each case in a process of its own so that its peak memory is its
// own. Each prints the pages, the median process CPU time of a pass (its reads and its
// drawing), the process's peak memory and the bare SQL of the same reads, measured in the same
// run, with the ratio.

#include "AtTheBound.h"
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
using globalsModule::g;

namespace {

constexpr int kRuns = 5;

printing::ListRows all(const QStringList& texts) {
    printing::ListRows rows;
    for (const QString& t : texts) rows.append(t, true);
    return rows;
}

void header() {
    std::printf("%-34s %6s %6s %10s %8s %9s %7s\n", "document", "school", "pages", "CPU ms",
                "peak MB", "bare ms", "ratio");
}

// The preview pass of the document the selection chooses, against the bare SQL of its reads.
void compare(const char* what, int scale, const printing::WrittenSelection& s,
             const std::function<void()>& bare) {
    const printing::Dispatch d = printing::writtenDispatch(s);
    if (!d.check()) qFatal("%s: refused", what);
    std::vector<double> ours, sql;
    for (int i = 0; i < kRuns; ++i) {
        sql.push_back(bench::cpuMillis(bare));
        ours.push_back(bench::cpuMillis([&] {
            bench::must(Drucken::renderPreview(
                [&](QPainter*& gr, int w, int h) { Drucken::draw(d.prepare(), gr, w, h); }, 595,
                842));
        }));
    }
    std::printf("%-34s %5dx %6lld %10.1f %8.1f %9.2f %7.0f\n", what, scale,
                Drucken::print.Seitenzahl, median(ours), double(bench::peakKilobytes()) / 1024,
                median(sql), median(ours) / median(sql));
    std::fflush(stdout);
}

struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    QStringList days, rooms, teachers, students;
    QString yearGroup;

    explicit School(int scale) {
        dialogs.allowMessages();
        ExamFixture f(program.openDatabase());
        const ExamFixture::LargeSchool school = f.largeSchool(scale);
        yearGroup = school.current;
        teachers = school.teachers;
        const QString& yg = yearGroup;
        for (int d = 0; d < 10; ++d)
            days << QStringLiteral("%1.05.2026").arg(4 + d + 2 * (d / 5), 2, 10, QLatin1Char('0'));
        for (int r = 1; r <= 20 * scale; ++r)
            rooms << QStringLiteral("W%1").arg(r, 3, 10, QLatin1Char('0'));
        const int courseCount = 160 * scale;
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
            for (int c = 0; c < courseCount; ++c)
                courses << f.course(subjects[c % 8], teachers[c % teachers.size()],
                                    {{"KursArt", c % 3 ? "G2" : "K3"},
                                     {"KursNr", QString::number(c)},
                                     {"Tag", days[c / (courseCount / 2)]},
                                     {"Raum", rooms[(c / 4) % rooms.size()]},
                                     {"Zeit", "08.00"},
                                     {"sLaenge", 4}});
            for (int p = 0; p < 2 * rooms.size(); ++p) {
                const QString day = days[p / rooms.size()];
                const QString& room = rooms[p % rooms.size()];
                f.block(teachers[p % teachers.size()], day, "08.00", "ap", room);
                f.block(teachers[(p + 7) % teachers.size()], day, "10.30", "ap", room);
            }
        }
        // Every student writes three of the new courses.
        program.exec(
            "UPDATE Schueler SET KursNummer1 = ? + (SchNummer * 3) % ?, KursNummer2 = ? + "
            "(SchNummer * 3 + 1) % ?, KursNummer3 = ? + (SchNummer * 3 + 2) % ? WHERE "
            "Jahrgang = ?",
            {courses[0], courseCount, courses[0], courseCount, courses[0], courseCount, yg});
        f.makeCurrent();
        printType();
        db::Query q =
            g.PruefungDB.select("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?", {yg});
        while (q.next()) students << q.text(0);
    }

    printing::WrittenSelection selection(int dru) const {
        printing::WrittenSelection s;
        s.dru = dru;
        s.ListTage = all(days.mid(0, 2));
        s.ListRaum = all(rooms);
        s.LehrerList = all(teachers);
        s.SchuelerList = all(students);
        s.CheckKopie1 = true;
        s.CheckProto = s.CheckSitz = s.CheckSchuel = s.CheckAufkl = true;
        s.Zusatztext1 = QStringLiteral("Bitte bringen Sie Ihren Ausweis mit.");
        return s;
    }

    // What a pass of the documents printed per day and room reads: the year group's courses and
    // students, the protocols also the two days' supervisions and the names.
    void barePass(bool protocols) const {
        bareSelect("SELECT * FROM Kurse WHERE Jahrgang = ?", {yearGroup});
        bareSelect("SELECT * FROM Schueler WHERE Jahrgang = ?", {yearGroup});
        if (!protocols) return;
        bareSelect("SELECT * FROM SperrungLehrer WHERE Art IN ('as', 'ap') AND Tag IN (?, ?)",
                   {days[0], days[1]});
        bareSelect("SELECT * FROM Faecher");
        bareSelect("SELECT * FROM Lehrer");
    }
};

void letters() {
    const School school(1);
    const QString& yg = school.yearGroup;
    compare("\"Prüfling\", je 1 Seite", 1, school.selection(4), [&] {
        bareSelect("SELECT * FROM Schueler WHERE Jahrgang = ?", {yg});
        bareSelect("SELECT * FROM Kurse WHERE Jahrgang = ?", {yg});
        bareSelect("SELECT sBeginn FROM Jahrgaenge WHERE Jahrgang = ?", {yg});
        bareSelect("SELECT * FROM Faecher");
    });
    compare("\"Aufsicht +)\", je 1 Seite", 1, school.selection(3), [&] {
        bareSelect("SELECT * FROM SperrungLehrer WHERE Jahrgang = ? AND Art IN ('as', 'ap')", {yg});
        bareSelect("SELECT * FROM Lehrer");
    });
}

void perRoom(int dru, int scale) {
    const School school(scale);
    const QString what =
        QStringLiteral("\"%1\", 2 days x %2 rooms")
            .arg(dru == 5 ? QStringLiteral("Prüfungsraum") : QStringLiteral("Tischkarten"))
            .arg(school.rooms.size());
    compare(qPrintable(what), scale, school.selection(dru), [&] { school.barePass(dru == 5); });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    struct PerRoom {
        const char* name;
        int dru;
        int scale;
    };
    static constexpr PerRoom kPerRoom[] = {
        {"protocols 1x", 5, 1}, {"protocols 2x", 5, 2}, {"protocols 4x", 5, 4},
        {"protocols 8x", 5, 8}, {"cards 1x", 6, 1},     {"cards 2x", 6, 2},
        {"cards 4x", 6, 4},     {"cards 8x", 6, 8},
    };
    QList<bench::BoundCase> cases{{"letters", letters}};
    for (const PerRoom& c : kPerRoom) cases.append({c.name, [c] { perRoom(c.dru, c.scale); }});
    return bench::runBoundCases(cases, header);
}
