// Both group builders while another program holds the exam file: opening, a course choice, a
// mode or filter change and a save each answer once and change nothing, stored or shown; once
// the file is free the same action goes through, and a save stores exactly what the member
// fields show.

#include "oral/AbiFixture.h"
#include "oral/SekiFixture.h"
#include "oral/ui/PruefungsgruppenAbi.h"
#include "oral/ui/PruefungsgruppenSEKI.h"
#include "shell/Lookups.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using globalsModule::g;

namespace {

// One of the two builders with its school: what the test does through its controls.
struct Builder {
    virtual ~Builder() = default;
    virtual TestProgram& program() = 0;
    virtual QString windowClass() const = 0;
    virtual BaseWindow* window() const = 0;
    virtual QList<qint64> firstCourses() const = 0;
    virtual QList<qint64> otherCourses() const = 0;
    // Students to place and the member fields they go to, beside the stored group.
    virtual QList<std::pair<qint64, int>> toPlace() const = 0;
    virtual QString saveButton() const = 0;
    // The mode (upper school) or filter (lower-secondary) change.
    virtual void change() = 0;
    virtual qint64 kind() const = 0;
    virtual int perBox() const = 0;                     // member fields per box
    virtual int minimum() const = 0;                    // members a box needs to be saved
    virtual qint64 table(int box, int slot) const = 0;  // the builder's table
};

struct AbiBuilder : Builder {
    abitest::AbiSchool s;
    AbiBuilder() {
        // G2's teacher examines Cramer, so the list shows G2 as well.
        s.program.exec("UPDATE Pruefungen SET Ref = 'Sch' WHERE PruefNummer = ?",
                       {s.exam["Cramer De"]});
    }
    TestProgram& program() override { return s.program; }
    QString windowClass() const override { return QStringLiteral("PruefungsgruppenAbi"); }
    BaseWindow* window() const override { return windows::find<PruefungsgruppenAbi>(); }
    QList<qint64> firstCourses() const override { return {s.course["DeuG1"]}; }
    QList<qint64> otherCourses() const override { return {s.course["DeuG2"]}; }
    QList<std::pair<qint64, int>> toPlace() const override {
        return {{s.exam["Alt De"], 3}, {s.exam["Berg De"], 4}};  // block 2
    }
    QString saveButton() const override { return QStringLiteral("Sichern"); }
    void change() override {
        QTest::mouseClick(windows::find<PruefungsgruppenAbi>()->ZeigeGruppe(), Qt::LeftButton, {},
                          QPoint(10, 10));
    }
    qint64 kind() const override { return windows::find<PruefungsgruppenAbi>()->builder().kind(); }
    int perBox() const override { return 3; }
    int minimum() const override { return 2; }
    qint64 table(int box, int slot) const override {
        return windows::find<PruefungsgruppenAbi>()->builder().grup2(box, slot);
    }
};

struct SekiBuilder : Builder {
    sekitest::SekiSchool s;
    SekiBuilder() { s.f.group({s.f.exam(s.heide, "Deu"), s.f.exam(s.vries, "Deu")}); }
    TestProgram& program() override { return s.program; }
    QString windowClass() const override { return QStringLiteral("PruefungsgruppenSEKI"); }
    BaseWindow* window() const override { return windows::find<PruefungsgruppenSEKI>(); }
    QList<qint64> firstCourses() const override { return {s.deu1}; }
    QList<qint64> otherCourses() const override { return {s.deu3}; }
    QList<std::pair<qint64, int>> toPlace() const override {
        return {{s.arnimDeu, 15}, {s.brinkDeu, 16}};  // box 4
    }
    QString saveButton() const override { return QStringLiteral("Eintrag"); }
    void change() override { windows::find<PruefungsgruppenSEKI>()->KursPOP()->setCurrentIndex(3); }
    qint64 kind() const override { return 3; }
    int perBox() const override { return 5; }
    int minimum() const override { return 1; }
    qint64 table(int box, int slot) const override {
        return windows::find<PruefungsgruppenSEKI>()->builder().grup2(box, slot);
    }
};

std::unique_ptr<Builder> make(const QString& which) {
    if (which == "Abi") return std::make_unique<AbiBuilder>();
    return std::make_unique<SekiBuilder>();
}

QAbstractItemView* list(BaseWindow* w, const char* name) {
    return w->control<QAbstractItemView>(QLatin1String(name));
}

// Chooses the course rows of these keys, in one change as a click does.
void choose(BaseWindow* w, const QList<qint64>& keys) {
    QAbstractItemView* courses = list(w, "KursBox");
    const QAbstractItemModel* m = courses->model();
    QItemSelection rows;
    for (int r = 0; r < m->rowCount(); ++r)
        if (keys.contains(m->index(r, 0).data().toLongLong()))
            rows.select(m->index(r, 0), m->index(r, m->columnCount() - 1));
    courses->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

// A click on the student row of the exam, then on the member field.
void placeOne(BaseWindow* w, qint64 exam, int field) {
    QAbstractItemView* students = list(w, "SchBox");
    const QAbstractItemModel* m = students->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data().toLongLong() != exam) continue;
        QTest::mouseClick(students->viewport(), Qt::LeftButton, {},
                          students->visualRect(m->index(r, 1)).center());
        QTest::mouseClick(w->control<QLineEdit>(QStringLiteral("Gruppe2"), field), Qt::LeftButton);
        return;
    }
    QFAIL("the exam is not listed");
}

void place(Builder& b) {
    for (const auto& [exam, field] : b.toPlace()) placeOne(b.window(), exam, field);
}

// Everything the window shows that a load or a save could change.
QStringList screen(BaseWindow* w) {
    QStringList out;
    for (const char* name : {"KursBox", "SchBox"}) {
        QAbstractItemView* view = list(w, name);
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells{QLatin1String(name)};
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            if (view->selectionModel()->isRowSelected(r, {})) cells << "chosen";
            if (m->index(r, 2).data(Qt::FontRole).value<QFont>().bold()) cells << "placed";
            out << cells.join('|');
        }
    }
    for (const char* name : {"Gruppe2", "gru2"}) {
        QStringList texts;
        for (QWidget* c : w->controls<QWidget>(QLatin1String(name))) {
            if (auto* field = qobject_cast<QLineEdit*>(c)) texts << field->text();
            if (auto* label = qobject_cast<QLabel*>(c)) texts << label->text();
        }
        out << QLatin1String(name) + texts.join('|');
    }
    for (class_iOS_Button* b : w->findChildren<class_iOS_Button*>())
        out << b->objectName() + (b->Value() ? " on" : " off");
    for (QComboBox* popup : w->findChildren<QComboBox*>())
        out << popup->objectName() + popup->currentText();
    return out;
}

// The groups the member fields show, as sorted exam numbers: each field shows its member's
// name (as the list shows it, or "Name, Vorname" as loaded) or nothing when it has none;
// faults names the fields that do not.
QList<QList<qint64>> shownGroups(Builder& b, QStringList& faults) {
    BaseWindow* w = b.window();
    QList<QList<qint64>> groups;
    const QMap<int, QLineEdit*> fields = w->controls<QLineEdit>(QStringLiteral("Gruppe2"));
    for (int box = 1; box * b.perBox() <= fields.size(); ++box) {
        QList<qint64> members;
        for (int slot = 1; slot <= b.perBox(); ++slot) {
            const QString text = fields.value((box - 1) * b.perBox() + slot - 1)->text();
            const qint64 exam = b.table(box, slot);
            const QString where = QStringLiteral("box %1 slot %2").arg(box).arg(slot);
            if (text.trimmed().isEmpty()) {
                if (exam != 0) faults << where + " holds an exam it does not show";
                continue;
            }
            db::Query q = g.PruefungDB.select(
                "SELECT Name, Vorname FROM Schueler s JOIN Pruefungen p ON p.SchNummer = "
                "s.SchNummer WHERE p.PruefNummer = ?",
                {exam});
            const bool named = q.next() && (text == q.text("Name") + ", " + q.text("Vorname") ||
                                            text == globalsModule::studentName(
                                                        globalsModule::NameFormat::SchuelerName,
                                                        q.text("Name"), q.text("Vorname")));
            if (!named) faults << where + " shows " + text;
            members << exam;
        }
        std::sort(members.begin(), members.end());
        if (members.size() >= b.minimum()) groups << members;
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

// The stored groups of the kind that hold an exam the student list shows.
QList<QList<qint64>> storedGroups(Builder& b) {
    QSet<qint64> listed;
    const QAbstractItemModel* m = list(b.window(), "SchBox")->model();
    for (int r = 0; r < m->rowCount(); ++r) listed.insert(m->index(r, 0).data().toLongLong());
    QList<QList<qint64>> groups;
    db::Query q = g.PruefungDB.select(
        "SELECT PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5 FROM Pruefungen "
        "WHERE Jahrgang = ? AND SchNummer = 0 AND PruefArt = ?",
        {g.Jhrg, b.kind()});
    while (q.next()) {
        QList<qint64> members;
        bool shown = false;
        for (int k = 0; k < 5; ++k)
            if (const qint64 exam = q.integer(k); exam > 0) {
                members << exam;
                shown = shown || listed.contains(exam);
            }
        std::sort(members.begin(), members.end());
        if (shown) groups << members;
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

void save(Builder& b) {
    QTest::mouseClick(b.window()->control<QPushButton>(b.saveButton()), Qt::LeftButton);
}

}  // namespace

class TestPruefungsgruppen : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { windows::reset(); }
    void underTheLock_data();
    void underTheLock();
};

void TestPruefungsgruppen::underTheLock_data() {
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("action");
    for (const char* builder : {"Abi", "Seki"})
        for (const char* action : {"open", "course", "change", "save"})
            QTest::addRow("%s %s", builder, action) << QString(builder) << QString(action);
}

void TestPruefungsgruppen::underTheLock() {
    QFETCH(QString, builder);
    QFETCH(QString, action);
    std::unique_ptr<Builder> b = make(builder);
    ScriptedDialogs dialogs;
    const auto act = [&] {
        if (action == "open") QVERIFY(windows::open(b->windowClass()));
        if (action == "course") choose(b->window(), b->otherCourses());
        if (action == "change") b->change();
        if (action == "save") save(*b);
    };

    // The planner's input: a course, and students placed beside the stored group.
    if (action != "open") {
        QVERIFY(windows::open(b->windowClass()));
        QVERIFY(b->window());
        choose(b->window(), b->firstCourses());
        place(*b);
    }
    const QStringList shown = action == "open" ? QStringList() : screen(b->window());

    HeldFile held(b->program(), dialogs, {"Pruefungen", "Schueler", "Kurse"});
    QVERIFY2(held.act(act), qPrintable(held.why()));
    QCOMPARE(held.messages(), 1);
    if (action == "open")
        QVERIFY(!b->window());
    else
        QCOMPARE(screen(b->window()), shown);
    held.release();
    QVERIFY(held.unchanged());

    // Once the file is free the same action goes through, and a save stores what is shown.
    QVERIFY2(held.act(act), qPrintable(held.why()));
    QVERIFY(b->window());
    if (action == "open") {
        choose(b->window(), b->firstCourses());
        place(*b);
    } else if (action != "save") {
        QVERIFY(screen(b->window()) != shown);
    }
    QStringList faults;
    const QList<QList<qint64>> onScreen = shownGroups(*b, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    if (action != "save") QVERIFY2(held.act([&] { save(*b); }), qPrintable(held.why()));
    QCOMPARE(storedGroups(*b), onScreen);
    if (action == "save" || action == "open") {
        QList<qint64> placed;
        for (const auto& [exam, field] : b->toPlace()) placed << exam;
        std::sort(placed.begin(), placed.end());
        QVERIFY(onScreen.contains(placed));
    }
}

QTEST_MAIN(TestPruefungsgruppen)
#include "tst_pruefungsgruppen.moc"
