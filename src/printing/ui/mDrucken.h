#pragma once

// The oral print window "Drucken - mündliche Prüfungen": the planner marks exam days, rooms,
// teachers and students, chooses one of the oral documents, sets its options, the margins and
// the two extra texts of the student letters, and has the document previewed or printed.

#include "printing/PrintSelection.h"
#include "shell/ui/BaseWindow.h"

#include <QMap>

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

class mDrucken : public BaseWindow {
    Q_OBJECT
  public:
    mDrucken();

    // The accessor: the open window, or a new one (filled, centred, shown).
    static mDrucken* get();

    // The margins of the last dispatch, taken from the margin fields.
    qint64 RandOben = 0;
    qint64 RandLinks = 0;

    // The document choice by index (0 to 13).
    QRadioButton* dru(int index) const;
    // The state of the controls as the documents read it.
    printing::OralSelection selection() const;

    // Handlers.
    void LehrerPopup_Change();
    void SchWahl_Change();
    void AllTag_Action();
    void alleRaum_Action();
    void alleLhr_Action();
    void alleSch_Action();
    void AutoButton2_Action();
    void AutoButton3_Action();
    void BemLaden11_Action();
    void Speichern_Action();
    void AutoButton4_Action();
    // The dispatcher: the chosen document into the preview (true) or onto the printer.
    void Druck1(bool preview);

  protected:
    void Event_Open() override;

  private:
    void ListTage_Open();
    // The list reads: false when the read failed (reported) and the list kept its rows.
    [[nodiscard]] bool ListRaum_Open();
    [[nodiscard]] bool LehrerList_Open();
    [[nodiscard]] bool SchuelerList_Open();
    void PopupMenu1_Open();
    void CheckLogo_Open();
    [[nodiscard]] bool showTeachers();
    [[nodiscard]] bool showStudents(int position);
    void connectHandlers();

    QTableWidget* listTage_ = nullptr;
    QTableWidget* listRaum_ = nullptr;
    QTableWidget* lehrerList_ = nullptr;
    TextList* schuelerList_ = nullptr;
    QComboBox* lehrerPopup_ = nullptr;
    QComboBox* schWahl_ = nullptr;
    QComboBox* popupMenu1_ = nullptr;
    QPlainTextEdit* zusatztext1_ = nullptr;
    QPlainTextEdit* zusatztext2_ = nullptr;
    QButtonGroup* dru_ = nullptr;
    printwindow::MarginFields* margins_ = nullptr;
    // The class or form-teacher entries of this window's own filter filling.
    qint64 filterGroups_ = 0;
};
