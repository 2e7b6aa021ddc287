// Every window of the openers table, opened while another program holds the exam file: a
// working window refuses (no window, the one held-file message); a window that chooses year
// groups or shows none opens and writes nothing. Once the file is free, each opens. The rows
// come from the table itself, so a window added there without a line here fails.

#include "shell/Startup.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include "widgets/ui/ListRows.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;

namespace {

const QString kDay1 = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");

// How a window answers an opening under the lock.
enum class Path { Refuses, Opens };

struct Expected {
    Path path;
    QString kind = QStringLiteral("Abi");  // the kind of the current year group
};

// The windows of the openers table. The group builder of the lower-secondary exams works on a
// year group of that kind; the others on an upper-school one.
const QHash<QString, Expected>& expected() {
    static const QHash<QString, Expected> all{
        {"Startfenster", {Path::Opens}},
        {"JahrgAbi", {Path::Refuses}},
        {"JahrgSEKI", {Path::Refuses, "SEKI"}},
        {"LehrerFachRaum", {Path::Refuses}},
        {"LehrerSperren", {Path::Refuses}},
        {"Aufsichten", {Path::Refuses}},
        {"mDrucken", {Path::Refuses}},
        {"mndlEinsatz", {Path::Refuses}},
        {"mndlPrfAufs", {Path::Refuses}},
        {"Raumkoppl", {Path::Refuses}},
        {"mndlPrfAussch", {Path::Refuses}},
        {"PruefdatenM", {Path::Refuses}},
        {"PruefdatenS", {Path::Refuses}},
        {"ZeitenSchrftl", {Path::Refuses}},
        {"PruefungsgruppenSEKI", {Path::Refuses, "SEKI"}},
        {"PruefungsgruppenAbi", {Path::Refuses}},
        {"SchrftlPruefngen", {Path::Refuses}},
        {"Pruefungn", {Path::Refuses}},
        {"sDrucken", {Path::Refuses}},
        {"SetzeMndl", {Path::Refuses}},
        {"SetzeSchrftl", {Path::Refuses}},
        {"mndlPruefngen", {Path::Refuses}},
        {"schrPrfAufs", {Path::Refuses}},
        {"Calendar1", {Path::Opens}},
        {"AboutWindow", {Path::Opens}},
    };
    return all;
}

// A year group of the kind with what every window shows: oral and written days, supervision
// times, rooms of every role and a coupling, a course with its students, a placed single exam
// and a group exam with their committees, a committee, the time sheet, teacher blocks of every
// kind and a school-management row.
struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};

    explicit School(const QString& kind) {
        f.subject("Deu", "Deutsch");
        f.subject("Mat", "Mathematik");
        for (const char* code : {"ABE", "BUR", "CEL", "DOR"})
            f.teacher(code, QStringLiteral("Frau ") + code);
        for (const char* room : {"R1", "R2"}) f.masterRoom(room, "m");
        f.masterRoom("S1", "s", 30);
        f.masterRoom("V1", "v");
        f.masterRoom("A1", "am");
        const QString name = kind == "SEKI" ? "SEKI25" : "Abi25";
        f.yearGroup(name, kind)
            .oralDays({kDay1, kDay2})
            .writtenDays({kDay1, kDay2})
            .supervisionTimes({"08.00", "09.30"})
            .rooms("m", {"R1", "R2"})
            .rooms("s", {"S1", "S2"}, 30)
            .rooms("v", {"V1"})
            .rooms("am", {"A1"})
            .rooms("as", {"H1"})
            .rooms("b", {"B1"})
            .coupling("K1", "R2", "B1");
        const qint64 deu = f.course(
            "Deu", "ABE",
            {{"KursArt", "K1"}, {"KursNr", "1"}, {"Stufe", "10"}, {"Tag", kDay1}, {"Raum", "S1"}});
        const qint64 anna = f.student("Alt", "Anna", {{"PF1", "Deu"}, {"KursNummer1", deu}});
        const qint64 ben = f.student("Berg", "Ben", {{"KursNummer1", deu}});
        const qint64 cem = f.student("Claus", "Cem", {{"KursNummer1", deu}});
        f.exam(anna, "Deu").committee("ABE", "BUR", "CEL").placed(kDay1, "08.00", "R1");
        f.group({f.exam(ben, "Mat"), f.exam(cem, "Mat")})
            .committee("DOR", "BUR", "CEL")
            .placed(kDay2, "09.00", "R2");
        f.insert("Ausschuss", {{"AusschNummer", 1},
                               {"Jahrgang", name},
                               {"FachKuerzel", "Deu"},
                               {"Ref", "ABE"},
                               {"Kor", "BUR"},
                               {"Vrs", "CEL"}});
        f.block("ABE", kDay1, "14.00", "am", "A1");
        f.block("BUR", kDay1, "14.00", "ap", "S1");
        f.block("CEL", kDay1, "14.30", "v", "V1");
        f.block("DOR", kDay2, "14.00", "as", "H1");
        f.block("DOR", kDay1, "15.00", "S");
        f.makeCurrent();
        f.dutyBlocks();
    }
};

}  // namespace

class TestHeldWindows : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { windows::reset(); }
    void openedWhileHeld_data();
    void openedWhileHeld();
    void refusedManagerKeepsYearGroup_data();
    void refusedManagerKeepsYearGroup();
};

void TestHeldWindows::openedWhileHeld_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("oral");
    windows::resetOpeners();
    QStringList names = windows::openers().keys();
    names.sort();
    for (const QString& name : names) {
        QTest::addRow("%s, oral", qPrintable(name)) << name << true;
        // The boards that serve both sides open on the side last chosen.
        if (name == "Aufsichten" || name == "LehrerSperren")
            QTest::addRow("%s, written", qPrintable(name)) << name << false;
    }
}

void TestHeldWindows::openedWhileHeld() {
    QFETCH(QString, window);
    QFETCH(bool, oral);
    QVERIFY2(expected().contains(window), qPrintable(window + " has no line in expected()"));
    const Expected e = expected().value(window);
    School school(e.kind);
    g.mndl = oral;

    const auto isOpen = [&window] {
        for (const BaseWindow* w : windows::openWindows())
            if (window == QLatin1String(w->metaObject()->className())) return true;
        return false;
    };

    HeldFile held(school.program, school.dialogs, Startup::tableNames());
    QVERIFY2(held.act([&] { QVERIFY(windows::open(window)); }), qPrintable(held.why()));
    QVERIFY(held.unchanged());
    if (e.path == Path::Refuses) {
        QCOMPARE(school.dialogs.messages(),
                 QStringList{QStringLiteral("Datenbankfehler: ") + db::heldFileText()});
        QVERIFY(windows::openWindows().isEmpty());
    } else {
        QVERIFY(isOpen());
        // Closing what could not read stores nothing either.
        QVERIFY2(held.act([&] { QVERIFY(windows::closeAll()); }), qPrintable(held.why()));
        QVERIFY(held.unchanged());
    }

    // The file free again, the window opens.
    held.release();
    QVERIFY2(held.act([&] { QVERIFY(windows::open(window)); }), qPrintable(held.why()));
    QCOMPARE(held.messages(), 0);
    QVERIFY(isOpen());
    if (window == "Startfenster") {
        const auto* w = windows::find<Startfenster>();
        QCOMPARE(w->AbiturList()->topLevelItemCount() + w->SEKIList()->topLevelItemCount(), 1);
    }
}

void TestHeldWindows::refusedManagerKeepsYearGroup_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("manager");
    QTest::newRow("upper school") << "Abi"
                                  << "AbiNeu"
                                  << "JahrgAbi";
    QTest::newRow("lower secondary") << "SEKI"
                                     << "SEKINeu"
                                     << "JahrgSEKI";
}

// "neuer Jahrgang / Jahrgangsdaten" opens its manager with no year group current; when the
// manager refuses to open, the year group the user was working on stays current and chosen.
void TestHeldWindows::refusedManagerKeepsYearGroup() {
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QFETCH(QString, manager);
    School school(kind);
    const QString current = g.Jhrg;
    QVERIFY(windows::open("Startfenster"));
    auto* start = windows::find<Startfenster>();
    QTreeWidget* list = kind == "SEKI" ? start->SEKIList() : start->AbiturList();
    form::showChosenRow(list, current);

    HeldFile held(school.program, school.dialogs, Startup::tableNames());
    QVERIFY2(
        held.act([&] { QTest::mouseClick(start->control<QPushButton>(button), Qt::LeftButton); }),
        qPrintable(held.why()));
    QCOMPARE(held.messages(), 1);
    QCOMPARE(windows::openWindows().size(), 1);
    QCOMPARE(g.Jhrg, current);
    QCOMPARE(start->JgBezeichnung()->text(), current);
    QVERIFY(start->Rectangle2()->isEnabled());
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(0), current);

    held.release();
    QVERIFY2(
        held.act([&] { QTest::mouseClick(start->control<QPushButton>(button), Qt::LeftButton); }),
        qPrintable(held.why()));
    QCOMPARE(held.messages(), 0);
    QCOMPARE(windows::openWindows().size(), 2);
    QVERIFY(g.Jhrg.isEmpty());
}

QTEST_MAIN(TestHeldWindows)
#include "tst_heldwindows.moc"
