#include "supervision/TeacherBlocks.h"

#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QSet>

using globalsModule::g;

namespace TeacherBlocks {

Side currentSide(bool oral) {
    Side side;
    side.oral = oral;
    if (oral) {
        side.days = g.mTage;
        const qint64 last = std::min<qint64>(g.mZeitenAnz, g.mZeiten.size() - 1);
        for (qint64 j = 0; j <= last; ++j) side.times << g.mZeiten[j];
    } else {
        side.days = g.sTage;
        side.times = g.ZeitenA;
    }
    return side;
}

Labels columnLabels(const QStringList& days) {
    Labels labels;
    for (int l = 0; l < kColumns && l < days.size(); ++l) {
        if (days[l].isEmpty()) continue;
        labels.texts[l] = days[l];
        ++labels.shown;
    }
    for (int i = labels.shown; i < kColumns; ++i) labels.texts[i].clear();
    return labels;
}

qint64 dayCount(const QStringList& days) {
    return std::count_if(days.begin(), days.end(), [](const QString& d) { return !d.isEmpty(); });
}

QString dayOfLabel(const QString& label) {
    const QDate day = DatumZeit::readDay(label);
    return day.isValid() ? DatumZeit::dayText(day) : label;
}

namespace {

void reportReadError() {
    Dialogs::message(QStringLiteral("Datenbankfehler: ") + g.PruefungDB.errorMessage());
}

bool readCounts(const QString& yearGroup, const QString& teacher, Counts& counts) {
    // One read for the three counts; header and member records each count once.
    db::Query q =
        g.PruefungDB.select(QStringLiteral("SELECT COUNT(CASE WHEN Ref = ? THEN 1 END) AS nRef, "
                                           "COUNT(CASE WHEN Korref = ? THEN 1 END) AS nKorref, "
                                           "COUNT(CASE WHEN Vors = ? THEN 1 END) AS nVors "
                                           "FROM Pruefungen WHERE Jahrgang = ?"),
                            {teacher, teacher, teacher, yearGroup});
    if (!q.next() || !q.ok()) return false;
    const auto shown = [&](const char* column) {
        const qint64 n = q.integer(QString::fromLatin1(column));
        return n > 0 ? QString::number(n) : QString();
    };
    counts.ref = shown("nRef");
    counts.korref = shown("nKorref");
    counts.vors = shown("nVors");
    return true;
}

bool readMarks(const Side& side, const QString& yearGroup, const QString& teacher, Marks& marks) {
    // Each day text and time value finds its first column and row.
    QHash<QString, int> columnOfDay;
    for (int i = 0; i < side.days.size(); ++i) {
        const QDate day = DatumZeit::readDay(side.days[i]);
        if (day.isValid() && !columnOfDay.contains(DatumZeit::dayText(day)))
            columnOfDay.insert(DatumZeit::dayText(day), i);
    }
    QHash<double, int> rowOfTime;
    for (int j = 0; j < side.times.size(); ++j) {
        const double value = DatumZeit::hhmmValue(side.times[j]);
        if (!rowOfTime.contains(value)) rowOfTime.insert(value, j);
    }

    Marks read(kColumns, QList<Mark>(side.times.size()));
    db::Query q = g.PruefungDB.select(QStringLiteral("SELECT Tag, vonZeit, Art FROM SperrungLehrer "
                                                     "WHERE Jahrgang = ? AND LehrerKuerzel = ?"),
                                      {yearGroup, teacher});
    while (q.next()) {
        const int i = columnOfDay.value(q.text(QStringLiteral("Tag")), -1);
        const int j = rowOfTime.value(DatumZeit::hhmmValue(q.text(QStringLiteral("vonZeit"))), -1);
        if (i < 0 || i >= kColumns || j < 0) continue;
        const QString kind = q.text(QStringLiteral("Art"));
        Mark& mark = read[i][j];
        if (kind.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            mark.selected = true;
        else if (side.oral && kind.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
            mark.italic = true;
        else
            mark.bold = true;
    }
    if (!q.isValid() || !q.ok()) return false;
    marks = read;
    return true;
}

}  // namespace

bool readTeachers(QList<Teacher>& teachers) {
    teachers.clear();
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT LehrerName, LehrerKuerzel FROM Lehrer ORDER BY rowid"));
    while (q.next())
        teachers.append(
            {q.text(QStringLiteral("LehrerName")), q.text(QStringLiteral("LehrerKuerzel"))});
    if (q.isValid() && q.ok()) return true;
    teachers.clear();
    reportReadError();
    return false;
}

TeacherView teacherView(const Side& side, const QString& yearGroup, const QString& teacher) {
    TeacherView view;
    view.marks = Marks(kColumns, QList<Mark>(side.times.size()));
    if ((side.oral && !readCounts(yearGroup, teacher, view.counts)) ||
        !readMarks(side, yearGroup, teacher, view.marks))
        reportReadError();
    return view;
}

QString refusal(const QString& teacher) {
    // Blocks of an empty teacher code would refuse every exam with an empty committee place.
    if (teacher.isEmpty()) return QStringLiteral("Bitte zuerst einen Lehrer auswählen.");
    return {};
}

bool storeManualBlocks(const QString& yearGroup, const QString& teacher, const QString& day,
                       const QStringList& times) {
    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("DELETE FROM SperrungLehrer "
                             "WHERE Tag = ? AND LehrerKuerzel = ? AND Art = 'S'"),
              {day, teacher});

    // The blocks left on that day, of every kind and year group; a stored slot counts too.
    QSet<QString> taken;
    db::Query q = unit.select(
        QStringLiteral("SELECT vonZeit FROM SperrungLehrer WHERE LehrerKuerzel = ? AND Tag = ?"),
        {teacher, day});
    while (unit.next(q)) taken.insert(q.text(QStringLiteral("vonZeit")));

    qint64 number =
        unit.nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
    db::Query insert = g.PruefungDB.prepare(
        QStringLiteral("INSERT INTO SperrungLehrer "
                       "(SperrNummer, Jahrgang, LehrerKuerzel, Tag, vonZeit, Raum, Art) "
                       "VALUES (?, ?, ?, ?, ?, '', 'S')"));
    if (unit.ok() && !insert.isValid()) unit.fail();
    for (const QString& time : times) {
        if (!unit.ok()) break;
        if (taken.contains(time)) {
            Dialogs::message(QStringLiteral("Überschneidung: Sperrung und Termin: ") + day +
                             QStringLiteral(", ") + time);
            continue;
        }
        insert.reset();
        insert.bindAll({number, yearGroup, teacher, day, time});
        if (!insert.exec()) {
            unit.fail();
            break;
        }
        taken.insert(time);
        ++number;
    }
    return unit.commit();
}

}  // namespace TeacherBlocks
