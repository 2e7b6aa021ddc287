/*
 * Prints supervision tables per preparation room and day, either alone or each followed by
 * instructions and a list of hand-out times. The two document routines read exams and supervision
 * blocks, build one plan per room and day that has exams, and look up the names, all before
 * painting; a failed read ends the routine without a document. The painting then works from
 * captured copies and runs through paintPlans, which hands one PageFlow to the table painters.
 * These pass a running baseline y along and stop as soon as a new page cannot be added.
 */
#include "printing/PrepRoomPlans.h"

#include "printing/GermanDate.h"
#include "printing/PageFlow.h"
#include "printing/PrintNames.h"
#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Drucken.h"
#include "shell/ExamRecord.h"
#include "shell/globalsModule.h"

#include <QHash>

using globalsModule::g;

namespace printing {

QList<Shift> joinShifts(const QList<std::pair<QString, QString>>& blocks) {
    QList<Shift> shifts;
    for (const auto& [start, teacher] : blocks) {
        if (!shifts.isEmpty()) {
            Shift& last = shifts.last();
            if (DatumZeit::hhmmValue(start) == DatumZeit::hhmmValue(last.end) &&
                teacher.compare(last.teacher, Qt::CaseInsensitive) == 0) {
                // The end moves on from the old end, which equals this block's start, so a shift
                // of n blocks ends n steps after its begin.
                last.end = DatumZeit::Folgezeit(last.end, 1);
                continue;
            }
        }
        shifts.append({start, DatumZeit::Folgezeit(start, 1), teacher});
    }
    return shifts;
}

// Works on the text: splits at the first point, takes 30 from the minutes and borrows an hour when
// they fall below zero. "8.15" gives 15 - 30 = -15, so 45 minutes and hour 7, returned as "7.45";
// "9" first becomes "9.00" and ends as "8.30".
QString handOutTime(const QString& start) {
    QString t = start;
    if (!t.contains(QLatin1Char('.'))) t += QStringLiteral(".00");
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    qint64 hour = t.left(point).toLongLong();
    const QString minutesText = t.mid(point + 1);
    // A single digit after the point counts as tens, so "8.3" is 30 minutes and not 3; of longer
    // texts only the first two characters are read.
    qint64 minutes =
        minutesText.size() == 1 ? minutesText.toLongLong() * 10 : minutesText.left(2).toLongLong();
    minutes -= 30;
    if (minutes < 0) {
        minutes += 60;
        hour -= 1;
    }
    // The minutes are padded to two digits: "8.3" comes out as "8.00", not "8.0".
    return QString::number(hour) + QLatin1Char('.') +
           QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
}

namespace {

using globalsModule::ExamRecord;
using Key = std::pair<QString, QString>;  // preparation room, day

// What the plans print, read before painting.
struct PlanData {
    QHash<Key, QList<ExamRecord>> exams;                    // by Zeit
    QHash<Key, QList<std::pair<QString, QString>>> blocks;  // by vonZeit
    // Exam number to student number. Group exams list their members as exam numbers, and this
    // leads from there to a name.
    QHash<qint64, qint64> studentOfExam;
};

// Exams are read for the current year group in either case; the flag widens only the supervision
// blocks to all year groups.
[[nodiscard]] std::optional<PlanData> readPlanData(bool allYearGroupsBlocks) {
    const auto exams = globalsModule::readExamRecords(QStringLiteral("Jahrgang = ?"), {g.Jhrg},
                                                      QStringLiteral("Zeit, rowid"));
    if (!exams) return std::nullopt;
    const QString sql =
        QStringLiteral(
            "SELECT LehrerKuerzel, Tag, vonZeit, Raum FROM SperrungLehrer WHERE Art = "
            "'v'%1 ORDER BY vonZeit, rowid")
            .arg(allYearGroupsBlocks ? QString() : QStringLiteral(" AND Jahrgang = ?"));
    // The bound values follow the same flag as the SQL text: the year group is passed only when
    // the statement holds its placeholder.
    const auto blocks = db::readRows(
        g.PruefungDB, sql, allYearGroupsBlocks ? QVariantList{} : QVariantList{g.Jhrg},
        [](const db::Query& q) {
            return std::pair{Key{q.text(QStringLiteral("Raum")), q.text(QStringLiteral("Tag"))},
                             std::pair{q.text(QStringLiteral("vonZeit")),
                                       q.text(QStringLiteral("LehrerKuerzel"))}};
        });
    if (!blocks) return std::nullopt;
    PlanData d;
    for (const ExamRecord& e : *exams) {
        // Filled from all exams read, before any are left out of a plan, so that the members of a
        // group can still be resolved.
        d.studentOfExam.insert(e.number, e.student);
        d.exams[Key{e.prepRoom, e.day}] << e;
    }
    // Appending keeps the order by vonZeit within each room and day, which joinShifts relies on.
    for (const auto& [key, block] : *blocks) d.blocks[key] << block;
    return d;
}

// AbiOk takes precedence when both flags are set; with neither, the title carries no year.
QString planTitle() {
    if (g.AbiOk) return QStringLiteral("Mündliche Abiturprüfungen ") + QString::number(g.Jahr);
    if (g.SEKIOk) return QStringLiteral("Mündliche Prüfungen ") + QString::number(g.Jahr);
    return QStringLiteral("Präsentationsprüfungen");
}

QString handOutTitle(const QString& day) {
    const QString exams = g.AbiOk    ? QStringLiteral("Mündliche Abiturprüfungen am ")
                          : g.SEKIOk ? QStringLiteral("Mündliche Prüfungen am ")
                                     : QStringLiteral("Präsentationsprüfungen am ");
    return exams + longDay(day, true);
}

// Draws the vertical rules of one table part. It is called once the part's last row is known,
// because the rules need its lower end.
void columnRules(PageFlow& f, int L, const QList<int>& xs, int from, int to) {
    for (const int x : xs) f.line(L + x, from, L + x, to);
}

// The heading and column heads of a plan; returns the table top, y on the first rule under
// the heads.
int planHead(PageFlow& f, int T, int L, const QString& day, const QString& room, int& y) {
    // Starts from T and not from the y passed in, so a repeated heading sits where the first one
    // did. The table top comes out at T + 110 and y at T + 135, which puts the first row at T +
    // 153.
    y = T + 30;
    f.size(16);
    f.centred(L + 30, L + 550, y, planTitle());
    y += 20;
    f.size(14);
    f.cell(L + 35, L + 290, y, QStringLiteral("Aufsichtsplan"));
    f.cell(L + 300, L + 550, y, longDay(day, false), Drucken::Align::Right);
    y += 30;
    f.centred(L + 30, L + 550, y, QStringLiteral("Vorbereitungsraum ") + room);
    y += 30;
    f.line(L + 30, y, L + 550, y);
    const int tableTop = y;
    y += 20;
    f.size(12);
    f.text(L + 35, y, QStringLiteral("Beginn"));
    f.text(L + 95, y, QStringLiteral("Ende"));
    f.text(L + 155, y, QStringLiteral("Aufsicht"));
    f.centred(L + 355, L + 550, y, QStringLiteral("Bitte abzeichnen"));
    y += 5;
    f.line(L + 30, y, L + 550, y);
    f.line(L + 30, y + 2, L + 550, y + 2);
    return tableTop;
}

// Offsets from L of the vertical rules. The cells in planHead and paintPlan are laid out between
// the same numbers, so a column moves only when all three change together.
const QList<int> kPlanColumns{30, 90, 150, 350, 550};

// The plan of a room and day; a table that passes the page end goes on on a new page under
// the repeated heading. False when the printer stopped.
[[nodiscard]] bool paintPlan(PageFlow& f, int T, int L, const QString& day, const QString& room,
                             const QList<Shift>& shifts, const QHash<QString, QString>& teachers,
                             bool instructions) {
    int y = 0;
    int tableTop = planHead(f, T, L, day, room, y);
    for (const Shift& shift : shifts) {
        y += 18;
        if (y > f.end()) {
            // y already stands on the row that does not fit. Going back 18 finds the last printed
            // row, and 2 more its rule: with that row at 700, y is 718 and the columns end at 702.
            columnRules(f, L, kPlanColumns, tableTop, y - 18 + 2);
            if (!f.newPage(12)) return false;
            // Both values are replaced, so the closing column rules later cover just the part of
            // the table on the new page.
            tableTop = planHead(f, T, L, day, room, y);
            y += 18;
        }
        f.cell(L + 35, L + 95, y, shift.begin);
        f.cell(L + 95, L + 155, y, shift.end);
        f.cell(L + 155, L + 350, y, teachers.value(shift.teacher));
        f.line(L + 30, y + 2, L + 550, y + 2);
    }
    columnRules(f, L, kPlanColumns, tableTop, y + 2);
    if (!instructions) return true;

    // 165 is the sum of the steps of the eight lines below (30 + 16 + 26 + 20 + 25 + 16 + 16 +
    // 16). The block therefore moves to a new page as a whole or not at all; changing a step means
    // changing this number.
    if (y + 165 > f.end()) {
        if (!f.newPage(12)) return false;
        y = T;
    }
    // Moves down before drawing, so step is the distance from the previous baseline, and y ends on
    // the last line drawn.
    const auto line = [&](int step, double size, const QString& text, bool centred = false) {
        y += step;
        f.size(size);
        if (centred)
            f.centred(L + 30, L + 550, y, text);
        else
            f.text(L + 30, y, text);
    };
    line(30, 12,
         QStringLiteral("Die Prüflinge melden sich zu Beginn ihrer Vorbereitungszeit hier bei der "
                        "Aufsicht im"));
    line(16, 12, QStringLiteral("Vorbereitungsraum."));
    line(26, 16, QStringLiteral("Bitte die Prüfungsunterlagen"), true);
    line(20, 16, QStringLiteral("und Schreibpapier aushändigen."), true);
    line(25, 12, QStringLiteral("Zur Prüfung wird der Prüfling vom Referenten abgeholt."));
    line(16, 12,
         QStringLiteral("(Der Referent kann in der Regel nur dem ersten Prüfling die "
                        "Prüfungsaufgabe persönlich geben."));
    line(16, 12,
         QStringLiteral("Die Unterlagen aller weiteren Prüfungen werden von der Aufsicht an Hand "
                        "der Liste im Anhang"));
    line(16, 12, QStringLiteral("ausgegeben.)"));
    f.size(12);
    return true;
}

// The heading of a page of the hand-out list (TitelAusgabeZeit); returns the table top, y on
// the lower rule under the column heads.
int handOutHead(PageFlow& f, int T, int L, const QString& day, const QString& room, int& y) {
    // Also starts from T. The table top is T + 85 and y ends at T + 112, on the lower of the two
    // rules, whereas planHead leaves y on the upper one.
    y = T + 30;
    f.size(16);
    f.centred(L + 30, L + 550, y, handOutTitle(day));
    y += 20;
    f.centred(L + 30, L + 550, y, QStringLiteral("Vorbereitungsraum ") + room);
    y += 20;
    f.size(14);
    f.centred(L + 30, L + 550, y, QStringLiteral("Ausgabezeiten der Prüfungsaufgaben"));
    y += 15;
    f.line(L + 30, y, L + 550, y);
    const int tableTop = y;
    y += 20;
    f.size(12);
    f.centred(L + 30, L + 100, y, QStringLiteral("Zeit"));
    f.text(L + 105, y, QStringLiteral("SchülerIn"));
    f.text(L + 275, y, QStringLiteral("Fach"));
    f.centred(L + 400, L + 460, y, QStringLiteral("Ref."));
    f.centred(L + 460, L + 550, y, QStringLiteral("Raum"));
    y += 5;
    f.line(L + 30, y, L + 550, y);
    y += 2;
    f.line(L + 30, y, L + 550, y);
    return tableTop;
}

// Offsets from L of the vertical rules; the cells of the heading and of the rows have to keep to
// them.
const QList<int> kHandOutColumns{30, 100, 270, 400, 460, 550};

// Holds finished texts, so that painting the list needs no further lookups.
struct HandOutRow {
    QString time, examinee, subject, ref, room;
};

// False when the printer stopped.
[[nodiscard]] bool paintHandOut(PageFlow& f, int T, int L, const QString& day, const QString& room,
                                const QList<HandOutRow>& rows) {
    int y = 0;
    int tableTop = handOutHead(f, T, L, day, room, y);
    for (const HandOutRow& row : rows) {
        y += 20;
        if (y > f.end()) {
            // As in paintPlan, the step of 20 is taken back to close the columns under the last
            // row that was printed.
            columnRules(f, L, kHandOutColumns, tableTop, y - 20 + 2);
            if (!f.newPage(12)) return false;
            tableTop = handOutHead(f, T, L, day, room, y);
            y += 20;
        }
        f.centred(L + 30, L + 100, y, row.time);
        // Ends 2 units short of the column rule at 270, so a long name is fitted before it reaches
        // the rule.
        f.cell(L + 105, L + 268, y, row.examinee);
        f.cell(L + 275, L + 398, y, row.subject);
        f.centred(L + 400, L + 460, y, row.ref);
        f.centred(L + 460, L + 550, y, row.room);
        f.line(L + 30, y + 2, L + 550, y + 2);
    }
    columnRules(f, L, kHandOutColumns, tableTop, y + 2);
    return true;
}

// A plan to print: its room and day, its shifts and, for the plan with instructions, its
// exams.
struct Plan {
    QString room;
    QString day;
    QList<Shift> shifts;
    // Needed only to build the hand-out rows; DruckeUbAufsicht leaves it empty.
    QList<ExamRecord> exams;
};

// What the plan without presentations leaves out: all but single exams, group exams as a
// whole and the members of sequences.
bool presentationLeftOut(const ExamRecord& e) {
    return !(e.isSingle() || e.isGroupHeader() || e.isSequenceMember());
}

// The pages of the plans, one plan after the other from a page of its own.
void paintPlans(QPainter*& gr, int pageWidth, int pageHeight, const OralSelection& s,
                const QList<Plan>& plans, const QHash<QString, QString>& teachers,
                const QList<QList<HandOutRow>>& handOuts) {
    // handOuts either runs parallel to plans, one list per plan, or is empty. Empty means both
    // that the instructions are dropped and that no lists follow.
    const int T = int(s.RandOben());
    const int L = int(s.RandLinks());
    PageFlow f(gr, pageWidth, pageHeight, pageHeight - 80, T + 30);
    f.start(12);
    const bool withHandOuts = !handOuts.isEmpty();
    for (qsizetype i = 0; i < plans.size(); ++i) {
        const Plan& plan = plans[i];
        // Nothing is marked yet on the page that start opened, so the first plan uses it and each
        // later plan begins a new one.
        if (f.used() && !f.newPage(12)) return;
        if (!paintPlan(f, T, L, plan.day, plan.room, plan.shifts, teachers, withHandOuts)) return;
        if (!withHandOuts) continue;
        // The order matters: the list is painted only after the new page was added.
        if (!f.newPage(12) || !paintHandOut(f, T, L, plan.day, plan.room, handOuts[i])) return;
    }
}

}  // namespace

// Collects the teacher and subject codes while building the plans and then looks the names up in
// one go. Texts for the hand-out lists are made last, since they need both names and plans.
Drucken::Prepared DruckeVorber(const OralSelection& s) {
    const std::optional<PlanData> d = readPlanData(false);
    if (!d) return std::nullopt;

    // The popup's row names the room; "alle" in row 0 stands for every preparation room.
    const QStringList rooms = s.PopupMenu1 <= 0 ? g.vRaum : QStringList{s.PopupMenu1Text};
    QList<Plan> plans;
    QStringList teachers, subjects;
    for (const QString& room : rooms) {
        for (const QString& row : s.ListTage.chosen()) {
            const QString day = normalDay(row);
            QList<ExamRecord> exams = d->exams.value({room, day});
            // Done before the check for emptiness, so a room and day with nothing but left-out
            // exams gets no plan.
            if (s.CheckBox1) exams.removeIf(presentationLeftOut);
            if (exams.isEmpty()) continue;
            Plan plan{room, day, joinShifts(d->blocks.value({room, day})), exams};
            for (const Shift& shift : plan.shifts) teachers << shift.teacher;
            for (const ExamRecord& e : exams) subjects << e.subject;
            plans << plan;
        }
    }
    const std::optional<Names> teacherName = teacherNames(teachers);
    if (!teacherName) return std::nullopt;
    const std::optional<Names> subjectName = subjectNames(subjects);
    if (!subjectName) return std::nullopt;
    const auto fullNames = studentNames(globalsModule::NameFormat::SchuelerName2);
    if (!fullNames) return std::nullopt;
    const auto shortNames = studentNames(globalsModule::NameFormat::SchName3);
    if (!shortNames) return std::nullopt;

    QList<QList<HandOutRow>> handOuts;
    for (const Plan& plan : plans) {
        QList<HandOutRow> rows;
        for (const ExamRecord& e : plan.exams) {
            QString examinee;
            if (e.student != 0) {
                examinee = fullNames->value(e.student);
            } else {
                // A record without a student of its own is named by its members: exam numbers 41,
                // 42 and 0 give two short names joined by " / ", the 0 being an unused place.
                QStringList members;
                for (const qint64 m : e.members)
                    if (m != 0) members << shortNames->value(d->studentOfExam.value(m));
                examinee = members.join(QStringLiteral(" / "));
            }
            rows.append(
                {handOutTime(e.time), examinee, subjectName->value(e.subject), e.ref, e.room});
        }
        // Appended for each plan, even without rows, because paintPlans finds the list by the
        // plan's index.
        handOuts << rows;
    }
    // Captures copies, since the painting runs after this routine has returned. 550 is the
    // rightmost offset from L the plans draw at.
    return Drucken::Document(
        [s, plans, teachers = *teacherName, handOuts](QPainter*& gr, int pageWidth,
                                                      int pageHeight) {
            paintPlans(gr, pageWidth, pageHeight, s, plans, teachers, handOuts);
        },
        s.laidOutTo(550));
}

// Takes the supervision blocks of all year groups but decides by the current year group's exams
// which rooms and days get a plan. A teacher entered for another year group therefore still shows
// up in the table.
Drucken::Prepared DruckeUbAufsicht(const OralSelection& s) {
    const std::optional<PlanData> d = readPlanData(true);
    if (!d) return std::nullopt;

    QList<Plan> plans;
    QStringList teachers;
    for (const QString& room : g.vRaum) {
        for (const QString& row : s.ListTage.chosen()) {
            const QString day = normalDay(row);
            if (d->exams.value({room, day}).isEmpty()) continue;
            Plan plan{room, day, joinShifts(d->blocks.value({room, day})), {}};
            for (const Shift& shift : plan.shifts) teachers << shift.teacher;
            plans << plan;
        }
    }
    const std::optional<Names> teacherName = teacherNames(teachers);
    if (!teacherName) return std::nullopt;
    return Drucken::Document(
        [s, plans, teachers = *teacherName](QPainter*& gr, int pageWidth, int pageHeight) {
            // The empty list switches off instructions and hand-out pages.
            paintPlans(gr, pageWidth, pageHeight, s, plans, teachers, {});
        },
        s.laidOutTo(550));
}

}  // namespace printing
