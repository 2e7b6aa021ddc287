#pragma once

// The students of one course in the order the group builders list them: by the sort key of
// their names, equal keys keeping the read order.

#include "shell/Lookups.h"
#include "shell/TextSort.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <iterator>

namespace oral {

// Indices into `students` of those whose `courses` hold `course`. Student needs `name`,
// `firstName` and an array `courses`.
template <class Student>
QList<qint64> courseStudentsInNameOrder(const QList<Student>& students, qint64 course) {
    QStringList keys;
    QList<qint64> order;
    for (qsizetype i = 0; i < students.size(); ++i) {
        const Student& s = students[i];
        if (std::find(std::begin(s.courses), std::end(s.courses), course) == std::end(s.courses))
            continue;
        keys << globalsModule::studentName(globalsModule::NameFormat::SchuelerName4, s.name,
                                           s.firstName);
        order << i;
    }
    globalsModule::Sortiere(keys, order);
    return order;
}

}  // namespace oral
