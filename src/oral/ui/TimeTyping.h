#pragma once

// The typing rule of a time field ("hh.mm"): up to two digits, a point, up to two digits, and
// incomplete entries ("8", "10.", "8.1") allowed, so that an empty field reads as empty. As
// with every typing limit, a value the program puts into the field is shown whole and may be
// edited down; the rule holds again once the text follows it.

#include <QRegularExpression>
#include <QValidator>

class QLineEdit;

class TimeTyping : public QValidator {
    Q_OBJECT
  public:
    // Installs the rule on field.
    explicit TimeTyping(QLineEdit* field);

    State validate(QString& input, int& pos) const override;

  protected:
    // Another rule of the same kind, which must accept the empty text (the day fields).
    TimeTyping(QLineEdit* field, QRegularExpression rule);

  private:
    bool followsRule(const QString& text) const;

    QLineEdit* field_;
    QRegularExpression rule_;
    int allowance_ = 0;  // the length of a program's value that breaks the rule, while edited
};
