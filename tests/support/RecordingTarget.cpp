/*
 * Records what a painter draws so that tests can check the layout. RecordingEngine maps each text,
 * line and picture onto the sheet, margins included, and appends it to the lists of its
 * RecordingTarget, which the checks read. RecordingPages hands out the engine of its one inner
 * target: all pages land in the same lists, newPage() notes how long these are, and pages() cuts
 * them apart there. Margins must be set before painting begins, as the engine reads them then.
 */
#include "support/RecordingTarget.h"

#include "shell/Drucken.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

class RecordingEngine : public QPaintEngine {
  public:
    explicit RecordingEngine(RecordingTarget* target)
        : QPaintEngine(AllFeatures), target_(target) {}

    bool end() override { return true; }
    Type type() const override { return User; }

    // Qt applies the left factor first: the painter's transform, then the margins. With a scale of
    // 2 and margins of 20 the point (10,10) lands on (40,40); the other order would scale the
    // margins too, giving (60,60).
    void updateState(const QPaintEngineState& state) override {
        // Onto the sheet, from the origin a printer gives the drawing.
        if (state.state() & DirtyTransform) transform_ = state.transform() * sheetOrigin();
        if (state.state() & DirtyPen) pen_ = state.pen();
        // A clip in the painter's coordinates of the moment, kept on the sheet.
        if (state.state() & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            // Only the clip's bounding rectangle is kept, mapped at once so that a later change of
            // the transform does not move it.
            const QTransform toSheet = state.transform() * sheetOrigin();
            if (!state.isClipEnabled() || state.clipOperation() == Qt::NoClip)
                clip_.reset();
            else if (state.state() & DirtyClipPath)
                clip_ = toSheet.map(state.clipPath()).boundingRect();
            else if (state.state() & DirtyClipRegion)
                clip_ = toSheet.mapRect(QRectF(state.clipRegion().boundingRect()));
        }
    }

    // A transform or clip left by the last painter must not reach the next; the recorded lists
    // stay until clear().
    bool begin(QPaintDevice*) override {
        transform_ = sheetOrigin();
        clip_.reset();
        return true;
    }
    // The baseline decides, as a strip 0.01 high, because QRectF::intersects() is false for a
    // rectangle without height. A text clipped in part is recorded whole.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // A text the clip takes away wholly is not on the paper.
        if (clip_ && !clip_->intersects(transform_.mapRect(QRectF(p, QSizeF(item.width(), 0.01)))))
            return;
        RecordingTarget::Text t;
        t.pos = transform_.map(p);
        t.text = item.text();
        t.font = item.font();
        t.width = item.width() * transform_.m11();
        // Measured against the target to get its units, not the screen's. The box is relative to
        // the start of the baseline, hence the shift by p.
        const QFontMetricsF metrics(item.font(), target_);
        const QRectF letters = metrics.tightBoundingRect(item.text());
        if (!letters.isEmpty()) t.box = transform_.mapRect(letters.translated(p));
        // This is the font's descent, so "Ann" reaches as low as "gap". The size below needs a
        // font set in points: at 72 dpi 9.6 rounds to 10, and a scale of 0.5 makes it 5.
        t.bottom = transform_.map(p + QPointF(0, metrics.descent())).y();
        // Qt sets type in whole units of the target: a fraction asked for is rounded.
        t.size = std::round(item.font().pointSizeF() * target_->logicalDpiY() / 72.0) *
                 std::sqrt(std::abs(transform_.determinant()));
        target_->texts.append(t);
    }

    // The ends are mapped, but the pen's width is kept as set.
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            target_->lines.append({transform_.map(lines[i]), pen_.widthF()});
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF&,
                   Qt::ImageConversionFlags) override {
        target_->pictures.append({transform_.mapRect(r), image.size(), image.cacheKey()});
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF&) override {
        target_->pictures.append({transform_.mapRect(r), pixmap.size(), pixmap.cacheKey()});
    }

    // Paths and polygons leave no record. Rectangles end up here too, through
    // QPaintEngine::drawRects(), so a frame drawn as one is not among the lines.
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

  private:
    QTransform sheetOrigin() const {
        return QTransform::fromTranslate(target_->margins().left(), target_->margins().top());
    }

    RecordingTarget* target_;
    QTransform transform_;
    std::optional<QRectF> clip_;
    QPen pen_;
};

namespace {

// Both devices answer through here, so that fonts measure alike on either. A negative value from
// pageMetric() leaves the answer to the switch.
int targetMetric(QPaintDevice::PaintDeviceMetric m, QSize size, double scale) {
    if (const int value = Drucken::pageMetric(m, size); value >= 0) return value;
    switch (m) {
        case QPaintDevice::PdmNumColors:
            return 0x7fffffff;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return int(scale);
        default:
            return 0;
    }
}

QString described(const RecordingTarget::Text& t) {
    return QStringLiteral("'%1' (%2,%3 %4x%5)")
        .arg(t.text)
        .arg(t.box.x(), 0, 'f', 1)
        .arg(t.box.y(), 0, 'f', 1)
        .arg(t.box.width(), 0, 'f', 1)
        .arg(t.box.height(), 0, 'f', 1);
}

}  // namespace

RecordingTarget::RecordingTarget(QSize size)
    : size_(size), engine_(std::make_unique<RecordingEngine>(this)) {}

// Defined here because unique_ptr needs the complete RecordingEngine to delete it, and the header
// only declares that class.
RecordingTarget::~RecordingTarget() = default;

QPaintEngine* RecordingTarget::paintEngine() const {
    return engine_.get();
}

int RecordingTarget::metric(PaintDeviceMetric m) const {
    return targetMetric(m, size_, devicePixelRatioFScale());
}

// Joins only texts drawn one after the other, without a space: baselines 100, 100, 112 give two
// entries, but 100, 112, 100 give three.
QStringList RecordingTarget::textLines() const {
    QStringList result;
    double baseline = 0;
    for (const Text& t : texts) {
        if (!result.isEmpty() && qAbs(t.pos.y() - baseline) < 0.01) {
            result.last() += t.text;
        } else {
            result << t.text;
            baseline = t.pos.y();
        }
    }
    return result;
}

RecordingTarget::Text RecordingTarget::find(const QString& prefix) const {
    for (const Text& t : texts)
        if (t.text.startsWith(prefix)) return t;
    return {};
}

void RecordingTarget::clear() {
    texts.clear();
    lines.clear();
    pictures.clear();
}

QRectF RecordingTarget::printable() const {
    return QRectF(QPointF(0, 0), QSizeF(size_)).marginsRemoved(margins_);
}

QStringList RecordingTarget::layoutFaults() const {
    // The boxes of letters come in whole units: texts that touch may share one.
    constexpr double kHair = 1.0;
    QStringList faults;
    const QRectF page = printable();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const Text& a = texts[i];
        if (a.box.isEmpty()) continue;
        if (!page.adjusted(-kHair, -kHair, kHair, kHair).contains(a.box))
            faults << described(a) + QStringLiteral(" off the printable page");
        else if (a.bottom > page.bottom() + kHair)
            faults << described(a) + QStringLiteral(" descends below the printable page");
        // Starting at i + 1 names a pair once. Boxes that share 60 x 1 units pass, since both
        // sides must exceed kHair.
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = a.box.intersected(texts[j].box);
            if (both.width() > kHair && both.height() > kHair)
                faults << described(a) + QStringLiteral(" over ") + described(texts[j]);
        }
    }
    for (const Line& l : lines) {
        // A line's half width may stand over the edge it ends at; positions a scale leaves a
        // hair off whole units do not count.
        const double half = l.penWidth / 2 + 0.01;
        // A pen of 1 gives 0.51: with the right edge at 595, an end at 595.5 passes and one at 596
        // does not.
        const QRectF lineArea = page.adjusted(-half, -half, half, half);
        if (!lineArea.contains(l.line.p1()) || !lineArea.contains(l.line.p2()))
            faults << QStringLiteral("line (%1,%2 to %3,%4) off the printable page")
                          .arg(l.line.x1(), 0, 'f', 1)
                          .arg(l.line.y1(), 0, 'f', 1)
                          .arg(l.line.x2(), 0, 'f', 1)
                          .arg(l.line.y2(), 0, 'f', 1);
    }
    return faults;
}

QStringList RecordingTarget::crowded(const QRectF& area, double gap) const {
    // By the room the font gives the letters, which the page engine fits into a cell: the
    // boxes of the letters come in whole units, too coarse for a point.
    const auto left = [](const Text* t) { return t->pos.x(); };
    const auto right = [](const Text* t) { return t->pos.x() + t->width; };
    QList<const Text*> inside;
    for (const Text& t : texts)
        if (!t.box.isEmpty() && area.contains(t.box)) inside << &t;
    // Once sorted, b does not start left of a, so left(b) - right(a) is the room between them,
    // negative when they overlap.
    std::sort(inside.begin(), inside.end(),
              [&](const Text* a, const Text* b) { return left(a) < left(b); });
    // Positions that a scale leaves a hair off do not count.
    gap -= 1e-3;
    QStringList faults;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const Text* a = inside[i];
        for (qsizetype j = i + 1; j < inside.size(); ++j) {
            const Text* b = inside[j];
            if (qAbs(a->pos.y() - b->pos.y()) < 0.01 && left(b) - right(a) < gap)
                faults << described(*a) + QStringLiteral(" beside ") + described(*b);
        }
        for (const Line& l : lines) {
            const QLineF& v = l.line;
            if (v.x1() != v.x2() || v.x1() < area.left() || v.x1() > area.right()) continue;
            if (std::max(v.y1(), v.y2()) < a->box.top() ||
                std::min(v.y1(), v.y2()) > a->box.bottom())
                continue;
            // With a gap of 2 and a text from 100 to 140, a line at x 141 is a fault and one at
            // 142 is not; a line through the text counts too.
            if (v.x1() > left(a) - gap && v.x1() < right(a) + gap)
                faults << described(*a) + QStringLiteral(" at the line x %1").arg(v.x1());
        }
    }
    return faults;
}

// The margins go to two places: the target shifts the drawing by them, and the page layout tells
// them to whoever reads the device's set-up.
RecordingPages::RecordingPages(QSize size, const QMarginsF& margins)
    : QPdfWriter(QString()), size_(size), target_(size) {
    target_.setMargins(margins);
    setPageLayout(QPageLayout(QPageSize(QSizeF(size), QPageSize::Point), QPageLayout::Portrait,
                              margins, QPageLayout::Point));
}

QPaintEngine* RecordingPages::paintEngine() const {
    return target_.paintEngine();
}

// starts_ leaves out the first page, so its size plus one is the number of pages so far. With
// refuseFrom at 2 the first call succeeds and the second is refused; a negative value refuses
// nothing.
bool RecordingPages::newPage() {
    if (refuseFrom >= 0 && starts_.size() + 1 >= refuseFrom) return false;
    starts_.append({target_.texts.size(), target_.lines.size(), target_.pictures.size()});
    return true;
}

// Page p runs from bounds[p] to bounds[p + 1], with the beginning and the end of the lists added
// as outer bounds. Five texts and a start at 3 give pages of three and two; without newPage()
// there is one page.
QList<std::shared_ptr<RecordingTarget>> RecordingPages::pages() const {
    QList<std::shared_ptr<RecordingTarget>> out;
    QList<Start> bounds{{0, 0, 0}};
    bounds << starts_ << Start{target_.texts.size(), target_.lines.size(), target_.pictures.size()};
    for (qsizetype p = 0; p + 1 < bounds.size(); ++p) {
        auto page = std::make_shared<RecordingTarget>(size_);
        page->setMargins(target_.margins());
        page->texts = target_.texts.mid(bounds[p].texts, bounds[p + 1].texts - bounds[p].texts);
        page->lines = target_.lines.mid(bounds[p].lines, bounds[p + 1].lines - bounds[p].lines);
        page->pictures =
            target_.pictures.mid(bounds[p].pictures, bounds[p + 1].pictures - bounds[p].pictures);
        out << page;
    }
    return out;
}

QStringList RecordingPages::eachPage(
    const std::function<QStringList(const RecordingTarget&)>& faults) const {
    QStringList out;
    const QList<std::shared_ptr<RecordingTarget>> all = pages();
    for (qsizetype p = 0; p < all.size(); ++p)
        for (const QString& fault : faults(*all[p]))
            out << QStringLiteral("page %1: ").arg(p + 1) + fault;
    return out;
}

// Checked page by page, because in the shared lists texts at the same place on different pages
// would seem to overlap.
QStringList RecordingPages::layoutFaults() const {
    return eachPage([](const RecordingTarget& page) { return page.layoutFaults(); });
}

QStringList RecordingPages::crowded(const QRectF& area, double gap) const {
    return eachPage([&](const RecordingTarget& page) { return page.crowded(area, gap); });
}

// Replaces the PDF writer's own resolution, so that pages measure as a RecordingTarget does.
int RecordingPages::metric(PaintDeviceMetric m) const {
    return targetMetric(m, size_, devicePixelRatioFScale());
}
