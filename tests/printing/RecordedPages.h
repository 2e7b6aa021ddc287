#pragma once

// The pages of an oral document as the preview holds them: the routine runs in preview mode
// and each page of the page list is played back onto a recording target of its own, so a test
// sees which texts, lines and pictures land on which page.

#include "printing/OralDocuments.h"
#include "printing/PrintSelection.h"
#include "shell/Drucken.h"
#include "support/RecordingTarget.h"

#include <QPainter>
#include <memory>
#include <vector>

namespace printtest {

struct RecordedPages {
    std::vector<std::unique_ptr<RecordingTarget>> pages;

    int count() const { return int(pages.size()); }
    RecordingTarget& operator[](int i) const { return *pages.at(size_t(i)); }

    // The lowest point any text or line of any page reaches.
    double lowest() const {
        double y = 0;
        for (const auto& page : pages) {
            for (const RecordingTarget::Text& t : page->texts) y = qMax(y, t.pos.y());
            for (const RecordingTarget::Line& l : page->lines)
                y = qMax(y, qMax(l.line.y1(), l.line.y2()));
        }
        return y;
    }
};

inline printing::ListRows listRows(const QStringList& all, const QStringList& chosen) {
    printing::ListRows rows;
    for (const QString& r : all) rows.append(r, chosen.contains(r));
    return rows;
}

inline RecordedPages recordPages(const printing::OralRoutine& routine,
                                 const printing::OralSelection& s, int width = 595,
                                 int height = 842) {
    Drucken::renderPreview([&](QPainter*& g, int w, int h) { routine(g, w, h, s); }, width, height);
    RecordedPages result;
    for (qint64 i = 0; i < Drucken::print.Seitenzahl; ++i) {
        const Drucken::Page& page = Drucken::print.p.at(i);
        auto target = std::make_unique<RecordingTarget>(page.size());
        QPainter painter(target.get());
        // A picture plays back scaled by the target's resolution against 96 dots per inch;
        // undone, so the recording shows page units.
        painter.scale(96.0 / target->logicalDpiX(), 96.0 / target->logicalDpiY());
        page.paint(painter, QPoint(0, 0));
        painter.end();
        // The white of the page is no line of the document.
        if (target->lines.size() >= 4 && target->lines.first().line.p1() == QPointF(0, 0))
            target->lines.remove(0, 4);
        result.pages.push_back(std::move(target));
    }
    return result;
}

}  // namespace printtest
