#pragma once

// What the deployment view shows: the teacher codes of the master data, the block kinds of one
// teacher in the time rows of the shown days (blocks of every year group and kind), and the
// paging of the six day columns over the oral exam days.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Deployment {

// The view shows six day columns at a time.
constexpr int kDays = 6;

// Every teacher code of the master data in byte order; nothing after a failed read (reported
// once).
[[nodiscard]] std::optional<QStringList> readTeacherCodes();

// The block kinds of one teacher for each shown day column: kinds[k][r] for day label k and
// row r of that column's own times. A block lands in the column whose label is its day text
// and in the row whose time reads as the same number as its start ("8.15" in 08.15); a later
// stored block of the same cell wins. An empty label takes no block.
using TeacherColumn = QList<QStringList>;

// The columns of the teachers (codes as given, case and blanks included), read in one go;
// nothing after a failed read (reported once).
[[nodiscard]] std::optional<QList<TeacherColumn>> teacherColumns(const QStringList& teachers,
                                                                 const QStringList& labels,
                                                                 const QList<QStringList>& times);

// The day page: day column k shows the exam day at first + k.
struct Page {
    qint64 first = 0;
    QStringList labels = QStringList(kDays);
};

// The opening page of the exam days.
Page firstPage(const QStringList& days);
// Paging on by six when a day lies beyond the page; the labels without a day are emptied.
void pageOn(Page& page, const QStringList& days);
// Paging back by six, not below the first day; a label without a day keeps its text.
void pageBack(Page& page, const QStringList& days);

}  // namespace Deployment
