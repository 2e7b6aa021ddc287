#pragma once

// The written-exam course editor "Schriftliche Prüfungen Kurse - Schüler": the current year
// group's courses, a chosen course's teacher, day, room, start time, duration and examinees;
// saving them by hand, one duration for several courses, clearing the placement, splitting a
// course and merging the two parts again. Each change is stored at once; closing asks nothing.

#include "shell/ui/BaseWindow.h"

#include <optional>

class AutoButton;
class Canvas;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class SchrftlPruefngen : public BaseWindow {
    Q_OBJECT
  public:
    SchrftlPruefngen();

    // The accessor: the open window, or a new one, opened and centred.
    static SchrftlPruefngen* get();

    // Controls by their form names; the labels by index (there is no member 4).
    QTableWidget* KursBox() const;
    QLabel* s(int index) const;
    QLineEdit* Kursname() const;
    QLineEdit* KursLehrer() const;
    QLineEdit* SchAnzahl() const;
    QLineEdit* PrfTag() const;
    QLineEdit* PrfRaum() const;
    QLineEdit* PrfDauer() const;
    QPlainTextEdit* KuSchueler() const;
    QPushButton* DauerAlle() const;
    QPushButton* PushButton1() const;
    Canvas* InfoKomp1() const;
    QFrame* Rectangle1() const;
    QPushButton* KurseZeigen() const;
    QPushButton* Spalten1() const;
    QLineEdit* Kursgr() const;
    QPushButton* Spalten() const;
    AutoButton* AutoButton1() const;
    QLineEdit* Zeit1() const;
    AutoButton* Sichern() const;

    // Fills the course list anew from the database with the rows of keep selected (signals
    // blocked); the details stay. False after a failed read (reported once): the list keeps
    // its rows, and every change first fills it again.
    [[nodiscard]] bool KursListNeu(const QList<qint64>& keep = {});

    // Handlers.
    void KursBox_Change();
    void PrfTag_MouseDown();
    void DauerAlle_Action();
    void PushButton1_Action();
    void InfoKomp1_MouseDown();
    void KurseZeigen_Action();
    void Spalten1_Action();
    void Spalten_Action();
    void AutoButton1_Action();
    void Sichern_Action();

  protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the topmost selected course in the details. When it cannot be read the list's
    // choice goes back to the rows of the course shown.
    void KursNeu();
    // Whether the list was filled by its last refill, or else a refill now succeeds; the
    // changes run only then.
    [[nodiscard]] bool listLoaded();
    void selectKeys(const QList<qint64>& keys);
    // Course keys of the selected rows, top to bottom.
    QList<qint64> selectedKeys() const;
    [[nodiscard]] std::optional<qint64> firstSelectedKey() const;

    bool listLoaded_ = false;
    QList<qint64> shownKeys_;  // the selection when the details were last read
};
