// The search for clash-free subject combinations and the pruning of contained ones.

#include "written/SubjectCombinations.h"

#include <QRandomGenerator>
#include <QTest>

using written::Combinations;
using written::SubjectMatrix;

namespace {

// A matrix of the codes (index 1 to n), each with the given entries, sharing examinees only
// where a pair is listed.
SubjectMatrix matrix(const QStringList& codes, const QList<qint64>& entries,
                     const QList<QPair<int, int>>& sharing = {}) {
    SubjectMatrix m;
    m.subjects = QStringList{QString()} + codes + QStringList{QString()};
    const qsizetype size = codes.size() + 2;
    m.cells = QList<QList<qint64>>(size, QList<qint64>(size, 0));
    for (qsizetype i = 0; i < codes.size(); ++i) m.cells[i + 1][i + 1] = entries.value(i);
    for (const auto& [j, k] : sharing) m.cells[j][k] = m.cells[k][j] = 1;
    return m;
}

QList<int> sizes(const Combinations& c) {
    QList<int> out;
    for (const QStringList& list : c.lists) out << int(list.size());
    return out;
}

// The containment rule as counted pairs of equal codes, letter case ignored.
bool countedWithin(const QString& small, const QString& large) {
    const QStringList a = small.split(", "), b = large.split(", ");
    int pairs = 0;
    for (const QString& x : a)
        for (const QString& y : b) pairs += x.compare(y, Qt::CaseInsensitive) == 0;
    return pairs == a.size();
}

}  // namespace

class TestSubjectCombinations : public QObject {
    Q_OBJECT
  private slots:
    void textOrder_data();
    void textOrder();
    void fivePairwiseFree();
    void abortAtEachPoll_data();
    void abortAtEachPoll();
    void pruning_data();
    void pruning();
    void pruningEqualsTheCountRule();
};

void TestSubjectCombinations::textOrder_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<qint64>>("entries");
    QTest::addColumn<QStringList>("three");
    QTest::newRow("list order") << QStringList{"Deu", "Eng", "Mat"} << QList<qint64>{2, 2, 2}
                                << QStringList{"Deu, Eng, Mat"};
    QTest::newRow("not sorted") << QStringList{"Mat", "Deu", "Eng"} << QList<qint64>{3, 2, 5}
                                << QStringList{"Mat, Deu, Eng"};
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
    QCOMPARE(c.found, !c.lists[3].isEmpty());
    QCOMPARE(c.lists[0].size() + c.lists[1].size() + c.lists[2].size(), 0);
}

void TestSubjectCombinations::fivePairwiseFree() {
    // Bio shares with Deu: no combination holds both.
    const SubjectMatrix m =
        matrix({"Bio", "Che", "Deu", "Eng", "Fra", "Geo"}, {2, 2, 2, 2, 2, 2}, {{1, 3}});
    Combinations c = written::searchCombinations(m, {});
    QCOMPARE(sizes(c), (QList<int>{0, 2, 9, 16}));
    const SubjectMatrix five = matrix({"Che", "Deu", "Eng", "Fra", "Geo"}, {2, 2, 2, 2, 2});
    c = written::searchCombinations(five, {});
    QCOMPARE(sizes(c), (QList<int>{0, 1, 5, 10}));
    QCOMPARE(c.lists[2].first(), QString("Che, Deu, Eng, Fra"));
    QCOMPARE(c.lists[3].last(), QString("Eng, Fra, Geo"));
    QCOMPARE(written::searchCombinations(five, {}).lists, c.lists);  // runs alike
    written::Bereinige(c.lists[0], c.lists[1], c.lists[2], c.lists[3]);
    QCOMPARE(c.lists[1], QStringList{"Che, Deu, Eng, Fra, Geo"});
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
    QTest::newRow("between 5 and 4") << 4 << QList<int>{0, 1, 0, 0};
    QTest::newRow("level 1 of size 4") << 6 << QList<int>{0, 1, 4, 0};
    QTest::newRow("level 1 of size 3") << 9 << QList<int>{0, 1, 5, 6};
    QTest::newRow("never") << 99 << QList<int>{0, 1, 5, 10};
}

void TestSubjectCombinations::abortAtEachPoll() {
    QFETCH(int, firstTrue);
    int polls = 0;
    const Combinations c =
        written::searchCombinations(matrix({"Che", "Deu", "Eng", "Fra", "Geo"}, {2, 2, 2, 2, 2}),
                                    [&] { return ++polls >= firstTrue; });
    QTEST(sizes(c), "found");
    QCOMPARE(c.found, sizes(c) != QList<int>(4, 0));
    QCOMPARE(polls, std::min(firstTrue, 10));
}

void TestSubjectCombinations::pruning_data() {
    QTest::addColumn<QStringList>("six");
    QTest::addColumn<QStringList>("five");
    QTest::addColumn<QStringList>("four");
    QTest::addColumn<QStringList>("three");
    QTest::addColumn<QStringList>("fourAfter");
    QTest::addColumn<QStringList>("threeAfter");
    const QStringList none;
    QTest::newRow("in a four") << none << none << QStringList{"Bio, Deu, Eng, Mat"}
                               << QStringList{"Deu, Eng, Mat"} << QStringList{"Bio, Deu, Eng, Mat"}
                               << QStringList{""};
    QTest::newRow("two shared codes")
        << none << none << QStringList{"Bio, Che, Deu, Eng"} << QStringList{"Deu, Eng, Mat"}
        << QStringList{"Bio, Che, Deu, Eng"} << QStringList{"Deu, Eng, Mat"};
    QTest::newRow("only in a six") << QStringList{"Bio, Che, Deu, Eng, Fra, Mat"} << none << none
                                   << QStringList{"Che, Fra, Mat"} << none << QStringList{""};
    QTest::newRow("four as handed in")
        << none << QStringList{"Bio, Che, Deu, Eng, Mat"} << QStringList{"Bio, Deu, Eng, Mat"}
        << QStringList{"Deu, Eng, Mat", "Che, Deu, Mat"} << QStringList{""} << QStringList{"", ""};
    QTest::newRow("letter case") << none << none << QStringList{"BIO, deu, Eng, mat"}
                                 << QStringList{"Deu, Eng, Mat", "Deu, Eng, Mat"}
                                 << QStringList{"BIO, deu, Eng, mat"} << QStringList{"", ""};
    QTest::newRow("same size kept")
        << none << none << none << QStringList{"Deu, Eng, Mat", "Deu, Eng, Mat"} << none
        << QStringList{"Deu, Eng, Mat", "Deu, Eng, Mat"};
}

void TestSubjectCombinations::pruning() {
    QFETCH(QStringList, six);
    QFETCH(QStringList, five);
    QFETCH(QStringList, four);
    QFETCH(QStringList, three);
    const QStringList sixBefore = six;
    written::Bereinige(six, five, four, three);
    QCOMPARE(six, sixBefore);
    QTEST(four, "fourAfter");
    QTEST(three, "threeAfter");
}

void TestSubjectCombinations::pruningEqualsTheCountRule() {
    QRandomGenerator random(27);
    const QStringList codes{"Bio", "Che", "Deu", "Eng", "Fra", "Geo", "Inf", "Kun", "Mat", "Mus"};
    const auto pick = [&](int size) {
        QStringList all = codes;
        QStringList out;
        while (out.size() < size) out << all.takeAt(random.bounded(int(all.size())));
        for (QString& c : out)
            if (random.bounded(4) == 0) c = c.toUpper();
        return out.join(", ");
    };
    for (int round = 0; round < 200; ++round) {
        std::array<QStringList, 4> lists;
        for (int s = 0; s < 4; ++s)
            for (int i = random.bounded(6); i > 0; --i) lists[size_t(s)] << pick(6 - s);
        std::array<QStringList, 4> expected = lists;
        for (int small = 1; small < 4; ++small)
            for (QString& entry : expected[size_t(small)])
                for (int large = 0; large < small; ++large)
                    for (const QString& other : lists[size_t(large)])
                        if (countedWithin(entry, other)) entry.clear();
        written::Bereinige(lists[0], lists[1], lists[2], lists[3]);
        QCOMPARE(lists, expected);
    }
}

QTEST_MAIN(TestSubjectCombinations)
#include "tst_subjectcombinations.moc"
