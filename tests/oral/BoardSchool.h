#pragma once

// The small school of the board's tests: the oral fixture's year group with its rooms stored,
// students 1 to 3 (Adler, Bauer, Dorn), the single exams 10 (student 1, Mül Sch : Kle) and 11
// (student 2, Abc alone), and a group exam of all three (header 20, Zan, six units long).

#include "oral/OralFixture.h"

namespace oraltest {

inline void school(OralFixture& f, const QStringList& rooms = {"R1", "R2"}) {
    for (const QString& r : rooms) f.room("m", r);
    f.student(1, "Adler", "Anna");
    f.student(2, "Bauer", "Ben");
    f.student(3, "Dorn", "Dana");
    f.exam(10, {{"SchNummer", 1}, {"Ref", "Mül"}, {"Korref", "Sch"}, {"Vors", "Kle"}});
    f.exam(11, {{"SchNummer", 2}, {"Ref", "Abc"}, {"Korref", ""}, {"Vors", ""}});
    f.group(20, 3, {1, 2, 3}, {{"Ref", "Zan"}, {"Korref", ""}, {"Vors", ""}, {"PLaenge", 6}});
}

// Exam 12 of student 3, examiner Neu alone, stored on a day at a time in a room.
inline void storedExam12(OralFixture& f, const QString& day, const QString& time,
                         const QString& room) {
    f.exam(12, {{"SchNummer", 3},
                {"Tag", day},
                {"Zeit", time},
                {"Raum", room},
                {"Ref", "Neu"},
                {"Korref", ""},
                {"Vors", ""}});
}

}  // namespace oraltest
