#pragma once

// The working state of the upper-secondary sequence and group builder, without widgets: the
// course list (courses whose teacher examines in their subject), the student list of the
// chosen courses and its sort order. The window shows this state.

#include "oral/GroupBuilderData.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace oral {

// One row of the course list: the key (hidden) and the two shown cells. A list row that the
// window hands back as the choice, not a stored course (globalsModule::CourseRow).
struct AbiCourse {
    qint64 key = 0;
    QString kurs;  // subject code directly followed by the course designation
    QString lehrer;

    // The course's subject code: the first three characters of its "Kurs" cell.
    QString subject() const { return kurs.left(3); }
};

// The courses of the current year group, by subject code (one subject's in stored order),
// whose teacher is the examiner (Ref) of at least one exam record of the year group in the
// course's subject. Nothing after a failed read, which is reported once.
[[nodiscard]] std::optional<QList<AbiCourse>> readAbiCourses();

// One row of the student list: one exam record of a student of a chosen course. A row of its
// own, not a StudentRow: it lists an exam, with the student's name beside it.
struct AbiStudentRow {
    qint64 exam = 0;  // PruefNummer, the row's key
    qint64 student = 0;
    QString name;     // short display name ("v.d.Heide, A.")
    QString subject;  // the record's subject code
};

// A stored sequence or group exam loaded into a block: its header number and, per slot, the
// member's exam number (0 for an empty slot) and its "Name, Vorname".
struct AbiLoadedBlock {
    int block = 0;
    qint64 header = 0;
    std::array<qint64, 3> exams{};
    std::array<QString, 3> names;
};

class AbiGroupBuilder {
  public:
    // Fifteen blocks of three slots: member field i is slot i mod 3 + 1 of block i div 3 + 1;
    // blocks 1 to 6 take two members.
    static constexpr int kBlocks = 15;
    static constexpr int kSlots = 3;
    static constexpr int kFields = kBlocks * kSlots;
    static constexpr int kPairBlocks = 6;
    static int blockOf(int field) { return field / kSlots + 1; }
    static int slotOf(int field) { return field % kSlots + 1; }

    static const QString kTooMany;  // more stored than the blocks show

    // Group mode forms group exams (kind 3) and leaves sequences (kind 4) out of the list;
    // sequence mode the other way round.
    static constexpr qint64 kGroupKind = 3;
    static constexpr qint64 kSequenceKind = 4;

    enum class Fill {
        NoCourse,       // nothing chosen: the list is empty, Fach keeps its value
        Listed,         // the list holds the rows of the first four chosen courses
        MixedSubjects,  // refused: the list is empty, Fach holds the differing course's code
    };
    struct Loaded {
        Fill fill = Fill::NoCourse;
        QList<AbiLoadedBlock> blocks;
    };
    // A course choice in the current mode, read at once. The student list: per chosen course
    // (the first four only) its students (course slots 1 to 4) by name key, per student the
    // subject's exam records that are not of the excluded kind, in stored order. The blocks:
    // the stored sequences (sequence mode) or group exams of those students, pairs from
    // block 1, triples from block 7 or right after the pairs; each once, its members marked.
    // A member whose exam record is gone stays out of its block. Stops at block 15 when more
    // are stored (tooMany()); listed exams of the kind in a stored one that no block shows
    // are marked, so they stay where they are. After a refused choice the blocks load all the
    // same. Nothing after a failed read (reported once): the builder then keeps what it had.
    [[nodiscard]] std::optional<Loaded> load(const QList<AbiCourse>& chosen);
    const QList<AbiStudentRow>& rows() const { return rows_; }

    // The kind the student list leaves out in the current mode.
    qint64 excludedKind() const { return GruppZeige ? kSequenceKind : kGroupKind; }

    // The order of rows given as (name, subject) under the heading sort, as indexes into
    // rows: by name with umlauts and "ß" spelled out, then the first two characters of the
    // subject, without regard to case; equal keys keep their order in both directions.
    static QList<int> sortOrder(const QList<std::pair<QString, QString>>& rows, bool descending);

    // The kind the blocks form in the current mode.
    qint64 kind() const { return GruppZeige ? kGroupKind : kSequenceKind; }

    // ---------------------------------------------------------------------------- blocks

    // grup2(block, 0) is the block's loaded header number, grup2(block, slot) the member's
    // exam number; 0 for none.
    qint64 grup2(int block, int column) const { return grup2_[block][column]; }
    bool isMarked(qint64 exam) const { return marked_.contains(exam); }
    // Sets a listed, unmarked exam into the member field (replacing what stood there; a
    // replaced exam stays marked) and the block's header number to the one shown. False, and
    // nothing changed, for any other exam or a field that does not exist.
    bool place(int field, qint64 exam, qint64 shownHeader);
    // Whether a member field's text takes its member back: nothing but blanks.
    static bool countsAsEmpty(const QString& text);
    // Takes the member of the field back and unmarks its rows.
    void takeOut(int field);
    // Empties the table of every block (the marks stay).
    void LoescheEintrag();
    // Marks the listed rows of these exam numbers (0 marks nothing).
    void Korrektur(const std::array<qint64, 3>& exams);
    bool tooMany() const { return tooMany_; }

    // ------------------------------------------------------------------------------ save

    // Rebuilds what the blocks show, in one unit of work: the sequences or group exams that
    // the last load (or save) showed are taken apart, their members becoming unplaced single
    // exams and their headers going; each block of two or three members gets a new header
    // that its members point to. Stored ones the blocks never showed stay as they are. A
    // sequence block with a gap is closed up and reported after the save. Refused with the
    // reason shown after a refused course choice or a loading that did not fit. Nothing when
    // nothing was written (a failure reported once); the blocks then stay for the next try.
    // A header or member number that now names another exam than the builder read is left
    // as stored, as if its field were empty; the rest is written and the user told once.
    // The count of such numbers (for the window to load what is stored now).
    [[nodiscard]] std::optional<qsizetype> FolgenSichern();

    bool GruppZeige = false;  // false: sequences (kind 4), true: group exams (kind 3)
    QString Fach;             // subject code of the chosen courses

  private:
    // Examiner, co-examiner and chair of an exam record.
    using Committee = std::array<QString, 3>;
    // A block as it is saved: its number and its members with the gaps closed up.
    struct SaveBlock {
        int block = 0;
        QList<qint64> members;
        bool gap = false;  // a sequence with a gap, reported after the save
    };

    Fill schreibPruefungsListbox(const QList<AbiCourse>& chosen, const GroupBuilderData& data);
    QList<AbiLoadedBlock> GruppEintrag(const QList<AbiCourse>& courses,
                                       const GroupBuilderData& data);
    // Shows a stored one in the block; its students' entries become 0.
    AbiLoadedBlock showBlock(int block, const SubjectExam& record, const GroupBuilderData& data,
                             QList<qint64>& entries);
    void mark(qint64 exam);
    [[nodiscard]] std::optional<QString> saveRefusal() const;
    // The blocks of two or more members, those left as stored taken out.
    QList<SaveBlock> blocksToSave(const QSet<qint64>& left) const;
    static QSet<qint64> membersOf(const QList<SaveBlock>& blocks);
    // The committees of the exams' first records, read in the unit.
    static QHash<qint64, Committee> readCommittees(db::UnitOfWork& unit, const QSet<qint64>& exams);
    // Writes one block's header and links its members; the header's number.
    qint64 writeBlock(db::UnitOfWork& unit, const SaveBlock& block,
                      const QHash<qint64, Committee>& committees) const;

    // Indexed by block (1 to 15; row 0 stays empty): the header number, then the slots.
    std::array<std::array<qint64, kSlots + 1>, kBlocks + 1> grup2_{};
    QList<AbiStudentRow> rows_;
    QSet<qint64> listed_;
    QSet<qint64> marked_;
    // What the last load or save showed in the blocks: the headers and their members.
    QSet<qint64> shownHeaders_;
    QSet<qint64> shownExams_;
    // What identified each exam number when the builder read it.
    QHash<qint64, db::Identity> identities_;
    bool refused_ = false;
    bool tooMany_ = false;
};

}  // namespace oral
