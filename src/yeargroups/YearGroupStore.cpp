/*
 * Reads, selects, saves and deletes the rows of Jahrgaenge for the two school levels, using the
 * shared database and current year group in g. Each database task here runs in its own UnitOfWork,
 * whose commit gives the final verdict, so single statements are not checked one by one.
 * makeCurrent builds on readYearGroup to learn the kind of an upper school year group before
 * loading it. Saving updates the shared school names only after the commit.
 */
#include "yeargroups/YearGroupStore.h"

#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"

namespace yeargroups {

using globalsModule::g;

std::optional<QStringList> yearGroupNames(SchoolLevel level) {
    return level == SchoolLevel::Upper ? globalsModule::upperSchoolYearGroups()
                                       : globalsModule::lowerSecondaryYearGroups();
}

// Only tests the connection and reports its error behind the given prefix; it makes no attempt to
// open the database.
bool databaseConnected(const QString& prefix) {
    if (g.PruefungDB.isOpen()) return true;
    Dialogs::message(prefix + g.PruefungDB.errorMessage());
    return false;
}

// The return value tells whether the read worked, record whether a row was found. An upper school
// name stored with a kind other than 'Abi' or 'PrL' therefore gives true and an empty record. If
// several rows match, the one with the lowest rowid is used.
bool readYearGroup(SchoolLevel level, const QString& jhrg, std::optional<YearGroupRecord>& record) {
    const QString kinds = level == SchoolLevel::Upper
                              ? QStringLiteral(" AND (JhrgArt = 'Abi' OR JhrgArt = 'PrL')")
                              : QString();
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(
        QStringLiteral("SELECT JahrgNummer, JhrgArt, Jahr, Schule, SchuleKurz, Schulform, Faecher "
                       "FROM Jahrgaenge WHERE Jahrgang = ?") +
            kinds + QStringLiteral(" ORDER BY rowid LIMIT 1"),
        {jhrg});
    std::optional<YearGroupRecord> found;
    if (q.next()) {
        YearGroupRecord r;
        r.number = q.integer(QStringLiteral("JahrgNummer"));
        r.kind = q.text(QStringLiteral("JhrgArt"));
        r.year = q.integer(QStringLiteral("Jahr"));
        r.school = q.text(QStringLiteral("Schule"));
        r.schoolShort = q.text(QStringLiteral("SchuleKurz"));
        r.schoolForm = q.text(QStringLiteral("Schulform"));
        r.subjects = q.text(QStringLiteral("Faecher"));
        found = r;
    }
    // A failed read can look like an empty result at q.next(), so the commit decides. record is
    // assigned only afterwards and keeps its old value on failure.
    if (!read.commit()) return false;
    record = found;
    return true;
}

// The upper school starts from abi = true and keeps it when no record is found; kind 'PrL' turns
// the pair into abi = false, pl = true. The lower level needs no read and passes both as false.
bool makeCurrent(SchoolLevel level, const QString& jhrg) {
    bool abi = level == SchoolLevel::Upper;
    bool pl = false;
    if (level == SchoolLevel::Upper) {
        std::optional<YearGroupRecord> record;
        if (!readYearGroup(level, jhrg, record)) return false;
        if (record) {
            pl = record->kind == QLatin1String("PrL");
            abi = !pl;
        }
    }
    return globalsModule::loadChosenYearGroup(jhrg, abi, level == SchoolLevel::Lower, pl);
}

SaveResult saveYearGroup(SchoolLevel level, const QString& numberText, const YearGroupInput& in) {
    if (g.Jhrg.isEmpty()) return SaveResult::NothingCurrent;
    bool isNumber = false;
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" or an empty text
    // leaves rowid at 0 and ends as Vanished.
    const qint64 number = numberText.trimmed().toLongLong(&isNumber);

    db::UnitOfWork unit(g.PruefungDB);
    qint64 rowid = 0;
    if (isNumber) {
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid FROM Jahrgaenge WHERE JahrgNummer = ? ORDER BY rowid "
                           "LIMIT 1"),
            {number});
        if (unit.next(q)) rowid = q.integer(0);
    }
    // A rowid of 0 means "not found" only while the unit is still ok. After a failed read the code
    // goes on to the commit, which then reports Failed instead of a vanished year group. The
    // rollback comes first so that no transaction stays open while the message shows.
    if (rowid == 0 && unit.ok()) {
        unit.rollback();
        Dialogs::message(QStringLiteral("Der Jahrgang ist nicht mehr vorhanden."));
        return SaveResult::Vanished;
    }
    const qint64 year = globalsModule::leadingWholeNumber(in.yearText);
    // Only the lower level writes Schulform; an upper school save leaves the stored value alone.
    // The rowid limits the update to the one row found above.
    if (level == SchoolLevel::Upper)
        unit.exec(QStringLiteral("UPDATE Jahrgaenge SET Schule = ?, SchuleKurz = ?, Faecher = ?, "
                                 "Jahr = ? WHERE rowid = ?"),
                  {in.school, in.schoolShort, in.subjects, year, rowid});
    else
        unit.exec(QStringLiteral("UPDATE Jahrgaenge SET Faecher = ?, Schulform = ?, Schule = ?, "
                                 "SchuleKurz = ?, Jahr = ? WHERE rowid = ?"),
                  {in.subjects, in.schoolForm, in.school, in.schoolShort, year, rowid});
    if (!unit.commit()) return SaveResult::Failed;
    // Done after the commit, so a failed save leaves the shared names matching the database.
    if (level == SchoolLevel::Upper) {
        g.Schule = in.school;
        g.schuleKurz = in.schoolShort;
    }
    return SaveResult::Saved;
}

// Every table named here needs a Jahrgang column, because deleteYearGroup runs the same statement
// on each. PruefRaeume is cleared for the upper school only.
QStringList deletedTables(SchoolLevel level) {
    if (level == SchoolLevel::Upper)
        return {QStringLiteral("Zeiten"),     QStringLiteral("Schueler"),
                QStringLiteral("Kurse"),      QStringLiteral("Jahrgaenge"),
                QStringLiteral("Pruefungen"), QStringLiteral("SperrungLehrer"),
                QStringLiteral("Ausschuss"),  QStringLiteral("PruefRaeume")};
    return {QStringLiteral("Schueler"),       QStringLiteral("Kurse"),
            QStringLiteral("Jahrgaenge"),     QStringLiteral("Pruefungen"),
            QStringLiteral("SperrungLehrer"), QStringLiteral("Ausschuss"),
            QStringLiteral("Zeiten")};
}

// All tables are cleared in one transaction, so a failure in any of them keeps the year group
// complete. The values in g are not changed, even if jhrg is the current year group.
bool deleteYearGroup(SchoolLevel level, const QString& jhrg) {
    if (jhrg.isEmpty()) return false;
    db::UnitOfWork unit(g.PruefungDB);
    for (const QString& table : deletedTables(level))
        unit.exec(QStringLiteral("DELETE FROM %1 WHERE Jahrgang = ?").arg(table), {jhrg});
    return unit.commit();
}

}  // namespace yeargroups
