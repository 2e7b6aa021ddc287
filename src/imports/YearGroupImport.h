#pragma once

// The year group as a text import sees and changes it. The year group's students and courses
// and the running numbers are read once, inside the import's unit of work; every import line
// then works in memory, each line seeing what the earlier lines did, and write() stores the
// outcome at the end: each new course, new student and exam record one insert, each student
// that was found at most one update.

#include "shell/Database.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <optional>

namespace imports {

class YearGroupImport {
  public:
    // Reads what the import needs of year group jhrg through unit (check unit.ok()).
    YearGroupImport(db::UnitOfWork& unit, const QString& jhrg);

    // The key (KursNummer) of the year group's course with exactly these four values, the first
    // in table order; a new course, numbered above every course of every year group, when
    // there is none.
    qint64 HoleKursnummer(const QString& kind, const QString& subject, const QString& designation,
                          const QString& teacher);

    // The student step of one line: finds the student of the year group by surname and first
    // name (exactly; the first in table order) or adds one, with the tutor and, when given, the
    // school; fills the slot of exam subject n (1 to 6) with subject, teacher and course; for
    // exam subject 4 sets Praes (2 for a presentation, flag 1, else 1) and adds an exam record
    // of that kind. Other numbers name no slot and change nothing.
    void ImportZeileSpeichern(const QString& name, const QString& firstName, const QString& tutor,
                              qint64 n, qint64 flag, const QString& subject, const QString& teacher,
                              qint64 course, const std::optional<QString>& school = std::nullopt);

    // Makes room for the students of lines more lines at once (each may name a new one).
    void expect(qsizetype lines);

    // Stores the changes through the unit; false when a statement failed (the unit has failed).
    bool write();

    // The lines that named an exam subject (a student step that changed something).
    qint64 rowsTaken() const { return rowsTaken_; }

  private:
    // What a slot holds. Lines name few courses, so each distinct value is kept once and a
    // student's slots hold its index: a file at the size bound names a quarter of a million
    // students.
    struct Slot {
        QString subject;
        QString teacher;
        qint64 course = 0;
        bool operator==(const Slot&) const = default;
        friend size_t qHash(const Slot& s, size_t seed = 0) {
            return qHashMulti(seed, s.subject, s.teacher, s.course);
        }
    };
    struct Student {
        qint64 rowid = 0;  // 0: new
        qint64 number = 0;
        QString name;
        QString firstName;
        QString tutor;
        std::optional<QString> school;
        std::array<qint32, 7> examSubjects{-1, -1, -1, -1, -1, -1, -1};  // 1 to 6; -1: not set
        qint8 praes = 0;                                                 // 0: not set
        bool changed = false;
    };
    struct Course {
        qint64 number = 0;
        QStringList key;  // kind, subject, designation, teacher
    };
    struct Exam {
        qint64 number = 0;
        qint64 kind = 1;
        qint64 student = 0;
        qint32 slot = 0;  // subject, teacher
    };

    qint32 slotIndex(const QString& subject, const QString& teacher, qint64 course);

    db::UnitOfWork& unit_;
    QString jhrg_;
    QHash<QStringList, qint64> courseByKey_;
    QList<Course> newCourses_;
    QHash<QPair<QString, QString>, qsizetype> studentByName_;
    std::deque<Student> students_;  // grows without moving what it holds
    QList<Exam> exams_;
    QList<Slot> slots_;
    QHash<Slot, qint32> slotIndexes_;
    qint64 nextCourse_ = 1;
    qint64 nextStudent_ = 1;
    qint64 nextExam_ = 1;
    qint64 rowsTaken_ = 0;
};

}  // namespace imports
