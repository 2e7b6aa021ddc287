// The student notice letters of the large school's 150 students, with and without the school
// logo at the size its tooltip recommends (2500 x 2500 pixels): the preview opened on its
// first page (the letters read, drawn into the page list and the first page shown), and every
// page then drawn once. For the oral letters ("Prüfling") and the written ones, with the logo
// as a JPEG and as a PNG. Prints the medians of each, the ratio with the logo to without, and
// the bare SQL of the rows the letters read, measured in the same run. The logo is read anew
// for every run, as for the first preview after the start.

#include "BenchTiming.h"
#include "printing/OralDocuments.h"
#include "printing/WrittenDocuments.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/ui/PrintPreview.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <vector>

using bench::bareSelect;
using bench::median;
using bench::millis;
using globalsModule::g;

namespace {

struct Times {
    std::vector<double> open, pages;
};

// One run: the document read and drawn into the page list, the preview opened on its first
// page, then every further page shown. A fresh run reads the logo again, as the first preview
// after the start does; a later one finds it read.
void preview(const std::function<Drucken::Prepared()>& prepare, Times& times, bool fresh = true) {
    if (fresh) {
        g.logo = QImage();
        g.logoSize = QSizeF();
        g.logoLoaded = false;
    }
    PrintPreview* window = nullptr;
    times.open.push_back(millis([&] {
        bench::must(Drucken::renderPreview(
            [&](QPainter*& gr, int w, int h) { Drucken::draw(prepare(), gr, w, h); }, 595, 842));
        window = PrintPreview::get();
        window->show();
        window->Preview()->grab();
    }));
    times.pages.push_back(millis([&] {
        for (qint64 page = 1; page < Drucken::print.Seitenzahl; ++page) {
            window->nextPage();
            window->Preview()->grab();
        }
    }));
    delete window;
}

void compare(const char* what, const std::function<Drucken::Prepared(bool logo)>& prepare,
             const std::function<void()>& bare, int runs = 5) {
    Times with, without, later;
    std::vector<double> sql;
    for (int i = 0; i < runs; ++i) {
        sql.push_back(millis(bare));
        preview([&] { return prepare(false); }, without);
        preview([&] { return prepare(true); }, with);
        preview([&] { return prepare(true); }, later, false);
    }
    std::printf("%s, %lld pages\n", what, Drucken::print.Seitenzahl);
    std::printf("  preview opened: with logo %8.1f ms   without %8.1f ms   ratio %.2f\n",
                median(with.open), median(without.open), median(with.open) / median(without.open));
    std::printf("  a later preview (logo read): %8.1f ms   ratio %.2f\n", median(later.open),
                median(later.open) / median(without.open));
    std::printf("  every page:     with logo %8.1f ms   without %8.1f ms   ratio %.2f\n",
                median(with.pages), median(without.pages),
                median(with.pages) / median(without.pages));
    std::printf("  bare SQL %7.2f ms   preview with logo / bare SQL %.0f\n", median(sql),
                median(with.open) / median(sql));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    const ExamFixture::LargeSchool school = f.largeSchool();
    printType(11, QStringLiteral("Liberation Sans"));

    QStringList students;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ? ORDER BY rowid"),
        {school.current});
    while (q.next()) students << q.text(0);
    std::printf("%lld students of %s\n\n", qint64(students.size()), qPrintable(school.current));

    // A photograph-like logo: no plain colour that a picture format would pack away; as a
    // JPEG (the first name the program looks for) and as a PNG (which decodes only whole).
    QImage logo(2500, 2500, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(logo.scanLine(y));
        for (int x = 0; x < logo.width(); ++x)
            line[x] = qRgb((x * 7 + y) % 256, (y * 3 + x / 5) % 256, (x ^ y) % 256);
    }
    for (const char* format : {"jpg", "png"}) {
        QFile::remove(program.path(QStringLiteral("Logo.jpg")));
        QFile::remove(program.path(QStringLiteral("Logo.png")));
        bench::must(logo.save(program.path(QStringLiteral("Logo.") + QLatin1String(format))));
        std::printf("-- Logo.%s, 2500 x 2500\n", format);
        compare(
            "Prüfling (oral letters)",
            [&](bool withLogo) {
                printing::OralSelection s;
                s.dru = 6;
                for (const QString& n : students) s.SchuelerList.append(n, true);
                s.CheckLogo = withLogo;
                return printing::oralDocuments()[6].routine(s);
            },
            [&] {
                bareSelect(
                    "SELECT SchNummer, PruefArt, Tag, Zeit, Fach, Raum, VorbRaum, PrF "
                    "FROM Pruefungen WHERE Jahrgang = ?",
                    {school.current});
                bareSelect("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?",
                           {school.current});
                bareSelect("SELECT FachKuerzel, Fachname FROM Faecher");
            });
        compare(
            "Prüfling (written letters)",
            [&](bool withLogo) {
                printing::WrittenSelection s;
                s.dru = 4;
                for (const QString& n : students) s.SchuelerList.append(n, true);
                s.CheckLogo = withLogo;
                const printing::Dispatch d = printing::writtenDispatch(s);
                return d.check() ? d.prepare() : std::nullopt;
            },
            [&] {
                bareSelect(
                    "SELECT SchNummer, Name, Vorname, KursNummer1, KursNummer2, KursNummer3 "
                    "FROM Schueler WHERE Jahrgang = ?",
                    {school.current});
                bareSelect("SELECT * FROM Kurse WHERE Jahrgang = ?", {school.current});
            });
    }
    return 0;
}
