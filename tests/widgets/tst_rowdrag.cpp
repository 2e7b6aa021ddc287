#include "widgets/ui/RowDrag.h"

#include "support/DropEvents.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

using dropevents::send;

// A shown list whose hidden first column holds the row's number and whose second its name;
// in a window of its own unless one is given.
struct List : QTreeWidget {
    explicit List(const QStringList& numbers, QWidget* window = nullptr) : QTreeWidget(window) {
        setColumnCount(2);
        for (const QString& n : numbers)
            addTopLevelItem(new QTreeWidgetItem({n, QStringLiteral("Name ") + n}));
        setColumnWidth(0, 0);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        resize(200, 200);
        show();
    }
    void select(std::initializer_list<int> rows) {
        for (const int r : rows) topLevelItem(r)->setSelected(true);
    }
    // The middle of a row in the list's own coordinates.
    QPoint inRow(int row) const {
        return viewport()->mapTo(this, visualItemRect(topLevelItem(row)).center());
    }
};

// A target list that records what lands on it.
struct Target : List {
    QList<RowDrag::Drop> drops;
    explicit Target(QWidget* window) : List({"1", "2", "3", "4"}, window) {
        RowDrag::makeTarget(this, [this](const RowDrag::Drop& d) { drops << d; });
    }
};

// A window for lists side by side.
struct Window : QWidget {
    Window() {
        resize(700, 220);
        show();
    }
};

// A mouse event at a point in the list's own coordinates.
void mouse(QAbstractItemView* list, QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
    QWidget* viewport = list->viewport();
    const QPoint at = viewport->mapFrom(list, pos);
    QMouseEvent event(type, at, viewport->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

}  // namespace

class TestRowDrag : public QObject {
    Q_OBJECT
  private slots:
    void dropFromOwnListLandsOnTheRow();
    void dropFromElsewhereRefused_data();
    void dropFromElsewhereRefused();
    void targetAsksWhereTheDragMayLand();
    void sourceChoosesWhatItCarries();
    void pressAndMoveStartsDragNotSelection();
};

void TestRowDrag::dropFromOwnListLandsOnTheRow() {
    Window board;
    List exams({"7", "8", "9"}, &board);
    RowDrag::makeSource(&exams);
    exams.select({2, 0});
    Target rooms(&board);

    std::unique_ptr<QMimeData> data(RowDrag::dragData(&exams, 0));
    QVERIFY(data);
    QVERIFY(!data->hasText());  // private: nothing for text fields or other programs
    QVERIFY(dropevents::dragTo(&rooms, data.get(), rooms.inRow(2)));

    QCOMPARE(rooms.drops.size(), 1);
    const RowDrag::Drop& drop = rooms.drops[0];
    QCOMPARE(drop.drag.texts, QStringList({"7", "9"}));  // top to bottom, not in selection order
    QCOMPARE(drop.drag.source, &exams);
    QCOMPARE(RowDrag::rowAt(&rooms, drop.pos), 2);
    QCOMPARE(drop.pos, rooms.inRow(2));
}

void TestRowDrag::dropFromElsewhereRefused_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("plain text of another program") << "text";
    QTest::newRow("own type, another running copy") << "copy";
    QTest::newRow("own type, damaged") << "damaged";
    QTest::newRow("a list that is gone") << "gone";
    QTest::newRow("a list that is no source") << "nosource";
    QTest::newRow("a list of another window") << "window";
}

void TestRowDrag::dropFromElsewhereRefused() {
    QFETCH(QString, from);
    Window board;
    Target rooms(&board);
    QTreeWidget plain(&board);
    auto exams = std::make_unique<List>(QStringList{"7"}, from == "window" ? nullptr : &board);
    RowDrag::makeSource(exams.get());
    exams->select({0});
    std::unique_ptr<QMimeData> data(RowDrag::dragData(exams.get(), 0));
    QByteArray bytes = data->data(RowDrag::kMimeType);
    if (from == "text") {
        data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("7"));
    } else if (from == "copy") {
        bytes[3] = char(bytes[3] ^ 0x10);  // the run's key comes first
        data->setData(RowDrag::kMimeType, bytes);
    } else if (from == "damaged") {
        bytes.chop(3);
        data->setData(RowDrag::kMimeType, bytes);
    } else if (from == "gone") {
        exams.reset();
    } else if (from == "nosource") {
        data.reset(RowDrag::pack(&plain, {"7"}));
    }

    // Rows of another window are a drag of this run, but not one this window started.
    QCOMPARE(bool(RowDrag::readDrag(data.get())), from == "window");
    QVERIFY(!send(&rooms, QEvent::DragEnter, data.get(), rooms.inRow(1)));
    QVERIFY(!dropevents::dragTo(&rooms, data.get(), rooms.inRow(1)));
    QVERIFY(rooms.drops.isEmpty());
}

void TestRowDrag::targetAsksWhereTheDragMayLand() {
    Window board;
    List teachers({"Mül"}, &board);
    RowDrag::makeSource(&teachers);
    teachers.select({0});
    List column({"", "Sch", ""}, &board);
    QList<int> asked;
    int dropped = 0;
    // An occupied slot refuses, as a board's check would.
    RowDrag::makeTarget(
        &column, [&](const RowDrag::Drop&) { ++dropped; },
        [&](const RowDrag::Drop& d) {
            const int row = RowDrag::rowAt(&column, d.pos);
            asked << row;
            return row >= 0 && column.topLevelItem(row)->text(0).isEmpty();
        });
    std::unique_ptr<QMimeData> data(RowDrag::dragData(&teachers, 0));

    QVERIFY(send(&column, QEvent::DragEnter, data.get(), column.inRow(1)));
    QVERIFY(!send(&column, QEvent::DragMove, data.get(), column.inRow(1)));
    QVERIFY(send(&column, QEvent::DragMove, data.get(), column.inRow(2)));
    QVERIFY(!send(&column, QEvent::Drop, data.get(), column.inRow(1)));
    QCOMPARE(dropped, 0);
    QVERIFY(send(&column, QEvent::DragEnter, data.get(), column.inRow(0)));
    QVERIFY(send(&column, QEvent::Drop, data.get(), column.inRow(0)));
    QCOMPARE(dropped, 1);
    QCOMPARE(asked, QList<int>({1, 2, 1, 0}));
}

void TestRowDrag::sourceChoosesWhatItCarries() {
    // Like the exam list: a placed exam (italic number) is not dragged; the window notes
    // the row the drag starts on.
    List exams({"7", "8"});
    QFont placed = exams.topLevelItem(1)->font(0);
    placed.setItalic(true);
    exams.topLevelItem(1)->setFont(0, placed);
    int startRow = -2;
    RowDrag::makeSource(&exams, [&](QAbstractItemView*, int row) {
        startRow = row;
        const QTreeWidgetItem* item = exams.topLevelItem(row);
        return item->font(0).italic() ? QStringList() : QStringList{item->text(0)};
    });

    QVERIFY(!RowDrag::dragData(&exams, 1));
    QCOMPARE(startRow, 1);
    std::unique_ptr<QMimeData> data(RowDrag::dragData(&exams, 0));
    QVERIFY(data);
    QCOMPARE(RowDrag::readDrag(data.get())->texts, QStringList{"7"});
    QCOMPARE(startRow, 0);
}

void TestRowDrag::pressAndMoveStartsDragNotSelection() {
    List exams({"7", "8", "9"});
    exams.setSelectionMode(QAbstractItemView::SingleSelection);
    QList<int> starts;
    RowDrag::makeSource(&exams, [&](QAbstractItemView* list, int row) {
        starts << row;
        return RowDrag::selectedTexts(list);
    });
    QVERIFY(QTest::qWaitForWindowExposed(&exams));

    const QPoint press = exams.inRow(0);
    mouse(&exams, QEvent::MouseButtonPress, press, Qt::LeftButton);
    mouse(&exams, QEvent::MouseMove, press + QPoint(0, 1), Qt::LeftButton);
    QVERIFY(starts.isEmpty());  // not yet moved far enough
    mouse(&exams, QEvent::MouseMove, exams.inRow(2), Qt::LeftButton);
    mouse(&exams, QEvent::MouseMove, exams.inRow(1), Qt::LeftButton);
    QCOMPARE(starts, QList<int>{0});  // once per press, from the pressed row
    QCOMPARE(RowDrag::selectedTexts(&exams), QStringList{"7"});

    // A press beside the rows starts nothing.
    starts.clear();
    const QPoint below(20, exams.height() - 8);
    mouse(&exams, QEvent::MouseButtonPress, below, Qt::LeftButton);
    mouse(&exams, QEvent::MouseMove, below - QPoint(0, 40), Qt::LeftButton);
    QVERIFY(starts.isEmpty());
}

QTEST_MAIN(TestRowDrag)
#include "tst_rowdrag.moc"
