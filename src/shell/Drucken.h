#pragma once

// The page engine of every printout. A page unit is 1/72 inch. A document routine draws a
// whole document through a graphics reference (QPainter*&) without knowing whether it goes
// to the preview or to a printer: the print mode in the shared state (g.gPrintOkay) decides
// whether a document start and a page change make a new page picture in the page list g.p
// or the next page of a printer job.
//
// A document routine calls SeiteEinrichten and Texteigenschaft first, then draws, and calls
// neueSeite whenever the next line would pass the page end. Set text sizes with setTextSize
// so that a size in points means the same on every target.

#include <QPageLayout>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace Drucken {

using Document = std::function<void(QPainter*& g, int pageWidth, int pageHeight)>;

// Printer set-up. The set-up object is a QPageLayout; an invalid one is "empty".

// Runs the page set-up dialog through the seam and keeps its outcome in g.gThePrintSettings
// and g.pageSetUp. Does not write the preferences.
void PageSetupDlg();
// The page set-up menu item: the dialog, the menu text of the set-up, then the preferences.
void PageSetupMenu();
// Makes sure a page set-up exists (running the dialog when none or none readable is stored),
// puts it into setup and switches to preview mode. Leaves setup as it was when there is none.
void printsettings(QPageLayout& setup);
void DruckerSetup(QPageLayout& setup);
// The full page of a set-up in page units, truncated.
QSize pageSize(const QPageLayout& setup);

// Rendering.

void SeiteEinrichten(QPainter*& g, int pageWidth, int pageHeight);
void Texteigenschaft(QPainter* g);
void neueSeite(QPainter*& g, int pageWidth, int pageHeight);
// Ends the painting of the last preview page; the document's pages are then complete in g.p.
void endPreview();

// Runs a document in preview mode into the page list.
void renderPreview(const Document& document, int pageWidth, int pageHeight);
// Runs a document in printer mode on a paged device (a printer or a PDF writer); the painter
// is scaled from page units to the device. False when the device cannot be painted on.
bool renderOn(QPagedPaintDevice& device, const Document& document, int pageWidth, int pageHeight);

// Text size in points on any target (a printer painter is scaled from points, so the font
// must not be scaled by the device's resolution a second time).
void setTextSize(QPainter* g, double points);
double textSize(QPainter* g);
// Width of a text in the target's units with its current font.
double textWidth(QPainter* g, const QString& text);

// Drawing helpers; a y position is the text's baseline.
void CntrPrinting(QPainter* g, int x1, int x2, int y, const QString& text);
void RightPrinting(QPainter* g, int x, int y, const QString& text);
void SpacePrinting(QPainter* g, int x, int y, int width, const QString& text);
void drawstring1(QPainter* g, const QString& text, int x, int y);
void drawline1(QPainter* g, int x1, int y1, int x2, int y2);
void CntrPrinting1(QPainter* g, int x1, int x2, int y, const QString& text);
void RightPrinting1(QPainter* g, int x, int y, const QString& text);
void SpacePrinting1(QPainter* g, int x, int y, int width, const QString& text);
void StandRechts(QPainter* g, int x, int y);

}  // namespace Drucken

namespace globalsModule {

// The text shortened with "..." until it fits maxWidth.
QString Truncate(QPainter* g, const QString& text, int maxWidth);
// The text word-wrapped in wrapWidth, first baseline at y - 6; adds its line count to
// lineCount (a one-line text counts 2, and never fewer than the lines drawn).
void WrapText(QPainter* g, const QString& text, qint64& lineCount, int y, int x, int wrapWidth);
// The school logo with its top-left corner at (x, y - 20).
void logodruck(QPainter* g, int y, int x);

}  // namespace globalsModule
