// The form builder: every kind of control at its window place (on the window, on rectangles,
// on tab pages), reached by name and index; labels that follow their rectangle's state; lists
// whose headings show whole; typing limits that hold for typing only; the list helpers.

#include "shell/ui/BaseWindow.h"
#include "support/Pixels.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Autolistbox.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/Form.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

QList<form::Control> sampleForm() {
    using namespace form;
    using K = Kind;
    const On page0{"Tabs", 0};
    const On page1{"Tabs", 1};
    // clang-format off
    return {
        {"Panel",    -1, K::Rectangle,      {},       {10, 10, 300, 200},  {},                 fill(0xE7FEFD)},
        {"s",         0, K::Label,          "Panel",  {20, 20, 120, 20},   "Blau",             bold().colour(0x0000FF)},
        {"s",         2, K::Label,          "Panel",  {20, 50, 120, 40},   "zwei\rZeilen",     colour(0xFF0000)},
        {"Go",       -1, K::Bevel,          "Panel",  {150, 20, 100, 24},  "Los"},
        {"Inner",    -1, K::RoundRectangle, "Panel",  {150, 100, 150, 100},{},                 fill(0xEEEEEE)},
        {"Choice",    0, K::Radio,          "Inner",  {160, 110, 60, 20},  "eins"},
        {"Choice",    1, K::Radio,          "Inner",  {230, 110, 60, 20},  "zwei"},
        {"Name",     -1, K::Field,          {},       {10, 220, 80, 22},   {},                 limit(4)},
        {"Notes",    -1, K::TextArea,       {},       {100, 220, 100, 40}},
        {"Push",     -1, K::PushButton,     {},       {210, 220, 80, 20},  "Drück"},
        {"Pic",      -1, K::PictureButton,  {},       {300, 220, 26, 26}},
        {"Paint",    -1, K::Canvas,         {},       {330, 220, 20, 20}},
        {"Toggle",   -1, K::Check,          {},       {360, 220, 100, 22}},
        {"Box",      -1, K::CheckBox,       {},       {10, 250, 80, 20},   "Kasten"},
        {"Pop",      -1, K::Popup,          {},       {100, 270, 80, 22},  "a\tb\tc"},
        {"Tabs",     -1, K::TabPanel,       {},       {320, 10, 300, 200}, "Eins\tZwei"},
        {"Tree",     -1, K::List,           page0,    {330, 50, 280, 100}, "Nr\tKürzel\tName", widths({0, 20}).hideFirstColumn().multiSelect().sortable()},
        {"Table",    -1, K::Table,          page1,    {330, 50, 140, 100}, "A\tB"},
        {"Auto",     -1, K::AutoList,       page1,    {480, 50, 130, 100}, "Kürzel\tFach",     widths({20})},
        {"OnPage",   -1, K::Rectangle,      page1,    {330, 160, 100, 40}},
        {"Deep",     -1, K::Label,          "OnPage", {340, 170, 80, 20},  "tief"},
        {"Cells",    -1, K::CellList,       {},       {10, 300, 200, 100}, "X\tY"},
    };
    // clang-format on
}

class FormWindow : public BaseWindow {
  public:
    FormWindow() : BaseWindow(false) {
        buildForm(sampleForm());
        setContentSize(640, 420);
    }
};

QRect placeOf(const BaseWindow& w, const QWidget* control) {
    return {control->mapTo(w.content(), QPoint()), control->size()};
}

}  // namespace

class TestForm : public QObject {
    Q_OBJECT
  private slots:
    void everyKindAtItsPlace_data();
    void everyKindAtItsPlace();
    void controlsByNameAndIndex();
    void labelsFollowTheirRectangle();
    void listsAndHeadings();
    void typingLimit_data();
    void typingLimit();
    void programValueShowsItsStart();
    void refillReportsADroppedSelection_data();
    void refillReportsADroppedSelection();
    void chosenRows();
};

void TestForm::everyKindAtItsPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("place");
    // clang-format off
    QTest::newRow("rectangle")       << "Panel"  << -1 << "QFrame"           << QRect(10, 10, 300, 200);
    QTest::newRow("label on it")     << "s"      <<  0 << "QLabel"           << QRect(20, 20, 120, 20);
    QTest::newRow("bevel")           << "Go"     << -1 << "QPushButton"      << QRect(150, 20, 100, 24);
    QTest::newRow("round rectangle") << "Inner"  << -1 << "QFrame"           << QRect(150, 100, 150, 100);
    QTest::newRow("radio, nested")   << "Choice" <<  1 << "QRadioButton"     << QRect(230, 110, 60, 20);
    QTest::newRow("field")           << "Name"   << -1 << "QLineEdit"        << QRect(10, 220, 80, 22);
    QTest::newRow("text area")       << "Notes"  << -1 << "QPlainTextEdit"   << QRect(100, 220, 100, 40);
    QTest::newRow("push button")     << "Push"   << -1 << "QPushButton"      << QRect(210, 220, 80, 20);
    QTest::newRow("picture button")  << "Pic"    << -1 << "AutoButton"       << QRect(300, 220, 26, 26);
    QTest::newRow("canvas")          << "Paint"  << -1 << "Canvas"           << QRect(330, 220, 20, 20);
    QTest::newRow("check")           << "Toggle" << -1 << "class_iOS_Button" << QRect(360, 220, 100, 22);
    QTest::newRow("check box")       << "Box"    << -1 << "QCheckBox"        << QRect(10, 250, 80, 20);
    QTest::newRow("popup")           << "Pop"    << -1 << "QComboBox"        << QRect(100, 270, 80, 22);
    QTest::newRow("tab panel")       << "Tabs"   << -1 << "QTabWidget"       << QRect(320, 10, 300, 200);
    QTest::newRow("list on page 0")  << "Tree"   << -1 << "QTreeWidget"      << QRect(330, 50, 280, 100);
    QTest::newRow("table on page 1") << "Table"  << -1 << "QTableWidget"     << QRect(330, 50, 140, 100);
    QTest::newRow("auto list")       << "Auto"   << -1 << "Autolistbox"      << QRect(480, 50, 130, 100);
    QTest::newRow("label on a rectangle on a page") << "Deep" << -1 << "QLabel" << QRect(340, 170, 80, 20);
    QTest::newRow("cell list")       << "Cells"  << -1 << "SelectCellLB"     << QRect(10, 300, 200, 100);
    // clang-format on
}

void TestForm::everyKindAtItsPlace() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, className);
    QFETCH(QRect, place);
    FormWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget* control = w.control(name, index);
    QVERIFY(control);
    QVERIFY2(control->inherits(qPrintable(className)), control->metaObject()->className());
    QCOMPARE(control->objectName(), name);
    QCOMPARE(placeOf(w, control), place);
    // The tab panel lays its pages out again when it changes size; the controls keep their places.
    if (name == QLatin1String("Tabs")) return;
    w.control<QTabWidget>("Tabs")->resize(310, 210);
    w.control<QTabWidget>("Tabs")->setCurrentIndex(1);
    QCOMPARE(placeOf(w, control), place);
}

void TestForm::controlsByNameAndIndex() {
    FormWindow w;
    QVERIFY(w.control<QLabel>("s", 0));
    QCOMPARE(w.control("s", 1), nullptr);           // no member written at 1
    QCOMPARE(w.control("s"), nullptr);              // an array is reached by index
    QCOMPARE(w.control<QLineEdit>("Go"), nullptr);  // of another class
    QCOMPARE(w.control("Nobody"), nullptr);
    QCOMPARE(w.controls<QLabel>("s").keys(), (QList<int>{0, 2}));
    QCOMPARE(w.control<QLabel>("s", 0)->property("index").toInt(), 0);
    QCOMPARE(w.control<QLabel>("s", 2)->text(), QStringLiteral("zwei\nZeilen"));
    QVERIFY(w.control<QLabel>("s", 0)->font().bold());
    QCOMPARE(w.control<QComboBox>("Pop")->count(), 3);
    QCOMPARE(w.control<QTabWidget>("Tabs")->tabText(1), QStringLiteral("Zwei"));
    // Radio buttons on one parent form a group of their own.
    w.control<QRadioButton>("Choice", 0)->setChecked(true);
    w.control<QRadioButton>("Choice", 1)->setChecked(true);
    QVERIFY(!w.control<QRadioButton>("Choice", 0)->isChecked());
}

void TestForm::labelsFollowTheirRectangle() {
    FormWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLabel* blue = w.control<QLabel>("s", 0);
    QLabel* red = w.control<QLabel>("s", 2);
    QPushButton* go = w.control<QPushButton>("Go");
    QVERIFY(showsColour(blue, Qt::blue) && showsColour(red, Qt::red));

    form::setRectangleEnabled(w.control("Panel"), false);
    QVERIFY(!blue->isEnabled() && !go->isEnabled());
    QVERIFY(!showsColour(blue, Qt::blue));
    QVERIFY(!showsColour(red, Qt::red));

    // A control disabled on its own is enabled with its rectangle, and gets its colour back.
    go->setEnabled(false);
    form::setRectangleEnabled(w.control("Panel"), true);
    QVERIFY(go->isEnabled());
    QVERIFY(showsColour(blue, Qt::blue) && showsColour(red, Qt::red));
}

void TestForm::listsAndHeadings() {
    FormWindow w;
    auto* tree = w.control<QTreeWidget>("Tree");
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Kürzel"));
    QVERIFY(tree->isColumnHidden(0));
    QCOMPARE(tree->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(tree->header()->sectionsClickable());
    auto* table = w.control<QTableWidget>("Table");
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("B"));

    // A written width narrower than its heading gives way to the heading, with room for the sort
    // arrow where the headings sort.
    for (QHeaderView* header :
         {tree->header(), w.control<Autolistbox>("Auto")->horizontalHeader()}) {
        const int column = header == tree->header() ? 1 : 0;
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, Qt::AscendingOrder);
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(QString::number(header->sectionSize(column))));
        QVERIFY(header->sectionSize(column) > 20);
    }
}

void TestForm::typingLimit_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<QString>("stored");  // put in by the program
    QTest::addColumn<QString>("keys");    // typed at the end; "<" is a backspace
    QTest::addColumn<QString>("result");
    QTest::newRow("typing stops at the limit") << 3 << false << ""
                                               << "Math"
                                               << "Mat";
    QTest::newRow("digits only") << 2 << true << ""
                                 << "1x23"
                                 << "12";
    QTest::newRow("a longer stored value is kept whole") << 4 << false << "STS Lindenhof"
                                                         << ""
                                                         << "STS Lindenhof";
    QTest::newRow("and typing does not lengthen it") << 4 << false << "STS Lindenhof"
                                                     << "x"
                                                     << "STS Lindenhof";
    QTest::newRow("but it can be mended") << 4 << false << "STS Lindenhof"
                                          << "<<x"
                                          << "STS Lindenhx";
    QTest::newRow("a stored capacity of three digits") << 2 << true << "120"
                                                       << "5"
                                                       << "120";
    QTest::newRow("a stored value that is no number") << 4 << true << "20a"
                                                      << "1"
                                                      << "20a";
    QTest::newRow("after emptying, the limit holds again") << 4 << false << "STS Lindenhof"
                                                           << "<<<<<<<<<<<<<abcdef"
                                                           << "abcd";
}

void TestForm::typingLimit() {
    QFETCH(int, limit);
    QFETCH(bool, digitsOnly);
    QFETCH(QString, stored);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    class Window : public BaseWindow {
      public:
        Window(int limit, bool digits) : BaseWindow(false) {
            const form::Look look = digits ? form::digits(limit) : form::limit(limit);
            buildForm({{"Field", -1, form::Kind::Field, {}, {0, 0, 200, 22}, {}, look}});
        }
    } window(limit, digitsOnly);
    window.show();
    auto* field = window.control<QLineEdit>("Field");
    field->setText(stored);
    QCOMPARE(field->text(), stored);
    field->setFocus();
    field->end(false);
    for (const QChar key : keys) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, QString(key));
    }
    QCOMPARE(field->text(), result);
}

void TestForm::programValueShowsItsStart() {
    FormWindow w;
    w.show();
    auto* field = w.control<QLineEdit>("Name");
    field->setText(QStringLiteral("Gymnasium am Lindenhof"));
    QCOMPARE(field->cursorPosition(), 0);
    // Typing keeps its cursor where the user types.
    field->setFocus();
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->cursorPosition(), field->text().size());
}

void TestForm::refillReportsADroppedSelection_data() {
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("selected");
    QTest::newRow("tree with a selection") << false << true;
    QTest::newRow("tree without") << false << false;
    QTest::newRow("table with a selection") << true << true;
    QTest::newRow("table without") << true << false;
}

void TestForm::refillReportsADroppedSelection() {
    QFETCH(bool, table);
    QFETCH(bool, selected);
    FormWindow w;
    QAbstractItemView* list = nullptr;
    std::function<void()> fill;
    if (table) {
        auto* t = w.control<QTableWidget>("Table");
        fill = [t] {
            t->setRowCount(2);
            t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
        };
        list = t;
    } else {
        auto* t = w.control<QTreeWidget>("Tree");
        fill = [t] { t->addTopLevelItem(new QTreeWidgetItem({"1", "x"})); };
        list = t;
    }
    fill();
    if (selected)
        list->selectionModel()->select(list->model()->index(0, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy reported(list, SIGNAL(itemSelectionChanged()));
    int changes = 0;
    form::refill(list, fill, [&] { ++changes; });
    QCOMPARE(changes, selected ? 1 : 0);
    QCOMPARE(reported.count(), 0);  // the refill itself reports nothing
    QVERIFY(!list->selectionModel()->hasSelection());
    QCOMPARE(list->model()->rowCount(), table ? 2 : 1);
}

void TestForm::chosenRows() {
    FormWindow w;
    auto* tree = w.control<QTreeWidget>("Tree");
    for (const char* name : {"b", "a", "c"}) tree->addTopLevelItem(new QTreeWidgetItem({"", name}));
    QCOMPARE(form::firstSelectedRow(tree), nullptr);
    tree->topLevelItem(2)->setSelected(true);
    tree->topLevelItem(1)->setSelected(true);
    QCOMPARE(form::firstSelectedRow(tree), tree->topLevelItem(1));  // list order, not click order
    QCOMPARE(form::selectedRows(tree).size(), 2);

    QSignalSpy changed(tree, &QTreeWidget::itemSelectionChanged);
    form::showChosenRow(tree, QStringLiteral("b"), 1);
    QCOMPARE(form::selectedRows(tree), QList<QTreeWidgetItem*>{tree->topLevelItem(0)});
    form::showChosenRow(tree, QStringLiteral("none"), 1);
    QVERIFY(form::selectedRows(tree).isEmpty());
    QCOMPARE(changed.count(), 0);

    auto* table = w.control<QTableWidget>("Table");
    table->setRowCount(3);
    QCOMPARE(form::firstSelectedRow(table), -1);
    table->selectRow(2);
    QCOMPARE(form::firstSelectedRow(table), 2);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
