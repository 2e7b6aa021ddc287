#pragma once

// Pictures of a window: saved to a JPEG file of the user's choice, or printed stretched over
// one landscape page per copy.

#include "shell/Drucken.h"

#include <QImage>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace globalsModule {

// The window's content area as a 32-bit picture, as it looks now.
QImage windowSnapshot(QWidget* window);
// The proposed file name: the window's title with path separators replaced.
QString snapshotFileName(const QString& title);
// Saves a picture of the window through the save dialog. Nothing happens without a window.
void Screenshot(QWidget* window);
// The printed pages of a picture: one per copy, the picture stretched over the printable area
// (in page units, from the drawing's origin). A printer that refuses a page ends them there.
Drucken::Document snapshotPages(const QImage& picture, const QRectF& printable, int copies);
// Prints the picture stretched over the printable area of the printer's page, one page per
// copy. False when the printer could not print or refused a page.
[[nodiscard]] bool printSnapshot(QPagedPaintDevice& printer, const QImage& picture, int copies);
// Prints a picture of the window after the page set-up and printer dialogs. True when
// something was printed.
[[nodiscard]] bool printScreenshot(QWidget* window);

}  // namespace globalsModule
