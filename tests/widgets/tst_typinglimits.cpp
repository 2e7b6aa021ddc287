// Every field that limits typing, in every window that has one: a stored value longer than the
// limit is shown whole, from its start, and saved back unchanged; typing is still limited.

#include "masterdata/ui/LehrerFachRaum.h"
#include "shell/globalsModule.h"
#include "widgets/ui/Autolistbox.h"
#include "yeargroups/ManagerTest.h"
#include "yeargroups/ui/JahrgAbi.h"
#include "yeargroups/ui/JahrgSEKI.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using globalsModule::g;

namespace {

// Opens a window on the stored value and returns its field.
using Opener = std::function<QLineEdit*()>;

// Shows the tab before choosing the row and reading the field. Tab 1 searches FaecherList, any
// other tab RaumList, so (2, 1, "A1", "Kapa") looks for "A1" in column 1 of the room list. If no
// row has the code, nothing is selected here and the field comes back as it stands, so the text
// check in the test is what notices.
QLineEdit* masterDataField(int tab, int codeColumn, const QString& code, const char* field) {
    LehrerFachRaum* w = LehrerFachRaum::get();
    w->TabPanel1()->setCurrentIndex(tab);
    auto* list = w->control<Autolistbox>(tab == 1 ? "FaecherList" : "RaumList");
    for (int r = 0; r < list->rows()->rowCount(); ++r)
        if (list->rows()->text(r, codeColumn) == code) list->selectRow(r);
    return w->control<QLineEdit>(field);
}

// The year group chosen here must be the one the case's SQL changes, so every case that opens its
// field this way updates 'Abi25'.
QLineEdit* upperSchoolField(const char* field) {
    JahrgAbi* w = JahrgAbi::get();
    managertest::choose(w->AbiturList(), "Abi25");
    return w->control<QLineEdit>(field);
}

// Works on 'SEKI24', so the cases using it store and read back under that name.
QLineEdit* lowerSecondaryField(const char* field) {
    JahrgSEKI* w = JahrgSEKI::get();
    managertest::choose(w->SEKIList(), "SEKI24");
    return w->control<QLineEdit>(field);
}

// One field's scenario, filled by position, so the order of the members matters. The test runs
// store, then open, compares with stored, runs save, compares the result of readBack with stored,
// and last types typed and expects kept.
struct Case {
    QString store;   // puts the long value into the database
    QString stored;  // the value as stored
    Opener open;
    std::function<void()> save;
    // Empty means that no message is announced before the save.
    QString message;   // what the save shows, if anything
    // A query, not a value: its first column is compared with stored. Where it uses group_concat,
    // an additional row shows up too: a new subject "Inf" beside "Info" would read "Info,Inf".
    QString readBack;  // the stored value after the save
    // May hold characters the field refuses; these take up no place. From "1x234" the x is
    // dropped, 1 and 2 fill the field, and 3 and 4 no longer fit, which leaves "12".
    QString typed;     // typed into the emptied field
    QString kept;      // what the field then holds
};

// Built once, on the first call, so references into the list stay valid. The windows open only
// when a case's functions are called.
const QList<Case>& cases() {
    static const QList<Case> all = {
        {"INSERT INTO Raeume (Art, RaumKuerzel, RaumName, Kapaz) VALUES ('s', 'A1', 'Aula', 120)",
         "120",
         [] { return masterDataField(2, 1, "A1", "Kapa"); },
         [] { LehrerFachRaum::get()->control<QPushButton>("RaumSpeichern")->click(); },
         {},
         "SELECT group_concat(Kapaz) FROM Raeume WHERE RaumKuerzel = 'A1'",
         "1x234",
         "12"},
        // A code of four characters is refused by the subject check, not cut into a new subject.
        {"INSERT INTO Faecher (FachKuerzel, Fachname) VALUES ('Info', 'Informatik')", "Info",
         [] { return masterDataField(1, 1, "Info", "FachKuerzel"); },
         [] { LehrerFachRaum::get()->control<QPushButton>("FachSpeichern")->click(); },
         "Das Fachkürzel muss dreistellig sein", "SELECT group_concat(FachKuerzel) FROM Faecher",
         "Math", "Mat"},
        {"UPDATE Jahrgaenge SET Jahr = 20250 WHERE Jahrgang = 'Abi25'",
         "20250",
         [] { return upperSchoolField("AbiturJahr"); },
         [] { JahrgAbi::get()->AbiFachSpeichern_Action(); },
         {},
         "SELECT Jahr FROM Jahrgaenge WHERE Jahrgang = 'Abi25'",
         "2x0267",
         "2026"},
        // No typing limit, but a long text shows its start.
        {"UPDATE Jahrgaenge SET SchuleKurz = 'STS Lindenhof' WHERE Jahrgang = 'Abi25'",
         "STS Lindenhof",
         [] { return upperSchoolField("Schule2"); },
         [] { JahrgAbi::get()->AbiFachSpeichern_Action(); },
         {},
         "SELECT SchuleKurz FROM Jahrgaenge WHERE Jahrgang = 'Abi25'",
         "Lindenhof",
         "Lindenhof"},
        {"UPDATE Jahrgaenge SET Jahr = 20240 WHERE Jahrgang = 'SEKI24'",
         "20240",
         [] { return lowerSecondaryField("SEKIJahr"); },
         [] { JahrgSEKI::get()->SEKIFachSpeichern_Action(); },
         {},
         "SELECT Jahr FROM Jahrgaenge WHERE Jahrgang = 'SEKI24'",
         "20245",
         "2024"},
        {"UPDATE Jahrgaenge SET Schulform = 'Gesamtschule' WHERE Jahrgang = 'SEKI24'",
         "Gesamtschule",
         [] { return lowerSecondaryField("Schulform1"); },
         [] { JahrgSEKI::get()->SEKIFachSpeichern_Action(); },
         {},
         "SELECT Schulform FROM Jahrgaenge WHERE Jahrgang = 'SEKI24'",
         "Gymnasium",
         "Gymn"},
        {"UPDATE Jahrgaenge SET SchuleKurz = 'STS Lindenhof' WHERE Jahrgang = 'SEKI24'",
         "STS Lindenhof",
         [] { return lowerSecondaryField("Schule12"); },
         [] { JahrgSEKI::get()->SEKIFachSpeichern_Action(); },
         {},
         "SELECT SchuleKurz FROM Jahrgaenge WHERE Jahrgang = 'SEKI24'",
         "Lindenhof",
         "Lind"},
    };
    return all;
}

// Without a row the result is a null string, which fails the comparison because no case stores an
// empty value.
QString readBack(const QString& sql) {
    db::Query q = g.PruefungDB.select(sql);
    return q.next() ? q.text(0) : QString();
}

}  // namespace

class TestTypingLimits : public QObject {
    Q_OBJECT
  private slots:
    void storedValueKeptWhole_data();
    void storedValueKeptWhole();
};

// Each row carries just an index into cases(); the test looks the case up itself.
void TestTypingLimits::storedValueKeptWhole_data() {
    QTest::addColumn<int>("index");
    // Matched to cases() by position: a new case needs its name at the same place, since the loop
    // below runs to cases().size().
    const char* names[] = {"master data: Kapa",    "master data: FachKuerzel",
                           "JahrgAbi: AbiturJahr", "JahrgAbi: Schule2",
                           "JahrgSEKI: SEKIJahr",  "JahrgSEKI: Schulform1",
                           "JahrgSEKI: Schule12"};
    for (int i = 0; i < cases().size(); ++i) QTest::newRow(names[i]) << i;
}

void TestTypingLimits::storedValueKeptWhole() {
    QFETCH(int, index);
    const Case& c = cases().at(index);
    managertest::Run run;
    run.program.exec(c.store);

    // Opened only after the store, so that the window reads the long value from the database.
    QLineEdit* field = c.open();
    QVERIFY(field);
    QCOMPARE(field->text(), c.stored);
    // A line edit scrolls to keep its cursor visible, so position 0 means the start of a long text
    // shows.
    QCOMPARE(field->cursorPosition(), 0);

    // Announced before the save, because the message appears while the save runs.
    if (!c.message.isEmpty()) run.dialogs.expectMessage(c.message);
    c.save();
    run.dialogs.verifyAllConsumed();
    // Nothing was typed before this save, so a difference would come from loading or saving.
    QCOMPARE(readBack(c.readBack), c.stored);

    // Emptied first: the cursor stands at 0, and keys would otherwise go in front of the long
    // value.
    field->clear();
    field->setFocus();
    // Sent key by key like real typing, because setText does not go through a validator.
    QTest::keyClicks(field, c.typed);
    QCOMPARE(field->text(), c.kept);
}

MANAGER_TEST_MAIN(TestTypingLimits)

#include "tst_typinglimits.moc"
