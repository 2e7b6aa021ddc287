#include "shell/StudentLists.h"

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QDate>
#include <QRegularExpression>

namespace globalsModule {

namespace {

// The distinct non-blank values of a student column in the current year group, untrimmed;
// nothing after a failed read (reported).
[[nodiscard]] std::optional<QStringList> distinctValues(const QString& column) {
    const auto values = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT DISTINCT %1 FROM Schueler WHERE Jahrgang = ? ORDER BY %1")
            .arg(column),
        {g.Jhrg}, [&column](const db::Query& q) { return q.text(column); });
    if (!values) return std::nullopt;
    QStringList filled;
    for (const QString& v : *values)
        if (!v.trimmed().isEmpty()) filled << v;
    return filled;
}

[[nodiscard]] std::optional<QStringList> classes() {
    return distinctValues(g.SEKIOk ? QStringLiteral("Klasse") : QStringLiteral("Tutor"));
}

QDate readDay(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\s*$)"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

}  // namespace

std::optional<QList<StudentRow>> studentListRows() {
    const auto rows = readStudentRows({}, {}, QStringLiteral("Name"), StudentColumns::Names);
    if (!rows) return std::nullopt;
    return inListOrder(*rows);
}

std::optional<QStringList> studentFilterEntries() {
    QStringList entries{QStringLiteral("alle Schüler")};
    // Both reads in one unit: a failure is reported once.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto found = classes();
    const auto schools = g.SEKIOk ? std::optional<QStringList>(QStringList())
                                  : distinctValues(QStringLiteral("SchSchule"));
    if (!read.commit() || !found || !schools) return std::nullopt;
    g.AnzTut = found->size();
    entries << *found;
    if (g.SEKIOk) {
        entries << QStringLiteral("Klasse 9") << QStringLiteral("Klasse 10")
                << QStringLiteral("ESA") << QStringLiteral("MSA");
    } else {
        entries << g.schuleKurz << *schools;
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
