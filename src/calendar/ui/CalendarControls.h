#pragma once

// What the date picker and the year calendar do alike with their controls: the year popup,
// the day numbers of a month grid and the mark pictures of the day buttons.

#include <QIcon>
#include <functional>

class Picture;
class QComboBox;
class QPushButton;

namespace calendar {

// The picture as a button icon; no icon while the picture cannot be loaded.
QIcon markIcon(Picture* picture);

// Fills the popup with the offered years and selects none, without reporting a change: the
// first draw selects the shown year, and the year change runs inside that draw.
void fillYearPopup(QComboBox* popup);

// Writes the day numbers of the month into the 37 buttons of its grid (button(cell), cells row
// by row from Sunday) and hides the buttons outside the month, which keep their captions.
void showDayNumbers(int year, int month, const std::function<QPushButton*(int)>& button);

}  // namespace calendar
