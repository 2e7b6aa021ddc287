// Showing the change notes: an RTF answer at the 1 MB bound of the update server's answer, read
// into the viewer and laid out as pages, against laying out the same text as plain text in the
// viewer's document; the notes as the maker writes them, and garbage behind an RTF head (many
// groups, control words and escapes among random bytes). Prints the medians and their ratio.

#include "BenchTiming.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "update/ui/cAutoUpdate.h"
#include "widgets/ui/FormattedText.h"
#include "widgets/ui/Textwindow1.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTextDocument>
#include <cstdio>
#include <vector>

namespace {

// Paragraphs of release notes with the formatting the notes use, up to size bytes.
QByteArray notes(qsizetype size) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\n";
    for (int n = 1; rtf.size() < size - 200; ++n)
        rtf += "\\pard\\qc\\b\\fs28 Version 2." + QByteArray::number(n) +
               "\\b0\\fs24\\par\\pard\\ql Neu: \\i Listen\\i0  werden schneller gedruckt, "
               "M\\'e4ngel der Pl\\'e4ne behoben, \\cf1 \\ul Aufsichten\\ulnone\\cf0  "
               "\\u8211? alles wie gewohnt.\\par\n";
    return rtf + "}";
}

// Random bytes with many of RTF's own characters among them.
QByteArray garbage(qsizetype size) {
    QRandomGenerator random(1109);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) c = char(random.bounded(256));
    for (qsizetype i = 0; i < bytes.size(); i += 7) bytes[i] = "{}\\'u*"[random.bounded(6)];
    return "{\\rtf1 " + bytes;
}

class Answer : public update::Fetcher {
  public:
    QByteArray body;
    QByteArray get(const QString&) override { return body; }
};

void measure(const char* what, const QByteArray& rtf) {
    Answer answer;
    answer.body = rtf;
    std::vector<double> shown, plain;
    QString text;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(bench::millis([&] { cAutoUpdate(answer).CheckVersion1(nullptr); }));
        Textwindow1* viewer = Textwindow1::get();
        text = viewer->TestDisplay()->getDoc()->toPlainText();
        viewer->close();
        QApplication::processEvents();
        Textwindow1* bare = Textwindow1::get();
        plain.push_back(bench::millis([&] {
            bare->TestDisplay()->getDoc()->setPlainText(text);
            bare->TestDisplay()->resizeDisplay();
        }));
        bare->close();
        QApplication::processEvents();
    }
    std::printf("%s: %lld bytes, %lld characters shown\n", what, qint64(rtf.size()),
                qint64(text.size()));
    bench::report(what, shown, plain);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    std::printf("ratio: against laying out the same text as plain text\n");
    measure("change notes of 1 MB (the bound)", notes(1024 * 1024));
    measure("garbage of 1 MB (the bound)", garbage(1024 * 1024 - 7));
    std::printf("peak memory %ld kB\n", bench::peakKilobytes());
    return 0;
}
