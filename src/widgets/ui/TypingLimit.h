#pragma once

// The typing limit of a text field: what the user types may not make the text longer than the
// limit (nor, with digits only, bring in anything but digits), while a value the program puts
// into the field (setText) is kept whole, however long, so that saving a field the user did
// not touch stores exactly what was read. The user may edit such a value without making it
// longer than it was; once the text is within the limit, the limit holds again.
//
// It tells the program's values from typing by the field's modified flag, which setText clears
// and every edit sets; a window must therefore not clear that flag itself.

#include <QValidator>

class QLineEdit;

class TypingLimit : public QValidator {
    Q_OBJECT
  public:
    // Installs the limit on field (0: no length limit).
    TypingLimit(QLineEdit* field, int maxLength, bool digitsOnly);

    State validate(QString& input, int& pos) const override;

  private:
    bool withinLimit(const QString& text) const;

    QLineEdit* field_;
    int maxLength_;
    bool digitsOnly_;
    int allowance_ = 0;  // the length of a program's value beyond the limit, while it is edited
};
