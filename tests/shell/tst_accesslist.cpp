// A file's access list: the owning group's entry read from the bytes, the read of a file's list
// through a descriptor of its name alone as the system answers it, and the give, each call of
// which the caller makes or fails.

#include "shell/AccessList.h"
#include "support/SystemAccessList.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <QByteArrayView>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cerrno>

namespace {

// The tags of a list's entries.
constexpr quint32 kOwner = 0x01, kUser = 0x02, kOwningGroup = 0x04, kGroup = 0x08, kMask = 0x10,
                  kOthers = 0x20;
constexpr quint32 kNoId = 0xFFFFFFFF;

// A list's bytes: version, then each entry's tag, permission and id.
QByteArray listOf(quint32 version, std::initializer_list<std::array<quint32, 3>> entries) {
    QByteArray bytes;
    const auto add = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    add(version, 4);
    for (const auto& [tag, perm, id] : entries) {
        add(tag, 2);
        add(perm, 2);
        add(id, 4);
    }
    return bytes;
}

// user::rw-, group::r--, other::r--.
const QByteArray kMinimal =
    listOf(2, {{kOwner, 6, kNoId}, {kOwningGroup, 4, kNoId}, {kOthers, 4, kNoId}});
// user::rw-, user:65534:rwx, group::r-x, group:100:rw-, mask::rwx, other::---: every entry
// but the owning group's grants that group something else.
const QByteArray kNamed = listOf(2, {{kOwner, 6, kNoId},
                                     {kUser, 7, 65534},
                                     {kOwningGroup, 5, kNoId},
                                     {kGroup, 6, 100},
                                     {kMask, 7, kNoId},
                                     {kOthers, 0, kNoId}});

// The system's answers to the reads of a list by a descriptor's name, one a call, in turn: an
// errno the call fails with, 0 for the system's own; the calls after them are the system's.
QList<int> readAnswers;

}  // namespace

QUINTARA_TEST_LIST_READ([] { return readAnswers.isEmpty() ? 0 : readAnswers.takeFirst(); })

namespace {

// A file of its own in a folder of its own, removed with it, with the list given or none.
class ListedFile {
  public:
    explicit ListedFile(const QByteArray& list) {
        name_ = QFile::encodeName(folder_.filePath(QStringLiteral("f")));
        fd_ = ::open(name_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
        if (fd_ < 0 ||
            (!list.isEmpty() && ::fsetxattr(fd_, AccessList::kAttribute, list.constData(),
                                            size_t(list.size()), 0) != 0))
            error_ = errno;
    }
    ~ListedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ListedFile(const ListedFile&) = delete;
    ListedFile& operator=(const ListedFile&) = delete;

    // 0 where it was made with its list, else the system's errno (EOPNOTSUPP: its drive keeps
    // no lists).
    int error() const { return error_; }
    const QByteArray& name() const { return name_; }
    int fd() const { return fd_; }
    // Its list as the system holds it; empty where it has none.
    QByteArray list() const {
        QByteArray bytes(4096, '\0');
        const ssize_t n =
            ::fgetxattr(fd_, AccessList::kAttribute, bytes.data(), size_t(bytes.size()));
        return n > 0 ? bytes.left(n) : QByteArray();
    }

  private:
    QTemporaryDir folder_;
    QByteArray name_;
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace

class TestAccessList : public QObject {
    Q_OBJECT
  private slots:
    void owningGroupOfTheBytes_data();
    void owningGroupOfTheBytes();
    void readAsTheSystemAnswers_data();
    void readAsTheSystemAnswers();
    void givenAsTheSystemAnswers_data();
    void givenAsTheSystemAnswers();
};

void TestAccessList::owningGroupOfTheBytes_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("bits");
    QTest::newRow("no list") << QByteArray() << 0;
    QTest::newRow("the minimal list") << kMinimal << 040;
    QTest::newRow("named user and group entries with a mask") << kNamed << 050;
    QTest::newRow("no entry of the owning group")
        << listOf(2, {{kOwner, 6, kNoId}, {kMask, 6, kNoId}, {kOthers, 4, kNoId}}) << 0;
    QTest::newRow("a wrong version")
        << listOf(1, {{kOwner, 6, kNoId}, {kOwningGroup, 4, kNoId}, {kOthers, 4, kNoId}}) << 0;
    QTest::newRow("the version alone") << listOf(2, {}) << 0;
    QTest::newRow("shorter than the version") << QByteArray("\x02\x00", 2) << 0;
    QTest::newRow("an entry cut short") << kMinimal.chopped(1) << 0;
    QTest::newRow("a byte past the entries") << kMinimal + '\0' << 0;
}

// The bits the owning group's own entry grants, never the mask's nor a named entry's; bytes
// that are no list grant none.
void TestAccessList::owningGroupOfTheBytes() {
    QFETCH(QByteArray, list);
    QFETCH(int, bits);
    QCOMPARE(QString::number(AccessList::groupBits(list), 8), QString::number(bits, 8));
}

void TestAccessList::readAsTheSystemAnswers_data() {
    QTest::addColumn<bool>("listed");         // the file has kNamed, else none
    QTest::addColumn<QList<int>>("answers");  // to the reads, in turn (see readAnswers)
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("list");
    const QList<int> none;
    QTest::newRow("a list") << true << none << true << kNamed;
    QTest::newRow("no list") << false << none << true << QByteArray();
    QTest::newRow("a drive without lists, EOPNOTSUPP")
        << false << QList<int>{EOPNOTSUPP} << true << QByteArray();
    // No drive answers so (a FUSE drive answers EOPNOTSUPP or ENODATA): a filter of system calls
    // does, and the file still has its list.
    QTest::newRow("a filter of system calls, ENOSYS")
        << true << QList<int>{ENOSYS} << false << QByteArray();
    QTest::newRow("a failing disk") << false << QList<int>{EIO} << false << QByteArray();
    QTest::newRow("the list taken away between the two calls")
        << true << QList<int>{0, ENODATA} << true << QByteArray();
    QTest::newRow("the list grown between the two calls")
        << true << QList<int>{0, ERANGE} << true << kNamed;
    QTest::newRow("the second call failing") << true << QList<int>{0, EIO} << false << QByteArray();
}

// A file's list is read through a descriptor of its name alone, which fgetxattr refuses: a file
// without one and a drive that keeps none give none, any other failure (ENOSYS too) no list at
// all.
void TestAccessList::readAsTheSystemAnswers() {
    QFETCH(bool, listed);
    QFETCH(QList<int>, answers);
    QFETCH(bool, read);
    QFETCH(QByteArray, list);
    const ListedFile file(listed ? kNamed : QByteArray());
    if (file.error() == EOPNOTSUPP) QSKIP("the file system of the test's folder keeps no lists");
    QCOMPARE(file.error(), 0);
    const int fd = ::open(file.name().constData(), O_PATH | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const auto closed = qScopeGuard([fd] { ::close(fd); });
    readAnswers = answers;
    const std::optional<QByteArray> got = AccessList::readFrom(fd);
    const bool heard = readAnswers.isEmpty();
    readAnswers.clear();
    QVERIFY2(heard, "the read asked the system fewer times than answered");
    QCOMPARE(got.has_value(), read);
    if (got) QCOMPARE(*got, list);
}

void TestAccessList::givenAsTheSystemAnswers_data() {
    QTest::addColumn<QByteArray>("list");  // given; empty: none
    QTest::addColumn<bool>("inherited");   // the file has kNamed, as from its folder
    QTest::addColumn<bool>("removeInherited");
    QTest::addColumn<QList<int>>("answers");  // to the calls, in turn; 0: the system's own
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("given");  // 1: given, 0: not given, -1: failed
    QTest::addColumn<QByteArray>("kept");
    const QList<int> none;
    QTest::newRow("a list given") << kNamed << false << true << none << 1 << 1 << kNamed;
    QTest::newRow("a drive without lists, EOPNOTSUPP, nothing to take away")
        << kNamed << false << false << QList<int>{EOPNOTSUPP} << 1 << 0 << QByteArray();
    QTest::newRow("a drive without lists, ENOSYS, asked to take away")
        << kNamed << false << true << QList<int>{ENOSYS, ENOSYS} << 2 << 0 << QByteArray();
    QTest::newRow("the give failing")
        << kNamed << true << true << QList<int>{EIO} << 1 << -1 << kNamed;
    QTest::newRow("none, the inherited one taken away")
        << QByteArray() << true << true << none << 1 << 0 << QByteArray();
    QTest::newRow("none, and none to take away")
        << QByteArray() << false << true << none << 1 << 0 << QByteArray();
    QTest::newRow("none, the taking away failing")
        << QByteArray() << true << true << QList<int>{EIO} << 1 << -1 << kNamed;
    QTest::newRow("none, the inherited one kept")
        << QByteArray() << true << false << none << 0 << 0 << kNamed;
}

// A list is given where the drive takes it; a drive that keeps none refuses it without failing
// (EOPNOTSUPP, ENOSYS alike), and where none is given the inherited one goes only when asked;
// any other failure of a call is the give's.
void TestAccessList::givenAsTheSystemAnswers() {
    QFETCH(QByteArray, list);
    QFETCH(bool, inherited);
    QFETCH(bool, removeInherited);
    QFETCH(QList<int>, answers);
    QFETCH(int, calls);
    QFETCH(int, given);
    QFETCH(QByteArray, kept);
    const ListedFile file(inherited ? kNamed : QByteArray());
    if (file.error() == EOPNOTSUPP) QSKIP("the file system of the test's folder keeps no lists");
    QCOMPARE(file.error(), 0);
    int made = 0;
    const std::optional<bool> got =
        AccessList::giveTo(file.fd(), list, removeInherited, [&](const std::function<int()>& call) {
            const int answer = made < answers.size() ? answers.at(made) : 0;
            ++made;
            if (answer == 0) return call();
            errno = answer;
            return -1;
        });
    QCOMPARE(made, calls);
    QCOMPARE(got ? int(*got) : -1, given);
    QCOMPARE(file.list(), kept);
}

QTEST_MAIN(TestAccessList)
#include "tst_accesslist.moc"
