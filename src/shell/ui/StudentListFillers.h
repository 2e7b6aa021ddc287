#pragma once

// Fill the student lists, student-filter popups and day fields that several windows share.

#include "shell/StudentRows.h"
#include "widgets/ui/TextRows.h"

#include <QtGlobal>

class QComboBox;
class QLineEdit;
class TextList;

namespace globalsModule {

// The rows of a student list that shows these students in their order: number (the hidden
// key), surname and first name as stored.
TextRows::Rows studentRows(const TextList* list, const NamedStudents& students);
// The current year group's students, one row each: number (the hidden key), surname part,
// first-name part. count is the number of rows; a failed read (reported) keeps the rows, gives
// 0 and false.
[[nodiscard]] bool ListFuellSch(TextList* list, qint64& count);
// Orders a student list (number, surname, first name) by the students' sort keys
// (studentSortKey of the names shown), whichever heading was clicked, in the direction the
// heading's arrow shows; the selection stays on its rows.
void sortByStudentKey(TextList* list);
// Appends the student-filter entries and selects the first one (its change handler runs);
// after a failed read (reported) the popup stays as it was, and the result is false.
[[nodiscard]] bool PopFuellSch(QComboBox* popup);
// Lets the user pick a day for the field through the date picker.
void datum(QLineEdit* field);

}  // namespace globalsModule
