#pragma once

// The German long date of the printouts ("Dienstag, 12. Mai 2026"), the same whatever the
// system's locale.

#include <QDate>
#include <QString>

namespace printing {

// Empty for an invalid date.
QString longDate(const QDate& day);
// The long date without its last five characters: the blank and the year.
QString longDateWithoutYear(const QDate& day);
// The long date of a day text, with or without the year; a text that reads as no date is
// returned as stored.
QString longDay(const QString& dayText, bool withYear);
// A day text as the queries compare it: the date in the form dd.MM.yyyy when the text reads
// as one, else the text unchanged.
QString normalDay(const QString& dayText);

}  // namespace printing
