// A student whose number comes back, in one program: the oral board and the record editor stay
// open while the year-group manager deletes the student entered last and adds a new one, to
// whom the subjects editor gives his subjects (she gets his student number and his exam
// number), or corrects a student's name. Neither window writes over her exam; each says once
// that what it shows has changed and reads again, and the same action then works without a
// message. A member of a group or sequence whose name was corrected still goes with it.

#include "oral/StudentSubjects.h"
#include "oral/ui/SetzeMndl.h"
#include "oral/ui/mndlPruefngen.h"
#include "printing/GermanDate.h"
#include "printing/OralStudentLetters.h"
#include "shell/ui/Windows.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/TextList.h"
#include "yeargroups/StudentStore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kDay = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");
const QString kChanged = QStringLiteral(
    "Eine angezeigte Prüfung wurde inzwischen geändert und bleibt, wie gespeichert. Angezeigt "
    "wird jetzt der gespeicherte Stand.");
const QString kSeveralChanged = QStringLiteral(
    "Angezeigte Prüfungen wurden inzwischen geändert und bleiben, wie gespeichert. Angezeigt "
    "wird jetzt der gespeicherte Stand.");

// What the other windows do meanwhile.
enum class Meanwhile {
    NewStudent,     // the last student deleted, a new one added with his subjects
    NameCorrected,  // the last student's first name corrected
};

// Ben is the student entered last, with the highest student and exam numbers; his exam in
// "Mat" is placed at 10.00 in R1. Anna's exam waits in the board's list.
struct School {
    explicit School(TestProgram& program) : f(program.openDatabase()) {
        f.subject("Mat", "Mathematik");
        f.subject("Bio", "Biologie");
        f.yearGroup("Abi25").oralDays({kDay, kDay2}).rooms("m", {"R1", "R2"});
        anna = f.student("Alt", "Anna");
        annaExam = f.exam(anna, "Bio").committee("Kra").number;
        ben = f.student("Berg", "Ben");
        benExam = f.exam(ben, "Mat").committee("Mül").placed(kDay, "10.00", "R1").number;
    }
    ExamFixture f;
    qint64 anna = 0, annaExam = 0, ben = 0, benExam = 0;
};

// The year-group manager's and the subjects editor's steps, as their windows run them.
void otherWindows(Meanwhile meanwhile, qint64 student, const QString& subject) {
    using namespace yeargroups;
    if (meanwhile == Meanwhile::NameCorrected) {
        QCOMPARE(
            saveStudent(SchoolLevel::Upper, {QString::number(student), "Berg", "Benjamin", {}, {}}),
            StudentSave::Changed);
        return;
    }
    QVERIFY(deleteStudent(student));
    QCOMPARE(saveStudent(SchoolLevel::Upper, {{}, "Neu", "Nina", {}, {}}), StudentSave::Added);
    oral::StudentEntry nina{student, "Neu", "Nina", {}, {}, {}, false, {}};
    nina.rows[3] = {subject, "Mül", {}};
    QCOMPARE(oral::saveStudentSubjects(nina), oral::SaveOutcome::Saved);
}

// Student, subject, day, time, room and group of an exam record.
QString stored(qint64 exam) {
    return rowTexts(
               "SELECT SchNummer, Fach, IFNULL(Tag, ''), IFNULL(Zeit, ''), IFNULL(Raum, ''), "
               "IFNULL(GruppNr, 0) FROM Pruefungen WHERE PruefNummer = ?",
               {exam})
        .join(QLatin1Char(' '));
}

// Day, time and room.
QString placement(qint64 exam) {
    return stored(exam).section(QLatin1Char('|'), 2, 4);
}

// The exam numbers a room column shows, one per block.
QStringList blocks(SetzeMndl* w, int column) {
    QStringList numbers;
    const oral::RoomColumn& c = w->board().Raum1[size_t(column)];
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.number(r) > 0 && c.offset(r) > 0)
            numbers << QStringLiteral("%1@%2").arg(c.number(r)).arg(c.text(r, 2));
    return numbers;
}

void press(SetzeMndl* w) {
    QTest::mouseClick(w->button("Speichern"), Qt::LeftButton, {}, QPoint(5, 5));
}

void placeFromList(SetzeMndl* w, qint64 exam, int column, int row) {
    w->Pruefung()->selectRow(w->board().Pruefung.find(exam));
    w->Raum1_CellClick(column, row);
}

}  // namespace

Q_DECLARE_METATYPE(Meanwhile)

class TestReturningStudent : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void oralBoard_data();
    void oralBoard();
    void groupMemberOnTheBoard();
    void renamedMemberFollowsItsBlock_data();
    void renamedMemberFollowsItsBlock();
    void recordEditor_data();
    void recordEditor();
};

void TestReturningStudent::cleanup() {
    // Windows left open are closed; the board without its question.
    for (BaseWindow* w : windows::openWindows()) {
        ScriptedDialogs dialogs;
        if (qobject_cast<SetzeMndl*>(w))
            dialogs.expectDecision("Sind die Daten gesichert?", Choice::Cancel);
        w->close();
        dialogs.allowMessages();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestReturningStudent::oralBoard_data() {
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<bool>("moved");  // his block moved to 13.00 in R2 before the save
    QTest::newRow("a new student with his number") << Meanwhile::NewStudent << false;
    QTest::newRow("his name corrected") << Meanwhile::NameCorrected << false;
    QTest::newRow("a new student with his number, his block moved")
        << Meanwhile::NewStudent << true;
}

void TestReturningStudent::oralBoard() {
    QFETCH(Meanwhile, meanwhile);
    QFETCH(bool, moved);
    TestProgram program;
    ScriptedDialogs dialogs;
    School s(program);
    s.f.makeCurrent();
    dialogs.allowMessages("Bitte die Prüfungs- und Beratungszeiten");
    SetzeMndl* w = SetzeMndl::get();
    QVERIFY(w);
    QCOMPARE(blocks(w, 0), QStringList{QStringLiteral("%1@10.00").arg(s.benExam)});
    // The user places Anna's exam at 11.00 in R2.
    placeFromList(w, s.annaExam, 1, 12);

    otherWindows(meanwhile, s.ben, "Mathematik");
    const QString other = stored(s.benExam);
    // A move draws the block of the exam the number names now, but it stays the block the
    // board drew: the save still sees that its number names another exam.
    if (moved) w->board().dropOnColumn(w->Raum1_DragRow(0, 8), 1, 20);

    // The save stores the user's placement, leaves the other exam as stored, says so once and
    // shows what is stored now.
    dialogs.expectMessage(kChanged);
    press(w);
    dialogs.verifyAllConsumed();
    QCOMPARE(stored(s.benExam), other);
    QCOMPARE(stored(s.annaExam), QStringLiteral("%1|Bio|%2|11.00|R2|0").arg(s.anna).arg(kDay));
    const QStringList ben = meanwhile == Meanwhile::NewStudent
                                ? QStringList{}
                                : QStringList{QStringLiteral("%1@10.00").arg(s.benExam)};
    QCOMPARE(blocks(w, 0), ben);
    QCOMPARE(blocks(w, 1), QStringList{QStringLiteral("%1@11.00").arg(s.annaExam)});

    // The same save again, a placement and a day change: no message, nothing else changed.
    press(w);
    if (meanwhile == Meanwhile::NewStudent) placeFromList(w, s.benExam, 0, 0);
    press(w);
    w->PruefTage()->setCurrentIndex(w->PruefTage()->findText(kDay2));
    const QString placed = meanwhile == Meanwhile::NewStudent ? QStringLiteral("|08.00|R1")
                                                              : QStringLiteral("|10.00|R1");
    QCOMPARE(placement(s.benExam), kDay + placed);
    QCOMPARE(placement(s.annaExam), kDay + QStringLiteral("|11.00|R2"));
}

void TestReturningStudent::groupMemberOnTheBoard() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.subject("Bio", "Biologie");
    f.yearGroup("Abi25").oralDays({kDay, kDay2}).rooms("m", {"R1", "R2"});
    // Anna's and Cem's Bio group at 09.00 in R1; the Bio exam of Ben, entered last, was typed
    // into it as a third member in the record editor, which stores it so.
    const qint64 anna = f.student("Alt", "Anna"), cem = f.student("Cem", "Can");
    ExamFixture::Exam group = f.group({f.exam(anna, "Bio"), f.exam(cem, "Bio")});
    const qint64 ben = f.student("Berg", "Ben");
    const qint64 gone = f.exam(ben, "Bio").number;
    group.members << gone;
    program.exec(
        "UPDATE Pruefungen SET PruefArt = 3, GruppNr = ?, PruefNrSch1 = ?, PruefNrSch2 "
        "= ?, PruefNrSch3 = ?, PAnzSch = 3 WHERE PruefNummer IN (?, ?, ?)",
        {group.number, group.members[0], group.members[1], gone, group.members[0], group.members[1],
         gone});
    group.set({{"PruefNrSch3", gone}, {"PAnzSch", 3}}).placed(kDay, "09.00", "R1");
    f.makeCurrent();
    dialogs.allowMessages("Bitte die Prüfungs- und Beratungszeiten");
    SetzeMndl* w = SetzeMndl::get();
    QVERIFY(w);
    QCOMPARE(blocks(w, 0), QStringList{QStringLiteral("%1@09.00").arg(group.number)});

    // Ben goes, Nina comes with his subjects: her Bio exam gets his number, which the group's
    // header still names.
    otherWindows(Meanwhile::NewStudent, ben, "Biologie");
    QCOMPARE(stored(gone), QStringLiteral("%1|Bio||||0").arg(ben));

    // The user moves the group to 11.00 in R2: it goes with Anna and Cem, not with Nina.
    w->board().dropOnColumn(w->Raum1_DragRow(0, 4), 1, 12);
    dialogs.expectMessage(kChanged);
    press(w);
    dialogs.verifyAllConsumed();
    for (const qint64 n : {group.number, group.members[0], group.members[1]})
        QCOMPARE(placement(n), kDay + QStringLiteral("|11.00|R2"));
    QCOMPARE(stored(gone), QStringLiteral("%1|Bio||||0").arg(ben));

    // Saved again, moved back and the day changed: no message, and her exam stays as it is.
    press(w);
    w->board().dropOnColumn(w->Raum1_DragRow(1, 12), 0, 4);
    w->PruefTage()->setCurrentIndex(w->PruefTage()->findText(kDay2));
    for (const qint64 n : {group.number, group.members[0], group.members[1]})
        QCOMPARE(placement(n), kDay + QStringLiteral("|09.00|R1"));
    QCOMPARE(stored(gone), QStringLiteral("%1|Bio||||0").arg(ben));
}

void TestReturningStudent::renamedMemberFollowsItsBlock_data() {
    QTest::addColumn<bool>("moved");  // else taken back at once
    QTest::newRow("moved, then taken back") << true;
    QTest::newRow("taken back") << false;
}

void TestReturningStudent::renamedMemberFollowsItsBlock() {
    QFETCH(bool, moved);
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.subject("Bio", "Biologie");
    f.subject("Deu", "Deutsch");
    f.yearGroup("Abi25").oralDays({kDay, kDay2}).rooms("m", {"R1", "R2"});
    // Ben is in Anna's Bio group at 09.00 in R1 and second in Cem's German sequence at 11.00
    // in R2.
    const qint64 anna = f.student("Alt", "Anna"), ben = f.student("Berg", "Ben"),
                 cem = f.student("Cem", "Can");
    const ExamFixture::Exam group =
        f.group({f.exam(anna, "Bio"), f.exam(ben, "Bio")}).placed(kDay, "09.00", "R1");
    const ExamFixture::Exam sequence =
        f.sequence({f.exam(cem, "Deu"), f.exam(ben, "Deu")}).placed(kDay, "11.00", "R2");
    f.makeCurrent();
    dialogs.allowMessages("Bitte die Prüfungs- und Beratungszeiten");
    SetzeMndl* w = SetzeMndl::get();
    QVERIFY(w);
    QCOMPARE(blocks(w, 0), QStringList{QStringLiteral("%1@09.00").arg(group.number)});
    QCOMPARE(blocks(w, 1), QStringList{QStringLiteral("%1@11.00").arg(sequence.number)});

    // Ben's first name is corrected in the year-group manager meanwhile.
    otherWindows(Meanwhile::NameCorrected, ben, {});

    // What each of the exams stores, and the day and times Ben's letter prints.
    const auto placements = [&] {
        QStringList all;
        for (const qint64 n : QList<qint64>{group.number} + group.members +
                                  QList<qint64>{sequence.number} + sequence.members)
            all << placement(n);
        return all;
    };
    const auto letter = [&] {
        printing::OralSelection s;
        s.SchuelerList.append(QString::number(ben), true);
        const auto letters = printing::readStudentLetters(s);
        if (!letters || letters->size() != 1) return QStringList{"no letter"};
        QStringList rows;
        for (const printing::LetterRow& row : letters->first().rows)
            rows << row.day + QLatin1Char(' ') + row.time;
        return rows;
    };
    const QString unplaced = QStringLiteral("||");
    const QString at = kDay + QStringLiteral("|%1|%2");
    const QString day = printing::longDay(w->PruefTage()->currentText(), false);

    if (moved) {
        // The group goes to 13.00 in R2, the sequence to 14.00 in R1: every member with it.
        w->board().dropOnColumn(w->Raum1_DragRow(0, 4), 1, 20);
        w->board().dropOnColumn(w->Raum1_DragRow(1, 12), 0, 24);
        dialogs.expectMessage(kSeveralChanged);
        press(w);
        dialogs.verifyAllConsumed();
        QCOMPARE(placements(), QStringList({at.arg("13.00", "R2"), at.arg("13.00", "R2"),
                                            at.arg("13.00", "R2"), at.arg("14.00", "R1"),
                                            at.arg("14.00", "R1"), at.arg("14.45", "R1")}));
        QCOMPARE(blocks(w, 0), QStringList{QStringLiteral("%1@14.00").arg(sequence.number)});
        QCOMPARE(blocks(w, 1), QStringList{QStringLiteral("%1@13.00").arg(group.number)});
        QCOMPARE(letter(), QStringList({day + " 13.00 Uhr", day + " 14.45 Uhr"}));
        w->Pruefung_DropObject(w->Raum1_DragRow(1, 20));
        w->Pruefung_DropObject(w->Raum1_DragRow(0, 24));
    } else {
        w->Pruefung_DropObject(w->Raum1_DragRow(0, 4));
        w->Pruefung_DropObject(w->Raum1_DragRow(1, 12));
        dialogs.expectMessage(kSeveralChanged);
    }
    // Taken back: header and members lose their placement, and the letter prints none.
    press(w);
    dialogs.verifyAllConsumed();
    QCOMPARE(placements(), QStringList(6, unplaced));
    QCOMPARE(letter(), QStringList());
    QCOMPARE(blocks(w, 0), QStringList());
    QCOMPARE(blocks(w, 1), QStringList());
}

void TestReturningStudent::recordEditor_data() {
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QString>("button");
    QTest::newRow("new student, save") << Meanwhile::NewStudent << "Aendern";
    QTest::newRow("new student, deletion") << Meanwhile::NewStudent << "Loeschen";
    QTest::newRow("name corrected, save") << Meanwhile::NameCorrected << "Aendern";
}

void TestReturningStudent::recordEditor() {
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QString, button);
    TestProgram program;
    ScriptedDialogs dialogs;
    School s(program);
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();
    QVERIFY(w);
    chooseRows(w->SchuelerList(), QString::number(s.ben));
    QCOMPARE(w->PruefID()->text(), QString::number(s.benExam));

    otherWindows(meanwhile, s.ben, "Mathematik");
    const QString other = rowTexts("SELECT * FROM Pruefungen WHERE PruefNummer = ?", {s.benExam})
                              .join(QLatin1Char(' '));

    const bool deletion = button == "Loeschen";
    const auto act = [&](const QString& asked, bool changed) {
        w->Refe()->setText("NEU");
        if (deletion)
            dialogs.expectDecision(
                QStringLiteral("Soll die Prüfung von %1 wirklich gelöscht werden?").arg(asked),
                Choice::Action);
        if (changed) dialogs.expectMessage(kChanged);
        QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
    };
    act("Berg", true);
    dialogs.verifyAllConsumed();
    QCOMPARE(rowTexts("SELECT * FROM Pruefungen WHERE PruefNummer = ?", {s.benExam})
                 .join(QLatin1Char(' ')),
             other);
    // The editor shows what is stored now: the student of that number as he or she is now.
    const QString name = meanwhile == Meanwhile::NewStudent ? "Neu" : "Berg";
    QCOMPARE(selectedTexts(w->SchuelerList(), 1).value(0), name);
    QCOMPARE(w->PruefID()->text(), QString::number(s.benExam));

    // The same action again acts on what it shows, without a message (her new record has no
    // kind yet, and the editor saves no record without one).
    act(name, false);
    dialogs.verifyAllConsumed();
    if (deletion)
        QCOMPARE(program.count("Pruefungen", "PruefNummer = ?", {s.benExam}), qint64(0));
    else if (meanwhile == Meanwhile::NameCorrected)
        QCOMPARE(rowTexts("SELECT Ref FROM Pruefungen WHERE PruefNummer = ?", {s.benExam}),
                 QStringList{"NEU"});
}

QTEST_MAIN(TestReturningStudent)
#include "tst_returningstudent.moc"
