/*
 * Copies one year group from a sibling database into the exam database. SchImportSEKI checks the
 * panel, sets g.Stufe, makes the target current and opens g.SEKDB; ImportSEKI relies on that
 * state. All reading comes first, into lists and hashes, and one unit of work then writes along
 * the standard or the gymnasium path. Both paths join in memory: enrolments give a student's
 * course keys, the courses give each key's subject and teacher, and a course whose subject equals
 * an exam subject fills that subject's slot. A Run carries the choices from the reads to the
 * writes.
 */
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

// The fields stand in the order of the columns selected in readStudents, which fills them by
// position; a new field needs its column at the same place.
struct Student {
    qint64 number = 0;
    QString name;
    QString firstName;
    QString form;    // Klasse
    // The standard path stores this as the student's Abschl and passes it to the oral exam
    // records; the gymnasium path stores "MSA" instead.
    QString target;  // Prognose
};

// What one take-over reads of the sibling's students.
struct Run {
    // Only narrows the reads. Rows written carry g.Jhrg, which may be a different name.
    QString siblingName;
    // Enrolments and courses are looked up by this full code, exam registrations by the grade
    // alone; the grade is also what stored students and courses get as Stufe.
    QString code;    // grade and half-year, "091" to "102"
    QString grade;   // its first two characters
    QString filter;  // the qualification of the standard path's students and exams; empty: all
    bool allOral = false;  // a new year group of a "StS" school: every exam subject is oral
    qint64 exam = 0;       // the last exam number given
};

// Values are bound by position, so the filter's condition and its value are added together, after
// the year group. With the filter "ESA" only students whose Prognose equals it come back.
QList<Student> readStudents(SiblingReads& sibling, const Run& run) {
    QString sql = QStringLiteral(
        "SELECT SchNummer, Name, Vorname, Klasse, Prognose FROM Schueler WHERE Jahrgang = ?");
    QVariantList values{run.siblingName};
    if (!run.filter.isEmpty()) {
        sql += QStringLiteral(" AND Prognose = ?");
        values << run.filter;
    }
    return sibling.rows(sql, values, [](const db::Query& q) {
        return Student{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)};
    });
}

// The paths look a student up with value(), so one without an entry here simply has no courses.
QHash<qint64, QList<qint64>> readEnrolments(SiblingReads& sibling, const Run& run) {
    return enrolmentsOf(
        sibling,
        QStringLiteral("SELECT SchNummer, KursNummer FROM KurseSch WHERE Stufe = ? AND ") +
            kOfYearGroup,
        {run.code, run.siblingName});
}

// Selects courses by their enrolments and not by their own Jahrgang, so a course kept under
// another year group is found too when one of these students attends it. The code comes before the
// name because the Stufe placeholder precedes the one in kOfYearGroup.
QHash<qint64, SiblingCourse> readCourses(SiblingReads& sibling, const Run& run) {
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
    // Slot 0 is for German, slot 1 for maths and slot 2 for the further subject; slot n becomes
    // exam subject n + 1.
    std::array<Exam, 3> exams;
};

QHash<qint64, Registrations> readRegistrations(SiblingReads& sibling, const Run& run) {
    QHash<qint64, Registrations> registrations;
    // Without this optional table the hash stays empty, and the students are still taken over, but
    // with no exam subjects.
    if (!sibling.has(QStringLiteral("Pruefungen"))) return registrations;
    QString sql =
        QStringLiteral("SELECT SchNummer, Fach, muendl FROM Pruefungen WHERE KlStufe = ?");
    QVariantList values{run.grade};
    if (!run.filter.isEmpty()) {
        sql += QStringLiteral(" AND Abschl = ?");
        values << run.filter;
    }
    // This condition ends the statement, so the name is the last value. With a filter the values
    // are, for example, "10", "MSA" and the name.
    sql += QStringLiteral(" AND ") + kOfYearGroup;
    values << run.siblingName;
    struct Row {
        qint64 student = 0;
        QVariant subject;
        bool oral = false;
    };
    const auto rows = sibling.rows(sql, values, [](const db::Query& q) {
        return Row{q.integer(0), q.value(1), q.integer(2) == 1};
    });
    for (const Row& row : rows) {
        // The codes "Deu" and "Mat" are compared exactly, as the sibling's own query would.
        if (!row.subject.isValid()) continue;
        const QString subject = row.subject.toString();
        const int kind = subject == QLatin1String("Deu")   ? 0
                         : subject == QLatin1String("Mat") ? 1
                                                           : 2;
        // The first access creates the student's entry. The first row of each kind wins: Eng
        // followed by Frz leaves Eng in slot 2 and Frz is ignored, so the order in which the rows
        // arrive decides.
        Registrations::Exam& exam = registrations[row.student].exams[kind];
        if (!exam.found) exam = {true, subject, row.oral};
    }
    return registrations;
}

// Exam subjects 1 to 6 of a student: the registrations, and the oral ones again.
std::array<QString, 6> examSubjects(const Registrations& r, bool allOral) {
    // An empty string means that there is no such exam subject. Deu written, Mat oral and Eng
    // written give Deu, Mat, Eng, empty, Mat, empty; with allOral the last three become Deu, Mat,
    // Eng.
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
    // All six columns are named even where a subject is empty; index 0 becomes PF1.
    for (int n = 0; n < 6; ++n) cells.append({QStringLiteral("PF%1").arg(n + 1), subjects[n]});
    return cells;
}

// The course matched to each exam subject; a later course of a subject replaces an earlier one.
struct Matched {
    struct Course {
        // Tells an unmatched slot from a matched course whose teacher is empty.
        bool set = false;
        QString teacher;
        qint64 key = 0;
    };
    std::array<Course, 6> courses;

    void take(int n, const SiblingCourse& course, qint64 key) {
        courses[n] = {true, course.teacher, key};
    }
    // Unmatched slots add no cells, so the insert does not name their columns. The count at the
    // end of standardPath accordingly skips course numbers that come back null.
    void addTo(Cells& cells) const {
        for (int n = 0; n < 6; ++n) {
            if (!courses[n].set) continue;
            cells.append({QStringLiteral("L%1").arg(n + 1), courses[n].teacher});
            cells.append({QStringLiteral("KursNummer%1").arg(n + 1), courses[n].key});
        }
    }
};

// What the standard path reads of the sibling.
struct StandardData {
    QList<Student> students;
    QHash<qint64, Registrations> registrations;
    QHash<qint64, QList<qint64>> enrolments;
    QHash<qint64, SiblingCourse> courses;
    // Candidates only: standardPath stores those that some student has as the course of exam
    // subject 1, 2 or 3.
    QList<CourseCopy> copies;
};

// The reads run one after another without a check between them. ImportSEKI asks sibling.failed()
// once afterwards, before it writes, so incomplete data does not get into the exam database.
StandardData readStandard(SiblingReads& sibling, const Run& run) {
    StandardData d;
    d.students = readStudents(sibling, run);
    d.registrations = readRegistrations(sibling, run);
    d.enrolments = readEnrolments(sibling, run);
    d.courses = readCourses(sibling, run);
    // Unlike readCourses, this goes by the course's own Jahrgang and Stufe.
    d.copies = courseCopies(
        sibling,
        QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                       "WHERE Jahrgang = ? AND Stufe = ?"),
        {run.siblingName, run.code});
    return d;
}

// The standard path: every student of the sibling year group (or of the chosen qualification)
// with the exam subjects of the registrations, the courses that match them, an oral exam
// record for each course of an oral exam subject; then the courses the year group's students
// take as written exam subjects.
void standardPath(db::UnitOfWork& unit, const StandardData& d, Run& run) {
    // One below the number handed out, because each record increments the counter before using it:
    // 41 stores 40 here and gives the first record 41. The counter runs on across all students, so
    // no two records of a run share a number.
    run.exam = unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer")) - 1;
    for (const Student& s : d.students) {
        // A failed write ends the loop early; ImportSEKI learns the outcome from unit.commit().
        if (!unit.ok()) return;
        const std::array<QString, 6> subjects =
            examSubjects(d.registrations.value(s.number), run.allOral);
        Matched matched;
        // Suppose a student attends courses 12 and 17, in that order, both in Mat, and Mat is an
        // oral subject. Each course fills slots 1 and 4 in turn, so the student's row ends up with
        // 17, while two exam records are inserted, one with each course's teacher.
        for (const qint64 key : d.enrolments.value(s.number)) {
            const auto course = d.courses.constFind(key);
            if (course == d.courses.cend()) continue;
            for (int n = 0; n < 6; ++n) {
                // The empty test is needed because an absent exam subject is an empty string and
                // would match a course without a subject.
                if (subjects[n].isEmpty() ||
                    course->subject.compare(subjects[n], Qt::CaseInsensitive) != 0)
                    continue;
                matched.take(n, *course, key);
                if (n >= 3)
                    insertExam(unit, {++run.exam, 1, s.number, subjects[n], kOralPrF[n - 3],
                                      course->teacher, g.mLaenge, g.berat.value(1), s.target});
            }
        }
        // The row can only be built once all enrolments have been seen, since addTo appends the
        // last match of each slot.
        Cells cells = studentCells(s, run, s.target, subjects);
        matched.addTo(cells);
        insertRow(unit, QStringLiteral("Schueler"), cells);
    }

    // With no candidates the count would serve nothing, and after a failed write no further
    // statement is tried.
    if (d.copies.isEmpty() || !unit.ok()) return;
    // Every student of the year group counts, those stored before this take-over too.
    QHash<qint64, qint64> examinees;
    // Reading through the unit includes the students inserted above, which are not committed yet;
    // the count therefore has to follow the loop.
    db::Query q = unit.select(
        QStringLiteral("SELECT KursNummer1, KursNummer2, KursNummer3 FROM Schueler WHERE "
                       "Jahrgang = ?"),
        {g.Jhrg});
    while (unit.next(q)) {
        // The set counts a student once per course, even when two exam subjects name the same one:
        // 12, 12 and null add one to course 12 and nothing else.
        QSet<qint64> keys;
        for (int i = 0; i < 3; ++i)
            if (q.value(i).isValid()) keys.insert(q.integer(i));
        for (const qint64 key : keys) ++examinees[key];
    }
    for (const CourseCopy& c : d.copies) {
        // value() gives 0 for a course that no row named, and such a course is not copied.
        // Otherwise the count is stored as KursSchZ.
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

// What the grammar schools' path reads of the sibling.
struct GymnasiumData {
    QList<Student> students;
    QSet<qint64> registered;  // for the MSA exams
    QHash<qint64, QList<qint64>> enrolments;
    QHash<qint64, SiblingCourse> courses;
};

GymnasiumData readGymnasium(SiblingReads& sibling, const Run& run) {
    GymnasiumData d;
    d.students = readStudents(sibling, run);
    // With no students the other reads are needless. If the list is empty because the read failed,
    // ImportSEKI still notices through sibling.failed().
    if (d.students.isEmpty()) return d;
    // Without this optional table nobody counts as registered, and gymnasiumPath stores no
    // student.
    if (sibling.has(QStringLiteral("MSAPruefung")))
        for (const qint64 n :
             sibling.rows(QStringLiteral("SELECT SchNummer FROM MSAPruefung WHERE ") + kOfYearGroup,
                          {run.siblingName}, [](const db::Query& q) { return q.integer(0); }))
            d.registered.insert(n);
    d.enrolments = readEnrolments(sibling, run);
    d.courses = readCourses(sibling, run);
    return d;
}

// The path of the grammar schools' MSA: the students registered for the MSA exams, with German,
// maths and English as exam subjects and their courses; no exam records, no courses.
void gymnasiumPath(db::UnitOfWork& unit, const GymnasiumData& d, const Run& run) {
    // The second half repeats the first, so slot n + 3 holds the same subject as slot n. Unlike on
    // the standard path, the subjects do not depend on the student.
    const std::array<QString, 6> subjects = {QStringLiteral("Deu"), QStringLiteral("Mat"),
                                             QStringLiteral("Eng"), QStringLiteral("Deu"),
                                             QStringLiteral("Mat"), QStringLiteral("Eng")};
    for (const Student& s : d.students) {
        if (!unit.ok()) return;
        // The filter is empty on this path, so readStudents returned students of every
        // qualification; the registration does the selecting.
        if (!d.registered.contains(s.number)) continue;
        Matched matched;
        for (const qint64 key : d.enrolments.value(s.number)) {
            const auto course = d.courses.constFind(key);
            if (course == d.courses.cend()) continue;
            // Three comparisons are enough, as a match also fills the repeated slot: a course in
            // Mat goes into slots 1 and 4.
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

// The lists have to cover the columns named by the queries here. A query that gains a column needs
// it added, so that readableTables refuses a file without it, or leaves out an optional table,
// before a read can fail halfway. The queries on Pruefungen and MSAPruefung are guarded by
// sibling.has() because those tables may be absent.
QList<SiblingTable> lowerTables() {
    const auto table = [](const char* name, const QStringList& columns, bool required = true) {
        return SiblingTable{QString::fromLatin1(name), columns, required};
    };
    return {
        table("Jahrgaenge", {QStringLiteral("Jahrgang"), QStringLiteral("JahrgSchulform")}),
        // Without its teachers the take-over cannot go on.
        table("Lehrer", {QStringLiteral("LehrerKuerzel"), QStringLiteral("LehrerName"),
                         QStringLiteral("LehrerAnrede")}),
        table("Schueler",
              {QStringLiteral("Jahrgang"), QStringLiteral("SchNummer"), QStringLiteral("Name"),
               QStringLiteral("Vorname"), QStringLiteral("Klasse"), QStringLiteral("Prognose")}),
        table("Kurse",
              {QStringLiteral("KursNummer"), QStringLiteral("Jahrgang"), QStringLiteral("Stufe"),
               QStringLiteral("FachKuerzel"), QStringLiteral("LehrerKuerzel"),
               QStringLiteral("KursArt"), QStringLiteral("KursNr")}),
        table("KurseSch",
              {QStringLiteral("Stufe"), QStringLiteral("SchNummer"), QStringLiteral("KursNummer")}),
        table("Schule", {QStringLiteral("Schule"), QStringLiteral("SchuleKurz")}, false),
        table("Pruefungen",
              {QStringLiteral("KlStufe"), QStringLiteral("Fach"), QStringLiteral("SchNummer"),
               QStringLiteral("muendl"), QStringLiteral("Abschl")},
              false),
        table("MSAPruefung", {QStringLiteral("SchNummer")}, false),
    };
}

}  // namespace

SiblingRun ImportSEKI(const QString& siblingName, const QString& choice, const QString& year,
                      bool add) {
    // When this gives nothing, the user has already been told why.
    const auto tables = readableTables(g.SEKDB, lowerTables());
    if (!tables) return SiblingRun::Stopped;
    SiblingReads sibling(g.SEKDB, *tables);
    Run run;
    run.siblingName = siblingName;
    run.code = g.Stufe;
    // "102" gives the code "102" and the grade "10".
    run.grade = g.Stufe.left(2);
    // Whole texts are compared, so "MSA (Gym)" does not also set the filter "MSA"; like "alle", it
    // leaves the filter empty.
    const bool gymnasium = choice.compare(QLatin1String("MSA (Gym)"), Qt::CaseInsensitive) == 0;
    if (choice.compare(QLatin1String("ESA"), Qt::CaseInsensitive) == 0)
        run.filter = QStringLiteral("ESA");
    else if (choice.compare(QLatin1String("MSA"), Qt::CaseInsensitive) == 0)
        run.filter = QStringLiteral("MSA");

    // Everything is read before anything is written: a sibling without the year group or a
    // failed read leaves the exam database as it was.
    const QList<Teacher> teachers = readTeachers(sibling);
    const School school = readSchool(sibling).value_or(School());
    const QStringList forms =
        sibling.rows(QStringLiteral("SELECT JahrgSchulform FROM Jahrgaenge WHERE Jahrgang = ?"),
                     {siblingName}, [](const db::Query& q) { return q.text(0); });
    // A failed read can leave the list empty as well. Asking failed() first keeps it from being
    // told as an unknown year group; it is reported below instead.
    if (!sibling.failed() && forms.isEmpty()) {
        Dialogs::message(QStringLiteral("Der Jahrgang existiert nicht. Stimmt die Bezeichnung?"));
        return SiblingRun::NoYearGroup;
    }
    const QString form = forms.value(0);
    // In add mode the flag stays false even for such a school, and exam subjects 4 to 6 come only
    // from registrations marked as oral.
    if (!add) run.allOral = form.compare(QLatin1String("StS"), Qt::CaseInsensitive) == 0;
    const GymnasiumData gymnasiumData = gymnasium ? readGymnasium(sibling, run) : GymnasiumData();
    const StandardData standardData = gymnasium ? StandardData() : readStandard(sibling, run);
    // The one check for all the reads above; it has to stay ahead of the unit of work.
    if (sibling.failed()) {
        sibling.report();
        return SiblingRun::Stopped;
    }

    db::UnitOfWork unit(g.PruefungDB);
    addSubjects(unit, kCoreSubjects);
    addTeachers(unit, teachers, true);
    // In add mode the year group's row is already there, which targetNameFits has checked, and it
    // is left as it is.
    if (!add)
        insertYearGroup(unit,
                        {g.Jhrg, QStringLiteral("SEKI"), globalsModule::leadingWholeNumber(year),
                         school.name, school.shortName,
                         run.allOral ? QStringLiteral("Deu, Mat, Eng")
                                     : QStringLiteral("Deu, Mat, Eng, Frz, Spa, Lat"),
                         form});
    if (gymnasium)
        gymnasiumPath(unit, gymnasiumData, run);
    else
        standardPath(unit, standardData, run);
    return unit.commit() ? SiblingRun::Imported : SiblingRun::Stopped;
}

// False is returned only while the target is not yet current. Once setYearGroup has accepted it,
// every way out returns true, even a refusal, a cancelled chooser or a stopped import, so true
// does not mean that anything was imported.
bool SchImportSEKI(const LowerPanel& p) {
    if (!p.grade9 && !p.grade10) {
        Dialogs::message(QStringLiteral("Klassenstufe fehlt oder ist falsch."));
        return false;
    }
    // 2011 is the first year accepted.
    if (p.year.isEmpty() || globalsModule::leadingWholeNumber(p.year) <= 2010) {
        Dialogs::message(QStringLiteral("Bitte das Jahr der Prüfungen eingeben (links)."));
        return false;
    }
    // Grade 9 wins if both grades are set. Grade 9 in the first half-year gives "091", grade 10 in
    // the second "102". ImportSEKI takes its code from here, so this has to be set before it runs.
    g.Stufe = (p.grade9 ? QStringLiteral("09") : QStringLiteral("10")) +
              (p.firstHalf ? QStringLiteral("1") : QStringLiteral("2"));
    // Making the name current closes the working windows of the old year group; one may refuse.
    if (!globalsModule::setYearGroup(p.target)) return false;
    // The backup copy is part of this step, so it is made before the user is asked to confirm.
    if (!readyToTakeOver(p.siblingName, p.target, p.add)) return true;
    if (!globalsModule::ConfirmImport(p.siblingName)) return true;
    if (openSibling(g.SEKDB, QStringLiteral("Tessaril"), QStringLiteral("Tessaril.rbd")) !=
        SiblingOpen::Connected)
        return true;
    ImportSEKI(p.siblingName, p.choice, p.year, p.add);
    return true;
}

}  // namespace imports
