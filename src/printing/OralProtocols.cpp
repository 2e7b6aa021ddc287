/*
 * Turns the listed exams of the chosen days and rooms into protocol sheets and draws each on a
 * page of its own. protocolSheets does all the reading and resolves codes, numbers and dates into
 * finished text, so a failed read ends the job before a page exists. DruckeProtokoll passes the
 * sheets to the drawing callback, where drawSheet sets the head down from the top margin and the
 * closing block up from the page height. Both phases read g.AbiOk, so title and grade lines agree
 * only while it stays unchanged between them.
 */
#include "printing/OralProtocols.h"

#include "printing/GermanDate.h"
#include "printing/OralPrintData.h"
#include "printing/PageFlow.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QPainter>

using globalsModule::g;

namespace printing {

std::optional<QList<ProtocolSheet>> protocolSheets(const OralSelection& s) {
    const std::optional<ExamData> read = readExamData();
    if (!read) return std::nullopt;
    const QList<ExamRecord>* exams = &read->exams;
    const ExamNames& names = read->names;
    QList<ProtocolSheet> sheets;
    for (const DayRoom& pair : dayRooms(s.ListTage.chosen(), s.ListRaum.chosen(), *exams)) {
        const QString& listDay = pair.listDay;
        for (const ExamRecord& e : pair.records) {
            if (!e.isListed()) continue;
            ProtocolSheet sheet;
            sheet.room = pair.room;
            sheet.when = longDay(listDay, false) + QStringLiteral(", ") +
                         DatumZeit::Zeitkorrekt(e.time) + QStringLiteral(" Uhr");
            const QString subject = names.Fachname(e.subject);
            // AbiOk is tested first and wins when both flags are set. Subject "Biologie" with prf
            // 4 gives a title ending in "Biologie (4. PF)"; the other two titles end with the
            // subject.
            if (g.AbiOk)
                sheet.title = QStringLiteral("Protokoll der mündlichen Prüfung in ") + subject +
                              QStringLiteral(" (") + QString::number(e.prf) +
                              QStringLiteral(". PF)");
            else if (g.SEKIOk)
                sheet.title = QStringLiteral("Protokoll der mündlichen Prüfung in ") + subject;
            else
                sheet.title = QStringLiteral("Protokoll der Präsentationsprüfung in ") + subject;
            // A group header's members are exam numbers, while a single record carries the student
            // number, hence the different lookups. Each member is appended, even with an empty
            // name, so the pairing into rows of two stays in member order.
            sheet.group = e.isGroupHeader();
            if (sheet.group) {
                for (int k = 0; k < e.memberCount(); ++k)
                    sheet.members << names.SchuelerNamePruef1(e.members[size_t(k)]);
                sheet.names = names.memberNames(e).join(QStringLiteral(" / "));
            } else {
                sheet.names = names.SchName(e.student);
            }
            sheet.longDate = longDay(listDay, true);
            sheet.ref = names.LehrerName(e.ref);
            sheet.korref = names.LehrerName(e.korref);
            sheet.vors = names.LehrerName(e.vors);
            // Decided by the code, not by the name found for it: a chair whose name is missing
            // still gets a line to sign on.
            sheet.chair = !e.vors.isEmpty();
            sheets << sheet;
        }
    }
    return sheets;
}

namespace {

void drawSheet(PageFlow& f, int L, int T, int H, const ProtocolSheet& sheet) {
    const auto rule = [&](int x1, int x2, int y) { f.line(x1, y, x2, y); };
    // The closing block stands from the page's foot, the signatures below the marks; where the
    // printable page is shorter, the block moves up as a whole, so that the names under the
    // signatures end by the page end.
    const int markRows = sheet.group ? (int(sheet.members.size()) + 1) / 2 : 0;
    // Five members make 3 mark rows, the last at H - 113, and put the signature rules at H - 73,
    // 40 below it.
    const int signatures = sheet.group ? -153 + 20 * markRows + 20 : -118;  // from H
    // The 28 is the distance from the signature rules down to the names, the lowest text of the
    // block, and has to match the last three calls below. Whatever is placed from H after this
    // line moves by the same amount.
    H -= f.lift(H + signatures + 28);
    f.cell(L + 30, L + 290, T + 20, QStringLiteral("Raum: ") + sheet.room);
    f.cell(L + 300, L + 550, T + 20, sheet.when, Drucken::Align::Right);
    f.centred(L + 30, L + 550, T + 40, sheet.title);
    f.centred(L + 30, L + 550, T + 60, sheet.names);
    rule(L + 30, L + 550, T + 65);
    rule(L + 30, L + 550, T + 67);
    rule(L + 30, L + 550, H - 180);
    rule(L + 30, L + 550, H - 178);

    const int B = H - 153;
    const int S = H + signatures;
    if (!sheet.group) {
        f.centred(L + 30, L + 550, B, sheet.longDate);
        if (g.AbiOk) {
            f.text(L + 30, B + 5, QStringLiteral("Note: "));
            rule(L + 70, L + 130, B + 5);
            f.text(L + 440, B + 5, QStringLiteral("Punkte: "));
        } else {
            f.text(L + 440, B + 5, QStringLiteral("Note: "));
        }
        rule(L + 490, L + 550, B + 5);
    } else {
        // Two members to a row, 20 apart.
        const int count = int(sheet.members.size());
        int y = B;
        for (int k = 0; k < count; k += 2) {
            f.cell(L + 30, L + 265, y,
                   QStringLiteral("Note für ") + sheet.members[k] + QLatin1Char(':'));
            rule(L + 30, L + 250, y + 2);
            // An odd count leaves the right half of the last row free. The bound is tested first,
            // so members is not read past its end.
            if (k + 1 < count && !sheet.members[k + 1].isEmpty()) {
                f.cell(L + 270, L + 550, y,
                       QStringLiteral("Note für ") + sheet.members[k + 1] + QLatin1Char(':'));
                rule(L + 270, L + 550, y + 2);
            }
            y += 20;
        }
    }

    rule(L + 30, L + 190, S);
    rule(L + 210, L + 370, S);
    if (sheet.chair) rule(L + 390, L + 550, S);
    f.centred(L + 30, L + 190, S + 14, QStringLiteral("Referent(in)"));
    f.centred(L + 210, L + 370, S + 14, QStringLiteral("Korreferent(in)"));
    // Without a chair the third column is free, and a group sheet puts the long date there; a
    // single sheet already has it above its grade line.
    if (sheet.chair)
        f.centred(L + 390, L + 550, S + 14, QStringLiteral("Vorsitzende(r)"));
    else if (sheet.group)
        f.centred(L + 390, L + 550, S + 8, sheet.longDate);
    f.centred(L + 30, L + 190, S + 28, sheet.ref);
    f.centred(L + 210, L + 370, S + 28, sheet.korref);
    f.centred(L + 390, L + 550, S + 28, sheet.vors);
}

}  // namespace

Drucken::Prepared DruckeProtokoll(const OralSelection& s) {
    std::optional<QList<ProtocolSheet>> sheets = protocolSheets(s);
    if (!sheets) return std::nullopt;
    // The selection is copied and the sheets are moved into the callback, so it does not depend on
    // the caller's objects.
    return Drucken::Document(
        [s, sheets = std::move(*sheets)](QPainter*& gr, int pageWidth, int pageHeight) {
            PageFlow f(gr, pageWidth, pageHeight, pageHeight - 30, int(s.RandOben()) + 20);
            f.start(12);
            for (qsizetype i = 0; i < sheets.size(); ++i) {
                // The first page is already set up by start; a refused page ends the drawing.
                if (i > 0 && !f.newPage(12)) return;
                drawSheet(f, int(s.RandLinks()), int(s.RandOben()), pageHeight, sheets[i]);
            }
        },
        s.laidOutTo(550));
}

}  // namespace printing
