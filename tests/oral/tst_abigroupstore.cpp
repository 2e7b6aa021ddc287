// Loading stored sequences and group exams into the builder's blocks, and saving the blocks.

#include "oral/AbiFixture.h"
#include "oral/AbiGroupBuilder.h"
#include "support/ScriptedDialogs.h"
#include "support/Texts.h"

#include <QTest>

using globalsModule::g;
using oral::AbiCourse;
using oral::AbiGroupBuilder;
using namespace abitest;

namespace {

// The columns of one exam record that the builder writes.
struct Record {
    bool found = false;
    qint64 kind = 0, group = 0, student = 0, count = 0, length = 0, deliberation = 0, prf = 0;
    qint64 members[3] = {};
    QString subject, ref, korref, vors, day, time, room, prep;
    bool abschlNull = false;
};

Record record(qint64 exam) {
    db::Query q = g.PruefungDB.select(
        "SELECT * FROM Pruefungen WHERE PruefNummer = ? ORDER BY rowid", {exam});
    Record r;
    if (!q.next()) return r;
    r.found = true;
    r.kind = q.integer("PruefArt");
    r.group = q.integer("GruppNr");
    r.student = q.integer("SchNummer");
    r.count = q.integer("PAnzSch");
    r.length = q.integer("PLaenge");
    r.deliberation = q.integer("BLaenge");
    r.prf = q.integer("PrF");
    for (int k = 0; k < 3; ++k) r.members[k] = q.integer(QString("PruefNrSch%1").arg(k + 1));
    r.subject = q.text("Fach");
    r.ref = q.text("Ref");
    r.korref = q.text("Korref");
    r.vors = q.text("Vors");
    r.day = q.text("Tag");
    r.time = q.text("Zeit");
    r.room = q.text("Raum");
    r.prep = q.text("VorbRaum");
    r.abschlNull = q.isNull("Abschl");
    return r;
}

// Every row of the exam table, to show that nothing was written.
QStringList table() {
    return rowTexts("SELECT * FROM Pruefungen ORDER BY rowid");
}

qint64 headers(qint64 kind) {
    return g.PruefungDB
        .scalar(
            "SELECT COUNT(*) FROM Pruefungen WHERE Jahrgang = ? AND SchNummer = 0 AND "
            "PruefArt = ?",
            {g.Jhrg, kind})
        .value()
        .toLongLong();
}

AbiCourse courseOf(const AbiSchool& s, const QString& label) {
    return {s.course.value(label), label, "Mül"};
}

// A year group of one course whose students are stored in pairs and triples (sequences or
// group exams), the students in stored order S00, S01, ...
struct Stored {
    TestProgram program;
    ExamFixture f{program.openDatabase()};
    qint64 course = 0;
    QList<QList<qint64>> blocks;  // member exams per stored pair or triple, in stored order
    QList<qint64> students;

    Stored(const QList<int>& sizes, qint64 kind) {
        f.yearGroup(kYear).lengths(30, {15, 45, 60, 60, 60}, 15);
        course = f.course("Deu", "Mül", {{"KursNr", "G1"}});
        ExamFixture::Batch batch(f);
        for (const int size : sizes) {
            QList<ExamFixture::Exam> members;
            for (int k = 0; k < size; ++k) {
                const qint64 st = f.student(QString("S%1").arg(students.size(), 2, 10, QChar('0')),
                                            "Vor", {{"KursNummer1", course}});
                students << st;
                members << f.exam(st, "Deu");
            }
            const ExamFixture::Exam e = kind == 3 ? f.group(members) : f.sequence(members);
            blocks << e.members;
        }
    }
    QList<AbiCourse> chosen() const { return {{course, "DeuG1", "Mül"}}; }
};

}  // namespace

class TestAbiGroupStore : public QObject {
    Q_OBJECT
  private slots:
    void loading_data();
    void loading();
    void loadingEdges();
    void saveBlocks_data();
    void saveBlocks();
    void headersAndOldMembers();
    void saveTwice();
    void unshownStays();
    void refusedSaves();
    void tooManyToSave();
    void shownNumberGivenToAnotherExam_data();
    void shownNumberGivenToAnotherExam();
};

void TestAbiGroupStore::loading_data() {
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("blocks");  // the block of each stored one, 0: not shown
    QTest::addColumn<bool>("tooMany");
    QTest::newRow("7 pairs and 2 triples")
        << QList<int>{2, 2, 2, 3, 2, 2, 2, 3, 2} << QList<int>{1, 2, 3, 8, 4, 5, 6, 9, 7} << false;
    QTest::newRow("2 pairs and 2 triples")
        << QList<int>{3, 2, 3, 2} << QList<int>{7, 1, 8, 2} << false;
    QList<int> pairs(16, 2), shown;
    for (int i = 1; i <= 15; ++i) shown << i;
    QTest::newRow("16 pairs: up to block 15") << pairs << (shown << 0) << true;
    QTest::newRow("6 pairs and 10 triples: up to block 15")
        << (QList<int>(6, 2) + QList<int>(10, 3))
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0} << true;
}

void TestAbiGroupStore::loading() {
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, blocks);
    QFETCH(bool, tooMany);
    for (const qint64 kind : {4, 3}) {
        Stored s(sizes, kind);
        s.f.makeCurrent();
        AbiGroupBuilder b;
        b.GruppZeige = kind == 3;
        const QList<oral::AbiLoadedBlock> loaded = b.load(s.chosen())->blocks;
        QCOMPARE(b.tooMany(), tooMany);
        QCOMPARE(loaded.size(), blocks.size() - blocks.count(0));
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const int n = blocks[i];
            const QList<qint64>& members = s.blocks[i];
            if (n == 0) {
                // Held where it is: no block shows it, so no save may move it.
                QVERIFY(b.isMarked(members[0]));
                QVERIFY(!b.place(44, members[0], 0));
                continue;
            }
            QCOMPARE(b.grup2(n, 0), record(members[0]).group);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(b.grup2(n, k + 1), k < members.size() ? members[k] : 0);
            for (const qint64 m : members) QVERIFY(b.isMarked(m));
            const auto shown = std::find_if(loaded.begin(), loaded.end(),
                                            [n](const auto& l) { return l.block == n; });
            QVERIFY(shown != loaded.end());
            QCOMPARE(shown->header, b.grup2(n, 0));
            QCOMPARE(shown->names[0],
                     QString("S%1, Vor")
                         .arg(s.students.indexOf(record(members[0]).student), 2, 10, QChar('0')));
        }
    }
}

void TestAbiGroupStore::loadingEdges() {
    Stored s({2, 3}, 4);
    s.f.makeCurrent();
    // A member whose record is gone stays out; the other members load.
    s.program.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {s.blocks[1][1]});
    AbiGroupBuilder b;
    const QList<oral::AbiLoadedBlock> loaded = b.load(s.chosen())->blocks;
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(b.grup2(7, 1), s.blocks[1][0]);
    QCOMPARE(b.grup2(7, 2), 0);
    QCOMPARE(b.grup2(7, 3), s.blocks[1][2]);
    QCOMPARE(loaded[1].names[1], QString());
    // Group mode finds no group exams; no course loads nothing.
    b.GruppZeige = true;
    QVERIFY(b.load(s.chosen())->blocks.isEmpty());
    QCOMPARE(b.grup2(1, 1), 0);
    b.GruppZeige = false;
    QVERIFY(b.load({})->blocks.isEmpty());
    QCOMPARE(b.grup2(1, 1), 0);
    // Emptying the blocks keeps the marks.
    QVERIFY(b.load(s.chosen()));
    b.LoescheEintrag();
    QCOMPARE(b.grup2(1, 1), 0);
    QVERIFY(b.isMarked(s.blocks[0][0]));
}

void TestAbiGroupStore::saveBlocks_data() {
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("block");
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QStringList>("members");
    QTest::newRow("sequence of three")
        << false << 7 << QStringList{"X", "Y", "Z"} << 0 << QStringList{"X", "Y", "Z"};
    QTest::newRow("group of two") << true << 1 << QStringList{"X", "Y", ""} << 0
                                  << QStringList{"X", "Y"};
    QTest::newRow("group of three")
        << true << 13 << QStringList{"X", "Y", "Z"} << 0 << QStringList{"X", "Y", "Z"};
    QTest::newRow("sequence with the middle empty")
        << false << 8 << QStringList{"X", "", "Z"} << 1 << QStringList{"X", "Z"};
    QTest::newRow("sequence with the first empty")
        << false << 9 << QStringList{"", "Y", "Z"} << 1 << QStringList{"Y", "Z"};
    QTest::newRow("group with the first empty")
        << true << 9 << QStringList{"", "Y", "Z"} << 0 << QStringList{"Y", "Z"};
}

void TestAbiGroupStore::saveBlocks() {
    QFETCH(bool, groups);
    QFETCH(int, block);
    QFETCH(QStringList, filled);
    QFETCH(int, messages);
    QFETCH(QStringList, members);
    AbiSchool s;
    ScriptedDialogs dialogs;
    const qint64 kind = groups ? 3 : 4;
    QHash<QString, qint64> exam{
        {"X", s.exam["Alt De"]}, {"Y", s.exam["Berg De"]}, {"Z", s.exam["Alt Pr"]}};
    const qint64 alone = s.exam[groups ? "Fink Gr" : "Fink Fo"];
    const qint64 unblocked = s.exam[groups ? "Groß Gr" : "Groß Fo"];
    const qint64 oldHeader = s.exam[groups ? "Gruppe" : "Folge"];
    const qint64 otherHeader = s.exam[groups ? "Folge" : "Gruppe"];
    // A placed single exam joins the block; a placed member is taken out of its block.
    for (const qint64 placed : {exam["X"], unblocked})
        s.program.exec(
            "UPDATE Pruefungen SET Tag = '12.05.2025', Zeit = '10.00', Raum = 'R1' "
            "WHERE PruefNummer = ?",
            {placed});

    AbiGroupBuilder b;
    b.GruppZeige = groups;
    QVERIFY(b.load({courseOf(s, "DeuG1")}));
    // The stored pair in block 1 taken apart by hand.
    QCOMPARE(QSet<qint64>({b.grup2(1, 1), b.grup2(1, 2)}), QSet<qint64>({alone, unblocked}));
    b.takeOut(0);
    b.takeOut(1);
    for (int k = 0; k < 3; ++k)
        if (!filled[k].isEmpty()) QVERIFY(b.place(3 * (block - 1) + k, exam[filled[k]], 0));
    // A one-member block beside the full one.
    QVERIFY(b.place(3 * (block == 1 ? 1 : block - 2) + 1, alone, 0));
    for (int i = 0; i < messages; ++i)
        dialogs.expectMessage(QString("Fehlerhafte Prüfungsfolge: Folge %1").arg(block));
    QVERIFY(b.FolgenSichern());
    dialogs.verifyAllConsumed();

    const qint64 n = members.size();
    const qint64 length = 2 * n;
    const qint64 deliberation = groups ? (n == 2 ? 3 : 4) : n;
    qint64 expected[3] = {};
    for (qint64 k = 0; k < n; ++k) expected[k] = exam[members[k]];
    const qint64 header = record(expected[0]).group;
    const Record h = record(header);
    QVERIFY(h.found);
    QCOMPARE(h.kind, kind);
    QCOMPARE(h.group, 0);
    QCOMPARE(h.student, 0);
    QCOMPARE(h.subject, QStringLiteral("Deu"));
    QCOMPARE(h.prf, 4);
    QCOMPARE(h.count, n);
    QCOMPARE(h.length, length);
    QCOMPARE(h.deliberation, deliberation);
    for (int k = 0; k < 3; ++k) QCOMPARE(h.members[k], expected[k]);
    QCOMPARE(QStringList({h.day, h.time, h.room, h.prep}), QStringList(4, ""));
    QVERIFY(h.abschlNull);
    // The committee of the first member.
    const Record first = record(expected[0]);
    QCOMPARE(QStringList({h.ref, h.korref, h.vors}),
             QStringList({first.ref, first.korref, first.vors}));
    QVERIFY(!h.ref.isEmpty());
    for (qint64 k = 0; k < n; ++k) {
        const Record m = record(expected[k]);
        QCOMPARE(m.kind, kind);
        QCOMPARE(m.group, header);
        QCOMPARE(m.count, n);
        QCOMPARE(m.length, length);
        QCOMPARE(m.deliberation, deliberation);
        for (int j = 0; j < 3; ++j) QCOMPARE(m.members[j], expected[j]);
        QCOMPARE(m.day, expected[k] == exam["X"] ? QStringLiteral("12.05.2025") : QString());
    }
    // The listed exams of the kind in no full block are unplaced single exams again; their
    // old header is gone, the other kind's header stays; one header of the kind is left.
    for (const qint64 single : {alone, unblocked}) {
        const Record r = record(single);
        QCOMPARE(r.kind, 1);
        QCOMPARE(r.group, 0);
        QCOMPARE(r.count, 1);
        QCOMPARE(r.length, 2);
        QCOMPARE(r.deliberation, 1);
        QCOMPARE(r.members[0], 0);
        QCOMPARE(QStringList({r.day, r.time, r.room}), QStringList(3, ""));
    }
    QVERIFY(!record(oldHeader).found || oldHeader == header);
    QVERIFY(record(otherHeader).found);
    QCOMPARE(headers(kind), 1);
}

void TestAbiGroupStore::headersAndOldMembers() {
    AbiSchool s;
    ScriptedDialogs dialogs;
    // A sequence of a listed student and one of a course not chosen.
    const ExamFixture::Exam old =
        s.f.sequence({s.f.exam(s.berg, "Deu").committee("Sch"), s.f.exam(s.cramer, "Deu")});
    s.program.exec("UPDATE Pruefungen SET Ref = 'Wei' WHERE PruefNummer = ?", {s.exam["Fink Fo"]});
    AbiGroupBuilder b;
    QVERIFY(b.load({courseOf(s, "DeuG1")}));
    // Block 1 shows the old sequence, block 2 the stored one of Fink and Groß.
    QCOMPARE(b.grup2(1, 2), old.members[1]);
    QCOMPARE(b.grup2(2, 1), s.exam["Fink Fo"]);
    for (const int field : {0, 1, 3, 4}) b.takeOut(field);
    QVERIFY(b.place(0, s.exam["Berg De"], 0));
    QVERIFY(b.place(1, s.exam["Alt De"], 0));
    QVERIFY(b.place(18, s.exam["Fink Fo"], 0));
    QVERIFY(b.place(19, s.exam["Groß Fo"], 0));
    QVERIFY(b.FolgenSichern());

    // Consecutive numbers in block order, each header with its first member's committee.
    const Record first = record(record(s.exam["Berg De"]).group);
    const Record second = record(record(s.exam["Fink Fo"]).group);
    QCOMPARE(record(s.exam["Fink Fo"]).group, record(s.exam["Berg De"]).group + 1);
    QCOMPARE(first.ref, QStringLiteral("Mül"));
    QCOMPARE(second.ref, QStringLiteral("Wei"));
    QCOMPARE(first.members[0], s.exam["Berg De"]);
    // The old sequence is gone; its member of the course not chosen is a single exam again.
    // (Its number may be taken by a new header: numbers are read after pass 1.)
    const Record was = record(old.number);
    QVERIFY(!was.found || was.members[0] != old.members[0]);
    const Record left = record(old.members[1]);
    QCOMPARE(left.kind, 1);
    QCOMPARE(left.group, 0);
    QCOMPARE(left.members[0], 0);
    QCOMPARE(record(old.members[0]).kind, 1);
    QCOMPARE(headers(4), 2);
}

void TestAbiGroupStore::saveTwice() {
    Stored s({2, 2, 3}, 4);
    s.f.makeCurrent();
    ScriptedDialogs dialogs;
    QList<QList<qint64>> before;
    for (int round = 0; round < 3; ++round) {
        AbiGroupBuilder b;
        QVERIFY(b.load(s.chosen()));
        QList<QList<qint64>> shown;
        for (const int n : {1, 2, 7})
            shown << QList<qint64>{b.grup2(n, 1), b.grup2(n, 2), b.grup2(n, 3)};
        if (round == 0) before = shown;
        QCOMPARE(shown, before);
        QCOMPARE(headers(4), 3);
        if (round < 2) QVERIFY(b.FolgenSichern());
    }
}

void TestAbiGroupStore::unshownStays() {
    // Alt has two more Deu records in sequences: one with Berg, which the blocks show, and one
    // with Cramer of a course not chosen, which no block shows.
    AbiSchool s;
    ScriptedDialogs dialogs;
    const ExamFixture::Exam shown =
        s.f.sequence({s.f.exam(s.alt, "Deu").committee("Mül"), s.f.exam(s.berg, "Deu")});
    const ExamFixture::Exam unshown =
        s.f.sequence({s.f.exam(s.alt, "Deu").committee("Mül"), s.f.exam(s.cramer, "Deu")});
    AbiGroupBuilder b;
    QVERIFY(b.load({courseOf(s, "DeuG1")}));
    QCOMPARE(b.grup2(1, 0), shown.number);
    // Held where it stands: marked, and no block takes it.
    QVERIFY(b.isMarked(unshown.members[0]));
    QVERIFY(!b.place(18, unshown.members[0], 0));
    const auto rowsOf = [](const ExamFixture::Exam& e) {
        QStringList rows;
        for (const qint64 n : QList<qint64>{e.number} + e.members) {
            const Record r = record(n);
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(r.kind)
                        .arg(r.group)
                        .arg(r.count)
                        .arg(r.members[0]);
        }
        return rows;
    };
    const QStringList before = rowsOf(unshown);

    // A save without changes rewrites what the blocks show and leaves the other one alone.
    QVERIFY(b.FolgenSichern());
    QCOMPARE(rowsOf(unshown), before);
    QVERIFY(!record(shown.number).found);
    QCOMPARE(record(shown.members[0]).kind, 4);
    QVERIFY(record(shown.members[0]).group != shown.number);
}

void TestAbiGroupStore::refusedSaves() {
    AbiSchool s;
    ScriptedDialogs dialogs;
    const QStringList stored = table();
    AbiGroupBuilder b;

    // After a refused choice the blocks load all the same, but nothing is saved.
    const QList<AbiCourse> mixed{courseOf(s, "DeuG1"), courseOf(s, "MatL1")};
    const auto refused = b.load(mixed);
    QCOMPARE(refused->fill, AbiGroupBuilder::Fill::MixedSubjects);
    QCOMPARE(refused->blocks.size(), 1);
    dialogs.expectMessage("Die Kurse gehören nicht zum selben Fach.");
    QVERIFY(!b.FolgenSichern());
    QCOMPARE(table(), stored);

    // A forced failure in the second pass takes the first back too, with one message; the
    // blocks stay, and the next try saves them.
    QVERIFY(b.load({courseOf(s, "DeuG1")}));
    QVERIFY(b.place(0, s.exam["Alt De"], 0));
    QVERIFY(b.place(1, s.exam["Berg De"], 0));
    s.program.exec(
        "CREATE TRIGGER stop BEFORE INSERT ON Pruefungen BEGIN SELECT RAISE(ABORT, "
        "'forced'); END");
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!b.FolgenSichern());
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages().size(), 2);
    QCOMPARE(table(), stored);
    s.program.exec("DROP TRIGGER stop");
    QVERIFY(b.FolgenSichern());
    const Record header = record(record(s.exam["Alt De"]).group);
    QCOMPARE(header.members[0], s.exam["Alt De"]);
    QCOMPARE(header.members[1], s.exam["Berg De"]);
    QCOMPARE(record(s.exam["Fink Fo"]).kind, 1);  // the stored sequence it replaced
    QCOMPARE(headers(4), 1);
}

void TestAbiGroupStore::tooManyToSave() {
    Stored many(QList<int>(16, 2), 4);
    many.f.makeCurrent();
    ScriptedDialogs dialogs;
    const QStringList full = table();
    AbiGroupBuilder b;
    QVERIFY(b.load(many.chosen()));
    QVERIFY(b.tooMany());
    dialogs.expectMessage(AbiGroupBuilder::kTooMany);
    QVERIFY(!b.FolgenSichern());
    QCOMPARE(table(), full);
    // Fewer courses load what fits, and the save goes through again.
    QVERIFY(b.load({}));
    QVERIFY(!b.tooMany());
    QVERIFY(b.FolgenSichern());
}

void TestAbiGroupStore::shownNumberGivenToAnotherExam_data() {
    QTest::addColumn<bool>("header");
    QTest::newRow("header of a shown sequence") << true;
    QTest::newRow("exam put into a block") << false;
}

void TestAbiGroupStore::shownNumberGivenToAnotherExam() {
    QFETCH(bool, header);
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup(kYear);
    const qint64 course = f.course("Deu", "Mül", {{"KursNr", "G1"}});
    QList<ExamFixture::Exam> made;
    for (int k = 0; k < 6; ++k)
        made << f.exam(f.student(QString("S%1").arg(k), "Vor", {{"KursNummer1", course}}), "Deu")
                    .committee("Mül");
    QList<qint64> e;
    for (const ExamFixture::Exam& exam : made) e << exam.number;
    // header: S0 and S1 in a stored sequence, the highest number.
    const qint64 sequence = header ? f.sequence({made[0], made[1]}).number : 0;
    f.makeCurrent();
    const QList<AbiCourse> chosen{{course, "DeuG1", "Mül"}};
    AbiGroupBuilder b;
    QVERIFY(b.load(chosen));
    QCOMPARE(b.grup2(1, 0), sequence);

    // Meanwhile, header: another builder takes that sequence apart and builds one of S4 and
    // S5, which gets its number. Else: the user puts S4 and S5 into block 3, and S5's exam is
    // deleted and a new exam of a student of no listed course gets its number. The user puts
    // S2 and S3 into block 2.
    QList<qint64> others;
    if (header) {
        AbiGroupBuilder other;
        QVERIFY(other.load(chosen));
        other.takeOut(0);
        other.takeOut(1);
        QVERIFY(other.place(0, e[4], 0) && other.place(1, e[5], 0));
        QCOMPARE(other.FolgenSichern(), std::optional<qsizetype>(0));
        QCOMPARE(record(e[4]).group, sequence);
        others = {sequence, e[0], e[1], e[4], e[5]};
    } else {
        program.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {e[5]});
        QCOMPARE(f.exam(f.student("Zorn", "Zora"), "Deu").number, e[5]);
        QVERIFY(b.place(6, e[4], 0) && b.place(7, e[5], 0));
        others = {e[4], e[5]};
    }
    QVERIFY(b.place(3, e[2], 0) && b.place(4, e[3], 0));
    const auto rowsOf = [](const QList<qint64>& numbers) {
        QStringList rows;
        for (const qint64 n : numbers) {
            const Record r = record(n);
            rows << QStringLiteral("%1:%2:%3:%4:%5:%6")
                        .arg(r.student)
                        .arg(r.kind)
                        .arg(r.group)
                        .arg(r.members[0])
                        .arg(r.members[1])
                        .arg(r.ref);
        }
        return rows;
    };
    const QStringList before = rowsOf(others);

    // The save leaves those as stored, writes the user's own block and says so once.
    dialogs.expectMessage(header ? "Angezeigte Prüfungen wurden inzwischen geändert und bleiben, "
                                   "wie gespeichert. Angezeigt wird jetzt der gespeicherte Stand."
                                 : "Eine angezeigte Prüfung wurde inzwischen geändert und "
                                   "bleibt, wie gespeichert. Angezeigt wird jetzt der "
                                   "gespeicherte Stand.");
    QCOMPARE(b.FolgenSichern(), std::optional<qsizetype>(header ? 3 : 1));
    dialogs.verifyAllConsumed();
    QCOMPARE(rowsOf(others), before);
    const Record own = record(record(e[2]).group);
    QCOMPARE(QList<qint64>({own.members[0], own.members[1], own.members[2]}),
             QList<qint64>({e[2], e[3], 0}));
    QCOMPARE(headers(4), header ? 2 : 1);
}

QTEST_MAIN(TestAbiGroupStore)
#include "tst_abigroupstore.moc"
