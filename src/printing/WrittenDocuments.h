#pragma once

// The documents of the written print window by choice (dru 0 and 3 to 6). Three are drawn
// once; the room protocol set and the table cards once per selected day and room, days outer,
// rooms inner, each pair from a page of its own. Each document's routine lives in a file of
// its own.

#include "printing/Dispatch.h"
#include "printing/PrintSelection.h"

#include <QList>
#include <array>
#include <functional>
#include <optional>

namespace printing {

// One day and room of a document printed per pair. The first pair's part starts the
// document (Drucken::SeiteEinrichten); the dispatcher starts a new page before every later
// pair, so a later pair's part draws on from the page it is given.
struct RoomDay {
    QString day;
    QString room;
    bool first = true;
};

// A document routine: it reads what it prints and returns the document; nothing after a
// failed read (reported once).
using WrittenRoutine = std::function<Drucken::Prepared(const WrittenSelection& selection)>;
// The same for the pairs of a pass, days outer and rooms inner: the part of the document that
// draws each pair, in their order. It reads what the pairs need once for all of them, so that a
// pass costs what its pages cost.
using PairRoutine = std::function<std::optional<QList<Drucken::Document>>(
    const WrittenSelection& selection, const QList<RoomDay>& pairs)>;

struct WrittenDocument {
    int dru;
    const char* name;
    QList<Check> checks;   // in the order they run
    bool perPair = false;  // drawn once per selected day and room
    WrittenRoutine once;   // for a document drawn once
    PairRoutine pairs;     // for one drawn per pair
};

std::array<WrittenDocument, 5>& writtenDocuments();

// The dispatcher of the written print window (sDrucken.Druck1) for one button press. Its
// check finds the chosen document: no choice shows "Was soll gedruckt werden?", a refused
// selection its own message. Its prepare reads the document's data, every pair's before any
// is drawn, in one pass.
Dispatch writtenDispatch(const WrittenSelection& selection);

}  // namespace printing
