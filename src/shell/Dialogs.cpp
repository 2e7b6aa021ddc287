/*
 * Keeps the installed dialog seam, through which twoButton asks its question, and converts between
 * days and seconds counted from 1904.
 */
#include "shell/Dialogs.h"

#include <QtGlobal>

namespace Dialogs {

namespace {
DialogSeam* installed = nullptr;
}

void setSeam(DialogSeam* s) {
    installed = s;
}

DialogSeam& seam() {
    // qFatal ends the program, so null is never dereferenced below.
    if (!installed) qFatal("no dialog seam installed");
    return *installed;
}

bool twoButton(const QString& message, const QString& explanation, const QString& action,
               const QString& cancel) {
    Decision d;
    d.message = message;
    d.explanation = explanation;
    d.actionCaption = action;
    d.cancelCaption = cancel;
    return seam().decide(d) == Choice::Action;
}

qint64 secondsFrom1904(const QDate& day) {
    return QDate(1904, 1, 1).daysTo(day) * 86400;
}

QDate dateFrom1904Seconds(qint64 seconds) {
    // The division drops the time of day: 90000 seconds give 2 January 1904.
    return QDate(1904, 1, 1).addDays(seconds / 86400);
}

}  // namespace Dialogs
