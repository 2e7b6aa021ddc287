#pragma once

// Reads RTF text (the downloaded change notes) into a QTextDocument: groups, paragraphs and
// their alignment, bold, italic, underline, font sizes, the colour table, text in
// Windows-1252 (\'hh) and Unicode (\uN), and the usual special characters. Destinations that
// hold no text (font table, style sheet, pictures, \* destinations, ...) are skipped.
//
// The reader never fails: for broken input (unbalanced braces, truncated escapes, huge
// numbers, deep nesting, binary garbage) it shows what can be read, in one linear pass.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace RtfReader {

// Replaces the document's content with the text the RTF describes.
void read(const QByteArray& rtf, QTextDocument& document);
// The same for RTF held in a QString: characters up to U+00FF stand for the bytes of the
// text, any other character is taken as itself.
void read(const QString& rtf, QTextDocument& document);

}  // namespace RtfReader
