// A program of functions with and without data rows, a tag with blanks among them, for the
// check of tests/share.sh: each row only passes, so its output names which rows ran.

#include <QTest>

class ShareRows : public QObject {
    Q_OBJECT
  private slots:
    void alone() {}
    void rows_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("first") << 1;
        QTest::newRow("with blanks in it") << 2;
        QTest::newRow("third") << 3;
    }
    void rows() {}
    void between() {}
    void last_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void last() {}
};

QTEST_APPLESS_MAIN(ShareRows)
#include "sharerows.moc"
