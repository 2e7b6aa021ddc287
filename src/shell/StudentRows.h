#pragma once

// The students as the table Schueler stores them, for every window and printout that reads a
// student: one row type and its readers. Each read is one query through db::readRows and one
// pass over the table (it has no index): a failed read is reported once (or by the unit it
// joins) and gives nothing. A student number may be stored twice; where a use needs one row
// of a number, the first stored row names it.

#include "shell/Lookups.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace globalsModule {

struct StudentRow {
    // One of the six exam-subject rows n: PFn, Ln, KursNummern.
    struct Subject {
        QString code;       // the subject's code
        QString examiner;   // a teacher's code
        qint64 course = 0;  // the course's key (Kurse.KursNummer)
    };

    qint64 rowid = 0;
    QString yearGroup;                // Jahrgang
    qint64 number = 0;                // SchNummer
    QString surname;                  // Name
    QString firstName;                // Vorname
    QString form;                     // Klasse: a lower-secondary student's class
    QString tutor;                    // Tutor: an upper-school student's form teacher
    QString grade;                    // Stufe, "09" or "10"
    QString school;                   // SchSchule
    QString target;                   // Abschl, "ESA" or "MSA"
    qint64 presentation = 0;          // Praes: 2 for a presentation exam
    std::array<Subject, 6> subjects;  // rows 1 to 6; rows 1 to 3 are the written exams
    std::array<QString, 3> levels;    // Niv1 to Niv3: the level in subject rows 1 to 3

    QString name(NameFormat format) const;
    // The class in a lower-secondary year group, else the form teacher.
    QString group(bool lowerSecondary) const;
    // Whether the course is one of the written exams (KursNummer1 to KursNummer3).
    bool writes(qint64 course) const;
    // The number, surname and first name, as a list of stored names shows them.
    QStringList cells() const;
    // The three columns of a shared student list: the number, then the display name
    // (SchuelerName3) split at its first comma into the part before it and the part from two
    // characters after it.
    QStringList listCells() const;
};

// A student as a list of a whole year group keeps him: his number and his names as stored.
// A course list at the file size bound brings two hundred thousand students, whom a list of
// StudentRow would keep in hundreds of megabytes.
struct NamedStudent {
    qint64 number = 0;
    QString surname;
    QString firstName;
};
using NamedStudents = QList<NamedStudent>;

// The two name columns of a shared student list as views into the display name shown
// (SchuelerName3): the part before its first comma and the part from two characters after it.
std::pair<QStringView, QStringView> listNameCells(const QString& shown);

// What a read fills of each row: every column; only what names the student (rowid, year
// group, number, surname and first name), for the lists and lookups of names; the person
// without the exam subjects (the names, class, form teacher, grade, school, certificate and
// presentation), for the print windows' student lists that filter by them; or the names,
// class, certificate and the course of each subject row, for the group builders, which list
// a course's students. What a read does not take stays empty. Lists read every student of a
// year group and need nothing else.
enum class StudentColumns { All, Names, Person, Courses };

// The current year group's students that condition admits (" AND ..." on the columns of
// Schueler, its values bound after the year group), in the order given.
[[nodiscard]] std::optional<QList<StudentRow>> readStudentRows(
    const QString& condition = {}, const QVariantList& values = {},
    const QString& order = QStringLiteral("rowid"), StudentColumns columns = StudentColumns::All);

// The number and names of each of the current year group's students that condition admits
// (" AND ..." on the columns of Schueler, its values bound after the year group), in stored
// order, handed to visit as they are read, no row made: for a list of a whole year group,
// which keeps only these (a course list at the file size bound brings two hundred thousand
// students). False after a failed read (reported once, or by the unit it joins).
[[nodiscard]] bool visitStudentNames(const std::function<void(qint64 number, const QString& surname,
                                                              const QString& firstName)>& visit,
                                     const QString& condition = {},
                                     const QVariantList& values = {});
// The same for every student of any year group.
[[nodiscard]] bool visitStudentNamesOf(
    const QString& yearGroup,
    const std::function<void(qint64 number, const QString& surname, const QString& firstName)>&
        visit);
// Each of the current year group's students with the columns asked for, in the order given,
// handed to visit as it is read and not kept: for a list that keeps a few of a whole year
// group's students. False after a failed read (reported once, or by the unit it joins).
[[nodiscard]] bool visitStudentRows(StudentColumns columns, const QString& order,
                                    const std::function<void(const StudentRow&)>& visit);

// The first stored row of each of these numbers among the current year group's students; a
// number without a row is missing. One query for the whole set.
[[nodiscard]] std::optional<QHash<qint64, StudentRow>> firstStudentRows(
    const QList<qint64>& numbers, StudentColumns columns = StudentColumns::All);

// The students of every year group that condition admits (" AND ..."), the current year
// group's rows first, each part in stored order: for the names that prefer the current year
// group's student and else take another year group's.
[[nodiscard]] std::optional<QList<StudentRow>> readStudentRowsCurrentFirst(
    const QString& condition = {}, const QVariantList& values = {},
    StudentColumns columns = StudentColumns::All);

// The first of the rows of each number.
QHash<qint64, StudentRow> firstOfEachNumber(const QList<StudentRow>& rows);

// The order of the oral student lists and of a heading click on a list of names: the surname
// directly followed by the first two characters of the first name, its letters folded
// (foldLetters: umlauts and "ß" spelled out, other letters with diacritics as their base
// letter), compared without regard to letter case; equal keys are not less.
QString studentSortKey(const QString& surname, const QString& firstName);
bool studentKeyLess(QStringView a, QStringView b);

// The rows in the order Sortiere gives the key of each (folded); rows of equal keys keep
// their order.
QList<StudentRow> sortedBy(const QList<StudentRow>& rows,
                           const std::function<QString(const StudentRow&)>& key);
// The order of the student lists: by the sort keys of the names (SchuelerName4).
QList<StudentRow> inListOrder(const QList<StudentRow>& rows);

// Puts the students in the order of their keys (keys[i] is student i's) as less orders two
// keys, equal ones as they were. Each key is sorted beside its student's place, so that a
// comparison finds both keys in the array it merges (not two hundred thousand places apart).
template <typename Less>
void putInOrderOfKeys(NamedStudents& students, QStringList keys, const Less& less);
// The same by an order made already: place i takes the student at order[i].
void putInOrder(NamedStudents& students, const std::vector<qsizetype>& order);

template <typename Less>
void putInOrderOfKeys(NamedStudents& students, QStringList keys, const Less& less) {
    struct Keyed {
        QString key;
        qsizetype at;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) keyed.push_back({std::move(keys[i]), i});
    keys = {};
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&less](const Keyed& a, const Keyed& b) { return less(a.key, b.key); });
    std::vector<qsizetype> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) order.push_back(k.at);
    putInOrder(students, order);
}
}  // namespace globalsModule
