#pragma once

// Checks of the current year group's exam data: the exam-duty teacher blocks ('P') rebuilt
// from the placed oral exams with their double-booking report, the clean-up of incomplete
// teacher blocks, the availability of a room and a teacher for one exam, the stored exam
// lengths, and the written-exam examinee count of every course.

#include "shell/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Pruefen {

// A check's answer: nothing when the exam may go there, else why not. A check that could not
// read refuses as well ("could not read" is never "free"), and says so: unread(). Checks never
// show their answer themselves, so that a board can ask while the user drags.
class Refusal {
  public:
    Refusal() = default;  // free
    Refusal(std::nullopt_t) {}
    Refusal(QString reason) : text_(std::move(reason)), refused_(true) {}
    // The check's read failed with the database's message.
    static Refusal unreadBecause(const QString& databaseMessage);

    explicit operator bool() const { return refused_; }
    bool has_value() const { return refused_; }
    bool unread() const { return unread_; }
    const QString& databaseMessage() const { return databaseMessage_; }
    // What the user reads: the reason, or "Datenbankfehler: " and the database's message.
    const QString& operator*() const { return text_; }
    const QString* operator->() const { return &text_; }
    QString value_or(const QString& free) const { return refused_ ? text_ : free; }
    bool operator==(const Refusal& other) const = default;

  private:
    QString text_;
    QString databaseMessage_;
    bool refused_ = false;
    bool unread_ = false;
};

// Deletes the year group's 'P' blocks and writes them anew from its placed exams, one per
// teacher, day and slot, then reports double bookings; one transaction (on a database error
// the old blocks stay, and the result is false). A save that changes the records the blocks
// follow runs it inside its own unit, which it then joins: records and blocks commit together.
[[nodiscard]] bool LehrerPruefSperrung();
// One message per block that shares teacher, day and time with a block of the year group in
// another room. Runs inside the rebuild's transaction.
void PruefeUeberschneidungen();
// Appends "" and every teacher code of the year group's exams (once, ignoring case), sorts
// the list; count = the number of codes appended. False after a failed read (reported);
// the list and count are then as before.
[[nodiscard]] bool LehrerSammeln(QStringList& list, qint64& count);
// Deletes the blocks of kind (all year groups) that lack their day or time (supervision
// kinds: more than one of day, time and room), each in a transaction of its own. False when
// the read or a deletion failed (reported; a failed deletion keeps its block).
[[nodiscard]] bool PruefeLehrerSperrung(const QString& kind);

// The span (exam length + deliberation, grid units) of an exam record; 0 when there is none,
// nothing when the read failed (reported).
[[nodiscard]] std::optional<qint64> LaengePrf(qint64 examNumber);
// Whether room may take an exam of span slots from day and time: nothing, or why not. A read
// that fails refuses with unread() and "Datenbankfehler: " and the database's message.
[[nodiscard]] Refusal PruefeRaum(const QString& room, const QString& day, const QString& time,
                                 qint64 span);
// Whether teacher is free for an exam of span slots from day and time: nothing, or why not.
[[nodiscard]] Refusal PruefeLehrer(const QString& teacher, const QString& day, const QString& time,
                                   qint64 span);

// Whether every exam record of the year group carries the lengths of the settings: No when
// there are none, Unread after a failed read (reported).
[[nodiscard]] db::Answer PruefePruefungsDaten();

// Sets KursSchZ of every course of the year group to the number of its students who take it
// as exam subject 1, 2 or 3; a course without such students keeps its count. One unit: on a
// failure every count stays as it was, with one message, and the result is false.
[[nodiscard]] bool recountCourseExaminees();
// The recount after a student's exam subjects were saved.
[[nodiscard]] bool KursSchZahlS();

}  // namespace Pruefen

namespace globalsModule {

// The recount when a year group becomes current.
[[nodiscard]] bool SchZahlKursS();

}  // namespace globalsModule
