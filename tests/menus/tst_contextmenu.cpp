/*
 * Runs choices of the shared context menu by their text and checks which window opens and whether
 * the one in front closes. Before each test the openers are filled with recorders that add a
 * window's name to opened_; the one for SetzeMndl also opens a real Working window. The global
 * g.mndl selects the written or oral list, both when a menu is built and when a choice runs, so it
 * is set before either. Afterwards the openers are cleared and the windows destroyed before the
 * program object goes.
 */
#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "support/UrlRecorder.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QUrl>

using globalsModule::g;

namespace {

// A working window with the shared context menu that counts its openings.
class Working : public BaseWindow {
  public:
    // Static, so the count outlives a closed window and adds up over successive ones; init sets it
    // back to 0.
    static inline int opened = 0;
    Working() {
        setWindowTitle("Prüfungen setzen");
        setContentSize(200, 100);
        ContextMenu::install(this);
    }

  protected:
    void Event_Open() override { ++opened; }
};

// Leaves g.mndl at the given side. The texts are copied out before the menu, and the actions it
// owns, are destroyed.
QStringList entryTexts(bool oral) {
    g.mndl = oral;
    QMenu menu;
    globalsModule::Menucontext(&menu);
    return texts(menu.actions());
}

}  // namespace

class TestContextMenu : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void entriesFollowTheSide();
    void windowEntriesCloseTheFrontFirst_data();
    void windowEntriesCloseTheFrontFirst();
    void lastEntriesKeepTheFrontOpen();

  private:
    // Held by pointer so that each test gets a fresh one and cleanup decides when it goes.
    std::unique_ptr<TestProgram> program_;
    QStringList opened_;
};

void TestContextMenu::init() {
    program_ = std::make_unique<TestProgram>();
    opened_.clear();
    Working::opened = 0;
    for (const char* name : {"LehrerFachRaum", "Pruefungn", "SchrftlPruefngen", "SetzeSchrftl",
                             "schrPrfAufs", "sDrucken", "mndlPruefngen", "mndlPrfAussch",
                             "mndlEinsatz", "LehrerSperren", "mndlPrfAufs", "mDrucken"}) {
        const QString window = QString::fromLatin1(name);
        // The name is captured by value because the loop variable is gone by the time an opener
        // runs.
        windows::openers().insert(window, [this, window] { opened_ << window; });
    }
    // The oral placement board is the window that is in front in these tests.
    windows::openers().insert("SetzeMndl", [this] {
        opened_ << QStringLiteral("SetzeMndl");
        windows::get<Working>();
    });
}

void TestContextMenu::cleanup() {
    windows::openers().clear();
    QVERIFY(windows::closeAll());
    // Carries out pending deleteLater calls at once, so that no such window outlives program_.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program_.reset();
}

void TestContextMenu::entriesFollowTheSide() {
    // The written side comes first on purpose: the loop at the end compares g.men with the oral
    // list, which must be the last one built.
    const QStringList written = entryTexts(false);
    const QStringList oral = entryTexts(true);
    QCOMPARE(written.size(), 11);
    QCOMPARE(oral.size(), 15);
    QCOMPARE(written.first(), QStringLiteral("Fenster schließen"));
    QCOMPARE(oral.at(7), QStringLiteral("Prüfungen setzen"));
    QCOMPARE(written.at(8), QStringLiteral("Fenster speichern"));
    QCOMPARE(oral.at(14), QStringLiteral("Bedienungsanleitung"));
    // The choice runs on the texts of the side that built the menu.
    for (int p = 0; p < 15; ++p) QCOMPARE(g.men.at(p), oral.at(p));
}

// The number in a row's name is the entry's position in that side's list. Some texts are spelt in
// another case to show that case does not matter, and written 3 and 4 share one window.
void TestContextMenu::windowEntriesCloseTheFrontFirst_data() {
    QTest::addColumn<bool>("oral");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("window");  // empty: none opened
    QTest::newRow("written 0") << false << "Fenster schließen"
                               << "";
    QTest::newRow("oral 0") << true << "fenster SCHLIEßEN"
                            << "";
    QTest::newRow("written 3") << false << "Schriftliche Prüfungen"
                               << "SchrftlPruefngen";
    QTest::newRow("written 4") << false << "kurse / schüler"
                               << "SchrftlPruefngen";
    QTest::newRow("written 7") << false << "Drucken schriftliche Prüfungen"
                               << "sDrucken";
    QTest::newRow("oral 1") << true << "Lehrer - Fächer - Räume"
                            << "LehrerFachRaum";
    QTest::newRow("oral 5") << true << "Prüfungsfolgen"
                            << "mndlPruefngen";
    QTest::newRow("oral 9") << true << "Lehrer sperren"
                            << "LehrerSperren";
    QTest::newRow("oral 11") << true << "Drucken mündliche Prüfungen"
                             << "mDrucken";
}

void TestContextMenu::windowEntriesCloseTheFrontFirst() {
    QFETCH(bool, oral);
    QFETCH(QString, text);
    QFETCH(QString, window);
    g.mndl = oral;
    Working* front = windows::get<Working>();

    globalsModule::MenueAuswahl(text, front);
    // Looked up again instead of using front, whose window has been closed.
    QVERIFY(!windows::find<Working>());
    QCOMPARE(opened_, window.isEmpty() ? QStringList() : QStringList{window});
    QCOMPARE(g.mndl, oral);
}

void TestContextMenu::lastEntriesKeepTheFrontOpen() {
    ScriptedDialogs dialogs;
    g.mndl = true;
    Working* front = windows::get<Working>();

    // The board itself in front: closed and opened afresh.
    globalsModule::MenueAuswahl("Prüfungen setzen", front);
    Working* fresh = windows::find<Working>();
    // From here on front serves only as an address to compare; the choice has closed its window.
    QVERIFY(fresh && fresh != front);
    QCOMPARE(Working::opened, 2);

    // Snapshot, update check and manual leave the window open; the snapshot pictures it.
    dialogs.expectSaveFile(QString());
    globalsModule::MenueAuswahl("Fenster speichern", fresh);
    int checks = 0;
    MenuDispatch::services().checkVersion = [&] { ++checks; };
    globalsModule::MenueAuswahl("nach Update suchen", fresh);
    // Taken out again at once, because the lambda refers to the local counter.
    MenuDispatch::services() = {};
    QCOMPARE(checks, 1);
    dialogs.expectMessage(
        "Die Bedienungsanleitung (AnlVeltrano.pdf) konnte nicht gefunden werden.");
    globalsModule::MenueAuswahl("Bedienungsanleitung", fresh);

    // From here on the manual's address is recorded. The same choice that just gave a message now
    // finds the file, which may be empty.
    UrlRecorder viewer;
    QFile manual(program_->path("AnlVeltrano.pdf"));
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.close();
    globalsModule::MenueAuswahl("Bedienungsanleitung", fresh);
    QCOMPARE(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(manual.fileName())});

    // Unknown texts, and oral texts in the written list, do nothing.
    globalsModule::MenueAuswahl("gibt es nicht", fresh);
    g.mndl = false;
    globalsModule::MenueAuswahl("Prüfungsausschüsse", fresh);
    QCOMPARE(windows::find<Working>(), fresh);
    // Only the first choice opened a window; none of the later ones added a name.
    QCOMPARE(opened_, QStringList{"SetzeMndl"});
    dialogs.verifyAllConsumed();

    QCOMPARE(fresh->content()->contextMenuPolicy(), Qt::CustomContextMenu);
}

// Real windows need the full application object, which this main creates.
QTEST_MAIN(TestContextMenu)
#include "tst_contextmenu.moc"
