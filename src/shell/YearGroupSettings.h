#pragma once

// Loading the current year group's settings into the shared state, and storing its rooms
// and supervision times. Every query filters by the current year group (globalsModule::g.Jhrg).

#include <QString>
#include <QStringList>

namespace globalsModule {

// Sets the kind flags from the stored kind ('Abi', 'SEKI', 'PrL' in any letter case); any
// other kind, or no such year group, leaves them as they are.
void LesePruefart(const QString& jhrg);
// Jahr and sBeginn (as stored).
void LeseJahr();
// The oral / written exam days, ordered by date. LeseMTage also sets mTageAnz.
void LeseMTage(QStringList& days);
void LeseSTage(QStringList& days);
// ZeitenA, ordered.
void LeseAufsichtZeiten();
// The rooms of a role: 'm' -> mRaum/mRaumAnz, 's' -> sRaum/sRaumAnz/reume, 'v' -> vRaum,
// 'as' -> asRaum, 'am' -> amRaum.
void LeseRaeume(const QString& role);
// School names, written start, day start and end, grid, lengths in grid units, subject
// codes and the day grid mZeiten.
void LeseRasterangaben();
// Seats of a written exam room of the master list; 0 when there is none.
qint64 LeseKapaz(const QString& room);

// The settings that a choice of the year group loads after its kind and year, in this
// order: exam days, rooms 'm', 's', 'v', 'as', 'am', supervision times, grid settings and the
// per-course student counts.
void loadYearGroupSettings();
// Deletes the teacher blocks with an empty teacher code, in all year groups; unreported.
void deleteBlankTeacherBlocks();

// Assigns a room to the current year group under a role (or rewrites its capacity).
void RaumSpeichern(const QString& room, const QString& role, qint64 kapaz);
// Adds a supervision start time ("8", "8.30", "10." ... are completed to hh.mm) to ZeitenA
// and to the year group's Zeiten row.
void AufsZeitSpeichern(const QString& time);

// The year groups of the start window's lists, ascending by name: kinds 'Abi' and 'PrL',
// and kind 'SEKI'.
QStringList upperSchoolYearGroups();
QStringList lowerSecondaryYearGroups();
// The exam year stored for a year group; 0 when there is none.
qint64 storedYear(const QString& jhrg);

}  // namespace globalsModule
