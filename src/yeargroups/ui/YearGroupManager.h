#pragma once

// What the two year-group managers share: the student panel (list, fields, new, save, delete
// and the clean-up of copies) of the current year group.

#include "shell/ui/BaseWindow.h"
#include "widgets/ui/TextList.h"
#include "yeargroups/YearGroupStore.h"

#include <optional>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

class YearGroupManager : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }

    // clang-format off
    // A whole imported file's students: compact rows, no item per row.
    TextList* SchuelerList() const { return control<TextList>(QStringLiteral("SchuelerList")); }
    QPushButton* SchNeu() const { return control<QPushButton>(QStringLiteral("SchNeu")); }
    QPushButton* SchNeu1() const { return control<QPushButton>(QStringLiteral("SchNeu1")); }
    QLineEdit* SchName() const { return control<QLineEdit>(QStringLiteral("SchName")); }
    QLineEdit* SchVorname() const { return control<QLineEdit>(QStringLiteral("SchVorname")); }
    // Upper school: form teacher; lower secondary: class.
    QLineEdit* SchTutor() const { return control<QLineEdit>(QStringLiteral("SchTutor")); }
    QLineEdit* SchNummer() const { return control<QLineEdit>(QStringLiteral("SchNummer")); }
    QLineEdit* Schule1() const { return control<QLineEdit>(QStringLiteral("Schule1")); }
    // clang-format on

    // Refills the student list for the current year group. The lower secondary's refill
    // also empties the student fields (but the school) and leaves the list alone while no
    // year group is current. A list that cannot be read keeps its rows and fields (false).
    [[nodiscard]] bool SchUpdate();
    // False when the students could not be read.
    [[nodiscard]] bool SchuelerList_Open();
    void SchuelerList_Change();
    void SchNeu_Action();
    void SchSpeichern_Action();
    void SchLoeschen_Action();
    void SchNeu1_Action();
    // A click on any heading sorts by surname and the first two letters of the first name.
    void SchuelerList_HeadingClicked(int column);

  protected:
    explicit YearGroupManager(yeargroups::SchoolLevel level);

    // Connects the student panel of the built form; SchSpeichern and SchLoeschen may be
    // picture buttons or bevel buttons.
    void connectStudentPanel();
    // After a refused change of the current year group the list shows the one that stayed.
    static void keepRefusedChoice(QTreeWidget* list);

    // Refills the year-group list of the level; changed (if given) runs when the refill drops
    // the selection. Names that cannot be read leave the rows as they are (false); a press on
    // the list then tries again.
    [[nodiscard]] bool refillYearGroups(QTreeWidget* list,
                                        const std::function<void()>& changed = {});
    // The choice of a year group in the list: its record is read, then it becomes current and
    // shows its record and students. When the record or its settings cannot be read, or a
    // working window refuses to close, the year group that was current stays, with what the
    // window showed.
    [[nodiscard]] bool chooseYearGroup(QTreeWidget* list, const QString& name);
    // Shows the record of the year group that became current (nothing: it has none).
    virtual void showRecord(const std::optional<yeargroups::YearGroupRecord>& record) = 0;

  private:
    void clearStudentFields();

    yeargroups::SchoolLevel level_;
    bool yearGroupsRead_ = true;
    bool retryInstalled_ = false;
};
