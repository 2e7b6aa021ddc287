#pragma once

// A dialog seam for tests: answers as told, records what was shown, and fails the test on
// a dialog it was not told to expect.

#include "shell/Dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>

class ScriptedDialogs : public DialogSeam {
  public:
    enum class Kind {
        Message,
        Decision,
        OpenFile,
        SaveFile,
        Folder,
        PageSetup,
        Printer,
        Preview,
        Date
    };

    ScriptedDialogs();            // installs itself
    ~ScriptedDialogs() override;  // uninstalls; unconsumed expectations fail the test

    // Expectations are consumed in order. `text` must occur in what the dialog shows
    // (message, decision message, or file dialog title); an empty text matches anything.
    ScriptedDialogs& expectMessage(const QString& text = {});
    ScriptedDialogs& expectDecision(const QString& text, Choice answer);
    // whileShown runs while the chooser is open, before it answers.
    ScriptedDialogs& expectOpenFile(const QString& answer, const QString& title = {},
                                    std::function<void()> whileShown = {});
    ScriptedDialogs& expectSaveFile(const QString& answer, const QString& title = {});
    ScriptedDialogs& expectFolder(const QString& answer);
    ScriptedDialogs& expectPageSetup(const QString& answer);  // empty: cancelled
    ScriptedDialogs& expectPrinter(bool accept,
                                   std::function<void(QPagedPaintDevice*)> prepare = {});
    ScriptedDialogs& expectPreview(std::function<void()> whileShown = {});
    ScriptedDialogs& expectDate(qint64 answer);
    // The message of a file held by another program.
    ScriptedDialogs& expectHeldFile();
    // Messages containing text are answered without being expected (in any number).
    ScriptedDialogs& allowMessages(const QString& text = {});
    // Takes back allowMessages(text).
    ScriptedDialogs& disallowMessages(const QString& text);

    // What was shown, one line each: "message: ...", "decision: ...", "open: ...", ...
    QStringList shown;
    QList<Decision> decisions;
    QList<bool> informing;  // of the messages shown, in order: with the information sign
    QStringList messages() const;
    bool allConsumed() const { return expectations_.isEmpty(); }
    void verifyAllConsumed();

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

  private:
    struct Expectation {
        Expectation(Kind k = Kind::Message, QString t = {}) : kind(k), text(std::move(t)) {}
        Kind kind;
        QString text;
        Choice choice = Choice::Cancel;
        QString answer;
        bool accept = false;
        qint64 number = 0;
        std::function<void(QPagedPaintDevice*)> prepare;
        std::function<void()> action;
    };
    Expectation take(Kind kind, const QString& shownText);

    QList<Expectation> expectations_;
    QStringList allowed_;
    bool allowAll_ = false;
    bool verified_ = false;
};
