/*
 * Turns codes, student numbers and coupling names into lookup tables, so that a document can
 * resolve them in memory while it paints. Subject and teacher names share one helper that runs
 * over a finished CodeNames read; student names and couplings are built from row reads of their
 * own. A reader whose read fails returns nullopt instead of a partial table, and examRoom then
 * works on the couplings already read.
 */
#include "printing/PrintNames.h"

#include "shell/CodeNames.h"
#include "shell/Database.h"
#include "shell/StudentRows.h"
#include "shell/globalsModule.h"

#include <utility>

using globalsModule::g;

namespace printing {

namespace {

using globalsModule::CodeNames;

// Every code with the name the reader gives it; misses are told once per code while reading.
[[nodiscard]] std::optional<Names> namesOf(const QStringList& codes,
                                           const std::optional<CodeNames>& read,
                                           QString (CodeNames::*name)(const QString&) const) {
    if (!read) return std::nullopt;
    Names names;
    // The member pointer selects the lookup, Fachname or LehrerName. A code listed twice just
    // overwrites its entry with the same key.
    for (const QString& code : codes) names.insert(code, ((*read).*name)(code));
    return names;
}

}  // namespace

std::optional<Names> subjectNames(const QStringList& codes) {
    return namesOf(codes, CodeNames::read(codes, {}, CodeNames::Misses::OnceAtRead),
                   &CodeNames::Fachname);
}

std::optional<Names> teacherNames(const QStringList& codes) {
    return namesOf(codes, CodeNames::read({}, codes, CodeNames::Misses::OnceAtRead),
                   &CodeNames::LehrerName);
}

std::optional<QHash<qint64, QString>> studentNames(globalsModule::NameFormat format) {
    const auto rows = globalsModule::readStudentRows({}, {}, QStringLiteral("rowid"),
                                                     globalsModule::StudentColumns::Names);
    if (!rows) return std::nullopt;
    QHash<qint64, QString> names;
    for (const globalsModule::StudentRow& s : globalsModule::firstOfEachNumber(*rows))
        names.insert(s.number, s.name(format));
    return names;
}

std::optional<Couplings> readCouplings() {
    // The comparison yields 1 for rows of the current year group and 0 for those of another, so
    // DESC puts the current ones first. The loop below keeps the first row of each name and
    // depends on this order; without it an older row could win by its rowid.
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT RaumName, RaumB, RaumP FROM PruefRaeume WHERE RaumKuerzel = 'k' "
                       "ORDER BY (Jahrgang = ?) DESC, rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            return std::pair{
                q.text(QStringLiteral("RaumName")),
                Coupling{q.text(QStringLiteral("RaumB")), q.text(QStringLiteral("RaumP"))}};
        });
    if (!rows) return std::nullopt;
    Couplings couplings;
    for (const auto& [name, coupling] : *rows)
        if (!couplings.contains(name)) couplings.insert(name, coupling);
    return couplings;
}

QString examRoom(const Couplings& couplings, const QString& room) {
    const auto found = couplings.constFind(room);
    // A coupling whose deliberation room is empty is treated like no coupling, even if its exam
    // room is filled.
    if (found == couplings.cend() || found->beratungsRaum.isEmpty()) return room;
    return found->pruefRaum;
}

}  // namespace printing
