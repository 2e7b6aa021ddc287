#pragma once

// The exam list of the oral placement board: one row per exam record that is placed as a
// whole (single and presentation exams, the header records of group exams and sequences),
// and its two fills, by subject and by examiner.
//
// Row cells: 0 the exam number (hidden), 1 the student's short name or the member names
// joined by "/", 2 the subject, 3 the committee text, 4 (lower secondary only) the first
// letter of the qualification target. Column 0 carries the row's state: italic = placed,
// bold = a student of the row has an exam stored on the shown day. A row in either style is
// neither dragged nor placed by a click.

#include "oral/PlacedTable.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace oral {

struct ExamListRow {
    QStringList cells;
    bool italic = false;     // placed style of column 0
    bool bold = false;       // same-day style of column 0
    bool boldCells = false;  // columns 1 to 3 bold (single exams in the subject fill)

    qint64 number() const;
    // Whether the row may be dragged or placed by a click.
    bool placeable() const { return !italic && !bold; }
    // The text colour of every cell of the row: dark red for the same-day style, else light
    // red for the placed style, else black.
    QColor textColour() const;
};

struct ExamList {
    QList<ExamListRow> rows;
    int selectedRow = -1;

    // The first row whose cell 0 is the number written as a decimal integer; -1 when none.
    int find(qint64 number) const;
};

// The committee text: examiner, blank, co-examiner, " : ", chair.
QString committeeText(const QString& ref, const QString& korref, const QString& vors);

// The subject fill. filterIndex is the subject popup's position (0 for all exams, below 0
// for no choice), filterText its text; shownDay the board's shown day; rot the placed-flag
// table. Lists each student's exams in name order, then the header records. False after a
// failed read (reported once): the list then stays as it was.
[[nodiscard]] bool fillBySubject(ExamList& list, int filterIndex, const QString& filterText,
                                 const QString& shownDay, const PlacedTable& rot);

// The teacher fill: position 0 lists every exam, another position the exams whose examiner
// is teacher. Single exams in stored order, then the header records. False after a failed read
// (reported once): the list then stays as it was.
[[nodiscard]] bool fillByTeacher(ExamList& list, int position, const QString& teacher,
                                 const QString& shownDay, const PlacedTable& rot);

}  // namespace oral
