/*
 * Fills an exam database with rows through chained calls on small handles. Each YearGroup and Exam
 * handle points back to the fixture and to a YearGroupData kept there, and its calls turn into SQL
 * that runs through exec(), which keeps prepared statements by their text. yearGroup() has to come
 * first, because students, courses, exams and blocks take the year group made last. Grid and
 * lengths belong before the exams, since exam records are given their lengths in grid units when
 * they are made. The database is held by reference and must outlive the fixture.
 */
#include "support/ExamFixture.h"

#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/globalsModule.h"
#include "yeargroups/YearGroupStore.h"

#include <QDate>
#include <algorithm>

namespace {

// qFatal ends the process, and [[noreturn]] lets callers go on after a failed check without an
// else branch.
[[noreturn]] void broken(const QString& what) {
    qFatal("exam fixture: %s", qPrintable(what));
}

// Days are compared as dates because their text sorts by day of the month: "02.06.2025" would come
// before "12.05.2025". Equal days are all kept, in the order given.
QStringList inDateOrder(QStringList days) {
    std::stable_sort(days.begin(), days.end(), [](const QString& a, const QString& b) {
        return DatumZeit::readDay(a) < DatumZeit::readDay(b);
    });
    return days;
}

}  // namespace

// Year group

const QString& ExamFixture::YearGroup::name() const {
    return d_->name;
}

ExamFixture::YearGroup& ExamFixture::YearGroup::oralDays(const QStringList& days) {
    d_->oralDays = inDateOrder(days);
    store();
    return *this;
}

ExamFixture::YearGroup& ExamFixture::YearGroup::writtenDays(const QStringList& days) {
    d_->writtenDays = inDateOrder(days);
    store();
    return *this;
}

ExamFixture::YearGroup& ExamFixture::YearGroup::supervisionTimes(const QStringList& times) {
    d_->supervisionTimes = times;
    store();
    return *this;
}

// Exam records made earlier keep the lengths they were stored with, while placed() works out a
// sequence's start times from the settings of the moment. Set the grid before making exams.
ExamFixture::YearGroup& ExamFixture::YearGroup::grid(qint64 minutes, const QString& start,
                                                     const QString& end) {
    d_->raster = minutes;
    d_->start = start;
    d_->end = end;
    store();
    return *this;
}

ExamFixture::YearGroup& ExamFixture::YearGroup::lengths(qint64 exam,
                                                        const std::array<qint64, 5>& deliberation,
                                                        qint64 presentation) {
    d_->examMinutes = exam;
    d_->deliberation = deliberation;
    d_->presentationMinutes = presentation;
    store();
    return *this;
}

ExamFixture::YearGroup& ExamFixture::YearGroup::year(qint64 year) {
    d_->year = year;
    store();
    return *this;
}

// Adds one row per code and replaces none, so calls for the same role add up. RaumKuerzel holds
// the role here and RaumName the room's code; RaumP and RaumB are filled only by coupling().
ExamFixture::YearGroup& ExamFixture::YearGroup::rooms(const QString& role, const QStringList& codes,
                                                      qint64 seats) {
    for (const QString& code : codes)
        f_->insert(QStringLiteral("PruefRaeume"),
                   {{"RaumNummer", f_->nextNumber("PruefRaeume", "RaumNummer")},
                    {"Jahrgang", d_->name},
                    {"RaumKuerzel", role},
                    {"RaumName", code},
                    {"Kapaz", seats},
                    {"RaumP", ""},
                    {"RaumB", ""}});
    return *this;
}

ExamFixture::YearGroup& ExamFixture::YearGroup::coupling(const QString& name,
                                                         const QString& examRoom,
                                                         const QString& deliberationRoom) {
    // As the coupling editor stores it: a new deliberation room gets a row of role 'b' first.
    const bool known =
        f_->db_
            .scalar(QStringLiteral("SELECT count(*) FROM PruefRaeume WHERE RaumName = ? AND "
                                   "(RaumKuerzel = 'm' OR RaumKuerzel = 'b')"),
                    {deliberationRoom})
            .value()
            .toLongLong() > 0;
    // The count above is not limited to this year group: a deliberation room that any year group
    // has under role 'm' or 'b' gets no new row. The 'b' row goes in before the number of the
    // coupling row is drawn, so it has the lower one.
    if (!known) rooms(QStringLiteral("b"), {deliberationRoom});
    f_->insert(QStringLiteral("PruefRaeume"),
               {{"RaumNummer", f_->nextNumber("PruefRaeume", "RaumNummer")},
                {"Jahrgang", d_->name},
                {"RaumKuerzel", "k"},
                {"RaumName", name},
                {"Kapaz", 0},
                {"RaumP", examRoom},
                {"RaumB", deliberationRoom}});
    return *this;
}

// Column names go into the SQL as text and only the values are bound. The settings in d_ are not
// changed, so a column that store() also writes, such as Raster, is overwritten by the next call
// that stores. An empty map gives an invalid statement and ends the run.
ExamFixture::YearGroup& ExamFixture::YearGroup::set(const QVariantMap& columns) {
    QStringList sets;
    for (const QString& c : columns.keys()) sets << c + QStringLiteral(" = ?");
    f_->exec(QStringLiteral("UPDATE Jahrgaenge SET %1 WHERE Jahrgang = ?")
                 .arg(sets.join(QStringLiteral(", "))),
             columns.values() << d_->name);
    return *this;
}

// Writes all settings each time, not just the changed one. Both statements are updates, so the
// rows in Jahrgaenge and Zeiten must be there already; yearGroup() inserts them before its first
// call.
void ExamFixture::YearGroup::store() {
    const auto& d = *d_;
    f_->exec(
        QStringLiteral("UPDATE Jahrgaenge SET Jahr = ?, Raster = ?, mBeginn = ?, mEnde = ?, "
                       "mLaenge = ?, Berat1 = ?, Berat2 = ?, Berat3 = ?, Berat4 = ?, "
                       "Berat5 = ?, BeratPP = ? WHERE Jahrgang = ?"),
        {d.year, d.raster, d.start, d.end, d.examMinutes, d.deliberation[0], d.deliberation[1],
         d.deliberation[2], d.deliberation[3], d.deliberation[4], d.presentationMinutes, d.name});
    // Lists are stored as one text with semicolons between the entries, for example
    // "12.05.2025;13.05.2025".
    f_->exec(
        QStringLiteral("UPDATE Zeiten SET mTage = ?, sTage = ?, AufsZeiten = ? WHERE Jahrgang = ?"),
        {d.oralDays.join(QLatin1Char(';')), d.writtenDays.join(QLatin1Char(';')),
         d.supervisionTimes.join(QLatin1Char(';')), d.name});
}

// Exam

ExamFixture::Exam& ExamFixture::Exam::committee(const QString& ref, const QString& korref,
                                                const QString& vors) {
    // All three columns are written on every call, so a korref or vors left out replaces the one
    // set before.
    const QVariantMap columns{{"Ref", ref}, {"Korref", korref}, {"Vors", vors}};
    f_->update(number, columns);
    for (const qint64 m : members) f_->update(m, columns);
    return *this;
}

ExamFixture::Exam& ExamFixture::Exam::placed(const QString& day, const QString& time,
                                             const QString& room) {
    f_->update(number, {{"Tag", day}, {"Zeit", time}, {"Raum", room}});
    // Lengths are rounded down to whole grid units first and multiplied by the grid again below,
    // so a sequence's members start whole grid steps apart. With a grid of 20, an exam of 30
    // minutes counts as 1 unit, or 20 minutes.
    const qint64 length = yg_->units(yg_->examMinutes);
    const qint64 deliberation = yg_->units(yg_->deliberation[0]);
    for (qsizetype k = 0; k < members.size(); ++k) {
        // Kind 4 is a sequence. With a grid of 15, 30 minutes of exam and 15 of deliberation, the
        // step is (2 + 1) * 15 = 45 minutes: a start at 10.00 gives 10.00, 10.45 and 11.30. The
        // members' lengths, until now those of the whole sequence, become 2 and 1; the header
        // keeps the totals.
        if (kind_ == 4)
            f_->update(members[k],
                       {{"Tag", day},
                        {"Zeit", DatumZeit::timeText(DatumZeit::minuteCount(time) +
                                                     k * (length + deliberation) * yg_->raster)},
                        {"Raum", room},
                        {"PLaenge", length},
                        {"BLaenge", deliberation}});
        else
            f_->update(members[k], {{"Tag", day}, {"Zeit", time}, {"Raum", room}});
    }
    return *this;
}

ExamFixture::Exam& ExamFixture::Exam::set(const QVariantMap& columns) {
    f_->update(number, columns);
    return *this;
}

// Fixture

ExamFixture::ExamFixture(db::Database& database) : db_(database) {}

ExamFixture::YearGroup ExamFixture::yearGroup(const QString& name, const QString& kind) {
    // The handles keep pointers to this element. A deque leaves its elements in place when it
    // grows at the end; a vector could move them and break every handle made before.
    YearGroupData& d = yearGroups_.emplace_back();
    d.name = name;
    d.kind = kind;
    d.number = nextNumber(QStringLiteral("Jahrgaenge"), QStringLiteral("JahrgNummer"));
    bool digits = false;
    // "Abi25" gives 2025. A name whose last two characters are not a number gives year 0, until
    // year() sets another.
    const qint64 yy = name.right(2).toLongLong(&digits);
    d.year = digits ? 2000 + yy : 0;
    const bool seki = kind == QLatin1String("SEKI");
    insert(QStringLiteral("Jahrgaenge"),
           {{"JahrgNummer", d.number},
            {"Jahrgang", name},
            {"JhrgArt", kind},
            {"Schule", seki ? "Stadtteilschule Nord" : "Gymnasium Nord"},
            {"SchuleKurz", seki ? "StS" : "Gym"},
            {"Schulform", seki ? "StS" : ""},
            {"sBeginn", "08.00"},
            {"Faecher", ""}});
    insert(QStringLiteral("Zeiten"), {{"Jahrgang", name}});
    YearGroup handle(this, &d);
    // The two inserts leave out days, grid and lengths; this call fills them in from the defaults
    // of YearGroupData.
    handle.store();
    return handle;
}

// Acts on the year group made last. A refusal is only a warning and the run goes on, but
// dutyBlocks() checks again which year group is current.
void ExamFixture::makeCurrent() {
    const YearGroupData& d = current();
    // Only an open window of the old year group can refuse the change.
    if (!yeargroups::makeCurrent(d.kind == QLatin1String("SEKI") ? yeargroups::SchoolLevel::Lower
                                                                 : yeargroups::SchoolLevel::Upper,
                                 d.name))
        qWarning("ExamFixture: a window refused the change of the year group");
}

void ExamFixture::teacher(const QString& code, const QString& name) {
    insert(QStringLiteral("Lehrer"),
           {{"LehrerKuerzel", code}, {"LehrerName", name.isEmpty() ? code : name}});
}

void ExamFixture::subject(const QString& code, const QString& name) {
    insert(QStringLiteral("Faecher"), {{"FachKuerzel", code}, {"Fachname", name}});
}

// In this table RaumKuerzel is the room's code and the role stands in Art, unlike in PruefRaeume,
// where RaumKuerzel is the role.
void ExamFixture::masterRoom(const QString& code, const QString& kind, qint64 seats) {
    insert(QStringLiteral("Raeume"),
           {{"RaumKuerzel", code}, {"RaumName", code}, {"Art", kind}, {"Kapaz", seats}});
}

qint64 ExamFixture::student(const QString& name, const QString& firstName,
                            const QVariantMap& extra) {
    const qint64 number = nextNumber(QStringLiteral("Schueler"), QStringLiteral("SchNummer"));
    QVariantMap row{{"Jahrgang", current().name},
                    {"SchNummer", number},
                    {"Name", name},
                    {"Vorname", firstName}};
    // Values in extra replace the defaults above where the column is the same. The number returned
    // is still the one drawn here, so extra should not carry its own SchNummer.
    row.insert(extra);
    insert(QStringLiteral("Schueler"), row);
    return number;
}

qint64 ExamFixture::course(const QString& subject, const QString& teacher,
                           const QVariantMap& extra) {
    // The course name is the subject with the running number: "Ma" and 7 give "Ma7". KursSchZ
    // stays 0 unless extra brings a count, since nothing here counts students.
    const qint64 number = nextNumber(QStringLiteral("Kurse"), QStringLiteral("KursNummer"));
    QVariantMap row{{"Jahrgang", current().name},
                    {"KursNummer", number},
                    {"KursArt", "K"},
                    {"FachKuerzel", subject},
                    {"KursNr", subject + QString::number(number)},
                    {"LehrerKuerzel", teacher},
                    {"KursSchZ", 0}};
    row.insert(extra);
    insert(QStringLiteral("Kurse"), row);
    return number;
}

ExamFixture::Exam ExamFixture::exam(qint64 student, const QString& subject) {
    return makeExam(student, subject, 1);
}

ExamFixture::Exam ExamFixture::presentation(qint64 student, const QString& subject) {
    return makeExam(student, subject, 2);
}

ExamFixture::Exam ExamFixture::group(const QList<Exam>& members) {
    return makeGroup(members, 3);
}

ExamFixture::Exam ExamFixture::sequence(const QList<Exam>& members) {
    return makeGroup(members, 4);
}

// Kind 1 is a single exam, kind 2 a presentation exam; they differ in PruefArt and in which
// deliberation time applies. The default 30 and 15 minutes on a grid of 15 are stored as PLaenge 2
// and BLaenge 1.
ExamFixture::Exam ExamFixture::makeExam(qint64 student, const QString& subject, qint64 kind) {
    const YearGroupData& d = current();
    Exam e;
    e.f_ = this;
    e.yg_ = &d;
    e.kind_ = kind;
    e.number = nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
    const qint64 deliberation = kind == 2 ? d.presentationMinutes : d.deliberation[0];
    insert(QStringLiteral("Pruefungen"), {{"PruefNummer", e.number},
                                          {"Jahrgang", d.name},
                                          {"PruefArt", kind},
                                          {"GruppNr", 0},
                                          {"SchNummer", student},
                                          {"Fach", subject},
                                          {"PrF", 4},
                                          {"Ref", ""},
                                          {"Korref", ""},
                                          {"Vors", ""},
                                          {"PruefNrSch1", 0},
                                          {"PruefNrSch2", 0},
                                          {"PruefNrSch3", 0},
                                          {"PruefNrSch4", 0},
                                          {"PruefNrSch5", 0},
                                          {"Tag", ""},
                                          {"Zeit", ""},
                                          {"Raum", ""},
                                          {"VorbRaum", ""},
                                          {"PLaenge", d.units(d.examMinutes)},
                                          {"BLaenge", d.units(deliberation)},
                                          {"PAnzSch", 1}});
    return e;
}

// Turns existing exam records into members of a new header record. Only the database rows of the
// members change; the Exam objects passed in stay as they were, so go on with the returned header,
// whose calls reach the members.
ExamFixture::Exam ExamFixture::makeGroup(const QList<Exam>& members, qint64 kind) {
    const qsizetype n = members.size();
    // Checked before members[0] is read. Five is also the number of PruefNrSch columns and of
    // deliberation times, so a higher limit would need both to grow.
    if (n < 2 || n > (kind == 3 ? 5 : 3))
        broken(QStringLiteral("a group of %1 members of kind %2").arg(n).arg(kind));
    // The year group is the first member's, not current(), so exams can still be grouped after
    // another year group was made.
    const YearGroupData& d = *members[0].yg_;
    Exam header;
    header.f_ = this;
    header.yg_ = &d;
    header.kind_ = kind;
    header.number = nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
    for (const Exam& m : members) header.members << m.number;

    // The builders give the header the first member's subject and committee.
    QVariantMap first;
    {
        // Read from the table because Exam objects do not hold these values. A committee given to
        // the first member before grouping therefore reaches the header; one given to that member
        // afterwards does not.
        db::Query q = db_.select(QStringLiteral("SELECT Fach, Ref, Korref, Vors FROM Pruefungen "
                                                "WHERE PruefNummer = ? LIMIT 1"),
                                 {members[0].number});
        if (!q.next()) broken(QStringLiteral("no exam %1").arg(members[0].number));
        for (const char* c : {"Fach", "Ref", "Korref", "Vors"})
            first.insert(QLatin1String(c), q.text(QLatin1String(c)));
    }
    // Lengths of the whole group or sequence: a group deliberates once, a sequence after
    // every member.
    const qint64 length = n * d.units(d.examMinutes);
    // Three members with the default settings have a length of 3 * 2 = 6 units. As a group they
    // add deliberation[2], 30 minutes or 2 units; as a sequence 3 * 1 = 3 units.
    const qint64 deliberation =
        kind == 3 ? d.units(d.deliberation[n - 1]) : n * d.units(d.deliberation[0]);
    QVariantMap shared{
        {"PruefArt", kind}, {"PAnzSch", n}, {"PLaenge", length}, {"BLaenge", deliberation}};
    // All five columns are written, so unused places hold 0: with three members, PruefNrSch4 and
    // PruefNrSch5.
    for (int k = 0; k < 5; ++k)
        shared.insert(QStringLiteral("PruefNrSch%1").arg(k + 1), k < n ? header.members[k] : 0);

    QVariantMap row{{"PruefNummer", header.number},
                    {"Jahrgang", d.name},
                    {"GruppNr", 0},
                    {"SchNummer", 0},
                    {"Fach", first.value("Fach")},
                    {"PrF", 4},
                    {"Ref", first.value("Ref")},
                    {"Korref", first.value("Korref")},
                    {"Vors", first.value("Vors")},
                    {"Tag", ""},
                    {"Zeit", ""},
                    {"Raum", ""},
                    {"VorbRaum", ""}};
    row.insert(shared);
    insert(QStringLiteral("Pruefungen"), row);
    // Added only after the header row is written, so that the header keeps GruppNr 0 and just the
    // members point to it.
    shared.insert(QStringLiteral("GruppNr"), header.number);
    for (const qint64 m : header.members) update(m, shared);
    return header;
}

qint64 ExamFixture::block(const QString& teacher, const QString& day, const QString& time,
                          const QString& kind, const QString& room) {
    const YearGroupData& d = current();
    // Jahr below is the year at the time of this call; a later year() does not reach blocks
    // already written. For kinds other than 'v' it is NULL.
    const qint64 number =
        nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
    insert(QStringLiteral("SperrungLehrer"),
           {{"SperrNummer", number},
            {"LehrerKuerzel", teacher},
            {"Jahrgang", d.name},
            {"Jahr", kind == QLatin1String("v") ? QVariant(d.year) : QVariant()},
            {"Tag", day},
            {"vonZeit", time},
            {"Raum", room},
            {"Art", kind}});
    return number;
}

void ExamFixture::dutyBlocks() {
    // The rebuild below is not told a year group, so this check makes sure the shared state is on
    // the fixture's one. Call makeCurrent() first.
    if (globalsModule::g.Jhrg != current().name)
        broken(QStringLiteral("duty blocks of %1, which is not current").arg(current().name));
    if (!Pruefen::LehrerPruefSperrung())
        broken(QStringLiteral("duty blocks of %1 not written").arg(current().name));
}

// QVariantMap returns keys and values in the same sorted order, so each placeholder meets its
// value. Rows with the same columns give the same SQL text, for example "INSERT INTO Faecher
// (FachKuerzel,Fachname) VALUES (?,?)", and share one prepared statement.
void ExamFixture::insert(const QString& table, const QVariantMap& row) {
    const QStringList columns = row.keys();
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(table, columns.join(QLatin1Char(',')),
                  QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
         row.values());
}

// The exam number is bound last, for the placeholder in WHERE. A number that no record has changes
// nothing and raises no error.
void ExamFixture::update(qint64 examNumber, const QVariantMap& columns) {
    QStringList sets;
    for (const QString& c : columns.keys()) sets << c + QStringLiteral(" = ?");
    exec(QStringLiteral("UPDATE Pruefungen SET %1 WHERE PruefNummer = ?")
             .arg(sets.join(QStringLiteral(", "))),
         columns.values() << examNumber);
}

// Outside a batch the number comes from the table each time, so a row must be inserted before the
// next number is drawn, or both get the same one.
qint64 ExamFixture::nextNumber(const QString& table, const QString& column) {
    const QString key = table + QLatin1Char('.') + column;
    if (batch_) {
        auto it = numbers_.find(key);
        // With 41 as the highest number, the first call in a batch reads the table and gives 42,
        // the next gives 43 from memory. Rows inserted meanwhile with numbers of their own are not
        // noticed.
        if (it != numbers_.end()) return ++it.value();
    }
    // In an empty table MAX is NULL, which converts to 0, so numbering starts at 1.
    const qint64 next = db_.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table))
                            .value()
                            .toLongLong() +
                        1;
    if (batch_) numbers_.insert(key, next);
    return next;
}

ExamFixture::YearGroupData& ExamFixture::current() {
    if (yearGroups_.empty()) broken(QStringLiteral("no year group made yet"));
    return yearGroups_.back();
}

void ExamFixture::exec(const QString& sql, const QVariantList& values) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        db::Query q = db_.prepare(sql);
        if (!q.isValid()) broken(sql + QStringLiteral(": ") + db_.errorMessage());
        it = statements_.emplace(sql, std::move(q)).first;
    } else {
        // A statement taken from the cache has run before and is reset before it gets new values.
        it->second.reset();
    }
    it->second.bindAll(values);
    if (!it->second.exec()) broken(sql + QStringLiteral(": ") + db_.errorMessage());
}

// IMMEDIATE takes the write lock at the start instead of at the first insert. Batches cannot be
// nested, because a second BEGIN inside the transaction fails and ends the run.
ExamFixture::Batch::Batch(ExamFixture& f) : f_(f) {
    f_.exec(QStringLiteral("BEGIN IMMEDIATE"), {});
    f_.batch_ = true;
    f_.numbers_.clear();
}

ExamFixture::Batch::~Batch() {
    f_.batch_ = false;
    // Forgets the counted numbers, so that the next ones are read from the table again. The commit
    // follows however the scope ends; there is no rollback.
    f_.numbers_.clear();
    f_.exec(QStringLiteral("COMMIT"), {});
}
