#pragma once

// What the window tests of both year-group managers share: choosing list rows with the mouse,
// reading a list column, loading the pictures once and closing every window after a test.

#include "YearGroupFixture.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/Texts.h"
#include "widgets/Pictures.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/TextList.h"
#include "yeargroups/StudentStore.h"

#include <QTest>
#include <QTreeWidget>

namespace managertest {

// Clicks the one row whose cell in column reads text.
inline void choose(QTreeWidget* list, const QString& text, int column = 0) {
    const auto found = list->findItems(text, Qt::MatchExactly, column);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// Clicks a row of a student list, with keys held (Ctrl adds the row to the chosen ones).
inline void clickRow(TextList* list, int row, Qt::KeyboardModifiers keys = {}) {
    // Column 0 is hidden: the click goes to the name.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys,
                      list->visualRect(list->model()->index(row, 1)).center());
}

// Clicks the one row of a student list whose cell in column reads text.
inline void choose(TextList* list, const QString& text, int column = 1,
                   Qt::KeyboardModifiers keys = {}) {
    const QStringList cells = ::column(list, column);
    QCOMPARE(cells.count(text), 1);
    clickRow(list, int(cells.indexOf(text)), keys);
}

// Column c of the chosen rows of a student list, top to bottom.
inline QStringList chosen(const TextList* list, int c = 1) {
    QStringList out;
    for (int r : form::selectedRows(list)) out << list->rows()->text(r, c);
    return out;
}

using ::column;

// The pictures load once, from the shipped files.
inline bool loadPictures() {
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);
    for (auto picture : {Pictures::DataIn, Pictures::DataDel, Pictures::DataDelete, Pictures::Exit1,
                         Pictures::InfominiRot2, Pictures::Alertmini, Pictures::ButtonQuadr,
                         Pictures::ButtonQuadrChecked})
        if (!picture()) return false;
    return true;
}

// Closes every window as the end of the run does, so that none opens another.
inline void closeAllWindows() {
    windows::setQuitting(true);
    for (BaseWindow* w : windows::openWindows()) w->close();
    windows::setQuitting(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One test's program folder with the fixture database, the scripted dialogs and a day in
// March, when new students bring no warning. Ending it closes every window first.
struct Run {
    Run() {
        fixture::build(program);
        yeargroups::today() = [] { return QDate(2025, 3, 1); };
    }
    ~Run() {
        closeAllWindows();
        yeargroups::today() = [] { return QDate::currentDate(); };
    }
    TestProgram program;
    ScriptedDialogs dialogs;
};

}  // namespace managertest

// A window test under the program's application object; closing the last window does not
// end the run.
#define MANAGER_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char** argv) {                                                    \
        App app(argc, argv);                                                             \
        QObject::disconnect(&app, &QGuiApplication::lastWindowClosed, nullptr, nullptr); \
        TestClass test;                                                                  \
        return QTest::qExec(&test, argc, argv);                                          \
    }
