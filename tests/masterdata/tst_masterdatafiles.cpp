// The teacher, subject and room files: reading in three encodings, refusing what is no text,
// splitting lines into records, writing, and the export and import round trip.

#include "masterdata/MasterDataFiles.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"

#include <QFile>
#include <QTest>

using globalsModule::g;
using Encoding = TextFile::Encoding;

// QTest::addColumn and QFETCH pass values through Qt's metatype system, so both types are declared
// to it. The macro has to stand at global scope, ahead of the tables that use the types as
// columns.
Q_DECLARE_METATYPE(Encoding)
Q_DECLARE_METATYPE(masterdata::ReadResult)

namespace {

// Opened without QIODevice::Text, so LF, CR LF and lone CR reach the disk exactly as the row
// spells them. The QFile closes on return, which puts all bytes in place before the caller reads
// the path. A failed open or a short write gives an empty path.
QString writeBytes(const TestProgram& p, const QString& name, const QByteArray& bytes) {
    const QString path = p.path(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

// A file that cannot be opened also comes back as empty bytes. An expectation of an empty file
// therefore needs the write result checked beside it, as the round trip does.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One row per line, so a whole table compares with a single literal. A column without a value
// shows as empty text, as in "SEK|Schule|".
QString rowsOf(const QString& sql) {
    return rowTexts(sql).join('\n');
}

}  // namespace

// Each slot ending in _data fills a table, and QTest runs the slot of the same name once per row.
// The two names have to stay in step, or the test finds no data to fetch.
class TestMasterDataFiles : public QObject {
    Q_OBJECT
  private slots:
    void reading_data();
    void reading();
    void bounds_data();
    void bounds();
    void encodingChoice();
    void teacherLines_data();
    void teacherLines();
    void subjectLines_data();
    void subjectLines();
    void roomLines_data();
    void roomLines();
    void leadingWholeNumber_data();
    void leadingWholeNumber();
    void wordAndRtfNames_data();
    void wordAndRtfNames();
    void exportAndImportRoundTrip();
    void failedImportAddsNothing();
};

void TestMasterDataFiles::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<masterdata::ReadResult>("result");
    QTest::addColumn<QStringList>("lines");
    using R = masterdata::ReadResult;
    // The first four rows spell these same two lines in different bytes, so one expected value
    // covers all three encodings and all three line ends.
    const QStringList meyer{QString::fromUtf8("MEY;Frau;;Mäyer"), "KOH"};
    QTest::newRow("UTF-8, LF") << QByteArray("MEY;Frau;;M\xC3\xA4yer\nKOH\n") << Encoding::Utf8
                               << R::Ok << meyer;
    // The three BOM bytes must not end up in front of MEY, CR LF counts as one line end, and the
    // last line needs none.
    QTest::newRow("UTF-8 BOM, CR LF") << QByteArray("\xEF\xBB\xBFMEY;Frau;;M\xC3\xA4yer\r\nKOH")
                                      << Encoding::Utf8 << R::Ok << meyer;
    // The ä is the single byte E4 here and 8A in Mac Roman. A hex escape runs on as long as hex
    // digits follow; the y after it ends it, while a letter from a to f would be swallowed.
    QTest::newRow("Windows-1252, lone CR")
        << QByteArray("MEY;Frau;;M\xE4yer\rKOH\r") << Encoding::Windows1252 << R::Ok << meyer;
    QTest::newRow("Mac Roman") << QByteArray("MEY;Frau;;M\x8Ayer\nKOH") << Encoding::MacRoman
                               << R::Ok << meyer;
    // Four line ends make four lines: the last one closes the line holding a blank and does not
    // start a fifth.
    QTest::newRow("blank lines kept for the parser")
        << QByteArray("\n\nA\n \n") << Encoding::Utf8 << R::Ok << QStringList{"", "", "A", " "};
    QTest::newRow("tab is text") << QByteArray("A\t;B") << Encoding::Utf8 << R::Ok
                                 << QStringList{"A\t;B"};
    // No bytes means no lines at all, not one empty line, and it is still a successful read.
    QTest::newRow("empty file") << QByteArray() << Encoding::Windows1252 << R::Ok << QStringList{};
    // In UTF-8 the byte E4 opens a sequence of three bytes, but y cannot continue it. The file is
    // refused instead of being read with replacement characters.
    QTest::newRow("Windows-1252 bytes read as UTF-8")
        << QByteArray("M\xE4yer") << Encoding::Utf8 << R::NotText << QStringList{};
    // C3 announces a second byte and the file ends before it comes.
    QTest::newRow("cut UTF-8 sequence")
        << QByteArray("Meyer\xC3") << Encoding::Utf8 << R::NotText << QStringList{};
    for (const auto& [name, encoding] :
         {std::pair{"UTF-8", Encoding::Utf8}, std::pair{"Windows-1252", Encoding::Windows1252},
          std::pair{"Mac Roman", Encoding::MacRoman}}) {
        // The length is given because the bytes contain NULs. Built from the literal alone, the
        // array would stop after five bytes, at the first 00.
        QTest::newRow(qPrintable(QStringLiteral("binary, %1").arg(name)))
            << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << encoding << R::NotText
            << QStringList{};
        // Nine bytes with the NUL in the middle. Without the length only "MEY;" would be written,
        // which is valid text, and the row would no longer test anything.
        QTest::newRow(qPrintable(QStringLiteral("NUL in a line, %1").arg(name)))
            << QByteArray("MEY;\0Herr", 9) << encoding << R::NotText << QStringList{};
    }
    // Windows-1252 assigns no character to 81, so even a single-byte encoding can refuse a file
    // that holds no NUL.
    QTest::newRow("Windows-1252 control byte 81")
        << QByteArray("M\x81yer") << Encoding::Windows1252 << R::NotText << QStringList{};
}

void TestMasterDataFiles::reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(masterdata::ReadResult, result);
    QFETCH(QStringList, lines);
    TestProgram p;
    const QString path = writeBytes(p, "file.txt", bytes);
    // The marker shows whether the reader touched the list: a refused file must leave it as it
    // was, and a good one must replace it.
    QStringList read{"untouched"};
    QCOMPARE(masterdata::readImportFile(path, encoding, read), result);
    if (result == masterdata::ReadResult::Ok)
        QCOMPARE(read, lines);
    else
        QCOMPARE(read, QStringList{"untouched"});
    // A path that does not exist has its own result, apart from NotText, whichever encoding is
    // asked for.
    QCOMPARE(masterdata::readImportFile(p.path("missing.txt"), encoding, read),
             masterdata::ReadResult::Unreadable);
}

void TestMasterDataFiles::bounds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<int>("lines");  // -1: refused as no text file
    const qsizetype longest = TextFile::kMaxLineLength;
    // The limit itself is allowed and the line end does not count towards it. The short second
    // line shows that reading goes on afterwards.
    QTest::newRow("longest line") << QByteArray(longest, 'a') + "\nb\n" << Encoding::Utf8 << 2;
    QTest::newRow("line one character longer")
        << "a\n" + QByteArray(longest + 1, 'a') << Encoding::Utf8 << -1;
    // Characters count, not bytes: an umlaut is two bytes in UTF-8.
    QTest::newRow("longest line of umlauts")
        << QByteArray("\xC3\xA4").repeated(longest) << Encoding::Utf8 << 1;
    // Here each character is one byte, so longest + 1 bytes are one character too many, while the
    // row of umlauts above passes with twice as many bytes as the limit.
    QTest::newRow("long line, Windows-1252")
        << QByteArray(longest + 1, '\xE4') << Encoding::Windows1252 << -1;
    QTest::newRow("long line ended by a lone CR")
        << QByteArray(longest + 1, 'a') + "\r" << Encoding::MacRoman << -1;
    // The largest file: lines of 99 characters and a line end.
    const QByteArray line = QByteArray(99, 'x') + '\n';
    // Whole lines of 100 bytes are laid down and the rest is filled with y, so the size meets the
    // limit exactly. With a limit of 250 that would be two lines and 50 times y.
    const qint64 most = TextFile::kMaxBytes;
    const QByteArray largest =
        line.repeated(most / line.size()) + QByteArray(most % line.size(), 'y');
    // The + 1 counts the unterminated rest. It holds only while kMaxBytes is no multiple of 100;
    // otherwise the rest is empty and the file has one line fewer.
    QTest::newRow("largest file") << largest << Encoding::Utf8 << int(most / line.size() + 1);
    // The added y joins the last line, so the number of lines stays the same and the size is
    // kMaxBytes + 1.
    QTest::newRow("one byte more") << largest + 'y' << Encoding::Utf8 << -1;
}

// Accepted files are compared by their number of lines only. Refused ones must also leave the
// caller's list alone.
void TestMasterDataFiles::bounds() {
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(int, lines);
    TestProgram p;
    const QString path = writeBytes(p, "file.txt", bytes);
    QStringList read{"untouched"};
    const masterdata::ReadResult result = masterdata::readImportFile(path, encoding, read);
    if (lines < 0) {
        QCOMPARE(result, masterdata::ReadResult::NotText);
        QCOMPARE(read, QStringList{"untouched"});
    } else {
        QCOMPARE(result, masterdata::ReadResult::Ok);
        QCOMPARE(read.size(), lines);
    }
}

void TestMasterDataFiles::encodingChoice() {
    QCOMPARE(masterdata::encodingFromChoice("UTF-8"), Encoding::Utf8);
    QCOMPARE(masterdata::encodingFromChoice("WindowsLatin1"), Encoding::Windows1252);
    QCOMPARE(masterdata::encodingFromChoice("Mac"), Encoding::MacRoman);
    // This text differs from "WindowsLatin1" in case and length and still gives Windows1252, so
    // the choice does not hang on that exact word.
    QCOMPARE(masterdata::encodingFromChoice("windows"), Encoding::Windows1252);
}

// The name is the fourth field. The third is passed over and does not show in the expected
// records.
void TestMasterDataFiles::teacherLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("teachers");  // code|salutation|name
    QTest::newRow("exported line")
        << QStringList{"MEY;Herr;;Meyer"} << QStringList{"MEY|Herr|Meyer"};
    // Blanks go from both ends of each field, and the salutation is brought to its fixed spelling:
    // frau becomes Frau.
    QTest::newRow("blanks around fields")
        << QStringList{"  MEY ; frau ;; Meyer  "} << QStringList{"MEY|Frau|Meyer"};
    // Short forms are mapped whatever their case, h and H and Hr. to Herr, and Sekretariat becomes
    // Schule.
    QTest::newRow("salutations") << QStringList{"A;Hr.;;a", "B;h;;b", "C;Sekretariat;;c", "D;H;;d"}
                                 << QStringList{"A|Herr|a", "B|Herr|b", "C|Schule|c", "D|Herr|d"};
    // Each line gets its own salutation: an unknown or empty one stays empty.
    QTest::newRow("salutation is not carried over")
        << QStringList{"A;Herr;;a", "B;Dr.;;b", "C;;;c", "D;Frau;;d", "E"}
        << QStringList{"A|Herr|a", "B||b", "C||c", "D|Frau|d", "E||"};
    QTest::newRow("trailing separator")
        << QStringList{"MEY;Herr;;Meyer;"} << QStringList{"MEY|Herr|Meyer"};
    QTest::newRow("code and salutation only")
        << QStringList{"MEY;Herr"} << QStringList{"MEY|Herr|"};
    // A line of separators is not blank: it gives a record with three empty texts. Only lines of
    // white space, as in the next row, give none.
    QTest::newRow("separators only") << QStringList{";;;"} << QStringList{"||"};
    QTest::newRow("blank lines") << QStringList{"", "   ", "\t"} << QStringList{};
    // No header is recognised. Kürzel becomes a teacher's code, and Anrede, being no known
    // salutation, is left empty.
    QTest::newRow("header line is data")
        << QStringList{"Kürzel;Anrede;;Name"} << QStringList{"Kürzel||Name"};
    QTest::newRow("more than ten fields")
        << QStringList{"MEY;Herr;;Meyer;5;6;7;8;9;10;11;12"} << QStringList{"MEY|Herr|Meyer"};
}

// Each record is flattened to one text, so the comparison covers the fields, the number of records
// and their order.
void TestMasterDataFiles::teacherLines() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, teachers);
    QStringList parsed;
    for (const masterdata::Teacher& t : masterdata::parseTeacherLines(lines))
        parsed << t.code + '|' + t.salutation + '|' + t.name;
    QCOMPARE(parsed, teachers);
}

void TestMasterDataFiles::subjectLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("subjects");  // code|name
    QTest::newRow("exported line")
        << QStringList{"MAT;Mathematik"} << QStringList{"MAT|Mathematik"};
    QTest::newRow("blanks") << QStringList{" MAT ;  Mathematik "} << QStringList{"MAT|Mathematik"};
    QTest::newRow("code only") << QStringList{"MAT"} << QStringList{"MAT|"};
    QTest::newRow("further fields") << QStringList{"MAT;Mathe;x;y"} << QStringList{"MAT|Mathe"};
    QTest::newRow("trailing separator") << QStringList{"MAT;Mathe;"} << QStringList{"MAT|Mathe"};
    // Codes pass as they stand, whether long, with a slash or empty; the parser only splits and
    // trims.
    QTest::newRow("no form checks") << QStringList{"MATH;Mathe", "M/A;x", ";leer"}
                                    << QStringList{"MATH|Mathe", "M/A|x", "|leer"};
    QTest::newRow("separators only") << QStringList{";;"} << QStringList{"|"};
    QTest::newRow("blank lines") << QStringList{"", " "} << QStringList{};
}

void TestMasterDataFiles::subjectLines() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, subjects);
    QStringList parsed;
    for (const masterdata::Subject& s : masterdata::parseSubjectLines(lines))
        parsed << s.code + '|' + s.name;
    QCOMPARE(parsed, subjects);
}

void TestMasterDataFiles::roomLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rooms");  // role|code|name|capacity
    QTest::newRow("exported line") << QStringList{"s;A1;Aula;30"} << QStringList{"s|A1|Aula|30"};
    // Missing fields are filled in: no name gives empty text, no capacity gives 0.
    QTest::newRow("two fields") << QStringList{"m;B2"} << QStringList{"m|B2||0"};
    QTest::newRow("empty fourth field") << QStringList{"s;A1;Aula;"} << QStringList{"s|A1|Aula|0"};
    QTest::newRow("separator after capacity")
        << QStringList{"s;A1;Aula;30;"} << QStringList{"s|A1|Aula|30"};
    // Text in a fifth field voids the capacity, although 30 stands in its place. An empty fifth
    // field, as in the row before, does not.
    QTest::newRow("five fields") << QStringList{"s;A1;Aula;30;x"} << QStringList{"s|A1|Aula|0"};
    // The separator is not taken as part of the name: Aula is kept, groß is dropped, and the 30
    // behind it is not picked up.
    QTest::newRow("name with separator")
        << QStringList{"s;A1;Aula;groß;30"} << QStringList{"s|A1|Aula|0"};
    QTest::newRow("fraction and text") << QStringList{"s;A1;a;12.7", "s;A2;b;viele", "s;A3;c;-3.9"}
                                       << QStringList{"s|A1|a|12", "s|A2|b|0", "s|A3|c|-3"};
    QTest::newRow("separators only") << QStringList{";;"} << QStringList{"|||0"};
    // Only the blanks at the edges go; the one inside "F 1" belongs to the code.
    QTest::newRow("blank lines and blanks")
        << QStringList{"", "  ", " as ; F 1 ;  Flur ; 7 "} << QStringList{"as|F 1|Flur|7"};
    QTest::newRow("more than ten fields")
        << QStringList{"s;A1;Aula;30;5;6;7;8;9;10;11"} << QStringList{"s|A1|Aula|0"};
}

void TestMasterDataFiles::roomLines() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rooms);
    QStringList parsed;
    for (const masterdata::Room& r : masterdata::parseRoomLines(lines))
        parsed << QStringList{r.role, r.code, r.name, QString::number(r.capacity)}.join('|');
    QCOMPARE(parsed, rooms);
}

void TestMasterDataFiles::leadingWholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    // The casts are needed: QTest checks each value against the type of its column, and a plain 30
    // would be an int.
    QTest::newRow("whole") << "30" << qint64(30);
    QTest::newRow("fraction") << "12.9" << qint64(12);
    // The fraction is cut off towards zero; rounding down would give -4.
    QTest::newRow("negative fraction") << "-3.9" << qint64(-3);
    QTest::newRow("trailing text") << "25 Plätze" << qint64(25);
    QTest::newRow("leading point") << ".5" << qint64(0);
    // Reading stops at the first character that is no digit, so the e ends the number at 1 and
    // does not make it 100.
    QTest::newRow("no exponent") << "1e2" << qint64(1);
    QTest::newRow("no number") << "viele" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // 400 digits are far beyond the 19 that a qint64 can hold. The result stays at the maximum
    // instead of wrapping or falling back to 0.
    QTest::newRow("huge") << QString(400, QLatin1Char('9')) << std::numeric_limits<qint64>::max();
}

void TestMasterDataFiles::leadingWholeNumber() {
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QCOMPARE(masterdata::leadingWholeNumber(text), number);
}

// The test creates none of these paths, so the verdict comes from the name alone. Only the ending
// after the last point counts, in either case; Hartfeld merely contains the letters rtf.
void TestMasterDataFiles::wordAndRtfNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    QTest::newRow("docx") << "/x/Lehrer.docx" << true;
    QTest::newRow("RTF in capitals") << "/x/LEHRER.RTF" << true;
    QTest::newRow("doc") << "/x/lehrer.doc" << true;
    QTest::newRow("rtf inside the name") << "/x/Hartfeld.txt" << false;
    QTest::newRow("doc before the extension") << "/x/lehrer.doc.txt" << false;
    QTest::newRow("rtf folder") << "/rtf/lehrer.txt" << false;
    QTest::newRow("no extension") << "/x/rtf" << false;
}

void TestMasterDataFiles::wordAndRtfNames() {
    QFETCH(QString, path);
    QFETCH(bool, refused);
    QCOMPARE(masterdata::isWordOrRtfFile(path), refused);
}

void TestMasterDataFiles::exportAndImportRoundTrip() {
    TestProgram p;
    p.openDatabase();
    ScriptedDialogs dialogs;
    // Stored as H and exported unchanged, but the parser turns it into Herr. The imported copy
    // therefore differs from its original in the rows checked below.
    p.insert("Lehrer", {{"LehrerKuerzel", "MEY"}, {"LehrerName", "Meyer"}, {"LehrerAnrede", "H"}});
    p.insert("Lehrer",
             {{"LehrerKuerzel", "KOH"}, {"LehrerName", "Köhler"}, {"LehrerAnrede", "Frau"}});
    p.insert("Lehrer", {{"LehrerKuerzel", "SEK"}, {"LehrerAnrede", "Schule"}});
    p.insert("Faecher", {{"FachKuerzel", "MAT"}, {"Fachname", "Mathematik"}});
    // Inserted in another order than the names sort in, so the file shows that the export does its
    // own ordering. Phy has no name and comes first.
    p.insert("Faecher", {{"FachKuerzel", "Deu"}, {"Fachname", "Deutsch"}});
    p.insert("Faecher", {{"FachKuerzel", "Phy"}});
    p.insert("Raeume", {{"Art", "s"}, {"RaumKuerzel", "B2"}, {"RaumName", "Bühne"}, {"Kapaz", 30}});
    // Without a capacity the export writes 0, and the import stores that 0. The original row keeps
    // its empty value and the copy shows 0.
    p.insert("Raeume", {{"Art", "m"}, {"RaumKuerzel", "A1"}, {"RaumName", "Aula"}});

    // Ordered by name (teachers, subjects) or by code (rooms); UTF-8, one line end each.
    const QString teachers = p.path("AbiLehrer.txt");
    const QString subjects = p.path("AbiFächer.txt");
    const QString rooms = p.path("PruefungsRaeume.txt");
    QCOMPARE(masterdata::writeFileLines(teachers, masterdata::teacherFileLines().value()), NewFile::WriteResult::Written);
    QCOMPARE(masterdata::writeFileLines(subjects, masterdata::subjectFileLines().value()), NewFile::WriteResult::Written);
    QCOMPARE(masterdata::writeFileLines(rooms, masterdata::roomFileLines().value()), NewFile::WriteResult::Written);
    QCOMPARE(readBytes(teachers),
             QByteArray("SEK;Schule;;\nKOH;Frau;;K\xC3\xB6hler\nMEY;H;;Meyer\n"));
    QCOMPARE(readBytes(subjects), QByteArray("Phy;\nDeu;Deutsch\nMAT;Mathematik\n"));
    QCOMPARE(readBytes(rooms), QByteArray("m;A1;Aula;0\ns;B2;B\xC3\xBChne;30\n"));

    // Reading the files back adds every record a second time.
    QStringList lines;
    // One list serves all three reads, so each read has to replace what the one before left.
    // Appended teacher lines would turn up as extra subjects.
    QCOMPARE(masterdata::readImportFile(teachers, Encoding::Utf8, lines),
             masterdata::ReadResult::Ok);
    QVERIFY(masterdata::importTeachers(masterdata::parseTeacherLines(lines)));
    QCOMPARE(masterdata::readImportFile(subjects, Encoding::Utf8, lines),
             masterdata::ReadResult::Ok);
    QVERIFY(masterdata::importSubjects(masterdata::parseSubjectLines(lines)));
    QCOMPARE(masterdata::readImportFile(rooms, Encoding::Utf8, lines), masterdata::ReadResult::Ok);
    QVERIFY(masterdata::importRooms(masterdata::parseRoomLines(lines)));
    // Ordering by rowid keeps the originals in front, in the order of insertion, followed by the
    // copies in the order of the file.
    QCOMPARE(rowsOf("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer ORDER BY rowid"),
             QStringLiteral("MEY|H|Meyer\nKOH|Frau|Köhler\nSEK|Schule|\n"
                            "SEK|Schule|\nKOH|Frau|Köhler\nMEY|Herr|Meyer"));
    QCOMPARE(
        rowsOf("SELECT FachKuerzel, Fachname FROM Faecher ORDER BY rowid"),
        QStringLiteral("MAT|Mathematik\nDeu|Deutsch\nPhy|\nPhy|\nDeu|Deutsch\nMAT|Mathematik"));
    QCOMPARE(rowsOf("SELECT Art, RaumKuerzel, RaumName, Kapaz FROM Raeume ORDER BY rowid"),
             QStringLiteral("s|B2|Bühne|30\nm|A1|Aula|\nm|A1|Aula|0\ns|B2|Bühne|30"));

    // An empty table gives an empty file; a failed write leaves nothing behind.
    p.exec("DELETE FROM Raeume");
    QCOMPARE(masterdata::writeFileLines(rooms, masterdata::roomFileLines().value()), NewFile::WriteResult::Written);
    // The file held two rooms before, so empty bytes show that the old content was replaced and
    // not kept.
    QCOMPARE(readBytes(rooms), QByteArray());
    QCOMPARE(masterdata::writeFileLines(p.path("no folder/x.txt"), {"a"}),
             NewFile::WriteResult::Failed);
    QVERIFY(dialogs.shown.isEmpty());
}

// The trigger stops the second of three rooms, after A1 has already gone in. ABORT takes back only
// its own statement, so a count of 0 needs the whole import to be rolled back as one.
void TestMasterDataFiles::failedImportAddsNothing() {
    TestProgram p;
    p.openDatabase();
    p.exec(
        "CREATE TRIGGER stop BEFORE INSERT ON Raeume WHEN NEW.RaumKuerzel = 'BAD' "
        "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    ScriptedDialogs dialogs;
    // The expected message is registered before the import that raises it; its text ends in the
    // reason given by the trigger.
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!masterdata::importRooms(masterdata::parseRoomLines({"s;A1;a;1", "m;BAD", "v;C3"})));
    QCOMPARE(p.count("Raeume"), 0);
}

// This main creates a QCoreApplication only, so no test here may build a widget. The moc include
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMasterDataFiles)
#include "tst_masterdatafiles.moc"
