/*
 * Limits typing to a day in progress: "12.4" passes, "123" does not.
 */
#include "written/ui/DayTyping.h"

DayTyping::DayTyping(QLineEdit* field)
    : TimeTyping(field,
                 QRegularExpression(QStringLiteral(R"(^\d{0,2}(\.\d{0,2}(\.\d{0,4})?)?$)"))) {}
