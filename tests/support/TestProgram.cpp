/*
 * Gives a test its own program folder and exam database, and a second connection that plays
 * another program holding the file. openDatabase() has to come before exec(), insert(), count()
 * and rows(), which work on the shared connection globalsModule::g.PruefungDB. HeldFile opens the
 * same file again, notes the stored rows and locks it. Its act() runs one user action and judges
 * it by the waits counted in the database layer and the messages recorded by ScriptedDialogs.
 * Helpers report a failure with qFail and then carry on, so later steps still run.
 */
#include "support/TestProgram.h"

#include "shell/Startup.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "support/ScriptedDialogs.h"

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
        // Evaluated from left to right: nothing is copied unless both files are open, and a short
        // write counts as a failure.
        if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly) ||
            to.write(from.readAll()) != from.size())
            QTest::qFail("cannot copy the pictures", __FILE__, __LINE__);
    }
    // The reset comes first, so that what an earlier test left is gone before this test's folder
    // and wait are set.
    App::resetProcessState();
    globalsModule::setProgramFolder(folder());
    // Inside the class the plain name means TestProgram's own 200 ms; the destructor puts back
    // db::kHeldFileWait.
    db::setHeldFileWait(kHeldFileWait);
}

TestProgram::~TestProgram() {
    // Members are destroyed after this body, so the connections close while the folder of dir_
    // still exists.
    App::resetProcessState();
    db::setHeldFileWait(db::kHeldFileWait);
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
    // Tables already there are kept, so a second call reopens the file with its rows. Only a
    // definite No leads to a create statement.
    for (const QString& t : Startup::tableNames())
        if (database.hasTable(t) == db::Answer::No) exec(Startup::createStatement(t));
    globalsModule::g.DBPfad = file;
    return database;
}

db::Database TestProgram::lockedByAnother() {
    db::Database other;
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
    // statement that needs one.
    if (!other.open(path(QStringLiteral("Quintara.rbd")), db::Database::ReadWrite) ||
        !other.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        QTest::qFail("cannot lock the test database", __FILE__, __LINE__);
    return other;
}

void TestProgram::nextAction() {
    db::endAction();
}

void TestProgram::exec(const QString& sql, const QVariantList& values) {
    auto& database = globalsModule::g.PruefungDB;
    if (!database.exec(sql, values)) {
        const QByteArray what =
            "statement failed: " + sql.toUtf8() + ": " + database.errorMessage().toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
}

// A QVariantMap is sorted by key, and keys() and values() share that order, so each value meets
// its column: b = 1, a = 2 gives (a,b) VALUES (?,?) with 2 and 1 bound. Table and column names go
// into the text unquoted and must be plain identifiers. An empty row is a syntax error and fails
// the test.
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
    const auto n = globalsModule::g.PruefungDB.scalar(sql, values);
    if (!n) QTest::qFail(qPrintable("cannot count: " + sql), __FILE__, __LINE__);
    // A failed query gives -1, which no real count can equal.
    return n.value_or(-1).toLongLong();
}

namespace {
QStringList rowsOf(db::Database& database, const QString& table) {
    QStringList rows;
    // Sorting by rowid keeps the order stable between two readings, which the comparison in
    // HeldFile needs. A table made WITHOUT ROWID cannot be read this way.
    db::Query q = database.select(QStringLiteral("SELECT * FROM ") + table +
                                  QStringLiteral(" ORDER BY rowid"));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnCount(); ++i) values << q.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    // next() ends the loop on an error as well as after the last row; ok() tells the two apart.
    if (!q.ok()) QTest::qFail(qPrintable("cannot read " + table), __FILE__, __LINE__);
    return rows;
}
}  // namespace

QStringList TestProgram::rows(const QString& table) {
    return rowsOf(globalsModule::g.PruefungDB, table);
}

QStringList TestProgram::everyRow() {
    QStringList tables;
    db::Query q = globalsModule::g.PruefungDB.select(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (q.next()) tables << q.text(0);
    QStringList all;
    for (const QString& t : std::as_const(tables)) all << QStringLiteral("-- ") + t << rows(t);
    return all;
}

// ---------------------------------------------------------------- HeldFile

HeldFile::HeldFile(TestProgram& program, ScriptedDialogs& dialogs, const QStringList& tables)
    : program_(program), dialogs_(dialogs), tables_(tables) {
    if (!other_.open(program_.path(QStringLiteral("Quintara.rbd")), db::Database::ReadWrite))
        QTest::qFail("cannot open a second connection", __FILE__, __LINE__);
    // The rows are noted before the lock, through the connection that will hold it. With no tables
    // given the picture is empty and unchanged() is true.
    picture();
    hold();
}

QStringList HeldFile::rows() {
    // The holding connection may read while it holds.
    QStringList all;
    for (const QString& t : tables_) {
        all << QStringLiteral("-- ") + t;
        all << rowsOf(other_, t);
    }
    return all;
}

void HeldFile::picture() {
    picture_ = rows();
}

bool HeldFile::unchanged() {
    // Compares texts in order, so a changed, added or deleted row shows, and the table headings
    // reveal a row that moved to another table.
    return rows() == picture_;
}

void HeldFile::hold() {
    // SQLite refuses a BEGIN inside an open transaction, so a repeated hold() must do nothing.
    if (holding_) return;
    if (!other_.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        QTest::qFail("cannot hold the test database", __FILE__, __LINE__);
    holding_ = true;
}

void HeldFile::release() {
    if (!holding_) return;
    if (!other_.exec(QStringLiteral("ROLLBACK")))
        QTest::qFail("cannot let the test database go", __FILE__, __LINE__);
    holding_ = false;
    // Without this the layer would still remember the file as held, and the next action would
    // start from that finding.
    program_.nextAction();
}

// The action must not call hold() or release() itself: holding_ is read before and after it to
// pair the allowance with its removal.
bool HeldFile::act(const std::function<void()>& action) {
    const QString held = QStringLiteral("Datenbankfehler: ") + db::heldFileText();
    const qsizetype before = dialogs_.shown.size();
    if (holding_) dialogs_.allowMessages(held);
    // The counter runs on through the process, so only the difference belongs to this action: 7
    // before and 8 after is one wait.
    const quint64 waitsBefore = db::heldFileWaits();
    action();
    waits_ = int(db::heldFileWaits() - waitsBefore);
    if (holding_) dialogs_.disallowMessages(held);
    program_.nextAction();

    // Cuts off what earlier actions showed, so only this action's dialogs are judged.
    const QStringList shown = dialogs_.shown.mid(before);
    QStringList messages;
    for (const QString& s : shown)
        if (s.startsWith(QLatin1String("message: "))) messages << s.mid(9);
    messages_ = int(messages.size());
    why_.clear();
    // The test's wait is short; a second one would cost the user the program's wait again.
    if (waits_ > 1) why_ += QStringLiteral("%1 statements waited for the file. ").arg(waits_);
    // Told the file is held without having waited for it to come free.
    if (waits_ == 0 && messages.contains(held))
        why_ += QStringLiteral("the held-file message without a wait. ");
    // Counts messages of whatever text. A single unexpected one breaks no rule here, but
    // ScriptedDialogs has then already failed the test.
    if (messages.size() > 1)
        why_ += QStringLiteral("%1 messages: ").arg(messages.size()) +
                messages.join(QStringLiteral(" / ")) + QStringLiteral(". ");
    return why_.isEmpty();
}
