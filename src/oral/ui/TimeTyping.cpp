/*
 * Checks what is typed into a line edit against a pattern, while text set by the program may stand
 * and be shortened: the textChanged handler records its length, and validate measures edits
 * against that.
 */
#include "oral/ui/TimeTyping.h"

#include <QLineEdit>

TimeTyping::TimeTyping(QLineEdit* field)
    : TimeTyping(field, QRegularExpression(QStringLiteral(R"(^\d{0,2}(\.\d{0,2})?$)"))) {}

TimeTyping::TimeTyping(QLineEdit* field, QRegularExpression rule)
    : QValidator(field), field_(field), rule_(std::move(rule)) {
    allowance_ = followsRule(field->text()) ? 0 : int(field->text().size());
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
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

QValidator::State TimeTyping::validate(QString& input, int&) const {
    if (!field_->isModified() || followsRule(input)) return Acceptable;
    // After a program value of seven characters, edits of up to seven pass until one matches.
    return input.size() <= allowance_ ? Acceptable : Invalid;
}
