#include "printing/WrittenNotices.h"

#include "printing/GermanDate.h"
#include "printing/PainterText.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <algorithm>

using globalsModule::g;

namespace printing {

namespace {

struct NoticeRow {
    BlockRow block;
    QDate date;  // invalid for a day text that is no date
    QString key;
};

// Month, day of the month and time, so that rows sort by them whatever the year.
QString sortKey(const QString& day, const QString& time) {
    return day.mid(3, 2) + QLatin1Char('-') + day.left(2) + QLatin1Char('-') + time;
}

class NoticePainter {
  public:
    NoticePainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s)
        : g_(gr),
          width_(pageWidth),
          height_(pageHeight),
          L(int(s.RandLinks())),
          T(int(s.RandOben())),
          onePerPage_(s.CheckKopie1) {}

    void start() {
        Drucken::SeiteEinrichten(g_, width_, height_);
        Drucken::Texteigenschaft(g_);
        Drucken::setTextSize(g_, 12);
        limit_ = height_ - 80;
    }

    void notice(const QString& name, const QList<NoticeRow>& rows) {
        if (first_) {
            first_ = false;
            y_ = T + 30;
        } else if (limit_ < y_ + 160 || onePerPage_) {
            newPage();
        }
        head(name);
        QString remembered;
        int rowsOnPage = 0;
        for (const NoticeRow& row : rows) {
            const QString mark =
                row.date.isValid() ? DatumZeit::dayText(row.date).left(6) : QString();
            bool change = !mark.isEmpty() && !remembered.isEmpty() && remembered != mark;
            // A notice longer than the page goes on under its head on the next page.
            if (rowsOnPage > 0 && y_ + 20 + (change ? 2 : 0) + 2 > limit_) {
                columnLines();
                newPage();
                head(name);
                rowsOnPage = 0;
                change = false;
            }
            y_ += 20;
            if (change) {
                y_ += 2;
                line(g_, L + 30, y_ + 2, L + 240, y_ + 2);
            }
            if (!mark.isEmpty()) remembered = mark;
            const QString day = row.date.isValid() ? longDate(row.date).chopped(4) : row.block.day;
            text(g_, L + 35, y_, day);
            Drucken::CntrPrinting(g_, L + 190, L + 250, y_, row.block.time);
            Drucken::CntrPrinting(g_, L + 250, L + 300, y_, row.block.room);
            line(g_, L + 30, y_ + 2, L + 300, y_ + 2);
            ++rowsOnPage;
        }
        columnLines();
        y_ += 100;
    }

  private:
    void newPage() {
        Drucken::neueSeite(g_, width_, height_);
        Drucken::Texteigenschaft(g_);
        Drucken::setTextSize(g_, 12);
        y_ = T + 30;
    }

    void head(const QString& name) {
        Drucken::CntrPrinting(g_, L + 30, L + 300, y_,
                              (g.AbiOk ? QStringLiteral("Aufsicht im Abitur ")
                                       : QStringLiteral("Aufsicht schriftliche Prüfungen ")) +
                                  QString::number(g.Jahr));
        y_ += 20;
        Drucken::CntrPrinting(g_, L + 30, L + 300, y_, name);
        y_ += 10;
        line(g_, L + 30, y_, L + 300, y_);
        top_ = y_;
        y_ += 20;
        text(g_, L + 35, y_, QStringLiteral("Tag"));
        Drucken::CntrPrinting(g_, L + 190, L + 250, y_, QStringLiteral("Zeit"));
        Drucken::CntrPrinting(g_, L + 250, L + 300, y_, QStringLiteral("Raum"));
        y_ += 5;
        line(g_, L + 30, y_, L + 300, y_);
        y_ += 2;
        line(g_, L + 30, y_, L + 300, y_);
    }

    void columnLines() {
        for (int x : {30, 190, 250, 300}) line(g_, L + x, top_, L + x, y_ + 2);
    }

    QPainter*& g_;
    int width_;
    int height_;
    const int L;
    const int T;
    const bool onePerPage_;
    int limit_ = 0;
    int y_ = 0;
    int top_ = 0;
    bool first_ = true;
};

}  // namespace

void DruckeAufs(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s) {
    QList<BlockRow> blocks;
    QHash<QString, QList<NoticeRow>> byTeacher;
    QStringList teachers;
    PrintNames names;
    bool read = readYearGroupSupervisions(blocks);
    if (read) {
        for (const BlockRow& b : blocks) {
            const QDate date = DatumZeit::readDay(b.day);
            const QString day = date.isValid() ? DatumZeit::dayText(date) : b.day;
            byTeacher[b.teacher] << NoticeRow{b, date, sortKey(day, b.time)};
        }
        for (const QString& teacher : s.LehrerList.chosen())
            if (byTeacher.contains(teacher)) teachers << teacher;
        read = names.read({}, teachers);
    }

    NoticePainter painter(gr, pageWidth, pageHeight, s);
    painter.start();
    if (!read) return;
    for (const QString& teacher : teachers) {
        QList<NoticeRow> rows = byTeacher.value(teacher);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const NoticeRow& a, const NoticeRow& b) { return a.key < b.key; });
        painter.notice(names.LehrerName(teacher), rows);
    }
}

}  // namespace printing
