// The exam committee editor through its controls: the form and its resizing, opening (with
// the clean-up), choosing a subject, taking teachers into the rows, "=", the three steps, the
// marker arrows, the help texts, the print of the committee list, closing and the openers.

#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "oral/ui/mndlPrfAussch.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/ExamFixture.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/ShowMSG.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;

namespace {

const QString kYear = QStringLiteral("Abi25");
// Subjects Mat, Deu and Phy (Phy missing from the subject master data); teachers ABE, BUR,
// CEL, DOR; preparation rooms V2 and V1; Mat committees 7 (ABE/BUR/CEL, room v1) and 9 (its
// duplicate, deleted at opening); Mat exams of ABE (two, one placed), of DOR, and of ABE in
// Deu.
struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    qint64 anna = 0, ben = 0, cem = 0;
    qint64 annaMat = 0, benMat = 0, cemMat = 0, annaDeu = 0;

    School() {
        f.yearGroup(kYear).year(2025);
        program.exec("UPDATE Jahrgaenge SET Faecher = 'Mat, Deu, Phy,' WHERE Jahrgang = ?",
                     {kYear});
        f.subject("Mat", "Mathematik");
        f.subject("Deu", "Deutsch");
        for (const char* code : {"ABE", "BUR", "CEL", "DOR"}) f.teacher(code);
        f.masterRoom("V2", "v");
        f.masterRoom("V1", "v");
        f.masterRoom("R1", "m");
        committee(7, "Mat", "ABE", "BUR", "CEL", "v1");
        committee(9, "Mat", "ABE", "BUR", "CEL", "v1");
        anna = f.student("Alt", "Anna");
        ben = f.student("Berg", "Ben");
        cem = f.student("Claus", "Cem");
        annaMat = f.exam(anna, "Mat").committee("ABE", "BUR", "CEL").number;
        benMat = f.exam(ben, "Mat")
                     .committee("ABE", "DOR", "CEL")
                     .placed("12.05.2025", "10.00", "R1")
                     .number;
        cemMat = f.exam(cem, "Mat").committee("DOR", "ABE", "BUR").number;
        annaDeu = f.exam(anna, "Deu").committee("ABE").number;
        f.makeCurrent();
        g.mndl = true;
    }

    void committee(qint64 number, const QString& subject, const QString& ref, const QString& kor,
                   const QString& vrs, const QString& room) {
        program.insert(QStringLiteral("Ausschuss"), {{"AusschNummer", number},
                                                     {"Jahrgang", kYear},
                                                     {"FachKuerzel", subject},
                                                     {"Ref", ref},
                                                     {"Kor", kor},
                                                     {"Vrs", vrs},
                                                     {"VorbRaum", room}});
    }

    QString carried(qint64 exam) {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT Korref, Vors, VorbRaum FROM Pruefungen WHERE PruefNummer = ?"),
            {exam});
        return q.next() ? q.text("Korref") + '/' + q.text("Vors") + '/' + q.text("VorbRaum")
                        : QStringLiteral("none");
    }

    mndlPrfAussch* open() {
        mndlPrfAussch* w = mndlPrfAussch::get();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("the editor did not become active");
        return w;
    }
};

QStringList selected(const QTreeWidget* list, int column) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) out << list->topLevelItem(i)->text(column);
    return out;
}

void choose(QTreeWidget* list, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text) {
            list->setCurrentItem(list->topLevelItem(i));
            return;
        }
    QFAIL(qPrintable("no row " + text));
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// "ref/kor/vrs/room/id" of row i.
QString rowText(mndlPrfAussch* w, int i) {
    return QStringList{w->Referent(i)->text(), w->Korref(i)->text(), w->Vorsitz(i)->text(),
                       w->PopRaum(i)->currentText(), w->AusID(i)->text()}
        .join('/');
}

}  // namespace

class TestMndlPrfAussch : public QObject {
    Q_OBJECT
  private slots:
    void form();
    void resizing();
    void opening();
    void choosingSubjects();
    void editingRows();
    void stepOne();
    void numberGivenAgainAfterCleanUp();
    void markerAndStepThree();
    void stepThreeExamNumberGivenAgain();
    void stepTwo();
    void helpTexts();
    void printedList();
    void closingAndOpeners();
};

void TestMndlPrfAussch::form() {
    School school;
    mndlPrfAussch* w = school.open();
    QCOMPARE(w->windowTitle(), " Mündliche Prüfungen - Prüfungsausschüsse");
    QCOMPARE(w->content()->size(), QSize(845, 508));
    QCOMPARE(w->controls<QLabel>("s").keys(),
             QList<int>({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}));
    QList<int> rows;
    for (int i = 0; i < 13; ++i) rows << i;
    for (const char* array : {"radio", "Referent", "Korref", "Vorsitz", "AusID", "PopRaum"})
        QCOMPARE(w->controls<QWidget>(array).keys(), rows);
    QCOMPARE(w->radio(8)->geometry(), QRect(217, 260, 26, 22));
    QCOMPARE(w->Referent(8)->geometry().top(), 261);
    for (int i = 0; i < 13; ++i) {
        QVERIFY(!w->AusID(i)->isVisible());
        QVERIFY(!w->AusID(i)->isEnabled());
        QCOMPARE(w->AusID(i)->text(), "ID");
        QCOMPARE(w->radio(i)->Backdrop(), Pictures::ausgangW());
        QVERIFY(!w->marked(i));
    }
    QVERIFY(w->Pruefung()->isColumnHidden(0));
    QCOMPARE(w->Pruefung()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(!w->gleich()->isDefault());

    // Tab: rows 10 to 12 come after the popups of rows 0 to 9 and "=", backwards.
    QWidget* at = w->gleich();
    at->setFocus();
    const QList<QWidget*> after{w->PopRaum(10), w->Vorsitz(10), w->Korref(10), w->Referent(10),
                                w->PopRaum(11)};
    for (QWidget* next : after) {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        QCOMPARE(at, next);
    }
}

void TestMndlPrfAussch::resizing() {
    School school;
    mndlPrfAussch* w = school.open();
    const QRect list = w->Pruefung()->geometry(), step1 = w->s(0)->geometry(),
                step3Button = w->Eintrag1()->geometry(), step2Button = w->Eintrag12()->geometry(),
                row12 = w->Referent(12)->geometry(), exit = w->AutoButton4()->geometry();
    w->resize(w->width() + 300, w->height() + 100);
    QCOMPARE(w->content()->width(), 900);  // no wider
    QCOMPARE(w->Pruefung()->geometry(), list.adjusted(0, 0, 0, 100));
    QCOMPARE(w->Fachlist()->height(), 491);
    QCOMPARE(w->s(0)->geometry(), step1.translated(0, 100));
    QCOMPARE(w->Eintrag1()->geometry(), step3Button.translated(0, 100));
    QCOMPARE(w->AutoButton4()->geometry(), exit.translated(0, 100));
    QCOMPARE(w->Rectangle1()->y(), 525);
    QCOMPARE(w->Eintrag12()->geometry(), step2Button);
    QCOMPARE(w->Eintrag13()->y(), 429);
    QCOMPARE(w->Referent(12)->geometry(), row12);
    w->resize(100, 100);
    QCOMPARE(w->content()->size(), QSize(845, 508));  // no smaller
}

void TestMndlPrfAussch::opening() {
    School school;
    school.f.teacher("NIX");
    mndlPrfAussch* w = school.open();
    // The duplicate went without a question.
    QCOMPARE(school.program.count("Ausschuss"), 1);
    QVERIFY(school.dialogs.shown.isEmpty());
    QCOMPARE(column(w->Fachlist(), 0), QStringList({"Mat", "Deu", "Phy"}));
    QCOMPARE(column(w->LehrerList1(), 0), QStringList({"ABE", "BUR", "CEL", "DOR", "NIX"}));
    QCOMPARE(column(w->LehrerList1(), 1), QStringList({"4", "2", "2", "2", ""}));
    // All subjects: each student once, in name order.
    QCOMPARE(column(w->Pruefung(), 1), QStringList({"Alt, Anna", "Berg, Ben", "Claus, Cem"}));
    QCOMPARE(w->Fachnam()->text(), QString());
    QCOMPARE(w->fach(), QString());
    QCOMPARE(w->PopRaum(4)->count(), 3);
    QCOMPARE(w->PopRaum(4)->itemText(1), "V1");
    QCOMPARE(w->PopRaum(4)->currentText(), QString());
    QVERIFY(!w->Fachlist()->currentItem() || !w->Fachlist()->currentItem()->isSelected());
}

void TestMndlPrfAussch::choosingSubjects() {
    School school;
    mndlPrfAussch* w = school.open();
    w->Referent(12)->setText("ungesichert");
    choose(w->Fachlist(), "Mat");
    QCOMPARE(w->fach(), "Mat");
    QCOMPARE(w->Fachnam()->text(), "Mathematik");
    // The stored committee (its room in another letter case), then DOR proposed.
    QCOMPARE(rowText(w, 0), "ABE/BUR/CEL/V1/7");
    QCOMPARE(rowText(w, 1), "DOR/ABE/BUR//");
    QCOMPARE(rowText(w, 12), "////");
    QCOMPARE(column(w->Pruefung(), 1), QStringList({"Alt, Anna", "Berg, Ben", "Claus, Cem"}));
    // The placed exam is bold and dark red, the others black.
    const QTreeWidgetItem* placed = w->Pruefung()->topLevelItem(1);
    QVERIFY(placed->font(1).bold());
    QCOMPARE(placed->foreground(2).color(), QColor(128, 0, 0));
    QCOMPARE(w->Pruefung()->topLevelItem(0)->foreground(1).color(), QColor(0, 0, 0));

    // A subject code missing from the subject master data: the message, then the code.
    school.dialogs.expectMessage("Konnte den Fachnamen zu 'Phy' nicht finden.");
    choose(w->Fachlist(), "Phy");
    QCOMPARE(w->Fachnam()->text(), "Phy");
    QCOMPARE(rowText(w, 0), "////");
    QCOMPARE(w->Pruefung()->topLevelItemCount(), 0);

    // Taking the selection away clears the rows only.
    choose(w->Fachlist(), "Mat");
    w->Fachlist()->clearSelection();
    QCOMPARE(rowText(w, 0), "////");
    QCOMPARE(w->Fachnam()->text(), "Mathematik");
    QCOMPARE(w->Pruefung()->topLevelItemCount(), 3);

    // A heading click sorts by the name shown.
    choose(w->Fachlist(), "Mat");
    // The fill orders by surname without particle, a heading click by the name as shown.
    school.program.exec("UPDATE Schueler SET Name = 'de Bach' WHERE SchNummer = ?", {school.cem});
    choose(w->Fachlist(), "Deu");
    choose(w->Fachlist(), "Mat");
    QCOMPARE(column(w->Pruefung(), 1), QStringList({"Alt, Anna", "de Bach, Cem", "Berg, Ben"}));
    emit w->Pruefung()->header()->sectionClicked(2);
    QCOMPARE(column(w->Pruefung(), 1), QStringList({"Alt, Anna", "Berg, Ben", "de Bach, Cem"}));
    QCOMPARE(column(w->Pruefung(), 2), QStringList({"ABE", "ABE", "DOR"}));
}

void TestMndlPrfAussch::editingRows() {
    School school;
    mndlPrfAussch* w = school.open();
    choose(w->Fachlist(), "Mat");

    // Co-examiner and chair fields take the chosen teacher, replacing what they held; the
    // examiner field does not.
    click(w->Korref(5));
    QCOMPARE(w->Korref(5)->text(), QString());
    choose(w->LehrerList1(), "CEL");
    click(w->Korref(5));
    click(w->Vorsitz(7));
    click(w->Vorsitz(7));
    click(w->Referent(6));
    QCOMPARE(w->Korref(5)->text(), "CEL");
    QCOMPARE(w->Vorsitz(7)->text(), "CEL");
    QCOMPARE(w->Referent(6)->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w->Referent(6));

    // "=": nothing while row 0 shows no room, else every row takes row 0's room.
    w->PopRaum(0)->setCurrentIndex(0);
    w->PopRaum(3)->setCurrentIndex(1);
    click(w->gleich());
    QCOMPARE(w->PopRaum(3)->currentText(), "V1");
    w->PopRaum(0)->setCurrentIndex(2);
    click(w->gleich());
    for (int i = 1; i < 13; ++i) QCOMPARE(w->PopRaum(i)->currentText(), "V2");
    QVERIFY(school.dialogs.shown.isEmpty());
}

void TestMndlPrfAussch::stepOne() {
    School school;
    mndlPrfAussch* w = school.open();
    // Without a subject nothing is stored.
    w->Referent(4)->setText("CEL");
    click(w->Eintrag());
    QCOMPARE(school.program.count("Ausschuss"), 1);

    choose(w->Fachlist(), "Mat");
    w->Korref(0)->setText("DOR");
    w->Referent(2)->setText(" CEL ");
    choose(w->LehrerList1(), "ABE");
    click(w->Eintrag());
    QCOMPARE(school.program.count("Ausschuss"), 3);
    QCOMPARE(school.program.count("Ausschuss", "AusschNummer = 7 AND Kor = 'DOR'"), 1);
    QCOMPARE(school.program.count("Ausschuss", "AusschNummer = 8 AND Ref = 'DOR'"), 1);
    QCOMPARE(school.program.count("Ausschuss", "AusschNummer = 9 AND Ref = 'CEL'"), 1);
    QCOMPARE(w->AusID(1)->text(), "8");
    QCOMPARE(w->AusID(2)->text(), "9");
    QVERIFY(!w->LehrerList1()->currentItem() || !w->LehrerList1()->currentItem()->isSelected());

    // Saving again updates instead of adding.
    w->Vorsitz(2)->setText("ABE");
    click(w->Eintrag());
    QCOMPARE(school.program.count("Ausschuss"), 3);
    QCOMPARE(school.program.count("Ausschuss", "AusschNummer = 9 AND Vrs = 'ABE'"), 1);

    // The clean-up button.
    school.committee(12, "Mat", "cel", "", "abe", "");
    click(w->Eintrag13());
    QCOMPARE(school.program.count("Ausschuss"), 3);
    QVERIFY(school.dialogs.shown.isEmpty());
}

void TestMndlPrfAussch::numberGivenAgainAfterCleanUp() {
    School school;  // the opening's clean-up deletes 9, a copy of 7
    mndlPrfAussch* w = school.open();
    choose(w->Fachlist(), "Mat");
    // Row 2 repeats committee 7: saved as 9, and the clean-up deletes it again; the row still
    // shows its number.
    w->Referent(2)->setText("ABE");
    w->Korref(2)->setText("BUR");
    w->Vorsitz(2)->setText("CEL");
    w->PopRaum(2)->setCurrentIndex(w->PopRaum(2)->findText("V1"));
    click(w->Eintrag());
    QCOMPARE(w->AusID(2)->text(), "9");
    click(w->Eintrag13());
    QCOMPARE(school.program.count("Ausschuss", "AusschNummer = 9"), 0);
    // A new committee in row 3 gets number 9 again.
    w->Referent(3)->setText("HUP");
    click(w->Eintrag());
    QCOMPARE(w->AusID(3)->text(), "9");
    QVERIFY(school.dialogs.shown.isEmpty());

    // Both rows show 9: the save leaves the new committee to its own row, says so once and
    // shows the subject as stored now.
    w->Vorsitz(2)->setText("XYZ");
    w->Korref(3)->setText("KOR");
    school.dialogs.expectMessage(
        "Ein angezeigter Ausschuss wurde inzwischen geändert und bleibt, wie gespeichert. "
        "Angezeigt wird jetzt der gespeicherte Stand.");
    click(w->Eintrag());
    school.dialogs.verifyAllConsumed();
    QCOMPARE(school.program.count("Ausschuss",
                                  "AusschNummer = 9 AND Ref = 'HUP' AND Kor = 'KOR' "
                                  "AND Vrs = ''"),
             1);
    QCOMPARE(school.program.count("Ausschuss", "Vrs = 'XYZ'"), 0);
    QCOMPARE(school.program.count("Ausschuss"), 3);
    QCOMPARE(rowText(w, 0), "ABE/BUR/CEL/V1/7");
    QCOMPARE(rowText(w, 2), "HUP/KOR///9");
}

void TestMndlPrfAussch::markerAndStepThree() {
    School school;
    mndlPrfAussch* w = school.open();
    // Before a subject is chosen an arrow selects nothing.
    click(w->radio(0));
    QVERIFY(selected(w->Pruefung(), 0).isEmpty());

    choose(w->Fachlist(), "Mat");
    QVERIFY(!w->marked(0));
    // An empty examiner: nothing is marked.
    click(w->radio(5));
    QVERIFY(!w->marked(5));

    // Row 0 (ABE/BUR/CEL, in small letters): Anna's exam carries it, Ben's has another
    // co-examiner.
    w->Referent(0)->setText("abe");
    w->Korref(0)->setText("bur");
    click(w->radio(0));
    QVERIFY(w->marked(0));
    QCOMPARE(w->radio(0)->Backdrop(), Pictures::ausgang1());
    QCOMPARE(selected(w->Pruefung(), 0), QStringList({QString::number(school.annaMat)}));
    QCOMPARE(QApplication::focusWidget(), w->Pruefung());

    // Another arrow moves the mark; a second click takes it off and keeps the selection.
    click(w->radio(1));
    QVERIFY(!w->marked(0) && w->marked(1));
    QCOMPARE(selected(w->Pruefung(), 0), QStringList({QString::number(school.cemMat)}));
    click(w->radio(1));
    QVERIFY(!w->marked(1));
    QCOMPARE(selected(w->Pruefung(), 0), QStringList({QString::number(school.cemMat)}));

    // Step 3: row 0 marked, Ben's exam chosen by hand as well.
    click(w->radio(0));
    w->Pruefung()->topLevelItem(1)->setSelected(true);
    w->Korref(0)->setText("DOR");
    w->PopRaum(0)->setCurrentIndex(2);
    click(w->Eintrag1());
    QCOMPARE(school.carried(school.annaMat), "DOR/CEL/V2");
    QCOMPARE(school.carried(school.benMat), "DOR/CEL/V2");
    QCOMPARE(school.carried(school.cemMat), "ABE/BUR/");
    QCOMPARE(school.carried(school.annaDeu), "//");
    QCOMPARE(school.program.count("Ausschuss",
                                  "AusschNummer = 7 AND Kor = 'DOR' AND "
                                  "VorbRaum = 'V2' AND Ref = 'abe'"),
             1);
    QCOMPARE(column(w->LehrerList1(), 1), QStringList({"4", "1", "2", "3"}));
}

void TestMndlPrfAussch::stepThreeExamNumberGivenAgain() {
    School school;
    const qint64 dorn = school.f.exam(school.f.student("Dorn", "Dora"), "Mat").number;
    mndlPrfAussch* w = school.open();
    choose(w->Fachlist(), "Mat");
    // Row 0 marked (Anna's exam carries it), Dora's exam chosen by hand as well.
    click(w->radio(0));
    for (int i = 0; i < w->Pruefung()->topLevelItemCount(); ++i)
        if (w->Pruefung()->topLevelItem(i)->text(0) == QString::number(dorn))
            w->Pruefung()->topLevelItem(i)->setSelected(true);
    QCOMPARE(selected(w->Pruefung(), 0),
             QStringList({QString::number(school.annaMat), QString::number(dorn)}));

    // Meanwhile Dora's exam is deleted and the next new exam (Ben's second in Mat) gets its
    // number.
    school.program.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {dorn});
    QCOMPARE(school.f.exam(school.ben, "Mat").number, dorn);

    // Step 3 leaves Ben's new exam as stored, writes the rest, says so once and reads the
    // list again.
    w->Korref(0)->setText("DOR");
    school.dialogs.expectMessage(
        "Eine angezeigte Prüfung wurde inzwischen geändert und bleibt, wie gespeichert. "
        "Angezeigt wird jetzt der gespeicherte Stand.");
    click(w->Eintrag1());
    school.dialogs.verifyAllConsumed();
    QCOMPARE(school.carried(dorn), "//");
    QCOMPARE(school.carried(school.annaMat), "DOR/CEL/V1");
    QCOMPARE(school.program.count("Ausschuss", "AusschNummer = 7 AND Kor = 'DOR'"), 1);
    QVERIFY(!column(w->Pruefung(), 0).contains(QString::number(dorn)));
}

void TestMndlPrfAussch::stepTwo() {
    School school;
    mndlPrfAussch* w = school.open();
    choose(w->Fachlist(), "Mat");
    w->Vorsitz(1)->setText("ABE");
    w->PopRaum(1)->setCurrentIndex(1);
    click(w->Eintrag12());
    QCOMPARE(school.carried(school.annaMat), "BUR/CEL/V1");
    QCOMPARE(school.carried(school.benMat), "BUR/CEL/V1");
    QCOMPARE(school.carried(school.cemMat), "ABE/ABE/V1");
    QCOMPARE(school.carried(school.annaDeu), "//");
    QCOMPARE(column(w->LehrerList1(), 1), QStringList({"4", "2", "2", "1"}));
    QVERIFY(school.dialogs.shown.isEmpty());
}

void TestMndlPrfAussch::helpTexts() {
    School school;
    mndlPrfAussch* w = school.open();
    click(w->InfoKomp1());
    ShowMSG* help = windows::find<ShowMSG>();
    QVERIFY(help);
    QVERIFY(help->message()->text().startsWith("\nPrüfungsausschüsse:\n\n1. Stellen Sie"));
    QVERIFY(help->message()->text().endsWith("Prüfungsausschüsse zuordnen.\n"));
    help->close();
    click(w->InfoKomp11());
    help = windows::find<ShowMSG>();
    QVERIFY(help);
    QCOMPARE(help->message()->text(),
             "\nPrüfungsausschüsse:\n\nDie Prüfungsausschüsse einzelner Schüler können auch in "
             "\n'Mündliches Abitur - Prüfungen' individuell eingetragen werden.\n");
}

void TestMndlPrfAussch::printedList() {
    School school;
    printType();
    for (int i = 0; i < 37; ++i)
        school.f.exam(school.anna, "Mat")
            .committee(QStringLiteral("T%1").arg(i, 2, 10, QChar('0')), "BUR", "CEL");
    mndlPrfAussch* w = school.open();

    // 41 committees (40 of Mat, 1 of Deu): two pages; the preview first, then the printer.
    school.dialogs.expectPageSetup(kA4).expectPreview([] {
        QCOMPARE(Drucken::print.p.size(), 3);  // two pages and the end mark
        Drucken::print.gPrintOkay = true;
    });
    const QString pdf = school.program.path("ausschuesse.pdf");
    school.dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        static_cast<QPrinter*>(device)->setOutputFileName(pdf);
    });
    click(w->AutoButton3());
    QCOMPARE(PdfFile::pages(pdf), 2);

    // The print button goes to the printer at once; a cancelled printer prints nothing.
    school.dialogs.expectPrinter(false);
    click(w->AutoButton2());
}

void TestMndlPrfAussch::closingAndOpeners() {
    School school;
    Startfenster::get()->mAussch_Action();
    mndlPrfAussch* w = windows::find<mndlPrfAussch>();
    QVERIFY(w && w->isVisible());
    for (const char* item : {"mndlAusschuss", "mndlAusschuss0", "PLAusschuss"}) {
        g.mndl = false;
        QVERIFY(MenuDispatch::choose(item, w));
        QCOMPARE(windows::find<mndlPrfAussch>(), w);
        QVERIFY(g.mndl);
    }
    // The oral context entry closes the window and opens a fresh one, which cleans up again.
    school.committee(30, "Eng", "ABE", "", "", "");
    school.committee(31, "Eng", "ABE", "", "", "");
    globalsModule::MenueAuswahl(QStringLiteral("Prüfungsausschüsse"), w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = windows::find<mndlPrfAussch>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(school.program.count("Ausschuss", "FachKuerzel = 'Eng'"), 1);

    // Closing asks nothing and stores nothing.
    choose(w->Fachlist(), "Mat");
    w->Korref(0)->setText("ungesichert");
    click(w->AutoButton4());
    QVERIFY(!windows::find<mndlPrfAussch>());
    QCOMPARE(school.program.count("Ausschuss", "Kor = 'ungesichert'"), 0);

    // The next opening cleans up again; another year group closes the window.
    school.committee(20, "Deu", "ABE", "", "", "");
    school.committee(21, "deu", "abe", "", "", "");
    w = school.open();
    QCOMPARE(school.program.count("Ausschuss", "FachKuerzel IN ('Deu', 'deu')"), 1);
    QVERIFY(globalsModule::setYearGroup(QString()));
    QVERIFY(!windows::find<mndlPrfAussch>());
    QVERIFY(school.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestMndlPrfAussch)
#include "tst_mndlprfaussch.moc"
