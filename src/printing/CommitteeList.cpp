#include "printing/CommitteeList.h"

#include "oral/Committees.h"
#include "shell/Drucken.h"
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

struct Record {
    QString ref, kor, vrs, room;
};

bool sameCommittee(const Record& a, const Record& b) {
    const auto eq = [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive) == 0;
    };
    return eq(a.ref, b.ref) && eq(a.kor, b.kor) && eq(a.vrs, b.vrs) && eq(a.room, b.room);
}

void titles(QPainter* g, int& top, int& line) {
    Drucken::Texteigenschaft(g);
    Drucken::setTextSize(g, 12);
    Drucken::CntrPrinting(g, kLeft, kRight, 30,
                          QStringLiteral("Prüfungsausschüsse im mündlichen Abitur ") +
                              QString::number(globalsModule::g.Jahr));
    top = kTop;
    line = 1;
    const int y = top + kLineHeight * line;
    g->drawText(QPointF(kLeft, y), QStringLiteral("Fach"));
    Drucken::CntrPrinting(g, 200, 250, y, QStringLiteral("Referent"));
    Drucken::CntrPrinting(g, 250, 300, y, QStringLiteral("Korref."));
    Drucken::CntrPrinting(g, 300, 350, y, QStringLiteral("Vorsitz"));
    Drucken::CntrPrinting(g, 350, 400, y, QStringLiteral("Schüler"));
    Drucken::CntrPrinting(g, 400, 470, y, QStringLiteral("Vorb.raum"));
    g->drawLine(QPointF(kLeft, y + 2), QPointF(kRight, y + 2));
    line = 2;
}

}  // namespace

std::optional<QList<CommitteeLine>> committeeLines() {
    // When the year group's row cannot be read the shared codes are used as they are.
    Committees::loadSubjects();
    const QStringList subjects = Committees::subjectCodes();

    QHash<QString, QList<Record>> bySubject;
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT Fach, Ref, Korref, Vors, VorbRaum FROM Pruefungen "
                       "WHERE Jahrgang = ? AND Fach IS NOT NULL ORDER BY Ref, rowid"),
        {g.Jhrg}, [](const db::Query& q) {
            return std::make_pair(
                q.text(QStringLiteral("Fach")),
                Record{q.text(QStringLiteral("Ref")), q.text(QStringLiteral("Korref")),
                       q.text(QStringLiteral("Vors")), q.text(QStringLiteral("VorbRaum"))});
        });
    if (!rows) return std::nullopt;
    for (const auto& [subject, record] : *rows) bySubject[subject].append(record);

    QList<CommitteeLine> lines;
    for (const QString& subject : subjects) {
        QList<CommitteeLine> ofSubject;
        QList<Record> firsts;
        for (const Record& r : bySubject.value(subject)) {
            if (r.ref.isEmpty()) continue;
            const auto found = std::find_if(firsts.cbegin(), firsts.cend(),
                                            [&](const Record& f) { return sameCommittee(f, r); });
            if (found != firsts.cend()) {
                ++ofSubject[found - firsts.cbegin()].count;
                continue;
            }
            firsts.append(r);
            ofSubject.append({subject, QString(), r.ref, r.kor, r.vrs, 1, r.room});
        }
        if (ofSubject.isEmpty()) continue;
        // One lookup (and at most one "Datenfehler") per subject, not per printed line.
        const QString name = globalsModule::Fachname(subject).value_or(subject);
        for (CommitteeLine& line : ofSubject) line.subjectName = name;
        lines += ofSubject;
    }
    return lines;
}

void DruckeAusschuss(QPainter*& g, int pageWidth, int pageHeight) {
    const QList<CommitteeLine> lines = committeeLines().value_or(QList<CommitteeLine>());

    Drucken::SeiteEinrichten(g, pageWidth, pageHeight);
    int top = kTop, line = 2;
    titles(g, top, line);
    // At least one row on a page, however short the page.
    const int limit = std::max(2, (pageHeight - 100) / kLineHeight);

    QString lastSubject = lines.isEmpty() ? QString() : lines.first().subject;
    for (const CommitteeLine& row : lines) {
        if (limit < line) {
            Drucken::neueSeite(g, pageWidth, pageHeight);
            titles(g, top, line);
        }
        if (row.subject.compare(lastSubject, Qt::CaseInsensitive) != 0) {
            const int y = top + kLineHeight * (line - 1) + 2;
            g->drawLine(QPointF(kLeft, y), QPointF(kRight, y));
            lastSubject = row.subject;
        }
        const int y = top + kLineHeight * line;
        g->drawText(QPointF(kLeft, y), row.subjectName);
        Drucken::CntrPrinting(g, 200, 250, y, row.ref);
        Drucken::CntrPrinting(g, 250, 300, y, row.kor);
        Drucken::CntrPrinting(g, 300, 350, y, row.vrs);
        Drucken::CntrPrinting(g, 350, 400, y, QString::number(row.count));
        Drucken::CntrPrinting(g, 400, 450, y, row.room);
        ++line;
    }
    const int bottom = top + kLineHeight * line + 2;
    for (int x : {200, 250, 300, 350, 400}) g->drawLine(QPointF(x, kTop), QPointF(x, bottom));
}

}  // namespace printing
