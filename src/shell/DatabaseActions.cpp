#include "shell/DatabaseActions.h"

#include "shell/Database.h"
#include "shell/Dialogs.h"

#include <sqlcipher/sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace db {

namespace {

int wait = kHeldFileWait;
quint64 waits = 0;

// The current user action: what of it the layer remembers.
struct Action {
    quint64 id = 1;
    bool reported = false;  // a database message has been shown
    int loopLevel = -1;     // the event loop level it runs in; -1: nothing remembered yet
};

Action& action() {
    static Action current;
    return current;
}

// The action ends when the loop it runs in is about to wait for the next event. A modal
// dialog inside the action runs a nested loop of a higher level, which does not end it.
void endAtItsLoop() {
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || dispatcher == watched) return;
    watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] {
        const int level = action().loopLevel;
        // Outside any loop (start-up, tests) nothing tells the actions apart: endAction().
        if (level > 0 && QThread::currentThread()->loopLevel() <= level) endAction();
    });
}

}  // namespace

namespace detail {

quint64 currentAction() {
    return action().id;
}

void remember() {
    Action& a = action();
    if (a.loopLevel >= 0) return;
    a.loopLevel = QThread::currentThread()->loopLevel();
    endAtItsLoop();
}

// SQLite's own busy timeout, which counts the statements that wait: short sleeps first, longer
// ones as the wait goes on, until the connection's wait (in milliseconds) has passed.
int waitForHeldFile(void* wait, int tries) {
    static constexpr int kSleeps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kSteps = int(std::size(kSleeps));
    if (tries == 0) ++waits;
    int slept = 0;
    for (int i = 0; i < std::min(tries, kSteps); ++i) slept += kSleeps[i];
    slept += std::max(tries - kSteps, 0) * kSleeps[kSteps - 1];
    const int sleep = std::min(kSleeps[std::min(tries, kSteps - 1)],
                               int(reinterpret_cast<intptr_t>(wait)) - slept);
    if (sleep <= 0) return 0;
    sqlite3_sleep(sleep);
    return 1;
}

int heldFileWait() {
    return wait;
}

void showStepError(const QString& message) {
    Dialogs::message(errorText(message));
}

}  // namespace detail

void setHeldFileWait(int milliseconds) {
    wait = milliseconds;
}

quint64 heldFileWaits() {
    return waits;
}

void endAction() {
    Action& a = action();
    ++a.id;
    a.reported = false;
    a.loopLevel = -1;
}

void showError(const QString& message) {
    Action& a = action();
    if (a.reported) return;  // one message per action
    a.reported = true;
    detail::remember();
    Dialogs::message(errorText(message));
}

}  // namespace db
