/*
 * Reads and changes the rows of `Raeume` and translates between role codes, popup positions and
 * captions. roomOf() turns a row into a Room for both readers. Each changing function runs its
 * statements in one unit of work on g.PruefungDB and returns what commit() reports. kRoles and
 * roleItems() are parallel lists shifted by one, because item 0 is blank; a new role must go to
 * the same place in both.
 */
#include "masterdata/Rooms.h"

#include "shell/TextSet.h"
#include "shell/globalsModule.h"

namespace masterdata {

using globalsModule::g;

namespace {

const QStringList kRoles = {QStringLiteral("s"),  QStringLiteral("m"),  QStringLiteral("v"),
                            QStringLiteral("as"), QStringLiteral("am"), QStringLiteral("b")};

Room roomOf(const db::Query& q) {
    return {q.text(QStringLiteral("Art")), q.text(QStringLiteral("RaumKuerzel")),
            q.text(QStringLiteral("RaumName")), q.integer(QStringLiteral("Kapaz"))};
}

}  // namespace

const QStringList& roleItems() {
    static const QStringList items = {QString(),
                                      QStringLiteral("Prüfungsraum (schr.)"),
                                      QStringLiteral("Prüfungsraum (mündl.)"),
                                      QStringLiteral("Vorbereitungsraum"),
                                      QStringLiteral("Aufsichtsbereich (schr.)"),
                                      QStringLiteral("Aufsichtsbereich (mündl.)"),
                                      QStringLiteral("Besprechungsraum")};
    return items;
}

// Index 0 (the blank item) and -1 (Qt's value for no selection) give the empty text; 4 gives
// kRoles.at(3), "as".
QString roleCode(int popupIndex) {
    if (popupIndex < 1 || popupIndex > kRoles.size()) return {};
    return kRoles.at(popupIndex - 1);
}

// "AM" matches position 4 and so yields item 5, "Aufsichtsbereich (mündl.)".
QString roleCaption(const QString& role) {
    for (int i = 0; i < kRoles.size(); ++i)
        if (kRoles.at(i).compare(role, Qt::CaseInsensitive) == 0) return roleItems().at(i + 1);
    return role;
}

std::optional<QList<Room>> roomsByCode() {
    return db::readRows(g.PruefungDB, QStringLiteral("SELECT * FROM Raeume ORDER BY RaumKuerzel"),
                        {}, roomOf);
}

std::optional<Room> findRoom(const QString& code, const QString& role) {
    const auto found = db::readRows(
        g.PruefungDB,
        QStringLiteral(
            "SELECT * FROM Raeume WHERE RaumKuerzel = ? AND Art = ? ORDER BY rowid LIMIT 1"),
        {code, role}, roomOf);
    if (!found || found->isEmpty()) return std::nullopt;
    return found->first();
}

bool saveRoom(const Room& room) {
    db::UnitOfWork unit(g.PruefungDB);
    db::Query q = unit.select(QStringLiteral("SELECT rowid FROM Raeume WHERE RaumKuerzel = ? AND "
                                             "Art = ? ORDER BY rowid LIMIT 1"),
                              {room.code, room.role});
    // next() is false both for no row and for a failed look-up; ok() tells them apart, so a failed
    // look-up does not lead to an insert.
    if (unit.next(q)) {
        unit.exec(QStringLiteral("UPDATE Raeume SET Art = ?, RaumKuerzel = ?, RaumName = ?, "
                                 "Kapaz = ? WHERE rowid = ?"),
                  {room.role, room.code, room.name, room.capacity, q.integer(0)});
    } else if (unit.ok()) {
        unit.exec(QStringLiteral(
                      "INSERT INTO Raeume (Art, RaumKuerzel, RaumName, Kapaz) VALUES (?, ?, ?, ?)"),
                  {room.role, room.code, room.name, room.capacity});
    }
    return unit.commit();
}

bool deleteRooms(const QList<Room>& rooms) {
    db::TextSet selected(g.PruefungDB, 2);
    selected.reserve(rooms.size());
    for (const Room& room : rooms) selected.add({room.code, room.role});
    db::UnitOfWork unit(g.PruefungDB);
    // The columns stand in the order in which add() was given code and role.
    unit.exec(QStringLiteral("DELETE FROM Raeume WHERE ") +
                  selected.holds({QStringLiteral("RaumKuerzel"), QStringLiteral("Art")}),
              selected.all());
    return unit.commit();
}

bool cleanUpRooms() {
    db::UnitOfWork unit(g.PruefungDB);
    // Of rows 3, 7 and 9 with one pair, row 3 stays. Rows without a code need conditions of their
    // own: GROUP BY gathers NULLs into a group too, and its lowest row would stay.
    unit.exec(QStringLiteral(
        "DELETE FROM Raeume WHERE RaumKuerzel IS NULL OR RaumKuerzel = '' OR rowid NOT IN "
        "(SELECT MIN(rowid) FROM Raeume GROUP BY RaumKuerzel, Art)"));
    return unit.commit();
}

}  // namespace masterdata
