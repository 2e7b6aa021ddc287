#include "imports/YearGroupImport.h"

namespace imports {

namespace {

// The columns of the exam-subject examSubjects 1 to 6: subject, teacher, course.
// clang-format off
const std::array<std::array<const char*, 3>, 7> kSlotColumns = {{
    {nullptr, nullptr, nullptr},
    {"PF1", "L1", "KursNummer1"},
    {"PF2", "L2", "KursNummer2"},
    {"PF3", "L3", "KursNummer3"},
    {"PF4", "L4", "KursNummer4"},
    {"PF5", "L5", "KursNummer5"},
    {"PF6", "L6", "KursNummer6"},
}};
// clang-format on

QVariant orNull(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

// Runs one statement once for each list of values, prepared once.
bool execEach(db::UnitOfWork& unit, const QString& sql, const QList<QVariantList>& rows) {
    if (!unit.ok()) return false;
    if (rows.isEmpty()) return true;
    db::Query q = unit.prepare(sql);
    if (!q.isValid()) {
        unit.fail();
        return false;
    }
    for (const QVariantList& values : rows) {
        q.reset();
        q.bindAll(values);
        if (!q.exec()) {
            unit.fail();
            return false;
        }
    }
    return true;
}

}  // namespace

YearGroupImport::YearGroupImport(db::UnitOfWork& unit, const QString& jhrg)
    : unit_(unit), jhrg_(jhrg) {
    nextCourse_ = unit_.nextNumber(QStringLiteral("Kurse"), QStringLiteral("KursNummer"));
    nextStudent_ = unit_.nextNumber(QStringLiteral("Schueler"), QStringLiteral("SchNummer"));
    nextExam_ = unit_.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));

    db::Query courses = unit_.select(
        QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                       "WHERE Jahrgang = ? ORDER BY rowid"),
        {jhrg_});
    const QStringList keyColumns = {QStringLiteral("KursArt"), QStringLiteral("FachKuerzel"),
                                    QStringLiteral("KursNr"), QStringLiteral("LehrerKuerzel")};
    while (unit_.next(courses)) {
        QStringList key;
        bool complete = true;
        for (const QString& column : keyColumns) {
            // A NULL never equals a looked-up text (globalsModule::CourseRow reads it as "").
            complete = complete && !courses.isNull(column);
            key << courses.text(column);
        }
        if (complete && !courseByKey_.contains(key))
            courseByKey_.insert(key, courses.integer(QStringLiteral("KursNummer")));
    }

    db::Query students = unit_.select(
        QStringLiteral("SELECT rowid, SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? "
                       "ORDER BY rowid"),
        {jhrg_});
    while (unit_.next(students)) {
        if (students.isNull(QStringLiteral("Name")) || students.isNull(QStringLiteral("Vorname")))
            continue;
        const QPair<QString, QString> name{students.text(QStringLiteral("Name")),
                                           students.text(QStringLiteral("Vorname"))};
        if (studentByName_.contains(name)) continue;
        Student s;
        s.rowid = students.integer(QStringLiteral("rowid"));
        s.number = students.integer(QStringLiteral("SchNummer"));
        studentByName_.insert(name, students_.size());
        students_.append(s);
    }
}

qint64 YearGroupImport::HoleKursnummer(const QString& kind, const QString& subject,
                                       const QString& designation, const QString& teacher) {
    const QStringList key = {kind, subject, designation, teacher};
    if (const auto it = courseByKey_.constFind(key); it != courseByKey_.cend()) return *it;
    const qint64 number = nextCourse_++;
    courseByKey_.insert(key, number);
    newCourses_.append({number, key});
    return number;
}

void YearGroupImport::ImportZeileSpeichern(const QString& name, const QString& firstName,
                                           const QString& tutor, qint64 n, qint64 flag,
                                           const QString& subject, const QString& teacher,
                                           qint64 course, const std::optional<QString>& school) {
    if (n < 1 || n > 6) return;
    ++rowsTaken_;
    const QPair<QString, QString> key{name, firstName};
    qsizetype index = studentByName_.value(key, -1);
    if (index < 0) {
        Student s;
        s.number = nextStudent_++;
        s.name = name;
        s.firstName = firstName;
        s.tutor = tutor;
        s.school = school;
        index = students_.size();
        studentByName_.insert(key, index);
        students_.append(s);
    }
    Student& s = students_[index];
    s.changed = true;
    s.examSubjects[n] = {true, subject, teacher, course};
    if (n != 4) return;
    const qint64 praes = flag == 1 ? 2 : 1;
    s.praes = praes;
    exams_.append({nextExam_++, praes, s.number, subject, teacher});
}

bool YearGroupImport::write() {
    QList<QVariantList> courses;
    for (const Course& c : newCourses_)
        courses.append({jhrg_, c.number, c.key.at(0), c.key.at(1), c.key.at(2), c.key.at(3),
                        QString(), 0, QString()});
    execEach(
        unit_,
        QStringLiteral("INSERT INTO Kurse (Jahrgang, KursNummer, KursArt, FachKuerzel, KursNr, "
                       "LehrerKuerzel, Tag, Zeit, Raum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        courses);

    QList<QVariantList> added;
    for (const Student& s : students_) {
        if (s.rowid != 0) {
            if (!s.changed) continue;
            // A student who was found keeps every column but the examSubjects and Praes set here.
            QStringList sets;
            QVariantList values;
            for (int n = 1; n <= 6; ++n) {
                if (!s.examSubjects[n].set) continue;
                for (int k = 0; k < 3; ++k)
                    sets << QString::fromLatin1(kSlotColumns[n][k]) + QStringLiteral(" = ?");
                values << s.examSubjects[n].subject << s.examSubjects[n].teacher
                       << s.examSubjects[n].course;
            }
            if (s.praes) {
                sets << QStringLiteral("Praes = ?");
                values << *s.praes;
            }
            values << s.rowid;
            execEach(unit_,
                     QStringLiteral("UPDATE Schueler SET ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE rowid = ?"),
                     {values});
            continue;
        }
        QVariantList values{s.number, jhrg_, s.tutor, s.name, s.firstName};
        for (int n = 1; n <= 6; ++n) {
            const Slot& slot = s.examSubjects[n];
            if (slot.set)
                values << slot.subject << slot.teacher << slot.course;
            else
                values << QVariant() << QVariant() << QVariant();
        }
        values << (s.praes ? QVariant(*s.praes) : QVariant()) << orNull(s.school);
        added.append(values);
    }
    execEach(
        unit_,
        QStringLiteral("INSERT INTO Schueler (SchNummer, Jahrgang, Tutor, Name, Vorname, "
                       "PF1, L1, KursNummer1, PF2, L2, KursNummer2, PF3, L3, KursNummer3, "
                       "PF4, L4, KursNummer4, PF5, L5, KursNummer5, PF6, L6, KursNummer6, "
                       "Praes, SchSchule) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        added);

    QList<QVariantList> exams;
    for (const Exam& e : exams_)
        exams.append({e.number, jhrg_,     e.kind,    e.student, 0,         0,         0,
                      0,        0,         0,         QString(), QString(), QString(), e.subject,
                      4,        e.teacher, QString(), QString(), QString(), 1});
    // PAnzSch 1: the oral settings turn a record of 0 examinees into a single exam, which
    // would lose a presentation exam.
    execEach(
        unit_,
        QStringLiteral("INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, SchNummer, "
                       "GruppNr, PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, "
                       "PruefNrSch5, Tag, Zeit, Raum, Fach, PrF, Ref, Korref, Vors, Zusatz, "
                       "PAnzSch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?)"),
        exams);
    return unit_.ok();
}

}  // namespace imports
