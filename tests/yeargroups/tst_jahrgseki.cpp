/*
 * Tests the JahrgSEKI window in the same way for year groups of the SEKI kind: a fresh
 * managertest::Run and window per test, actions through clicks or direct calls, then checks on the
 * controls, on the shared state g and on the tables. Choosing a row in SEKIList makes the year
 * group current and fills the record and the students; saving or deleting a student refills the
 * list and empties the fields. Dialogs are announced before the action that raises them. The last
 * test locks the file to see that failed reads and writes change neither the current year group
 * nor what was typed.
 */
#include "ManagerTest.h"
#include "YearGroupFixture.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/class_iOS_Button.h"
#include "yeargroups/StudentStore.h"
#include "yeargroups/ui/JahrgSEKI.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using managertest::choose;
using managertest::column;

// The slots run in the order of their declaration, with init() and cleanup() around each of them
// and around each row of a _data slot.
class TestJahrgSEKI : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensFromStartWindowInItsDesignedState();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void choiceMakesCurrentAndShowsTheRecord();
    void droppedChoiceEmptiesTheYearGroup();
    void savesSettings();
    void deletion_data();
    void deletion();
    void deletionOnlyOfTheChosenCurrentYearGroup();
    void studentsWithTheirClass();
    void loadPanelToggles();
    void closingRefillsTheStartWindow();
    void heldFile();

  private:
    std::unique_ptr<managertest::Run> run_;
    // Not owned, and invalid once the window has been closed and its deferred deletion carried
    // out; tests that reopen the window fetch or find it anew.
    JahrgSEKI* window_ = nullptr;
};

void TestJahrgSEKI::initTestCase() {
    QVERIFY(managertest::loadPictures());
}

// The window is built after the Run, since it reads its list from that Run's file.
void TestJahrgSEKI::init() {
    run_ = std::make_unique<managertest::Run>();
    window_ = JahrgSEKI::get();
}

void TestJahrgSEKI::cleanup() {
    run_.reset();
    window_ = nullptr;
}

void TestJahrgSEKI::opensFromStartWindowInItsDesignedState() {
    window_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The flags stand for Abi, SEKI and PrL, in that order. SEKI24 is made current so that the
    // later check can show that opening the window empties it.
    QVERIFY(globalsModule::setYearGroup("SEKI24", false, true, false));
    QTest::mouseClick(Startfenster::get()->control<QPushButton>("SEKINeu"), Qt::LeftButton);

    JahrgSEKI* w = windows::find<JahrgSEKI>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(g.Jhrg, QString());
    QCOMPARE(w->windowTitle(), QString("Jahrgänge/Schüler"));
    QCOMPARE(w->content()->size(), QSize(837, 479));
    // Of the fixture's three year groups this window lists just the SEKI one.
    QCOMPARE(column(w->SEKIList(), 0), QStringList{"SEKI24"});
    QCOMPARE(w->SEKIList()->headerItem()->text(0), QString("Prüfungsdateiname"));
    QCOMPARE(w->SchuelerList()->model()->headerData(2, Qt::Horizontal).toString(),
             QString("Vorn."));
    QVERIFY(w->SchuelerList()->isColumnHidden(0));
    QCOMPARE(rowCount(w->SchuelerList()), 0);
    // The number of the year group is kept in a control that is itself hidden; the tests read it
    // to see which record is loaded.
    QVERIFY(w->SEKIJgID()->isHidden() && w->SEKIJgID()->text().isEmpty());
    QVERIFY(!w->Rectangle2()->isVisible());
    QVERIFY(!w->DatLaden()->Value() && !w->Hinzu()->Value());
    for (QRadioButton* r : {w->SEKIKlasse9(), w->SEKIKlasse10(), w->Semester(0), w->Semester(1)})
        QVERIFY(!r->isChecked());
    QStringList targets;
    for (int i = 0; i < w->Abschl1()->count(); ++i) targets << w->Abschl1()->itemText(i);
    QCOMPARE(targets, (QStringList{"alle", "ESA", "MSA", "MSA (Gym)"}));
    QCOMPARE(w->Abschl1()->currentText(), QString("alle"));
    QVERIFY(w->SEKIJgBezeichnung()->text().isEmpty() && w->JgBezeichnungSEKI()->text().isEmpty());
}

// An index of -1 marks a control outside an indexed group. Places are relative to the window's
// content, even for controls nested in a panel or in a box within it.
void TestJahrgSEKI::controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("place");
    QTest::newRow("SEKIList") << "SEKIList" << -1 << QRect(41, 33, 176, 94);
    QTest::newRow("SEKIFachSpeichern") << "SEKIFachSpeichern" << -1 << QRect(229, 320, 33, 33);
    QTest::newRow("SchuelerList") << "SchuelerList" << -1 << QRect(622, 7, 195, 409);
    QTest::newRow("St(15) in the panel") << "St" << 15 << QRect(293, 94, 124, 31);
    QTest::newRow("Semester(1) in the inner box") << "Semester" << 1 << QRect(532, 191, 50, 20);
    QTest::newRow("Label1(35)") << "Label1" << 35 << QRect(96, 379, 182, 74);
    QTest::newRow("AutoButton1") << "AutoButton1" << -1 << QRect(791, 433, 29, 22);
}

void TestJahrgSEKI::controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, place);
    QWidget* w = window_->control(name, index);
    QVERIFY(w);
    // mapTo() adds up the offsets of all parents between the control and the content, so nested
    // controls can be compared like the others.
    QCOMPARE(QRect(w->mapTo(window_->content(), QPoint()), w->size()), place);
}

void TestJahrgSEKI::choiceMakesCurrentAndShowsTheRecord() {
    Startfenster* start = Startfenster::get();
    // Starts from a year group of another kind, so the choice has to turn the PrL flag off as well
    // as the SEKI flag on.
    QVERIFY(globalsModule::setYearGroup("PrL25", false, false, true));
    choose(window_->SEKIList(), "SEKI24");
    QCOMPARE(g.Jhrg, QString("SEKI24"));
    QVERIFY(g.SEKIOk && !g.AbiOk && !g.PLOk);
    QCOMPARE(window_->SEKIJgID()->text(), QString("3"));
    QCOMPARE(window_->SEKIJahr()->text(), QString("2024"));
    QCOMPARE(window_->Schulform1()->text(), QString("StS"));
    QCOMPARE(window_->Schule11()->text(), QString("Stadtteilschule"));
    QCOMPARE(window_->Schule12()->text(), QString("Sta"));
    QCOMPARE(window_->SEKIFaecher()->toPlainText(), QString("De, Ma"));
    QCOMPARE(g.Schulform, QString("StS"));
    QCOMPARE(g.Jahr, qint64(2024));
    QCOMPARE(g.mTage, QStringList{"03.06.2024"});
    QCOMPARE(g.Raster, qint64(20));
    QCOMPARE(column(window_->SchuelerList(), 1), QStringList{"Dahl"});
    QCOMPARE(start->PruefArt()->text(), QString("Abschlussprüfungen 2024"));
    QCOMPARE(run_->program.count("SperrungLehrer", "LehrerKuerzel = ''"), qint64(3));
}

void TestJahrgSEKI::droppedChoiceEmptiesTheYearGroup() {
    choose(window_->SEKIList(), "SEKI24");
    choose(window_->SchuelerList(), "Dahl", 1);
    window_->SEKIList()->clearSelection();
    QCOMPARE(g.Jhrg, QString());
    // The kind stays SEKI although no year group is current any more; only the name is emptied.
    QVERIFY(g.SEKIOk && !g.AbiOk && !g.PLOk);
    for (QLineEdit* f : {window_->SEKIJahr(), window_->Schulform1(), window_->Schule11(),
                         window_->Schule12(), window_->SchName(), window_->SchTutor()})
        QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
    QVERIFY(window_->SEKIFaecher()->toPlainText().isEmpty());
    QVERIFY(window_->SEKIJgID()->text().isEmpty());
    QCOMPARE(rowCount(window_->SchuelerList()), 0);
}

void TestJahrgSEKI::savesSettings() {
    choose(window_->SEKIList(), "SEKI24");
    // Not a pure number on purpose: the leading digits are taken, so "20a" is stored as 20.
    window_->SEKIJahr()->setText("20a");
    window_->Schulform1()->setText("Gym");
    window_->SEKIFaecher()->setPlainText("En, Bio");
    window_->SEKIFachSpeichern_Action();
    QCOMPARE(run_->program.count("Jahrgaenge",
                                 "JahrgNummer = 3 AND Jahr = 20 AND Schulform = 'Gym' "
                                 "AND Faecher = 'En, Bio' AND JhrgArt = 'SEKI'"),
             qint64(1));
    QCOMPARE(g.Schulform, QString("StS"));  // the save changes no shared value

    // The row deleted meanwhile: nothing is written.
    run_->program.exec("DELETE FROM Jahrgaenge WHERE JahrgNummer = 3");
    // The window still shows the year group as chosen, so the save can notice the loss only in the
    // file. It has to report it and must not insert the row again: of three year groups two
    // remain.
    run_->dialogs.expectMessage("Der Jahrgang ist nicht mehr vorhanden.");
    window_->SEKIFachSpeichern_Action();
    QCOMPARE(run_->program.count("Jahrgaenge"), qint64(2));
}

void TestJahrgSEKI::deletion_data() {
    QTest::addColumn<Choice>("answer");
    QTest::newRow("Abbruch") << Choice::Cancel;
    QTest::newRow("Löschen") << Choice::Action;
}

// One question decides here. After the deletion the students and times of SEKI24 are gone, its
// rooms remain, and the three students of the other year groups are untouched; after a cancel the
// list, the tables and the current year group are as before.
void TestJahrgSEKI::deletion() {
    QFETCH(Choice, answer);
    const bool deleted = answer == Choice::Action;
    choose(window_->SEKIList(), "SEKI24");
    run_->dialogs.expectDecision("Sollen die Daten SEKI24  wirklich gelöscht werden?", answer);
    window_->SEKIJgLoeschen_Action();
    QCOMPARE(run_->program.count("Schueler", "Jahrgang = 'SEKI24'"), qint64(deleted ? 0 : 1));
    QCOMPARE(run_->program.count("Zeiten", "Jahrgang = 'SEKI24'"), qint64(deleted ? 0 : 1));
    QCOMPARE(run_->program.count("PruefRaeume", "Jahrgang = 'SEKI24'"), qint64(1));  // rooms stay
    QCOMPARE(run_->program.count("Schueler"), qint64(deleted ? 3 : 4));
    QCOMPARE(window_->SEKIList()->topLevelItemCount(), deleted ? 0 : 1);
    QCOMPARE(g.Jhrg, deleted ? QString() : QString("SEKI24"));
}

// Nothing is asked in either case: first no row is chosen, then the chosen SEKI24 is no longer the
// current year group, because Abi25 was set behind the window.
void TestJahrgSEKI::deletionOnlyOfTheChosenCurrentYearGroup() {
    window_->SEKIJgLoeschen_Action();
    choose(window_->SEKIList(), "SEKI24");
    QVERIFY(globalsModule::setYearGroup("Abi25", true, false, false));
    window_->SEKIJgLoeschen_Action();
    QVERIFY(run_->dialogs.shown.isEmpty());
    QCOMPARE(run_->program.count("Jahrgaenge"), qint64(3));
}

void TestJahrgSEKI::studentsWithTheirClass() {
    // Same number and name as the fixture's Dahl but class 10b instead of 10a, so the two rows
    // look alike in the list.
    fixture::student(run_->program, "SEKI24", 4, "Dahl", "Dora", "10b");  // a copy
    choose(window_->SEKIList(), "SEKI24");
    // Either of the two rows shows the copy stored first.
    managertest::clickRow(window_->SchuelerList(), 1);
    QCOMPARE(window_->SchTutor()->text(), QString("10a"));
    QCOMPARE(window_->SchNummer()->text(), QString("4"));

    // Changing the class.
    window_->SchTutor()->setText("9c");
    QTest::mouseClick(window_->SchSpeichern(), Qt::LeftButton);
    QVERIFY(window_->SchTutor()->text().isEmpty());  // the refill empties the fields
    // The count of 1 shows that the change reached one copy; the other keeps its class.
    QCOMPARE(run_->program.count("Schueler", "SchNummer = 4 AND Klasse = '9c'"), qint64(1));

    // A new student takes the grade of the last take-over.
    g.Stufe = "092";
    QTest::mouseClick(window_->SchNeu(), Qt::LeftButton);
    window_->SchName()->setText("Ebert");
    window_->SchTutor()->setText("9a");
    QTest::mouseClick(window_->SchSpeichern(), Qt::LeftButton);
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Dahl", "Dahl", "Ebert"}));
    // The new number follows the highest one, 4, and not the number of rows: with the copy there
    // are five rows, which would have led to 6.
    QCOMPARE(run_->program.count("Schueler", "SchNummer = 5 AND Klasse = '9a' AND Stufe = '09'"),
             qint64(1));
    QCOMPARE(run_->program.count("Pruefungen", "SchNummer = 5 AND PrF = 4"), qint64(1));

    // The clean-up keeps one of the two copies.
    QTest::mouseClick(window_->SchNeu1(), Qt::LeftButton);
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Dahl", "Ebert"}));

    choose(window_->SchuelerList(), "Ebert", 1);
    run_->dialogs.expectDecision("Soll der Schüler wirklich gelöscht werden?", Choice::Action);
    QTest::mouseClick(window_->SchLoeschen(), Qt::LeftButton);
    QCOMPARE(column(window_->SchuelerList(), 1), QStringList{"Dahl"});
    QCOMPARE(run_->program.count("Pruefungen", "SchNummer = 5"), qint64(0));
}

void TestJahrgSEKI::loadPanelToggles() {
    QTest::mouseClick(window_->DatLaden(), Qt::LeftButton);
    QVERIFY(window_->Rectangle2()->isVisible());
    run_->dialogs.expectMessage("Bitte zuerst einen Jahrgang wählen.");
    QTest::mouseClick(window_->Hinzu(), Qt::LeftButton);
    // The button went on with the click and has to go off again by itself, because without a
    // chosen year group there is nothing to add to.
    QVERIFY(!window_->Hinzu()->Value());

    choose(window_->SEKIList(), "SEKI24");
    QTest::mouseClick(window_->Hinzu(), Qt::LeftButton);
    QCOMPARE(window_->JgBezeichnungSEKI()->text(), QString("SEKI24"));
    QCOMPARE(window_->St(15)->text(), QString("Dateibezeichung im Prüfungsprogramm"));

    // Switching the panel off turns Hinzu off without touching its texts.
    QTest::mouseClick(window_->DatLaden(), Qt::LeftButton);
    QVERIFY(!window_->Rectangle2()->isVisible());
    QVERIFY(!window_->Hinzu()->Value());
    QCOMPARE(window_->JgBezeichnungSEKI()->text(), QString("SEKI24"));
    // Opening the panel again empties the name, but the caption stays the one for adding. It
    // changes only when Hinzu is switched, which the next two clicks do, on and off.
    QTest::mouseClick(window_->DatLaden(), Qt::LeftButton);
    QVERIFY(window_->JgBezeichnungSEKI()->text().isEmpty());
    QCOMPARE(window_->St(15)->text(), QString("Dateibezeichung im Prüfungsprogramm"));
    QTest::mouseClick(window_->Hinzu(), Qt::LeftButton);
    QTest::mouseClick(window_->Hinzu(), Qt::LeftButton);
    QCOMPARE(window_->St(15)->text(), QString("Neue Dateibezeichung im Prüfungsprogramm"));

    // Class and half-year are two choices of their own.
    QTest::mouseClick(window_->SEKIKlasse9(), Qt::LeftButton);
    QTest::mouseClick(window_->Semester(0), Qt::LeftButton);
    // Qt lets radio buttons with the same parent exclude each other, so the two pairs must be kept
    // apart by parent or button group. Otherwise choosing the class would clear the half-year.
    QTest::mouseClick(window_->SEKIKlasse10(), Qt::LeftButton);
    QVERIFY(!window_->SEKIKlasse9()->isChecked());
    QVERIFY(window_->SEKIKlasse10()->isChecked() && window_->Semester(0)->isChecked());
}

void TestJahrgSEKI::closingRefillsTheStartWindow() {
    ExamFixture f(g.PruefungDB);
    // Added to the file behind the open window, so the start window shows 2 rows only if it reads
    // the file when this window closes.
    fixture::yearGroup(f, "SEKI25", "SEKI", 2025, 15, "X");
    QTest::mouseClick(window_->AutoButton1(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<JahrgSEKI>());
    Startfenster* start = windows::find<Startfenster>();
    QVERIFY(start);
    QCOMPARE(start->SEKIList()->topLevelItemCount(), 2);

    // While the program quits, the start window is not opened again.
    start->close();
    window_ = JahrgSEKI::get();
    // Set just around the close, with no check in between that could return and leave the flag on.
    windows::setQuitting(true);
    window_->close();
    windows::setQuitting(false);
    QVERIFY(!windows::find<Startfenster>());
}

// Takes the file lock on and off around each step: choosing, saving and opening must each fail
// with one message, and the same save must work once the file is free.
void TestJahrgSEKI::heldFile() {
    const QString before = g.Jhrg;
    HeldFile held(run_->program, run_->dialogs, fixture::kTables);
    // A failing check in here leaves the lambda only; the test is marked as failed and carries on.
    const auto act = [&held](const std::function<void()>& action) {
        QVERIFY2(held.act(action), qPrintable(held.why()));
        QCOMPARE(held.messages(), 1);
    };

    // A choice that cannot read keeps the year group that was current and shows nothing new.
    act([&] { choose(window_->SEKIList(), "SEKI24"); });
    QCOMPARE(g.Jhrg, before);
    // No row was chosen before the attempt, so the list has to go back to no choice at all and not
    // to the row that was clicked.
    QVERIFY(window_->SEKIList()->selectedItems().isEmpty());
    QVERIFY(window_->SEKIJgID()->text().isEmpty());
    QCOMPARE(rowCount(window_->SchuelerList()), 0);

    // A save that cannot write keeps the typed class in the field.
    held.release();
    choose(window_->SEKIList(), "SEKI24");
    choose(window_->SchuelerList(), "Dahl", 1);
    window_->SchTutor()->setText("9c");
    held.hold();
    act([&] { window_->SchSpeichern_Action(); });
    // A successful save refills the list and empties the fields. The typed class still being there
    // shows that the failed one stopped before the refill, so it can be repeated without typing
    // again.
    QCOMPARE(window_->SchTutor()->text(), QString("9c"));
    QCOMPARE(column(window_->SchuelerList(), 1), QStringList{"Dahl"});
    QVERIFY(held.unchanged());

    // Free again, the same save stores it.
    held.release();
    window_->SchSpeichern_Action();
    QCOMPARE(run_->program.count("Schueler", "Jahrgang = 'SEKI24' AND Klasse = '9c'"), qint64(1));

    // Opened while the file is held, the window does not open.
    window_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    held.hold();
    // get() returns null when the window cannot read its data, so callers have to check the
    // result.
    act([] { QVERIFY(!JahrgSEKI::get()); });
}

MANAGER_TEST_MAIN(TestJahrgSEKI)

#include "tst_jahrgseki.moc"
