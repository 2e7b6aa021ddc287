/*
 * Turns the choice made in the written print window into one printable document. A table pairs
 * each choice with its checks and its routine. The dispatcher's check looks the choice up and
 * leaves the found entry in a state shared with prepare, so check has to run first. Prepare then
 * calls the routine once, or once for all day and room pairs, and joins the parts.
 */
#include "printing/WrittenDocuments.h"

#include "printing/TableCards.h"
#include "printing/WrittenLetters.h"
#include "printing/WrittenNotices.h"
#include "printing/WrittenPlan.h"
#include "printing/WrittenProtocols.h"
#include "shell/Dialogs.h"

#include <memory>
#include <optional>

namespace printing {

// perPair decides which of the two routine columns is filled; prepare calls that one without
// testing it, so the flag and the column must agree.
std::array<WrittenDocument, 5>& writtenDocuments() {
    using C = Check;
    // clang-format off
    static std::array<WrittenDocument, 5> table = {{
        {0, "DruckeGesamt", {},                  false, DruckeGesamt, {}},            // "Gesamtplan"
        {3, "DruckeAufs",   {C::Teachers},       false, DruckeAufs,   {}},            // "Aufsicht +)"
        {4, "DruckeSch",    {C::Students},       false, DruckeSch,    {}},            // "Prüfling"
        {5, "DruckeProtok", {C::Rooms, C::Days}, true,  {},           DruckeProtok},  // "Prüfungsraum  *)"
        {6, "DruckeKarten", {C::Rooms, C::Days}, true,  {},           DruckeKarten},  // "Tischkarten  *)"
    }};
    // clang-format on
    return table;
}

Dispatch writtenDispatch(const WrittenSelection& selection) {
    struct Run {
        WrittenSelection selection;
        std::optional<WrittenDocument> document;
    };
    // Both callbacks own this state together, so it outlives the return from this function.
    const auto run = std::make_shared<Run>(Run{selection, std::nullopt});
    Dispatch d;
    d.check = [run] {
        // A repeated check must not find the entry of an earlier one.
        run->document.reset();
        for (const WrittenDocument& document : writtenDocuments())
            if (document.dru == run->selection.dru) run->document = document;
        if (!run->document) {
            Dialogs::message(kNothingChosen);
            return false;
        }
        return Vorwahl(run->selection, run->document->checks);
    };
    d.prepare = [run]() -> Drucken::Prepared {
        const std::optional<WrittenDocument>& document = run->document;
        if (!document) return std::nullopt;
        const WrittenSelection& s = run->selection;
        if (!document->perPair) return document->once(s);
        QList<RoomDay> pairs;
        // isEmpty() is read before the pair is appended, so just the first pair gets first = true.
        for (const QString& day : s.ListTage.chosen())
            for (const QString& room : s.ListRaum.chosen())
                pairs << RoomDay{day, room, pairs.isEmpty()};
        std::optional<QList<Drucken::Document>> read = document->pairs(s, pairs);
        if (!read) return std::nullopt;
        const QList<Drucken::Document> parts = std::move(*read);
        // One scale for the whole document: the extent of all its parts.
        Drucken::Extent extent;
        for (const Drucken::Document& part : parts) extent = extent | part.extent();
        return Drucken::Document(
            [parts](QPainter*& g, int pageWidth, int pageHeight) {
                for (qsizetype i = 0; i < parts.size(); ++i) {
                    // Page breaks between parts are made here, since a later part draws on from
                    // the page it is given; the first part starts the document itself.
                    if (i > 0 && !Drucken::neueSeite(g, pageWidth, pageHeight)) return;
                    parts[i](g, pageWidth, pageHeight);
                }
            },
            extent);
    };
    return d;
}

}  // namespace printing
