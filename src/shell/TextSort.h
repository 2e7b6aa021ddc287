#pragma once

// Splitting of separated texts and the orderings of name, day and time lists. All four
// routines change the caller's lists in place.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <functional>
#include <vector>

namespace globalsModule {

// Splits text at sep. The trimmed fields go to entries 1..count of fields (entry 0 is
// never written, entries above count keep what they held); the list grows when it is too
// short. One trailing empty field is dropped.
void zerlege(const QString& text, const QString& sep, QStringList& fields, qint64& count);

// The fields zerlege gives, at most limit of them, as views into text: for readers of many
// lines, which copy only what they keep.
using FieldViews = QVarLengthArray<QStringView, 16>;
FieldViews fieldViews(QStringView text, QChar sep, qsizetype limit);
// The same fields as texts.
QStringList splitFields(QStringView text, QChar sep, qsizetype limit);

// A name's letters as every order of names compares them: umlauts and "ß" spelled out ("Ä" as
// "Ae", "ö" as "oe", "ß" and "ẞ" as "ss" and "SS"), every other letter with a diacritic as its
// base letter ("Ç" as "C", "Å" as "A", "é" as "e", "İ" as "I"), also those that do not
// decompose ("Ø" as "O", "Ł" as "L", "Đ" as "D", "ı" as "i", "Ħ" as "H", "Ŋ" as "N", "Ŧ" as
// "T"), "Æ" and "Œ" as their two letters, "Þ" as "Th", and the ligatures and digraphs by their
// letters ("Ĳ" as "IJ", "ǅ" as "Dz", "Ŀ" as "L"). Letter case stays; a letter stored as base and
// combining marks folds as the one letter. White space before the name is left out, so that
// a name typed with a blank first stands under its first letter.
QString foldLetters(QString text);

// A name key as the name lists sort it: its letters folded, then the first "von der ", "von "
// and "ten " removed.
QString foldedNameKey(QString key);

// The order of names whose letters are folded (foldLetters, or keys made of them): alphabetical
// without regard to case, the case only breaking ties, so that only the same folded letters
// are equal ("Müller" and "Mueller"); negative, 0 or positive.
int compareFoldedNames(const QString& a, const QString& b);

// Folds the keys in place and orders keys and values in step, ascending by folded key.
void Sortiere(QStringList& keys, QList<qint64>& values);
// The positions of the keys in the order Sortiere gives them; keys equal once folded in the
// order tie gives (when given), else in their order.
std::vector<qsizetype> sortiereOrder(QStringList keys,
                                     const std::function<bool(qsizetype a, qsizetype b)>& tie = {});

// Orders day texts by date; with two or more entries the empty ones are removed.
void TageOrdnen(QStringList& days);

// Orders time texts ("hh.mm") as text when there are two or more.
void ZeitenOrdnen(QStringList& times);

}  // namespace globalsModule
