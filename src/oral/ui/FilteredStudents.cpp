/*
 * Reads the students for the popup's current entry and shows them in the list. The read comes
 * first, so a failure returns before the list or the caller's remembered entry is touched.
 */
#include "oral/ui/FilteredStudents.h"

#include "oral/StudentSubjects.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/TextList.h"

#include <QComboBox>
#include <utility>

namespace filteredstudents {

bool refill(TextList* list, const QComboBox* popup, qint64 groups, int& shown,
            const std::function<void()>& changed) {
    // For a popup without a current entry this is -1, and itemText then gives an empty string.
    const int position = popup->currentIndex();
    const printing::StudentFilter filter{position, popup->itemText(position), groups,
                                         globalsModule::g.SEKIOk};
    const auto students = oral::filteredStudents(filter);
    if (!students) return false;
    shown = position;
    // The students come in the order of their surnames.
    show(list, *students, changed);
    return true;
}

void show(TextList* list, const globalsModule::NamedStudents& students,
          const std::function<void()>& changed) {
    // The rows are built before the refill starts and moved out inside the callback, so it can
    // supply them only once.
    TextRows::Rows rows = globalsModule::studentRows(list, students);
    form::refill(
        list, [&] { list->rows()->setRows(std::move(rows)); }, changed);
}

}  // namespace filteredstudents
