#pragma once

// A paint target for tests that records what a document draws: texts with their baseline
// positions and the boxes their letters cover, lines and pictures, all in the target's units
// (72 per inch, like a page). RecordingPages records a document page by page as the printer
// gets it, and layoutFaults() names the texts that print over each other or off the printable
// page.

#include <QFont>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class RecordingEngine;

class RecordingTarget : public QPaintDevice {
  public:
    struct Text {
        QPointF pos;  // start of the baseline, transformed
        QString text;
        QFont font;
        double width = 0;   // advance of the text, transformed
        QRectF box;         // what its letters cover, transformed; empty for blanks
        double bottom = 0;  // the baseline with the font's descent below it, transformed
        double size = 0;    // the size it prints at, in points: the font's whole, transformed
    };
    struct Line {
        QLineF line;  // transformed
        double penWidth = 0;
    };
    struct Picture {
        QRectF target;  // transformed
        QSize size;
        qint64 key = 0;  // the image's cache key: equal for the same picture drawn again
    };

    explicit RecordingTarget(QSize size = {595, 842});
    ~RecordingTarget() override;

    QList<Text> texts;
    QList<Line> lines;
    QList<Picture> pictures;

    // The page set-up's margins, as a printer takes them: the drawing's origin sits at the
    // left and top one, and what is recorded is placed on the sheet. None unless told.
    void setMargins(const QMarginsF& margins) { margins_ = margins; }
    QMarginsF margins() const { return margins_; }
    // The sheet less the margins: where a printer prints.
    QRectF printable() const;

    // The texts drawn, in order, joined per baseline (one entry per line of text).
    QStringList textLines() const;
    // The first text item that starts with prefix; an empty Text when there is none.
    Text find(const QString& prefix) const;
    void clear();
    QSize size() const { return size_; }

    // Every two texts whose letters overlap, every text whose letters lie (partly) off the
    // printable page or whose font's descent reaches below it, and every line that leaves it
    // by more than half its width, as readable lines ("'Zeile 30' (40,190 60x9) over 'Zeile 1'
    // ..."); none for a page laid out right. The boxes of letters come in whole units, so texts
    // that touch by one unit do not count.
    QStringList layoutFaults() const;
    // Every two texts inside area on one baseline that come closer than gap, and every text
    // inside area that comes closer than gap to a vertical line beside it, by the advance of
    // their letters; none where the codes of narrow columns keep apart.
    QStringList crowded(const QRectF& area, double gap) const;

    QPaintEngine* paintEngine() const override;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    QSize size_;
    QMarginsF margins_;
    std::unique_ptr<RecordingEngine> engine_;
};

// A paged target for the printer pass (a device the page engine starts new pages on): it
// records what a document draws, as a RecordingTarget does, page by page. Its page layout is
// the sheet with the margins given, as a printer's set-up (Drucken::renderOn reads it).
// refuseFrom makes the device refuse the new page after that many pages, as a printer that
// stopped does.
class RecordingPages : public QPdfWriter {
  public:
    explicit RecordingPages(QSize size = {595, 842}, const QMarginsF& margins = {});

    QPaintEngine* paintEngine() const override;
    bool newPage() override;
    int refuseFrom = -1;

    // The drawing split into its pages.
    QList<std::shared_ptr<RecordingTarget>> pages() const;
    // The layout faults of every page, each line led by "page n: ".
    QStringList layoutFaults() const;
    // The crowded texts of every page, led the same way.
    QStringList crowded(const QRectF& area, double gap) const;

  protected:
    int metric(PaintDeviceMetric m) const override;

  private:
    QStringList eachPage(const std::function<QStringList(const RecordingTarget&)>& faults) const;
    // Where a page begins in the recorded texts, lines and pictures.
    struct Start {
        qsizetype texts, lines, pictures;
    };
    QSize size_;
    RecordingTarget target_;
    QList<Start> starts_;
};
