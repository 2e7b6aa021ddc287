#include "shell/ExamRecord.h"

#include "shell/Database.h"
#include "shell/globalsModule.h"

namespace globalsModule {

QString ExamRecord::dutyCondition() {
    return QStringLiteral(
        "(PruefArt < 3 OR (PruefArt = 3 AND GruppNr = 0) OR (PruefArt = 4 AND GruppNr > 0))");
}

QString ExamRecord::columns() {
    return QStringLiteral(
        "Pruefungen.rowid AS r, PruefNummer, PruefArt, GruppNr, SchNummer, PrF, PLaenge, BLaenge, "
        "PAnzSch, "
        "Fach, Ref, Korref, Vors, Tag, Zeit, Raum, VorbRaum, PruefNrSch1, PruefNrSch2, "
        "PruefNrSch3, PruefNrSch4, PruefNrSch5, Jahrgang");
}

ExamRecord ExamRecord::of(const db::Query& q) {
    // By position, in the order of columns(): a list reads a thousand records of 23 cells.
    ExamRecord r;
    int c = 0;
    r.rowid = q.integer(c++);
    r.number = q.integer(c++);
    r.kind = q.integer(c++);
    r.group = q.integer(c++);
    r.student = q.integer(c++);
    r.prf = q.integer(c++);
    r.examLength = q.integer(c++);
    r.deliberation = q.integer(c++);
    r.count = q.integer(c++);
    r.subject = q.text(c++);
    r.ref = q.text(c++);
    r.korref = q.text(c++);
    r.vors = q.text(c++);
    r.day = q.text(c++);
    r.time = q.text(c++);
    r.room = q.text(c++);
    r.prepRoom = q.text(c++);
    for (qint64& member : r.members) member = q.integer(c++);
    r.yearGroup = q.text(c++);
    return r;
}

std::optional<QList<ExamRecord>> readExamRecords(const QString& where, const QVariantList& values,
                                                 const QString& order) {
    // The condition and order come from our own code, never from input.
    return db::readRows(globalsModule::g.PruefungDB,
                        QStringLiteral("SELECT %1 FROM Pruefungen WHERE %2 ORDER BY %3")
                            .arg(ExamRecord::columns(), where, order),
                        values, &ExamRecord::of);
}

}  // namespace globalsModule
