#include "supervision/DeploymentPrint.h"

#include "printing/PageFlow.h"
#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>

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
    QStringList marks;
    QVariantList values;
    for (const QString& day : grid.days) {
        marks << QStringLiteral("?");
        values << day;
    }
    const auto blocks = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Art FROM SperrungLehrer "
                       "WHERE Tag IN (%1) ORDER BY vonZeit, rowid")
            .arg(marks.join(QStringLiteral(", "))),
        values, [](const db::Query& q) {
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

// The line height of the time rows.
int rowHeight() {
    return g.mZeitenAnz > 44 ? 10 : 12;
}

}  // namespace

Drucken::Extent extent(const Grid& grid) {
    // Rows r = 2, 3, ... with a further line after every fourth; the rules end below the last.
    const int rows = int(grid.times.size());
    const int h = rowHeight();
    return {kRight, kTop + h * (2 + rows + (rows + 3) / 4), std::min(double(g.FontSize), h + 1.0)};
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
        const QDate date = DatumZeit::readDay(days[i]);
        const QString heading = date.isValid() ? DatumZeit::dayText(date) : days[i];
        for (int from = 0; from == 0 || from < k; from += kColumns) {
            const int columns = std::min(kColumns, k - from);
            int r = 2;
            bool pageHasRows = false;
            const auto startPage = [&] {
                Page page;
                page.textSize = pages.isEmpty() ? 0 : h + 1;
                page.items << text(25, 25, heading);
                for (int m = 1; m <= columns; ++m)
                    page.items << centred(m, kTop + 5, teachers[from + m - 1], Item::Code);
                page.items << line(kLeft, kTop + 8, kRight, kTop + 8);
                pages << page;
                r = 2;
                pageHasRows = false;
            };
            const auto endPage = [&] {
                for (int m = 1; m <= 16; m += 3)
                    pages.last().items << line(30 * m + 30, kTop - 8, 30 * m + 30, kTop + r * h);
            };
            startPage();
            for (int j = 0; j < times.size(); ++j) {
                // A row that, with its separator, would pass the page end starts a new page
                // of the same day and teachers.
                const int after = r + 1 + (j % 4 == 0 ? 1 : 0);
                if (pageHasRows && kTop + after * h > pageHeight) {
                    endPage();
                    startPage();
                }
                const int y = kTop + r * h;
                QList<Item>& items = pages.last().items;
                items << text(25, y, times[j], 60);  // up to the first teacher column
                for (int m = 1; m <= columns; ++m) {
                    const QString& kind = cells[i][from + m - 1][j];
                    if (!kind.isEmpty()) items << centred(m, y, kind);
                }
                items << text(515, y, times[j]);
                if (j % 4 == 0) {
                    ++r;
                    items << line(kLeft, kTop + r * h - 4, kRight, kTop + r * h - 4);
                }
                ++r;
                pageHasRows = true;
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
