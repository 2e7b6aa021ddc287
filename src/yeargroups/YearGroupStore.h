#pragma once

// The year groups of the two managers: the list of a school level, making one current, its
// record, saving its settings and deleting it with its data.

#include <QString>
#include <QStringList>
#include <optional>

namespace yeargroups {

// Upper school: kinds 'Abi' and 'PrL'; lower secondary: kind 'SEKI'.
enum class SchoolLevel { Upper, Lower };

// The names of the level's year groups, ascending; nothing after a failed read (reported).
[[nodiscard]] std::optional<QStringList> yearGroupNames(SchoolLevel level);

// Checks that the exam database is open; otherwise shows prefix followed by the database's
// message and returns false.
[[nodiscard]] bool databaseConnected(const QString& prefix);

// Makes a year group current as the start window's choice does, with the same loaders in the
// same order (kind flags, year, exam days, rooms, supervision times, grid settings and the
// course counts), but deletes nothing. Upper school takes the flags from the stored kind
// (after setting AbiOk, which stays when the kind is unknown), lower secondary sets SEKIOk.
// False when a working window refused or a read failed (reported once); the year group that
// was current then stays, with its settings.
[[nodiscard]] bool makeCurrent(SchoolLevel level, const QString& jhrg);

struct YearGroupRecord {
    qint64 number = 0;  // JahrgNummer
    QString kind;       // JhrgArt
    qint64 year = 0;
    QString school;
    QString schoolShort;
    QString schoolForm;
    QString subjects;
};

// The record of a year group by name (upper school among the kinds 'Abi' and 'PrL', lower
// secondary of any kind), nothing when there is none; false after a failed read (reported).
[[nodiscard]] bool readYearGroup(SchoolLevel level, const QString& jhrg,
                                 std::optional<YearGroupRecord>& record);

// What the settings fields hold.
struct YearGroupInput {
    QString yearText;  // stored as its leading whole number, 0 when it has none
    QString school;
    QString schoolShort;
    QString subjects;
    QString schoolForm;  // lower secondary only
};

enum class SaveResult { NothingCurrent, Saved, Vanished, Failed };

// Saves the fields into the Jahrgaenge row numbered numberText. With no current year group
// nothing happens; a row that no longer exists shows "Der Jahrgang ist nicht mehr vorhanden."
// and writes nothing. The upper school's save also makes school and short name the shared
// ones, once the row is stored.
SaveResult saveYearGroup(SchoolLevel level, const QString& numberText, const YearGroupInput& in);

// The tables a deletion clears of the year group's rows, in order. The lower secondary keeps
// its rooms (PruefRaeume).
QStringList deletedTables(SchoolLevel level);

// Deletes the year group's rows from those tables in one transaction; false (after the error
// message) when it was rolled back.
[[nodiscard]] bool deleteYearGroup(SchoolLevel level, const QString& jhrg);

}  // namespace yeargroups
