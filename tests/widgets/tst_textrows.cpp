// The compact rows behind the long lists: cells as given, a sort as the item lists sort theirs,
// the selection and the current row staying on their rows through a sort, the selected rows
// read from the selection, marks that follow their rows, a changed selection reported as
// the item lists report it.

#include "support/Texts.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/TextList.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Codes with equal texts, upper and lower case, umlauts, digits and an empty one; the second
// column tells equal codes apart. Longer than a sort's small-range cut-off, where an unstable sort
// would show.
const QStringList kCodes = {"b", "B", "a",  "A1", "a", "10", "9", "",  "\u00C4", "a", "2", "a",
                            "B", "b", "10", "a",  "",  "b",  "a", "Z", "a",      "b", "a"};

void fill(TextList& list, const QStringList& codes) {
    list.rows()->setHeadings({QStringLiteral("Raum"), QStringLiteral("Nr")});
    TextRows::Rows rows = list.rows()->newRows();
    for (int i = 0; i < codes.size(); ++i) rows.add({codes[i], QString::number(i)});
    list.rows()->setRows(std::move(rows));
}

int rowOf(const TextList& list, const QString& number) {
    return int(column(&list, 1).indexOf(number));
}

// The second column of the selected rows, top to bottom.
QStringList selectedNumbers(const TextList& list) {
    QStringList out;
    for (int r : form::selectedRows(&list)) out << list.rows()->text(r, 1);
    return out;
}

void selectRow(TextList& list, int row) {
    list.selectionModel()->select(list.model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A row of an item tree that sorts by a key of its cells, as the student lists' rows did.
class KeyedItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

class TestTextRows : public QObject {
    Q_OBJECT
  private slots:
    void cellsAsGiven();
    void sortsAsTheItemTable_data();
    void sortsAsTheItemTable();
    void sortsByAKeyAsTheItemTree_data();
    void sortsByAKeyAsTheItemTree();
    void selectionAndCurrentRowFollowTheSort();
    void marksStayOnTheirRows();
    void selectedRowsInListOrder();
    void aChangedSelectionIsReported();
};

void TestTextRows::cellsAsGiven() {
    TextList list;
    list.rows()->setHeadings({"Raum", "Kap.", "Art"});
    TextRows::Rows rows = list.rows()->newRows();
    rows.add({QStringLiteral("A")});  // cells left out: empty
    rows.add(
        {QStringLiteral("Büro"), QStringLiteral("30"), QStringLiteral("s"), QStringLiteral("x")});
    rows.add({QString(), QStringLiteral("5")});
    QCOMPARE(rows.size(), 3);
    list.rows()->setRows(std::move(rows));
    QCOMPARE(list.model()->columnCount(), 3);
    QCOMPARE(column(&list, 0), (QStringList{"A", "Büro", ""}));
    QCOMPARE(column(&list, 1), (QStringList{"", "30", "5"}));
    QCOMPARE(column(&list, 2), (QStringList{"", "s", ""}));  // the fourth cell is not kept
    QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kap."));
    QCOMPARE(list.rows()->text(3, 0), QString());
    QCOMPARE(list.rows()->text(0, 3), QString());
    QCOMPARE(list.rows()->text(-1, 0), QString());
    QVERIFY(!(list.model()->flags(list.model()->index(1, 1)) & Qt::ItemIsEditable));

    // New headings start an empty list; a list without headings still has its one column.
    list.rows()->setHeadings({});
    QCOMPARE(rowCount(&list), 0);
    QCOMPARE(list.model()->columnCount(), 1);
}

void TestTextRows::sortsAsTheItemTable_data() {
    QTest::addColumn<int>("sorted");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("codes ascending") << 0 << Qt::AscendingOrder;
    QTest::newRow("codes descending") << 0 << Qt::DescendingOrder;
    QTest::newRow("numbers as texts") << 1 << Qt::AscendingOrder;
}

// The lists it stands in for sorted as QTableWidget and QTreeWidget do: by the characters,
// equal texts in their order in either direction.
void TestTextRows::sortsAsTheItemTable() {
    QFETCH(int, sorted);
    QFETCH(Qt::SortOrder, order);
    QTableWidget items(int(kCodes.size()), 2);
    for (int r = 0; r < kCodes.size(); ++r) {
        items.setItem(r, 0, new QTableWidgetItem(kCodes[r]));
        items.setItem(r, 1, new QTableWidgetItem(QString::number(r)));
    }
    items.sortItems(sorted, order);
    TextList list;
    fill(list, kCodes);
    list.rows()->sort(sorted, order);
    QCOMPARE(column(&list, 0), column(&items, 0));
    QCOMPARE(column(&list, 1), column(&items, 1));
    // A second sort starts from the shown order.
    list.rows()->sort(1 - sorted, Qt::AscendingOrder);
    items.sortItems(1 - sorted, Qt::AscendingOrder);
    QCOMPARE(column(&list, 1), column(&items, 1));
}

void TestTextRows::sortsByAKeyAsTheItemTree_data() {
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("ascending") << Qt::AscendingOrder;
    QTest::newRow("descending") << Qt::DescendingOrder;
}

// A key that ties "a" with "A" and "b" with "B": tied rows keep their order in either
// direction, as in the item tree.
void TestTextRows::sortsByAKeyAsTheItemTree() {
    QFETCH(Qt::SortOrder, order);
    QTreeWidget items;
    items.setColumnCount(2);
    for (int r = 0; r < kCodes.size(); ++r)
        items.addTopLevelItem(new KeyedItem(QStringList{kCodes[r], QString::number(r)}));
    TextList list;
    fill(list, kCodes);
    const TextRows::RowKey key = [](const TextRows& rows, int row) {
        return rows.text(row, 0).toLower();  // any key: the less below ignores the case anyway
    };
    const TextRows::KeyLess less = [](QStringView a, QStringView b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    for (const Qt::SortOrder next : {order, Qt::SortOrder(1 - order)}) {
        items.sortItems(1, next);  // the column plays no part in either
        list.rows()->sortBy(key, less, next);
        QCOMPARE(column(&list, 0), column(&items, 0));
        QCOMPARE(column(&list, 1), column(&items, 1));
    }
}

void TestTextRows::selectionAndCurrentRowFollowTheSort() {
    TextList list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    fill(list, kCodes);
    for (const char* number : {"9", "4", "0"}) selectRow(list, rowOf(list, number));
    list.selectionModel()->setCurrentIndex(list.model()->index(rowOf(list, "8"), 0),
                                           QItemSelectionModel::NoUpdate);
    QCOMPARE(selectedNumbers(list), (QStringList{"0", "4", "9"}));

    list.rows()->sort(0, Qt::AscendingOrder);
    // "b" (0) now comes after the three "a": 4 and 9 before it, in their order.
    QCOMPARE(selectedNumbers(list), (QStringList{"4", "9", "0"}));
    QCOMPARE(list.rows()->text(list.currentIndex().row(), 1), QStringLiteral("8"));
    QCOMPARE(form::firstSelectedRow(&list), rowOf(list, "4"));

    list.rows()->sort(0, Qt::DescendingOrder);
    QCOMPARE(selectedNumbers(list), (QStringList{"0", "4", "9"}));
    QCOMPARE(list.rows()->text(list.currentIndex().row(), 1), QStringLiteral("8"));
}

void TestTextRows::marksStayOnTheirRows() {
    TextList list;
    fill(list, {"c", "a", "b"});
    const QColor red(128, 0, 0);
    list.rows()->mark({true, false, true}, 1, red);
    QCOMPARE(boldTexts(&list, 1), (QStringList{"0", "2"}));
    QVERIFY(boldTexts(&list, 0).isEmpty());
    const auto colour = [&list](int row, int c) {
        return list.model()->index(row, c).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    QCOMPARE(colour(0, 0), red);
    QCOMPARE(colour(2, 1), red);
    QVERIFY(!list.model()->index(1, 0).data(Qt::ForegroundRole).isValid());

    list.rows()->sort(0, Qt::AscendingOrder);
    QCOMPARE(column(&list, 1), (QStringList{"1", "2", "0"}));
    QCOMPARE(boldTexts(&list, 1), (QStringList{"2", "0"}));
    QCOMPARE(colour(1, 0), red);
    // New marks replace the old ones; new rows have none.
    list.rows()->mark({true, false, false}, 1);
    QCOMPARE(boldTexts(&list, 1), QStringList{"1"});
    QVERIFY(!list.model()->index(0, 0).data(Qt::ForegroundRole).isValid());
    fill(list, {"c", "a", "b"});
    QVERIFY(boldTexts(&list, 1).isEmpty());
}

void TestTextRows::selectedRowsInListOrder() {
    TextList list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    fill(list, kCodes);
    QCOMPARE(form::selectedRows(&list), QList<int>());
    QCOMPARE(form::firstSelectedRow(&list), -1);
    // Chosen bottom up, as separate pieces and as one range that overlaps one of them.
    selectRow(list, 7);
    selectRow(list, 5);
    selectRow(list, 2);
    list.selectionModel()->select(
        QItemSelection(list.model()->index(6, 0), list.model()->index(8, 1)),
        QItemSelectionModel::Select);
    // One cell of a row is not the row.
    list.selectionModel()->select(list.model()->index(9, 0), QItemSelectionModel::Select);
    QCOMPARE(form::selectedRows(&list), (QList<int>{2, 5, 6, 7, 8}));
    QCOMPARE(form::firstSelectedRow(&list), 2);
}

void TestTextRows::aChangedSelectionIsReported() {
    TextList list;
    fill(list, kCodes);
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changed(&list, &TextList::itemSelectionChanged);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(1, 0)).center());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(form::selectedRows(&list), QList<int>{1});

    // A refill drops the selection without a word from the list; its owner hears it once.
    int reported = 0;
    form::refill(
        &list,
        [&] {
            fill(list, {"x", "y"});
        },
        [&] { ++reported; });
    QCOMPARE(reported, 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!list.selectionModel()->hasSelection());
    QCOMPARE(column(&list), (QStringList{"x", "y"}));
    form::refill(
        &list, [&] { fill(list, {"z"}); }, [&] { ++reported; });
    QCOMPARE(reported, 1);  // nothing was selected
}

QTEST_MAIN(TestTextRows)
#include "tst_textrows.moc"
