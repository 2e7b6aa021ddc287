/*
 * Pure helpers that turn plain values into filter entries, row numbers, pixel widths, committee
 * codes and help text. None of them keeps state or depends on another, so they can be called in
 * any order. The entry lists put their fixed choices first and drop empty codes, while the two
 * geometry functions work in integers only.
 */
#include "oral/BoardRules.h"

namespace oral {

QStringList subjectEntries(bool abi, bool seki, const QStringList& subjects) {
    QStringList entries{QStringLiteral("alle Prüfng."), QStringLiteral("nicht gesetzt")};
    if (abi) {
        for (const QString& s : subjects)
            if (!s.isEmpty()) entries << s;
    } else {
        entries << QStringLiteral("Deu") << QStringLiteral("Mat") << QStringLiteral("Sprache");
    }
    // Appended in either case, so a year group with both flags set gets its own subjects followed
    // by these two.
    if (seki) entries << QStringLiteral("ESA") << QStringLiteral("MSA");
    return entries;
}

QStringList teacherEntries(const QStringList& teachers) {
    QStringList entries{QStringLiteral("alle Lehrer")};
    for (const QString& t : teachers)
        if (!t.isEmpty()) entries << t;
    return entries;
}

// No "alle" entry leads here, so the result is empty when no day is set.
QStringList dayEntries(const QStringList& days) {
    QStringList entries;
    for (const QString& d : days)
        if (!d.isEmpty()) entries << d;
    return entries;
}

qint64 dropStartRow(qint64 scroll, qint64 y) {
    // Floor division, so that a point above the top edge never rounds into the heading.
    const qint64 rows = y >= 0 ? y / kRowHeight : -((-y + kRowHeight - 1) / kRowHeight);
    // With scroll 4, y = 30 gives rows 2 and start row 5; y = -1 gives rows -1 and start row 2.
    return scroll + rows - 1;
}

int scaledToWidth(int formValue, int windowWidth) {
    // Multiplying first keeps the fraction, and qint64 keeps the product from overflowing: 637 at
    // width 1000 gives 500.
    return int(qint64(formValue) * windowWidth / kFormWidth);
}

std::array<QString, 3> splitCommittee(const QString& text) {
    std::array<QString, 3> codes;
    if (text.trimmed() == QLatin1String(":")) return codes;
    const auto part = [](const QString& s) {
        return s.trimmed() == QLatin1String(":") ? QString() : s;
    };
    // Codes hold no blanks: the first blank ends the examiner, the next the co-examiner, and
    // the chair follows the blank after the colon.
    const qsizetype p1 = text.indexOf(QLatin1Char(' '));
    if (p1 < 0) {
        codes[0] = text;
        return codes;
    }
    codes[0] = text.left(p1);
    const qsizetype p2 = text.indexOf(QLatin1Char(' '), p1 + 1);
    if (p2 < 0) {
        codes[1] = part(text.mid(p1 + 1));
        return codes;
    }
    // "Abc Def : Ghi" has p1 = 3 and p2 = 7. A missing co-examiner needs both blanks, as in "Abc
    // : Ghi", where this part is empty and the chair is still found.
    codes[1] = part(text.mid(p1 + 1, p2 - p1 - 1));
    const qsizetype p3 = text.indexOf(QLatin1Char(' '), p2 + 1);
    if (p3 >= 0) codes[2] = part(text.mid(p3 + 1));
    return codes;
}

QString helpText() {
    static const char* const lines[] = {
        "",
        "",
        "Prüfungen setzen, verschieben, zurücknehmen",
        "",
        "Setzen:",
        "1. Prüfung links anklicken und danach die Zeit des Prüfungsbeginns im vorgesehenen Raum.",
        "2. Prüfung per 'drag and drop' zur vorgesehene Zeit schieben.",
        "",
        "Zurücknehmen:",
        "Prüfung nach links irgendwo in die Liste der Prüfungen schieben.",
        "",
        "Verschieben:",
        "1. Prüfung zurücknehmen und sofort die neue Zeit im vorgesehenen Raum anklicken.",
        "   Diese Vorgehensweise ist notwendig, wenn die Prüfung im selben Raum",
        "   verschoben werden soll.",
        "2. Neuer Raum: Hier kann auch mit 'drag and drop' gearbeitet werden.",
    };
    QString text;
    // The literals hold umlauts, hence the UTF-8 decoding.
    for (const char* line : lines) text += QString::fromUtf8(line) + QLatin1Char('\n');
    return text;
}

}  // namespace oral
