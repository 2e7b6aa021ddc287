// The oral exam records in core: saving single, presentation, group and sequence records and
// the changes between them, the refusals that write nothing, the placement checks, a failure in
// the middle of a sequence, the extra exam, the deletion and the exam list.

#include "oral/ExamRecords.h"
#include "oral/SettingsWindowTest.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using globalsModule::g;
using settingstest::rows;

namespace {

// Snapshot of the table Pruefungen for before and after comparisons, ordered by PruefNummer so
// that two equal states give equal text. PruefArt is 1 for a single exam, 2 for a presentation, 3
// for a group and 4 for a sequence. A member holds the number of its header record in GruppNr; the
// header itself has GruppNr 0 and lists its members in PruefNrSch1 and the columns after it.
const QString kRows = QStringLiteral(
    "SELECT PruefNummer, PruefArt, GruppNr, SchNummer, PAnzSch, PLaenge, BLaenge, PruefNrSch1, "
    "PruefNrSch2, PruefNrSch3, Tag, Zeit, Raum, Ref FROM Pruefungen ORDER BY PruefNummer");

// Equality of two results shows that no record was added, removed or changed in the columns of
// kRows. Korref, Vors, Fach and some others are not among them, so a test that depends on those
// needs its own query.
QString all() {
    return rows(kRows);
}

// Builds the "number:name" form that the sequence fields and the group text use. The part before
// the colon identifies the exam record, so the tests may put any name after it.
QString entry(qint64 number, const char* name) {
    return QString::number(number) + QLatin1Char(':') + QLatin1String(name);
}

// A school of four students with single exams in Mat (and one in Deu); lengths in grid units:
// exam 2, deliberation 1, 1, 2, 2, 3, presentation 2.
struct School {
    // The grid unit is 15 minutes: 30 gives an exam length of 2 and 45 the deliberation of 3. The
    // expected PLaenge and BLaenge values below follow from these numbers, so a change here moves
    // nearly all of them.
    explicit School(TestProgram& p, const QString& kind = QStringLiteral("Abi"))
        : f(p.openDatabase()) {
        // One oral day and two rooms are offered. placementChecks relies on 13.05.2025 and R9
        // being outside these lists.
        f.yearGroup("Jg25", kind)
            .lengths(30, {15, 15, 30, 30, 45}, 30)
            .oralDays({"12.05.2025"})
            .rooms("m", {"R1", "R2"});
        anna = f.student("Alt", "Anna");
        ben = f.student("Berg", "Ben");
        cem = f.student("Cem", "Can");
        dora = f.student("Dorn", "Dora");
        a = f.exam(anna, "Mat").number;
        b = f.exam(ben, "Mat").number;
        c = f.exam(cem, "Mat").number;
        // Created last, so d is the highest exam number until a test adds more;
        // singleBecomesSequence derives the number of the new header from it. Its subject Deu
        // makes it the odd one out for the subject checks.
        d = f.exam(dora, "Deu").number;
    }

    // The fields of an edit that loads the record as one kind and saves it as another. Student and
    // subject are Anna and Mat whatever the number, so a test on another student's record
    // overrides them where they matter. Day, time, room and the placement flags keep their
    // defaults.
    oral::RecordEdit edit(qint64 number, qint64 kind, qint64 chosen) const {
        oral::RecordEdit e;
        e.number = number;
        e.loadedKind = kind;
        e.chosenKind = chosen;
        e.subject = "Mat";
        e.student = anna;
        e.ref = "REF";
        e.abitur = true;
        return e;
    }

    ExamFixture f;
    // The students hold SchNummer values, a to d below the PruefNummer values of their single
    // exams in the same order.
    qint64 anna = 0, ben = 0, cem = 0, dora = 0;
    qint64 a = 0, b = 0, c = 0, d = 0;
};

}  // namespace

// Each test builds its own program, dialogs and school, so no test depends on what another one
// wrote. The shared pattern is to set up records, call makeCurrent, run a function of oral and
// then read the database back with SQL.
class TestExamRecords : public QObject {
    Q_OBJECT
  private slots:
    void singleAndPresentation();
    void singleBecomesSequence();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void sequenceEditAndDissolving();
    void groupAndSequenceConversions();
    void placementChecks();
    void failureInTheMiddleOfASequence();
    void memberTexts();
    void extraExamAndDeletion();
    void cleanupStaysInTheYearGroup();
    void examList();
};

// Follows one record from single to presentation and back, with the student's Praes flag, which
// takes the number of the saved kind.
void TestExamRecords::singleAndPresentation() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();

    // A presentation keeps the length 2 but needs the longer deliberation, so BLaenge rises from 1
    // to 2; the change back below must restore the 1.
    oral::RecordEdit e = s.edit(s.a, 1, 2);
    e.korref = "KOR";
    e.vors = "VOR";
    e.prepRoom = "V1";
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    QCOMPARE(rows("SELECT PruefArt, PLaenge, BLaenge, Ref, Korref, Vors, VorbRaum FROM Pruefungen "
                  "WHERE PruefNummer = ?",
                  {s.a}),
             QStringLiteral("2|2|2|REF|KOR|VOR|V1"));
    QCOMPARE(rows("SELECT Praes FROM Schueler WHERE SchNummer = ?", {s.anna}), QStringLiteral("2"));

    e = s.edit(s.a, 2, 1);
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    QCOMPARE(rows("SELECT PruefArt, PLaenge, BLaenge FROM Pruefungen WHERE PruefNummer = ?", {s.a}),
             QStringLiteral("1|2|1"));
    QCOMPARE(rows("SELECT Praes FROM Schueler WHERE SchNummer = ?", {s.anna}), QStringLiteral("1"));

    // No kind chosen, or the group kind: nothing written, no flag.
    const QString before = all();
    // Kind 0 stands for no choice. A single exam cannot be turned into a group by choosing kind 3
    // here, and both attempts must leave the table as it was.
    QCOMPARE(oral::saveExamRecord(s.edit(s.a, 1, 0)), oral::Outcome::Refused);
    QCOMPARE(oral::saveExamRecord(s.edit(s.a, 1, 3)), oral::Outcome::Refused);
    QCOMPARE(all(), before);

    // A record deleted meanwhile: nothing written, the flag stays.
    p.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {s.a});
    // Taken after the DELETE, so the comparison shows that saving does not create the record
    // again. The outcome may be anything but Failed, while the flag must stay 1 although kind 2
    // was chosen.
    const QString gone = all();
    QVERIFY(oral::saveExamRecord(s.edit(s.a, 1, 2)) != oral::Outcome::Failed);
    QCOMPARE(all(), gone);
    QCOMPARE(rows("SELECT Praes FROM Schueler WHERE SchNummer = ?", {s.anna}), QStringLiteral("1"));
}

// Turning a single exam into a sequence creates a header record and makes the exams in the fields
// its members. Header and members must then agree on count, lengths, member list and placement.
void TestExamRecords::singleBecomesSequence() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();

    // A field without ":" and a number entered twice count for nothing more.
    oral::RecordEdit e = s.edit(s.a, 1, 4);
    e.day = "12.05.2025";
    e.time = "10.00";
    e.room = "R1";
    // The placement counts as changed by the user, but wasUnplaced false marks the record as
    // loaded with a placement, which skips the availability checks.
    e.placementTouched = true;
    e.wasUnplaced = false;
    // "123" has no colon and is passed over, so a and b remain: two members, PAnzSch 2, with b in
    // PruefNrSch2 although it stands in the third field.
    e.sequenceFields = {entry(s.a, "Alt, A."), "123", entry(s.b, "Berg, B.")};
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    // The new header gets the next number after the highest one, which is d here.
    const qint64 h = s.d + 1;
    // The header has no student of its own (SchNummer 0) and belongs to no group. Two exams of
    // length 2 give PLaenge 4, and a sequence of two has a deliberation of 2.
    QCOMPARE(rows("SELECT PruefNummer, PruefArt, GruppNr, PrF, SchNummer, Fach, Jahrgang, "
                  "PruefNrSch1, PruefNrSch2, PAnzSch, PLaenge, BLaenge, Tag FROM Pruefungen WHERE "
                  "PruefNummer = ?",
                  {h}),
             QStringLiteral("%1|4|0|4|0|Mat|Jg25|%2|%3|2|4|2|12.05.2025").arg(h).arg(s.a).arg(s.b));
    // The members repeat the header's values and carry its number in GruppNr. Both rows are
    // therefore the same text.
    QCOMPARE(rows("SELECT PruefArt, GruppNr, PAnzSch, PLaenge, BLaenge, PruefNrSch2, Raum FROM "
                  "Pruefungen WHERE PruefNummer IN (?, ?) ORDER BY PruefNummer",
                  {s.a, s.b}),
             QStringLiteral("4|%1|2|4|2|%2|R1 4|%1|2|4|2|%2|R1").arg(h).arg(s.b));
    QCOMPARE(rows("SELECT Praes FROM Schueler WHERE SchNummer = ?", {s.anna}), QStringLiteral("4"));

    // Fewer than two members: the message, nothing written.
    const QString before = all();
    dialogs.expectMessage(
        "Die Anzahl der Schüler reicht nicht für eine Prüfungsfolge, sie wird daher gelöscht.");
    e = s.edit(s.c, 1, 4);
    // The same number twice and an empty field leave one distinct member, which is below the
    // minimum of two. As no sequence is stored yet, the result is Refused, unlike the dissolving
    // in sequenceEditAndDissolving.
    e.sequenceFields = {entry(s.c, "Cem, C."), entry(s.c, "Cem, C."), ""};
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Refused);
    QCOMPARE(all(), before);
}

// Each row names a situation that refusalsWriteNothing sets up and the exact message it must show.
// The two wordings about a missing subject differ on purpose of the test: a new sequence says "hat
// Mat nicht", an existing group or sequence "hat das Fach Mat nicht".
void TestExamRecords::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    const QString groupChange = QStringLiteral(
        "Änderung der Gruppenzusammenstellung nur in 'Prüfungsfolgen / Prüfungsgruppen'.");
    QTest::newRow("a member of another group") << "othergroup" << groupChange;
    QTest::newRow("a member of another subject")
        << "othersubject"
        << "Einer der Schüler hat Mat nicht als Prüfungsfach.";
    QTest::newRow("a member of another year group")
        << "otheryeargroup"
        << "Einer der Schüler hat Mat nicht als Prüfungsfach.";
    QTest::newRow("the shown record not in the sequence")
        << "notshown"
        << "Der angezeigte Schüler gehört nicht zur Prüfungsfolge. ???";
    QTest::newRow("a group saved as a single exam") << "groupsingle" << groupChange;
    QTest::newRow("a sequence saved as a presentation exam")
        << "sequencesingle"
        << "Änderungen nur durch Löschen oder Ändern der Schüler in der Folge.";
    QTest::newRow("a sequence into a group outside Abitur")
        << "sequencegroup"
        << "Änderungen nur durch Löschen oder Ändern der Schüler in der Folge.";
    QTest::newRow("a group member of another subject")
        << "groupsubject"
        << "Einer der Schüler hat das Fach Mat nicht als Prüfungsfach.";
    QTest::newRow("a dropped sequence member of another subject")
        << "droppedsubject"
        << "Einer der Schüler hat das Fach Mat nicht als Prüfungsfach.";
}

// Starts from an edit that would form a sequence of a and b, then changes one thing or replaces
// the edit, so that the refusal can be traced to the situation under test.
void TestExamRecords::refusalsWriteNothing() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    const ExamFixture::Exam grouped = s.f.group({s.f.exam(s.cem, "Mat"), s.f.exam(s.dora, "Mat")});
    const ExamFixture::Exam seq = s.f.sequence({s.f.exam(s.anna, "Bio"), s.f.exam(s.ben, "Bio")});
    s.f.makeCurrent();

    oral::RecordEdit e = s.edit(s.a, 1, 4);
    e.sequenceFields = {entry(s.a, "Alt, A."), entry(s.b, "Berg, B."), ""};
    if (situation == "othergroup") e.sequenceFields[2] = entry(grouped.members[0], "Cem, C.");
    if (situation == "othersubject") e.sequenceFields[1] = entry(s.d, "Dorn, D.");
    // Record 950 has the right subject and no group; only its Jahrgang differs. The refusal
    // therefore comes from the year group, although its message speaks of the subject.
    if (situation == "otheryeargroup") {
        p.exec(
            "INSERT INTO Pruefungen (PruefNummer, Jahrgang, SchNummer, Fach, PruefArt, GruppNr) "
            "VALUES (950, 'Jg24', ?, 'Mat', 1, 0)",
            {s.cem});
        e.sequenceFields[2] = entry(950, "Cem, C.");
    }
    // The fields now hold c and b, two exams in the right subject, but not the record a that is
    // being edited.
    if (situation == "notshown") e.sequenceFields[0] = entry(s.c, "Cem, C.");
    if (situation == "groupsingle") e = s.edit(grouped.members[0], 3, 1);
    if (situation == "sequencesingle") e = s.edit(seq.members[0], 4, 2);
    if (situation == "sequencegroup") {
        e = s.edit(seq.members[0], 4, 3);
        // With abitur true the same change is possible after a question, as
        // groupAndSequenceConversions shows.
        e.abitur = false;
    }
    // The second member's stored subject is changed behind the edit, so the member text still
    // looks complete and only a look into the database can find the mismatch.
    if (situation == "groupsubject") {
        p.exec("UPDATE Pruefungen SET Fach = 'Deu' WHERE PruefNummer = ?", {grouped.members[1]});
        e = s.edit(grouped.members[0], 3, 3);
        e.group = grouped.number;
        e.memberText =
            entry(grouped.members[0], "Cem, C.") + " / " + entry(grouped.members[1], "Dorn, D.");
    }
    // The first member is moved to Mat and is the only one left in the fields. The second, still
    // Bio, is no longer named, yet it must be checked too because dissolving the sequence would
    // write to it.
    if (situation == "droppedsubject") {
        e = s.edit(seq.members[0], 4, 4);
        e.subject = "Mat";
        e.group = seq.number;
        e.sequenceFields = {entry(seq.members[0], "Alt, A."), "", ""};
        p.exec("UPDATE Pruefungen SET Fach = 'Mat' WHERE PruefNummer = ?", {seq.members[0]});
    }
    // Taken after the situation's own SQL, so those changes do not count as writes of the save.
    const QString start = all();
    dialogs.expectMessage(message);
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Refused);
    // Makes sure that the expected message was really shown, not only that the save was refused.
    dialogs.verifyAllConsumed();
    QCOMPARE(all(), start);
}

// Shrinks a stored sequence of three to two and then to one, which dissolves it.
void TestExamRecords::sequenceEditAndDissolving() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    const ExamFixture::Exam seq =
        s.f.sequence({s.f.exam(s.anna, "Mat"), s.f.exam(s.ben, "Mat"), s.f.exam(s.cem, "Mat")});
    s.f.makeCurrent();
    const qint64 m1 = seq.members[0], m2 = seq.members[1], m3 = seq.members[2];

    // The third field emptied: that member becomes an unplaced single exam.
    oral::RecordEdit e = s.edit(m1, 4, 4);
    e.group = seq.number;
    e.ref = "NEU";
    e.sequenceFields = {entry(m1, "Alt, A."), entry(m2, "Berg, B."), ""};
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    // The rows come as m1, m2, m3, header, since the header has the highest number. With two
    // members left the length falls from 6 to 4 and the deliberation from 3 to 2. The dropped m3
    // gets the values of a single exam, 2 and 1, and still takes the new Ref.
    QCOMPARE(rows("SELECT PruefArt, GruppNr, PAnzSch, PLaenge, BLaenge, PruefNrSch1, PruefNrSch2, "
                  "PruefNrSch3, Ref FROM Pruefungen WHERE PruefNummer IN (?, ?, ?, ?) ORDER BY "
                  "PruefNummer",
                  {seq.number, m1, m2, m3}),
             QStringLiteral("4|%1|2|4|2|%2|%3|0|NEU 4|%1|2|4|2|%2|%3|0|NEU 1|0|1|2|1|0|0|0|NEU "
                            "4|0|2|4|2|%2|%3|0|NEU")
                 .arg(seq.number)
                 .arg(m1)
                 .arg(m2));

    // One field left: every member becomes a single exam and the header goes.
    dialogs.expectMessage(
        "Die Anzahl der Schüler reicht nicht für eine Prüfungsfolge, sie wird daher gelöscht.");
    // Only m1 is named, but m2 is still a stored member and must be released as well; otherwise
    // its GruppNr would point to a header that no longer exists. The result is Written despite the
    // message, because the records do change.
    e.sequenceFields = {entry(m1, "Alt, A."), "", ""};
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    QCOMPARE(p.count("Pruefungen", "PruefNummer = ?", {seq.number}), qint64(0));
    QCOMPARE(rows("SELECT PruefArt, GruppNr, Tag FROM Pruefungen WHERE PruefNummer IN (?, ?) "
                  "ORDER BY PruefNummer",
                  {m1, m2}),
             QStringLiteral("1|0| 1|0|"));
}

// A group names its members in memberText, a sequence in sequenceFields. Which of the two an edit
// must fill depends on the loaded kind, not on the chosen one.
void TestExamRecords::groupAndSequenceConversions() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    const ExamFixture::Exam grp = s.f.group({s.f.exam(s.anna, "Mat"), s.f.exam(s.ben, "Mat"),
                                             s.f.exam(s.cem, "Mat"), s.f.exam(s.dora, "Mat")});
    s.f.makeCurrent();
    const QList<qint64> m = grp.members;
    QString text;
    // Joins the members as "n:X, Y. / n:X, Y.", the form in which a group's text is read.
    for (qint64 n : m) text += (text.isEmpty() ? "" : " / ") + entry(n, "X, Y.");

    // "Abbruch": nothing.
    oral::RecordEdit e = s.edit(m[0], 3, 4);
    e.group = grp.number;
    e.memberText = text;
    const QString before = all();
    dialogs.expectDecision(
        "Soll die Prüfungsgruppe wirklich in eine Prüfungsfolge geändert werden?", Choice::Cancel);
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Refused);
    QCOMPARE(all(), before);

    // Outside Abitur: nothing and no question.
    e.abitur = false;
    // No decision is scripted before this call: the refusal comes ahead of the question.
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Refused);
    QCOMPARE(all(), before);

    // A group of four into a sequence: the first three, the fourth a single exam.
    e.abitur = true;
    dialogs.expectDecision(
        "Soll die Prüfungsgruppe wirklich in eine Prüfungsfolge geändert werden?", Choice::Action);
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    // The header keeps its number through the conversion. Three members give 3 x 2 = 6 and a
    // deliberation of 3, and the fourth member returns to 2 and 1 with GruppNr 0. In the pattern
    // %1 is the third member and %2 the header.
    QCOMPARE(
        rows("SELECT PruefArt, GruppNr, PAnzSch, PLaenge, BLaenge, PruefNrSch3, PruefNrSch4 "
             "FROM Pruefungen WHERE PruefNummer IN (?, ?, ?) ORDER BY PruefNummer",
             {grp.number, m[2], m[3]}),
        QStringLiteral("4|%2|3|6|3|%1|0 1|0|1|2|1|0|0 4|0|3|6|3|%1|0").arg(m[2]).arg(grp.number));

    // Back into a group of the first two fields: the third a single exam.
    e = s.edit(m[0], 4, 3);
    e.group = grp.number;
    e.sequenceFields = {entry(m[0], "A"), entry(m[1], "B"), ""};
    dialogs.expectDecision(
        "Soll die Prüfungsfolge wirklich in eine Gruppenprüfung geändert werden?", Choice::Action);
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    // As a group of two the length is 4 again, but the deliberation is 1, where a sequence of two
    // has 2.
    QCOMPARE(rows("SELECT PruefArt, GruppNr, PAnzSch, PLaenge, BLaenge FROM Pruefungen WHERE "
                  "PruefNummer IN (?, ?, ?) ORDER BY PruefNummer",
                  {grp.number, m[1], m[2]}),
             QStringLiteral("3|%1|2|4|1 1|0|1|2|1 3|0|2|4|1").arg(grp.number));

    // A group saved as a group takes its committee into every member.
    e = s.edit(m[1], 3, 3);
    e.group = grp.number;
    e.ref = "GRP";
    e.memberText = entry(m[0], "A") + " / " + entry(m[1], "B");
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    // Two members match by GruppNr and the header by its own number, hence three values. They are
    // equal, so the query needs no order.
    QCOMPARE(rows("SELECT Ref FROM Pruefungen WHERE GruppNr = ? OR PruefNummer = ?",
                  {grp.number, grp.number}),
             QStringLiteral("GRP GRP GRP"));
}

// A placement that fails a check does not stop the save: the other fields are stored and only day,
// time and room are left empty.
void TestExamRecords::placementChecks() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.exam(s.dora, "Bio").placed("12.05.2025", "10.15", "R2");
    s.f.block("VOR", "12.05.2025", "09.15");
    s.f.block("REF", "12.05.2025", "09.15", "P");
    const qint64 benBio = s.f.exam(s.ben, "Bio").placed("13.05.2025", "08.00", "R9").number;
    s.f.makeCurrent();

    // An edit of exam a whose placement the user has changed. The loaded state stays at its
    // default, so the checks run unless a test sets wasUnplaced to false.
    const auto placedAt = [&](const char* time, const char* room) {
        oral::RecordEdit e = s.edit(s.a, 1, 1);
        e.day = "12.05.2025";
        e.time = time;
        e.room = room;
        e.placementTouched = true;
        e.korref = "KOR";
        e.vors = "VOR";
        return e;
    };
    const auto stored = [&] {
        return rows("SELECT Tag, Zeit, Raum, Korref FROM Pruefungen WHERE PruefNummer = ?", {s.a});
    };

    // Room busy within the span (three slots from 09.45): its message, then the summary.
    dialogs.expectMessage("Der Prüfungsraum R2 ist nicht frei.").expectMessage("Raum nicht frei!");
    // Exam 2 plus deliberation 1 take the slots 09.45, 10.00 and 10.15, and the last one meets
    // Dora's exam in R2. Checking the first slot alone would miss it.
    QCOMPARE(oral::saveExamRecord(placedAt("09.45", "R2")), oral::Outcome::Written);
    QCOMPARE(stored(), QStringLiteral("|||KOR"));

    // Chair and examiner blocked, co-examiner tested too.
    dialogs.expectMessage("VOR ist nicht verfügbar.").expectMessage("Vorsitz nicht verfügbar!");
    // From 09.00 the span covers 09.00, 09.15 and 09.30, so both blocks at 09.15 are hit. The
    // chair is reported before the examiner, and one failure does not end the checks; KOR has no
    // block and causes no message.
    dialogs.expectMessage("REF ist nicht verfügbar.").expectMessage("Referent nicht verfügbar!");
    QCOMPARE(oral::saveExamRecord(placedAt("09.00", "R1")), oral::Outcome::Written);
    QCOMPARE(stored(), QStringLiteral("|||KOR"));

    // Free: stored placed.
    QCOMPARE(oral::saveExamRecord(placedAt("11.00", "R1")), oral::Outcome::Written);
    QCOMPARE(stored(), QStringLiteral("12.05.2025|11.00|R1|KOR"));

    // Loaded placed, another room chosen: no check.
    oral::RecordEdit e = placedAt("10.15", "R2");
    // Dora's exam holds this very slot and room, so a check would have refused it. A record loaded
    // as placed is stored as given.
    e.wasUnplaced = false;
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    QCOMPARE(stored(), QStringLiteral("12.05.2025|10.15|R2|KOR"));

    // Only day and time: stored unplaced, no check.
    e = placedAt("10.15", "");
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Written);
    QCOMPARE(stored(), QStringLiteral("|||KOR"));

    // A placed record whose room is not in today's lists keeps its placement while the user
    // leaves the three popups alone.
    // (its day and room are not in today's lists)
    oral::RecordEdit kept = s.edit(benBio, 1, 1);
    // Subject and student must be set to those of this record, since edit fills in Mat and Anna.
    // The placement fields stay empty and placementTouched is not set, which must preserve the
    // stored values instead of overwriting them with blanks.
    kept.subject = "Bio";
    kept.student = s.ben;
    QCOMPARE(oral::saveExamRecord(kept), oral::Outcome::Written);
    QCOMPARE(rows("SELECT Tag, Zeit, Raum FROM Pruefungen WHERE SchNummer = ? AND Fach = 'Bio'",
                  {s.ben}),
             QStringLiteral("13.05.2025|08.00|R9"));
}

// Forces an error at one member and shows that the save is all or nothing, for the exam records as
// well as the Praes flags.
void TestExamRecords::failureInTheMiddleOfASequence() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();
    const QString before = all();
    const QString flags = rows("SELECT Praes FROM Schueler ORDER BY rowid");
    // The trigger stops only updates of c, so writes to a, b and the new header can succeed. ABORT
    // undoes just the failing statement, so the earlier ones must be taken back by the save
    // itself. The number is put into the text because SQLite allows no bound parameters in a
    // trigger.
    p.exec(QStringLiteral("CREATE TRIGGER stop BEFORE UPDATE ON Pruefungen WHEN NEW.PruefNummer = "
                          "%1 BEGIN SELECT RAISE(ABORT, 'forced'); END")
               .arg(s.c));
    oral::RecordEdit e = s.edit(s.a, 1, 4);
    e.sequenceFields = {entry(s.a, "A"), entry(s.b, "B"), entry(s.c, "C")};
    dialogs.expectMessage("Datenbankfehler: forced");
    QCOMPARE(oral::saveExamRecord(e), oral::Outcome::Failed);
    QCOMPARE(all(), before);
    QCOMPARE(rows("SELECT Praes FROM Schueler ORDER BY rowid"), flags);
}

// Covers both directions: from exam numbers to the texts shown for them, and from such texts back
// to numbers.
void TestExamRecords::memberTexts() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();
    p.exec("UPDATE Schueler SET Name = 'von der Heide' WHERE SchNummer = ?", {s.ben});
    // The result keeps one place per requested number. 0 and the unknown 999 give an empty
    // optional in their position, so a caller can match the texts to its fields by index.
    const auto read = oral::memberEntries({s.a, 0, s.b, 999});
    QVERIFY(read);
    const QList<std::optional<QString>>& entries = read->texts;
    QCOMPARE(entries.size(), qsizetype(4));
    QCOMPARE(entries[0].value_or("-"), entry(s.a, "Alt, A."));
    QVERIFY(!entries[1]);
    // Name particles are shortened to their first letters and joined to the surname.
    QCOMPARE(entries[2].value_or("-"), entry(s.b, "v.d.Heide, B."));
    QVERIFY(!entries[3]);

    // Without a colon there is no number, even if the text is all digits; a blank in front is
    // accepted.
    QCOMPARE(oral::entryNumber("123"), std::optional<qint64>());
    QCOMPARE(oral::entryNumber(" 12:Alt"), std::optional<qint64>(12));
    // The second argument is the most numbers to take, so the fourth entry is dropped. A part
    // without a colon, such as the "6" below, is skipped without spoiling the others.
    QCOMPARE(oral::memberNumbersOfText("5:A / 6:B / 7:C / 8:D", 3), (QList<qint64>{5, 6, 7}));
    QCOMPARE(oral::memberNumbersOfText("5:A", 5), QList<qint64>{5});
    QCOMPARE(oral::memberNumbersOfText("5:A / 6", 5), QList<qint64>{5});
    QCOMPARE(oral::memberNumbersOfText("", 5), QList<qint64>());
}

// An extra exam takes its subject and examiner from the student's record, so the fixture gives
// Anna one subject with a course and one without.
void TestExamRecords::extraExamAndDeletion() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    const qint64 course = s.f.course("Eng", "ENG");
    p.exec(
        "UPDATE Schueler SET PF1 = 'Eng', KursNummer1 = ?, PF2 = 'Deu', KursNummer2 = 0 WHERE "
        "SchNummer = ?",
        {course, s.anna});
    const ExamFixture::Exam grp = s.f.group({s.f.exam(s.ben, "Bio"), s.f.exam(s.cem, "Bio")});
    s.f.makeCurrent();
    // The group's header was created last and has the highest number; the two extra exams follow
    // it directly.
    const qint64 highest = grp.number;

    QCOMPARE(oral::addExtraExam(s.anna, 1), std::optional<qint64>(highest + 1));
    QCOMPARE(oral::addExtraExam(s.anna, 2), std::optional<qint64>(highest + 2));
    // The first exam takes its examiner ENG from the course. The second has KursNummer2 0, so its
    // Ref stays empty, but it is still created. Both are unplaced single exams with the lengths 2
    // and 1.
    QCOMPARE(rows("SELECT PruefArt, GruppNr, Fach, PrF, Ref, PLaenge, BLaenge, PAnzSch, Tag FROM "
                  "Pruefungen WHERE PruefNummer > ? ORDER BY PruefNummer",
                  {highest}),
             QStringLiteral("1|0|Eng|1|ENG|2|1|1| 1|0|Deu|2||2|1|1|"));
    dialogs.expectMessage("Bitte das Prüfungsfach angeben");
    // No subject is set for the third number, so the user is asked for one and no exam number
    // comes back.
    QCOMPARE(oral::addExtraExam(s.anna, 3), std::optional<qint64>());

    // A single exam goes; a member or header of a group is refused.
    QCOMPARE(oral::deleteExamRecord(highest + 1, {}), oral::Outcome::Written);
    QCOMPARE(p.count("Pruefungen", "PruefNummer = ?", {highest + 1}), qint64(0));
    const QString before = all();
    const QString refusal = QStringLiteral(
        "Änderung der Gruppenzusammenstellung nur in 'Prüfungsfolgen / Prüfungsgruppen'.");
    // Expected twice, once for the member and once for the header: neither may be deleted here, as
    // that would leave the group incomplete.
    dialogs.expectMessage(refusal).expectMessage(refusal);
    QCOMPARE(oral::deleteExamRecord(grp.members[0], {}), oral::Outcome::Refused);
    QCOMPARE(oral::deleteExamRecord(grp.number, {}), oral::Outcome::Refused);
    QCOMPARE(all(), before);
}

// The year group matters because student numbers repeat between year groups: a cleanup by
// SchNummer alone would also delete the exams of the other student.
void TestExamRecords::cleanupStaysInTheYearGroup() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    const qint64 a2 = s.f.exam(s.anna, "Mat").number;
    s.f.exam(s.anna, "Mat");
    s.f.exam(s.anna, "Bio");
    s.f.exam(s.anna, "Bio");
    // Another year group's student of the same number keeps both of his.
    p.exec(
        "INSERT INTO Pruefungen (PruefNummer, Jahrgang, SchNummer, Fach, PruefArt) VALUES "
        "(900, 'Jg24', ?1, 'Mat', 1), (901, 'Jg24', ?1, 'Mat', 1)",
        {s.anna});
    s.f.makeCurrent();
    QVERIFY(oral::removeDoubleSubjectRecords({s.anna, s.ben}));
    // The query leaves out the year group on purpose of the check, so 900 and 901 must appear. Of
    // Anna's three Mat exams the one with the lowest number stays.
    QCOMPARE(rows("SELECT PruefNummer FROM Pruefungen WHERE SchNummer = ? AND Fach = 'Mat' ORDER "
                  "BY PruefNummer",
                  {s.anna}),
             QStringLiteral("%1 900 901").arg(s.a));
    QCOMPARE(p.count("Pruefungen", "SchNummer = ? AND Fach = 'Bio'", {s.anna}), qint64(2));
    QCOMPARE(p.count("Pruefungen", "PruefNummer = ?", {a2}), qint64(0));
    // Ben is in the cleaned list too, but his only Mat exam is no double and must survive.
    QCOMPARE(p.count("Pruefungen", "PruefNummer = ?", {s.b}), qint64(1));
}

// The list shows one exam per student in name order and then the group header with its members'
// short names.
void TestExamRecords::examList() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    p.exec("UPDATE Schueler SET Name = 'von Zorn' WHERE SchNummer = ?", {s.cem});
    s.f.exam(s.anna, "Eng");                           // a second one: not listed
    s.f.exam(s.ben, "").set({{"Tag", "12.05.2025"}});  // no subject: not listed
    // Gives Ben's listed exam a day, which is why his row is marked with 1 while the other
    // students' rows show 0.
    p.exec("UPDATE Pruefungen SET Tag = '12.05.2025' WHERE PruefNummer = ?", {s.b});
    const ExamFixture::Exam grp = s.f.group({s.f.exam(s.anna, "Bio"), s.f.exam(s.dora, "Bio")});
    s.f.makeCurrent();

    // Turns each row into one line of text, with the mark as 0 or 1, so a failed comparison shows
    // the whole list. The flag decides whether the subject filters: with false the empty subject
    // lists everything.
    const auto listed = [](bool inSubject, const QString& subject) {
        QStringList out;
        const auto rows = oral::examListRows(inSubject, subject);
        for (const oral::RecordListRow& r : *rows)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(r.number)
                       .arg(r.name, r.subject)
                       .arg(int(r.marked));
        return out;
    };
    QCOMPARE(listed(false, {}),
             (QStringList{QStringLiteral("%1|Alt, Anna|Mat|0").arg(s.a),
                          QStringLiteral("%1|Berg, Ben|Mat|1").arg(s.b),
                          QStringLiteral("%1|Dorn, Dora|Deu|0").arg(s.d),
                          QStringLiteral("%1|von Zorn, Can|Mat|0").arg(s.c),
                          QStringLiteral("%1|Alt, A./Dorn, D.|Bio|1").arg(grp.number)}));
    // With the filter on, Dora's Deu exam is the only row left; the group in Bio disappears as
    // well.
    QCOMPARE(listed(true, "Deu"), QStringList{QStringLiteral("%1|Dorn, Dora|Deu|0").arg(s.d)});
}

// Runs with a QCoreApplication and no graphical interface, which suffices because the dialogs are
// scripted. The moc include after it is needed since the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestExamRecords)
#include "tst_examrecords.moc"
