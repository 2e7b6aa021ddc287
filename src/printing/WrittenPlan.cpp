#include "printing/WrittenPlan.h"

#include "printing/PainterText.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
#include <algorithm>

using globalsModule::g;

namespace printing {

namespace {

struct PlanDay {
    QDate date;
    QString text;                     // dd.MM.yyyy
    bool hasCourses = false;          // in any room
    QList<QList<CourseRow>> courses;  // per written-exam room, in stored order
};

struct PlanData {
    QStringList rooms;
    QStringList areas;
    QStringList times;
    QList<PlanDay> days;
    QList<BlockRow> blocks;          // 'as' and 'ap' of every year group on the days
    QHash<QString, QString> leader;  // room + '\n' + day -> the first SLtng row's SL
    PrintNames names;
};

QString roomDay(const QString& room, const QString& day) {
    return room + QLatin1Char('\n') + day;
}

bool readLeaders(const QStringList& days, QHash<QString, QString>& leader) {
    if (days.isEmpty()) return true;
    QStringList marks;
    QVariantList values;
    for (const QString& day : days) {
        marks << QStringLiteral("?");
        values << day;
    }
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT Tag, Raum, SL FROM SLtng WHERE Tag IN (%1) ORDER BY rowid")
            .arg(marks.join(QStringLiteral(", "))),
        values);
    while (q.next()) {
        const QString key = roomDay(q.text(QStringLiteral("Raum")), q.text(QStringLiteral("Tag")));
        if (!leader.contains(key)) leader.insert(key, q.text(QStringLiteral("SL")));
    }
    if (q.isValid() && q.ok()) return true;
    reportReadFailure();
    return false;
}

bool readPlan(const WrittenSelection& s, PlanData& d) {
    for (qint64 i = 0; i <= g.sRaumAnz && i < g.sRaum.size(); ++i) d.rooms << g.sRaum[i];
    for (const QString& area : g.asRaum)
        if (!area.isEmpty()) d.areas << area;
    for (const QString& time : g.ZeitenA)
        if (!time.isEmpty()) d.times << time;

    QStringList dayTexts;
    for (const QString& listed : s.ListTage.texts) {
        const QDate date = DatumZeit::readDay(listed);
        if (!date.isValid()) continue;  // passed over
        PlanDay day;
        day.date = date;
        day.text = DatumZeit::dayText(date);
        day.courses.resize(d.rooms.size());
        d.days << day;
        dayTexts << day.text;
    }

    QList<CourseRow> courses;
    if (!readCourses(courses)) return false;
    QStringList subjects;
    for (PlanDay& day : d.days) {
        for (const CourseRow& c : courses) {
            if (c.day != day.text) continue;
            day.hasCourses = true;
            for (qsizetype i = 0; i < d.rooms.size(); ++i) {
                if (c.room != d.rooms[i]) continue;
                day.courses[i] << c;
                subjects << c.subject;
            }
        }
    }
    if (!readSupervisionsOn(dayTexts, d.blocks)) return false;
    if (g.AbiOk && !readLeaders(dayTexts, d.leader)) return false;
    return d.names.read(subjects, {});
}

// Draws the plan from the data read.
class PlanPainter {
  public:
    PlanPainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s,
                const PlanData& d)
        : g_(gr),
          width_(pageWidth),
          height_(pageHeight),
          L(int(s.RandLinks())),
          T(int(s.RandOben())),
          d_(d) {}

    void draw() {
        Drucken::SeiteEinrichten(g_, width_, height_);
        Drucken::Texteigenschaft(g_);
        limit_ = height_ - 40;
        top_ = T + 40;
        head();
        for (const PlanDay& day : d_.days) drawDay(day);
        // The legend stays on the page with the last grid.
        if (full()) pageBreak(r_ - 1);
        gridLines(r_ - 1);
        footer();
    }

  private:
    void size(double points) { Drucken::setTextSize(g_, points); }
    bool full() const { return Y0_ + r_ * H_ + 20 > limit_; }
    int rowY() const { return Y0_ + r_ * H_; }

    // The page head with the column heads (GesamtTitel).
    void head() {
        const qint64 fs = g.FontSize;
        setBold(g_, false);
        size(fs + 4);
        text(g_, L + 20, T + 20,
             (g.AbiOk ? QStringLiteral("Schriftliche Abiturprüfungen ")
                      : QStringLiteral("Schriftliche Prüfungen ")) +
                 QString::number(g.Jahr) + QStringLiteral(" - ") + g.Schule);
        size(fs + 2);
        line(g_, L + 20, T + 40, L + 546, T + 40);
        text(g_, L + 30, T + 70, QStringLiteral("Tag"));
        Drucken::CntrPrinting(g_, L + 97, L + 146, T + 70, QStringLiteral("Raum"));
        text(g_, L + 152, T + 70, QStringLiteral("Kurs"));
        Drucken::CntrPrinting(g_, L + 380, L + 546, T + 56, QStringLiteral("Aufsichten"));
        size(fs);
        Drucken::CntrPrinting(g_, L + 264, L + 293, T + 70, QStringLiteral("Ref."));
        Drucken::CntrPrinting(g_, L + 293, L + 330, T + 70, QStringLiteral("Prfl."));
        Drucken::CntrPrinting(g_, L + 330, L + 355, T + 70, QStringLiteral("Stdn"));
        if (g.AbiOk) Drucken::CntrPrinting(g_, L + 355, L + 380, T + 70, QStringLiteral("SL"));
        size(8);
        for (int k = 0; k < d_.times.size(); ++k)
            Drucken::CntrPrinting(g_, L + 379 + 24 * k, L + 403 + 24 * k, T + 70,
                                  withoutLeadingZero(d_.times[k]));
        size(fs);
        line(g_, L + 20, T + 75, L + 546, T + 75);
        line(g_, L + 20, T + 77, L + 546, T + 77);
        Y0_ = T + 80;
        r_ = 1;
        H_ = int(textHeight(g_) + 5);
    }

    // The grid lines of a page down to row `rows` (GesamtEndlinien).
    void gridLines(int rows) {
        const int bottom = Y0_ + rows * H_;
        for (int x : {20, 97, 146, 264, 293, 330, 355, 380, 546})
            line(g_, L + x, top_, L + x, bottom);
        line(g_, L + 20, bottom, L + 546, bottom);
    }

    void pageBreak(int rows) {
        gridLines(rows);
        Drucken::neueSeite(g_, width_, height_);
        head();
        dayHeaderFlag_ = true;
        roomHeadFlag_ = true;
        courseRows_ = 0;
    }

    static QString withoutLeadingZero(const QString& time) {
        return time.startsWith(QLatin1Char('0')) ? time.mid(1) : time;
    }

    void dayHeader(const PlanDay& day) {
        Drucken::drawstring1(g_, DatumZeit::WoTag(day.date), L + 30, rowY());
        Drucken::drawstring1(g_, day.text.left(6), L + 30, int(Y0_ + g.FontSize + 2 + r_ * H_));
    }

    // The supervisor under each supervision time: the last block read at that time.
    void supervisors(const QList<const BlockRow*>& blocks) {
        QStringList cells(d_.times.size());
        for (const BlockRow* b : blocks) {
            const double value = DatumZeit::hhmmValue(b->time);
            for (int k = 0; k < d_.times.size(); ++k)
                if (DatumZeit::hhmmValue(d_.times[k]) == value) cells[k] = b->teacher;
        }
        for (int k = 0; k < cells.size(); ++k)
            if (!cells[k].isEmpty())
                Drucken::CntrPrinting1(g_, L + 379 + 24 * k, L + 403 + 24 * k, rowY(), cells[k]);
    }

    QList<const BlockRow*> blocksOf(const QString& room, const QString& day,
                                    const QString& kind) const {
        QList<const BlockRow*> found;
        for (const BlockRow& b : d_.blocks)
            if (b.room == room && b.day == day && b.kind == kind) found << &b;
        return found;
    }

    void drawDay(const PlanDay& day) {
        roomHeadFlag_ = true;
        bool roomSeen = false;
        courseRows_ = 0;
        if (!day.hasCourses) return;
        dayHeader(day);
        for (qsizetype i = 0; i < d_.rooms.size(); ++i) {
            const QList<CourseRow>& courses = day.courses[i];
            if (courses.isEmpty()) continue;
            roomSeen = true;
            if (!roomHeadFlag_)
                Drucken::drawline1(g_, L + 97, Y0_ + 4 + (r_ - 1) * H_, L + 546,
                                   Y0_ + 4 + (r_ - 1) * H_);
            roomHeadFlag_ = true;
            for (const CourseRow& c : courses) {
                if (dayHeaderFlag_) {
                    dayHeader(day);
                    dayHeaderFlag_ = false;
                }
                if (roomHeadFlag_) {
                    roomHead(d_.rooms[i], day.text);
                    roomHeadFlag_ = false;
                }
                courseRow(c);
                ++courseRows_;
                ++r_;
                if (full()) pageBreak(r_);
            }
        }

        bool firstArea = true;
        for (const QString& area : d_.areas) {
            QList<const BlockRow*> blocks = blocksOf(area, day.text, QStringLiteral("as"));
            if (blocks.isEmpty()) continue;
            std::stable_sort(
                blocks.begin(), blocks.end(),
                [](const BlockRow* a, const BlockRow* b) { return a->time < b->time; });
            if (full()) pageBreak(r_);
            const int above = Y0_ + (r_ - 1) * H_;
            if (firstArea) {
                Drucken::drawline1(g_, L + 97, above + 6, L + 546, above + 6);
                firstArea = false;
            }
            Drucken::drawline1(g_, L + 97, above + 4, L + 546, above + 4);
            Drucken::drawstring1(g_, area, L + 152, rowY());
            Drucken::CntrPrinting1(g_, L + 97, L + 146, rowY(), QStringLiteral("Aufsicht"));
            supervisors(blocks);
            ++r_;
        }

        if (roomSeen) {
            --r_;
            Y0_ += 6;
        }
        if (courseRows_ == 1) ++r_;
        if (!dayHeaderFlag_ && full()) pageBreak(r_);
        if (dayHeaderFlag_) {
            dayHeaderFlag_ = false;
        } else {
            Drucken::drawline1(g_, L + 20, rowY(), L + 546, rowY());
            Drucken::drawline1(g_, L + 20, rowY() + 2, L + 546, rowY() + 2);
        }
        ++r_;
    }

    void roomHead(const QString& room, const QString& day) {
        if (g.AbiOk) {
            const QString leader = d_.leader.value(roomDay(room, day));
            if (!leader.isEmpty()) Drucken::CntrPrinting1(g_, L + 355, L + 380, rowY(), leader);
        }
        Drucken::SpacePrinting1(g_, L + 99, rowY(), 44, room);
        supervisors(blocksOf(room, day, QStringLiteral("ap")));
    }

    void courseRow(const CourseRow& c) {
        Drucken::SpacePrinting1(g_, L + 154, rowY(), 111,
                                c.kind + QLatin1Char(' ') + d_.names.Fachname(c.subject) +
                                    QLatin1Char(' ') + c.designation);
        Drucken::CntrPrinting1(g_, L + 264, L + 293, rowY(), c.teacher);
        Drucken::CntrPrinting1(g_, L + 293, L + 330, rowY(), QString::number(c.examinees));
        Drucken::CntrPrinting1(g_, L + 330, L + 355, rowY(), QString::number(c.hours));
    }

    void footer() {
        const int y = int(Y0_ + g.FontSize + r_ * H_);
        setBold(g_, true);
        Drucken::drawstring1(g_, QStringLiteral("Aufsichtszeiten:"), L + 30, y);
        setBold(g_, false);
        for (int k = 0; k < d_.times.size(); ++k)
            Drucken::drawstring1(
                g_,
                QString::number(k + 1) + QStringLiteral(".: ") + withoutLeadingZero(d_.times[k]),
                L + 120 + 58 * k, y);
    }

    QPainter*& g_;
    int width_;
    int height_;
    const int L;
    const int T;
    const PlanData& d_;
    int limit_ = 0;
    int top_ = 0;
    int Y0_ = 0;
    int r_ = 1;
    int H_ = 0;
    bool dayHeaderFlag_ = false;
    bool roomHeadFlag_ = true;
    int courseRows_ = 0;
};

}  // namespace

void DruckeGesamt(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s) {
    PlanData d;
    if (!readPlan(s, d)) {
        Drucken::SeiteEinrichten(gr, pageWidth, pageHeight);
        return;
    }
    PlanPainter(gr, pageWidth, pageHeight, s, d).draw();
}

}  // namespace printing
