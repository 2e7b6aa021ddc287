/*
 * Checks how separated text files, plain or encrypted, become rows of a Table, how subject codes
 * are exchanged through such a table, how course list names are taken apart and how a folder tree
 * is scanned. Each test, and each data row of one, runs between init() and cleanup() with a
 * program of its own, under whose root write() places the input files. The imports fill a Table
 * that the test hands in, and rowsOf() turns it into plain lists for the comparison. The exchange
 * is held against walked(), a direct model of the rule, on chosen and on random tables.
 */
#include "ImportTestFiles.h"
#include "imports/CourseLists.h"
#include "imports/ImportFile.h"
#include "imports/SubjectExchange.h"
#include "shell/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using imports::FileError;
using imports::Table;
using Rows = QList<QStringList>;

class TestImportFiles : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void reader_data();
    void reader();
    void lineFields();
    void tableIsEmptiedAndGrows();
    void tableRowsKeepCellsNotWritten();
    void encryptedFiles();
    void refusedFilesLeaveTheTable_data();
    void refusedFilesLeaveTheTable();
    void exchangeTable();
    void exchangeTableChooserAndRefusals();
    void exchangeIsChained();
    void lookupAgreesWithTheWalk_data();
    void lookupAgreesWithTheWalk();
    void lookupAgreesOnRandomTables();
    void courseListNames_data();
    void courseListNames();
    void folderScan();

  private:
    QString write(const QString& name, const QByteArray& bytes);
    std::unique_ptr<TestProgram> program_;
};

namespace {

// The rows of a table as lists of their fields (columns from 1, trailing empty cells dropped).
Rows rowsOf(const Table& table) {
    // An empty cell at the end of a row and a missing one look the same here, and a row of empty
    // cells comes out as {}. Cells beyond the stored count do not show.
    Rows rows;
    for (qint64 r = 1; r <= imports::rowCount(table); ++r) {
        QStringList fields;
        for (qsizetype c = 1; c < table.columns(r); ++c) fields << imports::cell(table, r, c);
        while (!fields.isEmpty() && fields.last().isEmpty()) fields.removeLast();
        rows << fields;
    }
    return rows;
}

// Row 0 and column 0 lie outside the data: row 0 carries the count and fields start at column 1.
// Two rows of three columns therefore need a table of 3 by 4 cells.
Table emptyTable(int rows, int columns) {
    return Table(rows + 1, QStringList(columns + 1));
}

// An exchange table of "file code;program code" rows as given (nothing trimmed); count, when
// set, stands in row 0 instead of the number of rows.
Table exchangeRows(const QStringList& rows, qint64 count = -1) {
    // Room for two rows is enough to start with, since setRow() extends the table. split() keeps
    // empty parts, so "Ku;" writes an empty second cell, while "Mu" writes one cell and leaves the
    // second as it was.
    Table table = emptyTable(2, 3);
    for (qsizetype r = 0; r < rows.size(); ++r)
        imports::setRow(table, r + 1, rows[r].split(QLatin1Char(';')));
    imports::setRowCount(table, count >= 0 ? count : rows.size());
    return table;
}

// The exchange as a walk through the rows in order: the rule the lookup keeps.
QString walked(const Table& Fachtausch, const QString& subject) {
    // One pass with a changing code: a row sees what the rows above it made of the code, but no
    // row is visited twice. Blanks are trimmed from the code and not from the table, so a cell "
    // Ph" can never match. Without a match the code comes back as given, blanks included.
    QString code = subject;
    for (qint64 j = 1; j <= imports::rowCount(Fachtausch); ++j)
        if (code.trimmed().compare(imports::cell(Fachtausch, j, 1), Qt::CaseInsensitive) == 0)
            code = imports::cell(Fachtausch, j, 2);
    return code;
}

QString exchanged(const Table& Fachtausch, const QString& subject) {
    return imports::exchangeSubjects(Fachtausch, {subject}).value(0);
}

// What the walk gives for each of the codes.
QStringList walkedAll(const Table& Fachtausch, const QStringList& codes) {
    QStringList out;
    for (const QString& code : codes) out << walked(Fachtausch, code);
    return out;
}

}  // namespace

QString TestImportFiles::write(const QString& name, const QByteArray& bytes) {
    return importtest::writeFile(program_->root(), name, bytes);
}

void TestImportFiles::init() {
    program_ = std::make_unique<TestProgram>();
}

void TestImportFiles::cleanup() {
    program_.reset();
}

void TestImportFiles::reader_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");

    // A row needs five fields after one trailing empty field is dropped. ";;;;;" has six empty
    // fields, keeps five and counts as a row without content, while ";" keeps one and is skipped,
    // as are the empty line and the one of blanks and a tab.
    QTest::newRow("mixed line ends, blank lines, trailing separators")
        << "UTF-8" << imports::kTotalListFields
        << QByteArray(" Meier ;Anna;Ab;;4;1;\r\n  \t \rKühn;Ben;;;2\n\n;;;;;\r;\nLast;x;;;3;;")
        << Rows{{"Meier", "Anna", "Ab", "", "4", "1"},
                {"Kühn", "Ben", "", "", "2"},
                {},
                {"Last", "x", "", "", "3"}};
    // A line with fewer fields than a row of the import needs is no row.
    QTest::newRow("short lines") << "UTF-8" << imports::kTotalListFields
                                 << QByteArray("Meier;Anna;Ab;4\nK\nMeier;Anna;Ab;4;\n;;;;\n")
                                 << Rows{};
    QTest::newRow("UTF-8 drops a BOM")
        << "UTF-8" << imports::kTotalListFields << QByteArray("\xEF\xBB\xBFM\xC3\xA4hler;A;;;1\n")
        << Rows{{"Mähler", "A", "", "", "1"}};
    // The same letter is byte E4 here and 8A in the Mac case below, so the two cases show that the
    // encoding passed in is the one used.
    QTest::newRow("Windows Latin 1")
        << "WindowsLatin1" << imports::kTotalListFields
        << QByteArray("M\xE4hler;A;;;1\r\nB;;;;2\rC;;;;3\n")
        << Rows{{"Mähler", "A", "", "", "1"}, {"B", "", "", "", "2"}, {"C", "", "", "", "3"}};
    QTest::newRow("Mac Roman") << "Mac" << imports::kTotalListFields
                               << QByteArray("M\x8Ahler;A;;;1\rB;;;;2\r\nC;;;;3")
                               << Rows{{"Mähler", "A", "", "", "1"},
                                       {"B", "", "", "", "2"},
                                       {"C", "", "", "", "3"}};
    QTest::newRow("double quotes are characters")
        << "UTF-8" << imports::kTotalListFields << QByteArray("\"Meier;Anna\";;;1")
        << Rows{{"\"Meier", "Anna\"", "", "", "1"}};
    QTest::newRow("course lists keep 7 fields")
        << "UTF-8" << imports::kCourseListFields << QByteArray("1;2;3;4;5;6;7;8;9")
        << Rows{{"1", "2", "3", "4", "5", "6", "7"}};
    QTest::newRow("total lists keep 11 fields")
        << "UTF-8" << imports::kTotalListFields << QByteArray("1;2;3;4;5;6;7;8;9;10;11;12;13")
        << Rows{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}};
}

void TestImportFiles::reader() {
    QFETCH(QString, encoding);
    QFETCH(int, limit);
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    Table schdat = emptyTable(200, 11);
    QCOMPARE(imports::LeseSchDaten(write("list.txt", bytes), encoding, limit, schdat),
             FileError::None);
    QCOMPARE(rowsOf(schdat), rows);
}

void TestImportFiles::lineFields() {
    // Only one trailing empty field is dropped.
    QCOMPARE(imports::lineFields("a;b;", 11), (QStringList{"a", "b"}));
    // "a;b;;" splits into four parts, the last two empty; one goes and the other remains as a
    // field. The number of separators thus decides whether a line has enough fields to be a row.
    QCOMPARE(imports::lineFields("a;b;;", 11), (QStringList{"a", "b", ""}));
    QCOMPARE(imports::lineFields(";;", 11), (QStringList{"", ""}));
    QCOMPARE(imports::lineFields(";", 11), (QStringList{""}));
}

void TestImportFiles::tableIsEmptiedAndGrows() {
    Table schdat = emptyTable(200, 11);
    QByteArray many;
    for (int i = 1; i <= 250; ++i)
        many += "Name" + QByteArray::number(i) + ";V;T;;1;0;GK;Bio;1;Xy\n";
    QCOMPARE(imports::LeseSchDaten(write("total.txt", many), "UTF-8", 11, schdat), FileError::None);
    QCOMPARE(imports::rowCount(schdat), 250);
    QCOMPARE(imports::cell(schdat, 250, 1), QString("Name250"));

    QCOMPARE(imports::LeseSchDaten(write("LK Mat 1 (Ab).txt", "A;B;C;;1\n"), "UTF-8", 7, schdat),
             FileError::None);
    QCOMPARE(rowsOf(schdat), (Rows{{"A", "B", "C", "", "1"}}));
    // Row 1 holds the new line in columns 1 to 5 and is checked from column 6; the other rows of
    // the earlier load must be blank from column 0 on. Without this emptying, a short list would
    // leave the cells of a longer one readable behind its count.
    for (qsizetype r = 1; r <= 250; ++r)
        for (qsizetype c = r == 1 ? 6 : 0; c <= 11; ++c)
            QVERIFY2(imports::cell(schdat, r, c).isEmpty(),
                     qPrintable(QString("row %1 column %2").arg(r).arg(c)));
}

void TestImportFiles::tableRowsKeepCellsNotWritten() {
    Table table = emptyTable(2, 3);
    QCOMPARE(table.size(), 3);
    QCOMPARE(table.columns(2), 4);
    // setRow() writes the cells it is given, from column 1 on, and touches no others: after {"a",
    // "", "c"} and then {"x"}, column 3 still reads "c".
    imports::setRow(table, 2, {"a", "", "c"});
    imports::setRow(table, 2, {"x"});
    QCOMPARE((QStringList{imports::cell(table, 2, 1), imports::cell(table, 2, 2),
                          imports::cell(table, 2, 3), imports::cell(table, 2, 4)}),
             (QStringList{"x", "", "c", ""}));
    // Writing row 5 of a table that ends at row 2 gives 6 rows, counting row 0, and a row skipped
    // on the way reads as blank.
    imports::setRow(table, 5, {"e", "f"});
    QCOMPARE(table.size(), 6);
    QCOMPARE(imports::cell(table, 5, 2), QString("f"));
    // Reading a place without content gives an empty string: a skipped row, column 0, a column
    // past the fields, a row past the end and a negative row. A walk up to a stored count relies
    // on this when the count exceeds the rows.
    for (const auto& [row, column] : {std::pair{4, 1}, {5, 0}, {5, 3}, {9, 1}, {-1, 0}})
        QVERIFY(imports::cell(table, row, column).isEmpty());
    // empty() clears the cells here; it does not ask whether there are any, as the method of that
    // name does in the standard containers.
    table.empty();
    QCOMPARE(imports::cell(table, 2, 3), QString());
}

void TestImportFiles::encryptedFiles() {
    Table schdat = emptyTable(200, 11);
    // Made with another implementation of the cipher under the key Q7rt.
    const QByteArray foreign =
        QByteArray::fromHex("419b2438c37554414018da9e79e97913c2e400236b9060fb");
    // The upper-case extension counts as ".bin". The bytes are fixed in the test, so a mistake
    // shared by importtest::encrypted() and the reader would show here and not in the cases below.
    QCOMPARE(imports::LeseSchDaten(write("a.BIN", foreign), "Mac", 7, schdat), FileError::None);
    QCOMPARE(rowsOf(schdat), (Rows{{"Meier", "Anna", "Ab", "", "4", "1"}}));

    // Line ends of any kind; blank lines at both ends are dropped, not counted.
    const QByteArray crlf = "\r\n\r\nMeier;Anna;;;1\r\nKühn;Ben;;;2\r\n\r\n";
    const QByteArray lf = "Meier;Anna;;;1\nKühn;Ben;;;2\n";
    for (const QByteArray& text : {crlf, lf}) {
        QCOMPARE(
            imports::LeseSchDaten(write("b.bin", importtest::encrypted(text)), "UTF-8", 7, schdat),
            FileError::None);
        QCOMPARE(rowsOf(schdat),
                 (Rows{{"Meier", "Anna", "", "", "1"}, {"Kühn", "Ben", "", "", "2"}}));
    }
    QString text;
    QCOMPARE(imports::Entschluesseln(write("c.bin", importtest::encrypted(crlf)), "Q7rt", text),
             FileError::None);
    QCOMPARE(text, QString("Meier;Anna;;;1\nKühn;Ben;;;2"));

    // An empty file is a file without rows.
    QCOMPARE(imports::LeseSchDaten(write("empty.bin", {}), "UTF-8", 7, schdat), FileError::None);
    // The two rows loaded before are gone: an empty file is a successful load that replaces the
    // table, unlike a refused file.
    QCOMPARE(imports::rowCount(schdat), 0);

    // ".bin" followed by a further extension is a plain file.
    QCOMPARE(imports::LeseSchDaten(write("d.bin.txt", "X;Y;;;1"), "UTF-8", 7, schdat),
             FileError::None);
    QCOMPARE(rowsOf(schdat), (Rows{{"X", "Y", "", "", "1"}}));

    // The key comes from the settings file beside the program.
    write("Quintara/Quintara.ini", "[General]\nDateischluessel=Zz9!\n");
    // The new key takes effect with load(), so the call must stand between writing the settings
    // file and reading the list encrypted under that key.
    Settings::load();
    QCOMPARE(imports::LeseSchDaten(write("e.bin", importtest::encrypted("Neu;Nina;;;1\n", "Zz9!")),
                                   "UTF-8", 7, schdat),
             FileError::None);
    QCOMPARE(rowsOf(schdat), (Rows{{"Neu", "Nina", "", "", "1"}}));
}

void TestImportFiles::refusedFilesLeaveTheTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FileError>("error");
    QTest::addColumn<QString>("message");
    const QString wrongFormat =
        "Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.";
    QByteArray wrongKey;
    // Decrypting under the wrong key raises no error of its own; it yields other bytes, and the
    // check for plain text has to reject them. The 620 bytes of this list give that check plenty
    // to find.
    for (int i = 0; i < 20; ++i) wrongKey += "Meier;Anna;Ab;;4;1;GK;Bio;2;Xy\n";
    QTest::newRow("damaged .bin")
        << "a.bin" << QByteArray("twelve bytes") << FileError::Damaged
        << "Die verschlüsselte Datei ist beschädigt: Ihre Länge ist kein Vielfaches von 8 Bytes.";
    QTest::newRow("wrong key") << "b.bin" << importtest::encrypted(wrongKey, "AbCd")
                               << FileError::NotText << wrongFormat;
    // The content is nothing but line ends, which by itself would be a file without rows, so the
    // size must be the reason for the refusal.
    QTest::newRow("over 5 MB") << "c.txt" << QByteArray(imports::kMaxFileBytes + 1, '\n')
                               << FileError::NotText << wrongFormat;
    // With 8 bytes more, the length stays a whole number of blocks as long as the limit is one, so
    // the size is the reason given and not a damaged file.
    QTest::newRow("encrypted over 5 MB") << "c.bin" << QByteArray(imports::kMaxFileBytes + 8, 'x')
                                         << FileError::NotText << wrongFormat;
    QTest::newRow("a line over 4,000 characters")
        << "d.txt"
        << "a;b\n" + QByteArray(4001, 'x') << FileError::NotText << wrongFormat;
    QTest::newRow("Windows-1252 read as UTF-8")
        << "e.txt" << QByteArray("M\xFCller;Anna;Ab;;4\n") << FileError::NotText << wrongFormat;
    QTest::newRow("control bytes")
        << "f.txt" << QByteArray("Meier\x1B;Anna;Ab;;4\n") << FileError::NotText << wrongFormat;
    // The length is given because the bytes contain zeros: without it the array would end at the
    // first one, after three bytes.
    QTest::newRow("UTF-16") << "g.txt" << QByteArray("\xFF\xFEM\0e\0;\0", 8) << FileError::NotText
                            << wrongFormat;
    QTest::newRow("missing") << "" << QByteArray() << FileError::Unreadable
                             << "Die Datei konnte nicht gelesen werden.";
}

void TestImportFiles::refusedFilesLeaveTheTable() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(FileError, error);
    QFETCH(QString, message);
    Table schdat = emptyTable(200, 11);
    // The row loaded here must survive the refusal, so the reader may not touch the table before
    // the whole file has been accepted.
    QCOMPARE(imports::LeseSchDaten(write("old.txt", "Alt;Anna;;;1"), "UTF-8", 7, schdat),
             FileError::None);
    const QString path =
        name.isEmpty() ? QDir(program_->root()).filePath("nothing.txt") : write(name, bytes);
    QCOMPARE(imports::LeseSchDaten(path, "UTF-8", 11, schdat), error);
    QCOMPARE(imports::fileErrorText(error), message);
    QCOMPARE(rowsOf(schdat), (Rows{{"Alt", "Anna", "", "", "1"}}));
}

void TestImportFiles::exchangeTable() {
    ScriptedDialogs dialogs;
    Table fachtausch = emptyTable(50, 3);
    // A line is cut at its first separator, so "Bi;Bio;x" gives "Bio;x" as the second cell, and
    // "Ph" without a separator stands for itself. Unlike in the lists above, a blank line is a
    // row: 4 lines, 60 generated ones and the last make 65, more than the 50 rows provided.
    QByteArray lines = "Ma ; Mat\nBi;Bio;x\nPh\n\n";
    for (int i = 0; i < 60; ++i) lines += "X" + QByteArray::number(i) + ";Y\n";
    lines += "last;Last";
    write("Quintara/FachTausch.txt", lines);
    QVERIFY(imports::HoleFachtabelle(fachtausch));
    QCOMPARE(imports::rowCount(fachtausch), 65);
    QCOMPARE(rowsOf(fachtausch).mid(0, 4),
             (Rows{{"Ma", "Mat"}, {"Bi", "Bio;x"}, {"Ph", "Ph"}, {}}));
    QCOMPARE(imports::cell(fachtausch, 65, 2), QString("Last"));
    for (const char* code : {"MA", "Ma", "ma", " ma "})
        QCOMPARE(exchanged(fachtausch, code), QString("Mat"));
    QCOMPARE(exchanged(fachtausch, "De"), QString("De"));

    // A later, shorter table replaces the count and its rows.
    write("Quintara/FachTausch.txt", "De;Deu\n");
    QVERIFY(imports::HoleFachtabelle(fachtausch));
    QCOMPARE(imports::rowCount(fachtausch), 1);
    QCOMPARE(exchanged(fachtausch, "Ma"), QString("Ma"));
}

void TestImportFiles::exchangeTableChooserAndRefusals() {
    Table fachtausch = emptyTable(50, 3);
    imports::setRow(fachtausch, 1, {"Ma", "Mat"});
    imports::setRowCount(fachtausch, 1);
    const Table before = fachtausch;
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile({}, "Wählen Sie die Datei mit den Fachkürzeln.");
        QVERIFY(!imports::HoleFachtabelle(fachtausch));
    }
    // Blank lines are rows only beside lines with content; a file of nothing else is refused like
    // an empty one.
    for (const QByteArray& nothing : {QByteArray(), QByteArray(" \n\t\r\n")}) {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(write("empty.txt", nothing))
            .expectMessage("Die Datei enthält keine verwendbaren Zeilen.");
        QVERIFY(!imports::HoleFachtabelle(fachtausch));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(write("long.txt", QByteArray(4001, 'x')))
            .expectMessage("Die Datei hat das falsche Format.");
        QVERIFY(!imports::HoleFachtabelle(fachtausch));
    }
    QCOMPARE(fachtausch, before);
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(write("chosen.txt", "Bi;Bio"));
        QVERIFY(imports::HoleFachtabelle(fachtausch));
        QCOMPARE(exchanged(fachtausch, "bi"), QString("Bio"));
    }
}

void TestImportFiles::exchangeIsChained() {
    ScriptedDialogs dialogs;
    Table fachtausch = emptyTable(50, 3);
    write("Quintara/FachTausch.txt", "D;De\nDe;Deu\n");
    QVERIFY(imports::HoleFachtabelle(fachtausch));
    // "D" becomes "De" in row 1 and "Deu" in row 2. With the rows swapped below, "De" comes up
    // only after its row has passed, and the result stays "De".
    QCOMPARE(exchanged(fachtausch, "D"), QString("Deu"));
    write("Quintara/FachTausch.txt", "De;Deu\nD;De\n");
    QVERIFY(imports::HoleFachtabelle(fachtausch));
    QCOMPARE(exchanged(fachtausch, "D"), QString("De"));
}

void TestImportFiles::lookupAgreesWithTheWalk_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QStringList>("codes");
    const QStringList usual{"D", "d", " D ", "De", "Deu", "Ma", "x", "", " "};
    QTest::newRow("chain forward") << QStringList{"D;De", "De;Deu"} << -1ll << usual;
    QTest::newRow("chain backward") << QStringList{"De;Deu", "D;De"} << -1ll << usual;
    QTest::newRow("repeated code") << QStringList{"Ma;Mat", "ma;Mathe", "x;y"} << -1ll << usual;
    // "A" runs through B, A, B and back to A in rows 5 to 8 and ends there. A lookup that followed
    // the codes until none matched would never stop, and one that took the first match would give
    // "B".
    QTest::newRow("back and forth")
        << QStringList{"Ma;MAT", "mat;Ma", "MA;x", "x;Ma", "A;B", "B;A", "A;B", "B;A"} << -1ll
        << QStringList{"Ma", "mat", "x", "A", "b"};
    QTest::newRow("maps to itself") << QStringList{"De;De", "DE;de", "de;DE"} << -1ll << usual;
    QTest::newRow("empty codes") << QStringList{"Ku;", ";Kunst", "Mu", "Kunst; "} << -1ll
                                 << QStringList{"Ku", "", "  ", "Mu", "Kunst", "kunst "};
    // "X" gives " De ", which is trimmed before the comparison and goes on to "Deu". The row " Ph"
    // matches neither "Ph" nor " Ph", since a code loses its blanks and the cell keeps them.
    QTest::newRow("blanks kept in the table") << QStringList{"X; De ", " Ph;Phy", "De;Deu", "Y; Y "}
                                              << -1ll << QStringList{"X", "Ph", " Ph", "Y", " y"};
    // The comparison folds case letter by letter. A lookup keyed by upper-case text would turn "ß"
    // into "SS" and join codes that the walk keeps apart; keyed by lower-case text it would part
    // "ς" from "σ", which the walk treats as equal. "𐐀" takes two UTF-16 units, so folding single
    // units would miss it.
    QTest::newRow("letters beyond ASCII")
        << QStringList{"ß;SS1", "ẞ;sharp", "Σ;sigma", "İ;i1", "𐐀;des", "K;kelvin", "Ǆ;dz"} << -1ll
        << QStringList{"ß", "ẞ", "ss", "SS", "ς", "σ", "i", "İ", "ı", "𐐨", "𐐀", "k", "K", "ǅ", "ǆ"};
    QTest::newRow("count past the rows")
        << QStringList{"A;", ";B"} << 7ll << QStringList{"A", "", "B", "x"};
    QTest::newRow("count below the rows")
        << QStringList{"A;B", "B;C"} << 1ll << QStringList{"A", "B"};
    QTest::newRow("no rows") << QStringList{"A;B"} << 0ll << QStringList{"A", ""};
}

void TestImportFiles::lookupAgreesWithTheWalk() {
    QFETCH(QStringList, rows);
    QFETCH(qint64, count);
    QFETCH(QStringList, codes);
    const Table table = exchangeRows(rows, count);
    QCOMPARE(imports::exchangeSubjects(table, codes), walkedAll(table, codes));
    for (const QString& code : codes) QCOMPARE(exchanged(table, code), walked(table, code));
}

void TestImportFiles::lookupAgreesOnRandomTables() {
    QRandomGenerator random(68);
    const QStringList codes{"De", "DE",  "de",  " De", "Deu", "Ma",
                            "MA", "ma ", "Mat", "",    "ß",   "SS"};
    const auto any = [&] { return codes.at(random.bounded(int(codes.size()))); };
    for (int round = 0; round < 50; ++round) {
        QStringList rows;
        // Up to 39 rows drawn from 12 codes, many of which differ in case or blanks alone, so
        // matches, repeats and cycles are frequent.
        for (int r = random.bounded(40); r > 0; --r) rows << any() + QLatin1Char(';') + any();
        const Table table = exchangeRows(rows);
        QVERIFY2(imports::exchangeSubjects(table, codes) == walkedAll(table, codes),
                 qPrintable(rows.join(" | ")));
    }
}

void TestImportFiles::courseListNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("parts");  // kind, subject, designation, teacher
    QTest::addColumn<bool>("courseList");
    // The parts sit at fixed places: the kind runs to the first blank, the subject is the next
    // three characters, one character is skipped, and the designation runs on to the parenthesis,
    // trimmed. The teacher stands between "(" and the ")" after it.
    QTest::newRow("LK Mat 1 (Ab).txt")
        << "LK Mat 1 (Ab).txt" << QStringList{"LK", "Mat", "1", "Ab"} << true;
    QTest::newRow("gk Eng 2a (Mu).bin")
        << "gk Eng 2a (Mu).bin" << QStringList{"gk", "Eng", "2a", "Mu"} << true;
    QTest::newRow("blanks in the parts")
        << "Sem Phy Projekt 3 (Ko, Ab).csv" << QStringList{"Sem", "Phy", "Projekt 3", "Ko, Ab"}
        << true;
    // The three characters of the subject take in the blank, the skipped character is then the
    // "1", and so nothing remains for the designation.
    QTest::newRow("two-letter subject")
        << "GK Ma 1 (Ab).txt" << QStringList{"GK", "Ma ", "", "Ab"} << true;
    QTest::newRow("any file with a blank")
        << "Foto Mai (Schulfest).jpg" << QStringList{"Foto", "Mai", "", "Schulfest"} << true;
    QTest::newRow("no blank") << "Notizen.txt" << QStringList{"", "", "", ""} << false;
    QTest::newRow("hidden file") << ".hidden" << QStringList{"", "", "", ""} << false;
    QTest::newRow("leading blank") << " Mat 1 (Ab)" << QStringList{"", "Mat", "1", "Ab"} << false;
    QTest::newRow("no parenthesis") << "LK Mat 1.txt" << QStringList{"LK", "Mat", "", ""} << true;
    QTest::newRow("parenthesis too close")
        << "LK Ma(Ab).txt" << QStringList{"LK", "Ma(", "", "Ab"} << true;
    QTest::newRow(") before (") << "LK Mat 1) (Ab.txt" << QStringList{"LK", "Mat", "1)", ""}
                                << true;
    QTest::newRow("name ends early") << "LK Ma" << QStringList{"LK", "Ma", "", ""} << true;
}

void TestImportFiles::courseListNames() {
    QFETCH(QString, name);
    QFETCH(QStringList, parts);
    QFETCH(bool, courseList);
    const imports::CourseName c = imports::parseCourseListName(name);
    QCOMPARE((QStringList{c.kind, c.subject, c.designation, c.teacher}), parts);
    QCOMPARE(c.isCourseList(), courseList);
}

void TestImportFiles::folderScan() {
    const QString root = QDir(program_->root()).filePath("Kurse");
    write("Kurse/LK Mat 1 (Ab).txt", "");
    write("Kurse/Sub/LK Eng 1 (Mu).txt", "");
    write("Kurse/GK Bio 2 (Xy).txt", "");
    write("Kurse/.hidden", "");
    QDir(root).mkpath("Empty/Emptier");
    // A link back to the folder itself, one to a file outside it, and a pipe.
    QVERIFY(QFile::link(root, QDir(root).filePath("Sub/loop")));
    // A pipe whose name looks like a course list. It must not be listed, since opening one without
    // a writer would block the reader.
    QCOMPARE(::mkfifo(QFile::encodeName(QDir(root).filePath("LK Pipe 1 (Ab)")).constData(), 0600),
             0);
    const QString outside = write("elsewhere.txt", "");
    QVERIFY(QFile::link(outside, QDir(root).filePath("link.txt")));

    Table daten = emptyTable(2, 3);
    imports::setRowCount(daten, 0);
    imports::ScanDirs(root, daten);
    // Names are ordered without regard to case: by character code "LK Mat" would come before
    // "link.txt". The linked file appears under its real path but at the place of the link's name.
    QStringList paths;
    for (qint64 i = 1; i <= imports::rowCount(daten); ++i) paths << imports::cell(daten, i, 1);
    // Name order, a subfolder's files at its place.
    QCOMPARE(paths,
             (QStringList{QDir(root).filePath(".hidden"), QDir(root).filePath("GK Bio 2 (Xy).txt"),
                          QFileInfo(outside).canonicalFilePath(),
                          QDir(root).filePath("LK Mat 1 (Ab).txt"),
                          QDir(root).filePath("Sub/LK Eng 1 (Mu).txt")}));
    // Beside each path its path below the folder as the folder holds it: a link's own.
    QCOMPARE(imports::cell(daten, 3, 2), QString("link.txt"));
    QCOMPARE(imports::cell(daten, 4, 2), QString("LK Mat 1 (Ab).txt"));
    QCOMPARE(imports::cell(daten, 5, 2), QString("Sub/LK Eng 1 (Mu).txt"));

    // ".." behind a linked folder leads where the system takes it, not where the text would
    // after a clean-up (Weg/Listen, which holds another list).
    write("Weit/Listen/Sub/LK Geo 1 (Ab).txt", "");
    write("Weg/Listen/Sub/GK Alt 1 (Xy).txt", "");
    // Weit/x has to exist, because the system resolves "Weg/up/.." through the link to Weit and
    // finds Weit/Listen from there.
    QDir(program_->root()).mkpath("Weit/x");
    QVERIFY(QFile::link(QDir(program_->root()).filePath("Weit/x"),
                        QDir(program_->root()).filePath("Weg/up")));
    const QString behind = QDir(program_->root()).filePath("Weg/up/../Listen");
    Table far = emptyTable(2, 3);
    imports::setRowCount(far, 0);
    imports::ScanDirs(behind, far);
    QCOMPARE(imports::rowCount(far), 1);
    QCOMPARE(imports::cell(far, 1, 1), behind + "/Sub/LK Geo 1 (Ab).txt");
    QCOMPARE(imports::cell(far, 1, 2), QString("Sub/LK Geo 1 (Ab).txt"));

    Table none = emptyTable(2, 3);
    imports::setRowCount(none, 0);
    imports::ScanDirs(QDir(root).filePath("Empty"), none);
    // A missing folder is treated like an empty one: no row appears.
    imports::ScanDirs(QDir(root).filePath("missing"), none);
    QCOMPARE(imports::rowCount(none), 0);
}

QTEST_GUILESS_MAIN(TestImportFiles)
#include "tst_importfiles.moc"
