#pragma once

// The oral exam records of the record editor: reading a record and a student's records, the
// member entries of groups and sequences ("number:short name"), saving an edited record with
// its availability checks (single, presentation, group and sequence, and the changes between
// them) in one unit of work, the extra exam, the deletion and the year group's exam list.

#include "shell/ExamRecord.h"
#include "shell/RowIdentity.h"
#include "shell/StudentRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace oral {

// How a change of the editor ended: written; refused (its reason shown, or nothing to do), so
// that nothing was written; replaced (the number of the record shown now names another
// record, which stays as stored; said once, nothing written); or failed (the database's one
// message shown, nothing written).
enum class Outcome { Written, Refused, Replaced, Failed };

// "number:short name" of each member number that has a record (in any year group), nothing
// for the others, and what identified each such record; one read for all. Nothing at all
// after a failed read (reported once, or by the unit it joins).
struct MemberEntries {
    QList<std::optional<QString>> texts;
    QHash<qint64, db::Identity> identities;
};
[[nodiscard]] std::optional<MemberEntries> memberEntries(const QList<qint64>& numbers);

// What the form shows of a student, read at once: his card (none when the current year group
// has no such student), his records in the year group in stored order, and the member entries
// of the first of them (PruefNrSch1 to PruefNrSch5). Nothing after a failed read (reported
// once).
struct StudentLoad {
    std::optional<globalsModule::StudentRow> card;
    QList<globalsModule::ExamRecord> records;
    MemberEntries firstMembers;
};
[[nodiscard]] std::optional<StudentLoad> loadStudent(qint64 student);

// The record of that number, in any year group (none when there is none), with its member
// entries; nothing after a failed read (reported once).
struct RecordLoad {
    std::optional<globalsModule::ExamRecord> record;
    MemberEntries members;
};
[[nodiscard]] std::optional<RecordLoad> loadRecord(qint64 number);

// The exam number of a member entry: the whole number before its ":"; nothing without ":".
[[nodiscard]] std::optional<qint64> entryNumber(const QString& entry);
// The exam numbers of a member text ("entry / entry / ..."), at most limit of them.
QList<qint64> memberNumbersOfText(const QString& text, int limit);

// The edited record as the form holds it.
struct RecordEdit {
    qint64 number = 0;     // of the record loaded
    db::Identity shownAs;  // what identified it when loaded; empty: nothing to check
    qint64 group = 0;      // its group number
    qint64 student = 0;    // the student chosen in the student list
    QString subject;       // code
    QString day, time, room;
    // The placement checks run for a record loaded without a complete placement.
    bool wasUnplaced = true;
    // A placed record keeps its stored day, time and room while the user changes none of them.
    bool placementTouched = false;
    QString ref, korref, vors, prepRoom;
    qint64 loadedKind = 0;
    qint64 chosenKind = 0;  // the kind button that is on, 0 for none
    std::array<QString, 3> sequenceFields;
    QString memberText;  // the members of a loaded group
    // What identified the exams of the member numbers when the form showed them (in its
    // member fields or its exam list); a number without one is not checked.
    QHash<qint64, db::Identity> membersShownAs;
    bool abitur = false;
};

// Checks and writes the record: a placement that the room or teacher checks refuse is stored
// empty with the rest (each refusal shown, then its summary); the writers run in one unit of
// work, and any refusal rolls the whole save back after its message. The student's
// presentation flag follows the write of a single or presentation exam, in the same unit.
// A member number that now names another exam than the form showed is left as stored, as if
// its field were empty, and said once after the commit; where that leaves a group or sequence
// of two or more with fewer than two, nothing is written (Replaced). Written when something
// was committed.
[[nodiscard]] Outcome saveExamRecord(const RecordEdit& edit);

// Adds an extra exam for the student in his exam subject n (1 to 3) with the course teacher of
// that subject as examiner; the new number, or nothing (a message said why, or the unit rolled
// back).
[[nodiscard]] std::optional<qint64> addExtraExam(qint64 student, int subjectNumber);

// Deletes the record of that number, shown with that identity (empty: not checked); a member
// or header of a group or sequence is refused.
[[nodiscard]] Outcome deleteExamRecord(qint64 number, const db::Identity& shownAs);

// Keeps one record per subject of Eng, Deu and Mat for each student, the first stored, in
// the current year group; one unit of work. False when it rolled back (reported).
[[nodiscard]] bool removeDoubleSubjectRecords(const QList<qint64>& students);

// A row of the exam list: a student's first record outside groups, or a group header.
struct RecordListRow {
    qint64 number = 0;
    QString name;  // the student's full name, or the header's first three members
    QString subject;
    bool marked = false;    // placed on a day, or a header
    db::Identity identity;  // what tells the exam apart besides its number
};
// The year group's exams that can be called up on their own: with inSubject only those in
// subject. Nothing after a failed read (reported once).
[[nodiscard]] std::optional<QList<RecordListRow>> examListRows(bool inSubject,
                                                               const QString& subject);
// The same from the names of the year group's students, read by the caller in stored order in
// the same action (the record editor's opening, whose student list reads them too): they are
// not read again.
[[nodiscard]] std::optional<QList<RecordListRow>> examListRows(
    bool inSubject, const QString& subject, const globalsModule::NamedStudents& yearGroup);

}  // namespace oral
