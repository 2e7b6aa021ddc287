#pragma once

// The plain rules of the oral placement board's window: the entries of its popups, the row
// under a drop point, the widths after a resize, the split of a committee text for the
// deployment view and the help text.

#include <QString>
#include <QStringList>
#include <array>

namespace oral {

// The subject filter: "alle Prüfng.", "nicht gesetzt", then the subjects of an Abitur year
// group (subjects), or "Deu", "Mat", "Sprache" and, for the lower secondary, "ESA", "MSA".
QStringList subjectEntries(bool abi, bool seki, const QStringList& subjects);
// The teacher filter: "alle Lehrer", then the non-empty codes of the teacher list.
QStringList teacherEntries(const QStringList& teachers);
// The day popup: the non-empty days, in their order.
QStringList dayEntries(const QStringList& days);

// Rows and the heading of a room column are this many pixels high.
inline constexpr int kRowHeight = 13;
// The start row under a point y pixels below a room column's top edge, the column scrolled
// by scroll rows: the heading counts as one row, so a drop on it gives the row above the
// first visible one (-1 when unscrolled).
qint64 dropStartRow(qint64 scroll, qint64 y);

// The width the form was drawn for.
inline constexpr int kFormWidth = 1274;
// A width or left edge of the form scaled to the window's width, truncated. Taken from the
// form's value each time, so that resizing back and forth comes back to the same pixels.
int scaledToWidth(int formValue, int windowWidth);

// Examiner, co-examiner and chair from a committee text "Ref Korref : Vors"; a missing code
// gives an empty text.
std::array<QString, 3> splitCommittee(const QString& text);

// The help text on placing, taking back and moving exams: sixteen lines, each ended.
QString helpText();

}  // namespace oral
