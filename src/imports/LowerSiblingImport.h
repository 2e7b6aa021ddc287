#pragma once

// The take-over of a lower-secondary year group from the sibling lower-secondary program's
// database ("Tessaril.rbd"), behind the load panel of the lower-secondary manager: core
// subjects, teachers, the school and the year group, the students of one grade and half-year
// with their exam subjects, examiners and courses, and their oral exam records.
//
// The sibling's tables are looked at first (a file of another kind is told and left alone),
// then it is read a few whole tables at a time, and the whole take-over is one unit of work.

#include "imports/SiblingMasterData.h"

#include <QString>

namespace imports {

// What the load panel says. Names are taken as typed, blanks included.
struct LowerPanel {
    QString siblingName;  // SEKIJgBezeichnung
    QString target;       // JgBezeichnungSEKI
    bool grade9 = false;  // SEKIKlasse9
    bool grade10 = false;
    bool firstHalf = false;  // Semester(0), "1. Hj"
    QString year;            // SEKIJahr
    bool add = false;        // Hinzu
    QString choice;          // Abschl1: "alle", "ESA", "MSA" or "MSA (Gym)"
};

// The action of the panel's button: the checks, the grade-and-half-year code (g.Stufe), the
// backup copy, opening the sibling database (into the shared SEKDB) and the import. True when
// the run made the target name the current one; the window then shows that year group as a
// choice of it does.
[[nodiscard]] bool SchImportSEKI(const LowerPanel& panel);

// The take-over from the connected SEKDB into the current year group (g.Jhrg), of the grade
// and half-year in g.Stufe. A sibling of another kind, without that year group or whose reads
// fail ends it with its message, and nothing is written.
SiblingRun ImportSEKI(const QString& siblingName, const QString& choice, const QString& year,
                      bool add);

}  // namespace imports
