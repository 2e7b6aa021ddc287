#include "oral/ui/FilteredStudents.h"

#include "oral/StudentSubjects.h"
#include "shell/globalsModule.h"
#include "widgets/ui/ListRows.h"

#include <QComboBox>
#include <QTreeWidget>

namespace filteredstudents {

bool refill(QTreeWidget* list, const QComboBox* popup, qint64 groups, int& shown,
            const std::function<void()>& changed) {
    const int position = popup->currentIndex();
    const printing::StudentFilter filter{position, popup->itemText(position), groups,
                                         globalsModule::g.SEKIOk};
    const auto students = oral::filteredStudents(filter);
    if (!students) return false;
    shown = position;
    form::refill(
        list,
        [&] {
            // The students come in the order of their surnames.
            for (const globalsModule::StudentRow& s : *students)
                list->addTopLevelItem(new QTreeWidgetItem(s.cells()));
        },
        changed);
    return true;
}

}  // namespace filteredstudents
