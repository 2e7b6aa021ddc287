#pragma once

// What the oral and the written settings windows share: the exam days of one side, the rooms
// of a role with their teacher blocks, the master rooms offered for a role, and the room set
// file that carries a year group's rooms into another. Everything works on the current year
// group; the shared state changes only with what was committed.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace examsettings {

enum class Side { Oral, Written };

// False, after "Bitte zuerst einen Jahrgang wählen.", while no year group is current.
[[nodiscard]] bool yearGroupChosen();

// ------------------------------------------------------------------------------ exam days

// The shared day list of a side (mTage or sTage).
QStringList& days(Side side);
// The day text of a date picker's answer (seconds from 1904), or empty when it is to be
// ignored: no day chosen, or a day in lastIgnoredYear or before.
QString pickedDay(qint64 seconds, int lastIgnoredYear);
// "Der Tag ist schon eingetragen." when day is among the listed days, else empty.
QString dayRefusal(const QStringList& listed, const QString& day);
// Adds the day to the side's list in date order and stores the whole list in the year
// group's Zeiten row (a new row when it has none). The shared list changes after the commit.
[[nodiscard]] bool addDay(Side side, const QString& day);
// Removes the days (and empty entries) from the list and stores it when the year group has a
// Zeiten row, all in one unit; the shared list changes after the commit.
[[nodiscard]] bool removeDays(Side side, const QStringList& gone);
// Stores one column of the year group's Zeiten row in a unit of its own. A year group without
// the row gets one when create is set (its other day lists empty); otherwise nothing is written.
[[nodiscard]] bool storeZeiten(const QString& column, const QString& value, bool create);

// ---------------------------------------------------------------------------------- rooms

// The codes of the master rooms of a kind, ascending by code; kind "a" stands for every kind
// beginning with the letter a (the supervision areas of both sides). Nothing after a failed
// read, which is reported.
[[nodiscard]] std::optional<QStringList> masterRooms(const QString& kind);
// Deletes the year group's rooms of that role and these codes with their teacher blocks of
// blockKind, in one unit of work in which each room goes or stays on its own: a room whose
// statements fail is told (one message each) and stays with its blocks, the others go. The
// codes of the rooms that stayed so; nothing when the unit failed (reported), which deleted
// none.
[[nodiscard]] std::optional<QStringList> deleteRooms(const QStringList& codes, const QString& role,
                                                     const QString& blockKind);

// ------------------------------------------------------------------------- room set file

// The words of one side's file. The reader finds the sections by the tests, which are looser
// than the markers the writer writes.
struct RoomSetWords {
    QString heading;       // first line
    QString secondMarker;  // written before the second section
    QString thirdMarker;   // written before the third section
    QString secondTest;    // a line containing it ends the room section
    QString thirdTest;     // a line containing it ends the second section
    QString plausible;     // a file without it after the first line is suspicious
};
const RoomSetWords& roomSetWords(Side side);

// A room line: the code and the text after the first ";" (capacity, or what an oral file
// carries there).
struct RoomLine {
    QString code;
    QString second;
};

// The lines of a file: the heading, "code;second" per room, the second marker, the second
// section's lines, the third marker, the third section's lines.
QStringList roomSetLines(Side side, const QList<RoomLine>& rooms, const QStringList& second,
                         const QStringList& third);

// A file's lines as the reader keeps them: trimmed, blank ones dropped.
QStringList keptLines(const QStringList& lines);
// Whether a kept line after the first holds the side's plausibility word.
bool plausibleRoomSet(Side side, const QStringList& kept);
// Word and RTF files are refused by their name (".doc" or "rtf" anywhere in it).
bool refusedRoomSetName(const QString& path);
// The kept lines of the room set file at path, read through the program's file reader. A Word
// or RTF name, a file that cannot be read or is no plain text, and one with no line after its
// heading are told and give nothing.
[[nodiscard]] std::optional<QStringList> roomSetFileLines(const QString& path);

// What a file holds: its rooms, and the second and third sections when they are present.
struct RoomSet {
    QList<RoomLine> rooms;
    std::optional<QStringList> second;
    std::optional<QStringList> third;
};
RoomSet readRoomSet(Side side, const QStringList& kept);

// Stores what a room set file holds into the current year group, all in one unit of work:
// the rooms under the side's exam-room role (oral "m" without capacity, written "s" with the
// number the line carries), the second section (oral: preparation rooms "v"; written: the
// supervision start times, completed to hh.mm) and the third (the supervision areas, "am" or
// "as"). A room already assigned under its role keeps its row and takes the new capacity;
// nothing stored is deleted. A time that is no time hh.mm or is listed already is left out
// and told once. The shared room lists and times follow after the commit. False after a
// rolled-back unit (reported).
[[nodiscard]] bool storeRoomSet(Side side, const RoomSet& set);

}  // namespace examsettings
