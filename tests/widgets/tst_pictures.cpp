#include "shell/globalsModule.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

namespace {

const QString kShipped = QStringLiteral(QUINTARA_SOURCE_DIR "/resources");

using Accessor = Picture* (*)();

const QList<Accessor>& accessors() {
    using namespace Pictures;
    static const QList<Accessor> all = {Frage2,
                                        Kalender,
                                        Schueler,
                                        Quintara,
                                        Bemerk,
                                        muendl,
                                        printMini,
                                        ArrowButtonR,
                                        ArrowButtonL,
                                        DataIn,
                                        DataDelete,
                                        ArrowButtonRR,
                                        ArrowButtonLL,
                                        PfeilLi,
                                        ArrowButtonLmin,
                                        ArrowButtonRmin,
                                        ArrowButtonOmin,
                                        txtin,
                                        Shared1,
                                        Irot,
                                        rosa,
                                        rose,
                                        gelb,
                                        gruen,
                                        Screen1,
                                        Print,
                                        ausgang1,
                                        ausgangW,
                                        InfominiRot,
                                        loesch,
                                        txtout,
                                        plus2mini,
                                        minus2mini,
                                        InfominiRot2,
                                        txtoutPref,
                                        Alertmini,
                                        close,
                                        Exit1,
                                        DataDel,
                                        ButtonQuadr,
                                        ButtonQuadrChecked,
                                        round2,
                                        round1};
    return all;
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT
  private slots:
    void missingFileIsTriedAgainUntilItLoads();
    void everyShippedPictureLoadsOnceAndIsShared();
    void shippedFilesHaveTheFormatTheirNamesSay();
};

void TestPictures::missingFileIsTriedAgainUntilItLoads() {
    TestProgram program;
    const QString folder = program.path(QStringLiteral("resources"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("rose.png"));

    QCOMPARE(Pictures::rose(), nullptr);
    QFile garbage(file);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("no picture");
    garbage.close();
    QCOMPARE(Pictures::rose(), nullptr);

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

void TestPictures::everyShippedPictureLoadsOnceAndIsShared() {
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);
    for (Accessor get : accessors()) {
        Picture* first = get();
        QVERIFY(first);
        QVERIFY(!first->image().isNull());
        QCOMPARE(get(), first);
    }
    QVERIFY(Pictures::ausgang1() != Pictures::ausgangW());
}

void TestPictures::shippedFilesHaveTheFormatTheirNamesSay() {
    const QFileInfoList files = QDir(kShipped).entryInfoList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QFileInfo& f : files) {
        QImageReader reader(f.filePath());
        reader.setDecideFormatFromContent(true);
        QCOMPARE(QString::fromLatin1(reader.format()), f.suffix());
    }
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
