#pragma once

// Files for the import tests: written below a folder, plain or encrypted as the import reads
// them.

#include "imports/Blowfish.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace importtest {

inline QByteArray encrypted(const QByteArray& plain, const QByteArray& key = "Q7rt") {
    Blowfish b;
    b.Key(key);
    QByteArray block = plain;
    b.Encrypt(block);
    return block;
}

// Writes bytes to name below folder, making the folders on the way.
inline QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

}  // namespace importtest
