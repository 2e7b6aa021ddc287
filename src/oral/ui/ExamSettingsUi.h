#pragma once

// The handlers' parts that the oral and the written settings windows share: their one-column
// lists of days, rooms and times, the popups of master rooms, adding and deleting days and
// rooms, and the dialogs around the room set file.

#include "oral/ExamSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QTreeWidget;
class TextList;

namespace examsettings {

// Column 0 of every row, and of the selected rows, top to bottom.
QStringList rowTexts(const QAbstractItemView* list);
QStringList selectedTexts(const QAbstractItemView* list);
// Refills a list (a tree or a TextList) with one row per text; no row is selected afterwards.
void showRows(QAbstractItemView* list, const QStringList& texts);
// The days that read as dates, each as its day text.
void showDays(QTreeWidget* list, const QStringList& days);
// An empty entry, then the master rooms of the kind (see masterRooms); the empty one chosen.
// False after a failed read (reported once): the popup stays as it was.
[[nodiscard]] bool fillMasterRooms(QComboBox* popup, const QString& kind);

// The add button of the days: a day from the date picker (days up to lastIgnoredYear and "kein
// Datum" ignored), refused when listed, stored, and the list shown again.
void addPickedDay(Side side, QTreeWidget* list, int lastIgnoredYear);
// The delete button of the days: the selected days in one unit, then the list anew; after a
// failure (reported once) every day stays.
void deleteSelectedDays(Side side, QTreeWidget* list);
// The add button of a room set: stores the popup's room under the role. False when nothing
// was stored (the empty entry, no year group, or a failure reported once); the caller then
// leaves its list alone.
[[nodiscard]] bool addChosenRoom(const QComboBox* popup, const QString& role, qint64 capacity);
// The delete button of a room set: the selected rooms with their blocks, each going or staying
// on its own (deleteRooms), then the list refilled by refill with the rooms that stayed chosen
// again. When the unit failed (reported once) every room stays and the list is left as it was.
void deleteSelectedRooms(QAbstractItemView* list, const QString& role, const QString& blockKind,
                         const std::function<bool()>& refill);

// A room set's room list (its code, then what the file's line carried after it): refilled with
// the rooms, and read back for the next file.
void showRoomLines(TextList* list, const QList<RoomLine>& rooms);
QList<RoomLine> shownRoomLines(const TextList* list);

// Saves the lines through a save dialog that suggests the name.
void exportRoomSet(const QString& suggestedName, const QStringList& lines);
// The file chosen in an open dialog, read and asked about when it looks suspicious; nothing
// when the user stopped, the file was refused or it holds no line.
[[nodiscard]] std::optional<RoomSet> chooseRoomSet(Side side);

}  // namespace examsettings
