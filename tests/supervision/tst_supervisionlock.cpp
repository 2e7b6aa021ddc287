// Every supervision window while another program holds the exam file: opening refuses with the
// one held-file message and no window; a save, a day, page or room change and a teacher choice
// stop with that message after one wait for the file, change no stored row and leave the
// window showing what it showed. Once the file is free the same action goes through, and what
// was on screen is what is stored.

#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "supervision/SlotBoardTest.h"
#include "supervision/SupervisionTest.h"
#include "supervision/ui/Aufsichten.h"
#include "supervision/ui/LehrerSperren.h"
#include "supervision/ui/mndlEinsatz.h"
#include "supervision/ui/mndlPrfAufs.h"
#include "supervision/ui/schrPrfAufs.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using globalsModule::g;
using namespace slotboardtest;
using supervision::ExamRoomBoard;

namespace {

// The constants below index into this list, so it must stay defined first: namespace-scope objects
// in one source file are initialised in the order they are written.
const QStringList kDays = supervisiontest::dayList(7);
const QString kDay1 = kDays[0];
const QString kDay2 = kDays[1];

// Numbering starts at 1 and has no leading zeros: codes("A", 7) yields A1 to A7. The blocks stored
// in School name rooms in exactly this form.
QStringList codes(const QString& prefix, int n) {
    QStringList out;
    for (int k = 1; k <= n; ++k) out << prefix + QString::number(k);
    return out;
}

// Four teachers; Abi25 with seven oral days on a 15-minute grid (two day pages), two written
// days with three supervision times, seven oral areas and thirteen exam rooms (two pages each),
// two preparation rooms, and supervisions of every board stored on the first days, which a
// write from a failed read would delete.
struct School {
    // The member order matters: f's initialiser calls program.openDatabase(), so program has to be
    // constructed before it. Destruction runs the other way round, so f goes before the program it
    // was built from.
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    School() {
        for (const QString& t : supervisiontest::teacherCodes(4)) f.teacher(t, "Frau " + t);
        f.yearGroup("Abi25")
            .oralDays(kDays)
            .writtenDays({kDay1, kDay2})
            .supervisionTimes({"08.00", "08.15", "10.00"})
            .grid(15, "08.00", "10.00")
            .rooms("am", codes("A", 7))
            .rooms("s", codes("S", 13))
            .rooms("v", {"V1", "V2"});
        // Each board gets rows on the first day and, for areas, rooms and preparation days, also
        // at the far end (A7, S13, kDays[6]). The slots the edits below fill, such as A1 at 08.30
        // or V1 at 08.30 on the first day, are left free here; a row added there would turn the
        // edit into something else.
        f.block("T01", kDay1, "08.00", "am", "A1");
        f.block("T02", kDay1, "08.15", "am", "A2");
        f.block("T03", kDay1, "09.00", "am", "A7");
        f.block("T04", kDay2, "08.00", "am", "A1");
        f.block("T01", kDay1, "09.30", "v", "V1");
        f.block("T02", kDay2, "08.15", "v", "V1");
        f.block("T03", kDays[6], "08.00", "v", "V1");
        f.block("T04", kDay1, "09.45", "v", "V2");
        f.block("T01", kDay1, "10.00", "ap", "S1");
        f.block("T02", kDay1, "08.00", "ap", "S2");
        f.block("T03", kDay1, "10.00", "ap", "S13");
        // Kind S is stored without a room. teacherBlocks() therefore asks for the empty room when
        // it reads these rows back.
        f.block("T01", kDay1, "08.45", "S");
        f.block("T01", kDay1, "09.15", "S");
        // The number is the current row count plus one, read again for each insert, so the two
        // rows get 1 and 2. S3 has no row, which leaves its SL entry free for the edit in
        // examRoomBoard().
        for (const auto& [room, sl] : {std::pair("S1", "Bos"), std::pair("S2", "Alt")})
            f.insert("SLtng", {{"SLNummer", program.count("SLtng") + 1},
                               {"Jahrgang", "Abi25"},
                               {"Tag", kDay1},
                               {"Raum", room},
                               {"SL", sl}});
        f.makeCurrent();
    }
};

// The rows of one kind in the shown rooms or areas and days, as "teacher day time room".
QStringList storedOf(const QString& kind, const QStringList& days, const QStringList& rooms) {
    // The query narrows by year group and kind only; days and rooms are filtered in the loop. The
    // result is sorted because it is compared with an onScreen() list that is gathered column by
    // column and sorted too.
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        "SELECT LehrerKuerzel, Tag, vonZeit, Raum FROM SperrungLehrer WHERE Jahrgang = 'Abi25' "
        "AND Art = ?",
        {kind});
    while (q.next())
        if (days.contains(q.text(1)) && rooms.contains(q.text(3)))
            rows << QStringList{q.text(0), q.text(1), q.text(2), q.text(3)}.join(' ');
    rows.sort();
    return rows;
}

// A row counts only when it is selected across its whole width. Row numbers come back as text in
// ascending order, so two results can be compared directly.
QStringList selectedRows(const QTableWidget* list) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->selectionModel()->isRowSelected(r, QModelIndex())) out << QString::number(r);
    return out;
}

// The filled slots of a slot list as "teacher day time room".
QStringList filledSlots(const QTableWidget* list, const QString& day, const QString& room) {
    // Rebuilds the wording of storedOf() from what is on screen: "08.00=T01" in room A1 becomes
    // "T01 <day> 08.00 A1". The two formats must change together, or the comparison of screen and
    // store fails on the wording alone.
    QStringList rows;
    for (const QString& row : shown(list)) {
        const QStringList timeAndTeacher = row.split('=');
        rows << QStringList{timeAndTeacher[1], day, timeAndTeacher[0], room}.join(' ');
    }
    return rows;
}

// With several rows selected the first one counts, and with none the result is empty. The column
// is a parameter because the teacher-block window has the code in column 1.
QString chosen(const QTreeWidget* list, int column = 0) {
    const QList<QTreeWidgetItem*> rows = list->selectedItems();
    return rows.isEmpty() ? QString() : rows.first()->text(column);
}

// Takes column 1 of every teacher row, so a figure that changed during a refused action shows up
// as a difference in screen().
QStringList figures(const QTreeWidget* list) {
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) out << list->topLevelItem(r)->text(1);
    return out;
}

// One window as the test drives it. A store action's retry must store what was on screen; a
// read action's retry must show something new.
struct Action {
    // The same function runs twice, first with the file held and then with it free, so it must be
    // repeatable from the state a refusal leaves behind.
    std::function<void()> act;
    std::function<void()> back;  // after a change: back to what was shown before
    bool stores = true;
};
// Each function looks the window up when it is called, since the window does not exist until
// open() has succeeded. The calls run in the order open, edit, screen. onScreen and stored may
// stay empty only if every action of the window has stores set to false.
struct Window {
    std::function<bool()> open;             // the accessor: false when the opening refused
    std::function<void()> edit;             // an entry the user makes before the action
    std::function<QStringList()> screen;    // what the window shows
    std::function<QStringList()> onScreen;  // the rows the shown columns would store
    std::function<QStringList()> stored;    // the stored rows of the shown columns
    // Keyed by the action names listed in heldFile_data(). "open" has no entry because the test
    // handles it separately.
    QHash<QString, Action> actions;
};

// The actions of a board with a day popup, two room pages and a teacher list.
template <class W>
void dayBoardActions(Window& a) {
    // The lambda captures nothing and is copied into every action, so the stored functions stay
    // valid after this function has returned.
    const auto w = [] { return windows::find<W>(); };
    a.actions["save"] = {[w] { w()->Speichern_Action(); }, {}};
    // QComboBox reports no change when the index is already the current one. The second run
    // therefore works only because the refused first run put the popup back to index 0, which
    // screen() checks through the current text.
    a.actions["day"] = {[w] { w()->PopupMenu1()->setCurrentIndex(1); },
                        [w] { w()->PopupMenu1()->setCurrentIndex(0); }};
    a.actions["page"] = {[w] { w()->RaumRechts_Action(); }, [w] { w()->RaumLinks_Action(); }};
    // The edits of both boards choose row 3, so choosing row 0 is a real change and the retry
    // gives a different screen.
    a.actions["teacher"] = {
        [w] { w()->LehrerList()->setCurrentItem(w()->LehrerList()->topLevelItem(0)); }, {}, false};
}

Window areaBoard() {
    using W = Aufsichten;
    const auto w = [] { return windows::find<W>(); };
    const auto labels = [w] { return texts(w()->controls<QLabel>("Raum")); };
    Window a;
    a.open = [] {
        g.mndl = true;
        return Aufsichten::get() != nullptr;
    };
    // The teacher is chosen before the click, which enters the chosen teacher in the slot. The
    // entry exists only on screen until an action stores it, so a lost write shows up as a missing
    // 08.30 row.
    a.edit = [w] {
        w()->LehrerList()->setCurrentItem(w()->LehrerList()->topLevelItem(3));
        w()->RaumList_CellClick(0, rowOf(w()->RaumList(0), "08.30"));
    };
    // Besides the slots this takes in the day, the chosen teacher, the area labels, the figures
    // and the busy rows, so a refused action that updated only part of the window is noticed.
    a.screen = [w, labels] {
        QStringList out{w()->PopupMenu1()->currentText(), chosen(w()->LehrerList())};
        out << labels() << figures(w()->LehrerList()) << busyRows(w()->board());
        for (int i = 0; i < AreaBoard::kColumns; ++i) out << shown(w()->RaumList(i));
        return out;
    };
    a.onScreen = [w] {
        QStringList rows;
        for (int i = 0; i < AreaBoard::kColumns; ++i)
            rows << filledSlots(w()->RaumList(i), w()->PopupMenu1()->currentText(),
                                w()->Raum(i)->text());
        rows.sort();
        return rows;
    };
    // Day and areas are read from the window at the time of the call. After a day or page change
    // the test must first go back, or this would query other columns than the ones recorded.
    a.stored = [w, labels] { return storedOf("am", {w()->PopupMenu1()->currentText()}, labels()); };
    dayBoardActions<W>(a);
    return a;
}

Window prepRoomBoard() {
    const auto w = [] { return windows::find<mndlPrfAufs>(); };
    const auto days = [w] { return texts(w()->controls<QLabel>("Tag")); };
    Window a;
    a.open = [] { return mndlPrfAufs::get() != nullptr; };
    // Same pattern as on the area board: the fourth teacher goes into a free 08.30 slot, here on
    // the first day in the room the popup shows.
    a.edit = [w] {
        w()->LehrerList()->selectRow(3);
        w()->TageList_CellClick(0, rowOf(w()->TageList(0), "08.30"));
    };
    a.screen = [w, days] {
        QStringList out{w()->PopupMenu1()->currentText()};
        out << days() << column(w()->LehrerList(), 2) << selectedRows(w()->LehrerList())
            << busyRows(w()->board());
        for (int i = 0; i < PrepRoomBoard::kColumns; ++i) out << shown(w()->TageList(i));
        return out;
    };
    // The axes are swapped compared with the area board: each column is a day, and the one room
    // for all of them comes from the popup.
    a.onScreen = [w] {
        QStringList rows;
        for (int i = 0; i < PrepRoomBoard::kColumns; ++i)
            rows << filledSlots(w()->TageList(i), w()->Tag(i)->text(),
                                w()->PopupMenu1()->currentText());
        rows.sort();
        return rows;
    };
    a.stored = [w, days] { return storedOf("v", days(), {w()->PopupMenu1()->currentText()}); };
    a.actions["save"] = {[w] { w()->Speichern_Action(); }, {}};
    a.actions["room"] = {[w] { w()->PopupMenu1()->setCurrentIndex(1); },
                         [w] { w()->PopupMenu1()->setCurrentIndex(0); }};
    a.actions["page"] = {[w] { w()->Tagerechts_Action(); }, [w] { w()->Taglinks_Action(); }};
    a.actions["teacher"] = {[w] { w()->LehrerList()->selectRow(0); }, {}, false};
    // A drag from the list chooses the teacher first; it carries him only when he is chosen.
    a.actions["drag"] = {[w] {
                             // DragRow has to be called before the selection is read, because the
                             // call itself makes the choice.
                             const bool carries = !w()->LehrerList_DragRow(0).isEmpty();
                             // One check serves both runs. With the file held, the choice is
                             // refused, row 3 stays selected and nothing may be carried; once it
                             // is free, row 0 is selected and must be carried. A failing QCOMPARE
                             // leaves only this lambda, but the test is still marked as failed.
                             QCOMPARE(carries, selectedRows(w()->LehrerList()) == QStringList{"0"});
                         },
                         {},
                         false};
    return a;
}

Window examRoomBoard() {
    using W = schrPrfAufs;
    const auto w = [] { return windows::find<W>(); };
    const auto rooms = [w] { return texts(w()->controls<QLabel>("Raum")); };
    Window a;
    a.open = [] { return schrPrfAufs::get() != nullptr; };
    // Two kinds of entry are made, a teacher in the first slot and an SL text in the third column,
    // so storing has to write both SperrungLehrer and SLtng.
    a.edit = [w] {
        w()->LehrerList()->setCurrentItem(w()->LehrerList()->topLevelItem(3));
        w()->RaumList_CellClick(0, 0);
        w()->SL(2)->setText("Neu");
    };
    a.screen = [w, rooms] {
        QStringList out{w()->PopupMenu1()->currentText(), chosen(w()->LehrerList())};
        out << rooms() << figures(w()->LehrerList());
        for (int i = 0; i < ExamRoomBoard::kColumns; ++i)
            out << w()->SL(i)->text() << column(w()->RaumList(i), 2);
        // The busy marks are read from the board's own data instead of the widgets. Each slot adds
        // one entry, empty when it is not busy, so a mark that moves to another slot changes the
        // list.
        for (const auto& column : w()->board().columns)
            for (const auto& slot : column.slotRows) out << (slot.busy ? "busy" : "");
        return out;
    };
    a.onScreen = [w] {
        QStringList rows;
        const QString day = w()->PopupMenu1()->currentText();
        for (int i = 0; i < ExamRoomBoard::kColumns; ++i) {
            const QString room = w()->Raum(i)->text();
            // A column with an empty room label stands for no room, so it has no rows to store.
            if (room.isEmpty()) continue;
            const QStringList times = column(w()->RaumList(i), 1);
            const QStringList teachers = column(w()->RaumList(i), 2);
            for (int r = 0; r < times.size(); ++r)
                if (!teachers[r].isEmpty())
                    rows << QStringList{teachers[r], day, times[r], room}.join(' ');
            // SL entries go into the same list as the teachers, for example "<day> S3 SL Neu". The
            // word SL in third place keeps them apart from supervision rows, and stored() must
            // build the same text.
            if (!w()->SL(i)->text().isEmpty())
                rows << QStringList{day, room, "SL", w()->SL(i)->text()}.join(' ');
        }
        rows.sort();
        return rows;
    };
    a.stored = [w, rooms] {
        const QString day = w()->PopupMenu1()->currentText();
        QStringList rows = storedOf("ap", {day}, rooms());
        // The day is the only condition in the query, so the loop drops the rooms that are not on
        // the shown page.
        db::Query q = g.PruefungDB.select("SELECT Raum, SL FROM SLtng WHERE Tag = ?", {day});
        while (q.next())
            if (rooms().contains(q.text(0)))
                rows << QStringList{day, q.text(0), "SL", q.text(1)}.join(' ');
        rows.sort();
        return rows;
    };
    dayBoardActions<W>(a);
    return a;
}

Window teacherBlocks() {
    const auto w = [] { return windows::find<LehrerSperren>(); };
    Window a;
    a.open = [] {
        g.mndl = true;
        return LehrerSperren::get() != nullptr;
    };
    // Select without Clear adds row 2 to the rows already selected. The blocks stored for this
    // teacher stay selected, and the action has to keep them along with the new one.
    a.edit = [w] {
        w()->LehrerList()->setCurrentItem(w()->LehrerList()->topLevelItem(0));
        QTableWidget* day = w()->TagZeit(0);
        day->selectionModel()->select(day->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Each day contributes one joined string, empty when nothing is selected, so a selection that
    // moves from one day to another still changes the list.
    a.screen = [w] {
        QStringList out{w()->LehrerNam()->text(), chosen(w()->LehrerList(), 1),
                        w()->AnzRef()->text(), w()->AnzKor()->text(), w()->AnzVors()->text()};
        for (int i = 0; i < TeacherBlocks::kColumns; ++i)
            out << selectedRows(w()->TagZeit(i)).join(',');
        return out;
    };
    // Only the first day is compared, as the action blocks day 0 only. Column 2 turns a selected
    // row number back into its time. The empty last part leaves a trailing blank, as in "T01 <day>
    // 08.45 ", which storedOf() also produces for a row without a room.
    a.onScreen = [w] {
        QStringList rows;
        const QStringList times = column(w()->TagZeit(0), 2);
        for (const QString& r : selectedRows(w()->TagZeit(0)))
            rows << QStringList{w()->lehrer, w()->Tag(0)->text(), times[r.toInt()], ""}.join(' ');
        rows.sort();
        return rows;
    };
    a.stored = [w] {
        QStringList rows;
        // storedOf() returns the blocks of all teachers on that day. The blank after the code
        // keeps a code that merely begins with the same letters from matching.
        for (const QString& row : storedOf("S", {w()->Tag(0)->text()}, {""}))
            if (row.startsWith(w()->lehrer + ' ')) rows << row;
        return rows;
    };
    a.actions["sperren"] = {[w] { w()->sperren_Action(0); }, {}};
    a.actions["teacher"] = {
        [w] { w()->LehrerList()->setCurrentItem(w()->LehrerList()->topLevelItem(1)); }, {}, false};
    return a;
}

// This window only shows data: all its actions have stores set to false, so the test ends before
// it would need onScreen or stored, and both stay empty.
Window deploymentView() {
    const auto w = [] { return windows::find<mndlEinsatz>(); };
    Window a;
    a.open = [] { return mndlEinsatz::get() != nullptr; };
    // The first teacher is shown before the file is held, so there is content on screen that a
    // failed read could wipe out.
    a.edit = [w] {
        w()->Lehrer1(0)->setText("T01");
        w()->BevelButton1_Action();
    };
    a.screen = [w] {
        QStringList out;
        for (int k = 0; k < Deployment::kDays; ++k) {
            out << w()->TagDatum(k)->text();
            for (int c = 1; c <= 3; ++c) out << column(w()->ZeitenList(k), c);
        }
        return out;
    };
    // The text typed here is not part of screen(). The refused run can therefore be compared with
    // the earlier screen even though the action itself fills the field.
    a.actions["show"] = {[w] {
                             w()->Lehrer1(1)->setText("T02");
                             w()->BevelButton1_Action();
                         },
                         {},
                         false};
    a.actions["page"] = {[w] { w()->Tagerechts_Action(); }, {}, false};
    return a;
}

// Any name not listed falls through to the deployment view, so a new window needs its own line
// here as well as a row in the table of heldFile_data().
Window windowNamed(const QString& name) {
    if (name == "Aufsichten") return areaBoard();
    if (name == "mndlPrfAufs") return prepRoomBoard();
    if (name == "schrPrfAufs") return examRoomBoard();
    if (name == "LehrerSperren") return teacherBlocks();
    return deploymentView();
}

}  // namespace

// Qt Test pairs the two slots by name: heldFile_data() supplies the rows, and heldFile() runs once
// for each of them with a new School.
class TestSupervisionLock : public QObject {
    Q_OBJECT
  private slots:
    void heldFile_data();
    void heldFile();
};

void TestSupervisionLock::heldFile_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("action");
    const QList<std::pair<const char*, QStringList>> table{
        {"Aufsichten", {"open", "save", "day", "page", "teacher"}},
        {"mndlPrfAufs", {"open", "save", "room", "page", "teacher", "drag"}},
        {"schrPrfAufs", {"open", "save", "day", "page", "teacher"}},
        {"LehrerSperren", {"open", "sperren", "teacher"}},
        {"mndlEinsatz", {"open", "show", "page"}},
    };
    // Each pair becomes a row of its own with a tag such as "Aufsichten: save", 22 in all, so one
    // case can be run alone by its tag.
    for (const auto& [window, actions] : table)
        for (const QString& action : actions)
            QTest::addRow("%s: %s", window, qPrintable(action)) << QString(window) << action;
}

void TestSupervisionLock::heldFile() {
    QFETCH(QString, window);
    QFETCH(QString, action);
    School school;
    Window w = windowNamed(window);
    const QString heldMessage = QStringLiteral("Datenbankfehler: ") + db::heldFileText();
    const QStringList tables{"SperrungLehrer", "SLtng"};

    // Opening is handled apart because there is no window yet to edit or to compare.
    if (action == "open") {
        HeldFile held(school.program, school.dialogs, tables);
        // Starts as true so that only an accessor that really refused can turn it to false.
        bool opened = true;
        QVERIFY2(held.act([&] { opened = w.open(); }), qPrintable(held.why()));
        QCOMPARE(school.dialogs.messages(), QStringList{heldMessage});
        QVERIFY(!opened);
        QVERIFY(windows::openWindows().isEmpty());
        QVERIFY(held.unchanged());
        held.release();
        // The accessor is called again after the refusal, which proves that the failed opening
        // left nothing behind that blocks the next one.
        QVERIFY2(held.act([&] { opened = w.open(); }), qPrintable(held.why()));
        QVERIFY(opened);
        return;
    }

    QVERIFY(w.open());
    w.edit();
    // Both snapshots are taken after the edit and before the file is held. They include the
    // unsaved entry, which must survive the refusal and then be stored by the retry.
    const QStringList screen = w.screen();
    const QStringList onScreen = w.onScreen ? w.onScreen() : QStringList();
    // value() returns a copy, and binding it to a const reference keeps that copy alive until the
    // end of the function.
    const Action& a = w.actions.value(action);
    HeldFile held(school.program, school.dialogs, tables);
    QVERIFY2(held.act(a.act), qPrintable(held.why()));
    QCOMPARE(school.dialogs.messages(), QStringList{heldMessage});
    QVERIFY(held.unchanged());
    QCOMPARE(w.screen(), screen);

    // The file is free again: the same action goes through.
    held.release();
    QVERIFY2(held.act(a.act), qPrintable(held.why()));
    QCOMPARE(held.messages(), 0);
    // Read actions end here: the retry must have changed the screen, and there is nothing stored
    // to compare.
    if (!a.stores) {
        QVERIFY(w.screen() != screen);
        return;
    }
    // A day, room or page change leaves other columns on screen. Going back makes stored() query
    // the columns that onScreen was recorded from; a save stays where it is and has no way back to
    // run.
    if (a.back) QVERIFY2(held.act(a.back), qPrintable(held.why()));
    // The expected value is the list recorded before the first attempt, not the current screen. An
    // entry lost from both the window and the file would otherwise go unnoticed.
    QCOMPARE(w.stored(), onScreen);
    QCOMPARE(w.onScreen(), onScreen);
}

// Supplies main() with a QApplication, which the widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSupervisionLock)
#include "tst_supervisionlock.moc"
