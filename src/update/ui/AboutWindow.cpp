/*
 * Builds the About window from a table of control rows and joins its links, buttons and path box
 * to the update functions and the settings. The constructor lays out the controls and connects
 * them; Event_Open fills in the backup path, and Event_Close hands over to the start window. The
 * installer buttons lead to Updateladen, which closes the working windows, launches the installer
 * and ends the program. The quitting flag in windows links these paths: while it is set,
 * showStartWindow does nothing, so closing About during a shutdown opens no new window.
 */
#include "update/ui/AboutWindow.h"

#include "shell/Dialogs.h"
#include "shell/Settings.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "update/AutoUpdate.h"
#include "update/ui/cAutoUpdate.h"
#include "widgets/Pictures.h"
#include "widgets/ui/Canvas.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QProcess>

using globalsModule::g;

namespace {

// One row per control: name, kind, rectangle as left, top, width and height, text and look. The
// names are the keys that control<T>() looks up, so renaming a row breaks its accessor. The
// rectangles have to fit the content size set in the constructor: StaticText13 starts at 516 and
// is 54 high, so it ends exactly at 570, the window's height.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Read each time a window is built. The web label gets a trailing carriage return, so its text
    // is not the bare address; the click handlers read the settings again instead of the labels.
    const QString maker = Settings::value("Hersteller");
    const QString web = Settings::value("Webadresse");
    const QString mail = Settings::value("Mailadresse");
    const QString folderHint = QStringLiteral(
        "Bitte den Ordner auswählen, in dem der Ordner 'Sicherungskopien' vorhanden ist bzw. "
        "angelegt werden soll.");
    const Look black = colour(0x000000);
    // clang-format off
    return {
        {"StaticText1",  -1, K::Label,     {}, {174, 214, 91, 38},  "Ein Programm\r        von\r",                              black.wraps()},
        {"StaticText2",  -1, K::Label,     {}, {20, -5, 396, 78},   "Quintara",                                                 px(42).bold().colour(0xCE0000).centred()},
        {"StaticText3",  -1, K::Label,     {}, {104, 248, 230, 20}, maker,                                                      px(14).bold().colour(0xC40000).centred()},
        {"StaticText4",  -1, K::Label,     {}, {136, 406, 89, 20},  "Version vom ",                                             bold().colour(0xFF0000).centred()},
        {"StaticText5",  -1, K::Label,     {}, {226, 406, 88, 20},  update::versionDate(),                                      bold().colour(0xFF0000)},
        {"StaticText8",  -1, K::Label,     {}, {104, 280, 91, 17},  "Updates:\r",                                               black.centred().wraps()},
        {"StaticText9",  -1, K::Label,     {}, {203, 280, 99, 17},  web + QLatin1Char('\r'),                                    underline().colour(0x000000).centred().wraps()},
        {"StaticText10", -1, K::Label,     {}, {151, 296, 170, 20}, mail,                                                       underline().colour(0x000000).centred()},
        {"StaticText11", -1, K::Label,     {}, {115, 296, 38, 20},  "Mail:",                                                    black},
        {"Separator1",   -1, K::Separator, {}, {9, 434, 419, 4}},
        {"StaticText13", -1, K::Label,     {}, {184, 516, 234, 54}, folderHint,                                                 px(12).colour(0x000000).wraps()},
        {"PfadSichern",  -1, K::TextArea,  {}, {100, 456, 314, 52}, {},                                                         px(11).readOnly()},
        {"StaticText14", -1, K::Label,     {}, {18, 458, 83, 73},   "Pfad zum Ordner 'Sicherungs- kopien':",                    px(11).bold().colour(0x000000).wraps()},
        {"StaticText15", -1, K::Label,     {}, {226, 373, 188, 30}, "'Quintara' beenden und Installationsprogramm starten\r\r", px(11).colour(0x000000).centred().wraps()},
        {"Canvas2",      -1, K::Canvas,    {}, {154, 79, 129, 122}, {},                                                         picture(Pictures::Quintara)},
        {"BevelButton1", -1, K::Bevel,     {}, {130, 373, 95, 22},  "SEK II-Install",                                           black},
        {"BevelButton3", -1, K::Bevel,     {}, {100, 516, 72, 22},  "Auswahl",                                                  black},
        {"BevelButton4", -1, K::Bevel,     {}, {30, 373, 94, 22},   "SEK I-Install",                                            black},
        {"BevelButton2", -1, K::Bevel,     {}, {58, 331, 321, 22},  "Die letzten Programmänderungen",                           bold().colour(0x000000)},
    };
    // clang-format on
}

}  // namespace

AboutWindow::AboutWindow() : BaseWindow(false) {
    // A blank title: an empty one would show the program's name.
    setWindowTitle(QStringLiteral(" "));
    // CustomizeWindowHint drops the default title bar buttons, so just those named here remain and
    // the window offers no maximise button, in keeping with its fixed layout.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xDF));
    setPalette(background);
    // A child widget does not paint its own background by default; with the fill on, the content
    // area paints the Window colour it takes over from the palette set above.
    content()->setAutoFillBackground(true);

    // Has to run before the lines below, which look up the controls it creates by name.
    buildForm(formTable());

    control<QLabel>(QStringLiteral("StaticText2"))->setAutoFillBackground(true);
    QPlainTextEdit* path = PfadSichern();
    path->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    path->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    path->setFrameShape(QFrame::Box);
    path->setFocusPolicy(Qt::StrongFocus);
    // Sets the box to black on white whatever the system's palette is, so a dark theme does not
    // change it.
    QPalette white = path->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    path->setPalette(white);

    // A QLabel has no clicked signal, so the window filters the events of both labels and picks
    // out the mouse presses in eventFilter.
    for (QLabel* link : {StaticText9(), StaticText10()}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    connect(BevelButton1(), &QPushButton::clicked, this, &AboutWindow::BevelButton1_Action);
    connect(BevelButton3(), &QPushButton::clicked, this, &AboutWindow::BevelButton3_Action);
    connect(BevelButton4(), &QPushButton::clicked, this, &AboutWindow::BevelButton4_Action);
    connect(BevelButton2(), &QPushButton::clicked, this, &AboutWindow::BevelButton2_Action);
    setContentSize(437, 570);
}

AboutWindow* AboutWindow::get() {
    return windows::get<AboutWindow>();
}

Canvas* AboutWindow::Canvas2() const {
    return control<Canvas>(QStringLiteral("Canvas2"));
}

// Both branches end in showStartWindow: closing gets there through Event_Close, and without an
// open window it is called directly. find() is used here because get() would open a window just to
// close it.
void AboutWindow::closeThroughAccessor() {
    if (AboutWindow* open = windows::find<AboutWindow>())
        open->close();
    else
        showStartWindow();
}

void AboutWindow::showStartWindow() {
    // No window brings back the start window while the program quits.
    if (windows::quitting()) return;
    Startfenster* start = Startfenster::get();
    // show() changes nothing for a start window that is already visible behind others, so raising
    // and activating it are needed as well.
    start->show();
    start->raise();
    start->activateWindow();
}

// The table leaves the path box empty; it gets its text here, from the same global that
// BevelButton3_Action shows after a change.
void AboutWindow::Event_Open() {
    PfadSichern()->setPlainText(g.SicherungsPfad);
    globalsModule::WindowToCenter(this);
}

void AboutWindow::Event_Close() {
    showStartWindow();
}

// Reacts to a press of any mouse button, since the button is not checked. Both handlers return
// false, so the label still receives the press after the link has opened.
bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == StaticText9()) return StaticText9_MouseDown();
        if (watched == StaticText10()) return StaticText10_MouseDown();
    }
    return BaseWindow::eventFilter(watched, event);
}

bool AboutWindow::StaticText9_MouseDown() {
    const QUrl url = update::webUrl(Settings::value("Webadresse"));
    // A setting that gives no valid URL makes the click do nothing, without a message.
    if (url.isValid()) QDesktopServices::openUrl(url);
    return false;
}

bool AboutWindow::StaticText10_MouseDown() {
    const QUrl url = update::mailUrl(Settings::value("Mailadresse"));
    if (url.isValid()) QDesktopServices::openUrl(url);
    return false;
}

// The edition number follows the caption, not the control's name: BevelButton1 reads "SEK
// II-Install" and passes 2, BevelButton4 reads "SEK I-Install" and passes 1.
void AboutWindow::BevelButton1_Action() {
    globalsModule::Updateladen(2);
}

void AboutWindow::BevelButton4_Action() {
    globalsModule::Updateladen(1);
}

void AboutWindow::BevelButton2_Action() {
    // The temporary checker lives until this call returns, which is long enough because the fetch
    // inside it is synchronous.
    cAutoUpdate().CheckVersion1(this);
}

void AboutWindow::BevelButton3_Action() {
    FolderRequest request;
    request.actionCaption = QStringLiteral("Auswählen");
    const QString picked = Dialogs::seam().chooseFolder(request);
    // An empty path means that no folder was chosen; the backup path stays as it is.
    if (picked.isEmpty()) return;
    bool changed = false;
    // The message and the changed flag are handled independently: a call may report a problem and
    // still have changed the path, and then the box has to show the new one.
    const QString problem = update::takeBackupFolder(picked, changed);
    if (!problem.isEmpty()) Dialogs::message(problem);
    if (changed) PfadSichern()->setPlainText(g.SicherungsPfad);
}

namespace globalsModule {

void Updateladen(int edition) {
    QString installer;
    // Looked up before any window closes, so a missing installer costs the user nothing but a
    // message.
    const QString problem = update::findInstaller(edition, installer);
    if (!problem.isEmpty()) {
        Dialogs::message(problem);
        return;
    }
    // The working windows close first, each with its own questions; a refusal launches nothing.
    windows::setQuitting(true);
    if (!windows::closeAll()) {
        // The program goes on, so the flag has to be cleared, or closing About later would not
        // bring back the start window.
        windows::setQuitting(false);
        return;
    }
    // A detached process outlives this program, which is about to end. It runs in the installer's
    // own folder: for /a/b/setup the working directory is /a/b.
    const bool started =
        QProcess::startDetached(installer, {}, QFileInfo(installer).absolutePath());
    // Cleared before the result is checked, because showStartWindow in the failure branch would
    // return at once while the flag is set, and all windows are closed by now.
    windows::setQuitting(false);
    if (!started) {
        Dialogs::message(update::installerStartFailedText());
        AboutWindow::showStartWindow();
        return;
    }
    App::quitWithoutQuestion(false);
}

}  // namespace globalsModule
