// The written windows while another program holds the exam file: an opening is refused, a
// store or a change of what a window shows is refused, each with the one held-file message
// after one wait for the file; nothing stored changes and no list is emptied. Once the file is
// free, the same action stores what the window shows.

#include "oral/ExamSettings.h"
#include "oral/SettingsWindowTest.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/TextList.h"
#include "written/CourseWindowTest.h"
#include "written/ui/Kurslisten2.h"
#include "written/ui/PruefdatenS.h"
#include "written/ui/SchrftlPruefngen.h"
#include "written/ui/SetzeSchrftl.h"
#include "written/ui/ZeitenSchrftl.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>

using globalsModule::g;
using namespace settingstest;

namespace {

// Days are compared as text, so these must match the stored form exactly. kDay is the first entry
// of the day choice on the board and kDay2 the second, which is why index 1 stands for kDay2
// below.
const QString kDay = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("14.05.2025");
const QString kSplit = QStringLiteral("Soll der Kurs wirklich in zwei Kurse aufgeteilt");

// A year group with two written days, thirteen exam rooms (two pages on the board), the stored
// time sheet of seven rows, a placed course, one to place, a course of three to split and a
// split pair to show or merge.
struct School {
    // Keep this order of members: f is built from program.openDatabase(), so program has to exist
    // before it and is destroyed after it.
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f;
    // Course numbers as the fixture returns them. engA and engB share subject, teacher, kind and
    // KursNr, so the number is the one thing given here that tells them apart.
    qint64 deu = 0, mat = 0, engA = 0, engB = 0;

    // Courses are inserted before students because a student row carries the course number that
    // the insert returned.
    School() : f(program.openDatabase()) {
        QStringList rooms;
        for (int i = 1; i <= 13; ++i)
            rooms << QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
        // Thirteen rooms of kind "s", R01 to R13, padded to two digits, so i = 7 gives R07. Halle
        // has kind "as" and is not part of the 13 rooms the settings cases count.
        f.yearGroup("Abi25")
            .writtenDays({kDay, kDay2})
            .supervisionTimes({"08.00", "09.30"})
            .rooms("s", rooms, 30)
            .rooms("as", {"Halle"});
        f.teacher("MÜL", "Müller");
        for (const auto& [code, name] :
             {std::pair{"Deu", "Deutsch"}, std::pair{"Mat", "Mathe"}, std::pair{"Eng", "Englisch"}})
            f.subject(code, name);
        // R20 is a master room but not yet a room of the year group, so the settings window can
        // offer it for adding. Flur has another kind and must not turn up in that choice.
        f.masterRoom("R20", "s", 25);
        f.masterRoom("Flur", "a");
        // deu starts with a day and a room, mat with neither. Cases that place mat therefore see a
        // real change in its row, from no room to R01 or R05.
        deu = f.course("Deu", "MÜL",
                       {{"KursArt", "K1"}, {"KursNr", "1"}, {"Tag", kDay}, {"Raum", "R01"}});
        mat = f.course("Mat", "MÜL", {{"KursArt", "K1"}, {"KursNr", "1"}});
        engA = f.course("Eng", "MÜL", {{"KursArt", "K3"}, {"KursNr", "1"}});
        engB = f.course("Eng", "MÜL", {{"KursArt", "K3"}, {"KursNr", "1"}});
        // The student counts drive many expected numbers: deu has three, mat two (Dorn, Eck), engA
        // the same two, and engB one (Falk). Adding a student here changes the counts checked in
        // the split and merge cases.
        for (const char* name : {"Alt", "Berg", "Cem"})
            f.student(name, "X", {{"KursNummer1", deu}});
        for (const char* name : {"Dorn", "Eck"})
            f.student(name, "X", {{"KursNummer1", mat}, {"KursNummer2", engA}});
        f.student("Falk", "X", {{"KursNummer1", engB}});
        // Three subjects with two levels make six rows; the "Kun prakt." row below makes seven.
        // The time sheet cases count on exactly that number, before and after storing.
        for (const char* fach : {"Deu", "Mat", "Eng"})
            for (const char* level : {"eA", "gA"})
                f.insert("DatenSchrftl",
                         {{"Jahrgang", "Abi25"}, {"Fach", fach}, {"Niveau", level}, {"Tag", kDay}});
        f.insert("DatenSchrftl", {{"Jahrgang", "Abi25"}, {"Fach", "Kun prakt."}, {"Niveau", "gA"}});
        f.makeCurrent();
    }

    // Everything the written windows store.
    static inline const QStringList kTables{"Kurse",  "Schueler",   "DatenSchrftl",  "PruefRaeume",
                                            "Zeiten", "Jahrgaenge", "SperrungLehrer"};
};

// Gives day and room joined by a bar, for example "12.05.2025|R01", so one comparison checks both.
QString placement(qint64 course) {
    return rows("SELECT Tag, Raum FROM Kurse WHERE KursNummer = ?", {course});
}

// The board open, with the course to place dragged into the first room.
SetzeSchrftl* boardWithPlacedCourse(School& s) {
    // Imitates the mouse: the row is looked up by course number in column 0, its drag texts are
    // taken, and they are dropped on room list 0, which shows R01 at the start. mat has to be in
    // the list, since indexOf would give -1 otherwise. The returned window is ignored when this
    // serves as a prepare step, which std::function<void(School&)> permits.
    SetzeSchrftl* w = SetzeSchrftl::get();
    const int row = int(column(w->ListBox1(), 0).indexOf(QString::number(s.mat)));
    const QStringList texts = w->ListBox1_DragRow(row);
    w->RaumList_DropObject(0, w->ListBox1(), texts);
    return w;
}

SchrftlPruefngen* courseEditor(const QList<qint64>& selected) {
    // get() opens the window on first use and reaches the same open one later, so the checks see
    // what was typed before.
    SchrftlPruefngen* w = SchrftlPruefngen::get();
    coursetest::selectCourses(w, selected);
    return w;
}

// The split editor showing the pair, with the second course's student moved to the first.
Kurslisten2* splitEditor(School& s) {
    // The pair must be selected before the click, because the split editor shows the courses
    // chosen in the course editor.
    courseEditor({s.engA, s.engB})->KurseZeigen()->click();
    Kurslisten2* w = windows::find<Kurslisten2>();
    // List 1 holds engB, whose one student is Falk, so row 0 is him. Dragging from list 1 to list
    // 0 turns the counts 2/1 into 3/0; nothing is saved until Sichern is clicked.
    w->Kurs1(1)->selectRow(0);
    w->Kurs1_DragRow(1);
    w->Kurs1_DropObject(0);
    return w;
}

// One case: what is open and entered before the file is held, the action (tried while it is
// held and once more after), what the window shows after the refusal, and what the retry
// stored and shows.
struct Case {
    // Also used as the name of the test row, so it should be unique to tell failures apart.
    const char* name;
    // Runs once with the file still free, so it may open windows and write to the database.
    std::function<void(School&)> prepare;
    // Runs twice on the same School, so it must be repeatable. An answer to a dialog has to be
    // announced in here, not in prepare, so that both runs have one.
    std::function<void(School&)> act;
    // Called after the file has been released but before the retry, so what it sees is the state
    // the refusal left behind.
    std::function<void(School&)> kept;
    std::function<void(School&)> done;
};

// Builds a fresh list on each call. The rows of the test carry an index into it, so the order must
// not depend on anything that varies between calls.
QList<Case> cases() {
    // For cases whose action is the opening itself: the window must not exist beforehand, or the
    // check that the refusal left none would mean nothing.
    const auto nothing = [](School&) {};
    return {
        // The time sheet: the stored rows are never replaced by an empty sheet.
        {"Zeitplan öffnen", nothing, [](School&) { ZeitenSchrftl::get(); },
         [](School&) { QVERIFY(!windows::find<ZeitenSchrftl>()); },
         [](School&) {
             // find() looks for an open window without creating one, whereas get() would open it
             // and hide a failed retry.
             ZeitenSchrftl* w = windows::find<ZeitenSchrftl>();
             QVERIFY(w);
             QCOMPARE(w->Listbox1()->rowCount(), 7);
             // Storing the freshly opened sheet must leave seven rows: an empty sheet would give
             // fewer, and adding instead of replacing would give more.
             w->SchSpeichern_Action();
             QCOMPARE(rows("SELECT count(*) FROM DatenSchrftl"), QStringLiteral("7"));
         }},
        {"Zeitplan sichern",
         [](School&) { ZeitenSchrftl::get()->Listbox1()->item(0, 3)->setText("7.45 Raum 1"); },
         [](School&) { ZeitenSchrftl::get()->SchSpeichern_Action(); },
         [](School&) {
             QTableWidget* list = ZeitenSchrftl::get()->Listbox1();
             QCOMPARE(list->rowCount(), 7);
             QCOMPARE(list->item(0, 3)->text(), QStringLiteral("7.45 Raum 1"));
         },
         [](School&) {
             // Column 3 of the sheet is stored as Uebergabe. One match shows the typed text
             // reached its row alone, and the total below shows the other rows survived.
             QCOMPARE(rows("SELECT count(*) FROM DatenSchrftl WHERE Uebergabe = '7.45 Raum 1'"),
                      QStringLiteral("1"));
             QCOMPARE(rows("SELECT count(*) FROM DatenSchrftl"), QStringLiteral("7"));
         }},
        {"Zeitplan prüfen",
         [](School& s) {
             // The window is opened before the Bio course is added, so the sheet cannot contain it
             // yet. That gives the check something to add on the retry.
             ZeitenSchrftl::get()->Listbox1()->item(1, 4)->setText("8.00");
             s.f.course("Bio", "MÜL", {{"KursArt", "K1"}, {"KursSchZ", 2}});
         },
         [](School&) { ZeitenSchrftl::get()->VollstPruefen()->click(); },
         [](School&) {
             QTableWidget* list = ZeitenSchrftl::get()->Listbox1();
             QCOMPARE(list->rowCount(), 7);
             QCOMPARE(list->item(1, 4)->text(), QStringLiteral("8.00"));
         },
         [](School&) {
             // Seven rows plus the one for Bio make eight, both shown and stored. The typed 8.00
             // has to be stored along with them, not lost when the sheet is filled again.
             QCOMPARE(ZeitenSchrftl::get()->Listbox1()->rowCount(), 8);
             QCOMPARE(rows("SELECT count(*) FROM DatenSchrftl"), QStringLiteral("8"));
             QCOMPARE(rows("SELECT count(*) FROM DatenSchrftl WHERE Ruestzeit = '8.00'"),
                      QStringLiteral("1"));
         }},

        // The placement board: every change of day, page or filter stores first.
        {"Kurse setzen öffnen", nothing, [](School&) { SetzeSchrftl::get(); },
         [](School&) { QVERIFY(!windows::find<SetzeSchrftl>()); },
         [](School& s) {
             SetzeSchrftl* w = windows::find<SetzeSchrftl>();
             QVERIFY(w);
             // Only deu has a stored room, so it stands alone in the first list. Saving the
             // untouched board must write the same placement back.
             QCOMPARE(column(w->RaumList(0), 0), QStringList{QString::number(s.deu)});
             w->speichern_Action();
             QCOMPARE(placement(s.deu), kDay + "|R01");
         }},
        {"Kurse setzen: Tag", boardWithPlacedCourse,
         [](School&) { SetzeSchrftl::get()->TagPopUp()->setCurrentIndex(1); },
         [](School& s) {
             SetzeSchrftl* w = SetzeSchrftl::get();
             // The combo box has already moved to the second day when the store is refused, so it
             // has to be set back to match the board still shown.
             QCOMPARE(w->TagPopUp()->currentIndex(), 0);
             QCOMPARE(column(w->RaumList(0), 0),
                      (QStringList{QString::number(s.deu), QString::number(s.mat)}));
         },
         [](School& s) {
             // mat must be stored under the day that was being left, not the one chosen. Storing
             // after the switch would put it on kDay2.
             QCOMPARE(placement(s.mat), kDay + "|R01");
             QCOMPARE(SetzeSchrftl::get()->board().letztdat, kDay2);
         }},
        {"Kurse setzen: Räume", boardWithPlacedCourse,
         [](School&) { SetzeSchrftl::get()->RaumRechts_Action(); },
         [](School&) {
             SetzeSchrftl* w = SetzeSchrftl::get();
             // raumwahl is the number of the first room shown, counted from 1. The refused step
             // keeps it at 1; the successful one moves by a single room, so position 0 changes
             // from R01 to R02.
             QCOMPARE(w->board().raumwahl, qint64(1));
             QCOMPARE(w->Raum(0)->text(), QStringLiteral("R01"));
             QCOMPARE(w->RaumList(0)->rowCount(), 2);
         },
         [](School& s) {
             QCOMPARE(placement(s.mat), kDay + "|R01");
             QCOMPARE(SetzeSchrftl::get()->Raum(0)->text(), QStringLiteral("R02"));
         }},
        {"Kurse setzen: Auswahl", boardWithPlacedCourse,
         [](School&) { SetzeSchrftl::get()->KursPopup()->setCurrentIndex(1); },
         [](School&) {
             SetzeSchrftl* w = SetzeSchrftl::get();
             // The filter goes back to its first entry, under which all four courses are listed,
             // whether placed or not.
             QCOMPARE(w->KursPopup()->currentIndex(), 0);
             QCOMPARE(w->ListBox1()->rowCount(), 4);
         },
         [](School& s) {
             QCOMPARE(placement(s.mat), kDay + "|R01");
             // The second filter entry leaves two of the four courses, counted after mat has been
             // stored.
             QCOMPARE(SetzeSchrftl::get()->ListBox1()->rowCount(), 2);
         }},
        {"Kurse setzen: Speichern", boardWithPlacedCourse,
         [](School&) { SetzeSchrftl::get()->speichern_Action(); },
         [](School&) { QCOMPARE(SetzeSchrftl::get()->RaumList(0)->rowCount(), 2); },
         [](School& s) { QCOMPARE(placement(s.mat), kDay + "|R01"); }},

        // The course editor and the split editor: a failed change never empties the list.
        {"Kurse - Schüler öffnen", nothing, [](School&) { SchrftlPruefngen::get(); },
         [](School&) { QVERIFY(!windows::find<SchrftlPruefngen>()); },
         [](School&) { QCOMPARE(windows::find<SchrftlPruefngen>()->KursBox()->rowCount(), 4); }},
        {"Kurse - Schüler: Kurswahl",
         [](School& s) { courseEditor({s.deu})->Zeit1()->setText("9"); },
         [](School& s) { coursetest::selectCourses(SchrftlPruefngen::get(), {s.mat}); },
         [](School& s) {
             SchrftlPruefngen* w = SchrftlPruefngen::get();
             // The selection returns to deu together with its fields. The stored R01 and the typed
             // 9 both have to be there, so putting the selection back must not reload the course
             // over the typing.
             QCOMPARE(coursetest::selectedCourses(w), QList<qint64>{s.deu});
             QCOMPARE(w->PrfRaum()->text(), QStringLiteral("R01"));
             QCOMPARE(w->Zeit1()->text(), QStringLiteral("9"));
         },
         [](School& s) {
             SchrftlPruefngen* w = SchrftlPruefngen::get();
             QCOMPARE(coursetest::selectedCourses(w), QList<qint64>{s.mat});
             // mat has no room, so an empty field shows that the fields now belong to the newly
             // chosen course.
             QCOMPARE(w->PrfRaum()->text(), QString());
         }},
        {"Kurse - Schüler: Sichern",
         [](School& s) {
             SchrftlPruefngen* w = courseEditor({s.mat});
             w->PrfTag()->setText(kDay2);
             w->PrfRaum()->setText("R05");
         },
         [](School&) { press(SchrftlPruefngen::get(), "Sichern"); },
         [](School&) {
             QCOMPARE(SchrftlPruefngen::get()->PrfRaum()->text(), QStringLiteral("R05"));
         },
         [](School& s) { QCOMPARE(placement(s.mat), kDay2 + "|R05"); }},
        {"Kurse - Schüler: aufteilen",
         [](School& s) { courseEditor({s.deu})->Kursgr()->setText("1"); },
         [](School& s) {
             // Announced for each run, since the question is put again on the retry.
             s.dialogs.expectDecision(kSplit, Choice::Action);
             press(SchrftlPruefngen::get(), "Spalten");
         },
         [](School& s) {
             SchrftlPruefngen* w = SchrftlPruefngen::get();
             QCOMPARE(w->KursBox()->rowCount(), 4);
             QCOMPARE(coursetest::selectedCourses(w), QList<qint64>{s.deu});
         },
         [](School& s) {
             // deu keeps one of its three students, as typed in Kursgr, and the rest go to a new
             // course. The list therefore grows from four to five and KursSchZ of deu becomes 1.
             QCOMPARE(SchrftlPruefngen::get()->KursBox()->rowCount(), 5);
             QCOMPARE(rows("SELECT KursSchZ FROM Kurse WHERE KursNummer = ?", {s.deu}),
                      QStringLiteral("1"));
         }},
        {"Kurse - Schüler: zusammenfassen",
         [](School& s) {
             courseEditor({s.engA, s.engB});
         },
         [](School&) { press(SchrftlPruefngen::get(), "Spalten1"); },
         [](School& s) {
             SchrftlPruefngen* w = SchrftlPruefngen::get();
             QCOMPARE(w->KursBox()->rowCount(), 4);
             QCOMPARE(coursetest::selectedCourses(w), (QList<qint64>{s.engA, s.engB}));
         },
         [](School& s) {
             // The merged course keeps the number of engA: 2 + 1 students give 3, and the list
             // shrinks from four rows to three.
             QCOMPARE(SchrftlPruefngen::get()->KursBox()->rowCount(), 3);
             QCOMPARE(rows("SELECT KursSchZ FROM Kurse WHERE KursNummer = ?", {s.engA}),
                      QStringLiteral("3"));
         }},
        {"Geteilte Kurse öffnen",
         [](School& s) {
             courseEditor({s.engA, s.engB});
         },
         [](School&) { SchrftlPruefngen::get()->KurseZeigen()->click(); },
         [](School&) {
             QVERIFY(!windows::find<Kurslisten2>());
             QCOMPARE(SchrftlPruefngen::get()->KursBox()->rowCount(), 4);
         },
         [](School&) {
             Kurslisten2* w = windows::find<Kurslisten2>();
             QVERIFY(w);
             // The sum of both lists is 2 + 1 = 3, so no student of the pair is missing or shown
             // twice.
             QCOMPARE(w->Kurs1(0)->rowCount() + w->Kurs1(1)->rowCount(), 3);
         }},
        {"Geteilte Kurse sichern", splitEditor,
         [](School&) { windows::find<Kurslisten2>()->Sichern()->click(); },
         [](School&) {
             const Kurslisten2* w = windows::find<Kurslisten2>();
             // The two windows differ on purpose here: the split editor keeps the unsaved move as
             // 3/0, while the course editor still shows the stored counts. Its rows run Deu, Eng,
             // Eng, Mat.
             QCOMPARE(w->AnzK(0)->text() + "/" + w->AnzK(1)->text(), QStringLiteral("3/0"));
             QCOMPARE(column(SchrftlPruefngen::get()->KursBox(), 3),
                      (QStringList{"3", "2", "1", "2"}));
         },
         [](School& s) {
             QCOMPARE(rows("SELECT KursNummer1 FROM Schueler WHERE Name = 'Falk'"),
                      QString::number(s.engA));
             // After the save the course editor has to follow: the Eng rows change from 2 and 1 to
             // 3 and 0. The emptied course stays in the list.
             QCOMPARE(column(SchrftlPruefngen::get()->KursBox(), 3),
                      (QStringList{"3", "3", "0", "2"}));
         }},

        // The settings: each change is stored at once; its list follows only what was stored.
        {"Einstellungen öffnen", nothing, [](School&) { PruefdatenS::get(); },
         [](School&) { QVERIFY(!windows::find<PruefdatenS>()); },
         [](School&) {
             PruefdatenS* w = windows::find<PruefdatenS>();
             QVERIFY(w);
             QCOMPARE(rowCount(w->RaumList()), 13);
             QCOMPARE(items(w->sRaum1()), (QStringList{"", "R20"}));
         }},
        {"Einstellungen: Raum",
         [](School&) {
             PruefdatenS* w = PruefdatenS::get();
             choose(w->sRaum1(), "R20");
             w->Kapa()->setText("25");
         },
         [](School&) { press(PruefdatenS::get(), "RaumPlus"); },
         [](School&) { QCOMPARE(rowCount(PruefdatenS::get()->RaumList()), 13); },
         [](School&) {
             QCOMPARE(rowCount(PruefdatenS::get()->RaumList()), 14);
             QCOMPARE(rows("SELECT Kapaz FROM PruefRaeume WHERE RaumName = 'R20'"),
                      QStringLiteral("25"));
         }},
        {"Einstellungen: Tage löschen",
         [](School&) {
             selectRows(PruefdatenS::get()->TageList(), {kDay, kDay2});
         },
         [](School&) { press(PruefdatenS::get(), "AutoButton2"); },
         [](School&) {
             QCOMPARE(column(PruefdatenS::get()->TageList()), (QStringList{kDay, kDay2}));
             // The days are held in the list, in g.sTage and in the database. A refusal must leave
             // the first two in step with the third.
             QCOMPARE(g.sTage, (QStringList{kDay, kDay2}));
         },
         [](School&) {
             QCOMPARE(PruefdatenS::get()->TageList()->topLevelItemCount(), 0);
             QCOMPARE(rows("SELECT sTage FROM Zeiten"), QString());
         }},
        {"Einstellungen: Räume löschen",
         [](School&) {
             selectRows(PruefdatenS::get()->RaumList(), {"R12", "R13"});
         },
         [](School&) { press(PruefdatenS::get(), "AutoButton3"); },
         [](School&) { QCOMPARE(rowCount(PruefdatenS::get()->RaumList()), 13); },
         [](School&) {
             QCOMPARE(rowCount(PruefdatenS::get()->RaumList()), 11);
             // Thirteen rooms less R12 and R13 are eleven. The filter on kind "s" keeps Halle out
             // of the count.
             QCOMPARE(rows("SELECT count(*) FROM PruefRaeume WHERE RaumKuerzel = 's'"),
                      QStringLiteral("11"));
         }},
        {"Einstellungen: Aufsichtszeit",
         [](School&) { PruefdatenS::get()->von()->setText("10.15"); },
         [](School&) { press(PruefdatenS::get(), "AufsPlus"); },
         [](School&) {
             QCOMPARE(column(PruefdatenS::get()->AufsList()), (QStringList{"08.00", "09.30"}));
         },
         [](School&) {
             // All times sit in one field, joined by semicolons, with the new one after the two
             // that were there.
             QCOMPARE(rows("SELECT AufsZeiten FROM Zeiten"), QStringLiteral("08.00;09.30;10.15"));
             QCOMPARE(column(PruefdatenS::get()->AufsList()),
                      (QStringList{"08.00", "09.30", "10.15"}));
         }},
        {"Einstellungen: Aufsichtszeiten löschen",
         [](School&) {
             selectRows(PruefdatenS::get()->AufsList(), {"08.00", "09.30"});
         },
         [](School&) { press(PruefdatenS::get(), "AutoButton4"); },
         [](School&) {
             QCOMPARE(column(PruefdatenS::get()->AufsList()), (QStringList{"08.00", "09.30"}));
             QCOMPARE(g.ZeitenA, (QStringList{"08.00", "09.30"}));
         },
         [](School&) {
             QCOMPARE(PruefdatenS::get()->AufsList()->topLevelItemCount(), 0);
             QCOMPARE(rows("SELECT AufsZeiten FROM Zeiten"), QString());
         }},
        {"Einstellungen: Prüfungsbeginn",
         [](School&) { PruefdatenS::get()->schrBeginn()->setText("08.15"); },
         [](School&) { press(PruefdatenS::get(), "AutoButton5"); },
         [](School&) {
             QCOMPARE(PruefdatenS::get()->schrBeginn()->text(), QStringLiteral("08.15"));
         },
         [](School&) {
             QCOMPARE(rows("SELECT sBeginn FROM Jahrgaenge WHERE Jahrgang = 'Abi25'"),
                      QStringLiteral("08.15"));
         }},
        {"Einstellungen: Laden",
         [](School& s) {
             PruefdatenS::get();
             // The QFile is local, so it is closed and its content written out when prepare ends,
             // before the import reads it.
             QFile file(s.program.path("Raeume.txt"));
             QVERIFY(file.open(QIODevice::WriteOnly));
             file.write(examsettings::roomSetLines(examsettings::Side::Written,
                                                   {{"R20", "25"}, {"R21", "40"}}, {"11.00"},
                                                   {"Hof"})
                            .join('\n')
                            .toUtf8());
         },
         [](School& s) {
             s.dialogs.expectOpenFile(s.program.path("Raeume.txt"));
             press(PruefdatenS::get(), "Import");
         },
         [](School&) {
             PruefdatenS* w = PruefdatenS::get();
             // The import touches rooms and times, so both lists and g.ZeitenA are checked: a
             // refusal must not leave part of the file loaded.
             QCOMPARE(rowCount(w->RaumList()), 13);
             QCOMPARE(column(w->AufsList()), (QStringList{"08.00", "09.30"}));
             QCOMPARE(g.ZeitenA, (QStringList{"08.00", "09.30"}));
         },
         [](School&) {
             // Rooms and times are treated differently: the two rooms from the file replace the
             // thirteen shown, while 11.00 is added to the stored times.
             QCOMPARE(column(PruefdatenS::get()->RaumList()), (QStringList{"R20", "R21"}));
             QCOMPARE(rows("SELECT AufsZeiten FROM Zeiten"), QStringLiteral("08.00;09.30;11.00"));
             QCOMPARE(rows("SELECT count(*) FROM PruefRaeume WHERE RaumName IN "
                           "('R20', 'R21', 'Hof')"),
                      QStringLiteral("3"));
         }},
    };
}

}  // namespace

// Qt Test runs the private slots as tests, except heldFile_data, which it pairs with heldFile by
// name to supply the rows.
class TestWrittenLock : public QObject {
    Q_OBJECT
  private slots:
    void heldFile_data();
    void heldFile();
    void courseListFilledAgainBeforeAChange();
};

void TestWrittenLock::heldFile_data() {
    // The index is passed instead of the Case because a test column needs a type known to Qt's
    // meta-type system, which int already is.
    QTest::addColumn<int>("index");
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << i;
}

void TestWrittenLock::heldFile() {
    QFETCH(int, index);
    const Case c = cases().at(index);
    School s;
    c.prepare(s);
    // A failed QVERIFY or QCOMPARE inside a lambda leaves only that lambda. Without this test the
    // case would go on with a window that was never set up.
    if (QTest::currentTestFailed()) return;
    s.program.nextAction();
    // Must come after prepare, whose own writes would otherwise be refused or count as changes to
    // the tables compared later.
    HeldFile held(s.program, s.dialogs, School::kTables);
    QVERIFY2(held.act([&] { c.act(s); }), qPrintable(held.why()));
    // Counts the messages of the latest act() alone, hence 1 here and 0 after the retry. Two would
    // mean that one action ran into the held file twice.
    QCOMPARE(held.messages(), 1);
    // The file is released before the comparison and before kept, which may use the windows again.
    held.release();
    QVERIFY(held.unchanged());
    c.kept(s);
    if (QTest::currentTestFailed()) return;

    // The very same action, with no new preparation: it can succeed only if the refusal left the
    // entries in place.
    QVERIFY2(held.act([&] { c.act(s); }), qPrintable(held.why()));
    QCOMPARE(held.messages(), 0);
    c.done(s);
}

void TestWrittenLock::courseListFilledAgainBeforeAChange() {
    School s;
    SchrftlPruefngen* w = courseEditor({s.mat});
    w->PrfTag()->setText(kDay2);
    w->PrfRaum()->setText("R05");
    // A refill that fails (as after a split stored while the file became held) keeps the rows
    // and the choice.
    HeldFile held(s.program, s.dialogs);
    // The inner QVERIFY expects KursListNeu to report the failure by returning false; the outer
    // one checks the action as a whole.
    QVERIFY2(held.act([&] { QVERIFY(!w->KursListNeu()); }), qPrintable(held.why()));
    QCOMPARE(held.messages(), 1);
    QCOMPARE(w->KursBox()->rowCount(), 4);
    held.release();
    // The list may be out of date: the save fills it first, keeps the choice and the typed
    // fields, then stores them.
    const qint64 added = s.f.course("Bio", "MÜL", {{"KursArt", "K1"}});
    QVERIFY2(held.act([&] { press(w, "Sichern"); }), qPrintable(held.why()));
    QCOMPARE(held.messages(), 0);
    // Bio was added behind the window's back, so finding it in the list shows that the save
    // refilled the rows. The two checks after it show that the refill lost neither the choice of
    // mat nor the typed day and room.
    QVERIFY(column(w->KursBox(), 0).contains(QString::number(added)));
    QCOMPARE(coursetest::selectedCourses(w), QList<qint64>{s.mat});
    QCOMPARE(placement(s.mat), kDay2 + "|R05");
}

// Supplies main() with an application object, which the widgets need. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWrittenLock)
#include "tst_writtenlock.moc"
