// Deleting every row of a list that a file at the 5 MB bound of the program's file reader
// filled, of a tenth of such a list, and of 2,000 and 20,000 rows, each case in a process of
// its own: the three room lists of the oral settings window, the two of the written one, and
// the subject, room and teacher lists of the master data window. The rows are those of the
// shortest lines of the file that fills the list (a room set file, a master-data file); the
// settings' rooms have 10,000 teacher blocks of their kind beside them. A case selects every
// row and measures the window's delete button: the deletion and what the window does after it
// (the list filled again, the shared room lists read again). The bare SQL deletes the same
// rows as plain SQL does it by the set of their codes, in one transaction: the codes into a
// temporary table through one prepared statement, then one DELETE a table with
// "IN (SELECT ...)". A row's size is that of the lines of its rows.

#include "AtTheBound.h"
#include "BenchTiming.h"
#include "masterdata/ui/LehrerFachRaum.h"
#include "oral/ui/PruefdatenM.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "written/ui/PruefdatenS.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <vector>

using bench::must;
using globalsModule::g;

namespace {

constexpr int kRuns = 3;
constexpr int kBlocks = 10000;

enum class Window { Oral, Written, MasterData };

struct ListOf {
    const char* kind;  // the row's label
    Window window;
    const char* list;
    const char* button;
    QString table;
    QString role;                // the settings' room role, or the master room kind
    QString blockKind;           // the settings' teacher blocks, empty for master data
    QByteArray (*line)(qint64);  // the file line of a row
};

QByteArray number(qint64 n) {
    return QByteArray::number(n);
}

const QList<ListOf>& lists() {
    static const QList<ListOf> all{
        {"oral exam rooms", Window::Oral, "RaumList", "AutoButton2", "PruefRaeume", "m", "P",
         [](qint64 n) { return "R" + number(n) + ";\n"; }},
        {"oral preparation rooms", Window::Oral, "VorberList", "AutoButton7", "PruefRaeume", "v",
         "v", [](qint64 n) { return "R" + number(n) + "\n"; }},
        {"oral supervision areas", Window::Oral, "amRaumList", "AutoButton6", "PruefRaeume", "am",
         "am", [](qint64 n) { return "R" + number(n) + "\n"; }},
        {"written exam rooms", Window::Written, "RaumList", "AutoButton3", "PruefRaeume", "s", "ap",
         [](qint64 n) { return "R" + number(n) + ";" + number(n % 40) + "\n"; }},
        {"written supervision areas", Window::Written, "asRaumList", "AutoButton7", "PruefRaeume",
         "as", "as", [](qint64 n) { return "R" + number(n) + "\n"; }},
        {"master subjects",
         Window::MasterData,
         "FaecherList",
         "FachLoeschen",
         "Faecher",
         {},
         {},
         [](qint64 n) { return "F" + number(n) + ";Fach " + number(n) + "\n"; }},
        {"master rooms",
         Window::MasterData,
         "RaumList",
         "Raumloeschen",
         "Raeume",
         "s",
         {},
         [](qint64 n) { return "s;R" + number(n) + ";;" + number(n % 40) + "\n"; }},
        {"master teachers",
         Window::MasterData,
         "LehrerList",
         "LehrerLoeschen",
         "Lehrer",
         {},
         {},
         [](qint64 n) { return "L" + number(n) + ";Herr;;Name" + number(n) + "\n"; }},
    };
    return all;
}

// The number of rows whose lines fill bytes.
qint64 rowsIn(const ListOf& l, qint64 bytes) {
    qint64 used = 0;
    qint64 n = 0;
    while (used + l.line(n + 1).size() <= bytes) used += l.line(++n).size();
    return n;
}

// The bytes of the lines of count rows.
qint64 bytesOf(const ListOf& l, qint64 count) {
    qint64 bytes = 0;
    for (qint64 n = 1; n <= count; ++n) bytes += l.line(n).size();
    return bytes;
}

// A case's rows: a number of them, or (below 0) the rows of that many tenths of the bound.
struct Size {
    const char* label;
    qint64 rows;
};
const Size kSizes[] = {{"2,000", 2000}, {"20,000", 20000}, {"a tenth", -1}, {"bound", -10}};

// The rows of the list, stored as the import stores them, and the blocks beside the rooms.
void store(const ListOf& l, qint64 count) {
    must(g.PruefungDB.exec("BEGIN IMMEDIATE"));
    if (l.table == QLatin1String("PruefRaeume")) {
        db::Query insert = g.PruefungDB.prepare(
            "INSERT INTO PruefRaeume (RaumNummer, Jahrgang, RaumKuerzel, RaumName, Kapaz) "
            "VALUES (?, ?, ?, ?, ?)");
        for (qint64 n = 1; n <= count; ++n) {
            insert.reset();
            insert.bindAll({n, g.Jhrg, l.role, "R" + QString::number(n), n % 40});
            must(insert.exec());
        }
        db::Query block = g.PruefungDB.prepare(
            "INSERT INTO SperrungLehrer (SperrNummer, LehrerKuerzel, Jahrgang, Tag, vonZeit, "
            "Raum, Art) VALUES (?, 'MÜL', ?, '12.05.2025', '08.00', ?, ?)");
        for (qint64 n = 1; n <= kBlocks; ++n) {
            block.reset();
            block.bindAll({n, g.Jhrg, "R" + QString::number((n - 1) % count + 1), l.blockKind});
            must(block.exec());
        }
    } else if (l.table == QLatin1String("Faecher")) {
        db::Query insert =
            g.PruefungDB.prepare("INSERT INTO Faecher (FachKuerzel, Fachname) VALUES (?, ?)");
        for (qint64 n = 1; n <= count; ++n) {
            insert.reset();
            insert.bindAll({"F" + QString::number(n), "Fach " + QString::number(n)});
            must(insert.exec());
        }
    } else if (l.table == QLatin1String("Raeume")) {
        db::Query insert = g.PruefungDB.prepare(
            "INSERT INTO Raeume (Art, RaumKuerzel, RaumName, Kapaz) VALUES (?, ?, '', ?)");
        for (qint64 n = 1; n <= count; ++n) {
            insert.reset();
            insert.bindAll({l.role, "R" + QString::number(n), n % 40});
            must(insert.exec());
        }
    } else {
        db::Query insert = g.PruefungDB.prepare(
            "INSERT INTO Lehrer (LehrerKuerzel, LehrerAnrede, LehrerName) VALUES (?, 'Herr', ?)");
        for (qint64 n = 1; n <= count; ++n) {
            insert.reset();
            insert.bindAll({"L" + QString::number(n), "Name" + QString::number(n)});
            must(insert.exec());
        }
    }
    must(g.PruefungDB.exec("COMMIT"));
}

void clear() {
    for (const char* table : {"PruefRaeume", "SperrungLehrer", "Faecher", "Raeume", "Lehrer"})
        must(g.PruefungDB.exec(QString("DELETE FROM %1").arg(table)));
}

// The window open on the list, every row selected; the delete button.
QWidget* selectAll(const ListOf& l) {
    BaseWindow* w = nullptr;
    switch (l.window) {
        case Window::Oral:
            w = PruefdatenM::get();
            break;
        case Window::Written:
            w = PruefdatenS::get();
            break;
        case Window::MasterData: {
            auto* m = LehrerFachRaum::get();
            m->TabPanel1()->setCurrentIndex(l.table == "Lehrer" ? 0 : l.table == "Faecher" ? 1 : 2);
            w = m;
            break;
        }
    }
    auto* list = w->control<QAbstractItemView>(QString::fromLatin1(l.list));
    list->selectAll();
    if (list->model()->rowCount() < 1000) qFatal("rows missing");
    return w->control(QString::fromLatin1(l.button));
}

void press(QWidget* button) {
    if (auto* b = qobject_cast<QPushButton*>(button))
        b->click();
    else
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(button->width() / 2, button->height() / 2));
}

// The same deletion as bare SQL, in one transaction.
double bareDelete(const ListOf& l, qint64 count) {
    const bool room = l.table == QLatin1String("Raeume");
    return bench::cpuMillis([&] {
        must(g.PruefungDB.exec("BEGIN IMMEDIATE"));
        must(g.PruefungDB.exec(room ? "CREATE TEMP TABLE chosen (c0 TEXT, c1 TEXT)"
                                    : "CREATE TEMP TABLE chosen (c0 TEXT)"));
        db::Query insert = g.PruefungDB.prepare(room ? "INSERT INTO chosen VALUES (?, ?)"
                                                     : "INSERT INTO chosen VALUES (?)");
        const QString prefix = l.table == "Faecher" ? "F" : l.table == "Lehrer" ? "L" : "R";
        for (qint64 n = 1; n <= count; ++n) {
            insert.reset();
            insert.bind(1, prefix + QString::number(n));
            if (room) insert.bind(2, l.role);
            must(insert.exec());
        }
        insert = db::Query();
        if (l.table == QLatin1String("PruefRaeume")) {
            must(
                g.PruefungDB.exec("DELETE FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = ? "
                                  "AND RaumName IN (SELECT c0 FROM chosen)",
                                  {g.Jhrg, l.role}));
            must(
                g.PruefungDB.exec("DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Art = ? AND "
                                  "Raum IN (SELECT c0 FROM chosen)",
                                  {g.Jhrg, l.blockKind}));
        } else if (room) {
            must(g.PruefungDB.exec(
                "DELETE FROM Raeume WHERE (RaumKuerzel, Art) IN (SELECT c0, c1 FROM chosen)"));
        } else {
            const QString column = l.table == "Faecher" ? "FachKuerzel" : "LehrerKuerzel";
            must(g.PruefungDB.exec(QString("DELETE FROM %1 WHERE %2 IN (SELECT c0 FROM chosen)")
                                       .arg(l.table, column)));
        }
        must(g.PruefungDB.exec("DROP TABLE chosen"));
        must(g.PruefungDB.exec("COMMIT"));
    });
}

void measure(const ListOf& l, const Size& size) {
    const qint64 count =
        size.rows > 0 ? size.rows : rowsIn(l, TextFile::kMaxBytes * -size.rows / 10);
    const qint64 bytes = bytesOf(l, count);
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25");
    f.makeCurrent();
    ScriptedDialogs dialogs;
    std::vector<double> cpu;
    for (int i = 0; i < kRuns; ++i) {
        clear();
        store(l, count);
        QWidget* button = selectAll(l);
        if (l.window == Window::MasterData)
            dialogs.expectDecision("wirklich gelöscht werden?", Choice::Action);
        cpu.push_back(bench::cpuMillis([&] { press(button); }));
        dialogs.verifyAllConsumed();
        if (program.count(l.table) != 0) qFatal("rows left");
        button->window()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const long peak = bench::peakKilobytes();
    std::vector<double> bare;
    for (int i = 0; i < kRuns; ++i) {
        clear();
        store(l, count);
        bare.push_back(bareDelete(l, count));
        if (program.count(l.table) != 0) qFatal("bare rows left");
    }
    const QByteArray label = QByteArray(l.kind) + ", " + number(count);
    bench::boundRow(label.constData(), bytes, cpu, peak, bare);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<bench::BoundCase> cases;
    static std::vector<QByteArray> names;
    names.reserve(size_t(lists().size()) * std::size(kSizes));
    for (const ListOf& l : lists())
        for (const Size& size : kSizes) {
            names.push_back(QByteArray(l.kind) + ", " + size.label);
            cases.append({names.back().constData(), [&l, &size] { measure(l, size); }});
        }
    return bench::runBoundCases(cases);
}
