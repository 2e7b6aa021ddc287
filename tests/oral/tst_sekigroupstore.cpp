// The lower-secondary group builder's stored groups: loading them into the boxes, saving the
// boxes as group exams in one unit of work, and the repair of duplicate course rows.

#include "oral/SekiCourses.h"
#include "oral/SekiGroupBuilder.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;
using oral::SekiCourse;
using oral::SekiGroupBuilder;

namespace {

const QString kYear = QStringLiteral("SEKI25");

// A 'SEKI' year group with two "Deu" courses; students are made on demand, each with one
// "Deu" exam, in stored order.
struct GroupSchool {
    TestProgram program;
    ExamFixture f{program.openDatabase()};
    qint64 course1 = 0, course2 = 0;
    QList<qint64> exams;  // by student, in stored order

    GroupSchool() {
        f.yearGroup(kYear, "SEKI");
        course1 = f.course("Deu", "K1", {{"KursNr", "a"}, {"Stufe", "10"}, {"KursSchZ", 20}});
        course2 = f.course("Deu", "K2", {{"KursNr", "b"}, {"Stufe", "10"}, {"KursSchZ", 20}});
        f.makeCurrent();
        g.mLaenge = 2;
        g.berat = QList<qint64>{0, 1, 2, 3, 4, 5, 0};
    }

    // A student of the course with a "Deu" exam; its exam number.
    qint64 student(qint64 course, const QVariantMap& exam = {}) {
        const qint64 n = exams.size() + 1;
        const qint64 s = f.student(QStringLiteral("Name%1").arg(n, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("Vorname%1").arg(n),
                                   {{"KursNummer4", course}, {"Abschl", "MSA"}});
        ExamFixture::Exam e = f.exam(s, "Deu").committee("Ref", "Kor", "Vor");
        if (!exam.isEmpty()) e.set(exam);
        exams << e.number;
        made.insert(e.number, e);
        return e.number;
    }

    // A stored group of these exams, through the shared fixture; a group of one (which only
    // a save writes) by hand.
    qint64 storedGroup(const QList<qint64>& members) {
        if (members.size() >= 2) {
            QList<ExamFixture::Exam> group;
            for (const qint64 m : members) group << made.value(m);
            return f.group(group).number;
        }
        const qint64 header =
            g.PruefungDB.scalar("SELECT MAX(PruefNummer) + 1 FROM Pruefungen").value().toLongLong();
        const QVariantMap shared{{"PruefArt", 3}, {"PAnzSch", 1}, {"PruefNrSch1", members[0]}};
        QVariantMap row = shared;
        row.insert({{"PruefNummer", header},
                    {"Jahrgang", kYear},
                    {"GruppNr", 0},
                    {"SchNummer", 0},
                    {"Fach", "Deu"}});
        program.insert("Pruefungen", row);
        program.exec(
            "UPDATE Pruefungen SET PruefArt = 3, PAnzSch = 1, PruefNrSch1 = ?, "
            "GruppNr = ? WHERE PruefNummer = ?",
            {members[0], header, members[0]});
        return header;
    }
    QHash<qint64, ExamFixture::Exam> made;

    SekiCourse course(qint64 key) const {
        return {key, QStringLiteral("Deu ") + (key == course1 ? "a" : "b"), {}, {}};
    }

    // The builder after choosing these courses (student list, then the stored groups).
    std::unique_ptr<SekiGroupBuilder> choose(const QList<qint64>& keys) {
        auto b = std::make_unique<SekiGroupBuilder>();
        QList<SekiCourse> chosen;
        for (const qint64 k : keys) chosen << course(k);
        loaded = b->load(chosen)->boxes;
        return b;
    }
    QList<SekiGroupBuilder::LoadedBox> loaded;

    // Rows of Pruefungen as "number:kind:group:count:m1 m2 m3 m4 m5:length:deliberation".
    QStringList records(const QString& where = "1") const {
        QStringList out;
        db::Query q = g.PruefungDB.select(
            "SELECT PruefNummer, PruefArt, GruppNr, PAnzSch, PruefNrSch1, PruefNrSch2, "
            "PruefNrSch3, PruefNrSch4, PruefNrSch5, PLaenge, BLaenge FROM Pruefungen WHERE " +
            where + " ORDER BY PruefNummer");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.columnCount(); ++i) cells << q.text(i);
            out << cells.mid(0, 4).join(':') + ':' + cells.mid(4, 5).join(' ') + ':' +
                       cells.mid(9).join(':');
        }
        return out;
    }

    // Member records whose group number names no header.
    qint64 danglingMembers() {
        return program.count("Pruefungen m",
                             "m.Jahrgang = ? AND m.PruefArt = 3 AND m.SchNummer <> 0 AND NOT "
                             "EXISTS (SELECT 1 FROM Pruefungen h WHERE h.PruefNummer = m.GruppNr "
                             "AND h.SchNummer = 0)",
                             {kYear});
    }
};

// The boxes of the load as "box:group:m1 m2 m3 m4 m5" with the members' exam numbers.
QStringList boxTexts(const SekiGroupBuilder& b, const QList<SekiGroupBuilder::LoadedBox>& boxes) {
    QStringList out;
    for (const auto& box : boxes) {
        QStringList members;
        for (int p = 1; p <= 5; ++p) members << QString::number(b.grup2(box.box, p));
        out << QStringLiteral("%1:%2:%3").arg(box.box).arg(box.group).arg(members.join(' '));
    }
    return out;
}

}  // namespace

class TestSekiGroupStore : public QObject {
    Q_OBJECT
  private slots:
    void loading_data();
    void loading();
    void loadingOddRecords();
    void groupOfTwoCourses();
    void saving_data();
    void saving();
    void savingTwiceAndReloading();
    void savingOddRecords();
    void unshownGroupStays();
    void groupNumberGivenToAnotherGroup();
    void failedSaveChangesNothing();
    void refusedSaves_data();
    void refusedSaves();
    void repair_data();
    void repair();
};

void TestSekiGroupStore::loading_data() {
    QTest::addColumn<QList<int>>("sizes");  // stored groups of consecutive students
    QTest::addColumn<QList<int>>("boxes");  // the box of each group
    QTest::newRow("pairs, a triple and two fives")
        << QList<int>{2, 2, 2, 2, 3, 5, 5} << QList<int>{1, 2, 3, 4, 5, 10, 11};
    QTest::newRow("three pairs and a four") << QList<int>{2, 2, 2, 4} << QList<int>{1, 2, 3, 7};
    QTest::newRow("only fives") << QList<int>{5, 5} << QList<int>{10, 11};
    QTest::newRow("five pairs and a triple")
        << QList<int>{2, 2, 2, 2, 2, 3} << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("groups of a size in mixed order")
        << QList<int>{3, 2, 4, 2} << QList<int>{4, 1, 7, 2};
}

void TestSekiGroupStore::loading() {
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, boxes);
    GroupSchool s;
    QList<qint64> headers;
    QList<QList<qint64>> groups;
    for (const int size : sizes) {
        QList<qint64> members;
        for (int k = 0; k < size; ++k) members << s.student(s.course1);
        groups << members;
        headers << s.storedGroup(members);
    }
    s.student(s.course1);  // a single exam stays out of the boxes

    const auto b = s.choose({s.course1});
    QStringList expected;
    for (int i = 0; i < groups.size(); ++i) {
        QStringList members;
        for (int p = 0; p < 5; ++p)
            members << QString::number(p < groups[i].size() ? groups[i][p] : 0);
        expected << QStringLiteral("%1:%2:%3").arg(boxes[i]).arg(headers[i]).arg(members.join(' '));
    }
    QStringList got = boxTexts(*b, s.loaded);
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    for (const auto& group : groups)
        for (const qint64 m : group) QVERIFY(b->isMarked(m));
    QVERIFY(!b->isMarked(s.exams.last()));
    QVERIFY(!b->hiddenGroups());
    QVERIFY(!b->saveRefusal());
    // The fields show "Name, Vorname".
    for (const auto& box : s.loaded)
        if (box.group == headers.first())
            QCOMPARE(box.names[0], QStringLiteral("Name01, Vorname1"));
}

void TestSekiGroupStore::loadingOddRecords() {
    GroupSchool s;
    ScriptedDialogs dialogs;
    const qint64 a = s.student(s.course1), b = s.student(s.course1), c = s.student(s.course1);
    // A triple whose third place is 0, a member whose exam record is gone, a group of one
    // and a sequence.
    const qint64 triple = s.storedGroup({a, b, c});
    s.program.exec("UPDATE Pruefungen SET PruefNrSch3 = 0 WHERE GruppNr = ?", {triple});
    const qint64 d = s.student(s.course1), e = s.student(s.course1);
    s.storedGroup({d, e});
    s.program.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {e});
    const qint64 single = s.student(s.course1);
    s.storedGroup({single});
    const qint64 seq = s.student(s.course1), seq2 = s.student(s.course1);
    s.f.sequence({s.made[seq], s.made[seq2]});

    const auto builder = s.choose({s.course1});
    // The pair (d, e) in box 1: e's record is gone, its name is empty, its number stays.
    const auto pair = s.loaded.first();
    QCOMPARE(pair.box, 1);
    QCOMPARE(builder->grup2(1, 1), d);
    QCOMPARE(builder->grup2(1, 2), e);
    QVERIFY(!pair.names[0].isEmpty());
    QVERIFY(pair.names[1].isEmpty());
    // The triple in box 4 with positions 1 and 2.
    const auto box4 = s.loaded.last();
    QCOMPARE(box4.box, 4);
    QCOMPARE(box4.group, triple);
    QCOMPARE(builder->grup2(4, 1), a);
    QCOMPARE(builder->grup2(4, 2), b);
    QCOMPARE(builder->grup2(4, 3), 0);
    // Shown once, although c's record finds it again; the group of one and the sequence are
    // not shown. The group of one's member is held where it is: no save may move it.
    QCOMPARE(s.loaded.size(), 2);
    QVERIFY(builder->isMarked(single));
    QVERIFY(!builder->place(70, single));
    QVERIFY(!builder->isMarked(seq));
}

void TestSekiGroupStore::groupOfTwoCourses() {
    GroupSchool s;
    const qint64 a = s.student(s.course1), b = s.student(s.course2), c = s.student(s.course2);
    const qint64 d = s.student(s.course2), e = s.student(s.course2);
    const qint64 mixed = s.storedGroup({b, a});  // found through a, shown with b
    const qint64 other = s.storedGroup({c, d, e});

    auto builder = s.choose({s.course1});
    QCOMPARE(boxTexts(*builder, s.loaded),
             QStringList{QStringLiteral("1:%1:%2 %3 0 0 0").arg(mixed).arg(b).arg(a)});
    QCOMPARE(s.loaded.first().names[0], QStringLiteral("Name02, Vorname2"));
    QVERIFY(builder->isMarked(a));
    QVERIFY(!builder->isMarked(b));  // not listed

    // Both courses chosen: every group of both is shown (the save would dissolve them).
    builder = s.choose({s.course1, s.course2});
    QCOMPARE(boxTexts(*builder, s.loaded),
             (QStringList{QStringLiteral("1:%1:%2 %3 0 0 0").arg(mixed).arg(b).arg(a),
                          QStringLiteral("4:%1:%2 %3 %4 0 0").arg(other).arg(c).arg(d).arg(e)}));
    QVERIFY(builder->isMarked(b));

    // A refused choice loads the top course in its own subject.
    auto refused = std::make_unique<SekiGroupBuilder>();
    ScriptedDialogs dialogs;
    const auto shown = refused->load({s.course(s.course2), {99, "Mat x", {}, {}}});
    QCOMPARE(boxTexts(*refused, shown->boxes).size(), 2);
    QCOMPARE(refused->saveRefusal(), SekiGroupBuilder::kNotOneSubject);
}

void TestSekiGroupStore::saving_data() {
    QTest::addColumn<QList<int>>("fields");  // member field of each new student, -1: none
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("targets");  // of the headers: their first member's
    // The first new student's exam is 'ESA', the others 'MSA'.
    QTest::newRow("positions 1 and 3 make a pair")
        << QList<int>{15, 17} << QStringList{"H:3:0:2:E1 E2 0 0 0:4:2"} << QStringList{"ESA"};
    QTest::newRow("a single student is a group of one")
        << QList<int>{60, -1} << QStringList{"H:3:0:1:E1 0 0 0 0:2:1"} << QStringList{"ESA"};
    QTest::newRow("five in box 10, two in box 1, consecutive numbers")
        << QList<int>{45, 46, 47, 48, 49, 0, 1}
        << QStringList{"H:3:0:2:E6 E7 0 0 0:4:2", "H+1:3:0:5:E1 E2 E3 E4 E5:10:5"}
        << QStringList{"MSA", "ESA"};
    QTest::newRow("all boxes empty: dissolve only")
        << QList<int>{-1, -1} << QStringList{} << QStringList{};
}

void TestSekiGroupStore::saving() {
    QFETCH(QList<int>, fields);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, targets);
    GroupSchool s;
    // A stored pair of the course, one of whose members is placed, and a member of that pair
    // from another course, which is not listed.
    const qint64 old1 = s.student(s.course1, {{"Tag", "12.05.2025"}, {"Zeit", "10.00"}});
    const qint64 foreign = s.student(s.course2);
    const qint64 oldHeader = s.storedGroup({old1, foreign});
    QList<qint64> exams;
    for (qsizetype i = 0; i < fields.size(); ++i)
        exams << s.student(s.course1, {{"Abschl", i == 0 ? "ESA" : "MSA"}});

    auto b = s.choose({s.course1});
    QCOMPARE(b->grup2(1, 1), old1);
    // The planner replaces the boxes.
    for (int i = 0; i < 5; ++i) b->takeOut(i);
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i] >= 0) QVERIFY(b->place(fields[i], exams[i]));
    const qint64 next =
        g.PruefungDB.scalar("SELECT MAX(PruefNummer) + 1 FROM Pruefungen").value().toLongLong();
    QVERIFY(b->GruppenSichern());

    // The old group is gone with its header; both its members are single exams again and the
    // placed one lost its day and time.
    QCOMPARE(s.program.count("Pruefungen", "PruefNummer = ?", {oldHeader}), 0);
    QCOMPARE(s.records("PruefNummer IN (" + QString::number(old1) + "," + QString::number(foreign) +
                       ")"),
             (QStringList{QStringLiteral("%1:1:0:1:0 0 0 0 0:2:1").arg(old1),
                          QStringLiteral("%1:1:0:1:0 0 0 0 0:2:1").arg(foreign)}));
    QCOMPARE(s.program.count("Pruefungen", "PruefNummer = ? AND Tag = '' AND Zeit = ''", {old1}),
             1);

    QStringList expected;
    for (QString h : headers) {
        h.replace("H+1", QString::number(next + 1)).replace("H", QString::number(next));
        for (int i = exams.size(); i >= 1; --i)
            h.replace("E" + QString::number(i), QString::number(exams[i - 1]));
        expected << h;
    }
    QCOMPARE(s.records("SchNummer = 0"), expected);
    for (qint64 header = next; header < next + headers.size(); ++header) {
        // Members linked with the header's values; the header unplaced, subject, committee
        // and the first member's target.
        db::Query q = g.PruefungDB.select(
            "SELECT Fach, Abschl, PrF, Ref, Korref, Vors, Tag, Zeit, Raum, VorbRaum, Jahrgang "
            "FROM Pruefungen WHERE PruefNummer = ?",
            {header});
        QVERIFY(q.next());
        QCOMPARE(q.text("Fach"), QStringLiteral("Deu"));
        QCOMPARE(q.text("Abschl"), targets[header - next]);
        QCOMPARE(q.integer("PrF"), 4);
        QCOMPARE(QStringList({q.text("Ref"), q.text("Korref"), q.text("Vors")}),
                 (QStringList{"Ref", "Kor", "Vor"}));
        QCOMPARE(q.text("Tag") + q.text("Zeit") + q.text("Raum") + q.text("VorbRaum"), QString());
        QCOMPARE(q.text("Jahrgang"), kYear);
        const QString header0 = s.records("PruefNummer = " + QString::number(header)).first();
        const QString tail = header0.section(':', 3);
        QCOMPARE(s.records("GruppNr = " + QString::number(header)).size(),
                 header0.section(':', 3, 3).toInt());
        for (const QString& m : s.records("GruppNr = " + QString::number(header)))
            QCOMPARE(m.section(':', 1, 1) + ':' + m.section(':', 3), "3:" + tail);
    }
    QCOMPARE(s.danglingMembers(), 0);
}

void TestSekiGroupStore::savingTwiceAndReloading() {
    GroupSchool s;
    QList<qint64> members;
    for (int i = 0; i < 7; ++i) members << s.student(s.course1);
    const qint64 pair = s.storedGroup({members[0], members[1]});
    const qint64 five = s.storedGroup(members.mid(2, 5));
    s.student(s.course2);  // the highest number, so the new headers take new numbers

    auto b = s.choose({s.course1});
    const QStringList before = boxTexts(*b, s.loaded);
    QVERIFY(b->GruppenSichern());
    QCOMPARE(s.program.count("Pruefungen", "PruefNummer IN (?, ?)", {pair, five}), 0);
    const QStringList first = s.records("SchNummer = 0");
    QCOMPARE(first.size(), 2);
    // The second save deletes the first one's headers and writes the same groups again.
    QVERIFY(b->GruppenSichern());
    QCOMPARE(s.records("SchNummer = 0"), first);
    QCOMPARE(s.program.count("Pruefungen", "SchNummer = 0"), 2);
    QCOMPARE(s.danglingMembers(), 0);

    // Reloaded: the same members in the same boxes, under the new numbers.
    b = s.choose({s.course1});
    QStringList after = boxTexts(*b, s.loaded);
    for (QString& box : after) box = box.section(':', 0, 0) + ':' + box.section(':', 2);
    QStringList was = before;
    for (QString& box : was) box = box.section(':', 0, 0) + ':' + box.section(':', 2);
    QCOMPARE(after, was);

    // Five at an exam time of 3 units: 15 units.
    g.mLaenge = 3;
    QVERIFY(b->GruppenSichern());
    QCOMPARE(s.program.count("Pruefungen", "SchNummer = 0 AND PAnzSch = 5 AND PLaenge = 15"), 1);
}

void TestSekiGroupStore::savingOddRecords() {
    GroupSchool s;
    // A pair whose second exam record is gone, a member pair without its header, and a triple
    // whose third member names an exam of another year group.
    const qint64 a = s.student(s.course1), gone = s.student(s.course1);
    s.storedGroup({a, gone});
    s.program.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {gone});
    const qint64 c = s.student(s.course1), d = s.student(s.course1);
    const qint64 x = s.student(s.course2);
    s.storedGroup({c, d, x});
    s.program.exec("UPDATE Pruefungen SET Jahrgang = 'SEKI24' WHERE PruefNummer = ?", {x});
    const qint64 e = s.student(s.course1), e2 = s.student(s.course1);
    const qint64 lost = s.storedGroup({e, e2});
    s.program.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {lost});
    const QStringList otherYear = s.records("Jahrgang = 'SEKI24'");

    auto b = s.choose({s.course1});
    QCOMPARE(b->grup2(1, 2), gone);
    QCOMPARE(b->grup2(4, 3), x);
    QVERIFY(s.loaded.last().names[2].isEmpty());
    const qint64 next =
        g.PruefungDB.scalar("SELECT MAX(PruefNummer) + 1 FROM Pruefungen").value().toLongLong();
    QVERIFY(b->GruppenSichern());

    // The members without a record here are left out of their new groups; the other year
    // group's record is untouched and no member of this one names a missing header.
    const auto line = [](qint64 h, qint64 n, qint64 m1, qint64 m2, qint64 len, qint64 del) {
        return QStringLiteral("%1:3:0:%2:%3 %4 0 0 0:%5:%6")
            .arg(h)
            .arg(n)
            .arg(m1)
            .arg(m2)
            .arg(len)
            .arg(del);
    };
    QCOMPARE(s.records("SchNummer = 0 AND Jahrgang = '" + kYear + "'"),
             (QStringList{line(next, 1, a, 0, 2, 1), line(next + 1, 2, e, e2, 4, 2),
                          line(next + 2, 2, c, d, 4, 2)}));
    QCOMPARE(s.records("Jahrgang = 'SEKI24'"), otherYear);
    QCOMPARE(s.danglingMembers(), 0);
}

void TestSekiGroupStore::groupNumberGivenToAnotherGroup() {
    GroupSchool s;
    ScriptedDialogs dialogs;
    QList<qint64> e;
    for (int k = 0; k < 6; ++k) e << s.student(s.course1);
    const qint64 shown = s.storedGroup({e[0], e[1]});  // the highest number
    auto b = s.choose({s.course1});
    QCOMPARE(boxTexts(*b, s.loaded),
             QStringList{QStringLiteral("1:%1:%2 %3 0 0 0").arg(shown).arg(e[0]).arg(e[1])});

    // Meanwhile another builder takes that group apart and builds one of the fifth and sixth
    // student, which gets its number. The user puts the third and fourth into box 2.
    auto other = s.choose({s.course1});
    other->takeOut(0);
    other->takeOut(1);
    QVERIFY(other->place(0, e[4]) && other->place(1, e[5]));
    QCOMPARE(other->GruppenSichern(), std::optional<qsizetype>(0));
    QCOMPARE(s.records("PruefNummer = " + QString::number(e[4])).value(0).section(':', 2, 2),
             QString::number(shown));
    QVERIFY(b->place(5, e[2]) && b->place(6, e[3]));
    const QString others = QStringLiteral("PruefNummer IN (%1, %2, %3, %4, %5)")
                               .arg(shown)
                               .arg(e[0])
                               .arg(e[1])
                               .arg(e[4])
                               .arg(e[5]);
    const QStringList before = s.records(others);

    // The save leaves the new group and the members it took apart as stored, writes the
    // user's own box and says so once.
    dialogs.expectMessage(
        "Angezeigte Prüfungen wurden inzwischen geändert und bleiben, wie gespeichert. "
        "Angezeigt wird jetzt der gespeicherte Stand.");
    QCOMPARE(b->GruppenSichern(), std::optional<qsizetype>(3));
    dialogs.verifyAllConsumed();
    QCOMPARE(s.records(others), before);
    const QString own = s.records("PruefNummer = " + QString::number(e[2])).value(0);
    QCOMPARE(s.records("PruefNummer = " + own.section(':', 2, 2)).value(0).section(':', 4, 4),
             QStringLiteral("%1 %2 0 0 0").arg(e[2]).arg(e[3]));
    QCOMPARE(s.danglingMembers(), 0);
}

void TestSekiGroupStore::unshownGroupStays() {
    // A student of course 1 with a second "Deu" record, grouped with a student of course 2;
    // only course 1 is chosen, and the loader shows the student's first group only.
    GroupSchool s;
    const qint64 a = s.student(s.course1), b = s.student(s.course1), c = s.student(s.course2);
    const qint64 student =
        g.PruefungDB.scalar("SELECT SchNummer FROM Pruefungen WHERE PruefNummer = ?", {a})
            .value()
            .toLongLong();
    const ExamFixture::Exam second = s.f.exam(student, "Deu");
    s.made.insert(second.number, second);
    const qint64 shown = s.storedGroup({a, b});
    const qint64 unshown = s.storedGroup({second.number, c});

    auto builder = s.choose({s.course1});
    QCOMPARE(boxTexts(*builder, s.loaded),
             QStringList{QStringLiteral("1:%1:%2 %3 0 0 0").arg(shown).arg(a).arg(b)});
    // Held where it stands: marked, and no box takes it.
    QVERIFY(builder->isMarked(second.number));
    QVERIFY(!builder->place(15, second.number));

    // A save without changes rewrites the shown group and leaves the other one as it was.
    const QString where = QStringLiteral("PruefNummer = %1 OR GruppNr = %1").arg(unshown);
    const QStringList before = s.records(where);
    QCOMPARE(before.size(), 3);
    QVERIFY(builder->GruppenSichern());
    QCOMPARE(s.records(where), before);
    QCOMPARE(s.program.count("Pruefungen", "PruefNummer = ?", {shown}), 0);
    QCOMPARE(s.program.count("Pruefungen", "SchNummer = 0"), 2);
    QCOMPARE(s.danglingMembers(), 0);
}

void TestSekiGroupStore::failedSaveChangesNothing() {
    GroupSchool s;
    const qint64 a = s.student(s.course1), b = s.student(s.course1), c = s.student(s.course1);
    s.storedGroup({a, b});
    auto builder = s.choose({s.course1});
    QVERIFY(builder->place(15, c));
    const QStringList before = s.records();
    s.program.exec(
        "CREATE TRIGGER kaputt BEFORE INSERT ON Pruefungen BEGIN "
        "SELECT RAISE(ABORT, 'Einfügen verweigert'); END");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Einfügen verweigert");
    QVERIFY(!builder->GruppenSichern());
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(s.records(), before);
}

void TestSekiGroupStore::refusedSaves_data() {
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("message");
    QTest::newRow("courses of two subjects") << "subjects" << SekiGroupBuilder::kNotOneSubject;
    QTest::newRow("one exam in two boxes") << "twice" << SekiGroupBuilder::kTwoBoxes;
    QTest::newRow("sixteen groups") << "sixteen" << SekiGroupBuilder::kTooManyGroups;
}

void TestSekiGroupStore::refusedSaves() {
    QFETCH(QString, why);
    QFETCH(QString, message);
    GroupSchool s;
    ScriptedDialogs dialogs;
    std::unique_ptr<SekiGroupBuilder> b;
    if (why == "subjects") {
        const qint64 a = s.student(s.course1), c = s.student(s.course1);
        s.storedGroup({a, c});
        b = std::make_unique<SekiGroupBuilder>();
        QVERIFY(b->load({s.course(s.course1), {99, "Mat x", {}, {}}}));
    } else if (why == "twice") {
        QList<qint64> e;
        for (int i = 0; i < 4; ++i) e << s.student(s.course1);
        s.storedGroup({e[0], e[1]});
        const qint64 second = s.storedGroup({e[2], e[3]});
        // The second group's record also lists the first member.
        s.program.exec("UPDATE Pruefungen SET PruefNrSch2 = ? WHERE GruppNr = ?", {e[0], second});
        b = s.choose({s.course1});
        QCOMPARE(b->grup2(2, 2), e[0]);
    } else {
        for (int i = 0; i < 16; ++i) s.storedGroup({s.student(s.course1), s.student(s.course1)});
        b = s.choose({s.course1});
        QVERIFY(b->hiddenGroups());
        QCOMPARE(s.loaded.size(), 15);
        QCOMPARE(s.loaded.last().box, 15);
    }
    const QStringList before = s.records();
    dialogs.expectMessage(message);
    QVERIFY(!b->GruppenSichern());
    dialogs.verifyAllConsumed();
    QCOMPARE(s.records(), before);
}

void TestSekiGroupStore::repair_data() {
    // Course rows in stored order as "year:key:examinees"; the listed keys; the rows that stay.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<qint64>>("listed");
    QTest::addColumn<QList<int>>("remaining");  // indexes into rows
    QTest::newRow("one row per key")
        << QStringList{"c:17:1", "c:18:1"} << QList<qint64>{17, 18} << QList<int>{0, 1};
    QTest::newRow("three rows of one key")
        << QStringList{"c:17:1", "c:17:1", "c:17:1"} << QList<qint64>{17, 17, 17} << QList<int>{0};
    QTest::newRow("only the later row has examinees")
        << QStringList{"c:17:0", "c:17:2"} << QList<qint64>{17} << QList<int>{0};
    QTest::newRow("another year group's row stays")
        << QStringList{"o:17:1", "c:17:1", "c:17:1"} << QList<qint64>{17} << QList<int>{0, 1};
    QTest::newRow("an older key-0 row stays")
        << QStringList{"c:0:1", "c:17:1", "c:17:1"} << QList<qint64>{17} << QList<int>{0, 1};
    QTest::newRow("an empty list")
        << QStringList{"c:17:1", "c:17:1"} << QList<qint64>{} << QList<int>{0, 1};
}

void TestSekiGroupStore::repair() {
    QFETCH(QStringList, rows);
    QFETCH(QList<qint64>, listed);
    QFETCH(QList<int>, remaining);
    GroupSchool s;
    s.program.exec("DELETE FROM Kurse");
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList r = rows[i].split(':');
        s.program.insert("Kurse", {{"Jahrgang", r[0] == "c" ? kYear : QStringLiteral("SEKI24")},
                                   {"KursNummer", r[1].toLongLong()},
                                   {"FachKuerzel", "Deu"},
                                   {"KursNr", QString::number(i)},
                                   {"KursSchZ", r[2].toInt()}});
    }
    QVERIFY(oral::repairDuplicateCourses(listed));
    QStringList left;
    db::Query q = g.PruefungDB.select("SELECT KursNr FROM Kurse ORDER BY rowid");
    while (q.next()) left << q.text(0);
    QStringList expected;
    for (const int i : remaining) expected << QString::number(i);
    QCOMPARE(left, expected);
}

QTEST_GUILESS_MAIN(TestSekiGroupStore)
#include "tst_sekigroupstore.moc"
