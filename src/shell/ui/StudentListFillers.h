#pragma once

// Fill the student lists, student-filter popups and day fields that several windows share.

#include <QtGlobal>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace globalsModule {

// The current year group's students, one row each: number (the hidden key), surname part,
// first-name part. count is the number of rows; a failed read (reported) keeps the rows, gives
// 0 and false.
[[nodiscard]] bool ListFuellSch(QTreeWidget* list, qint64& count);
// Appends the student-filter entries and selects the first one (its change handler runs);
// after a failed read (reported) the popup stays as it was, and the result is false.
[[nodiscard]] bool PopFuellSch(QComboBox* popup);
// Lets the user pick a day for the field through the date picker.
void datum(QLineEdit* field);

}  // namespace globalsModule
