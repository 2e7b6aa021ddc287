#include "calendar/CalendarFiles.h"

#include "shell/FilePath.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"

#include <QDate>
#include <QDir>
#include <QStringList>
#include <algorithm>

namespace calendar {

namespace {

// A period never runs longer than two months, so a last day far away stops here.
constexpr int kMaxSteps = 60;

// At least min and at most max ASCII digits from i on, as a number; i moves past them.
[[nodiscard]] bool readDigits(QStringView text, qsizetype& i, int min, int max, int& value) {
    value = 0;
    int n = 0;
    while (n < max && i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
        ++n;
    }
    return n >= min;
}

// The Julian day of a day text: one or two digits for day and month, four for the year,
// separated by points; 0 for any other text. Millions of fields are read this way.
qint64 julianDay(QStringView text) {
    qsizetype i = 0;
    int day = 0, month = 0, year = 0;
    if (!readDigits(text, i, 1, 2, day) || i >= text.size() || text[i++] != u'.') return 0;
    if (!readDigits(text, i, 1, 2, month) || i >= text.size() || text[i++] != u'.') return 0;
    if (!readDigits(text, i, 4, 4, year) || i != text.size()) return 0;
    const QDate d(year, month, day);
    return d.isValid() ? d.toJulianDay() : 0;
}

// Field n (from 1) of a ";"-separated line, trimmed; empty when the line has fewer fields.
QStringView field(QStringView line, int n) {
    qsizetype start = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype at = line.indexOf(u';', start);
        if (at < 0) return {};
        start = at + 1;
    }
    const qsizetype end = line.indexOf(u';', start);
    return line.mid(start, end < 0 ? -1 : end - start).trimmed();
}

[[nodiscard]] std::optional<DayList> readFile(const QString& name, int firstLine, int firstField) {
    const QString path = calendarFile(name);
    QStringList lines;
    // Only the digits and points of the day fields matter: any encoding will do.
    if (path.isEmpty() || TextFile::readAnyTextLines(path, lines) != TextFile::ReadResult::Ok)
        return std::nullopt;
    DayList list;
    for (qsizetype i = firstLine; i < lines.size(); ++i)
        list.addPeriod(field(lines.at(i), firstField), field(lines.at(i), firstField + 1));
    return list;
}

}  // namespace

void DayList::addPeriod(QStringView first, QStringView last) {
    Period p;
    p.first = julianDay(first);
    if (p.first != 0 && !last.isEmpty()) {
        const qint64 to = julianDay(last);
        if (to >= p.first) {
            p.from = p.first + 1;
            p.to = std::min(to, p.first + kMaxSteps);
        }
    }
    if (p.first != 0) periods_.append(p);
}

YearDays DayList::weekdays(int year) const {
    YearDays days{};
    const QDate jan1(year, 1, 1);
    if (!jan1.isValid()) return days;
    const qint64 start = jan1.toJulianDay();
    const qint64 end = QDate(year, 12, 31).toJulianDay();
    // Month, day number and weekday of every day of the year, worked out once.
    struct Cell {
        std::uint8_t month, day;
        bool weekday;
    };
    std::array<Cell, 366> cells{};
    for (qint64 jd = start; jd <= end; ++jd) {
        const QDate d = QDate::fromJulianDay(jd);
        cells[std::size_t(jd - start)] = {std::uint8_t(d.month() - 1), std::uint8_t(d.day()),
                                          d.dayOfWeek() <= 5};
    }
    const auto mark = [&](qint64 jd) {
        const Cell& c = cells[std::size_t(jd - start)];
        if (c.weekday) days[c.month].set(c.day);
    };
    for (const Period& p : periods_) {
        if (p.first >= start && p.first <= end) mark(p.first);
        for (qint64 jd = std::max(p.from, start); jd <= std::min(p.to, end); ++jd) mark(jd);
    }
    return days;
}

QString calendarFile(const QString& name) {
    const QString here = QDir(globalsModule::programFolder()).filePath(name);
    if (FilePath::isRegularFile(here)) return here;
    const QString shared =
        QDir(globalsModule::parentFolder()).filePath(QStringLiteral("Termine/") + name);
    if (FilePath::isRegularFile(shared)) return shared;
    return {};
}

std::optional<DayList> readHolidays() {
    return readFile(QStringLiteral("Ferien.txt"), 0, 3);
}

std::optional<DayList> readSchoolDates(int year) {
    return readFile(QStringLiteral("Termine ") + QString::number(year) + QStringLiteral(".txt"), 1,
                    2);
}

}  // namespace calendar
