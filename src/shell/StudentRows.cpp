/*
 * Reads the students of the exam database's Schueler table and puts them in order. The reads share
 * one SELECT template; for whole rows a StudentColumns value picks a column list together with the
 * function that turns its positions into a StudentRow. Results come back as a list, as a hash by
 * student number, or row by row through a callback, and a failed read gives nothing or false. Most
 * reads bind the current year group from g.Jhrg. Alphabetical order is made afterwards in memory,
 * from keys built out of the names.
 */
#include "shell/StudentRows.h"

#include "shell/BoundValues.h"
#include "shell/Database.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <algorithm>
#include <numeric>

namespace globalsModule {

namespace {

// The row is read by position, in this order: lists of a thousand students read no column
// name per cell.
const QString kColumns = QStringLiteral(
    "rowid, Jahrgang, SchNummer, Name, Vorname, Klasse, Tutor, Stufe, SchSchule, Abschl, Praes, "
    "PF1, L1, KursNummer1, PF2, L2, KursNummer2, PF3, L3, KursNummer3, PF4, L4, KursNummer4, "
    "PF5, L5, KursNummer5, PF6, L6, KursNummer6, Niv1, Niv2, Niv3");
// The names alone, and the person without the subjects, at the same places.
const QString kNameColumns = QStringLiteral("rowid, Jahrgang, SchNummer, Name, Vorname");
// Must stay below kNameColumns: constants of one source file are initialised in the order they are
// written.
const QString kPersonColumns =
    kNameColumns + QStringLiteral(", Klasse, Tutor, Stufe, SchSchule, Abschl, Praes");
const QString kCourseColumns =
    kNameColumns + QStringLiteral(
                       ", Klasse, Abschl, KursNummer1, KursNummer2, KursNummer3, "
                       "KursNummer4, KursNummer5, KursNummer6");
// The position of PF1 in kColumns, counted from 0. Six subjects of three columns follow, so Niv1
// is at 11 + 18 = 29. A column added before them shifts both numbers.
constexpr int kFirstSubject = 11;
constexpr int kFirstLevel = kFirstSubject + 3 * 6;

// Serves kPersonColumns and kColumns alike, because both begin with the same eleven columns. The
// values are given in the order of StudentRow's fields, so reordering either side mixes them up.
StudentRow personOf(const db::Query& q) {
    return {q.integer(0), q.text(1), q.integer(2), q.text(3),     q.text(4), q.text(5), q.text(6),
            q.text(7),    q.text(8), q.text(9),    q.integer(10), {},        {}};
}

StudentRow rowOf(const db::Query& q) {
    StudentRow s = personOf(q);
    for (int n = 0; n < 6; ++n) {
        // For n = 2 this is 17: PF3, L3 and KursNummer3 are at 17, 18 and 19.
        const int at = kFirstSubject + 3 * n;
        s.subjects[n] = {q.text(at), q.text(at + 1), q.integer(at + 2)};
    }
    for (int n = 0; n < 3; ++n) s.levels[n] = q.text(kFirstLevel + n);
    return s;
}

StudentRow namesOf(const db::Query& q) {
    StudentRow s;
    s.rowid = q.integer(0);
    s.yearGroup = q.text(1);
    s.number = q.integer(2);
    s.surname = q.text(3);
    s.firstName = q.text(4);
    return s;
}

// Abschl is at 6 here, not at 9 as in the person's columns, so personOf cannot read this list.
StudentRow coursesOf(const db::Query& q) {
    StudentRow s = namesOf(q);
    s.form = q.text(5);
    s.target = q.text(6);
    for (int n = 0; n < 6; ++n) s.subjects[n].course = q.integer(7 + n);
    return s;
}

// The columns a read takes and how a row is made of them.
struct Reader {
    // A reference, so it may only be bound to a string that outlives the reader, as the constants
    // above do.
    const QString& columns;
    StudentRow (*rowOf)(const db::Query&);
};

Reader readerOf(StudentColumns columns) {
    switch (columns) {
        case StudentColumns::Names:
            return {kNameColumns, namesOf};
        case StudentColumns::Person:
            return {kPersonColumns, personOf};
        case StudentColumns::Courses:
            return {kCourseColumns, coursesOf};
        case StudentColumns::All:
            break;
    }
    return {kColumns, rowOf};
}

// %2 and %3 are put in as SQL text; values belong in the bound list, in the order of their
// question marks.
const QString kRead = QStringLiteral("SELECT %1 FROM Schueler WHERE %2 ORDER BY %3");

[[nodiscard]] std::optional<QList<StudentRow>> read(const QString& where,
                                                    const QVariantList& values,
                                                    const QString& order, StudentColumns columns) {
    const Reader reader = readerOf(columns);
    return db::readRows(g.PruefungDB, kRead.arg(reader.columns, where, order), values,
                        reader.rowOf);
}

// Calls visit while the read is still running, in rowid order. A false result can come after some
// rows were already visited, so the caller has to discard what it collected.
bool visitNames(const QString& yearGroup,
                const std::function<void(qint64 number, const QString& surname,
                                         const QString& firstName)>& visit,
                const QString& condition, const QVariantList& values) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q =
        read.select(kRead.arg(QStringLiteral("SchNummer, Name, Vorname"),
                              QStringLiteral("Jahrgang = ?") + condition, QStringLiteral("rowid")),
                    QVariantList{yearGroup} + values);
    while (q.next()) visit(q.integer(0), q.text(1), q.text(2));
    return read.commit();
}

}  // namespace

QString StudentRow::name(NameFormat format) const {
    return studentName(format, surname, firstName);
}

QString StudentRow::group(bool lowerSecondary) const {
    return lowerSecondary ? form : tutor;
}

// Only the first three of the six subjects count: a course held as KursNummer4 to KursNummer6
// gives false.
bool StudentRow::writes(qint64 course) const {
    return subjects[0].course == course || subjects[1].course == course ||
           subjects[2].course == course;
}

QStringList StudentRow::cells() const {
    return {QString::number(number), surname, firstName};
}

QStringList StudentRow::listCells() const {
    // Kept in a local because the two cells are views into it until toString() copies them.
    const QString shown = name(NameFormat::SchuelerName3);
    const auto [name, first] = listNameCells(shown);
    return {QString::number(number), name.toString(), first.toString()};
}

std::pair<QStringView, QStringView> listNameCells(const QString& shown) {
    const qsizetype comma = shown.indexOf(QLatin1Char(','));
    if (comma < 0) return {shown, {}};
    // "Muster, Eva" has its comma at 6: the first six characters are the surname, and the first
    // name starts at 8, past the comma and the blank. Both views are valid only as long as shown.
    return {QStringView(shown).left(comma), QStringView(shown).mid(comma + 2)};
}

// The condition is appended directly to the year group's test, so it starts with " AND". Its
// values follow the year group in the bound list.
std::optional<QList<StudentRow>> readStudentRows(const QString& condition,
                                                 const QVariantList& values, const QString& order,
                                                 StudentColumns columns) {
    return read(QStringLiteral("Jahrgang = ?") + condition, QVariantList{g.Jhrg} + values, order,
                columns);
}

bool visitStudentNames(const std::function<void(qint64 number, const QString& surname,
                                                const QString& firstName)>& visit,
                       const QString& condition, const QVariantList& values) {
    return visitNames(g.Jhrg, visit, condition, values);
}

bool visitStudentNamesOf(const QString& yearGroup,
                         const std::function<void(qint64 number, const QString& surname,
                                                  const QString& firstName)>& visit) {
    return visitNames(yearGroup, visit, {}, {});
}

bool visitStudentRows(StudentColumns columns, const QString& order,
                      const std::function<void(const StudentRow&)>& visit) {
    const Reader reader = readerOf(columns);
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q =
        read.select(kRead.arg(reader.columns, QStringLiteral("Jahrgang = ?"), order), {g.Jhrg});
    while (q.next()) visit(reader.rowOf(q));
    return read.commit();
}

std::optional<QHash<qint64, StudentRow>> firstStudentRows(const QList<qint64>& numbers,
                                                          StudentColumns columns) {
    // An empty request gives an empty hash without a query, which callers can tell from a failed
    // read.
    if (numbers.isEmpty()) return QHash<qint64, StudentRow>();
    const auto rows = readStudentRows(QStringLiteral(" AND SchNummer IN %1").arg(db::boundList()),
                                      {db::listValue(numbers)}, QStringLiteral("rowid"), columns);
    if (!rows) return std::nullopt;
    return firstOfEachNumber(*rows);
}

std::optional<QList<StudentRow>> readStudentRowsCurrentFirst(const QString& condition,
                                                             const QVariantList& values,
                                                             StudentColumns columns) {
    // The condition "1" holds for every row, so all year groups are read. The year group is bound
    // last because its question mark stands in the ORDER BY; the comparison yields 1 for the
    // current group, and DESC puts that first.
    return read(QStringLiteral("1") + condition, values + QVariantList{g.Jhrg},
                QStringLiteral("(Jahrgang = ?) DESC, rowid"), columns);
}

// The order of rows decides which one wins; insert() alone would let a later row replace an
// earlier one.
QHash<qint64, StudentRow> firstOfEachNumber(const QList<StudentRow>& rows) {
    QHash<qint64, StudentRow> first;
    for (const StudentRow& s : rows)
        if (!first.contains(s.number)) first.insert(s.number, s);
    return first;
}

// Only two letters of the first name count: Eva and Evelyn with the same surname get equal keys.
QString studentSortKey(const QString& surname, const QString& firstName) {
    return foldLetters(surname + firstName.left(2));
}

bool studentKeyLess(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

QList<StudentRow> sortedBy(const QList<StudentRow>& rows,
                           const std::function<QString(const StudentRow&)>& key) {
    QStringList keys;
    QList<qint64> order;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        keys << key(rows.at(i));
        order << i;
    }
    // Takes the row positions along with the keys, so that order then says which row comes next:
    // 2, 0, 1 puts the third row first.
    Sortiere(keys, order);
    QList<StudentRow> sorted;
    sorted.reserve(rows.size());
    for (qint64 i : order) sorted << rows.at(i);
    return sorted;
}

QList<StudentRow> inListOrder(const QList<StudentRow>& rows) {
    return sortedBy(rows, [](const StudentRow& s) { return s.name(NameFormat::SchuelerName4); });
}

// Each position must occur exactly once in order: the rows are moved out, so a repeated one would
// find an emptied row and an omitted one would be lost.
void putInOrder(NamedStudents& students, const std::vector<qsizetype>& order) {
    // A new list written in order: moving the rows round the order's cycles in place missed
    // the cache at nearly every row.
    NamedStudents ordered;
    ordered.reserve(qsizetype(order.size()));
    for (const qsizetype i : order) ordered.append(std::move(students[i]));
    students = std::move(ordered);
}

}  // namespace globalsModule
