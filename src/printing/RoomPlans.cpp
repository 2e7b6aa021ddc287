#include "printing/RoomPlans.h"

#include "printing/GermanDate.h"
#include "printing/OralPrintData.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QPainter>

using globalsModule::g;

namespace printing {

bool roomPlanSheets(const OralSelection& s, QList<RoomPlanSheet>& sheets) {
    sheets.clear();
    QList<ExamRecord> exams;
    ExamNames names;
    if (!readExams(exams) || !names.read()) return false;
    for (const DayRoom& pair : dayRooms(s.ListTage.chosen(), s.ListRaum.chosen(), exams)) {
        const QString& room = pair.room;
        RoomPlanSheet sheet;
        sheet.dateLine = longDay(pair.listDay, false);
        QString deliberation, examRoom;
        names.HoleKopplRaeume(room, deliberation, examRoom);
        sheet.deliberation = deliberation;
        sheet.examRoom = deliberation.isEmpty() ? room : examRoom;
        for (const ExamRecord& e : pair.records) {
            if (!e.isListed()) continue;
            RoomPlanRow row;
            row.time = DatumZeit::Zeitkorrekt(e.Zeit);
            if (e.isGroupHeader()) {
                sheet.group = true;
                // " / " before each member, less its first two characters: a leading blank.
                for (const QString& member : names.memberNames(e))
                    row.names += QStringLiteral(" / ") + member;
                row.names = row.names.mid(2);
            } else {
                row.names = names.SchName(e.SchNummer);
            }
            row.subject = names.Fachname(e.Fach);
            row.pf = QString::number(e.PrF);
            row.ref = e.Ref;
            row.korref = e.Korref;
            row.vors = e.Vors;
            sheet.rows << row;
        }
        sheets << sheet;
    }
    return true;
}

namespace {

class RoomPlanPrinter {
  public:
    RoomPlanPrinter(QPainter*& gr, int w, int h, const OralSelection& s)
        : g_(gr), w_(w), h_(h), T_(int(s.RandOben())), L_(int(s.RandLinks())) {}

    void start() {
        Drucken::SeiteEinrichten(g_, w_, h_);
        textProperties();
    }

    void sheet(const RoomPlanSheet& sheet, bool first) {
        if (!first) newPage();
        head(sheet);
        for (const RoomPlanRow& row : sheet.rows) {
            // A long sheet goes on on a new page under its head.
            if (y_ + 20 > h_ - 80) {
                closeTable();
                newPage();
                head(sheet);
            }
            y_ += 20;
            Drucken::CntrPrinting(g_, L_ + 30, L_ + 80, y_, row.time);
            Drucken::SpacePrinting1(g_, L_ + 85, y_, 205, row.names);
            g_->drawText(QPointF(L_ + 295, y_), row.subject);
            if (g.AbiOk) Drucken::CntrPrinting(g_, L_ + 410, L_ + 430, y_, row.pf);
            Drucken::CntrPrinting(g_, L_ + 435, L_ + 472, y_, row.ref);
            Drucken::CntrPrinting(g_, L_ + 472, L_ + 509, y_, row.korref);
            Drucken::CntrPrinting(g_, L_ + 509, L_ + 545, y_, row.vors);
            rule(L_ + 30, y_ + 2, L_ + 550, y_ + 2);
        }
        closeTable();
    }

  private:
    void textProperties() {
        Drucken::Texteigenschaft(g_);
        Drucken::setTextSize(g_, double(g.FontSize));
    }

    void newPage() {
        Drucken::neueSeite(g_, w_, h_);
        textProperties();
    }

    void rule(int x1, int y1, int x2, int y2) { g_->drawLine(QPointF(x1, y1), QPointF(x2, y2)); }

    void head(const RoomPlanSheet& sheet) {
        y_ = T_ + 30;
        g_->drawText(QPointF(L_ + 30, y_), sheet.dateLine);
        Drucken::RightPrinting(g_, L_ + 550, y_, QStringLiteral("Prüfungsraum: ") + sheet.examRoom);
        if (!sheet.deliberation.isEmpty()) {
            Drucken::RightPrinting(g_, L_ + 550, y_ + 16,
                                   QStringLiteral("Besprechungsraum: ") + sheet.deliberation);
            y_ += 16;
        }
        y_ += 20;
        const QString year = QString::number(g.Jahr);
        const QString title = g.AbiOk    ? QStringLiteral("Mündliche Abiturprüfungen ") + year
                              : g.SEKIOk ? QStringLiteral("Mündliche Prüfungen ") + year
                                         : QStringLiteral("Präsentationsprüfungen");
        Drucken::CntrPrinting(g_, L_ + 30, L_ + 550, y_, title);
        y_ += 10;
        top_ = y_;
        rule(L_ + 30, y_, L_ + 550, y_);
        y_ += 20;
        Drucken::CntrPrinting(g_, L_ + 30, L_ + 80, y_, QStringLiteral("Beginn"));
        g_->drawText(QPointF(L_ + 85, y_),
                     sheet.group ? QStringLiteral("Namen") : QStringLiteral("Name, Vorname"));
        g_->drawText(QPointF(L_ + 295, y_), QStringLiteral("Fach"));
        if (g.AbiOk) Drucken::CntrPrinting(g_, L_ + 410, L_ + 430, y_, QStringLiteral("PF"));
        Drucken::CntrPrinting(g_, L_ + 435, L_ + 472, y_, QStringLiteral("Ref."));
        Drucken::CntrPrinting(g_, L_ + 472, L_ + 509, y_, QStringLiteral("Korr."));
        Drucken::CntrPrinting(g_, L_ + 509, L_ + 545, y_, QStringLiteral("Vors."));
        y_ += 5;
        rule(L_ + 30, y_, L_ + 550, y_);
        y_ += 2;
        rule(L_ + 30, y_, L_ + 550, y_);
    }

    void closeTable() {
        for (int x : {30, 80, 290, 410, 430, 550}) rule(L_ + x, top_, L_ + x, y_ + 2);
    }

    QPainter*& g_;
    int w_, h_, T_, L_;
    int y_ = 0;
    int top_ = 0;
};

}  // namespace

void DruckeRaumplan(QPainter*& gr, int pageWidth, int pageHeight, const OralSelection& s) {
    QList<RoomPlanSheet> sheets;
    roomPlanSheets(s, sheets);
    RoomPlanPrinter printer(gr, pageWidth, pageHeight, s);
    printer.start();
    for (qsizetype i = 0; i < sheets.size(); ++i) printer.sheet(sheets[i], i == 0);
}

}  // namespace printing
