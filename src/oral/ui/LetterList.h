#pragma once

// The letter list under a student list: two rows of letters, a click marks the surnames that
// begin with the clicked letter and scrolls to the first of them.

#include <QChar>
#include <QtGlobal>

class SelectCellLB;
class TextList;

namespace letters {

// "A" onwards in the first row and the rest up to "Z" in the second, in columns equal columns.
void fill(SelectCellLB* list, int columns);
// The letter in a cell of such a list.
QChar at(int columns, qint64 row, qint64 column);
// Sets column's text bold in the rows whose text there begins with letter once its letters are
// folded as the name orders fold them (any case, blanks before it left out, a first letter
// with a diacritic as its base letter, an umlaut as its spelling) and plain in the others; the
// first marked row, or -1.
int mark(TextList* list, int column, QChar letter);
// Scrolls the list so that row is the third visible one (the top for the first two rows).
void scrollToThird(TextList* list, int row);

}  // namespace letters
