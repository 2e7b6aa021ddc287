#pragma once

// A temporary program folder ("<tmp>/Quintara", with the shipped pictures in "resources")
// with everything process-wide reset, and helpers for a small exam database in it.

#include "shell/Database.h"

#include <QTemporaryDir>
#include <QVariantList>

class TestProgram {
  public:
    // Resets everything process-wide (App::resetProcessState) and points the program folder
    // here; ending it resets again, which closes the connections and deletes open windows.
    TestProgram();
    ~TestProgram();

    QString root() const { return dir_.path(); }  // the shared parent folder
    QString folder() const;                       // the program folder
    QString path(const QString& name) const;      // a file in the program folder

    // Creates "Quintara.rbd" with the full schema and opens it as the exam database, without
    // disk syncs.
    db::Database& openDatabase();
    // A second connection that holds the exam database locked (BEGIN EXCLUSIVE), as another
    // program would, until it is destroyed.
    [[nodiscard]] db::Database lockedByAnother();
    // Runs a statement on the exam database and fails the test when it fails.
    void exec(const QString& sql, const QVariantList& values = {});
    // Inserts one row: columns and values.
    void insert(const QString& table, const QVariantMap& row);
    qint64 count(const QString& table, const QString& where = {}, const QVariantList& values = {});

  private:
    QTemporaryDir dir_;
};
