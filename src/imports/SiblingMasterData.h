#pragma once

// What the imports share: the new year-group row, reading a sibling database, and taking over
// its school, teachers and subjects and the year group's subject list.

#include "shell/Database.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <type_traits>
#include <utility>

namespace imports {

// A new year group's row, with the defaults of every new year group (grid 15, oral day
// "08.00" to "18.00", written start "09.00") and the next JahrgNummer of all year groups.
struct NewYearGroup {
    QString name;
    QString kind;  // JhrgArt
    qint64 year = 0;
    QString school;
    QString schoolShort;
    QString subjects;
    std::optional<QString> schoolForm;  // lower secondary only
};
void insertYearGroup(db::UnitOfWork& unit, const NewYearGroup& row);

// Inserts one row; the cells name our own columns, an invalid value leaves the column NULL.
using Cells = QList<std::pair<QString, QVariant>>;
void insertRow(db::UnitOfWork& unit, const QString& table, const Cells& cells);

// A new exam record of the current year group: unplaced, no co-examiner or chair, group 0,
// one examinee.
struct NewExam {
    qint64 number = 0;  // PruefNummer
    qint64 kind = 1;    // PruefArt
    qint64 student = 0;
    QString subject;
    qint64 prf = 4;
    QString examiner;
    QVariant length;        // PLaenge
    QVariant deliberation;  // BLaenge
    QVariant target;        // Abschl
};
void insertExam(db::UnitOfWork& unit, const NewExam& exam);

// The reads of one take-over from a sibling database, whose tables were looked at before
// (readableTables). An optional table the sibling does not have reads as no rows. A read that
// fails gives no rows and is kept: the take-over then stops before it writes anything, with the
// one message of report().
class SiblingReads {
  public:
    SiblingReads(db::Database& sibling, QSet<QString> tables)
        : sibling_(sibling), tables_(std::move(tables)) {}

    // Whether the sibling has the table with every column the take-over reads of it.
    bool has(const QString& table) const { return tables_.contains(table); }

    // The rows of a query, each made by rowOf(query).
    template <typename RowOf>
    auto rows(const QString& sql, const QVariantList& values, RowOf rowOf)
        -> QList<std::invoke_result_t<RowOf, const db::Query&>> {
        QList<std::invoke_result_t<RowOf, const db::Query&>> rows;
        if (failed()) return rows;
        db::Query q = sibling_.select(sql, values);
        while (q.next()) rows.append(rowOf(q));
        if (q.isValid() && q.ok()) return rows;
        error_ = q.isValid() ? q.errorMessage() : sibling_.errorMessage();
        if (error_.isEmpty()) error_ = QStringLiteral("?");
        return {};
    }

    bool failed() const { return !error_.isEmpty(); }
    // Shows "Datenbankfehler: ", the sibling's file and the first failed read's message.
    void report() const;

  private:
    db::Database& sibling_;
    QSet<QString> tables_;
    QString error_;
};

// Course keys per student, in the sibling's order, from a query of (student, course key) rows.
QHash<qint64, QList<qint64>> enrolmentsOf(SiblingReads& sibling, const QString& sql,
                                          const QVariantList& values);

// The sibling program's own Kurse (another file, other columns), not globalsModule::CourseRow.
struct SiblingCourse {
    QString subject;
    QString teacher;
    QString kind;
};
// The first row of each course key from a query of (key, subject, teacher[, kind]) rows.
QHash<qint64, SiblingCourse> coursesOf(SiblingReads& sibling, const QString& sql,
                                       const QVariantList& values);

// A sibling course as the take-overs copy it, from a query of (key, kind, subject, designation,
// teacher) rows of the sibling's Kurse.
struct CourseCopy {
    qint64 key = 0;
    QString kind;
    QString subject;
    QString designation;
    QString teacher;
};
QList<CourseCopy> courseCopies(SiblingReads& sibling, const QString& sql,
                               const QVariantList& values);

// How a take-over ended.
enum class SiblingRun {
    Imported,
    NoYearGroup,  // the sibling holds no year group of that name (after the message)
    Stopped,      // nothing was written: a sibling of the wrong kind, a failed read or a
                  // rolled-back unit (after the message)
};

struct School {
    QString name;
    QString shortName;
};
// The first row of the sibling's table Schule; nothing when it has none.
[[nodiscard]] std::optional<School> readSchool(SiblingReads& sibling);

struct Teacher {
    QString code;
    QString name;
    QString salutation;
};
// The sibling's teachers without the "(A)" codes (any letter case), ordered by name.
QList<Teacher> readTeachers(SiblingReads& sibling);
// Adds each teacher whose code the master list does not hold yet (codes compared exactly) and,
// with placeholder, the teacher "Ref." when it is missing. A stored teacher keeps its name.
void addTeachers(db::UnitOfWork& unit, const QList<Teacher>& teachers, bool placeholder);

struct SiblingSubject {
    QString code;
    QString name;
    QString taskField;  // FachAufgfeld
    QString qualifier;  // FachZusatz
};
QList<SiblingSubject> readSubjects(SiblingReads& sibling);
// Whether a sibling subject belongs in the master list: an exam subject (task field below 5,
// no profile) and none of the seminar, sports and music offers.
bool isExamSubject(const SiblingSubject& subject);

struct Subject {
    QString code;
    QString name;
};
// Adds each subject whose code the master list does not hold yet (compared exactly).
void addSubjects(db::UnitOfWork& unit, const QList<Subject>& subjects);

// The codes split from a stored subject list ("Deu, Mat, Eng").
QStringList subjectCodes(const QString& list);
// The subject codes the shared state holds (Faechernam 1 to fachanzahl).
QStringList loadedSubjectCodes();
// A year group's subject list: the given codes, then the sibling's codes that are neither
// non-exam offers nor given already, joined with ", ".
QString yearGroupSubjects(const QStringList& codes, const QString& siblingCodes);
// The stored subject codes of a year group, read through the unit.
QStringList storedSubjectCodes(db::UnitOfWork& unit, const QString& jhrg);

}  // namespace imports
