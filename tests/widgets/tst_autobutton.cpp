/*
 * Checks a picture button: the pressed and disabled copies it derives from its picture when
 * opened, and its reaction to press, drag and release. Most tests call the event methods directly
 * with coordinates, which makes edge cases exact; two use a shown window and Qt mouse events. A
 * log collects the raised events as a string, so their order and number are compared in one step.
 * The button has to be opened before its copies exist, and it refers to the picture by pointer, so
 * pictures are shared and can be compared by address.
 */
#include "widgets/Picture.h"
#include "widgets/ui/AutoButton.h"

#include <QLabel>
#include <QTest>

namespace {

// A picture with a few telling pixels in its top row; the rest is pure white.
QImage sample(int w, int h) {
    // The picture must be at least four pixels wide. The pixels stand for a full colour, a middle
    // grey, a white that misses by one step in one channel, and a colour darker than the amount
    // taken off for the pressed copy.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(128, 128, 128));
    img.setPixel(2, 0, qRgb(254, 255, 255));
    img.setPixel(3, 0, qRgb(20, 10, 0));
    return img;
}

// Records the raised events as letters: o(pen), D(own), A(ction), U(p).
struct Log {
    QString text;
    // The lambdas hold the address of this object, so a Log must stay where it was built and not
    // be copied or moved.
    explicit Log(AutoButton& b) {
        QObject::connect(&b, &AutoButton::open, [this] { text += 'o'; });
        QObject::connect(&b, &AutoButton::MouseDown, [this] { text += 'D'; });
        QObject::connect(&b, &AutoButton::Action, [this] { text += 'A'; });
        QObject::connect(&b, &AutoButton::MouseUp, [this] { text += 'U'; });
    }
};

// A button showing a sample picture, with its events logged; open() runs its opening.
struct Button {
    // The order of the members matters: the picture is built before the button and destroyed after
    // it, because the button keeps a pointer to it, and the log needs a finished button to connect
    // to.
    Picture source;
    AutoButton b;
    Log log{b};
    Button(QSize picture, QSize size, bool toggle = false)
        : source(sample(picture.width(), picture.height())) {
        b.resize(size);
        b.setToggle(toggle);
        b.setBackdrop(&source);
    }
    // The log is cleared after opening, so the tests see only what follows and their expected
    // strings carry no "o".
    void open() {
        b.Event_Open();
        log.text.clear();
    }
};

// The same on a shown window, for real pointer events; showing it opens the button.
struct HostedButton {
    QWidget host;
    Picture source{sample(29, 22)};
    // Owned by the host window as its child, so it is not deleted here.
    AutoButton* b = new AutoButton(&host);
    Log log{*b};
    // Showing comes last: it opens the button, and opening makes the copies from the size and
    // picture set before. The log is connected by then, so it does record the "o".
    HostedButton() {
        host.resize(100, 60);
        b->setGeometry(10, 10, 29, 22);
        b->setBackdrop(&source);
        host.show();
    }
};

}  // namespace

class TestAutoButton : public QObject {
    Q_OBJECT
  private slots:
    void copiesFollowThePixelRules();
    void largerPictureIsCutToTheButton();
    void openingMarksTheSharedPictureTransparent();
    void disabledFormShowsFadedCopyAndRefusesPresses();
    void clickNeedsReleaseStrictlyInside_data();
    void clickNeedsReleaseStrictlyInside();
    void captionLabelFollowsThePress();
    void toggleModeSwitchesOnAndOff();
    void realPointerEventsDriveTheButton();
    void disabledWhileHeldStillReleases();
    void buttonWithoutPictureRefusesPresses();
};

void TestAutoButton::copiesFollowThePixelRules() {
    Button t({16, 16}, {24, 24});
    t.open();
    const QImage pressed = t.b.pressedIcon()->image();
    QCOMPARE(pressed.size(), QSize(24, 24));
    // The pressed copy lowers the brightness by 0.2 of the full scale: 255 becomes 0.8 * 255 =
    // 204, and 128 (about 0.5) becomes about 0.3, that is 77. Pure white is exempt, since it
    // stands for the transparent part.
    QCOMPARE(QColor(pressed.pixel(0, 0)), QColor(204, 0, 0));
    QCOMPARE(QColor(pressed.pixel(1, 0)), QColor(77, 77, 77));
    QVERIFY(QColor(pressed.pixel(2, 0)) != QColor(Qt::white));  // almost white is darkened
    QCOMPARE(QColor(pressed.pixel(3, 0)), QColor(0, 0, 0));     // value below 0.2 ends at black
    QCOMPARE(QColor(pressed.pixel(5, 5)), QColor(Qt::white));

    const Picture* disabled = t.b.disabledIcon();
    QCOMPARE(QColor(disabled->image().pixel(0, 0)), QColor(255, 0, 0));
    // The mask is the inverse of the opacity: 125 leaves 255 - 125 = 130, the alpha checked
    // further down, and 255 makes a pixel fully transparent. The colours themselves stay unchanged
    // in the disabled copy.
    QCOMPARE(qRed(disabled->mask().pixel(0, 0)), 125);
    QCOMPARE(qRed(disabled->mask().pixel(2, 0)), 125);
    QCOMPARE(qRed(disabled->mask().pixel(5, 5)), 255);

    // As drawn: pure white is transparent in both copies, also in the band the smaller
    // picture leaves at the right and bottom; the rest of the disabled copy is faded.
    for (const Picture* copy : {t.b.pressedIcon(), t.b.disabledIcon()}) {
        QVERIFY(copy->transparent());
        QCOMPARE(qAlpha(copy->drawn().pixel(5, 5)), 0);
        // The picture is 16 pixels wide and the copies 24, so (20, 20) lies in the band that the
        // picture does not cover.
        QCOMPARE(qAlpha(copy->drawn().pixel(20, 20)), 0);
        QVERIFY(qAlpha(copy->drawn().pixel(2, 0)) > 0);
    }
    QCOMPARE(qAlpha(t.b.pressedIcon()->drawn().pixel(0, 0)), 255);
    QCOMPARE(qAlpha(t.b.disabledIcon()->drawn().pixel(0, 0)), 130);
    QCOMPARE(QColor(t.source.image().pixel(0, 0)),
             QColor(255, 0, 0));  // the source keeps its colours
}

void TestAutoButton::largerPictureIsCutToTheButton() {
    Button t({40, 30}, {29, 22});
    t.open();
    // The copies take the size of the button, not that of the 40 x 30 picture, while the backdrop
    // remains the uncut original.
    QCOMPARE(t.b.pressedIcon()->size(), QSize(29, 22));
    QCOMPARE(t.b.disabledIcon()->size(), QSize(29, 22));
    QCOMPARE(t.b.Backdrop(), &t.source);
}

void TestAutoButton::openingMarksTheSharedPictureTransparent() {
    Button first({16, 16}, {16, 16});
    AutoButton second;
    second.resize(16, 16);
    second.setBackdrop(&first.source);
    // Before any opening the white pixel is still drawn opaque. Opening the first button changes
    // the shared picture itself, so the second button's picture changes with it.
    QCOMPARE(qAlpha(first.source.drawn().pixel(5, 5)), 255);
    first.open();
    QVERIFY(first.source.transparent());
    QCOMPARE(qAlpha(first.source.drawn().pixel(5, 5)), 0);
    second.Event_Open();
    // The second button opens on a picture already marked transparent and must still derive the
    // same colours: the mark affects drawing, not the stored image.
    QCOMPARE(QColor(second.pressedIcon()->image().pixel(0, 0)), QColor(204, 0, 0));
    QCOMPARE(second.enabledIcon(), &first.source);
}

void TestAutoButton::disabledFormShowsFadedCopyAndRefusesPresses() {
    Button t({16, 16}, {24, 24});
    t.b.setEnabled(false);
    Picture* shownAtOpen = nullptr;
    // Looks at the backdrop from inside the open event, which proves that the faded copy is in
    // place before listeners are told.
    connect(&t.b, &AutoButton::open, [&] { shownAtOpen = t.b.Backdrop(); });
    t.open();
    QCOMPARE(shownAtOpen, t.b.disabledIcon());
    QVERIFY(!t.b.Event_MouseDown(5, 5));
    QCOMPARE(t.log.text, QString());

    t.b.enableMe();
    QCOMPARE(t.b.Backdrop(), &t.source);
    QVERIFY(t.b.isEnabled());
    t.b.disableMe();
    QCOMPARE(t.b.Backdrop(), t.b.disabledIcon());
    QVERIFY(!t.b.isEnabled());
}

// Two rules work independently. Action needs a release strictly inside, 0 < x < 29 and 0 < y < 22;
// MouseUp needs the button to be still shown pressed at the release. Points on an edge are neither
// outside nor inside, so dragging there changes nothing.
void TestAutoButton::clickNeedsReleaseStrictlyInside_data() {
    // Steps on a 29 x 22 button after a press at (10, 10): "d x y" drags, "u x y" releases.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shownBeforeRelease");  // p(ressed) or n(ormal)
    QTest::addColumn<QString>("raised");
    QTest::newRow("release inside") << "u 28 21"
                                    << "p"
                                    << "DAU";
    QTest::newRow("release on the left edge") << "u 0 10"
                                              << "p"
                                              << "DU";
    QTest::newRow("release on the right edge") << "u 29 10"
                                               << "p"
                                               << "DU";
    QTest::newRow("release beyond without drag") << "u 40 10"
                                                 << "p"
                                                 << "DU";
    QTest::newRow("out, edge, back in") << "d -1 5;d 0 5;d 1 1;u 1 1"
                                        << "p"
                                        << "DAU";
    QTest::newRow("out and released outside") << "d 40 5;u 40 5"
                                              << "n"
                                              << "D";
    // Leaving has ended the pressed look, so no MouseUp follows, but the release point lies inside
    // and still counts as a click.
    QTest::newRow("out, released inside") << "d 40 5;u 10 10"
                                          << "n"
                                          << "DA";
    QTest::newRow("edge drag changes nothing") << "d 0 5;u 0 5"
                                               << "p"
                                               << "DU";
    QTest::newRow("below the bottom") << "d 5 23;u 5 23"
                                      << "n"
                                      << "D";
    QTest::newRow("corner leaves once") << "d -5 -5;d 3 3;u 3 3"
                                        << "p"
                                        << "DAU";
}

void TestAutoButton::clickNeedsReleaseStrictlyInside() {
    QFETCH(QString, steps);
    QFETCH(QString, shownBeforeRelease);
    QFETCH(QString, raised);
    Button t({29, 22}, {29, 22});
    t.open();
    QVERIFY(t.b.Event_MouseDown(10, 10));
    QCOMPARE(t.b.Backdrop(), t.b.pressedIcon());
    for (const QString& step : steps.split(';')) {
        const QStringList p = step.split(' ');
        const int x = p[1].toInt(), y = p[2].toInt();
        if (p[0] == "d") {
            t.b.Event_MouseDrag(x, y);
        } else {
            // Compared before the release is passed on, because the release brings back the normal
            // picture in every case.
            QCOMPARE(t.b.Backdrop(), shownBeforeRelease == "p" ? t.b.pressedIcon() : &t.source);
            t.b.Event_MouseUp(x, y);
        }
    }
    QCOMPARE(t.log.text, raised);
    QCOMPARE(t.b.Backdrop(), &t.source);
    QVERIFY(!t.b.dragOutside());
}

void TestAutoButton::captionLabelFollowsThePress() {
    Button t({29, 22}, {29, 22});
    QLabel caption("Sichern");
    t.b.setMyText(&caption);
    t.open();
    QVERIFY(t.b.Event_MouseDown(5, 5));
    // The caption is bold exactly while the button looks pressed, so dragging out and back in
    // switches it along with the picture.
    QVERIFY(caption.font().bold());
    t.b.Event_MouseDrag(-5, -5);
    QVERIFY(!caption.font().bold());
    t.b.Event_MouseDrag(5, 5);
    QVERIFY(caption.font().bold());
    t.b.Event_MouseUp(5, 5);
    QVERIFY(!caption.font().bold());
    QVERIFY(t.b.Event_MouseDown(5, 5));
    t.b.Event_MouseUp(0, 10);  // on the edge: no click, and the caption is regular again
    QVERIFY(!caption.font().bold());
    t.b.disableMe();
    QVERIFY(!caption.isEnabled());
    t.b.enableMe();
    QVERIFY(caption.isEnabled());
}

void TestAutoButton::toggleModeSwitchesOnAndOff() {
    Button t({24, 24}, {24, 24}, true);
    t.open();
    QVERIFY(t.b.Event_MouseDown(5, 5));
    QCOMPARE(t.log.text, QString("D"));
    t.b.Event_MouseUp(5, 5);
    QCOMPARE(t.log.text, QString("DAU"));
    // After a click in toggle mode the button stays on and keeps the pressed picture. The next
    // press switches it off without waiting for a release, which is why that press alone raises
    // "DU" and no Action.
    QVERIFY(t.b.toggleOn());
    QCOMPARE(t.b.Backdrop(), t.b.pressedIcon());

    t.log.text.clear();
    QVERIFY(!t.b.Event_MouseDown(5, 5));  // switched off at once, the press is refused
    QCOMPARE(t.log.text, QString("DU"));
    QVERIFY(!t.b.toggleOn());
    QCOMPARE(t.b.Backdrop(), &t.source);

    // Leaving during a press switches off again; the release then raises nothing.
    t.log.text.clear();
    QVERIFY(t.b.Event_MouseDown(5, 5));
    // x = 30 lies beyond the 24 pixel width, so this counts as leaving the button.
    t.b.Event_MouseDrag(30, 5);
    QVERIFY(!t.b.toggleOn());
    t.b.Event_MouseUp(30, 5);
    QCOMPARE(t.log.text, QString("D"));
    QCOMPARE(t.b.Backdrop(), &t.source);
}

void TestAutoButton::realPointerEventsDriveTheButton() {
    HostedButton t;
    AutoButton* b = t.b;
    QVERIFY(QTest::qWaitForWindowExposed(&t.host));
    QVERIFY(b->isOpened());
    QCOMPARE(t.log.text, QString("o"));

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(b->Backdrop(), b->pressedIcon());
    // The event names no button as its cause but the left one as held, as a real drag does.
    // Sending it straight to the button delivers points outside its area too, such as x = -4.
    const auto drag = [b](QPointF to) {
        QMouseEvent move(QEvent::MouseMove, to, b->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(b, &move);
    };
    drag({-4, 5});
    QCOMPARE(b->Backdrop(), &t.source);
    drag({6, 6});
    QCOMPARE(b->Backdrop(), b->pressedIcon());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(t.log.text, QString("oDAU"));
    QCOMPARE(b->Backdrop(), &t.source);

    // Showing the window again does not open the button again.
    t.host.hide();
    t.host.show();
    // An unchanged log proves that there was no second "o"; opening happens once per button, not
    // once per show.
    QCOMPARE(t.log.text, QString("oDAU"));
}

void TestAutoButton::disabledWhileHeldStillReleases() {
    HostedButton t;
    QVERIFY(QTest::qWaitForWindowExposed(&t.host));
    t.log.text.clear();
    QTest::mousePress(t.b, Qt::LeftButton, {}, QPoint(5, 5));
    // Disabling in the middle of a press must not swallow its end: the events still come in full.
    // Only the picture shown afterwards differs, as it is the faded copy instead of the normal
    // one.
    t.b->setEnabled(false);
    QTest::mouseRelease(t.b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(t.log.text, QString("DAU"));
    QCOMPARE(t.b->Backdrop(), t.b->disabledIcon());
    QTest::mouseClick(t.b, Qt::LeftButton, {}, QPoint(5, 5));  // disabled: no further press
    QCOMPARE(t.log.text, QString("DAU"));
}

void TestAutoButton::buttonWithoutPictureRefusesPresses() {
    AutoButton b;
    b.resize(24, 24);
    Log log(b);
    b.Event_Open();
    // Without a picture, opening is still announced but no copies are made, so there is nothing to
    // show as pressed and the press is refused. The drag after it must not raise anything either.
    QVERIFY(!b.Event_MouseDown(5, 5));
    b.Event_MouseDrag(5, 5);
    QCOMPARE(log.text, QString("o"));
    QCOMPARE(b.pressedIcon(), nullptr);
}

QTEST_MAIN(TestAutoButton)
#include "tst_autobutton.moc"
