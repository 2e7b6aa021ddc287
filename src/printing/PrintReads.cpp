#include "printing/PrintReads.h"

#include "shell/Database.h"
#include "shell/globalsModule.h"

using globalsModule::g;

namespace printing {

namespace {

QString marks(qsizetype n) {
    QStringList list;
    for (qsizetype i = 0; i < n; ++i) list << QStringLiteral("?");
    return list.join(QStringLiteral(", "));
}

[[nodiscard]] std::optional<QList<BlockRow>> readBlockRows(const QString& sql,
                                                           const QVariantList& values) {
    return db::readRows(g.PruefungDB, sql, values, [](const db::Query& q) {
        return BlockRow{q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Tag")),
                        q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Raum")),
                        q.text(QStringLiteral("Art"))};
    });
}

}  // namespace

QString halfYearKind(const QString& kind) {
    if (kind.endsWith(QLatin1Char('3'))) return kind.left(1) + QStringLiteral("1/2");
    return kind;
}

std::optional<QList<CourseRow>> readCourses(const QString& day, const QString& room) {
    return globalsModule::readCourseRows(QStringLiteral(" AND Tag = ? AND Raum = ?"), {day, room});
}

std::optional<QList<StudentRow>> readStudents() {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT SchNummer, Name, Vorname, KursNummer1, KursNummer2, KursNummer3 "
                       "FROM Schueler WHERE Jahrgang = ? ORDER BY rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            StudentRow s;
            s.number = q.integer(QStringLiteral("SchNummer"));
            s.name = q.text(QStringLiteral("Name"));
            s.firstName = q.text(QStringLiteral("Vorname"));
            s.courses = {q.integer(QStringLiteral("KursNummer1")),
                         q.integer(QStringLiteral("KursNummer2")),
                         q.integer(QStringLiteral("KursNummer3"))};
            return s;
        });
}

std::optional<QList<BlockRow>> readYearGroupSupervisions() {
    return readBlockRows(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Art IN ('as', 'ap') ORDER BY Tag, vonZeit, rowid"),
        {g.Jhrg});
}

std::optional<QList<BlockRow>> readSupervisionsOn(const QStringList& days) {
    if (days.isEmpty()) return QList<BlockRow>();
    QVariantList values;
    for (const QString& day : days) values << day;
    return readBlockRows(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer "
                       "WHERE Art IN ('as', 'ap') AND Tag IN (") +
            marks(days.size()) + QStringLiteral(") ORDER BY rowid"),
        values);
}

}  // namespace printing
