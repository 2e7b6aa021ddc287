#pragma once

// The working state of the upper-secondary sequence and group builder, without widgets: the
// course list (courses whose teacher examines in their subject), the student list of the
// chosen courses and its sort order. The window shows this state.

#include <QList>
#include <QString>
#include <optional>

namespace oral {

// One row of the course list: the key (hidden) and the two shown cells.
struct AbiCourse {
    qint64 key = 0;
    QString kurs;  // subject code directly followed by the course designation
    QString lehrer;

    // The course's subject code: the first three characters of its "Kurs" cell.
    QString subject() const { return kurs.left(3); }
};

// The courses of the current year group, by subject code (one subject's in stored order),
// whose teacher is the examiner (Ref) of at least one exam record of the year group in the
// course's subject. A failed read gives no courses and no message.
QList<AbiCourse> readAbiCourses();

// One row of the student list: one exam record of a student of a chosen course.
struct AbiStudentRow {
    qint64 exam = 0;  // PruefNummer, the row's key
    qint64 student = 0;
    QString name;     // short display name ("v.d.Heide, A.")
    QString subject;  // the record's subject code
};

class AbiGroupBuilder {
  public:
    // Group mode forms group exams (kind 3) and leaves sequences (kind 4) out of the list;
    // sequence mode the other way round.
    static constexpr qint64 kGroupKind = 3;
    static constexpr qint64 kSequenceKind = 4;

    enum class Fill {
        NoCourse,       // nothing chosen: the list is empty, Fach keeps its value
        Listed,         // the list holds the rows of the first four chosen courses
        MixedSubjects,  // refused: the list is empty, Fach holds the differing course's code
    };
    // Rebuilds the student list from the chosen course rows, top to bottom: per course (the
    // first four only) its students (course slots 1 to 4) by name key, per student the
    // subject's exam records that are not of the excluded kind, in stored order. A failed
    // read lists nothing for it and shows no message.
    Fill schreibPruefungsListbox(const QList<AbiCourse>& chosen);
    const QList<AbiStudentRow>& rows() const { return rows_; }

    // The kind the student list leaves out in the current mode.
    qint64 excludedKind() const { return GruppZeige ? kSequenceKind : kGroupKind; }

    // The order of rows given as (name, subject) under the heading sort, as indexes into
    // rows: by name with umlauts and "ß" spelled out, then the first two characters of the
    // subject, without regard to case; equal keys keep their order in both directions.
    static QList<int> sortOrder(const QList<std::pair<QString, QString>>& rows, bool descending);

    bool GruppZeige = false;  // false: sequences (kind 4), true: group exams (kind 3)
    QString Fach;             // subject code of the chosen courses

  private:
    QList<AbiStudentRow> rows_;
};

}  // namespace oral
