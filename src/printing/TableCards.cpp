#include "printing/TableCards.h"

#include "printing/PageFlow.h"
#include "printing/PairReads.h"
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
constexpr int kStripWidth = 200;   // of the turned label
constexpr double kLabelPoints = 24;
constexpr double kLinePoints = 12;  // the date and the room
constexpr double kNamePoints = 9;

// The card rows a page takes that ends pageEnd below the origin, for the window's top margin
// Y: those that end above the page end, and at least one.
int cardRows(int Y, int pageEnd) {
    int rows = 0;
    while (rows < 3 && Y + 268 + kRowHeight * rows <= pageEnd) ++rows;
    return std::max(rows, 1);
}

// The smallest size a text of the cards is drawn in: the names' size, or smaller where the one
// rule sets a text smaller to fit its place on the card (left card first, then the right); a
// name too long even at 6 points prints cut at 6 points at any scale and counts not at all.
double smallestText(const QList<TableCard>& cards, const QString& date, const QString& room) {
    double smallest = kNamePoints;
    const auto fitted = [&](const QString& text, int width, double points) {
        if (const auto size = Drucken::fittedSize(text, width, points))
            smallest = std::min(smallest, *size);
    };
    fitted(date, 120, kLinePoints);
    fitted(room, 115, kLinePoints);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        fitted(cards[i].label, kStripWidth, kLabelPoints);
        fitted(cards[i].name, i % 2 == 0 ? 270 : 260, kNamePoints);
    }
    return smallest;
}

// The label upside down, turned about its baseline centre, which lies at the top centre of
// its 200 x 30 strip, by the one rule within the strip's width.
void turnedLabel(PageFlow& f, int left, int top, const QString& label) {
    if (label.isEmpty() || f.stopped()) return;
    QPainter* g = f.g();
    g->save();
    g->setClipRect(QRect(left, top, kStripWidth, 30), Qt::IntersectClip);
    g->translate(left + kStripWidth / 2, top);
    g->rotate(3.14 * 180.0 / std::numbers::pi);
    Drucken::setTextSize(g, kLabelPoints);
    const Drucken::Fitted shown = Drucken::fitToWidth(g, label, kStripWidth);
    shown.draw(g, QPointF(-shown.width(g) / 2, 0));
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
          room_(room),
          rows_(cardRows(Y, height_)) {}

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
            f_.size(kLinePoints);
            f_.cell(X + 30, X + 150, Y + 159 + R, date_);
            f_.cell(X + 155, X + 275, Y + 159 + R, room_, Drucken::Align::Right);
            f_.cell(X + 300, X + 420, Y + 159 + R, date_);
            if (!rightEmpty) f_.cell(X + 425, X + 540, Y + 159 + R, room_, Drucken::Align::Right);
            f_.size(kLabelPoints);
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
    const int rows_;  // the card rows that end on the printable page
};

}  // namespace

QList<TableCard> tableCards(const PairReads& reads, const RoomDay& pair) {
    QList<TableCard> cards;
    for (const CourseRow& c : reads.courses(pair)) {
        const QString label = halfYearKind(c.kind) + c.subject + c.designation;
        for (const PairReads::Writer& st : reads.writers(c.number))
            cards << TableCard{label, globalsModule::studentName(globalsModule::NameFormat::SchName,
                                                                 st.surname, st.firstName)};
    }
    return cards;
}

namespace {

Drucken::Document cardsOf(const WrittenSelection& s, const RoomDay& pair, QList<TableCard> cards) {
    const QString date = DatumZeit::dayText(DatumZeit::readDay(pair.day));
    // A sheet of three card rows stays on one page where it can: it reaches down to the fold's
    // end; else its rows go on to further pages as the cards break them. Its eighth line, at
    // Y + 913, lies below the cards and is drawn only where the page holds it, so the sheet is
    // told without it.
    const int Y = int(s.RandOben());
    Drucken::Extent sheet = s.laidOutTo(kRight);
    sheet.height = Y + kSheetBottom;
    sheet.smallestText = smallestText(cards, date, pair.room);
    sheet.cutAsPrinted = true;  // as smallestText counts a name too long even at 6 points
    sheet.pages = [Y](int pageEnd) {
        const int rows = cardRows(Y, pageEnd);
        return (3 + rows - 1) / rows;
    };
    return Drucken::Document(
        [s, pair, date, cards = std::move(cards)](QPainter*& gr, int pageWidth, int pageHeight) {
            CardPainter painter(gr, pageWidth, pageHeight, s, date, pair.room);
            painter.begin(pair.first);
            if (cards.isEmpty()) return;
            painter.draw(cards);
        },
        sheet);
}

}  // namespace

std::optional<QList<Drucken::Document>> DruckeKarten(const WrittenSelection& s,
                                                     const QList<RoomDay>& pairs) {
    const std::optional<PairReads> reads = PairReads::read(pairs, true);
    if (!reads) return std::nullopt;
    QList<Drucken::Document> parts;
    for (const RoomDay& pair : pairs) parts << cardsOf(s, pair, tableCards(*reads, pair));
    return parts;
}

}  // namespace printing
