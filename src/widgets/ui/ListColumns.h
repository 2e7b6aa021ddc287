#pragma once

// How every list of the program lays out its columns: they fit the list's width exactly, so
// that nothing lies beyond its right edge and no press, drag or selection scrolls a list
// sideways. The columns that stretch (a column in QHeaderView::Stretch mode, or the last one
// where the header stretches its last section, or else the last visible column) share what
// the others leave; a list without a horizontal scroll bar never scrolls sideways at all.
// Cells keep a narrow text margin, and a text too long for its cell is condensed before it is
// cut with "…": a short code fits a narrow column, a committee shows its chair. Every list's
// rows are equally high (rowHeight).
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

// The style of the lists' cells: the platform's, with a text margin of two pixels, and rows as
// high as rowHeight says.
QStyle* listStyle();

// Every list's rows, in a tree as in a table, are one line of the list's font high with
// kRowPadding pixels above and below it (18 pixels in the program's 12-pixel font), so that
// lists side by side line up whatever their kind; a list whose form fixes its row height keeps
// that height.
constexpr int kRowPadding = 2;
int rowHeight(const QWidget* list);
// Gives the list's rows their height by that rule, or fixedPixels where it is above 0. The form
// builder does it for every list once its font is set.
void setRowHeight(QAbstractItemView* list, int fixedPixels = 0);

}  // namespace form
