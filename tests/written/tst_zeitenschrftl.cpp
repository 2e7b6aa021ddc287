// The written time sheet: rows from the courses, the stored rows and their save, the window
// with its commands, and the printed sheet.

#include "printing/ui/PrintWindowParts.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/RecordingTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListBoxHeader.h"
#include "written/TimeSheet.h"
#include "written/ui/ZeitenSchrftl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using globalsModule::CourseRow;
using globalsModule::g;
using TimeSheet::Row;
using TimeSheet::SubjectRow;

namespace {

const QString kYear = QStringLiteral("Abi25");
const QString kTasks = QStringLiteral("II.1/II.2\u21921 III/IV\u21921");

struct Sheet {
    TestProgram program;
    ScriptedDialogs dialogs;

    Sheet() {
        program.openDatabase();
        QVERIFY(globalsModule::setYearGroup(kYear, true, false, false));
        g.Jahr = 2025;
        g.Schule = QStringLiteral("Gymnasium Nord");
        g.FontSize = 12;
        g.RaOb = 0;
        g.RaLi = 0;
        for (const auto& [code, name] :
             {std::pair{"Deu", "Deutsch"}, std::pair{"Mat", "Mathematik"},
              std::pair{"Kun", "Kunst"}, std::pair{"Eng", "Englisch"}})
            program.insert("Faecher", {{"FachKuerzel", code}, {"Fachname", name}});
    }

    // "Fach|Kind|Day", with written examinees, of the year group unless given.
    void course(const QString& row, qint64 examinees = 5, const QString& year = kYear) {
        const QStringList f = row.split('|');
        program.insert("Kurse", {{"Jahrgang", year},
                                 {"FachKuerzel", f.value(0)},
                                 {"KursArt", f.value(1)},
                                 {"Tag", f.value(2)},
                                 {"KursSchZ", examinees}});
    }

    // Nine cells separated by "|".
    void stored(const QString& row, const QString& year = kYear) {
        const QStringList f = row.split('|');
        program.insert("DatenSchrftl", {{"Jahrgang", year},
                                        {"Fach", f.value(0)},
                                        {"Niveau", f.value(1)},
                                        {"Tag", f.value(2)},
                                        {"Uebergabe", f.value(3)},
                                        {"Ruestzeit", f.value(4)},
                                        {"Lesezeit", f.value(5)},
                                        {"Aufgaben", f.value(6)},
                                        {"Bearbeitungszeit1", f.value(7)},
                                        {"Bearbeitungszeit2", f.value(8)}});
    }

    QStringList storedRows() {
        QStringList out;
        db::Query q = g.PruefungDB.select(
            "SELECT * FROM DatenSchrftl WHERE Jahrgang = ? ORDER BY rowid", {kYear});
        while (q.next()) {
            QStringList cells;
            for (const char* c : {"Fach", "Niveau", "Tag", "Uebergabe", "Ruestzeit", "Lesezeit",
                                  "Aufgaben", "Bearbeitungszeit1", "Bearbeitungszeit2"})
                cells << q.text(c);
            out << cells.join('|');
        }
        return out;
    }
};

QList<CourseRow> courses(const QStringList& rows) {
    QList<CourseRow> out;
    for (const QString& s : rows) {
        const QStringList f = s.split('|');
        CourseRow c;
        c.subject = f.value(0);
        c.kind = f.value(1);
        c.day = f.value(2);
        out.append(c);
    }
    return out;
}

QStringList texts(const QList<SubjectRow>& rows) {
    QStringList out;
    for (const SubjectRow& r : rows)
        out << QStringList{r.subject, r.level, r.day, r.tasks, r.special}.join('|');
    return out;
}

QStringList listTexts(const ZeitenSchrftl* w) {
    QStringList out;
    for (const Row& r : w->listRows()) out << r.join('|');
    return out;
}

// The row as stored or listed: nine cells.
QString cells(const QString& fach, const QString& level, const QString& day,
              const QString& rest = "|||||") {
    return fach + '|' + level + '|' + day + '|' + rest;
}

// Draws the sheet in printer mode on a recording target.
void drawSheet(RecordingTarget& target, const QString& top = {}, const QString& left = {}) {
    QPainter painter(&target);
    QPainter* gr = &painter;
    Drucken::print.gPrintOkay = true;
    Drucken::draw(TimeSheet::printDocument(top, left), gr, 595, 842);
}

QList<double> verticalLines(const RecordingTarget& target) {
    QList<double> xs;
    for (const auto& l : target.lines)
        if (l.line.x1() == l.line.x2()) xs << l.line.x1();
    return xs;
}

QList<double> ruleHeights(const RecordingTarget& target) {
    QList<double> ys;
    for (const auto& l : target.lines)
        if (l.line.y1() == l.line.y2()) ys << l.line.y1();
    return ys;
}

// A recorded text's size in points, whatever the target's resolution.
double points(const RecordingTarget& target, const RecordingTarget::Text& text) {
    return text.font.pointSizeF() * target.logicalDpiY() / 72.0;
}

}  // namespace

class TestZeitenSchrftl : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void rowsFromCourses_data();
    void rowsFromCourses();
    void missingRows();
    void readCourses();
    void storedRoundTrip();
    void failedSaveKeepsTheOldRows();
    void windowOpensAndCloses();
    void editDeleteAndCheck();
    void checkAddsTheHigherLevelToStoredRows();
    void resizing();
    void sheetRows();
    void sheetMarginsAndEmptySheet();
    void sheetZoomAndPages();
    void printAndPreviewFromTheWindow();
    void refusedMarginGoesBack();
};

void TestZeitenSchrftl::cleanup() {
    QVERIFY(windows::closeAll());
}

void TestZeitenSchrftl::rowsFromCourses_data() {
    QTest::addColumn<QStringList>("courses");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("the six courses")
        << QStringList{"Deu|K3|14.04.2011", "Deu|K2|15.04.2011", "Eng|P1|12.04.2011",
                       "Eng|K2|13.04.2011", "Kun|K3|",           "Mat|P1|18.04.2011"}
        << QStringList{"Deu|eA|14.04.2011||",
                       "Deu|gA|14.04.2011||",
                       "Eng|eA|12.04.2011||",
                       "Eng|gA|13.04.2011||",
                       "Kun prakt.|eA|||",
                       "Kun theor.|eA|||",
                       "Kun prakt.|gA|||",
                       "Kun theor.|gA|||",
                       "Mat|eA|18.04.2011|" + kTasks + "|Aufg. ohne Hilfsm. "};
    QTest::newRow("levels by the kind's last character")
        << QStringList{"Bio|P1|a", "Che|K3|b",  "Deu|K2|c", "Eng|LK|d",
                       "Fra|GK|e", "Geo|Krs|f", "Phy||g"}
        << QStringList{"Bio|eA|a||", "Che|eA|b||", "Che|gA|b||", "Deu|gA|c||",
                       "Eng|eA|d||", "Fra|gA|e||", "Geo|gA|f||", "Phy|gA|g||"};
    QTest::newRow("the import's LK and GK on different days, a level each")
        << QStringList{"Mat|LK|20.04.2025", "Mat|GK|22.04.2025", "Deu|GK|21.04.2025",
                       "Deu|lk|23.04.2025"}
        << QStringList{"Mat|eA|20.04.2025|" + kTasks + "|Aufg. ohne Hilfsm. ",
                       "Mat|gA|22.04.2025|" + kTasks + "|Aufg. ohne Hilfsm. ",
                       "Deu|gA|21.04.2025||", "Deu|eA|23.04.2025||"};
    QTest::newRow("one subject and level on two days: the first day")
        << QStringList{"Deu|K2|15.04.2011", "Deu|K2|14.04.2011"}
        << QStringList{"Deu|gA|15.04.2011||"};
    QTest::newRow("eA known, a later K3 adds the gA row only")
        << QStringList{"Deu|P1|a", "Deu|K3|b", "Deu|K3|c"}
        << QStringList{"Deu|eA|a||", "Deu|gA|b||"};
    QTest::newRow("codes in other letter case")
        << QStringList{"kun|P1|", "MAT|K2|x"}
        << QStringList{"kun prakt.|eA|||", "kun theor.|eA|||",
                       "MAT|gA|x|" + kTasks + "|Aufg. ohne Hilfsm. "};
    QTest::newRow("no course") << QStringList{} << QStringList{};
}

void TestZeitenSchrftl::rowsFromCourses() {
    QFETCH(QStringList, courses);
    QFETCH(QStringList, rows);
    const QList<SubjectRow> built = TimeSheet::rowsFromCourses(::courses(courses));
    QCOMPARE(texts(built), rows);
    // The check on the rows just built appends nothing.
    QVERIFY(TimeSheet::missingRows(::courses(courses), built).isEmpty());
}

void TestZeitenSchrftl::missingRows() {
    // Stored rows lack the gA row of Deu and all of Mat: appended in course order, once.
    const QList<SubjectRow> existing{{"Deu", "eA", "14.04.2011", {}, {}},
                                     {"Kun prakt.", "gA", "", {}, {}}};
    const QList<CourseRow> c =
        courses({"Deu|K3|14.04.2011", "Deu|K3|15.04.2011", "Kun|K2|", "Mat|K2|18.04.2011"});
    QCOMPARE(texts(TimeSheet::missingRows(c, existing)),
             (QStringList{"Deu|gA|14.04.2011||",
                          "Mat|gA|18.04.2011|" + kTasks + "|Aufg. ohne Hilfsm. "}));
}

void TestZeitenSchrftl::readCourses() {
    Sheet s;
    s.course("Mat|P1|2");
    s.course("Deu|K2|1");
    s.course("Bio|K2|x", 0);
    s.course("Eng|K2|y", 4, "Abi24");
    s.course("Deu|P1|0");
    const auto read = TimeSheet::readCourses();
    QVERIFY(read);
    QStringList out;
    for (const CourseRow& c : *read) out << c.subject + c.kind + c.day;
    QCOMPARE(out, (QStringList{"DeuK21", "DeuP10", "MatP12"}));
}

void TestZeitenSchrftl::storedRoundTrip() {
    Sheet s;
    s.stored(cells("Eng", "eA", "12.04.2011", "a|b|c|d|e|f"), "Abi24");
    const QList<Row> rows{
        {"Mat", "eA", "18.04.2011", "7.45 Raum 1", "8.00", "30 min", kTasks,
         "Aufg. ohne Hilfsm. 30", "270"},
        {"Kun theor.", "gA", "", "", "", "", "", "", ""},
        {"", "", "", "", "", "", "", "", ""},  // emptied: not stored
        {"Kun prakt.", "gA", "", "x'y", "\"%", "", "", "", ""},
        {"Deu", "gA", "14.04.2011", "", "", "", "", "", "300"},
    };
    QVERIFY(TimeSheet::Speichern(rows));
    auto loaded = TimeSheet::LeseFachdaten();
    QVERIFY(loaded);
    QStringList out;
    for (const Row& r : *loaded) out << r.join('|');
    QCOMPARE(out, (QStringList{
                      cells("Deu", "gA", "14.04.2011", "|||||300"),
                      cells("Kun prakt.", "gA", "", "x'y|\"%||||"), cells("Kun theor.", "gA", ""),
                      cells("Mat", "eA", "18.04.2011",
                            "7.45 Raum 1|8.00|30 min|" + kTasks + "|Aufg. ohne Hilfsm. 30|270")}));
    // Saving again replaces the year group's rows; the other year group keeps its own.
    QVERIFY(TimeSheet::Speichern(rows.mid(4)));
    QCOMPARE(s.storedRows(), QStringList{cells("Deu", "gA", "14.04.2011", "|||||300")});
    QCOMPARE(s.program.count("DatenSchrftl", "Jahrgang = 'Abi24'"), 1);
    // Nothing stored: the loader says so.
    QVERIFY(TimeSheet::Speichern({}));
    loaded = TimeSheet::LeseFachdaten();
    QVERIFY(loaded && loaded->isEmpty());
}

void TestZeitenSchrftl::failedSaveKeepsTheOldRows() {
    Sheet s;
    s.stored(cells("Deu", "gA", "1"));
    s.program.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON DatenSchrftl WHEN NEW.Fach = 'Mat' "
        "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    s.dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!TimeSheet::Speichern(
        {{"Eng", "eA", "", "", "", "", "", "", ""}, {"Mat", "eA", "", "", "", "", "", "", ""}}));
    QCOMPARE(s.storedRows(), QStringList{cells("Deu", "gA", "1")});
}

void TestZeitenSchrftl::windowOpensAndCloses() {
    Sheet s;
    s.course("Mat|P1|18.04.2011");
    s.course("Deu|K2|14.04.2011");
    // From the courses, through the start window's button.
    g.mndl = true;
    Startfenster::get()->SchrZeiten_Action();
    ZeitenSchrftl* w = windows::find<ZeitenSchrftl>();
    QVERIFY(w && w->isVisible());
    QVERIFY(!g.mndl);
    QCOMPARE(w->windowTitle(), QString("Zeiten der schriftlichen Prüfungen"));
    QCOMPARE(w->content()->size(), QSize(1035, 520));
    QCOMPARE(
        listTexts(w),
        (QStringList{cells("Deu", "gA", "14.04.2011"),
                     cells("Mat", "eA", "18.04.2011", "|||" + kTasks + "|Aufg. ohne Hilfsm. |")}));
    QTableWidget* list = w->Listbox1();
    QVERIFY(!(list->item(0, 2)->flags() & Qt::ItemIsEditable));
    QVERIFY(list->item(0, 3)->flags() & Qt::ItemIsEditable);
    QVERIFY(list->item(1, 8)->flags() & Qt::ItemIsEditable);
    QCOMPARE(w->ListBoxHeader1()->headerCount(), 9);
    QCOMPARE(w->ListBoxHeader1()->Header(3), QString("Übergabe Prfaufg."));
    QCOMPARE(w->ListBoxHeader1()->attachedList(), list);
    QVERIFY(w->RandOb()->text().isEmpty() && w->RandLi()->text().isEmpty());

    // Opening again keeps unsaved edits; the close button closes without a question and
    // the next opening shows the stored rows, which win over the courses.
    list->item(0, 8)->setText("ungesichert");
    Startfenster::get()->SchrZeiten_Action();
    QCOMPARE(windows::find<ZeitenSchrftl>(), w);
    QCOMPARE(list->item(0, 8)->text(), QString("ungesichert"));
    QTest::mouseClick(w->AusgangWin1(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!windows::find<ZeitenSchrftl>());
    s.stored(cells("Kun theor.", "gA", "", "1|2|3|4|5|6"));
    s.stored(cells("Kun prakt.", "gA", ""));
    w = ZeitenSchrftl::get();
    QCOMPARE(listTexts(w), (QStringList{cells("Kun prakt.", "gA", ""),
                                        cells("Kun theor.", "gA", "", "1|2|3|4|5|6")}));
    QCOMPARE(w->FachZeiten().size(), 2);

    // Another year group closes it without a question.
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("Abi24")));
    QVERIFY(!windows::find<ZeitenSchrftl>());
    QVERIFY(s.dialogs.shown.isEmpty());
}

void TestZeitenSchrftl::editDeleteAndCheck() {
    Sheet s;
    s.course("Deu|K3|14.04.2011");
    s.course("Eng|K2|12.04.2011");
    s.stored(cells("Deu", "eA", "14.04.2011", "7.45|||||"));
    s.stored(cells("Eng", "gA", "12.04.2011"));
    ZeitenSchrftl* w = ZeitenSchrftl::get();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTableWidget* list = w->Listbox1();

    // Text still in the cell editor is taken by the save.
    list->setCurrentCell(1, 4);
    list->editItem(list->item(1, 4));
    auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
    QVERIFY(editor);
    editor->setText("8.15");
    w->SchSpeichern_Action();
    QCOMPARE(s.storedRows(), (QStringList{cells("Deu", "eA", "14.04.2011", "7.45|||||"),
                                          cells("Eng", "gA", "12.04.2011", "|8.15||||")}));

    // Delete: nothing selected does nothing; the selected row's cells are emptied.
    list->clearSelection();
    w->loesch0_Action();
    QCOMPARE(list->rowCount(), 2);
    list->selectRow(1);
    w->loesch0_Action();
    QCOMPARE(listTexts(w).at(1), QString("||||||||"));
    QVERIFY(list->item(1, 3)->flags() & Qt::ItemIsEditable);

    // The check appends Deu gA only (not the emptied Eng row), saves and rebuilds: the
    // appended row stays, the emptied one is gone.
    list->item(0, 5)->setText("20 min");
    QTest::mouseClick(w->VollstPruefen(), Qt::LeftButton);
    QCOMPARE(listTexts(w), (QStringList{cells("Deu", "eA", "14.04.2011", "7.45||20 min|||"),
                                        cells("Deu", "gA", "14.04.2011")}));
    QCOMPARE(s.storedRows().size(), 2);

    QVERIFY(s.dialogs.shown.isEmpty());

    // Stripes: an even row not selected is light blue, an odd row white, the selected row
    // highlighted.
    list->clearSelection();
    const auto background = [list](int row) {
        const QImage image = list->viewport()->grab().toImage();
        return image.pixelColor(list->columnViewportPosition(6) + 20,
                                list->rowViewportPosition(row) + 4);
    };
    QCOMPARE(background(0), QColor(229, 252, 255));
    QCOMPARE(background(1), QColor(Qt::white));
    list->selectRow(0);
    QVERIFY(background(0) != QColor(229, 252, 255) && background(0) != QColor(Qt::white));
}

// Stored rows of a year group whose LK course was once listed at the basic level: "prüfen"
// appends the LK course's eA row at the end, and the stored gA row keeps its day and times.
void TestZeitenSchrftl::checkAddsTheHigherLevelToStoredRows() {
    Sheet s;
    s.course("Mat|LK|20.04.2025");
    s.course("Mat|GK|22.04.2025");
    const QString stored = cells("Mat", "gA", "20.04.2025", "7.45|8.00|30 min|3|-|300");
    s.stored(stored);
    ZeitenSchrftl* w = ZeitenSchrftl::get();
    QCOMPARE(listTexts(w), QStringList{stored});
    QTest::mouseClick(w->VollstPruefen(), Qt::LeftButton);
    const QStringList both{
        stored, cells("Mat", "eA", "20.04.2025", "|||" + kTasks + "|Aufg. ohne Hilfsm. |")};
    QCOMPARE(listTexts(w), both);
    QCOMPARE(s.storedRows(), both);
    QVERIFY(s.dialogs.shown.isEmpty());
}

void TestZeitenSchrftl::resizing() {
    Sheet s;
    ZeitenSchrftl* w = ZeitenSchrftl::get();
    QCOMPARE(w->Listbox1()->geometry(), QRect(36, 58, 969, 363));
    w->resize(w->width() + 200, w->height() + 100);
    QTRY_COMPARE(w->content()->size(), QSize(1235, 620));
    QCOMPARE(w->Listbox1()->geometry(), QRect(36, 58, 1169, 463));
    QCOMPARE(w->AusgangWin1()->geometry(), QRect(1176, 578, 29, 22));
    QCOMPARE(w->AutoButton2()->geometry(), QRect(428, 559, 28, 26));
    QCOMPARE(w->control<QLabel>("StaticText112")->geometry(), QRect(519, 549, 97, 52));
    QCOMPARE(w->RandOb()->geometry(), QRect(553, 446, 29, 22));
    QCOMPARE(w->ListBoxHeader1()->geometry().left(), 36);
    QCOMPARE(w->ListBoxHeader1()->width(), 1169);
}

void TestZeitenSchrftl::sheetRows() {
    Sheet s;
    s.stored(cells("Mat", "eA", "18.04.2011",
                   "7.45|8.00|30|" + kTasks + "|Aufg. ohne Hilfsm. 9.00|270"));
    s.stored(cells("Mat", "gA", "18.04.2011", "|||3 \u2192 2|Teil 10.00|"));
    s.stored(cells("Mat", "gA", "19.04.2011", "|||alle|Mediation|"));
    s.stored(cells("Mau", "gA", "11.12.2011"));
    s.stored(cells("X", "gA", ""));
    s.stored(cells("Kun prakt.", "eA", ""));
    s.dialogs.expectMessage("Konnte den Fachnamen zu 'Mau' nicht finden.");
    RecordingTarget target;
    drawSheet(target);

    const auto at = [&](const QString& text) { return target.find(text).pos; };
    // Sorted by Fach: Kun prakt., Mat, Mat, Mat, Mau, X.
    QCOMPARE(at("Kunst prakt."), QPointF(20, 108));
    // Tasks and special time of the first Mat row split; the row takes 36 units.
    QCOMPARE(at("II.1/II.2\u21921 ").y(), 126.0);
    QCOMPARE(target.find("II.1/II.2\u21921 ").text, QString("II.1/II.2\u21921 "));
    QCOMPARE(at("III/IV\u21921").y(), 140.0);
    QCOMPARE(target.find("Aufg. ohne").text, QString("Aufg. ohne Hilfsm. "));
    QCOMPARE(at("9.00").y(), 140.0);
    QCOMPARE(at("Teil").y(), 162.0);
    QCOMPARE(target.find("Teil").text, QString("Teil "));
    QCOMPARE(at("10.00").y(), 176.0);
    // No key in either cell: the whole text on the row's one line.
    QCOMPARE(at("alle").y(), 198.0);
    QCOMPARE(at("Mediation").y(), 198.0);
    // An unknown code is printed as it is, a short Fach unchanged; the day's first six.
    QCOMPARE(at("Mau").y(), 216.0);
    QCOMPARE(at("11.12.").y(), 216.0);
    QCOMPARE(target.find("11.12.").text, QString("11.12."));
    QCOMPARE(at("X").y(), 234.0);
    // Rules: under the head, the double rule, then one per row (20 below a two-line row).
    QCOMPARE(ruleHeights(target), (QList<double>{40, 92, 94, 110, 146, 182, 200, 218, 236}));
    // Table texts at 10 points; the print size is left as it was.
    QCOMPARE(points(target, target.find("Mediation")), 10.0);
    QCOMPARE(g.FontSize, 12);
}

void TestZeitenSchrftl::sheetMarginsAndEmptySheet() {
    Sheet s;
    g.RaOb = 5;
    g.RaLi = 7;
    {
        // No rows; empty fields keep the margins in effect.
        RecordingTarget target;
        drawSheet(target);
        QCOMPARE(target.find("Zeitplan").pos.y(), 25.0);
        QCOMPARE(target.find("Abitur 2025 - Gymnasium Nord").pos, QPointF(30, 43));
        const QList<double> xs = verticalLines(target);
        QCOMPARE(xs, (QList<double>{131, 157, 203, 255, 287, 347, 397, 497}));
        for (const auto& l : target.lines)
            if (l.line.x1() == l.line.x2())
                QCOMPARE(l.line, QLineF(l.line.x1(), 55, l.line.x1(), 117));
    }
    s.stored(cells("Deu", "gA", "14.04.2011"));
    RecordingTarget target;
    drawSheet(target, "10", "30");
    QCOMPARE(g.RaOb, 10);
    QCOMPARE(g.RaLi, 30);
    const RecordingTarget::Text title = target.find("Zeitplan");
    QCOMPARE(title.font.bold(), true);
    QCOMPARE(points(target, title), 16.0);
    QVERIFY(qAbs(title.pos.x() + title.width / 2 - 315.5) <= 1);
    QCOMPARE(target.find("Deutsch").pos, QPointF(50, 118));
    QCOMPARE(target.find("Fach").pos, QPointF(50, 76));
    QCOMPARE(target.find("gaben").pos.y(), 100.0);
    QVERIFY(target.find("Stand: ").pos.x() + target.find("Stand: ").width <= 580.5);
    for (const auto& l : target.lines)
        if (l.line.x1() == l.line.x2()) QCOMPARE(l.line.y1(), 60.0);
    QCOMPARE(verticalLines(target).size(), 8);

    // A field that is no whole number: its message, no sheet, the margins as they were.
    s.dialogs.expectMessage(
        QStringLiteral("Der obere Rand muss eine ganze Zahl von -421 bis 421 sein."));
    RecordingTarget other;
    drawSheet(other, "abc", "2,5");
    s.dialogs.verifyAllConsumed();
    QVERIFY(other.texts.isEmpty());
    QCOMPARE(g.RaOb, 10);
    QCOMPARE(g.RaLi, 30);
}

void TestZeitenSchrftl::sheetZoomAndPages() {
    Sheet s;
    for (int k = 0; k < 60; ++k)
        s.stored(cells(QStringLiteral("Deu%1").arg(k, 2, 10, QChar('0')), "gA", "14.04.2011",
                       "7.45 Raum 1|8.00|30 min|3|-|300"));
    // At zoom 2.0 everything is doubled; rows that would pass the page go on under the head
    // and the header again (on a recording target the pages lie on one another).
    RecordingTarget target;
    Drucken::print.factor = 2.0;
    drawSheet(target);
    Drucken::print.factor = 1.0;
    QList<double> titles, headers;
    QStringList firstRows;
    for (const RecordingTarget::Text& t : target.texts) {
        if (t.text.startsWith("Zeitplan")) titles << points(target, t);
        if (t.text == "Übergabe") headers << t.pos.y();
        if (t.pos.y() == 216) firstRows << t.text;
    }
    QCOMPARE(titles, (QList<double>{32, 32}));
    QCOMPARE(headers, (QList<double>{132, 132}));
    QCOMPARE(firstRows.filter("Deutsch"), (QStringList{"Deutsch00", "Deutsch38"}));
    QCOMPARE(target.find("Deutsch00").pos, QPointF(40, 216));
    for (const auto& l : target.lines) QVERIFY(l.line.y2() <= 2 * (842 - 40));

    // The preview at zoom 1.0 has the same two pages.
    QVERIFY(Drucken::renderPreview(
        [](QPainter*& gr, int w, int h) {
            Drucken::draw(TimeSheet::printDocument({}, {}), gr, w, h);
        },
        595, 842));
    QVERIFY(!Drucken::print.p[1].isNull());
    QVERIFY(Drucken::print.p[2].isNull());
    QCOMPARE(g.FontSize, 12);

    // Printed to PDF: two pages.
    g.gThePrintSettings = kA4;
    const QString pdf = s.program.path("sheet.pdf");
    s.dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        static_cast<QPrinter*>(device)->setOutputFileName(pdf);
    });
    ZeitenSchrftl* w = ZeitenSchrftl::get();
    w->AutoButton3_Action();
    QCOMPARE(PdfFile::pages(pdf), 2);
}

void TestZeitenSchrftl::printAndPreviewFromTheWindow() {
    Sheet s;
    s.stored(cells("Deu", "gA", "14.04.2011"));
    ZeitenSchrftl* w = ZeitenSchrftl::get();
    w->RandOb()->setText("10");

    // Without a page set-up: a beep and nothing else.
    int beeps = 0;
    printwindow::beep() = [&] { ++beeps; };
    s.dialogs.expectPageSetup(QString());
    w->AutoButton2_Action();
    QCOMPARE(beeps, 1);

    // The preview at zoom 2.0, closed with its close button: nothing printed, zoom back.
    g.gThePrintSettings = kA4;
    s.dialogs.expectPreview([] {
        QCOMPARE(Drucken::print.factor, 2.0);
        QCOMPARE(Drucken::print.p[0].width(), 1190);
        Drucken::print.gPrintOkay = false;
    });
    w->AutoButton2_Action();
    QCOMPARE(Drucken::print.factor, 1.0);
    QCOMPARE(g.RaOb, 10);

    // The print button's printer dialog cancelled: nothing drawn.
    s.dialogs.expectPrinter(false);
    w->AutoButton3_Action();
    s.dialogs.verifyAllConsumed();
}

// A margin field that is no margin, left or printed with: its message, nothing printed, the
// margin in effect unchanged, and the field back at its last good text (empty at first).
void TestZeitenSchrftl::refusedMarginGoesBack() {
    Sheet s;
    s.stored(cells("Deu", "gA", "14.04.2011"));
    g.RaOb = 5;
    g.gThePrintSettings = kA4;
    ZeitenSchrftl* w = ZeitenSchrftl::get();
    const QString top =
        QStringLiteral("Der obere Rand muss eine ganze Zahl von -421 bis 421 sein.");

    w->RandOb()->setText("900");
    s.dialogs.expectMessage(top);
    QTest::keyClick(w->RandOb(), Qt::Key_Return);
    QCOMPARE(w->RandOb()->text(), QString());

    w->RandOb()->setText("12");
    QTest::keyClick(w->RandOb(), Qt::Key_Return);
    w->RandOb()->setText("abc");
    s.dialogs.expectMessage(top);
    w->AutoButton2_Action();
    s.dialogs.verifyAllConsumed();
    QCOMPARE(s.dialogs.shown.size(), 2);
    QCOMPARE(w->RandOb()->text(), QStringLiteral("12"));
    QCOMPARE(g.RaOb, 5);

    // The good text prints.
    s.dialogs.expectPreview([] { Drucken::print.gPrintOkay = false; });
    w->AutoButton2_Action();
    s.dialogs.verifyAllConsumed();
    QCOMPARE(g.RaOb, 12);
}

QTEST_MAIN(TestZeitenSchrftl)
#include "tst_zeitenschrftl.moc"
