#pragma once

#include <QString>

class QFont;
class QWidget;

namespace globalsModule {

// Centres a window on the main screen (its content size, truncated toward zero).
void WindowToCenter(QWidget* window);
// Shows a help or information text in the message window, sized to the text.
void ShowMessage(const QString& text);
// The height of text wrapped at width in the message window's font, fraction dropped.
int measuredTextHeight(const QString& text, const QFont& font, int width);

}  // namespace globalsModule
