#pragma once

// Keeps a resizable window's controls attached to the edges its form names: a control
// attached to one edge of a direction keeps its distance to that edge, one attached to both
// grows and shrinks with the window, one attached to neither stays where the form put it.
// Places are taken from the form each time, so resizing back and forth loses no pixel.

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class EdgeLayout {
  public:
    // The size of the content area that the form's places belong to.
    explicit EdgeLayout(QSize formSize) : form_(formSize) {}

    // Attaches a control at its form place (relative to its parent, which the window's
    // resizing moves with it).
    void attach(QWidget* control, QRect formPlace, Qt::Edges edges);
    // Places every attached control for a content area of that size.
    void apply(QSize size) const;

  private:
    struct Entry {
        QPointer<QWidget> control;
        QRect place;
        Qt::Edges edges;
    };
    QSize form_;
    QList<Entry> entries_;
};
