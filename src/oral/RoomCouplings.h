#pragma once

// Room couplings: a named pseudo-room (role 'k' in PruefRaeume) that joins an oral exam room
// (RaumP) with a deliberation room (RaumB). The editor reads and checks over the rooms of all
// year groups; the rows it writes carry the current year group.

#include <QList>
#include <QString>
#include <optional>

namespace RoomCouplings {

// A row of the room list: oral exam rooms, deliberation rooms and couplings.
struct Room {
    qint64 number = 0;
    QString name;
    bool coupling = false;
};

// A stored coupling, with whether its deliberation room is a room of role 'b'.
struct Coupling {
    qint64 number = 0;
    QString name;
    QString examRoom;
    QString deliberationRoom;
    bool deliberationIsRoleB = false;
};

// The rooms of roles 'm', 'b' and 'k' of all year groups, by name in the database's text
// order. Nothing after a failed read, which is reported once.
[[nodiscard]] std::optional<QList<Room>> readRooms();
// The couplings of all year groups by name; failure as readRooms.
[[nodiscard]] std::optional<QList<Coupling>> readCouplings();

// The role tests, exact over all year groups: an oral exam room ('m'); an oral exam room or a
// deliberation room ('m' or 'b'). Nothing after a failed read, which is reported once: a room
// that could not be looked up is no answer, never "no such room". Whether a coupling's
// deliberation room has role 'b' comes with readCouplings.
[[nodiscard]] std::optional<bool> Pruefungsraum(const QString& name);
[[nodiscard]] std::optional<bool> Besprechraum(const QString& name);

// One edit row as typed: exam room, deliberation room, coupling name.
struct EditRow {
    QString examRoom;
    QString deliberationRoom;
    QString name;
};

// Saves the edit rows in order, each row's writes committed on their own, with the questions
// and messages of the editor shown through the dialog seam. True when every row was handled;
// false when the save stopped (the rows before stay stored, the lists are not refilled). A
// failed read or write stops it at once with its one message.
[[nodiscard]] bool save(const QList<EditRow>& rows);

// Deletes exactly the coupling a line of the coupling list shows: its number, role 'k' and
// its name. Other rooms that share the number stay. False when the delete rolled back.
[[nodiscard]] bool remove(qint64 number, const QString& name);

}  // namespace RoomCouplings
