/*
 * Fills a popup menu with the entries of the current side and carries out the one chosen. A
 * request on a window's background builds a new menu, waits for the choice and passes on only its
 * text, which is then matched against the entries again. Both steps read the side from the shared
 * flag g.mndl.
 */
#include "menus/ui/ContextMenu.h"

#include "menus/ContextMenuModel.h"
#include "menus/MenuActions.h"
#include "menus/ui/MenuDispatch.h"
#include "menus/ui/Snapshot.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/Windows.h"

#include <QMenu>
#include <QPointer>

using globalsModule::g;

namespace globalsModule {

void Menucontext(QMenu* base) {
    menus::fillContextTexts(g.mndl);
    // For five entries last is 4; for none it is -1 and the loop does not run.
    const qsizetype last = menus::contextEntries(g.mndl).size() - 1;
    for (qsizetype p = 0; p <= last; ++p) base->addAction(g.men[p]);
}

void MenueAuswahl(const QString& text, QWidget* front) {
    // The side is taken once, so that the position and the entry come from the same table even if
    // closing the window changes the flag.
    const bool oral = g.mndl;
    menus::fillContextTexts(oral);
    const int p = menus::contextPosition(text, oral);
    if (p < 0) return;
    const menus::ContextEntry& entry = menus::contextEntries(oral)[p];
    // Choosing the window in front itself closes it and opens it afresh.
    if (entry.closesFront && front) front->close();
    switch (entry.action) {
        case menus::ContextAction::None:
            break;
        case menus::ContextAction::OpenWindow:
            // The entries name registered windows.
            static_cast<void>(windows::open(entry.window));
            break;
        case menus::ContextAction::Snapshot:
            Screenshot(front);
            break;
        case menus::ContextAction::UpdateCheck:
            // The service may be unset; the entry then does nothing.
            if (MenuDispatch::services().checkVersion) MenuDispatch::services().checkVersion();
            break;
        case menus::ContextAction::Manual:
            menus::openManual(QStringLiteral("AnlVeltrano.pdf"));
            break;
    }
}

}  // namespace globalsModule

namespace ContextMenu {

void install(BaseWindow* window) {
    QWidget* background = window->content();
    background->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(background, &QWidget::customContextMenuRequested, window,
                     [window, background](const QPoint& pos) {
                         // exec() runs its own event loop, in which the window can be destroyed.
                         // The guard then turns null and the choice is dropped.
                         QPointer<BaseWindow> guard(window);
                         QMenu menu;
                         globalsModule::Menucontext(&menu);
                         QAction* chosen = menu.exec(background->mapToGlobal(pos));
                         if (chosen && guard) globalsModule::MenueAuswahl(chosen->text(), window);
                     });
}

}  // namespace ContextMenu
