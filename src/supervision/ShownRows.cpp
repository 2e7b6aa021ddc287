#include "supervision/ShownRows.h"

namespace supervision {

bool ShownRows::cell(const ShownRow& shown, const QString& now) {
    if (now == shown.text) {
        if (shown.id != 0) kept_.insert(shown.id);
        return false;
    }
    if (shown.id != 0) changed_.insert(shown.id, shown.text);
    return true;
}

void ShownRows::remove(db::UnitOfWork& unit, const QString& table, const QString& column) const {
    if (changed_.isEmpty() || !unit.ok()) return;
    db::Query remove =
        unit.prepare(QStringLiteral("DELETE FROM ") + table +
                     QStringLiteral(" WHERE rowid = ? AND ") + column + QStringLiteral(" = ?"));
    for (auto it = changed_.begin(); it != changed_.end() && unit.ok(); ++it) {
        if (kept_.contains(it.key())) continue;
        remove.reset();
        remove.bindAll({it.key(), it.value()});
        if (!remove.exec()) unit.fail();
    }
}

}  // namespace supervision
