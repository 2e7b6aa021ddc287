#pragma once

// The start window "Was ist wo?": the year groups of both school levels, the current-group
// bar, the panels of the written and the oral exams, and the two buttons that end the run.

#include "shell/ui/BaseWindow.h"

#include <QFrame>
#include <QLabel>
#include <QTreeWidget>

class Startfenster : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }
    Startfenster();

    // The accessor: the open start window, or a new one (created, opened and shown).
    static Startfenster* get();

    // Control accessors, named as the form names them; the rest through control<T>(name).
    // clang-format off
    QFrame* Rectangle1() const { return control<QFrame>(QStringLiteral("Rectangle1")); }
    QFrame* Rectangle2() const { return control<QFrame>(QStringLiteral("Rectangle2")); }
    QLabel* JgBezeichnung() const { return control<QLabel>(QStringLiteral("JgBezeichnung")); }
    QLabel* PruefArt() const { return control<QLabel>(QStringLiteral("PruefArt")); }
    QTreeWidget* AbiturList() const { return control<QTreeWidget>(QStringLiteral("AbiturList")); }
    QTreeWidget* SEKIList() const { return control<QTreeWidget>(QStringLiteral("SEKIList")); }
    // The label array: nullptr for an index without a member.
    QLabel* s(int index) const { return control<QLabel>(QStringLiteral("s"), index); }
    // clang-format on

    // Refill the two year-group lists. A list that cannot be read keeps its rows; one that
    // could not be read is tried again by a press on it and when the window is brought up.
    void AbiListUpdate();
    void SEKIListUpdate();
    void retryUnreadLists();

    // Opening handlers.
    void AbiturList_Open();
    void SEKIList_Open();

    // The buttons open their working windows by class name ("PruefdatenS", "LehrerSperren",
    // "JahrgAbi", ...) through the openers table (windows::open, filled in WindowOpeners.cpp);
    // a button whose window has no opener yet does nothing after its checks.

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
    void connectHandlers();
    // After a refused change the list shows the year group that stayed current.
    void keepRefusedChoice(QTreeWidget* list);
    // The bar, the panels and the kind-dependent buttons for the current year group.
    void showCurrentYearGroup();
    void showKind(qint64 year);
    void openWorkingWindow(const QString& windowClass);
    void openManager(const QString& windowClass);

    // While a choice runs, its own steps set the bar and the panels.
    bool choosing_ = false;
    // Whether each list shows what the database held at its last refill.
    bool abiListRead_ = false;
    bool sekiListRead_ = false;
};
