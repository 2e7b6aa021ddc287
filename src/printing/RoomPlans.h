#pragma once

// The room plans: one sheet per selected day and room with exams, the room's exams of that
// day in time order with their committees.

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <optional>

namespace printing {

struct RoomPlanRow {
    QString time, names, subject, pf, ref, korref, vors;
};

struct RoomPlanSheet {
    QString dateLine;      // the long date without the year, or the day as listed
    QString examRoom;      // "Prüfungsraum: " + this
    QString deliberation;  // "Besprechungsraum: " + this when not empty
    bool group = false;    // lists a group exam: the name column is headed "Namen"
    QList<RoomPlanRow> rows;
};

// The sheets of the selected days and rooms, read before anything is drawn; nothing after a
// failed read (reported).
[[nodiscard]] std::optional<QList<RoomPlanSheet>> roomPlanSheets(const OralSelection& s);

Drucken::Prepared DruckeRaumplan(const OralSelection& s);

}  // namespace printing
