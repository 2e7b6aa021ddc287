#pragma once

// Checks of the current year group's exam data: the exam-duty teacher blocks ('P') rebuilt
// from the placed oral exams with their double-booking report, the clean-up of incomplete
// teacher blocks, the availability of a room and a teacher for one exam, the stored exam
// lengths, and the written-exam examinee count of every course.

#include <QString>
#include <QStringList>
#include <optional>

namespace Pruefen {

// A check's answer: nothing when the exam may go there, else the text that says why not.
// Checks never show it themselves, so that a board can ask while the user drags.
using Refusal = std::optional<QString>;
// For callers that show the check's own message: shows the refusal, if any, and tells
// whether there was none.
bool passOrShow(const Refusal& refusal);

// Deletes the year group's 'P' blocks and writes them anew from its placed exams, one per
// teacher, day and slot, then reports double bookings; one transaction (on a database error
// the old blocks stay, and the result is false).
bool LehrerPruefSperrung();
// One message per block that shares teacher, day and time with a block of the year group in
// another room. Runs inside the rebuild's transaction.
void PruefeUeberschneidungen();
// Appends "" and every teacher code of the year group's exams (once, ignoring case), sorts
// the list; count = the number of codes appended. False after a failed read (reported);
// the list and count are then as before.
bool LehrerSammeln(QStringList& list, qint64& count);
// Deletes the blocks of kind (all year groups) that lack their day or time (supervision
// kinds: more than one of day, time and room), each in a transaction of its own.
void PruefeLehrerSperrung(const QString& kind);

// The span (exam length + deliberation, grid units) of an exam record; 0 when there is none
// or the read failed (reported).
qint64 LaengePrf(qint64 examNumber);
// Whether room may take an exam of span slots from day and time: nothing, or why not. A read
// that fails refuses with "Datenbankfehler: " and the database's message.
[[nodiscard]] Refusal PruefeRaum(const QString& room, const QString& day, const QString& time,
                                 qint64 span);
// Whether teacher is free for an exam of span slots from day and time: nothing, or why not.
[[nodiscard]] Refusal PruefeLehrer(const QString& teacher, const QString& day, const QString& time,
                                   qint64 span);

// Whether every exam record of the year group carries the lengths of the settings; false
// when there are none, and after a failed read (reported).
bool PruefePruefungsDaten();

// Sets KursSchZ of every course of the year group to the number of its students who take it
// as exam subject 1, 2 or 3; a course without such students keeps its count. One unit: on a
// failure every count stays as it was, with one message.
void recountCourseExaminees();
// The recount after a student's exam subjects were saved.
void KursSchZahlS();

}  // namespace Pruefen

namespace globalsModule {

// The recount when a year group becomes current.
void SchZahlKursS();

}  // namespace globalsModule
