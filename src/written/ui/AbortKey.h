#pragma once

// The abort key of a long search, the left arrow. While an AbortKey lives, an application
// event filter records whether the key is down, so a key held before the search starts
// counts. A search asks poll(): the loop processes the waiting events, and meanwhile every
// other mouse and key input is swallowed, so the window running the search is not entered
// again.

#include <QObject>

class AbortKey : public QObject {
    Q_OBJECT
  public:
    AbortKey();
    ~AbortKey() override;

    bool down() const { return down_; }
    // Processes the waiting events, then answers whether the key is down.
    bool poll();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool down_ = false;
    bool polling_ = false;
};
