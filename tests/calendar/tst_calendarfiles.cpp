/*
 * Checks how calendar::DayList turns periods into marked weekdays, and how the holiday and school
 * dates files are read into such lists. The file tests create a TestProgram, put a file under its
 * folders and then call the reader, which is given no path and has to find the file itself. The
 * marks come back through marked() as day texts. periods() and holidayFile() send their expected
 * days through weekdays() first, so their tables may hold weekend days and short spellings.
 */
#include "calendar/CalendarFiles.h"
#include "scheduling/DatumZeit.h"
#include "shell/TextFile.h"
#include "support/OddFiles.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <set>

namespace {

// Creates missing parent folders first, since opening a file for writing does not. A failed check
// marks the running test as failed but returns only from this helper, so the caller still goes on.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The day texts from first to last, one per day.
QStringList days(const char* first, const char* last) {
    // Both texts must be readable dates. A last day before the first gives an empty list.
    QStringList list;
    const QDate to = DatumZeit::readDay(QString::fromLatin1(last));
    for (QDate d = DatumZeit::readDay(QString::fromLatin1(first)); d <= to; d = d.addDays(1))
        list << DatumZeit::dayText(d);
    return list;
}

// Shared by weekdays() and marked(), so both sides of a comparison cover the same span. A row with
// days in another year needs that year here, or its days drop out unnoticed on both sides.
const QList<int> kYears = {2012, 2013};

// The Monday-to-Friday days of 2012 and 2013 among texts, in calendar order: what a list of
// them marks in the calendars.
QStringList weekdays(const QStringList& texts) {
    // The set sorts by date and drops repeats, whatever the order or spelling of the texts.
    // Writing the dates out again turns "2.4.2012" into "02.04.2012", the form marked() gives.
    std::set<QDate> found;
    for (const QString& text : texts) {
        const QDate d = DatumZeit::readDay(text);
        // dayOfWeek() counts from Monday as 1, so 6 and 7 are the weekend. Sunday 30.12.2012, for
        // one, is dropped from the row across the year end.
        if (d.isValid() && kYears.contains(d.year()) && d.dayOfWeek() <= 5) found.insert(d);
    }
    QStringList out;
    for (const QDate& d : found) out << DatumZeit::dayText(d);
    return out;
}

// The days the list marks in 2012 and 2013, in calendar order.
QStringList marked(const calendar::DayList& list) {
    QStringList out;
    for (int year : kYears) {
        const calendar::YearDays bits = list.weekdays(year);
        // Months are indexed from 0 but days from 1, so bit 0 of a month is not looked at. April
        // 2nd is bits[3], bit 2.
        for (int m = 0; m < 12; ++m)
            for (int d = 1; d < 32; ++d)
                if (bits[std::size_t(m)].test(std::size_t(d)))
                    out << DatumZeit::dayText(QDate(year, m + 1, d));
    }
    return out;
}

}  // namespace

// Qt Test runs the private slots in this order and pairs a test with its table by name: periods()
// runs once per row of periods_data(). Renaming one of the two alone breaks the pair.
class TestCalendarFiles : public QObject {
    Q_OBJECT
  private slots:
    void periods_data();
    void periods();
    void holidayFile_data();
    void holidayFile();
    void unusableHolidayFile_data();
    void unusableHolidayFile();
    void programFolderBeforeSharedFolder();
    void schoolDatesFile();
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
    // An end that is earlier or unreadable does not void the period; its first day still counts.
    // The next two rows expect the same.
    QTest::newRow("end before start") << "13.04.2012"
                                      << "02.04.2012" << QStringList{"13.04.2012"};
    QTest::newRow("end no date") << "02.04.2012"
                                 << "Ostern" << QStringList{"02.04.2012"};
    QTest::newRow("two-digit year") << "02.04.2012"
                                    << "13.04.12" << QStringList{"02.04.2012"};
    // Without a readable first day nothing is marked, even though the end is a good date.
    QTest::newRow("start no date") << "Ostern"
                                   << "13.04.2012" << QStringList{};
    QTest::newRow("start with a two-digit year") << "02.04.12"
                                                 << "" << QStringList{};
    QTest::newRow("no day of the calendar") << "31.02.2012"
                                            << "" << QStringList{};
    // The first day plus 60 more: 1 June plus 30 days is 1 July, plus another 30 is 31 July. The
    // period is cut there, not rejected, although its end lies in December.
    QTest::newRow("at most 60 days after the first")
        << "01.06.2012"
        << "31.12.2012" << days("01.06.2012", "31.07.2012");
}

void TestCalendarFiles::periods() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, expected);
    calendar::DayList list;
    list.addPeriod(first, last);
    QCOMPARE(marked(list), weekdays(expected));
}

void TestCalendarFiles::holidayFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("name line, period, single day after a period")
        << QByteArray(
               "Ferien Schleswig-Holstein\n"
               "2012;Osterferien;02.04.2012;04.04.2012\n"
               "2012;Brückentag;30.04.2012\n")
        << QStringList{"02.04.2012", "03.04.2012", "04.04.2012", "30.04.2012"};
    // The days stand in the third and fourth fields. The first line gets no special treatment
    // here, unlike in schoolDatesFile(); an ordinary title marks nothing because it has no date in
    // the third field.
    QTest::newRow("the name line's fields count too")
        << QByteArray("Ferien;x;14.05.2012\n") << QStringList{"14.05.2012"};
    // The lone CR after 30.05.2012 has to end the line, or the entry for 2013 would be lost as
    // surplus fields.
    QTest::newRow("BOM, CR LF, lone CR, blank line, blanks around fields")
        << QByteArray(
               "\xEF\xBB\xBFListe\r\n\r\n2012 ; Pfingsten ;  29.05.2012 ; 30.05.2012 \r"
               "2013;Neujahr;02.01.2013;")
        << QStringList{"29.05.2012", "30.05.2012", "02.01.2013"};
    // The byte FC is no valid UTF-8 here, yet the line must still yield its days. Fields after the
    // fourth are ignored, and a line with only a year adds nothing.
    QTest::newRow("Windows-1252 names, surplus and missing fields")
        << QByteArray("Liste\n2012;Fr\xFChjahr;05.03.2012;06.03.2012;x;y;z;w\n2012\n")
        << QStringList{"05.03.2012", "06.03.2012"};
    QTest::newRow("end before start, end written short")
        << QByteArray("2012;a;10.04.2012;02.04.2012\n2012;b;30.04.2012;2.5.2012\n")
        << QStringList{"10.04.2012", "30.04.2012", "01.05.2012", "02.05.2012"};
    // An empty file is still a usable one: the reader returns a list without days, not an empty
    // optional.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestCalendarFiles::holidayFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    TestProgram program;
    write(program.path(QStringLiteral("Ferien.txt")), bytes);
    const std::optional<calendar::DayList> list = calendar::readHolidays();
    QVERIFY(list);
    QCOMPARE(marked(*list), weekdays(expected));
}

// Each is no file of ours: the calendars mark no school holidays, having read no more than
// the file, and nothing of one that is no regular file or over the bound.
void TestCalendarFiles::unusableHolidayFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");  // "file", "missing" or a kind of placeOddFile
    // A good entry placed before the bad line shows that one such line rejects the whole file, not
    // just itself.
    const QByteArray line = "2012;a;02.04.2012\n";
    QTest::newRow("missing") << QByteArray() << "missing";
    QTest::newRow("a folder of that name") << QByteArray() << "folder";
    QTest::newRow("a named pipe") << QByteArray() << "pipe";
    QTest::newRow("a link to a named pipe") << QByteArray() << "link to a pipe";
    QTest::newRow("a link to /dev/zero") << QByteArray() << "link to /dev/zero";
    // One byte over the bound, so the size alone must stop it before any content is read.
    QTest::newRow("over 5 MB") << QByteArray(5 * 1024 * 1024 + 1, '1') << "file";
    QTest::newRow("a line over 4,000 characters") << line + QByteArray(4001, 'x') << "file";
    QTest::newRow("control bytes") << line + QByteArray("2012;b\x1b;03.04.2012\n") << "file";
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The literal is split so that each \0 is not joined with the digit after it into one octal
    // escape.
    QTest::newRow("UTF-16") << QByteArray(
                                   "\xFF\xFE"
                                   "2\0"
                                   "0\0"
                                   "1\0",
                                   8)
                            << "file";
}

void TestCalendarFiles::unusableHolidayFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    TestProgram program;
    const QString path = program.path(QStringLiteral("Ferien.txt"));
    if (kind == "file")
        write(path, bytes);
    else if (kind != "missing")
        placeOddFile(path, kind);
    // The counter is a running total, so only the difference across the call tells what this read
    // took.
    const quint64 before = TextFile::bytesRead();
    QVERIFY(!calendar::readHolidays());
    // A regular file within the bound is read in full, exactly once, before its content rules it
    // out. The other kinds must cost no bytes: /dev/zero has no end, and opening a pipe without a
    // writer can block.
    const bool readable = kind == "file" && bytes.size() <= TextFile::kMaxBytes;
    QCOMPARE(qint64(TextFile::bytesRead() - before), readable ? bytes.size() : 0);
}

void TestCalendarFiles::programFolderBeforeSharedFolder() {
    TestProgram program;
    const QString shared = QDir(program.root()).filePath(QStringLiteral("Termine/Ferien.txt"));
    write(shared, "2012;geteilt;01.08.2012\n");
    QCOMPARE(marked(calendar::readHolidays().value()), QStringList{"01.08.2012"});

    // The shared file stays in place, so the result shows that the program folder's file replaces
    // it and the two are not merged: 1 August is gone.
    write(program.path(QStringLiteral("Ferien.txt")), "2012;eigen;02.08.2012\n");
    QCOMPARE(marked(calendar::readHolidays().value()), QStringList{"02.08.2012"});
}

void TestCalendarFiles::schoolDatesFile() {
    TestProgram program;
    // Entries here have no year field: the days stand in the second and third fields. The second
    // field of the name line is Monday 02.01.2012, which would show up among the marks if that
    // line were read as an entry.
    write(QDir(program.root()).filePath(QStringLiteral("Termine/Termine 2012.txt")),
          "01.01.2012;02.01.2012\n"  // the name line is never used, even when it holds days
          "Abiturprüfung;16.04.2012;18.04.2012\n"
          "   \n"
          "Zeugnisse;20.06.2012\n"
          "Konferenz;2.7.2012;;x\n"
          "Ausflug;no date\n");
    const std::optional<calendar::DayList> dates = calendar::readSchoolDates(2012);
    QVERIFY(dates);
    QCOMPARE(marked(*dates),
             (QStringList{"16.04.2012", "17.04.2012", "18.04.2012", "20.06.2012", "02.07.2012"}));
    // The year picks the file by its name, and there is none for 2013, so no list comes back at
    // all.
    QVERIFY(!calendar::readSchoolDates(2013));
}

QTEST_GUILESS_MAIN(TestCalendarFiles)
#include "tst_calendarfiles.moc"
