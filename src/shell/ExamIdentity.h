#pragma once

// What tells an exam record apart for the user besides its number: its student (number, surname
// and first name), its subject, and for the header of a group or sequence its members. The
// windows that act on exam records by number check these inside their save (see
// db::RowIdentity); a load query selects examIdentity().columns() and takes each row's
// identity through one examIdentity().reading(unit) for the whole unit.

#include "shell/RowIdentity.h"
#include "shell/StudentRows.h"

namespace globalsModule {

const db::RowIdentity& examIdentity();

// The names the identity looks up, from a year group's students read in stored order: the
// surname and first name of the first row of each number. For a unit that has read the
// students already (db::RowIdentity::Reading::take).
QHash<qint64, QStringList> identityNames(const QList<StudentRow>& students);
QHash<qint64, QStringList> identityNames(const NamedStudents& students);

// What identifies each of these exam numbers now within the current year group, read through
// the reading, in its unit (empty for a number that names no exam).
QHash<qint64, db::Identity> examIdentitiesNow(db::RowIdentity::Reading& reading,
                                              const QList<qint64>& numbers);

}  // namespace globalsModule
