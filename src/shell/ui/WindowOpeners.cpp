#include "shell/ui/Windows.h"

#include "masterdata/ui/LehrerFachRaum.h"
#include "shell/ui/Startfenster.h"

// The working windows that buttons, menu items and the context menu open by class name.
// A window's subsystem adds its include and one line to the table, e.g.
//     {QStringLiteral("PruefdatenS"), open<PruefdatenS>},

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

namespace windows {

QHash<QString, Opener>& openers() {
    using ::open;  // the template above, not windows::open
    static QHash<QString, Opener> table = {
        {QStringLiteral("Startfenster"), open<Startfenster>},
        {QStringLiteral("LehrerFachRaum"), open<LehrerFachRaum>},
    };
    return table;
}

bool open(const QString& windowClass) {
    const Opener opener = openers().value(windowClass);
    if (!opener) return false;
    opener();
    return true;
}

}  // namespace windows
