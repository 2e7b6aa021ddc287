#pragma once

// What the plans, room plans, the list of all exams, the teacher letters and the protocols
// read before they draw: the exam records of the current year group in one query, and the
// names behind the codes and numbers they print (the results of the shell's lookups, read at
// once instead of one query per name). A name that the master data lacks gives the lookup's
// "Datenfehler" message each time it is asked for, as the lookup does, so the messages come
// while a document gathers its rows, never in the middle of a page.

#include "printing/PrintNames.h"
#include "shell/CodeNames.h"
#include "shell/ExamRecord.h"
#include "shell/Lookups.h"
#include "shell/StudentRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

// The exam records are the oral windows' own.
using globalsModule::ExamRecord;

// The exam records of the current year group in stored (rowid) order. A failed read is
// reported once ("Datenbankfehler: ...") and gives nothing.
[[nodiscard]] std::optional<QList<ExamRecord>> readExams();

// The records of one day and room in ascending text order of their time, equal times in
// stored order.
QList<ExamRecord> examsOf(const QList<ExamRecord>& exams, const QString& day, const QString& room);

// The selected days and rooms in list order, each pair with its records in time order; pairs
// without records are left out.
struct DayRoom {
    QString listDay, room;
    QList<ExamRecord> records;
};
QList<DayRoom> dayRooms(const QStringList& days, const QStringList& rooms,
                        const QList<ExamRecord>& exams);

// The names of the master data and of the students, read once.
class ExamNames {
  public:
    // Reads students, subjects, teachers, room couplings and the students of the exams that
    // the current year group's group headers name. A failed read is reported once and gives
    // nothing.
    [[nodiscard]] static std::optional<ExamNames> read();

    // As the shell's lookups of the same names, with their messages.
    QString Fachname(const QString& code) const;
    QString Fachname2(const QString& code) const;
    QString LehrerName(const QString& code) const;
    QString SchName(qint64 schNummer) const;
    QString SchName3(qint64 schNummer) const;
    QString SchuelerName2(qint64 schNummer) const;
    QString SchuelerName3(qint64 schNummer) const;
    QString SchuelerNamePruef(qint64 pruefNummer) const;
    QString SchuelerNamePruef1(qint64 pruefNummer) const;
    // SchuelerNamePruef of a group header's members, in member order.
    QStringList memberNames(const ExamRecord& header) const;
    void HoleKopplRaeume(const QString& coupling, QString& beratungsRaum, QString& pruefRaum) const;

  private:
    QString formatted(bool anyGroup, qint64 schNummer, globalsModule::NameFormat format) const;

    QHash<qint64, globalsModule::StudentRow> current_;   // students of the current year group
    QHash<qint64, globalsModule::StudentRow> anyGroup_;  // the current year group's student first
    globalsModule::CodeNames codeNames_;                 // a miss told each time it is asked for
    Couplings couplings_;
    QHash<qint64, qint64> examStudents_;  // exam number -> student number
};

// The exam records of the current year group and the names behind them, read together;
// nothing after a failed read (reported once).
struct ExamData {
    QList<ExamRecord> exams;
    ExamNames names;
};
[[nodiscard]] std::optional<ExamData> readExamData();

}  // namespace printing
