/*
 * Loads the settings of the current year group (days, rooms, supervision times, grid and subjects)
 * from the database into the shared state g, and stores single rooms and supervision times. The
 * loaders find their rows by g.Jhrg, so the year group has to be set before they run. They collect
 * into locals, commit the read and only then write to g. chooseYearGroup and loadChosenYearGroup
 * put a snapshot of g around the whole sequence and restore it when a loader fails, so that g
 * never stays half old and half new.
 */
#include "shell/YearGroupSettings.h"

#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/Dialogs.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QRegularExpression>
#include <array>
#include <optional>

namespace globalsModule {

namespace {

// The column of the first Zeiten row of the current year group: nothing when there is no
// row. A failed read stops the unit it runs in.
[[nodiscard]] std::optional<QString> zeitenRow(db::UnitOfWork& read, const QString& column) {
    // The column name goes into the statement as text, because a placeholder can stand only for a
    // value; callers pass fixed names.
    db::Query q = read.select(
        QStringLiteral("SELECT %1 FROM Zeiten WHERE Jahrgang = ? LIMIT 1").arg(column), {g.Jhrg});
    // Nothing is returned for a missing row and for a failed read alike; callers tell the two
    // apart by the result of commit.
    if (!q.next()) return std::nullopt;
    return q.text(column);
}

// Splitting an empty text would give one empty entry, so it is turned into an empty list here.
// Empty entries between separators stay: "a;;b" gives three.
QStringList splitList(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
}

// Replaces days only once the read is committed, so a failure leaves the caller's list untouched.
// A missing row counts as success and empties the list.
[[nodiscard]] bool readDays(const QString& column, QStringList& days) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const std::optional<QString> text = zeitenRow(read, column);
    if (!read.commit()) return false;
    QStringList found;
    if (text) {
        found = splitList(*text);
        TageOrdnen(found);
    }
    days = found;
    return true;
}

}  // namespace

// "8" -> "08.00", "10" -> "10.00", "8." -> "08.00", "10." -> "10.00", "8.30" -> "08.30".
QString completedTime(const QString& t) {
    // The length and the place of the dot choose the case. Other texts come back unchanged, and
    // nothing is validated: "8:" becomes "8:.00", which isClockTime then refuses. Complete first,
    // check afterwards.
    const qsizetype n = t.size();
    if (n == 1) return QStringLiteral("0") + t + QStringLiteral(".00");
    if (n == 2 && t.at(1) != QLatin1Char('.')) return t + QStringLiteral(".00");
    if (n == 2) return QStringLiteral("0") + t + QStringLiteral("00");
    if (n == 3 && t.at(2) == QLatin1Char('.')) return t + QStringLiteral("00");
    if (n == 4 && t.at(1) == QLatin1Char('.')) return QStringLiteral("0") + t;
    return t;
}

// Needs two digits on both sides of the dot, so "8.30" fails until completedTime has made it
// "08.30". The pattern alone would let "99.99" pass; isTimeOfDay judges the value.
bool isClockTime(const QString& t) {
    static const QRegularExpression form(QStringLiteral(R"(^[0-9]{2}\.[0-9]{2}$)"));
    return form.match(t).hasMatch() && DatumZeit::isTimeOfDay(t);
}

namespace {

// The statement must deliver a column named Jahrgang. An empty optional means that the read
// failed, an empty list that no year group matched.
[[nodiscard]] std::optional<QStringList> yearGroupsOf(const QString& sql) {
    return db::readRows(g.PruefungDB, sql, {},
                        [](const db::Query& q) { return q.text(QStringLiteral("Jahrgang")); });
}

// Everything that choosing a year group loads into the shared state, kept so that a choice
// that could not load puts the state back as it was.
class LoadedState {
  public:
    // Has to be constructed before the first change to g. A member of g that a loader newly writes
    // must be added here and in restore, otherwise a failed choice leaves its new value beside the
    // old ones. The lists are implicitly shared, so the copies cost little until g is written.
    LoadedState()
        : jhrg_(g.Jhrg),
          abi_(g.AbiOk),
          seki_(g.SEKIOk),
          pl_(g.PLOk),
          jahr_(g.Jahr),
          schule_(g.Schule),
          schuleKurz_(g.schuleKurz),
          mTage_(g.mTage),
          mTageAnz_(g.mTageAnz),
          sTage_(g.sTage),
          zeitenA_(g.ZeitenA),
          mBeginn_(g.mBeginn),
          mEnde_(g.mEnde),
          raster_(g.Raster),
          mZeiten_(g.mZeiten),
          mZeitenAnz_(g.mZeitenAnz),
          mLaenge_(g.mLaenge),
          berat_(g.berat),
          beratPP_(g.BeratPP),
          sBeginn_(g.sBeginn),
          faechernam_(g.Faechernam),
          fachanzahl_(g.fachanzahl),
          mRaum_(g.mRaum),
          mRaumAnz_(g.mRaumAnz),
          sRaum_(g.sRaum),
          sRaumAnz_(g.sRaumAnz),
          reume_(g.reume),
          vRaum_(g.vRaum),
          asRaum_(g.asRaum),
          amRaum_(g.amRaum) {}

    void restore() const {
        // Compared before the assignments, since afterwards both sides would be equal. Only the
        // year group and its kind flags count; if just days or rooms are put back, no signal goes
        // out. The signal comes last so that receivers find the old state complete.
        const bool changed =
            g.Jhrg != jhrg_ || g.AbiOk != abi_ || g.SEKIOk != seki_ || g.PLOk != pl_;
        g.Jhrg = jhrg_;
        g.AbiOk = abi_;
        g.SEKIOk = seki_;
        g.PLOk = pl_;
        g.Jahr = jahr_;
        g.Schule = schule_;
        g.schuleKurz = schuleKurz_;
        g.mTage = mTage_;
        g.mTageAnz = mTageAnz_;
        g.sTage = sTage_;
        g.ZeitenA = zeitenA_;
        g.mBeginn = mBeginn_;
        g.mEnde = mEnde_;
        g.Raster = raster_;
        g.mZeiten = mZeiten_;
        g.mZeitenAnz = mZeitenAnz_;
        g.mLaenge = mLaenge_;
        g.berat = berat_;
        g.BeratPP = beratPP_;
        g.sBeginn = sBeginn_;
        g.Faechernam = faechernam_;
        g.fachanzahl = fachanzahl_;
        g.mRaum = mRaum_;
        g.mRaumAnz = mRaumAnz_;
        g.sRaum = sRaum_;
        g.sRaumAnz = sRaumAnz_;
        g.reume = reume_;
        g.vRaum = vRaum_;
        g.asRaum = asRaum_;
        g.amRaum = amRaum_;
        // Going back to the year group that was current closes nothing, so no window is asked.
        if (changed) emit Notifier::instance().yearGroupChanged();
    }

  private:
    QString jhrg_;
    bool abi_, seki_, pl_;
    qint64 jahr_;
    QString schule_, schuleKurz_;
    QStringList mTage_;
    qint64 mTageAnz_;
    QStringList sTage_, zeitenA_;
    QString mBeginn_, mEnde_;
    qint64 raster_;
    QStringList mZeiten_;
    qint64 mZeitenAnz_, mLaenge_;
    QList<qint64> berat_;
    qint64 beratPP_;
    QString sBeginn_;
    QStringList faechernam_;
    qint64 fachanzahl_;
    QStringList mRaum_;
    qint64 mRaumAnz_;
    QStringList sRaum_;
    qint64 sRaumAnz_;
    QList<std::array<QString, 2>> reume_;
    QStringList vRaum_, asRaum_, amRaum_;
};

// The settings loaders, in their order, in one read: all of them or, after a failure
// (reported once), none.
[[nodiscard]] bool readSettings() {
    // Within chooseYearGroup this snapshot already holds the new year group, so restoring it
    // undoes only the settings; the caller's own snapshot undoes the rest.
    const LoadedState before;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    // The chain of && skips the remaining loaders after the first failure, and the commit below is
    // then not tried either.
    bool loaded = LeseMTage(g.mTage) && LeseSTage(g.sTage);
    for (const char* role : {"m", "s", "v", "as", "am"})
        loaded = loaded && LeseRaeume(QString::fromLatin1(role));
    loaded = loaded && LeseAufsichtZeiten() && LeseRasterangaben();
    if (loaded && read.commit()) return true;
    before.restore();
    return false;
}

}  // namespace

// Sets the flags from the stored kind, compared without regard to case. An empty name, a missing
// row or a kind other than these three leaves the flags as they were and still counts as success.
bool LesePruefart(const QString& jhrg) {
    if (jhrg.isEmpty()) return true;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(
        QStringLiteral("SELECT JhrgArt FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {jhrg});
    const QString kind = q.next() ? q.text(QStringLiteral("JhrgArt")) : QString();
    if (!read.commit()) return false;
    if (kind.compare(QStringLiteral("Abi"), Qt::CaseInsensitive) == 0)
        setKindFlags(true, false, false);
    else if (kind.compare(QStringLiteral("SEKI"), Qt::CaseInsensitive) == 0)
        setKindFlags(false, true, false);
    else if (kind.compare(QStringLiteral("PrL"), Qt::CaseInsensitive) == 0)
        setKindFlags(false, false, true);
    return true;
}

bool LeseJahr() {
    if (g.Jhrg.isEmpty()) return true;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(
        QStringLiteral("SELECT Jahr, sBeginn FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"),
        {g.Jhrg});
    // With no row, g keeps its year and start; commit decides whether that was a plain miss (true)
    // or a failed read (false).
    if (!q.next()) return read.commit();
    const qint64 jahr = q.integer(QStringLiteral("Jahr"));
    const QString sBeginn = q.text(QStringLiteral("sBeginn"));
    if (!read.commit()) return false;
    g.Jahr = jahr;
    g.sBeginn = sBeginn;
    return true;
}

// The count goes to g.mTageAnz whichever list is passed, so the two agree only when days is
// g.mTage. It is a true count, unlike g.mRaumAnz, which is a last index.
bool LeseMTage(QStringList& days) {
    if (g.Jhrg.isEmpty()) return true;
    if (!readDays(QStringLiteral("mTage"), days)) return false;
    g.mTageAnz = days.size();
    return true;
}

bool LeseSTage(QStringList& days) {
    if (g.Jhrg.isEmpty()) return true;
    return readDays(QStringLiteral("sTage"), days);
}

bool LeseAufsichtZeiten() {
    if (g.Jhrg.isEmpty()) return true;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const std::optional<QString> text = zeitenRow(read, QStringLiteral("AufsZeiten"));
    if (!read.commit()) return false;
    QStringList times;
    if (text) {
        times = splitList(*text);
        // The times are sorted as text, which matches clock order only while hours have two
        // digits: "08.30" stands before "10.00", but "8.30" would stand after it.
        ZeitenOrdnen(times);
    }
    g.ZeitenA = times;
    return true;
}

namespace {
// Must name the same roles as the branches of setRooms; a role missing here is never read by
// LeseRaeume, which reports success for it.
bool knownRoomRole(const QString& role) {
    return role == QLatin1String("m") || role == QLatin1String("s") || role == QLatin1String("v") ||
           role == QLatin1String("as") || role == QLatin1String("am");
}
}  // namespace

// Replaces one role's list in g; an unknown role changes nothing. Only "m" and "s" also keep a
// last index.
void setRooms(const QString& role, const QStringList& rooms, const QStringList& seats) {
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
    // g.reume pairs each room with its seats. It only grows, so after a shorter list just the
    // first rooms.size() entries belong to the current rooms. Where seats is shorter than rooms,
    // value(i) gives an empty text.
    if (role == QLatin1String("s")) {
        if (g.reume.size() < rooms.size()) g.reume.resize(rooms.size());
        for (qsizetype i = 0; i < rooms.size(); ++i) {
            g.reume[i][0] = rooms[i];
            g.reume[i][1] = seats.value(i);
        }
    }
    *list = rooms;
    // The last index, not the count: three rooms give 2, an empty list gives -1.
    if (last) *last = list->size() - 1;
}

// The two lists run in step: seats[i] belongs to rooms[i]. A read that breaks off ends the loop
// just as the last row does, so commit is what keeps a partial list from being returned.
std::optional<StoredRooms> readRooms(const QString& role) {
    StoredRooms stored;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(
        QStringLiteral(
            "SELECT RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = ? "
            "ORDER BY rowid"),
        {g.Jhrg, role});
    while (q.next()) {
        stored.rooms << q.text(QStringLiteral("RaumName"));
        stored.seats << QString::number(q.integer(QStringLiteral("Kapaz")));
    }
    if (!read.commit()) return std::nullopt;
    return stored;
}

bool LeseRaeume(const QString& role) {
    if (!knownRoomRole(role)) return true;
    const std::optional<StoredRooms> stored = readRooms(role);
    if (!stored) return false;
    setRooms(role, stored->rooms, stored->seats);
    return true;
}

bool LeseRasterangaben() {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(QStringLiteral("SELECT * FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"),
                              {g.Jhrg});
    if (!q.next()) return read.commit();
    const QString schuleKurz = q.text(QStringLiteral("SchuleKurz"));
    const QString schule = q.text(QStringLiteral("Schule"));
    QString sBeginn = q.text(QStringLiteral("sBeginn")).trimmed();
    // This value replaces the untrimmed one LeseJahr stored, as the settings are read after the
    // year.
    if (sBeginn.isEmpty()) sBeginn = QString(13, QLatin1Char(' '));
    const QString mEnde = q.text(QStringLiteral("mEnde"));
    const QString mBeginn = q.text(QStringLiteral("mBeginn"));
    const qint64 raster = q.integer(QStringLiteral("Raster"));
    // Lengths are kept in grid units; without a grid there are none.
    const auto units = [raster](qint64 minutes) { return raster > 0 ? minutes / raster : 0; };
    // Whole-number division drops the remainder: with a grid of 5, 20 minutes give 4 units and 22
    // minutes also give 4.
    const qint64 mLaenge = units(q.integer(QStringLiteral("mLaenge")));
    // Starts from the current list so that entry 0 is kept. The loop assigns entries 1 to 5
    // without growing the list, so g.berat must already have at least six.
    QList<qint64> berat = g.berat;
    for (int n = 1; n <= 5; ++n) berat[n] = units(q.integer(QStringLiteral("Berat%1").arg(n)));
    const qint64 beratPP = units(q.integer(QStringLiteral("BeratPP")));
    const QString faecher = q.text(QStringLiteral("Faecher"));
    if (!read.commit()) return false;

    g.schuleKurz = schuleKurz;
    g.Schule = schule;
    g.sBeginn = sBeginn;
    g.mEnde = mEnde;
    g.mBeginn = mBeginn;
    g.Raster = raster;
    g.mLaenge = mLaenge;
    g.berat = berat;
    g.BeratPP = beratPP;
    // Subjects start at entry 1. "De,Ma," gives a count of 2, with "De" and "Ma" in entries 1 and
    // 2. Entries above the count may be empty or left from a longer list, so readers must go by
    // g.fachanzahl.
    zerlege(faecher, QStringLiteral(","), g.Faechernam, g.fachanzahl);

    // A day end before the day start, or no grid, gives an empty day grid.
    g.mZeitenAnz = std::max<qint64>(DatumZeit::ZeitnachNr(g.mEnde) - 1, -1);
    g.mZeiten.resize(g.mZeitenAnz + 1);
    for (qint64 i = 0; i <= g.mZeitenAnz; ++i) g.mZeiten[i] = DatumZeit::NrnachZeit(i + 1);
    return true;
}

// Reads the general room table Raeume, not the rooms of a year group in PruefRaeume. A room
// without a row there has 0 seats; an empty optional means that the read failed.
std::optional<qint64> LeseKapaz(const QString& room) {
    const auto seats = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT Kapaz FROM Raeume WHERE RaumKuerzel = ? AND Art = 's' LIMIT 1"),
        {room}, [](const db::Query& q) { return q.integer(QStringLiteral("Kapaz")); });
    if (!seats) return std::nullopt;
    return seats->value(0, 0);
}

// Reloads the settings for the year group already in g.Jhrg; its kind and year are not read again.
// On failure readSettings has already put g back.
bool loadYearGroupSettings() {
    if (!readSettings()) return false;
    // A recount that fails is told and keeps the old counts; the year group stays loaded.
    static_cast<void>(SchZahlKursS());
    return true;
}

bool chooseYearGroup(const QString& jhrg, YearGroupList list) {
    const LoadedState before;
    // A refusal here ends the choice before anything is read, and without a restore.
    if (!setYearGroup(jhrg)) return false;
    // The lower-secondary list holds only year groups of kind 'SEKI'.
    if (list == YearGroupList::LowerSecondary) setKindFlags(false, true, false);
    bool loaded = false;
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        // The lower-secondary flags are already set above, so the stored kind is read only for
        // other lists. LeseJahr has to come before readSettings, whose value for g.sBeginn is the
        // one to stay.
        loaded = (list == YearGroupList::LowerSecondary || LesePruefart(g.Jhrg)) && LeseJahr() &&
                 readSettings();
        // commit stands first so that it also runs after a loader has failed; with the operands
        // swapped it would be skipped. The block ends the read before the restore, the recount and
        // the delete that follow.
        loaded = read.commit() && loaded;
    }
    if (!loaded) {
        before.restore();
        return false;
    }
    // As at loading: a recount that fails keeps the old counts, the choice stays.
    static_cast<void>(SchZahlKursS());
    if (list == YearGroupList::UpperSchool) deleteBlankTeacherBlocks();
    return true;
}

// The caller already knows the kind, so it is passed to setYearGroup and LesePruefart is not
// needed. Otherwise this loads and rolls back as chooseYearGroup does, but without deleting blank
// teacher blocks.
bool loadChosenYearGroup(const QString& jhrg, bool abi, bool seki, bool pl) {
    const LoadedState before;
    if (!setYearGroup(jhrg, abi, seki, pl)) return false;
    bool loaded = false;
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        loaded = LeseJahr() && readSettings();
        loaded = read.commit() && loaded;
    }
    if (!loaded) {
        before.restore();
        return false;
    }
    static_cast<void>(SchZahlKursS());  // as at loading
    return true;
}

// The delete is not limited to the current year group: it covers the whole table.
void deleteBlankTeacherBlocks() {
    // Written to run unguarded: its outcome is ignored and a failure is not shown.
    static_cast<void>(
        g.PruefungDB.exec(QStringLiteral("DELETE FROM SperrungLehrer WHERE Lehrerkuerzel = ''")));
}

// Updates the seats if the year group already has this room in this role, otherwise inserts it. An
// empty name without a row writes nothing. Only the table changes; the room lists in g stay as
// they are until they are loaded again.
bool RaumSpeichern(const QString& room, const QString& role, qint64 kapaz) {
    db::UnitOfWork unit(g.PruefungDB);
    // 0 stands for "no row found" and chooses between update and insert below.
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
        // The number is taken in the same unit as the insert, so both belong to one transaction.
        const qint64 number =
            unit.nextNumber(QStringLiteral("PruefRaeume"), QStringLiteral("RaumNummer"));
        unit.exec(
            QStringLiteral(
                "INSERT INTO PruefRaeume (RaumNummer, RaumKuerzel, RaumName, Jahrgang, Kapaz) "
                "VALUES (?, ?, ?, ?, ?)"),
            {number, role, room, g.Jhrg, kapaz});
    }
    return unit.commit();
}

// Adds one supervision time to the current year group. False means that nothing was added; an
// empty text is turned away without a message.
bool AufsZeitSpeichern(const QString& time) {
    if (time.isEmpty()) return false;
    const QString t = completedTime(time);
    if (!isClockTime(t)) {
        Dialogs::message(DatumZeit::timeRefusal());
        return false;
    }
    // Compared after completion, so "8" is recognised as a duplicate of a listed "08.00".
    if (g.ZeitenA.contains(t)) {
        Dialogs::message(QStringLiteral("Die Zeit ist schon eingetragen."));
        return false;
    }
    // Works on a copy, so that a failed write leaves g.ZeitenA matching the database. The copy is
    // sorted before joining, so the stored text has the order of the list; the semicolon is the
    // separator splitList expects.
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
    // The update touches only the times and keeps the stored days. A new row gets empty day texts,
    // which splitList reads as empty lists.
    if (rowid != 0)
        unit.exec(QStringLiteral("UPDATE Zeiten SET AufsZeiten = ? WHERE rowid = ?"),
                  {stored, rowid});
    else
        unit.exec(
            QStringLiteral(
                "INSERT INTO Zeiten (Jahrgang, AufsZeiten, mTage, sTage) VALUES (?, ?, '', '')"),
            {g.Jhrg, stored});
    // The list changes only with the stored row.
    if (!unit.commit()) return false;
    g.ZeitenA = times;
    return true;
}

// Two kinds share this list, so a name from it does not tell its kind; chooseYearGroup therefore
// reads the kind for such a choice.
std::optional<QStringList> upperSchoolYearGroups() {
    return yearGroupsOf(
        QStringLiteral("SELECT Jahrgang FROM Jahrgaenge WHERE JhrgArt = 'Abi' OR JhrgArt = 'PrL' "
                       "ORDER BY Jahrgang"));
}

std::optional<QStringList> lowerSecondaryYearGroups() {
    return yearGroupsOf(
        QStringLiteral("SELECT Jahrgang FROM Jahrgaenge WHERE JhrgArt = 'SEKI' ORDER BY Jahrgang"));
}

// Gives 0 when the year group has no row and an empty optional when the read failed, so callers
// must not take the two for the same. g is not changed.
std::optional<qint64> storedYear(const QString& jhrg) {
    const auto years = db::readRows(
        g.PruefungDB, QStringLiteral("SELECT Jahr FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"),
        {jhrg}, [](const db::Query& q) { return q.integer(0); });
    if (!years) return std::nullopt;
    return years->value(0, 0);
}

}  // namespace globalsModule
