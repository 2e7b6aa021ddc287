#pragma once

// The lines of a text as globalsModule::WrapText lays it out, for a document that carries a
// long text on to the next page line by line.

#include <QList>
#include <QString>

class QPainter;

namespace printing {

struct WrappedLine {
    QString text;
    double baseline = 0;  // below the first line's baseline
};

// The lines WrapText draws for text in wrapWidth with the painter's font, top to bottom;
// adds to lineCount what WrapText adds.
QList<WrappedLine> wrapLines(QPainter* g, const QString& text, int wrapWidth, qint64& lineCount);

}  // namespace printing
