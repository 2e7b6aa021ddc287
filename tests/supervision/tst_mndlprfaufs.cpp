// The preparation-room supervision board with its real controls: opening, the form, the
// painted rows, clicks and drops, the room change and paging that save, and closing.

#include "oral/SettingsWindowTest.h"
#include "oral/ui/PruefdatenM.h"
#include "oral/ui/SetzeMndl.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "supervision/SlotBoardTest.h"
#include "supervision/SupervisionTest.h"
#include "supervision/ui/mndlPrfAufs.h"
#include "support/DropEvents.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/RowDrag.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QTableWidget>
#include <QTest>
#include <memory>

using globalsModule::g;
using namespace supervisiontest;
using namespace slotboardtest;

namespace {

// Three teachers; Abi25 has oral days from 01.06.2025 on a 15-minute grid from 08.00 to 18.00
// and the preparation rooms given.
struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    explicit School(int days = 2, const QStringList& rooms = {"V1", "V2"}) {
        // The teacher list keeps this order of insertion, and the tests address its rows by
        // number: MÜL is 0, SCH 1 and KRA 2. Abi24 is there to be switched to when a test changes
        // the year group.
        f.teacher("MÜL");
        f.teacher("SCH");
        f.teacher("KRA");
        f.yearGroup("Abi24");
        f.yearGroup("Abi25").oralDays(dayList(days)).rooms("v", rooms);
    }
    qint64 block(const QString& teacher, const QString& day, const QString& time,
                 const QString& kind, const QString& room = {}) {
        return f.block(teacher, day, time, kind, room);
    }
    mndlPrfAufs* open() {
        f.makeCurrent();
        g.mndl = false;
        return mndlPrfAufs::get();
    }
};

QColor background(mndlPrfAufs* w, int index, int row) {
    // Runs one paint handler on a small black image and reads its middle pixel, so black means
    // that nothing was painted. An index below 0 asks for the teacher list, 0 to 5 for a day list.
    QImage cell(10, 10, QImage::Format_RGB32);
    cell.fill(Qt::black);
    QPainter painter(&cell);
    if (index < 0)
        w->LehrerList_CellBackgroundPaint(&painter, cell.size(), row);
    else
        w->TageList_CellBackgroundPaint(index, &painter, cell.size(), row);
    painter.end();
    return cell.pixelColor(5, 5);
}

QStringList supervisions() {
    // Reads the stored rows, not the board, for example as "MÜL 01.06.2025 09.00 V1", in rowid
    // order, so newly saved rows follow older ones. Other kinds of block are left out, and the
    // year group is not looked at.
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        "SELECT LehrerKuerzel || ' ' || Tag || ' ' || vonZeit || ' ' || Raum FROM SperrungLehrer "
        "WHERE Art = 'v' ORDER BY rowid");
    while (q.next()) rows << q.text(0);
    return rows;
}

}  // namespace

class TestMndlPrfAufs : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void opening_data();
    void opening();
    void noRoom();
    void formPlaces();
    void paintedRows();
    void clicksAndDrops();
    void roomChangeAndPaging();
    void failedSaveKeepsTheRoom();
    void removedRoomKeepsNoSupervision_data();
    void removedRoomKeepsNoSupervision();
    void closing();
};

void TestMndlPrfAufs::cleanup() {
    QVERIFY(windows::closeAll());
    // Widgets marked with deleteLater would otherwise wait for the event loop; deleting them now
    // means the next data row starts without remains of the last board.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMndlPrfAufs::opening_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("visibleColumns");
    QTest::addColumn<bool>("paging");
    // Paging begins with the seventh day, as six still fit the six columns.
    QTest::newRow("three days") << 3 << 3 << false;
    QTest::newRow("six days") << 6 << 6 << false;
    QTest::newRow("seven days") << 7 << 6 << true;
    QTest::newRow("no day") << 0 << 0 << false;
}

void TestMndlPrfAufs::opening() {
    QFETCH(int, days);
    QFETCH(int, visibleColumns);
    QFETCH(bool, paging);

    School school(days);
    // Each block lasts one grid step, so SCH has 15 minutes in column 1 for the P and 15 in column
    // 2 for the v. The totals are the same in the data row without exam days, so they do not
    // depend on the days shown. The day column shows only the v.
    school.block("SCH", "01.06.2025", "08.15", "v", "V1");
    school.block("SCH", "01.06.2025", "08.30", "P");
    mndlPrfAufs* w = school.open();
    QCOMPARE(mndlPrfAufs::get(), w);
    QVERIFY(g.mndl);
    QCOMPARE(w->windowTitle(), QString("Mündliche Prüfungen - Aufsichten in Vorbereitungsräumen"));
    QCOMPARE(w->content()->size(), QSize(845, 525));
    QCOMPARE(w->LehrerList()->rowCount(), 3);
    QCOMPARE(w->LehrerList()->item(1, 1)->text(), QString("15"));
    QCOMPARE(w->LehrerList()->item(1, 2)->text(), QString("15"));
    QCOMPARE(w->PopupMenu1()->count(), 2);
    QCOMPARE(w->PopupMenu1()->currentText(), QString("V1"));
    // RaumAlt follows the room whose slots the board shows. After a change of room it moves on
    // only once the save has succeeded, as the tests below check.
    QCOMPARE(w->board().RaumAlt, QString("V1"));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(w->TageList(i)->isVisibleTo(w), i < visibleColumns);
        QCOMPARE(w->Tag(i)->text(), i < days ? dayList(days)[i] : QString());
        QCOMPARE(w->TageList(i)->rowCount(), 41);
    }
    for (QWidget* c :
         {static_cast<QWidget*>(w->TageText()), static_cast<QWidget*>(w->speich()),
          static_cast<QWidget*>(w->Taglinks()), static_cast<QWidget*>(w->Tagerechts())})
        QCOMPARE(c->isVisibleTo(w), paging);
    if (days > 0) QCOMPARE(shown(w->TageList(0)), QStringList({"08.15=SCH"}));
    QVERIFY(school.dialogs.shown.isEmpty());
}

void TestMndlPrfAufs::noRoom() {
    School school(2, {});
    mndlPrfAufs* w = school.open();
    QCOMPARE(w->PopupMenu1()->count(), 0);
    // A teacher is chosen, so the missing room alone makes the click do nothing. Saving without a
    // room must also leave the table empty.
    w->LehrerList()->selectRow(0);
    click(w->TageList(0), "09.00");
    QVERIFY(shown(w->TageList(0)).isEmpty());
    QTest::mouseClick(w->Speichern(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(supervisions().isEmpty());
}

void TestMndlPrfAufs::formPlaces() {
    School school(7);
    mndlPrfAufs* w = school.open();
    QCOMPARE(w->LehrerList()->geometry(), QRect(13, 26, 169, 437));
    QCOMPARE(w->TageList(3)->geometry(), QRect(512, 26, 100, 422));
    QCOMPARE(w->Tag(5)->geometry(), QRect(729, 7, 96, 18));
    QCOMPARE(w->speich()->text(), QString("---- Speichern ----"));
    QCOMPARE(w->StaticText3()->text(), QString("Vorbereitungsraum"));
    QCOMPARE(w->TageList(0)->verticalHeader()->defaultSectionSize(), 13);
    QCOMPARE(w->TageList(0)->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(w->TageList(0)->isColumnHidden(0));
    QCOMPARE(w->LehrerList()->horizontalHeaderItem(1)->text(), QString("Prüfzeit"));

    // 100 taller and 45 narrower: the lists grow, the bottom strip moves, the close button
    // keeps to the corner; the labels stay. The width stops at 845.
    w->content()->resize(800, 625);
    QCOMPARE(w->TageList(3)->geometry(), QRect(512, 26, 100, 522));
    QCOMPARE(w->PopupMenu1()->geometry(), QRect(20, 573, 149, 20));
    QCOMPARE(w->Tagerechts()->geometry(), QRect(669, 575, 24, 24));
    QCOMPARE(w->AutoButton1()->geometry(), QRect(754, 587, 29, 22));
    QCOMPARE(w->Tag(3)->geometry(), QRect(516, 7, 96, 18));
    QCOMPARE(w->content()->maximumWidth(), 845);
}

void TestMndlPrfAufs::paintedRows() {
    School school;
    // The room shown is V1. The other duty at 10.00 makes that slot bold and red for the selected
    // teacher, while the supervision in V2 at 11.00 leaves its slot white.
    school.block("MÜL", "01.06.2025", "10.00", "am", "Hof");
    school.block("MÜL", "01.06.2025", "11.00", "v", "V2");
    mndlPrfAufs* w = school.open();
    w->LehrerList()->selectRow(0);
    QTableWidget* day = w->TageList(0);
    QVERIFY(day->item(rowOf(day, "10.00"), 1)->font().bold());
    QCOMPARE(background(w, 0, rowOf(day, "10.00")), QColor(255, 128, 128));
    QCOMPARE(background(w, 0, rowOf(day, "11.00")), QColor(Qt::white));
    QCOMPARE(background(w, 0, 41), QColor(Qt::black));  // below the rows: nothing painted
    // Teacher rows: even rows light unless selected.
    QCOMPARE(background(w, -1, 0), QColor(Qt::white));
    QCOMPARE(background(w, -1, 1), QColor(Qt::white));
    QCOMPARE(background(w, -1, 2), QColor(255, 235, 232));
}

void TestMndlPrfAufs::clicksAndDrops() {
    School school;
    mndlPrfAufs* w = school.open();
    QTableWidget* first = w->TageList(0);
    // Without a teacher a click only selects.
    click(first, "09.00");
    QVERIFY(shown(first).isEmpty());
    w->LehrerList()->selectRow(0);
    click(first, "09.00");
    QCOMPARE(shown(first), QStringList({"09.00=MÜL"}));
    QCOMPARE(w->LehrerList()->item(0, 2)->text(), QString("15"));

    // From the teacher list (which chooses him), to another day, back onto the list.
    QVERIFY(drag(w->LehrerList(), 1, first, inRow(first, "10.00")));
    QCOMPARE(w->LehrerList()->currentRow(), 1);
    QCOMPARE(w->LehrerList()->item(1, 2)->text(), QString("15"));
    first->selectRow(rowOf(first, "10.00"));
    QVERIFY(drag(first, rowOf(first, "10.00"), w->TageList(1), inRow(w->TageList(1), "12.00")));
    QCOMPARE(shown(first), QStringList({"09.00=MÜL"}));
    QCOMPARE(shown(w->TageList(1)), QStringList({"12.00=SCH"}));
    w->TageList(1)->selectRow(rowOf(w->TageList(1), "12.00"));
    // Dropping a slot on the teacher list takes the supervision off the board: the slot empties,
    // its row loses the selection and SCH's minutes go back from 15 to 0.
    QVERIFY(drag(w->TageList(1), rowOf(w->TageList(1), "12.00"), w->LehrerList(), QPoint(20, 40)));
    QVERIFY(shown(w->TageList(1)).isEmpty());
    QVERIFY(w->TageList(1)->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(w->LehrerList()->item(1, 2)->text(), QString("0"));

    // An occupied slot, the heading and plain text take nothing.
    QVERIFY(!drag(w->LehrerList(), 2, first, inRow(first, "09.00")));
    QVERIFY(!drag(w->LehrerList(), 2, first, QPoint(30, 5)));
    QMimeData text;
    // KRA is a valid code and 11.00 is free, so the refusal can only come from the kind of data.
    text.setText("KRA");
    QVERIFY(!dropevents::dragTo(first, &text, inRow(first, "11.00")));
    QCOMPARE(shown(first), QStringList({"09.00=MÜL"}));
}

void TestMndlPrfAufs::roomChangeAndPaging() {
    School school(7);
    school.block("KRA", "07.06.2025", "08.00", "v", "V2");
    mndlPrfAufs* w = school.open();
    w->LehrerList()->selectRow(0);
    click(w->TageList(0), "09.00");

    // The room change saves V1 before it loads V2. KRA's row was there first, so it leads the list
    // by rowid, and MÜL's follows. V2 has nothing on the first six days, so the first column turns
    // empty.
    w->PopupMenu1()->setCurrentIndex(1);
    QCOMPARE(supervisions(), QStringList({"KRA 07.06.2025 08.00 V2", "MÜL 01.06.2025 09.00 V1"}));
    QCOMPARE(w->board().RaumAlt, QString("V2"));
    QVERIFY(shown(w->TageList(0)).isEmpty());

    w->TageList(2)->selectRow(3);
    QTest::mouseClick(w->Tagerechts(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w->TageList(2)->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(w->Tag(0)->text(), QString("07.06.2025"));
    QCOMPARE(w->Tag(1)->text(), QString());
    // Only one day is on the second page, yet the lists without a day stay visible.
    QVERIFY(w->TageList(1)->isVisibleTo(w));
    QCOMPARE(shown(w->TageList(0)), QStringList({"08.00=KRA"}));
    QTest::mouseClick(w->Taglinks(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->Tag(1)->text(), QString("02.06.2025"));
}

void TestMndlPrfAufs::failedSaveKeepsTheRoom() {
    School school;
    mndlPrfAufs* w = school.open();
    w->LehrerList()->selectRow(1);
    click(w->TageList(0), "09.00");
    // The trigger is made only now, so that opening and placing work and the save alone fails.
    // ABORT undoes the insert, and its text reaches the message.
    school.program.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON SperrungLehrer "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    school.dialogs.expectMessage("Datenbankfehler: gesperrt");
    w->PopupMenu1()->setCurrentIndex(1);
    // After the failed save the menu goes back to V1, and the unsaved slot stays on the board, so
    // the entry is not lost.
    QCOMPARE(w->PopupMenu1()->currentText(), QString("V1"));
    QCOMPARE(w->board().RaumAlt, QString("V1"));
    QCOMPARE(shown(w->TageList(0)), QStringList({"09.00=SCH"}));
    QVERIFY(supervisions().isEmpty());
}

void TestMndlPrfAufs::removedRoomKeepsNoSupervision_data() {
    // action: what saves the shown room; room and day: what the board shows afterwards, with
    // the first day column's slots.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("firstDay");
    // With V1 gone the menu falls back to v1, the first room left, and its stored block for KRA
    // appears.
    QTest::newRow("save button") << "save"
                                 << "v1"
                                 << "01.06.2025" << QStringList{"08.00=KRA"};
    // The room picked is V2, and it stays picked although its index drops from 2 to 1 when V1
    // leaves the menu.
    QTest::newRow("room change") << "room"
                                 << "V2"
                                 << "01.06.2025" << QStringList();
    QTest::newRow("paging") << "page"
                            << "v1"
                            << "07.06.2025" << QStringList();
}

void TestMndlPrfAufs::removedRoomKeepsNoSupervision() {
    QFETCH(QString, action);
    QFETCH(QString, room);
    QFETCH(QString, day);
    QFETCH(QStringList, firstDay);
    // V1 and v1 are two rooms; MÜL examines Anna in R1 and is free all day.
    School school(7, {"V1", "v1", "V2"});
    school.f.insert("PruefRaeume",
                    {{"Jahrgang", "Abi25"}, {"RaumKuerzel", "m"}, {"RaumName", "R1"}});
    school.block("KRA", "01.06.2025", "08.00", "v", "v1");
    // MÜL sits on this committee, so a supervision wrongly stored for MÜL at 10.00 could clash
    // with the exam placed at the end.
    const qint64 exam =
        school.f.exam(school.f.student("Alt", "Anna"), "Ma").committee("MÜL").number;
    mndlPrfAufs* w = school.open();

    // The oral settings remove V1 while the board shows it; then MÜL is put at 10.00.
    PruefdatenM* settings = PruefdatenM::get();
    settingstest::selectRows(settings->VorberList(), {"V1"});
    settingstest::press(settings, "AutoButton7");
    settings->close();
    w->LehrerList()->selectRow(0);
    // The open board does not know of the removal yet: it still accepts the slot for V1, and only
    // the next save finds out.
    click(w->TageList(0), "10.00");

    // Scripted ahead, because the message appears inside the action that saves. It must come
    // exactly once, whichever of the three ways is taken.
    school.dialogs.expectMessage(
        "Der Vorbereitungsraum V1 wurde inzwischen entfernt; seine Aufsichten wurden nicht "
        "gespeichert.");
    if (action == "save")
        QTest::mouseClick(w->Speichern(), Qt::LeftButton, {}, QPoint(5, 5));
    else if (action == "room")
        w->PopupMenu1()->setCurrentIndex(2);
    else
        QTest::mouseClick(w->Tagerechts(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(school.dialogs.messages().size(), 1);
    QCOMPARE(supervisions(), QStringList{"KRA 01.06.2025 08.00 v1"});

    // The board shows the rooms as stored now.
    QCOMPARE(items(w->PopupMenu1()), (QStringList{"v1", "V2"}));
    QCOMPARE(w->PopupMenu1()->currentText(), room);
    QCOMPARE(w->board().RaumAlt, room);
    QCOMPARE(g.vRaum, (QStringList{"v1", "V2"}));
    QCOMPARE(w->Tag(0)->text(), day);
    QCOMPARE(shown(w->TageList(0)), firstDay);

    // The oral board takes MÜL's exam at 10.00 of the first day.
    SetzeMndl* oral = SetzeMndl::get();
    oral->Pruefung()->selectRow(oral->board().Pruefung.find(exam));
    // Row 8 is 10.00: two hours after 08.00 in steps of 15 minutes, 120 / 15. The exam's number in
    // the cell then shows that it was accepted there.
    oral->Raum1_CellClick(0, 8);
    QCOMPARE(oral->Raum1(0)->item(8, 0)->text(), QString::number(exam));
    school.dialogs.expectDecision("Sind die Daten gesichert?", Choice::Cancel);
    oral->close();
}

void TestMndlPrfAufs::closing() {
    School school;
    school.f.makeCurrent();
    QVERIFY(windows::open("mndlPrfAufs"));
    mndlPrfAufs* w = windows::find<mndlPrfAufs>();
    QVERIFY(w);
    w->LehrerList()->selectRow(0);
    // This slot is left unsaved on purpose: closing has to drop it, as the empty table shows.
    click(w->TageList(0), "09.00");
    // The close button closes at once, without a question or a save.
    QTest::mouseClick(w->AutoButton1(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(windows::find<mndlPrfAufs>(), nullptr);
    QVERIFY(supervisions().isEmpty());
    // Another year group closes it the same way.
    QVERIFY(mndlPrfAufs::get());
    QVERIFY(globalsModule::setYearGroup("Abi24"));
    QCOMPARE(windows::find<mndlPrfAufs>(), nullptr);
    QVERIFY(school.dialogs.shown.isEmpty());
}

// The class is defined in this source file, so the moc output has to be included after it; without
// that the Q_OBJECT class does not link.
QTEST_MAIN(TestMndlPrfAufs)
#include "tst_mndlprfaufs.moc"
