/*
 * Maps each refusal to the texts shown for it, the specific reason first and the shared closing
 * line last.
 */
#include "oral/Refusal.h"

namespace oral {

namespace {

const QString kNotFree = QStringLiteral("Der Termin ist nicht frei!");

}  // namespace

QStringList refusalMessages(Refusal refusal) {
    switch (refusal) {
        // An empty list does not mean acceptance: these three share it, so callers must test the
        // refusal itself.
        case Refusal::None:
        case Refusal::Silent:
        case Refusal::ReadFailed:  // its message carries the database's text
            return {};
        case Refusal::NoLengths:
            // No closing line here: the missing lengths block every slot, not just the chosen one.
            return {
                QStringLiteral("Die Längen von Prüfungs- und Beratungszeit fehlen. Bitte in "
                               "'Tage, Räume, Zeiten' eintragen lassen.")};
        case Refusal::PastDayEnd:
            return {QStringLiteral("Prüfung überschreitet die vorgesehene Prüfungszeit des Tages."),
                    kNotFree};
        case Refusal::RowTaken:
            return {kNotFree};
        case Refusal::Deliberation:
            return {QStringLiteral("Besprechungsraum nicht frei."), kNotFree};
        case Refusal::ExaminerBusy:
            return {QStringLiteral("Referent nicht verfügbar."), kNotFree};
        case Refusal::CoExaminerBusy:
            return {QStringLiteral("Korreferent nicht verfügbar."), kNotFree};
        case Refusal::ChairBusy:
            return {QStringLiteral("Vorsitz nicht verfügbar."), kNotFree};
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new one is left out.
    return {};
}

}  // namespace oral
