/*
 * Reads and changes the rows of `Lehrer`, keyed by the code, and supplies the name comparison for
 * sorting a list of teachers. The changing functions each run in one unit of work and return the
 * result of its commit(). A new teacher's salutation passes through newTeacherSalutation(), a
 * changed one's does not.
 */
#include "masterdata/Teachers.h"

#include "shell/TextSet.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

namespace masterdata {

using globalsModule::g;

namespace {

Teacher teacherOf(const db::Query& q) {
    return {q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("LehrerName")),
            q.text(QStringLiteral("LehrerAnrede"))};
}

}  // namespace

std::optional<QList<Teacher>> teachersByName() {
    return db::readRows(g.PruefungDB, QStringLiteral("SELECT * FROM Lehrer ORDER BY LehrerName"),
                        {}, teacherOf);
}

std::optional<Teacher> findTeacher(const QString& code) {
    const auto found = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT * FROM Lehrer WHERE LehrerKuerzel = ? ORDER BY rowid LIMIT 1"),
        {code}, teacherOf);
    if (!found || found->isEmpty()) return std::nullopt;
    return found->first();
}

// "hr." becomes "Herr"; "Dr." and an empty text both become "Frau".
QString newTeacherSalutation(const QString& typed) {
    return typed.startsWith(QLatin1Char('H'), Qt::CaseInsensitive) ? QStringLiteral("Herr")
                                                                   : QStringLiteral("Frau");
}

bool saveTeacher(const Teacher& teacher) {
    db::UnitOfWork unit(g.PruefungDB);
    db::Query q = unit.select(
        QStringLiteral("SELECT rowid FROM Lehrer WHERE LehrerKuerzel = ? ORDER BY rowid LIMIT 1"),
        {teacher.code});
    // The rowid found here limits the update to one row, even where several share the code. A
    // failed look-up also ends next() with false, which is why the insert asks ok() first.
    if (unit.next(q)) {
        unit.exec(QStringLiteral("UPDATE Lehrer SET LehrerKuerzel = ?, LehrerName = ?, "
                                 "LehrerAnrede = ? WHERE rowid = ?"),
                  {teacher.code, teacher.name, teacher.salutation, q.integer(0)});
    } else if (unit.ok()) {
        unit.exec(
            QStringLiteral(
                "INSERT INTO Lehrer (LehrerKuerzel, LehrerAnrede, LehrerName) VALUES (?, ?, ?)"),
            {teacher.code, newTeacherSalutation(teacher.salutation), teacher.name});
    }
    return unit.commit();
}

bool deleteTeachers(const QStringList& codes) {
    db::TextSet selected(g.PruefungDB);
    selected.reserve(codes.size());
    for (const QString& code : codes) selected.add({code});
    db::UnitOfWork unit(g.PruefungDB);
    // holds() supplies the condition and all() the values for it, so both must come from the same
    // set.
    unit.exec(QStringLiteral("DELETE FROM Lehrer WHERE ") +
                  selected.holds({QStringLiteral("LehrerKuerzel")}),
              selected.all());
    return unit.commit();
}

bool cleanUpTeachers() {
    db::UnitOfWork unit(g.PruefungDB);
    // GROUP BY compares texts exactly, as the look-ups by code do.
    unit.exec(QStringLiteral(
        "DELETE FROM Lehrer WHERE LehrerKuerzel IS NULL OR LehrerKuerzel = '' OR rowid NOT IN "
        "(SELECT MIN(rowid) FROM Lehrer GROUP BY LehrerKuerzel)"));
    return unit.commit();
}

// Both names are folded before the comparison, so the result does not depend on which side is
// spelled with an umlaut. Names that differ only in letter case compare as 0.
int compareTeacherNames(const QString& a, const QString& b) {
    return QString::compare(globalsModule::foldLetters(a), globalsModule::foldLetters(b),
                            Qt::CaseInsensitive);
}

}  // namespace masterdata
