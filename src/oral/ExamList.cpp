#include "oral/ExamList.h"

#include "oral/ExamNames.h"
#include "oral/RoomColumn.h"
#include "scheduling/DatumZeit.h"
#include "shell/ExamRecord.h"
#include "shell/Lookups.h"
#include "shell/StudentRows.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace oral {

using globalsModule::ExamRecord;
using globalsModule::g;
using globalsModule::NameFormat;
using globalsModule::StudentRow;

qint64 ExamListRow::number() const {
    return cells.isEmpty() ? 0 : cellNumber(cells.first());
}

QColor ExamListRow::textColour() const {
    if (bold) return QColor(128, 0, 0);
    if (italic) return QColor(255, 102, 102);
    return QColor(0, 0, 0);
}

int ExamList::find(qint64 number) const {
    const QString key = QString::number(number);
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].cells.isEmpty() && rows[i].cells.first() == key) return i;
    return -1;
}

QString committeeText(const QString& ref, const QString& korref, const QString& vors) {
    return ref + QLatin1Char(' ') + korref + QStringLiteral(" : ") + vors;
}

namespace {

// One exam record of the year group, as both fills need it. A row of its own, not an
// ExamRecord: its conditions are evaluated by the database, so that texts and NULLs compare
// as in a statement, and it is read by position, a bulk read.
struct Record {
    qint64 number = 0;
    qint64 student = 0;
    qint64 group = 0;
    bool placeable = false;  // GruppNr = 0
    bool single = false;     // SchNummer <> 0
    bool header = false;     // SchNummer = 0
    bool hit = false;        // the fill's own condition
    bool tagNull = false;
    qint64 kind = 0;
    qint64 count = 0;  // PAnzSch
    qint64 members[5] = {};
    QString fach, abschl, ref, korref, vors, tag;
};

// The readers run in the fill's reading unit, which reports a failure once.
void readRecords(db::UnitOfWork& read, const QString& condition, QVariantList values,
                 std::vector<Record>& records) {
    values << g.Jhrg;
    db::Query q = read.select(
        QStringLiteral("SELECT PruefNummer, SchNummer, GruppNr, GruppNr = 0, SchNummer <> 0, "
                       "SchNummer = 0, %1, Tag IS NULL, PruefArt, PAnzSch, PruefNrSch1, "
                       "PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, Fach, Abschl, Ref, "
                       "Korref, Vors, Tag FROM Pruefungen WHERE Jahrgang = ? ORDER BY rowid")
            .arg(condition),
        values);
    // By position: a bulk read.
    enum {
        Number,
        Student,
        Group,
        Placeable,
        Single,
        Header,
        Hit,
        TagNull,
        Kind,
        Count,
        Member1,
        Fach = Member1 + 5,
        Abschl,
        Ref,
        Korref,
        Vors,
        Tag
    };
    while (q.next()) {
        Record r;
        r.number = q.integer(Number);
        r.student = q.integer(Student);
        r.group = q.integer(Group);
        r.placeable = q.integer(Placeable) != 0;
        r.single = q.integer(Single) != 0;
        r.header = q.integer(Header) != 0;
        r.hit = q.integer(Hit) != 0;
        r.tagNull = q.integer(TagNull) != 0;
        r.kind = q.integer(Kind);
        r.count = q.integer(Count);
        for (int k = 0; k < 5; ++k) r.members[k] = q.integer(Member1 + k);
        r.fach = q.text(Fach);
        r.abschl = q.text(Abschl);
        r.ref = q.text(Ref);
        r.korref = q.text(Korref);
        r.vors = q.text(Vors);
        r.tag = q.text(Tag);
        records.push_back(std::move(r));
    }
}

// The year group's students in stored order; the first row of a number names it. A failed read
// stops the fill's unit, which then reports it.
void readStudents(QList<qint64>& order, QHash<qint64, StudentRow>& byNumber) {
    const auto rows = globalsModule::readStudentRows({}, {}, QStringLiteral("rowid"),
                                                     globalsModule::StudentColumns::Names);
    if (!rows) return;
    for (const StudentRow& s : *rows) order.append(s.number);
    byNumber = globalsModule::firstOfEachNumber(*rows);
}

// What the fills look up while they build the rows.
class Lookup {
  public:
    Lookup(const std::vector<Record>& records, const QHash<qint64, StudentRow>& students,
           const QString& shownDay)
        : students_(students) {
        const QDate d = DatumZeit::readDay(shownDay);
        parsed_ = d.isValid();
        const QString day = parsed_ ? DatumZeit::dayText(d) : QString();
        for (const Record& r : records) {
            if (!examStudent_.contains(r.number)) examStudent_.insert(r.number, r.student);
            if (parsed_ && !r.tagNull && r.tag == day) onParsedDay_.insert(r.student);
            if (!r.tagNull && r.tag == shownDay) onShownText_.insert(r.student);
            if (r.group != 0) members_[r.group].append(r.student);
        }
    }

    // The student's short name ("v.d.Heide, A."), empty when not in the year group.
    QString shortName(qint64 student) const {
        const auto it = students_.constFind(student);
        return it == students_.cend() ? QString() : it->name(NameFormat::SchuelerName);
    }

    // Whether the shown day reads as a date and the student has a record stored on it.
    bool onShownDay(qint64 student) const { return parsed_ && onParsedDay_.contains(student); }

    // Whether a member of the header's group has a record stored on the shown day's text as
    // it stands.
    bool memberOnShownText(qint64 header) const {
        for (const qint64 s : members_.value(header))
            if (onShownText_.contains(s)) return true;
        return false;
    }

    // The member names of a header row: member 1 always, then "/" and each further member up
    // to PAnzSch (at most five) whose number is set.
    QString memberNames(const Record& h) {
        QString text = examName(h.members[0]);
        for (qint64 k = 2; k <= std::min<qint64>(h.count, 5); ++k)
            if (h.members[k - 1] > 0) text += QLatin1Char('/') + examName(h.members[k - 1]);
        return text;
    }

    // Looks up at once the exams of other year groups that the header rows name.
    void prefetch(const QList<const Record*>& headers) {
        QList<qint64> missing;
        for (const Record* h : headers)
            for (const qint64 n : h->members)
                if (!examStudent_.contains(n) && !foreign_.contains(n)) missing.append(n);
        if (missing.isEmpty()) return;
        // A failed read stops the fill's unit, which then reports it.
        if (const auto names = examStudentNames(missing)) foreign_.insert(*names);
    }

  private:
    QString examName(qint64 number) {
        const auto it = examStudent_.constFind(number);
        if (it == examStudent_.cend()) {
            if (!foreign_.contains(number))
                if (const auto names = examStudentNames({number})) foreign_.insert(*names);
            return foreign_.value(number);
        }
        const auto s = students_.constFind(*it);
        return s == students_.cend() ? QString() : s->name(NameFormat::SchName3);
    }

    const QHash<qint64, StudentRow>& students_;
    bool parsed_ = false;
    QHash<qint64, qint64> examStudent_;
    QSet<qint64> onParsedDay_;
    QSet<qint64> onShownText_;
    QHash<qint64, QList<qint64>> members_;
    QHash<qint64, QString> foreign_;
};

ExamListRow makeRow(const Record& r, const QString& name) {
    ExamListRow row;
    row.cells << QString::number(r.number) << name << r.fach
              << committeeText(r.ref, r.korref, r.vors);
    if (g.SEKIOk) row.cells << r.abschl.left(1);
    return row;
}

// The condition that the subject popup's position adds.
QString subjectCondition(int index, const QString& text, QVariantList& values) {
    if (index == 0 || index < 0) return QStringLiteral("1");
    if (index == 1) return QStringLiteral("(Tag IS NULL OR Tag = '')");
    if (g.SEKIOk) {
        switch (index) {
            case 2:
            case 3:
                break;
            case 4:
                return QStringLiteral("Fach NOT IN ('Deu', 'Mat')");
            case 5:
                return QStringLiteral("Abschl = 'ESA'");
            case 6:
                return QStringLiteral("Abschl = 'MSA'");
            default:
                return QStringLiteral("1");
        }
    }
    values << text;
    return QStringLiteral("Fach = ?");
}

QList<const Record*> headerRows(const std::vector<Record>& records) {
    QList<const Record*> headers;
    for (const Record& r : records)
        if (r.placeable && r.hit && r.header) headers.append(&r);
    return headers;
}

// What both fills read: the year group's records, each with the fill's own condition, and its
// students in stored order.
struct Read {
    std::vector<Record> records;
    QList<qint64> order;
    QHash<qint64, StudentRow> students;
};

// The rows of one fill, from what it read.
using Rows = void (*)(ExamList& filled, Read& read, Lookup& lookup, const PlacedTable& rot);

// One fill in one reading unit, which also holds the name lookups of the rows it makes; the list
// takes the rows only after the unit has committed.
bool fill(ExamList& list, const QString& condition, const QVariantList& values,
          const QString& shownDay, const PlacedTable& rot, Rows rows) {
    Read got;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    readRecords(read, condition, values, got.records);
    readStudents(got.order, got.students);
    if (!read.ok()) return read.commit();
    Lookup lookup(got.records, got.students, shownDay);
    ExamList filled;
    rows(filled, got, lookup, rot);
    if (!read.commit()) return false;
    list = std::move(filled);
    return true;
}

void subjectRows(ExamList& filled, Read& read, Lookup& lookup, const PlacedTable& rot) {
    // Students in name order, each with the exams of the filter in stored order.
    QStringList keys;
    for (const qint64 s : read.order) keys << read.students[s].name(NameFormat::SchuelerName4);
    globalsModule::Sortiere(keys, read.order);
    QHash<qint64, QList<const Record*>> byStudent;
    for (const Record& r : read.records)
        if (r.placeable && r.hit && (r.single || r.header)) byStudent[r.student].append(&r);
    for (const qint64 s : read.order) {
        const auto exams = byStudent.constFind(s);
        if (exams == byStudent.cend()) continue;
        const QString name = lookup.shortName(s);
        for (const Record* r : *exams) {
            ExamListRow row = makeRow(*r, name);
            row.boldCells = ExamRecord::isSingleKind(r->kind);
            row.italic = rot.isPlaced(r->number);
            if (lookup.onShownDay(s)) row.italic = row.bold = true;
            filled.rows.append(row);
        }
    }

    // Header rows are placed by their stored day; unplaced ones are marked when a member's
    // student has an exam on the shown day.
    const QList<const Record*> headers = headerRows(read.records);
    lookup.prefetch(headers);
    for (const Record* h : headers) {
        ExamListRow row = makeRow(*h, lookup.memberNames(*h));
        if (!h->tag.isEmpty())
            row.italic = true;
        else if (lookup.memberOnShownText(h->number))
            row.italic = row.bold = true;
        filled.rows.append(row);
    }
}

void teacherRows(ExamList& filled, Read& read, Lookup& lookup, const PlacedTable& rot) {
    for (const Record& r : read.records) {
        if (!r.placeable || !r.hit || !r.single) continue;
        ExamListRow row = makeRow(r, lookup.shortName(r.student));
        row.italic = !r.tag.isEmpty();
        row.bold = lookup.onShownDay(r.student);
        filled.rows.append(row);
    }
    const QList<const Record*> headers = headerRows(read.records);
    lookup.prefetch(headers);
    for (const Record* h : headers) {
        ExamListRow row = makeRow(*h, lookup.memberNames(*h));
        row.italic = rot.isPlaced(h->number);
        filled.rows.append(row);
    }
}

}  // namespace

bool fillBySubject(ExamList& list, int filterIndex, const QString& filterText,
                   const QString& shownDay, const PlacedTable& rot) {
    QVariantList values;
    const QString condition = subjectCondition(filterIndex, filterText, values);
    return fill(list, condition, values, shownDay, rot, subjectRows);
}

bool fillByTeacher(ExamList& list, int position, const QString& teacher, const QString& shownDay,
                   const PlacedTable& rot) {
    QVariantList values;
    QString condition = QStringLiteral("1");
    if (position > 0) {
        condition = QStringLiteral("Ref = ?");
        values << teacher;
    }
    return fill(list, condition, values, shownDay, rot, teacherRows);
}

}  // namespace oral
