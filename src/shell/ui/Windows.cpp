/*
 * Keeps the registry of open windows in opening order, on which lookup, ordered closing and reset
 * work. Windows report a refused close or opening through flags and counters here, because the
 * close and open calls themselves do not pass that on.
 */
#include "shell/ui/Windows.h"

#include "shell/globalsModule.h"

#include <QHash>
#include <QPointer>

namespace windows {

namespace {

struct Entry {
    std::type_index type;
    // Becomes null when the window is destroyed, so a stale entry is skipped until forget removes
    // it.
    QPointer<BaseWindow> window;
};

QList<Entry>& registry() {
    static QList<Entry> entries;
    return entries;
}

bool closeRefused = false;
int refusedOpenings = 0;

}  // namespace

BaseWindow* findByType(std::type_index type) {
    for (const Entry& e : registry())
        if (e.type == type && e.window) return e.window;
    return nullptr;
}

void remember(std::type_index type, BaseWindow* window) {
    // The year-group rule holds as soon as any window is open.
    globalsModule::setYearGroupGuard([](const QString&) { return closeYearGroupWindows(); });
    registry().append({type, window});
}

void forget(BaseWindow* window) {
    auto& r = registry();
    r.removeIf([window](const Entry& e) { return e.window == window || !e.window; });
}

QList<BaseWindow*> openWindows() {
    QList<BaseWindow*> list;
    for (const Entry& e : registry())
        if (e.window) list << e.window;
    return list;
}

void noteCloseRefused() {
    closeRefused = true;
}

int openRefusals() {
    return refusedOpenings;
}

void noteOpenRefused() {
    ++refusedOpenings;
}

namespace {
[[nodiscard]] bool closeNewestFirst(bool onlyYearGroupWindows) {
    // A copy of the list, because closing a window may change the registry during the loop.
    QList<BaseWindow*> open = openWindows();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        QPointer<BaseWindow> w = *it;
        if (!w || (onlyYearGroupWindows && !w->belongsToYearGroup())) continue;
        // Cleared before each close, so that a true value afterwards belongs to this window.
        closeRefused = false;
        w->close();
        if (closeRefused) return false;
    }
    return true;
}
}  // namespace

bool closeAll() {
    return closeNewestFirst(false);
}

bool closeYearGroupWindows() {
    return closeNewestFirst(true);
}

void reset() {
    const QList<BaseWindow*> open = openWindows();
    // Cleared before the deletes, so that lookups made by a destructor find none of these windows.
    registry().clear();
    closeRefused = false;
    for (BaseWindow* w : open) delete w;
    resetOpeners();
}

bool quitting() {
    return globalsModule::g.quitting;
}
void setQuitting(bool on) {
    globalsModule::g.quitting = on;
}

}  // namespace windows
