/*
 * Checks how year groups are listed, made current, saved and deleted, and what each of these
 * leaves in the database and in the shared values of g. Making a year group current fills g from
 * several tables, and later saves both depend on that state and may change it. For this reason the
 * tests compare g as well as the stored rows, after success and after failure. Failures come from
 * a dropped table or a trigger that aborts, with the expected message scripted beforehand.
 */
#include "YearGroupFixture.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/Texts.h"
#include "yeargroups/YearGroupStore.h"

#include <QSignalSpy>
#include <QTest>

using globalsModule::g;
using yeargroups::SchoolLevel;

Q_DECLARE_METATYPE(yeargroups::SchoolLevel)

class TestYearGroupStore : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void listsByLevel();
    void choiceLoadsEverythingAndDeletesNothing_data();
    void choiceLoadsEverythingAndDeletesNothing();
    void choiceLeavesNothingOfThePreviousYearGroup();
    void choiceThatCannotReadKeepsTheCurrentYearGroup();
    void saveYear_data();
    void saveYear();
    void saveWritesOnlyTheNumberedRow();
    void saveOfVanishedRowWritesNothing_data();
    void saveOfVanishedRowWritesNothing();
    void saveFailureRollsBackAndKeepsSharedNames();
    void deletion_data();
    void deletion();
    void deletionFailureRemovesNothing();

  private:
    // Created in init() and deleted in cleanup(), so it is valid only while a test runs.
    TestProgram* program_ = nullptr;
};

// A new database for each test and data row, as some tests drop a table or add triggers that would
// block the next one.
void TestYearGroupStore::init() {
    program_ = new TestProgram;
    fixture::build(*program_);
}

// Called after failed tests as well, so the program is released even when a check returned early.
void TestYearGroupStore::cleanup() {
    delete program_;
    program_ = nullptr;
}

// The upper school level covers two kinds of year group, Abi and PrL, while the lower secondary
// has only SEKI.
void TestYearGroupStore::listsByLevel() {
    QCOMPARE(yeargroups::yearGroupNames(SchoolLevel::Upper).value(),
             (QStringList{"Abi25", "PrL25"}));
    QCOMPARE(yeargroups::yearGroupNames(SchoolLevel::Lower).value(), QStringList{"SEKI24"});
}

// PrL25 has no days, times or amRaum entries and SEKI24 no times or amRaum entries, so the empty
// lists also test that missing rows are no error.
void TestYearGroupStore::choiceLoadsEverythingAndDeletesNothing_data() {
    QTest::addColumn<SchoolLevel>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("flags");  // AbiOk, SEKIOk, PLOk
    QTest::addColumn<qint64>("year");
    QTest::addColumn<qint64>("raster");
    QTest::addColumn<QStringList>("mTage");
    QTest::addColumn<QStringList>("mRaum");
    QTest::addColumn<QStringList>("amRaum");
    QTest::addColumn<QStringList>("ZeitenA");
    QTest::addColumn<QString>("school");
    QTest::newRow("Abi") << SchoolLevel::Upper << "Abi25"
                         << "100" << qint64(2025) << qint64(15)
                         << QStringList{"11.05.2025", "12.05.2025"} << QStringList{"101"}
                         << QStringList{"Hof"} << QStringList{"08.00", "10.00"} << "Gymnasium Nord";
    QTest::newRow("PrL") << SchoolLevel::Upper << "PrL25"
                         << "001" << qint64(2026) << qint64(10) << QStringList()
                         << QStringList{"201"} << QStringList() << QStringList() << "Gymnasium Süd";
    QTest::newRow("SEKI") << SchoolLevel::Lower << "SEKI24"
                          << "010" << qint64(2024) << qint64(20) << QStringList{"03.06.2024"}
                          << QStringList{"301"} << QStringList() << QStringList()
                          << "Stadtteilschule";
}

void TestYearGroupStore::choiceLoadsEverythingAndDeletesNothing() {
    QFETCH(SchoolLevel, level);
    QFETCH(QString, name);
    QFETCH(QString, flags);
    // The spy must be connected before the choice, as it records only signals sent from then on.
    // The check below asks for at least one signal and does not fix their number.
    QSignalSpy changed(&globalsModule::Notifier::instance(),
                       &globalsModule::Notifier::yearGroupChanged);
    // Counted over all year groups, so that blocked times of any of them lost through the choice
    // would show.
    const qint64 blocks = program_->count("SperrungLehrer");

    QVERIFY(yeargroups::makeCurrent(level, name));

    QCOMPARE(g.Jhrg, name);
    // A set flag prints as 1 and a cleared one as 0, so "100" means that only AbiOk is set. One
    // comparison thus also shows that the other two are off.
    QCOMPARE(QString("%1%2%3").arg(g.AbiOk).arg(g.SEKIOk).arg(g.PLOk), flags);
    QVERIFY(!changed.isEmpty());
    QTEST(g.Jahr, "year");
    QTEST(g.Raster, "raster");
    QTEST(g.mTage, "mTage");
    QTEST(g.mRaum, "mRaum");
    QTEST(g.amRaum, "amRaum");
    QTEST(g.ZeitenA, "ZeitenA");
    QTEST(g.Schule, "school");
    QCOMPARE(program_->count("SperrungLehrer"), blocks);
}

// Abi25 has exam days and times and PrL25 has none, so anything still in these lists after the
// second choice would be left over from the first.
void TestYearGroupStore::choiceLeavesNothingOfThePreviousYearGroup() {
    QVERIFY(yeargroups::makeCurrent(SchoolLevel::Upper, "Abi25"));
    QVERIFY(yeargroups::makeCurrent(SchoolLevel::Upper, "PrL25"));
    QVERIFY(g.mTage.isEmpty());
    QVERIFY(g.ZeitenA.isEmpty());
    QCOMPARE(g.sRaumAnz, qint64(-1));
    QCOMPARE(g.Schule, QString("Gymnasium Süd"));
    QCOMPARE(g.Raster, qint64(10));
    // With the 15 minute grid of Abi25 the same 30 minutes would give 2, so the length must be
    // worked out again from the new grid.
    QCOMPARE(g.mLaenge, qint64(3));  // 30 minutes in a grid of 10
}

void TestYearGroupStore::choiceThatCannotReadKeepsTheCurrentYearGroup() {
    QVERIFY(yeargroups::makeCurrent(SchoolLevel::Upper, "Abi25"));
    // Name, flag, days and school all differ between Abi25 and SEKI24, so a choice that stopped
    // halfway would change at least one of them. Everything has to be read before the shared
    // values are replaced.
    const QStringList before{g.Jhrg, QString::number(g.AbiOk), g.mTage.join(','), g.Schule};
    program_->exec("DROP TABLE PruefRaeume");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'PruefRaeume'.");
    QVERIFY(!yeargroups::makeCurrent(SchoolLevel::Lower, "SEKI24"));
    QCOMPARE((QStringList{g.Jhrg, QString::number(g.AbiOk), g.mTage.join(','), g.Schule}), before);
}

// The year is read from the leading digits: "20a" is stored as 20, and an empty text as 0 instead
// of being refused.
void TestYearGroupStore::saveYear_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("2024") << "2024" << qint64(2024);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("20a") << "20a" << qint64(20);
}

// The fields are year, school, short name, subjects and school form. Both levels save to the same
// row, as the number alone selects it.
void TestYearGroupStore::saveYear() {
    QFETCH(QString, text);
    for (SchoolLevel level : {SchoolLevel::Upper, SchoolLevel::Lower}) {
        QVERIFY(globalsModule::setYearGroup("PrL25"));
        QCOMPARE(yeargroups::saveYearGroup(level, "2", {text, "S", "K", "De", "Gym"}),
                 yeargroups::SaveResult::Saved);
        QTEST(g.PruefungDB.scalar("SELECT Jahr FROM Jahrgaenge WHERE JahrgNummer = 2")
                  .value()
                  .toLongLong(),
              "stored");
    }
}

void TestYearGroupStore::saveWritesOnlyTheNumberedRow() {
    QVERIFY(globalsModule::setYearGroup("Abi25"));
    // Abi25 is current but number 2 is PrL25, and that row is the one written. The fifth field,
    // the school form, is not stored for the upper school, so Schulform stays empty in the
    // expected row.
    yeargroups::saveYearGroup(SchoolLevel::Upper, "2",
                              {"2027", "Neue Schule", "NS", "Bio, Che", "ignored"});
    const QStringList rows = rowTexts(
        "SELECT Jahrgang, JhrgArt, Jahr, Schule, SchuleKurz, Faecher, Schulform, Raster FROM "
        "Jahrgaenge ORDER BY JahrgNummer");
    QCOMPARE(rows, (QStringList{"Abi25|Abi|2025|Gymnasium Nord|Gym|De, Ma||15",
                                "PrL25|PrL|2027|Neue Schule|NS|Bio, Che||10",
                                "SEKI24|SEKI|2024|Stadtteilschule|Sta|De, Ma|StS|20"}));
    // The upper school's save makes the names the shared ones.
    QCOMPARE(g.Schule, QString("Neue Schule"));
    QCOMPARE(g.schuleKurz, QString("NS"));

    QVERIFY(globalsModule::setYearGroup("SEKI24"));
    yeargroups::saveYearGroup(SchoolLevel::Lower, "3", {"2030", "Schule X", "SX", "En", "Gy"});
    // The lower secondary does store the school form. Joining the columns checks all five at once,
    // as a single NULL would make the whole text NULL.
    QCOMPARE(g.PruefungDB
                 .scalar("SELECT Jahr || Schule || SchuleKurz || Faecher || Schulform FROM "
                         "Jahrgaenge WHERE JahrgNummer = 3")
                 .value()
                 .toString(),
             QString("2030Schule XSXEnGy"));
    QCOMPARE(g.Schule, QString("Neue Schule"));  // the lower secondary's save leaves them
}

void TestYearGroupStore::saveOfVanishedRowWritesNothing_data() {
    QTest::addColumn<QString>("jhrg");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("asked");
    // Row 1 exists, yet nothing is written: the missing current year group is noticed first and
    // gives NothingCurrent without a message.
    QTest::newRow("no year group current") << ""
                                           << "1" << false;
    QTest::newRow("row deleted meanwhile") << "Abi25"
                                           << "9" << true;
    // An empty number matches no row and is treated like a deleted one.
    QTest::newRow("number label empty") << "Abi25"
                                        << "" << true;
}

void TestYearGroupStore::saveOfVanishedRowWritesNothing() {
    QFETCH(QString, jhrg);
    QFETCH(QString, number);
    QFETCH(bool, asked);
    QVERIFY(globalsModule::setYearGroup(jhrg));
    // A marker set after the year group is chosen, so that any change made by the save itself can
    // be seen.
    g.Schule = "vorher";
    ScriptedDialogs dialogs;
    if (asked) dialogs.expectMessage("Der Jahrgang ist nicht mehr vorhanden.");
    const auto result =
        yeargroups::saveYearGroup(SchoolLevel::Upper, number, {"1999", "X", "X", "X", ""});
    QCOMPARE(result,
             asked ? yeargroups::SaveResult::Vanished : yeargroups::SaveResult::NothingCurrent);
    QCOMPARE(program_->count("Jahrgaenge", "Jahr = 1999 OR Schule = 'X'"), qint64(0));
    QCOMPARE(g.Schule, QString("vorher"));
}

// The shared names may only be replaced once the row is stored. The trigger refuses the update, so
// both the marker in g and the table must be unchanged.
void TestYearGroupStore::saveFailureRollsBackAndKeepsSharedNames() {
    program_->exec(
        "CREATE TRIGGER no_update BEFORE UPDATE ON Jahrgaenge "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    QVERIFY(globalsModule::setYearGroup("Abi25"));
    g.Schule = "vorher";
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    QCOMPARE(yeargroups::saveYearGroup(SchoolLevel::Upper, "1", {"2030", "X", "X", "X", ""}),
             yeargroups::SaveResult::Failed);
    QCOMPARE(g.Schule, QString("vorher"));
    QCOMPARE(program_->count("Jahrgaenge", "Schule = 'X'"), qint64(0));
}

// SLtng and DatenSchrftl keep their rows for both levels. PruefRaeume is cleared with an upper
// school year group but kept with a lower secondary one.
void TestYearGroupStore::deletion_data() {
    QTest::addColumn<SchoolLevel>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("kept");  // tables that keep the year group's rows
    QTest::newRow("Abi") << SchoolLevel::Upper << "Abi25" << QStringList{"SLtng", "DatenSchrftl"};
    QTest::newRow("PrL") << SchoolLevel::Upper << "PrL25" << QStringList{"SLtng", "DatenSchrftl"};
    QTest::newRow("SEKI") << SchoolLevel::Lower << "SEKI24"
                          << QStringList{"PruefRaeume", "SLtng", "DatenSchrftl"};
}

void TestYearGroupStore::deletion() {
    QFETCH(SchoolLevel, level);
    QFETCH(QString, name);
    QFETCH(QStringList, kept);
    // Taken for every table before the deletion, split into this year group and the others, so
    // that each table can be judged by itself afterwards.
    QMap<QString, qint64> before;
    QMap<QString, qint64> others;
    for (const QString& t : fixture::kTables) {
        before[t] = program_->count(t, "Jahrgang = ?", {name});
        others[t] = program_->count(t, "Jahrgang <> ?", {name});
    }

    QVERIFY(yeargroups::deleteYearGroup(level, name));

    for (const QString& t : fixture::kTables) {
        const qint64 left = program_->count(t, "Jahrgang = ?", {name});
        if (kept.contains(t)) {
            // Asking for more than 0 keeps the check from passing on a table that had no rows to
            // keep. The table name is given as the message because the loop would not show which
            // table failed.
            QVERIFY2(left > 0 && left == before[t], qPrintable(t));
        } else {
            QVERIFY2(left == 0, qPrintable(t));
        }
        // Every other year group keeps all its rows.
        QVERIFY2(program_->count(t, "Jahrgang <> ?", {name}) == others[t], qPrintable(t));
    }
}

void TestYearGroupStore::deletionFailureRemovesNothing() {
    // The trigger stops the deletion at one table. Tables already cleared by then must get their
    // rows back, so each of them has to hold rows of Abi25 at the end.
    program_->exec(
        "CREATE TRIGGER no_delete BEFORE DELETE ON Ausschuss "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    QVERIFY(!yeargroups::deleteYearGroup(SchoolLevel::Upper, "Abi25"));
    for (const QString& t : fixture::kTables)
        QVERIFY2(program_->count(t, "Jahrgang = 'Abi25'") > 0, qPrintable(t));
}

// Needs no display, as it starts only a core application; the moc output included below belongs to
// the class declared in this source file.
QTEST_GUILESS_MAIN(TestYearGroupStore)
#include "tst_yeargroupstore.moc"
