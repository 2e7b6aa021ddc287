// The room plans: a sheet per selected day and room with exams and no empty pages, the head
// of a plain room and of a room coupling, rows of singles, groups and sequences, the title
// and exam-subject column by kind, a long subject kept left of the exam-subject column in every
// kind, and a long sheet going on under its repeated head.

#include "OralSchool.h"
#include "printing/RoomPlans.h"
#include "scheduling/DatumZeit.h"

#include <QTest>

using globalsModule::g;
using namespace printtest;

namespace {

int rounded(const RecordingTarget::Text& t) {
    return qRound(t.pos.y());
}

}  // namespace

class TestRoomPlans : public QObject {
    Q_OBJECT
  private slots:
    void sheetsOnlyWithExams();
    void sheet_data();
    void sheet();
    void longSubjectBeforeTheRule_data();
    void longSubjectBeforeTheRule();
    void longSheetGoesOn();
};

void TestRoomPlans::sheetsOnlyWithExams() {
    School s;
    s.exam("Alt", "Anna").placed(kDay, "08.00", "R2");
    s.exam("Berg", "Ben").placed(kDay2, "09.00", "R1");
    s.f.makeCurrent();
    oraldoc::Pages rec = draw(1, selection({kDay, kDay2}, {"R1", "R2"}));
    QCOMPARE(int(rec.size()), 2);
    QCOMPARE(rec[0].find("Dienstag").text, "Dienstag, 12. Mai");
    QCOMPARE(rec[0].find("Prüfungsraum").text, "Prüfungsraum: R2");
    QCOMPARE(rec[1].find("Mittwoch").text, "Mittwoch, 13. Mai");
    QCOMPARE(rec[1].find("Prüfungsraum").text, "Prüfungsraum: R1");
    QCOMPARE(rec[1].find("Ben Berg").text, "Ben Berg");

    // No exam in any chosen pair: the one empty page of the document start.
    rec = draw(1, selection({kDay2}, {"R2"}));
    QCOMPARE(int(rec.size()), 1);
    QVERIFY(rec[0].texts.isEmpty());
}

void TestRoomPlans::sheet_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<QString>("title");
    QTest::newRow("Abi, plain room") << "Abi" << false << "Mündliche Abiturprüfungen 2026";
    QTest::newRow("Abi, coupling") << "Abi" << true << "Mündliche Abiturprüfungen 2026";
    QTest::newRow("SEKI") << "SEKI" << false << "Mündliche Prüfungen 2026";
    QTest::newRow("PrL") << "PrL" << false << "Präsentationsprüfungen";
}

void TestRoomPlans::sheet() {
    QFETCH(QString, kind);
    QFETCH(bool, coupled);
    QFETCH(QString, title);
    School s(kind);
    const QString room = coupled ? "K1" : "R1";
    if (coupled) s.yg.coupling("K1", "R5", "B1");
    s.exam("Alt", "Anna").committee("Mül", "Sch", "Kra").placed(kDay, "8.0", room);
    s.f.group({s.exam("Berg", "Ben"), s.exam("von der Heide", "Cem")})
        .committee("Sch", "Mül")
        .placed(kDay, "09.00", room);
    s.f.sequence({s.exam("Dorn", "Dana", "Deu"), s.exam("Eck", "Eva", "Deu")})
        .placed(kDay, "10.00", room);
    s.exam("Fay", "Fin", "").placed(kDay, "11.00", room);  // no subject: not listed
    s.f.makeCurrent();
    printing::OralSelection sel = selection({kDay}, {});
    sel.ListRaum = listRows({room}, {room});
    sel.RandOb = "20";
    sel.RandLi = "x";
    const oraldoc::Pages rec = draw(1, sel);
    QCOMPARE(int(rec.size()), 1);
    const RecordingTarget& p = rec[0];
    const int d = coupled ? 16 : 0;  // everything from the title down moves with the second line
    QCOMPARE(rounded(p.find("Dienstag")), 50);
    QCOMPARE(p.find("Prüfungsraum").text, coupled ? "Prüfungsraum: R5" : "Prüfungsraum: R1");
    QCOMPARE(p.find("Besprechungsraum").text, coupled ? "Besprechungsraum: B1" : "");
    if (coupled) QCOMPARE(rounded(p.find("Besprechungsraum")), 66);
    QCOMPARE(p.find(title.left(9)).text, title);
    QCOMPARE(rounded(p.find(title.left(9))), 70 + d);
    QCOMPARE(p.find("Namen").text, "Namen");  // the sheet lists a group exam
    QCOMPARE(p.find("PF").text, kind == "Abi" ? "PF" : "");
    QCOMPARE(rounded(p.find("Beginn")), 100 + d);

    // Rows 20 apart from T + 107 in text order of the stored times ("8.0" after "10.45",
    // printed completed); the margin left of no number is 0.
    const QStringList names{" B. Berg / C. v.d.Heide", "Dana Dorn", "Eva Eck", "Anna Alt"};
    const QStringList times{"09.00", "10.00", "10.45", "08.00"};
    for (int i = 0; i < names.size(); ++i) {
        const RecordingTarget::Text t = p.find(names[i]);
        QCOMPARE(t.text, names[i]);
        QCOMPARE(t.pos.x(), 85.0);
        QCOMPARE(rounded(t), 127 + d + 20 * i);
        QCOMPARE(rounded(p.find(times[i])), rounded(t));
    }
    QVERIFY(p.find("Fin").text.isEmpty());
    QCOMPARE(p.find("Deutsch").pos.x(), 295.0);
    // The six column rules from the top rule to the last row's underline, for every kind.
    int verticals = 0;
    for (const RecordingTarget::Line& l : p.lines)
        if (l.line.x1() == l.line.x2()) {
            ++verticals;
            QCOMPARE(l.line.y1(), 80.0 + d);
            QCOMPARE(l.line.y2(), 127.0 + d + 60 + 2);
        }
    QCOMPARE(verticals, 6);
}

void TestRoomPlans::longSubjectBeforeTheRule_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("Abi") << "Abi";
    QTest::newRow("SEKI") << "SEKI";
    QTest::newRow("PrL") << "PrL";
}

// The subject is set smaller to end before the rule at 410, which every kind draws, with or
// without the exam-subject numbers between it and the rule at 430.
void TestRoomPlans::longSubjectBeforeTheRule() {
    QFETCH(QString, kind);
    School s(kind);
    s.f.subject("NwT", "Naturwissenschaft und Technik");
    s.exam("Alt", "Anna", "NwT").committee("Mül", "Sch", "Kra").placed(kDay, "08.00", "R1");
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(1, selection({kDay}, {"R1"}));
    QCOMPARE(int(rec.size()), 1);
    const RecordingTarget& p = rec[0];
    const RecordingTarget::Text subject = p.find("Naturwissenschaft");
    QCOMPARE(subject.text, "Naturwissenschaft und Technik");
    QVERIFY(subject.font.pointSizeF() < double(g.FontSize));
    const QStringList faults =
        p.layoutFaults() + p.crowded(QRectF(QPointF(291, 0), QPointF(434, 842)), 1);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestRoomPlans::longSheetGoesOn() {
    School s;
    s.yg.grid(5, "08.00", "18.00");
    for (int i = 0; i < 40; ++i)
        s.exam(QStringLiteral("Name%1").arg(i, 2, 10, QChar('0')), "Anna")
            .placed(kDay, DatumZeit::timeText(8 * 60 + 5 * i), "R1");
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(1, selection({kDay}, {"R1"}));
    QCOMPARE(int(rec.size()), 2);
    const auto rows = [&](int page) {
        int n = 0;
        for (const RecordingTarget::Text& t : rec[page].texts) n += t.text.startsWith("Anna Name");
        return n;
    };
    QCOMPARE(rows(0), 33);
    QCOMPARE(rows(1), 7);
    for (int page = 0; page < 2; ++page) {
        QCOMPARE(rec[page].find("Dienstag").text, "Dienstag, 12. Mai");
        QCOMPARE(rec[page].find("Beginn").text, "Beginn");
        QCOMPARE(rec[page].find("Name, Vorname").text, "Name, Vorname");
    }
    QCOMPARE(rounded(rec[1].find("Anna Name33")), 107);
    QVERIFY(lowest(rec) <= 842 - 80);
}

QTEST_MAIN(TestRoomPlans)
#include "tst_roomplans.moc"
