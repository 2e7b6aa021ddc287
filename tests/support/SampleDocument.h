#pragma once

// A sample printout of three pages that uses every helper of the page engine: a head with
// logo, centred title and date line, a table of rows with lines, shrunk and word-wrapped
// texts, and page changes when the next row would pass the page end.

#include <QPainter>

namespace SampleDocument {

constexpr int kRows = 100;  // enough rows for three A4 pages

void draw(QPainter*& g, int pageWidth, int pageHeight);

}  // namespace SampleDocument
