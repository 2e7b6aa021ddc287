/*
 * Groups the written supervisions of the year group by teacher and draws boxed notices for the
 * chosen teachers. DruckeAufs reads, filters, sorts and looks up names before it builds the
 * document, which keeps its own copy of the rows for drawing later. NoticePainter moves one
 * position, y_, down the page: head opens a box and stores its top, the rows follow, and
 * columnLines closes the box from that top to the last row. A false result from notice means that
 * the printer stopped, and it ends the drawing.
 */
#include "printing/WrittenNotices.h"

#include "printing/GermanDate.h"
#include "printing/PageFlow.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/CourseTeacher.h"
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
    // Cuts fixed positions out of dd.MM.yyyy: 07.05.2024 at 08:00 gives 05-07-08:00, which sorts
    // before 05-12-08:00.
    return day.mid(3, 2) + QLatin1Char('-') + day.left(2) + QLatin1Char('-') + time;
}

class NoticePainter {
  public:
    NoticePainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s)
        : f_(gr, pageWidth, pageHeight, pageHeight - 80, int(s.RandOben()) + 30),
          L(int(s.RandLinks())),
          T(int(s.RandOben())),
          onePerPage_(s.CheckKopie1) {}

    void start() { f_.start(12); }

    // False when the printer stopped.
    [[nodiscard]] bool notice(const QString& name, const QList<NoticeRow>& rows) {
        // A further notice stays on the page only with 160 units left: its head takes 57 and five
        // rows 20 each, so with the last rule 2 lower they end at 159. The gaps at a change of day
        // come on top.
        if (first_) {
            first_ = false;
            y_ = T + 30;
        } else if ((f_.end() < y_ + 160 || onePerPage_) && !newPage()) {
            return false;
        }
        head(name);
        QString remembered;
        int rowsOnPage = 0;
        for (const NoticeRow& row : rows) {
            const QString mark =
                row.date.isValid() ? DatumZeit::dayText(row.date).left(6) : QString();
            // mark is the day as dd.MM.; a row without a date has none, so it neither counts as a
            // change nor replaces the remembered day.
            bool change = !mark.isEmpty() && !remembered.isEmpty() && remembered != mark;
            // A notice longer than the page goes on under its head on the next page.
            if (rowsOnPage > 0 && y_ + 20 + (change ? 2 : 0) + 2 > f_.end()) {
                // The column lines come before newPage, because they end at the last row's y_,
                // which newPage resets.
                columnLines();
                if (!newPage()) return false;
                head(name);
                rowsOnPage = 0;
                // The new head already separates the days, so the row gets no extra gap.
                change = false;
            }
            y_ += 20;
            if (change) {
                y_ += 2;
                f_.line(L + 30, y_ + 2, L + 240, y_ + 2);
            }
            if (!mark.isEmpty()) remembered = mark;
            const QString day = row.date.isValid() ? longDate(row.date).chopped(4) : row.block.day;
            f_.cell(L + 35, L + 190, y_, day);
            f_.centred(L + 190, L + 250, y_, row.block.time);
            f_.centred(L + 250, L + 300, y_, row.block.room);
            f_.line(L + 30, y_ + 2, L + 300, y_ + 2);
            ++rowsOnPage;
        }
        columnLines();
        // Leaves y_ where the head of the next notice would begin.
        y_ += 100;
        return true;
    }

  private:
    [[nodiscard]] bool newPage() {
        y_ = T + 30;
        return f_.newPage(12);
    }

    void head(const QString& name) {
        f_.centred(L + 30, L + 300, y_,
                   (g.AbiOk ? QStringLiteral("Aufsicht im Abitur ")
                            : QStringLiteral("Aufsicht schriftliche Prüfungen ")) +
                       QString::number(g.Jahr));
        y_ += 20;
        f_.centred(L + 30, L + 300, y_, name);
        y_ += 10;
        f_.line(L + 30, y_, L + 300, y_);
        top_ = y_;
        y_ += 20;
        f_.text(L + 35, y_, QStringLiteral("Tag"));
        f_.centred(L + 190, L + 250, y_, QStringLiteral("Zeit"));
        f_.centred(L + 250, L + 300, y_, QStringLiteral("Raum"));
        y_ += 5;
        f_.line(L + 30, y_, L + 300, y_);
        y_ += 2;
        f_.line(L + 30, y_, L + 300, y_);
    }

    void columnLines() {
        for (int x : {30, 190, 250, 300}) f_.line(L + x, top_, L + x, y_ + 2);
    }

    PageFlow f_;
    const int L;
    const int T;
    const bool onePerPage_;
    int y_ = 0;
    int top_ = 0;
    bool first_ = true;
};

}  // namespace

Drucken::Prepared DruckeAufs(const WrittenSelection& s) {
    const std::optional<QList<BlockRow>> blocks = readYearGroupSupervisions();
    if (!blocks) return std::nullopt;
    QHash<QString, QList<NoticeRow>> byTeacher;
    for (const BlockRow& b : *blocks) {
        const QDate date = DatumZeit::readDay(b.day);
        const QString day = date.isValid() ? DatumZeit::dayText(date) : b.day;
        byTeacher[b.teacher] << NoticeRow{b, date, sortKey(day, b.time)};
    }
    // "Ref." stands for the course teachers: a person of that code gets no notice either.
    QStringList teachers;
    // The notices keep the order of the teacher selection; a chosen teacher without blocks is
    // skipped.
    for (const QString& teacher : s.LehrerList.chosen())
        if (byTeacher.contains(teacher) && !globalsModule::isCourseTeacher(teacher))
            teachers << teacher;
    const std::optional<PrintNames> names =
        PrintNames::read({}, teachers, PrintNames::Misses::OnceAtRead);
    if (!names) return std::nullopt;
    QList<std::pair<QString, QList<NoticeRow>>> notices;
    for (const QString& teacher : teachers) {
        QList<NoticeRow> rows = byTeacher.value(teacher);
        // Stable, so that blocks of the same day and time stay in the order in which they were
        // read.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const NoticeRow& a, const NoticeRow& b) { return a.key < b.key; });
        notices.append({names->LehrerName(teacher), rows});
    }
    return Drucken::Document(
        [s, notices](QPainter*& gr, int pageWidth, int pageHeight) {
            // Made anew for each run of the document, so that y_ and first_ start afresh.
            NoticePainter painter(gr, pageWidth, pageHeight, s);
            painter.start();
            for (const auto& [name, rows] : notices)
                if (!painter.notice(name, rows)) return;
        },
        s.laidOutTo(300));
}

}  // namespace printing
