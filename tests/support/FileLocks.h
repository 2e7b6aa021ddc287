#pragma once

// The locks this process holds on files, as the kernel's table of file locks lists them: what
// closing a descriptor of a file drops, for every connection of the process on it.

#include "shell/TextFile.h"

#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The inode of the file at path, 0 when there is none.
inline quint64 inodeOf(const QString& path) {
    const auto identity = TextFile::identityOf(path);
    return identity ? identity->inode : 0;
}

// The locks this process holds on the files of these inodes (kind, mode, file and range), in
// the table's order.
inline QStringList locksOn(const QList<quint64>& inodes) {
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly)) return {QStringLiteral("no lock table")};
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    QStringList held;
    for (const QByteArray& line : table.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  READ 4711 fe:01:123456 128 128"; a waiter's line has "->".
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 8 || f[1] == "->" || f[4] != pid) continue;
        if (!inodes.contains(f[5].split(':').last().toULongLong())) continue;
        held << QString::fromLatin1(f[1] + ' ' + f[3] + ' ' + f[5] + ' ' + f[6] + '-' + f[7]);
    }
    return held;
}
