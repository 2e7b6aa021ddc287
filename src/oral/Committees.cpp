#include "oral/Committees.h"

#include "shell/Dialogs.h"
#include "shell/ExamIdentity.h"
#include "shell/ExamRecord.h"
#include "shell/Lookups.h"
#include "shell/StudentRows.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <algorithm>
#include <utility>

using globalsModule::ExamRecord;
using globalsModule::g;

namespace Committees {

namespace {

// A row as the steps read it: the three codes without surrounding blanks, the room as chosen.
Row typed(const Row& row) {
    return {row.ref.trimmed(), row.kor.trimmed(), row.vrs.trimmed(), row.room, row.id,
            row.storedAs};
}

// Case-blind equality of the committee codes, as the editor compares them.
bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString folded(const QString& s) {
    return s.toCaseFolded();
}

// What tells a committee apart for the user besides its number: its year group and subject,
// and its teachers and room as the editor last showed them stored.
const db::RowIdentity& committeeIdentity() {
    static const db::RowIdentity committees(
        QStringLiteral("Ausschuss"), QStringLiteral("AusschNummer"),
        {QStringLiteral("Jahrgang"), QStringLiteral("FachKuerzel"), QStringLiteral("Ref"),
         QStringLiteral("Kor"), QStringLiteral("Vrs"), QStringLiteral("VorbRaum")},
        QStringLiteral("Ein angezeigter Ausschuss"), QStringLiteral("Angezeigte Ausschüsse"));
    return committees;
}

// What the rows written show now, by row index, and how many rows were left as stored.
struct Written {
    QHash<int, db::Identity> storedAs;
    qsizetype replaced = 0;

    // After the commit: the rows show what is stored, and the user hears once of the rest.
    qsizetype apply(QList<Row>& rows) const {
        for (auto it = storedAs.cbegin(); it != storedAs.cend(); ++it)
            rows[it.key()].storedAs = it.value();
        if (replaced > 0) Dialogs::message(committeeIdentity().replacedText(replaced));
        return replaced;
    }
};

// Writes a row's values back into the committee its number names, wherever it is stored;
// nothing for a number that names none, nor for one that now names another committee than the
// row showed (counted as left).
void writeBack(db::UnitOfWork& unit, qint64 number, const Row& r, int index, Written& written) {
    if (number < 1) return;
    const db::RowIdentity& committees = committeeIdentity();
    if (!r.storedAs.isEmpty() && committees.read(unit, {number}).replaced(number, r.storedAs)) {
        ++written.replaced;
        return;
    }
    unit.exec(QStringLiteral("UPDATE Ausschuss SET Ref = ?, Kor = ?, Vrs = ?, VorbRaum = ? "
                             "WHERE rowid = (SELECT rowid FROM Ausschuss WHERE AusschNummer = ? "
                             "LIMIT 1)"),
              {r.ref, r.kor, r.vrs, r.room, number});
    const db::Identity now = committees.read(unit, {number}).at(number);
    if (!now.isEmpty()) written.storedAs.insert(index, now);
}

}  // namespace

qint64 committeeNumber(const QString& idText) {
    // The leading numeric value, cut to a whole number: "12", "12.7" and "12abc" give 12.
    const QString t = idText.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-'))) ++end;
    const qsizetype digitsFrom = end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) ++end;
    if (end == digitsFrom) return 0;
    bool ok = false;
    const qint64 n = t.left(end).toLongLong(&ok);
    return ok ? n : 0;
}

bool loadSubjects() {
    const auto rows = db::readRows(
        g.PruefungDB, QStringLiteral("SELECT Faecher FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"),
        {g.Jhrg}, [](const db::Query& q) { return q.text(QStringLiteral("Faecher")); });
    if (!rows) return false;
    if (rows->isEmpty()) return true;
    globalsModule::zerlege(rows->first(), QStringLiteral(","), g.Faechernam, g.fachanzahl);
    return true;
}

QStringList subjectCodes() {
    QStringList codes;
    for (qint64 i = 1; i <= g.fachanzahl && i < g.Faechernam.size(); ++i) codes << g.Faechernam[i];
    return codes;
}

std::optional<QList<TeacherLoad>> teacherLoad() {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    QList<TeacherLoad> teachers;
    db::Query t = read.select(QStringLiteral("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid"));
    while (t.next()) teachers.append({t.text(QStringLiteral("LehrerKuerzel")), 0});
    // One read of the year group's records; a record counts once for each code it names,
    // compared exactly as the database compares text.
    QHash<QString, qint64> counts;
    db::Query e = read.select(
        QStringLiteral("SELECT Ref, Korref, Vors FROM Pruefungen WHERE Jahrgang = ?"), {g.Jhrg});
    while (e.next()) {
        QSet<QString> named;
        for (const char* column : {"Ref", "Korref", "Vors"}) {
            const QString c = QString::fromLatin1(column);
            if (!e.isNull(c)) named.insert(e.text(c));
        }
        for (const QString& code : std::as_const(named)) ++counts[code];
    }
    if (!read.commit()) return std::nullopt;
    for (TeacherLoad& teacher : teachers) teacher.count = counts.value(teacher.code);
    return teachers;
}

std::optional<QStringList> preparationRooms() {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT RaumKuerzel FROM Raeume WHERE Art = 'v' ORDER BY RaumKuerzel"), {},
        [](const db::Query& q) { return q.text(QStringLiteral("RaumKuerzel")); });
}

std::optional<QList<Row>> loadRows(const QString& subject) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    QList<Row> rows;
    db::Query c = read.select(QStringLiteral("SELECT AusschNummer, Ref, Kor, Vrs, VorbRaum, %1 "
                                             "FROM Ausschuss WHERE FachKuerzel = ? AND "
                                             "Jahrgang = ? ORDER BY rowid")
                                  .arg(committeeIdentity().columns()),
                              {subject, g.Jhrg});
    while (c.next())
        if (rows.size() < kRows)
            rows.append({c.text(QStringLiteral("Ref")), c.text(QStringLiteral("Kor")),
                         c.text(QStringLiteral("Vrs")), c.text(QStringLiteral("VorbRaum")),
                         QString::number(c.integer(QStringLiteral("AusschNummer"))),
                         committeeIdentity().of(c)});
    db::Query e = read.select(QStringLiteral("SELECT Ref, Korref, Vors FROM Pruefungen "
                                             "WHERE Jahrgang = ? AND Fach = ? ORDER BY rowid"),
                              {g.Jhrg, subject});
    while (e.next()) {
        if (rows.size() >= kRows) continue;
        const QString ref = e.text(QStringLiteral("Ref"));
        const bool named =
            std::any_of(rows.cbegin(), rows.cend(), [&](const Row& r) { return same(r.ref, ref); });
        if (!named)
            rows.append({ref,
                         e.text(QStringLiteral("Korref")),
                         e.text(QStringLiteral("Vors")),
                         QString(),
                         QString(),
                         {}});
    }
    if (!read.commit()) return std::nullopt;
    return rows;
}

std::optional<qsizetype> save(const QString& subject, QList<Row>& rows) {
    QHash<int, qint64> inserted;  // row index -> new committee number
    Written written;
    db::UnitOfWork unit(g.PruefungDB);
    for (int i = 0; i < rows.size() && i < kRows; ++i) {
        const Row r = typed(rows[i]);
        if (r.ref.isEmpty()) continue;
        const qint64 number = committeeNumber(r.id);
        if (number > 0) {
            writeBack(unit, number, r, i, written);
            continue;
        }
        const qint64 next =
            unit.nextNumber(QStringLiteral("Ausschuss"), QStringLiteral("AusschNummer"));
        unit.exec(QStringLiteral("INSERT INTO Ausschuss (AusschNummer, Jahrgang, FachKuerzel, "
                                 "Ref, Kor, Vrs, VorbRaum) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {next, g.Jhrg, subject, r.ref, r.kor, r.vrs, r.room});
        inserted.insert(i, next);
        written.storedAs.insert(i, committeeIdentity().read(unit, {next}).at(next));
    }
    if (!unit.commit()) return std::nullopt;
    // Only after the commit: a row shows the committee that is really stored.
    for (auto it = inserted.cbegin(); it != inserted.cend(); ++it)
        rows[it.key()].id = QString::number(it.value());
    return written.apply(rows);
}

std::optional<QList<qint64>> cleanUp() {
    db::UnitOfWork unit(g.PruefungDB);
    struct Stored {
        qint64 rowid;
        qint64 number;
    };
    QList<Stored> duplicates;
    QSet<QStringList> seen;
    db::Query q = unit.select(
        QStringLiteral("SELECT rowid, AusschNummer, Ref, Kor, Vrs, VorbRaum, FachKuerzel "
                       "FROM Ausschuss WHERE Jahrgang = ? ORDER BY rowid"),
        {g.Jhrg});
    while (q.next()) {
        // Each value on its own: values that only join to the same text are no duplicates.
        QStringList key;
        for (const char* column : {"Ref", "Kor", "Vrs", "VorbRaum", "FachKuerzel"})
            key << folded(q.text(QString::fromLatin1(column)));
        if (seen.contains(key))
            duplicates.append(
                {q.integer(QStringLiteral("rowid")), q.integer(QStringLiteral("AusschNummer"))});
        else
            seen.insert(key);
    }
    // By row: a committee that shares its number with the one that stays is not taken along.
    for (const Stored& d : duplicates)
        unit.exec(QStringLiteral("DELETE FROM Ausschuss WHERE rowid = ? AND Jahrgang = ?"),
                  {d.rowid, g.Jhrg});
    if (!unit.commit()) return std::nullopt;
    QList<qint64> numbers;
    for (const Stored& d : duplicates) numbers << d.number;
    return numbers;
}

std::optional<qsizetype> carryToExaminers(const QString& subject, QList<Row>& rows) {
    Written written;
    db::UnitOfWork unit(g.PruefungDB);
    for (int i = 0; i < rows.size() && i < kRows; ++i) {
        const Row r = typed(rows[i]);
        if (r.ref.isEmpty()) continue;
        unit.exec(QStringLiteral("UPDATE Pruefungen SET Korref = ?, Vors = ?, VorbRaum = ? "
                                 "WHERE Jahrgang = ? AND Fach = ? AND Ref = ?"),
                  {r.kor, r.vrs, r.room, g.Jhrg, subject, r.ref});
        writeBack(unit, committeeNumber(r.id), r, i, written);
    }
    if (!unit.commit()) return std::nullopt;
    return written.apply(rows);
}

std::optional<qsizetype> carryToExams(const QString& subject, Row& row, const QList<qint64>& exams,
                                      const QHash<qint64, db::Identity>& shownAs) {
    Written written;
    QSet<qint64> left;
    db::UnitOfWork unit(g.PruefungDB);
    const Row r = typed(row);
    if (!subject.isEmpty() && !r.ref.isEmpty()) {
        QHash<qint64, db::Identity> shown;
        for (const qint64 exam : exams)
            if (const auto a = shownAs.constFind(exam); a != shownAs.cend()) shown.insert(exam, *a);
        left = globalsModule::examIdentity().replaced(unit, shown);
        db::Query update =
            unit.prepare(QStringLiteral("UPDATE Pruefungen SET Korref = ?, Vors = ?, VorbRaum = ? "
                                        "WHERE Jahrgang = ? AND Fach = ? AND PruefNummer = ?"));
        for (qint64 exam : exams) {
            if (left.contains(exam)) continue;
            update.reset();
            update.bindAll({r.kor, r.vrs, r.room, g.Jhrg, subject, exam});
            if (!update.exec()) break;
        }
        writeBack(unit, committeeNumber(r.id), r, 0, written);
    }
    if (!unit.commit()) return std::nullopt;
    QList<Row> one{row};
    const qsizetype replaced = written.apply(one);
    row = one.first();
    if (!left.isEmpty()) Dialogs::message(globalsModule::examIdentity().replacedText(left.size()));
    return replaced + left.size();
}

namespace {

using globalsModule::NameFormat;
using globalsModule::StudentRow;

// The year group's students: the first row of a number names it; the numbers in name order.
struct ListStudents {
    QHash<qint64, StudentRow> byNumber;
    QList<qint64> order;
};

// A failed read stops the list's unit, which then reports it.
ListStudents readListStudents() {
    ListStudents students;
    const auto rows = globalsModule::readStudentRows({}, {}, QStringLiteral("rowid"),
                                                     globalsModule::StudentColumns::Names);
    if (!rows) return students;
    QList<StudentRow> first;
    for (const StudentRow& s : *rows)
        if (!students.byNumber.contains(s.number)) {
            students.byNumber.insert(s.number, s);
            first << s;
        }
    for (const StudentRow& s : globalsModule::inListOrder(first)) students.order << s.number;
    return students;
}

// A record of the year group for the list: the listed ones pass the filter, the members name
// the students of a group row. Its own row: the filter and a student number that is NULL (not
// 0) are told by the database.
struct ListRecord {
    ExamRecord exam;
    bool studentNull = true;
    bool listed = false;
};

QList<ListRecord> readListRecords(db::UnitOfWork& read, const std::optional<QString>& subject,
                                  const ListStudents& students) {
    QString filter = QStringLiteral("GruppNr = 0 AND ");
    filter += subject ? QStringLiteral("Fach = ?") : QStringLiteral("Fach <> ''");
    // The filter's value stands before the year group in the statement.
    QVariantList values;
    if (subject) values << *subject;
    values << g.Jhrg;
    db::Query e = read.select(
        QStringLiteral("SELECT %1, SchNummer IS NULL AS StudentNull, IFNULL(%2, 0) AS Listed, %3 "
                       "FROM Pruefungen WHERE Jahrgang = ? ORDER BY rowid")
            .arg(ExamRecord::columns(), filter, globalsModule::examIdentity().columns()),
        values);
    QList<ListRecord> records;
    db::RowIdentity::Reading identities = globalsModule::examIdentity().reading(read);
    // The identities' names are those of the students just read.
    identities.take(g.Jhrg, globalsModule::identityNames(students.byNumber.values()));
    while (e.next()) {
        ListRecord r{ExamRecord::of(e), e.integer(QStringLiteral("StudentNull")) != 0,
                     e.integer(QStringLiteral("Listed")) != 0};
        r.exam.identity = identities.of(e);
        records.append(r);
    }
    return records;
}

// Each student once, in name order, with his first listed record.
QList<ListedExam> studentRows(const QList<ListRecord>& records, const ListStudents& students) {
    QHash<qint64, const ExamRecord*> firstOfStudent;
    for (const ListRecord& r : records)
        if (r.listed && !r.studentNull && r.exam.student != 0 &&
            !firstOfStudent.contains(r.exam.student))
            firstOfStudent.insert(r.exam.student, &r.exam);
    QList<ListedExam> list;
    for (qint64 number : students.order) {
        const ExamRecord* r = firstOfStudent.value(number);
        if (!r) continue;
        list.append({r->number, students.byNumber[number].name(NameFormat::SchuelerName2), r->ref,
                     !r->day.isEmpty(), r->identity});
    }
    return list;
}

// The row of a group or sequence header: its first three members' short names. A member
// without a student adds nothing; one whose student is gone leaves its place empty, so a group
// whose first member is missing reads "/Berg, B.".
ListedExam headerRow(const ExamRecord& header, const QHash<qint64, qint64>& studentOfExam,
                     const ListStudents& students) {
    QString text;
    for (int k = 0; k < 3; ++k) {
        if (header.members[k] <= 0) continue;
        const qint64 number = studentOfExam.value(header.members[k]);
        if (number <= 0) continue;
        const auto st = students.byNumber.constFind(number);
        if (k > 0) text += QLatin1Char('/');
        if (st != students.byNumber.cend()) text += st->name(NameFormat::SchuelerName);
    }
    return {header.number, text, header.ref, true, header.identity};
}

}  // namespace

std::optional<QList<ListedExam>> examList(const std::optional<QString>& subject) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const ListStudents students = readListStudents();
    const QList<ListRecord> records = readListRecords(read, subject, students);
    if (!read.commit()) return std::nullopt;

    QList<ListedExam> list = studentRows(records, students);
    QHash<qint64, qint64> studentOfExam;
    for (const ListRecord& r : records)
        if (!studentOfExam.contains(r.exam.number))
            studentOfExam.insert(r.exam.number, r.exam.student);
    for (const ListRecord& r : records)
        if (r.listed && !r.studentNull && r.exam.student == 0)
            list.append(headerRow(r.exam, studentOfExam, students));
    return list;
}

std::optional<SubjectView> loadSubject(const QString& subject) {
    // The two reads join one unit: one wait for a held file, one message.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    auto rows = loadRows(subject);
    auto exams = read.ok() ? examList(subject) : std::nullopt;
    if (!read.commit() || !rows || !exams) return std::nullopt;
    return SubjectView{std::move(*rows), std::move(*exams)};
}

std::optional<QSet<qint64>> examsCarrying(const QString& subject, const Row& row) {
    const Row r = typed(row);
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    QSet<qint64> numbers, seen;
    db::Query q = read.select(QStringLiteral("SELECT PruefNummer, Ref, Korref, Vors FROM "
                                             "Pruefungen WHERE Jahrgang = ? AND Fach = ? "
                                             "ORDER BY rowid"),
                              {g.Jhrg, subject});
    while (q.next()) {
        const qint64 number = q.integer(QStringLiteral("PruefNummer"));
        // The record a lookup by number finds is the first stored.
        if (seen.contains(number)) continue;
        seen.insert(number);
        if (same(q.text(QStringLiteral("Ref")), r.ref) &&
            same(q.text(QStringLiteral("Korref")), r.kor) &&
            same(q.text(QStringLiteral("Vors")), r.vrs))
            numbers.insert(number);
    }
    if (!read.commit()) return std::nullopt;
    return numbers;
}

QString sortKey(const QString& name, const QString& ref) {
    return globalsModule::foldLetters(name.toLower()) + ref.left(2).toLower();
}

QString helpText() {
    const QStringList lines{
        QString(),
        QStringLiteral("Prüfungsausschüsse:"),
        QString(),
        QStringLiteral(
            "1. Stellen Sie zuerst die Prüfungsausschüsse zusammen und speichern Sie diese."),
        QStringLiteral("2. Ordnen Sie dann die Ausschüsse den Prüfungen der Referenten zu."),
        QStringLiteral(
            "(Achtung: Bereits in 3. zugeordnete Prüfungen werden dabei überschrieben !)."),
        QString(),
        QStringLiteral("Ein Klick auf den Pfeil zeigt die zugeordneten Prüfungen."),
        QString(),
        QStringLiteral(
            "3. Sie können auch mehrere Prüfungsausschüsse für einen Referenten einrichten"),
        QStringLiteral("und dann die Prüfungen den Ausschüssen gezielt zuordnen."),
        QStringLiteral(
            "Der Referent muss aber der selbe bleiben, damit die Zuordnung gesichert wird."),
        QStringLiteral("Ebenso können Sie im Fenster 'Prüfungen' einzelnen Prüfungen abweichende "
                       "Prüfungsausschüsse zuordnen."),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString stepThreeHelpText() {
    const QStringList lines{
        QString(),
        QStringLiteral("Prüfungsausschüsse:"),
        QString(),
        QStringLiteral("Die Prüfungsausschüsse einzelner Schüler können auch in "),
        QStringLiteral("'Mündliches Abitur - Prüfungen' individuell eingetragen werden."),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace Committees
