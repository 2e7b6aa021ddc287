#pragma once

// The start window "Was ist wo?": the year groups of both school levels, the current-group
// bar, the panels of the written and the oral exams, and the two buttons that end the run.

#include "shell/ui/BaseWindow.h"

#include <QHash>
#include <QMap>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

class Startfenster : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }
    Startfenster();

    // The accessor: the open start window, or a new one (created, opened and shown).
    static Startfenster* get();

    // Control accessors, named as the form names them.
    QFrame* Rectangle1() const { return rect1_; }
    QFrame* Rectangle2() const { return rect2_; }
    QFrame* Rectangle4() const { return rect4_; }
    QFrame* Rectangle5() const { return rect5_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QLabel* JgBezeichnung() const { return jgBezeichnung_; }
    QLabel* PruefArt() const { return pruefArt_; }
    QLabel* Label1() const { return label1_; }
    QTreeWidget* AbiturList() const { return abiturList_; }
    QTreeWidget* SEKIList() const { return sekiList_; }
    // The label array: nullptr for an index without a member.
    QLabel* s(int index) const { return s_.value(index, nullptr); }

    // Enables or disables a panel together with every control placed on it.
    static void setPanelEnabled(QFrame* panel, bool enabled);

    // Refill the two year-group lists.
    void AbiListUpdate();
    void SEKIListUpdate();

    // Opening handlers.
    void AbiturList_Open();
    void SEKIList_Open();

    // The working windows that the buttons open, by window class name ("PruefdatenS",
    // "LehrerSperren", "JahrgAbi", ...): each opener gets its window through the window's
    // accessor and shows it. The table is filled in StartfensterWindows.cpp; a button whose
    // window has no opener yet does nothing after its checks.

    // The buttons of the written panel.
    void sDruck_Action();
    void sTermin_Action();
    void mKursTeil_Action();
    void sAufsicht_Action();
    void sAufsicht1_Action();
    void sKurssetz_Action();
    void mSperren1_Action();
    void SchrZeiten_Action();
    // The buttons of the oral panel.
    void mDruck_Action();
    void mTermine_Action();
    void mSperren_Action();
    void mAussch_Action();
    void mGruppen_Action();
    void mZusatz_Action();
    void mAufsSetz_Action();
    void RazmKopp_Action();
    void mPruefSetz_Action();
    void mAufsSetz1_Action();
    // The end of the run.
    void PEnde_Action();
    void PEnde1_Action();
    // The year-group band.
    void AbiturList_Change();
    void SEKIList_Change();
    void SEKINeu_Action();
    void AbiNeu_Action();

  protected:
    void Event_Open() override;

  private:
    void createControls();
    void connectHandlers();
    QWidget* parentFor(const QString& name) const;
    // The bar, the panels and the kind-dependent buttons for the current year group.
    void showCurrentYearGroup();
    void showChoiceKept();
    void showKind(qint64 year);
    void openWorkingWindow(const QString& windowClass);

    QFrame* rect1_ = nullptr;
    QFrame* rect2_ = nullptr;
    QFrame* rect4_ = nullptr;
    QFrame* rect5_ = nullptr;
    QLabel* jgBezeichnung_ = nullptr;
    QLabel* pruefArt_ = nullptr;
    QLabel* label1_ = nullptr;
    QTreeWidget* abiturList_ = nullptr;
    QTreeWidget* sekiList_ = nullptr;
    QMap<QString, QPushButton*> buttons_;
    QMap<int, QLabel*> s_;
    // While a choice runs, its own steps set the bar and the panels.
    bool choosing_ = false;
};
