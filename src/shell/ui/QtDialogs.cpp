#include "shell/ui/QtDialogs.h"

#include "calendar/ui/Calendar.h"
#include "shell/FileTypes.h"
#include "shell/PageSetup.h"
#include "widgets/ui/PrintPreview.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

void messageBox(const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setIcon(icon);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

void QtDialogs::message(const QString& text) {
    messageBox(text, QMessageBox::NoIcon);
}

void QtDialogs::information(const QString& text) {
    messageBox(text, QMessageBox::Information);
}

Choice QtDialogs::decide(const Decision& d) {
    QMessageBox box(QApplication::activeWindow());
    box.setText(d.message);
    box.setInformativeText(d.explanation);
    QPushButton* action = box.addButton(d.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (!d.cancelCaption.isEmpty())
        cancel = box.addButton(d.cancelCaption, QMessageBox::RejectRole);
    if (!d.alternateCaption.isEmpty())
        alternate = box.addButton(d.alternateCaption, QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    // Without a cancel button, Escape and the close box mean the default button.
    if (d.escapeIsAction || !cancel)
        box.setEscapeButton(action);
    else
        box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == action) return Choice::Action;
    if (alternate && box.clickedButton() == alternate) return Choice::Alternate;
    return Choice::Cancel;
}

QString QtDialogs::openFile(const FileRequest& r) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, r.initialFolder,
                                        FileTypes::dialogFilter(r.fileType));
}

QString QtDialogs::saveFile(const FileRequest& r) {
    QString start = r.initialFolder;
    if (!r.suggestedName.isEmpty())
        start = start.isEmpty() ? r.suggestedName : start + QLatin1Char('/') + r.suggestedName;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title, start,
                                        FileTypes::dialogFilter(r.fileType));
}

QString QtDialogs::chooseFolder(const FolderRequest& r) {
    QFileDialog dialog(QApplication::activeWindow(), r.title, r.initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!r.actionCaption.isEmpty()) dialog.setLabelText(QFileDialog::Accept, r.actionCaption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool QtDialogs::pageSetup(QString& settings) {
    QPrinter printer(QPrinter::HighResolution);
    const QPageLayout stored = PageSetup::fromString(settings);
    if (stored.isValid()) printer.setPageLayout(stored);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    settings = PageSetup::toString(printer.pageLayout());
    return true;
}

bool QtDialogs::printerDialog(QPagedPaintDevice* device) {
    auto* printer = dynamic_cast<QPrinter*>(device);
    if (!printer) return false;
    QPrintDialog dialog(printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::printPreview() {
    if (previewHandler())
        previewHandler()();
    else
        PrintPreview::showModal();
}

qint64 QtDialogs::pickDate(const QDate& shown) {
    if (datePickerHandler()) return datePickerHandler()(shown);
    return Calendar::get()->GetDate(shown);
}

std::function<void()>& QtDialogs::previewHandler() {
    static std::function<void()> h;
    return h;
}

std::function<qint64(const QDate&)>& QtDialogs::datePickerHandler() {
    static std::function<qint64(const QDate&)> h;
    return h;
}
