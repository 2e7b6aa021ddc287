// The files the program reads for itself at start, each just under the 5 MB bound of the
// program's file reader: "Quintara.pref" of short directives (about 500,000) and "Quintara.ini"
// of keys (about 240,000), loaded as the start loads them (the preferences are written back).
// The ratio is against reading the file's bytes alone.

#include "BenchTiming.h"
#include "shell/Prefs.h"
#include "shell/Settings.h"
#include "shell/TextFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Lines up to the bound.
QByteArray filled(const QByteArray& head, const std::function<QByteArray(int)>& line) {
    QByteArray text = head;
    for (int n = 0;; ++n) {
        const QByteArray next = line(n);
        if (text.size() + next.size() > TextFile::kMaxBytes) break;
        text += next;
    }
    return text;
}

void measure(TestProgram& program, const char* what, const QString& name, const QByteArray& file,
             const std::function<void()>& load) {
    const QString path = program.path(name);
    // Written anew for every run: the start writes the preferences back.
    const auto write = [&] {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
            qFatal("cannot write %s", qPrintable(name));
    };
    std::vector<double> ours, bare;
    for (int i = 0; i < 11; ++i) {
        write();
        bare.push_back(bench::millis([&] {
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly) || in.readAll().size() != file.size())
                qFatal("cannot read %s", qPrintable(name));
        }));
        ours.push_back(bench::millis(load));
    }
    std::printf("%s: %lld bytes, %lld lines\n", qPrintable(name), qint64(file.size()),
                qint64(file.count('\n')));
    bench::report(what, ours, bare);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    std::printf("ratio: against reading the file's bytes (QFile::readAll)\n");
    measure(program, "Quintara.pref at the bound: loaded", QStringLiteral("Quintara.pref"),
            filled({}, [](int n) { return n % 2 ? QByteArray("#Size 12\n") : "#Font Arial\n"; }),
            [] { globalsModule::loadPrefs(); });
    measure(program, "Quintara.ini at the bound: loaded", QStringLiteral("Quintara.ini"),
            filled("[General]\n",
                   [](int n) { return "Schluessel" + QByteArray::number(n) + "=Wert\n"; }),
            [] { Settings::load(); });
    std::printf("peak memory %ld kB\n", bench::peakKilobytes());
    return 0;
}
