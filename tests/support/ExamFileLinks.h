#pragma once

// The open exam file handed to the program where it takes a file of the user's: the file itself,
// a link to it or a hard link. And what must stay as it was when the program refuses it there.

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

// The open exam database, kept from now on with a write-ahead log: its idle connection then holds
// locks on the file, which a descriptor of the file closed beside SQLite would drop. changed()
// says what is no longer as it was here: the file at its place (another one put there), its rows,
// the process's locks on it.
class KeptExamFile {
  public:
    explicit KeptExamFile(TestProgram& program)
        : program_(program), file_(program.path(QStringLiteral("Quintara.rbd"))) {
        program.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        identity_ = TextFile::identityOf(file_);
        rows_ = program.everyRow();
        locks_ = locksOn(files());
        if (locks_.isEmpty()) QTest::qFail("no locks on the exam file", __FILE__, __LINE__);
    }

    // Empty while all is as it was.
    QString changed() {
        QStringList changes;
        if (TextFile::identityOf(file_) != identity_) changes << QStringLiteral("another file");
        if (program_.everyRow() != rows_) changes << QStringLiteral("its rows");
        if (locksOn(files()) != locks_) changes << QStringLiteral("the locks on it");
        return changes.join(QStringLiteral(", "));
    }

  private:
    QStringList files() const { return {file_, file_ + QStringLiteral("-shm")}; }

    TestProgram& program_;
    QString file_;
    std::optional<TextFile::FileIdentity> identity_;
    QStringList rows_;
    QStringList locks_;
};
