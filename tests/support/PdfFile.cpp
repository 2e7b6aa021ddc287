/*
 * Reads facts off a PDF by searching its raw bytes, taken as Latin-1 text with one character per
 * byte, so that only objects stored uncompressed are found.
 */
#include "support/PdfFile.h"

#include <QFile>
#include <QRegularExpression>

namespace PdfFile {

namespace {
QString contents(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}
}  // namespace

int pages(const QString& path) {
    if (!QFile::exists(path)) return -1;
    // The lookahead leaves out /Pages, the nodes of the page tree.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(contents(path).count(page));
}

QSize pageSize(const QString& path) {
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[0 0 ([\\d.]+) ([\\d.]+)"));
    const QRegularExpressionMatch m = box.match(contents(path));
    if (!m.hasMatch()) return {};
    return {qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())};
}

}  // namespace PdfFile
