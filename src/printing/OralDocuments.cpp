/*
 * Maps the choice made in the oral print window to a document routine and wraps it as a print run.
 * The check validates the choice and the selections and stores the routine found; prepare then
 * calls that routine with the same selection. Both work on one shared state, so they have to run
 * in that order.
 */
#include "printing/OralDocuments.h"

#include "printing/ExamList.h"
#include "printing/OralLetters.h"
#include "printing/OralOverviews.h"
#include "printing/OralPlan.h"
#include "printing/OralProtocols.h"
#include "printing/OralStudentLetters.h"
#include "printing/PrepRoomPlans.h"
#include "printing/PresentationForms.h"
#include "printing/RoomPlans.h"
#include "shell/Dialogs.h"

#include <memory>

namespace printing {

// The position in the table is the choice number dru, so rows must keep their places and a new one
// goes with a change of kOralDocuments. The table is built on the first call and handed out by
// reference, so a change made through it lasts for later runs.
std::array<OralDocument, kOralDocuments>& oralDocuments() {
    using C = Check;
    // clang-format off
    static std::array<OralDocument, kOralDocuments> table = {{
        {"DruckeQuintara",     {C::Days, C::Rooms}, DruckeQuintara},  // 0 "Gesamtplan *) **)"
        {"DruckeRaumplan",     {C::Days, C::Rooms}, DruckeRaumplan},  // 1 "Raumpläne  *) **)"
        {"DruckeMittLehrer",   {C::Teachers},       DruckeMittLehrer},  // 2 "Referent / Korreferent / ..."
        {"DruckeVorbRaeume",   {},                  DruckeVorbRaeume},  // 3 "Fächer-Vorbereitungsräume"
        {"DruckeUbAufsicht",   {C::Days},           DruckeUbAufsicht},  // 4 "Aufsichten Vorbereitungsräume *)"
        {"DruckeRaumbelegung", {C::Days},           DruckeRaumbelegung},  // 5 "Raumbelegung *) **)"
        {"DruckeMittSch",      {C::Students},       DruckeMittSch},  // 6 "Prüfling"
        {"DruckeProtokoll",    {C::Days, C::Rooms}, DruckeProtokoll},  // 7 "Prüfung  *) **)"
        {"DruckeVorber",       {C::Days},           DruckeVorber},  // 8 "Vorbereitungsraum  *)"
        {"DruckeEinsatz",      {},                  DruckeEinsatz},  // 9 "Lehrereinsatz"
        {"DruckeRaumUb",       {},                  DruckeRaumUb},  // 10 hidden in the window
        {"DruckePraesSch",     {C::Students},       DruckePraesSch},  // 11 "Vordruck 'Aufgabenstellung ...'"
        {"DruckePruefungen",   {},                  DruckePruefungen},  // 12 "alle Prüfungen"
        {"DruckeQuittung",     {},                  DruckeQuittung},  // 13 "Bestätigung Empfang ..."
    }};
    // clang-format on
    return table;
}

Dispatch oralDispatch(const OralSelection& selection) {
    struct Run {
        OralSelection selection;
        OralRoutine routine;
    };
    // Held by shared pointer because std::function copies its lambda: every copy of check and
    // prepare still sees the same selection and routine.
    const auto run = std::make_shared<Run>(Run{selection, {}});
    Dispatch d;
    d.check = [run] {
        const int choice = run->selection.dru;
        // Has to come before the table access, which does not check the index itself.
        if (choice < 0 || choice >= kOralDocuments) {
            Dialogs::message(kNothingChosen);
            return false;
        }
        const OralDocument& document = oralDocuments()[size_t(choice)];
        if (!Vorwahl(run->selection, document.checks)) {
            Dialogs::message(kNothingChosen);
            return false;
        }
        // Set only once all checks have passed. Until then the routine is empty, and calling an
        // empty std::function throws.
        run->routine = document.routine;
        return true;
    };
    d.prepare = [run]() -> Drucken::Prepared { return run->routine(run->selection); };
    return d;
}

}  // namespace printing
