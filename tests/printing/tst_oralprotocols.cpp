// The oral exam protocols: a sheet a page by kind of record, the head, title and names line by
// kind of year group, the lower block of a single exam and of groups of two, three and five
// anchored to the page height, the chair column without a chair, and the order of the sheets.

#include "OralSchool.h"
#include "printing/OralProtocols.h"

#include <QTest>

using globalsModule::g;
using namespace printtest;

namespace {

int at(const RecordingTarget& page, const QString& prefix) {
    const RecordingTarget::Text t = page.find(prefix);
    return t.text.isEmpty() ? -1 : qRound(t.pos.y());
}

// The heights of the horizontal rules starting at x.
QList<int> rulesFrom(const RecordingTarget& page, double x) {
    QList<int> out;
    for (const RecordingTarget::Line& l : page.lines)
        if (l.line.y1() == l.line.y2() && l.line.x1() == x) out << qRound(l.line.y1());
    return out;
}

}  // namespace

class TestOralProtocols : public QObject {
    Q_OBJECT
  private slots:
    void singleSheet_data();
    void singleSheet();
    void groupSheet_data();
    void groupSheet();
    void sheetsAndOrder();
};

void TestOralProtocols::singleSheet_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("presentation");
    QTest::addColumn<QString>("chair");
    QTest::addColumn<QString>("title");
    const QString oral = "Protokoll der mündlichen Prüfung in Mathematik";
    QTest::newRow("Abi, with chair") << "Abi" << false << "Kra" << oral + " (4. PF)";
    QTest::newRow("Abi, no chair") << "Abi" << false << "" << oral + " (4. PF)";
    QTest::newRow("Abi, presentation") << "Abi" << true << "Kra" << oral + " (4. PF)";
    QTest::newRow("SEKI") << "SEKI" << false << "Kra" << oral;
    QTest::newRow("PrL") << "PrL" << true << "Kra"
                         << "Protokoll der Präsentationsprüfung in Mathematik";
}

void TestOralProtocols::singleSheet() {
    QFETCH(QString, kind);
    QFETCH(bool, presentation);
    QFETCH(QString, chair);
    QFETCH(QString, title);
    School s(kind);
    const qint64 anna = s.f.student("von der Alt", "Anna");
    (presentation ? s.f.presentation(anna, "Mat") : s.f.exam(anna, "Mat"))
        .committee("Mül", "Sch", chair)
        .placed(kDay, "9.3", "R1");
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(7, selection({kDay}, {"R1"}));
    QCOMPARE(int(rec.size()), 1);
    const RecordingTarget& p = rec[0];
    QCOMPARE(p.find("Raum: ").text, "Raum: R1");
    QCOMPARE(at(p, "Raum: "), 20);
    const RecordingTarget::Text when = p.find("Dienstag, 12. Mai,");
    QCOMPARE(when.text, "Dienstag, 12. Mai, 09.30 Uhr");
    QCOMPARE(qRound(when.pos.x() + when.width), 550);
    QCOMPARE(p.find("Protokoll").text, title);
    QCOMPARE(at(p, "Protokoll"), 40);
    QCOMPARE(p.find("Anna").text, "Anna von der Alt");
    QCOMPARE(at(p, "Anna"), 60);
    QCOMPARE(p.find("Protokoll").font.pointSizeF(), 12.0);
    // The full long date at H - 153, the grade line at H - 148, the committee below.
    QCOMPARE(at(p, "Dienstag, 12. Mai 2026"), 689);
    QCOMPARE(p.find("Note: ").pos.x(), kind == "Abi" ? 30.0 : 440.0);
    QCOMPARE(at(p, "Note: "), 694);
    QCOMPARE(p.find("Punkte: ").text, kind == "Abi" ? "Punkte: " : "");
    QCOMPARE(at(p, "Referent(in)"), 738);
    QCOMPARE(at(p, "Herr Mülmann"), 752);
    QCOMPARE(at(p, "Vorsitzende(r)"), chair.isEmpty() ? -1 : 738);
    QCOMPARE(p.find("Herr Kramann").text, chair.isEmpty() ? "" : "Herr Kramann");
    QCOMPARE(rulesFrom(p, 30), QList<int>({65, 67, 662, 664, 724}));
    QCOMPARE(rulesFrom(p, 390), chair.isEmpty() ? QList<int>{} : QList<int>{724});
    QCOMPARE(rulesFrom(p, 490), QList<int>({694}));
}

void TestOralProtocols::groupSheet_data() {
    QTest::addColumn<int>("members");
    QTest::addColumn<QString>("chair");
    QTest::addColumn<QList<int>>("rows");  // baselines of the grade rows
    QTest::addColumn<int>("signatures");
    QTest::newRow("two") << 2 << "Kra" << QList<int>{689} << 729;
    QTest::newRow("three") << 3 << "Kra" << QList<int>{689, 709} << 749;
    QTest::newRow("three, no chair") << 3 << "" << QList<int>{689, 709} << 749;
    QTest::newRow("five") << 5 << "Kra" << QList<int>{689, 709, 729} << 769;
}

void TestOralProtocols::groupSheet() {
    QFETCH(int, members);
    QFETCH(QString, chair);
    QFETCH(QList<int>, rows);
    QFETCH(int, signatures);
    School s("SEKI");
    const QStringList surnames{"Alt", "Berg", "Cole", "Dorn", "Eck"};
    QList<ExamFixture::Exam> big, group;
    for (const QString& n : surnames) big << s.exam(n + "er", "Ida");
    s.f.group(big).committee("Mül", "Sch", "Kra").placed(kDay, "08.00", "R1");
    for (int m = 0; m < members; ++m) group << s.exam(surnames[m], surnames[m] + "a");
    s.f.group(group).committee("Mül", "Sch", chair).placed(kDay, "10.00", "R1");
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(7, selection({kDay}, {"R1"}));
    QCOMPARE(int(rec.size()), 2);  // the five first, then the group; member records print nothing
    const RecordingTarget& p = rec[1];
    QStringList shortNames;
    for (int m = 0; m < members; ++m) shortNames << surnames[m].left(1) + ". " + surnames[m];
    QCOMPARE(p.find(shortNames[0]).text, shortNames.join(" / "));
    QList<int> grade;
    for (const RecordingTarget::Text& t : p.texts)
        if (t.text.startsWith("Note für ") && qRound(t.pos.x()) == 30) grade << qRound(t.pos.y());
    QCOMPARE(grade, rows);
    // Only this group's members, first name and surname; the last row may hold one.
    QCOMPARE(p.find("Note für Alta Alt:").text, "Note für Alta Alt:");
    QVERIFY(p.find("Note für Ida").text.isEmpty());
    QCOMPARE(p.find("Punkte").text, "");
    QCOMPARE(at(p, "Referent(in)"), signatures + 14);
    QCOMPARE(at(p, "Herr Mülmann"), signatures + 28);
    // Without a chair the long date stands in the chair column at S + 8.
    QCOMPARE(at(p, "Dienstag, 12. Mai 2026"), chair.isEmpty() ? signatures + 8 : -1);
    QCOMPARE(at(p, "Vorsitzende(r)"), chair.isEmpty() ? -1 : signatures + 14);
    QVERIFY(lowest(rec) <= 842);
}

void TestOralProtocols::sheetsAndOrder() {
    School s;
    s.f.sequence({s.exam("Alt", "Anna"), s.exam("Berg", "Ben")}).placed(kDay2, "08.00", "R2");
    s.exam("Cole", "Cem").placed(kDay2, "08.00", "R1");
    s.exam("Dorn", "Dana").placed(kDay, "11.00", "R2");
    s.exam("Eck", "Eva").placed(kDay, "10.00", "R2");
    s.exam("Fay", "Fin", "").placed(kDay, "09.00", "R2");  // no subject: no sheet
    s.exam("Gil", "Gus").placed(kDay, "09.00", "R3");      // a room not chosen
    s.f.makeCurrent();
    oraldoc::Pages rec = draw(7, selection({kDay, kDay2}, {"R1", "R2"}));
    QStringList order;
    for (int i = 0; i < int(rec.size()); ++i)
        order << rec[i].texts.at(0).text + " " + rec[i].texts.at(3).text;
    QCOMPARE(order, QStringList({"Raum: R2 Eva Eck", "Raum: R2 Dana Dorn", "Raum: R1 Cem Cole",
                                 "Raum: R2 Anna Alt", "Raum: R2 Ben Berg"}));
    QCOMPARE(rec[4].find("Mittwoch").text, "Mittwoch, 13. Mai, 08.45 Uhr");

    // Nothing to protocol: one empty page.
    rec = draw(7, selection({kDay}, {"R1"}));
    QCOMPARE(int(rec.size()), 1);
    QVERIFY(rec[0].texts.isEmpty());
}

QTEST_MAIN(TestOralProtocols)
#include "tst_oralprotocols.moc"
