#include "yeargroups/StudentStore.h"

#include "shell/Dialogs.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QVariantMap>
#include <utility>
#include <vector>

namespace yeargroups {

using globalsModule::g;
using globalsModule::StudentRow;

const QString kNewStudentWarning = QStringLiteral(
    "Schüler sollten hier nicht in das schriftliche Abitur eingefügt werden, da dann die "
    "Schülernummer in der Evaluation des Abiturs nicht mit der im Morvelin übereinstimmt.");

namespace {

QString groupColumn(SchoolLevel level) {
    return level == SchoolLevel::Upper ? QStringLiteral("Tutor") : QStringLiteral("Klasse");
}

bool insertRow(db::UnitOfWork& unit, const QString& table, const QVariantMap& row) {
    QStringList marks;
    for (qsizetype i = 0; i < row.size(); ++i) marks << QStringLiteral("?");
    return unit.exec(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        row.values());
}

// The oral exam record of the fourth exam subject that the exam-subject editor fills in
// later. The upper school's record for a student saved again leaves out the member columns
// 1, 4 and 5 and the group number.
bool insertFirstExam(db::UnitOfWork& unit, SchoolLevel level, qint64 schNummer, bool newStudent) {
    const qint64 pruefNummer =
        unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
    QVariantMap row{{QStringLiteral("PruefNummer"), pruefNummer},
                    {QStringLiteral("Jahrgang"), g.Jhrg},
                    {QStringLiteral("SchNummer"), schNummer},
                    {QStringLiteral("PruefNrSch2"), 0},
                    {QStringLiteral("PruefNrSch3"), 0},
                    {QStringLiteral("PrF"), 4},
                    {QStringLiteral("PLaenge"), 3},
                    {QStringLiteral("PAnzSch"), 1}};
    for (const char* empty : {"Tag", "Zeit", "Raum", "Fach", "Ref", "Korref", "Vors", "Zusatz"})
        row.insert(QString::fromLatin1(empty), QStringLiteral(""));
    if (newStudent || level == SchoolLevel::Lower) {
        row.insert(QStringLiteral("PruefNrSch1"), pruefNummer);
        row.insert(QStringLiteral("PruefNrSch4"), 0);
        row.insert(QStringLiteral("PruefNrSch5"), 0);
    }
    if (!newStudent && level == SchoolLevel::Lower) row.insert(QStringLiteral("GruppNr"), 0);
    return insertRow(unit, QStringLiteral("Pruefungen"), row);
}

// The rowid of the first stored student of that number in the current year group; 0 when
// there is none or the read failed (the unit it joins then fails).
qint64 firstStudentRow(qint64 number) {
    const auto found = globalsModule::firstStudentRows({number});
    return found && found->contains(number) ? found->value(number).rowid : 0;
}

}  // namespace

bool listStudents(
    const std::function<void(qint64 number, QStringView name, QStringView firstName)>& listed) {
    if (g.Jhrg.isEmpty()) return true;
    struct Names {
        qint64 number;
        QString surname;
        QString firstName;
        QString firstKey;  // the first name's letters folded
    };
    std::vector<Names> students;
    QStringList surnames;
    if (!globalsModule::visitStudentNames([&](qint64 number, const QString& surname,
                                              const QString& firstName) {
            students.push_back({number, surname, firstName, globalsModule::foldLetters(firstName)});
            surnames << surname;
        }))
        return false;
    // Equal surnames by first name, then as stored.
    const std::vector<qsizetype> order =
        globalsModule::sortiereOrder(std::exchange(surnames, {}), [&](qsizetype a, qsizetype b) {
            return globalsModule::compareFoldedNames(students[size_t(a)].firstKey,
                                                     students[size_t(b)].firstKey) < 0;
        });
    for (const qsizetype i : order) {
        const Names& s = students[size_t(i)];
        const QString shown = globalsModule::studentName(globalsModule::NameFormat::SchuelerName3,
                                                         s.surname, s.firstName);
        const auto [name, first] = globalsModule::listNameCells(shown);
        listed(s.number, name, first);
    }
    return true;
}

std::optional<StudentRow> findStudent(qint64 number) {
    if (g.Jhrg.isEmpty()) return std::nullopt;
    const auto found = globalsModule::firstStudentRows({number});
    if (!found || !found->contains(number)) return std::nullopt;
    return found->value(number);
}

StudentSave saveStudent(SchoolLevel level, const StudentInput& in) {
    if (g.Jhrg.isEmpty()) return StudentSave::NothingCurrent;
    db::UnitOfWork unit(g.PruefungDB);
    const QString group = groupColumn(level);
    StudentSave outcome = StudentSave::Added;

    if (in.numberText.trimmed().isEmpty()) {
        const qint64 number =
            unit.nextNumber(QStringLiteral("Schueler"), QStringLiteral("SchNummer"));
        QVariantMap row{{QStringLiteral("SchNummer"), number},
                        {QStringLiteral("Jahrgang"), g.Jhrg},
                        {group, in.group},
                        {QStringLiteral("Name"), in.name},
                        {QStringLiteral("Vorname"), in.firstName},
                        {QStringLiteral("SchSchule"), in.school}};
        if (level == SchoolLevel::Lower) row.insert(QStringLiteral("Stufe"), g.Stufe.left(2));
        insertRow(unit, QStringLiteral("Schueler"), row);
        insertFirstExam(unit, level, number, true);
    } else {
        outcome = StudentSave::Changed;
        const qint64 number = in.numberText.trimmed().toLongLong();
        const qint64 rowid = firstStudentRow(number);
        if (rowid == 0 && unit.ok()) {
            unit.rollback();
            Dialogs::message(QStringLiteral("Der Schüler ist nicht mehr vorhanden."));
            return StudentSave::Vanished;
        }
        unit.exec(QStringLiteral("UPDATE Schueler SET Name = ?, Vorname = ?, %1 = ?, SchSchule = ? "
                                 "WHERE rowid = ?")
                      .arg(group),
                  {in.name, in.firstName, in.group, in.school, rowid});
        bool hasExam = false;
        {
            db::Query q = unit.select(QStringLiteral("SELECT 1 FROM Pruefungen WHERE Jahrgang = ? "
                                                     "AND SchNummer = ? LIMIT 1"),
                                      {g.Jhrg, number});
            hasExam = unit.next(q);
        }
        if (!hasExam) insertFirstExam(unit, level, number, false);
    }
    return unit.commit() ? outcome : StudentSave::Failed;
}

bool deleteStudent(qint64 number) {
    if (g.Jhrg.isEmpty()) return false;
    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("DELETE FROM Schueler WHERE Jahrgang = ? AND SchNummer = ?"),
              {g.Jhrg, number});
    unit.exec(QStringLiteral("DELETE FROM Pruefungen WHERE Jahrgang = ? AND SchNummer = ?"),
              {g.Jhrg, number});
    return unit.commit();
}

bool removeDuplicates(const QList<qint64>& listed) {
    if (g.Jhrg.isEmpty()) return false;
    db::UnitOfWork unit(g.PruefungDB);
    // The year group's rows read once, the walk made in memory: a query for each listed
    // student read the whole table each time (it has no index).
    // Only a stored integer equals a listed number; a row without one is no copy.
    std::vector<qint64> rowids;
    std::vector<qsizetype> nextCopy;  // the next row of the same number in stored order, or -1
    struct Copies {
        qsizetype first;  // the first row not deleted yet
        qsizetype last;
        qsizetype left;
    };
    QHash<qint64, Copies> byNumber;
    {
        db::Query q = unit.select(QStringLiteral("SELECT rowid, SchNummer FROM Schueler WHERE "
                                                 "Jahrgang = ? AND typeof(SchNummer) = 'integer' "
                                                 "ORDER BY rowid"),
                                  {g.Jhrg});
        while (unit.next(q)) {
            const qsizetype row = qsizetype(rowids.size());
            rowids.push_back(q.integer(0));
            nextCopy.push_back(-1);
            const qint64 number = q.integer(1);
            auto it = byNumber.find(number);
            if (it == byNumber.end())
                it = byNumber.insert(number, Copies{row, row, 0});
            else
                nextCopy[size_t(it->last)] = row;
            it->last = row;
            ++it->left;
        }
    }
    if (!unit.ok()) return unit.commit();
    // Where a number has two or more rows left, its first goes and the next listed row is
    // skipped; exactly those rows are deleted, and their exam records stay with the number.
    std::vector<qint64> doomed;
    for (qsizetype i = 0; i < listed.size();) {
        const auto it = byNumber.find(listed.at(i));
        if (it == byNumber.end() || it->left < 2) {
            i += 1;
            continue;
        }
        doomed.push_back(rowids[size_t(it->first)]);
        it->first = nextCopy[size_t(it->first)];
        --it->left;
        i += 2;
    }
    db::Query remove = unit.prepare(QStringLiteral("DELETE FROM Schueler WHERE rowid = ?"));
    for (const qint64 rowid : doomed) {
        remove.reset();
        remove.bind(1, rowid);
        if (!remove.exec()) break;
    }
    return unit.commit();
}

std::function<QDate()>& today() {
    static std::function<QDate()> clock = [] { return QDate::currentDate(); };
    return clock;
}

bool warnsAboutNewStudents(const QDate& day) {
    return day.month() >= 9 || day.month() <= 1;
}

}  // namespace yeargroups
