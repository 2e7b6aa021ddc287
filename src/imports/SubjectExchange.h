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

// The code after the exchange: the rows are walked in order and every row whose file code
// equals the code (trimmed, letter case ignored) replaces it, so later rows see the new code.
QString exchangeSubject(const Table& Fachtausch, const QString& subject);

}  // namespace imports
