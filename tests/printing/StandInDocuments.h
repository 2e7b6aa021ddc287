/*
 * Swaps the routines in the program's two global document tables for recording ones and puts the
 * saved tables back at the end of its life. A call is logged when a routine is asked to prepare,
 * so `calls` shows what a dispatcher chose even if nothing is drawn afterwards. The drawing
 * happens later, when the returned document is run with a painter.
 */
#pragma once

// Stand-ins for the document routines of both print windows, for the tests of their
// dispatchers: while a StandInDocuments lives, every row of the two document tables holds a
// routine that records its call and draws one page: a frame inside the margins with the
// routine's name and, for the documents printed per day and room, the day and the room.

#include "printing/OralDocuments.h"
#include "printing/WrittenDocuments.h"
#include "shell/Drucken.h"

#include <QPainter>
#include <QStringList>

class StandInDocuments {
  public:
    // Both tables are copied before the loops overwrite their rows; the destructor depends on
    // these copies.
    StandInDocuments() : oral_(printing::oralDocuments()), written_(printing::writtenDocuments()) {
        for (printing::OralDocument& d : printing::oralDocuments()) {
            const QString name = QString::fromLatin1(d.name);
            // Captures `this` to reach `calls`, so the table must not be used with these routines
            // once the object is gone.
            d.routine = [this, name](const printing::OralSelection& s) -> Drucken::Prepared {
                calls << name;
                // Holds the selection and name by value and not `this`, since `page` is static;
                // the document can run after this call has returned.
                return [s, name](QPainter*& g, int w, int h) {
                    Drucken::SeiteEinrichten(g, w, h);
                    page(g, w, h, s, name);
                };
            };
        }
        for (printing::WrittenDocument& d : printing::writtenDocuments()) {
            const QString name = QString::fromLatin1(d.name);
            // Only the member that matches `perPair` is replaced; the other keeps its value.
            if (!d.perPair) {
                d.once = [this, name](const printing::WrittenSelection& s) -> Drucken::Prepared {
                    calls << name;
                    return [s, name](QPainter*& g, int w, int h) {
                        Drucken::SeiteEinrichten(g, w, h);
                        page(g, w, h, s, name);
                    };
                };
                continue;
            }
            // An empty `pairs` gives an empty list, not `nullopt`.
            d.pairs = [this, name](const printing::WrittenSelection& s,
                                   const QList<printing::RoomDay>& pairs)
                -> std::optional<QList<Drucken::Document>> {
                QList<Drucken::Document> parts;
                for (const printing::RoomDay& p : pairs) {
                    QString call = name + QLatin1Char(' ') + p.day + QLatin1Char(' ') + p.room;
                    // Four digits, one per check box: 1010 means CheckProto and CheckSitz are on,
                    // the other two off.
                    if (name == QLatin1String("DruckeProtok"))
                        call += QStringLiteral(" %1%2%3%4")
                                    .arg(int(s.CheckProto))
                                    .arg(int(s.CheckAufkl))
                                    .arg(int(s.CheckSitz))
                                    .arg(int(s.CheckSchuel));
                    if (p.first) call += QStringLiteral(" first");
                    calls << call;
                    parts << Drucken::Document([s, p](QPainter*& g, int w, int h) {
                        // Only a pair marked `first` sets up the page; the others draw with the
                        // painter as they get it.
                        if (p.first) Drucken::SeiteEinrichten(g, w, h);
                        page(g, w, h, s, p.day + QLatin1Char(' ') + p.room);
                    });
                }
                return parts;
            };
        }
    }
    ~StandInDocuments() {
        printing::oralDocuments() = oral_;
        printing::writtenDocuments() = written_;
    }
    // A copy would restore the tables a second time, and the routines would still log into the
    // original.
    StandInDocuments(const StandInDocuments&) = delete;
    StandInDocuments& operator=(const StandInDocuments&) = delete;

    // "DruckeQuintara", "DruckeProtok 01.04.2025 R1 1010 first", ... in the order called.
    QStringList calls;

  private:
    static void page(QPainter* g, int w, int h, const printing::PrintSelection& s,
                     const QString& text) {
        Drucken::Texteigenschaft(g);
        // With a RandLinks of 10 the frame starts at 50 and the text at 70.
        const int left = int(s.RandLinks()) + 40;
        const int top = int(s.RandOben()) + 40;
        Drucken::drawline1(g, left, top, w - 40, top);
        Drucken::drawline1(g, w - 40, top, w - 40, h - 40);
        Drucken::drawline1(g, w - 40, h - 40, left, h - 40);
        Drucken::drawline1(g, left, h - 40, left, top);
        Drucken::drawstring1(g, text, left + 20, top + 40);
    }

    std::array<printing::OralDocument, printing::kOralDocuments> oral_;
    std::array<printing::WrittenDocument, 5> written_;
};
