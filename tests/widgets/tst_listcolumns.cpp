// Every list of every window on the large school: its columns fit the list, and a press in any
// column of any row shown never scrolls it sideways.

#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/Windows.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <memory>

using globalsModule::g;

namespace {

// Nothing for a view without columns: a header is a view itself, and so is a plain list.
QHeaderView* headerOf(QAbstractItemView* list) {
    if (auto* tree = qobject_cast<QTreeView*>(list)) return tree->header();
    if (auto* table = qobject_cast<QTableView*>(list)) return table->horizontalHeader();
    return nullptr;
}

}  // namespace

class TestListColumns : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pressesNeverScrollSideways_data();
    void pressesNeverScrollSideways();
    // Runs after each data row, also after a failed one, so the reset does not depend on how far
    // the test got.
    void cleanup() { windows::reset(); }

  private:
    // Created once in initTestCase and kept for all data rows, so the school is filled in a single
    // time; the fixture itself is gone after that function.
    std::unique_ptr<TestProgram> program_;
};

void TestListColumns::initTestCase() {
    program_ = std::make_unique<TestProgram>();
    ExamFixture f(program_->openDatabase());
    f.largeSchool();
    f.makeCurrent();
}

void TestListColumns::pressesNeverScrollSideways_data() {
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<bool>("oral");  // the side of the windows that serve both
    // clang-format off
    for (const char* name : {"SetzeMndl", "SetzeSchrftl", "Aufsichten", "schrPrfAufs", "mndlPrfAufs",
                             "mndlEinsatz", "LehrerSperren", "mndlPrfAussch", "mndlPruefngen",
                             "Pruefungn", "PruefungsgruppenAbi", "SchrftlPruefngen", "ZeitenSchrftl",
                             "PruefdatenM", "PruefdatenS", "Raumkoppl", "mDrucken", "sDrucken",
                             "JahrgAbi", "JahrgSEKI", "LehrerFachRaum", "Startfenster"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // These two windows run a second time with oral set to false. The suffix keeps their row names
    // distinct from those above.
    for (const char* name : {"Aufsichten", "LehrerSperren"})
        QTest::newRow(qPrintable(QStringLiteral("%1, written").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << false;
    // clang-format on
}

void TestListColumns::pressesNeverScrollSideways() {
    QFETCH(QString, windowClass);
    QFETCH(bool, oral);
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    // Set before the window is opened, so that it already finds the right side while it is being
    // built.
    g.mndl = oral;
    QVERIFY(windows::open(windowClass));
    BaseWindow* window = nullptr;
    // open() is used only for success or failure here, so the window is looked up by its class
    // name among the open ones.
    for (BaseWindow* w : windows::openWindows())
        if (QLatin1String(w->metaObject()->className()) == windowClass) window = w;
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    int lists = 0;
    for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
        // Skips lists on hidden pages, and the headers that findChildren returns along with the
        // lists.
        if (!list->isVisibleTo(window) || !headerOf(list)) continue;
        ++lists;
        // Used in failure messages only; the index tells apart lists that share an object name.
        const QString name = list->objectName() + QLatin1Char('(') +
                             list->property("index").toString() + QLatin1Char(')');
        QHeaderView* header = headerOf(list);
        int width = 0;
        QList<int> columns;
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c)) {
                width += header->sectionSize(c);
                columns << c;
            }
        // A list whose columns are all hidden still counts as found, but has nothing to measure or
        // press.
        if (columns.isEmpty()) continue;
        // Exactly, without a scroll bar; the times sheet's user may widen its columns.
        QVERIFY2(width == list->viewport()->width() ||
                     list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff,
                 qPrintable(QStringLiteral("%1: %2 px of columns in %3 px")
                                .arg(name)
                                .arg(width)
                                .arg(list->viewport()->width())));
        // Taken once, before the presses. If a press shortens the list, the later index is
        // invalid, its rectangle is empty and the cell is skipped.
        const int rows = list->model()->rowCount();
        // First, middle and last row: 101 rows give 0, 50 and 100. An empty list gives 0, 0 and
        // -1; the -1 is dropped here and row 0 ends at the empty rectangle. Visibility is asked
        // again each time because a press may hide the list.
        for (const int row : {0, rows / 2, rows - 1}) {
            if (row < 0 || !list->isVisible()) continue;
            for (const int c : columns) {
                const QModelIndex index = list->model()->index(row, c);
                list->scrollTo(index);
                // Cut to the viewport, so that the click lands on a visible part even when the
                // cell is wider or taller than what is shown.
                QRect cell = list->visualRect(index) & list->viewport()->rect();
                if (cell.isEmpty()) continue;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
                // Fails for a sideways scroll from scrollTo() as well as from the press.
                QVERIFY2(
                    list->horizontalScrollBar()->value() == 0,
                    qPrintable(QStringLiteral("%1, row %2, column %3").arg(name).arg(row).arg(c)));
            }
        }
    }
    // Without this, a window in which no list was found would pass.
    QVERIFY(lists > 0);
}

QTEST_MAIN(TestListColumns)

#include "tst_listcolumns.moc"
