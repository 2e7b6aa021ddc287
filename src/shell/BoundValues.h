#pragma once

// A list of values bound into a statement's "IN (...)": its marks, and the values of numbers.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

// "?, ?, ?" for an IN list of n values.
inline QString placeholders(qsizetype n) {
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The numbers as bound values, in their order.
inline QVariantList variants(const QList<qint64>& numbers) {
    QVariantList values;
    values.reserve(numbers.size());
    for (const qint64 n : numbers) values << n;
    return values;
}

}  // namespace db
