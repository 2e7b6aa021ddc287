#pragma once

// What a document reads before it paints, in a few set-based queries: the names the lookups
// give for subject and teacher codes, student numbers and room couplings, each kind read in
// one go instead of one lookup per printed row. A name that is missing is reported as the
// single lookup reports it ("Datenfehler", ...), once per code and in the order asked, and the
// code stands in its place. Every read goes through db::readRows: a failed read is reported
// once ("Datenbankfehler: " + message) and gives nothing.

#include "shell/Lookups.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

using Names = QHash<QString, QString>;

// Subject names as globalsModule::Fachname gives them (only three-character codes are looked
// up, "PGW" prints as "Pol./Ges./Wirtsch.").
[[nodiscard]] std::optional<Names> subjectNames(const QStringList& codes);
// Teacher names as globalsModule::LehrerName gives them (salutation, a blank, the name; an
// empty code is the empty name).
[[nodiscard]] std::optional<Names> teacherNames(const QStringList& codes);
// The names of the current year group's students by number, in the given format.
[[nodiscard]] std::optional<QHash<qint64, QString>> studentNames(globalsModule::NameFormat format);

// The room couplings by name, as globalsModule::HoleKopplRaeume finds them: the current year
// group's coupling of a name wins.
struct Coupling {
    QString beratungsRaum;
    QString pruefRaum;
};
using Couplings = QHash<QString, Coupling>;
[[nodiscard]] std::optional<Couplings> readCouplings();
// The room an exam placed in room is held in: the coupling's exam room when room names a
// coupling with a deliberation room, else room itself.
QString examRoom(const Couplings& couplings, const QString& room);

}  // namespace printing
