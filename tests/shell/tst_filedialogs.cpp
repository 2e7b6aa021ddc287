#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/PageSetup.h"
#include "shell/TextFile.h"
#include "shell/ui/PrintDispatch.h"
#include "shell/ui/QtDialogs.h"
#include "support/FileLocks.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/TestProgram.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/PrintPreview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Every dialog of the program lists the folder of the exam file without reading a file of it: a
// descriptor closed on the exam file beside SQLite drops the locks of the connection on it.
class TestFileDialogs : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void everyDialogLeavesTheLocks_data();
    void everyDialogLeavesTheLocks();
    void printToTheExamFileRefused_data();
    void printToTheExamFileRefused();
    void nameAloneIsTheFileInHome_data();
    void nameAloneIsTheFileInHome();
    void completionRowIsALine();

  private:
    // Qt's dialogs keep their state in the user's settings, whose folder Qt takes from the first
    // HOME it sees and writes into until the run ends: a folder of the run's own, not a row's.
    QTemporaryDir settings_;
};

namespace {

// The exam file kept with a write-ahead log and open, and the locks its connection holds on it.
struct ExamFileHeld {
    explicit ExamFileHeld(TestProgram& program) {
        db::Database& database = program.openDatabase();
        file = program.path(QStringLiteral("Quintara.rbd"));
        // Read and written by its owner, read by the group; SQLite gives its log and index the
        // same mode.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        if (!database.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            QTest::qFail("no write-ahead log", __FILE__, __LINE__);
        program.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('mey')"));
        files = {file, file + QStringLiteral("-shm")};
        held = locksOn(files);
        sized = sizes();
    }
    // The connection reads on from its cache over a file printed into: the sizes tell.
    QList<qint64> sizes() const {
        return {QFileInfo(file).size(), QFileInfo(file + QStringLiteral("-wal")).size()};
    }
    QString file;
    QStringList files;
    QStringList held;
    QList<qint64> sized;
};

// HOME and the current folder while a dialog is built and shown; both put back afterwards.
class AtHome {
  public:
    AtHome(const QString& home, const QString& current)
        : home_(qgetenv("HOME")), current_(QDir::currentPath()) {
        qputenv("HOME", QFile::encodeName(home));
        QDir::setCurrent(current);
    }
    ~AtHome() {
        qputenv("HOME", home_);
        QDir::setCurrent(current_);
    }

  private:
    QByteArray home_;
    QString current_;
};

QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// The folders that the file models of the windows shown have listed: each model is watched from
// its window's showing on, before the event loop hands it what its thread found. A model asks its
// icon provider for every file it lists before it says the folder is loaded.
class Listings : public QObject {
  public:
    Listings() { qApp->installEventFilter(this); }
    ~Listings() override { qApp->removeEventFilter(this); }

    // No bound of its own: a listing that never ends meets the test's time-out.
    void waitFor(const QString& folder) {
        const QString listed = canonical(folder);
        while (!loaded_.contains(listed)) QTest::qWait(10);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            for (QFileSystemModel* model : watched->findChildren<QFileSystemModel*>())
                connect(model, &QFileSystemModel::directoryLoaded, this, &Listings::loaded,
                        Qt::UniqueConnection);
        return false;
    }

  private:
    void loaded(const QString& folder) { loaded_.insert(canonical(folder)); }
    QSet<QString> loaded_;
};

// Drives the modal widgets as they come, each by the next step, from a timer on the active modal
// widget; a step runs from a timer of its own, so that a dialog it opens meets the next step. What
// a step leaves open is closed, and a modal widget no step waits for is closed and named, so that
// no test waits on a dialog.
class ModalSteps : public QObject {
  public:
    ModalSteps() {
        connect(&look_, &QTimer::timeout, this, &ModalSteps::look);
        look_.start(10);
    }

    template <class W>
    void then(std::function<void(W*)> step) {
        steps_.append({[](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
                       [step](QWidget* w) { step(qobject_cast<W*>(w)); }});
    }
    // Every step taken and nothing else shown; else what was.
    QString missed() const {
        QStringList what = unexpected_;
        if (!steps_.isEmpty())
            what << QStringLiteral("%1 step(s) never came to their dialog").arg(steps_.size());
        return what.join(QLatin1Char('\n'));
    }

  private:
    struct Step {
        std::function<bool(QWidget*)> wants;
        std::function<void(QWidget*)> run;
    };

    static void closeIt(QWidget* w) {
        if (auto* const dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }

    void look() {
        QWidget* const w = QApplication::activeModalWidget();
        if (!w || busy_.contains(w)) return;
        if (steps_.isEmpty() || !steps_.constFirst().wants(w)) {
            const auto* const box = qobject_cast<QMessageBox*>(w);
            unexpected_ << QStringLiteral("unexpected %1 \"%2\"")
                               .arg(QString::fromLatin1(w->metaObject()->className()),
                                    box ? box->text() : w->windowTitle());
            closeIt(w);
            return;
        }
        const Step step = steps_.takeFirst();
        busy_.insert(w);
        const QPointer<QWidget> at(w);
        QTimer::singleShot(0, this, [this, step, at, w] {
            if (at) step.run(at);
            busy_.remove(w);
            if (at && at->isVisible()) closeIt(at);
        });
    }

    QTimer look_;
    QList<Step> steps_;
    QSet<QWidget*> busy_;
    QStringList unexpected_;
};

QLineEdit* fileField(QPrintDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
}

// The printer entry "Print to File (PDF)", the last one with or without printers.
void choosePdf(QPrintDialog* dialog) {
    auto* const printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    QVERIFY(printers && printers->count() > 0);
    printers->setCurrentIndex(printers->count() - 1);
    QVERIFY(fileField(dialog)->isEnabled());
}

// The path typed key by key, as the user does: the field's completer lists the folders it names.
void type(QPrintDialog* dialog, const QString& path) {
    QLineEdit* const field = fileField(dialog);
    field->clear();
    QTest::keyClicks(field, path);
    QCOMPARE(field->text(), path);
}

void press(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    auto* const buttons =
        dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(buttons && buttons->button(which));
    buttons->button(which)->click();
}

void useQtsOwn(QFileDialog* dialog) {
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
}

// The seam of the program for a print run.
struct ProgramDialogs {
    ProgramDialogs() { Dialogs::setSeam(&dialogs); }
    ~ProgramDialogs() { Dialogs::setSeam(nullptr); }
    QtDialogs dialogs;
};

PrintDispatch::Job onePage() {
    PrintDispatch::Job job;
    job.document = [](QPainter*& gr, int w, int h) {
        Drucken::SeiteEinrichten(gr, w, h);
        gr->drawLine(40, 40, 200, 40);
    };
    return job;
}

enum class Use {
    PrintCancelled,
    PrintTyped,
    PrintBrowsed,
    PrintBrowsedFromExamFile,
    PageSetup,
    Open,
    Save,
    Folder,
    PreviewClosed,
    PreviewPrinted,
};

}  // namespace

Q_DECLARE_METATYPE(Use)

void TestFileDialogs::initTestCase() {
    QVERIFY(settings_.isValid());
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings_.path());
}

void TestFileDialogs::everyDialogLeavesTheLocks_data() {
    QTest::addColumn<Use>("use");
    QTest::addColumn<bool>("homeHere");  // HOME is the program folder, else a folder of its own
    QTest::newRow("print dialog, cancelled") << Use::PrintCancelled << true;
    // HOME elsewhere: only the typed path lists the program folder.
    QTest::newRow("print dialog, program folder typed") << Use::PrintTyped << false;
    QTest::newRow("print dialog, a file chosen in its browser") << Use::PrintBrowsed << true;
    // HOME elsewhere and the path set, not typed: only the browser lists the program folder.
    QTest::newRow("print dialog, browser at the exam file")
        << Use::PrintBrowsedFromExamFile << false;
    QTest::newRow("page set-up") << Use::PageSetup << true;
    QTest::newRow("open") << Use::Open << true;
    QTest::newRow("save") << Use::Save << true;
    QTest::newRow("folder") << Use::Folder << true;
    QTest::newRow("print preview, closed") << Use::PreviewClosed << true;
    QTest::newRow("print preview, printed to a file") << Use::PreviewPrinted << true;
}

void TestFileDialogs::everyDialogLeavesTheLocks() {
    QFETCH(Use, use);
    QFETCH(bool, homeHere);
    TestProgram program;
    const ExamFileHeld exam(program);
    QCOMPARE(exam.held.size(), 2);  // one on the file, one on its index
    const QString folder = program.folder();
    const QString home = homeHere ? folder : program.root() + QStringLiteral("/Heim");
    QVERIFY(QDir().mkpath(home));
    const AtHome at(home, folder);
    Listings listings;
    ModalSteps steps;
    QtDialogs dialogs;
    QPrinter printer(QPrinter::HighResolution);

    switch (use) {
        case Use::PrintCancelled:
            steps.then<QPrintDialog>([&](QPrintDialog* d) {
                listings.waitFor(home);
                press(d, QDialogButtonBox::Cancel);
            });
            QVERIFY(!dialogs.printerDialog(&printer));
            break;
        case Use::PrintTyped:
            steps.then<QPrintDialog>([&](QPrintDialog* d) {
                choosePdf(d);
                type(d, folder + QLatin1Char('/'));
                listings.waitFor(home);
                listings.waitFor(folder);
                press(d, QDialogButtonBox::Cancel);
            });
            QVERIFY(!dialogs.printerDialog(&printer));
            break;
        case Use::PrintBrowsed: {
            const QString chosen = program.path(QStringLiteral("Aufsicht.pdf"));
            steps.then<QPrintDialog>([&](QPrintDialog* d) {
                listings.waitFor(home);
                steps.then<QFileDialog>([&](QFileDialog* browser) {
                    useQtsOwn(browser);
                    listings.waitFor(folder);
                    auto* const name =
                        browser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    QVERIFY(name);
                    name->clear();
                    QTest::keyClicks(name, QFileInfo(chosen).fileName());
                    QMetaObject::invokeMethod(browser, "accept");
                });
                d->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))->click();
                // Chosen with the file printer, as Qt's own browser does.
                QCOMPARE(fileField(d)->text(), chosen);
                QVERIFY(fileField(d)->isEnabled());
                press(d, QDialogButtonBox::Cancel);
            });
            QVERIFY(!dialogs.printerDialog(&printer));
            break;
        }
        case Use::PrintBrowsedFromExamFile:
            steps.then<QPrintDialog>([&](QPrintDialog* d) {
                listings.waitFor(home);
                choosePdf(d);
                fileField(d)->setText(exam.file);
                steps.then<QFileDialog>([&](QFileDialog* browser) {
                    useQtsOwn(browser);
                    listings.waitFor(folder);
                    QCOMPARE(browser->selectedFiles(), QStringList{exam.file});
                    browser->reject();
                });
                d->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))->click();
                QCOMPARE(fileField(d)->text(), exam.file);
                press(d, QDialogButtonBox::Cancel);
            });
            QVERIFY(!dialogs.printerDialog(&printer));
            break;
        case Use::PageSetup: {
            QString settings = kA4;
            steps.then<QPageSetupDialog>(
                [&](QPageSetupDialog* d) { press(d, QDialogButtonBox::Cancel); });
            QVERIFY(!dialogs.pageSetup(settings));
            QCOMPARE(settings, kA4);
            break;
        }
        case Use::Open:
        case Use::Save: {
            FileRequest request;
            request.title = QStringLiteral("Datei");
            request.initialFolder = folder;
            if (use == Use::Save) request.suggestedName = QStringLiteral("Aufsicht.txt");
            steps.then<QFileDialog>([&](QFileDialog* d) {
                useQtsOwn(d);
                listings.waitFor(folder);
                d->reject();
            });
            QVERIFY((use == Use::Open ? dialogs.openFile(request) : dialogs.saveFile(request))
                        .isEmpty());
            break;
        }
        case Use::Folder: {
            FolderRequest request;
            request.title = QStringLiteral("Ordner");
            request.actionCaption = QStringLiteral("Auswählen");
            request.initialFolder = folder;
            steps.then<QFileDialog>([&](QFileDialog* d) {
                useQtsOwn(d);
                listings.waitFor(folder);
                d->reject();
            });
            QVERIFY(dialogs.chooseFolder(request).isEmpty());
            break;
        }
        case Use::PreviewClosed:
        case Use::PreviewPrinted: {
            const ProgramDialogs seam;
            globalsModule::g.gThePrintSettings = kA4;
            const QString pdf = program.path(QStringLiteral("Plan.pdf"));
            const bool printed = use == Use::PreviewPrinted;
            steps.then<PrintPreview>([&](PrintPreview* preview) {
                if (printed)
                    preview->PrintButton()->click();
                else
                    QTest::mouseClick(preview->AutoButton3(), Qt::LeftButton, {}, QPoint(5, 5));
            });
            if (printed)
                steps.then<QPrintDialog>([&](QPrintDialog* d) {
                    choosePdf(d);
                    type(d, pdf);
                    listings.waitFor(home);
                    listings.waitFor(folder);
                    press(d, QDialogButtonBox::Ok);
                });
            PrintDispatch::Outcome outcome{};
            QCOMPARE(PrintDispatch::run(onePage(), &outcome), printed);
            QCOMPARE(outcome, printed ? PrintDispatch::Outcome::Printed
                                      : PrintDispatch::Outcome::PreviewClosed);
            QCOMPARE(PdfFile::pages(pdf), printed ? 1 : -1);
            break;
        }
    }
    QVERIFY2(steps.missed().isEmpty(), qPrintable(steps.missed()));
    QCOMPARE(locksOn(exam.files), exam.held);
}

void TestFileDialogs::printToTheExamFileRefused_data() {
    QTest::addColumn<QString>("name");  // of a file in HOME
    QTest::addColumn<bool>("alone");    // typed alone, else with HOME's path
    // None: HOME is the program folder and name a file of it. Else HOME is a folder of its own,
    // name there a link with this target, and "up" there a link to a folder below the program
    // folder.
    QTest::addColumn<QString>("linkTo");
    QTest::newRow("the exam file") << QStringLiteral("Quintara.rbd") << false << QString();
    QTest::newRow("its log") << QStringLiteral("Quintara.rbd-wal") << false << QString();
    // Qt's check would make it to append and remove it again.
    QTest::newRow("its journal, not there")
        << QStringLiteral("Quintara.rbd-journal") << false << QString();
    // Printed into HOME, whatever the current folder.
    QTest::newRow("its name alone") << QStringLiteral("Quintara.rbd") << true << QString();
    // The system takes ".." behind a linked folder elsewhere than the text cleaned of it: the
    // link leads to the journal beside the exam file, the cleaned text to one in HOME.
    QTest::newRow("its journal, through a link and '..' behind a linked folder")
        << QStringLiteral("p.pdf") << false << QStringLiteral("up/../Quintara.rbd-journal");
}

// In the real print dialog: the print button refuses the file before Qt's own check of the field
// opens it to append (and closes it), the dialog stays, and a cancel prints nothing.
void TestFileDialogs::printToTheExamFileRefused() {
    QFETCH(QString, name);
    QFETCH(bool, alone);
    QFETCH(QString, linkTo);
    TestProgram program;
    const ExamFileHeld exam(program);
    const bool linked = !linkTo.isEmpty();
    const QString home = linked ? program.root() + QStringLiteral("/Heim") : program.folder();
    if (linked) {
        const QString below = program.path(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(below));
        QVERIFY(QFile::link(below, home + QStringLiteral("/up")));
        QVERIFY(QFile::link(linkTo, home + QLatin1Char('/') + name));
    }
    const QString elsewhere = program.root() + QStringLiteral("/Anderswo");
    QVERIFY(QDir().mkpath(elsewhere));
    const AtHome at(home, elsewhere);
    const QStringList rows = program.everyRow();
    Listings listings;
    ModalSteps steps;
    const ProgramDialogs seam;

    QString told;
    bool stayed = false;
    steps.then<QPrintDialog>([&](QPrintDialog* d) {
        choosePdf(d);
        type(d, alone ? name : home + QLatin1Char('/') + name);
        listings.waitFor(home);
        steps.then<QMessageBox>([&](QMessageBox* box) {
            told = box->text();
            box->buttons().constFirst()->click();
        });
        press(d, QDialogButtonBox::Ok);
        stayed = d->isVisible();
        if (stayed) press(d, QDialogButtonBox::Cancel);
    });
    QVERIFY(!PrintDispatch::printDocument(PageSetup::fromString(kA4), onePage().document));
    QCOMPARE(locksOn(exam.files), exam.held);
    QCOMPARE(exam.sizes(), exam.sized);
    QCOMPARE(program.everyRow(), rows);
    QVERIFY(!QFileInfo::exists(exam.file + QStringLiteral("-journal")));
    QCOMPARE(told, TextFile::examFileText());
    QVERIFY(stayed);
    QVERIFY2(steps.missed().isEmpty(), qPrintable(steps.missed()));
}

void TestFileDialogs::nameAloneIsTheFileInHome_data() {
    QTest::addColumn<QString>("name");
    // To Qt's question whether to overwrite the file the name leads to; none where it is not
    // there.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // "up" in HOME a link to a folder "Weit/tief" beside HOME, and a file of the name's last part
    // in HOME with text of its own.
    QTest::addColumn<bool>("upLinked");
    QTest::newRow("kept") << QStringLiteral("notizen.txt") << QMessageBox::No << false;
    QTest::newRow("overwritten") << QStringLiteral("notizen.txt") << QMessageBox::Yes << false;
    // Qt's check looked in the current folder, the program folder: it opened the exam file.
    QTest::newRow("the exam file's name, not in HOME")
        << QStringLiteral("Quintara.rbd") << QMessageBox::NoButton << false;
    // The system takes ".." behind a linked folder elsewhere than the text cleaned of it: HOME is
    // put in front as text, so that the field, Qt's question and the printer lead to the file in
    // "Weit", never to the one in HOME.
    QTest::newRow("'..' behind a linked folder, overwritten")
        << QStringLiteral("up/../notizen.txt") << QMessageBox::Yes << true;
    QTest::newRow("'..' behind a linked folder, not there")
        << QStringLiteral("up/../notizen.txt") << QMessageBox::NoButton << true;
}

// A name typed alone is printed into HOME: the field shows that file, Qt's check asks about it and
// the printer writes it, never a file of that name in the current folder.
void TestFileDialogs::nameAloneIsTheFileInHome() {
    QFETCH(QString, name);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, upLinked);
    TestProgram program;
    const ExamFileHeld exam(program);
    const QString home = program.root() + QStringLiteral("/Heim");
    QVERIFY(QDir().mkpath(home));
    const QString file = home + QLatin1Char('/') + name;
    const QString far = program.root() + QStringLiteral("/Weit");
    // Where the system takes the file.
    const QString reached = upLinked ? far + QLatin1Char('/') + QFileInfo(name).fileName() : file;
    const QString decoy = home + QLatin1Char('/') + QFileInfo(name).fileName();
    const QByteArray decoyText = "Notizen vom Vortag\n";
    if (upLinked) {
        QVERIFY(QDir().mkpath(far + QStringLiteral("/tief")));
        QVERIFY(QFile::link(far + QStringLiteral("/tief"), home + QStringLiteral("/up")));
        QFile notes(decoy);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        QCOMPARE(notes.write(decoyText), decoyText.size());
    }
    const QByteArray text = "Aufsicht am Montag\n";
    if (answer != QMessageBox::NoButton) {
        QFile notes(reached);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        QCOMPARE(notes.write(text), text.size());
    }
    const AtHome at(home, program.folder());
    Listings listings;
    ModalSteps steps;
    const ProgramDialogs seam;

    QString asked;
    QString shown;
    bool stayed = false;
    steps.then<QPrintDialog>([&](QPrintDialog* d) {
        choosePdf(d);
        type(d, name);
        listings.waitFor(home);
        if (answer != QMessageBox::NoButton)
            steps.then<QMessageBox>([&](QMessageBox* box) {
                asked = box->text();
                QVERIFY(box->button(answer));
                box->button(answer)->click();
            });
        press(d, QDialogButtonBox::Ok);
        shown = fileField(d)->text();
        stayed = d->isVisible();
        if (stayed) press(d, QDialogButtonBox::Cancel);
    });
    const bool printed =
        PrintDispatch::printDocument(PageSetup::fromString(kA4), onePage().document);
    QVERIFY2(steps.missed().isEmpty(), qPrintable(steps.missed()));
    const bool kept = answer == QMessageBox::No;
    QCOMPARE(printed, !kept);
    QCOMPARE(shown, file);
    if (answer != QMessageBox::NoButton) QVERIFY2(asked.contains(file), qPrintable(asked));
    QCOMPARE(stayed, kept);
    if (kept) {
        QFile notes(reached);
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), text);
    } else {
        QCOMPARE(PdfFile::pages(reached), 1);
    }
    if (upLinked) {
        QFile notes(decoy);
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), decoyText);
    }
    QCOMPARE(locksOn(exam.files), exam.held);
    QCOMPARE(exam.sizes(), exam.sized);
}

// The completion list under the file field has rows of a line, so that it ends above the print
// button: a click there prints, never picks a completion.
void TestFileDialogs::completionRowIsALine() {
    TestProgram program;
    const QString home = program.root() + QStringLiteral("/Heim");
    QVERIFY(QDir().mkpath(home));
    QFile notes(home + QStringLiteral("/notizen.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    const AtHome at(home, program.folder());
    ModalSteps steps;
    QtDialogs dialogs;
    QPrinter printer(QPrinter::HighResolution);
    steps.then<QPrintDialog>([&](QPrintDialog* d) {
        choosePdf(d);
        QLineEdit* const field = fileField(d);
        type(d, home + QStringLiteral("/noti"));
        QAbstractItemView* const popup = field->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->model()->rowCount(), 1);
        const int row = popup->visualRect(popup->model()->index(0, 0)).height();
        const int line = field->fontMetrics().height();
        QVERIFY2(row <= line,
                 qPrintable(QStringLiteral("a row of %1 px, a line of %2 px").arg(row).arg(line)));
        auto* const print = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(popup->mapToGlobal(QPoint(0, popup->height())).y() <=
                print->mapToGlobal(QPoint(0, 0)).y());
        press(d, QDialogButtonBox::Cancel);
    });
    QVERIFY(!dialogs.printerDialog(&printer));
    QVERIFY2(steps.missed().isEmpty(), qPrintable(steps.missed()));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
