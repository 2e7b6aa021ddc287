#pragma once

// The written-exam times of the current year group that its settings window keeps beside the
// days and rooms: the supervision start times and the common start time of the written exams.

#include <QString>

namespace written {

// Removes the time (letter case ignored) and every empty entry from the supervision times and
// stores the rest when the year group has a Zeiten row; ZeitenA changes after the commit.
bool removeSupervisionTime(const QString& time);

// Stores the common start time as typed (trimmed) in the year group's row and gives it to
// every course of the year group without a time of its own (empty or "0"); an empty start
// time reaches no course. sBeginn changes after the commit. A year group without its row
// shows "Fehler" and stores nothing.
bool saveStartTime(const QString& typed);

}  // namespace written
