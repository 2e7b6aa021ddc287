/*
 * Links the form controls of a print window to the plain records and dispatches of the printing
 * code. Controls are looked up by name in the window, so its form must be built before any of
 * these functions is called. Lists are read through their model and selection model, which lets
 * the same code serve a table and any other item view. The margin fields hold the last accepted
 * values beside the text on screen and check that text again on leaving a field and on each
 * take().
 */
#include "printing/ui/PrintWindowParts.h"

#include "printing/SelectionLists.h"
#include "shell/Dialogs.h"
#include "shell/ui/PrintDispatch.h"
#include "widgets/ui/CellBackgroundDelegate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <vector>

namespace printwindow {

void tintRows(QAbstractItemView* list, const QColor& tint) {
    const CellBackgroundDelegate::Painter painter = [list, tint](QPainter* g, QSize cell, int row,
                                                                 int) {
        // A selected row is left to the list, which draws its highlight.
        if (list->selectionModel() &&
            list->selectionModel()->rowIntersectsSelection(row, QModelIndex()))
            return false;
        g->fillRect(QRect(QPoint(0, 0), cell), row % 2 == 0 ? tint : QColor(Qt::white));
        return true;
    };
    // The cast gives null for a view that is no QTableView; such a view gets one delegate for all
    // its cells instead.
    if (auto* table = qobject_cast<QTableView*>(list))
        CellBackgroundDelegate::install(table, painter);
    else
        list->setItemDelegate(new CellBackgroundDelegate(painter, list));
}

void fillRows(QTableWidget* list, const QStringList& texts) {
    // clearContents deletes the items and the selection but keeps the row count. Going from five
    // texts to three, setRowCount then cuts rows 3 and 4, while the selection on rows 0 to 2 is
    // already gone and cannot pass to the new texts.
    list->clearContents();
    list->setRowCount(int(texts.size()));
    for (int r = 0; r < texts.size(); ++r) list->setItem(r, 0, new QTableWidgetItem(texts.at(r)));
}

void selectAllRows(QAbstractItemView* list) {
    if (list->model()->rowCount() > 0) list->selectAll();
}

printing::ListRows rowsOf(const QAbstractItemView* list) {
    const QAbstractItemModel* model = list->model();
    const int count = model->rowCount();
    // The selection read from its ranges, not row by row: a student list may hold a whole
    // course list.
    std::vector<bool> chosen(static_cast<size_t>(count));
    // Ranges include their bottom row and may cover a row more than once, which only sets the same
    // flag again. With rows 1 to 3 of five selected, the flags are false, true, true, true, false.
    const QItemSelectionModel* selection = list->selectionModel();
    if (selection)
        for (const QItemSelectionRange& range : selection->selection())
            for (int r = range.top(); r <= range.bottom(); ++r) chosen[size_t(r)] = true;
    printing::ListRows rows;
    rows.texts.reserve(count);
    rows.selected.reserve(count);
    for (int r = 0; r < count; ++r)
        rows.append(model->index(r, 0).data().toString(), chosen[size_t(r)]);
    return rows;
}

// Each button gets its control index as id, so checkedId() gives the number of the choice
// directly. Without an explicit id Qt would hand out negative ones.
QButtonGroup* choiceGroup(BaseWindow* window) {
    auto* group = new QButtonGroup(window);
    const QMap<int, QRadioButton*> choices = window->controls<QRadioButton>(QStringLiteral("dru"));
    for (auto it = choices.cbegin(); it != choices.cend(); ++it)
        group->addButton(it.value(), it.key());
    return group;
}

// Keeps the order but closes the gaps: of "A", "", "B" the last moves from index 2 to row 1, so a
// list row is no index into the given days.
QStringList shownDays(const QStringList& days) {
    QStringList shown;
    for (const QString& day : days)
        if (!day.isEmpty()) shown << day;
    return shown;
}

MarginFields::MarginFields(BaseWindow* window, bool emptyAllowed)
    : QObject(window),
      topField_(window->control<QLineEdit>(QStringLiteral("RandOb"))),
      leftField_(window->control<QLineEdit>(QStringLiteral("RandLi"))),
      emptyAllowed_(emptyAllowed) {
    // Where an empty field is not allowed, a refusal before the first show() puts back 0 instead
    // of an empty text.
    if (!emptyAllowed_) top_ = left_ = 0;
    // A refusal has been told and the field put back: nothing follows it.
    connect(topField_, &QLineEdit::editingFinished, this,
            [this] { static_cast<void>(takeField(topField_, printing::MarginSide::Top, top_)); });
    connect(leftField_, &QLineEdit::editingFinished, this, [this] {
        static_cast<void>(takeField(leftField_, printing::MarginSide::Left, left_));
    });
}

// Setting a text in code does not fire editingFinished, so these values are taken unchecked.
void MarginFields::show(qint64 top, qint64 left) {
    top_ = top;
    left_ = left;
    topField_->setText(QString::number(top));
    leftField_->setText(QString::number(left));
}

bool MarginFields::take() {
    // After a refusal at the top the left field is not looked at, which keeps it to one message.
    // If only the left one is refused, the top margin has already been taken.
    return takeField(topField_, printing::MarginSide::Top, top_) &&
           takeField(leftField_, printing::MarginSide::Left, left_);
}

bool MarginFields::takeField(QLineEdit* field, printing::MarginSide side,
                             std::optional<qint64>& taken) {
    // Blanks alone count as empty; the reset is what makes top() or left() give 0 afterwards.
    if (emptyAllowed_ && field->text().trimmed().isEmpty()) {
        taken.reset();
        return true;
    }
    if (const std::optional<qint64> margin = printing::marginOf(field->text(), side)) {
        taken = margin;
        return true;
    }
    // Put back first: the message takes the focus from the field.
    field->setText(taken ? QString::number(*taken) : QString());
    Dialogs::message(printing::marginMessage(side));
    return false;
}

void readShared(const BaseWindow* window, const QButtonGroup* choices,
                printing::PrintSelection& s) {
    const auto list = [window](const char* name) {
        return rowsOf(window->control<QAbstractItemView>(QString::fromLatin1(name)));
    };
    // This is -1 while no choice is checked.
    s.dru = choices->checkedId();
    s.ListTage = list("ListTage");
    s.ListRaum = list("ListRaum");
    s.LehrerList = list("LehrerList");
    s.SchuelerList = list("SchuelerList");
    // The margins go in as raw text. A caller that needs good ones runs MarginFields::take()
    // first, since a refused text has then been replaced or the run stopped.
    s.RandOb = window->control<QLineEdit>(QStringLiteral("RandOb"))->text();
    s.RandLi = window->control<QLineEdit>(QStringLiteral("RandLi"))->text();
    s.Zusatztext1 = window->control<QPlainTextEdit>(QStringLiteral("Zusatztext1"))->toPlainText();
    s.CheckKopie1 = window->control<QCheckBox>(QStringLiteral("CheckKopie1"))->isChecked();
}

std::function<void()>& beep() {
    static std::function<void()> sound;
    return sound;
}

void print(const printing::Dispatch& dispatch, bool preview) {
    PrintDispatch::Job job;
    job.checkSelections = dispatch.check;
    job.prepare = dispatch.prepare;
    job.document = dispatch.document;
    job.preview = preview;
    PrintDispatch::Outcome outcome{};
    // Only a run that failed for want of a page set-up goes on to the sound; success and every
    // other failure end here silently.
    if (PrintDispatch::run(job, &outcome) || outcome != PrintDispatch::Outcome::NoPageSetup) return;
    if (beep())
        beep()();
    else
        QApplication::beep();
}

}  // namespace printwindow
