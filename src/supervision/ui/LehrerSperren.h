#pragma once

// The teacher-block window "Lehrersperrungen": a teacher list, his exam counts, and up to ten
// day columns of the side the window was created for (oral days over the day grid, or written
// days over the supervision times). Choosing a teacher marks his blocks of the current year
// group; "sperren" stores the selected slots of a column as his manual blocks of that day.

#include "shell/ui/BaseWindow.h"
#include "supervision/TeacherBlocks.h"

class AutoButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class LehrerSperren : public BaseWindow {
    Q_OBJECT
  public:
    LehrerSperren();

    // The accessor: the open window, or a new one for the side that mndl names now.
    static LehrerSperren* get();

    // The side the window was created for; every handler works on it.
    bool oral() const { return side_.oral; }

    // The code of the teacher chosen in the teacher list; empty until one is chosen.
    QString lehrer;

    // Controls by their form names; the arrays by index.
    QTreeWidget* LehrerList() const;
    QLineEdit* LehrerNam() const;
    QLineEdit* AnzRef() const;
    QLineEdit* AnzKor() const;
    QLineEdit* AnzVors() const;
    AutoButton* AutoButton1() const;
    QTableWidget* TagZeit(int index) const;
    QLabel* Tag(int index) const;
    QLabel* s(int index) const;
    QPushButton* sperren(int index) const;
    QCheckBox* SpTag(int index) const;

    // Handlers.
    void LehrerList_Open(const QList<TeacherBlocks::Teacher>& teachers);
    void LehrerList_Change();
    void TagZeit_Open(int index);
    // The background of a slot row: light red for an exam duty, light blue for another block.
    void TagZeit_CellBackgroundPaint(int index, QPainter* g, QSize cell, int row);
    void sperren_Action(int index);
    void SpTag_Action(int index);
    void AutoButton1_Action();
    // Clears the "Tag" boxes and every slot's selection and marks.
    void SperrLoesch();

  protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void connectHandlers();
    void setFocusOrder();
    void layoutControls();
    void showMarks(const TeacherBlocks::Marks& marks);

    TeacherBlocks::Side side_;
    // The marks of lehrer as the columns show them: which manual blocks each slot row shows.
    TeacherBlocks::Marks marks_;
};
