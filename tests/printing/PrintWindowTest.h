#pragma once

// What the tests of the two print windows share: reading and selecting the rows of their
// lists, the entries of a popup, pressing a button of the form, and the pictures that the
// picture buttons need before they take a press.

#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace printtest {

inline const QString kA4 = QStringLiteral(
    "Paper=A4;Width=595;Height=842;Orientation=Portrait;MarginLeft=0;MarginTop=0;MarginRight=0;"
    "MarginBottom=0");

// The pictures load once, from the shipped files; a picture button without one takes no press.
inline bool loadPictures() {
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);
    for (auto picture : {Pictures::Print, Pictures::Screen1, Pictures::Exit1, Pictures::DataIn,
                         Pictures::txtoutPref, Pictures::ArrowButtonOmin})
        if (!picture()) return false;
    return true;
}

inline QTableWidget* list(const BaseWindow* w, const char* name) {
    return w->control<QTableWidget>(QString::fromLatin1(name));
}

inline QStringList column(const QTableWidget* l, int c = 0) {
    QStringList out;
    for (int r = 0; r < l->rowCount(); ++r) out << l->item(r, c)->text();
    return out;
}

inline QStringList items(const QComboBox* popup) {
    QStringList out;
    for (int i = 0; i < popup->count(); ++i) out << popup->itemText(i);
    return out;
}

// Selects the rows whose cell in column c is one of texts, and only those.
inline void selectRows(QTableWidget* l, const QStringList& texts, int c = 0) {
    l->clearSelection();
    for (int r = 0; r < l->rowCount(); ++r)
        if (texts.contains(l->item(r, c)->text()))
            l->selectionModel()->select(l->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

inline QStringList selected(const QTableWidget* l, int c = 0) {
    QStringList out;
    for (int r = 0; r < l->rowCount(); ++r)
        if (l->selectionModel()->rowIntersectsSelection(r, QModelIndex()))
            out << l->item(r, c)->text();
    return out;
}

// A click on a picture button, a bevel or a push button of the form.
inline void press(const BaseWindow* w, const char* name) {
    if (auto* b = w->control<AutoButton>(QString::fromLatin1(name)))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    else
        w->control<QPushButton>(QString::fromLatin1(name))->click();
}

}  // namespace printtest
