#include "imports/CourseLists.h"

#include "shell/FilePath.h"
#include "shell/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace imports {

CourseName parseCourseListName(const QString& fileName) {
    CourseName c;
    const qsizetype blank = fileName.indexOf(QLatin1Char(' '));
    const qsizetype open = fileName.indexOf(QLatin1Char('('));
    const qsizetype close = fileName.indexOf(QLatin1Char(')'));
    if (blank > 0) c.kind = fileName.left(blank);
    if (blank >= 0) {
        c.subject = fileName.mid(blank + 1, 3);
        // A "(" too close behind the subject, or none, leaves no room for a designation.
        const qsizetype start = blank + 5;
        if (open > start) c.designation = fileName.mid(start, open - start).trimmed();
    }
    if (open >= 0 && close > open) c.teacher = fileName.mid(open + 1, close - open - 1);
    return c;
}

namespace {

// below: the folder's path below the chosen one, empty or ending in "/". Paths are joined as text
// and never cleaned, so that ".." behind a linked folder leads where the system takes it.
void scan(const QString& folder, const QString& below, Table& daten, QSet<QString>& entered) {
    const QFileInfo self(folder);
    if (!self.isDir()) return;
    entered.insert(self.canonicalFilePath());
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const QFileInfo item(path);
        const QString target = item.canonicalFilePath();
        if (target.isEmpty()) continue;  // gone, or a link that leads nowhere
        if (item.isDir()) {
            if (!entered.contains(target))
                scan(path, below + name + QLatin1Char('/'), daten, entered);
            continue;
        }
        // A pipe or device would block the read: only files are course lists.
        if (!item.isFile()) continue;
        const qint64 count = rowCount(daten) + 1;
        setRow(daten, count, {item.isSymLink() ? target : path, below + name});
        setRowCount(daten, count);
    }
}

}  // namespace

void ScanDirs(const QString& folder, Table& daten) {
    QSet<QString> entered;
    scan(FilePath::absoluteAsItStands(folder), QString(), daten, entered);
}

}  // namespace imports
