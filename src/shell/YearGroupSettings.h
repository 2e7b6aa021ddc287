#pragma once

// Loading the current year group's settings into the shared state, and storing its rooms
// and supervision times. Every query filters by the current year group (globalsModule::g.Jhrg).

#include <QString>
#include <QStringList>
#include <optional>

namespace globalsModule {

// The loaders read the database into the shared state. Each returns false after a failed
// read, which it reports once ("Datenbankfehler: " + the database's message; inside an open
// unit the unit reports); the shared state then stays as it was.

// Sets the kind flags from the stored kind ('Abi', 'SEKI', 'PrL' in any letter case); any
// other kind, or no such year group, leaves them as they are.
[[nodiscard]] bool LesePruefart(const QString& jhrg);
// Jahr and sBeginn (as stored).
[[nodiscard]] bool LeseJahr();
// The oral / written exam days, ordered by date. LeseMTage also sets mTageAnz.
[[nodiscard]] bool LeseMTage(QStringList& days);
[[nodiscard]] bool LeseSTage(QStringList& days);
// ZeitenA, ordered.
[[nodiscard]] bool LeseAufsichtZeiten();
// The rooms of a role: 'm' -> mRaum/mRaumAnz, 's' -> sRaum/sRaumAnz/reume, 'v' -> vRaum,
// 'as' -> asRaum, 'am' -> amRaum; in stored order (by rowid).
[[nodiscard]] bool LeseRaeume(const QString& role);
// The rooms of a role as stored (by rowid), with their capacities as text: what LeseRaeume
// reads. Nothing after a failed read (reported; inside an open unit the unit reports).
struct StoredRooms {
    QStringList rooms;
    QStringList seats;
};
[[nodiscard]] std::optional<StoredRooms> readRooms(const QString& role);
// What LeseRaeume puts into the shared state after its read: the role's rooms as stored, with
// their capacities as text. For a writer that knows the stored rows without reading them again.
void setRooms(const QString& role, const QStringList& rooms, const QStringList& seats);
// School names, written start, day start and end, grid, lengths in grid units, subject
// codes and the day grid mZeiten.
[[nodiscard]] bool LeseRasterangaben();
// Seats of a written exam room of the master list; 0 when there is none, nothing when the read
// failed (reported).
[[nodiscard]] std::optional<qint64> LeseKapaz(const QString& room);

// The settings that a choice of the year group loads after its kind and year, in this
// order: exam days, rooms 'm', 's', 'v', 'as', 'am', supervision times, grid settings, all in
// one read (after a failure none of them changes), then the per-course student counts.
[[nodiscard]] bool loadYearGroupSettings();
// Deletes the teacher blocks with an empty teacher code, in all year groups; unreported.
void deleteBlankTeacherBlocks();

// The start window's two lists of year groups.
enum class YearGroupList { UpperSchool, LowerSecondary };
// The start window's choice of a year group of one of its lists: makes it current (the
// working windows of the old one close first and may refuse), sets the kind flags (upper
// school: from the stored kind; lower secondary: SEKIOk alone), reads its year and settings
// in one read and recounts its courses; an upper-school choice then deletes the teacher
// blocks with an empty teacher code. False when a window refused, or when the read failed
// (reported once): the year group that was current then stays, with its settings.
[[nodiscard]] bool chooseYearGroup(const QString& jhrg, YearGroupList list);
// The managers' choice: makes jhrg current with the given kind flags, then reads its year and
// settings and recounts as above; deletes nothing. False as for chooseYearGroup().
[[nodiscard]] bool loadChosenYearGroup(const QString& jhrg, bool abi, bool seki, bool pl);

// Assigns a room to the current year group under a role (or rewrites its capacity); false
// after a failure (reported).
[[nodiscard]] bool RaumSpeichern(const QString& room, const QString& role, qint64 kapaz);
// Adds a supervision start time ("8", "8.30", "10." ... are completed to hh.mm) to ZeitenA
// and to the year group's Zeiten row. False when nothing was stored: no time, a time refused
// with its message, or a rolled-back unit (reported once); ZeitenA then stays as it was.
[[nodiscard]] bool AufsZeitSpeichern(const QString& time);
// The completion of a typed time, and whether a text is a time of day written in full, hh.mm
// (the supervision times are sorted as text, so they need both places of each part).
// "10.5" stays, so it is refused ("im Format hh.mm"); DatumZeit::Zeitkorrekt reads 10.50.
QString completedTime(const QString& typed);
bool isClockTime(const QString& time);

// The year groups of the start window's lists, ascending by name: kinds 'Abi' and 'PrL',
// and kind 'SEKI'. Nothing after a failed read (reported).
[[nodiscard]] std::optional<QStringList> upperSchoolYearGroups();
[[nodiscard]] std::optional<QStringList> lowerSecondaryYearGroups();
// The exam year stored for a year group; 0 when there is none, nothing when the read failed
// (reported).
[[nodiscard]] std::optional<qint64> storedYear(const QString& jhrg);

}  // namespace globalsModule
