#pragma once

// Small sibling databases for the import tests, built the way the sibling programs keep them
// (only the tables and columns the imports read), plain or keyed.

#include "shell/Database.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QVariantMap>

namespace siblingtest {

// clang-format off
inline const QStringList kUpperSchema = {
    "CREATE TABLE Schule (Schule VarChar, SchuleKurz VarChar)",
    "CREATE TABLE Jahrgaenge (Jahrgang VarChar, JahrgFaecher VarChar)",
    "CREATE TABLE Lehrer (LehrerKuerzel VarChar, LehrerName VarChar, LehrerAnrede VarChar)",
    "CREATE TABLE Faecher (Fachkuerzel VarChar, Fachname VarChar, FachAufgfeld VarChar, "
    "FachZusatz VarChar)",
    "CREATE TABLE Schueler (SchJahrg VarChar, SchNummer Integer, SchName VarChar, "
    "SchVorname VarChar, SchTutor VarChar, SchSchule VarChar)",
    "CREATE TABLE AbschlussSch1 (SchNummer Integer, PF1 VarChar, PF2 VarChar, PF3 VarChar, "
    "PF4 VarChar, Praes Integer, PraesL1 VarChar, PraesSem1 Integer, PraesL2 VarChar, "
    "PraesSem2 Integer)",
    "CREATE TABLE KurseSch (Semester Integer, SchNummer Integer, KursNummer Integer)",
    "CREATE TABLE Kurse (KursNummer Integer, Jahrgang VarChar, KursSemester Integer, "
    "Fachkuerzel VarChar, LehrerKuerzel VarChar, Kursart VarChar, Kursnr VarChar)",
    "CREATE TABLE NotenSch (Fachkuerzel VarChar, Semester Integer, SchNummer Integer, "
    "Niveau VarChar)",
};

inline const QStringList kLowerSchema = {
    "CREATE TABLE Schule (Schule VarChar, SchuleKurz VarChar)",
    "CREATE TABLE Jahrgaenge (Jahrgang VarChar, JahrgSchulform VarChar)",
    "CREATE TABLE Lehrer (LehrerKuerzel VarChar, LehrerName VarChar, LehrerAnrede VarChar)",
    "CREATE TABLE Schueler (Jahrgang VarChar, SchNummer Integer, Name VarChar, Vorname VarChar, "
    "Klasse VarChar, Prognose VarChar)",
    "CREATE TABLE MSAPruefung (SchNummer Integer)",
    "CREATE TABLE KurseSch (Stufe VarChar, SchNummer Integer, KursNummer Integer)",
    "CREATE TABLE Kurse (KursNummer Integer, Jahrgang VarChar, Stufe VarChar, "
    "FachKuerzel VarChar, LehrerKuerzel VarChar, KursArt VarChar, KursNr VarChar)",
    "CREATE TABLE Pruefungen (KlStufe VarChar, Fach VarChar, SchNummer Integer, "
    "muendl Integer, Abschl VarChar)",
};
// clang-format on

// A sibling database file; with a key it is encrypted under that key.
class Sibling {
  public:
    Sibling(const QString& path, const QStringList& schema, const QByteArray& key = {}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        if (!db_.open(path) || (!key.isEmpty() && !db_.applyKey(key)))
            QTest::qFail("cannot create the sibling database", __FILE__, __LINE__);
        // A fixture need not survive a crash; without syncing every row it builds quickly.
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
        exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        for (const QString& sql : schema) exec(sql);
    }
    void exec(const QString& sql, const QVariantList& values = {}) {
        if (!db_.exec(sql, values)) {
            const QByteArray what =
                "sibling statement failed: " + sql.toUtf8() + ": " + db_.errorMessage().toUtf8();
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        }
    }
    void insert(const QString& table, const QVariantMap& row) {
        QStringList marks;
        for (int i = 0; i < row.size(); ++i) marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             row.values());
    }
    // Closes the file so that the import opens it as the sibling program left it.
    void close() { db_.close(); }

  private:
    db::Database db_;
};

// The default places beside the program folder.
inline QString morvelinPath(const QString& root) {
    return QDir(root).filePath(QStringLiteral("Morvelin/Morvelin.rbd"));
}
inline QString tessarilPath(const QString& root) {
    return QDir(root).filePath(QStringLiteral("Tessaril/Tessaril.rbd"));
}

}  // namespace siblingtest

namespace siblingtest {

// The rows of a query on the exam database, each as its values joined by "|", NULL written as
// such.
inline QStringList rows(const QString& sql, const QVariantList& values = {}) {
    db::Query q = globalsModule::g.PruefungDB.select(sql, values);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.columnCount(); ++i) {
            const QVariant v = q.value(i);
            cells << (v.isValid() ? v.toString() : QStringLiteral("NULL"));
        }
        out << cells.join(QLatin1Char('|'));
    }
    if (!q.isValid() || !q.ok())
        QTest::qFail(qPrintable("query failed: " + sql), __FILE__, __LINE__);
    return out;
}

}  // namespace siblingtest
