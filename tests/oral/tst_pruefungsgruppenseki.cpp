// The lower-secondary group builder window: its form, how it opens, grows and closes, and
// placing students into the group boxes and taking them out with the real controls.

#include "menus/ui/MenuDispatch.h"
#include "oral/SekiFixture.h"
#include "oral/ui/PruefungsgruppenSEKI.h"
#include "shell/ui/Windows.h"
#include "support/DropEvents.h"
#include "support/ScriptedDialogs.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using namespace sekitest;

namespace {

// Calls the function behind QVERIFY directly, because the macro returns without a value and this
// helper must return a pointer. A failed open is therefore recorded but does not stop the caller,
// which goes on with whatever find returns.
PruefungsgruppenSEKI* open() {
    QTest::qVerify(windows::open(QStringLiteral("PruefungsgruppenSEKI")), "windows::open", "",
                   __FILE__, __LINE__);
    return windows::find<PruefungsgruppenSEKI>();
}

// The rectangle of a control in window coordinates.
QRect place(const QWidget* w, const PruefungsgruppenSEKI* window) {
    // mapTo walks up the parent chain, so the control has to be a descendant of content(). The
    // size is the control's own and is not affected by the mapping.
    return QRect(w->mapTo(window->content(), QPoint()), w->size());
}

// Selects the course rows of these keys as clicks with the control key would.
void chooseCourses(PruefungsgruppenSEKI* w, const QList<qint64>& keys) {
    // Keys are looked up in the hidden column 0. The rows are selected one after another, so the
    // window can see intermediate states: for {deu1, mat} it first has deu1 alone and then the
    // mix. Two rows with the same key are both selected, and an empty key list just clears the
    // selection.
    QTreeWidget* list = w->KursBox();
    list->clearSelection();
    for (const qint64 key : keys)
        for (QTreeWidgetItem* row : list->findItems(QString::number(key), Qt::MatchExactly, 0))
            row->setSelected(true);
}

// The same exam can stand in several rows, so occurrence picks one, counting from 0 in list order.
// The result is null when there are fewer rows than that.
QTreeWidgetItem* studentRow(PruefungsgruppenSEKI* w, qint64 exam, int occurrence = 0) {
    const auto rows = w->SchBox()->findItems(QString::number(exam), Qt::MatchExactly, 0);
    return occurrence < rows.size() ? rows[occurrence] : nullptr;
}

// The QVERIFY leaves just this helper, so after a missing row the calling test goes on without a
// click.
void clickStudent(PruefungsgruppenSEKI* w, qint64 exam, int occurrence = 0) {
    QTreeWidgetItem* row = studentRow(w, exam, occurrence);
    QVERIFY(row);
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the tree widget itself. The row must be scrolled into view for its centre to be hit.
    QTest::mouseClick(w->SchBox()->viewport(), Qt::LeftButton, {},
                      w->SchBox()->visualItemRect(row).center());
}

// Placed: the subject cell bold and every shown cell dark red.
bool marked(PruefungsgruppenSEKI* w, qint64 exam, int occurrence = 0) {
    // Colour and bold must agree: column 1 gives the colour, columns 2 to 4 must repeat it, and
    // bold has to go together with dark red. A missing row or a half-marked one also gives false,
    // so a negated call does not prove that the row is plain black; placing() compares the colour
    // for that.
    const QTreeWidgetItem* row = studentRow(w, exam, occurrence);
    if (!row) return false;
    const QColor colour = row->foreground(1).color();
    for (int c = 2; c <= 4; ++c)
        if (row->foreground(c).color() != colour) return false;
    const bool bold = row->font(2).bold();
    if (bold != (colour == QColor(128, 0, 0))) return false;
    if (!bold && colour != QColor(0, 0, 0)) return false;
    return bold;
}

}  // namespace

// Qt Test runs each private slot as a test on its own, apart from cleanup and the slots ending in
// _data, which supply the rows for the slot of the same name. The tests build their own school and
// open their own window, so they do not depend on the order they run in.
class TestPruefungsgruppenSEKI : public QObject {
    Q_OBJECT
  private slots:
    // Runs after each test and after each data row, including those that failed halfway, so no
    // open window is carried into the next one. The school fixture is a local of the test and has
    // already been destroyed by then.
    void cleanup() { windows::reset(); }
    void formPlaces_data();
    void formPlaces();
    void formTexts();
    void focusOrder();
    void enlarging();
    void opening();
    void lostConnection();
    void courseChoice();
    void placing();
    void takingOut_data();
    void takingOut();
    void studentOfTwoCourses();
    void headingSort();
    void kurseintrag();
    void storedGroupsAndSaving();
    void repairButton();
};

// The 75 fields are numbered through all 15 boxes, five to a box, counted from 0: field 42 is 42 /
// 5 = 8, so box 9, and 42 % 5 = 2, so its third field. Index -1 is used for controls that are not
// part of an array.
void TestPruefungsgruppenSEKI::formPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    // The first field of box 1 starts at 35 while that of box 2 starts at 34, so the top row of
    // boxes cannot be computed from one common offset.
    QTest::newRow("box 1 one pixel lower")
        << "Gruppe2" << 0 << QRect(445, 35, 133, 18) << true << true;
    QTest::newRow("box 1, second field")
        << "Gruppe2" << 1 << QRect(445, 53, 133, 18) << true << true;
    QTest::newRow("box 2, first field")
        << "Gruppe2" << 5 << QRect(598, 34, 133, 18) << true << true;
    QTest::newRow("box 9, third field")
        << "Gruppe2" << 42 << QRect(752, 207, 133, 18) << true << true;
    QTest::newRow("field 52 below 50")
        << "Gruppe2" << 52 << QRect(598, 301, 133, 18) << true << true;
    // Fields in a box are 18 apart. Box 14 starts at 381, so its fourth field is at 381 + 3 * 18 =
    // 435; box 15 starts at the same height and has its fifth field at 381 + 4 * 18 = 453.
    QTest::newRow("box 14, fourth field")
        << "Gruppe2" << 68 << QRect(598, 435, 133, 18) << true << true;
    QTest::newRow("box 15, fifth field")
        << "Gruppe2" << 74 << QRect(752, 453, 133, 18) << true << true;
    // Parked fields exist in the array but are hidden, disabled and squeezed to 11 pixels at the
    // right edge. Field 12 would be the third of box 3, 18 the fourth of box 4 and 44 the fifth of
    // box 9, so those boxes offer fewer than five places.
    QTest::newRow("parked, 12 high")
        << "Gruppe2" << 12 << QRect(886, 129, 11, 12) << false << false;
    QTest::newRow("parked, 19 high")
        << "Gruppe2" << 18 << QRect(886, 189, 11, 19) << false << false;
    QTest::newRow("parked, box 9") << "Gruppe2" << 44 << QRect(886, 350, 11, 18) << false << false;
    // The number labels are expected visible but disabled, unlike the captions, which are enabled.
    QTest::newRow("number label 10 at 250")
        << "gru2" << 10 << QRect(670, 250, 33, 15) << true << false;
    QTest::newRow("number label 14") << "gru2" << 14 << QRect(824, 361, 33, 15) << true << false;
    // Clear buttons count from 0, so index 7 belongs to box 8. That box is in the middle column,
    // which spans 598 to 731, and the button lies just inside its right end.
    QTest::newRow("clear button 7 at 711")
        << "loes" << 7 << QRect(711, 154, 16, 16) << true << true;
    QTest::newRow("clear button 9 at 560")
        << "loes" << 9 << QRect(560, 248, 16, 16) << true << true;
    // Caption indexes do not follow the box numbers: 14 stands over box 1 and 6 over box 14.
    QTest::newRow("caption of box 1") << "s" << 14 << QRect(445, 18, 68, 15) << true << true;
    QTest::newRow("caption of box 14") << "s" << 6 << QRect(598, 362, 68, 15) << true << true;
    QTest::newRow("help text") << "s" << 16 << QRect(202, 483, 158, 74) << true << true;
    QTest::newRow("second help text") << "s" << 18 << QRect(388, 483, 163, 70) << true << true;
    QTest::newRow("save caption") << "s" << 19 << QRect(774, 534, 51, 16) << true << true;
    QTest::newRow("student list") << "SchBox" << -1 << QRect(202, 35, 232, 439) << true << true;
    QTest::newRow("course list") << "KursBox" << -1 << QRect(20, 13, 173, 518) << true << true;
    QTest::newRow("course filter") << "KursPOP" << -1 << QRect(20, 541, 173, 20) << true << true;
    QTest::newRow("subject label") << "Fachnam" << -1 << QRect(210, 11, 183, 20) << true << true;
    QTest::newRow("close button") << "AutoButton1" << -1 << QRect(857, 535, 29, 22) << true << true;
    QTest::newRow("save box") << "RoundRectangle1" << -1 << QRect(571, 479, 257, 84) << true
                              << true;
    QTest::newRow("warning") << "TextFolgeGruppe" << -1 << QRect(574, 486, 188, 77) << true << true;
    QTest::newRow("save button") << "Eintrag" << -1 << QRect(782, 499, 33, 33) << true << true;
    // Hidden but enabled, so the two flags have to be checked separately.
    QTest::newRow("repair button, hidden")
        << "AutoButton2" << -1 << QRect(857, 486, 24, 24) << false << true;
}

void TestPruefungsgruppenSEKI::formPlaces() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    SekiSchool school;
    PruefungsgruppenSEKI* w = open();
    QWidget* c = w->control(name, index);
    QVERIFY(c);
    QCOMPARE(place(c, w), rect);
    // isHidden reports the control's own flag, whereas isVisible would also depend on whether its
    // parents are shown.
    QCOMPARE(!c->isHidden(), shown);
    QCOMPARE(c->isEnabled(), enabled);
}

void TestPruefungsgruppenSEKI::formTexts() {
    SekiSchool school;
    PruefungsgruppenSEKI* w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral(" Mündliche Prüfungen - Prüfungsgruppen"));
    QCOMPARE(w->content()->size(), QSize(904, 572));
    QCOMPARE(w->controls<QLineEdit>("Gruppe2").size(), 75);
    QCOMPARE(w->controls<QLabel>("gru2").size(), 15);
    QCOMPARE(w->controls<AutoButton>("loes").size(), 15);
    QList<int> captions = w->controls<QLabel>("s").keys();
    // Indexes 0 and 17 do not exist. The 18 captions are one for each of the 15 boxes plus the
    // texts 16, 18 and 19. The extra parentheses keep the commas inside the braces from splitting
    // the macro's arguments.
    QCOMPARE(captions, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19}));
    const QHash<int, QString> boxes{{14, "Gruppe 1"}, {15, "Gruppe 2"}, {1, "Gruppe 3"},
                                    {5, "Gruppe 7"},  {8, "Gruppe 8"},  {6, "Gruppe 14"},
                                    {7, "Gruppe 15"}};
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        QCOMPARE(w->s(it.key())->text(), it.value());
        QCOMPARE(w->s(it.key())->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    QCOMPARE(w->s(16)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(w->s(16)->text().endsWith("Zurücknehmen = Textfeld in der Gruppe löschen oder 'x'."));
    // The hyphen and line break are part of the stored text, so rewording or rewrapping the
    // caption fails here.
    QVERIFY(w->s(18)->text().contains("mehrere Kurse gleich-\nzeitig ausgewählt werden."));
    QCOMPARE(w->TextFolgeGruppe()->text(),
             QStringLiteral("Bitte beachten:  Beim Sichern werden alle (!) Prüfungsfolgen des "
                            "Kurses neu aufgebaut und bereits eingetragene Prüfungszeiten "
                            "gelöscht!"));
    QCOMPARE(w->s(19)->text(), QStringLiteral("sichern"));
    QCOMPARE(w->Fachnam()->text(), QString());  // the form's "Ohne Titel" is gone
    QStringList items;
    for (int i = 0; i < w->KursPOP()->count(); ++i) items << w->KursPOP()->itemText(i);
    // Other tests choose filter items by position: index 3 is "Deu" in courseChoice and
    // repairButton, so a new item in front of it changes what they filter.
    QCOMPARE(items, (QStringList{"alle Kurse", "Klasse 9", "Klasse 10", "Deu", "Mat", "Sprache"}));
    QCOMPARE(w->KursPOP()->currentIndex(), 0);
    QCOMPARE(w->SchBox()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(w->KursBox()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Column 0 carries the keys by which the helpers above find their rows; it must stay filled
    // although the user does not see it.
    QVERIFY(w->SchBox()->isColumnHidden(0));
    QVERIFY(w->KursBox()->isColumnHidden(0));
    QCOMPARE(w->SchBox()->headerItem()->text(3), QStringLiteral("Kl."));
    QCOMPARE(w->KursBox()->headerItem()->text(3), QStringLiteral("Stufe"));
    // The school has no stored groups here; a number appears in a label once a group is loaded, as
    // storedGroupsAndSaving shows.
    for (int i = 0; i < 15; ++i) QCOMPARE(w->gru2(i)->text(), QString());
    // Maximise is not offered.
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestPruefungsgruppenSEKI::focusOrder() {
    SekiSchool school;
    PruefungsgruppenSEKI* w = open();
    QStringList order;
    QWidget* at = w->SchBox();
    // The focus chain is a ring, so the walk ends at 24 hits, and the guard stops it if fewer
    // widgets carry these names. Widgets with other names are passed over without being counted.
    for (int guard = 0; guard < 2000 && order.size() < 24; ++guard, at = at->nextInFocusChain()) {
        const QString name = at->objectName();
        if (name == "Gruppe2")
            order << QString::number(at->property("index").toInt());
        else if (name == "SchBox" || name == "KursBox")
            order << name;
    }
    // Two lists and 22 fields. The sequence is not the numeric one: it begins with 35 and 36, and
    // in box 1 field 1 comes before field 0.
    QCOMPARE(order, (QStringList{"SchBox", "KursBox", "35", "36", "1",  "0",  "6",  "5",
                                 "10",     "11",      "16", "15", "20", "21", "26", "25",
                                 "31",     "30",      "40", "41", "42", "45", "46", "47"}));
}

void TestPruefungsgruppenSEKI::enlarging() {
    SekiSchool school;
    PruefungsgruppenSEKI* w = open();
    const QSize grown(1004, 672);
    // Grows by a difference, so whatever the window has around its content does not matter: the
    // form's 904 x 572 becomes 1004 x 672. The waiting compare allows for the resize being handled
    // later.
    w->resize(w->size() + QSize(100, 100));
    QTRY_COMPARE(w->content()->size(), grown);
    // The lists grow, what stands under them moves down, the boxes and the save box stay.
    QCOMPARE(place(w->SchBox(), w), QRect(202, 35, 232, 539));
    QCOMPARE(place(w->KursBox(), w), QRect(20, 13, 173, 618));
    QCOMPARE(place(w->KursPOP(), w), QRect(20, 641, 173, 20));
    QCOMPARE(place(w->s(16), w), QRect(202, 583, 158, 74));
    QCOMPARE(place(w->s(18), w), QRect(388, 583, 163, 70));
    QCOMPARE(place(w->AutoButton1(), w), QRect(857, 635, 29, 22));
    QCOMPARE(place(w->AutoButton2(), w), QRect(857, 586, 24, 24));
    QCOMPARE(place(w->RoundRectangle1(), w), QRect(571, 479, 257, 84));
    QCOMPARE(place(w->Eintrag(), w), QRect(782, 499, 33, 33));
    QCOMPARE(place(w->Gruppe2(74), w), QRect(752, 453, 133, 18));
    QCOMPARE(place(w->s(7), w), QRect(752, 362, 68, 15));
    // Fills the student list first, so the shrinking below runs with rows in it.
    chooseCourses(w, {school.deu1});

    // Shrunk below the form, the lists keep no negative height.
    w->resize(200, 200);
    // The bound is loose because the final height is not fixed by the request alone. The student
    // list was 439 high in a content of 572, so a list that simply kept that difference of 133
    // would go below zero in a content lower than 133.
    QTRY_VERIFY(w->content()->height() < 300);
    QVERIFY(w->SchBox()->height() >= 0);
}

void TestPruefungsgruppenSEKI::opening() {
    SekiSchool school;
    QVERIFY(MenuDispatch::choose("mSEKIGruppen", nullptr));
    PruefungsgruppenSEKI* w = windows::find<PruefungsgruppenSEKI>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(open(), w);  // the start window's button opens the same window
    // Upper case sorts before lower case, which puts "deu d2" after "Mat M1".
    QCOMPARE(column(w->KursBox(), 1),
             (QStringList{"Deu D1", "Deu D3", "Eng E1", "Mat M1", "deu d2"}));
    QVERIFY(w->KursBox()->selectedItems().isEmpty());
    QCOMPARE(w->SchBox()->topLevelItemCount(), 0);

    // The close button closes at once, also with a student placed.
    chooseCourses(w, {school.deu1});
    clickStudent(w, school.arnimDeu);
    QTest::mouseClick(w->Gruppe2(0), Qt::LeftButton);
    // The builder counts boxes and places from 1, the fields count from 0: field 0 is grup2(1, 1),
    // field 5 is grup2(2, 1) and field 17 is grup2(4, 3).
    QCOMPARE(w->builder().grup2(1, 1), school.arnimDeu);
    QTest::mouseClick(w->AutoButton1(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!windows::find<PruefungsgruppenSEKI>());

    // A new window starts empty; another year group closes it without a question.
    w = open();
    QCOMPARE(w->builder().grup2(1, 1), 0);
    QVERIFY(w->builder().Fach.isEmpty());
    QVERIFY(globalsModule::setYearGroup("SEKI24"));
    QVERIFY(!windows::find<PruefungsgruppenSEKI>());
}

void TestPruefungsgruppenSEKI::lostConnection() {
    SekiSchool school;
    // Closed after the school is built, which needs the connection, and before the window opens,
    // which is when the message appears.
    g.PruefungDB.close();
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Could not connect with the database.");
    PruefungsgruppenSEKI* w = open();
    QVERIFY(dialogs.messages().first().startsWith("Could not connect with the database."));
    QCOMPARE(w->KursBox()->topLevelItemCount(), 0);
    // The same six filter items as with a connection, so the filter is filled even when the course
    // list cannot be.
    QCOMPARE(w->KursPOP()->count(), 6);
    QCOMPARE(w->KursPOP()->currentText(), QStringLiteral("alle Kurse"));
}

void TestPruefungsgruppenSEKI::courseChoice() {
    SekiSchool s;
    ScriptedDialogs dialogs;
    PruefungsgruppenSEKI* w = open();
    chooseCourses(w, {s.deu1});
    // The fill orders by the surname without its prefix, Arnim, Brink, Heide, Vries, and not by
    // the text shown. headingSort relies on this differing from the order by shown name.
    QCOMPARE(column(w->SchBox(), 1), (QStringList{"v.Arnim, B.", "ten Brink, D.", "ten Brink, D.",
                                                  "v.d.Heide, A.", "de Vries, C."}));
    QCOMPARE(column(w->SchBox(), 2), QStringList(5, "Deu"));
    QCOMPARE(column(w->SchBox(), 3), (QStringList{"10b", "10b", "10b", "10a", "10a"}));
    QCOMPARE(column(w->SchBox(), 4), (QStringList{"ESA", "MSA", "MSA", "MSA", "MSA"}));
    clickStudent(w, s.heideDeu);
    QTest::mouseClick(w->Gruppe2(15), Qt::LeftButton);
    QCOMPARE(w->builder().grup2(4, 1), s.heideDeu);

    // Choosing a course of another subject: the message, an empty list, cleared boxes.
    dialogs.expectMessage("Die Kurse gehören nicht zum selben Fach.");
    chooseCourses(w, {s.deu1, s.mat});
    dialogs.verifyAllConsumed();
    QCOMPARE(w->SchBox()->topLevelItemCount(), 0);
    QCOMPARE(w->builder().grup2(4, 1), 0);
    QCOMPARE(w->Gruppe2(15)->text(), QString());

    // Another filter item refills the list: the selection, the students and the boxes go.
    chooseCourses(w, {s.deu1});
    clickStudent(w, s.heideDeu);
    QTest::mouseClick(w->Gruppe2(15), Qt::LeftButton);
    w->KursPOP()->setCurrentIndex(3);
    // The filter respects case: "deu d2" is left out under "Deu".
    QCOMPARE(column(w->KursBox(), 1), (QStringList{"Deu D1", "Deu D3"}));
    QVERIFY(w->KursBox()->selectedItems().isEmpty());
    QCOMPARE(w->SchBox()->topLevelItemCount(), 0);
    QCOMPARE(w->builder().grup2(4, 1), 0);
    QCOMPARE(w->Gruppe2(15)->text(), QString());
}

void TestPruefungsgruppenSEKI::placing() {
    SekiSchool s;
    PruefungsgruppenSEKI* w = open();
    chooseCourses(w, {s.deu1});

    // No student selected: the click changes nothing.
    QTest::mouseClick(w->Gruppe2(15), Qt::LeftButton);
    QCOMPARE(w->Gruppe2(15)->text(), QString());
    QCOMPARE(w->builder().grup2(4, 1), 0);

    // Placing takes two steps, choosing the student in the list and then clicking a field. Field
    // 15 is the first of box 4.
    clickStudent(w, s.arnimDeu);
    QTest::mouseClick(w->Gruppe2(15), Qt::LeftButton);
    QCOMPARE(w->Gruppe2(15)->text(), QStringLiteral("v.Arnim, B."));
    QCOMPARE(w->builder().grup2(4, 1), s.arnimDeu);
    // The selection is dropped after placing, so a further click on another field has nobody to
    // place.
    QVERIFY(w->SchBox()->selectedItems().isEmpty());
    QVERIFY(marked(w, s.arnimDeu));
    QVERIFY(!marked(w, s.heideDeu));
    QCOMPARE(studentRow(w, s.heideDeu)->foreground(1).color(), QColor(0, 0, 0));

    // A click on the same field replaces; the replaced student stays marked.
    clickStudent(w, s.heideDeu);
    QTest::mouseClick(w->Gruppe2(15), Qt::LeftButton);
    QCOMPARE(w->Gruppe2(15)->text(), QStringLiteral("v.d.Heide, A."));
    QCOMPARE(w->builder().grup2(4, 1), s.heideDeu);
    QVERIFY(marked(w, s.arnimDeu));
    QVERIFY(marked(w, s.heideDeu));

    // A marked student selected: nobody is placed.
    clickStudent(w, s.arnimDeu);
    QTest::mouseClick(w->Gruppe2(16), Qt::LeftButton);
    QCOMPARE(w->Gruppe2(16)->text(), QString());
    QCOMPARE(w->builder().grup2(4, 2), 0);

    // Typed text never becomes a member, nor stays in the field.
    QTest::keyClicks(w->Gruppe2(17), "Neu, N.");
    QCOMPARE(w->builder().grup2(4, 3), 0);
    QCOMPARE(w->Gruppe2(17)->text(), QStringLiteral(" "));  // only its blank stays
}

// The rows cover one rule: a text change that leaves the field empty, blank or with a single x
// takes the student out, other replacement text is undone and the name comes back. A shortened
// name also takes the student out and empties the whole field.
void TestPruefungsgruppenSEKI::takingOut_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("firstOut");
    QTest::addColumn<bool>("secondOut");
    QTest::addColumn<QString>("shows");  // the first field afterwards
    const QString arnim = QStringLiteral("v.Arnim, B.");
    QTest::newRow("text deleted") << "delete" << true << false << "";
    QTest::newRow("one letter deleted: the name goes") << "backspace" << true << false << "";
    QTest::newRow("blanks only") << "blanks" << true << false << "  ";
    QTest::newRow("x typed over the name") << "x" << true << false << "x";
    QTest::newRow("other text typed over the name: undone") << "y" << false << false << arnim;
    QTest::newRow("another name pasted over it: undone") << "paste" << false << false << arnim;
    QTest::newRow("another name dropped on it: refused") << "drop" << false << false << arnim;
    QTest::newRow("clear button of box 2") << "clear" << true << true << "";
    QTest::newRow("name dragged out") << "drag" << true << false << "";
    QTest::newRow("a drag passing over") << "pass" << false << false << arnim;
}

void TestPruefungsgruppenSEKI::takingOut() {
    QFETCH(QString, how);
    QFETCH(bool, firstOut);
    QFETCH(bool, secondOut);
    QFETCH(QString, shows);
    SekiSchool s;
    PruefungsgruppenSEKI* w = open();
    chooseCourses(w, {s.deu1});
    // Box 2 holds fields 5 to 9.
    clickStudent(w, s.arnimDeu);
    QTest::mouseClick(w->Gruppe2(5), Qt::LeftButton);
    clickStudent(w, s.heideDeu);
    QTest::mouseClick(w->Gruppe2(6), Qt::LeftButton);
    // Set by code because the field is hidden and cannot be typed into. It shows that the clear
    // button also empties the parked fields of its box.
    w->Gruppe2(8)->setText("verwaist");  // a parked field of box 2

    QLineEdit* field = w->Gruppe2(5);
    if (how == "delete") {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (how == "backspace") {
        // Puts the cursor at the end without selecting, so Backspace removes a single character
        // and not the whole name.
        field->end(false);
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (how == "paste") {
        // Names a real student who sits in the next field, so the undo is shown to apply even to
        // text that matches somebody in the list.
        QApplication::clipboard()->setText("v.d.Heide, A.");
        field->selectAll();
        field->paste();
    } else if (how == "drop") {
        QMimeData text;
        text.setText("v.d.Heide, A.");
        QVERIFY(!dropevents::dragTo(field, &text, QPoint(5, 5)));
        // Nor does a drop that comes without its enter.
        QVERIFY(!dropevents::send(field, QEvent::Drop, &text, QPoint(5, 5)));
    } else if (how == "blanks" || how == "x" || how == "y") {
        field->selectAll();
        // The first key replaces the selected name and the second blank is added to it. For x and
        // y the value of how is itself the text typed.
        QTest::keyClicks(field, how == "blanks" ? QStringLiteral("  ") : how);
    } else if (how == "clear") {
        QTest::mouseClick(w->loes(1), Qt::LeftButton, {}, QPoint(8, 8));
    } else if (how == "drag") {
        // Calls the handler directly with the field's index instead of performing a drag with the
        // mouse.
        w->Gruppe2_DragExit(5);
    } else if (how == "pass") {
        QMimeData text;
        text.setText("fremd");
        // A foreign drag enters and leaves without dropping. This must not be taken for the name
        // being dragged out, which is the case above.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QDragLeaveEvent leave;
        QApplication::sendEvent(field, &leave);
    }

    // An empty place reads as 0 in the builder. Builder, mark and field text are checked
    // separately, since they are kept in different places and must change together.
    QCOMPARE(w->builder().grup2(2, 1), firstOut ? 0 : s.arnimDeu);
    QCOMPARE(marked(w, s.arnimDeu), !firstOut);
    QCOMPARE(w->builder().grup2(2, 2), secondOut ? 0 : s.heideDeu);
    QCOMPARE(marked(w, s.heideDeu), !secondOut);
    QCOMPARE(field->text(), shows);
    if (how == "clear") {
        // Fields 5 to 9 are exactly box 2: index 1 of the clear button times five, and the four
        // after it.
        for (int i = 5; i <= 9; ++i) QCOMPARE(w->Gruppe2(i)->text(), QString());
        QCOMPARE(w->Gruppe2(10)->text(), QString());
    }
    // A student taken out can be placed again.
    if (firstOut) {
        // Works only if the mark was really removed, since a marked student is refused. Field 20
        // is the first of box 5.
        clickStudent(w, s.arnimDeu);
        QTest::mouseClick(w->Gruppe2(20), Qt::LeftButton);
        QCOMPARE(w->builder().grup2(5, 1), s.arnimDeu);
    }
}

void TestPruefungsgruppenSEKI::studentOfTwoCourses() {
    SekiSchool s;
    PruefungsgruppenSEKI* w = open();
    // Both courses have the same subject, so no message comes up, and the exam is listed more than
    // once under the same key.
    chooseCourses(w, {s.deu1, s.deu3});
    QVERIFY(studentRow(w, s.brinkDeu, 1));
    clickStudent(w, s.brinkDeu, 1);
    QTest::mouseClick(w->Gruppe2(0), Qt::LeftButton);
    // Both rows of the exam are marked, so the other one places nobody.
    QVERIFY(marked(w, s.brinkDeu, 0));
    QVERIFY(marked(w, s.brinkDeu, 1));
    clickStudent(w, s.brinkDeu, 0);
    QTest::mouseClick(w->Gruppe2(1), Qt::LeftButton);
    QCOMPARE(w->builder().grup2(1, 2), 0);
    // Taking it out unmarks both rows.
    w->Gruppe2(0)->clear();
    QVERIFY(!marked(w, s.brinkDeu, 0));
    QVERIFY(!marked(w, s.brinkDeu, 1));
}

void TestPruefungsgruppenSEKI::headingSort() {
    SekiSchool s;
    PruefungsgruppenSEKI* w = open();
    chooseCourses(w, {s.deu1});
    QHeaderView* header = w->SchBox()->header();
    // Header clicks are received by its viewport. The point lies 5 pixels into column 4, so a sort
    // by the clicked column would give a different order from the one by name expected here.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, 5));
    // By name, whatever heading is clicked, without regard to case.
    QCOMPARE(column(w->SchBox(), 1), (QStringList{"de Vries, C.", "ten Brink, D.", "ten Brink, D.",
                                                  "v.Arnim, B.", "v.d.Heide, A."}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, 5));
    QCOMPARE(column(w->SchBox(), 1).first(), QStringLiteral("v.d.Heide, A."));
    // A refill shows the fill's order again.
    chooseCourses(w, {s.deu1});
    QCOMPARE(column(w->SchBox(), 1).first(), QStringLiteral("v.Arnim, B."));
}

void TestPruefungsgruppenSEKI::kurseintrag() {
    SekiSchool s;
    PruefungsgruppenSEKI* w = open();
    chooseCourses(w, {s.deu1});
    // Called directly. It refills the list by a rule of its own: choosing the course gives five
    // rows, this leaves four, without the exam of Vries, and it also sets the subject's full name.
    w->Kurseintrag();
    QCOMPARE(w->Fachnam()->text(), QStringLiteral("Deutsch"));
    QVERIFY(!studentRow(w, s.vriesDeu));
    QCOMPARE(w->SchBox()->topLevelItemCount(), 4);
    chooseCourses(w, {});
    w->Kurseintrag();
    QCOMPARE(w->Fachnam()->text(), QString());
}

void TestPruefungsgruppenSEKI::storedGroupsAndSaving() {
    SekiSchool s;
    // Stored before the window opens, so that choosing the course finds the group and loads it
    // into the boxes.
    const ExamFixture::Exam stored =
        s.f.group({s.f.exam(s.heide, "Deu"), s.f.exam(s.vries, "Deu")});
    PruefungsgruppenSEKI* w = open();
    chooseCourses(w, {s.deu1});
    // The stored pair in box 1: its number, the full names, the members marked.
    QCOMPARE(w->gru2(0)->text(), QString::number(stored.number));
    QCOMPARE(w->Gruppe2(0)->text(), QStringLiteral("von der Heide, Anna"));
    QCOMPARE(w->Gruppe2(1)->text(), QStringLiteral("de Vries, Clara"));
    QVERIFY(marked(w, stored.members[0]));
    QVERIFY(marked(w, stored.members[1]));

    // A third member, then "sichern": one new header of three, the old one gone.
    w->Gruppe2(0)->clear();
    w->Gruppe2(1)->clear();
    // All three go to box 4: the two old members to places 1 and 2, Arnim to place 3. The order of
    // the fields is what the saved header is checked for below.
    for (const int field : {15, 16, 17}) {
        const qint64 exam = field == 15   ? stored.members[0]
                            : field == 16 ? stored.members[1]
                                          : s.arnimDeu;
        clickStudent(w, exam);
        QTest::mouseClick(w->Gruppe2(field), Qt::LeftButton);
    }
    ScriptedDialogs dialogs;
    QTest::mouseClick(w->Eintrag(), Qt::LeftButton);
    // A header is a row with student number 0. A count of 1 shows that the stored pair's header
    // was replaced and not kept beside the new one.
    QCOMPARE(s.program.count("Pruefungen", "SchNummer = 0 AND PruefArt = 3"), 1);
    QCOMPARE(s.program.count("Pruefungen",
                             "SchNummer = 0 AND PruefArt = 3 AND PAnzSch = 3 AND "
                             "PruefNrSch1 = ? AND PruefNrSch3 = ?",
                             {stored.members[0], s.arnimDeu}),
             1);
    // The window keeps what it shows, the label its old number.
    QCOMPARE(w->gru2(0)->text(), QString::number(stored.number));
    QCOMPARE(w->Gruppe2(17)->text(), QStringLiteral("v.Arnim, B."));
}

void TestPruefungsgruppenSEKI::repairButton() {
    SekiSchool s;
    PruefungsgruppenSEKI* w = open();
    // A second row with the course number of deu1 makes the duplicate. The window is already open,
    // so the change of filter below is what reads it in.
    s.program.insert("Kurse", {{"Jahrgang", kYear},
                               {"KursNummer", s.deu1},
                               {"FachKuerzel", "Deu"},
                               {"KursNr", "D1b"},
                               {"KursSchZ", 2}});
    w->KursPOP()->setCurrentIndex(3);
    QCOMPARE(column(w->KursBox(), 1), (QStringList{"Deu D1", "Deu D3", "Deu D1b"}));
    // Chooses a course first, so that the empty selection and student list at the end are an
    // effect of the repair.
    chooseCourses(w, {s.deu3});
    QVERIFY(w->AutoButton2()->isHidden());
    // The button is hidden and cannot be clicked, so its action is called directly. The row stored
    // first, "D1", is the one that stays.
    w->AutoButton2_Action();
    // The duplicate is gone; the list shows every course in stored order, none chosen.
    QCOMPARE(column(w->KursBox(), 1),
             (QStringList{"Mat M1", "Deu D1", "deu d2", "Eng E1", "Deu D3"}));
    QVERIFY(w->KursBox()->selectedItems().isEmpty());
    QCOMPARE(w->SchBox()->topLevelItemCount(), 0);
}

// Provides main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestPruefungsgruppenSEKI)
#include "tst_pruefungsgruppenseki.moc"
