/*
 * Keeps the working state for combining oral exams into sequences or group exams of two or three
 * members. A load builds the student list and then the blocks in a copy of the builder, which
 * replaces the old state only on success. Placing and taking out members then changes the block
 * table, while the marks record which listed exams are in use. Saving takes apart what the last
 * load or save showed and writes the blocks anew in one unit of work, so it depends on the
 * remembered headers, members and identities. The mode flag is read afresh at each step and must
 * stay the same between a load and its save.
 */
#include "oral/AbiGroupBuilder.h"

#include "oral/OralSettings.h"
#include "oral/SekiGroupBuilder.h"
#include "shell/Dialogs.h"
#include "shell/ExamIdentity.h"
#include "shell/Lookups.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace oral {

using globalsModule::examIdentity;
using globalsModule::g;
using globalsModule::NameFormat;

const QString AbiGroupBuilder::kTooMany = QStringLiteral(
    "Es sind mehr Prüfungsfolgen oder Gruppenprüfungen gespeichert, als angezeigt werden können. "
    "Bitte weniger Kurse auswählen.");

namespace {

// The student list reads the first four chosen courses, in course slots 1 to 4.
constexpr int kListedCourses = 4;
constexpr CourseSlots kCourseSlots{1, 4};

QList<AbiCourse> listedCourses(const QList<AbiCourse>& chosen) {
    // QList::first must not be asked for more than the list holds, hence the minimum: six chosen
    // courses give four, two give two.
    return chosen.first(std::min<qsizetype>(kListedCourses, chosen.size()));
}

QList<qint64> keys(const QList<AbiCourse>& courses) {
    QList<qint64> out;
    for (const AbiCourse& c : courses) out << c.key;
    return out;
}

}  // namespace

std::optional<QList<AbiCourse>> readAbiCourses() {
    // Subject and examiner of every exam record of the year group, then the courses whose
    // subject and teacher make such a pair; codes compare exactly, as the database does.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto examining = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT DISTINCT Fach, Ref FROM Pruefungen WHERE Jahrgang = ? AND "
                       "Fach IS NOT NULL AND Ref IS NOT NULL"),
        {g.Jhrg}, [](const db::Query& q) {
            return std::pair{q.text(QStringLiteral("Fach")), q.text(QStringLiteral("Ref"))};
        });
    const auto courses = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                       "WHERE Jahrgang = ? AND FachKuerzel IS NOT NULL AND LehrerKuerzel IS NOT "
                       "NULL ORDER BY FachKuerzel, rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            const QString subject = q.text(QStringLiteral("FachKuerzel"));
            // The full subject code travels beside the course because AbiCourse::subject() cuts it
            // to three characters, while the comparison with the exam records needs it whole.
            return std::pair{subject, AbiCourse{q.integer(QStringLiteral("KursNummer")),
                                                subject + q.text(QStringLiteral("KursNr")),
                                                q.text(QStringLiteral("LehrerKuerzel"))}};
        });
    // Both reads and the commit must succeed; a partial result would look like a year group with
    // fewer courses.
    if (!read.commit() || !examining || !courses) return std::nullopt;
    const QSet<std::pair<QString, QString>> pairs(examining->begin(), examining->end());
    QList<AbiCourse> examined;
    // Walking the courses rather than the pairs keeps the order of the query. With the pair (MA,
    // ABC) on record, an MA course of teacher ABC is taken and one of teacher XYZ is not.
    for (const auto& [subject, course] : *courses)
        if (pairs.contains({subject, course.lehrer})) examined << course;
    return examined;
}

std::optional<AbiGroupBuilder::Loaded> AbiGroupBuilder::load(const QList<AbiCourse>& chosen) {
    // Filled in a copy, taken once every read has succeeded.
    AbiGroupBuilder next = *this;
    Loaded loaded;
    // The callback fills the list and blocks and returns the exam numbers whose identities are
    // wanted: the listed exams, the shown headers and the shown members. Saving later compares
    // against these identities to notice a number that now names another exam.
    const auto identities = readCourseChoice(
        kCourseSlots, chosen.isEmpty() ? std::nullopt : std::optional(chosen.first().subject()),
        [&](const GroupBuilderData& data) {
            // The list first: the blocks mark what it lists.
            loaded = Loaded{next.schreibPruefungsListbox(chosen, data),
                            next.GruppEintrag(listedCourses(chosen), data)};
            return next.listed_ + next.shownHeaders_ + next.shownExams_;
        });
    if (!identities) return std::nullopt;
    // The identities go in together with the sets they belong to, so the builder never holds new
    // blocks with old identities.
    next.identities_ = *identities;
    *this = std::move(next);
    return loaded;
}

AbiGroupBuilder::Fill AbiGroupBuilder::schreibPruefungsListbox(const QList<AbiCourse>& chosen,
                                                               const GroupBuilderData& data) {
    // Cleared before any early return, so an empty or refused choice leaves no rows or marks of
    // the previous one.
    rows_.clear();
    listed_.clear();
    marked_.clear();
    refused_ = false;
    if (chosen.isEmpty()) return Fill::NoCourse;

    // Every chosen course takes part in the subject comparison; Fach follows each of them.
    const QString subject = chosen.first().subject();
    // A fifth course is not listed but still counts here: if its subject differs, the whole choice
    // is refused. Case is ignored, and after a full pass Fach has the spelling of the last course,
    // which is what a save writes.
    for (const AbiCourse& course : chosen) {
        Fach = course.subject();
        if (Fach.compare(subject, Qt::CaseInsensitive) != 0) {
            refused_ = true;
            return Fill::MixedSubjects;
        }
    }

    // One student's records in stored order.
    QHash<qint64, QList<const SubjectExam*>> exams;
    // The lists hold pointers into data.exams, which is valid because they are used only within
    // this call.
    for (const SubjectExam& e : data.exams)
        if (e.kind != excludedKind()) exams[e.student].append(&e);
    for (const AbiCourse& course : listedCourses(chosen)) {
        // The values are positions in data.students, not student numbers. A student found under
        // two of the courses gets rows under both; marks go by exam number and so cover both rows.
        for (const qint64 i : courseStudentsInNameOrder(data, course.key)) {
            const globalsModule::StudentRow& s = data.students[i];
            const QString name = s.name(NameFormat::SchuelerName);
            for (const SubjectExam* e : exams.value(s.number)) {
                rows_.append({e->exam, s.number, name, e->subject});
                listed_.insert(e->exam);
            }
        }
    }
    return Fill::Listed;
}

bool AbiGroupBuilder::place(int field, qint64 exam, qint64 shownHeader) {
    // Refusing a marked exam keeps one exam from standing in two blocks.
    if (field < 0 || field >= kFields || !listed_.contains(exam) || marked_.contains(exam))
        return false;
    // Field 19, for example, is block 19 / 3 + 1 = 7 and slot 19 % 3 + 1 = 2.
    const int block = blockOf(field);
    grup2_[block][slotOf(field)] = exam;
    grup2_[block][0] = shownHeader;
    mark(exam);
    return true;
}

bool AbiGroupBuilder::countsAsEmpty(const QString& text) {
    return text.trimmed().isEmpty();
}

void AbiGroupBuilder::takeOut(int field) {
    if (field < 0 || field >= kFields) return;
    qint64& cell = grup2_[blockOf(field)][slotOf(field)];
    // The mark has to go before the cell is zeroed, as the cell holds the only copy of the number
    // here. For an empty cell this removes 0, which is never in the set.
    marked_.remove(cell);
    cell = 0;
}

void AbiGroupBuilder::LoescheEintrag() {
    for (auto& row : grup2_) row.fill(0);
}

void AbiGroupBuilder::Korrektur(const std::array<qint64, 3>& exams) {
    for (const qint64 exam : exams)
        if (listed_.contains(exam)) mark(exam);
}

void AbiGroupBuilder::mark(qint64 exam) {
    // 0 stands for an empty slot, and keeping it out means an empty slot never counts as marked.
    if (exam != 0) marked_.insert(exam);
}

QList<AbiLoadedBlock> AbiGroupBuilder::GruppEintrag(const QList<AbiCourse>& courses,
                                                    const GroupBuilderData& data) {
    LoescheEintrag();
    tooMany_ = false;
    shownHeaders_.clear();
    shownExams_.clear();
    if (courses.isEmpty()) return {};

    // The courses' students in stored order; an entry becomes 0 once its student is shown.
    const QList<qint64> courseKeys = keys(courses);
    QList<qint64> entries;
    // The entries are student numbers, and the loops below go through them by index. showBlock
    // overwrites entries with 0 but never removes any, so the index stays valid.
    for (const globalsModule::StudentRow& s : data.students)
        if (data.places.attendsAny(s, courseKeys)) entries << s.number;
    const auto stored = data.firstMemberRecords(kind());

    QList<AbiLoadedBlock> loaded;
    int pairs = 0;
    // Pairs are placed in a first pass and triples in a second; the lookup key of student and
    // member count makes each pass find its own size.
    for (const qint64 count : {2, 3}) {
        // Triples start behind the pair blocks or behind the last pair: 4 pairs give max(4, 6) + 1
        // = 7, and 8 pairs give 9.
        int next = count == 2 ? 1 : std::max(pairs, kPairBlocks) + 1;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const auto it = stored.constFind({entries[i], count});
            if (entries[i] == 0 || it == stored.cend()) continue;
            // Tested only once another stored one has been found, so exactly fifteen still fit. If
            // pairs alone fill every block, the second pass starts at 16 and sets the flag at the
            // first triple it finds.
            if (next > kBlocks) {
                tooMany_ = true;
                break;
            }
            loaded << showBlock(next++, *it, data, entries);
            if (count == 2) ++pairs;
        }
    }
    // Must follow the loops, because it needs the complete sets of shown headers and members to
    // tell which listed exams are held elsewhere. Their marks make place refuse them.
    for (const qint64 exam : heldExams(data, listed_, kind(), shownExams_, shownHeaders_))
        mark(exam);
    return loaded;
}

AbiLoadedBlock AbiGroupBuilder::showBlock(int block, const SubjectExam& record,
                                          const GroupBuilderData& data, QList<qint64>& entries) {
    AbiLoadedBlock b;
    b.block = block;
    b.header = record.group;
    grup2_[block][0] = b.header;
    shownHeaders_.insert(b.header);
    // Members keep their stored slot: if the second of three is gone, slots 1 and 3 are filled and
    // slot 2 stays 0.
    for (int k = 0; k < record.count; ++k) {
        const qint64 exam = record.members[k];
        // A member whose record is gone stays out.
        if (exam <= 0 || !data.studentOfExam.contains(exam)) continue;
        const qint64 student = data.studentOfExam.value(exam);
        b.exams[k] = exam;
        b.names[k] = data.fullNames.value(student);
        grup2_[block][k + 1] = exam;
        shownExams_.insert(exam);
        // Each stored one once, although all its members are listed.
        std::replace(entries.begin(), entries.end(), student, qint64(0));
    }
    Korrektur(b.exams);
    return b;
}

std::optional<QString> AbiGroupBuilder::saveRefusal() const {
    // The blocks load even after a refused choice, so both flags can be set; the subject message
    // then takes precedence.
    if (refused_) return SekiGroupBuilder::kNotOneSubject;
    if (tooMany_) return kTooMany;
    return std::nullopt;
}

QList<AbiGroupBuilder::SaveBlock> AbiGroupBuilder::blocksToSave(const QSet<qint64>& left) const {
    QList<SaveBlock> blocks;
    for (int n = 1; n <= kBlocks; ++n) {
        // The raw cells are kept apart from the closed-up members because the gap test needs the
        // original positions. Cells 11, 0, 13 give the members 11 and 13 and, in sequence mode, a
        // gap; cells 11, 12, 0 give none.
        const qint64 first = grup2_[n][1], second = grup2_[n][2], third = grup2_[n][3];
        SaveBlock b{n, {}, false};
        // A third member closes up behind the ones before it.
        for (const qint64 exam : {first, second, third})
            if (exam > 0 && !left.contains(exam)) b.members << exam;
        // A block with a single member is not written. If its exam was shown before, the save
        // still takes it out of its old group, so it ends up unplaced.
        if (b.members.size() < 2) continue;
        // Only a gap the user left is reported.
        b.gap = !GruppZeige && third > 0 && (first <= 0 || second <= 0);
        blocks << b;
    }
    return blocks;
}

QSet<qint64> AbiGroupBuilder::membersOf(const QList<SaveBlock>& blocks) {
    QSet<qint64> members;
    for (const SaveBlock& b : blocks)
        members.unite(QSet<qint64>(b.members.begin(), b.members.end()));
    return members;
}

QHash<qint64, AbiGroupBuilder::Committee> AbiGroupBuilder::readCommittees(
    db::UnitOfWork& unit, const QSet<qint64>& exams) {
    QHash<qint64, Committee> committees;
    if (exams.isEmpty()) return committees;
    const QList<qint64> all(exams.begin(), exams.end());
    db::Query q = unit.select(QStringLiteral("SELECT PruefNummer, Ref, Korref, Vors FROM "
                                             "Pruefungen WHERE PruefNummer IN %1 ORDER BY rowid")
                                  .arg(boundList()),
                              {listValue(all)});
    // Rows come in rowid order and a number already present is skipped, so the first record
    // decides when a number occurs twice.
    while (unit.next(q))
        if (const qint64 exam = q.integer(QStringLiteral("PruefNummer"));
            !committees.contains(exam))
            committees.insert(exam,
                              {q.text(QStringLiteral("Ref")), q.text(QStringLiteral("Korref")),
                               q.text(QStringLiteral("Vors"))});
    return committees;
}

qint64 AbiGroupBuilder::writeBlock(db::UnitOfWork& unit, const SaveBlock& block,
                                   const QHash<qint64, Committee>& committees) const {
    const QList<qint64>& m = block.members;
    const qint64 n = m.size();
    // 0 marks the missing third member of a pair, in the header as well as in the member records.
    const qint64 m3 = n > 2 ? m[2] : 0;
    // The dereference needs a length for n, which is 2 or 3: blocksToSave drops smaller blocks and
    // a block has three slots.
    const OralLengths lengths = *oralLengths(kind(), n, false);
    const qint64 header =
        unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
    // The committee of the new header is its first member's.
    const Committee c = committees.value(m[0]);
    // The header is a record of the same table with student 0 and group 0, and its day, time and
    // rooms start blank. For members 11 and 12 under header 50, all three records carry 11, 12, 0
    // as members, and the two member records get group number 50.
    unit.exec(QStringLiteral("INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, GruppNr, "
                             "SchNummer, Fach, PrF, Ref, Korref, Vors, PruefNrSch1, PruefNrSch2, "
                             "PruefNrSch3, Tag, Zeit, Raum, VorbRaum, PLaenge, BLaenge, PAnzSch) "
                             "VALUES (?, ?, ?, 0, 0, ?, 4, ?, ?, ?, ?, ?, ?, '', '', '', '', ?, "
                             "?, ?)"),
              {header, g.Jhrg, kind(), Fach, c[0], c[1], c[2], m[0], m[1], m3, lengths.exam,
               lengths.deliberation, n});
    // Within the year group: a number given out again in another one is not a member here.
    unit.exec(QStringLiteral("UPDATE Pruefungen SET PruefNrSch1 = ?, PruefNrSch2 = ?, "
                             "PruefNrSch3 = ?, PruefArt = ?, GruppNr = ?, PAnzSch = ?, "
                             "PLaenge = ?, BLaenge = ? WHERE Jahrgang = ? AND PruefNummer IN %1")
                  .arg(boundList()),
              {m[0], m[1], m3, kind(), header, n, lengths.exam, lengths.deliberation, g.Jhrg,
               listValue(m)});
    return header;
}

std::optional<qsizetype> AbiGroupBuilder::FolgenSichern() {
    if (const auto refusal = saveRefusal()) {
        Dialogs::message(*refusal);
        return std::nullopt;
    }
    db::UnitOfWork unit(g.PruefungDB);
    // What must be left as stored is not known yet, so the check covers the members of every block
    // that would be saved, together with what was shown. The blocks are then formed again without
    // the numbers found, which can drop a block below two members.
    const QSet<qint64> left =
        replacedExams(unit, shownHeaders_ + shownExams_ + membersOf(blocksToSave({})), identities_);
    const QList<SaveBlock> blocks = blocksToSave(left);
    const QSet<qint64> boxed = membersOf(blocks);
    // Old links have to go before new ones are written; the other way round this would undo the
    // links just set. Newly placed members are included, since they may not have been shown
    // before.
    dissolveGroups(unit, kind(), shownHeaders_ - left, (shownExams_ + boxed) - left);
    const QHash<qint64, Committee> committees = readCommittees(unit, boxed);
    QSet<qint64> headers;
    for (const SaveBlock& b : blocks) headers.insert(writeBlock(unit, b, committees));
    // Read inside the unit after the writes, so the new headers are covered too, but adopted only
    // after the commit.
    const auto now = identitiesNow(unit, ((shownHeaders_ + shownExams_) - left) + boxed + headers);
    // Up to here no member of the builder has changed, so a failed save can be tried again from
    // the same blocks.
    if (!unit.commit()) return std::nullopt;

    // The blocks now show what was written.
    shownHeaders_ = headers;
    shownExams_ = boxed;
    // Merging replaces the entries of numbers already known and keeps the others, so the next save
    // compares with what this one left.
    identities_.insert(now);
    if (!left.isEmpty()) Dialogs::message(examIdentity().replacedText(left.size()));
    QStringList gaps;
    for (const SaveBlock& b : blocks)
        if (b.gap)
            gaps << QStringLiteral("Fehlerhafte Prüfungsfolge: Folge ") + QString::number(b.block);
    if (!gaps.isEmpty()) Dialogs::message(gaps.join(QLatin1Char('\n')));
    // 0 means a save in which nothing was left out; a refused or failed save gives no value
    // instead.
    return left.size();
}

QList<int> AbiGroupBuilder::sortOrder(const QList<std::pair<QString, QString>>& rows,
                                      bool descending) {
    // The keys are built once per row up front, since the sort compares each of them many times.
    QStringList keys;
    for (const auto& [name, subject] : rows) keys << SekiGroupBuilder::sortKey(name, subject);
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Descending swaps the arguments instead of reversing the result, because reversing would also
    // turn equal rows around. For the keys B, A, A the ascending order is 1, 2, 0 and the
    // descending one 0, 1, 2, not 0, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? SekiGroupBuilder::sortsBefore(keys[b], keys[a])
                          : SekiGroupBuilder::sortsBefore(keys[a], keys[b]);
    });
    return order;
}

}  // namespace oral
