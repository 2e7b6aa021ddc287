#include "supervision/ShownRows.h"

namespace supervision {

bool ShownRows::cell(const ShownRow& shown, const QString& now) {
    const bool changed = now != shown.text;
    if (shown.id != 0) (changed ? changed_ : kept_)[shown.id].insert(shown.text);
    return changed;
}

void ShownRows::remove(db::UnitOfWork& unit, const QString& kind) const {
    if (changed_.isEmpty() || !unit.ok()) return;
    // The teacher alone does not tell: the same teacher's new block of another window may hold
    // the rowid now. Each kind has one window that writes it, so the kind tells that apart.
    db::Query remove = unit.prepare(
        QStringLiteral("DELETE FROM SperrungLehrer WHERE rowid = ? AND LehrerKuerzel = ? AND "
                       "Art = ? COLLATE NOCASE"));
    for (auto it = changed_.begin(); it != changed_.end() && unit.ok(); ++it) {
        const QSet<QString> kept = kept_.value(it.key());
        for (const QString& text : *it) {
            if (kept.contains(text) || !unit.ok()) continue;
            remove.reset();
            remove.bindAll({it.key(), text, kind});
            if (!remove.exec()) unit.fail();
        }
    }
}

}  // namespace supervision
