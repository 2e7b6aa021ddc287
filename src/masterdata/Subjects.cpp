/*
 * Reads and changes the rows of `Faecher`, with the code as the key. The changing functions each
 * use one unit of work and return the result of its commit(). saveSubject() does not check the
 * code itself, so a caller has to ask subjectCodeError() first.
 */
#include "masterdata/Subjects.h"

#include "shell/TextSet.h"
#include "shell/globalsModule.h"

namespace masterdata {

using globalsModule::g;

namespace {

Subject subjectOf(const db::Query& q) {
    return {q.text(QStringLiteral("FachKuerzel")), q.text(QStringLiteral("Fachname"))};
}

}  // namespace

std::optional<QList<Subject>> subjectsByName() {
    return db::readRows(g.PruefungDB, QStringLiteral("SELECT * FROM Faecher ORDER BY Fachname"), {},
                        subjectOf);
}

std::optional<Subject> findSubject(const QString& code) {
    const auto found = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT * FROM Faecher WHERE FachKuerzel = ? ORDER BY rowid LIMIT 1"),
        {code}, subjectOf);
    if (!found || found->isEmpty()) return std::nullopt;
    return found->first();
}

// The length is tested first, so "A/" is told its length and "A/B" its slash. An empty code fails
// the length test as well.
QString subjectCodeError(const QString& code) {
    // Characters, not UTF-16 units: a letter outside the basic plane counts once.
    if (code.toUcs4().size() != 3) return QStringLiteral("Das Fachkürzel muss dreistellig sein");
    if (code.contains(QLatin1Char('/')))
        return QStringLiteral("Fehler: Das Fachkürzel darf nicht das Zeichen '/' enthalten.");
    return {};
}

bool saveSubject(const Subject& subject) {
    db::UnitOfWork unit(g.PruefungDB);
    db::Query q = unit.select(
        QStringLiteral("SELECT rowid FROM Faecher WHERE FachKuerzel = ? ORDER BY rowid LIMIT 1"),
        {subject.code});
    // A found row is updated by its rowid, so later rows with the same code keep their old name.
    // Without a row the insert runs only if the look-up itself succeeded.
    if (unit.next(q)) {
        unit.exec(
            QStringLiteral("UPDATE Faecher SET FachKuerzel = ?, Fachname = ? WHERE rowid = ?"),
            {subject.code, subject.name, q.integer(0)});
    } else if (unit.ok()) {
        unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel, Fachname) VALUES (?, ?)"),
                  {subject.code, subject.name});
    }
    return unit.commit();
}

bool deleteSubjects(const QStringList& codes) {
    db::TextSet selected(g.PruefungDB);
    selected.reserve(codes.size());
    for (const QString& code : codes) selected.add({code});
    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("DELETE FROM Faecher WHERE ") +
                  selected.holds({QStringLiteral("FachKuerzel")}),
              selected.all());
    return unit.commit();
}

bool cleanUpSubjects() {
    db::UnitOfWork unit(g.PruefungDB);
    // NULL and empty codes are named separately because GROUP BY forms groups of them too, and
    // MIN(rowid) would keep one row of each.
    unit.exec(QStringLiteral(
        "DELETE FROM Faecher WHERE FachKuerzel IS NULL OR FachKuerzel = '' OR rowid NOT IN "
        "(SELECT MIN(rowid) FROM Faecher GROUP BY FachKuerzel)"));
    return unit.commit();
}

}  // namespace masterdata
