#pragma once

// A paint target for tests that records what a document draws: texts with their baseline
// positions, lines and pictures, all in the target's units (72 per inch, like a page).

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class RecordingEngine;

class RecordingTarget : public QPaintDevice {
  public:
    struct Text {
        QPointF pos;  // start of the baseline, transformed
        QString text;
        QFont font;
        double width = 0;  // advance of the text, transformed
    };
    struct Line {
        QLineF line;  // transformed
        double penWidth = 0;
    };
    struct Picture {
        QRectF target;  // transformed
        QSize size;
    };

    explicit RecordingTarget(QSize size = {595, 842});
    ~RecordingTarget() override;

    QList<Text> texts;
    QList<Line> lines;
    QList<Picture> pictures;

    // The texts drawn, in order, joined per baseline (one entry per line of text).
    QStringList textLines() const;
    // The first text item that starts with prefix; an empty Text when there is none.
    Text find(const QString& prefix) const;
    void clear();

    QPaintEngine* paintEngine() const override;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    QSize size_;
    std::unique_ptr<RecordingEngine> engine_;
};
