#pragma once

// Checks of the current year group's exam data: the exam-duty teacher blocks ('P') rebuilt
// from the placed oral exams with their double-booking report, the clean-up of incomplete
// teacher blocks, the availability of a room and a teacher for one exam, the stored exam
// lengths, and the written-exam examinee count of every course.

#include <QString>
#include <QStringList>

namespace Pruefen {

// Deletes the year group's 'P' blocks and writes them anew from its placed exams, one per
// teacher, day and slot, then reports double bookings; one transaction (on a database error
// the old blocks stay).
void LehrerPruefSperrung();
// One message per block that shares teacher, day and time with a block of the year group in
// another room. Runs inside the rebuild's transaction.
void PruefeUeberschneidungen();
// Appends "" and every teacher code of the year group's exams (once, ignoring case), sorts
// the list; count = the number of codes appended.
void LehrerSammeln(QStringList& list, qint64& count);
// Deletes the blocks of kind (all year groups) that lack their day or time (supervision
// kinds: more than one of day, time and room), each in a transaction of its own.
void PruefeLehrerSperrung(const QString& kind);

// The span (exam length + deliberation, grid units) of an exam record; 0 when there is none.
qint64 LaengePrf(qint64 examNumber);
// Whether room may take an exam of span slots from day and time; says why not.
bool PruefeRaum(const QString& room, const QString& day, const QString& time, qint64 span);
// Whether teacher is free for an exam of span slots from day and time; says why not.
bool PruefeLehrer(const QString& teacher, const QString& day, const QString& time, qint64 span);

// Whether every exam record of the year group carries the lengths of the settings; false
// when there are none.
bool PruefePruefungsDaten();

// How a course recount uses transactions.
enum class CountUnits {
    WholeRecount,  // one for the whole recount; an error undoes every count of the run
    EachCourse,    // one per changed course; an error undoes that course and the run goes on
};
// Sets KursSchZ of every course of the year group to the number of its students who take it
// as exam subject 1, 2 or 3; a course without such students keeps its count.
void recountCourseExaminees(CountUnits units);
// The recount after a student's exam subjects were saved (one transaction).
void KursSchZahlS();

}  // namespace Pruefen

namespace globalsModule {

// The recount when a year group becomes current (one transaction per changed course).
void SchZahlKursS();

}  // namespace globalsModule
