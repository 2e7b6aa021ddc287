#include "shell/Settings.h"

#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStringList>

namespace Settings {

namespace {

struct Key {
    const char* name;
    const char* builtIn;  // nullptr: none
};

// clang-format off
const Key kKeys[] = {
    {"Dateischluessel",     "Q7rt"},
    {"Datenbankschluessel", "pelmo"},
    {"UpdateServer",        nullptr},
    // The About window: the maker's name and town, web and mail address, and the file names
    // of the two editions' installers in the folder above the program folder.
    {"Hersteller",          nullptr},
    {"Webadresse",          nullptr},
    {"Mailadresse",         nullptr},
    {"InstallerSEKI",       nullptr},
    {"InstallerSEKII",      nullptr},
};
// clang-format on

struct Loaded {
    bool done = false;
    QString folder;
    QHash<QString, QString> values;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

void ensureLoaded() {
    if (!loaded().done || loaded().folder != globalsModule::programFolder()) load();
}

QByteArray bytes(const char* key) {
    return value(key).toUtf8();
}

}  // namespace

void load() {
    Loaded& state = loaded();
    state.done = true;
    state.folder = globalsModule::programFolder();
    state.values.clear();
    const QString path = QDir(state.folder).filePath(QStringLiteral("Quintara.ini"));
    if (!QFileInfo::exists(path)) return;
    const QSettings file(path, QSettings::IniFormat);
    for (const Key& key : kKeys) {
        const QVariant v = file.value(QString::fromLatin1(key.name));
        // An unquoted comma makes the INI reader split the value into a list.
        const QString text = v.typeId() == QMetaType::QStringList
                                 ? v.toStringList().join(QLatin1Char(','))
                                 : v.toString();
        if (!text.isEmpty()) state.values.insert(QString::fromLatin1(key.name), text);
    }
}

QString value(const char* key) {
    ensureLoaded();
    const QString name = QString::fromLatin1(key);
    if (const auto it = loaded().values.constFind(name); it != loaded().values.cend()) return *it;
    for (const Key& k : kKeys)
        if (name == QLatin1String(k.name))
            return k.builtIn ? QString::fromUtf8(k.builtIn) : QString();
    return {};
}

QByteArray fileKey() {
    return bytes("Dateischluessel");
}

QByteArray databaseKey() {
    return bytes("Datenbankschluessel");
}

QString updateServer() {
    return value("UpdateServer");
}

}  // namespace Settings
