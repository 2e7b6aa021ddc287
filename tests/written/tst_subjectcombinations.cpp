// The shared-examinee matrix, the search for clash-free subject combinations, the pruning of
// contained ones and their printout.

#include "printing/OralDocumentPages.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "written/SubjectCombinations.h"
#include "written/WrittenBoardFixture.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using globalsModule::g;
using written::Combinations;
using written::SubjectMatrix;
using namespace writtentest;

namespace {

// A matrix of the codes (index 1 to n), each with the given entries, sharing examinees only
// where a pair is listed.
SubjectMatrix matrix(const QStringList& codes, const QList<qint64>& entries,
                     const QList<QPair<int, int>>& sharing = {}) {
    // The list and the table are two longer than codes: index 0 and index n + 1 stay empty, as in
    // the matrix that sharedCounts expects from the database. For three codes that makes a table
    // of 5 x 5 with the subjects at 1 to 3.
    SubjectMatrix m;
    m.subjects = QStringList{QString()} + codes + QStringList{QString()};
    const qsizetype size = codes.size() + 2;
    m.cells = QList<QList<qint64>>(size, QList<qint64>(size, 0));
    // The diagonal holds a subject's own entries. value() gives 0 where entries is shorter than
    // codes, so a forgotten number makes the subject unusable instead of reading past the end.
    for (qsizetype i = 0; i < codes.size(); ++i) m.cells[i + 1][i + 1] = entries.value(i);
    // Both halves are set, because the table has to be symmetric like the one that is read. The
    // indexes in sharing count from 1, so {1, 3} means the first and the third code.
    for (const auto& [j, k] : sharing) m.cells[j][k] = m.cells[k][j] = 1;
    return m;
}

// The sizes come in the order of the lists: sixes, fives, fours, threes. {0, 1, 5, 10} is thus one
// five, five fours and ten threes.
QList<int> sizes(const Combinations& c) {
    QList<int> out;
    for (const QStringList& list : c.lists) out << int(list.size());
    return out;
}

// The containment rule as counted pairs of equal codes, letter case ignored.
bool countedWithin(const QString& small, const QString& large) {
    // "Deu, DEU, Mat" against "deu, Mat, Bio, Che" gives three pairs for three codes and counts as
    // contained. A code standing twice in the larger entry would give too many pairs, so the
    // result agrees with the set rule only while the larger entry holds no code twice.
    const QStringList a = small.split(", "), b = large.split(", ");
    int pairs = 0;
    for (const QString& x : a)
        for (const QString& y : b) pairs += x.compare(y, Qt::CaseInsensitive) == 0;
    return pairs == a.size();
}

// The cells (1..n) x (1..n) row by row.
QList<qint64> inner(const SubjectMatrix& m) {
    // The empty border at 0 and n + 1 is skipped, so cell (j, k) lands at (j - 1) * n + k - 1, the
    // layout in which the expected cells are written.
    QList<qint64> out;
    for (qint64 j = 1; j <= m.n(); ++j)
        for (qint64 k = 1; k <= m.n(); ++k) out << m.at(j, k);
    return out;
}

// Courses of Deu (two), Eng, Mat, Bio and Kun with several start times and days; Kun has no
// examinee, Phy no course. The students reach subjects twice, through one course twice, only
// through KursNummer4 and from another year group.
void matrixFixture(BoardFixture& f) {
    // The expected counts rest on these rows. Deu comes to 4: one each from the first two students
    // and two from the third, who sits in both Deu courses. Bio is expected as 1, so the student
    // who has it as KursNummer4 alone adds nothing. The last student, of another year group, would
    // otherwise raise Deu to 5 and Eng to 4. A change here means recounting every row of
    // sharedCounts_data.
    const qint64 deu1 = f.course("Deu", 2, {{"Zeit", "08.00"}, {"Tag", kDay}});
    const qint64 deu2 = f.course("Deu", 2, {{"Zeit", ""}, {"Tag", ""}});
    const qint64 eng = f.course("Eng", 3, {{"Zeit", "0"}, {"Tag", QVariant()}});
    const qint64 mat = f.course("Mat", 2, {{"Tag", kDay2}});
    const qint64 bio = f.course("Bio", 1, {{"Zeit", "09.00"}});
    f.course("Kun", 0);
    f.student(deu1, eng);
    f.student(deu2, eng, mat);
    f.student(deu1, deu2, bio);
    f.student(mat, mat);
    f.student(0, 0, 0, {{"KursNummer4", bio}});
    f.student(eng);
    f.student(deu1, eng, 0, {{"Jahrgang", "Abi2027"}});
}

// A printout of found on the printer, page by page; size 10 unless told.
oraldoc::Pages printed(const Combinations& found, int height = 842, double size = 10) {
    printType(size);
    oraldoc::PagedRecorder recorder(QSize(595, height));
    {
        // The inner block ends the painter before the recorded pages are read.
        QPainter painter(&recorder);
        Drucken::print.gPrintOkay = true;
        QPainter* gr = &painter;
        // Font size 10.5 with a whole-number setting of 10 gives a factor of 1.05. For whole sizes
        // the factor is left alone.
        if (size != double(g.FontSize)) {
            // A size with a fraction: drawn as the preview factor would give it.
            Drucken::print.factor = size / double(g.FontSize);
        }
        // A fixed date keeps the first line of the printout the same on every run, so that it can
        // be compared as text.
        written::drawCombinations(gr, 595, height, found, QDate(2026, 5, 4));
        // The factor belongs to the shared print state; left at 1.05 it would carry over into the
        // printouts that follow.
        Drucken::print.factor = 1.0;
    }
    return {recorder.pages()};
}

// Builds a search result by hand, without matrix or search, so that a printout test can choose its
// entries freely. The flag has to be set as well: without it the document is drawn as its head
// alone, whatever the lists hold.
Combinations combinations(const std::array<QStringList, 4>& lists) {
    Combinations c;
    c.lists = lists;
    c.found = true;
    return c;
}

// Stand-alone entries such as "6-1" and "6-2": the prefix names the section and the number shows
// at which entry a page broke. pageBreaks also recognises entries by the hyphen, which neither the
// head nor the section titles contain.
QStringList numbered(const QString& prefix, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) out << prefix + QString::number(i);
    return out;
}

}  // namespace

// Follows the work in its stages: BerechneMatrix reads the counts from the database,
// searchCombinations builds the four lists from them, Bereinige empties contained entries in
// place, and drawCombinations prints the result. The stages are tested apart, the later ones
// mostly on made-up input, and wholeDocument runs them in one go. Qt Test calls a slot once for
// each row that its namesake ending in _data adds.
class TestSubjectCombinations : public QObject {
    Q_OBJECT
  private slots:
    void sharedCounts_data();
    void sharedCounts();
    void notPlacedWhateverTheStartTime_data();
    void notPlacedWhateverTheStartTime();
    void matrixWithoutStudentsOrSubjects();
    void failedRead();
    void textOrder_data();
    void textOrder();
    void fivePairwiseFree();
    void abortAtEachPoll_data();
    void abortAtEachPoll();
    void pruning_data();
    void pruning();
    void pruningEqualsTheCountRule();
    void pruningKeepsTheSetRule();
    void printoutPositions_data();
    void printoutPositions();
    void printoutSections();
    void pageBreaks_data();
    void pageBreaks();
    void nothingFound();
    void previewEqualsPrinter();
    void wholeDocument();
};

void TestSubjectCombinations::sharedCounts_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("unplaced");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QList<qint64>>("cells");
    // Kun has a course but no examinee and Phy has no course; in the rows that use this list both
    // are expected with an empty name, yet they keep their index.
    const QStringList all{"Deu", "Eng", "Mat", "Bio", "Kun", "Phy"};
    // The ten numbers run Deu-Deu, Deu-Eng, Deu-Mat, Deu-Bio, Eng-Eng, Eng-Mat, Eng-Bio, Mat-Mat,
    // Mat-Bio, Bio-Bio. With six codes a row is six cells wide, so the second number, Deu-Eng,
    // goes to 0 * 6 + 1 and to its mirror 1 * 6 + 0.
    const auto cells = [](const QList<qint64>& upper) {
        // The 4 x 4 block of Deu, Eng, Mat, Bio given as its upper triangle; Kun and Phy 0.
        QList<qint64> out(36, 0);
        int i = 0;
        for (int j = 0; j < 4; ++j)
            for (int k = j; k < 4; ++k) out[j * 6 + k] = out[k * 6 + j] = upper[i++];
        return out;
    };
    // Deu: one student twice (two courses), one through one course named twice counts once.
    QTest::newRow("all courses") << all << false << QString()
                                 << QStringList{"Deu", "Eng", "Mat", "Bio", "", ""}
                                 << cells({4, 2, 1, 2, 3, 1, 0, 2, 0, 1});
    // Tag "" and NULL count, whatever the start time; a course on a day does not.
    QTest::newRow("without a day")
        << all << true << QString() << QStringList{"Deu", "Eng", "", "Bio", "", ""}
        << cells({2, 1, 0, 1, 3, 0, 0, 0, 0, 1});
    // Tag of the day and NULL are left out, "" and another day count.
    QTest::newRow("not on the day")
        << all << false << kDay << QStringList{"Deu", "", "Mat", "Bio", "", ""}
        << cells({2, 0, 1, 1, 0, 0, 0, 2, 0, 1});
    // Without a day and not NULL: Tag "".
    QTest::newRow("both options") << all << true << kDay
                                  << QStringList{"Deu", "", "", "Bio", "", ""}
                                  << cells({2, 0, 0, 1, 0, 0, 0, 0, 0, 1});
    // The code is matched with its letter case: "DEU" finds no course and loses its name, while
    // Eng keeps its 3. The pruning, by contrast, ignores case.
    QTest::newRow("letter case of the code") << QStringList{"DEU", "Eng"} << false << QString()
                                             << QStringList{"", "Eng"} << QList<qint64>{0, 0, 0, 3};
    // Both places get the full count and also share all 3 examinees with each other, so the two
    // can't meet in one combination.
    QTest::newRow("a code listed twice") << QStringList{"Eng", "Eng"} << false << QString()
                                         << QStringList{"Eng", "Eng"} << QList<qint64>{3, 3, 3, 3};
}

void TestSubjectCombinations::sharedCounts() {
    QFETCH(QStringList, codes);
    QFETCH(bool, unplaced);
    QFETCH(QString, day);
    BoardFixture f;
    matrixFixture(f);
    written::MatrixOptions options;
    options.unplacedOnly = unplaced;
    options.leftOutDay = day;
    // The year group is part of the request; the student of Abi2027 in the fixture checks that it
    // is respected.
    const auto read = written::BerechneMatrix(kYear, codes, options);
    QVERIFY(read);
    const SubjectMatrix& m = *read;
    // The empty border is part of the contract and is checked apart from the cells, since inner()
    // leaves it out.
    QCOMPARE(m.subjects.size(), codes.size() + 2);
    QCOMPARE(m.subjects.first(), QString());
    QCOMPARE(m.subjects.last(), QString());
    QTEST(m.subjects.mid(1, codes.size()), "subjects");
    QTEST(inner(m), "cells");
    QCOMPARE(m.cells.size(), codes.size() + 2);
    for (const QList<qint64>& row : m.cells) QCOMPARE(row.size(), codes.size() + 2);
}

void TestSubjectCombinations::notPlacedWhateverTheStartTime_data() {
    QTest::addColumn<bool>("unplaced");
    QTest::addColumn<QStringList>("four");
    QTest::addColumn<QStringList>("three");
    // The four holds all C(4,3) = 4 threes, so pruning empties them but leaves their places in the
    // list.
    QTest::newRow("every course") << false << QStringList{"Bio, Fra, Phy, Spa"}
                                  << QStringList{"", "", "", ""};
    // Without Bio three subjects remain: no four is possible, and the single three has nothing
    // larger that could contain it.
    QTest::newRow("nicht gesetzte") << true << QStringList{} << QStringList{"Fra, Phy, Spa"};
}

void TestSubjectCombinations::notPlacedWhateverTheStartTime() {
    // Every course has the common start time; only Bio is written on a day.
    QFETCH(bool, unplaced);
    BoardFixture f;
    // The four ways a course can carry its day: a real day, an empty text, NULL, and no value
    // handed to the fixture at all. The last three have to count as not placed.
    const QList<QVariantMap> placement{{{"Tag", kDay}}, {{"Tag", ""}}, {{"Tag", QVariant()}}, {}};
    const QStringList codes{"Bio", "Fra", "Phy", "Spa"};
    for (qsizetype i = 0; i < codes.size(); ++i) {
        QVariantMap extra = placement[i];
        extra.insert("Zeit", "08.30");
        const qint64 course = f.course(codes[i], 2, extra);
        // Two examinees per course, because a subject with a single one is left out of the search.
        // Nobody has two subjects, so the four codes are free of each other.
        f.student(course);
        f.student(course);
    }
    written::MatrixOptions options;
    options.unplacedOnly = unplaced;
    const auto m = written::BerechneMatrix(kYear, codes, options);
    QVERIFY(m);
    // The empty second argument means no abort check: the search runs to its end.
    Combinations c = written::searchCombinations(*m, {});
    written::Bereinige(c.lists[0], c.lists[1], c.lists[2], c.lists[3]);
    QTEST(c.lists[2], "four");
    QTEST(c.lists[3], "three");
}

void TestSubjectCombinations::matrixWithoutStudentsOrSubjects() {
    BoardFixture f;
    matrixFixture(f);
    // No student: the codes stay and every count is 0.
    auto m = written::BerechneMatrix(QStringLiteral("Abi2099"), {"Deu", "Eng", "Mat"}, {});
    QVERIFY(m);
    QCOMPARE(m->subjects, (QStringList{"", "Deu", "Eng", "Mat", ""}));
    // The fixture's courses and students belong to another year group, so nothing may leak into
    // these nine cells.
    QCOMPARE(inner(*m), QList<qint64>(9, 0));
    // Zeros off the diagonal mean no clash, but zeros on it mean no examinees, and that keeps the
    // subjects out.
    QCOMPARE(written::searchCombinations(*m, {}).found, false);
    // No subject: indexes 0 and 1 only.
    m = written::BerechneMatrix(kYear, {}, {});
    QVERIFY(m);
    QCOMPARE(m->subjects, (QStringList{"", ""}));
    // What remains is the border alone, a 2 x 2 table of zeros, so code that loops from 1 to n has
    // nothing to visit.
    QCOMPARE(m->cells, (QList<QList<qint64>>(2, QList<qint64>(2, 0))));
}

void TestSubjectCombinations::failedRead() {
    BoardFixture f;
    // With the table renamed, reading the courses fails in the database itself, which is the error
    // path wanted here.
    f.program.exec(QStringLiteral("ALTER TABLE Kurse RENAME TO Kurse2"));
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
        // A failed read gives an empty result, which is different from the valid matrix of zeros
        // in matrixWithoutStudentsOrSubjects. Callers have to tell the two apart before using it.
        QVERIFY(!written::BerechneMatrix(kYear, {"Deu"}, {}));
    }
    // The document draws no page, and says nothing of "nothing found".
    f.program.nextAction();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
    written::CombinationRequest request{kYear, {"Deu"}, {}, {}};
    // Runs the same failure through the document. The preview reports false, and the page count of
    // 0 shows that not even the head was drawn.
    QVERIFY(!Drucken::renderPreview(
        [&](QPainter*& gr, int w, int h) {
            Drucken::draw(written::combinations(request), gr, w, h);
        },
        595, 842));
    QCOMPARE(Drucken::print.Seitenzahl, 0);
    // One dialog in all: the database error. A second one would be the message that no
    // combinations were found, which would be wrong when nothing could be read.
    QCOMPARE(dialogs.shown.size(), 1);
}

void TestSubjectCombinations::textOrder_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<qint64>>("entries");
    QTest::addColumn<QStringList>("three");
    QTest::newRow("list order") << QStringList{"Deu", "Eng", "Mat"} << QList<qint64>{2, 2, 2}
                                << QStringList{"Deu, Eng, Mat"};
    // The codes keep the order of the subject list and are not sorted, so the list handed in
    // decides how an entry reads.
    QTest::newRow("not sorted") << QStringList{"Mat", "Deu", "Eng"} << QList<qint64>{3, 2, 5}
                                << QStringList{"Mat, Deu, Eng"};
    // Kun has one entry and drops out, while two entries are enough. The remaining three still
    // form a combination across the gap.
    QTest::newRow("one entry is left out")
        << QStringList{"Deu", "Eng", "Kun", "Mat"} << QList<qint64>{2, 2, 1, 2}
        << QStringList{"Deu, Eng, Mat"};
    QTest::newRow("two subjects") << QStringList{"Deu", "Eng"} << QList<qint64>{2, 2}
                                  << QStringList{};
}

void TestSubjectCombinations::textOrder() {
    QFETCH(QStringList, codes);
    QFETCH(QList<qint64>, entries);
    const Combinations c = written::searchCombinations(matrix(codes, entries), {});
    QTEST(c.lists[3], "three");
    // The flag has to agree with the lists. At most three subjects are usable in these rows, so
    // the threes are the one list that can be filled.
    QCOMPARE(c.found, !c.lists[3].isEmpty());
    QCOMPARE(c.lists[0].size() + c.lists[1].size() + c.lists[2].size(), 0);
}

void TestSubjectCombinations::fivePairwiseFree() {
    // Bio shares with Deu: no combination holds both.
    const SubjectMatrix m =
        matrix({"Bio", "Che", "Deu", "Eng", "Fra", "Geo"}, {2, 2, 2, 2, 2, 2}, {{1, 3}});
    Combinations c = written::searchCombinations(m, {});
    // Of six subjects with one clashing pair, the single six falls away. Of 6 fives, 4 hold both
    // Bio and Deu, which leaves 2; of 15 fours, 6 do, which leaves 9; of 20 threes, 4 do, which
    // leaves 16.
    QCOMPARE(sizes(c), (QList<int>{0, 2, 9, 16}));
    const SubjectMatrix five = matrix({"Che", "Deu", "Eng", "Fra", "Geo"}, {2, 2, 2, 2, 2});
    c = written::searchCombinations(five, {});
    QCOMPARE(sizes(c), (QList<int>{0, 1, 5, 10}));
    // Entries are found in list order, the first subject varying slowest: the fours begin with the
    // first four codes and the threes end with the last three.
    QCOMPARE(c.lists[2].first(), QString("Che, Deu, Eng, Fra"));
    QCOMPARE(c.lists[3].last(), QString("Eng, Fra, Geo"));
    QCOMPARE(written::searchCombinations(five, {}).lists, c.lists);  // runs alike
    written::Bereinige(c.lists[0], c.lists[1], c.lists[2], c.lists[3]);
    QCOMPARE(c.lists[1], QStringList{"Che, Deu, Eng, Fra, Geo"});
    // Emptied entries stay in the list as empty texts, so the sizes 5 and 10 don't change. Whoever
    // reads the lists after pruning has to skip them, as the printout does.
    QCOMPARE(c.lists[2], QStringList(5, QString()));
    QCOMPARE(c.lists[3], QStringList(10, QString()));
}

void TestSubjectCombinations::abortAtEachPoll_data() {
    // Five pairwise-free subjects: the polls come between 6 and 5 (1), at levels 1 and 2 of
    // size 5 (2, 3), between 5 and 4 (4), at level 1 of size 4 (5, 6), between 4 and 3 (7),
    // at level 1 of size 3 (8 to 10).
    QTest::addColumn<int>("firstTrue");
    QTest::addColumn<QList<int>>("found");
    QTest::newRow("held from the start") << 1 << QList<int>{0, 0, 0, 0};
    QTest::newRow("level 2 of size 5") << 3 << QList<int>{0, 0, 0, 0};
    // The five is complete when the fourth poll says stop, so it stays in the result although the
    // fours were never begun.
    QTest::newRow("between 5 and 4") << 4 << QList<int>{0, 1, 0, 0};
    // The fours starting with Che are done, C(4,3) = 4 of them. The sixth poll comes before Deu is
    // taken as the start, so "Deu, Eng, Fra, Geo" is missing.
    QTest::newRow("level 1 of size 4") << 6 << QList<int>{0, 1, 4, 0};
    // The ninth poll stops the threes after those starting with Che, of which there are C(4,2) =
    // 6.
    QTest::newRow("level 1 of size 3") << 9 << QList<int>{0, 1, 5, 6};
    QTest::newRow("never") << 99 << QList<int>{0, 1, 5, 10};
}

void TestSubjectCombinations::abortAtEachPoll() {
    QFETCH(int, firstTrue);
    int polls = 0;
    // The check answers true from the poll numbered firstTrue onwards, like a key that stays
    // pressed.
    const Combinations c =
        written::searchCombinations(matrix({"Che", "Deu", "Eng", "Fra", "Geo"}, {2, 2, 2, 2, 2}),
                                    [&] { return ++polls >= firstTrue; });
    QTEST(sizes(c), "found");
    // An abort does not discard what was found before it, and a partial result still counts as
    // found.
    QCOMPARE(c.found, sizes(c) != QList<int>(4, 0));
    // After the first true the search does not ask again. An undisturbed run over these five
    // subjects polls 10 times, hence the limit; a change to where the search polls moves this
    // number and the rows above.
    QCOMPARE(polls, std::min(firstTrue, 10));
}

void TestSubjectCombinations::pruning_data() {
    // The sixes have no column for the result because no larger list exists that could contain
    // them; they have to come back unchanged.
    QTest::addColumn<QStringList>("six");
    QTest::addColumn<QStringList>("five");
    QTest::addColumn<QStringList>("four");
    QTest::addColumn<QStringList>("three");
    QTest::addColumn<QStringList>("fiveAfter");
    QTest::addColumn<QStringList>("fourAfter");
    QTest::addColumn<QStringList>("threeAfter");
    const QStringList none;
    QTest::newRow("in a four") << none << none << QStringList{"Bio, Deu, Eng, Mat"}
                               << QStringList{"Deu, Eng, Mat"} << none
                               << QStringList{"Bio, Deu, Eng, Mat"} << QStringList{""};
    // Deu and Eng lie in the four but Mat does not: a partial overlap removes nothing.
    QTest::newRow("two shared codes")
        << none << none << QStringList{"Bio, Che, Deu, Eng"} << QStringList{"Deu, Eng, Mat"} << none
        << QStringList{"Bio, Che, Deu, Eng"} << QStringList{"Deu, Eng, Mat"};
    // A three is compared with all larger lists, not just with the next one, so it goes even when
    // the fives and fours are empty.
    QTest::newRow("only in a six")
        << QStringList{"Bio, Che, Deu, Eng, Fra, Mat"} << none << none
        << QStringList{"Che, Fra, Mat"} << none << none << QStringList{""};
    // The four goes because the five contains it. "Deu, Eng, Mat" lies in both, and "Che, Deu,
    // Mat" is contained in the five alone.
    QTest::newRow("four as handed in")
        << none << QStringList{"Bio, Che, Deu, Eng, Mat"} << QStringList{"Bio, Deu, Eng, Mat"}
        << QStringList{"Deu, Eng, Mat", "Che, Deu, Mat"} << QStringList{"Bio, Che, Deu, Eng, Mat"}
        << QStringList{""} << QStringList{"", ""};
    // Case is ignored in the comparison, but the surviving four keeps its spelling. Both equal
    // threes are emptied, not just the first.
    QTest::newRow("letter case") << none << none << QStringList{"BIO, deu, Eng, mat"}
                                 << QStringList{"Deu, Eng, Mat", "Deu, Eng, Mat"} << none
                                 << QStringList{"BIO, deu, Eng, mat"} << QStringList{"", ""};
    // Entries of one list are not compared with each other, so even exact duplicates stay.
    QTest::newRow("same size kept")
        << none << none << none << QStringList{"Deu, Eng, Mat", "Deu, Eng, Mat"} << none << none
        << QStringList{"Deu, Eng, Mat", "Deu, Eng, Mat"};
    // Two codes that differ only in letter case count as one.
    QTest::newRow("one code twice in the smaller")
        << none << none << QStringList{"deu, Mat, Bio, Che"}
        << QStringList{"Deu, DEU, Mat", "Mat, MAT, mat", "Deu, DEU, Eng"} << none
        << QStringList{"deu, Mat, Bio, Che"} << QStringList{"", "", "Deu, DEU, Eng"};
    // Here counting pairs would fail: "bio, Che, Deu" meets Bio twice in the six and makes four
    // pairs for three codes, yet it is contained. Order doesn't matter either, as "Fra, Eng, BIO"
    // goes through the six. "Bio, Kun, Mat" stays because Kun stands in no larger entry.
    QTest::newRow("one code twice in the larger")
        << QStringList{"Bio, bio, Che, Deu, Eng, Fra"} << QStringList{"Bio, BIO, Che, Deu, Eng"}
        << QStringList{"BIO, Che, Deu, Eng", "Bio, Che, Deu, Mat"}
        << QStringList{"bio, Che, Deu", "Bio, Kun, Mat", "Fra, Eng, BIO"} << QStringList{""}
        << QStringList{"", "Bio, Che, Deu, Mat"} << QStringList{"", "Bio, Kun, Mat", ""};
    // As a set, the first five has four codes and lies in the second, but both are in the same
    // list and so both stay.
    QTest::newRow("a five of four codes in a five")
        << none << QStringList{"Bio, Che, Deu, Eng, ENG", "Bio, Che, Deu, Eng, Mat"} << none
        << QStringList{"Che, Deu, Eng"}
        << QStringList{"Bio, Che, Deu, Eng, ENG", "Bio, Che, Deu, Eng, Mat"} << none
        << QStringList{""};
}

void TestSubjectCombinations::pruning() {
    QFETCH(QStringList, six);
    QFETCH(QStringList, five);
    QFETCH(QStringList, four);
    QFETCH(QStringList, three);
    // Bereinige changes its arguments in place, so the sixes are copied first to have something to
    // compare with.
    const QStringList sixBefore = six;
    written::Bereinige(six, five, four, three);
    QCOMPARE(six, sixBefore);
    QTEST(five, "fiveAfter");
    QTEST(four, "fourAfter");
    QTEST(three, "threeAfter");
}

void TestSubjectCombinations::pruningEqualsTheCountRule() {
    // The fixed seed repeats the same entries on every run, so a failure can be reproduced.
    QRandomGenerator random(27);
    const QStringList codes{"Bio", "Che", "Deu", "Eng", "Fra", "Geo", "Inf", "Kun", "Mat", "Mus"};
    const auto pick = [&](int size) {
        // Drawing with takeAt removes the code from the pool, so an entry holds no code twice.
        // countedWithin depends on that.
        QStringList all = codes;
        QStringList out;
        while (out.size() < size) out << all.takeAt(random.bounded(int(all.size())));
        for (QString& c : out)
            if (random.bounded(4) == 0) c = c.toUpper();
        return out.join(", ");
    };
    for (int round = 0; round < 200; ++round) {
        std::array<QStringList, 4> lists;
        // Each list gets 0 to 5 entries, and list s holds entries of 6 - s codes: sixes at index 0
        // down to threes at index 3.
        for (int s = 0; s < 4; ++s)
            for (int i = random.bounded(6); i > 0; --i) lists[size_t(s)] << pick(6 - s);
        std::array<QStringList, 4> expected = lists;
        // The larger entries are read from the untouched lists, not from expected, so an entry
        // that has itself been emptied still removes those it contains.
        for (int small = 1; small < 4; ++small)
            for (QString& entry : expected[size_t(small)])
                for (int large = 0; large < small; ++large)
                    for (const QString& other : lists[size_t(large)])
                        if (countedWithin(entry, other)) entry.clear();
        written::Bereinige(lists[0], lists[1], lists[2], lists[3]);
        QCOMPARE(lists, expected);
    }
}

void TestSubjectCombinations::pruningKeepsTheSetRule() {
    // Entries of one to eight codes, some twice in another letter case, some lists long:
    // an entry goes when the set of its codes lies in the set of an entry of a larger list.
    QRandomGenerator random(68);
    const QStringList codes{"Bio", "Che", "Deu", "Eng", "Fra", "Geo", "Inf", "Kun", "Mat"};
    const auto pick = [&] {
        QStringList out;
        // Codes are drawn with replacement, so repeats are possible here, and the length has
        // nothing to do with the list. What makes a list larger is its position alone, not the
        // number of codes in its entries.
        for (int i = 1 + random.bounded(8); i > 0; --i) {
            QString c = codes.at(random.bounded(int(codes.size())));
            out << (random.bounded(3) == 0 ? c.toUpper() : c);
        }
        return out.join(", ");
    };
    const auto folded = [](const QString& entry) {
        // Case folding and the set together reduce "Deu, DEU, Eng" to two members, which is the
        // form in which containment is judged.
        QSet<QString> set;
        for (const QString& c : entry.split(", ")) set << c.toCaseFolded();
        return set;
    };
    for (int round = 0; round < 300; ++round) {
        std::array<QStringList, 4> lists;
        // Every tenth round allows up to 59 entries per list, the others up to 5.
        for (QStringList& list : lists)
            for (int i = random.bounded(round % 10 == 0 ? 60 : 6); i > 0; --i) list << pick();
        // The sets are formed once from the unpruned lists, so emptying an entry in expected can't
        // influence later comparisons.
        std::array<QList<QSet<QString>>, 4> sets;
        for (size_t l = 0; l < 4; ++l)
            for (const QString& entry : lists[l]) sets[l] << folded(entry);
        std::array<QStringList, 4> expected = lists;
        for (size_t small = 1; small < 4; ++small)
            for (qsizetype e = 0; e < lists[small].size(); ++e)
                for (size_t large = 0; large < small; ++large)
                    for (const QSet<QString>& other : sets[large])
                        if (other.contains(sets[small][e])) expected[small][e].clear();
        written::Bereinige(lists[0], lists[1], lists[2], lists[3]);
        QCOMPARE(lists, expected);
    }
}

void TestSubjectCombinations::printoutPositions_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("h");
    QTest::newRow("10") << 10.0 << 14;
    // The fraction is dropped before the line height is derived, so 10.5 is spaced like 10.
    QTest::newRow("10.5 is truncated") << 10.5 << 14;
    QTest::newRow("11") << 11.0 << 15;
}

void TestSubjectCombinations::printoutPositions() {
    QFETCH(double, size);
    QFETCH(int, h);
    ScriptedDialogs dialogs;
    const oraldoc::Pages pages =
        printed(combinations({{{}, {}, {}, {"Deu, Eng, Mat"}}}), 842, size);
    QCOMPARE(pages.size(), 1);
    // The head takes the first three lines, which is why other tests cut them off with mid(3).
    QCOMPARE(pages.lines(0),
             (QStringList{"(Stand: 04.05.2026)", "Fächerkombinationen ohne Überschneidungen",
                          "(Es werden nur Kombinationen angezeigt, die nicht schon in "
                          "vorhergehenden Kombinationen enthalten sind).",
                          "Dreierkombinationen:", "Deu, Eng, Mat"}));
    const auto at = [&](const QString& prefix) {
        const RecordingTarget::Text t = pages[0].find(prefix);
        return QPoint(qRound(t.pos.x()), qRound(t.pos.y()));
    };
    // The date line stands where it stands whatever the size.
    QCOMPARE(at("(Stand"), QPoint(400, 35));
    QCOMPARE(at("Fächer"), QPoint(30, 2 * h + 40));
    QCOMPARE(at("(Es werden"), QPoint(30, 3 * h + 40));
    QCOMPARE(at("Dreier"), QPoint(40, 5 * h + 40));
    QCOMPARE(at("Deu"), QPoint(40, 7 * h + 40));
    QVERIFY(pages[0].find("Dreier").font.underline());
    QVERIFY(!pages[0].find("Deu").font.underline());
    QVERIFY(!pages[0].find("Fächer").font.underline());
}

void TestSubjectCombinations::printoutSections() {
    ScriptedDialogs dialogs;
    // Emptied entries take no line; a section whose entries were all emptied keeps its title.
    const oraldoc::Pages pages = printed(combinations({{{"Bio, Che, Deu, Eng, Fra, Geo"},
                                                        {},
                                                        {"", ""},
                                                        {"Deu, Eng, Mat", "", "Che, Geo, Mat"}}}));
    QCOMPARE(pages.lines(0).mid(3),
             (QStringList{"Sechserkombinationen:", "Bio, Che, Deu, Eng, Fra, Geo",
                          "Viererkombinationen:", "Dreierkombinationen:", "Deu, Eng, Mat",
                          "Che, Geo, Mat"}));
    QCOMPARE(pages.y(0, "Sechser"), 5 * 14 + 40.0);
    QCOMPARE(pages.y(0, "Bio"), 7 * 14 + 40.0);
    QCOMPARE(pages.y(0, "Vierer"), 9 * 14 + 40.0);
    QCOMPARE(pages.y(0, "Dreier"), 12 * 14 + 40.0);
    QCOMPARE(pages.y(0, "Che, Geo"), 15 * 14 + 40.0);
}

void TestSubjectCombinations::pageBreaks_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("sixes");
    QTest::addColumn<int>("fives");
    QTest::addColumn<int>("onFirstPage");
    QTest::addColumn<QStringList>("secondPage");
    // A tall page breaks after line 60: lines 7 to 60 hold 54 entries.
    QTest::newRow("after line 60") << 2000 << 56 << 0 << 54 << QStringList{"6-55", "6-56"};
    // On A4 at size 10 line 55 would stand at 810, below 842 - 40: lines 7 to 54.
    QTest::newRow("at the page end") << 842 << 50 << 0 << 48 << QStringList{"6-49", "6-50"};
    // A section title that would pass the page end starts the next page.
    QTest::newRow("title at the page end")
        << 842 << 47 << 1 << 47 << QStringList{"Fünferkombinationen:", "5-1"};
}

void TestSubjectCombinations::pageBreaks() {
    QFETCH(int, height);
    QFETCH(int, sixes);
    QFETCH(int, fives);
    QFETCH(int, onFirstPage);
    ScriptedDialogs dialogs;
    const oraldoc::Pages pages =
        printed(combinations({{numbered("6-", sixes), numbered("5-", fives), {}, {}}}), height);
    QCOMPARE(pages.size(), 2);
    // Adds 1 for each line with a hyphen, so head and section titles don't count as entries.
    int entries = 0;
    for (const QString& line : pages.lines(0)) entries += line.contains('-');
    QCOMPARE(entries, onFirstPage);
    // The whole page is compared, which also shows that neither the head nor the title of the
    // running section is repeated on it.
    QTEST(pages.lines(1), "secondPage");
    // The next page goes on at line 2; nothing stands below the page end less 40.
    QCOMPARE(pages.y(1, pages.lines(1).first()), 2 * 14 + 40.0);
    QVERIFY(pages.lowest(0) <= height - 40);
    QCOMPARE(pages.y(0, "6-1"), 7 * 14 + 40.0);
}

void TestSubjectCombinations::nothingFound() {
    // The search says so once, before anything is drawn ...
    BoardFixture f;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Keine Kombinationen gefunden!"));
    // The database holds no course here. A document is returned all the same, unlike a message
    // that replaces it.
    QVERIFY(written::combinations({kYear, {"Deu"}, {}, {}}));
    dialogs.verifyAllConsumed();
    // ... and the document is its head alone.
    Combinations none;
    none.lists[3] = QStringList{"Deu, Eng, Mat"};  // only the flag counts
    const oraldoc::Pages pages = printed(none);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.lines(0).size(), 3);
    // Still the one message from the search: drawing the head alone adds no second one.
    QCOMPARE(dialogs.messages().size(), 1);
}

void TestSubjectCombinations::previewEqualsPrinter() {
    ScriptedDialogs dialogs;
    // Fifty sixes force a page break, so page changes are compared too. The fours hold one emptied
    // entry, and "A, B, C" is printed although the five contains it, because drawing does not
    // prune.
    const Combinations found =
        combinations({{numbered("6-", 50), {"A, B, C, D, E"}, {""}, {"A, B, C"}}});
    const oraldoc::Pages onPrinter = printed(found);
    QVERIFY(Drucken::renderPreview(
        [&](QPainter*& gr, int w, int h) {
            written::drawCombinations(gr, w, h, found, QDate(2026, 5, 4));
        },
        595, 842));
    // The preview leaves its pages in the shared print state, from where they are played back one
    // by one below.
    QCOMPARE(Drucken::print.Seitenzahl, onPrinter.size());
    for (qsizetype p = 0; p < onPrinter.size(); ++p) {
        RecordingTarget page;
        {
            QPainter painter(&page);
            Drucken::print.p[p].paint(painter, {0, 0});
        }
        // The equal number of texts has to be certain first, since the loop below reads both lists
        // by the same index.
        QCOMPARE(page.texts.size(), onPrinter[p].texts.size());
        // A recorded page plays back at the screen's resolution (one scale for all) and
        // rounds a little on the way.
        const double scale = page.texts[0].pos.x() / onPrinter[p].texts[0].pos.x();
        for (qsizetype t = 0; t < page.texts.size(); ++t) {
            QCOMPARE(page.texts[t].text, onPrinter[p].texts[t].text);
            // Dividing by the scale brings the preview position back to printer units. Less than
            // half a unit of difference is accepted as rounding.
            const QPointF off = page.texts[t].pos / scale - onPrinter[p].texts[t].pos;
            QVERIFY2(qAbs(off.x()) < 0.5 && qAbs(off.y()) < 0.5, qPrintable(page.texts[t].text));
        }
    }
}

void TestSubjectCombinations::wholeDocument() {
    // Deu, Eng and Mat share no examinee; Bio shares with Deu; Kun has one examinee.
    BoardFixture f;
    // Each student row below decides a clash: Deu with Bio, Eng with Kun, Mat with Che. Apart from
    // Kun, every subject reaches two examinees.
    const qint64 deu = f.course("Deu", 2), eng = f.course("Eng", 2), mat = f.course("Mat", 2);
    const qint64 bio = f.course("Bio", 2), kun = f.course("Kun", 1), che = f.course("Che", 2);
    f.student(deu, bio);
    f.student(deu);
    f.student(eng, kun);
    f.student(eng);
    f.student(mat, che);
    f.student(mat, che);
    f.student(bio);
    ScriptedDialogs dialogs;
    // The order differs from the alphabet on purpose of the check: it has to reappear within the
    // entries, as in "Mat, Deu, Eng".
    written::CombinationRequest request{kYear, {"Mat", "Deu", "Kun", "Eng", "Bio", "Che"}, {}, {}};
    g.FontName = QStringLiteral("DejaVu Sans");
    g.FontSize = 10;
    oraldoc::PagedRecorder recorder(QSize(595, 842));
    {
        QPainter painter(&recorder);
        Drucken::print.gPrintOkay = true;
        QPainter* gr = &painter;
        // This one call goes through reading, searching, pruning and drawing, with today's date in
        // the head instead of a fixed one.
        Drucken::draw(written::combinations(request), gr, 595, 842);
    }
    const oraldoc::Pages pages{recorder.pages()};
    QCOMPARE(pages.lines(0).first(),
             QStringLiteral("(Stand: ") +
                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + ')');
    // Without Kun five subjects remain, giving 10 threes. Three hold Deu with Bio and three hold
    // Mat with Che, which leaves these 4. A four would need both subjects of one of the pairs, so
    // there is no larger section.
    QCOMPARE(pages.lines(0).mid(3),
             (QStringList{"Dreierkombinationen:", "Mat, Deu, Eng", "Mat, Eng, Bio", "Deu, Eng, Che",
                          "Eng, Bio, Che"}));
}

// Supplies main() with the application object and runs the slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSubjectCombinations)
#include "tst_subjectcombinations.moc"
