// The number a text begins with, as every field and file of the program reads it: blanks, a
// sign, digits and one decimal point; no exponent, no other base.

#include "masterdata/MasterDataFiles.h"
#include "scheduling/DatumZeit.h"
#include "shell/LeadingNumber.h"
#include "shell/Prefs.h"

#include <QTest>
#include <limits>

class TestLeadingNumber : public QObject {
    Q_OBJECT
  private slots:
    void leadingNumber_data();
    void leadingNumber();
    void wholeNumbers_data();
    void wholeNumbers();
};

void TestLeadingNumber::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    // clang-format off
    QTest::newRow("digits")               << "120"        << true  << 120.0;
    QTest::newRow("no exponent")          << "1e3"        << true  << 1.0;
    QTest::newRow("no exponent, capital") << "2.5E-1"     << true  << 2.5;
    QTest::newRow("decimal point")        << "8.30"       << true  << 8.3;
    QTest::newRow("blanks and a sign")    << "  -3.5 Std" << true  << -3.5;
    QTest::newRow("plus")                 << "+7"         << true  << 7.0;
    QTest::newRow("leading point")        << ".5"         << true  << 0.5;
    QTest::newRow("trailing point")       << "12."        << true  << 12.0;
    QTest::newRow("second point ends it") << "1.2.2026"   << true  << 1.2;
    QTest::newRow("no other base")        << "0x1A"       << true  << 0.0;
    QTest::newRow("decimal comma ends it")<< "1,5"        << true  << 1.0;
    QTest::newRow("infinity is a word")   << "inf"        << false << 0.0;
    QTest::newRow("exponent alone")       << "e5"         << false << 0.0;
    QTest::newRow("point alone")          << "."          << false << 0.0;
    QTest::newRow("sign alone")           << "- 5"        << false << 0.0;
    QTest::newRow("other digits")         << "\u0663"     << false << 0.0;
    QTest::newRow("empty")                << ""           << false << 0.0;
    // clang-format on
}

void TestLeadingNumber::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    const std::optional<double> read = globalsModule::leadingNumber(text);
    QCOMPARE(read.has_value(), number);
    if (number) QCOMPARE(*read, value);
    // A time text reads the same way.
    QCOMPARE(DatumZeit::hhmmValue(text), value);
}

// The whole numbers of fields and of the master data files: truncated toward zero, 0 without
// a number, the largest 64-bit value beyond it.
void TestLeadingNumber::wholeNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("whole");
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // clang-format off
    QTest::newRow("capacity typed with an exponent") << "3e1"                  << qint64(3);
    QTest::newRow("fraction")                        << "-3.9"                 << qint64(-3);
    QTest::newRow("beyond 64 bits")                  << "99999999999999999999" << most;
    QTest::newRow("hundreds of digits")              << QString(400, '9')      << most;
    QTest::newRow("below")                           << "-" + QString(30, '9') << std::numeric_limits<qint64>::min();
    QTest::newRow("no number")                       << "viele"                << qint64(0);
    // clang-format on
}

void TestLeadingNumber::wholeNumbers() {
    QFETCH(QString, text);
    QFETCH(qint64, whole);
    QCOMPARE(globalsModule::leadingWholeNumber(text), whole);
    QCOMPARE(masterdata::leadingWholeNumber(text), whole);
}

QTEST_MAIN(TestLeadingNumber)

#include "tst_leadingnumber.moc"
