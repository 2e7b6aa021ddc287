#pragma once

// Names for the codes and numbers that the exam database stores: subjects, teachers,
// students, exams and room couplings. Every lookup runs one bound query and caches nothing.
// A read that fails is reported once ("Datenbankfehler: " + the database's message; inside an
// open unit the unit reports) and gives what a miss gives, without the miss's message.

#include <QString>

namespace globalsModule {

// Subject and teacher lookups. A miss shows "Datenfehler" with what was sought and returns
// the argument unchanged.
QString Fachname(const QString& code);
QString Fachname2(const QString& code);  // the print forms of "PGW" and "Kun"
QString FachKurz(const QString& name);
QString LehrerKurz(const QString& name);
QString LehrerName(const QString& code);  // salutation, one blank, name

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
QString SchuelerName(qint64 schNummer);
QString SchName(qint64 schNummer);
QString SchuelerName2(qint64 schNummer);
QString SchName3(qint64 schNummer);
QString SchuelerName3(qint64 schNummer);
QString SchuelerName4(qint64 schNummer);
QString SchuelerName5(qint64 schNummer);

// The student of an exam (found by its number in any year group), named as SchName3 or
// SchuelerName5; empty when there is no such exam.
QString SchuelerNamePruef(qint64 pruefNummer);
QString SchuelerNamePruef1(qint64 pruefNummer);

// Columns of an exam or a student of the current year group; 0 or empty when not found.
qint64 holeSchnrPrf(qint64 pruefNummer);
QString holePF(qint64 pruefNummer);
QString AbschlPruefung(qint64 pruefNummer);
QString SchuelerKlasse(qint64 schNummer);
QString SchuelerAbschl(qint64 schNummer);

// The deliberation room and the exam room of a room coupling; the current year group's
// coupling of that name is preferred. Both empty when there is none.
void HoleKopplRaeume(const QString& coupling, QString& beratungsRaum, QString& pruefRaum);

}  // namespace globalsModule
