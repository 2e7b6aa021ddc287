#include "shell/StudentLists.h"

#include "shell/Dialogs.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>

namespace globalsModule {

namespace {

// The distinct non-blank values of each of these student columns in the current year group,
// untrimmed, each column's in the database's text order (that of their bytes): one pass over
// the table for all of them, which a course list fills with two hundred thousand students.
// Nothing after a failed read (reported).
[[nodiscard]] std::optional<QList<QStringList>> distinctValues(const QStringList& columns) {
    const auto rows =
        db::readRows(g.PruefungDB,
                     QStringLiteral("SELECT DISTINCT %1 FROM Schueler WHERE Jahrgang = ?")
                         .arg(columns.join(QStringLiteral(", "))),
                     {g.Jhrg}, [&columns](const db::Query& q) {
                         QStringList row;
                         for (int c = 0; c < columns.size(); ++c) row << q.text(c);
                         return row;
                     });
    if (!rows) return std::nullopt;
    QList<QStringList> values;
    for (int c = 0; c < columns.size(); ++c) {
        QSet<QString> distinct;
        for (const QStringList& row : *rows)
            if (!row.at(c).trimmed().isEmpty()) distinct.insert(row.at(c));
        QStringList column(distinct.cbegin(), distinct.cend());
        std::sort(column.begin(), column.end(),
                  [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
        values << column;
    }
    return values;
}

QDate readDay(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\s*$)"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

}  // namespace

std::optional<NamedStudents> studentListRows() {
    NamedStudents students;
    QStringList keys;
    if (!visitStudentNames([&](qint64 number, const QString& surname, const QString& firstName) {
            keys << studentName(NameFormat::SchuelerName4, surname, firstName);
            students.append({number, surname, firstName});
        }))
        return std::nullopt;
    // Equal keys in the order of their surnames (as the database orders texts), then as
    // stored: the read needs no order of its own.
    putInOrder(students,
               sortiereOrder(std::exchange(keys, {}), [&students](qsizetype a, qsizetype b) {
                   return students.at(a).surname.toUtf8() < students.at(b).surname.toUtf8();
               }));
    return students;
}

std::optional<QStringList> studentFilterEntries() {
    QStringList entries{QStringLiteral("alle Schüler")};
    // The classes, or the form teachers and the schools, in one read.
    const auto found = distinctValues(
        g.SEKIOk ? QStringList{QStringLiteral("Klasse")}
                 : QStringList{QStringLiteral("Tutor"), QStringLiteral("SchSchule")});
    if (!found) return std::nullopt;
    g.AnzTut = found->first().size();
    entries << found->first();
    if (g.SEKIOk) {
        entries << QStringLiteral("Klasse 9") << QStringLiteral("Klasse 10")
                << QStringLiteral("ESA") << QStringLiteral("MSA");
    } else {
        entries << g.schuleKurz << found->last();
    }
    return entries;
}

QString pickDay(const QString& fieldText) {
    QDate shown = QDate::currentDate();
    if (!fieldText.isEmpty()) {
        const QDate day = readDay(fieldText);
        if (day.isValid()) shown = day;
    }
    const QDate chosen = Dialogs::dateFrom1904Seconds(Dialogs::seam().pickDate(shown));
    // "kein Datum" answers 0, which reads as a day in 1904.
    if (chosen.year() <= 1904) return {};
    return chosen.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace globalsModule
