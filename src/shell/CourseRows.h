#pragma once

// The current year group's courses as the table Kurse stores them, for the windows and the
// printouts that read a course as it is: one row type and its readers. Each read is one query
// through db::readRows: a failed read is reported once (or by the unit it joins) and gives
// nothing.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace globalsModule {

struct CourseRow {
    qint64 number = 0;     // KursNummer
    QString kind;          // KursArt
    QString subject;       // FachKuerzel
    QString designation;   // KursNr
    QString teacher;       // LehrerKuerzel
    QString day;           // Tag
    QString time;          // Zeit
    QString room;          // Raum
    qint64 examinees = 0;  // KursSchZ
    qint64 hours = 0;      // sLaenge

    // As the course lists show it: "kind subject designation".
    QString listed() const;
    // As a course field shows it: subject and designation without a blank.
    QString joined() const;
};

// The current year group's courses that condition admits (" AND ..." on the columns of
// Kurse, its values bound after the year group), in the order given.
[[nodiscard]] std::optional<QList<CourseRow>> readCourseRows(
    const QString& condition = {}, const QVariantList& values = {},
    const QString& order = QStringLiteral("rowid"));

// The first stored row of each of these keys among the current year group's courses; a key
// without a row is missing.
[[nodiscard]] std::optional<QHash<qint64, CourseRow>> firstCourseRows(const QList<qint64>& keys);

}  // namespace globalsModule
