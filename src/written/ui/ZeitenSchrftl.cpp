/*
 * Shows the written exam time sheet as an editable table and moves its rows between the list and
 * TimeSheet. The constructor builds the controls from one table and wires them; opening then fills
 * the list through Neuaufbau, and the window is refused if that read fails. From then on the list
 * cells hold the working copy, which listRows collects for Speichern, while fachZeiten_ records
 * the subjects and levels the course check compares against. A cell still being typed is not yet
 * part of the list, so saving, clearing, checking and printing each call commitEdit first.
 */
#include "written/ui/ZeitenSchrftl.h"

#include "menus/ui/ContextMenu.h"
#include "printing/ui/PrintWindowParts.h"
#include "shell/ui/PrintDispatch.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/CellBackgroundDelegate.h"
#include "widgets/ui/ListBoxHeader.h"
#include "widgets/ui/ListRows.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The order is the cell order of TimeSheet::Row: index 0 is "Fach", index 8 "Bearbeitungszeit".
// The same list names the table's columns and fills the title strip, so a title moved here without
// moving its cell would stand over the wrong data.
const QStringList kTitles{QStringLiteral("Fach"),
                          QStringLiteral("Niv"),
                          QStringLiteral("Termin"),
                          QStringLiteral("Übergabe Prfaufg."),
                          QStringLiteral("Rüstzeit"),
                          QStringLiteral("Lesezeit"),
                          QStringLiteral("Aufgaben"),
                          QStringLiteral("Bes.Bearbeitungszeit"),
                          QStringLiteral("Bearbeitungszeit")};

const QString kHints = QStringLiteral(
    "Engetragen werden Texte. Bitte die begrenzte Spaltenbreite beachten. In Mathematik werden "
    "automatisch 2 Zeilen vom Programm vorgesehen; hier bitte die Form der Eingabe beachten.\n"
    "Übergabe der Prüfungsaufgaben = '7.45 Raum 1' o.ä.\n"
    "Rüstzeit = Zeit der Ausgabe für Papier, Bücher, Hilfsmittel, ...\n"
    "Anzahl der zu bearbeitenden Aufgaben = '3 \u2192 2' o.ä.\n"
    "besondere Arbeitszeit = ' Mediation 9.00-10.00' o.ä.");

// The first entry of each line is the name by which the accessors below look the control up, so
// renaming one means changing its accessor too. The rectangles are laid out for a content area of
// 1035 by 520, the size the constructor sets; the list, for example, ends at 36 + 969 = 1005 and
// leaves 30 on the right.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    const Qt::Edges leftBottom = Qt::LeftEdge | Qt::BottomEdge;
    const Qt::Edges rightBottom = Qt::RightEdge | Qt::BottomEdge;
    const Qt::Edges all = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    const Look caption = px(11).bold();
    const Look margin = px(11).colour(0x008040);
    // clang-format off
    return {
        {"StaticText1",    -1, K::Label,         {}, {825, 479, 97, 19},  "Daten sichern",                caption.centred().lock(rightBottom)},
        {"Listbox1",       -1, K::Table,         {}, {36, 58, 969, 363},  kTitles.join(QLatin1Char('\t')), widths({60, 26, 90, 120, 120, 90}).rowHeight(24).lock(all)},
        {"AutoButton3",    -1, K::PictureButton, {}, {468, 459, 30, 27},  {},                             picture(Pictures::Print).lock(leftBottom)},
        {"AutoButton2",    -1, K::PictureButton, {}, {428, 459, 28, 26},  {},                             picture(Pictures::Screen1).lock(leftBottom)},
        {"InfoKomp12",     -1, K::Canvas,        {}, {735, 456, 25, 25},  {},                             picture(Pictures::InfominiRot).lock(rightBottom)},
        {"ListBoxHeader1", -1, K::TitleStrip,    {}, {36, 33, 969, 27}},
        {"AusgangWin1",    -1, K::PictureButton, {}, {976, 478, 29, 22},  {},                             picture(Pictures::Exit1).lock(rightBottom)},
        {"SchSpeichern",   -1, K::PictureButton, {}, {858, 446, 26, 26},  {},                             picture(Pictures::DataIn).lock(rightBottom)},
        {"loesch0",        -1, K::PictureButton, {}, {197, 478, 26, 26},  {},                             picture(Pictures::close).lock(leftBottom)},
        {"StaticText11",   -1, K::Label,         {}, {36, 479, 153, 20},  "Ausgewählte Zeile löschen",    caption.lock(leftBottom)},
        {"VollstPruefen",  -1, K::PushButton,    {}, {161, 442, 67, 20},  "prüfen",                       lock(leftBottom)},
        {"StaticText111",  -1, K::Label,         {}, {36, 446, 107, 20},  "Auf fehlende Kurse",           caption.lock(leftBottom)},
        {"StaticText112",  -1, K::Label,         {}, {319, 449, 97, 52},  "Vor dem Drucken Daten sichern", caption.centred().wraps().lock(rightBottom)},
        {"StaticText1121", -1, K::Label,         {}, {633, 453, 82, 33},  "Hinweise für die Eingaben:",   caption.centred().wraps().lock(rightBottom)},
        {"RandObn1",       -1, K::Label,         {}, {519, 451, 31, 14},  "oben",                         margin.right()},
        {"RandOb",         -1, K::Field,         {}, {553, 446, 29, 22}},
        {"Randlin1",       -1, K::Label,         {}, {529, 493, 46, 14},  "Ränder",                       margin.centred()},
        {"RandLi",         -1, K::Field,         {}, {553, 469, 29, 22}},
        {"Randlin12",      -1, K::Label,         {}, {523, 472, 26, 14},  "links",                        margin.right()},
    };
    // clang-format on
}

}  // namespace

ZeitenSchrftl::ZeitenSchrftl() {
    setWindowTitle(QStringLiteral("Zeiten der schriftlichen Prüfungen"));
    // CustomizeWindowHint switches off the default title bar buttons, so just those named here
    // appear: close and minimise, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // This has to come first: the lookups, settings and connections below all need the controls it
    // creates.
    buildForm(formTable());
    header_ = control<ListBoxHeader>(QStringLiteral("ListBoxHeader1"));
    setContentSize(1035, 520, false);
    content()->setMinimumSize(64, 64);
    // The size must match the one given to setContentSize and used for the rectangles in
    // formTable, since it is the reference for the edge locks.
    form::keepEdgeLocks(content(), QSize(1035, 520));

    QTableWidget* list = Listbox1();
    // The row number decides the stripe, so rows 0, 2 and 4 are coloured and rows 1 and 3 are
    // white. A selected row is filled white even when its number is even.
    CellBackgroundDelegate::install(list, [list](QPainter* gr, QSize cell, int row, int) {
        const bool selected = list->selectionModel()->isRowSelected(row, QModelIndex());
        gr->fillRect(QRect(QPoint(0, 0), cell), row % 2 == 0 && !selected
                                                    ? CellBackgroundDelegate::stripe(0)
                                                    : QColor(Qt::white));
        return false;
    });
    // Cells are typed in place; which ones is set cell by cell.
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    list->setShowGrid(true);
    list->setGridStyle(Qt::DotLine);
    list->horizontalHeader()->hide();
    // The call without a column sets every section, so it must stand before the loop; after it,
    // the stretching of the last columns would be undone.
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Columns 0 to 5 have fixed starting widths in formTable, 60 + 26 + 90 + 120 + 120 + 90 = 506.
    // Columns 6 to 8 share what remains of the 969 wide list, roughly 154 each before frame and
    // scroll bar are taken off.
    for (int c = 6; c < TimeSheet::kCells; ++c)
        list->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell's background depends on whether its whole row is selected, so a change of selection
    // repaints the entire viewport and not just the cells that changed.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list->viewport(),
            qOverload<>(&QWidget::update));

    // Each call places its second control behind the first, so the chain is built from front to
    // back: list, check button, top margin, left margin.
    QWidget::setTabOrder(list, VollstPruefen());
    QWidget::setTabOrder(VollstPruefen(), RandOb());
    QWidget::setTabOrder(RandOb(), RandLi());
    // An empty field leaves the margin in effect.
    margins_ = new printwindow::MarginFields(this, true);

    connect(AutoButton3(), &AutoButton::Action, this, &ZeitenSchrftl::AutoButton3_Action);
    connect(AutoButton2(), &AutoButton::Action, this, &ZeitenSchrftl::AutoButton2_Action);
    connect(AusgangWin1(), &AutoButton::Action, this, &ZeitenSchrftl::AusgangWin1_Action);
    connect(SchSpeichern(), &AutoButton::Action, this, &ZeitenSchrftl::SchSpeichern_Action);
    connect(loesch0(), &AutoButton::Action, this, &ZeitenSchrftl::loesch0_Action);
    connect(InfoKomp12(), &Canvas::MouseDown, this, &ZeitenSchrftl::InfoKomp12_MouseDown);
    connect(VollstPruefen(), &QPushButton::clicked, this, &ZeitenSchrftl::VollstPruefen_Action);
    ContextMenu::install(this);
}

ZeitenSchrftl* ZeitenSchrftl::get() {
    return windows::get<ZeitenSchrftl>();
}

QTableWidget* ZeitenSchrftl::Listbox1() const {
    return control<QTableWidget>(QStringLiteral("Listbox1"));
}
AutoButton* ZeitenSchrftl::AutoButton2() const {
    return control<AutoButton>(QStringLiteral("AutoButton2"));
}
AutoButton* ZeitenSchrftl::AutoButton3() const {
    return control<AutoButton>(QStringLiteral("AutoButton3"));
}
AutoButton* ZeitenSchrftl::AusgangWin1() const {
    return control<AutoButton>(QStringLiteral("AusgangWin1"));
}
AutoButton* ZeitenSchrftl::SchSpeichern() const {
    return control<AutoButton>(QStringLiteral("SchSpeichern"));
}
AutoButton* ZeitenSchrftl::loesch0() const {
    return control<AutoButton>(QStringLiteral("loesch0"));
}
Canvas* ZeitenSchrftl::InfoKomp12() const {
    return control<Canvas>(QStringLiteral("InfoKomp12"));
}
QPushButton* ZeitenSchrftl::VollstPruefen() const {
    return control<QPushButton>(QStringLiteral("VollstPruefen"));
}
QLineEdit* ZeitenSchrftl::RandOb() const {
    return control<QLineEdit>(QStringLiteral("RandOb"));
}
QLineEdit* ZeitenSchrftl::RandLi() const {
    return control<QLineEdit>(QStringLiteral("RandLi"));
}

// Centres the window only once the list is filled; after a failed read Listbox1_Open has already
// refused the opening.
void ZeitenSchrftl::Event_Open() {
    if (!Listbox1_Open()) return;
    globalsModule::WindowToCenter(this);
}

bool ZeitenSchrftl::Listbox1_Open() {
    // An empty sheet would be saved over the stored one: without its rows it does not open.
    if (!Neuaufbau()) {
        refuseOpening();
        return false;
    }
    // The titles are added only after the rows were read, so a refused window leaves the strip
    // untouched. The strip is attached to the list once it has all its titles.
    for (const QString& title : kTitles) header_->Add_Header(title);
    header_->Attach_to_Listbox(Listbox1());
    return true;
}

// Adds one row at the end and gives every column an item, even where cells is too short: value(c)
// then yields an empty text. The table takes ownership of the items.
void ZeitenSchrftl::appendRow(const TimeSheet::Row& cells) {
    QTableWidget* list = Listbox1();
    const int r = list->rowCount();
    list->insertRow(r);
    for (int c = 0; c < TimeSheet::kCells; ++c) {
        auto* item = new QTableWidgetItem(cells.value(c));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Subject, level and date (columns 0 to 2) can be selected but not typed over; columns 3
        // to 8 are the six free texts.
        if (c >= 3) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        list->setItem(r, c, item);
    }
}

// Collects the rows in list order, each with exactly kCells texts; a cell without an item counts
// as empty. Rows blanked by loesch0_Action are included as rows of empty texts.
QList<TimeSheet::Row> ZeitenSchrftl::listRows() const {
    const QTableWidget* list = Listbox1();
    QList<TimeSheet::Row> rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        TimeSheet::Row row;
        for (int c = 0; c < TimeSheet::kCells; ++c)
            row << (list->item(r, c) ? list->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

// Reads the complete sheet before touching anything, so a failed read leaves both the list and
// fachZeiten_ unchanged. The two are replaced together because the course check relies on
// fachZeiten_ describing the rows in the list.
bool ZeitenSchrftl::Neuaufbau() {
    const std::optional<TimeSheet::Sheet> sheet = TimeSheet::readSheet();
    if (!sheet) return false;
    fachZeiten_ = sheet->subjects;
    form::refill(Listbox1(), [&] {
        for (const TimeSheet::Row& row : sheet->rows) appendRow(row);
    });
    return true;
}

// Passes on what the cells hold at this moment; callers run commitEdit beforehand so that the text
// of an open editor is included.
bool ZeitenSchrftl::Speichern() {
    return TimeSheet::Speichern(listRows());
}

void ZeitenSchrftl::commitEdit() {
    QTableWidget* list = Listbox1();
    const QModelIndex current = list->currentIndex();
    // For a cell being edited, indexWidget returns its open editor. With no current cell or no
    // editor there is nothing to take over.
    QWidget* editor = current.isValid() ? list->indexWidget(current) : nullptr;
    if (!editor) return;
    QAbstractItemDelegate* delegate = list->itemDelegateForIndex(current);
    // The view listens to these delegate signals: the first writes the editor's text into the
    // cell, the second closes the editor. The order matters, because a closed editor has no text
    // left to commit. NoHint keeps the view from opening the next cell.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ZeitenSchrftl::SchSpeichern_Action() {
    commitEdit();
    if (!Speichern()) return;
}

void ZeitenSchrftl::AusgangWin1_Action() {
    close();
}

// Empties the selected row's cells, including subject, level and date, but leaves the row in the
// list and fachZeiten_ as it was. Nothing is stored until the next Speichern; without a selection
// nothing happens.
void ZeitenSchrftl::loesch0_Action() {
    commitEdit();
    QTableWidget* list = Listbox1();
    const int r = form::firstSelectedRow(list);
    if (r < 0) return;
    for (int c = 0; c < TimeSheet::kCells; ++c)
        if (QTableWidgetItem* item = list->item(r, c)) item->setText(QString());
}

// Adds a row for each subject and level that the courses have and fachZeiten_ lacks, stores the
// whole list and rebuilds it from what was stored. When nothing is missing, the list is still
// saved and rebuilt, so this button also stores typed text. If the courses cannot be read, no row
// is added and nothing is saved.
void ZeitenSchrftl::VollstPruefen_Action() {
    commitEdit();
    const auto courses = TimeSheet::readCourses();
    if (!courses) return;
    const QList<TimeSheet::SubjectRow> missing = TimeSheet::missingRows(*courses, fachZeiten_);
    // The new rows go into fachZeiten_ as well as the list. If the save then fails, they remain in
    // both, and pressing the button again does not count them as missing a second time.
    fachZeiten_ += missing;
    for (const TimeSheet::SubjectRow& row : missing) appendRow(TimeSheet::listRow(row));
    // A save that rolled back keeps the list as it is: the rebuild would drop what was typed.
    // A rebuild that fails keeps it too: it then shows what was just stored.
    if (!Speichern()) return;
    if (!Neuaufbau()) return;
}

void ZeitenSchrftl::InfoKomp12_MouseDown() {
    globalsModule::ShowMessage(kHints);
}

void ZeitenSchrftl::AutoButton3_Action() {
    print(false);
}

void ZeitenSchrftl::AutoButton2_Action() {
    print(true);
}

// Serves both picture buttons, which differ only in the preview flag. Margins that take() rejects
// end the action before a job is built.
void ZeitenSchrftl::print(bool preview) {
    commitEdit();
    if (!margins_->take()) return;
    PrintDispatch::Job job;
    job.preview = preview;
    job.zoom = 2.0;
    // The margin texts are read when the job calls this function, not when it is set up.
    // printDocument receives those two texts and no list rows, so edits that were not saved are
    // not handed to it.
    job.prepare = [this] { return TimeSheet::printDocument(RandOb()->text(), RandLi()->text()); };
    PrintDispatch::Outcome outcome{};
    // Only a failed run whose outcome is NoPageSetup gets the beep; success and other failures end
    // here without one.
    if (PrintDispatch::run(job, &outcome) || outcome != PrintDispatch::Outcome::NoPageSetup) return;
    // The first pair of parentheses fetches the replaceable beep function, the second pair below
    // calls it. When none is set, the application's own beep sounds.
    if (printwindow::beep())
        printwindow::beep()();
    else
        QApplication::beep();
}
