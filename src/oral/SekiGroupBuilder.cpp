#include "oral/SekiGroupBuilder.h"

#include "oral/CourseStudents.h"
#include "oral/OralSettings.h"
#include "shell/Dialogs.h"
#include "shell/Lookups.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <algorithm>

namespace oral {

using globalsModule::g;
using globalsModule::NameFormat;

const QString SekiGroupBuilder::kNotOneSubject =
    QStringLiteral("Die Kurse gehören nicht zum selben Fach.");
const QString SekiGroupBuilder::kTooManyGroups =
    QStringLiteral("Es sind mehr Gruppen gespeichert, als angezeigt werden können.");
const QString SekiGroupBuilder::kTwoBoxes =
    QStringLiteral("Ein Prüfling steht in mehr als einer Gruppe.");

namespace {

// The student list reads at most four courses.
constexpr int kListedCourses = 4;

void reportReadError(const db::Query& q) {
    db::showError(q.errorMessage().isEmpty() ? g.PruefungDB.errorMessage() : q.errorMessage());
}

// The condition "the student attends one of the courses ?2 to ?5 as exam subject 4 to 6";
// unused places are bound to NULL, which matches nothing.
const QString kInCourses = QStringLiteral(
    "(KursNummer4 IN (?2, ?3, ?4, ?5) OR KursNummer5 IN (?2, ?3, ?4, ?5) OR "
    "KursNummer6 IN (?2, ?3, ?4, ?5))");

struct Student {
    qint64 number = 0;
    QString name, firstName, klasse, abschl;
    qint64 courses[3] = {};  // KursNummer4 to 6
};

struct ExamRecord {
    qint64 exam = 0;
    QString ref, korref, vors;
};

}  // namespace

SekiGroupBuilder::Fill SekiGroupBuilder::SchreibSchBox(const QList<SekiCourse>& chosen) {
    rows_.clear();
    listed_.clear();
    marked_.clear();
    loadCourses_.clear();
    loadSubject_.clear();
    refused_ = false;
    if (chosen.isEmpty()) return Fill::NoCourse;

    bool remembered = false;
    QString subject;
    for (const SekiCourse& course : chosen) {
        Fach = course.subject();
        if (!remembered) {
            subject = Fach;
            remembered = true;
        } else if (Fach.compare(subject, Qt::CaseInsensitive) != 0) {
            // The boxes then show the top course's groups in its own subject.
            refused_ = true;
            loadCourses_ = {chosen.first().key};
            loadSubject_ = subject;
            return Fill::MixedSubjects;
        }
    }
    Fach = subject;

    const QList<SekiCourse> courses =
        chosen.first(std::min<qsizetype>(kListedCourses, chosen.size()));
    QVariantList values{g.Jhrg};
    for (int i = 0; i < kListedCourses; ++i)
        values << (i < courses.size() ? QVariant(courses[i].key) : QVariant());

    QList<Student> students;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT SchNummer, Name, Vorname, Klasse, Abschl, KursNummer4, "
                           "KursNummer5, KursNummer6 FROM Schueler WHERE Jahrgang = ?1 AND ") +
                kInCourses + QStringLiteral(" ORDER BY rowid"),
            values);
        while (q.isValid() && q.next()) {
            Student s;
            s.number = q.integer(QStringLiteral("SchNummer"));
            s.name = q.text(QStringLiteral("Name"));
            s.firstName = q.text(QStringLiteral("Vorname"));
            s.klasse = q.text(QStringLiteral("Klasse"));
            s.abschl = q.text(QStringLiteral("Abschl"));
            s.courses[0] = q.integer(QStringLiteral("KursNummer4"));
            s.courses[1] = q.integer(QStringLiteral("KursNummer5"));
            s.courses[2] = q.integer(QStringLiteral("KursNummer6"));
            students.append(s);
        }
        if (!q.isValid() || !q.ok()) {
            reportReadError(q);
            return Fill::ReadFailed;
        }
    }

    QHash<qint64, QList<ExamRecord>> exams;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT PruefNummer, SchNummer, Ref, Korref, Vors FROM Pruefungen "
                           "WHERE Jahrgang = ?1 AND Fach = ?6 AND IFNULL(PruefArt, 0) <> 4 AND "
                           "SchNummer IN (SELECT SchNummer FROM Schueler WHERE Jahrgang = ?1 "
                           "AND ") +
                kInCourses + QStringLiteral(") ORDER BY rowid"),
            QVariantList(values) << Fach);
        while (q.isValid() && q.next())
            exams[q.integer(QStringLiteral("SchNummer"))].append(
                {q.integer(QStringLiteral("PruefNummer")), q.text(QStringLiteral("Ref")),
                 q.text(QStringLiteral("Korref")), q.text(QStringLiteral("Vors"))});
        if (!q.isValid() || !q.ok()) {
            reportReadError(q);
            return Fill::ReadFailed;
        }
    }

    for (const SekiCourse& course : courses) {
        for (const qint64 i : courseStudentsInNameOrder(students, course.key)) {
            const Student& s = students[i];
            const QList<ExamRecord> records = exams.value(s.number);
            if (records.isEmpty()) continue;
            ref = records.first().ref;
            korref = records.first().korref;
            vors = records.first().vors;
            const QString name =
                globalsModule::studentName(NameFormat::SchuelerName, s.name, s.firstName);
            for (const ExamRecord& r : records) {
                rows_.append({r.exam, s.number, name, Fach, s.klasse, s.abschl});
                listed_.insert(r.exam);
            }
        }
    }
    for (const SekiCourse& course : courses) loadCourses_ << course.key;
    loadSubject_ = Fach;
    return Fill::Listed;
}

QString SekiGroupBuilder::Kurseintrag(const std::optional<SekiCourse>& course) {
    if (!course) return {};
    const QString label = globalsModule::Fachname(course->subject()).value_or(course->subject());
    Stufe = globalsModule::holeStufevonKurs(course->key);

    QSet<qint64> attending;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?1 AND Stufe = ?2 AND "
                       "(KursNummer6 = ?3 OR KursNummer5 = ?3 OR KursNummer4 = ?3)"),
        {g.Jhrg, Stufe, course->key});
    while (q.isValid() && q.next()) attending.insert(q.integer(QStringLiteral("SchNummer")));
    if (!q.isValid() || !q.ok()) {
        reportReadError(q);
        return label;
    }
    rows_.removeIf([&](const SekiStudentRow& row) { return !attending.contains(row.student); });
    listed_.clear();
    for (const SekiStudentRow& row : rows_) listed_.insert(row.exam);
    return label;
}

std::optional<QList<SekiGroupBuilder::LoadedBox>> SekiGroupBuilder::GruppEintrag() {
    clearBoxes();
    hiddenGroups_ = false;
    QList<LoadedBox> boxes;
    if (loadCourses_.isEmpty()) return boxes;

    // The year group's students: course places and names ("Name, Vorname" of the first row
    // of a number).
    QList<std::pair<qint64, std::array<qint64, 3>>> students;
    QHash<qint64, QString> names;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT SchNummer, Name, Vorname, KursNummer4, KursNummer5, "
                           "KursNummer6 FROM Schueler WHERE Jahrgang = ? ORDER BY rowid"),
            {g.Jhrg});
        while (q.isValid() && q.next()) {
            const qint64 number = q.integer(QStringLiteral("SchNummer"));
            students.append({number,
                             {q.integer(QStringLiteral("KursNummer4")),
                              q.integer(QStringLiteral("KursNummer5")),
                              q.integer(QStringLiteral("KursNummer6"))}});
            if (!names.contains(number))
                names.insert(number, q.text(QStringLiteral("Name")) + QStringLiteral(", ") +
                                         q.text(QStringLiteral("Vorname")));
        }
        if (!q.isValid() || !q.ok()) {
            reportReadError(q);
            return std::nullopt;
        }
    }

    // The year group's exam records: the student of each number, and per student and group
    // size the first member record of a group exam in the subject.
    struct Member {
        qint64 group = 0;
        std::array<qint64, kPositions> exams{};
    };
    QHash<qint64, qint64> studentOfExam;
    QHash<std::pair<qint64, qint64>, Member> memberRecords;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT PruefNummer, SchNummer, PruefArt, Fach, PAnzSch, GruppNr, "
                           "PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5 "
                           "FROM Pruefungen WHERE Jahrgang = ? ORDER BY rowid"),
            {g.Jhrg});
        while (q.isValid() && q.next()) {
            const qint64 exam = q.integer(QStringLiteral("PruefNummer"));
            const qint64 student = q.integer(QStringLiteral("SchNummer"));
            if (!studentOfExam.contains(exam)) studentOfExam.insert(exam, student);
            if (q.integer(QStringLiteral("PruefArt")) != 3 ||
                q.text(QStringLiteral("Fach")) != loadSubject_)
                continue;
            const std::pair key{student, q.integer(QStringLiteral("PAnzSch"))};
            if (memberRecords.contains(key)) continue;
            Member m;
            m.group = q.integer(QStringLiteral("GruppNr"));
            for (int p = 0; p < kPositions; ++p)
                m.exams[p] = q.integer(QStringLiteral("PruefNrSch%1").arg(p + 1));
            memberRecords.insert(key, m);
        }
        if (!q.isValid() || !q.ok()) {
            reportReadError(q);
            return std::nullopt;
        }
    }

    // The courses' students, course after course in stored order; an entry becomes 0 once
    // its student is shown.
    QList<qint64> entries;
    for (const qint64 course : std::as_const(loadCourses_))
        for (const auto& [number, courses] : students)
            if (std::find(courses.begin(), courses.end(), course) != courses.end())
                entries << number;

    QSet<qint64> shownGroups;
    int used = 0;
    for (int size = 2; size <= kPositions; ++size) {
        used = std::max(used, 3 * (size - 2));
        for (const qint64 entry : std::as_const(entries)) {
            if (entry == 0) continue;
            const auto found = memberRecords.constFind({entry, size});
            if (found == memberRecords.cend()) continue;
            // A group is one header: a member that its own record leaves out finds it again.
            if (found->group > 0 && shownGroups.contains(found->group)) continue;
            shownGroups.insert(found->group);
            if (++used > kBoxes) {
                hiddenGroups_ = true;
                continue;
            }
            LoadedBox box;
            box.box = used;
            box.group = found->group;
            std::array<qint64, kPositions> shown{};
            for (int p = 0; p < size; ++p) {
                const qint64 exam = found->exams[p];
                if (exam <= 0) continue;
                const qint64 student = studentOfExam.value(exam);
                box.names[p] = names.value(student);
                grup2_[used][p + 1] = exam;
                shown[p] = exam;
                if (student != 0) std::replace(entries.begin(), entries.end(), student, qint64(0));
            }
            Korrektur(shown);
            boxes << box;
        }
    }
    return boxes;
}

std::optional<QString> SekiGroupBuilder::saveRefusal() const {
    if (refused_) return kNotOneSubject;
    if (hiddenGroups_) return kTooManyGroups;
    QSet<qint64> seen;
    for (int box = 1; box <= kBoxes; ++box)
        for (int position = 1; position <= kPositions; ++position) {
            const qint64 exam = grup2_[box][position];
            if (exam == 0) continue;
            if (seen.contains(exam)) return kTwoBoxes;
            seen.insert(exam);
        }
    return std::nullopt;
}

bool SekiGroupBuilder::GruppenSichern() {
    if (const auto refusal = saveRefusal()) {
        Dialogs::message(*refusal);
        return false;
    }
    db::UnitOfWork unit(g.PruefungDB);
    const QString dissolve = QStringLiteral(
        "UPDATE Pruefungen SET PruefArt = 1, GruppNr = 0, PruefNrSch1 = 0, PruefNrSch2 = 0, "
        "PruefNrSch3 = 0, PruefNrSch4 = 0, PruefNrSch5 = 0, Tag = '', Zeit = '', Raum = '', "
        "PLaenge = ?1, BLaenge = ?2, PAnzSch = 1 WHERE Jahrgang = ?3 AND ");
    const OralLengths single = *oralLengths(1, 1, false);

    // The listed group members of the subject, and their old groups.
    QList<qint64> members;
    QList<qint64> headers;
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT PruefNummer, GruppNr FROM Pruefungen WHERE Jahrgang = ? AND "
                           "PruefArt = 3 AND Fach = ? ORDER BY rowid"),
            {g.Jhrg, Fach});
        while (unit.next(q)) {
            const qint64 exam = q.integer(QStringLiteral("PruefNummer"));
            if (!listed_.contains(exam)) continue;
            members << exam;
            const qint64 header = q.integer(QStringLiteral("GruppNr"));
            if (header > 0 && !headers.contains(header)) headers << header;
        }
    }
    for (const qint64 exam : std::as_const(members))
        unit.exec(dissolve + QStringLiteral("PruefNummer = ?4"),
                  {single.exam, single.deliberation, g.Jhrg, exam});
    // Every member of a dissolved group goes with it, listed or not, so that no member names
    // a deleted header.
    for (const qint64 header : std::as_const(headers)) {
        unit.exec(dissolve + QStringLiteral("PruefArt = 3 AND GruppNr = ?4"),
                  {single.exam, single.deliberation, g.Jhrg, header});
        unit.exec(QStringLiteral("DELETE FROM Pruefungen WHERE Jahrgang = ? AND PruefNummer = ? "
                                 "AND PruefArt = 3 AND SchNummer = 0"),
                  {g.Jhrg, header});
    }

    // A box member whose exam record is gone or belongs to another year group shows no name;
    // it is left out of the new group rather than counted and listed by its header.
    QSet<qint64> present;
    {
        QVariantList values{g.Jhrg};
        QStringList marks;
        for (int box = 1; box <= kBoxes; ++box)
            for (int position = 1; position <= kPositions; ++position)
                if (grup2_[box][position] != 0) {
                    values << grup2_[box][position];
                    marks << QStringLiteral("?");
                }
        if (!marks.isEmpty()) {
            db::Query q = unit.select(
                QStringLiteral("SELECT PruefNummer FROM Pruefungen WHERE Jahrgang = ? AND "
                               "SchNummer <> 0 AND PruefNummer IN (%1)")
                    .arg(marks.join(QStringLiteral(", "))),
                values);
            while (unit.next(q)) present.insert(q.integer(QStringLiteral("PruefNummer")));
        }
    }

    for (int box = 1; box <= kBoxes && unit.ok(); ++box) {
        QVariantList numbers;
        for (int position = 1; position <= kPositions; ++position)
            if (present.contains(grup2_[box][position])) numbers << grup2_[box][position];
        const qint64 n = numbers.size();
        if (n == 0) continue;
        const qint64 first = numbers.first().toLongLong();
        while (numbers.size() < kPositions) numbers << 0;
        const OralLengths lengths = *oralLengths(3, n, false);
        const qint64 header =
            unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
        for (qsizetype k = 0; k < n; ++k)
            unit.exec(QStringLiteral("UPDATE Pruefungen SET PruefArt = 3, GruppNr = ?, "
                                     "PruefNrSch1 = ?, PruefNrSch2 = ?, PruefNrSch3 = ?, "
                                     "PruefNrSch4 = ?, PruefNrSch5 = ?, PLaenge = ?, BLaenge = ?, "
                                     "PAnzSch = ? WHERE PruefNummer = ? AND Jahrgang = ?"),
                      QVariantList{header} + numbers +
                          QVariantList{lengths.exam, lengths.deliberation, n, numbers[k], g.Jhrg});
        unit.exec(
            QStringLiteral("INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, GruppNr, "
                           "SchNummer, Fach, Abschl, PrF, Ref, Korref, Vors, PruefNrSch1, "
                           "PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag, Zeit, Raum, "
                           "VorbRaum, PLaenge, PAnzSch, BLaenge) VALUES (?, ?, 3, 0, 0, ?, ?, 4, "
                           "?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', ?, ?, ?)"),
            QVariantList{header, g.Jhrg, Fach,
                         globalsModule::AbschlPruefung(first).value_or(QString()), ref, korref,
                         vors} +
                numbers + QVariantList{lengths.exam, n, lengths.deliberation});
    }
    return unit.commit();
}

bool SekiGroupBuilder::place(int field, qint64 exam) {
    if (field < 0 || field >= kFields || !listed_.contains(exam) || marked_.contains(exam))
        return false;
    grup2_[boxOf(field)][positionOf(field)] = exam;
    mark(exam);
    return true;
}

bool SekiGroupBuilder::countsAsEmpty(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
}

void SekiGroupBuilder::takeOut(int field) {
    if (field < 0 || field >= kFields) return;
    qint64& cell = grup2_[boxOf(field)][positionOf(field)];
    marked_.remove(cell);
    cell = 0;
}

void SekiGroupBuilder::clearBoxes() {
    for (int box = 0; box <= kBoxes; ++box)
        for (int position = 0; position <= kPositions; ++position) grup2_[box][position] = 0;
}

void SekiGroupBuilder::Korrektur(const std::array<qint64, 5>& exams) {
    for (const qint64 exam : exams)
        if (listed_.contains(exam)) mark(exam);
}

void SekiGroupBuilder::mark(qint64 exam) {
    if (exam != 0) marked_.insert(exam);
}

QString SekiGroupBuilder::sortKey(const QString& name, const QString& subject) {
    // Keys compare without regard to case, so the spelled-out capitals match the small ones.
    return globalsModule::foldUmlauts(name) + subject.left(2);
}

bool SekiGroupBuilder::sortsBefore(const QString& key1, const QString& key2) {
    return QString::compare(key1, key2, Qt::CaseInsensitive) < 0;
}

}  // namespace oral
