#include "shell/TextSort.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace globalsModule {

void zerlege(const QString& text, const QString& sep, QStringList& fields, qint64& count) {
    count = 0;
    if (text.isEmpty()) return;
    const QStringList parts = text.split(sep, Qt::KeepEmptyParts);
    count = parts.size();
    if (fields.size() < count + 1) fields.resize(count + 1);
    for (qsizetype i = 0; i < parts.size(); ++i) fields[i + 1] = parts.at(i).trimmed();
    if (count >= 1 && fields.at(count).isEmpty()) --count;
}

FieldViews fieldViews(QStringView text, QChar sep, qsizetype limit) {
    FieldViews fields;
    if (text.isEmpty()) return fields;
    // The one trailing empty field that is dropped.
    const bool lastEmpty = text.sliced(text.lastIndexOf(sep) + 1).trimmed().isEmpty();
    const qsizetype count = std::min(text.count(sep) + (lastEmpty ? 0 : 1), limit);
    qsizetype start = 0;
    for (qsizetype k = 0; k < count; ++k) {
        qsizetype end = text.indexOf(sep, start);
        if (end < 0) end = text.size();
        fields.append(text.sliced(start, end - start).trimmed());
        start = end + 1;
    }
    return fields;
}

QStringList splitFields(QStringView text, QChar sep, qsizetype limit) {
    QStringList fields;
    for (const QStringView field : fieldViews(text, sep, limit)) fields << field.toString();
    return fields;
}

namespace {

bool isMark(QChar c) {
    return c.unicode() >= 0x300 && c.category() == QChar::Mark_NonSpacing;
}

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

// The letters spelled out, and those whose base letter no decomposition gives: "Þ" as a German
// reader spells it, the capital "ẞ" as "ß" is.
struct Spelled {
    char16_t letter;
    const char16_t* as;
};
constexpr Spelled kSpelled[] = {
    {u'Ä', u"Ae"}, {u'Ö', u"Oe"}, {u'Ü', u"Ue"}, {u'ä', u"ae"}, {u'ö', u"oe"}, {u'ü', u"ue"},
    {u'ß', u"ss"}, {u'ẞ', u"SS"}, {u'Æ', u"Ae"}, {u'æ', u"ae"}, {u'Œ', u"Oe"}, {u'œ', u"oe"},
    {u'Ø', u"O"},  {u'ø', u"o"},  {u'Ł', u"L"},  {u'ł', u"l"},  {u'Đ', u"D"},  {u'đ', u"d"},
    {u'Ð', u"D"},  {u'ð', u"d"},  {u'ı', u"i"},  {u'Þ', u"Th"}, {u'þ', u"th"}, {u'Ħ', u"H"},
    {u'ħ', u"h"},  {u'Ŋ', u"N"},  {u'ŋ', u"n"},  {u'Ŧ', u"T"},  {u'ŧ', u"t"}};

QString foldOf(char16_t c);

QString foldedPart(QChar part) {
    return part.unicode() < 0xC0 ? QString(part) : foldOf(part.unicode());
}

// What one character folds to: a mark to nothing, a letter that decomposes into a letter and
// marks to that letter folded ("Ǻ" through "Å" to "A"), a Latin ligature or digraph to its
// Latin letters folded ("Ĳ" as "IJ", "ǅ" as "Dz", "Ŀ" as "L" without its dot). Other characters
// stay, among them the syllables that decompose into letters (Hangul).
QString foldOf(char16_t c) {
    for (const Spelled& s : kSpelled)
        if (s.letter == c) return QString::fromUtf16(s.as);
    const QChar letter(c);
    if (isMark(letter)) return {};
    switch (QChar::decompositionTag(c)) {
        case QChar::Canonical: {
            const QString parts = QChar::decomposition(c);
            if (std::all_of(parts.cbegin() + 1, parts.cend(), isMark))
                return foldedPart(parts.at(0));
            break;
        }
        case QChar::Compat:
            if (letter.isLetter() && letter.script() == QChar::Script_Latin) {
                QString letters;
                for (const QChar part : QChar::decomposition(c))
                    if (part.script() == QChar::Script_Latin) letters += foldedPart(part);
                return letters;
            }
            break;
        default:
            break;
    }
    return QString(letter);
}

// The folds of the Latin letters (up to U+024F), made once: a list of two hundred thousand
// names folds them without asking the character tables each time.
constexpr char16_t kLatinEnd = 0x250;
const std::array<QString, kLatinEnd - 0xC0>& latinFolds() {
    static const auto folds = [] {
        std::array<QString, kLatinEnd - 0xC0> made;
        for (char16_t c = 0xC0; c < kLatinEnd; ++c) made[c - 0xC0] = foldOf(c);
        return made;
    }();
    return folds;
}

// QString::compare without regard to case, quicker where the texts first differ in ASCII
// characters, as names mostly do (a sort of two hundred thousand names compares millions of
// times): a character equal in both folds alike, and an ASCII letter folds to its lower case.
int compareIgnoringCase(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x == y) continue;
        if (x >= 0x80 || y >= 0x80) return QString::compare(a, b, Qt::CaseInsensitive);
        if (asciiLower(x) != asciiLower(y)) return asciiLower(x) < asciiLower(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// A folded key's first 16 characters in lower case, 8 to a number in their order, so that the
// numbers order as compareIgnoringCase orders the keys wherever two keys differ there (a key
// shorter than 16 is filled with 0, which stands before every character, as the shorter key
// does). Only for keys whose first 16 characters are all ASCII; another key's head is kWhole
// and it is compared whole.
struct Head {
    quint64 first = 0;
    quint64 second = 0;
};
constexpr quint64 kWhole = ~quint64(0);

Head headOf(const QString& key) {
    Head head;
    for (qsizetype i = 0; i < 16; ++i) {
        const char16_t c = i < key.size() ? key.at(i).unicode() : 0;
        if (c >= 0x80) return {kWhole, kWhole};
        quint64& part = i < 8 ? head.first : head.second;
        part = part << 8 | asciiLower(c);
    }
    return head;
}

// The first n of the folded keys in name order, as their positions; equal keys in the order
// tie gives (if given), else in their order. Each position is sorted beside its key's head:
// most comparisons of two hundred thousand names end in the heads, without reaching the keys'
// texts, which lie all over memory.
std::vector<qsizetype> orderOfFolded(const QStringList& folded, qsizetype n,
                                     const std::function<bool(qsizetype, qsizetype)>& tie) {
    struct Entry {
        Head head;
        qsizetype at;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) entries.push_back({headOf(folded.at(i)), i});
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.head.first != kWhole && b.head.first != kWhole) {
            if (a.head.first != b.head.first) return a.head.first < b.head.first;
            if (a.head.second != b.head.second) return a.head.second < b.head.second;
        }
        const int c = compareFoldedNames(folded.at(a.at), folded.at(b.at));
        return c != 0 ? c < 0 : tie && tie(a.at, b.at);
    });
    std::vector<qsizetype> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.push_back(e.at);
    return order;
}

// yyyymmdd of a day text read leniently (one or two digits for day and month); a text in
// another form takes its key from the character positions of dd.mm.yyyy.
QString dayKey(const QString& day) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\s*$)"));
    const auto m = form.match(day);
    if (m.hasMatch())
        return m.captured(3) + m.captured(2).rightJustified(2, QLatin1Char('0')) +
               m.captured(1).rightJustified(2, QLatin1Char('0'));
    return day.right(4) + day.mid(3, 2) + day.left(2);
}

}  // namespace

QString foldLetters(QString text) {
    // A name typed with blanks before it stands under its first letter.
    const auto first =
        std::find_if_not(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    if (first != text.cbegin()) text.remove(0, first - text.cbegin());
    // Most names are of ASCII letters: they are left as they are, scanned once.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0xC0; }))
        return text;
    if (std::any_of(text.cbegin(), text.cend(), isMark))
        text = text.normalized(QString::NormalizationForm_C);
    QString folded;
    folded.reserve(text.size() + 4);
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        if (u < 0xC0)
            folded.append(c);
        else if (u < kLatinEnd)
            folded.append(latinFolds()[u - 0xC0]);
        else
            folded.append(foldOf(u));
    }
    return folded;
}

QString foldedNameKey(QString key) {
    key = foldLetters(key);
    // Every particle holds "von " or "ten " ("von der " the first). A name key always holds a
    // blank, so one look for either, not for a blank, spares nearly every key the three searches.
    const auto holdsParticle = [&key] {
        for (qsizetype i = 3; i < key.size(); ++i) {
            if (key.at(i) != u' ' || key.at(i - 1) != u'n') continue;
            const QChar a = key.at(i - 3), b = key.at(i - 2);
            if ((a == u'v' && b == u'o') || (a == u't' && b == u'e')) return true;
        }
        return false;
    };
    if (!holdsParticle()) return key;
    for (const QString& particle :
         {QStringLiteral("von der "), QStringLiteral("von "), QStringLiteral("ten ")}) {
        const qsizetype at = key.indexOf(particle);
        if (at >= 0) key.remove(at, particle.size());
    }
    return key;
}

int compareFoldedNames(const QString& a, const QString& b) {
    const int c = compareIgnoringCase(a, b);
    return c != 0 ? c : QString::compare(a, b, Qt::CaseSensitive);
}

std::vector<qsizetype> sortiereOrder(QStringList keys,
                                     const std::function<bool(qsizetype a, qsizetype b)>& tie) {
    for (QString& k : keys) k = foldedNameKey(k);
    return orderOfFolded(keys, keys.size(), tie);
}

void Sortiere(QStringList& keys, QList<qint64>& values) {
    for (QString& k : keys) k = foldedNameKey(k);
    const qsizetype n = std::min(keys.size(), values.size());
    const std::vector<qsizetype> order = orderOfFolded(keys, n, {});
    QStringList sortedKeys = keys;
    QList<qint64> sortedValues = values;
    for (qsizetype i = 0; i < n; ++i) {
        sortedKeys[i] = keys.at(order[static_cast<size_t>(i)]);
        sortedValues[i] = values.at(order[static_cast<size_t>(i)]);
    }
    keys = sortedKeys;
    values = sortedValues;
}

void TageOrdnen(QStringList& days) {
    if (days.size() < 2) return;
    QStringList keys;
    keys.reserve(days.size());
    for (const QString& d : days) keys << dayKey(d);
    std::vector<qsizetype> order(static_cast<size_t>(days.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys.at(a) < keys.at(b); });
    QStringList sorted;
    sorted.reserve(days.size());
    for (qsizetype i : order)
        if (!days.at(i).isEmpty()) sorted << days.at(i);
    days = sorted;
}

void ZeitenOrdnen(QStringList& times) {
    if (times.size() < 2) return;
    std::stable_sort(times.begin(), times.end(),
                     [](const QString& a, const QString& b) { return a < b; });
}

}  // namespace globalsModule
