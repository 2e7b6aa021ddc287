/*
 * Drives the JahrgAbi window with Qt Test, by clicks, keys and direct calls, and checks the result
 * in three places: the window's own controls, the shared state g and the tables of the program
 * file. Before each test init() builds a fresh managertest::Run, which holds that file and the
 * scripted dialogs, and opens the window without a current year group. Most tests then choose a
 * row in AbiturList, which makes that year group current and fills the fields and the student
 * list. A dialog has to be announced with an expect call before the action that raises it, and the
 * tests check that refused, unanswered or failed actions leave everything as it was.
 */
#include "ManagerTest.h"
#include "YearGroupFixture.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/AccentedNames.h"
#include "support/ScriptedDialogs.h"
#include "support/WorkingWindow.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/class_iOS_Button.h"
#include "yeargroups/StudentStore.h"
#include "yeargroups/ui/JahrgAbi.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using managertest::choose;
using managertest::column;

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// feeds its rows to the slot of the same name. Since the class has Q_OBJECT and is declared in a
// .cpp file, the moc output has to be included at the end, after the class is known.
class TestJahrgAbi : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensFromStartWindowInItsDesignedState();
    void openWindowIsOnlyBroughtToTheFront();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void hintCoversNoImportControl();
    void choiceMakesCurrentAndSwitchesMode();
    void droppedChoiceEmptiesTheYearGroup();
    void refusedChoiceKeepsTheYearGroup();
    void savesSettings();
    void shortNameShowsItsStart();
    void deletion_data();
    void deletion();
    void deletionOnlyOfTheChosenCurrentYearGroup();
    void studentPanel();
    void headingClickSortsByShownName();
    void accentedNamesUnderTheirLetter();
    void severalChosenStudents();
    void cleanUpButton();
    void closingRefillsTheStartWindow();
    void noStartWindowWhileQuitting();
    void heldFile();

  private:
    // Owned here and renewed for each test, so that no test sees rows, expected dialogs or
    // messages left by the one before.
    std::unique_ptr<managertest::Run> run_;
    // Not owned: a closed window deletes itself through a deferred delete. After a close() this
    // pointer must not be used until JahrgAbi::get() has supplied a new one.
    JahrgAbi* window_ = nullptr;
};

// Runs once, before the first init(), so the pictures are there before any window is built.
void TestJahrgAbi::initTestCase() {
    QVERIFY(managertest::loadPictures());
}

// The Run has to come first, because the window reads its list from the file when it is created.
// The closing setYearGroup() leaves no year group current, so a test that needs one has to choose
// it.
void TestJahrgAbi::init() {
    run_ = std::make_unique<managertest::Run>();
    g.Jhrg = "Abi25";  // the opener empties it
    window_ = JahrgAbi::get();
    QVERIFY(globalsModule::setYearGroup(QString()));
}

// Qt Test calls this even after a failed check has ended a test early. A test that stopped while
// the working window was refusing would otherwise leave it refusing during the teardown, so the
// flag is put back before the Run goes.
void TestJahrgAbi::cleanup() {
    if (auto* working = windows::find<WorkingWindow>()) working->refuse = false;
    run_.reset();
    window_ = nullptr;
}

void TestJahrgAbi::opensFromStartWindowInItsDesignedState() {
    window_->close();
    // No event loop runs between these statements, so the pending deletion of the closed window is
    // carried out here by force; the next check and the reopening then meet no old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<JahrgAbi>());
    // The three flags stand for Abi, SEKI and PrL, in that order. A current year group is set on
    // purpose: opening the window from the start window has to empty it again.
    QVERIFY(globalsModule::setYearGroup("Abi25", true, false, false));
    Startfenster* start = Startfenster::get();
    QTest::mouseClick(start->control<QPushButton>("AbiNeu"), Qt::LeftButton);

    JahrgAbi* w = windows::find<JahrgAbi>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(g.Jhrg, QString());
    QCOMPARE(w->windowTitle(), QString("Abiturjahrgänge/Schüler"));
    QCOMPARE(w->content()->size(), QSize(861, 575));
    // The fixture holds three year groups; the SEKI one does not belong in this list.
    QCOMPARE(column(w->AbiturList(), 0), (QStringList{"Abi25", "PrL25"}));
    QVERIFY(w->AbiturList()->selectedItems().isEmpty());
    QCOMPARE(w->AbiJgID()->text(), QString());
    QCOMPARE(rowCount(w->SchuelerList()), 0);
    QVERIFY(!w->Rectangle1()->isVisible());
    QVERIFY(!w->St(16)->isVisible());
    QVERIFY(w->RoundRectangle1()->isVisible());
    for (class_iOS_Button* b : {w->DatLaden(), w->Hinzu(), w->PP()}) QVERIFY(!b->Value());
    QCOMPARE(w->DatLaden()->xcaption(), QString("Schüler laden / hinzufügen"));
    QCOMPARE(w->PP()->xcaption(), QString("Planung: Prüfungstage für Präsentationsleistungen"));
    for (int i : {0, 1, 2}) QVERIFY(!w->semester(i)->isChecked());
    // isHidden() asks for the control's own state. !isVisible() would also hold for a control that
    // merely sits in a hidden panel.
    QVERIFY(w->semester(2)->isHidden());
    QCOMPARE(w->PopCode1()->currentText(), QString("UTF-8"));
    QCOMPARE(w->Schdat.size(), 201);
    QCOMPARE(w->Schdat.columns(0), 12);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::center() is rounded to whole pixels, so the two centres may differ by one. Only the
    // horizontal position is checked.
    QVERIFY(qAbs(w->geometry().center().x() - screen.center().x()) <= 1);
}

// The window shows PrL25 and typed text while the shared year group is emptied behind it. Opening
// it again must give the same object and neither reload nor clear: a refill would lose the typed
// text, an adjustment to the empty year group would lose the number 2.
void TestJahrgAbi::openWindowIsOnlyBroughtToTheFront() {
    choose(window_->AbiturList(), "PrL25");
    window_->SchName()->setText("getippt");
    QVERIFY(globalsModule::setYearGroup(QString()));
    QVERIFY(windows::open("JahrgAbi"));
    QCOMPARE(JahrgAbi::get(), window_);
    QCOMPARE(window_->SchName()->text(), QString("getippt"));
    QCOMPARE(window_->AbiJgID()->text(), QString("2"));
}

// An index of -1 marks a control that is not part of an indexed group. The places are relative to
// the window's content, also for controls inside a panel.
void TestJahrgAbi::controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("place");
    QTest::newRow("AbiturList") << "AbiturList" << -1 << QRect(32, 14, 176, 97);
    QTest::newRow("St(16)") << "St" << 16 << QRect(169, 123, 103, 39);
    QTest::newRow("AbiFachSpeichern") << "AbiFachSpeichern" << -1 << QRect(386, 227, 26, 26);
    QTest::newRow("SchuelerList") << "SchuelerList" << -1 << QRect(636, 16, 195, 470);
    QTest::newRow("SchNummer") << "SchNummer" << -1 << QRect(572, 474, 52, 22);
    QTest::newRow("semester(1) in the panel") << "semester" << 1 << QRect(400, 161, 32, 20);
    QTest::newRow("PopCode1 in the rounded panel") << "PopCode1" << -1 << QRect(125, 532, 82, 22);
    QTest::newRow("AutoButton1") << "AutoButton1" << -1 << QRect(802, 533, 29, 22);
}

void TestJahrgAbi::controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, place);
    QWidget* w = window_->control(name, index);
    QVERIFY(w);
    QCOMPARE(w->objectName(), name);
    // A control in a panel has a position relative to that panel; mapTo() adds up the offsets as
    // far as the content, so one set of coordinates serves all rows.
    QCOMPARE(QRect(w->mapTo(window_->content(), QPoint()), w->size()), place);
}

// Compares both hints with every widget inside RoundRectangle1, nested ones included, in content
// coordinates. Rectangles that merely touch do not intersect. The hints themselves must stay
// outside that panel's children, or each would be found to cover itself.
void TestJahrgAbi::hintCoversNoImportControl() {
    for (QWidget* hint : {window_->control("Label1", 35), window_->control("InfoKomp211112")}) {
        const QRect covered(hint->mapTo(window_->content(), QPoint()), hint->size());
        for (QWidget* c : window_->RoundRectangle1()->findChildren<QWidget*>())
            QVERIFY2(!covered.intersects(QRect(c->mapTo(window_->content(), QPoint()), c->size())),
                     qPrintable(c->objectName()));
    }
}

void TestJahrgAbi::choiceMakesCurrentAndSwitchesMode() {
    // Created before the choice, so that there is a start window whose labels the choice has to
    // update.
    Startfenster* start = Startfenster::get();
    choose(window_->AbiturList(), "PrL25");
    QCOMPARE(g.Jhrg, QString("PrL25"));
    QVERIFY(g.PLOk && !g.AbiOk && !g.SEKIOk);
    QVERIFY(window_->St(16)->isVisible());
    QCOMPARE(window_->AbiJgID()->text(), QString("2"));
    QCOMPARE(window_->AbiturJahr()->text(), QString("2026"));
    QCOMPARE(window_->Schule3()->text(), QString("Gymnasium Süd"));
    QCOMPARE(window_->Schule2()->text(), QString("Gym"));
    QCOMPARE(window_->Abifaecher()->toPlainText(), QString("De, Ma"));
    QCOMPARE(column(window_->SchuelerList(), 1), QStringList{"Cramer"});
    QCOMPARE(start->JgBezeichnung()->text(), QString("PrL25"));
    QCOMPARE(start->PruefArt()->text(), QString("Präsentationsleistungen"));
    QCOMPARE(g.Raster, qint64(10));  // the settings load completely

    // Back to the other kind: the flags turn round, St(16) disappears again and Raster goes from
    // 10 to 15, so nothing of PrL25 may linger.
    choose(window_->AbiturList(), "Abi25");
    QVERIFY(g.AbiOk && !g.PLOk && !g.SEKIOk);
    QVERIFY(!window_->St(16)->isVisible());
    QCOMPARE(window_->AbiJgID()->text(), QString("1"));
    QCOMPARE(window_->AbiturJahr()->text(), QString("2025"));
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Berg"}));
    QCOMPARE(g.mTage, (QStringList{"11.05.2025", "12.05.2025"}));
    QCOMPARE(g.Raster, qint64(15));
    QCOMPARE(start->PruefArt()->text(), QString("Abiturprüfungen 2025"));
    QCOMPARE(run_->program.count("SperrungLehrer", "LehrerKuerzel = ''"), qint64(3));
}

void TestJahrgAbi::droppedChoiceEmptiesTheYearGroup() {
    choose(window_->AbiturList(), "PrL25");
    choose(window_->SchuelerList(), "Cramer", 1);
    QCOMPARE(window_->SchName()->text(), QString("Cramer"));
    // Clearing the selection raises the same change of choice as a user would, with an empty
    // result.
    window_->AbiturList()->clearSelection();
    QCOMPARE(g.Jhrg, QString());
    // With nothing current the kind falls back to Abi, although a PrL year group was chosen just
    // before.
    QVERIFY(g.AbiOk && !g.PLOk);
    for (QLineEdit* f : {window_->AbiturJahr(), window_->Schule2(), window_->Schule3(),
                         window_->SchName(), window_->SchNummer()})
        QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
    QVERIFY(window_->Abifaecher()->toPlainText().isEmpty());
    QVERIFY(window_->AbiJgID()->text().isEmpty());
    QCOMPARE(rowCount(window_->SchuelerList()), 0);
    QCOMPARE(window_->Schule1()->text(), QString("Schule PrL25"));  // the school stays
    QVERIFY(window_->St(16)->isVisible());                          // as it was
}

// While the working window refuses, a change of year group must have no effect at all: the shared
// values stay, the list goes back to the row of the current year group, and the fields and
// students still belong to it. Otherwise the window would show one year group while saves and
// deletions work on another.
void TestJahrgAbi::refusedChoiceKeepsTheYearGroup() {
    choose(window_->AbiturList(), "Abi25");
    WorkingWindow* working = windows::get<WorkingWindow>();
    working->refuse = true;
    choose(window_->AbiturList(), "PrL25");
    QCOMPARE(g.Jhrg, QString("Abi25"));
    QCOMPARE(g.Raster, qint64(15));
    // Exactly one row: the refused PrL25 has lost its mark and Abi25 has it back.
    QCOMPARE(window_->AbiturList()->selectedItems().size(), 1);
    QCOMPARE(window_->AbiturList()->selectedItems().first()->text(0), QString("Abi25"));
    QCOMPARE(window_->AbiJgID()->text(), QString("1"));
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Berg"}));

    // Dropping the choice would empty the current year group: refused too.
    window_->AbiturList()->clearSelection();
    QCOMPARE(g.Jhrg, QString("Abi25"));
    QCOMPARE(window_->AbiturList()->selectedItems().size(), 1);
    QCOMPARE(window_->AbiturJahr()->text(), QString("2025"));
    working->refuse = false;
}

void TestJahrgAbi::savesSettings() {
    window_->AbiFachSpeichern_Action();  // nothing current: nothing asked, nothing written
    choose(window_->AbiturList(), "PrL25");
    window_->AbiturJahr()->setText("2027");
    window_->Schule3()->setText("Neue Schule");
    window_->Abifaecher()->setPlainText("Bio, Che");
    window_->AbiFachSpeichern_Action();
    // All conditions sit in one query, so the count is 1 only if a single row took every new value
    // and kept its kind.
    QCOMPARE(run_->program.count("Jahrgaenge",
                                 "Jahrgang = 'PrL25' AND JhrgArt = 'PrL' AND Jahr = 2027 "
                                 "AND Schule = 'Neue Schule' AND Faecher = 'Bio, Che'"),
             qint64(1));
    // The save also brings the shared school name up to date, without a new choice.
    QCOMPARE(g.Schule, QString("Neue Schule"));
    // Going to another year group and back makes the window read the record again, so the text
    // checked below comes from the file and not from what was typed.
    choose(window_->AbiturList(), "Abi25");
    choose(window_->AbiturList(), "PrL25");
    QVERIFY(window_->St(16)->isVisible());
    QCOMPARE(window_->Schule3()->text(), QString("Neue Schule"));
}

// All year groups of a school share its short name, which is wider than its field: the next
// year group puts the same text in, and the field still shows its start.
void TestJahrgAbi::shortNameShowsItsStart() {
    // Without a WHERE every year group gets the same short name, as the test needs.
    run_->program.exec("UPDATE Jahrgaenge SET SchuleKurz = 'Lindenhof'");
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QLineEdit* shortName = window_->Schule2();
    // The first choice brings the text in, the second and third put in what is already there.
    // QLineEdit emits textChanged only for a different text, so moving the cursor back must not
    // depend on that signal.
    for (const char* name : {"Abi25", "PrL25", "Abi25"}) {
        choose(window_->AbiturList(), name);
        QCOMPARE(shortName->text(), QString("Lindenhof"));
        // QLineEdit works out its horizontal scrolling when it paints, so the field is painted at
        // once, before the cursor is checked.
        shortName->repaint();
        QCOMPARE(shortName->cursorPosition(), 0);
    }
}

// In the first question the action button is "Zurück" and the cancel button "Nein weiter", so
// Choice::Action stops there and Choice::Cancel goes on. Only in the second question does
// Choice::Action delete. The list {Cancel, Action} is therefore the one way to a deletion.
void TestJahrgAbi::deletion_data() {
    QTest::addColumn<QList<Choice>>("answers");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Zurück") << QList<Choice>{Choice::Action} << false;
    QTest::newRow("Nein weiter, Abbruch") << QList<Choice>{Choice::Cancel, Choice::Cancel} << false;
    QTest::newRow("Nein weiter, Löschen") << QList<Choice>{Choice::Cancel, Choice::Action} << true;
}

void TestJahrgAbi::deletion() {
    QFETCH(QList<Choice>, answers);
    QFETCH(bool, deleted);
    choose(window_->AbiturList(), "PrL25");
    run_->dialogs.expectDecision("Sollen vorhandene Räume und Aufsichtszeiten vorher gespeichert",
                                 answers.at(0));
    // After "Zurück" there is no second question, so none may be announced. The two blanks after
    // the name belong to the expected text.
    if (answers.size() > 1)
        run_->dialogs.expectDecision("Sollen die Daten PrL25  wirklich gelöscht werden?",
                                     answers.at(1));
    window_->JgLoeschen_Action();
    QCOMPARE(run_->dialogs.decisions.first().actionCaption, QString("Zurück"));
    QCOMPARE(run_->dialogs.decisions.first().cancelCaption, QString("Nein weiter"));
    // PrL25 has one of the four students. A deletion leaves 0 here and 3 in all, which shows that
    // the other year groups keep theirs.
    QCOMPARE(run_->program.count("Schueler", "Jahrgang = 'PrL25'"), qint64(deleted ? 0 : 1));
    QCOMPARE(run_->program.count("Schueler"), qint64(deleted ? 3 : 4));
    QCOMPARE(column(window_->AbiturList(), 0),
             deleted ? QStringList{"Abi25"} : (QStringList{"Abi25", "PrL25"}));
    QCOMPARE(g.Jhrg, deleted ? QString() : QString("PrL25"));
    if (deleted) {
        QVERIFY(window_->AbiJgID()->text().isEmpty());
        QCOMPARE(rowCount(window_->SchuelerList()), 0);
    }
}

// A deletion needs a chosen row that is also the current year group. Without a row, or with Abi25
// chosen while PrL25 is current, it ends silently, before the first question.
void TestJahrgAbi::deletionOnlyOfTheChosenCurrentYearGroup() {
    window_->JgLoeschen_Action();  // nothing chosen: nothing asked
    choose(window_->AbiturList(), "Abi25");
    QVERIFY(globalsModule::setYearGroup("PrL25"));  // another window changed the year group
    window_->JgLoeschen_Action();
    QCOMPARE(run_->program.count("Jahrgaenge"), qint64(3));
    QVERIFY(run_->dialogs.shown.isEmpty());
}

void TestJahrgAbi::studentPanel() {
    choose(window_->AbiturList(), "Abi25");
    choose(window_->SchuelerList(), "Berg", 1);
    QCOMPARE(window_->SchName()->text(), QString("Berg"));
    QCOMPARE(window_->SchVorname()->text(), QString("Ben"));
    QCOMPARE(window_->SchTutor()->text(), QString("Ko"));
    QCOMPARE(window_->SchNummer()->text(), QString("2"));
    QCOMPARE(window_->Schule1()->text(), QString("Schule Abi25"));

    // A new student, warned in September; the school is taken over.
    yeargroups::today() = [] { return QDate(2025, 9, 1); };
    run_->dialogs.expectMessage(yeargroups::kNewStudentWarning);
    QTest::mouseClick(window_->SchNeu(), Qt::LeftButton);
    QVERIFY(window_->SchNummer()->text().isEmpty() && window_->SchName()->text().isEmpty());
    QCOMPARE(window_->Schule1()->text(), QString("Schule Abi25"));
    window_->SchName()->setText("Neumann");
    window_->SchVorname()->setText("Nele");
    window_->SchSpeichern_Action();
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Berg", "Neumann"}));
    // Abi25 only has the numbers 1 and 2, but new numbers are given for the whole file: its four
    // students reach up to 4, so the new one gets 5.
    QCOMPARE(column(window_->SchuelerList(), 0).last(), QString("5"));
    // Berg was chosen when the new student was started. The save has to add a row and must not
    // write over his.
    QCOMPARE(run_->program.count("Schueler", "Name = 'Berg' AND Vorname = 'Ben'"), qint64(1));
    QCOMPARE(run_->program.count("Pruefungen", "SchNummer = 5 AND PrF = 4"), qint64(1));

    // Changing the chosen student.
    choose(window_->SchuelerList(), "Alt", 1);
    window_->SchName()->setText("Altmann");
    window_->SchSpeichern_Action();
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Altmann", "Berg", "Neumann"}));
    QVERIFY(window_->SchName()->text().isEmpty());  // the refill dropped the choice

    // Deleting needs a chosen row, then asks.
    window_->SchLoeschen_Action();
    choose(window_->SchuelerList(), "Altmann", 1);
    run_->dialogs.expectDecision("Soll der Schüler wirklich gelöscht werden?", Choice::Action);
    window_->SchLoeschen_Action();
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Berg", "Neumann"}));
    // The exams of a deleted student go with him; Altmann still has number 1, since a change of
    // name keeps it.
    QCOMPARE(run_->program.count("Pruefungen", "SchNummer = 1"), qint64(0));
}

// Filled from the file, v.d.Heide stands before Schmidt; sorted by the text in the column, it
// comes last. That difference lets the test tell the stored order from the order of a heading
// click.
void TestJahrgAbi::headingClickSortsByShownName() {
    fixture::student(run_->program, "Abi25", 7, "von der Heide", "Vera");
    fixture::student(run_->program, "Abi25", 8, "Schmidt", "Sara");
    choose(window_->AbiturList(), "Abi25");
    TextList* list = window_->SchuelerList();
    QVERIFY(list->isColumnHidden(0));
    QCOMPARE(column(list, 1), (QStringList{"Alt", "Berg", "v.d.Heide", "Schmidt"}));
    // Two chosen students stay chosen through the sorts, and so do the fields.
    choose(list, "Schmidt", 1);
    choose(list, "Berg", 1, Qt::ControlModifier);
    QCOMPARE(window_->SchName()->text(), QString("Berg"));

    // A click on the first-name heading sorts by the shown surname all the same; the hidden
    // numbers go with their rows.
    QHeaderView* header = list->header();
    // Five pixels into the section keeps the click off its left edge, where Qt would take it for a
    // change of width.
    const QPoint vorname(header->sectionViewportPosition(2) + 5, header->height() / 2);
    // Mouse events of a header arrive at its viewport, so the click has to be sent there.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, vorname);
    QCOMPARE(column(list, 1), (QStringList{"Alt", "Berg", "Schmidt", "v.d.Heide"}));
    QCOMPARE(column(list, 0), (QStringList{"1", "2", "8", "7"}));
    QCOMPARE(managertest::chosen(list), (QStringList{"Berg", "Schmidt"}));
    // A second click turns the order round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, vorname);
    QCOMPARE(column(list, 1), (QStringList{"v.d.Heide", "Schmidt", "Berg", "Alt"}));
    QCOMPARE(column(list, 0), (QStringList{"7", "8", "2", "1"}));
    QCOMPARE(managertest::chosen(list), (QStringList{"Schmidt", "Berg"}));
    // Schmidt is now the upper of the two chosen rows, yet the fields keep Berg: sorting is no new
    // choice and must not refill them.
    QCOMPARE(window_->SchName()->text(), QString("Berg"));
    // So does a click on another heading after it; the next refill shows the stored order.
    const QPoint name(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    QCOMPARE(column(list, 1), (QStringList{"Alt", "Berg", "Schmidt", "v.d.Heide"}));
    QVERIFY(window_->SchuelerList_Open());
    QCOMPARE(column(list, 1), (QStringList{"Alt", "Berg", "v.d.Heide", "Schmidt"}));
    QVERIFY(managertest::chosen(list).isEmpty());
}

// Filled and after a heading click, either way round.
void TestJahrgAbi::accentedNamesUnderTheirLetter() {
    // Removes the fixture's own student, so that the list holds the accented names and nothing
    // else.
    run_->program.exec("DELETE FROM Schueler WHERE Jahrgang = 'PrL25'");
    qint64 number = 100;
    // The number is raised before use, so the first student gets 101, well clear of the fixture's
    // numbers.
    for (const auto& [name, firstName] : accented::kStudents)
        fixture::student(run_->program, "PrL25", ++number, name, firstName);
    choose(window_->AbiturList(), "PrL25");
    TextList* list = window_->SchuelerList();
    QCOMPARE(column(list, 1), accented::kInOrder);
    QHeaderView* header = list->header();
    const QPoint name(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    // The first click must not move anything: filling the list and sorting it have to agree on
    // where accented letters belong.
    QCOMPARE(column(list, 1), accented::kInOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    QCOMPARE(column(list, 1),
             QStringList(accented::kInOrder.crbegin(), accented::kInOrder.crend()));
}

// Several rows may be chosen: the first of them in the list fills the fields and is the one a
// deletion takes; the arrow keys move the choice as clicks do.
void TestJahrgAbi::severalChosenStudents() {
    fixture::student(run_->program, "Abi25", 8, "Schmidt", "Sara");
    choose(window_->AbiturList(), "Abi25");
    TextList* list = window_->SchuelerList();
    choose(list, "Schmidt", 1);
    // Alt is clicked last but also stands higher in the list. The later checks with Berg and
    // Schmidt show it is the place in the list that counts.
    choose(list, "Alt", 1, Qt::ControlModifier);
    QCOMPARE(managertest::chosen(list), (QStringList{"Alt", "Schmidt"}));
    QCOMPARE(window_->SchName()->text(), QString("Alt"));
    QCOMPARE(window_->SchNummer()->text(), QString("1"));

    // The arrow starts from Alt, the row clicked last, and replaces both chosen rows by Berg. With
    // Shift, the next one keeps Berg and adds Schmidt.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(managertest::chosen(list), QStringList{"Berg"});
    QCOMPARE(window_->SchName()->text(), QString("Berg"));
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(managertest::chosen(list), (QStringList{"Berg", "Schmidt"}));

    // Two rows are chosen, but one question is asked and one student deleted: Berg, the upper row.
    run_->dialogs.expectDecision("Soll der Schüler wirklich gelöscht werden?", Choice::Action);
    QTest::mouseClick(window_->SchLoeschen(), Qt::LeftButton);
    QCOMPARE(column(list, 1), (QStringList{"Alt", "Schmidt"}));
    QVERIFY(managertest::chosen(list).isEmpty());
    QVERIFY(window_->SchName()->text().isEmpty());
}

void TestJahrgAbi::cleanUpButton() {
    // Same number and same name as a student who is already there, which makes the row a copy for
    // the clean-up.
    fixture::student(run_->program, "Abi25", 2, "Berg", "Ben");
    choose(window_->AbiturList(), "Abi25");
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Berg", "Berg"}));
    QTest::mouseClick(window_->SchNeu1(), Qt::LeftButton);
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Berg"}));
}

void TestJahrgAbi::closingRefillsTheStartWindow() {
    QVERIFY(!windows::find<Startfenster>());
    ExamFixture f(g.PruefungDB);
    // Written straight into the file while the window is open. Together with Abi25 and PrL25 the
    // start window has to show 3 rows, which it can do only by reading the file again.
    fixture::yearGroup(f, "Abi26", "Abi", 2026, 15, "X");
    QTest::mouseClick(window_->AutoButton1(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<JahrgAbi>());
    Startfenster* start = windows::find<Startfenster>();
    QVERIFY(start);
    QCOMPARE(start->AbiturList()->topLevelItemCount(), 3);
    QVERIFY(run_->dialogs.shown.isEmpty());
}

void TestJahrgAbi::noStartWindowWhileQuitting() {
    // No check stands between the two calls, since a failing one would return and leave the flag
    // set for later tests.
    windows::setQuitting(true);
    window_->close();
    windows::setQuitting(false);
    QVERIFY(!windows::find<Startfenster>());
}

// Holds the program file locked and tries each action that reads or writes it. The surname is
// typed but not saved beforehand, so that a lost input shows up in the comparison as well.
void TestJahrgAbi::heldFile() {
    choose(window_->AbiturList(), "Abi25");
    choose(window_->SchuelerList(), "Berg", 1);
    window_->SchName()->setText("Bergmann");
    const auto shown = [this] {
        return QStringList{g.Jhrg, QString::number(g.Raster), window_->AbiJgID()->text(),
                           window_->AbiturJahr()->text(), window_->SchName()->text()} +
               column(window_->AbiturList(), 0) + column(window_->SchuelerList(), 1);
    };
    // Here that is Abi25, 15, 1, 2025, Bergmann, then the year groups Abi25 and PrL25 and the
    // students Alt and Berg. The typed name and the stored one differ on purpose.
    const QStringList before = shown();
    HeldFile held(run_->program, run_->dialogs, fixture::kTables);
    // Runs one action under the lock and wants exactly one message from it. A failing QVERIFY2 or
    // QCOMPARE returns from the lambda only, so the test is marked as failed but goes on with the
    // next step.
    const auto act = [&held](const std::function<void()>& action) {
        QVERIFY2(held.act(action), qPrintable(held.why()));
        QCOMPARE(held.messages(), 1);
    };

    // A choice, a save, a deletion and the clean-up under the lock: each one message, and the
    // window shows what it showed, with the year group that was current.
    act([&] { choose(window_->AbiturList(), "PrL25"); });
    QCOMPARE(shown(), before);
    QCOMPARE(window_->AbiturList()->selectedItems().first()->text(0), QString("Abi25"));
    act([&] { window_->SchSpeichern_Action(); });
    QCOMPARE(shown(), before);
    // The question comes before the attempt to write, so it has to be answered even though the
    // deletion then fails.
    run_->dialogs.expectDecision("Soll der Schüler wirklich gelöscht werden?", Choice::Action);
    act([&] { window_->SchLoeschen_Action(); });
    act([&] { QTest::mouseClick(window_->SchNeu1(), Qt::LeftButton); });
    QCOMPARE(shown(), before);
    // The text import's "hinzufügen" cannot read either; its refill keeps the list. (The import
    // reports its own read.)
    const QString heldText = "Datenbankfehler: " + db::heldFileText();
    // This step does not go through act(), because here more than one message may come; the text
    // is allowed just for the click and forbidden again afterwards.
    run_->dialogs.allowMessages(heldText);
    window_->JgBezeichnungAbi1()->setText("Abi25");
    QTest::mouseClick(window_->SchImport11(), Qt::LeftButton);
    run_->dialogs.disallowMessages(heldText);
    run_->program.nextAction();
    QCOMPARE(shown(), before);
    QVERIFY(held.unchanged());

    // Opened while the file is held, the window does not open; the start window keeps its list.
    held.release();
    // The lock is released before closing, because closing fills the start window from the file.
    window_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList started = column(Startfenster::get()->AbiturList(), 0);
    held.hold();
    act([] { QVERIFY(!JahrgAbi::get()); });
    QVERIFY(!windows::find<JahrgAbi>());
    QCOMPARE(column(Startfenster::get()->AbiturList(), 0), started);

    // Free again: the window opens, and the retried save stores what was typed.
    held.release();
    // Set directly, as in init(), since opening the window empties it.
    g.Jhrg = "Abi25";
    window_ = JahrgAbi::get();
    QVERIFY(window_);
    choose(window_->AbiturList(), "Abi25");
    choose(window_->SchuelerList(), "Berg", 1);
    window_->SchName()->setText("Bergmann");
    window_->SchSpeichern_Action();
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Bergmann"}));
}

MANAGER_TEST_MAIN(TestJahrgAbi)

#include "tst_jahrgabi.moc"
