#include "imports/UpperSiblingImport.h"

#include "imports/SiblingDatabase.h"
#include "imports/SiblingMasterData.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QSet>
#include <array>

namespace imports {

using globalsModule::g;

namespace {

// The students of the sibling year group that is the query's last parameter. The sibling
// treats student numbers and course keys as unique across its whole database.
const QString kOfYearGroup =
    QStringLiteral("SchNummer IN (SELECT SchNummer FROM Schueler WHERE SchJahrg = ?)");

struct SiblingStudent {
    qint64 number = 0;
    QString name;
    QString firstName;
    QString tutor;
    QString school;
};

QList<SiblingStudent> readStudents(db::Database& sibling, const QString& siblingName) {
    return siblingRows(
               sibling,
               QStringLiteral("SELECT SchNummer, SchName, SchVorname, SchTutor, "
                              "SchSchule FROM Schueler WHERE SchJahrg = ?"),
               {siblingName},
               [](const db::Query& q) {
                   return SiblingStudent{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)};
               })
        .value_or(QList<SiblingStudent>());
}

// Each student's course keys of a semester, in the sibling's order.
QHash<qint64, QList<qint64>> readEnrolments(db::Database& sibling, const QString& semester,
                                            const QString& siblingName) {
    return enrolmentsOf(sibling,
                        QStringLiteral(
                            "SELECT SchNummer, KursNummer FROM KurseSch WHERE Semester = ? AND ") +
                            kOfYearGroup,
                        {semester, siblingName})
        .value_or(QHash<qint64, QList<qint64>>());
}

// The first course row of each course key the students take in the semester. withKind reads
// the course kind too.
QHash<qint64, SiblingCourse> readCourses(db::Database& sibling, const QString& semester,
                                         const QString& siblingName, bool withKind) {
    return coursesOf(sibling,
                     QStringLiteral("SELECT KursNummer, Fachkuerzel, LehrerKuerzel") +
                         (withKind ? QStringLiteral(", Kursart") : QString()) +
                         QStringLiteral(" FROM Kurse WHERE KursNummer IN (SELECT KursNummer FROM "
                                        "KurseSch WHERE Semester = ? AND ") +
                         kOfYearGroup + QStringLiteral(")"),
                     {semester, siblingName});
}

// The year group's row in the sibling, or nothing (after the message) when there is none.
std::optional<QString> siblingSubjectCodes(db::Database& sibling, const QString& siblingName) {
    const auto rows = siblingRows(
        sibling, QStringLiteral("SELECT JahrgFaecher FROM Jahrgaenge WHERE Jahrgang = ?"),
        {siblingName}, [](const db::Query& q) { return q.text(0); });
    if (!rows || rows->isEmpty()) {
        Dialogs::message(QStringLiteral("Der Jahrgang existiert nicht. Stimmt die Bezeichnung?"));
        return std::nullopt;
    }
    return rows->first();
}

void takeSchool(db::Database& sibling) {
    if (const auto school = readSchool(sibling)) {
        g.Schule = school->name;
        g.schuleKurz = school->shortName;
    }
}

// The new year group's row, a unit of its own; false when it was rolled back.
bool createYearGroup(const QString& kind, const QString& year, const QString& siblingCodes) {
    db::UnitOfWork unit(g.PruefungDB);
    insertYearGroup(unit, {g.Jhrg, kind, globalsModule::leadingWholeNumber(year), g.Schule,
                           g.schuleKurz, siblingCodes, std::nullopt});
    return unit.commit();
}

// The teachers and the exam subjects of the master list, each a unit of its own; a sibling
// table that cannot be read adds nothing.
void takeMasterData(db::Database& sibling, bool placeholder) {
    if (const auto teachers = readTeachers(sibling)) {
        db::UnitOfWork unit(g.PruefungDB);
        addTeachers(unit, *teachers, placeholder);
        (void)unit.commit();
    }
    if (const auto subjects = readSubjects(sibling)) {
        QList<Subject> taken;
        for (const SiblingSubject& s : *subjects)
            if (isExamSubject(s)) taken.append({s.code, s.name});
        db::UnitOfWork unit(g.PruefungDB);
        addSubjects(unit, taken);
        (void)unit.commit();
    }
}

// The subject list of the target: in add mode its own stored codes, else the codes the shared
// state holds, followed by the sibling's.
void storeSubjectList(db::UnitOfWork& unit, bool add, const QString& siblingCodes) {
    const QStringList codes = add ? storedSubjectCodes(unit, g.Jhrg) : loadedSubjectCodes();
    unit.exec(QStringLiteral("UPDATE Jahrgaenge SET Faecher = ? WHERE Jahrgang = ?"),
              {yearGroupSubjects(codes, siblingCodes), g.Jhrg});
}

QString schoolOf(const SiblingStudent& s) {
    return s.school.isEmpty() ? g.Schule : s.school;
}

struct Qualification {
    std::array<QString, 4> subjects;  // PF1 to PF4
    qint64 praes = 0;
};

// A course found for an exam subject: its teacher, key and (subjects 1 to 3) the level.
struct Slot {
    bool set = false;
    QString teacher;
    qint64 course = 0;
    QString level;
};

// What the Abitur take-over reads of the sibling's students of one semester.
struct AbiturData {
    QList<SiblingStudent> students;
    QHash<qint64, Qualification> qualifications;
    QHash<qint64, QList<qint64>> enrolments;
    QHash<qint64, SiblingCourse> courses;
    QHash<std::pair<qint64, QString>, QString> levels;  // by student and subject as written
};

AbiturData readAbiturData(db::Database& sibling, const QString& siblingName,
                          const QString& semester) {
    AbiturData d;
    d.students = readStudents(sibling, siblingName);
    const auto qualifications = siblingRows(
        sibling, SelAbschl1(QStringLiteral("PF1, PF2, PF3, PF4, Praes")), {siblingName},
        [](const db::Query& q) {
            return std::pair<qint64, Qualification>(
                q.integer(0), {{q.text(1), q.text(2), q.text(3), q.text(4)}, q.integer(5)});
        });
    for (const auto& [student, row] :
         qualifications.value_or(QList<std::pair<qint64, Qualification>>()))
        if (!d.qualifications.contains(student)) d.qualifications.insert(student, row);
    d.enrolments = readEnrolments(sibling, semester, siblingName);
    d.courses = readCourses(sibling, semester, siblingName, true);
    const auto levels = siblingRows(
        sibling,
        QStringLiteral("SELECT SchNummer, Fachkuerzel, Niveau FROM NotenSch WHERE Semester = ? "
                       "AND ") +
            kOfYearGroup,
        {semester, siblingName}, [](const db::Query& q) {
            return std::pair<std::pair<qint64, QString>, QString>({q.integer(0), q.text(1)},
                                                                  q.text(2));
        });
    for (const auto& [key, level] :
         levels.value_or(QList<std::pair<std::pair<qint64, QString>, QString>>()))
        if (!d.levels.contains(key)) d.levels.insert(key, level);
    return d;
}

// The course of each exam subject among the student's courses of the semester (HoleSchKurse):
// the first exam subject a course's subject equals, letter case ignored, takes it; a later
// course of the same exam subject wins, and an empty exam subject takes none. Only a course taught
// at both levels (a kind ending in "3") looks up the student's level.
std::array<Slot, 4> HoleSchKurse(const AbiturData& d, qint64 student,
                                 const std::array<QString, 4>& subjects) {
    std::array<Slot, 4> matched;
    for (const qint64 key : d.enrolments.value(student)) {
        const auto course = d.courses.constFind(key);
        if (course == d.courses.cend()) continue;
        for (int n = 0; n < 4; ++n) {
            if (subjects[n].isEmpty() ||
                course->subject.compare(subjects[n], Qt::CaseInsensitive) != 0)
                continue;
            Slot& slot = matched[n];
            slot = {true, course->teacher, key, QString()};
            if (n < 3 && course->kind.endsWith(QLatin1Char('3')))
                slot.level = d.levels.value({student, subjects[n]});
            break;
        }
    }
    return matched;
}

// The students with their exam subjects, courses, levels and the exam record of exam subject
// 4, one unit. Sibling student numbers are kept.
void SchuelerUebernehmen(const AbiturData& d) {
    db::UnitOfWork unit(g.PruefungDB);
    qint64 exam = unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer")) - 1;
    for (const SiblingStudent& s : d.students) {
        if (!unit.ok()) break;
        ++exam;
        Cells student{
            {QStringLiteral("Jahrgang"), g.Jhrg}, {QStringLiteral("SchNummer"), s.number},
            {QStringLiteral("Name"), s.name},     {QStringLiteral("Vorname"), s.firstName},
            {QStringLiteral("Tutor"), s.tutor},   {QStringLiteral("SchSchule"), schoolOf(s)}};
        NewExam record{exam, 1, s.number, QString(), 4, QString(), 0, {}, {}};
        const auto qualification = d.qualifications.constFind(s.number);
        if (qualification != d.qualifications.cend()) {
            for (int n = 0; n < 4; ++n)
                student.append({QStringLiteral("PF%1").arg(n + 1), qualification->subjects[n]});
            const bool presentation = qualification->praes == 1;
            student.append({QStringLiteral("Praes"), presentation ? 2 : 1});
            record.kind = presentation ? 2 : 1;
            record.subject = qualification->subjects[3];
            const std::array<Slot, 4> matched = HoleSchKurse(d, s.number, qualification->subjects);
            for (int n = 0; n < 4; ++n) {
                if (!matched[n].set) continue;
                student.append({QStringLiteral("L%1").arg(n + 1), matched[n].teacher});
                student.append({QStringLiteral("KursNummer%1").arg(n + 1), matched[n].course});
                if (n < 3) student.append({QStringLiteral("Niv%1").arg(n + 1), matched[n].level});
            }
            if (matched[3].set) record.examiner = matched[3].teacher;
        }
        insertExam(unit, record);
        insertRow(unit, QStringLiteral("Schueler"), student);
    }
    (void)unit.commit();
}

// Copies the sibling's courses of the semester that a student of any year group takes as an
// exam-subject course, then removes the exam records without subject, in all year groups.
void KurseUebernehmen(db::Database& sibling, const QString& siblingName, const QString& semester) {
    const auto courses = courseCopies(
        sibling,
        QStringLiteral("SELECT KursNummer, Kursart, Fachkuerzel, Kursnr, LehrerKuerzel FROM Kurse "
                       "WHERE Jahrgang = ? AND KursSemester = ? ORDER BY Fachkuerzel"),
        {siblingName, semester});
    db::UnitOfWork unit(g.PruefungDB);
    if (courses && !courses->isEmpty()) {
        QSet<qint64> taken;
        db::Query q = unit.select(
            QStringLiteral("SELECT KursNummer1 FROM Schueler WHERE KursNummer1 IS NOT NULL UNION "
                           "SELECT KursNummer2 FROM Schueler WHERE KursNummer2 IS NOT NULL UNION "
                           "SELECT KursNummer3 FROM Schueler WHERE KursNummer3 IS NOT NULL UNION "
                           "SELECT KursNummer4 FROM Schueler WHERE KursNummer4 IS NOT NULL"));
        while (unit.next(q)) taken.insert(q.integer(0));
        for (const CourseCopy& c : *courses) {
            if (!unit.ok()) break;
            if (!taken.contains(c.key)) continue;
            insertRow(unit, QStringLiteral("Kurse"),
                      {{QStringLiteral("Jahrgang"), g.Jhrg},
                       {QStringLiteral("KursNummer"), c.key},
                       {QStringLiteral("KursArt"), c.kind},
                       {QStringLiteral("FachKuerzel"), c.subject},
                       {QStringLiteral("KursNr"), c.designation},
                       {QStringLiteral("LehrerKuerzel"), c.teacher},
                       {QStringLiteral("Tag"), QStringLiteral("")},
                       {QStringLiteral("Zeit"), 0},
                       {QStringLiteral("Raum"), QStringLiteral("")}});
        }
    }
    unit.exec(QStringLiteral("DELETE FROM Pruefungen WHERE Fach = ''"));
    (void)unit.commit();
}

}  // namespace

QString SelAbschl1(const QString& columns) {
    return QStringLiteral("SELECT SchNummer, ") + columns +
           QStringLiteral(" FROM AbschlussSch1 WHERE ") + kOfYearGroup;
}

QString HolePL(const std::optional<Presentations>& row, qint64 semester) {
    if (!row) return {};
    if (semester < 3) return row->semester1 > 0 ? row->subject1 : QString();
    return row->semester2 > 0 ? row->subject2 : row->subject1;
}

SiblingRun ImportMorvelin(const QString& siblingName, qint64 semester, const QString& year,
                          bool add) {
    db::Database& sibling = g.MorvelinDB;
    takeSchool(sibling);
    const std::optional<QString> siblingCodes = siblingSubjectCodes(sibling, siblingName);
    if (!siblingCodes) return SiblingRun::NoYearGroup;
    if (!add && !createYearGroup(QStringLiteral("Abi"), year, *siblingCodes))
        return SiblingRun::Stopped;
    takeMasterData(sibling, !add);
    {
        db::UnitOfWork unit(g.PruefungDB);
        storeSubjectList(unit, add, add ? QString() : *siblingCodes);
        (void)unit.commit();
    }
    const QString semesterText = QString::number(semester);
    SchuelerUebernehmen(readAbiturData(sibling, siblingName, semesterText));
    KurseUebernehmen(sibling, siblingName, semesterText);
    return SiblingRun::Imported;
}

SiblingRun ImportMorvelinPP(const QString& siblingName, qint64 semester, const QString& year,
                            bool add) {
    db::Database& sibling = g.MorvelinDB;
    takeSchool(sibling);
    const std::optional<QString> siblingCodes = siblingSubjectCodes(sibling, siblingName);
    if (!siblingCodes) return SiblingRun::NoYearGroup;
    if (!add && !createYearGroup(QStringLiteral("PrL"), year, *siblingCodes))
        return SiblingRun::Stopped;
    takeMasterData(sibling, false);

    const QString semesterText = QString::number(semester);
    const QList<SiblingStudent> students = readStudents(sibling, siblingName);
    QHash<qint64, Presentations> presentations;
    const auto rows =
        siblingRows(sibling, SelAbschl1(QStringLiteral("PraesL1, PraesSem1, PraesL2, PraesSem2")),
                    {siblingName}, [](const db::Query& q) {
                        return std::pair<qint64, Presentations>(
                            q.integer(0), {q.text(1), q.integer(2), q.text(3), q.integer(4)});
                    });
    for (const auto& [student, row] : rows.value_or(QList<std::pair<qint64, Presentations>>()))
        if (!presentations.contains(student)) presentations.insert(student, row);
    const QHash<qint64, QList<qint64>> enrolments =
        readEnrolments(sibling, semesterText, siblingName);
    const QHash<qint64, SiblingCourse> courses =
        readCourses(sibling, semesterText, siblingName, false);

    db::UnitOfWork unit(g.PruefungDB);
    storeSubjectList(unit, add, add ? QString() : *siblingCodes);
    qint64 exam = unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer")) - 1;
    for (const SiblingStudent& s : students) {
        if (!unit.ok()) break;
        const auto found = presentations.constFind(s.number);
        const QString subject =
            HolePL(found == presentations.cend() ? std::nullopt : std::optional(*found), semester);
        // The first course of the semester in the presentation subject gives the examiner.
        std::optional<std::pair<qint64, QString>> course;
        for (const qint64 key : enrolments.value(s.number)) {
            const auto c = courses.constFind(key);
            if (!subject.isEmpty() && c != courses.cend() &&
                c->subject.compare(subject, Qt::CaseInsensitive) == 0) {
                course = {key, c->teacher};
                break;
            }
        }
        insertExam(
            unit,
            {++exam, 2, s.number, subject, 4, course ? course->second : QString(), {}, {}, {}});
        Cells student{
            {QStringLiteral("SchNummer"), s.number}, {QStringLiteral("Jahrgang"), g.Jhrg},
            {QStringLiteral("Name"), s.name},        {QStringLiteral("Vorname"), s.firstName},
            {QStringLiteral("Tutor"), s.tutor},      {QStringLiteral("SchSchule"), schoolOf(s)},
            {QStringLiteral("PF4"), subject}};
        if (course) {
            student.append({QStringLiteral("L4"), course->second});
            student.append({QStringLiteral("KursNummer4"), course->first});
        }
        insertRow(unit, QStringLiteral("Schueler"), student);
    }
    (void)unit.commit();
    return SiblingRun::Imported;
}

bool SchImportAbi(const UpperPanel& p) {
    if (!globalsModule::ConfirmImport(QStringLiteral("Schüler"))) return false;
    if (globalsModule::leadingWholeNumber(p.year) <= 2009) {
        Dialogs::message(QStringLiteral("Bitte das Jahr des Abiturs eingeben."));
        globalsModule::setKindFlags(false, g.SEKIOk, g.PLOk);
        return false;
    }
    if (p.semester < 0) {
        Dialogs::message(
            QStringLiteral("Die Semesterangabe für die Datenübernahme ist nicht korrekt."));
        globalsModule::setKindFlags(false, g.SEKIOk, g.PLOk);
        return false;
    }
    // Making the name current closes the working windows of the old year group; one may refuse.
    if (!globalsModule::setYearGroup(p.target)) return false;
    if (!readyToTakeOver(p.siblingName, p.target, p.add)) return true;
    if (!globalsModule::ConfirmImport(p.target)) return true;
    if (openSibling(g.MorvelinDB, QStringLiteral("Morvelin"), QStringLiteral("Morvelin.rbd")) !=
        SiblingOpen::Connected)
        return true;
    if (p.presentations)
        ImportMorvelinPP(p.siblingName, p.semester + 1, p.year, p.add);
    else
        ImportMorvelin(p.siblingName, p.semester == 0 ? 3 : 4, p.year, p.add);
    return true;
}

}  // namespace imports
