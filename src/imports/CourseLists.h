#pragma once

// Folders of course list files: collecting the files below a folder, and reading the course
// from a course list file's name, "kind subject designation (teacher)...", for example
// "LK Mat 1 (Ab).txt".

#include "imports/ImportFile.h"

namespace imports {

// The course a file name describes. The subject code is the three characters behind the
// first blank and is not trimmed; the designation starts one character behind them and ends
// before the first "(", trimmed; the teacher code stands between the first "(" and the first
// ")" behind it, untrimmed.
struct CourseName {
    QString kind;
    QString subject;
    QString designation;
    QString teacher;
    // A name without kind or subject is no course list.
    bool isCourseList() const { return !kind.isEmpty() && !subject.isEmpty(); }
};
CourseName parseCourseListName(const QString& fileName);

// Appends the full path of every file below folder, in all subfolders, to daten (its count in
// row 0), depth first, in name order, hidden files included; pipes and devices are passed over.
// Links are followed; a link to a folder the scan has already entered adds nothing, so link
// loops end. A row holds the path in column 1 (a link's: the file it leads to, whose name says
// whether it is a course list) and in column 2 its path below folder as the folder holds it
// ("Kurslisten/LK Mat 1 (Ab).txt"; a link's own, since its target may lie outside). The paths
// are folder's text and the names below it, never cleaned of "..".
void ScanDirs(const QString& folder, Table& daten);

}  // namespace imports
