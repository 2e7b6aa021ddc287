#pragma once

// Database files changed behind the program's back.

#include "shell/Database.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

// The first page of a table and the file's page size, read from the file at path.
inline void firstPageOf(const QString& path, const QString& table, qint64& root, qint64& pageSize) {
    db::Database d;
    QVERIFY(d.open(path, db::Database::ReadOnly));
    root = d.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})
               .value_or(QVariant())
               .toLongLong();
    pageSize = d.scalar(QStringLiteral("PRAGMA page_size")).value_or(QVariant()).toLongLong();
    QVERIFY(root > 1 && pageSize > 0);
}

// A damaged page, as a failing disk or a write cut short leaves it: the first bytes of the
// table's first page overwritten with a kind of page SQLite does not know. The rest of the file,
// its schema included, reads as before.
inline void damageTable(const QString& path, const QString& table) {
    qint64 root = 0, pageSize = 0;
    firstPageOf(path, table, root, pageSize);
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

// The same damage in the write-ahead log beside a file kept with one: the newest version of the
// table's first page that the log holds. A connection that has the log open reads the page as it
// stands (a frame's checksum is looked at only when a log is recovered), and a checkpoint writes
// it into the file.
inline void damageLoggedTable(const QString& path, const QString& table) {
    qint64 root = 0, pageSize = 0;
    firstPageOf(path, table, root, pageSize);
    QFile log(path + QStringLiteral("-wal"));
    QVERIFY(log.open(QIODevice::ReadWrite));
    // A 32-byte header, then frames: a 24-byte header whose first four bytes are the page's
    // number, and the page.
    const QByteArray bytes = log.readAll();
    const qint64 frame = 24 + pageSize;
    qint64 newest = -1;
    for (qint64 at = 32; at + frame <= bytes.size(); at += frame)
        if (qFromBigEndian<quint32>(bytes.constData() + at) == quint32(root)) newest = at;
    QVERIFY2(newest > 0, "the log holds no version of the table's first page");
    QVERIFY(log.seek(newest + 24));
    QCOMPARE(log.write("\xFF\xFF\xFF\xFF", 4), qint64(4));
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
