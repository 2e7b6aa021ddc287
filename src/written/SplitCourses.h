#pragma once

// What the split course editor reads and writes: the two courses of a split course pair, handed
// over in the shared slots (Kurs2, Fach2, Lehrer2, Kursnr2, Kursart2 at indexes 1 and 2), their
// examinees side by side, the division of the examinees by level, and storing a division.

#include "shell/RowIdentity.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace splitcourses {

// One examinee row of a list: the student number and "Name,  Vorname".
struct Row {
    QString number;
    QString text;
    bool operator==(const Row&) const = default;
};

// The text of a student's row: surname, a comma, two blanks, first name.
QString rowText(const QString& surname, const QString& firstName);

// The examinees of the course in stored order; nothing after a failed read (reported).
[[nodiscard]] std::optional<QList<Row>> courseRows(qint64 key);

// A pair as the editor shows it: the keys of course 1 and course 2, their subject, and what
// identified each course when the editor read it (empty until read).
struct Pair {
    std::array<qint64, 2> keys{};
    QString subject;
    std::array<db::Identity, 2> identities;
};
// The pair in the hand-over slots.
Pair handedOver();

using Lists = std::array<QList<Row>, 2>;
// A pair as read: the pair with its courses' identities, and the examinees of both courses,
// course 1 first. Nothing after a failed read (reported once).
struct ShownPair {
    Pair pair;
    Lists rows;
};
[[nodiscard]] std::optional<ShownPair> readPair(Pair pair);

// Hands the pair of the two selected courses (upper row first) over to the split course
// editor's slots when they are two courses of the year group with equal subject, teacher and
// kind (letter case ignored). A refusal shows its reason and leaves the slots as they were.
[[nodiscard]] bool handOverPair(const QList<qint64>& keys);

// What an action on the shown pair came to. It acts only while the pair it shows exists: both
// numbers still name the courses the editor read and, for a save, the lists still hold exactly
// the students who hold either course. Otherwise it changes nothing and says once what changed:
// a course gone or now another course (the editor then closes), or only the students (the
// editor reads the pair again).
enum class Outcome { Done, Failed, CoursesChanged, StudentsChanged };

// The examinees of both courses of the pair divided by their level in the pair's subject:
// "1" to the first list, "2" to the second, any other level to the list of the course the
// student is stored in. The lists only when done; Failed after a failed read (reported).
struct Ordering {
    Outcome outcome = Outcome::Failed;
    Lists lists;
};
[[nodiscard]] Ordering orderByLevel(const Pair& pair);

// Stores the division of the lists (student numbers, first course's list first) for the pair:
// a student listed under one course who holds the other one has the first course column
// holding it rewritten, and each course's count becomes the rows of its list. One unit of
// work; Failed after a rollback (reported once).
[[nodiscard]] Outcome saveDivision(const Pair& pair, const std::array<QStringList, 2>& numbers);

}  // namespace splitcourses
