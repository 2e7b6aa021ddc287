#include "shell/Startup.h"

#include "shell/Backup.h"
#include "shell/Dialogs.h"
#include "shell/FilePath.h"
#include "shell/NewFile.h"
#include "shell/Prefs.h"
#include "shell/Settings.h"
#include "shell/globalsModule.h"

#include <langinfo.h>
#include <QDir>
#include <QFileInfo>
#include <ctime>
#include <optional>

namespace Startup {

using globalsModule::g;

namespace {

struct TableDef {
    const char* name;
    const char* columns;  // "Name Type, Name Type, ..."
};

// Column order and the declared type spellings are part of the file format.
const TableDef kTables[] = {
    {"Jahrgaenge",
     "JahrgNummer Integer, Jahrgang VarChar, JhrgArt VarChar, Schule VarChar, SchuleKurz VarChar, "
     "Schulform VarChar, Jahr Integer, Raster Integer, mLaenge Integer, mLaengePP Integer, "
     "Berat1 integer, Berat2 integer, Berat3 integer, Berat4 integer, Berat5 integer, "
     "BeratPP integer, mBeginn VarChar, mEnde VarChar, sBeginn VarChar, Faecher VarChar, "
     "Text1 VarChar, Text2 VarChar, Text3 VarChar"},
    {"Schueler",
     "Jahrgang VarChar, SchNummer Integer, Vorname VarChar, Name VarChar, Klasse VarChar, "
     "Tutor VarChar, Stufe VarChar, SchSchule VarChar, PF1 VarChar, L1 VarChar, "
     "KursNummer1 Integer, PF2 VarChar, L2 VarChar, KursNummer2 Integer, PF3 VarChar, "
     "L3 VarChar, KursNummer3 Integer, PF4 VarChar, L4 VarChar, KursNummer4 Integer, "
     "PF5 VarChar, L5 VarChar, KursNummer5 Integer, PF6 VarChar, L6 VarChar, "
     "KursNummer6 Integer, Praes Integer, Abschl VarChar, Niv1 VarChar, Niv2 VarChar, "
     "Niv3 VarChar"},
    {"Faecher", "FachKuerzel VarChar, Fachname VarChar"},
    {"Raeume", "RaumKuerzel VarChar, RaumName VarChar, Art Varchar, Kapaz integer"},
    {"Kurse",
     "Jahrgang VarChar, KursNummer Integer, KursArt VarChar, FachKuerzel VarChar, "
     "KursNr VarChar, LehrerKuerzel VarChar, Tag VarChar, Zeit VarChar, sLaenge Integer, "
     "Raum VarChar, Stufe VarChar, KursSchZ Integer"},
    {"Pruefungen",
     "PruefNummer Integer, Jahrgang VarChar, PruefArt integer, GruppNr integer, "
     "SchNummer Integer, Fach VarChar, Abschl VarChar, PrF Integer, Ref VarChar, "
     "Korref VarChar, Vors VarChar, PruefNrSch1 Integer, PruefNrSch2 Integer, "
     "PruefNrSch3 Integer, PruefNrSch4 Integer, PruefNrSch5 Integer, Tag VarChar, "
     "Zeit VarChar, Raum VarChar, VorbRaum VarChar, Zusatz VarChar, PLaenge integer, "
     "PAnzSch Integer, BLaenge integer"},
    {"PruefRaeume",
     "RaumNummer Integer, Jahrgang VarChar, RaumKuerzel VarChar, RaumName VarChar, "
     "Kapaz Integer, RaumP VarChar, RaumB VarChar"},
    {"Lehrer", "LehrerKuerzel VarChar, LehrerName VarChar, LehrerAnrede VarChar"},
    {"Ausschuss",
     "AusschNummer Integer, Jahrgang VarChar, FachKuerzel VarChar, Ref VarChar, Kor VarChar, "
     "Vrs VarChar, VorbRaum VarChar, SchZahl integer"},
    {"SperrungLehrer",
     "SperrNummer integer, LehrerKuerzel VarChar, Jahrgang VarChar, Jahr Integer, "
     "Tag VarChar, vonZeit VarChar, Raum VarChar, Art VarChar"},
    {"Zeiten", "Jahrgang VarChar, AufsZeiten VarChar, sTage VarChar, mTage VarChar"},
    {"SLtng", "SLNummer Integer, Jahrgang VarChar, Tag VarChar, Raum VarChar, SL VarChar"},
    {"DatenSchrftl",
     "Jahrgang VarChar, Fach VarChar, Niveau VarChar, Tag VarChar, Uebergabe VarChar, "
     "Ruestzeit VarChar, Lesezeit VarChar, Aufgaben VarChar, Bearbeitungszeit1 VarChar, "
     "Bearbeitungszeit2 VarChar"},
};

void displayDatabaseError(const db::Database& database) {
    Dialogs::message(db::errorText(QString::number(database.errorCode()) + QStringLiteral("\n\n") +
                                   database.errorMessage()));
}

QString notAFileText(const QString& path) {
    return QStringLiteral("Unter ") + path +
           QStringLiteral(
               " liegt keine Datei, sondern ein Ordner, ein Gerät oder eine Pipe. Die "
               "Prüfungsdatenbank kann dort nicht geöffnet werden.");
}

}  // namespace

QStringList tableNames() {
    QStringList names;
    for (const auto& t : kTables) names << QString::fromLatin1(t.name);
    return names;
}

QString createStatement(const QString& table) {
    for (const auto& t : kTables)
        if (table == QLatin1String(t.name))
            return QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(QLatin1String(t.name), QLatin1String(t.columns));
    return {};
}

QString systemShortDate(const QDate& day) {
    std::tm tm{};
    tm.tm_year = day.year() - 1900;
    tm.tm_mon = day.month() - 1;
    tm.tm_mday = day.day();
    tm.tm_wday = day.dayOfWeek() % 7;
    tm.tm_yday = day.dayOfYear() - 1;
    char buffer[128];
    const size_t n = std::strftime(buffer, sizeof buffer, nl_langinfo(D_FMT), &tm);
    return QString::fromLocal8Bit(buffer, qsizetype(n));
}

bool dateFormatTooShort(const QString& shortDate) {
    return shortDate.size() < 9;
}

QString Contents::missingTable() const {
    for (const QString& table : tableNames())
        if (table != QLatin1String("DatenSchrftl") && !tables.contains(table, Qt::CaseInsensitive))
            return table;
    return {};
}

std::optional<Contents> readContents(db::Database& database) {
    Contents contents;
    db::Query probe = database.select(QStringLiteral("SELECT type, name FROM sqlite_master"));
    while (probe.next()) {
        contents.objects << probe.text(QStringLiteral("name"));
        if (probe.text(QStringLiteral("type")) == QLatin1String("table"))
            contents.tables << probe.text(QStringLiteral("name"));
    }
    if (!probe.ok()) return std::nullopt;
    return contents;
}

std::optional<bool> pagesSound(db::Database& database) {
    db::Query check = database.select(QStringLiteral("PRAGMA quick_check"));
    const bool sound = check.next() && check.text(0) == QLatin1String("ok");
    if (!check.ok()) return std::nullopt;
    return sound;
}

bool createSchema(db::Database& database) {
    db::UnitOfWork unit(database);
    for (const QString& table : tableNames()) unit.exec(createStatement(table));
    return unit.commit();
}

bool migrate(db::Database& database) {
    db::UnitOfWork unit(database);
    // A probe that could not read has stopped the unit: nothing is added then.
    const auto lacks = [](db::Answer has) { return has == db::Answer::No; };
    if (lacks(database.hasColumn(QStringLiteral("Pruefungen"), QStringLiteral("BLaenge"))))
        unit.exec(QStringLiteral("ALTER TABLE Pruefungen ADD Column BLaenge Integer"));
    if (lacks(database.hasColumn(QStringLiteral("Pruefungen"), QStringLiteral("Abschl"))))
        unit.exec(QStringLiteral("ALTER TABLE Pruefungen ADD Column Abschl VarChar"));
    if (lacks(database.hasColumn(QStringLiteral("Schueler"), QStringLiteral("Niv1")))) {
        unit.exec(QStringLiteral("ALTER TABLE Schueler ADD Column Niv1 VarChar"));
        unit.exec(QStringLiteral("ALTER TABLE Schueler ADD Column Niv2 VarChar"));
        unit.exec(QStringLiteral("ALTER TABLE Schueler ADD Column Niv3 VarChar"));
    }
    if (lacks(database.hasTable(QStringLiteral("DatenSchrftl"))))
        unit.exec(createStatement(QStringLiteral("DatenSchrftl")));
    return unit.commit();
}

QString damagedText(const QString& file) {
    return QStringLiteral("Die Prüfungsdatenbank ") + file +
           QStringLiteral(
               " ist beschädigt: Ein Teil der Daten ist fehlerhaft oder nicht lesbar. Bitte das "
               "Programm beenden und die Datei durch die letzte unbeschädigte Sicherungskopie aus "
               "dem Ordner ") +
           g.SicherungsPfad + QStringLiteral(" ersetzen.");
}

namespace {

QString defaultExamFile() {
    return QDir(globalsModule::programFolder()).filePath(QStringLiteral("Quintara.rbd"));
}

// The exam file: the one at the stored path, else "Quintara.rbd" in the program folder, else
// the one the user chooses. Nothing when the user cancelled the choice or chose no file that
// exists. Whatever is there counts as found, links followed: a folder, a pipe or a device of that
// name is refused when it is opened rather than passed over for another file.
std::optional<QString> findExamFile() {
    const QString defaultFile = defaultExamFile();
    if (!g.DBPfad.isEmpty() && QFileInfo::exists(g.DBPfad)) return g.DBPfad;
    if (QFileInfo::exists(defaultFile)) return defaultFile;
    FileRequest request;
    request.title =
        QStringLiteral("Wählen Sie die Prüfungsdatenbank (Quintara.rbd) oder 'Abbrechen'.");
    request.initialFolder = globalsModule::programFolder();
    request.fileType = QStringLiteral("rbd");
    const QString chosen = Dialogs::seam().openFile(request);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return std::nullopt;
    return chosen;
}

// Opens the connection on file, or creates file when there is none. False after the message,
// which names the file as named.
bool openOrCreate(db::Database& database, const QString& file, const QString& named) {
    const bool exists = QFileInfo::exists(file);
    // Never handed to SQLite: opening a device may act on it, a pipe blocks, and SQLite would
    // write its journal beside it.
    if (exists && !FilePath::isRegularFile(file)) {
        db::showError(notAFileText(named));
        return false;
    }
    if (!exists) {
        if (database.open(file, db::Database::ReadWriteCreate)) return true;
        Dialogs::message(
            QStringLiteral("Datenbankfehler\n\nFehler beim Einrichten der Datenbank."));
        return false;
    }
    if (database.open(file, db::Database::ReadWrite)) return true;
    displayDatabaseError(database);
    return false;
}

// A file without any schema object gets the schema; one that lacks a table of an exam file is
// refused. False after the message, which names the file as named.
bool createOrRefuse(db::Database& database, const Contents& contents, const QString& named) {
    if (contents.objects.isEmpty()) {
        // New, emptied or left empty by a failed creation. A half-made schema would leave the
        // program working on a broken file.
        return createSchema(database);
    }
    if (const QString missing = contents.missingTable(); !missing.isEmpty()) {
        // Another program's file is left exactly as it is, and its path is not remembered.
        db::showError(QStringLiteral("Die Datei ") + named +
                      QStringLiteral(" ist keine Prüfungsdatenbank: Es fehlt die Tabelle '") +
                      missing + QStringLiteral("'."));
        return false;
    }
    return true;
}

// The first read of the file failed: a damaged file is named with the backup folder too.
void reportUnread(const db::Database& database, const QString& named) {
    if (database.held()) {
        db::showError(database.errorMessage());
        return;
    }
    displayDatabaseError(database);
    if (database.foundDamaged()) Dialogs::message(damagedText(named));
}

// Looks at every page of the file, reading only: a damaged file is told before anything is
// written to it, and never repaired, so that a backup copy can take its place. False when it is
// damaged: the start ends, so that no save, migration or backup copy touches it.
bool checkPages(db::Database& database, const QString& named) {
    if (pagesSound(database) == true) return true;
    // Held by another program: not known to be damaged, and the start goes on.
    if (database.held()) {
        db::showError(database.errorMessage());
        return true;
    }
    Dialogs::message(damagedText(named));
    return false;
}

}  // namespace

bool openExamDatabase() {
    const std::optional<QString> found = findExamFile();
    // After a cancelled choice (or one of no file) the connection is on the program folder's
    // file, created when missing.
    const QString file = found.value_or(defaultExamFile());
    // The path of the file actually in use: a stored path as it stands, never cleaned of "..",
    // which behind a linked folder would name another file.
    const QString opened = QDir::toNativeSeparators(FilePath::absoluteAsItStands(file));
    // DBPfad is the file that backup copies take. After a cancelled choice it keeps the stored
    // path, which then differs from the connection's file: it still names the plan on a drive
    // that is away at this start, so that the next start finds the plan once the drive is back.
    // This run's backup copies find no file there, or not the one opened, and are refused.
    if (found) g.DBPfad = opened;

    db::Database& database = g.PruefungDB;
    // The start's messages name the file opened: after a cancelled choice that is not the one
    // DBPfad names, and something may have been put in the program folder while the chooser was
    // open.
    if (!openOrCreate(database, file, opened)) return false;
    // Read before anything is written to the file: a damaged file or one that is no SQLite
    // database fails here.
    const std::optional<Contents> contents = readContents(database);
    if (!contents) reportUnread(database, opened);
    if (!contents || !createOrRefuse(database, *contents, opened) ||
        (!contents->objects.isEmpty() && !checkPages(database, opened))) {
        database.close();
        return false;
    }

    globalsModule::Prefspeichern();
    // A failed migration has said so and rolled back; start-up goes on all the same.
    static_cast<void>(migrate(database));
    return true;
}

bool run(const Hooks& hooks) {
    const QString shortDate =
        hooks.shortDate ? hooks.shortDate() : systemShortDate(QDate::currentDate());
    if (dateFormatTooShort(shortDate)) {
        Dialogs::message(
            QStringLiteral("Das Datum in den Systemeinstellungen des Computers hat ein falsches "
                           "Format. Wichtig!!! "
                           "Bitte vor einer Dateneingabe alle Formate auf '11.12.2011' o.ä. (Jahr "
                           "4-stellig) ändern."));
    }

    Settings::load();
    // What a write of the preferences cut short by a kill or a power cut left.
    NewFile::removeLeftoverReplacements(globalsModule::prefsPath());
    globalsModule::loadPrefs();
    // What a backup copy cut short left: a hidden copy of the whole file.
    globalsModule::removeLeftoverCopies();
    globalsModule::setMenuText(QStringLiteral("UpdateSuche"),
                               g.updatesuchen ? QStringLiteral("Beim Start nach Update suchen")
                                              : QStringLiteral("keine Updatesuche"));

    if (!openExamDatabase()) return false;

    globalsModule::loadPrefs();
    if (hooks.fillSubmenus) hooks.fillSubmenus();

    if (g.updatesuchen && hooks.updateCheck) {
        g.start1 = true;
        hooks.updateCheck();
    } else {
        g.start1 = false;
        if (hooks.showStartWindow) hooks.showStartWindow();
    }
    return true;
}

}  // namespace Startup
