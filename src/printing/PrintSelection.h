#pragma once

// What a print window's dispatcher hands to the document routines: the state of the window's
// controls, read once when the preview or print button is pressed. The preview is modal, so
// the preview pass and the printer pass draw from the same record.

#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace printing {

// The rows of a selection list: the text of each row's first column (the day, room or
// teacher code, the student number of a student list) and whether the row is selected.
struct ListRows {
    QStringList texts;
    QList<bool> selected;

    void append(const QString& text, bool isSelected);
    bool anySelected() const;
    // The texts of the selected rows, top to bottom.
    QStringList chosen() const;
};

// What both print windows share.
struct PrintSelection {
    int dru = -1;  // the chosen document; -1 for none
    ListRows ListTage;
    ListRows ListRaum;
    ListRows LehrerList;
    ListRows SchuelerList;
    QString RandOb;  // the margin fields as typed
    QString RandLi;
    QString Zusatztext1;
    bool CheckKopie1 = false;  // "je 1 Seite"
    bool CheckLogo = false;

    // The margins: the whole number the field begins with, 0 when it begins with none.
    qint64 RandOben() const;
    qint64 RandLinks() const;
    // A document laid out to right from the left margin.
    Drucken::Extent laidOutTo(int right) const;
};

struct OralSelection : PrintSelection {
    int LehrerPopup = 0;  // the teacher role filter's item
    // The preparation-room choice: row 0 all rooms, row n the room at n - 1 of vRaum.
    int PopupMenu1 = 0;
    QString PopupMenu1Text;
    bool CheckUnterschr = true;
    bool CheckKopie = false;
    bool CheckPraes = true;
    bool CheckBox1 = false;  // the preparation-room plan without presentation exams
    bool CheckBox2 = false;  // the task field reads "siehe Anhang"
    QString Zusatztext2;
};

struct WrittenSelection : PrintSelection {
    bool CheckProto = true;
    bool CheckSitz = true;
    bool CheckSchuel = true;
    bool CheckAufkl = false;
};

// The selection a document needs before it is drawn.
enum class Check { Days, Rooms, Teachers, Students };

// Runs the checks in order: true when each named list has a selected row. The first list
// without one shows its message ("Es sind keine Tage ausgewählt", ...) and stops the checks.
[[nodiscard]] bool Vorwahl(const PrintSelection& s, const QList<Check>& checks);

// Shown when no document is chosen (and, in the oral window, after a refused selection).
inline const QString kNothingChosen = QStringLiteral("Was soll gedruckt werden?");

}  // namespace printing
