#pragma once

// The written print window "Drucken - schriftliches Abitur": the planner marks exam days,
// rooms, supervisors and students, chooses one of the written documents, sets the options,
// the margins and the extra text of the students' notice, and has the document previewed or
// printed.

#include "printing/PrintSelection.h"
#include "shell/ui/BaseWindow.h"

namespace printwindow {
class MarginFields;
}

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class TextList;

class sDrucken : public BaseWindow {
    Q_OBJECT
  public:
    sDrucken();

    // The accessor: the open window, or a new one (filled, centred, shown).
    static sDrucken* get();

    // The margins of the last dispatch, taken from the margin fields.
    qint64 Randoben = 0;
    qint64 RandLinks = 0;

    // The document choice by index (0, 3 to 6).
    QRadioButton* dru(int index) const;
    // The state of the controls as the documents read it.
    printing::WrittenSelection selection() const;

    // Handlers.
    void SchWahl_Change();
    void alleTage_Action();
    void alleRaum_Action();
    void alleLhr_Action();
    void alleLhr1_Action();
    void AutoButton2_Action();
    void AutoButton3_Action();
    void AutoButton4_Action();
    void BemLaden11_Action();
    void Speichern_Action();
    // The dispatcher: the chosen document into the preview (true) or onto the printer.
    void Druck1(bool preview);

  protected:
    void Event_Open() override;

  private:
    void ListTage_Open();
    void ListRaum_Open();
    // The list reads: false when a read failed (reported) and the list kept its rows.
    [[nodiscard]] bool LehrerList_Open();
    [[nodiscard]] bool SchuelerList_Open();
    void connectHandlers();

    QTableWidget* listTage_ = nullptr;
    QTableWidget* listRaum_ = nullptr;
    QTableWidget* lehrerList_ = nullptr;
    TextList* schuelerList_ = nullptr;
    QComboBox* schWahl_ = nullptr;
    QPlainTextEdit* zusatztext1_ = nullptr;
    QButtonGroup* dru_ = nullptr;
    printwindow::MarginFields* margins_ = nullptr;
    // The class or form-teacher entries of this window's own filter filling.
    qint64 filterGroups_ = 0;
};
