#pragma once

// A strip of column titles drawn directly above a list that shows no heading of its own:
// a grey shaded band with a frame, a separator before every column after the first and each
// title centred over its column, in the list's font. Once attached it sits on the list's top
// edge, as wide as the list and one row high, and follows the list when it moves or resizes.
// It takes no part in input.

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTableView;

class ListBoxHeader : public QWidget {
    Q_OBJECT
  public:
    explicit ListBoxHeader(QWidget* parent = nullptr);

    // Appends a title and redraws at once.
    void Add_Header(const QString& title);
    // Puts the title at index, filling a gap with empty titles; an index at or before the
    // end appends it.
    void Add_Header(const QString& title, qint64 index);
    // Removes the title at index and redraws; any other index is ignored without a redraw.
    void Remove_Header(qint64 index);
    // Replaces the title at index (as Add_Header beyond the end); a negative index is ignored.
    void setHeader(qint64 index, const QString& title);
    // The title at index, or the empty text where there is none.
    QString Header(qint64 index) const;
    qint64 headerCount() const { return xHeader_.size(); }

    // Attaches the strip to a list (nullptr detaches it) and redraws.
    void Attach_to_Listbox(QTableView* list);
    QTableView* attachedList() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void followList();

    QStringList xHeader_;
    QPointer<QTableView> xParent_;
    // The list as the event filter sees it: compared as a plain object, since the list may be
    // in the middle of its destruction when its last events arrive.
    QObject* watched_ = nullptr;
};
