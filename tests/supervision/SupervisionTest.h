#pragma once

// Helpers of the teacher-block and deployment tests.

#include <QStringList>

namespace supervisiontest {

// count exam days from 01.06.2025 on, one a day.
inline QStringList dayList(int count) {
    QStringList days;
    for (int d = 1; d <= count; ++d) days << QStringLiteral("%1.06.2025").arg(d, 2, 10, QChar('0'));
    return days;
}

// Teacher codes T01, T02, ...
inline QStringList teacherCodes(int count) {
    QStringList codes;
    for (int n = 1; n <= count; ++n) codes << QStringLiteral("T%1").arg(n, 2, 10, QChar('0'));
    return codes;
}

}  // namespace supervisiontest
