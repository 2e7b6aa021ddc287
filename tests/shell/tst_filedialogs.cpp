#include "shell/ui/QtDialogs.h"
#include "support/FileLocks.h"
#include "support/TestProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

// The program's file dialogs list the folder of the exam file without reading a file of it: a
// descriptor closed on the exam file beside SQLite drops the locks of the connection on it.
class TestFileDialogs : public QObject {
    Q_OBJECT
  private slots:
    void examFileListedByItsNameAlone();
    void printDialogBrowsesByName();
};

namespace {

// Waits until the dialog's list knows the type of the file at path: the model asks the icon
// provider for it and for its icon in one go, from a thread of its own.
bool listedWithItsType(QFileDialog& dialog, const QString& path) {
    auto* const model = dialog.findChild<QFileSystemModel*>();
    if (!model) return false;
    const auto typed = [&] {
        const QModelIndex row = model->index(path);
        return row.isValid() && !model->data(row.siblingAtColumn(2)).toString().isEmpty();
    };
    // No bound of its own: a hang meets the test's time-out.
    while (!typed()) QTest::qWait(20);
    return true;
}

// The exam file kept with a write-ahead log and open, and the locks its connection holds on it.
struct ExamFileHeld {
    explicit ExamFileHeld(TestProgram& program) {
        db::Database& database = program.openDatabase();
        if (!database.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            QTest::qFail("no write-ahead log", __FILE__, __LINE__);
        program.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('mey')"));
        file = program.path(QStringLiteral("Quintara.rbd"));
        files = {file, file + QStringLiteral("-shm")};
        held = locksOn(files);
    }
    QString file;
    QStringList files;
    QStringList held;
};

}  // namespace

void TestFileDialogs::examFileListedByItsNameAlone() {
    TestProgram program;
    const ExamFileHeld exam(program);
    const QString& file = exam.file;
    QVERIFY(!exam.held.isEmpty());
    const auto dialog =
        QtDialogs::fileDialog(nullptr, QStringLiteral("Datei"), program.folder(), {});
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    QVERIFY(listedWithItsType(*dialog, file));
    QCOMPARE(locksOn(exam.files), exam.held);
}

void TestFileDialogs::printDialogBrowsesByName() {
    TestProgram program;
    const ExamFileHeld exam(program);
    const QString& file = exam.file;
    QPrinter printer;
    QPrintDialog dialog(&printer);
    QtDialogs::browseByName(dialog);
    auto* const name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* const browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    QVERIFY(name && browse);
    name->setText(program.path(QStringLiteral("Plan.pdf")));
    // The browser the button opens: it lists the program folder, and a name is chosen.
    bool listed = false;
    const QString chosen = program.path(QStringLiteral("Aufsicht.pdf"));
    QTimer::singleShot(0, [&] {
        auto* const browser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!browser) return;
        listed = listedWithItsType(*browser, file);
        browser->selectFile(chosen);
        QMetaObject::invokeMethod(browser, "accept");
    });
    browse->click();
    QVERIFY(listed);
    QCOMPARE(locksOn(exam.files), exam.held);
    QCOMPARE(name->text(), chosen);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
