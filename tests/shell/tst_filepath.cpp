#include "shell/FilePath.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

namespace {

QByteArray bytes(const QString& s) {
    return QFile::encodeName(s);
}

void makeFile(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write("x") == 1);
}

}  // namespace

// Where a path leads, against where the system takes it. The root holds "real/f.txt",
// "deep/f.txt" and the folder "deep/x"; in "a", "up" is a link to "deep/x", so that "a/up/.."
// is "deep" for the system while its text cleaned of ".." is "a", which holds a decoy "f.txt".
class TestFilePath : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void pathLeadsWhereTheSystemTakesIt_data();
    void pathLeadsWhereTheSystemTakesIt();
    void relativePathJoinedAsText_data();
    void relativePathJoinedAsText();

  private:
    std::optional<QTemporaryDir> root_;
    QString current_;
};

void TestFilePath::init() {
    root_.emplace();
    QVERIFY(root_->isValid());
    QDir root(root_->path());
    for (const char* folder : {"real", "deep/x", "a", "c"}) QVERIFY(root.mkpath(folder));
    makeFile(root.filePath("real/f.txt"));
    makeFile(root.filePath("deep/f.txt"));
    makeFile(root.filePath("a/f.txt"));
    QVERIFY(QFile::link(root.filePath("deep/x"), root.filePath("a/up")));
    QVERIFY(::symlink("../real/f.txt", bytes(root.filePath("a/rel")).constData()) == 0);
    QVERIFY(::symlink("up/../f.txt", bytes(root.filePath("a/uprel")).constData()) == 0);
    QVERIFY(::symlink("up/../neu.txt", bytes(root.filePath("a/dangling")).constData()) == 0);
    // c/l1 leads to real/f.txt in one link, c/lN in N: absolute and relative ones in turn.
    QVERIFY(QFile::link(root.filePath("real/f.txt"), root.filePath("c/l1")));
    for (int n = 2; n <= FilePath::kMaxLinks + 1; ++n) {
        const QByteArray target = n % 2 ? bytes(root.filePath("c/l%1").arg(n - 1))
                                        : QByteArray("l") + QByteArray::number(n - 1);
        QVERIFY(::symlink(target.constData(),
                          bytes(root.filePath(QStringLiteral("c/l%1").arg(n))).constData()) == 0);
    }
    current_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.filePath("a")));
}

void TestFilePath::cleanup() {
    QDir::setCurrent(current_);
    root_.reset();
}

void TestFilePath::pathLeadsWhereTheSystemTakesIt_data() {
    // "@" stands for the root. A relative path is taken from the current folder, "a".
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("followed");  // the name the links lead to; "-": not followed
    QTest::addColumn<QString>("folder");    // the folder of the followed name, by identity
    QTest::addColumn<QString>("name");      // the final name there
    QTest::addColumn<QString>("file");      // what lies at the path, by identity; "": nothing
    QTest::addColumn<bool>("regular");

    QTest::newRow("'..' behind a linked folder")
        << "@/a/up/../f.txt" << "@/a/up/../f.txt" << "@/deep" << "f.txt" << "@/deep/f.txt" << true;
    QTest::newRow("relative link")
        << "@/a/rel" << "@/a/../real/f.txt" << "@/real" << "f.txt" << "@/real/f.txt" << true;
    QTest::newRow("relative link with '..' behind a linked folder")
        << "@/a/uprel" << "@/a/up/../f.txt" << "@/deep" << "f.txt" << "@/deep/f.txt" << true;
    QTest::newRow("dangling link with '..' behind a linked folder")
        << "@/a/dangling" << "@/a/up/../neu.txt" << "@/deep" << "neu.txt" << "" << false;
    const QString bound = QString::number(FilePath::kMaxLinks);
    QTest::newRow("chain at the bound")
        << "@/c/l" + bound << "@/real/f.txt" << "@/real" << "f.txt" << "@/real/f.txt" << true;
    QTest::newRow("chain past the bound")
        << "@/c/l" + QString::number(FilePath::kMaxLinks + 1) << "-" << "" << "" << "" << false;
    QTest::newRow("'./'") << "@/a/./up/./../f.txt" << "@/a/./up/./../f.txt" << "@/deep"
                          << "f.txt" << "@/deep/f.txt" << true;
    QTest::newRow("'//'") << "@//a//up//..//f.txt" << "@//a//up//..//f.txt" << "@/deep" << "f.txt"
                          << "@/deep/f.txt" << true;
    QTest::newRow("trailing '/'")
        << "@/a/up/../" << "@/a/up/../" << "@/deep" << "" << "@/deep" << false;
    QTest::newRow("relative path")
        << "up/../f.txt" << "up/../f.txt" << "@/deep" << "f.txt" << "@/deep/f.txt" << true;
    QTest::newRow("bare name") << "f.txt" << "f.txt" << "@/a" << "f.txt" << "@/a/f.txt" << true;
    QTest::newRow("the root") << "/" << "/" << "/" << "" << "/" << false;
}

void TestFilePath::pathLeadsWhereTheSystemTakesIt() {
    QFETCH(QString, path);
    QFETCH(QString, followed);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(bool, regular);
    const auto at = [this](QString s) { return s.replace(QLatin1Char('@'), root_->path()); };
    path = at(path);

    const std::optional<QByteArray> to = FilePath::followedName(bytes(path));
    const std::optional<FilePath::Place> place = FilePath::placeOf(bytes(path));
    struct stat st {};
    if (followed == QLatin1String("-")) {
        QVERIFY(!to);
        QVERIFY(!place);
        // The system does not follow it either.
        QCOMPARE(::stat(bytes(path).constData(), &st), -1);
        QCOMPARE(errno, ELOOP);
    } else {
        QVERIFY(to);
        QCOMPARE(QFile::decodeName(*to), at(followed));
        QVERIFY(place);
        QCOMPARE(FilePath::identityOf(place->folder), FilePath::identityOf(at(folder)));
        QCOMPARE(QFile::decodeName(place->name), name);
        // The folder is the followed name's text up to its last "/".
        QCOMPARE(FilePath::folderOf(QFile::decodeName(*to)), QFile::decodeName(place->folder));
    }
    // What lies there is what the system opens at the path, and at the name it was followed to.
    QCOMPARE(FilePath::identityOf(path),
             file.isEmpty() ? std::nullopt : FilePath::identityOf(at(file)));
    if (to) QCOMPARE(FilePath::identityOf(*to), FilePath::identityOf(path));
    QCOMPARE(FilePath::isRegularFile(path), regular);
    QCOMPARE(FilePath::stateOf(path).has_value(), !file.isEmpty());
    // A relative path is made absolute with the current folder in front, nothing cleaned.
    const QString absolute = FilePath::absoluteAsItStands(path);
    QCOMPARE(absolute, QDir::isRelativePath(path) ? root_->path() + "/a/" + path : path);
    QCOMPARE(FilePath::identityOf(absolute), FilePath::identityOf(path));
}

void TestFilePath::relativePathJoinedAsText_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("joined");
    QTest::newRow("name alone") << "p.pdf" << "/home/k" << "/home/k/p.pdf";
    QTest::newRow("'..' kept") << "up/../p.pdf" << "/home/k" << "/home/k/up/../p.pdf";
    QTest::newRow("'./' kept") << "./p.pdf" << "/home/k" << "/home/k/./p.pdf";
    QTest::newRow("folder at the root") << "p.pdf" << "/" << "/p.pdf";
    QTest::newRow("absolute path as it stands") << "/x/../p.pdf" << "/home/k" << "/x/../p.pdf";
    QTest::newRow("empty path: the folder") << "" << "/home/k" << "/home/k";
}

void TestFilePath::relativePathJoinedAsText() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, joined);
    QCOMPARE(FilePath::absoluteAsItStands(path, folder), joined);
}

QTEST_GUILESS_MAIN(TestFilePath)
#include "tst_filepath.moc"
