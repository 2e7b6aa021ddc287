/*
 * Turns the name of a chosen menu item into its effect. A choice is looked up in the menu model,
 * which yields an action, and a switch carries that action out through the menus, windows and
 * printing modules or through the hooks in the shared Services object. The edit commands take
 * another path: they depend on the control that has the focus, so availability is worked out from
 * its type and state, and running a command asks for availability again before touching the
 * control.
 */
#include "menus/ui/MenuDispatch.h"

#include "menus/ExamDataCheck.h"
#include "menus/MenuActions.h"
#include "menus/MenuModel.h"
#include "menus/ui/Snapshot.h"
#include "shell/Drucken.h"
#include "shell/ui/App.h"
#include "shell/ui/Windows.h"
#include "widgets/ui/FormattedText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace MenuDispatch {

namespace {

// The open window of a class, found by its class or object name.
BaseWindow* openWindowOfClass(const QString& windowClass) {
    // The first match wins, so with two open windows of one class the one earlier in openWindows()
    // is returned.
    for (BaseWindow* w : windows::openWindows()) {
        if (QLatin1String(w->metaObject()->className()) == windowClass ||
            w->objectName() == windowClass)
            return w;
    }
    return nullptr;
}

// The order matters: prepare can call the choice off before anything opens, and the window can be
// found among the open ones only after open has succeeded. The tab index from the item counts from
// 0, as QTabWidget does.
void showMasterDataTab(const menus::ItemAction& a) {
    if (!menus::prepare(a)) return;
    if (!windows::open(a.window)) return;
    BaseWindow* window = openWindowOfClass(a.window);
    if (!window) return;
    if (auto* tabs = window->control<QTabWidget>(QStringLiteral("TabPanel1")))
        tabs->setCurrentIndex(a.tab);
}

}  // namespace

Services& services() {
    // Created at the first call and shared from then on, so a hook assigned through the returned
    // reference stays in force for later menu choices.
    static Services s;
    return s;
}

bool choose(const QString& item, QWidget* front) {
    using menus::Action;
    const menus::ItemAction* a = menus::actionFor(item);
    // An item the model does not know also gives false, so false alone does not tell it from Quit
    // or a refused close.
    if (!a) return false;
    // The items name registered windows: an open that finds none has nothing to stop.
    switch (a->action) {
        case Action::OpenWindow:
            // When prepare declines, the window stays closed, but the choice still counts as
            // handled.
            if (menus::prepare(*a)) static_cast<void>(windows::open(a->window));
            break;
        case Action::MasterDataTab:
            showMasterDataTab(*a);
            break;
        case Action::SupervisionRooms:
            // The supervision times are checked only once prepare has agreed; either refusal keeps
            // the window from opening.
            if (menus::prepare(*a) && menus::checkSupervisionTimes())
                static_cast<void>(windows::open(a->window));
            break;
        case Action::DataCheck:
            // A failure has been told; nothing follows the check either way.
            static_cast<void>(menus::DatenPruef());
            break;
        case Action::Nothing:
            break;
        case Action::Quit:
            // A window that refuses keeps the program running; the choice ends either way.
            static_cast<void>(App::quitProgram());
            return false;
        case Action::CloseWindow:
            // QWidget::close gives false when the window ignores the close event, and that answer
            // is passed on as it is.
            return front && front->close();
        case Action::PageSetup:
            Drucken::PageSetupMenu();
            break;
        case Action::SaveSnapshot:
            globalsModule::Screenshot(front);
            break;
        case Action::PrintSnapshot:
            // Cancelled or refused by the printer, nothing follows the printout.
            static_cast<void>(globalsModule::printScreenshot(front));
            break;
        case Action::ToggleUpdateCheck:
            menus::toggleUpdateCheck();
            break;
        case Action::Manual:
            menus::openManual(QStringLiteral("AnlQuintara.pdf"));
            break;
        case Action::UpdateCheck:
            // Calling an empty std::function throws, so each hook is tested before its call.
            if (services().checkVersion) services().checkVersion();
            break;
        case Action::ChangeNotes:
            if (services().changeNotes) services().changeNotes(front);
            break;
        case Action::Calendar:
            if (services().showCalendar) services().showCalendar(QDate::currentDate());
            break;
    }
    return true;
}

void chooseEntry(const QString& family, int index) {
    if (family == QLatin1String("FontsFont"))
        menus::chooseFont(index);
    else if (family == QLatin1String("FSize"))
        menus::chooseSize(index);
    else if (family == QLatin1String("LBreite"))
        menus::chooseLineWidth(index);
}

bool editAvailable(const QString& item, QWidget* focus) {
    // Only text counts: a clipboard that holds just an image leaves Paste unavailable.
    const bool pasteable = !QGuiApplication::clipboard()->text().isEmpty();
    if (auto* e = qobject_cast<QLineEdit*>(focus)) {
        // A field that masks its input must not give its text away, so Cut and Copy are off there,
        // while Paste and Clear remain possible.
        const bool shown = e->echoMode() == QLineEdit::Normal;
        if (item == QLatin1String("EditUndo")) return e->isUndoAvailable();
        if (item == QLatin1String("EditCut"))
            return shown && e->hasSelectedText() && !e->isReadOnly();
        if (item == QLatin1String("EditCopy")) return shown && e->hasSelectedText();
        if (item == QLatin1String("EditPaste")) return !e->isReadOnly() && pasteable;
        if (item == QLatin1String("EditClear")) return e->hasSelectedText() && !e->isReadOnly();
        if (item == QLatin1String("EditSelectAll")) return !e->text().isEmpty();
        return false;
    }
    // QPlainTextEdit and QTextEdit are unrelated text classes, so the facts needed are gathered
    // from either one and the commands are then judged once. For other controls doc stays null.
    QTextDocument* doc = nullptr;
    bool readOnly = true;
    bool selection = false;
    if (auto* e = qobject_cast<QPlainTextEdit*>(focus)) {
        doc = e->document();
        readOnly = e->isReadOnly();
        selection = e->textCursor().hasSelection();
    } else if (auto* e = qobject_cast<QTextEdit*>(focus)) {
        doc = e->document();
        readOnly = e->isReadOnly();
        selection = e->textCursor().hasSelection();
    }
    if (doc) {
        // The document keeps its undo steps whether or not the editor is read-only, so the flag is
        // tested as well.
        if (item == QLatin1String("EditUndo")) return !readOnly && doc->isUndoAvailable();
        if (item == QLatin1String("EditCut") || item == QLatin1String("EditClear"))
            return selection && !readOnly;
        if (item == QLatin1String("EditCopy")) return selection;
        if (item == QLatin1String("EditPaste")) return !readOnly && pasteable;
        if (item == QLatin1String("EditSelectAll")) return !doc->isEmpty();
        return false;
    }
    if (auto* f = qobject_cast<FormattedText*>(focus)) {
        if (item == QLatin1String("EditCopy")) return !f->selectedText().isEmpty();
        if (item == QLatin1String("EditSelectAll")) return true;
    }
    // Reached with a null focus too, since qobject_cast gives null for null; no command is then
    // offered.
    return false;
}

void runEdit(const QString& item, QWidget* focus) {
    // This also guards what follows: past it focus is not null, the item is a known edit command,
    // and Clear has a selection to work on.
    if (!editAvailable(item, focus)) return;
    if (auto* f = qobject_cast<FormattedText*>(focus)) {
        if (item == QLatin1String("EditCopy"))
            f->copy();
        else if (item == QLatin1String("EditSelectAll"))
            f->selectAll();
        return;
    }
    // Clear removes the selection only. The controls' own clear slots would empty the whole text,
    // so this command cannot go through the table below. QLineEdit::del would delete the next
    // character if nothing were selected, which the check above rules out.
    if (item == QLatin1String("EditClear")) {
        if (auto* e = qobject_cast<QLineEdit*>(focus))
            e->del();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(focus))
            p->textCursor().removeSelectedText();
        else if (auto* t = qobject_cast<QTextEdit*>(focus))
            t->textCursor().removeSelectedText();
        return;
    }
    static const QHash<QString, const char*> methods = {
        {QStringLiteral("EditUndo"), "undo"},           {QStringLiteral("EditCut"), "cut"},
        {QStringLiteral("EditCopy"), "copy"},           {QStringLiteral("EditPaste"), "paste"},
        {QStringLiteral("EditSelectAll"), "selectAll"},
    };
    // The text controls offer these as slots of the same names.
    if (const char* method = methods.value(item)) QMetaObject::invokeMethod(focus, method);
}

}  // namespace MenuDispatch
