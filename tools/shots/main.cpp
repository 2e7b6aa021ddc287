// Saves pictures of the program's windows and of Qt's own dialogs, to be looked at after a
// change of a form or of the translations. Each picture is made on a small test database in
// a temporary program folder, with the shipped pictures.
//
//   build/tools/shots/quintara_shots OUTDIR [start] [jahrgabi] [jahrgseki] [masterdata]
//                                           [oralboard] [printwindows] [pruefdatenm]
//                                           [pruefdatens] [writtenboard] [supervision]
//                                           [writtencourses]
//                                           [timesheet] [changenotes] [about]
//                                           [pruefungn] [mndlpruefngen] [groupbuilders]
//                                           [committees] [couplings] [controls] [preview]
//                                           [calendars] [dialogs]
//
// A printout is pictured as its preview shows it, opened by the window's preview button.
//
// Without names it saves them all. It runs offscreen unless QT_QPA_PLATFORM says otherwise;
// run it under LANG=C and LANG=de_DE.UTF-8 to compare Qt's texts.

#include "calendar/ui/Calendar.h"
#include "calendar/ui/Calendar1.h"
#include "imports/TextImport.h"
#include "oral/AbiFixture.h"
#include "oral/SekiFixture.h"
#include "oral/ui/PruefungsgruppenAbi.h"
#include "oral/ui/PruefungsgruppenSEKI.h"
#include "oral/ui/SetzeMndl.h"
#include "oral/ui/mndlPrfAussch.h"
#include "printing/ui/sDrucken.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Windows.h"
#include "supervision/ui/mndlEinsatz.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/SampleDocument.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "update/ui/AboutWindow.h"
#include "widgets/Picture.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Autolistbox.h"
#include "widgets/ui/FormattedText.h"
#include "widgets/ui/ListBoxHeader.h"
#include "widgets/ui/PrintPreview.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/ShowMSG.h"
#include "widgets/ui/Textwindow1.h"
#include "widgets/ui/class_iOS_Button.h"
#include "written/ui/Kurslisten2.h"
#include "written/ui/SetzeSchrftl.h"
#include "written/ui/ZeitenSchrftl.h"
#include "yeargroups/StudentStore.h"
#include "yeargroups/YearGroupFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

namespace {

// Set once by main before the first shot; save() builds its paths from it.
QString outFolder;
// A failure is counted and the run usually goes on, so one missing picture does not cost the
// others. Main turns a count above zero into exit code 1.
int failures = 0;

// The name comes without an ending. Written paths go to standard output and errors to standard
// error, so the list of pictures can be piped on by itself.
void save(const QImage& image, const QString& name) {
    const QString file = QDir(outFolder).filePath(name + QStringLiteral(".png"));
    if (image.save(file)) {
        std::printf("%s\n", qPrintable(file));
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        ++failures;
    }
}

// A step that failed is counted as a picture that could not be written.
bool succeeded(bool ok, const char* step) {
    if (!ok) {
        std::fprintf(stderr, "%s failed\n", step);
        ++failures;
    }
    // Handing ok back lets a caller count a failure and leave in one condition, as in "if
    // (!succeeded(...)) return". Pointers can be passed too; null counts as failed.
    return ok;
}

// grab() renders the widget and its children without the window frame, and does not need the
// window to be visible on a screen.
void save(QWidget* widget, const QString& name) {
    save(widget->grab().toImage(), name);
}

// Selects a row of a list as a click on it does, so that a picture shows a chosen row.
void selectRow(const BaseWindow* w, const char* list, int row) {
    // Searching for the common base class finds both table and tree lists by their object name.
    auto* view = w->findChild<QAbstractItemView*>(QString::fromLatin1(list));
    // A list that is missing or too short is reported under its own name. The null test must stand
    // first, since the second half uses the view.
    if (!succeeded(view && row < view->model()->rowCount(), list)) return;
    // Moving the current row and selecting it in one call sends the selection signals, so the
    // window can react. No mouse event is involved, so code that listens for clicks does not run;
    // choose() is for that.
    view->selectionModel()->setCurrentIndex(
        view->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Presses a window's preview button and saves what the preview shows.
void savePreview(ScriptedDialogs& dialogs, const QString& name,
                 const std::function<void()>& press) {
    // The callback sets this flag from inside press(). It refers to locals of this function, so
    // the preview has to come up before press() returns, not later through the event loop.
    bool shown = false;
    dialogs.expectPreview([&] {
        shown = true;
        PrintPreview* preview = PrintPreview::get();
        preview->show();
        // A preview that does not appear in time is counted, but its picture is still taken, as it
        // may show what went wrong.
        if (!QTest::qWaitForWindowExposed(preview)) ++failures;
        save(preview, name);
        // Closing it here leaves no preview on the screen when the next button is pressed.
        preview->close();
    });
    press();
    // Without this test a button that opens nothing would go unnoticed, because the callback with
    // its own checks would not have run.
    if (!shown) {
        std::fprintf(stderr, "no preview for %s\n", qPrintable(name));
        ++failures;
    }
}

// The window is opened by class name and then looked up among the open ones. Null means that
// opening was refused or that no open window has exactly this class name; a subclass does not
// match. Callers must test for it.
BaseWindow* openWindow(const QString& windowClass) {
    if (!windows::open(windowClass)) return nullptr;
    for (BaseWindow* w : windows::openWindows())
        if (QLatin1String(w->metaObject()->className()) == windowClass) return w;
    return nullptr;
}

// Clicks the row whose cell in column reads text, as the user would.
void choose(QWidget* window, const char* listName, const QString& text, int column = 0) {
    // A list that is not found, or a text that is in no row, leaves the window as it is and counts
    // no failure, so a wrong text shows up only in the picture.
    auto* list = window->findChild<QAbstractItemView*>(QString::fromLatin1(listName));
    if (!list) return;
    const QAbstractItemModel* rows = list->model();
    // The first row whose cell equals the whole text wins; with duplicates the later ones cannot
    // be reached this way.
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QModelIndex cell = rows->index(r, column);
        if (cell.data().toString() != text) continue;
        // A row outside the visible part has a rectangle outside the viewport, and a click there
        // would miss it. Scrolling must therefore come before visualRect().
        list->scrollTo(cell);
        // Item views receive the mouse on their viewport, not on the view itself, and visualRect()
        // is in viewport coordinates too.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
        return;
    }
}

// The text of a cell of a list; empty when there is none.
QString cellText(QWidget* window, const char* listName, int row, int column) {
    auto* list = window->findChild<QAbstractItemView*>(QString::fromLatin1(listName));
    // A row or column that does not exist gives an invalid index, whose data reads as empty text,
    // so no range check is needed.
    return list ? list->model()->index(row, column).data().toString() : QString();
}

// A folder with one course list of students, as a school exports it.
QString courseListFolder(TestProgram& program, int students) {
    QDir(program.root()).mkpath(QStringLiteral("Kurslisten"));
    const QString folder = QDir(program.root()).filePath(QStringLiteral("Kurslisten"));
    QString text;
    const QStringList surnames{QStringLiteral("Yilmaz"),        QStringLiteral("Özdemir"),
                               QStringLiteral("von der Heide"), QStringLiteral("Müller"),
                               QStringLiteral("Schmidt"),       QStringLiteral("Becker")};
    // The running number keeps the names apart although six surnames repeat. Student 2 takes
    // surname 2 % 6 = 2 and becomes "von der Heide 2;Vorname 2;Ko;;3;0"; student 6 starts again
    // with Yilmaz.
    for (int i = 1; i <= students; ++i)
        text += QStringLiteral("%1 %2;Vorname %2;Ko;;%3;0\n")
                    .arg(surnames.at(i % surnames.size()))
                    .arg(i)
                    .arg(i % 6 + 1);
    // An empty result tells the caller that there is no course list; the failure has been counted
    // here already.
    if (!succeeded(
            NewFile::writeUtf8(QDir(folder).filePath(QStringLiteral("LK Mat 1 (Ab).txt")), text) ==
                NewFile::WriteResult::Written,
            "course list"))
        return {};
    return folder;
}

// The year-group fixture of the window tests, on a day without the new-students warning.
struct Run {
    // The members are ready when this body starts, the program first, because it is declared
    // first; at the end they go in the reverse order, so the scripted dialogs are gone before the
    // program folder.
    Run() {
        fixture::build(program);
        // The date is replaced by a fixed day, so the pictures do not change with the day of the
        // run.
        yeargroups::today() = [] { return QDate(2025, 3, 1); };
        dialogs.allowMessages();
    }
    TestProgram program;
    ScriptedDialogs dialogs;
};

void startWindow() {
    Run run;
    BaseWindow* w = openWindow(QStringLiteral("Startfenster"));
    if (!w) return;
    // The row is clicked by its text, so the picture does not depend on where the list places it.
    choose(w, "AbiturList", QStringLiteral("Abi25"));
    save(w, QStringLiteral("start"));
}

void upperSchoolManager() {
    Run run;
    BaseWindow* w = openWindow(QStringLiteral("JahrgAbi"));
    if (!w) return;
    // The three leading letters become part of the file name, giving jahrgabi-Abi and
    // jahrgabi-PrL.
    for (const QString name : {"Abi25", "PrL25"}) {
        choose(w, "AbiturList", name);
        // Column 1 of the first row is read and then clicked by its text. This picks a student
        // without knowing a name, and skips the click when the year group has none.
        const QString first = cellText(w, "SchuelerList", 0, 1);
        if (!first.isEmpty()) choose(w, "SchuelerList", first, 1);
        save(w, QStringLiteral("jahrgabi-") + name.left(3));
    }
    // The load panel, whose behaviour comes with the import.
    if (auto* panel = w->findChild<QFrame*>(QStringLiteral("Rectangle1"))) panel->show();
    save(w, QStringLiteral("jahrgabi-panel"));
    // The panel was opened just for the picture and is hidden again before the import starts.
    if (auto* panel = w->findChild<QFrame*>(QStringLiteral("Rectangle1"))) panel->hide();

    // A new year group from a folder of course lists, its list sorted by a heading click.
    const QString folder = courseListFolder(run.program, 600);
    // These controls are looked up by object name, so renaming one in the form ends this shot at
    // the check below, counted as "import panel".
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("JgBezeichnungAbi1"));
    auto* kurse = w->findChild<QCheckBox*>(QStringLiteral("CheckKurse"));
    auto* neu = w->findChild<QPushButton*>(QStringLiteral("SchImport1"));
    if (folder.isEmpty() || !succeeded(name && kurse && neu, "import panel")) return;
    // Name and check box are filled in first, and the answers are laid ready before the click,
    // because the import asks for its folder and its confirmation while the click is being
    // handled.
    name->setText(QStringLiteral("Abi27"));
    kurse->setChecked(true);
    run.dialogs.expectFolder(folder);
    // The expected question contains the name typed above, so the two must be changed together.
    run.dialogs.expectDecision(QStringLiteral("Sollen Abi27daten wirklich importiert werden?"),
                               Choice::Action);
    QTest::mouseClick(neu, Qt::LeftButton);
    if (auto* list = w->findChild<QTreeView*>(QStringLiteral("SchuelerList"))) {
        // A heading takes clicks on its own viewport. The position is 5 pixels inside column 1,
        // wherever that column currently starts.
        QHeaderView* header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    }
    // The generated "von der Heide 2" is looked up in the shortened spelling "v.d.Heide 2".
    choose(w, "SchuelerList", QStringLiteral("v.d.Heide 2"), 1);
    save(w, QStringLiteral("jahrgabi-import"));
}

void lowerSchoolManager() {
    Run run;
    BaseWindow* w = openWindow(QStringLiteral("JahrgSEKI"));
    if (!w) return;
    choose(w, "SEKIList", QStringLiteral("SEKI24"));
    choose(w, "SchuelerList", QStringLiteral("Dahl"), 1);
    // The button is clicked once before the picture and once after it, so the picture shows the
    // window in the state that a single click leaves.
    if (auto* load = w->findChild<class_iOS_Button*>(QStringLiteral("DatLaden")))
        QTest::mouseClick(load, Qt::LeftButton);
    save(w, QStringLiteral("jahrgseki"));
    if (auto* load = w->findChild<class_iOS_Button*>(QStringLiteral("DatLaden")))
        QTest::mouseClick(load, Qt::LeftButton);

    // The same course lists added to the year group, which is then chosen again.
    const QString folder = courseListFolder(run.program, 600);
    // The tables are sized before the call: 3 rows of 4 cells, 201 of 12 and 51 of 4.
    // QStringList(4) means four empty texts, not one text reading 4.
    imports::Table daten(3, QStringList(4)), schdat(201, QStringList(12)),
        fachtausch(51, QStringList(4));
    if (folder.isEmpty() || !succeeded(imports::Listensuche(folder, QStringLiteral("UTF-8"),
                                                            {daten, schdat, fachtausch}),
                                       "course-list import"))
        return;
    // The year group is still selected from before, and choosing a selected row again changes no
    // selection. Clearing first makes the next click count as a new choice, so the added students
    // can appear.
    if (auto* years = w->findChild<QTreeWidget*>(QStringLiteral("SEKIList")))
        years->clearSelection();
    choose(w, "SEKIList", QStringLiteral("SEKI24"));
    choose(w, "SchuelerList", QStringLiteral("v.d.Heide 2"), 1);
    save(w, QStringLiteral("jahrgseki-import"));
}

void masterData() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    // The database has to be open before the first insert; the rows then go in directly, without
    // passing through any window.
    program.openDatabase();
    // Each entry is one teacher: code, name, form of address. The tuple types are spelled out
    // because the loop needs all elements of the list to have the same type.
    for (const auto& [code, name, salutation] :
         {std::tuple{"MEY", "Meyer", "Herr"}, std::tuple{"KOH", "Köhler", "Frau"},
          std::tuple{"VDY", "van Dyk", "Herr"}})
        program.insert(
            "Lehrer",
            {{"LehrerKuerzel", code}, {"LehrerName", name}, {"LehrerAnrede", salutation}});
    for (const auto& [code, name] :
         {std::pair{"Ma", "Mathematik"}, std::pair{"De", "Deutsch"}, std::pair{"Bio", "Biologie"}})
        program.insert("Faecher", {{"FachKuerzel", code}, {"Fachname", name}});
    for (const auto& [role, code, name, capacity] :
         {std::tuple{"s", "A1", "Aula", 120}, std::tuple{"v", "V2", "Bibliothek", 0},
          std::tuple{"as", "F1", "Flur", 0}})
        program.insert(
            "Raeume",
            {{"Art", role}, {"RaumKuerzel", code}, {"RaumName", name}, {"Kapaz", capacity}});
    // Enough rooms for the list to scroll.
    for (int i = 1; i <= 30; ++i)
        program.insert("Raeume", {{"Art", "m"},
                                  {"RaumKuerzel", QStringLiteral("R%1").arg(100 + i)},
                                  {"RaumName", QStringLiteral("Raum %1").arg(100 + i)},
                                  {"Kapaz", 0}});
    BaseWindow* w = openWindow(QStringLiteral("LehrerFachRaum"));
    // A missing window and a missing tab panel end up in the same null test.
    auto* tabs = w ? w->findChild<QTabWidget*>(QStringLiteral("TabPanel1")) : nullptr;
    if (!tabs) return;
    // The first teacher is selected through its item; the count is tested because an empty tree
    // has no item 0.
    if (auto* teachers = w->findChild<QTreeWidget*>(QStringLiteral("LehrerList")))
        if (teachers->topLevelItemCount() > 0) teachers->topLevelItem(0)->setSelected(true);
    // The lists on tabs not yet shown exist already, so the rows can be chosen before the pages
    // are turned. The index starts at 0, so these are the second subject and the third room.
    selectRow(w, "FaecherList", 1);
    selectRow(w, "RaumList", 2);
    // One picture for each tab, numbered from 0; a tab added to the form gets its picture without
    // a change here.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        save(w, QStringLiteral("masterdata-tab%1").arg(tab));
    }
}

// The oral exam settings of a year group of each kind.
void oralSettings() {
    // Each kind gets a program folder and database of its own, dropped at the end of the pass, so
    // nothing from one kind shows in the picture of the next.
    for (const char* kind : {"Abi", "PrL", "SEKI"}) {
        TestProgram program;
        ScriptedDialogs dialogs;
        dialogs.allowMessages();
        ExamFixture f(program.openDatabase());
        // R101 is entered in the master list too, while R102, V1 and Flur are given to the year
        // group alone, so the room list shows both cases.
        f.masterRoom(QStringLiteral("R101"), QStringLiteral("m"));
        f.yearGroup(QStringLiteral("%1 2026").arg(QLatin1String(kind)), QLatin1String(kind))
            .oralDays({QStringLiteral("11.05.2026"), QStringLiteral("12.05.2026")})
            .rooms(QStringLiteral("m"), {QStringLiteral("R101"), QStringLiteral("R102")})
            .rooms(QStringLiteral("v"), {QStringLiteral("V1")})
            .rooms(QStringLiteral("am"), {QStringLiteral("Flur")});
        // The year group is complete before it is made current, and it is made current before the
        // window opens.
        f.makeCurrent();
        if (BaseWindow* w = openWindow(QStringLiteral("PruefdatenM"))) {
            selectRow(w, "RaumList", 1);
            save(w, QStringLiteral("pruefdatenm-") + QLatin1String(kind));
        }
    }
}

// The student exam subjects editor of an Abitur and a lower-secondary year group, a student
// chosen.
void studentSubjects() {
    // The same data is built for both kinds, so the two pictures differ by what the window makes
    // of the kind.
    for (const char* kind : {"Abi", "SEKI"}) {
        TestProgram program;
        ScriptedDialogs dialogs;
        dialogs.allowMessages();
        ExamFixture f(program.openDatabase());
        for (const auto& [code, name] :
             {std::pair{"Mat", "Mathematik"}, std::pair{"Deu", "Deutsch"},
              std::pair{"Eng", "Englisch"}, std::pair{"Bio", "Biologie"}})
            f.subject(QLatin1String(code), QLatin1String(name));
        f.yearGroup(QStringLiteral("%1 2026").arg(QLatin1String(kind)), QLatin1String(kind));
        // The course keys are kept because the student refers to them: PF1, L1 and KursNummer1
        // together describe the first subject, and the key must be that of the matching course.
        const qint64 ma = f.course(QStringLiteral("Mat"), QStringLiteral("MUE"));
        const qint64 de = f.course(QStringLiteral("Deu"), QStringLiteral("BER"));
        const qint64 en = f.course(QStringLiteral("Eng"), QStringLiteral("SCH"));
        const qint64 bi = f.course(QStringLiteral("Bio"), QStringLiteral("KRA"));
        // This student has four subjects filled in, each with teacher and course, and is the one
        // chosen for the picture.
        f.student(QStringLiteral("Alt"), QStringLiteral("Anna"),
                  {{"Tutor", "MUE"},
                   {"Klasse", "10a"},
                   {"Abschl", "MSA"},
                   {"Praes", 2},
                   {"PF1", "Mat"},
                   {"L1", "MUE"},
                   {"KursNummer1", ma},
                   {"PF2", "Deu"},
                   {"L2", "BER"},
                   {"KursNummer2", de},
                   {"PF3", "Eng"},
                   {"L3", "SCH"},
                   {"KursNummer3", en},
                   {"PF4", "Bio"},
                   {"L4", "KRA"},
                   {"KursNummer4", bi}});
        // The second student has just a tutor, so the list also holds a record without subjects.
        f.student(QStringLiteral("von Berg"), QStringLiteral("Ben"), {{"Tutor", "BER"}});
        f.makeCurrent();
        if (BaseWindow* w = openWindow(QStringLiteral("Pruefungn"))) {
            // Surnames stand in column 1 of this list, so the text is compared there and not in
            // column 0.
            choose(w, "SchBox1", QStringLiteral("Alt"), 1);
            save(w, QStringLiteral("pruefungn-") + QLatin1String(kind));
        }
    }
}

// The oral exam record editor of an Abitur year group: a student with a placed exam, a
// sequence member, a group in the exam list; once as built and once resized.
void oralRecords() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    // The exams below cover the three cases in turn: one with committee, day, time and room; two
    // forming a sequence; two forming a group.
    ExamFixture f(program.openDatabase());
    f.subject(QStringLiteral("Mat"), QStringLiteral("Mathematik"));
    f.subject(QStringLiteral("Bio"), QStringLiteral("Biologie"));
    f.yearGroup(QStringLiteral("Abi 2026"))
        .oralDays({QStringLiteral("12.05.2026"), QStringLiteral("13.05.2026")})
        .rooms(QStringLiteral("m"), {QStringLiteral("R101"), QStringLiteral("R102")})
        .rooms(QStringLiteral("v"), {QStringLiteral("V1")});
    const qint64 anna = f.student(
        QStringLiteral("Alt"), QStringLiteral("Anna"),
        {{"Tutor", "MUE"}, {"SchSchule", "GYM"}, {"PF1", "Mat"}, {"PF2", "Deu"}, {"PF3", "Eng"}});
    const qint64 ben =
        f.student(QStringLiteral("von Berg"), QStringLiteral("Ben"), {{"Tutor", "BER"}});
    const qint64 cem = f.student(QStringLiteral("Cem"), QStringLiteral("Can"), {{"Tutor", "BER"}});
    const qint64 dora =
        f.student(QStringLiteral("Dorn"), QStringLiteral("Dora"), {{"Tutor", "MUE"}});
    f.exam(anna, QStringLiteral("Mat"))
        .committee(QStringLiteral("MUE"), QStringLiteral("BER"), QStringLiteral("KRA"))
        .placed(QStringLiteral("12.05.2026"), QStringLiteral("10.00"), QStringLiteral("R101"));
    // Anna already has the Mathematics exam from above, so this gives her a second one, which the
    // step button can reach. Ben is in the sequence with her.
    f.sequence({f.exam(anna, QStringLiteral("Bio")), f.exam(ben, QStringLiteral("Bio"))});
    f.group({f.exam(cem, QStringLiteral("Mat")), f.exam(dora, QStringLiteral("Mat"))});
    f.makeCurrent();
    if (BaseWindow* w = openWindow(QStringLiteral("mndlPruefngen"))) {
        choose(w, "SchuelerList", QStringLiteral("Alt"), 1);
        save(w, QStringLiteral("mndlpruefngen"));
        // The step moves on from the first exam shown; the next picture therefore shows the
        // following record of the same window, without a new choice in the list.
        if (auto* step = w->findChild<QPushButton*>(QStringLiteral("weiterPrf"))) step->click();
        save(w, QStringLiteral("mndlpruefngen-sequence"));
        w->resize(w->width() + 150, w->height() + 80);
        // Resizing posts layout and paint work; processing the events first makes sure the picture
        // shows the controls in their new places.
        QCoreApplication::processEvents();
        save(w, QStringLiteral("mndlpruefngen-resized"));
    }
}

// The written exam settings of an Abitur year group.
void writtenSettings() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    // The reference is kept because the loop further down adds rooms to the same year group. Their
    // last argument is i % 40, so A119 gets 39, A120 gets 0 and A130 gets 10.
    ExamFixture::YearGroup& year =
        f.yearGroup(QStringLiteral("Abi 2027"))
            .year(2027)
            .writtenDays({QStringLiteral("12.04.2027"), QStringLiteral("14.04.2027")})
            .supervisionTimes({QStringLiteral("08.00"), QStringLiteral("10.15")})
            .rooms(QStringLiteral("s"), {QStringLiteral("A101")}, 28)
            .rooms(QStringLiteral("s"), {QStringLiteral("A102")}, 30)
            .rooms(QStringLiteral("as"), {QStringLiteral("Flur")});
    // Enough rooms for the list to scroll.
    for (int i = 103; i <= 130; ++i)
        year.rooms(QStringLiteral("s"), {QStringLiteral("A%1").arg(i)}, i % 40);
    f.makeCurrent();
    if (BaseWindow* w = openWindow(QStringLiteral("PruefdatenS"))) {
        selectRow(w, "RaumList", 1);
        save(w, QStringLiteral("pruefdatens"));
    }
}

// The written-exam course editor with a course chosen, one of its courses split in two, and
// the split course editor for the two parts.
void writtenCourses() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    f.yearGroup(QStringLiteral("Abi 2027"))
        .writtenDays({QStringLiteral("12.04.2027")})
        .rooms(QStringLiteral("s"), {QStringLiteral("A101")}, 28);
    f.subject(QStringLiteral("Deu"), QStringLiteral("Deutsch"));
    const QStringList names = {"Adler", "Bauer", "Dorn", "Ernst", "Fuchs", "Graf", "Haas"};
    // Four subjects with three numbers make 12 courses, each with the seven students named above.
    // Number 10 beside 1 and 2 makes a difference between sorting as text and sorting as numbers
    // visible.
    for (const char* subject : {"Deu", "Mat", "Eng", "Bio"}) {
        for (const char* number : {"1", "2", "10"}) {
            // The key is needed at once: the students created next are put into the course through
            // KursNummer1.
            const qint64 key =
                f.course(QString::fromLatin1(subject),
                         // The widest of three capitals in the 35-pixel teacher column.
                         QLatin1String(subject) == QLatin1String("Mat") ? QStringLiteral("NOW")
                                                                        : QStringLiteral("MÜL"),
                         {{"KursArt", "K1"}, {"KursNr", number}, {"sLaenge", 4}, {"Zeit", "8.3"}});
            for (const QString& name : names)
                f.student(name, QStringLiteral("Mira"), {{"KursNummer1", key}});
        }
    }
    // A second course with the subject, teacher, kind and number of the first Deu course makes the
    // split. This part has its own three students and is already placed on a day and in a room.
    const qint64 part =
        f.course(QStringLiteral("Deu"), QStringLiteral("MÜL"),
                 {{"KursArt", "K1"}, {"KursNr", "1"}, {"Tag", "12.04.2027"}, {"Raum", "A101"}});
    for (const char* name : {"Ivers", "Jahn", "Klein"})
        f.student(QString::fromLatin1(name), QStringLiteral("Jo"), {{"KursNummer1", part}});
    f.makeCurrent();
    BaseWindow* w = openWindow(QStringLiteral("SchrftlPruefngen"));
    if (!w) return;
    // control() hands back the typed widget, which is used at once without a null test, so the
    // object names here must match the form.
    auto* list = w->control<QTableWidget>(QStringLiteral("KursBox"));
    // Rows count from 0. With the three Bio courses in rows 0 to 2, the two parts of the split
    // course are rows 3 and 4.
    list->selectRow(3);
    save(w, QStringLiteral("writtencourses"));
    // The split course editor for the two parts of "K1 Deu 1".
    list->selectionModel()->select(list->model()->index(4, 1),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->control<QPushButton>(QStringLiteral("KurseZeigen"))->click();
    // The button opens the second window itself, so it is looked up by type afterwards instead of
    // being opened here.
    if (BaseWindow* split = windows::find<Kurslisten2>()) {
        split->control<QTableWidget>(QStringLiteral("Kurs1"), 0)->selectRow(1);
        save(split, QStringLiteral("kurslisten2"));
    }
}

// The written time sheet on the rows of its courses, and the message window with its hints.
void timeSheet() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    f.yearGroup(QStringLiteral("Abi 2027")).writtenDays({QStringLiteral("12.04.2027")});
    for (const auto& [code, name] : {std::pair{"Deu", "Deutsch"}, std::pair{"Mat", "Mathematik"},
                                     std::pair{"Eng", "Englisch"}})
        f.subject(QLatin1String(code), QLatin1String(name));
    // Three subjects at two levels give six courses, all on the one written day and with 12
    // students entered.
    for (const char* code : {"Deu", "Mat", "Eng"})
        for (const char* level : {"eA", "gA"})
            f.course(QLatin1String(code), QStringLiteral("MÜL"),
                     {{"KursArt", level}, {"Tag", "12.04.2027"}, {"KursSchZ", 12}});
    f.makeCurrent();
    // qobject_cast passes null on and also gives null for another class, so one test covers both.
    auto* w = qobject_cast<ZeitenSchrftl*>(openWindow(QStringLiteral("ZeitenSchrftl")));
    if (!w) return;
    save(w, QStringLiteral("timesheet"));
    // The paper has to be set before the preview button is pressed, because the pages are laid out
    // during that press.
    printOnA4();
    // The button's action is called directly instead of clicking the button; the lambda copies the
    // window pointer, which stays valid while the window is open.
    savePreview(dialogs, QStringLiteral("timesheet-preview"), [w] { w->AutoButton2_Action(); });
    // The handler of the information sign is called directly; the message window it opens is then
    // looked up by its type.
    w->InfoKomp12_MouseDown();
    if (ShowMSG* message = windows::find<ShowMSG>()) {
        if (!QTest::qWaitForWindowExposed(message)) ++failures;
        save(message, QStringLiteral("timesheet-hints"));
    }
    // The enlarged picture comes last, so the preview and the hints are taken at the size the
    // window opened with.
    w->resize(w->width() + 200, w->height() + 100);
    QCoreApplication::processEvents();
    save(w, QStringLiteral("timesheet-enlarged"));
}

// The change-notes viewer on three pages of notes, as the update check shows it.
void changeNotes() {
    // Nothing below uses this object by name, but it must live to the end of the function: it
    // provides the test program's folder while the viewer is open.
    TestProgram program;
    // RTF writes letters outside ASCII as hexadecimal codes: \'c4 is Ä, \'fc is ü and \'e4 is ä.
    // The heading is centred by \qc and bold; \ql returns to the left margin. The doubled
    // backslashes are C++ escapes.
    QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24"
        "\\qc\\b Letzte \\'c4nderungen\\b0\\par\\ql";
    // Sixty paragraphs make the text long enough to run over several pages.
    for (int i = 1; i <= 60; ++i)
        rtf += "\\par Version " + QByteArray::number(i) +
               ": Pr\\'fcfungspl\\'e4ne werden schneller gedruckt.";
    rtf += "}";
    Textwindow1* viewer = Textwindow1::get();
    viewer->TestDisplay()->setRTF(rtf);
    viewer->setWindowTitle(QStringLiteral("Letzte Änderungen"));
    viewer->show();
    if (!QTest::qWaitForWindowExposed(viewer)) ++failures;
    save(viewer, QStringLiteral("changenotes"));
}

// The About window with its backup folder.
void aboutWindow() {
    TestProgram program;
    // The backup folder is set before the window is fetched, so that it is already there to be
    // shown, and it lies inside the test folder.
    globalsModule::g.SicherungsPfad = program.path(QStringLiteral("Sicherungskopien"));
    AboutWindow* about = AboutWindow::get();
    if (!QTest::qWaitForWindowExposed(about)) ++failures;
    save(about, QStringLiteral("about"));
}

// The oral placement board on its first day: two exams stored, one placed and not yet saved,
// the next one chosen in the exam list.
void oralBoard() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi26")
        .oralDays({"12.05.2026", "13.05.2026"})
        .grid(15, "08.00", "18.00")
        .rooms("m", {"R101", "R102", "R103", "K1", "R105", "R106", "R107", "R108"});
    // The students are created in this order, each with a key that the exams below use; student c
    // gets two single exams and students a and d one each besides their group.
    const qint64 a = f.student("Adler", "Anna"), b = f.student("Bauer", "Ben"),
                 c = f.student("Dorn", "Dana"), d = f.student("Ernst", "Eva");
    f.exam(c, "Bio").committee("Neu", "Bec", "Kle").placed("12.05.2026", "09.00", "R102");
    // Upper-case codes, as many schools have them: condensed to fit a room column.
    f.exam(d, "Ph").committee("HER", "HUB", "JOV").placed("12.05.2026", "08.00", "R101");
    f.exam(c, "Ge").committee("SOM", "WOF", "LEW");
    // The exam's number is kept because the board's list is searched by number, not by row; the
    // row depends on how the list is ordered.
    const qint64 placed = f.exam(a, "Ma").committee("Mül", "Sch", "Kra").number;
    const qint64 chosen = f.exam(b, "De").committee("Abc", "", "Kra").number;
    // The group has two members and a committee with an empty third place, so the list also shows
    // an incomplete one.
    f.group({f.exam(a, "En"), f.exam(d, "En")}).committee("Eng", "Fra", "");
    f.makeCurrent();
    auto* w = qobject_cast<SetzeMndl*>(openWindow(QStringLiteral("SetzeMndl")));
    if (!w) return;
    // The cell click on the next line places whichever exam is selected, so the selection must
    // come first.
    w->Pruefung()->selectRow(w->board().Pruefung.find(placed));
    w->Raum1_CellClick(3, 2);
    // Choosing another exam after the placement leaves the first one on the board, unsaved, and
    // shows the board's marks for the new choice.
    w->Pruefung()->selectRow(w->board().Pruefung.find(chosen));
    save(w, QStringLiteral("oralboard"));
}

// The widest three-letter codes in every cell of the supervision boards: twelve supervision
// times, so that the exam-room board's lists scroll, and a slot of every board filled with each.
void wideCodeBoards() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    const QString day = QStringLiteral("12.05.2025");
    QStringList times;
    // The times are 45 minutes apart, counted in minutes from midnight: 7:00, 7:45 and so on, up
    // to 420 + 495 = 915, which is 15:15.
    for (int i = 0; i < 12; ++i) times << DatumZeit::timeText(7 * 60 + 45 * i);
    // These are codes with broad capitals; the teachers are entered under them before the blocks
    // refer to them.
    const QStringList codes{"WWW", "MWM", "NOW", "MÜL"};
    for (const QString& code : codes) f.teacher(code);
    f.yearGroup("Abi25")
        .oralDays({day})
        .writtenDays({day})
        .supervisionTimes(times)
        .grid(15, "08.00", "18.00")
        .rooms("s", {"S1", "S2"}, 30)
        .rooms("as", {"Flur"})
        .rooms("am", {"Hof"})
        .rooms("v", {"V1"});
    // The shifted index rotates the codes through the places. With k = 0, S1 gets WWW, S2 MWM,
    // Flur NOW and Hof MÜL; with k = 1, S1 gets MWM. The blocks of kinds "am" and "v" use a
    // 15-minute grid from 8:00 to 10:45 instead of the supervision times.
    for (int k = 0; k < times.size(); ++k) {
        const QString slot = DatumZeit::timeText(8 * 60 + 15 * k);
        f.block(codes[k % 4], day, times[k], "ap", "S1");
        f.block(codes[(k + 1) % 4], day, times[k], "ap", "S2");
        f.block(codes[(k + 2) % 4], day, times[k], "as", "Flur");
        f.block(codes[(k + 3) % 4], day, slot, "am", "Hof");
        f.block(codes[k % 4], day, slot, "v", "V1");
    }
    // One leader entry for each exam room: S1 gets WWW and S2 gets MWM, so that cell is tested
    // with broad codes too.
    for (int k = 0; k < 2; ++k)
        f.insert("SLtng", {{"SLNummer", k + 1},
                           {"Jahrgang", "Abi25"},
                           {"Tag", day},
                           {"Raum", QStringLiteral("S%1").arg(k + 1)},
                           {"SL", codes[k]}});
    f.makeCurrent();
    for (const auto& [windowClass, oral, name] :
         {std::tuple{"schrPrfAufs", false, "examroomboard-widecodes"},
          std::tuple{"Aufsichten", false, "areaboard-written-widecodes"},
          std::tuple{"Aufsichten", true, "areaboard-oral-widecodes"},
          std::tuple{"mndlPrfAufs", true, "prepboard-widecodes"}}) {
        // The same window class serves the written and the oral side, and this switch tells it
        // which, so it must be set before the window opens.
        globalsModule::g.mndl = oral;
        if (BaseWindow* w = openWindow(QLatin1String(windowClass))) save(w, QLatin1String(name));
        // "Aufsichten" appears twice in the list. Resetting the windows makes the second pass open
        // a new one for the other side instead of meeting the first again.
        windows::reset();
    }
}

// The supervision boards of the large school: the area board of both sides, the exam-room and
// the preparation-room board and the teacher blocks of both sides, a teacher chosen in each;
// the deployment view of three teachers and its printout.
void largeSchoolBoards() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    // The returned record keeps the teachers' codes, which the deployment view further down needs.
    const ExamFixture::LargeSchool school = f.largeSchool();
    f.makeCurrent();
    for (const auto& [windowClass, oral, name] :
         {std::tuple{"Aufsichten", true, "areaboard-oral"},
          std::tuple{"Aufsichten", false, "areaboard-written"},
          std::tuple{"schrPrfAufs", false, "examroomboard"},
          std::tuple{"mndlPrfAufs", false, "prepboard"},
          std::tuple{"LehrerSperren", true, "teacherblocks-oral"},
          std::tuple{"LehrerSperren", false, "teacherblocks-written"}}) {
        globalsModule::g.mndl = oral;
        BaseWindow* w = openWindow(QLatin1String(windowClass));
        // A window that does not open is passed over, and the remaining boards are still pictured.
        if (!w) continue;
        // LehrerList is a tree in some of these windows and a table in others. findChild with a
        // type finds nothing for the other kind, so of this block and the next just the fitting
        // one acts.
        if (auto* teachers = w->findChild<QTreeWidget*>(QStringLiteral("LehrerList")))
            if (teachers->topLevelItemCount() > 2)
                QTest::mouseClick(teachers->viewport(), Qt::LeftButton, {},
                                  teachers->visualItemRect(teachers->topLevelItem(2)).center());
        // In a table the third row is selected directly; in a tree the third entry is clicked with
        // the mouse.
        if (auto* teachers = w->findChild<QTableWidget*>(QStringLiteral("LehrerList")))
            teachers->selectRow(2);
        save(w, QLatin1String(name));
        windows::reset();
    }

    // The last board in the loop left the switch on written, so it is set back to oral before the
    // deployment view opens.
    globalsModule::g.mndl = true;
    auto* deployment = qobject_cast<mndlEinsatz*>(openWindow(QStringLiteral("mndlEinsatz")));
    if (!deployment) return;
    // mid() gives at most three codes and fewer when the list is shorter; the loop below follows
    // its size.
    const QStringList shown = school.teachers.mid(0, 3);
    for (int i = 0; i < shown.size(); ++i) deployment->Lehrer1(i)->setText(shown[i]);
    // The names are typed into the fields first; the button then builds the view from them.
    deployment->BevelButton1()->click();
    save(deployment, QStringLiteral("deployment"));
    QTableWidget* list = deployment->LehrerList();
    // Each matching row is added to the selection without clearing it, so the rows of all teachers
    // shown are selected together when the preview is asked for.
    for (int r = 0; r < list->rowCount(); ++r)
        if (shown.contains(list->item(r, 0)->text()))
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    printOnA4();
    savePreview(dialogs, QStringLiteral("deployment-preview"),
                [deployment] { deployment->AutoButton3_Action(); });
}

void supervisionBoards() {
    largeSchoolBoards();
    wideCodeBoards();
}

// The two group builders. Upper secondary: a course chosen, its sequences, then its groups.
// Lower secondary: a course with a stored group, a student placed in a further group; then
// enlarged.
void groupBuilders() {
    {
        // The braces end the first school, with its dialogs, before the second one is built; each
        // brings its own test data.
        abitest::AbiSchool school;
        ScriptedDialogs dialogs;
        dialogs.allowMessages();
        auto* w =
            qobject_cast<PruefungsgruppenAbi*>(openWindow(QStringLiteral("PruefungsgruppenAbi")));
        if (!w) return;
        const QString course = QString::number(school.course[QStringLiteral("DeuG1")]);
        // The course is recognised by its number in column 0, because its row depends on the order
        // of the list.
        for (int r = 0; r < w->KursBox()->rowCount(); ++r)
            if (w->KursBox()->item(r, 0)->text() == course) w->KursBox()->selectRow(r);
        save(w, QStringLiteral("groupbuilder-abi"));
        // The same window is used again: the first picture shows the sequences, and this click
        // near the control's upper left corner turns to the groups.
        QTest::mouseClick(w->ZeigeGruppe(), Qt::LeftButton, {}, QPoint(10, 10));
        save(w, QStringLiteral("groupbuilder-abi-groups"));
    }
    sekitest::SekiSchool school;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    // The group is stored before the window opens, so it is there as existing data and not as an
    // edit.
    school.f.group({school.f.exam(school.heide, QStringLiteral("Deu")),
                    school.f.exam(school.vries, QStringLiteral("Deu"))});
    auto* w =
        qobject_cast<PruefungsgruppenSEKI*>(openWindow(QStringLiteral("PruefungsgruppenSEKI")));
    if (!w) return;
    // Numbers are compared as the text in column 0. The course has to be chosen before the
    // student, since the student list belongs to it.
    choose(w, "KursBox", QString::number(school.deu1));
    choose(w, "SchBox", QString::number(school.arnimDeu));
    // The click puts the student chosen on the line before into the group field.
    QTest::mouseClick(w->Gruppe2(15), Qt::LeftButton);
    save(w, QStringLiteral("groupbuilder-seki"));
    // The second picture keeps the placed student, so it shows that enlarging leaves the contents
    // in place.
    w->resize(w->size() + QSize(100, 100));
    QCoreApplication::processEvents();
    save(w, QStringLiteral("groupbuilder-seki-enlarged"));
}

// The exam committee editor on a subject with committees, and the printed committee list.
void committees() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    f.yearGroup(QStringLiteral("Abi25"))
        .oralDays({QStringLiteral("12.05.2025")})
        .rooms(QStringLiteral("m"), {QStringLiteral("R1")})
        .rooms(QStringLiteral("v"), {QStringLiteral("V1"), QStringLiteral("V2")});
    // The statement has no WHERE and so reaches each year group in the table; here there is just
    // the one created above.
    program.exec(QStringLiteral("UPDATE Jahrgaenge SET Faecher = 'Mat, Deu'"));
    f.subject(QStringLiteral("Mat"), QStringLiteral("Mathematik"));
    f.subject(QStringLiteral("Deu"), QStringLiteral("Deutsch"));
    for (const char* code : {"ABE", "BUR", "CEL", "DOR"}) f.teacher(QLatin1String(code));
    for (const char* room : {"V1", "V2"}) f.masterRoom(QLatin1String(room), QStringLiteral("v"));
    // This is a committee stored for the subject itself, with its preparation room; the exams
    // below carry committees of their own.
    f.insert(QStringLiteral("Ausschuss"), {{"AusschNummer", 1},
                                           {"Jahrgang", "Abi25"},
                                           {"FachKuerzel", "Mat"},
                                           {"Ref", "ABE"},
                                           {"Kor", "BUR"},
                                           {"Vrs", "CEL"},
                                           {"VorbRaum", "V1"}});
    const qint64 anna = f.student(QStringLiteral("Alt"), QStringLiteral("Anna"));
    const qint64 ben = f.student(QStringLiteral("Berg"), QStringLiteral("Ben"));
    const qint64 cem = f.student(QStringLiteral("Claus"), QStringLiteral("Cem"));
    // The three Mathematics exams have three different committees from the same four teachers:
    // ABE, BUR, CEL, then ABE, DOR, CEL, then DOR, ABE, BUR.
    f.exam(anna, QStringLiteral("Mat"))
        .committee(QStringLiteral("ABE"), QStringLiteral("BUR"), QStringLiteral("CEL"));
    f.exam(ben, QStringLiteral("Mat"))
        .committee(QStringLiteral("ABE"), QStringLiteral("DOR"), QStringLiteral("CEL"))
        .placed(QStringLiteral("12.05.2025"), QStringLiteral("10.00"), QStringLiteral("R1"));
    f.exam(cem, QStringLiteral("Mat"))
        .committee(QStringLiteral("DOR"), QStringLiteral("ABE"), QStringLiteral("BUR"));
    // A second subject with one committee member filled in, which the list must keep apart from
    // Mathematics.
    f.exam(anna, QStringLiteral("Deu")).committee(QStringLiteral("ABE"));
    f.makeCurrent();
    globalsModule::g.mndl = true;
    auto* w = qobject_cast<mndlPrfAussch*>(openWindow(QStringLiteral("mndlPrfAussch")));
    if (!w) return;
    choose(w, "Fachlist", QStringLiteral("Mat"));
    save(w, QStringLiteral("committees"));
    printOnA4();
    savePreview(dialogs, QStringLiteral("committees-preview"), [w] { w->AutoButton3_Action(); });
}

// The room coupling editor with two couplings sharing a deliberation room.
void roomCouplings() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    // A101 and A102 are coupled with the same room Bes1, while A103 belongs to no coupling, so the
    // picture shows used and free rooms together.
    f.yearGroup(QStringLiteral("Abi25"))
        .rooms(QStringLiteral("m"),
               {QStringLiteral("A101"), QStringLiteral("A102"), QStringLiteral("A103")})
        .coupling(QStringLiteral("K1"), QStringLiteral("A101"), QStringLiteral("Bes1"))
        .coupling(QStringLiteral("K2"), QStringLiteral("A102"), QStringLiteral("Bes1"));
    f.makeCurrent();
    if (BaseWindow* w = openWindow(QStringLiteral("Raumkoppl")))
        save(w, QStringLiteral("couplings"));
}

// The written placement board with 13 rooms: page 1 with one course placed and not yet saved,
// then page 2.
void writtenBoard() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    QStringList rooms;
    // The names run from A101 to A113.
    for (int i = 1; i <= 13; ++i) rooms << QStringLiteral("A%1").arg(100 + i);
    f.yearGroup("Abi26").writtenDays({"04.05.2026", "06.05.2026"}).rooms("s", rooms, 30);
    // The course sizes are set against rooms for 30: 24 fit, 31 do not. Courses bi and en are
    // placed already, while de, ma and ch are still open.
    const qint64 de = f.course("De", "Mül", {{"KursSchZ", 24}, {"KursArt", "P"}});
    const qint64 ma = f.course("Ma", "Sch", {{"KursSchZ", 31}});
    const qint64 bi =
        f.course("Bi", "Kra", {{"KursSchZ", 12}, {"Tag", "04.05.2026"}, {"Raum", "A102"}});
    const qint64 en =
        f.course("En", "Eng", {{"KursSchZ", 18}, {"Tag", "06.05.2026"}, {"Raum", "A101"}});
    const qint64 ch = f.course("Ch", "Neu", {{"KursSchZ", 9}});
    // Adler sits in both de and ma, so these two courses share an examinee. She also counts as one
    // of the two in de, which is why the list below names de once and the others twice.
    f.student("Adler", "Anna", {{"KursNummer1", de}, {"KursNummer2", ma}});
    // Two examinees each for the subject combinations, none shared.
    for (const qint64 course : {de, bi, bi, en, en, ch, ch})
        f.student("Berg", "Ben", {{"KursNummer1", course}});
    f.makeCurrent();
    auto* w = qobject_cast<SetzeSchrftl*>(openWindow(QStringLiteral("SetzeSchrftl")));
    if (!w) return;
    // Dragging is played in two steps: the row is picked up in the list here and dropped on a room
    // below. The row is found by the course number, as the order of the list is not known here.
    for (int r = 0; r < w->board().courses.size(); ++r)
        if (w->board().courses[r].cells[0] == QString::number(de)) w->board().listDragRow(r);
    w->RaumList_DropObject(3, w->ListBox1(), {QString::number(de)});
    save(w, QStringLiteral("writtenboard"));
    // This turns to the second page of rooms; the placement above was made on the first page and
    // is not yet stored.
    w->RaumRechts_Action();
    save(w, QStringLiteral("writtenboard-page2"));
    // The subject-combination document in the print preview.
    globalsModule::g.Faechernam = QStringList{"", "De", "Ma", "Bi", "En", "Ch", "Ku"};
    globalsModule::g.fachanzahl = 6;
    printType(11, QStringLiteral("Arial"));
    // The drawing is handed over as a function, so the renderer can supply its own painter and
    // page size; the request is read from the window each time it runs.
    const auto combinations = [w](QPainter*& gr, int pw, int ph) {
        Drucken::draw(written::combinations(w->combinationRequest()), gr, pw, ph);
    };
    // 595 by 842 points is an A4 page in portrait.
    if (!succeeded(Drucken::renderPreview(combinations, 595, 842), "the combinations' preview"))
        return;
    PrintPreview* preview = PrintPreview::get();
    preview->show();
    save(preview, QStringLiteral("writtenboard-combinations"));
    preview->close();
}

// The parent owns the label and deletes it, so the callers can drop the returned pointer.
QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(7);
    l->setFont(f);
    l->move(x, y);
    return l;
}

// Every shipped picture and every control of the widgets library on one sheet, with the
// start window's print buttons below.
void controlSheet() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    // The sheet owns the controls created with new below, so they go with it at the end. It is
    // declared after the program and is therefore destroyed while the program folder still exists.
    QWidget sheet;
    sheet.resize(1000, 850);
    sheet.setAutoFillBackground(true);

    // x and y are a writing position that moves from left to right and then down; rowHeight
    // remembers the tallest picture of the current row.
    int x = 10, y = 10, rowHeight = 0;
    const QDir pictures(program.path(QStringLiteral("resources")));
    // The pictures come from the folder, sorted by name, so a new one appears on the sheet without
    // a change here.
    for (const QString& file : pictures.entryList(QDir::Files)) {
        const QImage picture(pictures.filePath(file));
        // A picture takes at least 80 pixels to leave room for its caption, plus a gap of 14.
        // Small ones thus start at 10, 104, 198 and so on, ten to a row, before the limit of 990
        // wraps them.
        if (x + qMax(picture.width(), 80) > 990) {
            x = 10;
            y += rowHeight + 24;
            rowHeight = 0;
        }
        auto* shown = new QLabel(&sheet);
        shown->setPixmap(QPixmap::fromImage(picture));
        shown->setGeometry(x, y, picture.width(), picture.height());
        // The captions of pictures up to 34 high stand on one line, 36 below the top; a taller
        // picture pushes its own caption down.
        caption(&sheet, QFileInfo(file).baseName(), x, y + qMax(36, picture.height() + 2));
        x += qMax(picture.width(), 80) + 14;
        rowHeight = qMax(rowHeight, qMax(36, picture.height()));
    }

    y += rowHeight + 30;
    caption(&sheet, QStringLiteral("AutoButton: normal, pressed, disabled"), 10, y);
    x = 10;
    // Each picture is paired with the size of its button, which need not equal the picture's size.
    const QList<QPair<Picture*, QSize>> buttons = {
        {Pictures::Exit1(), {29, 22}},   {Pictures::DataIn(), {26, 26}},
        {Pictures::Print(), {30, 27}},   {Pictures::Screen1(), {28, 25}},
        {Pictures::DataDel(), {23, 26}}, {Pictures::ArrowButtonR(), {26, 26}},
        {Pictures::close(), {24, 24}},   {Pictures::loesch(), {16, 16}}};
    for (const auto& [picture, size] : buttons) {
        // Three buttons are made for each picture, one for each look. With the gaps of 4 and 14
        // the row is 814 pixels wide and stays within the sheet.
        for (char look : {'n', 'p', 'd'}) {
            auto* b = new AutoButton(&sheet);
            b->setGeometry(QRect(QPoint(x, y + 16), size));
            b->setBackdrop(picture);
            // The button is given its place and picture and then opened, before the pressed or
            // disabled look is put on it.
            b->Event_Open();
            // A press without a release leaves the button in its pressed look for the picture.
            if (look == 'p') b->Event_MouseDown(1, 1);
            if (look == 'd') b->disableMe();
            x += size.width() + 4;
        }
        x += 14;
    }

    y += 60;
    const struct {
        int size;
        const char* text;
        bool radio, on;
        QColor colour;
    } checks[] = {{11, "Schüler hinzufügen", false, false, Qt::black},
                  {11, "Schüler laden / hinzufügen", false, true, Qt::black},
                  {0, "Präsentation", false, true, QColor(0, 0, 255)},
                  {0, "mit Schullogo", false, true, QColor(239, 0, 0)},
                  {0, "10", true, false, Qt::black},
                  {0, "15", true, true, Qt::black}};
    x = 10;
    for (const auto& c : checks) {
        auto* b = new class_iOS_Button(&sheet);
        b->setGeometry(x, y, 230, 22);
        // The texts contain umlauts in UTF-8, so they are converted explicitly.
        b->Initialize(c.size, QString::fromUtf8(c.text), c.radio, Qt::black, c.colour);
        b->setValue(c.on);
        // Entries with a size of their own have long texts and get 240 pixels; the others get 130.
        x += c.size > 0 ? 240 : 130;
    }

    auto* alpha = new SelectCellLB(&sheet);
    // The table is exactly as large as its cells, 14 times 22 by 2 times 20, plus 2 for the frame.
    // With the scroll bars off, anything larger would be cut.
    alpha->setGeometry(10, y + 40, 14 * 22 + 2, 2 * 20 + 2);
    alpha->horizontalHeader()->hide();
    alpha->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alpha->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alpha->setRowCount(2);
    alpha->setColumnCount(14);
    alpha->horizontalHeader()->setDefaultSectionSize(22);
    alpha->verticalHeader()->setDefaultSectionSize(20);
    // The letters fill the first row up to N (i = 13) and continue with O in row 1, column 0. Z
    // lands in column 11, and the last two cells stay without an item.
    for (int i = 0; i < 26; ++i)
        alpha->setItem(i / 14, i % 14, new QTableWidgetItem(QString(QChar('A' + i))));
    alpha->Event_CellClick(1, 3, 5, 5);

    auto* rooms = new Autolistbox(&sheet);
    rooms->setGeometry(350, y + 40, 260, 190);
    rooms->rows()->setHeadings({QStringLiteral("Kürzel"), QStringLiteral("Raum")});
    // The rows are collected first and handed over in one step; after the move roomRows must not
    // be used again.
    TextRows::Rows roomRows = rooms->rows()->newRows();
    for (const char* code : {"R12", "A01", "B07", "PH1", "SP2", "MU", "K3", "R14"})
        roomRows.add({QString::fromLatin1(code), QStringLiteral("Raum ") + QLatin1String(code)});
    rooms->rows()->setRows(std::move(roomRows));
    // The heading is pressed before a row is chosen, so row 4 is counted in the order that the
    // press leaves.
    rooms->Event_HeaderPressed(0);
    rooms->selectRow(4);

    auto* times = new QTableWidget(3, 9, &sheet);
    times->setGeometry(10, y + 270, 969, 100);
    times->horizontalHeader()->hide();
    times->verticalHeader()->hide();
    times->verticalHeader()->setDefaultSectionSize(24);
    // The widths belong to the nine columns in order and add up to 920, within the table's 969.
    const QList<int> widths = {60, 40, 90, 140, 90, 90, 90, 170, 150};
    for (int c = 0; c < 9; ++c) times->setColumnWidth(c, widths[c]);
    auto* strip = new ListBoxHeader(&sheet);
    // One text for each column, in column order. They are added before the strip is attached to
    // the table, whose columns they label.
    for (const char* t : {"Fach", "Niv", "Termin", "Übergabe Prfaufg.", "Rüstzeit", "Lesezeit",
                          "Aufgaben", "Bes.Bearbeitungszeit", "Bearbeitungszeit"})
        strip->Add_Header(QString::fromUtf8(t));
    strip->Attach_to_Listbox(times);

    sheet.show();
    if (!QTest::qWaitForWindowExposed(&sheet)) ++failures;
    // The pointer over a room row shows its tint.
    QCursor::setPos(rooms->viewport()->mapToGlobal(QPoint(10, rooms->rowViewportPosition(2) + 5)));
    // The pointer has been moved over row 2 after the sheet was shown, because the global position
    // is known just from then on; the picture is taken with it there.
    const QImage shot = sheet.grab().toImage();

    // The start window is opened after the sheet has been grabbed, so it cannot cover it or take
    // the pointer away.
    BaseWindow* start = openWindow(QStringLiteral("Startfenster"));
    auto* printButtons = start ? start->findChild<QFrame*>(QStringLiteral("Rectangle1")) : nullptr;
    // Without the panel this is an empty image of height 0, so the combined picture then simply
    // has the size of the sheet.
    const QImage printPanel = printButtons ? printButtons->grab().toImage() : QImage();
    QImage combined(shot.width(), shot.height() + printPanel.height(), QImage::Format_RGB32);
    // The panel may be narrower than the sheet, and a new image holds undefined pixels; the fill
    // covers what the two pictures leave open.
    combined.fill(Qt::gray);
    {
        QPainter p(&combined);
        p.drawImage(0, 0, shot);
        if (!printPanel.isNull()) p.drawImage(0, shot.height(), printPanel);
    }
    save(combined, QStringLiteral("controls"));
}

// The overall written plan with twelve supervision times, as the written print window's
// preview button shows it for a printer with 18 pt margins and the left margin "links" 40.
void writtenPlanPreview() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture f(program.openDatabase());
    QStringList times;
    // Half-hour steps: i = 0 gives 7 + 0 and 30, so "07.30"; i = 1 gives "08.00"; i = 11 gives
    // "13.00". The field width of 2 with '0' adds the leading zero.
    for (int i = 0; i < 12; ++i)
        times << QStringLiteral("%1.%2")
                     .arg(7 + (i + 1) / 2, 2, 10, QChar('0'))
                     .arg(i % 2 ? 0 : 30, 2, 10, QChar('0'));
    f.yearGroup("Abi25")
        .year(2025)
        .writtenDays({"01.04.2025"})
        .rooms("s", {"Aula", "S1"}, 30)
        .rooms("as", {"Flur"})
        .supervisionTimes(times);
    f.subject("Mat", "Mathematik");
    const QStringList teachers{"MUE", "BER", "SCH", "KRA"};
    // Both rooms get a course of 20 and a supervision entry at each of the twelve times, so the
    // plan has no empty cells there.
    for (const QString room : {"Aula", "S1"}) {
        f.course("Mat", "MUE", {{"Tag", "01.04.2025"}, {"Raum", room}, {"KursSchZ", 20}});
        for (int k = 0; k < times.size(); ++k)
            f.block(teachers[k % 4], "01.04.2025", times[k], "ap", room);
    }
    // The index is shifted by one, so the corridor has another teacher than the rooms at the same
    // time: with k = 0, BER in the corridor and MUE in the rooms.
    for (int k = 0; k < times.size(); ++k)
        f.block(teachers[(k + 1) % 4], "01.04.2025", times[k], "as", "Flur");
    f.makeCurrent();
    printType(11, QStringLiteral("Arial"));
    // The stored print settings are replaced by fixed ones, so the picture does not depend on a
    // printer of the machine.
    globalsModule::g.gThePrintSettings = QStringLiteral(
        "Paper=A4;Width=595;Height=842;Orientation=Portrait;MarginLeft=18;MarginTop=18;"
        "MarginRight=18;MarginBottom=18");
    globalsModule::g.mndl = false;
    auto* w = qobject_cast<sDrucken*>(openWindow(QStringLiteral("sDrucken")));
    if (!succeeded(w, "the written print window")) return;
    // The margin and the choice of the plan are set in the window before its preview button is
    // pressed, as the printout is made from them.
    w->control<QLineEdit>(QStringLiteral("RandLi"))->setText(QStringLiteral("40"));
    w->dru(0)->setChecked(true);
    savePreview(dialogs, QStringLiteral("sdrucken-plan-twelve-times"),
                [w] { w->AutoButton3_Action(); });
}

// The oral and the written print window on a small year group, Abitur and lower secondary.
void printWindows() {
    // The year group has the same name in both passes; that is possible because each pass has its
    // own database.
    for (const QString kind : {"Abi", "SEKI"}) {
        TestProgram program;
        ScriptedDialogs dialogs;
        dialogs.allowMessages();
        ExamFixture f(program.openDatabase());
        for (const char* code : {"MUE", "BER", "SCH"}) f.teacher(code);
        f.yearGroup("Jg25", kind)
            .oralDays({"12.05.2025", "13.05.2025"})
            .writtenDays({"01.04.2025", "02.04.2025"})
            .rooms("m", {"R101", "R102"})
            .rooms("v", {"V12", "V03"})
            .rooms("s", {"Aula", "S1"}, 30);
        f.block("MUE", "01.04.2025", "08.00", "ap", "Aula");
        // The names test the sorting and the display: an umlaut at the start, a small prefix, and
        // an ß.
        for (const auto& [name, first, tutor] :
             {std::tuple{"Öztürk", "Can", "MUE"}, std::tuple{"Oels", "Eva", "BER"},
              std::tuple{"de Vries", "Jan", "BER"}, std::tuple{"Weiß", "Tom", "MUE"}})
            f.student(QString::fromUtf8(name), first,
                      {{"Tutor", tutor}, {"Klasse", "10a"}, {"Stufe", "10"}});
        // These texts appear in the print windows, so they are stored before the windows open.
        // Without a WHERE the statement reaches each year group; there is one.
        program.exec(
            "UPDATE Jahrgaenge SET Text1 = 'Bitte pünktlich erscheinen.', Text3 = 'Ausweis "
            "mitbringen'");
        f.makeCurrent();
        // The switch is set before each window, true for the oral and false for the written one;
        // the order of the two lines matters in both cases.
        globalsModule::g.mndl = true;
        if (BaseWindow* w = openWindow(QStringLiteral("mDrucken")))
            save(w, QStringLiteral("mdrucken-") + kind);
        globalsModule::g.mndl = false;
        if (BaseWindow* w = openWindow(QStringLiteral("sDrucken")))
            save(w, QStringLiteral("sdrucken-") + kind);
    }
    writtenPlanPreview();
}

// The print preview of a three-page printout, as opened and two zoom steps up.
void printPreview() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    // The font is chosen before rendering, since the page breaks depend on the size of the text.
    printType(11, QStringLiteral("Arial"));
    if (!succeeded(Drucken::renderPreview(SampleDocument::draw, 595, 842), "the preview")) return;
    PrintPreview* preview = PrintPreview::get();
    preview->show();
    save(preview, QStringLiteral("preview"));
    // Each call is one zoom step, so the second picture shows the same printout two steps larger.
    preview->plus1_Action();
    preview->plus1_Action();
    save(preview, QStringLiteral("preview-zoomed"));
}

// The month calendar with holidays, and the year calendar with holidays and school dates.
void calendars() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    // The folder of the file is made first, because writing a file does not create it. A failed
    // write is counted, and the pictures are still taken, without those dates.
    const auto write = [&](const QString& name, const QString& text) {
        QDir().mkpath(QFileInfo(program.path(name)).absolutePath());
        if (NewFile::writeUtf8(program.path(name), text) != NewFile::WriteResult::Written)
            ++failures;
    };
    // After the title each line holds year, name, first and last day. The 2012 entry begins on 21
    // December and so falls into the month pictured below; the 2024 entries are for the year
    // calendar.
    write(QStringLiteral("Ferien.txt"),
          QStringLiteral("Ferien\n2012;Weihnachten;21.12.2012;05.01.2013\n"
                         "2024;Ostern;25.03.2024;05.04.2024\n2024;Sommer;22.07.2024;30.08.2024\n"
                         "2024;Weihnachten;23.12.2024;06.01.2025\n"));
    // The school dates are kept in a file with the year in its name, and its lines have no year
    // field. Both files must be written before the calendars are fetched.
    write(QStringLiteral("Termine 2024.txt"),
          QStringLiteral("Termine\nKonferenz;15.03.2024;18.03.2024\n"
                         "Abitur;16.04.2024;19.04.2024\n"));
    Calendar* month = Calendar::get();
    // The month and the year are fixed by given days, so the pictures do not move on with the date
    // of the run.
    month->showMonthOf(DatumZeit::readDay(QStringLiteral("10.12.2012")));
    month->show();
    if (!QTest::qWaitForWindowExposed(month)) ++failures;
    save(month, QStringLiteral("calendar"));
    Calendar1* year = Calendar1::get();
    year->GetDate(DatumZeit::readDay(QStringLiteral("10.05.2024")));
    if (!QTest::qWaitForWindowExposed(year)) ++failures;
    save(year, QStringLiteral("yearcalendar"));
}

// Qt's own dialogs as the program shows them (their texts come from Qt's translations).
void qtDialogs() {
    TestProgram program;
    QFileDialog files(nullptr, QStringLiteral("Lehrerdatei wählen"), program.folder());
    // A dialog of the desktop is not a Qt widget, and grab() could not picture it. The option must
    // be set before the dialog is shown.
    files.setOption(QFileDialog::DontUseNativeDialog);
    // show() returns at once, while exec() would wait for someone to close the dialog.
    files.show();
    if (!QTest::qWaitForWindowExposed(&files)) ++failures;
    save(&files, QStringLiteral("dialog-file"));

    // The setup dialog works on this printer through a pointer, so the printer is declared first
    // and outlives it.
    QPrinter printer(QPrinter::HighResolution);
    QPageSetupDialog setup(&printer);
    setup.show();
    if (!QTest::qWaitForWindowExposed(&setup)) ++failures;
    save(&setup, QStringLiteral("dialog-pagesetup"));
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen when the application object is created, so the variable has to be set
    // before that. A value given by the user is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    // Closing a window here must not end the run.
    QObject::disconnect(&app, &QGuiApplication::lastWindowClosed, nullptr, nullptr);
    // The first argument is the program's own name and is dropped.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: quintara_shots OUTDIR [start] [jahrgabi] [jahrgseki] [masterdata] "
                     "[oralboard] [printwindows] [pruefdatenm] [pruefdatens] [writtenboard] "
                     "[timesheet] [changenotes] [about] "
                     "[supervision] [writtencourses] [pruefungn] [mndlpruefngen] "
                     "[groupbuilders] [committees] [couplings] [controls] [preview] [calendars] "
                     "[dialogs]\n");
        // Exit code 2 means a wrong call; 1 at the end means that something failed during the run.
        return 2;
    }
    // The folder is taken off the list, so what remains are the names of the wanted pictures.
    outFolder = args.takeFirst();
    QDir().mkpath(outFolder);
    // The names are those listed in the usage text above, which has to be kept in step by hand.
    // One name can stand for several pictures, as "supervision" does for both sets of boards.
    const QList<QPair<QString, std::function<void()>>> shots = {
        {QStringLiteral("start"), startWindow},
        {QStringLiteral("jahrgabi"), upperSchoolManager},
        {QStringLiteral("jahrgseki"), lowerSchoolManager},
        {QStringLiteral("masterdata"), masterData},
        {QStringLiteral("oralboard"), oralBoard},
        {QStringLiteral("printwindows"), printWindows},
        {QStringLiteral("pruefdatenm"), oralSettings},
        {QStringLiteral("pruefdatens"), writtenSettings},
        {QStringLiteral("writtenboard"), writtenBoard},
        {QStringLiteral("supervision"), supervisionBoards},
        {QStringLiteral("writtencourses"), writtenCourses},
        {QStringLiteral("timesheet"), timeSheet},
        {QStringLiteral("changenotes"), changeNotes},
        {QStringLiteral("about"), aboutWindow},
        {QStringLiteral("pruefungn"), studentSubjects},
        {QStringLiteral("mndlpruefngen"), oralRecords},
        {QStringLiteral("groupbuilders"), groupBuilders},
        {QStringLiteral("committees"), committees},
        {QStringLiteral("couplings"), roomCouplings},
        {QStringLiteral("controls"), controlSheet},
        {QStringLiteral("preview"), printPreview},
        {QStringLiteral("calendars"), calendars},
        {QStringLiteral("dialogs"), qtDialogs},
    };
    for (const auto& [name, shoot] : shots) {
        // The names select but do not order: the shots run in the order of the table, and a name
        // given twice runs once. With no names left, nothing is skipped.
        if (!args.isEmpty() && !args.contains(name)) continue;
        shoot();
    }
    return failures == 0 ? 0 : 1;
}
