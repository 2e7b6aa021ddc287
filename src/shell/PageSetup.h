#pragma once

// The stored page set-up string: one line of Key=value pairs joined by ";", e.g.
// "Paper=A4;Width=595;Height=842;Orientation=Portrait;MarginLeft=0;MarginTop=0;
//  MarginRight=0;MarginBottom=0". Width and Height are the page as oriented, in points.

#include <QPageLayout>
#include <QString>

namespace PageSetup {

QString toString(const QPageLayout& layout);
// An invalid layout when the text holds no usable Width and Height.
QPageLayout fromString(const QString& text);
// True when the text is a page set-up as toString writes it: only the keys above, each once,
// numbers where numbers belong, and a usable Width and Height.
bool isOwnForm(const QString& text);
// The menu text of a page set-up: "DIN A4" or "DIN A3", with ", quer" when landscape.
QString menuText(const QPageLayout& layout);

}  // namespace PageSetup
