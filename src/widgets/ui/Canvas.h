#pragma once

// A form's canvas: a plain area that paints its picture (if any) at its top-left corner, then
// lets its owner paint over it, and reports presses.

#include <QWidget>

class Picture;

class Canvas : public QWidget {
    Q_OBJECT
  public:
    explicit Canvas(QWidget* parent = nullptr);

    Picture* Backdrop() const { return backdrop_; }
    void setBackdrop(Picture* picture);

  signals:
    // Runs after the picture is drawn, with a painter on the canvas.
    void Paint(QPainter* g);
    void MouseDown(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Picture* backdrop_ = nullptr;
};
