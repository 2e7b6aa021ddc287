#pragma once

// Which mark picture a calendar button shows, told by its pixels.

#include "widgets/Pictures.h"

#include <QIcon>
#include <QImage>
#include <QPushButton>

inline QImage imageOf(Picture* picture) {
    return picture->drawn().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// "rosa", "gelb", "gruen", "rose", "" without a picture and "?" for any other.
inline QString markOf(const QPushButton* button) {
    if (button->icon().isNull()) return {};
    const QImage shown = button->icon()
                             .pixmap(Pictures::rosa()->size())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::pair<const char*, Picture*> marks[] = {{"rosa", Pictures::rosa()},
                                                      {"gelb", Pictures::gelb()},
                                                      {"gruen", Pictures::gruen()},
                                                      {"rose", Pictures::rose()}};
    for (const auto& [name, picture] : marks)
        if (picture && shown == imageOf(picture)) return QString::fromLatin1(name);
    return QStringLiteral("?");
}
