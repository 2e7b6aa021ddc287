/*
 * Simulated clicks and typed text drive one JahrgAbi window, and the results are read back from
 * its lists and labels, from the global state g and from the program database. For each test,
 * init() builds a fresh managertest::Run and fetches the window, and cleanup() drops both. Dialog
 * answers must be queued on run_->dialogs before the click that raises them, because the click
 * runs the whole action before it returns. Later clicks in a test build on the toggles left by
 * earlier ones, so their order matters.
 */
#include "SiblingFixture.h"
#include "shell/globalsModule.h"
#include "support/ExamFileLinks.h"
#include "widgets/ui/ShowMSG.h"
#include "yeargroups/ManagerTest.h"
#include "yeargroups/ui/JahrgAbi.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using managertest::choose;
using managertest::column;

class TestSiblingUpperWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void panelToggles();
    void takeOverThroughThePanel();
    void refusalShowsTheTypedName();
    void infoIconShowsTheHelpText();

  private:
    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    // Owns the program folder, its database and the scripted dialogs; window_ is a borrowed
    // pointer that is fetched again for each test.
    std::unique_ptr<managertest::Run> run_;
    JahrgAbi* window_ = nullptr;
};

void TestSiblingUpperWindow::initTestCase() {
    QVERIFY(managertest::loadPictures());
}

void TestSiblingUpperWindow::init() {
    run_ = std::make_unique<managertest::Run>();
    // The backup folder lies inside the run's own folder, so run_ must exist first. It is created
    // here because the imports below save a backup copy.
    g.SicherungsPfad = QDir(run_->program.root()).filePath("Sicherungskopien");
    QDir().mkpath(g.SicherungsPfad);
    window_ = JahrgAbi::get();
}

void TestSiblingUpperWindow::cleanup() {
    run_.reset();
    window_ = nullptr;
}

void TestSiblingUpperWindow::panelToggles() {
    QVERIFY(!window_->Rectangle1()->isVisible());
    QVERIFY(!window_->semester(2)->isVisible());
    for (int i = 0; i <= 2; ++i) QVERIFY(!window_->semester(i)->isChecked());

    // The text is there to be cleared: with an empty field, the check after opening the panel
    // would pass even if nothing had emptied it.
    window_->JgBezeichnungAbi()->setText("alt");
    click(window_->DatLaden());
    QVERIFY(window_->Rectangle1()->isVisible());
    QVERIFY(window_->SchImportAbi()->isVisible());
    QCOMPARE(window_->JgBezeichnungAbi()->text(), QString());

    // No current year group: refused, and the box stays unticked.
    run_->dialogs.expectMessage("Bitte zuerst einen Jahrgang wählen.");
    click(window_->Hinzu());
    QVERIFY(!window_->Hinzu()->Value());

    // With a year group chosen, the same click is accepted: the box ticks, the caption loses its
    // "Neue" and the field takes the chosen name.
    choose(window_->AbiturList(), "Abi25");
    click(window_->Hinzu());
    QVERIFY(window_->Hinzu()->Value());
    QCOMPARE(window_->St(12)->text(), QString("Dateibezeichung im Prüfungsprogramm"));
    QCOMPARE(window_->JgBezeichnungAbi()->text(), QString("Abi25"));

    // Closing the panel leaves add mode without touching caption and field; opening it again
    // empties the field.
    click(window_->DatLaden());
    QVERIFY(!window_->Rectangle1()->isVisible());
    QVERIFY(!window_->Hinzu()->Value());
    QCOMPARE(window_->St(12)->text(), QString("Dateibezeichung im Prüfungsprogramm"));
    QCOMPARE(window_->JgBezeichnungAbi()->text(), QString("Abi25"));
    click(window_->DatLaden());
    QCOMPARE(window_->JgBezeichnungAbi()->text(), QString());
    // Two clicks tick and untick the box. Abi25 is still chosen, so the first is not refused; the
    // second brings back the "Neue" caption and empties the field, unlike leaving add mode by
    // closing the panel.
    click(window_->Hinzu());
    click(window_->Hinzu());
    QCOMPARE(window_->St(12)->text(), QString("Neue Dateibezeichung im Prüfungsprogramm"));
    QCOMPARE(window_->JgBezeichnungAbi()->text(), QString());

    // Presentation performances relabel the options; a third one chosen stays chosen when it
    // is hidden again.
    click(window_->PP());
    QCOMPARE(window_->semester(0)->text(), QString("1"));
    QCOMPARE(window_->semester(1)->text(), QString("2"));
    QVERIFY(window_->semester(2)->isVisible());
    // The third option can be clicked only while it is shown. Hiding it does not uncheck it, and
    // takeOverThroughThePanel() relies on that to pick semester 4.
    click(window_->semester(2));
    click(window_->PP());
    QCOMPARE(window_->semester(0)->text(), QString("3"));
    QCOMPARE(window_->semester(1)->text(), QString("4"));
    QVERIFY(!window_->semester(2)->isVisible());
    QVERIFY(window_->semester(2)->isChecked());
}

void TestSiblingUpperWindow::takeOverThroughThePanel() {
    {
        // The block ends the life of s before the window is used, so the sibling's data is written
        // and its object gone when the import starts.
        siblingtest::Sibling s(siblingtest::morvelinPath(run_->program.root()),
                               siblingtest::kUpperSchema, "pelmo");
        siblingtest::fillUpper(s);
    }
    // A new Abitur year group of semester 4, chosen through the hidden third option.
    click(window_->DatLaden());
    click(window_->PP());
    click(window_->semester(2));
    click(window_->PP());
    window_->AbiturJahr()->setText("2026");
    // keyClicks adds to what a field already holds, so this gives exactly "Abi26" only because
    // opening the panel emptied the field.
    QTest::keyClicks(window_->JgBezeichnungAbi(), "Abi26");
    QTest::keyClicks(window_->AbiJgBezeichnung(), "S4");
    // The dialogs come in this order: the general question, the notice of the backup copy, then a
    // second question carrying the typed name. The backup is therefore made before the last chance
    // to cancel.
    run_->dialogs.expectDecision("Sollen Schülerdaten wirklich importiert werden?", Choice::Action)
        .expectMessage("Es wurde eine Sicherungskopie gespeichert.")
        .expectDecision("Sollen Abi26daten wirklich importiert werden?", Choice::Action);
    click(window_->SchImportAbi());
    // The new group appears between the two existing ones, is selected and becomes the current one
    // in g, with AbiOk set and PLOk cleared.
    QCOMPARE(column(window_->AbiturList(), 0), (QStringList{"Abi25", "Abi26", "PrL25"}));
    QCOMPARE(window_->AbiturList()->selectedItems().first()->text(0), QString("Abi26"));
    QCOMPARE(g.Jhrg, QString("Abi26"));
    QVERIFY(g.AbiOk && !g.PLOk);
    QCOMPARE(g.Raster, qint64(15));
    QCOMPARE(window_->AbiJgID()->text(), QString("4"));
    QCOMPARE(window_->Schule3()->text(), QString("Gymnasium am See"));
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Berg", "Cramer", "Dahl"}));
    QCOMPARE(run_->program.count("Schueler", "Jahrgang = 'Abi26' AND L4 = 'Ba'"), 1);

    // Presentation performances of semester 1 added to the chosen 'PrL' year group.
    choose(window_->AbiturList(), "PrL25");
    // DatLaden is not clicked again before this second import, because it toggles the panel.
    // Ticking Hinzu copies the chosen name into the field, so nothing has to be typed.
    click(window_->Hinzu());
    QCOMPARE(window_->JgBezeichnungAbi()->text(), QString("PrL25"));
    // This is the third click on PP in this test, so the labels are "1" and "2" again and
    // semester(0) stands for semester 1. After an even number of clicks it would stand for
    // semester 3.
    click(window_->PP());
    click(window_->semester(0));
    run_->dialogs.expectDecision("Sollen Schülerdaten", Choice::Action)
        .expectMessage("Es wurde eine Sicherungskopie gespeichert.")
        .expectDecision("Sollen PrL25daten wirklich importiert werden?", Choice::Action);
    click(window_->SchImportAbi());
    QCOMPARE(window_->AbiturList()->selectedItems().first()->text(0), QString("PrL25"));
    QVERIFY(g.PLOk && !g.AbiOk);
    QVERIFY(window_->St(16)->isVisible());
    // Two rows carry the name Cramer, and both must be listed. The comparison covers order and
    // repeats, so merging them into one row would fail here.
    QCOMPARE(column(window_->SchuelerList(), 1),
             (QStringList{"Alt", "Berg", "Cramer", "Cramer", "Dahl"}));
    QCOMPARE(
        run_->program.count("Pruefungen", "Jahrgang = 'PrL25' AND PruefArt = 2 AND PAnzSch = 1"),
        4);
}

void TestSiblingUpperWindow::refusalShowsTheTypedName() {
    choose(window_->AbiturList(), "Abi25");
    QCOMPARE(window_->AbiJgID()->text(), QString("1"));
    click(window_->DatLaden());
    window_->AbiturJahr()->setText("2026");
    // Hinzu is not ticked, so the typed name has to be new; PrL25 already exists.
    window_->JgBezeichnungAbi()->setText("PrL25");
    window_->AbiJgBezeichnung()->setText("S4");
    click(window_->semester(0));
    // The refusal follows the first question directly, with no backup notice between them. The
    // selection and g.Jhrg still move from Abi25 to the refused name.
    run_->dialogs.expectDecision("Sollen Schülerdaten", Choice::Action)
        .expectMessage("Der Jahrgang ist schon vorhanden.");
    click(window_->SchImportAbi());
    QCOMPARE(window_->AbiturList()->selectedItems().first()->text(0), QString("PrL25"));
    QCOMPARE(g.Jhrg, QString("PrL25"));

    // A free name gets as far as the backup and the second question, which is cancelled. g.Jhrg
    // keeps the typed name although no such group exists, so nothing is selected and the ID and
    // student list are empty.
    window_->JgBezeichnungAbi()->setText("Abi29");
    run_->dialogs.expectDecision("Sollen Schülerdaten", Choice::Action)
        .expectMessage("Es wurde eine Sicherungskopie gespeichert.")
        .expectDecision("Sollen Abi29daten", Choice::Cancel);
    click(window_->SchImportAbi());
    QVERIFY(window_->AbiturList()->selectedItems().isEmpty());
    QCOMPARE(g.Jhrg, QString("Abi29"));
    QCOMPARE(window_->AbiJgID()->text(), QString());
    QCOMPARE(rowCount(window_->SchuelerList()), 0);

    // A link to the exam file at the sibling's place: told once, never opened; the run ends as
    // the one before.
    placeExamFile(run_->program, siblingtest::morvelinPath(run_->program.root()), "link");
    run_->dialogs.expectDecision("Sollen Schülerdaten", Choice::Action)
        .expectMessage("Es wurde eine Sicherungskopie gespeichert.")
        .expectDecision("Sollen Abi29daten", Choice::Action)
        .expectMessage(TextFile::examFileText());
    click(window_->SchImportAbi());
    // Checked here and not left to the end, so that a missing notice about the link shows up
    // before the state is compared.
    run_->dialogs.verifyAllConsumed();
    QVERIFY(!g.MorvelinDB.isOpen());
    QVERIFY(window_->AbiturList()->selectedItems().isEmpty());
    QCOMPARE(g.Jhrg, QString("Abi29"));
    QCOMPARE(rowCount(window_->SchuelerList()), 0);
}

void TestSiblingUpperWindow::infoIconShowsTheHelpText() {
    click(window_->DatLaden());
    QTest::mouseClick(window_->control("InfoKomp11"), Qt::LeftButton);
    ShowMSG* note = windows::find<ShowMSG>();
    // The null test comes first, so a missing window fails the check instead of being dereferenced
    // in the next statement.
    QVERIFY(note && note->isVisible());
    // The whole text is compared, including the leading line break and the blank before the break
    // after "Studienstufe.".
    QCOMPARE(note->message()->text(),
             QString("\nPräsentationsleistungen:\n\n... gedacht für die Planung von "
                     "Prüfungstagen zur Abnahme der Präsentationsleistungen in der "
                     "Studienstufe. \nÜbernommen werden die Eingaben zu den "
                     "Präsentationsleistungen für das gewählte Semester im Morvelin.\n\n"
                     "Behandelt werden diese Prüfungen wie die mündlichen Abiturprüfungen."));
}

// The class with Q_OBJECT is defined in this .cpp file, so the generated .moc has to be included
// below it.
MANAGER_TEST_MAIN(TestSiblingUpperWindow)
#include "tst_siblingupperwindow.moc"
