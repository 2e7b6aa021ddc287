/*
 * Drives the lower-school take-over through the window itself: a prepared sibling database lies in
 * the program's folder, the panel is filled in, and the import button starts a run whose dialogs
 * are answered by a script. init gives each test a new program, backup folder and sibling file, so
 * neither test sees the other's year groups. Expected dialogs must be queued before the click,
 * because the run happens inside it. The tests then compare the shared state g, the window's lists
 * and fields, and the rows in the program's database.
 */
#include "SiblingFixture.h"
#include "shell/globalsModule.h"
#include "support/ExamFileLinks.h"
#include "yeargroups/ManagerTest.h"
#include "yeargroups/ui/JahrgSEKI.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using managertest::choose;
using managertest::column;

namespace {

const QString kSaved = QStringLiteral("Es wurde eine Sicherungskopie gespeichert.");

}  // namespace

class TestSiblingLowerWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void takeOverThroughThePanel();
    void refusalsEndTheTakeOver();

  private:
    // Goes through the widget's own mouse handling; the tests count on the whole run being over
    // when it returns.
    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    std::unique_ptr<managertest::Run> run_;
    JahrgSEKI* window_ = nullptr;
};

void TestSiblingLowerWindow::initTestCase() {
    QVERIFY(managertest::loadPictures());
}

void TestSiblingLowerWindow::init() {
    run_ = std::make_unique<managertest::Run>();
    g.SicherungsPfad = QDir(run_->program.root()).filePath("Sicherungskopien");
    QDir().mkpath(g.SicherungsPfad);
    {
        // The inner block ends the fixture's connection before the window can open the same file.
        // The file carries a key here, so the take-over also has to unlock it.
        siblingtest::Sibling s(siblingtest::tessarilPath(run_->program.root()),
                               siblingtest::kLowerSchema, "pelmo");
        siblingtest::fillLower(s);
    }
    window_ = JahrgSEKI::get();
}

void TestSiblingLowerWindow::cleanup() {
    run_.reset();
    window_ = nullptr;
}

void TestSiblingLowerWindow::takeOverThroughThePanel() {
    click(window_->DatLaden());
    // The first field names the new year group, the second the sibling's. Both are typed into
    // empty fields; later steps use setText, which replaces the name already there instead of
    // adding to it.
    QTest::keyClicks(window_->JgBezeichnungSEKI(), "N10");
    QTest::keyClicks(window_->SEKIJgBezeichnung(), "J10");
    click(window_->SEKIKlasse10());
    click(window_->Semester(0));
    window_->SEKIJahr()->setText("2026");
    // The question names the sibling's year group J10, not the new N10.
    run_->dialogs.expectMessage(kSaved).expectDecision(
        "Sollen J10daten wirklich importiert werden?", Choice::Action);
    click(window_->SchImportSEKI());

    // The run ends as a choice of the new year group: current, its record and students shown.
    QCOMPARE(column(window_->SEKIList(), 0), (QStringList{"N10", "SEKI24"}));
    QCOMPARE(window_->SEKIList()->selectedItems().first()->text(0), QString("N10"));
    QCOMPARE(g.Jhrg, QString("N10"));
    QVERIFY(g.SEKIOk && !g.AbiOk && !g.PLOk);
    QCOMPARE(g.Raster, qint64(15));
    QCOMPARE(g.Stufe, QString("101"));
    QCOMPARE(window_->SEKIJahr()->text(), QString("2026"));
    QCOMPARE(window_->Schulform1()->text(), QString("sts"));
    QCOMPARE(window_->Schule11()->text(), QString("Stadtteilschule Ost"));
    QCOMPARE(window_->SEKIFaecher()->toPlainText(), QString("Deu, Mat, Eng"));
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Berg", "Cramer", "Dahl"}));
    QCOMPARE(run_->program.count("Pruefungen", "Jahrgang = 'N10'"), 6);

    // The grammar school's MSA students added to the chosen year group.
    choose(window_->SEKIList(), "SEKI24");
    click(window_->Hinzu());
    QCOMPARE(window_->JgBezeichnungSEKI()->text(), QString("SEKI24"));
    window_->SEKIJgBezeichnung()->setText("G10");
    window_->Abschl1()->setCurrentIndex(3);
    run_->dialogs.expectMessage(kSaved).expectDecision("Sollen G10daten", Choice::Action);
    click(window_->SchImportSEKI());
    QCOMPARE(window_->SEKIList()->selectedItems().first()->text(0), QString("SEKI24"));
    QCOMPARE(g.Jhrg, QString("SEKI24"));
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Dahl", "Ernst"}));
    // The table also holds year groups that SEKIList does not show, so 4 here goes with the two
    // names listed above.
    QCOMPARE(run_->program.count("Jahrgaenge"), 4);
}

void TestSiblingLowerWindow::refusalsEndTheTakeOver() {
    choose(window_->SEKIList(), "SEKI24");
    click(window_->DatLaden());
    window_->JgBezeichnungSEKI()->setText("N11");
    window_->SEKIJgBezeichnung()->setText("J11");
    window_->SEKIJahr()->setText("2026");
    // No grade: nothing changes.
    run_->dialogs.expectMessage("Klassenstufe fehlt oder ist falsch.");
    // The grade is checked before the backup, so no saved message comes first and the current year
    // group stays.
    click(window_->SchImportSEKI());
    QCOMPARE(g.Jhrg, QString("SEKI24"));
    QCOMPARE(window_->SEKIList()->selectedItems().first()->text(0), QString("SEKI24"));

    // A sibling without that year group: told; the typed name is current without a record.
    click(window_->SEKIKlasse9());
    run_->dialogs.expectMessage(kSaved)
        .expectDecision("Sollen J11daten", Choice::Action)
        .expectMessage("Der Jahrgang existiert nicht. Stimmt die Bezeichnung?");
    click(window_->SchImportSEKI());
    QCOMPARE(g.Jhrg, QString("N11"));
    // Grade 9 is padded to two digits, so the text keeps three characters as in 101.
    QCOMPARE(g.Stufe, QString("092"));
    QVERIFY(window_->SEKIList()->selectedItems().isEmpty());
    QCOMPARE(column(window_->SEKIList(), 0), QStringList{"SEKI24"});
    QCOMPARE(window_->SEKIJgID()->text(), QString());
    QCOMPARE(rowCount(window_->SchuelerList()), 0);

    // A link to the exam file at the sibling's place: told once, never opened; the run ends as
    // the one before.
    const QString place = siblingtest::tessarilPath(run_->program.root());
    QVERIFY(QFile::remove(place));
    placeExamFile(run_->program, place, "link");
    // Only the year is entered again; the question below still asks for J11, so the names have
    // stayed in the panel.
    window_->SEKIJahr()->setText("2026");
    run_->dialogs.expectMessage(kSaved)
        .expectDecision("Sollen J11daten", Choice::Action)
        .expectMessage(TextFile::examFileText());
    click(window_->SchImportSEKI());
    // Shows that the message about the exam file has really come; a refusal without words would
    // pass the checks below.
    run_->dialogs.verifyAllConsumed();
    QVERIFY(!g.SEKDB.isOpen());
    QCOMPARE(g.Jhrg, QString("N11"));
    QVERIFY(window_->SEKIList()->selectedItems().isEmpty());
    QCOMPARE(column(window_->SEKIList(), 0), QStringList{"SEKI24"});
    QCOMPARE(rowCount(window_->SchuelerList()), 0);
}

MANAGER_TEST_MAIN(TestSiblingLowerWindow)
#include "tst_siblinglowerwindow.moc"
