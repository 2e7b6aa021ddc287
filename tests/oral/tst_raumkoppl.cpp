// The room coupling editor: saving and deleting couplings, and the window with its lists, edit
// rows, clicks, undo and closing.

#include "menus/ui/MenuDispatch.h"
#include "oral/RoomCouplings.h"
#include "oral/ui/Raumkoppl.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;

namespace {

const QString kYear = QStringLiteral("Abi25");
const QString kOther = QStringLiteral("Abi24");

// Rooms of both year groups: exam rooms A101, A102 and (of the other year group) M24, the
// deliberation room Bes1, the written-exam room S1, and the couplings K1 (A101 + Bes1) and K2,
// stored with its exam room in other letter case (a101 + Bes1).
struct Rooms {
    TestProgram program;
    ScriptedDialogs dialogs;

    explicit Rooms(bool withRooms = true) {
        program.openDatabase();
        if (withRooms) {
            room(1, kYear, "m", "A101");
            room(2, kYear, "m", "A102");
            room(3, kYear, "b", "Bes1");
            room(4, kYear, "s", "S1");
            room(5, kOther, "m", "M24");
            room(6, kYear, "k", "K1", "A101", "Bes1");
            room(7, kOther, "k", "K2", "a101", "Bes1");
        }
        QVERIFY(globalsModule::setYearGroup(kYear, true, false, false));
    }

    void room(qint64 number, const QString& year, const char* role, const QString& name,
              const QString& examRoom = {}, const QString& deliberationRoom = {}) {
        program.insert(QStringLiteral("PruefRaeume"), {{"RaumNummer", number},
                                                       {"Jahrgang", year},
                                                       {"RaumKuerzel", role},
                                                       {"RaumName", name},
                                                       {"Kapaz", 0},
                                                       {"RaumP", examRoom},
                                                       {"RaumB", deliberationRoom}});
    }

    // The rows of roles 'b' and 'k' as "number year role name [exam+deliberation]".
    QStringList stored() {
        QStringList rows;
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT * FROM PruefRaeume WHERE RaumKuerzel IN ('b', 'k') "
                           "ORDER BY RaumNummer, RaumName"));
        while (q.next()) {
            QString row = QStringLiteral("%1 %2 %3 %4")
                              .arg(q.integer("RaumNummer"))
                              .arg(q.text("Jahrgang"), q.text("RaumKuerzel"), q.text("RaumName"));
            if (q.text("RaumKuerzel") == QLatin1String("k"))
                row += QStringLiteral(" %1+%2").arg(q.text("RaumP"), q.text("RaumB"));
            rows << row;
        }
        return rows;
    }
};

const QStringList kStoredAtStart{"3 Abi25 b Bes1", "6 Abi25 k K1 A101+Bes1",
                                 "7 Abi24 k K2 a101+Bes1"};

// "P|B|K" per edit row.
QList<RoomCouplings::EditRow> editRows(const QStringList& rows) {
    QList<RoomCouplings::EditRow> out;
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        out.append({f.value(0), f.value(1), f.value(2)});
    }
    return out;
}

// Scripts the dialogs in order: "message: text", or "decision: text" answered by the next of
// answers ("Speichern" or "Abbruch").
void script(ScriptedDialogs& dialogs, const QStringList& expected, QStringList answers) {
    for (const QString& e : expected) {
        if (e.startsWith(QLatin1String("message: ")))
            dialogs.expectMessage(e.mid(9));
        else
            dialogs.expectDecision(e.mid(10), answers.takeFirst() == QLatin1String("Speichern")
                                                  ? Choice::Action
                                                  : Choice::Cancel);
    }
}

QString newRoomQuestion(const QString& room) {
    return QStringLiteral("decision: Neuer Besprechungsraum: ") + room +
           QStringLiteral("\nSoll er gespeichert werden?");
}

QStringList row(Raumkoppl* w, int i) {
    return {w->PLang(i)->text(), w->BLang(i)->text(), w->Kopp(i)->text()};
}

void select(QTreeWidget* list, const QString& name) {
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == name) {
            list->topLevelItem(i)->setSelected(true);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no row ") + name));
}

QWidget* afterTab(QWidget* from) {
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Tab);
    return QApplication::focusWidget();
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

}  // namespace

class TestRaumkoppl : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void save_data();
    void save();
    void numbersInAnEmptyTable();
    void failedRoomInsertWritesNoCoupling();
    void deleting();
    void opening();
    void clicks();
    void undoAndSaveInTheWindow();
    void deleteInTheWindow();
    void closingAndOpeners();
};

void TestRaumkoppl::cleanup() {
    QVERIFY(windows::closeAll());
}

void TestRaumkoppl::save_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QStringList>("added");

    const QString notExam = QStringLiteral("message: Raum %1 ist kein Prüfungsraum.");
    const QString taken = QStringLiteral("message: Das Raumkürzel '%1' gibt es bereits.");
    const QString other =
        QStringLiteral("message: Die Raumkopplung '%1' gibt es schon in anderer Zusammensetzung!?");

    QTest::newRow("all rows empty")
        << QStringList{} << QStringList{} << QStringList{} << true << QStringList{};
    QTest::newRow("not an exam room, also with the other fields empty")
        << QStringList{"S1|Bes1|X1", "Bes1||", "A102|Bes1|X2"}
        << QStringList{notExam.arg("S1"), notExam.arg("Bes1")} << QStringList{} << true
        << QStringList{"8 Abi25 k X2 A102+Bes1"};
    QTest::newRow("empty deliberation room or name skips the row")
        << QStringList{"A102||X1", "A102|Bes1|", "A102|Neu|"} << QStringList{newRoomQuestion("Neu")}
        << QStringList{"Speichern"} << true << QStringList{};
    QTest::newRow("letter case: exam room refused, deliberation room asks, composition matches")
        << QStringList{"a101|Bes1|C1", "A102|bes1|C2", "A101|Bes1|K2"}
        << QStringList{notExam.arg("a101"), newRoomQuestion("bes1")} << QStringList{"Speichern"}
        << true << QStringList{"8 Abi25 b bes1", "9 Abi25 k C2 A102+bes1"};
    QTest::newRow("name of an exam room of another year group stops")
        << QStringList{"A102|Bes1|X1", "A101|Bes1|M24", "A102|Bes1|X3"}
        << QStringList{taken.arg("M24")} << QStringList{} << false
        << QStringList{"8 Abi25 k X1 A102+Bes1"};
    QTest::newRow("unchanged coupling named like a deliberation room stops")
        << QStringList{"A101|Bes1|Bes1"} << QStringList{taken.arg("Bes1")} << QStringList{} << false
        << QStringList{};
    QTest::newRow("name of a written-exam room is free")
        << QStringList{"A101|Bes1|S1"} << QStringList{} << QStringList{} << true
        << QStringList{"8 Abi25 k S1 A101+Bes1"};
    QTest::newRow("stored coupling unchanged, and a second name for its rooms")
        << QStringList{"A101|Bes1|K1", "A101|Bes1|K3"} << QStringList{} << QStringList{} << true
        << QStringList{"8 Abi25 k K3 A101+Bes1"};
    QTest::newRow("new deliberation room stays when the composition stops")
        << QStringList{"A102|Neu|K1", "A102|Bes1|X1"}
        << QStringList{newRoomQuestion("Neu"), other.arg("K1")} << QStringList{"Speichern"} << false
        << QStringList{"8 Abi25 b Neu"};
    QTest::newRow("new deliberation room not stored when the name check stops")
        << QStringList{"A102|Neu|A101"} << QStringList{newRoomQuestion("Neu"), taken.arg("A101")}
        << QStringList{"Speichern"} << false << QStringList{};
    QTest::newRow("two rows with one new room ask once, numbers run on")
        << QStringList{"A101|Neu|N1", "A102|Neu|N2"} << QStringList{newRoomQuestion("Neu")}
        << QStringList{"Speichern"} << true
        << QStringList{"8 Abi25 b Neu", "9 Abi25 k N1 A101+Neu", "10 Abi25 k N2 A102+Neu"};
    QTest::newRow("Abbruch at row 5 keeps rows 0 to 4")
        << QStringList{"A101|Bes1|R0", "A101|Bes1|R1", "A101|Bes1|R2", "A101|Bes1|R3",
                       "A101|Bes1|R4", "A102|Neu|R5",  "A102|Bes1|R6"}
        << QStringList{newRoomQuestion("Neu")} << QStringList{"Abbruch"} << false
        << QStringList{"8 Abi25 k R0 A101+Bes1", "9 Abi25 k R1 A101+Bes1",
                       "10 Abi25 k R2 A101+Bes1", "11 Abi25 k R3 A101+Bes1",
                       "12 Abi25 k R4 A101+Bes1"};
    QTest::newRow("blanks trimmed, quotes and signs plain text")
        << QStringList{" A102 | Bes1 | O'Neil \"%+\" "} << QStringList{} << QStringList{} << true
        << QStringList{"8 Abi25 k O'Neil \"%+\" A102+Bes1"};
}

void TestRaumkoppl::save() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, answers);
    QFETCH(bool, finished);
    QFETCH(QStringList, added);

    Rooms rooms;
    script(rooms.dialogs, dialogs, answers);
    QCOMPARE(RoomCouplings::save(editRows(rows)), finished);
    QCOMPARE(rooms.dialogs.shown, dialogs);
    QStringList expected = kStoredAtStart + added;
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return a.section(' ', 0, 0).toInt() < b.section(' ', 0, 0).toInt();
    });
    QCOMPARE(rooms.stored(), expected);
}

void TestRaumkoppl::numbersInAnEmptyTable() {
    // A migrated exam room without a number: the first row written gets 1, its coupling 2.
    Rooms rooms(false);
    rooms.program.exec(
        "INSERT INTO PruefRaeume (Jahrgang, RaumKuerzel, RaumName) VALUES ('Abi25', 'm', 'A1')");
    rooms.dialogs.expectDecision("Neuer Besprechungsraum: B1", Choice::Action);
    QVERIFY(RoomCouplings::save(editRows({"A1|B1|A1+"})));
    QCOMPARE(rooms.stored(), (QStringList{"1 Abi25 b B1", "2 Abi25 k A1+ A1+B1"}));
}

void TestRaumkoppl::failedRoomInsertWritesNoCoupling() {
    // The save stops at the failure: no coupling of the room, and no further row.
    Rooms rooms;
    rooms.program.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON PruefRaeume WHEN NEW.RaumName = 'Neu' "
        "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    rooms.dialogs.expectDecision("Neuer Besprechungsraum: Neu", Choice::Action)
        .expectMessage("Datenbankfehler: forced");
    QVERIFY(!RoomCouplings::save(editRows({"A102|Neu|X1", "A102|Bes1|X2"})));
    QCOMPARE(rooms.dialogs.shown.size(), 2);
    QCOMPARE(rooms.stored(), kStoredAtStart);
}

void TestRaumkoppl::deleting() {
    Rooms rooms;
    // An exam room that shares the coupling's number, and an exam held in the coupling.
    rooms.room(6, kOther, "m", "Gleich");
    rooms.program.insert("Pruefungen", {{"PruefNummer", 1}, {"Jahrgang", kYear}, {"Raum", "K1"}});
    QVERIFY(RoomCouplings::remove(6, "K1"));
    QCOMPARE(rooms.stored(), (QStringList{"3 Abi25 b Bes1", "7 Abi24 k K2 a101+Bes1"}));
    QCOMPARE(rooms.program.count("PruefRaeume", "RaumName = 'Gleich'"), 1);
    QCOMPARE(rooms.program.count("Pruefungen", "Raum = 'K1'"), 1);
}

void TestRaumkoppl::opening() {
    Rooms rooms;
    // Twenty couplings in all; names order by character codes.
    for (int n = 1; n <= 18; ++n)
        rooms.room(100 + n, kYear, "k", QStringLiteral("Z%1").arg(n, 2, 10, QChar('0')), "A102",
                   "A101");
    g.mndl = false;
    Raumkoppl* w = Raumkoppl::get();
    QVERIFY(!g.mndl);
    QCOMPARE(w->windowTitle(), QString(" mündliche Prüfungen - Raumkopplungen"));
    QCOMPARE(w->content()->size(), QSize(833, 529));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(w->isVisible());

    QCOMPARE(column(w->Kopplungen(), 1).size(), 20);
    QCOMPARE(column(w->Kopplungen(), 1).mid(0, 3), (QStringList{"K1", "K2", "Z01"}));
    QCOMPARE(w->Kopplungen()->topLevelItem(0)->text(0), QString("6"));
    QVERIFY(w->Kopplungen()->isColumnHidden(0));
    const QStringList roomList = column(w->PruefRaeume(), 1);
    QCOMPARE(roomList.mid(0, 7), (QStringList{"A101", "A102", "Bes1", "K1", "K2", "M24", "Z01"}));
    QCOMPARE(roomList.size(), 24);  // no written-exam room
    const QTreeWidgetItem* k1 = w->PruefRaeume()->topLevelItem(3);
    const QTreeWidgetItem* a101 = w->PruefRaeume()->topLevelItem(0);
    QVERIFY(k1->font(1).bold() && !a101->font(1).bold());
    QCOMPARE(k1->foreground(1).color(), QColor(255, 102, 102));
    QCOMPARE(a101->foreground(1).color(), QColor(0, 0, 0));

    // The first 19 couplings fill the rows; a deliberation room of role 'b' shows blue.
    QCOMPARE(row(w, 0), (QStringList{"A101", "Bes1", "K1"}));
    QCOMPARE(row(w, 1), (QStringList{"a101", "Bes1", "K2"}));
    QCOMPARE(row(w, 18), (QStringList{"A102", "A101", "Z17"}));
    QCOMPARE(w->BLang(0)->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(w->BLang(2)->palette().color(QPalette::Text), QColor(0, 0, 0));
    QVERIFY(w->PLang(0)->isReadOnly() && !w->BLang(0)->isReadOnly());

    // The arrays hold exactly the indexes their form gives them.
    QCOMPARE(w->controls<QLabel>("st").keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 8}));
    QCOMPARE(w->controls<QLabel>("s").size(), 38);
    QCOMPARE(w->s(28)->geometry().top(), 359);
    QCOMPARE(w->s(28)->text(), QString("="));
    QCOMPARE(w->s(37)->text(), QString("+"));
    QCOMPARE(w->PLang(8)->geometry().top(), 221);

    // Tab order: rows 14 on run backwards, the undo button after row 14.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(afterTab(w->Kopplungen()), w->PruefRaeume());
    QCOMPARE(afterTab(w->PruefRaeume()), w->PLang(0));
    QCOMPARE(afterTab(w->Kopp(13)), w->Kopp(14));
    QCOMPARE(afterTab(w->Kopp(14)), w->BLang(14));
    QCOMPARE(afterTab(w->PLang(14)), w->PushButton1());
    QCOMPARE(afterTab(w->PushButton1()), w->Kopp(15));
}

void TestRaumkoppl::clicks() {
    Rooms rooms;
    Raumkoppl* w = Raumkoppl::get();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Nothing selected: nothing changes.
    click(w->PLang(3));
    click(w->BLang(3));
    QCOMPARE(row(w, 3), (QStringList{"", "", ""}));

    // A room into an empty row's exam room proposes the name; the field takes the focus.
    select(w->PruefRaeume(), "A102");
    click(w->PLang(3));
    QCOMPARE(row(w, 3), (QStringList{"A102", "", "A102+"}));
    QCOMPARE(QApplication::focusWidget(), w->PLang(3));

    // Over a stored coupling: exam room and name replaced, deliberation room kept.
    click(w->PLang(0));
    QCOMPARE(row(w, 0), (QStringList{"A102", "Bes1", "A102+"}));

    // A deliberation room is taken like an exam room.
    select(w->PruefRaeume(), "Bes1");
    click(w->PLang(4));
    QCOMPARE(row(w, 4), (QStringList{"Bes1", "", "Bes1+"}));

    // A coupling: not taken as exam room, taken as deliberation room.
    select(w->PruefRaeume(), "K1");
    click(w->PLang(5));
    click(w->BLang(5));
    QCOMPARE(row(w, 5), (QStringList{"", "K1", ""}));
}

void TestRaumkoppl::undoAndSaveInTheWindow() {
    Rooms rooms;
    Raumkoppl* w = Raumkoppl::get();
    // Typing into rows, then undo: the stored couplings come back; an empty row keeps the
    // colour it had.
    w->BLang(0)->setText("Neu");
    w->Kopp(0)->setText("anders");
    w->BLang(2)->setText("Neu");
    QPalette p = w->BLang(2)->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 255));
    w->BLang(2)->setPalette(p);
    QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
    QCOMPARE(row(w, 0), (QStringList{"A101", "Bes1", "K1"}));
    QCOMPARE(row(w, 2), (QStringList{"", "", ""}));
    QCOMPARE(w->BLang(2)->palette().color(QPalette::Text), QColor(0, 0, 255));

    // A save that ends refills both lists; the rows keep what was typed.
    w->PLang(2)->setText("A102");
    w->BLang(2)->setText("Bes1");
    w->Kopp(2)->setText("K9");
    // K2 was stored with its exam room in other letter case: the save reports it each time.
    rooms.dialogs.expectMessage("Raum a101 ist kein Prüfungsraum.");
    w->Eintrag_Action();
    QVERIFY(column(w->Kopplungen(), 1).contains("K9"));
    QVERIFY(column(w->PruefRaeume(), 1).contains("K9"));
    QCOMPARE(row(w, 2), (QStringList{"A102", "Bes1", "K9"}));

    // A stop leaves both lists as they were, though its new room is stored.
    w->BLang(2)->setText("Neu");
    w->Kopp(2)->setText("K1");
    w->PLang(2)->setText("A102");
    rooms.dialogs.expectMessage("Raum a101 ist kein Prüfungsraum.")
        .expectDecision("Neuer Besprechungsraum: Neu", Choice::Action)
        .expectMessage("in anderer Zusammensetzung");
    w->Eintrag_Action();
    QVERIFY(!column(w->PruefRaeume(), 1).contains("Neu"));
    QCOMPARE(rooms.program.count("PruefRaeume", "RaumName = 'Neu'"), 1);
}

void TestRaumkoppl::deleteInTheWindow() {
    Rooms rooms;
    Raumkoppl* w = Raumkoppl::get();
    // Nothing selected: no question.
    w->KopplLoeschen_Action();
    QVERIFY(rooms.dialogs.shown.isEmpty());

    select(w->Kopplungen(), "K1");
    rooms.dialogs.expectDecision("Soll die Raumkopplung K1 wirklich gelöscht werden?",
                                 Choice::Cancel);
    w->KopplLoeschen_Action();
    QCOMPARE(
        rooms.dialogs.decisions.last().explanation,
        QString("Achtung! Die Raumkopplung wird NICHT in den Prüfungen der Schüler gelöscht."));
    QCOMPARE(rooms.dialogs.decisions.last().actionCaption, QString("Löschen"));
    QCOMPARE(rooms.dialogs.decisions.last().cancelCaption, QString("Abbruch"));
    QCOMPARE(rooms.stored(), kStoredAtStart);

    // Löschen: the rows show the stored couplings only, the deliberation room stays listed.
    w->Kopp(5)->setText("ungesichert");
    rooms.dialogs.expectDecision("Soll die Raumkopplung K1", Choice::Action);
    w->KopplLoeschen_Action();
    QCOMPARE(column(w->Kopplungen(), 1), QStringList{"K2"});
    QCOMPARE(row(w, 0), (QStringList{"a101", "Bes1", "K2"}));
    QCOMPARE(w->Kopp(5)->text(), QString());
    QVERIFY(column(w->PruefRaeume(), 1).contains("Bes1"));
    QVERIFY(!column(w->PruefRaeume(), 1).contains("K1"));
}

void TestRaumkoppl::closingAndOpeners() {
    Rooms rooms;
    // The start window's button and the menu items open the one window, mndl untouched.
    g.mndl = true;
    Startfenster::get()->RazmKopp_Action();
    Raumkoppl* w = windows::find<Raumkoppl>();
    QVERIFY(w && w->isVisible());
    QVERIFY(g.mndl);
    w->Kopp(10)->setText("ungesichert");
    for (const char* item : {"Kopplung", "Kopplung0", "PLRaumkopplungen"}) {
        g.mndl = false;
        QVERIFY(MenuDispatch::choose(item, w));
        QCOMPARE(windows::find<Raumkoppl>(), w);
        QVERIFY(!g.mndl);
    }
    QCOMPARE(w->Kopp(10)->text(), QString("ungesichert"));

    // The close button closes at once; reopening reads afresh.
    rooms.room(50, kYear, "k", "Neu1", "A101", "Bes1");
    QTest::mouseClick(w->AutoButton4(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!windows::find<Raumkoppl>());
    w = Raumkoppl::get();
    QCOMPARE(w->Kopp(10)->text(), QString());
    QCOMPARE(column(w->Kopplungen(), 1), (QStringList{"K1", "K2", "Neu1"}));

    // Another year group closes it without a question.
    QVERIFY(globalsModule::setYearGroup(kOther));
    QVERIFY(!windows::find<Raumkoppl>());
    QVERIFY(rooms.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestRaumkoppl)
#include "tst_raumkoppl.moc"
