#pragma once

// The teacher code "Ref." (in any letter case) stands for the teacher of the course written in
// a room: a supervision booked for it never clashes, and no notice goes to it.

#include <QString>

namespace globalsModule {

inline bool isCourseTeacher(const QString& code) {
    return code.compare(QStringLiteral("Ref."), Qt::CaseInsensitive) == 0;
}

}  // namespace globalsModule
