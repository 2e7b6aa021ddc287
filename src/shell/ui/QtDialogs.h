#pragma once

// The program's dialogs: Qt dialogs with German texts and buttons.

#include "shell/Dialogs.h"

#include <functional>
#include <memory>

class QFileDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

class QtDialogs : public DialogSeam {
  public:
    void message(const QString& text) override;
    void information(const QString& text) override;
    Choice decide(const Decision& decision) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString chooseFolder(const FolderRequest& request) override;
    bool pageSetup(QString& settings) override;
    bool printerDialog(QPagedPaintDevice* printer) override;
    void printPreview() override;
    qint64 pickDate(const QDate& shown) override;

    // Every file dialog of the program: Qt's own, listing the files by their names alone (see
    // QtDialogs.cpp), start a folder or a file in it.
    static std::unique_ptr<QFileDialog> fileDialog(QWidget* parent, const QString& title,
                                                   const QString& start, const QString& filter);
    // Every print dialog of the program: Qt's own, its file field completing by names alone and
    // its browser going through fileDialog; a file of the open exam database is refused as the
    // file to print to before Qt's own check of the field opens it.
    static std::unique_ptr<QPrintDialog> printDialog(QPrinter* printer, QWidget* parent);
    // The print dialog's browser for the file to print to goes through fileDialog too.
    static void browseByName(QPrintDialog& dialog);

    // Installed by the windows that stand behind these dialogs.
    static std::function<void()>& previewHandler();
    static std::function<qint64(const QDate&)>& datePickerHandler();
};
