#include "printing/WrittenLetters.h"

#include "printing/GermanDate.h"
#include "printing/PainterText.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/Lookups.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <algorithm>
#include <cmath>

using globalsModule::g;

namespace printing {

namespace {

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

bool readStartTime(QString& sBeginn) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT sBeginn FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {g.Jhrg});
    if (q.next()) sBeginn = q.text(QStringLiteral("sBeginn"));
    if (q.isValid() && q.ok()) return true;
    reportReadFailure();
    return false;
}

Exam examOf(const CourseRow* c, const QString& sBeginn) {
    if (!c) return {};
    Exam e;
    e.day = c->day.trimmed();
    e.time = c->time.trimmed();
    e.printedTime = e.time.isEmpty() ? sBeginn : e.time;
    e.subject = c->subject.trimmed();
    e.room = c->room.trimmed();
    const QDate date = DatumZeit::readDay(e.day);
    const QString day = date.isValid() ? DatumZeit::dayText(date) : e.day;
    if (!e.day.isEmpty()) e.key = day.mid(3, 2) + day.left(2);
    return e;
}

bool readLetters(const WrittenSelection& s, QList<Letter>& letters, PrintNames& names) {
    QList<StudentRow> students;
    QList<CourseRow> courses;
    QString sBeginn;
    if (!readStudents(students) || !readCourses(courses) || !readStartTime(sBeginn)) return false;
    QHash<qint64, const StudentRow*> studentOf;
    for (const StudentRow& st : students)
        if (!studentOf.contains(st.number)) studentOf.insert(st.number, &st);
    QHash<qint64, const CourseRow*> courseOf;
    for (const CourseRow& c : courses)
        if (!courseOf.contains(c.number)) courseOf.insert(c.number, &c);

    QStringList subjects;
    for (const QString& number : s.SchuelerList.chosen()) {
        const StudentRow* st = studentOf.value(qint64(std::trunc(number.toDouble())));
        if (!st) continue;
        Letter letter;
        letter.name =
            globalsModule::studentName(globalsModule::NameFormat::SchName, st->name, st->firstName);
        for (qint64 course : st->courses) letter.exams << examOf(courseOf.value(course), sBeginn);
        std::sort(letter.exams.begin(), letter.exams.end(),
                  [](const Exam& a, const Exam& b) { return a.joined() < b.joined(); });
        for (const Exam& e : letter.exams)
            if (!e.day.isEmpty()) subjects << e.subject;
        letters << letter;
    }
    return names.read(subjects, {});
}

class LetterPainter {
  public:
    LetterPainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s,
                  const PrintNames& names)
        : g_(gr),
          width_(pageWidth),
          height_(pageHeight),
          L(int(s.RandLinks())),
          T(int(s.RandOben())),
          s_(s),
          names_(names) {}

    void start() {
        Drucken::SeiteEinrichten(g_, width_, height_);
        Drucken::Texteigenschaft(g_);
        Drucken::setTextSize(g_, 12);
        y_ = T + 30;
    }

    void letter(const Letter& l) {
        if (counter_ == 2) newPage();
        ++counter_;
        Drucken::setTextSize(g_, 12);
        QString title;
        if (!g.Schule.isEmpty()) title = g.Schule + QStringLiteral("  -  ");
        title += g.AbiOk ? QStringLiteral("Schriftliche Prüfungen im Abitur ")
                         : QStringLiteral("Schriftliche Prüfungen ");
        title += QString::number(g.Jahr);
        Drucken::CntrPrinting(g_, L + 30, L + 550, y_, title);
        if (s_.CheckLogo) globalsModule::logodruck(g_, y_, 40);
        y_ += 36;
        setBold(g_, true);
        Drucken::CntrPrinting(g_, L + 30, L + 550, y_, l.name);
        y_ += 36;
        setBold(g_, false);
        text(g_, L + 50, y_, QStringLiteral("Fach"));
        Drucken::CntrPrinting(g_, L + 180, L + 300, y_, QStringLiteral("Tag"));
        Drucken::CntrPrinting(g_, L + 300, L + 380, y_, QStringLiteral("Zeit"));
        Drucken::CntrPrinting(g_, L + 400, L + 520, y_, QStringLiteral("Prüfungsraum"));
        y_ += 5;
        line(g_, L + 30, y_, L + 550, y_);
        for (const Exam& e : l.exams) {
            if (e.day.isEmpty()) continue;
            const QDate date = DatumZeit::readDay(e.day);
            const QString day = date.isValid() ? longDateWithoutYear(date) : e.day;
            y_ += 20;
            text(g_, L + 50, y_, names_.Fachname(e.subject));
            Drucken::CntrPrinting(g_, L + 180, L + 300, y_, day);
            Drucken::CntrPrinting(g_, L + 300, L + 380, y_,
                                  DatumZeit::Zeitkorrekt(e.printedTime) + QStringLiteral(" Uhr"));
            Drucken::CntrPrinting(g_, L + 400, L + 520, y_, e.room);
        }
        y_ += 30;
        Drucken::setTextSize(g_, 10);
        text(g_, L + 50, y_,
             g.AbiOk ? QStringLiteral(
                           "Bitte melden Sie sich rechtzeitig vor Prüfungsbeginn im Prüfungsraum.")
                     : QStringLiteral(
                           "Bitte melde Dich rechtzeitig vor Prüfungsbeginn im Prüfungsraum."));
        if (!s_.Zusatztext1.isEmpty()) extraText();
        y_ += 16;
        if (y_ > end()) {
            newPage();
            counter_ = 1;
        }
        Drucken::setTextSize(g_, 12);
        text(g_, L + 50, y_,
             g.AbiOk ? QStringLiteral("Wir wünschen Ihnen viel Erfolg bei den Prüfungen!")
                     : QStringLiteral("Wir wünschen Dir viel Erfolg bei den Prüfungen!"));
        if (s_.CheckKopie1) {
            ++counter_;
            return;
        }
        // The next letter shares the page only when it cannot overlap this one.
        const int middle = int(std::trunc(height_ / 2.0 + T));
        if (counter_ == 1 && y_ <= middle - 30)
            y_ = middle;
        else
            counter_ = 2;
    }

  private:
    int end() const { return height_ - 30; }

    void newPage() {
        Drucken::neueSeite(g_, width_, height_);
        Drucken::Texteigenschaft(g_);
        Drucken::setTextSize(g_, 12);
        counter_ = 0;
        y_ = T + 30;
    }

    void extraText() {
        y_ += 24;
        qint64 k = 0;
        const QList<globalsModule::WrappedLine> lines =
            globalsModule::WrapLines(g_, s_.Zusatztext1, 480, k);
        const int first = y_ - 6;
        if (lines.isEmpty() || first + lines.last().baseline <= end()) {
            qint64 counted = 0;
            globalsModule::WrapText(g_, s_.Zusatztext1, counted, y_, L + 50, 480);
            y_ += int((k + 2) * 11);
            return;
        }
        // Too long for the rest of the page: line by line, on at the top of a new page.
        double offset = first;
        double last = first;
        for (const globalsModule::WrappedLine& l : lines) {
            double baseline = offset + l.baseline;
            if (baseline > end()) {
                newPage();
                counter_ = 1;  // this letter goes on here
                Drucken::setTextSize(g_, 10);
                offset = T + 30 - l.baseline;
                baseline = T + 30;
            }
            g_->drawText(QPointF(L + 50, baseline), l.text);
            last = baseline;
        }
        y_ = int(std::ceil(last)) + 2 * 11;
    }

    QPainter*& g_;
    int width_;
    int height_;
    const int L;
    const int T;
    const WrittenSelection& s_;
    const PrintNames& names_;
    int counter_ = 0;
    int y_ = 0;
};

}  // namespace

void DruckeSch(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s) {
    QList<Letter> letters;
    PrintNames names;
    const bool read = readLetters(s, letters, names);
    LetterPainter painter(gr, pageWidth, pageHeight, s, names);
    painter.start();
    if (!read) return;
    for (const Letter& l : letters) painter.letter(l);
}

}  // namespace printing
