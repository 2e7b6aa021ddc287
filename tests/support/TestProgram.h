#pragma once

// A temporary program folder ("<tmp>/Quintara", with the shipped pictures in "resources")
// with everything process-wide reset, and helpers for a small exam database in it.

#include "shell/Database.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <functional>

class ScriptedDialogs;

class TestProgram {
  public:
    // Resets everything process-wide (App::resetProcessState) and points the program folder
    // here; ending it resets again, which closes the connections and deletes open windows.
    // A held file is waited for kHeldFileWait milliseconds (the program waits longer).
    TestProgram();
    static constexpr int kHeldFileWait = 200;
    ~TestProgram();

    QString root() const { return dir_.path(); }  // the shared parent folder
    QString folder() const;                       // the program folder
    QString path(const QString& name) const;      // a file in the program folder

    // Creates "Quintara.rbd" with the full schema and opens it as the exam database, without
    // disk syncs.
    db::Database& openDatabase();
    // A second connection that holds the exam database locked (BEGIN EXCLUSIVE), as another
    // program would, until it is destroyed. See HeldFile for the checks of a user action.
    [[nodiscard]] db::Database lockedByAnother();
    // The user's next action begins: the layer forgets that the file was found held and that
    // a database message was shown (in the program, the return to the event loop does this).
    void nextAction();
    // Runs a statement on the exam database and fails the test when it fails.
    void exec(const QString& sql, const QVariantList& values = {});
    // Inserts one row: columns and values.
    void insert(const QString& table, const QVariantMap& row);
    qint64 count(const QString& table, const QString& where = {}, const QVariantList& values = {});
    // Every row of the table in stored order, one text each (values joined by "|").
    QStringList rows(const QString& table);
    // Every row of every table: each table's name ("-- Kurse"), then its rows as above.
    QStringList everyRow();

  private:
    QTemporaryDir dir_;
};

// Another program holding the exam file while the user works, and the rules that every window
// keeps then: one wait at the most, at most one message (the held-file one, and only after the
// wait), no stored row changed, and once the file is free the same action stores what was on
// screen. How long an action takes is no check of a test (a busy machine is slow): the waits
// are counted instead.
//
//     HeldFile held(program, dialogs, {"SperrungLehrer"});    // pictures the rows, then holds
//     QVERIFY2(held.act([&] { QTest::mouseClick(save, Qt::LeftButton); }), qPrintable(held.why()));
//     QCOMPARE(held.messages(), 1);
//     held.release();
//     QVERIFY2(held.act([&] { chooseNextDay(); }), qPrintable(held.why()));  // no message now
//     QVERIFY(held.unchanged());                               // nothing written from memory
class HeldFile {
  public:
    // Takes the picture of the tables' rows, then holds the file.
    HeldFile(TestProgram& program, ScriptedDialogs& dialogs, const QStringList& tables = {});

    // Runs one user action (the action ends afterwards). True when it waited for the held file
    // once at the most and showed at most one message: while the file is held the held-file
    // message, and that only after its statement had waited; while it is free none. Other
    // dialogs (a question before saving) are expected by the test as usual.
    [[nodiscard]] bool act(const std::function<void()>& action);
    // What broke in the last act; the messages it showed; its statements that waited.
    QString why() const { return why_; }
    int messages() const { return messages_; }
    int waits() const { return waits_; }

    // Whether the tables hold the rows of the picture.
    [[nodiscard]] bool unchanged();
    // Takes the picture anew (after an action that was meant to store).
    void picture();

    bool holding() const { return holding_; }
    void release();
    void hold();

  private:
    QStringList rows();

    TestProgram& program_;
    ScriptedDialogs& dialogs_;
    QStringList tables_;
    QStringList picture_;
    db::Database other_;
    bool holding_ = false;
    QString why_;
    int messages_ = 0;
    int waits_ = 0;
};
