#include "printing/OralProtocols.h"

#include "printing/GermanDate.h"
#include "printing/OralPrintData.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QPainter>

using globalsModule::g;

namespace printing {

bool protocolSheets(const OralSelection& s, QList<ProtocolSheet>& sheets) {
    sheets.clear();
    QList<ExamRecord> exams;
    ExamNames names;
    if (!readExams(exams) || !names.read()) return false;
    for (const DayRoom& pair : dayRooms(s.ListTage.chosen(), s.ListRaum.chosen(), exams)) {
        const QString& listDay = pair.listDay;
        for (const ExamRecord& e : pair.records) {
            if (!e.isListed()) continue;
            ProtocolSheet sheet;
            sheet.room = pair.room;
            sheet.when = longDay(listDay, false) + QStringLiteral(", ") +
                         DatumZeit::Zeitkorrekt(e.Zeit) + QStringLiteral(" Uhr");
            const QString subject = names.Fachname(e.Fach);
            if (g.AbiOk)
                sheet.title = QStringLiteral("Protokoll der mündlichen Prüfung in ") + subject +
                              QStringLiteral(" (") + QString::number(e.PrF) +
                              QStringLiteral(". PF)");
            else if (g.SEKIOk)
                sheet.title = QStringLiteral("Protokoll der mündlichen Prüfung in ") + subject;
            else
                sheet.title = QStringLiteral("Protokoll der Präsentationsprüfung in ") + subject;
            sheet.group = e.isGroupHeader();
            if (sheet.group) {
                for (int k = 0; k < e.memberCount(); ++k)
                    sheet.members << names.SchuelerNamePruef1(e.PruefNrSch[size_t(k)]);
                sheet.names = names.memberNames(e).join(QStringLiteral(" / "));
            } else {
                sheet.names = names.SchName(e.SchNummer);
            }
            sheet.longDate = longDay(listDay, true);
            sheet.ref = names.LehrerName(e.Ref);
            sheet.korref = names.LehrerName(e.Korref);
            sheet.vors = names.LehrerName(e.Vors);
            sheet.chair = !e.Vors.isEmpty();
            sheets << sheet;
        }
    }
    return true;
}

namespace {

void drawSheet(QPainter* gr, int L, int T, int H, const ProtocolSheet& sheet) {
    const auto rule = [&](int x1, int x2, int y) { gr->drawLine(QPointF(x1, y), QPointF(x2, y)); };
    gr->drawText(QPointF(L + 30, T + 20), QStringLiteral("Raum: ") + sheet.room);
    Drucken::RightPrinting(gr, L + 550, T + 20, sheet.when);
    Drucken::CntrPrinting(gr, L + 30, L + 550, T + 40, sheet.title);
    Drucken::CntrPrinting(gr, L + 30, L + 550, T + 60, sheet.names);
    rule(L + 30, L + 550, T + 65);
    rule(L + 30, L + 550, T + 67);
    rule(L + 30, L + 550, H - 180);
    rule(L + 30, L + 550, H - 178);

    const int B = H - 153;
    int S = B + 35;
    if (!sheet.group) {
        Drucken::CntrPrinting(gr, L + 30, L + 550, B, sheet.longDate);
        if (g.AbiOk) {
            gr->drawText(QPointF(L + 30, B + 5), QStringLiteral("Note: "));
            rule(L + 70, L + 130, B + 5);
            gr->drawText(QPointF(L + 440, B + 5), QStringLiteral("Punkte: "));
        } else {
            gr->drawText(QPointF(L + 440, B + 5), QStringLiteral("Note: "));
        }
        rule(L + 490, L + 550, B + 5);
    } else {
        // Two members to a row, 20 apart.
        const int count = int(sheet.members.size());
        int y = B;
        for (int k = 0; k < count; k += 2) {
            gr->drawText(QPointF(L + 30, y),
                         QStringLiteral("Note für ") + sheet.members[k] + QLatin1Char(':'));
            rule(L + 30, L + 250, y + 2);
            if (k + 1 < count && !sheet.members[k + 1].isEmpty()) {
                gr->drawText(QPointF(L + 270, y),
                             QStringLiteral("Note für ") + sheet.members[k + 1] + QLatin1Char(':'));
                rule(L + 270, L + 550, y + 2);
            }
            y += 20;
        }
        S = B + 20 * ((count + 1) / 2) + 20;
    }

    rule(L + 30, L + 190, S);
    rule(L + 210, L + 370, S);
    if (sheet.chair) rule(L + 390, L + 550, S);
    Drucken::CntrPrinting(gr, L + 30, L + 190, S + 14, QStringLiteral("Referent(in)"));
    Drucken::CntrPrinting(gr, L + 210, L + 370, S + 14, QStringLiteral("Korreferent(in)"));
    if (sheet.chair)
        Drucken::CntrPrinting(gr, L + 390, L + 550, S + 14, QStringLiteral("Vorsitzende(r)"));
    else if (sheet.group)
        Drucken::CntrPrinting(gr, L + 390, L + 550, S + 8, sheet.longDate);
    Drucken::CntrPrinting(gr, L + 30, L + 190, S + 28, sheet.ref);
    Drucken::CntrPrinting(gr, L + 210, L + 370, S + 28, sheet.korref);
    Drucken::CntrPrinting(gr, L + 390, L + 550, S + 28, sheet.vors);
}

}  // namespace

void DruckeProtokoll(QPainter*& gr, int pageWidth, int pageHeight, const OralSelection& s) {
    QList<ProtocolSheet> sheets;
    protocolSheets(s, sheets);
    Drucken::SeiteEinrichten(gr, pageWidth, pageHeight);
    Drucken::Texteigenschaft(gr);
    Drucken::setTextSize(gr, 12);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (i > 0) {
            Drucken::neueSeite(gr, pageWidth, pageHeight);
            Drucken::Texteigenschaft(gr);
            Drucken::setTextSize(gr, 12);
        }
        drawSheet(gr, int(s.RandLinks()), int(s.RandOben()), pageHeight, sheets[i]);
    }
}

}  // namespace printing
