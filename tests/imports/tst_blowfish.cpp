/*
 * Checks the cipher against its starting tables, published vectors and the import's own padding
 * rule, then its refusals and its handling of keys. Blocks are encrypted and decrypted in place,
 * so the tests keep the plain bytes apart and work on a copy. A key must be set before a block is
 * processed, which the keyed() helper does in one step. Where a test has a companion slot ending
 * in _data, QtTest runs the test once for each row that slot adds.
 */
#include "imports/Blowfish.h"

#include <QTest>
#include <stdexcept>

class TestBlowfish : public QObject {
    Q_OBJECT
  private slots:
    void initialTables();
    void knownAnswers_data();
    void knownAnswers();
    void padRule_data();
    void padRule();
    void damagedBlockIsRefusedUnchanged();
    void keyIsUsedCyclicallyAndRekeyingStartsAfresh();
    void emptyKeyIsRefused();
};

namespace {

// Returned by value, so a test can hold the keyed cipher as const; encrypting and decrypting do
// not need to change it.
Blowfish keyed(const QByteArray& key) {
    Blowfish b;
    b.Key(key);
    return b;
}

}  // namespace

void TestBlowfish::initialTables() {
    using namespace BlowfishHelper;
    QCOMPARE(kInitialP.front(), 0x243F6A88u);
    QCOMPARE(kInitialP.back(), 0x8979FB1Bu);
    // The first and last entry of each box reveal a table that is shifted or cut short. Entries in
    // between are exercised by the known answers, since the key schedule starts from these tables.
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 4> ends = {
        {{0xD1310BA6, 0x6E85076A},
         {0x4B7A70E9, 0xDB83ADF7},
         {0xE93D5A68, 0x406000E0},
         {0x3A39CE37, 0x3AC372E6}}};
    for (int box = 0; box < 4; ++box) {
        QCOMPARE(kInitialS[box].front(), ends[box].first);
        QCOMPARE(kInitialS[box].back(), ends[box].second);
    }
    // Unkeyed tables are zero.
    Blowfish b;
    QCOMPARE(b.P[0], 0u);
    QCOMPARE(b.S[3][255], 0u);
}

void TestBlowfish::knownAnswers_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    // The published electronic-codebook vectors.
    const char* vectors[][3] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
        {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
        {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    };
    // Each row is named after its key, and the hex text is turned into 8 raw bytes for key, plain
    // and cipher alike.
    for (const auto& v : vectors)
        QTest::newRow(v[0]) << QByteArray::fromHex(v[0]) << QByteArray::fromHex(v[1])
                            << QByteArray::fromHex(v[2]);
}

void TestBlowfish::knownAnswers() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    const Blowfish b = keyed(key);
    QByteArray block = plain;
    // The plain blocks are 8 bytes long, so no padding is added and the result can be compared
    // directly with the vector.
    b.Encrypt(block);
    QCOMPARE(block.toHex().toUpper(), cipher.toHex().toUpper());
    // Decryption gives the plain block back, less what a last byte of 1 to 7 reads as a pad.
    b.Decrypt(block);
    // The plain block ending in 01 comes back with 7 bytes, while one ending in EF (239) keeps all
    // 8. The cast keeps bytes from 80 upwards from turning negative where char is signed.
    const int last = std::uint8_t(plain.back());
    QCOMPARE(block, plain.chopped(last >= 1 && last <= 7 ? last : 0));
}

void TestBlowfish::padRule_data() {
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("encryptedSize");
    QTest::addColumn<QByteArray>("decrypted");
    const QByteArray thirteen = "Meier;Anna;4\n";
    // 13 bytes lack 3 to the next multiple of 8, so three bytes of value 3 are added and taken off
    // again on decryption.
    QTest::newRow("13 bytes become 16") << thirteen << 16 << thirteen;
    QTest::newRow("16 bytes stay 16")
        << QByteArray("Meier;Anna;Ab;4\n") << 16 << QByteArray("Meier;Anna;Ab;4\n");
    QTest::newRow("empty stays empty") << QByteArray() << 0 << QByteArray();
    // Unpadded, a last byte of 1 to 7 reads as a pad; 0 and 8 or more do not.
    QTest::newRow("last byte 3 without pad")
        << QByteArray("abcdefg\x03", 8) << 8 << QByteArray("abcde");
    // The length is given explicitly because the block ends in a zero byte, which would otherwise
    // be taken as the end of the string.
    QTest::newRow("last byte 0") << QByteArray("abcdefg\x00", 8) << 8
                                 << QByteArray("abcdefg\x00", 8);
    QTest::newRow("last byte 8") << QByteArray("abcdefg\x08", 8) << 8
                                 << QByteArray("abcdefg\x08", 8);
}

void TestBlowfish::padRule() {
    QFETCH(QByteArray, plain);
    QFETCH(int, encryptedSize);
    QFETCH(QByteArray, decrypted);
    const Blowfish b = keyed("Q7rt");
    QByteArray block = plain;
    b.Encrypt(block);
    QCOMPARE(block.size(), encryptedSize);
    // For the 13-byte row the padded block is built by hand. Being 16 bytes long it gets no
    // further padding, so both encryptions must agree byte for byte.
    if (plain.size() % 8 != 0) {
        // The pad bytes hold their count before encryption.
        QByteArray expectedPadded =
            plain + QByteArray(encryptedSize - plain.size(), char(encryptedSize - plain.size()));
        b.Encrypt(expectedPadded);
        QCOMPARE(block, expectedPadded);
    }
    b.Decrypt(block);
    QCOMPARE(block, decrypted);
}

void TestBlowfish::damagedBlockIsRefusedUnchanged() {
    const Blowfish b = keyed("Q7rt");
    QByteArray block("twelve bytes", 12);
    try {
        b.Decrypt(block);
        // QFAIL leaves the test function at once, so the comparison after the catch is reached
        // only when Decrypt has thrown.
        QFAIL("a block of 12 bytes was decrypted");
    } catch (const std::runtime_error& e) {
        QCOMPARE(
            QString::fromLatin1(e.what()),
            QString("The input should be a multiple of 8 bytes. The data has been corrupted!"));
    }
    // Decrypt works in place, so an unchanged block shows that the length is checked before any
    // byte is altered.
    QCOMPARE(block, QByteArray("twelve bytes", 12));
}

void TestBlowfish::keyIsUsedCyclicallyAndRekeyingStartsAfresh() {
    const QByteArray plain = QByteArray::fromHex("0123456789ABCDEF");
    const auto encrypted = [&](const Blowfish& b) {
        QByteArray block = plain;
        b.Encrypt(block);
        return block;
    };
    const QByteArray seven = "Abc7xyz";
    // Seven bytes do not fill whole 32-bit words, so the key wraps in the middle of a word;
    // writing it twice yields the same endless sequence of bytes.
    QCOMPARE(encrypted(keyed(seven)), encrypted(keyed(seven + seven)));
    const QByteArray long72(72, 'k');
    // The key schedule mixes the key into 18 words of 4 bytes, 72 bytes in all, so a 73rd byte has
    // no influence.
    QCOMPARE(encrypted(keyed(long72 + "A")), encrypted(keyed(long72 + "B")));
    QVERIFY(encrypted(keyed("Q7rt")) != encrypted(keyed("Q7ru")));

    Blowfish reused = keyed("first key");
    // Would give another cipher text if Key built on the tables left by the first key instead of
    // the initial ones.
    reused.Key("Q7rt");
    QCOMPARE(encrypted(reused), encrypted(keyed("Q7rt")));
}

void TestBlowfish::emptyKeyIsRefused() {
    Blowfish b;
    // A key used cyclically needs at least one byte to repeat, so an empty one is refused by an
    // exception.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, b.Key(QByteArray()));
}

QTEST_GUILESS_MAIN(TestBlowfish)
#include "tst_blowfish.moc"
