#include "shell/YearGroupSettings.h"

#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/Dialogs.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QRegularExpression>

namespace globalsModule {

namespace {

// The first Zeiten row of the current year group; false when there is none.
bool zeitenRow(const QString& column, QString& value) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT %1 FROM Zeiten WHERE Jahrgang = ? LIMIT 1").arg(column), {g.Jhrg});
    if (!q.isValid() || !q.next()) return false;
    value = q.text(column);
    return true;
}

QStringList splitList(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
}

void readDays(const QString& column, QStringList& days) {
    QString text;
    if (!zeitenRow(column, text)) {
        days.clear();
        return;
    }
    days = splitList(text);
    TageOrdnen(days);
}

// "8" -> "08.00", "10" -> "10.00", "8." -> "08.00", "10." -> "10.00", "8.30" -> "08.30".
QString completedTime(const QString& t) {
    const qsizetype n = t.size();
    if (n == 1) return QStringLiteral("0") + t + QStringLiteral(".00");
    if (n == 2 && t.at(1) != QLatin1Char('.')) return t + QStringLiteral(".00");
    if (n == 2) return QStringLiteral("0") + t + QStringLiteral("00");
    if (n == 3 && t.at(2) == QLatin1Char('.')) return t + QStringLiteral("00");
    if (n == 4 && t.at(1) == QLatin1Char('.')) return QStringLiteral("0") + t;
    return t;
}

bool isClockTime(const QString& t) {
    static const QRegularExpression form(QStringLiteral(R"(^([01]\d|2[0-3])\.[0-5]\d$)"));
    return form.match(t).hasMatch();
}

QStringList yearGroupsOf(const QString& sql) {
    QStringList names;
    db::Query q = g.PruefungDB.select(sql);
    while (q.next()) names << q.text(QStringLiteral("Jahrgang"));
    return names;
}

}  // namespace

void LesePruefart(const QString& jhrg) {
    if (jhrg.isEmpty()) return;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT JhrgArt FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {jhrg});
    if (!q.isValid() || !q.next()) return;
    const QString kind = q.text(QStringLiteral("JhrgArt"));
    if (kind.compare(QStringLiteral("Abi"), Qt::CaseInsensitive) == 0)
        setKindFlags(true, false, false);
    else if (kind.compare(QStringLiteral("SEKI"), Qt::CaseInsensitive) == 0)
        setKindFlags(false, true, false);
    else if (kind.compare(QStringLiteral("PrL"), Qt::CaseInsensitive) == 0)
        setKindFlags(false, false, true);
}

void LeseJahr() {
    if (g.Jhrg.isEmpty()) return;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT Jahr, sBeginn FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"),
        {g.Jhrg});
    if (!q.isValid() || !q.next()) return;
    g.Jahr = q.integer(QStringLiteral("Jahr"));
    g.sBeginn = q.text(QStringLiteral("sBeginn"));
}

void LeseMTage(QStringList& days) {
    if (g.Jhrg.isEmpty()) return;
    readDays(QStringLiteral("mTage"), days);
    g.mTageAnz = days.size();
}

void LeseSTage(QStringList& days) {
    if (g.Jhrg.isEmpty()) return;
    readDays(QStringLiteral("sTage"), days);
}

void LeseAufsichtZeiten() {
    if (g.Jhrg.isEmpty()) return;
    QString text;
    if (!zeitenRow(QStringLiteral("AufsZeiten"), text)) {
        g.ZeitenA.clear();
        return;
    }
    g.ZeitenA = splitList(text);
    ZeitenOrdnen(g.ZeitenA);
}

void LeseRaeume(const QString& role) {
    QStringList* list = nullptr;
    qint64* last = nullptr;
    if (role == QLatin1String("m")) {
        list = &g.mRaum;
        last = &g.mRaumAnz;
    } else if (role == QLatin1String("s")) {
        list = &g.sRaum;
        last = &g.sRaumAnz;
    } else if (role == QLatin1String("v")) {
        list = &g.vRaum;
    } else if (role == QLatin1String("as")) {
        list = &g.asRaum;
    } else if (role == QLatin1String("am")) {
        list = &g.amRaum;
    } else {
        return;
    }
    db::Query q = g.PruefungDB.select(
        QStringLiteral(
            "SELECT RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = ?"),
        {g.Jhrg, role});
    list->clear();
    while (q.next()) {
        const QString room = q.text(QStringLiteral("RaumName"));
        if (role == QLatin1String("s")) {
            const qsizetype i = list->size();
            if (g.reume.size() <= i) g.reume.resize(i + 1);
            g.reume[i][0] = room;
            g.reume[i][1] = QString::number(q.integer(QStringLiteral("Kapaz")));
        }
        list->append(room);
    }
    if (last) *last = list->size() - 1;
}

void LeseRasterangaben() {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT * FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {g.Jhrg});
    if (!q.isValid() || !q.next()) return;
    g.schuleKurz = q.text(QStringLiteral("SchuleKurz"));
    g.Schule = q.text(QStringLiteral("Schule"));
    g.sBeginn = q.text(QStringLiteral("sBeginn")).trimmed();
    if (g.sBeginn.isEmpty()) g.sBeginn = QString(13, QLatin1Char(' '));
    g.mEnde = q.text(QStringLiteral("mEnde"));
    g.mBeginn = q.text(QStringLiteral("mBeginn"));
    g.Raster = q.integer(QStringLiteral("Raster"));
    // Lengths are kept in grid units; without a grid there are none.
    const auto units = [](qint64 minutes) { return g.Raster > 0 ? minutes / g.Raster : 0; };
    g.mLaenge = units(q.integer(QStringLiteral("mLaenge")));
    for (int n = 1; n <= 5; ++n) g.berat[n] = units(q.integer(QStringLiteral("Berat%1").arg(n)));
    g.BeratPP = units(q.integer(QStringLiteral("BeratPP")));
    zerlege(q.text(QStringLiteral("Faecher")), QStringLiteral(","), g.Faechernam, g.fachanzahl);

    // A day end before the day start, or no grid, gives an empty day grid.
    g.mZeitenAnz = std::max<qint64>(DatumZeit::ZeitnachNr(g.mEnde) - 1, -1);
    g.mZeiten.resize(g.mZeitenAnz + 1);
    for (qint64 i = 0; i <= g.mZeitenAnz; ++i) g.mZeiten[i] = DatumZeit::NrnachZeit(i + 1);
}

qint64 LeseKapaz(const QString& room) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT Kapaz FROM Raeume WHERE RaumKuerzel = ? AND Art = 's' LIMIT 1"),
        {room});
    if (!q.isValid() || !q.next()) return 0;
    return q.integer(QStringLiteral("Kapaz"));
}

void loadYearGroupSettings() {
    LeseMTage(g.mTage);
    LeseSTage(g.sTage);
    for (const char* role : {"m", "s", "v", "as", "am"}) LeseRaeume(QString::fromLatin1(role));
    LeseAufsichtZeiten();
    LeseRasterangaben();
    SchZahlKursS();
}

void deleteBlankTeacherBlocks() {
    g.PruefungDB.exec(QStringLiteral("DELETE FROM SperrungLehrer WHERE Lehrerkuerzel = ''"));
}

void RaumSpeichern(const QString& room, const QString& role, qint64 kapaz) {
    db::UnitOfWork unit(g.PruefungDB);
    qint64 rowid = 0;
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = ? "
                           "AND RaumName = ? LIMIT 1"),
            {g.Jhrg, role, room});
        if (unit.next(q)) rowid = q.integer(0);
    }
    if (rowid != 0) {
        unit.exec(QStringLiteral("UPDATE PruefRaeume SET Kapaz = ? WHERE rowid = ?"),
                  {kapaz, rowid});
    } else if (!room.isEmpty()) {
        const qint64 number =
            unit.nextNumber(QStringLiteral("PruefRaeume"), QStringLiteral("RaumNummer"));
        unit.exec(
            QStringLiteral(
                "INSERT INTO PruefRaeume (RaumNummer, RaumKuerzel, RaumName, Jahrgang, Kapaz) "
                "VALUES (?, ?, ?, ?, ?)"),
            {number, role, room, g.Jhrg, kapaz});
    }
    unit.commit();
}

void AufsZeitSpeichern(const QString& time) {
    if (time.isEmpty()) return;
    const QString t = completedTime(time);
    if (!isClockTime(t)) {
        Dialogs::message(QStringLiteral("Bitte die Zeit im Format hh.mm eingeben."));
        return;
    }
    if (g.ZeitenA.contains(t)) {
        Dialogs::message(QStringLiteral("Die Zeit ist schon eingetragen."));
        return;
    }
    QStringList times = g.ZeitenA;
    times.append(t);
    ZeitenOrdnen(times);
    const QString stored = times.join(QLatin1Char(';'));

    db::UnitOfWork unit(g.PruefungDB);
    qint64 rowid = 0;
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid FROM Zeiten WHERE Jahrgang = ? LIMIT 1"), {g.Jhrg});
        if (unit.next(q)) rowid = q.integer(0);
    }
    if (rowid != 0)
        unit.exec(QStringLiteral("UPDATE Zeiten SET AufsZeiten = ? WHERE rowid = ?"),
                  {stored, rowid});
    else
        unit.exec(
            QStringLiteral(
                "INSERT INTO Zeiten (Jahrgang, AufsZeiten, mTage, sTage) VALUES (?, ?, '', '')"),
            {g.Jhrg, stored});
    // The list changes only with the stored row.
    if (unit.commit()) g.ZeitenA = times;
}

QStringList upperSchoolYearGroups() {
    return yearGroupsOf(
        QStringLiteral("SELECT Jahrgang FROM Jahrgaenge WHERE JhrgArt = 'Abi' OR JhrgArt = 'PrL' "
                       "ORDER BY Jahrgang"));
}

QStringList lowerSecondaryYearGroups() {
    return yearGroupsOf(
        QStringLiteral("SELECT Jahrgang FROM Jahrgaenge WHERE JhrgArt = 'SEKI' ORDER BY Jahrgang"));
}

qint64 storedYear(const QString& jhrg) {
    return g.PruefungDB
        .scalar(QStringLiteral("SELECT Jahr FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {jhrg})
        .toLongLong();
}

}  // namespace globalsModule
