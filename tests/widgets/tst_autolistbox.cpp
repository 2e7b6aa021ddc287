/*
 * Checks how an Autolistbox answers the pointer and header presses: which rows it asks to repaint,
 * what colours end up in a grabbed image, and how a sort moves rows. Each test builds a Rooms,
 * which fills, sizes and shows a WatchedList that logs InvalidateCell calls before passing them
 * on. Repaint tests clear the log once the list is shown, act, and compare the log in call order.
 * Paint tests place the real cursor, grab the viewport and read single pixels.
 */
#include "support/Texts.h"
#include "widgets/ui/Autolistbox.h"

#include <QHeaderView>
#include <QTest>

namespace {

const QColor kStripe(229, 252, 255);
const QColor kTint(150, 200, 255);

// Records the rows it is asked to repaint: "r" for a row, "all" for every cell.
class WatchedList : public Autolistbox {
  public:
    QStringList invalidated;
    void InvalidateCell(qint64 row, qint64 column) override {
        // The column is not logged, so calls for (2, 0) and (2, -1) both read "2"; the call is
        // still passed on so that the list repaints as usual.
        invalidated << (row == -1 && column == -1 ? QStringLiteral("all") : QString::number(row));
        Autolistbox::InvalidateCell(row, column);
    }
};

// A shown list of codes and names, one row 20 pixels high.
struct Rooms {
    WatchedList list;
    explicit Rooms(const QStringList& codes) {
        list.rows()->setHeadings({QStringLiteral("Kürzel"), QStringLiteral("Raum")});
        TextRows::Rows rows = list.rows()->newRows();
        for (const QString& code : codes) rows.add({code, QStringLiteral("Raum ") + code});
        list.rows()->setRows(std::move(rows));
        list.verticalHeader()->setDefaultSectionSize(20);
        list.horizontalHeader()->setDefaultSectionSize(80);
        list.resize(200, 160);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }
    // Half of the 20 pixel row height down, so the point is in the middle of the row; x 5 lies in
    // the 80 pixel wide first column.
    QPoint inRow(int row) const { return {5, list.rowViewportPosition(row) + 10}; }
    QStringList column0() const { return column(&list); }
    // The pointer is read while painting.
    QImage shotWithPointerAt(QPoint viewportPoint) {
        QCursor::setPos(list.viewport()->mapToGlobal(viewportPoint));
        return list.viewport()->grab().toImage();
    }
    QColor pixel(const QImage& shot, int row, int x) const {
        return shot.pixelColor(x, list.rowViewportPosition(row) + 1);
    }
};

}  // namespace

class TestAutolistbox : public QObject {
    Q_OBJECT
  private slots:
    void moveRepaintsRowsAroundThePointer_data();
    void moveRepaintsRowsAroundThePointer();
    void pointerEventsReachTheList();
    void stripesTintAndSelectedRow();
    void headerPressSortsStripesStay();
};

void TestAutolistbox::moveRepaintsRowsAroundThePointer_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pointerRow");  // -1: below the last row
    QTest::addColumn<QString>("repainted");
    QTest::newRow("first row") << 5 << 0 << "0,1,2";
    // The order counts: the pointer's row, then up to two rows above it, nearest first, then up to
    // two below. Rows outside the list are left out, as the first and last row cases show.
    QTest::newRow("middle row") << 5 << 2 << "2,1,0,3,4";
    QTest::newRow("last row") << 5 << 4 << "4,3,2";
    QTest::newRow("second of two") << 2 << 1 << "1,0";
    QTest::newRow("below the last row") << 3 << -1 << "all";
    QTest::newRow("empty list") << 0 << -1 << "all";
}

void TestAutolistbox::moveRepaintsRowsAroundThePointer() {
    QFETCH(int, rows);
    QFETCH(int, pointerRow);
    QFETCH(QString, repainted);
    QStringList codes;
    for (int i = 0; i < rows; ++i) codes << QString::number(100 + i);
    Rooms t(codes);
    // Five rows of 20 pixels end at y 100, so y 150 is below the last row in each case that uses
    // it.
    const QPoint at = pointerRow >= 0 ? t.inRow(pointerRow) : QPoint(5, 150);
    QCOMPARE(t.list.RowFromXY(at.x(), at.y()), qint64(pointerRow));
    // Filling and showing the list may have logged calls of their own.
    t.list.invalidated.clear();
    t.list.Event_MouseMove(at.x(), at.y());
    QCOMPARE(t.list.invalidated.join(','), repainted);
}

void TestAutolistbox::pointerEventsReachTheList() {
    Rooms t({"A1", "A2", "A3"});
    t.list.invalidated.clear();
    // Item views receive pointer events on their viewport, so the event goes there and not to the
    // list itself.
    QMouseEvent move(QEvent::MouseMove, t.inRow(1), t.list.viewport()->mapToGlobal(t.inRow(1)),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(t.list.viewport(), &move);
    QCOMPARE(t.list.invalidated.join(','), QStringLiteral("1,0,2"));
    t.list.invalidated.clear();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(t.list.viewport(), &leave);
    QCOMPARE(t.list.invalidated, QStringList{"all"});
}

void TestAutolistbox::stripesTintAndSelectedRow() {
    Rooms t({"A1", "A2", "A3", "A4"});
    QImage shot = t.shotWithPointerAt(t.inRow(2));
    QCOMPARE(t.pixel(shot, 0, 1), kStripe);
    QCOMPARE(t.pixel(shot, 0, 78), QColor(Qt::white));  // a stripe leaves 3 pixels out
    QCOMPARE(t.pixel(shot, 1, 1), QColor(Qt::white));
    // Row 2 is one of the striped rows, so the tint has to be painted over the stripe.
    QCOMPARE(t.pixel(shot, 2, 1), kTint);
    QCOMPARE(t.pixel(shot, 2, 78), kTint);  // the tint covers the whole cell
    QCOMPARE(t.pixel(shot, 3, 1), QColor(Qt::white));

    t.list.selectRow(3);
    shot = t.shotWithPointerAt(t.inRow(3));
    const QColor selected = t.pixel(shot, 3, 1);
    // The pointer is on the selected row, yet the selection colour wins over the tint. Its shade
    // is not fixed here, only that it differs from the other three.
    QVERIFY(selected != kTint && selected != QColor(Qt::white) && selected != kStripe);
    QCOMPARE(t.pixel(shot, 2, 1), kStripe);  // no longer under the pointer

    shot = t.shotWithPointerAt({5, 150});  // over no row: no tint anywhere
    QCOMPARE(t.pixel(shot, 2, 1), kStripe);
}

void TestAutolistbox::headerPressSortsStripesStay() {
    Rooms t({"b2", "c3", "a1"});
    QHeaderView* header = t.list.horizontalHeader();
    const QPoint onCode(header->sectionViewportPosition(0) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onCode);
    QCOMPARE(t.list.SortedColumn(), 0);
    QCOMPARE(t.column0(), (QStringList{"a1", "b2", "c3"}));
    QCOMPARE(column(&t.list, 1),
             (QStringList{"Raum a1", "Raum b2", "Raum c3"}));  // rows move whole
    // With the pointer off the rows no tint hides the stripes. They go by position: "b2" had one
    // in row 0 and loses it in row 1.
    QImage shot = t.shotWithPointerAt({5, 150});
    QCOMPARE(t.pixel(shot, 0, 1), kStripe);
    QCOMPARE(t.pixel(shot, 1, 1), QColor(Qt::white));

    // A second press on the same heading turns the order round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onCode);
    QCOMPARE(t.column0(), (QStringList{"c3", "b2", "a1"}));
    shot = t.shotWithPointerAt({5, 150});
    QCOMPARE(t.pixel(shot, 0, 1), kStripe);
}

QTEST_MAIN(TestAutolistbox)
#include "tst_autolistbox.moc"
