#include "menus/ui/Snapshot.h"

#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/FileTypes.h"
#include "shell/NewFile.h"
#include "shell/PageSetup.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/PrintDispatch.h"

#include <QImageWriter>
#include <QPainter>
#include <QPrinter>

namespace globalsModule {

namespace {

[[nodiscard]] NewFile::WriteResult writeJpeg(const QImage& picture, const QString& path) {
    return NewFile::writeFile(path, [&](QIODevice& file) {
        QImageWriter writer(&file, "jpeg");
        return writer.write(picture);
    });
}

}  // namespace

QImage windowSnapshot(QWidget* window) {
    // The content area: below the menu bar of a window that carries one.
    QWidget* area = window;
    if (auto* base = qobject_cast<BaseWindow*>(window)) area = base->content();
    QImage picture(area->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    area->render(&picture);
    return picture;
}

QString snapshotFileName(const QString& title) {
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return name;
}

void Screenshot(QWidget* window) {
    if (!window) return;
    // Taken before the dialog opens, so the picture shows the window without it.
    const QImage picture = windowSnapshot(window);
    FileRequest request;
    request.title = QStringLiteral("Fenster speichern");
    request.suggestedName = snapshotFileName(window->windowTitle());
    request.fileType = FileTypes::Jpeg().name;
    const QString path = Dialogs::seam().saveFile(request);
    if (path.isEmpty()) return;
    if (const NewFile::WriteResult written = writeJpeg(picture, path);
        written != NewFile::WriteResult::Written)
        Dialogs::message(TextFile::refusalText(
            written, QStringLiteral("Das Bild konnte nicht gespeichert werden.")));
}

Drucken::Document snapshotPages(const QImage& picture, const QRectF& printable, int copies) {
    return [picture, printable, copies](QPainter*& gr, int pageWidth, int pageHeight) {
        for (int copy = 1; copy <= copies; ++copy) {
            if (copy > 1 && !Drucken::neueSeite(gr, pageWidth, pageHeight)) return;
            gr->drawImage(printable, picture);
        }
    };
}

bool printSnapshot(QPagedPaintDevice& printer, const QImage& picture, int copies) {
    Drucken::print.gPrintOkay = true;
    const QRectF printable = Drucken::printableArea(printer.pageLayout());
    const QSize page = Drucken::pageSize(printer.pageLayout());
    return Drucken::renderOn(printer, snapshotPages(picture, printable, copies), page.width(),
                             page.height());
}

bool printScreenshot(QWidget* window) {
    if (!window) return false;
    const QImage picture = windowSnapshot(window);

    // A set-up of its own, landscape; the stored page set-up stays untouched. The picture is
    // stretched over the printable area in each direction on its own.
    QPrinter fresh;
    fresh.setPageOrientation(QPageLayout::Landscape);
    QString settings = PageSetup::toString(fresh.pageLayout());
    if (!Dialogs::seam().pageSetup(settings)) return false;
    const QPageLayout setup = PageSetup::fromString(settings);
    if (!setup.isValid()) return false;

    const std::unique_ptr<QPrinter> printer = PrintDispatch::makePrinter(setup);
    if (!Dialogs::seam().printerDialog(printer.get())) return false;
    // One page per copy, drawn here; the printer must not multiply them again.
    const int copies = qMax(1, printer->copyCount());
    printer->setCopyCount(1);

    return printSnapshot(*printer, picture, copies);
}

}  // namespace globalsModule
