// The room protocol sets and the table cards of the written exams through the written
// dispatcher: the minutes for both kinds of year group, the supervision table, where the
// absence sheet goes, the order of the parts, the room's student list and the cover sheet,
// the page ends of long minutes and lists, and the cards, their labels and their pages.

#include "WrittenDocTest.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/RecordingTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>
#include <cmath>
#include <functional>

using globalsModule::g;
using namespace writtentest;

namespace {

const QString kDay = QStringLiteral("14.04.2025");

struct Room {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    printing::WrittenSelection s;

    explicit Room(const QString& kind = QStringLiteral("Abi")) {
        f.yearGroup("Other");
        f.yearGroup("Abi25", kind)
            .year(2025)
            .writtenDays({kDay, "15.04.2025"})
            .rooms("s", {"S1", "S2", "S3"})
            .supervisionTimes({"08.00", "10.30", "12.00"});
        for (const auto& [code, salutation, name] : {std::tuple{"MEY", "Herr", "Meyer"},
                                                     {"SCH", "Frau", "Schulz"},
                                                     {"KRA", "Frau", "Krause"}})
            f.insert("Lehrer",
                     {{"LehrerKuerzel", code}, {"LehrerAnrede", salutation}, {"LehrerName", name}});
        f.subject("Kun", "Kunst");
        f.subject("Deu", "Deutsch");
        printType();
        s.CheckProto = s.CheckSitz = s.CheckSchuel = s.CheckAufkl = false;
    }

    qint64 course(const QString& kind, const QString& subject, const QString& nr,
                  const QString& teacher, const QString& room = "S1", const QString& day = kDay) {
        return f.course(subject, teacher,
                        {{"KursArt", kind}, {"KursNr", nr}, {"Tag", day}, {"Raum", room}});
    }

    Pages run(int document, const QStringList& days = {kDay}, const QStringList& rooms = {"S1"},
              int width = 595, int height = 842) {
        f.makeCurrent();
        s.dru = document;
        s.ListTage = writtentest::rows({kDay, "15.04.2025"}, days);
        s.ListRaum = writtentest::rows({"S1", "S2", "S3"}, rooms);
        return render(s, width, height);
    }
    Pages minutes(int height = 842) {
        s.CheckProto = true;
        return run(5, {kDay}, {"S1"}, 595, height);
    }
};

// A pass of several days and rooms: two courses in S1 on the first day, in stored order, whose
// students are stored out of alphabetical order, one of them writing both; course numbers that
// students name as texts, compared as whole numbers; courses and supervisions in other rooms
// and on the other day; and another year group's course in S1 on the first day, written by its
// own student and named by one of the year group's (a number that came back after a delete).
void severalRooms(Room& room) {
    const auto course = [&](qint64 number, const char* kind, const char* subject,
                            const char* teacher, const char* in, const QString& day) {
        room.f.course(subject, teacher,
                      {{"KursNummer", number},
                       {"KursArt", kind},
                       {"KursNr", "1"},
                       {"Tag", day},
                       {"Raum", in}});
    };
    course(10, "K3", "Kun", "MEY", "S1", kDay);
    course(2, "G2", "Deu", "SCH", "S1", kDay);
    course(1, "G2", "Kun", "KRA", "S2", kDay);
    course(20, "K2", "Deu", "MEY", "S1", "15.04.2025");
    course(3, "G2", "Deu", "SCH", "S3", "15.04.2025");
    room.f.student("Zorn", "Zoe", {{"KursNummer1", "2"}, {"KursNummer2", 20}});
    room.f.student("Alt", "Anna", {{"KursNummer1", "10"}, {"KursNummer2", "2"}});
    room.f.student("Berg", "Ben", {{"KursNummer3", "010"}, {"KursNummer1", 3}});
    room.f.student("Cohn", "Cem", {{"KursNummer4", 10}, {"KursNummer1", 1}});
    room.f.student("Dorn", "Dana", {{"KursNummer1", 2}, {"KursNummer2", 2}, {"KursNummer3", 30}});
    room.f.insert("Schueler", {{"Jahrgang", "Other"},
                               {"SchNummer", 99},
                               {"Name", "Fremd"},
                               {"Vorname", "Fritz"},
                               {"KursNummer1", 10},
                               {"KursNummer2", 30}});
    room.f.subject("Mus", "Musik");
    room.f.course("Mus", "KRA",
                  {{"Jahrgang", "Other"},
                   {"KursNummer", 30},
                   {"KursArt", "G2"},
                   {"KursNr", "1"},
                   {"Tag", kDay},
                   {"Raum", "S1"}});
    room.f.block("KRA", kDay, "10.30", "ap", "S1");
    room.f.block("MEY", "15.04.2025", "08.00", "ap", "S3");
    room.f.block("SCH", "15.04.2025", "08.00", "as", "S3");
    room.s.CheckProto = room.s.CheckSitz = room.s.CheckSchuel = room.s.CheckAufkl = true;
}

// Everything a page draws, one line an item, in drawing order.
QStringList drawn(const PageRecord& page) {
    QStringList out;
    for (const PageRecord::Text& t : page.texts)
        out << QStringLiteral("%1,%2 %3 %4 %5 %6")
                   .arg(t.pos.x())
                   .arg(t.pos.y())
                   .arg(t.font.pointSizeF())
                   .arg(int(t.font.bold()))
                   .arg(t.angle)
                   .arg(t.text);
    for (const QLineF& l : page.lines)
        out << QStringLiteral("line %1,%2 %3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    for (const QRectF& r : page.shapes)
        out << QStringLiteral("shape %1,%2 %3x%4")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height());
    return out;
}

// The rows of every page that holds one of the texts.
QStringList rowsOfPagesWith(const Pages& pages, const QString& text) {
    QStringList out;
    for (int p = 0; p < pages.count(); ++p) {
        const QStringList rows = textRows(pages[p]);
        if (!rows.filter(text).isEmpty()) out << rows;
    }
    return out;
}

// The rows of the minutes, up to the absence sheet.
QStringList minutesRows(const PageRecord& page) {
    QStringList out;
    for (const QString& row : textRows(page)) {
        if (row.startsWith("Vorübergehendes")) break;
        out << row;
    }
    return out;
}

}  // namespace

class TestWrittenProtocols : public QObject {
    Q_OBJECT
  private slots:
    void minutes_data();
    void minutes();
    void firstSupervisionRow_data();
    void firstSupervisionRow();
    void absenceSheet_data();
    void absenceSheet();
    void longMinutes();
    void partOrder_data();
    void partOrder();
    void studentList();
    void studentListBreak_data();
    void studentListBreak();
    void coverSheet_data();
    void coverSheet();
    void cards_data();
    void cards();
    void cardSheetOnFewestPages_data();
    void cardSheetOnFewestPages();
    void cardLabels();
    void pairsOfAPass_data();
    void pairsOfAPass();
    void passReadsOnce_data();
    void passReadsOnce();
    void otherYearGroupsCourses_data() { passReadsOnce_data(); }
    void otherYearGroupsCourses();
};

void TestWrittenProtocols::minutes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("rows");
    const QString envelope =
        QStringLiteral(": Der Umschlag wurde um | Uhr von | in Anwesenheit von | geöffnet.");
    QTest::newRow("Abi") << "Abi"
                         << QStringList{"Niederschrift",
                                        "über die schriftliche Abiturprüfung",
                                        "Montag, 14. April 2025  Raum: S1",
                                        "Die Schüler wurden über die §§ 27(2), 28(2) der APO-AH "
                                        "belehrt durch :",
                                        "Versäumnis § 27(2):|Gibt ein Prüfling eine schriftliche "
                                        "Prüfungsarbeit nicht rechtzeitig ab, gilt sie als "
                                        "ungenügend.",
                                        "Besond. Vorkommnisse:|Ein Prüfling der täuscht, zu "
                                        "täuschen versucht, bei Täuschungen oder "
                                        "Täuschungsversuchen anderer",
                                        "§§ 28(2), 12(4)|hilft oder sich sonst pflichtwidrig "
                                        "verhält, kann von der weiteren Teilnahme an der "
                                        "Abiturprüfung aus-",
                                        "geschlossen oder zur Wiederholung eines Teils der "
                                        "Abiturprüfung bestimmt werden.",
                                        "Kurs|Beginn der Arbeitszeit|Ende der Arbeitszeit",
                                        "K1/2 Bild. Kunst 1|(MEY)",
                                        "G2 Deutsch 2|(SCH)",
                                        "K1/2 Bild. Kunst 1" + envelope,
                                        "G2 Deutsch 2" + envelope,
                                        "Aufsicht|von|bis|Bitte abzeichnen",
                                        "MEY, SCH",
                                        "Frau Krause"};
    QTest::newRow("SEKI") << "SEKI"
                          << QStringList{"Niederschrift",
                                         "über die schriftliche Prüfung",
                                         "Montag, 14. April 2025  Raum: S1",
                                         "Kurs|Beginn der Arbeitszeit|Ende der Arbeitszeit",
                                         "K3 Bild. Kunst 1|(MEY)",
                                         "G2 Deutsch 2|(SCH)",
                                         "Aufsicht|von|bis|Bitte abzeichnen",
                                         "MEY, SCH",
                                         "Frau Krause"};
}

void TestWrittenProtocols::minutes() {
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    Room room(kind);
    room.course("K3", "Kun", "1", "MEY");
    room.course("G2", "Deu", "2", "SCH");
    room.course("G2", "Deu", "3", "SCH", "S2");
    // Supervisors at the third time only (the middle row stays empty), of another year group,
    // and at a time not in the list.
    room.f.insert("SperrungLehrer", {{"Jahrgang", "Other"},
                                     {"LehrerKuerzel", "KRA"},
                                     {"Tag", kDay},
                                     {"vonZeit", "12.0"},
                                     {"Raum", "S1"},
                                     {"Art", "ap"}});
    room.f.block("SCH", kDay, "09.00", "ap", "S1");
    room.f.block("MEY", kDay, "10.30", "as", "S1");
    const Pages pages = room.minutes();
    QCOMPARE(pages.count(), 1);
    QCOMPARE(minutesRows(pages[0]), rows);
    // Three supervision rows, 20 apart.
    const int first = baselines(pages[0], "MEY, SCH").value(0);
    QCOMPARE(baselines(pages[0], "Frau Krause"), QList<int>{first + 40});
    if (kind == "SEKI") {
        // The course table's top line on the baseline of the date line.
        const int date = baselines(pages[0], "Montag").value(0);
        bool top = false;
        for (const QLineF& l : pages[0].lines)
            top |= qRound(l.y1()) == date && qRound(l.x1()) == 20 && qRound(l.x2()) == 546;
        QVERIFY(top);
    }
}

void TestWrittenProtocols::firstSupervisionRow_data() {
    QTest::addColumn<int>("courses");
    QTest::addColumn<QString>("first");  // the block at the first time
    QTest::addColumn<QString>("row");
    QTest::newRow("two, none") << 2 << ""
                               << "MEY, SCH";
    QTest::newRow("two, Ref.") << 2 << "Ref."
                               << "MEY, SCH";
    QTest::newRow("two, ref") << 2 << "ref"
                              << "MEY, SCH";
    QTest::newRow("one, none") << 1 << ""
                               << "Herr Meyer";
    QTest::newRow("one, Ref.") << 1 << "Ref."
                               << "Herr Meyer";
    QTest::newRow("a supervisor") << 2 << "KRA"
                                  << "Frau Krause";
    QTest::newRow("no course") << 0 << ""
                               << "";
}

void TestWrittenProtocols::firstSupervisionRow() {
    QFETCH(int, courses);
    QFETCH(QString, first);
    QFETCH(QString, row);
    Room room;
    if (courses > 0) room.course("K3", "Kun", "1", "MEY");
    if (courses > 1) room.course("G2", "Deu", "2", "SCH");
    if (!first.isEmpty()) room.f.block(first, kDay, "08.00", "ap", "S1");
    const Pages pages = room.minutes();
    const QStringList rows = minutesRows(pages[0]);
    const qsizetype head = rows.indexOf("Aufsicht|von|bis|Bitte abzeichnen");
    QCOMPARE(rows.mid(head + 1), row.isEmpty() ? QStringList{} : QStringList{row});
    // One course row or none, and the empty row.
    QCOMPARE(rows.filter("|(").size(), qsizetype(courses));
}

void TestWrittenProtocols::absenceSheet_data() {
    QTest::addColumn<int>("tableEnd");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("502") << 502 << 1;
    QTest::newRow("503") << 503 << 2;
}

void TestWrittenProtocols::absenceSheet() {
    QFETCH(int, tableEnd);
    QFETCH(int, pageCount);
    Room room;
    room.course("K3", "Kun", "1", "MEY");
    room.f.block("KRA", kDay, "08.00", "ap", "S1");
    // Where the supervision table ends at the top margin 0: its last row's baseline.
    const int end = baselines(room.minutes()[0], "Frau Krause").value(0);
    room.s.RandOb = QString::number(tableEnd - end);
    const Pages pages = room.minutes();
    QCOMPARE(pages.count(), pageCount);
    const PageRecord& sheet = pages[pageCount - 1];
    if (pageCount == 2)
        QCOMPARE(textRows(sheet).value(0),
                 QStringLiteral("Abiturprüfung - Montag, 14. April 2025|Raum: S1"));
    QCOMPARE(baselines(sheet, "Vorübergehendes").size(), 1);
    QVERIFY(lowestLine(sheet) <= 762);
    QVERIFY(lowestLine(sheet) > 762 - 18);
}

void TestWrittenProtocols::longMinutes() {
    Room room;
    for (int i = 1; i <= 30; ++i) room.course("G2", "Deu", QString::number(i), "SCH");
    const Pages pages = room.minutes();
    int courseRows = 0, envelopes = 0;
    for (int p = 0; p < pages.count(); ++p) {
        QVERIFY(lowestText(pages[p]) <= 842 - 40);
        QVERIFY(lowestLine(pages[p]) <= 842 - 40);
        for (const QString& row : textRows(pages[p])) {
            if (row.endsWith("|(SCH)")) ++courseRows;
            if (row.contains("Der Umschlag")) ++envelopes;
        }
    }
    QCOMPARE(courseRows, 30);
    QCOMPARE(envelopes, 30);
    // The course table goes on under the page heading and its column heads.
    QCOMPARE(pages.count(), 3);
    QCOMPARE(textRows(pages[1]).mid(0, 2),
             QStringList({"Abiturprüfung - Montag, 14. April 2025|Raum: S1",
                          "Kurs|Beginn der Arbeitszeit|Ende der Arbeitszeit"}));
    QCOMPARE(baselines(pages[2], "Vorübergehendes").size(), 1);
}

void TestWrittenProtocols::partOrder_data() {
    QTest::addColumn<QString>("options");  // minutes, seating plan, list, cover
    QTest::addColumn<QStringList>("firstRows");
    const QString seating = QStringLiteral("Abiturprüfung - Montag, 14. April 2025|Raum: S1");
    QTest::newRow("seating plan only") << "0100" << QStringList{seating};
    QTest::newRow("minutes and seating plan") << "1100" << QStringList{"Niederschrift", seating};
    QTest::newRow("all four") << "1111"
                              << QStringList{"Niederschrift", seating, seating,
                                             "Schriftliche Abiturprüfung"};
    QTest::newRow("cover only") << "0001" << QStringList{"Schriftliche Abiturprüfung"};
    QTest::newRow("none") << "0000" << QStringList{QString()};
}

void TestWrittenProtocols::partOrder() {
    QFETCH(QString, options);
    QFETCH(QStringList, firstRows);
    Room room;
    room.course("K3", "Kun", "1", "MEY");
    room.s.CheckProto = options[0] == '1';
    room.s.CheckSitz = options[1] == '1';
    room.s.CheckSchuel = options[2] == '1';
    room.s.CheckAufkl = options[3] == '1';
    const Pages pages = room.run(5);
    QCOMPARE(pages.count(), firstRows.size());
    for (int p = 0; p < pages.count(); ++p) QCOMPARE(textRows(pages[p]).value(0), firstRows[p]);
    if (room.s.CheckSitz) {
        const PageRecord& plan = pages[room.s.CheckProto ? 1 : 0];
        int boxes = 0;
        for (const QRectF& r : plan.shapes)
            if (qRound(r.width()) == 120 && qRound(r.height()) == 57) ++boxes;
        QCOMPARE(boxes, 28);
    }
}

void TestWrittenProtocols::studentList() {
    Room room;
    const qint64 kun = room.course("K3", "Kun", "1", "MEY");
    const qint64 deu = room.course("G2", "Deu", "2", "SCH");
    room.course("G2", "Deu", "3", "SCH");
    room.f.student("Alt", "Anna", {{"KursNummer1", kun}, {"KursNummer2", deu}});
    room.f.student("Berg", "Ben", {{"KursNummer3", kun}});
    room.f.student("Cohn", "Cem", {{"KursNummer4", kun}});  // exam subject 4: not listed
    room.s.CheckSchuel = true;
    const Pages pages = room.run(5);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(textRows(pages[0]),
             QStringList({"Abiturprüfung - Montag, 14. April 2025|Raum: S1",
                          "K1/2 Kunst 1|(Herr Meyer)|2 SchülerInnen", "Alt|, Anna", "Berg|, Ben",
                          "G2 Deutsch 2|(Frau Schulz)|1 SchülerInnen", "Alt|, Anna",
                          "G2 Deutsch 3|(Frau Schulz)|0 SchülerInnen"}));
}

void TestWrittenProtocols::studentListBreak_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("onFirstPage");  // students
    // From y 60 on, 14 apart: the list breaks below 720, or below a shorter page's limit.
    QTest::newRow("A4") << 842 << 47;
    QTest::newRow("landscape") << 595 << 35;
}

void TestWrittenProtocols::studentListBreak() {
    QFETCH(int, height);
    QFETCH(int, onFirstPage);
    Room room;
    const qint64 kun = room.course("K3", "Kun", "1", "MEY");
    {
        ExamFixture::Batch batch(room.f);
        for (int i = 0; i < 60; ++i)
            room.f.student(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), "X",
                           {{"KursNummer1", kun}});
    }
    room.s.CheckSchuel = true;
    const Pages pages = room.run(5, {kDay}, {"S1"}, 842, height);
    QCOMPARE(pages.count(), 2);
    QCOMPARE(baselines(pages[0], "S").size(), qsizetype(onFirstPage));
    QCOMPARE(baselines(pages[1], "S").value(0), 40);
    // The count on the first line of the last page.
    QCOMPARE(baselines(pages[1], "60 SchülerInnen"), QList<int>{40});
    QVERIFY(lowestText(pages[0]) <= std::min(720, height - 40));
}

void TestWrittenProtocols::coverSheet_data() {
    QTest::addColumn<int>("courses");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("one") << 1
                         << QStringList{"Schriftliche Abiturprüfung", "am",
                                        "Montag, 14. April 2025", "in Raum S1",
                                        "Referent: |MEY|(K1/2 Kunst 1)"};
    QTest::newRow("two") << 2
                         << QStringList{"Schriftliche Abiturprüfung",      "am",
                                        "Montag, 14. April 2025",          "in Raum S1",
                                        "Referenten: |MEY|(K1/2 Kunst 1)", "SCH|(G2 Deutsch 2)"};
}

void TestWrittenProtocols::coverSheet() {
    QFETCH(int, courses);
    QFETCH(QStringList, rows);
    Room room;
    room.course("K3", "Kun", "1", "MEY");
    if (courses > 1) room.course("G2", "Deu", "2", "SCH");
    room.s.CheckAufkl = true;
    const Pages pages = room.run(5);
    QCOMPARE(textRows(pages[0]), rows);
    QCOMPARE(baselines(pages[0], "MEY"), QList<int>{296});
    if (courses > 1) QCOMPARE(baselines(pages[0], "SCH"), QList<int>{320});
}

void TestWrittenProtocols::cards_data() {
    QTest::addColumn<int>("students");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("4") << 4 << 1;
    QTest::newRow("5") << 5 << 1;
    QTest::newRow("6") << 6 << 1;
    QTest::newRow("7") << 7 << 2;
}

void TestWrittenProtocols::cards() {
    QFETCH(int, students);
    QFETCH(int, pageCount);
    Room room;
    const qint64 d1 = room.course("K3", "D", "1", "MEY");
    for (int i = 1; i <= students; ++i)
        room.f.student(QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i),
                       {{"KursNummer2", d1}});
    const Pages pages = room.run(6);
    QCOMPARE(pages.count(), pageCount);
    int dates = 0, names = 0;
    for (int p = 0; p < pages.count(); ++p) {
        dates += int(baselines(pages[p], kDay).size());
        names += int(baselines(pages[p], "Vor").size());
        // The grid: seven lines across down to 784, none below the page; the fold line.
        QList<int> across;
        for (const QLineF& l : pages[p].lines)
            if (qRound(l.y1()) == qRound(l.y2())) across << qRound(l.y1());
        QCOMPARE(across, QList<int>({10, 139, 268, 397, 526, 655, 784}));
    }
    // An odd count gets an empty partner card with the date only.
    QCOMPARE(names, students);
    QCOMPARE(dates, students + students % 2);
    if (students == 7) {
        QCOMPARE(textRows(pages[1]).value(0), QStringLiteral("K1/2D1"));  // turned
        QCOMPARE(baselines(pages[1], "Vor7"), QList<int>{259});
    }
}

void TestWrittenProtocols::cardSheetOnFewestPages_data() {
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<QMarginsF>("margins");  // of the page set-up
    QTest::addColumn<QString>("top");        // the window's top margin
    QTest::addColumn<QString>("name");       // of the third student
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("firstPage");  // cards on it
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("cut");  // the third name where it is cut
    const QSize portrait(595, 842), landscape(842, 595);
    const QMarginsF m57(57, 57, 57, 57);
    const QString plain = QStringLiteral("Vor3");
    // Set at 7 points to fit its card.
    const QString longName =
        QStringLiteral("Vor3 Maximiliane Sophie Charlotte Friederike Müller-Lüdenscheidt");
    // Too long for its card even at 6 points: cut at 6 points as printed, whatever the scale.
    const QString tooLong = longName + QStringLiteral(" Wilhelmine Adelheid von Hohenzollern");
    // Three card rows reach 800 below the window's top margin: one page, drawn smaller.
    QTest::newRow("36 pt top and bottom")
        << portrait << QMarginsF(0, 36, 0, 36) << "0" << plain << 2 << 6 << 770 / 800.0 << "";
    QTest::newRow("57 pt all round, the width asks more")
        << portrait << m57 << "0" << plain << 2 << 6 << 481 / 550.0 << "";
    QTest::newRow("landscape") << landscape << QMarginsF() << "0" << plain << 2 << 6 << 595 / 800.0
                               << "";
    // One page would print the long name under 6 points: two rows a page, as laid out.
    QTest::newRow("landscape, a long name")
        << landscape << QMarginsF() << "0" << longName << 2 << 4 << 1.0 << "";
    // As many letters as fit at 6 points as printed.
    QTest::newRow("landscape, a name too long even at 6 points")
        << landscape << QMarginsF() << "0" << tooLong << 2 << 6 << 595 / 800.0
        << longName.chopped(1) + "…";
    // Two rows a page at any size: as large as they allow; one row a page: as laid out.
    QTest::newRow("landscape, 57 pt all round")
        << landscape << m57 << "0" << plain << 2 << 4 << 481 / 526.0 << "";
    QTest::newRow("landscape, 57 pt all round, top margin 200")
        << landscape << m57 << "200" << plain << 4 << 2 << 1.0 << "";
}

// A sheet of three card rows taller (or wider) than the printable page is drawn smaller, so
// that six cards still stand on a page, as far as no text prints under 6 points (a name that
// fits its card at no size is cut at 6 points as printed); else its rows go on to further pages, as
// few as they can, drawn as large as those allow. All of it on the printable page.
void TestWrittenProtocols::cardSheetOnFewestPages() {
    QFETCH(QSize, paper);
    QFETCH(QMarginsF, margins);
    QFETCH(QString, top);
    QFETCH(QString, name);
    QFETCH(int, pageCount);
    QFETCH(int, firstPage);
    QFETCH(double, scale);
    QFETCH(QString, cut);
    Room room;
    const qint64 d1 = room.course("K3", "D", "1", "MEY");
    for (int i = 1; i <= 7; ++i)
        room.f.student(QStringLiteral("Name%1").arg(i),
                       i == 3 ? name : QStringLiteral("Vor%1").arg(i), {{"KursNummer2", d1}});
    room.f.makeCurrent();
    room.s.dru = 6;
    room.s.RandOb = top;
    room.s.ListTage = writtentest::rows({kDay}, {kDay});
    room.s.ListRaum = writtentest::rows({"S1"}, {"S1"});
    const printing::Dispatch d = printing::writtenDispatch(room.s);
    QVERIFY(d.check());
    const Drucken::Prepared document = d.prepare();
    QVERIFY(document);
    RecordingPages printer(paper, margins);
    QVERIFY(Drucken::renderOn(printer, *document, paper.width(), paper.height()));
    const auto pages = printer.pages();
    QCOMPARE(pages.size(), pageCount);
    QStringList names;
    for (const auto& page : pages)
        for (const RecordingTarget::Text& t : page->texts) {
            QVERIFY2(t.size >= Drucken::kSmallestText - 0.01,
                     qPrintable(QStringLiteral("%1 at %2 pt").arg(t.text).arg(t.size)));
            if (t.text.startsWith("Vor")) names << t.text;
            if (t.text.endsWith(QChar(0x2026)))
                QVERIFY2(std::abs(t.size - Drucken::kSmallestText) <= 0.05,
                         qPrintable(QStringLiteral("%1 at %2 pt").arg(t.text).arg(t.size)));
        }
    QCOMPARE(names.size(), 7);
    QCOMPARE(names[2], cut.isEmpty() ? name + " Name3" : cut);
    QCOMPARE(names.value(firstPage - 1), QStringLiteral("Vor%1 Name%1").arg(firstPage));
    QCOMPARE(names.value(firstPage), QStringLiteral("Vor%1 Name%1").arg(firstPage + 1));
    const QStringList faults = printer.layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The date, 12 points, drawn at the scale.
    const double size = pages.first()->find(kDay).size;
    QVERIFY2(std::abs(size - 12 * scale) < 0.01, qPrintable(QString::number(size / 12)));
}

void TestWrittenProtocols::cardLabels() {
    Room room;
    const qint64 k3 = room.course("K3", "D", "1", "MEY");
    const qint64 k2 = room.course("K2", "D", "1", "SCH");
    room.course("K2", "M", "1", "SCH", "S2");
    room.f.student("Alt", "Anna", {{"KursNummer1", k3}, {"KursNummer3", k2}});
    room.f.student("Berg", "Ben", {{"KursNummer5", k2}});  // exam subject 5: no card
    room.s.RandLi = "5";
    const Pages pages = room.run(6, {kDay, "15.04.2025"}, {"S1", "S2"});
    // Days outer, rooms inner; a pair without a card leaves its page blank.
    QCOMPARE(pages.count(), 4);
    QCOMPARE(textRows(pages[0]), QStringList({"K1/2D1|K2D1", "14.04.2025|S1|14.04.2025|S1",
                                              "K1/2D1|K2D1", "Anna Alt|Anna Alt"}));
    for (int p = 1; p < 4; ++p) QVERIFY(pages[p].texts.isEmpty());
    // The turned label: upside down about its centre at (X + 150, Y + 60).
    const PageRecord::Text turned = pages[0].texts.value(0);
    QCOMPARE(turned.text, QStringLiteral("K1/2D1"));
    QVERIFY(std::abs(turned.angle - 3.14 * 180 / M_PI) < 0.001);
    QCOMPARE(qRound(turned.pos.y()), 60);
    QVERIFY(turned.pos.x() > 155);
}

void TestWrittenProtocols::pairsOfAPass_data() {
    QTest::addColumn<int>("document");
    QTest::addColumn<QStringList>("firstPair");  // the rows its students or cards stand on
    QTest::newRow("protocol sets") << 5
                                   << QStringList{"Abiturprüfung - Montag, 14. April 2025|Raum: S1",
                                                  "K1/2 Kunst 1|(Herr Meyer)|2 SchülerInnen",
                                                  "Alt|, Anna",
                                                  "Berg|, Ben",
                                                  "G2 Deutsch 1|(Frau Schulz)|3 SchülerInnen",
                                                  "Zorn|, Zoe",
                                                  "Alt|, Anna",
                                                  "Dorn|, Dana"};
    QTest::newRow("table cards") << 6
                                 << QStringList{"K1/2Kun1|K1/2Kun1",
                                                "14.04.2025|S1|14.04.2025|S1",
                                                "K1/2Kun1|K1/2Kun1",
                                                "Anna Alt|Ben Berg",
                                                "G2Deu1|G2Deu1",
                                                "14.04.2025|S1|14.04.2025|S1",
                                                "G2Deu1|G2Deu1",
                                                "Zoe Zorn|Anna Alt",
                                                "G2Deu1",
                                                "14.04.2025|S1|14.04.2025",
                                                "G2Deu1",
                                                "Dana Dorn"};
}

// A pass of two days and three rooms draws each pair as a pass of that pair alone draws it, one
// after the other. A student who writes two courses in the room on the day is listed (and
// carded) under both, one who names a course twice once; the numbers count as whole numbers.
void TestWrittenProtocols::pairsOfAPass() {
    QFETCH(int, document);
    QFETCH(QStringList, firstPair);
    Room room;
    severalRooms(room);
    const QStringList days{kDay, "15.04.2025"}, rooms{"S1", "S2", "S3"};
    const Pages pass = room.run(document, days, rooms);
    QStringList alone;
    int pages = 0;
    for (const QString& day : days)
        for (const QString& in : rooms) {
            const Pages pair = room.run(document, {day}, {in});
            if (day == kDay && in == "S1")
                QCOMPARE(rowsOfPagesWith(pair, document == 5 ? "SchülerInnen" : "Alt"), firstPair);
            for (int p = 0; p < pair.count(); ++p) alone << drawn(pair[p]) << "page end";
            pages += pair.count();
        }
    QCOMPARE(pass.count(), pages);
    QStringList together;
    for (int p = 0; p < pass.count(); ++p) together << drawn(pass[p]) << "page end";
    QCOMPARE(together, alone);
}

void TestWrittenProtocols::passReadsOnce_data() {
    QTest::addColumn<int>("document");
    QTest::newRow("protocol sets") << 5;
    QTest::newRow("table cards") << 6;
}

// What the pairs of a pass print is read once for all of them: the statements of a pass do not
// grow with its days and rooms, and drawing runs none.
void TestWrittenProtocols::passReadsOnce() {
    QFETCH(int, document);
    Room room;
    severalRooms(room);
    room.f.makeCurrent();
    room.s.dru = document;
    int statements = 0;
    const std::function<void()> counted = [&statements] { ++statements; };
    const auto statementsOf = [&](const QStringList& days, const QStringList& rooms, int& drawing) {
        room.s.ListTage = writtentest::rows({kDay, "15.04.2025"}, days);
        room.s.ListRaum = writtentest::rows({"S1", "S2", "S3"}, rooms);
        const printing::Dispatch d = printing::writtenDispatch(room.s);
        if (!d.check()) return -1;
        statements = 0;
        g.PruefungDB.setStatementHook(&counted);
        const Drucken::Prepared prepared = d.prepare();
        const int reading = statements;
        statements = 0;
        const bool drew = prepared && Drucken::renderPreview(*prepared, 595, 842);
        g.PruefungDB.setStatementHook(nullptr);
        drawing = statements;
        return drew ? reading : -1;
    };
    int drawing = -1;
    const int one = statementsOf({kDay}, {"S1"}, drawing);
    QVERIFY(one > 0);
    QCOMPARE(drawing, 0);
    QCOMPARE(statementsOf({kDay, "15.04.2025"}, {"S1", "S2", "S3"}, drawing), one);
    QCOMPARE(drawing, 0);
}

// Another year group's course placed in a printed room on a printed day is none of the year
// group's: neither the protocol sets nor the table cards print it, nor a card for it.
void TestWrittenProtocols::otherYearGroupsCourses() {
    QFETCH(int, document);
    Room room;
    severalRooms(room);
    const Pages pass = room.run(document, {kDay, "15.04.2025"}, {"S1", "S2", "S3"});
    QVERIFY(pass.count() > 0);
    for (int p = 0; p < pass.count(); ++p)
        for (const PageRecord::Text& t : pass[p].texts)
            QVERIFY2(!t.text.contains("Mus"),
                     qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(t.text)));
}

QTEST_MAIN(TestWrittenProtocols)
#include "tst_writtenprotocols.moc"
