// Speed of the lower-secondary group builder on a 'SEKI' year group of 150 students in five
// "Deu" courses, with 1,000 exam records and 20 stored groups: choosing four courses (the
// student list and the stored groups), and saving 15 boxes of five against the same updates,
// deletes and inserts run as bare SQL in one transaction in the same run. Prints medians.

#include "BenchTiming.h"
#include "oral/SekiCourses.h"
#include "oral/SekiGroupBuilder.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <cstdio>

using globalsModule::g;
using oral::SekiCourse;
using oral::SekiGroupBuilder;

namespace {

const QString kYear = QStringLiteral("SEKI25");
const QStringList kOtherSubjects{"Mat", "Eng", "Bio", "Phy", "Ges", "Geo"};

struct School {
    QList<SekiCourse> courses;
};

// Returns the courses with the keys the fixture gave them, since main loads the builder by these.
// Year group, courses, students, exams and groups are made in this order because each refers to
// the ones before.
School build(ExamFixture& f) {
    School school;
    ExamFixture::Batch batch(f);
    f.yearGroup(kYear, "SEKI");
    for (int c = 0; c < 5; ++c) {
        // The key is needed twice: in the course list and as KursNummer4 of the 30 students of
        // this course.
        const qint64 key =
            f.course("Deu", QStringLiteral("L%1").arg(c),
                     {{"KursNr", QString::number(c)}, {"Stufe", "10"}, {"KursSchZ", 30}});
        school.courses << SekiCourse{key, QStringLiteral("Deu %1").arg(c), {}, {}};
    }
    // 150 Deu exams, 830 exams of other subjects, 20 group headers: 1,000 records.
    int others = 0;
    for (int c = 0; c < 5; ++c) {
        QList<ExamFixture::Exam> deu;
        for (int i = 0; i < 30; ++i) {
            const qint64 s = f.student(QStringLiteral("Name%1-%2").arg(c).arg(i, 2, 10, QChar('0')),
                                       QStringLiteral("Vorname%1").arg(i),
                                       {{"KursNummer4", school.courses[c].key},
                                        {"Klasse", "10a"},
                                        {"Abschl", i % 2 ? "ESA" : "MSA"}});
            deu << f.exam(s, "Deu").committee("Ref", "Kor", "Vor");
            // The counter runs across all courses and stops at 830. The first 138 students get six
            // exams each, 828 in all, the next one gets the last two, and the remaining eleven
            // have only their Deu exam.
            for (int k = 0; k < 6 && others < 830; ++k, ++others)
                f.exam(s, kOtherSubjects[k % kOtherSubjects.size()]);
        }
        // Four groups per course: two pairs and two triples, so that three courses' groups
        // fit the boxes.
        int at = 0;
        // The sizes 2, 2, 3 and 3 take the first ten exams of the course, cut at 0, 2, 4 and 7;
        // the other twenty stay ungrouped. Three courses give 12 groups for the 15 boxes.
        for (int k = 0; k < 4; ++k) {
            const int size = k < 2 ? 2 : 3;
            f.group(deu.mid(at, size));
            at += size;
        }
    }
    return school;
}

// The save's statements as bare SQL in one transaction.
void bareSave(const SekiGroupBuilder& b) {
    db::Database& db = g.PruefungDB;
    if (!db.exec(QStringLiteral("BEGIN"))) return;
    // Exams shown by the builder. The set limits the save to the chosen courses, so groups of the
    // other Deu courses stay as they are.
    QSet<qint64> listed;
    for (const auto& r : b.rows()) listed.insert(r.exam);
    QList<qint64> members, headers;
    {
        // The block ends the query before the updates begin to change the same table.
        db::Query q = db.select(QStringLiteral("SELECT PruefNummer, GruppNr FROM Pruefungen WHERE "
                                               "Jahrgang = ? AND PruefArt = 3 AND Fach = ?"),
                                {kYear, QStringLiteral("Deu")});
        while (q.next()) {
            // Group headers match the SELECT too, but they are not listed exams and drop out here.
            // They are found through the GruppNr of their members instead, each one once.
            if (!listed.contains(q.integer(0))) continue;
            members << q.integer(0);
            if (q.integer(1) > 0 && !headers.contains(q.integer(1))) headers << q.integer(1);
        }
    }
    // Turns a group exam back into a single one without date and room. The text ends in an open
    // AND: callers add their own condition with ?4, while ?1 to ?3 keep their meaning in both
    // uses.
    const QString dissolve = QStringLiteral(
        "UPDATE Pruefungen SET PruefArt = 1, GruppNr = 0, PruefNrSch1 = 0, PruefNrSch2 = 0, "
        "PruefNrSch3 = 0, PruefNrSch4 = 0, PruefNrSch5 = 0, Tag = '', Zeit = '', Raum = '', "
        "PLaenge = ?1, BLaenge = ?2, PAnzSch = 1 WHERE Jahrgang = ?3 AND ");
    // The &= evaluates its right side even when ok is already false, so every statement runs and a
    // failure is reported once at the end.
    bool ok = true;
    for (const qint64 m : members)
        ok &= db.exec(dissolve + QStringLiteral("PruefNummer = ?4"), {2, 1, kYear, m});
    // The members above already have GruppNr 0, so the update reaches only members that are not
    // listed. The header itself carries GruppNr 0 and keeps PruefArt 3, which the DELETE relies on
    // to find it.
    for (const qint64 h : headers) {
        ok &= db.exec(dissolve + QStringLiteral("PruefArt = 3 AND GruppNr = ?4"), {2, 1, kYear, h});
        ok &=
            db.exec(QStringLiteral("DELETE FROM Pruefungen WHERE Jahrgang = ? AND PruefNummer = ? "
                                   "AND PruefArt = 3 AND SchNummer = 0"),
                    {kYear, h});
    }
    // Boxes and places count from 1. Each box is written as a full group of five, so main has to
    // fill all of them before this runs.
    for (int box = 1; box <= SekiGroupBuilder::kBoxes; ++box) {
        QVariantList numbers;
        for (int p = 1; p <= 5; ++p) numbers << b.grup2(box, p);
        // Asked anew for each box: the header inserted in the previous round raises the maximum,
        // so the next box gets the following number.
        const qint64 header =
            db.scalar(QStringLiteral("SELECT IFNULL(MAX(PruefNummer), 0) + 1 FROM Pruefungen"))
                .value_or(QVariant())
                .toLongLong();
        // Each member stores the header's number and the numbers of all five members. The values
        // are bound in the order of the placeholders: header, five numbers, the lengths 10 and 5,
        // the size 5, then the member and the year group.
        for (int k = 0; k < 5; ++k)
            ok &=
                db.exec(QStringLiteral("UPDATE Pruefungen SET PruefArt = 3, GruppNr = ?, "
                                       "PruefNrSch1 = ?, PruefNrSch2 = ?, PruefNrSch3 = ?, "
                                       "PruefNrSch4 = ?, PruefNrSch5 = ?, PLaenge = ?, "
                                       "BLaenge = ?, PAnzSch = ? WHERE PruefNummer = ? AND "
                                       "Jahrgang = ?"),
                        QVariantList{header} + numbers + QVariantList{10, 5, 5, numbers[k], kYear});
        // The header takes its Abschl from the student in place 1.
        const QString abschl =
            db.scalar(QStringLiteral("SELECT Abschl FROM Pruefungen WHERE PruefNummer = ? AND "
                                     "Jahrgang = ?"),
                      {numbers[0], kYear})
                .value()
                .toString();
        // SchNummer 0 and GruppNr 0 mark the row as a header; the DELETE above and the counts in
        // main recognise it by SchNummer 0.
        ok &= db.exec(
            QStringLiteral("INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, GruppNr, "
                           "SchNummer, Fach, Abschl, PrF, Ref, Korref, Vors, PruefNrSch1, "
                           "PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag, Zeit, Raum, "
                           "VorbRaum, PLaenge, PAnzSch, BLaenge) VALUES (?, ?, 3, 0, 0, 'Deu', ?, "
                           "4, 'Ref', 'Kor', 'Vor', ?, ?, ?, ?, ?, '', '', '', '', 10, 5, 5)"),
            QVariantList{header, kYear, abschl} + numbers);
    }
    if (!ok || !db.exec(QStringLiteral("COMMIT"))) std::printf("bare save failed\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    const School school = build(fixture);
    fixture.makeCurrent();
    g.mLaenge = 2;
    // bareSave has the lengths written in as fixed numbers that fit these settings: 2 and 1 for a
    // single exam, 10 and 5 for five students, where 5 times mLaenge is 10 and berat[5] is 5.
    // Change them together.
    g.berat = QList<qint64>{0, 1, 2, 3, 4, 5, 0};
    std::printf("students %lld, exam records %lld, group headers %lld\n\n",
                program.count("Schueler"), program.count("Pruefungen"),
                program.count("Pruefungen", "SchNummer = 0"));

    // Choosing four courses: the student list, then the stored groups.
    const QList<SekiCourse> four = school.courses.mid(0, 4);
    std::vector<double> choose, bareChoose;
    for (int i = 0; i < 41; ++i) {
        // A new builder in each round, so nothing loaded earlier can shorten the reading; building
        // and destroying it are part of the time.
        choose.push_back(bench::millis([&] {
            SekiGroupBuilder b;
            if (!b.load(four)) std::printf("load failed\n");
        }));
        // The bare reads: the students of the courses and the year group's exam records.
        bareChoose.push_back(bench::millis([] {
            // Counts the rows of both queries, so that reads that return nothing are noticed
            // instead of passing as very fast ones.
            qint64 n = 0;
            db::Query s = g.PruefungDB.select(
                QStringLiteral("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?"),
                {kYear});
            while (s.next()) ++n;
            db::Query e = g.PruefungDB.select(
                QStringLiteral("SELECT PruefNummer, SchNummer, PruefNrSch1 FROM Pruefungen WHERE "
                               "Jahrgang = ?"),
                {kYear});
            while (e.next()) ++n;
            if (n == 0) std::printf("nothing read\n");
        }));
    }
    std::printf("%-36s %8.3f ms   bare reads %8.3f ms   ratio %.2f\n", "choosing four courses",
                bench::median(choose), bench::median(bareChoose),
                bench::median(choose) / bench::median(bareChoose));

    // Saving 15 boxes of five from three chosen courses (90 listed exams): the loaded groups
    // taken out, then 75 students placed.
    SekiGroupBuilder b;
    if (!b.load(school.courses.mid(0, 3))) std::printf("load failed\n");
    // Every field is emptied first, because the 12 stored groups already occupy places and would
    // get in the way of filling by row number.
    for (int field = 0; field < SekiGroupBuilder::kFields; ++field) b.takeOut(field);
    // Row number equals field number, so the first 75 of the 90 listed exams fill the boxes in
    // list order and 15 stay out.
    for (int field = 0; field < SekiGroupBuilder::kFields; ++field)
        if (!b.place(field, b.rows()[field].exam)) std::printf("not placed\n");
    std::vector<double> save, bare;
    // The first save replaces the 12 groups of the fixture; after that, each save and each bare
    // run finds 15 full groups and writes 15 again, so the two do equal work.
    for (int i = 0; i < 21; ++i) {
        save.push_back(bench::millis([&] {
            if (!b.GruppenSichern()) std::printf("save failed\n");
        }));
        bare.push_back(bench::millis([&] { bareSave(b); }));
    }
    std::printf("%-36s %8.3f ms   bare %8.3f ms   ratio %.2f\n", "saving 15 boxes of five",
                bench::median(save), bench::median(bare),
                bench::median(save) / bench::median(bare));
    // 23 is the number to expect: 8 untouched headers of the two courses not chosen and 15 from
    // the last save. A larger number would mean that old headers were left behind.
    std::printf("group headers after the runs %lld\n",
                program.count("Pruefungen", "SchNummer = 0"));
    return 0;
}
