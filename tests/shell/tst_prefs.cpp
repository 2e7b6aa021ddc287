/*
 * Tests how the program reads Quintara.pref into the fields of g and writes the file anew. A test
 * builds a TestProgram as the program folder, places a file in it or leaves it out, calls
 * loadPrefs() and then looks at g, the menu texts and the file on disk. loadPrefs() also rewrites
 * the file, so one call covers reader and writer; writerOrderAndMarginFix calls Prefspeichern()
 * directly instead. g is shared by all tests in the process, so a test that depends on a starting
 * value sets it before the load.
 */
#include "shell/Drucken.h"
#include "shell/PageSetup.h"
#include "shell/Prefs.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/OddFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QTest>

using globalsModule::g;

namespace {

// WriteOnly truncates, so the file holds exactly these bytes. The file object closes at the end of
// the function, which flushes the data before the caller goes on to loadPrefs().
void writePrefs(const TestProgram& program, const QByteArray& bytes) {
    QFile f(program.path(QStringLiteral("Quintara.pref")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList prefsLines(const TestProgram& program) {
    QStringList lines;
    TextFile::readBoundedLines(program.path(QStringLiteral("Quintara.pref")),
                               TextFile::Encoding::Utf8, lines);
    return lines;
}

}  // namespace

class TestPrefs : public QObject {
    Q_OBJECT
  private slots:
    void reading_data();
    void reading();
    void updateLineWithoutBlankLeavesValue();
    void pageSetupMenuText_data();
    void pageSetupMenuText();
    void writerOrderAndMarginFix();
    void missingFileShowsMessageAndWritesDefaults();
    void badInputNeverStopsTheStart();
    void unusableValuesCountAsAbsent_data();
    void unusableValuesCountAsAbsent();
    void vanishedBackupFolderFallsBackToDefault();
    void theFileItselfIsChecked_data();
    void theFileItselfIsChecked();
    void aLinkIsReplacedNotFollowed();
};

// Each row is a whole file, one property of g as text and, where menuItem is not empty, the menu
// text expected after loading. An empty menuText beside a menuItem means that the load set no text
// for it, as in the row where #Size abc falls back to 11.
void TestPrefs::reading_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("menuText");

    QTest::newRow("key in any case, value trimmed") << QByteArray("#update JA \n") << "updatesuchen"
                                                    << "true"
                                                    << ""
                                                    << "";
    QTest::newRow("nein") << QByteArray("#Update nein\n") << "updatesuchen"
                          << "false"
                          << ""
                          << "";
    // The value has to be ja as a whole: jawohl begins with the same letters and still gives
    // false.
    QTest::newRow("other value") << QByteArray("#Update jawohl\n") << "updatesuchen"
                                 << "false"
                                 << ""
                                 << "";
    QTest::newRow("path with blanks")
        << QByteArray("#DB /home/a/Daten 2024/Quintara.rbd\n") << "DBPfad"
        << "/home/a/Daten 2024/Quintara.rbd"
        << ""
        << "";
    // A line without a leading # continues the value before it and is joined without a blank:
    // Times and New Roman give TimesNew Roman.
    QTest::newRow("continuation line") << QByteArray("#Font Times\nNew Roman\n") << "FontName"
                                       << "TimesNew Roman"
                                       << "SchriftFonts"
                                       << "TimesNew Roman";
    QTest::newRow("later wins") << QByteArray("#Font Arial\n#Font Courier\n") << "FontName"
                                << "Courier"
                                << "SchriftFonts"
                                << "Courier";
    // Fractions are cut, not rounded: 10.9 gives 10, where rounding would give 11.
    QTest::newRow("size truncated") << QByteArray("#Size 10.9\n") << "FontSize"
                                    << "10"
                                    << "FontGroesse"
                                    << "Größe 10";
    QTest::newRow("size not a number: default") << QByteArray("#Size abc\n") << "FontSize"
                                                << "11"
                                                << "FontGroesse"
                                                << "";
    QTest::newRow("pen width") << QByteArray("#PenW 2\n") << "PenW"
                               << "2"
                               << "Linienbreite"
                               << "Linienbreite 2";
    QTest::newRow("margins") << QByteArray("#RLim 30\r\n#RObs -12\r\n") << "RaLim"
                             << "30"
                             << ""
                             << "";
    // CR alone ends a line here. Otherwise #RObs would be part of the #RLim line and RaObs would
    // not become -12.
    QTest::newRow("negative margin, CR line ends") << QByteArray("#RLim 1\r#RObs -12\r") << "RaObs"
                                                   << "-12"
                                                   << ""
                                                   << "";
    QTest::newRow("utf8 bom and umlauts")
        << QByteArray("\xEF\xBB\xBF#Font Übersicht Sans\n") << "FontName"
        << "Übersicht Sans"
        << ""
        << "";
    QTest::newRow("no font: default") << QByteArray("#Size 12\n") << "FontName"
                                      << "Arial"
                                      << ""
                                      << "";
}

void TestPrefs::reading() {
    QFETCH(QByteArray, file);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    QFETCH(QString, menuItem);
    QFETCH(QString, menuText);
    TestProgram program;
    writePrefs(program, file);
    ScriptedDialogs dialogs;
    globalsModule::loadPrefs();

    // Flags, paths and numbers are all turned into text, so that one string column can hold the
    // expected value. A property name missing from this table yields an empty string.
    const QHash<QString, QString> values{
        {QStringLiteral("updatesuchen"),
         g.updatesuchen ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("DBPfad"), g.DBPfad},
        {QStringLiteral("FontName"), g.FontName},
        {QStringLiteral("FontSize"), QString::number(g.FontSize)},
        {QStringLiteral("PenW"), QString::number(g.PenW)},
        {QStringLiteral("RaLim"), QString::number(g.RaLim)},
        {QStringLiteral("RaObs"), QString::number(g.RaObs)},
    };
    QCOMPARE(values.value(property), expected);
    if (!menuItem.isEmpty()) QCOMPARE(globalsModule::menuText(menuItem), menuText);
    QVERIFY(g.vorschau);
}

// A key with no blank and value after it changes nothing: g.updatesuchen keeps the true set before
// the load. The file says #Vorschau Nein, yet the rewritten one has to say #Vorschau Ja, so a
// stored Nein does not survive a start.
void TestPrefs::updateLineWithoutBlankLeavesValue() {
    TestProgram program;
    g.updatesuchen = true;
    writePrefs(program, "#Update\n#Vorschau Nein\n");
    ScriptedDialogs dialogs;
    globalsModule::loadPrefs();
    QVERIFY(g.updatesuchen);
    QVERIFY(prefsLines(program).contains(QStringLiteral("#Vorschau Ja")));
}

// Sizes are in points, and for landscape the width is the larger number: 842 by 595 is an A4 sheet
// turned. The files built from these rows have no Paper entry, so the name in the menu must come
// from the measurements.
void TestPrefs::pageSetupMenuText_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("text");
    QTest::newRow("A4") << 595 << 842 << "Portrait"
                        << "DIN A4";
    QTest::newRow("A4 landscape") << 842 << 595 << "Landscape"
                                  << "DIN A4, quer";
    QTest::newRow("A3") << 842 << 1191 << "Portrait"
                        << "DIN A3";
    QTest::newRow("A3 landscape") << 1191 << 842 << "Landscape"
                                  << "DIN A3, quer";
}

void TestPrefs::pageSetupMenuText() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, orientation);
    QFETCH(QString, text);
    TestProgram program;
    writePrefs(program,
               QStringLiteral("#Seitenformat Width=%1;Height=%2;Orientation=%3;MarginLeft=20\n")
                   .arg(width)
                   .arg(height)
                   .arg(orientation)
                   .toUtf8());
    ScriptedDialogs dialogs;
    globalsModule::loadPrefs();
    QCOMPARE(globalsModule::menuText(QStringLiteral("DruckPageSetup")), text);
    // fullRect() gives the sheet as oriented, margins included, so landscape must return the
    // stored width and height unswapped.
    const QSizeF full = Drucken::print.pageSetUp.fullRect(QPageLayout::Point).size();
    QCOMPARE(qRound(full.width()), width);
    QCOMPARE(qRound(full.height()), height);
    // The stored text round-trips through the layout.
    QCOMPARE(
        PageSetup::menuText(PageSetup::fromString(PageSetup::toString(Drucken::print.pageSetUp))),
        text);
}

void TestPrefs::writerOrderAndMarginFix() {
    TestProgram program;
    g.updatesuchen = true;
    g.DBPfad = QStringLiteral("/x/Quintara.rbd");
    g.SicherungsPfad = QStringLiteral("/x/Sicherungskopien");
    g.FontName = QStringLiteral("Times");
    g.FontSize = 12;
    g.RaLim = 1, g.PenW = 2, g.RaObm = 3, g.RaLis = 4, g.RaObs = 5;
    // MarginLeft=2500 and MarginTop=2500 must become 0. The last entry has the same text inside
    // the value of X and must stay, so replacing every occurrence would fail here.
    g.gThePrintSettings =
        QStringLiteral("Width=595;Height=842;MarginLeft=2500;MarginTop=2500;X=MarginLeft=2500");
    globalsModule::Prefspeichern();
    const QString fixed =
        QStringLiteral("Width=595;Height=842;MarginLeft=0;MarginTop=0;X=MarginLeft=2500");
    QCOMPARE(g.gThePrintSettings, fixed);
    // The whole list is compared, so the order of the lines is fixed too. The numbers 1 to 5
    // differ, so two swapped keys would show.
    QCOMPARE(prefsLines(program),
             QStringList({"#Update ja", "#DB /x/Quintara.rbd", "#Sichern /x/Sicherungskopien",
                          "#Font Times", "#Size 12", "#RLim 1", "#PenW 2", "#RObm 3", "#RLis 4",
                          "#RObs 5", "#Vorschau Ja", "#Seitenformat " + fixed}));
}

void TestPrefs::missingFileShowsMessageAndWritesDefaults() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Quintara.pref nicht gefunden."));
    globalsModule::loadPrefs();
    dialogs.verifyAllConsumed();
    QCOMPARE(globalsModule::menuText(QStringLiteral("DruckPageSetup")),
             QStringLiteral("Seitenformat"));
    // A full file has twelve lines, as writerOrderAndMarginFix shows. Without a page set-up the
    // #Seitenformat line is left out, which gives 11.
    QCOMPARE(prefsLines(program).size(), 11);
    QCOMPARE(g.DBPfad, QDir::toNativeSeparators(program.path(QStringLiteral("Quintara.rbd"))));
}

// One file mixes stray text, empty and unknown directives, an oversized value and binary bytes.
// The load has to come through with usable values and leave a normal file of 11 lines.
void TestPrefs::badInputNeverStopsTheStart() {
    TestProgram program;
    QByteArray garbage = "stray line before any directive\n#\n# leading blank\n#Unknown 5\n#Size\n";
    garbage += "#Font " + QByteArray(200000, 'x') + "\n";
    // The length is given because the data begins with a zero byte, where QByteArray would
    // otherwise stop and add nothing. The 11 bytes are 3 binary ones, 7 for the blank and the
    // word, and the line end.
    garbage += QByteArray("\x00\xff\xfe binary\n", 11);
    garbage += "#PenW 99999999999999999999999\n#RLim 1e3\n";
    writePrefs(program, garbage);
    ScriptedDialogs dialogs;
    globalsModule::loadPrefs();
    QCOMPARE(g.FontName, QStringLiteral("Arial"));  // far too long, and continued by no text
    QCOMPARE(g.PenW, qint64(0));                    // beyond any width: absent
    QCOMPARE(g.RaLim, qint64(1));                   // no exponent
    QCOMPARE(prefsLines(program).size(), 11);
}

// Garbage in the file is not used and not written back: the property keeps what it had before
// the reading (the size its default 11).
void TestPrefs::unusableValuesCountAsAbsent_data() {
    // The written line shows whether a value was taken or dropped. Dropped numbers show the seeds
    // set in the test, PenW 2 and RaLim 7, while a dropped size shows 11 and a dropped font shows
    // Arial, unless an earlier line gave a good one.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("written");  // the line the writer writes for the key
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("menuText");  // empty: left as it was

    // Same text as the seed for g.gThePrintSettings in the test below. Both must be changed
    // together, or the rows with a dropped page set-up fail.
    const QByteArray a3 =
        "Paper=A3;Width=842;Height=1191;Orientation=Portrait;MarginLeft=0;"
        "MarginTop=0;MarginRight=0;MarginBottom=0";
    const QByteArray a4 = "Paper=A4;Width=595;Height=842;Orientation=Portrait;MarginLeft=10";
    // clang-format off
    QTest::newRow("size beyond 64 bits") << QByteArray("#Size 9223372036854775807\n") << "#Size 11" << "FontGroesse" << "";
    // Sizes from 1 to 200 are taken: 0 and 201 fall back to 11, 200 stays, and 1.9 is cut to 1.
    QTest::newRow("size 0") << QByteArray("#Size 0\n") << "#Size 11" << "FontGroesse" << "";
    QTest::newRow("size 201") << QByteArray("#Size 201\n") << "#Size 11" << "FontGroesse" << "";
    QTest::newRow("size 200") << QByteArray("#Size 200\n") << "#Size 200" << "FontGroesse" << "Größe 200";
    QTest::newRow("size 1") << QByteArray("#Size 1.9\n") << "#Size 1" << "FontGroesse" << "Größe 1";
    QTest::newRow("width below 64 bits") << QByteArray("#PenW -9223372036854775808\n") << "#PenW 2" << "Linienbreite" << "";
    // Widths from 0 to 20 are taken. -1 and 21 are dropped, so the written line keeps the seed 2
    // and the menu text stays empty.
    QTest::newRow("width -1") << QByteArray("#PenW -1\n") << "#PenW 2" << "Linienbreite" << "";
    QTest::newRow("width 21") << QByteArray("#PenW 21\n") << "#PenW 2" << "Linienbreite" << "";
    QTest::newRow("width 20") << QByteArray("#PenW 20\n") << "#PenW 20" << "Linienbreite" << "Linienbreite 20";
    QTest::newRow("width 0") << QByteArray("#PenW 0\n") << "#PenW 0" << "Linienbreite" << "Linienbreite 0";
    QTest::newRow("width not a number") << QByteArray("#PenW dick\n") << "#PenW 2" << "Linienbreite" << "";
    QTest::newRow("margin not a number") << QByteArray("#RLim links\n") << "#RLim 7" << "" << "";
    QTest::newRow("margin beyond 64 bits") << QByteArray("#RLim 99999999999999999999\n") << "#RLim 7" << "" << "";
    // This file is larger than the 6 MiB one that theFileItselfIsChecked expects to be refused
    // unread, so the A3 set-up already in g must survive a refused file as well.
    QTest::newRow("page set-up of 10 MB") << "#Seitenformat Width=595;Height=842;Paper=" + QByteArray(10'000'000, 'x') + "\n"
                                          << QString("#Seitenformat " + a3) << "DruckPageSetup" << "DIN A3";
    QTest::newRow("page set-up not ours") << QByteArray("#Seitenformat <binary settings>\n") << QString("#Seitenformat " + a3) << "DruckPageSetup" << "DIN A3";
    // One unknown entry spoils the whole set-up; Width and Height are not taken on their own.
    QTest::newRow("page set-up, unknown key") << QByteArray("#Seitenformat Width=595;Height=842;Copies=2\n") << QString("#Seitenformat " + a3) << "DruckPageSetup" << "DIN A3";
    QTest::newRow("page set-up without height") << QByteArray("#Seitenformat Width=595;Orientation=Portrait\n") << QString("#Seitenformat " + a3) << "DruckPageSetup" << "DIN A3";
    QTest::newRow("page set-up, width not a number") << QByteArray("#Seitenformat Width=breit;Height=842\n") << QString("#Seitenformat " + a3) << "DruckPageSetup" << "DIN A3";
    QTest::newRow("page set-up of ours") << "#Seitenformat " + a4 + "\n" << QString("#Seitenformat " + a4) << "DruckPageSetup" << "DIN A4";
    QTest::newRow("font of 5,000 characters") << "#Font " + QByteArray(5000, 'x') + "\n" << "#Font Arial" << "SchriftFonts" << "";
    // The length limit has to hold for the joined value: the continuation adds 4000 characters to
    // a harmless T.
    QTest::newRow("font continued past a line") << "#Font T\n" + QByteArray(4000, 'x') + "\n" << "#Font Arial" << "SchriftFonts" << "";
    // The literal is split after \xFF because a hex escape takes every hex digit that follows, and
    // the a of al is one. The row with \x1B is split for the same reason.
    QTest::newRow("font that is no UTF-8") << QByteArray("#Font Ari\xFF" "al\n") << "#Font Arial" << "SchriftFonts" << "";
    QTest::newRow("font with a control character") << QByteArray("#Font Ari\x1B" "al\n") << "#Font Arial" << "SchriftFonts" << "";
    QTest::newRow("an unusable font keeps the one before") << QByteArray("#Font Times\n#Font \xFF\n#Size 12\n") << "#Font Times" << "SchriftFonts" << "Times";
    // clang-format on
}

void TestPrefs::unusableValuesCountAsAbsent() {
    QFETCH(QByteArray, file);
    QFETCH(QString, written);
    QFETCH(QString, menuItem);
    QFETCH(QString, menuText);
    TestProgram program;
    // None of the rows has these values in its file, so a kept value can be told from a newly read
    // one.
    g.PenW = 2;
    g.RaLim = 7;
    g.gThePrintSettings = QStringLiteral(
        "Paper=A3;Width=842;Height=1191;Orientation=Portrait;MarginLeft=0;MarginTop=0;"
        "MarginRight=0;MarginBottom=0");
    writePrefs(program, file);
    ScriptedDialogs dialogs;
    globalsModule::loadPrefs();
    QVERIFY2(prefsLines(program).contains(written),
             qPrintable(prefsLines(program).join('|').left(500)));
    if (!menuItem.isEmpty()) QCOMPARE(globalsModule::menuText(menuItem), menuText);
    // Even the rows of 5,000 characters and 10 MB must end in a small file. This catches garbage
    // copied back beside the expected line.
    QVERIFY(QFileInfo(program.path(QStringLiteral("Quintara.pref"))).size() < 1000);
}

// The path in the file does not exist, so the Sicherungskopien folder under the program root takes
// its place. That folder must be there after the load, not just be named in g.
void TestPrefs::vanishedBackupFolderFallsBackToDefault() {
    TestProgram program;
    writePrefs(program, "#Sichern /no/such/Sicherungskopien\n");
    ScriptedDialogs dialogs;
    globalsModule::loadPrefs();
    const QString expected =
        QDir::toNativeSeparators(QDir(program.root()).filePath(QStringLiteral("Sicherungskopien")));
    QCOMPARE(g.SicherungsPfad, expected);
    QVERIFY(QFileInfo(expected).isDir());
}

void TestPrefs::theFileItselfIsChecked_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("found");  // false: "Quintara.pref nicht gefunden."
    // The large file exists as a plain file, so no message is expected although its content is not
    // used. The other kinds count as not found.
    QTest::newRow("over 5 MB") << "large" << true;
    QTest::newRow("a named pipe") << "pipe" << false;
    QTest::newRow("a link to a named pipe") << "link to a pipe" << false;
    QTest::newRow("a folder") << "folder" << false;
}

// A file that is no preferences file of ours gives the defaults at once, and the writer leaves
// a plain preferences file in its place.
void TestPrefs::theFileItselfIsChecked() {
    QFETCH(QString, kind);
    QFETCH(bool, found);
    TestProgram program;
    const QString path = program.path(QStringLiteral("Quintara.pref"));
    // Valid lines come first and line ends pad the file past 6 MiB, so a load that used even its
    // beginning would show Times and 12.
    if (kind == QStringLiteral("large"))
        writePrefs(program, "#Font Times\n#Size 12\n" + QByteArray(6 * 1024 * 1024, '\n'));
    else
        placeOddFile(path, kind);
    // The default Arial must replace this, so a load that merely left g alone would fail.
    g.FontName = QStringLiteral("Vorher");
    ScriptedDialogs dialogs;
    if (!found) dialogs.expectMessage(QStringLiteral("Quintara.pref nicht gefunden."));
    // The counter keeps running, so it is taken just before the load and compared right after it,
    // before prefsLines() reads the file itself.
    const quint64 read = TextFile::bytesRead();
    globalsModule::loadPrefs();
    QCOMPARE(TextFile::bytesRead(), read);  // refused before a byte of it was read
    dialogs.verifyAllConsumed();
    QCOMPARE(g.FontName, QStringLiteral("Arial"));
    QCOMPARE(g.FontSize, qint64(11));
    if (kind != QStringLiteral("folder")) {
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QCOMPARE(prefsLines(program).size(), 11);
    }
}

// A link to an ordinary file may be read, but the writer replaces the link itself: the path
// becomes a plain file and the target keeps its bytes. Writing through the link would overwrite a
// file elsewhere.
void TestPrefs::aLinkIsReplacedNotFollowed() {
    TestProgram program;
    const QString target = program.path(QStringLiteral("elsewhere.txt"));
    const QString path = program.path(QStringLiteral("Quintara.pref"));
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The second line has no #, so it continues the font name and shows up in g and in the new
        // file.
        f.write("#Font Courier\nnot to be touched\n");
    }
    QVERIFY(QFile::link(target, path));
    ScriptedDialogs dialogs;
    globalsModule::loadPrefs();
    QCOMPARE(g.FontName, QStringLiteral("Couriernot to be touched"));  // read through the link
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(prefsLines(program).contains(QStringLiteral("#Font Couriernot to be touched")));
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("#Font Courier\nnot to be touched\n"));
    // No temporary file is left behind.
    QCOMPARE(QDir(QFileInfo(path).absolutePath())
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(QStringLiteral("pref")),
             QStringList{QStringLiteral("Quintara.pref")});
}

QTEST_GUILESS_MAIN(TestPrefs)
#include "tst_prefs.moc"
