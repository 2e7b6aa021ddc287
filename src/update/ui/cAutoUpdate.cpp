/*
 * Runs the update check and the display of the change notes, each in one synchronous call on a
 * short-lived checker. Both get their document through fetcher_, let the update functions
 * interpret it and show the result in a dialog or viewer. CheckVersion also takes care of the
 * program start: g.start1 silences the "current" message, and startWindowShown_ keeps the start
 * window from being brought up twice.
 */
#include "update/ui/cAutoUpdate.h"

#include "menus/ui/MenuDispatch.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "update/ui/AboutWindow.h"
#include "update/ui/HttpFetch.h"
#include "widgets/ui/FormattedText.h"
#include "widgets/ui/Textwindow1.h"

using globalsModule::g;

// ownFetcher_ is declared before fetcher_ in the class and so is initialised first; swapping the
// two members would make fetcher_ read an unset pointer.
cAutoUpdate::cAutoUpdate()
    : ownFetcher_(std::make_unique<HttpFetch>()), fetcher_(ownFetcher_.get()) {}

// ownFetcher_ stays null here, and the caller's fetcher has to outlive the checker.
cAutoUpdate::cAutoUpdate(update::Fetcher& fetcher) : fetcher_(&fetcher) {}

cAutoUpdate::~cAutoUpdate() = default;

void cAutoUpdate::CheckVersion() {
    const QDate own = DatumZeit::readDay(update::versionDate());
    // If the program's own version date cannot be read, nothing is fetched or reported, but the
    // start step below still runs.
    if (own.isValid()) {
        const update::VersionFile file = update::readVersionFile(
            fetcher_->get(QString::fromLatin1(update::kVersionFilePath)), own);
        UpdateVersion = file.UpdateVersion;
        switch (file.finding) {
            case update::VersionFile::Finding::NoInformation:
                Dialogs::information(update::noUpdateInformationText());
                closeAboutWindow();
                break;
            case update::VersionFile::Finding::Newer: {
                UpdateName = file.UpdateName;
                UpdateDescription = file.UpdateDescription;
                UpdateURL = file.UpdateURL;
                Decision d;
                d.message = update::newerVersionMessage(file);
                d.actionCaption = QStringLiteral("Laden");
                d.cancelCaption = QStringLiteral("Abbruch");
                // "Laden" only ends the check: the download address is kept, nothing opens it.
                if (Dialogs::decide(d) == Choice::Cancel) closeAboutWindow();
                break;
            }
            case update::VersionFile::Finding::Current:
                if (!g.start1) Dialogs::information(update::currentVersionText());
                closeAboutWindow();
                break;
        }
    }
    // Cleared after the switch, because the Current case still reads it. After "Laden" at start,
    // closeAboutWindow has not run, so the start window is brought up here.
    if (g.start1) {
        g.start1 = false;
        if (!startWindowShown_) AboutWindow::showStartWindow();
    }
}

void cAutoUpdate::CheckVersion1(QWidget*) {
    // An error page or any other answer that is no RTF is no change notes.
    const QByteArray notes =
        update::rtfDocument(fetcher_->get(QString::fromLatin1(update::kChangeNotesPath)));
    if (notes.isEmpty()) {
        Dialogs::message(update::noInternetText());
        return;
    }
    // Requested once the notes have arrived, so a failed fetch leaves no empty viewer behind.
    Textwindow1* viewer = Textwindow1::get();
    viewer->TestDisplay()->setRTF(notes);
    viewer->setWindowTitle(QStringLiteral("Letzte Änderungen"));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void cAutoUpdate::closeAboutWindow() {
    AboutWindow::closeThroughAccessor();
    startWindowShown_ = true;
}

namespace globalsModule {

void SucheUpdate() {
    cAutoUpdate().CheckVersion();
}

}  // namespace globalsModule

namespace update {

void installMenuServices() {
    // Each call makes a new checker, so no state carries over from one menu choice to the next.
    MenuDispatch::services().checkVersion = [] { cAutoUpdate().CheckVersion(); };
    MenuDispatch::services().changeNotes = [](QWidget* front) {
        cAutoUpdate().CheckVersion1(front);
    };
}

}  // namespace update
