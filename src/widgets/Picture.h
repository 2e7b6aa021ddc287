#pragma once

// A picture as the controls share it: the colours as loaded or drawn, a flag that draws pure
// white as transparent, and an optional mask of grey levels (black opaque, white fully
// transparent). One object is shared by every control that shows it, so a flag set by one
// control holds wherever the picture is shown.

#include <QImage>

class Picture {
  public:
    explicit Picture(const QImage& image);

    // The colours, untouched by the flag and the mask.
    const QImage& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QSize size() const { return image_.size(); }

    bool transparent() const { return transparent_; }
    void setTransparent(bool on);

    // Null until set; a grey image of the picture's size.
    const QImage& mask() const { return mask_; }
    void setMask(const QImage& mask);

    // The picture as it is drawn: the image's own alpha, then the mask, then the white flag.
    const QImage& drawn() const;

  private:
    QImage image_;
    QImage mask_;
    bool transparent_ = false;
    mutable QImage drawn_;
};
