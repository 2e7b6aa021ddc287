#pragma once

// The take-over of an upper-school year group from the sibling course program's database
// ("Morvelin.rbd"), behind the load panel "Daten laden:" of the upper-school manager: an Abitur
// year group (new, or its students added to an existing one) or a year group for planning the
// presentation performances of a semester ('PrL').
//
// The sibling's tables are looked at first (a file of another kind is told and left alone),
// then it is read a few whole tables at a time and the take-over is worked out in memory. All
// its steps are one unit of work: a failed one leaves the exam database as it was.

#include "imports/SiblingMasterData.h"

#include <QString>
#include <optional>

namespace imports {

// What the load panel says. Names are taken as typed, blanks included.
struct UpperPanel {
    QString year;         // AbiturJahr
    QString target;       // JgBezeichnungAbi
    QString siblingName;  // AbiJgBezeichnung
    int semester = -1;    // index of the chosen semester option (a hidden one counts); -1 none
    bool add = false;     // Hinzu
    bool presentations = false;  // PP
};

// The action of the panel's button: the checks, the backup copy, opening the sibling database
// (into the shared MorvelinDB) and the import. True when the run made the target name the
// current one; the window then shows that year group as a choice of it does.
[[nodiscard]] bool SchImportAbi(const UpperPanel& panel);

// The Abitur take-over from the connected MorvelinDB into the current year group (g.Jhrg):
// semester 3 or 4, exam year as typed, add mode or a new year group.
SiblingRun ImportMorvelin(const QString& siblingName, qint64 semester, const QString& year,
                          bool add);
// The presentation-performance take-over of semester 1, 2 or 3.
SiblingRun ImportMorvelinPP(const QString& siblingName, qint64 semester, const QString& year,
                            bool add);

// The query on the sibling's qualification table (AbschlussSch1): the student number followed
// by the given columns, for the students of one sibling year group (the one parameter).
QString SelAbschl1(const QString& columns);

// A student's two presentation performances as the qualification table records them.
struct Presentations {
    QString subject1;  // PraesL1
    qint64 semester1 = 0;
    QString subject2;  // PraesL2
    qint64 semester2 = 0;
};
// The subject of the presentation performance of a semester; empty when there is none. The
// recorded semesters only say whether a performance is recorded: semesters 1 and 2 give the
// first one, semester 3 the second where it is recorded, else the first.
QString HolePL(const std::optional<Presentations>& row, qint64 semester);

}  // namespace imports
