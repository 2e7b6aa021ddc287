/*
 * Tests the start window and the rules for closing windows, with real widgets. A test builds a
 * TestProgram, opens its database and gets windows through accessors that create a window on first
 * use and hand out the same one while it is open. Closing asks the window's CancelClose(), where
 * true keeps it open and stops whatever wanted the close, be it a change of year group or
 * App::quitProgram(). ScriptedDialogs supplies the answers, which must be queued before the step
 * that asks.
 */
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

using globalsModule::g;

namespace {

// A working window that records what it finds when asked to close.
class ProbeWindow : public BaseWindow {
  public:
    bool refuse = false;
    bool databaseOpenWhenClosing = false;
    int closeQuestions = 0;

  protected:
    // Returning true refuses the close. The database state is noted here because the database is
    // closed by the time a successful quitProgram() returns.
    bool CancelClose() override {
        ++closeQuestions;
        databaseOpenWhenClosing = g.PruefungDB.isOpen();
        return refuse;
    }
};

// A working window whose exit button asks before it closes, as the boards do.
class AskingWindow : public BaseWindow {
  public:
    AskingWindow() {
        // The button just calls close(); the question comes from CancelClose(), so button and
        // close box share one path.
        buildForm({{"AutoButton1", -1, form::Kind::PushButton, {}, {10, 10, 60, 20}, "Ende"}});
        connect(control<QPushButton>("AutoButton1"), &QPushButton::clicked, this,
                [this] { close(); });
    }

  protected:
    bool CancelClose() override {
        Decision d;
        d.message = QStringLiteral("Sind die Änderungen gespeichert?");
        d.actionCaption = QStringLiteral("Ja, Ende");
        d.cancelCaption = QStringLiteral("Zurück");
        return Dialogs::decide(d) == Choice::Cancel;
    }
};

// Controls may sit inside a panel, where pos() is relative to that panel. Mapping to the content
// widget gives coordinates that compare across the whole form.
QPoint windowPos(QWidget* w, QWidget* content) {
    return w->mapTo(content, QPoint(0, 0));
}

}  // namespace

class TestStartfenster : public QObject {
    Q_OBJECT
  private slots:
    void formHasEveryControlAtItsPlace_data();
    void formHasEveryControlAtItsPlace();
    void designedState();
    void accessorOpensOnceAndForgetsClosedWindow();
    void centring();
    void quittingClosesWindowsFirstThenAsks();
    void refusedCloseStopsTheQuit();
    void everyWayOfClosingAsksTheSame_data();
    void everyWayOfClosingAsksTheSame();
};

// An index of -1 asks for a control that stands alone; other numbers pick one of the controls
// sharing the name s. Rectangles are left, top, width and height within the content widget.
void TestStartfenster::formHasEveryControlAtItsPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::newRow("sDruck") << "sDruck" << -1 << QRect(242, 419, 170, 24) << " Drucken";
    QTest::newRow("mPruefSetz") << "mPruefSetz" << -1 << QRect(686, 195, 193, 24)
                                << "Prüfungen setzen";
    QTest::newRow("RazmKopp") << "RazmKopp" << -1 << QRect(457, 261, 211, 24)
                              << "Prüfungs-/Beratungsräume koppeln";
    QTest::newRow("AbiNeu") << "AbiNeu" << -1 << QRect(32, 83, 214, 24)
                            << "neuer Jahrgang / Jahrgangsdaten";
    QTest::newRow("PEnde1") << "PEnde1" << -1 << QRect(446, 468, 198, 24)
                            << "Sicherungskopie + Ende";
    QTest::newRow("s 0") << "s" << 0 << QRect(37, 135, 201, 20) << "Schriftliche Prüfungen";
    QTest::newRow("s 10") << "s" << 10 << QRect(32, 394, 201, 20)
                          << "Zusätzliche Aufsichtbereiche:";
    QTest::newRow("s 9") << "s" << 9 << QRect(462, 360, 214, 20)
                         << "Zusätzliche Aufsichtsbereiche:";
    QTest::newRow("s 17") << "s" << 17 << QRect(242, 355, 190, 67)
                          << "Pläne, Protokolle, Mitteilun-\ngen, Lehrereinsatz, Raum-\nbelegung:";
    QTest::newRow("s 14") << "s" << 14 << QRect(407, 50, 78, 17) << "In Arbeit:";
    QTest::newRow("PruefArt") << "PruefArt" << -1 << QRect(269, 79, 228, 24) << "";
    QTest::newRow("JgBezeichnung") << "JgBezeichnung" << -1 << QRect(498, 79, 136, 24) << "";
    QTest::newRow("Label1") << "Label1" << -1 << QRect(213, 469, 146, 20) << " Programm beenden:";
    QTest::newRow("Rectangle5") << "Rectangle5" << -1 << QRect(258, 71, 387, 39) << "";
    QTest::newRow("SEKIList") << "SEKIList" << -1 << QRect(657, 16, 221, 59)
                              << "SEK I: Prüfungen Klasse 9/10";
}

void TestStartfenster::formHasEveryControlAtItsPlace() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    TestProgram program;
    program.openDatabase();
    Startfenster* w = Startfenster::get();
    QWidget* control = w->control(name, index);
    QVERIFY(control);
    QCOMPARE(QRect(windowPos(control, w->content()), control->size()), rect);
    // A control that is none of these three kinds is checked for its place alone, and its text
    // column is not used.
    if (auto* b = qobject_cast<QPushButton*>(control)) QCOMPARE(b->text(), text);
    if (auto* l = qobject_cast<QLabel*>(control)) QCOMPARE(l->text(), text);
    if (auto* t = qobject_cast<QTreeWidget*>(control)) QCOMPARE(t->headerItem()->text(0), text);
    w->close();
}

void TestStartfenster::designedState() {
    TestProgram program;
    program.openDatabase();
    Startfenster* w = Startfenster::get();
    QCOMPARE(w->windowTitle(), QStringLiteral("Was ist wo?"));
    QCOMPARE(w->content()->size(), QSize(909, 507));
    QCOMPARE(w->content()->findChildren<QPushButton*>().size(), 22);
    // With the two print buttons' pictures.
    QCOMPARE(w->content()->findChildren<QLabel*>().size(), 20);
    // The indices run from 0 to 17 with 4, 6 and 11 left out: 18 - 3 = 15. The loop further down
    // checks that the gaps and the numbers just outside the range give no label.
    QCOMPARE(w->content()->findChildren<QLabel*>(QStringLiteral("s")).size(), 15);
    int rectangles = 0;
    // QLabel and QTreeWidget also derive from QFrame, so the frames are told apart by their object
    // name.
    for (QFrame* f : w->content()->findChildren<QFrame*>())
        rectangles += f->objectName().startsWith(QLatin1String("Rectangle"));
    QCOMPARE(rectangles, 4);
    QCOMPARE(w->content()->findChildren<QTreeWidget*>().size(), 2);
    for (int missing : {4, 6, 11, -1, 18}) QVERIFY(!w->s(missing));

    // Both panels and the 30 controls on them are disabled; the band and the bottom row are not.
    int disabled = 0;
    for (QFrame* panel : {w->Rectangle1(), w->Rectangle2()}) {
        QVERIFY(!panel->isEnabled());
        // Direct children only, so that the inner widgets of a compound control do not add to the
        // 30. isEnabled() is also false for a child whose parent is disabled, so this is the
        // effective state.
        for (QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY(!c->isEnabled());
            ++disabled;
        }
    }
    QCOMPARE(disabled, 30);
    QVERIFY(w->AbiturList()->isEnabled());
    QVERIFY(w->control<QPushButton>(QStringLiteral("SEKINeu"))->isEnabled());
    QVERIFY(w->control<QPushButton>(QStringLiteral("PEnde"))->isEnabled());
    QCOMPARE(w->control<QPushButton>(QStringLiteral("sTermin"))->focusPolicy(), Qt::NoFocus);
    QVERIFY(w->control<QPushButton>(QStringLiteral("sDruck"))->font().bold());
    QCOMPARE(w->s(15)->font().pixelSize(), 20);
    w->close();
}

void TestStartfenster::accessorOpensOnceAndForgetsClosedWindow() {
    TestProgram program;
    program.openDatabase();
    Startfenster* first = Startfenster::get();
    QVERIFY(first->isVisible());
    QCOMPARE(Startfenster::get(), first);
    QCOMPARE(windows::openWindows().size(), 1);
    first->close();
    QVERIFY(!windows::find<Startfenster>());

    // A new one shows the year group that is still current, its panels by the kind.
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("PL 2027"), false, false, true));
    Startfenster* second = Startfenster::get();
    QVERIFY(second != first || !windows::find<Startfenster>());
    QVERIFY(!second->Rectangle1()->isEnabled());
    QVERIFY(second->control<QPushButton>(QStringLiteral("mDruck"))->isEnabled());
    QCOMPARE(second->JgBezeichnung()->text(), QStringLiteral("PL 2027"));
    QCOMPARE(second->PruefArt()->text(), QStringLiteral("Präsentationsleistungen"));
    second->close();
}

void TestStartfenster::centring() {
    TestProgram program;
    program.openDatabase();
    Startfenster* w = Startfenster::get();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(w->geometry().left(), (screen.width() - w->width()) / 2);
    QCOMPARE(w->geometry().top(), (screen.height() - w->height()) / 2);
    w->close();

    QWidget odd;
    // Three pixels wider than the screen makes the left edge -3 / 2, which is -1 when cut towards
    // zero; rounding down would give -2. The top is cut likewise: on a screen 800 high, 499 / 2.0
    // = 249.5 gives 249.
    odd.resize(screen.width() + 3, 301);
    globalsModule::WindowToCenter(&odd);
    QCOMPARE(odd.geometry().left(), -1);
    QCOMPARE(odd.geometry().top(), int((screen.height() - 301) / 2.0));
}

void TestStartfenster::quittingClosesWindowsFirstThenAsks() {
    TestProgram program;
    program.openDatabase();
    Startfenster::get();
    ProbeWindow* probe = windows::get<ProbeWindow>();
    QPointer<ProbeWindow> guard(probe);
    ScriptedDialogs dialogs;
    // Cancel declines the backup but not the quit, so quitProgram() still returns true.
    dialogs.expectDecision(
        QStringLiteral("Soll eine Sicherungskopie der Prüfungsdatenbank gespeichert werden?"),
        Choice::Cancel);
    QVERIFY(App::quitProgram());
    dialogs.verifyAllConsumed();
    // Windows have to close before the database does, since a window may still need it in
    // CancelClose().
    QVERIFY(probe->databaseOpenWhenClosing);
    QVERIFY(windows::openWindows().isEmpty());
    QVERIFY(!g.PruefungDB.isOpen());
    QVERIFY(g.ok_ende);
    // The flag belongs to the process, not to a window, so it is reset for the tests that follow.
    windows::setQuitting(false);
}

void TestStartfenster::refusedCloseStopsTheQuit() {
    TestProgram program;
    program.openDatabase();
    Startfenster::get();
    ProbeWindow* probe = windows::get<ProbeWindow>();
    probe->refuse = true;
    // No answer is queued: the quit must stop at the refusing window and not reach the backup
    // question.
    ScriptedDialogs dialogs;
    QVERIFY(!App::quitProgram());
    QVERIFY(g.PruefungDB.isOpen());
    QVERIFY(!windows::quitting());
    QCOMPARE(windows::openWindows().size(), 2);  // the start window was not closed either
    // The refusal has to be lifted first, or close() would leave the window open for the following
    // tests.
    probe->refuse = false;
    probe->close();
    windows::find<Startfenster>()->close();
}

void TestStartfenster::everyWayOfClosingAsksTheSame_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("exit button") << "button";
    QTest::newRow("close box") << "box";
    QTest::newRow("another year group") << "year group";
    QTest::newRow("quitting") << "quit";
}

void TestStartfenster::everyWayOfClosingAsksTheSame() {
    QFETCH(QString, way);
    TestProgram program;
    program.openDatabase();
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("Abi25")));
    AskingWindow* w = windows::get<AskingWindow>();
    QPointer<AskingWindow> open(w);
    // Button and close box report nothing back, so closes is checked just for the two ways that
    // return whether they went through. For the others the caller looks at the window list.
    const auto tryClosing = [&](bool closes) {
        if (way == "button")
            QTest::mouseClick(w->control<QPushButton>("AutoButton1"), Qt::LeftButton);
        else if (way == "box")
            w->windowHandle()->close();
        else if (way == "year group")
            QCOMPARE(globalsModule::setYearGroup(QStringLiteral("Abi26")), closes);
        else
            QCOMPARE(App::quitProgram(), closes);
    };
    ScriptedDialogs dialogs;
    // First round: Cancel must leave the window, the year group and the open database as they
    // were, whichever way was used.
    dialogs.expectDecision(QStringLiteral("Sind die Änderungen gespeichert?"), Choice::Cancel);
    tryClosing(false);
    dialogs.verifyAllConsumed();
    QVERIFY(open && windows::find<AskingWindow>() == w);
    QCOMPARE(g.Jhrg, QStringLiteral("Abi25"));
    QVERIFY(g.PruefungDB.isOpen());

    dialogs.expectDecision(QStringLiteral("Sind die Änderungen gespeichert?"), Choice::Action);
    // Quitting asks one question more, about the backup, after the window has agreed. The text
    // given is a part of the question spelled out in quittingClosesWindowsFirstThenAsks.
    if (way == "quit") dialogs.expectDecision(QStringLiteral("Sicherungskopie"), Choice::Cancel);
    tryClosing(true);
    dialogs.verifyAllConsumed();
    QVERIFY(!windows::find<AskingWindow>());
    if (way == "year group") QCOMPARE(g.Jhrg, QStringLiteral("Abi26"));
    windows::setQuitting(false);
}

QTEST_MAIN(TestStartfenster)
#include "tst_startfenster.moc"
