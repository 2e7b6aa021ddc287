#pragma once

// The locks this process holds on files, as the kernel lists them: what closing a descriptor of a
// file drops, for every connection of the process on it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>

// The locks this process holds on the files at paths (kind, mode, file and range), sorted. Read
// from what the kernel says of the process's own descriptors of those files (/proc/self/fdinfo),
// which opens none of them: its table of all locks (/proc/locks) is read in parts while other
// processes change it, so that an entry may come twice or not at all.
inline QStringList locksOn(const QStringList& paths) {
    QSet<QString> files;
    for (const QString& path : paths) files.insert(QFileInfo(path).absoluteFilePath());
    QSet<QString> held;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (!files.contains(QFileInfo(fds.filePath(fd)).symLinkTarget())) continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : info.readAll().split('\n')) {
            // "lock:\t1: POSIX  ADVISORY  READ 4711 fe:01:123456 128 128"
            if (!line.startsWith("lock:")) continue;
            const QList<QByteArray> f = line.mid(5).simplified().split(' ');
            if (f.size() < 8) continue;
            held.insert(
                QString::fromLatin1(f[1] + ' ' + f[3] + ' ' + f[5] + ' ' + f[6] + '-' + f[7]));
        }
    }
    QStringList sorted(held.begin(), held.end());
    sorted.sort();
    return sorted;
}
