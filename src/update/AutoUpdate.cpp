/*
 * Turns raw input (a server's answer, an address, a picked folder, an installer name from the
 * settings) into a checked value or a message to show. For the version check, readVersionFile
 * decodes the bytes, cuts the values out with ParseKey and compares the dates; newerVersionMessage
 * then words a newer finding. Failures come back as an invalid URL, empty bytes or a message text.
 * Only takeBackupFolder changes anything lasting: it can create a folder and store its path in
 * g.SicherungsPfad.
 */
#include "update/AutoUpdate.h"

#include "scheduling/DatumZeit.h"
#include "shell/Prefs.h"
#include "shell/Settings.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>

using globalsModule::g;

namespace update {

namespace {

const QString kBackupFolder = QStringLiteral("Sicherungskopien");

// A name in the folder that means the backup folder: the exact name first, else one that
// differs only in letter case.
QString backupFolderIn(const QDir& folder) {
    if (QFileInfo(folder.filePath(kBackupFolder)).exists()) return folder.filePath(kBackupFolder);
    // Where the file system tells letter case apart, this finds an existing "sicherungskopien" so
    // that no second folder appears beside it. If nothing matches, the returned path does not
    // exist yet and takeBackupFolder creates it.
    const QStringList entries = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(kBackupFolder, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    return folder.filePath(kBackupFolder);
}

// Refuses both kinds of slash and the dot names, so that a name joined to a folder by filePath
// stays directly inside it.
bool bareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

}  // namespace

QString versionDate() {
    return QStringLiteral("06.04.2020");
}

QString noUpdateInformationText() {
    return QStringLiteral("Kein Zugriff auf Information über Updates.");
}

QString currentVersionText() {
    return QStringLiteral("Sie benutzen die aktuelle Version.");
}

QString noInternetText() {
    return QStringLiteral("Kein Zugriff auf das Internet");
}

// An address without a scheme is refused as well, since its scheme is empty and matches neither of
// the two.
QUrl webUrl(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return {};
    return url;
}

QUrl mailUrl(const QString& address) {
    const QString to = address.trimmed();
    if (to.isEmpty()) return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // As the path, a "?" is part of the address and starts no header.
    url.setPath(to, QUrl::DecodedMode);
    return url;
}

QUrl documentUrl(const QString& server, const QString& path) {
    QUrl url = webUrl(server);
    if (!url.isValid()) return {};
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    // The appended path brings its own leading slash: a base of "/a//" is cut to "/a" and with
    // "/updates/x" gives "/a/updates/x". Query and fragment of the server address are cleared
    // because they would end up behind the document's name.
    url.setPath(base + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QString ParseKey(const QString& tag, const QString& document) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype start = document.indexOf(open);
    const qsizetype end = document.indexOf(close);
    if (start < 0 || end < 0) return {};
    // The opening version3 tag has 10 characters: found at 0, the value starts at 10, and a
    // closing tag at 20 yields the 10 characters of a date.
    const qsizetype from = start + open.size();
    if (end < from) return {};
    return document.mid(from, end - from);
}

VersionFile readVersionFile(const QByteArray& answer, const QDate& ownVersion) {
    const QString text = TextFile::decode(answer, TextFile::Encoding::Utf8);
    VersionFile file;
    file.UpdateVersion = ParseKey(QStringLiteral("version3"), text);
    // Blanks or a line end around the date do not make it unreadable.
    const QDate found = DatumZeit::readDay(file.UpdateVersion.trimmed());
    // The finding stays NoInformation here, although UpdateVersion already holds the unreadable
    // text.
    if (!found.isValid()) return file;
    // An equal date counts as current. The name, description and address are left empty in that
    // case.
    if (found <= ownVersion) {
        file.finding = VersionFile::Finding::Current;
        return file;
    }
    file.finding = VersionFile::Finding::Newer;
    file.UpdateName = ParseKey(QStringLiteral("name3"), text);
    file.UpdateDescription = ParseKey(QStringLiteral("description3"), text);
    file.UpdateURL = ParseKey(QStringLiteral("url4"), text);
    return file;
}

QString newerVersionMessage(const VersionFile& file) {
    return file.UpdateName + QLatin1Char('\n') + QStringLiteral("Neue Version vom ") +
           file.UpdateVersion + QLatin1Char(':') + QStringLiteral("\n\n") + file.UpdateDescription;
}

QByteArray rtfDocument(const QByteArray& answer) {
    // A view onto the answer: skipping bytes copies nothing, and only the accepted document is
    // copied at the end.
    QByteArrayView rest(answer);
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
    while (!rest.isEmpty() && (rest.front() == ' ' || rest.front() == '\t' ||
                               rest.front() == '\r' || rest.front() == '\n'))
        rest = rest.sliced(1);
    return rest.startsWith("{\\rtf") ? rest.toByteArray() : QByteArray();
}

QString takeBackupFolder(const QString& picked, bool& changed) {
    changed = false;
    const QFileInfo pickedInfo(QDir::cleanPath(picked));
    // Picking the backup folder itself and picking the folder that holds it come to the same.
    const bool isBackupFolder =
        pickedInfo.fileName().compare(kBackupFolder, Qt::CaseInsensitive) == 0;
    const QString taken =
        isBackupFolder ? pickedInfo.absolutePath() : pickedInfo.absoluteFilePath();
    // A pick that is no existing folder ends without a message and with changed still false.
    if (taken.isEmpty() || !QFileInfo(taken).isDir()) return {};

    const QString candidate =
        isBackupFolder ? pickedInfo.absoluteFilePath() : backupFolderIn(QDir(taken));
    if (!QFileInfo(candidate).isDir()) {
        // Something other than a folder may already have this name, and then mkdir is not tried.
        // One level is enough for mkdir, since the folder above was checked before.
        if (QFileInfo::exists(candidate) || !QDir().mkdir(candidate))
            return QStringLiteral("Der Ordner 'Sicherungskopien' konnte nicht angelegt werden.");
    } else if (QDir::toNativeSeparators(candidate) == g.SicherungsPfad) {
        return {};
    }
    // Stored with native separators, the same form the comparison above uses; a different form
    // would make an unchanged choice look new.
    g.SicherungsPfad = QDir::toNativeSeparators(candidate);
    globalsModule::Prefspeichern();
    changed = true;
    return {};
}

QString findInstaller(int edition, QString& path) {
    path.clear();
    const QString name =
        Settings::value(edition == 2 ? "InstallerSEKII" : "InstallerSEKI").trimmed();
    const QDir programFolder(globalsModule::programFolder());
    // A program folder at the root has no folder above it to search, so it ends in the not-found
    // message, like an unusable name.
    if (bareFileName(name) && !programFolder.isRoot()) {
        const QFileInfo installer(QDir(globalsModule::parentFolder()).filePath(name));
        if (installer.exists()) {
            // A file that exists but cannot be run gets its own message, and path stays empty.
            if (!installer.isFile() || !installer.isExecutable()) return installerStartFailedText();
            path = installer.absoluteFilePath();
            return {};
        }
    }
    return QStringLiteral("Installationsprogramm konnte nicht gefunden werden.") +
           QLatin1Char('\n') +
           QStringLiteral(
               "'Das Installationsprogramm muss in der selben Ebene wie der Ordner 'Quintara' "
               "liegen.");
}

QString installerStartFailedText() {
    return QStringLiteral("Das Installationsprogramm konnte nicht gestartet werden.");
}

}  // namespace update
