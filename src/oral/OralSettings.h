#pragma once

// The oral time settings of the current year group: the day's start and end, the grid, the
// exam time per examinee and the deliberation times, checked against the grid and stored in
// its Jahrgaenge row (minutes) and the shared state (grid units); and the lengths that exam
// records take from them.

#include <QString>
#include <array>
#include <optional>

namespace oral {

// The settings panel as typed.
struct TimeFields {
    QString start;                        // mlBeginn
    QString end;                          // mlEnde
    qint64 grid = 5;                      // from the grid buttons: 5, 10 or 15
    QString length;                       // Laenge, minutes
    std::array<QString, 6> deliberation;  // berat1(0) to berat1(5), minutes
};

struct TimeSave {
    bool ok = true;       // every check passed
    bool stored = false;  // the row was written and committed
    // The deliberation fields as they read afterwards (the lower-secondary minimum on the
    // 15-minute grid raises them).
    std::array<QString, 6> deliberation;
};

// Checks and stores the settings, showing each refusal in the order of the checks: a start or
// end that is no time of day (one message for both), a deliberation time off the grid and an
// Abitur exam time under two grid units fail the check but the rest is stored all the same
// (a refused time or exam time keeps its stored value). The shared values and the day grid
// follow the stored row after the commit. Without a current year group or its row, and after
// a failed read or write (reported once), nothing is stored and ok is false.
TimeSave PruefDatenEintrag(const TimeFields& fields);

// The lengths of an exam record by the shared settings, in grid units; nothing when the record
// keeps its values (a kind of no exam, a group outside 1 to 5 examinees).
struct OralLengths {
    qint64 kind = 0;
    qint64 count = 0;
    qint64 exam = 0;
    qint64 deliberation = 0;
};
// capGroups: a lower-secondary group exam on the 5- or 10-minute grid lasts at most an hour.
[[nodiscard]] std::optional<OralLengths> oralLengths(qint64 kind, qint64 count, bool capGroups);

// Writes the lengths into every exam record of the current year group, in one unit of work;
// false when it rolled back (reported).
[[nodiscard]] bool pushLengths();

}  // namespace oral
