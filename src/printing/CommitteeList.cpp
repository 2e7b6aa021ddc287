/*
 * Turns the exam records of the current year group into a printable table of exam committees.
 * committeeLines groups the records by subject and merges those with the same committee into one
 * counted line; paintList lays these lines out page by page through PageFlow. committeeList joins
 * the two: every read is finished before the document exists, so drawing works only on the
 * captured lines. An empty result is still a document, with titles and no rows; only a failed read
 * gives none.
 */
#include "printing/CommitteeList.h"

#include "oral/Committees.h"
#include "printing/PageFlow.h"
#include "shell/Drucken.h"
#include "shell/ExamRecord.h"
#include "shell/Lookups.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
#include <QStringList>
#include <algorithm>

using globalsModule::g;

namespace printing {

namespace {

constexpr int kLineHeight = 18;
constexpr int kTop = 50;
constexpr int kLeft = 30;
constexpr int kRight = 550;

using globalsModule::ExamRecord;

// The subject is not compared, so both records must come from the same one.
bool sameCommittee(const ExamRecord& a, const ExamRecord& b) {
    const auto eq = [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive) == 0;
    };
    return eq(a.ref, b.ref) && eq(a.korref, b.korref) && eq(a.vors, b.vors) &&
           eq(a.prepRoom, b.prepRoom);
}

void titles(PageFlow& f, int& top, int& line) {
    f.size(12);
    f.centred(kLeft, kRight, 30,
              QStringLiteral("Prüfungsausschüsse im mündlichen Abitur ") +
                  QString::number(globalsModule::g.Jahr));
    top = kTop;
    line = 1;
    const int y = top + kLineHeight * line;
    f.cell(kLeft, 200, y, QStringLiteral("Fach"));
    f.centred(200, 250, y, QStringLiteral("Referent"));
    f.centred(250, 300, y, QStringLiteral("Korref."));
    f.centred(300, 350, y, QStringLiteral("Vorsitz"));
    f.centred(350, 400, y, QStringLiteral("Schüler"));
    f.centred(400, 470, y, QStringLiteral("Vorb.raum"));
    f.line(kLeft, y + 2, kRight, y + 2);
    line = 2;
}

void paintList(QPainter*& g, int pageWidth, int pageHeight, const QList<CommitteeLine>& lines) {
    PageFlow f(g, pageWidth, pageHeight, pageHeight, kTop);
    f.start(12);
    int top = kTop, line = 2;
    titles(f, top, line);
    // At least one row on a page, however short the page; the column rules, which close 20
    // below the last row, end on the printable page.
    const int limit = std::max(2, std::min((pageHeight - 100) / kLineHeight,
                                           (f.pageBottom() - kTop - 2) / kLineHeight - 1));

    // Starting with the first subject keeps the loop from drawing a separator above the first row.
    QString lastSubject = lines.isEmpty() ? QString() : lines.first().subject;
    for (const CommitteeLine& row : lines) {
        if (limit < line) {
            if (!f.newPage(12)) return;
            titles(f, top, line);
        }
        // The separator lies 2 below the previous row's line. If the subject changes at the top of
        // a page, line is 2 and y is 70, exactly on the rule under the titles.
        if (row.subject.compare(lastSubject, Qt::CaseInsensitive) != 0) {
            const int y = top + kLineHeight * (line - 1) + 2;
            f.line(kLeft, y, kRight, y);
            lastSubject = row.subject;
        }
        const int y = top + kLineHeight * line;
        f.cell(kLeft, 200, y, row.subjectName);
        f.centred(200, 250, y, row.ref);
        f.centred(250, 300, y, row.kor);
        f.centred(300, 350, y, row.vrs);
        f.centred(350, 400, y, QString::number(row.count));
        f.centred(400, 450, y, row.room);
        ++line;
    }
    const int bottom = top + kLineHeight * line + 2;
    for (int x : {200, 250, 300, 350, 400}) f.line(x, kTop, x, bottom);
}

}  // namespace

std::optional<QList<CommitteeLine>> committeeLines() {
    if (!Committees::loadSubjects()) return std::nullopt;
    const QStringList subjects = Committees::subjectCodes();

    // Appending keeps the query's order within each subject, which gives the order by examiner and
    // decides which record comes first.
    QHash<QString, QList<ExamRecord>> bySubject;
    const auto rows =
        globalsModule::readExamRecords(QStringLiteral("Jahrgang = ? AND Fach IS NOT NULL"),
                                       {g.Jhrg}, QStringLiteral("Ref, rowid"));
    if (!rows) return std::nullopt;
    for (const ExamRecord& record : *rows) bySubject[record.subject].append(record);

    QList<CommitteeLine> lines;
    for (const QString& subject : subjects) {
        QList<CommitteeLine> ofSubject;
        // Runs parallel to ofSubject: entry i is the record that opened line i, so both must grow
        // together.
        QList<ExamRecord> firsts;
        for (const ExamRecord& r : bySubject.value(subject)) {
            if (r.ref.isEmpty()) continue;
            const auto found =
                std::find_if(firsts.cbegin(), firsts.cend(),
                             [&](const ExamRecord& f) { return sameCommittee(f, r); });
            if (found != firsts.cend()) {
                // Records A/B/C in R1, a/b/c in r1 and A/B/C in R2 give two lines, counted 2 and
                // 1.
                ++ofSubject[found - firsts.cbegin()].count;
                continue;
            }
            firsts.append(r);
            ofSubject.append({subject, QString(), r.ref, r.korref, r.vors, 1, r.prepRoom});
        }
        if (ofSubject.isEmpty()) continue;
        // One lookup (and at most one "Datenfehler") per subject, not per printed line; a name
        // that could not be read prints nothing.
        const std::optional<QString> name = globalsModule::Fachname(subject);
        if (!name) return std::nullopt;
        for (CommitteeLine& line : ofSubject) line.subjectName = *name;
        lines += ofSubject;
    }
    return lines;
}

Drucken::Prepared committeeList() {
    std::optional<QList<CommitteeLine>> lines = committeeLines();
    if (!lines) return std::nullopt;
    // The lines move into the closure because it outlives this function's locals.
    return Drucken::Document(
        [lines = std::move(*lines)](QPainter*& g, int pageWidth, int pageHeight) {
            paintList(g, pageWidth, pageHeight, lines);
        },
        {kRight});
}

}  // namespace printing
