#pragma once

// Names of the students of many exams at once, as the exam lookup by number gives them one by
// one (globalsModule::SchuelerNamePruef): the exam found by its number in any year group, its
// student in the current year group, named "A. v.d.Heide".

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace oral {

// Every number gets an entry; a number without an exam record, or whose student is not in the
// current year group, gets the empty text. A few queries for any number of exams, in one
// reading unit; nothing after a failed read (reported once, or by the unit it joins).
[[nodiscard]] std::optional<QHash<qint64, QString>> examStudentNames(const QList<qint64>& numbers);

}  // namespace oral
