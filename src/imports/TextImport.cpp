#include "imports/TextImport.h"

#include "imports/CourseLists.h"
#include "imports/SiblingDatabase.h"
#include "imports/SiblingMasterData.h"
#include "imports/SubjectExchange.h"
#include "imports/YearGroupImport.h"
#include "shell/Backup.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"
#include "yeargroups/YearGroupStore.h"

#include <QFileInfo>
#include <optional>

namespace imports {

using globalsModule::g;

namespace {

NewYearGroup newYearGroup(const TextImportInput& in) {
    return {in.name,     QStringLiteral("Abi"), globalsModule::leadingWholeNumber(in.year),
            in.school,   in.schoolShort,        in.subjects,
            std::nullopt};
}

// The new mode's steps before the import's rows, through unit (the removal's own unit joins it).
void replaceYearGroup(db::UnitOfWork& unit, const NewMode& newMode) {
    if (newMode.removeOld &&
        !yeargroups::deleteYearGroup(yeargroups::SchoolLevel::Upper, newMode.record.name))
        return;
    insertYearGroup(unit, newMode.record);
}

// A run that took no line: nothing of it is stored.
[[nodiscard]] bool nothingTaken(db::UnitOfWork& unit, const QString& message) {
    unit.rollback();
    Dialogs::message(message);
    return false;
}

// The checks of the fields; the first that fails shows its message.
[[nodiscard]] bool fieldsComplete(bool add, const TextImportInput& in) {
    QString refusal;
    if (add) {
        if (in.name.isEmpty())
            refusal = QStringLiteral("Bitte einen den Dateinamen für die Prüfungsdaten eingeben.");
    } else if (in.year.isEmpty()) {
        refusal = QStringLiteral("Bitte das Abiturjahr eingeben.");
    } else if (in.school.isEmpty()) {
        refusal = QStringLiteral("Bitte den Namen der Schule eingeben.");
    } else if (in.name.isEmpty()) {
        refusal = QStringLiteral("Bitte einen neuen Dateinamen für die Prüfungsdaten eingeben.");
    }
    if (refusal.isEmpty()) return true;
    Dialogs::message(refusal);
    return false;
}

// The source the user chooses: a folder of course lists or a total list file; empty when
// nothing was taken.
QString chooseSource(bool courseLists) {
    if (courseLists) {
        FolderRequest request;
        request.title = QStringLiteral("Verzeichnis mit den Kurslisten wählen");
        request.actionCaption = QStringLiteral("Öffnen");
        const QString folder = Dialogs::seam().chooseFolder(request);
        return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
    }
    FileRequest request;
    request.title = QStringLiteral("Wählen Sie die Datei mit den Prüfungsdaten");
    return Dialogs::seam().openFile(request);
}

// A line of a total list that names an exam slot, with the course it reads.
struct ListLine {
    qint64 row = 0;
    qint64 n = 0;
    qint64 flag = 0;
    QString kind, subject, course;
};

QList<ListLine> slotLines(const Table& rows) {
    QList<ListLine> lines;
    const qint64 count = rowCount(rows);
    for (qint64 i = 1; i <= count; ++i) {
        // A header line or an empty number names no slot.
        const qint64 n = globalsModule::leadingWholeNumber(cell(rows, i, 5));
        if (n < 1 || n > 6) continue;
        ListLine line{i,
                      n,
                      globalsModule::leadingWholeNumber(cell(rows, i, 6)),
                      cell(rows, i, 7),
                      cell(rows, i, 8),
                      cell(rows, i, 9)};
        if (line.subject.isEmpty()) {
            // The course field carries the subject: "Ma 2", "ma 2", "Ph3".
            const QString field = line.course;
            line.subject = field.left(2);
            if (line.kind.isEmpty() && !line.subject.isEmpty())
                line.kind =
                    line.subject.at(0).unicode() < 91 ? QStringLiteral("LK") : QStringLiteral("GK");
            const qsizetype blank = field.indexOf(QLatin1Char(' '));
            if (blank >= 0) line.course = field.mid(blank + 1);
        }
        if (line.kind.isEmpty()) line.kind = QStringLiteral("Krs");
        lines << line;
    }
    return lines;
}

void clearTable(Table& table) {
    table.empty();
    setRowCount(table, 0);
}

}  // namespace

bool ImportText(bool add, const TextImportInput& in, Tables tables) {
    if (!fieldsComplete(add, in)) return false;
    // Making the name current closes the working windows of the old year group; one may refuse.
    if (!globalsModule::setYearGroup(in.name)) return false;
    g.Schule = in.school;
    g.schuleKurz = in.schoolShort;

    if (in.exchangeTable && !HoleFachtabelle(tables.Fachtausch)) return true;

    const std::optional<bool> exists = yearGroupExists(in.name);
    if (!exists) return true;
    // The new mode's removal and record are stored with the import, so that a file that yields
    // nothing leaves the year groups as they were; without an import they are stored alone.
    std::optional<NewMode> newMode;
    if (add) {
        if (!*exists) {
            Dialogs::message(QStringLiteral("Es gibt keine Datei mit dem Namen '") + in.name +
                             QStringLiteral("'."));
            return true;
        }
    } else {
        if (*exists) {
            Decision question;
            question.message = QStringLiteral("Der Abiturjahrgang ") + in.name +
                               QStringLiteral(" muss vor dem Import gelöscht werden.");
            question.explanation =
                QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden.");
            question.actionCaption = QStringLiteral("Löschen");
            question.cancelCaption = QStringLiteral("Abbruch");
            if (Dialogs::decide(question) != Choice::Action) return true;
            globalsModule::Sicherungskopie();
        }
        newMode = NewMode{*exists, newYearGroup(in)};
    }

    const QString source = chooseSource(in.courseLists);
    if (source.isEmpty() || !globalsModule::ConfirmImport(in.name)) {
        if (!newMode) return true;
        db::UnitOfWork unit(g.PruefungDB);
        replaceYearGroup(unit, *newMode);
        // Rolled back (reported by the unit), nothing changed that the window would show.
        return unit.commit();
    }
    // Stored or not (a failure is told), the run has made the name current.
    if (in.courseLists)
        static_cast<void>(Listensuche(source, in.encoding, tables, newMode));
    else
        static_cast<void>(Listensuche1(source, in.encoding, in.exchangeTable, tables, newMode));
    return true;
}

bool Listensuche1(const QString& file, const QString& encoding, bool exchangeTable, Tables tables,
                  const std::optional<NewMode>& newMode) {
    if (file.isEmpty()) return false;
    if (const FileError e = LeseSchDaten(file, encoding, kTotalListFields, tables.Schdat);
        e != FileError::None) {
        Dialogs::message(fileErrorText(e));
        return false;
    }
    const Table& rows = tables.Schdat;
    QList<ListLine> lines = slotLines(rows);
    // The codes to exchange in one walk through the table, which may have 600,000 rows.
    QStringList codes;
    for (const ListLine& line : std::as_const(lines))
        if (line.subject.size() != 3 || exchangeTable) codes << line.subject;
    const QStringList exchanged = exchangeSubjects(tables.Fachtausch, codes);

    db::UnitOfWork unit(g.PruefungDB);
    if (newMode) replaceYearGroup(unit, *newMode);
    YearGroupImport yearGroup(unit, g.Jhrg);
    yearGroup.expect(lines.size());
    qsizetype next = 0;
    for (ListLine& line : lines) {
        if (!unit.ok()) break;
        if (line.subject.size() != 3 || exchangeTable) line.subject = exchanged.at(next++);
        const qint64 i = line.row;
        const QString teacher = cell(rows, i, 10);
        if (line.subject.isEmpty()) continue;
        const qint64 key = yearGroup.HoleKursnummer(line.kind, line.subject, line.course, teacher);
        yearGroup.ImportZeileSpeichern(cell(rows, i, 1), cell(rows, i, 2), cell(rows, i, 3), line.n,
                                       line.flag, line.subject, teacher, key);
    }
    if (unit.ok() && yearGroup.rowsTaken() == 0)
        return nothingTaken(unit, TextFile::noUsableRowsText());
    yearGroup.write();
    // A failure is shown by the unit; nothing of the import stays.
    return unit.commit();
}

bool Listensuche(const QString& folder, const QString& encoding, Tables tables,
                 const std::optional<NewMode>& newMode) {
    clearTable(tables.daten);
    const QString none = QStringLiteral("Keine Kursliste gefunden. ");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Dialogs::message(none);
        return false;
    }
    ScanDirs(folder, tables.daten);
    const qint64 files = rowCount(tables.daten);
    if (files <= 0) {
        Dialogs::message(none);
        return false;
    }

    db::UnitOfWork unit(g.PruefungDB);
    if (newMode) replaceYearGroup(unit, *newMode);
    YearGroupImport yearGroup(unit, g.Jhrg);
    qint64 lists = 0;
    for (qint64 i = 1; i <= files && unit.ok(); ++i) {
        const QString path = cell(tables.daten, i, 1);
        // A file whose name is no course list's is passed over unread, whatever it is (the exam
        // file and the files beside it among them).
        const CourseName c = parseCourseListName(QFileInfo(path).fileName());
        if (!c.isCourseList()) continue;
        // One that would be read as a course list and belongs to the open exam database ends the
        // import before anything is looked up or read, named as the folder holds it.
        if (db::connectionHasOpen(path))
            return nothingTaken(unit, TextFile::examFileInFolderText(cell(tables.daten, i, 2)));
        ++lists;
        const qint64 key = yearGroup.HoleKursnummer(c.kind, c.subject, c.designation, c.teacher);
        if (const FileError e = LeseSchDaten(path, encoding, kCourseListFields, tables.Schdat);
            e != FileError::None)
            return nothingTaken(unit, fileErrorText(e));
        const Table& rows = tables.Schdat;
        const qint64 count = rowCount(rows);
        yearGroup.expect(count);
        for (qint64 j = 1; j <= count; ++j) {
            const qint64 n = globalsModule::leadingWholeNumber(cell(rows, j, 5));
            if (n < 1 || n > 6) continue;
            yearGroup.ImportZeileSpeichern(cell(rows, j, 1), cell(rows, j, 2), cell(rows, j, 3), n,
                                           globalsModule::leadingWholeNumber(cell(rows, j, 6)),
                                           c.subject, c.teacher, key, g.Schule);
        }
    }
    if (unit.ok() && lists == 0) return nothingTaken(unit, none);
    if (unit.ok() && yearGroup.rowsTaken() == 0)
        return nothingTaken(unit, TextFile::noUsableRowsText());
    yearGroup.write();
    // A failure is shown by the unit; nothing of the import stays.
    return unit.commit();
}

}  // namespace imports
