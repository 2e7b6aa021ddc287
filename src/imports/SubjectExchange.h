#pragma once

// The subject exchange file "FachTausch.txt": one line per subject code, the code as the
// import files write it, ";", the code the program uses. A line without ";" maps itself.

#include "imports/ImportFile.h"

namespace imports {

// Loads the file from the program folder, or from a file the user chooses when it is not
// there, into Fachtausch (rows from 1: the file's code in column 1, the program's in column 2).
// False, with the table left as it was, when no file was found or chosen, or the file could
// not be read or holds no line with text (after its message).
[[nodiscard]] bool HoleFachtabelle(Table& Fachtausch);

// The codes after the exchange by the table's rows 1 to its row count, as a walk through the
// rows in order gives them: every row whose file code equals a code (the code trimmed, letter
// case ignored as QString::compare ignores it) replaces that code by its own, and later rows
// see the new code ("D;De" then "De;Deu" make "D" into "Deu"); a code no row takes stays as
// given. All codes in one walk, in their order.
QStringList exchangeSubjects(const Table& Fachtausch, const QStringList& codes);

}  // namespace imports
