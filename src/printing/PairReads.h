#pragma once

// What the documents printed per day and room (the room protocol sets, the table cards) read of
// the current year group: once for all the pairs of a pass, never once per pair, so that a pass
// costs what its pages cost however many rooms and days it has. Each pair's rows are picked from
// what was read, and a student is kept once, whichever pairs list him.

#include "printing/PrintReads.h"
#include "printing/WrittenDocuments.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace printing {

class PairReads {
  public:
    struct Writer {
        QString surname;
        QString firstName;
    };

    // The year group's placed courses (where a pair's day is a date) and, where students is
    // true and a pair has a course, its students. Nothing after a failed read (reported once).
    [[nodiscard]] static std::optional<PairReads> read(const QList<RoomDay>& pairs, bool students);

    // The day text as listed, read as a date and written "dd.MM.yyyy": what selects the
    // pair's courses and supervisions; empty for a text that is no date, which selects none.
    static QString queryDay(const QString& day);
    // The courses of the year group placed on the pair's day in its room, in stored order: as
    // Tag = day AND Raum = room select them (the texts as stored, letter case counting).
    QList<CourseRow> courses(const RoomDay& pair) const;
    // The students who write the course (KursNummer1, 2 or 3 its number, compared as whole
    // numbers) in stored order: a student who writes two courses is under both, one who names
    // a course twice is under it once.
    const QList<Writer>& writers(qint64 course) const;
    // Whether the year group has no student at all (as read; none are read without courses).
    bool noStudents() const { return students_ == 0; }

  private:
    QHash<std::pair<QString, QString>, QList<CourseRow>> courses_;  // by day and room
    QHash<qint64, QList<Writer>> writers_;                          // by course number
    qint64 students_ = 0;
};

}  // namespace printing
