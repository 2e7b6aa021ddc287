#pragma once

// The written-exam courses of the current year group as the course editors read them: what
// makes two courses a pair, what tells a course apart when its number comes back, and the
// examinees of a course (the students who hold the course's
// key in KursNummer1, KursNummer2 or KursNummer3, each student once), moved to another course
// by rewriting the first of those columns that holds the key.

#include "shell/CourseRows.h"
#include "shell/Database.h"
#include "shell/RowIdentity.h"
#include "shell/StudentRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace writtencourses {

// Whether two courses are taught alike, letter case ignored: subject, teacher and kind, and the
// course number where withNumber.
bool taughtAlike(const globalsModule::CourseRow& a, const globalsModule::CourseRow& b,
                 bool withNumber);

// What tells a course apart for the user besides its number: its subject, kind and course
// number. The split course editor and the written board keep it with each course they show.
const db::RowIdentity& courseIdentity();

// A condition on Kurse: the rowid of the first record of a course, with the year group and the
// key bound in this order.
QString firstCourseRow();

// A row of its own, not a StudentRow: a move rewrites the course columns as stored, and tells
// a NULL from a number.
struct Examinee {
    qint64 rowid = 0;
    qint64 schNummer = 0;
    std::array<QVariant, 3> courses;  // KursNummer1 to KursNummer3 as stored
};

// The condition on Schueler and its values for the examinees of the course with key.
QString examineeCondition();
QVariantList examineeValues(qint64 key);

// The examinees of the course with key in stored order; nothing after a failed read (reported
// once, or by the unit it joins).
[[nodiscard]] std::optional<QList<globalsModule::StudentRow>> readCourseStudents(qint64 key);

// The examinees of the course in stored order, read in unit.
QList<Examinee> readExaminees(db::UnitOfWork& unit, qint64 key);

// Moves the examinee from course from to course to: the first of KursNummer1 to KursNummer3
// that holds from is rewritten (in the record and in e), the others stay. False when none
// holds it.
bool moveExaminee(db::UnitOfWork& unit, Examinee& e, qint64 from, qint64 to);
// The same for each of them.
void moveExaminees(db::UnitOfWork& unit, QList<Examinee> examinees, qint64 from, qint64 to);

}  // namespace writtencourses
