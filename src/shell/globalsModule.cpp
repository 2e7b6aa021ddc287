#include "shell/globalsModule.h"

#include "shell/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace globalsModule {

State g;

void resetState() {
    const QString folder = g.programFolder;
    g = State{};
    g.programFolder = folder;
}

QString programFolder() {
    if (g.programFolder.isEmpty()) g.programFolder = QCoreApplication::applicationDirPath();
    return g.programFolder;
}

void setProgramFolder(const QString& folder) {
    g.programFolder = QDir(folder).absolutePath();
}

QString parentFolder() {
    QDir d(programFolder());
    d.cdUp();
    return d.absolutePath();
}

Notifier& Notifier::instance() {
    static Notifier n;
    return n;
}

void setYearGroup(const QString& jhrg) {
    g.Jhrg = jhrg;
    emit Notifier::instance().yearGroupChanged();
}

void setKindFlags(bool abi, bool seki, bool pl) {
    g.AbiOk = abi;
    g.SEKIOk = seki;
    g.PLOk = pl;
    emit Notifier::instance().yearGroupChanged();
}

void setYearGroup(const QString& jhrg, bool abi, bool seki, bool pl) {
    g.Jhrg = jhrg;
    g.AbiOk = abi;
    g.SEKIOk = seki;
    g.PLOk = pl;
    emit Notifier::instance().yearGroupChanged();
}

void setMenuText(const QString& itemName, const QString& text) {
    g.menuTexts.insert(itemName, text);
    emit Notifier::instance().menuTextChanged(itemName);
}

QString menuText(const QString& itemName) {
    return g.menuTexts.value(itemName);
}

bool ConfirmDelete(const QString& what) {
    Decision d;
    d.message = QStringLiteral("Soll") + what + QStringLiteral(" wirklich gelöscht werden?");
    d.explanation = QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden.");
    d.actionCaption = QStringLiteral("Löschen");
    d.cancelCaption = QStringLiteral("Abbruch");
    return Dialogs::decide(d) == Choice::Action;
}

bool ConfirmImport(const QString& what) {
    Decision d;
    d.message =
        QStringLiteral("Sollen ") + what + QStringLiteral("daten wirklich importiert werden?");
    d.explanation = QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden.");
    d.actionCaption = QStringLiteral("Import");
    d.cancelCaption = QStringLiteral("Abbruch");
    return Dialogs::decide(d) == Choice::Action;
}

}  // namespace globalsModule
