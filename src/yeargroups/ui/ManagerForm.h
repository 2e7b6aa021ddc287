#pragma once

// The form builder of the two year-group managers: a table of controls, each at its window
// position, placed on the window or on a frame, with its text and look. The built controls
// are found by name (and index for the control arrays).

#include <QColor>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class Picture;
class QTreeWidget;
class QWidget;

namespace managerform {

enum class Kind {
    Frame,       // rectangle filled with its colour; the parent of the controls placed on it
    RoundFrame,  // the same with rounded corners (16 x 16 ovals)
    Label,
    Field,   // one-line text field
    Digits,  // text field that takes up to maxLength digits
    TextArea,
    PushButton,
    IconButton,     // bevel button showing a picture and no caption
    PictureButton,  // AutoButton
    Canvas,         // a picture that does nothing on a click
    Check,          // class_iOS_Button, square
    CheckBox,
    Radio,
    Popup,
    List,
};

struct Look {
    bool bold = false;
    bool underline = false;
    bool centred = false;
    bool rightAligned = false;
    bool wraps = false;
    bool smallFont = false;  // 11 px
    int pixels = 0;          // 0: the default size
    QColor colour;           // text colour, or the fill of a frame; invalid: the default
    bool disabled = false;
    bool hidden = false;
    bool readOnly = false;
    int maxLength = 0;
};

struct Control {
    Control(const char* name, int index, Kind kind, const QString& on, const QRect& place,
            const QString& text = {}, const Look& look = {}, Picture* (*picture)() = nullptr)
        : name(QString::fromLatin1(name)),
          index(index),
          kind(kind),
          on(on),
          place(place),
          text(text),
          look(look),
          picture(picture) {}

    QString name;
    int index;  // members of a control array only, else -1
    Kind kind;
    QString on;    // the frame it is placed on; empty for the window
    QRect place;   // window coordinates
    QString text;  // list headings are separated by '\t', popup items too
    Look look;
    Picture* (*picture)();
};

class Form {
  public:
    // Builds the controls in order on content; frames come before the controls placed on them.
    void build(QWidget* content, const QList<Control>& controls);

    QWidget* widget(const QString& name, int index = -1) const;
    template <class T>
    T* get(const QString& name, int index = -1) const {
        return static_cast<T*>(widget(name, index));
    }

  private:
    QHash<QString, QWidget*> widgets_;
    QHash<QString, QRect> frames_;
};

// Text colour from a hex RGB value.
QColor rgb(unsigned value);
// A look of the given pixel size (0: the default) and colour (0: the default).
Look look(int pixels, unsigned colour = 0, bool wraps = false);
Look centred(int pixels, unsigned colour = 0);
Look bold(int pixels, unsigned colour = 0);

// Refills a list with its signals blocked; when a row was selected, changed runs once
// afterwards, as for a selection that the refill took away.
void refill(QTreeWidget* list, const std::function<void()>& fill,
            const std::function<void()>& changed);

}  // namespace managerform
