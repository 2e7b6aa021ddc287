/*
 * Edits the six slot columns in memory and keeps, beside each cell's teacher, the stored row it
 * was loaded from, so that a save can tell what to delete. Clicks and drops change key, teacher
 * and the load figure but leave stored alone; shownRows then compares teacher with stored, and
 * settle brings the two into line after the commit. A drag leaves its start in VonList and Zeile,
 * which the following drop reads, so the drag method has to run before its drop.
 */
#include "supervision/SlotBoard.h"

#include "shell/Dialogs.h"

namespace {

// A figure cell as a number: empty or any other text counts as 0.
qint64 figureValue(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

}  // namespace

SlotBoard::Refusal SlotBoard::refusal(int column, int row, const Slot& slot, const QString& day,
                                      const QString& blanks) {
    return {column, row,
            QStringLiteral("Überschneidung: Sperrung und Termin bei ") + slot.teacher +
                QStringLiteral(" (") + day + QStringLiteral(", Zeit:") + blanks + slot.time +
                QStringLiteral(")")};
}

// A column marked in left adds neither a changed nor a kept text. Released rows are passed with an
// empty text, which makes them count as changed; yet remove still spares one that another slot
// shows unchanged with the same teacher.
supervision::ShownRows SlotBoard::shownRows(const std::array<bool, kColumns>& left) const {
    supervision::ShownRows shown;
    for (size_t i = 0; i < columns.size(); ++i)
        if (!left[i])
            for (const Slot& slot : columns[i].rows) shown.cell(slot.stored, slot.teacher);
    for (const supervision::ShownRow& row : released_) shown.cell(row, {});
    return shown;
}

// The order matters: the first loop compares with the old stored text, so the new ids must come
// after it. A slot loaded as {7, AB} and now holding CD first loses row 7, then becomes {12, CD}
// if the save placed it as row 12, and the next save finds it unchanged.
void SlotBoard::settle(const Saved& saved) {
    released_.clear();
    for (Column& column : columns)
        for (Slot& slot : column.rows)
            if (changed(slot)) slot.stored = {};
    for (const Saved::Placed& p : saved.placed) {
        Slot& slot = columns[size_t(p.column)].rows[p.row];
        slot.stored = {p.id, slot.teacher};
    }
    for (const Refusal& r : saved.refused) {
        Dialogs::message(r.message);
        Slot& slot = columns[size_t(r.column)].rows[r.row];
        slot.teacher.clear();
        slot.key.clear();
        slot.stored = {};
    }
}

void SlotBoard::buildRows(const QStringList& times) {
    QList<Slot> rows;
    for (const QString& time : times) rows.append({{}, time, {}, false, {}});
    for (Column& column : columns) column.rows = rows;
}

void SlotBoard::clearCells() {
    released_.clear();
    for (Column& column : columns)
        for (Slot& slot : column.rows) {
            slot.key.clear();
            slot.teacher.clear();
            slot.stored = {};
        }
}

void SlotBoard::DatenLoesch1() {
    for (Column& column : columns)
        for (Slot& slot : column.rows) slot.busy = false;
}

bool SlotBoard::takesTeacher(int column, int row) const {
    if (column < 0 || column >= kColumns) return false;
    const QList<Slot>& rows = columns[size_t(column)].rows;
    if (row < 0 || row >= rows.size()) return false;
    return rows[row].teacher.isEmpty() && !rows[row].time.trimmed().isEmpty();
}

void SlotBoard::addToFigure(int teacherRow, qint64 delta) {
    if (teacherRow < 0 || teacherRow >= teachers.size()) return;
    QString& figure = teachers[teacherRow].figure;
    figure = QString::number(figureValue(figure) + delta);
}

bool SlotBoard::click(int column, int row, int teacherRow) {
    if (teacherRow < 0 || teacherRow >= teachers.size() || !takesTeacher(column, row)) return false;
    Slot& slot = columns[size_t(column)].rows[row];
    // The slot's stored row stays as it was, which is how the save notices the edit.
    slot.key = slot.teacher = teachers[teacherRow].code;
    addToFigure(teacherRow, step());
    return true;
}

QStringList SlotBoard::dragFromTeacherList(int row) {
    if (row < 0 || row >= teachers.size()) return {};
    VonList = kFromTeacherList;
    Zeile = row;
    return {teachers[row].code};
}

QStringList SlotBoard::dragFromColumn(int column, const QList<int>& selectedRows) {
    if (column < 0 || column >= kColumns) return {};
    const QList<Slot>& rows = columns[size_t(column)].rows;
    QStringList texts;
    int carried = -1;
    int last = -1;
    for (const int row : selectedRows) {
        if (row < 0 || row >= rows.size()) continue;
        // With rows 2, 3 and 5 holding nothing, AB and nothing, all three texts travel, carried is
        // 3 and last is 5, so Zeile becomes 3.
        texts << rows[row].key;
        last = row;
        if (!rows[row].key.isEmpty()) carried = row;
    }
    if (texts.isEmpty()) return {};
    VonList = column;
    // The row whose code the drop takes is the one a move empties, so that a teacher never
    // ends up in two rows.
    Zeile = carried >= 0 ? carried : last;
    return texts;
}

bool SlotBoard::dropOnColumn(int column, int row, const QStringList& texts) {
    QString code;
    for (const QString& text : texts)
        if (!text.isEmpty()) code = text;
    // The target must be free, so a teacher dropped on his own row is refused before the source is
    // emptied below.
    if (code.isEmpty() || !takesTeacher(column, row)) return false;
    Slot& slot = columns[size_t(column)].rows[row];
    slot.key = slot.teacher = code;
    // A teacher from the list adds a step; a move between columns leaves the number of
    // assignments, and thus the figure, alone.
    if (VonList < 0) {
        addToFigure(Zeile, step());
    } else if (VonList < kColumns && Zeile >= 0 && Zeile < columns[size_t(VonList)].rows.size()) {
        Slot& source = columns[size_t(VonList)].rows[Zeile];
        source.key.clear();
        source.teacher.clear();
    }
    return true;
}

bool SlotBoard::dropOnTeacherList() {
    if (VonList < 0 || VonList >= kColumns) return false;
    QList<Slot>& rows = columns[size_t(VonList)].rows;
    if (Zeile < 0 || Zeile >= rows.size()) return false;
    Slot& slot = rows[Zeile];
    if (!slot.key.isEmpty()) {
        // The first matching code gives the step back; a code missing from the list still has its
        // row emptied.
        for (int r = 0; r < teachers.size(); ++r)
            if (teachers[r].code.compare(slot.key, Qt::CaseInsensitive) == 0) {
                addToFigure(r, -step());
                break;
            }
    }
    slot.key.clear();
    slot.teacher.clear();
    return true;
}
