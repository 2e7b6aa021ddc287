#pragma once

// The one seam through which every modal dialog runs. The program installs the Qt
// implementation (shell/ui/QtDialogs); tests install a scripted one that answers as told
// and records what was shown.

#include <QDate>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// A decision of up to three buttons. The action button is the default button.
struct Decision {
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption;     // empty: no cancel button
    QString alternateCaption;  // empty: no third button
    // Escape (and the dialog's close box) press the action button rather than cancel, where
    // the cancel button is the one that loses work.
    bool escapeIsAction = false;
};

enum class Choice { Action, Cancel, Alternate };

struct FileRequest {
    QString title;
    QString prompt;
    QString initialFolder;
    QString suggestedName;  // save dialogs
    QString fileType;       // a registered file type name (FileTypes), empty for all files
};

struct FolderRequest {
    QString title;
    QString prompt;
    QString actionCaption;
    QString initialFolder;
};

class DialogSeam {
  public:
    virtual ~DialogSeam() = default;

    // A message box with one OK button.
    virtual void message(const QString& text) = 0;
    // The same with the information sign.
    virtual void information(const QString& text) { message(text); }
    virtual Choice decide(const Decision& decision) = 0;
    // Return the chosen path, or an empty text when cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    virtual QString chooseFolder(const FolderRequest& request) = 0;
    // Page set-up: edits the page set-up string (see PageSetup.h). False when cancelled.
    virtual bool pageSetup(QString& settings) = 0;
    // Printer dialog for a printer of the windows library. False when cancelled.
    virtual bool printerDialog(QPagedPaintDevice* printer) = 0;
    // Shows the print preview of the pages in the shared page list and waits until it closes.
    virtual void printPreview() = 0;
    // Date picker: seconds from 1 January 1904 00:00 of the chosen day, or 0 for "kein Datum".
    virtual qint64 pickDate(const QDate& shown) = 0;
};

namespace Dialogs {

// Installs the seam (not owned). nullptr removes it.
void setSeam(DialogSeam* seam);
DialogSeam& seam();

inline void message(const QString& text) {
    seam().message(text);
}
// A message box with the information sign.
inline void information(const QString& text) {
    seam().information(text);
}
inline Choice decide(const Decision& d) {
    return seam().decide(d);
}
// True when the action button was pressed.
bool twoButton(const QString& message, const QString& explanation, const QString& action,
               const QString& cancel);

// The date picker's day counts: seconds from 1 January 1904 00:00.
qint64 secondsFrom1904(const QDate& day);
QDate dateFrom1904Seconds(qint64 seconds);

}  // namespace Dialogs
