#pragma once

// Things that are no files of ours, put where the program looks for a file: a named pipe
// (which blocks whoever opens it for reading), a link to one, a link to a device that never
// ends, a folder.

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// kind: "pipe", "link to a pipe", "link to /dev/zero" or "folder".
inline void placeOddFile(const QString& path, const QString& kind) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString pipe = path + QStringLiteral(".pipe");
    if (kind == QLatin1String("pipe") || kind == QLatin1String("link to a pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    if (kind == QLatin1String("pipe"))
        QVERIFY(QFile::rename(pipe, path));
    else if (kind == QLatin1String("link to a pipe"))
        QVERIFY(QFile::link(pipe, path));
    else if (kind == QLatin1String("link to /dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        QFAIL(qPrintable(QStringLiteral("no odd file of the kind ") + kind));
}
