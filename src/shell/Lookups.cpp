#include "shell/Lookups.h"

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

namespace globalsModule {

namespace {

void reportMiss(const QString& sentence) {
    Dialogs::message(QStringLiteral("Datenfehler\n\n") + sentence);
}

// The first value of column for the key, or no value after a miss or a failed query.
bool lookUp(const QString& sql, const QVariantList& values, const QString& column,
            QString& result) {
    db::Query q = g.PruefungDB.select(sql, values);
    if (!q.isValid() || !q.next()) return false;
    result = q.text(column);
    return true;
}

// A master-data lookup; a miss or a failed query is reported with the sentence.
bool lookUpOrReport(const QString& sql, const QString& key, const QString& column,
                    const QString& sentence, QString& result) {
    if (lookUp(sql, {key}, column, result)) return true;
    reportMiss(sentence);
    return false;
}

// "von der X" -> "v.d.X", "von X" -> "v.X".
QString shortened(const QString& surname, Qt::CaseSensitivity cs) {
    if (surname.startsWith(QStringLiteral("von der "), cs))
        return QStringLiteral("v.d.") + surname.mid(8);
    if (surname.startsWith(QStringLiteral("von "), cs))
        return QStringLiteral("v.") + surname.mid(4);
    return surname;
}

QString withoutParticle(const QString& surname) {
    for (const QString& particle :
         {QStringLiteral("von der "), QStringLiteral("von "), QStringLiteral("de ")})
        if (surname.startsWith(particle)) return surname.mid(particle.size());
    return surname;
}

// The stored name of a subject code; a miss is reported.
bool storedSubjectName(const QString& code, QString& name) {
    return lookUpOrReport(
        QStringLiteral("SELECT Fachname FROM Faecher WHERE FachKuerzel = ?"), code,
        QStringLiteral("Fachname"),
        QStringLiteral("Konnte den Fachnamen zu '") + code + QStringLiteral("' nicht finden."),
        name);
}

QString studentInYearGroup(NameFormat format, qint64 schNummer) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT Name, Vorname FROM Schueler WHERE SchNummer = ? AND Jahrgang = ?"),
        {schNummer, g.Jhrg});
    if (!q.isValid() || !q.next()) return {};
    return studentName(format, q.text(QStringLiteral("Name")), q.text(QStringLiteral("Vorname")));
}

}  // namespace

QString Fachname(const QString& code) {
    QString name;
    if (code.size() != 3 || !storedSubjectName(code, name)) return code;
    if (code.compare(QStringLiteral("PGW"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Pol./Ges./Wirtsch.");
    return name;
}

QString Fachname2(const QString& code) {
    QString name;
    if (code.size() != 3 || !storedSubjectName(code, name)) return code;
    if (code.compare(QStringLiteral("PGW"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Pol./Ges./Wirt.");
    if (code.compare(QStringLiteral("Kun"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Bild. Kunst");
    return name;
}

QString FachKurz(const QString& name) {
    if (name.size() <= 3) return name;
    if (name.left(11).compare(QStringLiteral("Pol./Ges./W"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PGW");
    QString code;
    return lookUpOrReport(QStringLiteral("SELECT FachKuerzel FROM Faecher WHERE Fachname = ?"),
                          name, QStringLiteral("FachKuerzel"),
                          QStringLiteral("Konnte den Fachkürzel zu '") + name +
                              QStringLiteral("' nicht finden."),
                          code)
               ? code
               : name;
}

QString LehrerKurz(const QString& name) {
    if (name.size() <= 3) return name;
    QString code;
    return lookUpOrReport(QStringLiteral("SELECT LehrerKuerzel FROM Lehrer WHERE LehrerName = ?"),
                          name, QStringLiteral("LehrerKuerzel"),
                          QStringLiteral("Konnte den Lehrerkürzel zu '") + name +
                              QStringLiteral("' nicht finden."),
                          code)
               ? code
               : name;
}

QString LehrerName(const QString& code) {
    if (code.isEmpty()) return code;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT LehrerAnrede, LehrerName FROM Lehrer WHERE LehrerKuerzel = ?"),
        {code});
    if (!q.isValid() || !q.next()) {
        reportMiss(QStringLiteral("Konnte den Lehrernamen zu ") + code +
                   QStringLiteral(" nicht finden."));
        return code;
    }
    return q.text(QStringLiteral("LehrerAnrede")) + QLatin1Char(' ') +
           q.text(QStringLiteral("LehrerName"));
}

QString studentName(NameFormat format, const QString& surname, const QString& firstName) {
    const QString initial = firstName.left(1);
    switch (format) {
        case NameFormat::SchuelerName:
            return shortened(surname, Qt::CaseInsensitive) + QStringLiteral(", ") + initial +
                   QLatin1Char('.');
        case NameFormat::SchName:
            return firstName + QLatin1Char(' ') + surname;
        case NameFormat::SchuelerName2:
            return surname + QStringLiteral(", ") + firstName;
        case NameFormat::SchName3:
            return initial + QStringLiteral(". ") + shortened(surname, Qt::CaseInsensitive);
        case NameFormat::SchuelerName3:
            return shortened(surname, Qt::CaseSensitive) + QStringLiteral(", ") + firstName;
        case NameFormat::SchuelerName4:
            return withoutParticle(surname) + QStringLiteral(", ") + firstName;
        case NameFormat::SchuelerName5:
            return firstName + QLatin1Char(' ') + withoutParticle(surname);
    }
    return {};
}

QString SchuelerName(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchuelerName, schNummer);
}
QString SchName(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchName, schNummer);
}
QString SchuelerName2(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchuelerName2, schNummer);
}
QString SchName3(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchName3, schNummer);
}
QString SchuelerName4(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchuelerName4, schNummer);
}
QString SchuelerName5(qint64 schNummer) {
    return studentInYearGroup(NameFormat::SchuelerName5, schNummer);
}

QString SchuelerName3(qint64 schNummer) {
    // Student numbers repeat across year groups: the current year group's student wins.
    db::Query q =
        g.PruefungDB.select(QStringLiteral("SELECT Name, Vorname FROM Schueler WHERE SchNummer = ? "
                                           "ORDER BY (Jahrgang = ?) DESC, rowid LIMIT 1"),
                            {schNummer, g.Jhrg});
    if (!q.isValid() || !q.next()) return {};
    return studentName(NameFormat::SchuelerName3, q.text(QStringLiteral("Name")),
                       q.text(QStringLiteral("Vorname")));
}

namespace {

// The student number of an exam found by its running number alone.
bool examStudent(qint64 pruefNummer, qint64& schNummer) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT SchNummer FROM Pruefungen WHERE PruefNummer = ?"), {pruefNummer});
    if (!q.isValid() || !q.next()) return false;
    schNummer = q.integer(QStringLiteral("SchNummer"));
    return true;
}

QString examColumn(qint64 pruefNummer, const QString& column) {
    QString value;
    lookUp(QStringLiteral("SELECT %1 FROM Pruefungen WHERE PruefNummer = ? AND Jahrgang = ?")
               .arg(column),
           {pruefNummer, g.Jhrg}, column, value);
    return value;
}

QString studentColumn(qint64 schNummer, const QString& column) {
    QString value;
    lookUp(
        QStringLiteral("SELECT %1 FROM Schueler WHERE SchNummer = ? AND Jahrgang = ?").arg(column),
        {schNummer, g.Jhrg}, column, value);
    return value;
}

}  // namespace

QString SchuelerNamePruef(qint64 pruefNummer) {
    qint64 schNummer = 0;
    return examStudent(pruefNummer, schNummer) ? SchName3(schNummer) : QString();
}

QString SchuelerNamePruef1(qint64 pruefNummer) {
    qint64 schNummer = 0;
    return examStudent(pruefNummer, schNummer) ? SchuelerName5(schNummer) : QString();
}

qint64 holeSchnrPrf(qint64 pruefNummer) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT SchNummer FROM Pruefungen WHERE PruefNummer = ? AND Jahrgang = ?"),
        {pruefNummer, g.Jhrg});
    if (!q.isValid() || !q.next()) return 0;
    return q.integer(QStringLiteral("SchNummer"));
}

QString holePF(qint64 pruefNummer) {
    return examColumn(pruefNummer, QStringLiteral("Fach"));
}
QString AbschlPruefung(qint64 pruefNummer) {
    return examColumn(pruefNummer, QStringLiteral("Abschl"));
}
QString SchuelerKlasse(qint64 schNummer) {
    return studentColumn(schNummer, QStringLiteral("Klasse"));
}
QString SchuelerAbschl(qint64 schNummer) {
    return studentColumn(schNummer, QStringLiteral("Abschl"));
}

void HoleKopplRaeume(const QString& coupling, QString& beratungsRaum, QString& pruefRaum) {
    beratungsRaum.clear();
    pruefRaum.clear();
    // Coupling names repeat across year groups: the current year group's coupling wins.
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT RaumB, RaumP FROM PruefRaeume WHERE RaumKuerzel = 'k' AND "
                       "RaumName = ? ORDER BY (Jahrgang = ?) DESC, rowid LIMIT 1"),
        {coupling, g.Jhrg});
    if (!q.isValid() || !q.next()) return;
    beratungsRaum = q.text(QStringLiteral("RaumB"));
    pruefRaum = q.text(QStringLiteral("RaumP"));
}

}  // namespace globalsModule
