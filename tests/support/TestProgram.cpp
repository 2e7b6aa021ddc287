#include "support/TestProgram.h"

#include "shell/Startup.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestProgram::TestProgram() {
    QDir(dir_.path()).mkpath(QStringLiteral("Quintara"));
    // The pictures lie beside the program, as the build puts them there.
    const QDir shipped(QStringLiteral(QUINTARA_SOURCE_DIR "/resources"));
    const QString pictures = path(QStringLiteral("resources"));
    QDir().mkpath(pictures);
    // Copied as plain bytes: QFile::copy syncs every file to disk, thousands of times a run.
    for (const QString& name : shipped.entryList(QDir::Files)) {
        QFile from(shipped.filePath(name));
        QFile to(QDir(pictures).filePath(name));
        if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly) ||
            to.write(from.readAll()) != from.size())
            QTest::qFail("cannot copy the pictures", __FILE__, __LINE__);
    }
    App::resetProcessState();
    globalsModule::setProgramFolder(folder());
}

TestProgram::~TestProgram() {
    App::resetProcessState();
}

QString TestProgram::folder() const {
    return QDir(dir_.path()).filePath(QStringLiteral("Quintara"));
}

QString TestProgram::path(const QString& name) const {
    return QDir(folder()).filePath(name);
}

db::Database& TestProgram::openDatabase() {
    auto& database = globalsModule::g.PruefungDB;
    database.close();
    const QString file = path(QStringLiteral("Quintara.rbd"));
    if (!database.open(file)) QTest::qFail("cannot open the test database", __FILE__, __LINE__);
    // Test databases need no durability: without disk syncs the suite runs quick and steady.
    exec(QStringLiteral("PRAGMA synchronous = OFF"));
    for (const QString& t : Startup::tableNames())
        if (!database.hasTable(t)) exec(Startup::createStatement(t));
    globalsModule::g.DBPfad = file;
    return database;
}

db::Database TestProgram::lockedByAnother() {
    db::Database other;
    if (!other.open(path(QStringLiteral("Quintara.rbd")), db::Database::ReadWrite) ||
        !other.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        QTest::qFail("cannot lock the test database", __FILE__, __LINE__);
    return other;
}

void TestProgram::exec(const QString& sql, const QVariantList& values) {
    auto& database = globalsModule::g.PruefungDB;
    if (!database.exec(sql, values)) {
        const QByteArray what =
            "statement failed: " + sql.toUtf8() + ": " + database.errorMessage().toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
}

void TestProgram::insert(const QString& table, const QVariantMap& row) {
    QStringList marks;
    for (int i = 0; i < row.size(); ++i) marks << QStringLiteral("?");
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         row.values());
}

qint64 TestProgram::count(const QString& table, const QString& where, const QVariantList& values) {
    const QString sql = QStringLiteral("SELECT count(*) FROM ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return globalsModule::g.PruefungDB.scalar(sql, values).toLongLong();
}
