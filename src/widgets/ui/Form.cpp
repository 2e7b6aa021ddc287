/*
 * Builds a window's controls from a list of descriptions. Form::build takes them in order: make
 * creates the widget for its kind, then font, fit, columns, place and state are applied, and the
 * widget is recorded by name so that later entries can sit on it. A parent must therefore stand
 * before its children in the list. A Look is a plain value whose setters each return a changed
 * copy, so looks are chained. After the build, event filters keep controls on tab pages and
 * edge-locked controls in place as the window changes.
 */
#include "widgets/ui/Form.h"

#include "widgets/Picture.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Autolistbox.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/FormattedText.h"
#include "widgets/ui/ListBoxHeader.h"
#include "widgets/ui/ListColumns.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/TypingLimit.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

namespace form {

// ------------------------------------------------------------------------------------ looks

Look Look::px(int value) const {
    // Each setter works on a copy, so a look held in a variable can be the start of several others
    // without being changed by them.
    Look l = *this;
    l.pixels = value;
    return l;
}
Look Look::bold() const {
    Look l = *this;
    l.isBold = true;
    return l;
}
Look Look::underline() const {
    Look l = *this;
    l.isUnderlined = true;
    return l;
}
Look Look::colour(unsigned value) const {
    Look l = *this;
    // Even 0 gives a valid colour, black, so the isValid tests in the makers count it as set. The
    // top byte is ignored and the colour is opaque.
    l.rgb = QColor::fromRgb(QRgb(value));
    return l;
}
Look Look::border(unsigned value) const {
    Look l = *this;
    l.borderRgb = QColor::fromRgb(QRgb(value));
    return l;
}
Look Look::centred() const {
    Look l = *this;
    // Centred and right share this one value, so the later of the two in a chain wins.
    l.horizontal = Qt::AlignHCenter;
    return l;
}
Look Look::right() const {
    Look l = *this;
    l.horizontal = Qt::AlignRight;
    return l;
}
Look Look::atTop() const {
    Look l = *this;
    l.top = true;
    return l;
}
Look Look::wraps() const {
    Look l = *this;
    l.wrapping = true;
    return l;
}
Look Look::disabled() const {
    Look l = *this;
    l.isDisabled = true;
    return l;
}
Look Look::hidden() const {
    Look l = *this;
    l.isHidden = true;
    return l;
}
Look Look::readOnly() const {
    Look l = *this;
    l.isReadOnly = true;
    return l;
}
Look Look::limit(int characters) const {
    Look l = *this;
    l.maxLength = characters;
    return l;
}
Look Look::digits(int characters) const {
    // limit already returns a copy, so nothing else has to be copied here.
    Look l = limit(characters);
    l.digitsOnly = true;
    return l;
}
Look Look::picture(Picture* (*value)()) const {
    Look l = *this;
    // Keeps the function and not its result: the picture is fetched only when make or makeBevel
    // creates the control.
    l.pictureOf = value;
    return l;
}
Look Look::printPicture() const {
    Look l = *this;
    l.withPrintPicture = true;
    return l;
}
Look Look::pictureAtRight() const {
    Look l = *this;
    l.pictureRight = true;
    return l;
}
Look Look::widths(const QList<int>& value) const {
    Look l = *this;
    l.columnWidths = value;
    return l;
}
Look Look::hideFirstColumn() const {
    Look l = *this;
    l.firstColumnHidden = true;
    return l;
}
Look Look::multiSelect() const {
    Look l = *this;
    l.severalRows = true;
    return l;
}
Look Look::sortable() const {
    Look l = *this;
    l.sortingHeadings = true;
    return l;
}
Look Look::rowHeight(int value) const {
    Look l = *this;
    l.rowPixels = value;
    return l;
}
Look Look::columnLines() const {
    Look l = *this;
    l.linesBetweenColumns = true;
    return l;
}

Look Look::lock(Qt::Edges value) const {
    Look l = *this;
    l.edges = value;
    return l;
}

// The free functions start from a default Look, so a description can begin with whichever it needs
// and chain the rest, as in px(12).bold().
Look px(int pixels) {
    return Look().px(pixels);
}
Look bold() {
    return Look().bold();
}
Look underline() {
    return Look().underline();
}
Look colour(unsigned rgb) {
    return Look().colour(rgb);
}
Look border(unsigned rgb) {
    return Look().border(rgb);
}
Look centred() {
    return Look().centred();
}
Look right() {
    return Look().right();
}
Look atTop() {
    return Look().atTop();
}
Look wraps() {
    return Look().wraps();
}
Look disabled() {
    return Look().disabled();
}
Look hidden() {
    return Look().hidden();
}
Look readOnly() {
    return Look().readOnly();
}
Look limit(int characters) {
    return Look().limit(characters);
}
Look digits(int characters) {
    return Look().digits(characters);
}
Look picture(Picture* (*value)()) {
    return Look().picture(value);
}
Look printPicture() {
    return Look().printPicture();
}
Look pictureAtRight() {
    return Look().pictureAtRight();
}
Look widths(const QList<int>& pixels) {
    return Look().widths(pixels);
}
Look hideFirstColumn() {
    return Look().hideFirstColumn();
}
Look multiSelect() {
    return Look().multiSelect();
}
Look sortable() {
    return Look().sortable();
}
Look rowHeight(int pixels) {
    return Look().rowHeight(pixels);
}
Look columnLines() {
    return Look().columnLines();
}
Look lock(Qt::Edges edges) {
    return Look().lock(edges);
}

namespace {

// ------------------------------------------------------------------------------ the parts

QString key(const QString& name, int index) {
    // The name under which build records a control and widget finds it: "Row" without an index,
    // "Row(0)" for index 0, since only a negative index means a single control.
    return index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A filled box with rounded corners, with a border line of one pixel where it has a colour.
class RoundBox : public QFrame {
  public:
    RoundBox(QColor fill, QColor border, QWidget* parent)
        : QFrame(parent), fill_(fill), border_(border) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(fill_);
        if (border_.isValid()) {
            p.setPen(QPen(border_, 1));
            // A pen of one pixel is centred on its path. Moved in by half a pixel, the line fills
            // the outermost pixels exactly; on the bare rectangle it would be smeared over two
            // pixels and half cut off.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        } else {
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(rect(), 8, 8);
        }
    }

  private:
    QColor fill_;
    QColor border_;
};

// Keeps the controls of a tab panel's pages at their window places. A page's origin is known
// only once the panel has laid its pages out, and moves with the panel.
class PagePlacer : public QObject {
  public:
    // Watches the panel and the pages it has at this moment, so the pages must be added before the
    // placer is made. The panel is its parent and deletes it.
    PagePlacer(QTabWidget* tabs, QWidget* content) : QObject(tabs), tabs_(tabs), content_(content) {
        tabs->installEventFilter(this);
        for (int i = 0; i < tabs->count(); ++i) tabs->widget(i)->installEventFilter(this);
    }

    void add(QWidget* control, const QRect& place) {
        placed_.append({control, place});
        // Turns window coordinates into page coordinates: with the page's origin at (12, 40), a
        // place at (30, 100) becomes (18, 60).
        control->setGeometry(place.translated(-origin()));
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show) {
            // The origin is measured anew and applied to the stored window places, so repeated
            // events add up no error.
            const QPoint o = origin();
            for (const auto& [control, place] : placed_)
                if (control) control->setGeometry(place.translated(-o));
        }
        // The filter only listens; the event still goes on to its widget.
        return false;
    }

  private:
    QPoint origin() const {
        // The first page stands for all of them, whichever page a control is on. mapTo needs
        // content_ to be an ancestor of that page. A panel without pages counts as being at the
        // origin.
        return tabs_->count() ? tabs_->widget(0)->mapTo(content_, QPoint()) : QPoint();
    }

    QTabWidget* tabs_;
    QWidget* content_;
    QList<std::pair<QPointer<QWidget>, QRect>> placed_;
};

// Moves and sizes the locked controls of a content area with it, from their form places.
class EdgeLocks : public QObject {
  public:
    // Collects the direct children that build has marked with edgeLocks, so it has to be created
    // after build; controls marked later are not followed. The design size must be the one the
    // form places belong to.
    EdgeLocks(QWidget* content, QSize design) : QObject(content), design_(design) {
        for (QWidget* w : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->property("edgeLocks").isValid()) locked_.append(w);
        content->installEventFilter(this);
        // The content may already differ from the design size, so the controls are placed once
        // without waiting for a resize.
        place(content->size());
    }

    // Starts from formPlace each time and not from the current geometry. With a design 600 wide
    // and a content 500 wide, dx is -100: a control at x 400 locked right moves to 300, and one 80
    // wide locked on both sides would get -20 and is held at 0.
    void place(QSize size) {
        const int dx = size.width() - design_.width();
        const int dy = size.height() - design_.height();
        for (QWidget* w : std::as_const(locked_)) {
            // A control deleted since then has left a null pointer.
            if (!w) continue;
            const Qt::Edges edges(w->property("edgeLocks").toInt());
            QRect r = w->property("formPlace").toRect();
            if (edges & Qt::RightEdge) {
                if (edges & Qt::LeftEdge)
                    r.setWidth(std::max(0, r.width() + dx));
                else
                    r.translate(dx, 0);
            }
            if (edges & Qt::BottomEdge) {
                if (edges & Qt::TopEdge)
                    r.setHeight(std::max(0, r.height() + dy));
                else
                    r.translate(0, dy);
            }
            w->setGeometry(r);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) place(static_cast<QWidget*>(watched)->size());
        return false;
    }

  private:
    QSize design_;
    QList<QPointer<QWidget>> locked_;
};

// A colour of text or of a fill. Text keeps the style's disabled colour, so that a disabled
// control looks disabled; a fill stays as it is.
void setColour(QWidget* w, const QColor& c, QPalette::ColorRole role, bool text) {
    // An invalid colour means the look names none, and the widget keeps its inherited palette.
    if (!c.isValid()) return;
    QPalette p = w->palette();
    if (text) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    } else {
        p.setColor(role, c);
    }
    w->setPalette(p);
}

QWidget* makeLabel(const Control& c, QWidget* parent) {
    // Carriage returns become line feeds here because finishLabel splits the text at line feeds to
    // count its lines.
    auto* l = new QLabel(QString(c.text).replace(QLatin1Char('\r'), QLatin1Char('\n')), parent);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    setColour(l, c.look.rgb, QPalette::WindowText, true);
    return l;
}

// Wrapping, alignment and fit of a label, once its font is set.
void finishLabel(QLabel* l, const Look& look, const QRect& place) {
    // Measures with the label's present font, so build sets the font before it calls this.
    const QFontMetrics metrics(l->font());
    const QStringList lines = l->text().split(QLatin1Char('\n'));
    const bool severalLines = look.wrapping || lines.size() > 1;
    if (look.wrapping) {
        // A text with its own line ends wraps only where a line is too long.
        l->setWordWrap(lines.size() == 1 ||
                       std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                           return metrics.horizontalAdvance(line) > place.width();
                       }));
    } else if (!severalLines) {
        // A one-line caption that does not fit its box is condensed rather than cut.
        const int advance = metrics.horizontalAdvance(l->text());
        if (advance > place.width() && advance > 0) {
            QFont f = l->font();
            // The stretch is a percentage: a text 100 wide in a box of 90 gets 90. One of 120
            // would need 75 but stops at 80, so a much too long caption can still be cut.
            f.setStretch(std::max(80, place.width() * 100 / advance));
            l->setFont(f);
        }
    }
    // A text of several lines starts at the top of its box; a single line is centred vertically
    // unless the look asks for the top.
    l->setAlignment(look.horizontal | (look.top || severalLines ? Qt::AlignTop : Qt::AlignVCenter));
}

// A field shows the start of a value the program put in: setText leaves the cursor at the end,
// and so does a value put in again unchanged, which no change signal reports. Before the field
// paints, a cursor the user has not placed goes back to the start: the user places it only in
// a field that has the focus, and a field the user edited keeps its cursor.
class FieldStart : public QObject {
  public:
    explicit FieldStart(QLineEdit* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this] {
            // setText clears the modified flag and typing sets it, which tells the program's
            // changes from the user's.
            if (!field_->isModified()) field_->setCursorPosition(0);
        });
        // The field got its first text before the signal was connected, so that text needs its own
        // reset.
        field->setCursorPosition(0);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Moving the cursor would also drop a selection, so a field with selected text is left
        // alone.
        if (event->type() == QEvent::Paint && field_->cursorPosition() != 0 &&
            !field_->hasFocus() && !field_->isModified() && !field_->hasSelectedText())
            field_->setCursorPosition(0);
        return false;
    }

  private:
    QLineEdit* field_;
};

QWidget* makeField(const Control& c, QWidget* parent) {
    auto* f = new QLineEdit(c.text, parent);
    if (c.look.maxLength > 0 || c.look.digitsOnly)
        new TypingLimit(f, c.look.maxLength, c.look.digitsOnly);
    f->setReadOnly(c.look.isReadOnly);
    setColour(f, c.look.rgb, QPalette::Text, true);
    // Made after the field has its text; the field is its parent and deletes it.
    new FieldStart(f);
    return f;
}

// The look's print picture goes before a picture of its own. It puts the picture at the right
// edge, as pictureAtRight does; otherwise the picture becomes the button's normal icon.
QWidget* makeBevel(const Control& c, QWidget* parent) {
    auto* b = new QPushButton(c.text, parent);
    // Without focus a click leaves the cursor in the field being edited, and without auto default
    // the Enter key in a dialog does not press the button.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    setColour(b, c.look.rgb, QPalette::ButtonText, true);
    Picture* pic = c.look.withPrintPicture ? Pictures::printMini()
                   : c.look.pictureOf      ? c.look.pictureOf()
                                           : nullptr;
    if (c.look.withPrintPicture || c.look.pictureRight) {
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; }"));
        if (c.look.withPrintPicture) b->setProperty("printPicture", true);
        if (pic) {
            // The picture sits at the right edge, the caption at the left.
            auto* icon = new QLabel(b);
            icon->setObjectName(QStringLiteral("picture"));
            icon->setPixmap(QPixmap::fromImage(pic->drawn()));
            // A press on the picture goes through to the button beneath it.
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The button has no geometry of its own until build places it, so the form place is
            // used. On a button of 120 by 24, a picture of 16 by 16 lands at (98, 4). The label is
            // not moved if the button is resized later.
            icon->setGeometry(c.place.width() - pic->width() - 6,
                              (c.place.height() - pic->height()) / 2, pic->width(), pic->height());
        }
    } else if (pic) {
        b->setIcon(QPixmap::fromImage(pic->drawn()));
        // Limits each side on its own and never enlarges: a picture of 32 by 32 on a button of 80
        // by 24 gets an icon box of 32 by 20.
        b->setIconSize(pic->size().boundedTo(c.place.size() - QSize(4, 4)));
    }
    return b;
}

QStringList parts(const QString& text) {
    // Splitting an empty text would give one empty string, and with it a blank heading, item or
    // tab.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\t'));
}

QWidget* makeList(const Control& c, QWidget* parent) {
    const QStringList headings = parts(c.text);
    switch (c.kind) {
        case Kind::List:
        case Kind::TextList: {
            QTreeView* list = nullptr;
            if (c.kind == Kind::TextList) {
                auto* texts = new TextList(parent);
                texts->rows()->setHeadings(headings);
                list = texts;
            } else {
                auto* tree = new QTreeWidget(parent);
                // The tree keeps one column even when the description has no headings.
                tree->setColumnCount(std::max(1, int(headings.size())));
                tree->setHeaderLabels(headings);
                list = tree;
            }
            list->setRootIsDecorated(false);
            list->setItemsExpandable(false);
            // Lets the view take one row's height for all instead of measuring each, so the rows
            // must all be equally high.
            list->setUniformRowHeights(true);
            list->setSortingEnabled(false);
            list->header()->setSectionsMovable(false);
            // finishList reads this setting back to decide whether the headings need room for a
            // sort arrow.
            list->header()->setSectionsClickable(c.look.sortingHeadings);
            return list;
        }
        case Kind::Table:
        case Kind::AutoList:
        case Kind::CellList: {
            QTableView* table = nullptr;
            if (c.kind == Kind::AutoList) {
                auto* texts = new Autolistbox(parent);
                texts->rows()->setHeadings(headings);
                table = texts;
            } else {
                QTableWidget* cells =
                    c.kind == Kind::CellList ? new SelectCellLB(parent) : new QTableWidget(parent);
                cells->setColumnCount(int(headings.size()));
                cells->setHorizontalHeaderLabels(headings);
                table = cells;
            }
            // Only the plain table is set up here; the other two kinds keep whatever their own
            // classes set.
            if (c.kind == Kind::Table) {
                table->verticalHeader()->hide();
                table->setSelectionBehavior(QAbstractItemView::SelectRows);
                table->setEditTriggers(QAbstractItemView::NoEditTriggers);
                table->horizontalHeader()->setSectionsClickable(c.look.sortingHeadings);
            }
            return table;
        }
        default:
            return nullptr;
    }
}

// Column widths, hidden first column and selection of a list, once its font is set. A column
// is never narrower than its heading, with room for the sort arrow where headings sort.
void finishList(QAbstractItemView* list, QHeaderView* header, const Look& look) {
    list->setSelectionMode(look.severalRows ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
    const bool arrow = header->sectionsClickable();
    // The size hint of a heading includes the arrow only while the indicator is shown. It is
    // therefore switched for measuring and put back afterwards.
    const bool shown = header->isSortIndicatorShown();
    header->setSortIndicatorShown(arrow);
    const int last = header->count() - 1;
    // The last column is left out because it is stretched below; a width given for it has no
    // effect.
    for (int i = 0; i < look.columnWidths.size() && i < last; ++i) {
        if (i == 0 && look.firstColumnHidden) continue;
        // A column of 40 whose heading needs 65 becomes 65.
        header->resizeSection(i, std::max(look.columnWidths.at(i), header->sectionSizeHint(i)));
    }
    header->setSortIndicatorShown(shown);
    // The last column takes the rest of the width.
    if (qobject_cast<QTreeView*>(list))
        header->setStretchLastSection(true);
    else if (last >= 0)
        header->setSectionResizeMode(last, QHeaderView::Stretch);
    // The column is hidden and not removed, so the numbers of the other columns stay the same.
    if (look.firstColumnHidden) header->setSectionHidden(0, true);
}

// Creates the widget without name, font or place, which build adds. build uses the result without
// testing it, so a new Kind needs a case here that returns a widget.
QWidget* make(const Control& c, QWidget* parent) {
    switch (c.kind) {
        case Kind::Rectangle: {
            auto* frame = new QFrame(parent);
            frame->setFrameShape(QFrame::NoFrame);
            // A plain child frame does not fill itself; this makes Qt fill it with the Window
            // colour set next. Without a colour the rectangle stays see-through.
            if (c.look.rgb.isValid()) frame->setAutoFillBackground(true);
            setColour(frame, c.look.rgb, QPalette::Window, false);
            if (c.look.borderRgb.isValid()) {
                // A plain box frame is drawn in the WindowText colour, which is why the border
                // colour goes into that role.
                frame->setFrameStyle(QFrame::Box | QFrame::Plain);
                frame->setLineWidth(1);
                setColour(frame, c.look.borderRgb, QPalette::WindowText, false);
            }
            return frame;
        }
        case Kind::RoundRectangle:
            return new RoundBox(c.look.rgb, c.look.borderRgb, parent);
        case Kind::Label:
            return makeLabel(c, parent);
        case Kind::Field:
            return makeField(c, parent);
        case Kind::TextArea: {
            auto* t = new QPlainTextEdit(c.text, parent);
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            t->setReadOnly(c.look.isReadOnly);
            setColour(t, c.look.rgb, QPalette::Text, true);
            return t;
        }
        case Kind::PushButton: {
            auto* b = new QPushButton(c.text, parent);
            b->setAutoDefault(false);
            setColour(b, c.look.rgb, QPalette::ButtonText, true);
            return b;
        }
        case Kind::Bevel:
            return makeBevel(c, parent);
        case Kind::PictureButton: {
            auto* b = new AutoButton(parent);
            if (c.look.pictureOf) b->setBackdrop(c.look.pictureOf());
            return b;
        }
        case Kind::Canvas: {
            auto* canvas = new Canvas(parent);
            if (c.look.pictureOf) canvas->setBackdrop(c.look.pictureOf());
            return canvas;
        }
        case Kind::Check:
            return new class_iOS_Button(parent);
        case Kind::CheckBox: {
            auto* b = new QCheckBox(c.text, parent);
            setColour(b, c.look.rgb, QPalette::WindowText, true);
            return b;
        }
        case Kind::Radio: {
            auto* b = new QRadioButton(c.text, parent);
            setColour(b, c.look.rgb, QPalette::WindowText, true);
            return b;
        }
        case Kind::Popup: {
            auto* p = new QComboBox(parent);
            // The first item added becomes the current one; the blocker keeps the box from
            // signalling that.
            const QSignalBlocker block(p);
            p->addItems(parts(c.text));
            return p;
        }
        case Kind::List:
        case Kind::TextList:
        case Kind::Table:
        case Kind::AutoList:
        case Kind::CellList:
            return makeList(c, parent);
        case Kind::TabPanel: {
            auto* tabs = new QTabWidget(parent);
            // addTab makes the panel the owner of the page. The pages exist from here on, as
            // parentOf and PagePlacer need them.
            for (const QString& title : parts(c.text)) tabs->addTab(new QWidget, title);
            return tabs;
        }
        case Kind::Separator: {
            auto* line = new QFrame(parent);
            // The longer side gives the direction; a square one is horizontal.
            line->setFrameShape(c.place.width() >= c.place.height() ? QFrame::HLine
                                                                    : QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            return line;
        }
        case Kind::ScrollBar: {
            auto* bar = new QScrollBar(
                c.place.height() > c.place.width() ? Qt::Vertical : Qt::Horizontal, parent);
            // The handle's share of the track is the page step over range plus page step, here 20
            // of 120, or a sixth.
            bar->setRange(0, 100);
            bar->setPageStep(20);
            bar->setFocusPolicy(Qt::StrongFocus);
            return bar;
        }
        case Kind::TitleStrip:
            return new ListBoxHeader(parent);
        case Kind::FormattedText:
            return new FormattedText(parent);
    }
    return nullptr;
}

// Tells whether build has to set a font at all; otherwise the control goes on inheriting its
// parent's.
bool ownFont(const Look& look) {
    return look.pixels > 0 || look.isBold || look.isUnderlined;
}

}  // namespace

// ------------------------------------------------------------------------------------ form

QWidget* Form::parentOf(const On& on, QWidget* content) const {
    // A name that is not recorded yet leads to the content area, as an empty one does. With a page
    // number the name must be that of a tab panel, or the content area is taken too.
    QWidget* parent = on.name.isEmpty() ? nullptr : widgets_.value(on.name);
    if (on.page >= 0) {
        auto* tabs = qobject_cast<QTabWidget*>(parent);
        return tabs ? tabs->widget(on.page) : content;
    }
    return parent ? parent : content;
}

void Form::build(QWidget* content, const QList<Control>& controls) {
    for (const Control& c : controls) {
        const QString name = QString::fromLatin1(c.name);
        QWidget* parent = parentOf(c.on, content);
        QWidget* w = make(c, parent);
        w->setObjectName(name);
        if (c.index >= 0) w->setProperty("index", c.index);
        // Form sizes are pixel sizes.
        if (ownFont(c.look) && c.kind != Kind::Rectangle && c.kind != Kind::RoundRectangle) {
            // Starts from the parent's font to keep its family. Bold and underline are set either
            // way, so a look that gives only a pixel size is not bold even on a bold parent.
            QFont f = parent->font();
            if (c.look.pixels > 0) f.setPixelSize(c.look.pixels);
            f.setBold(c.look.isBold);
            f.setUnderline(c.look.isUnderlined);
            w->setFont(f);
        }
        // The label and the lists are fitted only now because both measure text in the font just
        // set.
        if (auto* label = qobject_cast<QLabel*>(w)) finishLabel(label, c.look, c.place);
        if (auto* tree = qobject_cast<QTreeView*>(w)) finishList(tree, tree->header(), c.look);
        if (auto* table = qobject_cast<QTableView*>(w))
            finishList(table, table->horizontalHeader(), c.look);

        // Places are window coordinates, also on rectangles and tab pages.
        if (c.on.page >= 0 && parent != content) {
            // All controls of one panel share a placer. The reference points into the map, so the
            // placer made for the first control is stored for the next ones.
            QObject*& placer = placers_[c.on.name];
            if (!placer)
                placer =
                    new PagePlacer(static_cast<QTabWidget*>(widgets_.value(c.on.name)), content);
            static_cast<PagePlacer*>(placer)->add(w, c.place);
        } else {
            // A control on a rectangle needs coordinates relative to it: for a rectangle at (20,
            // 60), a place at (35, 100) becomes (15, 40).
            const QPoint origin = parent == content ? QPoint() : places_.value(c.on.name).topLeft();
            w->setGeometry(c.place.translated(-origin));
        }
        if (auto* list = qobject_cast<QAbstractItemView*>(w)) {
            fitColumns(list);
            setRowHeight(list, c.look.rowPixels);
            if (auto* tree = qobject_cast<QTreeView*>(w); tree && c.look.linesBetweenColumns)
                showColumnLines(tree);
        }
        // Only direct children of the content area are locked; a control on a rectangle or page
        // moves with its parent. EdgeLocks finds its controls by these two properties.
        if (c.look.edges && parent == content) {
            w->setProperty("edgeLocks", int(c.look.edges));
            w->setProperty("formPlace", c.place);
        }
        if (c.look.isDisabled) w->setEnabled(false);
        // An explicit hide lasts: showing the window later does not bring the control up.
        if (c.look.isHidden) w->hide();

        places_.insert(name, c.place);
        // A second control with the same name and index replaces the first in this record, though
        // both widgets remain on the form.
        widgets_.insert(key(name, c.index), w);
        if (c.index >= 0) arrays_[name].insert(c.index, w);
    }
}

QWidget* Form::widget(const QString& name, int index) const {
    // Gives null for a name or index that was not built.
    return widgets_.value(key(name, index), nullptr);
}

void keepEdgeLocks(QWidget* content, QSize design) {
    // The content area owns the filter. Call this once, after build; a second call would add a
    // second filter doing the same work.
    new EdgeLocks(content, design);
}

void placeEdgeLocks(QWidget* content) {
    // EdgeLocks does not declare Q_OBJECT, so qobject_cast cannot pick it out and dynamic_cast is
    // used. This places the controls at once, where Qt holds back the resize event of a hidden
    // widget until it is shown.
    for (QObject* child : content->children())
        if (auto* locks = dynamic_cast<EdgeLocks*>(child)) locks->place(content->size());
}

void setRectangleEnabled(QWidget* rectangle, bool enabled) {
    rectangle->setEnabled(enabled);
    // The direct children get the state themselves as well, so enabling the rectangle also enables
    // those that were disabled one by one or by their look.
    for (QWidget* control : rectangle->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(enabled);
}

}  // namespace form
