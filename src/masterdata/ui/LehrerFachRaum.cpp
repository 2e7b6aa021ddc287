#include "masterdata/ui/LehrerFachRaum.h"

#include "masterdata/CodeRename.h"
#include "masterdata/MasterDataFiles.h"
#include "menus/ui/ContextMenu.h"
#include "shell/Backup.h"
#include "shell/Dialogs.h"
#include "shell/FileTypes.h"
#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Autolistbox.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>

using globalsModule::g;

namespace {

enum class Kind { Label, Field, Push, Bevel, Popup, TeacherList, AutoList, Rectangle };

enum class Style {
    None,
    FieldCaption,
    SaveCaption,
    TeacherSave,
    Note,
    NoteOneLine,
    GroupHeading,
    FileHeading,
    Plain,
    PlainCentred,
    RemarkRed,
    RemarkBlack,
    Red
};

struct Control {
    const char* name;
    int index;  // caption array members only
    Kind kind;
    int tab;  // 0 "Lehrer", 1 "Fächer", 2 "Räume/Bereiche"
    bool onRectangle;
    QRect rect;  // window coordinates
    QString text;
    Style style = Style::None;
};

const QString kTextFile = QStringLiteral(
    "Die Datei hat das falsche Format. Es muss ein reines "
    "Text-Format sein.");
const QString kUnreadable = QStringLiteral("Die Datei konnte nicht gelesen werden.");
const QString kUnwritable = QStringLiteral("Die Datei konnte nicht geschrieben werden.");

const QList<Control>& form() {
    using K = Kind;
    using S = Style;
    static const QList<Control> controls = {
        // Teacher tab
        {"LehrerList", -1, K::TeacherList, 0, false, {48, 58, 268, 427}, {}},
        {"St", 12, K::Label, 0, false, {333, 60, 100, 20}, "Lehrerkürzel", S::FieldCaption},
        {"LehrerKuerzel", -1, K::Field, 0, false, {455, 59, 80, 22}, {}},
        {"St", 3, K::Label, 0, false, {333, 91, 100, 20}, "Titel", S::FieldCaption},
        {"Lehrertitel", -1, K::Field, 0, false, {455, 90, 80, 22}, {}},
        {"St", 8, K::Label, 0, false, {333, 123, 100, 20}, "Anrede", S::FieldCaption},
        {"LehrerAnrede", -1, K::Field, 0, false, {455, 122, 80, 22}, {}},
        {"St", 13, K::Label, 0, false, {333, 155, 100, 20}, "Name", S::FieldCaption},
        {"LehrerName", -1, K::Field, 0, false, {455, 154, 208, 22}, {}},
        {"LehrerAendern", -1, K::Push, 0, false, {333, 213, 144, 20}, "Kürzel ändern"},
        {"St", 2, K::Label, 0, false, {502, 214, 27, 20}, "von", S::Plain},
        {"von", -1, K::Field, 0, false, {537, 213, 42, 22}, {}},
        {"St", 1, K::Label, 0, false, {584, 215, 37, 20}, "in", S::PlainCentred},
        {"nach", -1, K::Field, 0, false, {620, 213, 42, 22}, {}},
        {"LehrerAendern1", -1, K::Push, 0, false, {333, 280, 144, 20}, "Liste bereinigen"},
        {"St", 18, K::Label, 0, false, {495, 279, 84, 30}, "löscht doppelte Kürzel", S::Note},
        {"St", 29, K::Label, 0, false, {425, 342, 113, 11}, "Lehrer", S::FileHeading},
        {"LehrerImport1", -1, K::Push, 0, false, {422, 360, 119, 20}, "Importieren"},
        {"St", 0, K::Label, 0, false, {440, 384, 77, 15}, "Codierung", S::GroupHeading},
        {"PopCode", -1, K::Popup, 0, false, {422, 404, 119, 20}, {}},
        {"Lehrerexport", -1, K::Push, 0, false, {422, 446, 119, 20}, "Exportieren"},
        {"LehrerEinfuegen", -1, K::Push, 0, false, {573, 360, 99, 20}, "neuer Lehrer"},
        {"LehrerLoeschen", -1, K::Bevel, 0, false, {355, 404, 32, 32}, "DataDelete"},
        {"St", 16, K::Label, 0, false, {346, 442, 50, 30}, "Lehrer löschen", S::Note},
        {"LehrerSpeichern", -1, K::Bevel, 0, false, {604, 404, 33, 33}, "DataIn"},
        {"St", 14, K::Label, 0, false, {591, 442, 62, 31}, "Lehrer speichern:", S::TeacherSave},
        {"LAnz", -1, K::Label, 0, false, {42, 478, 68, 20}, "   ", S::Red},
        // Subject tab
        {"FaecherList", -1, K::AutoList, 1, false, {43, 58, 267, 430}, {}},
        {"St", 17, K::Label, 1, false, {340, 67, 90, 20}, "Fachkürzel", S::FieldCaption},
        {"FachKuerzel", -1, K::Field, 1, false, {436, 65, 47, 22}, {}},
        {"St", 15, K::Label, 1, false, {340, 104, 90, 20}, "Fachname", S::FieldCaption},
        {"FachName", -1, K::Field, 1, false, {436, 103, 212, 22}, {}},
        {"FachNeu1", -1, K::Push, 1, false, {340, 234, 128, 20}, "Liste bereinigen"},
        {"St", 20, K::Label, 1, false, {480, 230, 84, 30}, "löscht doppelte Fächer", S::Note},
        {"St", 19, K::Label, 1, false, {434, 346, 100, 20}, "Fächerliste", S::GroupHeading},
        {"Fachimport", -1, K::Push, 1, false, {423, 369, 134, 20}, "Importieren"},
        {"St", 6, K::Label, 1, false, {434, 393, 115, 17}, "Codierung (Import):", S::GroupHeading},
        {"PopCode1", -1, K::Popup, 1, false, {445, 412, 90, 22}, {}},
        {"Fachexport", -1, K::Push, 1, false, {423, 449, 134, 20}, "Exportieren"},
        {"FachNeu", -1, K::Push, 1, false, {576, 369, 100, 20}, "neues Fach"},
        {"FachLoeschen", -1, K::Bevel, 1, false, {351, 400, 32, 32}, "DataDelete"},
        {"St", 4, K::Label, 1, false, {340, 445, 50, 30}, "Fach löschen", S::Note},
        {"FachSpeichern", -1, K::Bevel, 1, false, {609, 400, 30, 30}, "DataIn"},
        {"St", 9, K::Label, 1, false, {587, 443, 74, 30}, "Fach\nspeichern", S::SaveCaption},
        // Room tab
        {"RaumList", -1, K::AutoList, 2, false, {39, 55, 304, 430}, {}},
        {"St", 33, K::Label, 2, false, {366, 65, 90, 20}, "Art", S::FieldCaption},
        {"RaumArt", -1, K::Popup, 2, false, {462, 64, 211, 20}, {}},
        {"St", 32, K::Label, 2, false, {366, 100, 90, 20}, "Raum (kurz)", S::FieldCaption},
        {"RaumKuerzel", -1, K::Field, 2, false, {462, 98, 59, 22}, {}},
        {"St", 34, K::Label, 2, false, {554, 100, 67, 20}, "Kapazität", S::FieldCaption},
        {"Kapa", -1, K::Field, 2, false, {627, 98, 47, 22}, {}},
        {"St",
         30,
         K::Label,
         2,
         false,
         {366, 134, 90, 46},
         "Raumname (wird noch nicht benutzt)",
         S::RemarkRed},
        {"RaumName", -1, K::Field, 2, false, {462, 142, 212, 22}, {}},
        {"RaumAendern", -1, K::Push, 2, false, {366, 192, 118, 20}, "Kürzel ändern"},
        {"St", 36, K::Label, 2, false, {492, 193, 27, 20}, "von", S::Plain},
        {"von1", -1, K::Field, 2, false, {525, 192, 61, 22}, {}},
        {"St", 35, K::Label, 2, false, {587, 194, 30, 20}, "in", S::PlainCentred},
        {"nach1", -1, K::Field, 2, false, {616, 192, 63, 22}, {}},
        {"St", 37, K::Label, 2, false, {366, 226, 27, 20}, "Art", S::Plain},
        {"RaumArt2", -1, K::Popup, 2, false, {392, 226, 217, 20}, {}},
        {"St",
         38,
         K::Label,
         2,
         false,
         {616, 214, 77, 46},
         "neuer Raum muss bereits definiert sein",
         S::RemarkBlack},
        {"St", 5, K::Label, 2, false, {366, 286, 50, 30}, "Raum löschen", S::Note},
        {"Raumloeschen", -1, K::Bevel, 2, false, {417, 284, 32, 32}, "DataDelete"},
        {"RaumNeu", -1, K::Push, 2, false, {498, 284, 128, 20}, "Liste bereinigen"},
        {"St",
         21,
         K::Label,
         2,
         false,
         {503, 307, 123, 20},
         "löscht doppelte Räume",
         S::NoteOneLine},
        {"St", 31, K::Label, 2, false, {371, 353, 100, 20}, "Raumliste", S::GroupHeading},
        {"RaumImport", -1, K::Push, 2, false, {360, 376, 134, 20}, "Importieren"},
        {"St", 7, K::Label, 2, false, {371, 400, 115, 17}, "Codierung (Import):", S::GroupHeading},
        {"PopCode11", -1, K::Popup, 2, false, {382, 419, 90, 22}, {}},
        {"RaumExport", -1, K::Push, 2, false, {360, 456, 134, 20}, "Exportieren"},
        {"Rectangle1", -1, K::Rectangle, 2, false, {542, 353, 132, 122}, {}},
        {"FachNeu2", -1, K::Push, 2, true, {556, 365, 100, 20}, "neuer Raum"},
        {"RaumSpeichern", -1, K::Bevel, 2, true, {594, 399, 30, 30}, "DataIn"},
        {"St", 10, K::Label, 2, true, {572, 434, 74, 37}, "Raum\nspeichern", S::SaveCaption},
    };
    return controls;
}

const QRect kRectangle1(542, 353, 132, 122);

QLabel* makeLabel(const Control& c, QWidget* parent) {
    auto* label = new QLabel(c.text, parent);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont f = label->font();
    QColor colour = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    switch (c.style) {
        case Style::FieldCaption:
        case Style::Red:
            colour = QColor(255, 0, 0);
            break;
        case Style::SaveCaption:
            // Two lines written with a line end: no word wrap.
            colour = QColor(255, 0, 0);
            f.setBold(true);
            f.setPixelSize(11);
            align = Qt::AlignHCenter | Qt::AlignTop;
            break;
        case Style::TeacherSave:
            colour = QColor(210, 6, 11);
            f.setBold(true);
            f.setPixelSize(10);
            align = Qt::AlignHCenter | Qt::AlignTop;
            wrap = true;
            break;
        case Style::Note:
        case Style::NoteOneLine:
            colour = QColor(0, 0, 255);
            f.setPixelSize(10);
            align = Qt::AlignHCenter | Qt::AlignTop;
            wrap = c.style == Style::Note;
            break;
        case Style::GroupHeading:
        case Style::FileHeading:
            colour = c.style == Style::GroupHeading ? QColor(0, 128, 128) : QColor(0, 0, 255);
            f.setBold(true);
            f.setPixelSize(11);
            align = Qt::AlignHCenter | Qt::AlignVCenter;
            break;
        case Style::PlainCentred:
            align = Qt::AlignHCenter | Qt::AlignVCenter;
            break;
        case Style::RemarkRed:
        case Style::RemarkBlack:
            colour = c.style == Style::RemarkRed ? QColor(255, 71, 70) : QColor(0, 0, 0);
            f.setPixelSize(11);
            align = Qt::AlignLeft | Qt::AlignTop;
            wrap = true;
            break;
        case Style::Plain:
        case Style::None:
            break;
    }
    // The form's boxes were measured with narrower fonts: a one-line caption that does not fit
    // is condensed rather than cut.
    if (!wrap && !c.text.contains(QLatin1Char('\n'))) {
        const int advance = QFontMetrics(f).horizontalAdvance(c.text);
        if (advance > c.rect.width()) f.setStretch(std::max(80, c.rect.width() * 100 / advance));
    }
    label->setFont(f);
    label->setAlignment(align);
    label->setWordWrap(wrap);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

QComboBox* makePopup(const QString& name, QWidget* parent) {
    auto* popup = new QComboBox(parent);
    const bool encoding = name.startsWith(QLatin1String("PopCode"));
    popup->addItems(encoding ? QStringList{QStringLiteral("UTF-8"), QStringLiteral("WindowsLatin1"),
                                           QStringLiteral("Mac")}
                             : masterdata::roleItems());
    popup->setCurrentIndex(0);
    return popup;
}

// The teacher list orders its rows by name on every heading, whatever column was clicked.
class TeacherRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        return masterdata::compareTeacherNames(text(1), other.text(1)) < 0;
    }
};

// Thin dotted vertical lines between the columns.
class DottedColumnDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

QTreeWidget* makeTeacherList(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(3);
    list->setHeaderLabels(
        {QStringLiteral("Kürzel"), QStringLiteral(" Name"), QStringLiteral("Vorname")});
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setColumnWidth(0, 45);
    list->setColumnWidth(1, 120);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionsClickable(true);
    list->setItemDelegate(new DottedColumnDelegate(list));
    // Sorting only on a heading click: the refill keeps the database's order.
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list, [list](int column) {
        const auto order = list->header()->isSortIndicatorShown() &&
                                   list->header()->sortIndicatorSection() == column &&
                                   list->header()->sortIndicatorOrder() == Qt::AscendingOrder
                               ? Qt::DescendingOrder
                               : Qt::AscendingOrder;
        list->header()->setSortIndicatorShown(true);
        list->header()->setSortIndicator(column, order);
        list->sortItems(column, order);
    });
    return list;
}

Autolistbox* makeAutoList(const QStringList& headings, const QList<int>& widths, QWidget* parent) {
    auto* list = new Autolistbox(parent);
    list->setColumnCount(int(headings.size()));
    list->setHorizontalHeaderLabels(headings);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < widths.size(); ++i) list->setColumnWidth(i, widths[i]);
    list->horizontalHeader()->setSectionResizeMode(int(headings.size()) - 1, QHeaderView::Stretch);
    list->verticalHeader()->setDefaultSectionSize(20);
    list->setSortedColumn(1);
    return list;
}

void setRow(Autolistbox* list, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) list->setItem(row, c, new QTableWidgetItem(cells[c]));
}

QString cell(const Autolistbox* list, int row, int column) {
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

// The rows of a list that are selected, top to bottom.
QList<int> selectedRows(const Autolistbox* list) {
    QList<int> rows;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->selectionModel()->isRowSelected(r, QModelIndex())) rows << r;
    return rows;
}

QList<QTreeWidgetItem*> selectedRows(const QTreeWidget* list) {
    QList<QTreeWidgetItem*> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->isSelected()) rows << list->topLevelItem(r);
    return rows;
}

}  // namespace

LehrerFachRaum::LehrerFachRaum() {
    setWindowTitle(QStringLiteral("Lehrer - Fächer - Räume"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    createControls();
    setContentSize(719, 568);
    connectHandlers();
    ContextMenu::install(this);
}

LehrerFachRaum* LehrerFachRaum::get() {
    return windows::get<LehrerFachRaum>();
}

LehrerFachRaum* LehrerFachRaum::openOnTab(int value) {
    get()->TabPanel1()->setCurrentIndex(value);
    LehrerFachRaum* window = get();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void LehrerFachRaum::createControls() {
    tabPanel_ = new QTabWidget(content());
    tabPanel_->setObjectName(QStringLiteral("TabPanel1"));
    tabPanel_->setGeometry(19, 14, 680, 491);
    for (const char* title : {"Lehrer", "Fächer", "Räume/Bereiche"}) {
        auto* page = new QWidget;
        page->installEventFilter(this);
        tabPanel_->addTab(page, QString::fromUtf8(title));
    }

    for (const Control& c : form()) {
        const QString name = QString::fromLatin1(c.name);
        QWidget* parent =
            c.onRectangle ? static_cast<QWidget*>(rectangle1_) : tabPanel_->widget(c.tab);
        QWidget* w = nullptr;
        switch (c.kind) {
            case Kind::Label: {
                QLabel* label = makeLabel(c, parent);
                if (c.index >= 0) {
                    label->setProperty("index", c.index);
                    st_.insert(c.index, label);
                }
                w = label;
                break;
            }
            case Kind::Field: {
                auto* field = new QLineEdit(parent);
                if (name == QLatin1String("FachKuerzel")) field->setMaxLength(3);
                if (name == QLatin1String("Kapa")) {
                    field->setMaxLength(2);
                    field->setValidator(new QRegularExpressionValidator(
                        QRegularExpression(QStringLiteral("[0-9]{0,2}")), field));
                }
                w = field;
                break;
            }
            case Kind::Push: {
                auto* button = new QPushButton(c.text, parent);
                button->setAutoDefault(false);
                w = button;
                break;
            }
            case Kind::Bevel: {
                auto* button = new QPushButton(parent);
                button->setFocusPolicy(Qt::NoFocus);
                button->setAutoDefault(false);
                Picture* picture =
                    c.text == QLatin1String("DataIn") ? Pictures::DataIn() : Pictures::DataDelete();
                if (picture) {
                    button->setIcon(QPixmap::fromImage(picture->drawn()));
                    button->setIconSize(QSize(picture->width(), picture->height()));
                }
                w = button;
                break;
            }
            case Kind::Popup:
                w = makePopup(name, parent);
                break;
            case Kind::TeacherList:
                w = makeTeacherList(parent);
                break;
            case Kind::AutoList:
                if (name == QLatin1String("FaecherList")) {
                    faecherList_ = makeAutoList(
                        {QString(), QStringLiteral("Kürzel"), QStringLiteral("Fachname")}, {0, 45},
                        parent);
                    faecherList_->setColumnHidden(0, true);
                    w = faecherList_;
                } else {
                    raumList_ = makeAutoList({QStringLiteral("Art"), QStringLiteral("Kurzbez."),
                                              QStringLiteral("Raumname"), QStringLiteral("Kap.")},
                                             {40, 80, 120}, parent);
                    w = raumList_;
                }
                break;
            case Kind::Rectangle: {
                rectangle1_ = new QFrame(parent);
                rectangle1_->setFrameShape(QFrame::NoFrame);
                rectangle1_->setAutoFillBackground(true);
                QPalette p = rectangle1_->palette();
                p.setColor(QPalette::Window, QColor(255, 255, 191));
                rectangle1_->setPalette(p);
                w = rectangle1_;
                break;
            }
        }
        w->setObjectName(name);
        if (c.onRectangle)
            w->setGeometry(c.rect.translated(-kRectangle1.topLeft()));
        else
            pageControls_.insert(w, c.rect);
    }

    autoButton1_ = new AutoButton(content());
    autoButton1_->setObjectName(QStringLiteral("AutoButton1"));
    autoButton1_->setBackdrop(Pictures::Exit1());
    autoButton1_->setGeometry(665, 526, 29, 22);

    const auto find = [this](const char* name) {
        return content()->findChild<QWidget*>(QString::fromLatin1(name));
    };
    lehrerList_ = static_cast<QTreeWidget*>(find("LehrerList"));
    lehrerKuerzel_ = static_cast<QLineEdit*>(find("LehrerKuerzel"));
    lehrertitel_ = static_cast<QLineEdit*>(find("Lehrertitel"));
    lehrerAnrede_ = static_cast<QLineEdit*>(find("LehrerAnrede"));
    lehrerName_ = static_cast<QLineEdit*>(find("LehrerName"));
    von_ = static_cast<QLineEdit*>(find("von"));
    nach_ = static_cast<QLineEdit*>(find("nach"));
    popCode_ = static_cast<QComboBox*>(find("PopCode"));
    lehrerSpeichern_ = static_cast<QPushButton*>(find("LehrerSpeichern"));
    fachKuerzel_ = static_cast<QLineEdit*>(find("FachKuerzel"));
    fachName_ = static_cast<QLineEdit*>(find("FachName"));
    popCode1_ = static_cast<QComboBox*>(find("PopCode1"));
    fachSpeichern_ = static_cast<QPushButton*>(find("FachSpeichern"));
    raumArt_ = static_cast<QComboBox*>(find("RaumArt"));
    raumKuerzel_ = static_cast<QLineEdit*>(find("RaumKuerzel"));
    kapa_ = static_cast<QLineEdit*>(find("Kapa"));
    raumName_ = static_cast<QLineEdit*>(find("RaumName"));
    von1_ = static_cast<QLineEdit*>(find("von1"));
    nach1_ = static_cast<QLineEdit*>(find("nach1"));
    raumArt2_ = static_cast<QComboBox*>(find("RaumArt2"));
    popCode11_ = static_cast<QComboBox*>(find("PopCode11"));
    raumSpeichern_ = static_cast<QPushButton*>(find("RaumSpeichern"));
    placeOnPages();
}

void LehrerFachRaum::placeOnPages() {
    // The form gives window coordinates; a page's origin is known once the tab panel has
    // laid out its pages, and every page shares it.
    const QPoint origin = tabPanel_->widget(0)->mapTo(content(), QPoint(0, 0));
    for (auto it = pageControls_.cbegin(); it != pageControls_.cend(); ++it)
        it.key()->setGeometry(it.value().translated(-origin));
}

bool LehrerFachRaum::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->parent() &&
        watched->parent()->parent() == tabPanel_)
        placeOnPages();
    return BaseWindow::eventFilter(watched, event);
}

void LehrerFachRaum::connectHandlers() {
    const auto button = [this](const char* name, void (LehrerFachRaum::*handler)()) {
        connect(content()->findChild<QPushButton*>(QString::fromLatin1(name)),
                &QPushButton::clicked, this, handler);
    };
    connect(tabPanel_, &QTabWidget::currentChanged, this, &LehrerFachRaum::TabPanel1_Change);

    connect(lehrerList_, &QTreeWidget::itemSelectionChanged, this,
            &LehrerFachRaum::LehrerList_Change);
    button("LehrerEinfuegen", &LehrerFachRaum::LehrerEinfuegen_Action);
    button("LehrerSpeichern", &LehrerFachRaum::LehrerSpeichern_Action);
    button("LehrerLoeschen", &LehrerFachRaum::LehrerLoeschen_Action);
    button("LehrerAendern", &LehrerFachRaum::LehrerAendern_Action);
    button("LehrerAendern1", &LehrerFachRaum::LehrerAendern1_Action);
    button("Lehrerexport", &LehrerFachRaum::Lehrerexport_Action);
    button("LehrerImport1", &LehrerFachRaum::LehrerImport1_Action);

    connect(faecherList_, &Autolistbox::Open, this, &LehrerFachRaum::FaecherList_Open);
    connect(faecherList_, &QTableWidget::itemSelectionChanged, this,
            &LehrerFachRaum::FaecherList_Change);
    button("FachNeu", &LehrerFachRaum::FachNeu_Action);
    button("FachSpeichern", &LehrerFachRaum::FachSpeichern_Action);
    button("FachLoeschen", &LehrerFachRaum::FachLoeschen_Action);
    button("FachNeu1", &LehrerFachRaum::FachNeu1_Action);
    button("Fachexport", &LehrerFachRaum::Fachexport_Action);
    button("Fachimport", &LehrerFachRaum::Fachimport_Action);

    connect(raumList_, &Autolistbox::Open, this, &LehrerFachRaum::RaumList_Open);
    connect(raumList_, &QTableWidget::itemSelectionChanged, this, &LehrerFachRaum::RaumList_Change);
    connect(raumArt_, &QComboBox::currentIndexChanged, this, &LehrerFachRaum::RaumArt_Change);
    button("FachNeu2", &LehrerFachRaum::FachNeu2_Action);
    button("RaumSpeichern", &LehrerFachRaum::RaumSpeichern_Action);
    button("Raumloeschen", &LehrerFachRaum::Raumloeschen_Action);
    button("RaumNeu", &LehrerFachRaum::RaumNeu_Action);
    button("RaumAendern", &LehrerFachRaum::RaumAendern_Action);
    button("RaumExport", &LehrerFachRaum::RaumExport_Action);
    button("RaumImport", &LehrerFachRaum::RaumImport_Action);

    connect(autoButton1_, &AutoButton::Action, this, &LehrerFachRaum::AutoButton1_Action);
}

void LehrerFachRaum::Event_Open() {
    // The lists fill themselves in the form's order, then the window's own opening. A list
    // that cannot be read says so, and the later ones are not tried: the user hears it once.
    if (LehrerListUpdate() && FachlistUpdate()) RaumlistUpdate();
    lehrerSpeichern_->setEnabled(false);
    fachSpeichern_->setEnabled(false);
    showCapacity(false);
    globalsModule::WindowToCenter(this);
}

// ---------------------------------------------------------------- shared routines

void LehrerFachRaum::TabPanel1_Change() {
    if (tabPanel_->currentIndex() == 1) FachlistUpdate();
}

bool LehrerFachRaum::LehrerListUpdate() {
    const auto teachers = masterdata::teachersByName();
    if (!teachers) return false;  // reported; the list stays as it was
    // A refill that drops a selection reports the change, as the list's own clearing does.
    const bool hadSelection = !lehrerList_->selectedItems().isEmpty();
    {
        const QSignalBlocker block(lehrerList_);
        lehrerList_->clear();
        for (const masterdata::Teacher& t : *teachers)
            lehrerList_->addTopLevelItem(new TeacherRow(QStringList{t.code, t.name, QString()}));
    }
    lehrerKuerzel_->clear();
    lehrerName_->clear();
    lehrerAnrede_->clear();
    if (hadSelection) LehrerList_Change();
    return true;
}

bool LehrerFachRaum::FachlistUpdate() {
    const auto read = masterdata::subjectsByName();
    if (!read) return false;  // reported; the list stays as it was
    const QList<masterdata::Subject>& subjects = *read;
    const bool hadSelection = !selectedRows(faecherList_).isEmpty();
    {
        const QSignalBlocker block(faecherList_);
        faecherList_->clearSelection();
        faecherList_->setRowCount(0);
        faecherList_->setRowCount(int(subjects.size()));
        for (int r = 0; r < subjects.size(); ++r)
            setRow(faecherList_, r, {QString(), subjects[r].code, subjects[r].name});
        // A header press on another column than the sorted one sorts ascending.
        faecherList_->setSortedColumn(-1);
        faecherList_->Event_HeaderPressed(1);
    }
    if (hadSelection) FaecherList_Change();
    return true;
}

bool LehrerFachRaum::RaumlistUpdate() {
    const auto read = masterdata::roomsByCode();
    if (!read) return false;  // reported; the list stays as it was
    const QList<masterdata::Room>& rooms = *read;
    const bool hadSelection = !selectedRows(raumList_).isEmpty();
    {
        const QSignalBlocker block(raumList_);
        raumList_->clearSelection();
        raumList_->setRowCount(0);
        raumList_->setRowCount(int(rooms.size()));
        for (int r = 0; r < rooms.size(); ++r) {
            const masterdata::Room& room = rooms[r];
            setRow(raumList_, r,
                   {room.role, room.code, room.name,
                    room.capacity > 0 ? QString::number(room.capacity) : QString()});
        }
    }
    if (hadSelection) RaumList_Change();
    return true;
}

void LehrerFachRaum::ClearFach() {
    fachKuerzel_->clear();
    fachName_->clear();
}

void LehrerFachRaum::ClearRaum() {
    raumKuerzel_->clear();
    raumName_->clear();
    raumArt_->setCurrentIndex(0);
    RaumArt_Change();
    kapa_->clear();
}

bool LehrerFachRaum::CheckMandatoryFields(const QList<QWidget*>& fields, const QStringList& names) {
    QString explanation = QStringLiteral("Eine Eingabe ist erforderlich bei: ");
    bool missing = false;
    for (qsizetype i = fields.size() - 1; i >= 0; --i) {
        QWidget* w = fields.at(i);
        bool empty = false;
        if (auto* field = qobject_cast<QLineEdit*>(w))
            empty = field->text().isEmpty();
        else if (auto* popup = qobject_cast<QComboBox*>(w))
            empty = popup->currentText().isEmpty();
        else if (auto* tree = qobject_cast<QTreeWidget*>(w))
            empty = tree->topLevelItemCount() == 0;
        else if (auto* table = qobject_cast<QTableWidget*>(w))
            empty = table->rowCount() == 0;
        if (empty) {
            explanation += QStringLiteral("\n     - ") + names.value(i);
            missing = true;
        }
    }
    if (!missing) return true;
    Decision d;
    d.message = QStringLiteral("Es fehlen notwendige Eingaben");
    d.explanation = explanation;
    d.actionCaption = QStringLiteral("OK");
    Dialogs::decide(d);
    return false;
}

bool LehrerFachRaum::askRename(const QString& oldCode, const QString& newCode) {
    if (oldCode.isEmpty() || newCode.isEmpty()) {
        Dialogs::message(QStringLiteral("Bitte das alte und das neue Kürzel angeben."));
        return false;
    }
    Decision d;
    d.message = QStringLiteral("Soll ") + oldCode + QStringLiteral(" wirklich in ") + newCode +
                QStringLiteral(" geändert werden?");
    d.actionCaption = QStringLiteral("Ändern");
    d.cancelCaption = QStringLiteral("Abbruch");
    return Dialogs::decide(d) == Choice::Action;
}

QString LehrerFachRaum::chooseExportFile(const QString& suggestedName) {
    FileRequest request;
    request.suggestedName = suggestedName;
    return Dialogs::seam().saveFile(request);
}

bool LehrerFachRaum::readImport(const QString& path, QComboBox* encodingChoice,
                                QStringList& lines) {
    switch (masterdata::readImportFile(
        path, masterdata::encodingFromChoice(encodingChoice->currentText()), lines)) {
        case masterdata::ReadResult::Ok:
            return true;
        case masterdata::ReadResult::NotText:
            Dialogs::message(kTextFile);
            return false;
        case masterdata::ReadResult::Unreadable:
            break;
    }
    Dialogs::message(kUnreadable);
    return false;
}

namespace {

void writeExport(const QString& path, const QStringList& lines) {
    if (!path.isEmpty() && !masterdata::writeFileLines(path, lines)) Dialogs::message(kUnwritable);
}

QString chooseImportFile() {
    FileRequest request;
    request.fileType = FileTypes::Text().name;
    return Dialogs::seam().openFile(request);
}

}  // namespace

// ---------------------------------------------------------------- teachers

void LehrerFachRaum::LehrerList_Open() {
    LehrerListUpdate();
}

void LehrerFachRaum::LehrerList_Change() {
    const QList<QTreeWidgetItem*> rows = selectedRows(lehrerList_);
    if (rows.isEmpty()) {
        lehrerKuerzel_->clear();
        lehrerName_->clear();
        lehrerAnrede_->clear();
        return;
    }
    const auto teacher = masterdata::findTeacher(rows.first()->text(0));
    if (!teacher) return;
    lehrerKuerzel_->setText(teacher->code);
    lehrerName_->setText(teacher->name);
    lehrerAnrede_->setText(teacher->salutation);
    lehrerSpeichern_->setEnabled(true);
}

void LehrerFachRaum::LehrerEinfuegen_Action() {
    lehrerKuerzel_->clear();
    lehrerAnrede_->clear();
    lehrerName_->clear();
    lehrerKuerzel_->setFocus();
    lehrerSpeichern_->setEnabled(true);
}

void LehrerFachRaum::LehrerSpeichern_Action() {
    if (!CheckMandatoryFields({lehrerKuerzel_, lehrerAnrede_, lehrerName_},
                              {QStringLiteral("Lehrerkürzel"), QStringLiteral("Anrede"),
                               QStringLiteral("Lehrername")}))
        return;
    masterdata::saveTeacher({lehrerKuerzel_->text(), lehrerName_->text(), lehrerAnrede_->text()});
    LehrerListUpdate();
}

void LehrerFachRaum::LehrerLoeschen_Action() {
    if (!globalsModule::ConfirmDelete(QStringLiteral(" der Lehrer"))) return;
    QStringList codes;
    for (QTreeWidgetItem* row : selectedRows(lehrerList_)) codes << row->text(0);
    masterdata::deleteTeachers(codes);
    LehrerListUpdate();
}

void LehrerFachRaum::LehrerAendern_Action() {
    const QString oldCode = von_->text();
    const QString newCode = nach_->text();
    if (!askRename(oldCode, newCode)) return;
    if (masterdata::renameTeacher(oldCode, newCode, g.Jhrg))
        Dialogs::message(QStringLiteral("Änderungen wurden durchgeführt."));
    LehrerListUpdate();
}

void LehrerFachRaum::LehrerAendern1_Action() {
    masterdata::cleanUpTeachers();
    LehrerListUpdate();
}

void LehrerFachRaum::Lehrerexport_Action() {
    const auto lines = masterdata::teacherFileLines();
    if (lines) writeExport(chooseExportFile(QStringLiteral("AbiLehrer.txt")), *lines);
}

void LehrerFachRaum::LehrerImport1_Action() {
    if (!globalsModule::ConfirmImport(QStringLiteral("Lehrer"))) return;
    globalsModule::Sicherungskopie();
    const QString path = chooseImportFile();
    if (path.isEmpty()) return;
    if (masterdata::isWordOrRtfFile(path)) {
        Dialogs::message(kTextFile);
        return;
    }
    QStringList lines;
    if (!readImport(path, popCode_, lines)) return;
    masterdata::importTeachers(masterdata::parseTeacherLines(lines));
    LehrerListUpdate();
}

// ---------------------------------------------------------------- subjects

void LehrerFachRaum::FaecherList_Open() {
    FachlistUpdate();
}

void LehrerFachRaum::FaecherList_Change() {
    const QList<int> rows = selectedRows(faecherList_);
    if (rows.isEmpty()) {
        ClearFach();
        return;
    }
    const auto subject = masterdata::findSubject(cell(faecherList_, rows.first(), 1));
    if (!subject) return;
    fachKuerzel_->setText(subject->code);
    fachName_->setText(subject->name);
    fachSpeichern_->setEnabled(true);
}

void LehrerFachRaum::FachNeu_Action() {
    ClearFach();
    fachKuerzel_->setFocus();
    fachSpeichern_->setEnabled(true);
}

void LehrerFachRaum::FachSpeichern_Action() {
    if (!CheckMandatoryFields({fachKuerzel_, fachName_},
                              {QStringLiteral("Fachkürzel"), QStringLiteral("Fachname")}))
        return;
    const QString error = masterdata::subjectCodeError(fachKuerzel_->text());
    if (!error.isEmpty()) {
        Dialogs::message(error);
        return;
    }
    masterdata::saveSubject({fachKuerzel_->text(), fachName_->text()});
    FachlistUpdate();
}

void LehrerFachRaum::FachLoeschen_Action() {
    if (!globalsModule::ConfirmDelete(QStringLiteral(" das Fach"))) return;
    QStringList codes;
    for (int r : selectedRows(faecherList_)) codes << cell(faecherList_, r, 1);
    masterdata::deleteSubjects(codes);
    FachlistUpdate();
}

void LehrerFachRaum::FachNeu1_Action() {
    masterdata::cleanUpSubjects();
    FachlistUpdate();
}

void LehrerFachRaum::Fachexport_Action() {
    const auto lines = masterdata::subjectFileLines();
    if (lines) writeExport(chooseExportFile(QStringLiteral("AbiFächer.txt")), *lines);
}

void LehrerFachRaum::Fachimport_Action() {
    if (!globalsModule::ConfirmImport(QStringLiteral("Fächer"))) return;
    const QString path = chooseImportFile();
    QStringList lines;
    if (!path.isEmpty() && readImport(path, popCode1_, lines))
        masterdata::importSubjects(masterdata::parseSubjectLines(lines));
    FachlistUpdate();
    ClearFach();
}

// ---------------------------------------------------------------- rooms

void LehrerFachRaum::showCapacity(bool visible) {
    St(34)->setVisible(visible);
    kapa_->setVisible(visible);
}

void LehrerFachRaum::RaumList_Open() {
    RaumlistUpdate();
}

void LehrerFachRaum::RaumList_Change() {
    const QList<int> rows = selectedRows(raumList_);
    if (rows.isEmpty()) {
        ClearRaum();
        return;
    }
    const auto room =
        masterdata::findRoom(cell(raumList_, rows.first(), 1), cell(raumList_, rows.first(), 0));
    if (!room) return;
    raumKuerzel_->setText(room->code);
    showCapacity(room->role.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0);
    const QString caption = masterdata::roleCaption(room->role);
    for (int i = 0; i < raumArt_->count(); ++i) {
        if (raumArt_->itemText(i).compare(caption, Qt::CaseInsensitive) == 0) {
            raumArt_->setCurrentIndex(i);
            break;
        }
    }
    kapa_->setText(QString::number(room->capacity));
    raumName_->setText(room->name);
    raumSpeichern_->setEnabled(true);
}

void LehrerFachRaum::RaumArt_Change() {
    showCapacity(raumArt_->currentIndex() == 1);
}

void LehrerFachRaum::FachNeu2_Action() {
    ClearRaum();
    raumKuerzel_->setFocus();
    raumSpeichern_->setEnabled(true);
}

void LehrerFachRaum::RaumSpeichern_Action() {
    const QString role = masterdata::roleCode(raumArt_->currentIndex());
    if (role.isEmpty()) {
        Dialogs::message(QStringLiteral("Biite die Art des Raumes wählen."));
        return;
    }
    masterdata::saveRoom(
        {role, raumKuerzel_->text(), raumName_->text(), kapa_->text().toLongLong()});
    RaumlistUpdate();
}

void LehrerFachRaum::Raumloeschen_Action() {
    if (!globalsModule::ConfirmDelete(QStringLiteral(" den Raum"))) return;
    QList<masterdata::Room> rooms;
    for (int r : selectedRows(raumList_))
        rooms << masterdata::Room{cell(raumList_, r, 0), cell(raumList_, r, 1), {}, 0};
    masterdata::deleteRooms(rooms);
    RaumlistUpdate();
}

void LehrerFachRaum::RaumNeu_Action() {
    masterdata::cleanUpRooms();
    RaumlistUpdate();
}

void LehrerFachRaum::RaumAendern_Action() {
    const QString role = masterdata::roleCode(raumArt2_->currentIndex());
    const QString oldCode = von1_->text();
    const QString newCode = nach1_->text();
    if (!askRename(oldCode, newCode)) return;
    if (masterdata::renameRoom(oldCode, newCode, role))
        Dialogs::message(QStringLiteral("Änderungen wurden durchgeführt."));
    RaumlistUpdate();
}

void LehrerFachRaum::RaumExport_Action() {
    const auto lines = masterdata::roomFileLines();
    if (lines) writeExport(chooseExportFile(QStringLiteral("PruefungsRaeume.txt")), *lines);
}

void LehrerFachRaum::RaumImport_Action() {
    if (!globalsModule::ConfirmImport(QStringLiteral("Räume"))) return;
    const QString path = chooseImportFile();
    QStringList lines;
    if (!path.isEmpty() && readImport(path, popCode11_, lines))
        masterdata::importRooms(masterdata::parseRoomLines(lines));
    RaumlistUpdate();
    ClearRaum();
}

void LehrerFachRaum::AutoButton1_Action() {
    close();
}
