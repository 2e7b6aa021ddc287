#include "shell/ui/StudentListFillers.h"

#include "shell/StudentLists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace globalsModule {

bool ListFuellSch(QTreeWidget* list, qint64& count) {
    const auto rows = studentListRows();
    if (!rows) {
        count = 0;
        return false;
    }
    const QSignalBlocker block(list);
    list->clear();
    for (const StudentRow& r : *rows) list->addTopLevelItem(new QTreeWidgetItem(r.listCells()));
    count = rows->size();
    return true;
}

bool PopFuellSch(QComboBox* popup) {
    const auto entries = studentFilterEntries();
    if (!entries) return false;  // reported; the popup stays as it was
    {
        const QSignalBlocker block(popup);
        popup->addItems(*entries);
        popup->setCurrentIndex(-1);
    }
    popup->setCurrentIndex(0);
    return true;
}

void datum(QLineEdit* field) {
    field->setText(pickDay(field->text()));
}

}  // namespace globalsModule
