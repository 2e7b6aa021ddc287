#include "imports/SubjectExchange.h"

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>

namespace imports {

bool HoleFachtabelle(Table& Fachtausch) {
    QString path = QDir(globalsModule::programFolder()).filePath(QStringLiteral("FachTausch.txt"));
    if (!QFileInfo::exists(path)) {
        FileRequest request;
        request.title = QStringLiteral("Wählen Sie die Datei mit den Fachkürzeln.");
        path = Dialogs::seam().openFile(request);
        if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    }
    QStringList lines;
    // The exchange file is UTF-8 whatever the panel's encoding says.
    if (const FileError e = readPlainLines(path, TextFile::Encoding::Utf8, lines);
        e != FileError::None) {
        Dialogs::message(fileErrorText(e));
        return false;
    }
    bool usable = false;
    for (const QString& line : std::as_const(lines)) usable = usable || !line.trimmed().isEmpty();
    if (!usable) {
        Dialogs::message(TextFile::noUsableRowsText());
        return false;
    }
    qsizetype row = 0;
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(QLatin1Char(';'));
        if (at < 0)
            setRow(Fachtausch, ++row, {line.trimmed(), line.trimmed()});
        else
            setRow(Fachtausch, ++row, {line.left(at).trimmed(), line.mid(at + 1).trimmed()});
    }
    setRowCount(Fachtausch, row);
    return true;
}

QString exchangeSubject(const Table& Fachtausch, const QString& subject) {
    QString code = subject;
    const qint64 rows = rowCount(Fachtausch);
    for (qint64 j = 1; j <= rows; ++j)
        if (code.trimmed().compare(cell(Fachtausch, j, 1), Qt::CaseInsensitive) == 0)
            code = cell(Fachtausch, j, 2);
    return code;
}

namespace {

// A code as QString::compare with Qt::CaseInsensitive sees it: each UTF-16 unit case-folded, a
// low surrogate together with the high one before it. Two codes compare equal exactly when
// their keys are equal (a fuller folding such as QString::toCaseFolded's would join codes the
// comparison keeps apart).
std::u32string comparedAs(QStringView code) {
    std::u32string key;
    key.reserve(size_t(code.size()));
    char16_t last = 0;
    for (const QChar c : code) {
        const char16_t unit = c.unicode();
        char32_t point = unit;
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            point = QChar::surrogateToUcs4(last, unit);
        last = unit;
        key.push_back(QChar::toCaseFolded(point));
    }
    return key;
}

}  // namespace

SubjectExchange::SubjectExchange(const Table& Fachtausch) {
    // Rows past the table's end read as empty; one of them stands for them all.
    const qint64 rows = std::min<qint64>(rowCount(Fachtausch), Fachtausch.size());
    result_.reserve(size_t(std::max<qint64>(rows, 0)));
    // From the last row back: a row's code ends as the first later row that takes it ends.
    for (qint64 j = rows; j >= 1; --j) {
        const QString to = cell(Fachtausch, j, 2);
        const auto later = result_.find(comparedAs(to.trimmed()));
        result_.insert_or_assign(comparedAs(cell(Fachtausch, j, 1)),
                                 later != result_.end() ? later->second : to);
    }
}

QString SubjectExchange::exchanged(const QString& subject) const {
    const auto it = result_.find(comparedAs(subject.trimmed()));
    return it != result_.end() ? it->second : subject;
}

}  // namespace imports
