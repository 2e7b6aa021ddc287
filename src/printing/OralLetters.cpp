/*
 * Gathers each chosen teacher's exam duties and supervision blocks into letters, then draws them
 * page by page. teacherLetters does all the reading, sorting and joining of slots, so
 * LetterPrinter only places finished texts. A letter may have an exam table, a supervision table,
 * both or neither; the second follows the first on the same page if its head and first row fit.
 * The printer carries the height, the table top and the last day from row to row and across page
 * breaks.
 */
#include "printing/OralLetters.h"

#include "printing/GermanDate.h"
#include "printing/OralPrintData.h"
#include "printing/PageFlow.h"
#include "printing/PrintNames.h"
#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
#include <algorithm>

using globalsModule::g;

namespace printing {

namespace {

// Month, day and time: the year plays no part.
QString sortKey(const QString& day, const QString& time) {
    // Cuts by position, so the day must be written dd.MM.: "12.05.2026" at "09:00" gives
    // "051209:00", which sorts as text by month, day and time.
    return day.mid(3, 2) + day.mid(0, 2) + time;
}

QString dayKeyOf(const QString& day) {
    const QDate date = DatumZeit::readDay(day);
    // The first six characters of the normalised date, such as "12.05."; two spellings of one day
    // thus get the same key.
    return date.isValid() ? DatumZeit::dayText(date).left(6) : QString();
}

struct Block {
    QString teacher, day, time, room;
};

// The 'am' and 'v' blocks of every year group, in stored order.
[[nodiscard]] std::optional<QList<Block>> readSupervision() {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum FROM "
                       "SperrungLehrer WHERE Art IN ('am', 'v') ORDER BY rowid"),
        {}, [](const db::Query& q) {
            return Block{q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Tag")),
                         q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Raum"))};
        });
}

// Takes the blocks by value because it sorts them. Sorting first is what brings consecutive slots
// next to each other, as the joining below looks only at neighbours.
QList<SupervisionLine> supervisionLines(QList<Block> blocks) {
    std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
        return sortKey(a.day, a.time) < sortKey(b.day, b.time);
    });
    const auto same = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    QList<SupervisionLine> lines;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        SupervisionLine line;
        if (!DatumZeit::readDay(blocks[i].day).isValid()) {
            // An unreadable day still takes up a line, left undated, and is never joined with
            // others.
            lines << line;
            continue;
        }
        // j moves on while the next block has the same day, the same room and the time that
        // follows block j. Three successive slots in one room become one line; a gap, a change of
        // room or a repeated time ends the run.
        qsizetype j = i;
        while (j + 1 < blocks.size() && same(blocks[j + 1].day, blocks[i].day) &&
               same(DatumZeit::Folgezeit(blocks[j].time, 1), blocks[j + 1].time) &&
               same(blocks[j + 1].room, blocks[j].room))
            ++j;
        line.dated = true;
        line.dayKey = dayKeyOf(blocks[i].day);
        line.day = longDay(blocks[i].day, false);
        line.from = blocks[i].time;
        // The end is the slot time after the last block, so a single block also gets a span.
        line.to = DatumZeit::Folgezeit(blocks[j].time, 1);
        line.room = blocks[j].room;
        lines << line;
        // Resumes at the end of the run; the loop's own step then moves to the first block not yet
        // used.
        i = j;
    }
    return lines;
}

DutyRow dutyRow(const ExamRecord& e, const ExamNames& names) {
    DutyRow row;
    if (e.isGroupHeader()) {
        row.examinee = names.memberNames(e).join(QStringLiteral(", "));
    } else {
        row.examinee = names.SchuelerName2(e.student);
    }
    row.subject = names.Fachname2(e.subject);
    row.pf = QString::number(e.prf);
    row.ref = e.ref;
    row.korref = e.korref;
    row.vors = e.vors;
    row.dayKey = dayKeyOf(e.day);
    // A day that reads as no date is printed as stored, while its empty key keeps it from drawing
    // a day separator.
    row.day = row.dayKey.isEmpty() ? e.day : row.dayKey;
    row.time = DatumZeit::Zeitkorrekt(e.time);
    row.room = e.room;
    return row;
}

}  // namespace

std::optional<QList<TeacherLetter>> teacherLetters(const OralSelection& s) {
    const std::optional<ExamData> read = readExamData();
    if (!read) return std::nullopt;
    const QList<ExamRecord>* exams = &read->exams;
    const ExamNames* names = &read->names;
    const std::optional<QList<Block>> blocks = readSupervision();
    if (!blocks) return std::nullopt;

    // Grouped once by teacher, keeping the stored order within each, so the query need not run per
    // letter.
    QHash<QString, QList<Block>> blocksOf;
    for (const Block& b : *blocks) blocksOf[b.teacher] << b;
    QList<TeacherLetter> letters;

    for (const QString& code : s.LehrerList.chosen()) {
        TeacherLetter letter;
        letter.code = code;
        QList<const ExamRecord*> duties;
        for (const ExamRecord& e : *exams) {
            if (e.ref != code && e.korref != code && e.vors != code) continue;
            // Set for any seat on a committee, even if the exam gives no row. Such a teacher still
            // gets the exam table's head, with no rows below it.
            letter.examSection = true;
            const bool row = e.isDuty();
            if (row && !e.day.isEmpty()) duties << &e;
        }
        // Times are put through Zeitkorrekt first because they are compared as text; exams with
        // equal keys keep the order they were read in.
        std::stable_sort(duties.begin(), duties.end(), [](const auto* a, const auto* b) {
            return sortKey(a->day, DatumZeit::Zeitkorrekt(a->time)) <
                   sortKey(b->day, DatumZeit::Zeitkorrekt(b->time));
        });
        letter.supervision = supervisionLines(blocksOf.value(code));
        // A teacher with neither kind of duty keeps an entry holding only the code. The printer
        // draws nothing for it and uses no page.
        if (!letter.examSection && letter.supervision.isEmpty()) {
            letters << letter;
            continue;
        }
        letter.name = names->LehrerName(code);
        for (const ExamRecord* e : duties) letter.duties << dutyRow(*e, *names);
        letters << letter;
    }
    return letters;
}

void StartMitteilungLehrer(PageFlow& f, int left, const QString& teacherName, int& y,
                           int& tableTop) {
    const int L = left;
    // The column positions here match the cells and vertical rules of the exam table, so they have
    // to be changed together. With y = 30 the table top is 60, y ends at 87 and the first row's
    // baseline is 107.
    const QString title =
        g.AbiOk ? QStringLiteral("Einsatz im mündlichen Abitur ") + QString::number(g.Jahr)
                : QStringLiteral("Einsatz in den Präsentationsprüfungen");
    f.centred(L + 30, L + 550, y, title);
    f.centred(L + 30, L + 550, y + 20, teacherName);
    f.line(L + 30, y + 30, L + 550, y + 30);
    tableTop = y + 30;
    const int h = y + 50;
    f.text(L + 35, h, QStringLiteral("Name, Vorname"));
    f.text(L + 195, h, QStringLiteral("Fach"));
    f.text(L + 292, h, QStringLiteral("PF"));
    f.centred(L + 315, L + 352, h, QStringLiteral("Ref."));
    f.centred(L + 352, L + 389, h, QStringLiteral("Korr."));
    f.centred(L + 389, L + 426, h, QStringLiteral("Vors."));
    f.centred(L + 431, L + 470, h, QStringLiteral("Tag"));
    f.centred(L + 470, L + 510, h, QStringLiteral("Zeit"));
    f.centred(L + 510, L + 550, h, QStringLiteral("Raum"));
    f.line(L + 30, y + 55, L + 550, y + 55);
    f.line(L + 30, y + 57, L + 550, y + 57);
    y += 57;
}

namespace {

// Draws all letters in one pass. y_ is the last baseline or rule drawn, from which the next row is
// measured; methods that return false have met a stopped printer, and the caller must stop drawing
// too.
class LetterPrinter {
  public:
    LetterPrinter(QPainter*& gr, int w, int h, const OralSelection& s)
        : f_(gr, w, h, h - 30, int(s.RandOben()) + 30),
          T_(int(s.RandOben())),
          L_(int(s.RandLinks())) {}

    void print(const QList<TeacherLetter>& letters) {
        f_.start(11);
        y_ = T_ + 30;
        for (const TeacherLetter& l : letters) {
            if (!letter(l)) return;
        }
    }

  private:
    // False when the printer stopped.
    [[nodiscard]] bool letter(const TeacherLetter& l) {
        // Each letter starts without a previous day, so its first dated row draws no separator.
        examTable_ = false;
        dayKey_.clear();
        if (l.examSection && !examSection(l)) return false;
        if (!l.supervision.isEmpty() && !supervisionSection(l)) return false;
        return true;
    }

    [[nodiscard]] bool newPage(double size) {
        y_ = T_ + 30;
        return f_.newPage(size);
    }

    // Draws the vertical rules from top_ down to the last row's underline. It must run before a
    // page break, while top_ and y_ still belong to the page being closed.
    void columns(std::initializer_list<int> xs) {
        for (int x : xs) f_.line(L_ + x, top_, L_ + x, y_ + 2);
    }

    // True only when a dated row follows a dated row of another day.
    bool separates(const QString& key) const {
        return !key.isEmpty() && key != dayKey_ && !dayKey_.isEmpty();
    }

    [[nodiscard]] bool examSection(const TeacherLetter& l) {
        // The page opened by start() serves the first section printed; later exam tables begin
        // their own.
        if (firstPage_)
            firstPage_ = false;
        else if (!newPage(11))
            return false;
        examTable_ = true;
        StartMitteilungLehrer(f_, L_, l.name, y_, top_);
        dayKey_.clear();
        int count = 0;
        int onPage = 0;
        for (const DutyRow& row : l.duties) {
            // Thirty-five rows a page, fewer when the page ends sooner.
            const int baseline = y_ + 20 + (separates(row.dayKey) ? 2 : 0);
            if (onPage == 35 || (onPage > 0 && baseline > f_.end())) {
                columns({30, 190, 310, 430, 550});
                if (!newPage(11)) return false;
                StartMitteilungLehrer(f_, L_, l.name, y_, top_);
                onPage = 0;
            }
            // The printed number runs on over page breaks, while onPage starts again on each page.
            ++count;
            ++onPage;
            if (!row.dayKey.isEmpty()) {
                if (separates(row.dayKey)) {
                    // The previous underline lies at the old y_ + 2 and this one 2 units lower, so
                    // a change of day shows as a double rule.
                    y_ += 2;
                    f_.line(L_ + 30, y_ + 2, L_ + 550, y_ + 2);
                }
                dayKey_ = row.dayKey;
            }
            y_ += 20;
            f_.cell(L_ + 35, L_ + 185, y_,
                    QString::number(count) + QStringLiteral(". ") + row.examinee);
            f_.cell(L_ + 195, L_ + 293, y_, row.subject);
            f_.cell(L_ + 295, L_ + 313, y_, row.pf);
            // Three cells of 37 units, 315 to 352, 389 and 426, under the heads Ref., Korr. and
            // Vors.; the letter's own teacher is set in bold.
            int x = 315;
            for (const QString* role : {&row.ref, &row.korref, &row.vors}) {
                f_.bold(role->compare(l.code, Qt::CaseInsensitive) == 0);
                f_.centred(L_ + x, L_ + x + 37, y_, *role);
                x += 37;
            }
            f_.bold(false);
            f_.centred(L_ + 430, L_ + 470, y_, row.day);
            f_.centred(L_ + 470, L_ + 510, y_, row.time);
            f_.centred(L_ + 510, L_ + 550, y_, row.room);
            f_.line(L_ + 30, y_ + 2, L_ + 550, y_ + 2);
        }
        columns({30, 190, 310, 430, 550});
        // Leaves room for the title of a supervision table on the same page.
        y_ += 28;
        return true;
    }

    void supervisionHead(const TeacherLetter& l) {
        // On entry y_ is the title's baseline. On return it is the lower double rule, 57 units
        // further down, and top_ is where the vertical rules begin.
        const int y0 = y_;
        f_.centred(L_ + 30, L_ + 550, y0,
                   QStringLiteral("Aufsicht Vorbereitungsräume bzw. zusätzliche "
                                  "Aufsichtbereiche"));
        f_.centred(L_ + 30, L_ + 550, y0 + 20, l.name);
        f_.line(L_ + 120, y0 + 30, L_ + 450, y0 + 30);
        top_ = y0 + 30;
        f_.text(L_ + 125, y0 + 50, QStringLiteral("Tag"));
        f_.centred(L_ + 250, L_ + 290, y0 + 50, QStringLiteral("von"));
        f_.centred(L_ + 300, L_ + 350, y0 + 50, QStringLiteral("bis"));
        f_.centred(L_ + 350, L_ + 450, y0 + 50, QStringLiteral("Raum"));
        f_.line(L_ + 120, y0 + 55, L_ + 450, y0 + 55);
        f_.line(L_ + 120, y0 + 57, L_ + 450, y0 + 57);
        y_ = y0 + 57;
    }

    [[nodiscard]] bool supervisionSection(const TeacherLetter& l) {
        // A table that stays on the current page keeps the text size in use there, and its later
        // pages take the same size; a section that opens a new page uses 12.
        double size = Drucken::textSize(f_.g());
        const auto firstBaseline = [&] {
            // The head takes 57 units and the first row 20, plus 2 for a separator. If the page
            // ends at 812, a section can start at 735 but not at 736.
            return y_ + 77 + (separates(l.supervision.first().dayKey) ? 2 : 0);
        };
        // Only a letter without an exam table needs a fresh page here, and not when the first page
        // is still unused.
        if (!firstPage_ && !examTable_) {
            if (!newPage(12)) return false;
            size = 12;
        } else {
            firstPage_ = false;
            // A section whose head and first row would pass the page end begins a new page.
            if (firstBaseline() > f_.end()) {
                if (!newPage(12)) return false;
                size = 12;
            }
        }
        supervisionHead(l);
        int onPage = 0;
        for (const SupervisionLine& line : l.supervision) {
            // The first row needs no test, as its place was settled before the head was drawn.
            if (onPage > 0 && y_ + 20 + (separates(line.dayKey) ? 2 : 0) > f_.end()) {
                columns({120, 250, 300, 350, 450});
                if (!newPage(size)) return false;
                supervisionHead(l);
                onPage = 0;
            }
            ++onPage;
            y_ += 20;
            // An undated line gets just its underline and leaves dayKey_ alone, so the next dated
            // row is compared with the last dated one.
            if (line.dated) {
                if (separates(line.dayKey)) {
                    y_ += 2;
                    f_.line(L_ + 120, y_ + 2, L_ + 450, y_ + 2);
                }
                dayKey_ = line.dayKey;
                f_.cell(L_ + 125, L_ + 250, y_, line.day);
                f_.centred(L_ + 250, L_ + 300, y_, line.from);
                f_.centred(L_ + 300, L_ + 350, y_, line.to);
                f_.centred(L_ + 350, L_ + 450, y_, line.room);
            }
            f_.line(L_ + 120, y_ + 2, L_ + 450, y_ + 2);
        }
        columns({120, 250, 300, 350, 450});
        return true;
    }

    PageFlow f_;
    int T_, L_;
    int y_ = 0;
    // Upper end of the current table's vertical rules, set anew by each head.
    int top_ = 0;
    bool firstPage_ = true;
    bool examTable_ = false;
    // Kept from the exam table into the supervision table of the same letter, so a first
    // supervision row on another day draws a separator.
    QString dayKey_;
};

}  // namespace

Drucken::Prepared DruckeMittLehrer(const OralSelection& s) {
    std::optional<QList<TeacherLetter>> letters = teacherLetters(s);
    if (!letters) return std::nullopt;
    return Drucken::Document(
        [s, letters = std::move(*letters)](QPainter*& gr, int pageWidth, int pageHeight) {
            // A new printer for each drawing, so that preview and print both start with fresh page
            // state.
            LetterPrinter(gr, pageWidth, pageHeight, s).print(letters);
        },
        s.laidOutTo(550));
}

}  // namespace printing
