#include "shell/RowIdentity.h"

#include "shell/Database.h"

namespace db {

namespace {

// Numbers per statement: well below the database's limit of bound values.
constexpr qsizetype kChunk = 400;

// The name of the identity in a query.
const QString kColumn = QStringLiteral("identity");

}  // namespace

RowIdentity::RowIdentity(QString table, QString number, QStringList values, QString one,
                         QString several, QString join)
    : table_(std::move(table)),
      number_(std::move(number)),
      values_(std::move(values)),
      one_(std::move(one)),
      several_(std::move(several)),
      join_(std::move(join)) {}

QString RowIdentity::columns() const {
    // One text of all values, each as the database gives it as text (NULL as ""), told apart
    // by the unit separator, which no typed value holds: a window reads a thousand of them at
    // a time, one cell each.
    QStringList list;
    for (const QString& value : values_) list << QStringLiteral("ifnull(%1, '')").arg(value);
    return QStringLiteral("(%1) AS %2").arg(list.join(QStringLiteral(" || char(31) || ")), kColumn);
}

QString RowIdentity::from() const {
    return join_.isEmpty() ? table_ : table_ + QLatin1Char(' ') + join_;
}

Identity RowIdentity::of(const Query& row) const {
    return row.text(kColumn);
}

bool RowIdentity::Stored::replaced(qint64 number, const Identity& shown) const {
    const auto stored = identities_.constFind(number);
    return stored != identities_.cend() && *stored != shown;
}

RowIdentity::Stored RowIdentity::read(UnitOfWork& unit, const QList<qint64>& numbers,
                                      const QString& where, const QVariantList& scope) const {
    Stored stored;
    const QList<qint64> distinct = QSet<qint64>(numbers.begin(), numbers.end()).values();
    for (qsizetype start = 0; start < distinct.size() && unit.ok(); start += kChunk) {
        const QList<qint64> chunk = distinct.mid(start, kChunk);
        QStringList marks;
        QVariantList values = scope;
        for (const qint64 n : chunk) {
            marks << QStringLiteral("?");
            values << n;
        }
        // Identifiers and conditions come from our own code, never from input.
        const QString condition =
            where.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(where);
        Query q = unit.select(QStringLiteral("SELECT %1 AS number, %2 FROM %3 WHERE %4%1 IN (%5) "
                                             "ORDER BY %6.rowid")
                                  .arg(number_, columns(), from(), condition,
                                       marks.join(QStringLiteral(", ")), table_),
                              values);
        while (unit.next(q)) {
            const qint64 n = q.integer(QStringLiteral("number"));
            if (!stored.identities_.contains(n)) stored.identities_.insert(n, of(q));
        }
    }
    if (!unit.ok()) stored.identities_.clear();
    return stored;
}

QSet<qint64> RowIdentity::replaced(UnitOfWork& unit, const QHash<qint64, Identity>& shown,
                                   const QString& where, const QVariantList& values) const {
    const Stored stored = read(unit, shown.keys(), where, values);
    QSet<qint64> numbers;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (stored.replaced(it.key(), it.value())) numbers.insert(it.key());
    return numbers;
}

QString RowIdentity::replacedText(qsizetype count) const {
    return count == 1 ? one_ + QStringLiteral(
                                   " wurde inzwischen geändert und bleibt, wie "
                                   "gespeichert. Angezeigt wird jetzt der "
                                   "gespeicherte Stand.")
                      : several_ + QStringLiteral(
                                       " wurden inzwischen geändert und bleiben, wie "
                                       "gespeichert. Angezeigt wird jetzt der "
                                       "gespeicherte Stand.");
}

}  // namespace db
