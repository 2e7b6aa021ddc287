#pragma once

// What both group builders read, and how both take apart the groups they showed.
//
// A course choice reads the year group's students, the chosen subject's exam records and the
// student of every exam number at once, in one reading unit: a failed read is reported once
// and gives nothing, so a builder whose load fails keeps what it showed. The student list and
// the stored groups are then made in memory. What identifies an exam is read with the subject's
// records (with the names of the students read) and kept for the exams the builder shows, not
// for every exam of the year group: a year group has a thousand.
//
// A save takes apart only what the builder showed: the groups it loaded into its boxes (and
// the old groups of the exams it puts into new ones). An exam of a group the boxes do not
// show is held: the builder marks it as placed, so that no save moves it out of that group.
// A number the builder showed that now names another exam than it read (a group taken apart
// elsewhere and its header's number given to a new one) is left as stored.

#include "shell/BoundValues.h"
#include "shell/RowIdentity.h"
#include "shell/StudentRows.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace db {
class UnitOfWork;
}

namespace oral {

// The course places (KursNummer first to last) in which a builder's students attend the
// courses it lists: 1 to 4 in the upper school, 4 to 6 in the lower-secondary one.
struct CourseSlots {
    int first = 1;
    int last = 4;

    bool attends(const globalsModule::StudentRow& s, qint64 course) const;
    bool attendsAny(const globalsModule::StudentRow& s, const QList<qint64>& courses) const;
};

// An exam record of the year group in the chosen subject. A row of its own, not an
// ExamRecord: a course choice reads a thousand of them by position.
struct SubjectExam {
    qint64 exam = 0;
    qint64 student = 0;
    qint64 kind = 0;   // PruefArt, 0 for none
    qint64 group = 0;  // GruppNr
    qint64 count = 0;  // PAnzSch
    std::array<qint64, 5> members{};
    QString subject, ref, korref, vors;
};

struct GroupBuilderData {
    CourseSlots places;
    QList<globalsModule::StudentRow> students;  // the year group's, in stored order
    QList<SubjectExam> exams;             // the subject's records of the year group, stored order
    QHash<qint64, qint64> studentOfExam;  // every exam number of the year group: its student
    // What identifies each exam whose first record in the year group is one of exams.
    QHash<qint64, db::Identity> identities;
    QHash<qint64, QString> fullNames;  // "Name, Vorname" by student number

    // Per student and member count, that student's first member record of the kind.
    QHash<std::pair<qint64, qint64>, SubjectExam> firstMemberRecords(qint64 kind) const;
    // The subject's records by exam number (the first record of a number).
    QHash<qint64, SubjectExam> byExam() const;
};

// Reads what a course choice of the subject shows, for students attending courses in the
// places. Nothing after a failed read, which is reported once.
[[nodiscard]] std::optional<GroupBuilderData> readGroupBuilderData(CourseSlots places,
                                                                   const QString& subject);
// A course choice of the subject (none: nothing chosen, nothing read) handed to show, which
// fills the builder's lists and boxes from it and returns the exam numbers they show; what
// identifies those exams (globalsModule::examIdentity) is read in the same unit. Nothing
// after a failed read (reported once): show has then not run, or its result is to be dropped.
[[nodiscard]] std::optional<QHash<qint64, db::Identity>> readCourseChoice(
    CourseSlots places, const std::optional<QString>& subject,
    const std::function<QSet<qint64>(const GroupBuilderData&)>& show);

// The indexes of the students attending the course, in the order the builders list them: by
// the sort key of their names, equal keys in stored order.
QList<qint64> courseStudentsInNameOrder(const GroupBuilderData& data, qint64 course);

// The listed exams of the group kind that no shown group holds: they stand in a stored group
// that the builder does not show.
QSet<qint64> heldExams(const GroupBuilderData& data, const QSet<qint64>& listed, qint64 kind,
                       const QSet<qint64>& shownExams, const QSet<qint64>& shownHeaders);

// In the save's unit: the numbers among these (0 aside) that now name another exam than the
// builder read, by what identified each when read (a number that named none then and names
// one now counts too).
QSet<qint64> replacedExams(db::UnitOfWork& unit, const QSet<qint64>& numbers,
                           const QHash<qint64, db::Identity>& read);
// In the save's unit, after its writes: what identifies the exams of these numbers now
// (empty for a number that names none), to be kept once the unit has committed.
QHash<qint64, db::Identity> identitiesNow(db::UnitOfWork& unit, const QSet<qint64>& numbers);

// In the unit: the records of the kind among these exams, and the members of these groups and
// of the exams' own groups, become unplaced single exams of the current year group; those
// groups' header records go.
void dissolveGroups(db::UnitOfWork& unit, qint64 kind, const QSet<qint64>& headers,
                    const QSet<qint64>& exams);

using db::boundList;
using db::listValue;

}  // namespace oral
