/*
 * Holds a fixed set of file types, each made on first use and kept until the program ends, and
 * builds dialog filters from them by name.
 */
#include "shell/FileTypes.h"

namespace FileTypes {

const FileType& Rbd() {
    static const FileType t{QStringLiteral("rbd"), {QStringLiteral(".rbd")}};
    return t;
}

const FileType& Jpeg() {
    static const FileType t{QStringLiteral("image/jpeg"),
                            {QStringLiteral(".jfif"), QStringLiteral(".jpe"),
                             QStringLiteral(".jpeg"), QStringLiteral(".jpg")}};
    return t;
}

const FileType& Text() {
    static const FileType t{
        QStringLiteral("text/plain"),
        {QStringLiteral(".asc"), QStringLiteral(".ascii"), QStringLiteral(".bin"),
         QStringLiteral(".csv"), QStringLiteral(".text"), QStringLiteral(".txt")}};
    return t;
}

const FileType* byName(const QString& name) {
    // A new type must join this list to be found; the name has to match in case too.
    for (const FileType* t : {&Rbd(), &Jpeg(), &Text()})
        if (t->name == name) return t;
    return nullptr;
}

QString dialogFilter(const QString& name) {
    const FileType* t = byName(name);
    if (!t) return {};
    QStringList patterns;
    // The extension brings its point, so JPEG gives "image/jpeg (*.jfif *.jpe *.jpeg *.jpg)".
    for (const QString& e : t->extensions) patterns << QLatin1Char('*') + e;
    return t->name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace FileTypes
