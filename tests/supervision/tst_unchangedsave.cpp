// The supervision windows on the large school, whose data put several teachers in one slot and
// blocks at times off the grid: going through every day, page and room, saving each and
// changing nothing, leaves every table of the exam file exactly as it was.

#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "supervision/ui/Aufsichten.h"
#include "supervision/ui/LehrerSperren.h"
#include "supervision/ui/mndlPrfAufs.h"
#include "supervision/ui/schrPrfAufs.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;

namespace {

// Every entry of a popup chosen in turn, then the first again: each change saves the shown one.
void throughPopup(QComboBox* popup) {
    for (int i = 1; i < popup->count(); ++i) popup->setCurrentIndex(i);
    popup->setCurrentIndex(0);
}

}  // namespace

class TestUnchangedSave : public QObject {
    Q_OBJECT
  private slots:
    void largeSchool_data();
    void largeSchool();
};

void TestUnchangedSave::largeSchool_data() {
    QTest::addColumn<QString>("window");
    for (const char* w :
         {"Aufsichten oral", "Aufsichten written", "mndlPrfAufs", "schrPrfAufs", "LehrerSperren"})
        QTest::newRow(w) << QString(w);
}

void TestUnchangedSave::largeSchool() {
    QFETCH(QString, window);
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.largeSchool();
    const QStringList before = program.everyRow();
    QVERIFY(program.count("SperrungLehrer") > 0);

    if (window.startsWith("Aufsichten")) {
        g.mndl = window.endsWith("oral");
        Aufsichten* w = Aufsichten::get();
        QVERIFY(w);
        w->Speichern_Action();
        throughPopup(w->PopupMenu1());
        w->RaumRechts_Action();
        w->RaumLinks_Action();
    } else if (window == "mndlPrfAufs") {
        QVERIFY(globalsModule::LeseRaeume("v"));
        mndlPrfAufs* w = mndlPrfAufs::get();
        QVERIFY(w);
        QVERIFY(w->PopupMenu1()->count() == 2);
        for (int room = 0; room < 2; ++room) {
            w->PopupMenu1()->setCurrentIndex(room);
            w->Speichern_Action();
            w->Tagerechts_Action();
            w->Tagerechts_Action();
            w->Taglinks_Action();
        }
    } else if (window == "schrPrfAufs") {
        schrPrfAufs* w = schrPrfAufs::get();
        QVERIFY(w);
        QVERIFY(w->PopupMenu1()->count() > 1);
        w->Speichern_Action();
        throughPopup(w->PopupMenu1());
    } else {
        g.mndl = true;
        LehrerSperren* w = LehrerSperren::get();
        QVERIFY(w);
        // Every tenth teacher, each day column as chosen: what it shows selected.
        QTreeWidget* list = w->LehrerList();
        for (int r = 0; r < list->topLevelItemCount(); r += 10) {
            list->setCurrentItem(list->topLevelItem(r));
            for (int i = 0; i < TeacherBlocks::kColumns; ++i) w->sperren_Action(i);
        }
    }
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(program.everyRow(), before);
}

QTEST_MAIN(TestUnchangedSave)
#include "tst_unchangedsave.moc"
