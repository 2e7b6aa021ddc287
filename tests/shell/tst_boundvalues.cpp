// A list of values bound as one value: past the connection's own limit of bound values, in the
// statement's order, in reads and in a unit's writes, compared as an IN list of bound values
// compares, and a value that is no list fails the statement.

#include "shell/BoundValues.h"
#include "shell/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>
#include <algorithm>

namespace {

QString code(int i) {
    return QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0'));
}

QStringList codesOf(db::Query& q) {
    QStringList codes;
    while (q.next()) codes << q.text(0);
    return codes;
}

}  // namespace

class TestBoundValues : public QObject {
    Q_OBJECT
  private slots:
    void pastTheConnectionsLimit();
    void comparesAsBoundValues_data();
    void comparesAsBoundValues();
    void noListFails();
};

void TestBoundValues::pastTheConnectionsLimit() {
    TestProgram program;
    ScriptedDialogs dialogs;
    db::Database& database = program.openDatabase();
    const int limit = database.valueLimit();
    QVERIFY(limit > 0);
    const int n = limit + 300;
    {
        db::UnitOfWork unit(database);
        for (int i = 0; i < n; ++i)
            unit.exec(
                QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel, LehrerName) VALUES (?, ?)"),
                {code(i), QString::number(i % 7)});
        QVERIFY(unit.commit());
    }
    // Every second teacher and as many codes nobody has, in an order of their own.
    QStringList asked;
    QStringList expected;
    for (int i = n - 1; i >= 0; i -= 2) {
        asked << code(i) << code(n + i);
        expected << code(i);
    }
    QVERIFY(asked.size() > limit);
    // As single bound values the list does not even prepare.
    QVariantList single;
    for (const QString& c : asked) single << c;
    QVERIFY(!database
                 .select(QStringLiteral("SELECT LehrerKuerzel FROM Lehrer WHERE LehrerKuerzel IN "
                                        "(?") +
                             QStringLiteral(", ?").repeated(asked.size() - 1) + QLatin1Char(')'),
                         single)
                 .isValid());

    // One read in the statement's order: by name, then by rowid.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int na = a.mid(1).toInt() % 7, nb = b.mid(1).toInt() % 7;
        return na != nb ? na < nb : a < b;
    });
    const auto read =
        db::readRows(database,
                     QStringLiteral("SELECT LehrerKuerzel FROM Lehrer WHERE "
                                    "LehrerKuerzel IN %1 ORDER BY LehrerName, rowid")
                         .arg(db::boundList()),
                     {db::listValue(asked)}, [](const db::Query& q) { return q.text(0); });
    QVERIFY(read);
    QCOMPARE(*read, expected);

    // A write inside its unit, with values bound before and after the list.
    qint64 changed = 0;
    for (const QString& c : expected) changed += c.mid(1).toInt() % 7 != 0;
    {
        db::UnitOfWork unit(database);
        unit.exec(QStringLiteral("UPDATE Lehrer SET LehrerAnrede = ? WHERE LehrerKuerzel IN %1 "
                                 "AND LehrerName <> ?")
                      .arg(db::boundList()),
                  {QStringLiteral("Frau"), db::listValue(asked), QStringLiteral("0")});
        QCOMPARE(unit.changes(), int(changed));
        QVERIFY(unit.commit());
    }
    QCOMPARE(program.count("Lehrer", "LehrerAnrede = 'Frau'"), changed);
}

// Whatever an IN list of single bound values finds, the list bound as one value finds.
void TestBoundValues::comparesAsBoundValues_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariantList>("list");
    QTest::newRow("texts") << "LehrerKuerzel" << QVariantList{"Abc", "abc", "Zz", "Zz"};
    QTest::newRow("a number against texts") << "LehrerKuerzel" << QVariantList{12, qint64(7)};
    QTest::newRow("a text against numbers") << "PruefNummer" << QVariantList{"12", "x", 3.0};
    QTest::newRow("numbers") << "PruefNummer" << QVariantList{qint64(7), 12, qint64(99)};
    QTest::newRow("NULL and an empty text") << "LehrerKuerzel" << QVariantList{QVariant(), ""};
    QTest::newRow("empty") << "LehrerKuerzel" << QVariantList{};
    // A byte array is a blob, which equals a blob of its bytes only, never a text or a number.
    QTest::newRow("byte arrays against texts")
        << "LehrerKuerzel" << QVariantList{QByteArray("abc"), QByteArray("Yy"), "Zz"};
    QTest::newRow("byte arrays against numbers")
        << "PruefNummer" << QVariantList{QByteArray("12"), QByteArray("7")};
}

void TestBoundValues::comparesAsBoundValues() {
    QFETCH(QString, column);
    QFETCH(QVariantList, list);
    TestProgram program;
    db::Database& database = program.openDatabase();
    for (const auto& [teacher, number] : {std::pair<QVariant, QVariant>{"abc", 12},
                                          {"Abc", "7"},
                                          {"12", 3},
                                          {"7", "x"},
                                          {"", QVariant()},
                                          {QVariant(), 99},
                                          {"Zz", 12},
                                          {QByteArray("Yy"), QByteArray("12")}}) {
        program.insert("Lehrer", {{"LehrerKuerzel", teacher}, {"LehrerName", number}});
        program.insert("Pruefungen", {{"PruefNummer", number}, {"Fach", teacher}});
    }
    const QString table = column == "PruefNummer" ? "Pruefungen" : "Lehrer";
    const QString select = QStringLiteral("SELECT rowid FROM %1 WHERE %2 IN %3 ORDER BY rowid");
    db::Query single = database.select(
        select.arg(table, column,
                   QLatin1Char('(') + QStringList(list.size(), "?").join(", ") + QLatin1Char(')')),
        list);
    QStringList expected = codesOf(single);
    QVERIFY(single.ok());
    db::Query asList =
        database.select(select.arg(table, column, db::boundList()), {db::listValue(list)});
    QCOMPARE(codesOf(asList), expected);
    QVERIFY(asList.ok());
}

void TestBoundValues::noListFails() {
    TestProgram program;
    db::Database& database = program.openDatabase();
    program.insert("Lehrer", {{"LehrerKuerzel", "abc"}});
    for (const QVariant& value :
         {QVariant(QStringLiteral("abc")), QVariant(QByteArray("t\x05\0\0\0ab", 8))}) {
        db::Query q = database.select(
            QStringLiteral("SELECT LehrerKuerzel FROM Lehrer WHERE LehrerKuerzel IN %1")
                .arg(db::boundList()),
            {value});
        QVERIFY(!q.next());
        QVERIFY(!q.ok());
    }
}

QTEST_GUILESS_MAIN(TestBoundValues)
#include "tst_boundvalues.moc"
