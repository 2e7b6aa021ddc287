/*
 * Fills the year popup and the 37-button month grid for calendar windows, which hand in their
 * buttons through a callback.
 */
#include "calendar/ui/CalendarControls.h"

#include "calendar/MonthSheet.h"
#include "widgets/Pictures.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace calendar {

QIcon markIcon(Picture* picture) {
    return picture ? QIcon(QPixmap::fromImage(picture->drawn())) : QIcon();
}

void fillYearPopup(QComboBox* popup) {
    const QSignalBlocker block(popup);
    popup->clear();
    for (int year = kFirstYear; year <= kLastYear; ++year) popup->addItem(QString::number(year));
    // Adding the first item to an empty combo box selects it, so the selection is cleared last.
    popup->setCurrentIndex(-1);
}

void showDayNumbers(int year, int month, const std::function<QPushButton*(int)>& button) {
    const auto numbers = dayNumbers(year, month);
    for (int cell = 0; cell < kDayButtons; ++cell) {
        QPushButton* day = button(cell);
        const int number = numbers[std::size_t(cell)];
        if (number > 0) day->setText(QString::number(number));
        // Set for every cell, so that a button hidden for one month returns in the next.
        day->setHidden(number == 0);
    }
}

}  // namespace calendar
