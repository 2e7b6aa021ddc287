#pragma once

// One exam as the oral placement board draws it into a room column: the display record its
// drawing reads, and its block, the rows from its start row over its span with the names of
// its members, its subject, its committee text and the filler (see RoomColumn.h for the cells).

#include "oral/RoomColumn.h"
#include "shell/RowIdentity.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>

namespace db {
class Query;
}

namespace oral {

// The display record of one exam: 0 number, 1 subject, 2 committee text, 3 member 1 (the
// exam itself for a single exam), 4 to 7 members 2 to 5 ("0" when not set), 8 kind, 9 span,
// 10 unused.
using DisplayRecord = std::array<QString, 11>;

// The columns a drawn exam is read with: those of its display record and what identifies it
// for the store.
QString drawnColumns();

// Fills elements 0 to 9 from the current row of a query that reads PruefNummer, Fach, Ref,
// Korref, Vors, PruefNrSch1 to PruefNrSch5, PruefArt, PLaenge and BLaenge.
void LeseDatenPruefung(const db::Query& record, DisplayRecord& data);

// The exam numbers whose names a display record shows.
QList<qint64> memberNumbers(const DisplayRecord& data);

// What a block shows and keeps of the members it names: their names by exam number, and what
// identified each of them when it was read.
struct BlockMembers {
    QHash<qint64, QString> names;
    QHash<qint64, db::Identity> identities;
};

// Draws the block of the exam from start in the column, over its span (its first row at the
// least), never past the column, with the members' names by exam number. The exam numbers of
// the members the block names, in their order.
QList<qint64> drawBlock(RoomColumn& column, qint64 start, const DisplayRecord& data,
                        const QHash<qint64, QString>& names);

}  // namespace oral
