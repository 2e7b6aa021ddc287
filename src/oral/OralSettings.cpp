#include "oral/OralSettings.h"

#include "oral/ExamRecord.h"
#include "oral/ExamSettings.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace oral {

using globalsModule::g;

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

TimeSave PruefDatenEintrag(const TimeFields& fields) {
    TimeSave save;
    save.deliberation = fields.deliberation;
    if (!examsettings::yearGroupChosen()) {
        save.ok = false;
        return save;
    }
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT rowid, mLaenge FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"),
        {g.Jhrg}, [](const db::Query& q) { return std::pair(q.integer(0), q.integer(1)); });
    if (!rows || rows->isEmpty()) {
        // A row that could not be read has said so; only a missing one is no data.
        if (rows) Dialogs::message(QStringLiteral("Es sind keine Daten vorhanden."));
        save.ok = false;
        return save;
    }
    const auto [row, storedLength] = rows->first();

    const QString start =
        fields.start.trimmed().isEmpty() ? QStringLiteral("08.00") : fields.start.trimmed();
    const QString end =
        fields.end.trimmed().isEmpty() ? QStringLiteral("18.00") : fields.end.trimmed();
    const qint64 grid = fields.grid == 10 || fields.grid == 15 ? fields.grid : 5;
    // A start or end that is no time of day is not stored; the other values are.
    const bool startRefused = !DatumZeit::isTimeOfDay(start);
    const bool endRefused = !DatumZeit::isTimeOfDay(end);
    if (startRefused || endRefused) {
        Dialogs::message(DatumZeit::timeRefusal());
        save.ok = false;
    }

    // A lower-secondary group on the 15-minute grid cannot be shown with less than 30 minutes.
    if (g.SEKIOk && grid == 15) {
        for (int i = 0; i < 5; ++i) {
            const qint64 minutes = globalsModule::leadingWholeNumber(save.deliberation[i]);
            if (minutes < 30)
                Dialogs::message(QStringLiteral(
                    "Die Beratungszeiten sind bei einem 15-Minuten-Raster nicht darstellbar."));
            save.deliberation[i] = QString::number(std::max<qint64>(minutes, 30));
        }
    }

    // The columns stored, with their values.
    QStringList columns{QStringLiteral("Raster")};
    QVariantList values{grid};
    if (!startRefused) {
        columns << QStringLiteral("mBeginn");
        values << start;
    }
    if (!endRefused) {
        columns << QStringLiteral("mEnde");
        values << end;
    }
    std::array<qint64, 6> units{};
    for (int i = 0; i < 6; ++i) {
        const qint64 minutes = globalsModule::leadingWholeNumber(save.deliberation[i]);
        columns << QString::fromLatin1(kDeliberations[i].column);
        values << minutes;
        if (minutes % grid != 0) {
            Dialogs::message(QString::fromUtf8(kDeliberations[i].offGrid));
            save.ok = false;
        }
        units[i] = minutes / grid;
    }

    const qint64 lengthUnits = globalsModule::leadingWholeNumber(fields.length) / grid;
    const bool lengthRefused = g.AbiOk && lengthUnits < 2;
    if (lengthRefused) {
        Dialogs::message(QStringLiteral("Die Prüfungsdauer ist nicht korrekt!"));
        save.ok = false;
    }

    if (!lengthRefused) {
        columns << QStringLiteral("mLaenge");
        values << lengthUnits * grid;
    }
    values << row;

    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("UPDATE Jahrgaenge SET ") + columns.join(QStringLiteral(" = ?, ")) +
                  QStringLiteral(" = ? WHERE rowid = ?"),
              values);
    if (!unit.commit()) return save;
    save.stored = true;

    // The shared values follow what was stored: a refused time or exam time keeps the stored
    // one.
    if (!startRefused) g.mBeginn = start;
    if (!endRefused) g.mEnde = end;
    g.Raster = grid;
    for (int n = 1; n <= 5; ++n) g.berat[n] = units[n - 1];
    g.BeratPP = units[5];
    g.mLaenge = lengthRefused ? storedLength / grid : lengthUnits;
    rebuildDayGrid();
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
    const QList<ExamRecord> records =
        readExamRecords(QStringLiteral("Jahrgang = ?"), {g.Jhrg}).value_or(QList<ExamRecord>());
    if (!unit.ok()) return unit.commit();
    if (records.isEmpty()) {
        unit.rollback();
        return true;
    }
    db::Query update = g.PruefungDB.prepare(
        QStringLiteral("UPDATE Pruefungen SET PruefArt = ?, PAnzSch = ?, PLaenge = ?, BLaenge = ? "
                       "WHERE rowid = ?"));
    if (!update.isValid()) unit.fail();
    for (const ExamRecord& r : records) {
        if (!unit.ok()) break;
        const std::optional<OralLengths> l = oralLengths(r.kind, r.count, true);
        if (!l) continue;
        update.bindAll({l->kind, l->count, l->exam, l->deliberation, r.rowid});
        if (!update.exec()) unit.fail();
        update.reset();
    }
    return unit.commit();
}

}  // namespace oral
