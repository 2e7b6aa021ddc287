/*
 * Drives the program's about window through its real controls and checks its layout, how it
 * closes, the choice of the backup folder, the start of an installer and the two links. A test
 * first makes a TestProgram, writes the settings and g.SicherungsPfad, and only then opens the
 * window, which is filled when it is made. Expected dialogs are queued before the click that
 * brings them up and checked as consumed after it. The windows, g and the quitting flag are shared
 * by the whole process, so a test that quits has to reset the flag before it ends.
 */
#include "menus/ui/MenuDispatch.h"
#include "shell/Prefs.h"
#include "shell/Settings.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/UrlRecorder.h"
#include "support/WorkingWindow.h"
#include "update/ui/AboutWindow.h"
#include "widgets/ui/Canvas.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

using globalsModule::g;

namespace {

// Expected when a button's setting is missing or is not a plain name beside the program folder;
// kStartFailed is for a name that is found there but does not run.
const QString kInstallerMissing = QStringLiteral(
    "Installationsprogramm konnte nicht gefunden werden.\n'Das Installationsprogramm muss in der "
    "selben Ebene wie der Ordner 'Quintara' liegen.");
const QString kStartFailed =
    QStringLiteral("Das Installationsprogramm konnte nicht gestartet werden.");

// Replaces the whole settings file, so a second call drops what the first one set. Each setting in
// lines must bring its own line end; empty lines leave only the section header, which stands for
// nothing set. The reload at the end is what makes the running program take the new values.
void writeIni(const TestProgram& program, const QByteArray& lines) {
    QFile ini(program.path(QStringLiteral("Quintara.ini")));
    // A failed check in a helper returns from the helper alone: the test is marked as failed, but
    // its next statements still run.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\n" + lines);
    ini.close();
    Settings::load();
}

// The permissions are set as a complete list, not added to the existing ones, so a file written
// with executable false can't be run whatever the umask was. The file is closed before that: Linux
// refuses to execute a file that is still open for writing.
void writeFile(const QString& path, const QByteArray& bytes, bool executable) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable) p |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QVERIFY(f.setPermissions(p));
}

// Also records the caption of the folder dialog's confirming button.
class FolderDialogs : public ScriptedDialogs {
  public:
    QString actionCaption;
    // Notes the caption and leaves the answer to the base class, so folders queued with
    // expectFolder are given out as usual.
    QString chooseFolder(const FolderRequest& request) override {
        actionCaption = request.actionCaption;
        return ScriptedDialogs::chooseFolder(request);
    }
};

// The stored backup path uses the system's separators while QDir joins with "/", so expected paths
// go through here before they are compared as strings.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

// Qt Test runs the slots in the order declared here, and a slot with a _data partner once per row.
// The TestProgram is a local of the slot, so each row starts with a new one.
class TestAboutWindow : public QObject {
    Q_OBJECT
  private slots:
    void formMatchesTheTable_data();
    void formMatchesTheTable();
    void designedWindow();
    void closingShowsTheStartWindow_data();
    void closingShowsTheStartWindow();
    void openingAgainOnlyRaises();
    void backupFolderChoice_data();
    void backupFolderChoice();
    void installerCannotBeStarted_data();
    void installerCannotBeStarted();
    void installerStartsAndTheProgramEnds();
    void failedLaunchKeepsTheProgramRunning();
    void links_data();
    void links();
};

// One row per control: its object name, its rectangle in the coordinates of the window's content,
// and its text. The text is compared only for labels, buttons and plain text fields.
void TestAboutWindow::formMatchesTheTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("StaticText1")  << "StaticText1"  << QRect(174, 214, 91, 38)  << "Ein Programm\n        von\n";
    // The top lies above the content's edge on purpose of the table: the label covers y from -5 to
    // 72, and the comparison expects the negative value as it stands.
    QTest::newRow("StaticText2")  << "StaticText2"  << QRect(20, -5, 396, 78)   << "Quintara";
    QTest::newRow("StaticText3")  << "StaticText3"  << QRect(104, 248, 230, 20) << "Ernst Beispiel, Kiel";
    QTest::newRow("StaticText4")  << "StaticText4"  << QRect(136, 406, 89, 20)  << "Version vom ";
    QTest::newRow("StaticText5")  << "StaticText5"  << QRect(226, 406, 88, 20)  << "06.04.2020";
    QTest::newRow("StaticText8")  << "StaticText8"  << QRect(104, 280, 91, 17)  << "Updates:\n";
    // The address comes from the setting Webadresse, which has no line end; the label's text has
    // one after it.
    QTest::newRow("StaticText9")  << "StaticText9"  << QRect(203, 280, 99, 17)  << "https://example.org\n";
    QTest::newRow("StaticText10") << "StaticText10" << QRect(151, 296, 170, 20) << "post@example.org";
    QTest::newRow("StaticText11") << "StaticText11" << QRect(115, 296, 38, 20)  << "Mail:";
    QTest::newRow("Separator1")   << "Separator1"   << QRect(9, 434, 419, 4)    << "";
    QTest::newRow("StaticText13") << "StaticText13" << QRect(184, 516, 234, 54) << "Bitte den Ordner auswählen, in dem der Ordner 'Sicherungskopien' vorhanden ist bzw. angelegt werden soll.";
    // Not a fixed text: this is the value the test puts in g.SicherungsPfad before the window
    // opens.
    QTest::newRow("PfadSichern")  << "PfadSichern"  << QRect(100, 456, 314, 52) << "/daten/Sicherungskopien";
    QTest::newRow("StaticText14") << "StaticText14" << QRect(18, 458, 83, 73)   << "Pfad zum Ordner 'Sicherungs- kopien':";
    QTest::newRow("StaticText15") << "StaticText15" << QRect(226, 373, 188, 30) << "'Quintara' beenden und Installationsprogramm starten\n\n";
    QTest::newRow("Canvas2")      << "Canvas2"      << QRect(154, 79, 129, 122) << "";
    QTest::newRow("BevelButton1") << "BevelButton1" << QRect(130, 373, 95, 22)  << "SEK II-Install";
    QTest::newRow("BevelButton3") << "BevelButton3" << QRect(100, 516, 72, 22)  << "Auswahl";
    QTest::newRow("BevelButton4") << "BevelButton4" << QRect(30, 373, 94, 22)   << "SEK I-Install";
    QTest::newRow("BevelButton2") << "BevelButton2" << QRect(58, 331, 321, 22)  << "Die letzten Programmänderungen";
    // clang-format on
}

void TestAboutWindow::formMatchesTheTable() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    TestProgram program;
    writeIni(program,
             "Hersteller=\"Ernst Beispiel, Kiel\"\nWebadresse=https://example.org\n"
             "Mailadresse=post@example.org\n");
    // Has to come before get(), because the path field is filled when the window is made and does
    // not follow later changes, as openingAgainOnlyRaises checks.
    g.SicherungsPfad = QStringLiteral("/daten/Sicherungskopien");
    AboutWindow* w = AboutWindow::get();
    auto* control = w->content()->findChild<QWidget*>(name);
    QVERIFY(control);
    // The position is mapped to the content instead of read from geometry(), which would be
    // relative to the direct parent and differ for a control nested in another one.
    QCOMPARE(QRect(control->mapTo(w->content(), QPoint()), control->size()), place);
    if (auto* l = qobject_cast<QLabel*>(control)) QCOMPARE(l->text(), text);
    if (auto* b = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(b->text(), text);
        // Checks both directions: BevelButton2 must be bold and any other button in the table must
        // not be.
        QCOMPARE(b->font().bold(), name == QLatin1String("BevelButton2"));
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(control)) QCOMPARE(t->toPlainText(), text);
}

void TestAboutWindow::designedWindow() {
    TestProgram program;
    AboutWindow* w = AboutWindow::get();
    QVERIFY(w->isVisible());
    QCOMPARE(w->content()->size(), QSize(437, 570));
    // Equal minimum and maximum sizes are how a window of fixed size shows itself.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!w->findChild<QMenuBar*>());
    // A title made of blanks alone also passes.
    QCOMPARE(w->windowTitle().trimmed(), QString());
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Column 5 is left of every control in the table, the leftmost being Separator1 at x = 9, so
    // this pixel shows the plain background.
    QCOMPARE(w->content()->grab().toImage().pixelColor(5, 200), QColor(0xFF, 0xFF, 0xDF));
    QCOMPARE(w->content()->contextMenuPolicy(), Qt::DefaultContextMenu);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Centred by whole-number division: on a screen 800 wide, a window 437 wide starts at 363 / 2
    // = 181.
    QCOMPARE(w->geometry().left(), (screen.width() - w->width()) / 2);

    // The logo is the canvas's picture; of all controls only the path field takes the focus.
    QVERIFY(w->Canvas2()->Backdrop());
    QWidgetList focusable;
    // Tests the TabFocus bit, which StrongFocus and WheelFocus contain too; a control that takes
    // the focus by click alone is not counted. isVisibleTo leaves out controls hidden within the
    // window.
    for (QWidget* c : w->content()->findChildren<QWidget*>())
        if (c->focusPolicy() & Qt::TabFocus && c->isVisibleTo(w)) focusable << c;
    QCOMPARE(focusable, QWidgetList{w->PfadSichern()});
    QVERIFY(w->PfadSichern()->isReadOnly());

    // A window of no year group: another year group leaves it open.
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("Abi25")));
    QCOMPARE(windows::find<AboutWindow>(), w);
}

void TestAboutWindow::closingShowsTheStartWindow_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("close box") << "box";
    QTest::newRow("update check") << "check";
    QTest::newRow("quitting") << "quit";
}

// Closes the window in one of three ways. The close box and the accessor must bring up the start
// window, quitting must not. The last part then calls the accessor again with no about window
// open.
void TestAboutWindow::closingShowsTheStartWindow() {
    QFETCH(QString, way);
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    QVERIFY(windows::open(QStringLiteral("AboutWindow")));
    AboutWindow* w = windows::find<AboutWindow>();
    QVERIFY(w && !windows::find<Startfenster>());
    if (way == "box") {
        // Goes through the native window, the way a close from the window system arrives, instead
        // of calling the widget's close().
        w->windowHandle()->close();
    } else if (way == "check") {
        AboutWindow::closeThroughAccessor();
    } else {
        // Quitting asks about a backup copy. Cancel declines the copy only: quitProgram must still
        // return true. The answer has to be queued before the call, which asks at once.
        dialogs.expectDecision(QStringLiteral("Sicherungskopie"), Choice::Cancel);
        QVERIFY(App::quitProgram());
    }
    dialogs.verifyAllConsumed();
    QVERIFY(!windows::find<AboutWindow>());
    QCOMPARE(bool(windows::find<Startfenster>()), way != "quit");
    // The flag outlives this row; left set, it would make the steps below and later tests run as
    // if the program were still ending.
    windows::setQuitting(false);
    // Quitting closed the database; the start window below reads its lists again.
    if (way == "quit") program.openDatabase();

    // With no About window open, closing it through the accessor shows the start window.
    if (Startfenster* start = windows::find<Startfenster>()) start->close();
    // Any start window was closed just above, so the one found next can only come from this call.
    AboutWindow::closeThroughAccessor();
    QVERIFY(windows::find<Startfenster>() && windows::find<Startfenster>()->isVisible());
    QVERIFY(!windows::find<AboutWindow>());
}

// The path changes from /a to /b between the two menu choices. The same window with /a still in
// its field shows that the second choice neither made a new window nor filled the old one again.
void TestAboutWindow::openingAgainOnlyRaises() {
    TestProgram program;
    g.SicherungsPfad = QStringLiteral("/a/Sicherungskopien");
    MenuDispatch::choose(QStringLiteral("AppleAboutVeltrano"), nullptr);
    AboutWindow* w = windows::find<AboutWindow>();
    QVERIFY(w);
    QCOMPARE(w->PfadSichern()->toPlainText(), QStringLiteral("/a/Sicherungskopien"));
    g.SicherungsPfad = QStringLiteral("/b/Sicherungskopien");
    MenuDispatch::choose(QStringLiteral("AppleAboutVeltrano"), nullptr);
    QCOMPARE(windows::find<AboutWindow>(), w);
    QCOMPARE(w->PfadSichern()->toPlainText(), QStringLiteral("/a/Sicherungskopien"));
}

// Paths are relative to the test folder. A pick that is itself the backup folder is taken as it
// is; otherwise a folder of that name inside it is used, or made if there is none. Names match
// regardless of case, and the spelling found on disk is kept.
void TestAboutWindow::backupFolderChoice_data() {
    QTest::addColumn<QStringList>("folders");  // made below the test folder before
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("picked");    // empty: the dialog cancelled
    QTest::addColumn<QString>("expected");  // the stored path afterwards
    QTest::addColumn<bool>("written");      // preferences file rewritten
    QTest::addColumn<QString>("message");
    const QStringList none;
    // clang-format off
    QTest::newRow("cancelled")            << none << "old/Sicherungskopien" << "" << "old/Sicherungskopien" << false << "";
    QTest::newRow("created in the pick")  << QStringList{"neu"} << "old/Sicherungskopien" << "neu" << "neu/Sicherungskopien" << true << "";
    QTest::newRow("existing in the pick") << QStringList{"d/Sicherungskopien"} << "old/Sicherungskopien" << "d" << "d/Sicherungskopien" << true << "";
    QTest::newRow("the folder itself")    << QStringList{"d/Sicherungskopien"} << "old/Sicherungskopien" << "d/Sicherungskopien" << "d/Sicherungskopien" << true << "";
    QTest::newRow("itself, other case")   << QStringList{"d/sicherungskopien"} << "old/Sicherungskopien" << "d/sicherungskopien" << "d/sicherungskopien" << true << "";
    QTest::newRow("inside, other case")   << QStringList{"d/SICHERUNGSKOPIEN"} << "old/Sicherungskopien" << "d" << "d/SICHERUNGSKOPIEN" << true << "";
    // Picking "d" leads to "d/Sicherungskopien", which is already stored, so nothing is written.
    QTest::newRow("already stored")       << QStringList{"d/Sicherungskopien"} << "d/Sicherungskopien" << "d" << "d/Sicherungskopien" << false << "";
    QTest::newRow("itself, already stored") << QStringList{"d/Sicherungskopien"} << "d/Sicherungskopien" << "d/Sicherungskopien" << "d/Sicherungskopien" << false << "";
    // Stored "D/..." and found "d/..." differ in case only, which still counts as a change: the
    // path is replaced and the preferences are written.
    QTest::newRow("stored in another case") << QStringList{"d/Sicherungskopien"} << "D/Sicherungskopien" << "d" << "d/Sicherungskopien" << true << "";
    // "weg" is never made, so the pick names a folder that does not exist: no message, no new
    // folder, and the stored path stays.
    QTest::newRow("picked folder gone")   << none << "old/Sicherungskopien" << "weg" << "old/Sicherungskopien" << false << "";
    QTest::newRow("cannot be created")    << QStringList{"f"} << "old/Sicherungskopien" << "f" << "old/Sicherungskopien" << false
                                          << "Der Ordner 'Sicherungskopien' konnte nicht angelegt werden.";
    // clang-format on
}

void TestAboutWindow::backupFolderChoice() {
    QFETCH(QStringList, folders);
    QFETCH(QString, stored);
    QFETCH(QString, picked);
    QFETCH(QString, expected);
    QFETCH(bool, written);
    QFETCH(QString, message);
    TestProgram program;
    program.openDatabase();
    const QDir root(program.root());
    for (const QString& f : folders) QVERIFY(root.mkpath(f));
    // A file of the name keeps the folder from being created.
    if (!message.isEmpty())
        writeFile(root.filePath(QStringLiteral("f/Sicherungskopien")), "x", false);
    g.SicherungsPfad = native(root.filePath(stored));
    FolderDialogs dialogs;
    AboutWindow* w = AboutWindow::get();
    // Removed after the window is open and just before the click, so that a preferences file found
    // afterwards was written by the choice itself.
    QFile::remove(globalsModule::prefsPath());

    // A null string stands for a cancelled dialog. Joining the empty name to the root would give
    // the root folder instead, which is a valid pick.
    dialogs.expectFolder(picked.isEmpty() ? QString() : root.filePath(picked));
    if (!message.isEmpty()) dialogs.expectMessage(message);
    QTest::mouseClick(w->BevelButton3(), Qt::LeftButton);
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.actionCaption, QStringLiteral("Auswählen"));
    QCOMPARE(g.SicherungsPfad, native(root.filePath(expected)));
    // Holds for refused picks as well: the field and the stored path must never drift apart.
    QCOMPARE(w->PfadSichern()->toPlainText(), g.SicherungsPfad);
    QCOMPARE(QFileInfo::exists(globalsModule::prefsPath()), written);
    if (written) {
        QVERIFY(QFileInfo(root.filePath(expected)).isDir());
        QFile prefs(globalsModule::prefsPath());
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        // The line end is part of the search, so a longer path that merely begins with the
        // expected one does not match.
        QVERIFY(prefs.readAll().contains("#Sichern " + g.SicherungsPfad.toUtf8() + "\n"));
    }
}

void TestAboutWindow::installerCannotBeStarted_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    const QByteArray both = "InstallerSEKI=sek1.sh\nInstallerSEKII=sek2.sh\n";
    // clang-format off
    QTest::newRow("no setting")          << QByteArray()                       << "BevelButton4" << kInstallerMissing;
    // Only the other button's setting is present, which shows that BevelButton4 does not fall back
    // to it.
    QTest::newRow("SEK I missing")       << QByteArray("InstallerSEKII=sek2.sh\n") << "BevelButton4" << kInstallerMissing;
    // This path leads to the executable script the test puts in the program folder, and it is
    // still reported as missing: the setting may hold a name only, no path.
    QTest::newRow("path in the name")    << QByteArray("InstallerSEKII=Quintara/sek2.sh\n") << "BevelButton1" << kInstallerMissing;
    // The parent folder exists, but ".." counts as missing, unlike the plain folder name in the
    // last row, which gets as far as the failed start.
    QTest::newRow("parent in the name")  << QByteArray("InstallerSEKII=..\n")  << "BevelButton1" << kInstallerMissing;
    // sek2.sh lies in the right place without permission to run, so the search succeeds and the
    // start fails.
    QTest::newRow("not executable")      << both                               << "BevelButton1" << kStartFailed;
    QTest::newRow("a folder")            << QByteArray("InstallerSEKI=Quintara\n") << "BevelButton4" << kStartFailed;
    // clang-format on
}

void TestAboutWindow::installerCannotBeStarted() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, button);
    QFETCH(QString, message);
    TestProgram program;
    program.openDatabase();
    writeIni(program, ini);
    // Present beside the program folder, but not executable; one inside the program folder.
    writeFile(QDir(program.root()).filePath(QStringLiteral("sek2.sh")), "#!/bin/sh\n", false);
    // A decoy: if the search looked in the program folder, the row "not executable" would start
    // this script and the expected message would not come.
    writeFile(program.path(QStringLiteral("sek2.sh")), "#!/bin/sh\n", true);
    ScriptedDialogs dialogs;
    AboutWindow* w = AboutWindow::get();
    dialogs.expectMessage(message);
    QTest::mouseClick(w->control<QPushButton>(button), Qt::LeftButton);
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages(), QStringList{message});
    // From here on the checks show that a failed start has undone nothing: the database is open,
    // the same window is there and the program is not ending.
    QVERIFY(g.PruefungDB.isOpen());
    QCOMPARE(windows::find<AboutWindow>(), w);
    QVERIFY(!windows::quitting());
    QVERIFY(!g.ok_ende);
}

void TestAboutWindow::installerStartsAndTheProgramEnds() {
    TestProgram program;
    program.openDatabase();
    // The blanks in the name check that it is started as one program name and not split into a
    // program and its arguments.
    writeIni(program, "InstallerSEKII=Quintara Abi Installer\n");
    const QDir root(program.root());
    // The script writes to "started" without a folder, so the file appears here only if the
    // installer runs with the folder that holds it as its working directory.
    const QString marker = root.filePath(QStringLiteral("started"));
    writeFile(root.filePath(QStringLiteral("Quintara Abi Installer")),
              "#!/bin/sh\necho \"$PWD\" > started\n", true);
    ScriptedDialogs dialogs;
    Startfenster::get();
    auto* board = windows::get<WorkingWindow>();
    AboutWindow* w = AboutWindow::get();

    // A working window that refuses to close stops it all: nothing is launched.
    board->refuse = true;
    QTest::mouseClick(w->BevelButton1(), Qt::LeftButton);
    // Shows that the working window was really asked; without this, a click that did nothing would
    // pass the checks below too.
    QVERIFY(board->closeQuestions > 0);
    // A launch ends the program at once (the database closed) and a failed one says so.
    QVERIFY(g.PruefungDB.isOpen());
    QVERIFY(!g.ok_ende);
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(!windows::quitting());

    board->refuse = false;
    // Which of the two windows is left after the refused attempt is not laid down; the about
    // window is opened again if it was closed.
    QVERIFY(windows::find<AboutWindow>() || windows::find<Startfenster>());
    if (!windows::find<AboutWindow>()) AboutWindow::get();
    QTest::mouseClick(windows::find<AboutWindow>()->BevelButton1(), Qt::LeftButton);
    dialogs.verifyAllConsumed();
    QVERIFY(dialogs.shown.isEmpty());  // no backup question
    QVERIFY(windows::openWindows().isEmpty());
    QVERIFY(!g.PruefungDB.isOpen());
    QVERIFY(g.ok_ende);
    QVERIFY(windows::quitting());
    // The installer runs on its own, as slowly as the machine lets it: waited for without a
    // bound (one that never starts meets the test's time-out).
    while (QFileInfo(marker).size() == 0) QTest::qWait(10);
    // The wait above looks at the size because the shell creates the file empty before echo fills
    // it. Once it is no longer empty, the working directory can be read from it.
    QFile started(marker);
    QVERIFY(started.open(QIODevice::ReadOnly));
    QCOMPARE(started.readAll().trimmed(), program.root().toUtf8());
    // Resets the process-wide flag that the successful start has set, so that the tests after this
    // one do not run as if the program were ending.
    windows::setQuitting(false);
}

// Unlike the row "not executable", this file has permission to run, so the failure shows only when
// the system tries to start it. The program must then carry on with its database open.
void TestAboutWindow::failedLaunchKeepsTheProgramRunning() {
    TestProgram program;
    program.openDatabase();
    writeIni(program, "InstallerSEKI=kaputt\n");
    // Executable, but no program the system can start.
    writeFile(QDir(program.root()).filePath(QStringLiteral("kaputt")), "\x7f\x01\x02", true);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kStartFailed);
    QTest::mouseClick(AboutWindow::get()->BevelButton4(), Qt::LeftButton);
    dialogs.verifyAllConsumed();
    QVERIFY(g.PruefungDB.isOpen());
    QVERIFY(!g.ok_ende);
    QVERIFY(!windows::quitting());
    // The test opens no start window itself, so the visible one comes from the attempt: the user
    // is left with a window to go on from.
    QVERIFY(windows::find<Startfenster>() && windows::find<Startfenster>()->isVisible());
}

// Only an http or https address is expected to open from the web link; another scheme, or none,
// opens nothing. For the mail link the setting is the bare address, and "mailto:" is put before
// it.
void TestAboutWindow::links_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("web");   // what the web link opens, empty: nothing
    QTest::addColumn<QString>("mail");  // the same for the mail link
    // clang-format off
    QTest::newRow("set")        << QByteArray("Webadresse=https://example.org/quintara\nMailadresse=post@example.org\n")
                                << "https://example.org/quintara" << "mailto:post@example.org";
    QTest::newRow("not set")    << QByteArray() << "" << "";
    QTest::newRow("no web address") << QByteArray("Webadresse=\"javascript:alert(1)\"\n") << "" << "";
    QTest::newRow("no scheme")  << QByteArray("Webadresse=www.example.org\n") << "" << "";
    QTest::newRow("file")       << QByteArray("Webadresse=file:///etc/passwd\n") << "" << "";
    // The "?" must arrive as %3F. Left as it is, it would begin the query of the mailto address,
    // and "attach=..." would be read as a mail header instead of as part of the address.
    QTest::newRow("mail with headers") << QByteArray("Mailadresse=\"a@example.org?attach=/etc/passwd\"\n")
                                << "" << "mailto:a@example.org%3Fattach=/etc/passwd";
    // clang-format on
}

void TestAboutWindow::links() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, web);
    QFETCH(QString, mail);
    TestProgram program;
    writeIni(program, ini);
    // Also takes over the schemes that must not be opened: if the window did hand one on, it would
    // be recorded and fail the row instead of starting a real application.
    UrlRecorder recorder({"http", "https", "mailto", "file", "javascript"});
    AboutWindow* w = AboutWindow::get();
    // Presses on the other labels do nothing.
    for (QLabel* label : w->content()->findChildren<QLabel*>())
        if (label != w->StaticText9() && label != w->StaticText10())
            QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(recorder.opened.isEmpty());
    QTest::mouseClick(w->StaticText9(), Qt::LeftButton);
    // takeFirst empties the list again, so the entry read after the second click can only belong
    // to the mail link.
    QCOMPARE(recorder.opened.isEmpty() ? QString() : recorder.opened.takeFirst().toString(), web);
    QTest::mouseClick(w->StaticText10(), Qt::LeftButton);
    // On an empty list value(0) gives an empty QUrl, whose text equals the empty expectation of
    // the rows where nothing opens.
    const QUrl opened = recorder.opened.value(0);
    QCOMPARE(opened.toString(), mail);
    if (!mail.isEmpty()) QVERIFY(!opened.hasQuery());
    QCOMPARE(windows::find<AboutWindow>(), w);
}

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
