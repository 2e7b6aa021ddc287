/*
 * Prints a letter for each selected student with the days, times and rooms of the written exams.
 * All reading happens before drawing: students, courses, the common start time and the subject
 * names are gathered into letters, and a failed read yields no document. The painter then runs
 * through the letters with a vertical position and a page counter that carry over from one letter
 * to the next, which is how two short letters come to share a page. Its start has to come before
 * the first letter.
 */
#include "printing/WrittenLetters.h"

#include "printing/GermanDate.h"
#include "printing/PageFlow.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Drucken.h"
#include "shell/Lookups.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <algorithm>
#include <cmath>

using globalsModule::g;

namespace printing {

namespace {

// One row of a letter. An exam without a day stays in the list with an empty key; its joined text
// then begins with ";", which sorts after digits, so it falls behind the dated ones.
struct Exam {
    QString key;  // month and day of the month
    QString day;
    QString time;
    QString subject;
    QString room;
    QString printedTime;  // the common start time for a course without a time

    // Ordered as the joined texts "key;day;time;subject;room" sort.
    QString joined() const {
        return QStringList{key, day, time, subject, room}.join(QLatin1Char(';'));
    }
};

struct Letter {
    QString name;
    QList<Exam> exams;  // sorted; those without a day print no row
};

// No row gives an empty text, which is distinct from nothing, the result of a failed read.
[[nodiscard]] std::optional<QString> readStartTime() {
    const auto rows = db::readRows(
        g.PruefungDB, QStringLiteral("SELECT sBeginn FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"),
        {g.Jhrg}, [](const db::Query& q) { return q.text(QStringLiteral("sBeginn")); });
    if (!rows) return std::nullopt;
    return rows->value(0);
}

// A null course, from a subject row whose number matches no course, gives an empty exam that
// prints no row.
Exam examOf(const CourseRow* c, const QString& sBeginn) {
    if (!c) return {};
    Exam e;
    e.day = c->day.trimmed();
    e.time = c->time.trimmed();
    // The fallback goes into printedTime alone; time stays empty and is what the sorting sees.
    e.printedTime = e.time.isEmpty() ? sBeginn : e.time;
    e.subject = c->subject.trimmed();
    e.room = c->room.trimmed();
    const QDate date = DatumZeit::readDay(e.day);
    const QString day = date.isValid() ? DatumZeit::dayText(date) : e.day;
    // Month before day makes text order follow the calendar: a day text starting "23.04." gives
    // "0423", which sorts before "0507" from "07.05.".
    if (!e.day.isEmpty()) e.key = day.mid(3, 2) + day.left(2);
    return e;
}

struct Letters {
    QList<Letter> letters;
    PrintNames names;
};

[[nodiscard]] std::optional<Letters> readLetters(const WrittenSelection& s) {
    const std::optional<QList<StudentRow>> students = globalsModule::readStudentRows();
    if (!students) return std::nullopt;
    const std::optional<QList<CourseRow>> courses = globalsModule::readCourseRows();
    if (!courses) return std::nullopt;
    const std::optional<QString> sBeginn = readStartTime();
    if (!sBeginn) return std::nullopt;
    const QHash<qint64, StudentRow> studentOf = globalsModule::firstOfEachNumber(*students);
    // The pointers lead into courses, which must stay alive and unchanged while this map is used.
    // Of courses with the same number the first one counts.
    QHash<qint64, const CourseRow*> courseOf;
    for (const CourseRow& c : *courses)
        if (!courseOf.contains(c.number)) courseOf.insert(c.number, &c);

    Letters read;
    QStringList subjects;
    for (const QString& number : s.SchuelerList.chosen()) {
        // The chosen number comes as text and is cut to a whole number, so "12.7" finds student
        // 12. A number without a student is skipped and gets no letter.
        const auto st = studentOf.constFind(qint64(std::trunc(number.toDouble())));
        if (st == studentOf.cend()) continue;
        Letter letter;
        letter.name = st->name(globalsModule::NameFormat::SchName);
        // The written exams: the courses of subject rows 1 to 3.
        for (int n = 0; n < 3; ++n)
            letter.exams << examOf(courseOf.value(st->subjects[n].course), *sBeginn);
        std::sort(letter.exams.begin(), letter.exams.end(),
                  [](const Exam& a, const Exam& b) { return a.joined() < b.joined(); });
        // Names are looked up just for the subjects that print a row, and in one read for all
        // letters.
        for (const Exam& e : letter.exams)
            if (!e.day.isEmpty()) subjects << e.subject;
        read.letters << letter;
    }
    std::optional<PrintNames> names =
        PrintNames::read(subjects, {}, PrintNames::Misses::OnceAtRead);
    if (!names) return std::nullopt;
    read.names = std::move(*names);
    return read;
}

// counter_ tells how full the page is: 0 for a fresh page, 1 while its first letter is drawn or
// the lower half is still free, 2 when the next letter needs a new page. s_ and names_ are
// references, so both must outlive the painter.
class LetterPainter {
  public:
    LetterPainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s,
                  const PrintNames& names)
        : f_(gr, pageWidth, pageHeight, pageHeight - 30, int(s.RandOben()) + 30),
          height_(pageHeight),
          L(int(s.RandLinks())),
          T(int(s.RandOben())),
          s_(s),
          names_(names) {}

    void start() {
        f_.start(12);
        y_ = T + 30;
    }

    // False when the printer stopped.
    [[nodiscard]] bool letter(const Letter& l) {
        // The break is made when the next letter comes, not after the last one, so no empty page
        // trails the document.
        if (counter_ == 2 && !newPage()) return false;
        ++counter_;
        f_.size(12);
        QString title;
        if (!g.Schule.isEmpty()) title = g.Schule + QStringLiteral("  -  ");
        title += g.AbiOk ? QStringLiteral("Schriftliche Prüfungen im Abitur ")
                         : QStringLiteral("Schriftliche Prüfungen ");
        title += QString::number(g.Jahr);
        if (s_.CheckLogo) {
            // The title is set beside the logo here, with the same size of 40 passed to both calls
            // so that they fit together.
            f_.centredBesideLogo(L + 30, L + 550, y_, title, 40);
            globalsModule::logodruck(f_.g(), y_, 40);
        } else {
            f_.centred(L + 30, L + 550, y_, title);
        }
        y_ += 36;
        f_.bold(true);
        f_.centred(L + 30, L + 550, y_, l.name);
        y_ += 36;
        f_.bold(false);
        f_.text(L + 50, y_, QStringLiteral("Fach"));
        f_.centred(L + 180, L + 300, y_, QStringLiteral("Tag"));
        f_.centred(L + 300, L + 380, y_, QStringLiteral("Zeit"));
        f_.centred(L + 400, L + 520, y_, QStringLiteral("Prüfungsraum"));
        y_ += 5;
        f_.line(L + 30, y_, L + 550, y_);
        for (const Exam& e : l.exams) {
            if (e.day.isEmpty()) continue;
            const QDate date = DatumZeit::readDay(e.day);
            const QString day = date.isValid() ? longDateWithoutYear(date) : e.day;
            y_ += 20;
            f_.cell(L + 50, L + 180, y_, names_.Fachname(e.subject));
            f_.centred(L + 180, L + 300, y_, day);
            f_.centred(L + 300, L + 380, y_,
                       DatumZeit::Zeitkorrekt(e.printedTime) + QStringLiteral(" Uhr"));
            f_.centred(L + 400, L + 520, y_, e.room);
        }
        y_ += 30;
        f_.size(10);
        f_.text(L + 50, y_,
                g.AbiOk ? QStringLiteral("Bitte melden Sie sich rechtzeitig vor Prüfungsbeginn im "
                                         "Prüfungsraum.")
                        : QStringLiteral(
                              "Bitte melde Dich rechtzeitig vor Prüfungsbeginn im Prüfungsraum."));
        if (!s_.Zusatztext1.isEmpty() && !extraText()) return false;
        y_ += 16;
        // Only the closing wish moves to the new page. The counter is then 1, as if this letter
        // were the first there, so another may still follow below it.
        if (y_ > f_.end()) {
            if (!newPage()) return false;
            counter_ = 1;
        }
        f_.size(12);
        f_.text(L + 50, y_,
                g.AbiOk ? QStringLiteral("Wir wünschen Ihnen viel Erfolg bei den Prüfungen!")
                        : QStringLiteral("Wir wünschen Dir viel Erfolg bei den Prüfungen!"));
        // With this option a letter has its page to itself: the counter goes from 1 to 2, and the
        // next letter breaks the page.
        if (s_.CheckKopie1) {
            ++counter_;
            return true;
        }
        // The next letter shares the page only when it cannot overlap this one.
        const int middle = int(std::trunc(height_ / 2.0 + T));
        if (counter_ == 1 && y_ <= middle - 30)
            y_ = middle;
        else
            counter_ = 2;
        return true;
    }

  private:
    // Position and counter are reset before the break, and a caller in the middle of a letter must
    // set the counter to 1 again afterwards.
    [[nodiscard]] bool newPage() {
        counter_ = 0;
        y_ = T + 30;
        return f_.newPage(12);
    }

    // The extra text under the report sentence; a text too long for the rest of the page goes
    // on line by line at the top of a new page, and the letter goes on below its last line.
    [[nodiscard]] bool extraText() {
        y_ += 24;
        qint64 k = 0;
        // Comparing page numbers before and after shows whether the text ran over to a new page.
        const int page = f_.pages();
        const PageFlow::Wrapped text = f_.wrap(s_.Zusatztext1, k, y_, L + 50, 480);
        if (f_.stopped()) return false;
        if (f_.pages() != page) {
            counter_ = 1;  // this letter goes on here
            y_ = text.last + 2 * 11;
        } else {
            // The larger advance wins, so what follows cannot run into the text: k = 3 gives 55,
            // unless the last line plus 22 lies lower. After a page change k is left out, as it
            // also counts lines on the page before.
            y_ = std::max(y_ + int((k + 2) * 11), text.last + 2 * 11);
        }
        return true;
    }

    PageFlow f_;
    int height_;
    const int L;
    const int T;
    const WrittenSelection& s_;
    const PrintNames& names_;
    int counter_ = 0;
    int y_ = 0;
};

}  // namespace

// The document owns copies of the selection and the letters, which the painter's references point
// to. Each drawing builds a new painter and so begins with fresh position and counter. The width
// of 550 matches the right edge of the letter's lines.
Drucken::Prepared DruckeSch(const WrittenSelection& s) {
    std::optional<Letters> read = readLetters(s);
    if (!read) return std::nullopt;
    if (s.CheckLogo && !read->letters.isEmpty()) globalsModule::loadLogo();
    return Drucken::Document(
        [s, read = std::move(*read)](QPainter*& gr, int pageWidth, int pageHeight) {
            LetterPainter painter(gr, pageWidth, pageHeight, s, read.names);
            painter.start();
            for (const Letter& l : read.letters)
                if (!painter.letter(l)) return;
        },
        s.laidOutTo(550));
}

}  // namespace printing
