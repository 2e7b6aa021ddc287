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

// A paged target for the printer pass: it records what a document draws, as a
// RecordingTarget does, and where each new page begins.
class PagedRecorder : public QPdfWriter {
  public:
    explicit PagedRecorder(QSize size) : QPdfWriter(QString()), size_(size), target_(size) {}

    QPaintEngine* paintEngine() const override { return target_.paintEngine(); }
    bool newPage() override {
        starts_.append({target_.texts.size(), target_.lines.size(), target_.pictures.size()});
        return true;
    }

    // The drawing split into its pages.
    QList<std::shared_ptr<RecordingTarget>> pages() const {
        QList<std::shared_ptr<RecordingTarget>> out;
        QList<Start> bounds{{0, 0, 0}};
        bounds << starts_
               << Start{target_.texts.size(), target_.lines.size(), target_.pictures.size()};
        for (qsizetype p = 0; p + 1 < bounds.size(); ++p) {
            auto page = std::make_shared<RecordingTarget>(size_);
            page->texts = target_.texts.mid(bounds[p].texts, bounds[p + 1].texts - bounds[p].texts);
            page->lines = target_.lines.mid(bounds[p].lines, bounds[p + 1].lines - bounds[p].lines);
            page->pictures = target_.pictures.mid(bounds[p].pictures,
                                                  bounds[p + 1].pictures - bounds[p].pictures);
            out << page;
        }
        return out;
    }

  protected:
    int metric(PaintDeviceMetric m) const override {
        if (const int value = Drucken::pageMetric(m, size_); value >= 0) return value;
        switch (m) {
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

  private:
    // Where a page begins in the recorded texts, lines and pictures.
    struct Start {
        qsizetype texts, lines, pictures;
    };
    QSize size_;
    RecordingTarget target_;
    QList<Start> starts_;
};

// Runs document choice as the printer pass does and records each page.
inline Pages draw(int choice, const printing::OralSelection& s, int width = 595, int height = 842) {
    const printing::OralRoutine routine = printing::oralDocuments()[size_t(choice)].routine;
    PagedRecorder recorder(QSize(width, height));
    {
        QPainter painter(&recorder);
        Drucken::print.gPrintOkay = true;
        QPainter* g = &painter;
        routine(g, width, height, s);
    }
    return {recorder.pages()};
}

// Prints document choice on an A4 PDF writer into path; with QUINTARA_PDF_DIR set, a copy
// goes there to be looked at.
inline bool printPdf(int choice, const printing::OralSelection& s, const QString& path) {
    const printing::OralRoutine routine = printing::oralDocuments()[size_t(choice)].routine;
    bool drawn = false;
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        drawn = Drucken::renderOn(
            writer, [&](QPainter*& g, int w, int h) { routine(g, w, h, s); }, 595, 842);
    }
    if (const QByteArray dir = qgetenv("QUINTARA_PDF_DIR"); !dir.isEmpty()) {
        const QString copy = QDir(QString::fromLocal8Bit(dir)).filePath(QFileInfo(path).fileName());
        QFile::remove(copy);
        QFile::copy(path, copy);
    }
    return drawn;
}

}  // namespace oraldoc
