/*
 * Checks a table list that remembers one chosen cell and paints it highlighted over striped rows,
 * apart from Qt's own selection. The Alphabet fixture fills the list from its Open signal and
 * records each CellClick, while WatchedList records the repaint requests. The tests send mouse
 * events to the viewport or call the list's event methods directly, then compare the recorded
 * calls, the chosen row and column, and pixels from a grabbed picture.
 */
#include "widgets/ui/SelectCellLB.h"

#include <QHeaderView>
#include <QTest>

namespace {

// Background expected in row 0; row 1 stays white.
const QColor kStripe(229, 252, 255);

// Records the cells it is asked to repaint.
class WatchedList : public SelectCellLB {
  public:
    QList<QPair<qint64, qint64>> invalidated;
    // state() is protected in Qt's item views, so the subclass has to pass the answer on.
    bool editing() const { return state() == EditingState; }
    // Notes the cell and then hands on to the base class, so the list behaves as it would without
    // the recording.
    void InvalidateCell(qint64 row, qint64 column) override {
        invalidated.append({row, column});
        SelectCellLB::InvalidateCell(row, column);
    }
};

// The alphabet list of the editors: A to N in row 0, O to Z in row 1.
struct Alphabet {
    WatchedList list;
    QList<QList<qint64>> clicks;
    // The handlers must be connected before Event_Open, since the Open handler creates the rows,
    // columns and items.
    Alphabet() {
        QObject::connect(&list, &SelectCellLB::Open, [this] {
            list.setRowCount(2);
            list.setColumnCount(14);
            // Row and column come from the letter's index: O is 14 and lands in row 1, column 0; Z
            // is 25 and lands in column 11. The last two cells of row 1 therefore have no item.
            for (int i = 0; i < 26; ++i)
                list.setItem(i / 14, i % 14, new QTableWidgetItem(QString(QChar('A' + i))));
        });
        QObject::connect(&list, &SelectCellLB::CellClick,
                         [this](qint64 r, qint64 c, qint64 x, qint64 y) {
                             clicks.append({r, c, x, y});
                         });
        list.horizontalHeader()->hide();
        // The click test takes its bounds for x and y from these sizes, 24 and 20, so change them
        // together.
        list.horizontalHeader()->setDefaultSectionSize(24);
        list.verticalHeader()->setDefaultSectionSize(20);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.resize(14 * 24 + 10, 2 * 20 + 10);
        list.Event_Open();
        list.show();
    }
    // visualRect answers in viewport coordinates, which suits both the mouse events sent to the
    // viewport and the pictures grabbed from it.
    QPoint centre(int row, int column) const {
        return list.visualRect(list.model()->index(row, column)).center();
    }
    // A pixel of the cell's background, left of its text, and one in its right-hand gap.
    QColor background(const QImage& shot, int row, int column) const {
        const QRect r = list.visualRect(list.model()->index(row, column));
        return shot.pixelColor(r.left() + 1, r.top() + 1);
    }
    QColor gap(const QImage& shot, int row, int column) const {
        const QRect r = list.visualRect(list.model()->index(row, column));
        return shot.pixelColor(r.right() - 1, r.top() + 1);
    }
    QImage shot() { return list.viewport()->grab().toImage(); }
};

}  // namespace

class TestSelectCellLB : public QObject {
    Q_OBJECT
  private slots:
    void clickedCellIsHighlightedOthersStriped();
    void doubleClickIsTwoCellClicks();
    void openingForgetsTheChosenCellRefillKeepsIt();
};

void TestSelectCellLB::clickedCellIsHighlightedOthersStriped() {
    Alphabet t;
    QVERIFY(QTest::qWaitForWindowExposed(&t.list));
    // -1 stands for no chosen cell.
    QCOMPARE(t.list.SelectedRow(), -1);
    QImage shot = t.shot();
    for (int c = 0; c < 14; ++c) {
        QCOMPARE(t.background(shot, 0, c), kStripe);
        QCOMPARE(t.background(shot, 1, c), QColor(Qt::white));
    }
    QVERIFY(t.gap(shot, 0, 3) != kStripe);  // the stripe leaves the right edge out

    QTest::mouseClick(t.list.viewport(), Qt::LeftButton, {}, t.centre(1, 2));
    QCOMPARE(t.clicks.size(), 1);
    QCOMPARE(t.clicks[0].mid(0, 2), (QList<qint64>{1, 2}));
    QVERIFY(t.clicks[0][2] > 0 && t.clicks[0][2] < 24);  // x and y within the cell
    QVERIFY(t.clicks[0][3] > 0 && t.clicks[0][3] < 20);
    QCOMPARE(t.list.SelectedRow(), 1);
    QCOMPARE(t.list.SelectedColumn(), 2);
    // Nothing was chosen before, so only the new cell is repainted.
    QCOMPARE(t.list.invalidated, (QList<QPair<qint64, qint64>>{{1, 2}}));
    const QColor highlight = t.list.palette().color(QPalette::Highlight);
    shot = t.shot();
    QCOMPARE(t.background(shot, 1, 2), highlight);
    QVERIFY(t.gap(shot, 1, 2) != highlight);
    QVERIFY(t.list.selectedItems().isEmpty());  // the list's own click handling never ran

    t.list.invalidated.clear();
    t.list.selectRow(1);  // a selected row is painted like any other
    QTest::mouseClick(t.list.viewport(), Qt::LeftButton, {}, t.centre(0, 5));
    // When the choice moves, the old cell is repainted first to lose its highlight, then the new
    // one.
    QCOMPARE(t.list.invalidated, (QList<QPair<qint64, qint64>>{{1, 2}, {0, 5}}));
    shot = t.shot();
    QCOMPARE(t.background(shot, 1, 2), QColor(Qt::white));
    QCOMPARE(t.background(shot, 0, 5), highlight);
    // This cell lies in the row selected above and must still show the plain background.
    QCOMPARE(t.background(shot, 1, 7), QColor(Qt::white));
}

void TestSelectCellLB::doubleClickIsTwoCellClicks() {
    Alphabet t;
    QVERIFY(QTest::qWaitForWindowExposed(&t.list));
    // With every trigger allowed, a click that reached Qt's own handling could open an editor,
    // which gives the check on editing() below its meaning.
    t.list.setEditTriggers(QAbstractItemView::AllEditTriggers);
    // What a double click delivers: press, release, double-click press, release.
    QTest::mouseClick(t.list.viewport(), Qt::LeftButton, {}, t.centre(0, 0));
    QTest::mouseDClick(t.list.viewport(), Qt::LeftButton, {}, t.centre(0, 0));
    QTest::mouseRelease(t.list.viewport(), Qt::LeftButton, {}, t.centre(0, 0));
    QCOMPARE(t.clicks.size(), 2);
    QVERIFY(!t.list.editing());  // no cell edit started
    // The first click repaints the new cell only; the second repaints the old and the new one,
    // which are the same cell, making three.
    QCOMPARE(t.list.invalidated,
             (QList<QPair<qint64, qint64>>{{0, 0}, {0, 0}, {0, 0}}));  // chosen again
}

void TestSelectCellLB::openingForgetsTheChosenCellRefillKeepsIt() {
    Alphabet t;
    t.list.Event_CellClick(1, 3, 2, 2);
    // The choice is held as row and column, so it outlives the items that are removed here.
    t.list.clear();
    t.list.setItem(1, 3, new QTableWidgetItem(QStringLiteral("R")));
    QCOMPARE(t.list.SelectedRow(), 1);
    QCOMPARE(t.list.SelectedColumn(), 3);
    // Starts at a value other than -1, so that the check below passes only if the handler ran and
    // the choice had been reset before Open was emitted.
    qint64 rowSeenByOpen = 0;
    connect(&t.list, &SelectCellLB::Open, [&] { rowSeenByOpen = t.list.SelectedRow(); });
    t.list.Event_Open();
    QCOMPARE(rowSeenByOpen, -1);
    QCOMPARE(t.list.SelectedColumn(), -1);
}

QTEST_MAIN(TestSelectCellLB)
#include "tst_selectcelllb.moc"
