#pragma once

// The print margins typed into the margin fields of the print windows and the time sheet: a
// whole number of page units by which the page content moves down (top) or right (left). A
// margin is taken only when it is such a number and keeps at least half the page inside it
// (the page of the page set-up in use, A4 upright when there is none): "900" on an A4 page
// would leave nothing to print on, and a number too long for the program is no margin at all.

#include <QString>
#include <optional>

namespace printing {

enum class MarginSide { Top, Left };

// The margin a field's text sets (blanks around the number allowed); nothing when the text
// is no whole number or leaves no printable area.
[[nodiscard]] std::optional<qint64> marginOf(const QString& text, MarginSide side);
// Whether a stored margin leaves a printable area.
bool usableMargin(qint64 margin, MarginSide side);
// The message for a refused margin, naming the numbers the field takes.
QString marginMessage(MarginSide side);
// The margin of a field's text, or the message shown and nothing.
[[nodiscard]] std::optional<qint64> takeMargin(const QString& text, MarginSide side);

}  // namespace printing
