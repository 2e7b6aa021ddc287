#pragma once

// Part of the database layer (only the layer includes this): what the layer reads of the file
// itself, beside SQLite: its header, the write-ahead log that may lie beside it, and its bytes for
// a copy. The members of Database that look at the file (checkpoint, readsFileAlone,
// readFileBytes, foundDamaged, foundNoDatabase, foundUnfinishedSave) are defined with these, in
// DatabaseFile.cpp.
//
// While a connection has a file open, nothing of ours opens and closes that file beside SQLite:
// on Linux closing any descriptor of a file drops every lock the process holds on it, and another
// program then takes the connection for gone (it deletes the log the connection still writes
// into, or writes into the file under it). What is read of such a file is read through the
// connection's own handle of it; the layer keeps the connections' files for that. A descriptor
// of a name alone (O_PATH) is no open of the file: its close drops no lock, so that the identity
// and access list of a file may be looked at through one before anything opens it.

#include "shell/FilePath.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct sqlite3;

namespace db::detail {

// The connection's last result code as the user is told it. SQLite takes a file whose header is
// damaged (its page size, say) for no database at all; one that still begins with SQLite's own
// 16 bytes is an SQLite file, damaged in place.
int toldCode(sqlite3* handle);
// The cause of the connection's last failure, told by that code; a connection that asked to
// write a file its drive lets it only read (the system refused SQLite's open for writing as a
// drive refuses what it does not do, and SQLite opened it for reading alone) is told so.
QString cause(sqlite3* handle, bool opening = false);

// What an inspecting connection opens for the file at path, where it is kept with a write-ahead
// log that no connection has open: a URI that reads the file as it stands, without locks and
// without looking for a log beside it (a reading connection would make the log and its index
// beside it, and leave them). Nothing where the file is read as by any reader: no log kept, or
// the log open beside it, read through with a read lock.
std::optional<QByteArray> asItStands(const QString& path);

// While it lives, this thread's connection being opened is heard: the errno of each refusal of
// SQLite's opens for writing, by the name SQLite opened. Nothing is opened beside SQLite. One made
// while another hears takes over until it ends, then the other hears again.
class HeardOpens {
  public:
    HeardOpens();
    ~HeardOpens();
    HeardOpens(const HeardOpens&) = delete;
    HeardOpens& operator=(const HeardOpens&) = delete;
    // The errno of the last refusal heard for the file of SQLite's name; 0 for none.
    int refusalOf(const QByteArray& name) const;
    // The one hearing this thread's opens now, if any, and what it is told: SQLite's open of
    // name for writing refused with error.
    static HeardOpens* hearing();
    void refused(const char* name, int error);

  private:
    struct Refusal {
        QByteArray name;
        int error = 0;
    };
    std::vector<Refusal> refusals_;
    HeardOpens* outer_;
};

// A connection has opened a file (identity: what it opened, else the layer keeps nothing of it;
// the layer keeps SQLite's own name of it, beside which SQLite keeps its log and journal;
// writing: it asked to write it, opened for reading and writing or to be made, so that the
// entry keeps the refusal of the file for writing that heard heard in its open), or closed it:
// its entry is forgotten.
void opened(sqlite3* handle, const std::optional<FilePath::FileIdentity>& identity, bool writing,
            const HeardOpens& heard);
void closed(sqlite3* handle);

}  // namespace db::detail
