#pragma once

// Backup copies of the exam database and the end of a run.

#include <QDateTime>
#include <QString>
#include <functional>

namespace globalsModule {

// "Quintara(dd.MM. hh.mm).rbd" for the given moment.
QString backupFileName(const QDateTime& when);
// The first name in folder that no entry holds yet (a file, a folder, a link, one whose target
// is gone too): the backup name, else with "-2", "-3"... before the extension.
QString uniqueBackupPath(const QString& folder, const QDateTime& when);

// Removes what a backup copy cut short before it got its name (a kill, a power cut) left in the
// backup folder: the copy's hidden temporary file, and no other file.
void removeLeftoverCopies();

// What follows a backup copy: the run goes on (the copy before an import), or it ends (the start
// window's "Sicherungskopie + Ende"), and a copy refused then cannot be tried again.
enum class AfterCopy { RunGoesOn, RunEnds };
// Makes one backup copy and reports every outcome by message boxes.
void Sicherungskopie(AfterCopy after = AfterCopy::RunGoesOn);
// The steps of a backup copy's check, for tests of what another program does meanwhile: Opened,
// the checking connection is open and has read nothing; Looked, it has looked at the schema and
// not yet at the pages. *hook runs at each. The caller keeps the function alive; nullptr ends it.
enum class CheckStep { Opened, Looked };
void setCheckHook(const std::function<void(CheckStep)>* hook);
// Lets the user choose the backup folder; returns the (new or old) path.
QString OrdnerSicherungskopien();
// Ends the run: closes the database and offers the backup copy once per run.
void ProgrEnde();

}  // namespace globalsModule
