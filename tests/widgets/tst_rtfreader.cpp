/*
 * Feeds short RTF byte strings to RtfReader::read and checks the QTextDocument it fills. The
 * formatting tests cut the document into runs of one character format and find a run by a piece of
 * its text, while the table-driven tests compare plain text only. Each function ending in _data
 * fills the rows that the slot of the same name fetches, so column names and types must agree in
 * both. The last slot reads a megabyte of pseudo-random bytes to show that the reader comes to an
 * end.
 */
#include "widgets/RtfReader.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

struct Run {
    QString text;
    QTextCharFormat format;
};

// Walks block by block and then fragment by fragment, so a run never spans two paragraphs and an
// empty paragraph adds nothing.
QList<Run> runs(const QTextDocument& doc) {
    QList<Run> list;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            list.append({it.fragment().text(), it.fragment().charFormat()});
    return list;
}

// Gives the first run containing the text. Search for text that lies wholly within one format:
// otherwise an empty Run comes back, whose format has no properties set.
Run runWith(const QTextDocument& doc, const QString& text) {
    for (const Run& r : runs(doc))
        if (r.text.contains(text)) return r;
    return {};
}

// Uses a new document for each call, so rows can't affect each other. toPlainText turns no-break
// spaces into plain ones and line separators into newlines, so tests that care about these read
// the document another way.
QString plain(const QByteArray& rtf) {
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    return doc.toPlainText();
}

}  // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
  private slots:
    void formattingAndCharacters();
    void paragraphsAndAlignment();
    void skippedDestinations_data();
    void skippedDestinations();
    void unicodeFallbacks_data();
    void unicodeFallbacks();
    void brokenInputShowsWhatCanBeRead_data();
    void brokenInputShowsWhatCanBeRead();
    void garbageIsReadToItsEnd();
};

void TestRtfReader::formattingAndCharacters() {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "\\f0\\fs24 Version 2.1 {\\b neu:} {\\i kursiv} {\\ul unterstrichen\\ulnone  ohne}"
        " {\\cf1 rot} {\\cf2\\fs36 gro\\'df und blau} {\\cf9 unbekannt}\\b  fett\\b0  normal"
        " Pr\\'fcfung f\\u252?r \\u8364? \\ldblquote x\\rdblquote\\tab y\\~z \\{\\}\\\\}";
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    // Raw text keeps the no-break space from \~, which toPlainText would turn into an ordinary
    // space.
    QCOMPARE(doc.toRawText(),
             QStringLiteral(
                 "Version 2.1 neu: kursiv unterstrichen ohne rot groß und blau unbekannt fett "
                 "normal Prüfung für € “x”\ty\u00A0z {}\\"));
    QCOMPARE(runWith(doc, QStringLiteral("neu:")).format.fontWeight(), int(QFont::Bold));
    // Text that isn't bold has no weight property at all, rather than an explicit normal weight;
    // the run after \b0 must return to that state.
    QVERIFY(!runWith(doc, QStringLiteral("Version")).format.hasProperty(QTextFormat::FontWeight));
    QVERIFY(runWith(doc, QStringLiteral("kursiv")).format.fontItalic());
    QVERIFY(runWith(doc, QStringLiteral("unterstrichen")).format.fontUnderline());
    QVERIFY(!runWith(doc, QStringLiteral(" ohne")).format.fontUnderline());
    QCOMPARE(runWith(doc, QStringLiteral("rot")).format.foreground().color(), QColor(255, 0, 0));
    const Run big = runWith(doc, QStringLiteral("groß"));
    QCOMPARE(big.format.foreground().color(), QColor(0, 0, 128));
    // \fs counts half points: \fs36 gives 18 and \fs24 gives 12.
    QCOMPARE(big.format.fontPointSize(), 18.0);
    QCOMPARE(runWith(doc, QStringLiteral("Version")).format.fontPointSize(), 12.0);
    // \cf9 points past the end of the colour table and must leave the foreground unset.
    QVERIFY(!runWith(doc, QStringLiteral("unbekannt"))
                 .format.hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(runWith(doc, QStringLiteral("fett")).format.fontWeight(), int(QFont::Bold));
    QVERIFY(!runWith(doc, QStringLiteral("normal")).format.hasProperty(QTextFormat::FontWeight));
}

void TestRtfReader::paragraphsAndAlignment() {
    QTextDocument doc;
    // The third paragraph sets \qr inside a group that closes before its \par, so the alignment is
    // back to left when the paragraph ends. The bare CR LF after the second \par adds neither text
    // nor a paragraph.
    RtfReader::read(QByteArray("{\\rtf1\\pard\\qc Titel\\par\\pard erste\\line Zeile\\par\r\n"
                               "{\\b\\qr rechts}\\par\\pard\\plain zuletzt}"),
                    doc);
    QCOMPARE(doc.blockCount(), 4);
    QCOMPARE(doc.findBlockByNumber(0).text(), QStringLiteral("Titel"));
    QCOMPARE(doc.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    // \line breaks the line inside the paragraph, which is why the block count stays at four.
    QCOMPARE(doc.findBlockByNumber(1).text(),
             QStringLiteral("erste") + QChar(QChar::LineSeparator) + "Zeile");
    QCOMPARE(doc.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignLeft);
    // A paragraph takes the properties in force at its end.
    QCOMPARE(doc.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignLeft);
    QCOMPARE(doc.findBlockByNumber(3).text(), QStringLiteral("zuletzt"));

    // Text from a QString: its characters above U+00FF are taken as they are.
    RtfReader::read(QStringLiteral("{\\rtf1 Gr\\'fc\u00DFe \u20AC\u2713}"), doc);
    // Reading into the same document again replaces the four earlier paragraphs.
    QCOMPARE(doc.toPlainText(), QStringLiteral("Grüße €✓"));
}

void TestRtfReader::skippedDestinations_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("ignorable unknown")
        << QByteArray("{\\rtf1 a{\\*\\unbekannt geheim{\\b auch}}b}") << "ab";
    QTest::newRow("info and style sheet")
        << QByteArray("{\\rtf1{\\info{\\title Titel}{\\author A}}{\\stylesheet{\\s0 Normal;}}a}")
        << "a";
    QTest::newRow("picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a}b}") << "ab";
    // The count covers exactly the six bytes }{x\'} after the delimiting space. Their braces must
    // not close the group, so the b behind them is still skipped and the c is shown.
    QTest::newRow("binary with braces")
        << QByteArray("{\\rtf1 a{\\*\\blob\\bin6 }{x\\'}b}c}") << "ac";
    QTest::newRow("binary in text") << QByteArray("{\\rtf1 a\\bin3 {{{b}") << "ab";
    QTest::newRow("field result shown")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Seite}}}")
        << "Seite";
    // The number is swallowed along with the unknown word, and the optional hyphen \- adds no
    // character.
    QTest::newRow("unknown word ignored") << QByteArray("{\\rtf1\\unbekannt42 a\\-b}") << "ab";
}

void TestRtfReader::skippedDestinations() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(plain(rtf), text);
}

void TestRtfReader::unicodeFallbacks_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("one fallback") << QByteArray("{\\rtf1 \\u228?x}") << QStringLiteral("äx");
    QTest::newRow("escape as fallback")
        << QByteArray("{\\rtf1 \\u228\\'e4x}") << QStringLiteral("äx");
    QTest::newRow("two fallbacks")
        << QByteArray("{\\rtf1\\uc2 \\u8364\\'80?x}") << QStringLiteral("€x");
    QTest::newRow("no fallback") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << QStringLiteral("€x");
    // Three fallbacks are announced but the group closes first, so the x outside it must not be
    // swallowed.
    QTest::newRow("group ends fallback")
        << QByteArray("{\\rtf1{\\uc3 \\u252}x}") << QStringLiteral("üx");
    // Numbers are signed 16-bit values: -4064 + 65536 = 61472, which is 0xF020.
    QTest::newRow("negative") << QByteArray("{\\rtf1 \\u-4064?}") << QStringLiteral("\uF020");
    // -10179 becomes 0xD83D and -8704 becomes 0xDE00, the two halves of U+1F600, which must join
    // across the skipped fallback.
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUcs4(U"\U0001F600");
    // A low half without a high one before it, and a high half followed by a letter, each become
    // U+FFFD.
    QTest::newRow("lone surrogates")
        << QByteArray("{\\rtf1 \\u-8704?a\\u-10179?b}") << QStringLiteral("\uFFFDa\uFFFDb");
}

void TestRtfReader::unicodeFallbacks() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(plain(rtf), text);
}

void TestRtfReader::brokenInputShowsWhatCanBeRead_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("plain text") << QByteArray("kein RTF") << QStringLiteral("kein RTF");
    QTest::newRow("unclosed") << QByteArray("{\\rtf1{\\b fett") << QStringLiteral("fett");
    // Surplus closing braces are ignored wherever they stand, and text after the outermost group
    // has closed is still read.
    QTest::newRow("closing too often") << QByteArray("}}{\\rtf1 a}}}b}") << QStringLiteral("ab");
    QTest::newRow("truncated hex") << QByteArray("{\\rtf1 a\\'e") << QStringLiteral("a");
    // Only the \' is dropped when no hex digits follow; the two characters after it stay as text.
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb");
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
    QTest::newRow("word at end") << QByteArray("{\\rtf1 a\\u") << QStringLiteral("a");
    QTest::newRow("no text by number")
        << QByteArray("{\\rtf1 a\\u0 \\u13 b}") << QStringLiteral("ab");
    QTest::newRow("huge size") << QByteArray("{\\rtf1\\fs999999999999999999999999 x}")
                               << QStringLiteral("x");
    QTest::newRow("huge unicode") << QByteArray("{\\rtf1\\u99999999999999999999? x}")
                                  << QStringLiteral("\uFFFD x");
    // The colour index is 2^32 + 1, which would turn into 1 if cut to 32 bits. The row checks the
    // text only.
    QTest::newRow("huge colour") << QByteArray(
                                        "{\\rtf1{\\colortbl;\\red99999999999;}\\cf4294967297 x}")
                                 << QStringLiteral("x");
    // A length past the end of the input takes all that is left, while the negative length in the
    // next row takes nothing.
    QTest::newRow("huge binary") << QByteArray("{\\rtf1 x\\bin99999999999999 yz}")
                                 << QStringLiteral("x");
    QTest::newRow("negative binary") << QByteArray("{\\rtf1 x\\bin-5 yz}") << QStringLiteral("xyz");
    QTest::newRow("long word") << QByteArray("{\\rtf1\\") + QByteArray(100000, 'a') + " x}"
                               << QStringLiteral("x");
    // Only 100 of the 200000 groups are closed, so the input ends deep inside the nesting. A
    // reader that called itself for each group could run out of stack here.
    QTest::newRow("deep nesting") << QByteArray(200000, '{') + "\\b tief" + QByteArray(100, '}') +
                                         " x"
                                  << QStringLiteral("tief x");
    // The length is passed because the NUL would otherwise end the string; 13 bytes reach as far
    // as the b.
    QTest::newRow("controls and NUL")
        << QByteArray("{\\rtf1 a\0\x01\x7f b}", 13) << QStringLiteral("a b");
}

void TestRtfReader::brokenInputShowsWhatCanBeRead() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(plain(rtf), text);
}

// It ends, with what could be read; how long it takes, bench_changenotes measures.
void TestRtfReader::garbageIsReadToItsEnd() {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(1109);
    QByteArray garbage(1 << 20, Qt::Uninitialized);
    for (char& c : garbage) c = char(random.bounded(256));
    // Many control characters of RTF among the bytes.
    for (int i = 0; i < garbage.size(); i += 7) garbage[i] = "{}\\'u*"[random.bounded(6)];
    QTextDocument doc;
    RtfReader::read(garbage, doc);
    // What the text should be can't be foretold; the test asks only that read returns and leaves
    // something in the document.
    QVERIFY(!doc.isEmpty());
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
