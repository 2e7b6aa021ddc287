// The exam committees without the window: loading the rows of a subject, storing them, the
// clean-up of duplicates, carrying committees into the exams, the teachers' exam counts, the
// exam list and the marker lookup, and the committee list print.

#include "oral/Committees.h"
#include "printing/CommitteeList.h"
#include "printing/OralDocumentPages.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QPainter>
#include <QTest>

using Committees::Row;
using globalsModule::g;

namespace {

const QString kYear = QStringLiteral("Abi25");
const QString kOther = QStringLiteral("Abi24");

// Every database test creates one School of its own, so numbers, triggers and scripted dialogs
// start fresh. Tests put rows in through committee() and exam(), call a function of Committees or
// printing, and read the tables back through stored() and carried(), so they compare what is
// really in the database and not only what the call returned.
struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    // The initializer calls program.openDatabase(), and members are built in declaration order, so
    // program has to stay declared above f.
    ExamFixture f{program.openDatabase()};

    // The tests expect new committees to be stored under Abi25, so that year group must be the
    // current one afterwards. Abi24 only supplies rows that have to be left alone.
    School() {
        f.yearGroup(kOther);
        f.yearGroup(kYear);
        f.makeCurrent();
    }

    // Writes straight to the table and not through Committees::save, so a test can pick any number
    // and store duplicates, blanks or another year group, which save would trim or number itself.
    // Columns left out read back as empty text in stored().
    void committee(qint64 number, const QString& subject, const QString& ref,
                   const QString& kor = {}, const QString& vrs = {}, const QString& room = {},
                   const QString& year = kYear) {
        program.insert(QStringLiteral("Ausschuss"), {{"AusschNummer", number},
                                                     {"Jahrgang", year},
                                                     {"FachKuerzel", subject},
                                                     {"Ref", ref},
                                                     {"Kor", kor},
                                                     {"Vrs", vrs},
                                                     {"VorbRaum", room}});
    }

    // A single exam of a new student: "ref/kor/vrs".
    ExamFixture::Exam exam(const QString& subject, const QString& committee,
                           const QString& name = QStringLiteral("S")) {
        // value() yields an empty string for a missing part, so a short text is no error. "/K/V"
        // gives an exam without examiner, "D//" one with only an examiner.
        const QStringList c = committee.split(QLatin1Char('/'));
        // A new student is made for each call, so several exams with the default name still belong
        // to different students.
        ExamFixture::Exam e = f.exam(f.student(name, QStringLiteral("X")), subject);
        e.committee(c.value(0), c.value(1), c.value(2));
        return e;
    }

    // The stored committees as "number year subject ref/kor/vrs/room", in storage order.
    QStringList stored() {
        QStringList out;
        // Ordering by rowid keeps the order of insertion, not that of the committee numbers: 40
        // stored before 7 is also listed before 7.
        db::Query q = g.PruefungDB.select(QStringLiteral("SELECT * FROM Ausschuss ORDER BY rowid"));
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4/%5/%6/%7")
                       .arg(q.integer("AusschNummer"))
                       .arg(q.text("Jahrgang"), q.text("FachKuerzel"), q.text("Ref"), q.text("Kor"),
                            q.text("Vrs"), q.text("VorbRaum"));
        return out;
    }

    // An exam's committee columns: "kor/vrs/room".
    QString carried(qint64 exam) {
        // The result starts with the examiner and '>', followed by the three carried columns, as
        // in "A>K11/Vneu/v11". This shows that carrying leaves the examiner as it was.
        db::Query q = g.PruefungDB.select(
            QStringLiteral(
                "SELECT Ref, Korref, Vors, VorbRaum FROM Pruefungen WHERE PruefNummer = ?"),
            {exam});
        // A lost record gives "none", which can't be mistaken for a record with emptied columns
        // such as "C>//".
        if (!q.next()) return QStringLiteral("none");
        return q.text("Ref") + '>' + q.text("Korref") + '/' + q.text("Vors") + '/' +
               q.text("VorbRaum");
    }

    // Makes the next matching statement fail. ABORT undoes only that statement and leaves an open
    // transaction standing, so earlier changes vanish only if the tested code rolls back itself.
    // The trigger fires per row: a statement that touches no row still succeeds. Its name is
    // fixed, so one test can set it once. The text 'gesperrt' comes back in the expected message.
    void failOn(const QString& event, const QString& table) {
        program.exec(QStringLiteral("CREATE TRIGGER stop BEFORE %1 ON %2 BEGIN "
                                    "SELECT RAISE(ABORT, 'gesperrt'); END")
                         .arg(event, table));
    }
};

// "ref/kor/vrs/room/id" per row.
QStringList texts(const QList<Row>& rows) {
    QStringList out;
    for (const Row& r : rows) out << QStringList{r.ref, r.kor, r.vrs, r.room, r.id}.join('/');
    return out;
}

Row row(const QString& ref, const QString& kor = {}, const QString& vrs = {},
        const QString& room = {}, const QString& id = {}) {
    // The sixth member of Row stays at its default; these tests neither set nor compare it.
    return {ref, kor, vrs, room, id, {}};
}

}  // namespace

class TestCommittees : public QObject {
    Q_OBJECT
  private slots:
    void rowNumber_data();
    void rowNumber();
    void loadRows_data();
    void loadRows();
    void saveNumbersAndUpdates();
    void saveRollsBack();
    void cleanUp();
    void carryToExaminers();
    void carryToChosenExams();
    void carryRollsBack();
    void teacherLoad();
    void examList();
    void examsCarrying();
    void sortKey();
    void printedLines();
    void printedPages();
};

// Zero stands for "no committee yet", which is what the caption "ID" and an empty text give.
// Reading stops at the first character that doesn't belong to a whole number, so "12.7x" gives 12,
// and a minus sign is kept.
void TestCommittees::rowNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    QTest::newRow("number") << "41" << qint64(41);
    QTest::newRow("initial caption") << "ID" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("leading number") << "12.7x" << qint64(12);
    QTest::newRow("negative") << "-3" << qint64(-3);
}

void TestCommittees::rowNumber() {
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QCOMPARE(Committees::committeeNumber(text), number);
}

// The cases pin down how stored committees and proposals taken from exam records share the 13
// rows: committees come first, then one proposal per examiner who has none, as long as there is
// room.
void TestCommittees::loadRows_data() {
    // Committees "ref/kor/vrs/room" numbered from 1, exam records "ref/kor/vrs", both of
    // subject Mat in storage order; rows "ref/kor/vrs/room/id".
    QTest::addColumn<QStringList>("committees");
    QTest::addColumn<QStringList>("exams");
    QTest::addColumn<QStringList>("rows");

    // Four records name two examiners, as "a" equals "A" here. The first record of each examiner
    // supplies the values, so K3 and K4 don't appear. A proposal has neither room nor number,
    // hence the two slashes at the end.
    QTest::newRow("A B a B proposed")
        << QStringList() << QStringList{"A/K1/V1", "B/K2/V2", "a/K3/V3", "B/K4/V4"}
        << QStringList{"A/K1/V1//", "B/K2/V2//"};
    QStringList twelve, thirteen, fifteen;
    for (int i = 1; i <= 15; ++i) {
        // The closing slash is the empty room, which loadRows() needs as the fourth part.
        const QString c = QStringLiteral("R%1/K/V/").arg(i);
        if (i <= 12) twelve << c;
        if (i <= 13) thirteen << c;
        fifteen << c;
    }
    QStringList twelveRows = twelve, thirteenRows = thirteen;
    // Adds the number the committee will get, so "R1/K/V/" is expected as "R1/K/V//1".
    for (int i = 0; i < twelveRows.size(); ++i) twelveRows[i] += '/' + QString::number(i + 1);
    for (int i = 0; i < thirteenRows.size(); ++i) thirteenRows[i] += '/' + QString::number(i + 1);
    // Twelve committees leave one free row. X takes it and Y, the second examiner without a
    // committee, is dropped.
    QTest::newRow("12 committees, two examiners: the first proposed")
        << twelve << QStringList{"X/K/V", "Y/K/V"} << (QStringList(twelveRows) << "X/K/V//");
    QTest::newRow("13 committees: no proposal") << thirteen << QStringList{"X/K/V"} << thirteenRows;
    QTest::newRow("15 committees: the first 13") << fifteen << QStringList{"X/K/V"} << thirteenRows;
    // Both committees of A are kept although they share the examiner. The record of "a" adds no
    // proposal, because letter case doesn't make a different examiner.
    QTest::newRow("two committees of one examiner")
        << QStringList{"A/K1/V1/v1", "A/K2/V2/v2"} << QStringList{"a/K9/V9"}
        << QStringList{"A/K1/V1/v1/1", "A/K2/V2/v2/2"};
    // An empty examiner is proposed like any other, but only once: "/K3/V3" adds no further row.
    QTest::newRow("record without examiner first")
        << QStringList() << QStringList{"/K1/V1", "A/K2/V2", "/K3/V3"}
        << QStringList{"/K1/V1//", "A/K2/V2//"};
}

void TestCommittees::loadRows() {
    QFETCH(QStringList, committees);
    QFETCH(QStringList, exams);
    QFETCH(QStringList, rows);
    School school;
    for (int i = 0; i < committees.size(); ++i) {
        const QStringList c = committees[i].split('/');
        // The numbers follow the list position from 1, matching the ids in the expected rows. Each
        // committee text must hold three slashes, or c[3] would be out of range.
        school.committee(i + 1, "Mat", c[0], c[1], c[2], c[3]);
    }
    school.committee(90, "Mat", "Z", {}, {}, {}, kOther);  // another year group
    school.committee(91, "Deu", "Z");                      // another subject
    for (const QString& e : exams) school.exam("Mat", e);
    school.exam("Deu", "W/K/V");

    const auto loaded = Committees::loadRows("Mat");
    // QVERIFY leaves the test function on failure, so the result is dereferenced below only when
    // it holds rows.
    QVERIFY(loaded);
    QCOMPARE(texts(*loaded), rows);
}

void TestCommittees::saveNumbersAndUpdates() {
    School school;
    school.committee(40, "Mat", "A", "K", "V", "v1");
    school.committee(7, "Deu", "C", "K", "V", {}, kOther);

    // Row by row: 40 is updated. B is trimmed in all its fields and gets 41, one above the highest
    // number. The blank examiner is skipped. C gets 42. The row with 99 neither creates a
    // committee nor influences the numbering.
    QList<Row> rows{row("A", "K2", "V", "v1", "40"), row("  B  ", " K ", "V ", "v2", "ID"),
                    row("   ", "K", "V", {}, {}), row("C", {}, {}, {}, {}),
                    row("D", "K", "V", {}, "99")};  // names no committee
    QVERIFY(Committees::save("Mat", rows));
    QCOMPARE(school.stored(), QStringList({"40 Abi25 Mat A/K2/V/v1", "7 Abi24 Deu C/K/V/",
                                           "41 Abi25 Mat B/K/V/v2", "42 Abi25 Mat C///"}));
    // The new committees now show their numbers: a second save updates them.
    QCOMPARE(rows[1].id, "41");
    QCOMPARE(rows[3].id, "42");
    QCOMPARE(rows[2].id, "");
    rows[1].vrs = "W";
    rows[0].ref = "";  // emptied: the committee stays
    QVERIFY(Committees::save("Mat", rows));
    QCOMPARE(school.stored(), QStringList({"40 Abi25 Mat A/K2/V/v1", "7 Abi24 Deu C/K/V/",
                                           "41 Abi25 Mat B/K/W/v2", "42 Abi25 Mat C///"}));

    // In an empty table the first committee is number 1; a changed examiner keeps the
    // committee's subject and year group.
    school.program.exec("DELETE FROM Ausschuss");
    // The first save writes "1" into the row's id. The second one is called with Mat but finds
    // committee 1 by that number and changes only the examiner, so Eng remains.
    QList<Row> first{row("E")};
    QVERIFY(Committees::save("Eng", first));
    first[0].ref = "F";
    QVERIFY(Committees::save("Mat", first));
    QCOMPARE(school.stored(), QStringList({"1 Abi25 Eng F///"}));
    // Skipped rows, including the one with the unknown number 99, are passed over without a
    // message.
    QVERIFY(school.dialogs.shown.isEmpty());
}

void TestCommittees::saveRollsBack() {
    School school;
    school.committee(5, "Mat", "A");
    school.failOn("INSERT", "Ausschuss");
    school.dialogs.expectMessage("Datenbankfehler: gesperrt");
    // The first row is an update, which the INSERT trigger lets through; the second needs an
    // insert and fails. Committee 5 must still have no K afterwards, so both changes have to share
    // one transaction.
    QList<Row> rows{row("A", "K", {}, {}, "5"), row("B")};
    QVERIFY(!Committees::save("Mat", rows));
    QCOMPARE(school.stored(), QStringList({"5 Abi25 Mat A///"}));
    QCOMPARE(rows[1].id, "");  // no number for a committee that was not stored
}

void TestCommittees::cleanUp() {
    School school;
    school.committee(7, "Mat", "A", "K", "V", "v1");
    // "AB" + "C" and "A" + "BC" both give "ABC". The two must survive, so the columns have to be
    // compared one by one and not as a joined text.
    school.committee(8, "Mat", "AB", "C", "V", "v1");  // joins to the same text as 10
    school.committee(9, "Mat", "A", "K", "V", "v1");
    school.committee(10, "Mat", "A", "BC", "V", "v1");
    school.committee(11, "Deu", "A", "K", "V", "v1");  // another subject
    school.committee(12, "Mat", "A", "K", "V", "v1");
    school.committee(13, "Mat", "A", "K", "V", "v1", kOther);  // another year group
    school.committee(14, "mat", "a", "k", "v", "V1");          // letter case only
    school.committee(15, "Mat", "A", "K ", "V", "v1");         // blanks count

    const auto deleted = Committees::cleanUp();
    QVERIFY(deleted);
    // Of equal committees the lowest number, 7, stays. 14 goes too, since letter case is ignored
    // in every compared column, the subject included.
    QCOMPARE(*deleted, QList<qint64>({9, 12, 14}));
    QCOMPARE(school.stored().size(), 6);
    QCOMPARE(school.program.count("Ausschuss", "AusschNummer IN (7, 8, 10, 11, 13, 15)"), 6);

    // Nothing to delete: committed without change.
    const auto none = Committees::cleanUp();
    // An empty list means success with nothing to delete, while a missing value means a database
    // error. Callers have to tell the two apart.
    QVERIFY(none && none->isEmpty());

    // A new duplicate of 7 is needed here, because the DELETE trigger fires only when a row is
    // really deleted. The six kept committees and this one make the seven expected after the
    // failure.
    school.committee(16, "Mat", "A", "K", "V", "v1");
    school.failOn("DELETE", "Ausschuss");
    school.dialogs.expectMessage("Datenbankfehler: gesperrt");
    QVERIFY(!Committees::cleanUp());
    QCOMPARE(school.stored().size(), 7);
}

void TestCommittees::carryToExaminers() {
    School school;
    school.committee(3, "Mat", "A", "K3", "V3", "v3");
    school.committee(11, "Mat", "A", "K11", "V11", "v11");
    const qint64 a1 = school.exam("Mat", "A/x/x").number;
    const qint64 a2 = school.exam("Mat", "A/y/y").number;
    const qint64 lower = school.exam("Mat", "ab/x/x").number;
    const qint64 upper = school.exam("Mat", "AB/x/x").number;
    const qint64 c = school.exam("Mat", "C/x/x").number;
    const qint64 otherSubject = school.exam("Deu", "A/x/x").number;
    // A group of C whose header and members all carry C.
    ExamFixture::Exam g1 = school.exam("Mat", "C/x/x"), g2 = school.exam("Mat", "C/x/x");
    const ExamFixture::Exam group = school.f.group({g1, g2});

    // The list starts with blank rows, which carry nothing. The positions matter: rows are applied
    // from first to last, so row 11 overrides row 3 for examiner A.
    QList<Row> rows(Committees::kRows);
    rows[3] = row("A", "K3", "V3", "v3", "3");
    rows[11] = row("A", "K11", "Vneu", "v11", "11");
    rows[5] = row(" ab ", " k ", " w ", "v5", "ID");  // a proposal: no committee made
    rows[6] = row("C");                               // empties the committee columns
    // A blank examiner names nobody, so none of the Q values may show up in an exam.
    rows[7] = row("  ", "Q", "Q", "q");
    QVERIFY(Committees::carryToExaminers("Mat", rows));

    QCOMPARE(school.carried(a1), "A>K11/Vneu/v11");  // the last row naming A decides
    QCOMPARE(school.carried(a2), "A>K11/Vneu/v11");
    QCOMPARE(school.carried(lower), "ab>k/w/v5");
    QCOMPARE(school.carried(upper), "AB>x/x/");  // exact examiner in the steps
    QCOMPARE(school.carried(c), "C>//");
    QCOMPARE(school.carried(group.number), "C>//");
    QCOMPARE(school.carried(group.members[0]), "C>//");
    QCOMPARE(school.carried(otherSubject), "A>x/x/");
    // Each committee keeps its own row's values.
    QCOMPARE(school.stored(),
             QStringList({"3 Abi25 Mat A/K3/V3/v3", "11 Abi25 Mat A/K11/Vneu/v11"}));
    // Three filled rows have no committee number. Carrying them changes exams only and must not
    // add committees, unlike save.
    QCOMPARE(school.program.count("Ausschuss"), 2);
}

void TestCommittees::carryToChosenExams() {
    School school;
    school.committee(4, "Mat", "A", "K", "V", "v");
    const qint64 a = school.exam("Mat", "A/x/x").number;
    const qint64 b = school.exam("Mat", "B/x/x").number;
    const qint64 untouched = school.exam("Mat", "A/x/x").number;
    const qint64 otherSubject = school.exam("Deu", "A/x/x").number;
    ExamFixture::Exam m1 = school.exam("Mat", "A/x/x"), m2 = school.exam("Mat", "A/x/x");
    const ExamFixture::Exam group = school.f.group({m1, m2});

    Row marked = row(" A ", "K2", "V2", "v2", "4");
    // The chosen numbers decide here, not the examiner: B's exam is changed as well. An exam of
    // another subject is skipped although it was chosen, and 999, which belongs to no exam, does
    // no harm.
    QVERIFY(Committees::carryToExams("Mat", marked, {a, b, group.number, otherSubject, 999}));
    QCOMPARE(school.carried(a), "A>K2/V2/v2");
    QCOMPARE(school.carried(b), "B>K2/V2/v2");  // keeps its examiner
    QCOMPARE(school.carried(untouched), "A>x/x/");
    QCOMPARE(school.carried(group.number), "A>K2/V2/v2");
    // Only the header was chosen. carryToExaminers reaches members because they carry the examiner
    // themselves; this call changes just the listed records.
    QCOMPARE(school.carried(group.members[0]), "A>x/x/");  // members keep theirs
    QCOMPARE(school.carried(otherSubject), "A>x/x/");
    QCOMPARE(school.stored(), QStringList({"4 Abi25 Mat A/K2/V2/v2"}));

    // No exam chosen: only the committee is written back.
    Row again = row("A", "K3", "V3", "v3", "4");
    QVERIFY(Committees::carryToExams("Mat", again, {}));
    QCOMPARE(school.stored(), QStringList({"4 Abi25 Mat A/K3/V3/v3"}));
    // A row of blanks or an empty subject writes nothing.
    Row blanks = row("  ", "Q", "Q", "q", "4"), noSubject = row("A", "Q", "Q", "q", "4");
    // Both calls still report success, since having nothing to write is not an error.
    QVERIFY(Committees::carryToExams("Mat", blanks, {a}));
    QVERIFY(Committees::carryToExams("", noSubject, {a}));
    QCOMPARE(school.carried(a), "A>K2/V2/v2");
    QCOMPARE(school.stored(), QStringList({"4 Abi25 Mat A/K3/V3/v3"}));
}

void TestCommittees::carryRollsBack() {
    School school;
    school.committee(4, "Mat", "A", "K", "V");
    const qint64 a = school.exam("Mat", "A/x/x").number;
    // Only the write to the committee is blocked, while updates of exams would pass. The unchanged
    // exam at the end shows that both belong to one transaction.
    school.failOn("UPDATE", "Ausschuss");
    school.dialogs.expectMessage("Datenbankfehler: gesperrt");
    QList<Row> rows{row("A", "K2", "V2", {}, "4")};
    QVERIFY(!Committees::carryToExaminers("Mat", rows));
    // The second carry counts as a separate action and has to report its own error again.
    school.program.nextAction();
    school.dialogs.expectMessage("Datenbankfehler: gesperrt");
    QVERIFY(!Committees::carryToExams("Mat", rows[0], {a}));
    QCOMPARE(school.carried(a), "A>x/x/");
    QCOMPARE(school.stored(), QStringList({"4 Abi25 Mat A/K/V/"}));
}

void TestCommittees::teacherLoad() {
    School school;
    // ABE is entered twice on purpose: the result has one entry per teacher record, in storage
    // order, and both show the same count.
    for (const char* code : {"ABE", "BUR", "CEL", "ABE", "NIX"}) school.f.teacher(code);
    school.exam("Mat", "ABE/BUR/ABE");  // ABE twice in one record: once
    school.exam("Mat", "ZZZ/BUR/CEL");  // an examiner the teachers lack
    school.exam("Mat", "abe//");        // another letter case
    ExamFixture::Exam m1 = school.exam("Deu", "CEL//"), m2 = school.exam("Deu", "CEL//");
    school.f.group({m1, m2});                                   // header and two members: 3 for CEL
    school.program.insert("Pruefungen", {{"PruefNummer", 900},  // another year group
                                         {"Jahrgang", kOther},
                                         {"GruppNr", 0},
                                         {"Fach", "Mat"},
                                         {"Ref", "ABE"},
                                         {"Korref", "BUR"},
                                         {"Vors", "CEL"}});

    const auto load = Committees::teacherLoad();
    QVERIFY(load);
    QStringList shown;
    for (const auto& t : *load) shown << t.code + '=' + QString::number(t.count);
    // ABE counts once for the record naming it twice, and "abe" and the other year group add
    // nothing. BUR has two records. CEL has one single exam plus a header and two members, so 4.
    // NIX is listed with 0, and ZZZ, who is no teacher, is absent.
    QCOMPARE(shown, QStringList({"ABE=1", "BUR=2", "CEL=4", "ABE=1", "NIX=0"}));
}

void TestCommittees::examList() {
    School school;
    ExamFixture& f = school.f;
    const qint64 bauer = f.student("Bauer", "Cem"), aerger = f.student("Ärger", "Bob"),
                 adler = f.student("von Adler", "Anna"), zander = f.student("Zander", "Zoe");
    f.student("Ohne", "Prüfung");
    const qint64 first = f.exam(bauer, "Mat").committee("MÜL").number;
    f.exam(bauer, "Mat").committee("SCH");  // a second exam: listed once
    const qint64 placed =
        f.exam(aerger, "Deu").committee("KRA").placed("12.05.2025", "10.00", "R1").number;
    const qint64 adlerMat = f.exam(adler, "Mat").committee("ABE").number;
    f.exam(zander, "").committee("ABE");  // no subject: not in the all-subjects list
    ExamFixture::Exam z = f.exam(zander, "Mat"), b = f.exam(bauer, "Mat"), a = f.exam(adler, "Mat"),
                      r = f.exam(aerger, "Mat");
    // The group order z, b, a, r is not alphabetical, and the list keeps it. Only the first three
    // names are shown, so Ärger is missing from the group's text.
    const ExamFixture::Exam big = f.group({z, b, a, r});
    // A group whose first member is gone.
    ExamFixture::Exam gone = f.exam(zander, "Mat"), second = f.exam(adler, "Mat");
    const ExamFixture::Exam broken = f.group({gone, second});
    // The header keeps pointing to the deleted exam. The list must still show the group, with an
    // empty name before the slash.
    school.program.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {gone.number});

    const auto all = Committees::examList(std::nullopt);
    QVERIFY(all);
    QStringList shown;
    for (const auto& e : *all)
        shown << QStringLiteral("%1|%2|%3%4").arg(e.number).arg(e.name, e.ref, e.bold ? "|b" : "");
    // Single exams come before groups. "von Adler" is filed under Adler and Ärger as Aerger, so
    // Ad, Ae and B follow each other. The placed exam and both groups are bold.
    QCOMPARE(shown,
             QStringList({QStringLiteral("%1|von Adler, Anna|ABE").arg(adlerMat),
                          QStringLiteral("%1|Ärger, Bob|KRA|b").arg(placed),
                          QStringLiteral("%1|Bauer, Cem|MÜL").arg(first),
                          QStringLiteral("%1|Zander, Z./Bauer, C./v.Adler, A.||b").arg(big.number),
                          QStringLiteral("%1|/v.Adler, A.||b").arg(broken.number)}));

    const auto german = Committees::examList(QStringLiteral("Deu"));
    QVERIFY(german);
    QCOMPARE(german->size(), 1);
    QCOMPARE(german->first().name, "Ärger, Bob");
}

void TestCommittees::examsCarrying() {
    School school;
    const qint64 match = school.exam("Mat", "AB/KO/VO").number;
    const qint64 emptyKor = school.exam("Mat", "ab//vo").number;
    school.exam("Mat", "AB/XX/VO");
    school.exam("Deu", "AB/KO/VO");
    // Blanks around the values and letter case are ignored, unlike in carryToExaminers, which
    // wants the exact examiner. All three columns must agree, so the exam with XX is not found.
    const auto found = Committees::examsCarrying("Mat", row(" ab ", "ko", "VO"));
    QVERIFY(found);
    QCOMPARE(*found, QSet<qint64>({match}));
    // An empty field matches only an empty column and is no wildcard; otherwise the exams with KO
    // and XX would be found too.
    QCOMPARE(*Committees::examsCarrying("Mat", row("AB", "", "vo")), QSet<qint64>({emptyKor}));
    // Before a subject is chosen nothing matches.
    QVERIFY(Committees::examsCarrying("", row("AB", "KO", "VO"))->isEmpty());
}

void TestCommittees::sortKey() {
    // The keys are meant to be compared without regard to case, so the helper does the same. Each
    // key joins the name and the examiner's code.
    const auto less = [](const QString& a, const QString& ra, const QString& b, const QString& rb) {
        return Committees::sortKey(a, ra).compare(Committees::sortKey(b, rb), Qt::CaseInsensitive) <
               0;
    };
    QVERIFY(less("Ärger, Bob", "X", "Af, Al", "X"));  // "Ae" sorts before "Af"
    // Together with the check above this fixes Ä at exactly "Ae": after "Aeb", since b comes
    // before r, and before "Af".
    QVERIFY(less("Aeb, Ko", "X", "Ärger, Bob", "X"));
    QVERIFY(less("Weiß, Ina", "AB", "Weiß, Ina", "AC"));
    // The third letter of the code must not decide. With ß read as ss and whole codes compared,
    // ABX would come before ABY.
    QVERIFY(!less("Weiß, Ina", "ABX", "Weiss, Ina", "ABY"));
    // This differs from the exam list, where von Adler stands before Bauer: the key begins with
    // "von" and so sorts after B.
    QVERIFY(!less("von Adler, Anna", "A", "Bauer, Cem", "A"));  // particles count here
    QVERIFY(less("Çelik, Can", "X", "Cramer, Carl", "X"));      // a diacritic's letter as its base
}

void TestCommittees::printedLines() {
    School school;
    // The list names Mat twice and ends with a comma. Mat is therefore printed twice, around Deu,
    // while the empty last entry is not counted: fachanzahl is 4, with Eng included although it
    // prints no line.
    school.program.exec("UPDATE Jahrgaenge SET Faecher = 'Mat, Deu, Eng, Mat,' WHERE Jahrgang = ?",
                        {kYear});
    school.f.subject("Mat", "Mathematik");
    school.f.subject("Deu", "Deutsch");
    school.exam("Mat", "B/K/V").set({{"VorbRaum", "v1"}});
    school.exam("Mat", "A/K/V").set({{"VorbRaum", "v1"}});
    school.exam("Mat", "a/k/v").set({{"VorbRaum", "V1"}});  // the same committee
    school.exam("Mat", "A/K/V").set({{"VorbRaum", "v2"}});  // another room: another committee
    school.exam("Mat", "/K/V");                             // no examiner: left out
    ExamFixture::Exam m1 = school.exam("Deu", "C/K/V"), m2 = school.exam("Deu", "C/K/V"),
                      m3 = school.exam("Deu", "C/K/V");
    school.f.group({m1, m2, m3});  // header and members: 4
    school.exam("Eng", "/K/V");

    // Eng has no subject entry, but no printed line either: no message.
    const auto lines = printing::committeeLines();
    QVERIFY(lines);
    QStringList shown;
    for (const auto& l : *lines)
        shown << QStringList{l.subjectName, l.ref, l.kor, l.vrs, QString::number(l.count), l.room}
                     .join('|');
    const QStringList mat{"Mathematik|A|K|V|2|v1", "Mathematik|A|K|V|1|v2",
                          "Mathematik|B|K|V|1|v1"};
    // Subjects follow the list of the year group, and within a subject the examiners are sorted,
    // so A comes before B although B was stored first. The count 2 comes from "A/K/V" and "a/k/v"
    // in the same room.
    QCOMPARE(shown, mat + QStringList{"Deutsch|C|K|V|4|"} + mat);
    QCOMPARE(g.fachanzahl, 4);
    QVERIFY(school.dialogs.shown.isEmpty());

    // A three-character code without subject entry: one message per run, the code printed.
    school.program.exec("UPDATE Jahrgaenge SET Faecher = 'Phy' WHERE Jahrgang = ?", {kYear});
    school.exam("Phy", "D//");
    // A second committee of Phy gives a second line with the same unknown name, yet only one
    // message is expected.
    school.exam("Phy", "E//");
    school.dialogs.expectMessage("Konnte den Fachnamen zu 'Phy' nicht finden.");
    QCOMPARE(printing::committeeLines()->first().subjectName, "Phy");

    // A subject name that cannot be read prints nothing: the code is no stand-in for it.
    school.program.nextAction();
    // Faecher is both a column of Jahrgaenge and the table of subject names. Renaming the table
    // leaves the subject list readable, so only the name lookup fails.
    school.program.exec("ALTER TABLE Faecher RENAME TO WegFaecher");
    school.dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(!printing::committeeLines());
    school.dialogs.verifyAllConsumed();
}

void TestCommittees::printedPages() {
    School school;
    g.Jahr = 2025;
    oraldoc::printSettings();
    school.program.exec("UPDATE Jahrgaenge SET Faecher = 'Ma, De' WHERE Jahrgang = ?", {kYear});
    // The zero-padded codes R00 to R37 sort as text in the same order as their numbers. With the
    // three De rows below, 41 rows result, one more than a page holds.
    for (int i = 0; i < 38; ++i)
        school.exam("Ma", QStringLiteral("R%1/K/V").arg(i, 2, 10, QChar('0')));
    for (int i = 0; i < 3; ++i) school.exam("De", QStringLiteral("D%1/K/V").arg(i));

    oraldoc::PagedRecorder recorder(QSize(595, 842));
    {
        // The inner block ends the painter before the recorder's pages are read.
        QPainter painter(&recorder);
        Drucken::print.gPrintOkay = true;
        QPainter* gr = &painter;
        Drucken::draw(printing::committeeList(), gr, 595, 842);
    }
    const oraldoc::Pages pages{recorder.pages()};
    QCOMPARE(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(pages.lines(p).first(), "Prüfungsausschüsse im mündlichen Abitur 2025");
        QCOMPARE(pages.lines(p).at(1), "Fach|Referent|Korref.|Vorsitz|Schüler|Vorb.raum");
        QCOMPARE(pages.y(p, "Fach"), 68.0);
    }
    // 40 rows on the first page (lines 2 to 41), the 41st on the second.
    QCOMPARE(pages.lines(0).size(), 2 + 40);
    QCOMPARE(pages.lines(0).last(), "De|D1|K|V|1");
    QCOMPARE(pages.y(0, "De"), 50.0 + 18 * 40);
    QCOMPARE(pages.lines(1).size(), 2 + 1);
    QCOMPARE(pages.y(1, "De"), 50.0 + 18 * 2);

    const auto verticals = [&](int p) {
        QList<QLineF> v;
        for (const auto& l : pages[p].lines)
            if (l.line.x1() == l.line.x2()) v << l.line;
        return v;
    };
    // The column rules are drawn only on the last page.
    QVERIFY(verticals(0).isEmpty());
    const QList<QLineF> rules = verticals(1);
    QCOMPARE(rules.size(), 5);
    // Six columns need five rules. They end at 50 + 54 + 2 = 106, which is 20 below the only row,
    // at 86.
    QCOMPARE(rules.first(), QLineF(200, 50, 200, 50 + 18 * 3 + 2));
    // The subject change on page 1 draws its line under the line above the first De row.
    bool separator = false;
    for (const auto& l : pages[0].lines)
        separator |= l.line == QLineF(30, 50 + 18 * 39 + 2, 550, 50 + 18 * 39 + 2);
    QVERIFY(separator);
}

// The test class is declared in a source file, so the generated moc code has to be included here,
// after the class definition, for Qt Test to find the slots.
QTEST_MAIN(TestCommittees)
#include "tst_committees.moc"
