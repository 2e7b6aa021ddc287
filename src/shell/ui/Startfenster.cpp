#include "shell/ui/Startfenster.h"

#include "shell/Dialogs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

namespace {

enum class Kind { Rectangle, Bevel, Label, List };

struct Look {
    bool bold = false;
    bool underline = false;
    int points = 0;  // 0: the system size
    QColor colour = Qt::black;
    bool centred = false;
    bool multiLine = false;
    bool smallFont = false;
    bool printPicture = false;
};

struct Control {
    const char* name;
    int index;  // label array members only, else -1
    Kind kind;
    const char* on;  // the control it is placed on; nullptr for the window
    int left, top, width, height;
    QString text;
    Look look;
};

const QString kThreeLines =
    QStringLiteral("Pläne, Protokolle, Mitteilun-\rgen, Lehrereinsatz, Raum-\rbelegung:");

Look bold(QColor c = Qt::black) {
    Look l;
    l.bold = true;
    l.colour = c;
    return l;
}
Look title(QColor c) {
    Look l = bold(c);
    l.underline = true;
    l.points = 14;
    return l;
}
Look pts(int p) {
    Look l;
    l.points = p;
    return l;
}
Look heading20(QColor c) {
    Look l = bold(c);
    l.points = 20;
    return l;
}
Look bar() {
    Look l = bold(Qt::white);
    l.points = 16;
    l.centred = true;
    return l;
}
Look multi(QColor c) {
    Look l = bold(c);
    l.multiLine = true;
    return l;
}
Look print() {
    Look l = bold();
    l.printPicture = true;
    return l;
}
Look small() {
    Look l;
    l.smallFont = true;
    return l;
}
Look fill(QColor c) {
    Look l;
    l.colour = c;
    return l;
}

const QColor blue(5, 17, 255);
const QColor red(210, 6, 11);

// The form, in the order of creation.
const QList<Control>& form() {
    static const QList<Control> controls = {
        {"Rectangle1",
         -1,
         Kind::Rectangle,
         nullptr,
         17,
         126,
         417,
         330,
         {},
         fill(QColor(231, 254, 253))},
        {"sDruck", -1, Kind::Bevel, "Rectangle1", 242, 419, 170, 24, QStringLiteral(" Drucken"),
         print()},
        {"s", 0, Kind::Label, "Rectangle1", 37, 135, 201, 20,
         QStringLiteral("Schriftliche Prüfungen"), title(QColor(2, 9, 162))},
        {"s", 1, Kind::Label, "Rectangle1", 37, 168, 201, 20, QStringLiteral("Vorbereitungen:"),
         bold(blue)},
        {"s", 3, Kind::Label, "Rectangle1", 34, 333, 201, 20, QStringLiteral("Prüfungsräume:"),
         bold(blue)},
        {"sTermin",
         -1,
         Kind::Bevel,
         "Rectangle1",
         33,
         195,
         192,
         24,
         QStringLiteral("Tage, Zeiten, Räume"),
         {}},
        {"mKursTeil", -1, Kind::Bevel, "Rectangle1", 33, 261, 192, 24,
         QStringLiteral("Kurse - Schüler: Kurse teilen"), pts(12)},
        {"sAufsicht",
         -1,
         Kind::Bevel,
         "Rectangle1",
         33,
         358,
         192,
         24,
         QStringLiteral("Aufsichten setzen"),
         {}},
        {"s", 10, Kind::Label, "Rectangle1", 32, 394, 201, 20,
         QStringLiteral("Zusätzliche Aufsichtbereiche:"), bold(blue)},
        {"sAufsicht1",
         -1,
         Kind::Bevel,
         "Rectangle1",
         33,
         418,
         192,
         24,
         QStringLiteral("zus. Aufsichten setzen"),
         {}},
        {"s", 2, Kind::Label, "Rectangle1", 246, 168, 151, 20, QStringLiteral("Prüfungen setzen:"),
         bold(blue)},
        {"sKurssetz",
         -1,
         Kind::Bevel,
         "Rectangle1",
         242,
         195,
         174,
         24,
         QStringLiteral("Prüfungskurse setzen"),
         {}},
        {"mSperren1",
         -1,
         Kind::Bevel,
         "Rectangle1",
         33,
         228,
         192,
         24,
         QStringLiteral("Lehrer sperren"),
         {}},
        {"s", 17, Kind::Label, "Rectangle1", 242, 355, 190, 67, kThreeLines,
         multi(QColor(0, 0, 255))},
        {"SchrZeiten", -1, Kind::Bevel, "Rectangle1", 34, 297, 192, 24,
         QStringLiteral("Zeitpläne für die Prüfungstage"), pts(12)},
        {"Rectangle2",
         -1,
         Kind::Rectangle,
         nullptr,
         442,
         126,
         449,
         330,
         {},
         fill(QColor(255, 229, 226))},
        {"mDruck", -1, Kind::Bevel, "Rectangle2", 686, 419, 193, 24, QStringLiteral(" Drucken"),
         print()},
        {"s", 12, Kind::Label, "Rectangle2", 458, 135, 201, 20,
         QStringLiteral("Mündliche Prüfungen"), title(QColor(145, 4, 1))},
        {"s", 13, Kind::Label, "Rectangle2", 458, 166, 201, 20, QStringLiteral("Vorbereitungen:"),
         bold(red)},
        {"s", 5, Kind::Label, "Rectangle2", 462, 299, 156, 20,
         QStringLiteral("Vorbereitungsräume:"), bold(red)},
        {"s", 7, Kind::Label, "Rectangle2", 684, 354, 200, 65, kThreeLines, multi(red)},
        {"s", 8, Kind::Label, "Rectangle2", 687, 168, 201, 20,
         QStringLiteral("Prüfungen bearbeiten:"), bold(red)},
        {"mTermine",
         -1,
         Kind::Bevel,
         "Rectangle2",
         457,
         195,
         201,
         24,
         QStringLiteral("Tage, Zeiten, Räume"),
         {}},
        {"mSperren",
         -1,
         Kind::Bevel,
         "Rectangle2",
         457,
         228,
         201,
         24,
         QStringLiteral("Lehrer sperren"),
         {}},
        {"mAussch", -1, Kind::Bevel, "Rectangle2", 686, 228, 193, 24,
         QStringLiteral("Ausschüsse, Vorbereitungsräume"), pts(11)},
        {"mGruppen",
         -1,
         Kind::Bevel,
         "Rectangle2",
         686,
         261,
         194,
         24,
         QStringLiteral("Prüfungsfolgen, -gruppen"),
         {}},
        {"mZusatz",
         -1,
         Kind::Bevel,
         "Rectangle2",
         686,
         295,
         193,
         24,
         QStringLiteral("Schüler - Prüfungen"),
         {}},
        {"mAufsSetz",
         -1,
         Kind::Bevel,
         "Rectangle2",
         462,
         327,
         201,
         24,
         QStringLiteral("Aufsichten setzen"),
         {}},
        {"RazmKopp", -1, Kind::Bevel, "Rectangle2", 457, 261, 211, 24,
         QStringLiteral("Prüfungs-/Beratungsräume koppeln"), pts(11)},
        {"mPruefSetz",
         -1,
         Kind::Bevel,
         "Rectangle2",
         686,
         195,
         193,
         24,
         QStringLiteral("Prüfungen setzen"),
         {}},
        {"mAufsSetz1",
         -1,
         Kind::Bevel,
         "Rectangle2",
         462,
         384,
         201,
         24,
         QStringLiteral("zus. Aufsichten setzen"),
         {}},
        {"s", 9, Kind::Label, "Rectangle2", 462, 360, 214, 20,
         QStringLiteral("Zusätzliche Aufsichtsbereiche:"), bold(red)},
        {"PEnde", -1, Kind::Bevel, nullptr, 364, 468, 70, 24, QStringLiteral("Ende"), {}},
        {"Rectangle4",
         -1,
         Kind::Rectangle,
         nullptr,
         20,
         7,
         869,
         109,
         {},
         fill(QColor(255, 255, 191))},
        {"AbiturList",
         -1,
         Kind::List,
         "Rectangle4",
         32,
         16,
         214,
         59,
         QStringLiteral("SEK II: Abitur"),
         {}},
        {"SEKIList",
         -1,
         Kind::List,
         "Rectangle4",
         657,
         16,
         221,
         59,
         QStringLiteral("SEK I: Prüfungen Klasse 9/10"),
         {}},
        {"SEKINeu", -1, Kind::Bevel, "Rectangle4", 657, 83, 221, 24,
         QStringLiteral("neuer Jahrgang / Jahrgangsdaten"), small()},
        {"AbiNeu", -1, Kind::Bevel, "Rectangle4", 32, 83, 214, 24,
         QStringLiteral("neuer Jahrgang / Jahrgangsdaten"), small()},
        {"s", 15, Kind::Label, "Rectangle4", 267, 14, 135, 35, QStringLiteral("Oberstufe"),
         heading20(red)},
        {"s", 16, Kind::Label, "Rectangle4", 497, 14, 148, 35, QStringLiteral("Klasse 9 / 10"),
         heading20(QColor(0, 0, 255))},
        {"s", 14, Kind::Label, "Rectangle4", 407, 50, 78, 17, QStringLiteral("In Arbeit:"),
         [] {
             Look l = bold();
             l.centred = true;
             return l;
         }()},
        {"Rectangle5",
         -1,
         Kind::Rectangle,
         "Rectangle4",
         258,
         71,
         387,
         39,
         {},
         fill(QColor(255, 54, 35))},
        {"JgBezeichnung", -1, Kind::Label, "Rectangle5", 498, 79, 136, 24, {}, bar()},
        {"PruefArt", -1, Kind::Label, "Rectangle5", 269, 79, 228, 24, {}, bar()},
        {"PEnde1",
         -1,
         Kind::Bevel,
         nullptr,
         446,
         468,
         198,
         24,
         QStringLiteral("Sicherungskopie + Ende"),
         {}},
        {"Label1",
         -1,
         Kind::Label,
         nullptr,
         213,
         469,
         146,
         20,
         QStringLiteral(" Programm beenden:"),
         {}},
    };
    return controls;
}

// Window coordinates of a control placed on the form.
QPoint windowPos(const QString& name) {
    for (const Control& c : form())
        if (name == QLatin1String(c.name)) return {c.left, c.top};
    return {};
}

}  // namespace

Startfenster::Startfenster() {
    setWindowTitle(QStringLiteral("Was ist wo?"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    createControls();
    setContentSize(909, 507);
    connectHandlers();
}

Startfenster* Startfenster::get() {
    return windows::get<Startfenster>();
}

QWidget* Startfenster::parentFor(const QString& name) const {
    if (name == QLatin1String("Rectangle1")) return rect1_;
    if (name == QLatin1String("Rectangle2")) return rect2_;
    if (name == QLatin1String("Rectangle4")) return rect4_;
    if (name == QLatin1String("Rectangle5")) return rect5_;
    return content();
}

void Startfenster::createControls() {
    const QFont system = font();
    for (const Control& c : form()) {
        const QString name = QString::fromLatin1(c.name);
        QWidget* parent = c.on ? parentFor(QString::fromLatin1(c.on)) : content();
        // Positions in the form are window coordinates, also on rectangles.
        const QPoint origin = c.on ? windowPos(QString::fromLatin1(c.on)) : QPoint();
        const QRect geometry(c.left - origin.x(), c.top - origin.y(), c.width, c.height);

        // Form sizes are pixel sizes.
        QFont f = system;
        if (c.look.points > 0) f.setPixelSize(c.look.points);
        if (c.look.smallFont) f.setPixelSize(11);
        f.setBold(c.look.bold);
        f.setUnderline(c.look.underline);

        QWidget* w = nullptr;
        switch (c.kind) {
            case Kind::Rectangle: {
                auto* frame = new QFrame(parent);
                frame->setFrameShape(QFrame::NoFrame);
                frame->setAutoFillBackground(true);
                QPalette p = frame->palette();
                p.setColor(QPalette::Window, c.look.colour);
                frame->setPalette(p);
                if (name == QLatin1String("Rectangle1")) rect1_ = frame;
                if (name == QLatin1String("Rectangle2")) rect2_ = frame;
                if (name == QLatin1String("Rectangle4")) rect4_ = frame;
                if (name == QLatin1String("Rectangle5")) rect5_ = frame;
                w = frame;
                break;
            }
            case Kind::Bevel: {
                auto* b = new QPushButton(c.text, parent);
                b->setFocusPolicy(Qt::NoFocus);
                b->setCheckable(false);
                b->setAutoDefault(false);
                if (c.look.printPicture) {
                    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; }"));
                    b->setProperty("printPicture", true);
                    if (Picture* pic = Pictures::printMini()) {
                        // The picture sits at the right edge, the caption at the left.
                        auto* icon = new QLabel(b);
                        icon->setPixmap(QPixmap::fromImage(pic->drawn()));
                        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
                        icon->setGeometry(c.width - pic->width() - 6,
                                          (c.height - pic->height()) / 2, pic->width(),
                                          pic->height());
                    }
                }
                buttons_.insert(name, b);
                w = b;
                break;
            }
            case Kind::Label: {
                auto* l = new QLabel(c.text, parent);
                l->setTextInteractionFlags(Qt::NoTextInteraction);
                if (c.look.multiLine) {
                    // The form separates the lines with a carriage return.
                    l->setText(QString(c.text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
                    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                } else {
                    l->setAlignment((c.look.centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                                    Qt::AlignVCenter);
                }
                QPalette p = l->palette();
                p.setColor(QPalette::WindowText, c.look.colour);
                l->setPalette(p);
                if (c.index >= 0) {
                    l->setProperty("index", c.index);
                    s_.insert(c.index, l);
                } else if (name == QLatin1String("JgBezeichnung")) {
                    jgBezeichnung_ = l;
                } else if (name == QLatin1String("PruefArt")) {
                    pruefArt_ = l;
                } else if (name == QLatin1String("Label1")) {
                    label1_ = l;
                }
                w = l;
                break;
            }
            case Kind::List: {
                auto* list = new QTreeWidget(parent);
                list->setColumnCount(1);
                list->setHeaderLabels({c.text});
                list->setRootIsDecorated(false);
                list->setItemsExpandable(false);
                list->setSortingEnabled(false);
                list->setSelectionMode(QAbstractItemView::SingleSelection);
                list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                list->setDragEnabled(false);
                list->header()->setSectionResizeMode(QHeaderView::Stretch);
                list->header()->setSectionsMovable(false);
                list->header()->setSectionsClickable(false);
                if (name == QLatin1String("AbiturList"))
                    abiturList_ = list;
                else
                    sekiList_ = list;
                w = list;
                break;
            }
        }
        w->setObjectName(name);
        if (c.kind != Kind::Rectangle && c.kind != Kind::List) w->setFont(f);
        w->setGeometry(geometry);
    }
    setTabOrder(abiturList_, sekiList_);
    rect1_->setEnabled(false);
    rect2_->setEnabled(false);
}

void Startfenster::setPanelEnabled(QFrame* panel, bool enabled) {
    panel->setEnabled(enabled);
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

namespace {

using globalsModule::g;

void fillList(QTreeWidget* list, const QStringList& names) {
    const QSignalBlocker block(list);
    list->clear();
    for (const QString& name : names) list->addTopLevelItem(new QTreeWidgetItem({name}));
}

QTreeWidgetItem* selectedRow(QTreeWidget* list) {
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// At least one exam day; otherwise the user is asked to enter them first.
bool daysEntered(const QStringList& days) {
    if (std::any_of(days.begin(), days.end(), [](const QString& d) { return !d.isEmpty(); }))
        return true;
    Dialogs::message(QStringLiteral("Bitte zuvor die Prüfungstage eingeben."));
    return false;
}

}  // namespace

void Startfenster::connectHandlers() {
    const QList<std::pair<const char*, void (Startfenster::*)()>> actions = {
        {"sDruck", &Startfenster::sDruck_Action},
        {"sTermin", &Startfenster::sTermin_Action},
        {"mKursTeil", &Startfenster::mKursTeil_Action},
        {"sAufsicht", &Startfenster::sAufsicht_Action},
        {"sAufsicht1", &Startfenster::sAufsicht1_Action},
        {"sKurssetz", &Startfenster::sKurssetz_Action},
        {"mSperren1", &Startfenster::mSperren1_Action},
        {"SchrZeiten", &Startfenster::SchrZeiten_Action},
        {"mDruck", &Startfenster::mDruck_Action},
        {"mTermine", &Startfenster::mTermine_Action},
        {"mSperren", &Startfenster::mSperren_Action},
        {"mAussch", &Startfenster::mAussch_Action},
        {"mGruppen", &Startfenster::mGruppen_Action},
        {"mZusatz", &Startfenster::mZusatz_Action},
        {"mAufsSetz", &Startfenster::mAufsSetz_Action},
        {"RazmKopp", &Startfenster::RazmKopp_Action},
        {"mPruefSetz", &Startfenster::mPruefSetz_Action},
        {"mAufsSetz1", &Startfenster::mAufsSetz1_Action},
        {"PEnde", &Startfenster::PEnde_Action},
        {"PEnde1", &Startfenster::PEnde1_Action},
        {"SEKINeu", &Startfenster::SEKINeu_Action},
        {"AbiNeu", &Startfenster::AbiNeu_Action},
    };
    for (const auto& [name, handler] : actions)
        connect(buttons_.value(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    connect(abiturList_, &QTreeWidget::itemSelectionChanged, this,
            &Startfenster::AbiturList_Change);
    connect(sekiList_, &QTreeWidget::itemSelectionChanged, this, &Startfenster::SEKIList_Change);
    // The bar and the panels follow the current year group, whichever window sets it.
    connect(&globalsModule::Notifier::instance(), &globalsModule::Notifier::yearGroupChanged, this,
            &Startfenster::showCurrentYearGroup);
}

void Startfenster::AbiListUpdate() {
    fillList(abiturList_, globalsModule::upperSchoolYearGroups());
}

void Startfenster::SEKIListUpdate() {
    fillList(sekiList_, globalsModule::lowerSecondaryYearGroups());
}

void Startfenster::AbiturList_Open() {
    AbiListUpdate();
    jgBezeichnung_->setText(QString());
}

void Startfenster::SEKIList_Open() {
    SEKIListUpdate();
    jgBezeichnung_->setText(QString());
}

void Startfenster::Event_Open() {
    AbiturList_Open();
    SEKIList_Open();
    // A start window opened again shows the year group that is current.
    showCurrentYearGroup();
    globalsModule::WindowToCenter(this);
}

void Startfenster::showKind(qint64 year) {
    QPushButton* gruppen = buttons_.value(QStringLiteral("mGruppen"));
    if (g.AbiOk) {
        pruefArt_->setText(QStringLiteral("Abiturprüfungen ") + QString::number(year));
        gruppen->setText(QStringLiteral("Prüfungsfolgen / -gruppen"));
        gruppen->setEnabled(true);
    } else if (g.PLOk) {
        pruefArt_->setText(QStringLiteral("Präsentationsleistungen"));
        gruppen->setEnabled(false);
    } else if (g.SEKIOk) {
        pruefArt_->setText(QStringLiteral("Abschlussprüfungen ") + QString::number(year));
        gruppen->setText(QStringLiteral("Prüfungsgruppen"));
        gruppen->setEnabled(true);
    }
    buttons_.value(QStringLiteral("SchrZeiten"))->setVisible(!g.SEKIOk);
}

void Startfenster::showCurrentYearGroup() {
    if (choosing_) return;
    // A row that is no longer current stays unselected, so it can be chosen again.
    for (QTreeWidget* list : {abiturList_, sekiList_}) {
        const QTreeWidgetItem* row = selectedRow(list);
        if (row && row->text(0) != g.Jhrg) {
            const QSignalBlocker block(list);
            list->clearSelection();
        }
    }
    if (g.Jhrg.isEmpty()) {
        setPanelEnabled(rect1_, false);
        setPanelEnabled(rect2_, false);
        pruefArt_->clear();
        jgBezeichnung_->clear();
        return;
    }
    setPanelEnabled(rect2_, true);
    setPanelEnabled(rect1_, g.AbiOk || g.SEKIOk);
    // A year group of no known kind shows no exam kind.
    if (!g.AbiOk && !g.SEKIOk && !g.PLOk) pruefArt_->clear();
    showKind(globalsModule::storedYear(g.Jhrg));
    jgBezeichnung_->setText(g.Jhrg);
}

void Startfenster::AbiturList_Change() {
    const QTreeWidgetItem* chosen = selectedRow(abiturList_);
    if (!chosen) return;
    {
        const QScopedValueRollback guard(choosing_, true);
        if (globalsModule::chooseYearGroup(chosen->text(0),
                                           globalsModule::YearGroupList::UpperSchool)) {
            setPanelEnabled(rect2_, !g.Jhrg.isEmpty());
            sekiList_->clearSelection();
            setPanelEnabled(rect1_, !g.Jhrg.isEmpty() && g.AbiOk);
            showKind(g.Jahr);
            jgBezeichnung_->setText(g.Jhrg);
            return;
        }
    }
    showChoiceKept();
}

void Startfenster::SEKIList_Change() {
    const QTreeWidgetItem* chosen = selectedRow(sekiList_);
    if (!chosen) return;
    {
        const QScopedValueRollback guard(choosing_, true);
        if (globalsModule::chooseYearGroup(chosen->text(0),
                                           globalsModule::YearGroupList::LowerSecondary)) {
            abiturList_->clearSelection();
            setPanelEnabled(rect1_, !g.Jhrg.isEmpty());
            setPanelEnabled(rect2_, !g.Jhrg.isEmpty());
            showKind(g.Jahr);
            jgBezeichnung_->setText(g.Jhrg);
            return;
        }
    }
    showChoiceKept();
}

void Startfenster::showChoiceKept() {
    // The choice did not happen (a window refused to close, or the year group could not be
    // read): the lists show the year group that stays current. The bar and the panels still
    // show it, so nothing is read again.
    for (QTreeWidget* list : {abiturList_, sekiList_}) {
        const QSignalBlocker block(list);
        list->clearSelection();
        const auto rows = list->findItems(g.Jhrg, Qt::MatchExactly);
        if (!g.Jhrg.isEmpty() && !rows.isEmpty()) rows.first()->setSelected(true);
    }
}

void Startfenster::AbiNeu_Action() {
    globalsModule::setYearGroup(QString());
    openWorkingWindow(QStringLiteral("JahrgAbi"));
}

void Startfenster::SEKINeu_Action() {
    globalsModule::setYearGroup(QString());
    openWorkingWindow(QStringLiteral("JahrgSEKI"));
}

void Startfenster::openWorkingWindow(const QString& windowClass) {
    windows::open(windowClass);
}

void Startfenster::sDruck_Action() {
    g.mndl = false;
    openWorkingWindow(QStringLiteral("sDrucken"));
}

void Startfenster::sTermin_Action() {
    g.mndl = false;
    openWorkingWindow(QStringLiteral("PruefdatenS"));
}

void Startfenster::mKursTeil_Action() {
    g.mndl = false;
    openWorkingWindow(QStringLiteral("SchrftlPruefngen"));
}

void Startfenster::sAufsicht_Action() {
    g.mndl = false;
    if (daysEntered(g.sTage)) openWorkingWindow(QStringLiteral("schrPrfAufs"));
}

void Startfenster::sAufsicht1_Action() {
    g.mndl = false;
    if (daysEntered(g.sTage)) openWorkingWindow(QStringLiteral("Aufsichten"));
}

void Startfenster::sKurssetz_Action() {
    g.mndl = false;
    if (daysEntered(g.sTage)) openWorkingWindow(QStringLiteral("SetzeSchrftl"));
}

void Startfenster::mSperren1_Action() {
    if (!daysEntered(g.sTage)) return;
    g.mndl = false;
    openWorkingWindow(QStringLiteral("LehrerSperren"));
}

void Startfenster::SchrZeiten_Action() {
    g.mndl = false;
    openWorkingWindow(QStringLiteral("ZeitenSchrftl"));
}

void Startfenster::mDruck_Action() {
    g.mndl = true;
    openWorkingWindow(QStringLiteral("mDrucken"));
}

void Startfenster::mTermine_Action() {
    g.mndl = true;
    openWorkingWindow(QStringLiteral("PruefdatenM"));
}

void Startfenster::mSperren_Action() {
    if (!daysEntered(g.mTage)) return;
    g.mndl = true;
    openWorkingWindow(QStringLiteral("LehrerSperren"));
}

void Startfenster::mAussch_Action() {
    g.mndl = true;
    openWorkingWindow(QStringLiteral("mndlPrfAussch"));
}

void Startfenster::mGruppen_Action() {
    g.mndl = true;
    if (g.AbiOk)
        openWorkingWindow(QStringLiteral("PruefungsgruppenAbi"));
    else if (g.SEKIOk)
        openWorkingWindow(QStringLiteral("PruefungsgruppenSEKI"));
}

void Startfenster::mZusatz_Action() {
    g.mndl = true;
    openWorkingWindow(QStringLiteral("mndlPruefngen"));
}

void Startfenster::mAufsSetz_Action() {
    g.mndl = true;
    if (daysEntered(g.mTage)) openWorkingWindow(QStringLiteral("mndlPrfAufs"));
}

void Startfenster::RazmKopp_Action() {
    openWorkingWindow(QStringLiteral("Raumkoppl"));
}

void Startfenster::mPruefSetz_Action() {
    g.mndl = true;
    if (daysEntered(g.mTage)) openWorkingWindow(QStringLiteral("SetzeMndl"));
}

void Startfenster::mAufsSetz1_Action() {
    g.mndl = true;
    if (daysEntered(g.mTage)) openWorkingWindow(QStringLiteral("Aufsichten"));
}

void Startfenster::PEnde_Action() {
    App::quitWithoutQuestion(false);
}

void Startfenster::PEnde1_Action() {
    App::quitWithoutQuestion(true);
}
