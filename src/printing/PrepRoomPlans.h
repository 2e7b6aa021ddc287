#pragma once

// The supervision plans of the preparation rooms: for a room and an oral exam day, who
// supervises the room from when to when, with a column to sign off. "Vorbereitungsraum" prints
// the plan of the chosen rooms with the supervisors' instructions, each followed by the list of
// the times at which the exam tasks are handed out; "Aufsichten Vorbereitungsräume" prints the
// plans of every preparation room without instructions.

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <utility>

namespace printing {

// One row of a plan: a teacher supervising the room from begin to end.
struct Shift {
    QString begin;
    QString end;  // one grid step after the last slot
    QString teacher;
    bool operator==(const Shift&) const = default;
};

// Joins supervision blocks (start time, teacher code), in start-time order, into shifts: a
// block that starts where the running shift ends, of the same teacher (letter case ignored),
// lengthens it; any other block starts the next shift.
QList<Shift> joinShifts(const QList<std::pair<QString, QString>>& blocks);

// The time a task is handed out: 30 minutes before the start time, the hour without a
// leading zero ("08.00" -> "7.30"; "9" is 9 o'clock, "8.3" half past 8).
QString handOutTime(const QString& start);

// The document routines.
Drucken::Prepared DruckeVorber(const OralSelection& selection);
Drucken::Prepared DruckeUbAufsicht(const OralSelection& selection);

}  // namespace printing
