#include "shell/BoundValues.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <cstring>
#include <new>

namespace db {

namespace {

// A list is one blob: per value a tag and what it holds (a number in its 8 bytes, a text as
// its length in 4 bytes and its UTF-8 bytes, a blob as its length in 4 bytes and its bytes).
enum Tag : char { Null = 'n', Integer = 'i', Real = 'r', Text = 't', Blob = 'b' };

template <typename T>
void append(QByteArray& list, T value) {
    list.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void appendBytes(QByteArray& list, Tag tag, const QByteArray& bytes) {
    list.append(tag);
    append(list, quint32(bytes.size()));
    list.append(bytes);
}

void appendText(QByteArray& list, const QString& text) {
    appendBytes(list, Text, text.toUtf8());
}

void appendValue(QByteArray& list, const QVariant& value) {
    switch (detail::boundAs(value)) {
        case detail::Bound::Null:
            list.append(Null);
            return;
        case detail::Bound::Integer:
            list.append(Integer);
            append(list, qint64(value.toLongLong()));
            return;
        case detail::Bound::Real:
            list.append(Real);
            append(list, value.toDouble());
            return;
        // As Query::bind binds it: a byte array never equals a text of the same bytes.
        case detail::Bound::Blob:
            appendBytes(list, Blob, value.toByteArray());
            return;
        case detail::Bound::Text:
            appendText(list, value.toString());
    }
}

// The value of a list at a position: its tag, and where its bytes are.
struct Entry {
    Tag tag = Null;
    const char* bytes = nullptr;
    quint32 size = 0;
    qsizetype next = 0;  // where the entry after it starts; 0 when the list is malformed
};

Entry entryAt(const QByteArray& list, qsizetype at) {
    Entry e;
    const qsizetype left = list.size() - at;
    if (left < 1) return e;
    e.tag = Tag(list[at]);
    const char* p = list.constData() + at + 1;
    switch (e.tag) {
        case Null:
            e.next = at + 1;
            break;
        case Integer:
        case Real:
            if (left < 9) return e;
            e.bytes = p;
            e.size = 8;
            e.next = at + 9;
            break;
        case Text:
        case Blob: {
            if (left < 5) return e;
            std::memcpy(&e.size, p, sizeof e.size);
            if (qsizetype(e.size) > left - 5) return e;
            e.bytes = p + 4;
            e.next = at + 5 + e.size;
            break;
        }
    }
    return e;
}

// The table qx_values(list): one row per value of the list, in its order.
struct Table {
    sqlite3_vtab base{};
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    QByteArray list;
    qsizetype at = 0;
    sqlite3_int64 row = 0;
    Entry entry;
};

enum Column { ValueColumn = 0, ListColumn = 1 };

int connect(sqlite3* handle, void*, int, const char* const*, sqlite3_vtab** table, char**) {
    const int rc = sqlite3_declare_vtab(handle, "CREATE TABLE x(value, list HIDDEN)");
    if (rc != SQLITE_OK) return rc;
    auto* t = new (std::nothrow) Table;
    if (!t) return SQLITE_NOMEM;
    *table = &t->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table) {
    delete reinterpret_cast<Table*>(table);
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn == ListColumn && c.op == SQLITE_INDEX_CONSTRAINT_EQ && c.usable) {
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->idxNum = 1;
            info->estimatedCost = 1;
            return SQLITE_OK;
        }
    }
    // Without its list the table has no rows: a plan that gives it none is the last resort.
    info->idxNum = 0;
    info->estimatedCost = 1e300;
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    auto* c = new (std::nothrow) Cursor;
    if (!c) return SQLITE_NOMEM;
    *cursor = &c->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor) {
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cursor) {
    const auto* c = reinterpret_cast<const Cursor*>(cursor);
    return c->at >= c->list.size();
}

int step(Cursor* c) {
    if (c->at >= c->list.size()) return SQLITE_OK;
    c->entry = entryAt(c->list, c->at);
    if (c->entry.next == 0) {
        sqlite3_free(c->base.pVtab->zErrMsg);
        c->base.pVtab->zErrMsg = sqlite3_mprintf("qx_values: not a list");
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cursor, int idxNum, const char*, int count, sqlite3_value** args) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    c->list.clear();
    c->at = 0;
    c->row = 0;
    if (idxNum != 1 || count < 1 || sqlite3_value_type(args[0]) == SQLITE_NULL) return SQLITE_OK;
    if (sqlite3_value_type(args[0]) != SQLITE_BLOB) {
        sqlite3_free(c->base.pVtab->zErrMsg);
        c->base.pVtab->zErrMsg = sqlite3_mprintf("qx_values: not a list");
        return SQLITE_ERROR;
    }
    const void* bytes = sqlite3_value_blob(args[0]);
    c->list = QByteArray(static_cast<const char*>(bytes), sqlite3_value_bytes(args[0]));
    return step(c);
}

int next(sqlite3_vtab_cursor* cursor) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    c->at = c->entry.next;
    ++c->row;
    return step(c);
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int n) {
    const auto* c = reinterpret_cast<const Cursor*>(cursor);
    if (n != ValueColumn) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    const Entry& e = c->entry;
    switch (e.tag) {
        case Integer: {
            sqlite3_int64 v;
            std::memcpy(&v, e.bytes, sizeof v);
            sqlite3_result_int64(context, v);
            break;
        }
        case Real: {
            double v;
            std::memcpy(&v, e.bytes, sizeof v);
            sqlite3_result_double(context, v);
            break;
        }
        case Text:
            sqlite3_result_text(context, e.bytes, int(e.size), SQLITE_TRANSIENT);
            break;
        case Blob:
            sqlite3_result_blob(context, e.bytes, int(e.size), SQLITE_TRANSIENT);
            break;
        case Null:
            sqlite3_result_null(context);
            break;
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* row) {
    *row = reinterpret_cast<const Cursor*>(cursor)->row;
    return SQLITE_OK;
}

// Only a table of the connection's own: no CREATE VIRTUAL TABLE makes one in a file.
const sqlite3_module kModule = {
    0,           // iVersion
    nullptr,     // xCreate
    connect,     // xConnect
    bestIndex,   // xBestIndex
    disconnect,  // xDisconnect
    disconnect,  // xDestroy
    open,        // xOpen
    close,       // xClose
    filter,      // xFilter
    next,        // xNext
    eof,         // xEof
    column,      // xColumn
    rowid,       // xRowid
    nullptr,     // xUpdate
    nullptr,     // xBegin
    nullptr,     // xSync
    nullptr,     // xCommit
    nullptr,     // xRollback
    nullptr,     // xFindFunction
    nullptr,     // xRename
    nullptr,     // xSavepoint
    nullptr,     // xRelease
    nullptr,     // xRollbackTo
};

}  // namespace

QString boundList() {
    // "+value": an expression has no affinity of its own, so the column's applies to the list's
    // values as it does to bound values.
    return QStringLiteral("(SELECT +value FROM qx_values(?))");
}

QVariant listValue(const QVariantList& values) {
    QByteArray list;
    for (const QVariant& value : values) appendValue(list, value);
    return list;
}

QVariant listValue(const QStringList& texts) {
    QByteArray list;
    for (const QString& text : texts) appendText(list, text);
    return list;
}

QVariant listValue(const QList<qint64>& numbers) {
    QByteArray list;
    list.reserve(numbers.size() * 9);
    for (const qint64 n : numbers) {
        list.append(Integer);
        append(list, n);
    }
    return list;
}

namespace detail {

Bound boundAs(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Bound::Null;
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return Bound::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return Bound::Real;
        case QMetaType::QByteArray:
            return Bound::Blob;
        default:
            return Bound::Text;
    }
}

int registerBoundLists(sqlite3* handle) {
    return sqlite3_create_module_v2(handle, "qx_values", &kModule, nullptr, nullptr);
}

}  // namespace detail

}  // namespace db
