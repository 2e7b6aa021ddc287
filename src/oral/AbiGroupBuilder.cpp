#include "oral/AbiGroupBuilder.h"

#include "oral/CourseStudents.h"
#include "oral/OralSettings.h"
#include "oral/SekiGroupBuilder.h"
#include "shell/Dialogs.h"
#include "shell/Lookups.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace oral {

using globalsModule::g;
using globalsModule::NameFormat;

const QString AbiGroupBuilder::kTooMany = QStringLiteral(
    "Es sind mehr Prüfungsfolgen oder Gruppenprüfungen gespeichert, als angezeigt werden können. "
    "Bitte weniger Kurse auswählen.");

namespace {

// The student list reads the first four chosen courses, and only course slots 1 to 4.
constexpr int kListedCourses = 4;
constexpr int kCourseSlots = 4;

// "The student has one of the courses ?2 to ?5 in course slots 1 to 4"; unused places are
// bound to NULL, which matches nothing.
const QString kInCourses = QStringLiteral(
    "(KursNummer1 IN (?2, ?3, ?4, ?5) OR KursNummer2 IN (?2, ?3, ?4, ?5) OR "
    "KursNummer3 IN (?2, ?3, ?4, ?5) OR KursNummer4 IN (?2, ?3, ?4, ?5))");

struct Student {
    qint64 number = 0;
    QString name, firstName;
    qint64 courses[kCourseSlots] = {};
};

// The bound values ?1 (the year group) and ?2 to ?5 (the first four courses, NULL for none).
QVariantList courseValues(const QList<AbiCourse>& courses) {
    QVariantList values{g.Jhrg};
    for (int i = 0; i < kListedCourses; ++i)
        values << (i < courses.size() ? QVariant(courses[i].key) : QVariant());
    return values;
}

// "?, ?, ?" for an IN list of n values.
QString placeholders(qsizetype n) {
    QStringList marks(n, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

QVariantList variants(const QList<qint64>& numbers) {
    QVariantList values;
    for (const qint64 n : numbers) values << n;
    return values;
}

}  // namespace

QList<AbiCourse> readAbiCourses() {
    // Subject and examiner of every exam record of the year group, then the courses whose
    // subject and teacher make such a pair; codes compare exactly, as the database does.
    QSet<std::pair<QString, QString>> examining;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT DISTINCT Fach, Ref FROM Pruefungen WHERE Jahrgang = ? AND "
                           "Fach IS NOT NULL AND Ref IS NOT NULL"),
            {g.Jhrg});
        while (q.isValid() && q.next())
            examining.insert({q.text(QStringLiteral("Fach")), q.text(QStringLiteral("Ref"))});
        if (!q.isValid() || !q.ok()) return {};
    }
    QList<AbiCourse> courses;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                       "WHERE Jahrgang = ? AND FachKuerzel IS NOT NULL AND LehrerKuerzel IS NOT "
                       "NULL ORDER BY FachKuerzel, rowid"),
        {g.Jhrg});
    while (q.isValid() && q.next()) {
        const QString subject = q.text(QStringLiteral("FachKuerzel"));
        const QString teacher = q.text(QStringLiteral("LehrerKuerzel"));
        if (!examining.contains({subject, teacher})) continue;
        courses.append({q.integer(QStringLiteral("KursNummer")),
                        subject + q.text(QStringLiteral("KursNr")), teacher});
    }
    if (!q.isValid() || !q.ok()) return {};
    return courses;
}

AbiGroupBuilder::Fill AbiGroupBuilder::schreibPruefungsListbox(const QList<AbiCourse>& chosen) {
    rows_.clear();
    listed_.clear();
    marked_.clear();
    refused_ = false;
    if (chosen.isEmpty()) return Fill::NoCourse;

    // Every chosen course takes part in the subject comparison; Fach follows each of them.
    const QString subject = chosen.first().subject();
    for (const AbiCourse& course : chosen) {
        Fach = course.subject();
        if (Fach.compare(subject, Qt::CaseInsensitive) != 0) {
            refused_ = true;
            return Fill::MixedSubjects;
        }
    }

    const QList<AbiCourse> courses =
        chosen.first(std::min<qsizetype>(kListedCourses, chosen.size()));
    const QVariantList values = courseValues(courses);

    QList<Student> students;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT SchNummer, Name, Vorname, KursNummer1, KursNummer2, "
                           "KursNummer3, KursNummer4 FROM Schueler WHERE Jahrgang = ?1 AND ") +
                kInCourses + QStringLiteral(" ORDER BY rowid"),
            values);
        while (q.isValid() && q.next()) {
            Student s;
            s.number = q.integer(QStringLiteral("SchNummer"));
            s.name = q.text(QStringLiteral("Name"));
            s.firstName = q.text(QStringLiteral("Vorname"));
            for (int k = 0; k < kCourseSlots; ++k)
                s.courses[k] = q.integer(QStringLiteral("KursNummer%1").arg(k + 1));
            students.append(s);
        }
        if (!q.isValid() || !q.ok()) students.clear();
    }

    // One student's records in stored order.
    QHash<qint64, QList<std::pair<qint64, QString>>> exams;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT PruefNummer, SchNummer, Fach FROM Pruefungen WHERE Jahrgang = "
                           "?1 AND Fach = ?6 AND IFNULL(PruefArt, 0) <> ?7 AND SchNummer IN "
                           "(SELECT SchNummer FROM Schueler WHERE Jahrgang = ?1 AND ") +
                kInCourses + QStringLiteral(") ORDER BY rowid"),
            QVariantList(values) << subject << excludedKind());
        while (q.isValid() && q.next())
            exams[q.integer(QStringLiteral("SchNummer"))].append(
                {q.integer(QStringLiteral("PruefNummer")), q.text(QStringLiteral("Fach"))});
        if (!q.isValid() || !q.ok()) exams.clear();
    }

    for (const AbiCourse& course : courses) {
        for (const qint64 i : courseStudentsInNameOrder(students, course.key)) {
            const Student& s = students[i];
            const QString name =
                globalsModule::studentName(NameFormat::SchuelerName, s.name, s.firstName);
            for (const auto& [exam, fach] : exams.value(s.number)) {
                rows_.append({exam, s.number, name, fach});
                listed_.insert(exam);
            }
        }
    }
    return Fill::Listed;
}

bool AbiGroupBuilder::place(int field, qint64 exam, qint64 shownHeader) {
    if (field < 0 || field >= kFields || !listed_.contains(exam) || marked_.contains(exam))
        return false;
    const int block = blockOf(field);
    grup2_[block][slotOf(field)] = exam;
    grup2_[block][0] = shownHeader;
    mark(exam);
    return true;
}

bool AbiGroupBuilder::countsAsEmpty(const QString& text) {
    return text.trimmed().isEmpty();
}

void AbiGroupBuilder::takeOut(int field) {
    if (field < 0 || field >= kFields) return;
    qint64& cell = grup2_[blockOf(field)][slotOf(field)];
    marked_.remove(cell);
    cell = 0;
}

void AbiGroupBuilder::LoescheEintrag() {
    for (auto& row : grup2_) row.fill(0);
}

void AbiGroupBuilder::Korrektur(const std::array<qint64, 3>& exams) {
    for (const qint64 exam : exams)
        if (listed_.contains(exam)) mark(exam);
}

void AbiGroupBuilder::mark(qint64 exam) {
    if (exam != 0) marked_.insert(exam);
}

QList<AbiLoadedBlock> AbiGroupBuilder::GruppEintrag(const QList<AbiCourse>& chosen) {
    LoescheEintrag();
    tooMany_ = false;
    if (chosen.isEmpty()) return {};

    const QString subject = chosen.first().subject();
    const QList<AbiCourse> courses =
        chosen.first(std::min<qsizetype>(kListedCourses, chosen.size()));
    const QVariantList values = courseValues(courses);

    // The students of the courses in stored order, the first stored record of each student
    // per member count, and which student each exam of the year group belongs to.
    QList<qint64> students;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?1 AND ") + kInCourses +
                QStringLiteral(" ORDER BY rowid"),
            values);
        while (q.isValid() && q.next()) students << q.integer(QStringLiteral("SchNummer"));
        if (!q.isValid() || !q.ok()) return {};
    }
    struct Stored {
        qint64 header = 0;
        std::array<qint64, 3> members{};
    };
    QHash<std::pair<qint64, qint64>, Stored> stored;  // by student and member count
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT SchNummer, GruppNr, PruefNrSch1, PruefNrSch2, PruefNrSch3, "
                           "PAnzSch FROM Pruefungen WHERE Jahrgang = ?1 AND Fach = ?6 AND "
                           "PruefArt = ?7 AND PAnzSch IN (2, 3) AND SchNummer IN (SELECT "
                           "SchNummer FROM Schueler WHERE Jahrgang = ?1 AND ") +
                kInCourses + QStringLiteral(") ORDER BY rowid"),
            QVariantList(values) << subject << kind());
        while (q.isValid() && q.next()) {
            const std::pair<qint64, qint64> key{q.integer(QStringLiteral("SchNummer")),
                                                q.integer(QStringLiteral("PAnzSch"))};
            if (stored.contains(key)) continue;
            stored.insert(key, {q.integer(QStringLiteral("GruppNr")),
                                {q.integer(QStringLiteral("PruefNrSch1")),
                                 q.integer(QStringLiteral("PruefNrSch2")),
                                 q.integer(QStringLiteral("PruefNrSch3"))}});
        }
        if (!q.isValid() || !q.ok()) return {};
    }
    QHash<qint64, qint64> studentOfExam;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT PruefNummer, SchNummer FROM Pruefungen WHERE Jahrgang = ? "
                           "ORDER BY rowid"),
            {g.Jhrg});
        while (q.isValid() && q.next()) {
            const qint64 exam = q.integer(QStringLiteral("PruefNummer"));
            if (!studentOfExam.contains(exam))
                studentOfExam.insert(exam, q.integer(QStringLiteral("SchNummer")));
        }
        if (!q.isValid() || !q.ok()) return {};
    }
    QHash<qint64, QString> names;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? "
                           "ORDER BY rowid"),
            {g.Jhrg});
        while (q.isValid() && q.next()) {
            const qint64 student = q.integer(QStringLiteral("SchNummer"));
            if (!names.contains(student))
                names.insert(student, globalsModule::studentName(
                                          NameFormat::SchuelerName2, q.text(QStringLiteral("Name")),
                                          q.text(QStringLiteral("Vorname"))));
        }
        if (!q.isValid() || !q.ok()) return {};
    }

    QList<AbiLoadedBlock> loaded;
    int pairs = 0;
    for (const qint64 count : {2, 3}) {
        int next = count == 2 ? 1 : std::max(pairs, kPairBlocks) + 1;
        for (qsizetype i = 0; i < students.size(); ++i) {
            if (students[i] == 0) continue;
            const auto it = stored.constFind({students[i], count});
            if (it == stored.cend()) continue;
            if (next > kBlocks) {
                tooMany_ = true;
                break;
            }
            AbiLoadedBlock b;
            b.block = next++;
            b.header = it->header;
            grup2_[b.block][0] = b.header;
            QList<qint64> members;
            for (int k = 0; k < count; ++k) {
                const qint64 exam = it->members[k];
                // A member whose record is gone stays out.
                if (exam <= 0 || !studentOfExam.contains(exam)) continue;
                const qint64 student = studentOfExam.value(exam);
                b.exams[k] = exam;
                b.names[k] = names.value(student);
                grup2_[b.block][k + 1] = exam;
                members << student;
            }
            // Each stored one once, although all its members are listed.
            for (qint64& s : students)
                if (members.contains(s)) s = 0;
            Korrektur(b.exams);
            loaded << b;
            if (count == 2) ++pairs;
        }
    }
    return loaded;
}

bool AbiGroupBuilder::FolgenSichern() {
    if (refused_) {
        Dialogs::message(SekiGroupBuilder::kNotOneSubject);
        return false;
    }
    if (tooMany_) {
        Dialogs::message(kTooMany);
        return false;
    }
    const qint64 k = kind();
    QList<qint64> listed;
    for (const AbiStudentRow& r : rows_)
        if (!listed.contains(r.exam)) listed << r.exam;
    const std::optional<OralLengths> single = oralLengths(1, 1, false);
    const QString reset = QStringLiteral(
        "UPDATE Pruefungen SET PruefNrSch1 = 0, PruefNrSch2 = 0, PruefNrSch3 = 0, GruppNr = 0, "
        "PruefArt = 1, PLaenge = ?, BLaenge = ?, PAnzSch = 1, Tag = '', Zeit = '', Raum = '' "
        "WHERE ");

    db::UnitOfWork unit(g.PruefungDB);
    // Pass 1: the listed exams of the kind become unplaced single exams, their old headers
    // go, and so do the old headers' ties of members not listed now.
    if (!listed.isEmpty()) {
        QList<qint64> headers;
        db::Query q = unit.select(
            QStringLiteral("SELECT GruppNr FROM Pruefungen WHERE PruefArt = ? AND PruefNummer "
                           "IN (%1) ORDER BY rowid")
                .arg(placeholders(listed.size())),
            QVariantList{k} + variants(listed));
        while (unit.next(q)) {
            const qint64 header = q.integer(QStringLiteral("GruppNr"));
            if (header > 0 && !headers.contains(header)) headers << header;
        }
        unit.exec(reset + QStringLiteral("PruefArt = ? AND PruefNummer IN (%1)")
                              .arg(placeholders(listed.size())),
                  QVariantList{single->exam, single->deliberation, k} + variants(listed));
        if (!headers.isEmpty()) {
            unit.exec(reset + QStringLiteral("Jahrgang = ? AND GruppNr IN (%1)")
                                  .arg(placeholders(headers.size())),
                      QVariantList{single->exam, single->deliberation, g.Jhrg} + variants(headers));
            unit.exec(QStringLiteral("DELETE FROM Pruefungen WHERE PruefNummer IN (%1)")
                          .arg(placeholders(headers.size())),
                      variants(headers));
        }
    }

    // Pass 2: the blocks of two or three members, gaps closed up.
    QList<int> numbers;
    for (int n = 1; n <= kBlocks; ++n)
        if ((grup2_[n][1] > 0) + (grup2_[n][2] > 0) + (grup2_[n][3] > 0) >= 2) numbers << n;
    // The committee of each new header is its first member's.
    struct Committee {
        QString ref, korref, vors;
    };
    QHash<qint64, Committee> committees;
    QList<qint64> all;
    for (const int n : numbers)
        for (int slot = 1; slot <= kSlots; ++slot)
            if (grup2_[n][slot] > 0) all << grup2_[n][slot];
    if (!all.isEmpty()) {
        db::Query q = unit.select(
            QStringLiteral("SELECT PruefNummer, Ref, Korref, Vors FROM Pruefungen WHERE "
                           "PruefNummer IN (%1) ORDER BY rowid")
                .arg(placeholders(all.size())),
            variants(all));
        while (unit.next(q)) {
            const qint64 exam = q.integer(QStringLiteral("PruefNummer"));
            if (!committees.contains(exam))
                committees.insert(exam,
                                  {q.text(QStringLiteral("Ref")), q.text(QStringLiteral("Korref")),
                                   q.text(QStringLiteral("Vors"))});
        }
    }
    for (const int n : numbers) {
        if (!unit.ok()) break;
        qint64 first = grup2_[n][1], second = grup2_[n][2];
        const qint64 third = grup2_[n][3];
        const auto gap = [&] {
            if (!GruppZeige)
                Dialogs::message(QStringLiteral("Fehlerhafte Prüfungsfolge: Folge ") +
                                 QString::number(n));
        };
        QList<qint64> block;
        if (third > 0 && first <= 0) {
            gap();
            first = second;
            second = 0;
        }
        if (third > 0 && second <= 0) {
            gap();
            block = {first, third};
        } else if (third > 0) {
            block = {first, second, third};
        } else {
            block = {first, second};
        }
        const std::optional<OralLengths> lengths = oralLengths(k, block.size(), false);
        const qint64 header =
            unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
        const Committee c = committees.value(block.first());
        const qint64 m3 = block.size() > 2 ? block[2] : 0;
        unit.exec(QStringLiteral(
                      "INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, GruppNr, "
                      "SchNummer, Fach, PrF, Ref, Korref, Vors, PruefNrSch1, PruefNrSch2, "
                      "PruefNrSch3, Tag, Zeit, Raum, VorbRaum, PLaenge, BLaenge, PAnzSch) "
                      "VALUES (?, ?, ?, 0, 0, ?, 4, ?, ?, ?, ?, ?, ?, '', '', '', '', ?, ?, ?)"),
                  {header, g.Jhrg, k, Fach, c.ref, c.korref, c.vors, block[0], block[1], m3,
                   lengths->exam, lengths->deliberation, qint64(block.size())});
        unit.exec(QStringLiteral("UPDATE Pruefungen SET PruefNrSch1 = ?, PruefNrSch2 = ?, "
                                 "PruefNrSch3 = ?, PruefArt = ?, GruppNr = ?, PAnzSch = ?, "
                                 "PLaenge = ?, BLaenge = ? WHERE PruefNummer IN (%1)")
                      .arg(placeholders(block.size())),
                  QVariantList{block[0], block[1], m3, k, header, qint64(block.size()),
                               lengths->exam, lengths->deliberation} +
                      variants(block));
    }
    return unit.commit();
}

QList<int> AbiGroupBuilder::sortOrder(const QList<std::pair<QString, QString>>& rows,
                                      bool descending) {
    QStringList keys;
    for (const auto& [name, subject] : rows) keys << SekiGroupBuilder::sortKey(name, subject);
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? SekiGroupBuilder::sortsBefore(keys[b], keys[a])
                          : SekiGroupBuilder::sortsBefore(keys[a], keys[b]);
    });
    return order;
}

}  // namespace oral
