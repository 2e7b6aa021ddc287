/*
 * Turns RTF source into formatted text with one forward scan. run() splits the input into braces,
 * escapes, control words and plain characters. Braces push and pop a stack of State, control words
 * change its top entry, and text passes through character() and append() into a pending run that
 * shares one format. flush() writes that run through the cursor, so it must come before a
 * paragraph break and at the end. Colours are looked up when a run starts, so the colour table has
 * to precede the text that uses it.
 */
#include "widgets/RtfReader.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <vector>

namespace RtfReader {

namespace {

// Groups nested deeper than this share the state of the deepest kept group.
constexpr int kMaxDepth = 128;
// Longest control word and parameter that are read; the rest is consumed and ignored.
constexpr int kMaxWordLength = 32;
constexpr int kMaxDigits = 10;

// Maps each byte to its character, decoded once on first use: 0x93 becomes U+201C, for example. A
// byte that decodes to nothing becomes U+FFFD, so lookups need no check of their own.
const std::array<QChar, 256>& windows1252() {
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        QStringDecoder decoder("windows-1252");
        for (int i = 0; i < 256; ++i) {
            const char byte = char(i);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            t[size_t(i)] = s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s.at(0);
        }
        return t;
    }();
    return table;
}

enum class Destination { Text, Skip, ColorTable };

// What a group inherits and gives back: "{" copies the whole struct and "}" drops the copy, so a
// change made inside a group ends with it.
struct State {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;  // 0: the document's default size
    int color = 0;       // index into the colour table; 0 is the default colour
    int unicodeSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Control words whose group holds no body text. controlWord() looks here first, before it tries
// any formatting word.
const QHash<QByteArray, Destination>& destinations() {
    static const QHash<QByteArray, Destination> table = [] {
        QHash<QByteArray, Destination> t;
        for (const char* word : {"fonttbl",      "stylesheet",
                                 "info",         "pict",
                                 "object",       "header",
                                 "headerl",      "headerr",
                                 "headerf",      "footer",
                                 "footerl",      "footerr",
                                 "footerf",      "footnote",
                                 "annotation",   "fldinst",
                                 "listtable",    "listoverridetable",
                                 "revtbl",       "rsidtbl",
                                 "generator",    "xmlnstbl",
                                 "themedata",    "colorschememapping",
                                 "latentstyles", "datastore",
                                 "filetbl",      "pgdsctbl",
                                 "template",     "bkmkstart",
                                 "bkmkend",      "txe",
                                 "xe",           "tc"})
            t.insert(word, Destination::Skip);
        t.insert("colortbl", Destination::ColorTable);
        return t;
    }();
    return table;
}

const QHash<QByteArray, QChar>& specialCharacters() {
    static const QHash<QByteArray, QChar> table = {
        {"tab", QChar('\t')},         {"line", QChar(QChar::LineSeparator)},
        {"lquote", QChar(0x2018)},    {"rquote", QChar(0x2019)},
        {"ldblquote", QChar(0x201C)}, {"rdblquote", QChar(0x201D)},
        {"bullet", QChar(0x2022)},    {"endash", QChar(0x2013)},
        {"emdash", QChar(0x2014)},    {"enspace", QChar(0x2002)},
        {"emspace", QChar(0x2003)},   {"qmspace", QChar(0x2005)},
    };
    return table;
}

class Reader {
  public:
    Reader(const QString& rtf, QTextDocument& document) : in_(rtf), cursor_(&document) {
        // openGroup() never lets the stack grow past this size, so a push does not reallocate.
        states_.reserve(kMaxDepth);
        // The bottom entry serves text outside all groups and is never popped, so state() always
        // has something to return.
        states_.push_back(State{});
    }

    void run();

  private:
    State& state() { return states_.back(); }
    bool atLetter() const;
    bool atDigit() const;

    void openGroup();
    void closeGroup();
    void controlWord(const QByteArray& word, bool hasParameter, qint64 parameter);
    void controlSymbol(char16_t symbol);
    // The \'hh escape after its quote; -1 when it is truncated.
    int hexByte();
    void character(QChar c);
    void unicode(qint64 value);
    void append(const QString& text);
    void paragraph();
    void flush();
    QTextCharFormat charFormat() const;
    void colorTableText(QChar c);

    const QString in_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    std::vector<State> states_;
    int overflow_ = 0;  // groups opened beyond kMaxDepth
    // Set by \* and taken by the next control word that is handled, which then starts a skipped
    // group even if it is unknown.
    bool ignorableNext_ = false;
    int fallbackLeft_ = 0;  // characters after \uN that stand in for it
    QChar highSurrogate_;

    // What a character's format is made of.
    struct Look {
        bool bold, italic, underline;
        int halfPoints, color;
        bool operator!=(const Look& o) const {
            return bold != o.bold || italic != o.italic || underline != o.underline ||
                   halfPoints != o.halfPoints || color != o.color;
        }
    };

    QString pending_;
    // Describes the text in pending_ and means nothing while that is empty.
    Look pendingLook_{};
    QTextCharFormat pendingFormat_;
    QList<QColor> colors_;
    // -1 means the component was not given since the last semicolon, which differs from a given 0.
    int red_ = -1, green_ = -1, blue_ = -1;
};

bool Reader::atLetter() const {
    if (pos_ >= in_.size()) return false;
    const char16_t c = in_.at(pos_).unicode();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Reader::atDigit() const {
    return pos_ < in_.size() && in_.at(pos_).unicode() >= '0' && in_.at(pos_).unicode() <= '9';
}

void Reader::run() {
    const std::array<QChar, 256>& cp1252 = windows1252();
    while (pos_ < in_.size()) {
        const char16_t c = in_.at(pos_++).unicode();
        if (c == '{' || c == '}') {
            fallbackLeft_ = 0;
            ignorableNext_ = false;
            if (c == '{')
                openGroup();
            else
                closeGroup();
            continue;
        }
        if (c == '\r' || c == '\n' || (c < 0x20 && c != '\t') || c == 0x7F) continue;  // not text

        if (c == '\\') {
            if (pos_ >= in_.size()) break;
            if (!atLetter()) {
                const char16_t symbol = in_.at(pos_++).unicode();
                // hexByte() stops at the first character that is not a hex digit, which the loop
                // then reads as ordinary input. Other symbols get 0 here only to pass the next
                // check.
                const int byte = symbol == '\'' ? hexByte() : 0;
                if (byte < 0) continue;  // a truncated escape stands for nothing
                if (fallbackLeft_ > 0) {
                    --fallbackLeft_;
                    continue;
                }
                if (symbol == '\'')
                    character(cp1252[size_t(byte)]);
                else
                    controlSymbol(symbol);
                continue;
            }
            QByteArray word;
            while (atLetter()) {
                // Letters past the limit are still consumed, otherwise the tail of a long word
                // would show up as text.
                if (word.size() < kMaxWordLength) word.append(char(in_.at(pos_).unicode()));
                ++pos_;
            }
            bool negative = false;
            // The minus belongs to the word only if a digit follows: "\b-x" switches bold on and
            // leaves "-x" as text.
            if (pos_ + 1 < in_.size() && in_.at(pos_) == QLatin1Char('-') &&
                in_.at(pos_ + 1).isDigit()) {
                negative = true;
                ++pos_;
            }
            bool hasParameter = false;
            qint64 parameter = 0;
            // Ten digits reach at most 9999999999, which fits a qint64; later digits are consumed
            // but do not count.
            for (int digits = 0; atDigit(); ++digits, ++pos_) {
                if (digits < kMaxDigits)
                    parameter = parameter * 10 + (in_.at(pos_).unicode() - '0');
                hasParameter = true;
            }
            if (negative) parameter = -parameter;
            // One space only ends the control word. A second one is text, so "\b  x" yields " x".
            if (pos_ < in_.size() && in_.at(pos_) == QLatin1Char(' ')) ++pos_;
            // Done in every destination, so a brace byte in a skipped picture cannot close a
            // group. The clamp keeps the jump inside the input: a negative count moves nothing,
            // one too large goes to the end.
            if (word == "bin") {
                // That many bytes of binary data follow; they are never text.
                pos_ += qBound<qint64>(0, parameter, in_.size() - pos_);
                continue;
            }
            if (fallbackLeft_ > 0) {
                --fallbackLeft_;
                continue;
            }
            controlWord(word, hasParameter, parameter);
            continue;
        }

        if (fallbackLeft_ > 0) {
            --fallbackLeft_;
            continue;
        }
        const QChar ch = c < 256 ? cp1252[c] : QChar(c);
        if (state().destination == Destination::ColorTable)
            colorTableText(ch);
        else
            character(ch);
    }
    // Text after the last paragraph mark is still pending here and would be lost without this
    // call.
    flush();
    QTextBlockFormat f = cursor_.blockFormat();
    f.setAlignment(state().alignment);
    cursor_.setBlockFormat(f);
}

// With 128 states on the stack, a further "{" is only counted, and changes made in it act on the
// shared top state.
void Reader::openGroup() {
    if (int(states_.size()) >= kMaxDepth) {
        ++overflow_;
        return;
    }
    states_.push_back(states_.back());
}

void Reader::closeGroup() {
    // The counted groups are the innermost ones, so they close first; that keeps later pops
    // matched to their pushes.
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (states_.size() > 1) states_.pop_back();  // an unbalanced "}" closes nothing
}

// Takes two digits of either case: "e9" gives 14 * 16 + 9 = 233.
int Reader::hexByte() {
    int value = 0;
    for (int digits = 0; digits < 2; ++digits, ++pos_) {
        if (pos_ >= in_.size()) return -1;
        const char16_t h = in_.at(pos_).unicode();
        int d = -1;
        if (h >= '0' && h <= '9')
            d = h - '0';
        else if (h >= 'a' && h <= 'f')
            d = h - 'a' + 10;
        else if (h >= 'A' && h <= 'F')
            d = h - 'A' + 10;
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

// The order of the tests matters: destinations first, then colour components, and only body text
// reaches the formatting words below.
void Reader::controlWord(const QByteArray& word, bool hasParameter, qint64 parameter) {
    const bool ignorable = ignorableNext_;
    ignorableNext_ = false;
    State& s = state();
    const auto dest = destinations().constFind(word);
    if (dest != destinations().constEnd() || ignorable) {
        // An unknown destination marked as ignorable is skipped too.
        flush();
        const Destination d = dest != destinations().constEnd() ? dest.value() : Destination::Skip;
        // Skip is final for a group and the groups inside it; a nested destination cannot turn it
        // into anything else. Only closing the group brings the outer destination back.
        if (s.destination != Destination::Skip) s.destination = d;
        if (s.destination == Destination::ColorTable) colors_.clear();
        return;
    }
    if (s.destination == Destination::ColorTable) {
        const int value = int(qBound(qint64(0), parameter, qint64(255)));
        if (word == "red")
            red_ = value;
        else if (word == "green")
            green_ = value;
        else if (word == "blue")
            blue_ = value;
        return;
    }
    if (s.destination == Destination::Skip) return;

    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !hasParameter || parameter != 0;
    // Section and page breaks become plain paragraph breaks.
    if (word == "par" || word == "sect" || word == "page") {
        paragraph();
    } else if (word == "pard") {
        // Resets the alignment alone; bold, size and colour stay until \plain.
        s.alignment = Qt::AlignLeft;
    } else if (word == "plain") {
        s.bold = s.italic = s.underline = false;
        s.halfPoints = 0;
        s.color = 0;
    } else if (word == "b") {
        s.bold = on;
    } else if (word == "i") {
        s.italic = on;
    } else if (word == "ul") {
        s.underline = on;
    } else if (word == "ulnone") {
        s.underline = false;
    } else if (word == "fs") {
        // \fs24 means 12 points. A missing, zero or negative size returns to the default, and the
        // cap of 1000 is 500 points.
        s.halfPoints = parameter > 0 ? int(qMin<qint64>(parameter, 1000)) : 0;
    } else if (word == "cf") {
        // The bound only keeps the cast within int; charFormat() checks the index against the
        // table.
        s.color = int(qBound(qint64(0), parameter, qint64(1) << 20));
    } else if (word == "uc") {
        s.unicodeSkip = int(qBound(qint64(0), parameter, qint64(8)));
    } else if (word == "u" && hasParameter) {
        unicode(parameter);
    } else if (word == "ql") {
        s.alignment = Qt::AlignLeft;
    } else if (word == "qc") {
        s.alignment = Qt::AlignHCenter;
    } else if (word == "qr") {
        s.alignment = Qt::AlignRight;
    } else if (word == "qj") {
        s.alignment = Qt::AlignJustify;
    } else {
        // Words found nowhere are ignored, and the text after them is kept.
        const auto special = specialCharacters().constFind(word);
        if (special != specialCharacters().constEnd()) character(special.value());
    }
}

void Reader::controlSymbol(char16_t symbol) {
    if (symbol == '*') {
        ignorableNext_ = true;
        return;
    }
    ignorableNext_ = false;
    switch (symbol) {
        case '\\':
        case '{':
        case '}':
            character(QChar(symbol));
            break;
        case '~':
            character(QChar(QChar::Nbsp));
            break;
        case '_':
            character(QChar(0x2011));
            break;
        // A backslash before a line break acts like \par. With "\r\n" the "\n" is dropped by
        // run(), so only one paragraph results. paragraph() does not test the destination itself,
        // hence the check.
        case '\r':
        case '\n':
            if (state().destination == Destination::Text) paragraph();
            break;
        default:
            break;  // \- optional hyphen, \| and other symbols show nothing
    }
}

// Drops text outside the body. A waiting high surrogate can no longer be completed once another
// character arrives, so U+FFFD takes its place first.
void Reader::character(QChar c) {
    if (state().destination != Destination::Text) return;
    if (!highSurrogate_.isNull()) {
        highSurrogate_ = QChar();
        append(QString(QChar(QChar::ReplacementCharacter)));
    }
    append(QString(c));
}

// Characters beyond U+FFFF arrive as two calls: -10179 becomes 0xD83D and is held back, then -8704
// becomes 0xDE00 and both are appended as U+1F600.
void Reader::unicode(qint64 value) {
    // Values above 32767 are written as negative 16-bit numbers.
    const qint64 v = value < 0 ? value + 65536 : value;
    const QChar c = v >= 0 && v <= 0xFFFF ? QChar(char16_t(v)) : QChar(QChar::ReplacementCharacter);
    fallbackLeft_ = state().unicodeSkip;
    if (state().destination != Destination::Text) return;
    if (c.unicode() < 0x20 && c != QLatin1Char('\t')) return;  // no text
    if (c.isHighSurrogate()) {
        if (!highSurrogate_.isNull()) append(QString(QChar(QChar::ReplacementCharacter)));
        highSurrogate_ = c;
    } else if (c.isLowSurrogate() && !highSurrogate_.isNull()) {
        append(QString(highSurrogate_) + c);
        highSurrogate_ = QChar();
    } else if (c.isLowSurrogate()) {
        character(QChar(QChar::ReplacementCharacter));
    } else {
        character(c);
    }
}

void Reader::append(const QString& text) {
    // The format is made once per run of text: what decides it is compared for every character.
    const State& s = states_.back();
    const Look look{s.bold, s.italic, s.underline, s.halfPoints, s.color};
    // The old run must be written before the new look is recorded, or its text would take the new
    // format.
    if (!pending_.isEmpty() && look != pendingLook_) flush();
    if (pending_.isEmpty()) {
        pendingLook_ = look;
        pendingFormat_ = charFormat();
    }
    pending_ += text;
}

// Ends the current block: pending text goes in first because it belongs there, then the alignment
// in force at the mark is applied. The new block starts with the same alignment until its own end
// sets it again.
void Reader::paragraph() {
    highSurrogate_ = QChar();
    flush();
    QTextBlockFormat f = cursor_.blockFormat();
    f.setAlignment(state().alignment);
    cursor_.setBlockFormat(f);
    cursor_.insertBlock(f, charFormat());
}

void Reader::flush() {
    if (pending_.isEmpty()) return;
    cursor_.insertText(pending_, pendingFormat_);
    pending_.clear();
}

QTextCharFormat Reader::charFormat() const {
    const State& s = states_.back();
    QTextCharFormat f;
    if (s.bold) f.setFontWeight(QFont::Bold);
    if (s.italic) f.setFontItalic(true);
    if (s.underline) f.setFontUnderline(true);
    if (s.halfPoints > 0) f.setFontPointSize(s.halfPoints / 2.0);
    // Index 0, an index past the table and an "auto" entry all leave the colour unset, so the
    // document's default applies.
    if (s.color > 0 && s.color < colors_.size() && colors_.at(s.color).isValid())
        f.setForeground(colors_.at(s.color));
    return f;
}

// Only the semicolon that ends an entry matters. In "\colortbl;\red255;" the first one stores the
// default at index 0 and the second stores 255, 0, 0 at index 1, which \cf1 selects.
void Reader::colorTableText(QChar c) {
    if (c != QLatin1Char(';')) return;
    // An entry without components is the default ("auto") colour.
    if (red_ < 0 && green_ < 0 && blue_ < 0)
        colors_.append(QColor());
    else
        colors_.append(QColor(qMax(red_, 0), qMax(green_, 0), qMax(blue_, 0)));
    red_ = green_ = blue_ = -1;
}

}  // namespace

void read(const QByteArray& rtf, QTextDocument& document) {
    // Latin-1 keeps each byte's value as the code point, which run() uses as the index into its
    // Windows-1252 table.
    read(QString::fromLatin1(rtf), document);
}

void read(const QString& rtf, QTextDocument& document) {
    document.clear();
    // One edit: a document that is shown is laid out once at the end, not after every run of
    // text, which took seconds for a document of a megabyte.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    Reader reader(rtf, document);
    reader.run();
    edit.endEditBlock();
}

}  // namespace RtfReader
