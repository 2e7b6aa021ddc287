#pragma once

// The committee list of the committee editor: for every subject of the current year group the
// distinct committees its exam records carry (examiner, co-examiner, chair and preparation room
// compared without regard to letter case), each with the number of records that carry it.
// Built from the exam records, not from the stored committees.

#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <optional>

namespace printing {

struct CommitteeLine {
    QString subject;      // the code as the year group lists it
    QString subjectName;  // as printed
    QString ref;
    QString kor;
    QString vrs;
    qint64 count = 0;
    QString room;
};

// The lines in print order: subjects in the year group's order (the shared codes reloaded
// first), within a subject by examiner, each committee spelled as its first record. Records
// without examiner are left out. Nothing after a failed read (reported), the year group's
// subject codes included.
[[nodiscard]] std::optional<QList<CommitteeLine>> committeeLines();

// The document: gathers every line, then draws 18 units a line, a new page when the next line
// passes (page height - 100) / 18, the title and column titles on every page and the column
// rules on the last. Nothing after a failed read.
Drucken::Prepared committeeList();

}  // namespace printing
