#include "printing/ui/PrintWindowParts.h"

#include "printing/SelectionLists.h"
#include "shell/Dialogs.h"
#include "shell/StudentRows.h"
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

namespace printwindow {

namespace {

// A name cell of a keyed student list: both name columns sort by the row's key.
class KeyedItem : public QTableWidgetItem {
  public:
    KeyedItem(const QString& text, const QString& key) : QTableWidgetItem(text), key_(key) {}

    bool operator<(const QTableWidgetItem& other) const override {
        const auto* keyed = dynamic_cast<const KeyedItem*>(&other);
        return keyed ? globalsModule::studentKeyLess(key_, keyed->key_)
                     : QTableWidgetItem::operator<(other);
    }

  private:
    QString key_;
};

}  // namespace

void tintRows(QTableWidget* list, const QColor& tint) {
    CellBackgroundDelegate::install(list, [list, tint](QPainter* g, QSize cell, int row, int) {
        // A selected row is left to the list, which draws its highlight.
        if (list->selectionModel() &&
            list->selectionModel()->rowIntersectsSelection(row, QModelIndex()))
            return false;
        g->fillRect(QRect(QPoint(0, 0), cell), row % 2 == 0 ? tint : QColor(Qt::white));
        return true;
    });
}

void fillRows(QTableWidget* list, const QStringList& texts) {
    list->clearContents();
    list->setRowCount(int(texts.size()));
    for (int r = 0; r < texts.size(); ++r) list->setItem(r, 0, new QTableWidgetItem(texts.at(r)));
}

void fillStudents(QTableWidget* list, const QList<StudentCells>& rows, bool keyed) {
    list->setSortingEnabled(false);
    list->clearContents();
    list->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const StudentCells& cells = rows.at(r);
        list->setItem(r, 0, new QTableWidgetItem(cells[0]));
        if (keyed) {
            const QString key = globalsModule::studentSortKey(cells[1], cells[2]);
            list->setItem(r, 1, new KeyedItem(cells[1], key));
            list->setItem(r, 2, new KeyedItem(cells[2], key));
        } else {
            list->setItem(r, 1, new QTableWidgetItem(cells[1]));
            list->setItem(r, 2, new QTableWidgetItem(cells[2]));
        }
    }
    if (keyed) {
        list->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        list->setSortingEnabled(true);
    }
}

void selectAllRows(QTableWidget* list) {
    if (list->rowCount() > 0) list->selectAll();
}

printing::ListRows rowsOf(const QTableWidget* list) {
    printing::ListRows rows;
    const QItemSelectionModel* selection = list->selectionModel();
    for (int r = 0; r < list->rowCount(); ++r) {
        const QTableWidgetItem* item = list->item(r, 0);
        rows.append(item ? item->text() : QString(),
                    selection && selection->rowIntersectsSelection(r, QModelIndex()));
    }
    return rows;
}

QButtonGroup* choiceGroup(BaseWindow* window) {
    auto* group = new QButtonGroup(window);
    const QMap<int, QRadioButton*> choices = window->controls<QRadioButton>(QStringLiteral("dru"));
    for (auto it = choices.cbegin(); it != choices.cend(); ++it)
        group->addButton(it.value(), it.key());
    return group;
}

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
    if (!emptyAllowed_) top_ = left_ = 0;
    // A refusal has been told and the field put back: nothing follows it.
    connect(topField_, &QLineEdit::editingFinished, this,
            [this] { static_cast<void>(takeField(topField_, printing::MarginSide::Top, top_)); });
    connect(leftField_, &QLineEdit::editingFinished, this, [this] {
        static_cast<void>(takeField(leftField_, printing::MarginSide::Left, left_));
    });
}

void MarginFields::show(qint64 top, qint64 left) {
    top_ = top;
    left_ = left;
    topField_->setText(QString::number(top));
    leftField_->setText(QString::number(left));
}

bool MarginFields::take() {
    return takeField(topField_, printing::MarginSide::Top, top_) &&
           takeField(leftField_, printing::MarginSide::Left, left_);
}

bool MarginFields::takeField(QLineEdit* field, printing::MarginSide side,
                             std::optional<qint64>& taken) {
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
        return rowsOf(window->control<QTableWidget>(QString::fromLatin1(name)));
    };
    s.dru = choices->checkedId();
    s.ListTage = list("ListTage");
    s.ListRaum = list("ListRaum");
    s.LehrerList = list("LehrerList");
    s.SchuelerList = list("SchuelerList");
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
    if (PrintDispatch::run(job, &outcome) || outcome != PrintDispatch::Outcome::NoPageSetup) return;
    if (beep())
        beep()();
    else
        QApplication::beep();
}

}  // namespace printwindow
