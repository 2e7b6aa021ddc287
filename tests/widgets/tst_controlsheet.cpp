// Every shipped picture loads, once, and the start window's print buttons show theirs. The
// sheet of every control and picture to look at is made by tools/shots.

#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Pairs a picture's getter with the name printed when its check fails.
struct Named {
    const char* name;
    // Kept as a function, so that building the table loads nothing and the program folder can
    // still be set before the first call.
    Picture* (*get)();
};

const QList<Named>& pictures() {
    using namespace Pictures;
    // Built on the first call and kept. A picture is covered by the test only if it has an entry
    // here.
    static const QList<Named> all = {
        {"Frage2", Frage2},
        {"Kalender", Kalender},
        {"Schueler", Schueler},
        {"Quintara", Quintara},
        {"Bemerk", Bemerk},
        {"muendl", muendl},
        {"printMini", printMini},
        {"ArrowButtonR", ArrowButtonR},
        {"ArrowButtonL", ArrowButtonL},
        {"DataIn", DataIn},
        {"DataDelete", DataDelete},
        {"ArrowButtonRR", ArrowButtonRR},
        {"ArrowButtonLL", ArrowButtonLL},
        {"PfeilLi", PfeilLi},
        {"ArrowButtonLmin", ArrowButtonLmin},
        {"ArrowButtonRmin", ArrowButtonRmin},
        {"ArrowButtonOmin", ArrowButtonOmin},
        {"txtin", txtin},
        {"Shared1", Shared1},
        {"Irot", Irot},
        {"rosa", rosa},
        {"rose", rose},
        {"gelb", gelb},
        {"gruen", gruen},
        {"Screen1", Screen1},
        {"Print", Print},
        {"ausgang1", ausgang1},
        {"ausgangW", ausgangW},
        {"InfominiRot", InfominiRot},
        {"loesch", loesch},
        {"txtout", txtout},
        {"plus2mini", plus2mini},
        {"minus2mini", minus2mini},
        {"InfominiRot2", InfominiRot2},
        {"txtoutPref", txtoutPref},
        {"Alertmini", Alertmini},
        {"close", close},
        {"Exit1", Exit1},
        {"DataDel", DataDel},
        {"ButtonQuadr", ButtonQuadr},
        {"ButtonQuadrChecked", ButtonQuadrChecked},
        {"round2", round2},
        {"round1", round1},
    };
    return all;
}

QLabel* startButtonPicture(Startfenster& w, const char* name) {
    // Null when the button has no label on it, which is how a button without its picture is
    // recognised.
    return w.control<QPushButton>(QString::fromLatin1(name))->findChild<QLabel*>();
}

}  // namespace

class TestControlSheet : public QObject {
    Q_OBJECT
  private slots:
    void startWindowPrintButtonsShowThePrintPicture();
    void everyShippedPictureLoadsOnce();
};

void TestControlSheet::startWindowPrintButtonsShowThePrintPicture() {
    {
        // The block destroys this window and its program folder before the real folder is set
        // below.
        TestProgram program;  // no pictures beside the program: plain buttons
        QVERIFY(QDir(program.path(QStringLiteral("resources"))).removeRecursively());
        Startfenster w;
        QCOMPARE(startButtonPicture(w, "sDruck"), nullptr);
    }
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);
    // A new window is needed, because the first one was built while there were no pictures. The
    // labels are already there when the constructor returns.
    Startfenster w;
    for (const char* name : {"sDruck", "mDruck"}) {
        QPushButton* b = w.control<QPushButton>(QString::fromLatin1(name));
        QLabel* icon = startButtonPicture(w, name);
        QVERIFY(icon);
        QCOMPARE(icon->pixmap().size(), Pictures::printMini()->size());
        // right() is x + width - 1, so on a button 100 wide the picture ends at pixel 93 and
        // pixels 94 to 99, six of them, stay free.
        QCOMPARE(icon->geometry().right(), b->width() - 7);  // at the right edge
        QVERIFY(b->font().bold());
    }
}

void TestControlSheet::everyShippedPictureLoadsOnce() {
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);
    for (const Named& p : pictures()) {
        Picture* picture = p.get();
        // A getter gives null when its picture cannot be loaded; the name tells which of the
        // table's entries it was.
        QVERIFY2(picture, p.name);
        // Compares the addresses, not the images: loading the picture a second time would give an
        // equal image in another object.
        QCOMPARE(p.get(), picture);  // one shared object
    }
}

QTEST_MAIN(TestControlSheet)
#include "tst_controlsheet.moc"
