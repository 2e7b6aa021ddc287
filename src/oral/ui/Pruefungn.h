#pragma once

// The student exam subjects editor "Schüler - Prüfungen": the current year group's students
// with a filter and a letter jump, the chosen student's data and exam subjects with course
// number, course and examiner, the year group's courses to assign by dragging, clicking or
// typing their numbers, and the save of the student with his oral exam records.

#include "shell/ui/BaseWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TextList;
class SelectCellLB;

class Pruefungn : public BaseWindow {
    Q_OBJECT
  public:
    Pruefungn();

    static Pruefungn* get();

    // Controls by their form names; the arrays by index.
    QTreeWidget* KursBox() const;
    TextList* SchBox1() const;
    QLabel* St(int index) const;
    QLabel* ref(int index) const;
    QLabel* TutorKlasse() const;
    QLabel* Abschluss() const;
    QLineEdit* SchName() const;
    QLineEdit* SchVorname() const;
    QLineEdit* SchTut() const;
    QLineEdit* SchSchul() const;
    QLineEdit* Abschl() const;
    QLineEdit* PF(int index) const;
    QLineEdit* KuNU(int index) const;
    QLineEdit* SchKurs(int index) const;
    QLineEdit* SchRef(int index) const;
    QCheckBox* Praes() const;
    QComboBox* PopupWahl() const;
    SelectCellLB* Alpha() const;
    QPushButton* Speichern() const;
    QPushButton* Bereinigen() const;

    // Handlers. A read or write that fails is reported once and stops the handler: the lists
    // keep their rows and the form what it shows (the fills say false then).
    [[nodiscard]] bool KursBox_Open();
    void SchBox1_Change();
    void Speichern_Action();
    void Bereinigen_Action();
    void PopupWahl_Change();
    [[nodiscard]] bool PopupWahl_Open();
    void Alpha_Open();
    bool Alpha_CellClick(qint64 row, qint64 column);
    // A drop of text on a course-number field: what a drag carried, or plain text from
    // anywhere.
    void KuNU_DropObject(int index, const QString& text);
    void KuNU_Open(int index);
    void KuNU_TextChange(int index);
    // A press in a course-number field: the course chosen in the list goes there. False: the
    // press goes on to the field.
    bool KuNU_MouseDown(int index);
    void AutoButton1_Action();

    // The student list: all students (and part of the form blanked), or by the filter.
    [[nodiscard]] bool SchuelerUpdate();
    [[nodiscard]] bool Listupdate();

  protected:
    void Event_Open() override;

  private:
    // The row's subject, course and examiner from the course of number; a miss empties the
    // course field, and with emptySubject the subject field too.
    void lookUpCourse(int index, qint64 number, bool emptySubject);
    void assignCourse(int index, qint64 number);
    void emptyForm();

    qint64 filterGroups_ = 0;  // the group entries of this window's own filter
    int filterShown_ = 0;      // the filter entry the student list was filled for
    qint64 shownStudent_ = 0;  // the student whose data the form shows; 0 for none
};
