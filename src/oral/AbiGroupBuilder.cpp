#include "oral/AbiGroupBuilder.h"

#include "oral/SekiGroupBuilder.h"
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
    if (chosen.isEmpty()) return Fill::NoCourse;

    // Every chosen course takes part in the subject comparison; Fach follows each of them.
    const QString subject = chosen.first().subject();
    for (const AbiCourse& course : chosen) {
        Fach = course.subject();
        if (Fach.compare(subject, Qt::CaseInsensitive) != 0) return Fill::MixedSubjects;
    }

    const QList<AbiCourse> courses =
        chosen.first(std::min<qsizetype>(kListedCourses, chosen.size()));
    QVariantList values{g.Jhrg};
    for (int i = 0; i < kListedCourses; ++i)
        values << (i < courses.size() ? QVariant(courses[i].key) : QVariant());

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
        QStringList keys;
        QList<qint64> order;
        for (qsizetype i = 0; i < students.size(); ++i) {
            const Student& s = students[i];
            if (std::find(std::begin(s.courses), std::end(s.courses), course.key) ==
                std::end(s.courses))
                continue;
            keys << globalsModule::studentName(NameFormat::SchuelerName4, s.name, s.firstName);
            order << i;
        }
        globalsModule::Sortiere(keys, order);
        for (const qint64 i : order) {
            const Student& s = students[i];
            const QString name =
                globalsModule::studentName(NameFormat::SchuelerName, s.name, s.firstName);
            for (const auto& [exam, fach] : exams.value(s.number))
                rows_.append({exam, s.number, name, fach});
        }
    }
    return Fill::Listed;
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
