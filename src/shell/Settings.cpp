#include "shell/Settings.h"

#include "shell/TextFile.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QHash>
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

// A value as QSettings writes it: quoted parts are taken as they stand, backslash escapes
// stand for their character, and an unquoted comma, which makes QSettings a list, stays a
// comma between the trimmed items.
QString iniValue(const QString& raw) {
    QStringList items;
    QString item;
    qsizetype kept = 0;  // the item's length up to its last quoted or escaped character
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            kept = item.size();
        } else if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar e = raw.at(++i);
            item += e == QLatin1Char('n')   ? QChar(u'\n')
                    : e == QLatin1Char('t') ? QChar(u'\t')
                    : e == QLatin1Char('r') ? QChar(u'\r')
                                            : e;
            kept = item.size();
        } else if (c == QLatin1Char(',') && !quoted) {
            items << item.left(kept);
            item.clear();
            kept = 0;
        } else if (quoted) {
            item += c;
            kept = item.size();
        } else if (!item.isEmpty() || !c.isSpace()) {
            item += c;
            if (!c.isSpace()) kept = item.size();
        }
    }
    items << item.left(kept);
    return items.join(QLatin1Char(','));
}

// The keys of the general section (or of none) of an INI text.
QHash<QString, QString> iniGeneral(const QStringList& lines) {
    QHash<QString, QString> values;
    bool general = true;
    for (const QString& text : lines) {
        const QString line = text.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            general = line == QLatin1String("[General]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!general || equals <= 0) continue;
        values.insert(line.left(equals).trimmed(), iniValue(line.mid(equals + 1).trimmed()));
    }
    return values;
}

}  // namespace

void load() {
    Loaded& state = loaded();
    state.done = true;
    state.folder = globalsModule::programFolder();
    state.values.clear();
    const QString path = QDir(state.folder).filePath(QStringLiteral("Quintara.ini"));
    // Through the program's reader: a pipe or a device of that name must not hold the start.
    QStringList lines;
    if (TextFile::readAnyTextLines(path, lines) != TextFile::ReadResult::Ok) return;
    const QHash<QString, QString> file = iniGeneral(lines);
    for (const Key& key : kKeys) {
        const QString text = file.value(QString::fromLatin1(key.name));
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
