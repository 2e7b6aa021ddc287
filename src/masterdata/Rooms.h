#pragma once

// The master room list `Raeume`: one row per room code and role. A room is the pair of its
// code and role, both compared exactly; where several rows share a pair the one stored first
// counts. Every change is one unit of work.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace masterdata {

struct Room {
    QString role;  // 's', 'm', 'v', 'as', 'am', 'b' (or whatever a row holds)
    QString code;
    QString name;
    qint64 capacity = 0;
};

// The items of the role popups: an empty item, then the six roles in the order of
// roleCodes().
const QStringList& roleItems();
// The role of popup item 1 to 6; the empty text for any other index.
QString roleCode(int popupIndex);
// The popup caption of a role code, letter case ignored; another text stays as it is.
QString roleCaption(const QString& role);

// Every room in the database's text order of the codes; nothing after a failed read
// (reported).
[[nodiscard]] std::optional<QList<Room>> roomsByCode();
// Nothing when there is none or the read failed (reported).
[[nodiscard]] std::optional<Room> findRoom(const QString& code, const QString& role);

// Adds the room, or changes name and capacity of the first stored row of its pair.
[[nodiscard]] bool saveRoom(const Room& room);
// Removes every row of each given pair (code and role of the rooms).
[[nodiscard]] bool deleteRooms(const QList<Room>& rooms);
// Keeps the first stored row of each pair and removes the later ones and every row without
// a code.
[[nodiscard]] bool cleanUpRooms();

}  // namespace masterdata
