#pragma once

// What the shared student lists and student-filter popups show, and the day picked for a
// day field. The windows fill their controls with it (shell/ui/StudentListFillers).

#include "shell/StudentRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace globalsModule {

// The current year group's students in alphabetical order of their folded sort keys
// (SchuelerName4; read in the order of their surnames, so that equal keys keep it); a list shows
// them as listNameCells of SchuelerName3. Nothing after a failed read (reported).
[[nodiscard]] std::optional<NamedStudents> studentListRows();

// The entries of the student-filter popup: "alle Schüler", the classes or form groups
// (their number goes to AnzTut), then "Klasse 9", "Klasse 10", "ESA", "MSA" for a lower-
// secondary year group, else the own school and the students' schools. An entry holding
// a "," stays one entry. Nothing after a failed read (reported).
[[nodiscard]] std::optional<QStringList> studentFilterEntries();

// Shows the date picker on the day of fieldText (today when it reads as no day) and returns
// the chosen day as "dd.MM.yyyy", or an empty text after "kein Datum".
QString pickDay(const QString& fieldText);

}  // namespace globalsModule
