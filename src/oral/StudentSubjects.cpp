#include "oral/StudentSubjects.h"

#include "shell/CourseRows.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/ExamRecord.h"
#include "shell/Lookups.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QHash>

namespace oral {

using globalsModule::ExamRecord;
using globalsModule::g;

namespace {

// The exam-subject numbers of the rows that have an exam record: row 4 always, rows 5 and 6 in
// a lower-secondary year group.
QList<std::pair<int, int>> oralRows() {
    QList<std::pair<int, int>> rows{{3, 4}};
    if (g.SEKIOk) rows << std::pair{4, 2} << std::pair{5, 3};
    return rows;
}

}  // namespace

std::optional<globalsModule::NamedStudents> filteredStudents(
    const printing::StudentFilter& filter) {
    // The list's read belongs to this unit, which reports its failure once.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    auto students = printing::writtenStudents(filter);
    if (!read.commit() || !students) return std::nullopt;
    return students;
}

std::optional<std::optional<StudentSubjects>> loadStudentSubjects(qint64 number) {
    const int rowCount = g.SEKIOk ? 6 : 4;
    // The student and his courses in one unit: one wait for a held file, one message.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto found = globalsModule::firstStudentRows({number});
    if (!found || !found->contains(number)) {
        if (!read.commit()) return std::nullopt;
        return std::optional<StudentSubjects>();
    }
    const globalsModule::StudentRow stored = found->value(number);
    StudentSubjects s;
    s.name = stored.surname;
    s.firstName = stored.firstName;
    s.group = stored.group(g.SEKIOk);
    s.school = stored.school;
    s.target = stored.target;
    s.presentation = stored.presentation == 2;
    QStringList codes;
    QList<qint64> courseNumbers;
    for (int n = 0; n < rowCount; ++n) {
        const globalsModule::StudentRow::Subject& subject = stored.subjects[size_t(n)];
        codes << subject.code;
        SubjectRow row;
        row.examiner = subject.examiner;
        if (subject.course != 0) row.courseNumber = QString::number(subject.course);
        courseNumbers << subject.course;
        s.rows << row;
    }

    // The courses of all rows in one read.
    const auto courses = globalsModule::firstCourseRows(courseNumbers);
    if (!read.commit() || !courses) return std::nullopt;

    for (int i = 0; i < rowCount; ++i) {
        // The lookup shows its message for an unknown code, row after row; a failed read (its
        // one message shown) loads nothing.
        const auto subject = globalsModule::Fachname(codes.at(i));
        if (!subject) return std::nullopt;
        s.rows[i].subject = *subject;
        const qint64 c = courseNumbers.at(i);
        if (c != 0 && courses->contains(c))
            s.rows[i].course =
                courses->value(c).subject + QLatin1Char(' ') + courses->value(c).designation;
    }
    return s;
}

namespace {

// Subject names to codes, a lookup for each name converted, so that an unknown name is
// reported once per place that receives it; remembers a lookup that could not read.
class SubjectCodes {
  public:
    QString operator()(const QString& name) {
        const auto found = globalsModule::FachKurz(name);
        if (!found) unread_ = true;
        return found.value_or(name);
    }
    bool unread() const { return unread_; }

  private:
    bool unread_ = false;
};

struct Statement {
    QString sql;
    QVariantList values;
};

// The update of the student's row: his names, group, school and subject rows, the
// presentation flag and, in a lower-secondary year group, the target and rows 5 and 6.
Statement studentUpdate(const StudentEntry& e, qint64 studentRow, SubjectCodes& code) {
    const bool lower = g.SEKIOk;
    Statement u{QStringLiteral("UPDATE Schueler SET Name = ?, Vorname = ?, %1 = ?, SchSchule = ?")
                    .arg(lower ? QStringLiteral("Klasse") : QStringLiteral("Tutor")),
                {e.name, e.firstName, e.group, e.school}};
    const auto addRow = [&](int i) {
        const QString k = QString::number(i + 1);
        u.sql += QStringLiteral(", PF%1 = ?, L%1 = ?, KursNummer%1 = ?").arg(k);
        u.values << code(e.rows[i].subject) << e.rows[i].examiner
                 << globalsModule::leadingWholeNumber(e.rows[i].courseNumber);
    };
    for (int i = 0; i < 4; ++i) addRow(i);
    u.sql += QStringLiteral(", Praes = ?");
    u.values << qint64(e.presentation ? 2 : 1);
    if (lower) {
        u.sql += QStringLiteral(", Abschl = ?");
        u.values << e.target;
        for (int i = 4; i < 6; ++i) addRow(i);
    }
    u.sql += QStringLiteral(" WHERE rowid = ?");
    u.values << studentRow;
    return u;
}

// An oral exam the save writes: its exam-subject number, subject code and examiner.
struct OralExam {
    int prf = 0;
    QString subject;
    QString examiner;
};

// The rows with an exam record whose subject is filled.
QList<OralExam> oralExams(const StudentEntry& e, SubjectCodes& code) {
    QList<OralExam> exams;
    for (const auto& [row, prf] : oralRows())
        if (!e.rows[row].subject.isEmpty())
            exams << OralExam{prf, code(e.rows[row].subject), e.rows[row].examiner};
    return exams;
}

// A new record: a single exam, or the presentation exam of exam subject 4.
void insertOralExam(db::UnitOfWork& unit, const StudentEntry& e, const OralExam& exam) {
    const bool presentation = exam.prf == 4 && e.presentation;
    const qint64 number =
        unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
    unit.exec(QStringLiteral("INSERT INTO Pruefungen (PruefNummer, Jahrgang, SchNummer, PrF, Fach, "
                             "Ref, Abschl, PruefArt, PLaenge, BLaenge, PAnzSch, GruppNr, "
                             "PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, 0, 0, 0, 0)"),
              {number, g.Jhrg, e.number, exam.prf, exam.subject, exam.examiner, e.target,
               presentation ? 2 : 1, g.mLaenge, presentation ? g.BeratPP : g.berat[1]});
}

// The stored record of that row and kind: subject, examiner and target always; exam subject 4
// outside groups and sequences also becomes a single or presentation exam.
void updateOralExam(db::UnitOfWork& unit, const StudentEntry& e, const OralExam& exam,
                    qint64 examRow, qint64 kind) {
    const QString common = QStringLiteral("UPDATE Pruefungen SET Abschl = ?, Fach = ?, Ref = ?");
    const QVariantList commonValues{e.target, exam.subject, exam.examiner};
    const QString single = QStringLiteral(
        ", PAnzSch = 1, GruppNr = 0, PruefNrSch1 = 0, PruefNrSch2 = 0, "
        "PruefNrSch3 = 0, PruefNrSch4 = 0, PruefNrSch5 = 0");
    const QString where = QStringLiteral(" WHERE rowid = ?");
    if (exam.prf != 4 || ExamRecord::isGroupKind(kind) || ExamRecord::isSequenceKind(kind)) {
        // Oral exams 2 and 3, and members of a group or sequence, keep everything else.
        unit.exec(common + where, commonValues + QVariantList{examRow});
    } else if (e.presentation) {
        unit.exec(
            common + single + QStringLiteral(", PruefArt = 2, PLaenge = ?, BLaenge = ?") + where,
            commonValues + QVariantList{g.mLaenge, g.BeratPP, examRow});
    } else if (ExamRecord::isSingleKind(kind)) {
        unit.exec(common + single + QStringLiteral(", PLaenge = ?, BLaenge = ?") + where,
                  commonValues + QVariantList{g.mLaenge, g.berat[1], examRow});
    } else {
        unit.exec(common + single + where, commonValues + QVariantList{examRow});
    }
}

// The student's first record of that exam subject, inserted or updated.
void writeOralExam(db::UnitOfWork& unit, const StudentEntry& e, const OralExam& exam) {
    qint64 examRow = 0;
    qint64 kind = 0;
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid, PruefArt FROM Pruefungen WHERE Jahrgang = ? AND PrF "
                           "= ? AND SchNummer = ? ORDER BY rowid LIMIT 1"),
            {g.Jhrg, exam.prf, e.number});
        if (unit.next(q)) {
            examRow = q.integer(0);
            kind = q.integer(1);
        }
    }
    if (!unit.ok()) return;
    if (examRow == 0)
        insertOralExam(unit, e, exam);
    else
        updateOralExam(unit, e, exam, examRow, kind);
}

}  // namespace

SaveOutcome saveStudentSubjects(const StudentEntry& e) {
    const auto found = globalsModule::firstStudentRows({e.number});
    if (!found) return SaveOutcome::Failed;
    if (!found->contains(e.number)) return SaveOutcome::NotFound;

    // Every subject column converts its own name; the lookups are done before the unit holds
    // the database, and a lookup that could not read stores nothing.
    SubjectCodes code;
    const Statement student = studentUpdate(e, found->value(e.number).rowid, code);
    const QList<OralExam> exams = oralExams(e, code);
    if (code.unread()) return SaveOutcome::Failed;

    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(student.sql, student.values);
    for (const OralExam& exam : exams) {
        if (!unit.ok()) break;
        writeOralExam(unit, e, exam);
    }
    return unit.commit() ? SaveOutcome::Saved : SaveOutcome::Failed;
}

bool cleanUpStudents() {
    db::UnitOfWork unit(g.PruefungDB);
    // Of equal names and first names in the current year group the one stored first keeps its
    // name; a NULL first name equals nothing, as the statement compares it.
    unit.exec(QStringLiteral("UPDATE Schueler SET Name = '' WHERE Jahrgang = ? AND Name <> '' AND "
                             "EXISTS (SELECT 1 FROM Schueler AS f WHERE f.Jahrgang = "
                             "Schueler.Jahrgang AND f.Name = Schueler.Name AND f.Vorname = "
                             "Schueler.Vorname AND f.rowid < Schueler.rowid)"),
              {g.Jhrg});
    unit.exec(QStringLiteral("DELETE FROM Schueler WHERE Name = '' OR Name IS NULL"));
    return unit.commit();
}

}  // namespace oral
