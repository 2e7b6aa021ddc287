/*
 * Turns rows of Pruefungen into ExamRecord values: readExamRecords builds its SELECT from
 * columns() and passes of() to make a record from each row. Since of() fetches by column name, the
 * order in columns() is free, but a name that of() asks for must appear there.
 */
#include "oral/ExamRecord.h"

#include "shell/Database.h"
#include "shell/globalsModule.h"

namespace oral {

// Kinds below 3 pass whatever their group; kind 3 with GruppNr 5 fails, kind 4 with GruppNr 5
// passes. The outer parentheses keep the ORs together when a caller adds further conditions with
// AND.
QString ExamRecord::dutyCondition() {
    return QStringLiteral(
        "(PruefArt < 3 OR (PruefArt = 3 AND GruppNr = 0) OR (PruefArt = 4 AND GruppNr > 0))");
}

QString ExamRecord::columns() {
    return QStringLiteral(
        "rowid AS r, PruefNummer, PruefArt, GruppNr, SchNummer, PrF, PLaenge, BLaenge, PAnzSch, "
        "Fach, Ref, Korref, Vors, Tag, Zeit, Raum, VorbRaum, PruefNrSch1, PruefNrSch2, "
        "PruefNrSch3, PruefNrSch4, PruefNrSch5, Jahrgang");
}

ExamRecord ExamRecord::of(const db::Query& q) {
    ExamRecord r;
    r.rowid = q.integer(QStringLiteral("r"));
    r.number = q.integer(QStringLiteral("PruefNummer"));
    r.kind = q.integer(QStringLiteral("PruefArt"));
    r.group = q.integer(QStringLiteral("GruppNr"));
    r.student = q.integer(QStringLiteral("SchNummer"));
    r.prf = q.integer(QStringLiteral("PrF"));
    r.examLength = q.integer(QStringLiteral("PLaenge"));
    r.deliberation = q.integer(QStringLiteral("BLaenge"));
    r.count = q.integer(QStringLiteral("PAnzSch"));
    r.subject = q.text(QStringLiteral("Fach"));
    r.ref = q.text(QStringLiteral("Ref"));
    r.korref = q.text(QStringLiteral("Korref"));
    r.vors = q.text(QStringLiteral("Vors"));
    r.day = q.text(QStringLiteral("Tag"));
    r.time = q.text(QStringLiteral("Zeit"));
    r.room = q.text(QStringLiteral("Raum"));
    r.prepRoom = q.text(QStringLiteral("VorbRaum"));
    r.yearGroup = q.text(QStringLiteral("Jahrgang"));
    static const std::array<QString, 5> kMembers{
        QStringLiteral("PruefNrSch1"), QStringLiteral("PruefNrSch2"), QStringLiteral("PruefNrSch3"),
        QStringLiteral("PruefNrSch4"), QStringLiteral("PruefNrSch5")};
    // Members count from 1 in the table and from 0 here, so PruefNrSch1 lands in members[0].
    for (size_t k = 0; k < kMembers.size(); ++k) r.members[k] = q.integer(kMembers[k]);
    return r;
}

// The values bind to the question marks in where, in their order. Neither where nor order may be
// empty, as the statement would then end in a bare keyword or run WHERE into ORDER BY; a condition
// of 1 selects every row.
std::optional<QList<ExamRecord>> readExamRecords(const QString& where, const QVariantList& values,
                                                 const QString& order) {
    // The condition and order come from our own code, never from input.
    return db::readRows(globalsModule::g.PruefungDB,
                        QStringLiteral("SELECT %1 FROM Pruefungen WHERE %2 ORDER BY %3")
                            .arg(ExamRecord::columns(), where, order),
                        values, &ExamRecord::of);
}

}  // namespace oral
