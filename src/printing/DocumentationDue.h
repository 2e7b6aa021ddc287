#pragma once

#include <QString>

namespace printing {

// The day by which the documentation of a presentation exam on day is due: seven days
// earlier, moved once off Good Friday (to the Tuesday after Easter), Easter Monday, Ascension
// Day and Whit Monday (to the day after). Empty when day reads as no date.
QString documentationDue(const QString& day);

}  // namespace printing
