// The lower-secondary group builder without its window: the course list under each filter,
// the student list of the chosen courses, placing and taking out, the sort key and the
// narrowing of the student list to one course's grade.

#include "oral/GroupBuilderData.h"
#include "oral/SekiCourses.h"
#include "oral/SekiFixture.h"
#include "oral/SekiGroupBuilder.h"
#include "shell/Database.h"
#include "shell/ExamIdentity.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using globalsModule::g;
using oral::SekiCourse;
using oral::SekiGroupBuilder;
using namespace sekitest;

namespace {

// The texts keep the order of the courses, so comparing the lists checks the sorting as well as
// the filter.
QStringList kursTexts(const QList<SekiCourse>& courses) {
    QStringList texts;
    for (const SekiCourse& c : courses) texts << c.kurs;
    return texts;
}

// The course rows as the list shows them, found by key.
SekiCourse courseRow(qint64 key) {
    // Reads through the program's open database, so a SekiSchool has to exist before this is
    // called. A failed read counts as an empty list here and ends in the placeholder below.
    const auto courses = oral::readSekiCourses(oral::kUnordered);
    for (const SekiCourse& c : courses.value_or(QList<SekiCourse>{}))
        if (c.key == key) return c;
    // A key that is not listed gives a row with that key and a text no course of the school has,
    // so a slip in a test shows up as a failed comparison.
    return {key, QStringLiteral("??? ?"), {}, {}};
}

// The rows come in the order of the keys, which stands for the order in which the courses are
// chosen; load depends on it for its subject, its row order and its limit of four.
QList<SekiCourse> courseRows(const QList<qint64>& keys) {
    QList<SekiCourse> rows;
    for (const qint64 key : keys) rows << courseRow(key);
    return rows;
}

// "exam:name:subject:class:target" per row.
QStringList rowTexts(const SekiGroupBuilder& b) {
    // The exam number is filled in first, then the four texts in one call, so a percent sign
    // inside a name is not taken for a placeholder.
    QStringList texts;
    for (const auto& r : b.rows())
        texts << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(r.exam)
                     .arg(r.name, r.subject, r.klasse, r.abschl);
    return texts;
}

// One entry per row, not per student: a student with two exam records appears twice.
QStringList names(const SekiGroupBuilder& b) {
    QStringList texts;
    for (const auto& r : b.rows()) texts << r.name;
    return texts;
}

}  // namespace

// Each test that needs data builds its own SekiSchool, so renamed tables, added courses and marks
// do not reach the next test. The tests of countsAsEmpty and the sort key call static functions
// and need no database.
class TestSekiGroups : public QObject {
    Q_OBJECT
  private slots:
    void courseFilter_data();
    void courseFilter();
    void noCoursesWithExaminees();
    void studentRows();
    void courseChoice_data();
    void courseChoice();
    void onlyFourCoursesListed();
    void courseChoiceIdentifiesWhatItShows();
    void placing();
    void countsAsEmpty_data();
    void countsAsEmpty();
    void sortOrder_data();
    void sortOrder();
    void kurseintrag_data();
    void kurseintrag();
};

void TestSekiGroups::courseFilter_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("courses");
    // Codes compare exactly ("deu" is a language here) and sort in the database's text order.
    QTest::newRow("opening fill, stored order")
        << oral::kUnordered << QStringList{"Mat M1", "Deu D1", "deu d2", "Eng E1", "Deu D3"};
    // Capitals come before small letters in this order, which puts "deu d2" behind "Mat M1".
    QTest::newRow("alle Kurse") << 0
                                << QStringList{"Deu D1", "Deu D3", "Eng E1", "Mat M1", "deu d2"};
    // The two grade filters split the five courses without overlap, three here and two in the next
    // row.
    QTest::newRow("Klasse 9") << 1 << QStringList{"Deu D3", "Mat M1", "deu d2"};
    QTest::newRow("Klasse 10") << 2 << QStringList{"Deu D1", "Eng E1"};
    QTest::newRow("Deu") << 3 << QStringList{"Deu D1", "Deu D3"};
    QTest::newRow("Mat") << 4 << QStringList{"Mat M1"};
    // Here "deu d2" stands before "Eng E1", as in the stored order, while the full list has them
    // the other way round.
    QTest::newRow("Sprache") << 5 << QStringList{"deu d2", "Eng E1"};
}

void TestSekiGroups::courseFilter() {
    QFETCH(int, item);
    QFETCH(QStringList, courses);
    SekiSchool school;
    const auto read = oral::readSekiCourses(item);
    QVERIFY(read);
    QCOMPARE(kursTexts(*read), courses);
    // Under item 0 the first row is "Deu D1", so its fields can be checked against a known course.
    // The subject is the part of the course text before the blank.
    if (item == 0) {
        const SekiCourse first = read->first();
        QCOMPARE(first.key, school.deu1);
        QCOMPARE(first.lehrer, QStringLiteral("LD1"));
        QCOMPARE(first.stufe, QStringLiteral("10"));
        QCOMPARE(first.subject(), QStringLiteral("Deu"));
    }
}

void TestSekiGroups::noCoursesWithExaminees() {
    SekiSchool school;
    // The list shows a course only while its KursSchZ is not 0; with all of them at 0, every
    // filter has to come out empty.
    school.program.exec("UPDATE Kurse SET KursSchZ = 0 WHERE Jahrgang = ?", {kYear});
    // The loop counts up from kUnordered to the last item, so that constant has to lie below 0 for
    // items 0 to 5 all to be read.
    for (int item = oral::kUnordered; item <= 5; ++item) {
        const auto read = oral::readSekiCourses(item);
        QVERIFY(read);
        QVERIFY2(read->isEmpty(), qPrintable(QString::number(item)));
    }

    // A read that fails is reported, not shown as an empty list.
    ScriptedDialogs dialogs;
    // The message appears during the read, so it has to be expected before the read runs.
    dialogs.expectMessage("Datenbankfehler: ");
    school.program.exec("ALTER TABLE Kurse RENAME TO KurseAlt");
    // No value means the read failed; a value holding an empty list, as in the loop above, means
    // there are no courses. Callers have to keep the two apart.
    QVERIFY(!oral::readSekiCourses(0));
}

void TestSekiGroups::studentRows() {
    SekiSchool s;
    SekiGroupBuilder b;
    // The full name is shortened for display but sorted by its main part: "von der Heide", Anna,
    // shows as "v.d.Heide, A." and stands under H, between Brink and Vries.
    QCOMPARE(b.load(courseRows({s.deu1}))->fill, SekiGroupBuilder::Fill::Listed);
    // One row per exam record in the subject (the sequence member, the Mat exam and the other
    // year group's student are not listed); students by name without "von der ", "von ",
    // "de " and "ten ".
    QCOMPARE(rowTexts(b), (QStringList{
                              QStringLiteral("%1:v.Arnim, B.:Deu:10b:ESA").arg(s.arnimDeu),
                              QStringLiteral("%1:ten Brink, D.:Deu:10b:MSA").arg(s.brinkDeu),
                              QStringLiteral("%1:ten Brink, D.:Deu:10b:MSA").arg(s.brinkPres),
                              QStringLiteral("%1:v.d.Heide, A.:Deu:10a:MSA").arg(s.heideDeu),
                              QStringLiteral("%1:de Vries, C.:Deu:10a:MSA").arg(s.vriesDeu),
                          }));
    QCOMPARE(b.Fach, QStringLiteral("Deu"));
    // The committee of the last listed student's first record.
    QCOMPARE(QStringList({b.ref, b.korref, b.vors}), (QStringList{"V1", "V2", "V3"}));
}

void TestSekiGroups::courseChoice_data() {
    // The courses go by name because this function runs before the test builds its school, when no
    // keys exist yet.
    QTest::addColumn<QStringList>("chosen");  // courses by field name, in list order
    // The fill state travels as an int, so the enum needs no registration with Qt's type system.
    QTest::addColumn<int>("fill");
    QTest::addColumn<QString>("fach");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("ref");

    const QStringList deu1{"v.Arnim, B.", "ten Brink, D.", "ten Brink, D.", "v.d.Heide, A.",
                           "de Vries, C."};
    using F = SekiGroupBuilder::Fill;
    // "Xyz" and "M" are what the test sets before loading, so finding them again means that load
    // left them alone.
    QTest::newRow("nothing chosen keeps the codes")
        << QStringList{} << int(F::NoCourse) << "Xyz" << QStringList{} << "M";
    // On a mix of subjects the list stays empty and the committee is not read, yet Fach already
    // holds the code that did not fit, "Mat".
    QTest::newRow("two subjects: the refused code stays")
        << QStringList{"deu1", "mat"} << int(F::MixedSubjects) << "Mat" << QStringList{} << "M";
    // Fach takes the spelling of the first course, and the second course adds no rows.
    QTest::newRow("codes differing in case are one subject")
        << QStringList{"deu1", "deuLower"} << int(F::Listed) << "Deu" << deu1 << "V1";
    // The rows of the second course follow those of the first instead of being sorted in among
    // them, so ten Brink comes again after de Vries. Ernst is now the last student listed, and the
    // committee is his.
    QTest::newRow("a student of two courses is listed under both")
        << QStringList{"deu1", "deu3"} << int(F::Listed) << "Deu"
        << (deu1 + QStringList{"ten Brink, D.", "ten Brink, D.", "Ernst, E."}) << "E1";
    // The listed exam has no first examiner, so ref is emptied and does not keep the old "M".
    QTest::newRow("another subject's course")
        << QStringList{"mat"} << int(F::Listed) << "Mat" << QStringList{"Mai, M."} << "";
}

void TestSekiGroups::courseChoice() {
    QFETCH(QStringList, chosen);
    QFETCH(int, fill);
    QFETCH(QString, fach);
    QFETCH(QStringList, names);
    QFETCH(QString, ref);
    SekiSchool s;
    const QHash<QString, qint64> keys{
        {"deu1", s.deu1}, {"deu3", s.deu3}, {"deuLower", s.deuLower}, {"mat", s.mat}};
    QList<qint64> chosenKeys;
    for (const QString& c : chosen) chosenKeys << keys.value(c);

    SekiGroupBuilder b;
    b.Fach = "Xyz";
    b.ref = "M";
    QCOMPARE(int(b.load(courseRows(chosenKeys))->fill), fill);
    QCOMPARE(b.Fach, fach);
    // The global scope is named because the fetched column "names" hides the function.
    QCOMPARE(::names(b), names);
    QCOMPARE(b.ref, ref);
}

void TestSekiGroups::onlyFourCoursesListed() {
    SekiSchool s;
    QList<qint64> chosen{s.deu1, s.deuLower, s.deu3};
    // With three courses chosen already, "Vier" becomes the fourth and "Fuenf" the fifth.
    for (const char* name : {"Vier", "Fuenf"}) {
        const qint64 course = s.course("Deu", name, "10", 1);
        s.f.exam(s.student(name, "X", "10c", "ESA", "10", {{"KursNummer4", course}}), "Deu");
        chosen << course;
    }
    SekiGroupBuilder b;
    // A fifth course is no error: the fill still counts as listed, and its students are simply
    // left out.
    QCOMPARE(b.load(courseRows(chosen))->fill, SekiGroupBuilder::Fill::Listed);
    QVERIFY(names(b).contains("Vier, X."));
    QVERIFY(!names(b).contains("Fuenf, X."));
}

void TestSekiGroups::courseChoiceIdentifiesWhatItShows() {
    SekiSchool s;
    // The builder is handed each student with names, class, certificate and courses, and
    // what identifies an exam is read for the exams it shows only, with the names it was
    // handed: the same text the save reads again.
    QStringList handed;
    // Just two of the exams are named as shown, so that identities read for others would be
    // noticed.
    const QSet<qint64> shown{s.heideDeu, s.arnimDeu};
    const auto identities = oral::readCourseChoice(
        {4, 6}, QStringLiteral("Deu"), [&](const oral::GroupBuilderData& data) {
            for (const globalsModule::StudentRow& st : data.students)
                if (data.places.attends(st, s.deu1))
                    handed << st.surname + '/' + st.firstName + '/' + st.form + '/' + st.target;
            // The returned set decides which exams are identified; the callback sees the data
            // before that happens.
            return shown;
        });
    QVERIFY(identities);
    // These are students and not exam rows, so ten Brink appears once, and the order is not the
    // sorted one of the list.
    QCOMPARE(handed, (QStringList{"von der Heide/Anna/10a/MSA", "von Arnim/Bernd/10b/ESA",
                                  "de Vries/Clara/10a/MSA", "ten Brink/Dora/10b/MSA"}));
    QCOMPARE(QSet<qint64>(identities->keyBegin(), identities->keyEnd()), shown);
    // The identity holds the full surname, not the shortened "v.d.Heide" of the list.
    QVERIFY(identities->value(s.heideDeu).contains(QStringLiteral("von der Heide")));

    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const db::RowIdentity::Stored stored = globalsModule::examIdentity().read(
        read, shown.values(), QStringLiteral("Jahrgang = ?"), {g.Jhrg});
    QVERIFY(read.commit());
    for (const qint64 n : shown) QCOMPARE(identities->value(n), stored.at(n));
}

void TestSekiGroups::placing() {
    SekiSchool s;
    SekiGroupBuilder b;
    QVERIFY(b.load(courseRows({s.deu1, s.deu3})));

    // Field 15 is box 4, position 1.
    QVERIFY(b.place(15, s.arnimDeu));
    // Fields count from 0 with five to a box, boxes and positions from 1: 15 / 5 + 1 = 4 and 15 %
    // 5 + 1 = 1. Field 16 is then position 2 of the same box.
    QCOMPARE(b.grup2(4, 1), s.arnimDeu);
    QVERIFY(b.isMarked(s.arnimDeu));
    // A marked exam, or one not listed, is not placed.
    QVERIFY(!b.place(16, s.arnimDeu));
    QVERIFY(!b.place(16, 99999));
    // 0 stands for an empty position, so neither refused call left anything behind.
    QCOMPARE(b.grup2(4, 2), 0);

    // Ten Brink is listed under both courses: placing marks the exam, so neither row places
    // it a second time.
    QVERIFY(b.place(74, s.brinkDeu));
    // 74 / 5 + 1 = 15 and 74 % 5 + 1 = 5.
    QCOMPARE(b.grup2(15, 5), s.brinkDeu);
    // Field 0 is free, so it is the mark that refuses the exam.
    QVERIFY(!b.place(0, s.brinkDeu));

    // Replacing keeps the replaced exam marked.
    QVERIFY(b.place(15, s.heideDeu));
    QCOMPARE(b.grup2(4, 1), s.heideDeu);
    // The replaced exam is in no box now, but its mark still keeps it from being placed again.
    QVERIFY(b.isMarked(s.arnimDeu));

    // Taking out unmarks; an empty position takes out nothing.
    b.takeOut(74);
    QCOMPARE(b.grup2(15, 5), 0);
    QVERIFY(!b.isMarked(s.brinkDeu));
    // Field 0 is still empty because placing there was refused above.
    b.takeOut(0);
    QVERIFY(b.isMarked(s.heideDeu));

    // Clearing the boxes keeps the marks; Korrektur marks exactly the listed numbers given.
    b.clearBoxes();
    QCOMPARE(b.grup2(4, 1), 0);
    QVERIFY(b.isMarked(s.heideDeu));
    b.Korrektur({s.vriesDeu, s.ernstDeu, 0, 0, 0});
    QVERIFY(b.isMarked(s.vriesDeu));
    QVERIFY(b.isMarked(s.ernstDeu));
    QVERIFY(!b.isMarked(s.brinkPres));
    // The zeros that fill up the five numbers are empty positions and mark nothing.
    QVERIFY(!b.isMarked(0));

    // A refill drops every mark.
    QVERIFY(b.load(courseRows({s.deu1})));
    // This exam is listed again after the refill, so its row is there and only the mark is gone.
    QVERIFY(!b.isMarked(s.heideDeu));
}

// Blanks around the text do not count, and a single x in either case stands for nothing.
void TestSekiGroups::countsAsEmpty_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks only") << "   " << true;
    QTest::newRow("x") << "x" << true;
    QTest::newRow("X between blanks") << " X " << true;
    QTest::newRow("a name") << "Alt, A." << false;
    QTest::newRow("xx") << "xx" << false;
    QTest::newRow("typed text") << "y" << false;
}

void TestSekiGroups::countsAsEmpty() {
    QFETCH(QString, text);
    QFETCH(bool, empty);
    QCOMPARE(SekiGroupBuilder::countsAsEmpty(text), empty);
}

void TestSekiGroups::sortOrder_data() {
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    // The ü has to count as "ue": "Juergens" comes before "Junge" because e precedes n, whereas a
    // plain u would compare r with n and turn the order round.
    QTest::newRow("Jür before Jun") << "Jürgens, A."
                                    << "Junge, B." << true << false;
    QTest::newRow("capital umlaut") << "Ärger, B."
                                    << "Adler, C." << false << true;
    // Neither comes before the other, which is why both directions are checked.
    QTest::newRow("equal keys in any case") << "abel, a."
                                            << "Abel, A." << false << false;
    // Both surnames become the same, so the initials A and B decide.
    QTest::newRow("ß spelled out") << "Strauß, A."
                                   << "Strauss, B." << true << false;
    // By its character code Ç would come after every plain C; as a C it is decided by e before r.
    QTest::newRow("cedilla under its base letter") << "Çelik, C."
                                                   << "Cramer, C." << true << false;
}

void TestSekiGroups::sortOrder() {
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    QFETCH(bool, before);
    QFETCH(bool, after);
    // Both keys get the same subject, so only the names can make a difference.
    const QString k1 = SekiGroupBuilder::sortKey(name1, "Deu");
    const QString k2 = SekiGroupBuilder::sortKey(name2, "Deu");
    QCOMPARE(SekiGroupBuilder::sortsBefore(k1, k2), before);
    QCOMPARE(SekiGroupBuilder::sortsBefore(k2, k1), after);
}

void TestSekiGroups::kurseintrag_data() {
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stufe");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("dataError");
    const QStringList all{"v.Arnim, B.", "ten Brink, D.", "ten Brink, D.", "v.d.Heide, A.",
                          "de Vries, C."};
    // Without a course nothing is narrowed: the grade keeps its old value and all rows stay.
    QTest::newRow("no course") << ""
                               << ""
                               << "alt" << all << false;
    // The label still comes from the course text, but with no grade to match, every row goes.
    QTest::newRow("unknown key") << "unknown"
                                 << "Deutsch"
                                 << "" << QStringList{} << false;
    // Only de Vries drops out. Heide is in the same class 10a and stays, so the class name is not
    // what decides.
    QTest::newRow("rows of two grades")
        << "deu1"
        << "Deutsch"
        << "10" << QStringList{"v.Arnim, B.", "ten Brink, D.", "ten Brink, D.", "v.d.Heide, A."}
        << false;
    // The label falls back to the bare code, and the grade is set and the list narrowed despite
    // the message.
    QTest::newRow("subject missing from the master data") << "deuLower"
                                                          << "deu"
                                                          << "09" << QStringList{} << true;
}

void TestSekiGroups::kurseintrag() {
    QFETCH(QString, course);
    QFETCH(QString, label);
    QFETCH(QString, stufe);
    QFETCH(QStringList, names);
    QFETCH(bool, dataError);
    SekiSchool s;
    ScriptedDialogs dialogs;
    if (dataError) dialogs.expectMessage("Konnte den Fachnamen zu 'deu' nicht finden.");
    SekiGroupBuilder b;
    QVERIFY(b.load(courseRows({s.deu1})));
    // A value no course has, to show whether Kurseintrag sets the grade.
    b.Stufe = "alt";

    std::optional<SekiCourse> chosen;
    if (course == "deu1") chosen = courseRow(s.deu1);
    if (course == "deuLower") chosen = courseRow(s.deuLower);
    // Built by hand, because courseRow would give an unknown key the placeholder text instead of a
    // subject that has a name.
    if (course == "unknown") chosen = SekiCourse{4711, "Deu D9", {}, {}};
    // The call returns the label and also changes the grade and the rows, so it has to come before
    // the two checks below.
    QCOMPARE(b.Kurseintrag(chosen), label);
    QCOMPARE(b.Stufe, stufe);
    QCOMPARE(::names(b), names);
}

// Runs with a plain QCoreApplication, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestSekiGroups)
#include "tst_sekigroups.moc"
