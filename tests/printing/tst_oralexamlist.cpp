// The list of all oral exams: which records give rows and their names, the order by subject
// code, day by date and time, forty rows a page and fewer on a short page, the page head by
// kind with logo or school name, and the empty year group.

#include "OralSchool.h"
#include "printing/ExamList.h"
#include "scheduling/DatumZeit.h"

#include <QDate>
#include <QImage>
#include <QTest>

using globalsModule::g;
using namespace printtest;

namespace {

QStringList rowTexts(const QList<printing::ExamListRow>& rows) {
    QStringList out;
    for (const printing::ExamListRow& r : rows)
        out << QStringList{r.names, r.subject, r.day, r.time, r.room}.join("|");
    return out;
}

int rowsOn(const RecordingTarget& page) {
    int n = 0;
    for (const RecordingTarget::Text& t : page.texts) n += qRound(t.pos.x()) == 400;
    return n;
}

}  // namespace

class TestOralExamList : public QObject {
    Q_OBJECT
  private slots:
    void rowsInOrder();
    void pages_data();
    void pages();
    void head();
};

void TestOralExamList::rowsInOrder() {
    School s;
    s.yg.oralDays({"15.04.2026", "02.05.2026"});
    s.exam("Alt", "Anna", "Mat").placed("02.05.2026", "08.00", "R1");
    s.exam("Berg", "Ben", "Mat").placed("15.04.2026", "9.0", "R2");
    s.exam("Ost;West", "Cem", "Deu").placed("02.05.2026", "08.00", "R1");  // a ";" in a name
    s.f.group({s.exam("Dorn", "Dana", "Deu"), s.exam("von Eck", "Eva", "Deu")})
        .placed("15.04.2026", "10.00", "R3");
    s.f.sequence({s.exam("Fay", "Fin", "Xyz"), s.exam("Gil", "Gus", "Xyz")})
        .placed("15.04.2026", "11.00", "R4");
    s.exam("Hahn", "Hugo", "Mat");  // unplaced
    s.f.makeCurrent();

    s.dialogs.expectMessage("Konnte den Fachnamen zu 'Xyz' nicht finden.");
    s.dialogs.expectMessage("Konnte den Fachnamen zu 'Xyz' nicht finden.");
    const QList<printing::ExamListRow> rows = printing::examListRows().value();
    // Subject codes in order, days by date: the 15th of April before the 2nd of May.
    QCOMPARE(rowTexts(rows), QStringList({
                                 "D. Dorn / E. v.Eck|Deutsch|15.04.2026|10.00|R3",
                                 "Ost;West, Cem|Deutsch|02.05.2026|08.00|R1",
                                 "Berg, Ben|Mathematik|15.04.2026|09.00|R2",
                                 "Alt, Anna|Mathematik|02.05.2026|08.00|R1",
                                 "Hahn, Hugo|Mathematik||.00|",
                                 "Fay, Fin|Xyz|15.04.2026|11.00|R4",
                                 "Gil, Gus|Xyz|15.04.2026|11.45|R4",
                             }));

    // The unplaced exam is drawn nowhere; the name with ";" keeps its day, time and room.
    printing::OralSelection sel;
    s.dialogs.expectMessage("Xyz").expectMessage("Xyz");
    const oraldoc::Pages rec = draw(12, sel);
    QCOMPARE(int(rec.size()), 1);
    QCOMPARE(rowsOn(rec[0]), 6);
    QVERIFY(rec[0].find("Hahn").text.isEmpty());
    const RecordingTarget::Text odd = rec[0].find("Ost;West, Cem");
    QCOMPARE(qRound(odd.pos.y()), 44 + 18 * 2);
    QCOMPARE(qRound(odd.pos.x()), 20);
    QStringList second;
    for (const RecordingTarget::Text& t : rec[0].texts)
        if (qRound(t.pos.y()) == 80) second << t.text;
    QCOMPARE(second, QStringList({"Ost;West, Cem", "Deutsch", "02.05.2026", "08.00", "R1"}));
}

void TestOralExamList::pages_data() {
    QTest::addColumn<int>("placed");
    QTest::addColumn<int>("unplaced");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QList<int>>("rows");  // page by page; empty: no head either
    const QSize a4(595, 842), landscape(842, 595);
    QTest::newRow("41 placed") << 41 << 0 << a4 << QList<int>{40, 1};
    QTest::newRow("40 placed, unplaced after") << 40 << 3 << a4 << QList<int>{40};
    QTest::newRow("all unplaced") << 0 << 3 << a4 << QList<int>{0};
    QTest::newRow("no exams") << 0 << 0 << a4 << QList<int>{};
    // Baselines T + 44 + 18 n up to 565.
    QTest::newRow("landscape") << 41 << 0 << landscape << QList<int>{28, 13};
}

void TestOralExamList::pages() {
    QFETCH(int, placed);
    QFETCH(int, unplaced);
    QFETCH(QSize, page);
    QFETCH(QList<int>, rows);
    School s;
    {
        ExamFixture::Batch batch(s.f);
        for (int i = 0; i < placed; ++i)
            s.exam(QStringLiteral("N%1").arg(i, 2, 10, QChar('0')), "A")
                .placed(kDay, DatumZeit::timeText(8 * 60 + 15 * i), "R1");
        for (int i = 0; i < unplaced; ++i) s.exam("Zeh", "Udo", "Deu");
    }
    s.f.makeCurrent();
    const oraldoc::Pages rec = draw(12, {}, page.width(), page.height());
    QCOMPARE(int(rec.size()), qMax(1, int(rows.size())));
    for (int p = 0; p < rows.size(); ++p) {
        QCOMPARE(rowsOn(rec[p]), rows[p]);
        QCOMPARE(rec[p].find("Mündliche").text,
                 "Mündliche Prüfungen im Abitur 2026 - Gymnasium Nord");
    }
    if (rows.isEmpty()) QVERIFY(rec[0].texts.isEmpty());
    QVERIFY(lowest(rec) <= page.height() - 30);
}

void TestOralExamList::head() {
    School s("SEKI");
    s.exam("Alt", "Anna").placed(kDay, "08.00", "R1");
    s.f.makeCurrent();
    g.Schule = "Schule am See";
    printing::OralSelection sel;
    sel.RandOb = "12.7";
    oraldoc::Pages rec = draw(12, sel);
    // No school name for a lower-secondary year group; 14 points, rows in the font size.
    const RecordingTarget::Text title = rec[0].find("Mündliche");
    QCOMPARE(title.text, "Mündliche Prüfungen 2026");
    QCOMPARE(title.pos.toPoint(), QPoint(30, 42));
    QCOMPARE(title.font.pointSizeF(), 14.0);
    const RecordingTarget::Text stand = rec[0].find("Stand: ");
    QCOMPARE(stand.text, "Stand: " + QDate::currentDate().toString("dd.MM.yyyy"));
    QCOMPARE(qRound(stand.pos.x() + stand.width), 550);
    QCOMPARE(rec[0].find("Alt, Anna").font.pointSizeF(), 10.0);
    QCOMPARE(qRound(rec[0].find("Alt, Anna").pos.y()), 12 + 62);

    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QVERIFY(logo.save(s.program.path("Logo.png")));
    sel.CheckLogo = true;
    rec = draw(12, sel);
    QCOMPARE(rec[0].pictures.size(), 1);
    QCOMPARE(rec[0].pictures[0].target.topLeft(), QPointF(270, 2));
}

QTEST_MAIN(TestOralExamList)
#include "tst_oralexamlist.moc"
