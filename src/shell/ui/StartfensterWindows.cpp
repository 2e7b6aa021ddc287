#include "shell/ui/Startfenster.h"

// The working windows that the start window's buttons open. A window's subsystem adds its
// include and one line here, e.g. {QStringLiteral("PruefdatenS"), open<PruefdatenS>}.

namespace {

// The accessor opens a window that is not open; an open one is only brought to the front.
template <class W>
void open() {
    W* window = W::get();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

QHash<QString, Startfenster::Opener>& Startfenster::windowOpeners() {
    static QHash<QString, Opener> openers = {};
    return openers;
}
