#pragma once

// What tells an exam record apart for the user besides its number: its student (number, surname
// and first name), its subject, and for the header of a group or sequence its members. The
// windows that act on exam records by number check these inside their save (see
// db::RowIdentity); a query that selects examIdentity().columns() reads FROM
// examIdentity().from() and names the record's rowid "Pruefungen.rowid".

#include "shell/RowIdentity.h"

namespace globalsModule {

const db::RowIdentity& examIdentity();

}  // namespace globalsModule
