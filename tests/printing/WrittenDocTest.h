#pragma once

// What the tests of the written-exam documents share: a document run through the written
// dispatcher into the preview, its pages replayed onto recording targets, and the texts of a
// page read row by row.

#include "printing/WrittenDocuments.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "support/PrintSettings.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace writtentest {

// One page as drawn: texts at their baselines, lines (also those a painter draws as a path),
// the outlines of other shapes and the pictures, all in page units.
class PageRecord : public QPaintDevice {
  public:
    struct Text {
        QPointF pos;
        QString text;
        QFont font;
        double angle = 0;  // the baseline's turn, clockwise in degrees
    };
    QList<Text> texts;
    QList<QLineF> lines;
    QList<QRectF> shapes;
    QList<QRectF> pictures;

    explicit PageRecord(QSize size) : size_(size), engine_(this) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }

  protected:
    int metric(PaintDeviceMetric m) const override {
        if (const int value = Drucken::pageMetric(m, size_); value >= 0) return value;
        if (m == PdmDepth) return 32;
        if (m == PdmNumColors) return 0x7fffffff;
        if (m == PdmDevicePixelRatioScaled) return int(devicePixelRatioFScale());
        return m == PdmDevicePixelRatio ? 1 : 0;
    }

  private:
    class Engine : public QPaintEngine {
      public:
        explicit Engine(PageRecord* r) : QPaintEngine(AllFeatures), r_(r) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform) m_ = state.transform();
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QLineF base = m_.map(QLineF(p, p + QPointF(1, 0)));
            r_->texts.append(
                {m_.map(p), item.text(), item.font(), std::fmod(360 - base.angle(), 360.0)});
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i) r_->lines.append(m_.map(lines[i]));
        }
        void drawPath(const QPainterPath& path) override {
            if (path.elementCount() == 2 && path.elementAt(1).isLineTo()) {
                r_->lines.append(m_.map(QLineF(path.elementAt(0), path.elementAt(1))));
                return;
            }
            r_->shapes.append(m_.mapRect(path.boundingRect()));
        }
        // A scaled painter strokes a line as a thin polygon: taken back as the line.
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
            QPolygonF polygon;
            for (int i = 0; i < count; ++i) polygon << m_.map(points[i]);
            const QRectF box = polygon.boundingRect();
            if (box.height() < 3) {
                const double half = box.height() / 2;
                r_->lines.append(QLineF(box.left() + half, box.center().y(), box.right() - half,
                                        box.center().y()));
            } else if (box.width() < 3) {
                const double half = box.width() / 2;
                r_->lines.append(QLineF(box.center().x(), box.top() + half, box.center().x(),
                                        box.bottom() - half));
            } else {
                r_->shapes.append(box);
            }
        }
        void drawImage(const QRectF& rect, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {
            r_->pictures.append(m_.mapRect(rect));
        }
        void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override {
            r_->pictures.append(m_.mapRect(rect));
        }

      private:
        PageRecord* r_;
        QTransform m_;
    };
    QSize size_;
    Engine engine_;
};

// The pages of a preview, each replayed onto a target of its own.
struct Pages {
    std::vector<std::unique_ptr<PageRecord>> pages;
    int count() const { return int(pages.size()); }
    PageRecord& operator[](int i) const { return *pages.at(size_t(i)); }
};

inline printing::ListRows rows(const QStringList& all, const QStringList& chosen) {
    printing::ListRows list;
    for (const QString& r : all) list.append(r, chosen.contains(r));
    return list;
}

// Runs the document the selection chooses, as a preview on pages of the given size; no page
// when the check refused or the read failed.
inline Pages render(const printing::WrittenSelection& s, int width = 595, int height = 842) {
    const printing::Dispatch d = printing::writtenDispatch(s);
    Pages out;
    if (!d.check()) return out;
    const Drucken::Prepared document = d.prepare();
    if (!document || !Drucken::renderPreview(*document, width, height)) return out;
    for (qint64 i = 0; i < Drucken::print.Seitenzahl; ++i) {
        const Drucken::Page& page = Drucken::print.p[i];
        auto target = std::make_unique<PageRecord>(page.size());
        QPainter painter(target.get());
        // A page drawing plays scaled to the target's resolution against the screen's 96 dots
        // per inch; undone here, so that the texts stand at their page positions.
        painter.scale(96.0 / 72.0, 96.0 / 72.0);
        page.paint(painter, QPoint(0, 0));
        painter.end();
        out.pages.push_back(std::move(target));
    }
    return out;
}

// The texts of a page by baseline, top to bottom, each row's texts left to right joined
// by "|".
inline QStringList textRows(const PageRecord& t) {
    std::map<int, std::vector<std::pair<double, QString>>> byY;
    for (const PageRecord::Text& text : t.texts)
        byY[qRound(text.pos.y())].push_back({text.pos.x(), text.text});
    QStringList out;
    for (auto& [y, items] : byY) {
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList texts;
        for (const auto& item : items) texts << item.second;
        out << texts.join(QLatin1Char('|'));
    }
    return out;
}

// The baselines of the texts that begin with prefix, in drawing order.
inline QList<int> baselines(const PageRecord& t, const QString& prefix) {
    QList<int> out;
    for (const PageRecord::Text& text : t.texts)
        if (text.text.startsWith(prefix)) out << qRound(text.pos.y());
    return out;
}

// The height of a line of text at a size in the print font, as the documents measure it.
inline double lineHeight(double points) {
    PageRecord target(QSize(595, 842));
    QPainter painter(&target);
    QFont f(globalsModule::g.FontName);
    f.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(f);
    Drucken::setTextSize(&painter, points);
    return QFontMetricsF(painter.font(), &target).height();
}

// The lowest line and the lowest baseline of a page, rounded to page units.
inline int lowestLine(const PageRecord& t) {
    double y = 0;
    for (const QLineF& l : t.lines) y = std::max({y, l.y1(), l.y2()});
    return qRound(y);
}

inline int lowestText(const PageRecord& t) {
    double y = 0;
    for (const PageRecord::Text& text : t.texts) y = std::max(y, text.pos.y());
    return qRound(y);
}

}  // namespace writtentest
