/*
 * Loads the preferences into the shared state g and writes them back out. extractDirectives splits
 * the file into named texts in g.gDirectives; loadPrefs then copies each known one into its field
 * of g, updates menu texts, fills in missing paths and ends with Prefspeichern. Because the writer
 * builds the file from g alone, a directive that loadPrefs doesn't know is gone from the file
 * after the next load.
 */
#include "shell/Prefs.h"

#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/FilePath.h"
#include "shell/LeadingNumber.h"
#include "shell/NewFile.h"
#include "shell/PageSetup.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace globalsModule {

QString prefsPath() {
    return QDir(programFolder()).filePath(QStringLiteral("Quintara.pref"));
}

namespace {

// The largest qint64, 2^63 - 1, has no exact double and rounds up to 2^63. Comparisons with this
// limit must therefore be strict: 2^63 itself would overflow the conversion.
constexpr double kWholeLimit = double(std::numeric_limits<qint64>::max());

// The whole number at the start of a value, truncated toward zero; false when the value does
// not begin with a number or the number lies beyond a 64-bit integer.
bool readWholeNumber(const QString& value, qint64& result) {
    const std::optional<double> number = leadingNumber(value);
    // Written as a negated "less than" so that a NaN, which compares false, is refused too. The
    // result stays untouched on failure.
    if (!number || !(std::abs(std::trunc(*number)) < kWholeLimit)) return false;
    result = qint64(std::trunc(*number));
    return true;
}

// A number the program can use: readable and within [low, high].
bool readWholeNumber(const QString& value, qint64 low, qint64 high, qint64& result) {
    // Out-of-range numbers are refused, not clamped, and the local copy keeps them from the
    // caller: "#Size 500" leaves the font size at its default of 11.
    qint64 n = 0;
    if (!readWholeNumber(value, n) || n < low || n > high) return false;
    result = n;
    return true;
}

}  // namespace

qint64 leadingWholeNumber(const QString& value) {
    const std::optional<double> number = leadingNumber(value);
    if (!number) return 0;
    const double d = std::trunc(*number);
    // Unlike readWholeNumber, this clamps: 1e30 gives the largest qint64, -1e30 the smallest.
    if (!(d < kWholeLimit)) return std::numeric_limits<qint64>::max();
    if (!(d > -kWholeLimit)) return std::numeric_limits<qint64>::min();
    return qint64(d);
}

// Appends to g.gDirectives, which must already hold at least one entry: text before the first
// directive goes to the last slot, and an empty list would give index -1.
bool extractDirectives(const QString& path) {
    if (path.isEmpty()) return false;
    QByteArray bytes;
    if (TextFile::readBoundedBytes(path, bytes) != TextFile::ReadResult::Ok) return false;
    // With the byte order mark left in place, the first line would not start with "#" and its
    // directive would be lost.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // A directive with a line that is no text, or whose value is longer than any value the
    // program writes, counts as absent; the others stand.
    const qsizetype first = g.gDirectives.size();
    // Runs parallel to the directives added by this call: with one slot present at the start, the
    // directive at index 3 has its flag at 2.
    QList<bool> unusable;
    // One bad line marks its whole directive, and later good lines don't clear the mark. Slot 0
    // has no flag when it was there before the call.
    const auto addTo = [&](qsizetype at, const QString& text, bool bad) {
        g.gDirectives[at].text += text;
        if (at >= first) unusable[at - first] = unusable[at - first] || bad;
    };
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n') ++end;
        const QByteArray raw = bytes.mid(start, end - start);
        // CR, LF and CR LF each end a line; without this step the pair would yield an extra empty
        // line.
        if (end + 1 < bytes.size() && bytes.at(end) == '\r' && bytes.at(end + 1) == '\n') ++end;
        start = end + 1;
        QStringList decoded;
        const bool bad = TextFile::decodeLines(raw, TextFile::Encoding::Utf8, decoded) !=
                         TextFile::ReadResult::Ok;
        // A bad line is still decoded loosely so that its "#" and key are seen. Otherwise it would
        // count as a continuation and spoil the directive before it.
        const QString line = bad ? QString::fromUtf8(raw) : decoded.value(0);
        if (line.startsWith(QLatin1Char('#'))) {
            // Only the first blank separates: "#DB a b" gives the name "db" and the value "a b". A
            // "#" line without a blank is skipped, and lines after it continue the directive
            // before it.
            const int blank = int(line.indexOf(QLatin1Char(' ')));
            if (blank < 0) continue;
            directiveClass d;
            d.name = line.mid(1, blank - 1).toLower();
            g.gDirectives.append(d);
            unusable.append(false);
            addTo(g.gDirectives.size() - 1, line.mid(blank + 1), bad);
        } else {
            // A continuation before any directive lands in the unused slot 0.
            addTo(g.gDirectives.size() - 1, line, bad);
        }
    }
    // The length is checked only now because continuation lines add to a value. Going backwards
    // keeps the indices still to be visited in step with their flags.
    for (qsizetype i = g.gDirectives.size() - 1; i >= first; --i)
        if (unusable.at(i - first) || g.gDirectives.at(i).text.size() > TextFile::kMaxLineLength)
            g.gDirectives.removeAt(i);
    return true;
}

void loadPrefs() {
    // Defaults come first, so a directive that is absent or unusable leaves them standing.
    g.vorschau = true;
    g.FontName = QStringLiteral("Arial");
    g.FontSize = 11;

    const QString path = prefsPath();
    bool applyPageSetup = true;
    // A missing file doesn't end the load: the paths are still filled in below, and the writer
    // then creates the file.
    if (!FilePath::isRegularFile(path)) {
        Dialogs::message(QStringLiteral("Quintara.pref nicht gefunden."));
        setMenuText(QStringLiteral("DruckPageSetup"), QStringLiteral("Seitenformat"));
        applyPageSetup = false;
    } else {
        // Starting again with the one empty slot drops the directives of an earlier load; the loop
        // below skips that slot.
        g.gDirectives = QList<directiveClass>(1);
        if (extractDirectives(path)) {
            for (int i = 1; i < g.gDirectives.size(); ++i) {
                // Directives apply in file order, so of two with the same key the later usable one
                // wins.
                const QString key = g.gDirectives[i].name.toLower();
                const QString& text = g.gDirectives[i].text;
                if (key == QLatin1String("update")) {
                    // Only "ja", in any case and with blanks around it, turns this on; every other
                    // value turns it off.
                    g.updatesuchen =
                        text.trimmed().compare(QStringLiteral("ja"), Qt::CaseInsensitive) == 0;
                } else if (key == QLatin1String("rlim")) {
                    // The result can be ignored here and in the three like it: an unreadable value
                    // leaves the field as it was.
                    readWholeNumber(text, g.RaLim);
                } else if (key == QLatin1String("robm")) {
                    readWholeNumber(text, g.RaObm);
                } else if (key == QLatin1String("rlis")) {
                    readWholeNumber(text, g.RaLis);
                } else if (key == QLatin1String("robs")) {
                    readWholeNumber(text, g.RaObs);
                } else if (key == QLatin1String("db")) {
                    g.DBPfad = text;
                } else if (key == QLatin1String("sichern")) {
                    g.SicherungsPfad = text;
                } else if (key == QLatin1String("penw")) {
                    // The menu text changes only together with the field, so it doesn't show a
                    // refused width.
                    if (readWholeNumber(text, kMinPenWidth, kMaxPenWidth, g.PenW))
                        setMenuText(QStringLiteral("Linienbreite"),
                                    QStringLiteral("Linienbreite ") + QString::number(g.PenW));
                } else if (key == QLatin1String("font")) {
                    g.FontName = text;
                    setMenuText(QStringLiteral("SchriftFonts"), g.FontName);
                } else if (key == QLatin1String("size")) {
                    if (readWholeNumber(text, kMinFontSize, kMaxFontSize, g.FontSize))
                        setMenuText(QStringLiteral("FontGroesse"),
                                    QStringLiteral("Größe ") + QString::number(g.FontSize));
                } else if (key == QLatin1String("seitenformat")) {
                    if (PageSetup::isOwnForm(text)) g.gThePrintSettings = text;
                }
            }
        }
    }

    g.vorschau = true;

    if (applyPageSetup) {
        // Done after the loop, so the layout is built once, from the last accepted set-up.
        if (!g.gThePrintSettings.isEmpty()) {
            Drucken::print.pageSetUp = PageSetup::fromString(g.gThePrintSettings);
            setMenuText(QStringLiteral("DruckPageSetup"),
                        PageSetup::menuText(Drucken::print.pageSetUp));
        } else {
            setMenuText(QStringLiteral("DruckPageSetup"), QStringLiteral("Seitenformat"));
        }
    }

    // Replaced only when empty: a path to a database that doesn't exist is kept, unlike the backup
    // folder below.
    if (g.DBPfad.isEmpty())
        g.DBPfad = QDir::toNativeSeparators(
            QDir(programFolder()).filePath(QStringLiteral("Quintara.rbd")));

    // A stored folder that no longer exists gives way to the default, and the writer below puts
    // that into the file.
    if (g.SicherungsPfad.isEmpty() || !QFileInfo::exists(g.SicherungsPfad)) {
        const QString folder = QDir(parentFolder()).filePath(QStringLiteral("Sicherungskopien"));
        QDir().mkpath(folder);  // a failure shows when a copy is made
        g.SicherungsPfad = QDir::toNativeSeparators(folder);
    }

    Prefspeichern();
}

void Prefspeichern() {
    if (!g.gThePrintSettings.isEmpty()) {
        // Changes the shared string itself, not just the file. 2500 points is beyond an A4 page,
        // so fromString would drop all four margins; with 0 in its place, the other margins can
        // count at the next load.
        auto replaceFirst = [](QString& s, const QString& from, const QString& to) {
            const int i = int(s.indexOf(from));
            if (i >= 0) s.replace(i, from.size(), to);
        };
        replaceFirst(g.gThePrintSettings, QStringLiteral("MarginLeft=2500"),
                     QStringLiteral("MarginLeft=0"));
        replaceFirst(g.gThePrintSettings, QStringLiteral("MarginTop=2500"),
                     QStringLiteral("MarginTop=0"));
    }

    // The order of the lines is free, since loadPrefs goes by key and ignores its case.
    QStringList lines;
    lines << (g.updatesuchen ? QStringLiteral("#Update ja") : QStringLiteral("#Update nein"));
    lines << QStringLiteral("#DB ") + g.DBPfad;
    lines << QStringLiteral("#Sichern ") + g.SicherungsPfad;
    lines << QStringLiteral("#Font ") + g.FontName;
    lines << QStringLiteral("#Size ") + QString::number(g.FontSize);
    lines << QStringLiteral("#RLim ") + QString::number(g.RaLim);
    lines << QStringLiteral("#PenW ") + QString::number(g.PenW);
    lines << QStringLiteral("#RObm ") + QString::number(g.RaObm);
    lines << QStringLiteral("#RLis ") + QString::number(g.RaLis);
    lines << QStringLiteral("#RObs ") + QString::number(g.RaObs);
    // A fixed text: loadPrefs has no branch for this key and sets g.vorschau to true itself.
    lines << QStringLiteral("#Vorschau Ja");
    // Without a set-up the line is left out, and the next load shows the plain "Seitenformat" menu
    // text.
    if (!g.gThePrintSettings.isEmpty())
        lines << QStringLiteral("#Seitenformat ") + g.gThePrintSettings;

    // Replaced, never written through: a link named Quintara.pref leaves its target alone.
    if (!NewFile::replaceUtf8(prefsPath(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n')))
        return;
}

}  // namespace globalsModule
