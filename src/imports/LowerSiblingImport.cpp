#include "imports/LowerSiblingImport.h"

#include "imports/SiblingDatabase.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QSet>
#include <array>

namespace imports {

using globalsModule::g;

namespace {

// The students of the sibling year group that is the query's last parameter.
const QString kOfYearGroup =
    QStringLiteral("SchNummer IN (SELECT SchNummer FROM Schueler WHERE Jahrgang = ?)");

// clang-format off
const QList<Subject> kCoreSubjects = {
    {QStringLiteral("Deu"), QStringLiteral("Deutsch")},
    {QStringLiteral("Mat"), QStringLiteral("Mathematik")},
    {QStringLiteral("Eng"), QStringLiteral("Englisch")},
    {QStringLiteral("Frz"), QStringLiteral("Französisch")},
    {QStringLiteral("Lat"), QStringLiteral("Latein")},
    {QStringLiteral("Rus"), QStringLiteral("Russisch")},
    {QStringLiteral("Spa"), QStringLiteral("Spanisch")},
};
// clang-format on

// Exam subjects 4, 5 and 6 are the oral exams of subjects 1, 2 and 3; their records carry
// these exam-subject numbers.
constexpr std::array<qint64, 3> kOralPrF = {4, 2, 3};

struct Student {
    qint64 number = 0;
    QString name;
    QString firstName;
    QString form;    // Klasse
    QString target;  // Prognose
};

// What one take-over reads of the sibling's students.
struct Run {
    QString siblingName;
    QString code;    // grade and half-year, "091" to "102"
    QString grade;   // its first two characters
    QString filter;  // the qualification of the standard path's students and exams; empty: all
    bool allOral = false;  // a new year group of a "StS" school: every exam subject is oral
    qint64 exam = 0;       // the last exam number given
};

QList<Student> readStudents(db::Database& sibling, const Run& run) {
    QString sql = QStringLiteral(
        "SELECT SchNummer, Name, Vorname, Klasse, Prognose FROM Schueler WHERE Jahrgang = ?");
    QVariantList values{run.siblingName};
    if (!run.filter.isEmpty()) {
        sql += QStringLiteral(" AND Prognose = ?");
        values << run.filter;
    }
    return siblingRows(sibling, sql, values,
                       [](const db::Query& q) {
                           return Student{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)};
                       })
        .value_or(QList<Student>());
}

std::optional<QHash<qint64, QList<qint64>>> readEnrolments(db::Database& sibling, const Run& run) {
    return enrolmentsOf(
        sibling,
        QStringLiteral("SELECT SchNummer, KursNummer FROM KurseSch WHERE Stufe = ? AND ") +
            kOfYearGroup,
        {run.code, run.siblingName});
}

QHash<qint64, SiblingCourse> readCourses(db::Database& sibling, const Run& run) {
    return coursesOf(sibling,
                     QStringLiteral("SELECT KursNummer, FachKuerzel, LehrerKuerzel FROM Kurse "
                                    "WHERE KursNummer IN (SELECT KursNummer FROM KurseSch WHERE "
                                    "Stufe = ? AND ") +
                         kOfYearGroup + QStringLiteral(")"),
                     {run.code, run.siblingName});
}

// A student's first exam registration in German, in maths and in a further subject.
struct Registrations {
    struct Exam {
        bool found = false;
        QString subject;
        bool oral = false;
    };
    std::array<Exam, 3> exams;
};

QHash<qint64, Registrations> readRegistrations(db::Database& sibling, const Run& run) {
    QString sql =
        QStringLiteral("SELECT SchNummer, Fach, muendl FROM Pruefungen WHERE KlStufe = ?");
    QVariantList values{run.grade};
    if (!run.filter.isEmpty()) {
        sql += QStringLiteral(" AND Abschl = ?");
        values << run.filter;
    }
    sql += QStringLiteral(" AND ") + kOfYearGroup;
    values << run.siblingName;
    struct Row {
        qint64 student = 0;
        QVariant subject;
        bool oral = false;
    };
    QHash<qint64, Registrations> registrations;
    const auto rows = siblingRows(sibling, sql, values, [](const db::Query& q) {
        return Row{q.integer(0), q.value(1), q.integer(2) == 1};
    });
    for (const Row& row : rows.value_or(QList<Row>())) {
        // The codes "Deu" and "Mat" are compared exactly, as the sibling's own query would.
        if (!row.subject.isValid()) continue;
        const QString subject = row.subject.toString();
        const int kind = subject == QLatin1String("Deu")   ? 0
                         : subject == QLatin1String("Mat") ? 1
                                                           : 2;
        Registrations::Exam& exam = registrations[row.student].exams[kind];
        if (!exam.found) exam = {true, subject, row.oral};
    }
    return registrations;
}

// Exam subjects 1 to 6 of a student: the registrations, and the oral ones again.
std::array<QString, 6> examSubjects(const Registrations& r, bool allOral) {
    std::array<QString, 6> subjects;
    for (int n = 0; n < 3; ++n) {
        const Registrations::Exam& exam = r.exams[n];
        if (!exam.found) continue;
        subjects[n] = exam.subject;
        if (exam.oral || allOral) subjects[n + 3] = exam.subject;
    }
    return subjects;
}

Cells studentCells(const Student& s, const Run& run, const QString& target,
                   const std::array<QString, 6>& subjects) {
    Cells cells{{QStringLiteral("Jahrgang"), g.Jhrg}, {QStringLiteral("SchNummer"), s.number},
                {QStringLiteral("Name"), s.name},     {QStringLiteral("Vorname"), s.firstName},
                {QStringLiteral("Klasse"), s.form},   {QStringLiteral("Stufe"), run.grade},
                {QStringLiteral("Abschl"), target}};
    for (int n = 0; n < 6; ++n) cells.append({QStringLiteral("PF%1").arg(n + 1), subjects[n]});
    return cells;
}

// The course matched to each exam subject; a later course of a subject replaces an earlier one.
struct Matched {
    struct Course {
        bool set = false;
        QString teacher;
        qint64 key = 0;
    };
    std::array<Course, 6> courses;

    void take(int n, const SiblingCourse& course, qint64 key) {
        courses[n] = {true, course.teacher, key};
    }
    void addTo(Cells& cells) const {
        for (int n = 0; n < 6; ++n) {
            if (!courses[n].set) continue;
            cells.append({QStringLiteral("L%1").arg(n + 1), courses[n].teacher});
            cells.append({QStringLiteral("KursNummer%1").arg(n + 1), courses[n].key});
        }
    }
};

// The standard path: every student of the sibling year group (or of the chosen qualification)
// with the exam subjects of the registrations, the courses that match them, an oral exam
// record for each course of an oral exam subject; then the courses the year group's students
// take as written exam subjects.
void standardPath(db::UnitOfWork& unit, db::Database& sibling, Run& run) {
    run.exam = unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer")) - 1;
    const QList<Student> students = readStudents(sibling, run);
    const QHash<qint64, Registrations> registrations = readRegistrations(sibling, run);
    const auto enrolments = readEnrolments(sibling, run);
    const QHash<qint64, SiblingCourse> courses = readCourses(sibling, run);
    for (const Student& s : students) {
        if (!unit.ok()) return;
        const std::array<QString, 6> subjects =
            examSubjects(registrations.value(s.number), run.allOral);
        Matched matched;
        // Without enrolments (a failed read) the student is stored without examiners.
        for (const qint64 key : enrolments ? enrolments->value(s.number) : QList<qint64>()) {
            const auto course = courses.constFind(key);
            if (course == courses.cend()) continue;
            for (int n = 0; n < 6; ++n) {
                if (subjects[n].isEmpty() ||
                    course->subject.compare(subjects[n], Qt::CaseInsensitive) != 0)
                    continue;
                matched.take(n, *course, key);
                if (n >= 3)
                    insertExam(unit, {++run.exam, 1, s.number, subjects[n], kOralPrF[n - 3],
                                      course->teacher, g.mLaenge, g.berat.value(1), s.target});
            }
        }
        Cells cells = studentCells(s, run, s.target, subjects);
        matched.addTo(cells);
        insertRow(unit, QStringLiteral("Schueler"), cells);
    }

    const auto copies = courseCopies(
        sibling,
        QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                       "WHERE Jahrgang = ? AND Stufe = ?"),
        {run.siblingName, run.code});
    if (!copies || copies->isEmpty() || !unit.ok()) return;
    // Every student of the year group counts, those stored before this take-over too.
    QHash<qint64, qint64> examinees;
    db::Query q = unit.select(
        QStringLiteral("SELECT KursNummer1, KursNummer2, KursNummer3 FROM Schueler WHERE "
                       "Jahrgang = ?"),
        {g.Jhrg});
    while (unit.next(q)) {
        QSet<qint64> keys;
        for (int i = 0; i < 3; ++i)
            if (q.value(i).isValid()) keys.insert(q.integer(i));
        for (const qint64 key : keys) ++examinees[key];
    }
    for (const CourseCopy& c : *copies) {
        const qint64 count = examinees.value(c.key);
        if (count == 0) continue;
        insertRow(unit, QStringLiteral("Kurse"),
                  {{QStringLiteral("Jahrgang"), g.Jhrg},
                   {QStringLiteral("KursNummer"), c.key},
                   {QStringLiteral("KursArt"), c.kind},
                   {QStringLiteral("FachKuerzel"), c.subject},
                   {QStringLiteral("KursNr"), c.designation.trimmed()},
                   {QStringLiteral("LehrerKuerzel"), c.teacher},
                   {QStringLiteral("KursSchZ"), count},
                   {QStringLiteral("Tag"), QStringLiteral("")},
                   {QStringLiteral("Zeit"), 0},
                   {QStringLiteral("Raum"), QStringLiteral("")},
                   {QStringLiteral("Stufe"), run.grade}});
    }
}

// The path of the grammar schools' MSA: the students registered for the MSA exams, with German,
// maths and English as exam subjects and their courses; no exam records, no courses.
void gymnasiumPath(db::UnitOfWork& unit, db::Database& sibling, const Run& run) {
    const QList<Student> students = readStudents(sibling, run);
    if (students.isEmpty()) return;
    QSet<qint64> registered;
    const auto msa = siblingRows(
        sibling, QStringLiteral("SELECT SchNummer FROM MSAPruefung WHERE ") + kOfYearGroup,
        {run.siblingName}, [](const db::Query& q) { return q.integer(0); });
    for (const qint64 n : msa.value_or(QList<qint64>())) registered.insert(n);
    const auto enrolments = readEnrolments(sibling, run);
    if (!enrolments) return;  // no student can be stored without his courses being read
    const QHash<qint64, SiblingCourse> courses = readCourses(sibling, run);
    const std::array<QString, 6> subjects = {QStringLiteral("Deu"), QStringLiteral("Mat"),
                                             QStringLiteral("Eng"), QStringLiteral("Deu"),
                                             QStringLiteral("Mat"), QStringLiteral("Eng")};
    for (const Student& s : students) {
        if (!unit.ok()) return;
        if (!registered.contains(s.number)) continue;
        Matched matched;
        for (const qint64 key : enrolments->value(s.number)) {
            const auto course = courses.constFind(key);
            if (course == courses.cend()) continue;
            for (int n = 0; n < 3; ++n) {
                if (course->subject.compare(subjects[n], Qt::CaseInsensitive) != 0) continue;
                matched.take(n, *course, key);
                matched.take(n + 3, *course, key);
            }
        }
        Cells cells = studentCells(s, run, QStringLiteral("MSA"), subjects);
        matched.addTo(cells);
        insertRow(unit, QStringLiteral("Schueler"), cells);
    }
}

}  // namespace

SiblingRun ImportSEKI(const QString& siblingName, const QString& choice, const QString& year,
                      bool add) {
    db::Database& sibling = g.SEKDB;
    Run run;
    run.siblingName = siblingName;
    run.code = g.Stufe;
    run.grade = g.Stufe.left(2);
    const bool gymnasium = choice.compare(QLatin1String("MSA (Gym)"), Qt::CaseInsensitive) == 0;
    if (choice.compare(QLatin1String("ESA"), Qt::CaseInsensitive) == 0)
        run.filter = QStringLiteral("ESA");
    else if (choice.compare(QLatin1String("MSA"), Qt::CaseInsensitive) == 0)
        run.filter = QStringLiteral("MSA");

    db::UnitOfWork unit(g.PruefungDB);
    addSubjects(unit, kCoreSubjects);
    const auto teachers = readTeachers(sibling);
    bool found = false;
    if (teachers) {
        addTeachers(unit, *teachers, true);
        const School school = readSchool(sibling).value_or(School());
        const auto forms = siblingRows(
            sibling, QStringLiteral("SELECT JahrgSchulform FROM Jahrgaenge WHERE Jahrgang = ?"),
            {siblingName}, [](const db::Query& q) { return q.text(0); });
        found = forms && !forms->isEmpty();
        if (found) {
            if (!add) {
                const QString form = forms->first();
                run.allOral = form.compare(QLatin1String("StS"), Qt::CaseInsensitive) == 0;
                insertYearGroup(
                    unit, {g.Jhrg, QStringLiteral("SEKI"), globalsModule::leadingWholeNumber(year),
                           school.name, school.shortName,
                           run.allOral ? QStringLiteral("Deu, Mat, Eng")
                                       : QStringLiteral("Deu, Mat, Eng, Frz, Spa, Lat"),
                           form});
            }
            if (gymnasium)
                gymnasiumPath(unit, sibling, run);
            else
                standardPath(unit, sibling, run);
        }
    }
    if (!unit.commit()) return SiblingRun::Stopped;
    if (teachers && !found) {
        Dialogs::message(QStringLiteral("Der Jahrgang existiert nicht. Stimmt die Bezeichnung?"));
        return SiblingRun::NoYearGroup;
    }
    return SiblingRun::Imported;
}

bool SchImportSEKI(const LowerPanel& p) {
    if (!p.grade9 && !p.grade10) {
        Dialogs::message(QStringLiteral("Klassenstufe fehlt oder ist falsch."));
        return false;
    }
    if (p.year.isEmpty() || globalsModule::leadingWholeNumber(p.year) <= 2010) {
        Dialogs::message(QStringLiteral("Bitte das Jahr der Prüfungen eingeben (links)."));
        return false;
    }
    g.Stufe = (p.grade9 ? QStringLiteral("09") : QStringLiteral("10")) +
              (p.firstHalf ? QStringLiteral("1") : QStringLiteral("2"));
    // Making the name current closes the working windows of the old year group; one may refuse.
    if (!globalsModule::setYearGroup(p.target)) return false;
    if (!readyToTakeOver(p.siblingName, p.target, p.add)) return true;
    if (!globalsModule::ConfirmImport(p.siblingName)) return true;
    if (openSibling(g.SEKDB, QStringLiteral("Tessaril"), QStringLiteral("Tessaril.rbd")) !=
        SiblingOpen::Connected)
        return true;
    ImportSEKI(p.siblingName, p.choice, p.year, p.add);
    return true;
}

}  // namespace imports
