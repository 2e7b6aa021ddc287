#pragma once

// What the tests of the two settings windows share: pressing a window's buttons as a user
// does, choosing list rows, and reading lists, tables and files back.

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/Windows.h"
#include "support/TestProgram.h"
#include "support/Texts.h"
#include "widgets/ui/TextList.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace settingstest {

inline const QString kQuestion =
    QStringLiteral("Die Datei enthält vermutlich keine korrekten Daten, trotzdem laden?");

// The date picker's answer for a day.
inline qint64 day(int y, int m, int d) {
    return Dialogs::secondsFrom1904(QDate(y, m, d));
}

// A click on a push button, or on the middle of a picture button or canvas.
inline void press(const BaseWindow* w, const char* name, int index = -1) {
    QWidget* c = w->control(QString::fromLatin1(name), index);
    QVERIFY2(c, name);
    if (auto* b = qobject_cast<QPushButton*>(c))
        b->click();
    else
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
}

using ::column;
using ::items;
using ::rowCount;

// Selects the rows whose first cell is among texts, as clicks with Ctrl would.
inline void selectRows(QTreeWidget* list, const QStringList& texts) {
    list->clearSelection();
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (texts.contains(list->topLevelItem(r)->text(0)))
            list->topLevelItem(r)->setSelected(true);
}

// The same on a list over TextRows.
inline void selectRows(QAbstractItemView* list, const QStringList& texts) {
    list->clearSelection();
    const QAbstractItemModel* rows = list->model();
    for (int r = 0; r < rows->rowCount(); ++r)
        if (texts.contains(rows->index(r, 0).data().toString()))
            list->selectionModel()->select(rows->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

inline void choose(QComboBox* popup, const QString& text) {
    popup->setCurrentIndex(popup->findText(text));
}

// The tab the open master data window shows; -1 when it is not open.
inline int masterDataTab() {
    for (BaseWindow* open : windows::openWindows())
        if (QLatin1String(open->metaObject()->className()) == QLatin1String("LehrerFachRaum"))
            return open->control<QTabWidget>(QStringLiteral("TabPanel1"))->currentIndex();
    return -1;
}

// The rows of a query, cells joined by "|", rows by " ".
inline QString rows(const QString& sql, const QVariantList& values = {}) {
    return rowTexts(sql, values).join(' ');
}

inline QString writeFile(const TestProgram& p, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(p.root()).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return path;
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace settingstest
