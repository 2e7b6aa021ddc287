#pragma once

// A list box whose rows are texts held compactly (TextRows), for a list that may hold a whole
// file's rows: it looks and behaves as the program's other list boxes (QTreeWidget), but holds
// no item per row. Fill it through form::refill with rows()->setRows.

#include "widgets/ui/TextRows.h"

#include <QTreeView>

class TextList : public QTreeView {
    Q_OBJECT
  public:
    explicit TextList(QWidget* parent = nullptr);

    TextRows* rows() const { return rows_; }

  signals:
    // The selection changed, as QTreeWidget says it (not while the list's signals are blocked).
    void itemSelectionChanged();

  protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

  private:
    TextRows* rows_;
};
