// The deployment view: its form, how it opens, the teacher fields and columns, the day paging
// and its print.

#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "supervision/SupervisionTest.h"
#include "supervision/ui/mndlEinsatz.h"
#include "support/DrawnCell.h"
#include "support/ExamFixture.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/RowDrag.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using globalsModule::g;
using namespace supervisiontest;

namespace {

// Teachers ABE, KRA, MÜL, SCH and T01 to T16 in the master data.
struct School {
    // Members are built in this order and destroyed in reverse, so the program exists before the
    // fixture opens its database and outlives both the dialogs and the fixture.
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    // The four named codes go in backwards, so a list that shows ABE first has been sorted. The
    // grid gives 41 rows per day list: ten hours of four quarters, plus the row for 18.00 itself.
    explicit School(int days = 3) {
        for (const char* code : {"SCH", "MÜL", "KRA", "ABE"}) f.teacher(code);
        for (const QString& code : teacherCodes(16)) f.teacher(code);
        f.yearGroup("Abi25").oralDays(dayList(days)).grid(15, "08.00", "18.00");
    }
    // Rows and presets that the form is to show on opening have to be in place before this call,
    // because the form fills itself while it opens.
    mndlEinsatz* open() {
        f.makeCurrent();
        return mndlEinsatz::get();
    }
};

// The filled cells of a teacher column as "day/time:kind".
QStringList filled(mndlEinsatz* w, int c) {
    // Column 0 holds the times, and field Lehrer1(k) belongs to column k + 1. A block S at 08.15
    // on 01.06.2025 comes out as 01/08.15:S. Entries are ordered by day list, then by time row.
    // Hidden lists are read too, so every cell of column c needs an item.
    QStringList out;
    for (int k = 0; k < 6; ++k) {
        QTableWidget* list = w->ZeitenList(k);
        for (int r = 0; r < list->rowCount(); ++r)
            if (!list->item(r, c)->text().isEmpty())
                out << QStringLiteral("%1/%2:%3")
                           .arg(w->TagDatum(k)->text().left(2), list->item(r, 0)->text(),
                                list->item(r, c)->text());
    }
    return out;
}

// The flags add rows without clearing, so the old selection is dropped first and several codes end
// up selected together. The order of the codes has no effect, and a code that is not in the list
// is passed over silently.
void selectTeachers(mndlEinsatz* w, const QStringList& codes) {
    QTableWidget* list = w->LehrerList();
    list->clearSelection();
    for (int r = 0; r < list->rowCount(); ++r)
        if (codes.contains(list->item(r, 0)->text()))
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList labels(mndlEinsatz* w) {
    QStringList out;
    for (int k = 0; k < 6; ++k) out << w->TagDatum(k)->text();
    return out;
}

}  // namespace

class TestMndlEinsatz : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void opening_data();
    void opening();
    void presetTeachers_data();
    void presetTeachers();
    void formAndHeight();
    void teacherFieldsAndShowing();
    void pagingTheDays();
    void stripedTeacherListAndDrag();
    void print_data();
    void print();
    void previewThenPrint();
    void closing();
};

void TestMndlEinsatz::cleanup() {
    // The test's own School is already gone here. Closing what a test left open, even one that
    // stopped early at a failed check, keeps the next data row from starting with an old window.
    QVERIFY(windows::closeAll());
}

void TestMndlEinsatz::opening_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("shownLists");
    QTest::addColumn<bool>("paging");

    // The lists shown are the days, up to six. Paging is already offered at six days, when the
    // last list is just filled, and nine days still show only six lists.
    QTest::newRow("no exam day") << 0 << 0 << false;
    QTest::newRow("three days") << 3 << 3 << false;
    QTest::newRow("six days") << 6 << 6 << true;
    QTest::newRow("nine days") << 9 << 6 << true;
}

void TestMndlEinsatz::opening() {
    QFETCH(int, days);
    QFETCH(int, shownLists);
    QFETCH(bool, paging);

    School school(days);
    // Reset first, so that the check after opening proves that opening the form set it.
    g.mndl = false;
    mndlEinsatz* w = school.open();
    QVERIFY(g.mndl);
    QCOMPARE(w->windowTitle(), QString("Einsatz im mündlichen Abitur"));
    QCOMPARE(w->zelertag(), 0);
    QStringList shown = dayList(days).mid(0, 6);
    while (shown.size() < 6) shown << QString();
    QCOMPARE(labels(w), shown);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(w->ZeitenList(k)->isVisible(), k < shownLists);
        // A label stays visible even where its list is hidden for want of a day. isVisible also
        // requires the window itself to be shown, so this proves that opening shows it.
        QVERIFY(w->TagDatum(k)->isVisible());
        QCOMPARE(w->ZeitenList(k)->rowCount(), 41);
    }
    QCOMPARE(column(w->ZeitenList(0), 0).first(), QString("08.00"));
    QCOMPARE(column(w->ZeitenList(0), 0).last(), QString("18.00"));
    QCOMPARE(w->Tagelinks()->isVisible(), paging);
    QCOMPARE(w->Tagerechts()->isVisible(), paging);
    QCOMPARE(w->TageText1()->isVisible(), paging);
    // Every teacher of the master data, in byte order.
    const QStringList codes = column(w->LehrerList(), 0);
    QCOMPARE(codes.mid(0, 5), QStringList({"ABE", "KRA", "MÜL", "SCH", "T01"}));
    QCOMPARE(codes.size(), 20);
}

void TestMndlEinsatz::presetTeachers_data() {
    QTest::addColumn<QStringList>("le");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");

    QTest::newRow("never written") << QStringList(4) << QStringList() << QStringList();
    // An empty first code keeps the columns empty on opening, although SCH in the second place has
    // a block. The field itself still takes the code over.
    QTest::newRow("no first code")
        << QStringList({"", "SCH", "", ""}) << QStringList() << QStringList();
    QTest::newRow("three codes") << QStringList({"MÜL", "SCH", "KRA", ""})
                                 << QStringList({"01/08.00:P"}) << QStringList({"02/09.00:S"});
}

void TestMndlEinsatz::presetTeachers() {
    QFETCH(QStringList, le);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);

    School school;
    school.f.block("MÜL", "01.06.2025", "08.00", "P");
    school.f.block("SCH", "02.06.2025", "09.00", "S");
    g.Le = le;
    mndlEinsatz* w = school.open();
    for (int k = 0; k < 3; ++k) QCOMPARE(w->Lehrer1(k)->text(), le[k]);
    QCOMPARE(filled(w, 1), first);
    QCOMPARE(filled(w, 2), second);
    QVERIFY(filled(w, 3).isEmpty());
}

void TestMndlEinsatz::formAndHeight() {
    const ProgramFont font;
    School school;
    mndlEinsatz* w = school.open();
    QCOMPARE(w->content()->size(), QSize(843, 615));
    // The teacher list's rows are as high as every list's; the day lists keep their 13 pixels.
    QCOMPARE(w->LehrerList()->rowHeight(0), 18);
    QCOMPARE(w->ZeitenList(0)->rowHeight(0), 13);
    QCOMPARE(w->content()->minimumWidth(), 843);
    QCOMPARE(w->content()->maximumWidth(), 843);
    QCOMPARE(w->LehrerList()->geometry(), QRect(16, 15, 53, 519));
    QCOMPARE(w->ZeitenList(5)->geometry(), QRect(699, 24, 120, 510));
    QCOMPARE(w->st(5)->parentWidget(), w->Rectangle1());
    QCOMPARE(w->BevelButton1()->text(), QString("  Zeigen"));

    // 100 taller: the lists stretch, the labels stay, what lies below keeps its distance to
    // the bottom.
    w->content()->resize(843, 715);
    QCOMPARE(w->LehrerList()->geometry(), QRect(16, 15, 53, 619));
    QCOMPARE(w->ZeitenList(3)->geometry(), QRect(450, 24, 120, 609));
    QCOMPARE(w->TagDatum(3)->geometry(), QRect(451, 4, 96, 26));
    QCOMPARE(w->Lehrer1(2)->geometry(), QRect(225, 647, 54, 22));
    QCOMPARE(w->Rectangle1()->geometry(), QRect(388, 640, 430, 32));
    QCOMPARE(w->Tagerechts()->geometry(), QRect(750, 682, 24, 24));
    QCOMPARE(w->AutoButton4()->geometry(), QRect(802, 682, 29, 22));
}

void TestMndlEinsatz::teacherFieldsAndShowing() {
    School school;
    school.f.insert("SperrungLehrer", {{"SperrNummer", 90},
                                       {"LehrerKuerzel", "MÜL"},
                                       {"Jahrgang", "Abi24"},
                                       {"Tag", "02.06.2025"},
                                       {"vonZeit", "10.00"},
                                       {"Art", "v"}});  // another year group: shown
    school.f.block("MÜL", "01.06.2025", "8.15", "P");
    school.f.block("MÜL", "01.06.2025", "08.15", "S");   // stored later: wins
    school.f.block("MÜL", "03.06.2025", "07.55", "as");  // no time of the grid
    school.f.block("KRA", "03.06.2025", "12.00", "am");
    mndlEinsatz* w = school.open();

    // A press in a field takes the topmost selected teacher.
    selectTeachers(w, {"SCH", "MÜL"});
    QTest::mouseClick(w->Lehrer1(1), Qt::LeftButton);
    QCOMPARE(w->Lehrer1(1)->text(), QString("MÜL"));
    QVERIFY(filled(w, 2).isEmpty());  // shown only on "Zeigen"
    w->Lehrer1(2)->setText("kra");    // typed in another case: finds nothing
    w->BevelButton1()->click();
    // Nothing was put in the first field, and column 2 is filled all the same: unlike opening, the
    // button does not need a first code. The 07.55 block is missing because the grid begins at
    // 08.00 and has no row for it.
    QCOMPARE(filled(w, 2), QStringList({"01/08.15:S", "02/10.00:v"}));
    QVERIFY(filled(w, 3).isEmpty());
    QVERIFY(filled(w, 1).isEmpty());

    // No teacher selected: a press leaves the field as it is.
    w->LehrerList()->clearSelection();
    QTest::mouseClick(w->Lehrer1(2), Qt::LeftButton);
    QCOMPARE(w->Lehrer1(2)->text(), QString("kra"));
    w->Lehrer1(2)->setText("KRA");
    w->BevelButton1()->click();
    QCOMPARE(filled(w, 3), QStringList({"03/12.00:am"}));
}

void TestMndlEinsatz::pagingTheDays() {
    School school(8);
    school.f.block("MÜL", "07.06.2025", "08.00", "S");
    school.f.block("MÜL", "01.06.2025", "08.00", "P");
    g.Le = QStringList({"MÜL", "", "", ""});
    mndlEinsatz* w = school.open();
    QCOMPARE(filled(w, 1), QStringList({"01/08.00:P"}));

    w->Tagerechts_Action();
    // zelertag is the index of the first day shown, counted from 0, so index 6 is the seventh day,
    // 07.06.2025.
    QCOMPARE(w->zelertag(), 6);
    QCOMPARE(labels(w), QStringList({"07.06.2025", "08.06.2025", "", "", "", ""}));
    QCOMPARE(filled(w, 1), QStringList({"07/08.00:S"}));
    // After paging, lists without a day stay visible with their 41 rows, whereas on opening they
    // would be hidden.
    QVERIFY(w->ZeitenList(5)->isVisible());
    QCOMPARE(w->ZeitenList(5)->rowCount(), 41);

    // Another step would start at index 12, past the eight days, so the page stays where it is.
    w->Tagerechts_Action();
    QCOMPARE(w->zelertag(), 6);
    w->Tagelinks_Action();
    QCOMPARE(w->zelertag(), 0);
    QCOMPARE(labels(w), dayList(6));
    QCOMPARE(filled(w, 1), QStringList({"01/08.00:P"}));
}

void TestMndlEinsatz::stripedTeacherListAndDrag() {
    School school;
    mndlEinsatz* w = school.open();
    w->show();
    QTableWidget* list = w->LehrerList();
    selectTeachers(w, {"MÜL", "SCH"});  // rows 2 and 3
    const QImage shot = list->viewport()->grab().toImage();
    // The pixel is taken near the left edge, 3 pixels below the row's top. Viewport positions can
    // serve as image coordinates only at a device pixel ratio of 1.
    const auto colourOf = [&](int row) {
        return shot.pixelColor(4, list->rowViewportPosition(row) + 3);
    };
    QCOMPARE(colourOf(0), QColor(255, 235, 232));
    QCOMPARE(colourOf(1), QColor(Qt::white));
    QVERIFY(colourOf(2) != QColor(255, 235, 232));
    QCOMPARE(colourOf(4), QColor(255, 235, 232));

    // A drag carries the selected codes; the teacher fields take no drop.
    std::unique_ptr<QMimeData> data(RowDrag::dragData(list, 2));
    QVERIFY(data);
    const auto drag = RowDrag::readDrag(data.get());
    QVERIFY(drag);
    QCOMPARE(drag->texts, QStringList({"MÜL", "SCH"}));
    QVERIFY(!w->Lehrer1(0)->acceptDrops());
}

void TestMndlEinsatz::print_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("teachers");
    QTest::addColumn<int>("pages");

    // A day is printed even with no teacher selected, hence two pages for two days. Sixteen
    // teachers need two pages per day, so four. Without an exam day one page still comes out for
    // the three teachers selected.
    QTest::newRow("no teacher") << 2 << 0 << 2;
    QTest::newRow("16 teachers") << 2 << 16 << 4;
    QTest::newRow("no exam day") << 0 << 3 << 1;
}

void TestMndlEinsatz::print() {
    QFETCH(int, days);
    QFETCH(int, teachers);
    QFETCH(int, pages);

    School school(days);
    school.f.block("T01", "01.06.2025", "08.00", "P");
    school.f.block("T01", "01.06.2025", "08.15", "S");
    school.f.block("T16", "01.06.2025", "9.30", "am");
    printOnA4();
    mndlEinsatz* w = school.open();
    selectTeachers(w, teacherCodes(teachers));

    const QString pdf = school.program.path("einsatz.pdf");
    // Dialogs are scripted before the action, which runs them before it returns. The file name
    // ending in .pdf makes QPrinter write a PDF instead of using a printer. The cast holds only as
    // long as the device handed over is a QPrinter.
    school.dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        static_cast<QPrinter*>(device)->setOutputFileName(pdf);
    });
    w->AutoButton2_Action();
    QCOMPARE(PdfFile::pages(pdf), pages);
}

void TestMndlEinsatz::previewThenPrint() {
    School school(1);
    printType();
    mndlEinsatz* w = school.open();
    selectTeachers(w, {"ABE"});

    // Without a stored page set-up the dialog comes first; a cancelled one prints nothing.
    school.dialogs.expectPageSetup(QString());
    w->AutoButton3_Action();

    // The cancelled dialog stored nothing, so the set-up is asked for again. The callback runs
    // while the preview is open; setting gPrintOkay there stands for the user's wish to print,
    // which leads on to the printer dialog scripted below.
    school.dialogs.expectPageSetup(kA4).expectPreview([&] {
        QCOMPARE(Drucken::print.p.size(), 2);  // one page and the end mark
        Drucken::print.gPrintOkay = true;
    });
    const QString pdf = school.program.path("einsatz.pdf");
    school.dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        static_cast<QPrinter*>(device)->setOutputFileName(pdf);
    });
    w->AutoButton3_Action();
    QCOMPARE(PdfFile::pages(pdf), 1);
}

void TestMndlEinsatz::closing() {
    School school;
    school.f.makeCurrent();
    QVERIFY(windows::open("mndlEinsatz"));
    mndlEinsatz* w = windows::find<mndlEinsatz>();
    QVERIFY(w);
    w->AutoButton4_Action();
    QVERIFY(!windows::find<mndlEinsatz>());

    // A fresh form is opened to show that leaving the year group closes it too, again with no
    // question asked.
    mndlEinsatz::get();
    QVERIFY(globalsModule::setYearGroup(QString()));
    QVERIFY(!windows::find<mndlEinsatz>());
    QVERIFY(school.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestMndlEinsatz)
#include "tst_mndleinsatz.moc"
