#include "oral/ExamBlock.h"

#include "oral/ExamList.h"
#include "shell/Database.h"
#include "shell/ExamIdentity.h"
#include "shell/ExamRecord.h"
#include "shell/globalsModule.h"

#include <algorithm>
#include <vector>

namespace oral {

using globalsModule::ExamRecord;
using globalsModule::g;

namespace {

const QString kFiller = QStringLiteral("***********");

// What a block shows in cell 3, row by row, and which of its rows name a further member.
struct BlockText {
    QStringList lines;
    std::vector<bool> nameRows;
};

// The elements of the display record whose members the block names: member 1 always; a
// sequence has at most three members, a group up to five, and the further members count only
// when member 2 is there.
QList<int> drawnMembers(const DisplayRecord& data, bool sequence) {
    const auto present = [&](int element) { return data[size_t(element)].toLongLong() > 0; };
    QList<int> members{3};
    if (!present(4)) return members;
    if (sequence) {
        members << 4;
        if (present(5)) members << 5;
    } else {
        for (int k = 4; k <= 7; ++k)
            if (present(k)) members << k;
    }
    return members;
}

// The texts of a block of rows rows: a sequence one sub-block of L rows per member (spare rows
// keep the filler), any other exam its name rows, subject and committee text one below the
// other. A text that would pass the block (or a member's sub-block) is left out.
BlockText blockText(const DisplayRecord& data, bool sequence, const QList<int>& members,
                    qint64 rows, const QHash<qint64, QString>& names) {
    BlockText text{QStringList(rows, kFiller), std::vector<bool>(size_t(rows), false)};
    const auto put = [&](qint64 at, const QString& line, qint64 end) {
        if (at < std::min(end, rows)) text.lines[at] = line;
    };
    const auto name = [&](int element) { return names.value(data[size_t(element)].toLongLong()); };
    const qint64 L = g.mLaenge + g.berat.value(1);
    if (sequence && L >= 1) {
        for (qsizetype m = 0; m < members.size(); ++m) {
            const qint64 base = m * L;
            put(base, name(members[m]), base + L);
            put(base + 1, data[1], base + L);
            put(base + 2, data[2], base + L);
            if (m > 0 && base < rows) text.nameRows[size_t(base)] = true;
        }
        return text;
    }
    qint64 at = 0;
    for (const int m : members) {
        if (at > 0 && at < rows) text.nameRows[size_t(at)] = true;
        put(at++, name(m), rows);
    }
    put(at++, data[1], rows);
    put(at, data[2], rows);
    return text;
}

// Writes the block's cells: the number on every row, the span on the first and the offset on
// the others, the texts; the first row bold, and the further members' names.
void fillRows(RoomColumn& column, qint64 start, const DisplayRecord& data, const BlockText& text) {
    const qint64 last = std::min<qint64>(start + text.lines.size() - 1, column.rowCount() - 1);
    for (qint64 r = start; r <= last; ++r) {
        auto& cells = column.rows[r].cells;
        cells[0].text = data[0];
        cells[1].text =
            r == start ? QString::number(data[9].toLongLong()) : QString::number(start - r);
        cells[3].text = text.lines[r - start];
        for (Cell& cell : cells) cell.bold = r == start;
        if (text.nameRows[size_t(r - start)]) cells[3].bold = true;
    }
}

}  // namespace

QString drawnColumns() {
    return QStringLiteral(
               "PruefNummer, Fach, Ref, Korref, Vors, PruefNrSch1, PruefNrSch2, PruefNrSch3, "
               "PruefNrSch4, PruefNrSch5, PruefArt, PLaenge, BLaenge, ") +
           globalsModule::examIdentity().columns();
}

void LeseDatenPruefung(const db::Query& record, DisplayRecord& data) {
    const qint64 number = record.integer(QStringLiteral("PruefNummer"));
    const qint64 first = record.integer(QStringLiteral("PruefNrSch1"));
    data[0] = QString::number(number);
    data[1] = record.text(QStringLiteral("Fach"));
    data[2] =
        committeeText(record.text(QStringLiteral("Ref")), record.text(QStringLiteral("Korref")),
                      record.text(QStringLiteral("Vors")));
    data[3] = QString::number(first != 0 ? first : number);
    for (int k = 2; k <= 5; ++k)
        data[size_t(k + 2)] =
            QString::number(record.integer(QStringLiteral("PruefNrSch%1").arg(k)));
    data[8] = QString::number(record.integer(QStringLiteral("PruefArt")));
    data[9] = QString::number(record.integer(QStringLiteral("PLaenge")) +
                              record.integer(QStringLiteral("BLaenge")));
}

QList<qint64> memberNumbers(const DisplayRecord& data) {
    QList<qint64> numbers{data[3].toLongLong()};
    for (int k = 4; k <= 7; ++k)
        if (data[size_t(k)].toLongLong() > 0) numbers << data[size_t(k)].toLongLong();
    return numbers;
}

QList<qint64> drawBlock(RoomColumn& column, qint64 start, const DisplayRecord& data,
                        const QHash<qint64, QString>& names) {
    const bool sequence = ExamRecord::isSequenceKind(data[8].toLongLong());
    const QList<int> members = drawnMembers(data, sequence);
    // A span below 1 still draws its first row, so that the exam stays visible and stored.
    const qint64 rows = std::max<qint64>(data[9].toLongLong(), 1);
    fillRows(column, start, data, blockText(data, sequence, members, rows, names));
    QList<qint64> named;
    for (const int m : members) named << data[size_t(m)].toLongLong();
    return named;
}

}  // namespace oral
