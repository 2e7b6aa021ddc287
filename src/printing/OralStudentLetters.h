#pragma once

// The notice letter to the students of the oral exams ("Prüfling"): for each selected student
// with exam records in the current year group a letter with the placed exams, where to
// report, the wishes and the signature block; two letters share a page when the first leaves
// the lower half free.

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <optional>

namespace printing {

// One row of a letter, as printed.
struct LetterRow {
    QString subject;
    QString day;
    QString time;
    QString room;
};

struct StudentLetter {
    qint64 student = 0;
    QString name;
    qint64 records = 0;         // placed or not
    bool presentation = false;  // one of them is a presentation exam
    QList<LetterRow> rows;      // the placed ones, by month, day and start time
    QString due;                // documentation due date
};

// The letters of the selected students, in list order; a student without exam records gets
// none. Nothing after a failed read, which is reported.
[[nodiscard]] std::optional<QList<StudentLetter>> readStudentLetters(
    const OralSelection& selection);

// The document routine.
Drucken::Prepared DruckeMittSch(const OralSelection& selection);

}  // namespace printing
