#pragma once

// The striped lists of the course editors: unselected even rows (the first row being 0) in
// RGB(229, 252, 255), the other rows white; the list still draws its own selection and text.
// The colour follows a row's current position.

class QTableWidget;

namespace written {

// With columnLines, thin dotted lines stand between the columns.
void installStripes(QTableWidget* list, bool columnLines);

}  // namespace written
