#include "oral/AbiGroupBuilder.h"
#include "scheduling/DatumZeit.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>
#include <map>

using globalsModule::g;

namespace {

QStringList rows(const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    db::Query q = g.PruefungDB.select(sql, values);
    while (q.next()) {
        QStringList fields;
        for (int c = 0; c < q.columnCount(); ++c) fields << q.text(c);
        out << fields.join(QLatin1Char(' '));
    }
    return out;
}

qint64 number(const QString& sql, const QVariantList& values = {}) {
    return g.PruefungDB.scalar(sql, values).value().toLongLong();
}

// Rows of the day grid 08.00, 08.15, ... that the placed records of a query take, by key:
// no two of one key may share a row. The query yields key, Zeit, PLaenge + BLaenge.
QString firstOverlap(const QString& sql) {
    std::map<QString, QList<std::pair<qint64, qint64>>> taken;
    db::Query q = g.PruefungDB.select(sql, {g.Jhrg});
    while (q.next()) {
        const qint64 start = (DatumZeit::minuteCount(q.text(1)) - 8 * 60) / 15;
        const qint64 end = start + q.integer(2);
        if (start < 0 || end > 41) return q.text(0) + " outside the day";
        for (const auto& [from, to] : taken[q.text(0)])
            if (from < end && start < to) return q.text(0) + " at " + q.text(1);
        taken[q.text(0)].append({start, end});
    }
    return {};
}

}  // namespace

class TestExamFixture : public QObject {
    Q_OBJECT
  private slots:
    void recordsAsTheProgramWritesThem();
    void largeSchool();
};

void TestExamFixture::recordsAsTheProgramWritesThem() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    // Grid 10: 2 units per examinee, deliberation 1, 1, 2, 2, 3 and 1 after a presentation.
    f.yearGroup("Abi25")
        .oralDays({"13.05.2025", "12.05.2025"})
        .grid(10, "08.00", "16.00")
        .lengths(20, {10, 10, 20, 20, 30}, 10)
        .rooms("m", {"R1", "R2"})
        .coupling("K1", "R2", "B1");
    const qint64 a = f.student("Alt", "Anna");
    const qint64 b = f.student("Berg", "Ben");
    const qint64 c = f.student("Cramer", "Carla");
    f.exam(a, "Ma").committee("Mül", "Sch", "Kra").placed("12.05.2025", "09.00", "R2");
    f.presentation(b, "Ku");
    auto first = f.exam(a, "De");
    first.committee("Ott", "Pe", "Qu");
    f.group({first, f.exam(b, "De"), f.exam(c, "De")}).placed("12.05.2025", "10.00", "R1");
    f.sequence({f.exam(a, "En"), f.exam(c, "En")})
        .committee("Ro", "Si", "Tu")
        .placed("13.05.2025", "10.00", "K1");

    const QStringList expected = {
        // number kind group student subject members count lengths day time room examiner
        "1 1 0 1 Ma 0 0 0 1 2 1 12.05.2025 09.00 R2 Mül",
        "2 2 0 2 Ku 0 0 0 1 2 1    ",
        "3 3 6 1 De 3 4 5 3 6 2 12.05.2025 10.00 R1 Ott",
        "4 3 6 2 De 3 4 5 3 6 2 12.05.2025 10.00 R1 ",
        "5 3 6 3 De 3 4 5 3 6 2 12.05.2025 10.00 R1 ",
        "6 3 0 0 De 3 4 5 3 6 2 12.05.2025 10.00 R1 Ott",
        // A placed sequence's members start one after the other with one student's lengths.
        "7 4 9 1 En 7 8 0 2 2 1 13.05.2025 10.00 K1 Ro",
        "8 4 9 3 En 7 8 0 2 2 1 13.05.2025 10.30 K1 Ro",
        "9 4 0 0 En 7 8 0 2 4 2 13.05.2025 10.00 K1 Ro",
    };
    QCOMPARE(rows("SELECT PruefNummer, PruefArt, GruppNr, SchNummer, Fach, PruefNrSch1, "
                  "PruefNrSch2, PruefNrSch3, PAnzSch, PLaenge, BLaenge, Tag, Zeit, Raum, Ref "
                  "FROM Pruefungen ORDER BY PruefNummer"),
             expected);

    // The program reads the year group as it was meant.
    f.makeCurrent();
    QCOMPARE(g.Jhrg, QString("Abi25"));
    QVERIFY(g.AbiOk);
    QCOMPARE(g.mTage, QStringList({"12.05.2025", "13.05.2025"}));
    QCOMPARE(g.Raster, qint64(10));
    QCOMPARE(g.mZeitenAnz, qint64(48));
    QCOMPARE(g.mLaenge, qint64(2));
    QCOMPARE(g.berat[3], qint64(2));
    QCOMPARE(g.BeratPP, qint64(1));
    QCOMPARE(g.mRaum.mid(0, 2), QStringList({"R1", "R2"}));
    QCOMPARE(rows("SELECT RaumKuerzel, RaumName, RaumP, RaumB FROM PruefRaeume WHERE "
                  "RaumKuerzel IN ('b', 'k') ORDER BY RaumNummer"),
             QStringList({"b B1  ", "k K1 R2 B1"}));

    // Placed headers and single exams give the duty blocks; members give none of their own.
    const qint64 before = f.block("Mül", "13.05.2025", "08.00");
    f.dutyBlocks();
    QCOMPARE(number("SELECT count(*) FROM SperrungLehrer WHERE Art = 'P'"),
             qint64(3 * (3 + 8 + 6)));
    QCOMPARE(number("SELECT min(SperrNummer) FROM SperrungLehrer WHERE Art = 'P'"), before + 1);
}

void TestExamFixture::largeSchool() {
    TestProgram program;
    ScriptedDialogs dialogs;  // a clash would show a double-booking message and fail here
    ExamFixture f(program.openDatabase());
    const ExamFixture::LargeSchool school = f.largeSchool();

    QCOMPARE(school.current, QString("Abi26"));
    QCOMPARE(g.Jhrg, school.current);
    QCOMPARE(g.mTageAnz, qint64(10));
    QCOMPARE(g.mZeitenAnz, qint64(40));
    QCOMPARE(rows("SELECT count(*) FROM Schueler GROUP BY Jahrgang"),
             QStringList(5, QStringLiteral("150")));
    QCOMPARE(number("SELECT count(*) FROM Lehrer"), qint64(120));

    const QVariantList current{school.current};
    QCOMPARE(rows("SELECT PruefArt, SchNummer > 0, GruppNr > 0, PAnzSch, count(*) FROM "
                  "Pruefungen WHERE Jahrgang = ? GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3",
                  current),
             QStringList({"1 1 0 1 600", "2 1 0 1 120", "3 0 0 3 40", "3 1 1 3 120", "4 0 0 3 30",
                          "4 1 1 3 90"}));
    QCOMPARE(number("SELECT count(*) FROM Pruefungen WHERE Tag <> ''"), qint64(500));
    QCOMPARE(number("SELECT count(DISTINCT Tag) FROM Pruefungen WHERE Tag <> ''"), qint64(10));
    QCOMPARE(number("SELECT count(DISTINCT Raum) FROM Pruefungen WHERE Tag <> ''"), qint64(12));
    QCOMPARE(school.unplaced.size(), 360 + 20 + 15);
    QCOMPARE(number("SELECT count(*) FROM Pruefungen WHERE GruppNr = 0 AND Tag = ''"), qint64(395));

    QCOMPARE(number("SELECT count(*) FROM SperrungLehrer"), qint64(10000));
    QCOMPARE(rows("SELECT DISTINCT Art FROM SperrungLehrer ORDER BY Art"),
             QStringList({"P", "S", "am", "ap", "as", "v"}));
    QCOMPARE(number("SELECT count(*) FROM (SELECT 1 FROM SperrungLehrer GROUP BY "
                    "LehrerKuerzel, Tag, vonZeit HAVING count(*) > 1)"),
             qint64(0));

    // No two exams in one room at a time, no student in two exams at a time.
    QCOMPARE(firstOverlap("SELECT Tag || ' ' || Raum, Zeit, PLaenge + BLaenge FROM Pruefungen "
                          "WHERE Jahrgang = ? AND GruppNr = 0 AND Tag <> ''"),
             QString());
    QCOMPARE(firstOverlap("SELECT SchNummer || ' ' || Tag, Zeit, PLaenge + BLaenge FROM "
                          "Pruefungen WHERE Jahrgang = ? AND SchNummer > 0 AND Tag <> ''"),
             QString());

    // The coupled columns have their deliberation rooms; the busiest day is the busiest.
    QCOMPARE(rows("SELECT RaumName, RaumKuerzel, RaumB FROM PruefRaeume WHERE RaumName IN "
                  "('K1', 'K2') ORDER BY RaumNummer LIMIT 2"),
             QStringList({"K1 k B1", "K2 k B2"}));
    QCOMPARE(g.mRaum.mid(0, 12), school.rooms);
    QCOMPARE(rows("SELECT Tag FROM Pruefungen WHERE Tag <> '' GROUP BY Tag "
                  "ORDER BY count(*) DESC, Tag LIMIT 1"),
             QStringList{school.busiestDay});

    // The group builders take the subject from the start of a course name: every course's
    // teacher examines in its subject, and a choice of the course lists its students' exams.
    const auto courses = oral::readAbiCourses();
    QVERIFY(courses);
    QCOMPARE(courses->size(), 24);
    for (const oral::AbiCourse& c : *courses) {
        oral::AbiGroupBuilder builder;
        const auto loaded = builder.load({c});
        QVERIFY(loaded);
        QCOMPARE(loaded->fill, oral::AbiGroupBuilder::Fill::Listed);
        QVERIFY2(!builder.rows().isEmpty(), qPrintable(c.kurs));
    }
}

QTEST_MAIN(TestExamFixture)
#include "tst_examfixture.moc"
