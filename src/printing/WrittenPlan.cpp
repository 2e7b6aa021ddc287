#include "printing/WrittenPlan.h"

#include "printing/PageFlow.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/BoundValues.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

using globalsModule::g;

namespace printing {

namespace {

struct PlanDay {
    QDate date;
    QString text;                     // dd.MM.yyyy
    bool hasCourses = false;          // in any room
    QList<QList<CourseRow>> courses;  // per written-exam room, in stored order
};

struct PlanData {
    QStringList rooms;
    QStringList areas;
    QStringList times;
    QList<PlanDay> days;
    QList<BlockRow> blocks;          // 'as' and 'ap' of every year group on the days
    QHash<QString, QString> leader;  // room + '\n' + day -> the first SLtng row's SL
    PrintNames names;
    int timesWidth = 0;  // more than seven times: the least width their columns take
};

QString roomDay(const QString& room, const QString& day) {
    return room + QLatin1Char('\n') + day;
}

[[nodiscard]] std::optional<QHash<QString, QString>> readLeaders(const QStringList& days) {
    QHash<QString, QString> leader;
    if (days.isEmpty()) return leader;
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT Tag, Raum, SL FROM SLtng WHERE Tag IN %1 ORDER BY rowid")
            .arg(db::boundList()),
        {db::listValue(days)}, [](const db::Query& q) {
            return std::pair{roomDay(q.text(QStringLiteral("Raum")), q.text(QStringLiteral("Tag"))),
                             q.text(QStringLiteral("SL"))};
        });
    if (!rows) return std::nullopt;
    for (const auto& [key, sl] : *rows)
        if (!leader.contains(key)) leader.insert(key, sl);
    return leader;
}

[[nodiscard]] std::optional<PlanData> readPlan(const WrittenSelection& s) {
    PlanData d;
    for (qint64 i = 0; i <= g.sRaumAnz && i < g.sRaum.size(); ++i) d.rooms << g.sRaum[i];
    for (const QString& area : g.asRaum)
        if (!area.isEmpty()) d.areas << area;
    for (const QString& time : g.ZeitenA)
        if (!time.isEmpty()) d.times << time;

    QStringList dayTexts;
    for (const QString& listed : s.ListTage.texts) {
        const QDate date = DatumZeit::readDay(listed);
        if (!date.isValid()) continue;  // passed over
        PlanDay day;
        day.date = date;
        day.text = DatumZeit::dayText(date);
        day.courses.resize(d.rooms.size());
        d.days << day;
        dayTexts << day.text;
    }

    const std::optional<QList<CourseRow>> courses = globalsModule::readCourseRows();
    if (!courses) return std::nullopt;
    QStringList subjects;
    for (PlanDay& day : d.days) {
        for (const CourseRow& c : *courses) {
            if (c.day != day.text) continue;
            day.hasCourses = true;
            for (qsizetype i = 0; i < d.rooms.size(); ++i) {
                if (c.room != d.rooms[i]) continue;
                day.courses[i] << c;
                subjects << c.subject;
            }
        }
    }
    std::optional<QList<BlockRow>> blocks = readSupervisionsOn(dayTexts);
    if (!blocks) return std::nullopt;
    d.blocks = std::move(*blocks);
    if (g.AbiOk) {
        std::optional<QHash<QString, QString>> leader = readLeaders(dayTexts);
        if (!leader) return std::nullopt;
        d.leader = std::move(*leader);
    }
    std::optional<PrintNames> names =
        PrintNames::read(subjects, {}, PrintNames::Misses::OnceAtRead);
    if (!names) return std::nullopt;
    d.names = std::move(*names);
    return d;
}

// The supervision time columns. The grid is laid out for seven, from x 379 to its right edge
// at 546, and up to seven stand there as they always did. More start at the rule after the
// management column, all of one width: up to 24 units where the printable area reaches so far
// from the window's left margin (a printer's origin sits at the page set-up's left margin, so
// that is the page less the set-up's margins), never nearer the page's edge than kPageEdge,
// never narrower than the laid-out grid, and never narrower than their supervisors' codes and
// their heads need at kReadable points (timesWidth). A plan that is then wider than the
// printable area is drawn smaller as a whole by the page engine, so that every code and head
// stands whole. Heads stand in one line while each fits its column at kReadable points, else
// in two lines, every other one a line higher, so that a head may also take the room the heads
// beside it leave.
constexpr int kTimesLeft = 379;
constexpr int kGridRight = 546;
constexpr int kGridTimes = 7;
constexpr int kManyTimesLeft = 380;
constexpr int kPageEdge = 10;
constexpr double kReadable = 7;
constexpr int kUpperHeads = 63;  // the baseline of the higher line of heads, from T

QString withoutLeadingZero(const QString& time) {
    return time.startsWith(QLatin1Char('0')) ? time.mid(1) : time;
}

// Where each head stands in two lines, the time columns width units wide from left: centred
// over its column as far as the grid's rules let it, a point clear of them and of the head
// beside it on its line. Nothing when they do not fit.
std::optional<QList<std::pair<int, int>>> twoLineSpans(const QList<double>& widths, int left,
                                                       int width) {
    const qsizetype n = widths.size();
    const double pitch = double(width) / double(n);
    const int first = left + PageFlow::kCodeClearance;
    const int last = left + width - PageFlow::kCodeClearance;
    QList<std::pair<int, int>> spans;
    for (qsizetype k = 0; k < n; ++k) {
        const double w = widths[k];
        const int wide = int(std::ceil(w));
        const double centre =
            left + (std::lround(pitch * double(k)) + std::lround(pitch * double(k + 1))) / 2.0;
        const int x = std::max(first, std::min(int(std::lround(centre - w / 2)), last - wide));
        if (x + wide > last) return std::nullopt;
        if (k >= 2 && x < spans[k - 2].second + PageFlow::kCodeClearance) return std::nullopt;
        spans.append({x, x + wide});
    }
    return spans;
}

// The least width of more than seven time columns: each as wide as the widest supervisor code
// it may hold at kReadable points, a point clear of the rules, and all as wide as their heads
// need in two lines at that size.
int leastTimesWidth(const PlanData& d) {
    const qsizetype n = d.times.size();
    QList<double> timeValues;
    for (const QString& time : d.times) timeValues << DatumZeit::hhmmValue(time);
    double code = 0;
    for (const BlockRow& b : d.blocks) {
        const bool shown = (b.kind == QStringLiteral("ap") && d.rooms.contains(b.room)) ||
                           (b.kind == QStringLiteral("as") && d.areas.contains(b.room));
        if (shown && timeValues.contains(DatumZeit::hhmmValue(b.time)))
            code = std::max(code, Drucken::measuredWidth(b.teacher, kReadable));
    }
    int width = int(n) * (int(std::ceil(code)) + 2 * PageFlow::kCodeClearance);
    QList<double> heads;
    for (const QString& time : d.times)
        heads << Drucken::measuredWidth(withoutLeadingZero(time), kReadable);
    while (!twoLineSpans(heads, 0, width)) ++width;
    return width;
}

// How far the plan reaches from the window's left margin: the laid-out grid, or the least
// width of more time columns and kPageEdge beside them, which they keep from the page's edge
// also where the plan is drawn smaller.
Drucken::Extent planExtent(const WrittenSelection& s, const PlanData& d) {
    if (d.times.size() <= kGridTimes) return s.laidOutTo(kGridRight);
    return s.laidOutTo(kManyTimesLeft + std::max(kGridRight - kManyTimesLeft, d.timesWidth) +
                       kPageEdge);
}

// Draws the plan from the data read.
class PlanPainter {
  public:
    PlanPainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s,
                const PlanData& d)
        : f_(gr, pageWidth, pageHeight, pageHeight - 40, int(s.RandOben()) + 40),
          L(int(s.RandLinks())),
          T(int(s.RandOben())),
          d_(d),
          many_(d.times.size() > kGridTimes),
          origin_(many_ ? kManyTimesLeft : kTimesLeft) {
        for (const QString& time : d.times) heads_.texts << withoutLeadingZero(time);
    }

    void draw() {
        f_.start(double(g.FontSize));
        layOutTimes();
        limit_ = f_.end();
        top_ = T + 40;
        head();
        for (const PlanDay& day : d_.days) {
            drawDay(day);
            if (f_.stopped()) return;
        }
        // The legend stays on the page with the last grid.
        if (full(legendLines() * H_) && !pageBreak(r_ - 1)) return;
        gridLines(r_ - 1);
        footer();
    }

  private:
    void size(double points) { f_.size(points); }
    // Whether row r_ leaves too little room below it: 20 units (the date under a day's first
    // row), and at least a row, since a page's grid closes on the next row's baseline.
    bool full(int below = 0) const { return Y0_ + r_ * H_ + std::max(20, H_) + below > limit_; }
    int rowY() const { return Y0_ + r_ * H_; }
    // Up to seven times: the head of time column k, less a unit so that neighbours never touch:
    // on each side of a full column (which keeps its centre), on the right of a narrowed one.
    int timeLeft(int k) const {
        return L + kTimesLeft + int(std::lround(pitch_ * k)) + (pitch_ < 24 ? 0 : 1);
    }
    int timeRight(int k) const { return L + kTimesLeft + int(std::lround(pitch_ * (k + 1))) - 1; }
    // The supervisor column k, whose code keeps clear of its neighbours and rules; the first
    // begins at the grid line after the management column.
    int columnLeft(int k) const {
        return k == 0 ? L + 380 : L + origin_ + int(std::lround(pitch_ * k));
    }
    int columnRight(int k) const { return L + origin_ + int(std::lround(pitch_ * (k + 1))); }

    // The time columns and their heads, once the page can measure texts.
    void layOutTimes() {
        const int n = int(d_.times.size());
        if (!many_) {
            pitch_ = n == 0 ? 24.0 : std::min(24.0, double(kGridRight - kTimesLeft) / n);
            right_ = kGridRight;
            return;
        }
        const int edge = f_.pageRight(kPageEdge) - L;
        setTimes(std::max(
            {d_.timesWidth, kGridRight - kManyTimesLeft, std::min(24 * n, edge - kManyTimesLeft)}));
    }

    // The time columns, width units from the rule at 380 on, and their heads: in one line
    // while each fits at kReadable points, else in two lines.
    void setTimes(int width) {
        const int n = int(d_.times.size());
        pitch_ = double(width) / n;
        right_ = kManyTimesLeft + width;
        heads_.twoLines = false;
        QList<std::pair<QString, int>> inColumns;
        for (int k = 0; k < n; ++k)
            inColumns.append(
                {heads_.texts[k], columnRight(k) - columnLeft(k) - 2 * PageFlow::kCodeClearance});
        size(8);
        heads_.size = f_.sizeToFit(inColumns);
        if (heads_.size >= kReadable || inTwoLines(kReadable)) return;
        // Smaller than readable at a glance, but whole.
        if (fitAt(inColumns, heads_.size)) return;
        static_cast<void>(inTwoLines(Drucken::kSmallestText));  // else by the one rule
    }

    // Whether each text fits its width at points.
    bool fitAt(const QList<std::pair<QString, int>>& textsAndWidths, double points) {
        size(points);
        for (const auto& [text, width] : textsAndWidths)
            if (Drucken::textWidth(f_.g(), text) > width) return false;
        return true;
    }

    // The heads in two lines at points (twoLineSpans).
    [[nodiscard]] bool inTwoLines(double points) {
        size(points);
        QList<double> widths;
        for (const QString& head : heads_.texts) widths << Drucken::textWidth(f_.g(), head);
        std::optional<QList<std::pair<int, int>>> spans =
            twoLineSpans(widths, L + kManyTimesLeft, right_ - kManyTimesLeft);
        if (!spans) return false;
        heads_.size = points;
        heads_.twoLines = true;
        heads_.spans = std::move(*spans);
        return true;
    }

    // The time heads, all in one size.
    void timeHeads() {
        size(8);
        if (!many_) {
            for (int k = 0; k < d_.times.size(); ++k)
                f_.centred(timeLeft(k), timeRight(k), T + 70, heads_.texts[k]);
            return;
        }
        size(heads_.size);
        for (int k = 0; k < heads_.texts.size(); ++k) {
            if (heads_.twoLines)
                f_.cell(heads_.spans[k].first, heads_.spans[k].second,
                        k % 2 ? T + kUpperHeads : T + 70, heads_.texts[k]);
            else
                f_.code(columnLeft(k), columnRight(k), T + 70, heads_.texts[k]);
        }
    }

    // The page head with the column heads (GesamtTitel).
    void head() {
        const qint64 fs = g.FontSize;
        f_.bold(false);
        size(fs + 4);
        f_.cell(L + 20, L + right_, T + 20,
                (g.AbiOk ? QStringLiteral("Schriftliche Abiturprüfungen ")
                         : QStringLiteral("Schriftliche Prüfungen ")) +
                    QString::number(g.Jahr) + QStringLiteral(" - ") + g.Schule);
        size(fs + 2);
        f_.line(L + 20, T + 40, L + right_, T + 40);
        f_.cell(L + 30, L + 97, T + 70, QStringLiteral("Tag"));
        f_.centred(L + 97, L + 146, T + 70, QStringLiteral("Raum"));
        f_.cell(L + 152, L + 264, T + 70, QStringLiteral("Kurs"));
        f_.centred(L + 380, L + right_, T + 56, QStringLiteral("Aufsichten"));
        size(fs);
        f_.centred(L + 264, L + 293, T + 70, QStringLiteral("Ref."));
        f_.centred(L + 293, L + 330, T + 70, QStringLiteral("Prfl."));
        f_.centred(L + 330, L + 355, T + 70, QStringLiteral("Stdn"));
        if (g.AbiOk) f_.centred(L + 355, L + 380, T + 70, QStringLiteral("SL"));
        timeHeads();
        size(fs);
        f_.line(L + 20, T + 75, L + right_, T + 75);
        f_.line(L + 20, T + 77, L + right_, T + 77);
        Y0_ = T + 80;
        r_ = 1;
        H_ = int(f_.lineHeight() + 5);
    }

    // The grid lines of a page down to row `rows` (GesamtEndlinien).
    void gridLines(int rows) {
        const int bottom = Y0_ + rows * H_;
        for (int x : {20, 97, 146, 264, 293, 330, 355, 380, right_})
            f_.line(L + x, top_, L + x, bottom);
        f_.line(L + 20, bottom, L + right_, bottom);
    }

    [[nodiscard]] bool pageBreak(int rows) {
        gridLines(rows);
        if (!f_.newPage(double(g.FontSize))) return false;
        f_.bold(false);
        head();
        dayHeaderFlag_ = true;
        roomHeadFlag_ = true;
        courseRows_ = 0;
        return true;
    }

    void dayHeader(const PlanDay& day) {
        f_.cell(L + 30, L + 97, rowY(), DatumZeit::WoTag(day.date));
        f_.cell(L + 30, L + 97, int(Y0_ + g.FontSize + 2 + r_ * H_), day.text.left(6));
    }

    // The supervisor under each supervision time: the last block read at that time.
    void supervisors(const QList<const BlockRow*>& blocks) {
        QStringList cells(d_.times.size());
        for (const BlockRow* b : blocks) {
            const double value = DatumZeit::hhmmValue(b->time);
            for (int k = 0; k < d_.times.size(); ++k)
                if (DatumZeit::hhmmValue(d_.times[k]) == value) cells[k] = b->teacher;
        }
        for (int k = 0; k < cells.size(); ++k)
            f_.code(columnLeft(k), columnRight(k), rowY(), cells[k]);
    }

    QList<const BlockRow*> blocksOf(const QString& room, const QString& day,
                                    const QString& kind) const {
        QList<const BlockRow*> found;
        for (const BlockRow& b : d_.blocks)
            if (b.room == room && b.day == day && b.kind == kind) found << &b;
        return found;
    }

    void drawDay(const PlanDay& day) {
        roomHeadFlag_ = true;
        bool roomSeen = false;
        courseRows_ = 0;
        if (!day.hasCourses) return;
        // A day starts where its first row has room, as every further row does.
        if (full()) {
            if (!pageBreak(r_)) return;
            dayHeaderFlag_ = false;
        }
        dayHeader(day);
        for (qsizetype i = 0; i < d_.rooms.size(); ++i) {
            const QList<CourseRow>& courses = day.courses[i];
            if (courses.isEmpty()) continue;
            roomSeen = true;
            if (!roomHeadFlag_)
                f_.line(L + 97, Y0_ + 4 + (r_ - 1) * H_, L + right_, Y0_ + 4 + (r_ - 1) * H_);
            roomHeadFlag_ = true;
            for (const CourseRow& c : courses) {
                if (dayHeaderFlag_) {
                    dayHeader(day);
                    dayHeaderFlag_ = false;
                }
                if (roomHeadFlag_) {
                    roomHead(d_.rooms[i], day.text);
                    roomHeadFlag_ = false;
                }
                courseRow(c);
                ++courseRows_;
                ++r_;
                if (full() && !pageBreak(r_)) return;
            }
        }

        bool firstArea = true;
        for (const QString& area : d_.areas) {
            QList<const BlockRow*> blocks = blocksOf(area, day.text, QStringLiteral("as"));
            if (blocks.isEmpty()) continue;
            std::stable_sort(
                blocks.begin(), blocks.end(),
                [](const BlockRow* a, const BlockRow* b) { return a->time < b->time; });
            if (full() && !pageBreak(r_)) return;
            const int above = Y0_ + (r_ - 1) * H_;
            if (firstArea) {
                f_.line(L + 97, above + 6, L + right_, above + 6);
                firstArea = false;
            }
            f_.line(L + 97, above + 4, L + right_, above + 4);
            f_.cell(L + 152, L + kTimesLeft, rowY(), area);
            f_.centred(L + 97, L + 146, rowY(), QStringLiteral("Aufsicht"));
            supervisors(blocks);
            ++r_;
        }

        if (roomSeen) {
            --r_;
            Y0_ += 6;
        }
        if (courseRows_ == 1) ++r_;
        if (!dayHeaderFlag_ && full() && !pageBreak(r_)) return;
        if (dayHeaderFlag_) {
            dayHeaderFlag_ = false;
        } else {
            f_.line(L + 20, rowY(), L + right_, rowY());
            f_.line(L + 20, rowY() + 2, L + right_, rowY() + 2);
        }
        ++r_;
    }

    void roomHead(const QString& room, const QString& day) {
        if (g.AbiOk) {
            const QString leader = d_.leader.value(roomDay(room, day));
            f_.code(L + 355, L + 380, rowY(), leader);
        }
        f_.cell(L + 99, L + 143, rowY(), room);
        supervisors(blocksOf(room, day, QStringLiteral("ap")));
    }

    void courseRow(const CourseRow& c) {
        f_.cell(L + 154, L + 265, rowY(),
                c.kind + QLatin1Char(' ') + d_.names.Fachname(c.subject) + QLatin1Char(' ') +
                    c.designation);
        f_.centred(L + 264, L + 293, rowY(), c.teacher);
        f_.centred(L + 293, L + 330, rowY(), QString::number(c.examinees));
        f_.centred(L + 330, L + 355, rowY(), QString::number(c.hours));
    }

    // The legend: seven entries to a line, 58 apart; more go on on further lines.
    static constexpr int kLegendPerLine = 7;
    int legendLines() const {
        return std::max<int>(0, (int(d_.times.size()) - 1) / kLegendPerLine);
    }

    void footer() {
        const int y = int(Y0_ + g.FontSize + r_ * H_);
        f_.bold(true);
        f_.cell(L + 30, L + 118, y, QStringLiteral("Aufsichtszeiten:"));
        f_.bold(false);
        for (int k = 0; k < d_.times.size(); ++k) {
            const int x = L + 120 + 58 * (k % kLegendPerLine);
            f_.cell(
                x, x + 56, y + H_ * (k / kLegendPerLine),
                QString::number(k + 1) + QStringLiteral(".: ") + withoutLeadingZero(d_.times[k]));
        }
    }

    PageFlow f_;
    const int L;
    const int T;
    const PlanData& d_;
    const bool many_;         // more times than the grid was laid out for
    const int origin_;        // where the time columns begin, from L
    double pitch_ = 24;       // the width of a time column
    int right_ = kGridRight;  // the grid's right edge, from L
    struct {
        QStringList texts;                 // the times without a leading "0"
        double size = 8;                   // of every head
        bool twoLines = false;             // every other head a line higher
        QList<std::pair<int, int>> spans;  // in two lines: where each head stands
    } heads_;
    int limit_ = 0;
    int top_ = 0;
    int Y0_ = 0;
    int r_ = 1;
    int H_ = 0;
    bool dayHeaderFlag_ = false;
    bool roomHeadFlag_ = true;
    int courseRows_ = 0;
};

}  // namespace

Drucken::Prepared DruckeGesamt(const WrittenSelection& s) {
    std::optional<PlanData> d = readPlan(s);
    if (!d) return std::nullopt;
    if (d->times.size() > kGridTimes) d->timesWidth = leastTimesWidth(*d);
    const Drucken::Extent extent = planExtent(s, *d);
    return Drucken::Document(
        [s, d = std::move(*d)](QPainter*& gr, int pageWidth, int pageHeight) {
            PlanPainter(gr, pageWidth, pageHeight, s, d).draw();
        },
        extent);
}

}  // namespace printing
