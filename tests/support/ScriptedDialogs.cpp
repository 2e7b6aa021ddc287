/*
 * Answers the program's dialogs from a queue that the test fills beforehand. The expect methods
 * append to the queue and return the object, so calls can be chained. The overrides of the seam go
 * through take(), which records the dialog, compares it with the front of the queue and hands back
 * the stored answer. A dialog that does not fit fails the test and is answered as if cancelled,
 * unless it is an allowed message. Leftover expectations are reported by verifyAllConsumed(), or
 * by the destructor if that was not called.
 */
#include "support/ScriptedDialogs.h"

#include "shell/Database.h"

#include <QTest>

namespace {
// These words start the lines in shown. messages() searches for "message: ", so a change of that
// word must be made there too.
const char* kindName(ScriptedDialogs::Kind k) {
    switch (k) {
        case ScriptedDialogs::Kind::Message:
            return "message";
        case ScriptedDialogs::Kind::Decision:
            return "decision";
        case ScriptedDialogs::Kind::OpenFile:
            return "open";
        case ScriptedDialogs::Kind::SaveFile:
            return "save";
        case ScriptedDialogs::Kind::Folder:
            return "folder";
        case ScriptedDialogs::Kind::PageSetup:
            return "pagesetup";
        case ScriptedDialogs::Kind::Printer:
            return "printer";
        case ScriptedDialogs::Kind::Preview:
            return "preview";
        case ScriptedDialogs::Kind::Date:
            return "date";
    }
    return "?";
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() {
    Dialogs::setSeam(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    Dialogs::setSeam(nullptr);
    // After verifyAllConsumed() the leftovers have been reported already, so they are not reported
    // a second time here.
    if (!verified_ && !expectations_.isEmpty()) {
        const QByteArray what = QByteArray("expected dialog not shown: ") +
                                kindName(expectations_.first().kind) + " " +
                                expectations_.first().text.toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
}

void ScriptedDialogs::verifyAllConsumed() {
    verified_ = true;
    if (!expectations_.isEmpty()) {
        const QByteArray what =
            QByteArray("expected dialog not shown: ") + kindName(expectations_.first().kind) + " " +
            expectations_.first().text.toUtf8() + "\nshown so far:\n" + shown.join('\n').toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
}

QStringList ScriptedDialogs::messages() const {
    QStringList list;
    // Finds the texts of information() as well, since both kinds are recorded under the same word;
    // 9 is the length of "message: ".
    for (const QString& s : shown)
        if (s.startsWith(QLatin1String("message: "))) list << s.mid(9);
    return list;
}

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& text) {
    expectations_.append({Kind::Message, text});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectDecision(const QString& text, Choice answer) {
    Expectation e{Kind::Decision, text};
    e.choice = answer;
    expectations_.append(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(const QString& answer, const QString& title,
                                                 std::function<void()> whileShown) {
    Expectation e{Kind::OpenFile, title};
    e.answer = answer;
    e.action = std::move(whileShown);
    expectations_.append(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(const QString& answer, const QString& title) {
    Expectation e{Kind::SaveFile, title};
    e.answer = answer;
    expectations_.append(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFolder(const QString& answer) {
    // No text is kept, and an empty text fits anything, so the title of the folder dialog is not
    // checked.
    Expectation e{Kind::Folder, {}};
    e.answer = answer;
    expectations_.append(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPageSetup(const QString& answer) {
    Expectation e{Kind::PageSetup, {}};
    e.answer = answer;
    expectations_.append(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrinter(bool accept,
                                                std::function<void(QPagedPaintDevice*)> prepare) {
    Expectation e{Kind::Printer, {}};
    e.accept = accept;
    e.prepare = std::move(prepare);
    expectations_.append(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPreview(std::function<void()> whileShown) {
    Expectation e{Kind::Preview, {}};
    e.action = std::move(whileShown);
    expectations_.append(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectDate(qint64 answer) {
    Expectation e{Kind::Date, {}};
    e.number = answer;
    expectations_.append(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectHeldFile() {
    return expectMessage(QStringLiteral("Datenbankfehler: ") + db::heldFileText());
}

ScriptedDialogs& ScriptedDialogs::disallowMessages(const QString& text) {
    // Removes one entry only: a text allowed twice stays allowed once.
    allowed_.removeOne(text);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::allowMessages(const QString& text) {
    if (text.isEmpty())
        allowAll_ = true;
    else
        allowed_ << text;
    return *this;
}

// Only the front of the queue is compared, so a dialog shown too early does not use up its later
// expectation. The line in shown is written first and is there even when the dialog fails the
// test.
ScriptedDialogs::Expectation ScriptedDialogs::take(Kind kind, const QString& shownText) {
    shown << QString::fromLatin1(kindName(kind)) + QStringLiteral(": ") + shownText;
    if (!expectations_.isEmpty() && expectations_.first().kind == kind &&
        shownText.contains(expectations_.first().text)) {
        return expectations_.takeFirst();
    }
    // Expectations come before allowances: an allowed message that also fits the front uses it up,
    // while one that does not fit leaves the queue as it is.
    if (kind == Kind::Message) {
        if (allowAll_) return {kind, {}};
        for (const QString& a : allowed_)
            if (shownText.contains(a)) return {kind, {}};
    }
    const QByteArray what =
        QByteArray("unexpected dialog: ") + kindName(kind) + " \"" + shownText.toUtf8() + "\"" +
        (expectations_.isEmpty()
             ? QByteArray(" (none expected)")
             : QByteArray(" (expected ") + kindName(expectations_.first().kind) + " \"" +
                   expectations_.first().text.toUtf8() + "\")");
    QTest::qFail(what.constData(), __FILE__, __LINE__);
    // qFail records the failure and returns, so the caller still needs an answer. The defaults of
    // Expectation give Choice::Cancel, an empty string, false and 0, and no callback to run.
    return {kind, {}};  // cancels
}

void ScriptedDialogs::message(const QString& text) {
    // Grows with each message, expected or not, so entry i here belongs to entry i of messages().
    informing << false;
    take(Kind::Message, text);
}

void ScriptedDialogs::information(const QString& text) {
    informing << true;
    take(Kind::Message, text);
}

Choice ScriptedDialogs::decide(const Decision& d) {
    // Kept before the matching, so a test can also look at a decision it did not expect.
    decisions << d;
    return take(Kind::Decision, d.message).choice;
}

QString ScriptedDialogs::openFile(const FileRequest& r) {
    const Expectation e = take(Kind::OpenFile, r.title);
    // The expectation has already left the queue and e is a copy, so the action may itself bring
    // up dialogs or add expectations.
    if (e.action) e.action();
    return e.answer;
}

QString ScriptedDialogs::saveFile(const FileRequest& r) {
    return take(Kind::SaveFile, r.title).answer;
}

QString ScriptedDialogs::chooseFolder(const FolderRequest& r) {
    return take(Kind::Folder, r.title).answer;
}

bool ScriptedDialogs::pageSetup(QString& settings) {
    const Expectation e = take(Kind::PageSetup, {});
    // A cancelled dialog leaves the caller's settings untouched.
    if (e.answer.isEmpty()) return false;
    settings = e.answer;
    return true;
}

bool ScriptedDialogs::printerDialog(QPagedPaintDevice* printer) {
    const Expectation e = take(Kind::Printer, {});
    // Runs for a refused dialog too, before the answer is given.
    if (e.prepare) e.prepare(printer);
    return e.accept;
}

void ScriptedDialogs::printPreview() {
    const Expectation e = take(Kind::Preview, {});
    if (e.action) e.action();
}

qint64 ScriptedDialogs::pickDate(const QDate& day) {
    // The day is recorded but not checked, because expectDate() stores no text.
    return take(Kind::Date, day.toString(Qt::ISODate)).number;
}
