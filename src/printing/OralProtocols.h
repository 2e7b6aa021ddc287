#pragma once

// The oral exam protocols: one sheet a page for each exam held in the selected rooms on the
// selected days, with head, title, names, writing area, grade lines and the committee's
// signature block.

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

struct ProtocolSheet {
    QString room;
    QString when;  // the long date without the year, ", ", the time and " Uhr"
    QString title;
    QString names;     // the names line
    QString longDate;  // the full long date, or the day as listed when it is no date
    bool group = false;
    QStringList members;        // full names of a group sheet's members, in member order
    QString ref, korref, vors;  // the committee's names
    bool chair = false;
};

// The sheets of the selected days and rooms, read before anything is drawn; nothing after a
// failed read (reported).
[[nodiscard]] std::optional<QList<ProtocolSheet>> protocolSheets(const OralSelection& s);

Drucken::Prepared DruckeProtokoll(const OralSelection& s);

}  // namespace printing
