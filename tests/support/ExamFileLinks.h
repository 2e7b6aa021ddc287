#pragma once

// The open exam file handed to the program where it takes a file of the user's: the file itself,
// a link to it or a hard link. And what must stay as it was when the program refuses it there.

#include "shell/Database.h"
#include "shell/FilePath.h"
#include "shell/TextFile.h"
#include "support/FileLocks.h"
#include "support/TestProgram.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <optional>

// The ways the exam file is handed over.
inline const QStringList kExamFileKinds = {QStringLiteral("exam file"), QStringLiteral("link"),
                                           QStringLiteral("hard link")};

// kind "exam file": the file itself in the program folder, whatever path says; "link" or "hard
// link": one made at path, to the exam file. The path to hand over.
inline QString placeExamFile(const TestProgram& program, const QString& path, const QString& kind) {
    const QString exam = program.path(QStringLiteral("Quintara.rbd"));
    if (kind == QLatin1String("exam file")) return exam;
    QDir().mkpath(QFileInfo(path).absolutePath());
    bool made = false;
    if (kind == QLatin1String("link"))
        made = QFile::link(exam, path);
    else if (kind == QLatin1String("hard link"))
        made =
            ::link(QFile::encodeName(exam).constData(), QFile::encodeName(path).constData()) == 0;
    if (!made)
        QTest::qFail(
            qPrintable(QStringLiteral("cannot make a ") + kind + QStringLiteral(" at ") + path),
            __FILE__, __LINE__);
    return path;
}

// A chain of count links in folder: "l1" leads to target (which need not be there), each next
// one to the one before. The path of the last.
inline QString linkChain(const QString& folder, const QString& target, int count) {
    QDir().mkpath(folder);
    QString previous = target;
    for (int i = 1; i <= count; ++i) {
        const QString link = QDir(folder).filePath(QStringLiteral("l%1").arg(i));
        if (!QFile::link(previous, link))
            QTest::qFail(qPrintable(QStringLiteral("cannot make the link ") + link), __FILE__,
                         __LINE__);
        previous = link;
    }
    return previous;
}

// Rows of chains longer than the system follows, to a file beside the exam file: "links" long,
// to the exam file's name + "beside" (its log, or its journal, which is not there).
inline void addTooLongChainRows() {
    QTest::addColumn<int>("links");
    QTest::addColumn<QString>("beside");
    for (const int links : {41, 100})
        for (const char* beside : {"-wal", "-journal"})
            QTest::addRow("%d links to %s", links, beside) << links << QString::fromLatin1(beside);
}

// The open exam database, kept from now on with a write-ahead log: its idle connection then holds
// locks on the file, which a descriptor of the file closed beside SQLite would drop. changed()
// says what is no longer as it was here: the file at its place (another one put there), its rows,
// the process's locks on it.
class KeptExamFile {
  public:
    explicit KeptExamFile(TestProgram& program)
        : program_(program), file_(program.path(QStringLiteral("Quintara.rbd"))) {
        program.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        identity_ = FilePath::identityOf(file_);
        rows_ = program.everyRow();
        locks_ = locksOn(files());
        if (locks_.isEmpty()) QTest::qFail("no locks on the exam file", __FILE__, __LINE__);
    }

    QString file() const { return file_; }

    // What a connection of its own, opened now, reads of the file: the first value of query.
    // What another program sees, saves in the log included.
    QVariant readAfresh(const QString& query) const {
        db::Database other;
        if (!other.open(file_, db::Database::ReadWrite)) return {};
        return other.scalar(query).value_or(QVariant());
    }

    // Empty while all is as it was.
    QString changed() {
        QStringList changes;
        if (FilePath::identityOf(file_) != identity_) changes << QStringLiteral("another file");
        if (program_.everyRow() != rows_) changes << QStringLiteral("its rows");
        if (locksOn(files()) != locks_) changes << QStringLiteral("the locks on it");
        return changes.join(QStringLiteral(", "));
    }

  private:
    QStringList files() const { return {file_, file_ + QStringLiteral("-shm")}; }

    TestProgram& program_;
    QString file_;
    std::optional<FilePath::FileIdentity> identity_;
    QStringList rows_;
    QStringList locks_;
};

// A chain of links longer than the system follows (linkChain, the row of addTooLongChainRows) in
// a folder of its own, to a file beside the kept exam file. changed() says what a write through it
// changed: the file beside, a journal made, the chain's last link, the exam file; and whether a
// save after it fails to reach the file as another program reads it.
class TooLongChain {
  public:
    TooLongChain(TestProgram& program, KeptExamFile& exam, int links, const QString& beside)
        : program_(program), exam_(exam), side_(exam.file() + beside),
          was_(FilePath::stateOf(side_)),
          path_(linkChain(QDir(program.root()).filePath(QStringLiteral("Heim")), side_, links)) {}

    QString path() const { return path_; }

    // Empty while all is as it was. Saves a teacher "NEU".
    QString changed() {
        QStringList changes;
        if (FilePath::stateOf(side_) != was_) changes << side_;
        if (QFileInfo::exists(exam_.file() + QStringLiteral("-journal")))
            changes << QStringLiteral("a journal made");
        if (!QFileInfo(path_).isSymLink()) changes << QStringLiteral("the link replaced");
        if (const QString exam = exam_.changed(); !exam.isEmpty()) changes << exam;
        program_.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('NEU')"));
        if (exam_.readAfresh(QStringLiteral("SELECT count(*) FROM Lehrer WHERE LehrerKuerzel = "
                                            "'NEU'")) != QVariant(1))
            changes << QStringLiteral("the next save lost");
        return changes.join(QStringLiteral(", "));
    }

  private:
    TestProgram& program_;
    KeptExamFile& exam_;
    QString side_;
    std::optional<FilePath::FileState> was_;
    QString path_;
};
