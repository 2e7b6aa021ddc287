// The large school of the benchmarks (ExamFixture::largeSchool).

#include "scheduling/DatumZeit.h"
#include "support/ExamFixture.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// clang-format off
// Three letters, as the windows that take a subject from the start of a course name expect.
const QStringList kSubjects = {"Deu", "Mat", "Eng", "Fra", "Bio", "Che", "Phy", "Ges", "Erd", "Kun", "Mus", "Rel"};
const QStringList kSubjectNames = {"Deutsch", "Mathematik", "Englisch", "Französisch", "Biologie",
                                   "Chemie", "Physik", "Geschichte", "Erdkunde", "Kunst", "Musik",
                                   "Religion"};
const QStringList kSurnames = {"Bäcker", "Özdemir", "von der Heide", "Müller", "Schulz", "Wagner",
                               "Becker", "Hoffmann", "Koch", "Richter", "Klein", "Wolf", "Schröder",
                               "Neumann", "Schwarz", "Zimmermann", "Braun", "Krüger", "Hofmann",
                               "Hartmann", "Lange", "Schmitt", "Werner", "Krause", "Meier",
                               "Lehmann", "Schmid", "Schulze", "de Vries", "Köhler"};
const QStringList kFirstNames = {"Anna", "Ben", "Clara", "David", "Emma", "Finn", "Greta", "Hannes",
                                 "Ida", "Jonas", "Kira", "Luca", "Mia", "Noah", "Ole", "Paul",
                                 "Rosa", "Sami", "Tara", "Uğur", "Vera", "Wim", "Xenia", "Yusuf",
                                 "Zoë", "Ärne", "Lea", "Tim", "Jana", "Özlem"};
const QStringList kSupervisionTimes = {"08.00", "09.30", "11.00", "12.30"};
const QStringList kWrittenRooms = {"Aula", "H1", "H2", "H3"};
// clang-format on

constexpr int kYearGroups = 5;
constexpr int kRooms = 12;
constexpr int kTeachers = 120;
constexpr int kRows = 41;            // 08.00 to 18.00 in steps of 15 minutes
constexpr int kOnDuty = 3 * kRooms;  // teachers of one day's committees

// What grows with the school: students, exams, days and blocks.
struct Size {
    explicit Size(int scale)
        : students(150 * scale),
          days(10 * scale),
          blocks(10000 * scale),
          olderBlocks(375 * scale),
          sequences(30 * scale),
          groups(40 * scale),
          singles(720 * scale),
          sequenceStudents(120 * scale) {}
    int students, days, blocks;
    int olderBlocks;  // in each earlier year group
    int sequences, groups, singles;
    int sequenceStudents;  // the sequences' first student
};

QStringList weekdays(QDate day, int count) {
    QStringList days;
    for (; days.size() < count; day = day.addDays(1))
        if (day.dayOfWeek() <= 5) days << DatumZeit::dayText(day);
    return days;
}

QString rowTime(int row) {
    return DatumZeit::timeText(8 * 60 + 15 * row);
}

// Every room of a day has its own committee, so the placed exams share no teacher.
int committeeMember(int day, int room, int role) {
    return (day * kOnDuty + room * 3 + role) % kTeachers;
}

bool onDuty(int teacher, int day) {
    return (teacher - day * kOnDuty % kTeachers + kTeachers) % kTeachers < kOnDuty;
}

}  // namespace

ExamFixture::LargeSchool ExamFixture::largeSchool(int scale) {
    const Size n(scale);
    const int studentCount = n.students;
    const int dayCount = n.days;
    LargeSchool school;
    for (int t = 0; t < kTeachers; ++t)
        school.teachers << QStringLiteral("L%1").arg(t + 1, 3, 10, QLatin1Char('0'));
    const auto teacherCode = [&](int t) { return school.teachers[t % kTeachers]; };
    QRandomGenerator random(2026);  // the same school on every run
    QSet<QString> booked;           // teacher, day and time of every block: no double booking
    const auto bookOnce = [&](const QString& teacher, const QString& day, const QString& time) {
        return !booked.contains(teacher + day + time) &&
               (booked.insert(teacher + day + time), true);
    };
    qint64 duties = 0;  // exam-duty blocks the rebuild will write

    {
        Batch batch(*this);
        for (int t = 0; t < kTeachers; ++t)
            teacher(teacherCode(t), QStringLiteral("Lehrkraft %1").arg(t + 1));
        for (int s = 0; s < kSubjects.size(); ++s) subject(kSubjects[s], kSubjectNames[s]);
        for (int r = 101; r <= 112; ++r) masterRoom(QStringLiteral("R%1").arg(r), "m");
        for (const char* b : {"B1", "B2"}) masterRoom(b, "b");
        for (const char* v : {"V1", "V2"}) masterRoom(v, "v");
        masterRoom("Hof", "am");
        masterRoom("Flur", "as");
        for (const QString& w : kWrittenRooms) masterRoom(w, "s", w == "Aula" ? 120 : 30);

        QList<qint64> students;
        for (int y = 0; y < kYearGroups; ++y) {
            const int year = 2022 + y;
            const bool last = y == kYearGroups - 1;
            YearGroup yg = yearGroup(QStringLiteral("Abi%1").arg(year % 100));
            const QStringList days = weekdays(QDate(year, 5, 4), dayCount);
            // More written days too, each earlier, so that the written supervisions still find
            // free times.
            const QStringList written =
                weekdays(QDate(year, 4, 13).addDays(-28 * (scale - 1)), 5 * scale);
            yg.oralDays(days).writtenDays(written).supervisionTimes(kSupervisionTimes);
            QStringList oral;
            for (int r = 101; r <= 110; ++r) oral << QStringLiteral("R%1").arg(r);
            if (last) {
                // The coupling rows come first, so that the columns K1 and K2 find their
                // deliberation rooms; their exam rooms are oral rooms of earlier years.
                yg.coupling("K1", "R111", "B1").coupling("K2", "R112", "B2");
                oral << "K1"
                     << "K2";
            } else {
                oral << "R111"
                     << "R112";
            }
            yg.rooms("m", oral).rooms("v", {"V1", "V2"}).rooms("am", {"Hof"});
            yg.rooms("as", {"Flur"}).rooms("s", {"Aula"}, 120).rooms("s", {"H1", "H2", "H3"}, 30);

            // Two courses a subject; student s takes subjects s, s + 4 and s + 8 (mod 12) as
            // exam subjects 1 to 3, in the first course when s / 12 is even, and the counts
            // agree. Every course has students.
            QList<qint64> courses;
            for (int c = 0; c < 2 * kSubjects.size(); ++c) {
                int count = 0;
                for (int s = 0; s < studentCount; ++s)
                    for (int k = 0; k < 3; ++k)
                        if ((s + 4 * k) % 12 == c % 12 && s / 12 % 2 == c / 12) ++count;
                courses << course(kSubjects[c % 12], teacherCode(5 * c + y),
                                  {{"KursArt", c < 12 ? "P" : "K"}, {"KursSchZ", count}});
            }
            students.clear();
            for (int s = 0; s < studentCount; ++s) {
                QVariantMap extra{{"Tutor", teacherCode(s / 20 + 10 * y)}};
                for (int k = 0; k < 3; ++k) {
                    const int c = (s + 4 * k) % 12 + 12 * (s / 12 % 2);
                    extra.insert(QStringLiteral("PF%1").arg(k + 1), kSubjects[c % 12]);
                    extra.insert(QStringLiteral("L%1").arg(k + 1), teacherCode(5 * c + y));
                    extra.insert(QStringLiteral("KursNummer%1").arg(k + 1), courses[c]);
                }
                students << student(kSurnames[s % kSurnames.size()],
                                    kFirstNames[(7 * s) % kFirstNames.size()], extra);
            }
            if (last) {
                school.current = yg.name();
                school.subjects = kSubjects;
                school.days = days;
                school.rooms = oral;
                school.couplings = {"K1", "K2"};
            } else {
                // Blocks of every kind on the year's own days.
                static const char* const kKinds[] = {"S", "S", "v", "am", "as", "ap"};
                for (int b = 0; b < n.olderBlocks;) {
                    const QString kind = QLatin1String(kKinds[b % 6]);
                    const bool writtenSide = kind == "as" || kind == "ap";
                    const QString day =
                        writtenSide ? written[random.bounded(5)] : days[random.bounded(dayCount)];
                    const QString time = writtenSide ? kSupervisionTimes[random.bounded(4)]
                                                     : rowTime(random.bounded(kRows));
                    const QString code = teacherCode(random.bounded(kTeachers));
                    if (!bookOnce(code, day, time)) continue;
                    const QString room = kind == "v"    ? "V1"
                                         : kind == "am" ? "Hof"
                                         : kind == "as" ? "Flur"
                                         : kind == "ap" ? kWrittenRooms[b % 4]
                                                        : "";
                    block(code, day, time, kind, room);
                    ++b;
                }
            }
        }

        // The current year group's exams: sequences and groups of three made of single exams
        // as the builders make them, then single and presentation exams; every other one of
        // each kind is placed.
        const YearGroupData& d = current();
        const int length = d.units(d.examMinutes);
        struct Unit {
            Exam exam;
            QList<qint64> students;
            int span;
        };
        QList<Unit> toPlace;
        QList<std::pair<Exam, int>> unplaced;  // and its subject's index
        const auto made = [&](Exam e, const QList<qint64>& who, int span, bool place, int subject) {
            if (place)
                toPlace.append({e, who, span});
            else
                unplaced.append({e, subject});
        };
        for (int j = 0; j < n.sequences; ++j) {
            QList<Exam> members;
            QList<qint64> who;
            for (int t = 0; t < 3; ++t) {
                who << students[(n.sequenceStudents + 3 * j + t) % studentCount];
                members << exam(who.last(), kSubjects[(j + 6) % 12]);
            }
            made(sequence(members), who, 3 * (length + d.units(d.deliberation[0])), j % 2 == 0,
                 (j + 6) % 12);
        }
        for (int j = 0; j < n.groups; ++j) {
            QList<Exam> members;
            QList<qint64> who;
            for (int t = 0; t < 3; ++t) {
                who << students[(3 * j + t) % studentCount];
                members << exam(who.last(), kSubjects[j % 12]);
            }
            made(group(members), who, 3 * length + d.units(d.deliberation[2]), j % 2 == 0, j % 12);
        }
        for (int i = 0; i < n.singles; ++i) {
            const int k = i / studentCount;  // the student's k-th exam, the fifth a presentation
            const qint64 s = students[i % studentCount];
            const int subject = (i % studentCount + 5 * k) % 12;
            if (k == 4)
                made(presentation(s, kSubjects[subject]), {s},
                     length + d.units(d.presentationMinutes), i % 2 == 0, subject);
            else
                made(exam(s, kSubjects[subject]), {s}, length + d.units(d.deliberation[0]),
                     i % 2 == 0, subject);
        }
        // An unplaced exam is examined by the teacher of one of its subject's courses, so
        // that every course has exams its teacher examines (the group builders list those).
        for (int u = 0; u < unplaced.size(); ++u) {
            auto& [e, subject] = unplaced[u];
            const int examiner = 5 * (subject + 12 * (u % 2)) + kYearGroups - 1;
            const auto other = [&](int t) { return t % kTeachers == examiner ? t + 3 : t; };
            e.committee(teacherCode(examiner), teacherCode(other(7 * u + 1)),
                        teacherCode(other(7 * u + 2)));
            school.unplaced << e.number;
        }

        // Each unit goes to the first day and room, from a place of its own on, whose column
        // has room left and where none of its students sits another exam at that time.
        std::vector<std::array<int, kRooms>> next(size_t(dayCount), std::array<int, kRooms>{});
        QHash<QString, QList<std::pair<int, int>>> sitting;  // student and day: rows taken
        std::vector<int> placedRecords(size_t(dayCount), 0);
        for (int u = 0; u < toPlace.size(); ++u) {
            Unit& unit = toPlace[u];
            bool done = false;
            for (int c = 0; c < dayCount * kRooms && !done; ++c) {
                const int at = (u + c) % (dayCount * kRooms);
                const int day = at % dayCount;
                const int room = at / dayCount;
                const int start = next[size_t(day)][size_t(room)];
                if (start + unit.span > kRows) continue;
                const auto clash = [&](qint64 s) {
                    for (const auto& [from, to] :
                         sitting.value(QStringLiteral("%1/%2").arg(s).arg(day)))
                        if (from < start + unit.span && start < to) return true;
                    return false;
                };
                if (std::any_of(unit.students.begin(), unit.students.end(), clash)) continue;
                unit.exam
                    .committee(teacherCode(committeeMember(day, room, 0)),
                               teacherCode(committeeMember(day, room, 1)),
                               teacherCode(committeeMember(day, room, 2)))
                    .placed(school.days[day], rowTime(start), school.rooms[room]);
                for (const qint64 s : unit.students)
                    sitting[QStringLiteral("%1/%2").arg(s).arg(day)].append(
                        {start, start + unit.span});
                next[size_t(day)][size_t(room)] += unit.span;
                placedRecords[size_t(day)] += 1 + int(unit.exam.members.size());
                duties += 3 * unit.span;
                done = true;
            }
            if (!done) qFatal("exam fixture: the large school's exams do not fit");
        }
        school.busiestDay =
            school.days[std::max_element(placedRecords.begin(), placedRecords.end()) -
                        placedRecords.begin()];

        // The rest of the 10,000 blocks: manual blocks and oral supervisions on the oral days
        // for teachers without a committee that day, written supervisions on the written days.
        const qint64 rest = n.blocks - duties - (kYearGroups - 1) * n.olderBlocks;
        const QStringList& written = d.writtenDays;
        for (qint64 b = 0; b < rest;) {
            const int share = int(b % 10);  // 4 'S', 2 'v', 2 'am', 1 'as', 1 'ap' in ten
            const QString kind = share < 4   ? "S"
                                 : share < 6 ? "v"
                                 : share < 8 ? "am"
                                 : share < 9 ? "as"
                                             : "ap";
            const bool writtenSide = share >= 8;
            const int teacher = random.bounded(kTeachers);
            const int day = random.bounded(writtenSide ? int(written.size()) : dayCount);
            if (!writtenSide && onDuty(teacher, day)) continue;
            const QString dayText = writtenSide ? written[day] : school.days[day];
            const QString time =
                writtenSide ? kSupervisionTimes[random.bounded(4)] : rowTime(random.bounded(kRows));
            if (!bookOnce(teacherCode(teacher), dayText, time)) continue;
            const QString room = kind == "v"    ? (b % 2 ? "V1" : "V2")
                                 : kind == "am" ? "Hof"
                                 : kind == "as" ? "Flur"
                                 : kind == "ap" ? kWrittenRooms[b % 4]
                                                : "";
            block(teacherCode(teacher), dayText, time, kind, room);
            ++b;
        }
    }
    makeCurrent();
    dutyBlocks();
    return school;
}
