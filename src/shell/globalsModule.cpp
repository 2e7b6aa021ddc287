/*
 * Holds the shared state g and the setters that announce changes to it. A change of year group
 * passes mayChangeTo(), is written to g and is then signalled; yearGroupChanged carries no data,
 * so a receiver reads g itself. Writing g directly, as resetState() does, signals nothing. The
 * confirmations only word a Decision and count nothing but the action button as yes.
 */
#include "shell/globalsModule.h"

#include "shell/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace globalsModule {

State g;

void resetState() {
    // The whole struct is replaced, so the folder is carried over by hand; any other member that
    // must outlive a reset needs the same.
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

namespace {
YearGroupGuard& guard() {
    static YearGroupGuard guardFunction;
    return guardFunction;
}

// The guard is asked only when one is installed and the name differs: with "A" current, choosing
// "A" passes unasked, though the setters still emit their signal.
[[nodiscard]] bool mayChangeTo(const QString& jhrg) {
    return jhrg == g.Jhrg || !guard() || guard()(jhrg);
}
}  // namespace

void setYearGroupGuard(YearGroupGuard newGuard) {
    guard() = std::move(newGuard);
}

bool setYearGroup(const QString& jhrg) {
    if (!mayChangeTo(jhrg)) return false;
    g.Jhrg = jhrg;
    emit Notifier::instance().yearGroupChanged();
    return true;
}

void setKindFlags(bool abi, bool seki, bool pl) {
    g.AbiOk = abi;
    g.SEKIOk = seki;
    g.PLOk = pl;
    emit Notifier::instance().yearGroupChanged();
}

bool setYearGroup(const QString& jhrg, bool abi, bool seki, bool pl) {
    if (!mayChangeTo(jhrg)) return false;
    g.Jhrg = jhrg;
    // Name and flags are all written before the single signal, so its receivers never see the new
    // name beside the old kind.
    g.AbiOk = abi;
    g.SEKIOk = seki;
    g.PLOk = pl;
    emit Notifier::instance().yearGroupChanged();
    return true;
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
    // The argument is the front part of a compound: "Schüler" gives "Sollen Schülerdaten wirklich
    // importiert werden?".
    d.message =
        QStringLiteral("Sollen ") + what + QStringLiteral("daten wirklich importiert werden?");
    d.explanation = QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden.");
    d.actionCaption = QStringLiteral("Import");
    d.cancelCaption = QStringLiteral("Abbruch");
    return Dialogs::decide(d) == Choice::Action;
}

}  // namespace globalsModule
