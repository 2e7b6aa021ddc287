// The student exam subjects editor through its controls: its form and how it opens for each
// school level and through which openers, the student list with filter and letter jump,
// loading a student, assigning courses by typing, clicking and dropping, the save button and
// the hidden clean-up.

#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "oral/SettingsWindowTest.h"
#include "oral/ui/Pruefungn.h"
#include "shell/Database.h"
#include "support/AccentedNames.h"
#include "support/DropEvents.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/RowDrag.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/TextList.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>

using globalsModule::g;
using namespace settingstest;

namespace {

// Chooses the student list's row whose surname reads name (none for an empty name).
void chooseStudent(Pruefungn* w, const QString& name) {
    chooseRows(w->SchBox1(), name, 1);
}

QStringList rowTexts(const Pruefungn* w, int index) {
    return {w->PF(index)->text(), w->KuNU(index)->text(), w->SchKurs(index)->text(),
            w->SchRef(index)->text()};
}

QStringList boldNames(const QAbstractItemView* list) {
    return boldTexts(list, 1);
}

void clickLetter(Pruefungn* w, int row, int column) {
    SelectCellLB* letters = w->Alpha();
    QTest::mouseClick(letters->viewport(), Qt::LeftButton, {},
                      letters->visualRect(letters->model()->index(row, column)).center());
}

void clickLetter(Pruefungn* w, QChar letter) {
    const QList<QTableWidgetItem*> cell = w->Alpha()->findItems(QString(letter), Qt::MatchExactly);
    QCOMPARE(cell.size(), 1);
    clickLetter(w, cell.first()->row(), cell.first()->column());
}

void subjects(ExamFixture& f) {
    f.subject("Mat", "Mathematik");
    f.subject("Deu", "Deutsch");
    f.subject("Bio", "Biologie");
    f.subject("PGW", "Politik");
}

}  // namespace

class TestPruefungn : public QObject {
    Q_OBJECT
  private slots:
    void formAndOpening_data();
    void formAndOpening();
    void openers();
    void openingReadsEachStudentOnce();
    void upperSecondaryFilterAndLetters();
    void lowerSecondaryFilter();
    void accentedNamesUnderTheirLetter();
    void loadingAStudent();
    void coursesByTypingClickAndDrop();
    void saveButton();
    void cleanUpButton();
};

void TestPruefungn::formAndOpening_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("Abitur") << "Abi";
    QTest::newRow("presentations") << "PrL";
    QTest::newRow("lower secondary") << "SEKI";
}

void TestPruefungn::formAndOpening() {
    QFETCH(QString, kind);
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Jg25", kind);
    f.course("Mat", "MUE", {{"KursArt", "G"}, {"KursNr", "2"}});
    f.course("Bio", "KRA", {{"KursNr", "1"}});
    f.yearGroup("Jg24");
    f.course("Deu", "BER");  // another year group's course is not listed
    f.yearGroup("Jg25", kind);
    f.makeCurrent();
    Pruefungn* w = Pruefungn::get();
    const bool lower = kind == "SEKI";

    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Schüler - Prüfungen"));
    QCOMPARE(w->content()->size(), QSize(703, 611));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->content()->contextMenuPolicy(), Qt::CustomContextMenu);

    // The arrays hold exactly the indices their form gives them.
    QList<int> st;
    for (int i = 0; i <= 19; ++i)
        if (i != 10) st << i;
    QCOMPARE(w->controls<QLabel>("St").keys(), st);
    QCOMPARE(w->controls<QLabel>("ref").keys(), (QList<int>{3, 4, 5}));
    for (const char* name : {"PF", "KuNU", "SchKurs", "SchRef"})
        QCOMPARE(w->controls<QLineEdit>(name).keys(), (QList<int>{0, 1, 2, 3, 4, 5}));

    // clang-format off
    const QList<std::tuple<const char*, int, QRect, QString>> places{
        {"KursBox", -1, {548, 23, 135, 476}, {}},
        {"SchBox1", -1, {20, 23, 185, 407}, {}},
        {"PopupWahl", -1, {20, 436, 185, 20}, {}},
        {"Alpha", -1, {20, 466, 199, 30}, {}},
        {"St", 0, {229, 24, 79, 20}, "Name"},
        {"St", 13, {481, 131, 46, 22}, "Kurs-\nnummer"},
        {"St", 16, {229, 212, 101, 20}, "2. Prüfungsfach"},
        {"St", 5, {229, 437, 101, 20}, "3. mündl. Prüf."},
        {"St", 9, {556, 575, 95, 31}, "Änderungen speichern"},
        {"ref", 4, {416, 415, 54, 12}, "Referent"},
        {"PF", 0, {335, 158, 146, 22}, {}},
        {"KuNU", 0, {481, 158, 43, 22}, {}},
        {"KuNU", 5, {483, 437, 43, 22}, {}},
        {"SchKurs", 3, {335, 357, 69, 22}, {}},
        {"SchRef", 4, {482, 411, 43, 22}, {}},
        {"Praes", -1, {250, 354, 73, 20}, {}},
        {"Abschl", -1, {335, 115, 57, 22}, {}},
        {"Speichern", -1, {585, 535, 33, 33}, {}},
        {"AutoButton1", -1, {654, 575, 29, 22}, {}},
        {"Bereinigen", -1, {20, 550, 126, 20}, {}},
    };
    // clang-format on
    for (const auto& [name, index, rect, text] : places) {
        QWidget* c = w->control(QString::fromLatin1(name), index);
        QVERIFY2(c, name);
        QCOMPARE(QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size()), rect);
        if (auto* l = qobject_cast<QLabel*>(c)) QCOMPARE(l->text(), text);
    }
    QVERIFY(w->St(14)->text().startsWith("Zum Ändern eines Prüfungsfaches löschen Sie"));
    QVERIFY(
        w->St(14)->text().endsWith("Kursnummer.  Sie können den neuen Kurs auch per 'drag and "
                                   "drop' auf das Kursnummernfeld ziehen. Speichern Sie die "
                                   "Änderung.\n(Die Prüfungen dürfen noch nicht verplant "
                                   "sein!!)"));

    // The lists: headings, the hidden key column, the courses in stored order.
    QCOMPARE(w->SchBox1()->model()->headerData(1, Qt::Horizontal), QStringLiteral("Name"));
    QCOMPARE(w->SchBox1()->model()->headerData(2, Qt::Horizontal), QStringLiteral("Vorn."));
    QCOMPARE(w->KursBox()->headerItem()->text(1), QStringLiteral("Kurs"));
    QCOMPARE(w->KursBox()->headerItem()->text(2), QStringLiteral("Lhr"));
    QVERIFY(w->SchBox1()->header()->isSectionHidden(0));
    QVERIFY(w->KursBox()->header()->isSectionHidden(0));
    QCOMPARE(column(w->KursBox(), 1), (QStringList{"G Mat 2", "K Bio 1"}));
    QCOMPARE(column(w->KursBox(), 2), (QStringList{"MUE", "KRA"}));

    // By school level.
    QCOMPARE(w->TutorKlasse()->text(), lower ? QStringLiteral("Klasse") : QStringLiteral("Tutor"));
    QCOMPARE(w->St(3)->text(),
             lower ? QStringLiteral("1. mündl. Prüf.") : QStringLiteral("4. Prüfungsfach"));
    QCOMPARE(w->Praes()->isVisible(), !lower);
    for (int i : {4, 5})
        for (QWidget* c : std::initializer_list<QWidget*>{w->St(i), w->PF(i), w->KuNU(i),
                                                          w->SchRef(i), w->SchKurs(i), w->ref(i)})
            QCOMPARE(c->isVisible(), lower);
    QVERIFY(w->ref(3)->isVisible());
    QCOMPARE(w->Abschluss()->isVisible(), lower);
    QCOMPARE(w->Abschl()->isVisible(), lower);
    QVERIFY(!w->Bereinigen()->isVisible());
    QVERIFY(!w->St(19)->isVisible());
    QVERIFY(!w->Alpha()->isVisible());
    QCOMPARE(w->Alpha()->item(0, 13)->text(), QStringLiteral("N"));
    QCOMPARE(w->Alpha()->item(1, 11)->text(), QStringLiteral("Z"));
    QVERIFY(!w->Alpha()->item(1, 12));
}

void TestPruefungn::openers() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.student("Alt", "Anna");
    f.makeCurrent();

    g.mndl = true;
    QVERIFY(MenuDispatch::choose("Pruefungen", nullptr));
    Pruefungn* w = windows::find<Pruefungn>();
    QVERIFY(w);
    QVERIFY(g.mndl);
    // Another of the three items brings the open window to the front as it is.
    chooseStudent(w, "Alt");
    w->SchName()->setText("geändert");
    QVERIFY(MenuDispatch::choose("PLPruefungen", nullptr));
    QVERIFY(MenuDispatch::choose("Pruefungen0", nullptr));
    QCOMPARE(windows::find<Pruefungn>(), w);
    QCOMPARE(w->SchName()->text(), QStringLiteral("geändert"));

    // Its own context entry closes it and opens a new one, filled by its opening alone.
    globalsModule::MenueAuswahl(QStringLiteral("Schüler - Prüfungen"), w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = windows::find<Pruefungn>();
    QVERIFY(w);
    QVERIFY(w->SchName()->text().isEmpty());
    QCOMPARE(column(w->SchBox1(), 1), QStringList{"Alt"});

    // The close button closes at once; another year group closes it too.
    press(w, "AutoButton1");
    QVERIFY(!windows::find<Pruefungn>());
    Pruefungn::get();
    f.yearGroup("Abi26");
    f.makeCurrent();
    QVERIFY(!windows::find<Pruefungn>());
}

// What keeps the opening quick at a course list's size: the list of "alle Schüler" that the
// popup's opening chooses is the only read of the students, whose names come once each.
void TestPruefungn::openingReadsEachStudentOnce() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.course("Mat", "MUE");
    const auto students = [&f](int from, int to) {
        ExamFixture::Batch batch(f);
        for (int i = from; i < to; ++i)
            f.student(QStringLiteral("N%1").arg(i, 3, 10, QChar('0')), "Vera",
                      {{"Tutor", "MUE"}, {"SchSchule", "Gym"}});
    };
    students(0, 10);
    f.makeCurrent();
    // The rows an opening reads, and the students it lists.
    const auto opening = [] {
        const quint64 before = db::rowsRead();
        Pruefungn* w = Pruefungn::get();
        const std::pair read{db::rowsRead() - before, rowCount(w->SchBox1())};
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return read;
    };
    const auto [ten, listed] = opening();
    QCOMPARE(listed, 10);
    students(10, 110);
    const auto [more, listedMore] = opening();
    QCOMPARE(listedMore, 110);
    QCOMPARE(more - ten, quint64(100));
}

void TestPruefungn::upperSecondaryFilterAndLetters() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    {
        ExamFixture::Batch batch(f);
        for (const char* letter : {"C", "X"})
            for (int i = 0; i < 22; ++i)
                f.student(
                    QStringLiteral("%1%2").arg(QLatin1String(letter)).arg(i, 2, 10, QChar('0')),
                    "X", {{"Tutor", "MUE"}, {"SchSchule", "Gym"}});
        f.student("Alt", "Anna", {{"Tutor", "BER"}});  // no school: the own school's
        f.student("Berg", "Ben", {{"Tutor", "BER"}, {"SchSchule", "gym"}});
        f.student("von Dorn", "Dana", {{"Tutor", "ber"}, {"SchSchule", "Süd"}});
        f.student("Vogt", "Vera", {{"Tutor", ""}, {"SchSchule", "Süd"}});
        f.student("Zorn", "Zoe", {{"Tutor", "MUE"}, {"SchSchule", "Nord"}});
    }
    f.makeCurrent();
    Pruefungn* w = Pruefungn::get();
    QComboBox* popup = w->PopupWahl();

    // Group entries, the own school and the students' schools (the own one again among them).
    QCOMPARE(items(popup), (QStringList{"alle Schüler", "BER", "MUE", "ber", "Gym", "Gym", "Nord",
                                        "Süd", "gym"}));
    QCOMPARE(popup->currentIndex(), 0);
    QCOMPARE(rowCount(w->SchBox1()), 49);
    QVERIFY(w->Alpha()->isVisible());

    // Another window's filter fill does not shift this window's entries.
    g.AnzTut = 0;
    const auto listed = [&](int position) {
        popup->setCurrentIndex(position);
        return column(w->SchBox1(), 1);
    };
    QCOMPARE(listed(1), (QStringList{"Alt", "Berg", "von Dorn"}));  // letter case ignored
    QVERIFY(!w->Alpha()->isVisible());
    // The own school: an empty school or the own one in any letter case.
    const QStringList own = listed(4);
    QCOMPARE(own.size(), 46);
    QCOMPARE(own.mid(0, 3), (QStringList{"Alt", "Berg", "C00"}));
    QCOMPARE(listed(5).size(), 45);  // the second "Gym": only the students of that school
    QCOMPARE(listed(7), (QStringList{"Vogt", "von Dorn"}));
    QCOMPARE(listed(0).size(), 49);
    QVERIFY(w->Alpha()->isVisible());

    // The letter jump marks the surnames of a letter and scrolls to two rows above the first.
    const auto topRow = [w] { return w->SchBox1()->indexAt(QPoint(2, 2)).row(); };
    clickLetter(w, 1, 7);  // V
    QCOMPARE(boldNames(w->SchBox1()), (QStringList{"Vogt", "von Dorn"}));
    QCOMPARE(column(w->SchBox1(), 1).at(24), QStringLiteral("Vogt"));
    QCOMPARE(topRow(), 22);
    clickLetter(w, 0, 0);  // A, in row 0: no scrolling
    QCOMPARE(boldNames(w->SchBox1()), QStringList{"Alt"});
    QCOMPARE(topRow(), 22);
    clickLetter(w, 1, 11);  // Z
    QCOMPARE(boldNames(w->SchBox1()), QStringList{"Zorn"});
    clickLetter(w, 1, 12);  // an empty cell
    QVERIFY(boldNames(w->SchBox1()).isEmpty());
    clickLetter(w, 0, 1);  // B, in row 1: to the top
    QCOMPARE(boldNames(w->SchBox1()), QStringList{"Berg"});
    QCOMPARE(w->SchBox1()->verticalScrollBar()->value(), 0);

    // The full refill of the clean-up shortens "von" and is marked under V as well.
    QVERIFY(w->SchuelerUpdate());
    QVERIFY(column(w->SchBox1(), 1).contains("v.Dorn"));
    clickLetter(w, 1, 7);
    QCOMPARE(boldNames(w->SchBox1()).size(), 2);

    // 48 students: no letter list.
    w->close();
    p.exec("DELETE FROM Schueler WHERE Name = 'Zorn'");
    w = Pruefungn::get();
    QCOMPARE(rowCount(w->SchBox1()), 48);
    QVERIFY(!w->Alpha()->isVisible());
}

void TestPruefungn::lowerSecondaryFilter() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("SEKI25", "SEKI");
    f.student("Alt", "Anna", {{"Stufe", "09"}, {"Abschl", "ESA"}});
    f.student("Berg", "Ben", {{"Stufe", "10"}, {"Abschl", "MSA"}, {"SchSchule", ""}});
    f.student("Cem", "Can", {{"Stufe", "10"}, {"Abschl", "esa"}});
    f.makeCurrent();
    Pruefungn* w = Pruefungn::get();
    QComboBox* popup = w->PopupWahl();

    // Without classes "Klasse 9" is the first entry after "alle Schüler".
    QCOMPARE(items(popup), (QStringList{"alle Schüler", "Klasse 9", "Klasse 10", "ESA", "MSA"}));
    choose(popup, "Klasse 9");
    QCOMPARE(column(w->SchBox1(), 1), QStringList{"Alt"});
    choose(popup, "Klasse 10");
    QCOMPARE(column(w->SchBox1(), 1), (QStringList{"Berg", "Cem"}));
    choose(popup, "ESA");
    QCOMPARE(column(w->SchBox1(), 1), (QStringList{"Alt", "Cem"}));
    choose(popup, "MSA");
    QCOMPARE(column(w->SchBox1(), 1), QStringList{"Berg"});
}

// In the filtered list and in the full refill, and the letter jump finds them there.
void TestPruefungn::accentedNamesUnderTheirLetter() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    QStringList more;
    {
        ExamFixture::Batch batch(f);
        for (const auto& [name, firstName] : accented::kStudents) f.student(name, firstName);
        // Enough students for the letter list.
        for (int i = 0; i < 40; ++i) {
            more << QStringLiteral("Zz%1").arg(i, 2, 10, QChar('0'));
            f.student(more.last(), "Z");
        }
    }
    f.makeCurrent();
    Pruefungn* w = Pruefungn::get();
    QVERIFY(w->Alpha()->isVisible());
    for (const bool full : {false, true}) {
        if (full) QVERIFY(w->SchuelerUpdate());
        QCOMPARE(column(w->SchBox1(), 1), accented::kInOrder + more);
        const QList<std::pair<char, QStringList>> underLetter{
            {'A', {"Abel", "Åberg"}},   {'B', {" Blank"}},    {'C', {"Çelik", "Cramer"}},
            {'E', {"Ebert", "Émile"}},  {'H', {"Ħili"}},      {'I', {"Ĳzerman"}},
            {'S', {"Şahin", "Sander"}}, {'T', {"Þórsdóttir"}}};
        for (const auto& [letter, names] : underLetter) {
            clickLetter(w, QLatin1Char(letter));
            QCOMPARE(boldNames(w->SchBox1()), names);
        }
    }
}

void TestPruefungn::loadingAStudent() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    subjects(f);
    f.yearGroup("Abi25");
    const qint64 mat = f.course("Mat", "MUE", {{"KursNr", "2"}});
    const qint64 bio = f.course("Bio", "KRA", {{"KursNr", "1"}});
    f.student("Alt", "Anna",
              {{"Tutor", "TUT"},
               {"Klasse", "9b"},
               {"SchSchule", "Nord"},
               {"Abschl", "ESA"},
               {"PF1", "Mat"},
               {"L1", "ABC"},
               {"KursNummer1", mat},
               {"PF2", "PGW"},
               {"L2", "BER"},
               {"KursNummer2", 0},
               {"PF3", "Xyz"},
               {"L3", "SCH"},
               {"KursNummer3", 77},
               {"PF4", "Bio"},
               {"L4", "KRA"},
               {"KursNummer4", bio},
               {"Praes", 2},
               {"PF5", "Deu"}});
    f.student("Berg", "Ben");
    f.makeCurrent();
    Pruefungn* w = Pruefungn::get();
    w->PF(4)->setText("bleibt");

    dialogs.expectMessage("Datenfehler\n\nKonnte den Fachnamen zu 'Xyz' nicht finden.");
    chooseStudent(w, "Alt");
    dialogs.verifyAllConsumed();
    QCOMPARE((QStringList{w->SchName()->text(), w->SchVorname()->text(), w->SchTut()->text(),
                          w->SchSchul()->text(), w->Abschl()->text()}),
             (QStringList{"Alt", "Anna", "TUT", "Nord", "ESA"}));
    // Stored subject and examiner, though the course names another teacher.
    QCOMPARE(rowTexts(w, 0), (QStringList{"Mathematik", QString::number(mat), "Mat 2", "ABC"}));
    QCOMPARE(rowTexts(w, 1), (QStringList{"Pol./Ges./Wirtsch.", "", "", "BER"}));
    QCOMPARE(rowTexts(w, 2), (QStringList{"Xyz", "77", "", "SCH"}));
    QCOMPARE(rowTexts(w, 3), (QStringList{"Biologie", QString::number(bio), "Bio 1", "KRA"}));
    QVERIFY(w->Praes()->isChecked());
    QCOMPARE(w->PF(4)->text(), QStringLiteral("bleibt"));  // rows 5 and 6 are lower secondary

    // Removing the selection empties the form but for school and target.
    w->SchBox1()->clearSelection();
    QVERIFY(w->SchName()->text().isEmpty());
    QVERIFY(w->PF(4)->text().isEmpty());
    QVERIFY(!w->Praes()->isChecked());
    QCOMPARE(rowTexts(w, 0), (QStringList{"", "", "", ""}));
    QCOMPARE(w->SchSchul()->text(), QStringLiteral("Nord"));
    QCOMPARE(w->Abschl()->text(), QStringLiteral("ESA"));

    // A student deleted meanwhile leaves the form as it is.
    w->SchName()->setText("bleibt");
    p.exec("DELETE FROM Schueler WHERE Name = 'Berg'");
    chooseStudent(w, "Berg");
    QCOMPARE(w->SchName()->text(), QStringLiteral("bleibt"));
}

void TestPruefungn::coursesByTypingClickAndDrop() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    subjects(f);
    f.yearGroup("Abi25");
    for (int n = 1; n <= 3; ++n) f.course("Mat", QStringLiteral("L%1").arg(n), {{"KursNr", n}});
    f.course("Bio", "KRA", {{"KursNr", "4"}});  // number 4
    f.student("Alt", "Anna");
    f.makeCurrent();
    Pruefungn* w = Pruefungn::get();
    chooseStudent(w, "Alt");

    // Typing looks up after every key; a number without a course empties only the course.
    QTest::keyClicks(w->KuNU(0), "1");
    QCOMPARE(rowTexts(w, 0), (QStringList{"Mathematik", "1", "Mat1", "L1"}));
    QTest::keyClicks(w->KuNU(0), "2");
    QCOMPARE(rowTexts(w, 0), (QStringList{"Mathematik", "12", "", "L1"}));
    QTest::keyClick(w->KuNU(0), Qt::Key_Backspace);
    QTest::keyClick(w->KuNU(0), Qt::Key_Backspace);
    QCOMPARE(rowTexts(w, 0), (QStringList{"Mathematik", "", "", "L1"}));
    QTest::keyClicks(w->KuNU(0), "4abc");
    QCOMPARE(rowTexts(w, 0), (QStringList{"Biologie", "4abc", "Bio4", "KRA"}));

    // A click with no course chosen only places the caret; with one chosen it assigns it.
    QTest::mouseClick(w->KuNU(1), Qt::LeftButton);
    QCOMPARE(rowTexts(w, 1), (QStringList{"", "", "", ""}));
    w->KursBox()->topLevelItem(1)->setSelected(true);
    QTest::mouseClick(w->KuNU(1), Qt::LeftButton);
    QTest::mouseClick(w->KuNU(0), Qt::LeftButton);
    QCOMPARE(rowTexts(w, 1), (QStringList{"Mathematik", "2", "Mat2", "L2"}));
    QCOMPARE(rowTexts(w, 0), (QStringList{"Mathematik", "2", "Mat2", "L2"}));
    QVERIFY(w->KursBox()->topLevelItem(1)->isSelected());

    // A drag from the course list, and plain text from anywhere.
    QWidget* field = w->KuNU(2);
    const QPoint middle = field->rect().center();
    QVERIFY(dropevents::dragTo(field, RowDrag::pack(w->KursBox(), {"3"}), middle));
    QCOMPARE(rowTexts(w, 2), (QStringList{"Mathematik", "3", "Mat3", "L3"}));
    const auto dropText = [&](const QString& text) {
        auto* data = new QMimeData;
        data->setText(text);
        return dropevents::dragTo(field, data, middle);
    };
    QVERIFY(dropText("1 Kurs"));
    QCOMPARE(rowTexts(w, 2), (QStringList{"Mathematik", "1", "Mat1", "L1"}));
    QVERIFY(dropText("Wort"));
    QCOMPARE(rowTexts(w, 2), (QStringList{"", "0", "", "L1"}));
    QVERIFY(dropText("4.9"));
    QCOMPARE(rowTexts(w, 2), (QStringList{"Biologie", "4", "Bio4", "KRA"}));
    QVERIFY(dropText("12"));
    QCOMPARE(rowTexts(w, 2), (QStringList{"", "12", "", "KRA"}));
}

void TestPruefungn::saveButton() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    subjects(f);
    f.yearGroup("Abi25");
    const qint64 mat = f.course("Mat", "MUE", {{"KursNr", "1"}, {"KursSchZ", 9}});
    const qint64 bio = f.course("Bio", "KRA", {{"KursNr", "1"}, {"KursSchZ", 9}});
    f.student("Alt", "Anna", {{"KursNummer1", mat}});
    f.student("Berg", "Ben", {{"KursNummer2", mat}});
    f.makeCurrent();
    Pruefungn* w = Pruefungn::get();
    const auto counts = [] { return rows("SELECT KursSchZ FROM Kurse ORDER BY rowid"); };

    // With no student chosen the counts are recounted all the same.
    press(w, "Speichern");
    QCOMPARE(counts(), QStringLiteral("2 9"));

    chooseStudent(w, "Alt");
    w->SchName()->setText("Altmann");
    QTest::keyClicks(w->KuNU(2), QString::number(bio));
    QTest::keyClicks(w->KuNU(3), QString::number(bio));
    w->Praes()->setChecked(true);
    press(w, "Speichern");
    QCOMPARE(rows("SELECT Name, PF3, L3, KursNummer3, PF4, Praes FROM Schueler WHERE Vorname = "
                  "'Anna'"),
             QStringLiteral("Altmann|Bio|KRA|%1|Bio|2").arg(bio));
    QCOMPARE(rows("SELECT PrF, PruefArt, Fach, Ref FROM Pruefungen"),
             QStringLiteral("4|2|Bio|KRA"));
    QCOMPARE(counts(), QStringLiteral("2 1"));
    // The list keeps the old surname until it is refilled; the student stays chosen.
    QCOMPARE(column(w->SchBox1(), 1), (QStringList{"Alt", "Berg"}));
    QCOMPARE(selectedTexts(w->SchBox1(), 1).value(0), QStringLiteral("Alt"));
}

void TestPruefungn::cleanUpButton() {
    TestProgram p;
    ScriptedDialogs dialogs;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.student("Alt", "Anna", {{"Tutor", "MUE"}});
    f.student("Alt", "Anna", {{"Tutor", "BER"}});
    f.student("", "Leer", {{"Tutor", "MUE"}});
    f.makeCurrent();
    Pruefungn* w = Pruefungn::get();
    choose(w->PopupWahl(), "MUE");
    QCOMPARE(rowCount(w->SchBox1()), 2);

    w->Bereinigen()->click();
    QCOMPARE(column(w->SchBox1(), 1), QStringList{"Alt"});
    QCOMPARE(w->PopupWahl()->currentText(), QStringLiteral("MUE"));
    QCOMPARE(rows("SELECT Tutor FROM Schueler"), QStringLiteral("MUE"));
}

QTEST_MAIN(TestPruefungn)
#include "tst_pruefungn.moc"
