#include "printing/PrintNames.h"

#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QSet>
#include <utility>

using globalsModule::g;

namespace printing {

namespace {

void reportMiss(const QString& sentence) {
    Dialogs::message(QStringLiteral("Datenfehler\n\n") + sentence);
}

// Each code once, in the order of its first appearance.
QStringList distinct(const QStringList& codes) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& code : codes)
        if (!seen.contains(code)) {
            seen.insert(code);
            out << code;
        }
    return out;
}

// Code and text of every row of a select, the first row of a code winning.
std::optional<Names> storedNames(const QString& sql, QString (*text)(const db::Query&)) {
    const auto rows = db::readRows(g.PruefungDB, sql, {}, [text](const db::Query& q) {
        return std::pair{q.text(0), text(q)};
    });
    if (!rows) return std::nullopt;
    Names stored;
    for (const auto& [code, name] : *rows)
        if (!stored.contains(code)) stored.insert(code, name);
    return stored;
}

}  // namespace

std::optional<Names> subjectNames(const QStringList& codes) {
    const auto stored =
        storedNames(QStringLiteral("SELECT FachKuerzel, Fachname FROM Faecher ORDER BY rowid"),
                    [](const db::Query& q) { return q.text(QStringLiteral("Fachname")); });
    if (!stored) return std::nullopt;
    Names names;
    for (const QString& code : distinct(codes)) {
        const auto found = stored->constFind(code);
        if (code.size() != 3) {
            names.insert(code, code);
        } else if (found == stored->cend()) {
            reportMiss(QStringLiteral("Konnte den Fachnamen zu '") + code +
                       QStringLiteral("' nicht finden."));
            names.insert(code, code);
        } else if (code.compare(QStringLiteral("PGW"), Qt::CaseInsensitive) == 0) {
            names.insert(code, QStringLiteral("Pol./Ges./Wirtsch."));
        } else {
            names.insert(code, *found);
        }
    }
    return names;
}

std::optional<Names> teacherNames(const QStringList& codes) {
    const auto stored = storedNames(
        QStringLiteral("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer ORDER BY rowid"),
        [](const db::Query& q) {
            return q.text(QStringLiteral("LehrerAnrede")) + QLatin1Char(' ') +
                   q.text(QStringLiteral("LehrerName"));
        });
    if (!stored) return std::nullopt;
    Names names;
    for (const QString& code : distinct(codes)) {
        const auto found = stored->constFind(code);
        if (code.isEmpty()) {
            names.insert(code, {});
        } else if (found == stored->cend()) {
            reportMiss(QStringLiteral("Konnte den Lehrernamen zu ") + code +
                       QStringLiteral(" nicht finden."));
            names.insert(code, code);
        } else {
            names.insert(code, *found);
        }
    }
    return names;
}

std::optional<QHash<qint64, QString>> studentNames(globalsModule::NameFormat format) {
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? "
                       "ORDER BY rowid"),
        {g.Jhrg}, [format](const db::Query& q) {
            return std::pair{q.integer(QStringLiteral("SchNummer")),
                             globalsModule::studentName(format, q.text(QStringLiteral("Name")),
                                                        q.text(QStringLiteral("Vorname")))};
        });
    if (!rows) return std::nullopt;
    QHash<qint64, QString> names;
    for (const auto& [number, name] : *rows)
        if (!names.contains(number)) names.insert(number, name);
    return names;
}

std::optional<Couplings> readCouplings() {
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
    if (found == couplings.cend() || found->beratungsRaum.isEmpty()) return room;
    return found->pruefRaum;
}

}  // namespace printing
