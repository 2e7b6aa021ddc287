/*
 * Builds an exam year group from two chosen text files inside one database transaction. Rows go in
 * by dependency: the year group, the courses, the students with their subject list, then an exam
 * record per student read back from the stored students. The course set-up runs last, over those
 * same student rows, and gives a course to the subjects that still lack one. It works on the
 * caller's unit and leaves the commit to the caller, so the import and the separate set-up command
 * can share it. The examinee recount follows only after a successful commit.
 */
#include "imports/TwoFileImport.h"

#include "imports/ImportFile.h"
#include "imports/SiblingMasterData.h"
#include "masterdata/MasterDataFiles.h"
#include "scheduling/Pruefen.h"
#include "shell/Dialogs.h"
#include "shell/FileTypes.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <array>

namespace imports {

using globalsModule::g;

namespace {

// A line holds at most 16 fields; the course file uses 5 of them, the student file 15.
constexpr int kFields = 16;

// Cancelled and Failed must stay apart: a cancelled chooser only skips its file, while a failed
// read ends the whole import.
enum class Read { Taken, Cancelled, Failed };

// The lines of the file the user chooses; a file that cannot be taken is reported.
Read chooseLines(const QString& title, const QString& encoding, QStringList& lines) {
    FileRequest request;
    request.title = title;
    request.fileType = FileTypes::Text().name;
    const QString path = Dialogs::seam().openFile(request);
    if (path.isEmpty()) return Read::Cancelled;
    const FileError e = readPlainLines(path, masterdata::encodingFromChoice(encoding), lines);
    if (e == FileError::None) return Read::Taken;
    Dialogs::message(fileErrorText(e));
    return Read::Failed;
}

qint64 number(const QString& field) {
    return globalsModule::leadingWholeNumber(field);
}

// The course set-up of KurseEinrichten, through unit; false when there was nothing to set up
// or a statement failed.
[[nodiscard]] bool setUpCourses(db::UnitOfWork& unit, const QString& jhrg) {
    // A student with at least one open exam subject. Index n stands for exam subject n + 1, and
    // open[n] marks the ones to receive a course number.
    struct Pending {
        qint64 rowid = 0;
        std::array<QString, 4> subject;
        std::array<QString, 4> examiner;
        std::array<bool, 4> open{};
    };
    QList<Pending> students;
    QList<std::pair<QString, QString>> pairs;  // subject and examiner, in order of appearance
    QHash<std::pair<QString, QString>, qint64> courseOf;
    db::Query q = unit.select(
        QStringLiteral("SELECT rowid, PF1, L1, KursNummer1, PF2, L2, KursNummer2, PF3, L3, "
                       "KursNummer3, PF4, L4, KursNummer4 FROM Schueler WHERE Jahrgang = ?"),
        {jhrg});
    while (unit.next(q)) {
        Pending p;
        p.rowid = q.integer(0);
        bool any = false;
        // Column 0 is the rowid, then come three columns per exam subject: n = 2 reads columns 7,
        // 8 and 9, which are PF3, L3 and KursNummer3. A change to the SELECT list must keep these
        // triples.
        for (int n = 0; n < 4; ++n) {
            p.subject[n] = q.text(1 + 3 * n);
            p.examiner[n] = q.text(2 + 3 * n);
            p.open[n] = !p.examiner[n].isEmpty() && q.integer(3 + 3 * n) == 0;
            if (!p.open[n]) continue;
            any = true;
            const std::pair<QString, QString> key{p.subject[n], p.examiner[n]};
            if (!courseOf.contains(key)) {
                // The 0 only marks the pair as seen. Real numbers are given out once all students
                // are read, so a pair shared by several students yields a single course.
                courseOf.insert(key, 0);
                pairs.append(key);
            }
        }
        if (any) students.append(p);
    }
    // False for lack of pairs is no error: ImportMorvelin1 still commits then, and merely leaves
    // out the recount.
    if (!unit.ok() || pairs.isEmpty()) return false;
    qint64 next = unit.nextNumber(QStringLiteral("Kurse"), QStringLiteral("KursNummer"));
    QHash<QString, qint64> perSubject;
    for (const auto& key : pairs) {
        // The number is noted before next++ in the row below moves it on. With next at 12, the
        // pairs Ma/X, De/Y, Ma/Z become courses 12, 13 and 14, with KursNr "1", "1" and "2".
        courseOf[key] = next;
        insertRow(unit, QStringLiteral("Kurse"),
                  {{QStringLiteral("Jahrgang"), jhrg},
                   {QStringLiteral("KursNummer"), next++},
                   {QStringLiteral("KursArt"), QStringLiteral("Krs")},
                   {QStringLiteral("FachKuerzel"), key.first},
                   {QStringLiteral("KursNr"), QString::number(++perSubject[key.first])},
                   {QStringLiteral("LehrerKuerzel"), key.second},
                   {QStringLiteral("Tag"), QStringLiteral("")},
                   {QStringLiteral("Zeit"), 0},
                   {QStringLiteral("Raum"), QStringLiteral("")}});
    }
    for (const Pending& p : students) {
        // Columns and values grow in step, and the rowid comes last to match the WHERE. Open
        // subjects 1 and 3 give "KursNummer1 = ?, KursNummer3 = ?" with three values. The SET list
        // cannot be empty, because only students with an open subject were collected.
        QStringList columns;
        QVariantList values;
        for (int n = 0; n < 4; ++n) {
            if (!p.open[n]) continue;
            columns << QStringLiteral("KursNummer%1 = ?").arg(n + 1);
            values << courseOf.value({p.subject[n], p.examiner[n]});
        }
        values << p.rowid;
        unit.exec(QStringLiteral("UPDATE Schueler SET ") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE rowid = ?"),
                  values);
    }
    return unit.ok();
}

}  // namespace

bool ImportMorvelin1(const TwoFileInput& in) {
    db::UnitOfWork unit(g.PruefungDB);
    insertYearGroup(unit, {in.name, QStringLiteral("Abi"), number(in.year), in.school,
                           in.schoolShort, QString(), std::nullopt});

    // The transaction stays open while the user picks the files; a file that cannot be taken
    // ends the import with nothing stored, and the second chooser is not shown then.
    QStringList courseLines;
    QStringList studentLines;
    const Read courses = chooseLines(QStringLiteral("Wählen Sie die Kursdaten oder 'Abbruch'"),
                                     in.encoding, courseLines);
    // A failed course file is passed on as a failed student file, so the single check below covers
    // both choosers.
    const Read students = courses == Read::Failed
                              ? Read::Failed
                              : chooseLines(QStringLiteral("Wählen Sie die Schülerdaten'"),
                                            in.encoding, studentLines);
    if (students == Read::Failed) {
        // This also takes back the year group's row inserted at the start.
        unit.rollback();
        return false;
    }
    // A file that was taken but holds no record stores nothing.
    const auto noRecord = [](const QStringList& lines) {
        for (const QString& line : lines)
            if (!lineFields(line, kFields).isEmpty()) return false;
        return true;
    };
    // Only taken files are tested: a cancelled one has no lines either and would otherwise be
    // refused here.
    if ((courses == Read::Taken && noRecord(courseLines)) ||
        (students == Read::Taken && noRecord(studentLines))) {
        unit.rollback();
        Dialogs::message(TextFile::noUsableRowsText());
        return false;
    }
    if (courses == Read::Taken) {
        for (const QString& line : courseLines) {
            const QStringList f = lineFields(line, kFields);
            if (f.isEmpty()) continue;
            // A line with fewer fields is still stored, since value() gives an empty string for a
            // missing one.
            insertRow(unit, QStringLiteral("Kurse"),
                      {{QStringLiteral("Jahrgang"), in.name},
                       {QStringLiteral("KursNummer"), number(f.value(0))},
                       {QStringLiteral("KursArt"), f.value(1)},
                       {QStringLiteral("FachKuerzel"), f.value(2)},
                       {QStringLiteral("KursNr"), f.value(3)},
                       {QStringLiteral("LehrerKuerzel"), f.value(4)}});
        }
    }

    if (students == Read::Taken) {
        QString subjects;
        // One below the first free number, because the loop counts up before use. With 101 free
        // and the second of three lines skipped, the students get 101 and 103.
        qint64 student =
            unit.nextNumber(QStringLiteral("Schueler"), QStringLiteral("SchNummer")) - 1;
        for (const QString& line : studentLines) {
            // A skipped line uses up its number, as its position in the file does.
            ++student;
            const QStringList f = lineFields(line, kFields);
            if (f.isEmpty()) continue;
            Cells row{{QStringLiteral("Jahrgang"), in.name},
                      {QStringLiteral("SchNummer"), student},
                      {QStringLiteral("SchSchule"), in.schoolShort},
                      {QStringLiteral("Name"), f.value(0)},
                      {QStringLiteral("Vorname"), f.value(1)},
                      {QStringLiteral("Tutor"), f.value(2)}};
            for (int n = 1; n <= 4; ++n) {
                // Fields 0 to 2 hold the name, first name and tutor, then each exam subject takes
                // three: subject 1 starts at field 3, subject 4 at 12 and ends at 14.
                const int at = 3 * n;
                const QString subject = f.value(at);
                row.append({QStringLiteral("PF%1").arg(n), subject});
                row.append({QStringLiteral("L%1").arg(n), f.value(at + 1)});
                row.append({QStringLiteral("KursNummer%1").arg(n), number(f.value(at + 2))});
                // A code found anywhere in the list so far is not added again.
                if (!subjects.contains(subject, Qt::CaseInsensitive))
                    subjects += (subjects.isEmpty() ? QString() : QStringLiteral(",")) + subject;
            }
            insertRow(unit, QStringLiteral("Schueler"), row);
        }
        // The year group was inserted with an empty subject list, which is complete only after the
        // last student. A cancelled student file leaves it empty.
        unit.exec(QStringLiteral("UPDATE Jahrgaenge SET Faecher = ? WHERE Jahrgang = ?"),
                  {subjects, in.name});
    }

    {
        // The rows are collected first, so that no exam is inserted while the query is still being
        // read.
        QList<std::pair<qint64, std::pair<QString, QString>>> records;
        db::Query q = unit.select(
            QStringLiteral("SELECT SchNummer, PF4, L4 FROM Schueler WHERE Jahrgang = ?"),
            {in.name});
        while (unit.next(q)) records.append({q.integer(0), {q.text(1), q.text(2)}});
        qint64 exam =
            unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer")) - 1;
        // Each student gets a record, even with PF4 or L4 empty; these two supply its subject and
        // examiner.
        for (const auto& [student, subject] : records)
            insertExam(unit, {++exam, 1, student, subject.first, 4, subject.second, 3, 0, {}});
    }
    // Must come after the student rows, which it reads through the same unit to find the open
    // subjects.
    const bool setUp = setUpCourses(unit, in.name);
    if (!unit.commit()) return false;
    // A recount that fails is told and keeps the old counts; the import stays stored.
    if (setUp) static_cast<void>(globalsModule::SchZahlKursS());
    return true;
}

// Runs the set-up for the current year group in a unit of its own. Without open subjects, or after
// a failed statement, it returns before the commit and the recount.
void KurseEinrichten() {
    db::UnitOfWork unit(g.PruefungDB);
    if (!setUpCourses(unit, g.Jhrg) || !unit.commit()) return;
    if (!globalsModule::SchZahlKursS()) return;
}

}  // namespace imports
