/*
 * Collects what is needed to draw one exam day. The exam rows are read first, and the member
 * numbers gathered from them then drive the lookups of names and identities. All of it happens
 * within one reading unit, so the single commit at the end decides between a whole day and
 * nullopt.
 */
#include "oral/PlacedDay.h"

#include "oral/ExamNames.h"
#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/ExamIdentity.h"
#include "shell/ExamRecord.h"
#include "shell/globalsModule.h"

namespace oral {

using globalsModule::examIdentity;
using globalsModule::ExamRecord;
using globalsModule::g;

std::optional<PlacedDay> PlacedDay::read(const QString& day) {
    PlacedDay placed;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(QStringLiteral("SELECT ") + drawnColumns() +
                                  QStringLiteral(", Raum, Zeit FROM Pruefungen WHERE "
                                                 "Jahrgang = ? AND Tag = ? AND GruppNr = "
                                                 "0 ORDER BY rowid"),
                              {g.Jhrg, day});
    db::RowIdentity::Reading identities = examIdentity().reading(read);
    QList<qint64> members, groupMembers;
    while (q.next()) {
        Exam p;
        LeseDatenPruefung(q, p.data);
        p.identity = identities.of(q);
        p.room = q.text(QStringLiteral("Raum"));
        p.time = DatumZeit::hhmmValue(q.text(QStringLiteral("Zeit")));
        members << memberNumbers(p.data);
        // Single exams only need names, so their numbers stay out of groupMembers; only for groups
        // and sequences are member identities looked up as well.
        const qint64 kind = q.integer(QStringLiteral("PruefArt"));
        if (ExamRecord::isGroupKind(kind) || ExamRecord::isSequenceKind(kind))
            groupMembers << memberNumbers(p.data);
        placed.exams.append(p);
    }
    // The names read joins this unit: a failure stops it, and its commit reports.
    if (read.ok() && !placed.exams.isEmpty())
        if (auto found = examStudentNames(members)) placed.members.names = std::move(*found);
    if (read.ok() && !groupMembers.isEmpty())
        placed.members.identities = globalsModule::examIdentitiesNow(identities, groupMembers);
    // A day without exams passes here with an empty list, so callers can tell it from a failed
    // read.
    if (!read.commit()) return std::nullopt;
    return placed;
}

}  // namespace oral
