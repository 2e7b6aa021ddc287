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

QList<SiblingStudent> readStudents(SiblingReads& sibling, const QString& siblingName) {
    return sibling.rows(
        QStringLiteral("SELECT SchNummer, SchName, SchVorname, SchTutor, "
                       "SchSchule FROM Schueler WHERE SchJahrg = ?"),
        {siblingName}, [](const db::Query& q) {
            return SiblingStudent{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)};
        });
}

// Each student's course keys of a semester, in the sibling's order.
QHash<qint64, QList<qint64>> readEnrolments(SiblingReads& sibling, const QString& semester,
                                            const QString& siblingName) {
    return enrolmentsOf(
        sibling,
        QStringLiteral("SELECT SchNummer, KursNummer FROM KurseSch WHERE Semester = ? AND ") +
            kOfYearGroup,
        {semester, siblingName});
}

// The first course row of each course key the students take in the semester. withKind reads
// the course kind too.
QHash<qint64, SiblingCourse> readCourses(SiblingReads& sibling, const QString& semester,
                                         const QString& siblingName, bool withKind) {
    return coursesOf(sibling,
                     QStringLiteral("SELECT KursNummer, Fachkuerzel, LehrerKuerzel") +
                         (withKind ? QStringLiteral(", Kursart") : QString()) +
                         QStringLiteral(" FROM Kurse WHERE KursNummer IN (SELECT KursNummer FROM "
                                        "KurseSch WHERE Semester = ? AND ") +
                         kOfYearGroup + QStringLiteral(")"),
                     {semester, siblingName});
}

// The year group's subject codes in the sibling; nothing when it has no such year group.
[[nodiscard]] std::optional<QString> siblingSubjectCodes(SiblingReads& sibling,
                                                         const QString& siblingName) {
    const auto rows =
        sibling.rows(QStringLiteral("SELECT JahrgFaecher FROM Jahrgaenge WHERE Jahrgang = ?"),
                     {siblingName}, [](const db::Query& q) { return q.text(0); });
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// The tables a take-over reads; the presentation take-over reads other columns of the
// qualification table.
QList<SiblingTable> upperTables(bool presentations) {
    const auto optional = [](const char* name, const QStringList& columns) {
        return SiblingTable{QString::fromLatin1(name), columns, false};
    };
    return {
        {QStringLiteral("Jahrgaenge"),
         {QStringLiteral("Jahrgang"), QStringLiteral("JahrgFaecher")}},
        {QStringLiteral("Schueler"),
         {QStringLiteral("SchJahrg"), QStringLiteral("SchNummer"), QStringLiteral("SchName"),
          QStringLiteral("SchVorname"), QStringLiteral("SchTutor"), QStringLiteral("SchSchule")}},
        {QStringLiteral("Kurse"),
         {QStringLiteral("KursNummer"), QStringLiteral("Jahrgang"), QStringLiteral("KursSemester"),
          QStringLiteral("Fachkuerzel"), QStringLiteral("LehrerKuerzel"), QStringLiteral("Kursart"),
          QStringLiteral("Kursnr")}},
        {QStringLiteral("KurseSch"),
         {QStringLiteral("Semester"), QStringLiteral("SchNummer"), QStringLiteral("KursNummer")}},
        optional("Schule", {QStringLiteral("Schule"), QStringLiteral("SchuleKurz")}),
        optional("Lehrer", {QStringLiteral("LehrerKuerzel"), QStringLiteral("LehrerName"),
                            QStringLiteral("LehrerAnrede")}),
        optional("Faecher", {QStringLiteral("Fachkuerzel"), QStringLiteral("Fachname"),
                             QStringLiteral("FachAufgfeld"), QStringLiteral("FachZusatz")}),
        presentations
            ? optional("AbschlussSch1", {QStringLiteral("SchNummer"), QStringLiteral("PraesL1"),
                                         QStringLiteral("PraesSem1"), QStringLiteral("PraesL2"),
                                         QStringLiteral("PraesSem2")})
            : optional("AbschlussSch1",
                       {QStringLiteral("SchNummer"), QStringLiteral("PF1"), QStringLiteral("PF2"),
                        QStringLiteral("PF3"), QStringLiteral("PF4"), QStringLiteral("Praes")}),
        optional("NotenSch", {QStringLiteral("SchNummer"), QStringLiteral("Fachkuerzel"),
                              QStringLiteral("Niveau"), QStringLiteral("Semester")}),
    };
}

// What every take-over of the upper school takes besides its students: the year group's
// subject codes, the teachers and the exam subjects of the master list.
struct Common {
    QString siblingCodes;
    std::optional<QList<Teacher>> teachers;  // nothing: the sibling keeps none
    QList<Subject> subjects;
};

Common readCommon(SiblingReads& sibling, const QString& siblingCodes) {
    Common c;
    c.siblingCodes = siblingCodes;
    if (sibling.has(QStringLiteral("Lehrer"))) c.teachers = readTeachers(sibling);
    for (const SiblingSubject& s : readSubjects(sibling))
        if (isExamSubject(s)) c.subjects.append({s.code, s.name});
    return c;
}

// The new year group's row and the master data, the first steps of a take-over's unit.
void storeCommon(db::UnitOfWork& unit, const Common& c, const QString& kind, const QString& year,
                 bool add, bool placeholder) {
    if (!add)
        insertYearGroup(unit, {g.Jhrg, kind, globalsModule::leadingWholeNumber(year), g.Schule,
                               g.schuleKurz, c.siblingCodes, std::nullopt});
    if (c.teachers) addTeachers(unit, *c.teachers, placeholder);
    addSubjects(unit, c.subjects);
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
    QHash<std::pair<qint64, QString>, QString> levels;  // by student and subject as stored
};

AbiturData readAbiturData(SiblingReads& sibling, const QString& siblingName,
                          const QString& semester) {
    AbiturData d;
    d.students = readStudents(sibling, siblingName);
    if (sibling.has(QStringLiteral("AbschlussSch1"))) {
        const auto qualifications = sibling.rows(
            SelAbschl1(QStringLiteral("PF1, PF2, PF3, PF4, Praes")), {siblingName},
            [](const db::Query& q) {
                return std::pair<qint64, Qualification>(
                    q.integer(0), {{q.text(1), q.text(2), q.text(3), q.text(4)}, q.integer(5)});
            });
        for (const auto& [student, row] : qualifications)
            if (!d.qualifications.contains(student)) d.qualifications.insert(student, row);
    }
    d.enrolments = readEnrolments(sibling, semester, siblingName);
    d.courses = readCourses(sibling, semester, siblingName, true);
    if (!sibling.has(QStringLiteral("NotenSch"))) return d;
    const auto levels = sibling.rows(
        QStringLiteral("SELECT SchNummer, Fachkuerzel, Niveau FROM NotenSch WHERE Semester = ? "
                       "AND ") +
            kOfYearGroup,
        {semester, siblingName}, [](const db::Query& q) {
            return std::pair<std::pair<qint64, QString>, QString>({q.integer(0), q.text(1)},
                                                                  q.text(2));
        });
    for (const auto& [key, level] : levels)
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
// 4. Sibling student numbers are kept.
void SchuelerUebernehmen(db::UnitOfWork& unit, const AbiturData& d) {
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
}

// The sibling's courses of the semester, the ones KurseUebernehmen may copy.
QList<CourseCopy> readCourseCopies(SiblingReads& sibling, const QString& siblingName,
                                   const QString& semester) {
    return courseCopies(
        sibling,
        QStringLiteral("SELECT KursNummer, Kursart, Fachkuerzel, Kursnr, LehrerKuerzel FROM Kurse "
                       "WHERE Jahrgang = ? AND KursSemester = ? ORDER BY Fachkuerzel"),
        {siblingName, semester});
}

// Copies the sibling's courses of the semester that a student of any year group takes as an
// exam-subject course, then removes the exam records without subject, in all year groups.
void KurseUebernehmen(db::UnitOfWork& unit, const QList<CourseCopy>& courses) {
    if (!courses.isEmpty()) {
        QSet<qint64> taken;
        db::Query q = unit.select(
            QStringLiteral("SELECT KursNummer1 FROM Schueler WHERE KursNummer1 IS NOT NULL UNION "
                           "SELECT KursNummer2 FROM Schueler WHERE KursNummer2 IS NOT NULL UNION "
                           "SELECT KursNummer3 FROM Schueler WHERE KursNummer3 IS NOT NULL UNION "
                           "SELECT KursNummer4 FROM Schueler WHERE KursNummer4 IS NOT NULL"));
        while (unit.next(q)) taken.insert(q.integer(0));
        for (const CourseCopy& c : courses) {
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
}

// The steps every take-over starts with: the sibling's tables, its school (taken at once), the
// sibling year group. Nothing, after the message, when the take-over cannot go on.
[[nodiscard]] std::optional<QString> startTakeOver(SiblingReads& sibling,
                                                   const QString& siblingName, SiblingRun& stop) {
    stop = SiblingRun::Stopped;
    if (const auto school = readSchool(sibling)) {
        g.Schule = school->name;
        g.schuleKurz = school->shortName;
    }
    const std::optional<QString> codes = siblingSubjectCodes(sibling, siblingName);
    if (sibling.failed()) {
        sibling.report();
        return std::nullopt;
    }
    if (!codes) {
        Dialogs::message(QStringLiteral("Der Jahrgang existiert nicht. Stimmt die Bezeichnung?"));
        stop = SiblingRun::NoYearGroup;
    }
    return codes;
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
    const auto tables = readableTables(g.MorvelinDB, upperTables(false));
    if (!tables) return SiblingRun::Stopped;
    SiblingReads sibling(g.MorvelinDB, *tables);
    SiblingRun stop = SiblingRun::Stopped;
    const std::optional<QString> siblingCodes = startTakeOver(sibling, siblingName, stop);
    if (!siblingCodes) return stop;
    const QString semesterText = QString::number(semester);
    const Common common = readCommon(sibling, *siblingCodes);
    const AbiturData data = readAbiturData(sibling, siblingName, semesterText);
    const QList<CourseCopy> courses = readCourseCopies(sibling, siblingName, semesterText);
    if (sibling.failed()) {
        sibling.report();
        return SiblingRun::Stopped;
    }

    // One unit: a failed step leaves the year group as it was before.
    db::UnitOfWork unit(g.PruefungDB);
    storeCommon(unit, common, QStringLiteral("Abi"), year, add, !add);
    storeSubjectList(unit, add, add ? QString() : *siblingCodes);
    SchuelerUebernehmen(unit, data);
    KurseUebernehmen(unit, courses);
    return unit.commit() ? SiblingRun::Imported : SiblingRun::Stopped;
}

SiblingRun ImportMorvelinPP(const QString& siblingName, qint64 semester, const QString& year,
                            bool add) {
    const auto tables = readableTables(g.MorvelinDB, upperTables(true));
    if (!tables) return SiblingRun::Stopped;
    SiblingReads sibling(g.MorvelinDB, *tables);
    SiblingRun stop = SiblingRun::Stopped;
    const std::optional<QString> siblingCodes = startTakeOver(sibling, siblingName, stop);
    if (!siblingCodes) return stop;
    const Common common = readCommon(sibling, *siblingCodes);

    const QString semesterText = QString::number(semester);
    const QList<SiblingStudent> students = readStudents(sibling, siblingName);
    QHash<qint64, Presentations> presentations;
    if (sibling.has(QStringLiteral("AbschlussSch1"))) {
        const auto rows =
            sibling.rows(SelAbschl1(QStringLiteral("PraesL1, PraesSem1, PraesL2, PraesSem2")),
                         {siblingName}, [](const db::Query& q) {
                             return std::pair<qint64, Presentations>(
                                 q.integer(0), {q.text(1), q.integer(2), q.text(3), q.integer(4)});
                         });
        for (const auto& [student, row] : rows)
            if (!presentations.contains(student)) presentations.insert(student, row);
    }
    const QHash<qint64, QList<qint64>> enrolments =
        readEnrolments(sibling, semesterText, siblingName);
    const QHash<qint64, SiblingCourse> courses =
        readCourses(sibling, semesterText, siblingName, false);
    if (sibling.failed()) {
        sibling.report();
        return SiblingRun::Stopped;
    }

    // One unit: a failed step leaves the year group as it was before.
    db::UnitOfWork unit(g.PruefungDB);
    storeCommon(unit, common, QStringLiteral("PrL"), year, add, false);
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
    return unit.commit() ? SiblingRun::Imported : SiblingRun::Stopped;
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
