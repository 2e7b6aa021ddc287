/*
 * Checks that a picture is looked for anew until it loads and is then kept, and that the shipped
 * image files contain the format their suffix claims. The first test works on the resources folder
 * of a TestProgram, the second on the source tree.
 */
#include "support/TestProgram.h"
#include "widgets/Pictures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

namespace {

const QString kShipped = QStringLiteral(QUINTARA_SOURCE_DIR "/resources");

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT
  private slots:
    void missingFileIsTriedAgainUntilItLoads();
    void shippedFilesHaveTheFormatTheirNamesSay();
};

void TestPictures::missingFileIsTriedAgainUntilItLoads() {
    TestProgram program;
    const QString folder = program.path(QStringLiteral("resources"));
    QVERIFY(QDir(folder).removeRecursively());  // no pictures beside the program
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("rose.png"));

    QCOMPARE(Pictures::rose(), nullptr);
    QFile garbage(file);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("no picture");
    // Closing writes the buffered bytes out before the picture is asked for again.
    garbage.close();
    QCOMPARE(Pictures::rose(), nullptr);

    // QFile::copy does not overwrite, so the broken file has to go first.
    QVERIFY(QFile::remove(file));
    QVERIFY(QFile::copy(QDir(kShipped).filePath(QStringLiteral("rose.png")), file));
    Picture* loaded = Pictures::rose();
    QVERIFY(loaded);
    QVERIFY(!loaded->image().isNull());
    // Once loaded it stays, also when the file goes away.
    QVERIFY(QFile::remove(file));
    QCOMPARE(Pictures::rose(), loaded);
    QCOMPARE(Pictures::rosa(), nullptr);  // the others are not affected
}

void TestPictures::shippedFilesHaveTheFormatTheirNamesSay() {
    const QFileInfoList files = QDir(kShipped).entryInfoList(QDir::Files);
    // A wrong folder would otherwise leave the loop empty and the test passing.
    QVERIFY(!files.isEmpty());
    for (const QFileInfo& f : files) {
        QImageReader reader(f.filePath());
        // Without this the suffix would help to choose the format. A PNG named .jpg now reports
        // png and fails.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(QString::fromLatin1(reader.format()), f.suffix());
    }
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
