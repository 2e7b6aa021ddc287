#pragma once

// The typing rule of a day field ("dd.MM.yyyy"): up to two digits, a point, up to two digits,
// a point and up to four digits, incomplete entries allowed, so that an empty field reads as
// empty; a value the program puts into the field is shown whole, as with the time fields.

#include "widgets/ui/TimeTyping.h"

class DayTyping : public TimeTyping {
    Q_OBJECT
  public:
    // Installs the rule on field.
    explicit DayTyping(QLineEdit* field);
};
