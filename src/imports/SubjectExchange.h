#pragma once

// The subject exchange file "FachTausch.txt": one line per subject code, the code as the
// import files write it, ";", the code the program uses. A line without ";" maps itself.

#include "imports/ImportFile.h"

#include <string>
#include <unordered_map>

namespace imports {

// Loads the file from the program folder, or from a file the user chooses when it is not
// there, into Fachtausch (rows from 1: the file's code in column 1, the program's in column 2).
// False, with the table left as it was, when no file was found or chosen, or the file could
// not be read or holds no line with text (after its message).
bool HoleFachtabelle(Table& Fachtausch);

// The code after the exchange: the rows are walked in order and every row whose file code
// equals the code (trimmed, letter case ignored) replaces it, so later rows see the new code.
QString exchangeSubject(const Table& Fachtausch, const QString& subject);

// The exchange of codes by the table's rows 1 to its row count, as a walk through them in order
// would make it: every row whose file code equals the code (the code trimmed, letter case
// ignored as QString::compare ignores it) replaces the code by its own, and later rows see the
// new code ("D;De" then "De;Deu" make "D" into "Deu"). Built once per table, so that a lookup
// does not walk the table.
class SubjectExchange {
  public:
    explicit SubjectExchange(const Table& Fachtausch);

    // The code after the exchange; the code as given when no row takes it.
    QString exchanged(const QString& subject) const;

  private:
    // Per file code, what the first row with it ends as after the rows that follow.
    std::unordered_map<std::u32string, QString> result_;
};

}  // namespace imports
