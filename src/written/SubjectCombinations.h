#pragma once

// The search for clash-free subject combinations of the written placement board: the
// shared-examinee counts between the year group's subjects, the sets of six, five, four and
// three subjects of which no two share an examinee, the pruning of the sets that lie inside a
// larger one, and the printout of what is left.

#include "shell/Drucken.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QPainter;

namespace written {

// Shared examinees between subjects: row and column i belong to subject i (1 to n, 0 and
// n + 1 unused); (i, i) is the subject's number of examinee entries.
struct SubjectMatrix {
    QStringList subjects;  // index 0 to n + 1; a subject without examinee entries is ""
    QList<QList<qint64>> cells;

    qint64 n() const { return subjects.size() - 2; }
    qint64 at(qint64 j, qint64 k) const { return cells.value(j).value(k); }
};

// Which courses count for the subjects' examinees.
struct MatrixOptions {
    // "nicht gesetzte": only courses without an exam day (Tag empty or NULL). Every course has
    // a start time once the common start is saved, so the start time tells nothing.
    bool unplacedOnly = false;
    // A day text: courses on it are left out, and so are courses whose day is NULL (an empty
    // day counts). Empty: nothing is left out by day.
    QString leftOutDay;
};

// Builds the matrix of the year group's subjects, codes in list order (index 1 to n). An
// examinee entry of a subject is a student of the year group with one of the subject's
// courses among KursNummer1 to KursNummer3; the course's code must match in letter case.
// (j, k) counts the pairs of entries of j and k with one student number. A subject without
// entries has an empty code. With no student or no subject the matrix is all zeros and the
// codes stay. Nothing after a failed read (reported once).
[[nodiscard]] std::optional<SubjectMatrix> BerechneMatrix(const QString& year,
                                                          const QStringList& codes,
                                                          const MatrixOptions& options);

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

// The printout of pruned combinations, as of date, from the first page on: the head alone
// when nothing was found.
void drawCombinations(QPainter*& g, int pageWidth, int pageHeight, const Combinations& found,
                      const QDate& date);
// The same as a document, with the extent it is laid out to.
Drucken::Document combinationsPrintout(const Combinations& found, const QDate& date);

// What a search of the board needs: the year group, its subject codes, the options and the
// abort key.
struct CombinationRequest {
    QString year;
    QStringList codes;
    MatrixOptions options;
    std::function<bool()> abort;
};

// The whole document: matrix, search and pruning first ("Keine Kombinationen gefunden!" when
// nothing was found), then the printout. Nothing after a failed read.
Drucken::Prepared combinations(const CombinationRequest& request);

}  // namespace written
