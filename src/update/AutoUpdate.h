#pragma once

// The decisions of the update check, the change notes and the About window's actions, apart
// from the network and the windows: reading the version file, comparing its date with the
// program's own, the server's addresses, and the checks of the backup folder and the
// edition installers, each returning its reason.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>

namespace update {

// The program's own version date, shown in the About window.
QString versionDate();

// The documents on the update server.
inline constexpr char kVersionFilePath[] = "/autoupdate/index.txt";
inline constexpr char kChangeNotesPath[] = "/updates/AenderungenQuintara.rtf";

// The messages of the check.
QString noUpdateInformationText();  // "Kein Zugriff auf Information über Updates."
QString currentVersionText();       // "Sie benutzen die aktuelle Version."
QString noInternetText();           // "Kein Zugriff auf das Internet"

// The address of a document on the update server: the server's http or https address with the
// path appended. Invalid for an empty address or one of another kind, which then counts as a
// server that cannot be reached.
QUrl documentUrl(const QString& server, const QString& path);

// The maker's web address as a link: an http or https address only, else invalid.
QUrl webUrl(const QString& address);
// A new mail to the maker's mail address: a mailto link whose address cannot add headers or
// attachments; invalid when no address is set.
QUrl mailUrl(const QString& address);

// Fetches a document from the update server. An empty result means that nothing usable
// arrived (no answer, a failed connection, an error status, an answer too large or too slow).
class Fetcher {
  public:
    virtual ~Fetcher() = default;
    virtual QByteArray get(const QString& path) = 0;
};

// The text between the first <tag> and the first </tag> of the document, exactly as it stands.
// "" when either tag is missing or the closing tag comes first.
QString ParseKey(const QString& tag, const QString& document);

// What the version file says, compared with the program's own version date.
struct VersionFile {
    enum class Finding { NoInformation, Newer, Current };
    Finding finding = Finding::NoInformation;
    QString UpdateVersion;  // the version3 value as it stands
    // Set only for a newer version.
    QString UpdateURL;
    QString UpdateName;
    QString UpdateDescription;
};
VersionFile readVersionFile(const QByteArray& answer, const QDate& ownVersion);

// The newer-version dialog: name, "Neue Version vom " date ":", an empty line, description.
QString newerVersionMessage(const VersionFile& file);

// The RTF document of an answer, from its "{\rtf" on (blanks or a byte-order mark before it are
// dropped); empty when the answer is no RTF document, such as an error page of a server.
QByteArray rtfDocument(const QByteArray& answer);

// The About window's choice of the backup folder, given the folder the user picked: the
// "Sicherungskopien" in it, or the picked folder itself when it has that name (in any letter
// case), is created when missing and stored with the preferences when it differs from the
// stored path. Returns the message to show (the folder could not be created), else "";
// changed tells whether the stored path is new.
QString takeBackupFolder(const QString& picked, bool& changed);

// The installer of an edition (2: upper-secondary, any other: lower-secondary) in the folder
// above the program folder, named by the settings "InstallerSEKII" and "InstallerSEKI" as a
// bare file name. Returns the message to show when it cannot be started (missing, or no
// program), else "" with its path.
QString findInstaller(int edition, QString& path);
// The message when starting the installer failed.
QString installerStartFailedText();

}  // namespace update
