#include "printing/PrintNames.h"

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QSet>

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

}  // namespace

bool readRows(const QString& sql, const QVariantList& values,
              const std::function<void(const db::Query&)>& row) {
    db::Query q = g.PruefungDB.select(sql, values);
    while (q.next()) row(q);
    if (q.isValid() && q.ok()) return true;
    Dialogs::message(QStringLiteral("Datenbankfehler: ") + g.PruefungDB.errorMessage());
    return false;
}

bool subjectNames(const QStringList& codes, QHash<QString, QString>& names) {
    QHash<QString, QString> stored;
    const bool read =
        readRows(QStringLiteral("SELECT FachKuerzel, Fachname FROM Faecher ORDER BY rowid"), {},
                 [&](const db::Query& q) {
                     const QString code = q.text(QStringLiteral("FachKuerzel"));
                     if (!stored.contains(code))
                         stored.insert(code, q.text(QStringLiteral("Fachname")));
                 });
    if (!read) return false;
    for (const QString& code : distinct(codes)) {
        if (names.contains(code)) continue;
        const auto found = stored.constFind(code);
        if (code.size() != 3) {
            names.insert(code, code);
        } else if (found == stored.cend()) {
            reportMiss(QStringLiteral("Konnte den Fachnamen zu '") + code +
                       QStringLiteral("' nicht finden."));
            names.insert(code, code);
        } else if (code.compare(QStringLiteral("PGW"), Qt::CaseInsensitive) == 0) {
            names.insert(code, QStringLiteral("Pol./Ges./Wirtsch."));
        } else {
            names.insert(code, *found);
        }
    }
    return true;
}

bool teacherNames(const QStringList& codes, QHash<QString, QString>& names) {
    QHash<QString, QString> stored;
    const bool read = readRows(
        QStringLiteral("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer ORDER BY rowid"),
        {}, [&](const db::Query& q) {
            const QString code = q.text(QStringLiteral("LehrerKuerzel"));
            if (!stored.contains(code))
                stored.insert(code, q.text(QStringLiteral("LehrerAnrede")) + QLatin1Char(' ') +
                                        q.text(QStringLiteral("LehrerName")));
        });
    if (!read) return false;
    for (const QString& code : distinct(codes)) {
        if (names.contains(code)) continue;
        const auto found = stored.constFind(code);
        if (code.isEmpty()) {
            names.insert(code, {});
        } else if (found == stored.cend()) {
            reportMiss(QStringLiteral("Konnte den Lehrernamen zu ") + code +
                       QStringLiteral(" nicht finden."));
            names.insert(code, code);
        } else {
            names.insert(code, *found);
        }
    }
    return true;
}

bool studentNames(globalsModule::NameFormat format, QHash<qint64, QString>& names) {
    return readRows(
        QStringLiteral("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? "
                       "ORDER BY rowid"),
        {g.Jhrg}, [&](const db::Query& q) {
            const qint64 number = q.integer(QStringLiteral("SchNummer"));
            if (!names.contains(number))
                names.insert(number,
                             globalsModule::studentName(format, q.text(QStringLiteral("Name")),
                                                        q.text(QStringLiteral("Vorname"))));
        });
}

bool readCouplings(Couplings& couplings) {
    return readRows(
        QStringLiteral("SELECT RaumName, RaumB, RaumP FROM PruefRaeume WHERE RaumKuerzel = 'k' "
                       "ORDER BY (Jahrgang = ?) DESC, rowid"),
        {g.Jhrg}, [&](const db::Query& q) {
            const QString name = q.text(QStringLiteral("RaumName"));
            if (!couplings.contains(name))
                couplings.insert(
                    name, {q.text(QStringLiteral("RaumB")), q.text(QStringLiteral("RaumP"))});
        });
}

QString examRoom(const Couplings& couplings, const QString& room) {
    const auto found = couplings.constFind(room);
    if (found == couplings.cend() || found->beratungsRaum.isEmpty()) return room;
    return found->pruefRaum;
}

}  // namespace printing
