#pragma once

// Overviews of the oral exams for the exam office: the load of each teacher ("Lehrereinsatz"),
// the grid of busy rooms per day ("Raumbelegung"), the preparation rooms per subject
// ("Fächer-Vorbereitungsräume") and the exam and deliberation rooms per subject.

#include "printing/PrintNames.h"
#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

// A teacher's duties in the oral exams: exams of the current year group as examiner,
// co-examiner and chair (counted once per exam: single and presentation exams, a group once,
// a sequence once per member, placed or not), and supervision slots of preparation rooms and
// oral areas in every year group.
struct TeacherLoad {
    qint64 ref = 0;
    qint64 korref = 0;
    qint64 vors = 0;
    qint64 aufs = 0;
    bool hasDuty() const { return ref > 0 || korref > 0 || vors > 0 || aufs > 0; }
};

// The loads of the teachers, in the order given. Nothing after a failed read, which is
// reported.
[[nodiscard]] std::optional<QList<TeacherLoad>> readTeacherLoads(const QStringList& teachers);
// "1h 30'" for 90 minutes.
QString duration(qint64 minutes);

// The room occupancy grid of one day: the slot times of the day grid, the room columns
// (heads) and, per column, one cell per slot: empty, a subject code or "X" where a coupling's
// deliberation room is busy.
struct Occupancy {
    QStringList times;
    QStringList heads;
    QList<QStringList> cells;  // cells[column][slot]
};
// The grid of the selected rooms without marks: a coupling among them gives its exam and
// deliberation room a column instead of its name, and each room has one column (letter case
// ignored).
Occupancy occupancyGrid(const QStringList& rooms, const Couplings& couplings);
// Marks an exam held in room (a room or a coupling) from the slot of time on for span slots:
// its subject in the exam room's column, "X" in a coupling's deliberation room. A time that is
// no slot marks nothing; slots past the last one are dropped.
void EintragRaum(Occupancy& grid, const Couplings& couplings, const QString& room,
                 const QString& time, const QString& subject, qint64 span);

// The document routines.
Drucken::Prepared DruckeEinsatz(const OralSelection& selection);
Drucken::Prepared DruckeRaumbelegung(const OralSelection& selection);
Drucken::Prepared DruckeVorbRaeume(const OralSelection& selection);
Drucken::Prepared DruckeRaumUb(const OralSelection& selection);

}  // namespace printing
