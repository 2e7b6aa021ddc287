#pragma once

// The deployment view "Einsatz im mündlichen Abitur": the teacher list, six day columns of the
// oral exam days paged by six, and three teacher fields whose teachers' blocks (of every year
// group and kind) stand side by side in each day's time rows. It prints the deployment grid of
// the teachers selected in its list. It only reads.

#include "shell/ui/BaseWindow.h"
#include "supervision/Deployment.h"

class AutoButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTableWidget;

class mndlEinsatz : public BaseWindow {
    Q_OBJECT
  public:
    mndlEinsatz();

    // The accessor: the open view, or a new one (filled, centred, shown).
    static mndlEinsatz* get();

    // Index in the oral exam days of the day shown in day column 0.
    qint64 zelertag() const { return page_.first; }

    // Controls by their form names; the arrays by index.
    QTableWidget* LehrerList() const;
    QTableWidget* ZeitenList(int index) const;
    QLabel* TagDatum(int index) const;
    QLineEdit* Lehrer1(int index) const;
    QLabel* st(int index) const;
    QPushButton* BevelButton1() const;
    QLabel* TageText1() const;
    QLabel* TageText11() const;
    QFrame* Rectangle1() const;
    AutoButton* AutoButton2() const;
    AutoButton* AutoButton3() const;
    AutoButton* AutoButton4() const;
    AutoButton* Tagelinks() const;
    AutoButton* Tagerechts() const;

    // Handlers.
    void LehrerList_Open(const QStringList& codes);
    void ZeitenList_Open(int index);
    // Takes the first selected teacher of the list into the field.
    void Lehrer1_MouseDown(int index);
    void BevelButton1_Action();
    void Tagelinks_Action();
    void Tagerechts_Action();
    void AutoButton2_Action();
    void AutoButton3_Action();
    void AutoButton4_Action();

    // Fills teacher columns 1, 2, ... of the six day lists with the block kinds of these
    // teachers, read in one go. False after a failed read (reported once): the lists keep what
    // they showed.
    [[nodiscard]] bool LEintrag(const QStringList& teachers);
    // Clears teacher column (1 to 3) of the six day lists.
    void LLoesch(int column);
    // The deployment print of the selected teachers: the preview first, or straight to the
    // printer.
    void Druck1(bool preview);
    // The codes of the selected rows of the teacher list, top to bottom.
    QStringList selectedTeachers() const;

  protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void connectHandlers();
    void layoutControls();
    void showPage();
    // LEintrag for the days of these labels.
    [[nodiscard]] bool LEintrag(const QStringList& teachers, const QStringList& labels);
    QStringList fieldTeachers() const;
    // The field teachers' blocks on the days of a page; the page shows only when they were
    // read.
    void showTeachers(const Deployment::Page& page);

    Deployment::Page page_;
};
