#pragma once

// How every list of the program lays out its columns: they fit the list's width exactly, so
// that nothing lies beyond its right edge and no press, drag or selection scrolls a list
// sideways. The columns that stretch (a column in QHeaderView::Stretch mode, or the last one
// where the header stretches its last section, or else the last visible column) share what
// the others leave; a list without a horizontal scroll bar never scrolls sideways at all.
// Cells keep a narrow text margin, and a text too long for its cell is condensed before it is
// cut with "…": a short code fits a narrow column, a committee shows its chair.
//
// The form builder sets up every list this way; a window may change widths, resize modes,
// hidden columns and the column count afterwards, and the columns fit again.

#include <QFont>

class QAbstractItemView;
class QString;
class QStyle;
class QWidget;
class QTreeView;

namespace form {

void fitColumns(QAbstractItemView* list);

// The widths the stretching columns get once the others are laid out: the visible columns'
// sum is the list's inner width (or more, where the fixed columns alone are wider).
void refitColumns(QAbstractItemView* list);

// Thin dotted lines between the columns of a tree list, as a table draws its grid.
void showColumnLines(QTreeView* list);

// The narrowest a cell's text is set before it is cut with "…", in percent of its width.
constexpr int kNarrowest = 75;
// A column of short codes (a committee's three codes) stays readable further condensed, and a
// code cut short names nobody: such a column may be set this narrow.
constexpr int kNarrowestCodes = 50;
// Lets the texts of one column be set down to percent instead of kNarrowest.
void setNarrowest(QAbstractItemView* list, int column, int percent);
int narrowest(const QWidget* list, int column);
// The font a one-line cell text is set in within room pixels: the font itself where the text
// fits, else condensed as little as makes it fit, down to the narrowest setting.
QFont fittingFont(const QFont& font, const QString& text, int room, int narrowest = kNarrowest);

// The style of the lists' cells: the platform's, with a text margin of two pixels.
QStyle* listStyle();

}  // namespace form
