#include "shell/TextSet.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>

namespace db {

TextSet::TextSet(Database& db, int columns) : db_(db), columns_(std::max(columns, 1)) {
    // A name of its own: two sets may be open at once, and a statement never reaches a set
    // that is gone.
    static quint64 made = 0;
    name_ = "qx_set" + QByteArray::number(++made);
    if (db_.handle_)
        registered_ =
            sqlite3_create_function_v2(db_.handle_, name_.constData(), columns_ + 2,
                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC, this, &TextSet::call,
                                       nullptr, nullptr, nullptr) == SQLITE_OK;
    // Without the function a statement that names it fails to prepare and says so.
}

TextSet::~TextSet() {
    if (registered_ && db_.handle_)
        sqlite3_create_function_v2(db_.handle_, name_.constData(), columns_ + 2, SQLITE_UTF8,
                                   nullptr, nullptr, nullptr, nullptr, nullptr);
}

void TextSet::appendKey(QByteArray& key, const char* utf8, qsizetype bytes) const {
    if (columns_ > 1) {
        const quint32 length = quint32(bytes);
        key.append(reinterpret_cast<const char*>(&length), sizeof length);
    }
    key.append(utf8, bytes);
}

bool TextSet::add(std::initializer_list<QString> row) {
    QByteArray key;
    if (columns_ == 1 && row.size() == 1) {
        key = row.begin()->toUtf8();
    } else {
        int c = 0;
        for (const QString& text : row) {
            if (c == columns_) break;
            const QByteArray utf8 = text.toUtf8();
            appendKey(key, utf8.constData(), utf8.size());
            ++c;
        }
        for (; c < columns_; ++c) appendKey(key, "", 0);
    }
    const auto known = numbers_.constFind(key);
    if (known != numbers_.cend()) return false;
    numbers_.insert(std::move(key), size());
    return true;
}

QString TextSet::holds(const QStringList& columns) const {
    return QString::fromLatin1(name_) + QStringLiteral("(?, ?, ") +
           columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void TextSet::call(sqlite3_context* context, int count, sqlite3_value** values) {
    const auto* set = static_cast<const TextSet*>(sqlite3_user_data(context));
    // One key, kept for the calls of a statement: a set may hold half a million rows.
    thread_local QByteArray key;
    key.clear();
    for (int i = 2; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL) {
            sqlite3_result_int(context, 0);
            return;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[i]));
        set->appendKey(key, text, sqlite3_value_bytes(values[i]));
    }
    const qsizetype number = set->numbers_.value(key, -1);
    sqlite3_result_int(context, number >= sqlite3_value_int64(values[0]) &&
                                    number <= sqlite3_value_int64(values[1]) && number >= 0);
}

}  // namespace db
