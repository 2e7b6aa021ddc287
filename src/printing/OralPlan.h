#pragma once

// The overall oral exam plan: for each selected day a grid of the day's time slots by the
// selected rooms that have exams that day, four rooms to a page, one box per exam.

#include "printing/OralPrintData.h"
#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

// The cell table of one day: cells[c][r] with column 0 the slot times and columns 1 to n the
// rooms; row 0 the heads, row r the slot of day-grid entry r - 1, rows 0 to Z + 1 (Z the
// grid's last index). A room cell is "" (free), "*" + a name (bold), "+" (a further row of a
// box), "-" + text (the box's last row: its bottom line is drawn) or a plain text.
struct PlanDay {
    QString dayText;   // the day as queried (the stored form when the list text is a date)
    QString dateText;  // the long date of the page head; the text as listed when it is no date
    QList<QStringList> cells;

    int roomColumns() const { return int(cells.size()) - 1; }
};

// The cell table of a day of the day list for the selected rooms, from the year group's
// records and the grid and lengths of the shared state. Names and subjects come from names,
// whose messages this shows.
PlanDay buildPlanDay(const QString& listDay, const QStringList& rooms,
                     const QList<ExamRecord>& exams, const ExamNames& names);

// The days of the selection, read before anything is drawn; nothing after a failed read
// (reported).
[[nodiscard]] std::optional<QList<PlanDay>> planDays(const OralSelection& s);

Drucken::Prepared DruckeQuintara(const OralSelection& s);

}  // namespace printing
