#include "oral/ui/LetterList.h"

#include "shell/TextSort.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/TextList.h"

#include <QHeaderView>
#include <algorithm>
#include <vector>

namespace letters {

void fill(SelectCellLB* list, int columns) {
    list->clear();
    list->setColumnCount(columns);
    list->setRowCount(2);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    // Equal columns fill the list; its two rows are as high as its form says.
    list->horizontalHeader()->setMinimumSectionSize(1);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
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

int mark(TextList* list, int column, QChar letter) {
    TextRows* rows = list->rows();
    std::vector<bool> marked(size_t(rows->rowCount()));
    int first = -1;
    for (int r = 0; r < rows->rowCount(); ++r) {
        // A name stands under the letter its letters fold to, as the name orders place it:
        // "Çelik" under C, "Ärmel" under A, "Þórsdóttir" under T, " Blank" under B.
        const bool match = globalsModule::foldLetters(rows->view(r, column).toString())
                               .startsWith(letter, Qt::CaseInsensitive);
        marked[size_t(r)] = match;
        if (match && first < 0) first = r;
    }
    rows->mark(marked, column);
    return first;
}

void scrollToThird(TextList* list, int row) {
    list->scrollTo(list->model()->index(std::max(0, row - 2), 0), QAbstractItemView::PositionAtTop);
}

}  // namespace letters
