/*
 * Works out the image to draw from the colours, the mask and the white flag, and caches it. The
 * setters drop the cached image, and drawn() rebuilds it at its next call.
 */
#include "widgets/Picture.h"

Picture::Picture(const QImage& image) : image_(image) {}

void Picture::setTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    drawn_ = QImage();
}

void Picture::setMask(const QImage& mask) {
    mask_ = mask.convertToFormat(QImage::Format_Grayscale8);
    drawn_ = QImage();
}

const QImage& Picture::drawn() const {
    if (!drawn_.isNull() || image_.isNull()) return drawn_;
    QImage out = image_.convertToFormat(QImage::Format_ARGB32);
    // A mask that is unset or of another size is ignored.
    const bool masked = mask_.size() == out.size();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* levels = masked ? mask_.constScanLine(y) : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            QRgb p = line[x];
            int alpha = qAlpha(p);
            // Scales the existing alpha by the inverted grey level: alpha 255 at level 55 gives
            // 255 * 200 / 255 = 200.
            if (levels) alpha = alpha * (255 - levels[x]) / 255;
            // Tests the colour without its alpha, so pure white vanishes whatever the mask says;
            // 0xFEFFFF stays.
            if (transparent_ && (p & 0xFFFFFF) == 0xFFFFFF) alpha = 0;
            line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), alpha);
        }
    }
    drawn_ = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return drawn_;
}
