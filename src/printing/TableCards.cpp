#include "printing/TableCards.h"

#include "printing/PainterText.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/Lookups.h"

#include <QPainter>
#include <algorithm>
#include <numbers>

namespace printing {

namespace {

constexpr int kRowHeight = 258;

// The label upside down, turned about its baseline centre, which lies at the top centre of
// its 200 x 30 strip; what falls outside the strip is cut off.
void turnedLabel(QPainter* g, int left, int top, const QString& label) {
    if (label.isEmpty()) return;
    g->save();
    g->setClipRect(QRect(left, top, 200, 30), Qt::IntersectClip);
    g->translate(left + 100, top);
    g->rotate(3.14 * 180.0 / std::numbers::pi);
    Drucken::setTextSize(g, 24);
    g->drawText(QPointF(-Drucken::textWidth(g, label) / 2, 0), label);
    g->restore();
}

class CardPainter {
  public:
    CardPainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s,
                const QString& date, const QString& room)
        : g_(gr),
          width_(pageWidth),
          height_(pageHeight),
          X(int(s.RandLinks())),
          Y(int(s.RandOben())),
          date_(date),
          room_(room) {
        // The card rows that end on the page; at least one.
        while (rows_ < 3 && Y + 268 + kRowHeight * rows_ <= height_) ++rows_;
        rows_ = std::max(rows_, 1);
    }

    void draw(const QList<TableCard>& cards) {
        grid();
        for (qsizetype i = 0; i < cards.size(); i += 2) {
            const qsizetype pair = i / 2;
            const int row = int(pair % rows_);
            if (row == 0 && pair > 0) {
                Drucken::neueSeite(g_, width_, height_);
                Drucken::Texteigenschaft(g_);
                grid();
            }
            const TableCard left = cards[i];
            const TableCard right = i + 1 < cards.size() ? cards[i + 1] : TableCard{};
            const bool rightEmpty = i + 1 >= cards.size();
            const int R = kRowHeight * row;
            turnedLabel(g_, X + 50, Y + 60 + R, left.label);
            turnedLabel(g_, X + 320, Y + 60 + R, right.label);
            Drucken::setTextSize(g_, 12);
            text(g_, X + 30, Y + 159 + R, date_);
            Drucken::RightPrinting(g_, X + 275, Y + 159 + R, room_);
            text(g_, X + 300, Y + 159 + R, date_);
            if (!rightEmpty) Drucken::RightPrinting(g_, X + 540, Y + 159 + R, room_);
            Drucken::setTextSize(g_, 24);
            Drucken::CntrPrinting(g_, X + 20, X + 290, Y + 209 + R, left.label);
            Drucken::CntrPrinting(g_, X + 290, X + 550, Y + 209 + R, right.label);
            Drucken::setTextSize(g_, 9);
            Drucken::CntrPrinting(g_, X + 20, X + 290, Y + 259 + R, left.name);
            Drucken::CntrPrinting(g_, X + 290, X + 550, Y + 259 + R, right.name);
        }
    }

  private:
    // The fold and edge lines of the card rows on the page, none below the page end.
    void grid() {
        for (int i = 0; i < 8; ++i) {
            const int y = Y + 10 + 129 * i;
            if (y > height_ || (rows_ < 3 && i > 2 * rows_)) continue;
            line(g_, X + 20, y, X + 550, y);
        }
        const int bottom = rows_ == 3 ? Y + 800 : Y + 10 + kRowHeight * rows_;
        line(g_, X + 290, Y + 10, X + 290, std::min(bottom, height_));
    }

    QPainter*& g_;
    int width_;
    int height_;
    const int X;
    const int Y;
    const QString date_;
    const QString room_;
    int rows_ = 0;
};

}  // namespace

bool tableCards(const QString& day, const QString& room, QList<TableCard>& cards) {
    cards.clear();
    const QDate date = DatumZeit::readDay(day);
    if (!date.isValid()) return true;
    QList<CourseRow> courses;
    if (!readCourses(DatumZeit::dayText(date), room, courses)) return false;
    if (courses.isEmpty()) return true;
    QList<StudentRow> students;
    if (!readStudents(students)) return false;
    for (const CourseRow& c : courses) {
        const QString label = halfYearKind(c.kind) + c.subject + c.designation;
        for (const StudentRow& st : students)
            if (st.writes(c.number))
                cards << TableCard{
                    label, globalsModule::studentName(globalsModule::NameFormat::SchName, st.name,
                                                      st.firstName)};
    }
    return true;
}

void DruckeKarten(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s,
                  const RoomDay& pair) {
    QList<TableCard> cards;
    const bool read = tableCards(pair.day, pair.room, cards);
    if (pair.first) Drucken::SeiteEinrichten(gr, pageWidth, pageHeight);
    Drucken::Texteigenschaft(gr);
    if (!read || cards.isEmpty()) return;
    const QDate date = DatumZeit::readDay(pair.day);
    CardPainter(gr, pageWidth, pageHeight, s, DatumZeit::dayText(date), pair.room).draw(cards);
}

}  // namespace printing
