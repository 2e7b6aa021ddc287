/*
 * Turns student records from the database into list rows and popup entries for windows that share
 * them. The fillers read first and touch the widget after a successful read, so a failure leaves
 * the old content in place. Rows are built in a detached set and handed to the list in one step.
 */
#include "shell/ui/StudentListFillers.h"

#include "shell/StudentLists.h"
#include "widgets/ui/TextList.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <utility>

namespace globalsModule {

TextRows::Rows studentRows(const TextList* list, const NamedStudents& students) {
    TextRows::Rows rows = list->rows()->newRows();
    for (const NamedStudent& s : students)
        rows.add({QString::number(s.number), s.surname, s.firstName});
    return rows;
}

bool ListFuellSch(TextList* list, qint64& count) {
    const auto students = studentListRows();
    if (!students) {
        count = 0;
        return false;
    }
    TextRows::Rows rows = list->rows()->newRows();
    for (const NamedStudent& s : *students) {
        const QString shown = studentName(NameFormat::SchuelerName3, s.surname, s.firstName);
        const auto [name, first] = listNameCells(shown);
        rows.add({QString::number(s.number), name, first});
    }
    // The list's signals stay blocked during the exchange, so no handler runs on half-replaced
    // rows.
    const QSignalBlocker block(list);
    list->rows()->setRows(std::move(rows));
    count = students->size();
    return true;
}

void sortByStudentKey(TextList* list) {
    list->rows()->sortBy(
        [](const TextRows& rows, int row) {
            // Column 0 is the student number, so the key comes from columns 1 and 2.
            return studentSortKey(rows.text(row, 1), rows.text(row, 2));
        },
        studentKeyLess, list->header()->sortIndicatorOrder());
}

bool PopFuellSch(QComboBox* popup) {
    const auto entries = studentFilterEntries();
    if (!entries) return false;  // reported; the popup stays as it was
    {
        const QSignalBlocker block(popup);
        popup->addItems(*entries);
        // Adding items to an empty popup already selects index 0. Going back to -1 makes the call
        // after the blocker a real change, which lets the change handler run.
        popup->setCurrentIndex(-1);
    }
    popup->setCurrentIndex(0);
    return true;
}

void datum(QLineEdit* field) {
    field->setText(pickDay(field->text()));
}

}  // namespace globalsModule
