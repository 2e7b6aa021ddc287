/*
 * Replaces a teacher or room code wherever the exam database refers to it. Each public function
 * refuses empty codes, opens its own unit of work, issues its updates through it and returns what
 * commit() reports, so single statements are not checked. Tables that hold codes of all year
 * groups are changed by a plain UPDATE with an exact match. For teachers, the tables of one year
 * group go through renameInYearGroup, which compares in memory.
 */
#include "masterdata/CodeRename.h"

#include "shell/globalsModule.h"

#include <QStringList>

namespace masterdata {

using globalsModule::g;

namespace {

// The year group's rows of table: every listed column equal to oldCode, letter case ignored,
// gets newCode. Table and column names are our own constants.
void renameInYearGroup(db::UnitOfWork& unit, const QString& table, const QStringList& columns,
                       const QString& oldCode, const QString& newCode, const QString& yearGroup) {
    struct Change {
        qint64 rowid;
        QStringList columns;
    };
    // The matching rows are collected first, so the table is not changed while the query is still
    // reading it.
    QList<Change> changes;
    db::Query q = unit.select(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE Jahrgang = ?")
                                  .arg(columns.join(QStringLiteral(", ")), table),
                              {yearGroup});
    while (unit.next(q)) {
        Change c{q.integer(0), {}};
        // Comparing in Qt ignores case for letters such as "ü" as well. Only the matching columns
        // are noted: with "mue" in L1 and "MUE" in L4, the row gets "SET L1 = ?, L4 = ?" and its
        // other teachers stay.
        for (const QString& column : columns)
            if (q.text(column).compare(oldCode, Qt::CaseInsensitive) == 0) c.columns << column;
        if (!c.columns.isEmpty()) changes << c;
    }
    for (const Change& c : changes) {
        QStringList sets;
        QVariantList values;
        for (const QString& column : c.columns) {
            sets << column + QStringLiteral(" = ?");
            values << newCode;
        }
        values << c.rowid;
        unit.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                      .arg(table, sets.join(QStringLiteral(", "))),
                  values);
    }
}

}  // namespace

bool renameTeacher(const QString& oldCode, const QString& newCode, const QString& yearGroup) {
    // An empty old code would match every unfilled teacher field and put the new code there.
    if (oldCode.isEmpty() || newCode.isEmpty()) return false;
    db::UnitOfWork unit(g.PruefungDB);
    // These three ignore yearGroup and match the exact spelling: renaming "Mue" leaves a course
    // with "MUE" alone, while the year group's tables below would change it.
    for (const char* table : {"Lehrer", "Kurse", "SperrungLehrer"})
        unit.exec(QStringLiteral("UPDATE %1 SET LehrerKuerzel = ? WHERE LehrerKuerzel = ?")
                      .arg(QLatin1String(table)),
                  {newCode, oldCode});
    renameInYearGroup(
        unit, QStringLiteral("Schueler"),
        {QStringLiteral("Tutor"), QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"),
         QStringLiteral("L4"), QStringLiteral("L5"), QStringLiteral("L6")},
        oldCode, newCode, yearGroup);
    renameInYearGroup(unit, QStringLiteral("Ausschuss"),
                      {QStringLiteral("Ref"), QStringLiteral("Kor"), QStringLiteral("Vrs")},
                      oldCode, newCode, yearGroup);
    renameInYearGroup(unit, QStringLiteral("Pruefungen"),
                      {QStringLiteral("Ref"), QStringLiteral("Korref"), QStringLiteral("Vors")},
                      oldCode, newCode, yearGroup);
    return unit.commit();
}

bool renameRoom(const QString& oldCode, const QString& newCode, const QString& role) {
    if (oldCode.isEmpty() || newCode.isEmpty()) return false;
    db::UnitOfWork unit(g.PruefungDB);
    const auto rename = [&](const QString& table, const QString& column,
                            const QString& restriction = {}, const QString& value = {}) {
        // The column appears twice, as target and as condition. With a restriction the text
        // becomes, for instance, "UPDATE Raeume SET RaumKuerzel = ? WHERE RaumKuerzel = ? AND Art
        // = ?", with the values bound in that order.
        QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column);
        QVariantList values{newCode, oldCode};
        if (!restriction.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(restriction);
            values << value;
        }
        unit.exec(sql, values);
    };
    const QString art = QStringLiteral("Art");
    const QString room = QStringLiteral("Raum");
    const QString blocks = QStringLiteral("SperrungLehrer");
    // Limited to the role, so that a room of another role with the same code keeps it.
    rename(QStringLiteral("Raeume"), QStringLiteral("RaumKuerzel"), art, role);
    // Unlike in Raeume, the code is in RaumName here and RaumKuerzel holds the role.
    rename(QStringLiteral("PruefRaeume"), QStringLiteral("RaumName"), QStringLiteral("RaumKuerzel"),
           role);
    // The role picks the column that refers to such a room and the kind of teacher block. Roles
    // are compared with case, and an unlisted one changes only the two tables above.
    if (role == QLatin1String("m")) {
        rename(QStringLiteral("Pruefungen"), room);
        rename(blocks, room, art, QStringLiteral("P"));
    } else if (role == QLatin1String("v")) {
        rename(QStringLiteral("Pruefungen"), QStringLiteral("VorbRaum"));
        rename(blocks, room, art, QStringLiteral("v"));
    } else if (role == QLatin1String("s")) {
        rename(QStringLiteral("Kurse"), room);
        rename(blocks, room, art, QStringLiteral("ap"));
    } else if (role == QLatin1String("am") || role == QLatin1String("as")) {
        // For these two roles the block kind equals the role, and no exam or course column is
        // touched.
        rename(blocks, room, art, role);
    }
    return unit.commit();
}

}  // namespace masterdata
