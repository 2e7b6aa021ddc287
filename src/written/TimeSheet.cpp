/*
 * Builds, stores and prints the written exams' time sheet of the year group in g. readSheet()
 * returns the stored rows or, if there are none, builds them from the courses through
 * rowsFromCourses() and listRow(); Speichern() replaces the stored set as a whole. printDocument()
 * works from the stored rows alone, so edits have to be saved before they print, and it reads
 * everything before handing paintSheet() finished copies. The drawing code works in offsets that
 * x() and y() shift by the margins in g.
 */
#include "written/TimeSheet.h"

#include "printing/Margins.h"
#include "printing/PageFlow.h"
#include "printing/PrintNames.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QDate>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

using globalsModule::CourseRow;
using globalsModule::g;

namespace TimeSheet {

// The escape takes exactly four hex digits, so the 1 after it is text. paintSheet() breaks this
// string before "III", giving "II.1/II.2→1 " and "III/IV→1".
const QString kMatTasks = QStringLiteral("II.1/II.2\u21921 III/IV\u21921");
const QString kMatSpecial = QStringLiteral("Aufg. ohne Hilfsm. ");

namespace {

// This is the order of a row's cells. LeseFachdaten() reads by these names, while the INSERT in
// Speichern() spells out the same order by hand, so both have to change together.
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

// Compares three characters of the row only, because the rows of "Kun" carry a part name: "Kun
// prakt." still counts for the code "Kun".
bool exists(const QList<SubjectRow>& rows, const QString& subject, const QString& level) {
    return std::any_of(rows.begin(), rows.end(), [&](const SubjectRow& r) {
        return same(r.subject.left(3), subject) && same(r.level, level);
    });
}

// The row group of a course for one level.
QList<SubjectRow> group(const CourseRow& course, const QString& level) {
    if (same(course.subject, QStringLiteral("Kun")))
        return {{course.subject + QStringLiteral(" prakt."), level, course.day, {}, {}},
                {course.subject + QStringLiteral(" theor."), level, course.day, {}, {}}};
    if (same(course.subject, QStringLiteral("Mat")))
        return {{course.subject, level, course.day, kMatTasks, kMatSpecial}};
    return {{course.subject, level, course.day, {}, {}}};
}

// Appends to rows the groups the courses need that rows lacks.
void addMissing(const QList<CourseRow>& courses, QList<SubjectRow>& rows) {
    // Each check runs against the list as it grows, so a second course of the same subject and
    // level adds nothing and the first one's day stays.
    for (const CourseRow& course : courses)
        for (const QString& level : levelsOf(course.kind))
            if (!exists(rows, course.subject, level)) rows += group(course, level);
}

}  // namespace

QStringList levelsOf(const QString& kind) {
    // The text import writes "LK" for a course at the higher level ("GK" at the basic one).
    if (same(kind, QStringLiteral("LK"))) return {QStringLiteral("eA")};
    const QString last = kind.right(1);
    if (last == QLatin1String("1")) return {QStringLiteral("eA")};
    if (last == QLatin1String("3")) return {QStringLiteral("eA"), QStringLiteral("gA")};
    return {QStringLiteral("gA")};
}

std::optional<QList<CourseRow>> readCourses() {
    return globalsModule::readCourseRows(QStringLiteral(" AND KursSchZ > 0"), {},
                                         QStringLiteral("FachKuerzel, rowid"));
}

QList<SubjectRow> rowsFromCourses(const QList<CourseRow>& courses) {
    QList<SubjectRow> rows;
    addMissing(courses, rows);
    return rows;
}

QList<SubjectRow> missingRows(const QList<CourseRow>& courses, const QList<SubjectRow>& existing) {
    // Starts from a copy of the existing rows so that they count as present, then cuts them off:
    // with 5 before and 7 afterwards, rows 5 and 6 are returned.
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
            // Columns are fetched by name, so their order in the table does not matter. The row
            // ends up with nine cells, which readSheet() and paintSheet() index without a check.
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
        // Reached only when the read succeeded and found no row: a failed read must not pass for
        // an empty sheet and be replaced by course rows.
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
    // The delete shares one unit with the inserts, so a rollback brings the old rows back. An
    // empty list leaves nothing stored, and the next readSheet() builds from the courses again.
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
// These are the inner borders of kColumns, the right edges of its first eight columns; moving a
// column means changing both.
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
        // The keys are tried in list order, not by their position in the text. With "eil" and
        // extra 4, "Teil A 60" becomes "Teil " and "A 60".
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
    // The school's line stays clear of the date line at the right.
    const QString stand =
        QStringLiteral("Stand: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Dividing by factor turns the measured width into sheet units. At 90 units the school's line
    // gets 550 - 23 - 90 - 10 = 427 and ends at 450, 10 short of the date's start at 460.
    const int standWidth = int(std::ceil(Drucken::textWidth(gr, stand) / factor));
    Drucken::SpacePrinting1(
        gr, x(23), y(38), kRight - 23 - standWidth - 10,
        QStringLiteral("Abitur ") + QString::number(g.Jahr) + QStringLiteral(" - ") + g.Schule);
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

namespace {

// The sheet of the rows, each row's subject as printed in subjects.
void paintSheet(QPainter*& gr, int pageWidth, int pageHeight, const QList<Row>& rows,
                const QStringList& subjects) {
    const double factor = Drucken::print.factor;
    // The separators close 20 units below a page's last rule; that end stays on the page.
    printing::PageFlow f(gr, pageWidth, pageHeight, pageHeight - 40, y(48));
    f.start(double(g.FontSize) * factor);
    pageTop(gr);
    // n numbers the 18-unit lines counted from 72. The first row gets 2, which is 108, 14 units
    // under the lower rule at 94.
    int n = 2;
    bool firstOnPage = true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const bool mat = same(row[0].left(3), QStringLiteral("Mat"));
        const Split tasks =
            mat ? splitAt(row[6], {QStringLiteral("III")}, 0) : Split{row[6], {}, false};
        // The pre-filled "Aufg. ohne Hilfsm. " matches "sm." at 15 and is cut at 19, its full
        // length: the second part stays empty until text follows it, yet the row takes two lines.
        const Split special =
            mat ? splitAt(row[7], {QStringLiteral("eil"), QStringLiteral("sm.")}, 4)
                : Split{row[7], {}, false};
        const int lines = tasks.twoLines || special.twoLines ? 2 : 1;
        // Tests where the separators would end with this row added: a one-line row at n = 30 gives
        // 72 + 18 × 31 + 4 = 634. A page's first row is drawn in any case, so a break never
        // follows a head directly.
        if (!firstOnPage && y(72 + 18 * (n + lines) + 4) > f.end()) {
            separators(gr, n);
            if (!f.newPage(double(g.FontSize) * factor)) return;
            pageTop(gr);
            n = 2;
        }
        firstOnPage = false;

        const int base = y(72 + 18 * n);
        Drucken::SpacePrinting1(gr, x(kLeft), base, 104, subjects[i]);
        tableFont(gr);
        // Six characters of the day drop the year: 12.04.2024 prints as 12.04.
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
        // A two-line row uses up one more line: at n = 2 its second part is at 122 and its rule at
        // 128, and the next row starts at 144.
        n += lines - 1;
        Drucken::drawline1(gr, x(kLeft), y(72 + 18 * n + 2), x(kRight), y(72 + 18 * n + 2));
        ++n;
    }
    separators(gr, n);
}

}  // namespace

Drucken::Prepared printDocument(const QString& randOb, const QString& randLi) {
    std::optional<qint64> top, left;
    // Both margins stay in locals until the last read has succeeded, so a refusal or a failed read
    // leaves the margins in g as they were.
    if (!randOb.isEmpty() && !(top = printing::takeMargin(randOb, printing::MarginSide::Top)))
        return std::nullopt;
    if (!randLi.isEmpty() && !(left = printing::takeMargin(randLi, printing::MarginSide::Left)))
        return std::nullopt;
    const std::optional<QList<Row>> read = LeseFachdaten();
    if (!read) return std::nullopt;
    const QList<Row>& rows = *read;
    // A row's subject: the name of its first three characters and the rest as it is. The
    // lookups' messages come now, not in the middle of a page.
    QStringList codes;
    for (const Row& row : rows) codes << row[0].left(3);
    const std::optional<printing::Names> names = printing::subjectNames(codes);
    if (!names) return std::nullopt;
    QStringList subjects;
    // "Kun prakt." becomes the name found for "Kun" followed by " prakt."; a text of under three
    // characters is printed as it stands.
    for (const Row& row : rows)
        subjects << (row[0].size() < 3 ? row[0] : names->value(row[0].left(3)) + row[0].mid(3));
    if (top) g.RaOb = *top;
    if (left) g.RaLi = *left;
    // The lambda owns copies of the rows and subjects, so it can run after this function has
    // returned. x(kRight) is evaluated now and needs the new left margin set first.
    return Drucken::Document(
        [rows, subjects](QPainter*& gr, int pageWidth, int pageHeight) {
            paintSheet(gr, pageWidth, pageHeight, rows, subjects);
        },
        {x(kRight)});
}

}  // namespace TimeSheet
