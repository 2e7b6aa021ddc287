/*
 * Checks each edit of a line edit against a pattern and, with a mask, rewrites what breaks it. The
 * field calls validate before it takes an edit and emits textChanged afterwards. The two share the
 * allowance and the last rewritten text with its cursor.
 */
#include "widgets/ui/TimeTyping.h"

#include "scheduling/DatumZeit.h"

#include <QLineEdit>
#include <algorithm>

TimeTyping::TimeTyping(QLineEdit* field)
    : TimeTyping(field, QRegularExpression(QStringLiteral(R"(^[0-9]{0,2}(\.[0-9]{0,2})?$)")),
                 &DatumZeit::throughTimeMask) {}

TimeTyping::TimeTyping(QLineEdit* field, QRegularExpression rule)
    : TimeTyping(field, std::move(rule), nullptr) {}

TimeTyping::TimeTyping(QLineEdit* field, QRegularExpression rule, QString (*mask)(const QString&))
    : QValidator(field), field_(field), rule_(std::move(rule)), mask_(mask) {
    allowance_ = followsRule(field->text()) ? 0 : int(field->text().size());
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        // This must run before the check of the modified flag below: otherwise the rewritten text
        // would pass for a value set by the program.
        if (rewrittenCursor_ >= 0 && text == rewritten_) {
            field_->setModified(true);
            field_->setCursorPosition(rewrittenCursor_);
            rewrittenCursor_ = -1;
        }
        if (!field_->isModified())
            allowance_ = followsRule(text) ? 0 : int(text.size());
        else if (followsRule(text))
            allowance_ = 0;
    });
    field->setValidator(this);
}

bool TimeTyping::followsRule(const QString& text) const {
    return rule_.match(text).hasMatch();
}

QValidator::State TimeTyping::validate(QString& input, int& pos) const {
    if (!field_->isModified() || followsRule(input)) return Acceptable;
    // If the program set the 8 characters "8 Uhr 30", edits of up to 8 characters pass unmasked
    // until the text follows the rule.
    if (input.size() <= allowance_) return Acceptable;
    if (!mask_) return Invalid;
    // The text as the mask takes it; the cursor stays behind what it typed (a point deleted
    // puts it before the point, as the mask keeps the point).
    pos = int(mask_(input.left(pos)).size());
    // Rewritten only after the cursor was measured on the text as typed.
    input = mask_(input);
    pos = std::min(pos, int(input.size()));
    rewritten_ = input;
    rewrittenCursor_ = pos;
    return Acceptable;
}
