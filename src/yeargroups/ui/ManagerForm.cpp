/*
 * Turns a table of control descriptions into Qt widgets and keeps them findable by name. For each
 * row, build() lets make() create the widget for the kind, then applies the shared font, geometry
 * and state and files it under the key that widget() looks up later. Frames are also remembered
 * with their window rectangle, since a control on a frame needs its place shifted to the frame's
 * own coordinates. The look functions shorten table entries, and refill() swaps the rows of a
 * finished list without handlers running halfway.
 */
#include "yeargroups/ui/ManagerForm.h"

#include "widgets/Picture.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

namespace managerform {

namespace {

// A negative index gives the bare name, any other a member of a control array: ("St", 2) becomes
// "St(2)", ("DatLaden", -1) stays "DatLaden". Storing and lookup both use this, so a change here
// keeps them in step.
QString key(const QString& name, int index) {
    return index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A filled box with rounded corners.
class RoundBox : public QFrame {
  public:
    RoundBox(QColor fill, QWidget* parent) : QFrame(parent), fill_(fill) {}

  protected:
    // QFrame's own painting is left out, so no frame line appears and the parent's background
    // stays visible outside the rounded corners.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill_);
        p.drawRoundedRect(rect(), 8, 8);
    }

  private:
    QColor fill_;
};

// An invalid colour leaves the palette alone; that is how a Look without a colour keeps the
// default. Frames come through here too, with the Window role as their fill.
void setTextColour(QWidget* w, const QColor& c, QPalette::ColorRole role) {
    if (!c.isValid()) return;
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

QWidget* make(const Control& c, QWidget* parent) {
    switch (c.kind) {
        case Kind::Frame: {
            auto* frame = new QFrame(parent);
            frame->setFrameShape(QFrame::NoFrame);
            // A child widget does not paint its Window colour by itself; without this the fill set
            // on the next line would not show.
            frame->setAutoFillBackground(true);
            setTextColour(frame, c.look.colour, QPalette::Window);
            return frame;
        }
        case Kind::RoundFrame:
            return new RoundBox(c.look.colour, parent);
        case Kind::Label: {
            auto* l = new QLabel(c.text, parent);
            l->setTextInteractionFlags(Qt::NoTextInteraction);
            const Qt::Alignment h = c.look.centred        ? Qt::AlignHCenter
                                    : c.look.rightAligned ? Qt::AlignRight
                                                          : Qt::AlignLeft;
            // A line end in the text counts like the wraps flag: such labels start at the top of
            // their place, while a single line is centred vertically.
            const bool lines = c.look.wraps || c.text.contains(QLatin1Char('\n'));
            l->setAlignment(h | (lines ? Qt::AlignTop : Qt::AlignVCenter));
            setTextColour(l, c.look.colour, QPalette::WindowText);
            return l;
        }
        case Kind::Field:
        case Kind::Digits: {
            auto* f = new QLineEdit(c.text, parent);
            if (c.look.maxLength > 0) f->setMaxLength(c.look.maxLength);
            if (c.kind == Kind::Digits) {
                // A maxLength of 4 gives \d{0,4}, so an empty field is allowed as well. Digits
                // needs a maxLength above 0, because \d{0,0} lets nothing be typed.
                const QString pattern = QStringLiteral("\\d{0,%1}").arg(c.look.maxLength);
                f->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), f));
            }
            f->setReadOnly(c.look.readOnly);
            return f;
        }
        case Kind::TextArea: {
            auto* t = new QPlainTextEdit(c.text, parent);
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            return t;
        }
        case Kind::PushButton: {
            auto* b = new QPushButton(c.text, parent);
            // In a QDialog an auto-default button can be pressed by Enter while the focus is in a
            // text field.
            b->setAutoDefault(false);
            return b;
        }
        case Kind::IconButton: {
            auto* b = new QPushButton(parent);
            b->setAutoDefault(false);
            if (Picture* pic = c.picture ? c.picture() : nullptr) {
                b->setIcon(QPixmap::fromImage(pic->drawn()));
                // Leaves 2 pixels free on each side: a 24 x 24 button shows its picture at 20 x 20
                // at most.
                b->setIconSize(pic->size().boundedTo(c.place.size() - QSize(4, 4)));
            }
            return b;
        }
        case Kind::PictureButton: {
            auto* b = new AutoButton(parent);
            if (c.picture) b->setBackdrop(c.picture());
            return b;
        }
        case Kind::Canvas: {
            auto* l = new QLabel(parent);
            if (Picture* pic = c.picture ? c.picture() : nullptr)
                l->setPixmap(QPixmap::fromImage(pic->drawn()));
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return l;
        }
        case Kind::Check:
            return new class_iOS_Button(parent);
        case Kind::CheckBox:
            return new QCheckBox(c.text, parent);
        case Kind::Radio:
            return new QRadioButton(c.text, parent);
        case Kind::Popup: {
            auto* p = new QComboBox(parent);
            const QSignalBlocker block(p);
            // Splitting an empty text yields one empty string, which would put a blank item into
            // the popup; the test keeps the popup empty instead.
            if (!c.text.isEmpty()) p->addItems(c.text.split(QLatin1Char('\t')));
            return p;
        }
        case Kind::List: {
            auto* list = new QTreeWidget(parent);
            const QStringList headings = c.text.split(QLatin1Char('\t'));
            list->setColumnCount(int(headings.size()));
            list->setHeaderLabels(headings);
            list->setRootIsDecorated(false);
            list->setItemsExpandable(false);
            list->setUniformRowHeights(true);
            list->setSortingEnabled(false);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->header()->setSectionsMovable(false);
            list->header()->setSectionsClickable(false);
            list->header()->setStretchLastSection(true);
            return list;
        }
    }
    // Each Kind has its case above. A new one needs its own there, since build() uses the result
    // without a null test.
    return nullptr;
}

}  // namespace

void Form::build(QWidget* content, const QList<Control>& controls) {
    const QFont system = content->font();
    for (const Control& c : controls) {
        // A frame name that is not built yet falls back to the window, and the origin below then
        // falls back to (0, 0), so the control still lands at its window position. Frames are
        // looked up by bare name, so a frame that carries controls needs index -1.
        QWidget* parent = c.on.isEmpty() ? content : widgets_.value(c.on, content);
        // Places are window coordinates, also for controls placed on a frame.
        const QPoint origin = c.on.isEmpty() ? QPoint() : frames_.value(c.on).topLeft();
        QWidget* w = make(c, parent);
        w->setObjectName(c.name);
        if (c.index >= 0) w->setProperty("index", c.index);
        // Form sizes are pixel sizes.
        QFont f = system;
        if (c.look.pixels > 0) f.setPixelSize(c.look.pixels);
        // The small font wins over a pixel size given in the same look.
        if (c.look.smallFont) f.setPixelSize(11);
        f.setBold(c.look.bold);
        f.setUnderline(c.look.underline);
        // Qt hands a widget's font down to its children, so frames keep theirs untouched.
        if (c.kind != Kind::Frame && c.kind != Kind::RoundFrame) w->setFont(f);
        if (auto* label = qobject_cast<QLabel*>(w); label && c.look.wraps) {
            // A text with its own line ends wraps only where a line is too long.
            const QFontMetrics metrics(f);
            const QStringList lines = c.text.split(QLatin1Char('\n'));
            // A single line may always wrap. With "A\nB" in a place 100 pixels wide, wrapping is
            // turned on only if A or B measures more than 100 in the font just set, which is why
            // the font is settled first.
            label->setWordWrap(lines.size() == 1 ||
                               std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                                   return metrics.horizontalAdvance(line) > c.place.width();
                               }));
        }
        // A control at window position (110, 70) on a frame at (100, 50) gets (10, 20) inside that
        // frame.
        w->setGeometry(c.place.translated(-origin));
        w->setEnabled(!c.look.disabled);
        if (c.look.hidden) w->hide();
        if (c.kind == Kind::Frame || c.kind == Kind::RoundFrame) frames_.insert(c.name, c.place);
        widgets_.insert(key(c.name, c.index), w);
    }
}

// Gives null for a name that was not built, and also for an array member asked for without its
// index.
QWidget* Form::widget(const QString& name, int index) const {
    return widgets_.value(key(name, index), nullptr);
}

QColor rgb(unsigned value) {
    return QColor::fromRgb(QRgb(value));
}

Look look(int pixels, unsigned colour, bool wraps) {
    Look l;
    l.pixels = pixels;
    // 0 means "no colour given", so black cannot be requested through this parameter; it yields
    // the default colour.
    if (colour) l.colour = rgb(colour);
    l.wraps = wraps;
    return l;
}

Look centred(int pixels, unsigned colour) {
    Look l = look(pixels, colour, true);
    l.centred = true;
    return l;
}

Look bold(int pixels, unsigned colour) {
    Look l = look(pixels, colour);
    l.bold = true;
    return l;
}

void refill(QTreeWidget* list, const std::function<void()>& fill,
            const std::function<void()>& changed) {
    // Has to be read before clear(), which drops the selection.
    const bool hadSelection = !list->selectedItems().isEmpty();
    {
        const QSignalBlocker block(list);
        list->clear();
        fill();
    }
    // Runs after the blocker's scope has ended, so the handler sees the new rows and the list's
    // signals work again.
    if (hadSelection && changed) changed();
}

}  // namespace managerform
