/*
 * Builds throwaway sibling databases for the import tests, queues the dialog answers an import run
 * will ask for, and reads back what landed in the exam database. A test constructs a Sibling with
 * one of the two schemas, fills it with the matching fill function, closes it, and only then lets
 * the import open the file. The fill functions put in rows that are irregular on purpose in their
 * effect: repeated entries, differing letter case, references without a target, NULL beside 0 and
 * empty text. Expected results in the tests rest on these exact rows, so changing one changes what
 * an import has to produce. Failures are reported through QTest::qFail, so the helpers belong
 * inside a running test.
 */
#pragma once

// Small sibling databases for the import tests, built the way the sibling programs keep them
// (only the tables and columns the imports read), plain or keyed.

#include "shell/Database.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QVariantMap>

namespace siblingtest {

// clang-format off
inline const QStringList kUpperSchema = {
    "CREATE TABLE Schule (Schule VarChar, SchuleKurz VarChar)",
    "CREATE TABLE Jahrgaenge (Jahrgang VarChar, JahrgFaecher VarChar)",
    "CREATE TABLE Lehrer (LehrerKuerzel VarChar, LehrerName VarChar, LehrerAnrede VarChar)",
    "CREATE TABLE Faecher (Fachkuerzel VarChar, Fachname VarChar, FachAufgfeld VarChar, "
    "FachZusatz VarChar)",
    "CREATE TABLE Schueler (SchJahrg VarChar, SchNummer Integer, SchName VarChar, "
    "SchVorname VarChar, SchTutor VarChar, SchSchule VarChar)",
    "CREATE TABLE AbschlussSch1 (SchNummer Integer, PF1 VarChar, PF2 VarChar, PF3 VarChar, "
    "PF4 VarChar, Praes Integer, PraesL1 VarChar, PraesSem1 Integer, PraesL2 VarChar, "
    "PraesSem2 Integer)",
    "CREATE TABLE KurseSch (Semester Integer, SchNummer Integer, KursNummer Integer)",
    "CREATE TABLE Kurse (KursNummer Integer, Jahrgang VarChar, KursSemester Integer, "
    "Fachkuerzel VarChar, LehrerKuerzel VarChar, Kursart VarChar, Kursnr VarChar)",
    "CREATE TABLE NotenSch (Fachkuerzel VarChar, Semester Integer, SchNummer Integer, "
    "Niveau VarChar)",
};

// Close to the upper schema but not interchangeable with it: pupils are tied to their year group
// by Jahrgang instead of SchJahrg, and courses and enrolments carry a text Stufe where the upper
// ones have an integer semester. A fill function therefore works only on a Sibling built with its
// own schema.
inline const QStringList kLowerSchema = {
    "CREATE TABLE Schule (Schule VarChar, SchuleKurz VarChar)",
    "CREATE TABLE Jahrgaenge (Jahrgang VarChar, JahrgSchulform VarChar)",
    "CREATE TABLE Lehrer (LehrerKuerzel VarChar, LehrerName VarChar, LehrerAnrede VarChar)",
    "CREATE TABLE Schueler (Jahrgang VarChar, SchNummer Integer, Name VarChar, Vorname VarChar, "
    "Klasse VarChar, Prognose VarChar)",
    "CREATE TABLE MSAPruefung (SchNummer Integer)",
    "CREATE TABLE KurseSch (Stufe VarChar, SchNummer Integer, KursNummer Integer)",
    "CREATE TABLE Kurse (KursNummer Integer, Jahrgang VarChar, Stufe VarChar, "
    "FachKuerzel VarChar, LehrerKuerzel VarChar, KursArt VarChar, KursNr VarChar)",
    "CREATE TABLE Pruefungen (KlStufe VarChar, Fach VarChar, SchNummer Integer, "
    "muendl Integer, Abschl VarChar)",
};
// clang-format on

// A sibling database file; with a key it is encrypted under that key.
class Sibling {
  public:
    // Starts from an empty file each time: an older file at the path is removed first, since its
    // tables would make the CREATE TABLE statements fail. The key is applied straight after
    // opening, before any statement runs, so that the schema and all rows are written under it. An
    // empty key leaves the file plain.
    Sibling(const QString& path, const QStringList& schema, const QByteArray& key = {}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        if (!db_.open(path) || (!key.isEmpty() && !db_.applyKey(key)))
            QTest::qFail("cannot create the sibling database", __FILE__, __LINE__);
        // A fixture need not survive a crash; without syncing every row it builds quickly.
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
        // The rollback journal stays in RAM, so no journal file appears beside the database while
        // it is being filled.
        exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        for (const QString& sql : schema) exec(sql);
    }
    // Values are bound to the question marks in order. A failing statement is reported with its
    // SQL text and the database's message, which is read before another statement can replace it.
    void exec(const QString& sql, const QVariantList& values = {}) {
        if (!db_.exec(sql, values)) {
            const QByteArray what =
                "sibling statement failed: " + sql.toUtf8() + ": " + db_.errorMessage().toUtf8();
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        }
    }
    // QVariantMap sorts its keys, and keys() and values() come in the same order, so each value
    // meets its column however the caller wrote the row. {SchuleKurz: "GaS", Schule: "X"} becomes
    // INSERT INTO Schule (Schule,SchuleKurz) VALUES (?,?) with "X", "GaS". Table and column names
    // go into the SQL text itself, so they must be plain identifiers. Columns left out become
    // NULL, and an empty row would give invalid SQL.
    void insert(const QString& table, const QVariantMap& row) {
        QStringList marks;
        for (int i = 0; i < row.size(); ++i) marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             row.values());
    }
    // Closes the file so that the import opens it as the sibling program left it.
    void close() { db_.close(); }

  private:
    db::Database db_;
};

// The default places beside the program folder.
inline QString morvelinPath(const QString& root) {
    // Only the path is put together here; the folder and file come into being when a Sibling is
    // constructed with it.
    return QDir(root).filePath(QStringLiteral("Morvelin/Morvelin.rbd"));
}
inline QString tessarilPath(const QString& root) {
    return QDir(root).filePath(QStringLiteral("Tessaril/Tessaril.rbd"));
}

// A file that is no database, outside the default places.
inline QString junkFile(const QString& root) {
    const QString path = QDir(root).filePath(QStringLiteral("anders/junk.rbd"));
    // Opening a file for writing does not create missing folders, so the folder has to exist
    // first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Opening for writing truncates, so a repeated call leaves the same content.
    if (!f.open(QIODevice::WriteOnly) || f.write("no database") < 0)
        QTest::qFail("cannot write the junk file", __FILE__, __LINE__);
    return path;
}

// Tells the dialogs the steps of a load panel's run, in order: "!text" a message, "?Import:text"
// or "?Abbruch:text" the import question and its answer, "<" the file chooser cancelled, "<gone"
// answered with a file that is not there, "<junk" with one that is no database and "<picked" with
// picked.
inline void expectSteps(ScriptedDialogs& dialogs, const QStringList& steps, const QString& root,
                        const QString& fileName, const QString& picked = {}) {
    // The expectations are queued before the import runs, in the order of the steps; a "<junk"
    // step also writes its file now, so it is there when the chooser is answered.
    for (const QString& step : steps) {
        if (step.startsWith('!')) {
            dialogs.expectMessage(step.mid(1));
        } else if (step.startsWith('<')) {
            // The file weg.rbd is only named, never created here. Whatever is not one of the three
            // exact words, a bare "<" included, yields an empty path, which stands for a cancelled
            // chooser.
            const QString answer = step == "<gone"     ? QDir(root).filePath("weg.rbd")
                                   : step == "<junk"   ? junkFile(root)
                                   : step == "<picked" ? picked
                                                       : QString();
            dialogs.expectOpenFile(answer, "Wählen Sie die Datenbank: " + fileName);
        } else {
            // The first colon ends the answer, so the question may contain further colons: in
            // "?Import:A: B" the colon is at 7, mid(1, 6) gives "Import" and the text is "A: B".
            // An answer other than "Import" counts as Cancel.
            const qsizetype colon = step.indexOf(':');
            dialogs.expectDecision(step.mid(colon + 1), step.mid(1, colon - 1) == "Import"
                                                            ? Choice::Action
                                                            : Choice::Cancel);
        }
    }
}

}  // namespace siblingtest

namespace siblingtest {

// The sibling year group "S4": four students, their courses of semesters 3 and 4, marks,
// teachers and subjects, and a student of another year group.
inline void fillUpper(Sibling& s) {
    s.insert("Schule", {{"Schule", "Gymnasium am See"}, {"SchuleKurz", "GaS"}});
    // A second school row, so that a test can tell which of the two an import takes.
    s.insert("Schule", {{"Schule", "Zweite Zeile"}, {"SchuleKurz", "ZZ"}});
    // The list has a blank before Sem, Deu and Mat twice, and a trailing comma that leaves an
    // empty last entry. Mat and Ch have no row in Faecher; Ch is merely the beginning of the code
    // Chr.
    s.insert("Jahrgaenge", {{"Jahrgang", "S4"}, {"JahrgFaecher", "Deu,Mat, Sem,Orc,Deu,Mat,Ch,"}});
    s.insert("Jahrgaenge", {{"Jahrgang", "S5"}, {"JahrgFaecher", "Bio"}});
    // The codes are not in alphabetical order, and two of them end in a bracketed letter, once
    // upper and once lower case.
    for (const auto& [code, name, salutation] :
         QList<std::tuple<QString, QString, QString>>{{"Ko", "Kohl", "Frau"},
                                                      {"Xy(A)", "Alt", "Herr"},
                                                      {"Zz(a)", "Zett", "Herr"},
                                                      {"AA", "Aachen", "Herr"},
                                                      {"Ab", "Abel", "Frau"},
                                                      {"Ba", "Bauer", "Herr"}})
        s.insert("Lehrer",
                 {{"LehrerKuerzel", code}, {"LehrerName", name}, {"LehrerAnrede", salutation}});
    // Names and codes mix upper and lower case ("orchester", "spt"). Missing fields and qualifiers
    // are empty text here, not NULL; only Pro has a qualifier.
    for (const auto& [code, name, field, qualifier] :
         QList<std::tuple<QString, QString, QString, QString>>{
             {"Deu", "Deutsch neu", "1", ""},
             {"Chr", "Christentum", "2", ""},
             {"Inf", "Informatik", "", ""},
             {"Bbd", "Big Band Jazz", "1", ""},
             {"Spo", "Sport", "5", ""},
             {"Pro", "Profilfach", "2", "PROFIL"},
             {"Cam", "Cambridge English", "1", ""},
             {"Sem", "Seminar", "1", ""},
             {"spt", "Sportkurs", "1", ""},
             {"Orc", "orchester", "1", ""},
             {"Bib", "big band", "1", ""}})
        s.insert("Faecher", {{"Fachkuerzel", code},
                             {"Fachname", name},
                             {"FachAufgfeld", field},
                             {"FachZusatz", qualifier}});
    const auto student = [&s](qint64 n, const QString& jhrg, const QString& name,
                              const QString& school) {
        s.insert("Schueler", {{"SchJahrg", jhrg},
                              {"SchNummer", n},
                              {"SchName", name},
                              {"SchVorname", name + "a"},
                              {"SchTutor", "Ab"},
                              {"SchSchule", school}});
    };
    student(101, "S4", "Alt", "");
    student(102, "S4", "Berg", "Partnerschule");
    // Student 103 has no finals, enrolments or marks, so nothing but this row speaks for them.
    student(103, "S4", "Cramer", "");
    student(104, "S4", "Dahl", "");
    student(201, "S5", "Ernst", "");
    // Expects four subjects, as pf[3] is read without a check. The fourth is also written to
    // PraesL1, so 101 gets "Bio" in both; PraesSem2 is 3 for 101 and 0 for the others.
    const auto finals = [&s](qint64 n, const QStringList& pf, const QVariant& praes) {
        s.insert("AbschlussSch1", {{"SchNummer", n},
                                   {"PF1", pf[0]},
                                   {"PF2", pf[1]},
                                   {"PF3", pf[2]},
                                   {"PF4", pf[3]},
                                   {"Praes", praes},
                                   {"PraesL1", pf[3]},
                                   {"PraesSem1", 2},
                                   {"PraesL2", "Kun"},
                                   {"PraesSem2", n == 101 ? 3 : 0}});
    };
    finals(101, {"Deu", "Mat", "Eng", "Bio"}, 1);
    finals(102, {"Mat", "Deu", "Phy", "Ges"}, 0);
    // The default QVariant is stored as NULL, so Praes occurs as 1, 0 and NULL across the
    // students. The empty fourth subject makes PraesL1 empty as well.
    finals(104, {"Deu", "Mat", "Eng", ""}, QVariant());
    finals(201, {"Deu", "Mat", "Eng", "Bio"}, 1);
    // The course number is the last digit of the key, so 11 and 31 both get "1": it is unique only
    // together with other columns.
    const auto course = [&s](qint64 key, qint64 semester, const QString& subject,
                             const QString& teacher, const QString& kind) {
        s.insert("Kurse", {{"KursNummer", key},
                           {"Jahrgang", "S4"},
                           {"KursSemester", semester},
                           {"Fachkuerzel", subject},
                           {"LehrerKuerzel", teacher},
                           {"Kursart", kind},
                           {"Kursnr", QString::number(key % 10)}});
    };
    // Written "deu" here but "Deu" in the subjects, finals and marks; only a comparison that
    // ignores case brings them together. Course 32 does the same with "kun".
    course(11, 4, "deu", "Ko", "GK3");
    course(12, 4, "Mat", "Ab", "LK1");
    course(13, 4, "Bio", "Ba", "GK3");
    course(14, 4, "Phy", "Ba", "GK3");
    course(15, 4, "Kun", "Ab", "GK1");
    course(16, 4, "Eng", "Ko", "GK1");
    // A second Eng course in the same semester under another teacher. Student 101 is enrolled in
    // both 16 and 17, so the subject alone does not settle the teacher.
    course(17, 4, "Eng", "Ba", "GK1");
    course(18, 4, "Ges", "Ko", "GK1");
    course(19, 4, "Rel", "Ko", "GK1");
    course(31, 3, "Deu", "Ba", "GK3");
    course(32, 3, "kun", "Ab", "GK1");
    course(33, 3, "Kun", "Ba", "GK1");
    const auto enrol = [&s](qint64 semester, qint64 student, QList<qint64> keys) {
        for (qint64 key : keys)
            s.insert("KurseSch",
                     {{"Semester", semester}, {"SchNummer", student}, {"KursNummer", key}});
    };
    // Key 99 has no row in Kurse, so this enrolment leads nowhere.
    enrol(4, 101, {11, 12, 13, 15, 16, 17, 99});
    // Of the finals subjects of 102, Deu, Ges and Phy have a course here, while Mat has none.
    enrol(4, 102, {11, 18, 14});
    enrol(4, 104, {12});
    // Courses 32 and 33 are the same subject apart from letter case, with different teachers, in
    // the semester that PraesSem2 names for 101.
    enrol(3, 101, {31, 32, 33});
    enrol(3, 102, {31});
    const auto mark = [&s](const QString& subject, qint64 semester, qint64 student,
                           const QString& level) {
        s.insert("NotenSch", {{"Fachkuerzel", subject},
                              {"Semester", semester},
                              {"SchNummer", student},
                              {"Niveau", level}});
    };
    // Two rows for the same student, subject and semester with different levels; the table has no
    // key that would prevent it.
    mark("Deu", 4, 101, "1");
    mark("Deu", 4, 101, "2");
    mark("Mat", 4, 101, "1");
    mark("Deu", 4, 102, "2");
    mark("Deu", 3, 102, "1");
}

// The lower-secondary sibling: the year group "J10" of a "StS" school form (written "sts") with
// four students, their exam registrations and courses of grade 10, and "G10" of a grammar
// school with one student registered for the MSA exams and one not.
inline void fillLower(Sibling& s) {
    s.insert("Schule", {{"Schule", "Stadtteilschule Ost"}, {"SchuleKurz", "StO"}});
    s.insert("Jahrgaenge", {{"Jahrgang", "J10"}, {"JahrgSchulform", "sts"}});
    s.insert("Jahrgaenge", {{"Jahrgang", "G10"}, {"JahrgSchulform", "Gym"}});
    // Ko is also a teacher in fillUpper, there named "Kohl", so importing both siblings meets one
    // code with two names.
    for (const auto& [code, name] : QList<std::pair<QString, QString>>{
             {"Mü", "Müller"}, {"Xa(a)", "Aushilfe"}, {"Ko", "Kohl neu"}, {"Ba", "Bauer"}})
        s.insert("Lehrer",
                 {{"LehrerKuerzel", code}, {"LehrerName", name}, {"LehrerAnrede", "Frau"}});
    const auto student = [&s](qint64 n, const QString& jhrg, const QString& name,
                              const QString& form, const QString& target) {
        s.insert("Schueler", {{"Jahrgang", jhrg},
                              {"SchNummer", n},
                              {"Name", name},
                              {"Vorname", name + "a"},
                              {"Klasse", form},
                              {"Prognose", target}});
    };
    student(501, "J10", "Alt", "10a", "MSA");
    student(502, "J10", "Berg", "10b", "ESA");
    student(503, "J10", "Cramer", "10a", "");
    student(504, "J10", "Dahl", "10b", "MSA");
    student(601, "G10", "Ernst", "10c", "MSA");
    student(602, "G10", "Fink", "10c", "MSA");
    // The oral value is a QVariant so that NULL can be stored beside numbers: the rows below
    // contain 0, 1, 2 and NULL.
    const auto exam = [&s](qint64 n, const QString& grade, const QString& subject,
                           const QVariant& oral, const QString& target) {
        s.insert("Pruefungen", {{"KlStufe", grade},
                                {"Fach", subject},
                                {"SchNummer", n},
                                {"muendl", oral},
                                {"Abschl", target}});
    };
    exam(501, "10", "Deu", 1, "MSA");
    exam(501, "10", "Mat", 0, "MSA");
    exam(501, "10", "Eng", QVariant(), "MSA");
    // No course in Kurse teaches Bio, so this exam has no teacher to be found through a course.
    exam(501, "10", "Bio", 1, "MSA");
    exam(502, "10", "Deu", 0, "ESA");
    exam(502, "10", "Mat", 1, "ESA");
    // Student 502 has Deu twice, as ESA with oral 0 and as MSA with oral 1, while their own
    // Prognose is ESA.
    exam(502, "10", "Deu", 1, "MSA");
    // The only registration of another grade; the other row of 503 has grade "10" and the oral
    // value 2.
    exam(503, "09", "Deu", 1, "MSA");
    exam(503, "10", "Eng", 2, "MSA");
    // The course number is stored with a blank on either side, so 71 gives " 1 ", and a reader
    // that wants "1" has to trim it.
    const auto course = [&s](qint64 key, const QString& jhrg, const QString& code,
                             const QString& subject, const QString& teacher) {
        s.insert("Kurse", {{"KursNummer", key},
                           {"Jahrgang", jhrg},
                           {"Stufe", code},
                           {"FachKuerzel", subject},
                           {"LehrerKuerzel", teacher},
                           {"KursArt", "GK"},
                           {"KursNr", " " + QString::number(key % 10) + " "}});
    };
    course(71, "J10", "101", "Deu", "Mü");
    course(72, "J10", "101", "mat", "Ko");
    course(73, "J10", "101", "Eng", "Mü");
    // A second Deu course under the same Stufe as 71 with another teacher; student 501 attends
    // both, and 81 under "102" as well.
    course(74, "J10", "101", "Deu", "Ko");
    course(75, "J10", "101", "Kun", "Mü");
    course(81, "J10", "102", "Deu", "Ba");
    course(91, "G10", "101", "Deu", "Mü");
    course(92, "G10", "101", "Mat", "Ko");
    course(93, "G10", "101", "eng", "Ko");
    const auto enrol = [&s](const QString& code, qint64 student, QList<qint64> keys) {
        for (qint64 key : keys)
            s.insert("KurseSch", {{"Stufe", code}, {"SchNummer", student}, {"KursNummer", key}});
    };
    enrol("101", 501, {71, 72, 73, 74, 75});
    enrol("101", 502, {71, 72});
    enrol("102", 501, {81});
    enrol("102", 502, {81});
    enrol("101", 601, {91, 92, 93});
    enrol("101", 602, {91});
    // Students 601 and 602 differ in this table, not in their year group, class or Prognose;
    // neither has a row in Pruefungen.
    s.insert("MSAPruefung", {{"SchNummer", 601}});
}

// The rows of a query on the exam database, each as its values joined by "|", NULL written as
// such.
inline QStringList rows(const QString& sql, const QVariantList& values = {}) {
    // Reads the program's open exam database, not a sibling file, so it shows what an import
    // stored.
    db::Query q = globalsModule::g.PruefungDB.select(sql, values);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.columnCount(); ++i) {
            const QVariant v = q.value(i);
            // NULL and empty text stay distinguishable: the values "S4", "" and NULL give
            // "S4||NULL".
            cells << (v.isValid() ? v.toString() : QStringLiteral("NULL"));
        }
        out << cells.join(QLatin1Char('|'));
    }
    // Checked after the loop, because a failure while stepping ends it just as the last row does.
    if (!q.isValid() || !q.ok())
        QTest::qFail(qPrintable("query failed: " + sql), __FILE__, __LINE__);
    return out;
}

}  // namespace siblingtest
