#pragma once

// The sheets of the presentation exam, one page per selected student with a presentation
// exam record: the task form with the rules of the presentation exam ("Vordruck
// 'Aufgabenstellung und Regelungen'") and the receipt of the topic ("Bestätigung Empfang der
// Themenstellung").

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <optional>

namespace printing {

// What one sheet prints of the student and the exam.
struct PresentationSheet {
    qint64 student = 0;
    QString name;
    QString subject;  // the subject's name
    QString examiner;
    QString chair;
    QString day;  // the date line's day and time: 21 and 17 blanks while the exam has no day
    QString time;
    QString room;  // a coupling's exam room
    QString due;   // documentation due date
};

// The sheets of the selected students that have a presentation exam (exam subject 4), in list
// order. Nothing after a failed read, which is reported.
[[nodiscard]] std::optional<QList<PresentationSheet>> readPresentationSheets(
    const OralSelection& selection);

// "Referentin: " or "Referent: ", "Vorsitzende" or "Vorsitzender" by the name's first letter.
QString examinerLine(const QString& name);
QString chairLine(const QString& name);

// The document routines.
Drucken::Prepared DruckePraesSch(const OralSelection& selection);
Drucken::Prepared DruckeQuittung(const OralSelection& selection);

}  // namespace printing
