#include "shell/RowIdentity.h"

#include "shell/BoundValues.h"
#include "shell/Database.h"

#include <algorithm>

namespace db {

namespace {

// The names of the identity and of a lookup's part and key in a query.
const QString kColumn = QStringLiteral("identity");
const QString kPart = QStringLiteral("identityPart");
const QString kKey = QStringLiteral("identityKey");

// What separates the values of an identity: no typed value holds it.
constexpr QChar kSeparator(31);

}  // namespace

RowIdentity::RowIdentity(QString table, QString number, QStringList values, QString one,
                         QString several, std::optional<Lookup> lookup)
    : table_(std::move(table)),
      number_(std::move(number)),
      values_(std::move(values)),
      one_(std::move(one)),
      several_(std::move(several)),
      lookup_(std::move(lookup)) {}

QString RowIdentity::columns() const {
    // One text of all values, each as the database gives it as text (NULL as ""), told apart
    // by the unit separator, which no typed value holds: a window reads a thousand of them at
    // a time, one cell each.
    QStringList list;
    for (const QString& value : values_) list << QStringLiteral("ifnull(%1, '')").arg(value);
    const QString identity =
        QStringLiteral("(%1) AS %2").arg(list.join(QStringLiteral(" || char(31) || ")), kColumn);
    if (!lookup_) return identity;
    return QStringLiteral("%1, %2 AS %3, %4 AS %5")
        .arg(identity, lookup_->part, kPart, lookup_->key, kKey);
}

Identity RowIdentity::of(const Query& row) const {
    Q_ASSERT(!lookup_);
    return row.text(kColumn);
}

RowIdentity::Reading RowIdentity::reading(UnitOfWork& unit) const {
    return Reading(*this, unit);
}

Identity RowIdentity::Reading::of(const Query& row) {
    Identity identity = row.text(kColumn);
    const std::optional<Lookup>& lookup = identity_.lookup_;
    if (!lookup) return identity;
    const qint64 key = row.integer(kKey);
    const QString* found = nullptr;
    if (key != 0 && !row.isNull(kPart)) {
        const QHash<qint64, QString>& values = part(row.text(kPart));
        if (const auto at = values.constFind(key); at != values.cend()) found = &*at;
    }
    // Nothing found reads as empty values, separated as found ones are. Made in place, at
    // once: a list reads tens of thousands of identities.
    const qsizetype separators = std::max<qsizetype>(lookup->values - 1, 0);
    identity.reserve(identity.size() + 1 + (found ? found->size() : separators));
    identity += kSeparator;
    if (found)
        identity += *found;
    else
        identity.append(QString(separators, kSeparator));
    return identity;
}

const QHash<qint64, QString>& RowIdentity::Reading::part(const QString& part) {
    if (!parts_.contains(part)) {
        // A failed read has stopped the unit; what the Reading gives after it is not kept.
        take(part, identity_.lookup_->read(part).value_or(QHash<qint64, QStringList>()));
    }
    return *parts_.constFind(part);
}

void RowIdentity::Reading::take(const QString& part, const QHash<qint64, QStringList>& values) {
    QHash<qint64, QString>& texts = parts_[part];
    texts.clear();
    texts.reserve(values.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        texts.insert(it.key(), it.value().join(kSeparator));
}

bool RowIdentity::Stored::replaced(qint64 number, const Identity& shown) const {
    const auto stored = identities_.constFind(number);
    return stored != identities_.cend() && *stored != shown;
}

RowIdentity::Stored RowIdentity::read(UnitOfWork& unit, const QList<qint64>& numbers,
                                      const QString& where, const QVariantList& scope) const {
    return reading(unit).read(numbers, where, scope);
}

RowIdentity::Stored RowIdentity::Reading::read(const QList<qint64>& numbers, const QString& where,
                                               const QVariantList& scope) {
    Stored stored;
    const RowIdentity& id = identity_;
    const QList<qint64> distinct = QSet<qint64>(numbers.begin(), numbers.end()).values();
    if (!distinct.isEmpty() && unit_.ok()) {
        // Identifiers and conditions come from our own code, never from input.
        const QString condition =
            where.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(where);
        Query q =
            unit_.select(QStringLiteral("SELECT %1 AS number, %2 FROM %3 WHERE %4%1 IN %5 "
                                        "ORDER BY rowid")
                             .arg(id.number_, id.columns(), id.table_, condition, boundList()),
                         scope + QVariantList{listValue(distinct)});
        while (unit_.next(q)) {
            const qint64 n = q.integer(QStringLiteral("number"));
            if (!stored.identities_.contains(n)) stored.identities_.insert(n, of(q));
        }
    }
    if (!unit_.ok()) stored.identities_.clear();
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
