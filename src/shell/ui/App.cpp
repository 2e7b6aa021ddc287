#include "shell/ui/App.h"

#include "calendar/ui/Calendar1.h"
#include "menus/MenuModel.h"
#include "menus/ui/MenuBar1.h"
#include "menus/ui/MenuDispatch.h"
#include "printing/ui/PrintWindowParts.h"
#include "scheduling/DatumZeit.h"
#include "shell/Backup.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/NewFile.h"
#include "shell/Startup.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/QtDialogs.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "update/ui/cAutoUpdate.h"
#include "widgets/Pictures.h"
#include "widgets/ui/RowDrag.h"
#include "yeargroups/StudentStore.h"

#include <QLibraryInfo>
#include <QLocale>

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quintara"));
    // The program is German whatever the machine's language: numbers, and the page set-up's
    // millimetres.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt's own texts (standard buttons, file, page set-up and printer dialogs, the context
    // menu of text fields) in German, whatever the machine's language.
    if (qtTexts_.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
    // The forms are laid out in pixels for a 12-pixel system font.
    // Arial's metrics (Liberation Sans) keep the captions inside their designed widths.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    setFont(f);
    setQuitOnLastWindowClosed(false);
    // A window that refuses to close keeps the program running.
    connect(this, &QGuiApplication::lastWindowClosed, this, [] {
        if (!windows::quitting()) static_cast<void>(quitProgram());
    });
}

App* App::instance() {
    return static_cast<App*>(QCoreApplication::instance());
}

bool App::Event_Open() {
    MenuBar1::install();
    MenuDispatch::services().showCalendar = Calendar1::openAt;
    update::installMenuServices();
    const bool started = Startup::run(startupHooks());
    // The start-up ran before the event loop, which cannot end its action.
    db::endAction();
    return started;
}

Startup::Hooks App::startupHooks() {
    Startup::Hooks hooks;
    hooks.fillSubmenus = menus::fillSubmenus;
    // The update check shows the start window itself when it is done.
    hooks.updateCheck = globalsModule::SucheUpdate;
    hooks.showStartWindow = [] { Startfenster::get()->show(); };
    return hooks;
}

bool App::quitProgram() {
    if (windows::quitting()) return true;
    windows::setQuitting(true);
    if (!windows::closeAll()) {
        windows::setQuitting(false);
        return false;
    }
    globalsModule::ProgrEnde();
    QCoreApplication::quit();
    return true;
}

void App::quitWithoutQuestion(bool backupFirst) {
    if (backupFirst) globalsModule::Sicherungskopie(globalsModule::AfterCopy::RunEnds);
    globalsModule::g.ok_ende = true;
    if (!quitProgram()) return;
}

void App::resetProcessState() {
    // Windows first: they may still show pictures or listen to the notifier.
    windows::reset();
    Dialogs::setSeam(nullptr);
    QtDialogs::previewHandler() = {};
    QtDialogs::datePickerHandler() = {};
    MenuDispatch::services() = {};
    BaseWindow::menuBarFactory() = {};
    menus::resetSubmenus();
    RowDrag::resetSources();
    Pictures::reset();
    printwindow::beep() = {};
    yeargroups::today() = [] { return QDate::currentDate(); };
    QObject::disconnect(&globalsModule::Notifier::instance(), nullptr, nullptr, nullptr);
    globalsModule::setYearGroupGuard({});
    Drucken::resetState();
    NewFile::setHook(nullptr);
    DatumZeit::resetHolidays();
    globalsModule::resetState();
    db::endAction();
}
