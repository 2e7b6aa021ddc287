#pragma once

// What tells an exam record apart for the user besides its number: its student (number, surname
// and first name), its subject, and for the header of a group or sequence its members. The
// windows that act on exam records by number check these inside their save (see
// db::RowIdentity); a load query selects examIdentity().columns() and takes each row's
// identity through one examIdentity().reading(unit) for the whole unit.

#include "shell/RowIdentity.h"

namespace globalsModule {

const db::RowIdentity& examIdentity();

}  // namespace globalsModule
