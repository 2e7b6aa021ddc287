#pragma once

// The take-over of an upper-school year group from two text files, a course file and a
// student file, and the course set-up that gives the exam subjects without a course one.
// No control or menu item starts this import.

#include <QString>

namespace imports {

// What the upper-school manager's fields say.
struct TwoFileInput {
    QString name;  // the new year group; the current one (g.Jhrg) must carry the same name
    QString year;
    QString school;
    QString schoolShort;
    QString encoding;  // the text of the encoding choice; both files are read in it
};

// Creates the year group ('Abi') with the courses of the chosen course file, the students of
// the chosen student file, its subject list and one oral exam record per student, in one unit
// of work with the course set-up (a cancelled chooser skips its file). False when nothing was
// stored: a file that cannot be read or holds no record, or a failed statement.
[[nodiscard]] bool ImportMorvelin1(const TwoFileInput& input);

// For the current year group: one course of kind "Krs" for each pair of subject and examiner
// among the exam subjects 1 to 4 that have an examiner but no course, numbered "1", "2", ...
// within a subject; the students' course numbers are then entered and the examinee counts
// recounted, all in one unit of work.
void KurseEinrichten();

}  // namespace imports
