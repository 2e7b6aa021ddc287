/*
 * Builds and prints the plan of the oral exams as a grid of slots by rooms. planDays reads the
 * exam data once, and buildPlanDay turns it into a table of texts for each day, in which a leading
 * sign tells how a cell is to be drawn. PlanPrinter then walks the tables, four rooms to a page,
 * and translates the signs into bold type and lines under the cells. Reading is finished before
 * painting starts, so a failed read leaves nothing half printed.
 */
#include "printing/OralPlan.h"

#include "printing/GermanDate.h"
#include "printing/PageFlow.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QPainter>
#include <array>
#include <cmath>

using globalsModule::g;

namespace printing {

namespace {

// The row of the first grid entry with the time's value; -1 when the time is off the grid.
qint64 startEntry(const QString& time) {
    if (time.trimmed().isEmpty()) return -1;
    // Both times go through the same conversion, so the comparison goes by value and not by
    // spelling, and testing the doubles with == is sound.
    const double value = DatumZeit::hhmmValue(time);
    for (qint64 k = 0; k <= g.mZeitenAnz && k < g.mZeiten.size(); ++k)
        if (DatumZeit::hhmmValue(g.mZeiten[k]) == value) return k;
    return -1;
}

// Writes a record's box into a room column. Lines and marks below the day's last row are
// left out, so the rest of the day stays as it is.
void enterRecord(QStringList& column, const ExamRecord& e, const ExamNames& names) {
    const bool one = e.isOneStudent();
    // Records that are neither a single student's exam nor the header of a group get no box of
    // their own.
    if (!one && !e.isGroupHeader()) return;
    const qint64 k = startEntry(e.time);
    if (k < 0) return;
    // Entry k of the day grid is row k + 1 of the column, because row 0 holds the head. The rows
    // below are therefore counted from k + 1.
    const auto put = [&](qint64 row, const QString& text) {
        if (row < column.size()) column[row] = text;
    };
    const QString committee =
        e.ref + QStringLiteral("   ") + e.korref + QStringLiteral("  :  ") + e.vors;
    // t is the number of rows the texts take, s the length of the whole box in slots. The loop at
    // the end fills the rows between them.
    qint64 t = 0;
    qint64 s = 0;
    if (one) {
        put(k + 1, QLatin1Char('*') + names.SchName3(e.student));
        put(k + 2, names.Fachname2(e.subject) + (e.isPresentation() ? QStringLiteral(" (P)") : ""));
        put(k + 3, committee);
        t = 3;
        s = g.mLaenge + g.berat.value(1);
    } else {
        const int p = e.memberCount();
        const QStringList members = names.memberNames(e);
        for (int m = 1; m <= p; ++m) put(k + m, QLatin1Char('*') + members[m - 1]);
        put(k + p + 1, names.Fachname2(e.subject));
        put(k + p + 2, committee);
        t = p + 2;
        s = e.examLength + e.deliberation;
    }
    // For a single exam the three text rows fill such a box completely. No row is left for the end
    // mark, so it goes in front of the committee text.
    if (s == 3) {
        if (k + 3 < column.size()) column[k + 3].prepend(QLatin1Char('-'));
        return;
    }
    // Fills the rest of the box and marks its last row. A single exam with t = 3 and s = 5 gets
    // "+" in row k + 4 and "-" in row k + 5, so the box covers the five rows k + 1 to k + 5.
    for (qint64 i = t; i < s; ++i) put(k + i + 1, i == s - 1 ? QStringLiteral("-") : "+");
}

// Segment i of a row runs from entry i - 1 to entry i. Segments 1, 4 and 7 are the time columns,
// 2, 3, 5 and 6 the rooms A to D, so room B (segment 3) spans 168 to 274.
constexpr std::array<int, 8> kBoundary{25, 62, 168, 274, 314, 414, 517, 550};

// The room columns A to D: where a cell's text starts and where the next column's text does.
struct RoomColumn {
    int x;
    int next;
};
constexpr std::array<RoomColumn, 4> kRoomColumns{{{71, 177}, {177, 274}, {321, 423}, {423, 517}}};

class PlanPrinter {
  public:
    PlanPrinter(QPainter*& gr, int w, int h, const OralSelection& s)
        : small_(globalsModule::g.mZeitenAnz > 48),
          f_(gr, w, h, h - 90, int(s.RandOben()) + 30),
          T_(int(s.RandOben())),
          L_(int(s.RandLinks())),
          logo_(s.CheckLogo),
          rowHeight_(small_ ? 11 : 14) {
        // The time segments are underlined in each row. cell() is called for segments 2, 3, 5 and
        // 6 only, so these three flags keep their value.
        flags_.fill(false);
        flags_[1] = flags_[4] = flags_[7] = true;
    }

    void print(const QList<PlanDay>& days) {
        f_.start(textSize());
        bool first = true;
        for (const PlanDay& day : days) {
            // A day without a grid takes no page; the next day with one uses it.
            const int n = day.roomColumns();
            if (n <= 0) continue;
            if (!first && !f_.newPage(textSize())) return;
            first = false;
            for (int k = 1; k <= n; k += 4) {
                // Room columns are taken in fours from k = 1, so k > 3 means that the day's first
                // page is used up. Six rooms give a page with four and one with two.
                if (k > 3 && !f_.newPage(textSize())) return;
                if (!group(day, k)) return;
            }
        }
    }

  private:
    double textSize() const { return small_ ? 9 : 12; }

    void head(const PlanDay& day) {
        y_ = T_ + 30;
        QString title = planTitle();
        if (logo_)
            globalsModule::logodruck(f_.g(), y_ - 20, 270);
        else
            title += QStringLiteral(" - ") + globalsModule::g.Schule;
        // The title stays clear of the date at the right.
        const int date = int(std::ceil(Drucken::textWidth(f_.g(), day.dateText)));
        f_.cell(L_ + 30, L_ + 550 - date - 10, y_, title);
        f_.right(L_ + 550, y_, day.dateText);
        y_ += 10;
        top_ = y_;
        f_.line(L_ + 25, top_, L_ + 550, top_);
    }

    static QString planTitle() {
        const QString year = QString::number(globalsModule::g.Jahr);
        if (globalsModule::g.AbiOk) return QStringLiteral("Mündliche Prüfungen im Abitur ") + year;
        if (globalsModule::g.SEKIOk) return QStringLiteral("Mündliche Prüfungen ") + year;
        return QStringLiteral("Präsentationsprüfungen");
    }

    // Draws a room cell and sets the bottom-line flag of its segment.
    void cell(const QString& text, const RoomColumn& column, int segment) {
        // Sets the flag anew on each call, so no state of the row above remains. A box stays open
        // below its names and texts and is closed by "-"; a free slot is underlined. Plain texts
        // in the table must not begin with one of the three signs, which would be read as a mark.
        QString s = text;
        if (s.startsWith(QLatin1Char('*'))) {
            f_.bold(true);
            s = s.mid(1);
            flags_[size_t(segment)] = false;
        } else if (s.startsWith(QLatin1Char('+'))) {
            s.clear();
            flags_[size_t(segment)] = false;
        } else if (s.startsWith(QLatin1Char('-'))) {
            s = s.mid(1);
            flags_[size_t(segment)] = true;
        } else {
            flags_[size_t(segment)] = s.isEmpty();
        }
        f_.cell(L_ + column.x, L_ + column.next - 2, y_, s);
        f_.bold(false);
    }

    // The column rules from the head's rule down to bottom, the rule that ends the page's rows.
    void closingLines(int present, int bottom) {
        for (int x : {25, 62, 168}) f_.line(L_ + x, top_, L_ + x, bottom);
        if (present >= 2)
            for (int x : {274, 314}) f_.line(L_ + x, top_, L_ + x, bottom);
        if (present >= 3) f_.line(L_ + 414, top_, L_ + 414, bottom);
        if (present >= 4) {
            for (int x : {517, 550}) f_.line(L_ + x, top_, L_ + x, bottom);
        } else {
            // Without a fourth room there is no time column at the right, and the edge is only
            // hinted at by a short piece below the head.
            f_.line(L_ + 550, top_, L_ + 550, top_ + 20);
        }
    }

    // The column group from room column k; false when the printer stopped.
    [[nodiscard]] bool group(const PlanDay& day, int k) {
        const int present = qMin(4, day.roomColumns() - k + 1);
        head(day);
        const qint64 lastRow = qMin<qint64>(globalsModule::g.mZeitenAnz, day.cells[0].size() - 1);
        for (qint64 r = 0; r <= lastRow; ++r) {
            y_ += rowHeight_;
            // The rule that closes a page stands where the next row would: it too stays on the
            // printable page.
            if (y_ > f_.end() || y_ + rowHeight_ > f_.pageBottom()) {
                f_.line(L_ + 25, y_, L_ + 550, y_);
                closingLines(present, y_);
                if (!f_.newPage(textSize())) return false;
                head(day);
                y_ = top_ + rowHeight_;
            }
            const QString& time = day.cells[0][r];
            f_.centred(L_ + 25, L_ + 60, y_, time);
            cell(day.cells[k][r], kRoomColumns[0], 2);
            if (present >= 2) {
                cell(day.cells[k + 1][r], kRoomColumns[1], 3);
                f_.centred(L_ + 274, L_ + 314, y_, time);
                if (present >= 3) cell(day.cells[k + 2][r], kRoomColumns[2], 5);
                if (present >= 4) {
                    cell(day.cells[k + 3][r], kRoomColumns[3], 6);
                    f_.centred(L_ + 517, L_ + 550, y_, time);
                }
            }
            // The row of room names is closed by a double rule across the whole width. This moves
            // y_ by 7 more and skips the segment lines.
            if (r == 0) {
                y_ += 5;
                f_.line(L_ + 25, y_, L_ + 550, y_);
                y_ += 2;
                f_.line(L_ + 25, y_, L_ + 550, y_);
                continue;
            }
            // The last segment to underline for 1 to 4 rooms. Two rooms reach segment 4, the time
            // column in the middle; three end at room C.
            static constexpr std::array<int, 5> kLastSegment{0, 2, 4, 5, 7};
            for (int i = 1; i <= kLastSegment[size_t(present)]; ++i)
                if (flags_[size_t(i)])
                    f_.line(L_ + kBoundary[size_t(i - 1)], y_ + 2, L_ + kBoundary[size_t(i)],
                            y_ + 2);
        }
        closingLines(present, y_ + 2);  // the last row's rule
        return true;
    }

    // Must stay declared before rowHeight_, which is set from it: members are initialised in the
    // order of declaration.
    bool small_;
    PageFlow f_;
    int T_, L_;
    bool logo_;
    int rowHeight_;
    std::array<bool, 8> flags_{};
    int y_ = 0;
    int top_ = 0;
};

}  // namespace

PlanDay buildPlanDay(const QString& listDay, const QStringList& rooms,
                     const QList<ExamRecord>& exams, const ExamNames& names) {
    PlanDay day;
    // One row for the heads and one for each grid entry from 0 to mZeitenAnz.
    const qint64 rows = g.mZeitenAnz + 2;
    QStringList times(rows);
    for (qint64 k = 0; k + 1 < rows; ++k) times[k + 1] = g.mZeiten.value(k);
    day.cells << times;

    day.dayText = normalDay(listDay);
    day.dateText = longDay(listDay, true);

    for (const QString& room : rooms) {
        const QList<ExamRecord> records = examsOf(exams, day.dayText, room);
        if (records.isEmpty()) continue;
        QString deliberation, examRoom;
        names.HoleKopplRaeume(room, deliberation, examRoom);
        QStringList column(rows);
        column[0] = examRoom.isEmpty() ? room : examRoom;
        // The records come sorted by time, so where two boxes overlap the later exam writes over
        // the earlier one.
        for (const ExamRecord& e : records) enterRecord(column, e, names);
        day.cells << column;
    }
    return day;
}

std::optional<QList<PlanDay>> planDays(const OralSelection& s) {
    const std::optional<ExamData> read = readExamData();
    if (!read) return std::nullopt;
    QList<PlanDay> days;
    for (const QString& listDay : s.ListTage.chosen())
        days << buildPlanDay(listDay, s.ListRaum.chosen(), read->exams, read->names);
    return days;
}

Drucken::Prepared DruckeQuintara(const OralSelection& s) {
    std::optional<QList<PlanDay>> days = planDays(s);
    if (!days) return std::nullopt;
    // The logo is loaded only when a page will show it, and before painting begins.
    bool anyGrid = false;
    for (const PlanDay& day : *days) anyGrid = anyGrid || day.roomColumns() > 0;
    if (anyGrid && s.CheckLogo) globalsModule::loadLogo();
    return Drucken::Document(
        [s, days = std::move(*days)](QPainter*& gr, int pageWidth, int pageHeight) {
            PlanPrinter(gr, pageWidth, pageHeight, s).print(days);
        },
        s.laidOutTo(550));
}

}  // namespace printing
