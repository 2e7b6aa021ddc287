#include "yeargroups/StudentStore.h"

#include "shell/Dialogs.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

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
    for (qsizetype i = 0; i < listed.size() && unit.ok();) {
        qint64 first = 0;
        int copies = 0;
        {
            db::Query q =
                unit.select(QStringLiteral("SELECT rowid FROM Schueler WHERE Jahrgang = ? "
                                           "AND SchNummer = ? ORDER BY rowid LIMIT 2"),
                            {g.Jhrg, listed.at(i)});
            while (unit.next(q)) {
                if (copies++ == 0) first = q.integer(0);
            }
        }
        if (copies >= 2) {
            // Exactly the copy found is deleted; its exam records stay with the number.
            unit.exec(QStringLiteral("DELETE FROM Schueler WHERE rowid = ?"), {first});
            i += 2;
        } else {
            i += 1;
        }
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
