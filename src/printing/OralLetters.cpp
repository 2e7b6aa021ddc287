#include "printing/OralLetters.h"

#include "printing/GermanDate.h"
#include "printing/OralPrintData.h"
#include "printing/PrintNames.h"
#include "scheduling/DatumZeit.h"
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
    return day.mid(3, 2) + day.mid(0, 2) + time;
}

QString dayKeyOf(const QString& day) {
    const QDate date = DatumZeit::readDay(day);
    return date.isValid() ? DatumZeit::dayText(date).left(6) : QString();
}

struct Block {
    QString teacher, day, time, room;
};

// The 'am' and 'v' blocks of every year group, in stored order.
bool readSupervision(QList<Block>& blocks) {
    return readRows(QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum FROM SperrungLehrer "
                                   "WHERE Art IN ('am', 'v') ORDER BY rowid"),
                    {}, [&](const db::Query& q) {
                        blocks << Block{
                            q.text(QStringLiteral("LehrerKuerzel")), q.text(QStringLiteral("Tag")),
                            q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Raum"))};
                    });
}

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
            lines << line;
            continue;
        }
        qsizetype j = i;
        while (j + 1 < blocks.size() && same(blocks[j + 1].day, blocks[i].day) &&
               same(DatumZeit::Folgezeit(blocks[j].time, 1), blocks[j + 1].time) &&
               same(blocks[j + 1].room, blocks[j].room))
            ++j;
        line.dated = true;
        line.dayKey = dayKeyOf(blocks[i].day);
        line.day = longDay(blocks[i].day, false);
        line.from = blocks[i].time;
        line.to = DatumZeit::Folgezeit(blocks[j].time, 1);
        line.room = blocks[j].room;
        lines << line;
        i = j;
    }
    return lines;
}

DutyRow dutyRow(const ExamRecord& e, const ExamNames& names) {
    DutyRow row;
    if (e.isGroupHeader()) {
        row.examinee = names.memberNames(e).join(QStringLiteral(", "));
    } else {
        row.examinee = names.SchuelerName2(e.SchNummer);
    }
    row.subject = names.Fachname2(e.Fach);
    row.pf = QString::number(e.PrF);
    row.ref = e.Ref;
    row.korref = e.Korref;
    row.vors = e.Vors;
    row.dayKey = dayKeyOf(e.Tag);
    row.day = row.dayKey.isEmpty() ? e.Tag : row.dayKey;
    row.time = DatumZeit::Zeitkorrekt(e.Zeit);
    row.room = e.Raum;
    return row;
}

}  // namespace

bool teacherLetters(const OralSelection& s, QList<TeacherLetter>& letters) {
    letters.clear();
    QList<ExamRecord> exams;
    ExamNames names;
    QList<Block> blocks;
    if (!readExams(exams) || !names.read() || !readSupervision(blocks)) return false;

    QHash<QString, QList<Block>> blocksOf;
    for (const Block& b : blocks) blocksOf[b.teacher] << b;

    for (const QString& code : s.LehrerList.chosen()) {
        TeacherLetter letter;
        letter.code = code;
        QList<const ExamRecord*> duties;
        for (const ExamRecord& e : exams) {
            if (e.Ref != code && e.Korref != code && e.Vors != code) continue;
            letter.examSection = true;
            const bool row = e.PruefArt < 3 || e.isSequenceMember() || e.isGroupHeader();
            if (row && !e.Tag.isEmpty()) duties << &e;
        }
        std::stable_sort(duties.begin(), duties.end(), [](const auto* a, const auto* b) {
            return sortKey(a->Tag, DatumZeit::Zeitkorrekt(a->Zeit)) <
                   sortKey(b->Tag, DatumZeit::Zeitkorrekt(b->Zeit));
        });
        letter.supervision = supervisionLines(blocksOf.value(code));
        if (!letter.examSection && letter.supervision.isEmpty()) {
            letters << letter;
            continue;
        }
        letter.name = names.LehrerName(code);
        for (const ExamRecord* e : duties) letter.duties << dutyRow(*e, names);
        letters << letter;
    }
    return true;
}

void StartMitteilungLehrer(QPainter* gr, int left, const QString& teacherName, int& y,
                           int& tableTop) {
    const int L = left;
    const QString title =
        g.AbiOk ? QStringLiteral("Einsatz im mündlichen Abitur ") + QString::number(g.Jahr)
                : QStringLiteral("Einsatz in den Präsentationsprüfungen");
    Drucken::CntrPrinting(gr, L + 30, L + 550, y, title);
    Drucken::CntrPrinting(gr, L + 30, L + 550, y + 20, teacherName);
    gr->drawLine(QPointF(L + 30, y + 30), QPointF(L + 550, y + 30));
    tableTop = y + 30;
    const int h = y + 50;
    gr->drawText(QPointF(L + 35, h), QStringLiteral("Name, Vorname"));
    gr->drawText(QPointF(L + 195, h), QStringLiteral("Fach"));
    gr->drawText(QPointF(L + 292, h), QStringLiteral("PF"));
    Drucken::CntrPrinting(gr, L + 315, L + 352, h, QStringLiteral("Ref."));
    Drucken::CntrPrinting(gr, L + 352, L + 389, h, QStringLiteral("Korr."));
    Drucken::CntrPrinting(gr, L + 389, L + 426, h, QStringLiteral("Vors."));
    Drucken::CntrPrinting(gr, L + 431, L + 470, h, QStringLiteral("Tag"));
    Drucken::CntrPrinting(gr, L + 470, L + 510, h, QStringLiteral("Zeit"));
    Drucken::CntrPrinting(gr, L + 510, L + 550, h, QStringLiteral("Raum"));
    gr->drawLine(QPointF(L + 30, y + 55), QPointF(L + 550, y + 55));
    gr->drawLine(QPointF(L + 30, y + 57), QPointF(L + 550, y + 57));
    y += 57;
}

namespace {

class LetterPrinter {
  public:
    LetterPrinter(QPainter*& gr, int w, int h, const OralSelection& s)
        : g_(gr), w_(w), h_(h), T_(int(s.RandOben())), L_(int(s.RandLinks())), end_(h - 30) {}

    void start() {
        Drucken::SeiteEinrichten(g_, w_, h_);
        Drucken::Texteigenschaft(g_);
        Drucken::setTextSize(g_, 11);
        y_ = T_ + 30;
    }

    void letter(const TeacherLetter& l) {
        examTable_ = false;
        dayKey_.clear();
        if (l.examSection) examSection(l);
        if (!l.supervision.isEmpty()) supervisionSection(l);
    }

  private:
    void newPage(double size) {
        Drucken::neueSeite(g_, w_, h_);
        Drucken::Texteigenschaft(g_);
        Drucken::setTextSize(g_, size);
        y_ = T_ + 30;
    }

    void rule(int x1, int y1, int x2, int y2) { g_->drawLine(QPointF(x1, y1), QPointF(x2, y2)); }

    void setBold(bool on) {
        QFont f = g_->font();
        f.setBold(on);
        g_->setFont(f);
    }

    void columns(std::initializer_list<int> xs) {
        for (int x : xs) rule(L_ + x, top_, L_ + x, y_ + 2);
    }

    bool separates(const QString& key) const {
        return !key.isEmpty() && key != dayKey_ && !dayKey_.isEmpty();
    }

    void examSection(const TeacherLetter& l) {
        if (firstPage_)
            firstPage_ = false;
        else
            newPage(11);
        examTable_ = true;
        StartMitteilungLehrer(g_, L_, l.name, y_, top_);
        dayKey_.clear();
        int count = 0;
        int onPage = 0;
        for (const DutyRow& row : l.duties) {
            // Thirty-five rows a page, fewer when the page ends sooner.
            const int baseline = y_ + 20 + (separates(row.dayKey) ? 2 : 0);
            if (onPage == 35 || (onPage > 0 && baseline > end_)) {
                columns({30, 190, 310, 430, 550});
                newPage(11);
                StartMitteilungLehrer(g_, L_, l.name, y_, top_);
                onPage = 0;
            }
            ++count;
            ++onPage;
            if (!row.dayKey.isEmpty()) {
                if (separates(row.dayKey)) {
                    y_ += 2;
                    rule(L_ + 30, y_ + 2, L_ + 550, y_ + 2);
                }
                dayKey_ = row.dayKey;
            }
            y_ += 20;
            Drucken::SpacePrinting(g_, L_ + 35, y_, 150,
                                   QString::number(count) + QStringLiteral(". ") + row.examinee);
            Drucken::setTextSize(g_, 11);
            g_->drawText(QPointF(L_ + 195, y_), row.subject);
            g_->drawText(QPointF(L_ + 295, y_), row.pf);
            int x = 315;
            for (const QString* role : {&row.ref, &row.korref, &row.vors}) {
                setBold(role->compare(l.code, Qt::CaseInsensitive) == 0);
                Drucken::CntrPrinting(g_, L_ + x, L_ + x + 37, y_, *role);
                x += 37;
            }
            setBold(false);
            Drucken::CntrPrinting(g_, L_ + 430, L_ + 470, y_, row.day);
            Drucken::CntrPrinting(g_, L_ + 470, L_ + 510, y_, row.time);
            Drucken::CntrPrinting(g_, L_ + 510, L_ + 550, y_, row.room);
            rule(L_ + 30, y_ + 2, L_ + 550, y_ + 2);
        }
        columns({30, 190, 310, 430, 550});
        y_ += 28;
    }

    void supervisionHead(const TeacherLetter& l) {
        const int y0 = y_;
        Drucken::CntrPrinting(g_, L_ + 30, L_ + 550, y0,
                              QStringLiteral("Aufsicht Vorbereitungsräume bzw. zusätzliche "
                                             "Aufsichtbereiche"));
        Drucken::CntrPrinting(g_, L_ + 30, L_ + 550, y0 + 20, l.name);
        rule(L_ + 120, y0 + 30, L_ + 450, y0 + 30);
        top_ = y0 + 30;
        g_->drawText(QPointF(L_ + 125, y0 + 50), QStringLiteral("Tag"));
        Drucken::CntrPrinting(g_, L_ + 250, L_ + 290, y0 + 50, QStringLiteral("von"));
        Drucken::CntrPrinting(g_, L_ + 300, L_ + 350, y0 + 50, QStringLiteral("bis"));
        Drucken::CntrPrinting(g_, L_ + 350, L_ + 450, y0 + 50, QStringLiteral("Raum"));
        rule(L_ + 120, y0 + 55, L_ + 450, y0 + 55);
        rule(L_ + 120, y0 + 57, L_ + 450, y0 + 57);
        y_ = y0 + 57;
    }

    void supervisionSection(const TeacherLetter& l) {
        double size = Drucken::textSize(g_);
        const auto firstBaseline = [&] {
            return y_ + 77 + (separates(l.supervision.first().dayKey) ? 2 : 0);
        };
        if (!firstPage_ && !examTable_) {
            newPage(12);
            size = 12;
        } else {
            firstPage_ = false;
            // A section whose head and first row would pass the page end begins a new page.
            if (firstBaseline() > end_) {
                newPage(12);
                size = 12;
            }
        }
        supervisionHead(l);
        int onPage = 0;
        for (const SupervisionLine& line : l.supervision) {
            if (onPage > 0 && y_ + 20 + (separates(line.dayKey) ? 2 : 0) > end_) {
                columns({120, 250, 300, 350, 450});
                newPage(size);
                supervisionHead(l);
                onPage = 0;
            }
            ++onPage;
            y_ += 20;
            if (line.dated) {
                if (separates(line.dayKey)) {
                    y_ += 2;
                    rule(L_ + 120, y_ + 2, L_ + 450, y_ + 2);
                }
                dayKey_ = line.dayKey;
                g_->drawText(QPointF(L_ + 125, y_), line.day);
                Drucken::CntrPrinting(g_, L_ + 250, L_ + 300, y_, line.from);
                Drucken::CntrPrinting(g_, L_ + 300, L_ + 350, y_, line.to);
                Drucken::CntrPrinting(g_, L_ + 350, L_ + 450, y_, line.room);
            }
            rule(L_ + 120, y_ + 2, L_ + 450, y_ + 2);
        }
        columns({120, 250, 300, 350, 450});
    }

    QPainter*& g_;
    int w_, h_, T_, L_;
    int end_;  // the lowest baseline of a row
    int y_ = 0;
    int top_ = 0;
    bool firstPage_ = true;
    bool examTable_ = false;
    QString dayKey_;
};

}  // namespace

void DruckeMittLehrer(QPainter*& gr, int pageWidth, int pageHeight, const OralSelection& s) {
    QList<TeacherLetter> letters;
    teacherLetters(s, letters);
    LetterPrinter printer(gr, pageWidth, pageHeight, s);
    printer.start();
    for (const TeacherLetter& l : letters) printer.letter(l);
}

}  // namespace printing
