#include "oral/SekiGroupBuilder.h"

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

namespace {

// The student list reads at most four courses.
constexpr int kListedCourses = 4;

void reportReadError() {
    Dialogs::message(QStringLiteral("Datenbankfehler: ") + g.PruefungDB.errorMessage());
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
    if (chosen.isEmpty()) return Fill::NoCourse;

    bool remembered = false;
    QString subject;
    for (const SekiCourse& course : chosen) {
        Fach = course.subject();
        if (!remembered) {
            subject = Fach;
            remembered = true;
        } else if (Fach.compare(subject, Qt::CaseInsensitive) != 0) {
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
            reportReadError();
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
            reportReadError();
            return Fill::ReadFailed;
        }
    }

    for (const SekiCourse& course : courses) {
        QStringList keys;
        QList<qint64> order;
        for (qsizetype i = 0; i < students.size(); ++i) {
            const Student& s = students[i];
            if (std::find(std::begin(s.courses), std::end(s.courses), course.key) ==
                std::end(s.courses))
                continue;
            keys << globalsModule::studentName(NameFormat::SchuelerName4, s.name, s.firstName);
            order << i;
        }
        globalsModule::Sortiere(keys, order);
        for (const qint64 i : order) {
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
    return Fill::Listed;
}

QString SekiGroupBuilder::Kurseintrag(const std::optional<SekiCourse>& course) {
    if (!course) return {};
    const QString label = globalsModule::Fachname(course->subject());
    Stufe = globalsModule::holeStufevonKurs(course->key);

    QSet<qint64> attending;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?1 AND Stufe = ?2 AND "
                       "(KursNummer6 = ?3 OR KursNummer5 = ?3 OR KursNummer4 = ?3)"),
        {g.Jhrg, Stufe, course->key});
    while (q.isValid() && q.next()) attending.insert(q.integer(QStringLiteral("SchNummer")));
    if (!q.isValid() || !q.ok()) {
        reportReadError();
        return label;
    }
    rows_.removeIf([&](const SekiStudentRow& row) { return !attending.contains(row.student); });
    listed_.clear();
    for (const SekiStudentRow& row : rows_) listed_.insert(row.exam);
    return label;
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
