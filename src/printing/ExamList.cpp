#include "printing/ExamList.h"

#include "printing/OralPrintData.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <tuple>

using globalsModule::g;

namespace printing {

bool examListRows(QList<ExamListRow>& rows) {
    rows.clear();
    QList<ExamRecord> exams;
    ExamNames names;
    if (!readExams(exams) || !names.read()) return false;
    // Days by date, so the 15th of April comes before the 2nd of May.
    struct Keyed {
        QString subject;
        bool undated;
        QDate date;
        QString day, time;
        const ExamRecord* exam;
        auto key() const { return std::tie(subject, undated, date, day, time); }
    };
    QList<Keyed> order;
    for (const ExamRecord& e : exams) {
        const QDate date = DatumZeit::readDay(e.Tag);
        order << Keyed{e.Fach, !date.isValid(), date, date.isValid() ? QString() : e.Tag, e.Zeit,
                       &e};
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key() < b.key(); });
    for (const Keyed& keyed : order) {
        const ExamRecord& e = *keyed.exam;
        if (!e.isOneStudent() && !e.isGroupHeader()) continue;
        ExamListRow row;
        if (e.isGroupHeader()) {
            row.names = names.memberNames(e).join(QStringLiteral(" / "));
        } else {
            row.names = names.SchuelerName3(e.SchNummer);
        }
        row.subject = names.Fachname(e.Fach).trimmed();
        row.names = row.names.trimmed();
        row.day = e.Tag.trimmed();
        row.time = DatumZeit::Zeitkorrekt(e.Zeit).trimmed();
        row.room = e.Raum.trimmed();
        rows << row;
    }
    return true;
}

void DruckePruefungen(QPainter*& gr, int pageWidth, int pageHeight, const OralSelection& s) {
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QList<ExamListRow> rows;
    examListRows(rows);
    if (!rows.isEmpty() && s.CheckLogo) globalsModule::loadLogo();

    Drucken::SeiteEinrichten(gr, pageWidth, pageHeight);
    Drucken::Texteigenschaft(gr);
    if (rows.isEmpty()) return;

    const int T = int(s.RandOben());
    const int L = int(s.RandLinks());
    int y = 0;
    const auto head = [&] {
        y = T + 30;
        Drucken::setTextSize(gr, 14);
        QString title = (g.AbiOk ? QStringLiteral("Mündliche Prüfungen im Abitur ")
                                 : QStringLiteral("Mündliche Prüfungen ")) +
                        QString::number(g.Jahr);
        if (s.CheckLogo)
            globalsModule::logodruck(gr, y - 20, 270);
        else if (g.AbiOk)
            title += QStringLiteral(" - ") + g.Schule;
        gr->drawText(QPointF(L + 30, y), title);
        Drucken::RightPrinting(gr, L + 550, y, QStringLiteral("Stand: ") + today);
        y += 20;
        Drucken::setTextSize(gr, double(g.FontSize));
    };
    head();
    int onPage = 0;
    for (const ExamListRow& row : rows) {
        if (row.day.isEmpty()) continue;
        // Forty rows a page, fewer when the page ends sooner.
        if (onPage == 40 || (onPage > 0 && y + 12 > pageHeight - 30)) {
            Drucken::neueSeite(gr, pageWidth, pageHeight);
            Drucken::Texteigenschaft(gr);
            head();
            onPage = 0;
        }
        ++onPage;
        const int baseline = y + 12;
        Drucken::SpacePrinting1(gr, L + 20, baseline, 310, row.names);
        Drucken::SpacePrinting1(gr, L + 330, baseline, 70, row.subject);
        gr->drawText(QPointF(L + 400, baseline), row.day);
        gr->drawText(QPointF(L + 465, baseline), row.time);
        gr->drawText(QPointF(L + 500, baseline), row.room);
        y += 18;
    }
}

}  // namespace printing
