#include "written/TimeSheet.h"

#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
#include <algorithm>

using globalsModule::g;

namespace TimeSheet {

const QString kMatTasks = QStringLiteral("II.1/II.2\u21921 III/IV\u21921");
const QString kMatSpecial = QStringLiteral("Aufg. ohne Hilfsm. ");

namespace {

const char* const kStoredColumns[kCells] = {"Fach",
                                            "Niveau",
                                            "Tag",
                                            "Uebergabe",
                                            "Ruestzeit",
                                            "Lesezeit",
                                            "Aufgaben",
                                            "Bearbeitungszeit1",
                                            "Bearbeitungszeit2"};

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool exists(const QList<SubjectRow>& rows, const QString& subject, const QString& level) {
    return std::any_of(rows.begin(), rows.end(), [&](const SubjectRow& r) {
        return same(r.subject.left(3), subject) && same(r.level, level);
    });
}

// The row group of a course for one level.
QList<SubjectRow> group(const Course& course, const QString& level) {
    if (same(course.subject, QStringLiteral("Kun")))
        return {{course.subject + QStringLiteral(" prakt."), level, course.day, {}, {}},
                {course.subject + QStringLiteral(" theor."), level, course.day, {}, {}}};
    if (same(course.subject, QStringLiteral("Mat")))
        return {{course.subject, level, course.day, kMatTasks, kMatSpecial}};
    return {{course.subject, level, course.day, {}, {}}};
}

// Appends to rows the groups the courses need that rows lacks.
void addMissing(const QList<Course>& courses, QList<SubjectRow>& rows) {
    for (const Course& course : courses)
        for (const QString& level : levelsOf(course.kind))
            if (!exists(rows, course.subject, level)) rows += group(course, level);
}

}  // namespace

QStringList levelsOf(const QString& kind) {
    const QString last = kind.right(1);
    if (last == QLatin1String("1")) return {QStringLiteral("eA")};
    if (last == QLatin1String("3")) return {QStringLiteral("eA"), QStringLiteral("gA")};
    return {QStringLiteral("gA")};
}

std::optional<QList<Course>> readCourses() {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT FachKuerzel, KursArt, Tag FROM Kurse WHERE Jahrgang = ? AND "
                       "KursSchZ > 0 ORDER BY FachKuerzel, rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            return Course{q.text(QStringLiteral("FachKuerzel")), q.text(QStringLiteral("KursArt")),
                          q.text(QStringLiteral("Tag"))};
        });
}

QList<SubjectRow> rowsFromCourses(const QList<Course>& courses) {
    QList<SubjectRow> rows;
    addMissing(courses, rows);
    return rows;
}

QList<SubjectRow> missingRows(const QList<Course>& courses, const QList<SubjectRow>& existing) {
    QList<SubjectRow> rows = existing;
    addMissing(courses, rows);
    return rows.mid(existing.size());
}

Row listRow(const SubjectRow& row) {
    Row cells(kCells);
    cells[0] = row.subject;
    cells[1] = row.level;
    cells[2] = row.day;
    if (same(row.subject, QStringLiteral("Mat"))) {
        cells[6] = row.tasks;
        cells[7] = row.special;
    }
    return cells;
}

std::optional<QList<Row>> LeseFachdaten() {
    return db::readRows(
        g.PruefungDB, QStringLiteral("SELECT * FROM DatenSchrftl WHERE Jahrgang = ? ORDER BY Fach"),
        {g.Jhrg}, [](const db::Query& q) {
            Row row;
            for (const char* column : kStoredColumns) row << q.text(QString::fromLatin1(column));
            return row;
        });
}

std::optional<Sheet> readSheet() {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    Sheet sheet;
    if (const auto stored = LeseFachdaten(); stored && !stored->isEmpty()) {
        sheet.rows = *stored;
        for (const Row& row : sheet.rows) sheet.subjects.append({row[0], row[1], row[2], {}, {}});
    } else if (stored) {
        if (const auto courses = readCourses()) {
            sheet.subjects = rowsFromCourses(*courses);
            for (const SubjectRow& row : std::as_const(sheet.subjects)) sheet.rows << listRow(row);
        }
    }
    if (!read.commit()) return std::nullopt;
    return sheet;
}

bool Speichern(const QList<Row>& rows) {
    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("DELETE FROM DatenSchrftl WHERE Jahrgang = ?"), {g.Jhrg});
    for (const Row& row : rows) {
        if (std::all_of(row.begin(), row.end(), [](const QString& c) { return c.isEmpty(); }))
            continue;
        QVariantList values{g.Jhrg};
        for (int c = 0; c < kCells; ++c) values << row.value(c);
        unit.exec(QStringLiteral("INSERT INTO DatenSchrftl (Jahrgang, Fach, Niveau, Tag, "
                                 "Uebergabe, Ruestzeit, Lesezeit, Aufgaben, Bearbeitungszeit1, "
                                 "Bearbeitungszeit2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    }
    return unit.commit();
}

// ------------------------------------------------------------------------------ the sheet

namespace {

constexpr int kLeft = 20;
constexpr int kRight = 550;
constexpr int kSeparators[] = {124, 150, 196, 248, 280, 340, 390, 490};
constexpr int kTablePoints = 10;

struct Column {
    int left;
    int right;
    const char* head[3];
};

// clang-format off
constexpr Column kColumns[] = {
    {20,  124, {"Fach",       "",              ""}},
    {124, 150, {"Niv.",       "",              ""}},
    {150, 196, {"Tag",        "",              ""}},
    {196, 248, {"Übergabe",   "der Auf-",      "gaben"}},
    {248, 280, {"Rüst-",      "zeit:",         "ab:"}},
    {280, 340, {"Lese- und",  "Auswahl-",      "zeit"}},
    {340, 390, {"Anzahl der", "zu bearb.",     "Aufgaben"}},
    {390, 490, {"besondere",  "Bearbeitungs-", "zeit"}},
    {490, 550, {"Bearbei-",   "tungszeit",     ""}},
};
// clang-format on

// A cell split over two lines: the part on the row's line and the part 14 units lower.
struct Split {
    QString first;
    QString second;
    bool twoLines = false;
};

// Splits at the first match of one of the keys (letter case ignored), the first part ending
// extra characters after the match's start; without a match the whole text stays on one line.
Split splitAt(const QString& text, const QStringList& keys, int extra) {
    for (const QString& key : keys) {
        const qsizetype p = text.indexOf(key, 0, Qt::CaseInsensitive);
        if (p >= 0) return {text.left(p + extra), text.mid(p + extra), true};
    }
    return {text, {}, false};
}

void tableFont(QPainter* gr) {
    Drucken::setTextSize(gr, kTablePoints * Drucken::print.factor);
}

int x(int offset) {
    return int(g.RaLi) + offset;
}
int y(int offset) {
    return int(g.RaOb) + offset;
}

void head(QPainter* gr) {
    const double factor = Drucken::print.factor;
    Drucken::setTextSize(gr, double(g.FontSize + 4) * factor);
    QFont f = gr->font();
    f.setBold(true);
    gr->setFont(f);
    Drucken::CntrPrinting1(gr, x(kLeft), x(kRight), y(20),
                           QStringLiteral("Zeitplan der schriftlichen Prüfungen"));
    f.setBold(false);
    gr->setFont(f);
    Drucken::setTextSize(gr, double(g.FontSize) * factor);
    Drucken::drawstring1(
        gr, QStringLiteral("Abitur ") + QString::number(g.Jahr) + QStringLiteral(" - ") + g.Schule,
        x(23), y(38));
    Drucken::StandRechts(gr, kRight, 38);
    Drucken::drawline1(gr, x(kLeft), y(40), x(kRight), y(40));
}

// Head, column head and double rule of a page; the table's text size follows.
void pageTop(QPainter* gr) {
    head(gr);
    tableFont(gr);
    int top = y(48);
    int line = 1;
    Ueberschrift(gr, top, line, 18);
    Drucken::drawline1(gr, x(kLeft), y(92), x(kRight), y(92));
    Drucken::drawline1(gr, x(kLeft), y(94), x(kRight), y(94));
}

void separators(QPainter* gr, int lines) {
    for (const int s : kSeparators)
        Drucken::drawline1(gr, x(s), y(50), x(s), y(72 + 18 * lines + 4));
}

// The subject names of the codes, read at once; "PGW" has its own form. Nothing after a failed
// read (reported once).
std::optional<QHash<QString, QString>> subjectNames() {
    const auto rows = db::readRows(
        g.PruefungDB, QStringLiteral("SELECT FachKuerzel, Fachname FROM Faecher ORDER BY rowid"),
        {}, [](const db::Query& q) {
            return std::pair{q.text(QStringLiteral("FachKuerzel")),
                             q.text(QStringLiteral("Fachname"))};
        });
    if (!rows) return std::nullopt;
    QHash<QString, QString> names;
    for (const auto& [code, name] : *rows)
        if (!names.contains(code)) names.insert(code, name);
    return names;
}

QString subjectText(const QString& fach, const QHash<QString, QString>& names) {
    const QString code = fach.left(3);
    if (code.size() != 3) return fach;
    QString name = code;
    if (!names.contains(code))
        Dialogs::message(QStringLiteral("Datenfehler\n\nKonnte den Fachnamen zu '") + code +
                         QStringLiteral("' nicht finden."));
    else if (same(code, QStringLiteral("PGW")))
        name = QStringLiteral("Pol./Ges./Wirtsch.");
    else
        name = names.value(code);
    return name + fach.mid(3);
}

}  // namespace

void Ueberschrift(QPainter* gr, int& top, int& line, int lineHeight) {
    for (int k = 0; k < 3; ++k) {
        const int base = top + line * lineHeight;
        for (const Column& c : kColumns) {
            const QString text = QString::fromUtf8(c.head[k]);
            if (c.left == kLeft)
                Drucken::drawstring1(gr, text, x(c.left), base);
            else
                Drucken::CntrPrinting1(gr, x(c.left), x(c.right), base, text);
        }
        if (k < 2) top += 12;
    }
}

void ZeitenDruck(QPainter*& gr, int pageWidth, int pageHeight, const QString& randOb,
                 const QString& randLi) {
    // Both reads before the first page: after a failure nothing is drawn.
    std::optional<QList<Row>> rows;
    std::optional<QHash<QString, QString>> names;
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        rows = LeseFachdaten();
        if (rows) names = subjectNames();
        if (!read.commit() || !rows || !names) return;
    }

    Drucken::SeiteEinrichten(gr, pageWidth, pageHeight);
    Drucken::Texteigenschaft(gr);
    if (!randOb.isEmpty()) g.RaOb = globalsModule::leadingWholeNumber(randOb);
    if (!randLi.isEmpty()) g.RaLi = globalsModule::leadingWholeNumber(randLi);

    pageTop(gr);
    // The separators close 20 units below a page's last rule; that end stays on the page.
    const int limit = pageHeight - 40;
    int n = 2;
    bool firstOnPage = true;
    for (const Row& row : std::as_const(*rows)) {
        const bool mat = same(row[0].left(3), QStringLiteral("Mat"));
        const Split tasks =
            mat ? splitAt(row[6], {QStringLiteral("III")}, 0) : Split{row[6], {}, false};
        const Split special =
            mat ? splitAt(row[7], {QStringLiteral("eil"), QStringLiteral("sm.")}, 4)
                : Split{row[7], {}, false};
        const int lines = tasks.twoLines || special.twoLines ? 2 : 1;
        if (!firstOnPage && y(72 + 18 * (n + lines) + 4) > limit) {
            separators(gr, n);
            Drucken::neueSeite(gr, pageWidth, pageHeight);
            Drucken::Texteigenschaft(gr);
            pageTop(gr);
            n = 2;
        }
        firstOnPage = false;

        const int base = y(72 + 18 * n);
        Drucken::SpacePrinting1(gr, x(kLeft), base, 104, subjectText(row[0], *names));
        tableFont(gr);
        const QString cells[] = {row[1], row[2].left(6), row[3], row[4], row[5]};
        for (int c = 1; c <= 5; ++c)
            Drucken::CntrPrinting1(gr, x(kColumns[c].left), x(kColumns[c].right), base,
                                   cells[c - 1]);
        const Split* split[] = {&tasks, &special};
        for (int k = 0; k < 2; ++k) {
            const Column& c = kColumns[6 + k];
            Drucken::CntrPrinting1(gr, x(c.left), x(c.right), base, split[k]->first);
            if (split[k]->twoLines)
                Drucken::CntrPrinting1(gr, x(c.left), x(c.right), base + 14, split[k]->second);
        }
        Drucken::CntrPrinting1(gr, x(kColumns[8].left), x(kColumns[8].right), base, row[8]);
        n += lines - 1;
        Drucken::drawline1(gr, x(kLeft), y(72 + 18 * n + 2), x(kRight), y(72 + 18 * n + 2));
        ++n;
    }
    separators(gr, n);
}

}  // namespace TimeSheet
