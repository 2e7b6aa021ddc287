/*
 * Prints four overviews of the oral exams: the duties of each teacher, the busy slots of the rooms
 * by day, and two lists of rooms by subject. Each document routine runs its database reads first
 * and gives back nothing when one fails, so no page is begun on partial data. It then turns the
 * rows into plain lists and hands copies of them to a painting function, which walks them with a
 * running y and turns the page when the next row would pass the end. Slot times, exam length and
 * titles depend on the shared g, part of which is read only while painting.
 */
#include "printing/OralOverviews.h"

#include "printing/GermanDate.h"
#include "printing/PageFlow.h"
#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/ExamRecord.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <algorithm>

using globalsModule::g;

namespace printing {

// Teacher deployment

std::optional<QList<TeacherLoad>> readTeacherLoads(const QStringList& teachers) {
    // Merges the results of four queries by teacher code. A code found by one query only keeps 0
    // in the other fields.
    QHash<QString, TeacherLoad> byCode;
    const auto count = [&](const QString& sql, const QVariantList& values,
                           qint64 TeacherLoad::*field) {
        const auto rows = db::readRows(g.PruefungDB, sql, values, [](const db::Query& q) {
            return std::pair{q.text(QStringLiteral("code")), q.integer(QStringLiteral("n"))};
        });
        if (!rows) return false;
        for (const auto& [code, n] : *rows) byCode[code].*field = n;
        return true;
    };
    // One row per exam: a group counts once (its header), a sequence once per member.
    const QString exams =
        QStringLiteral("SELECT %1 AS code, count(*) AS n FROM Pruefungen WHERE Jahrgang = ? AND ") +
        globalsModule::ExamRecord::dutyCondition() + QStringLiteral(" GROUP BY %1");
    // The && chain stops at the first failed read. arg() puts the column name into both places of
    // the exam query, because a bound value can stand for data but not for a column.
    const bool read =
        count(QStringLiteral("SELECT LehrerKuerzel AS code, count(*) AS n FROM SperrungLehrer "
                             "WHERE Art = 'am' OR Art = 'v' GROUP BY LehrerKuerzel"),
              {}, &TeacherLoad::aufs) &&
        count(exams.arg(QStringLiteral("Ref")), {g.Jhrg}, &TeacherLoad::ref) &&
        count(exams.arg(QStringLiteral("Korref")), {g.Jhrg}, &TeacherLoad::korref) &&
        count(exams.arg(QStringLiteral("Vors")), {g.Jhrg}, &TeacherLoad::vors);
    if (!read) return std::nullopt;
    QList<TeacherLoad> loads;
    // value() gives zeros for a teacher without rows, so the result keeps the length and order of
    // teachers. DruckeEinsatz relies on this when it uses one index for both.
    for (const QString& teacher : teachers) loads << byCode.value(teacher);
    return loads;
}

// The minutes get no leading zero: 125 minutes give 125 / 60 = 2 and 125 % 60 = 5, so "2h 5'".
QString duration(qint64 minutes) {
    return QString::number(minutes / 60) + QStringLiteral("h ") + QString::number(minutes % 60) +
           QLatin1Char('\'');
}

namespace {

// The x positions of the vertical rules, counted from the left margin. The name column lies
// between the first two, followed by four pairs of a count and a time column. Pair r has its count
// between entries 2r + 1 and 2r + 2 and its time up to entry 2r + 3, so the last pair (r = 3) uses
// 460, 490 and 540.
const QList<int> kLoadRules{20, 220, 250, 300, 330, 380, 410, 460, 490, 540};

void loadHead(PageFlow& f, int L) {
    f.centred(L + 20, L + 540, 40,
              g.AbiOk ? QStringLiteral("Einsatz im mündlichen Abitur ") + QString::number(g.Jahr)
                      : QStringLiteral("Einsatz in den Präsentationsprüfungen"));
    const QStringList heads{"Ref.", "Zeit", "Kor.", "Zeit", "Vors.", "Zeit", "Aufs.", "Zeit"};
    for (int c = 0; c < 8; ++c)
        f.centred(L + kLoadRules[c + 1], L + kLoadRules[c + 2], 80, heads[c]);
    f.line(L + 20, 82, L + 540, 82);
    f.line(L + 20, 60, L + 540, 60);
}

// Called after the rows of a page, since only then is it known how far down the vertical rules
// must reach.
void closeLoadPage(PageFlow& f, int L, int bottom) {
    for (const int x : kLoadRules) f.line(L + x, 60, L + x, bottom);
}

}  // namespace

Drucken::Prepared DruckeEinsatz(const OralSelection& s) {
    const QStringList& teachers = s.LehrerList.texts;
    const std::optional<QList<TeacherLoad>> loads = readTeacherLoads(teachers);
    if (!loads) return std::nullopt;
    QStringList onDuty;
    QList<TeacherLoad> dutyLoads;
    for (qsizetype i = 0; i < teachers.size(); ++i)
        if ((*loads)[i].hasDuty()) {
            onDuty << teachers[i];
            dutyLoads << (*loads)[i];
        }
    const std::optional<Names> names = teacherNames(onDuty);
    if (!names) return std::nullopt;
    QStringList shown;
    for (const QString& code : onDuty) shown << names->value(code);

    return Drucken::Document(
        [L = int(s.RandLinks()), shown, dutyLoads](QPainter*& gr, int pageWidth, int pageHeight) {
            // Every y is from the page top; only the left margin moves the table.
            PageFlow f(gr, pageWidth, pageHeight, pageHeight - 80, 100);
            f.start(12);
            loadHead(f, L);
            int y = 80;
            int bottom = 82;
            // The length of an exam in slots times the minutes of a slot. This general length is
            // used for each exam counted: 3 exams of 4 slots at 5 minutes show 3 * 20 = 60
            // minutes, "1h 0'".
            const qint64 examMinutes = g.mLaenge * g.Raster;
            for (qsizetype i = 0; i < dutyLoads.size(); ++i) {
                const TeacherLoad& load = dutyLoads[i];
                // y moves before the test, so at a page change it already stands on the row that
                // did not fit. The old page is therefore closed at bottom, and y goes back to 100,
                // the first row under a head.
                y += 20;
                if (y > f.end()) {
                    closeLoadPage(f, L, bottom);
                    if (!f.newPage(12)) return;
                    loadHead(f, L);
                    y = 100;
                }
                f.cell(L + 25, L + kLoadRules[1] - 2, y, shown[i]);
                const qint64 counts[] = {load.ref, load.korref, load.vors, load.aufs};
                // Supervision is counted in slots, so its unit is one slot and not an exam's
                // length. The order must match counts and the heads.
                const qint64 unit[] = {examMinutes, examMinutes, examMinutes, g.Raster};
                for (int r = 0; r < 4; ++r) {
                    if (counts[r] <= 0) continue;
                    f.centred(L + kLoadRules[2 * r + 1], L + kLoadRules[2 * r + 2], y,
                              QString::number(counts[r]));
                    f.centred(L + kLoadRules[2 * r + 2], L + kLoadRules[2 * r + 3], y,
                              duration(counts[r] * unit[r]));
                }
                f.line(L + 20, y + 2, L + 540, y + 2);
                bottom = y + 2;
            }
            closeLoadPage(f, L, bottom);
        },
        s.laidOutTo(540));
}

// Room occupancy

namespace {

qsizetype headIndex(const QStringList& heads, const QString& room) {
    for (qsizetype k = 0; k < heads.size(); ++k)
        if (heads[k].compare(room, Qt::CaseInsensitive) == 0) return k;
    return -1;
}

void appendOnce(QStringList& heads, const QString& room) {
    if (headIndex(heads, room) < 0) heads << room;
}

}  // namespace

Occupancy occupancyGrid(const QStringList& rooms, const Couplings& couplings) {
    Occupancy grid;
    // mZeitenAnz is the index of the last slot, not a count, and the list may be shorter. With an
    // empty list last is -1 and the grid has no slots.
    const qint64 last = std::min<qint64>(g.mZeitenAnz, g.mZeiten.size() - 1);
    for (qint64 j = 0; j <= last; ++j) grid.times << g.mZeiten[j];
    for (const QString& room : rooms) {
        const Coupling c = couplings.value(room);
        if (c.pruefRaum.isEmpty()) {
            appendOnce(grid.heads, room);
        } else if (grid.heads.isEmpty()) {
            // A coupling that opens the grid has its exam room on the left; later ones put the
            // deliberation room first. Exam rooms 101 and 103 with deliberation rooms 102 and 104
            // give the heads 101, 102, 104, 103.
            grid.heads << c.pruefRaum << c.beratungsRaum;
        } else {
            appendOnce(grid.heads, c.beratungsRaum);
            appendOnce(grid.heads, c.pruefRaum);
        }
    }
    grid.cells = QList<QStringList>(grid.heads.size(), QStringList(grid.times.size()));
    return grid;
}

void EintragRaum(Occupancy& grid, const Couplings& couplings, const QString& room,
                 const QString& time, const QString& subject, qint64 span) {
    const Coupling c = couplings.value(room);
    const bool coupled = !c.beratungsRaum.isEmpty();
    // Compares the texts exactly, so the time must be spelled as in the grid. DruckeRaumbelegung
    // passes it through Zeitkorrekt before it calls this.
    const qsizetype first = grid.times.indexOf(time);
    if (first < 0) return;
    // end is one past the last slot marked. With 10 slots, first = 8 and span = 4, the sum 12 is
    // cut to 10, so slots 8 and 9 are marked. A negative span counts as 0.
    const qsizetype end = std::min<qsizetype>(grid.times.size(), first + std::max<qint64>(0, span));
    const auto mark = [&](const QString& head, const QString& text) {
        const qsizetype k = headIndex(grid.heads, head);
        if (k < 0) return;
        for (qsizetype r = first; r < end; ++r) grid.cells[k][r] = text;
    };
    mark(coupled ? c.pruefRaum : room, subject);
    if (coupled) mark(c.beratungsRaum, QStringLiteral("X"));
}

namespace {

// Room columns to a page: 16 fit inside the rules.
constexpr qsizetype kOccupancyColumns = 16;

// The pages of one day's grid: 16 room columns to a page, and the slot rows that fit above
// the page end, each page under the title and its column heads.
// False when the printer stopped.
[[nodiscard]] bool paintOccupancy(PageFlow& f, int T, int L, const QString& day,
                                  const Occupancy& grid, bool firstOfDocument) {
    const qsizetype slotCount = grid.times.size();
    bool first = firstOfDocument;
    // The test for 0 lets the loop run once when there are no rooms, so such a day still gets its
    // title. 20 rooms give two runs, with 16 and 4 columns.
    for (qsizetype from = 0; from == 0 || from < grid.heads.size(); from += kOccupancyColumns) {
        const qsizetype columns = std::min(kOccupancyColumns, grid.heads.size() - from);
        qsizetype row = 0;
        do {
            if (!first && !f.newPage(12)) return false;
            first = false;
            f.size(12);
            f.cell(L + 30, L + 550, T + 39,
                   QStringLiteral("Raumbelegung in den Prüfungen am : ") + day);
            f.size(double(g.FontSize));
            for (qsizetype k = 1; k <= columns; ++k)
                f.centred(L + 30 + 30 * int(k), L + 60 + 30 * int(k), T + 63,
                          grid.heads[from + k - 1]);
            f.line(L + 30, T + 64, L + 550, T + 64);
            f.line(L + 30, T + 66, L + 550, T + 66);
            int n = 0;
            // n counts the rows on this page, row those of the whole day. The first row of a page
            // is drawn without testing whether it fits, so each page takes at least one row and
            // the outer loop must end.
            for (; row < slotCount; ++row, ++n) {
                const int y = T + 80 + 14 * n;
                // The rules close 16 below the last row: they too stay on the printable page.
                if (n > 0 && (y > f.end() || y + 16 > f.pageBottom())) break;
                f.cell(L + 30, L + 60, y, grid.times[row]);
                for (qsizetype k = 1; k <= columns; ++k)
                    f.centred(L + 30 + 30 * int(k), L + 60 + 30 * int(k), y,
                              grid.cells[from + k - 1][row]);
                f.line(L + 30, y + 2, L + 550, y + 2);
            }
            // n is already one past the last row drawn, so after 3 rows the last one stands at T +
            // 108 and the rules end at T + 124.
            const int bottom = T + 82 + 14 * n;
            // With the first column's rule 2 further right this makes a double line after the
            // times. The loop runs to columns + 1 to close the last column.
            f.line(L + 58, T + 46, L + 58, bottom);
            for (qsizetype k = 1; k <= columns + 1; ++k)
                f.line(L + 30 + 30 * int(k), T + 46, L + 30 + 30 * int(k), bottom);
        } while (row < slotCount);
    }
    return true;
}

struct Placed {
    QString time, subject;
    qint64 span = 0;
};

}  // namespace

Drucken::Prepared DruckeRaumbelegung(const OralSelection& s) {
    std::optional<Couplings> couplings = readCouplings();
    if (!couplings) return std::nullopt;
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT Raum, Tag, Zeit, Fach, PLaenge, BLaenge FROM Pruefungen "
                       "WHERE Jahrgang = ? ORDER BY Zeit, rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            // The room counts as busy for both lengths together. A sum of 0 would mark no slot, so
            // the general exam length takes its place.
            qint64 span =
                q.integer(QStringLiteral("PLaenge")) + q.integer(QStringLiteral("BLaenge"));
            if (span == 0) span = g.mLaenge;
            return std::pair{
                std::pair{q.text(QStringLiteral("Raum")), q.text(QStringLiteral("Tag"))},
                Placed{DatumZeit::Zeitkorrekt(q.text(QStringLiteral("Zeit"))),
                       q.text(QStringLiteral("Fach")), span}};
        });
    if (!rows) return std::nullopt;
    // The room is kept as recorded, which may be the name of a coupling. Each list stays in the
    // order of the query, so in a shared slot the exam read later replaces the earlier one.
    QHash<std::pair<QString, QString>, QList<Placed>> byRoomDay;
    for (const auto& [roomDay, placed] : *rows) byRoomDay[roomDay] << placed;

    const QStringList rooms = s.ListRaum.chosen();
    const Occupancy empty = occupancyGrid(rooms, *couplings);
    QList<std::pair<QString, Occupancy>> days;
    for (const QString& row : s.ListTage.chosen()) {
        const QString day = normalDay(row);
        Occupancy grid = empty;
        // Rooms are entered in the order of the selection. When a room is chosen both by itself
        // and through a coupling, the later entry shows in a shared slot.
        for (const QString& room : rooms)
            for (const Placed& p : byRoomDay.value({room, day}))
                EintragRaum(grid, *couplings, room, p.time, p.subject, p.span);
        days.append({day, grid});
    }
    return Drucken::Document(
        [T = int(s.RandOben()), L = int(s.RandLinks()), days](QPainter*& gr, int pageWidth,
                                                              int pageHeight) {
            PageFlow f(gr, pageWidth, pageHeight, pageHeight - 80, T + 30);
            f.start(12);
            bool firstDay = true;
            for (const auto& [day, grid] : days) {
                if (!paintOccupancy(f, T, L, day, grid, firstDay)) return;
                firstDay = false;
            }
        },
        s.laidOutTo(550));
}

// Rooms per subject

namespace {

// Draws the title and the two column heads; returns the top of the column rule.
int twoColumnHead(PageFlow& f, int L, int y, const QString& title, const QString& first,
                  const QString& second, int firstX) {
    f.size(16);
    f.cell(L + 35, L + 550, y, title);
    f.size(12);
    y += 30;
    f.cell(L + firstX, L + 203, y, first);
    f.cell(L + 205, L + 550, y, second);
    f.line(L + 30, y + 4, L + 550, y + 4);
    // y has grown by 30 here, so the column rule starts 10 below the y passed in: 130 gives 140.
    // The caller's own y is unchanged, and it must add 50 to reach the first row.
    return y - 20;
}

QString prepRoomsTitle() {
    if (g.AbiOk)
        return QStringLiteral("Vorbereitungsräume im mündlichen Abitur ") + QString::number(g.Jahr);
    if (g.SEKIOk)
        return QStringLiteral("Vorbereitungsräume mündliche Prüfungen ") + QString::number(g.Jahr);
    return QStringLiteral("Vorbereitungsräume - Präsentationsprüfungen");
}

}  // namespace

Drucken::Prepared DruckeVorbRaeume(const OralSelection& s) {
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT DISTINCT Fach, VorbRaum FROM Pruefungen WHERE Jahrgang = ? "
                       "ORDER BY Fach, VorbRaum"),
        {g.Jhrg}, [](const db::Query& q) {
            return std::pair{q.text(QStringLiteral("Fach")), q.text(QStringLiteral("VorbRaum"))};
        });
    if (!rows) return std::nullopt;
    QStringList subjects;  // in code order
    QHash<QString, QStringList> rooms;
    for (const auto& [subject, room] : *rows) {
        // A look at the last subject is enough because the query sorts by subject. A subject whose
        // room is empty still enters the list.
        if (subjects.isEmpty() || subjects.last() != subject) subjects << subject;
        if (!room.isEmpty()) rooms[subject] << room;
    }
    subjects.removeAll(QString());
    const std::optional<Names> names = subjectNames(subjects);
    if (!names) return std::nullopt;

    // One line per room, the subject's name on its first.
    QList<std::pair<QString, QString>> lines;
    for (const QString& subject : subjects) {
        const QStringList& own = rooms[subject];
        // value(0) is empty for a subject without rooms, which still gets its line. Rooms 12 and
        // 14 give two lines: the name with 12, then an empty name with 14.
        lines.append({names->value(subject), own.value(0)});
        for (qsizetype i = 1; i < own.size(); ++i) lines.append({QString(), own[i]});
    }
    const bool any = !rows->isEmpty();

    return Drucken::Document(
        [T = int(s.RandOben()), L = int(s.RandLinks()), lines, any](QPainter*& gr, int pageWidth,
                                                                    int pageHeight) {
            PageFlow f(gr, pageWidth, pageHeight, pageHeight - 80, T + 30);
            f.start(12);
            if (!any) return;
            const auto head = [&] {
                return twoColumnHead(f, L, T + 30, prepRoomsTitle(), QStringLiteral("Fach"),
                                     QStringLiteral("Vorbereitungsraum"), 35);
            };
            int ruleTop = head();
            int y = T + 80;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // y moves before a row is drawn, so after the loop it still stands on the last row
                // and the rule ends at y + 2. At a page change it is one step ahead, hence the 18
                // taken off.
                if (i > 0) y += 18;
                if (y > f.end() && i > 0) {
                    f.line(L + 195, ruleTop, L + 195, y - 18 + 2);
                    if (!f.newPage(12)) return;
                    ruleTop = head();
                    y = T + 80;
                }
                f.cell(L + 35, L + 203, y, lines[i].first);
                f.cell(L + 205, L + 550, y, lines[i].second);
            }
            f.line(L + 195, ruleTop, L + 195, y + 2);
        },
        s.laidOutTo(550));
}

// Repeats the whole room list under each subject. The subjects come from the exams of all year
// groups, not just the current one.
Drucken::Prepared DruckeRaumUb(const OralSelection& s) {
    struct Room {
        QString exam, deliberation;
    };
    const auto subjects = db::readRows(
        g.PruefungDB, QStringLiteral("SELECT DISTINCT Fach FROM Pruefungen ORDER BY Fach"), {},
        [](const db::Query& q) { return q.text(QStringLiteral("Fach")); });
    if (!subjects) return std::nullopt;
    const auto rooms = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT RaumName, RaumP, RaumB FROM PruefRaeume WHERE RaumKuerzel = 'm' "
                       "ORDER BY RaumName, rowid"),
        {}, [](const db::Query& q) {
            const QString exam = q.text(QStringLiteral("RaumP"));
            return Room{exam.isEmpty() ? q.text(QStringLiteral("RaumName")) : exam,
                        q.text(QStringLiteral("RaumB"))};
        });
    if (!rooms) return std::nullopt;

    return Drucken::Document(
        [T = int(s.RandOben()), L = int(s.RandLinks()), subjects = *subjects, rooms = *rooms](
            QPainter*& gr, int pageWidth, int pageHeight) {
            PageFlow f(gr, pageWidth, pageHeight, pageHeight - 80, T + 30);
            f.start(12);
            int y = T + 30;
            for (const QString& subject : subjects) {
                // A block starts on a new page when its heads and first row would pass the page
                // end.
                if (f.used() && y + 50 > f.end()) {
                    if (!f.newPage(12)) return;
                    y = T + 30;
                }
                // Draws at the current y and moves it on to the first row. On a new page y must
                // therefore be reset before head() is called.
                const auto head = [&] {
                    const int top = twoColumnHead(
                        f, L, y, QStringLiteral("Prüfungs- und Besprechungsräume"),
                        QStringLiteral("Prüfungsraum"), QStringLiteral("Besprechungsraum"), 35);
                    y += 50;
                    return top;
                };
                int ruleTop = head();
                for (const Room& room : rooms) {
                    if (y > f.end()) {
                        // y is raised after each row here, so it stands 18 below the last one and
                        // y - 16 lies 2 below that row, just under its text.
                        f.line(L + 195, ruleTop, L + 195, y - 16);
                        if (!f.newPage(12)) return;
                        y = T + 30;
                        ruleTop = head();
                    }
                    f.cell(L + 5, L + 34, y, subject);
                    f.cell(L + 35, L + 203, y, room.exam);
                    f.cell(L + 205, L + 550, y, room.deliberation);
                    y += 18;
                }
                f.line(L + 195, ruleTop, L + 195, y - 16);
                y += 24;
            }
        },
        s.laidOutTo(550));
}

}  // namespace printing
