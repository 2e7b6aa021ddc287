#include "supervision/DeploymentPrint.h"

#include "printing/PageFlow.h"
#include "scheduling/DatumZeit.h"
#include "shell/BoundValues.h"
#include "shell/Database.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
#include <QSet>

using globalsModule::g;

namespace DeploymentPrint {

namespace {

constexpr int kTop = 50;  // y0 of the grid
constexpr int kLeft = 22;
constexpr int kRight = 550;

struct Block {
    QString teacher, day, time, kind;
};

Item text(int x, int y, const QString& s, int next = 0) {
    return {Item::Text, x, y, next, 0, s};
}

Item centred(int column, int y, const QString& s, Item::Kind kind = Item::Centred) {
    return {kind, 30 * column + 30, y, 30 * column + 60, 0, s};
}

Item line(int x1, int y1, int x2, int y2) {
    return {Item::Line, x1, y1, x2, y2, {}};
}

}  // namespace

std::optional<Grid> readGrid(const QStringList& teachers) {
    Grid grid;
    grid.teachers = teachers;
    for (const QString& day : g.mTage)
        if (!day.isEmpty()) grid.days << day;
    const qint64 last = std::min<qint64>(g.mZeitenAnz, g.mZeiten.size() - 1);
    for (qint64 j = 0; j <= last; ++j) grid.times << g.mZeiten[j];
    grid.cells = QList<QList<QStringList>>(
        grid.days.size(), QList<QStringList>(teachers.size(), QStringList(grid.times.size())));
    if (grid.days.isEmpty() || teachers.isEmpty()) return grid;

    // The blocks of every teacher on the exam days; a later one of the same start wins.
    const auto blocks = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Art FROM SperrungLehrer "
                       "WHERE Tag IN %1 ORDER BY vonZeit, rowid")
            .arg(db::boundList()),
        {db::listValue(grid.days)}, [](const db::Query& q) {
            return Block{q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Tag")),
                         q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Art"))};
        });
    if (!blocks) return std::nullopt;

    QHash<QString, QList<int>> teacherColumns;
    for (int n = 0; n < teachers.size(); ++n) teacherColumns[teachers[n]] << n;
    QHash<QString, QList<int>> dayIndexes;
    for (int i = 0; i < grid.days.size(); ++i) dayIndexes[grid.days[i]] << i;
    QHash<double, int> rowOfTime;
    for (int j = 0; j < grid.times.size(); ++j) {
        const double value = DatumZeit::hhmmValue(grid.times[j]);
        if (!rowOfTime.contains(value)) rowOfTime.insert(value, j);
    }
    for (const Block& b : *blocks) {
        const auto teacher = teacherColumns.constFind(b.teacher);
        if (teacher == teacherColumns.cend()) continue;
        const int j = rowOfTime.value(DatumZeit::hhmmValue(b.time), -1);
        if (j < 0) continue;
        for (int i : dayIndexes.value(b.day))
            for (int n : *teacher) grid.cells[i][n][j] = b.kind;
    }
    return grid;
}

QList<Page> layout(const QStringList& teachers, int pageHeight) {
    const std::optional<Grid> grid = readGrid(teachers);
    return grid ? layout(*grid, pageHeight) : QList<Page>();
}

namespace {

constexpr int kFirstRow = 2;  // the row counter of a page's first time row
constexpr int kTimeLeft = 25;
constexpr int kTimeRight = 515;

// The line height of the time rows.
int rowHeight() {
    return g.mZeitenAnz > 44 ? 10 : 12;
}

// The row counter after time row j drawn at counter r: a line, and after rows 0, 4, 8, ...
// the separator's line.
int rowAfter(int r, int j) {
    return r + 1 + (j % 4 == 0 ? 1 : 0);
}

// Whether time row j, due at row counter r, begins a further page of its day and teachers on
// pages that end pageEnd below the origin: when the page holds a row already and this one,
// with its separator, would pass the page end.
bool goesOn(int j, int r, int h, int pageEnd) {
    return r > kFirstRow && kTop + rowAfter(r, j) * h > pageEnd;
}

// The pages a day's rows take on pages that end pageEnd below the origin.
int pagesOfDay(int rows, int h, int pageEnd) {
    int pages = 1;
    for (int j = 0, r = kFirstRow; j < rows; r = rowAfter(r, j), ++j) {
        if (!goesOn(j, r, h, pageEnd)) continue;
        ++pages;
        r = kFirstRow;
    }
    return pages;
}

// The heading of a day's pages: the day as a date where it reads as one.
QString dayHeading(const QString& day) {
    const QDate date = DatumZeit::readDay(day);
    return date.isValid() ? DatumZeit::dayText(date) : day;
}

// The smallest size a text of the grid's pages is drawn in: the first page's or the later
// pages' size, or smaller where the one rule sets a text smaller to fit its column (a long
// teacher code in a column 30 wide). A code too wide even at 6 points prints cut at 6 points
// at any scale, so it counts not at all.
double smallestText(const Grid& grid) {
    QSet<QString> kinds;
    for (const QList<QStringList>& day : grid.cells)
        for (const QStringList& teacher : day)
            for (const QString& kind : teacher)
                if (!kind.isEmpty()) kinds.insert(kind);
    const double firstPage = double(g.FontSize);
    const double laterPages = rowHeight() + 1.0;
    double smallest = std::min(firstPage, laterPages);
    const auto fitted = [&](const QString& text, int width) {
        for (double points : {firstPage, laterPages})
            if (const auto size = Drucken::fittedSize(text, width, points))
                smallest = std::min(smallest, *size);
    };
    for (const QString& day : grid.days) fitted(dayHeading(day), kRight - kTimeLeft);
    for (const QString& code : grid.teachers)
        fitted(code, 30 - 2 * printing::PageFlow::kCodeClearance);
    for (const QString& kind : kinds) fitted(kind, 30);
    for (const QString& time : grid.times)
        fitted(time, std::min(60 - kTimeLeft, kRight - kTimeRight));
    return smallest;
}

}  // namespace

Drucken::Extent extent(const Grid& grid) {
    // Rows r = 2, 3, ... with a further line after every fourth; the rules end below the last.
    // A code too wide even at 6 points is cut at 6 points as printed, as smallestText counts it.
    const int rows = int(grid.times.size());
    const int h = rowHeight();
    return {kRight, kTop + h * (kFirstRow + rows + (rows + 3) / 4), smallestText(grid),
            [rows, h](int pageEnd) { return pagesOfDay(rows, h, pageEnd); }, true};
}

QList<Page> layout(const Grid& grid, int pageHeight) {
    const QStringList& teachers = grid.teachers;
    const QStringList& days = grid.days;
    const QStringList& times = grid.times;
    const auto& cells = grid.cells;
    const int h = rowHeight();
    const int k = int(teachers.size());

    QList<Page> pages;
    for (int i = 0; i < days.size(); ++i) {
        const QString heading = dayHeading(days[i]);
        for (int from = 0; from == 0 || from < k; from += kColumns) {
            const int columns = std::min(kColumns, k - from);
            int r = kFirstRow;
            const auto startPage = [&] {
                Page page;
                page.textSize = pages.isEmpty() ? 0 : h + 1;
                page.items << text(kTimeLeft, 25, heading);
                for (int m = 1; m <= columns; ++m)
                    page.items << centred(m, kTop + 5, teachers[from + m - 1], Item::Code);
                page.items << line(kLeft, kTop + 8, kRight, kTop + 8);
                pages << page;
                r = kFirstRow;
            };
            const auto endPage = [&] {
                for (int m = 1; m <= 16; m += 3)
                    pages.last().items << line(30 * m + 30, kTop - 8, 30 * m + 30, kTop + r * h);
            };
            startPage();
            for (int j = 0; j < times.size(); ++j) {
                if (goesOn(j, r, h, pageHeight)) {
                    endPage();
                    startPage();
                }
                const int y = kTop + r * h;
                QList<Item>& items = pages.last().items;
                items << text(kTimeLeft, y, times[j], 60);  // up to the first teacher column
                for (int m = 1; m <= columns; ++m) {
                    const QString& kind = cells[i][from + m - 1][j];
                    if (!kind.isEmpty()) items << centred(m, y, kind);
                }
                items << text(kTimeRight, y, times[j]);
                if (j % 4 == 0) {
                    const int separator = kTop + (r + 1) * h - 4;  // on the extra line
                    items << line(kLeft, separator, kRight, separator);
                }
                r = rowAfter(r, j);
            }
            endPage();
        }
    }
    return pages;
}

Drucken::Prepared prepare(const QStringList& teachers) {
    std::optional<Grid> grid = readGrid(teachers);
    if (!grid) return std::nullopt;
    const Drucken::Extent day = extent(*grid);
    return Drucken::Document(
        [grid = std::move(*grid)](QPainter*& gr, int width, int height) {
            printing::PageFlow f(gr, width, height, height, kTop);
            const QList<Page> pages = layout(grid, f.pageBottom());
            f.start(double(g.FontSize));
            for (qsizetype p = 0; p < pages.size(); ++p) {
                if (p > 0 && !f.newPage(pages[p].textSize)) return;
                for (const Item& item : pages[p].items) {
                    switch (item.kind) {
                        case Item::Text:
                            f.cell(item.x1, item.x2 > 0 ? item.x2 : f.pageRight(), item.y1,
                                   item.text);
                            break;
                        case Item::Centred:
                            f.centred(item.x1, item.x2, item.y1, item.text);
                            break;
                        case Item::Code:
                            f.code(item.x1, item.x2, item.y1, item.text);
                            break;
                        case Item::Line:
                            f.line(item.x1, item.y1, item.x2, item.y2);
                            break;
                    }
                }
            }
        },
        day);
}

}  // namespace DeploymentPrint
