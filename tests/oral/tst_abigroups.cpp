// The upper-secondary sequence and group builder without its window: the course list, the
// student list of the chosen courses in both modes, and the heading sort.

#include "oral/AbiFixture.h"
#include "oral/AbiGroupBuilder.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using globalsModule::g;
using oral::AbiCourse;
using oral::AbiGroupBuilder;
using namespace abitest;

// The slots ending in _data fill the table for the slot of the same name, which then runs once per
// row and builds its own AbiSchool, so no row sees what an earlier one did.
class TestAbiGroups : public QObject {
    Q_OBJECT
  private slots:
    void courseList();
    void studentList_data();
    void studentList();
    void sortOrder_data();
    void sortOrder();
};

void TestAbiGroups::courseList() {
    AbiSchool school;
    ScriptedDialogs dialogs;
    QStringList shown;
    const auto courses = oral::readAbiCourses();
    // A failed QVERIFY leaves the slot here, so the loop below never dereferences an empty result.
    QVERIFY(courses);
    for (const AbiCourse& c : *courses)
        shown << QString::number(c.key) + " " + c.kurs + " " + c.lehrer;
    // G2's teacher examines only in Mat and in another year group; G3 and G4's teacher is
    // only a chair; "deu" is not "Deu".
    QCOMPARE(shown, (QStringList{QString::number(school.course["DeuG1"]) + " DeuG1 Mül",
                                 QString::number(school.course["MatL1"]) + " MatL1 Kra"}));

    // A read that fails is no empty list: it is reported once and gives nothing.
    school.program.exec("ALTER TABLE Kurse RENAME TO KurseAlt");
    // The expectation is set before the failing call, because the message comes up during that
    // call.
    dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(!oral::readAbiCourses());
    dialogs.verifyAllConsumed();
    // The count covers the whole slot, so the successful read above must have stayed silent too.
    QCOMPARE(dialogs.messages().size(), 1);
}

void TestAbiGroups::studentList_data() {
    QTest::addColumn<QStringList>("courses");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("fill");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("fach");
    // Fill values travel through the table as int; studentList casts the result of load the same
    // way before comparing.
    const int listed = int(AbiGroupBuilder::Fill::Listed);
    const int mixed = int(AbiGroupBuilder::Fill::MixedSubjects);
    // The labels are keys of the fixture's exam table. Alt has two records, and they must stand
    // next to each other.
    const QStringList g1{"Alt De", "Alt Pr", "Berg De", "Fink Fo", "Groß Fo"};
    QTest::newRow(
        "one course: by name, a student's records together, slot 5 and another "
        "year group left out")
        << QStringList{"DeuG1"} << false << listed << g1 << "Deu";
    // The same course as in the row above, but Fink and Groß now appear with their Gr records
    // instead of their Fo records.
    QTest::newRow("group mode leaves sequence members out")
        << QStringList{"DeuG1"} << true << listed
        << QStringList{"Alt De", "Alt Pr", "Berg De", "Fink Gr", "Groß Gr"} << "Deu";
    // Berg De is expected twice, once under each course: rows are not merged across courses, which
    // gives 5 + 2 = 7.
    QTest::newRow("two courses sharing a student: course after course")
        << QStringList{"DeuG1", "DeuG2"} << false << listed
        << (g1 + QStringList{"Berg De", "Cramer De"}) << "Deu";
    QTest::newRow("five courses: the fifth adds nobody")
        << QStringList{"DeuG1", "DeuG2", "DeuG3", "DeuG4", "DeuG5"} << false << listed
        << (g1 + QStringList{"Berg De", "Cramer De"}) << "Deu";
    // Although a fifth course adds no rows, its subject counts: Mat against Deu refuses the
    // choice, empties the list and still sets Fach.
    QTest::newRow("the fifth course is still compared")
        << QStringList{"DeuG1", "DeuG2", "DeuG3", "DeuG4", "MatL1"} << false << mixed
        << QStringList{} << "Mat";
    QTest::newRow("two subjects: Fach of the lower row")
        << QStringList{"MatL1", "DeuG1"} << false << mixed << QStringList{} << "Deu";
    QTest::newRow("codes compare without case; Fach follows the last course")
        << QStringList{"DeuG1", "deug6"} << false << listed << g1 << "deu";
    // Counterpart to the row with five courses: DeuG5 does have a student, so Ernst is absent
    // there because of the course's position.
    QTest::newRow("the fifth course's student alone")
        << QStringList{"DeuG5"} << false << listed << QStringList{"Ernst De"} << "Deu";
}

void TestAbiGroups::studentList() {
    QFETCH(QStringList, courses);
    QFETCH(bool, groups);
    QFETCH(int, fill);
    QFETCH(QStringList, rows);
    QFETCH(QString, fach);
    AbiSchool school;
    ScriptedDialogs dialogs;  // no message from the builder itself
    // Turns the fixture's label-to-number table round, so that a mismatch prints labels; a number
    // without a label is printed as it is.
    QHash<qint64, QString> tags;
    for (auto it = school.exam.cbegin(); it != school.exam.cend(); ++it)
        tags.insert(it.value(), it.key());

    AbiGroupBuilder b;
    // The mode must be set before load, since it decides which records load lists.
    b.GruppZeige = groups;
    QList<AbiCourse> chosen;
    for (const QString& label : courses) {
        // Without this check a mistyped label would silently give a default course number instead
        // of a failure.
        QVERIFY2(school.course.contains(label), qPrintable(label));
        chosen.append({school.course.value(label), label, "X"});
    }
    QCOMPARE(int(b.load(chosen)->fill), fill);
    QStringList got;
    for (const oral::AbiStudentRow& r : b.rows())
        got << tags.value(r.exam, QString::number(r.exam));
    QCOMPARE(got, rows);
    QCOMPARE(b.Fach, fach);
    // value(0) gives an empty string for the rows that expect no list, so first() is not called on
    // an empty one.
    if (rows.value(0) == "Alt De") {
        QCOMPARE(b.rows().first().name, QStringLiteral("Alt, A."));
        QCOMPARE(b.rows().first().subject, QStringLiteral("Deu"));
        QCOMPARE(b.rows().first().student, school.alt);
    }

    // Choosing nothing empties the list and keeps Fach.
    QCOMPARE(b.load({})->fill, AbiGroupBuilder::Fill::NoCourse);
    QVERIFY(b.rows().isEmpty());
    QCOMPARE(b.Fach, fach);
}

// Column order holds, for each place in the sorted result, the index of the row in the input.
void TestAbiGroups::sortOrder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QList<int>>("order");
    // Öz compares as oez, so the keys run ober, oez, oez, oz; the two equal ones keep their input
    // order 1, 3.
    QTest::newRow("umlauts spelled out, case ignored")
        << QStringList{"Oz, A.", "Öz, B.", "ober, C.", "ÖZ, B."}
        << QStringList{"Deu", "Deu", "Deu", "Deu"} << false << QList<int>{2, 1, 3, 0};
    QTest::newRow("ß as ss") << QStringList{"Grosz, A.", "Groß, A.", "Grose, A."}
                             << QStringList{"De", "De", "De"} << false << QList<int>{2, 1, 0};
    QTest::newRow("other letters with diacritics as their base letter")
        << QStringList{"Şahin, S.", "Sander, S.", "Åberg, A.", "Abel, A."}
        << QStringList{"De", "De", "De", "De"} << false << QList<int>{3, 2, 0, 1};
    // Deu and dex both count as de and keep their order. If case mattered, dex would land behind
    // Mat.
    QTest::newRow("then the subject's first two characters")
        << QStringList{"Alt, A.", "Alt, A.", "Alt, A."} << QStringList{"Mat", "Deu", "dex"} << false
        << QList<int>{1, 2, 0};
    QTest::newRow("equal keys keep their order")
        << QStringList{"Berg, B.", "Alt, A.", "Berg, B.", "Alt, A.", "Berg, B."}
        << QStringList{"Deu", "Deu", "Deu", "Deu", "Deu"} << false << QList<int>{1, 3, 0, 2, 4};
    // Simply reversing the ascending result would give 4, 2, 0, 3, 1; descending must turn round
    // the names but not the rows with equal keys.
    QTest::newRow("equal keys keep their order descending too")
        << QStringList{"Berg, B.", "Alt, A.", "Berg, B.", "Alt, A.", "Berg, B."}
        << QStringList{"Deu", "Deu", "Deu", "Deu", "Deu"} << true << QList<int>{0, 2, 4, 1, 3};
}

void TestAbiGroups::sortOrder() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, subjects);
    QFETCH(bool, descending);
    QFETCH(QList<int>, order);
    QList<std::pair<QString, QString>> rows;
    for (qsizetype i = 0; i < names.size(); ++i) rows.append({names[i], subjects[i]});
    QCOMPARE(AbiGroupBuilder::sortOrder(rows, descending), order);

    // Many equal keys: a comparator that calls equal keys less would break the sort.
    QList<std::pair<QString, QString>> many(200, {QStringLiteral("Alt, A."), QStringLiteral("De")});
    // Runs for each data row, so both directions must return the 200 equal rows in input order.
    const QList<int> same = AbiGroupBuilder::sortOrder(many, descending);
    for (int i = 0; i < same.size(); ++i) QCOMPARE(same[i], i);
}

QTEST_MAIN(TestAbiGroups)
#include "tst_abigroups.moc"
