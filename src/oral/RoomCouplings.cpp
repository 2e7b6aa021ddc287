#include "oral/RoomCouplings.h"

#include "shell/Dialogs.h"
#include "shell/Lookups.h"
#include "shell/globalsModule.h"

using globalsModule::g;

namespace RoomCouplings {

namespace {

void reportReadError() {
    Dialogs::message(QStringLiteral("Datenbankfehler: ") + g.PruefungDB.errorMessage());
}

// Whether a row matches; a failed query counts as none.
bool exists(const QString& where, const QVariantList& values) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT 1 FROM PruefRaeume WHERE ") + where + QStringLiteral(" LIMIT 1"),
        values);
    return q.isValid() && q.next();
}

// Whether the name is taken by a room that no coupling may be named after: any role but the
// written exam rooms and the couplings themselves.
bool nameTaken(const QString& name) {
    return exists(QStringLiteral("RaumName = ? AND IFNULL(RaumKuerzel, '') NOT IN ('s', 'k')"),
                  {name});
}

bool insertRoom(db::UnitOfWork& unit, qint64 number, const QString& role, const QString& name,
                const QString& examRoom, const QString& deliberationRoom) {
    return unit.exec(QStringLiteral("INSERT INTO PruefRaeume (RaumNummer, Jahrgang, RaumKuerzel, "
                                    "RaumName, Kapaz, RaumP, RaumB) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                     {number, g.Jhrg, role, name, examRoom, deliberationRoom});
}

// Stores a new deliberation room of role 'b'; false (reported) when it rolled back.
bool storeDeliberationRoom(const QString& name) {
    db::UnitOfWork unit(g.PruefungDB);
    const qint64 n = unit.nextNumber(QStringLiteral("PruefRaeume"), QStringLiteral("RaumNummer"));
    insertRoom(unit, n, QStringLiteral("b"), name, QString(), QString());
    return unit.commit();
}

// False (reported) when it rolled back.
bool storeCoupling(const EditRow& row) {
    db::UnitOfWork unit(g.PruefungDB);
    const qint64 n = unit.nextNumber(QStringLiteral("PruefRaeume"), QStringLiteral("RaumNummer"));
    insertRoom(unit, n, QStringLiteral("k"), row.name, row.examRoom, row.deliberationRoom);
    return unit.commit();
}

}  // namespace

bool readRooms(QList<Room>& rooms) {
    rooms.clear();
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT RaumNummer, RaumKuerzel, RaumName FROM PruefRaeume "
                       "WHERE RaumKuerzel IN ('m', 'k', 'b') ORDER BY RaumName"));
    while (q.next())
        rooms.append({q.integer(QStringLiteral("RaumNummer")), q.text(QStringLiteral("RaumName")),
                      q.text(QStringLiteral("RaumKuerzel"))
                              .compare(QLatin1String("k"), Qt::CaseInsensitive) == 0});
    if (q.isValid() && q.ok()) return true;
    rooms.clear();
    reportReadError();
    return false;
}

bool readCouplings(QList<Coupling>& couplings) {
    couplings.clear();
    // The role of each deliberation room comes with the coupling, in the same read.
    db::Query q = g.PruefungDB.select(QStringLiteral(
        "SELECT k.RaumNummer, k.RaumName, k.RaumP, k.RaumB, EXISTS (SELECT 1 FROM PruefRaeume b "
        "WHERE b.RaumKuerzel = 'b' AND b.RaumName = k.RaumB) AS IstB "
        "FROM PruefRaeume k WHERE k.RaumKuerzel = 'k' ORDER BY k.RaumName"));
    while (q.next())
        couplings.append({q.integer(QStringLiteral("RaumNummer")),
                          q.text(QStringLiteral("RaumName")), q.text(QStringLiteral("RaumP")),
                          q.text(QStringLiteral("RaumB")), q.integer(QStringLiteral("IstB")) != 0});
    if (q.isValid() && q.ok()) return true;
    couplings.clear();
    reportReadError();
    return false;
}

bool Pruefungsraum(const QString& name) {
    return exists(QStringLiteral("RaumKuerzel = 'm' AND RaumName = ?"), {name});
}

bool Besprechraum(const QString& name) {
    return exists(QStringLiteral("RaumKuerzel IN ('m', 'b') AND RaumName = ?"), {name});
}

bool IstBesprechraum(const QString& name) {
    return exists(QStringLiteral("RaumKuerzel = 'b' AND RaumName = ?"), {name});
}

bool save(const QList<EditRow>& rows) {
    for (const EditRow& typed : rows) {
        const EditRow row{typed.examRoom.trimmed(), typed.deliberationRoom.trimmed(),
                          typed.name.trimmed()};
        if (row.examRoom.isEmpty()) continue;
        if (!Pruefungsraum(row.examRoom)) {
            Dialogs::message(QStringLiteral("Raum ") + row.examRoom +
                             QStringLiteral(" ist kein Prüfungsraum."));
            continue;
        }
        if (row.deliberationRoom.isEmpty()) continue;
        const bool newRoom = !Besprechraum(row.deliberationRoom);
        if (newRoom &&
            !Dialogs::twoButton(QStringLiteral("Neuer Besprechungsraum: ") + row.deliberationRoom +
                                    QStringLiteral("\nSoll er gespeichert werden?"),
                                QString(), QStringLiteral("Speichern"), QStringLiteral("Abbruch")))
            return false;
        if (row.name.isEmpty()) continue;
        if (nameTaken(row.name)) {
            Dialogs::message(QStringLiteral("Das Raumkürzel '") + row.name +
                             QStringLiteral("' gibt es bereits."));
            return false;
        }
        // A coupling whose new deliberation room could not be stored would join a room that
        // does not exist: the row writes nothing more.
        if (newRoom && !storeDeliberationRoom(row.deliberationRoom)) continue;
        if (exists(QStringLiteral("RaumKuerzel = 'k' AND RaumName = ?"), {row.name})) {
            QString deliberationRoom, examRoom;
            if (!globalsModule::HoleKopplRaeume(row.name, deliberationRoom, examRoom)) return false;
            if (deliberationRoom.compare(row.deliberationRoom, Qt::CaseInsensitive) != 0 ||
                examRoom.compare(row.examRoom, Qt::CaseInsensitive) != 0) {
                Dialogs::message(QStringLiteral("Die Raumkopplung '") + row.name +
                                 QStringLiteral("' gibt es schon in anderer Zusammensetzung!?"));
                return false;
            }
            continue;
        }
        // A failed insert is reported; the save goes on with the next row.
        if (!storeCoupling(row)) continue;
    }
    return true;
}

bool remove(qint64 number, const QString& name) {
    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("DELETE FROM PruefRaeume WHERE RaumNummer = ? AND RaumKuerzel = 'k' "
                             "AND RaumName = ?"),
              {number, name});
    return unit.commit();
}

}  // namespace RoomCouplings
