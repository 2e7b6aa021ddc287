#include "shell/Lookups.h"

#include "shell/CodeNames.h"
#include "shell/StudentRows.h"
#include "shell/globalsModule.h"

#include <QStringBuilder>

namespace globalsModule {

namespace {

// What a lookup found: the first row, nothing after a miss, and no answer at all after a
// failed read (which is reported).
enum class Found { Row, Miss, Failed };

// The first row of a query in one reading unit, made by rowOf.
template <typename Row, typename RowOf>
Found firstRow(const QString& sql, const QVariantList& values, RowOf rowOf, Row& result) {
    const auto rows = db::readRows(g.PruefungDB, sql + QStringLiteral(" LIMIT 1"), values, rowOf);
    if (!rows) return Found::Failed;
    if (rows->isEmpty()) return Found::Miss;
    result = rows->first();
    return Found::Row;
}

Found lookUp(const QString& sql, const QVariantList& values, const QString& column,
             QString& result) {
    return firstRow(
        sql, values, [&column](const db::Query& q) { return q.text(column); }, result);
}

// What a lookup gives: the row's value, the miss's value, or nothing after a failed read.
template <typename T>
[[nodiscard]] std::optional<T> answer(Found found, const T& row, const T& miss) {
    if (found == Found::Failed) return std::nullopt;
    return found == Found::Row ? row : miss;
}

// A master-data lookup; a miss is reported with the sentence and gives the key.
[[nodiscard]] std::optional<QString> lookUpOrReport(const QString& sql, const QString& key,
                                                    const QString& column,
                                                    const QString& sentence) {
    QString value;
    const Found found = lookUp(sql, {key}, column, value);
    if (found == Found::Miss) reportMiss(sentence);
    return answer(found, value, key);
}

// "von der X" -> "v.d.X", "von X" -> "v.X".
QString shortened(const QString& surname, Qt::CaseSensitivity cs) {
    if (surname.startsWith(QStringLiteral("von der "), cs))
        return QStringLiteral("v.d.") + surname.mid(8);
    if (surname.startsWith(QStringLiteral("von "), cs))
        return QStringLiteral("v.") + surname.mid(4);
    return surname;
}

QString withoutParticle(const QString& surname) {
    for (const QString& particle :
         {QStringLiteral("von der "), QStringLiteral("von "), QStringLiteral("de ")})
        if (surname.startsWith(particle)) return surname.mid(particle.size());
    return surname;
}

[[nodiscard]] std::optional<QString> studentInYearGroup(NameFormat format, qint64 schNummer) {
    const auto found = firstStudentRows({schNummer}, StudentColumns::Names);
    if (!found) return std::nullopt;
    const auto s = found->constFind(schNummer);
    return s == found->cend() ? QString() : s->name(format);
}

// A code the windows look up is read alone, and its miss is told each time.
constexpr auto kAlone = CodeNames::Misses::WhenAsked;

[[nodiscard]] std::optional<QString> nameOf(const QString& code,
                                            const std::optional<CodeNames>& names,
                                            QString (CodeNames::*name)(const QString&) const) {
    if (!names) return std::nullopt;
    return ((*names).*name)(code);
}

}  // namespace

std::optional<QString> Fachname(const QString& code) {
    return nameOf(code, CodeNames::read({code}, {}, kAlone), &CodeNames::Fachname);
}

std::optional<QString> Fachname2(const QString& code) {
    return nameOf(code, CodeNames::read({code}, {}, kAlone), &CodeNames::Fachname2);
}

std::optional<QString> FachKurz(const QString& name) {
    if (name.size() <= 3) return name;
    if (name.left(11).compare(QStringLiteral("Pol./Ges./W"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PGW");
    return lookUpOrReport(
        QStringLiteral("SELECT FachKuerzel FROM Faecher WHERE Fachname = ?"), name,
        QStringLiteral("FachKuerzel"),
        QStringLiteral("Konnte den Fachkürzel zu '") + name + QStringLiteral("' nicht finden."));
}

std::optional<QString> LehrerKurz(const QString& name) {
    if (name.size() <= 3) return name;
    return lookUpOrReport(
        QStringLiteral("SELECT LehrerKuerzel FROM Lehrer WHERE LehrerName = ?"), name,
        QStringLiteral("LehrerKuerzel"),
        QStringLiteral("Konnte den Lehrerkürzel zu '") + name + QStringLiteral("' nicht finden."));
}

std::optional<QString> LehrerName(const QString& code) {
    return nameOf(code, CodeNames::read({}, {code}, kAlone), &CodeNames::LehrerName);
}

QString studentName(NameFormat format, const QString& surname, const QString& firstName) {
    // Made only where it is shown: a list of a whole imported file names every student. Each
    // name is put together in one piece (%), not grown part by part.
    const auto initial = [&firstName] { return firstName.left(1); };
    switch (format) {
        case NameFormat::SchuelerName:
            return shortened(surname, Qt::CaseInsensitive) % QStringLiteral(", ") % initial() %
                   QLatin1Char('.');
        case NameFormat::SchName:
            return firstName % QLatin1Char(' ') % surname;
        case NameFormat::SchuelerName2:
            return surname % QStringLiteral(", ") % firstName;
        case NameFormat::SchName3:
            return initial() % QStringLiteral(". ") % shortened(surname, Qt::CaseInsensitive);
        case NameFormat::SchuelerName3:
            return shortened(surname, Qt::CaseSensitive) % QStringLiteral(", ") % firstName;
        case NameFormat::SchuelerName4:
            return withoutParticle(surname) % QStringLiteral(", ") % firstName;
        case NameFormat::SchuelerName5:
            return firstName % QLatin1Char(' ') % withoutParticle(surname);
    }
    return {};
}

std::optional<QString> SchuelerName(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchuelerName, schNummer);
}
std::optional<QString> SchName(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchName, schNummer);
}
std::optional<QString> SchuelerName2(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchuelerName2, schNummer);
}
std::optional<QString> SchName3(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchName3, schNummer);
}
std::optional<QString> SchuelerName4(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchuelerName4, schNummer);
}
std::optional<QString> SchuelerName5(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchuelerName5, schNummer);
}

std::optional<QString> SchuelerName3(qint64 schNummer) {
    // Student numbers repeat across year groups: the current year group's student wins.
    const auto rows = readStudentRowsCurrentFirst(QStringLiteral(" AND SchNummer = ?"), {schNummer},
                                                  StudentColumns::Names);
    if (!rows) return std::nullopt;
    return rows->isEmpty() ? QString() : rows->first().name(NameFormat::SchuelerName3);
}

namespace {

// The student number of an exam found by its running number alone.
Found examStudent(qint64 pruefNummer, qint64& schNummer) {
    return firstRow(
        QStringLiteral("SELECT SchNummer FROM Pruefungen WHERE PruefNummer = ?"), {pruefNummer},
        [](const db::Query& q) { return q.integer(QStringLiteral("SchNummer")); }, schNummer);
}

// The name of the exam's student, or empty when there is no such exam.
[[nodiscard]] std::optional<QString> examStudentName(qint64 pruefNummer, NameFormat format) {
    qint64 schNummer = 0;
    const Found found = examStudent(pruefNummer, schNummer);
    if (found != Found::Row) return answer(found, QString(), QString());
    return studentInYearGroup(format, schNummer);
}

[[nodiscard]] std::optional<QString> examColumn(qint64 pruefNummer, const QString& column) {
    QString value;
    const Found found =
        lookUp(QStringLiteral("SELECT %1 FROM Pruefungen WHERE PruefNummer = ? AND Jahrgang = ?")
                   .arg(column),
               {pruefNummer, g.Jhrg}, column, value);
    return answer(found, value, QString());
}

}  // namespace

std::optional<QString> SchuelerNamePruef(qint64 pruefNummer) {
    return examStudentName(pruefNummer, NameFormat::SchName3);
}

std::optional<QString> SchuelerNamePruef1(qint64 pruefNummer) {
    return examStudentName(pruefNummer, NameFormat::SchuelerName5);
}

std::optional<QString> AbschlPruefung(qint64 pruefNummer) {
    return examColumn(pruefNummer, QStringLiteral("Abschl"));
}

bool HoleKopplRaeume(const QString& coupling, QString& beratungsRaum, QString& pruefRaum) {
    beratungsRaum.clear();
    pruefRaum.clear();
    // Coupling names repeat across year groups: the current year group's coupling wins.
    std::pair<QString, QString> rooms;
    const Found found = firstRow(
        QStringLiteral("SELECT RaumB, RaumP FROM PruefRaeume WHERE RaumKuerzel = 'k' AND "
                       "RaumName = ? ORDER BY (Jahrgang = ?) DESC, rowid"),
        {coupling, g.Jhrg},
        [](const db::Query& q) {
            return std::pair(q.text(QStringLiteral("RaumB")), q.text(QStringLiteral("RaumP")));
        },
        rooms);
    if (found == Found::Row) {
        beratungsRaum = rooms.first;
        pruefRaum = rooms.second;
    }
    return found != Found::Failed;
}

}  // namespace globalsModule
