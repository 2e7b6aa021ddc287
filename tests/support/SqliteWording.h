#pragma once

// SQLite's own texts are English; none of them may reach the user.

#include <QString>
#include <QStringList>

// The first piece of SQLite's wording that message holds, or nothing.
inline QString sqliteWordingIn(const QString& message) {
    static const QStringList pieces = {
        QStringLiteral("database"),   QStringLiteral("disk"),         QStringLiteral("no such"),
        QStringLiteral("unable to"),  QStringLiteral("attempt to"),   QStringLiteral("malformed"),
        QStringLiteral("encrypted"),  QStringLiteral("not an error"), QStringLiteral("I/O"),
        QStringLiteral("readonly"),   QStringLiteral("locked"),       QStringLiteral("is full"),
        QStringLiteral("constraint"), QStringLiteral("syntax error")};
    for (const QString& piece : pieces)
        if (message.contains(piece, Qt::CaseInsensitive)) return piece;
    return {};
}
