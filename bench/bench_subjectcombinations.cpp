// Speed of the search for clash-free subject combinations in a school of 750 students (150 in
// the current year group, 25 subjects): the shared-examinee matrix against the bare reads of
// the year group's students and courses, the search and the pruning, for
//   (a) three written subjects per student, three core subjects taken by most, the rest by few;
//   (b) five profiles of five subjects, each student's three subjects from one profile, with
//       the preview of the whole document;
//   (c) students with only their first written subject (every set is clash-free): search and
//       pruning only.
// Prints medians.

#include "BenchTiming.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "written/SubjectCombinations.h"

#include <QApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>
#include <vector>

using bench::bareSelect;
using bench::median;
using bench::millis;
using bench::must;
using globalsModule::g;
using written::Combinations;
using written::SubjectMatrix;

namespace {

const QString kYear = QStringLiteral("Abi2026");
constexpr int kSubjects = 25;
constexpr int kRuns = 7;

QString code(int subject) {
    return QStringLiteral("F%1").arg(subject, 2, 10, QLatin1Char('0'));
}

QStringList codes() {
    QStringList out;
    for (int s = 0; s < kSubjects; ++s) out << code(s);
    return out;
}

void bareReads() {
    bareSelect(
        "SELECT SchNummer, KursNummer1, KursNummer2, KursNummer3 FROM Schueler "
        "WHERE Jahrgang = ?",
        {kYear});
    bareSelect("SELECT KursNummer, FachKuerzel FROM Kurse WHERE Jahrgang = ?", {kYear});
}

// Three subjects of a student, indexes 0 to 24.
using Choice = std::function<std::array<int, 3>(QRandomGenerator&)>;

// Five year groups of 150 students; one course per subject and year group. With only the
// first subject set when firstOnly.
void school(TestProgram& program, const Choice& choose, bool firstOnly) {
    QRandomGenerator random(42);
    (void)g.PruefungDB.exec("BEGIN");
    const QStringList years{kYear, "Abi2025", "Abi2027", "ESA2026", "MSA2026"};
    qint64 course = 1, student = 1;
    for (const QString& year : years) {
        const qint64 first = course;
        for (int s = 0; s < kSubjects; ++s, ++course)
            program.insert("Kurse", {{"Jahrgang", year},
                                     {"KursNummer", course},
                                     {"KursArt", "K"},
                                     {"FachKuerzel", code(s)},
                                     {"KursNr", "1"},
                                     {"KursSchZ", 6},
                                     {"Tag", ""}});
        for (int s = 0; s < 150; ++s, ++student) {
            const std::array<int, 3> subjects = choose(random);
            QVariantMap row{{"Jahrgang", year}, {"SchNummer", student}, {"Name", "S"}};
            row.insert("KursNummer1", first + subjects[0]);
            if (!firstOnly) {
                row.insert("KursNummer2", first + subjects[1]);
                row.insert("KursNummer3", first + subjects[2]);
            }
            program.insert("Schueler", row);
        }
    }
    (void)g.PruefungDB.exec("COMMIT");
}

// Three distinct subjects: two of the three core subjects for most, the rest from the others.
std::array<int, 3> coreAndFew(QRandomGenerator& r) {
    std::array<int, 3> s{};
    s[0] = r.bounded(3);
    s[1] = r.bounded(10) < 6 ? (s[0] + 1 + r.bounded(2)) % 3 : 3 + r.bounded(kSubjects - 3);
    do {
        s[2] = 3 + r.bounded(kSubjects - 3);
    } while (s[2] == s[1]);
    return s;
}

// Three distinct subjects of one of five profiles of five.
std::array<int, 3> profile(QRandomGenerator& r) {
    const int p = r.bounded(5);
    QList<int> left{0, 1, 2, 3, 4};
    std::array<int, 3> s{};
    for (int& x : s) x = p * 5 + left.takeAt(r.bounded(int(left.size())));
    return s;
}

void report(const char* what, const std::vector<double>& times) {
    std::printf("  %-28s %9.3f ms\n", what, median(times));
}

void run(const char* title, const Choice& choose, bool firstOnly, bool matrixAndPreview) {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    program.openDatabase();
    bench::must(globalsModule::setYearGroup(kYear, true, false, false));
    printType();
    school(program, choose, firstOnly);
    std::printf("%s\n", title);
    std::vector<double> matrixTimes, bareTimes, searchTimes, pruneTimes, previewTimes;
    Combinations found, pruned;
    qint64 pages = 0;
    for (int r = 0; r < kRuns; ++r) {
        SubjectMatrix m;
        matrixTimes.push_back(millis([&] {
            const auto read = written::BerechneMatrix(kYear, codes(), written::MatrixOptions{});
            must(read.has_value());
            m = *read;
        }));
        bareTimes.push_back(millis(bareReads));
        searchTimes.push_back(millis([&] { found = written::searchCombinations(m, {}); }));
        pruned = found;
        auto& l = pruned.lists;
        pruneTimes.push_back(millis([&] { written::Bereinige(l[0], l[1], l[2], l[3]); }));
        if (matrixAndPreview) {
            const written::CombinationRequest request{kYear, codes(), {}, {}};
            previewTimes.push_back(millis([&] {
                bench::must(Drucken::renderPreview(
                    [&](QPainter*& gr, int w, int h) {
                        Drucken::draw(written::combinations(request), gr, w, h);
                    },
                    595, 842));
            }));
            pages = Drucken::print.Seitenzahl;
        }
    }
    const auto counts = [](const Combinations& c) {
        QList<qsizetype> n;
        for (const QStringList& l : c.lists) n << l.size() - l.count(QString());
        return n;
    };
    const QList<qsizetype> before = counts(found), after = counts(pruned);
    std::printf(
        "  sets of 6/5/4/3 found %lld/%lld/%lld/%lld, left after pruning "
        "%lld/%lld/%lld/%lld\n",
        qint64(before[0]), qint64(before[1]), qint64(before[2]), qint64(before[3]),
        qint64(after[0]), qint64(after[1]), qint64(after[2]), qint64(after[3]));
    if (matrixAndPreview) {
        report("matrix", matrixTimes);
        report("bare reads", bareTimes);
        std::printf("  %-28s %9.2f\n", "ratio matrix / bare",
                    median(matrixTimes) / median(bareTimes));
    }
    report("search", searchTimes);
    report("pruning", pruneTimes);
    if (matrixAndPreview && !firstOnly && pages > 0) {
        std::printf("  preview pages %lld\n", pages);
        report("preview (whole document)", previewTimes);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    run("(a) core subjects and few", coreAndFew, false, true);
    run("(b) five profiles", profile, false, true);
    run("(c) first subject only", profile, true, false);
    return 0;
}
