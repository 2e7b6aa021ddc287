#pragma once

// A two-state control drawn from pictures: a square check box or a circular radio button with
// a one-line caption to the right, coloured by the state. A click flips the state and raises
// ValueChanged; code sets the state silently. Radio groups are made exclusive by the owner.

#include <QColor>
#include <QWidget>

class class_iOS_Button : public QWidget {
    Q_OBJECT
  public:
    explicit class_iOS_Button(QWidget* parent = nullptr);

    // Stores text size (points, 0 keeps the default), caption, circular look and the caption
    // colours while off and on. It neither redraws nor touches the state.
    void Initialize(int textSize, const QString& caption, bool circular, const QColor& offColour,
                    const QColor& onColour);

    bool Value() const { return xValue_; }
    // Redraws at once when the state changes; never raises ValueChanged.
    void setValue(bool on);
    // Stores the state even when it is unchanged and marks the control for redrawing.
    void Change(bool on);

    QString xcaption() const { return xcaption_; }
    bool xradio() const { return xradio_; }
    int xtext() const { return xtext_; }
    QColor colorstart() const { return colorstart_; }
    QColor xcolor() const { return xcolor_; }

  signals:
    void ValueChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool xValue_ = false;
    QString xcaption_;
    bool xradio_ = false;
    int xtext_ = 0;
    QColor colorstart_ = Qt::black;
    QColor xcolor_ = Qt::black;
};
