// The documents of the oral print window addressed to students: the notice letter, the task
// form of the presentation exam and the receipt of its topic, drawn into the preview and
// recorded page by page.

#include "OralDocumentPages.h"
#include "printing/DocumentationDue.h"
#include "printing/PresentationForms.h"
#include "scheduling/DatumZeit.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/PdfFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "yeargroups/YearGroupStore.h"

#include <QTest>

using globalsModule::g;

namespace {

// The numbers of the choices in the print window; they tell oraldoc::draw() and
// oraldoc::printPdf() which document to produce.
constexpr int kLetters = 6, kForm = 11, kReceipt = 13;
// Top and left margin. select() writes them into the selection, and the expected positions are
// given relative to them, so a position that ignores a margin shows up.
constexpr int T = 20, L = 10;

// A year group of each kind holds the same students: whose exams show one case each.
struct School {
    TestProgram program;
    // Declared after program because it is initialised from it: members are built in the order of
    // declaration and destroyed in reverse, so the database outlives the fixture.
    ExamFixture f{program.openDatabase()};
    QHash<QString, qint64> students;  // by first name

    explicit School(const QString& kind, const QString& name = QStringLiteral("Abi20")) {
        f.subject("Bio", "Biologie");
        f.subject("Mat", "Mathematik");
        f.subject("Deu", "Deutsch");
        f.subject("Eng", "Englisch");
        // The teachers are inserted with salutation and name because the form prints both and
        // takes the word for the role from the salutation: "Referentin: Frau Müller", but
        // "Referent: Herr Schulz".
        f.insert("Lehrer",
                 {{"LehrerKuerzel", "Mül"}, {"LehrerAnrede", "Frau"}, {"LehrerName", "Müller"}});
        f.insert("Lehrer",
                 {{"LehrerKuerzel", "Sch"}, {"LehrerAnrede", "Herr"}, {"LehrerName", "Schulz"}});
        // V1 comes first among the preparation rooms, and the letters show it for exams that name
        // none of their own. The coupling K1 leads to the exam room R3, which is printed in its
        // place.
        f.yearGroup(name, kind)
            .rooms("m", {"R1", "R2", "R3"})
            .rooms("v", {"V1", "V2"})
            .coupling("K1", "R3", "B1");
        // The surname is the first name with "mann" added, for example Anna Annamann. select()
        // runs through the same names, so a student added here has to be added there too.
        for (const char* first : {"Anna", "Ben", "Carl", "Dora", "Emil", "Fritz", "Gina", "Hans",
                                  "Ida", "Jan", "Kai", "Lena"})
            students.insert(first, f.student(QStringLiteral("%1mann").arg(first), first));
        const auto n = [&](const char* first) { return students.value(first); };

        // The day lies one week after Good Friday 2020, so the due date of the documentation has
        // to move past the Easter holidays to 14 April.
        f.presentation(n("Anna"), "Bio")
            .committee("Mül", "", "Sch")
            .placed("17.04.2020", "10.00", "R1");
        // Stored in another order than printed.
        f.exam(n("Ben"), "Mat")
            .set({{"PrF", 1}, {"VorbRaum", "V2"}})
            .placed("02.06.2020", "11.30", "R1");
        f.exam(n("Ben"), "Deu").set({{"PrF", 2}}).placed("02.06.2020", "08.00", "R1");
        f.presentation(n("Ben"), "Bio").placed("28.05.2020", "09.00", "R2");
        f.exam(n("Carl"), "Mat")
            .set({{"PrF", 1}, {"VorbRaum", "V2"}})
            .placed("14.05.2020", "08.00", "R1");
        // Both members of a group share one time and room, so Dora's letter shows 10.00.
        f.group({f.exam(n("Dora"), "Deu"), f.exam(n("Emil"), "Deu")})
            .placed("12.05.2020", "10.00", "R1");
        // The members of a sequence follow each other, each 45 minutes after the one before: Fritz
        // starts at 08.00 and Gina at 08.45.
        f.sequence({f.exam(n("Fritz"), "Eng"), f.exam(n("Gina"), "Eng"), f.exam(n("Hans"), "Eng")})
            .placed("12.05.2020", "08.00", "R2");
        f.presentation(n("Ida"), "Bio")
            .committee("Sch", "", "Mül")
            .placed("13.05.2020", "09.00", "K1");
        // Jan has two exams without day, time or room, and Lena a presentation exam without them.
        // Kai has no exam at all until unknownCodes() gives him one.
        f.exam(n("Jan"), "Mat").set({{"PrF", 1}});
        f.exam(n("Jan"), "Deu").set({{"PrF", 2}});
        f.presentation(n("Lena"), "Bio");
        // Comes after all inserts, so that the current year group is set up from the complete
        // data.
        f.makeCurrent();
        oraldoc::printSettings();
    }

    // Builds the selection as the window would. The chosen students come out in the order of the
    // list here, not in the order of the argument, and a name given twice counts once: Kai, Anna,
    // Kai, Carl becomes Anna, Carl, Kai.
    printing::OralSelection select(const QStringList& firstNames) const {
        printing::OralSelection s;
        s.RandOb = QString::number(T);
        s.RandLi = QString::number(L);
        QStringList all, chosen;
        for (const char* first : {"Anna", "Ben", "Carl", "Dora", "Emil", "Fritz", "Gina", "Hans",
                                  "Ida", "Jan", "Kai", "Lena"}) {
            // The rows carry the database ids as text, and the documents find the students by
            // them.
            all << QString::number(students.value(first));
            if (firstNames.contains(QLatin1String(first))) chosen << all.last();
        }
        s.SchuelerList = oraldoc::rows(all, chosen);
        return s;
    }
};

const QString kToday = DatumZeit::dayText(QDate::currentDate());

// The end of a letter signed by the school. The copy to be signed by the student ends differently,
// so its row spells out its own lines.
QStringList signedLines() {
    return {"Hamburg, " + kToday, "(Schulleitung/Abteilungsleitung)"};
}

}  // namespace

// Most tests build a School of their own, also for each data row, so exams or texts added in one
// case cannot show up in another.
class TestOralLetters : public QObject {
    Q_OBJECT
  private slots:
    void dueDates_data();
    void dueDates();
    void letters_data();
    void letters();
    void letterPages_data();
    void letterPages();
    void longExtraText_data();
    void longExtraText();
    void unknownCodes();
    void form();
    void formGuardian_data();
    void formGuardian();
    void formPages();
    void receipt();
    void pdf();
};

// The due date is seven days before the exam, moved forward to the next working day if it falls on
// a holiday. For 17 April 2020 that is Good Friday, 10 April; Saturday, Sunday and Easter Monday
// follow, so the result is Tuesday, 14 April.
void TestOralLetters::dueDates_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("due");
    QTest::newRow("after Good Friday") << "17.04.2020"
                                       << "14.04.2020";
    QTest::newRow("after Easter Monday") << "20.04.2020"
                                         << "14.04.2020";
    // One week before is Ascension Day, 21 May, a Thursday; the next day is a working day, so the
    // date moves by one day only.
    QTest::newRow("after Ascension Day") << "28.05.2020"
                                         << "22.05.2020";
    QTest::newRow("after Whit Monday") << "08.06.2020"
                                       << "02.06.2020";
    // Nothing stands in the way here: 14 May less seven days is 7 May.
    QTest::newRow("plain week") << "14.05.2020"
                                << "07.05.2020";
    // A day without leading zeros is understood, and the result is still written with two digits
    // for day and month.
    QTest::newRow("short day") << "8.6.2020"
                               << "02.06.2020";
    QTest::newRow("no day") << ""
                            << "";
    // 31 February does not exist. An impossible date gives an empty result, just like a missing
    // one.
    QTest::newRow("no date") << "31.02.2020"
                             << "";
}

void TestOralLetters::dueDates() {
    QFETCH(QString, day);
    QFETCH(QString, due);
    QCOMPARE(printing::documentationDue(day), due);
}

// Each row lists the complete text of the page. Texts at the same height are joined by "|", so a
// table row is a single entry, and one line too many fails as surely as a missing one.
void TestOralLetters::letters_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("student");
    QTest::addColumn<bool>("praes");
    QTest::addColumn<bool>("kopie");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QStringList>("lines");

    const QString abi = "Gymnasium Nord  -  Mündliche Prüfung im Abitur 2020";
    const QString abiN = "Gymnasium Nord  -  Mündliche Prüfungen im Abitur 2020";
    const QString prep1 =
        "30 Minuten vor der Prüfung beginnt die Vorbereitungszeit. Bitte melden Sie sich";
    const QString prep2 = "rechtzeitig bei der Aufsicht im Vorbereitungsraum.";
    // The sentence is printed as two lines with a fixed break inside the word
    // "Prüfungsausschusses", so the expected text has to be split at the same place.
    const auto due = [](const QString& day) {
        return QStringList{"Die Abgabe der Dokumentation muss spätestens bis zum " + day +
                               " beim Vorsitzenden des Prüfungs-",
                           "ausschusses und dem Fachlehrer erfolgen."};
    };
    // The wording depends on the number of exams. The singular and plural of this wish go together
    // with the singular and plural in the heading.
    const QString one = "Wir wünschen Ihnen viel Erfolg bei der Prüfung!";
    const QString many = "Wir wünschen Ihnen viel Erfolg bei den Prüfungen!";

    // With CheckPraes set, a presentation candidate goes straight to the exam room. The table then
    // shows R1, and the lines about the preparation time are left out.
    QTest::newRow("presentation, report to the exam room")
        << "Abi"
        << "Anna" << true << false << ""
        << QStringList{abi, "Anna Annamann", "Fach|Tag|Zeit|Prüfungsraum",
                       "Biologie|Freitag, 17. April|10.00 Uhr|R1",
                       "Bitte melden Sie sich rechtzeitig im Prüfungsraum."} +
               due("14.04.2020") + QStringList{one} + signedLines();
    // The same exam without CheckPraes: the heading of the column and the room change to the
    // preparation room V1 and the preparation lines appear, while the printed time stays that of
    // the exam.
    QTest::newRow("presentation, report to the preparation room")
        << "Abi"
        << "Anna" << false << false << ""
        << QStringList{abi,
                       "Anna Annamann",
                       "Fach|Tag|Zeit|Vorbereitungsraum",
                       "Biologie|Freitag, 17. April|10.00 Uhr|V1",
                       prep1,
                       prep2} +
               due("14.04.2020") + QStringList{one} + signedLines();
    // Ben has both sorts of exam, so the column needs the combined heading. The presentation shows
    // its exam room R2, the others their preparation rooms: V2 as stored with Mathematik, V1 for
    // Deutsch, which names none. The due date follows from the presentation alone, 28 May less a
    // week and moved past Ascension Day.
    QTest::newRow("presentation and extra exams, by date and time")
        << "Abi"
        << "Ben" << true << false << ""
        << QStringList{abiN,
                       "Ben Benmann",
                       "Fach|Tag|Zeit|Vorb.-/Prüfungsraum",
                       "Biologie|Donnerstag, 28. Mai|09.00 Uhr|R2",
                       "Deutsch|Dienstag, 2. Juni|08.00 Uhr|V1",
                       "Mathematik|Dienstag, 2. Juni|11.30 Uhr|V2",
                       "30 Minuten vor der Prüfung beginnt die Vorbereitungszeit für die "
                       "Zusatzprüfung.",
                       "Bitte melden Sie sich rechtzeitig bei der Aufsicht im Vorbereitungsraum."} +
               due("22.05.2020") + QStringList{many} + signedLines();
    // Without a presentation there is no documentation to hand in, so the two lines with the due
    // date are missing.
    QTest::newRow("extra exam only") << "Abi"
                                     << "Carl" << true << false << ""
                                     << QStringList{abi,
                                                    "Carl Carlmann",
                                                    "Fach|Tag|Zeit|Vorbereitungsraum",
                                                    "Mathematik|Donnerstag, 14. Mai|08.00 Uhr|V2",
                                                    prep1,
                                                    prep2,
                                                    one} +
                                            signedLines();
    QTest::newRow("group member") << "Abi"
                                  << "Dora" << true << false << ""
                                  << QStringList{abi,
                                                 "Dora Doramann",
                                                 "Fach|Tag|Zeit|Vorbereitungsraum",
                                                 "Deutsch|Dienstag, 12. Mai|10.00 Uhr|V1",
                                                 prep1,
                                                 prep2,
                                                 one} +
                                         signedLines();
    // Gina is second in the sequence, so her letter must show 08.45 and not the 08.00 at which the
    // sequence as a whole was placed.
    QTest::newRow("sequence member at its own time")
        << "Abi"
        << "Gina" << true << false << ""
        << QStringList{abi,
                       "Gina Ginamann",
                       "Fach|Tag|Zeit|Vorbereitungsraum",
                       "Englisch|Dienstag, 12. Mai|08.45 Uhr|V1",
                       prep1,
                       prep2,
                       one} +
               signedLines();
    // The exam is placed in the coupling K1, a name that means nothing to a student, so the letter
    // gives its exam room R3.
    QTest::newRow("presentation in a coupling")
        << "Abi"
        << "Ida" << true << false << ""
        << QStringList{abi, "Ida Idamann", "Fach|Tag|Zeit|Prüfungsraum",
                       "Biologie|Mittwoch, 13. Mai|09.00 Uhr|R3",
                       "Bitte melden Sie sich rechtzeitig im Prüfungsraum."} +
               due("06.05.2020") + QStringList{one} + signedLines();
    // Unplaced exams leave the table with its headings only, but they still count: two of them
    // give the plural in the heading and in the closing wish.
    QTest::newRow("nothing placed")
        << "Abi"
        << "Jan" << true << false << ""
        << QStringList{abiN, "Jan Janmann", "Fach|Tag|Zeit|Vorbereitungsraum", prep1, prep2, many} +
               signedLines();
    // A second extra text takes the place of the built-in lines about where to report and when to
    // hand in. Blanks are enough for that, so a user can switch those lines off without printing
    // anything instead.
    QTest::newRow("extra text 2 of blanks")
        << "Abi"
        << "Anna" << true << false << "   "
        << QStringList{abi, "Anna Annamann", "Fach|Tag|Zeit|Prüfungsraum",
                       "Biologie|Freitag, 17. April|10.00 Uhr|R1", one} +
               signedLines();
    // The copy comes back signed by the student. The date is left open after the town, the
    // school's signature gives way to the student's, and the good wishes are dropped.
    QTest::newRow("copy to sign")
        << "Abi"
        << "Anna" << true << true << ""
        << QStringList{abi, "Anna Annamann", "Fach|Tag|Zeit|Prüfungsraum",
                       "Biologie|Freitag, 17. April|10.00 Uhr|R1",
                       "Bitte melden Sie sich rechtzeitig im Prüfungsraum."} +
               due("14.04.2020") +
               QStringList{"Hamburg, ",
                           "Zur Kenntnis genommen:", "Unterschrift der Schülerin/des Schülers"};
    // Lower secondary students are addressed informally, the heading names the Stadtteilschule and
    // leaves out the Abitur, and the column is headed "Prüfungsraum".
    QTest::newRow("lower secondary")
        << "SEKI"
        << "Carl" << true << false << ""
        << QStringList{"Stadtteilschule Nord  -  Mündliche Prüfung 2020",
                       "Carl Carlmann",
                       "Fach|Tag|Zeit|Prüfungsraum",
                       "Mathematik|Donnerstag, 14. Mai|08.00 Uhr|V2",
                       "30 Minuten vor der Prüfung beginnt die Vorbereitungszeit. Bitte melde dich",
                       prep2,
                       "Wir wünschen Dir viel Erfolg bei der Prüfung!"} +
               signedLines();
    // Ida's exam is stored as a presentation here as well, but this kind of year group prints no
    // due date for a documentation.
    QTest::newRow("lower secondary, exam room of a coupling")
        << "SEKI"
        << "Ida" << true << false << ""
        << QStringList{"Stadtteilschule Nord  -  Mündliche Prüfung 2020",
                       "Ida Idamann",
                       "Fach|Tag|Zeit|Prüfungsraum",
                       "Biologie|Mittwoch, 13. Mai|09.00 Uhr|R3",
                       "Bitte melde dich rechtzeitig im Prüfungsraum.",
                       "Wir wünschen Dir viel Erfolg bei der Prüfung!"} +
               signedLines();
    // This kind has a heading of its own without a year and keeps the formal address. As in lower
    // secondary, no due date is printed.
    QTest::newRow("presentation year group")
        << "PrL"
        << "Ida" << true << false << ""
        << QStringList{"Gymnasium Nord  -  Termin der Präsentationsprüfung",
                       "Ida Idamann",
                       "Fach|Tag|Zeit|Prüfungsraum",
                       "Biologie|Mittwoch, 13. Mai|09.00 Uhr|R3",
                       "Bitte melden Sie sich rechtzeitig im Prüfungsraum.",
                       one} +
               signedLines();
}

void TestOralLetters::letters() {
    QFETCH(QString, kind);
    QFETCH(QString, student);
    QFETCH(bool, praes);
    QFETCH(bool, kopie);
    QFETCH(QString, text2);
    QFETCH(QStringList, lines);
    School school(kind);
    ScriptedDialogs dialogs;
    printing::OralSelection s = school.select({student});
    s.CheckPraes = praes;
    s.CheckKopie = kopie;
    s.Zusatztext2 = text2;
    const oraldoc::Pages pages = oraldoc::draw(kLetters, s);
    // One selected student gives one page, whatever the kind and the options.
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.lines(0), lines);
    QCOMPARE(pages.y(0, lines.first()), T + 30.0);
    // The heading is centred between L and L + 580, and the result is cut to a whole number. A
    // heading 300 wide starts at (20 + 581 - 300) / 2 = 150.5, so at 150.
    QCOMPARE(pages[0].find(lines.first()).pos.x(),
             std::trunc((2 * L + 580 + 1 - pages[0].find(lines.first()).width) / 2));
}

void TestOralLetters::letterPages_data() {
    QTest::addColumn<QStringList>("students");
    QTest::addColumn<bool>("onePerPage");
    QTest::addColumn<QList<QStringList>>("pages");  // the names heading each letter, per page
    // A page has room for two letters, one in each half, so the third student begins a second
    // page.
    QTest::newRow("two a page") << QStringList{"Anna", "Carl", "Ida"} << false
                                << QList<QStringList>{{"Anna", "Carl"}, {"Ida"}};
    // Kai has no exams. He must not leave an empty half behind, so Anna and Carl share the first
    // page although he is selected too.
    QTest::newRow("without records: no place taken")
        << QStringList{"Kai", "Anna", "Kai", "Carl"} << false
        << QList<QStringList>{{"Anna", "Carl"}};
    QTest::newRow("one a page") << QStringList{"Anna", "Carl", "Ida"} << true
                                << QList<QStringList>{{"Anna"}, {"Carl"}, {"Ida"}};
    // A document without any letter still has its one page; the single empty list stands for a
    // page without names.
    QTest::newRow("nobody with records") << QStringList{"Kai"} << false << QList<QStringList>{{}};
}

void TestOralLetters::letterPages() {
    QFETCH(QStringList, students);
    QFETCH(bool, onePerPage);
    QFETCH(QList<QStringList>, pages);
    School school("Abi");
    ScriptedDialogs dialogs;
    printing::OralSelection s = school.select(students);
    // CheckKopie1 is the option for one letter per page.
    s.CheckKopie1 = onePerPage;
    const oraldoc::Pages drawn = oraldoc::draw(kLetters, s);
    QCOMPARE(drawn.size(), pages.size());
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QStringList names;
        // Only the student's name is bold in a letter, so the bold texts tell which letters are on
        // the page; the part before the first blank is the first name.
        for (const RecordingTarget::Text& t : drawn[p].texts)
            if (t.font.bold()) names << t.text.section(' ', 0, 0);
        QCOMPARE(names, pages[p]);
        // The name stands 36 below the heading. With T = 20 that is 20 + 30 + 36 = 86 for the
        // first letter and 421 + 20 + 36 = 477 for the one in the lower half.
        for (qsizetype i = 0; i < names.size(); ++i)
            QCOMPARE(drawn.y(p, names[i] + " "), (i == 0 ? T + 30 : 842 / 2 + T) + 36.0);
    }
}

void TestOralLetters::longExtraText_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("tops");  // the pages on which a letter begins at the top
    // Past the middle: the next letter goes on a new page.
    QTest::newRow("past the middle") << 25 << 595 << 842 << QList<int>{0, 1};
    // Longer than a page: the text goes on at the top of the next page.
    QTest::newRow("longer than a page") << 90 << 595 << 842 << QList<int>{0, 2};
    // The second letter starts in the lower half of a page here, below the end of the first, so
    // page 0 is the only one with a letter at its top.
    QTest::newRow("landscape") << 30 << 842 << 595 << QList<int>{0};
}

void TestOralLetters::longExtraText() {
    QFETCH(int, lines);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<int>, tops);
    School school("Abi");
    ScriptedDialogs dialogs;
    // select() puts Anna before Ben, whatever the order given here. Ben has three exams, so the
    // two letters differ in length even with the same extra text.
    printing::OralSelection s = school.select({"Ben", "Anna"});
    QStringList text;
    // Numbered lines show at a page break whether one was lost, printed twice or put in the wrong
    // order.
    for (int i = 1; i <= lines; ++i) text << QStringLiteral("Zeile %1").arg(i);
    s.Zusatztext1 = text.join('\n');
    const oraldoc::Pages drawn = oraldoc::draw(kLetters, s, width, height);
    QStringList printed;
    QList<int> atTop;

    for (qsizetype p = 0; p < drawn.size(); ++p) {
        // The lowest 30 points of a page stay free, so on a portrait page no text may lie below
        // 842 - 30 = 812.
        QVERIFY2(drawn.lowest(p) <= height - 30, qPrintable(QString::number(p)));
        const QStringList pageLines = drawn.lines(p);
        for (const QString& line : pageLines)
            if (line.startsWith("Zeile ")) printed << line.trimmed();
        // A page beginning with the heading has a letter at its top. Any other page with text
        // begins with the rest of a letter from the page before.
        if (!pageLines.isEmpty() && pageLines.first().startsWith("Gymnasium"))
            atTop << int(p);
        else if (!pageLines.isEmpty())  // a part carried over starts at the top
            QVERIFY(drawn[p].texts.first().pos.y() <= T + 40);
        // A letter begins at one of two heights only: T + 30 at the top, or half the page plus T
        // in the lower half. The value -1 means that no letter begins on this page.
        QVERIFY(drawn.y(p, "Gymnasium") == -1 || drawn.y(p, "Gymnasium") == T + 30 ||
                drawn.y(p, "Gymnasium") == height / 2 + T);
    }
    QCOMPARE(printed, text + text);  // every line once, in order, in both letters
    QCOMPARE(atTop, tops);
}

void TestOralLetters::unknownCodes() {
    School school("Abi");
    ScriptedDialogs dialogs;
    // Kai had no exam so far. The subject and the examiner given here do not exist in the tables,
    // and the two other places in the committee stay empty.
    school.f.presentation(school.students["Kai"], "Phy")
        .committee("Xy", "", "")
        .placed("14.05.2020", "10.00", "R2");
    // Each missing code is reported once per document, before anything is drawn.
    dialogs.expectMessage("Datenfehler\n\nKonnte den Fachnamen zu 'Phy' nicht finden.");
    // The letter names no teachers, so it reports the subject only. In the table the code itself
    // stands in for the missing name.
    const oraldoc::Pages letter = oraldoc::draw(kLetters, school.select({"Kai"}));
    QVERIFY(letter.lines(0).contains("Phy|Donnerstag, 14. Mai|10.00 Uhr|R2"));

    dialogs.expectMessage("Datenfehler\n\nKonnte den Fachnamen zu 'Phy' nicht finden.");
    // The form also prints the examiner, so the unknown teacher code is reported as well.
    dialogs.expectMessage("Datenfehler\n\nKonnte den Lehrernamen zu Xy nicht finden.");
    const oraldoc::Pages form = oraldoc::draw(kForm, school.select({"Kai"}));
    QVERIFY(form.lines(0).contains("Prüfungsfach: Phy"));
    // Without a salutation the masculine word is used, and the code is printed where the name
    // would be.
    QVERIFY(form.lines(0).contains("Referent: Xy"));
    // An empty code is no error: the line ends after the colon and no message appears.
    QVERIFY(form.lines(0).contains("Vorsitzender des Prüfungsausschusses: "));
}

void TestOralLetters::form() {
    School school("Abi");
    ScriptedDialogs dialogs;
    // Of three students only the second has a presentation exam: one page, the first.
    printing::OralSelection s = school.select({"Carl", "Anna", "Jan"});
    s.CheckBox2 = true;
    s.Zusatztext1 = "Erster Zusatz";
    s.Zusatztext2 = "Zweiter Zusatz";
    const oraldoc::Pages pages = oraldoc::draw(kForm, s);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = pages.lines(0);
    const QString head = "Gymnasium Nord  -  Abiturprüfung 2020 - Präsentationsprüfung";
    // The first ten lines are compared in full and in order. Of the long text below them only
    // single lines are checked.
    QCOMPARE(
        lines.mid(0, 10),
        (QStringList{head, "Anna Annamann", "Prüfungsfach: Biologie", "Referentin: Frau Müller",
                     "Vorsitzender des Prüfungsausschusses: Herr Schulz",
                     "Termin für die Abgabe der Dokumentation: 14.04.2020",
                     "Termin für die Präsentation und das Fachgespräch: |Freitag, 17. April, "
                     "10.00 Uhr, Raum R1",
                     "Die Aufgabenstellung lautet:", "siehe Anhang",
                     "Regelungen zur Durchführung der Präsentationsprüfung"}));
    // The second extra text closes the form, after the signatures and the first extra text.
    QVERIFY(lines.last() == "Zweiter Zusatz");
    QVERIFY(lines.contains("Hamburg, |Unterschrift der Schülerin/des Schülers:"));
    QVERIFY(lines.contains("ggf. Unterschrift des/der Sorgeberechtigten:"));
    QVERIFY(lines.contains("Erster Zusatz"));

    // Positions down to the signature lines.
    const struct {
        const char* text;
        double x, y;
    } at[] = {
        {"Anna Annamann", -1, T + 66},
        {"Prüfungsfach", -1, T + 90},
        {"Referentin", L + 30, T + 114},
        {"Vorsitzender", L + 30, T + 138},
        {"Termin für die Abgabe", L + 30, T + 162},
        {"Termin für die Präsentation", L + 30, T + 186},
        {"Die Aufgabenstellung", L + 30, T + 216},
        {"siehe Anhang", -1, T + 246},
        {"Regelungen zur", L + 20, T + 374},
        {"Für die Durchführung", L + 20, T + 396},
    };
    // An x of -1 marks a line whose horizontal position is not compared, because it depends on the
    // width of the text.
    for (const auto& a : at) {
        const RecordingTarget::Text t = pages[0].find(a.text);
        QVERIFY2(!t.text.isEmpty(), a.text);
        // The y values are measured from the top margin: the lines after the name follow in steps
        // of 24, up to the date of the presentation at T + 186.
        QCOMPARE(t.pos.y(), a.y);
        if (a.x >= 0) QCOMPARE(t.pos.x(), a.x);
    }
    const RecordingTarget::Text date = pages[0].find("Freitag, 17. April");
    const RecordingTarget::Text label = pages[0].find("Termin für die Präsentation");
    // The date follows directly on its label: it starts where the label ends, with the label's
    // width cut to a whole number.
    QCOMPARE(date.pos.x(), L + 30 + std::trunc(label.width));
    QVERIFY(pages[0].find("Die Aufgabenstellung").font.bold());
    QVERIFY(!pages[0].find("siehe Anhang").font.bold());
    // The rule under the task space, 140 below its label.
    bool rule = false;
    // The rule has to match at both ends and in height: 216 for the label plus 140 gives T + 356,
    // and it runs from L + 10 to L + 550.
    for (const RecordingTarget::Line& l : pages[0].lines)
        rule = rule || (l.line.y1() == T + 356 && l.line.x1() == L + 10 && l.line.x2() == L + 550);
    QVERIFY(rule);
    // Signature lines 24 apart, the extra texts 30 and 24 below.
    const double sign = pages.y(0, "Hamburg, ");
    QCOMPARE(pages.y(0, "ggf. Unterschrift"), sign + 24);
    // The extra text stands 30 below the last signature line less 6, so 48 below the first one.
    QCOMPARE(pages.y(0, "Erster Zusatz"), sign + 24 + 30 - 6);
    QCOMPARE(pages[0].find("ggf. Unterschrift").pos.x(), L + 250.0);

    // An exam without a day leaves gaps for the date and no due date.
    const oraldoc::Pages unplaced = oraldoc::draw(kForm, school.select({"Lena"}));
    QVERIFY(unplaced.lines(0).contains("Termin für die Abgabe der Dokumentation: "));
    // The gaps have fixed widths, 21 blanks for the day and 17 for the time, wide enough to be
    // filled in by hand. The room stays empty as well.
    QVERIFY(unplaced.lines(0).contains("Termin für die Präsentation und das Fachgespräch: |" +
                                       QString(21, ' ') + ", " + QString(17, ' ') + " Uhr, Raum "));
    // A coupling shows its exam room, a chair whose salutation begins with F the female form.
    const oraldoc::Pages coupled = oraldoc::draw(kForm, school.select({"Ida"}));
    // The room comes from the coupling, as in the letters: placed in K1, printed as R3.
    QVERIFY(
        coupled.lines(0).contains("Termin für die Präsentation und das Fachgespräch: |"
                                  "Mittwoch, 13. Mai, 09.00 Uhr, Raum R3"));
    // Ida's committee is Anna's with the examiner and the chair exchanged, so between them the two
    // forms show both words for each role.
    QVERIFY(coupled.lines(0).contains("Referent: Herr Schulz"));
    QVERIFY(coupled.lines(0).contains("Vorsitzende des Prüfungsausschusses: Frau Müller"));
}

void TestOralLetters::formGuardian_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("guardian");
    // The first year group of the table carries the short name Lindwerk, the second not.
    QTest::newRow("Lindwerk's own year group") << "Lin20" << false;
    QTest::newRow("another year group") << "Abi20" << true;
}

void TestOralLetters::formGuardian() {
    QFETCH(QString, current);
    QFETCH(bool, guardian);
    // School is not used here, because the test needs two year groups side by side, each with a
    // student and a presentation exam.
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.subject("Bio", "Biologie");
    // The order matters: the year group with the short name has to be the first row of the table,
    // so that taking the first row instead of the current one would give the wrong result for the
    // other.
    for (const QString name : {"Lin20", "Abi20"}) {
        f.yearGroup(name);
        f.presentation(f.student("Alt", "Anna"), "Bio");
    }
    program.exec("UPDATE Jahrgaenge SET SchuleKurz = 'LINDWERK' WHERE Jahrgang = 'Lin20'");
    // Made current only after the short name is stored, because the form depends on the data of
    // the current year group.
    QVERIFY(yeargroups::makeCurrent(yeargroups::SchoolLevel::Upper, current));
    oraldoc::printSettings();
    printing::OralSelection s;
    // In the new database the two students have the ids 1 and 2. Both are selected, but only the
    // one in the current year group gets a form, hence the single page below.
    s.SchuelerList = oraldoc::rows({"1", "2"}, {"1", "2"});
    const oraldoc::Pages pages = oraldoc::draw(kForm, s);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.lines(0).contains("ggf. Unterschrift des/der Sorgeberechtigten:"), guardian);
}

void TestOralLetters::formPages() {
    School school("Abi");
    ScriptedDialogs dialogs;
    printing::OralSelection s = school.select({"Anna", "Ida"});
    QStringList text;
    // Sixty lines cannot fit on a landscape page of 595 points, so the text has to break across
    // pages in both forms.
    for (int i = 1; i <= 60; ++i) text << QStringLiteral("Zeile %1").arg(i);
    s.Zusatztext1 = text.join('\n');
    // Landscape: the rules, the signatures and the long extra text go on on further pages.
    const oraldoc::Pages pages = oraldoc::draw(kForm, s, 842, 595);
    QVERIFY(pages.size() > 2);
    QStringList printed;
    int forms = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QVERIFY2(pages.lowest(p) <= 595 - 30, qPrintable(QString::number(p)));
        // Goes through the single texts in the order they were drawn, so the comparison below also
        // proves the order across the page breaks.
        for (const RecordingTarget::Text& t : pages[p].texts)
            if (t.text.startsWith("Zeile ")) printed << t.text.trimmed();
        // The heading at T + 30 marks the first page of a form; pages that carry a form on have
        // none. Two such pages for two students mean that each form begins on a new page.
        if (pages.y(p, "Gymnasium Nord") == T + 30) ++forms;
    }
    QCOMPARE(printed, text + text);
    QCOMPARE(forms, 2);
}

void TestOralLetters::receipt() {
    School school("Abi");
    ScriptedDialogs dialogs;
    // Carl has no presentation exam and gets no receipt, so three selected students give two
    // pages.
    const oraldoc::Pages pages = oraldoc::draw(kReceipt, school.select({"Carl", "Anna", "Ida"}));
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.lines(0),
             (QStringList{"Gymnasium Nord  -  Abiturprüfung 2020 - Präsentationsprüfung",
                          "Bestätigung über den Empfang der Themenstellung", "Anna Annamann",
                          "Prüfungsfach: Biologie|Referentin: Frau Müller",
                          "Ich bestätige durch meine Unterschrift, dass ich die Themenstellung "
                          "fristgerecht",
                          "empfangen habe und die Regelung zur Durchführung der "
                          "Präsentationsprüfung",
                          "zur Kenntnis genommen habe.",
                          "Hamburg, |Unterschrift der Schülerin/des Schülers:"}));
    QCOMPARE(pages.lines(1)[2], "Ida Idamann");
    // Centred between L + 30 and L + 540; the examiner ends at L + 540.
    for (const char* centred : {"Gymnasium Nord", "Bestätigung über", "zur Kenntnis"}) {
        const RecordingTarget::Text t = pages[0].find(centred);
        QCOMPARE(t.pos.x(), std::trunc((2 * L + 570 + 1 - t.width) / 2));
    }
    const RecordingTarget::Text examiner = pages[0].find("Referentin");
    // The examiner is aligned to the right: the end of the text is fixed, and its start moves with
    // the length of the name.
    QCOMPARE(examiner.pos.x() + examiner.width, L + 540.0);
    // Adds up the steps from line to line: the heading at T + 30, then 36, 24, 24 and 48 to the
    // first line of the statement, 16 for each of its two further lines and 40 to the signature, T
    // + 234 in all.
    QCOMPARE(pages.y(0, "Hamburg"), T + 30 + 36 + 24 + 24 + 48 + 16 + 16 + 40.0);
    QCOMPARE(pages[0].find("Unterschrift").pos.x(), L + 180.0);

    // No student selected: the one empty page.
    const oraldoc::Pages none = oraldoc::draw(kReceipt, school.select({}));
    // An empty selection is no error; the document keeps one page, and nothing is drawn on it.
    QCOMPARE(none.size(), 1);
    QVERIFY(none[0].texts.isEmpty());
}

void TestOralLetters::pdf() {
    School school("Abi");
    ScriptedDialogs dialogs;
    // All three have a presentation exam, so each of them gets a letter, a form and a receipt.
    printing::OralSelection s = school.select({"Anna", "Ben", "Ida"});
    s.Zusatztext1 = "Bitte bringen Sie Ihren Ausweis mit.";
    const struct {
        int choice;
        const char* file;
        int pages;
    } documents[] = {
        {kLetters, "letters.pdf", 2}, {kForm, "forms.pdf", 3}, {kReceipt, "receipts.pdf", 3}};
    for (const auto& d : documents) {
        const QString path = school.program.path(d.file);
        // The same selection as for the preview goes through the PDF output here, and the page
        // count is read back from the finished file.
        QVERIFY(oraldoc::printPdf(d.choice, s, path));
        QCOMPARE(PdfFile::pages(path), d.pages);
    }
}

QTEST_MAIN(TestOralLetters)
#include "tst_oralletters.moc"
