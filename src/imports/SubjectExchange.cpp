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

}  // namespace imports
