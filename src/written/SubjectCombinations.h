#pragma once

// The search for clash-free subject combinations of the written placement board: sets of six,
// five, four and three subjects of which no two share an examinee, and the pruning of the sets
// that lie inside a larger one.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace written {

// Shared examinees between subjects: row and column i belong to subject i (1 to n, 0 and
// n + 1 unused); (i, i) is the subject's number of examinee entries.
struct SubjectMatrix {
    QStringList subjects;  // index 0 to n + 1; a subject without examinee entries is ""
    QList<QList<qint64>> cells;

    qint64 n() const { return subjects.size() - 2; }
    qint64 at(qint64 j, qint64 k) const { return cells.value(j).value(k); }
};

// The found combination texts per size, in the order 6, 5, 4, 3.
struct Combinations {
    std::array<QStringList, 4> lists;
    bool found = false;
};

// Searches the sizes 6, 5, 4 and 3 over every subject with two or more examinee entries.
// abort() is polled at the start of each pass of the outer level (and the second for the sizes
// 6 and 5) and between the sizes; once it says yes the search ends, keeping what it found.
Combinations searchCombinations(const SubjectMatrix& matrix, const std::function<bool()>& abort);

// Empties, in place, every 5-, 4- and 3-subject combination whose codes (letter case ignored)
// all stand in one combination of a larger size as handed in.
void Bereinige(QStringList& six, QStringList& five, QStringList& four, QStringList& three);

}  // namespace written
