#pragma once

// The rooms a supervision board shows are those of one role of the year group (preparation
// rooms 'v', areas 'am' or 'as', written exam rooms 's') as the board read them. The settings
// windows may remove one meanwhile, with its supervisions; a supervision the board stored under
// it afterwards could be seen and removed on no board, yet it would block its teacher. So a
// board's save reads the role's rooms again inside its unit, before it writes, stores nothing
// under a room that is gone (and deletes nothing there), tells the user once, and then shows
// the rooms as they are stored now.

#include "shell/Database.h"
#include "shell/YearGroupSettings.h"

#include <QString>
#include <QStringList>

namespace supervision {

class BoardRooms {
  public:
    // Reads, inside the open unit, the rooms the year group has in role now, and which of the
    // shown rooms (empty texts left out) are no longer among them: matched exactly, upper and
    // lower case distinguished. A failed read is the unit's: it cannot commit then.
    BoardRooms(db::UnitOfWork& unit, const QString& role, const QStringList& shown);

    bool anyRemoved() const { return !removed_.isEmpty(); }
    bool removed(const QString& room) const { return removed_.contains(room); }
    // The role's rooms as stored now, in stored order.
    const QStringList& rooms() const { return stored_.rooms; }

    // After the commit, when a room was removed: the shared state's rooms of the role as stored
    // now, and the one message naming the removed rooms.
    void settle() const;

  private:
    QString role_;
    globalsModule::StoredRooms stored_;
    QStringList removed_;
};

}  // namespace supervision
