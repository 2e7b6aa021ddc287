/*
 * Prints two one-sheet-per-student documents for presentation exams: the form with task space,
 * rules and signatures, and the receipt. Both go through eachSheet, which reads the sheets, loads
 * the logo if needed and returns a document that calls the given paint function for each sheet on
 * a page of its own. readPresentationSheets resolves names, room and dates beforehand, so the
 * paint functions only place finished texts. The form may run on to further pages through
 * PageFlow, while the receipt has fixed steps and asks for no page break.
 */
#include "printing/PresentationForms.h"

#include "printing/DocumentationDue.h"
#include "printing/GermanDate.h"
#include "printing/PageFlow.h"
#include "printing/PrintNames.h"
#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Drucken.h"
#include "shell/ExamRecord.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
#include <cmath>
#include <functional>

using globalsModule::g;

namespace printing {

namespace {

using globalsModule::ExamRecord;

// Decides between the feminine and masculine wording by the first letter of the name text alone,
// in either case. An empty name gets the masculine form.
bool startsWithF(const QString& name) {
    return name.startsWith(QLatin1Char('F'), Qt::CaseInsensitive);
}

// Joined on the first call and kept, so that later sheets share the same text; the paragraphs are
// separated by line breaks.
const QString& rulesText() {
    static const QString text =
        QStringList{
            QStringLiteral(
                "Für die Durchführung der Prüfung und Bewertung der Prüfungsleistung gelten die "
                "Regelungen der 'Ausbildungs- und Prüfungsordnung zum Erwerb der allgemeinen "
                "Hochschulreife' vom 25. März 2008 und der 'Richtlinie für die Aufgabenstellung "
                "und "
                "Bewertung der Leistungen in der Abiturprüfung' in der jeweils aktuellen Fassung."),
            QStringLiteral(
                "Mit der Aushändigung der Aufgabenstellung gilt ein Beratungsverbot für alle "
                "Mitglieder des Prüfungsausschusses. Der Prüfling hat die Prüfungsleistung "
                "eigenständig zu erbringen. Diejenigen Teile der Dokumentation oder Präsentation, "
                "die "
                "anderen Quellen im Wortlaut oder dem Sinn nach entnommen wurden, sind als solche "
                "kenntlich zu machen."),
            QStringLiteral(
                "Der Prüfling ist dafür verantwortlich, dass die Dokumentation rechtzeitig "
                "beim Vorsitzenden des Prüfungsausschusses/Fachlehrer eingeht, (bitte in ") +
                QStringLiteral("vier") + QStringLiteral("facher Ausfertigung)."),
            QStringLiteral(
                "Wer während der Vorbereitungszeit auf eine Präsentationsprüfung aus "
                "wichtigem Grund die Aufgabenstellung nicht abschließend bearbeiten kann, "
                "erhält eine neue Aufgabenstellung mit neuer Bearbeitungsfrist."),
            QStringLiteral(
                "Der wichtige Grund ist vom Prüfling unverzüglich nachzuweisen. Bei "
                "Krankheit kann die Vorlage eines ärztlichen oder schulärztlichen Attests "
                "verlangt werden."),
        }
            .join(QLatin1Char('\n'));
    return text;
}

// Where the document goes on after a wrapped text that began at y and counted count lines:
// that many line heights further down, and never on top of the text's last line.
int after(PageFlow& f, const PageFlow::Wrapped& text, int y, qint64 count) {
    // The line height is that of the current font, so the size must still be the one the text was
    // wrapped in. With h = 14.5, y = 400, no shift, 3 lines and the last at 423, the results are
    // 443 and 438, and the larger one counts.
    const double h = f.lineHeight();
    return std::max(y + text.shift + int(std::trunc(h * double(count))),
                    text.last + int(std::ceil(h)));
}

// The head line of both sheets, the logo and the step to the next line.
int head(PageFlow& f, int y, int L, int right, bool logo) {
    const QString title = g.Schule + QStringLiteral("  -  Abiturprüfung ") +
                          QString::number(g.Jahr) + QStringLiteral(" - Präsentationsprüfung");
    if (logo) {
        // The 440 here and in logodruck must agree, as the title is kept clear of whatever is
        // printed from there on. It is a page position and does not move with L.
        f.centredBesideLogo(L + 30, L + right, y, title, 440);
        globalsModule::logodruck(f.g(), y, 440);
    } else {
        f.centred(L + 30, L + right, y, title);
    }
    return y + 36;
}

}  // namespace

QString examinerLine(const QString& name) {
    return (startsWithF(name) ? QStringLiteral("Referentin: ") : QStringLiteral("Referent: ")) +
           name;
}

// Uses the same test on the name as examinerLine, but puts the committee wording between title and
// name.
QString chairLine(const QString& name) {
    return (startsWithF(name) ? QStringLiteral("Vorsitzende") : QStringLiteral("Vorsitzender")) +
           QStringLiteral(" des Prüfungsausschusses: ") + name;
}

// Works in two passes: the first picks the records of the chosen students and gathers their codes,
// the second fills in the names once they have been looked up together. A failed read gives
// nullopt, whereas a choice without matching exams gives an empty list.
std::optional<QList<PresentationSheet>> readPresentationSheets(const OralSelection& s) {
    const auto rows = globalsModule::readExamRecords(
        QStringLiteral("Jahrgang = ? AND PrF = 4 AND PruefArt = 2"), {g.Jhrg});
    if (!rows) return std::nullopt;
    QHash<qint64, ExamRecord> byStudent;
    // The first record read for a student wins; later ones are ignored.
    for (const ExamRecord& record : *rows)
        if (!byStudent.contains(record.student)) byStudent.insert(record.student, record);
    const std::optional<QHash<qint64, QString>> names =
        studentNames(globalsModule::NameFormat::SchName);
    if (!names) return std::nullopt;
    const std::optional<Couplings> couplings = readCouplings();
    if (!couplings) return std::nullopt;

    QList<PresentationSheet> sheets;
    // Runs parallel to sheets: both are appended in the same step and read by the same index
    // below.
    QList<ExamRecord> records;
    QStringList subjects, teachers;
    for (const QString& text : s.SchuelerList.chosen()) {
        // The list entry is text that begins with the student number. A chosen student without
        // such an exam is skipped, so there can be fewer sheets than entries.
        const qint64 number = globalsModule::leadingWholeNumber(text);
        const auto found = byStudent.constFind(number);
        if (found == byStudent.cend()) continue;
        PresentationSheet sheet;
        sheet.student = number;
        sheet.name = names->value(number);
        sheets << sheet;
        records << *found;
        subjects << found->subject;
        // Examiner and chair go into one list, so a single lookup serves both.
        teachers << found->ref << found->vors;
    }
    const std::optional<Names> subjectName = subjectNames(subjects);
    if (!subjectName) return std::nullopt;
    const std::optional<Names> teacherName = teacherNames(teachers);
    if (!teacherName) return std::nullopt;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const ExamRecord& r = records[i];
        PresentationSheet& sheet = sheets[i];
        sheet.subject = subjectName->value(r.subject);
        sheet.examiner = teacherName->value(r.ref);
        sheet.chair = teacherName->value(r.vors);
        sheet.room = examRoom(*couplings, r.room);
        if (r.day.isEmpty()) {
            // Blanks hold the place of the missing day and time in the printed line, and due keeps
            // its initial value because it is derived from the day.
            sheet.day = QString(21, QLatin1Char(' '));
            sheet.time = QString(17, QLatin1Char(' '));
        } else {
            sheet.day = longDay(r.day, false);
            sheet.time = DatumZeit::Zeitkorrekt(r.time);
            sheet.due = documentationDue(r.day);
        }
    }
    return sheets;
}

namespace {

// Walks down the page with y, asking fit before each part that must not be split. When guardian is
// true, the second signature line is omitted.
void paintForm(PageFlow& f, const PresentationSheet& sheet, int T, int L, const OralSelection& s,
               bool guardian) {
    int y = head(f, T + 30, L, 550, s.CheckLogo);
    f.bold(true);
    f.centred(L + 30, L + 550, y, sheet.name);
    f.bold(false);
    y += 24;
    f.centred(L + 30, L + 550, y, QStringLiteral("Prüfungsfach: ") + sheet.subject);
    y += 24;
    f.text(L + 30, y, examinerLine(sheet.examiner));
    y += 24;
    f.text(L + 30, y, chairLine(sheet.chair));
    y += 24;
    f.text(L + 30, y, QStringLiteral("Termin für die Abgabe der Dokumentation: ") + sheet.due);
    y += 24;
    const QString label = QStringLiteral("Termin für die Präsentation und das Fachgespräch: ");
    f.text(L + 30, y, label);
    // Starts where the label ends, measured in the font now set, so the font must not change
    // between the two calls.
    f.text(
        L + 30 + int(Drucken::textWidth(f.g(), label)), y,
        sheet.day + QStringLiteral(", ") + sheet.time + QStringLiteral(" Uhr, Raum ") + sheet.room);

    // The task space stays whole on one page.
    y += 30;
    // Adding the result covers both cases. With a page end of 800 and y at 700, the last baseline
    // 840 does not fit and y lands at the top of a new page; at 600 it fits and y stays.
    y += f.fit(y, y + 140);
    f.bold(true);
    f.text(L + 30, y, QStringLiteral("Die Aufgabenstellung lautet:"));
    f.bold(false);
    if (s.CheckBox2) f.centred(L + 30, L + 550, y + 30, QStringLiteral("siehe Anhang"));
    // The same 140 that fit was asked for; the two have to change together.
    y += 140;
    f.line(L + 10, y, L + 550, y);

    y += 18;
    y += f.fit(y, y);
    f.bold(true);
    f.text(L + 20, y, QStringLiteral("Regelungen zur Durchführung der Präsentationsprüfung"));
    f.bold(false);
    // The rules and the sentence before the signatures are set in 10 points; the signatures and
    // added texts use 9.
    f.size(10);
    y += 28;
    qint64 count = 0;
    y = after(f, f.wrap(rulesText(), count, y, L + 20, 510), y, count);
    y += 20;
    y += f.fit(y, y);
    f.line(L + 10, y, L + 550, y);
    y += 30;
    y += f.fit(y, y);
    f.text(L + 20, y,
           QStringLiteral("Mit meiner Unterschrift bestätige ich den Empfang der Aufgabenstellung "
                          "und die Kenntnisnahme dieser Regelungen."));

    f.size(9);
    y += 18;
    // Reserves room for the second signature line only when it is printed, which keeps both lines
    // on one page.
    y += f.fit(y, y + (guardian ? 0 : 24));
    f.text(L + 20, y, QStringLiteral("Hamburg, "));
    f.text(L + 250, y, QStringLiteral("Unterschrift der Schülerin/des Schülers:"));
    if (!guardian) {
        y += 24;
        f.text(L + 250, y, QStringLiteral("ggf. Unterschrift des/der Sorgeberechtigten:"));
    }
    y += 30;
    if (!s.Zusatztext1.isEmpty()) {
        count = 0;
        y = after(f, f.wrap(s.Zusatztext1, count, y, L + 20, 510), y, count);
    }
    // Applied even without the first text, so the second then begins 54 units below the last
    // signature line.
    y += 24;
    if (!s.Zusatztext2.isEmpty()) {
        count = 0;
        // Last part of the sheet, so where it ends is not needed.
        f.wrap(s.Zusatztext2, count, y, L + 20, 510);
    }
}

// The steps are fixed: from the head line at T + 30 the last baseline is reached at T + 234. Its
// right edge is 540, as passed to laidOutTo by DruckeQuittung.
void paintReceipt(PageFlow& f, const PresentationSheet& sheet, int T, int L, bool logo) {
    int y = head(f, T + 30, L, 540, logo);
    f.bold(true);
    f.centred(L + 30, L + 540, y,
              QStringLiteral("Bestätigung über den Empfang der Themenstellung"));
    y += 24;
    f.centred(L + 30, L + 540, y, sheet.name);
    f.bold(false);
    y += 24;
    // Subject and examiner share one line; the cells leave 10 units between them, so long texts do
    // not meet.
    f.cell(L + 30, L + 280, y, QStringLiteral("Prüfungsfach: ") + sheet.subject);
    f.cell(L + 290, L + 540, y, examinerLine(sheet.examiner), Drucken::Align::Right);
    y += 48;
    f.centred(L + 30, L + 540, y,
              QStringLiteral("Ich bestätige durch meine Unterschrift, dass ich die Themenstellung "
                             "fristgerecht"));
    y += 16;
    f.centred(L + 30, L + 540, y,
              QStringLiteral("empfangen habe und die Regelung zur Durchführung der "
                             "Präsentationsprüfung"));
    y += 16;
    f.centred(L + 30, L + 540, y, QStringLiteral("zur Kenntnis genommen habe."));
    y += 40;
    f.text(L + 30, y, QStringLiteral("Hamburg, "));
    f.text(L + 180, y, QStringLiteral("Unterschrift der Schülerin/des Schülers:"));
}

// The document: one page per sheet, the first on the page the document starts with, laid
// out to right.
Drucken::Prepared eachSheet(
    const OralSelection& s, bool logo, int right,
    const std::function<void(PageFlow&, const PresentationSheet&, int T, int L)>& paint) {
    std::optional<QList<PresentationSheet>> sheets = readPresentationSheets(s);
    if (!sheets) return std::nullopt;
    // Loaded before painting, and only when a sheet will show it.
    if (logo && !sheets->isEmpty()) globalsModule::loadLogo();
    return Drucken::Document(
        [s, paint, sheets = std::move(*sheets)](QPainter*& gr, int pageWidth, int pageHeight) {
            const int T = int(s.RandOben());
            const int L = int(s.RandLinks());
            // The top for carried parts, T + 30, is also the baseline of the head line, so
            // continued pages start at the same height as new sheets.
            PageFlow f(gr, pageWidth, pageHeight, pageHeight - 30, T + 30);
            f.start(12);
            for (qsizetype i = 0; i < sheets.size(); ++i) {
                // The first sheet uses the page opened by start; if a page cannot be added, the
                // remaining sheets are dropped.
                if (i > 0 && !f.newPage(12)) return;
                paint(f, sheets[i], T, L);
            }
        },
        s.laidOutTo(right));
}

}  // namespace

Drucken::Prepared DruckePraesSch(const OralSelection& s) {
    // The guardian's signature line is left out at the school of that short name.
    const bool guardian =
        g.schuleKurz.compare(QStringLiteral("Lindwerk"), Qt::CaseInsensitive) == 0;
    // The inner function copies s and the flag because it is called later, when the document is
    // painted.
    return eachSheet(s, s.CheckLogo, 550,
                     [s, guardian](PageFlow& f, const PresentationSheet& sheet, int T, int L) {
                         paintForm(f, sheet, T, L, s, guardian);
                     });
}

Drucken::Prepared DruckeQuittung(const OralSelection& s) {
    // Needs only the logo setting from the selection, so that alone is captured.
    return eachSheet(s, s.CheckLogo, 540,
                     [logo = s.CheckLogo](PageFlow& f, const PresentationSheet& sheet, int T,
                                          int L) { paintReceipt(f, sheet, T, L, logo); });
}

}  // namespace printing
