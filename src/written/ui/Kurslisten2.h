#pragma once

// The split course editor "Geteilte Kurse": the examinees of the two courses of a split course
// pair side by side ("Kurs 1" left, "Kurs 2" right, with their counts), moved between the two
// lists by dragging or divided by level, and the division stored on request. The pair comes in
// the shared hand-over slots; closing asks nothing and drops unsaved moves.

#include "shell/ui/BaseWindow.h"
#include "written/SplitCourses.h"

#include <QStringList>

class AutoButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class Kurslisten2 : public BaseWindow {
    Q_OBJECT
  public:
    Kurslisten2();

    // The accessor: the open window, or a new one, opened and centred.
    static Kurslisten2* get();

    // Controls by their form names; the lists and count labels by index 0 and 1.
    QTableWidget* Kurs1(int index) const;
    QLabel* AnzK(int index) const;
    QLabel* StaticText221() const;
    QPushButton* Niveau() const;
    QLineEdit* Kurslehrer2() const;
    QLineEdit* Kursname2() const;
    QPushButton* Sichern() const;
    AutoButton* AutoButton1() const;

    // Empties both lists; the count labels keep their text.
    void Clearschueler();
    // Shows the handed-over pair: its examinees in the lists with their counts (none for an
    // empty list), the teacher and the course, and the level button for Abitur courses of a
    // kind ending in "3". False after a failed read (reported once): the window keeps the pair
    // and the lists it showed, and its save stores them for that pair.
    [[nodiscard]] bool leseSchueler();

    // A drag from list index starts: it carries the student numbers of the selected rows, which
    // the window notes with their texts.
    QStringList Kurs1_DragRow(int index);
    // The noted rows dropped on list index: moved there from the other list, counts following;
    // a drop on the list the drag came from changes nothing.
    void Kurs1_DropObject(int index);

    void Sichern_Action();
    void AutoButton1_Action();
    void Niveau_Action();

  protected:
    void Event_Open() override;

  private:
    struct Carried {
        int row;
        QString number;
        QString text;
    };
    void appendRow(int list, const QString& number, const QString& text);
    // Reads the pair and shows it; false after a failed read (reported once), which keeps
    // what the window shows.
    [[nodiscard]] bool showPair(const splitcourses::Pair& pair);
    // What the window does after a save or an ordering: it closes when the pair's courses
    // changed meanwhile and reads the pair again when only its students did.
    void settle(splitcourses::Outcome outcome);
    void addToCount(int list, qint64 change);

    int VonListe = -1;
    QList<Carried> carried_;
    splitcourses::Pair pair_;  // the pair the lists show
};
