// The year calendar and the date picker with a "Ferien.txt" just under the 5 MB bound of the
// program's file reader (about 120,000 periods of up to two months, spread over the offered
// years): opening each, and one step (a year, a month). The ratio is against reading the
// file's bytes alone.

#include "BenchTiming.h"
#include "calendar/ui/Calendar.h"
#include "calendar/ui/Calendar1.h"
#include "shell/TextFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>

namespace {

// Builds the text line by line until the next line would pass TextFile::kMaxBytes. The fixed seed
// 7 makes the same file on each run, so timings of different runs can be compared.
QByteArray holidays() {
    QRandomGenerator random(7);
    QByteArray text = "Ferien Schleswig-Holstein\n";
    // The last name is split into two literals because a hex escape takes in as many hex digits as
    // follow: unsplit, the "c" of "ckentag" would become part of \xBC.
    const QByteArray names[] = {"Herbstferien",
                                "Weihnachtsferien",
                                "Osterferien",
                                "Pfingstferien",
                                "Sommerferien",
                                "Br\xC3\xBC"
                                "ckentag"};
    while (true) {
        // Start days run from 1 January 1904 to 27 November 2039: 136 * 365 days leave out the
        // leap days, so the range ends shortly before 2040.
        const QDate first = QDate(1904, 1, 1).addDays(random.bounded(136 * 365));
        // Adds 0 to 59 days, so a period can be a single day or reach into the next year; the year
        // written at the head of the line is that of the first day.
        const QDate last = first.addDays(random.bounded(60));
        const QByteArray line = QByteArray::number(first.year()) + ";" + names[random.bounded(6)] +
                                ";" + first.toString("dd.MM.yyyy").toLatin1() + ";" +
                                last.toString("dd.MM.yyyy").toLatin1() + "\n";
        // Checked before appending, so the file ends with a whole line and may reach the bound but
        // not exceed it.
        if (text.size() + line.size() > TextFile::kMaxBytes) break;
        text += line;
    }
    return text;
}

void closeAll() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    const QByteArray file = holidays();
    {
        // The inner block destroys the QFile, which flushes and closes it, before the first read
        // below depends on the complete file.
        QFile out(program.path("Ferien.txt"));
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) return 1;
    }
    std::printf("Ferien.txt: %lld bytes, %lld lines\n", qint64(file.size()),
                qint64(file.count('\n')));

    std::vector<double> bare, yearOpen, yearStep, pickerOpen, pickerStep;
    for (int i = 0; i < 11; ++i) {
        bare.push_back(bench::millis([&] {
            QFile in(program.path("Ferien.txt"));
            if (!in.open(QIODevice::ReadOnly) || in.readAll().size() != file.size())
                qFatal("cannot read the file");
        }));

        Calendar1* year = nullptr;
        // The window is fetched inside the timed part and kept for the step below, which therefore
        // has to run before closeAll().
        yearOpen.push_back(bench::millis([&] {
            Calendar1::openAt(QDate(2024, 5, 1));
            year = Calendar1::get();
        }));
        // Moves the box to the entry after the current one; setting the index it already has would
        // emit no change and leave nothing to time.
        yearStep.push_back(bench::millis(
            [&] { year->PopupYear()->setCurrentIndex(year->PopupYear()->currentIndex() + 1); }));
        closeAll();

        Calendar* picker = nullptr;
        pickerOpen.push_back(bench::millis([&] {
            picker = Calendar::get();
            // Going back to May 2024 in each round gives the click below the same starting month.
            picker->showMonthOf(QDate(2024, 5, 1));
        }));
        pickerStep.push_back(bench::millis([&] { picker->NextMonthButton()->click(); }));
        closeAll();
    }
    std::printf("ratio: against reading the file's bytes (QFile::readAll)\n");
    bench::report("year calendar: opening", yearOpen, bare);
    bench::report("year calendar: a year on", yearStep, bare);
    bench::report("date picker: opening", pickerOpen, bare);
    bench::report("date picker: a month on", pickerStep, bare);
    std::printf("peak memory %ld kB\n", bench::peakKilobytes());
    return 0;
}
