#pragma once

// What the tests of the two print windows share: reading and selecting the rows of their
// lists, the entries of a popup, pressing a button of the form, the openers and the closing.

#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/Windows.h"
#include "support/PrintSettings.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace printtest {

// The kinds of year group a window opens for, with the student filter entries of the fixtures
// of both window tests (form teachers BER and MUE, classes 10a and 9b).
inline void kindRows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("filter");
    const QStringList upper{"alle Schüler", "BER", "MUE", "Gym"};
    QTest::newRow("Abi") << "Abi" << upper;
    QTest::newRow("PrL") << "PrL" << upper;
    QTest::newRow("SEKI") << "SEKI" << QStringList{"alle Schüler", "10a", "9b", "Klasse 9",
                                                   "Klasse 10",    "ESA", "MSA"};
}

// The day, room and teacher lists are item lists, the student list a list over TextRows.
inline QAbstractItemView* list(const BaseWindow* w, const char* name) {
    return w->control<QAbstractItemView>(QString::fromLatin1(name));
}

using ::column;
using ::items;

// The height of the first row of the day, room, teacher and student list, in that order (0 for
// a list without rows).
inline QList<int> rowHeights(const BaseWindow* w) {
    QList<int> heights;
    for (const char* name : {"ListTage", "ListRaum", "LehrerList", "SchuelerList"}) {
        const QAbstractItemView* l = list(w, name);
        const QAbstractItemModel* rows = l->model();
        heights << (rows->rowCount() > 0
                        ? l->visualRect(rows->index(0, rows->columnCount() - 1)).height()
                        : 0);
    }
    return heights;
}

// Selects the rows whose cell in column c is one of texts, and only those.
inline void selectRows(QAbstractItemView* l, const QStringList& texts, int c = 0) {
    l->clearSelection();
    const QAbstractItemModel* rows = l->model();
    for (int r = 0; r < rows->rowCount(); ++r)
        if (texts.contains(rows->index(r, c).data().toString()))
            l->selectionModel()->select(rows->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

inline QStringList selected(const QAbstractItemView* l, int c = 0) {
    return selectedTexts(l, c);
}

// A click on a picture button, a bevel or a push button of the form.
inline void press(const BaseWindow* w, const char* name) {
    if (auto* b = w->control<AutoButton>(QString::fromLatin1(name)))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    else
        w->control<QPushButton>(QString::fromLatin1(name))->click();
}

// Each opener in turn, with the context flag of the other side set first: each shows the one
// window of class W.
template <class W>
void opensOneWindow(const QList<std::function<void()>>& openers, bool oral) {
    W* first = nullptr;
    for (const auto& open : openers) {
        globalsModule::g.mndl = !oral;
        open();
        W* w = windows::find<W>();
        QVERIFY(w && w->isVisible());
        if (!first) first = w;
        QCOMPARE(w, first);
    }
}

// The close button closes the window at once, and so does a change of the current year group
// (to other, a year group of the fixture); no question either way.
template <class W>
void closesWithoutQuestion(const QString& other) {
    press(W::get(), "AutoButton4");
    QVERIFY(!windows::find<W>());
    W::get();
    QVERIFY(globalsModule::setYearGroup(other));
    QVERIFY(!windows::find<W>());
}

}  // namespace printtest
