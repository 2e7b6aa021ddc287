#pragma once

// The lower-secondary group builder " Mündliche Prüfungen - Prüfungsgruppen": the courses of
// the current year group, the students of the chosen courses with their exam records in the
// courses' subject, and fifteen group boxes of two to five member fields. A student goes into
// a box by a click on the student and then on a member field, and out again when the field
// is emptied (typing, the box's clear button, or dragging the name out). The working state
// lives in oral::SekiGroupBuilder; the window shows it.

#include "oral/SekiGroupBuilder.h"
#include "shell/ui/BaseWindow.h"

#include <array>

class AutoButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class PruefungsgruppenSEKI : public BaseWindow {
    Q_OBJECT
  public:
    PruefungsgruppenSEKI();
    static PruefungsgruppenSEKI* get();

    static constexpr int kWidth = 904;
    static constexpr int kHeight = 572;

    // The controls by their form names; the arrays by index.
    QLabel* s(int index) const;
    QTreeWidget* SchBox() const;
    QTreeWidget* KursBox() const;
    QLineEdit* Gruppe2(int index) const;
    QLabel* Fachnam() const;
    QLabel* gru2(int index) const;
    AutoButton* loes(int index) const;
    QComboBox* KursPOP() const;
    AutoButton* AutoButton1() const;
    QFrame* RoundRectangle1() const;
    QLabel* TextFolgeGruppe() const;
    QPushButton* Eintrag() const;
    AutoButton* AutoButton2() const;

    oral::SekiGroupBuilder& builder() { return builder_; }

    // Handlers. The opening ones are false when the course list could not be read (reported):
    // the window does not open.
    [[nodiscard]] bool KursBox_Open();
    // Loads the chosen courses; when that fails the choice goes back to the one shown.
    void KursBox_Change();
    [[nodiscard]] bool KursPOP_Open();
    // Lists the filter's courses; when that fails the filter goes back to the one shown.
    void KursPOP_Change();
    // Always false: the press goes on to the field.
    bool Gruppe2_MouseDown(int index);
    void Gruppe2_TextChange(int index);
    void Gruppe2_DragExit(int index);
    void loes_Action(int index);
    void AutoButton1_Action();
    void Eintrag_Action();
    void AutoButton2_Action();

    // Methods.
    void LoescheEintrag();
    void Korrektur(const std::array<qint64, 5>& exams);
    void Kurseintrag();

  protected:
    void Event_Open() override;

  private:
    void connectHandlers();
    void setFocusOrder();
    // False when the courses could not be read (reported): the list stays as it was.
    [[nodiscard]] bool fillCourses(int filterItem);
    // Loads the chosen courses and shows the student list and the boxes. False after a
    // failed read (reported): everything stays as it was shown.
    [[nodiscard]] bool loadChoice();
    void showBoxes(const QList<oral::SekiGroupBuilder::LoadedBox>& boxes);
    // The chosen course rows, top to bottom, and the one at the selection index.
    QList<oral::SekiCourse> chosenCourses() const;
    [[nodiscard]] std::optional<oral::SekiCourse> courseAtSelectionIndex() const;
    void showStudents();
    // The placed marks of the student list: bold subject cell, every cell dark red.
    void showMarks();

    oral::SekiGroupBuilder builder_;
    QList<qint64> shownCourses_;  // the course keys the list and the boxes show
    int shownFilter_ = 0;         // the filter item shown before a change
    bool showing_ = false;        // the member fields are showing the builder's boxes
};
