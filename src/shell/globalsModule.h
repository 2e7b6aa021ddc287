#pragma once

// The process-wide shared state through which the windows exchange data, and the setter
// that notifies when the current year group or its kind changes.
//
// Lists keep their indexing: a list of entries 0 to n starts with n + 1 empty entries; counts are
// either the number of entries (mTageAnz, fachanzahl) or the last index (mRaumAnz, sRaumAnz,
// mZeitenAnz; -1 for an empty list).

#include "shell/Database.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

struct directiveClass {
    QString name;
    QString text;
};

namespace globalsModule {

struct State {
    // Connections
    db::Database PruefungDB;
    db::Database MorvelinDB;
    db::Database SEKDB;

    // The current year group and the context. Jhrg and the kind flags change through
    // setYearGroup() / setKindFlags() so that the windows that show them follow.
    QString Jhrg;
    bool AbiOk = false;
    bool SEKIOk = false;
    bool PLOk = false;
    bool mndl = false;
    qint64 Jahr = 0;
    QString Schule;
    QString schuleKurz;
    QString Schulform;

    // Exam days, time grid and lengths of the current year group
    QStringList mTage;
    qint64 mTageAnz = 0;
    QStringList sTage{QString(), QString()};
    QStringList ZeitenA{QString(), QString()};
    QString mBeginn;
    QString mEnde;
    qint64 Raster = 0;
    QStringList mZeiten{QString(), QString()};
    qint64 mZeitenAnz = 0;
    qint64 mLaenge = 0;
    QList<qint64> berat = QList<qint64>(7, 0);
    qint64 BeratPP = 0;
    QString sBeginn;
    QStringList Faechernam = QStringList(41);
    qint64 fachanzahl = 0;

    // Rooms of the current year group by role
    QStringList mRaum = QStringList(31);
    qint64 mRaumAnz = 0;
    QStringList sRaum = QStringList(31);
    qint64 sRaumAnz = 0;
    // Written exam rooms with capacity: row i = {room code, seats}.
    QList<std::array<QString, 2>> reume = QList<std::array<QString, 2>>(31);
    QStringList vRaum = QStringList(21);
    QStringList asRaum = QStringList(31);
    QStringList amRaum = QStringList(31);

    // Print preferences and the school logo; the page engine keeps its own state
    // (Drucken::print).
    // The logo as read: already at its printed size (logoSize, in page units) at 300 dots per
    // inch, never larger than the file.
    QImage logo;
    QSizeF logoSize;
    bool logoLoaded = false;
    QString FontName;
    qint64 FontSize = 0;
    qint64 PenW = 0;
    QString gThePrintSettings;
    qint64 RaLi = 0;
    qint64 RaOb = 0;
    qint64 RaLim = 0;
    qint64 RaObm = 0;
    qint64 RaLis = 0;
    qint64 RaObs = 0;

    // Preferences and run control
    QString DBPfad;
    QString SicherungsPfad;
    bool updatesuchen = false;
    bool vorschau = false;
    QList<directiveClass> gDirectives = QList<directiveClass>(1);
    bool start1 = false;
    bool ok_ende = false;

    // Hand-over slots and other values
    QStringList Le = QStringList(4);
    QList<qint64> Kurs2 = QList<qint64>(4, 0);
    QStringList Fach2 = QStringList(4);
    QStringList Lehrer2 = QStringList(4);
    QStringList Kursnr2 = QStringList(4);
    QStringList Kursart2 = QStringList(4);
    qint64 AnzTut = 0;
    QString Stufe;
    QStringList men = QStringList(16);

    // Beside the windows' shared data: where the program runs from, and the texts that
    // start-up and the preferences give to menu items (the menu bar shows them).
    QString programFolder;
    QHash<QString, QString> menuTexts;
    bool quitting = false;
};

extern State g;

// Puts every property back to its initial value (the connections are closed).
void resetState();

// The program folder: the folder of the executable unless set (tests set their own).
QString programFolder();
void setProgramFolder(const QString& folder);
// The shared parent folder, which holds the program folder, the backup folder and the
// sibling programs' folders.
QString parentFolder();

// Notifying setters of the current year group and its kind. Changing the year group to
// another name first asks the guard (the windows side closes the working windows of the old
// year group, each of which may refuse); false when it refused, and nothing changed then.
[[nodiscard]] bool setYearGroup(const QString& jhrg);
void setKindFlags(bool abi, bool seki, bool pl);
[[nodiscard]] bool setYearGroup(const QString& jhrg, bool abi, bool seki, bool pl);

// Called with the new name before the current year group changes to another name; returns
// false to keep the old one. Installed by the windows side; none in plain core tests.
using YearGroupGuard = std::function<bool(const QString& newName)>;
void setYearGroupGuard(YearGroupGuard guard);

// Sets what a named menu item shows ("UpdateSuche", "DruckPageSetup", "SchriftFonts",
// "FontGroesse", "Linienbreite", ...).
void setMenuText(const QString& itemName, const QString& text);
QString menuText(const QString& itemName);

class Notifier : public QObject {
    Q_OBJECT
  public:
    static Notifier& instance();
  signals:
    // The current year group or its kind flags changed.
    void yearGroupChanged();
    void menuTextChanged(const QString& itemName);
};

// Confirmations through the dialog seam.
bool ConfirmDelete(const QString& what);
bool ConfirmImport(const QString& what);

}  // namespace globalsModule
