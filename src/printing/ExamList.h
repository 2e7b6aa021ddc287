#pragma once

// The list of all oral exams of the current year group: one row per examinee and per group
// exam, by subject, day and time, forty rows a page under the same head.

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <optional>

namespace printing {

struct ExamListRow {
    QString names, subject, day, time, room;
};

// The rows in their order: subject code, then the day by date (a day that is no date after
// the dated ones), then the time text. Unplaced exams are gathered too and left out when
// drawn. Nothing after a failed read (reported).
[[nodiscard]] std::optional<QList<ExamListRow>> examListRows();

Drucken::Prepared DruckePruefungen(const OralSelection& s);

}  // namespace printing
