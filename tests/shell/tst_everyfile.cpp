// Every file the program reads, fed what a user may hand it by mistake: the wrong encoding,
// control bytes, no usable rows, a file of the wrong kind, a named pipe, and files at and
// above the 5 MB bound. Each gives one clear German message or a safe default, leaves the exam
// database unchanged and reads the file once at the most: a file at the bound whole, and
// nothing of one refused before it is read (a pipe, a device, a file over the bound).

#include "calendar/CalendarFiles.h"
#include "imports/Blowfish.h"
#include "imports/SiblingDatabase.h"
#include "imports/SubjectExchange.h"
#include "imports/TextImport.h"
#include "imports/UpperSiblingImport.h"
#include "masterdata/MasterDataFiles.h"
#include "oral/ExamSettings.h"
#include "shell/Drucken.h"
#include "shell/Prefs.h"
#include "shell/Settings.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "support/OddFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "update/LocalServer.h"
#include "update/ui/HttpFetch.h"
#include "update/ui/cAutoUpdate.h"
#include "widgets/ui/Textwindow1.h"

#include <QFile>
#include <QTest>
#include <functional>

using globalsModule::g;

namespace {

const QString kFormat = TextFile::notTextText();
const QString kUnreadable = TextFile::unreadableText();
const QString kNoRows = TextFile::noUsableRowsText();
// A safe default: no message at all.
const QStringList kQuiet;

// What the user's action does with the file at path: the dialogs it shows before the file is
// read, then the action itself.
struct Reader {
    QString fileName;  // where the program looks, or what the user chooses
    std::function<void(ScriptedDialogs&, const QString& path)> steps;
    std::function<void(const QString& path)> act;
};

void textImportSteps(ScriptedDialogs& dialogs, const QString& path, bool courseLists) {
    if (courseLists)
        dialogs.expectFolder(QFileInfo(path).absolutePath());
    else
        dialogs.expectOpenFile(path);
    dialogs.expectDecision(QStringLiteral("Sollen Abi26daten"), Choice::Action);
}

void textImport(bool courseLists) {
    imports::Table daten(3, QStringList(4)), schdat(201, QStringList(12)),
        fachtausch(51, QStringList(4));
    imports::TextImportInput in;
    in.name = QStringLiteral("Abi26");
    in.year = QStringLiteral("2026");
    in.school = QStringLiteral("Gymnasium Nord");
    in.encoding = QStringLiteral("UTF-8");
    in.courseLists = courseLists;
    QVERIFY(imports::ImportText(false, in, {daten, schdat, fachtausch}));
}

const QHash<QString, Reader>& readers() {
    const auto none = [](ScriptedDialogs&, const QString&) {};
    static const QHash<QString, Reader> all = {
        {"total list",
         {"Gesamtliste.txt",
          [](ScriptedDialogs& d, const QString& path) { textImportSteps(d, path, false); },
          [](const QString&) { textImport(false); }}},
        {"encrypted total list",
         {"Gesamtliste.bin",
          [](ScriptedDialogs& d, const QString& path) { textImportSteps(d, path, false); },
          [](const QString&) { textImport(false); }}},
        {"course list",
         {"Kurse/LK Mat 1 (Ab).txt",
          [](ScriptedDialogs& d, const QString& path) { textImportSteps(d, path, true); },
          [](const QString&) { textImport(true); }}},
        {"FachTausch.txt",
         {"Quintara/FachTausch.txt", none,
          [](const QString&) {
              imports::Table table(51, QStringList(4));
              QVERIFY(!imports::HoleFachtabelle(table));
          }}},
        {"teacher list",
         {"AbiLehrer.txt", none,
          [](const QString& path) {
              QStringList lines;
              const auto read = masterdata::readImportFile(path, TextFile::Encoding::Utf8, lines);
              if (read != masterdata::ReadResult::Ok)
                  Dialogs::message(TextFile::refusalText(read));
              else  // what the user is told is what counts here
                  static_cast<void>(
                      masterdata::importTeachers(masterdata::parseTeacherLines(lines)));
          }}},
        {"room set",
         {"sRaum Aufsicht Abi.txt", none,
          [](const QString& path) {
              const auto lines = examsettings::roomSetFileLines(path);
              if (lines)
                  QVERIFY(examsettings::storeRoomSet(
                      examsettings::Side::Written,
                      examsettings::readRoomSet(examsettings::Side::Written, *lines)));
          }}},
        // The calendars mark no school holidays or dates from a file they cannot take.
        {"Ferien.txt",
         {"Quintara/Ferien.txt", none, [](const QString&) { QVERIFY(!calendar::readHolidays()); }}},
        {"school dates",
         {"Termine/Termine 2024.txt", none,
          [](const QString&) { QVERIFY(!calendar::readSchoolDates(2024)); }}},
        {"Quintara.pref",
         {"Quintara/Quintara.pref", none,
          [](const QString&) {
              globalsModule::loadPrefs();
              QCOMPARE(g.FontName, QStringLiteral("Arial"));
              QCOMPARE(g.FontSize, qint64(11));
          }}},
        {"Quintara.ini",
         {"Quintara/Quintara.ini", none,
          [](const QString&) {
              Settings::load();
              QCOMPARE(Settings::fileKey(), QByteArray("Q7rt"));
          }}},
        {"Logo.jpg",
         {"Quintara/Logo.jpg", none,
          [](const QString&) {
              globalsModule::loadLogo();
              QVERIFY(g.logo.isNull());
          }}},
        {"sibling database",
         {"anders/Morvelin.rbd",
          [](ScriptedDialogs& d, const QString& path) { d.expectOpenFile(path); },
          [](const QString&) {
              if (imports::openSibling(g.MorvelinDB, "Morvelin", "Morvelin.rbd") ==
                  imports::SiblingOpen::Connected)
                  QCOMPARE(imports::ImportMorvelin("S4", 4, "2026", false),
                           imports::SiblingRun::Stopped);
          }}},
    };
    return all;
}

QByteArray encrypted(const QByteArray& plain) {
    Blowfish b;
    b.Key("Q7rt");
    QByteArray block = plain;
    b.Encrypt(block);
    return block;
}

// Rows of every table of the exam database.
QMap<QString, qint64> everyTable(TestProgram& program) {
    QMap<QString, qint64> counts;
    QStringList tables;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (q.next()) tables << q.text(0);
    for (const QString& table : tables) counts.insert(table, program.count(table));
    return counts;
}

}  // namespace

class TestEveryFile : public QObject {
    Q_OBJECT
  private slots:
    void files_data();
    void files();
    void changeNotes_data();
    void changeNotes();
};

void TestEveryFile::files_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("odd");  // a kind of placeOddFile; empty: the bytes are the file
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<qint64>("read");  // the bytes the program reads of the file

    const qint64 bound = TextFile::kMaxBytes;
    const QByteArray utf16(
        "\xFF\xFE"
        "M\0;\0A\0\n\0",
        10);
    // Text up to the bound, and one byte more, of lines that yield nothing anywhere.
    const auto upTo = [](qint64 size) {
        QByteArray text = QByteArray("-\n").repeated(size / 2);
        return text.leftJustified(size, '\n');
    };
    // The file is read once, whole, when it is a regular file within the bound (unless told).
    const auto row = [bound](const char* reader, const char* what, const QString& odd,
                             const QByteArray& bytes, const QStringList& messages,
                             qint64 read = -1) {
        if (read < 0) read = odd.isEmpty() && bytes.size() <= bound ? bytes.size() : 0;
        QTest::newRow(qPrintable(QString::fromLatin1(reader) + ": " + what))
            << reader << odd << bytes << messages << read;
    };

    for (const char* reader : {"total list", "course list"}) {
        const bool list = QByteArray(reader) == "course list";
        row(reader, "Windows-1252 read as UTF-8", {}, "M\xFCller;Anna;Ko;;4;1;GK;Bio;2;Xy\n",
            {kFormat});
        row(reader, "control bytes", {}, "Meier\x1B;Anna;Ko;;4;1;GK;Bio;2;Xy\n", {kFormat});
        row(reader, "no usable rows", {}, "Meier\nK\xC3\xBChn\n", {kNoRows});
        row(reader, "UTF-16", {}, utf16, {kFormat});
        // A course list folder holds no pipe the scan would take.
        row(reader, "a named pipe", "pipe", {},
            {list ? QStringLiteral("Keine Kursliste gefunden. ") : kUnreadable});
        row(reader, "at the bound", {}, upTo(bound), {kNoRows});
        row(reader, "above the bound", {}, upTo(bound + 1), {kFormat});
    }
    row("encrypted total list", "damaged", {}, "twelve bytes",
        {"Die verschlüsselte Datei ist beschädigt: Ihre Länge ist kein Vielfaches von 8 Bytes."});
    row("encrypted total list", "control bytes", {}, encrypted("Meier\x1B;Anna;Ko;;4;1;GK;Bio\n"),
        {kFormat});
    row("encrypted total list", "no usable rows", {}, encrypted("Meier\nKuehn\n"), {kNoRows});
    row("encrypted total list", "a named pipe", "pipe", {}, {kUnreadable});
    row("encrypted total list", "above the bound", {}, QByteArray(bound + 8, 'x'), {kFormat});

    for (const char* reader : {"FachTausch.txt", "teacher list", "room set"}) {
        const bool roomSet = QByteArray(reader) == "room set";
        const QByteArray head = roomSet ? "R\xC3\xA4ume schriftliche Pr\xC3\xBC"
                                          "fung\n"
                                        : "";
        row(reader, "Windows-1252 read as UTF-8", {}, head + "M\xE4t;1\n", {kFormat});
        row(reader, "control bytes", {}, head + "Mat\x1B;1\n", {kFormat});
        row(reader, "no usable rows", {}, head + " \n\t\n", {kNoRows});
        row(reader, "UTF-16", {}, utf16, {kFormat});
        row(reader, "a named pipe", "pipe", {}, {kUnreadable});
        row(reader, "a link to /dev/zero", "link to /dev/zero", {}, {kUnreadable});
        row(reader, "at the bound", {}, upTo(bound).replace('-', ' '), {kNoRows});
        row(reader, "above the bound", {}, upTo(bound + 1), {kFormat});
    }

    // Files the program reads for itself fall back to what it does without them.
    for (const char* reader : {"Ferien.txt", "school dates", "Quintara.ini"}) {
        row(reader, "control bytes", {}, "2024;a\x1B;03.04.2024\n", kQuiet);
        row(reader, "UTF-16", {}, utf16, kQuiet);
        row(reader, "a named pipe", "pipe", {}, kQuiet);
        row(reader, "a link to /dev/zero", "link to /dev/zero", {}, kQuiet);
        row(reader, "above the bound", {}, upTo(bound + 1), kQuiet);
    }
    row("Quintara.pref", "a font that is no UTF-8", {}, "#Font Ari\xE4l\n", kQuiet);
    row("Quintara.pref", "control bytes", {}, "#Font Ari\x1Bl\n", kQuiet);
    row("Quintara.pref", "a font of 5,000 characters", {}, "#Font " + QByteArray(5000, 'x'),
        kQuiet);
    row("Quintara.pref", "a named pipe", "pipe", {}, {"Quintara.pref nicht gefunden."});
    row("Quintara.pref", "a link to /dev/zero", "link to /dev/zero", {},
        {"Quintara.pref nicht gefunden."});
    row("Quintara.pref", "at the bound", {}, "#Font " + QByteArray(bound - 6, 'x'), kQuiet);
    row("Quintara.pref", "above the bound", {}, "#Size 12\n" + upTo(bound), kQuiet);

    const QString noLogo = "Das Logo muss im Ordner des Prüfungsprogramms liegen";
    row("Logo.jpg", "a named pipe", "pipe", {}, {noLogo});
    row("Logo.jpg", "a link to /dev/zero", "link to /dev/zero", {}, {noLogo});
    // Pictures go to Qt's image reader, which bounds what it decodes, not the text reader.
    row("Logo.jpg", "a text file", {}, "Meier;Anna\n", {noLogo}, 0);

    row("sibling database", "a named pipe", "pipe", {},
        {"Konnte Datenbank Morvelin.rbd nicht öffnen."});
    // Nor is a database read as text: SQLite opens it.
    row("sibling database", "a text file", {}, "Meier;Anna\n", {"Konnte Datenbank nicht öffnen."},
        0);
    row("sibling database", "an empty file", {}, {},
        {"ist keine passende Datenbank: Es fehlt die Tabelle 'Jahrgaenge'."});
}

void TestEveryFile::files() {
    QFETCH(QString, reader);
    QFETCH(QString, odd);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, messages);
    QFETCH(qint64, read);
    TestProgram program;
    program.openDatabase();
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("Abi25")));
    const Reader& r = readers().value(reader);
    const QString path = QDir(program.root()).filePath(r.fileName);
    if (odd.isEmpty()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    } else {
        placeOddFile(path, odd);
    }
    const auto before = everyTable(program);
    ScriptedDialogs dialogs;
    r.steps(dialogs, path);
    for (const QString& message : messages) dialogs.expectMessage(message);
    const quint64 readBefore = TextFile::bytesRead();
    r.act(path);
    QCOMPARE(qint64(TextFile::bytesRead() - readBefore), read);
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages().size(), messages.size());
    QCOMPARE(everyTable(program), before);
}

void TestEveryFile::changeNotes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<HttpFetch::End>("ended");
    using End = HttpFetch::End;
    QTest::newRow("above the 1 MB bound")
        << "{\\rtf1 " + QByteArray(1024 * 1024, 'x') + "}" << End::TooLarge;
    QTest::newRow("no RTF") << QByteArray("<html><body>Fehler</body></html>") << End::Answered;
    QTest::newRow("binary noise") << QByteArray("\x00\x01\x02\xFF", 4) << End::Answered;
}

// The update server's answer is no file on the disk, but the program reads it as one.
void TestEveryFile::changeNotes() {
    QFETCH(QByteArray, answer);
    QFETCH(HttpFetch::End, ended);
    TestProgram program;
    program.openDatabase();
    LocalServer server(program.path(QStringLiteral("Quintara.ini")));
    server.replies.insert("/updates/AenderungenQuintara.rtf", {200, answer});
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Kein Zugriff auf das Internet"));
    HttpFetch fetch;
    cAutoUpdate(fetch).CheckVersion1(nullptr);
    QCOMPARE(fetch.ended(), ended);  // refused for what came, not after a time-out
    dialogs.verifyAllConsumed();
    QVERIFY(!windows::find<Textwindow1>());
}

QTEST_MAIN(TestEveryFile)
#include "tst_everyfile.moc"
