#pragma once

// The file types that the open and save dialogs offer by name.

#include <QString>
#include <QStringList>

struct FileType {
    QString name;
    QStringList extensions;  // with the leading point
};

namespace FileTypes {

const FileType& Rbd();
const FileType& Jpeg();
const FileType& Text();
// The registered type of that name; nullptr when there is none.
const FileType* byName(const QString& name);
// A dialog filter such as "rbd (*.rbd)"; empty for an unknown name.
QString dialogFilter(const QString& name);

}  // namespace FileTypes
