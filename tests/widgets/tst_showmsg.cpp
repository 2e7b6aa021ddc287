/*
 * Opens the message window through globalsModule::ShowMessage, finds it again with windows::find
 * and checks its layout, its reuse for a second text and the ways to close it. Each test sets up a
 * TestProgram before the first message and closes the window it opened. A closed window is no
 * longer found, which is how the closing tests tell.
 */
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "support/TestProgram.h"
#include "widgets/ui/ShowMSG.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestShowMSG : public QObject {
    Q_OBJECT
  private slots:
    void sizedToTheText_data();
    void sizedToTheText();
    void secondTextReusesTheWindow();
    void escapeOnButtonCloses();
};

void TestShowMSG::sizedToTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QStringLiteral("Hilfe");
    // Forty spaces, each replaced by "Wort ", give 200 characters without a line end, so only
    // wrapping can make this text taller.
    QTest::newRow("wrapped")
        << QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("Wort "));
    QTest::newRow("line ends") << QStringLiteral("eins\nzwei\ndrei\nvier");
}

void TestShowMSG::sizedToTheText() {
    QFETCH(QString, text);
    TestProgram program;
    globalsModule::ShowMessage(text);
    ShowMSG* w = windows::find<ShowMSG>();
    QVERIFY(w && w->isVisible());
    // Measured with the label's own font, because the height depends on the fonts of the machine.
    const int h = globalsModule::measuredTextHeight(text, w->message()->font(), 622);
    // The text starts at 16 and the button 6 below its end; 20 for the button and 11 under it make
    // h + 53. Across, 20 + 622 + 20 gives 662, and (662 - 44) / 2 puts the button at 309.
    QCOMPARE(w->content()->height(), h + 53);
    QCOMPARE(w->message()->geometry(), QRect(20, 16, 622, h));
    QCOMPARE(w->PushClose()->geometry(), QRect(309, h + 22, 44, 20));
    QCOMPARE(w->message()->text(), text);
    QCOMPARE(w->width(), 662);
    if (text.contains(QLatin1Char('\n'))) {
        const int one =
            globalsModule::measuredTextHeight(QStringLiteral("eins"), w->message()->font(), 622);
        QVERIFY(h >= 4 * one - 4);
    }
    w->close();
}

void TestShowMSG::secondTextReusesTheWindow() {
    TestProgram program;
    globalsModule::ShowMessage(QStringLiteral("kurz"));
    ShowMSG* first = windows::find<ShowMSG>();
    const int shortHeight = first->content()->height();
    globalsModule::ShowMessage(QStringLiteral("a\nb\nc\nd\ne\nf"));
    // The same pointer shows that the open window was resized, not replaced.
    QCOMPARE(windows::find<ShowMSG>(), first);
    QVERIFY(first->content()->height() > shortHeight);
    first->close();
}

void TestShowMSG::escapeOnButtonCloses() {
    TestProgram program;
    globalsModule::ShowMessage(QStringLiteral("Text"));
    ShowMSG* w = windows::find<ShowMSG>();
    // Return on the button must leave the window open; only the Escape after it closes it.
    QTest::keyClick(w->PushClose(), Qt::Key_Return);
    QVERIFY(windows::find<ShowMSG>());
    QTest::keyClick(w->PushClose(), Qt::Key_Escape);
    QVERIFY(!windows::find<ShowMSG>());

    globalsModule::ShowMessage(QStringLiteral("Text"));
    QTest::mouseClick(windows::find<ShowMSG>()->PushClose(), Qt::LeftButton);
    QVERIFY(!windows::find<ShowMSG>());
}

QTEST_MAIN(TestShowMSG)
#include "tst_showmsg.moc"
