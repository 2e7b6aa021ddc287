// The oral windows while another program holds the exam file: each one, opened then, refuses
// with the one held-file message; each store and each change that reads, tried then, answers
// after one wait for the file with that one message, changes no stored row and leaves what the
// window shows as it was; once the file is free the same action stores what was on screen.

#include "oral/ui/PruefdatenM.h"
#include "oral/ui/Pruefungn.h"
#include "oral/ui/Raumkoppl.h"
#include "oral/ui/SetzeMndl.h"
#include "oral/ui/mndlPrfAussch.h"
#include "oral/ui/mndlPruefngen.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/TextList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using globalsModule::g;

namespace {

// The order of the two days matters: kDay1 becomes entry 0 of the board's day popup and kDay2
// entry 1, which the day change case picks by index.
const QString kDay1 = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");
// The tables the oral windows write.
const QStringList kTables{"Pruefungen", "Ausschuss", "PruefRaeume",   "Schueler",
                          "Jahrgaenge", "Zeiten",    "SperrungLehrer"};
// The board's check of the exam lengths, which these exams do not all meet.
const QString kLengths = QStringLiteral("Bitte die Prüfungs- und Beratungszeiten");

// Eight exam rooms (the board pages), a deliberation room with its coupling, a preparation
// room; Anna's Mat exam placed on the first day at 08.00 in R1, Ben's Mat exam unplaced, Cem's
// Deu exam placed on the second day; a Mat committee; a course.
struct School {
    // Has to stand before f: members are built in the order they are declared, and f's initializer
    // already calls openDatabase() on this one.
    TestProgram program;
    ExamFixture f{program.openDatabase()};
    // Filled by the constructor: the first three hold student numbers, annaMat and benMat hold
    // exam numbers. The cases look rows up by these numbers and not by position.
    qint64 anna = 0, ben = 0, cem = 0, annaMat = 0, benMat = 0;

    // Writes all rows first, then makes the year group current, so that the shared values are
    // taken from complete data. The cases rely on the exact values set here, for example corrector
    // BUR, which two of them change to DOR.
    School() {
        f.subject("Mat", "Mathematik");
        f.subject("Deu", "Deutsch");
        for (const char* code : {"ABE", "BUR", "CEL", "DOR"}) f.teacher(code);
        // R9 is a master room that the year group below does not list, so the case that adds a
        // room has one left to add.
        for (const char* room : {"R1", "R2", "R9"}) f.masterRoom(room, "m");
        f.masterRoom("V1", "v");
        f.yearGroup("Abi25")
            .oralDays({kDay1, kDay2})
            .rooms("m", {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"})
            .rooms("v", {"V1"})
            .rooms("b", {"B1"})
            .coupling("K1", "R1", "B1");
        program.exec("UPDATE Jahrgaenge SET Faecher = 'Mat, Deu,' WHERE Jahrgang = 'Abi25'");
        const qint64 course = f.course("Mat", "ABE");
        anna = f.student("Alt", "Anna", {{"PF1", "Mat"}, {"KursNummer1", course}});
        ben = f.student("Berg", "Ben");
        cem = f.student("Claus", "Cem");
        // Anna's exam takes 08.00 in R1 on the first day. The board cases put Ben's exam at 09.00
        // in the same room, one hour later.
        annaMat =
            f.exam(anna, "Mat").committee("ABE", "BUR", "CEL").placed(kDay1, "08.00", "R1").number;
        benMat = f.exam(ben, "Mat").committee("ABE").number;
        // No Ausschuss row is written for Deu, so this exam is the one place where the fixture
        // ties DOR to that subject. The case "committees: another subject" expects DOR as its
        // first examiner.
        f.exam(cem, "Deu").committee("DOR").placed(kDay2, "08.00", "R2");
        // The only committee row. Its number 1 is the key with which "committees: save" reads the
        // corrector back.
        f.insert("Ausschuss", {{"AusschNummer", 1},
                               {"Jahrgang", "Abi25"},
                               {"FachKuerzel", "Mat"},
                               {"Ref", "ABE"},
                               {"Kor", "BUR"},
                               {"Vrs", "CEL"}});
        f.makeCurrent();
        f.dutyBlocks();
        g.mndl = true;
    }

    // Gives the first column of the first row. A query without rows yields "(none)", so a missing
    // row cannot pass for a stored empty text in a comparison.
    QString value(const QString& sql, const QVariantList& values = {}) {
        db::Query q = g.PruefungDB.select(sql, values);
        return q.next() ? q.text(0) : QStringLiteral("(none)");
    }
};

// What a window shows: the rows of its lists, its fields and choices, in the order of its
// controls.
QStringList screen(const BaseWindow* w) {
    QStringList shown;
    // findChildren also goes down into nested containers, so controls inside group boxes or pages
    // are recorded too. The order of the children stays the same as long as the window does not
    // rebuild its controls, which makes two lists comparable entry by entry.
    for (const QWidget* c : w->content()->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        // The two widget classes are tried before the general item view because both derive from
        // it; with the order turned round they would be caught by the later branch.
        if (const auto* tree = qobject_cast<const QTreeWidget*>(c)) {
            // Only top-level items are recorded; items nested below them would not show up as a
            // difference.
            for (int r = 0; r < tree->topLevelItemCount(); ++r) {
                const QTreeWidgetItem* item = tree->topLevelItem(r);
                QStringList cells;
                for (int k = 0; k < tree->columnCount(); ++k) cells << item->text(k);
                // The star marks a selected row, so a selection that moved counts as a change of
                // the screen even when all texts are the same.
                shown << name + (item->isSelected() ? "*" : " ") + cells.join('|');
            }
        } else if (const auto* table = qobject_cast<const QTableWidget*>(c)) {
            for (int r = 0; r < table->rowCount(); ++r) {
                QStringList cells;
                // A table cell that was never filled has no item at all, so it is recorded as an
                // empty text instead of being read through a null pointer.
                for (int k = 0; k < table->columnCount(); ++k)
                    cells << (table->item(r, k) ? table->item(r, k)->text() : QString());
                shown << name + QLatin1Char(' ') + cells.join('|');
            }
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(c);
                   const TextRows* rows = TextRows::of(view)) {
            // Reached only when the view has TextRows behind it. Other item views fall through the
            // remaining casts and add nothing to the list.
            for (int r = 0; r < rows->rowCount(); ++r) {
                QStringList cells;
                for (int k = 0; k < rows->columnCount(); ++k) cells << rows->text(r, k);
                // isRowSelected is true only if the whole row is selected, so a single selected
                // cell in a list of several columns gets no star.
                const bool selected = view->selectionModel()->isRowSelected(r, QModelIndex());
                shown << name + (selected ? "*" : " ") + cells.join('|');
            }
        } else if (const auto* field = qobject_cast<const QLineEdit*>(c)) {
            shown << name + QLatin1Char('=') + field->text();
        } else if (const auto* popup = qobject_cast<const QComboBox*>(c)) {
            // Only the chosen text is recorded. A change in the popup's other entries would go
            // unnoticed here.
            shown << name + QLatin1Char('=') + popup->currentText();
        } else if (const auto* box = qobject_cast<const QCheckBox*>(c)) {
            shown << name + QLatin1Char('=') + (box->isChecked() ? "1" : "0");
        }
    }
    return shown;
}

// Picks a row as a user would, by making it current, so the window's own reaction to the selection
// runs. The text must match the given column exactly and the first match wins; the current index
// is set in column 0 whichever column was searched.
void chooseRow(QAbstractItemView* list, const QString& text, int column = 0) {
    const QAbstractItemModel* rows = list->model();
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->index(r, column).data().toString() == text) {
            list->setCurrentIndex(rows->index(r, 0));
            return;
        }
    // Marks the running test as failed and leaves this helper only. The calling step carries on,
    // so later failures in the same case may just follow from the missing row.
    QFAIL(qPrintable("no row " + text));
}

// One case: the window, what the user does before (edit) and as the action (act), and what
// the stored rows hold once the action has gone through.
struct Case {
    // The part before the colon names the window. openingUnderTheLock_data groups the cases by it,
    // so cases of one window need the same spelling.
    const char* name;
    // Runs while the file is held in the opening test and must then give null; in the action test
    // it runs on a free file.
    std::function<BaseWindow*()> open;
    // Runs before the file is held, so it may load records. What it enters must survive the
    // refused action.
    std::function<void(BaseWindow*, School&)> edit;
    // Called twice on the same window, first with the file held and then with it free, so it must
    // not depend on being the first call. It gets the dialogs so that it can announce a question
    // it will raise.
    std::function<void(BaseWindow*, School&, ScriptedDialogs&)> act;
    // Runs once, after the second call of act, and checks the stored row, the window, or both.
    std::function<void(BaseWindow*, School&)> afterRetry;
};

// The cast is not checked at run time: W must be the class whose get() the same case uses in open.
template <class W>
W* as(BaseWindow* w) {
    return static_cast<W*>(w);
}

// The board with Ben's exam placed from the list at 09.00 in R1, not yet stored.
void placeBen(BaseWindow* w, School& s) {
    auto* board = as<SetzeMndl>(w);
    // The row is looked up by exam number, so the step does not depend on how the board sorts its
    // list.
    board->Pruefung()->selectRow(board->board().Pruefung.find(s.benMat));
    // The 4 stands for the fifth slot: from 08.00, four steps of 15 minutes lead to 09.00.
    board->Raum1_CellClick(0, 4);
}

void benPlacedOnDay1(BaseWindow*, School& s) {
    QCOMPARE(s.value("SELECT Tag || ' ' || Zeit || ' ' || Raum FROM Pruefungen WHERE "
                     "PruefNummer = ?",
                     {s.benMat}),
             kDay1 + " 09.00 R1");
}

const QList<Case>& cases() {
    // Built once and then shared by all rows. The functions capture nothing; whatever they need
    // comes in through the window and the School of the current row.
    static const QList<Case> all{
        {"board: save", [] { return SetzeMndl::get(); }, placeBen,
         [](BaseWindow* w, School&, ScriptedDialogs&) { as<SetzeMndl>(w)->Speichern_Action(); },
         benPlacedOnDay1},
        {"board: day change", [] { return SetzeMndl::get(); }, placeBen,
         [](BaseWindow* w, School&, ScriptedDialogs&) {
             // While the file is held the popup has to go back to the first day, because screen()
             // records its current text.
             as<SetzeMndl>(w)->PruefTage()->setCurrentIndex(1);
         },
         [](BaseWindow* w, School& s) {
             benPlacedOnDay1(w, s);
             // The board's own day and the popup are checked separately, as either could move
             // without the other.
             QCOMPARE(as<SetzeMndl>(w)->board().letztdat, kDay2);
             QCOMPARE(as<SetzeMndl>(w)->PruefTage()->currentText(), kDay2);
         }},
        {"board: room page", [] { return SetzeMndl::get(); }, placeBen,
         [](BaseWindow* w, School&, ScriptedDialogs&) { as<SetzeMndl>(w)->Tagrechts_Action(); },
         [](BaseWindow* w, School& s) {
             benPlacedOnDay1(w, s);
             // One step to the right from the opening page leads to page 2. Two pages exist
             // because the fixture has eight exam rooms.
             QCOMPARE(as<SetzeMndl>(w)->board().raumwahl, 2);
         }},
        {"records: save", [] { return mndlPruefngen::get(); },
         [](BaseWindow* w, School& s) {
             auto* e = as<mndlPruefngen>(w);
             // Choosing Anna loads her record; only then is there a corrector, BUR, to be
             // replaced.
             chooseRow(e->SchuelerList(), QString::number(s.anna));
             e->Korr()->setText("DOR");
         },
         [](BaseWindow* w, School&, ScriptedDialogs&) { as<mndlPruefngen>(w)->Aendern_Action(); },
         [](BaseWindow*, School& s) {
             QCOMPARE(s.value("SELECT Korref FROM Pruefungen WHERE PruefNummer = ?", {s.annaMat}),
                      QStringLiteral("DOR"));
         }},
        {"records: another student", [] { return mndlPruefngen::get(); },
         [](BaseWindow* w, School& s) {
             chooseRow(as<mndlPruefngen>(w)->SchuelerList(), QString::number(s.anna));
         },
         [](BaseWindow* w, School& s, ScriptedDialogs&) {
             // The click itself already moves the selection, so under the lock the window has to
             // put it back on Anna. The star in screen() shows whether it did.
             chooseRow(as<mndlPruefngen>(w)->SchuelerList(), QString::number(s.ben));
         },
         [](BaseWindow* w, School& s) {
             // Ben has a single exam, so its number in the field proves that his record was
             // loaded.
             QCOMPARE(as<mndlPruefngen>(w)->PruefID()->text(), QString::number(s.benMat));
         }},
        {"records: student filter", [] { return mndlPruefngen::get(); },
         [](BaseWindow* w, School& s) {
             chooseRow(as<mndlPruefngen>(w)->SchuelerList(), QString::number(s.anna));
         },
         [](BaseWindow* w, School&, ScriptedDialogs&) {
             as<mndlPruefngen>(w)->PopupWahl()->setCurrentIndex(1);
         },
         [](BaseWindow* w, School&) {
             QCOMPARE(as<mndlPruefngen>(w)->PopupWahl()->currentIndex(), 1);
         }},
        {"couplings: save", [] { return Raumkoppl::get(); },
         [](BaseWindow* w, School&) {
             auto* e = as<Raumkoppl>(w);
             // R2 and B1 belong to the year group's rooms and K2 is a new name. B1 is already part
             // of K1, so the case also covers a deliberation room used by two couplings.
             e->PLang(1)->setText("R2");
             e->BLang(1)->setText("B1");
             e->Kopp(1)->setText("K2");
         },
         [](BaseWindow* w, School&, ScriptedDialogs&) { as<Raumkoppl>(w)->Eintrag_Action(); },
         [](BaseWindow*, School& s) {
             QCOMPARE(s.value("SELECT RaumP || '+' || RaumB FROM PruefRaeume WHERE RaumName = "
                              "'K2' AND RaumKuerzel = 'k'"),
                      QStringLiteral("R2+B1"));
         }},
        {"couplings: delete", [] { return Raumkoppl::get(); },
         [](BaseWindow* w, School&) { chooseRow(as<Raumkoppl>(w)->Kopplungen(), "K1", 1); },
         [](BaseWindow* w, School&, ScriptedDialogs& dialogs) {
             // The answer is queued inside the action because the action runs twice and each run
             // asks again, also while the file is held.
             dialogs.expectDecision("Soll die Raumkopplung K1 wirklich gelöscht werden?",
                                    Choice::Action);
             as<Raumkoppl>(w)->KopplLoeschen_Action();
         },
         [](BaseWindow*, School& s) {
             // Counts rows of any kind under this name, so nothing called K1 may remain.
             QCOMPARE(s.value("SELECT count(*) FROM PruefRaeume WHERE RaumName = 'K1'"),
                      QStringLiteral("0"));
         }},
        {"committees: save", [] { return mndlPrfAussch::get(); },
         [](BaseWindow* w, School&) {
             auto* e = as<mndlPrfAussch>(w);
             chooseRow(e->Fachlist(), "Mat");
             e->Korref(0)->setText("DOR");
         },
         [](BaseWindow* w, School&, ScriptedDialogs&) { as<mndlPrfAussch>(w)->Eintrag_Action(); },
         [](BaseWindow*, School& s) {
             QCOMPARE(s.value("SELECT Kor FROM Ausschuss WHERE AusschNummer = 1"),
                      QStringLiteral("DOR"));
         }},
        {"committees: another subject", [] { return mndlPrfAussch::get(); },
         [](BaseWindow* w, School&) { chooseRow(as<mndlPrfAussch>(w)->Fachlist(), "Mat"); },
         [](BaseWindow* w, School&, ScriptedDialogs&) {
             chooseRow(as<mndlPrfAussch>(w)->Fachlist(), "Deu");
         },
         [](BaseWindow* w, School&) {
             QCOMPARE(as<mndlPrfAussch>(w)->Referent(0)->text(), QStringLiteral("DOR"));
         }},
        {"settings: times", [] { return PruefdatenM::get(); },
         [](BaseWindow* w, School&) { as<PruefdatenM>(w)->Laenge()->setText("45"); },
         [](BaseWindow* w, School&, ScriptedDialogs&) { as<PruefdatenM>(w)->AutoButton3_Action(); },
         [](BaseWindow*, School& s) {
             // The fixture's length is 30 minutes. 45 is three steps of a 15-minute grid, so the
             // new value passes the length check and can be told from the old one.
             QCOMPARE(s.value("SELECT mLaenge FROM Jahrgaenge WHERE Jahrgang = 'Abi25'"),
                      QStringLiteral("45"));
         }},
        {"settings: add a room", [] { return PruefdatenM::get(); },
         [](BaseWindow* w, School&) { as<PruefdatenM>(w)->RaumName()->setCurrentText("R9"); },
         [](BaseWindow* w, School&, ScriptedDialogs&) { as<PruefdatenM>(w)->RaumPlus_Action(); },
         [](BaseWindow* w, School& s) {
             QCOMPARE(s.value("SELECT count(*) FROM PruefRaeume WHERE RaumName = 'R9' AND "
                              "RaumKuerzel = 'm'"),
                      QStringLiteral("1"));
             // The stored row alone is not enough; the window must list the new room as well.
             QVERIFY(column(as<PruefdatenM>(w)->RaumList()).contains("R9"));
         }},
        {"subjects: save", [] { return Pruefungn::get(); },
         [](BaseWindow* w, School& s) {
             auto* e = as<Pruefungn>(w);
             chooseRow(e->SchBox1(), QString::number(s.anna));
             e->SchName()->setText("Altmann");
         },
         [](BaseWindow* w, School&, ScriptedDialogs&) { as<Pruefungn>(w)->Speichern_Action(); },
         [](BaseWindow*, School& s) {
             QCOMPARE(s.value("SELECT Name FROM Schueler WHERE SchNummer = ?", {s.anna}),
                      QStringLiteral("Altmann"));
         }},
        {"subjects: another student", [] { return Pruefungn::get(); },
         [](BaseWindow* w, School& s) {
             chooseRow(as<Pruefungn>(w)->SchBox1(), QString::number(s.anna));
         },
         [](BaseWindow* w, School& s, ScriptedDialogs&) {
             chooseRow(as<Pruefungn>(w)->SchBox1(), QString::number(s.ben));
         },
         [](BaseWindow* w, School&) {
             // Berg is Ben's surname, so the field shows that the second student replaced Anna.
             QCOMPARE(as<Pruefungn>(w)->SchName()->text(), QStringLiteral("Berg"));
         }},
        {"subjects: student filter", [] { return Pruefungn::get(); },
         [](BaseWindow* w, School& s) {
             chooseRow(as<Pruefungn>(w)->SchBox1(), QString::number(s.anna));
         },
         [](BaseWindow* w, School&, ScriptedDialogs&) {
             as<Pruefungn>(w)->PopupWahl()->setCurrentIndex(1);
         },
         [](BaseWindow* w, School&) {
             QCOMPARE(as<Pruefungn>(w)->PopupWahl()->currentIndex(), 1);
         }},
    };
    return all;
}

}  // namespace

// Two data-driven tests share the table in cases(): one opens each window under the lock, the
// other runs each action under it. Every data row passes only an index into that table and builds
// its own School, and init() and cleanup() run around every row.
class TestOralLock : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void openingUnderTheLock_data();
    void openingUnderTheLock();
    void actionUnderTheLock_data();
    void actionUnderTheLock();
};

void TestOralLock::init() {
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);  // the buttons' pictures
}

void TestOralLock::cleanup() {
    // Runs after the test function has returned, also after a failed check, so the row's School is
    // gone by then. Without it a window could stay open into the next row.
    windows::reset();
}

// Each window once: the first case of each.
void TestOralLock::openingUnderTheLock_data() {
    QTest::addColumn<int>("index");
    QSet<QByteArray> windowsSeen;
    for (int i = 0; i < cases().size(); ++i) {
        // For example "board: day change" gives "board". Only the first case of each name adds a
        // row, so the indexes used are 0, 3, 6, 8, 10 and 12.
        const QByteArray window = QByteArray(cases()[i].name).split(':').first();
        if (!windowsSeen.contains(window)) QTest::newRow(window.constData()) << i;
        windowsSeen.insert(window);
    }
}

void TestOralLock::openingUnderTheLock() {
    QFETCH(int, index);
    const Case& c = cases()[index];
    // The School has to be complete before the file is held, since its constructor writes to that
    // same file.
    School s;
    ScriptedDialogs dialogs;
    // Allowed and not expected: the message may come or stay away, depending on the window.
    dialogs.allowMessages(kLengths);
    HeldFile held(s.program, dialogs, kTables);
    BaseWindow* w = nullptr;
    QVERIFY2(held.act([&] { w = c.open(); }), qPrintable(held.why()));
    // Exactly one, so a window that reads several tables while opening must stop at the first
    // refusal and not report each read.
    QCOMPARE(held.messages(), 1);
    QVERIFY(!w);
    // A refused window must not stay behind in the list of open windows, where it could be taken
    // for a usable one.
    QVERIFY(windows::openWindows().isEmpty());
    QVERIFY(held.unchanged());
    // The file free again, the window opens.
    held.release();
    QVERIFY2(held.act([&] { w = c.open(); }), qPrintable(held.why()));
    QVERIFY(w);
}

void TestOralLock::actionUnderTheLock_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i) QTest::newRow(cases()[i].name) << i;
}

void TestOralLock::actionUnderTheLock() {
    QFETCH(int, index);
    const Case& c = cases()[index];
    School s;
    ScriptedDialogs dialogs;
    dialogs.allowMessages(kLengths);
    BaseWindow* w = c.open();
    QVERIFY(w);
    c.edit(w, s);
    s.program.nextAction();
    // Taken after the edit, so the picture contains the entries not yet stored and the later
    // comparison proves that they are still there.
    const QStringList shown = screen(w);

    HeldFile held(s.program, dialogs, kTables);
    QVERIFY2(held.act([&] { c.act(w, s, dialogs); }), qPrintable(held.why()));
    // The one message says the action did not go through; the window shows what it showed.
    QCOMPARE(held.messages(), 1);
    QCOMPARE(screen(w), shown);
    QVERIFY(w->isVisible());
    QVERIFY(held.unchanged());

    // The file free again: the same action goes through with what was on screen.
    held.release();
    // Nothing is typed again between the two attempts. The values checked afterwards can therefore
    // only come from what the window kept through the refusal.
    QVERIFY2(held.act([&] { c.act(w, s, dialogs); }), qPrintable(held.why()));
    // The count is 0 here although the first attempt gave one message, so it covers the second
    // attempt alone.
    QCOMPARE(held.messages(), 0);
    c.afterRetry(w, s);
}

// Supplies main() with an application object, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestOralLock)
#include "tst_orallock.moc"
