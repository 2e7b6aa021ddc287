#pragma once

// The room coupling editor " mündliche Prüfungen - Raumkopplungen": the rooms and couplings of
// all year groups in two lists, 19 edit rows of exam room + deliberation room = coupling name,
// saving new couplings (with new deliberation rooms) and deleting one. It closes without a
// question; unsaved rows are lost.

#include "oral/RoomCouplings.h"
#include "shell/ui/BaseWindow.h"

class AutoButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class Raumkoppl : public BaseWindow {
    Q_OBJECT
  public:
    static constexpr int kRows = 19;

    Raumkoppl();

    // The accessor: the open editor, or a new one (lists and rows filled, centred, shown); none
    // when the rooms could not be read (reported once).
    static Raumkoppl* get();

    // Controls by their form names; the arrays by index.
    QTreeWidget* PruefRaeume() const;
    QTreeWidget* Kopplungen() const;
    QLineEdit* PLang(int index) const;
    QLineEdit* BLang(int index) const;
    QLineEdit* Kopp(int index) const;
    QLabel* st(int index) const;
    QLabel* s(int index) const;
    QPushButton* PushButton1() const;
    AutoButton* AutoButton4() const;
    AutoButton* Eintrag() const;
    AutoButton* KopplLoeschen() const;

    // Handlers. A list or the edit rows whose read fails keep what they show: the refills
    // say false then (the failure reported once).
    [[nodiscard]] bool PruefRaeume_Open();
    void PLang_MouseDown(int index);
    void BLang_MouseDown(int index);
    void PushButton1_Action();
    void AutoButton4_Action();
    void Eintrag_Action();
    void KopplLoeschen_Action();

    [[nodiscard]] bool KopplListUpdate();
    [[nodiscard]] bool RaumListUpdate();
    [[nodiscard]] bool KopplungenUpdate();
    void LoescheKopplungen();

  protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showCouplings(const QList<RoomCouplings::Coupling>& couplings);
    void showEditRows(const QList<RoomCouplings::Coupling>& couplings);
    void connectHandlers();
    void setTabOrder();
};
