/*
 * Checks the splitting of separated text, the folding of names to plain letters, and the sorting
 * of names, days and times. The name tests build on one another: foldLetters spells a name in base
 * letters, foldedNameKey also takes out a particle, and compareFoldedNames orders two folded
 * names. sortiereOrder returns the sorted positions of unfolded keys, while Sortiere rewrites the
 * keys folded and moves a list of values along with them. A change to the folding therefore shows
 * in the expected orders of the sort tests too.
 */
#include "shell/TextSort.h"

#include <QTest>
#include <algorithm>
#include <vector>

using namespace globalsModule;

// There is no init or cleanup, as each test builds the lists it passes in. A slot whose name ends
// in _data supplies the rows for the slot named without it.
class TestTextSort : public QObject {
    Q_OBJECT
  private slots:
    void zerlegeFields_data();
    void zerlegeFields();
    void zerlegeKeepsEntriesOutsideTheFieldsAndGrows();
    void fieldViewsStopAtTheLimit();
    void sortiereFoldsAndKeepsPairs();
    void sortiereOrdersNameKeys_data();
    void sortiereOrdersNameKeys();
    void sortiereOrdersAsTheComparison_data();
    void sortiereOrdersAsTheComparison();
    void foldLettersToTheirBase_data();
    void foldLettersToTheirBase();
    void foldedNamesInOrder_data();
    void foldedNamesInOrder();
    void tageOrdnen_data();
    void tageOrdnen();
    void zeitenOrdnen();
};

// Fields are trimmed first, and then one empty field at the very end is dropped. Both the order of
// these two steps and the limit to one field show in the rows below.
void TestTextSort::zerlegeFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QStringList>("fields");  // entries 1..count

    QTest::newRow("blanks around middle") << "a;  b  ;c"
                                          << ";" << QStringList{"a", "b", "c"};
    QTest::newRow("trailing separator") << "a;b;"
                                        << ";" << QStringList{"a", "b"};
    // The text splits into "a", "" and ""; just the last goes, leaving a count of 2.
    QTest::newRow("only the last empty field drops") << "a;;"
                                                     << ";" << QStringList{"a", ""};
    QTest::newRow("inner empty field stays") << "a;;b"
                                             << ";" << QStringList{"a", "", "b"};
    // The second field is a single blank. Trimming makes it empty, and as the last field it is
    // dropped, so the count is 1.
    QTest::newRow("last field of blanks") << "a; "
                                          << ";" << QStringList{"a"};
    QTest::newRow("empty text") << ""
                                << ";" << QStringList{};
    // Even text without a separator is one field; trimmed to nothing it counts as an empty last
    // field, which gives 0.
    QTest::newRow("blanks only") << "   "
                                 << ";" << QStringList{};
    QTest::newRow("comma list") << "De, Ma ,En"
                                << "," << QStringList{"De", "Ma", "En"};
}

// Runs zerlege and splitFields on the same rows so that the two cannot drift apart. zerlege fills
// from entry 1, hence mid(1, ...), while splitFields returns its fields from 0. The limit of 100
// is above the field count of these rows and cuts nothing.
void TestTextSort::zerlegeFields() {
    QFETCH(QString, text);
    QFETCH(QString, sep);
    QFETCH(QStringList, fields);
    QStringList array(10);
    // A start value no row expects, so a count left unwritten for empty text is noticed.
    qint64 count = -7;
    zerlege(text, sep, array, count);
    QCOMPARE(count, qint64(fields.size()));
    QCOMPARE(array.mid(1, fields.size()), fields);
    // The readers of many lines take the same fields as views.
    QCOMPARE(splitFields(text, sep.at(0), 100), fields);
}

void TestTextSort::fieldViewsStopAtTheLimit() {
    const auto fields = [](const QString& text, qsizetype limit) {
        return splitFields(text, QLatin1Char(';'), limit);
    };
    // Fields past the limit are left out, not joined to the last one kept: "b" comes back without
    // ";c;d".
    QCOMPARE(fields("a; b ;c;d", 2), (QStringList{"a", "b"}));
    // The trailing empty field is the line's last, not the last one kept.
    QCOMPARE(fields("a;;b", 2), (QStringList{"a", ""}));
    // With the limit out of reach, the rule for the end of the line applies again: three fields,
    // the last one empty and dropped, leave two.
    QCOMPARE(fields("a;b;", 5), (QStringList{"a", "b"}));
    QCOMPARE(fields("a;b;;", 5), (QStringList{"a", "b", ""}));
}

// zerlege writes just the entries 1 to count. Entry 0 and whatever stood behind the last field
// stay as they were, so a caller must go by count and not by the size of the array or by empty
// entries.
void TestTextSort::zerlegeKeepsEntriesOutsideTheFieldsAndGrows() {
    QStringList array{"zero", "old1", "old2", "old3"};
    qint64 count = 0;
    zerlege(QStringLiteral("x"), QStringLiteral(","), array, count);
    QCOMPARE(count, qint64(1));
    QCOMPARE(array, (QStringList{"zero", "x", "old2", "old3"}));

    // More subject codes than the 40 places of the subject list: none is lost.
    QStringList codes;
    for (int i = 1; i <= 45; ++i) codes << QStringLiteral("F%1").arg(i);
    // 41 entries are the places 0 to 40. 45 codes need places up to 45, so the array has to grow
    // during the call.
    QStringList subjects(41);
    zerlege(codes.join(QLatin1Char(',')), QStringLiteral(","), subjects, count);
    QCOMPARE(count, qint64(45));
    QCOMPARE(subjects.mid(1, 45), codes);
}

// The keys come back in their folded spelling, so a caller who needs the name as stored must reach
// it through the value. "Müller, Hans" moves from place 0 to 3 as "Mueller, Hans", and its value 1
// moves to place 3 as well.
void TestTextSort::sortiereFoldsAndKeepsPairs() {
    QStringList keys{"Müller, Hans", "Mai, Eva", "Muehlbauer, Max", "Ärmel, Jörg", "Strauß, Ute"};
    QList<qint64> values{1, 2, 3, 4, 5};
    Sortiere(keys, values);
    QCOMPARE(keys, (QStringList{"Aermel, Joerg", "Mai, Eva", "Muehlbauer, Max", "Mueller, Hans",
                                "Strauss, Ute"}));
    QCOMPARE(values, (QList<qint64>{4, 2, 3, 1, 5}));
}

void TestTextSort::sortiereOrdersNameKeys_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("sorted");  // folded

    // Ö counts as "Oe", which puts Öztürk between Oelze and Ohm: l comes before z, and e before h.
    QTest::newRow("Ö among Oe, before Oh") << QStringList{"Ohm, A", "Öztürk, B", "Oelze, C"}
                                           << QStringList{"Oelze, C", "Oeztuerk, B", "Ohm, A"};
    QTest::newRow("Schröder equals Schroeder")
        << QStringList{"Schroeder, A", "Schubert, B", "Schröder, A"}
        << QStringList{"Schroeder, A", "Schroeder, A", "Schubert, B"};
    // The particle is cut as plain text with its case respected. "ten " is therefore also taken
    // out of "Karsten Ole", giving "KarsOle", while "Von Zahn" with a capital V stays whole and
    // sorts under V.
    QTest::newRow("particles removed once, wherever they stand")
        << QStringList{"von der Heide, Anna", "Bach, Karsten Ole", "von Alm, Jo", "Von Zahn, Li"}
        << QStringList{"Alm, Jo", "Bach, KarsOle", "Heide, Anna", "Von Zahn, Li"};
    // "de" is not removed here, so de Vries stands under D, before Dorn because e comes before o.
    // The student list filled by ListFuellSch orders the same name under V.
    QTest::newRow("letter case does not split the alphabet")
        << QStringList{"de Vries, L", "Dorn, K", "Adam, P"}
        << QStringList{"Adam, P", "de Vries, L", "Dorn, K"};
    // Case is looked at only after the letters are found equal, and then the first difference
    // decides, capital first: "ABC" beats "abC" at the first letter, "abC" beats "abc" at the
    // third. "Abd" stays last despite its capital, since d follows c.
    QTest::newRow("letter case only breaks ties")
        << QStringList{"abc", "Abd", "ABC", "abC"} << QStringList{"ABC", "abC", "abc", "Abd"};
    // The underscore has a code between the capital and the small letters. Its place before "MA"
    // shows that letters are compared as small ones. Digits go character by character, so "Name10"
    // precedes "name9".
    QTest::newRow("a shorter name first, signs by their code")
        << QStringList{"mail", "Zorn", "MA", "_x", "zahn", "Mai", "Name10", "name9", "Name1"}
        << QStringList{"_x", "MA", "Mai", "mail", "Name1", "Name10", "name9", "zahn", "Zorn"};
    // Ignoring case holds outside ASCII too: capital and small omega are equal at first, and then
    // the A or a in front decides between the two short keys.
    QTest::newRow("letters without a base letter by their code, case ignored")
        << QStringList{"a\u03A9", "az", "A\u03C9", "A\u03A9b"}
        << QStringList{"az", "A\u03C9", "a\u03A9", "A\u03A9b"};
    QTest::newRow("letters with diacritics under their base letter")
        << QStringList{"Şahin, Selin", "Zorn, Zoe",  "Émile, Eric",  "Çelik, Can", "Åberg, Anja",
                       "Sander, Sina", "Ebert, Eva", "Cramer, Carl", "Abel, Anton"}
        << QStringList{"Abel, Anton", "Aberg, Anja",  "Celik, Can",   "Cramer, Carl", "Ebert, Eva",
                       "Emile, Eric", "Sahin, Selin", "Sander, Sina", "Zorn, Zoe"};
    // Ĳ sorts as "IJ" between Ibsen and Imhof, and Þ as "Th" between Tamm and Tuch. Greek and
    // Cyrillic have no Latin spelling and follow Z by their codes, though the accent in Ωκεανός is
    // still dropped.
    QTest::newRow("letters without a base letter under the letters they are spelled as")
        << QStringList{"Zorn, Z", "Ħili, H",       "Жуков, Ж", "Tuch, T",   "Ĳzerman, I",
                       "Hahn, H", "Þórsdóttir, T", "Imhof, I", " Blank, B", "Ωκεανός, Ω",
                       "Tamm, T", "Huber, H",      "Ibsen, I", "Brandt, B", "Bauer, B"}
        << QStringList{"Bauer, B",       "Blank, B", "Brandt, B",   "Hahn, H",    "Hili, H",
                       "Huber, H",       "Ibsen, I", "IJzerman, I", "Imhof, I",   "Tamm, T",
                       "Thorsdottir, T", "Tuch, T",  "Zorn, Z",     "Ωκεανος, Ω", "Жуков, Ж"};
    // "Lindeman" is shared by the three keys. The ninth letter puts Lindemans last, and between
    // the other two the comma after the shorter surname comes before the s of the longer one.
    QTest::newRow("alike in eight letters, apart in the ninth")
        << QStringList{"Lindemans, Anna", "Lindemann, Zoe", "Lindemanns, Udo"}
        << QStringList{"Lindemann, Zoe", "Lindemanns, Udo", "Lindemans, Anna"};
    // Ö and Ø part ways: Ötzi becomes "Oetzi" and goes before Ohm, Øster becomes "Oster" and goes
    // after it.
    QTest::newRow("umlauts spelled out, other letters to their base")
        << QStringList{"Øster, O", "Ohm, O",    "Ötzi, O",  "Łukasz, L",
                       "Lutz, L",  "Yılmaz, Y", "Yildiz, Y"}
        << QStringList{"Lukasz, L", "Lutz, L",   "Oetzi, O", "Ohm, O",
                       "Oster, O",  "Yildiz, Y", "Yilmaz, Y"};
}

// The values start as the positions 0, 1, 2 and so on, so after the sort each value names the key
// it began with. Folding that original must give the key now beside it, which proves that the
// pairs stayed together. For Ohm, Öztürk, Oelze the values end as 2, 1, 0.
void TestTextSort::sortiereOrdersNameKeys() {
    QFETCH(QStringList, keys);
    QFETCH(QStringList, sorted);
    QList<qint64> values;
    for (qsizetype i = 0; i < keys.size(); ++i) values << i;
    const QStringList original = keys;
    Sortiere(keys, values);
    QCOMPARE(keys, sorted);
    for (qsizetype i = 0; i < keys.size(); ++i)
        QCOMPARE(keys.at(i), foldedNameKey(original.at(values.at(i))));
}

// The sort compares most keys by their first letters alone: its order must be the comparison's
// wherever keys are alike there, differ only in letter case, end early or hold other letters.
void TestTextSort::sortiereOrdersAsTheComparison_data() {
    // Just the keys are listed; the expected order is worked out from compareFoldedNames in the
    // test itself. Rows can be added without writing down a result.
    QTest::addColumn<QStringList>("keys");

    // Sixteen letters alike, then a comma and the first name.
    QTest::newRow("alike in the first sixteen letters")
        << QStringList{"Schmidt-Lindner, Anna", "schmidt-lindner, Anja",  "Schmidt-Lindner, anna",
                       "SCHMIDT-LINDNER, Ann",  "Schmidt-Lindner, Änne",  "Schmidt-Lindner,",
                       "Schmidt-Lindner",       "Schmidt-Lindner, Жанна", "Schmidt-Lindner, Anna",
                       "Schmidt-Lindnes",       "Schmidt-Lindne",         "Schmidt-Lindner, Anna "};
    QTest::newRow("letter case within the first sixteen")
        << QStringList{"mueller, b", "Mueller, a", "MUELLER, A", "Mueller, A", "mUeller, a",
                       "Muellerb",   "mueller",    "Mueller",    "MUELLER"};
    const QStringList others{"Жуков, Anna", "aЖ", "a", "A", "ab", "AbЖ", "abc", "ABC", "Ωμέγα"};
    // The long keys share fifteen letters and have ж, p and q in sixteenth place, so a letter
    // outside ASCII is tested at the very end of the first sixteen as well.
    const QStringList more{"ωμέγα",           "a_", "a~", "Abcdefghijklmnoж", "abcdefghijklmnop",
                           "Abcdefghijklmnoq"};
    // The characters at the end of ASCII and just after it.
    const QStringList edges{"a" + QString(QChar(0x7F)), "A" + QString(QChar(0x80)),
                            "a" + QString(QChar(0x100)) + "x"};
    QTest::newRow("other letters within the first sixteen") << others + more + edges;
    // "Ma" and "Ma" with a zero character behind it differ only in length. A sort that fills short
    // keys up with zeros must still tell them apart and put the shorter one first.
    const QString nul(QChar(0));
    const QStringList shorter{"Ma", "", "MA", "Mai", "M", "ma", "Ma" + nul, "m", "Ma" + nul + "i",
                              "Ma "};
    QTest::newRow("shorter keys") << shorter;
    // Alike up to one letter of the first sixteen and told apart there, with the letters after it
    // the other way round: a letter the heads leave out is seen.
    for (int at = 0; at < 16; ++at) {
        // With nothing in common, at 0, the keys are "n" and twenty a, "m" and twenty z, "N" and
        // twenty b. The m key must come first in spite of its z, then n, then N, where the a and b
        // behind decide because case alone does not. The padding of 20 - at letters keeps the keys
        // at 21 characters.
        const QString alike = QStringLiteral("Lindemann-Bergen").left(at);
        QTest::addRow("apart at letter %d", at + 1)
            << QStringList{alike + "n" + QString(20 - at, QLatin1Char('a')),
                           alike + "m" + QString(20 - at, QLatin1Char('z')),
                           alike + "N" + QString(20 - at, QLatin1Char('b'))};
    }
    // Every mix of length, letter case and letter at the end, in a scrambled order.
    QStringList mixed;
    const QStringList ends{"", "a", "B", "ä", "Ж", "z"};
    // Lengths 13 to 18 lie on both sides of sixteen. With six ends and three case variants this
    // makes 108 keys.
    for (int length = 13; length <= 18; ++length)
        for (const QString& end : ends)
            for (int upper = 0; upper < 3; ++upper) {
                QString key = QString(length, QLatin1Char('k')) + end;
                // Variant 1 raises the first letter, variant 2 the last k before the end, and
                // variant 0 leaves the key in small letters.
                if (upper > 0) key[upper == 1 ? 0 : length - 1] = QLatin1Char('K');
                mixed << key;
            }
    // Swapping loses and doubles no key, and with fixed steps the order is the same in each run,
    // so a failure can be repeated.
    for (qsizetype i = 0; i < mixed.size(); ++i) mixed.swapItemsAt(i, (i * 37) % mixed.size());
    QTest::newRow("mixed lengths, cases and ends") << mixed;
}

// First proves that the result holds each position exactly once, then that neighbours stand in the
// right order. Without the first part a result that repeats one position and leaves out another
// could pass. The size is compared before the loop because the loop indexes positions by the
// number of keys.
void TestTextSort::sortiereOrdersAsTheComparison() {
    QFETCH(QStringList, keys);
    const std::vector<qsizetype> order = sortiereOrder(keys);
    QCOMPARE(qsizetype(order.size()), keys.size());
    std::vector<qsizetype> positions = order;
    std::sort(positions.begin(), positions.end());
    for (qsizetype i = 0; i < keys.size(); ++i) QCOMPARE(positions[size_t(i)], i);
    // Each key before the next by the comparison, equal keys in their order.
    for (size_t i = 1; i < order.size(); ++i) {
        const qsizetype a = order[i - 1], b = order[i];
        // The raw keys are folded here because compareFoldedNames expects folded names. Equal keys
        // must keep their given order: "Schmidt-Lindner, Anna" stands at 0 and 8 in the first row,
        // and 0 has to come before 8.
        const int c = compareFoldedNames(foldedNameKey(keys.at(a)), foldedNameKey(keys.at(b)));
        QVERIFY2(c < 0 || (c == 0 && a < b),
                 qPrintable(QStringLiteral("\"%1\" before \"%2\"").arg(keys.at(a), keys.at(b))));
    }
}

void TestTextSort::foldLettersToTheirBase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folded");

    QTest::newRow("ASCII unchanged") << "de Vries, Jan"
                                     << "de Vries, Jan";
    // A capital umlaut gives a capital and a small letter, "Ae" and not "AE".
    QTest::newRow("umlauts and sharp s spelled out") << "Äöü Ö Weiß"
                                                     << "Aeoeue Oe Weiss";
    // ü becomes "ue" in a Turkish name too, since the folding goes by the letter and not by the
    // language. The dotless ı and the dotted İ become plain i and I.
    QTest::newRow("Turkish") << "Çelik Şahin Yılmaz İnce Güneş"
                             << "Celik Sahin Yilmaz Ince Guenes";
    QTest::newRow("Scandinavian") << "Åberg Øster Ærø"
                                  << "Aberg Oster Aero";
    QTest::newRow("French") << "Émile Hélène Noël François Œuvre"
                            << "Emile Helene Noel Francois Oeuvre";
    QTest::newRow("Polish and Czech") << "Łukasz Wójcik Dvořák Đuro Šimek"
                                      << "Lukasz Wojcik Dvorak Duro Simek";
    QTest::newRow("Vietnamese, two marks") << "Nguyễn"
                                           << "Nguyen";
    // A u followed by a separate diaeresis must end as "ue" like the single letter ü. Dropping the
    // marks first would give "Muller".
    QTest::newRow("stored as letter and marks") << "Mu\u0308ller C\u0327elik"
                                                << "Mueller Celik";
    QTest::newRow("marks no letter takes dropped") << "Q\u0301x"
                                                   << "Qx";
    QTest::newRow("Icelandic thorn as th") << "Þórsdóttir Sigurþór"
                                           << "Thorsdottir Sigurthor";
    QTest::newRow("Maltese h with stroke as h") << "Ħili Saħħar"
                                                << "Hili Sahhar";
    QTest::newRow("eng and t with stroke as n and t") << "Ŋ ŋ Ŧ ŧ"
                                                      << "N n T t";
    // Case is kept when a letter becomes two: ẞ gives "SS", ß gives "ss".
    QTest::newRow("capital sharp s as ss is") << "STRAẞE Weiß"
                                              << "STRASSE Weiss";
    QTest::newRow("Dutch ij as its letters") << "Ĳzerman van Dĳk"
                                             << "IJzerman van Dijk";
    QTest::newRow("l with middle dot without its dot") << "Ŀ Coŀlet"
                                                       << "L Collet";
    // These letters exist in three forms, and the middle one, such as ǅ, gives a capital followed
    // by a small letter.
    QTest::newRow("digraph letters as their letters, case kept")
        << "Ǆ ǅ ǆ Ǉ ǈ ǉ Ǌ ǋ ǌ Ǳ ǲ ǳ"
        << "DZ Dz dz LJ Lj lj NJ Nj nj DZ Dz dz";
    QTest::newRow("ligatures as their letters") << "Kauﬀmann Deﬁlé"
                                                << "Kauffmann Defile";
    QTest::newRow("white space before the name left out") << "  Blank, Bea"
                                                          << "Blank, Bea";
    QTest::newRow("tab and no-break space before it too") << "\t\u00A0Ärmel"
                                                          << "Aermel";
    // Only the white space in front goes; the trailing blank is still there, so the folding is no
    // full trim.
    QTest::newRow("blanks inside and after stay") << " de Vries "
                                                  << "de Vries ";
    // The Greek έ loses its accent, while the Korean syllable stays whole instead of being split
    // into its parts.
    QTest::newRow("letters of other scripts stay") << "Ωμέγα Жуков 김"
                                                   << "Ωμεγα Жуков 김";
}

void TestTextSort::foldLettersToTheirBase() {
    QFETCH(QString, name);
    QFETCH(QString, folded);
    QCOMPARE(foldLetters(name), folded);
}

void TestTextSort::foldedNamesInOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");  // -1: a before b, 0: equal, 1: b before a

    QTest::newRow("Ç under C") << "Çelik"
                               << "Cramer" << -1;
    QTest::newRow("Å under A") << "Abel"
                               << "Åberg" << -1;
    QTest::newRow("Ş as S") << "Sahin"
                            << "Şahin" << 0;
    QTest::newRow("after a common prefix") << "Schön"
                                           << "Schoen" << 0;
    QTest::newRow("umlaut equals its spelling") << "Müller"
                                                << "Mueller" << 0;
    // Shows that the spelling matters: "Mueller" precedes "Mulder" because e comes before l,
    // whereas "Muller" would follow it.
    QTest::newRow("umlaut as its spelling, not its base") << "Müller"
                                                          << "Mulder" << -1;
    QTest::newRow("letter and marks as the one letter") << "Mu\u0308ller"
                                                        << "Müller" << 0;
    QTest::newRow("a longer name after") << "Lukas"
                                         << "Łukasz" << -1;
    QTest::newRow("dotless i as i") << "Yılmaz"
                                    << "Yilmaz" << 0;
    QTest::newRow("case ignored") << "de Vries"
                                  << "Dorn" << -1;
    QTest::newRow("case only breaks ties") << "Abel"
                                           << "abel" << -1;
    // Folding keeps the case of Ç, so the tie between "Celik" and "celik" can still be broken.
    QTest::newRow("case of a folded letter breaks ties") << "Çelik"
                                                         << "celik" << -1;
    QTest::newRow("thorn as Th") << "Þórsdóttir"
                                 << "Thorsen" << -1;
    QTest::newRow("capital sharp s as SS") << "STRAẞE"
                                           << "strasse" << -1;
    QTest::newRow("a blank before the name left out") << " Blank"
                                                      << "Blank" << 0;
}

// Names go through foldLetters and not foldedNameKey, so particles play no part here. The results
// are reduced to their sign, leaving the comparison free to return other numbers than 1 and -1.
// Comparing again with the names swapped must give the opposite sign, or 0 both times, which a
// sort relies on.
void TestTextSort::foldedNamesInOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
    QCOMPARE(sign(compareFoldedNames(foldLetters(a), foldLetters(b))), order);
    QCOMPARE(sign(compareFoldedNames(foldLetters(b), foldLetters(a))), -order);
}

void TestTextSort::tageOrdnen_data() {
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QStringList>("ordered");

    QTest::newRow("empty removed, equal days kept")
        << QStringList{"03.05.2021", "", "28.04.2021", "03.05.2021"}
        << QStringList{"28.04.2021", "03.05.2021", "03.05.2021"};
    // As plain text "02.01.2021" would come first; the order goes by year, then month, then day.
    QTest::newRow("year first") << QStringList{"02.01.2021", "30.12.2020"}
                                << QStringList{"30.12.2020", "02.01.2021"};
    // A day written short is sorted by its date but keeps its spelling in the list.
    QTest::newRow("short day and month read leniently")
        << QStringList{"10.05.2021", "5.5.2021", "28.04.2021"}
        << QStringList{"28.04.2021", "5.5.2021", "10.05.2021"};
    // An empty entry that is the whole list is kept, unlike one among others, so a list of one
    // does not become empty.
    QTest::newRow("single empty entry stays") << QStringList{""} << QStringList{""};
}

void TestTextSort::tageOrdnen() {
    QFETCH(QStringList, days);
    QFETCH(QStringList, ordered);
    TageOrdnen(days);
    QCOMPARE(days, ordered);
}

// Equal times are kept, and a single empty entry stays as it does for days.
void TestTextSort::zeitenOrdnen() {
    QStringList times{"10.30", "08.00", "08.00"};
    ZeitenOrdnen(times);
    QCOMPARE(times, (QStringList{"08.00", "08.00", "10.30"}));
    QStringList single{""};
    ZeitenOrdnen(single);
    QCOMPARE(single, QStringList{""});
}

// Nothing here uses a widget, so the guiless main is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestTextSort)
#include "tst_textsort.moc"
