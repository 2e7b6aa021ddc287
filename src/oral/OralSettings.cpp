#include "oral/OralSettings.h"

#include "oral/ExamSettings.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/ExamRecord.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace oral {

using globalsModule::ExamRecord;
using globalsModule::g;
using globalsModule::visitExamRecords;

namespace {

// Column, and the message for minutes off the grid, of each deliberation field.
struct Deliberation {
    const char* column;
    const char* offGrid;
};
// clang-format off
const Deliberation kDeliberations[6] = {
    {"Berat1",  "Beratungszeit für Einzelprüfung ist ungültig. Das Raster wurde nicht beachtet."},
    {"Berat2",  "Die Beratungszeit für Zweierprüfung ist ungültig. Das Raster wurde nicht beachtet."},
    {"Berat3",  "Die Beratungszeit für Dreierprüfung ist ungültig. Das Raster wurde nicht beachtet."},
    {"Berat4",  "Die Beratungszeit für Viererprüfung ist ungültig. Das Raster wurde nicht beachtet."},
    {"Berat5",  "Die Beratungszeit für Fünferprüfung ist ungültig. Das Raster wurde nicht beachtet."},
    {"BeratPP", "Die Beratungszeit für Präsentationsprüfung ist ungültig. Das Raster wurde nicht beachtet."},
};
// clang-format on

// The slots from the day start to the day end, both on the new grid; an end before the start
// gives none.
void rebuildDayGrid() {
    g.mZeitenAnz = std::max<qint64>(DatumZeit::ZeitnachNr(g.mEnde) - 1, -1);
    g.mZeiten.resize(g.mZeitenAnz + 1);
    for (qint64 i = 0; i <= g.mZeitenAnz; ++i) g.mZeiten[i] = DatumZeit::NrnachZeit(i + 1);
}

}  // namespace

namespace {

// The settings as the save stores them, with the columns of the update and their values.
struct CheckedTimes {
    QString start, end;
    bool startRefused = false, endRefused = false;
    qint64 grid = 5;
    std::array<qint64, 6> units{};  // the deliberations in grid units
    qint64 lengthUnits = 0;
    bool lengthRefused = false;
    QStringList columns;
    QVariantList values;

    void set(const QString& column, const QVariant& value) {
        columns << column;
        values << value;
    }
};

// The rowid and stored exam length of the year group's row; nothing when there is none (said
// so) or it could not be read (reported once).
std::optional<std::pair<qint64, qint64>> yearGroupRow() {
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT rowid, mLaenge FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"),
        {g.Jhrg}, [](const db::Query& q) { return std::pair(q.integer(0), q.integer(1)); });
    if (!rows) return std::nullopt;
    if (rows->isEmpty()) {
        Dialogs::message(QStringLiteral("Es sind keine Daten vorhanden."));
        return std::nullopt;
    }
    return rows->first();
}

// Start, end and grid. A start or end that is no time of day is not stored; the other values
// are.
void checkDayTimes(const TimeFields& fields, CheckedTimes& t, TimeSave& save) {
    t.start = fields.start.trimmed().isEmpty() ? QStringLiteral("08.00") : fields.start.trimmed();
    t.end = fields.end.trimmed().isEmpty() ? QStringLiteral("18.00") : fields.end.trimmed();
    t.grid = fields.grid == 10 || fields.grid == 15 ? fields.grid : 5;
    t.startRefused = !DatumZeit::isTimeOfDay(t.start);
    t.endRefused = !DatumZeit::isTimeOfDay(t.end);
    if (t.startRefused || t.endRefused) {
        Dialogs::message(DatumZeit::timeRefusal());
        save.ok = false;
    }
    t.set(QStringLiteral("Raster"), t.grid);
    if (!t.startRefused) t.set(QStringLiteral("mBeginn"), t.start);
    if (!t.endRefused) t.set(QStringLiteral("mEnde"), t.end);
}

// The deliberation times, each on the grid.
void checkDeliberations(CheckedTimes& t, TimeSave& save) {
    // A lower-secondary group on the 15-minute grid cannot be shown with less than 30 minutes.
    if (g.SEKIOk && t.grid == 15) {
        for (int i = 0; i < 5; ++i) {
            const qint64 minutes = globalsModule::leadingWholeNumber(save.deliberation[i]);
            if (minutes < 30)
                Dialogs::message(QStringLiteral(
                    "Die Beratungszeiten sind bei einem 15-Minuten-Raster nicht darstellbar."));
            save.deliberation[i] = QString::number(std::max<qint64>(minutes, 30));
        }
    }
    for (int i = 0; i < 6; ++i) {
        const qint64 minutes = globalsModule::leadingWholeNumber(save.deliberation[i]);
        t.set(QString::fromLatin1(kDeliberations[i].column), minutes);
        if (minutes % t.grid != 0) {
            Dialogs::message(QString::fromUtf8(kDeliberations[i].offGrid));
            save.ok = false;
        }
        t.units[i] = minutes / t.grid;
    }
}

// The exam length: at least two grid units in the Abitur, else not stored.
void checkLength(const TimeFields& fields, CheckedTimes& t, TimeSave& save) {
    t.lengthUnits = globalsModule::leadingWholeNumber(fields.length) / t.grid;
    t.lengthRefused = g.AbiOk && t.lengthUnits < 2;
    if (t.lengthRefused) {
        Dialogs::message(QStringLiteral("Die Prüfungsdauer ist nicht korrekt!"));
        save.ok = false;
    }
    if (!t.lengthRefused) t.set(QStringLiteral("mLaenge"), t.lengthUnits * t.grid);
}

// The shared values follow what was stored: a refused time or exam time keeps the stored one.
void takeStored(const CheckedTimes& t, qint64 storedLength) {
    if (!t.startRefused) g.mBeginn = t.start;
    if (!t.endRefused) g.mEnde = t.end;
    g.Raster = t.grid;
    for (int n = 1; n <= 5; ++n) g.berat[n] = t.units[n - 1];
    g.BeratPP = t.units[5];
    g.mLaenge = t.lengthRefused ? storedLength / t.grid : t.lengthUnits;
    rebuildDayGrid();
}

}  // namespace

TimeSave PruefDatenEintrag(const TimeFields& fields) {
    TimeSave save;
    save.deliberation = fields.deliberation;
    const auto row = examsettings::yearGroupChosen() ? yearGroupRow() : std::nullopt;
    if (!row) {
        save.ok = false;
        return save;
    }
    CheckedTimes t;
    checkDayTimes(fields, t, save);
    checkDeliberations(t, save);
    checkLength(fields, t, save);

    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("UPDATE Jahrgaenge SET ") + t.columns.join(QStringLiteral(" = ?, ")) +
                  QStringLiteral(" = ? WHERE rowid = ?"),
              t.values + QVariantList{row->first});
    if (!unit.commit()) return save;
    save.stored = true;
    takeStored(t, row->second);
    return save;
}

std::optional<OralLengths> oralLengths(qint64 kind, qint64 count, bool capGroups) {
    // A record without examinees becomes a single exam.
    if (count == 0) return OralLengths{1, 1, g.mLaenge, g.berat[1]};
    switch (kind) {
        case 1:
            return OralLengths{1, 1, g.mLaenge, g.berat[1]};
        case 2:
            return OralLengths{2, 1, g.mLaenge, g.BeratPP};
        case 3: {
            if (count < 1 || count > 5) return std::nullopt;
            qint64 exam = count * g.mLaenge;
            if (capGroups && g.SEKIOk && (g.Raster == 5 || g.Raster == 10))
                exam = std::min<qint64>(exam, 60 / g.Raster);
            return OralLengths{3, count, exam, g.berat[count]};
        }
        case 4:
            if (count < 1 || count > 5) return std::nullopt;
            return OralLengths{4, count, count * g.mLaenge, count * g.berat[1]};
        default:
            return std::nullopt;
    }
}

bool pushLengths() {
    db::UnitOfWork unit(g.PruefungDB);
    // Of a thousand records only what their lengths follow from, and only what is written kept.
    using Column = ExamRecord::Column;
    QList<std::pair<qint64, OralLengths>> writes;
    const bool read = visitExamRecords(QStringLiteral("Jahrgang = ?"), {g.Jhrg},
                                       {Column::RowId, Column::Kind, Column::Count},
                                       [&writes](const ExamRecord& r) {
                                           if (const auto l = oralLengths(r.kind, r.count, true))
                                               writes.append({r.rowid, *l});
                                       });
    if (!read) return unit.commit();
    if (writes.isEmpty()) {
        unit.rollback();
        return true;
    }
    db::Query update = g.PruefungDB.prepare(
        QStringLiteral("UPDATE Pruefungen SET PruefArt = ?, PAnzSch = ?, PLaenge = ?, BLaenge = ? "
                       "WHERE rowid = ?"));
    if (!update.isValid()) unit.fail();
    for (const auto& [rowid, l] : std::as_const(writes)) {
        if (!unit.ok()) break;
        update.bindAll({l.kind, l.count, l.exam, l.deliberation, rowid});
        if (!update.exec()) unit.fail();
        update.reset();
    }
    return unit.commit();
}

}  // namespace oral
