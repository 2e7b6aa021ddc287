// The room set file as the two settings windows store it: all of it in one unit of work, a
// room already assigned taking the new capacity, and nothing at all after a failure.

#include "oral/ExamSettings.h"
#include "oral/SettingsWindowTest.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"

using examsettings::RoomSet;
using examsettings::Side;
using globalsModule::g;
using namespace settingstest;

namespace {

QString stored() {
    return rows(
        "SELECT RaumNummer, RaumKuerzel, RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = "
        "'Abi25' ORDER BY rowid");
}

// The shared room lists of every role, as the other windows see them.
QString sharedRooms() {
    QStringList seats;
    for (qint64 i = 0; i <= g.sRaumAnz; ++i) seats << g.reume.at(i)[0] + '=' + g.reume.at(i)[1];
    return QStringList{g.mRaum.join(','),  QString::number(g.mRaumAnz),
                       g.sRaum.join(','),  QString::number(g.sRaumAnz),
                       seats.join(','),    g.vRaum.join(','),
                       g.asRaum.join(','), g.amRaum.join(',')}
        .join('|');
}

// The store hands the shared lists what it stored: reading them again changes nothing.
void sharedAsRead() {
    const QString shared = sharedRooms();
    for (const char* role : {"m", "s", "v", "as", "am"}) QVERIFY(globalsModule::LeseRaeume(role));
    QCOMPARE(shared, sharedRooms());
}

RoomSet writtenSet() {
    RoomSet set;
    set.rooms = {{"A101", "30"}, {"A102", "20"}, {"", "5"}, {"A102", "25 Plätze"}};
    set.second = QStringList{"8", "25.00", "10.15", "08.00", "x"};
    set.third = QStringList{"Flur", "Hof;Nord"};
    return set;
}

}  // namespace

class TestRoomSetFile : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void writtenSetInOneUnit();
    void oralSet();
    void failureStoresNothing();

  private:
    std::unique_ptr<TestProgram> program_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
};

void TestRoomSetFile::init() {
    program_ = std::make_unique<TestProgram>();
    ExamFixture f(program_->openDatabase());
    f.yearGroup("Abi26").rooms("s", {"A102"}, 12);
    f.yearGroup("Abi25").rooms("s", {"A101"}, 28).supervisionTimes({"10.15"});
    f.makeCurrent();
    dialogs_ = std::make_unique<ScriptedDialogs>();
}

void TestRoomSetFile::cleanup() {
    dialogs_.reset();
    program_.reset();
}

void TestRoomSetFile::writtenSetInOneUnit() {
    const QString before = stored();
    // Each kind of refused time is told once.
    dialogs_->expectMessage("Bitte die Zeit im Format hh.mm eingeben.")
        .expectMessage("Die Zeit ist schon eingetragen.");
    QVERIFY(examsettings::storeRoomSet(Side::Written, writtenSet()));
    // A101 keeps its row with the file's capacity; the later line of A102 wins; no empty code.
    QCOMPARE(before, "2|s|A101|28");
    QCOMPARE(stored(), "2|s|A101|30 3|s|A102|25 4|as|Flur|0 5|as|Hof;Nord|0");
    QCOMPARE(rows("SELECT AufsZeiten FROM Zeiten WHERE Jahrgang = 'Abi25'"), "08.00;10.15");
    QCOMPARE(g.ZeitenA, (QStringList{"08.00", "10.15"}));
    QCOMPARE(g.sRaum, (QStringList{"A101", "A102"}));
    QCOMPARE(g.asRaum, (QStringList{"Flur", "Hof;Nord"}));
    sharedAsRead();
    QCOMPARE(program_->count("PruefRaeume", "Jahrgang = 'Abi26'"), 1);
}

void TestRoomSetFile::oralSet() {
    RoomSet set;
    set.rooms = {{"M1", "whatever"}, {"A101", ""}};
    set.second = QStringList{"V1"};
    set.third = QStringList{"V1"};
    QVERIFY(examsettings::storeRoomSet(Side::Oral, set));
    QCOMPARE(rows("SELECT RaumKuerzel, RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = 'Abi25' "
                  "ORDER BY rowid"),
             "s|A101|28 m|M1|0 m|A101|0 v|V1|0 am|V1|0");
    QCOMPARE(g.mRaum, (QStringList{"M1", "A101"}));
    QCOMPARE(g.vRaum, QStringList{"V1"});
    QCOMPARE(g.amRaum, QStringList{"V1"});
    QCOMPARE(g.ZeitenA, QStringList{"10.15"});
    sharedAsRead();
}

void TestRoomSetFile::failureStoresNothing() {
    const QString before = stored();
    const QStringList rooms = g.sRaum;
    program_->exec(
        "CREATE TRIGGER kaputt BEFORE INSERT ON PruefRaeume WHEN NEW.RaumName = 'Hof;Nord' BEGIN "
        "SELECT RAISE(ABORT, 'kaputt'); END");
    dialogs_->allowMessages("Bitte die Zeit").allowMessages("Die Zeit ist schon");
    dialogs_->expectMessage("Datenbankfehler: kaputt");
    QVERIFY(!examsettings::storeRoomSet(Side::Written, writtenSet()));
    QCOMPARE(stored(), before);
    QCOMPARE(rows("SELECT AufsZeiten FROM Zeiten WHERE Jahrgang = 'Abi25'"), "10.15");
    QCOMPARE(g.ZeitenA, QStringList{"10.15"});
    QCOMPARE(g.sRaum, rooms);
    QVERIFY(!g.PruefungDB.inTransaction());
}

QTEST_MAIN(TestRoomSetFile)
#include "tst_roomsetfile.moc"
