#include "calendar/CalendarFiles.h"
#include "scheduling/DatumZeit.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The day texts from first to last, one per day.
QStringList days(const char* first, const char* last) {
    QStringList list;
    const QDate to = DatumZeit::readDay(QString::fromLatin1(last));
    for (QDate d = DatumZeit::readDay(QString::fromLatin1(first)); d <= to; d = d.addDays(1))
        list << DatumZeit::dayText(d);
    return list;
}

const QStringList kBefore{QStringLiteral("before")};

}  // namespace

class TestCalendarFiles : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        DatumZeit::feriendat.clear();
        DatumZeit::schuldat1.clear();
    }

    void periods_data();
    void periods();
    void holidayFile_data();
    void holidayFile();
    void unusableHolidayFileKeepsList_data();
    void unusableHolidayFileKeepsList();
    void programFolderBeforeSharedFolder();
    void schoolDatesFile();
    void missingSchoolDatesKeepYearBefore();
};

void TestCalendarFiles::periods_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two weeks") << "02.04.2012"
                               << "13.04.2012" << days("02.04.2012", "13.04.2012");
    QTest::newRow("single day") << "30.04.2012"
                                << "" << QStringList{"30.04.2012"};
    QTest::newRow("same day") << "02.04.2012"
                              << "02.04.2012" << QStringList{"02.04.2012"};
    QTest::newRow("same day written apart") << "2.4.2012"
                                            << "02.04.2012" << QStringList{"2.4.2012"};
    QTest::newRow("first written short, last short")
        << "2.4.2012"
        << "5.4.2012" << QStringList{"2.4.2012", "03.04.2012", "04.04.2012", "05.04.2012"};
    QTest::newRow("across a leap February")
        << "28.02.2012"
        << "02.03.2012" << QStringList{"28.02.2012", "29.02.2012", "01.03.2012", "02.03.2012"};
    QTest::newRow("across the year end")
        << "30.12.2012"
        << "02.01.2013" << QStringList{"30.12.2012", "31.12.2012", "01.01.2013", "02.01.2013"};
    QTest::newRow("end before start") << "13.04.2012"
                                      << "02.04.2012" << QStringList{"13.04.2012"};
    QTest::newRow("end no date") << "02.04.2012"
                                 << "Ostern" << QStringList{"02.04.2012"};
    QTest::newRow("two-digit year") << "02.04.2012"
                                    << "13.04.12" << QStringList{"02.04.2012"};
    QTest::newRow("start no date") << "Ostern"
                                   << "13.04.2012" << QStringList{"Ostern"};
    QTest::newRow("at most 60 days after the first")
        << "01.06.2012"
        << "31.12.2012" << days("01.06.2012", "31.07.2012");
}

void TestCalendarFiles::periods() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, expected);
    QCOMPARE(DatumZeit::periodDays(first, last), expected);
}

void TestCalendarFiles::holidayFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("name line, period, single day after a period")
        << QByteArray(
               "Ferien Schleswig-Holstein\n"
               "2012;Osterferien;02.04.2012;04.04.2012\n"
               "2012;Brückentag;30.04.2012\n")
        << QStringList{"", "02.04.2012", "03.04.2012", "04.04.2012", "30.04.2012"};
    QTest::newRow("BOM, CR LF, lone CR, blank line, blanks around fields")
        << QByteArray(
               "\xEF\xBB\xBFListe\r\n\r\n2012 ; Pfingsten ;  29.05.2012 ; 30.05.2012 \r"
               "2013;Neujahr;02.01.2013;")
        << QStringList{"", "", "29.05.2012", "30.05.2012", "02.01.2013"};
    QTest::newRow("Windows-1252 names, surplus and missing fields")
        << QByteArray("Liste\n2012;Fr\xFChjahr;05.03.2012;06.03.2012;x;y;z;w\n2012\n")
        << QStringList{"", "05.03.2012", "06.03.2012", ""};
    QTest::newRow("end before start, end written short")
        << QByteArray("2012;a;10.04.2012;02.04.2012\n2012;b;30.04.2012;2.5.2012\n")
        << QStringList{"10.04.2012", "30.04.2012", "01.05.2012", "02.05.2012"};
    QTest::newRow("empty file empties the list") << QByteArray() << QStringList{};
}

void TestCalendarFiles::holidayFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    TestProgram program;
    write(program.path(QStringLiteral("Ferien.txt")), bytes);
    DatumZeit::feriendat = kBefore;
    DatumZeit::LeseFerien();
    QCOMPARE(DatumZeit::feriendat, expected);
    DatumZeit::LeseFerien();  // read again: the same list, not twice the days
    QCOMPARE(DatumZeit::feriendat, expected);
}

void TestCalendarFiles::unusableHolidayFileKeepsList_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("a folder of that name") << QByteArray() << true;
    QTest::newRow("over 5 MB") << QByteArray(5 * 1024 * 1024 + 1, '1') << false;
    QTest::newRow("a line over 4,000 characters")
        << (QByteArray("2012;a;02.04.2012\n") + QByteArray(4001, 'x')) << false;
}

void TestCalendarFiles::unusableHolidayFileKeepsList() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    TestProgram program;
    const QString path = program.path(QStringLiteral("Ferien.txt"));
    if (folder)
        QVERIFY(QDir().mkpath(path));
    else if (!bytes.isEmpty())
        write(path, bytes);
    DatumZeit::feriendat = kBefore;
    DatumZeit::LeseFerien();
    QCOMPARE(DatumZeit::feriendat, kBefore);
}

void TestCalendarFiles::programFolderBeforeSharedFolder() {
    TestProgram program;
    const QString shared = QDir(program.root()).filePath(QStringLiteral("Termine/Ferien.txt"));
    write(shared, "2012;geteilt;01.08.2012\n");
    DatumZeit::LeseFerien();
    QCOMPARE(DatumZeit::feriendat, QStringList{"01.08.2012"});

    write(program.path(QStringLiteral("Ferien.txt")), "2012;eigen;02.08.2012\n");
    DatumZeit::LeseFerien();
    QCOMPARE(DatumZeit::feriendat, QStringList{"02.08.2012"});
}

void TestCalendarFiles::schoolDatesFile() {
    TestProgram program;
    write(program.path(QStringLiteral("Termine 2012.txt")),
          "01.01.2012;02.01.2012\n"  // the name line is never used, even when it holds days
          "Abiturprüfung;16.04.2012;18.04.2012\n"
          "   \n"
          "Zeugnisse;20.06.2012\n"
          "Konferenz;2.7.2012;;x\n"
          "Ausflug;no date\n");
    DatumZeit::Leseschuldaten(2012);
    QCOMPARE(DatumZeit::schuldat1, (QStringList{"16.04.2012", "17.04.2012", "18.04.2012",
                                                "20.06.2012", "2.7.2012", "no date"}));
}

void TestCalendarFiles::missingSchoolDatesKeepYearBefore() {
    TestProgram program;
    write(QDir(program.root()).filePath(QStringLiteral("Termine/Termine 2012.txt")),
          "Termine\nAbitur;16.04.2012\n");
    DatumZeit::Leseschuldaten(2012);
    QCOMPARE(DatumZeit::schuldat1, QStringList{"16.04.2012"});
    DatumZeit::Leseschuldaten(2013);
    QCOMPARE(DatumZeit::schuldat1, QStringList{"16.04.2012"});
}

QTEST_GUILESS_MAIN(TestCalendarFiles)
#include "tst_calendarfiles.moc"
