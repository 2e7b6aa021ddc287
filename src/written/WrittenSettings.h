#pragma once

// What the written settings window reads and stores beyond the shared day and room helpers:
// its opening read, the supervision start times and the common start time of the written
// exams.

#include "oral/ExamSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace written {

// The master rooms the window's popups offer: written exam rooms and supervision areas.
struct MasterRooms {
    QStringList rooms;
    QStringList areas;
};
// What the window reads at its opening: the master rooms, then the year group's exam rooms,
// areas and supervision times into the shared state. Nothing after a failed read, which
// stops the reading (reported once).
[[nodiscard]] std::optional<MasterRooms> readSettings();

// Removes the supervision times (ZeitenA; letter case ignored, with every empty entry) and
// stores the rest in one unit; the shared list changes only with the commit. False after a
// rollback (reported once).
[[nodiscard]] bool removeSupervisionTimes(const QStringList& times);

// Stores the common start time as typed (trimmed) in the year group's row and gives it to
// every course of the year group without a time of its own (empty or "0"); an empty start
// time reaches no course. sBeginn changes after the commit. A time that is no time of day is
// refused with its message, and a year group without its row shows "Fehler": both store
// nothing.
[[nodiscard]] bool saveStartTime(const QString& typed);

}  // namespace written
