#include "oral/ui/LetterList.h"

#include "shell/TextSort.h"
#include "widgets/ui/SelectCellLB.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace letters {

void fill(SelectCellLB* list, int columns) {
    list->clear();
    list->setColumnCount(columns);
    list->setRowCount(2);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    // Equal columns and two rows of 14 pixels fill the list.
    list->horizontalHeader()->setMinimumSectionSize(1);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list->verticalHeader()->setMinimumSectionSize(1);
    list->verticalHeader()->setDefaultSectionSize(14);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < columns; ++c) {
            const QChar letter = at(columns, r, c);
            if (letter > QLatin1Char('Z')) continue;
            auto* item = new QTableWidgetItem(QString(letter));
            item->setTextAlignment(Qt::AlignCenter);
            list->setItem(r, c, item);
        }
}

QChar at(int columns, qint64 row, qint64 column) {
    return QChar(int('A' + row * columns + column));
}

int mark(QTreeWidget* list, int column, QChar letter) {
    int first = -1;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        QFont font = item->font(column);
        // A name stands under the letter its letters fold to, as the name orders place it:
        // "Çelik" under C, "Ärmel" under A, "Þórsdóttir" under T, " Blank" under B.
        const bool match =
            globalsModule::foldLetters(item->text(column)).startsWith(letter, Qt::CaseInsensitive);
        font.setBold(match);
        item->setFont(column, font);
        if (match && first < 0) first = r;
    }
    return first;
}

void scrollToThird(QTreeWidget* list, int row) {
    list->scrollToItem(list->topLevelItem(std::max(0, row - 2)), QAbstractItemView::PositionAtTop);
}

}  // namespace letters
