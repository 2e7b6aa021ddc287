#pragma once

// The import of an upper-school year group from text files, behind the manager's panel
// "Import aus Textdatei(en)": one total list file (a line per student and exam subject) or a
// folder of course list files (a file per course, the course in its name), each plain or
// encrypted, optionally with the subject exchange file.
//
// An import is one unit of work: a file that cannot be taken, a file that yields no student
// or a failed statement leaves nothing of it stored. In the "neu" mode the removal of the old
// year group of that name and the new year group's record are part of that unit too, so such
// a file leaves the year groups as they were, and no empty one behind.

#include "imports/ImportFile.h"
#include "imports/SiblingMasterData.h"

#include <QString>
#include <optional>

namespace imports {

// The manager window's tables, which live as long as the window.
struct Tables {
    Table& daten;       // the files of the last folder scan
    Table& Schdat;      // the rows of the file read last
    Table& Fachtausch;  // the subject exchange table, kept between runs
};

// What the panel and the manager's fields say. No field is trimmed: blanks are content.
struct TextImportInput {
    QString name;  // the year group, shown to the user as a file name
    QString year;
    QString school;
    QString schoolShort;
    QString subjects;
    QString encoding;  // the text of the encoding choice
    bool courseLists = false;
    bool exchangeTable = false;
};

// The driver, "neu" (add false) or "hinzufügen" (add true). Returns true when the run made
// the named year group current and may have changed the year groups; the window then shows
// that year group as a choice of it does.
[[nodiscard]] bool ImportText(bool add, const TextImportInput& input, Tables tables);

// What the new mode stores in the import's unit before the import's rows: the year group of
// that name removed (after the question), then the new year group's record.
struct NewMode {
    bool removeOld = false;
    NewYearGroup record;
};

// The import of one total list file into the current year group, with newMode's steps first
// in the same unit. True when the import was stored; a file that cannot be taken or yields no
// student is reported, and nothing is changed.
[[nodiscard]] bool Listensuche1(const QString& file, const QString& encoding, bool exchangeTable,
                                Tables tables,
                                const std::optional<NewMode>& newMode = std::nullopt);
// The import of every course list file below folder into the current year group, the same way.
// A file whose name is no course list's is passed over unread, whatever it is; a course list that
// is a file of the open exam database ends the import, named by its path below folder
// (TextFile::examFileInFolderText), and nothing is stored.
[[nodiscard]] bool Listensuche(const QString& folder, const QString& encoding, Tables tables,
                               const std::optional<NewMode>& newMode = std::nullopt);

}  // namespace imports
