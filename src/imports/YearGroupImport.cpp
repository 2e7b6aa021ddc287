/*
 * Works out an import in memory and stores the result in one pass. The constructor indexes the
 * year group's courses by their four values and its students by name. Import lines then look up or
 * add entries there, usually taking a course number from HoleKursnummer and passing it to
 * ImportZeileSpeichern. write() turns the collected courses, students and exams into statements,
 * and the caller's unit of work still has to be committed afterwards. Numbers are handed out
 * before anything is stored, so a student or exam can refer to a course that has no row yet.
 */
#include "imports/YearGroupImport.h"

#include <map>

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
    // An absent text becomes an invalid QVariant, which keeps "not given" apart from a text that
    // was given but is empty.
    return text ? QVariant(*text) : QVariant();
}

// Statements run many times in one unit, each prepared once and bound row by row, so that no
// list of all rows' values is ever built.
class Statements {
  public:
    explicit Statements(db::UnitOfWork& unit) : unit_(unit) {}

    // Runs sql with values; false (and the unit failed) when it did not run.
    bool exec(const QString& sql, const QVariantList& values) {
        // After the first failure every later call stops here, so a statement that could not be
        // prepared is not tried again although it stays in the map.
        if (!unit_.ok()) return false;
        auto it = prepared_.find(sql);
        // The SQL text itself is the key. The inserts have one text each; the student updates
        // differ by which of the six slots are set, so at most 63 texts arise, Praes always going
        // with slot 4.
        if (it == prepared_.end()) it = prepared_.emplace(sql, unit_.prepare(sql)).first;
        db::Query& q = it->second;
        if (!q.isValid()) {
            unit_.fail();
            return false;
        }
        // The statement may have run for an earlier row and must be reset before new values are
        // bound.
        q.reset();
        q.bindAll(values);
        if (q.exec()) return true;
        unit_.fail();
        return false;
    }

  private:
    db::UnitOfWork& unit_;
    std::map<QString, db::Query> prepared_;
};

}  // namespace

YearGroupImport::YearGroupImport(db::UnitOfWork& unit, const QString& jhrg)
    : unit_(unit), jhrg_(jhrg) {
    // From here on the counters advance in memory only, so rows added to these tables by other
    // code before write() could take the same numbers.
    nextCourse_ = unit_.nextNumber(QStringLiteral("Kurse"), QStringLiteral("KursNummer"));
    nextStudent_ = unit_.nextNumber(QStringLiteral("Schueler"), QStringLiteral("SchNummer"));
    nextExam_ = unit_.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));

    db::Query courses = unit_.select(
        QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                       "WHERE Jahrgang = ? ORDER BY rowid"),
        {jhrg_});
    // The order kind, subject, designation, teacher is shared with the key HoleKursnummer builds
    // and with the positions write() reads; change all three together.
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
        // Rows come in rowid order and a key already present is kept, so of two equal courses the
        // first one is used.
        if (complete && !courseByKey_.contains(key))
            courseByKey_.insert(key, courses.integer(QStringLiteral("KursNummer")));
    }

    db::Query students = unit_.select(
        QStringLiteral("SELECT rowid, SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? "
                       "ORDER BY rowid"),
        {jhrg_});
    while (unit_.next(students)) {
        // A student lacking either name cannot be matched by a line; a line with that name adds a
        // new student.
        if (students.isNull(QStringLiteral("Name")) || students.isNull(QStringLiteral("Vorname")))
            continue;
        const QPair<QString, QString> name{students.text(QStringLiteral("Name")),
                                           students.text(QStringLiteral("Vorname"))};
        if (studentByName_.contains(name)) continue;
        // Name, tutor and school stay empty in this record: for a found student the name only
        // serves as the key, and write() updates nothing but slots and Praes.
        Student s;
        s.rowid = students.integer(QStringLiteral("rowid"));
        s.number = students.integer(QStringLiteral("SchNummer"));
        studentByName_.insert(name, students_.size());
        students_.push_back(s);
    }
}

void YearGroupImport::expect(qsizetype lines) {
    // Only the hash is reserved, which spares it rehashing while it grows; the deque adds blocks
    // without moving its elements.
    studentByName_.reserve(studentByName_.size() + lines);
}

qint64 YearGroupImport::HoleKursnummer(const QString& kind, const QString& subject,
                                       const QString& designation, const QString& teacher) {
    const QStringList key = {kind, subject, designation, teacher};
    if (const auto it = courseByKey_.constFind(key); it != courseByKey_.cend()) return *it;
    // The new course enters the index at once, so a repeated line finds it. With nextCourse_ at
    // 41, the first line naming an unknown course gets 41 and the next equal line gets 41 again,
    // while another unknown course gets 42.
    const qint64 number = nextCourse_++;
    courseByKey_.insert(key, number);
    newCourses_.append({number, key});
    return number;
}

void YearGroupImport::ImportZeileSpeichern(const QString& name, const QString& firstName,
                                           const QString& tutor, qint64 n, qint64 flag,
                                           const QString& subject, const QString& teacher,
                                           qint64 course, const std::optional<QString>& school) {
    // This comes before the count and the lookup, so a line with another number neither counts as
    // taken nor adds a student.
    if (n < 1 || n > 6) return;
    ++rowsTaken_;
    const QPair<QString, QString> key{name, firstName};
    qsizetype index = studentByName_.value(key, -1);
    if (index < 0) {
        // Tutor and school are taken from the line that first names a new student; later lines for
        // the same name leave them as they are.
        Student s;
        s.number = nextStudent_++;
        s.name = name;
        s.firstName = firstName;
        s.tutor = tutor;
        s.school = school;
        index = students_.size();
        studentByName_.insert(key, index);
        students_.push_back(s);
    }
    Student& s = students_[index];
    s.changed = true;
    const qint32 slot = slotIndex(subject, teacher, course);
    // A later line for the same student and exam subject replaces the index set by an earlier one.
    s.examSubjects[n] = slot;
    if (n != 4) return;
    // The same value serves as the student's Praes and as the kind of the exam record: flag 1
    // gives 2, any other flag gives 1. The record refers to the student by number, which works for
    // found and new students alike.
    const qint64 praes = flag == 1 ? 2 : 1;
    s.praes = qint8(praes);
    exams_.append({nextExam_++, praes, s.number, slot});
}

// Returns the position of an equal slot or appends a new one. Slots are only ever appended, so an
// index held by a student or an exam stays valid until write().
qint32 YearGroupImport::slotIndex(const QString& subject, const QString& teacher, qint64 course) {
    Slot slot{subject, teacher, course};
    // Mostly the value of the line before: a course list names one course.
    if (!slots_.isEmpty() && slots_.last() == slot) return qint32(slots_.size() - 1);
    const auto it = slotIndexes_.constFind(slot);
    if (it != slotIndexes_.cend()) return *it;
    const auto index = qint32(slots_.size());
    // The hash takes its copy before the slot is moved into the list; the other way round it would
    // store emptied texts.
    slotIndexes_.insert(slot, index);
    slots_.append(std::move(slot));
    return index;
}

// Call it once, after the last line: the collected lists are not cleared, so a second call would
// insert the new rows again. The first statement that fails ends it.
bool YearGroupImport::write() {
    Statements statements(unit_);
    const QString newCourse = QStringLiteral(
        "INSERT INTO Kurse (Jahrgang, KursNummer, KursArt, FachKuerzel, KursNr, "
        "LehrerKuerzel, Tag, Zeit, Raum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Course& c : std::as_const(newCourses_))
        if (!statements.exec(newCourse, {jhrg_, c.number, c.key.at(0), c.key.at(1), c.key.at(2),
                                         c.key.at(3), QString(), 0, QString()}))
            return false;

    const QString newStudent = QStringLiteral(
        "INSERT INTO Schueler (SchNummer, Jahrgang, Tutor, Name, Vorname, "
        "PF1, L1, KursNummer1, PF2, L2, KursNummer2, PF3, L3, KursNummer3, "
        "PF4, L4, KursNummer4, PF5, L5, KursNummer5, PF6, L6, KursNummer6, "
        "Praes, SchSchule) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QVariantList values;
    for (const Student& s : std::as_const(students_)) {
        values.clear();
        if (s.rowid != 0) {
            // Students who were loaded but named by no line cost no statement.
            if (!s.changed) continue;
            // A student who was found keeps every column but the examSubjects and Praes set here.
            QString sets;
            // Column names and values are gathered in the same order. With only slot 2 set this
            // gives "PF2 = ?, L2 = ?, KursNummer2 = ?" and the three values of that slot; the
            // rowid follows last for the WHERE clause.
            for (int n = 1; n <= 6; ++n) {
                if (s.examSubjects[n] < 0) continue;
                for (int k = 0; k < 3; ++k)
                    sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) +
                            QString::fromLatin1(kSlotColumns[n][k]) + QStringLiteral(" = ?");
                const Slot& slot = slots_.at(s.examSubjects[n]);
                values << slot.subject << slot.teacher << slot.course;
            }
            if (s.praes != 0) {
                // The leading comma relies on a slot being set already: Praes is only set together
                // with slot 4.
                sets += QStringLiteral(", Praes = ?");
                values << qint64(s.praes);
            }
            values << s.rowid;
            if (!statements.exec(QStringLiteral("UPDATE Schueler SET ") + sets +
                                     QStringLiteral(" WHERE rowid = ?"),
                                 values))
                return false;
            continue;
        }
        // The values follow the column list of newStudent: 5 here, 3 for each of the 6 slots, then
        // Praes and school, 25 in all. An unset slot must still add its three empty values, or the
        // later ones would shift.
        values << s.number << jhrg_ << s.tutor << s.name << s.firstName;
        for (int n = 1; n <= 6; ++n) {
            if (s.examSubjects[n] < 0) {
                values << QVariant() << QVariant() << QVariant();
                continue;
            }
            const Slot& slot = slots_.at(s.examSubjects[n]);
            values << slot.subject << slot.teacher << slot.course;
        }
        values << (s.praes != 0 ? QVariant(qint64(s.praes)) : QVariant()) << orNull(s.school);
        if (!statements.exec(newStudent, values)) return false;
    }

    // PAnzSch 1: the oral settings turn a record of 0 examinees into a single exam, which
    // would lose a presentation exam.
    const QString newExam = QStringLiteral(
        "INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, SchNummer, "
        "GruppNr, PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, "
        "PruefNrSch5, Tag, Zeit, Raum, Fach, PrF, Ref, Korref, Vors, Zusatz, "
        "PAnzSch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)");
    for (const Exam& e : std::as_const(exams_)) {
        // Subject and examiner come from the slot of the line that created the exam; the 4 bound
        // for PrF is the exam subject number, the only one that creates records.
        const Slot& slot = slots_.at(e.slot);
        if (!statements.exec(newExam, {e.number,  jhrg_,
                                       e.kind,    e.student,
                                       0,         0,
                                       0,         0,
                                       0,         0,
                                       QString(), QString(),
                                       QString(), slot.subject,
                                       4,         slot.teacher,
                                       QString(), QString(),
                                       QString(), 1}))
            return false;
    }
    // With nothing to store no statement has run, so the unit itself tells whether the earlier
    // reading went well.
    return unit_.ok();
}

}  // namespace imports
