#pragma once

// The upper-secondary sequence and group builder " Mündliche Prüfungen - Prüfungsfolgen,
// Prüfungsgruppen": the courses whose teacher examines in their subject, the exam records of
// the chosen courses' students in that subject, and fifteen blocks of two or three member
// fields for exam sequences or group exams. The working state lives in
// oral::AbiGroupBuilder; the window shows it.

#include "oral/AbiGroupBuilder.h"
#include "shell/ui/BaseWindow.h"

#include <QList>
#include <QString>

class AutoButton;
class Canvas;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class class_iOS_Button;

class PruefungsgruppenAbi : public BaseWindow {
    Q_OBJECT
  public:
    PruefungsgruppenAbi();
    static PruefungsgruppenAbi* get();

    static constexpr int kWidth = 839;
    static constexpr int kHeight = 534;
    static constexpr int kBlocks = oral::AbiGroupBuilder::kBlocks;
    static constexpr int kFields = oral::AbiGroupBuilder::kFields;
    static int blockOf(int field) { return oral::AbiGroupBuilder::blockOf(field); }
    static int slotOf(int field) { return oral::AbiGroupBuilder::slotOf(field); }

    // The controls by their form names; the arrays by index.
    QLabel* s(int index) const;
    QTableWidget* SchBox() const;
    QTableWidget* KursBox() const;
    QLineEdit* Gruppe2(int index) const;
    QLabel* Folge(int index) const;
    QLabel* Fachnam() const;
    QLabel* gru2(int index) const;
    AutoButton* loes(int index) const;
    QFrame* RoundRectangle2() const;
    QPushButton* Sichern() const;
    QLabel* TextFolgeGruppe() const;
    class_iOS_Button* ZeigeFolge() const;
    class_iOS_Button* ZeigeGruppe() const;
    Canvas* InfoKomp1() const;
    AutoButton* AutoButton1() const;

    oral::AbiGroupBuilder& builder() { return builder_; }

    // The help text of the info icon.
    static QString helpText();

    // Handlers.
    // False when the student list or the course list could not be read (reported): the window
    // does not open.
    [[nodiscard]] bool SchBox_Open();
    [[nodiscard]] bool KursBox_Open();
    // Loads the chosen courses; when that fails the choice goes back to the one shown.
    void KursBox_Change();
    // Sorts the student list by the row key, whatever heading was clicked.
    void SchBox_Sort(Qt::SortOrder order);
    // Always false: the press goes on to the field.
    bool Gruppe2_MouseDown(int index);
    void Gruppe2_TextChange(int index);
    void Gruppe2_DragExit(int index);
    void loes_Action(int index);
    void Sichern_Action();
    void ZeigeFolge_Open();
    void ZeigeFolge_ValueChanged();
    void ZeigeGruppe_Open();
    void ZeigeGruppe_ValueChanged();
    void InfoKomp1_MouseDown();
    void AutoButton1_Action();

    // Methods.
    void LoescheEintrag();

  protected:
    void Event_Open() override;

  private:
    void connectHandlers();
    QList<oral::AbiCourse> chosenCourses() const;
    // Loads the chosen courses in the builder's mode and shows the student list and the
    // blocks. False after a failed read (reported): everything stays as it was shown.
    [[nodiscard]] bool loadChoice();
    void showStudents();
    void showBlocks(const QList<oral::AbiLoadedBlock>& blocks);
    // A mode button pressed: the other mode's list and blocks, or, when they cannot be read,
    // the button as it was.
    void changeMode(class_iOS_Button* pressed, bool groups);
    // The placed marks of the student list: the subject cell bold (the row turns dark red).
    void showMarks();
    // The words of the mode: captions, instruction and warning.
    void showMode(bool groups);

    oral::AbiGroupBuilder builder_;
    QList<qint64> shownCourses_;  // the course keys the list and the blocks show
    bool showing_ = false;        // the member fields are showing the builder's blocks
};
