#include "imports/SubjectExchange.h"

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>

namespace imports {

bool HoleFachtabelle(Table& Fachtausch) {
    QString path = QDir(globalsModule::programFolder()).filePath(QStringLiteral("FachTausch.txt"));
    if (!QFileInfo::exists(path)) {
        FileRequest request;
        request.title = QStringLiteral("Wählen Sie die Datei mit den Fachkürzeln.");
        path = Dialogs::seam().openFile(request);
        if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    }
    QString text;
    // The exchange file is UTF-8 whatever the panel's encoding says.
    if (const FileError e = readPlainText(path, TextFile::Encoding::Utf8, text);
        e != FileError::None) {
        Dialogs::message(fileErrorText(e));
        return false;
    }
    bool usable = false;
    TextFile::forEachLine(text,
                          [&](QStringView line) { usable = usable || !line.trimmed().isEmpty(); });
    if (!usable) {
        Dialogs::message(TextFile::noUsableRowsText());
        return false;
    }
    qsizetype row = 0;
    TextFile::forEachLine(text, [&](QStringView line) {
        const qsizetype at = line.indexOf(QLatin1Char(';'));
        const std::array<QStringView, 2> cells{(at < 0 ? line : line.first(at)).trimmed(),
                                               (at < 0 ? line : line.sliced(at + 1)).trimmed()};
        // Rows past an earlier, longer table's are new; the earlier ones are written over.
        if (++row < Fachtausch.size())
            setRow(Fachtausch, row, {cells[0].toString(), cells[1].toString()});
        else
            Fachtausch.append(cells);
    });
    setRowCount(Fachtausch, row);
    return true;
}

namespace {

// A code as QString::compare with Qt::CaseInsensitive sees it: each UTF-16 unit case-folded, a
// low surrogate together with the high one before it. Two codes compare equal exactly when
// their keys are equal. A code whose units all fold to themselves is its own key; any other is
// written as one token per unit: a folded unit that is no surrogate as itself, a surrogate
// behind 0xDC00, a folded pair as its two halves (the first unit tells the tokens apart).
QString comparedAs(const QString& code) {
    const auto same = [](char16_t unit) {
        if (unit < 0x80) return unit < u'A' || unit > u'Z';
        return !QChar::isSurrogate(unit) && QChar::toCaseFolded(unit) == unit;
    };
    if (std::all_of(code.cbegin(), code.cend(), [&](QChar c) { return same(c.unicode()); }))
        return code;
    QString key;
    key.reserve(code.size() * 2);
    char16_t last = 0;
    for (const QChar c : code) {
        const char16_t unit = c.unicode();
        char32_t point = unit;
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            point = QChar::surrogateToUcs4(last, unit);
        last = unit;
        const char32_t folded = QChar::toCaseFolded(point);
        if (QChar::requiresSurrogates(folded)) {
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
        } else {
            if (QChar::isSurrogate(folded)) key += QChar(0xDC00);
            key += QChar(char16_t(folded));
        }
    }
    return key;
}

}  // namespace

QStringList exchangeSubjects(const Table& Fachtausch, const QStringList& codes) {
    QStringList exchanged = codes;
    // The codes waiting for a row, by what their current code compares as.
    QHash<QString, QList<qsizetype>> waiting;
    for (qsizetype i = 0; i < codes.size(); ++i) waiting[comparedAs(codes[i].trimmed())] << i;
    if (waiting.isEmpty()) return exchanged;
    // Rows past the table's end read as empty; one of them does what they all do.
    const qint64 rows = std::min<qint64>(rowCount(Fachtausch), Fachtausch.size());
    for (qint64 j = 1; j <= rows; ++j) {
        const auto taken = waiting.constFind(comparedAs(cell(Fachtausch, j, 1)));
        if (taken == waiting.cend()) continue;
        const QList<qsizetype> moved = *taken;
        waiting.erase(taken);
        const QString to = cell(Fachtausch, j, 2);
        for (const qsizetype i : moved) exchanged[i] = to;
        waiting[comparedAs(to.trimmed())] += moved;
    }
    return exchanged;
}

}  // namespace imports
