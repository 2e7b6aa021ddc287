#pragma once

// What the two print windows share: their tinted selection lists, the select-all buttons,
// the student rows, reading a list into the selection record, and the run of a dispatch
// through the shared print run.

#include "printing/Dispatch.h"
#include "printing/Margins.h"
#include "printing/PrintSelection.h"
#include "shell/ui/BaseWindow.h"
#include "widgets/ui/AutoButton.h"

#include <QColor>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QButtonGroup;
class QLineEdit;
class QTableWidget;
class TextList;

namespace printwindow {

// The row tints of the day, room, teacher and student lists.
inline const QColor kDayTint{255, 235, 232};
inline const QColor kRoomTint{229, 252, 255};
inline const QColor kTeacherTint{255, 252, 220};
inline const QColor kStudentTint{217, 255, 217};

// An even row (0, 2, 4, ...) that is not selected is painted in the tint, every other row
// white, with no mark of the current row; a selected row shows the list's highlight.
void tintRows(QAbstractItemView* list, const QColor& tint);

// Replaces the rows of a one-column list; the selection goes with them.
void fillRows(QTableWidget* list, const QStringList& texts);

// Selects every row; rows already selected stay selected.
void selectAllRows(QAbstractItemView* list);

// The first column of every row and whether the row is selected.
printing::ListRows rowsOf(const QAbstractItemView* list);

// The exclusive group of a window's document choices (its radio buttons "dru", by index),
// none chosen.
QButtonGroup* choiceGroup(BaseWindow* window);

// The non-empty entries of a day list.
QStringList shownDays(const QStringList& days);

// The margin fields "RandOb" and "RandLi" of a print window or the time sheet. Each keeps the
// last margin it took: a text that is no margin (printing::marginOf) is refused with its
// message when the field is left, saved or printed with, and the field shows the last good
// margin again. Where empty fields are allowed (the time sheet: the margins in effect stay),
// an empty field is good too, and the fields start empty.
class MarginFields : public QObject {
  public:
    explicit MarginFields(BaseWindow* window, bool emptyAllowed = false);

    // Shows margins as taken.
    void show(qint64 top, qint64 left);
    // Takes both fields' texts; false after a refusal (one message, the field put back).
    [[nodiscard]] bool take();
    // The margins taken; 0 for an empty field.
    qint64 top() const { return top_.value_or(0); }
    qint64 left() const { return left_.value_or(0); }

  private:
    [[nodiscard]] bool takeField(QLineEdit* field, printing::MarginSide side,
                                 std::optional<qint64>& taken);

    QLineEdit* topField_;
    QLineEdit* leftField_;
    bool emptyAllowed_;
    std::optional<qint64> top_;  // nothing: the field is empty
    std::optional<qint64> left_;
};

// Reads what both windows share into the record: the choice, the four lists (ListTage,
// ListRaum, LehrerList, SchuelerList), the margin fields, the first extra text and "je 1 Seite".
void readShared(const BaseWindow* window, const QButtonGroup* choices,
                printing::PrintSelection& selection);

// Connects the click of a push or bevel button, or the Action of a picture button, of the
// window's form to a handler.
template <class W>
void onClick(W* window, const char* name, void (W::*handler)()) {
    const QString control = QString::fromLatin1(name);
    if (auto* picture = window->template control<AutoButton>(control))
        QObject::connect(picture, &AutoButton::Action, window, handler);
    else
        QObject::connect(window->template control<QPushButton>(control), &QPushButton::clicked,
                         window, handler);
}

// Runs a dispatch through the shared print run, into the preview first or straight to the
// printer; the system beep when there is no page set-up.
void print(const printing::Dispatch& dispatch, bool preview);
// Sounds instead of the system beep while set (tests set it; the reset of the process state
// empties it).
std::function<void()>& beep();

}  // namespace printwindow
