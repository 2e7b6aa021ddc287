#include "oral/RoomCouplings.h"

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

using globalsModule::g;

namespace RoomCouplings {

namespace {

// Whether a row matches; nothing after a failed read (reported).
[[nodiscard]] std::optional<bool> exists(const QString& where, const QVariantList& values) {
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT 1 FROM PruefRaeume WHERE ") + where + QStringLiteral(" LIMIT 1"),
        values, [](const db::Query&) { return true; });
    if (!rows) return std::nullopt;
    return !rows->isEmpty();
}

// Whether the name is taken by a room that no coupling may be named after: any role but the
// written exam rooms and the couplings themselves.
[[nodiscard]] std::optional<bool> nameTaken(const QString& name) {
    return exists(QStringLiteral("RaumName = ? AND IFNULL(RaumKuerzel, '') NOT IN ('s', 'k')"),
                  {name});
}

// The rooms of a stored coupling of that name: the current year group's coupling wins, as the
// other windows look couplings up. An empty list when there is none; nothing after a failed
// read (reported).
[[nodiscard]] std::optional<QList<EditRow>> storedCoupling(const QString& name) {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT RaumP, RaumB FROM PruefRaeume WHERE RaumKuerzel = 'k' AND "
                       "RaumName = ? ORDER BY (Jahrgang = ?) DESC, rowid LIMIT 1"),
        {name, g.Jhrg}, [&name](const db::Query& q) {
            return EditRow{q.text(QStringLiteral("RaumP")), q.text(QStringLiteral("RaumB")), name};
        });
}

bool insertRoom(db::UnitOfWork& unit, qint64 number, const QString& role, const QString& name,
                const QString& examRoom, const QString& deliberationRoom) {
    return unit.exec(QStringLiteral("INSERT INTO PruefRaeume (RaumNummer, Jahrgang, RaumKuerzel, "
                                    "RaumName, Kapaz, RaumP, RaumB) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                     {number, g.Jhrg, role, name, examRoom, deliberationRoom});
}

// Stores a new deliberation room of role 'b'; false (reported) when it rolled back.
[[nodiscard]] bool storeDeliberationRoom(const QString& name) {
    db::UnitOfWork unit(g.PruefungDB);
    const qint64 n = unit.nextNumber(QStringLiteral("PruefRaeume"), QStringLiteral("RaumNummer"));
    insertRoom(unit, n, QStringLiteral("b"), name, QString(), QString());
    return unit.commit();
}

// False (reported) when it rolled back.
[[nodiscard]] bool storeCoupling(const EditRow& row) {
    db::UnitOfWork unit(g.PruefungDB);
    const qint64 n = unit.nextNumber(QStringLiteral("PruefRaeume"), QStringLiteral("RaumNummer"));
    insertRoom(unit, n, QStringLiteral("k"), row.name, row.examRoom, row.deliberationRoom);
    return unit.commit();
}

// What one edit row does; Stop ends the save (a question answered "Abbruch", a refusal that
// stops, or a failure already reported).
enum class RowOutcome { Next, Stop };

RowOutcome saveRow(const EditRow& row) {
    if (row.examRoom.isEmpty()) return RowOutcome::Next;
    const auto examRoom = Pruefungsraum(row.examRoom);
    if (!examRoom) return RowOutcome::Stop;
    if (!*examRoom) {
        Dialogs::message(QStringLiteral("Raum ") + row.examRoom +
                         QStringLiteral(" ist kein Prüfungsraum."));
        return RowOutcome::Next;
    }
    if (row.deliberationRoom.isEmpty()) return RowOutcome::Next;
    const auto known = Besprechraum(row.deliberationRoom);
    if (!known) return RowOutcome::Stop;
    const bool newRoom = !*known;
    if (newRoom &&
        !Dialogs::twoButton(QStringLiteral("Neuer Besprechungsraum: ") + row.deliberationRoom +
                                QStringLiteral("\nSoll er gespeichert werden?"),
                            QString(), QStringLiteral("Speichern"), QStringLiteral("Abbruch")))
        return RowOutcome::Stop;
    if (row.name.isEmpty()) return RowOutcome::Next;
    const auto taken = nameTaken(row.name);
    if (!taken) return RowOutcome::Stop;
    if (*taken) {
        Dialogs::message(QStringLiteral("Das Raumkürzel '") + row.name +
                         QStringLiteral("' gibt es bereits."));
        return RowOutcome::Stop;
    }
    // A coupling whose new deliberation room could not be stored would join a room that does
    // not exist.
    if (newRoom && !storeDeliberationRoom(row.deliberationRoom)) return RowOutcome::Stop;
    const auto stored = storedCoupling(row.name);
    if (!stored) return RowOutcome::Stop;
    if (!stored->isEmpty()) {
        const EditRow& s = stored->first();
        if (s.deliberationRoom.compare(row.deliberationRoom, Qt::CaseInsensitive) != 0 ||
            s.examRoom.compare(row.examRoom, Qt::CaseInsensitive) != 0) {
            Dialogs::message(QStringLiteral("Die Raumkopplung '") + row.name +
                             QStringLiteral("' gibt es schon in anderer Zusammensetzung!?"));
            return RowOutcome::Stop;
        }
        return RowOutcome::Next;
    }
    return storeCoupling(row) ? RowOutcome::Next : RowOutcome::Stop;
}

}  // namespace

std::optional<QList<Room>> readRooms() {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT RaumNummer, RaumKuerzel, RaumName FROM PruefRaeume "
                       "WHERE RaumKuerzel IN ('m', 'k', 'b') ORDER BY RaumName"),
        {}, [](const db::Query& q) {
            return Room{q.integer(QStringLiteral("RaumNummer")), q.text(QStringLiteral("RaumName")),
                        q.text(QStringLiteral("RaumKuerzel"))
                                .compare(QLatin1String("k"), Qt::CaseInsensitive) == 0};
        });
}

std::optional<QList<Coupling>> readCouplings() {
    // The role of each deliberation room comes with the coupling, in the same read.
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT k.RaumNummer, k.RaumName, k.RaumP, k.RaumB, EXISTS (SELECT 1 FROM "
                       "PruefRaeume b WHERE b.RaumKuerzel = 'b' AND b.RaumName = k.RaumB) AS IstB "
                       "FROM PruefRaeume k WHERE k.RaumKuerzel = 'k' ORDER BY k.RaumName"),
        {}, [](const db::Query& q) {
            return Coupling{q.integer(QStringLiteral("RaumNummer")),
                            q.text(QStringLiteral("RaumName")), q.text(QStringLiteral("RaumP")),
                            q.text(QStringLiteral("RaumB")),
                            q.integer(QStringLiteral("IstB")) != 0};
        });
}

std::optional<bool> Pruefungsraum(const QString& name) {
    return exists(QStringLiteral("RaumKuerzel = 'm' AND RaumName = ?"), {name});
}

std::optional<bool> Besprechraum(const QString& name) {
    return exists(QStringLiteral("RaumKuerzel IN ('m', 'b') AND RaumName = ?"), {name});
}

bool save(const QList<EditRow>& rows) {
    for (const EditRow& typed : rows)
        if (saveRow({typed.examRoom.trimmed(), typed.deliberationRoom.trimmed(),
                     typed.name.trimmed()}) == RowOutcome::Stop)
            return false;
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
