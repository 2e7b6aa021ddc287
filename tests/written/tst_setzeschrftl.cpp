// The written placement board window: its form, its opening per year-group kind and room
// count, drags between its real lists, a failed store on a day change, and the close question.

#include "shell/ui/Windows.h"
#include "support/DropEvents.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/RowDrag.h"
#include "written/WrittenBoardFixture.h"
#include "written/ui/SetzeSchrftl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using globalsModule::g;
using namespace writtentest;

namespace {

const QString kClose = QStringLiteral("Sind die Prüfungstermine gesichert?");

SetzeSchrftl* openBoard() {
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);  // the buttons' pictures
    return SetzeSchrftl::get();
}

QPoint inRow(QTableWidget* list, int row) {
    const QRect r = list->visualRect(list->model()->index(row, 1));
    return list->viewport()->mapTo(list, r.center());
}

bool drag(QTableWidget* from, int row, QWidget* target) {
    std::unique_ptr<QMimeData> data(RowDrag::dragData(from, row));
    if (!data) return false;
    return dropevents::dragTo(target, data.get(), QPoint(20, 30));
}

}  // namespace

class TestSetzeSchrftl : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();

    void form_data();
    void form();
    void opening_data();
    void opening();
    void noRoom();
    void openerAndAccessor();
    void dragsBetweenTheLists();
    void failedStoreKeepsTheDay();
    void closeQuestion();
};

void TestSetzeSchrftl::cleanup() {
    for (BaseWindow* w : windows::openWindows()) {
        ScriptedDialogs dialogs;
        dialogs.expectDecision(kClose, Choice::Action);
        w->close();
        dialogs.allowMessages();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSetzeSchrftl::form_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    // clang-format off
    const auto row = [](const char* tag, const char* name, int index, QRect rect, const char* text = "") {
        QTest::newRow(tag) << name << index << rect << QString::fromUtf8(text);
    };
    row("TagPopUp", "TagPopUp", -1, {626, 471, 136, 20});
    row("ListBox1", "ListBox1", -1, {13, 15, 142, 443});
    row("RaumList 10", "RaumList", 10, {688, 248, 122, 157});
    row("Raum 7", "Raum", 7, {298, 225, 68, 20});
    row("belegung 3", "belegung", 3, {641, 193, 42, 20}, "0");
    row("kapaz 11", "kapaz", 11, {898, 226, 39, 20});
    row("RaumRechts", "RaumRechts", -1, {847, 424, 88, 24}, "  Räume");
    row("RaumLinks", "RaumLinks", -1, {166, 426, 82, 24}, "Räume");
    row("StaticText2", "StaticText2", -1, {570, 438, 256, 20}, "Sichern durch: Neues Datum oder Speichern");
    row("Rectangle1", "Rectangle1", -1, {252, 424, 267, 81});
    row("FaKo", "FaKo", -1, {283, 447, 145, 20}, "Fachkombinationen");
    row("StaticText9", "StaticText9", -1, {281, 426, 207, 15}, "Fächer ohne Überschneidungen");
    row("AutoButton2", "AutoButton2", -1, {914, 475, 29, 22});
    row("speichern", "speichern", -1, {791, 466, 26, 26});
    // clang-format on
}

void TestSetzeSchrftl::form() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    BoardFixture f;
    f.room("A", 30);
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    QWidget* c = w->control(name, index);
    QVERIFY(c);
    QCOMPARE(QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size()), rect);
    if (auto* l = qobject_cast<QLabel*>(c)) QCOMPARE(l->text(), text);
    if (auto* b = qobject_cast<QPushButton*>(c)) QCOMPARE(b->text(), text);
    QCOMPARE(w->content()->size(), QSize(957, 511));
    QCOMPARE(w->windowTitle(), QString("Schriftliche Prüfungen"));
    QVERIFY(w->checkBox("CheckVorschau")->isChecked());
    QVERIFY(!w->checkBox("CheckBox1")->isChecked() && !w->checkBox("CheckBox2")->isChecked());
}

void TestSetzeSchrftl::opening_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("rooms");
    QTest::newRow("Abi, 13 rooms") << "Abi" << 13;
    QTest::newRow("SEKI, 5 rooms") << "SEKI" << 5;
    QTest::newRow("PrL, 12 rooms") << "PrL" << 12;
}

void TestSetzeSchrftl::opening() {
    QFETCH(QString, kind);
    QFETCH(int, rooms);
    BoardFixture f(kind == "Abi", kind == "SEKI");
    for (int i = 1; i <= rooms; ++i) f.room(QStringLiteral("S%1").arg(i), 20 + i);
    const qint64 placed = f.course("De", 8, {{"Tag", kDay}, {"Raum", "S2"}});
    f.course("Bi", 4);
    g.sTage = QStringList{"", kDay, kDay2};
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    QVERIFY(w && w->isVisible());
    QCOMPARE(g.mndl, false);
    QCOMPARE(w->control("Rectangle1")->isVisibleTo(w), kind == "Abi");
    QCOMPARE(w->KursPopup()->count(), kind == "SEKI" ? 2 : 4);
    QCOMPARE(w->KursPopup()->currentIndex(), 0);
    QCOMPARE(w->TagPopUp()->count(), 2);
    QCOMPARE(w->TagPopUp()->currentText(), kDay);
    QCOMPARE(w->label("StaticText8")->text(), QString("für den\n04.05."));
    for (int k = 0; k < 12; ++k) QCOMPARE(w->RaumList(k)->isVisibleTo(w), k < rooms);
    QCOMPARE(w->pushButton("RaumRechts")->isVisibleTo(w), rooms > 12);
    QCOMPARE(w->Raum(1)->text(), QString("S2"));
    QCOMPARE(w->kapaz(1)->text(), QString("(22)"));
    QCOMPARE(w->RaumList(1)->item(0, 0)->text(), QString::number(placed));
    QCOMPARE(w->RaumList(1)->item(0, 1)->text(), QString("De 1"));
    QCOMPARE(w->belegung(1)->text(), QString("8"));
    // The course list: the placed course black without its count, the free one green.
    QCOMPARE(w->ListBox1()->rowCount(), 2);
    QCOMPARE(w->ListBox1()->item(0, 1)->text(), QString("Bi 1"));
    QCOMPARE(w->ListBox1()->item(0, 0)->foreground().color(), QColor(0, 128, 64));
    QVERIFY(w->ListBox1()->item(0, 1)->font().bold());
    QCOMPARE(w->ListBox1()->item(1, 3)->text(), QString());
    QVERIFY(dialogs.messages().isEmpty());

    if (rooms > 12) {
        QTest::mouseClick(w->pushButton("RaumRechts"), Qt::LeftButton);
        QCOMPARE(w->Raum(0)->text(), QString("S2"));
        QCOMPARE(w->Raum(11)->text(), QString("S13"));
        QCOMPARE(w->RaumList(0)->rowCount(), 1);
        QCOMPARE(w->RaumList(1)->rowCount(), 0);
        QTest::mouseClick(w->pushButton("RaumLinks"), Qt::LeftButton);
        QCOMPARE(w->Raum(0)->text(), QString("S1"));
    }
}

void TestSetzeSchrftl::noRoom() {
    BoardFixture f;
    f.room("X", 30, "Abi2027");
    f.course("Bi", 4);
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Es sind keine Räume definiert.");
    SetzeSchrftl* w = openBoard();
    QVERIFY(w && w->isVisible());
    for (int k = 0; k < 12; ++k) {
        QVERIFY(!w->RaumList(k)->isVisibleTo(w));
        QVERIFY(!w->Raum(k)->isVisibleTo(w));
        QVERIFY(!w->belegung(k)->isVisibleTo(w));
    }
    QVERIFY(!w->pushButton("RaumRechts")->isVisibleTo(w));
    QCOMPARE(w->TagPopUp()->count(), 2);
    QCOMPARE(w->ListBox1()->rowCount(), 1);
}

void TestSetzeSchrftl::openerAndAccessor() {
    BoardFixture f;
    f.room("A", 30);
    ScriptedDialogs dialogs;
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);
    QVERIFY(windows::open("SetzeSchrftl"));
    SetzeSchrftl* w = windows::find<SetzeSchrftl>();
    QVERIFY(w && w->isVisible());
    w->board().letztdat = "marked";
    QCOMPARE(SetzeSchrftl::get(), w);  // only raised: no second opening
    QCOMPARE(w->board().letztdat, QString("marked"));
    w->board().letztdat = kDay;
}

void TestSetzeSchrftl::dragsBetweenTheLists() {
    BoardFixture f;
    f.room("A", 30);
    f.room("B", 30);
    const qint64 bio = f.course("Bi", 10);
    const qint64 che = f.course("Ch", 5);
    f.student(bio, che);
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    QTableWidget* list = w->ListBox1();
    list->selectRow(0);
    QVERIFY(drag(list, 0, w->RaumList(1)));
    QCOMPARE(w->RaumList(1)->rowCount(), 1);
    QCOMPARE(w->RaumList(1)->item(0, 0)->text(), QString::number(bio));
    QCOMPARE(w->belegung(1)->text(), QString("10"));
    QCOMPARE(list->item(0, 0)->foreground().color(), QColor(255, 102, 102));
    QCOMPARE(list->item(1, 0)->foreground().color(), QColor(255, 102, 102));
    // A red row starts no drag.
    QVERIFY(!RowDrag::dragData(list, 1));

    // Text from another program is refused, and changes nothing.
    QMimeData text;
    text.setText(QString::number(che));
    QVERIFY(!dropevents::dragTo(w->RaumList(0), &text, QPoint(20, 30)));
    QCOMPARE(w->RaumList(0)->rowCount(), 0);

    // Back onto the course list: green again with its count.
    QVERIFY(drag(w->RaumList(1), 0, list));
    QCOMPARE(w->RaumList(1)->rowCount(), 0);
    QCOMPARE(w->belegung(1)->text(), QString("0"));
    QCOMPARE(list->item(0, 3)->text(), QString("10"));
    QCOMPARE(list->item(1, 0)->foreground().color(), QColor(0, 128, 64));
    QVERIFY(inRow(list, 0).y() > 0);
    QVERIFY(dialogs.messages().isEmpty());
}

void TestSetzeSchrftl::failedStoreKeepsTheDay() {
    BoardFixture f;
    f.room("A", 30);
    const qint64 bio = f.course("Bi", 10);
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    QVERIFY(drag(w->ListBox1(), 0, w->RaumList(0)));
    f.breakCourseWrites();
    dialogs.expectMessage("Datenbankfehler: kaputt");
    w->TagPopUp()->setCurrentIndex(1);
    dialogs.verifyAllConsumed();
    QCOMPARE(w->TagPopUp()->currentText(), kDay);
    QCOMPARE(w->RaumList(0)->rowCount(), 1);
    QCOMPARE(w->label("StaticText8")->text(), QString("für den\n04.05."));
    f.program.exec("DROP TRIGGER fail");
    w->TagPopUp()->setCurrentIndex(1);
    QCOMPARE(f.placement(bio), kDay + "|A");
    QCOMPARE(w->RaumList(0)->rowCount(), 0);
}

void TestSetzeSchrftl::closeQuestion() {
    BoardFixture f;
    f.room("A", 30);
    const qint64 bio = f.course("Bi", 10);
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    QVERIFY(drag(w->ListBox1(), 0, w->RaumList(0)));
    // The exit button and the close box ask alike; "Zurück" keeps the unsaved entry.
    dialogs.expectDecision(kClose, Choice::Cancel);
    w->AutoButton2_Action();
    QVERIFY(w->isVisible());
    dialogs.expectDecision(kClose, Choice::Cancel);
    w->close();
    QVERIFY(w->isVisible());
    QCOMPARE(w->RaumList(0)->rowCount(), 1);
    const Decision& d = dialogs.decisions.last();
    QCOMPARE(d.explanation, QString("(Ungesicherte Eingaben gehen verloren.)"));
    QCOMPARE(d.actionCaption, QString("Ja, weiter"));
    QCOMPARE(d.cancelCaption, QString("Zurück"));
    // A change of the year group asks too; refused, the year group stays.
    dialogs.expectDecision(kClose, Choice::Cancel);
    QVERIFY(!globalsModule::setYearGroup("Abi2027"));
    QCOMPARE(g.Jhrg, kYear);
    dialogs.expectDecision(kClose, Choice::Action);
    w->AutoButton2_Action();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(windows::find<SetzeSchrftl>(), nullptr);
    QCOMPARE(f.placement(bio), QString("|"));  // closing never saves
}

QTEST_MAIN(TestSetzeSchrftl)
#include "tst_setzeschrftl.moc"
