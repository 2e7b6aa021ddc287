#pragma once

// How the program reads the number a text begins with, in fields and in the files it reads:
// blanks, a sign, digits and one decimal point. Nothing else belongs to the number: no
// exponent ("1e3" reads as 1), no other base, no thousands separator, no decimal comma.

#include <QStringView>
#include <optional>

namespace globalsModule {

// The number at the start of text, or nothing when the text does not begin with one.
[[nodiscard]] std::optional<double> leadingNumber(QStringView text);

}  // namespace globalsModule
