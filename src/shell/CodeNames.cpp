/*
 * Looks up the names behind subject and teacher codes in the tables Faecher and Lehrer, then
 * answers from two hashes without going back to the database. read() filters the wanted codes and
 * passes them on as lists, readAll() passes null lists instead, and both end in readCodes(), which
 * runs readTable() once per kind, subjects before teachers. The lookups share one fallback: a code
 * without an entry in its hash is returned as it came. Whether that also shows a message depends
 * on misses_, which is set while reading.
 */
#include "shell/CodeNames.h"

#include "shell/BoundValues.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QSet>
#include <utility>

namespace globalsModule {

namespace {

// The subjects that print under a name of their own, whatever the case of the code.
struct PrintName {
    const char* code;
    const char* name;       // Fachname; nullptr: the stored name
    const char* shortName;  // Fachname2
};
// subjectName() reads these texts as Latin-1, so they must stay within that character set. A
// nullptr falls through to the stored name, which is why "Kun" differs from its row in the short
// form only.
constexpr PrintName kPrintNames[] = {
    {"PGW", "Pol./Ges./Wirtsch.", "Pol./Ges./Wirt."},
    {"Kun", nullptr, "Bild. Kunst"},
};

QString subjectMiss(const QString& code) {
    return QStringLiteral("Konnte den Fachnamen zu '") + code + QStringLiteral("' nicht finden.");
}

QString teacherMiss(const QString& code) {
    return QStringLiteral("Konnte den Lehrernamen zu ") + code + QStringLiteral(" nicht finden.");
}

// The same test decides what read() gathers and what subjectName() looks up, so a code skipped
// while reading is not reported as missing later.
bool isSubjectCode(const QString& code) {
    return code.size() == 3;
}

bool isTeacherCode(const QString& code) {
    return !code.isEmpty();
}

// Each code that counts once, in the order of its first appearance.
QStringList distinct(const QStringList& codes, bool (*counts)(const QString&)) {
    // The set answers the duplicate test while the list keeps the order. With isSubjectCode,
    // {"Deu", "M", "Deu", "Kun"} gives {"Deu", "Kun"}: "M" has one character, and the second "Deu"
    // is already in seen.
    QStringList out;
    QSet<QString> seen;
    for (const QString& code : codes)
        if (counts(code) && !seen.contains(code)) {
            seen.insert(code);
            out << code;
        }
    return out;
}

// Code -> text of the stored rows, the first row of a code winning: of the codes given, or
// of every row when codes is null. No codes, no query.
[[nodiscard]] std::optional<QHash<QString, QString>> readTable(const QString& select,
                                                               const QString& codeColumn,
                                                               const QStringList* codes,
                                                               QString (*text)(const db::Query&)) {
    QHash<QString, QString> found;
    QString sql = select;
    QVariantList values;
    if (codes) {
        // Null and empty differ: an empty list succeeds with an empty hash, while null leaves out
        // the WHERE and reads the whole table.
        if (codes->isEmpty()) return found;
        sql += QStringLiteral(" WHERE %1 IN %2").arg(codeColumn, db::boundList());
        values << db::listValue(*codes);
    }
    // The order by rowid settles which of several rows with the same code comes first. Without it
    // SQLite may return them in any order, and the name kept could change.
    const auto rows = db::readRows(g.PruefungDB, sql + QStringLiteral(" ORDER BY rowid"), values,
                                   [text, &codeColumn](const db::Query& q) {
                                       return std::pair{q.text(codeColumn), text(q)};
                                   });
    if (!rows) return std::nullopt;
    // QHash::insert replaces an existing value, so the test is what keeps the row with the lowest
    // rowid.
    for (const auto& [code, name] : *rows)
        if (!found.contains(code)) found.insert(code, name);
    return found;
}

}  // namespace

void reportMiss(const QString& sentence) {
    Dialogs::message(QStringLiteral("Datenfehler\n\n") + sentence);
}

std::optional<CodeNames> CodeNames::read(const QStringList& subjectCodes,
                                         const QStringList& teacherCodes, Misses misses) {
    // Both lists must live until readCodes() returns, as it receives only pointers to them.
    const QStringList subjects = distinct(subjectCodes, isSubjectCode);
    const QStringList teachers = distinct(teacherCodes, isTeacherCode);
    return readCodes(&subjects, &teachers, misses);
}

std::optional<CodeNames> CodeNames::readAll(Misses misses) {
    return readCodes(nullptr, nullptr, misses);
}

std::optional<CodeNames> CodeNames::readCodes(const QStringList* subjectCodes,
                                              const QStringList* teacherCodes, Misses misses) {
    // With OnceAtRead a kind's misses are told as soon as it is read, before the next read.
    const auto tellMisses = [misses](const QStringList* codes, const QHash<QString, QString>& found,
                                     QString (*sentence)(const QString&)) {
        // After readAll() there is no list of wanted codes to compare with, so OnceAtRead tells
        // nothing there.
        if (misses != Misses::OnceAtRead || !codes) return;
        for (const QString& code : *codes)
            if (!found.contains(code)) reportMiss(sentence(code));
    };
    CodeNames names;
    names.misses_ = misses;
    auto subjects = readTable(
        QStringLiteral("SELECT FachKuerzel, Fachname FROM Faecher"), QStringLiteral("FachKuerzel"),
        subjectCodes, [](const db::Query& q) { return q.text(QStringLiteral("Fachname")); });
    if (!subjects) return std::nullopt;
    // If the teacher read fails afterwards, these messages have already been shown although the
    // caller gets no CodeNames.
    tellMisses(subjectCodes, *subjects, subjectMiss);
    auto teachers =
        readTable(QStringLiteral("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer"),
                  QStringLiteral("LehrerKuerzel"), teacherCodes, [](const db::Query& q) {
                      return q.text(QStringLiteral("LehrerAnrede")) + QLatin1Char(' ') +
                             q.text(QStringLiteral("LehrerName"));
                  });
    if (!teachers) return std::nullopt;
    tellMisses(teacherCodes, *teachers, teacherMiss);
    // The hashes move in only after both reads have succeeded, so a caller never holds an object
    // with just one kind filled.
    names.subjects_ = std::move(*subjects);
    names.teachers_ = std::move(*teachers);
    return names;
}

QString CodeNames::subjectName(const QString& code, bool shortForm) const {
    if (!isSubjectCode(code)) return code;
    const auto found = subjects_.constFind(code);
    // The miss is checked before the print names: "PGW" without a stored row is returned as "PGW",
    // not as "Pol./Ges./Wirtsch.". The hash compares case exactly, unlike the print names below.
    if (found == subjects_.cend()) {
        if (misses_ == Misses::WhenAsked) reportMiss(subjectMiss(code));
        return code;
    }
    for (const PrintName& p : kPrintNames) {
        const char* printed = shortForm ? p.shortName : p.name;
        if (printed && code.compare(QLatin1String(p.code), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(printed);
    }
    return *found;
}

QString CodeNames::Fachname(const QString& code) const {
    return subjectName(code, false);
}

QString CodeNames::Fachname2(const QString& code) const {
    return subjectName(code, true);
}

QString CodeNames::LehrerName(const QString& code) const {
    if (!isTeacherCode(code)) return code;
    const auto found = teachers_.constFind(code);
    if (found != teachers_.cend()) return *found;
    if (misses_ == Misses::WhenAsked) reportMiss(teacherMiss(code));
    return code;
}

}  // namespace globalsModule
