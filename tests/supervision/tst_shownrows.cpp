// What a supervision board's save may delete, reached as the program reaches it: the oral
// settings remove the room the board shows with its supervisions (and add it again, so that the
// board still stores there), and the next new block takes the freed rowid, written by the
// teacher-block window (for another teacher or the same one) or by the board itself. The board's
// save deletes a block only while its rowid still holds the teacher and kind it showed, and never
// while an unchanged slot shows it.

#include "oral/SettingsWindowTest.h"
#include "oral/ui/PruefdatenM.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "supervision/SlotBoardTest.h"
#include "supervision/SupervisionTest.h"
#include "supervision/ui/LehrerSperren.h"
#include "supervision/ui/mndlPrfAufs.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using namespace supervisiontest;
using namespace slotboardtest;

namespace {

const QString kDay1 = dayList(1)[0];

// Three teachers; Abi25 has two oral days on a 15-minute grid and the preparation rooms V1 and
// V2, which the oral settings offer.
struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    School() {
        for (const char* code : {"MÜL", "SCH", "KRA"}) f.teacher(QString::fromUtf8(code));
        f.masterRoom("V1", "v");
        f.masterRoom("V2", "v");
        f.yearGroup("Abi25").oralDays(dayList(2)).rooms("v", {"V1", "V2"});
    }
    mndlPrfAufs* openBoard() {
        f.makeCurrent();
        return mndlPrfAufs::get();
    }
};

// Every teacher block as "teacher day time room kind", by rowid.
QStringList blocks() {
    return rowTexts(
               "SELECT LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer ORDER BY "
               "rowid",
               {})
        .replaceInStrings("|", " ");
}

qint64 highestRowid() {
    return rowTexts("SELECT max(rowid) FROM SperrungLehrer", {}).value(0).toLongLong();
}

void chooseTeacher(mndlPrfAufs* board, const QString& code) {
    for (int r = 0; r < board->LehrerList()->rowCount(); ++r)
        if (board->LehrerList()->item(r, 0)->text() == code) board->LehrerList()->selectRow(r);
}

// The teacher of a slot of the first day dragged back onto the teacher list.
void dragBack(mndlPrfAufs* board, const QString& time) {
    QTableWidget* day = board->TageList(0);
    day->clearSelection();
    day->selectRow(rowOf(day, time));
    QVERIFY(drag(day, rowOf(day, time), board->LehrerList(), QPoint(20, 40)));
}

}  // namespace

class TestShownRows : public QObject {
    Q_OBJECT
  private slots:
    void rowidGivenToAnotherBlock_data();
    void rowidGivenToAnotherBlock();
    void rowShownAgainStays();
};

void TestShownRows::rowidGivenToAnotherBlock_data() {
    // taker: the teacher whom the teacher-block window blocks at 09.00, or "board": the board
    // stores KRA at 09.00 in V1 itself. emptied: the slot the board empties next. kept: the
    // taker's block stays.
    QTest::addColumn<QString>("taker");
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<bool>("kept");
    const auto row = [](const char* tag, const char* taker, const char* emptied, bool kept) {
        QTest::newRow(tag) << QString::fromUtf8(taker) << QString(emptied) << kept;
    };
    row("another teacher's block", "SCH", "08.00", true);
    row("the same teacher's block", "MÜL", "08.00", true);
    row("the board's own, the old slot emptied", "board", "08.00", true);
    row("the board's own, the new slot emptied", "board", "09.00", false);
}

void TestShownRows::rowidGivenToAnotherBlock() {
    QFETCH(QString, taker);
    QFETCH(QString, emptied);
    QFETCH(bool, kept);
    School school;
    const QString other = "KRA " + kDay1 + " 08.30 V2 v";
    school.f.block("KRA", kDay1, "08.30", "v", "V2");
    school.f.block("MÜL", kDay1, "08.00", "v", "V1");
    const qint64 shownRowid = highestRowid();
    mndlPrfAufs* board = school.openBoard();
    QTableWidget* day = board->TageList(0);
    QCOMPARE(shown(day), QStringList{"08.00=MÜL"});

    // The oral settings remove V1 with its supervisions and add it again; the next new block
    // takes the freed rowid while the board still shows MÜL in V1.
    PruefdatenM* settings = PruefdatenM::get();
    settingstest::selectRows(settings->VorberList(), {"V1"});
    settingstest::press(settings, "AutoButton7");
    settingstest::choose(settings->vRaumA(), "V1");
    settingstest::press(settings, "VorberPlus");
    QString taken;
    if (taker == "board") {
        chooseTeacher(board, "KRA");
        click(day, "09.00");
        board->Speichern_Action();
        taken = "KRA " + kDay1 + " 09.00 V1 v";
    } else {
        LehrerSperren* teacherBlocks = LehrerSperren::get();
        QTreeWidget* teachers = teacherBlocks->LehrerList();
        for (int r = 0; r < teachers->topLevelItemCount(); ++r)
            if (teachers->topLevelItem(r)->text(1) == taker)
                teachers->setCurrentItem(teachers->topLevelItem(r));
        QTableWidget* times = teacherBlocks->TagZeit(0);
        for (int r = 0; r < times->rowCount(); ++r)
            if (times->item(r, 2)->text() == "09.00") times->selectRow(r);
        teacherBlocks->sperren(0)->click();
        taken = taker + " " + kDay1 + " 09.00  S";
    }
    QCOMPARE(blocks(), (QStringList{other, taken}));
    QCOMPARE(highestRowid(), shownRowid);

    // The board empties a slot and saves: the block that now holds the rowid goes only when its
    // own slot was emptied.
    dragBack(board, emptied);
    board->Speichern_Action();
    QCOMPARE(school.dialogs.messages(), QStringList());
    QCOMPARE(blocks(), kept ? (QStringList{other, taken}) : QStringList{other});
}

void TestShownRows::rowShownAgainStays() {
    School school;
    // Two teachers in one slot: the board shows the later one, SCH.
    school.f.block("MÜL", kDay1, "08.00", "v", "V1");
    school.f.block("SCH", kDay1, "08.00", "v", "V1");
    const QStringList stored = blocks();
    mndlPrfAufs* board = school.openBoard();
    QTableWidget* day = board->TageList(0);
    QCOMPARE(shown(day), QStringList{"08.00=SCH"});

    // SCH dragged back, MÜL chosen: his supervision shows in the free slot and SCH's row is to
    // go. MÜL dragged back, SCH chosen: SCH's own row shows there again, unchanged, and only
    // MÜL's row goes.
    dragBack(board, "08.00");
    chooseTeacher(board, "MÜL");
    QCOMPARE(shown(day), QStringList{"08.00=MÜL"});
    dragBack(board, "08.00");
    chooseTeacher(board, "SCH");
    QCOMPARE(shown(day), QStringList{"08.00=SCH"});
    board->Speichern_Action();
    QCOMPARE(school.dialogs.messages(), QStringList());
    QCOMPARE(blocks(), QStringList{stored[1]});

    // What the board shows is stored: saving again changes nothing.
    board->Speichern_Action();
    QCOMPARE(blocks(), QStringList{stored[1]});
    QCOMPARE(shown(day), QStringList{"08.00=SCH"});
}

QTEST_MAIN(TestShownRows)
#include "tst_shownrows.moc"
