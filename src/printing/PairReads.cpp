/*
 * Loads courses and, on request, students once, then answers lookups by day and room or by course
 * number from two hashes. read comes first: it builds the object, files the rows under their keys
 * and gives nullopt when a query fails. courses turns a pair's day into date text before looking
 * it up, so a day that is no date finds nothing.
 */
#include "printing/PairReads.h"

#include "scheduling/DatumZeit.h"
#include "shell/globalsModule.h"

namespace printing {

QString PairReads::queryDay(const QString& day) {
    const QDate date = DatumZeit::readDay(day);
    return date.isValid() ? DatumZeit::dayText(date) : QString();
}

std::optional<PairReads> PairReads::read(const QList<RoomDay>& pairs, bool students) {
    PairReads reads;
    bool anyDay = false;
    for (const RoomDay& pair : pairs) anyDay |= !queryDay(pair.day).isEmpty();
    // Without a valid day among the pairs no course can match, so both queries are spared; the
    // empty result counts as success.
    if (!anyDay) return reads;
    // A course without a day or room is placed nowhere.
    const std::optional<QList<CourseRow>> courses =
        globalsModule::readCourseRows(QStringLiteral(" AND Tag IS NOT NULL AND Raum IS NOT NULL"));
    if (!courses) return std::nullopt;
    for (const CourseRow& c : *courses) reads.courses_[{c.day, c.room}] << c;

    bool anyCourse = false;
    for (const RoomDay& pair : pairs) anyCourse |= !reads.courses(pair).isEmpty();
    if (!students || !anyCourse) return reads;
    const bool read =
        globalsModule::visitStudentRows(globalsModule::StudentColumns::Courses,
                                        QStringLiteral("rowid"), [&reads](const StudentRow& st) {
                                            ++reads.students_;
                                            const Writer writer{st.surname, st.firstName};
                                            for (size_t n = 0; n < 3; ++n) {
                                                const qint64 course = st.subjects[n].course;
                                                bool named = false;
                                                // Looks back at the student's earlier slots: with
                                                // courses 12, 12 and 15 the second 12 is passed
                                                // over.
                                                for (size_t k = 0; k < n; ++k)
                                                    named |= st.subjects[k].course == course;
                                                if (!named) reads.writers_[course] << writer;
                                            }
                                        });
    if (!read) return std::nullopt;
    return reads;
}

QList<CourseRow> PairReads::courses(const RoomDay& pair) const {
    const QString day = queryDay(pair.day);
    if (day.isEmpty()) return {};
    return courses_.value({day, pair.room});
}

const QList<PairReads::Writer>& PairReads::writers(qint64 course) const {
    // Static because a reference to it is returned for a course nobody writes.
    static const QList<Writer> none;
    const auto found = writers_.constFind(course);
    return found == writers_.cend() ? none : *found;
}

}  // namespace printing
