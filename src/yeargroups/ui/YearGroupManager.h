#pragma once

// What the two year-group managers share: the form, and the student panel (list, fields,
// new, save, delete and the clean-up of copies) of the current year group.

#include "shell/ui/BaseWindow.h"
#include "yeargroups/YearGroupStore.h"
#include "yeargroups/ui/ManagerForm.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class YearGroupManager : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }
    yeargroups::SchoolLevel level() const { return level_; }

    // Any control of the form by its name (and index for the control arrays).
    QWidget* control(const QString& name, int index = -1) const {
        return form_.widget(name, index);
    }

    QTreeWidget* SchuelerList() const;
    QPushButton* SchNeu() const;
    QPushButton* SchNeu1() const;
    QLineEdit* SchName() const;
    QLineEdit* SchVorname() const;
    QLineEdit* SchTutor() const;  // upper school: form teacher; lower secondary: class
    QLineEdit* SchNummer() const;
    QLineEdit* Schule1() const;

    // Refills the student list for the current year group. The lower secondary's refill
    // also empties the student fields (but the school) and leaves the list alone while no
    // year group is current.
    void SchUpdate();
    void SchuelerList_Open();
    void SchuelerList_Change();
    void SchNeu_Action();
    void SchSpeichern_Action();
    void SchLoeschen_Action();
    void SchNeu1_Action();
    // A click on any heading sorts by surname and the first two letters of the first name.
    void SchuelerList_HeadingClicked(int column);

  protected:
    explicit YearGroupManager(yeargroups::SchoolLevel level);

    // Builds the form and connects the student panel; SchSpeichern and SchLoeschen may be
    // picture buttons or bevel buttons.
    void buildForm(const QList<managerform::Control>& controls);
    // The selected row of a list (the first in list order), or nullptr.
    static QTreeWidgetItem* chosenRow(QTreeWidget* list);

    managerform::Form form_;

  private:
    void clearStudentFields();

    yeargroups::SchoolLevel level_;
};
