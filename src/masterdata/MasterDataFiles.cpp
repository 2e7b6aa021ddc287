/*
 * Converts between master-data records and lines of text separated by semicolons. On import,
 * readImportFile fills a list of lines, a parse function turns them into records through
 * lineFields and field, and an import function hands these to insertAll. On export, a function
 * such as teacherFileLines reads the stored records and formats them in the field order the parser
 * expects, and writeFileLines joins the lines into one text. Parsing touches no database, so the
 * records can be looked at before they are stored.
 */
#include "masterdata/MasterDataFiles.h"

#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QFileInfo>
#include <algorithm>

namespace masterdata {

using globalsModule::g;

namespace {

// Must stay above 4: parseRoomLines tells a line of four fields from a longer one by the count,
// which a limit of 4 would hide.
constexpr int kMaxFields = 10;

// The shared insert of the three imports: one statement is prepared and bound again for each
// record. The values function must return its values in the order of the placeholders in sql. An
// empty list shows a message and returns false before a unit of work is opened.
template <class Record>
[[nodiscard]] bool insertAll(const QList<Record>& records, const QString& sql,
                             QVariantList (*values)(const Record&)) {
    if (records.isEmpty()) {
        Dialogs::message(TextFile::noUsableRowsText());
        return false;
    }
    db::UnitOfWork unit(g.PruefungDB);
    db::Query insert = unit.prepare(sql);
    for (const Record& r : records) {
        insert.reset();
        insert.bindAll(values(r));
        if (!insert.exec()) break;
    }
    return unit.commit();
}

}  // namespace

// Only the beginning counts, so "Windows" and "win-1252" give the same result, and an empty choice
// falls through to UTF-8.
TextFile::Encoding encodingFromChoice(const QString& popupText) {
    if (popupText.startsWith(QLatin1String("Win"), Qt::CaseInsensitive))
        return TextFile::Encoding::Windows1252;
    if (popupText.startsWith(QLatin1String("Mac"), Qt::CaseInsensitive))
        return TextFile::Encoding::MacRoman;
    return TextFile::Encoding::Utf8;
}

ReadResult readImportFile(const QString& path, TextFile::Encoding encoding, QStringList& lines) {
    return TextFile::readBoundedLines(path, encoding, lines);
}

QStringList lineFields(const QString& line) {
    return globalsModule::splitFields(line, QLatin1Char(';'), kMaxFields);
}

QString field(const QStringList& fields, int n) {
    // Short lines are allowed: a missing field reads as an empty text, so the parsers need no
    // length checks of their own.
    return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString();
}

qint64 leadingWholeNumber(const QString& text) {
    return globalsModule::leadingWholeNumber(text);
}

bool isWordOrRtfFile(const QString& path) {
    // Only the part after the last dot is compared: "Liste.DOCX" is refused, "liste.doc.txt" is
    // not. The content is not looked at.
    const QString suffix = QFileInfo(path).suffix();
    for (const char* refused : {"doc", "docx", "rtf"})
        if (suffix.compare(QLatin1String(refused), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Uses fields 1, 2 and 4 and ignores the third: "MUE;h;;Müller" gives code MUE, salutation Herr
// and name Müller. Blank lines are skipped, but a line with only a code still gives a teacher.
QList<Teacher> parseTeacherLines(const QStringList& lines) {
    QList<Teacher> teachers;
    teachers.reserve(lines.size());
    for (const QString& line : lines) {
        const QStringList f = lineFields(line);
        if (f.isEmpty()) continue;
        // Worked out for every line: a line without a known salutation gets none.
        QString salutation;
        const QString typed = field(f, 2);
        if (typed.startsWith(QLatin1Char('H'), Qt::CaseInsensitive))
            salutation = QStringLiteral("Herr");
        else if (typed.startsWith(QLatin1Char('F'), Qt::CaseInsensitive))
            salutation = QStringLiteral("Frau");
        else if (typed.startsWith(QLatin1Char('S'), Qt::CaseInsensitive))
            salutation = QStringLiteral("Schule");
        teachers << Teacher{field(f, 1), field(f, 4), salutation};
    }
    return teachers;
}

QList<Subject> parseSubjectLines(const QStringList& lines) {
    QList<Subject> subjects;
    subjects.reserve(lines.size());
    for (const QString& line : lines) {
        const QStringList f = lineFields(line);
        // A line with a code alone is kept, with an empty name.
        if (!f.isEmpty()) subjects << Subject{field(f, 1), field(f, 2)};
    }
    return subjects;
}

// The fields are role, code, name and capacity. "m;101;Aula;30" gives a capacity of 30, while
// "m;101;Aula;30;x" has five fields and gives 0.
QList<Room> parseRoomLines(const QStringList& lines) {
    QList<Room> rooms;
    rooms.reserve(lines.size());
    for (const QString& line : lines) {
        const QStringList f = lineFields(line);
        if (f.isEmpty()) continue;
        // The capacity counts only on a line of exactly four fields.
        const qint64 capacity = f.size() == 4 ? leadingWholeNumber(field(f, 4)) : 0;
        rooms << Room{field(f, 1), field(f, 2), field(f, 3), capacity};
    }
    return rooms;
}

std::optional<QStringList> teacherFileLines() {
    const auto teachers = teachersByName();
    // A failed read returns no list at all, while a table without teachers gives an empty list;
    // callers must keep the two apart.
    if (!teachers) return std::nullopt;
    QStringList lines;
    // The empty third field puts the name into field 4, where parseTeacherLines looks for it.
    for (const Teacher& t : *teachers)
        lines << t.code + QLatin1Char(';') + t.salutation + QStringLiteral(";;") + t.name;
    return lines;
}

std::optional<QStringList> subjectFileLines() {
    const auto subjects = subjectsByName();
    if (!subjects) return std::nullopt;
    QStringList lines;
    for (const Subject& s : *subjects) lines << s.code + QLatin1Char(';') + s.name;
    return lines;
}

std::optional<QStringList> roomFileLines() {
    const auto rooms = roomsByCode();
    if (!rooms) return std::nullopt;
    QStringList lines;
    // The capacity is written even when it is 0, so the line keeps the four fields parseRoomLines
    // needs to read it back.
    for (const Room& r : *rooms)
        lines << QStringList{r.role, r.code, r.name, QString::number(r.capacity)}.join(
            QLatin1Char(';'));
    return lines;
}

NewFile::WriteResult writeFileLines(const QString& path, const QStringList& lines) {
    // The whole text is built before the file is written; an empty list gives an empty text.
    QString text;
    for (const QString& line : lines) text += line + QLatin1Char('\n');
    return NewFile::writeUtf8(path, text);
}

bool importTeachers(const QList<Teacher>& teachers) {
    // The record type is spelled out because a lambda converts to the function pointer insertAll
    // takes only when that type need not be deduced from it. For the same reason the lambda must
    // not capture anything.
    return insertAll<Teacher>(
        teachers,
        QStringLiteral(
            "INSERT INTO Lehrer (LehrerKuerzel, LehrerAnrede, LehrerName) VALUES (?, ?, ?)"),
        [](const Teacher& t) {
            return QVariantList{t.code, t.salutation, t.name};
        });
}

bool importSubjects(const QList<Subject>& subjects) {
    return insertAll<Subject>(
        subjects, QStringLiteral("INSERT INTO Faecher (FachKuerzel, Fachname) VALUES (?, ?)"),
        [](const Subject& s) {
            return QVariantList{s.code, s.name};
        });
}

bool importRooms(const QList<Room>& rooms) {
    return insertAll<Room>(
        rooms,
        QStringLiteral(
            "INSERT INTO Raeume (Art, RaumKuerzel, RaumName, Kapaz) VALUES (?, ?, ?, ?)"),
        [](const Room& r) {
            return QVariantList{r.role, r.code, r.name, r.capacity};
        });
}

}  // namespace masterdata
