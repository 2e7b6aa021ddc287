#pragma once

// What the written-exam course editor reads and writes: the courses of the current year group
// with their examinees, a course's teacher, day, room, start time and duration, and the split
// of a course into two parts and their merge. Refusals and database errors are shown through
// the dialog seam; every change is one unit of work.

#include "shell/CourseRows.h"

#include <QList>
#include <QString>
#include <optional>

namespace writtencourses {

// The current year group's courses by subject code, kind and number (text order), ties in
// stored order; nothing after a failed read (reported once).
[[nodiscard]] std::optional<QList<globalsModule::CourseRow>> courseList();

// What the detail fields show of one course.
struct CourseDetails {
    QString name;  // kind, subject name, number
    QString teacher;
    QString count;
    QString day;
    QString room;
    QString time;  // repaired into a time text; empty when none is stored
    QString duration;
    QString examinees;  // "Mi.Sand, Jo.Li"
};

// What showCourse found: the course's details, no such course in the year group, or a failure
// (reported once).
struct ShownCourse {
    bool failed = false;
    std::optional<CourseDetails> details;
};
// The course with that key as the detail fields show it. A course without examinees gets its
// stored count set to 0 in the unit that reads them; a failed read writes nothing, and a
// failed read or write shows nothing of the course.
[[nodiscard]] ShownCourse showCourse(qint64 key);

// An examinee as the course details list them: the first two characters of the first name,
// a point and the surname ("Mi.Sand").
QString examineeEntry(const QString& firstName, const QString& surname);

// The typed values of the detail fields that a save stores.
struct CourseEntry {
    QString teacher;
    QString day;
    QString room;
    QString start;
    QString duration;
};

// Why a typed day and room (both not empty) may not be stored: the day must be one of the
// written exam days as typed (letter case ignored), the room one of the year group's written
// exam rooms (as the database compares). Empty when both may; nothing after a failed read of
// the rooms (reported once).
[[nodiscard]] std::optional<QString> dayAndRoomRefusal(const QString& day, const QString& room);

// Saves teacher, day, room, start time and duration of the course with key (none: no course
// selected). The missing-field check comes before the selection; a teacher name longer than
// three characters is looked up as a name; after the day and room checks, a start that is no
// time of day once its zeros are put back refuses the save. True when the course was stored.
[[nodiscard]] bool saveCourse(std::optional<qint64> key, const CourseEntry& entry);

// Gives the whole hours of durationText to each of the courses; missing courses are skipped.
[[nodiscard]] bool setDuration(const QList<qint64>& keys, const QString& durationText);

// Empties day, room and start time of each of the courses.
[[nodiscard]] bool clearPlacement(const QList<qint64>& keys);

// Splits the course with key after the confirmation: the examinees beyond sizeText stay, in
// stored order, with the course; the others move to a new course of the same subject, kind,
// number, teacher and duration. The counts written are the examinees that stayed and moved.
// True when the split was stored (a course gone meanwhile stores nothing), so the list is to be
// filled again; false after a refusal or a rollback (reported once).
[[nodiscard]] bool splitCourse(std::optional<qint64> key, const QString& sizeText);

// Merges the second of two courses into the first: its examinees take the first course's key,
// its record is deleted and the first course's count becomes its examinees. True when the
// merge was stored; false after a refusal or a rollback (reported once).
[[nodiscard]] bool mergeCourses(const QList<qint64>& keys);

}  // namespace writtencourses
