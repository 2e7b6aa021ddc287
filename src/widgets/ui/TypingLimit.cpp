#include "widgets/ui/TypingLimit.h"

#include <QLineEdit>
#include <algorithm>

TypingLimit::TypingLimit(QLineEdit* field, int maxLength, bool digitsOnly)
    : QValidator(field), field_(field), maxLength_(maxLength), digitsOnly_(digitsOnly) {
    allowance_ = withinLimit(field->text()) ? 0 : int(field->text().size());
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A value from the program beyond the limit may be edited up to its own length; once
        // the text is within the limit, the limit holds.
        if (!field_->isModified())
            allowance_ = withinLimit(text) ? 0 : int(text.size());
        else if (withinLimit(text))
            allowance_ = 0;
    });
    field->setValidator(this);
}

bool TypingLimit::withinLimit(const QString& text) const {
    if (maxLength_ > 0 && text.size() > maxLength_) return false;
    return !digitsOnly_ ||
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

QValidator::State TypingLimit::validate(QString& input, int&) const {
    // A value set by the program is shown as it is.
    if (!field_->isModified()) return Acceptable;
    if (withinLimit(input)) return Acceptable;
    return input.size() <= allowance_ ? Acceptable : Invalid;
}
