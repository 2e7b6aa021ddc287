#pragma once

// What the written-exam documents read before they paint: the current year group's courses
// (shell/CourseRows) and students (shell/StudentRows; those printed per day and room read them
// through PairReads), the supervision blocks, and the subject and teacher names of the codes
// they print. Each read is one query through db::readRows; a read that fails is reported once
// ("Datenbankfehler: ") and gives nothing, and the document then prints nothing.

#include "shell/CodeNames.h"
#include "shell/CourseRows.h"
#include "shell/StudentRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

using globalsModule::CourseRow;
using globalsModule::StudentRow;

struct BlockRow {
    QString teacher;
    QString day;
    QString time;  // vonZeit as stored
    QString room;
    QString kind;  // Art
};

// The blocks of the kinds 'as' and 'ap' in stored order: of the current year group, or of
// every year group on the days.
[[nodiscard]] std::optional<QList<BlockRow>> readYearGroupSupervisions();
[[nodiscard]] std::optional<QList<BlockRow>> readSupervisionsOn(const QStringList& days);

// The subject and teacher names of a document, read in one query each before it paints. A code
// the master data does not have is told once per code while they are read (read them with
// PrintNames::Misses::OnceAtRead) and stands for itself.
using PrintNames = globalsModule::CodeNames;

// The printed kind of a course: a kind ending in "3" as its first character and "1/2".
QString halfYearKind(const QString& kind);

}  // namespace printing
