#pragma once

// What the selection lists of the two print windows show, and what the windows store: the
// teacher role filter and the supervisors, the students by filter entry and their order, the
// extra texts of the current year group's row and the print margins.

#include "shell/StudentRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

// The oral teacher role filter: 0 "alle", 1 "Referenten", 2 "Korrefer.", 3 "Vorsitzende",
// 4 "Aufsichten". The teacher codes of Lehrer, in the table's order, that the item admits:
// the examiners, co-examiners or chairs of the current year group's exam records, or the
// teachers with a block of any kind in any year group. A code missing from Lehrer is never
// listed. Nothing when a read fails (reported).
[[nodiscard]] std::optional<QStringList> roleTeachers(int item);

// The supervisors of the written print window: every teacher with a block of the current year
// group whose kind begins with "a" or "A", once each, by code. Nothing when the read fails
// (reported).
[[nodiscard]] std::optional<QStringList> writtenSupervisors();

// An entry of a student filter popup, read by its position. groups is the number of class
// (lower secondary) or form-teacher entries that the window's own filling of the popup placed
// after "alle Schüler"; another window's filling does not shift this window's entries.
struct StudentFilter {
    int position = 0;
    QString entry;
    qint64 groups = 0;
    bool lowerSecondary = false;

    // Position 0 admits everyone. Later entries admit the students whose class or form
    // teacher is the entry; in a lower-secondary year group "Klasse 9", "Klasse 10", "ESA" and
    // "MSA" by grade or target; otherwise the students of the entry's school, the own school
    // (first entry after the form teachers) also those without a school. Letter case is
    // ignored, nothing is trimmed.
    bool admits(const globalsModule::StudentRow& s) const;
};

// The current year group's students that the filter admits, in stored order. Nothing when the
// read fails (reported).
[[nodiscard]] std::optional<globalsModule::NamedStudents> admittedStudents(
    const StudentFilter& filter);
// The oral student list: the current year group's students that the filter admits, ordered by
// their sort keys (stable). Nothing when the read fails (reported).
[[nodiscard]] std::optional<globalsModule::NamedStudents> oralStudents(const StudentFilter& filter);
// The written student list after a filter choice: the same students ordered by surname alone,
// their letters folded as in every order of names (foldLetters, compareFoldedNames), equal
// surnames as stored.
[[nodiscard]] std::optional<globalsModule::NamedStudents> writtenStudents(
    const StudentFilter& filter);
// Puts students in the order of the written student list.
void putInWrittenOrder(globalsModule::NamedStudents& students);

// Texts of the current year group's row (Text1, Text2 of the oral window, Text3 of the
// written one); empty texts when there is no year group or no row. Nothing when the read
// fails (reported): the texts are then unknown, never empty.
[[nodiscard]] std::optional<QStringList> yearGroupTexts(const QStringList& columns);
// Stores the texts in the current year group's row, in one unit of work. False when there is
// no year group or no row (nothing happens), or after a database error (reported once,
// rolled back).
[[nodiscard]] bool saveYearGroupTexts(const QStringList& columns, const QStringList& texts);

enum class Side { Oral, Written };

// The stored margins of a side (RaObm / RaLim or RaObs / RaLis) become the margins in effect
// (RaOb, RaLi); a stored margin that leaves no printable area (see Margins.h) becomes 0.
void takeStoredMargins(Side side);
// The margins taken from the fields become the margins in effect and the stored ones of the
// side; then the preferences are written.
void saveMargins(Side side, qint64 top, qint64 left);

}  // namespace printing
