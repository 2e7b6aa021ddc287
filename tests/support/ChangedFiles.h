#pragma once

// Database files changed behind the program's back.

#include "shell/Database.h"

#include <QFile>
#include <QTest>

// A damaged page, as a failing disk or a write cut short leaves it: the first bytes of the
// table's first page overwritten with a kind of page SQLite does not know. The rest of the file,
// its schema included, reads as before.
inline void damageTable(const QString& path, const QString& table) {
    qint64 root = 0, pageSize = 0;
    {
        db::Database d;
        QVERIFY(d.open(path, db::Database::ReadOnly));
        root =
            d.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})
                .value_or(QVariant())
                .toLongLong();
        pageSize = d.scalar(QStringLiteral("PRAGMA page_size")).value_or(QVariant()).toLongLong();
    }
    QVERIFY(root > 1 && pageSize > 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite) && f.seek((root - 1) * pageSize));
    QCOMPARE(f.write("\xFF\xFF\xFF\xFF", 4), qint64(4));
}

// The header's page size overwritten in place with a value that is no power of two: SQLite takes
// the file for no database, though it still begins with SQLite's own 16 bytes.
inline void damagePageSize(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(16));
    QCOMPARE(f.write("\xFF\xFF", 2), qint64(2));
}

// Another SQLite file put at path as a sync client or a restore by hand puts it there: made
// beside it and renamed over it. Its bytes, to show that nothing wrote to it since.
inline QByteArray replaceFile(const QString& path) {
    const QString other = path + QStringLiteral(".neu");
    {
        db::Database d;
        if (!d.open(other) ||
            !d.exec(QStringLiteral("CREATE TABLE Lehrer (LehrerKuerzel VarChar)")))
            QTest::qFail("cannot make the other file", __FILE__, __LINE__);
    }
    QFile f(other);
    if (!f.open(QIODevice::ReadOnly))
        QTest::qFail("cannot read the other file", __FILE__, __LINE__);
    const QByteArray bytes = f.readAll();
    if (!QFile::remove(path) || !QFile::rename(other, path))
        QTest::qFail("cannot put the other file in place", __FILE__, __LINE__);
    return bytes;
}
