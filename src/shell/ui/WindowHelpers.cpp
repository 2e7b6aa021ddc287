/*
 * Places windows on the main screen and shows texts in the shared message window, whose height
 * follows from measuring the wrapped text first.
 */
#include "shell/ui/WindowHelpers.h"

#include "widgets/ui/ShowMSG.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace globalsModule {

void WindowToCenter(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !window) return;
    const QSize s = screen->geometry().size();
    // With a screen 1920 wide and a window 1001 wide, 919 / 2.0 = 459.5 gives 459; a window wider
    // than the screen gets a negative left edge.
    const int left = int(std::trunc((s.width() - window->width()) / 2.0));
    const int top = int(std::trunc((s.height() - window->height()) / 2.0));
    window->setGeometry(left, top, window->width(), window->height());
}

int measuredTextHeight(const QString& text, const QFont& font, int width) {
    // The image only gives the painter a device to measure on; nothing is drawn.
    QImage scratch(width, 1400, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    painter.setFont(font);
    const QRectF r = painter.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
    return int(std::trunc(r.height()));
}

void ShowMessage(const QString& text) {
    // The measuring width must equal the label's width below, or the lines would wrap differently
    // and the height would not fit.
    const int h = measuredTextHeight(text, ShowMSG::get()->message()->font(), 622);
    ShowMSG::get()->setWindowHeight(h + 53);
    ShowMSG::get()->message()->resize(622, h);
    ShowMSG::get()->message()->setText(text);
    ShowMSG::get()->show();
}

}  // namespace globalsModule
