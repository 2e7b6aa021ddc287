#include "support/RecordingTarget.h"

#include "shell/Drucken.h"

#include <QPaintEngine>
#include <QTransform>

class RecordingEngine : public QPaintEngine {
  public:
    explicit RecordingEngine(RecordingTarget* target)
        : QPaintEngine(AllFeatures), target_(target) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform) transform_ = state.transform();
        if (state.state() & DirtyPen) pen_ = state.pen();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        RecordingTarget::Text t;
        t.pos = transform_.map(p);
        t.text = item.text();
        t.font = item.font();
        t.width = item.width() * transform_.m11();
        target_->texts.append(t);
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            target_->lines.append({transform_.map(lines[i]), pen_.widthF()});
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF&,
                   Qt::ImageConversionFlags) override {
        target_->pictures.append({transform_.mapRect(r), image.size()});
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF&) override {
        target_->pictures.append({transform_.mapRect(r), pixmap.size()});
    }

    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

  private:
    RecordingTarget* target_;
    QTransform transform_;
    QPen pen_;
};

RecordingTarget::RecordingTarget(QSize size)
    : size_(size), engine_(std::make_unique<RecordingEngine>(this)) {}

RecordingTarget::~RecordingTarget() = default;

QPaintEngine* RecordingTarget::paintEngine() const {
    return engine_.get();
}

int RecordingTarget::metric(PaintDeviceMetric m) const {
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
            break;
    }
    return 0;
}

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
