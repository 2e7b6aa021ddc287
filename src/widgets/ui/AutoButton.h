#pragma once

// The picture push button of the windows' forms: it shows one picture and no text, a darker
// copy while it is held and a faded copy while it is disabled. Both copies are derived from
// the picture when the button opens. A press counts as a click (Action) only when it is
// released strictly inside the button.

#include <QPointer>
#include <QWidget>
#include <memory>

class Picture;
class QLabel;

class AutoButton : public QWidget {
    Q_OBJECT
  public:
    explicit AutoButton(QWidget* parent = nullptr);
    ~AutoButton() override;

    // The picture shown at the top-left corner at its own size. The form sets the named
    // picture before the button opens; from then on it is one of the button's three pictures.
    Picture* Backdrop() const { return backdrop_; }
    void setBackdrop(Picture* picture);

    // The owner's picture (shared, not owned) and the two copies (owned by the button).
    Picture* enabledIcon() const { return enabledIcon_; }
    Picture* pressedIcon() const { return pressedIcon_.get(); }
    Picture* disabledIcon() const { return disabledIcon_.get(); }

    // Toggle mode: a click switches the button on, the next press switches it off.
    bool Toggle() const { return toggle_; }
    void setToggle(bool on) { toggle_ = on; }
    bool toggleOn() const { return toggleOn_; }
    void setToggleOn(bool on) { toggleOn_ = on; }
    int ButtonType() const { return buttonType_; }
    void setButtonType(int type) { buttonType_ = type; }
    // True from the moment a held pointer left the button until the release or its return.
    bool dragOutside() const { return dragOutside_; }

    // Optional caption label of the owner's: bold while the pressed picture is shown, enabled
    // and disabled together with the button.
    QLabel* myText() const;
    void setMyText(QLabel* label);

    // The opening: derives the two copies from the backdrop, shows the disabled one when the
    // button is disabled, then raises open. It runs by itself when the button is first shown.
    void Event_Open();
    bool isOpened() const { return opened_; }

    // The pointer handlers, with positions in whole pixels relative to the button. The
    // press returns true when it is accepted; only then do drags and the release follow.
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);

    // The copies of the button's current size, drawn from the source at 0, 0.
    std::unique_ptr<Picture> makePressedIcon(const Picture* source) const;
    // Also marks the source's white as transparent.
    std::unique_ptr<Picture> makeDisabledIcon(Picture* source) const;

    // Shows the picture that fits the enabled state (an on toggle button keeps its picture).
    void paintIcon();
    void enableMe();
    void disableMe();

  signals:
    void open();
    void Action();
    void MouseDown();
    void MouseUp();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void setCaptionBold(bool bold, bool redrawNow);
    void ensurePressedIcon();
    void leave();
    bool strictlyInside(int x, int y) const;

    Picture* backdrop_ = nullptr;
    Picture* enabledIcon_ = nullptr;
    std::unique_ptr<Picture> pressedIcon_;
    std::unique_ptr<Picture> disabledIcon_;
    bool toggle_ = false;
    bool toggleOn_ = false;
    int buttonType_ = 0;
    bool dragOutside_ = false;
    QPointer<QLabel> myText_;
    bool opened_ = false;
    bool held_ = false;  // a press was accepted and its release has not come yet
};
