/*
 * Turns chosen courses into a list of exam records and fifteen group boxes, and writes the boxes
 * back as stored groups. A load fills the list first, since marking depends on listed_, and then
 * shows the stored groups found through the courses' students. Placing and taking out change only
 * grup2_ and marked_, until a save dissolves what was shown and writes each occupied box anew
 * under a fresh number. shownGroups_, shownExams_ and identities_ link the two halves: they tell
 * the save what to take apart and which numbers have come to name another exam.
 */
#include "oral/SekiGroupBuilder.h"

#include "oral/OralSettings.h"
#include "shell/Dialogs.h"
#include "shell/ExamIdentity.h"
#include "shell/ExamRecord.h"
#include "shell/Lookups.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <algorithm>

namespace oral {

using globalsModule::examIdentity;
using globalsModule::ExamRecord;
using globalsModule::g;
using globalsModule::NameFormat;

const QString SekiGroupBuilder::kNotOneSubject =
    QStringLiteral("Die Kurse gehören nicht zum selben Fach.");
const QString SekiGroupBuilder::kTooManyGroups =
    QStringLiteral("Es sind mehr Gruppen gespeichert, als angezeigt werden können.");
const QString SekiGroupBuilder::kTwoBoxes =
    QStringLiteral("Ein Prüfling steht in mehr als einer Gruppe.");

namespace {

// The student list reads at most four courses, which lower-secondary students attend as exam
// subjects 4 to 6.
constexpr int kListedCourses = 4;
constexpr CourseSlots kCourseSlots{4, 6};

}  // namespace

std::optional<SekiGroupBuilder::Loaded> SekiGroupBuilder::load(const QList<SekiCourse>& chosen) {
    // Filled in a copy, taken once every read has succeeded.
    SekiGroupBuilder next = *this;
    Loaded loaded;
    const auto identities = readCourseChoice(
        kCourseSlots, chosen.isEmpty() ? std::nullopt : std::optional(chosen.first().subject()),
        [&](const GroupBuilderData& data) {
            // The list first: the blocks mark what it lists.
            loaded = Loaded{next.SchreibSchBox(chosen, data), next.GruppEintrag(data)};
            return next.listed_ + next.shownGroups_ + next.shownExams_;
        });
    if (!identities) return std::nullopt;
    // Replaces the old identities outright, so numbers of the previous choice drop out; a save
    // merges into them instead.
    next.identities_ = *identities;
    *this = std::move(next);
    return loaded;
}

SekiGroupBuilder::Fill SekiGroupBuilder::SchreibSchBox(const QList<SekiCourse>& chosen,
                                                       const GroupBuilderData& data) {
    // Cleared before the empty check: with no course, loadCourses_ stays empty and GruppEintrag
    // then returns no boxes.
    rows_.clear();
    listed_.clear();
    marked_.clear();
    loadCourses_.clear();
    refused_ = false;
    if (chosen.isEmpty()) return Fill::NoCourse;

    const QString subject = chosen.first().subject();
    // Every chosen course is compared, even those past the fourth, which are not listed. "Deu",
    // "Deu", "Mat" stops at the third and leaves Fach as "Mat".
    for (const SekiCourse& course : chosen) {
        Fach = course.subject();
        if (Fach.compare(subject, Qt::CaseInsensitive) != 0) {
            // The boxes then show the top course's groups in its own subject.
            refused_ = true;
            loadCourses_ = {chosen.first().key};
            return Fill::MixedSubjects;
        }
    }
    // The loop left the last course's spelling in Fach, which may differ in letter case; the top
    // course's spelling is restored for the rows and the new headers.
    Fach = subject;

    const QList<SekiCourse> courses =
        chosen.first(std::min<qsizetype>(kListedCourses, chosen.size()));
    // One student's records in stored order; sequence members are never listed.
    QHash<qint64, QList<const SubjectExam*>> exams;
    for (const SubjectExam& e : data.exams)
        if (!ExamRecord::isSequenceKind(e.kind)) exams[e.student].append(&e);
    for (const SekiCourse& course : courses) {
        for (const qint64 i : courseStudentsInNameOrder(data, course.key)) {
            const globalsModule::StudentRow& s = data.students[i];
            const QList<const SubjectExam*> records = exams.value(s.number);
            if (records.isEmpty()) continue;
            // Overwritten for each listed student, so the last one decides the committee codes
            // that writeBox puts into the new headers.
            ref = records.first()->ref;
            korref = records.first()->korref;
            vors = records.first()->vors;
            const QString name = s.name(NameFormat::SchuelerName);
            for (const SubjectExam* r : records) {
                // A student in two chosen courses gets the same exam in two rows, while the set
                // listed_ holds it once.
                rows_.append({r->exam, s.number, name, Fach, s.form, s.target});
                listed_.insert(r->exam);
            }
        }
        loadCourses_ << course.key;
    }
    return Fill::Listed;
}

QString SekiGroupBuilder::Kurseintrag(const std::optional<SekiCourse>& course) {
    if (!course) return {};
    const QString label = globalsModule::Fachname(course->subject()).value_or(course->subject());

    // One read unit spans both queries, and the list is not narrowed until its commit has
    // succeeded.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const std::optional<QString> stufe = globalsModule::holeStufevonKurs(course->key);
    if (!stufe) return label;
    const auto attending = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?1 AND Stufe = ?2 AND "
                       "(KursNummer6 = ?3 OR KursNummer5 = ?3 OR KursNummer4 = ?3)"),
        {g.Jhrg, *stufe, course->key},
        [](const db::Query& q) { return q.integer(QStringLiteral("SchNummer")); });
    if (!read.commit() || !attending) return label;

    Stufe = *stufe;
    const QSet<qint64> kept(attending->begin(), attending->end());
    rows_.removeIf([&](const SekiStudentRow& row) { return !kept.contains(row.student); });
    // Rebuilt from the remaining rows because place accepts only exams in listed_. Marks and boxes
    // are left alone.
    listed_.clear();
    for (const SekiStudentRow& row : rows_) listed_.insert(row.exam);
    return label;
}

QList<SekiGroupBuilder::LoadedBox> SekiGroupBuilder::GruppEintrag(const GroupBuilderData& data) {
    clearBoxes();
    hiddenGroups_ = false;
    shownGroups_.clear();
    shownExams_.clear();
    QList<LoadedBox> boxes;
    if (loadCourses_.isEmpty()) return boxes;

    // The courses' students, course after course in stored order; an entry becomes 0 once
    // its student is shown.
    QList<qint64> entries;
    for (const qint64 course : std::as_const(loadCourses_))
        for (const globalsModule::StudentRow& s : data.students)
            if (data.places.attends(s, course)) entries << s.number;
    const auto memberRecords = data.firstMemberRecords(3);

    // Groups found, by header; a group without one counts once per record.
    QSet<qint64> found;
    int used = 0;
    for (int size = 2; size <= kPositions; ++size) {
        // Gives each size its earliest box: used starts at 0, 3, 6 or 9 at least for sizes 2 to 5.
        // After five pairs it is already 5, so the first group of three goes to box 6, not 4.
        used = std::max(used, 3 * (size - 2));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const auto record = memberRecords.constFind({entries[i], size});
            if (entries[i] == 0 || record == memberRecords.cend()) continue;
            // A group is one header: a member that its own record leaves out finds it again.
            if (record->group > 0 && found.contains(record->group)) continue;
            // Recorded before the box check: a group that finds no box keeps its students'
            // entries, and only this set stops them from counting it again.
            found.insert(record->group);
            if (++used > kBoxes) {
                hiddenGroups_ = true;
                continue;
            }
            boxes << showGroup(used, *record, size, data, entries);
        }
    }
    for (const qint64 exam : heldExams(data, listed_, 3, shownExams_, shownGroups_)) mark(exam);
    return boxes;
}

SekiGroupBuilder::LoadedBox SekiGroupBuilder::showGroup(int box, const SubjectExam& record,
                                                        qint64 size, const GroupBuilderData& data,
                                                        QList<qint64>& entries) {
    LoadedBox shown;
    shown.box = box;
    shown.group = record.group;
    shownGroups_.insert(record.group);
    std::array<qint64, kPositions> exams{};
    for (int p = 0; p < size; ++p) {
        const qint64 exam = record.members[p];
        // An unused position is skipped, not closed up, so the members after it keep their stored
        // places in the box.
        if (exam <= 0) continue;
        const qint64 student = data.studentOfExam.value(exam);
        shown.names[p] = data.fullNames.value(student);
        grup2_[box][p + 1] = exam;
        exams[p] = exam;
        shownExams_.insert(exam);
        // Zeroes each entry of the student, including one from a second course. The caller loops
        // by index, and replacing values keeps the list's length, so its loop stays valid.
        if (student != 0) std::replace(entries.begin(), entries.end(), student, qint64(0));
    }
    Korrektur(exams);
    return shown;
}

std::optional<QString> SekiGroupBuilder::saveRefusal() const {
    if (refused_) return kNotOneSubject;
    // Emptying boxes does not lift this refusal; the flag is reset only by the next load.
    if (hiddenGroups_) return kTooManyGroups;
    QSet<qint64> seen;
    for (int box = 1; box <= kBoxes; ++box)
        for (int position = 1; position <= kPositions; ++position) {
            const qint64 exam = grup2_[box][position];
            if (exam == 0) continue;
            // Two stored groups that both list one exam, each found through a different member,
            // can bring it into two boxes on load.
            if (seen.contains(exam)) return kTwoBoxes;
            seen.insert(exam);
        }
    return std::nullopt;
}

std::optional<qsizetype> SekiGroupBuilder::GruppenSichern() {
    if (const auto refusal = saveRefusal()) {
        Dialogs::message(*refusal);
        return std::nullopt;
    }
    db::UnitOfWork unit(g.PruefungDB);
    // Checks shown groups, shown members and newly placed exams together; each number in left is
    // then kept out of all the writes below.
    const QSet<qint64> left =
        replacedExams(unit, shownGroups_ + shownExams_ + boxedExams(), identities_);
    const QSet<qint64> boxed = boxedExams() - left;
    // Runs before any box is written, and includes newly placed exams, so that the new links set
    // by writeBox are not undone again.
    dissolveGroups(unit, 3, shownGroups_ - left, (shownExams_ + boxed) - left);
    const QSet<qint64> present = presentMembers(unit) - left;
    QSet<qint64> written;
    for (int box = 1; box <= kBoxes; ++box)
        if (const qint64 header = writeBox(unit, box, present)) written.insert(header);
    // Read inside the unit, after the writes, so the identities match exactly what the commit
    // stores.
    const auto now = identitiesNow(unit, ((shownGroups_ + shownExams_) - left) + boxed + written);
    // The builder's own state changes only after this commit, so a failed save can be repeated
    // with the same groups to dissolve.
    if (!unit.commit()) return std::nullopt;

    // The boxes now show what was written.
    shownGroups_ = written;
    // What was just written now counts as shown, so the next save dissolves these groups rather
    // than leaving them beside new ones.
    shownExams_ = boxed;
    identities_.insert(now);
    if (!left.isEmpty()) Dialogs::message(examIdentity().replacedText(left.size()));
    return left.size();
}

QSet<qint64> SekiGroupBuilder::boxedExams() const {
    QSet<qint64> boxed;
    for (int box = 1; box <= kBoxes; ++box)
        for (int position = 1; position <= kPositions; ++position)
            if (grup2_[box][position] != 0) boxed.insert(grup2_[box][position]);
    return boxed;
}

QSet<qint64> SekiGroupBuilder::presentMembers(db::UnitOfWork& unit) const {
    // A box member whose exam record is gone or belongs to another year group shows no name;
    // it is left out of the new group rather than counted and listed by its header.
    const QSet<qint64> boxed = boxedExams();
    const QList<qint64> members(boxed.begin(), boxed.end());
    QSet<qint64> present;
    if (members.isEmpty()) return present;
    // Group headers are stored with SchNummer 0, so the condition on it keeps a header from being
    // taken for a member.
    db::Query q = unit.select(QStringLiteral("SELECT PruefNummer FROM Pruefungen WHERE Jahrgang = "
                                             "? AND SchNummer <> 0 AND PruefNummer IN %1")
                                  .arg(boundList()),
                              {g.Jhrg, listValue(members)});
    while (unit.next(q)) present.insert(q.integer(QStringLiteral("PruefNummer")));
    return present;
}

qint64 SekiGroupBuilder::writeBox(db::UnitOfWork& unit, int box,
                                  const QSet<qint64>& present) const {
    QVariantList numbers;
    // Gaps close up here: exams 40 and 52 at positions 1 and 3 become 40, 52, 0, 0, 0 with n = 2.
    // The box itself keeps its gap until the next load.
    for (int position = 1; position <= kPositions; ++position)
        if (present.contains(grup2_[box][position])) numbers << grup2_[box][position];
    const qint64 n = numbers.size();
    if (n == 0) return 0;
    const qint64 first = numbers.first().toLongLong();
    while (numbers.size() < kPositions) numbers << 0;
    const OralLengths lengths = *oralLengths(3, n, false);
    // A target that could not be read has stopped the unit: no header is written.
    const std::optional<QString> target = globalsModule::AbschlPruefung(first);
    if (!target) return 0;
    const qint64 header =
        unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
    // Each member's record gets the full member list, its own number included, so the whole group
    // can be read from any one of them.
    for (qsizetype k = 0; k < n; ++k)
        unit.exec(QStringLiteral("UPDATE Pruefungen SET PruefArt = 3, GruppNr = ?, "
                                 "PruefNrSch1 = ?, PruefNrSch2 = ?, PruefNrSch3 = ?, "
                                 "PruefNrSch4 = ?, PruefNrSch5 = ?, PLaenge = ?, BLaenge = ?, "
                                 "PAnzSch = ? WHERE PruefNummer = ? AND Jahrgang = ?"),
                  QVariantList{header} + numbers +
                      QVariantList{lengths.exam, lengths.deliberation, n, numbers[k], g.Jhrg});
    // The values bind by position, and the last three run exam length, count, deliberation length,
    // unlike the update above, where the count comes last.
    unit.exec(QStringLiteral("INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, GruppNr, "
                             "SchNummer, Fach, Abschl, PrF, Ref, Korref, Vors, PruefNrSch1, "
                             "PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag, Zeit, Raum, "
                             "VorbRaum, PLaenge, PAnzSch, BLaenge) VALUES (?, ?, 3, 0, 0, ?, ?, 4, "
                             "?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', ?, ?, ?)"),
              QVariantList{header, g.Jhrg, Fach, *target, ref, korref, vors} + numbers +
                  QVariantList{lengths.exam, n, lengths.deliberation});
    return header;
}

bool SekiGroupBuilder::place(int field, qint64 exam) {
    // Field 7, for example, is box 2, position 3. The marked_ test is what keeps one exam from
    // being placed twice.
    if (field < 0 || field >= kFields || !listed_.contains(exam) || marked_.contains(exam))
        return false;
    grup2_[boxOf(field)][positionOf(field)] = exam;
    mark(exam);
    return true;
}

bool SekiGroupBuilder::countsAsEmpty(const QString& text) {
    // " X " counts as empty, while "xy" does not.
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
}

void SekiGroupBuilder::takeOut(int field) {
    if (field < 0 || field >= kFields) return;
    qint64& cell = grup2_[boxOf(field)][positionOf(field)];
    // The mark goes first because cell is a reference, and zeroing it would lose the exam number.
    // On an empty field the removal does nothing, since 0 is never marked.
    marked_.remove(cell);
    cell = 0;
}

void SekiGroupBuilder::clearBoxes() {
    // Covers rows 0 to 15 and columns 0 to 5; the rest of the larger table is not written anywhere
    // and keeps its initial zeros.
    for (int box = 0; box <= kBoxes; ++box)
        for (int position = 0; position <= kPositions; ++position) grup2_[box][position] = 0;
}

void SekiGroupBuilder::Korrektur(const std::array<qint64, 5>& exams) {
    // Stored members that are not in the list, such as a student of a course not chosen, stay
    // unmarked.
    for (const qint64 exam : exams)
        if (listed_.contains(exam)) mark(exam);
}

void SekiGroupBuilder::mark(qint64 exam) {
    // 0 stands for an empty cell, so it must not enter the set.
    if (exam != 0) marked_.insert(exam);
}

// The name leads, so the subject only decides between equal names; "Mat" contributes "Ma".
QString SekiGroupBuilder::sortKey(const QString& name, const QString& subject) {
    // Keys compare without regard to case, so the spelled-out capitals match the small ones.
    return globalsModule::foldLetters(name) + subject.left(2);
}

bool SekiGroupBuilder::sortsBefore(const QString& key1, const QString& key2) {
    // Strictly less: equal keys give false both ways, as a standard sort requires of its
    // comparison.
    return QString::compare(key1, key2, Qt::CaseInsensitive) < 0;
}

}  // namespace oral
