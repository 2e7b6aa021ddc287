#pragma once

// What a test needs to know of a PDF file written by the program.

#include <QSize>
#include <QString>

namespace PdfFile {

// The number of pages; -1 when the file cannot be read.
int pages(const QString& path);
// The size of the first page in points; empty when there is none.
QSize pageSize(const QString& path);

}  // namespace PdfFile
