// Every field that stores a typed time. Typed key by key or pasted, a field with the fixed
// mask hh.mm reads "0830" as 08.30; a field without it keeps its own repair. What is a time of
// day is stored, with what follows from it (the start of the courses without a time); what is
// none is refused with one message, the field keeps it, and no row of the file changes.

#include "oral/SettingsWindowTest.h"
#include "oral/ui/PruefdatenM.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "written/CourseWindowTest.h"
#include "written/ui/PruefdatenS.h"
#include "written/ui/SchrftlPruefngen.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

using globalsModule::g;
using settingstest::press;
using settingstest::rows;

namespace {

const QString kRefused = QStringLiteral("Bitte die Zeit im Format hh.mm eingeben.");

// Abi25 with supervision times, an oral day from 08.15 to 17.45 and four courses: three
// without a time of their own (empty, "0", NULL) and one at 09.00.
struct School {
    explicit School(TestProgram& p) : f(p.openDatabase()) {
        f.yearGroup("Abi25").supervisionTimes({"07.45", "10.00"}).grid(15, "08.15", "17.45");
        f.subject("Deu", "Deutsch");
        for (const QVariant& time : {QVariant(""), QVariant("0"), QVariant(), QVariant("09.00")})
            courses << f.course("Deu", "MÜL", {{"Zeit", time}, {"KursArt", "K1"}});
        f.makeCurrent();
    }
    ExamFixture f;
    QList<qint64> courses;
};

// A time field of a window: opened on the school, its save pressed, what it stored read back.
struct TimeField {
    std::function<QLineEdit*(School&)> open;
    std::function<void()> save;
    std::function<QString()> stored;
};

// "[09.00]" for each course in stored order.
QString courseTimes() {
    return rows("SELECT '[' || ifnull(Zeit, 'NULL') || ']' FROM Kurse ORDER BY rowid");
}

const QMap<QString, TimeField>& timeFields() {
    static const QMap<QString, TimeField> all = {
        {"von",
         {[](School&) { return PruefdatenS::get()->von(); },
          [] { press(PruefdatenS::get(), "AufsPlus"); },
          [] { return rows("SELECT AufsZeiten FROM Zeiten WHERE Jahrgang = 'Abi25'"); }}},
        {"schrBeginn",
         {[](School&) { return PruefdatenS::get()->schrBeginn(); },
          [] { press(PruefdatenS::get(), "AutoButton5"); },
          [] {
              return rows("SELECT sBeginn FROM Jahrgaenge WHERE Jahrgang = 'Abi25'") + " / " +
                     courseTimes();
          }}},
        {"mlBeginn",
         {[](School&) { return PruefdatenM::get()->mlBeginn(); },
          [] { press(PruefdatenM::get(), "AutoButton3"); },
          [] { return rows("SELECT mBeginn, mEnde FROM Jahrgaenge WHERE Jahrgang = 'Abi25'"); }}},
        {"mlEnde",
         {[](School&) { return PruefdatenM::get()->mlEnde(); },
          [] { press(PruefdatenM::get(), "AutoButton3"); },
          [] { return rows("SELECT mBeginn, mEnde FROM Jahrgaenge WHERE Jahrgang = 'Abi25'"); }}},
        {"Zeit1",
         {[](School& s) {
              SchrftlPruefngen* w = SchrftlPruefngen::get();
              coursetest::selectCourses(w, {s.courses.last()});
              return w->Zeit1();
          },
          [] { press(SchrftlPruefngen::get(), "Sichern"); }, courseTimes}},
    };
    return all;
}

// Into the emptied field as a user does: key by key, or pasted at once.
void enter(QLineEdit* field, const QString& text, bool pasted) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    if (!pasted) {
        QTest::keyClicks(field, text);
        return;
    }
    QApplication::clipboard()->setText(text);
    field->paste();
}

}  // namespace

class TestTypedTimes : public QObject {
    Q_OBJECT
  private slots:
    void storedOrRefused_data();
    void storedOrRefused();
    void maskReading_data();
    void maskReading();
    void typedAfterStoredBlanks();
    void oralSaveStoresTheOtherValues();
};

void TestTypedTimes::storedOrRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");   // what the field holds
    QTest::addColumn<QString>("stored");  // read back; empty: refused, no row changed
    // clang-format off
    const auto row = [](const char* field, const char* text, bool pasted, const char* shown,
                        const char* stored) {
        QTest::addRow("%s %s%s", field, text, pasted ? " pasted" : "")
            << field << text << pasted << shown << stored;
    };
    // Supervision times: completed, then refused unless a whole time of day.
    row("von", "0830", false, "08.30", "07.45;08.30;10.00");
    row("von", "1415", true,  "14.15", "07.45;10.00;14.15");
    row("von", "8",    false, "8",     "07.45;08.00;10.00");
    row("von", "9.",   false, "9.",    "07.45;09.00;10.00");
    row("von", "25:00", false, "25.00", "");
    row("von", "12.75", true,  "12.75", "");
    // The common start time: stored as read, into the courses without a time too.
    row("schrBeginn", "0830", false, "08.30", "08.30 / [08.30] [08.30] [08.30] [09.00]");
    row("schrBeginn", "1415", true,  "14.15", "14.15 / [14.15] [14.15] [14.15] [09.00]");
    row("schrBeginn", "8",    false, "8",     "8 / [8] [8] [8] [09.00]");
    row("schrBeginn", "25:00", false, "25.00", "");
    row("schrBeginn", "12.75", true,  "12.75", "");
    // The oral day's start and end.
    row("mlBeginn", "0830", false, "08.30", "08.30|17.45");
    row("mlBeginn", "",     false, "",      "08.00|17.45");
    row("mlBeginn", "25:00", false, "25.00", "");
    row("mlEnde", "1630",  true,  "16.30", "08.15|16.30");
    row("mlEnde", "12.75", true,  "12.75", "");
    row("mlEnde", "2400",  false, "24.00", "");
    // The course editor's start has no mask: its own repair, then the check.
    row("Zeit1", "8",     false, "8",     "[] [0] [NULL] [08.00]");
    row("Zeit1", "9.5",   true,  "9.5",   "[] [0] [NULL] [09.50]");
    row("Zeit1", "10.15", false, "10.15", "[] [0] [NULL] [10.15]");
    row("Zeit1", "25:00", false, "25:00", "");
    row("Zeit1", "12.75", true,  "12.75", "");
    row("Zeit1", "0830",  false, "0830",  "");
    // clang-format on
}

void TestTypedTimes::storedOrRefused() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    TestProgram p;
    School school(p);
    ScriptedDialogs dialogs;
    const TimeField& f = timeFields()[field];
    QLineEdit* edit = f.open(school);
    const QStringList before = p.everyRow();

    enter(edit, text, pasted);
    QCOMPARE(edit->text(), shown);
    if (stored.isEmpty()) dialogs.expectMessage(kRefused);
    f.save();
    dialogs.verifyAllConsumed();
    if (stored.isEmpty())
        QCOMPARE(p.everyRow(), before);
    else
        QCOMPARE(f.stored(), stored);
    QCOMPARE(edit->text(), shown);
}

void TestTypedTimes::maskReading_data() {
    QTest::addColumn<QString>("keys");  // "<" the left arrow, "-" backspace
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    // clang-format off
    QTest::addRow("third digit past the point") << "0830" << "08.30" << 5;
    QTest::addRow("a point ends the hour") << "7.3" << "7.3" << 3;
    QTest::addRow("what no place takes") << "7a.3:0x5" << "7.30" << 4;
    QTest::addRow("nothing after the minutes") << "123456" << "12.34" << 5;
    QTest::addRow("a point at the end goes") << "12.-" << "12" << 2;
    // The point stays between hour and minutes; the cursor goes on before it.
    QTest::addRow("back over the point") << "12.3<-" << "12.3" << 2;
    // clang-format on
}

void TestTypedTimes::maskReading() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    TestProgram p;
    School school(p);
    for (QLineEdit* field : {PruefdatenS::get()->von(), PruefdatenS::get()->schrBeginn(),
                             PruefdatenM::get()->mlBeginn(), PruefdatenM::get()->mlEnde()}) {
        field->clear();
        field->setFocus();
        for (const QChar key : keys) {
            if (key == QLatin1Char('<'))
                QTest::keyClick(field, Qt::Key_Left);
            else if (key == QLatin1Char('-'))
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, QString(key));
        }
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->cursorPosition(), cursor);
        QVERIFY(field->isModified());
    }
}

// An empty stored start time comes into the field as thirteen blanks; typing after them keeps to
// the mask.
void TestTypedTimes::typedAfterStoredBlanks() {
    TestProgram p;
    School school(p);
    p.exec("UPDATE Jahrgaenge SET sBeginn = ''");
    school.f.makeCurrent();
    ScriptedDialogs dialogs;
    QLineEdit* start = PruefdatenS::get()->schrBeginn();
    QCOMPARE(start->text(), QString(13, ' '));
    start->setFocus();
    start->end(false);
    QTest::keyClicks(start, "0830");
    QCOMPARE(start->text(), QStringLiteral("08.30"));
    press(PruefdatenS::get(), "AutoButton5");
    QCOMPARE(courseTimes(), QStringLiteral("[08.30] [08.30] [08.30] [09.00]"));
}

// A refused start keeps its stored value while the other values are stored; its message comes
// first, in the order of the checks.
void TestTypedTimes::oralSaveStoresTheOtherValues() {
    TestProgram p;
    School school(p);
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();
    enter(w->mlBeginn(), "2500", false);
    enter(w->mlEnde(), "1630", false);
    enter(w->Laenge(), "5", false);
    press(w, "RasterButton", 0);
    dialogs.expectMessage(kRefused);
    dialogs.expectMessage("Die Prüfungsdauer ist nicht korrekt!");
    dialogs.expectMessage("Bitte die Daten korrigieren.");
    press(w, "BevelButton1");
    dialogs.verifyAllConsumed();
    QCOMPARE(rows("SELECT mBeginn, mEnde, Raster, mLaenge FROM Jahrgaenge WHERE Jahrgang = "
                  "'Abi25'"),
             QStringLiteral("08.15|16.30|5|30"));
    // The shared day follows what was stored: from 08.15 to 16.30 on the 5-minute grid.
    QCOMPARE(g.mBeginn, QStringLiteral("08.15"));
    QCOMPARE(g.mZeiten.value(g.mZeitenAnz), QStringLiteral("16.30"));
    QCOMPARE(g.mZeitenAnz, qint64(99));
    QCOMPARE(w->mlBeginn()->text(), QStringLiteral("25.00"));
}

QTEST_MAIN(TestTypedTimes)
#include "tst_typedtimes.moc"
