#pragma once

// Builds exam databases for tests and benchmarks: year groups with their days, grid and
// rooms, students, courses, teachers, exam records placed or not, and teacher blocks. The
// rows are the ones the program writes: lengths of exam records in grid units from the year
// group's settings; a group exam or exam sequence is a header record (student 0, group 0,
// the members' numbers) whose member records carry its number and its lengths; a placed
// sequence's members start one after the other and keep one student's lengths, as the
// placement board stores them. Running numbers go on from the highest in the table.
//
//   TestProgram program;
//   ExamFixture f(program.openDatabase());
//   f.yearGroup("Abi25").oralDays({"12.05.2025"}).grid(15, "08.00", "18.00").rooms("m", {"R1"});
//   const qint64 anna = f.student("Alt", "Anna"), ben = f.student("Berg", "Ben");
//   f.exam(anna, "Ma").committee("Mül", "Sch", "Kra").placed("12.05.2025", "10.00", "R1");
//   f.group({f.exam(anna, "De"), f.exam(ben, "De")}).placed("12.05.2025", "11.00", "R1");
//   f.block("Mül", "12.05.2025", "08.00", "S");
//   f.makeCurrent();  // as a choice in the start window: the shared state loads these rows
//
// Rows go into the year group made last by yearGroup(). A statement that fails ends the run
// with its message: a fixture that cannot be built is a broken test.

#include "shell/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <deque>
#include <map>

class ExamFixture {
  public:
    struct YearGroupData;

    // A year group's settings; every call rewrites its rows at once.
    class YearGroup {
      public:
        const QString& name() const;
        // Oral and written exam days (stored in date order), written supervision times.
        YearGroup& oralDays(const QStringList& days);
        YearGroup& writtenDays(const QStringList& days);
        YearGroup& supervisionTimes(const QStringList& times);
        // Grid in minutes, oral day start and end.
        YearGroup& grid(qint64 minutes, const QString& start, const QString& end);
        // In minutes: exam length per examinee, deliberation after 1 to 5 examinees and after
        // a presentation exam. Exam records made later take them in grid units.
        YearGroup& lengths(qint64 exam, const std::array<qint64, 5>& deliberation,
                           qint64 presentation);
        YearGroup& year(qint64 year);
        // Rooms of a role ('m', 's', 'v', 'as', 'am', 'b'), in this order.
        YearGroup& rooms(const QString& role, const QStringList& codes, qint64 seats = 0);
        // A room coupling (role 'k') of an exam room with a deliberation room.
        YearGroup& coupling(const QString& name, const QString& examRoom,
                            const QString& deliberationRoom);
        // Any other columns of its row in Jahrgaenge (school names, subjects, ...).
        YearGroup& set(const QVariantMap& columns);

      private:
        friend class ExamFixture;
        YearGroup(ExamFixture* f, YearGroupData* d) : f_(f), d_(d) {}
        void store();
        ExamFixture* f_;
        YearGroupData* d_;
    };

    // An exam record; for a group exam or sequence its header, the calls reach the members.
    class Exam {
      public:
        qint64 number = 0;
        QList<qint64> members;  // of a group exam or sequence

        // Examiner, co-examiner and chair.
        Exam& committee(const QString& ref, const QString& korref = {}, const QString& vors = {});
        // Day, start time and room: members of a group alike, members of a sequence one
        // after the other with one student's lengths.
        Exam& placed(const QString& day, const QString& time, const QString& room);
        // Any other columns of this one record (a NULL length, an odd kind, ...).
        Exam& set(const QVariantMap& columns);

      private:
        friend class ExamFixture;
        ExamFixture* f_ = nullptr;
        const YearGroupData* yg_ = nullptr;
        qint64 kind_ = 1;
    };

    // Writes through database (the open exam database of the test).
    explicit ExamFixture(db::Database& database);

    // A new year group of kind 'Abi', 'PrL' or 'SEKI', with a 15-minute grid from 08.00 to
    // 18.00, 30 minutes per examinee, 15/15/30/30/45 minutes of deliberation, 15 after a
    // presentation exam, and its year from the name's last two digits.
    YearGroup yearGroup(const QString& name, const QString& kind = QStringLiteral("Abi"));
    // Makes the fixture's year group current and loads its settings into the shared state,
    // as a choice in the start window does (nothing is deleted).
    void makeCurrent();

    void teacher(const QString& code, const QString& name = {});
    void subject(const QString& code, const QString& name);
    // A room of the master list; kind 'm', 's', 'v', 'as', 'am' or 'b'.
    void masterRoom(const QString& code, const QString& kind, qint64 seats = 0);

    // The student's number. extra: further columns (Klasse, Stufe, PF1, KursNummer1, ...).
    qint64 student(const QString& name, const QString& firstName, const QVariantMap& extra = {});
    // The course's number (KursNummer).
    qint64 course(const QString& subject, const QString& teacher, const QVariantMap& extra = {});

    // A student's single or presentation exam, unplaced, exam subject 4.
    Exam exam(qint64 student, const QString& subject);
    Exam presentation(qint64 student, const QString& subject);
    // A group exam (2 to 5) or exam sequence (2 or 3) of the given exams, as the builders
    // save them: a new header with the first member's subject and committee.
    Exam group(const QList<Exam>& members);
    Exam sequence(const QList<Exam>& members);

    // A teacher block of the year group; kind 'S', 'P', 'v', 'am', 'as' or 'ap'. Blocks of
    // kind 'v' carry the exam year, as the preparation-room board stores them.
    qint64 block(const QString& teacher, const QString& day, const QString& time,
                 const QString& kind = QStringLiteral("S"), const QString& room = {});
    // The exam-duty blocks ('P') of the placed exams, rebuilt as the program does; the year
    // group must be current.
    void dutyBlocks();

    // One row as given (anything the calls above do not make).
    void insert(const QString& table, const QVariantMap& row);

    // Until the scope ends: one transaction, and running numbers counted on in memory
    // instead of read from the table for each row.
    class Batch {
      public:
        explicit Batch(ExamFixture& f);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        ExamFixture& f_;
    };

    // The large school of the benchmarks: five upper-school year groups of 150 students, 120
    // teachers, 12 subjects with three-letter codes, two courses a subject in each year group
    // (every one with students), 10,000 teacher blocks of all kinds; in the current one 1,000
    // exam records (720 single and presentation exams, 40 groups and 30 sequences of three
    // with their members), of which 500 are placed on 10 days (grid 15, 08.00 to 18.00) in 12
    // rooms, two of them couplings with a deliberation room, without a clash of teacher, room
    // or student; each course's teacher examines some of the unplaced ones. The current year
    // group is made current, its exam duties rebuilt.
    struct LargeSchool {
        QString current;
        QStringList subjects;   // the subject codes
        QStringList days;       // oral days of the current year group
        QStringList rooms;      // its oral rooms, as the board's columns show them
        QStringList couplings;  // those of them with a deliberation room
        QStringList teachers;
        QString busiestDay;      // the day with the most placed exam records
        QList<qint64> unplaced;  // unplaced exams the board's list offers (group 0)
    };
    // scale times as many students, exams, days and teacher blocks (benchmarks of growth).
    LargeSchool largeSchool(int scale = 1);

    struct YearGroupData {
        QString name;
        QString kind;
        qint64 number = 0;
        qint64 year = 0;
        qint64 raster = 15;
        QString start = QStringLiteral("08.00");
        QString end = QStringLiteral("18.00");
        qint64 examMinutes = 30;
        std::array<qint64, 5> deliberation{15, 15, 30, 30, 45};
        qint64 presentationMinutes = 15;
        QStringList oralDays, writtenDays, supervisionTimes;
        // In grid units, as exam records carry them.
        qint64 units(qint64 minutes) const { return raster > 0 ? minutes / raster : 0; }
    };

  private:
    Exam makeExam(qint64 student, const QString& subject, qint64 kind);
    Exam makeGroup(const QList<Exam>& members, qint64 kind);
    void update(qint64 examNumber, const QVariantMap& columns);
    qint64 nextNumber(const QString& table, const QString& column);
    YearGroupData& current();
    void exec(const QString& sql, const QVariantList& values);

    db::Database& db_;
    std::deque<YearGroupData> yearGroups_;
    std::map<QString, db::Query> statements_;
    QHash<QString, qint64> numbers_;  // running numbers in a batch
    bool batch_ = false;
};
