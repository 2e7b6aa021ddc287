// The form builder: every kind of control at its window place (on the window, on rectangles,
// on tab pages), reached by name and index; labels that follow their rectangle's state; lists
// whose headings show whole; typing limits that hold for typing only; the list helpers.

#include "shell/ui/BaseWindow.h"
#include "support/DrawnCell.h"
#include "support/Pixels.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Autolistbox.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/Form.h"
#include "widgets/ui/ListColumns.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <map>

namespace {

// One form with a sample of each kind the tests look up. An entry holds name, index (-1 outside an
// array), kind, parent, place, text and look. Places are in window coordinates even for nested
// controls, and a parent stands before its children. Tabs in a text separate headings, entries or
// page titles, and "\r" breaks a label's line. The array "s" skips index 1 on purpose, for the
// lookup test.
QList<form::Control> sampleForm() {
    using namespace form;
    using K = Kind;
    // A parent given as On is a page of a tab panel, counted from 0, instead of a rectangle.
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
        {"Line",     -1, K::Separator,      {},       {220, 250, 90, 4}},
        {"Titles",   -1, K::TitleStrip,     {},       {220, 300, 200, 20}},
        {"Pages",    -1, K::FormattedText,  {},       {220, 330, 200, 80}},
        {"Bar",      -1, K::ScrollBar,      {},       {600, 300, 16, 100}},
        {"Texts",    -1, K::TextList,       {},       {430, 250, 160, 40}, "Raum\tKap.",     widths({60}).multiSelect()},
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

// Maps to the window's content, because geometry() is relative to the direct parent: a label at
// (340, 170) on a rectangle at (330, 160) would report (10, 10) there, not the place the form
// states.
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
    void looksOfTheFormTable();
    void lockedControlsFollowTheSize();
    void columnsFitTheirList_data();
    void columnsFitTheirList();
    void cellTextCondensedBeforeItIsCut_data();
    void cellTextCondensedBeforeItIsCut();
    void refillReportsADroppedSelection_data();
    void refillReportsADroppedSelection();
    void chosenRows();
    void rowsEquallyHighInEveryKind_data();
    void rowsEquallyHighInEveryKind();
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
    QTest::newRow("separator")       << "Line"   << -1 << "QFrame"           << QRect(220, 250, 90, 4);
    QTest::newRow("title strip")     << "Titles" << -1 << "ListBoxHeader"    << QRect(220, 300, 200, 20);
    QTest::newRow("formatted text")  << "Pages"  << -1 << "FormattedText"    << QRect(220, 330, 200, 80);
    QTest::newRow("scroll bar")      << "Bar"    << -1 << "QScrollBar"       << QRect(600, 300, 16, 100);
    QTest::newRow("text list")       << "Texts"  << -1 << "TextList"         << QRect(430, 250, 160, 40);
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
    // inherits() also accepts a subclass of the expected class; on failure the message names the
    // class that was really made.
    QVERIFY2(control->inherits(qPrintable(className)), control->metaObject()->className());
    QCOMPARE(control->objectName(), name);
    QCOMPARE(placeOf(w, control), place);
    // The tab panel lays its pages out again when it changes size; the controls keep their places.
    if (name == QLatin1String("Tabs")) return;
    // Growing the panel from 300 by 200 by 10 pixels each way and turning to page 1 makes it lay
    // out both pages. The panel's own row has left before this, since its size is the one that
    // changes here.
    w.control<QTabWidget>("Tabs")->resize(310, 210);
    w.control<QTabWidget>("Tabs")->setCurrentIndex(1);
    QCOMPARE(placeOf(w, control), place);
}

void TestForm::controlsByNameAndIndex() {
    FormWindow w;
    QVERIFY(w.control<QLabel>("s", 0));
    QCOMPARE(w.control("s", 1), nullptr);           // the form has no member 1
    QCOMPARE(w.control("s"), nullptr);              // an array is reached by index
    QCOMPARE(w.control<QLineEdit>("Go"), nullptr);  // of another class
    QCOMPARE(w.control("Nobody"), nullptr);
    // The map is keyed by the form's index, so the gap at 1 stays a gap and member 2 is not moved
    // down.
    QCOMPARE(w.controls<QLabel>("s").keys(), (QList<int>{0, 2}));
    QCOMPARE(w.control<QLabel>("s", 0)->property("index").toInt(), 0);
    // The form writes the break as "\r"; the label needs "\n" to show two lines.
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

    // Disabling goes through the helper and not the frame alone, because the labels' own colours
    // have to give way too. Blue and red are both checked, as each label has a colour of its own.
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
    // The hidden column still counts, so "Kürzel" is column 1 here and the first width in the
    // form, 0, belongs to the hidden one.
    QVERIFY(tree->isColumnHidden(0));
    QCOMPARE(tree->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(tree->header()->sectionsClickable());
    auto* table = w.control<QTableWidget>("Table");
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("B"));
    // A list for long lists is made up as the item lists are.
    auto* texts = w.control<TextList>("Texts");
    QCOMPARE(texts->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kap."));
    QCOMPARE(texts->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(!texts->rootIsDecorated());
    QVERIFY(texts->uniformRowHeights());
    QVERIFY(texts->header()->stretchLastSection());
    // At least 60 and not exactly 60, since a heading that needs more room may widen its column.
    QVERIFY(texts->header()->sectionSize(0) >= 60);

    // A form's width narrower than its heading gives way to the heading, with room for the sort
    // arrow where the headings sort.
    for (QHeaderView* header :
         {tree->header(), w.control<Autolistbox>("Auto")->horizontalHeader()}) {
        // The tree's column 0 is hidden, so its narrow column is 1; the auto list's is 0. The form
        // asks for 20 pixels in both.
        const int column = header == tree->header() ? 1 : 0;
        // The arrow must be shown before measuring, so that the size hint below includes the room
        // it takes.
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, Qt::AscendingOrder);
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(QString::number(header->sectionSize(column))));
        // Shows that the heading really won: had its hint been 20 or less, the check above would
        // pass without any widening.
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
    // The "x" is refused as no digit, "1" and "2" are taken, and "3" is refused because two
    // characters are already there.
    QTest::newRow("digits only") << 2 << true << ""
                                 << "1x23"
                                 << "12";
    QTest::newRow("a longer stored value is kept whole") << 4 << false << "STS Lindenhof"
                                                         << ""
                                                         << "STS Lindenhof";
    // The stored text has 13 characters, far over the limit of 4; one more would make 14, so the
    // key is refused.
    QTest::newRow("and typing does not lengthen it") << 4 << false << "STS Lindenhof"
                                                     << "x"
                                                     << "STS Lindenhof";
    // Two backspaces leave 11 characters and "x" makes 12. That is still over the limit of 4 but
    // not longer than the stored 13, so it is accepted.
    QTest::newRow("but it can be mended") << 4 << false << "STS Lindenhof"
                                          << "<<x"
                                          << "STS Lindenhx";
    // The limit is 2 and the stored value has 3 digits; a fourth is refused and nothing is cut
    // off.
    QTest::newRow("a stored capacity of three digits") << 2 << true << "120"
                                                       << "5"
                                                       << "120";
    // "20a1" would be 4 characters and within the limit, so here it is the letter already in the
    // field that keeps the new digit out.
    QTest::newRow("a stored value that is no number") << 4 << true << "20a"
                                                      << "1"
                                                      << "20a";
    // The backspaces take away all 13 characters. From then on the allowance for the long value is
    // gone, and only "abcd" of the six letters gets in.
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
            // Both looks set a longest length for typing; digits() also keeps out other
            // characters.
            const form::Look look = digits ? form::digits(limit) : form::limit(limit);
            buildForm({{"Field", -1, form::Kind::Field, {}, {0, 0, 200, 22}, {}, look}});
        }
    } window(limit, digitsOnly);
    window.show();
    auto* field = window.control<QLineEdit>("Field");
    field->setText(stored);
    // Checked before any key is pressed: setText() must pass the limit and the digit rule
    // untouched.
    QCOMPARE(field->text(), stored);
    field->setFocus();
    // Needed because a value put in by the program leaves the cursor at the start; without it the
    // keys would go in front of the text, and a backspace would delete nothing.
    field->end(false);
    // Keys are sent one at a time, so a refused one does not stop those after it.
    for (const QChar key : keys) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, QString(key));
    }
    QCOMPARE(field->text(), result);
}

void TestForm::programValueShowsItsStart() {
    class Window : public BaseWindow {
      public:
        Window() : BaseWindow(false) {
            buildForm({{"Short", -1, form::Kind::Field, {}, {0, 0, 46, 22}, {}, form::limit(10)},
                       {"Other", -1, form::Kind::Field, {}, {0, 30, 200, 22}}});
        }
    } w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The start is shown only while the field is without the focus, so another field has to hold
    // it first. At 46 pixels the field is much too narrow for the school's name, and the cursor
    // decides which part is in view.
    w.control("Other")->setFocus();  // the user works elsewhere, in the year group list
    auto* field = w.control<QLineEdit>("Short");
    const QString school = QStringLiteral("Gymnasium am Lindenhof");
    field->setText(school);
    QCOMPARE(field->cursorPosition(), 0);
    // The same value put in again, as for the next year group of the same school: setText
    // moves the cursor to the end without a change signal; the field still shows the start.
    field->setText(school);
    // The cursor is put back during the paint in this case, so the paint is forced before the
    // position is read. After the first setText() above the position was right without one.
    field->repaint();
    QCOMPARE(field->cursorPosition(), 0);
    // Typing keeps its cursor where the user types.
    field->setFocus();
    field->end(false);
    // A real edit in a focused field: the paint that follows must leave the cursor at the end of
    // the shortened text.
    QTest::keyClick(field, Qt::Key_Backspace);
    field->repaint();
    QCOMPARE(field->cursorPosition(), field->text().size());
    // So does a cursor the user placed without typing, while the field has the focus.
    field->setText(school);
    field->setFocus();
    field->end(false);
    // The paint that moves the cursor to the start in an unfocused field must leave it alone here.
    field->repaint();
    QCOMPARE(field->cursorPosition(), school.size());
}

// Colours of text fields and text areas, the border of a rectangle, the picture at the right
// end of a bevel, and the lines between the columns of a list.
void TestForm::looksOfTheFormTable() {
    // Stands before the window, so that the pictures are there while the form is built and the
    // folder outlives the window.
    TestProgram program;  // the pictures
    class Window : public BaseWindow {
      public:
        Window() : BaseWindow(false) {
            using namespace form;
            using K = Kind;
            // clang-format off
            buildForm({
                {"Fach",  -1, K::Field,          {}, {10, 10, 120, 22},  "Mathematik", px(14).bold().colour(0x0000FF)},
                {"Notes", -1, K::TextArea,       {}, {10, 40, 120, 40},  "Hinweis",    colour(0xFF0000)},
                {"Frame", -1, K::RoundRectangle, {}, {10, 90, 131, 38},  {},           fill(0xFFFFBF).border(0xFF0000)},
                {"Box",   -1, K::Rectangle,      {}, {150, 90, 60, 38},  {},           fill(0xEEEEEE).border(0x0000FF)},
                {"Next",  -1, K::Bevel,          {}, {10, 140, 253, 26}, "  weitere Prüfungen des Schülers", bold().picture(Pictures::ArrowButtonR).pictureAtRight()},
                {"Lines", -1, K::List,           {}, {10, 180, 144, 100}, "Lehrer\tAnz.", widths({55}).columnLines()},
                {"Plain", -1, K::List,           {}, {160, 180, 144, 100}, "Lehrer\tAnz.", widths({55})},
            });
            // clang-format on
        }
    } w;
    w.setContentSize(320, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(showsColour(w.control("Fach"), Qt::blue));
    QVERIFY(showsColour(w.control("Notes"), Qt::red));

    const QImage frame = w.control("Frame")->grab().toImage();
    // The frame is 131 by 38 pixels: (65, 0) is the middle of its top edge, away from the rounded
    // corners, and (65, 19) is its centre.
    QCOMPARE(frame.pixelColor(65, 0), QColor(Qt::red));
    QCOMPARE(frame.pixelColor(65, 19), QColor(0xFF, 0xFF, 0xBF));
    const QImage box = w.control("Box")->grab().toImage();
    QCOMPARE(box.pixelColor(30, 0), QColor(Qt::blue));
    QCOMPARE(box.pixelColor(30, 19), QColor(0xEE, 0xEE, 0xEE));

    // The arrow at the right end, the caption from the left edge.
    auto* next = w.control<QPushButton>("Next");
    // The picture is a child label named "picture" and not the button's icon, so looking at icon()
    // would find nothing.
    QVERIFY(next->icon().isNull());
    auto* arrow = next->findChild<QLabel*>(QStringLiteral("picture"));
    QVERIFY(arrow && !arrow->pixmap().isNull());
    // The button is 253 wide, so the picture must reach past pixel 243.
    QVERIFY(arrow->geometry().right() > next->width() - 10);
    const QImage caption = next->grab().toImage();
    // Finds the leftmost dark pixel of the caption. The search stops 2 pixels before the arrow so
    // that the arrow cannot count as text, and it starts from the full width, so a caption that is
    // not drawn at all fails the check too.
    int leftmost = caption.width();
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < arrow->x() - 2; ++x)
            if (caption.pixelColor(x, y).lightness() < 80) leftmost = std::min(leftmost, x);
    QVERIFY2(leftmost < 25, qPrintable(QString::number(leftmost)));

    // A dotted line at the right edge of the first column, over the whole body.
    const auto lineDots = [](QTreeWidget* list) {
        // Counts the rows of pixels in which the last pixel of column 0 differs from the one 3
        // pixels to its left. Both lists are empty, so no cell text gets in the way. The
        // viewport's geometry is used because the grab includes the list's frame and header.
        const QImage image = list->grab().toImage();
        const QRect body = list->viewport()->geometry();
        const int x = body.left() + list->header()->sectionSize(0) - 1;
        int dots = 0;
        for (int y = body.top(); y <= body.bottom(); ++y)
            if (image.pixelColor(x, y) != image.pixelColor(x - 3, y)) ++dots;
        return dots;
    };
    QVERIFY(lineDots(w.control<QTreeWidget>("Lines")) > 10);
    // The same count on a list without columnLines() must be zero, which shows that the dots above
    // come from the lines and not from the background.
    QCOMPARE(lineDots(w.control<QTreeWidget>("Plain")), 0);
}

void TestForm::lockedControlsFollowTheSize() {
    class Window : public BaseWindow {
      public:
        Window() : BaseWindow(false) {
            using namespace form;
            using K = Kind;
            // A control locked to two opposite edges stretches between them, one locked only to
            // the right or bottom edge moves with it, and one without a lock stays at its place
            // from the table.
            const Qt::Edges all = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
            // clang-format off
            buildForm({
                {"Grows", -1, K::Canvas,     {}, {0, 0, 180, 90},    {},     lock(all)},
                {"Side",  -1, K::ScrollBar,  {}, {185, 0, 15, 90},   {},     lock(Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge)},
                {"Line",  -1, K::Separator,  {}, {0, 95, 180, 2},    {},     lock(Qt::LeftEdge | Qt::RightEdge)},
                {"Moves", -1, K::PushButton, {}, {150, 100, 40, 20}, "OK",   lock(Qt::RightEdge | Qt::BottomEdge)},
                {"Stays", -1, K::Label,      {}, {10, 100, 40, 20},  "fest"},
            });
            // clang-format on
            setContentSize(200, 130);
            // The size passed here is the one the table's places are made for; later places are
            // worked out from the difference to it.
            form::keepEdgeLocks(content(), QSize(200, 130));
        }
    } w;
    // dx and dy are the growth over 200 by 130. "Line" is locked left and right only, so it gets
    // wider but keeps its y of 95.
    const auto placed = [&](int dx, int dy) {
        QCOMPARE(w.control("Grows")->geometry(), QRect(0, 0, 180 + dx, 90 + dy));
        QCOMPARE(w.control("Side")->geometry(), QRect(185 + dx, 0, 15, 90 + dy));
        QCOMPARE(w.control("Line")->geometry(), QRect(0, 95, 180 + dx, 2));
        QCOMPARE(w.control("Moves")->geometry(), QRect(150 + dx, 100 + dy, 40, 20));
        QCOMPARE(w.control("Stays")->geometry(), QRect(10, 100, 40, 20));
    };
    // The table names no direction: the strip of 180 by 2 has become a horizontal line, and the
    // bar of 15 by 90 a vertical one.
    QCOMPARE(w.control<QFrame>("Line")->frameShape(), QFrame::HLine);
    auto* side = w.control<QScrollBar>("Side");
    QCOMPARE(side->orientation(), Qt::Vertical);
    QCOMPARE(side->maximum(), 100);
    QCOMPARE(side->pageStep(), 20);

    // A window measures its controls before it is first shown (the print preview does).
    w.setContentSize(300, 180);
    QVERIFY(!w.isVisible());
    placed(100, 50);
    // A failed QCOMPARE inside the lambda returns from the lambda only, so the test has to stop
    // itself.
    if (QTest::currentTestFailed()) return;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    placed(100, 50);
    if (QTest::currentTestFailed()) return;
    // 220 by 140 is 20 and 10 more than the form's own size. Coming down from 300 by 180 must give
    // the same places as growing straight to it, so no error may add up from step to step.
    w.setContentSize(220, 140);
    placed(20, 10);
}

void TestForm::columnsFitTheirList_data() {
    QTest::addColumn<QString>("setUp");
    QTest::newRow("tree, first column hidden") << "tree";
    QTest::newRow("room column: two hidden, the time, the rest") << "room";
    QTest::newRow("exam list: shares of the width, one column less") << "exams";
    QTest::newRow("a column in the middle takes the rest") << "middle";
    QTest::newRow("columns wider than the list") << "wide";
}

// However a window sets its columns up, they fit the list, and a press in any column never
// scrolls the list sideways.
void TestForm::columnsFitTheirList() {
    QFETCH(QString, setUp);
    using namespace form;
    // clang-format off
    const std::map<QString, Control> lists = {
        {"tree",   {"List", -1, Kind::List,  {}, {0, 0, 144, 200}, "\tLehrer\tAnz.",         widths({0, 55}).hideFirstColumn()}},
        {"room",   {"List", -1, Kind::Table, {}, {0, 0, 145, 200}, "\t\tZeit\tPrüfung",      px(11).rowHeight(13)}},
        {"exams",  {"List", -1, Kind::Table, {}, {0, 0, 221, 200}, "\tSchüler\tFach\tRef.\t.", hideFirstColumn()}},
        {"middle", {"List", -1, Kind::List,  {}, {0, 0, 205, 200}, "\tName\tFach",           widths({0, 141}).hideFirstColumn()}},
        {"wide",   {"List", -1, Kind::Table, {}, {0, 0, 140, 200}, "A\tB\tC",                widths({120, 100})}},
    };
    // clang-format on
    const QList<Control> table{lists.at(setUp)};
    // A window of its own for each run, as the form to build depends on the data row.
    class Window : public BaseWindow {
      public:
        explicit Window(const QList<form::Control>& table) : BaseWindow(false) {
            buildForm(table);
            setContentSize(240, 220);
        }
    } w(table);
    auto* list = w.control<QAbstractItemView>("List");
    auto* tree = qobject_cast<QTreeWidget*>(list);
    auto* cells = qobject_cast<QTableWidget*>(list);
    // Just one of the two casts succeeds, and the code below tells trees from tables by which
    // pointer is set.
    QHeaderView* header = tree ? tree->header() : cells->horizontalHeader();
    // What the windows do to their lists after the form is built.
    if (setUp == "room") {
        // Two columns are hidden and the time gets 45 pixels, so the last column has to take all
        // that is left. The scroll bar that is kept on narrows the viewport, and it is the
        // viewport that the columns must fill.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setStretchLastSection(true);
        cells->setColumnHidden(0, true);
        cells->setColumnHidden(1, true);
        header->resizeSection(2, 45);
        cells->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else if (setUp == "exams") {
        // Drops the fifth column of the form, so that "Ref." becomes the last one and has to take
        // the rest in its place.
        cells->setColumnCount(4);
        cells->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else if (setUp == "middle") {
        // The last section must stop stretching, or it would not keep its 60 pixels while column 1
        // takes the rest.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(1, QHeaderView::Stretch);
        header->resizeSection(2, 60);
    }
    // Thirty rows are more than a height of 200 holds, even at 13 pixels each, so the lists can be
    // scrolled down to row 25.
    for (int r = 0; r < 30; ++r) {
        const QStringList texts = {QString::number(r), QStringLiteral("Feldmann, J."),
                                   QStringLiteral("Mathematik"), QStringLiteral("MÜL SCH : KRA"),
                                   QStringLiteral("E")};
        if (tree) {
            // The tree's item gets only as many texts as there are columns; the loop for the
            // tables stops at the column count in the same way.
            tree->addTopLevelItem(new QTreeWidgetItem(texts.mid(0, tree->columnCount())));
        } else {
            cells->setRowCount(r + 1);
            for (int c = 0; c < cells->columnCount(); ++c)
                cells->setItem(r, c, new QTableWidgetItem(texts.value(c)));
        }
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (setUp == "exams") {
        // The shares are taken after showing, when the viewport has its final width. With a width
        // of 200 they would be 100 and 40, and the last column would take the remaining 60.
        const int width = list->viewport()->width();
        header->resizeSection(1, width * 50 / 100);
        header->resizeSection(2, width * 20 / 100);
    }
    int sum = 0;
    QList<int> shown;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) {
            // Hidden columns are left out of the sum, and the indices of the others are kept for
            // the presses below.
            sum += header->sectionSize(c);
            shown << c;
        }
    // The columns of 120 and 100 pixels cannot fit a list 140 wide, so for that set-up only the
    // sideways scrolling is checked.
    if (setUp != "wide") QCOMPARE(sum, list->viewport()->width());
    QVERIFY(header->sectionSize(shown.last()) > 0 || setUp == "wide");

    // Row 1 is near the top; row 25 has to be scrolled to first.
    for (const int row : {1, 25})
        for (const int c : shown) {
            const QModelIndex index = list->model()->index(row, c);
            list->scrollTo(index);
            QRect cell = list->visualRect(index);
            // Clipped so that the press aims at the part in view: column 1 of the wide list starts
            // at 120 and is 100 wide, so its true centre, near 170, lies outside a list of 140.
            cell.setRight(std::min(cell.right(), list->viewport()->width() - 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            // A press makes its cell the current one, and an item view would normally scroll
            // sideways to show that cell whole.
            QCOMPARE(list->horizontalScrollBar()->value(), 0);
        }
}

void TestForm::cellTextCondensedBeforeItIsCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("condensed");
    QTest::addColumn<bool>("fits");
    QTest::newRow("fits as it is") << "NOW" << 40 << false << true;
    QTest::newRow("a code a little too wide") << "NOW" << 27 << true << true;
    QTest::newRow("a committee") << "Mül Sch : Kra" << 60 << true << true;
    // Narrowing stops at kNarrowest. This text is still wider than 40 pixels then, so
    // fittingFont() gives back the narrowed font and the text does not fit.
    QTest::newRow("far too long: then cut") << "Gymnasium am Lindenhof" << 40 << true << false;
}

void TestForm::cellTextCondensedBeforeItIsCut() {
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(bool, condensed);
    QFETCH(bool, fits);
    // The room given in each data row is chosen for the widths of this font at 12 pixels; another
    // family would move the borders between the cases.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    const QFont set = form::fittingFont(font, text, room);
    // A text that fits must get the very same font back, so any difference means that it was
    // condensed.
    QCOMPARE(set != font, condensed);
    if (condensed) QVERIFY(set.stretch() >= form::kNarrowest && set.stretch() < 100);
    QCOMPARE(QFontMetrics(set).horizontalAdvance(text) <= room, fits);
    // Every list of a form paints its cells so.
    FormWindow w;
    // Compares the style objects themselves: the table uses the one style that listStyle() hands
    // out.
    QCOMPARE(w.control("Table")->style(), form::listStyle());
}

void TestForm::refillReportsADroppedSelection_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("selected");
    for (const char* kind : {"tree", "table", "text list", "auto list"}) {
        // Each kind runs with and without a selection, since refill() has something to report only
        // when it drops one.
        QTest::addRow("%s with a selection", kind) << QString::fromLatin1(kind) << true;
        QTest::addRow("%s without", kind) << QString::fromLatin1(kind) << false;
    }
}

void TestForm::refillReportsADroppedSelection() {
    QFETCH(QString, kind);
    QFETCH(bool, selected);
    FormWindow w;
    QAbstractItemView* list = nullptr;
    std::function<void()> fill;
    const bool table = kind == "table";
    // "text list" and "auto list" both keep their contents in a TextRows, so one way of filling
    // serves the two; the item lists below need their own.
    if (kind.endsWith("list")) {
        list = w.control<QAbstractItemView>(kind == "text list" ? "Texts" : "Auto");
        TextRows* rows = TextRows::of(list);
        QVERIFY(rows);
        fill = [rows] {
            TextRows::Rows shown = rows->newRows();
            shown.add({QStringLiteral("1"), QStringLiteral("x")});
            rows->setRows(std::move(shown));
        };
    } else if (table) {
        auto* t = w.control<QTableWidget>("Table");
        fill = [t] {
            // The row count is set outright, so the table ends with two rows however often it is
            // filled, and only its selection tells whether refill() cleared it.
            t->setRowCount(2);
            t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
        };
        list = t;
    } else {
        auto* t = w.control<QTreeWidget>("Tree");
        // This only appends. A tree filled twice would have two rows, so the single row expected
        // at the end shows that refill() empties the list first.
        fill = [t] { t->addTopLevelItem(new QTreeWidgetItem({"1", "x"})); };
        list = t;
    }
    fill();
    // One cell is named, and the Rows flag extends the selection to its whole row. Column 1 is
    // used because the tree's column 0 is hidden.
    if (selected)
        list->selectionModel()->select(list->model()->index(0, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The signal is given by its name because QAbstractItemView does not declare it; it is looked
    // up in the real class at run time.
    QSignalSpy reported(list, SIGNAL(itemSelectionChanged()));
    int changes = 0;
    // The callback stands in for the list's own signal, which must stay silent during the refill:
    // it runs once if a selection was lost and not at all if there was none.
    form::refill(list, fill, [&] { ++changes; });
    QCOMPARE(changes, selected ? 1 : 0);
    QCOMPARE(reported.count(), 0);  // the refill itself reports nothing
    QVERIFY(!list->selectionModel()->hasSelection());
    QCOMPARE(list->model()->rowCount(), table ? 2 : 1);
}

void TestForm::chosenRows() {
    FormWindow w;
    auto* tree = w.control<QTreeWidget>("Tree");
    // Column 0 is hidden and left empty; the names are in column 1, which is also the column
    // searched below.
    for (const char* name : {"b", "a", "c"}) tree->addTopLevelItem(new QTreeWidgetItem({"", name}));
    QCOMPARE(form::firstSelectedRow(tree), nullptr);
    tree->topLevelItem(2)->setSelected(true);
    tree->topLevelItem(1)->setSelected(true);
    QCOMPARE(form::firstSelectedRow(tree), tree->topLevelItem(1));  // list order, not click order
    QCOMPARE(form::selectedRows(tree).size(), 2);

    QSignalSpy changed(tree, &QTreeWidget::itemSelectionChanged);
    // Looks for the text in column 1 and selects that row alone, so the two rows chosen before are
    // given up. Row 0 holds "b".
    form::showChosenRow(tree, QStringLiteral("b"), 1);
    QCOMPARE(form::selectedRows(tree), QList<QTreeWidgetItem*>{tree->topLevelItem(0)});
    // A text that no row has leaves nothing selected; the earlier choice must not stay.
    form::showChosenRow(tree, QStringLiteral("none"), 1);
    QVERIFY(form::selectedRows(tree).isEmpty());
    // The spy has watched both calls, one selecting and one clearing, and neither may look like a
    // choice made by the user.
    QCOMPARE(changed.count(), 0);

    auto* table = w.control<QTableWidget>("Table");
    table->setRowCount(3);
    // For a table the answer is a row number, so -1 stands for none where the tree gives a null
    // pointer.
    QCOMPARE(form::firstSelectedRow(table), -1);
    table->selectRow(2);
    QCOMPARE(form::firstSelectedRow(table), 2);
}

void TestForm::rowsEquallyHighInEveryKind_data() {
    QTest::addColumn<form::Kind>("kind");
    QTest::addColumn<int>("pixels");  // the list's font, 0 for the program's
    QTest::addColumn<int>("fixed");   // the row height the form fixes, 0 for none
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("drawn");
    using K = form::Kind;
    const QString whole = QStringLiteral("whole");
    QTest::newRow("tree") << K::List << 0 << 0 << 18 << whole;
    QTest::newRow("tree over rows") << K::TextList << 0 << 0 << 18 << whole;
    QTest::newRow("table") << K::Table << 0 << 0 << 18 << whole;
    QTest::newRow("table over rows") << K::AutoList << 0 << 0 << 18 << whole;
    // With a font of 11 pixels the row is 16 high; the program's font gives 18 in all four kinds
    // above.
    QTest::newRow("tree, 11 pixels") << K::List << 11 << 0 << 16 << whole;
    QTest::newRow("table, 11 pixels") << K::Table << 11 << 0 << 16 << whole;
    // A fixed height replaces the one taken from the font: 13 here, where the same font gives 16
    // by itself.
    QTest::newRow("table, fixed") << K::Table << 11 << 13 << 13 << whole;
    QTest::newRow("tree, fixed") << K::List << 11 << 13 << 13 << whole;
    QTest::newRow("letter list, fixed") << K::CellList << 11 << 14 << 14 << whole;
    // The fixed height holds even where the letters do not fit. This case also shows that
    // drawnCell() can tell such a cell from a whole one.
    QTest::newRow("fixed lower than its font") << K::List << 0 << 9 << 9 << "past the row";
}

// A line of the list's font with a little room above and below, whatever the kind of list, so
// that lists side by side line up; a height the form fixes stays. The letters stay inside.
void TestForm::rowsEquallyHighInEveryKind() {
    QFETCH(form::Kind, kind);
    QFETCH(int, pixels);
    QFETCH(int, fixed);
    QFETCH(int, height);
    QFETCH(QString, drawn);
    // The expected 18 pixels hold for the program's font, so it is set up before the window and
    // kept until the test ends.
    const ProgramFont font;
    using namespace form;
    // 0 leaves the look empty, so the list keeps the program's font; the row height is added only
    // where the data row fixes one.
    Look look = pixels ? px(pixels) : Look();
    if (fixed) look = look.rowHeight(fixed);
    class Window : public BaseWindow {
      public:
        Window(Kind kind, const Look& look) : BaseWindow(false) {
            buildForm({{"List", -1, kind, {}, {0, 0, 120, 200}, "Kopf", look}});
            setContentSize(120, 200);
        }
    } w(kind, look);
    auto* list = w.control<QAbstractItemView>("List");
    const QString text = QStringLiteral("Ägyp");
    // Lists over a TextRows are filled through it. Of the rest, the trees get items, and the last
    // branch serves the tables, the letter list among them.
    if (TextRows* rows = TextRows::of(list)) {
        TextRows::Rows shown = rows->newRows();
        shown.add({text});
        shown.add({text});
        rows->setRows(std::move(shown));
    } else if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
        for (int r = 0; r < 2; ++r) tree->addTopLevelItem(new QTreeWidgetItem({text}));
    } else {
        auto* table = qobject_cast<QTableWidget*>(list);
        table->setRowCount(2);
        for (int r = 0; r < 2; ++r) table->setItem(r, 0, new QTableWidgetItem(text));
    }
    const QModelIndex first = list->model()->index(0, 0);
    const QModelIndex second = list->model()->index(1, 0);
    // Measured from the top of one row to the top of the next, so anything between the rows, such
    // as a grid line, counts; the height of a single cell could leave it out.
    QCOMPARE(list->visualRect(second).top() - list->visualRect(first).top(), height);
    // The helper's answer must be the height really laid out, since code that sizes a list by its
    // rows relies on the two agreeing.
    QCOMPARE(form::rowHeight(list), height);
    QCOMPARE(drawnCell(list, first), drawn);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
