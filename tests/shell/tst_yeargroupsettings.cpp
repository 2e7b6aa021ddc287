/*
 * Checks how a year group's settings are read from the database into the shared global g, and how
 * rooms and supervision times are written back. Each test starts from a fresh program and database
 * holding three year groups: one with days, times and rooms, and two with only their own row. A
 * test makes a year group current with setYearGroup, calls a loader or a store function, then
 * compares g, the table rows, or both. Error paths are forced by dropping a table or adding a
 * trigger, and the messages they should show are scripted before the call.
 */
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using namespace globalsModule;

// Qt Test runs the private slots in declaration order, except those with special names: init and
// cleanup wrap each test and each data row, and a slot ending in _data supplies the rows of the
// test it is named after. Helpers must stay outside the slots section, or they would be taken for
// tests.
class TestYearGroupSettings : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void loadsEverySetting();
    void failedReadKeepsEverySetting();
    void yearGroupWithoutZeitenRowLoadsEmptyLists();
    void kindFlags_data();
    void kindFlags();
    void yearAloneKeepsStoredStart();
    void gridWithoutGridOrBackwardsDay();
    void manyWrittenRoomsAllKept();
    void capacityOfMasterRoom();
    void storesRooms();
    void roomStoreFailureRollsBack();
    void storesSupervisionTimes_data();
    void storesSupervisionTimes();
    void supervisionTimeCreatesZeitenRowInOrder();
    void supervisionTimeFailureKeepsList();

  private:
    void addYearGroup(const QString& name, const QString& kind, const QVariantMap& extra = {});
    QString storedTimes(const QString& jhrg);
    // Owned by the fixture: created in init, deleted in cleanup, so no row or trigger from one
    // test reaches the next.
    TestProgram* program_ = nullptr;
};

void TestYearGroupSettings::addYearGroup(const QString& name, const QString& kind,
                                         const QVariantMap& extra) {
    QVariantMap row{{"Jahrgang", name},   {"JhrgArt", kind},  {"Jahr", 2025},      {"Raster", 15},
                    {"mBeginn", "08.00"}, {"mEnde", "18.00"}, {"sBeginn", "09.00"}};
    // Inserting an existing key replaces its value, so an entry in extra wins over the default
    // above: {"Raster", 0} turns the 15-minute grid off.
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    program_->insert("Jahrgaenge", row);
}

// Reads the column as stored, not through g.ZeitenA, so a test can tell what was written from what
// is held in memory.
QString TestYearGroupSettings::storedTimes(const QString& jhrg) {
    return g.PruefungDB.scalar("SELECT AufsZeiten FROM Zeiten WHERE Jahrgang = ?", {jhrg})
        .value()
        .toString();
}

void TestYearGroupSettings::init() {
    program_ = new TestProgram;
    program_->openDatabase();
    // The lengths are chosen so that rounding shows: with a grid of 10, 25 and 19 are not whole
    // multiples. The blanks around sBeginn and the stray blanks and last comma in Faecher must
    // vanish on loading.
    addYearGroup("Abi25", "Abi",
                 {{"Raster", 10},
                  {"mLaenge", 25},
                  {"Berat1", 30},
                  {"Berat2", 19},
                  {"Berat5", 50},
                  {"BeratPP", 10},
                  {"mBeginn", "08.00"},
                  {"mEnde", "16.40"},
                  {"sBeginn", "  09.30 "},
                  {"Schule", "Gymnasium am See"},
                  {"SchuleKurz", "GaS"},
                  {"Faecher", "De, Ma ,En,"}});
    // The lists are stored out of order, and sTage has an empty entry between two semicolons, so
    // the loaders have to sort and drop empty parts.
    program_->insert("Zeiten", {{"Jahrgang", "Abi25"},
                                {"mTage", "12.05.2025;11.05.2025"},
                                {"sTage", "02.04.2025;;01.04.2025"},
                                {"AufsZeiten", "10.00;08.00"}});
    // Pairs of role and room with a capacity. Halle has a NULL capacity, which must read as 0, and
    // K1 has a role that must not show up among the oral exam rooms.
    const QList<std::tuple<QString, QString, QVariant>> rooms = {
        {"m", "101", 0}, {"k", "K1", 0},    {"s", "Aula", 30}, {"s", "Halle", QVariant()},
        {"v", "V1", 0},  {"as", "Flur", 0}, {"am", "Hof", 0}};
    // The rooms get numbers 1 to 7; storesRooms relies on 8 being the next free one.
    int n = 1;
    for (const auto& [role, room, kapaz] : rooms)
        program_->insert("PruefRaeume", {{"RaumNummer", n++},
                                         {"Jahrgang", "Abi25"},
                                         {"RaumKuerzel", role},
                                         {"RaumName", room},
                                         {"Kapaz", kapaz}});
    // These two get neither a Zeiten row nor rooms. Tests of empty lists and of creating the row
    // depend on that.
    addYearGroup("PrL25", "PrL");
    addYearGroup("SEKI25", "SEKI");
}

void TestYearGroupSettings::cleanup() {
    delete program_;
    program_ = nullptr;
}

void TestYearGroupSettings::loadsEverySetting() {
    QVERIFY(setYearGroup("Abi25"));
    QVERIFY(LeseJahr());
    QVERIFY(loadYearGroupSettings());
    QCOMPARE(g.Jahr, qint64(2025));
    QCOMPARE(g.mTage, (QStringList{"11.05.2025", "12.05.2025"}));
    // mTageAnz is a true count, 2 for two days and 0 for none, unlike the room figures below.
    QCOMPARE(g.mTageAnz, qint64(2));
    QCOMPARE(g.sTage, (QStringList{"01.04.2025", "02.04.2025"}));
    QCOMPARE(g.ZeitenA, (QStringList{"08.00", "10.00"}));
    // Couplings are not oral exam rooms.
    QCOMPARE(g.mRaum, QStringList{"101"});
    // The Anz fields of rooms hold the last index, not the count: 0 for one room, 1 for two, -1
    // for none.
    QCOMPARE(g.mRaumAnz, qint64(0));
    QCOMPARE(g.sRaum, (QStringList{"Aula", "Halle"}));
    QCOMPARE(g.sRaumAnz, qint64(1));
    // reume runs parallel to sRaum: element 0 is the room name, element 1 its capacity as text.
    QCOMPARE(g.reume.at(0)[0], QStringLiteral("Aula"));
    QCOMPARE(g.reume.at(0)[1], QStringLiteral("30"));
    QCOMPARE(g.reume.at(1)[0], QStringLiteral("Halle"));
    QCOMPARE(g.reume.at(1)[1], QStringLiteral("0"));
    QCOMPARE(g.vRaum, QStringList{"V1"});
    QCOMPARE(g.asRaum, QStringList{"Flur"});
    QCOMPARE(g.amRaum, QStringList{"Hof"});
    QCOMPARE(g.Schule, QStringLiteral("Gymnasium am See"));
    QCOMPARE(g.schuleKurz, QStringLiteral("GaS"));
    QCOMPARE(g.sBeginn, QStringLiteral("09.30"));
    QCOMPARE(g.Raster, qint64(10));
    QCOMPARE(g.mLaenge, qint64(2));  // 25 minutes in a 10-minute grid
    // Index n holds Berat n in whole grid steps, rounded down: 30 gives 3, 19 gives 1, 50 gives 5.
    // Columns without a value give 0.
    QCOMPARE(g.berat, (QList<qint64>{0, 3, 1, 0, 0, 5, 0}));
    QCOMPARE(g.BeratPP, qint64(1));
    QCOMPARE(g.fachanzahl, qint64(3));
    // Subject names start at index 1, hence mid(1, 3). The comma after En adds no fourth subject.
    QCOMPARE(g.Faechernam.mid(1, 3), (QStringList{"De", "Ma", "En"}));
    // 08.00 to 16.40 is 520 minutes, so 52 steps. Both ends are in the list, which makes 53
    // entries with 52 as the last index.
    QCOMPARE(g.mZeitenAnz, qint64(52));  // 08.00 to 16.40 in steps of 10
    QCOMPARE(g.mZeiten.size(), 53);
    QCOMPARE(g.mZeiten.first(), QStringLiteral("08.00"));
    QCOMPARE(g.mZeiten.last(), QStringLiteral("16.40"));

    // Another year group with a 15-minute grid and a day end off the grid.
    program_->exec("UPDATE Jahrgaenge SET mEnde = '16.40' WHERE Jahrgang = 'PrL25'");
    QVERIFY(setYearGroup("PrL25"));
    QVERIFY(loadYearGroupSettings());
    // 520 minutes in steps of 15 give 34 whole steps. The last one starts 510 minutes after 08.00,
    // at 16.30, and the remaining 10 minutes are dropped.
    QCOMPARE(g.mZeitenAnz, qint64(34));
    QCOMPARE(g.mZeiten.last(), QStringLiteral("16.30"));
    QCOMPARE(g.sBeginn, QStringLiteral("09.00"));
}

void TestYearGroupSettings::failedReadKeepsEverySetting() {
    QVERIFY(setYearGroup("Abi25"));
    QVERIFY(LeseJahr());
    QVERIFY(loadYearGroupSettings());
    // Takes a snapshot of g as text. It includes the year group and kind flags, because choosing
    // SEKI25 would switch those as well as the lists.
    const auto settings = [] {
        return QStringList{g.Jhrg,
                           QString::number(g.AbiOk),
                           QString::number(g.SEKIOk),
                           g.mTage.join(','),
                           g.sTage.join(','),
                           g.mRaum.join(','),
                           g.ZeitenA.join(','),
                           QString::number(g.Raster),
                           g.Schule};
    };
    const QStringList before = settings();
    // The days, read first, have changed; the rooms, read after them, cannot be read.
    program_->exec("UPDATE Zeiten SET mTage = '01.06.2025' WHERE Jahrgang = 'Abi25'");
    program_->exec("DROP TABLE PruefRaeume");
    ScriptedDialogs dialogs;
    // One message for each of the two failing calls: the direct load and the later choice of
    // SEKI25.
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'PruefRaeume'.")
        .expectMessage("Datenbankfehler: Es fehlt die Tabelle 'PruefRaeume'.");
    // All or nothing: had the new day been taken over before the rooms failed, mTage would now
    // read 01.06.2025 and the comparison would fail.
    QVERIFY(!loadYearGroupSettings());
    QCOMPARE(settings(), before);
    // A choice of another year group that cannot load keeps the current one.
    program_->nextAction();
    QVERIFY(!chooseYearGroup("SEKI25", YearGroupList::LowerSecondary));
    QCOMPARE(settings(), before);
    QCOMPARE(dialogs.messages().size(), 2);
}

void TestYearGroupSettings::yearGroupWithoutZeitenRowLoadsEmptyLists() {
    // Abi25 is loaded first so that g holds filled lists; otherwise leftovers from a previous year
    // group would go unnoticed.
    QVERIFY(setYearGroup("Abi25"));
    QVERIFY(loadYearGroupSettings());
    QVERIFY(!g.mTage.isEmpty());
    program_->exec(
        "UPDATE Jahrgaenge SET sBeginn = '   ', Faecher = NULL WHERE Jahrgang = 'SEKI25'");
    QVERIFY(setYearGroup("SEKI25"));
    QVERIFY(loadYearGroupSettings());
    QCOMPARE(g.mTage, QStringList());
    QCOMPARE(g.mTageAnz, qint64(0));
    QCOMPARE(g.sTage, QStringList());
    QCOMPARE(g.ZeitenA, QStringList());
    QCOMPARE(g.mRaum, QStringList());
    QCOMPARE(g.mRaumAnz, qint64(-1));
    QCOMPARE(g.sRaumAnz, qint64(-1));
    QCOMPARE(g.vRaum, QStringList());
    // A start time of blanks only does not become an empty string but a text of exactly 13 blanks.
    QCOMPARE(g.sBeginn, QString(13, QLatin1Char(' ')));
    QCOMPARE(g.fachanzahl, qint64(0));

    // With no year group current the day and time loaders change nothing.
    QVERIFY(setYearGroup(""));
    // A date that is in no row, so it survives only if the loader leaves the list alone.
    g.mTage = {"01.01.2025"};
    QVERIFY(loadYearGroupSettings());
    QCOMPARE(g.mTage, QStringList{"01.01.2025"});
}

void TestYearGroupSettings::kindFlags_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("abi");
    QTest::addColumn<bool>("seki");
    QTest::addColumn<bool>("pl");

    QTest::newRow("Abi") << "Abi" << true << false << false;
    QTest::newRow("abi in small letters") << "abi" << true << false << false;
    QTest::newRow("PrL") << "PrL" << false << false << true;
    QTest::newRow("SEKI") << "SEKI" << false << true << false;
    // An unknown or empty kind changes nothing, so the expected values are the flags that
    // kindFlags sets beforehand, with only SEKI on.
    QTest::newRow("other kind keeps the flags") << "Xyz" << false << true << false;
    QTest::newRow("empty kind keeps the flags") << "" << false << true << false;
}

void TestYearGroupSettings::kindFlags() {
    QFETCH(QString, kind);
    QFETCH(bool, abi);
    QFETCH(bool, seki);
    QFETCH(bool, pl);
    addYearGroup("X", kind);
    // Starting with SEKI on means the Abi and PrL rows also prove that the old flag is cleared,
    // not just the new one set.
    setKindFlags(false, true, false);
    QVERIFY(LesePruefart("X"));
    QCOMPARE(g.AbiOk, abi);
    QCOMPARE(g.SEKIOk, seki);
    QCOMPARE(g.PLOk, pl);
}

void TestYearGroupSettings::yearAloneKeepsStoredStart() {
    QVERIFY(setYearGroup("Abi25"));
    QVERIFY(LeseJahr());
    // LeseJahr alone passes the start time on with its blanks; loadYearGroupSettings is what
    // leaves the trimmed 09.30.
    QCOMPARE(g.sBeginn, QStringLiteral("  09.30 "));
}

void TestYearGroupSettings::gridWithoutGridOrBackwardsDay() {
    // A grid of 0 cannot be divided by. Lengths become 0 and the time list stays empty with last
    // index -1, yet the read still counts as successful.
    addYearGroup("NoGrid", "Abi", {{"Raster", 0}, {"mLaenge", 30}, {"Berat1", 20}});
    QVERIFY(setYearGroup("NoGrid"));
    QVERIFY(LeseRasterangaben());
    QCOMPARE(g.mLaenge, qint64(0));
    QCOMPARE(g.berat.at(1), qint64(0));
    QCOMPARE(g.mZeitenAnz, qint64(-1));
    QCOMPARE(g.mZeiten, QStringList());

    // The end lies six hours before the start, so there are no steps, even with the default grid
    // of 15.
    addYearGroup("Backwards", "Abi", {{"mBeginn", "14.00"}, {"mEnde", "08.00"}});
    QVERIFY(setYearGroup("Backwards"));
    QVERIFY(LeseRasterangaben());
    QCOMPARE(g.mZeitenAnz, qint64(-1));
    QCOMPARE(g.mZeiten, QStringList());
}

void TestYearGroupSettings::manyWrittenRoomsAllKept() {
    // The number in the name equals the capacity, so a name paired with the wrong capacity would
    // show. R34 at index 34 also shows that insertion order is kept: sorted as text, R9 would come
    // last.
    for (int i = 0; i < 35; ++i)
        program_->insert("PruefRaeume", {{"Jahrgang", "SEKI25"},
                                         {"RaumKuerzel", "s"},
                                         {"RaumName", QStringLiteral("R%1").arg(i)},
                                         {"Kapaz", i}});
    QVERIFY(setYearGroup("SEKI25"));
    QVERIFY(LeseRaeume("s"));
    QCOMPARE(g.sRaumAnz, qint64(34));
    // The list may be longer than the number of rooms; sRaumAnz tells how far it is filled.
    QVERIFY(g.reume.size() >= 35);
    QCOMPARE(g.reume.at(34)[0], QStringLiteral("R34"));
    QCOMPARE(g.reume.at(34)[1], QStringLiteral("34"));
}

void TestYearGroupSettings::capacityOfMasterRoom() {
    // In Raeume the column RaumKuerzel holds the room's name, whereas in PruefRaeume it holds the
    // role. Of the two Aula rows the one with Art s counts, giving 120 and not 5.
    program_->insert("Raeume", {{"RaumKuerzel", "Aula"}, {"Art", "m"}, {"Kapaz", 5}});
    program_->insert("Raeume", {{"RaumKuerzel", "Aula"}, {"Art", "s"}, {"Kapaz", 120}});
    QCOMPARE(LeseKapaz("Aula"), std::optional<qint64>(120));
    // A room without a row yields a present value of 0, not an empty optional.
    QCOMPARE(LeseKapaz("Keller"), std::optional<qint64>(0));
}

void TestYearGroupSettings::storesRooms() {
    ScriptedDialogs dialogs;
    QVERIFY(setYearGroup("SEKI25"));
    QVERIFY(RaumSpeichern("Aula", "s", 80));
    // Numbers continue over all year groups.
    QCOMPARE(g.PruefungDB.scalar("SELECT RaumNummer FROM PruefRaeume WHERE Jahrgang = 'SEKI25'")
                 .value()
                 .toLongLong(),
             qint64(8));
    QVERIFY(RaumSpeichern("Aula", "s", 90));  // the same assignment: only its capacity changes
    QVERIFY(RaumSpeichern("Aula", "as", 0));  // the same room under another role
    QVERIFY(RaumSpeichern("", "s", 10));      // stores nothing
    // Year group, role and room name together identify an assignment. Four calls leave two rows:
    // s, updated from 80 to 90, and as. The empty name returns true but adds none.
    QCOMPARE(program_->count("PruefRaeume", "Jahrgang = 'SEKI25'"), qint64(2));
    QCOMPARE(
        g.PruefungDB
            .scalar("SELECT Kapaz FROM PruefRaeume WHERE Jahrgang = 'SEKI25' AND RaumKuerzel = 's'")
            .value()
            .toLongLong(),
        qint64(90));
    // The other year group's Aula is untouched.
    QCOMPARE(
        g.PruefungDB
            .scalar("SELECT Kapaz FROM PruefRaeume WHERE Jahrgang = 'Abi25' AND RaumName = 'Aula'")
            .value()
            .toLongLong(),
        qint64(30));
    QVERIFY(dialogs.shown.isEmpty());

    // The next number follows from the rows present, so an emptied table starts again at 1
    // although higher numbers were used before.
    program_->exec("DELETE FROM PruefRaeume");
    QVERIFY(RaumSpeichern("101", "m", 0));
    QCOMPARE(g.PruefungDB.scalar("SELECT RaumNummer FROM PruefRaeume").value().toLongLong(),
             qint64(1));
}

void TestYearGroupSettings::roomStoreFailureRollsBack() {
    // The trigger rejects only inserts into PruefRaeume, so selecting the year group still works
    // and the failure hits the store itself. Its text comes back behind the usual prefix.
    program_->exec(
        "CREATE TRIGGER stop BEFORE INSERT ON PruefRaeume BEGIN SELECT RAISE(ABORT, 'forced'); "
        "END");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(setYearGroup("SEKI25"));
    QVERIFY(!RaumSpeichern("Aula", "s", 80));
    QCOMPARE(program_->count("PruefRaeume", "Jahrgang = 'SEKI25'"), qint64(0));
}

void TestYearGroupSettings::storesSupervisionTimes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");   // the stored list afterwards
    QTest::addColumn<QString>("message");  // empty: none

    // Every row starts from a stored list of 10.00. A bare hour, with or without the point, is
    // completed to full form, and the result is sorted in: 8 becomes 08.00 and goes before 10.00.
    QTest::newRow("8") << "8"
                       << "08.00;10.00"
                       << "";
    QTest::newRow("8.") << "8."
                        << "08.00;10.00"
                        << "";
    QTest::newRow("11") << "11"
                        << "10.00;11.00"
                        << "";
    QTest::newRow("11.") << "11."
                         << "10.00;11.00"
                         << "";
    QTest::newRow("8.30") << "8.30"
                          << "08.30;10.00"
                          << "";
    QTest::newRow("09.15") << "09.15"
                           << "09.15;10.00"
                           << "";
    // The typed 10 only equals the stored 10.00 once completed, so the duplicate check has to come
    // after completion.
    QTest::newRow("duplicate after completion") << "10"
                                                << "10.00"
                                                << "Die Zeit ist schon eingetragen.";
    // Minutes need two digits: 8.3 is refused, not completed to 08.30 or 08.03.
    QTest::newRow("one minute digit") << "8.3"
                                      << "10.00"
                                      << "Bitte die Zeit im Format hh.mm eingeben.";
    QTest::newRow("no point") << "830"
                              << "10.00"
                              << "Bitte die Zeit im Format hh.mm eingeben.";
    QTest::newRow("hour 24") << "24.00"
                             << "10.00"
                             << "Bitte die Zeit im Format hh.mm eingeben.";
    QTest::newRow("minute 60") << "09.60"
                               << "10.00"
                               << "Bitte die Zeit im Format hh.mm eingeben.";
    QTest::newRow("letters") << "ab.cd"
                             << "10.00"
                             << "Bitte die Zeit im Format hh.mm eingeben.";
    // Empty input is turned down without a message, which is why the test checks typed as well as
    // message.
    QTest::newRow("empty") << ""
                           << "10.00"
                           << "";
}

void TestYearGroupSettings::storesSupervisionTimes() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    // The fixture gives PrL25 no Zeiten row, so one is added here, with a day in mTage to prove
    // that storing times leaves the other columns alone.
    program_->insert(
        "Zeiten",
        {{"Jahrgang", "PrL25"}, {"AufsZeiten", "10.00"}, {"mTage", "01.06.2025"}, {"sTage", ""}});
    QVERIFY(setYearGroup("PrL25"));
    QVERIFY(LeseAufsichtZeiten());
    ScriptedDialogs dialogs;
    if (!message.isEmpty()) dialogs.expectMessage(message);
    QCOMPARE(AufsZeitSpeichern(typed), message.isEmpty() && !typed.isEmpty());
    QCOMPARE(storedTimes("PrL25"), stored);
    // Memory and table must agree after a refusal as well as after a success.
    QCOMPARE(g.ZeitenA.join(';'), stored);
    // The day lists of the row stay.
    QCOMPARE(
        g.PruefungDB.scalar("SELECT mTage FROM Zeiten WHERE Jahrgang = 'PrL25'").value().toString(),
        QStringLiteral("01.06.2025"));
    QCOMPARE(program_->count("Zeiten", "Jahrgang = 'PrL25'"), qint64(1));
}

void TestYearGroupSettings::supervisionTimeCreatesZeitenRowInOrder() {
    ScriptedDialogs dialogs;
    QVERIFY(setYearGroup("SEKI25"));
    QVERIFY(LeseAufsichtZeiten());
    // The first call has to create the missing row and the second to update it. The later time is
    // entered first, so the order checked below comes from sorting.
    QVERIFY(AufsZeitSpeichern("10.00"));
    QVERIFY(AufsZeitSpeichern("8"));
    QCOMPARE(storedTimes("SEKI25"), QStringLiteral("08.00;10.00"));
    // In SQL, joining with NULL gives NULL, so a lone bar proves that the new row holds empty
    // strings in both day columns.
    QCOMPARE(
        g.PruefungDB.scalar("SELECT mTage || '|' || sTage FROM Zeiten WHERE Jahrgang = 'SEKI25'")
            .value()
            .toString(),
        QStringLiteral("|"));
    QCOMPARE(program_->count("Zeiten", "Jahrgang = 'SEKI25'"), qint64(1));
    QVERIFY(dialogs.shown.isEmpty());
}

void TestYearGroupSettings::supervisionTimeFailureKeepsList() {
    QVERIFY(setYearGroup("Abi25"));
    QVERIFY(LeseAufsichtZeiten());
    // Abi25 already has a Zeiten row, so storing a time is an UPDATE and this trigger stops it.
    program_->exec(
        "CREATE TRIGGER stop BEFORE UPDATE ON Zeiten BEGIN SELECT RAISE(ABORT, 'forced'); END");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!AufsZeitSpeichern("12.00"));
    QCOMPARE(g.ZeitenA, (QStringList{"08.00", "10.00"}));
    // The column still has its original unsorted order, while g.ZeitenA is sorted: loading sorts
    // in memory only, and the failed store wrote nothing.
    QCOMPARE(storedTimes("Abi25"), QStringLiteral("10.00;08.00"));
}

// Runs the tests with a QCoreApplication, so nothing here may create widgets. The moc include must
// follow because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestYearGroupSettings)
#include "tst_yeargroupsettings.moc"
