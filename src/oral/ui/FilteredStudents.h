#pragma once

// The student list of the two student editors under their filter popup: the students that the
// popup's chosen entry admits, each row the number, surname and first name as stored, sorted
// by surname.

#include "shell/StudentRows.h"

#include <QtGlobal>
#include <functional>

class QComboBox;
class TextList;

namespace filteredstudents {

// Refills the list for the popup's chosen entry; groups is the number of class or form-teacher
// entries that this window's popup holds. shown takes the entry before the list changes, and
// changed runs as form::refill says. False after a failed read (reported): list and shown keep
// what they had.
[[nodiscard]] bool refill(TextList* list, const QComboBox* popup, qint64 groups, int& shown,
                          const std::function<void()>& changed = {});
// Shows these students, in the order of the surnames already (printing::putInWrittenOrder),
// as the refill shows what it read.
void show(TextList* list, const globalsModule::NamedStudents& students,
          const std::function<void()>& changed = {});

}  // namespace filteredstudents
