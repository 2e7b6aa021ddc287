#pragma once

// The written time sheet "Zeiten der schriftlichen Prüfungen": one row per subject and level
// with six free texts to type, saved as the year group's stored sheet, checked against the
// courses, and printed as "Zeitplan der schriftlichen Prüfungen". It closes without a question;
// edits not saved are lost.

#include "shell/ui/BaseWindow.h"
#include "written/TimeSheet.h"

class AutoButton;
class Canvas;
class ListBoxHeader;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace printwindow {
class MarginFields;
}

class ZeitenSchrftl : public BaseWindow {
    Q_OBJECT
  public:
    ZeitenSchrftl();

    // The accessor: the open sheet, or a new one (rows filled, centred, shown).
    static ZeitenSchrftl* get();

    // Controls by their form names.
    QTableWidget* Listbox1() const;
    ListBoxHeader* ListBoxHeader1() const { return header_; }
    AutoButton* AutoButton2() const;
    AutoButton* AutoButton3() const;
    AutoButton* AusgangWin1() const;
    AutoButton* SchSpeichern() const;
    AutoButton* loesch0() const;
    Canvas* InfoKomp12() const;
    QPushButton* VollstPruefen() const;
    QLineEdit* RandOb() const;
    QLineEdit* RandLi() const;

    // The subject-and-level rows the list was built with, and those the check appended.
    const QList<TimeSheet::SubjectRow>& FachZeiten() const { return fachZeiten_; }

    // Handlers.
    // False when the rows could not be read: the window then refuses to open.
    [[nodiscard]] bool Listbox1_Open();
    void AutoButton3_Action();
    void AutoButton2_Action();
    void InfoKomp12_MouseDown();
    void loesch0_Action();
    void VollstPruefen_Action();
    void SchSpeichern_Action();
    void AusgangWin1_Action();

    // Fills the list anew from the stored rows or, when none are stored, from the courses.
    // False after a failed read (reported once): the list keeps its rows.
    [[nodiscard]] bool Neuaufbau();
    // Stores the list's rows; false when the save rolled back.
    [[nodiscard]] bool Speichern();
    // The list's rows, nine cells each.
    QList<TimeSheet::Row> listRows() const;

  protected:
    void Event_Open() override;

  private:
    void appendRow(const TimeSheet::Row& cells);
    // Takes the text of a cell being typed into the list.
    void commitEdit();
    void print(bool preview);

    ListBoxHeader* header_ = nullptr;
    printwindow::MarginFields* margins_ = nullptr;
    QList<TimeSheet::SubjectRow> fachZeiten_;
};
