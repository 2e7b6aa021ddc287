/*
 * Converts between time texts, minute counts and slot numbers of the day grid, and between day
 * texts and dates, from which it also derives the movable holidays. Time arithmetic goes in
 * through minuteCount and out through timeText, so computed times come back zero-padded. Slot
 * conversions read the day start and grid step from the shared g at each call. The four holiday
 * texts stay empty until Feiertage runs, while Feiertagsliste needs only the year.
 */
#include "scheduling/DatumZeit.h"

#include "shell/LeadingNumber.h"
#include "shell/globalsModule.h"

#include <QRegularExpression>
#include <cmath>

namespace DatumZeit {

using globalsModule::g;

QString Ostermo;
QString Himmelf;
QString Karfr;
QString Pfingstmo;

double hhmmValue(const QString& text) {
    return globalsModule::leadingNumber(text).value_or(0.0);
}

qint64 minuteCount(const QString& text) {
    const double v = hhmmValue(text);
    const double whole = std::floor(v);
    // Rounding is needed because decimals are inexact in binary: for 8.29 the product falls just
    // below 29, and truncation would lose a minute.
    return qint64(whole) * 60 + qint64(std::llround((v - whole) * 100.0));
}

QString timeText(qint64 minutes) {
    if (minutes < 0) minutes = 0;
    // Hours do not wrap at midnight, so 1500 minutes read 25.00.
    return QStringLiteral("%1.%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString NrnachZeit(qint64 n) {
    return timeText(minuteCount(g.mBeginn) + (n - 1) * g.Raster);
}

qint64 ZeitnachNr(const QString& time) {
    const qint64 r = g.Raster;
    if (r <= 0) return 0;
    const qint64 d = minuteCount(time) - minuteCount(g.mBeginn);
    // With a start of 08.00 and a step of 15, 08.30 gives (30 + 15) / 15 = 3; 08.40 also gives 3,
    // as the division drops the remainder.
    return (d + r) / r;
}

QString Folgezeit(const QString& time, qint64 count) {
    if (count == 0) return time;
    return timeText(minuteCount(time) + count * g.Raster);
}

QString Zeitkorrekt(const QString& time) {
    const qsizetype point = time.indexOf(QLatin1Char('.'));
    if (point < 0) {
        if (time.size() == 1) return QStringLiteral("0") + time + QStringLiteral(".00");
        return time + QStringLiteral(".00");
    }
    QString result = time;
    if (time.size() - point - 1 == 1) result += QLatin1Char('0');
    if (point == 1) result.prepend(QLatin1Char('0'));
    return result;
}

QString throughTimeMask(const QString& text) {
    QString hour, minutes;
    bool past = false;  // the point is behind the cursor
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            past = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // Once the hour is full or the point is passed, digits go to the minutes: 123456
            // becomes 12.34 and loses the rest.
            if (!past && hour.size() < 2)
                hour += c;
            else if (minutes.size() < 2) {
                past = true;
                minutes += c;
            }
        }
    }
    return past ? hour + QLatin1Char('.') + minutes : hour;
}

bool isTimeOfDay(const QString& time) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([0-9]{1,2})(?:\.([0-9]{0,2}))?\s*$)"));
    const auto m = form.match(time);
    if (!m.hasMatch()) return false;
    QString minutes = m.captured(2);
    if (minutes.size() == 1) minutes += QLatin1Char('0');
    // An absent or empty minute part converts to 0, so a bare hour passes.
    return m.captured(1).toInt() <= 23 && minutes.toInt() <= 59;
}

QString timeRefusal() {
    return QStringLiteral("Bitte die Zeit im Format hh.mm eingeben.");
}

QDate readDay(const QString& text) {
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return {};
    // QDate makes an impossible day such as 31.02. invalid, so no range check is needed here.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString Datumplusx(const QString& day, qint64 n) {
    const QDate d = readDay(day);
    return d.isValid() ? dayText(d.addDays(n)) : QString();
}

QString datwandel(const QString& text) {
    QString t = text;
    const QString year = QString::number(QDate::currentDate().year());
    const QString shortYear = QStringLiteral(".") + year.right(2);
    // In 2026, 5.4.26 becomes 5.4.2026; other two-digit years stay short and fail in readDay.
    if (t.endsWith(shortYear)) t = t.left(t.size() - 3) + QStringLiteral(".") + year;
    QDate d = readDay(t);
    if (d.isValid()) return dayText(d);

    // A popup entry with a weekday in front and any separator before the year.
    const QString rest = t.mid(4).trimmed();
    if (rest.size() < 5) return {};
    // The last five characters are taken as separator and year, so "Mo, 05.04/2026" is read as
    // 05.04.2026.
    d = readDay(rest.left(rest.size() - 5) + QStringLiteral(".") + rest.right(4));
    return d.isValid() ? dayText(d) : QString();
}

QString WoTag(const QDate& day) {
    static const char* const names[] = {"Montag",  "Dienstag",  "Mittwoch", "Donnerstag",
                                        "Freitag", "Sonnabend", "Sonntag"};
    // An invalid date has weekday 0, which would index before the array.
    if (!day.isValid()) return {};
    return QString::fromLatin1(names[day.dayOfWeek() - 1]);
}

QDate Ostersonntag(qint64 year) {
    // Gauss's Easter rule with the Gregorian constants of 1900 to 2099 (M = 24, N = 5).
    const qint64 a = year % 19;
    const qint64 d = (19 * a + 24) % 30;
    const qint64 e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 5) % 7;
    int month = 3;
    // For 2024, d = 4 and e = 5 give 31 March; for 2025, 23 + 6 - 9 gives 20 April.
    qint64 day = 22 + d + e;
    if (d + e >= 10) {
        month = 4;
        day = d + e - 9;
        // The rule's two exceptions move Easter a week earlier, as in 1981 (26 to 19 April) and
        // 1954 (25 to 18 April).
        if (day == 26) day = 19;
        if (day == 25 && d == 28 && a > 10) day = 18;
    }
    return QDate(int(year), month, int(day));
}

void Feiertage(qint64 year) {
    const QDate easter = Ostersonntag(year);
    Ostermo = dayText(easter.addDays(1));
    Himmelf = dayText(easter.addDays(39));
    Karfr = dayText(easter.addDays(-2));
    Pfingstmo = dayText(easter.addDays(50));
}

void resetHolidays() {
    for (QString* text : {&Ostermo, &Himmelf, &Karfr, &Pfingstmo}) text->clear();
}

QList<QDate> Feiertagsliste(qint64 year) {
    const int y = int(year);
    const QDate easter = Ostersonntag(year);
    QList<QDate> days;
    // Without this entry the later ones move up one position, so indexes differ before 1995.
    if (year > 1994) days << QDate(y, 10, 3);
    days << QDate(y, 12, 25) << QDate(y, 12, 26) << QDate(y, 1, 1) << easter.addDays(39)
         << easter.addDays(1) << QDate(y, 5, 1) << easter.addDays(-2) << easter.addDays(50);
    return days;
}

}  // namespace DatumZeit
