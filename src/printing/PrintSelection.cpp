/*
 * Holds the logic behind a print window's recorded state: which list rows are selected, what the
 * typed margins amount to, and whether a document has the selections it needs. Vorwahl is meant to
 * run before a document routine, since it tells the user what is missing.
 */
#include "printing/PrintSelection.h"

#include "shell/Dialogs.h"
#include "shell/Prefs.h"

namespace printing {

void ListRows::append(const QString& text, bool isSelected) {
    texts << text;
    selected << isSelected;
}

bool ListRows::anySelected() const {
    return selected.contains(true);
}

QStringList ListRows::chosen() const {
    QStringList rows;
    // Texts and flags are parallel lists; stopping at the shorter one keeps both index accesses in
    // range.
    for (qsizetype i = 0; i < texts.size() && i < selected.size(); ++i)
        if (selected.at(i)) rows << texts.at(i);
    return rows;
}

qint64 PrintSelection::RandOben() const {
    return globalsModule::leadingWholeNumber(RandOb);
}

qint64 PrintSelection::RandLinks() const {
    return globalsModule::leadingWholeNumber(RandLi);
}

Drucken::Extent PrintSelection::laidOutTo(int right) const {
    // Right is measured from the left margin, so a typed margin of 20 and a right edge of 550 give
    // an extent of 570.
    return {int(RandLinks()) + right};
}

bool Vorwahl(const PrintSelection& s, const QList<Check>& checks) {
    for (const Check check : checks) {
        // Inside the switch, continue moves the surrounding loop on to the next check, so a
        // satisfied check never reaches a message.
        switch (check) {
            case Check::Days:
                if (s.ListTage.anySelected()) continue;
                Dialogs::message(QStringLiteral("Es sind keine Tage ausgewählt"));
                return false;
            case Check::Rooms:
                if (s.ListRaum.anySelected()) continue;
                Dialogs::message(QStringLiteral("Es sind keine Räume ausgewählt"));
                return false;
            case Check::Teachers:
                if (s.LehrerList.anySelected()) continue;
                Dialogs::message(QStringLiteral("Es sind keine Lehrer ausgewählt"));
                return false;
            case Check::Students:
                if (s.SchuelerList.anySelected()) continue;
                Dialogs::message(QStringLiteral("Es sind keine Schüler ausgewählt"));
                return false;
        }
    }
    return true;
}

}  // namespace printing
