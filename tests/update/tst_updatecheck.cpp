/*
 * Runs the update check and the display of the change notes against a local server whose replies
 * are set per path, while scripted dialogs answer in place of a user. The first tests call the
 * parsing and address functions directly; the later ones go through a check object, the menu or a
 * button and then look at the requests, the dialogs and the windows left open. Most of those set
 * up a test program with its database first, then the server or its address in the settings file,
 * then the expected dialogs, and only then start the action. The global start flag decides whether
 * a check counts as part of start-up or as asked for by the user.
 */
#include "menus/ui/MenuDispatch.h"
#include "shell/Prefs.h"
#include "shell/Startup.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "update/AutoUpdate.h"
#include "update/LocalServer.h"
#include "update/ui/AboutWindow.h"
#include "update/ui/HttpFetch.h"
#include "update/ui/cAutoUpdate.h"
#include "widgets/ui/FormattedText.h"
#include "widgets/ui/Textwindow1.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>

using globalsModule::g;

namespace {

// These texts are compared literally with what the program shows. The first belongs to a version
// check without a usable answer, the third to change notes that could not be fetched.
const QString kNoInformation = QStringLiteral("Kein Zugriff auf Information über Updates.");
const QString kCurrent = QStringLiteral("Sie benutzen die aktuelle Version.");
const QString kNoInternet = QStringLiteral("Kein Zugriff auf das Internet");
// The paths serve both as keys of the server's replies and as the expected entries of its request
// list, so they must equal what the program appends to the server address.
const QByteArray kVersionPath = "/autoupdate/index.txt";
const QByteArray kNotesPath = "/updates/AenderungenQuintara.rtf";

// The line break inside the description has to survive into the dialog text. The message is put
// together as name, "Neue Version vom" with the date, a blank line and the description; the
// address is not part of it.
const QByteArray kNewer =
    "<html><version3>01.05.2020</version3>\n<name3>Quintara 2.1</name3>"
    "<description3>Neue Druckliste\nund Fehler behoben</description3><url4>https://example.org/"
    "q.zip</url4></html>";

// Counts how often a start window becomes visible.
class ShowCounter : public QObject {
  public:
    // Installed on the application object, the filter sees the events of all its objects, so a
    // start window created during a check is counted without the test knowing it beforehand. The
    // application must therefore exist before the counter.
    ShowCounter() { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

  protected:
    // Returning false lets the event go on to its receiver, so counting does not change how
    // windows are shown. A window hidden and shown again counts twice.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<Startfenster*>(watched)) ++shown;
        return false;
    }
};

}  // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data", or once if
// there is none. Every slot builds its own fixtures, so no test relies on the one before it.
class TestUpdateCheck : public QObject {
    Q_OBJECT
  private slots:
    void readingTheVersionFile_data();
    void readingTheVersionFile();
    void serverAddresses_data();
    void serverAddresses();
    void checkAgainstTheServer_data();
    void checkAgainstTheServer();
    void startUpRunShowsTheStartWindowOnce_data();
    void startUpRunShowsTheStartWindowOnce();
    void onDemandClosesTheAboutWindow();
    void serverThatNeverAnswers();
    void noServerFailsAtOnce_data();
    void noServerFailsAtOnce();
    void boundedAnswers();
    void changeNotes_data();
    void changeNotes();
    void changeNotesReplaceTheOpenViewer();
};

// The rows are built around 6 April 2020, the date the test passes as the program's own. The
// finding travels as an int, and the message is compared only in rows that expect Newer.
void TestUpdateCheck::readingTheVersionFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("finding");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("message");
    using F = update::VersionFile::Finding;
    QTest::newRow("newer") << kNewer << int(F::Newer) << "01.05.2020"
                           << "Quintara 2.1\nNeue Version vom 01.05.2020:\n\nNeue Druckliste\nund "
                              "Fehler behoben";
    // As text "15.03.2020" sorts after "06.04.2020", yet it is the earlier day. Comparing strings
    // would wrongly report a newer version here.
    QTest::newRow("older, compared as dates")
        << QByteArray("<version3>15.03.2020</version3>") << int(F::Current) << "15.03.2020"
        << "";
    // Only a strictly later day is newer; an equal date counts as current.
    QTest::newRow("same day") << QByteArray("<version3>06.04.2020</version3>") << int(F::Current)
                              << "06.04.2020"
                              << "";
    // The reverse case: "01.01.2021" sorts before "06.04.2020" as text but is the later day. With
    // no name and no description, the message keeps its fixed line breaks around empty parts.
    QTest::newRow("later year, earlier day")
        << QByteArray("<version3>01.01.2021</version3>") << int(F::Newer) << "01.01.2021"
        << "\nNeue Version vom 01.01.2021:\n\n";
    // The second pair would be newer than 06.04.2020, so a reader that took the last pair or the
    // latest date would fail this row.
    QTest::newRow("first pair counts")
        << QByteArray("<version3>01.03.2020</version3><version3>01.05.2020</version3>")
        << int(F::Current) << "01.03.2020"
        << "";
    // A text that is no valid date gives no information, but the version read is still handed back
    // as it stood in the file.
    QTest::newRow("no such day") << QByteArray("<version3>31.02.2020</version3>")
                                 << int(F::NoInformation) << "31.02.2020"
                                 << "";
    QTest::newRow("other date form")
        << QByteArray("<version3>2020-05-01</version3>") << int(F::NoInformation) << "2020-05-01"
        << "";
    QTest::newRow("closing tag first")
        << QByteArray("</version3>01.05.2020<version3>") << int(F::NoInformation) << ""
        << "";
    QTest::newRow("no closing tag")
        << QByteArray("<version3>01.05.2020") << int(F::NoInformation) << ""
        << "";
    // The length is given because the literal starts with a zero byte. Without it the array would
    // end there and the row would merely repeat the empty file.
    QTest::newRow("garbage") << QByteArray("\x00\xff<version3\x01>", 13) << int(F::NoInformation)
                             << ""
                             << "";
    QTest::newRow("empty") << QByteArray() << int(F::NoInformation) << ""
                           << "";
    QTest::newRow("missing name and address")
        << QByteArray("<version3>01.05.2020</version3><description3>D</description3>")
        << int(F::Newer) << "01.05.2020"
        << "\nNeue Version vom 01.05.2020:\n\nD";
    // The byte order mark before the tag is skipped over, and blanks around the date do not stop
    // it from being recognised. They are not trimmed from the stored value either, hence the line
    // break before the colon in the message.
    QTest::newRow("value kept as it stands")
        << QByteArray("\xEF\xBB\xBF<version3> 01.05.2020\n</version3><name3> Ä </name3>")
        << int(F::Newer) << " 01.05.2020\n"
        << " Ä \nNeue Version vom  01.05.2020\n:\n\n";
}

void TestUpdateCheck::readingTheVersionFile() {
    QFETCH(QByteArray, file);
    QFETCH(int, finding);
    QFETCH(QString, version);
    QFETCH(QString, message);
    // The reference date is a parameter, which keeps the result independent of the date built into
    // the program.
    const update::VersionFile read = update::readVersionFile(file, QDate(2020, 4, 6));
    QCOMPARE(int(read.finding), finding);
    QCOMPARE(read.UpdateVersion, version);
    if (read.finding == update::VersionFile::Finding::Newer)
        QCOMPARE(update::newerVersionMessage(read), message);
    else
        QVERIFY(read.UpdateName.isEmpty() && read.UpdateURL.isEmpty());
}

// An empty expected address stands for a server entry that must be refused. In these rows only
// http and https addresses with a host yield a URL.
void TestUpdateCheck::serverAddresses_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "http://127.0.0.1:8080"
                           << "http://127.0.0.1:8080/autoupdate/index.txt";
    // Surrounding blanks are removed, and the slash at the end of the folder does not lead to a
    // double slash before "autoupdate".
    QTest::newRow("https with folder") << " https://updates.example.org/q/ "
                                       << "https://updates.example.org/q/autoupdate/index.txt";
    // Query and fragment go before the path is appended; otherwise the file path would end up
    // behind "?x=1" or "#y".
    QTest::newRow("query dropped") << "http://a.example/?x=1#y"
                                   << "http://a.example/autoupdate/index.txt";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no scheme") << "updates.example.org"
                               << "";
    QTest::newRow("file") << "file:///etc"
                          << "";
    QTest::newRow("ftp") << "ftp://example.org"
                         << "";
    QTest::newRow("no host") << "http://"
                             << "";
}

void TestUpdateCheck::serverAddresses() {
    QFETCH(QString, server);
    QFETCH(QString, url);
    const QUrl made = update::documentUrl(server, QString::fromLatin1(update::kVersionFilePath));
    QCOMPARE(made.isValid() ? made.toString() : QString(), url);
}

// Each row expects a message box, a decision dialog or neither, never both. The start window is
// expected everywhere except after "Laden" in a check the user asked for; during start-up it
// appears whatever the answer.
void TestUpdateCheck::checkAgainstTheServer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QString>("message");   // a message box, or
    QTest::addColumn<QString>("decision");  // the newer-version dialog
    QTest::addColumn<int>("answer");        // of the dialog
    QTest::addColumn<bool>("startWindow");
    const QString dialog = QStringLiteral(
        "Quintara 2.1\nNeue Version vom 01.05.2020:\n\nNeue Druckliste\nund Fehler behoben");
    const QByteArray same = "<version3>06.04.2020</version3>";
    // The choices are carried as ints. The 0 in rows without a dialog has no effect, because the
    // answer is read only when a decision is expected.
    const int load = int(Choice::Action), cancel = int(Choice::Cancel);
    QTest::newRow("newer, Abbruch") << 200 << kNewer << false << "" << dialog << cancel << true;
    QTest::newRow("newer, Laden") << 200 << kNewer << false << "" << dialog << load << false;
    QTest::newRow("newer at start, Laden") << 200 << kNewer << true << "" << dialog << load << true;
    QTest::newRow("newer at start, Abbruch")
        << 200 << kNewer << true << "" << dialog << cancel << true;
    QTest::newRow("current") << 200 << same << false << kCurrent << "" << 0 << true;
    // At start-up a current version is passed over silently, while the rows without a usable date
    // show that a failure is reported even then.
    QTest::newRow("current at start") << 200 << same << true << ""
                                      << "" << 0 << true;
    QTest::newRow("no date") << 200 << QByteArray("<version3>x</version3>") << false
                             << kNoInformation << "" << 0 << true;
    QTest::newRow("no date at start")
        << 200 << QByteArray() << true << kNoInformation << "" << 0 << true;
    // The body would parse as a newer version, so this row proves that the status is looked at
    // before the content.
    QTest::newRow("404 with a newer file")
        << 404 << kNewer << false << kNoInformation << "" << 0 << true;
    QTest::newRow("500") << 500 << same << true << kNoInformation << "" << 0 << true;
    QTest::newRow("403") << 403 << kNewer << false << kNoInformation << "" << 0 << true;
    QTest::newRow("error page") << 200 << QByteArray("<html><body>Fehler</body></html>") << false
                                << kNoInformation << "" << 0 << true;
}

void TestUpdateCheck::checkAgainstTheServer() {
    QFETCH(int, status);
    QFETCH(QByteArray, file);
    QFETCH(bool, atStart);
    QFETCH(QString, message);
    QFETCH(QString, decision);
    QFETCH(int, answer);
    QFETCH(bool, startWindow);
    TestProgram program;
    program.openDatabase();
    LocalServer server(program.path(QStringLiteral("Quintara.ini")));
    server.replies.insert(kVersionPath, {status, file});
    ScriptedDialogs dialogs;
    // The expectations must be queued before the check, because it raises its dialog and gets the
    // answer before CheckVersion returns.
    if (!message.isEmpty()) dialogs.expectMessage(message);
    if (!decision.isEmpty()) dialogs.expectDecision(decision, Choice(answer));
    ShowCounter counter;

    g.start1 = atStart;
    cAutoUpdate check;
    check.CheckVersion();
    dialogs.verifyAllConsumed();
    // Exactly one request, for the version file alone. A repeated request or a fetch of the change
    // notes would show up here.
    QCOMPARE(server.requested, QList<QByteArray>{kVersionPath});
    QCOMPARE(dialogs.shown.size(), message.isEmpty() && decision.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.messages().value(0), message);
        QVERIFY(dialogs.informing.value(0));
    }
    if (!decision.isEmpty()) {
        const Decision& d = dialogs.decisions.value(0);
        QCOMPARE(d.message, decision);
        QCOMPARE(d.actionCaption, QStringLiteral("Laden"));
        QCOMPARE(d.cancelCaption, QStringLiteral("Abbruch"));
        QVERIFY(d.explanation.isEmpty() && d.alternateCaption.isEmpty());
        // The address from the file is kept in the check object after either answer, "Abbruch" as
        // well as "Laden".
        QCOMPARE(check.UpdateURL, QStringLiteral("https://example.org/q.zip"));
    }
    // The counter and the search complement each other: the counter notices a window shown twice
    // or shown and closed again, the search tells whether one is there at the end.
    QCOMPARE(counter.shown, startWindow ? 1 : 0);
    QCOMPARE(bool(windows::find<Startfenster>()), startWindow);
    QVERIFY(!windows::find<AboutWindow>());
    // The check clears the start flag on every outcome, so that a later check counts as asked for
    // by the user and reports a current version.
    QVERIFY(!g.start1);
}

void TestUpdateCheck::startUpRunShowsTheStartWindowOnce_data() {
    QTest::addColumn<bool>("updateOn");
    QTest::newRow("#Update ja") << true;
    QTest::newRow("#Update nein") << false;
}

void TestUpdateCheck::startUpRunShowsTheStartWindowOnce() {
    QFETCH(bool, updateOn);
    TestProgram program;
    program.openDatabase();
    // The database is closed again before the run, which goes through the program's own start-up
    // hooks. The update setting is put into g before Prefspeichern is called.
    g.PruefungDB.close();
    g.updatesuchen = updateOn;
    globalsModule::Prefspeichern();
    LocalServer server(program.path(QStringLiteral("Quintara.ini")));
    server.replies.insert(kVersionPath, {200, "<version3>01.01.2019</version3>"});
    ScriptedDialogs dialogs;
    ShowCounter counter;
    Startup::Hooks hooks = App::startupHooks();
    // Only the date hook is replaced. A fixed text keeps the run independent of the day and of the
    // date format of the machine.
    hooks.shortDate = [] { return QStringLiteral("16.12.2026"); };
    QVERIFY(Startup::run(hooks));
    // With updates switched off the server is not asked at all, yet the start window must still
    // appear exactly once.
    QCOMPARE(server.requested.size(), updateOn ? 1 : 0);
    QCOMPARE(counter.shown, 1);
    QVERIFY(windows::find<Startfenster>() && windows::find<Startfenster>()->isVisible());
    QVERIFY(!g.start1);
    QVERIFY(dialogs.shown.isEmpty());

    // A later check from the menu reports the current version and keeps the start window.
    update::installMenuServices();
    dialogs.expectMessage(kCurrent);
    MenuDispatch::choose(QStringLiteral("HilfenachUpdatesuchen"), windows::find<Startfenster>());
    dialogs.verifyAllConsumed();
    // The check must reuse the start window it was called from; a second one would make the count
    // two.
    QCOMPARE(windows::openWindows().size(), 1);
}

void TestUpdateCheck::onDemandClosesTheAboutWindow() {
    TestProgram program;
    program.openDatabase();
    LocalServer server(program.path(QStringLiteral("Quintara.ini")));
    server.replies.insert(kVersionPath, {200, "<version3>06.04.2020</version3>"});
    update::installMenuServices();
    ScriptedDialogs dialogs;
    QVERIFY(windows::open(QStringLiteral("AboutWindow")));
    QVERIFY(windows::find<AboutWindow>());
    // No start window exists yet, so the one found after the check must have been opened by it, in
    // place of the about window.
    QVERIFY(!windows::find<Startfenster>());
    dialogs.expectMessage(kCurrent);
    MenuDispatch::choose(QStringLiteral("HilfenachUpdatesuchen"), windows::find<AboutWindow>());
    dialogs.verifyAllConsumed();
    QVERIFY(!windows::find<AboutWindow>());
    QVERIFY(windows::find<Startfenster>() && windows::find<Startfenster>()->isVisible());
}

void TestUpdateCheck::serverThatNeverAnswers() {
    TestProgram program;
    program.openDatabase();
    LocalServer server(program.path(QStringLiteral("Quintara.ini")));
    server.replies.insert(kVersionPath, {200, {}, LocalServer::Mode::Silent});
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kNoInformation);
    QElapsedTimer clock;
    clock.start();
    g.start1 = true;
    HttpFetch fetch;
    // The check works on the fetch object passed in, so the test can ask that object afterwards
    // how the request ended, although the check itself is a temporary.
    cAutoUpdate(fetch).CheckVersion();
    const qint64 waited = clock.elapsed();
    dialogs.verifyAllConsumed();
    // The program waited for data as long as it is meant to, and the wait ended for want of
    // data, not by the limit of the whole answer.
    QCOMPARE(fetch.ended(), HttpFetch::End::Silent);
    // Half a second of slack allows for timer inaccuracy. There is only a lower bound, so a slow
    // machine does not fail the test, but the test takes about as long as the default transfer
    // timeout.
    QVERIFY2(waited >= HttpFetch::Limits().transferTimeoutMs - 500,
             qPrintable(QString::number(waited)));
    QCOMPARE(server.requested, QList<QByteArray>{kVersionPath});
    QVERIFY(windows::find<Startfenster>());
}

void TestUpdateCheck::noServerFailsAtOnce_data() {
    QTest::addColumn<QString>("server");  // null: no settings file
    QTest::addColumn<HttpFetch::End>("ended");
    using End = HttpFetch::End;
    // A null string leaves the settings file unwritten, while the empty string of the next row
    // writes an empty server entry. Both must end without a request.
    QTest::newRow("no settings file") << QString() << End::NotAsked;
    QTest::newRow("empty") << "" << End::NotAsked;
    QTest::newRow("no web address") << "127.0.0.1" << End::NotAsked;
    QTest::newRow("file address") << "file:///etc/passwd" << End::NotAsked;
    // Listening without a port number lets the system pick a free one. Closing the socket again
    // leaves an address where a connection is refused at once instead of running into a timeout.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString address = "http://127.0.0.1:" + QString::number(closed.serverPort());
    closed.close();
    QTest::newRow("nobody listening") << address << End::Failed;
}

void TestUpdateCheck::noServerFailsAtOnce() {
    QFETCH(QString, server);
    QFETCH(HttpFetch::End, ended);
    TestProgram program;
    program.openDatabase();
    if (!server.isNull())
        LocalServer::useServer(program.path(QStringLiteral("Quintara.ini")), server);
    ScriptedDialogs dialogs;
    // The order matters: the version check comes first with its own message, then the change notes
    // with theirs.
    dialogs.expectMessage(kNoInformation).expectMessage(kNoInternet);
    // Neither waited for a server: no request was sent, or its connection was refused.
    HttpFetch fetch;
    cAutoUpdate(fetch).CheckVersion();
    QCOMPARE(fetch.ended(), ended);
    // The same fetch object serves both calls, and ended() tells about the latest one, so it is
    // compared after each.
    cAutoUpdate(fetch).CheckVersion1(nullptr);
    QCOMPARE(fetch.ended(), ended);
    dialogs.verifyAllConsumed();
    // The check's message informs; the change notes' is a plain one.
    QCOMPARE(dialogs.informing, (QList<bool>{true, false}));
    QVERIFY(!windows::find<Textwindow1>());
}

void TestUpdateCheck::boundedAnswers() {
    TestProgram program;
    LocalServer server;
    const qint64 bound = 1024 * 1024;
    // The version pair is 31 bytes long, so this answer has 1048576 + 31 = 1048607 bytes and
    // exceeds the bound. It starts with a complete version pair, but the result must be empty
    // rather than a cut-off part.
    const QByteArray big = "<version3>01.05.2020</version3>" + QByteArray(bound, 'x');
    server.replies.insert("/big", {200, big});
    // Exactly 1048576 bytes are still accepted: the bound itself is allowed.
    server.replies.insert("/limit", {200, big.left(bound)});
    server.replies.insert("/slow", {200, QByteArray(100, 'x'), LocalServer::Mode::Dribble});
    server.replies.insert("/endless", {200, {}, LocalServer::Mode::Endless});
    HttpFetch fetch;
    QCOMPARE(fetch.fetch(QUrl(server.address() + "/big")), QByteArray());
    QCOMPARE(fetch.ended(), HttpFetch::End::TooLarge);
    QCOMPARE(fetch.fetch(QUrl(server.address() + "/limit")).size(), bound);
    QCOMPARE(fetch.ended(), HttpFetch::End::Answered);
    // An answer that never ends is cut at the bound, not by the limit of the whole answer.
    QCOMPARE(fetch.fetch(QUrl(server.address() + "/endless")), QByteArray());
    QCOMPARE(fetch.ended(), HttpFetch::End::TooLarge);
    // Data keeps arriving, but the whole answer may take only so long: after its second it
    // is given up, long before the last of its 100 bytes (ten seconds) would complete it.
    HttpFetch::Limits limits;
    // Only the limit for the whole answer is lowered; the wait for data keeps its default, so the
    // steady trickle of bytes does not trip it.
    limits.totalTimeoutMs = 1000;
    HttpFetch slow(limits);
    QCOMPARE(slow.fetch(QUrl(server.address() + "/slow")), QByteArray());
    QCOMPARE(slow.ended(), HttpFetch::End::TooLong);
}

// Notes are shown only if the status is good, the size is within the bound and the content is RTF.
// A null text marks the rows where the message must come instead of the viewer.
void TestUpdateCheck::changeNotes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("notes");
    QTest::addColumn<QString>("shownText");  // null: "Kein Zugriff auf das Internet"
    QTest::newRow("rtf") << 200 << QByteArray("{\\rtf1\\ansi Neu: \\b Listen\\b0\\par}")
                         << "Neu: Listen";
    QTest::newRow("rtf after BOM and blanks")
        << 200 << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 Zwei}") << "Zwei";
    // Groups left open do not make the notes unusable; the text read so far is shown.
    QTest::newRow("broken rtf") << 200 << QByteArray("{\\rtf1 {\\b halb") << "halb";
    QTest::newRow("404") << 404 << QByteArray("{\\rtf1 alt}") << QString();
    QTest::newRow("html") << 200 << QByteArray("<html><body>Not Found</body></html>") << QString();
    QTest::newRow("empty") << 200 << QByteArray() << QString();
    // The opening part has 7 bytes and the closing brace 1, which makes 1048584 bytes, 8 over the
    // bound.
    QTest::newRow("over the bound")
        << 200 << "{\\rtf1 " + QByteArray(1024 * 1024, 'x') + "}" << QString();
}

void TestUpdateCheck::changeNotes() {
    QFETCH(int, status);
    QFETCH(QByteArray, notes);
    QFETCH(QString, shownText);
    TestProgram program;
    program.openDatabase();
    LocalServer server(program.path(QStringLiteral("Quintara.ini")));
    server.replies.insert(kNotesPath, {status, notes});
    update::installMenuServices();
    ScriptedDialogs dialogs;
    if (shownText.isNull()) dialogs.expectMessage(kNoInternet);
    QVERIFY(windows::open(QStringLiteral("AboutWindow")));
    AboutWindow* about = windows::find<AboutWindow>();
    MenuDispatch::choose(QStringLiteral("Neues"), about);
    dialogs.verifyAllConsumed();
    QCOMPARE(server.requested, QList<QByteArray>{kNotesPath});
    // Comparing the pointer proves that it is the same window and not a new one. This differs from
    // the version check, which closes the about window.
    QCOMPARE(windows::find<AboutWindow>(), about);  // the window asked from stays open
    Textwindow1* viewer = windows::find<Textwindow1>();
    QCOMPARE(bool(viewer), !shownText.isNull());
    // In the rows that expect the message there is no viewer, and the checks below would use a
    // null pointer.
    if (!viewer) return;
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Letzte Änderungen"));
    // Trimmed because a paragraph mark at the end of the RTF may leave an empty last line.
    QCOMPARE(viewer->TestDisplay()->getDoc()->toPlainText().trimmed(), shownText);
}

void TestUpdateCheck::changeNotesReplaceTheOpenViewer() {
    TestProgram program;
    program.openDatabase();
    LocalServer server(program.path(QStringLiteral("Quintara.ini")));
    ScriptedDialogs dialogs;
    QVERIFY(windows::open(QStringLiteral("AboutWindow")));
    AboutWindow* about = windows::find<AboutWindow>();
    server.replies.insert(kNotesPath, {200, "{\\rtf1 Erste}"});
    QTest::mouseClick(about->BevelButton2(), Qt::LeftButton);
    Textwindow1* viewer = windows::find<Textwindow1>();
    QVERIFY(viewer);
    // The title is altered on purpose, so that the second click must visibly set it again.
    viewer->setWindowTitle(QStringLiteral("anders"));
    server.replies.insert(kNotesPath, {200, "{\\rtf1 Zweite}"});
    QTest::mouseClick(about->BevelButton2(), Qt::LeftButton);
    // The open viewer is filled anew rather than joined by a second one, so the pointer from the
    // first click stays valid.
    QCOMPARE(windows::find<Textwindow1>(), viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Letzte Änderungen"));
    QCOMPARE(viewer->TestDisplay()->getDoc()->toPlainText().trimmed(), QStringLiteral("Zweite"));
    QCOMPARE(windows::find<AboutWindow>(), about);
    QVERIFY(dialogs.shown.isEmpty());
}

// The macro supplies main() with the application object the windows need. The moc file is included
// below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
