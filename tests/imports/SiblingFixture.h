#pragma once

// Small sibling databases for the import tests, built the way the sibling programs keep them
// (only the tables and columns the imports read), plain or keyed.

#include "shell/Database.h"
#include "shell/globalsModule.h"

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
    Sibling(const QString& path, const QStringList& schema, const QByteArray& key = {}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        if (!db_.open(path) || (!key.isEmpty() && !db_.applyKey(key)))
            QTest::qFail("cannot create the sibling database", __FILE__, __LINE__);
        // A fixture need not survive a crash; without syncing every row it builds quickly.
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
        exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        for (const QString& sql : schema) exec(sql);
    }
    void exec(const QString& sql, const QVariantList& values = {}) {
        if (!db_.exec(sql, values)) {
            const QByteArray what =
                "sibling statement failed: " + sql.toUtf8() + ": " + db_.errorMessage().toUtf8();
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        }
    }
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
    return QDir(root).filePath(QStringLiteral("Morvelin/Morvelin.rbd"));
}
inline QString tessarilPath(const QString& root) {
    return QDir(root).filePath(QStringLiteral("Tessaril/Tessaril.rbd"));
}

}  // namespace siblingtest

namespace siblingtest {

// The sibling year group "S4": four students, their courses of semesters 3 and 4, marks,
// teachers and subjects, and a student of another year group.
inline void fillUpper(Sibling& s) {
    s.insert("Schule", {{"Schule", "Gymnasium am See"}, {"SchuleKurz", "GaS"}});
    s.insert("Schule", {{"Schule", "Zweite Zeile"}, {"SchuleKurz", "ZZ"}});
    s.insert("Jahrgaenge", {{"Jahrgang", "S4"}, {"JahrgFaecher", "Deu,Mat, Sem,Orc,Deu,Mat,Ch,"}});
    s.insert("Jahrgaenge", {{"Jahrgang", "S5"}, {"JahrgFaecher", "Bio"}});
    for (const auto& [code, name, salutation] :
         QList<std::tuple<QString, QString, QString>>{{"Ko", "Kohl", "Frau"},
                                                      {"Xy(A)", "Alt", "Herr"},
                                                      {"Zz(a)", "Zett", "Herr"},
                                                      {"AA", "Aachen", "Herr"},
                                                      {"Ab", "Abel", "Frau"},
                                                      {"Ba", "Bauer", "Herr"}})
        s.insert("Lehrer",
                 {{"LehrerKuerzel", code}, {"LehrerName", name}, {"LehrerAnrede", salutation}});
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
    student(103, "S4", "Cramer", "");
    student(104, "S4", "Dahl", "");
    student(201, "S5", "Ernst", "");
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
    finals(104, {"Deu", "Mat", "Eng", ""}, QVariant());
    finals(201, {"Deu", "Mat", "Eng", "Bio"}, 1);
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
    course(11, 4, "deu", "Ko", "GK3");
    course(12, 4, "Mat", "Ab", "LK1");
    course(13, 4, "Bio", "Ba", "GK3");
    course(14, 4, "Phy", "Ba", "GK3");
    course(15, 4, "Kun", "Ab", "GK1");
    course(16, 4, "Eng", "Ko", "GK1");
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
    enrol(4, 101, {11, 12, 13, 15, 16, 17, 99});
    enrol(4, 102, {11, 18, 14});
    enrol(4, 104, {12});
    enrol(3, 101, {31, 32, 33});
    enrol(3, 102, {31});
    const auto mark = [&s](const QString& subject, qint64 semester, qint64 student,
                           const QString& level) {
        s.insert("NotenSch", {{"Fachkuerzel", subject},
                              {"Semester", semester},
                              {"SchNummer", student},
                              {"Niveau", level}});
    };
    mark("Deu", 4, 101, "1");
    mark("Deu", 4, 101, "2");
    mark("Mat", 4, 101, "1");
    mark("Deu", 4, 102, "2");
    mark("Deu", 3, 102, "1");
}

// The rows of a query on the exam database, each as its values joined by "|", NULL written as
// such.
inline QStringList rows(const QString& sql, const QVariantList& values = {}) {
    db::Query q = globalsModule::g.PruefungDB.select(sql, values);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.columnCount(); ++i) {
            const QVariant v = q.value(i);
            cells << (v.isValid() ? v.toString() : QStringLiteral("NULL"));
        }
        out << cells.join(QLatin1Char('|'));
    }
    if (!q.isValid() || !q.ok())
        QTest::qFail(qPrintable("query failed: " + sql), __FILE__, __LINE__);
    return out;
}

}  // namespace siblingtest
