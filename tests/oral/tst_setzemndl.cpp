// The oral placement board window: its opening, the drops and clicks it maps to a column and
// row, paging and the day popup on screen, the close question, resizing, help and Info.

#include "oral/BoardSchool.h"
#include "oral/ui/PruefungsgruppenAbi.h"
#include "oral/ui/SetzeMndl.h"
#include "shell/ui/Windows.h"
#include "supervision/ui/mndlEinsatz.h"
#include "support/DrawnCell.h"
#include "support/DropEvents.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/RowDrag.h"
#include "widgets/ui/ShowMSG.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using globalsModule::g;
using namespace oraltest;

namespace {

const QString kClose = QStringLiteral("Sind die Daten gesichert?");

SetzeMndl* openBoard(ScriptedDialogs& dialogs) {
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);  // the buttons' pictures
    dialogs.allowMessages("Bitte die Prüfungs- und Beratungszeiten");
    return SetzeMndl::get();
}

// The point in the middle of a column's row, in the column's own coordinates.
QPoint inRow(QTableWidget* c, int row) {
    const QRect r = c->visualRect(c->model()->index(row, 2));
    return c->viewport()->mapTo(c, r.center());
}

int listRow(SetzeMndl* w, qint64 number) {
    return w->board().Pruefung.find(number);
}

void choose(SetzeMndl* w, qint64 number) {
    w->Pruefung()->selectRow(listRow(w, number));
}

// A drag from a row of a list of the board, dropped at a point of target.
bool drag(QAbstractItemView* from, int row, QWidget* target, QPoint at) {
    std::unique_ptr<QMimeData> data(RowDrag::dragData(from, row));
    if (!data) return false;
    return dropevents::dragTo(target, data.get(), at);
}

QStringList shown(QTableWidget* c) {
    QStringList rows;
    for (int r = 0; r < c->rowCount(); ++r)
        if (!c->item(r, 0)->text().isEmpty())
            rows << QStringLiteral("%1:%2").arg(r).arg(c->item(r, 0)->text());
    return rows;
}

}  // namespace

class TestSetzeMndl : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();

    void noOralDayOpensNothing();
    void opening();
    void openingAgainOnlyRaises();

    void drops();
    void dropsOnTheHeading();
    void foreignDropRefused();
    void clickPlacement();

    void dayAndPaging();
    void failedStoreKeepsTheDay();
    void sequenceBuiltAnewUnderItsNumber();

    void closeQuestion();
    void resize();
    void committeesShowWhole_data();
    void committeesShowWhole();
    void helpAndInfo();
};

void TestSetzeMndl::cleanup() {
    // Boards left open are closed without their question.
    for (BaseWindow* w : windows::openWindows()) {
        ScriptedDialogs dialogs;
        dialogs.expectDecision(kClose, Choice::Cancel);
        w->close();
        dialogs.allowMessages();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSetzeMndl::noOralDayOpensNothing() {
    OralFixture f;
    school(f);
    g.mTage = QStringList{""};
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Es sind noch keine Prüfungstage definiert.");
    QCOMPARE(SetzeMndl::get(), nullptr);
    QCOMPARE(windows::find<SetzeMndl>(), nullptr);
    // Nor does the opener by name show anything or ask.
    dialogs.expectMessage("Es sind noch keine Prüfungstage definiert.");
    QVERIFY(windows::open("SetzeMndl"));
    QCOMPARE(windows::find<SetzeMndl>(), nullptr);
    QVERIFY(dialogs.decisions.isEmpty());
}

void TestSetzeMndl::opening() {
    OralFixture f;
    school(f, {"R1", "R2", "R3"});
    g.mTage = QStringList{kDay, "", kDay2};
    storedExam12(f, kDay, "09.00", "R2");
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->content()->size(), QSize(1274, 576));
    QCOMPARE(w->breite(), 1274);

    QStringList labels;
    for (int k = 0; k < 7; ++k) labels << (w->Raum1(k)->isVisible() ? w->Raum(k)->text() : "-");
    QCOMPARE(labels, (QStringList{"R1", "R2", "R3", "-", "-", "-", "-"}));
    QCOMPARE(w->Raum1(0)->rowCount(), 41);
    QCOMPARE(w->Raum1(0)->item(40, 2)->text(), QStringLiteral("18.00"));
    QCOMPARE(shown(w->Raum1(1)).value(0), QStringLiteral("4:12"));
    QVERIFY(w->Raum1(1)->item(4, 3)->font().bold());

    // Popups filled, nothing chosen by a change handler (the teacher filter would refill).
    QCOMPARE(w->FachPOP()->count(), 3);
    QCOMPARE(w->FachPOP()->currentText(), QStringLiteral("alle Prüfng."));
    QCOMPARE(w->LehrerPOP()->itemText(1), QStringLiteral("Abc"));
    QCOMPARE(w->PruefTage()->count(), 2);
    QCOMPARE(w->PruefTage()->currentText(), kDay);

    // The exam list: four columns, the key hidden, exam 12 dark red (its student has an exam
    // on the shown day: this one).
    QTableWidget* list = w->Pruefung();
    QCOMPARE(list->columnCount(), 4);
    QVERIFY(list->isColumnHidden(0));
    QCOMPARE(list->rowCount(), 4);
    QCOMPARE(list->item(listRow(w, 12), 1)->foreground().color(), QColor(128, 0, 0));
    QCOMPARE(list->item(listRow(w, 20), 1)->text(), QStringLiteral("A. Adler/B. Bauer/D. Dorn"));
    QCOMPARE(list->horizontalHeaderItem(3)->text(), QStringLiteral("Ref."));
}

void TestSetzeMndl::openingAgainOnlyRaises() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    choose(w, 10);
    w->Raum1_CellClick(0, 4);
    QCOMPARE(shown(w->Raum1(0)).size(), 6);
    QVERIFY(windows::open("SetzeMndl"));
    QCOMPARE(SetzeMndl::get(), w);
    QCOMPARE(shown(w->Raum1(0)).size(), 6);
}

void TestSetzeMndl::drops() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    QTableWidget* list = w->Pruefung();

    // A list row onto a column row places it there.
    choose(w, 10);
    QVERIFY(drag(list, listRow(w, 10), w->Raum1(0), inRow(w->Raum1(0), 4)));
    QCOMPARE(shown(w->Raum1(0)).value(0), QStringLiteral("4:10"));
    QVERIFY(list->item(listRow(w, 10), 0)->font().italic());
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());

    // A placed (italic) row carries nothing.
    choose(w, 10);
    QVERIFY(!drag(list, listRow(w, 10), w->Raum1(1), inRow(w->Raum1(1), 10)));

    // Any row of a placed exam onto another column moves it.
    QVERIFY(drag(w->Raum1(0), 7, w->Raum1(1), inRow(w->Raum1(1), 10)));
    QVERIFY(shown(w->Raum1(0)).isEmpty());
    QCOMPARE(shown(w->Raum1(1)).value(0), QStringLiteral("10:10"));

    // The group from a member row: taken back onto the list.
    choose(w, 20);
    w->Raum1_CellClick(0, 20);
    QCOMPARE(shown(w->Raum1(0)).size(), 8);
    QVERIFY(drag(w->Raum1(0), 22, list, QPoint(20, 40)));
    QVERIFY(shown(w->Raum1(0)).isEmpty());
    QCOMPARE(w->Raum1(0)->item(20, 2)->text(), QStringLiteral("13.00"));
    QVERIFY(!list->item(listRow(w, 20), 0)->font().italic());
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), listRow(w, 20));

    // A list row onto the list selects the first row only.
    choose(w, 11);
    QVERIFY(drag(list, listRow(w, 11), list, QPoint(20, 40)));
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(shown(w->Raum1(1)).value(0), QStringLiteral("10:10"));

    // A free column row starts no drag.
    QVERIFY(!drag(w->Raum1(0), 30, list, QPoint(20, 40)));
}

void TestSetzeMndl::dropsOnTheHeading() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    QTableWidget* c = w->Raum1(0);
    const QPoint heading(60, c->horizontalHeader()->geometry().center().y());

    choose(w, 10);
    QVERIFY(drag(w->Pruefung(), listRow(w, 10), c, heading));
    QVERIFY(shown(c).isEmpty());  // row -1 places nothing

    c->verticalScrollBar()->setValue(3);
    QCOMPARE(c->rowAt(0), 3);
    choose(w, 10);
    QVERIFY(drag(w->Pruefung(), listRow(w, 10), c, heading));
    QCOMPARE(shown(c).value(0), QStringLiteral("2:10"));  // the row above the first visible one
}

void TestSetzeMndl::foreignDropRefused() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    QTableWidget other(1, 1);
    other.setItem(0, 0, new QTableWidgetItem("10"));
    RowDrag::makeSource(&other);
    other.selectRow(0);
    QVERIFY(!drag(&other, 0, w->Raum1(0), inRow(w->Raum1(0), 4)));
    QMimeData text;
    text.setText("10");
    QVERIFY(!dropevents::dragTo(w->Raum1(0), &text, inRow(w->Raum1(0), 4)));
    QVERIFY(shown(w->Raum1(0)).isEmpty());
}

void TestSetzeMndl::clickPlacement() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    QTableWidget* c = w->Raum1(1);
    const auto click = [&](int row) {
        const QRect r = c->visualRect(c->model()->index(row, 3));
        QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Nothing chosen: the click only selects the row.
    w->Pruefung()->clearSelection();
    click(3);
    QVERIFY(shown(c).isEmpty());
    QCOMPARE(w->board().Raum1[1].selectedRow, 3);

    choose(w, 11);
    click(6);
    QCOMPARE(shown(c).value(0), QStringLiteral("6:11"));
    // A refusal shows its messages and leaves the exam chosen.
    choose(w, 10);
    dialogs.expectMessage("Der Termin ist nicht frei!");
    click(3);  // its span would reach exam 11
    QCOMPARE(w->board().Pruefung.selectedRow, listRow(w, 10));
}

void TestSetzeMndl::dayAndPaging() {
    OralFixture f;
    school(f, {"R1", "R2", "R3"});
    storedExam12(f, kDay2, "08.30", "R3");
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    QTest::mouseClick(w->button("Tagrechts"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->Raum(0)->text(), QStringLiteral("R2"));
    QCOMPARE(w->Raum(2)->text(), QString());
    QVERIFY(!w->Raum1(2)->isVisible());

    choose(w, 10);
    w->Raum1_CellClick(0, 4);
    // A time row chosen on the first day is not chosen on the next.
    w->Pruefung()->clearSelection();
    const QRect time = w->Raum1(1)->visualRect(w->Raum1(1)->model()->index(7, 2));
    QTest::mouseClick(w->Raum1(1)->viewport(), Qt::LeftButton, {}, time.center());
    QCOMPARE(w->board().Raum1[1].selectedRow, 7);
    w->PruefTage()->setCurrentIndex(1);
    QVERIFY(!w->Raum1(1)->selectionModel()->hasSelection());
    QCOMPARE(w->board().Raum1[1].selectedRow, -1);
    QCOMPARE(w->board().letztdat, kDay2);
    QCOMPARE(w->Raum(0)->text(), QStringLiteral("R2"));  // the page stays
    QCOMPARE(shown(w->Raum1(1)).value(0), QStringLiteral("2:12"));
    QVERIFY(w->Pruefung()->item(listRow(w, 10), 0)->font().italic());

    QTest::mouseClick(w->button("Tagelinks"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->Raum(2)->text(), QStringLiteral("R3"));
    QVERIFY(w->Raum1(2)->isVisible());
    QCOMPARE(shown(w->Raum1(2)).value(0), QStringLiteral("2:12"));
}

void TestSetzeMndl::failedStoreKeepsTheDay() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    choose(w, 10);
    w->Raum1_CellClick(0, 4);
    f.program.exec(
        "CREATE TRIGGER stop BEFORE UPDATE ON Pruefungen BEGIN SELECT RAISE(ABORT, 'forced'); "
        "END");
    dialogs.expectMessage("Datenbankfehler: forced");
    w->PruefTage()->setCurrentIndex(1);
    QCOMPARE(w->PruefTage()->currentText(), kDay);
    QCOMPARE(w->board().letztdat, kDay);
    QCOMPARE(shown(w->Raum1(0)).value(0), QStringLiteral("4:10"));
}

void TestSetzeMndl::sequenceBuiltAnewUnderItsNumber() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    const QString day = QStringLiteral("12.05.2025");
    f.yearGroup("Abi25").oralDays({day}).rooms("m", {"R1", "R2"});
    const QVariantMap inCourse{{"KursNummer1", f.course("Deu", "Mül", {{"KursNr", "G1"}})}};
    const qint64 cramer = f.exam(f.student("Cramer", "Cara", inCourse), "Deu").number;
    const qint64 dorn = f.exam(f.student("Dorn", "Dirk", inCourse), "Deu").number;
    const qint64 ernst = f.exam(f.student("Ernst", "Emil"), "Mat").committee("Kra").number;
    const ExamFixture::Exam alt =
        f.exam(f.student("Alt", "Anna", inCourse), "Deu").committee("Mül");
    const ExamFixture::Exam berg = f.exam(f.student("Berg", "Ben", inCourse), "Deu");
    const qint64 sequence = f.sequence({alt, berg}).placed(day, "09.00", "R1").number;
    f.makeCurrent();
    f.dutyBlocks();

    // The board shows the sequence at 09.00; the user places Ernst's exam at 11.00 in R2.
    SetzeMndl* w = openBoard(dialogs);
    QCOMPARE(shown(w->Raum1(0)).value(0), QStringLiteral("4:%1").arg(sequence));
    choose(w, ernst);
    w->Raum1_CellClick(1, 12);

    // In the same program the builder takes the sequence apart and builds one of other
    // students: its header gets the number again.
    QVERIFY(windows::open(QStringLiteral("PruefungsgruppenAbi")));
    auto* builder = windows::find<PruefungsgruppenAbi>();
    QTableWidget* courses = builder->KursBox();
    courses->selectRow(0);
    QCOMPARE(builder->Gruppe2(0)->text(), QStringLiteral("Alt, Anna"));
    QTest::mouseClick(builder->loes(0), Qt::LeftButton, {}, QPoint(8, 8));
    for (const auto& [exam, field] : {std::pair{cramer, 0}, std::pair{dorn, 1}}) {
        QTableWidget* students = builder->SchBox();
        for (int r = 0; r < students->rowCount(); ++r)
            if (students->item(r, 0)->text() == QString::number(exam))
                QTest::mouseClick(students->viewport(), Qt::LeftButton, {},
                                  students->visualItemRect(students->item(r, 1)).center());
        QTest::mouseClick(builder->Gruppe2(field), Qt::LeftButton);
    }
    QTest::mouseClick(builder->Sichern(), Qt::LeftButton);
    const auto placement = [&](qint64 exam) {
        return g.PruefungDB
            .scalar(
                "SELECT IFNULL(Tag, '') || ' ' || IFNULL(Zeit, '') || ' ' || IFNULL(Raum, '') "
                "|| ' ' || GruppNr FROM Pruefungen WHERE PruefNummer = ?",
                {exam})
            .value()
            .toString();
    };
    QCOMPARE(placement(cramer), QStringLiteral("   %1").arg(sequence));
    builder->close();

    // The save leaves the new sequence as stored, stores the user's own placement, says so
    // once and shows what is stored now.
    dialogs.expectMessage(
        "Eine angezeigte Prüfung wurde inzwischen geändert und bleibt, wie gespeichert. "
        "Angezeigt wird jetzt der gespeicherte Stand.");
    QTest::mouseClick(w->button("Speichern"), Qt::LeftButton, {}, QPoint(5, 5));
    dialogs.verifyAllConsumed();
    for (const qint64 untouched : {sequence, cramer, dorn, alt.number, berg.number})
        QCOMPARE(placement(untouched).left(3), QStringLiteral("   "));
    QCOMPARE(placement(ernst), day + " 11.00 R2 0");
    QVERIFY(shown(w->Raum1(0)).isEmpty());
    QCOMPARE(shown(w->Raum1(1)).value(0), QStringLiteral("12:%1").arg(ernst));
    // The exam-duty blocks follow what is stored.
    QCOMPARE(program.count("SperrungLehrer", "Art = 'P' AND LehrerKuerzel = 'Mül'"), qint64(0));
    QVERIFY(program.count("SperrungLehrer", "Art = 'P' AND LehrerKuerzel = 'Kra'") > 0);
}

void TestSetzeMndl::closeQuestion() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    QPointer<SetzeMndl> board(w);

    // The close button: "Zurück" keeps the board, Escape meaning the same.
    dialogs.expectDecision(kClose, Choice::Action);
    QTest::mouseClick(w->button("AutoButton1"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(board && board->isVisible());
    QCOMPARE(dialogs.decisions.size(), 1);
    QCOMPARE(dialogs.decisions.last().actionCaption, QStringLiteral("Zurück"));
    QCOMPARE(dialogs.decisions.last().cancelCaption, QStringLiteral("Ja, Ende"));
    QVERIFY(dialogs.decisions.last().escapeIsAction);

    // A change of the year group asks; "Zurück" keeps the old one current.
    dialogs.expectDecision(kClose, Choice::Action);
    QVERIFY(!globalsModule::setYearGroup("Abi2025"));
    QCOMPARE(g.Jhrg, kYear);
    QVERIFY(board);

    // The close box asks the same; "Ja, Ende" closes without asking again.
    dialogs.expectDecision(kClose, Choice::Cancel);
    w->close();
    QCOMPARE(dialogs.decisions.size(), 3);
    QCOMPARE(windows::find<SetzeMndl>(), nullptr);
}

void TestSetzeMndl::resize() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    const int bar = w->height() - w->content()->height();
    const auto resizeTo = [&](int width, int height) {
        w->resize(width, height + bar);
        QCoreApplication::processEvents();
        QCOMPARE(w->content()->width(), width);
    };
    resizeTo(1000, 576);
    QCOMPARE(w->Pruefung()->width(), 173);
    QCOMPARE(w->Raum1(0)->x(), 180);
    QCOMPARE(w->Raum(6)->x(), 1125 * 1000 / 1274);
    QCOMPARE(w->button("AutoButton1")->x(), 1220 - 274);
    QCOMPARE(w->FachPOP()->x(), 12);
    QCOMPARE(w->breite(), 1000);
    resizeTo(1274, 676);
    QCOMPARE(w->Pruefung()->width(), 221);
    QCOMPARE(w->Raum1(0)->x(), 230);
    QCOMPARE(w->Pruefung()->height(), 610);
    QCOMPARE(w->Raum1(3)->height(), 591);
    QCOMPARE(w->FachPOP()->y(), 641);
    QCOMPARE(w->Hilfe()->pos(), QPoint(1241, 3));
    QCOMPARE(w->Raum(0)->y(), 14);
    // The list's columns follow its width.
    QCOMPARE(w->Pruefung()->columnWidth(1), w->Pruefung()->viewport()->width() / 2);
}

void TestSetzeMndl::committeesShowWhole_data() {
    QTest::addColumn<bool>("abi");
    QTest::addColumn<QString>("committee");
    QTest::addColumn<bool>("wholeInTheList");  // in the exam list's "Ref." column
    // The room columns' 84 pixels take each committee whole, condensed as far as needed. The
    // list's 62 pixels take it condensed down to the codes' narrowest setting; the 43 pixels of
    // a lower-secondary year group (with its fifth column) cannot, and cut it there.
    QTest::newRow("Abitur, SOM WOF : LEW") << true << "SOM WOF : LEW" << true;
    QTest::newRow("Abitur, HER HUB : JOV") << true << "HER HUB : JOV" << true;
    QTest::newRow("Abitur, WWW MMM : WWW") << true << "WWW MMM : WWW" << true;
    QTest::newRow("Abitur, Mül Sch : Kle") << true << "Mül Sch : Kle" << true;
    QTest::newRow("Abitur, Abc  : Kle") << true << "Abc  : Kle" << true;
    QTest::newRow("lower-secondary, HER HUB : JOV") << false << "HER HUB : JOV" << false;
    QTest::newRow("lower-secondary, Abc  : ") << false << "Abc  : " << true;
}

void TestSetzeMndl::committeesShowWhole() {
    QFETCH(bool, abi);
    QFETCH(QString, committee);
    QFETCH(bool, wholeInTheList);
    const ProgramFont font;
    OralFixture f(abi, !abi);
    f.room("m", "R1");
    f.student(1, "Adler", "Anna");
    const QStringList codes = committee.split(QLatin1Char(' '));
    f.exam(30, {{"SchNummer", 1}, {"Ref", codes[0]}, {"Korref", codes[1]}, {"Vors", codes[3]}});
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);
    QTableWidget* list = w->Pruefung();
    QCOMPARE(list->columnWidth(3), abi ? 62 : 43);
    // The list's row before it is placed, the room column's row once it is.
    const auto drawn = [&](QTableWidget* table) {
        const QList<QTableWidgetItem*> cells = table->findItems(committee, Qt::MatchExactly);
        return cells.size() == 1 ? drawnCell(table, table->indexFromItem(cells.first()))
                                 : QString("no cell");
    };
    QCOMPARE(drawn(list), wholeInTheList ? QString("whole") : QString("cut"));
    choose(w, 30);
    w->Raum1_CellClick(0, 4);
    QCOMPARE(drawn(w->Raum1(0)), QString("whole"));
}

void TestSetzeMndl::helpAndInfo() {
    OralFixture f;
    school(f);
    f.exam(12, {{"SchNummer", 3}, {"Ref", "Mül"}, {"Korref", ""}, {"Vors", "Kle"}});
    ScriptedDialogs dialogs;
    SetzeMndl* w = openBoard(dialogs);

    emit w->Hilfe()->MouseDown(3, 3);
    ShowMSG* help = windows::find<ShowMSG>();
    QVERIFY(help);
    QVERIFY(help->message()->text().contains("Prüfung nach links irgendwo in die Liste"));
    help->close();

    // The deployment view reads the hand-over slots when it opens.
    const auto deployment = [] {
        mndlEinsatz* view = windows::find<mndlEinsatz>();
        if (!view) return QStringList{"(not open)"};
        QStringList codes;
        for (int k = 0; k < 3; ++k) codes << view->Lehrer1(k)->text();
        view->close();
        return codes;
    };
    g.Le = QStringList{"a", "b", "c", "d"};
    w->Pruefung()->clearSelection();
    w->Info_Action();  // nothing chosen: the slots stay
    QCOMPARE(g.Le, (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(deployment(), (QStringList{"a", "b", "c"}));
    choose(w, 12);
    w->Info_Action();
    QCOMPARE(g.Le, (QStringList{"Mül", "", "Kle", "d"}));
    QCOMPARE(deployment(), (QStringList{"Mül", "", "Kle"}));
}

QTEST_MAIN(TestSetzeMndl)
#include "tst_setzemndl.moc"
