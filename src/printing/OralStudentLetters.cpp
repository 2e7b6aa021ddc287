/*
 * Prepares the notice letters completely and then draws them, one or two to a page.
 * readStudentLetters does the reading in two passes: the first sorts each chosen student's exams
 * and collects their subjects, the second fills the printed rows once the subject names are known.
 * paintLetters chooses where each letter starts, and paintLetter runs head, rows, notes and
 * signature in that order, each step taking the baseline the previous one returned. Since any step
 * may go on to a new page, positions must be taken from those results and not worked out from the
 * letter's start.
 */
#include "printing/OralStudentLetters.h"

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

#include <QDate>
#include <QHash>
#include <QPainter>
#include <algorithm>

using globalsModule::g;

namespace printing {

namespace {

using globalsModule::ExamRecord;

// The order of a student's exams: month, day, start time.
QString dateKey(const ExamRecord& r) {
    // The day is text that starts with day and month, so the two are swapped to make it sortable:
    // "24.05." gives "0524" and comes before "03.06." with "0603", which plain text order would
    // reverse.
    return r.day.mid(3, 2) + r.day.left(2) + r.time;
}

// Decides between "du" and "Sie" in the sentences. The Abitur flag overrides the other one, as it
// does in heading.
bool lowerSecondary() {
    return !g.AbiOk && g.SEKIOk;
}

}  // namespace

std::optional<QList<StudentLetter>> readStudentLetters(const OralSelection& s) {
    const auto records = globalsModule::readExamRecords(QStringLiteral("Jahrgang = ?"), {g.Jhrg});
    if (!records) return std::nullopt;
    // One query covers the whole year group; grouping keeps the order in which the records were
    // read, and the stable sort below keeps it for exams with the same key.
    QHash<qint64, QList<ExamRecord>> byStudent;
    for (const ExamRecord& record : *records) byStudent[record.student] << record;

    const std::optional<QHash<qint64, QString>> names =
        studentNames(globalsModule::NameFormat::SchName);
    if (!names) return std::nullopt;
    const std::optional<Couplings> couplings = readCouplings();
    if (!couplings) return std::nullopt;

    QList<StudentLetter> letters;
    // With no entry at 0 this is an empty text, and the room column then stays blank for an Abitur
    // exam without a preparation room of its own.
    const QString defaultPrepRoom = g.vRaum.value(0);
    QStringList subjects;
    // Runs parallel to letters: both grow once per student, so index i names the same student in
    // the second pass.
    QList<QList<ExamRecord>> placed;
    for (const QString& text : s.SchuelerList.chosen()) {
        const qint64 number = globalsModule::leadingWholeNumber(text);
        QList<ExamRecord> records = byStudent.value(number);
        if (records.isEmpty()) continue;
        std::stable_sort(
            records.begin(), records.end(),
            [](const ExamRecord& a, const ExamRecord& b) { return dateKey(a) < dateKey(b); });
        StudentLetter letter;
        letter.student = number;
        letter.name = names->value(number);
        // Counts exams without a day too, although these get no row. Two records of which one is
        // placed give a single row but the plural in heading and wishes.
        letter.records = records.size();
        QList<ExamRecord> rows;
        for (const ExamRecord& r : records) {
            // Stands before the test of the day, so a presentation exam that is not yet placed
            // also sets the flag.
            if (r.isPresentation()) letter.presentation = true;
            if (r.day.isEmpty()) continue;
            rows << r;
            subjects << r.subject;
            // The records are in date order, so with several matches the latest one sets the date.
            if (g.AbiOk && r.prf == 4) letter.due = documentationDue(r.day);
        }
        letters << letter;
        placed << rows;
    }

    // Asked once for the subjects of all letters, which is why the rows cannot be filled in the
    // first loop.
    const std::optional<Names> subjectName = subjectNames(subjects);
    if (!subjectName) return std::nullopt;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        for (const ExamRecord& r : placed[i]) {
            const QString room = examRoom(*couplings, r.room);
            LetterRow row;
            row.subject = subjectName->value(r.subject);
            row.day = longDay(r.day, false);
            row.time = DatumZeit::Zeitkorrekt(r.time) + QStringLiteral(" Uhr");
            // In the Abitur the column names the room to report to first: the exam room for a
            // presentation when CheckPraes is set, otherwise the preparation room or its default.
            // Outside the Abitur the exam room is the fallback, not the default preparation room.
            if (g.AbiOk)
                row.room = s.CheckPraes && r.isPresentation() ? room
                           : !r.prepRoom.isEmpty()            ? r.prepRoom
                                                              : defaultPrepRoom;
            else
                row.room = !r.prepRoom.isEmpty() ? r.prepRoom : room;
            letters[i].rows << row;
        }
    }
    return letters;
}

namespace {

QString heading(qint64 n) {
    // The separator belongs to the school's name, so an unset name leaves no stray dash at the
    // start of the centred heading.
    const QString school = g.Schule.isEmpty() ? QString() : g.Schule + QStringLiteral("  -  ");
    const QString year = QString::number(g.Jahr);
    if (g.AbiOk)
        return school +
               (n == 1 ? QStringLiteral("Mündliche Prüfung im Abitur ")
                       : QStringLiteral("Mündliche Prüfungen im Abitur ")) +
               year;
    if (g.SEKIOk)
        return school +
               (n == 1 ? QStringLiteral("Mündliche Prüfung ")
                       : QStringLiteral("Mündliche Prüfungen ")) +
               year;
    return school + (n == 1 ? QStringLiteral("Termin der Präsentationsprüfung")
                            : QStringLiteral("Termin der Präsentationsprüfungen"));
}

// Has to agree with the rooms chosen in readStudentLetters. In the Abitur with checkPraes, a lone
// presentation exam shows its exam room, while several records can mix both kinds of room under
// one head, hence the combined wording.
QString roomHead(const StudentLetter& l, bool checkPraes) {
    if (!g.AbiOk) return QStringLiteral("Prüfungsraum");
    if (checkPraes && l.presentation)
        return l.records == 1 ? QStringLiteral("Prüfungsraum")
                              : QStringLiteral("Vorb.-/Prüfungsraum");
    return QStringLiteral("Vorbereitungsraum");
}

// The report-to sentences: one or two lines.
QStringList reportTo(const StudentLetter& l, bool checkPraes) {
    const bool du = lowerSecondary();
    // The narrower case must come first, because the next test is also true for it and would drop
    // the preparation time of the further exam.
    if (l.records > 1 && l.presentation && checkPraes)
        return {QStringLiteral("30 Minuten vor der Prüfung beginnt die Vorbereitungszeit für die "
                               "Zusatzprüfung."),
                du ? QStringLiteral("Bitte melde dich rechtzeitig bei der Aufsicht im "
                                    "Vorbereitungsraum.")
                   : QStringLiteral("Bitte melden Sie sich rechtzeitig bei der Aufsicht im "
                                    "Vorbereitungsraum.")};
    if (l.presentation && checkPraes)
        return {du ? QStringLiteral("Bitte melde dich rechtzeitig im Prüfungsraum.")
                   : QStringLiteral("Bitte melden Sie sich rechtzeitig im Prüfungsraum.")};
    // One sentence broken over two lines: the second line continues the first, so the two have to
    // stay together and in this order.
    return {du ? QStringLiteral("30 Minuten vor der Prüfung beginnt die Vorbereitungszeit. Bitte "
                                "melde dich")
               : QStringLiteral("30 Minuten vor der Prüfung beginnt die Vorbereitungszeit. Bitte "
                                "melden Sie sich"),
            QStringLiteral("rechtzeitig bei der Aufsicht im Vorbereitungsraum.")};
}

QString wishes(qint64 n) {
    if (lowerSecondary())
        return n == 1 ? QStringLiteral("Wir wünschen Dir viel Erfolg bei der Prüfung!")
                      : QStringLiteral("Wir wünschen Dir viel Erfolg bei den Prüfungen!");
    return n == 1 ? QStringLiteral("Wir wünschen Ihnen viel Erfolg bei der Prüfung!")
                  : QStringLiteral("Wir wünschen Ihnen viel Erfolg bei den Prüfungen!");
}

// The heading on baseline Y, the student's name and the table's column heads; the rule under
// the heads.
int letterHead(PageFlow& f, const StudentLetter& l, int Y, int L, const OralSelection& s) {
    f.size(12);
    // 77 is the distance to the rule under the column heads, so the head moves to a new page as a
    // whole or not at all. What follows is placed from the corrected Y.
    Y += f.fit(Y, Y + 77);
    if (s.CheckLogo) {
        f.centredBesideLogo(L + 30, L + 550, Y, heading(l.records), 40);
        globalsModule::logodruck(f.g(), Y, 40);
    } else {
        f.centred(L + 30, L + 550, Y, heading(l.records));
    }
    f.bold(true);
    f.centred(L + 30, L + 550, Y + 36, l.name);
    f.bold(false);
    f.text(L + 50, Y + 72, QStringLiteral("Fach"));
    f.centred(L + 180, L + 300, Y + 72, QStringLiteral("Tag"));
    f.centred(L + 300, L + 380, Y + 72, QStringLiteral("Zeit"));
    f.centred(L + 400, L + 520, Y + 72, roomHead(l, s.CheckPraes));
    f.line(L + 30, Y + 77, L + 550, Y + 77);
    return Y + 77;
}

// The exams below y; the last row's baseline.
int letterRows(PageFlow& f, const StudentLetter& l, int y, int L) {
    for (const LetterRow& row : l.rows) {
        y += 20;
        // Each row is fitted alone, so a long table goes on at the top of the next page, without
        // its column heads. With the top at 50, a row due at 810 on a page ending at 800 gets -760
        // and lands on 50.
        y += f.fit(y, y);
        f.cell(L + 50, L + 180, y, row.subject);
        f.centred(L + 180, L + 300, y, row.day);
        f.centred(L + 300, L + 380, y, row.time);
        f.centred(L + 400, L + 520, y, row.room);
    }
    return y;
}

// Where to report (or the second extra text), the documentation's due date and the wishes,
// below y; the baseline of the last.
int letterNotes(PageFlow& f, const StudentLetter& l, int y, int L, const OralSelection& s) {
    f.size(10);
    int y0 = y + 30;
    // The second extra text replaces both the report-to lines and the paragraph about the
    // documentation further down.
    if (s.Zusatztext2.isEmpty()) {
        const QStringList lines = reportTo(l, s.CheckPraes);
        // Two lines stand 14 apart and are fitted as a pair, so a page break cannot separate them.
        y0 += f.fit(y0, y0 + 14 * int(lines.size() - 1));
        for (qsizetype i = 0; i < lines.size(); ++i) f.text(L + 50, y0 + 14 * int(i), lines[i]);
        y = y0 + 14 * int(lines.size() - 1);
    } else {
        qint64 count = 0;
        // The shift is 0 on the same page and otherwise carries y0 over to the new page's
        // positions. With y0 at 300 and three lines the estimate is 300 + 33 + 25 = 358; a last
        // baseline at 350 gives 364, and the larger value counts.
        const PageFlow::Wrapped text = f.wrap(s.Zusatztext2, count, y0, L + 50, 480);
        // What follows starts below the text's last line, however many lines it took.
        y = std::max(y0 + int(11 * count) + 25 + text.shift, text.last + 14);
    }
    y += 16;

    if (g.AbiOk && l.presentation && s.Zusatztext2.isEmpty()) {
        y += f.fit(y, y + 14);
        f.text(L + 50, y,
               QStringLiteral("Die Abgabe der Dokumentation muss spätestens bis zum ") + l.due +
                   QStringLiteral(" beim Vorsitzenden des Prüfungs-"));
        f.text(L + 50, y + 14, QStringLiteral("ausschusses und dem Fachlehrer erfolgen."));
        y += 14 + 25;
    }

    // A copy carries no wishes; y is then only the point from which the signature is placed.
    if (!s.CheckKopie) {
        y += f.fit(y, y);
        f.text(L + 50, y, wishes(l.records));
    }
    return y;
}

// The student's acknowledgement (the copy) or the school's signature at sign; the baseline
// below it, none for a letter without either.
std::optional<int> letterSignature(PageFlow& f, int sign, int L, const OralSelection& s,
                                   const QString& today) {
    // The copy takes precedence over CheckUnterschr, so a letter has at most one of the two
    // blocks. The place for the date stays blank here, to be filled in by hand.
    if (s.CheckKopie) {
        sign += f.fit(sign, sign + 16);
        f.line(L + 380, sign + 2, L + 550, sign + 2);
        f.size(11);
        f.text(L + 50, sign + 10, QStringLiteral("Hamburg, "));
        f.size(10);
        f.cell(L + 110, L + 360, sign, QStringLiteral("Zur Kenntnis genommen:"),
               Drucken::Align::Right);
        f.size(9);
        f.centred(L + 380, L + 550, sign + 16,
                  QStringLiteral("Unterschrift der Schülerin/des Schülers"));
        return sign + 16;
    }
    if (!s.CheckUnterschr) return std::nullopt;
    sign += f.fit(sign, sign + 16);
    f.size(11);
    f.text(L + 50, sign + 10, QStringLiteral("Hamburg, ") + today);
    f.size(9);
    f.line(L + 400, sign + 2, L + 540, sign + 2);
    f.centred(L + 400, L + 540, sign + 16, QStringLiteral("(Schulleitung/Abteilungsleitung)"));
    return sign + 16;
}

// Draws one letter with its heading on baseline Y.
void paintLetter(PageFlow& f, const StudentLetter& l, int Y, int L, const OralSelection& s,
                 const QString& today) {
    int y = letterHead(f, l, Y, L, s);
    y = letterRows(f, l, y, L);
    y = letterNotes(f, l, y, L, s);
    const bool extra = !s.Zusatztext1.isEmpty() || !s.Zusatztext2.isEmpty();
    // The signature moves closer when extra text is printed. With the notes ending at 300 it is
    // placed at 330 and returns 346, so the first extra text starts from 370; without extra text
    // it is placed at 370. These numbers assume no page break.
    const std::optional<int> signature = letterSignature(f, y + (extra ? 30 : 70), L, s, today);
    if (signature) y = *signature;
    if (extra) y += 24;
    if (!s.Zusatztext1.isEmpty()) {
        // Smaller below a signature block, and the size of the notes where the text follows them
        // directly.
        f.size(signature ? 9 : 10);
        qint64 count = 0;
        f.wrap(s.Zusatztext1, count, y, L + 50, 480);
    }
}

void paintLetters(QPainter*& gr, int pageWidth, int pageHeight, const OralSelection& s,
                  const QList<StudentLetter>& letters) {
    const int T = int(s.RandOben());
    const int L = int(s.RandLinks());
    const QString today = DatumZeit::dayText(QDate::currentDate());
    // The top is the same T + 30 as the first letter's heading. fit relies on this: a heading at
    // the top of an unused page is never sent on to another one.
    PageFlow f(gr, pageWidth, pageHeight, pageHeight - 30, T + 30);
    f.start(12);

    // With a page height of 800 and T at 20 the middle is 420, so a letter may end at 390 at the
    // latest for the next one to share its page.
    const int middle = pageHeight / 2 + T;
    bool lowerHalfFree = false;
    for (qsizetype i = 0; i < letters.size() && !f.stopped(); ++i) {
        int Y = T + 30;
        if (i > 0) {
            if (lowerHalfFree)
                Y = middle;
            else if (!f.newPage(12))
                return;
        }
        // Kept to see afterwards whether the letter ran on to another page; lowest starts anew
        // with each page and so describes only the page the letter ended on.
        const int page = f.pages();
        paintLetter(f, letters[i], Y, L, s, today);
        // The next letter shares the page only below a letter that began at its top (or
        // went on to this page) and ends well above the middle.
        const bool startedBelow = Y == middle && f.pages() == page;
        lowerHalfFree = !s.CheckKopie1 && !startedBelow && f.lowest() <= middle - 30;
    }
}

}  // namespace

Drucken::Prepared DruckeMittSch(const OralSelection& s) {
    std::optional<QList<StudentLetter>> letters = readStudentLetters(s);
    if (!letters) return std::nullopt;
    // Loaded before any drawing, since the heading needs the logo's width to keep clear of it.
    if (s.CheckLogo && !letters->isEmpty()) globalsModule::loadLogo();
    return Drucken::Document(
        [s, letters = std::move(*letters)](QPainter*& gr, int pageWidth, int pageHeight) {
            paintLetters(gr, pageWidth, pageHeight, s, letters);
        },
        s.laidOutTo(550));
}

}  // namespace printing
