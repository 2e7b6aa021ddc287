#pragma once

// What the tests of the oral documents share: the rows of a selection, the print settings of a
// test run, a document drawn as on the printer with each page recorded, and a document printed
// into a PDF file.

#include "printing/OralDocuments.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "support/RecordingTarget.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <memory>

namespace oraldoc {

// The print settings of the preferences by default: Arial 11, lines 1 wide.
inline void printSettings() {
    using globalsModule::g;
    g.FontName = QStringLiteral("Arial");  // the default; Liberation Sans has its metrics
    g.FontSize = 11;
    g.PenW = 1;
}

// Rows of a list, those in chosen selected.
inline printing::ListRows rows(const QStringList& texts, const QStringList& chosen) {
    printing::ListRows r;
    for (const QString& t : texts) r.append(t, chosen.contains(t));
    return r;
}

struct Pages {
    QList<std::shared_ptr<RecordingTarget>> pages;

    qsizetype size() const { return pages.size(); }
    const RecordingTarget& operator[](qsizetype i) const { return *pages.at(i); }
    // The texts of page i, one entry per baseline; texts on one baseline joined by "|".
    QStringList lines(qsizetype i) const {
        QStringList out;
        double baseline = -1;
        for (const RecordingTarget::Text& t : pages.at(i)->texts) {
            if (!out.isEmpty() && qAbs(t.pos.y() - baseline) < 0.01)
                out.last() += QLatin1Char('|') + t.text;
            else
                out << t.text;
            baseline = t.pos.y();
        }
        return out;
    }
    // The baseline of the first text on page i that starts with prefix; -1 when none does.
    double y(qsizetype i, const QString& prefix) const {
        const RecordingTarget::Text t = pages.at(i)->find(prefix);
        return t.text.isEmpty() ? -1 : t.pos.y();
    }
    // The lowest baseline or line end of page i.
    double lowest(qsizetype i) const {
        double low = 0;
        for (const RecordingTarget::Text& t : pages.at(i)->texts) low = qMax(low, t.pos.y());
        for (const RecordingTarget::Line& l : pages.at(i)->lines)
            low = qMax(low, qMax(l.line.y1(), l.line.y2()));
        return low;
    }
};

// The paged recording target of the printer pass.
using PagedRecorder = RecordingPages;

// Runs document choice as the printer pass does and records each page; none when its read
// failed.
inline Pages draw(int choice, const printing::OralSelection& s, int width = 595, int height = 842) {
    const Drucken::Prepared document = printing::oralDocuments()[size_t(choice)].routine(s);
    if (!document) return {};
    PagedRecorder recorder(QSize(width, height));
    {
        QPainter painter(&recorder);
        Drucken::print.gPrintOkay = true;
        QPainter* g = &painter;
        (*document)(g, width, height);
    }
    return {recorder.pages()};
}

// Prints document choice on an A4 PDF writer into path; with QUINTARA_PDF_DIR set, a copy
// goes there to be looked at.
inline bool printPdf(int choice, const printing::OralSelection& s, const QString& path) {
    const Drucken::Prepared document = printing::oralDocuments()[size_t(choice)].routine(s);
    if (!document) return false;
    bool drawn = false;
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        drawn = Drucken::renderOn(writer, *document, 595, 842);
    }
    if (const QByteArray dir = qgetenv("QUINTARA_PDF_DIR"); !dir.isEmpty()) {
        const QString copy = QDir(QString::fromLocal8Bit(dir)).filePath(QFileInfo(path).fileName());
        QFile::remove(copy);
        QFile::copy(path, copy);
    }
    return drawn;
}

}  // namespace oraldoc
