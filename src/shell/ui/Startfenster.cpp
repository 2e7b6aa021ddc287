/*
 * Builds the start window from a table of controls and keeps its two year-group lists, the bar and
 * the two exam panels in step with the year group held in the shared state g. A choice in a list
 * goes through globalsModule::chooseYearGroup; a change made by another window arrives as
 * yearGroupChanged and ends in showCurrentYearGroup. The choosing_ flag keeps these two paths
 * apart. The panel buttons open working windows by class name, and where a handler sets g.mndl it
 * does so before the window opens. The form has to be built before anything else, because the
 * later steps look up their controls by name.
 */
#include "shell/ui/Startfenster.h"

#include "shell/Dialogs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/ui/Form.h"
#include "widgets/ui/ListRows.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Shared by label 17 of the written panel and label 7 of the oral one. The hyphens before \r split
// words across lines, so a change of wording or font size needs new break points.
const QString kThreeLines =
    QStringLiteral("Pläne, Protokolle, Mitteilun-\rgen, Lehrereinsatz, Raum-\rbelegung:");

// The form, in the order of creation.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // Looks used by several rows of the table. A row that needs another size or colour builds its
    // own look in place.
    const Look blue = bold().colour(0x0511FF);
    const Look red = bold().colour(0xD2060B);
    const Look bar = px(16).bold().colour(0xFFFFFF).centred();
    // clang-format off
    return {
        // name          idx kind            on            place                 text                                 look
        {"Rectangle1",   -1, K::Rectangle,   {},           {17, 126, 417, 330},  {},                                  fill(0xE7FEFD)},
        {"sDruck",       -1, K::Bevel,       "Rectangle1", {242, 419, 170, 24},  " Drucken",                          bold().printPicture()},
        {"s",             0, K::Label,       "Rectangle1", {37, 135, 201, 20},   "Schriftliche Prüfungen",            px(14).bold().underline().colour(0x0209A2)},
        {"s",             1, K::Label,       "Rectangle1", {37, 168, 201, 20},   "Vorbereitungen:",                   blue},
        {"s",             3, K::Label,       "Rectangle1", {34, 333, 201, 20},   "Prüfungsräume:",                    blue},
        {"sTermin",      -1, K::Bevel,       "Rectangle1", {33, 195, 192, 24},   "Tage, Zeiten, Räume"},
        {"mKursTeil",    -1, K::Bevel,       "Rectangle1", {33, 261, 192, 24},   "Kurse - Schüler: Kurse teilen",     px(12)},
        {"sAufsicht",    -1, K::Bevel,       "Rectangle1", {33, 358, 192, 24},   "Aufsichten setzen"},
        {"s",            10, K::Label,       "Rectangle1", {32, 394, 201, 20},   "Zusätzliche Aufsichtbereiche:",     blue},
        {"sAufsicht1",   -1, K::Bevel,       "Rectangle1", {33, 418, 192, 24},   "zus. Aufsichten setzen"},
        {"s",             2, K::Label,       "Rectangle1", {246, 168, 151, 20},  "Prüfungen setzen:",                 blue},
        {"sKurssetz",    -1, K::Bevel,       "Rectangle1", {242, 195, 174, 24},  "Prüfungskurse setzen"},
        {"mSperren1",    -1, K::Bevel,       "Rectangle1", {33, 228, 192, 24},   "Lehrer sperren"},
        {"s",            17, K::Label,       "Rectangle1", {242, 355, 190, 67},  kThreeLines,                         bold().colour(0x0000FF)},
        {"SchrZeiten",   -1, K::Bevel,       "Rectangle1", {34, 297, 192, 24},   "Zeitpläne für die Prüfungstage",    px(12)},
        {"Rectangle2",   -1, K::Rectangle,   {},           {442, 126, 449, 330}, {},                                  fill(0xFFE5E2)},
        {"mDruck",       -1, K::Bevel,       "Rectangle2", {686, 419, 193, 24},  " Drucken",                          bold().printPicture()},
        {"s",            12, K::Label,       "Rectangle2", {458, 135, 201, 20},  "Mündliche Prüfungen",               px(14).bold().underline().colour(0x910401)},
        {"s",            13, K::Label,       "Rectangle2", {458, 166, 201, 20},  "Vorbereitungen:",                   red},
        {"s",             5, K::Label,       "Rectangle2", {462, 299, 156, 20},  "Vorbereitungsräume:",               red},
        {"s",             7, K::Label,       "Rectangle2", {684, 354, 200, 65},  kThreeLines,                         red},
        {"s",             8, K::Label,       "Rectangle2", {687, 168, 201, 20},  "Prüfungen bearbeiten:",             red},
        {"mTermine",     -1, K::Bevel,       "Rectangle2", {457, 195, 201, 24},  "Tage, Zeiten, Räume"},
        {"mSperren",     -1, K::Bevel,       "Rectangle2", {457, 228, 201, 24},  "Lehrer sperren"},
        {"mAussch",      -1, K::Bevel,       "Rectangle2", {686, 228, 193, 24},  "Ausschüsse, Vorbereitungsräume",    px(11)},
        {"mGruppen",     -1, K::Bevel,       "Rectangle2", {686, 261, 194, 24},  "Prüfungsfolgen, -gruppen"},
        {"mZusatz",      -1, K::Bevel,       "Rectangle2", {686, 295, 193, 24},  "Schüler - Prüfungen"},
        {"mAufsSetz",    -1, K::Bevel,       "Rectangle2", {462, 327, 201, 24},  "Aufsichten setzen"},
        {"RazmKopp",     -1, K::Bevel,       "Rectangle2", {457, 261, 211, 24},  "Prüfungs-/Beratungsräume koppeln",  px(11)},
        {"mPruefSetz",   -1, K::Bevel,       "Rectangle2", {686, 195, 193, 24},  "Prüfungen setzen"},
        {"mAufsSetz1",   -1, K::Bevel,       "Rectangle2", {462, 384, 201, 24},  "zus. Aufsichten setzen"},
        {"s",             9, K::Label,       "Rectangle2", {462, 360, 214, 20},  "Zusätzliche Aufsichtsbereiche:",    red},
        {"PEnde",        -1, K::Bevel,       {},           {364, 468, 70, 24},   "Ende"},
        {"Rectangle4",   -1, K::Rectangle,   {},           {20, 7, 869, 109},    {},                                  fill(0xFFFFBF)},
        {"AbiturList",   -1, K::List,        "Rectangle4", {32, 16, 214, 59},    "SEK II: Abitur"},
        {"SEKIList",     -1, K::List,        "Rectangle4", {657, 16, 221, 59},   "SEK I: Prüfungen Klasse 9/10"},
        {"SEKINeu",      -1, K::Bevel,       "Rectangle4", {657, 83, 221, 24},   "neuer Jahrgang / Jahrgangsdaten",   px(11)},
        {"AbiNeu",       -1, K::Bevel,       "Rectangle4", {32, 83, 214, 24},    "neuer Jahrgang / Jahrgangsdaten",   px(11)},
        {"s",            15, K::Label,       "Rectangle4", {267, 14, 135, 35},   "Oberstufe",                         px(20).bold().colour(0xD2060B)},
        {"s",            16, K::Label,       "Rectangle4", {497, 14, 148, 35},   "Klasse 9 / 10",                     px(20).bold().colour(0x0000FF)},
        {"s",            14, K::Label,       "Rectangle4", {407, 50, 78, 17},    "In Arbeit:",                        bold().centred()},
        {"Rectangle5",   -1, K::Rectangle,   "Rectangle4", {258, 71, 387, 39},   {},                                  fill(0xFF3623)},
        {"JgBezeichnung",-1, K::Label,       "Rectangle5", {498, 79, 136, 24},   {},                                  bar},
        {"PruefArt",     -1, K::Label,       "Rectangle5", {269, 79, 228, 24},   {},                                  bar},
        {"PEnde1",       -1, K::Bevel,       {},           {446, 468, 198, 24},  "Sicherungskopie + Ende"},
        {"Label1",       -1, K::Label,       {},           {213, 469, 146, 20},  " Programm beenden:"},
    };
    // clang-format on
}

}  // namespace

Startfenster::Startfenster() {
    setWindowTitle(QStringLiteral("Was ist wo?"));
    // CustomizeWindowHint drops the default title bar buttons, so just the ones listed here
    // appear. There is no maximize button, which suits a form laid out at fixed positions.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Must come first: the accessors used below find the controls by the names in the table.
    // Places count from the window's corner, not from the parent's: sDruck stands at y 419 and
    // ends at 443, inside Rectangle1, which runs from 126 to 126 + 330 = 456.
    buildForm(formTable());
    setTabOrder(AbiturList(), SEKIList());
    // Both panels start disabled, since no exam window makes sense before a year group is current.
    // showCurrentYearGroup or a choice in a list enables them.
    form::setRectangleEnabled(Rectangle1(), false);
    form::setRectangleEnabled(Rectangle2(), false);
    setContentSize(909, 507);
    connectHandlers();
    // Both read flags start as false, so a list counts as unread until its first successful
    // refill. The condition is a function rather than a value because the flag changes during the
    // window's life.
    retryOnPress(
        AbiturList(), [this] { return !abiListRead_; }, [this] { AbiListUpdate(); });
    retryOnPress(
        SEKIList(), [this] { return !sekiListRead_; }, [this] { SEKIListUpdate(); });
}

Startfenster* Startfenster::get() {
    return windows::get<Startfenster>();
}

namespace {

using globalsModule::g;

// A refill keeps the current year group, chosen or not: no change is reported. Names that
// could not be read leave the rows as they are.
[[nodiscard]] bool fillList(QTreeWidget* list, const std::optional<QStringList>& names) {
    // No value means that the read failed, which is not the same as an empty list: an empty list
    // is a successful read without year groups and returns true. The result goes straight into the
    // caller's read flag.
    if (!names) return false;
    form::refill(list, [&] {
        for (const QString& name : *names) list->addTopLevelItem(new QTreeWidgetItem({name}));
    });
    return true;
}

// At least one exam day; otherwise the user is asked to enter them first.
[[nodiscard]] bool daysEntered(const QStringList& days) {
    // One filled entry is enough, blank ones beside it do not matter. An empty list fails the test
    // as well, because any_of finds nothing in it.
    if (std::any_of(days.begin(), days.end(), [](const QString& d) { return !d.isEmpty(); }))
        return true;
    Dialogs::message(QStringLiteral("Bitte zuvor die Prüfungstage eingeben."));
    return false;
}

}  // namespace

void Startfenster::connectHandlers() {
    // Each name has to match a Bevel row of formTable, which is looked up as a QPushButton. A new
    // button needs its row there and its pair here.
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
        connect(control<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                handler);
    // Fires when a selection is cleared too, not just when a row is chosen. The two Change
    // handlers therefore return at once if no row is selected.
    connect(AbiturList(), &QTreeWidget::itemSelectionChanged, this,
            &Startfenster::AbiturList_Change);
    connect(SEKIList(), &QTreeWidget::itemSelectionChanged, this, &Startfenster::SEKIList_Change);
    // The bar and the panels follow the current year group, whichever window sets it.
    connect(&globalsModule::Notifier::instance(), &globalsModule::Notifier::yearGroupChanged, this,
            &Startfenster::showCurrentYearGroup);
}

void Startfenster::AbiListUpdate() {
    // The flag is written anew at each refill. If a later read fails, the list counts as unread
    // again although its old rows are still shown.
    abiListRead_ = fillList(AbiturList(), globalsModule::upperSchoolYearGroups());
}

void Startfenster::SEKIListUpdate() {
    sekiListRead_ = fillList(SEKIList(), globalsModule::lowerSecondaryYearGroups());
}

void Startfenster::retryUnreadLists() {
    // Asks the database again just for a list whose last read failed; a list that was read keeps
    // its rows and costs no query.
    if (!abiListRead_) AbiListUpdate();
    if (!sekiListRead_) SEKIListUpdate();
}

void Startfenster::AbiturList_Open() {
    AbiListUpdate();
    // Blanks the name in the bar. Event_Open fills it again through showCurrentYearGroup once both
    // lists are open.
    JgBezeichnung()->setText(QString());
}

void Startfenster::SEKIList_Open() {
    SEKIListUpdate();
    JgBezeichnung()->setText(QString());
}

void Startfenster::Event_Open() {
    // The two list handlers clear the name in the bar, so showCurrentYearGroup has to run after
    // them. In the reverse order a reopened window would show the exam kind without its year
    // group.
    AbiturList_Open();
    SEKIList_Open();
    // A start window opened again shows the year group that is current.
    showCurrentYearGroup();
    globalsModule::WindowToCenter(this);
}

// Callers set the panels first, so the state given to mGruppen here is the last one applied. If
// none of the three kind flags is set, the exam kind and mGruppen stay as they were; that is why
// showCurrentYearGroup clears the exam kind beforehand.
void Startfenster::showKind(qint64 year) {
    QPushButton* gruppen = control<QPushButton>(QStringLiteral("mGruppen"));
    // The order decides if more than one flag is set: AbiOk wins over PLOk, and PLOk over SEKIOk.
    // With AbiOk and the year 2025 the bar reads "Abiturprüfungen 2025".
    if (g.AbiOk) {
        PruefArt()->setText(QStringLiteral("Abiturprüfungen ") + QString::number(year));
        gruppen->setText(QStringLiteral("Prüfungsfolgen / -gruppen"));
        gruppen->setEnabled(true);
    } else if (g.PLOk) {
        // This kind shows no year and has no group window: mGruppen_Action opens one just for
        // AbiOk or SEKIOk, so the button is disabled.
        PruefArt()->setText(QStringLiteral("Präsentationsleistungen"));
        gruppen->setEnabled(false);
    } else if (g.SEKIOk) {
        PruefArt()->setText(QStringLiteral("Abschlussprüfungen ") + QString::number(year));
        gruppen->setText(QStringLiteral("Prüfungsgruppen"));
        gruppen->setEnabled(true);
    }
    // Set for every kind, outside the branches, so the button comes back when a SEKIOk year group
    // is followed by another one.
    control<QPushButton>(QStringLiteral("SchrZeiten"))->setVisible(!g.SEKIOk);
}

void Startfenster::showCurrentYearGroup() {
    // A yearGroupChanged that arrives while a choice is still running stops here. Otherwise the
    // loop below could clear the row the user has just chosen if g.Jhrg did not hold its name yet.
    if (choosing_) return;
    // A row that is no longer current stays unselected, so it can be chosen again.
    for (QTreeWidget* list : {AbiturList(), SEKIList()}) {
        const QTreeWidgetItem* row = form::firstSelectedRow(list);
        // With "A" current, a selected row "B" is cleared in either list, while a selected row "A"
        // stays. Rows are matched by the text of their first column, so that text must be exactly
        // the year group's name.
        if (row && row->text(0) != g.Jhrg) {
            // Clearing here is no choice by the user, so the list's Change handler is not called
            // for it.
            const QSignalBlocker block(list);
            list->clearSelection();
        }
    }
    // An empty name stands for no current year group. Returning here also keeps storedYear from
    // being asked for an empty name.
    if (g.Jhrg.isEmpty()) {
        form::setRectangleEnabled(Rectangle1(), false);
        form::setRectangleEnabled(Rectangle2(), false);
        PruefArt()->clear();
        JgBezeichnung()->clear();
        return;
    }
    form::setRectangleEnabled(Rectangle2(), true);
    // The written panel needs AbiOk or SEKIOk. A year group with just PLOk set therefore gets the
    // oral panel alone.
    form::setRectangleEnabled(Rectangle1(), g.AbiOk || g.SEKIOk);
    // A year group of no known kind shows no exam kind.
    if (!g.AbiOk && !g.SEKIOk && !g.PLOk) PruefArt()->clear();
    // A year that cannot be read (reported) shows the one loaded with the year group.
    showKind(globalsModule::storedYear(g.Jhrg).value_or(g.Jahr));
    JgBezeichnung()->setText(g.Jhrg);
}

void Startfenster::AbiturList_Change() {
    const QTreeWidgetItem* chosen = form::firstSelectedRow(AbiturList());
    // No row is selected when SEKIList_Change has cleared this list. That nested call ends here,
    // before it could start a second choice.
    if (!chosen) return;
    // Stays true until the handler returns, on the refused path as well, and then goes back to its
    // former value. It covers the notifications sent during the choice and the clearing of the
    // other list.
    const QScopedValueRollback guard(choosing_, true);
    if (!globalsModule::chooseYearGroup(chosen->text(0),
                                        globalsModule::YearGroupList::UpperSchool)) {
        keepRefusedChoice(AbiturList());
        return;
    }
    // An accepted choice alone does not enable the panels; they also need a non-empty g.Jhrg.
    form::setRectangleEnabled(Rectangle2(), !g.Jhrg.isEmpty());
    // Leaves at most one list with a selected row. The signal is not blocked, but SEKIList_Change
    // finds no row and returns.
    SEKIList()->clearSelection();
    form::setRectangleEnabled(Rectangle1(), !g.Jhrg.isEmpty() && g.AbiOk);
    showKind(g.Jahr);
    JgBezeichnung()->setText(g.Jhrg);
}

// Mirror of AbiturList_Change for the other list, with the same guard and the same treatment of a
// refusal.
void Startfenster::SEKIList_Change() {
    const QTreeWidgetItem* chosen = form::firstSelectedRow(SEKIList());
    if (!chosen) return;
    const QScopedValueRollback guard(choosing_, true);
    if (!globalsModule::chooseYearGroup(chosen->text(0),
                                        globalsModule::YearGroupList::LowerSecondary)) {
        keepRefusedChoice(SEKIList());
        return;
    }
    AbiturList()->clearSelection();
    // Unlike in AbiturList_Change no kind flag is tested: a year group from this list gets both
    // panels.
    form::setRectangleEnabled(Rectangle1(), !g.Jhrg.isEmpty());
    form::setRectangleEnabled(Rectangle2(), !g.Jhrg.isEmpty());
    showKind(g.Jahr);
    JgBezeichnung()->setText(g.Jhrg);
}

void Startfenster::keepRefusedChoice(QTreeWidget* list) {
    // A working window of the current year group refused to close, or the chosen one could
    // not be read: the current one stays. The bar and the panels still show it.
    form::showChosenRow(list, g.Jhrg);
}

void Startfenster::AbiNeu_Action() {
    openManager(QStringLiteral("JahrgAbi"));
}

void Startfenster::SEKINeu_Action() {
    openManager(QStringLiteral("JahrgSEKI"));
}

void Startfenster::openManager(const QString& windowClass) {
    // The manager opens with no year group current. When its opening refuses (its read
    // failed), the year group that was current stays current and chosen.
    const QString previous = g.Jhrg;
    // Refused if a working window of the current year group will not close. The manager then stays
    // closed and nothing has changed.
    if (!globalsModule::setYearGroup(QString())) return;
    // The counter is read before opening because openWorkingWindow returns nothing. If it stands
    // at 4 here and at 5 afterwards, the manager's opening refused.
    const int refusals = windows::openRefusals();
    openWorkingWindow(windowClass);
    // Three cases need no restoring: the count is unchanged, so nothing refused; a year group has
    // become current in the meantime and must not be overwritten; or none was current before.
    if (windows::openRefusals() == refusals || !g.Jhrg.isEmpty() || previous.isEmpty()) return;
    // With no year group current no working window is open that could refuse.
    static_cast<void>(globalsModule::setYearGroup(previous));
    // Both lists are set, since previous is just a name and does not tell which list it came from.
    keepRefusedChoice(AbiturList());
    keepRefusedChoice(SEKIList());
}

void Startfenster::openWorkingWindow(const QString& windowClass) {
    // The outcome goes no further than this line. A caller that has to know of a refusal compares
    // windows::openRefusals before and after, as openManager does.
    if (!windows::open(windowClass)) return;
}

void Startfenster::sDruck_Action() {
    // Has to be set before the window opens. LehrerSperren and Aufsichten are opened from both
    // panels under the same class name, and this flag is what differs between the two calls.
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
    // Set before the check for exam days, so the flag changes even if the message appears and no
    // window opens.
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
    // The check comes first here, so g.mndl keeps its value if no written exam day is entered.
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
    // Opens the same window class as mSperren1_Action, but checks the oral days in g.mTage and
    // sets g.mndl to true.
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
    // The window class depends on the kind of year group. With neither flag set nothing opens;
    // showKind disables the button for a year group that has just PLOk.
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
    // The counterpart of sAufsicht1_Action: the same window class, with the oral days checked and
    // g.mndl set to true.
    if (daysEntered(g.mTage)) openWorkingWindow(QStringLiteral("Aufsichten"));
}

void Startfenster::PEnde_Action() {
    App::quitWithoutQuestion(false);
}

void Startfenster::PEnde1_Action() {
    // Differs from PEnde_Action in the argument alone: true belongs to the button labelled
    // "Sicherungskopie + Ende", false to the plain "Ende".
    App::quitWithoutQuestion(true);
}
