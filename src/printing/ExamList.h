#pragma once

// The list of all oral exams of the current year group: one row per examinee and per group
// exam, by subject, day and time, forty rows a page under the same head.

#include "printing/PrintSelection.h"

#include <QList>
#include <QString>

class QPainter;

namespace printing {

struct ExamListRow {
    QString names, subject, day, time, room;
};

// The rows in their order: subject code, then the day by date (a day that is no date after
// the dated ones), then the time text. Unplaced exams are gathered too and left out when
// drawn. False after a failed read (reported).
bool examListRows(QList<ExamListRow>& rows);

void DruckePruefungen(QPainter*& g, int pageWidth, int pageHeight, const OralSelection& s);

}  // namespace printing
