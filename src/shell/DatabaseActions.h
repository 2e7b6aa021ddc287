#pragma once

// Part of the database layer (only the layer includes this): what the layer remembers of the
// current user action (whether the file was found held, whether a database message was shown),
// and the wait for a held file. The public side is in Database.h: endAction, showError,
// setHeldFileWait, heldFileWaits.

#include <QString>
#include <QtGlobal>

namespace db::detail {

// The number of the current user action; the next action has another.
quint64 currentAction();
// From now on something of the current action is remembered: it then ends when control goes
// back to the event loop it runs in.
void remember();

// The busy handler of every connection: waits for a held file in short sleeps until wait (the
// milliseconds, as the handler's context) has passed, and counts the statements that wait.
int waitForHeldFile(void* wait, int tries);
// The wait a connection opened now gets, in milliseconds.
int heldFileWait();

// Shows the failure of a step that was undone on its own (Savepoint): each such step tells
// its own, and the action's one message for what stops it is still to come.
void showStepError(const QString& message);

}  // namespace db::detail
