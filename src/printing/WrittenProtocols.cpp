/*
 * Builds one document for each pair of room and day, made of the parts ticked in the selection:
 * minutes with absence sheet, seating plan, student list and cover sheet. DruckeProtok first reads
 * the data of the whole pass; protocolOf then picks out what a pair needs and collects the codes
 * whose names will be printed, so the names are read once, after the last pair. The documents
 * share that data through Pass and draw later with a ProtocolPainter each. Within the painter, y_
 * carries the position from one step to the next, and printed_ tells a part whether it must turn
 * the page first.
 */
#include "printing/WrittenProtocols.h"

#include "printing/GermanDate.h"
#include "printing/PageFlow.h"
#include "printing/PairReads.h"
#include "printing/PrintReads.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

using globalsModule::g;

namespace printing {

namespace {

// What every pair of a pass draws from, read once for all of them.
struct Pass {
    // The painter keeps references to both members, so the shared pointer in ProtocolData has to
    // hold them for as long as a document can be drawn.
    PairReads reads;
    PrintNames names;
};

// What one pair prints. pass is still empty when protocolOf returns; DruckeProtok sets it once the
// names are read, and the painter's constructor dereferences it.
struct ProtocolData {
    QString headingDate;
    QList<CourseRow> courses;
    QStringList supervisors;  // the room supervisor at each supervision time
    int last = 0;             // the last time with a supervisor; 0 when there is none
    std::shared_ptr<const Pass> pass;
};

// True for an empty code and for a code that starts with "Ref" in upper or lower case, such as
// "Ref." or "REF".
bool isPlaceholder(const QString& code) {
    return code.isEmpty() || code.left(3).compare(QStringLiteral("Ref"), Qt::CaseInsensitive) == 0;
}

using DayRoom = std::pair<QString, QString>;

// The room supervisions ('ap', of every year group) on the pairs' days, by day and room, each
// in stored order.
[[nodiscard]] std::optional<QHash<DayRoom, QList<BlockRow>>> readRoomSupervisions(
    const QList<RoomDay>& pairs) {
    QStringList days;
    for (const RoomDay& pair : pairs) {
        const QString day = PairReads::queryDay(pair.day);
        // Several rooms often share a day, so a day is asked for once; a pair whose day gives no
        // query text adds nothing.
        if (!day.isEmpty() && !days.contains(day)) days << day;
    }
    const std::optional<QList<BlockRow>> blocks = readSupervisionsOn(days);
    if (!blocks) return std::nullopt;
    QHash<DayRoom, QList<BlockRow>> byRoom;
    for (const BlockRow& b : *blocks)
        if (b.kind == QLatin1String("ap")) byRoom[{b.day, b.room}] << b;
    return byRoom;
}

// A pair's courses and supervisors, and the names its parts print, looked up as the parts look
// them up, added to the codes of the pass.
ProtocolData protocolOf(const WrittenSelection& s, const RoomDay& pair, const PairReads& reads,
                        const QHash<DayRoom, QList<BlockRow>>& supervisions, QStringList& subjects,
                        QStringList& teachers) {
    // The codes added below must match the lookups in minutes, studentList and coverSheet. A part
    // that prints a further name needs its code added here, because the names are read from these
    // lists alone.
    ProtocolData d;
    const QDate date = DatumZeit::readDay(pair.day);
    // A day text that is no date is still printed as it stands in the headings, although the pair
    // then has no courses and no supervisors.
    d.headingDate = date.isValid() ? longDate(date) : pair.day;
    // A day text that is no date selects nothing.
    if (date.isValid()) {
        d.courses = reads.courses(pair);
        // One entry for each supervision time that is not empty, in the order of g.ZeitenA; the
        // index k in supervisors is the index in this list.
        QList<double> times;
        for (const QString& time : g.ZeitenA)
            if (!time.isEmpty()) times << DatumZeit::hhmmValue(time);
        d.supervisors = QStringList(times.size());
        for (const BlockRow& b : supervisions.value({PairReads::queryDay(pair.day), pair.room})) {
            const double value = DatumZeit::hhmmValue(b.time);
            // Times are compared by value, not by text. The loop does not stop at a match, and a
            // later block at the same time replaces an earlier one.
            for (qsizetype k = 0; k < times.size(); ++k)
                if (times[k] == value) d.supervisors[k] = b.teacher;
        }
    }
    // Ends at the highest index with a supervisor. With codes at indexes 0 and 3 last is 3, so the
    // minutes print four rows and those for 1 and 2 have no code.
    for (qsizetype k = 0; k < d.supervisors.size(); ++k)
        if (!d.supervisors[k].isEmpty()) d.last = int(k);

    for (const CourseRow& c : d.courses) subjects << c.subject;
    if (s.CheckProto) {
        for (int k = 0; k <= d.last && k < d.supervisors.size(); ++k) {
            // Follows the choice in minutes: a placeholder at the first time becomes the course
            // teacher's name when there is one course. With several courses their bare codes are
            // printed, which need no name.
            if (k == 0 && isPlaceholder(d.supervisors[0])) {
                if (d.courses.size() == 1) teachers << d.courses[0].teacher;
            } else {
                teachers << d.supervisors[k];
            }
        }
        // Without any supervision time the loop above does not run, but minutes still prints a
        // first row and names the teacher of a single course there.
        if (d.supervisors.isEmpty() && d.courses.size() == 1) teachers << d.courses[0].teacher;
    }
    if (s.CheckSchuel)
        for (const CourseRow& c : d.courses) teachers << c.teacher;
    return d;
}

// Draws the parts of one pair. It refers to the ProtocolData it is given instead of copying it, so
// that must outlive the painter.
class ProtocolPainter {
  public:
    ProtocolPainter(QPainter*& gr, int pageWidth, int pageHeight, const WrittenSelection& s,
                    const RoomDay& pair, const ProtocolData& d)
        : f_(gr, pageWidth, pageHeight, pageHeight - 40, int(s.RandOben()) + 20),
          L(int(s.RandLinks())),
          T(int(s.RandOben())),
          fs_(double(g.FontSize)),
          room_(pair.room),
          d_(d),
          names_(d.pass->names),
          reads_(d.pass->reads) {}

    // The first pair starts the document; a later one goes on on the page it is given.
    void begin(bool first) {
        // The pairs follow each other in one print run, so start belongs to the first alone.
        if (first)
            f_.start(fs_);
        else
            f_.resume(fs_);
        f_.g()->setPen(QPen(Qt::black, double(g.PenW)));
    }

    void minutes() {
        printed_ = true;
        f_.bold(true);
        size(fs_ + 4);
        y_ = T + 20;
        f_.centred(L + 20, L + 540, y_, QStringLiteral("Niederschrift"));
        // The line height is taken while the large bold size is set; both steps to the following
        // heading lines use it.
        const int h = int(f_.lineHeight());
        y_ += h;
        f_.centred(L + 20, L + 540, y_,
                   g.AbiOk ? QStringLiteral("über die schriftliche Abiturprüfung")
                           : QStringLiteral("über die schriftliche Prüfung"));
        y_ += h;
        size(fs_ + 2);
        f_.centred(L + 20, L + 540, y_, d_.headingDate + QStringLiteral("  Raum: ") + room_);
        f_.bold(false);
        if (g.AbiOk) instructions();

        courseTableHead();
        QStringList texts;
        QString teachers;
        for (const CourseRow& c : d_.courses) {
            // At least one row stands under a table head before the page may turn, so a page never
            // carries a head alone.
            if (rows_ > 0 && y_ + 3 > f_.end()) continueCourseTable();
            const QString course = courseText(c, names_.Fachname2(c.subject));
            texts << course;
            // Collects codes as ", AB, CD"; the leading comma and blank are cut off below. With
            // one course the result is exactly its code, which is why it can be looked up as a
            // name there.
            teachers += QStringLiteral(", ") + c.teacher;
            f_.cell(L + 25, L + 248, y_, course);
            f_.cell(L + 250, L + 282, y_, QLatin1Char('(') + c.teacher + QLatin1Char(')'));
            f_.line(L + 20, y_ + 3, L + 546, y_ + 3);
            y_ += 20;
            ++rows_;
        }
        // y_ is already one row past the last course, so the table closes with a blank row.
        // Without courses that blank row is the whole table.
        if (rows_ > 0 && y_ + 3 > f_.end()) continueCourseTable();
        f_.line(L + 20, y_ + 3, L + 546, y_ + 3);
        for (int x : {20, 280, 420, 546}) f_.line(L + x, top_, L + x, y_ + 3);
        y_ += 20;

        if (g.AbiOk) {
            for (const QString& course : texts) envelopeLine(course);
            y_ += 2;
        }

        // Keeps the head and the first row together: 18 to the head's text, 2 on, 20 to the row
        // and 3 to its rule make 43, and the 48 asked for here covers them.
        if (y_ + 18 + 7 + 20 + 3 > f_.end()) continuedPage();
        supervisionHead();
        if (teachers.startsWith(QLatin1Char(','))) teachers.remove(0, 2);
        // Runs at least once, since last is 0 when there is no supervisor. The index is therefore
        // checked before supervisors is read.
        for (int k = 0; k <= d_.last; ++k) {
            if (rows_ > 0 && y_ + 20 + 3 > f_.end()) {
                // y_ still stands on the last row drawn, so the lines can close the table before
                // the page turns.
                supervisionLines();
                continuedPage();
                supervisionHead();
            }
            y_ += 20;
            const QString entry = k < d_.supervisors.size() ? d_.supervisors[k] : QString();
            QString name;
            if (k == 0 && isPlaceholder(entry))
                name = d_.courses.size() == 1 ? names_.LehrerName(teachers) : teachers;
            else
                name = names_.LehrerName(entry);
            f_.cell(L + 25, L + 278, y_, name);
            f_.line(L + 20, y_ + 3, L + 546, y_ + 3);
            ++rows_;
        }
        supervisionLines();
    }

    void absenceSheet() {
        // Goes on below the minutes from the y_ they leave, so it must be called right after them.
        // With less than 300 units left it takes a page of its own, which needs the heading.
        if (f_.end() - 300 < y_) {
            newPage();
            sheetHeading();
        }
        y_ += 20;
        f_.line(L + 20, y_, L + 546, y_);
        y_ += 12;
        size(fs_);
        f_.text(L + 25, y_, QStringLiteral("Vorübergehendes Verlassen des Raumes"));
        // The inner lines start just below the title; the outer ones start 14 higher, at the rule
        // above it, because the title stands 12 under that rule and columnTop 2 under the title.
        const int columnTop = y_ + 2;
        y_ += 10;
        size(10);
        for (int k = 0; k < 3; ++k) {
            f_.text(L + 25 + 175 * k, y_, QStringLiteral("SchülerIn"));
            f_.centred(L + 115 + 175 * k, L + 155 + 175 * k, y_, QStringLiteral("von"));
            f_.centred(L + 155 + 175 * k, L + 195 + 175 * k, y_, QStringLiteral("bis"));
        }
        f_.line(L + 20, y_ + 3, L + 546, y_ + 3);
        f_.line(L + 20, y_ + 5, L + 546, y_ + 5);
        int bottom = y_ + 5;
        y_ += 22;
        // Fills the rest of the page with blank rows 18 apart. bottom keeps the last rule drawn,
        // so that the vertical lines end there and not at the y_ of a row that no longer fits.
        while (y_ <= f_.end() - 40) {
            f_.line(L + 20, y_, L + 546, y_);
            bottom = y_;
            y_ += 18;
        }
        f_.line(L + 20, columnTop - 14, L + 20, bottom);
        f_.line(L + 546, columnTop - 14, L + 546, bottom);
        for (int k = 0; k < 3; ++k) {
            f_.line(L + 115 + 175 * k, columnTop, L + 115 + 175 * k, bottom);
            f_.line(L + 155 + 175 * k, columnTop, L + 155 + 175 * k, bottom);
        }
        // The double line separates neighbouring groups of columns, so the third group has none;
        // the outer line at 546 closes it.
        for (int k = 0; k < 2; ++k) {
            f_.line(L + 195 + 175 * k, columnTop, L + 195 + 175 * k, bottom);
            f_.line(L + 197 + 175 * k, columnTop, L + 197 + 175 * k, bottom);
        }
    }

    void seatingPlan() {
        partStart();
        printed_ = true;
        const QString title =
            g.AbiOk ? QStringLiteral("Abiturprüfung - ") : QStringLiteral("Prüfung - ");
        pageHeading(title);
        y_ = T + 40;
        size(fs_ + 2);
        f_.text(L + 20, y_, QStringLiteral("Sitzplan :"));
        y_ += 14;
        size(fs_);
        f_.text(L + 20, y_,
                QStringLiteral(
                    "(Bei vorzeitiger Abgabe der Prüfungsarbeit bitte hier die Zeit notieren)"));
        y_ += 22;
        int rowsHere = 0;
        for (int r = 0; r < 7; ++r) {
            // A row of desks is 57 high and the rows are 80 apart. From y_ at T + 76 the seventh
            // row ends at T + 76 + 480 + 57 = T + 613; on a shorter page the remaining rows go to
            // a new one.
            if (rowsHere > 0 && y_ + 80 * rowsHere + 57 > f_.end()) {
                newPage();
                pageHeading(title);
                y_ = T + 40;
                rowsHere = 0;
            }
            // The rectangles go straight to the QPainter and not through the page flow, so the
            // loop has to check for a stopped printer itself.
            for (int j = 0; j < 4 && !f_.stopped(); ++j)
                f_.g()->drawRoundedRect(QRectF(L + 20 + 136 * j, y_ + 80 * rowsHere, 120, 57), 3,
                                        3);
            ++rowsHere;
        }
        y_ += 80 * rowsHere + 12;
        if (y_ + 5 * 18 > f_.end()) {
            newPage();
            pageHeading(title);
            y_ = T + 40;
        }
        size(fs_ + 2);
        f_.text(L + 20, y_, QStringLiteral("Besondere Vorkommnisse :"));
        for (int i = 0; i < 5; ++i) {
            y_ += 18;
            f_.line(L + 20, y_, L + 546, y_);
        }
    }

    void studentList() {
        partStart();
        printed_ = true;
        pageHeading(g.AbiOk ? QStringLiteral("Abiturprüfung - ") : QStringLiteral("Prüfungen - "));
        y_ = T + 60;
        size(fs_);
        // The fixed page end of the list, and never past the page's own.
        const int end = std::min(720, f_.end());
        for (const CourseRow& c : d_.courses) {
            if (y_ > end) listPage();
            const QList<PairReads::Writer>& writers = reads_.writers(c.number);
            const QString count = QString::number(writers.size()) + QStringLiteral(" SchülerInnen");
            // Measures the count before the heading is drawn, so that the teacher's name leaves
            // room for it: the name ends at 540 less this width and the count ends at 545. Without
            // student data no count is printed and the name gets the full width.
            const int countWidth =
                reads_.noStudents() ? 0 : int(std::ceil(Drucken::textWidth(f_.g(), count)));
            f_.cell(L + 25, L + 208, y_, courseText(c, names_.Fachname(c.subject)));
            f_.cell(L + 210, L + 540 - countWidth, y_,
                    QLatin1Char('(') + names_.LehrerName(c.teacher) + QLatin1Char(')'));
            f_.line(L + 20, y_ + 2, L + 546, y_ + 2);
            if (reads_.noStudents()) {
                y_ += 40;
                continue;
            }
            // The count is drawn after the students because its height depends on the page breaks.
            // It stands beside the course heading, or, when the list runs over, beside the first
            // student on the list's last page.
            int countY = y_;
            int m = 0;
            for (const PairReads::Writer& st : writers) {
                ++m;
                y_ += 14;
                if (y_ > end) {
                    listPage();
                    countY = y_;
                }
                f_.cell(L + 25, L + 208, y_, st.surname);
                f_.cell(L + 210, L + 546, y_, QStringLiteral(", ") + st.firstName);
            }
            f_.right(L + 545, countY, QString::number(m) + QStringLiteral(" SchülerInnen"));
            y_ += 40;
        }
    }

    void coverSheet() {
        // This part leaves printed_ as it is, so a part called after it could start on the same
        // page; it has to stay the last one.
        partStart();
        size(24);
        const int y0 = T + 80;
        f_.centred(L + 20, L + 550, y0,
                   g.AbiOk ? QStringLiteral("Schriftliche Abiturprüfung")
                           : QStringLiteral("Schriftliche Prüfung"));
        f_.centred(L + 20, L + 550, y0 + 52, QStringLiteral("am"));
        f_.centred(L + 20, L + 550, y0 + 104, d_.headingDate);
        f_.centred(L + 20, L + 550, y0 + 156, QStringLiteral("in Raum ") + room_);
        size(18);
        // Without courses the sheet ends with the room.
        if (d_.courses.isEmpty()) return;
        f_.text(
            L + 90, y0 + 216,
            d_.courses.size() > 1 ? QStringLiteral("Referenten: ") : QStringLiteral("Referent: "));
        // The first course stands on the same line as the "Referent" label, the others 24 apart
        // below it.
        int y = y0 + 216;
        for (const CourseRow& c : d_.courses) {
            if (y > f_.end()) {
                newPage();
                pageHeading(g.AbiOk ? QStringLiteral("Abiturprüfung - ")
                                    : QStringLiteral("Prüfung - "));
                // pageHeading has set its own text size, so the size of the course lines is set
                // again.
                size(18);
                y = T + 60;
            }
            f_.cell(L + 200, L + 248, y, c.teacher);
            f_.cell(
                L + 250, L + 550, y,
                QLatin1Char('(') + courseText(c, names_.Fachname(c.subject)) + QLatin1Char(')'));
            y += 24;
        }
    }

  private:
    void size(double points) { f_.size(points); }

    void newPage() {
        if (!f_.newPage(fs_)) return;  // the printer stopped: the flow draws nothing more
        f_.bold(false);
    }

    void partStart() {
        // The first part uses the page the pair was given; a later part turns to a new one.
        if (printed_) newPage();
    }

    // The caller passes the subject's name because the minutes use Fachname2 and the other parts
    // Fachname. For Abitur year groups the kind goes through halfYearKind first.
    QString courseText(const CourseRow& c, const QString& subjectName) const {
        const QString kind = g.AbiOk ? halfYearKind(c.kind) : c.kind;
        return kind + QLatin1Char(' ') + subjectName + QLatin1Char(' ') + c.designation;
    }

    QString dayTitle() const {
        return (g.AbiOk ? QStringLiteral("Abiturprüfung - ") : QStringLiteral("Prüfung - ")) +
               d_.headingDate;
    }

    // The heading of the absence sheet's own page and of a continued minutes page.
    void sheetHeading() {
        // Sets y_ to its own line, and callers continue from there. pageHeading leaves y_ alone,
        // so after that one the caller sets it.
        y_ = T + 20;
        size(fs_);
        f_.cell(L + 20, L + 380, y_, dayTitle());
        f_.cell(L + 390, L + 545, y_, QStringLiteral("Raum: ") + room_, Drucken::Align::Right);
    }

    void pageHeading(const QString& title) {
        size(fs_ + 4);
        f_.cell(L + 20, L + 380, T + 20, title + d_.headingDate);
        f_.cell(L + 390, L + 545, T + 20, QStringLiteral("Raum: ") + room_, Drucken::Align::Right);
    }

    void continuedPage() {
        // Resets y_ to T + 40. A table in hand must be closed before this call, since its lines
        // need the old y_.
        newPage();
        sheetHeading();
        y_ += 20;
    }

    void listPage() {
        newPage();
        size(fs_);
        y_ = 40;
    }

    void instructions() {
        size(fs_);
        y_ += 40;
        const QString taught = QStringLiteral(
            "Die Schüler wurden über die §§ 27(2), 28(2) der APO-AH belehrt durch :");
        f_.text(L + 20, y_, taught);
        // Measured in the size the sentence was drawn in, so that the line for the signature
        // starts 6 units after its end.
        const int w = int(Drucken::textWidth(f_.g(), taught));
        f_.line(L + 26 + w, y_ + 1, L + 546, y_ + 1);
        y_ += 14;
        size(9);
        f_.text(L + 20, y_, QStringLiteral("Versäumnis § 27(2):"));
        f_.text(
            L + 130, y_,
            QStringLiteral("Gibt ein Prüfling eine schriftliche Prüfungsarbeit nicht rechtzeitig "
                           "ab, gilt sie als ungenügend."));
        y_ += 12;
        f_.text(L + 20, y_, QStringLiteral("Besond. Vorkommnisse:"));
        f_.text(L + 20, y_ + 12, QStringLiteral("§§ 28(2), 12(4)"));
        f_.text(
            L + 130, y_,
            QStringLiteral("Ein Prüfling der täuscht, zu täuschen versucht, bei Täuschungen oder "
                           "Täuschungsversuchen anderer"));
        f_.text(L + 130, y_ + 12,
                QStringLiteral("hilft oder sich sonst pflichtwidrig verhält, kann von der weiteren "
                               "Teilnahme an der Abiturprüfung aus-"));
        f_.text(L + 130, y_ + 24,
                QStringLiteral("geschlossen oder zur Wiederholung eines Teils der Abiturprüfung "
                               "bestimmt werden."));
        // The last line of the text stands 24 below y_, which leaves 20 units before the course
        // table.
        y_ += 44;
    }

    // A centred column head; x1 and x2 count from L.
    struct Head {
        int x1;
        int x2;
        const char* text;
    };

    // A table's top line, its first column's head, the centred heads and the double rule.
    void tableHead(const QString& first, std::initializer_list<Head> heads, int after) {
        f_.line(L + 20, y_, L + 546, y_);
        top_ = y_;
        y_ += 18;
        size(fs_);
        f_.text(L + 25, y_, first);
        for (const Head& h : heads) f_.centred(L + h.x1, L + h.x2, y_, QString::fromUtf8(h.text));
        f_.line(L + 20, y_ + 5, L + 546, y_ + 5);
        f_.line(L + 20, y_ + 7, L + 546, y_ + 7);
        y_ += after;
        rows_ = 0;
    }

    void courseTableHead() {
        tableHead(QStringLiteral("Kurs"),
                  {{280, 420, "Beginn der Arbeitszeit"}, {420, 540, "Ende der Arbeitszeit"}}, 22);
    }

    // Closes the course table at the last row's rule and goes on with it on a new page.
    void continueCourseTable() {
        // y_ has already moved 20 past the last row, whose rule lies 3 below that row, so the
        // lines end at y_ - 17.
        for (int x : {20, 280, 420, 546}) f_.line(L + x, top_, L + x, y_ - 17);
        continuedPage();
        courseTableHead();
    }

    void envelopeLine(const QString& course) {
        if (y_ + 1 > f_.end()) continuedPage();
        size(fs_);
        // The line is text with three gaps for handwriting. The last piece starts at 66 + w1 + w2
        // + w3 + 88, so limiting w1 to what remains of 546 after these and the last piece's own
        // width keeps the whole line inside the page's rules.
        const QString s = course + QStringLiteral(": Der Umschlag wurde um ");
        const QString opened = QStringLiteral(" geöffnet.");
        const QString presence = QStringLiteral(" in Anwesenheit von ");
        const int w2 = int(Drucken::textWidth(f_.g(), QStringLiteral(" Uhr von ")));
        const int w3 = int(Drucken::textWidth(f_.g(), presence));
        // The course's part takes what the rest of the line leaves.
        const int room =
            546 - 66 - w2 - w3 - 88 - int(std::ceil(Drucken::textWidth(f_.g(), opened)));
        // The course text is drawn and measured in whatever font the fitting leaves; then this one
        // is put back, because w2 and w3 were measured with it.
        const QFont font = f_.g()->font();
        const QString shown = Drucken::fitToWidth(f_.g(), s, room).text;
        f_.text(L + 25, y_, shown);
        const int w1 = int(Drucken::textWidth(f_.g(), shown));
        f_.g()->setFont(font);
        const int x0 = L + 66 + w1;
        f_.line(L + 28 + w1, y_ + 1, x0, y_ + 1);
        f_.text(x0 + 2, y_, QStringLiteral(" Uhr von "));
        f_.line(x0 + w2 + 4, y_ + 1, x0 + w2 + 44, y_ + 1);
        f_.text(x0 + w2 + 46, y_, presence);
        f_.line(x0 + w2 + w3 + 48, y_ + 1, x0 + w2 + w3 + 86, y_ + 1);
        f_.text(x0 + w2 + w3 + 88, y_, opened);
        y_ += 18;
    }

    void supervisionHead() {
        tableHead(QStringLiteral("Aufsicht"),
                  {{280, 350, "von"}, {350, 420, "bis"}, {420, 540, "Bitte abzeichnen"}}, 2);
    }

    void supervisionLines() {
        // Expects y_ on the last row drawn, whose rule lies 3 below.
        for (int x : {20, 280, 350, 420, 546}) f_.line(L + x, top_, L + x, y_ + 3);
    }

    PageFlow f_;
    const int L;
    const int T;
    const double fs_;
    const QString room_;
    const ProtocolData& d_;
    const PrintNames& names_;
    const PairReads& reads_;
    int y_ = 0;
    int top_ = 0;
    int rows_ = 0;  // rows of the table in hand on this page
    // Set by minutes, seatingPlan and studentList; partStart reads it.
    bool printed_ = false;
};

}  // namespace

// Returns the documents in the order of pairs, or nothing when a read fails. Without pairs the
// list is empty.
std::optional<QList<Drucken::Document>> DruckeProtok(const WrittenSelection& s,
                                                     const QList<RoomDay>& pairs) {
    std::optional<PairReads> reads = PairReads::read(pairs, s.CheckSchuel);
    if (!reads) return std::nullopt;
    QHash<DayRoom, QList<BlockRow>> supervisions;
    // The supervisions appear in the minutes alone, so without those the read is skipped and the
    // map stays empty.
    if (s.CheckProto) {
        std::optional<QHash<DayRoom, QList<BlockRow>>> read = readRoomSupervisions(pairs);
        if (!read) return std::nullopt;
        supervisions = std::move(*read);
    }
    QList<ProtocolData> protocols;
    QStringList subjects;
    QStringList teachers;
    for (const RoomDay& pair : pairs)
        protocols << protocolOf(s, pair, *reads, supervisions, subjects, teachers);
    // The names of the whole pass, each missing code told once.
    std::optional<PrintNames> names =
        PrintNames::read(subjects, teachers, PrintNames::Misses::OnceAtRead);
    if (!names) return std::nullopt;
    // reads is moved away here, so protocolOf must have run for the last pair before this line.
    const auto pass = std::make_shared<const Pass>(Pass{std::move(*reads), std::move(*names)});

    QList<Drucken::Document> parts;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        ProtocolData& d = protocols[i];
        // Set before d is moved into the drawing function below; after that the entry in protocols
        // is no longer used.
        d.pass = pass;
        parts << Drucken::Document(
            [s, pair = pairs[i], d = std::move(d)](QPainter*& gr, int pageWidth, int pageHeight) {
                ProtocolPainter painter(gr, pageWidth, pageHeight, s, pair, d);
                painter.begin(pair.first);
                // The order of these calls is the order of the printed parts, and the absence
                // sheet has no switch of its own.
                if (s.CheckProto) {
                    painter.minutes();
                    painter.absenceSheet();
                }
                if (s.CheckSitz) painter.seatingPlan();
                if (s.CheckSchuel) painter.studentList();
                if (s.CheckAufkl) painter.coverSheet();
            },
            s.laidOutTo(550));
    }
    return parts;
}

}  // namespace printing
