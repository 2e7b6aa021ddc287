#pragma once

// The teacher notice letter: for each selected teacher the exams of the current year group in
// which the teacher is examiner, co-examiner or chair, then the teacher's preparation-room and
// supervision-area duties with consecutive slots joined.

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <optional>

namespace printing {

class PageFlow;

struct DutyRow {
    QString examinee, subject, pf, ref, korref, vors, day, time, room;
    QString dayKey;  // "dd.MM." of a dated row; empty when the day is no date
};

// One line of the supervision table: a run of consecutive slots of one day in one room.
struct SupervisionLine {
    bool dated = false;  // a line whose day is no date shows only its underline
    QString dayKey, day, from, to, room;
};

struct TeacherLetter {
    QString code;
    QString name;              // salutation and name, or the code when it is unknown
    bool examSection = false;  // the teacher sits on a committee of the year group
    QList<DutyRow> duties;     // placed exams by month, day and time
    QList<SupervisionLine> supervision;
};

// The letters of the selected teachers, read before anything is drawn; nothing after a failed
// read (reported).
[[nodiscard]] std::optional<QList<TeacherLetter>> teacherLetters(const OralSelection& s);

// The head of each page of a letter's exam table from y (the title's baseline): leaves y on the
// head's lower double rule (y + 57) and tableTop on the rule under the name (y + 30).
void StartMitteilungLehrer(PageFlow& f, int left, const QString& teacherName, int& y,
                           int& tableTop);

Drucken::Prepared DruckeMittLehrer(const OralSelection& s);

}  // namespace printing
