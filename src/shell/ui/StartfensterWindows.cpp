#include "shell/ui/Startfenster.h"

// The working windows that the start window's buttons open. A window's subsystem adds its
// include and one line here, e.g. {QStringLiteral("PruefdatenS"), open<PruefdatenS>}.

namespace {

template <class W>
void open() {
    W::get()->show();
}

}  // namespace

QHash<QString, Startfenster::Opener>& Startfenster::windowOpeners() {
    static QHash<QString, Opener> openers = {};
    return openers;
}
