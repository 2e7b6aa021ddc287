/*
 * Supplies the printing routines with the year group's exams and the names that go with them.
 * readExamData fetches the records and then the name tables, and fails as a whole if one read
 * fails. After that, examsOf and dayRooms filter the records in memory, and ExamNames answers from
 * maps filled once by read(), so a plan can look up many names without a query for each.
 */
#include "printing/OralPrintData.h"

#include "printing/GermanDate.h"
#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Lookups.h"
#include "shell/globalsModule.h"

#include <algorithm>

using globalsModule::g;
using globalsModule::NameFormat;

namespace printing {

std::optional<QList<ExamRecord>> readExams() {
    return globalsModule::readExamRecords(QStringLiteral("Jahrgang = ?"), {g.Jhrg});
}

std::optional<ExamData> readExamData() {
    std::optional<QList<ExamRecord>> exams = readExams();
    if (!exams) return std::nullopt;
    std::optional<ExamNames> names = ExamNames::read();
    if (!names) return std::nullopt;
    return ExamData{std::move(*exams), std::move(*names)};
}

QList<ExamRecord> examsOf(const QList<ExamRecord>& exams, const QString& day, const QString& room) {
    QList<ExamRecord> result;
    for (const ExamRecord& e : exams)
        if (e.day == day && e.room == room) result << e;
    // Times are compared as texts, which follows the clock as long as the hours have two digits:
    // "10:00" sorts before "9:00". A stable sort keeps exams with the same time in the order in
    // which they were read.
    std::stable_sort(result.begin(), result.end(),
                     [](const ExamRecord& a, const ExamRecord& b) { return a.time < b.time; });
    return result;
}

QList<DayRoom> dayRooms(const QStringList& days, const QStringList& rooms,
                        const QList<ExamRecord>& exams) {
    QList<DayRoom> pairs;
    for (const QString& listDay : days)
        for (const QString& room : rooms) {
            // The pair keeps the day as listed, while the search uses its normal form, in which
            // the records hold it.
            DayRoom pair{listDay, room, examsOf(exams, normalDay(listDay), room)};
            if (!pair.records.isEmpty()) pairs << pair;
        }
    return pairs;
}

std::optional<ExamNames> ExamNames::read() {
    const auto students = globalsModule::readStudentRowsCurrentFirst();
    if (!students) return std::nullopt;
    std::optional<globalsModule::CodeNames> codeNames =
        globalsModule::CodeNames::readAll(globalsModule::CodeNames::Misses::WhenAsked);
    if (!codeNames) return std::nullopt;
    std::optional<Couplings> couplings = readCouplings();
    if (!couplings) return std::nullopt;
    // The members of the year group's group exams, wherever their records are.
    const auto members = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT PruefNummer, SchNummer FROM Pruefungen WHERE PruefNummer IN ("
                       "SELECT PruefNrSch1 FROM Pruefungen WHERE Jahrgang = ?1 UNION "
                       "SELECT PruefNrSch2 FROM Pruefungen WHERE Jahrgang = ?1 UNION "
                       "SELECT PruefNrSch3 FROM Pruefungen WHERE Jahrgang = ?1 UNION "
                       "SELECT PruefNrSch4 FROM Pruefungen WHERE Jahrgang = ?1 UNION "
                       "SELECT PruefNrSch5 FROM Pruefungen WHERE Jahrgang = ?1) ORDER BY rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            return std::pair{q.integer(QStringLiteral("PruefNummer")),
                             q.integer(QStringLiteral("SchNummer"))};
        });
    if (!members) return std::nullopt;

    // Filled only after all reads have succeeded, so a caller never gets names with one of the
    // tables missing.
    ExamNames names;
    for (const globalsModule::StudentRow& s : *students) {
        // The first row of a number wins, and rows of the current year group come first. current_
        // leaves out students of other year groups, so a number can be known here and missing
        // there.
        if (!names.anyGroup_.contains(s.number)) names.anyGroup_.insert(s.number, s);
        if (s.yearGroup == g.Jhrg && !names.current_.contains(s.number))
            names.current_.insert(s.number, s);
    }
    names.codeNames_ = std::move(*codeNames);
    names.couplings_ = std::move(*couplings);
    for (const auto& [exam, student] : *members)
        if (!names.examStudents_.contains(exam)) names.examStudents_.insert(exam, student);
    return names;
}

QString ExamNames::Fachname(const QString& code) const {
    return codeNames_.Fachname(code);
}

QString ExamNames::Fachname2(const QString& code) const {
    return codeNames_.Fachname2(code);
}

QString ExamNames::LehrerName(const QString& code) const {
    return codeNames_.LehrerName(code);
}

QString ExamNames::formatted(bool anyGroup, qint64 schNummer, NameFormat format) const {
    const QHash<qint64, globalsModule::StudentRow>& students = anyGroup ? anyGroup_ : current_;
    const auto s = students.constFind(schNummer);
    // An unknown number gives an empty text and no message, so callers can print the result as it
    // is.
    return s == students.cend() ? QString() : s->name(format);
}

QString ExamNames::SchName(qint64 schNummer) const {
    return formatted(false, schNummer, NameFormat::SchName);
}

QString ExamNames::SchName3(qint64 schNummer) const {
    return formatted(false, schNummer, NameFormat::SchName3);
}

QString ExamNames::SchuelerName2(qint64 schNummer) const {
    return formatted(false, schNummer, NameFormat::SchuelerName2);
}

QString ExamNames::SchuelerName3(qint64 schNummer) const {
    return formatted(true, schNummer, NameFormat::SchuelerName3);
}

// Goes from the exam number to the student and from there to the name. A miss at either step gives
// an empty text.
QString ExamNames::SchuelerNamePruef(qint64 pruefNummer) const {
    const auto e = examStudents_.constFind(pruefNummer);
    return e == examStudents_.cend() ? QString() : SchName3(*e);
}

QString ExamNames::SchuelerNamePruef1(qint64 pruefNummer) const {
    const auto e = examStudents_.constFind(pruefNummer);
    return e == examStudents_.cend() ? QString() : formatted(false, *e, NameFormat::SchuelerName5);
}

// A member without a name still adds an empty text, so the list has exactly memberCount() entries
// in header order. enterRecord indexes it on that basis.
QStringList ExamNames::memberNames(const ExamRecord& header) const {
    QStringList members;
    for (int k = 0; k < header.memberCount(); ++k)
        members << SchuelerNamePruef(header.members[size_t(k)]);
    return members;
}

void ExamNames::HoleKopplRaeume(const QString& coupling, QString& beratungsRaum,
                                QString& pruefRaum) const {
    const auto c = couplings_.constFind(coupling);
    // Both results are set in each case. They are empty for a name that is no coupling, which
    // buildPlanDay takes as the sign to head the column with the room itself.
    beratungsRaum = c == couplings_.cend() ? QString() : c->beratungsRaum;
    pruefRaum = c == couplings_.cend() ? QString() : c->pruefRaum;
}

}  // namespace printing
