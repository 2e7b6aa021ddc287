#include "printing/TableCards.h"

#include "printing/PageFlow.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/Lookups.h"
#include "shell/globalsModule.h"

#include <QPainter>
#include <algorithm>
#include <numbers>

namespace printing {

namespace {

constexpr int kRowHeight = 258;
constexpr int kRight = 550;
constexpr int kSheetBottom = 800;  // the fold's end under three card rows
constexpr double kNamePoints = 9;

// The label upside down, turned about its baseline centre, which lies at the top centre of
// its 200 x 30 strip, by the one rule within the strip's width.
void turnedLabel(PageFlow& f, int left, int top, const QString& label) {
    if (label.isEmpty() || f.stopped()) return;
    QPainter* g = f.g();
    g->save();
    g->setClipRect(QRect(left, top, 200, 30), Qt::IntersectClip);
    g->translate(left + 100, top);
    g->rotate(3.14 * 180.0 / std::numbers::pi);
    Drucken::setTextSize(g, 24);
    const QString shown = Drucken::fitToWidth(g, label, 200);
    g->drawText(QPointF(-Drucken::textWidth(g, shown) / 2, 0), shown);
    g->restore();
}

class CardPainter {
  public:
    CardPainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s,
                const QString& date, const QString& room)
        : f_(gr, pageWidth, pageHeight, pageHeight, int(s.RandOben())),
          height_(f_.pageBottom()),
          X(int(s.RandLinks())),
          Y(int(s.RandOben())),
          date_(date),
          room_(room) {
        // The card rows that end on the printable page; at least one.
        while (rows_ < 3 && Y + 268 + kRowHeight * rows_ <= height_) ++rows_;
        rows_ = std::max(rows_, 1);
    }

    // The first pair starts the document; a later one goes on on the page it is given.
    void begin(bool first) {
        if (first)
            f_.start(double(globalsModule::g.FontSize));
        else
            f_.resume(double(globalsModule::g.FontSize));
    }

    void draw(const QList<TableCard>& cards) {
        grid();
        for (qsizetype i = 0; i < cards.size(); i += 2) {
            const qsizetype pair = i / 2;
            const int row = int(pair % rows_);
            if (row == 0 && pair > 0) {
                if (!f_.newPage(double(globalsModule::g.FontSize))) return;
                grid();
            }
            const TableCard left = cards[i];
            const TableCard right = i + 1 < cards.size() ? cards[i + 1] : TableCard{};
            const bool rightEmpty = i + 1 >= cards.size();
            const int R = kRowHeight * row;
            turnedLabel(f_, X + 50, Y + 60 + R, left.label);
            turnedLabel(f_, X + 320, Y + 60 + R, right.label);
            f_.size(12);
            f_.cell(X + 30, X + 150, Y + 159 + R, date_);
            f_.cell(X + 155, X + 275, Y + 159 + R, room_, Drucken::Align::Right);
            f_.cell(X + 300, X + 420, Y + 159 + R, date_);
            if (!rightEmpty) f_.cell(X + 425, X + 540, Y + 159 + R, room_, Drucken::Align::Right);
            f_.size(24);
            f_.centred(X + 20, X + 290, Y + 209 + R, left.label);
            f_.centred(X + 290, X + kRight, Y + 209 + R, right.label);
            f_.size(kNamePoints);
            f_.centred(X + 20, X + 290, Y + 259 + R, left.name);
            f_.centred(X + 290, X + kRight, Y + 259 + R, right.name);
        }
    }

  private:
    // The fold and edge lines of the card rows on the page, none below the printable page.
    void grid() {
        for (int i = 0; i < 8; ++i) {
            const int y = Y + 10 + 129 * i;
            if (y > height_ || (rows_ < 3 && i > 2 * rows_)) continue;
            f_.line(X + 20, y, X + kRight, y);
        }
        const int bottom = rows_ == 3 ? Y + kSheetBottom : Y + 10 + kRowHeight * rows_;
        f_.line(X + 290, Y + 10, X + 290, std::min(bottom, height_));
    }

    PageFlow f_;
    int height_;
    const int X;
    const int Y;
    const QString date_;
    const QString room_;
    int rows_ = 0;
};

}  // namespace

std::optional<QList<TableCard>> tableCards(const QString& day, const QString& room) {
    QList<TableCard> cards;
    const QDate date = DatumZeit::readDay(day);
    if (!date.isValid()) return cards;
    const std::optional<QList<CourseRow>> courses = readCourses(DatumZeit::dayText(date), room);
    if (!courses) return std::nullopt;
    if (courses->isEmpty()) return cards;
    const std::optional<QList<StudentRow>> students = globalsModule::readStudentRows();
    if (!students) return std::nullopt;
    for (const CourseRow& c : *courses) {
        const QString label = halfYearKind(c.kind) + c.subject + c.designation;
        for (const StudentRow& st : *students)
            if (st.writes(c.number))
                cards << TableCard{label, st.name(globalsModule::NameFormat::SchName)};
    }
    return cards;
}

Drucken::Prepared DruckeKarten(const WrittenSelection& s, const RoomDay& pair) {
    std::optional<QList<TableCard>> cards = tableCards(pair.day, pair.room);
    if (!cards) return std::nullopt;
    // A sheet of three card rows stays on one page: it reaches down to the fold's end, and its
    // smallest text is the names'. Its eighth line, at Y + 913, lies below the cards and is
    // drawn only where the page holds it, so the sheet is told without it.
    Drucken::Extent sheet = s.laidOutTo(kRight);
    sheet.height = int(s.RandOben()) + kSheetBottom;
    sheet.smallestText = kNamePoints;
    return Drucken::Document(
        [s, pair, cards = std::move(*cards)](QPainter*& gr, int pageWidth, int pageHeight) {
            const QDate date = DatumZeit::readDay(pair.day);
            CardPainter painter(gr, pageWidth, pageHeight, s, DatumZeit::dayText(date), pair.room);
            painter.begin(pair.first);
            if (cards.isEmpty()) return;
            painter.draw(cards);
        },
        sheet);
}

}  // namespace printing
