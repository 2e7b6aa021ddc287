#pragma once

// The form builder of every window: a form is a table of controls, one row each, in the order
// they are created (later ones lie above earlier ones). A row names the control (with its index
// when it belongs to a control array), its kind, the rectangle or tab page it is placed on, its
// place in window coordinates, its text and its look. The built controls are reached by name
// and index through Form::get, which BaseWindow offers as control<T>().
//
// A window's table reads best as data, one row per line:
//
//     using namespace form;
//     // clang-format off
//     return {
//         {"Panel", -1, Kind::Rectangle, {},      {17, 126, 417, 330}, {},         fill(0xE7FEFD)},
//         {"Print", -1, Kind::Bevel,     "Panel", {242, 419, 170, 24}, " Drucken", printPicture()},
//         {"s",      0, Kind::Label,     "Panel", {37, 135, 201, 20},  "Titel",    px(14).bold()},
//     };
//     // clang-format on

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>

class Picture;
class QObject;
class QWidget;

namespace form {

enum class Kind {
    Rectangle,       // QFrame filled with its colour; the parent of the controls placed on it
    RoundRectangle,  // the same with rounded corners (16 x 16 ovals)
    Label,           // QLabel; "\r" or "\n" in the text end a line
    Field,           // QLineEdit; its typing limit holds for typing only
    TextArea,        // QPlainTextEdit
    PushButton,      // QPushButton that takes the focus
    Bevel,           // QPushButton without focus: a caption, a picture, or both with printPicture
    PictureButton,   // AutoButton
    Canvas,          // Canvas: paints its picture, then what its owner paints
    Check,           // class_iOS_Button
    CheckBox,        // QCheckBox
    Radio,           // QRadioButton; the radio buttons on one parent form a group
    Popup,           // QComboBox; the text holds the items, separated by "\t"
    List,            // QTreeWidget; the text holds the headings, separated by "\t"
    TextList,        // TextList: a List that may hold a whole file's rows
    Table,           // QTableWidget, for lists whose cells are styled
    AutoList,        // Autolistbox
    CellList,        // SelectCellLB
    TabPanel,        // QTabWidget; the text holds the page titles, separated by "\t"
    Separator,       // QFrame: a sunken line, across the box when it is wider than high
    ScrollBar,       // QScrollBar, vertical when the box is higher than wide; 0 to 100
    TitleStrip,      // ListBoxHeader: column titles above a list without headings of its own
    FormattedText,   // FormattedText: a formatted document shown as pages
};

// What a control is placed on: the window (empty), a rectangle, or a page of a tab panel.
struct On {
    On() = default;
    On(const char* name) : name(QString::fromLatin1(name)) {}
    On(const char* tabPanel, int page) : name(QString::fromLatin1(tabPanel)), page(page) {}

    QString name;
    int page = -1;
};

// How a control looks and behaves beyond its kind. Start with one of the free functions below
// and chain the rest: px(11).bold().colour(0xA40000).wraps().
struct Look {
    Look px(int pixels) const;  // font size in pixels
    Look bold() const;
    Look underline() const;
    // Text colour (labels, buttons, check boxes, fields, text areas) or the fill of a
    // rectangle, as 0xRRGGBB.
    Look colour(unsigned rgb) const;
    Look border(unsigned rgb) const;  // rectangles: a border line of one pixel
    Look centred() const;
    Look right() const;
    Look atTop() const;  // a one-line label at the top of its box rather than in the middle
    // A label's words wrap; a text with its own line ends wraps only where a line is too long.
    Look wraps() const;
    Look disabled() const;
    Look hidden() const;
    Look readOnly() const;
    Look limit(int characters) const;   // fields: at most this many characters typed
    Look digits(int characters) const;  // fields: only digits, at most this many typed
    Look picture(Picture* (*picture)()) const;
    Look printPicture() const;    // bevels: the caption at the left, the print picture at the right
    Look pictureAtRight() const;  // bevels: the caption flush left, the picture at the right end
    // Lists: the widths of the first columns (a heading is never narrower than its text), the
    // first column hidden, several rows selectable, headings that sort on a click, and a row
    // height of their own where the form fixes one (else every list's, form::rowHeight).
    Look widths(const QList<int>& pixels) const;
    Look hideFirstColumn() const;
    Look multiSelect() const;
    Look sortable() const;
    Look rowHeight(int pixels) const;
    Look columnLines() const;  // lists (not tables): thin dotted lines between the columns
    // Edge locks of a control on the window in a resizable window (see keepEdgeLocks): locked
    // to the bottom edge only, it moves with it; to the top and the bottom, it grows with the
    // height (and the same across). Without locks a control keeps its place and size.
    Look lock(Qt::Edges edges) const;

    int pixels = 0;
    bool isBold = false;
    bool isUnderlined = false;
    QColor rgb;
    QColor borderRgb;
    Qt::Alignment horizontal = Qt::AlignLeft;
    bool top = false;
    bool wrapping = false;
    bool isDisabled = false;
    bool isHidden = false;
    bool isReadOnly = false;
    int maxLength = 0;
    bool digitsOnly = false;
    Picture* (*pictureOf)() = nullptr;
    bool withPrintPicture = false;
    bool pictureRight = false;
    QList<int> columnWidths;
    bool firstColumnHidden = false;
    bool severalRows = false;
    bool sortingHeadings = false;
    int rowPixels = 0;
    bool linesBetweenColumns = false;
    Qt::Edges edges;
};

Look px(int pixels);
Look bold();
Look underline();
Look colour(unsigned rgb);
Look border(unsigned rgb);
inline Look fill(unsigned rgb) {
    return colour(rgb);
}
Look centred();
Look right();
Look atTop();
Look wraps();
Look disabled();
Look hidden();
Look readOnly();
Look limit(int characters);
Look digits(int characters);
Look picture(Picture* (*picture)());
Look printPicture();
Look pictureAtRight();
Look widths(const QList<int>& pixels);
Look hideFirstColumn();
Look multiSelect();
Look sortable();
Look rowHeight(int pixels);
Look columnLines();
Look lock(Qt::Edges edges);

struct Control {
    Control(const char* name, int index, Kind kind, On on, QRect place, QString text = {},
            Look look = {})
        : name(name),
          index(index),
          kind(kind),
          on(std::move(on)),
          place(place),
          text(std::move(text)),
          look(std::move(look)) {}

    const char* name;
    int index;  // members of a control array only, else -1
    Kind kind;
    On on;
    QRect place;  // window coordinates, also for controls on a rectangle or a tab page
    QString text;
    Look look;
};

class Form {
  public:
    // Builds the controls in the table's order on content; a rectangle or tab panel comes
    // before the controls placed on it.
    void build(QWidget* content, const QList<Control>& controls);

    // The control of that name (and index in a control array), or nullptr.
    QWidget* widget(const QString& name, int index = -1) const;
    // The same as a T, or nullptr when there is none of that class.
    template <class T>
    T* get(const QString& name, int index = -1) const {
        return qobject_cast<T*>(widget(name, index));
    }
    // The members of a control array by index.
    template <class T>
    QMap<int, T*> array(const QString& name) const {
        const QMap<int, QWidget*> all = arrays_.value(name);
        QMap<int, T*> members;
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (T* member = qobject_cast<T*>(it.value())) members.insert(it.key(), member);
        return members;
    }

  private:
    QWidget* parentOf(const On& on, QWidget* content) const;

    QHash<QString, QWidget*> widgets_;
    QHash<QString, QMap<int, QWidget*>> arrays_;
    QHash<QString, QRect> places_;
    QHash<QString, QObject*> placers_;  // of the tab panels, owned by them
};

// Keeps the edge locks of the controls placed on content from now on: design is the form's
// content size, from which each locked control keeps its distances.
void keepEdgeLocks(QWidget* content, QSize design);
// Places the locked controls for the content's present size at once. A hidden content area
// hears of a new size only when it is shown, and a window may measure its controls before.
void placeEdgeLocks(QWidget* content);

// Enables or disables a rectangle and, explicitly, every control placed on it (Qt would keep a
// control that was disabled on its own disabled when its rectangle is enabled again).
void setRectangleEnabled(QWidget* rectangle, bool enabled);

}  // namespace form
