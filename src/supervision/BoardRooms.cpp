/*
 * Compares the rooms a board shows with those stored now and remembers the missing ones. The
 * constructor does the reading inside the caller's open unit; settle belongs after the commit,
 * because it changes the shared state and informs the user.
 */
#include "supervision/BoardRooms.h"

#include "shell/Dialogs.h"

namespace supervision {

namespace {

// The message for rooms of a role that are gone: one sentence, singular or plural.
QString removedText(const QString& role, const QStringList& rooms) {
    const bool one = rooms.size() == 1;
    QString noun;
    // The areas 'am' and 'as' fall to the last branch. One room A1 gives "Der Aufsichtsbereich A1
    // wurde", two give "Die Aufsichtsbereiche A1, A2 wurden".
    if (role == QLatin1String("v"))
        noun = one ? QStringLiteral("Vorbereitungsraum") : QStringLiteral("Vorbereitungsräume");
    else if (role == QLatin1String("s"))
        noun = one ? QStringLiteral("Prüfungsraum") : QStringLiteral("Prüfungsräume");
    else
        noun = one ? QStringLiteral("Aufsichtsbereich") : QStringLiteral("Aufsichtsbereiche");
    const QString names = rooms.join(QStringLiteral(", "));
    return one ? QStringLiteral(
                     "Der %1 %2 wurde inzwischen entfernt; seine Aufsichten wurden "
                     "nicht gespeichert.")
                     .arg(noun, names)
               : QStringLiteral(
                     "Die %1 %2 wurden inzwischen entfernt; ihre Aufsichten wurden "
                     "nicht gespeichert.")
                     .arg(noun, names);
}

}  // namespace

BoardRooms::BoardRooms(db::UnitOfWork& unit, const QString& role, const QStringList& shown)
    : role_(role) {
    if (!unit.ok()) return;
    const std::optional<globalsModule::StoredRooms> stored = globalsModule::readRooms(role);
    // After a failed read no room counts as removed, so anyRemoved alone does not prove that the
    // rooms still exist.
    if (!stored) return;
    stored_ = *stored;
    for (const QString& room : shown)
        if (!room.isEmpty() && !stored_.rooms.contains(room) && !removed_.contains(room))
            removed_ << room;
}

void BoardRooms::settle() const {
    if (removed_.isEmpty()) return;
    // Renewed before the message, so the shared rooms are already current while the dialog is
    // open.
    globalsModule::setRooms(role_, stored_.rooms, stored_.seats);
    Dialogs::message(removedText(role_, removed_));
}

}  // namespace supervision
