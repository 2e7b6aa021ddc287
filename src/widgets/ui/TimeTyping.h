#pragma once

// The typing rule of a time field with the fixed mask "hh.mm": two hour places, a point, two
// minute places. The field takes typing and pasting as the mask does ("0830" reads 08.30, a
// typed point moves on to the minutes, what no place takes is left out), and it may hold an
// incomplete entry ("8", "10.", "8.3"), so that an empty field reads as empty. As with every
// typing limit, a value the program puts into the field is shown whole and may be edited down;
// the rule holds again once the text follows it.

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
    // Another rule of the same kind, which must accept the empty text (the day fields); typing
    // that breaks it is refused.
    TimeTyping(QLineEdit* field, QRegularExpression rule);

  private:
    TimeTyping(QLineEdit* field, QRegularExpression rule, QString (*mask)(const QString&));
    bool followsRule(const QString& text) const;

    QLineEdit* field_;
    QRegularExpression rule_;
    QString (*mask_)(const QString&);  // how the mask reads a text; none: refuse what breaks it
    int allowance_ = 0;  // the length of a program's value that breaks the rule, while edited
    // An edit the mask rewrote, and the cursor in it: the field takes the new text as if the
    // program had set it, so the edit's modified flag and cursor are put back when it shows.
    mutable QString rewritten_;
    mutable int rewrittenCursor_ = -1;
};
