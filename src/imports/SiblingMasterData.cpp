/*
 * Moves master data between a sibling database and the exam database in two separate halves. The
 * reading half runs its queries through SiblingReads and returns plain values, while the writing
 * half takes such values and stores them through the caller's UnitOfWork, which the caller
 * commits. Because a failed read looks like an empty result, a caller has to ask the SiblingReads
 * whether it failed before trusting what came back or opening the write. The remaining helpers
 * turn comma-separated subject lists into codes and back.
 */
#include "imports/SiblingMasterData.h"

#include "imports/SiblingDatabase.h"
#include "shell/Prefs.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QSet>

namespace imports {

using globalsModule::g;

// The number is fetched through the same unit that stores the row. An unset school form is bound
// as an invalid QVariant, which leaves the column NULL instead of storing an empty text.
void insertYearGroup(db::UnitOfWork& unit, const NewYearGroup& row) {
    const qint64 number =
        unit.nextNumber(QStringLiteral("Jahrgaenge"), QStringLiteral("JahrgNummer"));
    unit.exec(
        QStringLiteral("INSERT INTO Jahrgaenge (Jahrgang, JahrgNummer, Jahr, JhrgArt, Schule, "
                       "SchuleKurz, Schulform, Raster, mBeginn, mEnde, sBeginn, Faecher) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {row.name, number, row.year, row.kind, row.school, row.schoolShort,
         row.schoolForm ? QVariant(*row.schoolForm) : QVariant(), 15, QStringLiteral("08.00"),
         QStringLiteral("18.00"), QStringLiteral("09.00"), row.subjects});
}

// Columns, marks and values grow in one loop, so the n-th mark always belongs to the n-th column:
// cells A=1 and B=2 give "(A, B) VALUES (?, ?)". Only the values are bound; table and column names
// go into the SQL text as they are, so they must be constants of the program and never imported
// text. The cells must not be empty, as the statement would then have no columns.
void insertRow(db::UnitOfWork& unit, const QString& table, const Cells& cells) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : cells) {
        columns << column;
        marks << QStringLiteral("?");
        values << value;
    }
    unit.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              values);
}

// The year group comes from the shared state and not from the record, so g.Jhrg must already name
// the target year group when this is called.
void insertExam(db::UnitOfWork& unit, const NewExam& e) {
    const QString none;
    insertRow(unit, QStringLiteral("Pruefungen"),
              {{QStringLiteral("PruefNummer"), e.number},
               {QStringLiteral("Jahrgang"), g.Jhrg},
               {QStringLiteral("PruefArt"), e.kind},
               {QStringLiteral("GruppNr"), 0},
               {QStringLiteral("SchNummer"), e.student},
               {QStringLiteral("Fach"), e.subject},
               {QStringLiteral("Abschl"), e.target},
               {QStringLiteral("PrF"), e.prf},
               {QStringLiteral("Ref"), e.examiner},
               {QStringLiteral("Korref"), none},
               {QStringLiteral("Vors"), none},
               {QStringLiteral("PruefNrSch1"), 0},
               {QStringLiteral("PruefNrSch2"), 0},
               {QStringLiteral("PruefNrSch3"), 0},
               {QStringLiteral("PruefNrSch4"), 0},
               {QStringLiteral("PruefNrSch5"), 0},
               {QStringLiteral("Tag"), none},
               {QStringLiteral("Zeit"), none},
               {QStringLiteral("Raum"), none},
               {QStringLiteral("Zusatz"), none},
               {QStringLiteral("PLaenge"), e.length},
               {QStringLiteral("PAnzSch"), 1},
               {QStringLiteral("BLaenge"), e.deliberation}});
}

// Does nothing when no read has failed, so it can be called without a check.
void SiblingReads::report() const {
    if (failed()) showSiblingError(sibling_, error_);
}

QHash<qint64, QList<qint64>> enrolmentsOf(SiblingReads& sibling, const QString& sql,
                                          const QVariantList& values) {
    QHash<qint64, QList<qint64>> enrolments;
    const auto rows = sibling.rows(sql, values, [](const db::Query& q) {
        return std::pair<qint64, qint64>(q.integer(0), q.integer(1));
    });
    // Appending keeps the query's order and any repeated course: rows (7, 3), (7, 1), (9, 3)
    // become 7 → [3, 1] and 9 → [3].
    for (const auto& [student, course] : rows) enrolments[student].append(course);
    return enrolments;
}

QHash<qint64, SiblingCourse> coursesOf(SiblingReads& sibling, const QString& sql,
                                       const QVariantList& values) {
    QHash<qint64, SiblingCourse> courses;
    const auto rows = sibling.rows(sql, values, [](const db::Query& q) {
        // The fourth column is optional, so one reader serves queries with and without a kind;
        // without it the kind stays empty.
        return std::pair<qint64, SiblingCourse>(
            q.integer(0),
            SiblingCourse{q.text(1), q.text(2), q.columnCount() > 3 ? q.text(3) : QString()});
    });
    // The check is needed because insert() replaces an existing entry, which would let the last
    // row of a key win.
    for (const auto& [key, course] : rows)
        if (!courses.contains(key)) courses.insert(key, course);
    return courses;
}

QList<CourseCopy> courseCopies(SiblingReads& sibling, const QString& sql,
                               const QVariantList& values) {
    // Columns are taken by position, so the query must select them in the order of CourseCopy's
    // fields.
    return sibling.rows(sql, values, [](const db::Query& q) {
        return CourseCopy{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)};
    });
}

// A missing table, an empty table and a failed read all give nullopt; only sibling.failed() tells
// the last one apart.
std::optional<School> readSchool(SiblingReads& sibling) {
    if (!sibling.has(QStringLiteral("Schule"))) return std::nullopt;
    const auto rows = sibling.rows(QStringLiteral("SELECT Schule, SchuleKurz FROM Schule LIMIT 1"),
                                   {}, [](const db::Query& q) {
                                       return School{q.text(0), q.text(1)};
                                   });
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

QList<Teacher> readTeachers(SiblingReads& sibling) {
    if (!sibling.has(QStringLiteral("Lehrer"))) return {};
    // The pattern matches "(A)" anywhere in the code. A NULL code drops out too, since NOT LIKE on
    // NULL is not true.
    return sibling.rows(QStringLiteral("SELECT LehrerKuerzel, LehrerName, LehrerAnrede FROM Lehrer "
                                       "WHERE LehrerKuerzel NOT LIKE '%(A)%' ORDER BY LehrerName"),
                        {}, [](const db::Query& q) {
                            return Teacher{q.text(0), q.text(1), q.text(2)};
                        });
}

namespace {

// The codes of a master table, read once per take-over.
QSet<QString> storedCodes(db::UnitOfWork& unit, const QString& sql) {
    QSet<QString> codes;
    db::Query q = unit.select(sql);
    while (unit.next(q)) codes.insert(q.text(0));
    return codes;
}

}  // namespace

void addTeachers(db::UnitOfWork& unit, const QList<Teacher>& teachers, bool placeholder) {
    QSet<QString> codes = storedCodes(unit, QStringLiteral("SELECT LehrerKuerzel FROM Lehrer"));
    const QString insert = QStringLiteral(
        "INSERT INTO Lehrer (LehrerKuerzel, LehrerName, LehrerAnrede) VALUES (?, ?, ?)");
    for (const Teacher& t : teachers) {
        // Checked before the set is relied on: had reading the stored codes failed, an incomplete
        // set would make stored teachers look new.
        if (!unit.ok()) return;
        if (codes.contains(t.code)) continue;
        unit.exec(insert, {t.code, t.name, t.salutation});
        // Remembering the new code means a code listed twice is inserted once, with the first
        // entry's name.
        codes.insert(t.code);
    }
    // Tested after the loop, so a "Ref." that came with the sibling's teachers counts as present.
    if (placeholder && !codes.contains(QStringLiteral("Ref.")))
        unit.exec(insert,
                  {QStringLiteral("Ref."), QStringLiteral("Referenten"), QStringLiteral("H")});
}

QList<SiblingSubject> readSubjects(SiblingReads& sibling) {
    if (!sibling.has(QStringLiteral("Faecher"))) return {};
    return sibling.rows(
        QStringLiteral("SELECT Fachkuerzel, Fachname, FachAufgfeld, FachZusatz FROM Faecher"), {},
        [](const db::Query& q) {
            return SiblingSubject{q.text(0), q.text(1), q.text(2), q.text(3)};
        });
}

// The words must match the whole field in any letter case, so a subject named "Chor" is refused
// but "Chorleitung" is not. Only "Cambridge" is tested as a beginning, by its nine letters, which
// also catches longer names.
bool isExamSubject(const SiblingSubject& s) {
    const auto is = [](const QString& text, const char* word) {
        return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    return globalsModule::leadingWholeNumber(s.taskField) < 5 && !is(s.qualifier, "Profil") &&
           !is(s.code, "Sem") && !is(s.code, "MPR") && !is(s.code, "SPT") &&
           !is(s.name, "Orchester") && !is(s.name, "Chor") && !is(s.name, "Big Band") &&
           !is(s.name.left(9), "Cambridge");
}

void addSubjects(db::UnitOfWork& unit, const QList<Subject>& subjects) {
    QSet<QString> codes = storedCodes(unit, QStringLiteral("SELECT FachKuerzel FROM Faecher"));
    for (const Subject& s : subjects) {
        if (!unit.ok()) return;
        if (codes.contains(s.code)) continue;
        unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel, Fachname) VALUES (?, ?)"),
                  {s.code, s.name});
        // As with the teachers, a code repeated in the list is stored once and the first name
        // wins.
        codes.insert(s.code);
    }
}

QStringList subjectCodes(const QString& list) {
    QStringList fields;
    qint64 count = 0;
    globalsModule::zerlege(list, QStringLiteral(","), fields, count);
    // The split fields are counted from 1, so slot 0 is skipped: three codes are taken from slots
    // 1 to 3.
    return fields.mid(1, count);
}

QStringList loadedSubjectCodes() {
    // The shared list is counted from 1 as well; slot 0 holds no subject.
    return g.Faechernam.mid(1, g.fachanzahl);
}

QString yearGroupSubjects(const QStringList& codes, const QString& siblingCodes) {
    // The non-exam offers; a code found anywhere in this text is left out, so short codes
    // such as "Ch" go too.
    static const QString offers = QStringLiteral("Mpr Spt Cho Chr Cam BiB Bib Orc Sem");
    // The given codes go in first and unfiltered except for empty ones, so an offer named there
    // stays. With Deu and Mat given, the sibling's "deu,Orc,Eng" adds only Eng: "Deu, Mat, Eng".
    QStringList list;
    for (const QString& code : codes)
        if (!code.isEmpty()) list << code;
    for (const QString& code : subjectCodes(siblingCodes)) {
        if (code.isEmpty() || offers.contains(code, Qt::CaseInsensitive) ||
            codes.contains(code, Qt::CaseInsensitive))
            continue;
        list << code;
    }
    return list.join(QStringLiteral(", "));
}

QStringList storedSubjectCodes(db::UnitOfWork& unit, const QString& jhrg) {
    // Should several rows carry the same name, the rowid order settles on the lowest one. Without
    // a row the list is empty.
    db::Query q = unit.select(
        QStringLiteral("SELECT Faecher FROM Jahrgaenge WHERE Jahrgang = ? ORDER BY rowid LIMIT 1"),
        {jhrg});
    return unit.next(q) ? subjectCodes(q.text(0)) : QStringList();
}

}  // namespace imports
