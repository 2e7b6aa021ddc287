/*
 * Loads the students and exam records behind a subject choice into memory, and later compares and
 * takes apart stored exams for a save. readCourseChoice drives a load: it calls
 * readGroupBuilderData, hands the result to the caller's show and gathers an identity for each
 * exam number show returns. courseStudentsInNameOrder and heldExams work on the loaded data alone.
 * replacedExams, identitiesNow and dissolveGroups run in a unit the caller passes in and leave its
 * commit to the caller; replacedExams compares against identities kept from an earlier read.
 */
#include "oral/GroupBuilderData.h"

#include "oral/OralSettings.h"
#include "shell/ExamIdentity.h"
#include "shell/Lookups.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <algorithm>

namespace oral {

using globalsModule::examIdentity;
using globalsModule::g;
using globalsModule::StudentRow;

// Places count from 1 but the array from 0, so places 4 to 6 look at subjects[3] to subjects[5].
// The places must stay within that array, as nothing here checks them.
bool CourseSlots::attends(const StudentRow& s, qint64 course) const {
    for (int k = first; k <= last; ++k)
        if (s.subjects[size_t(k - 1)].course == course) return true;
    return false;
}

bool CourseSlots::attendsAny(const StudentRow& s, const QList<qint64>& courses) const {
    return std::any_of(courses.begin(), courses.end(),
                       [&](qint64 course) { return attends(s, course); });
}

// The key pairs student and member count, so a student with records for groups of two and of three
// keeps one of each. First means lowest rowid, because exams keeps the order of the query that
// filled it.
QHash<std::pair<qint64, qint64>, SubjectExam> GroupBuilderData::firstMemberRecords(
    qint64 kind) const {
    QHash<std::pair<qint64, qint64>, SubjectExam> first;
    for (const SubjectExam& e : exams)
        if (e.kind == kind && !first.contains({e.student, e.count}))
            first.insert({e.student, e.count}, e);
    return first;
}

QHash<qint64, SubjectExam> GroupBuilderData::byExam() const {
    QHash<qint64, SubjectExam> records;
    for (const SubjectExam& e : exams)
        if (!records.contains(e.exam)) records.insert(e.exam, e);
    return records;
}

std::optional<GroupBuilderData> readGroupBuilderData(CourseSlots places, const QString& subject) {
    // The exam reads name their columns, so a row is read by position: a thousand rows of a
    // dozen columns each are read without looking a name up for every cell.
    // All three in one unit: one wait for a held file and one message.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    // Sorted by rowid like the two exam reads, so that the first entry of a repeated number is the
    // earliest stored row wherever duplicates are dropped.
    const auto students = globalsModule::readStudentRows({}, {}, QStringLiteral("rowid"),
                                                         globalsModule::StudentColumns::Courses);
    // Every number's first row, the one its identity is read from.
    struct Numbered {
        qint64 exam, student, row;
    };
    const auto numbered = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT PruefNummer, SchNummer, rowid FROM Pruefungen WHERE Jahrgang = ? "
                       "ORDER BY rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            return Numbered{q.integer(0), q.integer(1), q.integer(2)};
        });
    // The subject's records with what identifies each, the names taken from the students.
    db::RowIdentity::Reading reading = examIdentity().reading(read);
    // The names must be in place before the exam query runs, because its row callback already
    // calls reading.of for every row.
    if (students) reading.take(g.Jhrg, globalsModule::identityNames(*students));
    QList<std::pair<qint64, db::Identity>> identified;  // by row
    // Codes compare exactly, as the database does.
    const auto exams = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT PruefNummer, SchNummer, PruefArt, GruppNr, PAnzSch, Fach, Ref, "
                       "Korref, Vors, PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, "
                       "PruefNrSch5, rowid, %1 FROM Pruefungen WHERE Jahrgang = ? AND Fach = ? "
                       "ORDER BY rowid")
            .arg(examIdentity().columns()),
        {g.Jhrg, subject}, [&](const db::Query& q) {
            // The positions follow the SELECT list: 0 to 4 the numbers, 5 to 8 the texts, 9 to 13
            // the members, 14 the rowid, then the identity columns. A column added or moved there
            // shifts these indexes too.
            SubjectExam e{q.integer(0), q.integer(1), q.integer(2), q.integer(3), q.integer(4),
                          {},           q.text(5),    q.text(6),    q.text(7),    q.text(8)};
            for (int p = 0; p < 5; ++p) e.members[p] = q.integer(9 + p);
            // One entry per row, so identified[i] and exams[i] describe the same record; the
            // matching by index at the end relies on this.
            identified.append({q.integer(14), reading.of(q)});
            return e;
        });
    if (!read.commit() || !students || !numbered || !exams) return std::nullopt;

    GroupBuilderData data;
    data.places = places;
    data.students = *students;
    data.exams = *exams;
    // The first row of each number names it; no copy of the rows.
    for (const StudentRow& s : data.students)
        if (!data.fullNames.contains(s.number))
            data.fullNames.insert(s.number, s.name(globalsModule::NameFormat::SchuelerName2));
    // Maps the rowid of each number's first row to that number. If number 7 stands in row 3 under
    // another subject and in row 9 under this one, only row 3 is entered; the lookup for row 9
    // then gives 0, and 7 gets no identity here.
    QHash<qint64, qint64> firstRow;
    for (const Numbered& n : *numbered)
        if (!data.studentOfExam.contains(n.exam)) {
            data.studentOfExam.insert(n.exam, n.student);
            firstRow.insert(n.row, n.exam);
        }
    for (qsizetype i = 0; i < data.exams.size(); ++i)
        if (firstRow.value(identified[i].first) == data.exams[i].exam)
            data.identities.insert(data.exams[i].exam, identified[i].second);
    return data;
}

std::optional<QHash<qint64, db::Identity>> readCourseChoice(
    CourseSlots places, const std::optional<QString>& subject,
    const std::function<QSet<qint64>(const GroupBuilderData&)>& show) {
    // Empty data lets show run as usual with nothing to list. The result is an empty hash rather
    // than nullopt, which callers take as a failed read.
    if (!subject) {
        show(GroupBuilderData());
        return QHash<qint64, db::Identity>();
    }
    // Opened before the load and committed after the extra identity read, so this unit spans both.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto data = readGroupBuilderData(places, *subject);
    if (!data) return std::nullopt;
    // The subject's records are identified as read; an exam shown without a first row of the
    // subject (a number stored twice) is read here, and a number of no exam is empty.
    QHash<qint64, db::Identity> identities;
    QSet<qint64> rest;
    for (const qint64 n : show(*data)) {
        if (const auto known = data->identities.constFind(n); known != data->identities.cend())
            identities.insert(n, *known);
        else if (data->studentOfExam.contains(n))
            rest.insert(n);
        else
            identities.insert(n, db::Identity());
    }
    if (!rest.isEmpty()) {
        db::RowIdentity::Reading reading = examIdentity().reading(read);
        reading.take(g.Jhrg, globalsModule::identityNames(data->students));
        identities.insert(globalsModule::examIdentitiesNow(reading, rest.values()));
    }
    if (!read.commit()) return std::nullopt;
    return identities;
}

// Returns positions in data.students, not student numbers. keys and order grow together, one entry
// per attending student, and are handed to the sort as a pair so the indexes follow their names.
QList<qint64> courseStudentsInNameOrder(const GroupBuilderData& data, qint64 course) {
    QStringList keys;
    QList<qint64> order;
    for (qsizetype i = 0; i < data.students.size(); ++i) {
        const StudentRow& s = data.students[i];
        if (!data.places.attends(s, course)) continue;
        keys << s.name(globalsModule::NameFormat::SchuelerName4);
        order << i;
    }
    globalsModule::Sortiere(keys, order);
    return order;
}

// An exam is skipped if it has no record in the subject, is of another kind, is itself shown, or
// belongs to a shown header. A record of the kind with group 0 has no header to look up, so it
// counts as held unless it is shown.
QSet<qint64> heldExams(const GroupBuilderData& data, const QSet<qint64>& listed, qint64 kind,
                       const QSet<qint64>& shownExams, const QSet<qint64>& shownHeaders) {
    QSet<qint64> held;
    const QHash<qint64, SubjectExam> records = data.byExam();
    for (const qint64 exam : listed) {
        const auto r = records.constFind(exam);
        if (r == records.cend() || r->kind != kind || shownExams.contains(exam)) continue;
        if (r->group > 0 && shownHeaders.contains(r->group)) continue;
        held.insert(exam);
    }
    return held;
}

// A number missing from read is compared with an empty identity, which is how one that named no
// exam at load time is noticed once it names one.
QSet<qint64> replacedExams(db::UnitOfWork& unit, const QSet<qint64>& numbers,
                           const QHash<qint64, db::Identity>& read) {
    QList<qint64> shown;
    for (const qint64 n : numbers)
        if (n != 0) shown << n;
    // Within the year group, as the load read them and as the save writes.
    const db::RowIdentity::Stored stored =
        examIdentity().read(unit, shown, QStringLiteral("Jahrgang = ?"), {g.Jhrg});
    QSet<qint64> replaced;
    for (const qint64 n : std::as_const(shown))
        if (stored.replaced(n, read.value(n))) replaced.insert(n);
    return replaced;
}

QHash<qint64, db::Identity> identitiesNow(db::UnitOfWork& unit, const QSet<qint64>& numbers) {
    db::RowIdentity::Reading reading = examIdentity().reading(unit);
    return globalsModule::examIdentitiesNow(reading, numbers.values());
}

// Finds the groups first, then resets their examinees, then deletes the headers. For exam 12 in
// group 40, the query adds 40, the update frees 12 and the other examinees of 40, and the delete
// removes row 40, which has no student.
void dissolveGroups(db::UnitOfWork& unit, qint64 kind, const QSet<qint64>& headers,
                    const QSet<qint64>& exams) {
    QSet<qint64> groups = headers;
    // 0 is the GruppNr of ungrouped records; left in, it would make the update below match every
    // ungrouped examinee record of the kind.
    groups.remove(0);
    const QList<qint64> members(exams.begin(), exams.end());
    // Must run before the update, which sets GruppNr to 0 and so erases the link from an exam to
    // its group.
    if (!members.isEmpty()) {
        db::Query q = unit.select(
            QStringLiteral("SELECT GruppNr FROM Pruefungen WHERE Jahrgang = ? AND PruefArt = ? "
                           "AND PruefNummer IN %1")
                .arg(boundList()),
            {g.Jhrg, kind, listValue(members)});
        while (unit.next(q))
            if (const qint64 group = q.integer(QStringLiteral("GruppNr")); group > 0)
                groups.insert(group);
    }
    const QList<qint64> dissolved(groups.begin(), groups.end());
    if (members.isEmpty() && dissolved.isEmpty()) return;

    // Kind 1 with count 1 always yields lengths, so the optional can be dereferenced unchecked.
    const OralLengths single = *oralLengths(1, 1, false);
    // Both list placeholders are filled by the one arg call, and their values are bound in the
    // order members, then groups. Rows without a student are left out, so headers keep their kind
    // and the delete can still find them.
    unit.exec(
        QStringLiteral("UPDATE Pruefungen SET PruefArt = 1, GruppNr = 0, PruefNrSch1 = 0, "
                       "PruefNrSch2 = 0, PruefNrSch3 = 0, PruefNrSch4 = 0, PruefNrSch5 = 0, "
                       "Tag = '', Zeit = '', Raum = '', PLaenge = ?, BLaenge = ?, "
                       "PAnzSch = 1 WHERE Jahrgang = ? AND PruefArt = ? AND "
                       "IFNULL(SchNummer, 0) <> 0 AND (PruefNummer IN %1 OR GruppNr IN "
                       "%1)")
            .arg(boundList()),
        {single.exam, single.deliberation, g.Jhrg, kind, listValue(members), listValue(dissolved)});
    // Without groups there are no headers to remove; the exams were reset as single records above.
    if (dissolved.isEmpty()) return;
    unit.exec(QStringLiteral("DELETE FROM Pruefungen WHERE Jahrgang = ? AND PruefArt = ? AND "
                             "IFNULL(SchNummer, 0) = 0 AND PruefNummer IN %1")
                  .arg(boundList()),
              {g.Jhrg, kind, listValue(dissolved)});
}

}  // namespace oral
