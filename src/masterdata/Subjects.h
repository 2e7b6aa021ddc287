#pragma once

// The master subject list `Faecher`. A subject is found by its code alone, compared exactly;
// where several rows share a code the one stored first counts. Every change is one unit of
// work.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace masterdata {

struct Subject {
    QString code;
    QString name;
};

// Every subject in the database's text order of the names; nothing after a failed read
// (reported).
[[nodiscard]] std::optional<QList<Subject>> subjectsByName();
// Nothing when there is none or the read failed (reported).
[[nodiscard]] std::optional<Subject> findSubject(const QString& code);

// Why a code cannot be saved ("" when it can): exactly three characters and no "/".
QString subjectCodeError(const QString& code);
// Adds the subject, or renames the first stored one with that code.
[[nodiscard]] bool saveSubject(const Subject& subject);
[[nodiscard]] bool deleteSubjects(const QStringList& codes);
// Keeps the first stored row of each code and removes the later ones and every row without
// a code.
[[nodiscard]] bool cleanUpSubjects();

}  // namespace masterdata
