// The written placement board window: its form, its opening per year-group kind and room
// count, drags between its real lists, a failed store on a day change, the close question, and
// the subject-combination panel (print run, options, abort key).

#include "printing/OralDocumentPages.h"
#include "printing/ui/PrintWindowParts.h"
#include "shell/ui/Windows.h"
#include "support/DropEvents.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/RowDrag.h"
#include "written/CourseEditor.h"
#include "written/CourseWindowTest.h"
#include "written/WrittenBoardFixture.h"
#include "written/ui/SchrftlPruefngen.h"
#include "written/ui/SetzeSchrftl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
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

const QString kNone = QStringLiteral("Keine Kombinationen gefunden!");
// Deu, Eng and Mat with two examinees each and none in common; Deu and Mat have a start time,
// Mat is stored on the first day in room A.
struct CombinationFixture : BoardFixture {
    qint64 deu = 0;
    CombinationFixture() {
        room("A", 30);
        deu = course("Deu", 2, {{"Zeit", "08.00"}});
        const qint64 eng = course("Eng", 2);
        const qint64 mat = course("Mat", 2, {{"Zeit", "09.00"}, {"Tag", kDay}, {"Raum", "A"}});
        for (qint64 c : {deu, deu, eng, eng, mat, mat}) student(c);
        g.Faechernam = QStringList{"", "Deu", "Eng", "Mat"};
        g.fachanzahl = 3;
        printOnA4();
    }
};

// The board's document as the printer gets it: the lines of its first page after the head.
QStringList combinationLines(SetzeSchrftl* w) {
    oraldoc::PagedRecorder recorder(QSize(595, 842));
    {
        QPainter painter(&recorder);
        Drucken::print.gPrintOkay = true;
        QPainter* gr = &painter;
        Drucken::draw(written::combinations(w->combinationRequest()), gr, 595, 842);
    }
    return oraldoc::Pages{recorder.pages()}.lines(0).mid(3);
}

// A click posted to the centre of a control, to be delivered by the next event processing.
void postClick(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            widget,
            new QMouseEvent(type, at, global, Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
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
    void courseNumberGivenToASplitOffCourse();
    void courseEditorPlacedACourseMeanwhile_data();
    void courseEditorPlacedACourseMeanwhile();
    void closeQuestion();
    void combinationPrintRun();
    void combinationOptions();
    void abortKey();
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

void TestSetzeSchrftl::courseNumberGivenToASplitOffCourse() {
    BoardFixture f;
    f.room("A", 30);
    f.room("B", 30);
    const qint64 bio = f.course("Bi", 3);
    const qint64 mat = f.course("Mat", 4);
    const qint64 deu1 = f.course("Deu", 2);
    const qint64 deu2 = f.course("Deu", 2, {{"Tag", kDay}, {"Raum", "A"}});
    for (const qint64 c : {bio, bio, bio, mat, mat, mat, mat, deu1, deu1, deu2, deu2}) f.student(c);
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    QCOMPARE(w->RaumList(0)->item(0, 0)->text(), QString::number(deu2));
    // The user places Biologie in room B.
    QVERIFY(drag(w->ListBox1(), 0, w->RaumList(1)));

    // In the course editor the two Deutsch courses are merged, and Mathematik is split: the
    // new part gets the number of the course merged away.
    QVERIFY(writtencourses::mergeCourses({deu1, deu2}));
    dialogs.expectDecision("Soll der Kurs wirklich in zwei Kurse aufgeteilt werden?",
                           Choice::Action);
    QVERIFY(writtencourses::splitCourse(mat, "2"));
    QCOMPARE(f.program.count("Kurse", "KursNummer = ? AND FachKuerzel = 'Mat'", {deu2}), 1);

    dialogs.expectMessage(
        "Ein angezeigter Kurs wurde inzwischen geändert und bleibt, wie gespeichert. Angezeigt "
        "wird jetzt der gespeicherte Stand.");
    w->speichern_Action();
    dialogs.verifyAllConsumed();
    QCOMPARE(f.placement(deu2), QStringLiteral("|"));
    QCOMPARE(f.placement(bio), kDay + "|B");
    // What is stored now: room A is empty, and the list holds the new part.
    QCOMPARE(w->RaumList(0)->rowCount(), 0);
    QCOMPARE(w->RaumList(1)->item(0, 0)->text(), QString::number(bio));
    QStringList listed;
    for (int r = 0; r < w->ListBox1()->rowCount(); ++r)
        listed << w->ListBox1()->item(r, 0)->text() + ' ' + w->ListBox1()->item(r, 1)->text();
    QVERIFY2(listed.contains(QString::number(deu2) + " Mat 1"), qPrintable(listed.join(", ")));
}

void TestSetzeSchrftl::courseEditorPlacedACourseMeanwhile_data() {
    // The board's ways of storing the shown day.
    QTest::addColumn<QString>("action");
    QTest::newRow("save button") << "save";
    QTest::newRow("day change") << "day";
    QTest::newRow("page change") << "page";
    QTest::newRow("filter change") << "filter";
}

void TestSetzeSchrftl::courseEditorPlacedACourseMeanwhile() {
    QFETCH(QString, action);
    BoardFixture f;
    for (int i = 1; i <= 13; ++i) f.room(QStringLiteral("S%1").arg(i), 30);
    const qint64 bio = f.course("Bi", 10);
    const qint64 che = f.course("Ch", 5);
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    QVERIFY(drag(w->ListBox1(), 0, w->RaumList(0)));
    // The course editor gives Chemie the shown day and the same room, and saves.
    SchrftlPruefngen* editor = SchrftlPruefngen::get();
    coursetest::selectCourses(editor, {che});
    editor->PrfTag()->setText(kDay);
    editor->PrfRaum()->setText("S1");
    editor->Sichern_Action();
    QCOMPARE(f.placement(che), kDay + "|S1");

    // Leaving by a day, page or filter change and coming back is the same action again.
    const auto act = [&](bool again) {
        if (action == "save") {
            w->speichern_Action();
        } else if (action == "day") {
            if (again) w->TagPopUp()->setCurrentIndex(0);
            w->TagPopUp()->setCurrentIndex(1);
        } else if (action == "page") {
            if (again) QTest::mouseClick(w->pushButton("RaumLinks"), Qt::LeftButton);
            QTest::mouseClick(w->pushButton("RaumRechts"), Qt::LeftButton);
        } else {
            if (again) w->KursPopup()->setCurrentIndex(0);
            w->KursPopup()->setCurrentIndex(1);
        }
    };
    dialogs.expectMessage(
        "Die Prüfungen am 04.05.2026 wurden inzwischen in einem anderen "
        "Fenster geändert. Diese Änderungen bleiben, wie gespeichert; alles "
        "andere ist gesichert.");
    act(false);
    dialogs.verifyAllConsumed();
    QCOMPARE(f.placement(che), kDay + "|S1");
    QCOMPARE(f.placement(bio), kDay + "|S1");
    if (action == "save" || action == "filter")
        QCOMPARE(w->RaumList(0)->rowCount(), 2);  // what is stored now
    act(true);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(f.placement(che), kDay + "|S1");
    QCOMPARE(f.placement(bio), kDay + "|S1");
    editor->close();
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

void TestSetzeSchrftl::combinationPrintRun() {
    CombinationFixture f;
    ScriptedDialogs dialogs;
    int beeps = 0;
    printwindow::beep() = [&] { ++beeps; };
    SetzeSchrftl* w = openBoard();
    QPushButton* fako = w->pushButton("FaKo");

    // A fresh board previews first; the preview's print button leads to the printer dialog.
    dialogs.expectPreview([&] {
        QCOMPARE(Drucken::print.Seitenzahl, 1);
        RecordingTarget page;
        {
            QPainter painter(&page);
            Drucken::print.p[0].paint(painter, {0, 0});
        }
        QVERIFY(page.textLines().contains("Deu, Eng, Mat"));
        Drucken::print.gPrintOkay = true;
    });
    dialogs.expectPrinter(false);
    QTest::mouseClick(fako, Qt::LeftButton);
    dialogs.verifyAllConsumed();
    QCOMPARE(Drucken::print.gPrintOkay, false);

    // Closed any other way: nothing is printed.
    dialogs.expectPreview();
    QTest::mouseClick(fako, Qt::LeftButton);
    dialogs.verifyAllConsumed();

    // The picture button switches the preview off: straight to the printer.
    QTest::mouseClick(w->control<AutoButton>("AutoButton1"), Qt::LeftButton);
    QVERIFY(!w->checkBox("CheckVorschau")->isChecked());
    const QString pdf = f.program.path("Fachkombinationen.pdf");
    dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        dynamic_cast<QPrinter*>(device)->setOutputFileName(pdf);
    });
    QTest::mouseClick(fako, Qt::LeftButton);
    dialogs.verifyAllConsumed();
    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(Drucken::print.gPrintOkay, false);
    if (const QByteArray dir = qgetenv("QUINTARA_PDF_DIR"); !dir.isEmpty())
        QFile::copy(pdf, QDir(QString::fromLocal8Bit(dir)).filePath("Fachkombinationen.pdf"));
    QTest::mouseClick(w->control<AutoButton>("AutoButton1"), Qt::LeftButton);
    QVERIFY(w->checkBox("CheckVorschau")->isChecked());

    // Without a page set-up the dialog comes first; cancelled, a beep and nothing else.
    g.gThePrintSettings.clear();
    dialogs.expectPageSetup(QString());
    QTest::mouseClick(fako, Qt::LeftButton);
    QCOMPARE(beeps, 1);
    QVERIFY(dialogs.messages().isEmpty());
}

void TestSetzeSchrftl::combinationOptions() {
    CombinationFixture f;
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    const QStringList all{"Dreierkombinationen:", "Deu, Eng, Mat"};
    QCOMPARE(combinationLines(w), all);
    // "nicht gesetzte": Mat is written on a day. Every course has the common start time, as
    // "Prüfungsbeginn sichern" gives it; that places none.
    f.program.exec(QStringLiteral("UPDATE Kurse SET Zeit = '08.30'"));
    w->checkBox("CheckBox1")->setChecked(true);
    dialogs.expectMessage(kNone);
    QCOMPARE(combinationLines(w), QStringList());
    dialogs.verifyAllConsumed();
    // "für den" the shown day: Mat is left out.
    w->checkBox("CheckBox1")->setChecked(false);
    w->checkBox("CheckBox2")->setChecked(true);
    dialogs.expectMessage(kNone);
    QCOMPARE(combinationLines(w), QStringList());
    dialogs.verifyAllConsumed();
    // Another day shown: Mat counts again, and Deu placed there but not saved counts too.
    w->TagPopUp()->setCurrentIndex(1);
    QCOMPARE(w->board().listDragRow(0), QStringList{QString::number(f.deu)});
    w->board().dropOnColumn(0, written::PlacementBoard::kFromList, {QString::number(f.deu)});
    QCOMPARE(w->board().columns[0].rows.size(), 1);
    QCOMPARE(combinationLines(w), all);
    w->speichern_Action();
    dialogs.expectMessage(kNone);
    QCOMPARE(combinationLines(w), QStringList());
}

void TestSetzeSchrftl::abortKey() {
    CombinationFixture f;
    ScriptedDialogs dialogs;
    SetzeSchrftl* w = openBoard();
    // Held before the press: nothing is found.
    QTest::keyPress(w, Qt::Key_Left);
    dialogs.expectMessage(kNone);
    QCOMPARE(combinationLines(w), QStringList());
    dialogs.verifyAllConsumed();
    QTest::keyRelease(w, Qt::Key_Left, Qt::NoModifier);
    QCOMPARE(combinationLines(w).size(), 2);

    // Pressed while the search runs: the poll sees it; a click meanwhile is swallowed.
    auto* preview = w->control<AutoButton>("AutoButton1");
    postClick(preview);
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier));
    dialogs.expectMessage(kNone);
    QCOMPARE(combinationLines(w), QStringList());
    dialogs.verifyAllConsumed();
    QVERIFY(w->checkBox("CheckVorschau")->isChecked());
    QCoreApplication::postEvent(
        w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true));
    QCoreApplication::processEvents();
    QVERIFY(w->Abbr());  // an auto-repeat release keeps the key down
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier));
    QVERIFY(!w->Abbr());
    // Outside a search the same click acts.
    postClick(preview);
    QCoreApplication::processEvents();
    QVERIFY(!w->checkBox("CheckVorschau")->isChecked());
}

QTEST_MAIN(TestSetzeSchrftl)
#include "tst_setzeschrftl.moc"
