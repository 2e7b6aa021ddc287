#include "calendar/CalendarFiles.h"

#include "imports/ImportFile.h"
#include "scheduling/DatumZeit.h"
#include "shell/TextFile.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>

namespace DatumZeit {

namespace {

// A period never runs longer than two months, so a last day that is never met stops here.
constexpr int kMaxSteps = 60;
// Only the digits and points of the day fields matter, so any encoding reads as UTF-8; a file
// beyond the bounds of an import file is no file of ours and counts as missing.
bool readLines(const QString& path, QStringList& lines) {
    return imports::readPlainLines(path, TextFile::Encoding::Utf8, lines) ==
           imports::FileError::None;
}

// Field n (from 1) of a ";"-separated line, trimmed; empty when the line has fewer fields.
QString field(const QString& line, qint64 n) {
    QStringList fields;
    qint64 count = 0;
    globalsModule::zerlege(line, QStringLiteral(";"), fields, count);
    return n <= count ? fields.at(n) : QString();
}

}  // namespace

QStringList periodDays(const QString& first, const QString& last) {
    QStringList days{first};
    if (last.isEmpty()) return days;
    const QDate from = readDay(first);
    const QDate to = readDay(last);
    if (!from.isValid() || !to.isValid() || to < from) return days;
    for (int step = 1; step <= kMaxSteps; ++step) {
        const QDate day = from.addDays(step);
        if (day > to) break;
        days << dayText(day);
    }
    return days;
}

QString calendarFile(const QString& name) {
    const QString here = QDir(globalsModule::programFolder()).filePath(name);
    if (QFileInfo(here).isFile()) return here;
    const QString shared =
        QDir(globalsModule::parentFolder()).filePath(QStringLiteral("Termine/") + name);
    if (QFileInfo(shared).isFile()) return shared;
    return {};
}

void LeseFerien() {
    const QString path = calendarFile(QStringLiteral("Ferien.txt"));
    QStringList lines;
    if (path.isEmpty() || !readLines(path, lines)) return;
    // The first line holds the list's name; like an empty line it adds one empty entry,
    // which the calendars pass over.
    feriendat.clear();
    for (const QString& line : std::as_const(lines))
        feriendat << periodDays(field(line, 3), field(line, 4));
}

void Leseschuldaten(qint64 year) {
    const QString path =
        calendarFile(QStringLiteral("Termine ") + QString::number(year) + QStringLiteral(".txt"));
    QStringList lines;
    if (path.isEmpty() || !readLines(path, lines)) return;
    schuldat1.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed().isEmpty()) continue;
        schuldat1 << periodDays(field(line, 2), field(line, 3));
    }
}

}  // namespace DatumZeit
