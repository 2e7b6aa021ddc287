#pragma once

// Names for the codes and numbers that the exam database stores: subjects, teachers,
// students, exams and room couplings. Every lookup runs one bound query and caches nothing.
// A read that fails is reported ("Datenbankfehler: " + the database's message; inside an open
// unit the unit reports) and gives nothing: "could not read" is never "not found", and no miss
// message is built on it.

#include <QString>
#include <optional>

namespace globalsModule {

// Subject and teacher lookups. A miss shows "Datenfehler" with what was sought and gives the
// argument unchanged.
[[nodiscard]] std::optional<QString> Fachname(const QString& code);
[[nodiscard]] std::optional<QString> Fachname2(const QString& code);  // print forms of PGW, Kun
[[nodiscard]] std::optional<QString> FachKurz(const QString& name);
[[nodiscard]] std::optional<QString> LehrerKurz(const QString& name);
[[nodiscard]] std::optional<QString> LehrerName(const QString& code);  // salutation, blank, name

// The seven formats of a student's name, built from surname and first name.
enum class NameFormat {
    SchuelerName,   // v.d.Heide, A.
    SchName,        // Anna von der Heide
    SchuelerName2,  // von der Heide, Anna
    SchName3,       // A. v.d.Heide
    SchuelerName3,  // v.d.Heide, Anna (only lower-case particles shortened)
    SchuelerName4,  // Heide, Anna (the sort key)
    SchuelerName5,  // Anna Heide
};
QString studentName(NameFormat format, const QString& surname, const QString& firstName);

// Student names by student number, in the current year group; empty when there is no such
// student. SchuelerName3 looks in every year group and prefers the current one.
[[nodiscard]] std::optional<QString> SchuelerName(qint64 schNummer);
[[nodiscard]] std::optional<QString> SchName(qint64 schNummer);
[[nodiscard]] std::optional<QString> SchuelerName2(qint64 schNummer);
[[nodiscard]] std::optional<QString> SchName3(qint64 schNummer);
[[nodiscard]] std::optional<QString> SchuelerName3(qint64 schNummer);
[[nodiscard]] std::optional<QString> SchuelerName4(qint64 schNummer);
[[nodiscard]] std::optional<QString> SchuelerName5(qint64 schNummer);

// The student of an exam (found by its number in any year group), named as SchName3 or
// SchuelerName5; empty when there is no such exam.
[[nodiscard]] std::optional<QString> SchuelerNamePruef(qint64 pruefNummer);
[[nodiscard]] std::optional<QString> SchuelerNamePruef1(qint64 pruefNummer);

// The qualification of an exam of the current year group; empty when not found.
[[nodiscard]] std::optional<QString> AbschlPruefung(qint64 pruefNummer);

// The deliberation room and the exam room of a room coupling; the current year group's
// coupling of that name is preferred. Both empty when there is none; false (both empty) when
// the read failed.
[[nodiscard]] bool HoleKopplRaeume(const QString& coupling, QString& beratungsRaum,
                                   QString& pruefRaum);

}  // namespace globalsModule
