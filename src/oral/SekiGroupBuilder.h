#pragma once

// The working state of the lower-secondary group builder, without widgets: the student list
// of the chosen courses, the fifteen group boxes (the table grup2 of exam numbers), the placed
// marks and the sort key of the student list. The window shows this state and hands clicks
// and text changes to it.
//
// Group box g (1 to 15) has the positions 1 to 5; member field i (0 to 74) is position
// i mod 5 + 1 of box i div 5 + 1. A placed mark belongs to an exam number: every listed row
// of that exam is marked, so one exam record cannot stand in two boxes even when its student
// is listed under two chosen courses.

#include "oral/GroupBuilderData.h"
#include "oral/SekiCourses.h"

#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace oral {

// One row of the student list: one exam record of a student of a chosen course. A row of its
// own, not a StudentRow: it lists an exam, with the student's name beside it.
struct SekiStudentRow {
    qint64 exam = 0;  // PruefNummer, the row's key
    qint64 student = 0;
    QString name;     // short display name ("v.d.Heide, A.")
    QString subject;  // the builder's subject code
    QString klasse;
    QString abschl;
};

class SekiGroupBuilder {
  public:
    static constexpr int kBoxes = 15;
    static constexpr int kPositions = 5;
    static constexpr int kFields = kBoxes * kPositions;
    static int boxOf(int field) { return field / kPositions + 1; }
    static int positionOf(int field) { return field % kPositions + 1; }

    static const QString kNotOneSubject;  // "Die Kurse gehören nicht zum selben Fach."
    static const QString kTooManyGroups;  // "Es sind mehr Gruppen gespeichert, als ..."
    static const QString kTwoBoxes;       // "Ein Prüfling steht in mehr als einer Gruppe."

    // ------------------------------------------------------------------ the student list

    enum class Fill {
        NoCourse,       // nothing chosen: the list is empty, the codes keep their values
        Listed,         // the list holds the rows of the first four chosen courses
        MixedSubjects,  // refused: the list is empty, Fach holds the refused course's code
    };
    // A stored group shown in a box: the group's number (its header's exam number) and the
    // member names ("Name, Vorname") by position, empty where nothing is shown.
    struct LoadedBox {
        int box = 0;
        qint64 group = 0;
        std::array<QString, kPositions> names;
    };
    struct Loaded {
        Fill fill = Fill::NoCourse;
        QList<LoadedBox> boxes;
    };
    // A course choice, read at once. The student list: per chosen course (the first four
    // only) its students by name key, per student the exam records of the subject that are
    // not sequence members, in stored order; it sets Fach, and ref, korref and vors from the
    // last listed student's first record, and clears every placed mark. The boxes: the stored
    // groups of those courses in their subject (after a refused choice: the top chosen course
    // in its own subject). Groups of two start in box 1, of three in box 4, of four in box 7,
    // of five in box 10, each size running on into later boxes; a group is found through the
    // first of its members in the courses' students and shown once. Members are marked, and
    // so are listed group members of groups no box shows: they stay where they are. Nothing
    // after a failed read (reported once): the builder then keeps what it had.
    [[nodiscard]] std::optional<Loaded> load(const QList<SekiCourse>& chosen);
    const QList<SekiStudentRow>& rows() const { return rows_; }

    // Narrows the list to the students who attend the course at the course's grade (Stufe);
    // with no course it changes nothing. Returns the subject name for the subject label
    // (empty with no course). A failed read is reported and changes nothing.
    QString Kurseintrag(const std::optional<SekiCourse>& course);

    // --------------------------------------------------------------------- the group boxes

    qint64 grup2(int box, int position) const { return grup2_[box][position]; }
    bool isMarked(qint64 exam) const { return marked_.contains(exam); }
    // Places a listed, unmarked exam into the member field (replacing what stood there; a
    // replaced exam stays marked). False, and nothing changed, for any other exam.
    bool place(int field, qint64 exam);
    // Whether a member field's text takes its member out: nothing but blanks, or a lone "x"
    // as the help text tells the planner.
    static bool countsAsEmpty(const QString& text);
    // Takes the member of the field out of its box and unmarks its rows.
    void takeOut(int field);
    // Empties the table of every box and position (the marks stay).
    void clearBoxes();
    // Marks the listed rows of these exam numbers (0 marks nothing).
    void Korrektur(const std::array<qint64, 5>& exams);

    // --------------------------------------------------------------------- stored groups

    // Whether the last load found a group that no box could show.
    bool hiddenGroups() const { return hiddenGroups_; }

    // --------------------------------------------------------------------------- saving

    // Why the boxes may not be saved now, or nothing.
    [[nodiscard]] std::optional<QString> saveRefusal() const;
    // Writes the boxes as one unit of work: the groups that the last load (or save) showed
    // are taken apart, their members becoming unplaced single exams and their headers going;
    // each box with members becomes a new unplaced group header (kind 3) with its members
    // linked (a member without an exam record in the year group is left out). Groups no box
    // showed stay as they are. Nothing when refused or rolled back (reported once); the boxes
    // then stay for the next try. A group or member number that now names another exam than
    // the builder read is left as stored, as if its field were empty; the rest is written and
    // the user told once. The count of such numbers (for the window to load what is stored
    // now).
    [[nodiscard]] std::optional<qsizetype> GruppenSichern();

    // ------------------------------------------------------------------------- sorting

    // The key of a student row: the name with its letters folded (umlauts and "ß" spelled
    // out, other letters with diacritics as their base letter), then the first two characters
    // of the subject; keys compare without regard to case.
    static QString sortKey(const QString& name, const QString& subject);
    static bool sortsBefore(const QString& key1, const QString& key2);

    // The window's codes: subject of the chosen courses, the committee that saving gives
    // new groups, and the grade that Kurseintrag narrows to.
    QString Fach;
    QString ref;
    QString korref;
    QString vors;
    QString Stufe;

  private:
    Fill SchreibSchBox(const QList<SekiCourse>& chosen, const GroupBuilderData& data);
    QList<LoadedBox> GruppEintrag(const GroupBuilderData& data);
    // Shows a stored group in the box; its students' entries become 0.
    LoadedBox showGroup(int box, const SubjectExam& record, qint64 size,
                        const GroupBuilderData& data, QList<qint64>& entries);
    // The exam numbers in the boxes.
    QSet<qint64> boxedExams() const;
    // The members of a box that have an exam record of the year group, read in the unit.
    QSet<qint64> presentMembers(db::UnitOfWork& unit) const;
    // Writes one box's members as a new group: its header's number, 0 for an empty box.
    qint64 writeBox(db::UnitOfWork& unit, int box, const QSet<qint64>& present) const;
    void mark(qint64 exam);

    // What the loader reads: the courses and the subject of the last student-list fill.
    QList<qint64> loadCourses_;
    bool refused_ = false;
    bool hiddenGroups_ = false;
    // What the last load or save showed in the boxes: the groups and their members.
    QSet<qint64> shownGroups_;
    QSet<qint64> shownExams_;
    // What identified each exam number when the builder read it.
    QHash<qint64, db::Identity> identities_;

    // Rows 0 to 18, columns 0 to 7 as the window declares the table; boxes use 1..15, 1..5.
    std::array<std::array<qint64, 8>, 19> grup2_{};
    QList<SekiStudentRow> rows_;
    QSet<qint64> listed_;
    QSet<qint64> marked_;
};

}  // namespace oral
