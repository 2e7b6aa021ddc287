// The exam-room supervision board window: its form and opening, drops and clicks mapped to a
// column and slot, the busy marks as painted, the day popup and the page buttons on screen,
// and the close question.

#include "oral/SettingsWindowTest.h"
#include "scheduling/DatumZeit.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "supervision/SupervisionTest.h"
#include "supervision/ui/schrPrfAufs.h"
#include "support/DrawnCell.h"
#include "support/DropEvents.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/RowDrag.h"
#include "widgets/ui/TextList.h"
#include "written/ui/PruefdatenS.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using supervision::ExamRoomBoard;

namespace {

const QString kDay = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");
const QString kClose = QStringLiteral("Sind die Aufsichten gesichert?");

struct Board {
    explicit Board(int rooms = 5, const QStringList& times = {"08.00", "08.15", "10.00"},
                   const QStringList& days = {"kein Tag", kDay, kDay2})
        : f(program.openDatabase()) {
        for (const QString& t : supervisiontest::teacherCodes(4)) f.teacher(t);
        QStringList codes;
        for (int k = 1; k <= rooms; ++k) codes << QStringLiteral("S%1").arg(k);
        f.yearGroup("Abi25").supervisionTimes(times).rooms("s", codes);
        f.makeCurrent();
        g.sTage = days;  // as stored, unreadable entries included
        globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);  // the buttons' pictures
    }
    schrPrfAufs* open() { return schrPrfAufs::get(); }

    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f;
};

// The point in the middle of a slot, in the list's own coordinates.
QPoint inRow(QTableWidget* c, int row) {
    const QRect r = c->visualRect(c->model()->index(row, 2));
    return c->viewport()->mapTo(c, r.center());
}

// A drag from a row of a list of the board, dropped at a point of target.
bool drag(QAbstractItemView* from, int row, QWidget* target, QPoint at) {
    std::unique_ptr<QMimeData> data(RowDrag::dragData(from, row));
    if (!data) return false;
    return dropevents::dragTo(target, data.get(), at);
}

void chooseTeacher(schrPrfAufs* w, int row) {
    QTreeWidget* list = w->LehrerList();
    list->clearSelection();
    if (row >= 0) list->topLevelItem(row)->setSelected(true);
}

QString cell(schrPrfAufs* w, int column, int row, int cellColumn) {
    const QTableWidgetItem* item = w->RaumList(column)->item(row, cellColumn);
    return item ? item->text() : QString();
}

QStringList storedAp(const QString& day) {
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT Raum, vonZeit, LehrerKuerzel FROM SperrungLehrer "
                       "WHERE Tag = ? AND Art = 'ap' ORDER BY rowid"),
        {day});
    while (q.next()) rows << QStringLiteral("%1 %2 %3").arg(q.text(0), q.text(1), q.text(2));
    return rows;
}

}  // namespace

class TestSchrPrfAufs : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();

    void form();
    void opening();
    void openingWithoutRoomsTimesOrDays();
    void pages();

    void dropsAndClicks();
    void foreignDropsRefused();
    void busyMarksPainted();
    void widestCodesShowWhole_data();
    void widestCodesShowWhole();

    void dayChange();
    void failedSaveKeepsTheDay();
    void removedRoomKeepsWhatItHas();
    void closeQuestion();
};

void TestSchrPrfAufs::cleanup() {
    for (BaseWindow* w : windows::openWindows()) {
        ScriptedDialogs dialogs;
        dialogs.expectDecision(kClose, Choice::Action);
        w->close();
        dialogs.allowMessages();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSchrPrfAufs::form() {
    Board b(12);
    schrPrfAufs* w = b.open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Schriftliche Prüfungen - Aufsichten in den Prüfungsräumen"));
    QCOMPARE(w->content()->size(), QSize(891, 563));
    QCOMPARE(w->LehrerList()->geometry(), QRect(13, 14, 108, 529));
    QCOMPARE(w->RaumList(7)->geometry(), QRect(258, 259, 112, 198));
    QCOMPARE(w->Raum(9)->geometry(), QRect(511, 237, 68, 20));
    QCOMPARE(w->SL(8)->geometry(), QRect(456, 238, 39, 18));
    QCOMPARE(w->PopupMenu1()->geometry(), QRect(361, 525, 137, 20));
    QCOMPARE(w->Speichern()->geometry(), QRect(664, 523, 26, 26));
    QCOMPARE(w->RaumRechts()->text(), QStringLiteral("  Räume"));
    QCOMPARE(w->RaumLinks()->text(), QStringLiteral("Räume"));
    QCOMPARE(w->controls<QLabel>("s").keys(), (QList<int>{0, 1, 2, 4}));
    QCOMPARE(w->s(1)->text(), QStringLiteral("Sichern : neues Datum oder"));
    QCOMPARE(
        w->SL(0)->toolTip(),
        QStringLiteral("Kürzel für zuständiges Schulleitungsmitglied (Einweisung am Prüfungstag)"));
    QCOMPARE(w->SL(11)->toolTip(), QStringLiteral("Kürzel für zuständiges Schulleitungsmitglied"));
    // Every band of a room list is 20 pixels, the heading included; the code column is hidden.
    QTableWidget* c = w->RaumList(3);
    QCOMPARE(c->horizontalHeader()->height(), 20);
    QCOMPARE(c->rowHeight(1), 20);
    QVERIFY(c->isColumnHidden(0));
    QCOMPARE(c->columnWidth(1), 70);
    // "Lhr" takes the rest of the width, so that its heading shows.
    QCOMPARE(c->columnWidth(2), c->viewport()->width() - 70);
    QCOMPARE(c->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(w->LehrerList()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(w->LehrerList()->headerItem()->text(1), QStringLiteral("Anz."));
}

void TestSchrPrfAufs::opening() {
    Board b(5);
    b.f.block("T02", kDay, "08.00", "ap", "S2");
    b.f.block("T02", kDay, "10.00", "as", "Flur");
    g.mndl = true;
    schrPrfAufs* w = b.open();
    QVERIFY(w);
    QVERIFY(!g.mndl);
    QCOMPARE(w->board().raumwahl, 1);
    QCOMPARE(w->board().letztdat, kDay);
    QCOMPARE(w->PopupMenu1()->count(), 2);
    QCOMPARE(w->PopupMenu1()->currentText(), kDay);
    for (int i = 0; i < ExamRoomBoard::kColumns; ++i) {
        QCOMPARE(w->RaumList(i)->isVisibleTo(w), i < 5);
        QCOMPARE(w->Raum(i)->isVisibleTo(w), i < 5);
        QCOMPARE(w->SL(i)->isVisibleTo(w), i < 5);
        QCOMPARE(w->RaumList(i)->rowCount(), 3);
    }
    QVERIFY(!w->RaumLinks()->isVisibleTo(w));
    QVERIFY(!w->RaumRechts()->isVisibleTo(w));
    QCOMPARE(w->Raum(4)->text(), QStringLiteral("S5"));
    QCOMPARE(cell(w, 1, 0, 2), QStringLiteral("T02"));
    QCOMPARE(cell(w, 1, 0, 0), QStringLiteral("T02"));
    QCOMPARE(w->LehrerList()->topLevelItem(1)->text(1), QStringLiteral("2"));
    QCOMPARE(w->LehrerList()->topLevelItem(0)->text(1), QString());

    // Asked again while open: the same board, unsaved edits kept, nothing reloaded.
    w->SL(0)->setText("Bos");
    QVERIFY(windows::open("schrPrfAufs"));
    QCOMPARE(schrPrfAufs::get(), w);
    QCOMPARE(w->SL(0)->text(), QStringLiteral("Bos"));
    QCOMPARE(w->board().columns[0].management, QStringLiteral("Bos"));
}

void TestSchrPrfAufs::openingWithoutRoomsTimesOrDays() {
    {
        Board b(0);
        schrPrfAufs* w = b.open();
        QVERIFY(w);
        for (int i = 0; i < ExamRoomBoard::kColumns; ++i) QVERIFY(!w->RaumList(i)->isVisibleTo(w));
        QVERIFY(!w->RaumLinks()->isVisibleTo(w));
        cleanup();
    }
    {
        Board b(3, {});
        b.dialogs.expectMessage("Die Aufsichtszeiten müssen noch eingegeben werden.");
        schrPrfAufs* w = b.open();
        QVERIFY(w);
        QCOMPARE(w->RaumList(0)->rowCount(), 0);
        b.dialogs.verifyAllConsumed();
        cleanup();
    }
    {
        Board b(3, {"08.00"}, {"", "kein Tag"});
        schrPrfAufs* w = b.open();
        QVERIFY(w);
        QCOMPARE(w->PopupMenu1()->count(), 0);
        QCOMPARE(w->board().letztdat, QString());
        w->SL(0)->setText("X");
        w->Speichern_Action();
        QCOMPARE(b.program.count("SLtng"), 0);
    }
}

void TestSchrPrfAufs::pages() {
    Board b(13);
    b.f.block("T01", kDay, "08.00", "ap", "S13");
    schrPrfAufs* w = b.open();
    QVERIFY(w->RaumLinks()->isVisibleTo(w) && w->RaumRechts()->isVisibleTo(w));
    w->SL(0)->setText("Bos");
    // The page shown already: nothing saved.
    QTest::mouseClick(w->RaumLinks(), Qt::LeftButton);
    QCOMPARE(b.program.count("SLtng"), 0);
    QTest::mouseClick(w->RaumRechts(), Qt::LeftButton);
    QCOMPARE(b.program.count("SLtng"), 1);
    QCOMPARE(w->Raum(0)->text(), QStringLiteral("S2"));
    QCOMPARE(w->Raum(11)->text(), QStringLiteral("S13"));
    QCOMPARE(cell(w, 11, 0, 2), QStringLiteral("T01"));
    QCOMPARE(w->SL(0)->text(), QString());
    QTest::mouseClick(w->RaumLinks(), Qt::LeftButton);
    QCOMPARE(w->Raum(0)->text(), QStringLiteral("S1"));
    QCOMPARE(w->SL(0)->text(), QStringLiteral("Bos"));
}

void TestSchrPrfAufs::dropsAndClicks() {
    Board b(12);
    schrPrfAufs* w = b.open();
    QTreeWidget* teachers = w->LehrerList();
    QTableWidget* c0 = w->RaumList(0);
    QTableWidget* c7 = w->RaumList(7);
    w->show();

    // A teacher dragged onto the second slot of the first column: the row under the pointer.
    chooseTeacher(w, 0);
    QVERIFY(drag(teachers, 0, c0, inRow(c0, 1)));
    QCOMPARE(cell(w, 0, 1, 2), QStringLiteral("T01"));
    QCOMPARE(teachers->topLevelItem(0)->text(1), QStringLiteral("1"));
    // Onto the heading or below the last row: refused.
    QVERIFY(!drag(teachers, 0, c0, QPoint(30, 10)));
    QVERIFY(!drag(teachers, 0, c0, QPoint(30, 190)));

    // Moved to the lower row of columns: the source is empty and deselected.
    c0->selectRow(1);
    QVERIFY(drag(c0, 1, c7, inRow(c7, 2)));
    QCOMPARE(cell(w, 7, 2, 2), QStringLiteral("T01"));
    QCOMPARE(cell(w, 0, 1, 2), QString());
    QVERIFY(c0->selectionModel()->selectedRows().isEmpty());

    // A click on a free slot assigns the chosen teacher and selects the row.
    chooseTeacher(w, 2);
    QTest::mouseClick(c0->viewport(), Qt::LeftButton, {},
                      c0->visualRect(c0->model()->index(0, 1)).center());
    QCOMPARE(cell(w, 0, 0, 2), QStringLiteral("T03"));
    QCOMPARE(teachers->topLevelItem(2)->text(1), QStringLiteral("1"));
    QVERIFY(c0->selectionModel()->isRowSelected(0, QModelIndex()));
    // A click on an assigned slot keeps it.
    chooseTeacher(w, 1);
    QTest::mouseClick(c7->viewport(), Qt::LeftButton, {},
                      c7->visualRect(c7->model()->index(2, 2)).center());
    QCOMPARE(cell(w, 7, 2, 2), QStringLiteral("T01"));

    // A slot dropped on a management field: the field takes the code, the slot keeps it.
    w->SL(3)->setText("alt");
    c7->selectRow(2);
    QVERIFY(drag(c7, 2, w->SL(3), QPoint(5, 5)));
    QCOMPARE(w->SL(3)->text(), QStringLiteral("T01"));
    QCOMPARE(cell(w, 7, 2, 2), QStringLiteral("T01"));

    // Back onto the teacher list: the slot is free, the count goes to "0".
    c7->selectRow(2);
    QVERIFY(drag(c7, 2, teachers, QPoint(20, 40)));
    QCOMPARE(cell(w, 7, 2, 2), QString());
    QCOMPARE(teachers->topLevelItem(0)->text(1), QStringLiteral("0"));
}

void TestSchrPrfAufs::foreignDropsRefused() {
    Board b(3);
    schrPrfAufs* w = b.open();
    QMimeData text;
    text.setText("T01");
    QVERIFY(!dropevents::dragTo(w->RaumList(0), &text, inRow(w->RaumList(0), 1)));
    QVERIFY(!dropevents::dragTo(w->SL(0), &text, QPoint(5, 5)));
    QVERIFY(!dropevents::dragTo(w->LehrerList(), &text, QPoint(20, 40)));
    QTableWidget other(1, 1);
    other.setItem(0, 0, new QTableWidgetItem("T01"));
    RowDrag::makeSource(&other);
    other.selectRow(0);
    QVERIFY(!drag(&other, 0, w->RaumList(0), inRow(w->RaumList(0), 1)));
    QCOMPARE(cell(w, 0, 1, 2), QString());
    QCOMPARE(w->SL(0)->text(), QString());
}

void TestSchrPrfAufs::busyMarksPainted() {
    Board b(2);
    b.f.block("T01", kDay, "08.15", "S");
    schrPrfAufs* w = b.open();
    w->board().columns[0].slotRows[1].code = w->board().columns[0].slotRows[1].shown = "T04";
    chooseTeacher(w, 0);
    QTableWidget* c = w->RaumList(0);
    const auto colour = [&](int row, int column) {
        return c->item(row, column)->foreground().color();
    };
    QVERIFY(c->item(1, 1)->font().bold());
    QVERIFY(c->item(1, 1)->data(Qt::UserRole + 1).toBool());
    QCOMPARE(colour(1, 1), supervision::kBusyText);
    QCOMPARE(colour(1, 2), supervision::kBusyText);
    QCOMPARE(cell(w, 0, 1, 2), QStringLiteral("T04"));
    QVERIFY(!c->item(0, 1)->font().bold());
    QVERIFY(w->RaumList(1)->item(1, 1)->font().bold());
    // Another teacher: the row is black again.
    chooseTeacher(w, 1);
    QVERIFY(!c->item(1, 1)->font().bold());
    QCOMPARE(colour(1, 2), QColor(Qt::black));
}

void TestSchrPrfAufs::widestCodesShowWhole_data() {
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("code");
    // Three supervision times leave "Lhr" about 40 pixels; twelve bring the scroll bar, which
    // takes a third of them.
    for (const int times : {3, 12})
        for (const char* code : {"WWW", "MWM", "NOW", "MÜL"})
            QTest::addRow("%d times, %s", times, code) << times << QString::fromUtf8(code);
}

void TestSchrPrfAufs::widestCodesShowWhole() {
    QFETCH(int, times);
    QFETCH(QString, code);
    const ProgramFont font;
    QStringList supervision;
    for (int k = 0; k < times; ++k) supervision << DatumZeit::timeText(7 * 60 + 45 * k);
    Board b(2, supervision);
    b.f.teacher(code);
    b.f.block(code, kDay, supervision.last(), "ap", "S2");
    schrPrfAufs* w = b.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTableWidget* c = w->RaumList(1);
    QCOMPARE(c->verticalScrollBar()->isVisible(), times > 8);
    const QModelIndex slot = c->model()->index(times - 1, 2);
    c->scrollTo(slot);
    QCOMPARE(c->model()->data(slot).toString(), code);
    QCOMPARE(drawnCell(c, slot), QString("whole"));
    QTreeWidget* teachers = w->LehrerList();
    const QModelIndexList row = teachers->model()->match(
        teachers->model()->index(0, 0), Qt::DisplayRole, code, 1, Qt::MatchExactly);
    QCOMPARE(row.size(), 1);
    QCOMPARE(drawnCell(teachers, row.first()), QString("whole"));
}

void TestSchrPrfAufs::dayChange() {
    Board b(3);
    b.f.course("Ma", "T04", {{"Tag", kDay2}, {"Raum", "S2"}, {"Zeit", "8.15"}});
    schrPrfAufs* w = b.open();
    QCOMPARE(w->Raum(1)->palette().color(QPalette::WindowText), QColor(Qt::black));
    chooseTeacher(w, 0);
    w->RaumList_CellClick(0, 2);
    w->PopupMenu1()->setCurrentIndex(1);
    // Saved under the day being left, without a question; then the new day is shown.
    QCOMPARE(storedAp(kDay), QStringList{"S1 10.00 T01"});
    QCOMPARE(w->board().letztdat, kDay2);
    QCOMPARE(cell(w, 0, 2, 2), QString());
    QCOMPARE(w->Raum(1)->palette().color(QPalette::WindowText), supervision::kExamsHeading);
    // The course teacher appears once the day is loaded again.
    w->Speichern_Action();
    QCOMPARE(cell(w, 1, 1, 2), QString());
    w->PopupMenu1()->setCurrentIndex(0);
    w->PopupMenu1()->setCurrentIndex(1);
    QCOMPARE(cell(w, 1, 1, 2), QStringLiteral("T04"));
}

void TestSchrPrfAufs::failedSaveKeepsTheDay() {
    Board b(3);
    schrPrfAufs* w = b.open();
    b.program.exec(
        "CREATE TRIGGER fail BEFORE INSERT ON SperrungLehrer "
        "BEGIN SELECT RAISE(ABORT, 'kein Platz'); END");
    chooseTeacher(w, 0);
    w->RaumList_CellClick(0, 0);
    b.dialogs.expectMessage("Datenbankfehler: kein Platz");
    w->PopupMenu1()->setCurrentIndex(1);
    b.dialogs.verifyAllConsumed();
    QCOMPARE(w->PopupMenu1()->currentText(), kDay);
    QCOMPARE(w->board().letztdat, kDay);
    QCOMPARE(cell(w, 0, 0, 2), QStringLiteral("T01"));
}

void TestSchrPrfAufs::removedRoomKeepsWhatItHas() {
    // S2 has a management duty, a supervision and the only course of the day in it.
    Board b(3);
    b.f.insert(
        "SLtng",
        {{"SLNummer", 1}, {"Jahrgang", "Abi25"}, {"Tag", kDay}, {"Raum", "S2"}, {"SL", "Alt"}});
    b.f.block("T03", kDay, "08.00", "ap", "S2");
    b.f.course("De", "T04", {{"Tag", kDay}, {"Raum", "S2"}, {"Zeit", "08.15"}});
    schrPrfAufs* w = b.open();
    chooseTeacher(w, 0);
    w->RaumList_CellClick(0, 0);
    chooseTeacher(w, 1);
    w->RaumList_CellClick(1, 2);
    w->SL(0)->setText("Bos");
    w->SL(1)->setText("Neu");

    // The written settings remove S2 meanwhile, with its supervisions; then the board saves.
    PruefdatenS* settings = PruefdatenS::get();
    settingstest::selectRows(settings->RaumList(), {"S2"});
    settingstest::press(settings, "AutoButton3");
    settings->close();
    b.dialogs.expectMessage(
        "Der Prüfungsraum S2 wurde inzwischen entfernt; seine Aufsichten wurden nicht "
        "gespeichert.");
    QTest::mouseClick(w->Speichern(), Qt::LeftButton, {}, QPoint(5, 5));
    b.dialogs.verifyAllConsumed();

    // S1 is stored; S2 gets nothing (no supervision, no course teacher) and its management
    // duty stays as it was.
    QCOMPARE(storedAp(kDay), QStringList{"S1 08.00 T01"});
    QCOMPARE(rowTexts("SELECT Raum, SL FROM SLtng ORDER BY rowid", {}),
             (QStringList{"S2|Alt", "S1|Bos"}));
    // The board shows the rooms as stored now.
    QCOMPARE(g.sRaum, (QStringList{"S1", "S3"}));
    QCOMPARE(w->Raum(1)->text(), QStringLiteral("S3"));
    QVERIFY(!w->RaumList(2)->isVisibleTo(w));
    QCOMPARE(cell(w, 0, 0, 2), QStringLiteral("T01"));
    QCOMPARE(w->SL(0)->text(), QStringLiteral("Bos"));
    QVERIFY(cell(w, 1, 2, 2).isEmpty());
    QVERIFY(w->SL(1)->text().isEmpty());
}

void TestSchrPrfAufs::closeQuestion() {
    Board b(3);
    schrPrfAufs* w = b.open();
    QPointer<schrPrfAufs> board(w);
    w->SL(0)->setText("Bos");
    // The close button: "Zurück" keeps the board with its edits.
    b.dialogs.expectDecision(kClose, Choice::Cancel);
    QTest::mouseClick(w->AutoButton1(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(board);
    QCOMPARE(w->SL(0)->text(), QStringLiteral("Bos"));
    const Decision& d = b.dialogs.decisions.last();
    QCOMPARE(d.explanation, QStringLiteral("(Ungesicherte Eingaben gehen verloren.)"));
    QCOMPARE(d.actionCaption, QStringLiteral("Ja, weiter"));
    QCOMPARE(d.cancelCaption, QStringLiteral("Zurück"));
    // A change of the year group asks the same.
    b.dialogs.expectDecision(kClose, Choice::Cancel);
    QVERIFY(!globalsModule::setYearGroup("Abi26"));
    QVERIFY(board);
    // The close box: "Ja, weiter" closes without saving.
    b.dialogs.expectDecision(kClose, Choice::Action);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(windows::find<schrPrfAufs>(), nullptr);
    QCOMPARE(b.program.count("SLtng"), 0);
    // Opened again: the first day as stored, page 1.
    schrPrfAufs* again = b.open();
    QCOMPARE(again->SL(0)->text(), QString());
    QCOMPARE(again->board().letztdat, kDay);
}

QTEST_MAIN(TestSchrPrfAufs)
#include "tst_schrprfaufs.moc"
