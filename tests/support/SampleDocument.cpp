/*
 * Draws a table of kRows numbered rows through the page helpers, with y as the running position
 * down the page. head() draws the top of a page and returns 80, where the first row starts. draw()
 * sets up the page and the text properties before the first head, and repeats text properties and
 * head after each page change.
 */
#include "support/SampleDocument.h"

#include "shell/Drucken.h"
#include "shell/globalsModule.h"

namespace SampleDocument {

namespace {

int head(QPainter* g, int pageWidth, int page) {
    globalsModule::logodruck(g, 40, 40);
    QFont bold = g->font();
    bold.setBold(true);
    g->setFont(bold);
    Drucken::CntrPrinting(g, 0, pageWidth, 50, QStringLiteral("Prüfungsplan Seite %1").arg(page));
    bold.setBold(false);
    g->setFont(bold);
    Drucken::StandRechts(g, pageWidth - 60, 50);
    Drucken::drawline1(g, 40, 60, pageWidth - 40, 60);
    return 80;
}

}  // namespace

void draw(QPainter*& g, int pageWidth, int pageHeight) {
    Drucken::SeiteEinrichten(g, pageWidth, pageHeight);
    Drucken::Texteigenschaft(g);
    int page = 1;
    int y = head(g, pageWidth, page);
    for (int row = 1; row <= kRows; ++row) {
        // Checked before the row is drawn: with a pageHeight of 800 a row may start at 740 at the
        // latest, since 740 + 20 is 760.
        if (y + 20 > pageHeight - 40) {
            if (!Drucken::neueSeite(g, pageWidth, pageHeight)) return;  // the printer stopped
            Drucken::Texteigenschaft(g);
            y = head(g, pageWidth, ++page);
        }
        g->drawText(QPointF(40, y), QString::number(row));
        Drucken::SpacePrinting(
            g, 70, y, 120,
            QStringLiteral("Mathematik Leistungskurs mit sehr langem Namen %1").arg(row));
        Drucken::RightPrinting(g, pageWidth - 40, y, QStringLiteral("%1.00 Uhr").arg(8 + row % 9));
        if (row % 10 == 1) {
            qint64 lines = 0;
            globalsModule::WrapText(
                g,
                QStringLiteral("Bemerkung: Die Prüfung findet im Raum A%1 statt.\n"
                               "Aufsicht: Frau Müller")
                    .arg(row),
                lines, y + 6, 210, 250);
            // The row step below covers the first line, so only the further ones count: 3 lines
            // add 24, and the next row starts 40 lower.
            y += int(lines - 1) * 12;
        }
        Drucken::drawline1(g, 40, y + 4, pageWidth - 40, y + 4);
        y += 16;
    }
}

}  // namespace SampleDocument
