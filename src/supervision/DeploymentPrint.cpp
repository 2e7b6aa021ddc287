#include "supervision/DeploymentPrint.h"

#include "scheduling/DatumZeit.h"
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

// cells[day][teacher][row]: the block kind, or empty.
using Cells = QList<QList<QStringList>>;

Cells readCells(const QStringList& teachers, const QStringList& days, const QStringList& times,
                bool& ok) {
    Cells cells(days.size(), QList<QStringList>(teachers.size(), QStringList(times.size())));
    if (days.isEmpty() || teachers.isEmpty()) return cells;

    QHash<QString, QList<int>> teacherColumns;
    for (int n = 0; n < teachers.size(); ++n) teacherColumns[teachers[n]] << n;
    QHash<QString, QList<int>> dayIndexes;
    for (int i = 0; i < days.size(); ++i) dayIndexes[days[i]] << i;
    QHash<double, int> rowOfTime;
    for (int j = 0; j < times.size(); ++j) {
        const double value = DatumZeit::hhmmValue(times[j]);
        if (!rowOfTime.contains(value)) rowOfTime.insert(value, j);
    }

    // The blocks of every teacher on the exam days; a later one of the same start wins.
    QStringList marks;
    for (qsizetype i = 0; i < days.size(); ++i) marks << QStringLiteral("?");
    QVariantList values;
    for (const QString& day : days) values << day;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Art FROM SperrungLehrer "
                       "WHERE Tag IN (%1) ORDER BY vonZeit, rowid")
            .arg(marks.join(QStringLiteral(", "))),
        values);
    while (q.next()) {
        const auto teacher = teacherColumns.constFind(q.text(QStringLiteral("LehrerKuerzel")));
        if (teacher == teacherColumns.cend()) continue;
        const int j = rowOfTime.value(DatumZeit::hhmmValue(q.text(QStringLiteral("vonZeit"))), -1);
        if (j < 0) continue;
        const QString kind = q.text(QStringLiteral("Art"));
        for (int i : dayIndexes.value(q.text(QStringLiteral("Tag"))))
            for (int n : *teacher) cells[i][n][j] = kind;
    }
    if (!q.isValid() || !q.ok()) {
        ok = false;
        db::showError(q);
    }
    return cells;
}

Item text(int x, int y, const QString& s) {
    return {Item::Text, x, y, 0, 0, s};
}

Item centred(int column, int y, const QString& s) {
    return {Item::Centred, 30 * column + 30, y, 30 * column + 60, 0, s};
}

Item line(int x1, int y1, int x2, int y2) {
    return {Item::Line, x1, y1, x2, y2, {}};
}

}  // namespace

QList<Page> layout(const QStringList& teachers, int pageHeight) {
    QStringList days;
    for (const QString& day : g.mTage)
        if (!day.isEmpty()) days << day;
    QStringList times;
    const qint64 last = std::min<qint64>(g.mZeitenAnz, g.mZeiten.size() - 1);
    for (qint64 j = 0; j <= last; ++j) times << g.mZeiten[j];

    bool read = true;
    const Cells cells = readCells(teachers, days, times, read);
    if (!read) return {};
    const int h = g.mZeitenAnz > 44 ? 10 : 12;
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
                    page.items << centred(m, kTop + 5, teachers[from + m - 1]);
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
                items << text(25, y, times[j]);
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

void DruckEinsatzL(QPainter*& gr, int width, int height, const QStringList& teachers) {
    const QList<Page> pages = layout(teachers, height);
    Drucken::SeiteEinrichten(gr, width, height);
    Drucken::Texteigenschaft(gr);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            Drucken::neueSeite(gr, width, height);
            Drucken::Texteigenschaft(gr);
            Drucken::setTextSize(gr, pages[p].textSize);
        }
        for (const Item& item : pages[p].items) {
            switch (item.kind) {
                case Item::Text:
                    gr->drawText(QPointF(item.x1, item.y1), item.text);
                    break;
                case Item::Centred:
                    Drucken::CntrPrinting(gr, item.x1, item.x2, item.y1, item.text);
                    break;
                case Item::Line:
                    gr->drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
                    break;
            }
        }
    }
}

}  // namespace DeploymentPrint
