#pragma once

// The one reader of subject and teacher names by code, for the windows' lookups and the
// printouts alike. It reads the codes it is given (or every stored code) in one query per kind
// through db::readRows: a failed read is reported once ("Datenbankfehler: " + message) and
// gives nothing, never a miss. A code the master data lacks stands for itself and is told with
// "Datenfehler" and a sentence naming the code; when it is told is the reader's miss rule.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace globalsModule {

// Shows "Datenfehler" with the sentence of what was not found.
void reportMiss(const QString& sentence);

class CodeNames {
  public:
    enum class Misses {
        WhenAsked,   // each time a missing name is asked for
        OnceAtRead,  // once per code, in the order the codes first appear, while reading;
                     // asking then tells nothing
    };

    // Only three-character codes are subject codes and only non-empty codes teacher codes;
    // the others stand for themselves and are neither read nor told.
    [[nodiscard]] static std::optional<CodeNames> read(const QStringList& subjectCodes,
                                                       const QStringList& teacherCodes,
                                                       Misses misses);
    // Every stored subject and teacher.
    [[nodiscard]] static std::optional<CodeNames> readAll(Misses misses);

    // The stored name, but for the subjects that print under a name of their own.
    QString Fachname(const QString& code) const;
    // As Fachname, with the shorter print names of the forms and plans.
    QString Fachname2(const QString& code) const;
    // Salutation, a blank and the name; the empty code is the empty name.
    QString LehrerName(const QString& code) const;

  private:
    // Of the codes given, or of every stored code where a list is null.
    [[nodiscard]] static std::optional<CodeNames> readCodes(const QStringList* subjectCodes,
                                                            const QStringList* teacherCodes,
                                                            Misses misses);
    QString subjectName(const QString& code, bool shortForm) const;

    QHash<QString, QString> subjects_;  // the codes found
    QHash<QString, QString> teachers_;
    Misses misses_ = Misses::OnceAtRead;
};

}  // namespace globalsModule
