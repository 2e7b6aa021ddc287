// The split course editor: handing a pair over from the course editor, its form and loading,
// moving students between the two lists, storing the division and dividing by level.

#include "oral/SettingsWindowTest.h"
#include "support/DropEvents.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/RowDrag.h"
#include "written/CourseWindowTest.h"
#include "written/ui/Kurslisten2.h"
#include "written/ui/SchrftlPruefngen.h"

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>

using globalsModule::g;
using namespace settingstest;

namespace {

const QString kTwo = QStringLiteral("Bitte die zwei zusammengehörenden Kurse auswählen.");
const QString kNoPair = QStringLiteral("Die Kurse gehören nicht zusammen.");

QStringList listed(const Kurslisten2* w, int k) {
    QStringList out;
    for (int r = 0; r < w->Kurs1(k)->rowCount(); ++r)
        out << w->Kurs1(k)->item(r, 0)->text() + "|" + w->Kurs1(k)->item(r, 1)->text();
    return out;
}

QString counts(const Kurslisten2* w) {
    return w->AnzK(0)->text() + "/" + w->AnzK(1)->text();
}

void selectRows(QTableWidget* list, const QList<int>& rows) {
    list->clearSelection();
    for (int r : rows)
        list->selectionModel()->select(list->model()->index(r, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString student(qint64 number) {
    return rows(
        "SELECT KursNummer1, KursNummer2, KursNummer3, KursNummer4 FROM Schueler WHERE "
        "SchNummer = ? AND Jahrgang = 'Abi25'",
        {number});
}

QString stored() {
    return rows("SELECT * FROM Schueler ORDER BY rowid") + " " +
           rows("SELECT KursNummer, KursSchZ FROM Kurse ORDER BY rowid");
}

// Two parts of "K3 Mat" taught by MÜL in "Abi25", another course, and a student of "Abi24"
// holding the first part's key and the number of one of the year group's students.
struct Pair {
    explicit Pair(TestProgram& p, const QString& kind = "K3", const QString& yearKind = "Abi")
        : f(p.openDatabase()) {
        f.yearGroup("Abi24");
        f.yearGroup("Abi25", yearKind);
        f.subject("Mat", "Mathematik");
        f.subject("mat", "Mathematik");
        f.subject("Deu", "Deutsch");
        a = f.course("Mat", "MÜL", {{"KursArt", kind}, {"KursNr", "1"}});
        b = f.course("mat", "mül", {{"KursArt", kind.toLower()}, {"KursNr", "1"}});
        other = f.course("Deu", "MÜL", {{"KursArt", kind}, {"KursNr", "1"}});
        alt = f.student("Alt", "Anna", {{"KursNummer1", a}});
        berg = f.student("Berg", "Ben", {{"KursNummer1", other}, {"KursNummer3", a}});
        f.student("Vier", "Vera", {{"KursNummer4", a}});
        cem = f.student("Cem", "Can", {{"KursNummer2", b}});
        dorn = f.student("Dorn", "Dana", {{"KursNummer1", b}, {"KursNummer3", b}});
        f.insert("Schueler", {{"Jahrgang", "Abi24"},
                              {"SchNummer", cem},
                              {"Name", "Fremd"},
                              {"KursNummer1", a},
                              {"KursNummer2", b}});
    }
    // Opens the course editor and hands the pair over, upper row first.
    Kurslisten2* show(const QList<qint64>& keys = {}) {
        f.makeCurrent();
        editor = SchrftlPruefngen::get();
        coursetest::selectCourses(editor, keys.isEmpty() ? QList<qint64>{a, b} : keys);
        editor->KurseZeigen()->click();
        return windows::find<Kurslisten2>();
    }
    ExamFixture f;
    SchrftlPruefngen* editor = nullptr;
    qint64 a = 0, b = 0, other = 0, alt = 0, berg = 0, cem = 0, dorn = 0;
};

const QString kSplitQuestion =
    QStringLiteral("Soll der Kurs wirklich in zwei Kurse aufgeteilt werden?");
const QString kCourses = QStringLiteral(
    "Die geteilten Kurse wurden inzwischen geändert: %1. Die Einteilung wurde nicht gespeichert; "
    "das Fenster wird geschlossen.");
const QString kStudents = QStringLiteral(
    "Die Schüler der geteilten Kurse wurden inzwischen geändert. Die Einteilung wurde nicht "
    "gespeichert; angezeigt wird jetzt der gespeicherte Stand.");

// A season's courses, worked in the course editor by its buttons: Physik with 16 examinees
// (levels 1 and 2 alternating) and Geschichte with 4.
struct Season {
    explicit Season(TestProgram& p) : f(p.openDatabase()) {
        f.yearGroup("Abi25");
        f.subject("Phy", "Physik");
        f.subject("Ge", "Geschichte");
        phy = f.course("Phy", "MÜL", {{"KursArt", "K3"}, {"KursNr", "1"}});
        ge = f.course("Ge", "ABC", {{"KursArt", "K3"}, {"KursNr", "1"}});
        for (int i = 0; i < 16; ++i)
            f.student(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), "X",
                      {{"KursNummer1", phy}, {"PF1", "Phy"}, {"Niv1", QString::number(i % 2 + 1)}});
        for (int i = 0; i < 4; ++i)
            f.student(QStringLiteral("G%1").arg(i), "X", {{"KursNummer2", ge}});
        f.makeCurrent();
        editor = SchrftlPruefngen::get();
    }
    // "Kurs aufteilen": the new part's number.
    qint64 split(ScriptedDialogs& dialogs, qint64 key, int size) {
        coursetest::selectCourses(editor, {key});
        editor->Kursgr()->setText(QString::number(size));
        dialogs.expectDecision(kSplitQuestion, Choice::Action);
        press(editor, "Spalten");
        return rows("SELECT MAX(KursNummer) FROM Kurse").toLongLong();
    }
    // "geteilte Kurse wieder zusammenfassen"
    void merge(qint64 first, qint64 second) {
        coursetest::selectCourses(editor, {first, second});
        press(editor, "Spalten1");
    }
    // "geteilte Kurse zeigen / umordnen"
    Kurslisten2* show(qint64 first, qint64 second) {
        coursetest::selectCourses(editor, {first, second});
        editor->KurseZeigen()->click();
        return windows::find<Kurslisten2>();
    }
    // The course editor's list: each course's text and count.
    QStringList editorList() const {
        QStringList out;
        for (int r = 0; r < editor->KursBox()->rowCount(); ++r)
            out << editor->KursBox()->item(r, 0)->text() + ' ' +
                       editor->KursBox()->item(r, 3)->text();
        return out;
    }
    static QStringList storedList() {
        return rowTexts(
                   "SELECT KursNummer, KursSchZ FROM Kurse ORDER BY FachKuerzel, KursArt, "
                   "KursNr, rowid")
            .replaceInStrings("|", " ");
    }
    ExamFixture f;
    SchrftlPruefngen* editor = nullptr;
    qint64 phy = 0, ge = 0;
};

}  // namespace

class TestKurslisten2 : public QObject {
    Q_OBJECT
  private slots:
    void form_data();
    void form();
    void loading_data();
    void loading();
    void pairRefusals();
    void newPairReloadsTheOpenEditor();
    void movingRows();
    void dropsOfOtherKinds();
    void save();
    void saveRolledBack();
    void pairChangedMeanwhile_data();
    void pairChangedMeanwhile();
    void orderByLevel();
    void closing();
};

// clang-format off
void TestKurslisten2::form_data() {
    using coursetest::formRow;
    coursetest::formColumns();
    formRow("Kurs1", 0, {22, 14, 200, 356});
    formRow("Kurs1", 1, {237, 14, 200, 356});
    formRow("AnzK", 0, {20, 370, 39, 20}, "2");
    formRow("AnzK", 1, {398, 370, 39, 20}, "2");
    formRow("StaticText22", -1, {86, 381, 164, 40}, "Schüler einzeln per 'drag\nand drop' verteilen");
    formRow("StaticText221", -1, {262, 380, 116, 20}, "oder nach Niveau");
    formRow("Niveau", -1, {285, 402, 79, 20}, "ordnen");
    formRow("StaticText20", -1, {86, 435, 70, 20}, "Kurslehrer");
    formRow("Kurslehrer2", -1, {162, 434, 191, 22});
    formRow("StaticText21", -1, {86, 459, 70, 20}, "Kurs");
    formRow("Kursname2", -1, {162, 458, 191, 22});
    formRow("StaticText1", -1, {132, 494, 120, 24}, "Einteilung sichern");
    formRow("Sichern", -1, {264, 488, 33, 33});
    formRow("AutoButton1", -1, {411, 494, 29, 22});
}
// clang-format on

void TestKurslisten2::form() {
    TestProgram p;
    Pair pair(p);
    ScriptedDialogs dialogs;
    Kurslisten2* w = pair.show();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Geteilte Kurse"));
    QCOMPARE(w->content()->size(), QSize(457, 532));
    coursetest::checkFormRow(w);
    for (int k = 0; k < 2; ++k) {
        QVERIFY(w->Kurs1(k)->isColumnHidden(0));
        QCOMPARE(w->Kurs1(k)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(w->AnzK(k)->font().bold());
        QCOMPARE(w->AnzK(k)->palette().color(QPalette::WindowText), QColor(5, 17, 255));
    }
    QCOMPARE(w->Kurs1(1)->horizontalHeaderItem(1)->text(), QStringLiteral("Kurs 2"));
    QVERIFY(w->AnzK(1)->alignment() & Qt::AlignRight);
    // No context menu here.
    QVERIFY(w->content()->contextMenuPolicy() != Qt::CustomContextMenu);
}

void TestKurslisten2::loading_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("yearKind");
    QTest::addColumn<bool>("levels");
    QTest::newRow("Abitur, kind ending in 3") << "K3"
                                              << "Abi" << true;
    QTest::newRow("Abitur, other kind") << "K1"
                                        << "Abi" << false;
    QTest::newRow("lower secondary, kind ending in 3") << "K3"
                                                       << "SEKI" << false;
}

void TestKurslisten2::loading() {
    QFETCH(QString, kind);
    QFETCH(QString, yearKind);
    QFETCH(bool, levels);
    TestProgram p;
    Pair pair(p, kind, yearKind);
    ScriptedDialogs dialogs;
    Kurslisten2* w = pair.show();
    QVERIFY(w);
    // Students holding the course in their first three columns, in stored order, once each.
    QCOMPARE(listed(w, 0), (QStringList{QString::number(pair.alt) + "|Alt,  Anna",
                                        QString::number(pair.berg) + "|Berg,  Ben"}));
    QCOMPARE(listed(w, 1), (QStringList{QString::number(pair.cem) + "|Cem,  Can",
                                        QString::number(pair.dorn) + "|Dorn,  Dana"}));
    QCOMPARE(counts(w), QStringLiteral("2/2"));
    QCOMPARE(w->Kurslehrer2()->text(), QStringLiteral("MÜL"));
    QCOMPARE(w->Kursname2()->text(), kind + " Mat");
    QCOMPARE(w->Niveau()->isVisible(), levels);
    QCOMPARE(w->StaticText221()->isVisible(), levels);
    QVERIFY(w->Niveau()->isEnabled());
    QCOMPARE(g.Kurs2, (QList<qint64>{0, pair.a, pair.b, 0}));
    QCOMPARE(g.Kursnr2, (QStringList{"", "1", "1", ""}));
    QCOMPARE(g.Lehrer2, (QStringList{"", "MÜL", "mül", ""}));
}

void TestKurslisten2::pairRefusals() {
    TestProgram p;
    Pair pair(p);
    const qint64 number = pair.f.course("Mat", "MÜL", {{"KursArt", "K3"}, {"KursNr", "2"}});
    const qint64 teacher = pair.f.course("Mat", "ABC", {{"KursArt", "K3"}, {"KursNr", "1"}});
    const qint64 kind = pair.f.course("Mat", "MÜL", {{"KursArt", "G3"}, {"KursNr", "1"}});
    ScriptedDialogs dialogs;
    // The lower row selected first: the upper row's course is still "Kurs 1".
    Kurslisten2* w = pair.show({pair.b, pair.a});
    QVERIFY(w);
    QCOMPARE(g.Kurs2[1], pair.a);
    const QList<qint64> handedOver = g.Kurs2;
    selectRows(w->Kurs1(0), {0});
    w->Kurs1_DragRow(0);
    w->Kurs1_DropObject(1);  // an unsaved move
    const QStringList left = listed(w, 0), right = listed(w, 1);

    for (const QList<qint64>& chosen :
         {QList<qint64>{}, QList<qint64>{pair.a}, QList<qint64>{pair.a, pair.b, pair.other}}) {
        coursetest::selectCourses(pair.editor, chosen);
        dialogs.expectMessage(kTwo);
        pair.editor->KurseZeigen()->click();
    }
    // Course numbers are not compared; subject, teacher and kind are.
    for (qint64 odd : {pair.other, teacher, kind}) {
        coursetest::selectCourses(pair.editor, {pair.a, odd});
        dialogs.expectMessage(kNoPair);
        pair.editor->KurseZeigen()->click();
    }
    // A course gone since the list was filled.
    coursetest::selectCourses(pair.editor, {pair.a, pair.b});
    p.exec("UPDATE Kurse SET Jahrgang = 'Abi24' WHERE KursNummer = ?", {pair.b});
    dialogs.expectMessage(kNoPair);
    pair.editor->KurseZeigen()->click();
    QCOMPARE(g.Kurs2, handedOver);
    QCOMPARE(listed(w, 0), left);
    QCOMPARE(listed(w, 1), right);
    QCOMPARE(counts(w), QStringLiteral("1/3"));

    p.exec("UPDATE Kurse SET Jahrgang = 'Abi25' WHERE KursNummer = ?", {pair.b});
    coursetest::selectCourses(pair.editor, {pair.a, number});
    pair.editor->KurseZeigen()->click();
    QCOMPARE(g.Kurs2[2], number);
}

void TestKurslisten2::newPairReloadsTheOpenEditor() {
    TestProgram p;
    Pair pair(p);
    const qint64 empty = pair.f.course("Mat", "MÜL", {{"KursArt", "K3"}, {"KursNr", "1"}});
    ScriptedDialogs dialogs;
    Kurslisten2* w = pair.show();
    selectRows(w->Kurs1(1), {0});
    w->Kurs1_DragRow(1);
    w->Kurs1_DropObject(0);
    QCOMPARE(counts(w), QStringLiteral("3/1"));
    // Another pair: both lists and both counts start afresh; a course without students shows
    // an empty list and an empty count.
    coursetest::selectCourses(pair.editor, {pair.b, empty});
    pair.editor->KurseZeigen()->click();
    QCOMPARE(windows::find<Kurslisten2>(), w);
    QCOMPARE(g.Kurs2[1], empty);
    QVERIFY(listed(w, 0).isEmpty());
    QCOMPARE(listed(w, 1), (QStringList{QString::number(pair.cem) + "|Cem,  Can",
                                        QString::number(pair.dorn) + "|Dorn,  Dana"}));
    QCOMPARE(counts(w), QStringLiteral("/2"));
}

void TestKurslisten2::movingRows() {
    TestProgram p;
    Pair pair(p);
    pair.f.student("Ernst", "Eva", {{"KursNummer2", pair.a}});
    ScriptedDialogs dialogs;
    Kurslisten2* w = pair.show();
    const QStringList left = listed(w, 0), right = listed(w, 1);
    // Two of three rows move, in their order, to the end of the other list.
    selectRows(w->Kurs1(0), {2, 0});
    QCOMPARE(w->Kurs1_DragRow(0),
             (QStringList{left[0].section('|', 0, 0), left[2].section('|', 0, 0)}));
    w->Kurs1_DropObject(1);
    QCOMPARE(listed(w, 0), QStringList{left[1]});
    QCOMPARE(listed(w, 1), right + QStringList({left[0], left[2]}));
    QCOMPARE(counts(w), QStringLiteral("1/4"));
    // Back onto the list it came from: nothing.
    selectRows(w->Kurs1(1), {0});
    w->Kurs1_DragRow(1);
    w->Kurs1_DropObject(1);
    QCOMPARE(listed(w, 1).size(), 4);
    QCOMPARE(counts(w), QStringLiteral("1/4"));
    // A real drag of the selected rows, dropped anywhere on the other list.
    selectRows(w->Kurs1(1), {1, 3});
    std::unique_ptr<QMimeData> data(RowDrag::dragData(w->Kurs1(1), 1));
    QVERIFY(data);
    QVERIFY(dropevents::dragTo(w->Kurs1(0), data.get(), QPoint(5, 300)));
    QCOMPARE(listed(w, 0), (QStringList{left[1], right[1], left[2]}));
    QCOMPARE(counts(w), QStringLiteral("3/2"));
    // Nothing is stored before the save.
    QCOMPARE(student(pair.alt), QString::number(pair.a) + "|||");
}

void TestKurslisten2::dropsOfOtherKinds() {
    TestProgram p;
    Pair pair(p);
    ScriptedDialogs dialogs;
    Kurslisten2* w = pair.show();
    QMimeData text;
    text.setText(QString::number(pair.alt));
    QVERIFY(!dropevents::dragTo(w->Kurs1(1), &text, QPoint(5, 5)));
    // Rows of another window are no rows of this one.
    QTableWidget foreign(1, 1);
    foreign.setItem(0, 0, new QTableWidgetItem(QString::number(pair.alt)));
    RowDrag::makeSource(&foreign);
    foreign.selectRow(0);
    std::unique_ptr<QMimeData> data(RowDrag::dragData(&foreign, 0));
    QVERIFY(!dropevents::dragTo(w->Kurs1(1), data.get(), QPoint(5, 5)));
    // A drag back onto its own list is refused while it moves.
    selectRows(w->Kurs1(0), {0});
    data.reset(RowDrag::dragData(w->Kurs1(0), 0));
    QVERIFY(!dropevents::dragTo(w->Kurs1(0), data.get(), QPoint(5, 5)));
    QCOMPARE(counts(w), QStringLiteral("2/2"));
    QCOMPARE(listed(w, 1).size(), 2);
}

void TestKurslisten2::save() {
    TestProgram p;
    Pair pair(p);
    ScriptedDialogs dialogs;
    Kurslisten2* w = pair.show();
    const QString others = rows("SELECT * FROM Schueler WHERE Jahrgang = 'Abi24'");
    // Saving without a move writes no student and both counts.
    p.exec("UPDATE Kurse SET KursSchZ = 9");
    const QString students = rows("SELECT * FROM Schueler ORDER BY rowid");
    w->Sichern()->click();
    QCOMPARE(rows("SELECT * FROM Schueler ORDER BY rowid"), students);
    QCOMPARE(rows("SELECT KursSchZ FROM Kurse ORDER BY rowid"), QStringLiteral("2 2 9"));

    // Berg (the course in KursNummer3) to the second list, Dorn (in KursNummer1 and 3) and Cem
    // to the first.
    selectRows(w->Kurs1(0), {1});
    w->Kurs1_DragRow(0);
    w->Kurs1_DropObject(1);
    selectRows(w->Kurs1(1), {0, 1});
    w->Kurs1_DragRow(1);
    w->Kurs1_DropObject(0);
    w->Sichern()->click();
    const QString a = QString::number(pair.a), b = QString::number(pair.b);
    QCOMPARE(student(pair.alt), a + "|||");
    QCOMPARE(student(pair.berg), QString::number(pair.other) + "||" + b + "|");
    QCOMPARE(student(pair.cem), "|" + a + "||");
    QCOMPARE(student(pair.dorn), a + "||" + b + "|");  // the first column only
    QCOMPARE(rows("SELECT * FROM Schueler WHERE Jahrgang = 'Abi24'"), others);
    QCOMPARE(rows("SELECT KursSchZ FROM Kurse ORDER BY rowid"), QStringLiteral("3 1 9"));
    // The course editor shows the new counts; the split editor keeps its lists.
    QCOMPARE(
        pair.editor->KursBox()->item(1, 3)->text() + pair.editor->KursBox()->item(2, 3)->text(),
        QStringLiteral("31"));
    QCOMPARE(counts(w), QStringLiteral("3/1"));

    // Saved again: Dorn still holds the second course in KursNummer3, which goes now; no one
    // else changes.
    const QString before = stored();
    w->Sichern()->click();
    QCOMPARE(student(pair.dorn), a + "||" + a + "|");
    p.exec("UPDATE Schueler SET KursNummer3 = ? WHERE SchNummer = ?", {pair.b, pair.dorn});
    QCOMPARE(stored(), before);

    // The course editor closed meanwhile: the save opens it with a fresh list.
    pair.editor->close();
    w->Sichern()->click();
    SchrftlPruefngen* editor = windows::find<SchrftlPruefngen>();
    QVERIFY(editor);
    QCOMPARE(editor->KursBox()->rowCount(), 3);
}

void TestKurslisten2::saveRolledBack() {
    TestProgram p;
    Pair pair(p);
    ScriptedDialogs dialogs;
    Kurslisten2* w = pair.show();
    selectRows(w->Kurs1(1), {0});
    w->Kurs1_DragRow(1);
    w->Kurs1_DropObject(0);
    // The second count is the last write.
    p.exec(QStringLiteral("CREATE TRIGGER lock BEFORE UPDATE OF KursSchZ ON Kurse WHEN "
                          "NEW.KursNummer = %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
               .arg(pair.b));
    p.exec("UPDATE Kurse SET KursSchZ = 7 WHERE KursNummer = ?", {pair.a});
    QVERIFY(pair.editor->KursListNeu());
    const QString before = stored();
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    w->Sichern()->click();
    QCOMPARE(stored(), before);
    // The course editor shows the stored counts still; the split editor keeps the unsaved
    // division, and the next try stores it.
    QCOMPARE(pair.editor->KursBox()->item(1, 3)->text(), QStringLiteral("7"));
    QCOMPARE(counts(w), QStringLiteral("3/1"));
    p.exec("DROP TRIGGER lock");
    w->Sichern()->click();
    QCOMPARE(pair.editor->KursBox()->item(1, 3)->text(), QStringLiteral("3"));
}

void TestKurslisten2::pairChangedMeanwhile_data() {
    // What the course editor does while the split editor shows Physik's two parts, and what
    // the split editor is asked to do then.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("message");
    QTest::newRow("merged, saved") << "merge" << false << kCourses.arg("Kurs 2 gibt es nicht mehr");
    QTest::newRow("merged, ordered")
        << "merge" << true << kCourses.arg("Kurs 2 gibt es nicht mehr");
    // The new part of Geschichte takes the number of the part merged away.
    QTest::newRow("merged and another subject split, saved")
        << "merge, split Ge" << false << kCourses.arg("Kurs 2 ist jetzt ein anderer Kurs");
    QTest::newRow("merged and another subject split, ordered")
        << "merge, split Ge" << true << kCourses.arg("Kurs 2 ist jetzt ein anderer Kurs");
    QTest::newRow("a part split again, saved") << "split Kurs 1" << false << kStudents;
}

void TestKurslisten2::pairChangedMeanwhile() {
    QFETCH(QString, change);
    QFETCH(bool, order);
    QFETCH(QString, message);
    TestProgram p;
    Season s(p);
    ScriptedDialogs dialogs;
    const qint64 second = s.split(dialogs, s.phy, 8);
    Kurslisten2* w = s.show(s.phy, second);
    QVERIFY(w);
    QCOMPARE(counts(w), QStringLiteral("8/8"));
    if (change.startsWith("merge")) s.merge(s.phy, second);
    if (change.endsWith("split Ge")) QCOMPARE(s.split(dialogs, s.ge, 2), second);
    if (change == "split Kurs 1") s.split(dialogs, s.phy, 4);
    // A count the course editor does not show yet: its list is filled again in any case.
    p.exec("UPDATE Kurse SET KursSchZ = 3 WHERE KursNummer = ?", {s.ge});
    const QStringList before = p.everyRow();

    // Saved without a move, or ordered by level: the pair is no longer the one shown.
    dialogs.expectMessage(message);
    if (order)
        w->Niveau()->click();
    else
        w->Sichern()->click();
    dialogs.verifyAllConsumed();
    QCOMPARE(p.everyRow(), before);
    if (!order) QCOMPARE(s.editorList(), Season::storedList());  // the save fills it again
    const bool closed = message != kStudents;
    QCOMPARE(windows::find<Kurslisten2>() == nullptr, closed);

    // The same action afterwards works without a message.
    if (closed) {
        const qint64 part = s.split(dialogs, s.phy, 8);
        w = s.show(s.phy, part);
        QVERIFY(w);
    } else {
        // Read again: the stored division.
        QCOMPARE(counts(w), QStringLiteral("4/8"));
    }
    if (order) w->Niveau()->click();
    w->Sichern()->click();
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(windows::find<Kurslisten2>(), w);
    QCOMPARE(rows("SELECT KursSchZ FROM Kurse WHERE KursNummer = ?", {s.phy}), w->AnzK(0)->text());
    QCOMPARE(s.editorList(), Season::storedList());
}

void TestKurslisten2::orderByLevel() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    const qint64 a = f.course("Mat", "MÜL", {{"KursArt", "K3"}, {"KursNr", "1"}});
    const qint64 b = f.course("Mat", "MÜL", {{"KursArt", "K3"}, {"KursNr", "1"}});
    struct Student {
        const char* name;
        qint64 course;
        QVariantMap subjects;
    };
    // clang-format off
    const QList<Student> students = {
        {"A2",    a, {{"PF1", "Mat"}, {"Niv1", "2"}}},                          // to the second
        {"Aby2",  a, {{"PF1", "Deu"}, {"Niv1", "1"}, {"PF2", "Mat"}, {"Niv2", "2"}}},
        {"Anone", a, {{"PF1", "Mat"}, {"Niv1", ""}}},                           // stays
        {"B1",    b, {{"PF1", "mat"}, {"Niv1", "1"}}},                          // to the first
        {"B3",    b, {{"PF3", "MAT"}, {"Niv3", "3"}}},                          // stays
        {"Bnot",  b, {{"PF1", "Deu"}, {"Niv1", "1"}}},                          // stays
        {"Both",  a, {{"KursNummer2", b}, {"PF1", "Mat"}, {"Niv1", "1"}}},      // twice in the first
    };
    // clang-format on
    for (const Student& s : students) {
        QVariantMap extra = s.subjects;
        extra.insert("KursNummer1", s.course);
        f.student(s.name, "X", extra);
    }
    f.makeCurrent();
    g.Kurs2 = {0, a, b, 0};
    g.Fach2 = {"", "Mat", "Mat", ""};
    g.Kursart2 = {"", "K3", "K3", ""};
    ScriptedDialogs dialogs;
    Kurslisten2* w = Kurslisten2::get();
    QVERIFY(w->Niveau()->isVisible());
    const QString before = stored();
    const auto names = [w](int k) {
        QStringList out;
        for (const QString& row : listed(w, k)) out << row.section('|', 1).section(',', 0, 0);
        return out;
    };
    for (int run = 0; run < 2; ++run) {
        w->Niveau()->click();
        QCOMPARE(names(0), (QStringList{"Anone", "Both", "B1", "Both"}));
        QCOMPARE(names(1), (QStringList{"A2", "Aby2", "B3", "Bnot"}));
        QCOMPARE(counts(w), QStringLiteral("4/4"));
    }
    QCOMPARE(stored(), before);
    // An empty list counts "0".
    p.exec("UPDATE Schueler SET PF1 = 'Mat', Niv1 = '1'");
    w->Niveau()->click();
    QCOMPARE(counts(w), QStringLiteral("8/0"));
}

void TestKurslisten2::closing() {
    TestProgram p;
    Pair pair(p);
    ScriptedDialogs dialogs;
    Kurslisten2* w = pair.show();
    selectRows(w->Kurs1(0), {0});
    w->Kurs1_DragRow(0);
    w->Kurs1_DropObject(1);
    const QString before = stored();
    // The exit button closes at once; the stored division shows on the next opening.
    press(w, "AutoButton1");
    QVERIFY(!windows::find<Kurslisten2>());
    QCOMPARE(stored(), before);
    w = Kurslisten2::get();
    QCOMPARE(counts(w), QStringLiteral("2/2"));
    // Another year group closes it.
    pair.f.yearGroup("Abi26");
    pair.f.makeCurrent();
    QVERIFY(!windows::find<Kurslisten2>());
}

QTEST_MAIN(TestKurslisten2)
#include "tst_kurslisten2.moc"
