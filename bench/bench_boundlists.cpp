// Speed of the reads that bind a list from the data as one value, past the connection's limit
// of bound values: the large school of the test support with 1,200 more teachers on duty in
// the current year group (each with a written room supervision and a preparation-room
// supervision). The names of every teacher (one read through the list) against the bare read
// of the teacher table and against single bound values in slices of the limit; the supervision
// notices ("Aufsicht +)") of every teacher and the oral "Lehrereinsatz", each read alone and
// drawn into the preview, against the bare SQL of their reads. Process CPU time, medians.

#include "BenchTiming.h"
#include "printing/OralDocuments.h"
#include "printing/WrittenDocuments.h"
#include "shell/CodeNames.h"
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
using bench::cpuMillis;
using globalsModule::g;

namespace {

void compare(const char* what, const std::function<void()>& ours, const std::function<void()>& bare,
             int runs) {
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        b.push_back(cpuMillis(bare));
        a.push_back(cpuMillis(ours));
    }
    bench::report(what, a, b);
}

void bareNames() {
    bareSelect("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer ORDER BY rowid");
}

void preview(const std::function<Drucken::Prepared()>& prepare) {
    bench::must(Drucken::renderPreview(
        [&](QPainter*& gr, int w, int h) { Drucken::draw(prepare(), gr, w, h); }, 595, 842));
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
    QStringList teachers = school.teachers;
    {
        ExamFixture::Batch batch(f);
        for (int i = 0; i < 1200; ++i) {
            const QString code = QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0'));
            f.insert("Lehrer",
                     {{"LehrerKuerzel", code}, {"LehrerAnrede", "Frau"}, {"LehrerName", code}});
            f.block(code, "05.05.2026", "08.00", "ap", "W01");
            f.block(code, school.days.value(0), "08.00", "v", "V1");
            teachers << code;
        }
    }
    f.makeCurrent();
    printType();
    const int limit = g.PruefungDB.valueLimit();
    std::printf(
        "teachers %lld (bound values per statement: %d), teacher blocks %lld, of %s %lld\n\n",
        qint64(teachers.size()), limit, program.count("SperrungLehrer"), qPrintable(yg),
        program.count("SperrungLehrer", "Jahrgang = ?", {yg}));

    using globalsModule::CodeNames;
    const auto names = [&] {
        bench::must(CodeNames::read({}, teachers, CodeNames::Misses::OnceAtRead).has_value());
    };
    compare("names of every teacher, one read", names, bareNames, 21);
    compare(
        "  against single values in slices", names,
        [&] {
            for (qsizetype from = 0; from < teachers.size(); from += limit) {
                const QStringList slice = teachers.mid(from, limit);
                QVariantList values(slice.cbegin(), slice.cend());
                bareSelect(
                    QStringLiteral("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer "
                                   "WHERE LehrerKuerzel IN (?") +
                        QStringLiteral(", ?").repeated(slice.size() - 1) +
                        QStringLiteral(") ORDER BY rowid"),
                    values);
            }
        },
        21);

    printing::WrittenSelection written;
    written.dru = 3;
    for (const QString& t : teachers) written.LehrerList.append(t, true);
    const printing::Dispatch notices = printing::writtenDispatch(written);
    bench::must(notices.check());
    const auto bareNotices = [&] {
        bareSelect(
            "SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer WHERE Jahrgang = ? "
            "AND Art IN ('as', 'ap') ORDER BY Tag, vonZeit, rowid",
            {yg});
        bareNames();
    };
    compare(
        "\"Aufsicht +)\", every teacher, read", [&] { bench::must(notices.prepare().has_value()); },
        bareNotices, 11);
    compare(
        "\"Aufsicht +)\", every teacher, preview", [&] { preview(notices.prepare); }, bareNotices,
        5);
    std::printf("  pages %lld\n", Drucken::print.Seitenzahl);

    printing::OralSelection oral;
    for (const QString& t : teachers) oral.LehrerList.append(t, false);
    const printing::OralRoutine einsatz = printing::oralDocuments()[9].routine;
    const auto bareEinsatz = [&] {
        bareSelect(
            "SELECT LehrerKuerzel, count(*) FROM SperrungLehrer WHERE Art = 'am' OR Art = 'v' "
            "GROUP BY LehrerKuerzel");
        for (const char* role : {"Ref", "Korref", "Vors"})
            bareSelect(QStringLiteral("SELECT %1, count(*) FROM Pruefungen WHERE Jahrgang = ? "
                                      "GROUP BY %1")
                           .arg(role),
                       {yg});
        bareNames();
    };
    compare(
        "\"Lehrereinsatz\", every teacher, read", [&] { bench::must(einsatz(oral).has_value()); },
        bareEinsatz, 11);
    compare(
        "\"Lehrereinsatz\", every teacher, preview",
        [&] { preview([&] { return einsatz(oral); }); }, bareEinsatz, 5);
    std::printf("  pages %lld\n\npeak memory %ld kB\n", Drucken::print.Seitenzahl,
                bench::peakKilobytes());
    return 0;
}
