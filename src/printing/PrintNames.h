#pragma once

// What a document reads before it paints, in a few set-based queries: rows of any select, and
// the names the lookups give for subject and teacher codes, student numbers and room
// couplings, each kind read in one go instead of one lookup per printed row. A name that is
// missing is reported as the single lookup reports it ("Datenfehler", ...), once per code and
// in the order asked, and the code stands in its place. A failed read is reported once
// ("Datenbankfehler: " + message) and makes the reader return false.

#include "shell/Lookups.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Query;
}

namespace printing {

// Steps the select to its end, handing each row to row. False after a failed prepare or step.
bool readRows(const QString& sql, const QVariantList& values,
              const std::function<void(const db::Query&)>& row);

// Subject names as globalsModule::Fachname gives them (only three-character codes are looked
// up, "PGW" prints as "Pol./Ges./Wirtsch.").
bool subjectNames(const QStringList& codes, QHash<QString, QString>& names);
// Teacher names as globalsModule::LehrerName gives them (salutation, a blank, the name; an
// empty code is the empty name).
bool teacherNames(const QStringList& codes, QHash<QString, QString>& names);
// The names of the current year group's students by number, in the given format.
bool studentNames(globalsModule::NameFormat format, QHash<qint64, QString>& names);

// The room couplings by name, as globalsModule::HoleKopplRaeume finds them: the current year
// group's coupling of a name wins.
struct Coupling {
    QString beratungsRaum;
    QString pruefRaum;
};
using Couplings = QHash<QString, Coupling>;
bool readCouplings(Couplings& couplings);
// The room an exam placed in room is held in: the coupling's exam room when room names a
// coupling with a deliberation room, else room itself.
QString examRoom(const Couplings& couplings, const QString& room);

}  // namespace printing
