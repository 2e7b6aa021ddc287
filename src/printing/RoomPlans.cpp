/*
 * Builds the room plans in two stages: roomPlanSheets reads the exam data and turns it into plain
 * text rows, and RoomPlanPrinter later draws those rows without touching the database.
 * DruckeRaumplan joins the two by handing the finished sheets to a drawing function. While
 * drawing, y_ holds the current text line and top_ the upper edge of the open table; head sets
 * both, the rows advance y_, and closeTable uses both for the vertical rules.
 */
#include "printing/RoomPlans.h"

#include "printing/GermanDate.h"
#include "printing/OralPrintData.h"
#include "printing/PageFlow.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QPainter>

using globalsModule::g;

namespace printing {

std::optional<QList<RoomPlanSheet>> roomPlanSheets(const OralSelection& s) {
    const std::optional<ExamData> read = readExamData();
    if (!read) return std::nullopt;
    const QList<ExamRecord>* exams = &read->exams;
    const ExamNames& names = read->names;
    QList<RoomPlanSheet> sheets;
    // One sheet arises for each day and room pair that dayRooms returns. Unlisted records are
    // skipped only inside the loop, so a pair with nothing but unlisted records still gives a
    // sheet, with a head and no rows.
    for (const DayRoom& pair : dayRooms(s.ListTage.chosen(), s.ListRaum.chosen(), *exams)) {
        const QString& room = pair.room;
        RoomPlanSheet sheet;
        sheet.dateLine = longDay(pair.listDay, false);
        QString deliberation, examRoom;
        names.HoleKopplRaeume(room, deliberation, examRoom);
        sheet.deliberation = deliberation;
        // Whether the room is a coupling is judged by the deliberation room alone; when that is
        // empty, the selected room's own name is printed.
        sheet.examRoom = deliberation.isEmpty() ? room : examRoom;
        for (const ExamRecord& e : pair.records) {
            if (!e.isListed()) continue;
            RoomPlanRow row;
            row.time = DatumZeit::Zeitkorrekt(e.time);
            if (e.isGroupHeader()) {
                // One group exam is enough to switch the heading of the whole sheet, even if
                // single exams stand on it too.
                sheet.group = true;
                // " / " before each member, less its first two characters: a leading blank.
                for (const QString& member : names.memberNames(e))
                    row.names += QStringLiteral(" / ") + member;
                row.names = row.names.mid(2);
            } else {
                row.names = names.SchName(e.student);
            }
            row.subject = names.Fachname(e.subject);
            row.pf = QString::number(e.prf);
            row.ref = e.ref;
            row.korref = e.korref;
            row.vors = e.vors;
            sheet.rows << row;
        }
        sheets << sheet;
    }
    return sheets;
}

namespace {

class RoomPlanPrinter {
  public:
    RoomPlanPrinter(QPainter*& gr, int w, int h, const OralSelection& s)
        : f_(gr, w, h, h - 80, int(s.RandOben()) + 30),
          T_(int(s.RandOben())),
          L_(int(s.RandLinks())) {}

    void print(const QList<RoomPlanSheet>& sheets) {
        f_.start(double(g.FontSize));
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            // The first sheet uses the page begun by start, so a new page is requested only from
            // the second sheet on. A refused page ends the whole print.
            if (i > 0 && !f_.newPage(double(g.FontSize))) return;
            if (!sheet(sheets[i])) return;
        }
    }

  private:
    // False when the printer stopped.
    [[nodiscard]] bool sheet(const RoomPlanSheet& sheet) {
        head(sheet);
        for (const RoomPlanRow& row : sheet.rows) {
            // A long sheet goes on on a new page under its head.
            if (y_ + 20 > f_.end()) {
                // The vertical rules have to be drawn before the page changes: they belong to the
                // old page, and head then overwrites top_ and y_ with the positions of the new
                // one.
                closeTable();
                if (!f_.newPage(double(g.FontSize))) return false;
                head(sheet);
            }
            y_ += 20;
            f_.centred(L_ + 30, L_ + 80, y_, row.time);
            f_.cell(L_ + 85, L_ + 290, y_, row.names);
            // Before the rule at 410, which every kind draws, with or without the numbers.
            f_.cell(L_ + 295, L_ + 407, y_, row.subject);
            // Only the text of this column depends on AbiOk; closeTable draws its rules in either
            // case, so the column stays empty but the table keeps its shape.
            if (g.AbiOk) f_.centred(L_ + 410, L_ + 430, y_, row.pf);
            f_.centred(L_ + 435, L_ + 472, y_, row.ref);
            f_.centred(L_ + 472, L_ + 509, y_, row.korref);
            f_.centred(L_ + 509, L_ + 545, y_, row.vors);
            f_.line(L_ + 30, y_ + 2, L_ + 550, y_ + 2);
        }
        closeTable();
        return true;
    }

    void head(const RoomPlanSheet& sheet) {
        // Worked through for a top margin of 0 and no deliberation room: date line at 30, title at
        // 50, table top at 60, column heads at 80, double rule at 85 and 87. The first row then
        // adds 20 and lands at 107.
        y_ = T_ + 30;
        f_.cell(L_ + 30, L_ + 290, y_, sheet.dateLine);
        f_.cell(L_ + 300, L_ + 550, y_, QStringLiteral("Prüfungsraum: ") + sheet.examRoom,
                Drucken::Align::Right);
        if (!sheet.deliberation.isEmpty()) {
            f_.cell(L_ + 300, L_ + 550, y_ + 16,
                    QStringLiteral("Besprechungsraum: ") + sheet.deliberation,
                    Drucken::Align::Right);
            // The second room line pushes everything below it down by 16, including the table top,
            // so a page with it holds slightly less.
            y_ += 16;
        }
        y_ += 20;
        const QString year = QString::number(g.Jahr);
        // AbiOk takes precedence over SEKIOk, and the title without either flag carries no year.
        const QString title = g.AbiOk    ? QStringLiteral("Mündliche Abiturprüfungen ") + year
                              : g.SEKIOk ? QStringLiteral("Mündliche Prüfungen ") + year
                                         : QStringLiteral("Präsentationsprüfungen");
        f_.centred(L_ + 30, L_ + 550, y_, title);
        y_ += 10;
        // Remembered so that closeTable can start the vertical rules here once the height of the
        // table is known.
        top_ = y_;
        f_.line(L_ + 30, y_, L_ + 550, y_);
        y_ += 20;
        f_.centred(L_ + 30, L_ + 80, y_, QStringLiteral("Beginn"));
        f_.text(L_ + 85, y_,
                sheet.group ? QStringLiteral("Namen") : QStringLiteral("Name, Vorname"));
        f_.text(L_ + 295, y_, QStringLiteral("Fach"));
        if (g.AbiOk) f_.centred(L_ + 410, L_ + 430, y_, QStringLiteral("PF"));
        f_.centred(L_ + 435, L_ + 472, y_, QStringLiteral("Ref."));
        f_.centred(L_ + 472, L_ + 509, y_, QStringLiteral("Korr."));
        f_.centred(L_ + 509, L_ + 545, y_, QStringLiteral("Vors."));
        y_ += 5;
        f_.line(L_ + 30, y_, L_ + 550, y_);
        y_ += 2;
        f_.line(L_ + 30, y_, L_ + 550, y_);
    }

    void closeTable() {
        // The rules end at y_ + 2, exactly where the last row drew its bottom line. The outer
        // positions 30 and 550 match the ends of the horizontal lines and must be changed together
        // with them.
        for (int x : {30, 80, 290, 410, 430, 550}) f_.line(L_ + x, top_, L_ + x, y_ + 2);
    }

    PageFlow f_;
    int T_, L_;
    int y_ = 0;
    int top_ = 0;
};

}  // namespace

Drucken::Prepared DruckeRaumplan(const OralSelection& s) {
    std::optional<QList<RoomPlanSheet>> sheets = roomPlanSheets(s);
    if (!sheets) return std::nullopt;
    // Selection and sheets are captured by value, so the function can run after this routine has
    // returned and can draw more than once. Each run creates a new printer object and thus starts
    // with fresh positions.
    return Drucken::Document(
        [s, sheets = std::move(*sheets)](QPainter*& gr, int pageWidth, int pageHeight) {
            RoomPlanPrinter(gr, pageWidth, pageHeight, s).print(sheets);
        },
        s.laidOutTo(550));
}

}  // namespace printing
