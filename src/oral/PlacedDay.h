#pragma once

// What the oral placement board draws of one day: the exam records of the current year group
// stored on the day that are no members of a group or sequence, in stored order, with room
// and time, and what their blocks show and keep of their members.

#include "oral/ExamBlock.h"
#include "shell/RowIdentity.h"

#include <QList>
#include <QString>
#include <optional>

namespace oral {

struct PlacedDay {
    struct Exam {
        DisplayRecord data;
        db::Identity identity;
        QString room;
        double time;
    };
    QList<Exam> exams;
    BlockMembers members;  // identities of the groups' and sequences' members only

    // One reading unit; nothing after a failed read (reported once).
    [[nodiscard]] static std::optional<PlacedDay> read(const QString& day);
};

}  // namespace oral
