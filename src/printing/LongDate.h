#pragma once

// The German long date of the printouts ("Dienstag, 12. Mai 2026"), the same whatever the
// system's locale.

#include <QDate>
#include <QString>

namespace printing {

// "Dienstag, 12. Mai 2026"; empty for an invalid date.
QString longDate(const QDate& date);
// The long date without its last five characters, the blank and the year: "Dienstag, 12. Mai".
QString longDateWithoutYear(const QDate& date);

// The long date of a day text (with or without the year); a text that reads as no date is
// printed as stored.
QString longDay(const QString& dayText, bool withYear = true);

}  // namespace printing
