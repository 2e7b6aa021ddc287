/*
 * Holds the two fixed entry lists, written and oral, and translates between them and the texts in
 * g.men. fillContextTexts copies one side's texts there, and contextPosition later turns a chosen
 * text back into a position. Both take the side as an argument, so the fill must have run for the
 * same side before a position is looked up.
 */
#include "menus/ContextMenuModel.h"

#include "shell/globalsModule.h"

using globalsModule::g;

namespace menus {

namespace {

ContextEntry window(const char* text, const char* windowClass) {
    return {QString::fromUtf8(text), true, ContextAction::OpenWindow,
            QString::fromLatin1(windowClass)};
}

// The last three entries leave the window in front open, so a picture shows it.
QList<ContextEntry> withCommonTail(QList<ContextEntry> list) {
    // These land at positions 8 to 10 of the written list and 12 to 14 of the oral one.
    list << ContextEntry{QStringLiteral("Fenster speichern"), false, ContextAction::Snapshot, {}}
         << ContextEntry{QStringLiteral("nach Update suchen"),
                         false,
                         ContextAction::UpdateCheck,
                         {}}
         << ContextEntry{QStringLiteral("Bedienungsanleitung"), false, ContextAction::Manual, {}};
    return list;
}

}  // namespace

const QList<ContextEntry>& contextEntries(bool oral) {
    // Built on the first call and kept, so the returned reference stays valid. Entries may share a
    // window class: positions 3 and 4 both open SchrftlPruefngen, so only the position tells them
    // apart.
    static const QList<ContextEntry> written = withCommonTail({
        {QStringLiteral("Fenster schließen"), true, ContextAction::None, {}},
        window("Lehrer - Fächer - Räume", "LehrerFachRaum"),
        window("Schüler - Prüfungen", "Pruefungn"),
        window("Schriftliche Prüfungen", "SchrftlPruefngen"),
        window("Kurse / Schüler", "SchrftlPruefngen"),
        window("Kurse setzen", "SetzeSchrftl"),
        window("Aufsichten Prüfungsräume", "schrPrfAufs"),
        window("Drucken schriftliche Prüfungen", "sDrucken"),
    });
    static const QList<ContextEntry> oralList = withCommonTail({
        {QStringLiteral("Fenster schließen"), true, ContextAction::None, {}},
        window("Lehrer - Fächer - Räume", "LehrerFachRaum"),
        window("Schüler - Prüfungen", "Pruefungn"),
        window("Mündliche Prüfungen", "mndlPruefngen"),
        window("Prüfungsgruppen", "mndlPruefngen"),
        window("Prüfungsfolgen", "mndlPruefngen"),
        window("Prüfungsausschüsse", "mndlPrfAussch"),
        window("Prüfungen setzen", "SetzeMndl"),
        window("Lehrereinsatz", "mndlEinsatz"),
        window("Lehrer sperren", "LehrerSperren"),
        window("Aufsichten Vorbereitungsräume", "mndlPrfAufs"),
        window("Drucken mündliche Prüfungen", "mDrucken"),
    });
    return oral ? oralList : written;
}

void fillContextTexts(bool oral) {
    const QList<ContextEntry>& list = contextEntries(oral);
    // The array only grows. After the oral side (15 texts) a written fill (11) leaves old oral
    // texts at positions 11 to 14.
    if (g.men.size() < list.size()) g.men.resize(list.size());
    for (qsizetype p = 0; p < list.size(); ++p) g.men[p] = list[p].text;
}

int contextPosition(const QString& text, bool oral) {
    // Stopping at this side's last position keeps such leftovers from matching.
    const qsizetype last = contextEntries(oral).size() - 1;
    for (qsizetype p = 0; p <= last && p < g.men.size(); ++p)
        if (g.men[p].compare(text, Qt::CaseInsensitive) == 0) return int(p);
    return -1;
}

}  // namespace menus
