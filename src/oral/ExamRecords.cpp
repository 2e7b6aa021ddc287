#include "oral/ExamRecords.h"

#include "oral/OralSettings.h"
#include "scheduling/Pruefen.h"
#include "shell/BoundValues.h"
#include "shell/CourseRows.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/ExamIdentity.h"
#include "shell/Lookups.h"
#include "shell/Prefs.h"
#include "shell/StudentRows.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QSet>
#include <utility>
#include <vector>

namespace oral {

using globalsModule::examIdentity;
using globalsModule::ExamRecord;
using globalsModule::g;
using globalsModule::NameFormat;
using globalsModule::StudentRow;

namespace {

const QString kGroupChange = QStringLiteral(
    "Änderung der Gruppenzusammenstellung nur in 'Prüfungsfolgen / Prüfungsgruppen'.");
const QString kSequenceOnly =
    QStringLiteral("Änderungen nur durch Löschen oder Ändern der Schüler in der Folge.");
const QString kTooFew = QStringLiteral(
    "Die Anzahl der Schüler reicht nicht für eine Prüfungsfolge, sie wird daher gelöscht.");

// A record's columns with what identifies it, so that a save can tell whether its number
// still names the record shown.
QString recordColumns() {
    return ExamRecord::columns() + QStringLiteral(", ") + examIdentity().columns();
}

ExamRecord recordOf(const db::Query& q, db::RowIdentity::Reading& identities) {
    ExamRecord r = ExamRecord::of(q);
    r.identity = identities.of(q);
    return r;
}

void tellReplaced() {
    Dialogs::message(examIdentity().replacedText(1));
}

// The committee, placement and preparation room that every writer of one save stores.
struct Shared {
    QString vors, korref, ref, day, time, room, prepRoom;
};

// The writers of one save, all in its unit of work. A writer that refuses shows its reason
// and stops the save: the unit then rolls back without a further message.
class Writers {
  public:
    Writers(const Shared& shared, const QString& subject, qint64 shown)
        : unit_(g.PruefungDB), shared_(shared), subject_(subject), shown_(shown) {}

    bool ok() const { return !refused_ && unit_.ok(); }
    // Whether the record shown in the form was written.
    bool shownWritten() const { return shownWritten_; }

    // The record of that number, read inside the unit.
    [[nodiscard]] std::optional<ExamRecord> read(qint64 number) {
        db::Query q = unit_.select(
            QStringLiteral("SELECT %1 FROM Pruefungen WHERE PruefNummer = ? ORDER BY rowid LIMIT 1")
                .arg(recordColumns()),
            {number});
        if (!unit_.next(q)) return std::nullopt;
        return recordOf(q, identities_);
    }

    QString subjectRefusal() const {
        return QStringLiteral("Einer der Schüler hat das Fach ") + subject_ +
               QStringLiteral(" nicht als Prüfungsfach.");
    }

    void refuse(const QString& message) {
        if (refused_ || !unit_.ok()) return;
        refused_ = true;
        Dialogs::message(message);
    }

    // One record: nothing happens for a number without a record, nor for one left as
    // stored; another subject refuses.
    void single(qint64 number, qint64 kind, qint64 group, const Shared& s,
                const std::array<qint64, 5>& members, const OralLengths& l) {
        if (!ok() || left_.contains(number)) return;
        const auto r = read(number);
        if (!r || !ok()) return;
        if (r->subject.compare(subject_, Qt::CaseInsensitive) != 0) {
            refuse(subjectRefusal());
            return;
        }
        QVariantList values{kind,  group,  s.vors, s.korref,  s.ref,
                            s.day, s.time, s.room, s.prepRoom};
        for (qint64 m : members) values << m;
        values << l.count << l.exam << l.deliberation << number;
        unit_.exec(QStringLiteral("UPDATE Pruefungen SET PruefArt = ?, GruppNr = ?, Vors = ?, "
                                  "Korref = ?, Ref = ?, Tag = ?, Zeit = ?, Raum = ?, VorbRaum = ?, "
                                  "PruefNrSch1 = ?, PruefNrSch2 = ?, PruefNrSch3 = ?, PruefNrSch4 "
                                  "= ?, PruefNrSch5 = ?, PAnzSch = ?, PLaenge = ?, BLaenge = ? "
                                  "WHERE PruefNummer = ?"),
                   values);
        if (number == shown_) shownWritten_ = true;
    }

    // A former member left out of a group or sequence: an unplaced single exam with the
    // committee of the save.
    void dropped(qint64 number) {
        Shared unplaced = shared_;
        unplaced.day.clear();
        unplaced.time.clear();
        unplaced.room.clear();
        unplaced.prepRoom.clear();
        single(number, 1, 0, unplaced, {}, *oralLengths(1, 1, false));
    }

    // The members must be records of this year group in this subject that belong to no other
    // group or sequence than group.
    void checkMembers(const QList<qint64>& members, qint64 group, const QString& subjectRefusal) {
        for (qint64 m : members) {
            if (!ok()) return;
            const auto r = read(m);
            if (!ok()) return;
            // A record of another year group counts as one without the subject.
            if (!r || r->yearGroup != g.Jhrg ||
                r->subject.compare(subject_, Qt::CaseInsensitive) != 0) {
                refuse(subjectRefusal);
                return;
            }
            if (r->group != 0 && r->group != group) {
                refuse(kGroupChange);
                return;
            }
        }
    }

    // A sequence of the members with the shown record among them; a missing header is made.
    void sequence(qint64 shown, const QList<qint64>& members, qint64 group) {
        if (!ok()) return;
        if (!members.contains(shown)) {
            refuse(QStringLiteral("Der angezeigte Schüler gehört nicht zur Prüfungsfolge. ???"));
            return;
        }
        checkMembers(members, group,
                     QStringLiteral("Einer der Schüler hat ") + subject_ +
                         QStringLiteral(" nicht als Prüfungsfach."));
        if (!ok()) return;
        const qint64 m = members.size();
        const OralLengths l = *oralLengths(4, m, false);
        std::array<qint64, 5> numbers{};
        for (int k = 0; k < m; ++k) numbers[k] = members[k];
        qint64 header = group;
        const auto existing = group > 0 ? read(group) : std::nullopt;
        if (!ok()) return;
        if (existing) {
            unit_.exec(QStringLiteral("UPDATE Pruefungen SET Vors = ?, Korref = ?, Ref = ?, Tag = "
                                      "?, Zeit = ?, Raum = ?, VorbRaum = ?, PruefArt = 4, "
                                      "PruefNrSch1 = ?, PruefNrSch2 = ?, PruefNrSch3 = ?, "
                                      "PruefNrSch4 = 0, PruefNrSch5 = 0, PLaenge = ?, BLaenge = ?, "
                                      "PAnzSch = ? WHERE PruefNummer = ?"),
                       {shared_.vors, shared_.korref, shared_.ref, shared_.day, shared_.time,
                        shared_.room, shared_.prepRoom, numbers[0], numbers[1], numbers[2], l.exam,
                        l.deliberation, m, group});
        } else {
            header = unit_.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
            unit_.exec(
                QStringLiteral(
                    "INSERT INTO Pruefungen (PruefNummer, PruefArt, GruppNr, PrF, Vors, "
                    "Korref, Ref, Tag, Zeit, Fach, Raum, VorbRaum, SchNummer, PruefNrSch1, "
                    "PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, PLaenge, BLaenge, "
                    "PAnzSch, Jahrgang) VALUES (?, 4, 0, 4, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, "
                    "?, 0, 0, ?, ?, ?, ?)"),
                {header, shared_.vors, shared_.korref, shared_.ref, shared_.day, shared_.time,
                 subject_, shared_.room, shared_.prepRoom, numbers[0], numbers[1], numbers[2],
                 l.exam, l.deliberation, m, g.Jhrg});
        }
        for (qint64 member : members) single(member, 4, header, shared_, numbers, l);
    }

    // A group of the members under its header; the members keep group number 0 without one.
    void groupExam(const QList<qint64>& members, qint64 group) {
        if (!ok() || members.isEmpty()) return;
        checkMembers(members, group, subjectRefusal());
        if (!ok()) return;
        const qint64 n = members.size();
        const OralLengths l = *oralLengths(3, n, false);
        std::array<qint64, 5> numbers{};
        for (int k = 0; k < n; ++k) numbers[k] = members[k];
        const auto header = group > 0 ? read(group) : std::nullopt;
        if (!ok()) return;
        if (header) {
            QVariantList values{shared_.vors, shared_.korref, shared_.ref,     shared_.day,
                                shared_.time, shared_.room,   shared_.prepRoom};
            for (qint64 m : numbers) values << m;
            values << l.exam << l.deliberation << n << group;
            unit_.exec(QStringLiteral("UPDATE Pruefungen SET Vors = ?, Korref = ?, Ref = ?, Tag = "
                                      "?, Zeit = ?, Raum = ?, VorbRaum = ?, PruefArt = 3, "
                                      "PruefNrSch1 = ?, PruefNrSch2 = ?, PruefNrSch3 = ?, "
                                      "PruefNrSch4 = ?, PruefNrSch5 = ?, PLaenge = ?, BLaenge = ?, "
                                      "PAnzSch = ? WHERE PruefNummer = ?"),
                       values);
        }
        for (qint64 member : members) single(member, 3, header ? group : 0, shared_, numbers, l);
    }

    // Deletes the header of a sequence too small to stand, by its own number.
    void dissolve(qint64 group) {
        if (!ok() || group <= 0) return;
        unit_.exec(QStringLiteral("DELETE FROM Pruefungen WHERE PruefNummer = ?"), {group});
    }

    // Stores the chosen kind as the student's presentation flag.
    void SchPruefartSpeichern(qint64 student, qint64 kind) {
        if (!ok()) return;
        unit_.exec(QStringLiteral("UPDATE Schueler SET Praes = ? WHERE rowid = (SELECT rowid FROM "
                                  "Schueler WHERE Jahrgang = ? AND SchNummer = ? ORDER BY rowid "
                                  "LIMIT 1)"),
                   {kind, g.Jhrg, student});
    }

    // Whether the record shown under that number is now another one: nothing is written then,
    // and the user is told once.
    bool replaced(qint64 number, const db::Identity& shown) {
        if (shown.isEmpty() || !ok()) return false;
        replaced_ = identities_.read({number}).replaced(number, shown);
        if (replaced_) tellReplaced();
        return replaced_;
    }

    // The member numbers that now name another exam than the form showed: left as stored,
    // as if their fields were empty, and said once after the commit.
    void leaveReplacedMembers(const QList<qint64>& numbers,
                              const QHash<qint64, db::Identity>& shownAs) {
        if (!ok()) return;
        QList<qint64> shown;
        for (const qint64 n : numbers)
            if (shownAs.contains(n)) shown << n;
        const db::RowIdentity::Stored stored = identities_.read(shown);
        for (const qint64 n : std::as_const(shown))
            if (stored.replaced(n, shownAs.value(n))) left_.insert(n);
    }

    // The members without those left as stored; nothing where that breaks up a group or
    // sequence of two or more: the save then writes nothing, and the user is told once.
    [[nodiscard]] std::optional<QList<qint64>> kept(const QList<qint64>& members) {
        QList<qint64> kept;
        for (const qint64 m : members)
            if (!left_.contains(m)) kept << m;
        if (members.size() < 2 || kept.size() >= 2) return kept;
        replaced_ = true;
        Dialogs::message(examIdentity().replacedText(left_.size()));
        return std::nullopt;
    }

    Outcome commit() {
        if (replaced_) {
            unit_.rollback();
            return Outcome::Replaced;
        }
        if (refused_) {
            unit_.rollback();
            return Outcome::Refused;
        }
        if (!unit_.commit()) return Outcome::Failed;
        if (!left_.isEmpty()) Dialogs::message(examIdentity().replacedText(left_.size()));
        return Outcome::Written;
    }

    const Shared& shared() const { return shared_; }

  private:
    db::UnitOfWork unit_;
    // One reading for the unit: the students' names are read once.
    db::RowIdentity::Reading identities_ = examIdentity().reading(unit_);
    Shared shared_;
    QString subject_;
    qint64 shown_;
    bool refused_ = false;
    bool replaced_ = false;
    bool shownWritten_ = false;
    QSet<qint64> left_;  // member numbers left as stored
};

// The numbers of the sequence fields, each once, in field order.
QList<qint64> sequenceNumbers(const std::array<QString, 3>& fields) {
    QList<qint64> numbers;
    for (const QString& f : fields)
        if (const auto n = entryNumber(f); n && !numbers.contains(*n)) numbers << *n;
    return numbers;
}

bool ask(const QString& question) {
    return Dialogs::twoButton(question, QString(), QStringLiteral("Ändern"),
                              QStringLiteral("Abbruch"));
}

// The record of that number in any year group, read in the caller's unit.
[[nodiscard]] std::optional<ExamRecord> readRecord(qint64 number) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(
        QStringLiteral("SELECT %1 FROM Pruefungen WHERE PruefNummer = ? ORDER BY rowid LIMIT 1")
            .arg(recordColumns()),
        {number});
    if (!q.next()) return std::nullopt;
    db::RowIdentity::Reading identities = examIdentity().reading(read);
    return recordOf(q, identities);
}

// Placement after the checks: empty unless complete and allowed. The refusals are collected,
// to be shown once the checks' reads have ended.
void checkPlacement(const RecordEdit& e, Shared& s, QStringList& messages) {
    if (s.day.isEmpty() || s.time.isEmpty() || s.room.isEmpty()) {
        s.day.clear();
        s.time.clear();
        s.room.clear();
        return;
    }
    if (!e.wasUnplaced) return;
    // A span that could not be read has stopped the checks' unit: no check is built on it.
    const std::optional<qint64> read = Pruefen::LaengePrf(e.number);
    if (!read) return;
    const qint64 span = *read;
    bool refused = false;
    if (const auto room = Pruefen::PruefeRaum(s.room, s.day, s.time, span)) {
        messages << *room << QStringLiteral("Raum nicht frei!");
        refused = true;
    } else {
        const std::array<std::pair<QString, QString>, 3> teachers{
            std::pair{s.vors, QStringLiteral("Vorsitz nicht verfügbar!")},
            std::pair{s.korref, QStringLiteral("Korreferent nicht verfügbar!")},
            std::pair{s.ref, QStringLiteral("Referent nicht verfügbar!")}};
        for (const auto& [teacher, summary] : teachers) {
            if (const auto busy = Pruefen::PruefeLehrer(teacher, s.day, s.time, span)) {
                messages << *busy << summary;
                refused = true;
            }
        }
    }
    if (refused) {
        s.day.clear();
        s.time.clear();
        s.room.clear();
    }
}

// The placement a save stores, with the messages of the checks that refused it. A placed
// record keeps its stored placement while the user changes none of the three popups, also
// where today's lists lack one of its values. Nothing after a failed read (reported once):
// the checks' reads share one unit, so no refusal is built on a read that failed.
struct CheckedPlacement {
    Shared shared;
    QStringList messages;
};
[[nodiscard]] std::optional<CheckedPlacement> checkedPlacement(const RecordEdit& e) {
    CheckedPlacement checked{{e.vors, e.korref, e.ref, e.day, e.time, e.room, e.prepRoom}, {}};
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto stored = e.placementTouched ? std::nullopt : readRecord(e.number);
    if (stored && stored->placed()) {
        checked.shared.day = stored->day;
        checked.shared.time = stored->time;
        checked.shared.room = stored->room;
    } else if (read.ok()) {
        checkPlacement(e, checked.shared, checked.messages);
    }
    if (!read.commit()) return std::nullopt;
    return checked;
}

}  // namespace

std::optional<MemberEntries> memberEntries(const QList<qint64>& numbers) {
    MemberEntries entries{QList<std::optional<QString>>(numbers.size()), {}};
    if (numbers.isEmpty()) return entries;
    // The first record of each number, in any year group, and the student it names, if any.
    QList<qint64> found;
    QHash<qint64, qint64> studentOf;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    {
        db::RowIdentity::Reading identities = examIdentity().reading(read);
        db::Query q = read.select(QStringLiteral("SELECT PruefNummer, SchNummer, %2 FROM "
                                                 "Pruefungen WHERE PruefNummer IN %1 ORDER BY "
                                                 "rowid")
                                      .arg(db::boundList(), examIdentity().columns()),
                                  {db::listValue(numbers)});
        while (q.next()) {
            const qint64 number = q.integer(QStringLiteral("PruefNummer"));
            if (entries.identities.contains(number)) continue;
            found << number;
            if (!q.isNull(QStringLiteral("SchNummer")))
                studentOf.insert(number, q.integer(QStringLiteral("SchNummer")));
            entries.identities.insert(number, identities.of(q));
        }
    }
    // Their students' first rows in the current year group.
    const auto students =
        globalsModule::firstStudentRows(studentOf.values(), globalsModule::StudentColumns::Names);
    if (!read.commit() || !students) return std::nullopt;
    QHash<qint64, QString> texts;
    for (qint64 number : std::as_const(found)) {
        const auto s = studentOf.contains(number) ? students->constFind(studentOf.value(number))
                                                  : students->cend();
        texts.insert(
            number, QString::number(number) + QLatin1Char(':') +
                        (s == students->cend() ? QString()
                                               : s->name(globalsModule::NameFormat::SchuelerName)));
    }
    for (qsizetype i = 0; i < numbers.size(); ++i)
        if (texts.contains(numbers[i])) entries.texts[i] = texts.value(numbers[i]);
    return entries;
}

std::optional<StudentLoad> loadStudent(qint64 student) {
    StudentLoad load;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    if (const auto found = globalsModule::firstStudentRows({student}))
        if (found->contains(student)) load.card = found->value(student);
    if (load.card) {
        db::Query q = read.select(QStringLiteral("SELECT %1 FROM Pruefungen WHERE Jahrgang = ? AND "
                                                 "SchNummer = ? ORDER BY rowid")
                                      .arg(recordColumns()),
                                  {g.Jhrg, student});
        db::RowIdentity::Reading identities = examIdentity().reading(read);
        // The records name this student alone, whose names are those just read.
        identities.take(g.Jhrg, globalsModule::identityNames(QList<StudentRow>{*load.card}));
        while (q.next()) load.records << recordOf(q, identities);
    }
    if (read.ok() && !load.records.isEmpty()) {
        const auto& members = load.records.first().members;
        if (auto entries = memberEntries(QList<qint64>(members.begin(), members.end())))
            load.firstMembers = std::move(*entries);
    }
    if (!read.commit()) return std::nullopt;
    return load;
}

std::optional<RecordLoad> loadRecord(qint64 number) {
    RecordLoad load;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    load.record = readRecord(number);
    if (read.ok() && load.record) {
        const auto& members = load.record->members;
        if (auto entries = memberEntries(QList<qint64>(members.begin(), members.end())))
            load.members = std::move(*entries);
    }
    if (!read.commit()) return std::nullopt;
    return load;
}

std::optional<qint64> entryNumber(const QString& entry) {
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    if (colon < 0) return std::nullopt;
    return globalsModule::leadingWholeNumber(entry.left(colon));
}

QList<qint64> memberNumbersOfText(const QString& text, int limit) {
    QList<qint64> numbers;
    qsizetype start = 0;
    while (numbers.size() < limit) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'), start);
        if (colon < 0) break;
        numbers << globalsModule::leadingWholeNumber(text.mid(start, colon - start));
        const qsizetype slash = text.indexOf(QLatin1Char('/'), colon);
        if (slash < 0) break;
        start = slash + 1;
    }
    return numbers;
}

namespace {

// The table of kinds: whether the record may be saved with the kind chosen, asking where a
// group becomes a sequence or back. Shows why not, or nothing where the table leaves the
// record alone.
[[nodiscard]] bool kindChangeAllowed(const RecordEdit& e, const QList<qint64>& fields) {
    const qint64 loaded = e.loadedKind;
    const qint64 chosen = e.chosenKind;
    const bool single = loaded == 1 || loaded == 2;
    if (single && (chosen == 0 || chosen == 3)) return false;
    if (loaded == 3 && chosen != 3 && chosen != 4) {
        Dialogs::message(kGroupChange);
        return false;
    }
    if (loaded == 3 && chosen == 4 && !e.abitur) return false;
    if (loaded == 4 && (chosen == 1 || chosen == 2 || chosen == 0 || (chosen == 3 && !e.abitur))) {
        Dialogs::message(kSequenceOnly);
        return false;
    }
    if (loaded < 1 || loaded > 4) return false;

    if (single && chosen == 4 && fields.size() < 2) {
        Dialogs::message(kTooFew);
        return false;
    }
    if (loaded == 3 && chosen == 4) {
        if (!ask(QStringLiteral(
                "Soll die Prüfungsgruppe wirklich in eine Prüfungsfolge geändert werden?")))
            return false;
        if (memberNumbersOfText(e.memberText, 3).size() < 2) {
            Dialogs::message(kTooFew);
            return false;
        }
    }
    if (loaded == 4 && chosen == 3) {
        if (!ask(QStringLiteral(
                "Soll die Prüfungsfolge wirklich in eine Gruppenprüfung geändert werden?")))
            return false;
        if (fields.size() < 2 || fields.size() > 5) {
            Dialogs::message(kSequenceOnly);
            return false;
        }
    }
    return true;
}

// A group's member saved: its group with the members of the text, or a sequence of the
// first three.
void writeGroupMember(Writers& w, const RecordEdit& e, const QList<qint64>& groupMembers) {
    const auto all = w.kept(groupMembers);
    if (!all) return;
    if (ExamRecord::isGroupKind(e.chosenKind)) {
        w.groupExam(*all, e.group);
        return;
    }
    // Members past the third have no place in a sequence: they become single exams.
    for (qsizetype k = 3; k < all->size(); ++k) w.dropped(all->at(k));
    w.sequence(e.number, all->mid(0, 3), e.group);
}

// A sequence's member saved: the sequence (or a group) of the members in the fields; the
// former members left out become single exams, and a sequence of fewer than two goes.
void writeSequenceMember(Writers& w, const RecordEdit& e, const QList<qint64>& fields) {
    const auto header = e.group > 0 ? w.read(e.group) : std::nullopt;
    const auto shown = w.kept(fields);
    if (!w.ok() || !shown) return;
    QList<qint64> former;
    if (header)
        for (qint64 m : header->members)
            if (m != 0) former << m;
    const QList<qint64> kept = ExamRecord::isGroupKind(e.chosenKind) ? *shown : shown->mid(0, 3);
    const bool dissolved = ExamRecord::isSequenceKind(e.chosenKind) && shown->size() < 2;
    for (qint64 m : former)
        if (dissolved || !kept.contains(m)) w.dropped(m);
    if (dissolved) {
        w.dissolve(header ? e.group : 0);
        if (w.ok()) Dialogs::message(kTooFew);
    } else if (ExamRecord::isSequenceKind(e.chosenKind)) {
        w.sequence(e.number, kept, e.group);
    } else {
        w.groupExam(kept, e.group);
    }
}

}  // namespace

Outcome saveExamRecord(const RecordEdit& e) {
    const auto checked = checkedPlacement(e);
    if (!checked) return Outcome::Failed;
    for (const QString& message : checked->messages) Dialogs::message(message);
    const QList<qint64> fields = sequenceNumbers(e.sequenceFields);
    // What the table of kinds refuses or leaves alone writes nothing.
    if (!kindChangeAllowed(e, fields)) return Outcome::Refused;

    const Shared& s = checked->shared;
    const qint64 chosen = e.chosenKind;
    const bool single =
        ExamRecord::isSingleKind(e.loadedKind) || ExamRecord::isPresentationKind(e.loadedKind);
    Writers w(s, e.subject, e.number);
    if (w.replaced(e.number, e.shownAs)) return w.commit();
    const QList<qint64> groupMembers = memberNumbersOfText(e.memberText, 5);
    w.leaveReplacedMembers(fields + groupMembers, e.membersShownAs);
    if (single && !ExamRecord::isSequenceKind(chosen)) {
        w.single(e.number, chosen, 0, s, {}, *oralLengths(chosen, 1, false));
    } else if (single) {
        if (const auto members = w.kept(fields)) w.sequence(e.number, *members, e.group);
    } else if (ExamRecord::isGroupKind(e.loadedKind)) {
        writeGroupMember(w, e, groupMembers);
    } else {
        writeSequenceMember(w, e, fields);
    }
    // The flag follows the kind that the save gives the shown single record.
    if (w.shownWritten() && single) w.SchPruefartSpeichern(e.student, chosen);
    return w.commit();
}

std::optional<qint64> addExtraExam(qint64 student, int n) {
    const auto students = globalsModule::firstStudentRows({student});
    if (!students) return std::nullopt;
    const StudentRow::Subject row = students->value(student).subjects[size_t(n - 1)];
    const QString subject = row.code;
    const qint64 course = row.course;
    if (subject.isEmpty()) {
        Dialogs::message(QStringLiteral("Bitte das Prüfungsfach angeben"));
        return std::nullopt;
    }
    db::UnitOfWork unit(g.PruefungDB);
    // The course's teacher examines; the read joins the unit.
    QString examiner;
    if (course > 0)
        if (const auto courses = globalsModule::firstCourseRows({course}))
            examiner = courses->value(course).teacher;
    const qint64 number =
        unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
    unit.exec(QStringLiteral("INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, GruppNr, "
                             "SchNummer, Fach, PrF, Ref, Korref, Vors, PruefNrSch1, PruefNrSch2, "
                             "PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag, Zeit, Raum, Zusatz, "
                             "PLaenge, PAnzSch, BLaenge) VALUES (?, ?, 1, 0, ?, ?, ?, ?, '', '', "
                             "0, 0, 0, 0, 0, '', '', '', '', ?, 1, ?)"),
              {number, g.Jhrg, student, subject, n, examiner, g.mLaenge, g.berat[1]});
    if (!unit.commit()) return std::nullopt;
    return number;
}

Outcome deleteExamRecord(qint64 number, const db::Identity& shownAs) {
    db::UnitOfWork unit(g.PruefungDB);
    if (!shownAs.isEmpty() && examIdentity().read(unit, {number}).replaced(number, shownAs)) {
        unit.rollback();
        tellReplaced();
        return Outcome::Replaced;
    }
    const auto r = readRecord(number);
    if (unit.ok() && r && r->inGroupOrSequence()) {
        unit.rollback();
        Dialogs::message(kGroupChange);
        return Outcome::Refused;
    }
    unit.exec(QStringLiteral("DELETE FROM Pruefungen WHERE PruefNummer = ?"), {number});
    return unit.commit() ? Outcome::Written : Outcome::Failed;
}

bool removeDoubleSubjectRecords(const QList<qint64>& students) {
    db::UnitOfWork unit(g.PruefungDB);
    for (qint64 student : students)
        for (const char* subject : {"Eng", "Deu", "Mat"})
            unit.exec(
                QStringLiteral("DELETE FROM Pruefungen WHERE Jahrgang = ?1 AND SchNummer = ?2 "
                               "AND Fach = ?3 AND rowid > (SELECT min(rowid) FROM Pruefungen "
                               "WHERE Jahrgang = ?1 AND SchNummer = ?2 AND Fach = ?3)"),
                {g.Jhrg, student, QLatin1String(subject)});
    return unit.commit();
}

namespace {

// The exam list from the names of its students, in stored order, read in the unit.
std::optional<QList<RecordListRow>> examList(db::UnitOfWork& read, bool inSubject,
                                             const QString& subject,
                                             const globalsModule::NamedStudents& students) {
    // What the list shows of a record and what it calls it up by: a sixth of a course list's
    // students are thirty thousand records.
    struct Listed {
        qint64 number = 0;
        QString subject;
        bool placed = false;
        db::Identity identity;
    };
    QHash<qint64, Listed> firstOf;
    firstOf.reserve(students.size());
    QList<ExamRecord> headers;
    // The student of every record, for the members of the headers, which are few.
    std::vector<std::pair<qint64, qint64>> studentOfRecord;
    {
        using C = ExamRecord::Column;
        static const ExamRecord::Columns columns{C::Number,  C::Group, C::Student,
                                                 C::Subject, C::Day,   C::Members};
        db::Query q = read.select(
            QStringLiteral("SELECT %1, %2 FROM Pruefungen WHERE Jahrgang = ? ORDER BY rowid")
                .arg(ExamRecord::columns(columns), examIdentity().columns()),
            {g.Jhrg});
        db::RowIdentity::Reading identities = examIdentity().reading(read);
        // The identities' names are those read: every student these records name.
        identities.take(g.Jhrg, globalsModule::identityNames(students));
        while (q.next()) {
            ExamRecord r = ExamRecord::of(q, columns);
            r.identity = identities.of(q);
            studentOfRecord.emplace_back(r.number, r.student);
            const bool callable =
                r.group == 0 && (inSubject ? r.subject == subject : !r.subject.isEmpty());
            if (!callable) continue;
            if (r.student == 0)
                headers << r;
            else if (!firstOf.contains(r.student))
                firstOf.insert(r.student, {r.number, r.subject, !r.day.isEmpty(), r.identity});
        }
    }
    if (!read.commit()) return std::nullopt;
    // The first row of a number names him; the students by the folded sort keys of their
    // names, equal keys as stored.
    QHash<qint64, qsizetype> named;
    named.reserve(students.size());
    QStringList keys;
    keys.reserve(students.size());
    for (qsizetype i = 0; i < students.size(); ++i) {
        const globalsModule::NamedStudent& s = students.at(i);
        if (!named.contains(s.number)) named.insert(s.number, i);
        keys << globalsModule::studentName(NameFormat::SchuelerName4, s.surname, s.firstName);
    }
    const auto nameOf = [&](qint64 student, NameFormat format) {
        const auto found = named.constFind(student);
        if (found == named.cend()) return globalsModule::studentName(format, {}, {});
        const globalsModule::NamedStudent& s = students.at(*found);
        return globalsModule::studentName(format, s.surname, s.firstName);
    };

    QList<RecordListRow> rows;
    rows.reserve(firstOf.size() + headers.size());
    for (const qsizetype i : globalsModule::sortiereOrder(std::move(keys))) {
        // A student is listed once, where his first row in the order stands.
        const qint64 student = students.at(i).number;
        const auto r = firstOf.find(student);
        if (r == firstOf.end()) continue;
        rows << RecordListRow{r->number, nameOf(student, NameFormat::SchuelerName2), r->subject,
                              r->placed, r->identity};
        firstOf.erase(r);
    }
    QHash<qint64, qint64> studentOf;
    if (!headers.isEmpty())
        for (const auto& [number, student] : studentOfRecord)
            if (!studentOf.contains(number)) studentOf.insert(number, student);
    for (const ExamRecord& h : headers) {
        QString text;
        for (int k = 0; k < 3; ++k) {
            if (h.members[k] <= 0) continue;
            const qint64 student = studentOf.value(h.members[k]);
            if (student <= 0) continue;
            const QString shortName =
                named.contains(student) ? nameOf(student, NameFormat::SchuelerName) : QString();
            text += k == 0 ? shortName : QLatin1Char('/') + shortName;
        }
        rows << RecordListRow{h.number, text, h.subject, true, h.identity};
    }
    return rows;
}

}  // namespace

std::optional<QList<RecordListRow>> examListRows(bool inSubject, const QString& subject) {
    // Both reads in one unit: one wait for a held file, one message.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    // The names of the students with exams only, in stored order: a course list brings two
    // hundred thousand students, a sixth of them with an oral exam.
    globalsModule::NamedStudents students;
    if (!globalsModule::visitStudentNames(
            [&students](qint64 number, const QString& surname, const QString& firstName) {
                students.append({number, surname, firstName});
            },
            QStringLiteral(
                " AND SchNummer IN (SELECT SchNummer FROM Pruefungen WHERE Jahrgang = ?)"),
            {g.Jhrg}))
        return std::nullopt;  // the unit reports as it closes
    return examList(read, inSubject, subject, students);
}

std::optional<QList<RecordListRow>> examListRows(bool inSubject, const QString& subject,
                                                 const globalsModule::NamedStudents& yearGroup) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    // The identities take the names of the students with exams alone.
    const auto examined =
        db::readRows(g.PruefungDB,
                     QStringLiteral("SELECT DISTINCT SchNummer FROM Pruefungen WHERE Jahrgang = ?"),
                     {g.Jhrg}, [](const db::Query& q) { return q.integer(0); });
    if (!examined) return std::nullopt;  // the unit reports as it closes
    const QSet<qint64> withExams(examined->cbegin(), examined->cend());
    globalsModule::NamedStudents students;
    for (const globalsModule::NamedStudent& s : yearGroup)
        if (withExams.contains(s.number)) students.append(s);
    return examList(read, inSubject, subject, students);
}

}  // namespace oral
