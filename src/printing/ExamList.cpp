/*
 * Turns one read of the exam data into sorted, fully formatted rows and paints them as a paged
 * table. The reading ends before the drawing is handed back: the returned document owns its rows
 * and a copy of the selection, so painting needs no further read. A failed read gives no document,
 * while a read without rows gives one that starts a page and leaves it blank.
 */
#include "printing/ExamList.h"

#include "printing/OralPrintData.h"
#include "printing/PageFlow.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <tuple>

using globalsModule::g;

namespace printing {

std::optional<QList<ExamListRow>> examListRows() {
    const std::optional<ExamData> read = readExamData();
    if (!read) return std::nullopt;
    const QList<ExamRecord>* exams = &read->exams;
    const ExamNames& names = read->names;
    QList<ExamListRow> rows;
    // Days by date, so the 15th of April comes before the 2nd of May.
    struct Keyed {
        // The members compare in the order of key(). As false sorts before true, undated exams
        // follow the dated ones within their subject. The day text is filled only for undated
        // exams, so among dated ones the date alone decides.
        QString subject;
        bool undated;
        QDate date;
        QString day, time;
        // Points into the list held by read, which has to outlive order.
        const ExamRecord* exam;
        auto key() const { return std::tie(subject, undated, date, day, time); }
    };
    QList<Keyed> order;
    for (const ExamRecord& e : *exams) {
        const QDate date = DatumZeit::readDay(e.day);
        order << Keyed{e.subject, !date.isValid(), date, date.isValid() ? QString() : e.day, e.time,
                       &e};
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key() < b.key(); });
    for (const Keyed& keyed : order) {
        const ExamRecord& e = *keyed.exam;
        // A group exam gets its one row from its header record, which lists the members; records
        // that are neither header nor single examinee are passed over.
        if (!e.isOneStudent() && !e.isGroupHeader()) continue;
        ExamListRow row;
        if (e.isGroupHeader()) {
            row.names = names.memberNames(e).join(QStringLiteral(" / "));
        } else {
            row.names = names.SchuelerName3(e.student);
        }
        row.subject = names.Fachname(e.subject).trimmed();
        row.names = row.names.trimmed();
        row.day = e.day.trimmed();
        row.time = DatumZeit::Zeitkorrekt(e.time).trimmed();
        row.room = e.room.trimmed();
        rows << row;
    }
    return rows;
}

namespace {

void paintList(QPainter*& gr, int pageWidth, int pageHeight, const OralSelection& s,
               const QList<ExamListRow>& rows) {
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const int T = int(s.RandOben());
    const int L = int(s.RandLinks());
    PageFlow f(gr, pageWidth, pageHeight, pageHeight - 30, T + 30);
    f.start(double(g.FontSize));
    // Returning before head() leaves an empty list without a title.
    if (rows.isEmpty()) return;

    int y = 0;
    // Leaves y below the title, where the rows begin: with a top margin of 0 the title stands at
    // 30 and y ends at 50.
    const auto head = [&] {
        y = T + 30;
        f.size(14);
        QString title = (g.AbiOk ? QStringLiteral("Mündliche Prüfungen im Abitur ")
                                 : QStringLiteral("Mündliche Prüfungen ")) +
                        QString::number(g.Jahr);
        // The logo takes the place of the school's name in the title.
        if (s.CheckLogo)
            globalsModule::logodruck(f.g(), y - 20, 270);
        else if (g.AbiOk)
            title += QStringLiteral(" - ") + g.Schule;
        // The title stays clear of the date line at the right.
        const QString stand = QStringLiteral("Stand: ") + today;
        const int standWidth = int(std::ceil(Drucken::textWidth(f.g(), stand)));
        f.cell(L + 30, L + 540 - standWidth, y, title);
        f.right(L + 550, y, stand);
        y += 20;
        f.size(double(g.FontSize));
    };
    head();
    int onPage = 0;
    for (const ExamListRow& row : rows) {
        // Skipped before it is counted, so an unplaced exam uses up neither a row nor any height.
        if (row.day.isEmpty()) continue;
        // Forty rows a page, fewer when the page ends sooner.
        if (onPage == 40 || (onPage > 0 && y + 12 > f.end())) {
            if (!f.newPage(double(g.FontSize))) return;
            head();
            onPage = 0;
        }
        ++onPage;
        const int baseline = y + 12;
        f.cell(L + 20, L + 330, baseline, row.names);
        f.cell(L + 330, L + 400, baseline, row.subject);
        f.cell(L + 400, L + 465, baseline, row.day);
        f.cell(L + 465, L + 500, baseline, row.time);
        f.text(L + 500, baseline, row.room);
        // With y starting at 50, the first baseline is 62 and the fortieth 50 + 39 * 18 + 12 =
        // 764.
        y += 18;
    }
}

}  // namespace

Drucken::Prepared DruckePruefungen(const OralSelection& s) {
    std::optional<QList<ExamListRow>> rows = examListRows();
    if (!rows) return std::nullopt;
    // The logo is loaded here, ahead of the drawing, and only when a head will be painted.
    if (!rows->isEmpty() && s.CheckLogo) globalsModule::loadLogo();
    return Drucken::Document(
        [s, rows = std::move(*rows)](QPainter*& gr, int pageWidth, int pageHeight) {
            paintList(gr, pageWidth, pageHeight, s, rows);
        },
        s.laidOutTo(550));
}

}  // namespace printing
