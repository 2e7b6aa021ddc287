#pragma once

// The master data window "Lehrer - Fächer - Räume": the teachers, subjects and rooms that all
// year groups share, on three tabs, with their renames, clean-ups and files. The handlers
// read the controls, call the master-data routines and refill the lists.

#include "shell/ui/BaseWindow.h"

#include <QLabel>
#include <QList>
#include <QStringList>
#include <QTabWidget>

class AutoButton;
class Autolistbox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class LehrerFachRaum : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }
    LehrerFachRaum();

    // The accessor: the open window, or a new one (lists filled, centred, shown). The menus
    // open it on a tab through the openers table and then choose the tab of TabPanel1.
    static LehrerFachRaum* get();

    // Controls by their form names (the rest through control<T>(name)); the caption array
    // by number.
    QTabWidget* TabPanel1() const { return control<QTabWidget>(QStringLiteral("TabPanel1")); }
    QLabel* St(int index) const { return control<QLabel>(QStringLiteral("St"), index); }

    // Shared routines of the tabs.
    // False when the list could not be read (reported); it then stays as it was.
    [[nodiscard]] bool LehrerListUpdate();
    [[nodiscard]] bool FachlistUpdate();
    [[nodiscard]] bool RaumlistUpdate();
    void ClearFach();
    void ClearRaum();
    // True when every control has an input; else shows what is missing.
    [[nodiscard]] bool CheckMandatoryFields(const QList<QWidget*>& fields,
                                            const QStringList& names);

    // Handlers.
    void TabPanel1_Change();
    void LehrerList_Open();
    void LehrerList_Change();
    void LehrerEinfuegen_Action();
    void LehrerSpeichern_Action();
    void LehrerLoeschen_Action();
    void LehrerAendern_Action();
    void LehrerAendern1_Action();
    void Lehrerexport_Action();
    void LehrerImport1_Action();
    void FaecherList_Open();
    void FaecherList_Change();
    void FachNeu_Action();
    void FachSpeichern_Action();
    void FachLoeschen_Action();
    void FachNeu1_Action();
    void Fachexport_Action();
    void Fachimport_Action();
    void RaumList_Open();
    void RaumList_Change();
    void RaumArt_Change();
    void FachNeu2_Action();
    void RaumSpeichern_Action();
    void Raumloeschen_Action();
    void RaumNeu_Action();
    void RaumAendern_Action();
    void RaumExport_Action();
    void RaumImport_Action();
    void AutoButton1_Action();

  protected:
    void Event_Open() override;

  private:
    void createControls();
    void connectHandlers();
    void showCapacity(bool visible);
    bool askRename(const QString& oldCode, const QString& newCode);
    QString chooseExportFile(const QString& suggestedName);
    [[nodiscard]] bool readImport(const QString& path, QComboBox* encodingChoice,
                                  QStringList& lines);

    QTreeWidget* lehrerList_ = nullptr;
    QLineEdit* lehrerKuerzel_ = nullptr;
    QLineEdit* lehrerAnrede_ = nullptr;
    QLineEdit* lehrerName_ = nullptr;
    QLineEdit* von_ = nullptr;
    QLineEdit* nach_ = nullptr;
    QComboBox* popCode_ = nullptr;
    QPushButton* lehrerSpeichern_ = nullptr;

    Autolistbox* faecherList_ = nullptr;
    QLineEdit* fachKuerzel_ = nullptr;
    QLineEdit* fachName_ = nullptr;
    QComboBox* popCode1_ = nullptr;
    QPushButton* fachSpeichern_ = nullptr;

    Autolistbox* raumList_ = nullptr;
    QComboBox* raumArt_ = nullptr;
    QLineEdit* raumKuerzel_ = nullptr;
    QLineEdit* kapa_ = nullptr;
    QLineEdit* raumName_ = nullptr;
    QLineEdit* von1_ = nullptr;
    QLineEdit* nach1_ = nullptr;
    QComboBox* raumArt2_ = nullptr;
    QComboBox* popCode11_ = nullptr;
    QPushButton* raumSpeichern_ = nullptr;

    AutoButton* autoButton1_ = nullptr;
};
