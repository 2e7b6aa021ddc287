#include "shell/ui/QtDialogs.h"

#include "calendar/ui/Calendar.h"
#include "shell/Database.h"
#include "shell/FilePath.h"
#include "shell/FileTypes.h"
#include "shell/PageSetup.h"
#include "shell/TextFile.h"
#include "widgets/ui/PrintPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// Icons and type names of the files a file dialog lists, taken from their names alone. Qt's own
// provider reads the first bytes of a file whose name tells it nothing ("Quintara.rbd") to find
// its type: a descriptor of the program closed on the exam file drops the locks of the database
// connection on it, and another program may then delete the log the connection writes into.
class NamesOnly : public QFileIconProvider {
  public:
    explicit NamesOnly(bool icons) : icons_(icons) {}
    QIcon icon(IconType type) const override {
        return icons_ ? QFileIconProvider::icon(type) : QIcon();
    }
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

  private:
    bool icons_;
};

// The provider is made before the dialog and goes after it: the dialog's model asks it from a
// thread of its own until the dialog is gone.
struct WithNamesOnly {
    explicit WithNamesOnly(bool icons) : names(icons) {}
    NamesOnly names;
};

// Qt's own file dialog, never a native one (which may read the files it lists too). The start is
// taken as Qt takes it, once the provider is set: Qt's model asks for the type of a file it is
// shown (a start in a folder) as soon as it is shown.
class ByNameDialog : private WithNamesOnly, public QFileDialog {
  public:
    ByNameDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter)
        : WithNamesOnly(true), QFileDialog(parent, title, QString(), filter) {
        setOption(QFileDialog::DontUseNativeDialog);
        setIconProvider(&names);
        if (start.isEmpty()) return;
        const QFileInfo at(QDir::current(), start);
        if (at.isDir()) {
            setDirectory(at.absoluteFilePath());
            return;
        }
        if (QFileInfo(at.absolutePath()).isDir()) setDirectory(at.absolutePath());
        selectFile(at.fileName());
    }
};

QString chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void messageBox(const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setIcon(icon);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// Qt's print dialog, listing by names alone as the file dialogs do. Its file field completes
// over a file model of its own, which lists the home folder from the dialog's making on and the
// folder of a typed path as it is typed; the model asks its provider for the files' types in the
// program's main thread, so the provider is set before the dialog runs. Its completions carry no
// icon: the completion list draws one at the style's list icon size (24 px in Fusion), which made
// its rows taller than a line and the list cover the print button; Qt's own provider takes icons
// from an icon theme alone.
class ByNamePrintDialog : private WithNamesOnly, public QPrintDialog {
  public:
    ByNamePrintDialog(QPrinter* printer, QWidget* parent)
        : WithNamesOnly(false), QPrintDialog(printer, parent) {
        if (auto* const model =
                qobject_cast<QFileSystemModel*>(completer() ? completer()->model() : nullptr))
            model->setIconProvider(&names);
        QtDialogs::browseByName(*this);
        // The print button runs Qt's check of the fields, which opens the file to print to (to
        // append, after asking whether to overwrite it) and closes it, and only then accept():
        // the exam file and the files beside it are refused before that check. Qt's check takes
        // a name alone in the current folder, the printer in HOME: the field is given the file
        // the printer writes first, so that the check asks about that file and opens no other.
        auto* const buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (buttons && metaObject()->indexOfSlot("_q_checkFields()") >= 0) {
            disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
            connect(buttons, &QDialogButtonBox::accepted, this, [this] {
                if (refused()) return;
                const QString file = fileToPrintTo();
                if (!file.isEmpty() && file != fileField()->text()) fileField()->setText(file);
                QMetaObject::invokeMethod(this, "_q_checkFields");
            });
        }
    }

    // Before the dialog returns too, where the print button could not be taken over.
    void accept() override {
        if (!refused()) QPrintDialog::accept();
    }

  private:
    // Told once, the dialog staying open.
    bool refused() const {
        const QString file = fileToPrintTo();
        if (file.isEmpty() || !db::connectionHasOpen(file)) return false;
        messageBox(TextFile::examFileText(), QMessageBox::NoIcon);
        return true;
    }
    QLineEdit* fileField() const { return findChild<QLineEdit*>(QStringLiteral("filename")); }
    QCompleter* completer() const { return fileField() ? fileField()->completer() : nullptr; }
    // The file the dialog prints to, as the printer takes the field: a name alone (any relative
    // path) in HOME, joined as text, so that ".." leads where the system takes it behind a linked
    // folder; none for a printer.
    QString fileToPrintTo() const {
        QLineEdit* const field = fileField();
        if (!field || !field->isEnabled()) return {};
        const QString path = field->text();
        if (path.isEmpty()) return path;
        return FilePath::absoluteAsItStands(path, QDir::homePath());
    }
};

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

std::unique_ptr<QFileDialog> QtDialogs::fileDialog(QWidget* parent, const QString& title,
                                                   const QString& start, const QString& filter) {
    return std::make_unique<ByNameDialog>(parent, title, start, filter);
}

void QtDialogs::browseByName(QPrintDialog& dialog) {
    auto* const browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    auto* const file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* const printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (!browse || !file || !printers) return;
    QObject::disconnect(browse, nullptr, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, file, printers] {
        const auto choice =
            fileDialog(&dialog, QPrintDialog::tr("Print To File ..."), file->text(), QString());
        choice->setAcceptMode(QFileDialog::AcceptSave);
        choice->setOption(QFileDialog::DontConfirmOverwrite);
        const QString name = chosen(*choice);
        if (name.isEmpty()) return;
        file->setText(name);
        // The file printer, as Qt's own browser chooses it.
        printers->setCurrentIndex(printers->count() - 1);
    });
}

QString QtDialogs::openFile(const FileRequest& r) {
    const auto dialog = fileDialog(QApplication::activeWindow(), r.title, r.initialFolder,
                                   FileTypes::dialogFilter(r.fileType));
    dialog->setFileMode(QFileDialog::ExistingFile);
    return chosen(*dialog);
}

QString QtDialogs::saveFile(const FileRequest& r) {
    QString start = r.initialFolder;
    if (!r.suggestedName.isEmpty())
        start = start.isEmpty() ? r.suggestedName : start + QLatin1Char('/') + r.suggestedName;
    const auto dialog = fileDialog(QApplication::activeWindow(), r.title, start,
                                   FileTypes::dialogFilter(r.fileType));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    return chosen(*dialog);
}

QString QtDialogs::chooseFolder(const FolderRequest& r) {
    const auto dialog = fileDialog(QApplication::activeWindow(), r.title, r.initialFolder, {});
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!r.actionCaption.isEmpty()) dialog->setLabelText(QFileDialog::Accept, r.actionCaption);
    return chosen(*dialog);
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

std::unique_ptr<QPrintDialog> QtDialogs::printDialog(QPrinter* printer, QWidget* parent) {
    return std::make_unique<ByNamePrintDialog>(printer, parent);
}

bool QtDialogs::printerDialog(QPagedPaintDevice* device) {
    auto* printer = dynamic_cast<QPrinter*>(device);
    if (!printer) return false;
    const auto dialog = printDialog(printer, QApplication::activeWindow());
    if (dialog->exec() != QDialog::Accepted) return false;
    // Printed to a file: never over the exam file or a file beside it, which the dialog refused
    // already unless the printer names another file than its field.
    const QString file = printer->outputFileName();
    if (!file.isEmpty() && db::connectionHasOpen(file)) {
        message(TextFile::examFileText());
        return false;
    }
    return true;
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
