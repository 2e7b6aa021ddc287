/*
 * Checks an on/off button: when its value changes, when it tells its owner, and what it paints.
 * Writes from code repaint without raising ValueChanged, while a click flips the value first and
 * then raises it, so a handler reads the new state and may overwrite it. Shown puts one button on
 * its own window and counts paints and raised signals. The drawing test compares a grab with an
 * image painted by hand, for which initTestCase must have set the program folder that the pictures
 * load from.
 */
#include "shell/globalsModule.h"
#include "widgets/Pictures.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QPainter>
#include <QTest>

namespace {

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // False lets the event go on to the button, which still paints.
        return false;
    }
};

// A shown control on a window of its own.
struct Shown {
    QWidget host;
    // The host is the parent and deletes the button.
    class_iOS_Button* b = new class_iOS_Button(&host);
    PaintCounter counter;
    int raised = 0;
    Shown(int textSize = 0, bool circular = false, QColor on = Qt::black) {
        host.resize(300, 40);
        b->setGeometry(10, 10, 250, 22);
        b->Initialize(textSize, QStringLiteral("IIII"), circular, Qt::black, on);
        QObject::connect(b, &class_iOS_Button::ValueChanged, [this] { ++raised; });
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Paints left over from showing are used up before the filter goes in, so the tests count
        // from 0.
        QCoreApplication::processEvents();
        b->installEventFilter(&counter);
    }
};

}  // namespace

class TestCheckButton : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR); }
    void valueSetInCodeIsSilent();
    void clickFlipsWhereverReleased();
    void ownerMakesARadioGroupExclusive();
    void drawsPictureAndCaption_data();
    void drawsPictureAndCaption();
};

void TestCheckButton::valueSetInCodeIsSilent() {
    Shown t;
    t.b->setValue(true);
    QVERIFY(t.b->Value());
    QCOMPARE(t.counter.paints, 1);  // redrawn at once
    t.b->setValue(true);
    QCOMPARE(t.counter.paints, 1);
    t.b->Change(true);  // unchanged, but marked for redrawing
    QCOMPARE(t.counter.paints, 1);
    // Change() only asked for a paint; it arrives when the events are processed, whereas
    // setValue() paints before it returns.
    QCoreApplication::processEvents();
    QCOMPARE(t.counter.paints, 2);
    t.b->Change(false);
    QVERIFY(!t.b->Value());
    QCOMPARE(t.raised, 0);
}

void TestCheckButton::clickFlipsWhereverReleased() {
    Shown t;
    bool seen = false;
    connect(t.b, &class_iOS_Button::ValueChanged, [&] {
        seen = t.b->Value();
        t.b->setValue(true);  // a write from the handler raises nothing further
    });
    QTest::mousePress(t.b, Qt::LeftButton, {}, QPoint(5, 5));
    // The button is 250 by 22 pixels, so this release is well outside it and the click must count
    // all the same.
    QTest::mouseRelease(t.b, Qt::LeftButton, {}, QPoint(400, 90));
    QVERIFY(seen);
    QCOMPARE(t.raised, 1);
    // The button is on, so this click turns it off and raises the signal; the handler then writes
    // true, which must not raise a third time.
    QTest::mouseClick(t.b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(t.raised, 2);
    QVERIFY(t.b->Value());  // the handler set it back
}

void TestCheckButton::ownerMakesARadioGroupExclusive() {
    QWidget host;
    QList<class_iOS_Button*> group;
    int raised = 0;
    for (int i = 0; i < 3; ++i) {
        auto* b = new class_iOS_Button(&host);
        b->setGeometry(0, 22 * i, 100, 22);
        b->Initialize(0, QString::number(5 * (i + 1)), true, Qt::black, Qt::black);
        // The group is captured by reference, so a handler sees all three buttons although it is
        // connected before the later ones are added.
        connect(b, &class_iOS_Button::ValueChanged, [&, b] {
            ++raised;
            // Exclusiveness rests on setValue() being silent: if it raised ValueChanged, the
            // handlers would call each other.
            for (class_iOS_Button* m : group) m->setValue(m == b);
        });
        group << b;
    }
    group[0]->setValue(true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::mouseClick(group[2], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(raised, 1);
    QVERIFY(!group[0]->Value() && !group[1]->Value() && group[2]->Value());
    // The click itself turns the button off; its handler turns it on again, hence a second raise.
    QTest::mouseClick(group[2], Qt::LeftButton, {}, QPoint(5, 5));  // already on: stays on
    QCOMPARE(raised, 2);
    QVERIFY(group[2]->Value());
}

void TestCheckButton::drawsPictureAndCaption_data() {
    QTest::addColumn<int>("textSize");
    QTest::addColumn<bool>("circular");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("captionLeft");
    QTest::newRow("default size, square, off") << 0 << false << false << 22;
    QTest::newRow("size 11, square, on") << 11 << false << true << 22;
    // The only case with its caption at 24: size 12 with the circular picture, or size 11 with the
    // square one, keeps 22.
    QTest::newRow("size 12, square, on") << 12 << false << true << 24;
    QTest::newRow("size 12, circular, off") << 12 << true << false << 22;
    QTest::newRow("size 14, circular, on") << 14 << true << true << 22;
}

void TestCheckButton::drawsPictureAndCaption() {
    QFETCH(int, textSize);
    QFETCH(bool, circular);
    QFETCH(bool, on);
    QFETCH(int, captionLeft);
    Shown t(textSize, circular, QColor(239, 0, 0));
    t.b->setValue(on);
    const QImage shot = t.b->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The same drawing made by hand from the expected placement: the picture at its own size at
    // the top-left corner, the caption at captionLeft on the baseline 15.
    Picture* picture = on ? (circular ? Pictures::round1() : Pictures::ButtonQuadrChecked())
                          : (circular ? Pictures::round2() : Pictures::ButtonQuadr());
    QVERIFY(picture);
    QImage expected(shot.size(), QImage::Format_RGB32);
    // The bottom right pixel serves as the background colour, so it must stay clear of picture and
    // caption.
    expected.fill(shot.pixel(shot.width() - 1, 21));  // the window shows through
    QPainter p(&expected);
    p.drawImage(0, 0, picture->drawn());
    QFont f = t.b->font();
    // Size 0 keeps the font the button already has.
    if (textSize > 0) f.setPixelSize(textSize);
    p.setFont(f);
    p.setPen(on ? QColor(239, 0, 0) : QColor(Qt::black));
    p.drawText(QPoint(captionLeft, 15), QStringLiteral("IIII"));
    p.end();
    QCOMPARE(shot, expected);
}

QTEST_MAIN(TestCheckButton)
#include "tst_checkbutton.moc"
