#pragma once

// The exam committees of the current year group: per subject, committees of examiner,
// co-examiner and chair with a preparation room (table Ausschuss), and their transfer into the
// co-examiner, chair and preparation room of the exam records. What the committee editor
// reads, checks and writes; the editor only moves texts between these rows and its controls.
//
// Reads that fail are reported once ("Datenbankfehler: ") and give nothing; every write is
// one unit of work that rolls back as a whole.

#include "shell/RowIdentity.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace Committees {

// The editor shows this many committee rows; further committees of a subject are not shown.
constexpr int kRows = 13;

// One committee row as the editor shows it: the texts of its fields, the chosen preparation
// room and the committee number label ("" or "ID" when the row holds no stored committee),
// and what identified that committee when the row last showed it as stored (empty: nothing
// to check), so that a write by its number can tell whether the number still names it.
struct Row {
    QString ref;
    QString kor;
    QString vrs;
    QString room;
    QString id;
    db::Identity storedAs;
};

// The committee number a row's label holds: its leading whole number, 0 when it does not
// begin with one.
qint64 committeeNumber(const QString& idText);

// The current year group's subject codes from Jahrgaenge.Faecher into the shared Faechernam
// and fachanzahl. Without a row of the year group the shared codes stay; false after a failed
// read (reported), the shared codes staying too.
[[nodiscard]] bool loadSubjects();
// The shared subject codes, entries 1 to fachanzahl.
QStringList subjectCodes();

// A teacher of the master data, in storage order, and the number of the year group's exam
// records naming the code (exactly) as examiner, co-examiner or chair, each record once.
struct TeacherLoad {
    QString code;
    qint64 count = 0;
};
[[nodiscard]] std::optional<QList<TeacherLoad>> teacherLoad();

// The preparation rooms (kind 'v') of the master room list, in the database's order of codes.
[[nodiscard]] std::optional<QStringList> preparationRooms();

// The rows of a subject: its stored committees in storage order, then one proposal per
// examiner of its exam records (compared without regard to letter case) that no row names
// yet, taken from that examiner's first record; at most kRows in all.
[[nodiscard]] std::optional<QList<Row>> loadRows(const QString& subject);

// The writes below leave a row as stored whose committee number now names another committee
// than the row showed (a committee deleted and its number given out again); they say so once
// after the commit and give the number of such rows, or nothing when the unit rolled back
// (reported once; the rows are then as they were). A row written shows its committee as
// stored now.

// Step 1: stores the rows of a subject. A row with an examiner and a committee number updates
// that committee (a number naming none is passed over), one without a number becomes a new
// committee with the next running number, which is then written into the row's id, so that a
// second save updates it. Rows with an empty examiner are passed over.
[[nodiscard]] std::optional<qsizetype> save(const QString& subject, QList<Row>& rows);

// Deletes every committee of the current year group that repeats an earlier one (subject,
// examiner, co-examiner, chair and room equal without regard to letter case); the first stored
// stays. The numbers deleted, in storage order; nothing when the unit rolled back.
[[nodiscard]] std::optional<QList<qint64>> cleanUp();

// Step 2: each row with an examiner gives all exam records of the subject whose examiner is
// exactly that code its co-examiner, chair and room, and writes its values back into the
// committee its number names. One unit for all rows.
[[nodiscard]] std::optional<qsizetype> carryToExaminers(const QString& subject, QList<Row>& rows);

// Step 3: the marked row's co-examiner, chair and room into the chosen exam records of the
// subject, and its values back into its committee. Nothing is written for an empty subject or
// a row without examiner. An exam whose number now names another exam than the list showed
// (shownAs: what identified each when listed; a number without one is not checked) is left
// as stored too, said once after the commit and counted with the rows.
[[nodiscard]] std::optional<qsizetype> carryToExams(
    const QString& subject, Row& row, const QList<qint64>& exams,
    const QHash<qint64, db::Identity>& shownAs = {});

// A row of the committee exam list.
struct ListedExam {
    qint64 number = 0;
    QString name;
    QString ref;
    bool bold = false;      // placed single exam, or a group or sequence
    db::Identity identity;  // what tells the exam apart besides its number
};

// The exams of the list: with subject, those of that subject, else those of all subjects;
// each student once (first record stored) in name order, then the group and sequence headers.
[[nodiscard]] std::optional<QList<ListedExam>> examList(const std::optional<QString>& subject);

// What the editor shows of a subject: its rows and its exam list, read at once.
struct SubjectView {
    QList<Row> rows;
    QList<ListedExam> exams;
};
[[nodiscard]] std::optional<SubjectView> loadSubject(const QString& subject);

// The marker click: the exam numbers of the subject whose examiner, co-examiner and chair
// equal the row's (trimmed, without regard to letter case).
[[nodiscard]] std::optional<QSet<qint64>> examsCarrying(const QString& subject, const Row& row);

// The order of the committee exam list on a heading click, whatever column: the name as shown
// with its letters folded (umlauts and "ß" spelled out, other letters with diacritics as their
// base letter), then the first two characters of the examiner, in lower case.
QString sortKey(const QString& name, const QString& ref);

// The two help texts of the info icons.
QString helpText();
QString stepThreeHelpText();

}  // namespace Committees
