/*
 * Builds the select list for rows of Pruefungen and decodes each row into an ExamRecord by cell
 * position. One table, indexed by the column enum, drives both directions, so text and decoding
 * agree only while both get the same list of columns in the same order. The two readers at the end
 * see to that: one returns the records as a list, the other hands them out singly within a read
 * unit.
 */
#include "shell/ExamRecord.h"

#include "shell/Database.h"
#include "shell/globalsModule.h"

namespace globalsModule {

namespace {

// Each part of a record: its column in a query (five for the members) and where it goes.
struct Part {
    const char* sql;
    // At most one of the two pointers is set. An entry with neither stands for the members, and
    // of() then fills that array from five cells.
    qint64 ExamRecord::*integer = nullptr;
    QString ExamRecord::*text = nullptr;
};

// In the order of ExamRecord::Column.
// clang-format off
const Part kParts[] = {
    {"rowid AS r", &ExamRecord::rowid},
    {"PruefNummer", &ExamRecord::number},
    {"PruefArt", &ExamRecord::kind},
    {"GruppNr", &ExamRecord::group},
    {"SchNummer", &ExamRecord::student},
    {"PrF", &ExamRecord::prf},
    {"PLaenge", &ExamRecord::examLength},
    {"BLaenge", &ExamRecord::deliberation},
    {"PAnzSch", &ExamRecord::count},
    {"Fach", nullptr, &ExamRecord::subject},
    {"Ref", nullptr, &ExamRecord::ref},
    {"Korref", nullptr, &ExamRecord::korref},
    {"Vors", nullptr, &ExamRecord::vors},
    {"Tag", nullptr, &ExamRecord::day},
    {"Zeit", nullptr, &ExamRecord::time},
    {"Raum", nullptr, &ExamRecord::room},
    {"VorbRaum", nullptr, &ExamRecord::prepRoom},
    {"PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5"},
    {"Jahrgang", nullptr, &ExamRecord::yearGroup},
};
// clang-format on
static_assert(std::size(kParts) == size_t(ExamRecord::Column::YearGroup) + 1);

}  // namespace

// The brackets around the whole let a caller join it with AND. A group of three counts once, by
// its header; a sequence of three counts three times, by its members.
QString ExamRecord::dutyCondition() {
    return QStringLiteral(
        "(PruefArt < 3 OR (PruefArt = 3 AND GruppNr = 0) OR (PruefArt = 4 AND GruppNr > 0))");
}

const ExamRecord::Columns& ExamRecord::allColumns() {
    static const Columns all = [] {
        Columns columns;
        // The cast holds because the enum counts from 0 without gaps; the assertion above ties its
        // last value to the table's size, but not the order of the entries.
        for (size_t k = 0; k < std::size(kParts); ++k) columns << Column(k);
        return columns;
    }();
    return all;
}

QString ExamRecord::columns() {
    static const QString all = columns(allColumns());
    return all;
}

ExamRecord ExamRecord::of(const db::Query& q) {
    return of(q, allColumns());
}

QString ExamRecord::columns(const Columns& wanted) {
    QStringList sql;
    for (const Column c : wanted) sql << QLatin1String(kParts[size_t(c)].sql);
    return sql.join(QStringLiteral(", "));
}

ExamRecord ExamRecord::of(const db::Query& q, const Columns& wanted) {
    // By position, in the order of columns(wanted): a list reads a thousand records of 23
    // cells.
    ExamRecord r;
    // Counts cells, not columns: for Number, Members, Day the cells are 0, 1 to 5, and 6.
    int at = 0;
    for (const Column c : wanted) {
        const Part& part = kParts[size_t(c)];
        if (part.integer)
            r.*part.integer = q.integer(at++);
        else if (part.text)
            r.*part.text = q.text(at++);
        else
            for (qint64& member : r.members) member = q.integer(at++);
    }
    return r;
}

std::optional<QList<ExamRecord>> readExamRecords(const QString& where, const QVariantList& values,
                                                 const QString& order,
                                                 const ExamRecord::Columns& wanted) {
    // The condition and order come from our own code, never from input.
    return db::readRows(globalsModule::g.PruefungDB,
                        QStringLiteral("SELECT %1 FROM Pruefungen WHERE %2 ORDER BY %3")
                            .arg(ExamRecord::columns(wanted), where, order),
                        values,
                        [&wanted](const db::Query& q) { return ExamRecord::of(q, wanted); });
}

// The visits come before the commit tells whether the read succeeded, so on false the caller must
// drop what it gathered.
bool visitExamRecords(const QString& where, const QVariantList& values,
                      const ExamRecord::Columns& wanted,
                      const std::function<void(const ExamRecord&)>& visit) {
    db::UnitOfWork read(globalsModule::g.PruefungDB, db::Access::Read);
    db::Query q = read.select(QStringLiteral("SELECT %1 FROM Pruefungen WHERE %2 ORDER BY rowid")
                                  .arg(ExamRecord::columns(wanted), where),
                              values);
    while (q.next()) visit(ExamRecord::of(q, wanted));
    return read.commit();
}

}  // namespace globalsModule
