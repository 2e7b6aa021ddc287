/*
 * Drives the JahrgAbi window as a user would and checks what an import leaves in its lists, in the
 * global g and in the database. A test fills the fields with fill(), scripts the answers to the
 * coming dialogs and only then clicks, because the checks right after the click expect the import
 * to be finished. They look at the same result from several sides, so a window that selects one
 * year group while g names another is noticed.
 */
#include "ImportTestFiles.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/Windows.h"
#include "support/WorkingWindow.h"
#include "widgets/ui/ShowMSG.h"
#include "yeargroups/ManagerTest.h"
#include "yeargroups/ui/JahrgAbi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using managertest::choose;
using managertest::column;

class TestTextImportWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newImportEndsAsAChoiceOfTheYearGroup();
    void addWithoutSourceShowsTheYearGroup();
    void refusingWindowStopsTheImport();
    void infoIconShowsTheHelpNote();

  private:
    QString write(const QString& name, const QByteArray& bytes);
    void fill(const QString& name);
    std::unique_ptr<managertest::Run> run_;
    JahrgAbi* window_ = nullptr;
};

// Files go below the root of the current run, so this works only between init() and cleanup().
QString TestTextImportWindow::write(const QString& name, const QByteArray& bytes) {
    return importtest::writeFile(run_->program.root(), name, bytes);
}

// Only the name varies. The other fields keep the same values even when the name is that of a year
// group already in the list, such as Abi25.
void TestTextImportWindow::fill(const QString& name) {
    window_->JgBezeichnungAbi1()->setText(name);
    window_->AbiturJahr()->setText("2027");
    window_->Schule3()->setText("Gymnasium Nord");
    window_->Schule2()->setText("GN");
    window_->Abifaecher()->setPlainText("De, Ma");
}

// Runs once before the tests; if the check fails, Qt Test runs none of them.
void TestTextImportWindow::initTestCase() {
    QVERIFY(managertest::loadPictures());
}

// Each test gets a run of its own, and the window is fetched only once that run exists. cleanup()
// ends the run and clears the pointer, so no test goes on with the window of an earlier one.
void TestTextImportWindow::init() {
    run_ = std::make_unique<managertest::Run>();
    window_ = JahrgAbi::get();
}

void TestTextImportWindow::cleanup() {
    run_.reset();
    window_ = nullptr;
}

void TestTextImportWindow::newImportEndsAsAChoiceOfTheYearGroup() {
    // Starting from PrL25 gives the checks below something to prove: the name in g, the selected
    // row and the kind flags all have to change to reach Abi27.
    choose(window_->AbiturList(), "PrL25");
    QCOMPARE(g.Jhrg, QString("PrL25"));
    fill("Abi27");
    // The panel's encoding and exchange options reach the import.
    window_->PopCode1()->setCurrentIndex(1);
    window_->FachTabelle()->setChecked(true);
    QFile exchange(run_->program.path("FachTausch.txt"));
    QVERIFY(exchange.open(QIODevice::WriteOnly));
    // One exchange pair: Bio in the imported line has to arrive as Biologie in PF4, which the last
    // check counts.
    exchange.write("Bio;Biologie\n");
    exchange.close();
    // The byte E4 is ä in Latin-1 but no valid UTF-8 before an h, so the name reads Mähler only if
    // the chosen encoding is used.
    const QString file = write("liste.txt", "M\xE4hler;Anna;Ko;;4;1;GK;Bio;2;Xy\n");
    run_->dialogs.expectOpenFile(file).expectDecision(
        "Sollen Abi27daten wirklich importiert werden?", Choice::Action);
    QTest::mouseClick(window_->SchImport1(), Qt::LeftButton);

    QCOMPARE(column(window_->AbiturList(), 0), (QStringList{"Abi25", "Abi27", "PrL25"}));
    const auto chosen = window_->AbiturList()->selectedItems();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first()->text(0), QString("Abi27"));
    QCOMPARE(g.Jhrg, QString("Abi27"));
    QVERIFY(g.AbiOk && !g.PLOk && !g.SEKIOk);
    QCOMPARE(g.Raster, qint64(15));
    // The number is 4 although the list shows three rows, so it cannot be taken from the row
    // count.
    QCOMPARE(window_->AbiJgID()->text(), QString("4"));
    QCOMPARE(column(window_->SchuelerList(), 1), QStringList{"Mähler"});
    QCOMPARE(run_->program.count("Schueler", "PF4 = 'Biologie'"), 1);
}

void TestTextImportWindow::addWithoutSourceShowsTheYearGroup() {
    fill("Abi25");
    window_->CheckKurse()->setChecked(true);
    // An empty folder stands for a cancelled choice. Abi25 is still selected and made current,
    // with the students it already had.
    run_->dialogs.expectFolder({});
    QTest::mouseClick(window_->SchImport11(), Qt::LeftButton);
    QCOMPARE(window_->AbiturList()->selectedItems().first()->text(0), QString("Abi25"));
    QCOMPARE(g.Jhrg, QString("Abi25"));
    QCOMPARE(column(window_->SchuelerList(), 1), (QStringList{"Alt", "Berg"}));

    // A name without a year group of the list is made current all the same.
    fill("Abi29");
    run_->dialogs.expectMessage("Es gibt keine Datei mit dem Namen 'Abi29'.");
    QTest::mouseClick(window_->SchImport11(), Qt::LeftButton);
    QVERIFY(window_->AbiturList()->selectedItems().isEmpty());
    QCOMPARE(g.Jhrg, QString("Abi29"));
    // The students of Abi25 must not stay on display under the new name.
    QCOMPARE(rowCount(window_->SchuelerList()), 0);
}

void TestTextImportWindow::refusingWindowStopsTheImport() {
    choose(window_->AbiturList(), "Abi25");
    WorkingWindow* working = windows::get<WorkingWindow>();
    // No dialog is scripted from here on: the import has to stop before it asks for a file,
    // leaving g, the table and the selection on Abi25.
    working->refuse = true;
    fill("Abi27");
    QTest::mouseClick(window_->SchImport1(), Qt::LeftButton);
    QCOMPARE(g.Jhrg, QString("Abi25"));
    QCOMPARE(run_->program.count("Jahrgaenge", "Jahrgang = 'Abi27'"), 0);
    QCOMPARE(window_->AbiturList()->selectedItems().first()->text(0), QString("Abi25"));
    working->refuse = false;
}

void TestTextImportWindow::infoIconShowsTheHelpNote() {
    QTest::mouseClick(window_->control("InfoKomp111"), Qt::LeftButton);
    ShowMSG* note = windows::find<ShowMSG>();
    // The null test comes first, and a failed QVERIFY leaves the function, so message() is not
    // called on a missing note.
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->message()->text(),
             QString("Import der Prüfungsdaten aus einer Gesamtliste oder bei Wahl von "
                     "'Kurslisten' aus einzelnen Kurslisten. \nWenn Fachkürzel angepasst werden "
                     "müssen, ist 'Fachtabelle' zu wählen. Die Austauschtabelle sollte im Ordner "
                     "'Quintara' liegen."));
}

MANAGER_TEST_MAIN(TestTextImportWindow)
#include "tst_textimportwindow.moc"
