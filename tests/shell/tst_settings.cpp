/*
 * Tests how Settings takes two keys and the update server from Quintara.ini in the program folder,
 * and which built-in values apply when the file gives none. The helpers write and read the file in
 * a TestProgram; Settings::load() must run after the file is in place, and the results are then
 * read through static accessors. Loading must neither create the file nor change it.
 */
#include "shell/Settings.h"
#include "shell/TextFile.h"
#include "support/OddFiles.h"
#include "support/TestProgram.h"

#include <QFile>
#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT
  private slots:
    void builtInValuesWithoutAFile();
    void valuesFromTheFile_data();
    void valuesFromTheFile();
    void eachProgramFolderHasItsOwn();
    void aPipeDoesNotHoldTheStart();
};

namespace {

void writeIni(const TestProgram& program, const QByteArray& text) {
    QFile f(program.path("Quintara.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Gives an empty array when the file cannot be opened. The files of the rows are not empty, so a
// vanished file still fails the comparison in valuesFromTheFile.
QByteArray readIni(const TestProgram& program) {
    QFile f(program.path("Quintara.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

void TestSettings::builtInValuesWithoutAFile() {
    TestProgram program;
    Settings::load();
    QCOMPARE(Settings::fileKey(), QByteArray("Q7rt"));
    QCOMPARE(Settings::databaseKey(), QByteArray("pelmo"));
    QCOMPARE(Settings::updateServer(), QString());
    QVERIFY(!QFile::exists(program.path("Quintara.ini")));
}

void TestSettings::valuesFromTheFile_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("fileKey");
    QTest::addColumn<QByteArray>("databaseKey");
    QTest::addColumn<QString>("server");
    QTest::newRow("all three") << QByteArray(
                                      "[General]\nDateischluessel=Ab12\nDatenbankschluessel="
                                      "qwert\nUpdateServer=updates.example.org\n")
                               << QByteArray("Ab12") << QByteArray("qwert")
                               << "updates.example.org";
    QTest::newRow("keys outside a section")
        << QByteArray("Dateischluessel=Xy34\n") << QByteArray("Xy34") << QByteArray("pelmo") << "";
    QTest::newRow("an empty value is no value")
        << QByteArray("[General]\nDateischluessel=\nUpdateServer=\n") << QByteArray("Q7rt")
        << QByteArray("pelmo") << "";
    QTest::newRow("a comma stays in the value")
        << QByteArray("[General]\nDatenbankschluessel=ab,cd\n") << QByteArray("Q7rt")
        << QByteArray("ab,cd") << "";
    QTest::newRow("other sections are not read") << QByteArray("[Other]\nDateischluessel=Zzzz\n")
                                                 << QByteArray("Q7rt") << QByteArray("pelmo") << "";
    // Quotes keep the blanks and the semicolon inside them, whereas without quotes the blanks
    // around a comma go: x , y becomes x,y.
    QTest::newRow("quotes, blanks, comments and CR LF")
        << QByteArray(
               "; Schluessel\r\n[General]\r\nDateischluessel = \" a;b \"\r\n"
               "Datenbankschluessel=x , y\r\n# Ende\r\n")
        << QByteArray(" a;b ") << QByteArray("x,y") << "";
    // FC and DF do not form valid UTF-8 here, so the bytes are read as Windows-1252 and come out
    // as the UTF-8 pairs C3 BC and C3 9F.
    QTest::newRow("Windows-1252") << QByteArray("[General]\nDateischluessel=S\xFC\xDF\n")
                                  << QByteArray("S\xC3\xBC\xC3\x9F") << QByteArray("pelmo") << "";
    QTest::newRow("control bytes: no file of ours")
        << QByteArray("[General]\nDateischluessel=Ab\x01\n") << QByteArray("Q7rt")
        << QByteArray("pelmo") << "";
    // The two text lines make 31 bytes, so the file is 5 MiB plus 31 bytes, just past the limit.
    // The well-formed key in it must not be used.
    QTest::newRow("over 5 MB: no file of ours")
        << "[General]\nDateischluessel=Ab12\n" + QByteArray(5 * 1024 * 1024, '\n')
        << QByteArray("Q7rt") << QByteArray("pelmo") << "";
}

void TestSettings::valuesFromTheFile() {
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, fileKey);
    QFETCH(QByteArray, databaseKey);
    QFETCH(QString, server);
    TestProgram program;
    writeIni(program, ini);
    Settings::load();
    QCOMPARE(Settings::fileKey(), fileKey);
    QCOMPARE(Settings::databaseKey(), databaseKey);
    QCOMPARE(Settings::updateServer(), server);
    // Nothing is written back.
    QCOMPARE(readIni(program), ini);
}

void TestSettings::eachProgramFolderHasItsOwn() {
    {
        TestProgram first;
        writeIni(first, "[General]\nDateischluessel=Ab12\n");
        Settings::load();
        QCOMPARE(Settings::fileKey(), QByteArray("Ab12"));
    }
    // There is no load() for the second folder, so the value from the first must be gone as soon
    // as this TestProgram exists.
    TestProgram second;
    QCOMPARE(Settings::fileKey(), QByteArray("Q7rt"));
}

void TestSettings::aPipeDoesNotHoldTheStart() {
    TestProgram program;
    // Opening a named pipe for reading normally waits until something opens it for writing, so a
    // load that opened it would hang the test.
    placeOddFile(program.path("Quintara.ini"), "pipe");
    const quint64 read = TextFile::bytesRead();
    Settings::load();
    QCOMPARE(Settings::fileKey(), QByteArray("Q7rt"));
    QCOMPARE(TextFile::bytesRead(), read);  // never opened, so never waited on
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
